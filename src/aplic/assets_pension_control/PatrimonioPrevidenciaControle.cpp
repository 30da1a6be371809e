#include "PatrimonioPrevidenciaControle.h"

#include "BaixaBens.h"
#include "Bens.h"
#include "BensEmpenho.h"
#include "Depreciacao.h"
#include "Reavaliacao.h"

void registrarGeradoresPatrimonioPrevidenciaControle(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresBens(dados, registro);
    registrarGeradoresBaixaBens(dados, registro);
    registrarGeradoresBensEmpenho(dados, registro);
    registrarGeradoresDepreciacao(dados, registro);
    registrarGeradoresReavaliacao(dados, registro);
}
