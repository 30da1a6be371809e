/*
 * Turns a fixed table of generator methods into a registry that tells which generators a load kind
 * uses, in what order they are called, how its file list reads and which function runs a given
 * method. The constructor copies the table into m_geradores, checks it and builds two indexes, by
 * method and by file; it throws on an inconsistency, so a registry that exists has passed those
 * checks. Queries then hand out pointers into m_geradores, which nothing here changes after
 * construction. Functions and notices are bound later, by name, and may be replaced at run time.
 * Lookups of generators, by method or by file, go through chave, so letter case, outer blanks and
 * a final ".XML" do not matter.
 */
#include "RegistroGeradores.h"

#include "ErroAplicacao.h"
#include "TiposCarga.h"

#include <algorithm>
#include <map>

namespace
{

// Remarks of the file-list items.
const char *const NOVO15 = " (Novo 2015)";
// The leading blank is part of each remark: textoItem joins it straight to the file's name, giving
// for example "PROC_LICIT_ORGAO_DEMANDANTE (Novo 2017)". The two "Novo" remarks are only shown to
// the user; they do not disable the item.
const char *const NOVO17 = " (Novo 2017)";
// This remark and the next one have an effect beyond display: itemIgnorado recognises them at the
// end of the item's text and listaArquivos then disables the item. If the wording changes here,
// the endings tested in itemIgnorado must change with it, or the items become enabled and ticked.
const char *const FOLHA = " (Folha Pagto.)";
const char *const VETADO = " (Vetado)";

// Whether a generator writes is independent of whether its item can be chosen.
// BAIXA_CAUCAO_CONTRATO is VAZIO yet enabled and called in both orders, while
// LRF_AUDIENCIA_PUBLICA is GRAVA yet disabled by its remark. The constructor keeps this value only
// as the semEscrita flag.
enum Escrita { GRAVA, VAZIO };

// {load kind, position in its call order (0: not called), position of its item in its file list
// (0: no item), position in the headless run's call order (0: the headless run does not call it), remark
// of the item}
struct Uso {
    // Entries a row leaves out are filled with zeros, so they look like a use of kind 0. What
    // tells them from a real planning use is that all three positions are also 0, which the
    // constructor tests before anything else.
    int tipo;
    // May be 0 while the item is not: DECRETO_LEGISLATIVO has {1, 0, 5}, so it shows as the fifth
    // item of kind 1 although that kind's call order does not include it.
    int ordem;
    // Independent of the call position, in both directions. EMPENHO is called 26th in kind 2 but
    // listed 78th, and RPPS_CONTRIB_PREVID_DEVIDO is called 20th in kind 1 with no item at all.
    int item;
    // Needs a call position in the same use and a kind that can run headless, otherwise the
    // constructor refuses the table. The default 0 keeps a use such as {2, 212, 215} out of the
    // headless run while the form still calls it.
    int lote = 0;
    // Belongs to the use and not to the row, so a method can carry a remark in one load kind only:
    // PESSOAL_CONTRATO_EFETIVADO has one in kind 2 and none in kind 1. It must be one of the four
    // remarks above, and it needs an item to be shown on.
    const char *observacao = nullptr;
};

// One row of the table, kept as plain C strings so that the table can be written as a
// brace-initialised array; the constructor turns it into a GeradorRegistrado. The strings are read
// as UTF-8, which matters because a method name may hold accented letters, as
// CARGO_FUNC_PESS_UG_REMUNERAÇÃO does.
struct Linha {
    const char *metodo;
    // Must not be a null pointer, since the constructor reads its first character. Two rows may
    // name the same file: AUTORIZACAO_ABERTURA_CREDITO_PLANEJ (kind 0) and
    // AUTORIZACAO_ABERTURA_CREDITO (kind 2) both produce AUTORIZACAO_ABERTURA_CREDITO.XML.
    const char *arquivo; // "": the method's name + ".XML"
    // Cannot be derived from the method or the file: LEI_ALTERADA uses "Lei_Altera" and CONTRATO
    // uses "Contratos". It is copied exactly as written, without the normalising that names get. A
    // VAZIO row may still have one.
    const char *layout;  // "": no layout
    Escrita escrita;     // VAZIO: only names its file and advances the progress
    // Has room for one use per load kind, and the constructor refuses a kind given twice. The
    // order of the uses within a row does not matter, because they are sorted by kind afterwards.
    Uso usos[QTD_TIPOS_CARGA];
    // A null pointer here becomes an empty string in the registry, and that emptiness is the test
    // for "no second file". When present, the file is indexed too, so a search for
    // RESP_PERIODO_ATIVIDADE_FIM.XML finds RESPONSAVEL_PERIODO_ATIVIDADE.
    const char *companheiro = nullptr; // second file written at the end of the generator, and its layout
    const char *layoutCompanheiro = nullptr;
};

// One row per generator method, by name. Positions count from 1 within each load kind:
// 0 planning, 1 initial, 2 monthly, 3 accounts judgement, 4 to 7 special loads, 8 immediate delivery.
// The driver calls a kind's generators parents first, so that the key checks of a file find the files
// it points to already in the load folder; the file lists keep the order the users know. The headless
// run calls a subset of the form's generators of kinds 0, 1, 2 and 8 in an order of its own.
// clang-format off
const Linha TABELA[] = {
    {"ADIANTAMENTO", "", "Adiantamento", GRAVA, {{2, 1, 1, 1}}},
    {"AGENCIA", "", "Agencia", GRAVA, {{0, 2, 2, 2}, {2, 2, 2, 2}}},
    {"ALMOXARIFADO", "", "Almoxarifado", GRAVA, {{1, 1, 1, 1}, {2, 3, 3, 3}}},
    {"ALTERACAO_CARGO_FUNCAO_PESSOAL", "", "", VAZIO, {{2, 4, 4, 0, FOLHA}}},
    {"ALTERACAO_LDO", "", "Alteracao_LDO", GRAVA, {{2, 5, 5, 4}}},
    {"ALTERACAO_LOA", "", "Alteracao_Loa", GRAVA, {{2, 6, 6, 5}}},
    {"ALTERACAO_PPA", "", "Alteracao_PPA", GRAVA, {{2, 7, 7, 6}}},
    {"ANULACAO_EMPENHO", "", "Anulacao_Empenho", GRAVA, {{2, 8, 8, 7}}},
    {"ANULACAO_ESTORNO_DESC_LIQUIDAD", "", "Anulacao_Estorno_Desc_Liquidad", GRAVA, {{2, 10, 10, 9}}},
    {"ANULACAO_ESTORNO_DESC_LIQ_PAGO", "", "Anulacao_Estorno_Desc_Liq_Pago", GRAVA, {{2, 9, 9, 8}}},
    {"ANULACAO_ESTORNO_DIARIA", "", "ANULACAO_ESTORNO_DIARIA", GRAVA, {{2, 11, 11, 10}}},
    {"ANULACAO_ESTORNO_REC_ARREC_BCO", "", "ANULACAO_ESTORNO_REC_ARREC_BCO", GRAVA, {{2, 12, 12, 11}}},
    {"ANULACAO_ESTORNO_REC_ARREC_OTR", "", "ANULACAO_ESTORNO_REC_ARREC_OTR", GRAVA, {{2, 13, 13, 12}}},
    {"ANULACAO_LIQUIDACAO_EMPENHO", "", "Anulacao_Liquidacao_Empenho", GRAVA, {{2, 14, 14, 13}}},
    {"ANULACAO_PAGAMENTO_EMPENHO", "", "Anulacao_Pagamento_Empenho", GRAVA, {{2, 15, 15, 14}}},
    {"APROVADO_CONCURSO", "", "", VAZIO, {{8, 32, 1, 0, FOLHA}}},
    {"APROVADO_CONCURSO_SEM_POSSE", "", "", VAZIO, {{8, 33, 2, 0, FOLHA}}},
    {"ATO_PESSOAL", "", "", VAZIO, {{2, 16, 16, 15, FOLHA}}},
    {"AUTORIZACAO_ABERTURA_CREDITO", "", "Autorizacao_Abertura_Credito", GRAVA, {{2, 17, 17, 16}}},
    {"AUTORIZACAO_ABERTURA_CREDITO_PLANEJ", "AUTORIZACAO_ABERTURA_CREDITO.XML",
      "Autorizacao_Abertura_Credito", GRAVA, {{0, 1, 1, 1}}},
    {"BAIXA_BENS_IMOVEIS", "", "Baixa_Bens_Imoveis", GRAVA, {{2, 18, 18, 17}}},
    {"BAIXA_BENS_MOVEIS", "", "Baixa_Bens_Moveis", GRAVA, {{2, 19, 19, 18}}},
    {"BAIXA_CAUCAO_CONTRATO", "", "", VAZIO, {{2, 20, 20, 19}}},
    {"BAIXA_DIV_ATIVA_NAO_TRIBUT", "", "Baixa_Div_Ativa_Nao_Tribut", GRAVA, {{2, 21, 21, 20}}},
    {"BAIXA_DIV_ATIVA_TRIBUT", "", "Baixa_Div_Ativa_Tribut", GRAVA, {{2, 22, 22, 21}}},
    {"BANCO_NAO_OFICIAL", "", "Banco_nao_Oficial", GRAVA, {{0, 3, 3, 3}, {2, 23, 23, 22}}},
    {"BENEF_ASSISTENCIA_SOCIAL", "", "", VAZIO, {{2, 24, 24, 0, FOLHA}}},
    {"BENEF_ASSISTENCIA_SOCIAL_EMP", "", "", VAZIO, {{2, 25, 25, 0, FOLHA}}},
    {"BENS_IMOVEIS", "", "Bens_Imoveis", GRAVA, {{2, 27, 26, 24}}},
    {"BENS_IMOVEIS_EMPENHO", "", "Bens_Imoveis_Empenho", GRAVA, {{2, 28, 27, 25}}},
    {"BENS_MOVEIS", "", "Bens_Moveis", GRAVA, {{2, 29, 28, 26}}},
    {"BENS_MOVEIS_EMPENHO", "", "Bens_Moveis_Empenho", GRAVA, {{2, 30, 29, 27}}},
    {"BILHETE_PASSAGEM", "", "", VAZIO, {{2, 31, 30, 28}}},
    {"CADASTRO_GERAL", "", "Cadastro_Geral", GRAVA, {{2, 32, 31, 29}, {8, 1, 3, 1}}},
    {"CADASTRO_GERAL_SAD", "", "", VAZIO, {{2, 33, 32, 0, FOLHA}}},
    {"CADASTRO_GERAL_SOCIO", "", "Cadastro_Geral_Socio", GRAVA, {{2, 34, 33, 30}, {8, 2, 4, 2}}},
    {"CANCELAMENTO_ITEM_PROC_LICIT", "", "CANCELAMENTO_ITEM_PROC_LICIT", GRAVA, {{8, 14, 5, 14}}},
    {"CANCELAMENTO_PROC_LICIT_LOTE", "", "CANCELAMENTO_PROC_LICIT_LOTE", GRAVA, {{8, 12, 6, 12}}},
    {"CARGA_HORARIA_FUNCAO_PESSOAL", "", "", VAZIO, {{2, 35, 34, 0, FOLHA}}},
    {"CARGO_FUNCAO_PESSOAL_DIARIA", "", "", VAZIO, {{2, 39, 38, 0, FOLHA}, {8, 37, 10, 0, FOLHA}}},
    {"CARGO_FUNCAO_PESSOAL_UG", "", "", VAZIO, {{2, 40, 39, 0, FOLHA}, {8, 38, 11, 0, FOLHA}}},
    {"CARGO_FUNCAO_PESSOAL_UG_PERFIL", "", "", VAZIO, {{8, 39, 12, 0, FOLHA}}},
    {"CARGO_FUNC_PESSOAL_VAGA", "", "", VAZIO, {{2, 38, 37, 0, FOLHA}, {8, 36, 9, 0, FOLHA}}},
    {"CARGO_FUNC_PESS_UG_REMUNERAÇÃO", "", "", VAZIO, {{2, 36, 35, 0, FOLHA}, {8, 34, 7, 0, FOLHA}}},
    {"CARGO_FUNC_PESS_UG_TABELA", "", "", VAZIO, {{2, 37, 36, 0, FOLHA}, {8, 35, 8, 0, FOLHA}}},
    {"CAUCAO_CONTRATO", "", "", VAZIO, {{2, 41, 40, 31}}},
    {"COMISSAO_CONCURSO", "", "", VAZIO, {{8, 22, 13, 0, FOLHA}}},
    {"COMISSAO_INV_BENS_MOVEIS", "", "Comissao_Inv_Bens_Moveis", GRAVA, {{2, 42, 41, 32}}},
    {"COMISSAO_PROC_LICIT", "", "Comissao_Proc_Licit", GRAVA, {{8, 3, 14, 3}}},
    {"COMISSAO_REAVALIACAO_BENS", "", "Comissao_Reavaliacao_Bens", GRAVA, {{2, 43, 42, 33}}},
    {"COMODATO_BENS", "", "COMODATO_BENS", GRAVA, {{2, 44, 43, 34}}},
    {"CONCILIACAO_BANCARIA", "", "Conciliacao_Bancaria", GRAVA, {{1, 2, 2, 2}, {2, 45, 44, 35}}},
    {"CONCURSO", "", "", VAZIO, {{2, 46, 45, 0, FOLHA}, {8, 40, 15, 0, FOLHA}}},
    {"CONCURSO_ABERTURA_RETIFIC", "", "", VAZIO, {{8, 41, 16, 0, FOLHA}}},
    {"CONCURSO_ABERTURA_RETIFIC_FASE", "", "", VAZIO, {{8, 42, 17, 0, FOLHA}}},
    {"CONCURSO_DOCUMENTO", "", "", VAZIO, {{8, 43, 18, 0, FOLHA}}},
    {"CONCURSO_SITUACAO", "", "", VAZIO, {{8, 44, 19, 0, FOLHA}}},
    {"CONCURSO_VAGA", "", "", VAZIO, {{8, 45, 20, 0, FOLHA}}},
    {"CONSELHO_MUNICIPAL", "", "Conselho_Municipal", GRAVA, {{2, 47, 46, 36}}},
    {"CONSIGNACAO", "", "CONSIGNACAO", GRAVA, {{2, 195, 47, 159}}},
    {"CONSORCIO_MUNICIPIOS_FIM", "", "Consorcio_Municipios_Fim", GRAVA, {{2, 48, 48, 37}}},
    {"CONSORCIO_MUNICIPIOS_INICIO", "", "Consorcio_Municipios_Inicio", GRAVA, {{2, 49, 49, 38}}},
    {"CONTA_BANCARIA", "", "Conta_Bancaria", GRAVA, {{2, 50, 50, 39}}},
    {"CONTA_BANCARIA_INATIVA", "", "Conta_Bancaria_Inativa", GRAVA, {{2, 51, 51, 40}}},
    {"CONTRATADO", "", "Contratado", GRAVA, {{2, 52, 52, 41}}},
    {"CONTRATADO_CERTIDAO", "", "Contratado_Certidao", GRAVA, {{2, 53, 53, 42}}},
    {"CONTRATO", "", "Contratos", GRAVA, {{2, 54, 54, 43}}},
    {"CONTRATO_ACOMPANHAMENTO", "", "CONTRATO_ACOMPANHAMENTO", GRAVA, {{2, 194, 55, 158}}},
    {"CONTRATO_APOSTILAMENTO", "", "Contrato_Apostilamento", GRAVA, {{2, 55, 56, 44}}},
    {"CONTRATO_DOTACAO", "", "Contrato_Dotacao", GRAVA, {{2, 56, 57, 45}}},
    {"CONTRATO_EMPENHO", "", "CONTRATO_EMPENHO", GRAVA, {{1, 3, 4, 3, NOVO15}, {2, 57, 59, 46, NOVO15}}},
    {"CONTRATO_FISCAL", "", "CONTRATO_FISCAL", GRAVA, {{1, 4, 3, 4, NOVO15}, {2, 58, 58, 47, NOVO15}}},
    {"CONTRATO_PESSOAL_TEMPORARIO", "", "", VAZIO, {{2, 59, 60, 0, FOLHA}}},
    {"CONTROLE_INTERNO_NORMAS", "", "Controle_Interno_Normas", GRAVA, {{2, 60, 61, 48}}},
    {"CONTROLE_INTERNO_PLANO", "", "Controle_Interno_Plano", GRAVA, {{2, 61, 62, 49}}},
    {"CONTROLE_INTERNO_SCI", "", "Controle_Interno_Sci", GRAVA, {{2, 62, 63, 50}}},
    {"CONVENIO", "", "Convenio", GRAVA, {{2, 63, 64, 51}}},
    {"CONVENIO_PLANILHA_ITEM", "", "", VAZIO, {{2, 64, 65, 0, VETADO}}},
    {"CONVIDADO_PROC_LICIT", "", "Convidado_Proc_Licit", GRAVA, {{8, 10, 21, 10}}},
    {"DECLARACAO_BENS", "", "DECLARACAO_BENS", GRAVA, {{2, 189, 66, 0, VETADO}}},
    {"DECRETO", "", "Decreto", GRAVA, {{2, 65, 67, 52}}},
    {"DECRETO_LEGISLATIVO", "", "DECRETO_LEGISLATIVO", GRAVA, {{1, 0, 5}, {3, 1, 1}}},
    {"DEPRECIACAO_BENS_IMOVEIS", "", "Depreciacao_Bens_Imoveis", GRAVA, {{2, 66, 68, 53}}},
    {"DEPRECIACAO_BENS_MOVEIS", "", "Depreciacao_Bens_Moveis", GRAVA, {{2, 67, 69, 54}}},
    {"DESCONTO_LIQUIDADO", "", "Desconto_Liquidado", GRAVA, {{2, 68, 70, 55}}},
    {"DESCONTO_LIQUIDADO_PAGO", "", "Desconto_Liquidado_Pago", GRAVA, {{2, 69, 71, 56}}},
    {"DEVOLUCAO_ADIANTAMENTO", "", "Devolucao_Adiantamento", GRAVA, {{2, 70, 72, 57}}},
    {"DIARIA", "", "Diaria", GRAVA, {{2, 71, 73, 58}}},
    {"DIVIDA_PUBLICA", "", "Divida_Publica", GRAVA, {{1, 5, 6, 5}, {2, 72, 74, 59}}},
    {"DIVIDA_PUBLICA_SALDO", "", "Divida_Publica_Saldo", GRAVA, {{1, 6, 7, 6}}},
    {"DOCUMENTO_DIVERSO", "", "DOCUMENTO_DIVERSO", GRAVA,
      {{0, 35, 4, 35}, {2, 218, 75, 174}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 56, 22, 21}}},
    {"DOCUMENTO_DIVERSO_PUBLICACAO", "", "DOCUMENTO_DIVERSO_PUBLICACAO", GRAVA, {{2, 219, 76, 175}}},
    {"DOTACAO", "", "Dotacao", GRAVA, {{0, 4, 5, 4}, {2, 73, 77, 60}}},
    {"EMPENHO", "", "Empenho", GRAVA, {{2, 26, 78, 23}}},
    {"EMPENHO_OBRA", "", "Empenho_Obra", VAZIO, {{2, 74, 79, 0, VETADO}}},
    {"EMPENHO_OBRA_PROJETO", "", "Empenho_Obra_projeto", GRAVA, {{2, 75, 80, 61}}},
    {"EMPENHO_SUBFUNCAO", "", "Empenho_SubFuncao", GRAVA, {{2, 76, 81, 62}}},
    {"ENGENHEIRO", "", "Engenheiro", VAZIO, {{2, 77, 82, 0, VETADO}}},
    {"EXECUCAO_DIV_ATIVA_NAO_TRIBUT", "", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT", GRAVA, {{1, 7, 8, 7}, {2, 78, 83, 63}}},
    {"EXECUCAO_DIV_ATIVA_TRIBUTARIA", "", "EXECUCAO_DIV_ATIVA_TRIBUTARIA", GRAVA, {{1, 8, 9, 8}, {2, 79, 84, 64}}},
    {"FOLHA_PAGAMENTO_INSS", "", "", VAZIO, {{2, 80, 85, 0, FOLHA}}},
    {"FORNECEDOR_SANCAO", "", "FORNECEDOR_SANCAO", GRAVA, {{2, 81, 86, 65}}},
    {"INICIATIVA_PROJETO_ATIVIDADE", "", "INICIATIVA_PROJETO_ATIVIDADE", GRAVA, {{0, 31, 6, 31}, {2, 212, 215}}},
    {"INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "", "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", GRAVA,
      {{1, 9, 10, 9}, {2, 82, 87, 66}}},
    {"INSCRICAO_DIV_ATIVA_TRIBUT", "", "INSCRICAO_DIV_ATIVA_TRIBUT", GRAVA, {{1, 10, 11, 10}, {2, 83, 88, 67}}},
    {"INSCRICAO_RESTO_PAGAR", "", "Inscricao_Resto_Pagar", GRAVA, {{1, 11, 12, 11}, {2, 84, 89, 68}}},
    {"INVENTARIO_BENS_MOVEIS", "", "INVENTARIO_BENS_MOVEIS", GRAVA, {{2, 85, 90, 69}}},
    {"ITEM_COMODATO_BENS_IMOVEIS", "", "Item_Comodato_Bens_Imoveis", GRAVA, {{2, 86, 91, 70}}},
    {"ITEM_COMODATO_BENS_MOVEIS", "", "ITEM_COMODATO_BENS_MOVEIS", GRAVA, {{2, 87, 92, 71}}},
    {"ITEM_DEPRECIACAO_BENS_IMOVEIS", "", "Item_Depreciacao_Bens_Imoveis", GRAVA, {{2, 88, 93, 72}}},
    {"ITEM_DEPRECIACAO_BENS_MOVEIS", "", "Item_Depreciacao_Bens_Moveis", GRAVA, {{2, 89, 94, 73}}},
    {"ITEM_LIQUIDACAO_EMPENHO", "", "Item_Liquidacao_Empenho", GRAVA, {{2, 90, 95, 74}}},
    {"ITEM_PROC_LICIT", "", "Item_Proc_Licit", GRAVA, {{8, 13, 23, 13}}},
    {"ITEM_REAVALIACAO_BENS_IMOVEIS", "", "Item_Reavaliacao_Bens_Imoveis", GRAVA, {{2, 91, 96, 75}}},
    {"ITEM_REAVALIACAO_BENS_MOVEIS", "", "Item_Reavaliacao_Bens_Moveis", GRAVA, {{2, 92, 97, 76}}},
    {"ITEM_RESTO_PAGAR_NAO_PROCESSAD", "", "Item_Resto_Pagar_Nao_Processad", GRAVA, {{2, 93, 98, 77}}},
    {"JUSTIFICATIVA_NAO_ENVIO_DOC", "", "JUSTIFICATIVA_NAO_ENVIO_DOC", GRAVA,
      {{0, 36, 7, 0, VETADO}, {1, 31, 13, 0, VETADO}, {2, 220, 99, 0, VETADO}, {8, 57, 24, 0, VETADO}}},
    {"LANCAMENTO_CONTABIL_DIARIO_TCE", "", "LANCAMENTO_CONTABIL_DIARIO_TCE", GRAVA,
      {{0, 5, 8, 5}, {1, 12, 14, 12}, {2, 94, 100, 78}}},
    {"LDO", "", "LDO", GRAVA, {{0, 6, 9, 6}, {2, 95, 101, 79}}},
    {"LDO_AMF_COMPENSACAO", "", "LDO_AMF_COMPENSACAO", GRAVA, {{0, 9, 10, 9}}},
    {"LDO_AMF_META_FISCAL", "", "LDO_AMF_META_FISCAL", GRAVA, {{0, 7, 11, 7}}},
    {"LDO_AMF_RENUNCIA_REC_AUMEN_DES", "", "LDO_AMF_RENUNCIA_REC_AUMEN_DES", GRAVA, {{0, 8, 12, 8}}},
    {"LDO_ARF_PASSIVO_RISCOS", "", "LDO_ARF_PASSIVO_RISCOS", GRAVA, {{0, 10, 13, 10}}},
    {"LEI", "", "Lei", GRAVA, {{0, 11, 14, 11}, {2, 96, 102, 80}}},
    {"LEI_ALTERACAO_PCCS", "", "Lei_Alteracao_PCCS", VAZIO, {{1, 13, 15, 13}, {2, 97, 103, 81}}},
    {"LEI_ALTERADA", "", "Lei_Altera", GRAVA, {{0, 12, 15, 12}, {2, 98, 104, 82}}},
    {"LIQUIDACAO_EMPENHO", "", "Liquidacao_Empenho", GRAVA, {{2, 99, 105, 83}}},
    {"LIQUIDACAO_EMPENHO_FONTE_REC", "", "Liquidacao_Empenho_Fonte_Rec", VAZIO, {{2, 100, 106, 0, VETADO}}},
    {"LOA", "", "LOA", GRAVA, {{0, 13, 16, 13}, {2, 101, 107, 84}}},
    {"LOA_UG_DETALHE", "", "LOA_UG_DETALHE", GRAVA, {{0, 14, 17, 14}}},
    {"LRF_AUDIENCIA_PUBLICA", "", "LRF_AUDIENCIA_PUBLICA", GRAVA, {{2, 102, 108, 0, VETADO}}},
    {"LRF_CRONOGRAMA_DESEMBOLSO", "", "LRF_Cronograma_Desembolso", GRAVA, {{2, 103, 109, 85}}},
    {"LRF_ESTIMATIVA_IMPACTO", "", "Lrf_Estimativa_Impacto", GRAVA, {{0, 15, 18, 15}, {2, 104, 110, 86}}},
    {"LRF_META_ARRECADACAO", "", "LRF_Meta_Arrecadacao", GRAVA, {{2, 105, 111, 87}}},
    {"LRF_PUBLICACAO_ANEXOS", "", "LRF_PUBLICACAO_ANEXOS", GRAVA, {{2, 106, 112, 0, VETADO}}},
    {"MEMBRO_COMISSAO_PROC_LICIT", "", "Membro_Comissao_Proc_Licit", GRAVA, {{8, 15, 25, 15}}},
    {"MEMBRO_COMISSAO_REAVALIAC_BENS", "", "Membro_Comissao_Reavaliac_Bens", GRAVA, {{2, 108, 114, 89}}},
    {"MEMBRO_COM_INV_BENS_MOVEIS", "", "MEMBRO_COM_INV_BENS_MOVEIS", GRAVA, {{2, 107, 113, 88}}},
    {"MEMBRO_CONSELHO_MUNICIPAL", "", "Membro_Conselho_Municipal", GRAVA, {{2, 109, 115, 90}}},
    {"MEMBRO_INVENTARIO_BENS_MOVEIS", "", "MEMBRO_INVENTARIO_BENS_MOVEIS", GRAVA, {{2, 110, 116, 91}}},
    {"MOVIMENTO_BANCO", "", "Movimento_Banco", GRAVA, {{1, 14, 16, 14}, {2, 111, 117, 92}}},
    {"MOVIMENTO_CAIXA", "", "Movimento_Caixa", GRAVA, {{1, 15, 17, 15}, {2, 112, 118, 93}}},
    {"MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO", "MOVIMENTO_CONTA_CONTABIL_TCEMT.XML",
      "Movimento_Conta_Contabil_TCEMT", GRAVA, {{0, 16, 19, 16}, {1, 16, 18, 16}, {2, 113, 119, 94}}},
    {"MOVIMENTO_DIVIDA_PUBLICA", "", "Movimento_Divida_Publica", GRAVA, {{2, 114, 120, 95}}},
    {"MOVIMENTO_MATERIAL", "", "Movimento_Material", GRAVA, {{1, 17, 19, 17}, {2, 115, 121, 96}}},
    {"MOVIMENTO_MATERIAL_REQUISICAO", "", "Movimento_Material_Requisicao", GRAVA, {{2, 116, 122, 97}}},
    {"MOVIMENTO_RESTO_PAGAR", "", "Movimento_Resto_Pagar", GRAVA, {{2, 117, 123, 98}}},
    {"NOTA_EXPLICATIVA", "", "", VAZIO, {{2, 118, 124, 99}}},
    {"NOTA_FISCAL", "", "Nota_Fiscal", GRAVA, {{2, 119, 125, 100}}},
    {"OBRA", "", "Obra", VAZIO, {{2, 120, 126, 0, VETADO}}},
    {"OBRA_ENGENHEIRO_FIM", "", "Obra_Engenheiro_Fim", VAZIO, {{2, 121, 127, 0, VETADO}}},
    {"OBRA_ENGENHEIRO_INICIO", "", "Obra_Engenheiro_Inicio", VAZIO, {{2, 122, 128, 0, VETADO}}},
    {"OBRA_HISTORICO", "", "Obra_Historico", VAZIO, {{2, 123, 129, 0, VETADO}}},
    {"OBRA_ITEM", "", "Obra_item", VAZIO, {{2, 124, 130, 0, VETADO}}},
    {"OBRA_MEDICAO", "", "", VAZIO, {{2, 125, 131, 0, VETADO}}},
    {"OBRA_MEDICAO_ITEM", "", "", VAZIO, {{2, 126, 132, 0, VETADO}}},
    {"OBRA_MEDICAO_LIQUIDACAO", "", "", VAZIO, {{2, 127, 133, 0, VETADO}}},
    {"OBRA_PLANILHA", "", "", VAZIO, {{2, 128, 134, 0, VETADO}}},
    {"OBRA_PLANILHA_ITEM", "", "", VAZIO, {{2, 129, 135, 0, VETADO}}},
    {"ORGAO", "", "Orgao", GRAVA, {{0, 17, 20, 17}, {1, 18, 20, 18}, {2, 130, 136, 101}}},
    {"ORGAO_TIPO", "", "Orgao_Tipo", GRAVA, {{0, 18, 21, 18}, {2, 131, 137, 102}}},
    {"PAGAMENTO_EMPENHO", "", "Pagamento_Empenho", GRAVA, {{2, 132, 138, 103}}},
    {"PAGAMENTO_EMPENHO_DOCUMENTO", "", "Pagamento_Empenho_Documento", GRAVA, {{2, 133, 139, 104}}},
    {"PAGAMENTO_EMPENHO_LIQUIDACAO", "", "Pagamento_Empenho_Liquidacao", GRAVA, {{2, 134, 140, 105}}},
    {"PARALISACAO_RESCISAO_CONTRATO", "", "PARALISACAO_RESCISAO_CONTRATO", GRAVA, {{2, 135, 141, 106}}},
    {"PARTICIPACAO_PROC_LICIT_ITEM", "", "Participacao_Proc_Licit_Item", GRAVA, {{8, 18, 26, 18}}},
    {"PARTICIPACAO_PROC_LICIT_LOTE", "", "PARTICIPACAO_PROC_LICIT_LOTE", GRAVA, {{8, 19, 27, 19}}},
    {"PARTICIPANTE_CONVENIO", "", "Participante_Convenio", GRAVA, {{2, 136, 142, 107}}},
    {"PARTICIPANTE_CONVENIO_CERTIDAO", "", "PARTICIPANTE_CONVENIO_CERTIDAO", GRAVA, {{2, 137, 143, 108}}},
    {"PARTICIPANTE_PROC_LICIT", "", "Participante_Proc_Licit", GRAVA, {{8, 16, 28, 16}}},
    {"PARTICIPANTE_PROC_LICIT_CERTID", "", "Participante_Proc_Licit_Certid", GRAVA, {{8, 17, 29, 17}}},
    {"PESSOAL", "", "", VAZIO, {{8, 23, 30, 0, FOLHA}}},
    {"PESSOAL_APROVADO_CONCURSO", "", "", VAZIO, {{8, 24, 31, 0, FOLHA}}},
    {"PESSOAL_CONTRATO_EFETIVADO", "", "PESSOAL_CONTRATO_EFETIVADO", GRAVA,
      {{1, 19, 21, 19}, {2, 138, 144, 109, NOVO15}}},
    {"PESSOAL_CONTRATO_PTEMPORARIO", "", "", VAZIO, {{8, 25, 32, 0, FOLHA}}},
    {"PESSOAL_DEPENDENTE", "", "", VAZIO, {{8, 26, 33, 0, FOLHA}}},
    {"PESSOAL_DESCONTO_FOLHA_PAGTO", "", "", VAZIO, {{8, 27, 34, 0, FOLHA}}},
    {"PESSOAL_DOCUMENTO", "", "", VAZIO, {{8, 28, 35, 0, FOLHA}}},
    {"PESSOAL_EM_DISPOSICAO", "", "", VAZIO, {{8, 29, 36, 0, FOLHA}}},
    {"PESSOAL_FOLHA_PAGAMENTO", "", "", VAZIO, {{8, 30, 37, 0, FOLHA}}},
    {"PESSOAL_PREVIDENCIA", "", "", VAZIO, {{8, 31, 38, 0, FOLHA}}},
    {"PLANO_ESTRATEGICO_INDICADOR", "", "PLANO_ESTRATEGICO_INDICADOR", GRAVA, {{0, 33, 24, 33}, {2, 214, 217}}},
    {"PLANO_ESTRATEGICO_INICIATIVA", "", "PLANO_ESTRATEGICO_INICIATIVA", GRAVA, {{0, 27, 25, 27}, {2, 211, 214}}},
    {"PLANO_ESTRATEGICO_META", "", "PLANO_ESTRATEGICO_META", GRAVA, {{0, 28, 26, 28}, {2, 217, 220}}},
    {"PLANO_ESTRATEGICO_OBJETIVO", "", "PLANO_ESTRATEGICO_OBJETIVO", GRAVA, {{0, 29, 27, 29}, {2, 213, 216}}},
    {"PLANO_ESTRATEGICO_PPA", "", "PLANO_ESTRATEGICO_PPA", GRAVA, {{0, 26, 28, 26}}},
    {"PLANO_ESTRAT_INDIC_ACOMPANHAM", "", "PLANO_ESTRAT_INDIC_ACOMPANHAM", GRAVA, {{2, 192, 145, 156}}},
    {"PLANO_ESTRAT_INDIC_INIC", "", "PLANO_ESTRAT_INDIC_INIC", GRAVA, {{0, 34, 22, 34}, {2, 210, 213}}},
    {"PLANO_ESTRAT_META_ACOMPANHAM", "", "PLANO_ESTRAT_META_ACOMPANHAM", GRAVA, {{2, 190, 146, 154}}},
    {"PLANO_ESTRAT_OBJET_ACOMPANHAM", "", "PLANO_ESTRAT_OBJET_ACOMPANHAM", GRAVA, {{2, 191, 147, 155}}},
    {"PLANO_ESTRAT_OBJET_ORGAO", "", "PLANO_ESTRAT_OBJET_ORGAO", GRAVA, {{0, 30, 23, 30}, {2, 215, 218}}},
    {"PPA", "", "PPA", GRAVA, {{0, 19, 29, 19}, {2, 139, 148, 110}}},
    {"PPA_EXECUCAO", "", "PPA_EXECUCAO", GRAVA, {{2, 140, 149, 111}}},
    {"PRESTACAO_CONTAS_ADIANTAMENTO", "", "Prestacao_Contas_Adiantamento", GRAVA, {{2, 142, 151, 113}}},
    {"PRESTACAO_CONTAS_ADIANT_DOC", "", "PRESTACAO_CONTAS_ADIANT_DOC", GRAVA, {{2, 141, 150, 112}}},
    {"PRESTACAO_CONTAS_CONVENIO", "", "PRESTACAO_CONTAS_CONVENIO", GRAVA, {{2, 143, 152, 114}}},
    {"PRESTACAO_CONTAS_DIARIA", "", "PRESTACAO_CONTAS_DIARIA", GRAVA, {{2, 144, 153, 115}}},
    {"PREVIDENCIA_BENEFICIO", "", "Previdencia_Beneficio", GRAVA, {{2, 145, 154, 116}}},
    {"PREVIDENCIA_CONTRIBUICAO", "", "Previdencia_Contribuicao", GRAVA, {{2, 146, 155, 117}}},
    {"PREVIDENCIA_FOLHA_SEGURADO", "", "Previdencia_Folha_Segurado", GRAVA, {{2, 147, 156, 118}}},
    {"PREVIDENCIA_ORIGEM_RECURSO", "", "Previdencia_Origem_Recurso", GRAVA, {{2, 148, 157, 119}}},
    {"PREVIDENCIA_SEGURADO_CONTRIB", "", "", VAZIO, {{2, 149, 158, 120}}},
    {"PREVISAO_RECEITA_NOVO", "PREVISAO_RECEITA.XML", "Previsao_Receita", GRAVA,
      {{0, 20, 30, 20}, {2, 150, 159, 121}}},
    {"PROCESSO_LICITATORIO", "", "Processo_Licitatorio", GRAVA, {{8, 4, 52, 4}}},
    {"PROCESSO_LICITATORIO_DOCUMENTO", "", "PROCESSO_LICITATORIO_DOCUMENTO", GRAVA, {{8, 9, 53, 9}}},
    {"PROCESSO_LICITATORIO_DOTACAO", "", "Processo_Licitatorio_Dotacao", GRAVA, {{8, 5, 54, 5}}},
    {"PROCESSO_LICITATORIO_LIMITES", "", "PROCESSO_LICITATORIO_LIMITES", GRAVA, {{2, 151, 160, 122}}},
    {"PROCESSO_LICITATORIO_SITUACAO", "", "Processo_Licitatorio_Situacao", GRAVA, {{8, 6, 55, 6}}},
    {"PROC_BENEFICIO_CERTIDAO", "", "", VAZIO, {{8, 53, 46, 0, FOLHA}}},
    {"PROC_BENEFICIO_PESSOA", "", "", VAZIO, {{8, 54, 47, 0, FOLHA}}},
    {"PROC_BENEFICIO_PREVIDENCIARIO", "", "", VAZIO, {{8, 55, 48, 0, FOLHA}}},
    {"PROC_BENEF_DESCONTO_TEMPO", "", "", VAZIO, {{8, 46, 39, 0, FOLHA}}},
    {"PROC_BENEF_MEDIA_CONTRIBUTIVA", "", "", VAZIO, {{8, 47, 40, 0, FOLHA}}},
    {"PROC_BENEF_PERIODO", "", "", VAZIO, {{8, 48, 41, 0, FOLHA}}},
    {"PROC_BENEF_PESSOA_REPRESENTADO", "", "", VAZIO, {{8, 49, 42, 0, FOLHA}}},
    {"PROC_BENEF_PREVID_DOCUMENTO", "", "", VAZIO, {{8, 50, 43, 0, FOLHA}}},
    {"PROC_BENEF_REMUNERAC_PROVENTO", "", "", VAZIO, {{8, 51, 44, 0, FOLHA}}},
    {"PROC_BENEF_VIDA_FUNCIONAL", "", "", VAZIO, {{8, 52, 45, 0, FOLHA}}},
    {"PROC_LICIT_ABERTURA_RETIFIC", "", "Proc_Licit_Abertura_Retific", GRAVA, {{8, 7, 49, 7}}},
    {"PROC_LICIT_LOTE", "", "PROC_LICIT_LOTE", GRAVA, {{8, 11, 51, 11}}},
    {"PROC_LICIT_ORGAO_DEMANDANTE", "", "PROC_LICIT_ORGAO_DEMANDANTE", GRAVA, {{8, 8, 50, 8, NOVO17}}},
    {"PRODUTO_UNIDADE_MEDIDA", "", "Produto_Unidade_Medida", GRAVA, {{0, 21, 31, 21}, {2, 152, 161, 123}}},
    {"PROGRAMA", "", "Programa", GRAVA, {{0, 22, 32, 22}, {2, 153, 162, 124}}},
    {"PROGRAMA_CATEGORIA_ECONOMICA", "", "PROGRAMA_CATEGORIA_ECONOMICA", GRAVA, {{0, 32, 33, 32}, {2, 216, 219}}},
    {"PROJETO_ATIVIDADE", "", "Projeto_Atividade", GRAVA, {{0, 23, 34, 23}, {2, 154, 163, 125}}},
    {"PUBLICACAO_ATO_PESSOAL", "", "", VAZIO, {{2, 155, 164, 0, FOLHA}}},
    {"PUBLICACAO_CONTRATO", "", "Publicacao_Contrato", GRAVA, {{2, 156, 165, 126}}},
    {"PUBLICACAO_CONTRATO_PESSOAL", "", "", VAZIO, {{2, 157, 166, 0, FOLHA}}},
    {"PUBLICACAO_CONVENIO", "", "Publicacao_Convenio", GRAVA, {{2, 158, 167, 127}}},
    {"PUBLICACAO_PROC_LICIT", "", "Publicacao_Proc_Licit", VAZIO, {{8, 21, 56, 0, VETADO}}},
    {"REAVALIACAO_BENS", "", "Reavaliacao_Bens", GRAVA, {{2, 159, 168, 128}}},
    {"RECEITA_ARRECADADA_BCO", "", "Receita_Arrecadada_Bco", GRAVA, {{2, 160, 169, 129}}},
    {"RECEITA_ARRECADADA_OUTROS", "", "Receita_Arrecadada_Outros", GRAVA, {{2, 161, 170, 130}}},
    {"RECEITA_RESSARCIMENTO", "", "RECEITA_RESSARCIMENTO", GRAVA, {{2, 162, 171, 131}}},
    {"RECIBO_PAGTO", "", "", VAZIO, {{2, 163, 172, 0, FOLHA}}},
    {"RECIBO_PAGTO_EVENTUAL", "", "Recibo_Pagto_Eventual", GRAVA, {{2, 164, 173, 132}}},
    {"REMUNERACAO_RESPONSAVEL", "", "Remuneracao_Responsavel", GRAVA, {{2, 165, 174, 133}}},
    {"RENUNCIA_RECEITA", "", "", VAZIO, {{2, 166, 175, 134}}},
    {"RESCISAO_CONTRATO_PTEMPORARIO", "", "", VAZIO, {{2, 167, 176, 135}}},
    {"RESCISAO_CONVENIO", "", "RESCISAO_CONVENIO", GRAVA, {{2, 168, 177, 136}}},
    {"RESPONSAVEL", "", "Responsavel", GRAVA, {{2, 169, 178, 137}}},
    {"RESPONSAVEL_DECLARACAO_BEM", "", "Responsavel_Declaracao_Bem", GRAVA, {{2, 170, 179, 0, VETADO}}},
    {"RESPONSAVEL_PERIODO_ATIVIDADE", "", "Responsavel_Periodo_Atividade", GRAVA,
      {{2, 171, 180, 138}}, "RESP_PERIODO_ATIVIDADE_FIM.XML", "Resp_Periodo_Atividade_Fim"},
    {"RESPONSAVEL_SALDO_DIVIDA", "", "Responsavel_Saldo_Divida", GRAVA, {{2, 172, 181, 139}}},
    {"RETORNO_PESSOAL_CEDIDO", "", "", VAZIO, {{2, 173, 182, 0, FOLHA}}},
    {"RETORNO_PESSOAL_RECEBIDO", "", "", VAZIO, {{2, 174, 183, 0, FOLHA}}},
    {"REUNIAO_CONSELHO_MUNICIPAL", "", "Reuniao_Conselho_Municipal", GRAVA, {{2, 175, 184, 140}}},
    {"RPPS_CONTRIB_PREVID_DEVIDO", "", "RPPS_CONTRIB_PREVID_DEVIDO", GRAVA,
      {{1, 20, 0, 20}, {2, 196, 185, 160, NOVO17}}},
    {"RPPS_CONTRIB_PREVID_PAGO", "", "RPPS_CONTRIB_PREVID_PAGO", GRAVA, {{1, 21, 0, 21}, {2, 197, 186, 161, NOVO17}}},
    {"RPPS_DESPESAS_ADMINISTRATIVAS", "", "RPPS_DESPESAS_ADMINISTRATIVAS", GRAVA, {{1, 22, 22, 22, NOVO17}}},
    {"RPPS_INVESTIMENTO", "", "RPPS_INVESTIMENTO", GRAVA, {{1, 23, 23, 23}, {2, 198, 187, 162}}},
    {"RPPS_INVESTIMENTO_DOCUMENTO", "", "RPPS_INVESTIMENTO_DOCUMENTO", GRAVA, {{1, 24, 24, 24}, {2, 199, 188, 163}}},
    {"RPPS_INVESTIMENTO_MOVIMENTACAO", "", "RPPS_INVESTIMENTO_MOVIMENTACAO", GRAVA, {{2, 200, 189, 164}}},
    {"RPPS_INVESTIMENTO_RENTABTOTAL", "", "RPPS_INVESTIMENTOS_RENTABTOTAL", GRAVA, {{1, 25, 25, 25, NOVO17}}},
    {"RPPS_PLANO_AMORTIZACAO", "", "RPPS_PLANO_AMORTIZACAO", GRAVA,
      {{2, 205, 190, 169}}, "RPPS_PLANO_AMORTIZACAO_DETALHE.XML", "RPPS_PLANO_AMORTIZACAO_DETALHE"},
    {"RPPS_POLITICA_ANUAL_INVEST", "", "RPPS_POLITICA_ANUAL_INVEST", GRAVA, {{1, 26, 26, 26}, {2, 206, 191, 170}}},
    {"RPPS_REL_AVALIACAO_INVEST", "", "RPPS_REL_AVALIACAO_INVEST", GRAVA, {{2, 193, 192, 157}}},
    {"RPPS_RESERVAS_CONSTITUIDAS", "", "RPPS_RESERVAS_CONSTITUIDAS", GRAVA, {{2, 208, 193, 172}}},
    {"RPPS_RESPONSAVEL_INVESTIMENTO", "", "RPPS_RESPONSAVEL_INVESTIMENTO", GRAVA, {{2, 207, 195, 171}}},
    {"RPPS_RESULTADO_ATUARIAL", "", "RPPS_RESULTADO_ATUARIAL", GRAVA, {{2, 209, 194, 173}}},
    {"RPPS_TITULOS_PUBLICOS", "", "RPPS_TITULOS_PUBLICOS", GRAVA, {{1, 27, 27, 27}, {2, 201, 199, 165}}},
    {"RPPS_TITULOS_PUBL_CUSTODIANTE", "", "RPPS_TITULOS_PUBL_CUSTODIANTE", GRAVA, {{2, 202, 196, 166}}},
    {"RPPS_TITULOS_PUBL_DOCUMENTO", "", "RPPS_TITULOS_PUBL_DOCUMENTO", GRAVA, {{1, 28, 28, 28}, {2, 203, 197, 167}}},
    {"RPPS_TITULOS_PUBL_MOVIMENTACAO", "", "RPPS_TITULOS_PUBL_MOVIMENTACAO", GRAVA,
      {{1, 29, 29, 29}, {2, 204, 198, 168}}},
    {"SALDO_CONTA_CONTABIL_TCEMT", "", "SALDO_CONTA_CONTABIL_TCEMT", GRAVA, {{2, 176, 200, 141}}},
    {"SEGURO_OBRIGATORIO_VEICULO", "", "SEGURO_OBRIGATORIO_VEICULO", GRAVA, {{2, 177, 201, 142}}},
    {"SOLICITACAO", "", "Solicitacao", GRAVA, {{2, 178, 202, 143}}},
    {"SUBCONTRATACAO_PROC_LICIT", "", "SUBCONTRATACAO_PROC_LICIT", GRAVA, {{8, 20, 57, 20}}},
    {"TITULO", "", "", VAZIO, {{2, 179, 203, 144}}},
    {"TOMADA_CONTAS_ESPECIAL_FIM", "", "", VAZIO, {{2, 180, 204, 145}}},
    {"TOMADA_CONTAS_ESPECIAL_INICIO", "", "", VAZIO, {{2, 181, 205, 146}}},
    {"TRANSFERENCIA_BANCARIA", "", "Transferencia_Bancaria", GRAVA, {{2, 182, 206, 147}}},
    {"TRANSFERENCIA_FINANCEIRA_PRVST", "", "Transferencia_Financeira_Prvst", GRAVA, {{0, 24, 35, 24}}},
    {"TRANSFERENCIA_FINANCEIRA_RLZD", "", "Transferencia_Financeira_Rlzd", GRAVA, {{2, 183, 207, 148}}},
    {"UG_DESPESA", "", "UG_Despesa", GRAVA, {{2, 184, 208, 149}}},
    {"UG_RECEITA", "", "UG_Receita", GRAVA, {{2, 185, 209, 150}}},
    {"UNIDADE_ORCAMENTARIA", "", "Unidade_Orcamentaria", GRAVA, {{0, 25, 36, 25}, {1, 30, 30, 30}, {2, 187, 210, 152}}},
    {"USO_MENSAL_VEICULO", "", "Uso_Mensal_Veiculo", GRAVA, {{2, 186, 211, 151}}},
    {"VEICULO", "", "Veiculo", GRAVA, {{2, 188, 212, 153}}},
};
// clang-format on

QString chave(const QString &nome)
{
    // The common key of methods and files: " agencia.xml " and "AGENCIA" both give "AGENCIA".
    // Converting to upper case first is what lets the case-sensitive test below recognise a
    // lower-case extension.
    QString n = nome.trimmed().toUpper();
    // Removes one extension at most, so "LEI.XML.XML" would give "LEI.XML". Blanks standing before
    // the extension are kept, because trimming has already been done.
    if (n.endsWith(QLatin1String(".XML")))
        n.chop(4);
    return n;
}

// The generators of a kind with a position in one of its orders, by that position.
QList<const GeradorRegistrado *> emOrdem(const QList<GeradorRegistrado> &geradores, int tipoCarga,
                                         int ParticipacaoCarga::*posicao)
{
    // The map does the sorting: its keys are positions, so walking it gives rising order whatever
    // the order of the table. emplace would silently keep the first of two equal positions, but
    // the constructor has already refused duplicates.
    std::map<int, const GeradorRegistrado *> ordem;
    // The pointer to member chooses which order is read, so one routine serves the form's call
    // order and the headless one. Generators that do not take part in the kind, or have position 0
    // in that order, are left out; a kind without any gives an empty list.
    for (const auto &g : geradores)
        if (const ParticipacaoCarga *p = g.participacao(tipoCarga); p && p->*posicao > 0)
            ordem.emplace(p->*posicao, &g);
    QList<const GeradorRegistrado *> lista;
    // The pointers refer to elements of the list received by reference, which is the registry's
    // own m_geradores. They stay usable only while that registry exists and its list is unchanged.
    for (const auto &[pos, g] : ordem)
        lista.append(g);
    return lista;
}

// Called only while the registry is being constructed. The exception leaves the constructor, so an
// inconsistent table stops the registry from existing instead of yielding a wrong order later. The
// noreturn mark tells the compiler that the code after a failed check is not reached.
[[noreturn]] void tabelaInconsistente(const QString &motivo)
{
    throw ErroAplicacao(QStringLiteral("Tabela de geradores inconsistente: %1").arg(motivo));
}

} // namespace

// Searches the uses for the kind and returns a pointer into participacoes, or null when the
// generator has no part in it. The first match is the only one, since the constructor refuses a
// repeated kind. A result other than null does not mean the generator is called: its position in
// the call order may be 0.
const ParticipacaoCarga *GeradorRegistrado::participacao(int tipoCarga) const
{
    for (const auto &p : participacoes)
        if (p.tipoCarga == tipoCarga)
            return &p;
    return nullptr;
}

// Stricter than participacao: for DECRETO_LEGISLATIVO it answers false in kind 1, where only the
// list item exists, and true in kind 3. It looks at the form's call order, not at the headless
// one.
bool GeradorRegistrado::chamadoEm(int tipoCarga) const
{
    const ParticipacaoCarga *p = participacao(tipoCarga);
    return p && p->ordem > 0;
}

// Builds the text from the file and not from the method, so AUTORIZACAO_ABERTURA_CREDITO_PLANEJ
// appears in kind 0 as "AUTORIZACAO_ABERTURA_CREDITO". The remark comes last, where itemIgnorado
// expects it. The text is empty when the generator has no item in that kind.
QString GeradorRegistrado::textoItem(int tipoCarga) const
{
    const ParticipacaoCarga *p = participacao(tipoCarga);
    if (!p || p->item == 0)
        return {};
    return chave(arquivo) + p->observacao;
}

// Works in three passes: it converts and checks row by row, then checks the positions of each kind
// across all rows, and finally fills the index by file. The second pass cannot be merged into the
// first, because gaps only show once the whole table has been read.
RegistroGeradores::RegistroGeradores()
{
    for (const Linha &l : TABELA) {
        GeradorRegistrado g;
        g.metodo = QString::fromUtf8(l.metodo);
        // An empty name in the table stands for the usual case: "AGENCIA" gives "AGENCIA.XML". A
        // row states its file only when this rule would give the wrong one, as for
        // PREVISAO_RECEITA_NOVO, which writes PREVISAO_RECEITA.XML.
        g.arquivo = *l.arquivo ? QString::fromUtf8(l.arquivo) : g.metodo + QStringLiteral(".XML");
        g.layout = QString::fromUtf8(l.layout);
        g.arquivoCompanheiro = QString::fromUtf8(l.companheiro);
        g.layoutCompanheiro = QString::fromUtf8(l.layoutCompanheiro);
        g.semEscrita = l.escrita == VAZIO;
        for (const Uso &u : l.usos) {
            // Skips the zero-filled remainder of the array. Without this, ADIANTAMENTO, which has
            // a single use in kind 2, would first gain a false part in kind 0 and then be refused
            // because the next zero entry repeats that kind.
            if (u.ordem == 0 && u.item == 0 && u.lote == 0)
                continue;
            if (!tipoCargaValido(u.tipo) || u.ordem < 0 || u.item < 0 || u.lote < 0)
                tabelaInconsistente(
                    QStringLiteral("%1 com tipo de carga ou posição inválida.").arg(g.metodo));
            // Looks among the uses already appended for this row, so the test has to come before
            // the append below. It is what allows participacao to stop at its first match.
            if (g.participacao(u.tipo))
                tabelaInconsistente(
                    QStringLiteral("%1 repetido no tipo de carga %2.").arg(g.metodo).arg(u.tipo));
            ParticipacaoCarga p;
            p.tipoCarga = u.tipo;
            p.ordem = u.ordem;
            p.item = u.item;
            p.ordemLote = u.lote;
            // The headless order must be a subset of the form's calls, and only for kinds that run
            // without a screen. A use like {3, 0, 1, 1} would fail here because its call position
            // is 0.
            if (p.ordemLote > 0 && (p.ordem == 0 || !tipoCargaEmLote(p.tipoCarga)))
                tabelaInconsistente(
                    QStringLiteral("%1 na ordem sem tela do tipo %2 sem ser chamado pelo formulário.")
                        .arg(g.metodo)
                        .arg(u.tipo));
            // A use without a remark holds a null pointer, which gives an empty string and passes
            // both of the following checks.
            p.observacao = QString::fromUtf8(u.observacao);
            // Comparing with the known remarks catches a misspelt one. Otherwise a slightly
            // different "(Vetado)" would pass unnoticed and itemIgnorado would leave the item
            // enabled.
            if (!p.observacao.isEmpty() && !observacoesLista().contains(p.observacao))
                tabelaInconsistente(QStringLiteral("observação desconhecida em %1.").arg(g.metodo));
            // The remark is only ever shown as the end of an item's text, so on a use without an
            // item it would have no effect. That is why the kind 1 uses of
            // RPPS_CONTRIB_PREVID_DEVIDO and RPPS_CONTRIB_PREVID_PAGO carry none.
            if (p.item == 0 && !p.observacao.isEmpty())
                tabelaInconsistente(QStringLiteral("observação sem item em %1.").arg(g.metodo));
            g.participacoes.append(p);
        }
        // Leaves the uses in rising kind, however the row was written. participacao searches them
        // one by one and does not depend on this order.
        std::sort(
            g.participacoes.begin(), g.participacoes.end(),
            [](const ParticipacaoCarga &a, const ParticipacaoCarga &b) { return a.tipoCarga < b.tipoCarga; });
        const QString k = chave(g.metodo);
        if (m_porMetodo.contains(k))
            tabelaInconsistente(QStringLiteral("método %1 repetido.").arg(g.metodo));
        // Stores the index the generator is about to get, so this line must stay before the
        // append. An index is kept rather than a pointer because the list is still growing and its
        // elements may move.
        m_porMetodo.insert(k, int(m_geradores.size()));
        m_geradores.append(g);
    }

    // Every position of a call order, of the headless call order and of a file list is taken by exactly
    // one generator, without gaps.
    for (int tipo = 0; tipo < QTD_TIPOS_CARGA; ++tipo) {
        // For each kind, three counters from position to number of uses, one for each numbering.
        // They start empty for every kind, as positions begin again at 1 in each.
        std::map<int, int> ordens, itens, lotes;
        for (const auto &g : m_geradores) {
            if (const ParticipacaoCarga *p = g.participacao(tipo)) {
                // The test for a positive position comes first so that 0, meaning "not in this
                // order", is never counted; many generators may share it. The counter starts at 0
                // when a position is first seen, so a value above 1 means a second generator
                // claims it.
                if (p->ordem > 0 && ++ordens[p->ordem] > 1)
                    tabelaInconsistente(QStringLiteral("posição %1 da ordem de chamada do tipo %2 repetida.")
                                            .arg(p->ordem)
                                            .arg(tipo));
                if (p->item > 0 && ++itens[p->item] > 1)
                    tabelaInconsistente(
                        QStringLiteral("item %1 da lista do tipo %2 repetido.").arg(p->item).arg(tipo));
                if (p->ordemLote > 0 && ++lotes[p->ordemLote] > 1)
                    tabelaInconsistente(QStringLiteral("posição %1 da ordem sem tela do tipo %2 repetida.")
                                            .arg(p->ordemLote)
                                            .arg(tipo));
            }
        }
        // Positions are at least 1 and distinct by now, so they run without gaps exactly when the
        // highest equals their number: 1, 2, 3 gives 3 and 3, while 1, 2, 4 gives 4 against 3 and
        // fails. Inserting or removing a row therefore means renumbering the later positions of
        // that kind.
        if (!ordens.empty() && ordens.rbegin()->first != int(ordens.size()))
            tabelaInconsistente(QStringLiteral("ordem de chamada do tipo %1 com lacunas.").arg(tipo));
        // The three numberings are checked separately because their lengths differ. Kind 1 has 31
        // calls but 30 items: two of its called generators have no item, and one item has no call.
        if (!itens.empty() && itens.rbegin()->first != int(itens.size()))
            tabelaInconsistente(QStringLiteral("lista de arquivos do tipo %1 com lacunas.").arg(tipo));
        // An empty order is accepted, as for kinds 3 to 7, which have no headless positions at
        // all.
        if (!lotes.empty() && lotes.rbegin()->first != int(lotes.size()))
            tabelaInconsistente(QStringLiteral("ordem sem tela do tipo %1 com lacunas.").arg(tipo));
    }

    // Runs only after all checks have passed. Each key holds a list of indexes, in table order,
    // because several generators may produce the same file.
    for (int i = 0; i < m_geradores.size(); ++i) {
        m_porArquivo[chave(m_geradores[i].arquivo)].append(i);
        // Without this test the generators that have no second file would all be gathered under
        // the empty key.
        if (!m_geradores[i].arquivoCompanheiro.isEmpty())
            m_porArquivo[chave(m_geradores[i].arquivoCompanheiro)].append(i);
    }
}

// Gives the items of one kind in the order the user sees. Ignored items are either left out or,
// with mostrarIgnorados, shown disabled and unticked. Leaving them out does not disturb the order
// of the rest: in kind 8 the first two items are payroll ones, so the shorter list begins with
// CADASTRO_GERAL, whose position is 3.
QList<ItemListaArquivos> RegistroGeradores::listaArquivos(int tipoCarga, bool mostrarIgnorados) const
{
    std::map<int, ItemListaArquivos> itens;
    for (const auto &g : m_geradores) {
        const ParticipacaoCarga *p = g.participacao(tipoCarga);
        if (!p || p->item == 0)
            continue;
        ItemListaArquivos it;
        it.texto = g.textoItem(tipoCarga);
        it.arquivo = g.arquivo;
        it.metodo = g.metodo;
        // The decision is taken from the finished text, so it follows the remark of this kind's
        // use and not a property of the generator as a whole.
        it.habilitado = !itemIgnorado(it.texto);
        // Every item that can be chosen starts ticked, and a disabled one never does.
        it.marcado = it.habilitado;
        if (it.habilitado || mostrarIgnorados)
            itens.emplace(p->item, it);
    }
    QList<ItemListaArquivos> lista;
    for (auto &[pos, it] : itens)
        lista.append(it);
    return lista;
}

// The order in which the form calls the generators of the kind. For kind 0 it begins with
// AUTORIZACAO_ABERTURA_CREDITO_PLANEJ and then AGENCIA. It includes generators whose items are
// disabled, so a caller that must respect the user's choice has to apply it itself.
QList<const GeradorRegistrado *> RegistroGeradores::ordemChamada(int tipoCarga) const
{
    return emOrdem(m_geradores, tipoCarga, &ParticipacaoCarga::ordem);
}

// Not just the form's order with some calls removed as far as the numbers go: in kind 8
// DOCUMENTO_DIVERSO is 21st here and 56th in the form. Asking for a kind without a headless order
// gives an empty list.
QList<const GeradorRegistrado *> RegistroGeradores::ordemLote(int tipoCarga) const
{
    return emOrdem(m_geradores, tipoCarga, &ParticipacaoCarga::ordemLote);
}

// Covers all load kinds at once, in the order of the table, which is not a call order.
QList<const GeradorRegistrado *> RegistroGeradores::geradoresSemEscrita() const
{
    QList<const GeradorRegistrado *> lista;
    for (const auto &g : m_geradores)
        if (g.semEscrita)
            lista.append(&g);
    return lista;
}

// Expects the method's name, which may differ from its file's: "PREVISAO_RECEITA" finds nothing
// here, because the method is PREVISAO_RECEITA_NOVO. Returns null for an unknown name; the index
// default of -1 keeps that case apart from the first generator, whose index is 0.
const GeradorRegistrado *RegistroGeradores::porMetodo(const QString &metodo) const
{
    const int i = m_porMetodo.value(chave(metodo), -1);
    return i < 0 ? nullptr : &m_geradores[i];
}

// Finds the generators that write the file either as their main or as their second file, over all
// kinds and in table order. An unknown file gives an empty list, and looking it up adds nothing to
// the index.
QList<const GeradorRegistrado *> RegistroGeradores::porArquivo(const QString &arquivo) const
{
    QList<const GeradorRegistrado *> lista;
    for (int i : m_porArquivo.value(chave(arquivo)))
        lista.append(&m_geradores[i]);
    return lista;
}

// The kind settles which generator is meant when a file has several:
// AUTORIZACAO_ABERTURA_CREDITO.XML gives the PLANEJ method in kind 0 and the other one in kind 2.
// Having only an item is enough to match, so a caller that needs a called generator must also ask
// chamadoEm. If two matched in one kind, the first in the table would be returned.
const GeradorRegistrado *RegistroGeradores::porArquivo(const QString &arquivo, int tipoCarga) const
{
    for (const GeradorRegistrado *g : porArquivo(arquivo))
        if (g->participacao(tipoCarga))
            return g;
    return nullptr;
}

// Binds the function that runs a method. A name absent from the table throws, so a misspelt
// binding shows up at registration and not as a generator that is never run. Binding the same
// method again replaces the earlier function.
void RegistroGeradores::registrarGerador(const QString &metodo, FuncaoGerador funcao)
{
    if (!porMetodo(metodo))
        throw ErroAplicacao(QStringLiteral("Gerador '%1' não consta da tabela de geradores.").arg(metodo));
    m_funcoes.insert(chave(metodo), std::move(funcao));
}

// False both for a method that is not in the table and for one whose function is absent or empty.
bool RegistroGeradores::vinculado(const QString &metodo) const
{
    return funcao(metodo) != nullptr;
}

const FuncaoGerador *RegistroGeradores::funcao(const QString &metodo) const
{
    const auto it = m_funcoes.constFind(chave(metodo));
    // The end test must come first, since the iterator may only be read when something was found.
    // An empty function counts as not bound, so a caller may call through a pointer that is not
    // null. The pointer leads into m_funcoes; fetch it again after a new registration instead of
    // keeping it.
    return it == m_funcoes.cend() || !*it ? nullptr : &*it;
}

// Notices are kept in a list and not in a map, so avisos returns them in the order they were first
// registered. Unlike generators, their names are not checked against the table and are compared
// only without regard to case: blanks or an extension make a different name.
void RegistroGeradores::registrarAviso(const QString &nome, FuncaoGerador aviso)
{
    // The binding is by reference so that the assignment below changes the entry in the list and
    // not a copy.
    for (auto &[n, f] : m_avisos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            // Replaces the function but keeps the entry's place and the spelling under which it
            // was first registered.
            f = std::move(aviso);
            return;
        }
    m_avisos.append({nome, std::move(aviso)});
}

// Leaves out entries whose function is empty, so registering an empty function under an existing
// name silences that notice while keeping its place. The pointers lead into m_avisos and should
// not be kept across a later registration.
QList<const FuncaoGerador *> RegistroGeradores::avisos() const
{
    QList<const FuncaoGerador *> lista;
    for (const auto &[nome, f] : m_avisos)
        if (f)
            lista.append(&f);
    return lista;
}

// Judges by the ending of the text alone, ignoring case, so "OBRA (Vetado)" is ignored and
// "CONTRATO_FISCAL (Novo 2015)" is not. A remark elsewhere in the text, or anything added after
// it, would not be recognised.
bool RegistroGeradores::itemIgnorado(const QString &textoItem)
{
    return textoItem.endsWith(QLatin1String("(VETADO)"), Qt::CaseInsensitive) ||
           textoItem.endsWith(QLatin1String("(FOLHA PAGTO.)"), Qt::CaseInsensitive);
}

// The remarks the constructor accepts; a new one must be added here as well as declared above, or
// the table that uses it is refused. The list is built on the first call, so it is ready whenever
// the constructor asks for it.
const QStringList &RegistroGeradores::observacoesLista()
{
    static const QStringList l{QString::fromUtf8(NOVO15), QString::fromUtf8(NOVO17), QString::fromUtf8(FOLHA),
                               QString::fromUtf8(VETADO)};
    return l;
}
