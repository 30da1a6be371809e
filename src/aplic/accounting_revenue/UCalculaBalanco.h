#pragma once

#include <QSqlDatabase>
#include <QString>

// The trial balance of the court's chart: CONPLA_TCE_MES holds, per period (0 the opening, 1 to 12 the
// months, 13 the closing entries, 14 the final closing), entity and account of every level, the balance
// before the period (debit minus credit), the period's debits and credits and the balance after it.
// Nothing else in the system writes the table.

// What became of one period.
struct ResultadoBalancete {
    enum Situacao {
        Calculado,          // the period was replaced whole
        PlanoDesatualizado, // an account of the chart has no N1: nothing was touched
        SemEncerramento,    // period 13 or 14 without a closing line (IE 34): the stored period stays
        Falhou,             // the database refused a statement: the period was rolled back as it was
    };
    Situacao situacao = Calculado;
    QString mensagem; // the text to show or log; empty when calculated
};

// The texts of the outdated chart: the message and its caption.
extern const QString MENSAGEM_PLANO_DESATUALIZADO;
extern const QString TITULO_PLANO_DESATUALIZADO;

// Computes period mes (0 to 14) of the entity in the exercise ano and stores it in CONPLA_TCE_MES, in one
// transaction of its own: the period's old rows are deleted and the new ones written set-based, every line
// of the journal (CONDIA_TCE) counted once toward its account and once toward each distinct ancestor
// (CONPLA_TCE.N1 to N8). Period 0 is the lines of 1 January, period 1 starts on 2 January; periods 13 and
// 14 sit on the date of the closing entries over the balance of everything before. A failure rolls the
// period back and is answered, never thrown; throws ErroAplicacao only for a period outside 0 to 14.
// anteriorCalculado says the caller has just computed period mes-1 of the same entity and exercise (it
// answered Calculado): a month (1 to 12) then takes its balance before from that period's closing
// balances instead of summing the journal from the start again, with the same result. movimentoSomado
// says SOMA_MOVIMENTO_BALANCETE has just summed the movement of this period (0 to 12) on the connection:
// the period reads those sums instead of the journal, with the same result.
ResultadoBalancete CALCULA_BALANCETE(const QSqlDatabase &banco, int mes, qlonglong entidade, int ano,
                                     bool anteriorCalculado = false, bool movimentoSomado = false);

// Sums the journal lines of periods 0 to ate (at most 12) of the entity in the exercise, per period and
// account, into TCEMT_BALANCETE_MOVIMENTO, a temporary table of the connection, in one read of the journal:
// the months computed one after the other then each read their sums instead of searching the journal for
// their lines. Answers false, with nothing kept, when the database refused (the periods then read the
// journal themselves); throws nothing.
bool SOMA_MOVIMENTO_BALANCETE(const QSqlDatabase &banco, int ate, qlonglong entidade, int ano);
// Empties the connection's summed movement; throws nothing.
void LIMPA_MOVIMENTO_BALANCETE(const QSqlDatabase &banco);
