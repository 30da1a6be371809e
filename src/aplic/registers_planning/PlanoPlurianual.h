#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The multi-year plan (PPA) files, read from the plan tables of the PPA/LDO module and the budget:
// PPA.XML (yearly goals of the plan's actions), PROGRAMA.XML, PROJETO_ATIVIDADE.XML and
// PRODUTO_UNIDADE_MEDIDA.XML in the planning load (the whole plan) and the monthly load (what came into
// being in the month); and, in the monthly load only, PPA_EXECUCAO.XML (the execution percentages typed
// into PPAExecucao.XML, every four months), ALTERACAO_PPA.XML and ALTERACAO_LDO.XML (the goal changes of
// laws in force from the month, one routine with two parameter sets).

// Declares the layouts and binds the generators.
void registrarGeradoresPlanoPlurianual(TDMAplic2017 &dados, RegistroGeradores &registro);

void PPA(ContextoGeracao &c);
void PROGRAMA(ContextoGeracao &c);
void PROJETO_ATIVIDADE(ContextoGeracao &c);
void PRODUTO_UNIDADE_MEDIDA(ContextoGeracao &c);
void PPA_EXECUCAO(ContextoGeracao &c);
void ALTERACAO_PPA(ContextoGeracao &c);
void ALTERACAO_LDO(ContextoGeracao &c);
