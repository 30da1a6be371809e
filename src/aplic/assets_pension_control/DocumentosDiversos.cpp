/*
 * Generates the file of miscellaneous documents, the file of their publications, the legislative
 * judgements and the justifications for documents not sent. The first three turn query rows into
 * records, with small helpers converting integers, competence and period kind; the last has no
 * query and copies what an editor saved to disk. Both document files read one table in one order
 * and work out number, exercise and competence alike, so a publication can be matched to its
 * document. Input that cannot be converted or read is logged, and its field or rows are left out.
 */
#include "DocumentosDiversos.h"

#include "CodigosAplic.h"
#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "JustificativaNaoEnvio.h"
#include "MotorGeracao.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDate>

using namespace CodigosPatrimonio;

namespace
{

// Menu path given to the user as the place to correct the entry, both in the checks below and in
// failed integer conversions.
const char16_t *const DOCUMENTOS_DIVERSOS =
    u"Menu Aplic > Lançamento Manual > 15 - Documentos > Documentos Diversos";

// clang-format off
const Verificacao TIPO_DOCUMENTO{1, u"Tipo de Documento", DOCUMENTOS_DIVERSOS};
// Shares number 1 with other entries here; the subject is what tells them apart.
const Verificacao NOME_COMPROVANTE{1, u"Comprovante de Publicação", DOCUMENTOS_DIVERSOS};
// Not handed to verificar: the missing-PDF warning takes its number, subject and advice one by
// one.
const Verificacao COMPROVANTE_AUSENTE{2, u"Comprovante de Publicação", u"Providencie o PDF dentro da Pasta e tente gerar novamente.", nullptr, true};
const Verificacao DATA_PUBLICACAO{3, u"Data de Publicação", DOCUMENTOS_DIVERSOS};
// Read field by field too, because the failure concerns a whole file and is logged directly, not
// against a row.
const Verificacao JUSTIFICATIVA_ILEGIVEL{1, u"Justificativa de Documentos Não Enviados", u"Abra a Justificativa dos Documentos não Enviados e grave-a novamente."};
// clang-format on

const QString SELECAO_DOCUMENTOS = QStringLiteral(
    "SELECT CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, DD_NOMEARQPDF, TIPO_PERIODO, "
    "NRO_PERIODO");
// Starts with a space because it is joined straight onto a condition. CODIGO comes last to settle
// ties, so documents with equal number and competence keep a stable order.
const QString ORDEM_DOCUMENTOS = QStringLiteral(" ORDER BY DD_EXERCICIO, DD_MESCOMPETENCIA, DD_NUMERO, "
                                                "CODIGO");

// The fiscal-responsibility reports (RREO, RGF, hearing, consolidated RGF) are sent by period: the period
// number stands in for the competence month.
bool relatorioPorPeriodo(const QString &tipoDocumento)
{
    // Built on the first call and kept, since the test runs for every row of both document files.
    static const QStringList tipos{QStringLiteral("107"), QStringLiteral("108"), QStringLiteral("109"),
                                   QStringLiteral("124")};
    return tipos.contains(tipoDocumento.trimmed());
}

// The publications whose proof must be in the load folder (the reports and the hearing, not the
// consolidated RGF).
bool exigeComprovante(const QString &tipoDocumento)
{
    static const QStringList tipos{QStringLiteral("107"), QStringLiteral("108"), QStringLiteral("109")};
    return tipos.contains(STRZERO(tipoDocumento.trimmed(), 3));
}

// An integer field through the "I" mark ("0" when empty); a text that is no number leaves it null, logged.
void inteiro(LinhaArquivo &l, const QString &campo, const QString &valor)
{
    MotorGeracao &m = l.motor();
    // The condition asks whether a number came back, not whether it differs from zero, so a 0 is
    // still written.
    if (const std::optional<qlonglong> n = m.inteiroOuErro(m.Ret(QStringLiteral("I"), valor.trimmed(), 0),
                                                           campo, QString::fromUtf16(DOCUMENTOS_DIVERSOS)))
        l.definir(campo, *n);
}

// The competence the court reads: the period number of a report sent by period, the month otherwise.
void competencia(LinhaArquivo &l)
{
    // For type 108 with period number 2 and month 8, the value sent is 2; for a type outside the
    // list it would be 8.
    const bool porPeriodo = relatorioPorPeriodo(l.coluna(QStringLiteral("TDD_CODIGO")));
    inteiro(l, QStringLiteral("DD_MesCompetencia"),
            l.coluna(porPeriodo ? QStringLiteral("NRO_PERIODO") : QStringLiteral("DD_MESCOMPETENCIA")));
}

// "Qua" (four-month period) is 1, "Sem" (half-year) 2; any other period kind, two-month included, none.
QVariant tipoPeriodo(const QString &tipo)
{
    // The comparison is exact apart from outer spaces, so "QUA" does not match.
    const QString t = tipo.trimmed();
    if (t == QLatin1String("Qua"))
        return 1;
    if (t == QLatin1String("Sem"))
        return 2;
    // An invalid QVariant, which leaves the field null instead of sending 0.
    return {};
}

// The documents of the load: by the sending date in the immediate-delivery load, by competence month and
// exercise in the others (month 0 in the planning load, 20 to 23 in the special loads).
FragmentoSQL documentosDaCarga(const ContextoGeracao &c)
{
    // The two branches bind different parameters, two here and three below, and each list must
    // follow the order of its own placeholders.
    if (c.tipoCarga() == CargaEnvioImediato)
        return {SELECAO_DOCUMENTOS +
                    QStringLiteral(" FROM TCEMT_DOCDIVERSOS "
                                   "WHERE TIPO = ? AND DATA_TEMP = ?") +
                    ORDEM_DOCUMENTOS,
                {c.parametros().textoTipo(), c.parametros().dataEnvio()}};
    return {SELECAO_DOCUMENTOS +
                QStringLiteral(" FROM TCEMT_DOCDIVERSOS "
                               "WHERE TIPO = ? AND DD_MESCOMPETENCIA = ? AND DD_EXERCICIO = ?") +
                ORDEM_DOCUMENTOS,
            {c.parametros().textoTipo(), c.parametros().numeroMes(), c.parametros().ano()}};
}

// The name the proof is looked for under: the stored name, with ".PDF" only when it has no PDF extension.
QString nomeComprovante(const QString &nome)
{
    // "ata" is looked for as "ata.PDF", while "ata.pdf" stays as typed. A blank name would turn
    // into ".PDF", so the caller tests for that first.
    const QString n = nome.trimmed();
    return n.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? n : n + QStringLiteral(".PDF");
}

// Kinds of publication that name a gazette: its number and page go only with them.
bool publicacaoEmDiario(const QString &tipo)
{
    // Compared as text: "1" matches, "01" does not.
    const QString t = tipo.trimmed();
    return t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3") ||
           t == QLatin1String("4");
}

} // namespace

// Writes one record per document of the load. The period kind is sent beside the competence,
// because for reports sent by period the competence holds a period number and not a month.
void DOCUMENTO_DIVERSO(ContextoGeracao &c)
{
    c.motor().gerarArquivo(
        {QStringLiteral("DOCUMENTO_DIVERSO.XML"), QStringLiteral("DOCUMENTO_DIVERSO")}, documentosDaCarga(c),
        [](LinhaArquivo &l) {
            const QString numero = l.coluna(QStringLiteral("DD_NUMERO"));
            const QString tipo = l.coluna(QStringLiteral("TDD_CODIGO"));
            // The missing type is reported only when the load's policy asks for document checks.
            // The integer helper below turns the same empty text into 0.
            if (l.motor().politica().verificaDocumentosDiversos && tipo.trimmed().isEmpty())
                l.verificar(TIPO_DOCUMENTO,
                            QStringLiteral("Tipo de Documento não informado. Documento: ") + numero);
            l.acrescentar();
            l.texto(QStringLiteral("DD_Exercicio"), l.coluna(QStringLiteral("DD_EXERCICIO")), 4);
            competencia(l);
            l.texto(QStringLiteral("DD_Numero"), numero, 16);
            l.texto(QStringLiteral("DD_NomeArqPDF"), l.coluna(QStringLiteral("DD_NOMEARQPDF")), 19);
            l.definir(QStringLiteral("DD_TipoPeriodo"),
                      tipoPeriodo(l.coluna(QStringLiteral("TIPO_PERIODO"))));
            // Goes through the integer helper, so a type that is not a number is logged and the
            // field stays null.
            inteiro(l, QStringLiteral("TDD_Codigo"), tipo);
        });
}

// Each row is handled in two stages: first the proof and the date are checked, then the record is
// added and filled. Nothing is added to the output until the checks have run.
void DOCUMENTO_DIVERSO_PUBLICACAO(ContextoGeracao &c)
{
    // Rows without LCPUBL_CODIGO are left out, so a document with no place of publication does not
    // appear in this file.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, LCPUBL_CODIGO, "
                       "DDP_LOCALPUBLICACAO, DDP_DATAPUBLICACAO, DDP_TIPOPUBLICACAO, DDP_NUMDIARIO, "
                       "DDP_PAGINA, DDP_NOMEARQPDF, TDD_CODIGO, TIPO_PERIODO, NRO_PERIODO "
                       "FROM TCEMT_DOCDIVERSOS "
                       "WHERE TIPO = ? AND LCPUBL_CODIGO IS NOT NULL AND DD_MESCOMPETENCIA = ? "
                       "AND DD_EXERCICIO = ?") +
            ORDEM_DOCUMENTOS,
        {c.parametros().textoTipo(), c.parametros().numeroMes(), c.parametros().ano()}};
    c.motor().gerarArquivo(
        {QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO.XML"), QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO")},
        consulta, [](LinhaArquivo &l) {
            MotorGeracao &m = l.motor();
            const QString numero = l.coluna(QStringLiteral("DD_NUMERO"));
            const QString arquivoPDF = l.coluna(QStringLiteral("DDP_NOMEARQPDF"));
            // Both conditions are needed: the policy must ask for document checks and the type
            // must be one that requires proof. Other publications go out without any look at their
            // PDF.
            if (m.politica().verificaDocumentosDiversos &&
                exigeComprovante(l.coluna(QStringLiteral("TDD_CODIGO")))) {
                // Two distinct failures: no name was typed, or a name was typed and the file is
                // not there. The first leaves nothing to search for, so the folder is consulted
                // only in the second.
                if (arquivoPDF.trimmed().isEmpty()) {
                    l.verificar(NOME_COMPROVANTE,
                                QStringLiteral(
                                    "Informar o nome do arquivo PDF que contém o comprovante de publicação "
                                    "quando o TDD_Codigo for 107, 108 e 109 (Numero: ") +
                                    numero + QStringLiteral(")."));
                } else {
                    // Used for the search and the message only. The record further down keeps the
                    // name as stored, without the added extension.
                    const QString nome = nomeComprovante(arquivoPDF);
                    CodigosAplic::avisarPDFAusente(
                        m, nome,
                        QStringLiteral("Arquivo \"") + l.motor().caminhoExibido(nome) +
                            QStringLiteral("\" referente a Documento de Publicação não encontrado "
                                           "(Publicação n.º ") +
                            numero + QStringLiteral(")"),
                        QString::fromUtf16(COMPROVANTE_AUSENTE.resolver),
                        m.codigo(COMPROVANTE_AUSENTE.numero,
                                 QString::fromUtf16(COMPROVANTE_AUSENTE.assunto)));
                }
            }
            // A date typed wrongly is the document's error: logged for the row, the run goes on.
            QString data;
            // Remembers the outcome of the conversion until the record exists, as the date is
            // worked out before the record is added.
            bool dataValida = true;
            try {
                data =
                    m.Ret(QStringLiteral("D"), l.coluna(QStringLiteral("DDP_DATAPUBLICACAO")).trimmed(), 10);
            } catch (const ErroAplicacao &) {
                // Only the application's own error is taken here; any other exception still stops
                // the generator. The message quotes the date as typed so it can be found on the
                // form.
                dataValida = false;
                l.verificar(DATA_PUBLICACAO, QStringLiteral("Data de Publicação inválida: \"") +
                                                 l.coluna(QStringLiteral("DDP_DATAPUBLICACAO")) +
                                                 QStringLiteral("\" (Publicação n.º ") + numero +
                                                 QStringLiteral(")."));
            }
            const QString tipo = l.coluna(QStringLiteral("DDP_TIPOPUBLICACAO"));
            // Decides both gazette fields, so number and page are sent or withheld together.
            const bool diario = publicacaoEmDiario(tipo);
            l.acrescentar();
            l.texto(QStringLiteral("DD_Numero"), numero, 16);
            l.texto(QStringLiteral("DD_Exercicio"), l.coluna(QStringLiteral("DD_EXERCICIO")), 4);
            competencia(l);
            inteiro(l, QStringLiteral("LCPUBL_Codigo"), l.coluna(QStringLiteral("LCPUBL_CODIGO")));
            l.texto(QStringLiteral("DDP_LocalPublicacao"), l.coluna(QStringLiteral("DDP_LOCALPUBLICACAO")),
                    255);
            // After a failed conversion the field is left unset, so the wrong text never reaches
            // the file.
            if (dataValida)
                l.definir(QStringLiteral("DDP_DataPublicacao"), data);
            l.texto(QStringLiteral("DDP_NomeArqPDF"), arquivoPDF, 20);
            inteiro(l, QStringLiteral("DDP_TipoPublicacao"), tipo);
            // A gazette number typed under another kind of publication is dropped and an empty
            // text is sent in its place.
            l.texto(QStringLiteral("DDP_NumDiario"),
                    diario ? l.coluna(QStringLiteral("DDP_NUMDIARIO")) : QString(), 10);
            // Skipped, not passed as empty, because the integer helper would turn an empty text
            // into page 0.
            if (diario)
                inteiro(l, QStringLiteral("DDP_Pagina"), l.coluna(QStringLiteral("DDP_PAGINA")));
        });
}

// The query has no condition of its own, so the entity filter is told to open with WHERE. No
// period parameter is bound.
void DECRETO_LEGISLATIVO(ContextoGeracao &c)
{
    // Every judgement registered for the entity, whatever the exercise judged; judgements alike in entity,
    // date and year follow their codes.
    c.motor().gerarArquivo(
        {QStringLiteral("DECRETO_LEGISLATIVO.XML"), QStringLiteral("DECRETO_LEGISLATIVO")},
        QStringLiteral("SELECT TE.ENTIDADE AS EMPRESA, TE.ANO, TE.DATA, TE.COD_DECISAO, TE.COD_JULGAMENTO "
                       "FROM TCEMT_DECRETO_LEGISLATIVO TE") +
            c.daEntidade(QStringLiteral("TE.ENTIDADE"), QStringLiteral("WHERE")) +
            QStringLiteral(" ORDER BY TE.ENTIDADE, TE.DATA, TE.ANO, TE.COD_DECISAO, TE.COD_JULGAMENTO"),
        [](LinhaArquivo &l) {
            l.acrescentar();
            l.texto(QStringLiteral("DECRL_Exercicio"), l.coluna(QStringLiteral("ANO")), 4);
            l.data(QStringLiteral("DECRL_Data"), l.coluna(QStringLiteral("DATA")));
            // Decision and judgement codes use the integer helper: an empty code becomes 0 and an
            // unreadable one leaves the field null.
            inteiro(l, QStringLiteral("DECRL_DecisaoCamara"), l.coluna(QStringLiteral("COD_DECISAO")));
            inteiro(l, QStringLiteral("DECRL_JulgamentoLegislativo"),
                    l.coluna(QStringLiteral("COD_JULGAMENTO")));
        });
}

// Works in three steps that must keep their order: offer the editor, look for its file, then copy
// the rows. Looking before the editor closes would miss a file created in this very run.
void JUSTIFICATIVA_NAO_ENVIO_DOC(ContextoGeracao &c)
{
    // No query: the rows are the ones the editor keeps for this load's kind of sending, in its own folder.
    c.motor().gerarArquivo(
        {JustificativaNaoEnvio::ARQUIVO, QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC")}, FragmentoSQL{}, {},
        [&c](LinhaArquivo &l) {
            MotorGeracao &m = l.motor();
            // One value picks the folder for editing and for reading, so both work on the same
            // file.
            const QString tipoEnvio = JustificativaNaoEnvio::tipoEnvioDaCarga(c.tipoCarga());
            // "No" is the default and only skips the editor: justifications saved earlier are
            // still read and sent below.
            if (notificador().pergunta(
                    QStringLiteral("Deseja fazer a Justificativa dos Documentos não Enviados?"),
                    TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, QStringLiteral("Atenção"), {},
                    Botao::Nao) == Botao::Sim)
                m.notificador().editarJustificativas(c.parametros().pastaSaida(), tipoEnvio);

            // The output table itself, needed for the list of layout fields and to discard rows if
            // the reading fails.
            TabelaMemoria &t = l.registros();
            // The parts are joined as they are, so the folder texts must bring their own
            // separators.
            const QString arquivo = c.parametros().pastaSaida() + JustificativaNaoEnvio::subPasta(tipoEnvio) +
                                    JustificativaNaoEnvio::ARQUIVO;
            // A load with no kind of sending, or with no saved file, ends here with no records and
            // no message.
            if (tipoEnvio.isEmpty() || !SistemaArquivos::existeArquivo(arquivo))
                return;
            try {
                // Reading the package may throw an application error, so it sits inside the try
                // together with the copying.
                const TabelaMemoria lida = lerPacote(SistemaArquivos::caminhoReal(arquivo));
                for (int r = 0; r < lida.quantidade(); ++r) {
                    l.acrescentar();
                    // Fields are matched by name. One that an older saved file lacks stays unset,
                    // and one the layout does not know is ignored, so the two may differ without
                    // stopping the copy.
                    for (const DefCampo &f : t.campos())
                        if (lida.temCampo(f.nome))
                            l.definir(f.nome, lida.valor(r, f.nome));
                }
            } catch (const ErroAplicacao &e) {
                // Drops the rows already copied, so a failure halfway leaves an empty table and
                // not part of the justifications.
                t.esvaziar();
                m.Log(QStringLiteral("Arquivo \"") + arquivo + QStringLiteral("\" não pôde ser lido: ") +
                          e.mensagem(),
                      QString::fromUtf16(JUSTIFICATIVA_ILEGIVEL.resolver), 0,
                      m.codigo(JUSTIFICATIVA_ILEGIVEL.numero,
                               QString::fromUtf16(JUSTIFICATIVA_ILEGIVEL.assunto)));
            }
        });
}

// Declares the four layouts and then binds the four generators. The widths repeat those passed
// when the records are filled, so a change in one place needs the same change in the other.
void registrarGeradoresDocumentosDiversos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(
        QStringLiteral("DOCUMENTO_DIVERSO"),
        {campoTexto(QStringLiteral("DD_Exercicio"), 4), campoInteiro(QStringLiteral("DD_MesCompetencia")),
         campoTexto(QStringLiteral("DD_Numero"), 16), campoTexto(QStringLiteral("DD_NomeArqPDF"), 19),
         campoInteiro(QStringLiteral("DD_TipoPeriodo")), campoInteiro(QStringLiteral("TDD_Codigo"))});
    // The period kind and document type are read by the query but are not sent: they only steer
    // the competence and the proof check.
    dados.definirCampos(
        QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO"),
        {campoTexto(QStringLiteral("DD_Numero"), 16), campoTexto(QStringLiteral("DD_Exercicio"), 4),
         campoInteiro(QStringLiteral("DD_MesCompetencia")), campoInteiro(QStringLiteral("LCPUBL_Codigo")),
         campoTexto(QStringLiteral("DDP_LocalPublicacao"), 255),
         campoTexto(QStringLiteral("DDP_DataPublicacao"), 10),
         campoTexto(QStringLiteral("DDP_NomeArqPDF"), 20), campoInteiro(QStringLiteral("DDP_TipoPublicacao")),
         campoTexto(QStringLiteral("DDP_NumDiario"), 10), campoInteiro(QStringLiteral("DDP_Pagina"))});
    dados.definirCampos(QStringLiteral("DECRETO_LEGISLATIVO"),
                        {campoTexto(QStringLiteral("DECRL_Exercicio"), 4),
                         campoTexto(QStringLiteral("DECRL_Data"), 10),
                         campoInteiro(QStringLiteral("DECRL_DecisaoCamara")),
                         campoInteiro(QStringLiteral("DECRL_JulgamentoLegislativo"))});
    // The fields come from the same unit that names the file and its folder, so this layout has no
    // second list to maintain here.
    dados.definirCampos(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"), JustificativaNaoEnvio::campos());
    registro.registrarGerador(QStringLiteral("DOCUMENTO_DIVERSO"), DOCUMENTO_DIVERSO);
    registro.registrarGerador(QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO"), DOCUMENTO_DIVERSO_PUBLICACAO);
    registro.registrarGerador(QStringLiteral("DECRETO_LEGISLATIVO"), DECRETO_LEGISLATIVO);
    registro.registrarGerador(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC"), JUSTIFICATIVA_NAO_ENVIO_DOC);
}
