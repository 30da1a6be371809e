#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// CONTRATO.XML of the monthly load: one row per contract or amendment document (court type 1 or 2) of the
// entity's contracts dated in the month of the exercise, with the amendment in force, value, dates, legal
// responsible, procurement and agreement and the names of the document files. It first reports the
// contracts signed in the month that have no document of the month, then exports the month's contract
// documents (DocumentosContrato) so the names it reports are the ones just exported.
void CONTRATO(ContextoGeracao &c);

// Declares the layout and binds the generator.
void registrarGeradoresContrato(TDMAplic2017 &dados, RegistroGeradores &registro);
