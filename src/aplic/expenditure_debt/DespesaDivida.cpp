/*
 * Hands the same data module and the same registry to the ten modules of the expenditure and debt
 * group, one after another. No layout or generator is defined here; each module declares and binds
 * its own in the call it receives.
 */
#include "DespesaDivida.h"

#include "Adiantamentos.h"
#include "DividaAtiva.h"
#include "DividaPublica.h"
#include "Diarias.h"
#include "Empenhos.h"
#include "Liquidacoes.h"
#include "NotaFiscal.h"
#include "Pagamentos.h"
#include "RestosPagar.h"
#include "Retencoes.h"

void registrarGeradoresDespesaDivida(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresEmpenhos(dados, registro);
    registrarGeradoresLiquidacoes(dados, registro);
    registrarGeradoresAdiantamentos(dados, registro);
    registrarGeradoresRetencoes(dados, registro);
    registrarGeradoresDiarias(dados, registro);
    registrarGeradoresPagamentos(dados, registro);
    registrarGeradoresNotaFiscal(dados, registro);
    registrarGeradoresRestosPagar(dados, registro);
    registrarGeradoresDividaAtiva(dados, registro);
    registrarGeradoresDividaPublica(dados, registro);
}
