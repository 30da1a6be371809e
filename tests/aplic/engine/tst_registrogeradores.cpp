/*
 * Checks the generator registry and the load-kind table against lists kept by hand in this test
 * program. For each load kind from 0 to 8 the tests ask a RegistroGeradores for its file list and
 * its call order, and compare both, order included, with the arrays below. Further tests follow
 * the links between item, method, file and record layout, search by file or method name, and bind
 * a function to a method. Helper functions turn the arrays and the registry's answers into
 * QStringList, so that a plain QCOMPARE settles each comparison. The tests that need a registry
 * build a local one, so none relies on what another left behind.
 */
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

#include <QSet>
#include <QtTest>

#include <typeinfo>

// The lists below are copied from the generator form's lists and the run driver's call orders as the
// system defines them, apart from the registry's table, so that a slip in either shows up here.
namespace
{

// clang-format off
// File list of the planning load, as the form shows it.
const char *const LISTA_PLANEJAMENTO[] = {
    "AUTORIZACAO_ABERTURA_CREDITO", "AGENCIA", "BANCO_NAO_OFICIAL", "DOCUMENTO_DIVERSO", "DOTACAO",
    "INICIATIVA_PROJETO_ATIVIDADE", "JUSTIFICATIVA_NAO_ENVIO_DOC (Vetado)", "LANCAMENTO_CONTABIL_DIARIO_TCE",
    "LDO", "LDO_AMF_COMPENSACAO", "LDO_AMF_META_FISCAL", "LDO_AMF_RENUNCIA_REC_AUMEN_DES",
    "LDO_ARF_PASSIVO_RISCOS", "LEI", "LEI_ALTERADA", "LOA", "LOA_UG_DETALHE", "LRF_ESTIMATIVA_IMPACTO",
    "MOVIMENTO_CONTA_CONTABIL_TCEMT", "ORGAO", "ORGAO_TIPO", "PLANO_ESTRAT_INDIC_INIC",
    "PLANO_ESTRAT_OBJET_ORGAO", "PLANO_ESTRATEGICO_INDICADOR", "PLANO_ESTRATEGICO_INICIATIVA",
    "PLANO_ESTRATEGICO_META", "PLANO_ESTRATEGICO_OBJETIVO", "PLANO_ESTRATEGICO_PPA", "PPA",
    "PREVISAO_RECEITA", "PRODUTO_UNIDADE_MEDIDA", "PROGRAMA", "PROGRAMA_CATEGORIA_ECONOMICA",
    "PROJETO_ATIVIDADE", "TRANSFERENCIA_FINANCEIRA_PRVST", "UNIDADE_ORCAMENTARIA",
};

// File list of the initial load.
const char *const LISTA_INICIAL[] = {
    "ALMOXARIFADO", "CONCILIACAO_BANCARIA", "CONTRATO_FISCAL (Novo 2015)", "CONTRATO_EMPENHO (Novo 2015)",
    "DECRETO_LEGISLATIVO", "DIVIDA_PUBLICA", "DIVIDA_PUBLICA_SALDO", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT",
    "EXECUCAO_DIV_ATIVA_TRIBUTARIA", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT",
    "INSCRICAO_RESTO_PAGAR", "JUSTIFICATIVA_NAO_ENVIO_DOC (Vetado)", "LANCAMENTO_CONTABIL_DIARIO_TCE",
    "LEI_ALTERACAO_PCCS", "MOVIMENTO_BANCO", "MOVIMENTO_CAIXA", "MOVIMENTO_CONTA_CONTABIL_TCEMT",
    "MOVIMENTO_MATERIAL", "ORGAO", "PESSOAL_CONTRATO_EFETIVADO", "RPPS_DESPESAS_ADMINISTRATIVAS (Novo 2017)",
    "RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO_DOCUMENTO", "RPPS_INVESTIMENTO_RENTABTOTAL (Novo 2017)",
    "RPPS_POLITICA_ANUAL_INVEST", "RPPS_TITULOS_PUBLICOS", "RPPS_TITULOS_PUBL_DOCUMENTO",
    "RPPS_TITULOS_PUBL_MOVIMENTACAO", "UNIDADE_ORCAMENTARIA",
};

// File list of the monthly load.
const char *const LISTA_MENSAL[] = {
    "ADIANTAMENTO", "AGENCIA", "ALMOXARIFADO", "ALTERACAO_CARGO_FUNCAO_PESSOAL (Folha Pagto.)",
    "ALTERACAO_LDO", "ALTERACAO_LOA", "ALTERACAO_PPA", "ANULACAO_EMPENHO", "ANULACAO_ESTORNO_DESC_LIQ_PAGO",
    "ANULACAO_ESTORNO_DESC_LIQUIDAD", "ANULACAO_ESTORNO_DIARIA", "ANULACAO_ESTORNO_REC_ARREC_BCO",
    "ANULACAO_ESTORNO_REC_ARREC_OTR", "ANULACAO_LIQUIDACAO_EMPENHO", "ANULACAO_PAGAMENTO_EMPENHO",
    "ATO_PESSOAL (Folha Pagto.)", "AUTORIZACAO_ABERTURA_CREDITO", "BAIXA_BENS_IMOVEIS", "BAIXA_BENS_MOVEIS",
    "BAIXA_CAUCAO_CONTRATO", "BAIXA_DIV_ATIVA_NAO_TRIBUT", "BAIXA_DIV_ATIVA_TRIBUT", "BANCO_NAO_OFICIAL",
    "BENEF_ASSISTENCIA_SOCIAL (Folha Pagto.)", "BENEF_ASSISTENCIA_SOCIAL_EMP (Folha Pagto.)", "BENS_IMOVEIS",
    "BENS_IMOVEIS_EMPENHO", "BENS_MOVEIS", "BENS_MOVEIS_EMPENHO", "BILHETE_PASSAGEM", "CADASTRO_GERAL",
    "CADASTRO_GERAL_SAD (Folha Pagto.)", "CADASTRO_GERAL_SOCIO",
    "CARGA_HORARIA_FUNCAO_PESSOAL (Folha Pagto.)", "CARGO_FUNC_PESS_UG_REMUNERAÇÃO (Folha Pagto.)",
    "CARGO_FUNC_PESS_UG_TABELA (Folha Pagto.)", "CARGO_FUNC_PESSOAL_VAGA (Folha Pagto.)",
    "CARGO_FUNCAO_PESSOAL_DIARIA (Folha Pagto.)", "CARGO_FUNCAO_PESSOAL_UG (Folha Pagto.)", "CAUCAO_CONTRATO",
    "COMISSAO_INV_BENS_MOVEIS", "COMISSAO_REAVALIACAO_BENS", "COMODATO_BENS", "CONCILIACAO_BANCARIA",
    "CONCURSO (Folha Pagto.)", "CONSELHO_MUNICIPAL", "CONSIGNACAO", "CONSORCIO_MUNICIPIOS_FIM",
    "CONSORCIO_MUNICIPIOS_INICIO", "CONTA_BANCARIA", "CONTA_BANCARIA_INATIVA", "CONTRATADO",
    "CONTRATADO_CERTIDAO", "CONTRATO", "CONTRATO_ACOMPANHAMENTO", "CONTRATO_APOSTILAMENTO",
    "CONTRATO_DOTACAO", "CONTRATO_FISCAL (Novo 2015)", "CONTRATO_EMPENHO (Novo 2015)",
    "CONTRATO_PESSOAL_TEMPORARIO (Folha Pagto.)", "CONTROLE_INTERNO_NORMAS", "CONTROLE_INTERNO_PLANO",
    "CONTROLE_INTERNO_SCI", "CONVENIO", "CONVENIO_PLANILHA_ITEM (Vetado)", "DECLARACAO_BENS (Vetado)",
    "DECRETO", "DEPRECIACAO_BENS_IMOVEIS", "DEPRECIACAO_BENS_MOVEIS", "DESCONTO_LIQUIDADO",
    "DESCONTO_LIQUIDADO_PAGO", "DEVOLUCAO_ADIANTAMENTO", "DIARIA", "DIVIDA_PUBLICA", "DOCUMENTO_DIVERSO",
    "DOCUMENTO_DIVERSO_PUBLICACAO", "DOTACAO", "EMPENHO", "EMPENHO_OBRA (Vetado)", "EMPENHO_OBRA_PROJETO",
    "EMPENHO_SUBFUNCAO", "ENGENHEIRO (Vetado)", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT",
    "EXECUCAO_DIV_ATIVA_TRIBUTARIA", "FOLHA_PAGAMENTO_INSS (Folha Pagto.)", "FORNECEDOR_SANCAO",
    "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT", "INSCRICAO_RESTO_PAGAR",
    "INVENTARIO_BENS_MOVEIS", "ITEM_COMODATO_BENS_IMOVEIS", "ITEM_COMODATO_BENS_MOVEIS",
    "ITEM_DEPRECIACAO_BENS_IMOVEIS", "ITEM_DEPRECIACAO_BENS_MOVEIS", "ITEM_LIQUIDACAO_EMPENHO",
    "ITEM_REAVALIACAO_BENS_IMOVEIS", "ITEM_REAVALIACAO_BENS_MOVEIS", "ITEM_RESTO_PAGAR_NAO_PROCESSAD",
    "JUSTIFICATIVA_NAO_ENVIO_DOC (Vetado)", "LANCAMENTO_CONTABIL_DIARIO_TCE", "LDO", "LEI",
    "LEI_ALTERACAO_PCCS", "LEI_ALTERADA", "LIQUIDACAO_EMPENHO", "LIQUIDACAO_EMPENHO_FONTE_REC (Vetado)",
    "LOA", "LRF_AUDIENCIA_PUBLICA (Vetado)", "LRF_CRONOGRAMA_DESEMBOLSO", "LRF_ESTIMATIVA_IMPACTO",
    "LRF_META_ARRECADACAO", "LRF_PUBLICACAO_ANEXOS (Vetado)", "MEMBRO_COM_INV_BENS_MOVEIS",
    "MEMBRO_COMISSAO_REAVALIAC_BENS", "MEMBRO_CONSELHO_MUNICIPAL", "MEMBRO_INVENTARIO_BENS_MOVEIS",
    "MOVIMENTO_BANCO", "MOVIMENTO_CAIXA", "MOVIMENTO_CONTA_CONTABIL_TCEMT", "MOVIMENTO_DIVIDA_PUBLICA",
    "MOVIMENTO_MATERIAL", "MOVIMENTO_MATERIAL_REQUISICAO", "MOVIMENTO_RESTO_PAGAR", "NOTA_EXPLICATIVA",
    "NOTA_FISCAL", "OBRA (Vetado)", "OBRA_ENGENHEIRO_FIM (Vetado)", "OBRA_ENGENHEIRO_INICIO (Vetado)",
    "OBRA_HISTORICO (Vetado)", "OBRA_ITEM (Vetado)", "OBRA_MEDICAO (Vetado)", "OBRA_MEDICAO_ITEM (Vetado)",
    "OBRA_MEDICAO_LIQUIDACAO (Vetado)", "OBRA_PLANILHA (Vetado)", "OBRA_PLANILHA_ITEM (Vetado)", "ORGAO",
    "ORGAO_TIPO", "PAGAMENTO_EMPENHO", "PAGAMENTO_EMPENHO_DOCUMENTO", "PAGAMENTO_EMPENHO_LIQUIDACAO",
    "PARALISACAO_RESCISAO_CONTRATO", "PARTICIPANTE_CONVENIO", "PARTICIPANTE_CONVENIO_CERTIDAO",
    "PESSOAL_CONTRATO_EFETIVADO (Novo 2015)", "PLANO_ESTRAT_INDIC_ACOMPANHAM", "PLANO_ESTRAT_META_ACOMPANHAM",
    "PLANO_ESTRAT_OBJET_ACOMPANHAM", "PPA", "PPA_EXECUCAO", "PRESTACAO_CONTAS_ADIANT_DOC",
    "PRESTACAO_CONTAS_ADIANTAMENTO", "PRESTACAO_CONTAS_CONVENIO", "PRESTACAO_CONTAS_DIARIA",
    "PREVIDENCIA_BENEFICIO", "PREVIDENCIA_CONTRIBUICAO", "PREVIDENCIA_FOLHA_SEGURADO",
    "PREVIDENCIA_ORIGEM_RECURSO", "PREVIDENCIA_SEGURADO_CONTRIB", "PREVISAO_RECEITA",
    "PROCESSO_LICITATORIO_LIMITES", "PRODUTO_UNIDADE_MEDIDA", "PROGRAMA", "PROJETO_ATIVIDADE",
    "PUBLICACAO_ATO_PESSOAL (Folha Pagto.)", "PUBLICACAO_CONTRATO",
    "PUBLICACAO_CONTRATO_PESSOAL (Folha Pagto.)", "PUBLICACAO_CONVENIO", "REAVALIACAO_BENS",
    "RECEITA_ARRECADADA_BCO", "RECEITA_ARRECADADA_OUTROS", "RECEITA_RESSARCIMENTO",
    "RECIBO_PAGTO (Folha Pagto.)", "RECIBO_PAGTO_EVENTUAL", "REMUNERACAO_RESPONSAVEL", "RENUNCIA_RECEITA",
    "RESCISAO_CONTRATO_PTEMPORARIO", "RESCISAO_CONVENIO", "RESPONSAVEL",
    "RESPONSAVEL_DECLARACAO_BEM (Vetado)", "RESPONSAVEL_PERIODO_ATIVIDADE", "RESPONSAVEL_SALDO_DIVIDA",
    "RETORNO_PESSOAL_CEDIDO (Folha Pagto.)", "RETORNO_PESSOAL_RECEBIDO (Folha Pagto.)",
    "REUNIAO_CONSELHO_MUNICIPAL", "RPPS_CONTRIB_PREVID_DEVIDO (Novo 2017)",
    "RPPS_CONTRIB_PREVID_PAGO (Novo 2017)", "RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO_DOCUMENTO",
    "RPPS_INVESTIMENTO_MOVIMENTACAO", "RPPS_PLANO_AMORTIZACAO", "RPPS_POLITICA_ANUAL_INVEST",
    "RPPS_REL_AVALIACAO_INVEST", "RPPS_RESERVAS_CONSTITUIDAS", "RPPS_RESULTADO_ATUARIAL",
    "RPPS_RESPONSAVEL_INVESTIMENTO", "RPPS_TITULOS_PUBL_CUSTODIANTE", "RPPS_TITULOS_PUBL_DOCUMENTO",
    "RPPS_TITULOS_PUBL_MOVIMENTACAO", "RPPS_TITULOS_PUBLICOS", "SALDO_CONTA_CONTABIL_TCEMT",
    "SEGURO_OBRIGATORIO_VEICULO", "SOLICITACAO", "TITULO", "TOMADA_CONTAS_ESPECIAL_FIM",
    "TOMADA_CONTAS_ESPECIAL_INICIO", "TRANSFERENCIA_BANCARIA", "TRANSFERENCIA_FINANCEIRA_RLZD", "UG_DESPESA",
    "UG_RECEITA", "UNIDADE_ORCAMENTARIA", "USO_MENSAL_VEICULO", "VEICULO", "PLANO_ESTRAT_INDIC_INIC",
    "PLANO_ESTRATEGICO_INICIATIVA", "INICIATIVA_PROJETO_ATIVIDADE", "PLANO_ESTRATEGICO_OBJETIVO",
    "PLANO_ESTRATEGICO_INDICADOR", "PLANO_ESTRAT_OBJET_ORGAO", "PROGRAMA_CATEGORIA_ECONOMICA",
    "PLANO_ESTRATEGICO_META",
};

// File list of the immediate-delivery load.
const char *const LISTA_ENVIO_IMEDIATO[] = {
    "APROVADO_CONCURSO (Folha Pagto.)", "APROVADO_CONCURSO_SEM_POSSE (Folha Pagto.)", "CADASTRO_GERAL",
    "CADASTRO_GERAL_SOCIO", "CANCELAMENTO_ITEM_PROC_LICIT", "CANCELAMENTO_PROC_LICIT_LOTE",
    "CARGO_FUNC_PESS_UG_REMUNERAÇÃO (Folha Pagto.)", "CARGO_FUNC_PESS_UG_TABELA (Folha Pagto.)",
    "CARGO_FUNC_PESSOAL_VAGA (Folha Pagto.)", "CARGO_FUNCAO_PESSOAL_DIARIA (Folha Pagto.)",
    "CARGO_FUNCAO_PESSOAL_UG (Folha Pagto.)", "CARGO_FUNCAO_PESSOAL_UG_PERFIL (Folha Pagto.)",
    "COMISSAO_CONCURSO (Folha Pagto.)", "COMISSAO_PROC_LICIT", "CONCURSO (Folha Pagto.)",
    "CONCURSO_ABERTURA_RETIFIC (Folha Pagto.)", "CONCURSO_ABERTURA_RETIFIC_FASE (Folha Pagto.)",
    "CONCURSO_DOCUMENTO (Folha Pagto.)", "CONCURSO_SITUACAO (Folha Pagto.)", "CONCURSO_VAGA (Folha Pagto.)",
    "CONVIDADO_PROC_LICIT", "DOCUMENTO_DIVERSO", "ITEM_PROC_LICIT", "JUSTIFICATIVA_NAO_ENVIO_DOC (Vetado)",
    "MEMBRO_COMISSAO_PROC_LICIT", "PARTICIPACAO_PROC_LICIT_ITEM", "PARTICIPACAO_PROC_LICIT_LOTE",
    "PARTICIPANTE_PROC_LICIT", "PARTICIPANTE_PROC_LICIT_CERTID", "PESSOAL (Folha Pagto.)",
    "PESSOAL_APROVADO_CONCURSO (Folha Pagto.)", "PESSOAL_CONTRATO_PTEMPORARIO (Folha Pagto.)",
    "PESSOAL_DEPENDENTE (Folha Pagto.)", "PESSOAL_DESCONTO_FOLHA_PAGTO (Folha Pagto.)",
    "PESSOAL_DOCUMENTO (Folha Pagto.)", "PESSOAL_EM_DISPOSICAO (Folha Pagto.)",
    "PESSOAL_FOLHA_PAGAMENTO (Folha Pagto.)", "PESSOAL_PREVIDENCIA (Folha Pagto.)",
    "PROC_BENEF_DESCONTO_TEMPO (Folha Pagto.)", "PROC_BENEF_MEDIA_CONTRIBUTIVA (Folha Pagto.)",
    "PROC_BENEF_PERIODO (Folha Pagto.)", "PROC_BENEF_PESSOA_REPRESENTADO (Folha Pagto.)",
    "PROC_BENEF_PREVID_DOCUMENTO (Folha Pagto.)", "PROC_BENEF_REMUNERAC_PROVENTO (Folha Pagto.)",
    "PROC_BENEF_VIDA_FUNCIONAL (Folha Pagto.)", "PROC_BENEFICIO_CERTIDAO (Folha Pagto.)",
    "PROC_BENEFICIO_PESSOA (Folha Pagto.)", "PROC_BENEFICIO_PREVIDENCIARIO (Folha Pagto.)",
    "PROC_LICIT_ABERTURA_RETIFIC", "PROC_LICIT_ORGAO_DEMANDANTE (Novo 2017)", "PROC_LICIT_LOTE",
    "PROCESSO_LICITATORIO", "PROCESSO_LICITATORIO_DOCUMENTO", "PROCESSO_LICITATORIO_DOTACAO",
    "PROCESSO_LICITATORIO_SITUACAO", "PUBLICACAO_PROC_LICIT (Vetado)", "SUBCONTRATACAO_PROC_LICIT",
};

// Call order of the planning load.
const char *const ORDEM_PLANEJAMENTO[] = {
    "AUTORIZACAO_ABERTURA_CREDITO_PLANEJ", "AGENCIA", "BANCO_NAO_OFICIAL", "DOTACAO",
    "LANCAMENTO_CONTABIL_DIARIO_TCE", "LDO", "LDO_AMF_META_FISCAL", "LDO_AMF_RENUNCIA_REC_AUMEN_DES",
    "LDO_AMF_COMPENSACAO", "LDO_ARF_PASSIVO_RISCOS", "LEI", "LEI_ALTERADA", "LOA", "LOA_UG_DETALHE",
    "LRF_ESTIMATIVA_IMPACTO", "MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO", "ORGAO", "ORGAO_TIPO", "PPA",
    "PREVISAO_RECEITA_NOVO", "PRODUTO_UNIDADE_MEDIDA", "PROGRAMA", "PROJETO_ATIVIDADE",
    "TRANSFERENCIA_FINANCEIRA_PRVST", "UNIDADE_ORCAMENTARIA", "PLANO_ESTRATEGICO_PPA",
    "PLANO_ESTRATEGICO_INICIATIVA", "PLANO_ESTRATEGICO_META", "PLANO_ESTRATEGICO_OBJETIVO",
    "PLANO_ESTRAT_OBJET_ORGAO", "INICIATIVA_PROJETO_ATIVIDADE", "PROGRAMA_CATEGORIA_ECONOMICA",
    "PLANO_ESTRATEGICO_INDICADOR", "PLANO_ESTRAT_INDIC_INIC", "DOCUMENTO_DIVERSO",
    "JUSTIFICATIVA_NAO_ENVIO_DOC",
};

// Call order of the initial load.
const char *const ORDEM_INICIAL[] = {
    "ALMOXARIFADO", "CONCILIACAO_BANCARIA", "CONTRATO_EMPENHO", "CONTRATO_FISCAL", "DIVIDA_PUBLICA",
    "DIVIDA_PUBLICA_SALDO", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_TRIBUTARIA",
    "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT", "INSCRICAO_RESTO_PAGAR",
    "LANCAMENTO_CONTABIL_DIARIO_TCE", "LEI_ALTERACAO_PCCS", "MOVIMENTO_BANCO", "MOVIMENTO_CAIXA",
    "MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO", "MOVIMENTO_MATERIAL", "ORGAO", "PESSOAL_CONTRATO_EFETIVADO",
    "RPPS_CONTRIB_PREVID_DEVIDO", "RPPS_CONTRIB_PREVID_PAGO", "RPPS_DESPESAS_ADMINISTRATIVAS",
    "RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO_DOCUMENTO", "RPPS_INVESTIMENTO_RENTABTOTAL",
    "RPPS_POLITICA_ANUAL_INVEST", "RPPS_TITULOS_PUBLICOS", "RPPS_TITULOS_PUBL_DOCUMENTO",
    "RPPS_TITULOS_PUBL_MOVIMENTACAO", "UNIDADE_ORCAMENTARIA", "JUSTIFICATIVA_NAO_ENVIO_DOC",
};

// Call order of the monthly load.
const char *const ORDEM_MENSAL[] = {
    "ADIANTAMENTO", "AGENCIA", "ALMOXARIFADO", "ALTERACAO_CARGO_FUNCAO_PESSOAL", "ALTERACAO_LDO",
    "ALTERACAO_LOA", "ALTERACAO_PPA", "ANULACAO_EMPENHO", "ANULACAO_ESTORNO_DESC_LIQ_PAGO",
    "ANULACAO_ESTORNO_DESC_LIQUIDAD", "ANULACAO_ESTORNO_DIARIA", "ANULACAO_ESTORNO_REC_ARREC_BCO",
    "ANULACAO_ESTORNO_REC_ARREC_OTR", "ANULACAO_LIQUIDACAO_EMPENHO", "ANULACAO_PAGAMENTO_EMPENHO",
    "ATO_PESSOAL", "AUTORIZACAO_ABERTURA_CREDITO", "BAIXA_BENS_IMOVEIS", "BAIXA_BENS_MOVEIS",
    "BAIXA_CAUCAO_CONTRATO", "BAIXA_DIV_ATIVA_NAO_TRIBUT", "BAIXA_DIV_ATIVA_TRIBUT", "BANCO_NAO_OFICIAL",
    "BENEF_ASSISTENCIA_SOCIAL", "BENEF_ASSISTENCIA_SOCIAL_EMP", "EMPENHO", "BENS_IMOVEIS",
    "BENS_IMOVEIS_EMPENHO", "BENS_MOVEIS", "BENS_MOVEIS_EMPENHO", "BILHETE_PASSAGEM", "CADASTRO_GERAL",
    "CADASTRO_GERAL_SAD", "CADASTRO_GERAL_SOCIO", "CARGA_HORARIA_FUNCAO_PESSOAL",
    "CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "CARGO_FUNC_PESS_UG_TABELA", "CARGO_FUNC_PESSOAL_VAGA",
    "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG", "CAUCAO_CONTRATO", "COMISSAO_INV_BENS_MOVEIS",
    "COMISSAO_REAVALIACAO_BENS", "COMODATO_BENS", "CONCILIACAO_BANCARIA", "CONCURSO", "CONSELHO_MUNICIPAL",
    "CONSORCIO_MUNICIPIOS_FIM", "CONSORCIO_MUNICIPIOS_INICIO", "CONTA_BANCARIA", "CONTA_BANCARIA_INATIVA",
    "CONTRATADO", "CONTRATADO_CERTIDAO", "CONTRATO", "CONTRATO_APOSTILAMENTO", "CONTRATO_DOTACAO",
    "CONTRATO_EMPENHO", "CONTRATO_FISCAL", "CONTRATO_PESSOAL_TEMPORARIO", "CONTROLE_INTERNO_NORMAS",
    "CONTROLE_INTERNO_PLANO", "CONTROLE_INTERNO_SCI", "CONVENIO", "CONVENIO_PLANILHA_ITEM", "DECRETO",
    "DEPRECIACAO_BENS_IMOVEIS", "DEPRECIACAO_BENS_MOVEIS", "DESCONTO_LIQUIDADO", "DESCONTO_LIQUIDADO_PAGO",
    "DEVOLUCAO_ADIANTAMENTO", "DIARIA", "DIVIDA_PUBLICA", "DOTACAO", "EMPENHO_OBRA", "EMPENHO_OBRA_PROJETO",
    "EMPENHO_SUBFUNCAO", "ENGENHEIRO", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "EXECUCAO_DIV_ATIVA_TRIBUTARIA",
    "FOLHA_PAGAMENTO_INSS", "FORNECEDOR_SANCAO", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT",
    "INSCRICAO_DIV_ATIVA_TRIBUT", "INSCRICAO_RESTO_PAGAR", "INVENTARIO_BENS_MOVEIS",
    "ITEM_COMODATO_BENS_IMOVEIS", "ITEM_COMODATO_BENS_MOVEIS", "ITEM_DEPRECIACAO_BENS_IMOVEIS",
    "ITEM_DEPRECIACAO_BENS_MOVEIS", "ITEM_LIQUIDACAO_EMPENHO", "ITEM_REAVALIACAO_BENS_IMOVEIS",
    "ITEM_REAVALIACAO_BENS_MOVEIS", "ITEM_RESTO_PAGAR_NAO_PROCESSAD", "LANCAMENTO_CONTABIL_DIARIO_TCE", "LDO",
    "LEI", "LEI_ALTERACAO_PCCS", "LEI_ALTERADA", "LIQUIDACAO_EMPENHO", "LIQUIDACAO_EMPENHO_FONTE_REC", "LOA",
    "LRF_AUDIENCIA_PUBLICA", "LRF_CRONOGRAMA_DESEMBOLSO", "LRF_ESTIMATIVA_IMPACTO", "LRF_META_ARRECADACAO",
    "LRF_PUBLICACAO_ANEXOS", "MEMBRO_COM_INV_BENS_MOVEIS", "MEMBRO_COMISSAO_REAVALIAC_BENS",
    "MEMBRO_CONSELHO_MUNICIPAL", "MEMBRO_INVENTARIO_BENS_MOVEIS", "MOVIMENTO_BANCO", "MOVIMENTO_CAIXA",
    "MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO", "MOVIMENTO_DIVIDA_PUBLICA", "MOVIMENTO_MATERIAL",
    "MOVIMENTO_MATERIAL_REQUISICAO", "MOVIMENTO_RESTO_PAGAR", "NOTA_EXPLICATIVA", "NOTA_FISCAL", "OBRA",
    "OBRA_ENGENHEIRO_FIM", "OBRA_ENGENHEIRO_INICIO", "OBRA_HISTORICO", "OBRA_ITEM", "OBRA_MEDICAO",
    "OBRA_MEDICAO_ITEM", "OBRA_MEDICAO_LIQUIDACAO", "OBRA_PLANILHA", "OBRA_PLANILHA_ITEM", "ORGAO",
    "ORGAO_TIPO", "PAGAMENTO_EMPENHO", "PAGAMENTO_EMPENHO_DOCUMENTO", "PAGAMENTO_EMPENHO_LIQUIDACAO",
    "PARALISACAO_RESCISAO_CONTRATO", "PARTICIPANTE_CONVENIO", "PARTICIPANTE_CONVENIO_CERTIDAO",
    "PESSOAL_CONTRATO_EFETIVADO", "PPA", "PPA_EXECUCAO", "PRESTACAO_CONTAS_ADIANT_DOC",
    "PRESTACAO_CONTAS_ADIANTAMENTO", "PRESTACAO_CONTAS_CONVENIO", "PRESTACAO_CONTAS_DIARIA",
    "PREVIDENCIA_BENEFICIO", "PREVIDENCIA_CONTRIBUICAO", "PREVIDENCIA_FOLHA_SEGURADO",
    "PREVIDENCIA_ORIGEM_RECURSO", "PREVIDENCIA_SEGURADO_CONTRIB", "PREVISAO_RECEITA_NOVO",
    "PROCESSO_LICITATORIO_LIMITES", "PRODUTO_UNIDADE_MEDIDA", "PROGRAMA", "PROJETO_ATIVIDADE",
    "PUBLICACAO_ATO_PESSOAL", "PUBLICACAO_CONTRATO", "PUBLICACAO_CONTRATO_PESSOAL", "PUBLICACAO_CONVENIO",
    "REAVALIACAO_BENS", "RECEITA_ARRECADADA_BCO", "RECEITA_ARRECADADA_OUTROS", "RECEITA_RESSARCIMENTO",
    "RECIBO_PAGTO", "RECIBO_PAGTO_EVENTUAL", "REMUNERACAO_RESPONSAVEL", "RENUNCIA_RECEITA",
    "RESCISAO_CONTRATO_PTEMPORARIO", "RESCISAO_CONVENIO", "RESPONSAVEL", "RESPONSAVEL_DECLARACAO_BEM",
    "RESPONSAVEL_PERIODO_ATIVIDADE", "RESPONSAVEL_SALDO_DIVIDA", "RETORNO_PESSOAL_CEDIDO",
    "RETORNO_PESSOAL_RECEBIDO", "REUNIAO_CONSELHO_MUNICIPAL", "SALDO_CONTA_CONTABIL_TCEMT",
    "SEGURO_OBRIGATORIO_VEICULO", "SOLICITACAO", "TITULO", "TOMADA_CONTAS_ESPECIAL_FIM",
    "TOMADA_CONTAS_ESPECIAL_INICIO", "TRANSFERENCIA_BANCARIA", "TRANSFERENCIA_FINANCEIRA_RLZD", "UG_DESPESA",
    "UG_RECEITA", "USO_MENSAL_VEICULO", "UNIDADE_ORCAMENTARIA", "VEICULO", "DECLARACAO_BENS",
    "PLANO_ESTRAT_META_ACOMPANHAM", "PLANO_ESTRAT_OBJET_ACOMPANHAM", "PLANO_ESTRAT_INDIC_ACOMPANHAM",
    "RPPS_REL_AVALIACAO_INVEST", "CONTRATO_ACOMPANHAMENTO", "CONSIGNACAO", "RPPS_CONTRIB_PREVID_DEVIDO",
    "RPPS_CONTRIB_PREVID_PAGO", "RPPS_INVESTIMENTO", "RPPS_INVESTIMENTO_DOCUMENTO",
    "RPPS_INVESTIMENTO_MOVIMENTACAO", "RPPS_TITULOS_PUBLICOS", "RPPS_TITULOS_PUBL_CUSTODIANTE",
    "RPPS_TITULOS_PUBL_DOCUMENTO", "RPPS_TITULOS_PUBL_MOVIMENTACAO", "RPPS_PLANO_AMORTIZACAO",
    "RPPS_POLITICA_ANUAL_INVEST", "RPPS_RESPONSAVEL_INVESTIMENTO", "RPPS_RESERVAS_CONSTITUIDAS",
    "RPPS_RESULTADO_ATUARIAL", "PLANO_ESTRAT_INDIC_INIC", "PLANO_ESTRATEGICO_INICIATIVA",
    "INICIATIVA_PROJETO_ATIVIDADE", "PLANO_ESTRATEGICO_OBJETIVO", "PLANO_ESTRATEGICO_INDICADOR",
    "PLANO_ESTRAT_OBJET_ORGAO", "PROGRAMA_CATEGORIA_ECONOMICA", "PLANO_ESTRATEGICO_META", "DOCUMENTO_DIVERSO",
    "DOCUMENTO_DIVERSO_PUBLICACAO", "JUSTIFICATIVA_NAO_ENVIO_DOC",
};

// Call order of the immediate-delivery load.
const char *const ORDEM_ENVIO_IMEDIATO[] = {
    "CADASTRO_GERAL", "CADASTRO_GERAL_SOCIO", "COMISSAO_PROC_LICIT", "PROCESSO_LICITATORIO",
    "PROCESSO_LICITATORIO_DOTACAO", "PROCESSO_LICITATORIO_SITUACAO", "PROC_LICIT_ABERTURA_RETIFIC",
    "PROC_LICIT_ORGAO_DEMANDANTE", "PROCESSO_LICITATORIO_DOCUMENTO", "CONVIDADO_PROC_LICIT",
    "PROC_LICIT_LOTE", "CANCELAMENTO_PROC_LICIT_LOTE", "ITEM_PROC_LICIT", "CANCELAMENTO_ITEM_PROC_LICIT",
    "MEMBRO_COMISSAO_PROC_LICIT", "PARTICIPANTE_PROC_LICIT", "PARTICIPANTE_PROC_LICIT_CERTID",
    "PARTICIPACAO_PROC_LICIT_ITEM", "PARTICIPACAO_PROC_LICIT_LOTE", "SUBCONTRATACAO_PROC_LICIT",
    "PUBLICACAO_PROC_LICIT", "COMISSAO_CONCURSO", "PESSOAL", "PESSOAL_APROVADO_CONCURSO",
    "PESSOAL_CONTRATO_PTEMPORARIO", "PESSOAL_DEPENDENTE", "PESSOAL_DESCONTO_FOLHA_PAGTO", "PESSOAL_DOCUMENTO",
    "PESSOAL_EM_DISPOSICAO", "PESSOAL_FOLHA_PAGAMENTO", "PESSOAL_PREVIDENCIA", "APROVADO_CONCURSO",
    "APROVADO_CONCURSO_SEM_POSSE", "CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "CARGO_FUNC_PESS_UG_TABELA",
    "CARGO_FUNC_PESSOAL_VAGA", "CARGO_FUNCAO_PESSOAL_DIARIA", "CARGO_FUNCAO_PESSOAL_UG",
    "CARGO_FUNCAO_PESSOAL_UG_PERFIL", "CONCURSO", "CONCURSO_ABERTURA_RETIFIC",
    "CONCURSO_ABERTURA_RETIFIC_FASE", "CONCURSO_DOCUMENTO", "CONCURSO_SITUACAO", "CONCURSO_VAGA",
    "PROC_BENEF_DESCONTO_TEMPO", "PROC_BENEF_MEDIA_CONTRIBUTIVA", "PROC_BENEF_PERIODO",
    "PROC_BENEF_PESSOA_REPRESENTADO", "PROC_BENEF_PREVID_DOCUMENTO", "PROC_BENEF_REMUNERAC_PROVENTO",
    "PROC_BENEF_VIDA_FUNCIONAL", "PROC_BENEFICIO_CERTIDAO", "PROC_BENEFICIO_PESSOA",
    "PROC_BENEFICIO_PREVIDENCIARIO", "DOCUMENTO_DIVERSO", "JUSTIFICATIVA_NAO_ENVIO_DOC",
};
// clang-format on

template <size_t N> QStringList lista(const char *const (&a)[N])
{
    // The array comes in by reference so that its length N is deduced and the loop can walk it
    // without a count or an end marker. An entry can be added to one of the tables above without
    // touching this helper.
    QStringList l;
    // Decoding as UTF-8 matters for CARGO_FUNC_PESS_UG_REMUNERAÇÃO, whose Ç and à take two bytes
    // each; a Latin-1 reading would turn them into four other characters and the comparison would
    // fail. The order of the array is kept, because the callers compare order too.
    for (const char *s : a)
        l.append(QString::fromUtf8(s));
    return l;
}

// Gives the expected item texts of a kind, remarks such as " (Novo 2015)" included, in the order
// of the form. Compare the result with textos(), not with nomes(), which yields method names.
QStringList listaDoTipo(int tipo)
{
    switch (tipo) {
    case PecasPlanejamento:
        return lista(LISTA_PLANEJAMENTO);
    case CargaInicial:
        return lista(LISTA_INICIAL);
    case CargaMensal:
        return lista(LISTA_MENSAL);
    case CargaJulgamentoContas:
        return {QStringLiteral("DECRETO_LEGISLATIVO")};
    case CargaEnvioImediato:
        return lista(LISTA_ENVIO_IMEDIATO);
    // Kinds 4 to 7 end up here, each expecting the single item DOCUMENTO_DIVERSO. A number that is
    // no load kind would end up here as well, so this helper must not be used to state what an
    // unknown kind yields; tipoCargaDesconhecido tests that by itself.
    default:
        return {QStringLiteral("DOCUMENTO_DIVERSO")};
    }
}

// Gives the expected method names of a kind in the order of the calls. These are neither item
// texts nor file names: the item MOVIMENTO_CONTA_CONTABIL_TCEMT of the monthly load appears here
// as MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO, and CONTRATO_FISCAL comes without its remark.
QStringList ordemDoTipo(int tipo)
{
    switch (tipo) {
    case PecasPlanejamento:
        return lista(ORDEM_PLANEJAMENTO);
    case CargaInicial:
        return lista(ORDEM_INICIAL);
    case CargaMensal:
        return lista(ORDEM_MENSAL);
    case CargaJulgamentoContas:
        return {QStringLiteral("DECRETO_LEGISLATIVO")};
    case CargaEnvioImediato:
        return lista(ORDEM_ENVIO_IMEDIATO);
    default:
        return {QStringLiteral("DOCUMENTO_DIVERSO")};
    }
}

// The differences between a kind's file list and its call order that the system itself has: files
// listed but never generated, and generators called although the list offers no item for them.
struct Diferenca {
    // The kind the row belongs to, matched against the number under test in porTipoCarga.
    int tipo;
    // File names with their extension, separated by semicolons and in the order of the kind's file
    // list, since porTipoCarga collects the actual ones by walking that list.
    const char *arquivosSemChamada;
    // Method names without an extension, separated by semicolons and in call order, since
    // porTipoCarga collects the actual ones by walking the calls.
    const char *chamadasSemItem;
};
// A kind without a row here is expected to have no difference at all. The one row explains the
// counts of the initial load: 30 items, less DECRETO_LEGISLATIVO, plus the two RPPS_CONTRIB_PREVID
// calls, make 31 calls. Keep to one row per kind, because porTipoCarga assigns the lists of a
// matching row and a second one would replace the first.
const Diferenca DIFERENCAS[] = {
    {CargaInicial, "DECRETO_LEGISLATIVO.XML", "RPPS_CONTRIB_PREVID_DEVIDO;RPPS_CONTRIB_PREVID_PAGO"},
};

// Skipping empty parts means that a doubled or trailing semicolon adds no empty name, and that a
// field with no names gives an empty list instead of a list holding one empty string.
QStringList partes(const char *s)
{
    return QString::fromUtf8(s).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Reduces generators to their method names, keeping order and repeats, so that a failed QCOMPARE
// can show the differing name instead of a pointer. The list must hold no null pointer, as each
// entry is dereferenced directly.
QStringList nomes(const QList<const GeradorRegistrado *> &geradores)
{
    QStringList l;
    for (const auto *g : geradores)
        l.append(g->metodo);
    return l;
}

// Takes the text as the form shows it, remark included. The method behind an item can have another
// name, so this result belongs with listaDoTipo() and not with ordemDoTipo().
QStringList textos(const QList<ItemListaArquivos> &itens)
{
    QStringList l;
    for (const auto &it : itens)
        l.append(it.texto);
    return l;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. Renaming one of such a pair means renaming
// the other, or the test runs without its rows and its QFETCH finds no data.
class TstRegistroGeradores : public QObject
{
    Q_OBJECT

  private slots:
    // Pins the fixed values of each load kind. The columns are fetched by name and type in
    // tiposCarga, so a column renamed or retyped here has to change there too.
    void tiposCarga_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("bimestre");
        // The row names are the kind numbers, so a failure report points straight at the kind. The
        // load texts go through QStringLiteral because some hold letters outside ASCII, such as
        // the Ç of this one.
        QTest::newRow("0") << 0 << QStringLiteral("PEÇAS DE PLANEJAMENTO") << "00"
                           << "00"
                           << "01";
        QTest::newRow("1") << 1 << QStringLiteral("CARGA INICIAL") << "99"
                           << "99"
                           << "99";
        QTest::newRow("2") << 2 << QStringLiteral("CARGA MENSAL") << ""
                           << ""
                           << "";
        QTest::newRow("3") << 3 << QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS") << "99"
                           << "99"
                           << "99";
        // Kinds 4 to 7 are told apart by mes, which runs from 20 to 23 while dia and bimestre stay
        // at 99. Kinds 1 and 3 have 99 in all three, so these values alone do not identify a kind.
        QTest::newRow("4") << 4 << QStringLiteral("CARGA ESPECIAL DE CONTAS DE GOVERNO") << "20"
                           << "99"
                           << "99";
        QTest::newRow("5") << 5 << QStringLiteral("CARGA ESPECIAL DO PPA") << "21"
                           << "99"
                           << "99";
        QTest::newRow("6") << 6 << QStringLiteral("CARGA ESPECIAL DA LDO") << "22"
                           << "99"
                           << "99";
        QTest::newRow("7") << 7 << QStringLiteral("CARGA ESPECIAL DA LOA") << "23"
                           << "99"
                           << "99";
        QTest::newRow("8") << 8 << QStringLiteral("CARGA DE ENVIO IMEDIATO") << ""
                           << ""
                           << "";
    }
    void tiposCarga()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(QString, bimestre);
        // The returned record is bound by reference, and its own index is compared first: that
        // shows the lookup reached the record of this kind before its other values are judged.
        const DadosTipoCarga &d = dadosTipoCarga(tipo);
        QCOMPARE(d.indice, tipo);
        QCOMPARE(d.texto, texto);
        QCOMPARE(d.mes, mes);
        QCOMPARE(d.dia, dia);
        QCOMPARE(d.bimestre, bimestre);
        // The same text is reached in three more ways: by number, back from text to number, and by
        // position in the list of texts. The way back gives the right number only while no two
        // kinds share a text, and the last check holds only while the list stays in kind order.
        QCOMPARE(textoTipoCarga(tipo), texto);
        QCOMPARE(tipoCargaPorTexto(texto), tipo);
        QCOMPARE(textosTiposCarga().at(tipo), texto);
    }

    // Covers what happens just outside the valid range, which is 0 to 8: -1 lies right below it
    // and 9 right above. The functions answer differently on purpose of this test: a validity
    // check says no, a text comes back empty, a search gives -1, and the record lookup throws.
    void tipoCargaDesconhecido()
    {
        QCOMPARE(textosTiposCarga().size(), QTD_TIPOS_CARGA);
        QVERIFY(!tipoCargaValido(-1));
        QVERIFY(!tipoCargaValido(9));
        QVERIFY(textoTipoCarga(9).isEmpty());
        // The search by load text is exact about case: "CARGA MENSAL" gives 2, but the same words
        // in small letters give -1. Method and file names in the registry are looked up without
        // regard to case, so the two rules must not be mixed up.
        QCOMPARE(tipoCargaPorTexto(QStringLiteral("carga mensal")), -1);
        // Unlike the text lookup, the record lookup raises ErroAplicacao for an unknown kind.
        // Callers with an unchecked number have to test it first or be ready for the exception.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, dadosTipoCarga(9));
        RegistroGeradores r;
        // The registry itself does not throw for an unknown kind but hands back empty lists, so a
        // loop over them simply does nothing.
        QVERIFY(r.listaArquivos(9).isEmpty());
        QVERIFY(r.ordemChamada(-1).isEmpty());
    }

    // Holds the expected sizes for each kind. They are written as plain numbers besides the
    // arrays, so an entry dropped from both the registry and an array is still noticed. Adding a
    // generator means changing the array, the count here and, if it writes nothing, the last
    // column and the groups in semEscrita_data.
    void porTipoCarga_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("itens");
        QTest::addColumn<int>("chamadas");
        QTest::addColumn<int>("chamadasSemEscrita");
        QTest::newRow("planejamento") << 0 << 36 << 36 << 0;
        // The initial load is the one row where items and calls differ in number: one item has no
        // call and two calls have no item, so 30 - 1 + 2 = 31. The single call that writes nothing
        // is LEI_ALTERACAO_PCCS.
        QTest::newRow("inicial") << 1 << 30 << 31 << 1;
        // The 44 calls that write nothing are the groups of semEscrita_data that include kind 2: 6
        // shared with the immediate delivery, 13 payroll, 14 vetoed, 10 without a remark and 1
        // shared with the initial load.
        QTest::newRow("mensal") << 2 << 220 << 220 << 44;
        QTest::newRow("julgamento") << 3 << 1 << 1 << 0;
        QTest::newRow("governo") << 4 << 1 << 1 << 0;
        QTest::newRow("ppa") << 5 << 1 << 1 << 0;
        QTest::newRow("ldo") << 6 << 1 << 1 << 0;
        QTest::newRow("loa") << 7 << 1 << 1 << 0;
        // The 35 calls that write nothing are again a sum of groups in semEscrita_data: 28 for
        // this kind alone, 6 shared with the monthly load and 1 vetoed.
        QTest::newRow("envio imediato") << 8 << 57 << 57 << 35;
    }
    // Takes one kind through the whole registry: its items, its calls, the links between the two,
    // the known differences, and the files that the calls write. A failed check ends the test for
    // that kind, so later steps may rely on what earlier ones have shown.
    void porTipoCarga()
    {
        QFETCH(int, tipo);
        QFETCH(int, itens);
        QFETCH(int, chamadas);
        QFETCH(int, chamadasSemEscrita);
        RegistroGeradores r;

        // This local variable hides the helper function of the same name for the rest of the test.
        // The call to listaDoTipo() still works, because that function uses the helper in its own
        // scope.
        const QList<ItemListaArquivos> lista = r.listaArquivos(tipo);
        QCOMPARE(lista.size(), itens);
        QCOMPARE(textos(lista), listaDoTipo(tipo));

        // The entries point to generators held elsewhere, so the registry they came from stays
        // alive in this scope for as long as they are used.
        const QList<const GeradorRegistrado *> ordem = r.ordemChamada(tipo);
        QCOMPARE(ordem.size(), chamadas);
        // Order counts as much as content: the same names in another sequence make the comparison
        // fail. That is intended, since this list is the sequence in which the generators are
        // called.
        QCOMPARE(nomes(ordem), ordemDoTipo(tipo));
        int semEscrita = 0;
        for (const auto *g : ordem)
            semEscrita += g->semEscrita ? 1 : 0;
        QCOMPARE(semEscrita, chamadasSemEscrita);

        // Every item stands for the file of the generator the registry names for it.
        for (const auto &it : lista) {
            // An item names its generator by method, and the search must find it. The null check
            // comes before the pointer is used, and its message is the item text, so the faulty
            // entry is named in the report.
            const GeradorRegistrado *g = r.porMetodo(it.metodo);
            QVERIFY2(g, qPrintable(it.texto));
            QCOMPARE(g->arquivo, it.arquivo);
            // Cutting four characters removes the ".XML" ending: "CONTRATO_FISCAL.XML" becomes
            // "CONTRATO_FISCAL", with which the text "CONTRATO_FISCAL (Novo 2015)" begins. Only
            // the beginning is compared because a remark may follow.
            QVERIFY(it.texto.startsWith(it.arquivo.chopped(4)));
            // Pointers are compared here, so the search by file within this kind has to lead to
            // the very same registered generator, not just to one with equal values. This matters
            // for AUTORIZACAO_ABERTURA_CREDITO.XML, which belongs to different generators in
            // different kinds.
            QCOMPARE(r.porArquivo(it.arquivo, tipo), g);
        }

        // Items without a call and calls without an item are exactly the ones the system has.
        QStringList arquivosSemChamada, chamadasSemItem, esperadoArquivos, esperadoChamadas;
        // The result of porMetodo is used without a null check because the loop above has already
        // verified it for every item of this list. Keep the two loops in this order.
        for (const auto &it : lista)
            if (!r.porMetodo(it.metodo)->chamadoEm(tipo))
                arquivosSemChamada.append(it.arquivo);
        // An item position of 0 marks a generator that is called in this kind although the list
        // has no entry for it. Each generator in the call order is expected to have a
        // participation record for the kind, which is why the pointer is used directly.
        for (const auto *g : ordem)
            if (g->participacao(tipo)->item == 0)
                chamadasSemItem.append(g->metodo);
        // If no row matches, both expected lists stay empty and the kind must show no difference.
        // For the initial load the row gives one file and two methods.
        for (const Diferenca &d : DIFERENCAS)
            if (d.tipo == tipo) {
                esperadoArquivos = partes(d.arquivosSemChamada);
                esperadoChamadas = partes(d.chamadasSemItem);
            }
        // Both comparisons are exact, so a new difference fails, and so does a listed one that has
        // disappeared from the registry.
        QCOMPARE(arquivosSemChamada, esperadoArquivos);
        QCOMPARE(chamadasSemItem, esperadoChamadas);

        // No two generators of one kind write the same file.
        QSet<QString> escritos;
        // The set is local to one kind on purpose of the rule: two generators may share a file
        // across kinds, as AUTORIZACAO_ABERTURA_CREDITO and its _PLANEJ counterpart do, but within
        // one load the second would write over the same file name.
        for (const auto *g : ordem) {
            if (g->semEscrita)
                continue;
            // A generator may write a second, companion file, which must not clash with any other
            // file either. An empty companion name means there is none and has to be skipped, or
            // the second generator without a companion would look like a clash.
            for (const QString &a : {g->arquivo, g->arquivoCompanheiro}) {
                if (a.isEmpty())
                    continue;
                // Names are compared in upper case because two names that differ only in case are
                // the same file on a file system that ignores case, as on Windows.
                QVERIFY2(!escritos.contains(a.toUpper()), qPrintable(a));
                escritos.insert(a.toUpper());
            }
        }
    }

    // Payroll and vetoed items are shown disabled and unticked, and "Mostrar Ignorados" unticked hides
    // them; every other item starts ticked.
    void itensIgnorados_data()
    {
        QTest::addColumn<int>("tipo");
        // The rows come from the kind table itself, so a kind added there is covered without a
        // change here. The load text serves as the row name.
        for (int t = 0; t < QTD_TIPOS_CARGA; ++t)
            QTest::newRow(qPrintable(textoTipoCarga(t))) << t;
    }
    void itensIgnorados()
    {
        QFETCH(int, tipo);
        RegistroGeradores r;
        QStringList visiveis;
        // Without a second argument the list comes complete, ignored items included, which is what
        // the comparison with the filtered list further down needs.
        for (const auto &it : r.listaArquivos(tipo)) {
            // The rule is worked out here anew from the end of the text instead of calling
            // RegistroGeradores::itemIgnorado, so that the test does not repeat the registry's own
            // answer. Exact case is enough, since the lists spell these two remarks in one way.
            const bool ignorado = it.texto.endsWith(QLatin1String(" (Vetado)")) ||
                                  it.texto.endsWith(QLatin1String(" (Folha Pagto.)"));
            // The enabled and ticked states go together at the start: an ignored item has neither,
            // any other has both. Items with a " (Novo 2015)" or " (Novo 2017)" remark count among
            // the others.
            QCOMPARE(it.habilitado, !ignorado);
            QCOMPARE(it.marcado, !ignorado);
            if (!ignorado)
                visiveis.append(it.texto);
        }
        // The filtered list must equal the complete one with the ignored items taken out and the
        // order kept. In the planning load just one of the 36 items is vetoed, so 35 remain.
        QCOMPARE(textos(r.listaArquivos(tipo, false)), visiveis);
    }

    // These rows try the rule on made-up texts, including spellings that the real lists do not
    // use.
    void itemIgnoradoSemDistinguirCaixa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ignorado");
        QTest::newRow("vetado") << "OBRA (Vetado)" << true;
        QTest::newRow("VETADO") << "OBRA (VETADO)" << true;
        QTest::newRow("folha") << "ATO_PESSOAL (folha pagto.)" << true;
        QTest::newRow("novo") << "CONTRATO_FISCAL (Novo 2015)" << false;
        QTest::newRow("simples") << "EMPENHO" << false;
        // The remark counts only at the end of the text. With anything after it, the item is
        // treated as an ordinary one.
        QTest::newRow("no meio") << "OBRA (Vetado) X" << false;
    }
    void itemIgnoradoSemDistinguirCaixa()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ignorado);
        QCOMPARE(RegistroGeradores::itemIgnorado(texto), ignorado);
    }

    // The leading space belongs to each remark, so that a method name and its remark can simply be
    // joined, or the remark cut off again without leaving a blank. The sequence is fixed too. The
    // last two are the ones that make an item ignored; the first two are mere notes.
    void observacoesNaOrdemDaBusca()
    {
        QCOMPARE(RegistroGeradores::observacoesLista(),
                 QStringList({QStringLiteral(" (Novo 2015)"), QStringLiteral(" (Novo 2017)"),
                              QStringLiteral(" (Folha Pagto.)"), QStringLiteral(" (Vetado)")}));
    }

    // Every generator that writes has its layout in the record-layout module, for the same file; the
    // others name one only when the module has it.
    void layoutsNoModulo()
    {
        RegistroGeradores r;
        TDMAplic2017 dm;
        // Walks all registered generators whatever their kind, so one used in several kinds is
        // checked once.
        for (const auto &g : r.geradores()) {
            // QVERIFY2 and QCOMPARE return from the function they stand in, which here is the
            // lambda. A failed check therefore marks the test as failed and leaves the lambda,
            // while the loop goes on to the next generator. The return also keeps a null layout
            // from being used in the comparisons below it.
            const auto confere = [&](const QString &layout, const QString &arquivo) {
                const LayoutArquivo *l = dm.layout(layout);
                QVERIFY2(l, qPrintable(g.metodo + QStringLiteral(": ") + layout));
                // The name found must equal the name asked for, letter by letter, so the registry
                // has to spell the layout as the module does. The file name must agree as well,
                // which ties generator, layout and file together.
                QCOMPARE(l->dataset, layout);
                QCOMPARE(l->arquivo, arquivo);
            };
            // Three cases arise. A generator that writes must name a layout. One that writes
            // nothing may leave it out, but then the module must not find one for its file. One
            // that writes nothing and still names a layout goes through the same check as the
            // writers.
            if (!g.semEscrita)
                QVERIFY2(!g.layout.isEmpty(), qPrintable(g.metodo));
            else if (g.layout.isEmpty())
                QVERIFY2(!dm.layout(g.arquivo), qPrintable(g.metodo));
            if (!g.layout.isEmpty())
                confere(g.layout, g.arquivo);
            // A companion file and its layout come as a pair: either both are given or neither.
            // Without this check, a companion layout with no file would go unnoticed, because the
            // next step runs only when there is a file.
            QCOMPARE(g.arquivoCompanheiro.isEmpty(), g.layoutCompanheiro.isEmpty());
            if (!g.arquivoCompanheiro.isEmpty())
                confere(g.layoutCompanheiro, g.arquivoCompanheiro);
        }
    }

    // The generators that only name their file and advance the progress, by the kinds that call them
    // and the remark of their items there.
    void semEscrita_data()
    {
        QTest::addColumn<QList<int>>("tipos");
        QTest::addColumn<QString>("observacao");
        QTest::addColumn<QStringList>("metodos");
        const QString folha = QStringLiteral(" (Folha Pagto.)");
        const QString vetado = QStringLiteral(" (Vetado)");
        QTest::newRow("pessoal do envio imediato") << QList<int>{8} << folha
                                                   << QStringList{"PESSOAL",
                                                                  "PESSOAL_APROVADO_CONCURSO",
                                                                  "PESSOAL_CONTRATO_PTEMPORARIO",
                                                                  "PESSOAL_DEPENDENTE",
                                                                  "PESSOAL_DESCONTO_FOLHA_PAGTO",
                                                                  "PESSOAL_DOCUMENTO",
                                                                  "PESSOAL_EM_DISPOSICAO",
                                                                  "PESSOAL_FOLHA_PAGAMENTO",
                                                                  "PESSOAL_PREVIDENCIA",
                                                                  "APROVADO_CONCURSO",
                                                                  "APROVADO_CONCURSO_SEM_POSSE",
                                                                  "COMISSAO_CONCURSO",
                                                                  "CONCURSO_ABERTURA_RETIFIC",
                                                                  "CONCURSO_ABERTURA_RETIFIC_FASE",
                                                                  "CONCURSO_DOCUMENTO",
                                                                  "CONCURSO_SITUACAO",
                                                                  "CONCURSO_VAGA",
                                                                  "CARGO_FUNCAO_PESSOAL_UG_PERFIL",
                                                                  "PROC_BENEFICIO_CERTIDAO",
                                                                  "PROC_BENEFICIO_PESSOA",
                                                                  "PROC_BENEFICIO_PREVIDENCIARIO",
                                                                  "PROC_BENEF_DESCONTO_TEMPO",
                                                                  "PROC_BENEF_MEDIA_CONTRIBUTIVA",
                                                                  "PROC_BENEF_PERIODO",
                                                                  "PROC_BENEF_PESSOA_REPRESENTADO",
                                                                  "PROC_BENEF_PREVID_DOCUMENTO",
                                                                  "PROC_BENEF_REMUNERAC_PROVENTO",
                                                                  "PROC_BENEF_VIDA_FUNCIONAL"};
        // These six appear in the payroll items of two kinds. The kinds must be given in rising
        // order, because semEscrita collects them by counting upwards and compares the lists as
        // they are.
        QTest::newRow("pessoal mensal e envio imediato")
            << QList<int>{2, 8} << folha
            << QStringList{"CONCURSO",
                           "CARGO_FUNCAO_PESSOAL_DIARIA",
                           "CARGO_FUNCAO_PESSOAL_UG",
                           "CARGO_FUNC_PESSOAL_VAGA",
                           QStringLiteral("CARGO_FUNC_PESS_UG_REMUNERAÇÃO"),
                           "CARGO_FUNC_PESS_UG_TABELA"};
        QTest::newRow("pessoal mensal")
            << QList<int>{2} << folha
            << QStringList{
                   "ALTERACAO_CARGO_FUNCAO_PESSOAL", "ATO_PESSOAL",          "BENEF_ASSISTENCIA_SOCIAL",
                   "BENEF_ASSISTENCIA_SOCIAL_EMP",   "CADASTRO_GERAL_SAD",   "CARGA_HORARIA_FUNCAO_PESSOAL",
                   "CONTRATO_PESSOAL_TEMPORARIO",    "FOLHA_PAGAMENTO_INSS", "PUBLICACAO_ATO_PESSOAL",
                   "PUBLICACAO_CONTRATO_PESSOAL",    "RECIBO_PAGTO",         "RETORNO_PESSOAL_CEDIDO",
                   "RETORNO_PESSOAL_RECEBIDO"};
        QTest::newRow("vetados do mensal") << QList<int>{2} << vetado
                                           << QStringList{"ENGENHEIRO",
                                                          "OBRA",
                                                          "OBRA_ENGENHEIRO_INICIO",
                                                          "OBRA_ENGENHEIRO_FIM",
                                                          "OBRA_HISTORICO",
                                                          "OBRA_ITEM",
                                                          "OBRA_MEDICAO",
                                                          "OBRA_MEDICAO_ITEM",
                                                          "OBRA_MEDICAO_LIQUIDACAO",
                                                          "OBRA_PLANILHA",
                                                          "OBRA_PLANILHA_ITEM",
                                                          "EMPENHO_OBRA",
                                                          "LIQUIDACAO_EMPENHO_FONTE_REC",
                                                          "CONVENIO_PLANILHA_ITEM"};
        // These items carry no remark, so the form shows them enabled and ticked like any other,
        // although their generators write nothing. The remark of an item therefore does not tell
        // whether a file will result.
        QTest::newRow("mensal sem observação") << QList<int>{2} << QString()
                                               << QStringList{"PREVIDENCIA_SEGURADO_CONTRIB",
                                                              "RESCISAO_CONTRATO_PTEMPORARIO",
                                                              "TOMADA_CONTAS_ESPECIAL_FIM",
                                                              "TOMADA_CONTAS_ESPECIAL_INICIO",
                                                              "BILHETE_PASSAGEM",
                                                              "TITULO",
                                                              "CAUCAO_CONTRATO",
                                                              "BAIXA_CAUCAO_CONTRATO",
                                                              "RENUNCIA_RECEITA",
                                                              "NOTA_EXPLICATIVA"};
        // The one generator without output that the initial load calls, which accounts for the 1
        // in the counts of that kind in porTipoCarga_data.
        QTest::newRow("inicial e mensal")
            << QList<int>{1, 2} << QString() << QStringList{"LEI_ALTERACAO_PCCS"};
        QTest::newRow("vetado do envio imediato")
            << QList<int>{8} << vetado << QStringList{"PUBLICACAO_PROC_LICIT"};
    }
    void semEscrita()
    {
        QFETCH(QList<int>, tipos);
        QFETCH(QString, observacao);
        QFETCH(QStringList, metodos);
        RegistroGeradores r;
        for (const QString &m : metodos) {
            const GeradorRegistrado *g = r.porMetodo(m);
            QVERIFY2(g, qPrintable(m));
            QVERIFY2(g->semEscrita, qPrintable(m));
            // In these groups the file name is always the method name plus the extension. That is
            // not a rule for the whole registry: PREVISAO_RECEITA_NOVO writes
            // PREVISAO_RECEITA.XML.
            QCOMPARE(g->arquivo, m + QStringLiteral(".XML"));
            QList<int> chamadoEm;
            // All kinds are tried, not just the expected ones, so a call in one kind too many
            // fails as surely as a missing one.
            for (int t = 0; t < QTD_TIPOS_CARGA; ++t)
                if (g->chamadoEm(t))
                    chamadoEm.append(t);
            QCOMPARE(chamadoEm, tipos);
            // The item text is put together from method and remark, for example "OBRA" and "
            // (Vetado)" to "OBRA (Vetado)", and has to be the same in each kind of the group.
            for (int t : tipos)
                QCOMPARE(g->textoItem(t), m + observacao);
        }
    }

    void todosOsSemEscrita()
    {
        RegistroGeradores r;
        const QStringList sem = nomes(r.geradoresSemEscrita());
        // The total closes the gap that the groups in semEscrita_data leave open: they prove that
        // each named generator writes nothing, and this number proves that there are no others
        // besides them.
        QCOMPARE(sem.size(), 73);
        // The generators with a body that still never reach a file (their items are vetoed) are not among
        // them: they write when their item is ticked.
        for (const char *m : {"JUSTIFICATIVA_NAO_ENVIO_DOC", "LRF_AUDIENCIA_PUBLICA", "LRF_PUBLICACAO_ANEXOS",
                              "RESPONSAVEL_DECLARACAO_BEM", "DECLARACAO_BENS", "PESSOAL_CONTRATO_EFETIVADO"})
            QVERIFY2(!sem.contains(QString::fromUtf8(m)), m);
        // A set drops repeats, so equal sizes mean that no generator is listed twice. Otherwise a
        // repeat could make up for a missing one and the total would still be right.
        QSet<QString> unicos(sem.cbegin(), sem.cend());
        QCOMPARE(unicos.size(), sem.size());
    }

    // Where the kind is -1, the expected methods must be written in sorted order, because the test
    // sorts what it finds before comparing.
    void buscas_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo"); // -1: by file name in any kind
        QTest::addColumn<QStringList>("metodos");
        QTest::newRow("arquivo do próprio nome") << "EMPENHO.XML" << -1 << QStringList{"EMPENHO"};
        // Neither the extension nor the case is needed: "empenho" leads to the same generator as
        // "EMPENHO.XML".
        QTest::newRow("sem extensão, minúsculas") << "empenho" << -1 << QStringList{"EMPENHO"};
        // The search goes by the file that a generator writes and not by its method name, which
        // here has an additional _NOVO.
        QTest::newRow("método _NOVO") << "previsao_receita.xml" << -1 << QStringList{"PREVISAO_RECEITA_NOVO"};
        QTest::newRow("movimento contábil") << "MOVIMENTO_CONTA_CONTABIL_TCEMT.XML" << 1
                                            << QStringList{"MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO"};
        // Without a kind the file is ambiguous and both generators come back. The next rows narrow
        // it down: the planning load gives the _PLANEJ one, the monthly load the other, and the
        // initial load none, although the file is known elsewhere.
        QTest::newRow("dois geradores do mesmo arquivo")
            << "AUTORIZACAO_ABERTURA_CREDITO.XML" << -1
            << QStringList{"AUTORIZACAO_ABERTURA_CREDITO", "AUTORIZACAO_ABERTURA_CREDITO_PLANEJ"};
        QTest::newRow("autorização no planejamento")
            << "AUTORIZACAO_ABERTURA_CREDITO.XML" << 0 << QStringList{"AUTORIZACAO_ABERTURA_CREDITO_PLANEJ"};
        QTest::newRow("autorização no mensal")
            << "AUTORIZACAO_ABERTURA_CREDITO.XML" << 2 << QStringList{"AUTORIZACAO_ABERTURA_CREDITO"};
        QTest::newRow("autorização na inicial") << "AUTORIZACAO_ABERTURA_CREDITO.XML" << 1 << QStringList{};
        // A generator is also found by its companion file, here in mixed case and within one kind.
        // The row after it does the same without a kind.
        QTest::newRow("companheiro") << "Resp_Periodo_Atividade_Fim.xml" << 2
                                     << QStringList{"RESPONSAVEL_PERIODO_ATIVIDADE"};
        QTest::newRow("detalhe da amortização")
            << "RPPS_PLANO_AMORTIZACAO_DETALHE.XML" << -1 << QStringList{"RPPS_PLANO_AMORTIZACAO"};
        // The initial load lists this file but never calls its generator, and the search still
        // finds it. A result from porArquivo with a kind thus means that the generator takes part
        // in that kind, not that it is called there.
        QTest::newRow("item sem chamada")
            << "DECRETO_LEGISLATIVO.XML" << 1 << QStringList{"DECRETO_LEGISLATIVO"};
        // Ignoring case has to work beyond ASCII: the small "ç" and "ã" must match "Ç" and "Ã". A
        // comparison that folds only the letters A to Z would fail on this row.
        QTest::newRow("acentos") << QStringLiteral("cargo_func_pess_ug_remuneração.xml") << 8
                                 << QStringList{QStringLiteral("CARGO_FUNC_PESS_UG_REMUNERAÇÃO")};
        QTest::newRow("desconhecido") << "NAO_EXISTE.XML" << -1 << QStringList{};
    }
    void buscas()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(QStringList, metodos);
        RegistroGeradores r;
        QStringList achados;
        // Two forms of the search are tried. With the name alone it returns a list, since several
        // generators may share a file. With a kind it returns one pointer, and a null pointer
        // leaves the result empty, which is what the row for the initial load expects.
        if (tipo < 0) {
            achados = nomes(r.porArquivo(nome));
            // Sorting frees the comparison from the order in which the registry happens to hold
            // its generators.
            achados.sort();
        } else if (const GeradorRegistrado *g = r.porArquivo(nome, tipo)) {
            achados.append(g->metodo);
        }
        QCOMPARE(achados, metodos);
    }

    void porMetodoSemDistinguirCaixa()
    {
        RegistroGeradores r;
        // The name is given in small letters, yet the generator found reports its method in the
        // registered spelling.
        const GeradorRegistrado *g = r.porMetodo(QStringLiteral("previsao_receita_novo"));
        QVERIFY(g);
        QCOMPARE(g->metodo, QStringLiteral("PREVISAO_RECEITA_NOVO"));
        QCOMPARE(g->arquivo, QStringLiteral("PREVISAO_RECEITA.XML"));
        QCOMPARE(g->layout, QStringLiteral("Previsao_Receita"));
        // "PREVISAO_RECEITA" is an item text and the stem of a file name, but no method, so this
        // search must not find it. Anyone starting from a file has to use porArquivo instead.
        QVERIFY(!r.porMetodo(QStringLiteral("PREVISAO_RECEITA")));
        QVERIFY(!r.porMetodo(QString()));
        QCOMPARE(g->textoItem(PecasPlanejamento), QStringLiteral("PREVISAO_RECEITA"));
        // The initial load has no item for this generator, and the text is then empty rather than
        // an error.
        QVERIFY(g->textoItem(CargaInicial).isEmpty());
        // The text depends on the kind: the same generator has no remark in the initial load but "
        // (Novo 2015)" in the monthly one. It cannot be kept once per generator.
        QCOMPARE(r.porMetodo(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"))->textoItem(CargaInicial),
                 QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"));
        QCOMPARE(r.porMetodo(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"))->textoItem(CargaMensal),
                 QStringLiteral("PESSOAL_CONTRATO_EFETIVADO (Novo 2015)"));
    }

    // Follows the binding of a function to a method through its states: unbound, bound, replaced,
    // released, and refused for an unknown method. The steps build on one another through the same
    // registry, so their order matters.
    void vinculacao()
    {
        RegistroGeradores r;
        QVERIFY(!r.vinculado(QStringLiteral("EMPENHO")));
        QVERIFY(!r.funcao(QStringLiteral("EMPENHO")));

        // Both lambdas do nothing, but each lambda expression has a type of its own. That lets the
        // test tell them apart by type alone, without running them and so without building a
        // ContextoGeracao.
        const auto primeiro = [](ContextoGeracao &) {};
        const auto segundo = [](ContextoGeracao &) {};
        r.registrarGerador(QStringLiteral("EMPENHO"), primeiro);
        QVERIFY(r.vinculado(QStringLiteral("empenho")));
        // Registering again under the same method, here in another case, replaces the earlier
        // function and raises no error. The last registration counts.
        r.registrarGerador(QStringLiteral("Empenho"), segundo);
        QVERIFY(r.funcao(QStringLiteral("EMPENHO")));
        // The stored target must have the type of the second lambda. typeid leaves out the const
        // of the variable, so it matches the plain type that std::function reports. The check just
        // before makes sure that there is a function to ask.
        QVERIFY(r.funcao(QStringLiteral("EMPENHO"))->target_type() == typeid(segundo));
        // Binding one method must leave others alone, even one whose name contains the bound name.
        QVERIFY(!r.vinculado(QStringLiteral("ANULACAO_EMPENHO")));

        // An empty body is no binding: the call stays an empty step.
        r.registrarGerador(QStringLiteral("EMPENHO"), FuncaoGerador());
        QVERIFY(!r.vinculado(QStringLiteral("EMPENHO")));

        // A misspelt method must not vanish silently.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.registrarGerador(QStringLiteral("EMPENHOS"), primeiro));
        // The name of an item or file is refused just like a misspelt one: the method is
        // PREVISAO_RECEITA_NOVO, and no attempt is made to guess it from the file.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao,
                                 r.registrarGerador(QStringLiteral("PREVISAO_RECEITA"), primeiro));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The .moc file
// is included after it because a class with Q_OBJECT defined in a .cpp file needs its generated
// code in the same translation unit, below the class definition. Its name has to follow the name
// of the source file.
QTEST_GUILESS_MAIN(TstRegistroGeradores)
#include "tst_registrogeradores.moc"
