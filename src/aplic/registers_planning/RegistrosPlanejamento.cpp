#include "RegistrosPlanejamento.h"

#include "AnexosLDO.h"
#include "CadastroGeral.h"
#include "DiretrizesOrcamentarias.h"
#include "Leis.h"
#include "Orgaos.h"
#include "Responsaveis.h"
#include "PlanoEstrategico.h"
#include "PlanoPlurianual.h"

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
}
