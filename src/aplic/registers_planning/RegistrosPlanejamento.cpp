/*
 * Runs the set-up routine of each area of the planning group in turn, handing all of them the same
 * layout module and the same registry. Nothing is kept here between calls: both objects belong to
 * the caller. A new area joins the group through its header above and one more call in this list.
 */
#include "RegistrosPlanejamento.h"

#include "AlteracoesOrcamento.h"
#include "AnexosLDO.h"
#include "CadastroGeral.h"
#include "Decretos.h"
#include "DiretrizesOrcamentarias.h"
#include "ExecucaoOrcamentaria.h"
#include "Leis.h"
#include "Orcamento.h"
#include "Orgaos.h"
#include "PlanoEstrategico.h"
#include "PlanoPlurianual.h"
#include "Responsaveis.h"

#include "DadosAplic2017.h"
#include "RegistroGeradores.h"

void registrarGeradoresRegistrosPlanejamento(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresOrgaos(dados, registro);
    registrarGeradoresCadastroGeral(dados, registro);
    registrarGeradoresLeis(dados, registro);
    registrarGeradoresResponsaveis(dados, registro);
    registrarGeradoresAnexosLDO(dados, registro);
    registrarGeradoresPlanoPlurianual(dados, registro);
    registrarGeradoresDiretrizesOrcamentarias(dados, registro);
    registrarGeradoresPlanoEstrategico(dados, registro);
    registrarGeradoresOrcamento(dados, registro);
    registrarGeradoresAlteracoesOrcamento(dados, registro);
    registrarGeradoresDecretos(dados, registro);
    registrarGeradoresExecucaoOrcamentaria(dados, registro);
}
