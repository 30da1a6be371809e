/*
 * Gathers the registrations of the procurement group behind one call, handing the same layout data
 * and generator registry to each part in turn. A new part of the group joins this call only when
 * its own registration function is added to the list.
 */
#include "Licitacao.h"

#include "AcompanhamentoContrato.h"
#include "ComissaoLicitacao.h"
#include "Consorcios.h"
#include "Contratado.h"
#include "Contrato.h"
#include "Convenios.h"
#include "DocumentoLicitacao.h"
#include "ExecucaoContrato.h"
#include "LimitesSancao.h"
#include "LoteItemLicitacao.h"
#include "ParticipacaoLicitacao.h"
#include "ProcessoLicitatorio.h"

void registrarGeradoresLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // No call returns a result to check, so an exception from one skips all the registrations
    // after it.
    registrarGeradoresComissaoLicitacao(dados, registro);
    registrarGeradoresProcessoLicitatorio(dados, registro);
    registrarGeradoresDocumentoLicitacao(dados, registro);
    registrarGeradoresContrato(dados, registro);
    registrarGeradoresAcompanhamentoContrato(dados, registro);
    registrarGeradoresContratado(dados, registro);
    registrarGeradoresLoteItemLicitacao(dados, registro);
    registrarGeradoresLimitesSancao(dados, registro);
    registrarGeradoresParticipacaoLicitacao(dados, registro);
    registrarGeradoresExecucaoContrato(dados, registro);
    registrarGeradoresConvenios(dados, registro);
    registrarGeradoresConsorcios(dados, registro);
}
