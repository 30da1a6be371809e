/*
 * Passes the one registry through seven group functions in turn, each adding its own annexes, so a
 * new group takes effect only once its call stands in registrarTodosAnexos.
 */
#include "Anexos.h"

#include "AnexosBensBancos.h"
#include "AnexosDigitados.h"
#include "AnexosExecucao.h"
#include "AnexosLicitacoesContratos.h"
#include "AnexosResponsaveisBalancetes.h"
#include "ComparativoReceita.h"
#include "TermoVerificacao.h"

void registrarTodosAnexos(RegistroAnexos &registro)
{
    registrarAnexosResponsaveisBalancetes(registro);
    registrarAnexosExecucao(registro);
    registrarAnexosLicitacoesContratos(registro);
    registrarAnexosBensBancos(registro);
    registrarTermoVerificacao(registro);
    registrarComparativoReceita(registro);
    registrarAnexosDigitados(registro);
}
