/*
 * Generates the four public-bond files of the pension fund from tables rather than from row
 * callbacks. Each ArquivoPrevidencia lists the fields of one file with the query column each is
 * read from, and each public function pairs its table with a query and the values from
 * entidadeAnoMes in a call to gerar. The same tables are passed to declarar at registration, so
 * layout and generation share one definition. A column named in a table therefore has to exist,
 * under that name, in the query of the matching function.
 */
#include "TitulosPublicosRPPS.h"

#include "CodigosPrevidencia.h"
#include "ContextoGeracao.h"
#include "RegistroGeradores.h"

using namespace CodigosPrevidencia;

namespace
{

// clang-format off
const ArquivoPrevidencia TITULOS{u"RPPS_TITULOS_PUBLICOS.XML", u"RPPS_TITULOS_PUBLICOS",
    u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.01 - Titulos Públicos", {
    {u"TPUBS_NumAPRCompraTitulo", 10, u"NUMTITULO", Marca::S, 10},
    {u"TTPUB_Codigo", 0, u"TIPOTITULO", Marca::I},
    {u"TPUBS_CNPJIntermediaria", 20, u"INSMF", Marca::S, 20},
    {u"TPUBS_FormaRealizacaoOperacao", 0, u"TIPOOPE", Marca::I},
    {u"TPUBS_DataEmissao", 10, u"DATAEMISSAO", Marca::D},
    {u"TPUBS_DataNegociacao", 10, u"DATANEG", Marca::D},
    {u"TPUBS_DataVencimento", 10, u"DATAVCTO", Marca::D},
    {u"TPUBS_PUReferenciaMercado", 25, u"PRECOREFERENCIA", Marca::VNA, 10},
    {u"TPUBS_PUCompra", 25, u"PRECOCOMPRA", Marca::VNA, 10},
    {u"TPUBS_PUAtual", 25, u"PRECOATUAL", Marca::VNA, 10},
    {u"TPUBS_QuantidadeCompra", 0, u"QTDCOMPRA", Marca::I},
    {u"TPUBS_TaxaJuros", 6, u"TAXAJURO", Marca::V},
    {u"TPUBS_TaxaJurosOperacao", 6, u"TAXAJUROOPE", Marca::V},
}};

// The bond's number and type are repeated on each custodian row and come from the bond, not from
// the custodian record. INSMF here is the custodian's own, while in TITULOS the column of the same
// name belongs to the intermediary.
const ArquivoPrevidencia CUSTODIANTE{u"RPPS_TITULOS_PUBL_CUSTODIANTE.XML", u"RPPS_TITULOS_PUBL_CUSTODIANTE",
    u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.02 - Custodiante", {
    {u"TPUBS_NumAPRCompraTitulo", 10, u"NUMTITULO", Marca::S, 10},
    {u"TTPUB_Codigo", 0, u"TIPOTITULO", Marca::I},
    {u"TPUBSCUST_CNPJ", 20, u"INSMF", Marca::S, 20},
    {u"TPUBSCUST_DataInicio", 10, u"DATAINICIO", Marca::D},
    {u"TPUBSCUST_NomeArqPDF", 26, u"NOMEARQ", Marca::S, 26},
}};

// As in the other tables, a text field gives its length twice, once for the layout and once for
// the mark, and an integer field declares length 0. The document name has 25 characters here
// against 26 for the custodian's.
const ArquivoPrevidencia DOCUMENTO_TITULOS{u"RPPS_TITULOS_PUBL_DOCUMENTO.XML", u"RPPS_TITULOS_PUBL_DOCUMENTO",
    u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.03 - Documento", {
    {u"TPUBS_NumAPRCompraTitulo", 10, u"NUMTITULO", Marca::S, 10},
    {u"TTPUB_Codigo", 0, u"TIPOTITULO", Marca::I},
    {u"TDD_Codigo", 0, u"TIPODOC", Marca::I},
    {u"TPUBSDOC_Data", 10, u"DATADOC", Marca::D},
    {u"TPUBSDOC_NomeArqPDF", 25, u"NOMEARQ", Marca::S, 25},
}};

// The file names the bond number TPUBS_NumeroTitulo; the operation date goes as the text of the date
// (empty when there is none), not as a formatted date. Prices here have two decimals.
const ArquivoPrevidencia MOVIMENTACAO_TITULOS{u"RPPS_TITULOS_PUBL_MOVIMENTACAO.XML", u"RPPS_TITULOS_PUBL_MOVIMENTACAO",
    u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.04 - Movimentação", {
    {u"TPUBS_NumeroTitulo", 10, u"TPUBS_NUMAPRCOMPRATITULO", Marca::S, 10},
    {u"TTPUB_Codigo", 0, u"TIPOTITULO", Marca::I},
    {u"TPARES_TipoOperacao", 0, u"TIPOOPE", Marca::I},
    {u"TPARES_DataOperacao", 10, u"DATAOPE", Marca::S, 10},
    {u"TPARES_NumAPR", 10, u"NUMAUT", Marca::S, 10},
    {u"TPARES_NumNotaNegociacaoTitulo", 20, u"NUMNOTA", Marca::S, 20},
    {u"TPARES_FormaRealizacaoOperacao", 0, u"FORMAREA", Marca::I},
    {u"TPARES_Quantidade", 0, u"QTD", Marca::I},
    {u"TPARES_PUOperacao", 17, u"PRECOUNIT", Marca::V},
    {u"TPARES_ValorTotalOperacao", 17, u"VALORTOTAL", Marca::V},
    {u"TPARES_PUReferenciaMercado", 17, u"PRECOREFERENCIA", Marca::V},
    {u"TPARES_TaxaJurosOperacao", 7, u"TAXAJURO", Marca::V},
}};
// clang-format on

// The bond B of a child row A, and the bond's year and month.
const QString DO_TITULO = QStringLiteral(" INNER JOIN TCEMT_RPPS_TITULO B ON B.CODIGO = A.CODIGOTITULO ");
// Filters by the bond's period, not the child's: an operation of July on a bond registered under
// March goes in the March load. The three placeholders have to stay in the order entity, year,
// month, since entidadeAnoMes supplies the values by position.
const QString ANO_MES_DO_TITULO =
    QStringLiteral(" WHERE B.ENTIDADE = ? AND B.ANO = ? AND B.MES = ? ORDER BY B.CODIGO, A.CODIGO");

} // namespace

// Every bond file takes the load's month, "99" in the initial load: the bond, its documents and its
// operations go out together in the same load.
void RPPS_TITULOS_PUBLICOS(ContextoGeracao &c)
{
    // The left join keeps a bond whose intermediary is not in DESFOR, with a null INSMF. An inner
    // join would drop the bond itself while its documents and operations still went out.
    gerar(c, TITULOS,
          {QStringLiteral("SELECT A.ENTIDADE AS EMPRESA, A.CODIGO, A.NUMTITULO, A.TIPOTITULO, B.INSMF, "
                          "A.TIPOOPE, A.DATAEMISSAO, A.DATANEG, A.DATAVCTO, A.PRECOREFERENCIA, "
                          "A.PRECOCOMPRA, A.PRECOATUAL, A.QTDCOMPRA, A.TAXAJURO, A.TAXAJUROOPE "
                          "FROM TCEMT_RPPS_TITULO A "
                          "LEFT JOIN DESFOR B ON B.CODIF = A.CODIF "
                          "WHERE A.ENTIDADE = ? AND A.ANO = ? AND A.MES = ? "
                          "ORDER BY A.CODIGO"),
           entidadeAnoMes(c)});
}

// The entity comes from the bond, because the filter reads it from B, but the period comes from
// the custodian record: a custodian recorded in May for a bond of January goes in the May load.
// That is why ANO_MES_DO_TITULO cannot be reused here.
void RPPS_TITULOS_PUBL_CUSTODIANTE(ContextoGeracao &c)
{
    // The custodian record's own year and month; a custodian missing from DESFOR is left out.
    gerar(c, CUSTODIANTE,
          {QStringLiteral("SELECT B.ENTIDADE AS EMPRESA, B.NUMTITULO, B.TIPOTITULO, C.INSMF, A.DATAINICIO, "
                          "A.NOMEARQ "
                          "FROM TCEMT_RPPS_TITULO_CUSTO A") +
               DO_TITULO +
               QStringLiteral("INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                              "WHERE B.ENTIDADE = ? AND A.ANO = ? AND A.MES = ? "
                              "ORDER BY B.CODIGO, A.CODIGO"),
           entidadeAnoMes(c)});
}

// Gives one row per document; a bond with no documents gives none. DO_TITULO begins and ends with
// a space, so it can be joined directly after the alias A.
void RPPS_TITULOS_PUBL_DOCUMENTO(ContextoGeracao &c)
{
    gerar(c, DOCUMENTO_TITULOS,
          {QStringLiteral(
               "SELECT B.ENTIDADE AS EMPRESA, B.NUMTITULO, B.TIPOTITULO, A.TIPODOC, A.DATADOC, A.NOMEARQ "
               "FROM TCEMT_RPPS_TITULO_DOC A") +
               DO_TITULO + ANO_MES_DO_TITULO,
           entidadeAnoMes(c)});
}

// The bond number is renamed in the query because MOVIMENTACAO_TITULOS reads it as
// TPUBS_NUMAPRCOMPRATITULO, not as NUMTITULO like the other three tables; dropping the alias would
// leave that field without its column.
void RPPS_TITULOS_PUBL_MOVIMENTACAO(ContextoGeracao &c)
{
    gerar(c, MOVIMENTACAO_TITULOS,
          {QStringLiteral(
               "SELECT B.ENTIDADE AS EMPRESA, B.NUMTITULO AS TPUBS_NUMAPRCOMPRATITULO, B.TIPOTITULO, "
               "A.TIPOOPE, A.DATAOPE, A.NUMAUT, A.NUMNOTA, A.FORMAREA, A.QTD, A.PRECOUNIT, A.VALORTOTAL, "
               "A.PRECOREFERENCIA, A.TAXAJURO "
               "FROM TCEMT_RPPS_TITULO_MOV A") +
               DO_TITULO + ANO_MES_DO_TITULO,
           entidadeAnoMes(c)});
}

void registrarGeradoresTitulosPublicosRPPS(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // A new bond file has to be added both to this list, which declares its layout, and to the
    // registrations below, which bind its generator.
    for (const ArquivoPrevidencia *a : {&TITULOS, &CUSTODIANTE, &DOCUMENTO_TITULOS, &MOVIMENTACAO_TITULOS})
        declarar(dados, *a);
    registro.registrarGerador(QStringLiteral("RPPS_TITULOS_PUBLICOS"), RPPS_TITULOS_PUBLICOS);
    registro.registrarGerador(QStringLiteral("RPPS_TITULOS_PUBL_CUSTODIANTE"), RPPS_TITULOS_PUBL_CUSTODIANTE);
    registro.registrarGerador(QStringLiteral("RPPS_TITULOS_PUBL_DOCUMENTO"), RPPS_TITULOS_PUBL_DOCUMENTO);
    registro.registrarGerador(QStringLiteral("RPPS_TITULOS_PUBL_MOVIMENTACAO"),
                              RPPS_TITULOS_PUBL_MOVIMENTACAO);
}
