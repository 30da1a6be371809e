/*
 * Builds the SQL and the printed layout of three annexes on assets and bank accounts. Each
 * definition pairs its columns, whose field names follow the query's aliases, with a function that
 * makes the query once a period is given. A query is text plus a parameter list in the order of
 * its ? marks, so a condition and its values must be added together. XXVI and XXVII share one join
 * and differ in the movement type; XXVIII unites two account queries. The table of acquisition
 * kinds feeds both the printed text and the filter of XXVI.
 */
#include "AnexosBensBancos.h"

namespace
{

// Leads from a movement (A) to its asset (B) and through C to D, whose EMPRESA_DES the entity
// filter needs. The joins are inner, so a movement without a match at any step drops out of XXVI
// and XXVII. The closing space lets a WHERE or another join follow directly.
const QString BENS =
    QStringLiteral("FROM PT_MOVBEM A INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV "
                   "INNER JOIN PT_CADPATS C ON C.CODIGO_SET = B.CODIGO_SET_ATU_PAT "
                   "INNER JOIN PT_CADPATD D ON D.CODIGO_DES = C.CODIGO_DES_SET ");

ConsultaAnexo consultaXXVI(const PeriodoAnexo &p, const QString &codigos)
{
    // The printed kind: the table's text, "COMPRA" for a code it does not know.
    QString forma = QStringLiteral("CASE UPPER(B.ORIG_PAT)");
    // Holds two values per kind, code then text, 22 for the eleven kinds. They must come first in
    // the parameters because the CASE stands in the SELECT, ahead of every other ? mark.
    QVariantList textos;
    for (const FormaAquisicao &f : formasAquisicao()) {
        forma += QStringLiteral(" WHEN ? THEN CAST(? AS VARCHAR(30))");
        textos << QString(f.codigo) << f.texto;
    }
    // A null ORIG_PAT matches no WHEN and so ends here too.
    forma += QStringLiteral(" ELSE CAST('COMPRA' AS VARCHAR(30)) END");
    // An acquisition is one line with its value, however many commitments paid the asset (the annex adds
    // the values up): only assets with a commitment link, and the first link's commitment (lowest number,
    // a link without one last).
    ConsultaAnexo q{
        QStringLiteral("SELECT DISTINCT ") + forma +
            QStringLiteral(" AS FORMA, B.CODIGO_GRU_PAT || '/' || B.CHAPA_PAT AS REG, B.DISCR_PAT, "
                           "A.VALOR_MOV, COALESCE((SELECT FIRST 1 E.NEMPG_PTE FROM PT_CADPAT_EMPEN E "
                           "  WHERE E.CODIGO_PAT_PTE = B.CODIGO_PAT "
                           "  ORDER BY E.NEMPG_PTE NULLS LAST, E.ANOEMP_PTE), B.NEMPG_PAT) AS NEMPG_PAT, "
                           "B.PROCLIC_PAT ") +
            BENS +
            QStringLiteral(
                "WHERE EXISTS (SELECT 1 FROM PT_CADPAT_EMPEN E WHERE E.CODIGO_PAT_PTE = B.CODIGO_PAT) "
                "AND A.TIPO_MOV = 'A' "),
        textos};
    // The order from here on is month, entity, kinds; swapping two steps is harmless only if text
    // and values move together.
    q += p.doMesEExercicio(QStringLiteral("A.DATA_MOV"));
    q += p.filtroEntidade(QStringLiteral("D.EMPRESA_DES"));
    QStringList termos;
    // Runs over the table and not over codigos, so a repeated letter adds one condition and an
    // unknown one adds none. For "CD" it gives two terms and the parameters C and D.
    for (const FormaAquisicao &f : formasAquisicao())
        if (codigos.contains(f.codigo)) {
            termos << QStringLiteral("( UPPER(B.ORIG_PAT) = ? )");
            q.parametros << QString(f.codigo);
        }
    // The outer parentheses keep the ORs below the preceding ANDs; without them the second kind
    // would escape the month and entity conditions. With no term nothing is added, and assets with
    // a null or unknown code are listed as well.
    if (!termos.isEmpty())
        q.texto += QStringLiteral(" AND (") + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    return q;
}

// Takes the reason from PT_CADBAI by an inner join, so a write-off whose code has no entry there
// is not listed.
ConsultaAnexo consultaXXVII(const PeriodoAnexo &p)
{
    ConsultaAnexo q{
        QStringLiteral("SELECT E.DESCRICAO_BAI AS MOTIVO_BAIXA, B.CODIGO_GRU_PAT || '/' || B.CHAPA_PAT "
                       "AS REG, B.DISCR_PAT, A.VALOR_MOV ") +
            BENS +
            QStringLiteral("INNER JOIN PT_CADBAI E ON E.CODIGO_BAI = A.CODIGO_BAI_MOV "
                           "WHERE A.TIPO_MOV = 'B' "),
        {}};
    q += p.doMesEExercicio(QStringLiteral("A.DATA_MOV"));
    q += p.filtroEntidade(QStringLiteral("D.EMPRESA_DES"));
    return q;
}

// The accounts that the condition picks, with their treasury balance up to the month's end in the column
// named and 0 in the other.
ConsultaAnexo contas(const PeriodoAnexo &p, const QString &condicao, bool aplicacao)
{
    // Credits less debits: 1500.00 and 400.00 give 1100.00. Each sum falls back to 0 by itself, so
    // an account with entries on one side only, or with none, still gets a number and not null.
    const QString saldo =
        QStringLiteral("(SELECT CAST(COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) AS "
                       "NUMERIC(18,2)) FROM ORDCAI O WHERE O.CONTA = A.CONTA AND O.DTLAN <= ?)");
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    // The balance stands in just one of the two columns, but in both cases before CONCILIA, so the
    // same parameter order serves either value of aplicacao. CONCILIADO has no COALESCE: it stays
    // null when group 5 has no row for the account.
    ConsultaAnexo q{
        QStringLiteral("SELECT A.BANCO, COALESCE(A.AGENCIA, '00000') AS AGENCIA, "
                       "COALESCE(A.CONTAC, A.CONTA) AS CONTA, A.RECUR AS DENOMINACAO, ") +
            (aplicacao ? zero : saldo) + QStringLiteral(" AS DISPONIVEL, ") + (aplicacao ? saldo : zero) +
            QStringLiteral(" AS APLICACAO, (SELECT CAST(SUM(K.SALDOBANCO) AS NUMERIC(18,2)) "
                           "FROM CONCILIA(?) K WHERE K.GRUPO = '5' AND K.CONTA = A.CONTA) AS CONCILIADO "
                           "FROM DESCON A WHERE ") +
            condicao,
        {p.fimMes(), p.dataFimMes(QLatin1Char('.'))}};
    q += p.filtroEntidade(QStringLiteral("A.EMPRESA"));
    return q;
}

ConsultaAnexo consultaXXVIII(const PeriodoAnexo &p)
{
    // BALCO starting with 3112 falls in this half, 3114 in the next and 3111 in neither. A null
    // BALCO satisfies neither condition, so that account is not listed.
    ConsultaAnexo q =
        contas(p, QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3114', '3111') "), false);
    q.texto += QStringLiteral(" UNION ALL ");
    // Each half carries its own entity filter, since a condition added after the union would bind
    // to the second half alone. Both must keep the same columns and types, which is why the zero
    // is cast like the balance.
    q += contas(p, QStringLiteral("A.BALCO LIKE '3114%' "), true);
    return q;
}

} // namespace

const QList<FormaAquisicao> &formasAquisicao()
{
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    // The query casts texto to 30 characters, a limit for any new entry.
    static const QList<FormaAquisicao> formas = {
        {QLatin1Char('C'), QStringLiteral("C- Compras"), QStringLiteral("COMPRA")},
        {QLatin1Char('D'), QStringLiteral("D - Doação"), QStringLiteral("DOAÇÃO")},
        {QLatin1Char('F'), QStringLiteral("F - Fabricação Própria"), QStringLiteral("FAB. PRÓPRIA")},
        {QLatin1Char('P'), QStringLiteral("P - Permuta"), QStringLiteral("PERMUTA")},
        {QLatin1Char('O'), QStringLiteral("O - Comodato"), QStringLiteral("COMODATO")},
        {QLatin1Char('S'), QStringLiteral("S - Desapropriação"), QStringLiteral("DESAPROPRIAÇÃO")},
        {QLatin1Char('U'), QStringLiteral("U - Usucapião"), QStringLiteral("USUCAPIÃO")},
        {QLatin1Char('L'), QStringLiteral("L - Locação"), QStringLiteral("LOCAÇÃO")},
        {QLatin1Char('E'), QStringLiteral("E - Empréstimo"), QStringLiteral("EMPRÉSTIMO")},
        {QLatin1Char('M'), QStringLiteral("M - Desmembramento"), QStringLiteral("DESMEMBRAMENTO")},
        {QLatin1Char('I'), QStringLiteral("I - Outras Incorporações"),
         QStringLiteral("OUTRAS INCORPORAÇÕES")},
    };
    return formas;
}

DefinicaoAnexo anexoXXVI(const QString &codigos)
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXXVI", "XXVI",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas a Bens Móveis e Imóveis "
                       "Adquiridos");
    a.colunas = {colunaAnexo("Forma de Arquisição", "FORMA", 13),
                 colunaAnexo("Registro Patrimonial", "REG", 11),
                 colunaAnexo("Identificação", "DISCR_PAT", 30),
                 colunaAnexo("Lotação", "", 10),
                 colunaAnexo("Valor R$", "VALOR_MOV", 12, FormatoColuna::Valor, true),
                 colunaAnexo("Nº NE", "NEMPG_PAT", 8, FormatoColuna::Numero6),
                 colunaAnexo("Procedimento Licitatório", "PROCLIC_PAT", 16)};
    a.totais.rotulo = QStringLiteral("TOTAL:");
    // The codes are captured by copy because the query is made later, when the caller's string may
    // be gone.
    a.consulta = [codigos](const PeriodoAnexo &p) { return consultaXXVI(p, codigos); };
    return a;
}

DefinicaoAnexo anexoXXVII()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXXVII", "XXVII",
                       "Demonstrativo Analítico das Ocorrências Mensais Relativas a Bens Móveis e Imóveis "
                       "Baixados");
    a.colunas = {colunaAnexo("Motivo Baixa", "MOTIVO_BAIXA", 18),
                 colunaAnexo("Registro Patrimonial", "REG", 12),
                 colunaAnexo("Identificação", "DISCR_PAT", 30),
                 colunaAnexo("Lotação", "", 10),
                 colunaAnexo("Valor", "VALOR_MOV", 14, FormatoColuna::ValorCifrao, true),
                 colunaAnexo("Procedimento Licitatório", "", 16)};
    a.totais.rotulo = QStringLiteral("Total:");
    a.consulta = consultaXXVII;
    return a;
}

DefinicaoAnexo anexoXXVIII()
{
    DefinicaoAnexo a =
        definicaoAnexo("TFrmAnexoXXVIII", "XXVIII", "Demonstrativo Analítico das Contas Bancárias");
    a.colunas = {colunaAnexo("Banco", "BANCO", 8),
                 colunaAnexo("Agência", "AGENCIA", 10),
                 colunaAnexo("Conta Corrente", "CONTA", 14),
                 colunaAnexo("Denominação", "DENOMINACAO", 26),
                 colunaAnexo("Em Conta Corrente\nDisponível", "DISPONIVEL", 14, FormatoColuna::Valor),
                 colunaAnexo("Aplicação Financeira", "APLICACAO", 14, FormatoColuna::Valor),
                 colunaAnexo("Conciliado", "CONCILIADO", 14, FormatoColuna::ValorVazio)};
    // The bands count columns from the left: 4 + 3 covers the seven above. Adding or removing a
    // column means changing these counts.
    a.faixas = {{QString(), 4}, {QStringLiteral("Saldo Final R$"), 3}};
    a.consulta = consultaXXVIII;
    return a;
}

void registrarAnexosBensBancos(RegistroAnexos &registro)
{
    registro.registrar(anexoXXVII());
    registro.registrar(anexoXXVIII());
}
