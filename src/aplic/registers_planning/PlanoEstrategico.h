#pragma once

#include <QString>

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The twelve files of the strategic plan that goes with the multi-year plan (PPA), taken from the plan
// tables of the PPA/LDO module: an objective is a plan program (CODPROG), an initiative a plan action
// (CODACAO), a goal and an indicator a plan target of PPA_METAS. The planning load lists the targets,
// programs and actions of budgeted programs; the monthly load those of laws in force from the month, and,
// in December only, the follow-up files. One description per file and one routine for all of them.

// Declares the twelve layouts and binds the twelve generators.
void registrarGeradoresPlanoEstrategico(TDMAplic2017 &dados, RegistroGeradores &registro);

// Runs the member of the family named by its method ("PLANO_ESTRATEGICO_META", ...). Throws ErroAplicacao
// for a name that is none of them.
void geradorPlanoEstrategico(ContextoGeracao &c, const QString &metodo);
