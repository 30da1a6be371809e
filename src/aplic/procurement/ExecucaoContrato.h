#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The contract files that export no document; each row names its contract by the contract and amendment
// numbers in court form and the contract's type:
// CONTRATO_APOSTILAMENTO.XML: the annotations launched in the month of the exercise, each with the name of
// the PDF the user places in the load folder (a warning while it is not there);
void CONTRATO_APOSTILAMENTO(ContextoGeracao &c);
// CONTRATO_DOTACAO.XML: the budget allocations of the contracts signed in the month, and again under each
// amendment launched in the month (then only the allocations on budget lines of the exercise);
void CONTRATO_DOTACAO(ContextoGeracao &c);
// PARALISACAO_RESCISAO_CONTRATO.XML: the contracts annulled, terminated or stopped in the month;
void PARALISACAO_RESCISAO_CONTRATO(ContextoGeracao &c);
// CONTRATO_EMPENHO.XML: the commitments of kind OR or GL issued in the month on a contract that has an
// allocation, one row per commitment;
void CONTRATO_EMPENHO(ContextoGeracao &c);
// CAUCAO_CONTRATO.XML and BAIXA_CAUCAO_CONTRATO.XML: never written; the step only advances the progress.
void CAUCAO_CONTRATO(ContextoGeracao &c);
void BAIXA_CAUCAO_CONTRATO(ContextoGeracao &c);

// Declares the layouts and binds the generators.
void registrarGeradoresExecucaoContrato(TDMAplic2017 &dados, RegistroGeradores &registro);
