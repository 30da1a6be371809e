#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// SALDO_CONTA_CONTABIL_TCEMT.XML, monthly load from February on: recomputes the trial balance
// (CALCULA_BALANCETE) of every period from the opening to the previous month, each month from the closing
// balances of the one before, and writes, per account of every level, the debits and credits cumulated
// over those periods. January writes nothing and computes
// nothing. An outdated chart (an account without N1) is an error of the file and nothing is computed; a
// period the database refuses is rolled back, logged as an error of the file, and the others go on.
void SALDO_CONTA_CONTABIL_TCEMT(ContextoGeracao &c);

// Declares the layout SALDO_CONTA_CONTABIL_TCEMT and binds the generator.
void registrarGeradoresSaldoContaContabil(TDMAplic2017 &dados, RegistroGeradores &registro);
