/*
 * Runs one generator at a time on a private copy of the template database and reports what each
 * call added. The constructor builds the temporary folders, the connection, the load context and
 * the engine in that order, and a failed step ends it early with erro() set. rodar compares the
 * shared log, MD5 table and file list before and after the generator. The free functions at the
 * end change a context's load or options and inspect file layouts.
 */
#include "ExecutorGerador.h"

#include "ApoioBanco.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"
#include "TextosGerador.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace
{

// Qt registers connections by name for the whole process, and reusing a name replaces the earlier
// connection, so each executor takes the next number, starting with apoio_geradores_1.
std::atomic<int> g_sequencia{0};

} // namespace

ExecutorGerador::ExecutorGerador(const PoliticaGeracao &politica)
    : m_politica(politica), m_conexao(QStringLiteral("apoio_geradores_%1").arg(++g_sequencia)),
      m_pasta(std::make_unique<QTemporaryDir>()), m_dados(std::make_unique<TDMAplic2017>())
{
    // A failed step returns instead of throwing, which leaves m_motor null; rodar, motor() and
    // novaExecucao() dereference it, so they need pronto() to be true.
    if (!m_pasta->isValid()) {
        m_erro = QStringLiteral("Pasta temporária indisponível.");
        return;
    }
    const QString raiz = m_pasta->path() + QLatin1Char('/');
    QDir().mkpath(raiz + QStringLiteral("saida"));
    QDir().mkpath(raiz + QStringLiteral("referencia"));
    QDir().mkpath(raiz + QStringLiteral("programa"));
    SistemaArquivos::definirPastaPrograma(raiz + QStringLiteral("programa/"));

    const QString banco = copiarBancoModelo(m_pasta->path());
    if (banco.isEmpty()) {
        m_erro = QStringLiteral("Banco modelo indisponível (rode o teste banco_modelo antes).");
        return;
    }
    QSqlDatabase db = abrirBancoEmbutido(banco, m_conexao);
    if (!db.isOpen()) {
        m_erro = db.lastError().text();
        return;
    }

    ParametrosCarga::Pedido janeiro;
    janeiro.tipoCarga = CargaMensal;
    janeiro.entidade = 1;
    janeiro.ano = 2017;
    janeiro.mes = 1;
    janeiro.textoMes = QStringLiteral("01 - JANEIRO");
    janeiro.pastaSaida = pastaSaida();
    m_ctx.definirParametros(ParametrosCarga::criar(janeiro));
    OpcoesCarga opcoes;
    opcoes.AnoAtu = QStringLiteral("2017");
    opcoes.PathAplic = pastaReferencia();
    m_ctx.definirOpcoes(opcoes);
    m_ctx.Codtce = QStringLiteral("0");

    m_motor = std::make_unique<MotorGeracao>(m_ctx, *m_dados, db, m_log, m_hash, m_notificador, m_politica);
    m_motor->iniciarExecucao();
    m_pronto = true;
}

// The engine goes first because it was given the database handle, and Qt wants no handle or query
// in use when a connection is removed. The temporary folder is a member, so it is deleted after
// this body, once the connection has been closed.
ExecutorGerador::~ExecutorGerador()
{
    m_motor.reset();
    fecharConexao(m_conexao);
    SistemaArquivos::definirPastaPrograma(QString());
}

QSqlDatabase ExecutorGerador::banco() const
{
    return QSqlDatabase::database(m_conexao, false);
}

QString ExecutorGerador::pastaSaida() const
{
    return m_pasta->path() + QStringLiteral("/saida/");
}

QString ExecutorGerador::pastaReferencia() const
{
    return m_pasta->path() + QStringLiteral("/referencia/");
}

QString ExecutorGerador::pastaCarga() const
{
    const ParametrosCarga &p = m_ctx.parametros();
    if (!m_politica.pastaPorTipoCarga)
        return p.pastaSaida();
    if (p.cargaMensal())
        return p.pastaSaida() + p.textoTipo() + QStringLiteral(" (") + p.textoMes() + QStringLiteral(")/");
    return p.pastaSaida() + p.textoTipo() + QLatin1Char('/');
}

bool ExecutorGerador::executar(const QString &sql, const QVariantList &valores)
{
    // Values bind by position from 0, in the order of the ? marks. A success does not clear
    // m_erro, so erro() is meaningful only right after a false result.
    QSqlQuery q(banco());
    if (!q.prepare(sql)) {
        m_erro = q.lastError().text();
        return false;
    }
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec()) {
        m_erro = q.lastError().text();
        return false;
    }
    return true;
}

bool ExecutorGerador::criarTabelaSeFaltar(const QString &tabela, const QString &ddl)
{
    QSqlQuery q(banco());
    q.prepare(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"));
    // Firebird stores unquoted names in upper case, so a lower-case name would not match the
    // catalogue and the ddl would run for an existing table.
    q.bindValue(0, tabela.toUpper());
    if (!q.exec()) {
        m_erro = q.lastError().text();
        return false;
    }
    if (q.next())
        return true;
    return executar(ddl);
}

void ExecutorGerador::marcar(const QString &texto, bool marcado)
{
    // The whole text is compared here, while rodar compares only the part before " (": an item
    // "LEI (x)" counts as listed there, but marcar("LEI") would append a new one.
    for (ItemListaXML &item : m_ctx.CheckXML) {
        if (item.texto.compare(texto, Qt::CaseInsensitive) == 0) {
            item.marcado = marcado;
            return;
        }
    }
    m_ctx.CheckXML.append({texto, marcado, true});
}

QList<EntradaLog> ExecutorGerador::entradasLog() const
{
    QList<EntradaLog> r;
    // The problema column tells the headless log from the form's. For headless rows tipoArquivo
    // comes from the context's current load, so changing the load also changes how earlier entries
    // read.
    const bool codificado = m_log.temCampo(QStringLiteral("problema"));
    for (int i = 0; i < m_log.quantidade(); ++i) {
        EntradaLog e;
        if (codificado) {
            e.status = m_log.texto(i, QStringLiteral("tipo")) == QLatin1String("A")
                           ? QStringLiteral("ADVERTENCIA")
                           : QStringLiteral("ERRO");
            e.tipoArquivo = m_ctx.parametros().textoTipo();
            e.arquivo = m_log.texto(i, QStringLiteral("Arquivo"));
            e.registro = int(m_log.inteiro(i, QStringLiteral("linha")));
            e.descricao = m_log.texto(i, QStringLiteral("problema"));
            e.resolver = m_log.texto(i, QStringLiteral("solucao"));
            r.append(e);
            continue;
        }
        e.status = m_log.texto(i, QStringLiteral("STATUS"));
        e.tipoArquivo = m_log.texto(i, QStringLiteral("TIPOARQUIVO"));
        e.arquivo = m_log.texto(i, QStringLiteral("ARQUIVO"));
        e.registro = int(m_log.inteiro(i, QStringLiteral("REGISTRO")));
        e.descricao = m_log.texto(i, QStringLiteral("DESCRICAO"));
        e.resolver = m_log.texto(i, QStringLiteral("RESOLVER"));
        r.append(e);
    }
    return r;
}

ResultadoGerador ExecutorGerador::rodar(const QString &arquivo,
                                        const std::function<void(ContextoGeracao &)> &gerador)
{
    ResultadoGerador r;
    r.arquivo = arquivo;
    // Cuts the four characters of the extension, so LEI.XML is looked up in the list as LEI.
    const QString nome = arquivo.left(arquivo.size() - 4);
    bool listado = false;
    for (const ItemListaXML &item : std::as_const(m_ctx.CheckXML))
        if (item.texto.section(QStringLiteral(" ("), 0, 0).compare(nome, Qt::CaseInsensitive) == 0)
            listado = true;
    if (!listado)
        marcar(nome);

    // These counts mark where the call starts: with 3 log entries before and 5 after, entries 3
    // and 4 are its own. This relies on the generator only appending to the three tables.
    const int entradasAntes = m_log.quantidade();
    const int linhasAntes = int(m_motor->LstArqs().size());
    const int hashAntes = m_hash.quantidade();

    gerador(m_ctx);

    const QList<EntradaLog> todas = entradasLog();
    for (int i = entradasAntes; i < todas.size(); ++i)
        r.log.append(todas.at(i));
    for (int i = linhasAntes; i < m_motor->LstArqs().size(); ++i)
        if (m_motor->LstArqs().at(i).arquivo.compare(arquivo, Qt::CaseInsensitive) == 0)
            r.linha = m_motor->LstArqs().at(i);
    for (int i = hashAntes; i < m_hash.quantidade(); ++i)
        r.hash.append(m_hash.texto(i, 0));

    if (const LayoutArquivo *l = m_dados->layout(arquivo))
        r.registros = m_dados->tabela(l->dataset);

    r.caminho = SistemaArquivos::caminhoReal(m_motor->pastaCarga() + arquivo);
    QFile f(r.caminho);
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        r.gravado = true;
        r.bytes = f.readAll();
        // A file the pipeline did not write (an old copy left in place) may be anything.
        try {
            r.gravados = lerPacoteBytes(r.bytes, arquivo);
        } catch (const std::exception &) {
            r.gravados = TabelaMemoria();
        }
    }
    return r;
}

void ExecutorGerador::novaExecucao()
{
    m_motor->iniciarExecucao();
    // Assigning over the member resets its contents but keeps the same object that the engine was
    // given at construction.
    m_notificador = NotificadorGeracaoGravador();
}

QStringList descreverLayout(const TDMAplic2017 &dados, const QString &arquivo)
{
    return TextosGerador::descreverLayout(dados.layout(arquivo));
}

// Writes a value five characters too long into each text column and reads it back: a width of 10
// gets 15 characters and passes only if exactly 10 return. Integer columns and widths of 0 or less
// are skipped.
QStringList colunasSemCorte(const TDMAplic2017 &dados, const QString &arquivo)
{
    const LayoutArquivo *l = dados.layout(arquivo);
    if (!l)
        return {arquivo};
    TabelaMemoria t(l->campos);
    QStringList r;
    for (const DefCampo &c : l->campos) {
        if (c.tipo == TipoCampo::Inteiro || c.largura <= 0)
            continue;
        const int linha = t.acrescentar();
        t.definir(linha, c.nome, QString(c.largura + 5, QLatin1Char('X')));
        if (t.texto(linha, c.nome).size() != c.largura)
            r << c.nome;
    }
    return r;
}

void definirCarga(ContextoGeracao &c, const MudancaCarga &mudanca)
{
    ParametrosCarga::Pedido p = c.parametros().pedido();
    if (!tipoCargaValido(p.tipoCarga)) {
        p.tipoCarga = CargaMensal;
        p.entidade = 0;
        p.ano = 2017;
        p.mes = 1;
        p.textoMes = QStringLiteral("01 - JANEIRO");
        p.pastaSaida = QStringLiteral("./");
    }
    // A negative tipo, an empty text, an invalid date and a year of 0 each mean no change. mes and
    // textoMes apply separately: "03" in mes alone requests month 3 and leaves the month text as
    // it was.
    if (mudanca.tipo >= 0)
        p.tipoCarga = mudanca.tipo;
    if (!mudanca.mes.isEmpty())
        p.mes = mudanca.mes.toInt();
    if (!mudanca.textoMes.isEmpty())
        p.textoMes = mudanca.textoMes;
    if (mudanca.dataEnvio.isValid())
        p.dataTempestivo = mudanca.dataEnvio;
    if (mudanca.ano != 0)
        p.ano = mudanca.ano;
    c.definirParametros(ParametrosCarga::criar(p));
}

void definirEntidade(ContextoGeracao &c, int entidade)
{
    c.definirParametros(c.parametros().comEntidade(entidade));
}

void alterarOpcoes(ContextoGeracao &c, const std::function<void(OpcoesCarga &)> &alterar)
{
    OpcoesCarga o = c.opcoes();
    alterar(o);
    c.definirOpcoes(o);
}
