#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// MOVIMENTO_CONTA_CONTABIL_TCEMT.XML: the debit and credit totals of the journal in the court's chart
// (CONDIA_TCE joined to CONPLA_TCE) rolled up to the account's ancestors at the chart's eight levels, per
// account, date and kind of movement. The planning load reads the budget's opening events and the initial
// load the opening entries, all as opening movement ("1") on the one opening date; the monthly load reads
// the month's entries (the closing ones too in December). An account whose code repeats at two levels
// gives the same key twice: the first row is kept, the others counted (and, in developer mode, listed in
// CONTA_DUPLICADA.TXT of the load folder, beside the run's other side files). The bank-transfer file reads
// the movement file back.
void MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO(ContextoGeracao &c);

// Declares the layout Movimento_Conta_Contabil_TCEMT and binds the generator.
void registrarGeradoresMovimentoContaContabil(TDMAplic2017 &dados, RegistroGeradores &registro);
