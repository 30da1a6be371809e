#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The contract files that each report one kind of contract document, after exporting the month's documents
// of that kind (DocumentosContrato):
// PUBLICACAO_CONTRATO.XML: the publications of contracts and of their annulment, termination and stoppage
// (court types 4 to 7) dated in the month;
void PUBLICACAO_CONTRATO(ContextoGeracao &c);
// CONTRATO_ACOMPANHAMENTO.XML: the follow-up reports (type 3) dated in the month of the contracts of the
// types the court follows;
void CONTRATO_ACOMPANHAMENTO(ContextoGeracao &c);
// CONTRATO_FISCAL.XML: one row per inspector document (type 8, of any date) of each contract signed in the
// month; the initial load (month 99) lists none.
void CONTRATO_FISCAL(ContextoGeracao &c);

// Declares the layouts and binds the generators.
void registrarGeradoresAcompanhamentoContrato(TDMAplic2017 &dados, RegistroGeradores &registro);
