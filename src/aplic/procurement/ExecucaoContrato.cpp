/*
 * Generates the files on what happens to a contract after it is signed: annotations, budget
 * allocations, stoppages and terminations, and commitments; two guarantee files go through the
 * engine's empty procedure. Each full generator hands gerarArquivo a file name with its layout, a
 * function that builds the query and a function that turns one query row into a record. That row
 * function starts with linhaDoContrato, which opens the record and writes the three contract
 * fields shared by these layouts. The registration at the end declares the layouts and binds the
 * generators to their names, so field names and widths there must agree with those written in the
 * row functions.
 */
#include "ExecucaoContrato.h"

#include "CodigosAplic.h"
#include "CodigosConvenio.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "DocumentosContrato.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace TiposRet;

namespace
{

using CodigosDespesa::Mensagem;

// The stoppage checks, both pointing at the annulment of the contract register. The headless run words
// the missing term differently (registrar picks that text).
constexpr char16_t MENU_ANULA[] = u"Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Botão Anula";
const Mensagem PRAZO_VAZIO{2, u"Prazo do Contrato", MENU_ANULA};
const Mensagem MOTIVO_VAZIO{3, u"Motivo de Rescisão/Paralisação do Contrato", MENU_ANULA};
// The annotation's PDF, which the user places in the load folder: a warning while it is missing, in both
// runs (the where-to-fix names the contract, so it is given per row).
const Mensagem PDF_APOSTILAMENTO{1, u"Arquivo PDF", u"", nullptr, true};

// The select items of the contract every row names (CT the contract): entity, code, year, the amendment
// in force with its nature, and the type.
FragmentoSQL colunasContrato(MotorGeracao &m)
{
    // The amendment's text is placed straight before the CAST, so it has to bring its own closing
    // comma. Its parameters travel with the text, and as these columns head the select list,
    // callers put them before those of the WHERE.
    const FragmentoSQL cont = m.PreparaSQL_CONT_NUMADITIVO();
    return {QStringLiteral("CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, ") + cont.texto +
                QStringLiteral(" CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO"),
            cont.parametros};
}

// The contract and amendment numbers of the current query row (checked and logged as every contract file
// does), written with the type as the first three fields of a new record; returns the numbers.
NumerosContrato linhaDoContrato(LinhaArquivo &l)
{
    // Every query that feeds this function must deliver CONT_NATUREZA and CONT_TIPO besides the
    // contract's number. It has to run before a generator writes its own fields, because the
    // record they belong to is opened here.
    MotorGeracao &m = l.motor();
    const NumerosContrato numeros =
        m.VerificaCONT_NumAditivo(l.coluna(QStringLiteral("CONT_NATUREZA")), true);
    l.acrescentar();
    l.texto(QStringLiteral("CONT_Numero"), numeros.VarContNumero, 16);
    l.texto(QStringLiteral("CONT_NumAditivo"), numeros.VarContNumAdit, 16);
    // The type is stored as a number because the layouts declare CONT_Tipo as an integer field,
    // unlike the two text fields before it.
    l.definir(QStringLiteral("CONT_Tipo"), m.Ret(I, l.coluna(QStringLiteral("CONT_TIPO")), 0).toLongLong());
    return numeros;
}

// The budget codes of an allocation (A), sliced from its accounting codes: organ and unit from CODLO,
// function, subfunction, program and project or activity from CFPRO, and the five parts of the economic
// category from CATEC.
const QString CODIGOS_DOTACAO = QStringLiteral(
    "SUBSTRING(A.CODLO FROM 3 FOR 2) AS ORG_CODIGO, SUBSTRING(A.CODLO FROM 5 FOR 2) AS UNOR_CODIGO, "
    "SUBSTRING(A.CFPRO FROM 1 FOR 2) AS FN_CODIGO, SUBSTRING(A.CFPRO FROM 4 FOR 3) AS SFN_CODIGO, "
    "SUBSTRING(A.CFPRO FROM 8 FOR 4) AS PRG_CODIGO, SUBSTRING(A.CFPRO FROM 13 FOR 4) AS PRAT_NUMERO, "
    "SUBSTRING(A.CATEC FROM 1 FOR 1) AS CTEC_CODIGO, SUBSTRING(A.CATEC FROM 3 FOR 1) AS NDESP_CODIGO, "
    "SUBSTRING(A.CATEC FROM 5 FOR 2) AS MDAP_CODIGO, SUBSTRING(A.CATEC FROM 8 FOR 2) AS ELDE_CODIGO, "
    "SUBSTRING(A.CATEC FROM 11 FOR 2) AS SELDE_CODIGO, C.FONINDUSO AS DRIDS_CODIGO, "
    "C.FONGRUPO AS DRGRP_CODIGO, C.FONCODIGO AS DRESP_CODIGO, "
    "LPAD(COALESCE(C.FONRO, '0'), 6, '0') AS DESTREC_CODIGO, '1' AS CONTD_NATUREZAVALOR, "
    "COALESCE(A.VALOR, 0) AS CONTD_VALOR ");

// The annotation's number (A the annotation): the first five characters of its term; of a term written
// number/year ("01/2017"), those of the number before the bar, so that neither the bar nor the year gets
// into the number and the PDF's name (the year is the annotation date's).
const QString TERMO_APOSTILAMENTO = QStringLiteral(
    "CASE WHEN POSITION('/' IN A.TERMO) > 0 "
    "THEN SUBSTRING(TRIM(SUBSTRING(A.TERMO FROM 1 FOR POSITION('/' IN A.TERMO) - 1)) FROM 1 FOR 5) "
    "ELSE SUBSTRING(A.TERMO FROM 1 FOR 5) END");

} // namespace

// Writes one record for each annotation of the entity's contracts. Normally the annotation's own
// date must fall in the month; in the initial selection the condition is on the contract alone, so
// an earlier contract still in force brings all its annotations, whatever their date.
void CONTRATO_APOSTILAMENTO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("CONTRATO_APOSTILAMENTO.XML"), QStringLiteral("Contrato_Apostilamento")},
        [&] {
            const bool inicial = DocumentosContrato::selecaoInicial(m);
            const FragmentoSQL contrato = colunasContrato(m);
            const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("A.DTLAN"), c);
            // The parameters follow the placeholders from left to right: the contract columns,
            // then the month, then the entity, which the appended fragment brings itself. The
            // initial condition has no placeholders, so the month's values must be left out along
            // with its text.
            return FragmentoSQL{QStringLiteral("SELECT ") + contrato.texto + QStringLiteral(", ") +
                                    TERMO_APOSTILAMENTO + QStringLiteral(" AS TERMO, '000000' || ") +
                                    TERMO_APOSTILAMENTO +
                                    QStringLiteral(" || '/' || "
                                                   "EXTRACT(YEAR FROM A.DTLAN) AS CONTA_NUMERO, "
                                                   "A.DTLAN AS CONTA_DATA, A.VALOR AS CONTA_VALOR "
                                                   "FROM CONTRATOSAPOSTILAMENTO A "
                                                   "INNER JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO "
                                                   "WHERE") +
                                    (inicial ? DocumentosContrato::contratosAnterioresVigentes() : mes.texto),
                                contrato.parametros + (inicial ? QVariantList{} : mes.parametros)} +
                   c.daEntidade(QStringLiteral("CT.EMPRESA")) +
                   QStringLiteral(" ORDER BY CT.CODIGO, A.DTLAN, A.TERMO");
        },
        [&](LinhaArquivo &l) {
            // This opens the record, so it comes before the PDF check; a missing file is only
            // warned about and the record is still completed.
            linhaDoContrato(l);
            // The name is reported whether the file is there or not: the user places it, the system never
            // makes it.
            const QString pdf = QStringLiteral("CONTA_") + c.parametros().ano() + c.parametros().mes() +
                                QLatin1Char('_') + STRZERO(l.coluna(QStringLiteral("TERMO")), 5) +
                                QStringLiteral(".PDF");
            if (!CodigosAplic::existePDF(c, pdf))
                CodigosDespesa::registrar(
                    m, PDF_APOSTILAMENTO, DocumentosContrato::textoArquivoAusente(pdf), {},
                    QStringLiteral("Contrato n.º ") + l.coluna(QStringLiteral("CONT_NUMERO")));
            // The query puts six zeros before the term and a bar and the year after it: "01/2017"
            // launched in 2017 becomes "00000001/2017". A term of five characters gives 6 + 5 + 1
            // + 4 = 16, exactly the field's width.
            l.texto(QStringLiteral("CONTA_Numero"), l.coluna(QStringLiteral("CONTA_NUMERO")), 16);
            l.data(QStringLiteral("CONTA_Data"), l.coluna(QStringLiteral("CONTA_DATA")));
            // With year 2017, month 03 and term "01" the name is CONTA_201703_00001.PDF, which
            // fills the 22 characters of the field. A longer prefix or number would no longer fit.
            l.texto(QStringLiteral("CONTA_NomeArqPDF"), pdf, 22);
            l.valor(QStringLiteral("CONTA_Valor"), l.coluna(QStringLiteral("CONTA_VALOR")));
        });
}

// Lists the allocations twice over: once for the contract itself and once for each amendment of
// the month. A contract signed in the month with two allocations of the exercise and one amendment
// launched in the same month gives four records, two under the contract and two under the
// amendment.
void CONTRATO_DOTACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("CONTRATO_DOTACAO.XML"), QStringLiteral("Contrato_Dotacao")},
        [&] {
            // The initial selection replaces only the signing month of the first half; the
            // amendments in the second half are still those launched in the month.
            const bool inicial = DocumentosContrato::selecaoInicial(m);
            const FragmentoSQL assinados = CodigosDespesa::mesDoExercicio(QStringLiteral("CT.DTASSI"), c);
            const FragmentoSQL aditados = CodigosDespesa::mesDoExercicio(QStringLiteral("CAD.DTLAN"), c);
            // The contract's own allocations with the contract's numbers, then the same allocations under
            // each amendment launched in the month with the amendment's term and the first character of its
            // history type as nature. Rows equal in every column are one row.
            const FragmentoSQL entidade = c.daEntidade(QStringLiteral("CT.EMPRESA"));
            // The entity condition stands in both halves of the UNION, so its parameters are
            // passed twice, each time after those of the date condition before it. In the initial
            // selection the signing month's parameters go away with its text; leaving them in
            // would shift every later value by its place.
            return FragmentoSQL{
                QStringLiteral("WITH TABCONTRATO AS (SELECT DISTINCT CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, "
                               "  CT.ANO AS CONT_ANO, CAST('' AS VARCHAR(25)) AS CONT_NUMADITIVO, "
                               "  CAST('1' AS VARCHAR(10)) AS CONT_NATUREZA, "
                               "  CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, ") +
                    CODIGOS_DOTACAO +
                    QStringLiteral("FROM CONTRATOS_DOTACAO A "
                                   "INNER JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO "
                                   "INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                                   "WHERE") +
                    (inicial ? DocumentosContrato::contratosAnterioresVigentes() : assinados.texto) +
                    entidade.texto +
                    QStringLiteral(
                        " UNION "
                        "SELECT DISTINCT CT.EMPRESA, CT.CODIGO AS CONT_NUMERO, CT.ANO AS CONT_ANO, "
                        "CAST(") +
                    NumerosAditivos::termoComAno(QStringLiteral("CAD")) +
                    QStringLiteral(" AS VARCHAR(25)) AS CONT_NUMADITIVO, "
                                   "SUBSTRING(CAD.TIPOHIST FROM 1 FOR 1) AS CONT_NATUREZA, "
                                   "CAST(CT.TIPOCO AS INTEGER) AS CONT_TIPO, ") +
                    CODIGOS_DOTACAO +
                    QStringLiteral("FROM CONTRATOSADITAMENTO CAD "
                                   "INNER JOIN CONTRATOS_DOTACAO A ON A.CONTRATO = CAD.CONTRATO "
                                   "INNER JOIN CONTRATOS CT ON CT.CODIGO = CAD.CONTRATO "
                                   "INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                                   "WHERE") +
                    aditados.texto + entidade.texto +
                    QStringLiteral("AND A.ANO_FICHA = (SELECT CADCLI.MEXER FROM CADCLI)) "
                                   "SELECT * "
                                   "FROM TABCONTRATO "
                                   "ORDER BY CONT_NUMERO, CONT_NUMADITIVO, CONT_NATUREZA, ORG_CODIGO, "
                                   "UNOR_CODIGO, FN_CODIGO, SFN_CODIGO, PRG_CODIGO, PRAT_NUMERO, "
                                   "CTEC_CODIGO, NDESP_CODIGO, MDAP_CODIGO, ELDE_CODIGO, SELDE_CODIGO, "
                                   "DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO, DESTREC_CODIGO, CONTD_VALOR"),
                (inicial ? QVariantList{} : assinados.parametros) + entidade.parametros +
                    aditados.parametros + entidade.parametros};
        },
        [&](LinhaArquivo &l) {
            // The amendment number and nature come from this query's own columns, not from
            // colunasContrato, but under the same names, so the common step works unchanged.
            linhaDoContrato(l);
            const auto texto = [&l](const char *coluna) { return l.coluna(QString::fromLatin1(coluna)); };
            // The four source codes are resolved together, and the last four fields of the record
            // take their values from this result instead of from the columns.
            const CodigosAplic::FonteRecurso fonte = CodigosAplic::fonteRecurso(
                texto("DRIDS_CODIGO"), texto("DRGRP_CODIGO"), texto("DRESP_CODIGO"), texto("DESTREC_CODIGO"));
            l.texto(QStringLiteral("ORG_Codigo"), texto("ORG_CODIGO"), 2);
            // The query cuts two characters for the unit, while the field holds three. The helper
            // makes the final code according to the option chosen for the run; the project or
            // activity below is treated in the same way, from four characters to a field of five.
            l.texto(QStringLiteral("UNOR_Codigo"),
                    CodigosAplic::codigoUnidade(texto("UNOR_CODIGO"), c.opcoes().CkZeroADireitaNaUnidade), 3);
            // These codes are cut by fixed positions that skip the separators: a CFPRO of
            // "04.122.0002.2010" gives function 04, subfunction 122, program 0002 and project or
            // activity 2010. A code stored without separators would be cut in the wrong places.
            l.texto(QStringLiteral("FN_Codigo"), texto("FN_CODIGO"), 2);
            l.texto(QStringLiteral("SFN_Codigo"), texto("SFN_CODIGO"), 3);
            l.texto(QStringLiteral("PRG_Codigo"), texto("PRG_CODIGO"), 4);
            l.texto(QStringLiteral("PRAT_Numero"),
                    CodigosAplic::numeroProjetoAtividade(texto("PRAT_NUMERO"),
                                                         c.opcoes().CkZeroADireitaNoProjetoAtividade),
                    5);
            // The economic category is cut in the same manner: a CATEC of "3.3.90.39.05" gives 3,
            // 3, 90, 39 and 05 for this field and the four after it.
            l.texto(QStringLiteral("CTEC_Codigo"), texto("CTEC_CODIGO"), 1);
            l.texto(QStringLiteral("NDESP_Codigo"), texto("NDESP_CODIGO"), 1);
            l.texto(QStringLiteral("MDAP_Codigo"), texto("MDAP_CODIGO"), 2);
            l.texto(QStringLiteral("ELDE_Codigo"), texto("ELDE_CODIGO"), 2);
            l.texto(QStringLiteral("SELDE_Codigo"), texto("SELDE_CODIGO"), 2);
            // The nature of the value is fixed for every row, whether it comes from the contract
            // or from an amendment.
            l.definir(QStringLiteral("CONTD_NaturezaValor"), QStringLiteral("1"));
            l.valor(QStringLiteral("CONTD_Valor"), texto("CONTD_VALOR"));
            l.texto(QStringLiteral("DRIDS_Codigo"), fonte.DRIDS_Codigo, 1);
            l.texto(QStringLiteral("DRGRP_Codigo"), fonte.DRGRP_Codigo, 1);
            l.texto(QStringLiteral("DRESP_Codigo"), fonte.DRESP_Codigo, 2);
            // The field name is in capitals here and in the layout declared below, unlike its
            // neighbours; the two spellings have to stay the same.
            l.texto(QStringLiteral("DESTREC_CODIGO"), fonte.DESTREC_Codigo, 6);
        });
}

// Writes the contracts whose annulment date falls in the month. There is no initial selection
// here: the date condition applies to every kind of load.
void PARALISACAO_RESCISAO_CONTRATO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PARALISACAO_RESCISAO_CONTRATO.XML"),
         QStringLiteral("PARALISACAO_RESCISAO_CONTRATO")},
        [&] {
            const FragmentoSQL contrato = colunasContrato(m);
            const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("CT.DTANULA"), c);
            // Annulment kinds 1 and 2 are terminations ("2"); any other kind, or none, a stoppage ("1").
            return FragmentoSQL{
                       QStringLiteral("SELECT DISTINCT ") + contrato.texto +
                           QStringLiteral(
                               ", CT.DTANULA AS PRCONT_DATA, "
                               "SUBSTRING(CT.MOTIANU FROM 1 FOR 120) AS PRCONT_MOTIVO, "
                               "CASE WHEN CT.TIPOANU = '1' THEN '2' WHEN CT.TIPOANU = '2' THEN '2' ELSE '1' "
                               "END AS PRCONT_TIPO, "
                               "CT.DTPUBANU AS PRCONT_PRAZO "
                               "FROM CONTRATOS CT "
                               "WHERE") +
                           mes.texto,
                       contrato.parametros + mes.parametros} +
                   c.daEntidade(QStringLiteral("CT.EMPRESA")) + QStringLiteral(" ORDER BY CONT_NUMERO");
        },
        [&](LinhaArquivo &l) {
            // The checked number is kept because the messages below name the contract with it.
            const NumerosContrato numeros = linhaDoContrato(l);
            const QString doContrato =
                QStringLiteral(" (Contrato: ") + numeros.VarContNumero + QLatin1Char(')');
            const QString tipo = l.coluna(QStringLiteral("PRCONT_TIPO"));
            // Only a stoppage has a term.
            QString prazo;
            // The query gives "1" for a stoppage, which STRZERO turns into "01"; a termination
            // gives "02", skips the block and leaves the term empty in the record.
            if (STRZERO(tipo, 2) == QLatin1String("01")) {
                prazo = l.coluna(QStringLiteral("PRCONT_PRAZO"));
                // The emptiness test comes before the conversion, while the value is still the one
                // the query returned. Two texts are passed because the wording depends on the kind
                // of run; the check on the reason below passes one, which serves both. Neither
                // check stops the record from being written.
                if (prazo.isEmpty())
                    CodigosDespesa::registrar(
                        m, PRAZO_VAZIO,
                        QStringLiteral("Data de Prazo do Contrato não pode ser vazia") + doContrato,
                        QStringLiteral("Prazo do Contrato não pode ser vazia") + doContrato);
                prazo = m.Ret(D, prazo, 10);
            }
            // The query has already cut the reason to 120 characters, the width of its field, so a
            // longer text arrives shortened and is not reported.
            const QString motivo = l.coluna(QStringLiteral("PRCONT_MOTIVO"));
            if (motivo.isEmpty())
                CodigosDespesa::registrar(
                    m, MOTIVO_VAZIO,
                    QStringLiteral("Motivo de Rescisão/Paralisação do Contrato não pode ser vazio") +
                        doContrato);
            l.data(QStringLiteral("PRCONT_Data"), l.coluna(QStringLiteral("PRCONT_DATA")));
            l.texto(QStringLiteral("PRCONT_Tipo"), tipo, 1);
            l.texto(QStringLiteral("PRCONT_Motivo"), motivo, 120);
            // The term is stored as it is because Ret has already put it into date form; the
            // annulment date above goes through data instead.
            l.definir(QStringLiteral("PRCONT_Prazo"), prazo);
        });
}

// Links contracts to the commitments made on them. The month is that of the commitment, not of the
// contract's signature, so a contract signed years before appears whenever a commitment of kind OR
// or GL is dated in the month.
void CONTRATO_EMPENHO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("CONTRATO_EMPENHO.XML"), QStringLiteral("CONTRATO_EMPENHO")},
        [&] {
            const FragmentoSQL contrato = colunasContrato(m);
            // Like the amendment's text, this one is followed directly by another column and has
            // to end with its own comma. The agreement's columns need the alias CV, which the join
            // added after the tables provides.
            const FragmentoSQL convenio = m.PreparaSQL_CONV_NUMADITIVO();
            const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("DP.DATAE"), c);
            // A contract needs an allocation to be listed; its allocations are joined for that alone, so each
            // commitment is one row however many there are. The initial load's month 99 finds nothing.
            return FragmentoSQL{
                       QStringLiteral("SELECT DISTINCT ") + contrato.texto +
                           QStringLiteral(", CV.NUMCONV AS CONV_NUMERO, CV.ANO AS ANOCONVENIO, ") +
                           convenio.texto +
                           QStringLiteral(
                               " DD.ORGAO AS ORG_CODIGO, DD.UNIDADE AS UNOR_CODIGO, DP.NEMPG AS EMP_NUMERO, "
                               "EXTRACT(YEAR FROM DP.DATAE) AS ANOEMPENHO "
                               "FROM CONTRATOS CT "
                               "INNER JOIN CONTRATOS_DOTACAO CD ON CT.CODIGO = CD.CONTRATO "
                               "INNER JOIN DESPES DP ON DP.CONTRATO = CT.CODIGO "
                               "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA") +
                           CodigosConvenio::juncaoConvenioDoContrato() + QStringLiteral("WHERE") + mes.texto +
                           QStringLiteral("AND DP.TPEM IN ('OR', 'GL')"),
                       contrato.parametros + convenio.parametros + mes.parametros} +
                   c.daEntidade(QStringLiteral("CT.EMPRESA")) +
                   QStringLiteral(" ORDER BY CONT_NUMERO, ANOEMPENHO, EMP_NUMERO, ORG_CODIGO, UNOR_CODIGO");
        },
        [&](LinhaArquivo &l) {
            linhaDoContrato(l);
            l.texto(QStringLiteral("ORG_Codigo"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
            l.texto(QStringLiteral("UNOR_Codigo"),
                    CodigosAplic::codigoUnidade(l.coluna(QStringLiteral("UNOR_CODIGO")),
                                                c.opcoes().CkZeroADireitaNaUnidade),
                    3);
            // Six digits, the bar and the four-digit year fill the 11 characters of the field:
            // commitment 123 of 2017 becomes "000123/2017". The year is taken from the
            // commitment's date, not from the load's parameters.
            l.texto(QStringLiteral("EMP_Numero"),
                    STRZERO(l.coluna(QStringLiteral("EMP_NUMERO")), 6) + QLatin1Char('/') +
                        l.coluna(QStringLiteral("ANOEMPENHO")),
                    11);
        });
}

// This generator has no query and no layout, and does not go through gerarArquivo, so it gives the
// current file its name itself before the empty procedure runs. BAIXA_CAUCAO_CONTRATO works in the
// same way.
void CAUCAO_CONTRATO(ContextoGeracao &c)
{
    c.motor().arquivoAtual().ArqXML = QStringLiteral("CAUCAO_CONTRATO.XML");
    c.motor().ProcedureVazia();
}

void BAIXA_CAUCAO_CONTRATO(ContextoGeracao &c)
{
    c.motor().arquivoAtual().ArqXML = QStringLiteral("BAIXA_CAUCAO_CONTRATO.XML");
    c.motor().ProcedureVazia();
}

void registrarGeradoresExecucaoContrato(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Puts the three contract fields in front of each layout's own, so that linhaDoContrato can
    // write them whichever file is being generated. A layout declared without this step would lack
    // the fields that function fills.
    const auto contrato = [](QList<DefCampo> proprios) {
        return QList<DefCampo>{campoTexto(QStringLiteral("CONT_Numero"), 16),
                               campoTexto(QStringLiteral("CONT_NumAditivo"), 16),
                               campoInteiro(QStringLiteral("CONT_Tipo"))} +
               proprios;
    };
    // The layout name must be the one the generator passes to gerarArquivo. Dates and values are
    // declared as text, 10 and 17 characters wide.
    dados.definirCampos(QStringLiteral("Contrato_Apostilamento"),
                        contrato({campoTexto(QStringLiteral("CONTA_Numero"), 16),
                                  campoTexto(QStringLiteral("CONTA_Data"), 10),
                                  campoTexto(QStringLiteral("CONTA_NomeArqPDF"), 22),
                                  campoTexto(QStringLiteral("CONTA_Valor"), 17)}));
    // The widths repeat those given in the row function of CONTRATO_DOTACAO, so a change to one
    // has to be made in the other as well.
    dados.definirCampos(
        QStringLiteral("Contrato_Dotacao"),
        contrato(
            {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
             campoTexto(QStringLiteral("FN_Codigo"), 2), campoTexto(QStringLiteral("SFN_Codigo"), 3),
             campoTexto(QStringLiteral("PRG_Codigo"), 4), campoTexto(QStringLiteral("PRAT_Numero"), 5),
             campoTexto(QStringLiteral("CTEC_Codigo"), 1), campoTexto(QStringLiteral("NDESP_Codigo"), 1),
             campoTexto(QStringLiteral("MDAP_Codigo"), 2), campoTexto(QStringLiteral("ELDE_Codigo"), 2),
             campoTexto(QStringLiteral("SELDE_Codigo"), 2),
             campoTexto(QStringLiteral("CONTD_NaturezaValor"), 1),
             campoTexto(QStringLiteral("CONTD_Valor"), 17), campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
             campoTexto(QStringLiteral("DRGRP_Codigo"), 1), campoTexto(QStringLiteral("DRESP_Codigo"), 2),
             campoTexto(QStringLiteral("DESTREC_CODIGO"), 6)}));
    // The reason's 120 characters appear in three places that must agree: here, in the query's
    // SUBSTRING and in the row function.
    dados.definirCampos(
        QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"),
        contrato({campoTexto(QStringLiteral("PRCONT_Data"), 10), campoTexto(QStringLiteral("PRCONT_Tipo"), 1),
                  campoTexto(QStringLiteral("PRCONT_Motivo"), 120),
                  campoTexto(QStringLiteral("PRCONT_Prazo"), 10)}));
    dados.definirCampos(
        QStringLiteral("CONTRATO_EMPENHO"),
        contrato({campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                  campoTexto(QStringLiteral("EMP_Numero"), 11)}));
    // The generators are bound under the file names without the extension. All six are bound here,
    // including the two that declare no layout.
    registro.registrarGerador(QStringLiteral("CONTRATO_APOSTILAMENTO"), CONTRATO_APOSTILAMENTO);
    registro.registrarGerador(QStringLiteral("CONTRATO_DOTACAO"), CONTRATO_DOTACAO);
    registro.registrarGerador(QStringLiteral("PARALISACAO_RESCISAO_CONTRATO"), PARALISACAO_RESCISAO_CONTRATO);
    registro.registrarGerador(QStringLiteral("CONTRATO_EMPENHO"), CONTRATO_EMPENHO);
    registro.registrarGerador(QStringLiteral("CAUCAO_CONTRATO"), CAUCAO_CONTRATO);
    registro.registrarGerador(QStringLiteral("BAIXA_CAUCAO_CONTRATO"), BAIXA_CAUCAO_CONTRATO);
}
