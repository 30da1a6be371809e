/*
 * Gathers the set-up of the group in one call: it hands the same layout module and the same
 * registry to the set-up function of each topic in turn, keeps no state and generates no file
 * itself.
 */
#include "ContabilReceita.h"

#include "AnulacaoReceitaArrecadada.h"
#include "Bancos.h"
#include "ConciliacaoBancaria.h"
#include "Consignacao.h"
#include "LancamentoContabilDiario.h"
#include "MetaArrecadacao.h"
#include "MovimentoCaixaBanco.h"
#include "MovimentoContaContabil.h"
#include "PrevisaoReceita.h"
#include "ReceitaArrecadada.h"
#include "ReceitaRessarcimento.h"
#include "SaldoContaContabil.h"
#include "Transferencias.h"
#include "UgReceita.h"

void registrarGeradoresContabilReceita(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // A topic takes part only through its call here. The journal's call, for one, defines the
    // fields of its layout and binds the function that fills it; without it this path would leave
    // both undone.
    registrarGeradoresDiario(dados, registro);
    registrarGeradoresPrevisaoReceita(dados, registro);
    registrarGeradoresReceitaArrecadada(dados, registro);
    registrarGeradoresAnulacaoReceitaArrecadada(dados, registro);
    registrarGeradoresMetaArrecadacao(dados, registro);
    registrarGeradoresMovimentoContaContabil(dados, registro);
    registrarGeradoresSaldoContaContabil(dados, registro);
    registrarGeradoresConsignacao(dados, registro);
    registrarGeradoresReceitaRessarcimento(dados, registro);
    registrarGeradoresUgReceita(dados, registro);
    registrarGeradoresBancos(dados, registro);
    registrarGeradoresMovimentoCaixaBanco(dados, registro);
    registrarGeradoresTransferencias(dados, registro);
    registrarGeradoresConciliacaoBancaria(dados, registro);
}
