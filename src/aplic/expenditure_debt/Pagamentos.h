#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The payment files of the monthly load, written as the data stand (no checks, nothing logged).
// PAGAMENTO_EMPENHO.XML: the month's payments per payment order and date, a payment consumed whole by
// withholdings listed with value 0. PAGAMENTO_EMPENHO_DOCUMENTO.XML: the cheques, transfers and cash that
// made them, splits of one payment by one document merged into one record. PAGAMENTO_EMPENHO_LIQUIDACAO.XML:
// which liquidation each payment settles. ANULACAO_PAGAMENTO_EMPENHO.XML: the month's payment annulments
// against the order they annul. RECIBO_PAGTO_EVENTUAL.XML: the receipts of occasional payments on the
// service and material elements.
void PAGAMENTO_EMPENHO(ContextoGeracao &c);
void PAGAMENTO_EMPENHO_DOCUMENTO(ContextoGeracao &c);
void PAGAMENTO_EMPENHO_LIQUIDACAO(ContextoGeracao &c);
void ANULACAO_PAGAMENTO_EMPENHO(ContextoGeracao &c);
void RECIBO_PAGTO_EVENTUAL(ContextoGeracao &c);

// Declares the layouts of the payment files and binds their generators.
void registrarGeradoresPagamentos(TDMAplic2017 &dados, RegistroGeradores &registro);
