#pragma once

class TDMAplic2017;
class RegistroGeradores;

// Sets up the accounting, revenue and treasury group: declares the layouts of its files in the
// record-layout module and binds its generators in the registry.
void registrarGeradoresContabilReceita(TDMAplic2017 &dados, RegistroGeradores &registro);
