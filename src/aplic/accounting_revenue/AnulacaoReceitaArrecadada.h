#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The annulments of collected revenue the entity booked in the load's month (monthly load only), by court
// revenue code at each level and by source of funds. An annulment is a revenue entry that names the entry
// it annuls (RECEIT.NLANC_ANULA); the annulled entry's account decides the side:
// - ANULACAO_ESTORNO_REC_ARREC_BCO.XML: annulments of bank collections, on the annulled entry's account
//   and date, and reversals of deductions made through bank accounts (positive entries on a deduction
//   line, on their own account and date); the first row of a key stays, since the key holds the
//   annulling entry;
// - ANULACAO_ESTORNO_REC_ARREC_OTR.XML: annulments of cash collections, one record per row.
void ANULACAO_ESTORNO_REC_ARREC_BCO(ContextoGeracao &c);
void ANULACAO_ESTORNO_REC_ARREC_OTR(ContextoGeracao &c);

// Declares the layouts of both files and binds the generators.
void registrarGeradoresAnulacaoReceitaArrecadada(TDMAplic2017 &dados, RegistroGeradores &registro);
