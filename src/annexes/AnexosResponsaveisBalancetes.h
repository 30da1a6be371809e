#pragma once

#include "ModeloAnexo.h"

// The annexes over the entity register and the court's monthly trial balance (CONPLA_TCE_MES, computed by
// the accounting files and only read here):
// - annex I, the entity's responsible persons: one framed card per person whose name is filled (authority,
//   accountant, treasurer, expense authoriser, finance secretary), whatever the month;
// - annex II, the trial balance of the financial system: every account of the month (with "Imprimir Somente
//   Contas Analiticas", only the accounts of group "P" whose financial indicator is "F"), the balances
//   split into debit and credit by their sign, and totals of the class accounts only ("10000".."90000");
// - annex III, the trial balance of the budgetary system: the accounts of group "O", the balances put in
//   the column of the account's nature, and totals over every row.
// Both trial balances add the movement from January up to the month, print the running totals of the rows
// printed so far in each page's footer ("SOMA:") when the launcher asks, and "TOTAL GERAL:" at the end.
DefinicaoAnexo anexoI();
DefinicaoAnexo anexoII();
DefinicaoAnexo anexoIII();

void registrarAnexosResponsaveisBalancetes(RegistroAnexos &registro);
