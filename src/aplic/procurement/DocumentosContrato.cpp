/*
 * Numbers the contract documents of a month, writes each stored file into the load folder and
 * records its exported name in the document's row. Four constant descriptions parameterize one
 * loop, exportar, which finds the name field's width, lists the documents and then, for each one
 * with content, reads the counter, works out the number, checks the extension and builds the name.
 * Counter, name and file go through GravacaoDocumentos as one write, so the counter row in the
 * database is the state that links one document to the next. The remaining functions are small
 * rules the contract files use in their own queries and messages.
 */
#include "DocumentosContrato.h"

#include "CodigosAplic.h"
#include "ConsultaAvulsa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "GravacaoDocumentos.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"
#include "TrataErros.h"

#include <QSqlQuery>

namespace DocumentosContrato
{

// clang-format off
const Exportacao CONTRATO{"1, 2, 9", "Contrato.xml", "CONT_", Numeracao::PeloAno, "CONTRATO", "CONT_NomeArqPDFFundamento;CONT_NomeArqRTF"};
// The four lists of court types have no type in common, so a document model falls under at most
// one of the exports. A type added to two lists would be numbered and exported twice.
const Exportacao PUBLICACAO{"4, 5, 6, 7", "Publicacao_Contrato.xml", "PCONT_", Numeracao::PeloNumero, "PUBLICACAO_CONTRATO", "PCONT_NomeArqPDF"};
const Exportacao ACOMPANHAMENTO{"3", "Contrato_Acompanhamento.xml", "CONTAC_", Numeracao::PeloAno, "CONTRATO_ACOMPANHAMENTO", "CONTAC_NomeArqPDF"};
// The name field is looked up by exact spelling, capitals included, so this text has to change
// together with the layout's field.
const Exportacao FISCAL{"8", "Contrato_Fiscal.xml", "CONTF_", Numeracao::PeloNumero, "CONTRATO_FISCAL", "CONTF_NOMEARQPDF"};
// clang-format on

namespace
{

const QString MENU_CONTRATOS = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");
const QString REGERAR =
    QStringLiteral("O documento pode estar em uso em outra estação: feche-o e gere o arquivo novamente.");
const QString CORRIGIR_CAUSA = QStringLiteral("Corrija a causa informada e gere o arquivo novamente.");

// The export's own entries, numbered apart from the checks of the files that run it.
enum CodigoExportacao { ContadorInvalido = 91, ContadorRecusado, NomeRecusado, ExtensaoInvalida, NomeLongo };

// The condition on a document's key; its three values follow the statement's own.
const QString CHAVE_DOCUMENTO = QStringLiteral(" WHERE NUMERO = ? AND TIPO = ? AND CHAVE = ?");

// The way out of a refused write that fits its cause.
const QString &resolverDe(const RecusaGravacao &recusa)
{
    // The second text speaks of a stated cause, so it is chosen only when there is one and the
    // refusal is not a conflict with another station.
    return recusa.conflito || recusa.causa.isEmpty() ? REGERAR : CORRIGIR_CAUSA;
}

// The way out of a counter that reached the largest number it holds: a smaller last number, typed where
// the counters of the contract files are kept.
QString contadorMenor(const QString &contador)
{
    return QStringLiteral("Os números dos documentos cabem no nome do arquivo até 99999: em Configurações > "
                          "Config. Gerais > Controlar Sequência para o Contrato, informe em \"") +
           contador +
           QStringLiteral("\" um último número menor, clique em Confirmar e gere o arquivo novamente.");
}

void erro(MotorGeracao &m, const QString &descricao, const QString &resolver, int registro, int numero,
          const QString &assunto)
{
    // These entries are errors of the file, so the warning mark is cleared before the entry is
    // logged.
    m.arquivoAtual().Advertencia = false;
    m.Log(descricao, resolver, registro, m.codigo(numero, assunto));
}

// The width of the export's name fields in its layout as declared, the narrowest when there are two.
int larguraNome(MotorGeracao &m, const Exportacao &e)
{
    // With two name fields the same name has to fit both, so the smaller width counts: widths 22
    // and 25 would give 22. Zero stands for "none found yet" during the search.
    const LayoutArquivo *layout = m.dados().layout(QString::fromLatin1(e.layout));
    const QStringList campos = QString::fromLatin1(e.camposNome).split(QLatin1Char(';'));
    int largura = 0;
    if (layout)
        for (const DefCampo &campo : layout->campos)
            if (campos.contains(campo.nome) && (largura == 0 || campo.largura < largura))
                largura = campo.largura;
    // An unknown layout and a layout without the name fields both end here. The export asks for
    // the width before it reads or writes anything, so no number is spent.
    if (largura <= 0)
        throw ErroAplicacao(QStringLiteral("O layout %1 não tem o campo do nome do arquivo (%2).")
                                .arg(QString::fromLatin1(e.layout), QString::fromLatin1(e.camposNome)));
    return largura;
}

QByteArray conteudo(MotorGeracao &m, const QVariantList &chave)
{
    // The content is read one document at a time, just before it is written; the month's list
    // carries only a flag that says whether there is any. A row that is no longer there gives
    // empty content.
    QSqlQuery q = consultaAvulsa(m.banco(),
                                 QStringLiteral("SELECT ARQDIGITAL "
                                                "FROM DOCUMENTOS_RTF") +
                                     CHAVE_DOCUMENTO,
                                 chave);
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

} // namespace

QString numeroSemContador(Numeracao numeracao, const QString &numeroContrato, const QString &anoContrato,
                          const QString &ano)
{
    if (numeracao == Numeracao::PeloNumero || anoContrato == ano.right(2))
        return STRZERO(numeroContrato, 5);
    // Dropping the first of the four characters makes room for the year within five digits:
    // 1234/16 in 2017 gives "16" and "234", so 16234.
    return anoContrato + STRZERO(numeroContrato.mid(1, 3), 3);
}

bool proximoNumero(const QString &ultimo, qlonglong *numero)
{
    const QString t = ultimo.trimmed();
    if (t.isEmpty()) {
        *numero = 1;
        return true;
    }
    // Eighteen digits plus one still fit a qlonglong, so neither the conversion nor the sum can
    // overflow. On refusal the caller's number is left untouched.
    if (t.size() > 18)
        return false;
    // A sign, a decimal point or an inner blank is refused too: "00041" gives 42, while "-1" and
    // "4 1" give nothing.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    *numero = t.toLongLong() + 1;
    return true;
}

bool extensaoValida(const QString &extensao)
{
    // The value has to come without the dot and already trimmed: "pdf" and "docx" pass, ".pdf" and
    // "p f" do not.
    if (extensao.isEmpty() || extensao.size() > 4)
        return false;
    for (const QChar ch : extensao)
        if (!(ch.isDigit() || (ch.unicode() < 128 && ch.isLetter())))
            return false;
    return true;
}

// A refusal that concerns the counter returns, because every later document would need the same
// counter; one that concerns a single document is logged and the loop goes on. Nothing here undoes
// the documents exported before a stop.
void exportar(MotorGeracao &m, const Exportacao &e)
{
    ContextoGeracao &c = m.ctx();
    const QString contador = QString::fromLatin1(e.contador);
    const int larguraCampo = larguraNome(m, e);
    // The documents of the month, in a fixed order so the numbers repeat from run to run.
    const TabelaMemoria docs = ProvedorDados::consultar(
        m.banco(),
        QStringLiteral(
            "SELECT B.NUMERO, B.TIPO, B.CHAVE, "
            "COALESCE(SUBSTRING(A.CODIGO FROM 1 FOR 4), 'INEXISTENTE') AS PLICDOC_NUMERODOCUMENTO, "
            "SUBSTRING(A.CODIGO FROM 6 FOR 2) AS PLICDOC_ANODOCUMENTO, "
            "CASE WHEN B.ARQDIGITAL IS NULL THEN 'N' ELSE 'S' END AS TEM_ARQUIVO, B.TPARQDIGITAL "
            "FROM CONTRATOS A "
            "INNER JOIN DOCUMENTOS_RTF B ON B.CHAVE = A.CODIGO "
            "INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO "
            "LEFT JOIN CONTRATOSADITAMENTO D ON D.CONTRATO = B.CHAVE AND D.TERMO = B.TERMO "
            "WHERE C.CODIGO_TCE IN (") +
            QString::fromLatin1(e.tiposTribunal) +
            QStringLiteral(
                ") AND EXTRACT(MONTH FROM B.DATADOC) = ? "
                "AND EXTRACT(YEAR FROM B.DATADOC) = (SELECT CADCLI.MEXER FROM CADCLI) AND A.EMPRESA = ? "
                "ORDER BY B.CHAVE, B.NUMERO, B.TIPO"),
        {c.parametros().numeroMes(), c.parametros().entidade()});

    const QString contadorSQL = QStringLiteral(" WHERE IDPESSOA = '1' AND ANO = ? AND TABELA = ?");
    for (int i = 0; i < docs.quantidade(); ++i) {
        if (docs.texto(i, QStringLiteral("TEM_ARQUIVO")) != QLatin1String("S"))
            continue;
        // The record number is the row's place in the month's list, starting at 1. Rows without
        // content are skipped above but still counted, so it can be higher than the number of
        // documents exported.
        const int registro = i + 1;
        const QString chaveTexto = docs.texto(i, QStringLiteral("CHAVE"));
        const QString doContrato = QStringLiteral(" do documento do Contrato ") + chaveTexto +
                                   QStringLiteral(" (modelo ") + docs.texto(i, QStringLiteral("TIPO")) +
                                   QLatin1Char(')');

        // The number: the one after the file's counter (stored with the document, below), or the fallback
        // rule.
        qlonglong numero = 0;
        // The counter is read again for each document because the previous one has just advanced
        // it. A single read before the loop would give every document the same number.
        const TabelaMemoria cont = ProvedorDados::consultar(
            m.banco(), QStringLiteral("SELECT ULTSEQ FROM PR_SEQGERENCIA") + contadorSQL,
            {c.parametros().ano(), contador});
        const bool comContador = !cont.vazia();
        QString numeroTexto;
        // Only the text is shared; the values are added once the number is known. They go in the
        // order number, counter name, year, whereas the read above takes the year before the name.
        const FragmentoSQL gravarUltimo{QStringLiteral("UPDATE PR_SEQGERENCIA SET ULTSEQ = ? "
                                                       "WHERE IDPESSOA = '1' AND TABELA = ? AND ANO = ?"),
                                        {}};
        // It captures numeroTexto by reference, so the number must be set before the call. The
        // message says that the following documents were not exported, which is why each caller
        // returns right after it.
        auto contadorRecusado = [&](const GravacaoDocumentos::RecusaContador &recusa) {
            erro(m,
                 GravacaoDocumentos::comCausa(
                     QStringLiteral("Não foi possível gravar o último número (") + numeroTexto +
                         QStringLiteral(") do contador \"") + contador +
                         QStringLiteral("\": os documentos seguintes do mês não foram "
                                        "exportados."),
                     recusa.recusa),
                 recusa.estouro ? contadorMenor(contador) : resolverDe(recusa.recusa), registro,
                 ContadorRecusado, QStringLiteral("Contador dos Documentos"));
        };
        if (comContador) {
            const QString ultimo = cont.texto(0, 0);
            if (!proximoNumero(ultimo, &numero)) {
                erro(m,
                     QStringLiteral("O último número \"") + ultimo + QStringLiteral("\" do contador \"") +
                         contador + QStringLiteral("\" de ") + c.parametros().ano() +
                         QStringLiteral(" não é um número: os documentos do mês não foram exportados."),
                     QStringLiteral("Corrija o último número do contador \"") + contador +
                         QStringLiteral("\" na configuração do sistema e gere o arquivo novamente."),
                     registro, ContadorInvalido, QStringLiteral("Contador dos Documentos"));
                return;
            }
            // A last number of "00041" gives "00042"; "99999" gives "100000", which is not cut and
            // makes the file name one character longer.
            numeroTexto = STRZERO(QString::number(numero), 5);
            // The limit is checked before the extension and the name, while nothing of this
            // document has been written.
            if (GravacaoDocumentos::RecusaContador recusa;
                !GravacaoDocumentos::cabeNoContador(numero, recusa)) {
                contadorRecusado(recusa);
                return;
            }
        } else {
            numeroTexto = numeroSemContador(
                e.numeracao, docs.texto(i, QStringLiteral("PLICDOC_NUMERODOCUMENTO")),
                docs.texto(i, QStringLiteral("PLICDOC_ANODOCUMENTO")), c.parametros().ano());
        }
        // The counter receives the number just given, so ULTSEQ holds the last number used, not
        // the next free one. Without a counter row the list is empty and the document's own update
        // is the only command.
        const QList<FragmentoSQL> comandosContador =
            comContador
                ? QList<FragmentoSQL>{{gravarUltimo.texto, {numeroTexto, contador, c.parametros().ano()}}}
                : QList<FragmentoSQL>{};

        const QString extensao = docs.texto(i, QStringLiteral("TPARQDIGITAL")).trimmed();
        if (!extensaoValida(extensao)) {
            // The number is spent all the same, as the counter stands for the documents of the month looked
            // at; nothing else of the document is written.
            if (comContador) {
                GravacaoDocumentos::RecusaContador recusa;
                if (!GravacaoDocumentos::gravarContador(m, numero, comandosContador, recusa)) {
                    contadorRecusado(recusa);
                    return;
                }
            }
            erro(m,
                 QStringLiteral("Tipo do arquivo") + doContrato + QStringLiteral(" inválido: \"") + extensao +
                     QStringLiteral("\"; o documento não foi exportado."),
                 MENU_CONTRATOS, registro, ExtensaoInvalida, QStringLiteral("Documentos do Contrato"));
            continue;
        }
        const QString nome = QString::fromLatin1(e.prefixo) + c.parametros().ano() + c.parametros().mes() +
                             QLatin1Char('_') + STRZERO(numeroTexto, 5) + QLatin1Char('.') + extensao;
        // A name longer than the file's field would be cut there, and the record would name a file that is
        // not in the load folder.
        if (const QString excedente = CodigosAplic::nomeArquivoExcedente(nome, larguraCampo);
            !excedente.isEmpty()) {
            // The length of the number tells which part to blame: more than five digits points to
            // the counter, otherwise to the extension. With prefix CONT_, year 2017 and month 03,
            // CONT_201703_00042.pdf has 21 characters and CONT_201703_100000.pdf has 22. Neither
            // branch leaves the loop, so the document still goes on to the write below.
            if (numeroTexto.size() > 5)
                erro(
                    m,
                    QStringLiteral("Número ") + numeroTexto + doContrato + QStringLiteral(" longo demais: ") +
                        excedente + QLatin1Char('.'),
                    QStringLiteral("Os números dos documentos cabem no nome do arquivo até 99999: informe um "
                                   "último número menor no contador \"") +
                        contador +
                        QStringLiteral("\" na configuração do sistema e gere o arquivo novamente."),
                    registro, NomeLongo, QStringLiteral("Documentos do Contrato"));
            else
                erro(m,
                     QStringLiteral("Tipo do arquivo") + doContrato + QStringLiteral(" longo demais: ") +
                         excedente + QLatin1Char('.'),
                     MENU_CONTRATOS, registro, NomeLongo, QStringLiteral("Documentos do Contrato"));
        }
        // The order must be that of the placeholders in CHAVE_DOCUMENTO, since the same key serves
        // both the update and the reading of the content.
        const QVariantList chave{docs.valor(i, QStringLiteral("NUMERO")),
                                 docs.valor(i, QStringLiteral("TIPO")),
                                 docs.valor(i, QStringLiteral("CHAVE"))};
        // The counter's number, the document's name and its file are one: a refusal (another station holding
        // the document, a stop that cancels the wait for it) leaves the three as they were, so that no number
        // is skipped and no file stays in the folder that no row names.
        GravacaoDocumentos::RecusaDocumento recusa;
        // The counter's command goes first in the list, and the test on recusa.comando below
        // depends on that position.
        if (GravacaoDocumentos::gravarDocumento(
                m,
                comandosContador + QList<FragmentoSQL>{{QStringLiteral("UPDATE DOCUMENTOS_RTF SET "
                                                                       "NOME_ARQDIGITAL_TCE = ?") +
                                                            CHAVE_DOCUMENTO,
                                                        QVariantList{nome} + chave}},
                c.motor().pastaCarga() + nome, c.motor().caminhoExibido(nome), conteudo(m, chave), recusa))
            continue;
        // Position 0 is the counter only when there is one; without it, position 0 is the
        // document's own update. After a refused name the loop goes on, and the next document
        // reads the counter again and can take the number this one gave back.
        if (comContador && recusa.comando == 0) {
            contadorRecusado({recusa.recusa, false});
            return;
        }
        erro(m,
             GravacaoDocumentos::comCausa(QStringLiteral("Não foi possível gravar o nome do arquivo ") +
                                              nome + doContrato +
                                              QStringLiteral(": o documento não foi exportado."),
                                          recusa.recusa),
             resolverDe(recusa.recusa), registro, NomeRecusado, QStringLiteral("Documentos do Contrato"));
    }
}

// Five characters decide: "00000/2017" gives "1", while "01/2017" is compared as "01/20" and gives
// "2".
QString naturezaDoTermo(const QString &termo)
{
    const QString inicio = termo.left(5);
    return inicio.isEmpty() || inicio == QLatin1String("00000") ? QStringLiteral("1") : QStringLiteral("2");
}

QString textoArquivoAusente(const QString &nome)
{
    return QStringLiteral("Indicativo: Crie ou altere Arquivo ") + nome +
           QStringLiteral(" confome solicitado pelo Aplic");
}

bool selecaoInicial(MotorGeracao &m)
{
    // Both conditions are needed: in any other kind of load the policy has no effect, and the
    // month's contracts are taken.
    return m.ctx().tipoCarga() == CargaInicial && m.politica().selecaoInicialDosContratos;
}

// In the 2017 exercise a contract signed in 2016 and valid until 2017 is taken; one that ended in
// 2016 or was signed in 2017 is not. A contract without an end date is left out, as a comparison
// with null is not true. The text has no placeholders, so callers add no parameters for it.
QString contratosAnterioresVigentes()
{
    return QStringLiteral(" EXTRACT(YEAR FROM CT.DTASSI) < (SELECT CADCLI.MEXER FROM CADCLI) "
                          "AND EXTRACT(YEAR FROM CT.VIGENF) >= (SELECT CADCLI.MEXER FROM CADCLI) ");
}

} // namespace DocumentosContrato
