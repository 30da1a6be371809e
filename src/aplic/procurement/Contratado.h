#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The contractor of each contract the month touches (signed in the month of the exercise, or with an
// amendment registered in it), by its punctuated CPF or CNPJ:
// CONTRATADO.XML: one row per such contract whose contractor is registered;
void CONTRATADO(ContextoGeracao &c);
// CONTRATADO_CERTIDAO.XML: the contractors' registration certificates dated for the court in the month; a
// certificate repeated under the same contract, amendment, type, contractor and number is left out with a
// warning.
void CONTRATADO_CERTIDAO(ContextoGeracao &c);

// Declares the layouts and binds the generators.
void registrarGeradoresContratado(TDMAplic2017 &dados, RegistroGeradores &registro);
