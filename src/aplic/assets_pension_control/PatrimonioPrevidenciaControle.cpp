#include "PatrimonioPrevidenciaControle.h"

#include "BaixaBens.h"
#include "Bens.h"
#include "BensEmpenho.h"
#include "Depreciacao.h"
#include "Reavaliacao.h"
#include "Almoxarifado.h"
#include "Veiculos.h"
#include "Comodato.h"
#include "InventarioBens.h"

void registrarGeradoresPatrimonioPrevidenciaControle(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresBens(dados, registro);
    registrarGeradoresBaixaBens(dados, registro);
    registrarGeradoresBensEmpenho(dados, registro);
    registrarGeradoresDepreciacao(dados, registro);
    registrarGeradoresReavaliacao(dados, registro);
    registrarGeradoresAlmoxarifado(dados, registro);
    registrarGeradoresVeiculos(dados, registro);
    registrarGeradoresComodato(dados, registro);
    registrarGeradoresInventarioBens(dados, registro);
}
