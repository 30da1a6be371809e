#include "PatrimonioPrevidenciaControle.h"

#include "BaixaBens.h"
#include "Bens.h"
#include "BensEmpenho.h"
#include "Depreciacao.h"
#include "GestaoRPPS.h"
#include "InvestimentosRPPS.h"
#include "Previdencia.h"
#include "Reavaliacao.h"
#include "TitulosPublicosRPPS.h"
#include "Almoxarifado.h"
#include "Veiculos.h"
#include "Comodato.h"
#include "InventarioBens.h"
#include "DocumentosDiversos.h"
#include "Pessoal.h"
#include "ConselhoMunicipal.h"
#include "ControleInterno.h"
#include "PublicidadeLRF.h"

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
    registrarGeradoresPessoal(dados, registro);
    registrarGeradoresConselhoMunicipal(dados, registro);
    registrarGeradoresControleInterno(dados, registro);
    registrarGeradoresPublicidadeLRF(dados, registro);
}
