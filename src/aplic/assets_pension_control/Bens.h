#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The asset registers of the monthly load: the assets of the chosen entity acquired in the month, still
// held or written off in that month or later, and not received on loan. BENS_IMOVEIS.XML: the immovable
// assets (account 1232) with registry office, location, value, acquisition type, donor and law.
// BENS_MOVEIS.XML: the movable assets whose acquisition movement is booked on an account 1231, with
// value, acquisition type, invoice and donor.
void BENS_IMOVEIS(ContextoGeracao &c);
void BENS_MOVEIS(ContextoGeracao &c);

// Declares the layouts of the asset registers and binds their generators.
void registrarGeradoresBens(TDMAplic2017 &dados, RegistroGeradores &registro);
