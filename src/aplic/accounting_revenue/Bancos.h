#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The entity's banking relations. Bank accounts are the DESCON accounts that are not cash accounts; every
// bank code is checked against the court's table banco. A failed check is an error of the row, which is
// written anyway.
//
// AGENCIA.XML: the agencies of the entity's accounts (one row per bank and agency): in the planning load
// those of the accounts opened up to 1 January of the exercise, in the monthly load those of the accounts
// opened in the month.
void AGENCIA(ContextoGeracao &c);
// BANCO_NAO_OFICIAL.XML: the non-official banks a law authorises, as the manual register TCEMT_BCONOF keeps
// them for the load's month ("00" in the planning load); a bank the court does not list as non-official is
// an error.
void BANCO_NAO_OFICIAL(ContextoGeracao &c);
// CONTA_BANCARIA.XML: the bank accounts opened in the month, with the entity's CNPJ and the nature of their
// funds. CONTA_BANCARIA_INATIVA.XML: those closed in the month.
void CONTA_BANCARIA(ContextoGeracao &c);
void CONTA_BANCARIA_INATIVA(ContextoGeracao &c);

// Declares the layouts Agencia, Banco_nao_Oficial, Conta_Bancaria, Conta_Bancaria_Inativa and binds the
// generators.
void registrarGeradoresBancos(TDMAplic2017 &dados, RegistroGeradores &registro);
