#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// LDO.XML, the goals of the budget-guidelines law: for every plan action of a program marked for the LDO,
// the final financial and physical goal of the plan year the LDO covers. In the planning load the plan's
// own actions; in the monthly load those in force at the month's last day (January: the plan's own
// actions and those included by laws; the other months: the including and altering actions).

// Declares the layout LDO and binds the generator.
void registrarGeradoresDiretrizesOrcamentarias(TDMAplic2017 &dados, RegistroGeradores &registro);

void LDO(ContextoGeracao &c);
