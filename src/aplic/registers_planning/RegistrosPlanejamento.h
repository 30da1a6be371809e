#pragma once

class TDMAplic2017;
class RegistroGeradores;

// Sets up the register and planning group: declares the layouts of its files in the record-layout module
// and binds its generators to their methods in the registry. Called once where the program (or a test)
// sets up the module and the registry.
void registrarGeradoresRegistrosPlanejamento(TDMAplic2017 &dados, RegistroGeradores &registro);
