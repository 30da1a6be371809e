/*
 * Builds the budget law record, the budget totals of each entity and the appropriation rows, and
 * registers the three generators with the column layouts they fill. Each generator hands the
 * engine a pair of names, a callback that returns the SQL and a callback that turns one result row
 * into one output row. The callbacks capture locals by reference, so they are valid only while the
 * generator that made them is running. The exercise year and the level of detail are read by
 * scalar subqueries on CADCLI, which must therefore hold a single row.
 */
#include "Orcamento.h"

#include "CodigosAplic.h"
#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace TiposRet;

namespace
{

// DOT_CodigoResumido: every code of the classification, the source and the destination, joined by ".",
// with the unit and the project/activity number under the entity's options.
QString codigoResumidoSQL(const ContextoGeracao &c)
{
    // The unit is widened by one zero, on the right under option S and on the left otherwise:
    // organ 02 and unit 01 give "02.010." or "02.001.".
    const QString unidade = c.opcoes().CkZeroADireitaNaUnidade == QLatin1String("S")
                                ? QStringLiteral("A.ORGAO||'.'||A.UNIDADE||'0.'||")
                                : QStringLiteral("A.ORGAO||'.0'||A.UNIDADE||'.'||");
    // Only FONRO is protected against null; a null in another joined column makes the whole code
    // null, as || does in SQL. The text ends in a comma because the caller appends the next column
    // straight after it.
    return unidade + QStringLiteral("A.FUNCAO||'.'||A.SUBFUNCAO||'.'||A.PROGRAMA||'.'||") +
           CodigosAplic::numeroProjetoAtividadeSQL(QStringLiteral("A.PROJATIV"),
                                                   c.opcoes().CkZeroADireitaNoProjetoAtividade) +
           QStringLiteral(
               "||'.'||A.CATEGORIA||'.'||A.GRUPO||'.'||A.MODALIDADE||'.'||A.ELEMENTO||'.'||A.DESDOBRO||'.'||"
               "A.FONINDUSO||'.'||A.FONGRUPO||'.'||A.FONCODIGO||'.'||Lpad(COALESCE(A.FONRO, "
               "    '0'), "
               "  6, '0') AS DOT_CODIGORESUMIDO, ");
}

} // namespace

// Writes one row per PARAMORC row, since the query has no filter. LOA_PERCARO is a constant 0, and
// the two totals fall back to 0 when DESORC or RECORC is empty.
void LOA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("LOA.XML"), QStringLiteral("LOA")},
        [&] {
            // Sent in every planning and monthly load; the totals are those of the whole municipality.
            return FragmentoSQL{
                QStringLiteral(
                    "SELECT (SELECT CADCLI.MEXER FROM CADCLI) AS LOA_ANOEXERCICIO, 0 AS LOA_PERCARO, "
                    "A.PERCE AS LOA_PERCCREDSUP, A.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, "
                    "(select coalesce( sum(dotac), 0) from desorc) as LOA_TOTALDESPESA, "
                    "(select coalesce( sum(totor), 0) from recorc) as LOA_TOTALRECEITA "
                    "FROM PARAMORC A"),
                {}};
        },
        [&](LinhaArquivo &l) {
            // The law goes out as VerificaLEI returns it, not as PARAMORC holds it. Its year comes
            // from DTLEI, so a law without a date passes an empty year.
            const QString lei =
                m.VerificaLEI(QStringLiteral("ORCAMENTO"), l.coluna(QStringLiteral("LEI_NUMERO")), true,
                              QStringLiteral("05"), QString(), l.coluna(QStringLiteral("ANOLEI")));
            l.acrescentar();
            l.texto(QStringLiteral("LOA_AnoExercicio"), l.coluna(QStringLiteral("LOA_ANOEXERCICIO")), 4);
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
            l.valor(QStringLiteral("LOA_PercARO"), l.coluna(QStringLiteral("LOA_PERCARO")));
            l.valor(QStringLiteral("LOA_PercCredSup"), l.coluna(QStringLiteral("LOA_PERCCREDSUP")));
            l.valor(QStringLiteral("LOA_TOTALDESPESA"), l.coluna(QStringLiteral("LOA_TOTALDESPESA")));
            l.valor(QStringLiteral("LOA_TOTALRECEITA"), l.coluna(QStringLiteral("LOA_TOTALRECEITA")));
        });
}

// The entity list drives the query and the sums are correlated subqueries, so an entity without
// budget lines gets a row with 0 and 0 instead of disappearing, as it would with an inner join.
void LOA_UG_DETALHE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("LOA_UG_DETALHE.XML"), QStringLiteral("LOA_UG_DETALHE")},
        [&] {
            // Every entity of the municipality, whatever entity was chosen, also those without budget.
            return FragmentoSQL{
                QStringLiteral(
                    "select (select mexer from CadCli) as Ano, e.Cod_Tce, "
                    "(select coalesce(sum(dotac),0) from desorc where Empresa = e.Empresa) as Despesa, "
                    "(select coalesce(sum(totor),0) from recorc where Empresa = e.Empresa) as Receita "
                    "from tabEmpresa e "),
                {}};
        },
        [&](LinhaArquivo &l) {
            // The values are matched to the layout by position, because the query's names differ
            // from the layout's: COD_TCE lands in UG_CODIGO and DESPESA in ORCINI_VALORDESPESA.
            // Reordering this list without the layout would put amounts under the wrong column.
            TabelaMemoria &t = l.registros();
            t.acrescentar({m.Ret(S, l.coluna(QStringLiteral("ANO")), 4),
                           m.Ret(S, l.coluna(QStringLiteral("COD_TCE")), 7),
                           m.Ret(V, l.coluna(QStringLiteral("DESPESA")), 2),
                           m.Ret(V, l.coluna(QStringLiteral("RECEITA")), 2)});
        });
}

// One select list serves two sources: DESORC in the planning load and DESDIS in any other. Both
// are aliased A, so the shared column fragments work on either.
void DOTACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool planejamento = c.tipoCarga() == PecasPlanejamento;
    // This value, not the query's DOT_MESCRIACAO, is what the row receives; the monthly query does
    // not even have that column.
    const QString mesCriacao = planejamento ? QStringLiteral("00") : c.parametros().mes();
    m.gerarArquivo(
        {QStringLiteral("DOTACAO.XML"), QStringLiteral("Dotacao")},
        [&] {
            QString sql = QStringLiteral("SELECT A.EMPRESA, ") +
                          CodigosOrcamento::colunasClassificacao(QStringLiteral("A"));
            if (planejamento)
                sql += QStringLiteral("'00' AS DOT_MESCRIACAO, ");
            // FONRO is padded to six digits, so '123' becomes '000123' and null becomes '000000'.
            // The description is filled only for 999999, with OUTROS when FONRO has no description
            // for it.
            sql +=
                QStringLiteral(
                    "A.FONINDUSO AS DRIDS_CODIGO, A.FONGRUPO AS DRGRP_CODIGO, A.FONCODIGO AS DRESP_CODIGO, "
                    "Cast(Lpad(COALESCE(A.FONRO, '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO, "
                    "CASE WHEN A.FONRO = '999999' THEN COALESCE(FO.DESCRICAO, 'OUTROS') ELSE '' "
                    "END AS DESTREC_OUTRO, ") +
                codigoResumidoSQL(c);
            // The level of detail: M = approved at the application modality, otherwise at the element. In the
            // monthly load a ficha detailed to the sub-element is level 3 unless the approved level is M, and
            // an approved level other than M or E leaves it without level.
            if (planejamento)
                sql += QStringLiteral("(SELECT CASE WHEN cc.TCEMT_NIVELDETALHA = 'M' THEN '1' else '2' END "
                                      "  FROM CADCLI cc) AS DOT_NIVELDETALHAMENTO, ");
            else
                sql += QStringLiteral("(SELECT CASE WHEN (A.DESDOBRO <> '00' "
                                      "      AND (cc.TCEMT_NIVELDETALHA <> 'M' "
                                      "        or cc.TCEMT_NIVELDETALHA IS NULL)) THEN '3' "
                                      "  WHEN cc.TCEMT_NIVELDETALHA = 'M' THEN '1' "
                                      "  WHEN cc.TCEMT_NIVELDETALHA = 'E' THEN '2' END "
                                      "  FROM CADCLI cc) AS DOT_NIVELDETALHAMENTO, ");
            // Budget lines that share all the grouped codes are added into one row. In the monthly
            // load the filter keeps only lines with DOTAC = 0, so the sum there is 0.
            sql += QStringLiteral("SUM(A.DOTAC) AS DOT_VALORORCADO ");
            QVariantList parametros;
            if (planejamento) {
                // The sum relies on at most one DESDIS row and one FONRO row per budget line; a
                // second match would count the same DOTAC twice.
                sql += QStringLiteral("FROM DESORC A "
                                      "LEFT JOIN DESDIS C ON C.FICHA = A.FICHA "
                                      "LEFT JOIN FONRO FO ON FO.FONRO = A.FONRO ");
            } else {
                // The fichas without approved amount opened by a credit entry in the month of the load: the
                // first month with an entry of the exercise (the alterations of an earlier year the
                // database holds opened nothing in this one).
                sql += QStringLiteral(
                    "FROM DESDIS A "
                    "LEFT JOIN FONRO FO ON FO.FONRO = A.FONRO "
                    "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV "
                    "WHERE A.EXTRA = 'N' AND A.DOTAC = 0 AND A.FICHA NOT IN (SELECT C.FICHA FROM DESORC C) "
                    "AND (SELECT FIRST 1 EXTRACT(MONTH FROM Z.DTLAN) FROM DESALD Z WHERE Z.FICHA = A.FICHA "
                    "  AND EXTRACT(YEAR FROM Z.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI) "
                    "  ORDER BY 1 ) = ? ");
                // Binds the query's only marker up to here, so it must stay ahead of anything the
                // entity filter adds. A ficha with entries in March and May yields 3 and is listed
                // in the March load only; one without entries in the exercise yields null and is
                // never listed.
                parametros << CodigosOrcamento::mesCarga(c);
            }
            // The entity filter needs WHERE in planning, whose query has no condition yet, and AND
            // in the monthly query. Grouping is by position, so adding or removing a column, here
            // or in colunasClassificacao, shifts what is grouped: the SUM must stay beyond
            // position 19, and the monthly level, which reads A.DESDOBRO, within it.
            return FragmentoSQL{sql, parametros} +
                   c.daEntidade(QStringLiteral("A.EMPRESA"),
                                planejamento ? QStringLiteral("WHERE") : QStringLiteral("AND")) +
                   QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19 ");
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &t = l.registros();
            // The row must exist before the classification is written, since definir addresses it
            // by this index. That call is the only source here for the columns from organ to
            // sub-element and for the resource codes.
            const int r = l.acrescentar();
            CodigosOrcamento::definir(
                t, r, CodigosOrcamento::classificacao(m, CodigosOrcamento::Preenchimento::Cortado));
            l.definir(QStringLiteral("DOT_MesCriacao"), mesCriacao);
            l.valor(QStringLiteral("DOT_ValorOrcado"), l.coluna(QStringLiteral("DOT_VALORORCADO")));
            // The 51 characters are the layout's widths: 37 for the fifteen codes, from organ (2)
            // and unit (3) to destination (6), plus 14 dots.
            l.texto(QStringLiteral("DOT_CodigoResumido"), l.coluna(QStringLiteral("DOT_CODIGORESUMIDO")), 51);
            // The monthly query can return a null level; toLongLong gives 0 whenever the text it
            // receives is not a number.
            l.definir(QStringLiteral("DOT_NivelDetalhamento"),
                      m.Ret(QStringLiteral("I"), l.coluna(QStringLiteral("DOT_NIVELDETALHAMENTO")), 0)
                          .toLongLong());
            // Cut by hand to the 60 characters the layout allows, as this value does not pass
            // through texto.
            l.definir(QStringLiteral("DESTREC_OUTRO"), l.coluna(QStringLiteral("DESTREC_OUTRO")).left(60));
        });
}

// The layout names must equal the second name each generator gives gerarArquivo, which for
// appropriations is "Dotacao", while the generator itself is registered as "DOTACAO".
void registrarGeradoresOrcamento(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("LOA"), {campoTexto(QStringLiteral("LOA_AnoExercicio"), 4),
                                                campoTexto(QStringLiteral("LEI_Numero"), 10),
                                                campoTexto(QStringLiteral("LOA_PercARO"), 6),
                                                campoTexto(QStringLiteral("LOA_PercCredSup"), 6),
                                                campoTexto(QStringLiteral("LOA_TOTALDESPESA"), 17),
                                                campoTexto(QStringLiteral("LOA_TOTALRECEITA"), 17)});
    // The order of these fields is part of the contract with LOA_UG_DETALHE, which fills them by
    // position.
    dados.definirCampos(QStringLiteral("LOA_UG_DETALHE"),
                        {campoTexto(QStringLiteral("LOA_AnoExercicio"), 4),
                         campoTexto(QStringLiteral("UG_CODIGO"), 7),
                         campoTexto(QStringLiteral("ORCINI_VALORDESPESA"), 17),
                         campoTexto(QStringLiteral("ORCINI_VALORRECEITA"), 17)});
    // The level of detail is the one integer column, hence the conversion to a number in DOTACAO;
    // amounts travel as text of up to 17 characters.
    dados.definirCampos(QStringLiteral("Dotacao"), {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                                                    campoTexto(QStringLiteral("UNOR_Codigo"), 3),
                                                    campoTexto(QStringLiteral("FN_Codigo"), 2),
                                                    campoTexto(QStringLiteral("SFN_Codigo"), 3),
                                                    campoTexto(QStringLiteral("PRG_Codigo"), 4),
                                                    campoTexto(QStringLiteral("PRAT_Numero"), 5),
                                                    campoTexto(QStringLiteral("CTEC_Codigo"), 1),
                                                    campoTexto(QStringLiteral("NDESP_Codigo"), 1),
                                                    campoTexto(QStringLiteral("MDAP_Codigo"), 2),
                                                    campoTexto(QStringLiteral("ELDE_Codigo"), 2),
                                                    campoTexto(QStringLiteral("SELDE_Codigo"), 2),
                                                    campoTexto(QStringLiteral("DOT_MesCriacao"), 2),
                                                    campoTexto(QStringLiteral("DOT_ValorOrcado"), 17),
                                                    campoTexto(QStringLiteral("DOT_CodigoResumido"), 51),
                                                    campoInteiro(QStringLiteral("DOT_NivelDetalhamento")),
                                                    campoTexto(QStringLiteral("DRIDS_Codigo"), 1),
                                                    campoTexto(QStringLiteral("DRGRP_Codigo"), 1),
                                                    campoTexto(QStringLiteral("DRESP_Codigo"), 2),
                                                    campoTexto(QStringLiteral("DESTREC_CODIGO"), 6),
                                                    campoTexto(QStringLiteral("DESTREC_OUTRO"), 60)});
    registro.registrarGerador(QStringLiteral("LOA"), LOA);
    registro.registrarGerador(QStringLiteral("LOA_UG_DETALHE"), LOA_UG_DETALHE);
    registro.registrarGerador(QStringLiteral("DOTACAO"), DOTACAO);
}
