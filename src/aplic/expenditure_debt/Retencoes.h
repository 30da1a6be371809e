#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The withholding files of the monthly load: the amounts withheld from the payments of commitments
// (DESCSUB lines, whose revenue allocation gives the court's deduction type) and their reversals.
// DESCONTO_LIQUIDADO.XML: per commitment, liquidation, origin and type, the withholdings of the payment
// orders of the month. DESCONTO_LIQUIDADO_PAGO.XML: the same as paid, with date, sequence and bank account.
// ANULACAO_ESTORNO_DESC_LIQUIDAD.XML: withholdings of the liquidation annulments of the month.
// ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML: withholdings of the annulling payment orders of the month, one per line.
void DESCONTO_LIQUIDADO(ContextoGeracao &c);
void DESCONTO_LIQUIDADO_PAGO(ContextoGeracao &c);
void ANULACAO_ESTORNO_DESC_LIQUIDAD(ContextoGeracao &c);
void ANULACAO_ESTORNO_DESC_LIQ_PAGO(ContextoGeracao &c);

// Declares the layouts of the withholding files and binds their generators.
void registrarGeradoresRetencoes(TDMAplic2017 &dados, RegistroGeradores &registro);
