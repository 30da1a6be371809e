#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// MOVIMENTO_BANCO.XML: one row per bank account of the entity that has treasury entries (ORDCAI) and is
// open in the load's month: the month's debits and credits and the balance up to the month. In the initial
// load, the opening balance of 1 January as debit and balance. The account's bank and agency are checked as
// in the other bank files.
void MOVIMENTO_BANCO(ContextoGeracao &c);
// MOVIMENTO_CAIXA.XML: the entity's cash movement, always at least one record. Monthly load: the debits and
// credits of the month on the court's cash accounts (1111101...) of the journal, and their balance from 1
// January to the month's last day. Initial load: the opening balance of the cash accounts.
void MOVIMENTO_CAIXA(ContextoGeracao &c);

// Declares the layouts Movimento_Banco and Movimento_Caixa and binds the generators.
void registrarGeradoresMovimentoCaixaBanco(TDMAplic2017 &dados, RegistroGeradores &registro);
