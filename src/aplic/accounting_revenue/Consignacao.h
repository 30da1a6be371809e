#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// CONSIGNACAO.XML, monthly load: the consignation accounts (court-chart accounts beginning "2188" that
// the suite registers as extra-budgetary, EXTRA.BALCO_TCE) with the December period of the trial balance
// (CONPLA_TCE_MES): balance at the start, credits, debits and the final balance, numbered from 1. The
// balance file computes only the periods before the load's month, so the file has rows only when
// December's trial balance has been stored.
void CONSIGNACAO(ContextoGeracao &c);

// Declares the layout CONSIGNACAO and binds the generator.
void registrarGeradoresConsignacao(TDMAplic2017 &dados, RegistroGeradores &registro);
