#include "VigiaSinaisTermino.h"

#include "InformacaoBanco.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <ibase.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

// How the watcher reaches a write's database on an attachment of its own, to look at the monitoring tables
// while the write's attachment is busy with the statement it runs.
struct AcessoMonitoramento {
    qint64 anexo = 0; // MON$ATTACHMENT_ID of the write's attachment; 0 when unknown
    QByteArray local; // the database as the client library takes it ("host/port:path" or a local path)
    QByteArray usuario;
    QByteArray senha;
};

struct VigiaSinaisTermino::GravacaoEmCurso::Registro {
    unsigned int banco = 0; // the attachment's handle (isc_db_handle)
    std::shared_ptr<const AcessoMonitoramento> acesso;
    // Under the watcher's mutex:
    bool cancelada = false; // the engine took a cancel of the attachment while the write was under way
    bool aguardava = false; // and the statement it then ran waited for a record
};

namespace
{

// SIGHUP is what a closed terminal or a dropped remote session sends; SIGQUIT keeps its default (the end at
// once that a user asks for on purpose).
constexpr std::array<int, 3> SINAIS = {SIGTERM, SIGINT, SIGHUP};

// How long a database write under way may hold a stop before it is cancelled. The program's own writes take
// milliseconds (a repair stops at its next row); one that lasts longer waits for a record that another
// station holds (a server, or the engine in Classic mode), and would wait as long as the other holds it.
constexpr std::chrono::milliseconds PRAZO_GRAVACAO{1000};
// In the phase that hands the signals on, the watcher looks at the writes this often once a stop was asked.
constexpr std::chrono::milliseconds INTERVALO_ENCAMINHADA{200};

enum class Fase { Imediata, Adiada, SemPrazo, Encaminhada };

using Relogio = std::chrono::steady_clock;

// Made once and never freed: the watcher uses it up to the end of the process, after the statics are gone.
struct Estado {
    sigset_t conjunto;
    std::array<bool, SINAIS.size()> ignorados{};
    std::atomic<int> sinal{0}; // the first signal taken
    std::mutex mutex;
    std::condition_variable mudou;
    // Under the mutex:
    Fase fase = Fase::Imediata;
    std::chrono::milliseconds prazo{0};
    Relogio::time_point inicioFase;         // when the phase began
    int gravacoes = 0;                      // database writes under way (GravacaoEmCurso)
    Relogio::time_point inicioGravacoes;    // when the writes under way began (the first of them)
    Relogio::time_point ultimoCancelamento; // the last time they were cancelled
    // Each write under way that can be cancelled.
    std::vector<VigiaSinaisTermino::GravacaoEmCurso::Registro *> registros;
    // How each connection opened is reached for the monitoring tables, by its driver and attachment.
    std::map<std::pair<const void *, isc_db_handle>, std::shared_ptr<const AcessoMonitoramento>> acessos;
    std::atomic_bool cancelou{false};           // a write failed by its cancel (gravacaoCancelada)
    std::atomic_bool cancelouAguardando{false}; // it waited for a record (canceladaAguardandoRegistro)
    QByteArray mensagem;                        // UTF-8, ending in a line feed; empty: nothing is said
    QByteArray mensagemRegistroEmUso;           // said instead when cancelouAguardando; empty: mensagem
    bool concluido = false;
    std::function<void(int)> destino; // Encaminhada: where each signal goes
};

Estado *g_estado = nullptr;

static_assert(std::is_same_v<isc_db_handle, unsigned int>,
              "GravacaoEmCurso keeps the handle as unsigned int");

QByteArray linha(const QString &mensagem)
{
    return mensagem.isEmpty() ? QByteArray() : mensagem.toUtf8() + '\n';
}

bool ignorado(const Estado &e, int sinal)
{
    for (size_t i = 0; i < SINAIS.size(); ++i)
        if (SINAIS[i] == sinal)
            return e.ignorados[i];
    return false;
}

// What the program printed stays; the message goes straight to the descriptor, past any buffer.
void dizer(const QByteArray &mensagem)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const char *p = mensagem.constData();
    qsizetype resta = mensagem.size();
    while (resta > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, size_t(resta));
        if (n <= 0)
            break;
        p += n;
        resta -= n;
    }
}

[[noreturn]] void encerrar(const QByteArray &mensagem, int sinal)
{
    dizer(mensagem);
    ::_exit(VigiaSinaisTermino::codigoSaida(sinal));
}

// When the writes under way are cancelled: PRAZO_GRAVACAO after the later of `desde` (the stop), the start
// of the writes and their last cancel (a cancel that found no statement running is then made again).
Relogio::time_point limiteGravacoes(const Estado &e, Relogio::time_point desde)
{
    return std::max({desde, e.inicioGravacoes, e.ultimoCancelamento}) + PRAZO_GRAVACAO;
}

// Whether the statement that the write's attachment runs now waits for a record another transaction holds:
// the engine's monitoring tables count, for each running statement, the times it waited for a record
// (MON$RECORD_STATS.MON$RECORD_WAITS). They are read on an attachment of the watcher's own, as the write's
// is busy with that statement, in a read-only transaction that waits for nothing. False when they cannot be
// read (the write is then not said to wait for another station).
bool aguardaRegistro(const AcessoMonitoramento &a)
{
    if (a.anexo == 0)
        return false;
    QByteArray dpb(1, char(isc_dpb_version1));
    auto parametro = [&dpb](char item, const QByteArray &valor) {
        const QByteArray v = valor.left(255);
        dpb.append(item).append(char(v.size())).append(v);
    };
    parametro(isc_dpb_user_name, a.usuario);
    if (!a.senha.isEmpty())
        parametro(isc_dpb_password, a.senha);
    ISC_STATUS_ARRAY status;
    isc_db_handle banco = 0;
    if (isc_attach_database(status, 0, a.local.constData(), &banco, short(dpb.size()), dpb.constData()))
        return false;
    bool aguarda = false;
    isc_tr_handle transacao = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (!isc_start_transaction(status, &transacao, 1, &banco, short(sizeof tpb), tpb)) {
        isc_stmt_handle instrucao = 0;
        if (!isc_dsql_allocate_statement(status, &banco, &instrucao)) {
            ISC_INT64 numero = a.anexo;
            ISC_INT64 quantos = 0;
            short nulo = 0;
            XSQLDA entrada{};
            entrada.version = SQLDA_VERSION1;
            entrada.sqln = entrada.sqld = 1;
            entrada.sqlvar[0].sqltype = SQL_INT64;
            entrada.sqlvar[0].sqllen = sizeof numero;
            entrada.sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR *>(&numero);
            XSQLDA saida{};
            saida.version = SQLDA_VERSION1;
            saida.sqln = 1;
            static const char sql[] =
                "SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = "
                "S.MON$STAT_ID "
                "WHERE S.MON$ATTACHMENT_ID = ? AND S.MON$STATE = 1 AND R.MON$RECORD_WAITS > 0";
            if (!isc_dsql_prepare(status, &transacao, &instrucao, 0, sql, SQL_DIALECT_V6, &saida) &&
                saida.sqld == 1) {
                saida.sqlvar[0].sqltype = SQL_INT64 + 1;
                saida.sqlvar[0].sqllen = sizeof quantos;
                saida.sqlvar[0].sqlscale = 0;
                saida.sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR *>(&quantos);
                saida.sqlvar[0].sqlind = &nulo;
                if (!isc_dsql_execute2(status, &transacao, &instrucao, 1, &entrada, &saida))
                    aguarda = nulo == 0 && quantos > 0;
            }
            isc_dsql_free_statement(status, &instrucao, DSQL_drop);
        }
        isc_commit_transaction(status, &transacao);
    }
    isc_detach_database(status, &banco);
    return aguarda;
}

// Cancels what the attachments of the writes under way are running (under the mutex): a statement waiting
// for a lock fails at once with the engine's "operation was cancelled", and the write's own code rolls its
// transaction back, as after any failed statement; the engine stops at a point where the database is whole.
// The engine refuses ("nothing to cancel") a cancel that comes while the attachment runs nothing, and takes
// one while it runs any call, a long statement, a commit or a roll-back among them: a write whose cancel it
// took is marked, and counts as cancelled once it fails by it (gravacaoFalhou). Whether the statement then
// waited for a record is looked at first, while it still waits.
void cancelarGravacoes(Estado &e)
{
    e.ultimoCancelamento = Relogio::now();
    std::vector<isc_db_handle> feitos;
    for (const auto *r : e.registros) {
        isc_db_handle banco = r->banco;
        if (std::find(feitos.begin(), feitos.end(), banco) != feitos.end())
            continue;
        feitos.push_back(banco);
        const bool aguarda = r->acesso && aguardaRegistro(*r->acesso);
        ISC_STATUS_ARRAY status;
        if (fb_cancel_operation(status, &banco, fb_cancel_raise) != 0)
            continue;
        for (auto *outro : e.registros)
            if (outro->banco == banco) {
                outro->cancelada = true;
                outro->aguardava = outro->aguardava || aguarda;
            }
    }
}

// Cancels the writes under way once they have held the stop asked at `desde` past their bound.
void cancelarGravacoesVencidas(Estado &e, Relogio::time_point desde)
{
    if (e.gravacoes > 0 && Relogio::now() >= limiteGravacoes(e, desde))
        cancelarGravacoes(e);
}

// Whether the program still has time to stop on its own after a signal taken at `recebido`: waits while
// the phase asks the program to stop, and answers false once the deadline is past (the process ends).
bool aguardarParada(Estado &e, std::unique_lock<std::mutex> &trava, Relogio::time_point recebido)
{
    for (;;) {
        if (e.concluido)
            return true; // the program took the request and is ending on its own
        if (e.fase == Fase::SemPrazo) {
            // A write that holds the program past its bound is cancelled: the program then sees it fail and
            // stops, where it would otherwise wait for as long as another station holds the record.
            if (e.gravacoes == 0) {
                e.mudou.wait(trava);
            } else {
                e.mudou.wait_until(trava, limiteGravacoes(e, recebido));
                if (e.fase == Fase::SemPrazo && !e.concluido)
                    cancelarGravacoesVencidas(e, recebido);
            }
        } else if (e.fase == Fase::Adiada) {
            // A phase that began after the signal gives the program its whole deadline from its start.
            const auto limite = std::max(recebido, e.inicioFase) + e.prazo;
            if (e.mudou.wait_until(trava, limite) == std::cv_status::timeout && e.fase == Fase::Adiada &&
                !e.concluido)
                return false;
        } else {
            return e.fase == Fase::Encaminhada;
        }
    }
}

// The next signal. Once a stop was asked in the phase that hands the signals on, the program ends through
// its event loop, which a write waiting for a lock holds still: the wait then comes back every
// INTERVALO_ENCAMINHADA without a signal (0), for the writes to be looked at.
int proximoSinal(Estado &e)
{
    bool vigiarGravacoes = false;
    {
        std::lock_guard trava(e.mutex);
        vigiarGravacoes = e.fase == Fase::Encaminhada && !e.concluido && e.sinal.load() != 0;
    }
    int sinal = 0;
    if (!vigiarGravacoes)
        return ::sigwait(&e.conjunto, &sinal) == 0 ? sinal : 0;
    const auto ms = INTERVALO_ENCAMINHADA.count();
    const timespec espera{ms / 1000, (ms % 1000) * 1000000};
    sinal = ::sigtimedwait(&e.conjunto, nullptr, &espera);
    return sinal > 0 ? sinal : 0;
}

void vigiar(Estado &e)
{
    Relogio::time_point primeiro; // when the first signal was taken
    for (;;) {
        const int sinal = proximoSinal(e);
        if (sinal == 0) {
            std::lock_guard trava(e.mutex);
            if (e.fase == Fase::Encaminhada && !e.concluido && e.sinal.load() != 0)
                cancelarGravacoesVencidas(e, primeiro);
            continue;
        }
        if (ignorado(e, sinal))
            continue;
        const auto recebido = Relogio::now();
        // Recorded under the mutex, so that concluir either returns it or comes after the decision below.
        std::unique_lock trava(e.mutex);
        int nenhum = 0;
        if (e.sinal.compare_exchange_strong(nenhum, sinal))
            primeiro = recebido;
        bool prazoVencido = false;
        if ((e.fase == Fase::Adiada || e.fase == Fase::SemPrazo) && !e.concluido) {
            if (aguardarParada(e, trava, recebido)) {
                if (e.fase == Fase::Encaminhada && !e.concluido)
                    e.destino(sinal);
                continue;
            }
            prazoVencido = true;
        }
        if (e.fase == Fase::Encaminhada) {
            e.destino(sinal);
            continue;
        }
        // A write under way ends first: the engine must not stop in the middle of changing the pages. One
        // that holds the end past its bound (past the deadline, at once) is cancelled, and ends as soon as
        // its transaction is rolled back. A program that meanwhile took the request (concluir) ends on its
        // own.
        const bool concluidoAntes = e.concluido;
        if (prazoVencido && e.gravacoes > 0)
            cancelarGravacoes(e);
        while (e.gravacoes > 0) {
            if (!e.mudou.wait_until(trava, limiteGravacoes(e, recebido), [&e] { return e.gravacoes == 0; }))
                cancelarGravacoes(e);
        }
        if (e.concluido && !concluidoAntes)
            continue;
        // The mutex stays held: no phase changes under the message.
        const bool registroEmUso = e.cancelouAguardando && !e.mensagemRegistroEmUso.isEmpty();
        encerrar(registroEmUso ? e.mensagemRegistroEmUso : e.mensagem, e.sinal.load());
    }
}

void definirFase(Fase fase, std::chrono::milliseconds prazo, const QString &mensagem,
                 const QString &mensagemRegistroEmUso)
{
    if (!g_estado)
        return;
    {
        std::lock_guard trava(g_estado->mutex);
        g_estado->fase = fase;
        g_estado->prazo = prazo;
        g_estado->inicioFase = Relogio::now();
        g_estado->mensagem = linha(mensagem);
        g_estado->mensagemRegistroEmUso = linha(mensagemRegistroEmUso);
    }
    g_estado->mudou.notify_all();
}

// The attachment of an open connection of the Firebird driver, whose operations can be cancelled; 0 for
// any other.
isc_db_handle anexo(const QSqlDatabase &banco)
{
    const QSqlDriver *driver = banco.driver();
    if (!driver || !banco.isOpen() || driver->dbmsType() != QSqlDriver::Interbase)
        return 0;
    const QVariant h = driver->handle();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return 0;
    return *static_cast<const isc_db_handle *>(h.constData());
}

// How the connection is reached for the monitoring tables: the database as the driver attached it, its
// user, the password when one is given (the data module's connections keep none once open: it registers
// it, lembrarConexao), and the attachment's number, asked of the attachment itself.
std::shared_ptr<const AcessoMonitoramento> acessoDe(const QSqlDatabase &banco, const QString &senha)
{
    auto a = std::make_shared<AcessoMonitoramento>();
    a->anexo = InformacaoBanco::numeroAnexo(banco).value_or(0);
    QString local;
    if (!banco.hostName().isEmpty())
        local = banco.hostName() +
                (banco.port() != -1 ? QStringLiteral("/%1").arg(banco.port()) : QString()) + QLatin1Char(':');
    a->local = (local + banco.databaseName()).toLocal8Bit();
    a->usuario = banco.userName().toLocal8Bit();
    a->senha = senha.toLocal8Bit();
    return a;
}

} // namespace

namespace VigiaSinaisTermino
{

bool iniciar(const QString &mensagem)
{
    if (g_estado)
        return false;
    auto *e = new Estado;
    sigemptyset(&e->conjunto);
    for (size_t i = 0; i < SINAIS.size(); ++i) {
        struct sigaction atual {
        };
        e->ignorados[i] = ::sigaction(SINAIS[i], nullptr, &atual) == 0 && atual.sa_handler == SIG_IGN;
        sigaddset(&e->conjunto, SINAIS[i]);
    }
    e->mensagem = linha(mensagem);
    sigset_t anterior;
    if (::pthread_sigmask(SIG_BLOCK, &e->conjunto, &anterior) != 0) {
        delete e;
        return false;
    }
    try {
        std::thread(vigiar, std::ref(*e)).detach();
    } catch (const std::system_error &) {
        ::pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
        delete e;
        return false;
    }
    g_estado = e;
    return true;
}

void encerrarAoSinal(const QString &mensagem, const QString &mensagemRegistroEmUso)
{
    definirFase(Fase::Imediata, std::chrono::milliseconds(0), mensagem, mensagemRegistroEmUso);
}

void pedirParadaAoSinal(std::chrono::milliseconds prazo, const QString &mensagem,
                        const QString &mensagemRegistroEmUso)
{
    definirFase(Fase::Adiada, prazo, mensagem, mensagemRegistroEmUso);
}

void pedirParadaSemPrazo()
{
    if (!g_estado)
        return;
    {
        std::lock_guard trava(g_estado->mutex);
        g_estado->fase = Fase::SemPrazo;
        g_estado->inicioFase = Relogio::now();
    }
    g_estado->mudou.notify_all();
}

void encaminharAoSinal(std::function<void(int sinal)> destino)
{
    if (!g_estado)
        return;
    {
        // Under the mutex: once this returns, the watcher no longer calls the function it replaced.
        std::lock_guard trava(g_estado->mutex);
        g_estado->fase = destino ? Fase::Encaminhada : Fase::Imediata;
        g_estado->destino = std::move(destino);
    }
    g_estado->mudou.notify_all();
}

bool ativo()
{
    return g_estado != nullptr;
}

bool paradaSolicitada()
{
    return g_estado && g_estado->sinal.load() != 0;
}

bool gravacaoCancelada()
{
    return g_estado && g_estado->cancelou.load();
}

bool canceladaAguardandoRegistro()
{
    return g_estado && g_estado->cancelouAguardando.load();
}

void gravacaoFalhou(const QSqlDatabase &banco, const QSqlError &erro)
{
    // The engine's own words for isc_cancelled, whatever the driver puts before them.
    if (!g_estado || !erro.isValid() || !erro.text().contains(QLatin1String("operation was cancelled")))
        return;
    const isc_db_handle h = anexo(banco);
    if (!h)
        return;
    std::lock_guard trava(g_estado->mutex);
    for (const auto *r : g_estado->registros)
        if (r->banco == h && r->cancelada) {
            g_estado->cancelou = true;
            if (r->aguardava)
                g_estado->cancelouAguardando = true;
        }
}

void lembrarConexao(const QSqlDatabase &banco, const QString &senha)
{
    if (!g_estado)
        return;
    const isc_db_handle h = anexo(banco);
    if (!h)
        return;
    auto acesso = acessoDe(banco, senha);
    std::lock_guard trava(g_estado->mutex);
    g_estado->acessos[{banco.driver(), h}] = std::move(acesso);
}

int concluir(const QString &mensagem, const QString &mensagemDaParada)
{
    if (!g_estado)
        return 0;
    int sinal = 0;
    {
        std::lock_guard trava(g_estado->mutex);
        g_estado->concluido = true;
        g_estado->fase = Fase::Imediata;
        g_estado->mensagem = linha(mensagem);
        g_estado->mensagemRegistroEmUso.clear();
        sinal = g_estado->sinal.load();
        if (sinal != 0 && !mensagemDaParada.isEmpty()) {
            // Said under the mutex, once: a later signal, which would end the process with the message of
            // the phase, now ends it without a word.
            dizer(linha(mensagemDaParada));
            g_estado->mensagem.clear();
        }
    }
    g_estado->mudou.notify_all();
    return sinal;
}

GravacaoEmCurso::GravacaoEmCurso() : GravacaoEmCurso(QSqlDatabase()) {}

GravacaoEmCurso::GravacaoEmCurso(const QSqlDatabase &banco)
{
    if (!g_estado)
        return;
    if (const isc_db_handle h = anexo(banco)) {
        m_registro = std::make_unique<Registro>();
        m_registro->banco = h;
        const std::pair<const void *, isc_db_handle> chave{banco.driver(), h};
        {
            std::lock_guard trava(g_estado->mutex);
            const auto i = g_estado->acessos.find(chave);
            if (i != g_estado->acessos.end())
                m_registro->acesso = i->second;
        }
        // A connection opened elsewhere (not by lembrarConexao) is learnt at its first write, once.
        if (!m_registro->acesso) {
            auto acesso = acessoDe(banco, banco.password());
            std::lock_guard trava(g_estado->mutex);
            m_registro->acesso = g_estado->acessos.try_emplace(chave, std::move(acesso)).first->second;
        }
    }
    {
        std::lock_guard trava(g_estado->mutex);
        if (g_estado->gravacoes++ == 0)
            g_estado->inicioGravacoes = Relogio::now();
        if (m_registro)
            g_estado->registros.push_back(m_registro.get());
    }
    // The watcher may be waiting for the program with no deadline: it looks at the writes again.
    g_estado->mudou.notify_all();
}

GravacaoEmCurso::~GravacaoEmCurso()
{
    if (!g_estado)
        return;
    {
        std::lock_guard trava(g_estado->mutex);
        if (m_registro) {
            auto &registros = g_estado->registros;
            registros.erase(std::remove(registros.begin(), registros.end(), m_registro.get()),
                            registros.end());
            // A cancel the engine took for a call that does not stop for it (a commit, a roll-back) stays
            // pending on the attachment and would fail its next statement, a write the stop never asked to
            // cancel: once the last write of the attachment has ended, it is taken back. The attachment runs
            // nothing now (its writes are this thread's, and this one is over); under the mutex, no cancel
            // comes in between.
            const bool outra = std::any_of(registros.begin(), registros.end(), [this](const Registro *r) {
                return r->banco == m_registro->banco;
            });
            if (m_registro->cancelada && !outra) {
                isc_db_handle h = m_registro->banco;
                ISC_STATUS_ARRAY status;
                fb_cancel_operation(status, &h, fb_cancel_disable);
                fb_cancel_operation(status, &h, fb_cancel_enable);
            }
        }
        if (g_estado->gravacoes > 0)
            --g_estado->gravacoes;
    }
    g_estado->mudou.notify_all();
}

void desbloquearNoFilho()
{
    sigset_t conjunto;
    sigemptyset(&conjunto);
    sigaddset(&conjunto, SIGTERM);
    sigaddset(&conjunto, SIGINT);
    sigaddset(&conjunto, SIGHUP);
    ::sigprocmask(SIG_UNBLOCK, &conjunto, nullptr);
}

int codigoSaida(int sinal)
{
    return 128 + sinal;
}

} // namespace VigiaSinaisTermino
