#pragma once

#include <QString>

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The budget revenue the entity collected in the load's month, by court revenue code at each of the
// code's levels and by source of funds (monthly load only):
// - RECEITA_ARRECADADA_BCO.XML: collection into bank accounts per day, bank, agency, account and account
//   type, with the deductions made through bank accounts (deduction lines, deduction headings and the
//   negative yields of codes "1328", reported as deductions);
// - RECEITA_ARRECADADA_OUTROS.XML: collection into cash accounts (BALCO beginning "3111") per day.
// Rows of one key add their amounts into one record.
void RECEITA_ARRECADADA_BCO(ContextoGeracao &c);
void RECEITA_ARRECADADA_OUTROS(ContextoGeracao &c);

// Declares the layouts Receita_Arrecadada_Bco and Receita_Arrecadada_Outros and binds the generators.
void registrarGeradoresReceitaArrecadada(TDMAplic2017 &dados, RegistroGeradores &registro);
