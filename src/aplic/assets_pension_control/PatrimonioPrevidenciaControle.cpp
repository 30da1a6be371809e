/*
 * Gathers the registration of the whole asset, pension-fund and control group in one call, by
 * passing the same layout module and registry to each file family's own registration function.
 */
#include "PatrimonioPrevidenciaControle.h"

#include "Almoxarifado.h"
#include "BaixaBens.h"
#include "Bens.h"
#include "BensEmpenho.h"
#include "Comodato.h"
#include "ConselhoMunicipal.h"
#include "ControleInterno.h"
#include "Depreciacao.h"
#include "DocumentosDiversos.h"
#include "GestaoRPPS.h"
#include "InventarioBens.h"
#include "InvestimentosRPPS.h"
#include "Pessoal.h"
#include "Previdencia.h"
#include "PublicidadeLRF.h"
#include "Reavaliacao.h"
#include "TitulosPublicosRPPS.h"
#include "Veiculos.h"

// A new family of this group needs its header above and a call here; otherwise its layouts and
// generators are not set up by this function.
void registrarGeradoresPatrimonioPrevidenciaControle(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresBens(dados, registro);
    registrarGeradoresBaixaBens(dados, registro);
    registrarGeradoresBensEmpenho(dados, registro);
    registrarGeradoresDepreciacao(dados, registro);
    registrarGeradoresReavaliacao(dados, registro);
    registrarGeradoresInvestimentosRPPS(dados, registro);
    registrarGeradoresTitulosPublicosRPPS(dados, registro);
    registrarGeradoresGestaoRPPS(dados, registro);
    registrarGeradoresPrevidencia(dados, registro);
    registrarGeradoresAlmoxarifado(dados, registro);
    registrarGeradoresVeiculos(dados, registro);
    registrarGeradoresComodato(dados, registro);
    registrarGeradoresInventarioBens(dados, registro);
    registrarGeradoresDocumentosDiversos(dados, registro);
    // This call looks up names that must already be in the registry and throws ErroAplicacao on an
    // unknown one, which would skip the three calls below it.
    registrarGeradoresPessoal(dados, registro);
    registrarGeradoresConselhoMunicipal(dados, registro);
    registrarGeradoresControleInterno(dados, registro);
    registrarGeradoresPublicidadeLRF(dados, registro);
}
