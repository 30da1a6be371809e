#pragma once

#include <QString>

class ContextoGeracao;

// The first digit of every revenue deduction code of the accounting database (RECDIS and RECORC CODRE,
// RECORC_DEDUCOES CODRE_REF): the revenue queries leave these codes out, or take only them, by it.
inline const QString CodRECDeduz1 = QStringLiteral("9");

// Revenue codes of the accounting database as the court writes them, and the two checks the revenue
// generators run on the entity's revenue before reading it. They report through the generation log of
// the file being generated (ArqXML); none of them stops a generator or skips a row.

// The suite's revenue code ("1911.99.00.00", an origin code "1918.21.00.00.00", a court code or a leading
// part of one) as the court's ten-digit code grouped 1-1-1-1-2-2-2 ("1.9.1.1.99.00.00"): the points of
// the first sixteen characters dropped, the digits padded on the right with "0" and the first ten
// grouped; digits after the tenth are dropped. An empty or blank code gives "0.0.0.0.00.00.00".
QString codigoReceitaTribunal(const QString &Codigo);

// The court code of Codigo (codigoReceitaTribunal), looked up in ESPECIFICACAO_RECEITA, which the caller
// has loaded into CdsVer (ArqAplic) for the current file. A code the table lacks is logged once per file
// as an error naming the code as received ("VAZIO" for an empty code or one beginning with "0"); the
// code is returned either way and the caller writes it. Throws ErroAplicacao when CdsVer does not hold
// the court's table.
QString ProcuraReceitaManual(ContextoGeracao &ctx, const QString &Codigo);

// Every deduction of the entity's revenue budget (RECORC_DEDUCOES whose reference code begins with a
// deduction prefix) must carry its court code: one error naming the first that does not.
void FazAnaliseDeducao(ContextoGeracao &ctx);

// Every negative revenue entry of the load's month (budgetary, not a deduction, not under "1328") on the
// chosen side must name the entry it annuls: one error when any does not. Tipo "BANCO" looks at the bank
// accounts, any other text at the cash accounts (BALCO beginning "3111"). Only the chosen entity's
// revenue counts; entity 0 looks at every entity.
void VerificaReceitaAnulacaoDesconto(ContextoGeracao &ctx, const QString &Tipo);
