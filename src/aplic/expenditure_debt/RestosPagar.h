#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The files of the payables carried over from earlier years (commitments on extra lines of ledger account
// 3211). INSCRICAO_RESTO_PAGAR.XML: the inscription of each carried-over commitment, processed and
// unprocessed, from the commitments of earlier years in the initial load and from the year-end inscription
// (FRESPA) in December. MOVIMENTO_RESTO_PAGAR.XML: the month's cancellations, liquidations, liquidation
// annulments, payments and payment annulments on them. ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML: the month's
// net liquidations of them by element and sub-element.
void INSCRICAO_RESTO_PAGAR(ContextoGeracao &c);
void MOVIMENTO_RESTO_PAGAR(ContextoGeracao &c);
void ITEM_RESTO_PAGAR_NAO_PROCESSAD(ContextoGeracao &c);

// Declares the layouts of the carried-over payables files and binds their generators.
void registrarGeradoresRestosPagar(TDMAplic2017 &dados, RegistroGeradores &registro);
