/*
 * Keeps the registry of the file layouts and the in-memory tables the generators fill for them.
 * The constructor turns the list of dataset names into layouts and a name index; every later
 * access resolves a name to a position through that index. Field lists are set on a layout
 * separately, and its table is built from them at the first request and kept until the fields
 * change. Setting the fields therefore comes before asking for the table. A few working tables
 * stand outside the registry as members, some with their columns defined at construction.
 */
#include "DadosAplic2017.h"

#include "ErroAplicacao.h"

namespace {

// The 220 file layouts, in the module's order.
const char *const NOMES_LAYOUTS[] = {
    "Agencia", "Almoxarifado", "Bens_Imoveis", "Conta_Bancaria", "Contratos", "Orgao",
    "Unidade_Orcamentaria", "Banco_nao_Oficial", "Movimento_Banco", "Movimento_Caixa",
    "Movimento_Conta_Contabil_TCEMT", "Programa", "Cadastro_Geral_Socio", "Contratado", "Anulacao_Empenho",
    "Anulacao_Liquidacao_Empenho", "Conta_Bancaria_Inativa", "Transferencia_Bancaria",
    "Transferencia_Financeira_Rlzd", "Transferencia_Financeira_Prvst", "Solicitacao", "Adiantamento",
    "Alteracao_Loa", "Devolucao_Adiantamento", "PPA", "LOA", "LDO", "Dotacao", "Empenho", "Empenho_Obra",
    "Empenho_SubFuncao", "Liquidacao_Empenho", "Liquidacao_Empenho_Fonte_Rec", "Pagamento_Empenho",
    "Pagamento_Empenho_Documento", "Pagamento_Empenho_Liquidacao", "Previsao_Receita", "Projeto_Atividade",
    "Receita_Arrecadada_Bco", "Receita_Arrecadada_Outros", "Anulacao_Pagamento_Empenho", "Nota_Fiscal",
    "Publicacao_Contrato", "Convenio", "Participante_Convenio", "Prestacao_Contas_Adiantamento",
    "Processo_Licitatorio", "Processo_Licitatorio_Dotacao", "Publicacao_Proc_Licit",
    "Participacao_Proc_Licit_Item", "Participante_Proc_Licit", "Comissao_Proc_Licit", "Item_Proc_Licit",
    "Membro_Comissao_Proc_Licit", "Prorrogacao_Cancel_Proc_Licit", "Publicacao_Convenio",
    "Conciliacao_Bancaria", "Convidado_Proc_Licit", "Engenheiro", "Inscricao_Resto_Pagar",
    "Item_Liquidacao_Empenho", "Decreto", "Lei", "Lei_Altera", "Movimento_Resto_Pagar",
    "Item_Resto_Pagar_Nao_Processad", "Obra", "Obra_Engenheiro_Inicio", "Obra_Engenheiro_Fim",
    "Obra_Historico", "Obra_item", "Desconto_Liquidado", "Anulacao_Estorno_Desc_Liquidad",
    "Desconto_Liquidado_Pago", "Anulacao_Estorno_Desc_Liq_Pago", "Autorizacao_Abertura_Credito",
    "Baixa_Bens_Imoveis", "Bens_Moveis", "Baixa_Bens_Moveis", "Comissao_Reavaliacao_Bens",
    "Membro_Comissao_Reavaliac_Bens", "Depreciacao_Bens_Imoveis", "Depreciacao_Bens_Moveis",
    "Reavaliacao_Bens", "Item_Depreciacao_Bens_Imoveis", "Item_Reavaliacao_Bens_Imoveis",
    "Item_Depreciacao_Bens_Moveis", "Item_Reavaliacao_Bens_Moveis", "Movimento_Material",
    "Movimento_Material_Requisicao", "LRF_AUDIENCIA_PUBLICA", "LRF_PUBLICACAO_ANEXOS",
    "Consorcio_Municipios_Inicio", "Consorcio_Municipios_Fim", "Conselho_Municipal",
    "Membro_Conselho_Municipal", "Reuniao_Conselho_Municipal", "Previdencia_Beneficio",
    "Previdencia_Contribuicao", "Previdencia_Despesa_Realizada", "Previdencia_Folha_Segurado",
    "Previdencia_Origem_Recurso", "Veiculo", "Alteracao_LDO", "Diaria", "Contratado_Certidao", "Orgao_Tipo",
    "INSCRICAO_DIV_ATIVA_NAO_TRIBUT", "INSCRICAO_DIV_ATIVA_TRIBUT", "UG_Receita", "UG_Despesa",
    "Remuneracao_Responsavel", "Controle_Interno_Normas", "Controle_Interno_Plano", "Controle_Interno_Sci",
    "Divida_Publica", "Divida_Publica_Saldo", "LRF_Meta_Arrecadacao", "LRF_Cronograma_Desembolso",
    "Responsavel", "Responsavel_Periodo_Atividade", "Responsavel_Saldo_Divida", "Responsavel_Declaracao_Bem",
    "Baixa_Div_Ativa_Nao_Tribut", "Baixa_Div_Ativa_Tribut", "Produto_Unidade_Medida",
    "Lrf_Estimativa_Impacto", "LDO_AMF_META_FISCAL", "LDO_AMF_RENUNCIA_REC_AUMEN_DES", "LDO_AMF_COMPENSACAO",
    "LDO_ARF_PASSIVO_RISCOS", "LANCAMENTO_CONTABIL_DIARIO_TCE", "Bens_Moveis_Empenho",
    "Bens_Imoveis_Empenho", "Comissao_Inv_Bens_Moveis", "Proc_Licit_Abertura_Retific",
    "Processo_Licitatorio_Situacao", "Lei_Alteracao_PCCS", "Contrato_Dotacao", "Empenho_Obra_projeto",
    "COMODATO_BENS", "ITEM_COMODATO_BENS_MOVEIS", "Participante_Proc_Licit_Certid", "Contrato_Apostilamento",
    "Item_Comodato_Bens_Imoveis", "Movimento_Divida_Publica", "Alteracao_PPA", "Uso_Mensal_Veiculo",
    "Recibo_Pagto_Eventual", "PARTICIPANTE_CONVENIO_CERTIDAO", "EXECUCAO_DIV_ATIVA_NAO_TRIBUT",
    "EXECUCAO_DIV_ATIVA_TRIBUTARIA", "ANULACAO_ESTORNO_DIARIA", "ANULACAO_ESTORNO_REC_ARREC_BCO",
    "ANULACAO_ESTORNO_REC_ARREC_OTR", "PRESTACAO_CONTAS_CONVENIO", "PROCESSO_LICITATORIO_DOCUMENTO",
    "PROC_LICIT_LOTE", "PARTICIPACAO_PROC_LICIT_LOTE", "JUSTIFICATIVA_NAO_ENVIO_DOC",
    "PRESTACAO_CONTAS_ADIANT_DOC", "SEGURO_OBRIGATORIO_VEICULO", "SUBCONTRATACAO_PROC_LICIT",
    "DOCUMENTO_DIVERSO", "FORNECEDOR_SANCAO", "PPA_EXECUCAO", "Cadastro_Geral", "RECEITA_RESSARCIMENTO",
    "DOCUMENTO_DIVERSO_PUBLICACAO", "PLANO_ESTRATEGICO_PPA", "PLANO_ESTRATEGICO_INICIATIVA",
    "PLANO_ESTRATEGICO_META", "PLANO_ESTRAT_META_ACOMPANHAM", "PLANO_ESTRATEGICO_OBJETIVO",
    "PLANO_ESTRAT_OBJET_ORGAO", "PLANO_ESTRAT_OBJET_ACOMPANHAM", "INICIATIVA_PROJETO_ATIVIDADE",
    "PROGRAMA_CATEGORIA_ECONOMICA", "PLANO_ESTRATEGICO_INDICADOR", "PLANO_ESTRAT_INDIC_ACOMPANHAM",
    "CONSIGNACAO", "JULGAMENTO_CONTA_LEGISLATIVO", "CONTRATO_ACOMPANHAMENTO", "RPPS_INVESTIMENTO",
    "RPPS_INVESTIMENTO_MOVIMENTACAO", "RPPS_TITULOS_PUBLICOS", "RPPS_TITULOS_PUBL_MOVIMENTACAO",
    "RPPS_POLITICA_ANUAL_INVEST", "RPPS_REL_AVALIACAO_INVEST", "RPPS_RESPONSAVEL_INVESTIMENTO",
    "DECRETO_LEGISLATIVO", "DECLARACAO_BENS", "RPPS_INVESTIMENTO_DOCUMENTO", "INVENTARIO_BENS_MOVEIS",
    "MEMBRO_INVENTARIO_BENS_MOVEIS", "RPPS_TITULOS_PUBL_CUSTODIANTE", "RPPS_TITULOS_PUBL_DOCUMENTO",
    "PLANO_ESTRAT_INDIC_INIC", "CANCELAMENTO_ITEM_PROC_LICIT", "CANCELAMENTO_PROC_LICIT_LOTE",
    "PRESTACAO_CONTAS_DIARIA", "PARALISACAO_RESCISAO_CONTRATO", "RPPS_RESERVAS_CONSTITUIDAS",
    "PESSOAL_CONTRATO_EFETIVADO", "CONTRATO_FISCAL", "CONTRATO_EMPENHO", "RESCISAO_CONVENIO",
    "PROCESSO_LICITATORIO_LIMITES", "MEMBRO_COM_INV_BENS_MOVEIS", "Resp_Periodo_Atividade_Fim",
    "LOA_UG_DETALHE", "PROC_LICIT_ORGAO_DEMANDANTE", "RPPS_DESPESAS_ADMINISTRATIVAS",
    "RPPS_INVESTIMENTOS_RENTABTOTAL", "RPPS_CONTRIB_PREVID_DEVIDO", "RPPS_CONTRIB_PREVID_PAGO",
    "SALDO_CONTA_CONTABIL_TCEMT", "RPPS_PLANO_AMORTIZACAO", "RPPS_RESULTADO_ATUARIAL",
    "RPPS_PLANO_AMORTIZACAO_DETALHE",
};

// The three datasets whose name differs from the file they write.
struct NomeDiferente {
    // Compared letter for letter with the names of the layout list, so its case must match that
    // entry exactly; otherwise the file name keeps its default.
    const char *dataset;
    // Full file name in capitals with its extension, taken over unchanged.
    const char *arquivo;
};
const NomeDiferente ARQUIVOS_DIFERENTES[] = {
    {"Contratos", "CONTRATO.XML"},
    {"Lei_Altera", "LEI_ALTERADA.XML"},
    {"RPPS_INVESTIMENTOS_RENTABTOTAL", "RPPS_INVESTIMENTO_RENTABTOTAL.XML"},
};

// Brings dataset names and file names to one form for the index: " Lei.xml " and "LEI" both give
// "LEI". Capitals come before the suffix test, so the extension is recognised in any case, and the
// four characters cut are those of ".XML".
QString semExtensaoXml(const QString &nome)
{
    const QString n = nome.trimmed().toUpper();
    return n.endsWith(QLatin1String(".XML")) ? n.left(n.size() - 4) : n;
}

} // namespace

TDMAplic2017::TDMAplic2017()
{
    for (const char *n : NOMES_LAYOUTS) {
        LayoutArquivo l;
        l.dataset = QString::fromLatin1(n);
        // The default file name is the dataset in capitals: "Agencia" writes "AGENCIA.XML". The
        // loop below replaces it for the exceptions.
        l.arquivo = l.dataset.toUpper() + QStringLiteral(".XML");
        for (const auto &d : ARQUIVOS_DIFERENTES)
            if (l.dataset == QLatin1String(d.dataset))
                l.arquivo = QString::fromLatin1(d.arquivo);
        m_layouts.append(l);
    }
    // Each layout is entered under its dataset name and its file name, so "Contratos" and
    // "CONTRATO.XML" reach the same one. Where the two names agree, the second insert repeats the
    // same position. The index stores positions in m_layouts, and m_tabelas is keyed by them too,
    // so layouts must not be removed or reordered after this.
    for (int i = 0; i < m_layouts.size(); ++i) {
        m_porNome.insert(m_layouts[i].dataset.toUpper(), i);
        m_porNome.insert(semExtensaoXml(m_layouts[i].arquivo), i);
    }

    // These working tables get only a name here; their columns are not defined by this
    // constructor.
    CdsGeral.nome = QStringLiteral("CdsGeral");
    CdsTemp.nome = QStringLiteral("CdsTemp");
    CdsVer.nome = QStringLiteral("CdsVer");
    CdsVer2.nome = QStringLiteral("CdsVer2");
    CdsVer3.nome = QStringLiteral("CdsVer3");
    // The fields must be in place before filtrarXMLProg runs, because it looks up the LDO column
    // and throws when the table lacks it.
    CdsXMLProg.definirCampos(camposXMLProg());
    CdsXMLProg.nome = QStringLiteral("CdsXMLProg");
    filtrarXMLProg();
    CdsXmlAcao.definirCampos(camposXmlAcao());
    CdsXmlAcao.nome = QStringLiteral("CdsXmlAcao");
    cdsItens.nome = QStringLiteral("cdsItens");
    Participacao_Proc_Licit_Item_TEMP.nome = QStringLiteral("Participacao_Proc_Licit_Item_TEMP");
    CdsVersao.definirCampos({DefCampo::texto(QStringLiteral("VERSAO"), 10)});
    CdsVersao.nome = QStringLiteral("CdsVersao");
}

// Accepts a dataset name or a file name, in any case and with or without ".XML". Gives -1 when
// neither is registered, which each caller must test before using it as a position.
int TDMAplic2017::indice(const QString &nome) const
{
    return m_porNome.value(semExtensaoXml(nome), -1);
}

// An unknown name gives a null pointer here, where tabela and definirCampos throw, so this is the
// way to ask whether a layout exists. The pointer leads into the module's own list and must not be
// deleted by the caller.
const LayoutArquivo *TDMAplic2017::layout(const QString &nome) const
{
    const int i = indice(nome);
    return i < 0 ? nullptr : &m_layouts[i];
}

void TDMAplic2017::definirCampos(const QString &dataset, QList<DefCampo> campos)
{
    const int i = indice(dataset);
    if (i < 0)
        throw ErroAplicacao(QStringLiteral("Layout '%1' não registrado.").arg(dataset));
    m_layouts[i].campos = std::move(campos);
    // A table already built still has the old columns, so it is discarded with its rows and the
    // next call of tabela builds a new one. References obtained earlier from tabela for this
    // dataset are no longer valid after this.
    m_tabelas.erase(i);
}

// Builds the table on the first request and returns the same object, rows included, on later ones.
// The columns are those the layout has at that first request. Use recriar to start over, as a
// second call here clears nothing.
TabelaMemoria &TDMAplic2017::tabela(const QString &dataset)
{
    const int i = indice(dataset);
    if (i < 0)
        throw ErroAplicacao(QStringLiteral("Layout '%1' não registrado.").arg(dataset));
    auto it = m_tabelas.find(i);
    if (it == m_tabelas.end()) {
        it = m_tabelas.emplace(i, TabelaMemoria(m_layouts[i].campos)).first;
        // The table is built from the fields alone, so the name is given to it afterwards, spelled
        // as in the layout list even when the caller asked by file name.
        it->second.nome = m_layouts[i].dataset;
    }
    return it->second;
}

// Restarts the existing table with the layout's current fields instead of replacing the object, so
// references already held to it stay valid. An unknown name throws inside tabela, which is why the
// position looked up afterwards needs no test.
TabelaMemoria &TDMAplic2017::recriar(const QString &dataset)
{
    TabelaMemoria &t = tabela(dataset);
    t.recomecar(m_layouts[indice(dataset)].campos);
    return t;
}

// The LDO column must keep its name, as filtrarXMLProg finds it by that name; its place in the
// list is free. It holds one character, matching the "S" the filter compares with.
QList<DefCampo> TDMAplic2017::camposXMLProg()
{
    return {DefCampo::inteiro(QStringLiteral("CODPROG")),   DefCampo::inteiro(QStringLiteral("CODLEI")),
            DefCampo::texto(QStringLiteral("PROGRAMA"), 4), DefCampo::texto(QStringLiteral("PPA"), 1),
            DefCampo::texto(QStringLiteral("JUSTIF"), 255), DefCampo::texto(QStringLiteral("LDO"), 1),
            DefCampo::inteiro(QStringLiteral("CODLEI_LDO")), DefCampo::texto(QStringLiteral("TIPO_LANC"), 2)};
}

// The nested loops produce 24 columns, from ANO1_INI, ANO1_ALT, ANO1_FIM, ANO2_INI and so on to
// META4_FIM: two groups, four years, three parts. With the six columns before them and the two
// after, the table has 32. Changing a group, year or part text changes the column names that other
// code must use.
QList<DefCampo> TDMAplic2017::camposXmlAcao()
{
    QList<DefCampo> c{DefCampo::inteiro(QStringLiteral("CODPROG")),  DefCampo::inteiro(QStringLiteral("CODACAO")),
                      DefCampo::inteiro(QStringLiteral("EMPRESA")),  DefCampo::texto(QStringLiteral("FUNCAO"), 2),
                      DefCampo::texto(QStringLiteral("SUBFUNCAO"), 3), DefCampo::texto(QStringLiteral("TIPO_LANC"), 2)};
    // Yearly amounts and goals of the four plan years: initial, sum of alterations, final. They are
    // amounts, so they are carried as exact decimals.
    for (const char *grupo : {"ANO", "META"})
        for (int ano = 1; ano <= 4; ++ano)
            for (const char *parte : {"INI", "ALT", "FIM"})
                c.append(DefCampo::decimal(QStringLiteral("%1%2_%3").arg(QLatin1String(grupo)).arg(ano).arg(
                                               QLatin1String(parte)),
                                           18, 4));
    // CODLEI is text in this table but an integer in the one of camposXMLProg, so comparing the
    // two needs a conversion.
    c.append(DefCampo::texto(QStringLiteral("CODLEI")));
    c.append(DefCampo::texto(QStringLiteral("PROJATIV"), 4));
    return c;
}

// Limits the program table to rows whose LDO is exactly "S"; an empty value or "N" fails the test.
void TDMAplic2017::filtrarXMLProg()
{
    // Throws when the table has no LDO column (a program table read from another source).
    const int ldo = CdsXMLProg.campoObrigatorio(QStringLiteral("LDO"));
    // The lambda keeps the column's position, not its name, which saves a lookup for each row. If
    // the table's columns are defined again in another order, this function must run again to take
    // the new position.
    CdsXMLProg.definirFiltro([ldo](const TabelaMemoria &t, int linha) {
        return t.linhaFisica(linha).valores[size_t(ldo)].toString() == QLatin1String("S");
    });
}
