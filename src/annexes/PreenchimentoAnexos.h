#pragma once

#include <QString>

class TDM;

// Annexes VII (own pension fund, RPPS) and VIII (general regime, RGPS - INSS): the automatic fill of one
// month's rows from the budget execution, and the carry of the opening and closing balances over a year.
// Both work on the annex's chain of the data module (CdsVII or CdsVIII) and write in one transaction of
// their own: either every row is written or none is, and the chain is read again from the database.
enum class AnexoPrevidencia { VII, VIII };

// "VII" is annex VII; any other text annex VIII.
AnexoPrevidencia anexoPrevidencia(const QString &tipo);

struct ResultadoPreenchimento {
    bool ok = false;
    QString mensagem; // what the user is told (success or the reason nothing was written)
};

class PreenchimentoAnexos
{
  public:
    // Fills, for the month of the exercise (CADCLI.MEXER) and each entity (the one given, or all of
    // TABEMPRESA when empty), the liquidated and paid amounts of the employer part (budget expenditure of
    // category 3.1.91.13 for VII, 3.1.90.13 for VIII, by function and ficha type) and of the employee part
    // (extra-budgetary fichas of balance accounts 323205..323209) of each area. A row that exists keeps its
    // opening balances (VALOR1, VALOR5); the closing balances (VALOR4, VALOR8) are worked out from them.
    // Any row the database refuses rolls the whole fill back. Throws ErroBanco when a query fails, before
    // anything is written.
    static ResultadoPreenchimento preencher(TDM &dm, AnexoPrevidencia anexo, const QString &entidade,
                                            const QString &mes);

    // Carries the balances of an entity's rows of a year in month order: month "01" keeps its typed opening
    // balances, every later row opens with the closing balances of the row before it (0 when the year has
    // no row before it), and each closing balance is opening + liquidated - paid. A refused row rolls the
    // carry back and the result says so.
    static ResultadoPreenchimento atualizarSaldos(TDM &dm, AnexoPrevidencia anexo, int entidade,
                                                  const QString &ano);

    // The message of the help button: the criteria of the fill, one per line (lines end in CR).
    static QString criterios(AnexoPrevidencia anexo);
};
