#include "UCalculaBalanco.h"

#include "CodigosContabilReceita.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "GravadorConsultas.h"
#include "TabelaMemoria.h"
#include "TransacaoGravacao.h"

#include <QDate>

using CodigosContabilReceita::consultar;
using CodigosContabilReceita::executar;
using CodigosContabilReceita::juntar;

const QString MENSAGEM_PLANO_DESATUALIZADO = QStringLiteral(
    "É necessário atualizar o plano de contas! Entre no módulo de prestação de contas Audesp, no menu plano "
    "de contas, opção atualizar plano, e efetue a atualização! ");
const QString TITULO_PLANO_DESATUALIZADO =
    QStringLiteral("Calculo cancelado! Plano de contas desatualizado!");

namespace
{

// The journal lines that count (alias B), each once toward every distinct code among its account
// (level 9) and the account's ancestors N1 to N8 in the chart (alias A). A line whose account is not in
// the chart counts only toward the account itself. The lines are first summed per account (G), so the
// chart is joined once per account rather than once per line; the DISTINCT then keeps an account that is
// its own ancestor at some level from counting its sums twice. Each line is one row of the journal (its
// key is SEQUENCIA), so the sums are those of counting every line toward each of its distinct codes.
// fonte is the journal or the movement summed ahead per period and account, which has the same columns.
FragmentoSQL linhasPorConta(const QString &fonte, const FragmentoSQL &filtro)
{
    return juntar(
        {{QStringLiteral(
              "SELECT UG, CODIGO, COALESCE(SUM(CREDI),0) AS CREDI, COALESCE(SUM(DEBIT),0) AS DEBIT FROM ("
              "SELECT DISTINCT L.UG, L.BALCO, L.CODIGO, L.CREDI, L.DEBIT FROM ("
              "SELECT G.UG, G.BALCO, CASE K.N WHEN 1 THEN A.N1 WHEN 2 THEN A.N2 WHEN 3 THEN A.N3 "
              "WHEN 4 THEN A.N4 WHEN 5 THEN A.N5 WHEN 6 THEN A.N6 WHEN 7 THEN A.N7 WHEN 8 THEN A.N8 "
              "ELSE G.BALCO END AS CODIGO, G.CREDI, G.DEBIT FROM ("
              "SELECT B.UG, B.BALCO, SUM(B.CREDI) AS CREDI, SUM(B.DEBIT) AS DEBIT FROM ") +
              fonte + QStringLiteral(" B WHERE "),
          {}},
         filtro,
         {QStringLiteral(" GROUP BY B.UG, B.BALCO) G LEFT JOIN CONPLA_TCE A ON G.BALCO = A.BALCO CROSS JOIN ("
                         "SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL "
                         "SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE UNION ALL "
                         "SELECT 5 FROM RDB$DATABASE UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL "
                         "SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL "
                         "SELECT 9 FROM RDB$DATABASE) K) L WHERE L.CODIGO IS NOT NULL) GROUP BY UG, CODIGO"),
          {}}});
}

const QString DIARIO = QStringLiteral("CONDIA_TCE");
const QString MOVIMENTO_SOMADO = QStringLiteral("TCEMT_BALANCETE_MOVIMENTO");
const FragmentoSQL APAGAR_MOVIMENTO_SOMADO{QStringLiteral("DELETE FROM TCEMT_BALANCETE_MOVIMENTO"), {}};

// The period's dates and entry kinds.
struct Periodo {
    QDate inicio;    // S: the balance before it is everything dated before
    QDate fim;       // F: the movement is S to F
    QString tipos;   // C of the balance before
    QDate movimento; // the movement's first day (S again except in 13 and 14)
    QString tiposMovimento;
};

ResultadoBalancete calcular(const QSqlDatabase &banco, int mes, qlonglong entidade, int ano,
                            bool anteriorCalculado, bool movimentoSomado)
{
    const TabelaMemoria semN1 = consultar(
        banco, {QStringLiteral("select COUNT(BALCO) QUANTOS from conpla_tce WHERE N1 IS NULL"), {}});
    if (semN1.texto(0, 0).toLongLong() > 0)
        return {ResultadoBalancete::PlanoDesatualizado, MENSAGEM_PLANO_DESATUALIZADO};

    Periodo p;
    p.tipos = QStringLiteral(" AND B.IE<32 ");
    if (mes == 0) {
        p.inicio = p.fim = QDate(ano, 1, 1);
    } else if (mes <= 12) {
        p.inicio = QDate(ano, mes, mes == 1 ? 2 : 1);
        p.fim = QDate(ano, mes, QDate(ano, mes, 1).daysInMonth());
    } else {
        // The closing date is looked up before anything changes: without closing lines the stored period
        // is left as it is.
        const TabelaMemoria encerramento =
            consultar(banco, {QStringLiteral("SELECT FIRST 1 DATAE FROM CONDIA_TCE WHERE IE=34"), {}});
        if (encerramento.quantidade() == 0 || encerramento.nulo(0, 0))
            return {ResultadoBalancete::SemEncerramento,
                    mes == 13
                        ? QStringLiteral("Não foi encontrado nenhum lançamento de encerramento! Portanto "
                                         "não será possível calcular o balancete!")
                        : QStringLiteral("Não foi encontrado nenhum lançamento de finalização! Portanto "
                                         "não será possível calcular o balancete!")};
        const QDate data = encerramento.valor(0, 0).toDate();
        p.inicio = p.fim = data.addDays(1);
        if (mes == 14)
            p.tipos = QStringLiteral(" AND B.IE<=33 ");
        p.movimento = data;
        p.tiposMovimento =
            mes == 13 ? QStringLiteral(" AND (B.IE>=32 and B.IE<=33) ") : QStringLiteral(" AND (B.IE=34) ");
    }
    if (!p.movimento.isValid()) {
        p.movimento = p.inicio;
        p.tiposMovimento = p.tipos;
    }
    const QDate fimMovimento = mes > 12 ? p.movimento : p.fim;

    TransacaoGravacao transacao(banco);
    executar(banco, {QStringLiteral("DELETE FROM conpla_tce_mes where mes = ? and UG = ?"), {mes, entidade}});
    // The balance before the period opens every account that has one. After the previous month, computed
    // just before, it is that month's closing balance of every account it holds: the months are
    // contiguous, so those are exactly the accounts with lines before this period and their balances.
    if (anteriorCalculado && mes >= 1 && mes <= 12)
        executar(banco,
                 {QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, SALDO_FINAL, "
                                 "CREDI, DEBIT) SELECT CAST(? AS INTEGER), UG, BALCO, SALDO_FINAL, "
                                 "SALDO_FINAL, 0, 0 FROM CONPLA_TCE_MES WHERE MES = ? AND UG = ?"),
                  {mes, mes - 1, entidade}});
    else
        executar(
            banco,
            juntar({{QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, SALDO_FINAL, "
                                    "CREDI, DEBIT) SELECT CAST(? AS INTEGER), S.UG, S.CODIGO, S.DEBIT - "
                                    "S.CREDI, S.DEBIT - S.CREDI, 0, 0 FROM ("),
                     {mes}},
                    linhasPorConta(
                        DIARIO, juntar({{QStringLiteral("B.UG = ? AND B.DATAE < ? "), {entidade, p.inicio}},
                                        {p.tipos, {}}})),
                    {QStringLiteral(") S"), {}}}));
    // The period's movement over it; an account moved without a balance before starts from 0.
    const FragmentoSQL movimento =
        movimentoSomado && mes <= 12
            ? linhasPorConta(MOVIMENTO_SOMADO,
                             {QStringLiteral("B.UG = ? AND B.PERIODO = ? "), {entidade, mes}})
            : linhasPorConta(DIARIO, juntar({{QStringLiteral("B.UG = ? AND B.DATAE >= ? AND B.DATAE <= ? "),
                                              {entidade, p.movimento, fimMovimento}},
                                             {p.tiposMovimento, {}}}));
    executar(
        banco,
        juntar(
            {{QStringLiteral("MERGE INTO CONPLA_TCE_MES T USING (SELECT CAST(? AS INTEGER) AS MES, M.UG, "
                             "M.CODIGO, M.CREDI, M.DEBIT FROM ("),
              {mes}},
             movimento,
             {QStringLiteral(
                  ") M) S ON T.MES = S.MES AND T.UG = S.UG AND T.BALCO = S.CODIGO "
                  "WHEN MATCHED THEN UPDATE SET T.SALDO_INICIAL = COALESCE(T.SALDO_INICIAL, 0), "
                  "T.CREDI = S.CREDI, T.DEBIT = S.DEBIT, "
                  "T.SALDO_FINAL = COALESCE(T.SALDO_INICIAL, 0) + S.DEBIT - S.CREDI "
                  "WHEN NOT MATCHED THEN INSERT (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL) "
                  "VALUES (S.MES, S.UG, S.CODIGO, 0, S.CREDI, S.DEBIT, S.DEBIT - S.CREDI)"),
              {}}}));
    transacao.confirmarOuFalhar();
    return {};
}

} // namespace

ResultadoBalancete CALCULA_BALANCETE(const QSqlDatabase &banco, int mes, qlonglong entidade, int ano,
                                     bool anteriorCalculado, bool movimentoSomado)
{
    if (mes < 0 || mes > 14)
        throw ErroAplicacao(QStringLiteral("Período do balancete inválido: %1.").arg(mes));
    try {
        return calcular(banco, mes, entidade, ano, anteriorCalculado, movimentoSomado);
    } catch (const ErroBanco &e) {
        return {ResultadoBalancete::Falhou, e.mensagem()};
    }
}

bool SOMA_MOVIMENTO_BALANCETE(const QSqlDatabase &banco, int ate, qlonglong entidade, int ano)
{
    ate = qBound(0, ate, 12);
    // The periods' movement lines exactly: period 0 is 1 January, period 1 runs from 2 January, each
    // month to its last day, and only the kinds below 32, as calcular() reads them from the journal.
    const QDate primeiro(ano, 1, 1);
    const QDate ultimo = ate == 0 ? primeiro : QDate(ano, ate, 1).addMonths(1).addDays(-1);
    const FragmentoSQL soma{
        QStringLiteral("SELECT CASE WHEN B.DATAE < ? THEN 0 ELSE EXTRACT(MONTH FROM B.DATAE) END, B.UG, "
                       "B.BALCO, SUM(B.CREDI), SUM(B.DEBIT) FROM CONDIA_TCE B WHERE B.UG = ? AND "
                       "B.DATAE >= ? AND B.DATAE <= ? AND B.IE<32 GROUP BY 1, 2, 3"),
        {primeiro.addDays(1), entidade, primeiro, ultimo}};
    // The read is the file's own: the load benchmark replays it as a plain fetch.
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->consulta(soma.texto, soma.parametros);
    try {
        TransacaoGravacao transacao(banco);
        executar(banco, APAGAR_MOVIMENTO_SOMADO);
        executar(banco, juntar({{QStringLiteral("INSERT INTO TCEMT_BALANCETE_MOVIMENTO (PERIODO, UG, BALCO, "
                                                "CREDI, DEBIT) "),
                                 {}},
                                soma}));
        transacao.confirmarOuFalhar();
        return true;
    } catch (const ErroBanco &) {
        LIMPA_MOVIMENTO_BALANCETE(banco);
        return false;
    }
}

void LIMPA_MOVIMENTO_BALANCETE(const QSqlDatabase &banco)
{
    try {
        TransacaoGravacao transacao(banco);
        executar(banco, APAGAR_MOVIMENTO_SOMADO);
        transacao.confirmarOuFalhar();
    } catch (const ErroBanco &) {
        // Nothing to keep: the rows go with the connection anyway.
    }
}
