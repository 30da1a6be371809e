#pragma once

class TDMAplic2017;
class RegistroGeradores;

// Sets up the asset, pension-fund and control group: declares the layouts of its files in the record-layout
// module and binds its generators in the registry.
void registrarGeradoresPatrimonioPrevidenciaControle(TDMAplic2017 &dados, RegistroGeradores &registro);
