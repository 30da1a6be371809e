#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The daily accounting journal in the court's chart: LANCAMENTO_CONTABIL_DIARIO_TCE.XML, one record per
// line of CONDIA_TCE whose account is in the court's chart (CONPLA_TCE), numbered within its entry, with
// the current-account text of the account's tag. The planning load reads the budget's opening events,
// the initial load the opening entries, the monthly load the month's ordinary entries (the closing ones in
// December). Before reading, the generator repairs the numbering of the journal (ReparosDiario).
void LANCAMENTO_CONTABIL_DIARIO_TCE(ContextoGeracao &c);

// Declares the layout LANCAMENTO_CONTABIL_DIARIO_TCE and binds the generator.
void registrarGeradoresDiario(TDMAplic2017 &dados, RegistroGeradores &registro);
