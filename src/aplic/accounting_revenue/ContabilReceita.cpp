#include "ContabilReceita.h"

#include "Consignacao.h"
#include "LancamentoContabilDiario.h"
#include "MovimentoContaContabil.h"
#include "ReceitaRessarcimento.h"
#include "SaldoContaContabil.h"
#include "UgReceita.h"

void registrarGeradoresContabilReceita(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresDiario(dados, registro);
    registrarGeradoresMovimentoContaContabil(dados, registro);
    registrarGeradoresSaldoContaContabil(dados, registro);
    registrarGeradoresConsignacao(dados, registro);
    registrarGeradoresReceitaRessarcimento(dados, registro);
    registrarGeradoresUgReceita(dados, registro);
}
