#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The budget as it runs: UG_DESPESA.XML (monthly load: the liquidated expenditure of the month of the
// managing units of entity types 7 and 9, whatever entity was chosen), LRF_CRONOGRAMA_DESEMBOLSO.XML
// (monthly load, January only: the approved budget of the entity split into twelve monthly instalments)
// and TRANSFERENCIA_FINANCEIRA_PRVST.XML (planning load: the financial transfers between the
// municipality's entities that the transfer schedule foresees).

// Declares the layouts UG_Despesa, LRF_Cronograma_Desembolso and Transferencia_Financeira_Prvst and binds
// their generators.
void registrarGeradoresExecucaoOrcamentaria(TDMAplic2017 &dados, RegistroGeradores &registro);

void UG_DESPESA(ContextoGeracao &c);
void LRF_CRONOGRAMA_DESEMBOLSO(ContextoGeracao &c);
void TRANSFERENCIA_FINANCEIRA_PRVST(ContextoGeracao &c);
