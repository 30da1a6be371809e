/*
 * Writes the semicolon-separated text files that a portal takes, with the budgeted and realised
 * revenue and expenditure of a two-month period. One table pairs each file name with a function
 * that builds its query and a function that turns a result row into fields. gerarArquivosLRF walks
 * that table in order, keeps the ticked names, runs each query, encodes the rows and writes the
 * file, counting successes and failures. The queries are put together from pieces that carry their
 * own values for the ? marks, so the pieces must be joined in the order in which their marks stand
 * in the SQL.
 */
#include "ArquivosLRF.h"

#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"

#include <QDir>
#include <QStringEncoder>

namespace
{

// Wraps fixed SQL that has no ? marks, so that it can start a query to which pieces with
// parameters are appended.
ConsultaLRF texto(const QString &sql)
{
    return {sql, {}};
}

// " AND coluna BETWEEN ? AND ?": both ends included.
ConsultaLRF entre(const QString &coluna, const QDate &de, const QDate &ate)
{
    // The two dates fill the two marks in this order. The column name goes into the text itself,
    // since a mark can stand only for a value. The spaces at both ends let the piece follow or
    // precede another without running into it.
    return {QStringLiteral(" AND ") + coluna + QStringLiteral(" BETWEEN ? AND ? "), {de, ate}};
}

// " AND coluna <= ?": everything up to the date.
ConsultaLRF ateData(const QString &coluna, const QDate &ate)
{
    return {QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ? "), {ate}};
}

// An empty sum counts as zero.
Decimal valor(const TabelaMemoria &t, int linha, const QString &campo)
{
    // SUM over no rows gives NULL in SQL, which is the usual case for an account with no movement
    // in the month. The fallback turns it into zero here, so the row functions can add amounts
    // without testing them first.
    return Decimal::lerTexto(t.texto(linha, campo)).value_or(Decimal());
}

QString v(const TabelaMemoria &t, int linha, const QString &campo)
{
    return valorLRF(valor(t, linha, campo));
}

// The deductions are stored negative; the portal takes them positive.
QString menos(const Decimal &d)
{
    // A deduction stored as -150 goes out as 150,00. The sign is turned on the final amount, after
    // any additions, so stored values can be added as they are.
    return valorLRF(-d);
}

// A sum over the rows of `de` whose ficha alias E matches the outer row (ligacao), within the period,
// restricted to the ticked entities on E.
ConsultaLRF somaFichas(const QString &soma, const QString &de, const QString &ligacao,
                       const ConsultaLRF &periodo, const ParametrosLRF &p, const QString &nome)
{
    // Builds a subquery that yields a single amount for each outer row. `de` must define the alias
    // E, and `ligacao` compares E with the outer alias F. For one entity the result reads like
    // (SELECT SUM(R.VAREC) FROM ... WHERE E.CODRE = F.CODRE AND R.DTLAN BETWEEN ? AND ? and
    // (E.EMPRESA = ?)) AS MES1.
    ConsultaLRF c = texto(QStringLiteral(" (SELECT ") + soma + QStringLiteral(" FROM ") + de +
                          QStringLiteral(" WHERE ") + ligacao);
    // The period comes before the entities both in the text and in the values; swapping only one
    // of them would bind dates to EMPRESA.
    c += periodo;
    c += Retorna_Filtro(QStringLiteral("E.EMPRESA"), p.entidades);
    c += QStringLiteral(") AS ") + nome;
    return c;
}

// This and the next joins all name the ficha table E, because somaFichas puts its entity filter on
// E.EMPRESA and its callers match on columns of E.
const QString RECEITA_FICHAS = QStringLiteral("RECEIT R INNER JOIN RECDIS E ON E.FICHA = R.FICHA");
const QString ALTERACAO_RECEITA_FICHAS = QStringLiteral("RECALP A INNER JOIN RECDIS E ON E.FICHA = A.FICHA");
const QString EMPENHO_FICHAS = QStringLiteral("DESPES G INNER JOIN DESDIS E ON E.FICHA = G.FICHA");
// A liquidation is tied to its ficha through the commitment it belongs to, hence the extra step by
// PKEMP.
const QString LIQUIDACAO_FICHAS = QStringLiteral(
    "VIEWLIQ V INNER JOIN DESPES G ON G.PKEMP = V.PKEMP INNER JOIN DESDIS E ON E.FICHA = G.FICHA");
const QString ALTERACAO_DESPESA_FICHAS = QStringLiteral("DESALD S INNER JOIN DESDIS E ON E.FICHA = S.FICHA");

// Realised revenue of each month and the budget alterations up to its end, over the fichas of the code.
ConsultaLRF subconsultasReceita(const ParametrosLRF &p, const QString &realizado, const QString &atualizado)
{
    // Realised revenue is taken month by month, but the alterations have no lower date and so
    // accumulate. With alterations of 100 in the first month and 50 in the second, the two columns
    // give 100 and 150. The row functions rely on this when they add the original budget to each
    // one. The suffixes 1 and 2 complete the column names they read.
    const PeriodoBimestre &d = p.periodo;
    const QString mesmoCodigo = QStringLiteral("E.CODRE = F.CODRE");
    ConsultaLRF c;
    c += somaFichas(QStringLiteral("SUM(R.VAREC)"), RECEITA_FICHAS, mesmoCodigo,
                    entre(QStringLiteral("R.DTLAN"), d.D1, d.E1), p, realizado + QStringLiteral("1"));
    c += QStringLiteral(",");
    c += somaFichas(QStringLiteral("SUM(A.VALOR)"), ALTERACAO_RECEITA_FICHAS, mesmoCodigo,
                    ateData(QStringLiteral("A.DTLAN"), d.E1), p, atualizado + QStringLiteral("1"));
    c += QStringLiteral(",");
    c += somaFichas(QStringLiteral("SUM(R.VAREC)"), RECEITA_FICHAS, mesmoCodigo,
                    entre(QStringLiteral("R.DTLAN"), d.D2, d.E2), p, realizado + QStringLiteral("2"));
    c += QStringLiteral(",");
    c += somaFichas(QStringLiteral("SUM(A.VALOR)"), ALTERACAO_RECEITA_FICHAS, mesmoCodigo,
                    ateData(QStringLiteral("A.DTLAN"), d.E2), p, atualizado + QStringLiteral("2"));
    return c;
}

// Commitments and liquidations of one month, and the budget alterations of the month (atualizadoAte false)
// or up to its end (true), over the fichas that match the outer row.
ConsultaLRF subconsultasDespesaMes(const ParametrosLRF &p, const QString &ligacao, int mes,
                                   bool atualizadoAte)
{
    // Month 1 runs from D1 to E1; any other number takes D2 to E2.
    const QDate de = mes == 1 ? p.periodo.D1 : p.periodo.D2;
    const QDate ate = mes == 1 ? p.periodo.E1 : p.periodo.E2;
    const QString n = QString::number(mes);
    ConsultaLRF c;
    c += somaFichas(QStringLiteral("SUM(G.VADEM)"), EMPENHO_FICHAS, ligacao,
                    entre(QStringLiteral("G.DATAE"), de, ate), p, QStringLiteral("EMP_MES") + n);
    c += QStringLiteral(",");
    c += somaFichas(QStringLiteral("SUM(V.VADEM)"), LIQUIDACAO_FICHAS, ligacao,
                    entre(QStringLiteral("V.DATAE"), de, ate), p, QStringLiteral("LIQ_MES") + n);
    c += QStringLiteral(",");
    // The same column name carries two meanings. With alterations of 100 in month 1 and 50 in
    // month 2, false gives 100 and 50, while true gives 100 and 150. The row function of the file
    // must match the choice made here.
    c += somaFichas(QStringLiteral("SUM(S.VALOR)"), ALTERACAO_DESPESA_FICHAS, ligacao,
                    atualizadoAte ? ateData(QStringLiteral("S.DTLAN"), ate)
                                  : entre(QStringLiteral("S.DTLAN"), de, ate),
                    p, QStringLiteral("ATU_MES") + n);
    return c;
}

// Takes the revenue codes that begin with 97, one line per budget row, with no grouping.
ConsultaLRF DED_ORCD(const ParametrosLRF &p)
{
    ConsultaLRF c = texto(QStringLiteral("SELECT CODRE, TOTOR FROM RECORC WHERE CODRE LIKE '97%' "));
    c += Retorna_Filtro(QStringLiteral("recorc.EMPRESA"), p.entidades);
    return c;
}

ConsultaLRF DED_RZDA(const ParametrosLRF &p)
{
    // The text ends in a comma because the four subqueries follow in the same column list. Their
    // parameters therefore come before those of the outer entity filter.
    ConsultaLRF c = texto(QStringLiteral("SELECT F.CODRE, F.TOTOR,"));
    c += subconsultasReceita(p, QStringLiteral("MES"), QStringLiteral("ATUALIZADO_MES"));
    c += QStringLiteral(" FROM RECDIS F WHERE F.CODRE LIKE '97%' ");
    c += Retorna_Filtro(QStringLiteral("F.EMPRESA"), p.entidades);
    return c;
}

ConsultaLRF DES_ORCD(const ParametrosLRF &p)
{
    // Rows without a classification are left out; otherwise GROUP BY would gather them in a group
    // of their own and the file would get a line with an empty code.
    ConsultaLRF c =
        texto(QStringLiteral("SELECT CATEC, SUM(DOTAC) AS VALOR FROM DESDIS WHERE NOT CATEC IS NULL "));
    c += Retorna_Filtro(QStringLiteral("DESDIS.EMPRESA"), p.entidades);
    c += QStringLiteral(" GROUP BY CATEC ");
    return c;
}

// Expenditure grouped by the columns of F, with the commitments, liquidations and budget alterations of both
// months over the fichas that match each group.
ConsultaLRF despesaRealizada(const ParametrosLRF &p, const QString &grupo, const QString &ligacao,
                             bool atualizadoAte)
{
    // `grupo` serves both the column list and the GROUP BY. `ligacao` must compare every column of
    // `grupo` and no other column of F, since a subquery beside a SUM may refer only to grouped
    // columns, and a column left out would mix the amounts of several groups.
    ConsultaLRF c = texto(QStringLiteral("SELECT ") + grupo + QStringLiteral(", SUM(F.DOTAC) AS DOTAC,"));
    c += subconsultasDespesaMes(p, ligacao, 1, atualizadoAte);
    c += QStringLiteral(",");
    c += subconsultasDespesaMes(p, ligacao, 2, atualizadoAte);
    c += QStringLiteral(" FROM DESDIS F WHERE F.EXTRA='N' ");
    c += Retorna_Filtro(QStringLiteral("F.EMPRESA"), p.entidades);
    c += QStringLiteral(" GROUP BY ") + grupo;
    return c;
}

ConsultaLRF DES_RZDA(const ParametrosLRF &p)
{
    // Passes false because this file lists the alterations of each month on their own, without
    // adding them to the budget.
    return despesaRealizada(p, QStringLiteral("F.CATEC"), QStringLiteral("E.CATEC = F.CATEC"), false);
}

ConsultaLRF DFS_ORCD(const ParametrosLRF &p)
{
    ConsultaLRF c =
        texto(QStringLiteral("SELECT FUNCAO, SUBFUNCAO, SUM(DOTAC)AS VALOR FROM DESDIS WHERE EXTRA='N' "));
    c += Retorna_Filtro(QStringLiteral("DESDIS.EMPRESA"), p.entidades);
    c += QStringLiteral(" GROUP BY FUNCAO, SUBFUNCAO");
    return c;
}

ConsultaLRF DFS_RZDA(const ParametrosLRF &p)
{
    // Passes true because the row function adds ATU_MES1 and ATU_MES2 to DOTAC to get the updated
    // budget at the end of each month.
    return despesaRealizada(p, QStringLiteral("F.FUNCAO, F.SUBFUNCAO"),
                            QStringLiteral("E.FUNCAO = F.FUNCAO AND E.SUBFUNCAO = F.SUBFUNCAO"), true);
}

// The health lines of the portal: a line code and the economic classifications it gathers (function 10).
struct LinhaSaude {
    const char *cod;
    // LIKE patterns on the classification; a row belongs to the line when it matches at least one
    // of them.
    QStringList padroes;
};

// Both health queries take their lines from this list, so a line added here appears in both files.
// Each line needs at least one pattern, because padroes() would otherwise produce empty
// parentheses, which is not valid SQL.
const QList<LinhaSaude> &linhasSaude()
{
    static const QList<LinhaSaude> linhas = {
        {"1.11",
         {"3.1.90.04%", "3.1.90.07%", "3.1.90.09%", "3.1.90.11%", "3.1.90.12%", "3.1.90.13%", "3.1.90.14%"}},
        {"1.12", {"3.1.90.01%"}},
        {"1.13", {"3.1.90.03%"}},
        {"1.20", {"3.1.90.16%", "3.1.90.17%", "3.1.90.34%"}},
        {"1.30", {"3.2.90%"}},
        {"2.10", {"4.4%"}},
        {"2.20", {"4.5%"}},
        {"2.30", {"4.6%"}},
    };
    return linhas;
}

// " AND (coluna LIKE 'a' OR coluna LIKE 'b')": the patterns are the fixed texts above.
QString padroes(const QString &coluna, const QStringList &lista)
{
    // The parentheses keep the alternatives together. AND binds tighter than OR, so without them
    // the conditions on function, date and entity would hold for only some of the patterns.
    QStringList condicoes;
    for (const QString &padrao : lista)
        condicoes << coluna + QStringLiteral(" LIKE '") + padrao + QLatin1Char('\'');
    return QStringLiteral(" AND (") + condicoes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

ConsultaLRF DSO_ORCD(const ParametrosLRF &p)
{
    // Builds one SELECT per health line and joins them with UNION. The total does not depend on
    // the CADCLI row, which only gives the SELECT a table to read from: with three CADCLI rows,
    // each line comes up three times, and UNION reduces the repeats to one. UNION ALL would write
    // them all.
    ConsultaLRF c;
    bool primeira = true;
    for (const LinhaSaude &l : linhasSaude()) {
        if (!primeira)
            c += QStringLiteral(" UNION ");
        primeira = false;
        c += QStringLiteral("SELECT '") + QLatin1String(l.cod) +
             QStringLiteral("' AS COD, (SELECT SUM(DOTAC) FROM DESDIS WHERE FUNCAO=10") +
             padroes(QStringLiteral("CATEC"), l.padroes);
        c += Retorna_Filtro(QStringLiteral("DESDIS.EMPRESA"), p.entidades);
        c += QStringLiteral(") AS TOTOR FROM CADCLI");
    }
    return c;
}

// One health sum over DESDIS D: the liquidations (through the commitment G) or the budget alterations of a
// month. colunaPadroes is the classification the patterns test.
ConsultaLRF somaSaude(bool liquidacao, const QStringList &lista, const QString &colunaPadroes,
                      const QDate &de, const QDate &ate, const ParametrosLRF &p, const QString &nome)
{
    // The alias V stands for the liquidation view in one form and for the budget alterations in
    // the other, which is why the date column below changes with the same flag. The alias G exists
    // only in the liquidation form, so colunaPadroes may name G.CATEC only there.
    ConsultaLRF c = texto(
        liquidacao
            ? QStringLiteral(" (SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES G ON G.PKEMP = V.PKEMP "
                             "INNER JOIN DESDIS D ON D.FICHA = G.FICHA WHERE D.FUNCAO=10")
            : QStringLiteral(" (SELECT SUM(V.VALOR) FROM DESALD V INNER JOIN DESDIS D ON D.FICHA = V.FICHA "
                             "WHERE D.FUNCAO=10"));
    c += padroes(colunaPadroes, lista);
    c += entre(liquidacao ? QStringLiteral("V.DATAE") : QStringLiteral("V.DTLAN"), de, ate);
    c += Retorna_Filtro(QStringLiteral("D.EMPRESA"), p.entidades);
    c += QStringLiteral(") AS ") + nome;
    return c;
}

ConsultaLRF DSA_ORCD(const ParametrosLRF &p)
{
    // Follows the scheme of DSO_ORCD, including the use of UNION to drop the repeats that CADCLI
    // brings, and adds the liquidations and alterations of both months to each line.
    const PeriodoBimestre &d = p.periodo;
    const QString classificacao = QStringLiteral("D.CATEC");
    ConsultaLRF c;
    bool primeira = true;
    for (const LinhaSaude &l : linhasSaude()) {
        if (!primeira)
            c += QStringLiteral(" UNION ");
        primeira = false;
        c += QStringLiteral("SELECT '") + QLatin1String(l.cod) +
             QStringLiteral("' AS COD, (SELECT SUM(Z.DOTAC) FROM DESDIS Z WHERE Z.FUNCAO=10") +
             padroes(QStringLiteral("Z.CATEC"), l.padroes);
        c += Retorna_Filtro(QStringLiteral("Z.EMPRESA"), p.entidades);
        c += QStringLiteral(") AS TOTOR,");
        c += somaSaude(true, l.padroes, classificacao, d.D1, d.E1, p, QStringLiteral("LIQ_MES1"));
        c += QStringLiteral(",");
        c += somaSaude(false, l.padroes, classificacao, d.D1, d.E1, p, QStringLiteral("ATU_MES1"));
        c += QStringLiteral(",");
        // Line 1.20 takes the month-2 liquidations by the classification of the commitment itself.
        const bool pelaClassificacaoDoEmpenho = qstrcmp(l.cod, "1.20") == 0;
        c +=
            somaSaude(true, l.padroes, pelaClassificacaoDoEmpenho ? QStringLiteral("G.CATEC") : classificacao,
                      d.D2, d.E2, p, QStringLiteral("LIQ_MES2"));
        c += QStringLiteral(",");
        c += somaSaude(false, l.padroes, classificacao, d.D2, d.E2, p, QStringLiteral("ATU_MES2"));
        c += QStringLiteral(" FROM CADCLI");
    }
    return c;
}

ConsultaLRF REC_ORCD(const ParametrosLRF &p)
{
    // Codes that begin with 9 are left out; among them are the 97 codes that the two deduction
    // files list. Grouping gives one line per code even when several fichas share it.
    ConsultaLRF c = texto(QStringLiteral(
        "SELECT F.CODRE, SUM(F.TOTOR) TOTOR FROM RECDIS F WHERE SUBSTRING(F.CODRE FROM 1 FOR 1)<>'9' "));
    c += Retorna_Filtro(QStringLiteral("f.EMPRESA"), p.entidades);
    c += QStringLiteral(" GROUP BY F.CODRE ");
    return c;
}

ConsultaLRF REC_RZDA(const ParametrosLRF &p)
{
    // The subqueries match on CODRE alone, which is the grouped column, so each returns the amount
    // of the whole code, on the same footing as the summed TOTOR beside it.
    ConsultaLRF c = texto(QStringLiteral("SELECT F.CODRE, SUM(F.TOTOR) TOTOR,"));
    c += subconsultasReceita(p, QStringLiteral("REA_MES"), QStringLiteral("ATU_MES"));
    c += QStringLiteral(" FROM RECDIS F WHERE SUBSTRING(F.CODRE FROM 1 FOR 1)<>'9' ");
    c += Retorna_Filtro(QStringLiteral("F.EMPRESA"), p.entidades);
    c += QStringLiteral(" GROUP BY F.CODRE");
    return c;
}

using T = const TabelaMemoria &;

QString cod(T t, int l)
{
    return codigoReceitaLRF(t.texto(l, QStringLiteral("CODRE")));
}

} // namespace

ConsultaLRF Retorna_Filtro(const QString &coluna, const QList<int> &entidades)
{
    // An empty list gives an empty piece, which means no restriction: all entities are read. For
    // entities 1 and 3 the text is an "and" with two comparisons joined by "or" in parentheses,
    // and the values are 1 and 3. As it begins with "and", the caller must already have written a
    // WHERE.
    ConsultaLRF c;
    if (entidades.isEmpty())
        return c;
    QStringList condicoes;
    for (int e : entidades) {
        condicoes << QStringLiteral("  ") + coluna + QStringLiteral(" = ?");
        c.parametros << e;
    }
    c.sql = QStringLiteral(" and (") + condicoes.join(QStringLiteral(" or ")) + QStringLiteral(")");
    return c;
}

QString codigoReceitaLRF(const QString &codre)
{
    return QStringList{codre.mid(0, 1), codre.mid(1, 1), codre.mid(2, 1),
                       codre.mid(3, 1), codre.mid(5, 2), codre.mid(8, 2)}
        .join(QLatin1Char('.'));
}

QString valorLRF(const Decimal &valor)
{
    // Two decimals with a comma, so 12.5 is written as 12,50.
    return valor.paraTexto(2, QLatin1Char(','));
}

QString linhaLRF(const QStringList &campos)
{
    // The semicolon closes each field, the last one included: a and b give a;b; and not a;b. The
    // line break is added by conteudoArquivo.
    QString r;
    for (const QString &c : campos)
        r += c + QLatin1Char(';');
    return r;
}

const QList<ArquivoLRF> &arquivosLRF()
{
    // The order here is the order in which the files are produced. Each row function reads columns
    // by the names its query gives them, so an alias changed in a query must change here too. The
    // list lives until the program ends, which keeps the pointers returned by arquivoLRF valid.
    static const QList<ArquivoLRF> arquivos = {
        {QStringLiteral("Ded_orcd.txt"), DED_ORCD,
         [](T t, int l) {
             return QStringList{cod(t, l), menos(valor(t, l, QStringLiteral("TOTOR")))};
         }},
        {QStringLiteral("Div_rzda.txt"), {}, {}},
        {QStringLiteral("Ded_rzda.txt"), DED_RZDA,
         [](T t, int l) {
             const Decimal totor = valor(t, l, QStringLiteral("TOTOR"));
             // The budget and its alterations are added with their stored signs and only then
             // negated: -1000 and -200 give 1200,00.
             return QStringList{cod(t, l), menos(valor(t, l, QStringLiteral("MES1"))),
                                menos(totor + valor(t, l, QStringLiteral("ATUALIZADO_MES1"))),
                                menos(valor(t, l, QStringLiteral("MES2"))),
                                menos(totor + valor(t, l, QStringLiteral("ATUALIZADO_MES2")))};
         }},
        {QStringLiteral("Des_orcd.txt"), DES_ORCD,
         [](T t, int l) {
             return QStringList{t.texto(l, QStringLiteral("CATEC")), v(t, l, QStringLiteral("VALOR"))};
         }},
        {QStringLiteral("Des_rzda.txt"), DES_RZDA,
         [](T t, int l) {
             QStringList r{t.texto(l, QStringLiteral("CATEC"))};
             // The fields go by kind, both months of each together, unlike Dfs_rzda.txt, which
             // puts all of month 1 before month 2.
             for (const char *campo :
                  {"EMP_MES1", "EMP_MES2", "LIQ_MES1", "LIQ_MES2", "ATU_MES1", "ATU_MES2"})
                 r << v(t, l, QLatin1String(campo));
             return r;
         }},
        {QStringLiteral("Dfs_orcd.txt"), DFS_ORCD,
         [](T t, int l) {
             return QStringList{t.texto(l, QStringLiteral("FUNCAO")), t.texto(l, QStringLiteral("SUBFUNCAO")),
                                v(t, l, QStringLiteral("VALOR"))};
         }},
        {QStringLiteral("Dfs_rzda.txt"), DFS_RZDA,
         [](T t, int l) {
             // With a budget of 1000 and alterations of 100 in month 1 and -50 in month 2, the
             // accumulated columns are 100 and 50, and the updated budgets come out as 1100,00 and
             // 1050,00.
             const Decimal dotac = valor(t, l, QStringLiteral("DOTAC"));
             return QStringList{t.texto(l, QStringLiteral("FUNCAO")),
                                t.texto(l, QStringLiteral("SUBFUNCAO")),
                                v(t, l, QStringLiteral("EMP_MES1")),
                                v(t, l, QStringLiteral("LIQ_MES1")),
                                valorLRF(dotac + valor(t, l, QStringLiteral("ATU_MES1"))),
                                v(t, l, QStringLiteral("EMP_MES2")),
                                v(t, l, QStringLiteral("LIQ_MES2")),
                                valorLRF(dotac + valor(t, l, QStringLiteral("ATU_MES2")))};
         }},
        {QStringLiteral("Dpr_orcd.txt"), {}, {}},
        {QStringLiteral("Dpr_rzda.txt"), {}, {}},
        {QStringLiteral("Dso_orcd.txt"), DSO_ORCD,
         [](T t, int l) {
             // A health line with no matching budget row still gets its line in the file, with
             // 0,00, because its NULL sum is read as zero.
             return QStringList{t.texto(l, QStringLiteral("COD")), v(t, l, QStringLiteral("TOTOR"))};
         }},
        {QStringLiteral("Dsa_orcd.txt"), DSA_ORCD,
         [](T t, int l) {
             const Decimal totor = valor(t, l, QStringLiteral("TOTOR"));
             return QStringList{t.texto(l, QStringLiteral("COD")), v(t, l, QStringLiteral("LIQ_MES1")),
                                valorLRF(totor + valor(t, l, QStringLiteral("ATU_MES1"))),
                                v(t, l, QStringLiteral("LIQ_MES2")),
                                valorLRF(totor + valor(t, l, QStringLiteral("ATU_MES2")))};
         }},
        {QStringLiteral("Rec_orcd.txt"), REC_ORCD,
         [](T t, int l) {
             return QStringList{cod(t, l), v(t, l, QStringLiteral("TOTOR"))};
         }},
        {QStringLiteral("Rec_rzda.txt"), REC_RZDA,
         [](T t, int l) {
             const Decimal totor = valor(t, l, QStringLiteral("TOTOR"));
             // Amounts keep their stored sign here, unlike in the deduction files.
             return QStringList{cod(t, l), v(t, l, QStringLiteral("REA_MES1")),
                                valorLRF(totor + valor(t, l, QStringLiteral("ATU_MES1"))),
                                v(t, l, QStringLiteral("REA_MES2")),
                                valorLRF(totor + valor(t, l, QStringLiteral("ATU_MES2")))};
         }},
    };
    return arquivos;
}

const ArquivoLRF *arquivoLRF(const QString &nome)
{
    // Letter case is ignored, as it is when the ticked names are matched. An unknown name gives a
    // null pointer, which the caller must test.
    for (const ArquivoLRF &a : arquivosLRF())
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

namespace
{

// The file's bytes: one line per row, CR LF after each, Windows-1252.
QByteArray conteudoArquivo(const ArquivoLRF &a, const TabelaMemoria &t, const AcompanhamentoLRF &ac)
{
    // The whole file is built in memory before anything reaches the disk. A query without rows
    // gives empty content, and the file is still written and counted as created.
    QString texto;
    for (int l = 0; l < t.quantidade(); ++l) {
        texto += linhaLRF(a.campos(t, l)) + QStringLiteral("\r\n");
        if (ac.linhaAtual)
            ac.linhaAtual(l + 1);
    }
    QStringEncoder ansi("windows-1252");
    if (!ansi.isValid())
        throw ErroAplicacao(QStringLiteral("Codificação Windows-1252 indisponível."));
    QByteArray bytes = ansi.encode(texto);
    // The encoder does not stop at a character it cannot represent; it only records the error, so
    // the test has to come after encoding. Throwing here, before the write, leaves any earlier
    // file of that name as it was.
    if (ansi.hasError())
        throw ErroAplicacao(
            QStringLiteral("O arquivo %1 tem caracteres que a página de código Windows-1252 não "
                           "representa.")
                .arg(a.nome));
    return bytes;
}

} // namespace

ResultadoLRF gerarArquivosLRF(const QSqlDatabase &banco, const QString &pasta, const QStringList &marcados,
                              const ParametrosLRF &p, const AcompanhamentoLRF &a)
{
    ResultadoLRF r;
    auto mensagem = [&a](const QString &t) {
        if (a.mensagem)
            a.mensagem(t);
    };
    // The folder and the name are joined whatever the folder text ends with; an existing file of the same
    // name in another letter case is the one replaced.
    const QString pastaReal = SistemaArquivos::caminhoReal(pasta);
    // The table decides the order, whatever the order of the ticks, and a ticked name that is not
    // in the table is passed over without a message.
    for (const ArquivoLRF &arquivo : arquivosLRF()) {
        if (!marcados.contains(arquivo.nome, Qt::CaseInsensitive))
            continue;
        // Between two files: the one before is written whole (replaced whole, through a temporary file).
        if (a.parar && a.parar()) {
            // Files already written stay on disk and in the count; the summary below still runs.
            r.cancelado = true;
            break;
        }
        if (arquivo.semConteudo()) {
            // Never written here by design: not a failure. One line before the summary names them all.
            r.naoProduzidos << arquivo.nome;
        } else {
            // The handlers sit inside the loop so that a file that fails is reported and counted
            // while the next ones are still produced.
            try {
                const ConsultaLRF c = arquivo.consulta(p);
                // Handed over before the query runs, so the SQL of a failing query can be seen as
                // well.
                if (a.sql)
                    a.sql(arquivo.nome, c);
                const TabelaMemoria t = ProvedorDados::consultar(banco, c.sql, c.parametros);
                // The total is given before the rows are formatted, so that the line numbers
                // reported during formatting can be set against it.
                if (a.totalLinhas)
                    a.totalLinhas(t.quantidade());
                const QByteArray bytes = conteudoArquivo(arquivo, t, a);
                QString erro;
                const QString destino = SistemaArquivos::caminhoReal(QDir(pastaReal).filePath(arquivo.nome));
                // A failed write is turned into an exception to reach the same report and error
                // count as the other failures.
                if (!SistemaArquivos::gravarArquivoInteiro(destino, bytes, &erro))
                    throw ErroAplicacao(erro);
                mensagem(QStringLiteral("Arquivo ") + arquivo.nome + QStringLiteral(" criado com sucesso!"));
                ++r.QtdReg;
            } catch (const ErroBanco &e) {
                mensagem(QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  ") + arquivo.nome);
                mensagem(e.mensagem());
                ++r.QtdErro;
            } catch (const ErroAplicacao &e) {
                mensagem(QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  ") + arquivo.nome);
                mensagem(e.mensagem());
                ++r.QtdErro;
            } catch (const std::exception &e) {
                mensagem(QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  ") + arquivo.nome);
                // A standard exception carries plain bytes, which are read in the system's local
                // encoding.
                mensagem(QString::fromLocal8Bit(e.what()));
                ++r.QtdErro;
            }
        }
        // Called for each ticked file of the table, whether written, failed or not produced, so
        // that a progress count reaches its end unless the run is cancelled.
        if (a.arquivoConcluido)
            a.arquivoConcluido();
    }
    if (!r.naoProduzidos.isEmpty())
        mensagem(QStringLiteral("Arquivos que este sistema não produz (não contam como erro): ") +
                 r.naoProduzidos.join(QStringLiteral(", ")));
    mensagem(r.cancelado ? QStringLiteral("Geração Cancelada!") : QStringLiteral(".: Finalizei :."));
    mensagem(QString::number(r.QtdReg) + QStringLiteral(" arquivo(s) criado(s) com sucesso!"));
    mensagem(QString::number(r.QtdErro) + QStringLiteral(" arquivo(s) NÃO CRIADO(S) por algum ERRO!"));
    return r;
}
