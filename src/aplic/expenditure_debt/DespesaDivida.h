#pragma once

class TDMAplic2017;
class RegistroGeradores;

// Sets up the expenditure and debt group: declares the layouts of its files in the record-layout module
// and binds its generators in the registry.
void registrarGeradoresDespesaDivida(TDMAplic2017 &dados, RegistroGeradores &registro);
