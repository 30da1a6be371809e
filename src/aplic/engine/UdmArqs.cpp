#include "UdmArqs.h"

#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "PastaReferencia.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDate>

namespace
{

QStringList separar(const char *lista)
{
    QStringList r;
    for (const QString &s : QString::fromLatin1(lista).split(QLatin1Char(','), Qt::SkipEmptyParts))
        r.append(s.trimmed());
    return r;
}

// The file name without ".XML".
QString nomeCurto(const QString &arquivo)
{
    return arquivo.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive) ? arquivo.left(arquivo.size() - 4)
                                                                        : arquivo;
}

// The value of a packet column of the last row; Boolean columns may come as texts from other producers.
bool verdadeiro(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    return t == QLatin1String("TRUE") || t == QLatin1String("1") || t == QLatin1String("S");
}

} // namespace

TdmArqs::TdmArqs(TDM &dm, TDMAplic2017 &dados, RegistroGeradores &registro)
    : m_dm(dm), m_dados(dados), m_registro(registro)
{
}

TdmArqs::~TdmArqs() = default;

const QStringList &TdmArqs::ordemChamada(int tipoCarga)
{
    static const QStringList planejamento = separar(
        "AUTORIZACAO_ABERTURA_CREDITO_PLANEJ, AGENCIA, BANCO_NAO_OFICIAL, DOTACAO, "
        "LANCAMENTO_CONTABIL_DIARIO_TCE, "
        "LDO, LDO_AMF_META_FISCAL, LDO_AMF_RENUNCIA_REC_AUMEN_DES, LDO_AMF_COMPENSACAO, "
        "LDO_ARF_PASSIVO_RISCOS, LEI, "
        "LEI_ALTERADA, LOA, LOA_UG_DETALHE, LRF_ESTIMATIVA_IMPACTO, MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO, "
        "ORGAO, "
        "ORGAO_TIPO, PPA, PREVISAO_RECEITA_NOVO, PRODUTO_UNIDADE_MEDIDA, PROGRAMA, PROJETO_ATIVIDADE, "
        "TRANSFERENCIA_FINANCEIRA_PRVST, UNIDADE_ORCAMENTARIA, PLANO_ESTRATEGICO_PPA, "
        "PLANO_ESTRATEGICO_INICIATIVA, "
        "PLANO_ESTRATEGICO_META, PLANO_ESTRATEGICO_OBJETIVO, PLANO_ESTRAT_OBJET_ORGAO, "
        "INICIATIVA_PROJETO_ATIVIDADE, "
        "PROGRAMA_CATEGORIA_ECONOMICA, PLANO_ESTRATEGICO_INDICADOR, PLANO_ESTRAT_INDIC_INIC, "
        "DOCUMENTO_DIVERSO");
    static const QStringList inicial = separar(
        "ALMOXARIFADO, CONCILIACAO_BANCARIA, CONTRATO_EMPENHO, CONTRATO_FISCAL, DIVIDA_PUBLICA, "
        "DIVIDA_PUBLICA_SALDO, "
        "EXECUCAO_DIV_ATIVA_NAO_TRIBUT, EXECUCAO_DIV_ATIVA_TRIBUTARIA, INSCRICAO_DIV_ATIVA_NAO_TRIBUT, "
        "INSCRICAO_DIV_ATIVA_TRIBUT, INSCRICAO_RESTO_PAGAR, LANCAMENTO_CONTABIL_DIARIO_TCE, "
        "LEI_ALTERACAO_PCCS, "
        "MOVIMENTO_BANCO, MOVIMENTO_CAIXA, MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO, MOVIMENTO_MATERIAL, ORGAO, "
        "PESSOAL_CONTRATO_EFETIVADO, RPPS_CONTRIB_PREVID_DEVIDO, RPPS_CONTRIB_PREVID_PAGO, "
        "RPPS_DESPESAS_ADMINISTRATIVAS, RPPS_INVESTIMENTO, RPPS_INVESTIMENTO_DOCUMENTO, "
        "RPPS_INVESTIMENTO_RENTABTOTAL, "
        "RPPS_POLITICA_ANUAL_INVEST, RPPS_TITULOS_PUBLICOS, RPPS_TITULOS_PUBL_DOCUMENTO, "
        "RPPS_TITULOS_PUBL_MOVIMENTACAO, UNIDADE_ORCAMENTARIA");
    static const QStringList mensal = separar(
        "ADIANTAMENTO, AGENCIA, ALMOXARIFADO, ALTERACAO_LDO, ALTERACAO_LOA, ALTERACAO_PPA, ANULACAO_EMPENHO, "
        "ANULACAO_ESTORNO_DESC_LIQ_PAGO, ANULACAO_ESTORNO_DESC_LIQUIDAD, ANULACAO_ESTORNO_DIARIA, "
        "ANULACAO_ESTORNO_REC_ARREC_BCO, ANULACAO_ESTORNO_REC_ARREC_OTR, ANULACAO_LIQUIDACAO_EMPENHO, "
        "ANULACAO_PAGAMENTO_EMPENHO, ATO_PESSOAL, AUTORIZACAO_ABERTURA_CREDITO, BAIXA_BENS_IMOVEIS, "
        "BAIXA_BENS_MOVEIS, "
        "BAIXA_CAUCAO_CONTRATO, BAIXA_DIV_ATIVA_NAO_TRIBUT, BAIXA_DIV_ATIVA_TRIBUT, BANCO_NAO_OFICIAL, "
        "EMPENHO, "
        "BENS_IMOVEIS, BENS_IMOVEIS_EMPENHO, BENS_MOVEIS, BENS_MOVEIS_EMPENHO, BILHETE_PASSAGEM, "
        "CADASTRO_GERAL, "
        "CADASTRO_GERAL_SOCIO, CAUCAO_CONTRATO, COMISSAO_INV_BENS_MOVEIS, COMISSAO_REAVALIACAO_BENS, "
        "COMODATO_BENS, "
        "CONCILIACAO_BANCARIA, CONSELHO_MUNICIPAL, CONSORCIO_MUNICIPIOS_FIM, CONSORCIO_MUNICIPIOS_INICIO, "
        "CONTA_BANCARIA, CONTA_BANCARIA_INATIVA, CONTRATADO, CONTRATADO_CERTIDAO, CONTRATO, "
        "CONTRATO_APOSTILAMENTO, "
        "CONTRATO_DOTACAO, CONTRATO_EMPENHO, CONTRATO_FISCAL, CONTROLE_INTERNO_NORMAS, "
        "CONTROLE_INTERNO_PLANO, "
        "CONTROLE_INTERNO_SCI, CONVENIO, DECRETO, DEPRECIACAO_BENS_IMOVEIS, DEPRECIACAO_BENS_MOVEIS, "
        "DESCONTO_LIQUIDADO, DESCONTO_LIQUIDADO_PAGO, DEVOLUCAO_ADIANTAMENTO, DIARIA, DIVIDA_PUBLICA, "
        "DOTACAO, "
        "EMPENHO_OBRA_PROJETO, EMPENHO_SUBFUNCAO, EXECUCAO_DIV_ATIVA_NAO_TRIBUT, "
        "EXECUCAO_DIV_ATIVA_TRIBUTARIA, "
        "FORNECEDOR_SANCAO, INSCRICAO_DIV_ATIVA_NAO_TRIBUT, INSCRICAO_DIV_ATIVA_TRIBUT, "
        "INSCRICAO_RESTO_PAGAR, "
        "INVENTARIO_BENS_MOVEIS, ITEM_COMODATO_BENS_IMOVEIS, ITEM_COMODATO_BENS_MOVEIS, "
        "ITEM_DEPRECIACAO_BENS_IMOVEIS, "
        "ITEM_DEPRECIACAO_BENS_MOVEIS, ITEM_LIQUIDACAO_EMPENHO, ITEM_REAVALIACAO_BENS_IMOVEIS, "
        "ITEM_REAVALIACAO_BENS_MOVEIS, ITEM_RESTO_PAGAR_NAO_PROCESSAD, LANCAMENTO_CONTABIL_DIARIO_TCE, LDO, "
        "LEI, "
        "LEI_ALTERACAO_PCCS, LEI_ALTERADA, LIQUIDACAO_EMPENHO, LOA, LRF_CRONOGRAMA_DESEMBOLSO, "
        "LRF_ESTIMATIVA_IMPACTO, "
        "LRF_META_ARRECADACAO, MEMBRO_COM_INV_BENS_MOVEIS, MEMBRO_COMISSAO_REAVALIAC_BENS, "
        "MEMBRO_CONSELHO_MUNICIPAL, "
        "MEMBRO_INVENTARIO_BENS_MOVEIS, MOVIMENTO_BANCO, MOVIMENTO_CAIXA, "
        "MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO, "
        "MOVIMENTO_DIVIDA_PUBLICA, MOVIMENTO_MATERIAL, MOVIMENTO_MATERIAL_REQUISICAO, MOVIMENTO_RESTO_PAGAR, "
        "NOTA_EXPLICATIVA, NOTA_FISCAL, ORGAO, ORGAO_TIPO, PAGAMENTO_EMPENHO, PAGAMENTO_EMPENHO_DOCUMENTO, "
        "PAGAMENTO_EMPENHO_LIQUIDACAO, PARALISACAO_RESCISAO_CONTRATO, PARTICIPANTE_CONVENIO, "
        "PARTICIPANTE_CONVENIO_CERTIDAO, PESSOAL_CONTRATO_EFETIVADO, PPA, PPA_EXECUCAO, "
        "PRESTACAO_CONTAS_ADIANT_DOC, "
        "PRESTACAO_CONTAS_ADIANTAMENTO, PRESTACAO_CONTAS_CONVENIO, PRESTACAO_CONTAS_DIARIA, "
        "PREVIDENCIA_BENEFICIO, "
        "PREVIDENCIA_CONTRIBUICAO, PREVIDENCIA_FOLHA_SEGURADO, PREVIDENCIA_ORIGEM_RECURSO, "
        "PREVIDENCIA_SEGURADO_CONTRIB, PREVISAO_RECEITA_NOVO, PROCESSO_LICITATORIO_LIMITES, "
        "PRODUTO_UNIDADE_MEDIDA, "
        "PROGRAMA, PROJETO_ATIVIDADE, PUBLICACAO_CONTRATO, PUBLICACAO_CONVENIO, REAVALIACAO_BENS, "
        "RECEITA_ARRECADADA_BCO, RECEITA_ARRECADADA_OUTROS, RECEITA_RESSARCIMENTO, RECIBO_PAGTO_EVENTUAL, "
        "REMUNERACAO_RESPONSAVEL, RENUNCIA_RECEITA, RESCISAO_CONTRATO_PTEMPORARIO, RESCISAO_CONVENIO, "
        "RESPONSAVEL, "
        "RESPONSAVEL_PERIODO_ATIVIDADE, RESPONSAVEL_SALDO_DIVIDA, REUNIAO_CONSELHO_MUNICIPAL, "
        "SALDO_CONTA_CONTABIL_TCEMT, SEGURO_OBRIGATORIO_VEICULO, SOLICITACAO, TITULO, "
        "TOMADA_CONTAS_ESPECIAL_FIM, "
        "TOMADA_CONTAS_ESPECIAL_INICIO, TRANSFERENCIA_BANCARIA, TRANSFERENCIA_FINANCEIRA_RLZD, UG_DESPESA, "
        "UG_RECEITA, USO_MENSAL_VEICULO, UNIDADE_ORCAMENTARIA, VEICULO, PLANO_ESTRAT_META_ACOMPANHAM, "
        "PLANO_ESTRAT_OBJET_ACOMPANHAM, PLANO_ESTRAT_INDIC_ACOMPANHAM, RPPS_REL_AVALIACAO_INVEST, "
        "CONTRATO_ACOMPANHAMENTO, CONSIGNACAO, RPPS_CONTRIB_PREVID_DEVIDO, RPPS_CONTRIB_PREVID_PAGO, "
        "RPPS_INVESTIMENTO, RPPS_INVESTIMENTO_DOCUMENTO, RPPS_INVESTIMENTO_MOVIMENTACAO, "
        "RPPS_TITULOS_PUBLICOS, "
        "RPPS_TITULOS_PUBL_CUSTODIANTE, RPPS_TITULOS_PUBL_DOCUMENTO, RPPS_TITULOS_PUBL_MOVIMENTACAO, "
        "RPPS_PLANO_AMORTIZACAO, RPPS_POLITICA_ANUAL_INVEST, RPPS_RESPONSAVEL_INVESTIMENTO, "
        "RPPS_RESERVAS_CONSTITUIDAS, RPPS_RESULTADO_ATUARIAL, DOCUMENTO_DIVERSO, "
        "DOCUMENTO_DIVERSO_PUBLICACAO");
    static const QStringList imediato = separar(
        "CADASTRO_GERAL, CADASTRO_GERAL_SOCIO, COMISSAO_PROC_LICIT, PROCESSO_LICITATORIO, "
        "PROCESSO_LICITATORIO_DOTACAO, "
        "PROCESSO_LICITATORIO_SITUACAO, PROC_LICIT_ABERTURA_RETIFIC, PROC_LICIT_ORGAO_DEMANDANTE, "
        "PROCESSO_LICITATORIO_DOCUMENTO, CONVIDADO_PROC_LICIT, PROC_LICIT_LOTE, "
        "CANCELAMENTO_PROC_LICIT_LOTE, "
        "ITEM_PROC_LICIT, CANCELAMENTO_ITEM_PROC_LICIT, MEMBRO_COMISSAO_PROC_LICIT, PARTICIPANTE_PROC_LICIT, "
        "PARTICIPANTE_PROC_LICIT_CERTID, PARTICIPACAO_PROC_LICIT_ITEM, PARTICIPACAO_PROC_LICIT_LOTE, "
        "SUBCONTRATACAO_PROC_LICIT, DOCUMENTO_DIVERSO");
    static const QStringList nenhum;
    switch (tipoCarga) {
    case PecasPlanejamento:
        return planejamento;
    case CargaInicial:
        return inicial;
    case CargaMensal:
        return mensal;
    case CargaEnvioImediato:
        return imediato;
    default:
        return nenhum;
    }
}

QString TdmArqs::prefixoTipo(const QString &tipoArq)
{
    switch (tipoCargaPorTexto(tipoArq.trimmed())) {
    case PecasPlanejamento:
        return QStringLiteral("Pla-");
    case CargaInicial:
        return QStringLiteral("Ini-");
    case CargaMensal:
        return QStringLiteral("Mes-");
    case CargaEnvioImediato:
        return QStringLiteral("Ime-");
    default:
        return {};
    }
}

TabelaMemoria TdmArqs::montarPacote(const ParametrosLote &p, const RegistroGeradores &registro)
{
    const QString tipoArq = textoTipoCarga(p.tipoCarga);
    const QString prefixo = prefixoTipo(tipoArq);
    if (prefixo.isEmpty())
        throw ErroAplicacao(
            QStringLiteral("Tipo de carga %1 não é gerado em lote (use 0, 1, 2 ou 8).").arg(p.tipoCarga));

    QString dtemp;
    if (p.tipoCarga == CargaEnvioImediato) {
        const QDate d = QDate::fromString(p.dataTempestivo.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ErroAplicacao(QStringLiteral("Informe a Data de Referência dos Tempestivos!!!"));
        dtemp = d.toString(QStringLiteral("dd.MM.yyyy"));
    }

    QStringList arquivosTipo;
    for (const QString &metodo : ordemChamada(p.tipoCarga)) {
        const GeradorRegistrado *g = registro.porMetodo(metodo);
        const QString nome = g ? nomeCurto(g->arquivo) : metodo;
        if (!arquivosTipo.contains(nome))
            arquivosTipo.append(nome);
    }
    for (const QString &a : p.arquivos)
        if (!arquivosTipo.contains(nomeCurto(a.trimmed()), Qt::CaseInsensitive))
            throw ErroAplicacao(
                QStringLiteral("O arquivo %1 não faz parte da carga \"%2\".").arg(a.trimmed(), tipoArq));

    QList<DefCampo> campos{
        DefCampo::texto(QStringLiteral("TIPOARQ"), 60),  DefCampo::texto(QStringLiteral("ENTIDADE"), 10),
        DefCampo::texto(QStringLiteral("PATHXML"), 255), DefCampo::texto(QStringLiteral("DIA"), 2),
        DefCampo::texto(QStringLiteral("MES"), 2),       DefCampo::texto(QStringLiteral("ANO"), 4),
        DefCampo::texto(QStringLiteral("DTEMP"), 10)};
    for (const QString &nome : std::as_const(arquivosTipo)) {
        DefCampo c;
        c.nome = prefixo + nome;
        c.tipo = TipoCampo::Booleano;
        campos.append(c);
    }
    TabelaMemoria pacote(campos);
    QString pasta = p.pastaXml;
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('\\')) && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('\\');
    QVariantList valores{tipoArq, p.entidade, pasta, p.dia, p.mes, p.ano, dtemp};
    for (const QString &nome : std::as_const(arquivosTipo)) {
        bool pedido = p.arquivos.isEmpty();
        for (const QString &a : p.arquivos)
            if (nomeCurto(a.trimmed()).compare(nome, Qt::CaseInsensitive) == 0)
                pedido = true;
        valores.append(pedido);
    }
    pacote.acrescentar(valores);
    pacote.mesclarAlteracoes();
    return pacote;
}

void TdmArqs::Gera_arquivos(const TabelaMemoria &Dados)
{
    // 1. Every row in turn; the last one's values stay.
    auto texto = [&](int r, const char *campo) {
        return Dados.temCampo(QString::fromLatin1(campo)) ? Dados.texto(r, QString::fromLatin1(campo))
                                                          : QString();
    };
    QString tipoArq, entidade, pathXml, dia, mes, ano, dtemp;
    const int ultima = Dados.quantidade() - 1;
    for (int r = 0; r <= ultima; ++r) {
        tipoArq = texto(r, "TIPOARQ");
        entidade = texto(r, "ENTIDADE");
        pathXml = texto(r, "PATHXML");
        dia = texto(r, "DIA");
        mes = texto(r, "MES");
        ano = texto(r, "ANO");
        dtemp = texto(r, "DTEMP");
    }

    // 2.
    const QString prefixo = prefixoTipo(tipoArq);
    const int tipo = prefixo.isEmpty() ? -1 : tipoCargaPorTexto(tipoArq.trimmed());

    // The procurement queries bind the sending date as a date: only a real one goes on.
    if (tipo == CargaEnvioImediato &&
        !QDate::fromString(dtemp.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid())
        throw ErroAplicacao(QStringLiteral("Informe a Data de Referência dos Tempestivos!!!"));

    // Every file column the kind needs is there before anything is written: a packet that lacks one is
    // refused whole instead of leaving half a load in the folder.
    QList<ItemListaXML> itens;
    for (const QString &metodo : ordemChamada(tipo)) {
        const GeradorRegistrado *g = m_registro.porMetodo(metodo);
        if (!g)
            continue;
        const QString nome = nomeCurto(g->arquivo);
        const QString coluna = prefixo + nome;
        if (!Dados.temCampo(coluna))
            throw ErroAplicacao(
                QStringLiteral("Campo '%1' não encontrado no pacote de parâmetros.").arg(coluna));
        itens.append({nome, ultima >= 0 && verdadeiro(Dados.valor(ultima, coluna)), true});
    }

    // The run's state from the packet; the per-entity options stay "N".
    m_ctx.TipoPasta = tipoArq;
    m_ctx.Entidade = entidade.trimmed().isEmpty() ? QStringLiteral("0") : entidade.trimmed();
    m_ctx.Caminho = pathXml;
    m_ctx.Pasta.clear();
    m_ctx.Dia = dia;
    m_ctx.Mes = mes;
    m_ctx.Ano = ano;
    m_ctx.AnoAtu = ano;
    m_ctx.DTemp = dtemp;
    m_ctx.Bimestre = ContextoGeracao::bimestreDoMes(mes);
    m_ctx.CheckXML = itens;
    m_ctx.CheckAssinatura = true;
    m_ctx.CkReg = false;
    m_ctx.CheckFazComErros = false;
    m_ctx.CodRECDeduz1 = QStringLiteral("9");
    m_ctx.CodRECDeduz2.clear();
    m_ctx.TipoContaCorrente = QStringLiteral("CONTAC");
    m_ctx.LicitacaoTIPO.clear();
    m_gerados.clear();

    if (!pathXml.isEmpty() && !SistemaArquivos::existePasta(pathXml) &&
        !SistemaArquivos::criarPastas(pathXml))
        throw ErroAplicacao(QStringLiteral("Não foi possível criar a pasta \"%1\".")
                                .arg(SistemaArquivos::caminhoReal(pathXml)));
    if (tipo >= 0)
        m_ctx.PathAplic = m_pastaReferencia ? m_pastaReferencia() : VerSeTemProgAplic();

    // 3. and 4.
    MotorGeracao motor(m_ctx, m_dados, m_dm.Conexao(), CdsLog, m_dm.CdsHash, *m_notificador,
                       PoliticaGeracao::semTela());
    motor.iniciarExecucao();

    // 5.
    for (const QString &metodo : ordemChamada(tipo)) {
        const GeradorRegistrado *g = m_registro.porMetodo(metodo);
        if (!g)
            continue;
        if (const FuncaoGerador *f = m_registro.funcao(metodo); f && *f) {
            (*f)(m_ctx);
        } else {
            m_ctx.ArqXML = g->arquivo;
            motor.ProcedureVazia();
        }
    }

    // 6.
    for (int r = 0; r < m_dm.CdsHash.quantidade(); ++r)
        m_gerados.append(m_dm.CdsHash.texto(r, 0).section(QLatin1Char(';'), 0, 0).trimmed());
    motor.FazHashArquivos();
}

QString Ret_MT(const QString &tipo, const QString &valor, int tamanho)
{
    if (tipo.trimmed().toUpper() != QLatin1String("VNA"))
        return Ret(tipo, valor, tamanho);
    const int casas = tamanho == 1 ? 1 : 2;
    const QString t = valor.trimmed();
    Decimal d(0);
    if (!t.isEmpty())
        d = Decimal::deTexto(t);
    return d.truncado(2).paraTexto(casas, QLatin1Char('.'));
}
