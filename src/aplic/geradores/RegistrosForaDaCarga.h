#pragma once

class ContextoGeracao;
class RegistroGeradores;

// The rows of the manual-entry registers kept under a period (PeriodosCarga) that the load would take by that
// period but does not send: kept under the planning load's month "00" or the initial load's "99" for a file
// that the load's list does not hold (rows of the database's exercise), or kept under the load's month (a
// norm: dated in it) for a later exercise than the database's (the policy of next year, say, which only the
// next exercise's database sends). The registers refuse such periods; each row kept before that gets a
// warning of its file in the load that would have taken it, naming the row and saying which loads send the
// file, so that no row is left out without a word. The registers are those of the pension fund's investments,
// policy, evaluation reports, fund managers, reserves, bonds and custodians, of the internal control, of the
// responsible persons' pay and of the non-official banks. Nothing is written to the database.
void avisarRegistrosForaDaCarga(ContextoGeracao &c);

// Registers it as a check of every load (RegistroGeradores::registrarAviso).
void registrarAvisoRegistrosForaDaCarga(RegistroGeradores &registro);
