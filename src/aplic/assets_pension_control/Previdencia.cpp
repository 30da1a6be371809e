/*
 * Builds four social-security files from manually registered tables, using two shared routines.
 * Benefits and contributions go through porLei, which selects rows only in January and adds the
 * checked law to each record. Payroll totals and the origin of resources go through doMes, which
 * selects the rows registered under the load's month. The public functions supply only the layout,
 * the columns, the table and the sort order, and both routines end in gerar. Query aliases and
 * layout columns must agree, and the sort orders are column positions.
 */
#include "Previdencia.h"

#include "CodigosPrevidencia.h"
#include "ContextoGeracao.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

using namespace CodigosPrevidencia;

namespace
{

// clang-format off
const ArquivoPrevidencia BENEFICIO{u"PREVIDENCIA_BENEFICIO.XML", u"Previdencia_Beneficio",
    u"LANÇTO MANUAL > 06.00 - Previdencia > 06.01 Beneficio", {
    {u"PB_TipoBeneficio", 2, u"TIPOBENEFICIO", Marca::S, 2},
    {u"LEI_Numero", 10, u"LEI_REFERENCIA", Marca::S, 10},
}};

// LEI_REFERENCIA is not a query column: porLei's callback computes it for each row.
// TIPOCONTRIBUICAO and ALIQUOTA come straight from the query.
const ArquivoPrevidencia CONTRIBUICAO{u"PREVIDENCIA_CONTRIBUICAO.XML", u"Previdencia_Contribuicao",
    u"LANÇTO MANUAL > 06.00 - Previdencia > 06.02 Contribuição", {
    {u"LEI_Numero", 10, u"LEI_REFERENCIA", Marca::S, 10},
    {u"PC_TipoContribuicao", 0, u"TIPOCONTRIBUICAO", Marca::I},
    {u"PC_Aliquota", 6, u"ALIQUOTA", Marca::V},
}};

// TIPORFOLHA is spelled this way in the table, in the query alias and here, so the spellings have
// to stay in step.
const ArquivoPrevidencia FOLHA{u"PREVIDENCIA_FOLHA_SEGURADO.XML", u"Previdencia_Folha_Segurado",
    u"LANÇTO MANUAL > 06.00 - Previdencia > 06.04 Folha Segurado", {
    {u"UG_Codigo", 7, u"UGCODIGO", Marca::S, 7},
    {u"PFS_TipoEntidade", 0, u"TIPOENTIDADE", Marca::I},
    {u"PFS_TipoFolha", 0, u"TIPORFOLHA", Marca::I},
    {u"PFS_MesReferencia", 2, u"MES", Marca::S, 2},
    {u"PFS_Valor", 17, u"VALOR", Marca::V},
}};

// Unlike the payroll layout, this one also has a date. It is sent as registered and plays no part
// in the selection, which goes by MES alone.
const ArquivoPrevidencia RECURSO{u"PREVIDENCIA_ORIGEM_RECURSO.XML", u"Previdencia_Origem_Recurso",
    u"LANÇTO MANUAL > 06.00 - Previdencia > 06.05 Origem Recurso", {
    {u"UG_Codigo", 7, u"UGCODIGO", Marca::S, 7},
    {u"POR_TipoEntidade", 0, u"TIPOENTIDADE", Marca::I},
    {u"POR_TipoRecurso", 0, u"TIPORECURSO", Marca::I},
    {u"POR_Data", 10, u"DATA", Marca::D},
    {u"POR_MesReferencia", 2, u"MES", Marca::S, 2},
    {u"POR_ValorRecurso", 17, u"VALOR", Marca::V},
}};
// clang-format on

// A law-based file: its rows only in January, each with the law checked for its kind ("BENEFICIO",
// "CONTRIBUICAO") before its record. A missing number or year is an error that stops the file (the row still
// goes, without law); a law not registered for the row's entity is a warning.
// The query is the entity's rows of the table (selecao: SELECT ... FROM <table> A) in the order of every
// column.
void porLei(ContextoGeracao &c, const ArquivoPrevidencia &a, const QString &tipoLei, const QString &selecao,
            const QString &ordem)
{
    // In any month but "01" gerar is still called, with an empty query, so the file takes the same
    // path without rows. The entity condition is given the word WHERE because selecao ends at the
    // table and has no condition yet.
    gerar(c, a,
          c.parametros().mes() == QLatin1String("01")
              ? selecao + c.daEntidade(QStringLiteral("A.EMPRESA"), QStringLiteral("WHERE")) + ordem
              : FragmentoSQL{},
          [&tipoLei](MotorGeracao &m, Calculados &calculados) {
              // The callback reads the current row of the general dataset. It holds tipoLei by
              // reference, which is valid only while porLei runs, so it must not be kept beyond
              // this call.
              const TabelaMemoria &g = m.CdsGeral();
              // The law is checked with the row's own entity and year. That is why the queries
              // select EMPRESA, LEI_NUMERO and ANOLEI although the layouts do not list them as
              // columns.
              calculados.insert(LEI_REFERENCIA,
                                m.VerificaLEI(tipoLei, g.texto(QStringLiteral("LEI_NUMERO")), true, QString(),
                                              g.texto(QStringLiteral("EMPRESA")),
                                              g.texto(QStringLiteral("ANOLEI"))));
          });
}

// The entity's rows registered under the load's month ("03-Março"), of any year, in the order of every
// column (ordem).
void doMes(ContextoGeracao &c, const ArquivoPrevidencia &a, const QString &colunas, const QString &tabela,
           const QString &ordem)
{
    // The month's parameter comes before those that daEntidade may add, in the same order as their
    // conditions in the text. "03-Março" is cut to "03" both for the comparison with mes() and for
    // the MES column. Here the WHERE already exists, so daEntidade is called without that word.
    gerar(c, a,
          FragmentoSQL{QStringLiteral("SELECT A.EMPRESA, A.UGCODIGO, "
                                      "SUBSTRING(A.TIPOENTIDADE FROM 1 FOR 1) AS TIPOENTIDADE, ") +
                           colunas + QStringLiteral(", SUBSTRING(A.MES FROM 1 FOR 2) AS MES, A.VALOR FROM ") +
                           tabela +
                           QStringLiteral(" A "
                                          "WHERE SUBSTRING(A.MES FROM 1 FOR 2) = CAST(? AS VARCHAR(2)) "),
                       {c.parametros().mes()}} +
              c.daEntidade(QStringLiteral("A.EMPRESA")) + ordem);
}

} // namespace

void PREVIDENCIA_BENEFICIO(ContextoGeracao &c)
{
    // The type's first two characters are its code. The order names positions 1 to 4, so a column
    // added to the list needs its position added too.
    porLei(c, BENEFICIO, QStringLiteral("BENEFICIO"),
           QStringLiteral("SELECT A.EMPRESA, SUBSTRING(A.TIPOBENEFICIO FROM 1 FOR 2) AS TIPOBENEFICIO, "
                          "A.LEI_NUMERO, A.ANOLEI "
                          "FROM TCEMT_PREVBENEFICIO A"),
           QStringLiteral(" ORDER BY 1, 2, 3, 4"));
}

void PREVIDENCIA_CONTRIBUICAO(ContextoGeracao &c)
{
    // Here the code is a single character, against two for the benefits. The rate is the fifth
    // column, so rows that differ only in it still have a fixed order.
    porLei(c, CONTRIBUICAO, QStringLiteral("CONTRIBUICAO"),
           QStringLiteral("SELECT A.EMPRESA, SUBSTRING(A.TIPOCONTRIBUICAO FROM 1 FOR 1) AS TIPOCONTRIBUICAO, "
                          "A.LEI_NUMERO, A.ANOLEI, A.ALIQUOTA "
                          "FROM TCEMT_PREVCONTRIBUICAO A"),
           QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"));
}

void PREVIDENCIA_FOLHA_SEGURADO(ContextoGeracao &c)
{
    // doMes puts this column between TIPOENTIDADE and MES, which makes six: entity, UGCODIGO,
    // entity type, payroll type, month and value. The positions in the ORDER BY count on that.
    doMes(c, FOLHA, QStringLiteral("SUBSTRING(A.TIPORFOLHA FROM 1 FOR 1) AS TIPORFOLHA"),
          QStringLiteral("TCEMT_PREVFOLHA"), QStringLiteral("ORDER BY 1, 2, 3, 4, 5, 6"));
}

void PREVIDENCIA_ORIGEM_RECURSO(ContextoGeracao &c)
{
    // Two columns are inserted here instead of one, so the positions run to 7.
    doMes(c, RECURSO, QStringLiteral("SUBSTRING(A.TIPORECURSO FROM 1 FOR 1) AS TIPORECURSO, A.DATA"),
          QStringLiteral("TCEMT_PREVRECURSO"), QStringLiteral("ORDER BY 1, 2, 3, 4, 5, 6, 7"));
}

void registrarGeradoresPrevidencia(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Each layout declared here belongs to one generator registered below; a new file needs both.
    for (const ArquivoPrevidencia *a : {&BENEFICIO, &CONTRIBUICAO, &FOLHA, &RECURSO})
        declarar(dados, *a);
    registro.registrarGerador(QStringLiteral("PREVIDENCIA_BENEFICIO"), PREVIDENCIA_BENEFICIO);
    registro.registrarGerador(QStringLiteral("PREVIDENCIA_CONTRIBUICAO"), PREVIDENCIA_CONTRIBUICAO);
    registro.registrarGerador(QStringLiteral("PREVIDENCIA_FOLHA_SEGURADO"), PREVIDENCIA_FOLHA_SEGURADO);
    registro.registrarGerador(QStringLiteral("PREVIDENCIA_ORIGEM_RECURSO"), PREVIDENCIA_ORIGEM_RECURSO);
}
