#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The active-debt files, tax (TRIBUT) and non-tax (NAO_TRIBUT), read from the system's debt tables that
// the active-debt registers keep. Every amount goes under the revenue code of its inscription and under
// each coarser level of that code, each translated into the court's revenue-specification code (an
// unknown code is logged once per file and written all the same).
// INSCRICAO_DIV_ATIVA_*: the monthly load lists the month's inscriptions, the initial load those of the
// years before the exercise. BAIXA_DIV_ATIVA_*: the month's write-offs (monthly load only).
// EXECUCAO_DIV_ATIVA_*: the month's executions, every execution in the initial load. The non-tax
// inscriptions and write-offs check their debtor (and the write-offs their inscription); nothing else is
// checked.
void INSCRICAO_DIV_ATIVA_TRIBUT(ContextoGeracao &c);
void INSCRICAO_DIV_ATIVA_NAO_TRIBUT(ContextoGeracao &c);
void BAIXA_DIV_ATIVA_TRIBUT(ContextoGeracao &c);
void BAIXA_DIV_ATIVA_NAO_TRIBUT(ContextoGeracao &c);
void EXECUCAO_DIV_ATIVA_TRIBUTARIA(ContextoGeracao &c);
void EXECUCAO_DIV_ATIVA_NAO_TRIBUT(ContextoGeracao &c);

// Declares the layouts of the active-debt files and binds their generators.
void registrarGeradoresDividaAtiva(TDMAplic2017 &dados, RegistroGeradores &registro);
