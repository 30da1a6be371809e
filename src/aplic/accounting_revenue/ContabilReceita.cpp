#include "ContabilReceita.h"

#include "LancamentoContabilDiario.h"

void registrarGeradoresContabilReceita(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresDiario(dados, registro);
}
