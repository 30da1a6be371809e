#include "DespesaDivida.h"

#include "Empenhos.h"
#include "Liquidacoes.h"
#include "NotaFiscal.h"
#include "Pagamentos.h"
#include "RestosPagar.h"

void registrarGeradoresDespesaDivida(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresEmpenhos(dados, registro);
    registrarGeradoresLiquidacoes(dados, registro);
    registrarGeradoresPagamentos(dados, registro);
    registrarGeradoresNotaFiscal(dados, registro);
    registrarGeradoresRestosPagar(dados, registro);
}
