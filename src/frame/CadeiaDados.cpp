/*
 * Keeps the data module's dataset chains as a list of descriptions and moves one chain's rows
 * between the database and an in-memory table. abrir fills the table, edits gather there as
 * pending changes, and salvar writes them back in one transaction. salvar works in a fixed order:
 * required columns, value checks, transaction, apply, commit, and only then the merge of the
 * change log, so a failed save leaves the edits pending. The codigoZeroNoNovo flag ties methods
 * together: acrescentar puts the 0, salvar reads the table again after an insert, and voltarALinha
 * finds the saved row in it.
 */
#include "CadeiaDados.h"

#include "BaseDados.h"
#include "Decimal.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Notificador.h"
#include "TransacaoGravacao.h"

namespace
{

// Reads and writes the same table. With NOME as the order, TCEMT_RESP gives "SELECT * FROM
// TCEMT_RESP ORDER BY NOME"; without an order the rows come in whatever sequence the database
// returns them.
DescricaoCadeia tabela(const char *nome, const char *tabela, const char *ordem = nullptr)
{
    DescricaoCadeia d;
    d.nome = QLatin1String(nome);
    d.tabelaAtualizacao = QLatin1String(tabela);
    d.comando = QStringLiteral("SELECT * FROM ") + d.tabelaAtualizacao;
    if (ordem)
        d.comando += QStringLiteral(" ORDER BY ") + QLatin1String(ordem);
    return d;
}

// Like chave and exige, takes the description by value and returns it changed, so the calls can be
// nested around tabela in the list below. The flag reaches beyond acrescentar: it also makes
// salvar read the table again after an insert and makes CODIGO the key of voltarALinha when no
// other key is given.
DescricaoCadeia novoComZero(DescricaoCadeia d)
{
    d.codigoZeroNoNovo = true;
    return d;
}

// These fields find the row both when the provider applies a change and when voltarALinha looks
// for a changed row after a new read.
DescricaoCadeia chave(DescricaoCadeia d, QStringList campos)
{
    d.camposChave = std::move(campos);
    return d;
}

// The columns the chain's dataset requires, in its field order.
DescricaoCadeia exige(DescricaoCadeia d, QStringList campos)
{
    d.camposObrigatorios = std::move(campos);
    return d;
}

// Leaves tabelaAtualizacao empty, which is what makes the chain read only: aplicarAlteracoes
// counts its pending changes as errors instead of sending them. An empty command means
// definirComando must be called before abrir.
DescricaoCadeia leitura(const char *nome, const QString &comando)
{
    DescricaoCadeia d;
    d.nome = QLatin1String(nome);
    d.comando = comando;
    return d;
}

// Each entry starts from tabela or leitura, or from a bare description when the SELECT is not a
// plain one. A new chain needs a name that differs from the others in more than case, because
// descricaoCadeia ignores case and returns the first match.
QList<DescricaoCadeia> montarCadeias()
{
    const QStringList codigo{QStringLiteral("CODIGO")};
    QList<DescricaoCadeia> c;

    // Installation row and report logo.
    c << leitura("CdsCliente", QStringLiteral("SELECT * FROM CADCLI"))
      << leitura("CdsLogo", QStringLiteral("SELECT * FROM LOGO"));
    // Scratch chains: the callers set their SELECT.
    c << leitura("CdsAux", {}) << leitura("CdsAux2", {}) << leitura("CdsAux3", {})
      << leitura("cdsAnoLdo", {});
    // Revenue table of the start-up repair (its command is replaced when it runs).
    c << tabela("CdsRecTAB", "RECTAB", "CODRE");

    // Entities and organ types.
    c << tabela("CdsEntidade", "TABEMPRESA", "EMPRESA");
    {
        DescricaoCadeia d;
        d.nome = QStringLiteral("CdsTipoOrgao");
        d.comando = QStringLiteral(
            "SELECT DISTINCT PODER, ORGAO, CODAUDESP FROM TABORGAO WHERE PODER <> '99' ORDER BY ORGAO");
        // No key fields are set, so a row is found by the three columns the SELECT returns. A new
        // CODAUDESP therefore reaches the TABORGAO rows that share the PODER, ORGAO and old
        // CODAUDESP of the list row.
        d.tabelaAtualizacao = QStringLiteral("TABORGAO");
        // One row of the list stands for the organ in every entity: its code goes to all of them.
        d.variosRegistros = true;
        c << d;
    }
    // Trial balance.
    {
        DescricaoCadeia d;
        d.nome = QStringLiteral("cdsbalancete");
        d.comando = QStringLiteral(
            "SELECT A.*, B.* FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO");
        // The join shows columns of two tables, but changes are written to this one only.
        d.tabelaAtualizacao = QStringLiteral("CONPLA_TCE_MES");
        c << d;
    }
    // Documents.
    c << exige(novoComZero(tabela("CdsDocDiv", "TCEMT_DOCDIVERSOS")),
               {"CODIGO", "DD_NUMERO", "DD_EXERCICIO", "DD_MESCOMPETENCIA", "TIPO"});

    // Annexes.
    for (const char *anexo :
         {"VII", "VIII", "XXIII", "XXIV", "XXV", "XXIX", "XXX", "XXXII", "XXXIII", "XXXIV", "XLI"}) {
        // The item "VII" gives the chain CdsVII over TCEMT_ANX_VII. Both byte arrays need a name
        // because tabela receives bare pointers into them; it copies the text into QStrings before
        // the arrays go out of scope.
        const QByteArray nome = QByteArray("Cds") + anexo;
        const QByteArray t = QByteArray("TCEMT_ANX_") + anexo;
        c << exige(novoComZero(tabela(nome.constData(), t.constData(), "CODIGO")), {"CODIGO", "ENTIDADE"});
    }
    // Kept out of the loop because this annex is identified by month, year, item and entity: it
    // has no CODIGO among its required columns and takes no zero on a new record.
    c << exige(tabela("CdsXLII", "TCEMT_ANX_XLII", "MES, ANO, ENTIDADE"),
               {"MES", "ANO", "N_ITEM", "ENTIDADE"});

    // Manual data-entry registers.
    c << exige(tabela("CdsLei", "TCEMT_LEI", "EMPRESA, lei_ano,LEI_NUMERO ASCENDING"),
               {"EMPRESA", "LEI_NUMERO"})
      << exige(tabela("CdsBco", "TCEMT_BCONOF"), {"MESANO", "CODIGO_BANCO", "EMPRESA"})
      << exige(tabela("CdsConsorcio", "TCEMT_CONSORCIO"), {"EMPRESA", "CODIGOMUNICIPIO", "DATAINICIO"})
      << exige(novoComZero(tabela("CdsConselho", "TCEMT_CONSMUNIC")),
               {"CODIGO", "EMPRESA", "TIPO_CONSELHO", "NATUREZA", "DATAINICIO"})
      << exige(tabela("CdsMembro", "TCEMT_CONSMEMBRO"), {"EMPRESA", "COD_CONSELHO", "NUMDOCUMENTO", "CPF"})
      << exige(tabela("CdsReuniao", "TCEMT_CONSREUNIAO"), {"EMPRESA", "COD_CONSELHO", "DATAREUNIAO"})
      << exige(tabela("CdsPBeneficio", "TCEMT_PREVBENEFICIO"), {"EMPRESA", "TIPOBENEFICIO", "LEI_NUMERO"})
      << exige(tabela("CdsPContribuicao", "TCEMT_PREVCONTRIBUICAO"),
               {"EMPRESA", "TIPOCONTRIBUICAO", "LEI_NUMERO"})
      << exige(tabela("CdsPDespesa", "TCEMT_PREVDESPESA"), {"EMPRESA", "TIPODESPESA", "MES"})
      << exige(tabela("CdsPFolha", "TCEMT_PREVFOLHA"),
               {"EMPRESA", "TIPOENTIDADE", "TIPORFOLHA", "MES", "UGCODIGO"})
      << exige(tabela("CdsPRecurso", "TCEMT_PREVRECURSO"),
               {"EMPRESA", "TIPOENTIDADE", "TIPORECURSO", "MES", "DATA", "UGCODIGO"})
      << tabela("CdsUnidOrc", "TABUNIDADE")
      << exige(novoComZero(tabela("CdsCiNormas", "TCEMT_CINORMAS", "CODIGO DESC")), {"CODIGO"})
      << exige(novoComZero(tabela("CdsCiPlano", "TCEMT_CIPLANO", "CODIGO DESC")), {"CODIGO", "EMPRESA"})
      << exige(novoComZero(tabela("CdsSci", "TCEMT_SCI", "CODIGO DESC")), {"CODIGO"})
      << exige(novoComZero(tabela("CdsRem", "TCEMT_REMRESP", "CODIGO DESC")), {"CODIGO"})
      << exige(novoComZero(tabela("CdsDividaPublica", "TCEMT_DIVIDAPUBLICA", "CODIGO DESC")), {"CODIGO"})
      << exige(tabela("CdsSaldoDivida", "TCEMT_DIVIDASALDO", "DATAREF"), {"CODDIVIDA", "DATAREF"})
      << exige(tabela("CdsCadResp", "TCEMT_RESP", "NOME"), {"PESS_MATRICULA"})
      << exige(novoComZero(tabela("CdsRespAtiv", "TCEMT_RESPATIV", "CODIGO DESC")),
               {"CODIGO", "PESS_MATRICULA", "TIPO_RESP", "TIPO_ATIV", "DATA_REF", "ORG_CODIGO", "ORDENADOR"})
      << exige(novoComZero(tabela("CdsRespDiv", "TCEMT_RESPDIV", "CODIGO")), {"CODIGO"})
      << exige(novoComZero(tabela("CdsEstimativa", "TCEMT_LRF_ESTIMATIVA", "CODIGO DESC")), {"CODIGO"})
      << exige(novoComZero(tabela("CdsRisco", "TCEMT_LDORISCO", "CODIGO DESC")), {"CODIGO"})
      << exige(novoComZero(tabela("CdsModelo", "MODELO_RTF")), {"CODIGO"})
      << exige(tabela("CdsDecLeg", "TCEMT_DECRETO_LEGISLATIVO"), {"ENTIDADE", "DATA"})
      << exige(novoComZero(chave(tabela("CDSInvest", "TCEMT_INVEST"), codigo)), {"CODIGO", "ENTIDADE"})
      << exige(novoComZero(tabela("CDSInvestDoc", "TCEMT_INVEST_DOC")),
               {"CODIGO", "CODIGOINVEST", "TIPODOC", "DATADOC"})
      << exige(novoComZero(tabela("CDSInvestMov", "TCEMT_INVEST_MOV")),
               {"CODIGO", "CODIGOINVEST", "TIPOOPERACAO", "DATAMOV", "NUMAUTORIZACAO"})
      << exige(novoComZero(tabela("CDSRPPSPol", "TCEMT_RPPS_POL")),
               {"CODIGO", "ENTIDADE", "ANO", "MES", "TIPODOC", "DATADOC"})
      << exige(novoComZero(tabela("CDSRPPSAval", "TCEMT_RPPS_AVAL")),
               {"CODIGO", "ENTIDADE", "ANO", "MES", "TIPOPER", "PERREF"})
      << exige(novoComZero(chave(tabela("CDSRPPSResp", "TCEMT_RPPS_RESP"), codigo)),
               {"CODIGO", "PESS_MATRICULA", "ENTIDADE", "ANO", "MES"})
      // Only searched: their new records would go through the handler of CDSRPPSResp.
      << tabela("cds_responsavel", "TCEMT_RESP") << tabela("cdsDesfor", "DESFOR")
      << exige(novoComZero(chave(tabela("cdsrppsReserva", "TCEMT_RPPS_RESERVA"), codigo)),
               {"CODIGO", "ENTIDADE", "ANO", "MES", "ANORESERVA", "NUMATA"})
      << exige(novoComZero(chave(tabela("cdsRPPSTitulo", "TCEMT_RPPS_TITULO"), codigo)),
               {"CODIGO", "ENTIDADE", "ANO", "MES", "NUMTITULO", "TIPOTITULO"})
      << exige(novoComZero(chave(tabela("CdsRPPSTitulo_Custodiante", "TCEMT_RPPS_TITULO_CUSTO"), codigo)),
               {"CODIGO", "CODIGOTITULO", "ANO", "MES"})
      << exige(novoComZero(chave(tabela("cdsRPPSTitulo_Doc", "TCEMT_RPPS_TITULO_DOC"), codigo)),
               {"CODIGO", "CODIGOTITULO", "TIPODOC", "DATADOC", "MES"})
      << exige(novoComZero(chave(tabela("cdsRPPSTitulo_Mov", "TCEMT_RPPS_TITULO_MOV"), codigo)),
               {"ANO", "MES", "CODIGO", "CODIGOTITULO", "TIPOOPE", "DATAOPE", "NUMAUT"})
      << exige(
             chave(tabela("CDSRPPSAdm", "TCEMT_RPPS_DESPESAS_ADM"),
                   {QStringLiteral("EMPRESA"), QStringLiteral("EXERCICIO"), QStringLiteral("BASE_CALCULO")}),
             {"EMPRESA", "EXERCICIO", "BASE_CALCULO"})
      << exige(chave(tabela("CDSRPPSRentab", "TCEMT_RPPS_RENTABTOTAL"),
                     {QStringLiteral("EMPRESA"), QStringLiteral("EXERCICIO")}),
               {"EMPRESA", "EXERCICIO"})
      << exige(tabela("CDSRPPSDevido", "TCEMT_RPPS_DEVIDO"),
               {"EMPRESA", "EXERCICIO", "MES", "TIPO_CONTRIBUICAO"})
      << exige(tabela("CDSRPPSPago", "TCEMT_RPPS_PAGO"), {"EMPRESA", "EXERCICIO", "MES", "TIPO_CONTRIBUICAO"})
      << exige(tabela("CDSRPPSAtuarial", "TCEMT_RPPS_RESULTADO_ATUARIAL"), {"EMPRESA", "EXERCICIO"})
      << exige(tabela("CDSRPPSAmort", "TCEMT_RPPS_PLANO_AMORT"), {"EMPRESA", "LEI", "DTLEI", "FORMA"})
      << exige(tabela("CDSRPPSAmortDet", "TCEMT_RPPS_PLANO_AMORT_DET"), {"LEI", "EXERCICIO"});

    // Chains that no operation of this system opens.
    c << tabela("CdsAudiencia", "TCEMT_LRF_AUDIENCIA") << tabela("Cdsanexos", "TCEMT_LRF_ANEXOS")
      << novoComZero(tabela("CdsRespBem", "TCEMT_RESPBEM"))
      << novoComZero(tabela("CdsRespContrato", "CONTRATOS_RESPONSAVEL"))
      << tabela("CdsAcompCon", "CONTRATOSACOMPANHAMENTO")
      << novoComZero(tabela("CdsInscDivTrib", "TCEMT_INSCDIVTRIB"))
      << novoComZero(chave(tabela("CdsInscDivNTrib", "TCEMT_INSCDIVNTRIB"), codigo))
      << novoComZero(tabela("CdsBxDivTrib", "TCEMT_BXDIVTRIB"))
      << novoComZero(tabela("CdsBxDivNTrib", "TCEMT_BXDIVNTRIB"))
      // Each execution chain writes to its own table: sending its rows to the write-off table would
      // store them where they do not belong.
      << novoComZero(tabela("CdsExecDivTrib", "TCEMT_EXECDIVTRIB"))
      << novoComZero(tabela("CdsExecDivNTrib", "TCEMT_EXECDIVNTRIB"))
      << novoComZero(tabela("CdsDiaria", "TCEMT_DIARIA"))
      << novoComZero(chave(tabela("CdsPartic", "TCEMT_LICPARTCERT"), codigo));
    {
        // Starting from tabela sets DESDIS as the update table; the command is then replaced by a
        // filtered one. The same pattern serves CdsRec and QRBALCOREC below.
        DescricaoCadeia d = tabela("CdsDesp", "DESDIS");
        d.comando = QStringLiteral("SELECT * FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA ASCENDING");
        // acrescentar answers -1 for this chain and adds no row, so callers have to test its
        // result before they fill in fields.
        d.recusaNovo = true;
        c << d;
    }
    {
        DescricaoCadeia d = chave(tabela("CdsRec", "RECDIS"), {QStringLiteral("FICHA")});
        d.comando = QStringLiteral("SELECT * FROM RECDIS WHERE EXTRA = 'N'");
        c << d;
    }
    {
        DescricaoCadeia d;
        d.nome = QStringLiteral("CdsResto");
        d.comando =
            QStringLiteral("SELECT A.*, B.BALCO FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "WHERE B.BALCO LIKE '3211%' AND A.TPEM <> 'AN'");
        d.tabelaAtualizacao = QStringLiteral("DESPES");
        // With the key named here, finding the DESPES row does not depend on BALCO, which the join
        // brings in from DESDIS.
        d.camposChave = {QStringLiteral("NEMPG"), QStringLiteral("DATAE")};
        c << d;
    }
    c << tabela("CdsOrgao", "TABORGAO");
    {
        DescricaoCadeia d = tabela("QRBALCOREC", "CONPLA_TCE");
        d.comando = QStringLiteral("SELECT * FROM CONPLA_TCE WHERE BALCO LIKE '4%'");
        c << d;
    }
    c << leitura("cds_saldos", {});
    {
        DescricaoCadeia d = leitura("CdsTcePCASP", {});
        // abrir refuses this chain before it looks at the command, so setting a SELECT does not
        // make it usable.
        d.conexaoPlano = true;
        c << d;
    }
    c << leitura("ClientDataSet1", {});
    return c;
}

} // namespace

// The list is built on the first call and lives until the program ends, so references and pointers
// into it stay valid.
const QList<DescricaoCadeia> &cadeiasDoModulo()
{
    static const QList<DescricaoCadeia> cadeias = montarCadeias();
    return cadeias;
}

// For the column DATA the text is "Field 'DATA' must have a value". salvar throws it with the name
// as the chain spells it, not as the table does.
QString erroValorObrigatorio(const QString &campo)
{
    return QStringLiteral("Field '%1' must have a value").arg(campo);
}

// The pointer leads into the static list: the caller does not own it and must not delete it. A
// CadeiaDados built from it holds its own copy.
const DescricaoCadeia *descricaoCadeia(const QString &nome)
{
    for (const auto &d : cadeiasDoModulo())
        if (d.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// The command is copied from m_descricao and not from the parameter, which has already been moved
// from. This relies on m_descricao being declared before m_comando in the class. Only a reference
// to the data module is kept, so the module must outlive the chain.
CadeiaDados::CadeiaDados(TDM &dm, DescricaoCadeia descricao)
    : m_dm(dm), m_descricao(std::move(descricao)), m_comando(m_descricao.comando)
{
    m_tabela.nome = m_descricao.nome;
}

// Replaces text and values together: a call without values clears those of the previous command.
// Nothing runs until the next abrir, and the description keeps its original SELECT.
void CadeiaDados::definirComando(const QString &sql, const QVariantList &parametros)
{
    m_comando = sql;
    m_parametros = parametros;
}

void CadeiaDados::abrir()
{
    // Tested before the command, because such a chain has an empty one and would otherwise be
    // reported as merely lacking its SELECT.
    if (m_descricao.conexaoPlano)
        throw ErroAplicacao(
            QStringLiteral("A tabela %1 pertence ao banco do plano de contas, que este sistema não abre.")
                .arg(nome()));
    if (m_comando.trimmed().isEmpty())
        throw ErroAplicacao(QStringLiteral("Nenhum comando SQL definido para %1.").arg(nome()));
    m_provedor.definirBanco(m_dm.Conexao());
    if (!m_provedor.preencher(m_tabela, m_comando, m_parametros))
        throw ErroBanco(m_provedor.ultimoErro());
    // Set only after the table was filled. When a chain that was already open fails to read again,
    // it still counts as open with its earlier rows.
    m_aberta = true;
}

// The command and its values are kept, so reabrir can run the same query again.
void CadeiaDados::fechar()
{
    m_tabela.cancelarAlteracoes();
    m_tabela.esvaziar();
    m_aberta = false;
}

int CadeiaDados::acrescentar()
{
    if (m_descricao.recusaNovo)
        return -1;
    // The cursor moves to the new row first, because the lines below reach it through atual().
    m_tabela.irPara(m_tabela.acrescentar());
    // Through the cursor: in a sorted view the new row moves when its CODIGO is set, and the cursor with it.
    if (m_descricao.codigoZeroNoNovo && m_tabela.temCampo(QStringLiteral("CODIGO")))
        m_tabela.definir(m_tabela.atual(), QStringLiteral("CODIGO"), 0);
    return m_tabela.atual();
}

// Used before checking and applying changes, the two operations that need what the provider knows
// about the columns of the update table.
void CadeiaDados::prepararProvedor()
{
    // The connection is asked for before its generation is compared: asking may connect again, and
    // a generation read earlier would let the provider go on with the old connection's columns.
    const QSqlDatabase banco = m_dm.Conexao();
    if (m_geracaoConexao != m_dm.geracaoConexao()) {
        m_provedor.esquecerColunas();
        m_geracaoConexao = m_dm.geracaoConexao();
    }
    m_provedor.definirBanco(banco);
}

OpcoesAtualizacao CadeiaDados::opcoesAtualizacao() const
{
    OpcoesAtualizacao o;
    o.tabela = m_descricao.tabelaAtualizacao;
    o.camposChave = m_descricao.camposChave;
    o.permitirVariosRegistros = m_descricao.variosRegistros;
    // A chain whose single row stands for several rows of the table is exempt, since repeated
    // matches are normal there.
    o.recusarRepetidos = recusarRepetidos && !m_descricao.variosRegistros;
    o.interromper = interromperGravacao;
    return o;
}

std::optional<QString> CadeiaDados::requisitoEmBranco(bool linhaAtual) const
{
    // The cursor counts rows of the view while the loop below walks physical rows, so the position
    // is translated. -1 matches no physical row and stands for no current row, whether it was not
    // asked for or the cursor is outside the view.
    const int atual = linhaAtual && m_tabela.atual() >= 0 && m_tabela.atual() < m_tabela.quantidade()
                          ? m_tabela.linhaFisicaDaVisao(m_tabela.atual())
                          : -1;
    if (m_descricao.camposObrigatorios.isEmpty() || (m_tabela.alteracoesPendentes() == 0 && atual < 0))
        return std::nullopt;
    QList<std::pair<int, QString>> exigidos; // column of the table, name as the chain gives it
    for (const QString &campo : m_descricao.camposObrigatorios) {
        const int c = m_tabela.indiceCampo(campo);
        // A required column that the current SELECT does not return is skipped, since the table
        // has no value to test for it.
        if (c >= 0 && !m_tabela.campos()[c].somenteLeitura)
            exigidos.append({c, campo});
    }
    for (int i = 0; i < m_tabela.quantidadeFisica(); ++i) {
        const EstadoLinha estado = m_tabela.estadoFisico(i);
        // Deleted and unchanged rows are passed over, except for the current row when the caller
        // asked for it.
        if (estado != EstadoLinha::Inserida && estado != EstadoLinha::Modificada && i != atual)
            continue;
        const std::vector<QVariant> &valores = m_tabela.linhaFisica(i).valores;
        for (const auto &[c, campo] : exigidos) {
            const QVariant &v = valores[size_t(c)];
            // Zero is not empty. A new record whose CODIGO is still 0 therefore passes even where
            // CODIGO is required, which is what lets the database assign the key later. A text of
            // three blanks does count as empty.
            if (v.isNull() || (m_tabela.campos()[c].ehTexto() && v.toString().trimmed().isEmpty()))
                return campo;
        }
    }
    return std::nullopt;
}

std::optional<AlteracaoRecusada> CadeiaDados::verificarAlteracoes()
{
    // A read-only chain passes here even with changes pending; aplicarAlteracoes is the one that
    // refuses them.
    if (m_tabela.alteracoesPendentes() == 0 || m_descricao.tabelaAtualizacao.isEmpty())
        return std::nullopt;
    prepararProvedor();
    return m_provedor.verificarAlteracoes(m_tabela, opcoesAtualizacao());
}

int CadeiaDados::aplicarAlteracoes()
{
    // Cleared first, so a call with nothing pending returns 0 and does not repeat the failures of
    // an earlier one.
    m_resultado = ResultadoAtualizacao();
    if (m_tabela.alteracoesPendentes() > 0) {
        if (m_descricao.tabelaAtualizacao.isEmpty()) {
            m_resultado.erros = m_tabela.alteracoesPendentes();
            // A single failure, with row -1, stands for all the refused changes, while erros
            // counts each of them. With 4 changes pending, the handler is called once and the
            // method returns 4.
            m_resultado.falhas.append(
                {-1, EstadoLinha::Inalterada,
                 QSqlError(QStringLiteral("Os dados de %1 são somente para leitura.").arg(nome()), QString(),
                           QSqlError::StatementError)});
        } else {
            prepararProvedor();
            m_resultado = m_provedor.aplicarAlteracoes(m_tabela, opcoesAtualizacao());
        }
        if (aoErroAplicacao)
            for (const auto &f : m_resultado.falhas)
                aoErroAplicacao(f);
    }
    m_erros = m_resultado.erros;
    return m_erros;
}

bool CadeiaDados::salvar(const QString &mensagemErro, const QString &tituloErro)
{
    // Both counters start from zero, because falhou below keeps an m_erros that is already set and
    // would otherwise report the count of an earlier save.
    m_erros = 0;
    Erros = 0;
    // Posting finds a required column left empty: the dataset's error, nothing sent.
    if (const auto branco = requisitoEmBranco())
        throw ErroConjuntoDados(erroValorObrigatorio(*branco));
    // Still outside the transaction, so a refusal has nothing to roll back.
    if (const auto recusada = verificarAlteracoes()) {
        m_erros = 1;
        Erros = m_erros;
        if (!mensagemErro.isEmpty())
            notificador().mensagem(recusada->mensagem(), TipoMensagem::Aviso, tituloErro);
        return false;
    }
    TransacaoGravacao transacao(m_dm);
    // Shared by the three failures below. When the transaction does not start or the commit fails,
    // no row has been counted, so m_erros is raised to 1 and the caller still sees an error. The
    // rollback comes before the message, so the transaction does not stay open while the user
    // reads it.
    auto falhou = [&]() {
        transacao.desfazer();
        if (m_erros == 0)
            m_erros = 1;
        Erros = m_erros;
        if (!mensagemErro.isEmpty())
            notificador().mensagem(mensagemErro, TipoMensagem::Erro, tituloErro);
        return false;
    };

    if (!transacao.ativa())
        return falhou();
    bool inseriu = false;
    // Has to be known before mesclarAlteracoes, which settles the pending changes and with them
    // the inserted state. It looks at the physical rows, so a new row counts wherever the view
    // places it.
    for (int i = 0; !inseriu && i < m_tabela.quantidadeFisica(); ++i)
        inseriu = m_tabela.linhaFisica(i).estado == EstadoLinha::Inserida;
    // Taken for the same reason before the merge: the mark records whether the current row is new,
    // and voltarALinha chooses its way of searching by that.
    const LinhaMarcada marca = marcarLinhaAtual();
    if (m_tabela.alteracoesPendentes() > 0 && aplicarAlteracoes() != 0)
        return falhou();
    if (!transacao.confirmar())
        return falhou();
    // Only after the commit: merging earlier would drop the record of what is pending, and a
    // failed commit could then not be tried again.
    m_tabela.mesclarAlteracoes();
    Erros = 0;
    if (inseriu && m_descricao.codigoZeroNoNovo && m_aberta) {
        // The database gave the new rows their keys; read them back so that a later change of one of
        // those rows finds it. A failure here does not undo the save, which is already committed.
        const int posicao = m_tabela.atual();
        try {
            abrir();
            // When the saved row is not found, for instance because the SELECT filters it out, the
            // cursor goes to its old position, limited to the rows there are. Old position 7 in a
            // table that now has 5 rows gives row 4.
            if (!voltarALinha(marca))
                m_tabela.irPara(std::min(posicao, std::max(0, m_tabela.quantidade() - 1)));
        } catch (const std::exception &) {
        }
    }
    return true;
}

// ---- the row that was saved -----------------------------------------------------------------------------

namespace
{

// A value as it is compared after the database gave it back: numbers by their amount (rounded to the
// decimals the field declares, as the database stores them), texts without the blanks a fixed width adds,
// null as empty.
QString comparavel(const DefCampo &def, const QVariant &v)
{
    if (v.isNull())
        return QString();
    const QString texto = TabelaMemoria::textoDoValor(def, v);
    switch (def.tipo) {
    case TipoCampo::Inteiro:
    case TipoCampo::Real:
    case TipoCampo::Decimal: {
        std::optional<Decimal> d = Decimal::lerTexto(texto);
        if (!d)
            return texto;
        // A column with 2 decimals turns a typed 2.345 into 2.35, and -2.345 into -2.35, so the
        // value matches what is read back. Real columns are compared without rounding.
        if (def.tipo == TipoCampo::Decimal && def.decimais > 0)
            d = d->arredondado(def.decimais, Decimal::Arredondamento::MetadeLongeDoZero);
        return d->paraTextoCurto();
    }
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
    case TipoCampo::Memo:
        return texto.trimmed();
    default:
        return texto;
    }
}

} // namespace

CadeiaDados::LinhaMarcada CadeiaDados::marcarLinhaAtual() const
{
    LinhaMarcada m;
    const int linha = m_tabela.atual();
    if (linha < 0 || linha >= m_tabela.quantidade())
        return m;
    // Copies the field definitions along with the values, because the table's columns may differ
    // after the next read and voltarALinha matches them by name.
    for (int c = 0; c < int(m_tabela.campos().size()); ++c) {
        m.campos.append(m_tabela.campos()[c]);
        m.valores.append(m_tabela.valor(linha, c));
    }
    m.nova = m_tabela.linhaFisica(m_tabela.linhaFisicaDaVisao(linha)).estado == EstadoLinha::Inserida;
    m.valida = true;
    return m;
}

// Looks for the marked row in two ways. A changed row is compared on its key columns alone; a new
// one on everything except the key, because the mark still holds the 0 that acrescentar put there.
bool CadeiaDados::voltarALinha(const LinhaMarcada &marca)
{
    if (!marca.valida)
        return false;
    // The key: the chain's key fields, or the CODIGO the database assigns to a new row.
    QStringList campos = m_descricao.camposChave;
    if (campos.isEmpty() && m_descricao.codigoZeroNoNovo)
        campos = {QStringLiteral("CODIGO")};
    QList<int> chaves;
    for (const QString &k : std::as_const(campos)) {
        const int i = m_tabela.indiceCampo(k);
        if (i >= 0)
            chaves.append(i);
    }
    // A changed row keeps its key; a new one has the database's key, and is known by the rest. The fields
    // are matched by name: a look-up field a form adds to the table is missing right after it was read.
    const bool porChave = !marca.nova && !chaves.isEmpty();
    QList<std::pair<int, int>> comparados; // column of the table, index in the mark
    for (int m = 0; m < marca.campos.size(); ++m) {
        const int c = m_tabela.indiceCampo(marca.campos[m].nome);
        // The equality picks one side of the split: with porChave true only key columns are taken,
        // with porChave false only the others. Without known key columns, all the columns both
        // sides share are compared.
        if (c >= 0 && porChave == chaves.contains(c))
            comparados.append({c, m});
    }
    // With nothing to compare, every row would count as equal, so the search stops here.
    if (comparados.isEmpty())
        return false;
    int achada = -1;
    std::optional<Decimal> maiorChave;
    for (int linha = 0; linha < m_tabela.quantidade(); ++linha) {
        bool igual = true;
        for (const auto &[c, m] : std::as_const(comparados)) {
            const DefCampo &def = m_tabela.campos()[c];
            igual = comparavel(def, m_tabela.valor(linha, c)) == comparavel(def, marca.valores[m]);
            if (!igual)
                break;
        }
        if (!igual)
            continue;
        if (porChave || chaves.size() != 1) {
            achada = linha;
            if (porChave)
                break;
            continue; // without one key to tell them apart, the last of equal rows
        }
        // Among equal new rows, the one with the highest key is the one just saved.
        const DefCampo &defChave = m_tabela.campos()[chaves.first()];
        const std::optional<Decimal> chave =
            Decimal::lerTexto(TabelaMemoria::textoDoValor(defChave, m_tabela.valor(linha, chaves.first())));
        // The first equal row is taken even when its key cannot be read as a number; later ones
        // need a key at least as high. Equal rows with CODIGO 40, 52 and 47 leave the row with 52.
        if (achada < 0 || (chave && (!maiorChave || *chave >= *maiorChave))) {
            achada = linha;
            maiorChave = chave;
        }
    }
    if (achada < 0)
        return false;
    m_tabela.irPara(achada);
    return true;
}
