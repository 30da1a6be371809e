#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The lots and items of the procurements of the immediate-delivery load (kind 8): the lots of the
// procurements judged by a global criterion (PROC_LICIT_LOTE.XML) and, for those that ended without award,
// their cancellation (CANCELAMENTO_PROC_LICIT_LOTE.XML); the items, single or grouped
// (ITEM_PROC_LICIT.XML), and their cancellation (CANCELAMENTO_ITEM_PROC_LICIT.XML). The lots and items are
// checked against the opening notice in the load folder, the cancellations against the lot and item files.
void PROC_LICIT_LOTE(ContextoGeracao &c);
void CANCELAMENTO_PROC_LICIT_LOTE(ContextoGeracao &c);
void ITEM_PROC_LICIT(ContextoGeracao &c);
void CANCELAMENTO_ITEM_PROC_LICIT(ContextoGeracao &c);

// Declares the four layouts and binds their generators.
void registrarGeradoresLoteItemLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro);
