#include "RegistrosPlanejamento.h"

#include "AnexosLDO.h"
#include "CadastroGeral.h"
#include "DiretrizesOrcamentarias.h"
#include "Leis.h"
#include "Orgaos.h"
<<<<<<< HEAD
#include "Responsaveis.h"
=======
#include "PlanoEstrategico.h"
#include "PlanoPlurianual.h"
>>>>>>> i17

#include "DadosAplic2017.h"
#include "RegistroGeradores.h"

void registrarGeradoresRegistrosPlanejamento(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresOrgaos(dados, registro);
    registrarGeradoresCadastroGeral(dados, registro);
    registrarGeradoresLeis(dados, registro);
<<<<<<< HEAD
    registrarGeradoresResponsaveis(dados, registro);
    registrarGeradoresAnexosLDO(dados, registro);
=======
    registrarGeradoresPlanoPlurianual(dados, registro);
    registrarGeradoresDiretrizesOrcamentarias(dados, registro);
    registrarGeradoresPlanoEstrategico(dados, registro);
>>>>>>> i17
}
