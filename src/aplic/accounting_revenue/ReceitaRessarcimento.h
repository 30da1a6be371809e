#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// RECEITA_RESSARCIMENTO.XML, monthly load: the month's credits to the court-chart accounts of
// reimbursement revenue (BALCO beginning "4192106" or "419329951") in the journal (CONDIA_TCE), one row
// per account, date and kind of movement, all of reimbursement kind 3 and naming the one PDF document of
// the month ("RR_" + year + month + "_00000.PDF"), whose absence is a warning.
void RECEITA_RESSARCIMENTO(ContextoGeracao &c);

// RENUNCIA_RECEITA.XML stands in the monthly list and writes nothing: only the progress moves.
void RENUNCIA_RECEITA(ContextoGeracao &c);

// Declares the layout RECEITA_RESSARCIMENTO and binds both generators.
void registrarGeradoresReceitaRessarcimento(TDMAplic2017 &dados, RegistroGeradores &registro);
