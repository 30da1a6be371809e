#include "AnexosResponsaveisBalancetes.h"

#include <array>

namespace
{

// The five responsible persons of TABEMPRESA, by the suffix of their columns; the accountant's role is
// always "CONTADOR" (the register keeps no role for the accountant).
struct Responsavel {
    // Completes names such as NOME_, RG_ and CPF_, so TABEMPRESA must have the full set of columns
    // for each suffix used.
    const char *sufixo;
    // Null means that the role is read from the CARGO_ column of the same suffix.
    const char *cargo;
};
constexpr std::array<Responsavel, 5> RESPONSAVEIS{{{"AUTORID", nullptr},
                                                   {"CONT", "CONTADOR"},
                                                   {"TESOU", nullptr},
                                                   {"ORDENA", nullptr},
                                                   {"FINAN", nullptr}}};

ConsultaAnexo consultaResponsaveis(const PeriodoAnexo &p)
{
    // For "AUTORID" the loop writes SELECT A.NOME_AUTORID, with the role from A.CARGO_AUTORID; for
    // "CONT" the role is the literal 'CONTADOR'. UNION drops duplicates, so a person prints once
    // per role, and only rows equal in every field merge.
    ConsultaAnexo q;
    for (const Responsavel &r : RESPONSAVEIS) {
        const QString s = QLatin1String(r.sufixo);
        // Both forms are cast to the same length, so that the branches of the UNION agree in type
        // whichever source the role has.
        const QString cargo = r.cargo ? QStringLiteral("CAST('%1' AS VARCHAR(45))").arg(QLatin1String(r.cargo))
                                      : QStringLiteral("CAST(A.CARGO_%1 AS VARCHAR(45))").arg(s);
        if (!q.texto.isEmpty())
            q.texto += QStringLiteral(" UNION ");
        // A missing mandate date leaves the whole period empty (null).
        q.texto += QStringLiteral("SELECT A.EMPRESA AS ENTIDADE, A.NOME_%1 AS NOME, %2 AS CARGO, A.RG_%1 AS RG, "
                                  "A.CPF_%1 AS CPF, A.END_%1 AS ENDERECO, A.FONE_%1 AS TELEFONE, "
                                  "A.FILIACAO_%1 AS FILIACAO, CAST('Mandato ' || A.INIMANDATO_%1 || '/' || "
                                  "A.FIMMANDATO_%1 AS VARCHAR(20)) AS PERIODO, A.EMAIL_%1 AS EMAIL "
                                  "FROM TABEMPRESA A WHERE A.NOME_%1 IS NOT NULL")
                       .arg(s, cargo);
        // A WHERE clause belongs to its own SELECT, so the entity condition is repeated in each
        // branch, along with any value it binds.
        q += p.filtroEntidade(QStringLiteral("A.EMPRESA"));
    }
    // Added after the last branch, it sorts the whole union by entity; the order of the array does
    // not decide the print order.
    q.texto += QStringLiteral(" ORDER BY 1");
    return q;
}

// How a trial balance puts the summed balances into its debit and credit columns.
enum class Sistema { Financeiro, Orcamentario };

// The month's accounts with the movement from January up to the month (month 0, the opening, is left out
// of it), grouped by account; the balance columns as the system splits them.
ConsultaAnexo consultaBalancete(const PeriodoAnexo &p, Sistema sistema)
{
    // The month arrives as text and is bound as a number, twice: for the movement up to the month
    // and for the month itself.
    const int mes = p.mes.toInt();
    // By the sign of the sum (financial), or by the account's nature, as an absolute value (budgetary).
    const auto divisao = [sistema](const QString &coluna, const QString &nome) {
        // Balances of 300.00 and -500.00 add up to -200.00, which gives a debit of 0 and a credit
        // of 200.00. The sign is tested after summing, so the balances of several entities offset
        // each other first.
        if (sistema == Sistema::Financeiro)
            return QStringLiteral("CAST(CASE WHEN SUM(A.%1) > 0 THEN SUM(A.%1) ELSE 0 END AS NUMERIC(18,2)) AS "
                                  "%2DEBITO, CAST(CASE WHEN SUM(A.%1) < 0 THEN -SUM(A.%1) ELSE 0 END AS "
                                  "NUMERIC(18,2)) AS %2CREDITO, ")
                .arg(coluna, nome);
        // Here the sign has no say: the same -200.00 on an account of nature 'D' goes to the debit
        // column as 200.00.
        return QStringLiteral("CAST(CASE WHEN B.D_C = 'D' THEN ABS(SUM(A.%1)) ELSE 0 END AS NUMERIC(18,2)) AS "
                              "%2DEBITO, CAST(CASE WHEN B.D_C = 'C' THEN ABS(SUM(A.%1)) ELSE 0 END AS "
                              "NUMERIC(18,2)) AS %2CREDITO, ")
            .arg(coluna, nome);
    };
    // The movement up to the month is summed per account in a subselect before the join; joining
    // the monthly rows directly would multiply the month's own sums. The left join keeps accounts
    // without such movement, which is what happens for month 0, where the subselect matches
    // nothing.
    ConsultaAnexo q{QStringLiteral("SELECT A.BALCO, A.BALCO || ' - ' || B.TITCO AS CONTA, ") +
                        divisao(QStringLiteral("SALDO_INICIAL"), QStringLiteral("SALDOINICIAL")) +
                        QStringLiteral("CAST(SUM(A.DEBIT) AS NUMERIC(18,2)) AS DEBITOMES, "
                                       "CAST(SUM(A.CREDI) AS NUMERIC(18,2)) AS CREDITOMES, ") +
                        divisao(QStringLiteral("SALDO_FINAL"), QStringLiteral("SALDOFINAL")) +
                        QStringLiteral("B.D_C, ATE.DEBITOATE, ATE.CREDITOATE "
                                       "FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO "
                                       "LEFT JOIN (SELECT X.BALCO, CAST(SUM(X.DEBIT) AS NUMERIC(18,2)) AS DEBITOATE, "
                                       "CAST(SUM(X.CREDI) AS NUMERIC(18,2)) AS CREDITOATE FROM CONPLA_TCE_MES X "
                                       "WHERE X.MES <= ? AND X.MES <> 0 "),
                    {mes}};
    // The same entity filter goes into the subselect and the outer query, so that both movement
    // columns cover the same entities. The calls must keep this order, which is that of the
    // placeholders: month, entity, month, entity.
    q += p.filtroEntidade(QStringLiteral("X.UG"));
    q += {QStringLiteral("GROUP BY X.BALCO) ATE ON ATE.BALCO = A.BALCO WHERE A.MES = ? "), {mes}};
    q += p.filtroEntidade(QStringLiteral("A.UG"));
    // The budgetary balance takes group 'O' only. The financial one is narrowed only when
    // somenteAnaliticas is set, to group 'P' with indicator 'F', where the indicator of the
    // month's row goes before the account's own; otherwise accounts of every group are listed.
    if (sistema == Sistema::Orcamentario)
        q.texto += QStringLiteral(" AND B.GRUPO = 'O' ");
    else if (p.somenteAnaliticas)
        q.texto += QStringLiteral(" AND B.GRUPO = 'P' AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F' ");
    // The two ATE sums have to be grouped because they are not aggregated here; with one pair per
    // account they split no group.
    q.texto += QStringLiteral(
        " GROUP BY A.BALCO, B.TITCO, B.D_C, ATE.DEBITOATE, ATE.CREDITOATE ORDER BY A.BALCO");
    return q;
}

DefinicaoAnexo balancete(Sistema sistema)
{
    const bool financeiro = sistema == Sistema::Financeiro;
    DefinicaoAnexo a;
    a.classe = financeiro ? QStringLiteral("TFrmAnexoII") : QStringLiteral("TFrmAnexoIII");
    a.numero = financeiro ? QStringLiteral("II") : QStringLiteral("III");
    a.subtitulo = financeiro ? QStringLiteral("Balancete de Verificação do Sistema Financeiro")
                             : QStringLiteral("Balancete de Verificação do Sistema Orçamentário");
    const QString devedor = QStringLiteral("Devedor");
    const QString credor = QStringLiteral("Credor");
    const QString noMes = QStringLiteral("No Mês");
    const QString ateMes = QStringLiteral("Até o Mês");
    // The last argument marks the column as totalled. Eight amounts of width 9 and the account's
    // 28 make 100.
    const auto valor = [](const QString &titulo, const char *campo) {
        return ColunaAnexo{titulo, QLatin1String(campo), FormatoColuna::Valor, 9, true};
    };
    // The print order pairs each month's movement with the one up to the month, debit first,
    // unlike the order of the query.
    a.colunas = {
        {QStringLiteral("Contas Analíticas e \nSintéticas do Sistema\n") +
             (financeiro ? QStringLiteral("Financeiro") : QStringLiteral("Orçamentário")),
         QStringLiteral("CONTA"), FormatoColuna::Texto, 28},
        valor(devedor, "SALDOINICIALDEBITO"),
        valor(credor, "SALDOINICIALCREDITO"),
        valor(noMes, "DEBITOMES"),
        valor(ateMes, "DEBITOATE"),
        valor(noMes, "CREDITOMES"),
        valor(ateMes, "CREDITOATE"),
        valor(devedor, "SALDOFINALDEBITO"),
        valor(credor, "SALDOFINALCREDITO"),
    };
    // The second number is how many columns a band covers; 1 + 2 + 2 + 2 + 2 must match the nine
    // columns above.
    a.faixas = {{QString(), 1},
                {QStringLiteral("Saldo do Mês Anterior (R$)"), 2},
                {QStringLiteral("Movimento a Débito (R$)"), 2},
                {QStringLiteral("Movimento a Crédito (R$)"), 2},
                {QStringLiteral("Saldo para o Mês Seguinte (R$)"), 2}};
    a.totais.rotulo = QStringLiteral("TOTAL GERAL:");
    a.totais.rotuloPagina = QStringLiteral("SOMA:");
    a.totais.regra = true;
    if (financeiro) {
        // Only the root accounts of the classes add up, so that no amount is counted once per level; the
        // totals stay blank until the first of them.
        a.totais.somar = [](const TabelaMemoria &t, int linha) {
            // CONTA begins with the account code, so its first five characters are enough: an
            // account starting with 10000 is added, while one starting with 11000, whose amount is
            // already inside it, is not.
            static const QStringList CLASSES = {"10000", "20000", "30000", "40000", "50000",
                                                "60000", "70000", "80000", "90000"};
            return CLASSES.contains(t.texto(linha, QStringLiteral("CONTA")).left(5));
        };
        a.totais.brancoSemLinhas = true;
    }
    a.paginacaoNoCabecalho = true;
    // Captures sistema by value, because the query runs after this function has returned.
    a.consulta = [sistema](const PeriodoAnexo &p) { return consultaBalancete(p, sistema); };
    return a;
}

} // namespace

DefinicaoAnexo anexoI()
{
    DefinicaoAnexo a;
    a.classe = QStringLiteral("TFrmAnexoI");
    a.numero = QStringLiteral("I");
    a.subtitulo = QStringLiteral("Cadastro dos Responsáveis");
    // Prints each person as a card, so the columns below act as its labelled lines and need no
    // width. ENTIDADE is selected for the sorting but is not among them.
    a.fichas = true;
    const auto linha = [](const char *titulo, const char *campo) {
        return ColunaAnexo{QString::fromUtf8(titulo), QLatin1String(campo)};
    };
    a.colunas = {linha("NOME", "NOME"),           linha("CARGO", "CARGO"),
                 linha("RG", "RG"),               linha("CPF", "CPF"),
                 linha("ENDERECO", "ENDERECO"),   linha("TELEFONE", "TELEFONE"),
                 linha("FILIAÇÃO", "FILIACAO"),   linha("PERÍODO CARGO/MANDATO", "PERIODO"),
                 linha("E-MAIL", "EMAIL")};
    a.consulta = consultaResponsaveis;
    return a;
}

DefinicaoAnexo anexoII()
{
    return balancete(Sistema::Financeiro);
}

DefinicaoAnexo anexoIII()
{
    return balancete(Sistema::Orcamentario);
}

void registrarAnexosResponsaveisBalancetes(RegistroAnexos &registro)
{
    registro.registrar(anexoI());
    registro.registrar(anexoII());
    registro.registrar(anexoIII());
}
