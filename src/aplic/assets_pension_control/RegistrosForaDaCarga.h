#pragma once

class ContextoGeracao;
class RegistroGeradores;

// The rows of the pension-fund and internal-control registers that the load would take by their period
// but does not send (PeriodosCarga): kept under the planning load's month "00" or the initial load's "99"
// for a file that the load's list does not hold (of the database's exercise), or kept under the load's month
// (a norm: dated in it) for a later exercise than the database's (the policy of next year, say, which only
// the next exercise's database sends). The registers refuse such periods; each row kept before that gets a warning of its file
// in the load that would have taken it, naming the row and saying which loads send the file, so that no
// row is left out without a word. Nothing is written to the database.
void avisarRegistrosForaDaCarga(ContextoGeracao &c);

// Registers it as a check of every load (RegistroGeradores::registrarAviso).
void registrarAvisoRegistrosForaDaCarga(RegistroGeradores &registro);
