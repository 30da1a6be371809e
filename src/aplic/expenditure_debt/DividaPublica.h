#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The public-debt files. DIVIDA_PUBLICA.XML: the debts of the public-debt register inscribed in the
// load's month (monthly load) or up to 1 January of the exercise (initial load), each checked by its type
// (law, authorised value, other type, document, bank, creditor) and by its contract or bond.
// DIVIDA_PUBLICA_SALDO.XML (initial load): the balances dated before the exercise.
// MOVIMENTO_DIVIDA_PUBLICA.XML (monthly load): the month's liquidations, payments and their annulments of the
// commitments on the debt elements, each under the debt its commitment names. TITULO.XML writes nothing (the
// registry's empty item).
void DIVIDA_PUBLICA(ContextoGeracao &c);
void DIVIDA_PUBLICA_SALDO(ContextoGeracao &c);
void MOVIMENTO_DIVIDA_PUBLICA(ContextoGeracao &c);

// Declares the layouts of the public-debt files and binds their generators.
void registrarGeradoresDividaPublica(TDMAplic2017 &dados, RegistroGeradores &registro);
