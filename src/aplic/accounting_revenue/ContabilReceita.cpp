#include "ContabilReceita.h"

#include "AnulacaoReceitaArrecadada.h"
#include "LancamentoContabilDiario.h"
#include "MetaArrecadacao.h"
#include "PrevisaoReceita.h"
#include "ReceitaArrecadada.h"

void registrarGeradoresContabilReceita(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresDiario(dados, registro);
    registrarGeradoresPrevisaoReceita(dados, registro);
    registrarGeradoresReceitaArrecadada(dados, registro);
    registrarGeradoresAnulacaoReceitaArrecadada(dados, registro);
    registrarGeradoresMetaArrecadacao(dados, registro);
}
