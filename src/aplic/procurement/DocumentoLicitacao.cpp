/*
 * Numbers the published tender documents of one sending date, exports their stored files to the
 * load folder and writes a record of each to PROCESSO_LICITATORIO_DOCUMENTO.XML. The generator
 * hands the engine three lambdas: consulta finds the starting number and builds the selection,
 * porLinha handles one document, and fim stores the last number reached. They share the sending
 * date, the name prefix, the running number and the negative-base flag through captured locals, so
 * consulta has to run before the other two. Problems found on a document are reported as messages
 * and do not keep its record out of the file. The registration function must have declared the
 * layout before the generator can fill it.
 */
#include "DocumentoLicitacao.h"

#include "CodigosAplic.h"
#include "CodigosLicitacao.h"
#include "ConsultaAvulsa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "DocumentosContrato.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "GravacaoDocumentos.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TrataErros.h"

#include <QDate>
#include <QSqlQuery>

#include <optional>

using CodigosDespesa::registrar;
using CodigosLicitacao::Mensagem;

using namespace TiposRet;

namespace
{

// Serves both as the name of the XML file and as the TABELA value of the counter rows in
// PR_SEQGERENCIA. With another text here the stored counter rows would no longer be found, and
// numbering would start again from 1.
const QString ARQUIVO = QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO.XML");

const char16_t *const MENU_DOCUMENTOS = u"Módulo Compras > 04-Licitações > 04.09-Documentos Personalizados > "
                                        u"04.09.01-Imprimir Documentos para Licitação";
// Suits a refusal that another attempt may get past. The repeated numbering it promises holds
// because the base is read from counter rows dated before the sending date.
const char16_t *const REGERAR =
    u"O documento pode estar em uso em outra estação: feche-o e gere o arquivo "
    u"novamente (os documentos são numerados outra vez a partir do mesmo número).";

const Mensagem PARAMETRIZACAO_INCOMPLETA{
    1, u"Documentos para Licitação",
    u"Em Lcto Manual > 15-Documentos > 01-Parametrização, complete a situação da publicação.", nullptr, true};
const Mensagem ARQUIVO_AUSENTE{2, u"Documentos para Licitação", MENU_DOCUMENTOS, nullptr, true};
const Mensagem TIPO_NAO_INFORMADO{
    3, u"Tipo de Documento do TCE",
    u"Inclua o Código do TCE nos Lançamentos Manuais deste Sistema. Lanç. Manual > "
    u"15-Documentos > Parametrização dos Documentos"};
const Mensagem TIPO_DESCONHECIDO{4, u"Tipo de Documento", u""};
const char16_t *const CORRIGIR_CAUSA = u"Corrija a causa informada e gere o arquivo novamente (os documentos "
                                       u"são numerados outra vez a partir do mesmo número).";
// REGERAR is just the default here: the calls that use this message pass the advice chosen by
// resolverDe instead.
const Mensagem GRAVACAO_RECUSADA{5, u"Documentos para Licitação", REGERAR};
const Mensagem CONTADOR_RECUSADO{6, u"Contador dos Documentos", REGERAR};
const Mensagem EXTENSAO_INVALIDA{7, u"Documentos para Licitação", MENU_DOCUMENTOS};
const Mensagem NOME_LONGO{8, u"Documentos para Licitação", MENU_DOCUMENTOS};
// Logged straight through the engine from consulta, because at that point there is no document row
// to attach it to.
const Mensagem BASE_NEGATIVA{
    9, u"Contador dos Documentos",
    u"Em Configurações > Config. Gerais > PROCESSO_LICITATORIO_DOCUMENTO, informe o Mês de Referência e a "
    u"Sequência Inicial, clique em Atualizar e gere o arquivo novamente."};
// Used in two places: for a document whose number no longer fits the file name, and for a counter
// whose last number is refused as an overflow.
const char16_t *const SEQUENCIA_MENOR =
    u"Os números dos documentos cabem no nome do arquivo até 99999: em Configurações > Config. Gerais > "
    u"PROCESSO_LICITATORIO_DOCUMENTO, informe o Mês de Referência e uma Sequência Inicial menor, clique em "
    u"Atualizar e gere o arquivo novamente.";

// The width of the layout's two name fields, PLICDOC_NomeArqPDF and PLICDOC_NOMEARQRTF.
constexpr int LARGURA_NOME_DOCUMENTO = 24;

// The condition on a document's key; its three values follow the statement's own.
const QString CHAVE_DOCUMENTO = QStringLiteral(" WHERE NUMERO = ? AND TIPO = ? AND CHAVE = ?");

// The counter rows of this file, dated by their day, month and year columns.
const QString DATA_CONTADOR =
    QStringLiteral("CAST((CAST(S.IDPESSOA AS VARCHAR(2)) || '.' || S.MES || '.' || S.ANO) AS DATE)");

// The way out of a refused write that fits its cause.
QString resolverDe(const RecusaGravacao &recusa)
{
    // A conflict, or a refusal that gives no cause, leaves the user nothing to correct, so the
    // advice is to run again. A known cause without a conflict has to be corrected first, because
    // a new run would meet it again.
    return QString::fromUtf16(recusa.conflito || recusa.causa.isEmpty() ? REGERAR : CORRIGIR_CAUSA);
}

} // namespace

// The captured locals live on this function's stack, so the lambdas are valid just for the
// duration of the gerarArquivo call at the end. Numbers and file names are stored in the database
// while the rows are being handled, not after the XML is complete.
void PROCESSO_LICITATORIO_DOCUMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    QDate dataEnvio;
    QString prefixo;
    qlonglong ultimo = 0;
    bool baseNegativa = false;
    const auto consulta = [&] {
        // The same value bounds the counter search and selects the tenders by DTENVIO_TCE, so
        // numbering and selection refer to one date.
        const QVariant envio = CodigosLicitacao::dataEnvio(c);
        dataEnvio = envio.toDate();
        // The year comes from the load parameters and the month from the sending date. With year
        // 2017 and a date in March the prefix is PLICDOC_201703_, which is 15 characters; the
        // fixed width of the name fields depends on this length.
        prefixo = QStringLiteral("PLICDOC_") + c.parametros().ano() +
                  dataEnvio.toString(QStringLiteral("MM")) + QLatin1Char('_');

        // The base: the last number of the latest counter row dated before the sending date. The row of the
        // date itself never counts, so a repeated run numbers from the same base.
        const TabelaMemoria contador = ProvedorDados::consultar(
            m.banco(),
            QStringLiteral("SELECT FIRST 1 S.ULTSEQ "
                           "FROM PR_SEQGERENCIA S "
                           "WHERE S.TABELA = ? AND ") +
                DATA_CONTADOR + QStringLiteral(" < ? ORDER BY ") + DATA_CONTADOR + QStringLiteral(" DESC"),
            {ARQUIVO, envio});
        // Without an earlier counter row the base is 0 and the first document gets number 1. With
        // a last number of 37 the first gets 38, as porLinha increments before it uses the value.
        ultimo = contador.vazia() ? 0 : contador.texto(0, 0).toLongLong();
        // A negative last number is what a counter wrapped round past the largest integer left: numbering
        // from it would give the documents negative numbers. Nothing is numbered, and the counter is left
        // for the user to set.
        if (ultimo < 0) {
            // Tells fim to leave the counter rows alone. Without it fim would store the negative
            // base again under the sending date.
            baseNegativa = true;
            c.motor().arquivoAtual().Advertencia = false;
            m.Log(QStringLiteral(
                      "O último número (%1) do contador dos Documentos para Licitação anterior a %2 é "
                      "negativo: os documentos da data não foram numerados.")
                      .arg(QString::number(ultimo), dataEnvio.toString(QStringLiteral("dd/MM/yyyy"))),
                  QString::fromUtf16(BASE_NEGATIVA.resolver), 0,
                  m.codigo(BASE_NEGATIVA.numero, QString::fromUtf16(BASE_NEGATIVA.assunto)));
            // An empty fragment stands for no selection at all, so no document is reached with the
            // negative base.
            return FragmentoSQL{};
        }
        // Loads the document types into CdsVer, where porLinha looks up the type of each document.
        // It has to happen before the first row is handled.
        m.ArqAplic(QStringLiteral("PROC_LICIT_TIPO_DOCUMENTO"), m.dados().CdsVer);

        // The published documents of the load (first publication link of each), in a fixed order.
        return FragmentoSQL{QStringLiteral("SELECT DISTINCT A.NUMLIC, A.EMPRESA,") +
                                CodigosLicitacao::colunasLicitacao(QStringLiteral("A")) +
                                QStringLiteral(", C.SITUACAOTCE AS PLIC_SITUACAO, "
                                               "CAST(P.DTPUB AS DATE) AS PLIC_DATASITUACAO, "
                                               "P.NOMPUBL AS PLICDOC_VEICCOMUNICACAO, "
                                               "C.CODIGO_TCE AS PLICDOC_TIPODOCUMENTO, C.CODIGO AS MODELO, "
                                               "B.ID_DOC, B.NUMERO, B.TIPO, B.CHAVE, B.TPARQDIGITAL, "
                                               "B.NOME_ARQDIGITAL_TCE, "
                                               "CASE WHEN B.ARQDIGITAL IS NULL THEN 'N' ELSE 'S' "
                                               "END AS TEM_ARQUIVO "
                                               "FROM CADLIC A "
                                               "INNER JOIN DOCUMENTOS_RTF B ON B.NUMLIC = A.NUMLIC "
                                               "INNER JOIN DOCUMENTOS_RTF_PUBLICLIC DP ON DP.ID_DOC = "
                                               "B.ID_DOC "
                                               "AND DP.CODIGO = (SELECT MIN(X.CODIGO) "
                                               "  FROM DOCUMENTOS_RTF_PUBLICLIC X WHERE X.ID_DOC = B.ID_DOC) "
                                               "INNER JOIN MODELO_RTF C ON C.CODIGO = B.TIPO "
                                               "INNER JOIN PUBLICLIC P ON P.NUMLIC = A.NUMLIC "
                                               "AND P.CODPUBL = DP.CODPUBL "
                                               "WHERE A.DTENVIO_TCE = ?"),
                            {envio}} +
               c.daEntidade(QStringLiteral("A.EMPRESA")) + QStringLiteral(" ORDER BY A.NUMLIC, B.ID_DOC");
    };

    // The number and the file come first, then the checks, then the record. No check returns
    // early, so a document with several problems gets a message for each one and still has its
    // record appended.
    const auto porLinha = [&](LinhaArquivo &l) {
        const CodigosLicitacao::ChaveLicitacao k = CodigosLicitacao::chaveDaLinha(l.consulta());
        const QString licitacao = QStringLiteral(" (Licitação n.º ") + k.PLIC_Numero + QLatin1Char(')');
        // The order NUMERO, TIPO, CHAVE must match the placeholders of CHAVE_DOCUMENTO. The
        // statements that set a column put the new value in front of these three.
        const QVariantList chave{l.valorColuna(QStringLiteral("NUMERO")),
                                 l.valorColuna(QStringLiteral("TIPO")),
                                 l.valorColuna(QStringLiteral("CHAVE"))};

        // The document's number, and for a document whose file is exported its file name and the file: one
        // unit, stored whole or not at all (a refusal, a stop that cancels the wait for a document another
        // station holds, leaves no number without its file and no file that no row names).
        const qlonglong numero = ++ultimo;
        // Built once for both ways of storing: alone when there is nothing to export, or as the
        // first command of the pair that also stores the file name. The running number has already
        // advanced, so a refusal does not hand the same number to the next document: if 38 is
        // refused, the next one still gets 39.
        const FragmentoSQL numerar{QStringLiteral("UPDATE DOCUMENTOS_RTF SET NUMERODOCUMENTO_TCE = ?") +
                                       CHAVE_DOCUMENTO,
                                   QVariantList{QString::number(numero)} + chave};
        // Shared by the two branches below, so a refused number reads the same whether or not a
        // file was to be exported with it.
        auto numeroRecusado = [&](const RecusaGravacao &recusa) {
            registrar(m, GRAVACAO_RECUSADA,
                      GravacaoDocumentos::comCausa(
                          QStringLiteral("Não foi possível gravar o número ") + QString::number(numero) +
                              QStringLiteral(" no Documento para Licitação do modelo ") +
                              l.coluna(QStringLiteral("MODELO")) + licitacao,
                          recusa),
                      {}, resolverDe(recusa));
        };
        const QString extensao = l.coluna(QStringLiteral("TPARQDIGITAL")).trimmed();
        // Starts as the name already stored with the document and is replaced just when the export
        // succeeds. After a refusal, or with nothing to export, the record therefore carries the
        // stored name, which may be empty.
        QString nomeArquivo = l.coluna(QStringLiteral("NOME_ARQDIGITAL_TCE"));
        bool nomeNumerado = false; // the name carries this run's number
        // Being optional, it separates "nothing to export" from a file of zero bytes: an empty but
        // existing content still takes the export branch.
        std::optional<QByteArray> conteudo;
        // The selection brings just an S or N flag for the file. The bytes are read here for one
        // document at a time, and not at all when the extension is invalid, since the extension
        // becomes part of the exported name.
        if (l.coluna(QStringLiteral("TEM_ARQUIVO")) == S && DocumentosContrato::extensaoValida(extensao)) {
            QSqlQuery q = consultaAvulsa(
                m.banco(), QStringLiteral("SELECT ARQDIGITAL FROM DOCUMENTOS_RTF") + CHAVE_DOCUMENTO, chave);
            // If the row can no longer be found by its key, the content stays unset and the
            // document goes on to the branch that stores the number alone.
            if (q.next())
                conteudo = q.value(0).toByteArray();
        }
        if (conteudo) {
            // The stored file, exported under its court name, which the document keeps.
            const QString nome = prefixo + STRZERO(QString::number(numero), 5) + QLatin1Char('.') + extensao;
            // Says which of the two commands below was refused, counted from 0: the number is
            // command 0 and the name is command 1. Changing their order would attach the wrong
            // message to a refusal.
            GravacaoDocumentos::RecusaDocumento recusa;
            if (GravacaoDocumentos::gravarDocumento(
                    m,
                    {numerar,
                     {QStringLiteral("UPDATE DOCUMENTOS_RTF SET NOME_ARQDIGITAL_TCE = ?") + CHAVE_DOCUMENTO,
                      QVariantList{nome} + chave}},
                    c.motor().pastaCarga() + nome, c.motor().caminhoExibido(nome), *conteudo, recusa)) {
                // Set after success only, so that the record never takes a new name that the
                // database refused. The flag lets the length check below tell a name built from
                // this number from one stored earlier.
                nomeArquivo = nome;
                nomeNumerado = true;
            } else if (recusa.comando == 0) {
                numeroRecusado(recusa.recusa);
            } else {
                // Reached for a refusal of anything but the first command, and reported against
                // the file name. The message can say that the document was not numbered either,
                // because number, name and file are stored as one unit.
                registrar(m, GRAVACAO_RECUSADA,
                          GravacaoDocumentos::comCausa(
                              QStringLiteral("Não foi possível gravar o nome do arquivo ") + nome +
                                  QStringLiteral(" no Documento para Licitação do modelo ") +
                                  l.coluna(QStringLiteral("MODELO")) + licitacao +
                                  QStringLiteral(": o documento não foi numerado nem exportado."),
                              recusa.recusa),
                          {}, resolverDe(recusa.recusa));
            }
        } else {
            // Nothing to export: the number alone. A document whose number was refused is not looked at
            // further.
            RecusaGravacao recusa;
            // The chain reports one problem at most. The extension is complained about only if the
            // number was stored and a file exists; a document without a stored file passes
            // silently here.
            if (!GravacaoDocumentos::gravar(m, numerar.texto, numerar.parametros, recusa))
                numeroRecusado(recusa);
            else if (l.coluna(QStringLiteral("TEM_ARQUIVO")) == S &&
                     !DocumentosContrato::extensaoValida(extensao))
                registrar(m, EXTENSAO_INVALIDA,
                          QStringLiteral("Tipo do arquivo do Documento para Licitação do modelo ") +
                              l.coluna(QStringLiteral("MODELO")) + QStringLiteral(" inválido: \"") +
                              extensao + QLatin1Char('"') + licitacao);
        }

        const QString situacao = l.coluna(QStringLiteral("PLIC_SITUACAO"));
        // The run goes on with the empty situation: the foreign key check below is skipped and the
        // record gets 0 as its situation.
        if (situacao.isEmpty())
            registrar(m, PARAMETRIZACAO_INCOMPLETA,
                      QStringLiteral("Parametrização dos Documentos para Licitação incompleto! Código: ") +
                          l.coluna(QStringLiteral("MODELO")));
        // The comparison is exact, so upper-case RTF alone selects the RTF field. Any other
        // extension, an empty one included, puts the name in the PDF field, and the other field
        // stays empty.
        const bool rtf = extensao == QLatin1String("RTF");
        const QString nomePDF = rtf ? QString() : nomeArquivo;
        const QString nomeRTF = rtf ? nomeArquivo : QString();
        // A name longer than its field would be cut there, and the record would name a file that is not in
        // the load folder.
        if (const QString excedente = CodigosAplic::nomeArquivoExcedente(nomeArquivo, LARGURA_NOME_DOCUMENTO);
            !excedente.isEmpty()) {
            const QString modelo = l.coluna(QStringLiteral("MODELO"));
            // A prefix of 15 characters, five digits, the dot and a three-letter extension make
            // exactly 24, the width of the field. Number 100000 makes 25, and a smaller starting
            // sequence is the remedy. A name too long for another reason, such as a longer
            // extension or a name stored earlier, gets the general message instead.
            if (nomeNumerado && numero > 99999)
                registrar(m, NOME_LONGO,
                          QStringLiteral("Número ") + QString::number(numero) +
                              QStringLiteral(" do Documento para Licitação do modelo ") + modelo +
                              QStringLiteral(" longo demais: ") + excedente + licitacao,
                          {}, QString::fromUtf16(SEQUENCIA_MENOR));
            else
                registrar(m, NOME_LONGO,
                          QStringLiteral("Arquivo do Documento para Licitação do modelo ") + modelo +
                              QStringLiteral(" com nome longo demais: ") + excedente + licitacao);
        }
        // Converted once and used for both the foreign key check and the record, so the two
        // compare and carry the same text.
        const QString dataSituacao = m.Ret(D, l.coluna(QStringLiteral("PLIC_DATASITUACAO")), 10);

        // The file the record names must be in the load folder: the RTF one for a document kept as RTF.
        const QString esperado = rtf ? nomeRTF : nomePDF;
        // Runs after the export, so a file written a moment ago is found. For a document that was
        // not exported in this run, the file under its stored name must already be in the folder.
        if (!SistemaArquivos::existeArquivo(c.motor().pastaCarga() + esperado))
            registrar(
                m, ARQUIVO_AUSENTE,
                QStringLiteral("Arquivo ") + c.motor().caminhoExibido(esperado) +
                    QStringLiteral(" referente ao texto de Processo Licitatório não encontrado (Licitação "
                                   "n.º ") +
                    k.PLIC_Numero + QLatin1Char(')'));

        const QString tipo = l.coluna(QStringLiteral("PLICDOC_TIPODOCUMENTO"));
        // Stays empty unless the type is found and its table row marks publication as mandatory.
        // The publication vehicle is thus left out of the record for the other types, even when
        // the document has one.
        QString veiculo;
        // A type of 0 counts as not informed, just like an empty one, and is not looked up in the
        // table.
        if (tipo.isEmpty() || tipo == QLatin1String("0")) {
            registrar(m, TIPO_NAO_INFORMADO,
                      QStringLiteral(
                          "Tipo de Documento do TCE não informado no código do Documento do VORN Nº.: ") +
                          l.coluna(QStringLiteral("MODELO")) + QStringLiteral(" e é necessário."));
        } else {
            const int linhaTipo =
                m.dados().CdsVer.localizar(QStringLiteral("PLICTDOC_CODIGO"), tipo.toLongLong());
            // A negative row means the code is not in the table. It must be tested before the row
            // is read for the publication flag.
            if (linhaTipo < 0)
                registrar(m, TIPO_DESCONHECIDO,
                          QStringLiteral(
                              "Codigo do Tipo de Documento não encontrado nas Tabela de Bancos do Aplic - "
                              "Tipo do Documento: ") +
                              tipo);
            else if (m.dados().CdsVer.texto(linhaTipo, QStringLiteral("PLICTDOC_PUBLICACAOOBRIGATORIA")) == S)
                veiculo = l.coluna(QStringLiteral("PLICDOC_VEICCOMUNICACAO"));
        }

        // The key is checked only when tender number, modality and situation are all present. An
        // empty situation has already been reported above, so a second message about the same gap
        // is avoided.
        if (!k.PLIC_Numero.isEmpty() && !k.MLIC_Codigo.isEmpty() && !situacao.isEmpty()) {
            // The values are joined by a bar in the same order as the field names below, which are
            // joined by semicolons. Both lists must change together.
            const QString valores = k.PLIC_Numero + QLatin1Char('|') + k.MLIC_Codigo + QLatin1Char('|') +
                                    situacao + QLatin1Char('|') + dataSituacao;
            // Situations 1 and 2 are looked for among the openings and rectifications, where the
            // date field is PLIC_Data; a situation such as 3 is looked for in the situations file,
            // where it is PLIC_DataSituacao. The values are the same in both cases.
            if (CodigosLicitacao::naLista(situacao, QStringLiteral("1,2")))
                m.ValidaChaveEstrangeira(QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),
                                         QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Situacao;PLIC_Data"),
                                         valores);
            else
                m.ValidaChaveEstrangeira(
                    QStringLiteral("PROCESSO_LICITATORIO_SITUACAO"),
                    QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Situacao;PLIC_DataSituacao"), valores);
        }

        // Opens the new record that the assignments below fill, so it has to come before them.
        l.acrescentar();
        l.definir(QStringLiteral("MLIC_Codigo"), k.MLIC_Codigo);
        l.definir(QStringLiteral("PLIC_DataSituacao"), dataSituacao);
        l.texto(QStringLiteral("PLIC_Numero"), k.PLIC_Numero, 16);
        // An empty or non-numeric text converts to 0 here, and so does the document type on the
        // next line.
        l.definir(QStringLiteral("PLIC_Situacao"), situacao.toLongLong());
        l.definir(QStringLiteral("PLICDOC_TipoDocumento"), tipo.toLongLong());
        // Written as text: the largest value of the 64-bit counter has 19 digits and fits the 20
        // characters of the field. A number whose storing was refused is still written to the
        // record.
        l.definir(QStringLiteral("PLICDOC_NumeroDocumento"), QString::number(numero));
        l.texto(QStringLiteral("PLICDOC_NomeArqPDF"), nomePDF, LARGURA_NOME_DOCUMENTO);
        l.texto(QStringLiteral("PLICDOC_NOMEARQRTF"), nomeRTF, LARGURA_NOME_DOCUMENTO);
        l.texto(QStringLiteral("PLICDOC_VeicComunicacao"), veiculo, 255);
    };

    // With a base of 37 and three documents, 40 is stored under the sending date. A repeated run
    // for that date still starts from 37, since consulta looks only at earlier dates, while a
    // later date starts from 40.
    const auto fim = [&](LinhaArquivo &) {
        if (baseNegativa)
            return;
        // The counter row of the sending date, replaced whole in one transaction, with the full last number
        // (the base when no document was numbered).
        const QVariantList data{dataEnvio.day(), dataEnvio.toString(QStringLiteral("yyyy")), ARQUIVO,
                                dataEnvio.toString(QStringLiteral("MM"))};
        GravacaoDocumentos::RecusaContador recusa;
        // The day goes into IDPESSOA, as DATA_CONTADOR expects when it rebuilds the date. Both
        // statements take day, year, file and month in that order, and the insert adds the last
        // number as its fifth value. Deleting first keeps a repeated run from leaving two rows for
        // one date.
        if (!GravacaoDocumentos::gravarContador(
                m, ultimo,
                {{QStringLiteral("DELETE "
                                 "FROM PR_SEQGERENCIA S "
                                 "WHERE S.IDPESSOA = ? AND S.ANO = ? AND S.TABELA = ? "
                                 "AND S.MES = ?"),
                  data},
                 {QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  data + QVariantList{ultimo}}},
                recusa)) {
            c.motor().arquivoAtual().Advertencia = false;
            // An overflow means that the number itself was refused, so the advice is a smaller
            // starting sequence; another refusal gets the advice that fits its cause.
            m.Log(GravacaoDocumentos::comCausa(
                      QStringLiteral("Não foi possível gravar o último número (") + QString::number(ultimo) +
                          QStringLiteral(") dos Documentos para Licitação da data ") +
                          dataEnvio.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('.'),
                      recusa.recusa),
                  recusa.estouro ? QString::fromUtf16(SEQUENCIA_MENOR) : resolverDe(recusa.recusa), 0,
                  m.codigo(CONTADOR_RECUSADO.numero, QString::fromUtf16(CONTADOR_RECUSADO.assunto)));
        }
    };
    m.gerarArquivo({ARQUIVO, QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO")}, consulta, porLinha, fim);
}

void registrarGeradoresDocumentoLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The layout name must equal the second name given to gerarArquivo, and the field names those
    // set in porLinha. The widths of the two name fields come from the same constant as the length
    // check, so a name that passes the check also fits the field.
    dados.definirCampos(
        QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO"),
        {campoTexto(QStringLiteral("MLIC_Codigo"), 2), campoTexto(QStringLiteral("PLIC_DataSituacao"), 10),
         campoTexto(QStringLiteral("PLIC_Numero"), 16), campoInteiro(QStringLiteral("PLIC_Situacao")),
         campoInteiro(QStringLiteral("PLICDOC_TipoDocumento")),
         campoTexto(QStringLiteral("PLICDOC_NumeroDocumento"), 20),
         campoTexto(QStringLiteral("PLICDOC_NomeArqPDF"), LARGURA_NOME_DOCUMENTO),
         campoTexto(QStringLiteral("PLICDOC_NOMEARQRTF"), LARGURA_NOME_DOCUMENTO),
         campoTexto(QStringLiteral("PLICDOC_VeicComunicacao"), 255)});
    // Binds the generator under the same name as its layout.
    registro.registrarGerador(QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO"),
                              PROCESSO_LICITATORIO_DOCUMENTO);
}
