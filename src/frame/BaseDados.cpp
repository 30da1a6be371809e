#include "BaseDados.h"

#include "ArquivoIni.h"
#include "AvisoAplicacao.h"
#include "CaminhoDB.h"
#include "Encerramento.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "FuncoesSQL.h"
#include "InformacaoBanco.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SaidaComBanco.h"
#include "SistemaArquivos.h"
#include "TransacaoGravacao.h"
#include "TrataErros.h"
#include "VigiaSinaisTermino.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>

#include <array>
#include <optional>

#include <sys/resource.h>

TDM *DM = nullptr;
int Erros = 0;

namespace
{

const QString DRIVER = QStringLiteral("QIBASE");
// Asked for, though Qt 6.4's driver always attaches with UTF8 and lets the server convert the WIN1252
// columns; a driver that honours the option would then exchange the texts in the suite's code page.
const QString OPCOES_CONEXAO = QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252");

QString nomeConexaoPrivada()
{
    static QAtomicInt contador;
    return QStringLiteral("ConexaoPrivada_%1").arg(contador.fetchAndAddRelaxed(1) + 1);
}

bool anoValido(const QString &ano)
{
    if (ano.size() != 4)
        return false;
    for (const QChar c : ano)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Level (1..7) of a court revenue code 9.9.9.9.99.99.99: the position of its last group that is not zero.
int nivelCodigo(const QString &codigo)
{
    const QStringList grupos = codigo.split(QLatin1Char('.'));
    int nivel = 1;
    for (int i = 0; i < std::min<qsizetype>(7, grupos.size()); ++i)
        if (grupos[i].rightJustified(2, QLatin1Char('0')) != QLatin1String("00"))
            nivel = i + 1;
    return nivel;
}

// The chains the module declares as members; the others are made by name at their first use.
std::array<CadeiaDados *, 7> cadeiasMembro(TDM &dm)
{
    return {&dm.CdsCliente, &dm.CdsLogo, &dm.CdsAux, &dm.CdsAux2, &dm.CdsAux3, &dm.cdsAnoLdo, &dm.CdsRecTAB};
}

// Size in bytes of a value of firebird.conf ("1M", "64K", "1048576"); 0 when it is not one.
qint64 tamanhoConfiguracao(const QString &valor)
{
    QString t = valor.trimmed().toUpper();
    qint64 fator = 1;
    if (t.endsWith(QLatin1Char('K')))
        fator = 1024;
    else if (t.endsWith(QLatin1Char('M')))
        fator = 1024 * 1024;
    else if (t.endsWith(QLatin1Char('G')))
        fator = 1024 * 1024 * 1024;
    if (fator != 1)
        t.chop(1);
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok && n > 0 ? n * fator : 0;
}

// The size of the shared-memory files the embedded engine maps at its first attach (its lock table and its
// monitoring area, 1 MB each unless firebird.conf gives the lock table more).
qint64 tamanhoArquivosMotor()
{
    qint64 tamanho = 1024 * 1024;
    const QString raiz = qEnvironmentVariable("FIREBIRD");
    for (const QString &conf : {raiz.isEmpty() ? QString() : raiz + QStringLiteral("/firebird.conf"),
                                QStringLiteral("/etc/firebird/3.0/firebird.conf")}) {
        QFile f(conf);
        if (conf.isEmpty() || !f.open(QIODevice::ReadOnly))
            continue;
        static const QRegularExpression re(QStringLiteral("^\\s*LockMemSize\\s*=\\s*(\\S+)"));
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (const QRegularExpressionMatch m = re.match(QString::fromLatin1(linha)); m.hasMatch())
                tamanho = std::max(tamanho, tamanhoConfiguracao(m.captured(1)));
        break;
    }
    return tamanho;
}

QString emKB(qint64 bytes)
{
    return QStringLiteral("%1 KB").arg(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString((bytes + 1023) / 1024));
}

// The embedded engine sizes its shared-memory files with the process's file-size limit (ulimit -f) in
// force: a file that cannot reach its size is mapped all the same, and the first touch past the limit
// ends the process by SIGBUS with nothing said. The limit is checked before the attach instead, against
// those files and the database itself, whose pages past the limit could not be written.
void verificarLimiteTamanhoArquivo(const QString &banco)
{
    rlimit limite{};
    if (getrlimit(RLIMIT_FSIZE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY)
        return;
    const qint64 permitido = qint64(limite.rlim_cur);
    const qint64 motor = tamanhoArquivosMotor();
    const qint64 arquivoBanco = QFileInfo(banco).size();
    const qint64 necessario = std::max(motor, arquivoBanco);
    if (permitido >= necessario)
        return;
    throw ErroAplicacao(
        QStringLiteral("O limite de tamanho de arquivo do programa é de %1 (ulimit -f %2), menor que o "
                       "necessário para abrir o banco de dados sem servidor: %3 (os arquivos de travas do "
                       "mecanismo do banco têm %4 e o banco \"%5\", %6).\rAumente o limite (por exemplo, "
                       "\"ulimit -f unlimited\") e execute o programa novamente.")
            .arg(emKB(permitido))
            .arg(permitido / 1024)
            .arg(emKB(necessario), emKB(motor), banco, emKB(arquivoBanco)));
}

// A database in the engine's read-only mode (gfix -mode read_only, as an administrator may leave a closed
// exercise) attaches as any other and then refuses every write with the engine's English text: a load would
// write its packets with errors, a screen would fail at its first save. A connection that must write
// refuses it right after the attach instead, closed again, saying so as a read-only file is said. A mode
// the engine does not tell leaves the attach as it is.
void recusarModoSomenteLeitura(QSqlDatabase &db, const QString &banco)
{
    if (InformacaoBanco::somenteLeitura(db) != true)
        return;
    db.close();
    throw ErroAplicacao(
        QStringLiteral("O banco de dados \"%1\" foi colocado em modo somente leitura, e o programa precisa "
                       "gravar nele.\rPeça ao administrador do banco de dados que o coloque de volta em modo "
                       "de leitura e gravação (gfix -mode read_write) e tente novamente.")
            .arg(banco));
}

} // namespace

// ---- settings and private connections ---------------------------------------------------------------

ConfiguracaoConexao configuracaoPara(const QString &banco)
{
    // The suite INI read once for all four keys.
    const ArquivoIni ini(arquivoIniSuite());
    const auto ler = [&ini](const QString &chave) { return ini.lerTexto(QStringLiteral("VORN"), chave); };
    ConfiguracaoConexao c;
    c.servidor = !ler(QStringLiteral("Servidor")).trimmed().isEmpty();
    c.banco = c.servidor ? banco : SistemaArquivos::caminhoReal(banco);
    const QString usuario = ler(CHAVE_USUARIO_BD).trimmed();
    if (!usuario.isEmpty())
        c.usuario = usuario;
    const QString senha = ler(CHAVE_SENHA_BD);
    if (!senha.isEmpty())
        c.senha = senha;
    const QString dll = ler(QStringLiteral("DLL"));
    c.bibliotecaCliente = dll.trimmed().isEmpty() ? BIBLIOTECA_CLIENTE_PADRAO : dll;
    return c;
}

ConfiguracaoConexao lerConfiguracaoConexao()
{
    const QString ano = lerIniVorn(QStringLiteral("Ano")).trimmed();
    if (!anoValido(ano))
        throw ErroAplicacao(
            QStringLiteral("O ano do exercício informado no arquivo VORN.INI (Ano = \"%1\") não "
                           "é válido.\rInforme o ano com quatro algarismos na seção [VORN].")
                .arg(ano));
    return configuracaoPara(CaminhoDB(QStringLiteral("B")) + QStringLiteral("VORN") + ano +
                            QStringLiteral(".FDB"));
}

void abrirBanco(QSqlDatabase &db, const ConfiguracaoConexao &c, UsoConexao uso)
{
    if (!c.servidor && !QFileInfo(c.banco).isFile())
        throw ErroAplicacao(QStringLiteral("Banco de dados não encontrado:\r%1\r\rVerifique as chaves "
                                           "Caminho_Base_Dados e Ano da seção [VORN] do arquivo VORN.INI.")
                                .arg(c.banco));
    if (!c.servidor)
        verificarLimiteTamanhoArquivo(c.banco);
    db.setDatabaseName(c.banco);
    db.setHostName(QString());
    db.setUserName(c.usuario);
    db.setPassword(c.senha);
    db.setConnectOptions(OPCOES_CONEXAO);
    // The client library installs handlers of its own for SIGTERM and SIGINT at its first attach, failed or
    // not; they never run, as the programs block the stop signals in every thread before any starts
    // (VigiaSinaisTermino).
    const bool ok = db.open();
    // Kept no longer than the attach needs it; the watcher of the stop signals attaches again with it to see
    // whether a write it must cancel waits for a record another station holds.
    if (ok)
        VigiaSinaisTermino::lembrarConexao(db, c.senha);
    db.setPassword(QString());
    // An exit() with this database still attached (the display gone) detaches it before the client
    // library's own exit handler could run.
    if (ok)
        protegerSaidaComBancoAnexado();
    if (!ok) {
        // A database in use by another program, a file that is not a database, a read-only file: said in
        // Portuguese, the engine's text after it. Other refusals keep their error for the program's handler.
        const ErroBanco erro(db.lastError());
        const QString explicado = explicarFalhaBanco(erro.mensagem());
        if (!explicado.isEmpty())
            throw ErroAplicacao(explicado);
        throw erro;
    }
    if (uso == UsoConexao::Gravacao)
        recusarModoSomenteLeitura(db, c.banco);
}

ConexaoPrivada::ConexaoPrivada(const ConfiguracaoConexao &c) : m_nome(nomeConexaoPrivada())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(DRIVER, m_nome);
    try {
        abrirBanco(db, c, UsoConexao::Leitura);
    } catch (const ErroBanco &e) {
        m_erro = e.mensagem();
    } catch (const ErroAplicacao &e) {
        m_erro = e.mensagem();
    }
}

ConexaoPrivada::~ConexaoPrivada()
{
    liberar();
}

ConexaoPrivada::ConexaoPrivada(ConexaoPrivada &&outra) noexcept
    : m_nome(std::exchange(outra.m_nome, QString())), m_erro(std::move(outra.m_erro))
{
}

ConexaoPrivada &ConexaoPrivada::operator=(ConexaoPrivada &&outra) noexcept
{
    if (this != &outra) {
        liberar();
        m_nome = std::exchange(outra.m_nome, QString());
        m_erro = std::move(outra.m_erro);
    }
    return *this;
}

QSqlDatabase ConexaoPrivada::banco() const
{
    return m_nome.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_nome, false);
}

void ConexaoPrivada::liberar()
{
    if (m_nome.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
    m_nome.clear();
}

ConexaoPrivada abrirConexaoPrivada()
{
    try {
        return ConexaoPrivada(lerConfiguracaoConexao());
    } catch (const std::exception &) {
        return ConexaoPrivada();
    }
}

ConexaoPrivada abrirConexaoPrivada(const QString &banco)
{
    try {
        return ConexaoPrivada(configuracaoPara(banco));
    } catch (const std::exception &) {
        return ConexaoPrivada();
    }
}

void reconectarConexaoCompartilhada()
{
    if (DM)
        DM->reconectar();
}

bool StatusConexao(const QString &Caminho, const QString &Tipo)
{
    try {
        QString tipo = Tipo;
        const qsizetype i = tipo.indexOf(QLatin1Char('D'));
        if (i >= 0)
            tipo[i] = QLatin1Char('B');
        ConexaoPrivada c(configuracaoPara(CaminhoDB(tipo) + Caminho));
        return c.aberta();
    } catch (...) {
        return false;
    }
}

// ---- TDM ----------------------------------------------------------------------------------------------

TDM::TDM(QObject *parent)
    : QObject(parent), CdsCliente(*this, *descricaoCadeia(QStringLiteral("CdsCliente"))),
      CdsLogo(*this, *descricaoCadeia(QStringLiteral("CdsLogo"))),
      CdsAux(*this, *descricaoCadeia(QStringLiteral("CdsAux"))),
      CdsAux2(*this, *descricaoCadeia(QStringLiteral("CdsAux2"))),
      CdsAux3(*this, *descricaoCadeia(QStringLiteral("CdsAux3"))),
      cdsAnoLdo(*this, *descricaoCadeia(QStringLiteral("cdsAnoLdo"))),
      CdsRecTAB(*this, *descricaoCadeia(QStringLiteral("CdsRecTAB")))
{
    DM = this;
    CdsLog.nome = QStringLiteral("CdsLog");
    CdsHash.nome = QStringLiteral("CdsHash");
    Cabecalho.nome = QStringLiteral("Cabecalho");
    CdsVersao.nome = QStringLiteral("CdsVersao");
    CdsVer.nome = QStringLiteral("CdsVer");
    CDSXML.nome = QStringLiteral("CDSXML");
    CdsAssinatura.nome = QStringLiteral("CdsAssinatura");
    recriarLog();
    recriarHash();
    Cabecalho.definirCampos(camposCabecalho());
    CdsVersao.definirCampos(camposVersao());
    CdsAssinatura.definirCampos(camposAssinatura());
}

TDM::~TDM()
{
    desconectar();
    // Nothing may hold the connection when it is removed.
    for (CadeiaDados *c : cadeiasMembro(*this))
        c->provedor().definirBanco(QSqlDatabase());
    for (const auto &c : std::as_const(m_cadeias))
        c->provedor().definirBanco(QSqlDatabase());
    if (QSqlDatabase::contains(NOME_CONEXAO))
        QSqlDatabase::removeDatabase(NOME_CONEXAO);
    if (DM == this)
        DM = nullptr;
}

QSqlDatabase TDM::conexaoAtual() const
{
    return QSqlDatabase::contains(NOME_CONEXAO) ? QSqlDatabase::database(NOME_CONEXAO, false)
                                                : QSqlDatabase();
}

bool TDM::conectado() const
{
    return conexaoAtual().isOpen();
}

void TDM::definirConfiguracao(std::optional<ConfiguracaoConexao> c)
{
    m_configuracaoFixa = std::move(c);
}

void TDM::conectar()
{
    if (conectado())
        return;
    if (!QSqlDatabase::isDriverAvailable(DRIVER)) {
        notificador().mensagem(
            QStringLiteral(
                "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                "(dbxfb.dll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                "finalizado."),
            TipoMensagem::Erro, QStringLiteral("Erro na Base de Dados"));
        solicitarEncerramento();
        // The connect below then fails with the driver's own error.
    }
    const ConfiguracaoConexao c = m_configuracaoFixa ? *m_configuracaoFixa : lerConfiguracaoConexao();
    m_bibliotecaCliente = c.bibliotecaCliente;
    QSqlDatabase db = QSqlDatabase::contains(NOME_CONEXAO) ? QSqlDatabase::database(NOME_CONEXAO, false)
                                                           : QSqlDatabase::addDatabase(DRIVER, NOME_CONEXAO);
    ++m_geracao;
    m_emTransacao = false;
    abrirBanco(db, c);
}

void TDM::desconectar()
{
    // Statements of the scratch queries belong to the attachment being closed.
    m_sqlAux = {};
    m_qryAux = {};
    m_qrAtualiza = {};
    QSqlDatabase db = conexaoAtual();
    if (db.isOpen()) {
        if (m_emTransacao)
            db.rollback();
        db.close();
    }
    m_emTransacao = false;
}

void TDM::reconectar()
{
    emit antesDeReconectar();
    desconectar();
    conectar();
    emit reconectado();
}

QSqlDatabase TDM::Conexao()
{
    conectar();
    return conexaoAtual();
}

bool TDM::iniciarTransacao()
{
    if (m_emTransacao)
        return false;
    QSqlDatabase db = Conexao();
    m_erroTransacao = QSqlError();
    if (!db.transaction()) {
        m_erroTransacao = db.lastError();
        return false;
    }
    m_emTransacao = true;
    return true;
}

bool TDM::confirmarTransacao()
{
    if (!m_emTransacao)
        return false;
    QSqlDatabase db = conexaoAtual();
    m_emTransacao = false; // the driver forgets the transaction even when the commit fails
    m_erroTransacao = QSqlError();
    if (!db.commit()) {
        m_erroTransacao = db.lastError();
        return false;
    }
    return true;
}

bool TDM::desfazerTransacao()
{
    if (!m_emTransacao)
        return false;
    QSqlDatabase db = conexaoAtual();
    m_emTransacao = false;
    m_erroTransacao = QSqlError();
    if (!db.rollback()) {
        m_erroTransacao = db.lastError();
        return false;
    }
    return true;
}

CadeiaDados &TDM::cadeia(const QString &nome)
{
    for (CadeiaDados *c : cadeiasMembro(*this))
        if (c->nome().compare(nome, Qt::CaseInsensitive) == 0)
            return *c;
    const QString chave = nome.toUpper();
    if (const auto existente = m_cadeias.value(chave))
        return *existente;
    const DescricaoCadeia *d = descricaoCadeia(nome);
    if (!d)
        throw ErroAplicacao(QStringLiteral("Conjunto de dados desconhecido: %1.").arg(nome));
    auto nova = std::make_shared<CadeiaDados>(*this, *d);
    m_cadeias.insert(chave, nova);
    return *nova;
}

QSqlQuery &TDM::consultaAuxiliar(ConsultaAuxiliar &c)
{
    conectar();
    if (!c.consulta || c.geracao != m_geracao) {
        c.consulta = std::make_unique<QSqlQuery>(conexaoAtual());
        c.consulta->setNumericalPrecisionPolicy(QSql::HighPrecision);
        c.geracao = m_geracao;
    }
    return *c.consulta;
}

QSqlQuery &TDM::SQLAux()
{
    return consultaAuxiliar(m_sqlAux);
}

QSqlQuery &TDM::QryAux()
{
    return consultaAuxiliar(m_qryAux);
}

QSqlQuery &TDM::QrAtualiza()
{
    return consultaAuxiliar(m_qrAtualiza);
}

// ---- layouts ------------------------------------------------------------------------------------------

QList<DefCampo> TDM::camposLog()
{
    return {DefCampo::textoFixo(QStringLiteral("STATUS"), 11),
            DefCampo::textoFixo(QStringLiteral("TIPOARQUIVO"), 50),
            DefCampo::textoFixo(QStringLiteral("ARQUIVO"), 50),
            DefCampo::inteiro(QStringLiteral("REGISTRO")),
            DefCampo::textoFixo(QStringLiteral("DESCRICAO"), 5000),
            DefCampo::textoFixo(QStringLiteral("RESOLVER"), 5000),
            DefCampo::data(QStringLiteral("DATA")),
            DefCampo::hora(QStringLiteral("HORA"))};
}

QList<DefCampo> TDM::camposHash()
{
    return {DefCampo::textoFixo(QStringLiteral("HASH"), 5000)};
}

QList<DefCampo> TDM::camposCabecalho()
{
    return {DefCampo::texto(QStringLiteral("NOME_ENTIDADE"), 255),
            DefCampo::texto(QStringLiteral("ENDERECO_ENTIDADE"), 255),
            DefCampo::texto(QStringLiteral("CNPJ_ENTIDADE"), 255)};
}

QList<DefCampo> TDM::camposVersao()
{
    return {DefCampo::texto(QStringLiteral("VERSAO"), 10)};
}

QList<DefCampo> TDM::camposAssinatura()
{
    // Flag, name, role and CPF of each block, then the role type last chosen for each block.
    static const char *const posicoes[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    QList<DefCampo> c{DefCampo::texto(QStringLiteral("COD_EMPRESA"), 6)};
    for (const char *posicao : posicoes) {
        const QString p = QLatin1String(posicao);
        DefCampo faz;
        faz.nome = QStringLiteral("FAZ_") + p;
        faz.tipo = TipoCampo::Booleano;
        c << faz << DefCampo::texto(QStringLiteral("NOME_") + p, 200)
          << DefCampo::texto(QStringLiteral("CARGO_") + p, 200)
          << DefCampo::texto(QStringLiteral("CPF_") + p, 20);
    }
    for (const char *posicao : posicoes)
        c << DefCampo::inteiro(QStringLiteral("TIPO_") + QLatin1String(posicao));
    return c;
}

void TDM::recriarLog()
{
    CdsLog.definirCampos(camposLog());
}

void TDM::recriarHash()
{
    CdsHash.definirCampos(camposHash());
}

// ---- validators ---------------------------------------------------------------------------------------

bool TDM::CheckCPF(const QString &cpf) const
{
    return ValidaCPF(cpf);
}

bool TDM::CheckCNPJ(const QString &cnpj) const
{
    return ValidaCNPJ(cnpj);
}

// ---- services -----------------------------------------------------------------------------------------

void TDM::Retorna_Entidade(int Entidade)
{
    const QString sqlEntidade = QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?");
    CdsAux.fechar();
    CdsAux.definirComando(sqlEntidade, {Entidade});
    CdsAux.abrir();
    CdsCliente.reabrir();

    const TabelaMemoria &entidade = CdsAux.tabela();
    const TabelaMemoria &cliente = CdsCliente.tabela();
    QString nome, endereco, registro, codigo;
    if (!entidade.vazia() && entidade.texto(0, QStringLiteral("MNOME")) == QLatin1String("T")) {
        nome = entidade.texto(0, QStringLiteral("NOME"));
        endereco = entidade.texto(0, QStringLiteral("ENDERECO"));
        registro = entidade.texto(0, QStringLiteral("CGC"));
        codigo = entidade.texto(0, QStringLiteral("COD_TCE"));
    } else {
        // Any other entity prints the installation's name with the main entity's code.
        if (!cliente.vazia()) {
            nome = cliente.texto(0, QStringLiteral("CLNT1"));
            endereco = cliente.texto(0, QStringLiteral("ENDERE"));
            registro = cliente.texto(0, QStringLiteral("CGC"));
            CdsAux.fechar();
            CdsAux.definirComando(sqlEntidade, {cliente.inteiro(0, QStringLiteral("EMPRESA"))});
            CdsAux.abrir();
            if (!CdsAux.tabela().vazia())
                codigo = CdsAux.tabela().texto(0, QStringLiteral("COD_TCE"));
        }
    }
    Cabecalho.definirCampos(camposCabecalho());
    Cabecalho.acrescentar(
        {nome + QStringLiteral("  (Cód. TCE - ") + codigo + QStringLiteral(")"), endereco, registro});
}

AjusteBanco TDM::VerificaNivelCODRE(const std::function<bool()> &interromper,
                                    const std::optional<QString> &pastaReferencia)
{
    AjusteBanco resultado;
    auto parar = [&interromper, &resultado] {
        if (!interromper || !interromper())
            return false;
        resultado.fim = AjusteBanco::Fim::Interrompido;
        return true;
    };

    CdsAux.fechar();
    CdsAux.definirComando(
        QStringLiteral("SELECT   Coalesce(Count(RT.CODRE_ORIGEM), 0) as Quant FROM   RECTAB RT "
                       "WHERE   RT.codre_origem is not null   and RT.VALIDO = 'S'   and (RT.N1 IS "
                       "NULL   OR RT.N1 = '') "));
    CdsAux.abrir();
    const qlonglong quant = CdsAux.tabela().vazia() ? 0 : CdsAux.tabela().inteiro(0, QStringLiteral("QUANT"));
    CdsAux.fechar();

    if (quant != 0) {
        // The revenue specification of the run's reference folder. A folder left empty is refused with what
        // to do, never taken as the current folder.
        CdsVer = lerTabelaReferencia(pastaReferencia ? *pastaReferencia : pastaReferenciaGuardada(),
                                     QStringLiteral("ESPECIFICACAO_RECEITA.xml"));
        CdsVer.nome = QStringLiteral("CdsVer");
        const int colCodigo = CdsVer.indiceCampo(QStringLiteral("ESPRC_CODIGO"));
        const int colPai = CdsVer.indiceCampo(QStringLiteral("ESPRC_CONTA_PAI"));
        if (colCodigo < 0 || colPai < 0)
            throw AvisoAplicacao(
                QStringLiteral(
                    "O arquivo ESPECIFICACAO_RECEITA.xml da pasta das tabelas do TCE não tem o campo "
                    "%1: não é a tabela de especificação da receita do TCE-MT, ou está danificado.\r"
                    "Execute o Instalador de Auxiliares do Sistema para instalá-lo de novo.")
                    .arg(colCodigo < 0 ? QStringLiteral("ESPRC_CODIGO") : QStringLiteral("ESPRC_CONTA_PAI")));
        QHash<QString, QString> pais; // code → parent, the first row of a code wins (as a locate would)
        for (int i = 0; i < CdsVer.quantidade(); ++i) {
            const QString codigo = CdsVer.texto(i, colCodigo);
            if (!pais.contains(codigo))
                pais.insert(codigo, CdsVer.texto(i, colPai));
        }

        CdsRecTAB.fechar();
        CdsRecTAB.definirComando(
            QStringLiteral("SELECT   rt.* FROM   RECTAB rt where   RT.codre_origem is not null  "
                           " and (RT.N1 IS NULL OR RT.N1 = '') ORDER BY   rt.CODRE descending "));
        CdsRecTAB.abrir();
        TabelaMemoria &rec = CdsRecTAB.tabela();
        for (int linha = 0; linha < rec.quantidade(); ++linha) {
            const QString c = AchaCODRE(rec.texto(linha, QStringLiteral("CODRE_ORIGEM")));
            if (!pais.contains(c))
                continue;
            const int l = nivelCodigo(c);
            QString p = c;
            for (int k = 7; k >= 1; --k) {
                QString v = (k < l && pais.contains(p)) ? AchaCODRE(pais.value(p)) : p;
                if (k >= nivelCodigo(p))
                    v = p;
                rec.definir(linha, QStringLiteral("N") + QString::number(k), v);
                p = v;
            }
        }
    }

    // The levels and the fixed corrections made over them stand or fall together: one transaction, with the
    // stop looked at last before its commit, so that a stop leaves RECTAB as it was or whole. Levels saved
    // without their corrections would stay so: a later start makes those corrections only while some code
    // still lacks its levels.
    if (parar())
        return resultado;
    std::optional<TransacaoGravacao> transacao(std::in_place, *this);
    auto recusada = [&resultado](const QSqlError &erro) {
        resultado.fim = AjusteBanco::Fim::NaoGravado;
        resultado.erro = erro;
        return resultado;
    };
    if (!transacao->ativa())
        return recusada(transacao->erro());
    // A correction the database refuses is left out (only its statement is undone), as its result has
    // always been ignored.
    auto corrigir = [this](const QString &sql) {
        QSqlQuery q(conexaoAtual());
        if (!q.exec(sql))
            VigiaSinaisTermino::gravacaoFalhou(conexaoAtual(), q.lastError());
    };

    bool niveis = false; // the levels are in the transaction
    if (quant != 0 && CdsRecTAB.tabela().alteracoesPendentes() > 0) {
        CdsRecTAB.interromperGravacao = interromper;
        const auto semInterrupcao = qScopeGuard([this] { CdsRecTAB.interromperGravacao = {}; });
        const int erros = CdsRecTAB.aplicarAlteracoes();
        // A row that failed under a stop is the stop's: the stop cancels a write that holds it past its
        // bound.
        if (CdsRecTAB.ultimoResultado().interrompida || (erros != 0 && parar())) {
            resultado.fim = AjusteBanco::Fim::Interrompido;
            return resultado;
        }
        if (erros != 0) {
            // The levels are rolled back; the fixed corrections still run, on their own.
            resultado.fim = AjusteBanco::Fim::NaoGravado;
            resultado.erro = CdsRecTAB.ultimoResultado().primeiroErro();
            transacao.reset();
            transacao.emplace(*this);
            if (!transacao->ativa())
                return resultado;
        } else {
            niveis = true;
        }
    }
    if (quant != 0) {
        corrigir(
            QStringLiteral("UPDATE RECTAB SET N1 = '1.0.0.0.00.00.00', N2 = '1.9.0.0.00.00.00', N3 = "
                           "'1.9.1.0.00.00.00', "
                           "N4 = '1.9.1.8.00.00.00', N5 = '1.9.1.8.21.00.00', N6 = '1.9.1.8.21.00.00', N7 = "
                           "'1.9.1.8.21.00.00', "
                           "N8 = '1.9.1.8.21.00.00' WHERE CODRE_ORIGEM = '1918.21.00.00.00' AND N4 = "
                           "'1.9.1.8.21.00.00'"));
        corrigir(
            QStringLiteral("UPDATE RECTAB SET N1 = '9.0.0.0.00.00.00', N2 = '9.5.0.0.00.00.00', N3 = "
                           "'9.5.1.0.00.00.00', "
                           "N4 = '9.5.1.0.00.00.00', N5 = '9.5.1.0.00.00.00', N6 = '9.5.1.0.00.00.00', N7 = "
                           "'9.5.1.0.00.00.00', "
                           "N8 = '9.5.1.0.00.00.00' WHERE CODRE_ORIGEM = '9510.00.00.00.00'"));
        corrigir(
            QStringLiteral("UPDATE RECTAB SET N1 = '9.0.0.0.00.00.00', N2 = '9.5.0.0.00.00.00', N3 = "
                           "'9.5.0.0.00.00.00', "
                           "N4 = '9.5.0.0.00.00.00', N5 = '9.5.0.0.00.00.00', N6 = '9.5.0.0.00.00.00', N7 = "
                           "'9.5.0.0.00.00.00', "
                           "N8 = '9.5.0.0.00.00.00' WHERE CODRE_ORIGEM = '9500.00.00.00.00'"));
    }
    corrigir(QStringLiteral(
        "UPDATE RECTAB SET N1 = '7.0.0.0.00.00.00', N2 = '7.2.0.0.00.00.00', N3 = '7.2.1.0.00.00.00', "
        "N4 = '7.2.1.0.00.00.00', N5 = '7.2.1.0.00.00.00', N6 = '7.2.1.0.99.01.00', N7 = '7.2.1.0.99.01.00', "
        "N8 = '7.2.1.0.99.01.00' WHERE CODRE_ORIGEM = '7210.99.01.00.00'"));
    if (parar())
        return resultado;
    if (!transacao->confirmar()) {
        if (parar())
            return resultado;
        return recusada(transacao->erro());
    }
    if (niveis)
        CdsRecTAB.tabela().mesclarAlteracoes();
    return resultado;
}
