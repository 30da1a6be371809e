#pragma once

class TDMAplic2017;
class RegistroGeradores;

// Sets up the asset, pension-fund and control group: declares the layouts of its files in the record-layout
// module, binds its generators in the registry and registers its check of the whole load (the rows of the
// pension-fund and internal-control registers that the load would take by their period but does not send).
void registrarGeradoresPatrimonioPrevidenciaControle(TDMAplic2017 &dados, RegistroGeradores &registro);
