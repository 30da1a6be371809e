/*
 * Runs the registration of the five generator groups in turn on the same layout store and
 * registry, then adds the load check, which takes only the registry because it defines no layout.
 */
#include "GruposGeradores.h"

#include "ContabilReceita.h"
#include "DespesaDivida.h"
#include "Licitacao.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistrosForaDaCarga.h"
#include "RegistrosPlanejamento.h"

void registrarTodosGeradores(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresRegistrosPlanejamento(dados, registro);
    registrarGeradoresContabilReceita(dados, registro);
    registrarGeradoresDespesaDivida(dados, registro);
    registrarGeradoresLicitacao(dados, registro);
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    registrarAvisoRegistrosForaDaCarga(registro);
}
