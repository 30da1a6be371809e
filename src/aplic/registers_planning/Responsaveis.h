#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The responsible persons of the municipality (TCEMT_RESP) and their periods of activity
// (TCEMT_RESPATIV), with the debts, asset declarations and pay tied to them. Only the monthly load lists
// these files; every query but the pay's reads the whole municipality (the entity filter is off), since a
// responsible person answers for the municipality's entities alike.
//
// RESPONSAVEL.XML: one record per person with a start or an end of activity in the month (in January,
// every start from January on and every end up to January).
// RESPONSAVEL_PERIODO_ATIVIDADE.XML: every period row dated in the month; at its end it writes
// RESP_PERIODO_ATIVIDADE_FIM.XML, the closing of those periods (in January, every row up to January).
// RESPONSAVEL_SALDO_DIVIDA.XML: the debt balances dated in the month.
// RESPONSAVEL_DECLARACAO_BEM.XML and DECLARACAO_BENS.XML: the assets declared in periods of the month.
// REMUNERACAO_RESPONSAVEL.XML: the entity's pay rows entered for the month.

// Declares the layouts and binds the generators.
void registrarGeradoresResponsaveis(TDMAplic2017 &dados, RegistroGeradores &registro);

// The generator bodies, over the run's context.
void RESPONSAVEL(ContextoGeracao &c);
void RESPONSAVEL_PERIODO_ATIVIDADE(ContextoGeracao &c);
// The companion of RESPONSAVEL_PERIODO_ATIVIDADE: no item and no CRIAR_ARQ of its own, it shares its
// parent's error state and line of the file list.
void RESP_PERIODO_ATIVIDADE_FIM(ContextoGeracao &c);
void RESPONSAVEL_SALDO_DIVIDA(ContextoGeracao &c);
void RESPONSAVEL_DECLARACAO_BEM(ContextoGeracao &c);
void DECLARACAO_BENS(ContextoGeracao &c);
void REMUNERACAO_RESPONSAVEL(ContextoGeracao &c);
