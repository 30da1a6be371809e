/*
 * Builds seven XML registers from the plan tables: the goals of the plan, its programs, projects
 * and products, its execution, and the changes made to the goals of the PPA and of the LDO. The
 * registration function at the end declares each layout and binds each generator to its name; the
 * layout names and fields must agree with what the generators write. Six of the files go through
 * gerarArquivo, with one callback that builds the query for the kind of load and one that checks,
 * skips or writes a row. PPA_EXECUCAO runs its own loop over a stored package instead. SQL pieces
 * travel with their parameters, so joining them in text order also keeps the bound values in
 * order.
 */
#include "PlanoPlurianual.h"

#include "ArquivoPPAExecucao.h"

#include "CaminhoDB.h"
#include "CodigosAplic.h"
#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "FuncoesPPA.h"
#include "MotorGeracao.h"
#include "PacoteDados.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"

using CodigosOrcamento::vazio;
using namespace TiposRet;

namespace
{

// Writes the project/activity number in one form for the files here that carry it, under the same
// option that the strategic plan files use. A caller that formatted the number itself could give a
// project two different numbers across the files. The result is already in its final form, so
// callers store it with definir.
QString prat(const ContextoGeracao &c, const QString &projativ)
{
    return CodigosAplic::numeroProjetoAtividade(projativ.trimmed(),
                                                c.opcoes().CkZeroADireitaNoProjetoAtividade);
}

// ---- PPA.XML ---------------------------------------------------------------------------------------------

// One SELECT of the planning query per plan year n: the goals of column ANOn/METAn under the year
// ANOINI + n - 1 of the action's plan law, for the run's entity.
FragmentoSQL selectAnoPlano(int n, const QString &filtroLei, const ContextoGeracao &c)
{
    // Year 1 is ANOINI itself and later years add n - 1: with ANOINI 2022, n = 3 gives 2024. Both
    // forms end as VARCHAR(4), so the column has the same type in every SELECT of the union.
    const QString ano = n == 1
                            ? QStringLiteral("CAST(C.ANOINI AS VARCHAR(4))")
                            : QStringLiteral("CAST(CAST(C.ANOINI AS INTEGER) + %1 AS VARCHAR(4))").arg(n - 1);
    // The arg call binds to the second literal only and fills both of its marks: n = 2 reads
    // A.ANO2 and A.META2. The organ is not in the grouping, so actions that differ only in it are
    // summed into one row. The law filter brings its own leading "and" and has to stay between the
    // WHERE conditions and the GROUP BY, as does the entity condition.
    return QStringLiteral("SELECT A.EMPRESA, A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, "
                          "B.PROGRAMA AS PRG_CODIGO, A.PROJATIV AS PRAT_NUMERO, ") +
           ano +
           QStringLiteral(" AS PPA_EXERCICIO, COALESCE(SUM(A.ANO%1),0) AS PPA_ValorMetaFinanceira, "
                          "COALESCE(SUM(A.META%1),0) AS PPA_ValorMetaFisica, C.LEI AS LEI_NUMERO, "
                          "EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI "
                          "FROM PPA_ACOES A "
                          "INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
                          "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                          "WHERE A.TIPO_LANC = 'NV' AND B.PPA = 'S' AND B.TIPO_LANC = 'NV' "
                          "  AND C.MODULO = 'PPA' AND C.TIPO_LANC = 'NV' ")
               .arg(n) +
           filtroLei + c.daEntidade(QStringLiteral("A.EMPRESA")) +
           QStringLiteral(" GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, C.ANOINI, C.LEI, C.DTLEI, "
                          "A.PROJATIV ");
}

} // namespace

// Writes PPA.XML. Outside the monthly load an action yields up to four rows, one for each plan
// year with goals; in the monthly load it lists the actions added by laws dated in the month, with
// zero goals and the year of the law as the exercise.
void PPA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool mensal = c.cargaMensal();
    const auto consulta = [&] {
        if (!mensal) {
            // The restriction to the plan in force needs both conditions: the load of the planning
            // pieces and an exercise for which somentePlanoVigente holds. Any other load outside
            // the monthly one reads the plan laws whatever their final year.
            const QString filtroLei =
                c.tipoCarga() == PecasPlanejamento && somentePlanoVigente(c.parametros().ano())
                    ? QStringLiteral(" and C.ANOFIM = '") + ANO_FIM_PLANO_VIGENTE + QStringLiteral("' ")
                    : QString();
            // The four yearly SELECTs are joined with UNION ALL. Each one appends its own entity
            // parameter, if it has one, right after its text, so the values stay in the order of
            // their placeholders.
            FragmentoSQL sql;
            for (int n = 1; n <= 4; ++n)
                sql += (n > 1 ? QStringLiteral("UNION ALL ") : QString()) + selectAnoPlano(n, filtroLei, c);
            // A union can be ordered by column position: entity, function, subfunction and
            // program. Moving the first four columns of the SELECT would change the order of the
            // file without any error.
            return sql + QStringLiteral("ORDER BY 1,2,3,4 ASCENDING ");
        }
        // The actions that laws of the month include in the plan, without goals.
        return FragmentoSQL{
                   QStringLiteral("SELECT A.EMPRESA, A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, "
                                  "B.PROGRAMA AS PRG_CODIGO, A.PROJATIV AS PRAT_NUMERO, "
                                  "EXTRACT(YEAR FROM C.DTLEI) AS PPA_EXERCICIO, "
                                  "'0' AS PPA_ValorMetaFinanceira, '0' AS PPA_ValorMetaFisica, "
                                  "C.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI "
                                  "FROM PPA_ACOES A "
                                  "INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
                                  "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                                  "WHERE B.PPA = 'S' AND EXTRACT(MONTH FROM C.DTLEI) = ? "
                                  "  AND EXTRACT(YEAR FROM C.DTLEI) = (SELECT CADCLI.MEXER FROM CADCLI) "
                                  "  AND A.TIPO_LANC = 'IN'"),
                   {mesCarga(c)}} +
               c.daEntidade(QStringLiteral("A.EMPRESA")) +
               QStringLiteral(" GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, A.PROJATIV, C.ANOINI, "
                              "C.LEI, C.DTLEI, A.TIPO_LANC "
                              "ORDER BY 1,2,3,4 ASCENDING");
    };
    m.gerarArquivo({QStringLiteral("PPA.XML"), QStringLiteral("PPA")}, consulta, [&](LinhaArquivo &l) {
        // The law is checked before the test for zero goals, so a plan year that is then left out
        // has still gone through the check.
        const QString lei = m.VerificaLEI(QStringLiteral("PPA"), l.coluna(QStringLiteral("LEI_NUMERO")), true,
                                          QStringLiteral("07"), l.coluna(QStringLiteral("EMPRESA")),
                                          l.coluna(QStringLiteral("ANOLEI")));
        // In the monthly load both goals are the literal '0' of the query. That is why the zero
        // test below is limited to the other loads: applied here too, it would drop every monthly
        // row.
        const QString financeira = l.coluna(QStringLiteral("PPA_VALORMETAFINANCEIRA"));
        const QString fisica = l.coluna(QStringLiteral("PPA_VALORMETAFISICA"));
        // The plan carries a year of an action only with both goals.
        if (!mensal && (decimalDe(financeira).ehZero() || decimalDe(fisica).ehZero()))
            return;
        // The record is opened here and the field calls that follow fill it, so any reason to skip
        // a row has to be tested before this point.
        l.acrescentar();
        l.texto(QStringLiteral("FN_Codigo"), l.coluna(QStringLiteral("FN_CODIGO")), 2);
        l.texto(QStringLiteral("SFN_Codigo"), l.coluna(QStringLiteral("SFN_CODIGO")), 3);
        l.texto(QStringLiteral("PRG_Codigo"), l.coluna(QStringLiteral("PRG_CODIGO")), 4);
        l.texto(QStringLiteral("PPA_Exercicio"), l.coluna(QStringLiteral("PPA_EXERCICIO")), 4);
        // The field name is in capitals as in this file's own layout; the other layouts that carry
        // the number spell it PRAT_Numero.
        l.definir(QStringLiteral("PRAT_NUMERO"), prat(c, l.coluna(QStringLiteral("PRAT_NUMERO"))));
        l.definir(QStringLiteral("PPA_ValorMetaFinanceira"), m.Ret(V, financeira, 17));
        l.definir(QStringLiteral("PPA_ValorMetaFisica"), m.Ret(V, fisica, 17));
        l.texto(QStringLiteral("LEI_Numero"), lei, 10);
    });
}

namespace
{

// A program has a row in PPA_PROGRAMA (V) for each plan law (L) that touched it. PROGRAMA.XML carries one
// row per budgeted program, with one of those laws: in the planning load the law of the program's own
// version in the plan (NV), the one PPA.XML reads, or the latest law when the program has no such version;
// in the monthly load the latest of the month's laws. "Latest" is the law's date, then the later version.
const QString VERSOES_DO_PROGRAMA =
    QStringLiteral("FROM PPA_PROGRAMA V LEFT JOIN PPA_CADASTRO L ON L.CODLEI = V.CODLEI WHERE ");
// Keeps the NV versions of a program and falls back to the others only when it has none. A program
// with one NV and two IN versions is left with the NV one; a program with just the two IN versions
// keeps both, and the ordering decides between them. The text starts with AND, so a condition must
// already follow the WHERE that ends VERSOES_DO_PROGRAMA.
const QString VERSOES_DO_PLANO =
    QStringLiteral(" AND (V.TIPO_LANC = 'NV' OR NOT EXISTS (SELECT 1 FROM PPA_PROGRAMA W "
                   "WHERE W.PROGRAMA = V.PROGRAMA AND W.TIPO_LANC = 'NV')) ");
// Holds one placeholder, the month, which whoever uses this text must bind; the year comes from
// CADCLI. The conditions on the law's date also discard versions that have no law or an undated
// one, in spite of the LEFT JOIN.
const QString VERSOES_DO_MES =
    QStringLiteral(" AND EXTRACT(MONTH FROM L.DTLEI) = ? "
                   " AND EXTRACT(YEAR FROM L.DTLEI) = (SELECT CADCLI.MEXER FROM CADCLI) ");
// A version without a law date comes last and is taken only when there is no dated one. Equal
// dates are settled by the higher CODLEI, then the higher CODPROG. The subselect that picks the
// law and the list of candidates share this text, so both rank the versions alike; a change made
// to one alone would make the warning disagree with the row.
const QString VERSAO_MAIS_RECENTE =
    QStringLiteral("ORDER BY L.DTLEI DESC NULLS LAST, V.CODLEI DESC, V.CODPROG DESC");

// The law (PC) of the program TP.PROGRAMA under the load's rule: its candidate versions, the first taken.
FragmentoSQL leiDoPrograma(bool mensal, const ContextoGeracao &c)
{
    // The text starts at the table name because the caller supplies the join: LEFT JOIN in the
    // planning query keeps a program without a law, INNER JOIN in the monthly one drops it. The
    // surrounding query must give TABPROGRAMA the alias TP. FIRST 1 reduces the versions to one
    // law, so the join never multiplies the summed budget lines.
    FragmentoSQL r{QStringLiteral("PPA_CADASTRO PC ON PC.CODLEI = (SELECT FIRST 1 V.CODLEI ") +
                   VERSOES_DO_PROGRAMA + QStringLiteral("V.PROGRAMA = TP.PROGRAMA") +
                   (mensal ? VERSOES_DO_MES : VERSOES_DO_PLANO) + VERSAO_MAIS_RECENTE + QStringLiteral(") ")};
    // The month is stored with the text that needs it, so when the fragment is placed in a larger
    // query the value falls between those bound before and after it.
    if (mensal)
        r.parametros << mesCarga(c);
    return r;
}

// Shows a law as its number padded to five digits, a slash and the year: law 12 of 2021 becomes
// 00012/2021. The candidates and the law named in the warning both pass through here, so they can
// be compared by eye.
QString numeroLeiPPA(const QString &lei, const QString &ano)
{
    return STRZERO(lei.trimmed(), 5) + QLatin1Char('/') + ano.trimmed();
}

// The laws each program could take, in the order the first is taken, by program: a program with more than
// one draws a warning that names them and the one its row carries.
QHash<QString, QStringList> leisCandidatas(MotorGeracao &m, bool mensal, const ContextoGeracao &c)
{
    // Uses the same version conditions and ordering as leiDoPrograma, but for all programs in one
    // query, which spares a query per row. Versions whose law has no number are left out, since
    // there would be nothing to name.
    FragmentoSQL sql{QStringLiteral("SELECT V.PROGRAMA, L.LEI, EXTRACT(YEAR FROM L.DTLEI) AS ANOLEI ") +
                     VERSOES_DO_PROGRAMA + QStringLiteral("L.LEI IS NOT NULL") +
                     (mensal ? VERSOES_DO_MES : VERSOES_DO_PLANO) + VERSAO_MAIS_RECENTE};
    if (mensal)
        sql.parametros << mesCarga(c);
    const TabelaMemoria versoes = ProvedorDados::consultar(m.banco(), sql.texto, sql.parametros);
    // The rows are sorted by law and not by program, so the entries of one program can lie far
    // apart. Each is appended to its program's list as it comes, which keeps the latest law first
    // in each list. The key is trimmed because PROGRAMA looks it up with a trimmed code.
    QHash<QString, QStringList> r;
    for (int i = 0; i < versoes.quantidade(); ++i) {
        QStringList &leis = r[versoes.texto(i, QStringLiteral("PROGRAMA")).trimmed()];
        const QString lei =
            numeroLeiPPA(versoes.texto(i, QStringLiteral("LEI")), versoes.texto(i, QStringLiteral("ANOLEI")));
        // Several versions under the same law count once, so the warning depends on the number of
        // laws. Versions under 00010/2021, 00010/2021 and 00022/2022 leave two entries and draw a
        // warning; two versions under 00010/2021 leave one and do not.
        if (!leis.contains(lei))
            leis << lei;
    }
    return r;
}

} // namespace

// Writes PROGRAMA.XML, one row per entity and program with its amount and a single law. A missing
// objective or name, or a choice between several laws, is logged, but no row is held back for it.
void PROGRAMA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool mensal = c.cargaMensal();
    // Filled while the query is built and read while the rows are written, so it is declared
    // outside both callbacks, which hold it by reference. The row callback depends on the query
    // callback having run first.
    QHash<QString, QStringList> candidatas;
    const auto consulta = [&] {
        candidatas = leisCandidatas(m, mensal, c);
        // The amount is the sum of the program's budget lines in DESORC. The entity condition
        // brings its own WHERE because this query has no other condition. Of the classifications
        // only '1' is kept; any other value, null included, becomes '2'.
        if (!mensal)
            return FragmentoSQL{QStringLiteral(
                       "SELECT DISTINCT DR.EMPRESA, DR.PROGRAMA AS PRG_CODIGO, TP.NOME AS PRG_DESCRICAO, "
                       "CAST(SUBSTRING(TP.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) AS PRG_OBJETIVO, "
                       "CASE WHEN TP.CLASSIF = '1' THEN '1' ELSE '2' END AS TPRG_CODIGO, "
                       "PC.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM PC.DTLEI) AS ANOLEI, "
                       "Sum(DR.dotac) as PRG_ValorFinanceiro "
                       "FROM DESORC DR "
                       "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = DR.PROGRAMA "
                       "LEFT JOIN ")} +
                   leiDoPrograma(false, c) +
                   c.daEntidade(QStringLiteral("DR.EMPRESA"), QStringLiteral("WHERE")) +
                   QStringLiteral(" group by 1,2,3,4,5,6,7");
        // The program's budgeted appropriation counts once per program, however many of its fichas the
        // month altered; the alterations of the month are summed. A program without a law of the month is
        // not listed.
        const QDate fim = ultimoDiaCarga(c);
        // The period runs from the first day of the month in which the load ends: an end of
        // 30/04/2024 gives 01/04/2024.
        const QDate inicio(fim.year(), fim.month(), 1);
        // The subselect gives the same appropriation on every altered ficha of the program, and
        // MAX reduces the repeats to one. With 1000 budgeted and fichas altered by +200 and -50
        // the result is 1000 + 150 = 1150. COALESCE covers a program that has no line in the
        // budget, which then shows just its alterations. The placeholders are bound in text order:
        // first day, last day, month of the law, entity.
        return FragmentoSQL{
                   QStringLiteral(
                       "SELECT DISTINCT DD.EMPRESA, DD.PROGRAMA AS PRG_CODIGO, TP.NOME AS PRG_DESCRICAO, "
                       "CAST(SUBSTRING(TP.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) AS PRG_OBJETIVO, "
                       "CASE WHEN TP.CLASSIF = '1' THEN '1' ELSE '2' END AS TPRG_CODIGO, "
                       "PC.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM PC.DTLEI) AS ANOLEI, "
                       "COALESCE(MAX((SELECT SUM(DR.DOTAC) FROM DESORC DR "
                       "    WHERE DR.PROGRAMA = DD.PROGRAMA AND DR.EMPRESA = DD.EMPRESA)),0) "
                       "  + SUM(DN.ALTDO) AS PRG_ValorFinanceiro "
                       "FROM DESPESA_NIVEL(?, ?) DN "
                       "INNER JOIN DESDIS DD ON DD.FICHA = DN.FICHA "
                       "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = DD.PROGRAMA "
                       "INNER JOIN "),
                   {inicio, fim}} +
               leiDoPrograma(true, c) + QStringLiteral("WHERE DN.ALTDO <> 0") +
               c.daEntidade(QStringLiteral("DD.EMPRESA")) + QStringLiteral(" group by 1,2,3,4,5,6,7");
    };

    const QString assunto = QStringLiteral("Programa");
    m.gerarArquivo(
        {QStringLiteral("PROGRAMA.XML"), QStringLiteral("Programa")}, consulta, [&](LinhaArquivo &l) {
            const QString programa = l.coluna(QStringLiteral("PRG_CODIGO"));
            const QString descricao = l.coluna(QStringLiteral("PRG_DESCRICAO"));
            const QString objetivo = l.coluna(QStringLiteral("PRG_OBJETIVO"));
            // Both this message and the one for an empty name only report the gap; the row is
            // written afterwards with the field as it is.
            if (vazio(objetivo))
                m.Log(QStringLiteral("Objetivo do Programa não pode ser vazio"),
                      QStringLiteral("Módulo Orçamento > Despesa > Metas e Indicadores "), l.registro(),
                      m.codigo(1, assunto));
            if (vazio(descricao))
                m.Log(QStringLiteral("Nome do Programa não pode ser vazio"),
                      QStringLiteral("Módulo Orçamento > Despesa > Tabela da Despesa"), l.registro(),
                      m.codigo(2, assunto));
            const QString leiNumero = l.coluna(QStringLiteral("LEI_NUMERO"));
            const QString anoLei = l.coluna(QStringLiteral("ANOLEI"));
            // The row carries one law: when the program had more, the court reads only that one.
            const QStringList leis = candidatas.value(programa.trimmed());
            // A program that is not in the table of candidates yields an empty list, so it passes
            // without a warning.
            if (leis.size() > 1) {
                c.motor().arquivoAtual().Advertencia = true;
                // The law named as the one in the file is taken from the row itself and not from
                // the head of the list, so the message says what is really written.
                m.Log(QStringLiteral("Programa ") + programa +
                          (mensal ? QStringLiteral(" alterado por mais de uma lei no mês (")
                                  : QStringLiteral(" com mais de uma lei no PPA (")) +
                          leis.join(QStringLiteral(", ")) + QStringLiteral("): vai no arquivo a Lei ") +
                          numeroLeiPPA(leiNumero, anoLei) + QStringLiteral(", a mais recente."),
                      QStringLiteral("PPA > Programas > Programas - Metas - Ações"), l.registro(),
                      m.codigo(3, assunto));
            }
            const QString lei = m.VerificaLEI(QStringLiteral("PPA"), leiNumero, true, QString(),
                                              l.coluna(QStringLiteral("EMPRESA")), anoLei);
            l.acrescentar();
            l.texto(QStringLiteral("PRG_Codigo"), programa, 4);
            l.texto(QStringLiteral("PRG_Descricao"), descricao, 120);
            l.texto(QStringLiteral("PRG_Objetivo"), objetivo, 255);
            l.definir(QStringLiteral("PRG_ValorFinanceiro"),
                      m.Ret(V, l.coluna(QStringLiteral("PRG_VALORFINANCEIRO")), 17));
            // The layout declares this field as an integer, so the formatted text is converted
            // before it is stored; the CASE of the query limits it to 1 or 2.
            l.definir(QStringLiteral("TPRG_Codigo"),
                      m.Ret(QStringLiteral("I"), l.coluna(QStringLiteral("TPRG_CODIGO")), 1).toLongLong());
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
        });
}

namespace
{

// The fichas opened after the budget whose project/activity was registered in the month (monthly load of
// PROJETO_ATIVIDADE.XML and PRODUTO_UNIDADE_MEDIDA.XML).
const QString FICHAS_NOVAS_DO_MES =
    QStringLiteral(" FROM DESDIS A "
                   "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV "
                   "INNER JOIN DESALD C ON C.FICHA = A.FICHA "
                   "WHERE A.FICHA NOT IN (SELECT C.FICHA FROM DESORC C) "
                   "  AND EXTRACT(MONTH FROM B.DT_INSERIR) = ? "
                   "  AND EXTRACT(YEAR FROM B.DT_INSERIR) = (SELECT CADCLI.MEXER FROM CADCLI)");
// Kinds '1' and '2' pass through, and any other value, null included, becomes '9'. The query that
// embeds this must give TABPROJATIV the alias B and supply the commas around it.
const QString TIPO_PROJETO =
    QStringLiteral("CASE WHEN B.TIPO = '1' THEN '1' WHEN B.TIPO = '2' THEN '2' ELSE '9' END AS TPRAT_CODIGO");

} // namespace

// Writes PROJETO_ATIVIDADE.XML. Outside the monthly load the projects come from the plan's
// actions: the WITH part picks an organ for each pair of project and program, and the join back to
// it discards the actions of the other organs. In the monthly load they come from the new fichas,
// each with its own organ.
void PROJETO_ATIVIDADE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool mensal = c.cargaMensal();
    const auto consulta = [&] {
        if (!mensal)
            // One organ for each pair of project/activity and program.
            return QStringLiteral(
                       "WITH RECURSIVE TABAUXILIAR AS (SELECT DISTINCT A.PROJATIV AS PRAT_NUMERO, "
                       "    C.PROGRAMA AS PRG_CODIGO, "
                       "    (SELECT FIRST 1 Z.ORGAO FROM PPA_ACOES Z "
                       "      WHERE Z.projativ = A.projativ and z.codprog = A.codprog) AS ORG_CODIGO "
                       "  FROM PPA_ACOES A "
                       "  INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV "
                       "  INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG) "
                       "SELECT DISTINCT A.PROJATIV AS PRAT_NUMERO, C.PROGRAMA AS PRG_CODIGO, "
                       "A.ORGAO AS ORG_CODIGO, B.NOME AS PRAT_DESCRICAO, B.NOME AS PRAT_OBJETIVO, ") +
                   TIPO_PROJETO +
                   QStringLiteral(", A.PROJATIV, A.EMPRESA "
                                  "FROM PPA_ACOES A "
                                  "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV "
                                  "INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "
                                  "INNER JOIN TABAUXILIAR X ON X.PRAT_NUMERO = A.projativ "
                                  "  AND X.PRG_CODIGO = C.PROGRAMA AND X.ORG_CODIGO = A.ORGAO") +
                   c.daEntidade(QStringLiteral("A.EMPRESA"), QStringLiteral("WHERE"));
        // DISTINCT folds several new fichas of the same program, organ and project into one row.
        // The month is bound with the shared FROM text, and the entity condition must come after
        // it, since it extends that text's WHERE.
        return QStringLiteral("SELECT DISTINCT A.PROGRAMA AS PRG_CODIGO, A.ORGAO AS ORG_CODIGO, A.EMPRESA, "
                              "A.PROJATIV AS PRAT_NUMERO, ") +
               TIPO_PROJETO +
               QStringLiteral(", B.NOME AS PRAT_DESCRICAO, B.NOME AS PRAT_OBJETIVO, A.PROJATIV") +
               FragmentoSQL{FICHAS_NOVAS_DO_MES, {mesCarga(c)}} + c.daEntidade(QStringLiteral("A.EMPRESA"));
    };
    // Judges the query as a whole, so it logs with record 0 in place of a row number. An empty
    // result matters only outside the monthly load; a month in which no project was registered is
    // an ordinary case.
    const auto fim = [&](LinhaArquivo &l) {
        if (!mensal && l.consulta().vazia())
            m.Log(QStringLiteral("Projeto Atividade esta sem lançamento e é necessário."),
                  QStringLiteral("PPA > Programas > Programas - Metas - Ações"), 0,
                  m.codigo(1, QStringLiteral("Projeto Atividade")));
    };
    m.gerarArquivo(
        {QStringLiteral("PROJETO_ATIVIDADE.XML"), QStringLiteral("Projeto_Atividade")}, consulta,
        [&](LinhaArquivo &l) {
            l.acrescentar();
            l.definir(QStringLiteral("PRAT_Numero"), prat(c, l.coluna(QStringLiteral("PRAT_NUMERO"))));
            l.texto(QStringLiteral("PRG_Codigo"), l.coluna(QStringLiteral("PRG_CODIGO")), 4);
            l.texto(QStringLiteral("ORG_Codigo"), l.coluna(QStringLiteral("ORG_CODIGO")), 2);
            l.texto(QStringLiteral("PRAT_Descricao"), l.coluna(QStringLiteral("PRAT_DESCRICAO")), 120);
            // The query supplies the project's name under both aliases, so the objective repeats
            // the description, with room for 255 characters where the other has 120.
            l.texto(QStringLiteral("PRAT_Objetivo"), l.coluna(QStringLiteral("PRAT_OBJETIVO")), 255);
            // The project number goes here without the formatting of prat. PRODUTO_UNIDADE_MEDIDA
            // writes its PRUM_Codigo from the same column, and the two have to stay equal for a
            // project to find its product.
            l.texto(QStringLiteral("PRUM_Codigo"), l.coluna(QStringLiteral("PROJATIV")), 10);
            l.texto(QStringLiteral("TPRAT_Codigo"), l.coluna(QStringLiteral("TPRAT_CODIGO")), 1);
        },
        fim);
}

// Writes PRODUTO_UNIDADE_MEDIDA.XML, the product and measuring unit of each project. A project
// lacking either one is logged and still written, so that the code PROJETO_ATIVIDADE.XML refers to
// is there.
void PRODUTO_UNIDADE_MEDIDA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        // Shared by both loads, so either FROM has to provide A with the entity and the project,
        // and B as TABPROJATIV. The court's unit code is looked up by the unit's abbreviation: it
        // is null when the abbreviation is not registered or has no code, and the lookup needs
        // SIGLA to match at most one row.
        const QString colunas =
            QStringLiteral("SELECT DISTINCT A.EMPRESA, A.PROJATIV AS PRAT_NUMERO, ") + TIPO_PROJETO +
            QStringLiteral(", B.NOME AS PRAT_DESCRICAO, B.NOME AS PRAT_OBJETIVO, "
                           "(Select cu.tcemt_cod from CADUNIMEDIDA cu where cu.SIGLA = b.unidade) "
                           "as UNIDADE_MT, B.INDICADOR, A.PROJATIV as PRUM_Codigo, b.unidade");
        // No column is taken from PPA_PROGRAMA; the join merely leaves out actions whose program
        // does not exist. DISTINCT then reduces the many actions of a project to one row.
        if (!c.cargaMensal())
            return colunas +
                   QStringLiteral(" FROM PPA_ACOES A "
                                  "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV "
                                  "INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG") +
                   c.daEntidade(QStringLiteral("A.EMPRESA"), QStringLiteral("WHERE"));
        // The same fichas as in the monthly PROJETO_ATIVIDADE query, so the two files of a month
        // cover the same projects. A condition added to one alone would break that.
        return colunas + FragmentoSQL{FICHAS_NOVAS_DO_MES, {mesCarga(c)}} +
               c.daEntidade(QStringLiteral("A.EMPRESA"));
    };

    const QString assunto = QStringLiteral("Produto Unidade de Medida");
    m.gerarArquivo(
        {QStringLiteral("PRODUTO_UNIDADE_MEDIDA.XML"), QStringLiteral("Produto_Unidade_Medida")}, consulta,
        [&](LinhaArquivo &l) {
            const QString codigo = l.coluna(QStringLiteral("PRUM_CODIGO"));
            const QString unidadeTce = l.coluna(QStringLiteral("UNIDADE_MT"));
            const QString indicador = l.coluna(QStringLiteral("INDICADOR"));
            // The hint on where to correct this ends with the abbreviation of the unit, so the
            // user can find the entry that lacks the court's code.
            if (vazio(unidadeTce))
                m.Log(QStringLiteral("Unidade de Medida do TCE/MT do Indicador da Ação n.º ") + codigo +
                          QStringLiteral(" não Informado"),
                      QStringLiteral(
                          "Módulo Conta > Cadastro Auxiliares > 12 - Produtos > Unidade de Medida de "
                          "Produtos > Campo Unidade de Medida TCE.") +
                          l.coluna(QStringLiteral("UNIDADE")),
                      l.registro(), m.codigo(1, assunto));
            if (vazio(indicador))
                m.Log(QStringLiteral("Indicador da Ação n.º ") + codigo + QStringLiteral(" não Informado"),
                      QStringLiteral(
                          "Módulo PPA/LDO > Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial"),
                      l.registro(), m.codigo(2, assunto));
            l.acrescentar();
            l.texto(QStringLiteral("PRUM_Codigo"), codigo, 10);
            // The unit code is padded to the field's two digits: 6 is written as 06.
            l.texto(QStringLiteral("UNMED_Codigo"), STRZERO(unidadeTce.trimmed(), 2), 2);
            l.texto(QStringLiteral("PRUM_DescricaoProduto"), indicador, 255);
        });
}

// ---- PPA_EXECUCAO.XML
// --------------------------------------------------------------------------------------

void PPA_EXECUCAO(ContextoGeracao &c)
{
    // Its own loop: the rows are the data-entry form's file, and off the four-month closes none is written.
    MotorGeracao &m = c.motor();
    // This generator does not call gerarArquivo, so it names the current file and clears its key
    // itself. Both must be done before CRIAR_ARQ, whose refusal ends the routine.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("PPA_EXECUCAO.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;
    // The execution is reported every four months.
    if (!c.cargaMensal() ||
        !QStringLiteral("04,08,12").split(QLatin1Char(',')).contains(c.parametros().mes()))
        return;

    // Used for two cases that are the same to the user: the package does not exist, or it exists
    // but has no row for this entity and month. Both log code 1 with record 0.
    const QString naoEncontrado =
        QStringLiteral("Não foi encontrado o PPA Execução cadastrado neste Periodo.");
    const QString resolver =
        QStringLiteral("Menu Aplic > Lançamento Manual > 17 - PPA > Percentual Atualizado");
    const QString assunto = QStringLiteral("PPA Execução");
    const QString arquivo = ArquivoPPAExecucao::caminho();
    if (!SistemaArquivos::existeArquivo(arquivo)) {
        m.Log(naoEncontrado, resolver, 0, m.codigo(1, assunto));
        return;
    }

    // CdsTemp belongs to the shared data object and its former content is replaced here. The
    // filter set on it below therefore has to be removed on every way out, or the next user of the
    // table would see only part of its rows.
    TabelaMemoria &temp = m.dados().CdsTemp;
    temp = lerPacote(arquivo);
    const qlonglong entidade = c.parametros().entidade();
    const QString competencia = c.parametros().mes();
    // The positions of the two columns are looked up once, so the filter can read each row by
    // index without searching by name.
    const int colEmpresa = temp.campoObrigatorio(ArquivoPPAExecucao::EMPRESA);
    const int colCompetencia = temp.campoObrigatorio(ArquivoPPAExecucao::COMPETENCIA);
    // Keeps the rows of the load's entity and month. The captures are by value because the table
    // holds on to the filter. An entity that is blank or not a number would convert to 0, so the
    // ok flag is tested as well, or such a row could match an entity numbered 0. The month is
    // compared as text, so 04 in the load needs 04 in the package.
    temp.definirFiltro([=](const TabelaMemoria &tab, int linha) {
        const auto &v = tab.linhaFisica(linha).valores;
        bool ok = false;
        const qlonglong empresa = v[size_t(colEmpresa)].toString().trimmed().toLongLong(&ok);
        return ok && empresa == entidade && v[size_t(colCompetencia)].toString().trimmed() == competencia;
    });
    // The cursor is placed on the first row only after the filter is set, so the emptiness test
    // and the loop below start from the filtered rows.
    temp.primeiro();
    if (temp.vazia()) {
        m.Log(naoEncontrado, resolver, 0, m.codigo(1, assunto));
        temp.limparFiltro();
        return;
    }

    // There is no query to show for this file, so the SQL echo receives a banner saying that the
    // rows come from manual entry.
    if (m.politica().mostraTela)
        m.notificador().ecoSQL({QStringLiteral(" "),
                                QStringLiteral("--############ ") + m.arquivoAtual().ArqXML.toUpper() +
                                    c.LicitacaoTIPO + QStringLiteral(" ############"),
                                QStringLiteral(" "),
                                QStringLiteral(" Os Resultados estão em XML de Lançamento MANUAL ")});
    m.iniciarProgressoParcial(temp.quantidade() + 1);

    // The table is recreated from the layout registered under the same name, so rows of an earlier
    // run do not remain in it.
    TabelaMemoria &t = m.dados().recriar(QStringLiteral("PPA_EXECUCAO"));
    const qlonglong mes = competencia.toLongLong();
    for (; !temp.fim(); temp.proximo()) {
        namespace A = ArquivoPPAExecucao;
        // The values are matched to the layout by position: function, subfunction, program,
        // project, year, month and the two percentages. Reordering the fields in the registration
        // calls for the same change here. The month goes in as a number, 04 as 4, because its
        // field is an integer.
        t.acrescentar({m.Ret(S, temp.texto(A::FUNCAO), 2), m.Ret(S, temp.texto(A::SUBFUNCAO), 3),
                       m.Ret(S, temp.texto(A::PROGRAMA), 4), prat(c, temp.texto(A::PROJATIV)),
                       m.Ret(S, temp.texto(A::EXERCICIO), 4), mes,
                       m.Ret(V, temp.texto(A::PERC_FINANCEIRA), 6), m.Ret(V, temp.texto(A::PERC_FISICA), 6)});
        m.avancarParcial();
        m.processarEventos();
    }
    // The filter is removed before closing, and the file is then closed with the rows gathered in
    // t. The early returns above do not get this far, so they produce no rows.
    temp.limparFiltro();
    m.Fecha_arq(t.quantidade(), t);
}

// ---- ALTERACAO_PPA.XML and ALTERACAO_LDO.XML
// ---------------------------------------------------------------

namespace
{

// What tells the two goal-change files apart; the routine is the same.
struct ParametrosAlteracao {
    // The two constants below fill these members by position. A member added or moved here must be
    // changed in both of them; the two adjacent booleans would swap without a compile error.
    QString arquivo;
    // Must be the name under which the registration function declares the layout.
    QString layout;
    QString prefixo;        // of the query's columns: "ALTPPA" / "ALTLDO"
    QString flagPrograma;   // the program's mark: "D.PPA" / "D.LDO"
    QString modulo;         // whose own law an included action is compared with
    QString natureza;       // of the law check
    bool comExercicio;      // the file carries the plan year (PPA_Exercicio)
    bool valorVazioSemTipo; // the amount of a goal of type "0" is written empty
    QString assunto;
};

// The PPA file carries the plan year and writes an amount whatever the type of the goal.
const ParametrosAlteracao ALTERACAO_DO_PPA{QStringLiteral("ALTERACAO_PPA.XML"),
                                           QStringLiteral("Alteracao_PPA"),
                                           QStringLiteral("ALTPPA"),
                                           QStringLiteral("D.PPA"),
                                           QStringLiteral("PPA"),
                                           QStringLiteral("14"),
                                           true,
                                           false,
                                           QStringLiteral("Alteração do PPA")};
// The LDO file has no plan year, and it leaves the amount empty for a goal of type "0".
const ParametrosAlteracao ALTERACAO_DA_LDO{QStringLiteral("ALTERACAO_LDO.XML"),
                                           QStringLiteral("Alteracao_LDO"),
                                           QStringLiteral("ALTLDO"),
                                           QStringLiteral("D.LDO"),
                                           QStringLiteral("LDO"),
                                           QStringLiteral("13"),
                                           false,
                                           true,
                                           QStringLiteral("Alteração da LDO")};

// One SELECT of the goal-change query: the included actions, or the altered or excluded ones, of the laws
// in force from the load's month, with the goals of plan year n, for the run's entity.
FragmentoSQL selectAlteracao(const ParametrosAlteracao &p, int n, const QString &status,
                             const ContextoGeracao &c)
{
    // An included action has its goals in PPA_ACOES (A). An altered or excluded one has the goals
    // of the change in PPA_ACAOALT (B), and A then only identifies the action. The choice made
    // here sets both the source of the sums and the FROM clause below.
    const bool incluido = status == QLatin1String("INCLUIDO");
    const QString origem = incluido ? QStringLiteral("A") : QStringLiteral("B");
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT A.EMPRESA, A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, "
            "D.PROGRAMA AS PRG_CODIGO, C.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI, "
            "A.PROJATIV AS PRAT_NUMERO, C.dtinialt AS %1_Data, CAST('%2' AS VARCHAR(10)) AS STATUS, ")
            .arg(p.prefixo, status);
    // With a plan starting in 2022, n = 3 gives 2024. The column exists only for the file that
    // carries it, and the grouping at the end must follow suit.
    if (p.comExercicio)
        sql += QStringLiteral("CAST(CAST(Z.ANOINI AS INTEGER) + %1 AS VARCHAR(4)) AS PPA_EXERCICIO, ")
                   .arg(n - 1);
    // For an altered action of the PPA in year 2 this becomes SUM(B.ANO2) AS
    // ALTPPA_ValorMetaFinanceira, with META2 for the physical goal. COALESCE turns a sum of nulls
    // into zero, so the later comparisons always have a number.
    sql +=
        QStringLiteral("COALESCE(SUM(%1.ANO%2),0) AS %3_ValorMetaFinanceira, COALESCE(SUM(%1.META%2),0) AS "
                       "%3_ValorMetaFisica ")
            .arg(origem)
            .arg(n)
            .arg(p.prefixo);
    // The law comes from the record that made the change: the action's own for an inclusion, the
    // alteration's for the rest. Joining through A in the second case would credit the change to
    // the law that created the action.
    sql += incluido
               ? QStringLiteral("FROM PPA_ACOES A LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.codlei ")
               : QStringLiteral("FROM PPA_ACAOALT B INNER JOIN PPA_ACOES A ON A.CODPROG = B.CODPROG AND "
                                "B.CODACAO = A.CODACAO LEFT JOIN PPA_CADASTRO C ON C.CODLEI = B.codlei ");
    // Although these are LEFT JOINs, the WHERE below tests the program's mark and the law's date,
    // so a row that lacks either one is dropped.
    sql += QStringLiteral("LEFT JOIN PPA_PROGRAMA D ON D.CODPROG = A.CODPROG ");
    // The plan's first year, from the plan's own law.
    if (p.comExercicio)
        sql += QStringLiteral(
            "LEFT JOIN (SELECT FIRST 1 Y.ANOINI FROM PPA_CADASTRO Y WHERE Y.MODULO = 'PPA' AND "
            "Y.TIPO_LANC = 'NV') Z ON 1 = 1 ");
    sql += incluido ? QStringLiteral("WHERE A.TIPO_LANC = 'IN' ")
                    : (status == QLatin1String("ALTERADO") ? QStringLiteral("WHERE B.SITUACAO = 'AL' ")
                                                           : QStringLiteral("WHERE B.SITUACAO = 'EX' "));
    // The two placeholders are year and then month, the order in which the values are listed in
    // the return statement.
    sql += QStringLiteral("AND ") + p.flagPrograma +
           QStringLiteral(
               " = 'S' AND EXTRACT(YEAR FROM C.DTINIALT) = ? AND EXTRACT(MONTH FROM C.DTINIALT) = ? ");
    // The grouping goes by column position. The plan year is column 10, after the status in column
    // 9; without the year the first eight are enough, since the status is a constant. A column
    // added before the sums means adjusting both lists.
    return FragmentoSQL{sql, {anoCarga(c), mesCarga(c)}} + c.daEntidade(QStringLiteral("A.EMPRESA")) +
           (p.comExercicio ? QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ")
                           : QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 "));
}

// The routine behind both goal-change files. It gathers the changes of the month, gives each of
// the two goals a type and an amount, and writes the rows in which something changed.
void alteracaoMetas(ContextoGeracao &c, const ParametrosAlteracao &p)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        FragmentoSQL sql;
        // Four plan years by three statuses give twelve SELECTs, each binding the load's year and
        // month again, followed by the entity where there is one.
        for (int n = 1; n <= 4; ++n)
            for (const char *status : {"INCLUIDO", "ALTERADO", "EXCLUIDO"})
                sql += (sql.texto.isEmpty() ? QString() : QStringLiteral("UNION ALL ")) +
                       selectAlteracao(p, n, QLatin1String(status), c);
        return sql + QStringLiteral("ORDER BY 1,2,3,4 ASCENDING ");
    };

    // Column names are built in capitals from the same prefix the query used for its aliases:
    // ALTPPA gives ALTPPA_DATA.
    const QString colunaData = p.prefixo + QStringLiteral("_DATA");
    const QString colunaFinanceira = p.prefixo + QStringLiteral("_VALORMETAFINANCEIRA");
    const QString colunaFisica = p.prefixo + QStringLiteral("_VALORMETAFISICA");
    m.gerarArquivo({p.arquivo, p.layout}, consulta, [&](LinhaArquivo &l) {
        const QString status = l.coluna(QStringLiteral("STATUS")).trimmed();
        // Exclusions are brought by the query but not written; leaving here also spares them the
        // law check.
        if (status == QLatin1String("EXCLUIDO"))
            return;
        // The goals are classified one by one, so a row may carry a different type for each.
        MudancaMeta financeira = mudancaMeta(decimalDe(l.coluna(colunaFinanceira)));
        MudancaMeta fisica = mudancaMeta(decimalDe(l.coluna(colunaFisica)));
        const QString leiNumero = l.coluna(QStringLiteral("LEI_NUMERO"));
        // An action included by a law other than the module's own law. A law is its number and its year: a
        // later law that reuses the own law's number is another law. A law without a date is taken by its
        // number alone.
        const QVariant anoLei = l.valorColuna(QStringLiteral("ANOLEI"));
        // The year is read as a variant and not as text, so that a missing law date can be told
        // apart and a present year is bound to the query with its own type.
        const bool comAno = !anoLei.isNull();
        // The status is tested first, so only inclusions cost a query. No match means that the law
        // is not the module's own, and both goals take type "4". With an own law 100 of 2021, an
        // action included by law 100 of 2023 finds nothing and gets "4"; one included by law 100
        // of 2021 keeps the types already found.
        if (status == QLatin1String("INCLUIDO") &&
            ProvedorDados::consultar(
                m.banco(),
                QStringLiteral("SELECT FIRST 1 CODLEI FROM PPA_CADASTRO "
                               "WHERE MODULO = ? AND TIPO_LANC = 'NV' AND LEI = ?") +
                    (comAno ? QStringLiteral(" AND EXTRACT(YEAR FROM DTLEI) = ?") : QString()),
                comAno ? QVariantList{p.modulo, leiNumero, anoLei} : QVariantList{p.modulo, leiNumero})
                .vazia())
            financeira.tipo = fisica.tipo = QStringLiteral("4");
        // The law check runs before the test for empty changes, so a row dropped just below has
        // still been checked. Only the nature differs between the two files.
        const QString lei =
            m.VerificaLEI(QStringLiteral("PPA"), leiNumero, true, p.natureza,
                          l.coluna(QStringLiteral("EMPRESA")), l.coluna(QStringLiteral("ANOLEI")));
        const bool semValores = financeira.valor.ehZero() && fisica.valor.ehZero();
        // Drops a row with nothing to report: both amounts zero and both types "0", or both "4".
        // An action included with goals in year 2 alone thus gives no rows for the other three
        // years. An amount in just one of the goals is enough to keep the row.
        if (semValores && financeira.tipo == fisica.tipo &&
            (financeira.tipo == QLatin1String("0") || financeira.tipo == QLatin1String("4")))
            return;
        // Formats an amount with two decimals. In the LDO file each goal is judged by its own
        // type, so one amount can be empty beside another that is filled in.
        auto valor = [&](const MudancaMeta &mm) {
            if (p.valorVazioSemTipo && mm.tipo == QLatin1String("0"))
                return QString();
            return m.Ret(V, mm.valor.paraTexto(2), 17);
        };
        l.acrescentar();
        l.texto(QStringLiteral("FN_Codigo"), l.coluna(QStringLiteral("FN_CODIGO")), 2);
        l.texto(QStringLiteral("SFN_Codigo"), l.coluna(QStringLiteral("SFN_CODIGO")), 3);
        l.texto(QStringLiteral("PRG_Codigo"), l.coluna(QStringLiteral("PRG_CODIGO")), 4);
        if (p.comExercicio)
            l.texto(QStringLiteral("PPA_Exercicio"), l.coluna(QStringLiteral("PPA_EXERCICIO")), 4);
        l.definir(QStringLiteral("PRAT_Numero"), prat(c, l.coluna(QStringLiteral("PRAT_NUMERO"))));
        const TabelaMemoria &g = l.consulta();
        // The date is read as a date from the current row, not as the column's text, so its
        // written form comes from textoData. A missing date leaves the field empty.
        const QDate data = g.data(g.atual(), colunaData);
        l.texto(p.prefixo + QStringLiteral("_Data"),
                data.isValid() ? TabelaMemoria::textoData(data) : QString(), 10);
        l.texto(p.prefixo + QStringLiteral("_TipoMetaFinanceira"), financeira.tipo, 1);
        l.texto(p.prefixo + QStringLiteral("_TipoMetaFisica"), fisica.tipo, 1);
        l.definir(p.prefixo + QStringLiteral("_ValorMetaFinanceira"), valor(financeira));
        l.definir(p.prefixo + QStringLiteral("_ValorMetaFisica"), valor(fisica));
        l.texto(QStringLiteral("LEI_Numero"), lei, 10);
    });
}

} // namespace

// The registry calls a generator with the context alone, so this function and the next one each
// supply their fixed parameters to the shared routine.
void ALTERACAO_PPA(ContextoGeracao &c)
{
    alteracaoMetas(c, ALTERACAO_DO_PPA);
}

void ALTERACAO_LDO(ContextoGeracao &c)
{
    alteracaoMetas(c, ALTERACAO_DA_LDO);
}

// Must run before the generators are used: it declares the layouts they write to and binds their
// names. Layout names are the ones the generators pass on, such as Programa, and may differ in
// case from the generator's own name, PROGRAMA.
void registrarGeradoresPlanoPlurianual(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("PPA"), {campoTexto(QStringLiteral("FN_Codigo"), 2),
                                                campoTexto(QStringLiteral("SFN_Codigo"), 3),
                                                campoTexto(QStringLiteral("PRG_Codigo"), 4),
                                                campoTexto(QStringLiteral("PPA_Exercicio"), 4),
                                                campoTexto(QStringLiteral("PRAT_NUMERO"), 5),
                                                campoTexto(QStringLiteral("PPA_ValorMetaFinanceira"), 17),
                                                campoTexto(QStringLiteral("PPA_ValorMetaFisica"), 17),
                                                campoTexto(QStringLiteral("LEI_Numero"), 10)});
    // TPRG_Codigo is the one integer here, which is why PROGRAMA converts it before storing it.
    dados.definirCampos(QStringLiteral("Programa"), {campoTexto(QStringLiteral("PRG_Codigo"), 4),
                                                     campoTexto(QStringLiteral("PRG_Descricao"), 120),
                                                     campoTexto(QStringLiteral("PRG_Objetivo"), 255),
                                                     campoTexto(QStringLiteral("PRG_ValorFinanceiro"), 17),
                                                     campoInteiro(QStringLiteral("TPRG_Codigo")),
                                                     campoTexto(QStringLiteral("LEI_Numero"), 10)});
    dados.definirCampos(
        QStringLiteral("Projeto_Atividade"),
        {campoTexto(QStringLiteral("PRAT_Numero"), 5), campoTexto(QStringLiteral("PRG_Codigo"), 4),
         campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("PRAT_Descricao"), 120),
         campoTexto(QStringLiteral("PRAT_Objetivo"), 255), campoTexto(QStringLiteral("PRUM_Codigo"), 10),
         campoTexto(QStringLiteral("TPRAT_Codigo"), 1)});
    dados.definirCampos(QStringLiteral("Produto_Unidade_Medida"),
                        {campoTexto(QStringLiteral("PRUM_Codigo"), 10),
                         campoTexto(QStringLiteral("UNMED_Codigo"), 2),
                         campoTexto(QStringLiteral("PRUM_DescricaoProduto"), 255)});
    // The order of these fields is the order in which PPA_EXECUCAO lists its values, which it adds
    // by position.
    dados.definirCampos(
        QStringLiteral("PPA_EXECUCAO"),
        {campoTexto(QStringLiteral("FN_Codigo"), 2), campoTexto(QStringLiteral("SFN_Codigo"), 3),
         campoTexto(QStringLiteral("PRG_Codigo"), 4), campoTexto(QStringLiteral("PRAT_Numero"), 5),
         campoTexto(QStringLiteral("PPA_Exercicio"), 4), campoInteiro(QStringLiteral("PPAEX_Competencia")),
         campoTexto(QStringLiteral("PPAEX_PercMetaFinanceira"), 6),
         campoTexto(QStringLiteral("PPAEX_PercMetaFisica"), 6)});
    dados.definirCampos(
        QStringLiteral("Alteracao_PPA"),
        {campoTexto(QStringLiteral("FN_Codigo"), 2), campoTexto(QStringLiteral("SFN_Codigo"), 3),
         campoTexto(QStringLiteral("PRG_Codigo"), 4), campoTexto(QStringLiteral("PPA_Exercicio"), 4),
         campoTexto(QStringLiteral("PRAT_Numero"), 5), campoTexto(QStringLiteral("ALTPPA_Data"), 10),
         campoTexto(QStringLiteral("ALTPPA_TipoMetaFinanceira"), 1),
         campoTexto(QStringLiteral("ALTPPA_TipoMetaFisica"), 1),
         campoTexto(QStringLiteral("ALTPPA_ValorMetaFinanceira"), 17),
         campoTexto(QStringLiteral("ALTPPA_ValorMetaFisica"), 17),
         campoTexto(QStringLiteral("LEI_Numero"), 10)});
    // Has the fields of the PPA layout under the other prefix, less the plan year, in step with
    // comExercicio being false for this file. The prefixed names must match those the shared
    // routine composes from prefixo.
    dados.definirCampos(
        QStringLiteral("Alteracao_LDO"),
        {campoTexto(QStringLiteral("FN_Codigo"), 2), campoTexto(QStringLiteral("SFN_Codigo"), 3),
         campoTexto(QStringLiteral("PRG_Codigo"), 4), campoTexto(QStringLiteral("PRAT_Numero"), 5),
         campoTexto(QStringLiteral("ALTLDO_Data"), 10),
         campoTexto(QStringLiteral("ALTLDO_TipoMetaFinanceira"), 1),
         campoTexto(QStringLiteral("ALTLDO_TipoMetaFisica"), 1),
         campoTexto(QStringLiteral("ALTLDO_ValorMetaFinanceira"), 17),
         campoTexto(QStringLiteral("ALTLDO_ValorMetaFisica"), 17),
         campoTexto(QStringLiteral("LEI_Numero"), 10)});
    registro.registrarGerador(QStringLiteral("PPA"), PPA);
    registro.registrarGerador(QStringLiteral("PROGRAMA"), PROGRAMA);
    registro.registrarGerador(QStringLiteral("PROJETO_ATIVIDADE"), PROJETO_ATIVIDADE);
    registro.registrarGerador(QStringLiteral("PRODUTO_UNIDADE_MEDIDA"), PRODUTO_UNIDADE_MEDIDA);
    registro.registrarGerador(QStringLiteral("PPA_EXECUCAO"), PPA_EXECUCAO);
    registro.registrarGerador(QStringLiteral("ALTERACAO_PPA"), ALTERACAO_PPA);
    registro.registrarGerador(QStringLiteral("ALTERACAO_LDO"), ALTERACAO_LDO);
}
