#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// TRANSFERENCIA_BANCARIA.XML: the month's transfers between the entity's own bank accounts (the origin
// account the entity's), one row per number, date and pair of accounts with the sum of their values; a
// transfer with a cash account on either side is left out. Bank and agency of both sides are checked.
void TRANSFERENCIA_BANCARIA(ContextoGeracao &c);
// TRANSFERENCIA_FINANCEIRA_RLZD.XML: the month's financial transfers the entity granted ("1") and received
// ("2") from the other entities of the municipality (none with an entity of type 8); a negative value is
// written positive under the other type. In December the granted and received totals are compared with the
// ordinary movement of accounts 35112000000 and 45112000000 in MOVIMENTO_CONTA_CONTABIL_TCEMT.XML of the same
// load folder.
void TRANSFERENCIA_FINANCEIRA_RLZD(ContextoGeracao &c);

// Declares the layouts Transferencia_Bancaria and Transferencia_Financeira_Rlzd and binds the generators.
void registrarGeradoresTransferencias(TDMAplic2017 &dados, RegistroGeradores &registro);
