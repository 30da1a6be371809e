#pragma once

class RegistroGeradores;
class TDMAplic2017;

// Declares the layouts and binds the generators of the procurement group: the process files with their
// documents, committees and invitees of the immediate-delivery load.
void registrarGeradoresLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro);
