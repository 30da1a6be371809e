#include "Anexos.h"

#include "AnexosExecucao.h"
#include "AnexosResponsaveisBalancetes.h"

void registrarTodosAnexos(RegistroAnexos &registro)
{
    registrarAnexosResponsaveisBalancetes(registro);
    registrarAnexosExecucao(registro);
}
