#pragma once

#include <QString>

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The liquidation files of the monthly load. LIQUIDACAO_EMPENHO.XML: the month's liquidations with their
// supporting-document type (checked against the invoices and payments of the liquidation), the
// registration of the authoriser and of the person who attested it. ITEM_LIQUIDACAO_EMPENHO.XML: one item
// per liquidation and per liquidation annulment, down to the sub-detail, with the engineering-service
// type. ANULACAO_LIQUIDACAO_EMPENHO.XML: the month's liquidation annulments. LIQUIDACAO_EMPENHO_FONTE_REC.XML
// is vetoed and writes nothing.
void LIQUIDACAO_EMPENHO(ContextoGeracao &c);
void ITEM_LIQUIDACAO_EMPENHO(ContextoGeracao &c);
void ANULACAO_LIQUIDACAO_EMPENHO(ContextoGeracao &c);
void LIQUIDACAO_EMPENHO_FONTE_REC(ContextoGeracao &c);

// Declares the layouts of the liquidation files and binds their generators.
void registrarGeradoresLiquidacoes(TDMAplic2017 &dados, RegistroGeradores &registro);
