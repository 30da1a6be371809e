/*
 * Builds four XML files about the pension fund's investments: the investments, their documents,
 * their movements and the yearly return. Each file pairs a layout constant, which ties the XML
 * fields to query columns, with a generator that hands gerar that layout and one parameterised
 * query. The generators share no changing state; what a run selects comes from the entity, month,
 * year and load kind read from the ContextoGeracao. registrarGeradoresInvestimentosRPPS declares
 * the layouts and binds the generators by name, so it comes before any generation. A column
 * renamed in a query has to be renamed in its layout too.
 */
#include "InvestimentosRPPS.h"

#include "CodigosPrevidencia.h"
#include "ContextoGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace CodigosPrevidencia;

namespace
{

// clang-format off
const ArquivoPrevidencia INVESTIMENTO{u"RPPS_INVESTIMENTO.XML", u"RPPS_INVESTIMENTO",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.01 - Investimento", {
    {u"TINV_Codigo", 0, u"TIPO", Marca::I},
    {u"INVS_NumInvestimento", 10, u"NUM_INVEST", Marca::S, 10},
    {u"INVS_CNPJFundoInstituicao", 20, u"INSMF_FUNDO", Marca::S, 20},
    {u"INVS_CNPJInstituicaoFinan", 20, u"INSMF_FINAN", Marca::S, 20},
    {u"INVS_PossuiTaxaIngresso", 0, u"POSSUITAXAINGRESSO", Marca::S, 1},
    {u"INVS_TaxaIngresso", 17, u"TAXAINGRESSO", Marca::V, 0, {.coluna = u"POSSUITAXAINGRESSO", .valor = u"3"}},
    {u"INVS_PossuiTaxaSaida", 0, u"POSSUITAXASAIDA", Marca::S, 1},
    {u"INVS_TaxaSaida", 17, u"TAXASAIDA", Marca::V, 0, {.coluna = u"POSSUITAXASAIDA", .valor = u"3"}},
    {u"INVS_PossuiTaxaPerformance", 0, u"POSSUITAXAPERFORMANCE", Marca::S, 1},
    {u"INVS_TaxaPerformance", 17, u"TAXAPERFORMANCE", Marca::V, 0, {.coluna = u"POSSUITAXAPERFORMANCE", .valor = u"3"}},
    {u"INVS_TipoTaxaAdministracao", 0, u"TIPOTAXAADM", Marca::I},
    {u"INVS_TaxaAdministracao", 17, u"TAXAADM", Marca::V},
    {u"INVS_AtivoExterior", 1, u"ATIVOEXTERIOR", Marca::S, 1},
    {u"INVS_InvestidoresQualificados", 1, u"INVESTIDORESQUALIFICADOS", Marca::S, 1},
    {u"INVS_PossuiPrazoCarencia", 1, u"POSSUIPRAZOCARENCIA", Marca::S, 1},
    {u"INVS_PrazoCarencia", 0, u"PRAZOCARENCIA", Marca::I, 0, {.campo = u"INVS_PossuiPrazoCarencia", .valor = u"N"}},
    {u"INVS_ObservacaoCarencia", 100, u"OBSERVACAOCARENCIA", Marca::S, 100},
    {u"INVS_PossuiPrazoCotizacao", 1, u"POSSUIPRAZOCOTIZACAO", Marca::S, 1},
    {u"INVS_PrazoCotizacao", 0, u"PRAZOCOTIZACAO", Marca::I, 0, {.campo = u"INVS_PossuiPrazoCotizacao", .valor = u"N"}},
    {u"INVS_ObservacaoCotizacao", 100, u"OBSERVACAOCOTIZACAO", Marca::S, 100},
}};

// The third entry of each row is a column of the query in RPPS_INVESTIMENTO_DOCUMENTO. NUM_INVEST
// and TIPO come from CHAVE_INVESTIMENTO and tie the document to its investment; the other three
// come from the document table.
const ArquivoPrevidencia DOCUMENTO_INVESTIMENTO{u"RPPS_INVESTIMENTO_DOCUMENTO.XML", u"RPPS_INVESTIMENTO_DOCUMENTO",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.02 - Documento", {
    {u"INVS_NumInvestimento", 10, u"NUM_INVEST", Marca::S, 10},
    {u"TINV_Codigo", 0, u"TIPO", Marca::I},
    {u"TDD_Codigo", 0, u"TIPODOC", Marca::I},
    {u"INVDOC_Data", 10, u"DATADOC", Marca::D},
    {u"INVDOC_NomeArqPDF", 23, u"NOMEARQ", Marca::S, 23},
}};

// The quota quantity and quota value are declared differently from the two totals below them
// (Marca::VNA with 25 and 10, against Marca::V with 17), so a new amount has to follow the right
// pair. The first two columns again come from CHAVE_INVESTIMENTO.
const ArquivoPrevidencia MOVIMENTACAO_INVESTIMENTO{u"RPPS_INVESTIMENTO_MOVIMENTACAO.XML", u"RPPS_INVESTIMENTO_MOVIMENTACAO",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.03 - Movimentação", {
    {u"INVS_NumInvestimento", 10, u"NUM_INVEST", Marca::S, 10},
    {u"TINV_Codigo", 0, u"TIPO", Marca::I},
    {u"INVAR_TipoOperacao", 0, u"TIPOOPERACAO", Marca::I},
    {u"INVAR_Data", 10, u"DATAMOV", Marca::D},
    {u"INVAR_NumAPR", 10, u"NUMAUTORIZACAO", Marca::S, 10},
    {u"INVAR_QtdeQuota", 25, u"QTDEQUOTA", Marca::VNA, 10},
    {u"INVAR_ValorQuota", 25, u"VALORQUOTA", Marca::VNA, 10},
    {u"INVAR_ValorTotal", 17, u"VALORTOTAL", Marca::V},
    {u"INVAR_ValorPatrimLiqdoFundo", 17, u"VALORPATRIM", Marca::V},
}};

// The dataset's name has an S after INVESTIMENTO, the file's has not.
const ArquivoPrevidencia RENTABTOTAL{u"RPPS_INVESTIMENTO_RENTABTOTAL.XML", u"RPPS_INVESTIMENTOS_RENTABTOTAL",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.09 - Investimento e Rentabilidade ( Novo 2017 )", {
    {u"INVRENTT_EXERCICIO", 4, u"EXERCICIO", Marca::S, 4},
    {u"INVRENTT_PERCMETAPOLEXERCANT", 6, u"PERCMETA", Marca::V},
    {u"INVRENTT_PERCMETAPOLEXERCCORR", 6, u"PERCMETALIQ", Marca::V},
    {u"INVRENTT_PERCRENTABILIDADEREAL", 6, u"PERCRENTAB", Marca::V},
}};
// clang-format on

// The investment's key columns of the document and movement files.
const QString CHAVE_INVESTIMENTO = QStringLiteral("SELECT A.ENTIDADE AS EMPRESA, A.NUM_INVEST, A.TIPO, ");

} // namespace

// The two joins to DESFOR turn the fund's and the institution's codes into their INSMF. They are
// LEFT JOINs so that an investment whose code has no match still goes, with that column null; an
// inner join would drop it. T.CODIGO is not in the layout, but it has to stay in the list because
// a SELECT DISTINCT is ordered by it. The parameters follow the order of the placeholders: entity,
// then month.
void RPPS_INVESTIMENTO(ContextoGeracao &c)
{
    // No test of the load kind: the initial load sends the investments registered under month "99".
    gerar(c, INVESTIMENTO,
          {QStringLiteral(
               "SELECT DISTINCT T.ENTIDADE AS EMPRESA, T.CODIGO, T.TIPO, T.NUM_INVEST, "
               "FUNDO.INSMF AS INSMF_FUNDO, FINAN.INSMF AS INSMF_FINAN, T.POSSUITAXAINGRESSO, "
               "T.TAXAINGRESSO, T.POSSUITAXASAIDA, T.TAXASAIDA, T.POSSUITAXAPERFORMANCE, T.TAXAPERFORMANCE, "
               "T.TIPOTAXAADM, T.TAXAADM, T.ATIVOEXTERIOR, T.INVESTIDORESQUALIFICADOS, "
               "T.POSSUIPRAZOCARENCIA, T.PRAZOCARENCIA, T.OBSERVACAOCARENCIA, T.POSSUIPRAZOCOTIZACAO, "
               "T.PRAZOCOTIZACAO, T.OBSERVACAOCOTIZACAO "
               "FROM TCEMT_INVEST T "
               "LEFT JOIN DESFOR FUNDO ON FUNDO.CODIF = T.CODIF_FUNDO "
               "LEFT JOIN DESFOR FINAN ON FINAN.CODIF = T.CODIF_FINAN "
               "WHERE T.ENTIDADE = ? AND T.MES = ? "
               "ORDER BY T.CODIGO"),
           {c.parametros().entidade(), c.parametros().mes()}});
}

// Selects by the document's own date and does not test the month the investment is registered
// under. A document dated in March of an investment registered under January therefore goes in the
// March load, with the investment's number and type repeated as its key.
void RPPS_INVESTIMENTO_DOCUMENTO(ContextoGeracao &c)
{
    // The documents dated in the month of the exercise (the initial load sends January's): a document of
    // that month of an earlier year went in that year's load.
    const int mes = c.tipoCarga() == CargaInicial ? 1 : c.parametros().numeroMes();
    // EXTRACT yields numbers, so the month and year are bound as numbers and not as the text of
    // mes(). A document without a date matches no month and is left out, and the inner join gives
    // no row for an investment without documents. B.CODIGO keeps the documents of one investment
    // in a fixed order.
    gerar(c, DOCUMENTO_INVESTIMENTO,
          {CHAVE_INVESTIMENTO + QStringLiteral("B.TIPODOC, B.DATADOC, B.NOMEARQ "
                                               "FROM TCEMT_INVEST A "
                                               "INNER JOIN TCEMT_INVEST_DOC B ON B.CODIGOINVEST = A.CODIGO "
                                               "WHERE A.ENTIDADE = ? AND EXTRACT(MONTH FROM B.DATADOC) = ? "
                                               "AND EXTRACT(YEAR FROM B.DATADOC) = ? "
                                               "ORDER BY A.CODIGO, B.CODIGO"),
           {c.parametros().entidade(), mes, c.parametros().numeroAno()}});
}

// Here A.MES is compared with the text of mes(), unlike the numeric month of the document query.
// For an investment registered under "03", a movement dated in April still goes with the March
// load. An investment without movements gives no row, because the join is an inner one.
void RPPS_INVESTIMENTO_MOVIMENTACAO(ContextoGeracao &c)
{
    // The month is the one the investment is registered under, not the movement's date.
    gerar(c, MOVIMENTACAO_INVESTIMENTO,
          {CHAVE_INVESTIMENTO +
               QStringLiteral(
                   "B.TIPOOPERACAO, B.DATAMOV, B.NUMAUTORIZACAO, B.QTDEQUOTA, B.VALORQUOTA, B.VALORTOTAL, "
                   "B.VALORPATRIM "
                   "FROM TCEMT_INVEST A "
                   "INNER JOIN TCEMT_INVEST_MOV B ON B.CODIGOINVEST = A.CODIGO "
                   "WHERE A.ENTIDADE = ? AND A.MES = ? "
                   "ORDER BY A.CODIGO, B.CODIGO"),
           {c.parametros().entidade(), c.parametros().mes()}});
}

// DISTINCT merges rows that agree in the exercise and in all three percentages; rows that differ
// in one of them stay separate records. The year is bound as a number, in the second placeholder.
void RPPS_INVESTIMENTO_RENTABTOTAL(ContextoGeracao &c)
{
    // The entity's return of the load's exercise (the register stores the exercise of the database it saves
    // in): that of an earlier exercise went in that exercise's initial load.
    gerar(c, RENTABTOTAL,
          {QStringLiteral("SELECT DISTINCT EMPRESA, EXERCICIO, PERCMETA, PERCMETALIQ, PERCRENTAB "
                          "FROM TCEMT_RPPS_RENTABTOTAL "
                          "WHERE EMPRESA = ? AND EXERCICIO = ? "
                          "ORDER BY EXERCICIO"),
           {c.parametros().entidade(), c.parametros().numeroAno()}});
}

void registrarGeradoresInvestimentosRPPS(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The list holds pointers, so the layouts with their field lists are not copied. A new
    // investment file needs an entry here as well as a registration below.
    for (const ArquivoPrevidencia *a :
         {&INVESTIMENTO, &DOCUMENTO_INVESTIMENTO, &MOVIMENTACAO_INVESTIMENTO, &RENTABTOTAL})
        declarar(dados, *a);
    registro.registrarGerador(QStringLiteral("RPPS_INVESTIMENTO"), RPPS_INVESTIMENTO);
    registro.registrarGerador(QStringLiteral("RPPS_INVESTIMENTO_DOCUMENTO"), RPPS_INVESTIMENTO_DOCUMENTO);
    registro.registrarGerador(QStringLiteral("RPPS_INVESTIMENTO_MOVIMENTACAO"),
                              RPPS_INVESTIMENTO_MOVIMENTACAO);
    // The name registered here is the generator's, without the S that the layout's dataset name
    // has after INVESTIMENTO; the two are separate keys and need not agree.
    registro.registrarGerador(QStringLiteral("RPPS_INVESTIMENTO_RENTABTOTAL"), RPPS_INVESTIMENTO_RENTABTOTAL);
}
