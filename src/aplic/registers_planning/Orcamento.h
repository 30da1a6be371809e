#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The budget law and its appropriations: LOA.XML (the budget law with the totals of the whole
// municipality, planning and monthly loads), LOA_UG_DETALHE.XML (the budget of every entity, planning
// load) and DOTACAO.XML (the approved appropriations in the planning load, the fichas opened by credit in
// the month in the monthly load).

// Declares the layouts LOA, LOA_UG_DETALHE and Dotacao and binds the generators LOA, LOA_UG_DETALHE and
// DOTACAO.
void registrarGeradoresOrcamento(TDMAplic2017 &dados, RegistroGeradores &registro);

void LOA(ContextoGeracao &c);
void LOA_UG_DETALHE(ContextoGeracao &c);
void DOTACAO(ContextoGeracao &c);
