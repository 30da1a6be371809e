#include "Licitacao.h"

#include "ComissaoLicitacao.h"
#include "DocumentoLicitacao.h"
#include "LimitesSancao.h"
#include "LoteItemLicitacao.h"
#include "ProcessoLicitatorio.h"

void registrarGeradoresLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    registrarGeradoresComissaoLicitacao(dados, registro);
    registrarGeradoresProcessoLicitatorio(dados, registro);
    registrarGeradoresDocumentoLicitacao(dados, registro);
    registrarGeradoresLoteItemLicitacao(dados, registro);
    registrarGeradoresLimitesSancao(dados, registro);
}
