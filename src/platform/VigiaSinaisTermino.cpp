#include "VigiaSinaisTermino.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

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
    std::vector<isc_db_handle> bancos;      // the attachment of each write under way that can be cancelled
    std::atomic_bool cancelou{false};       // a write was cancelled (gravacaoCancelada)
    QByteArray mensagem;                    // UTF-8, ending in a line feed; empty: nothing is said
    QByteArray mensagemCancelada;           // said instead when a write was cancelled; empty: mensagem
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

// Cancels what the attachments of the writes under way are running (under the mutex): a statement waiting
// for a lock fails at once with the engine's "operation was cancelled", and the write's own code rolls its
// transaction back, as after any failed statement; the engine stops at a point where the database is whole.
// A cancel that comes while no statement runs is dropped by the engine.
void cancelarGravacoes(Estado &e)
{
    e.ultimoCancelamento = Relogio::now();
    for (isc_db_handle banco : e.bancos) {
        ISC_STATUS_ARRAY status;
        fb_cancel_operation(status, &banco, fb_cancel_raise);
        e.cancelou = true;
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
        const bool cancelada = e.cancelou && !e.mensagemCancelada.isEmpty();
        encerrar(cancelada ? e.mensagemCancelada : e.mensagem, e.sinal.load());
    }
}

void definirFase(Fase fase, std::chrono::milliseconds prazo, const QString &mensagem,
                 const QString &mensagemCancelada)
{
    if (!g_estado)
        return;
    {
        std::lock_guard trava(g_estado->mutex);
        g_estado->fase = fase;
        g_estado->prazo = prazo;
        g_estado->inicioFase = Relogio::now();
        g_estado->mensagem = linha(mensagem);
        g_estado->mensagemCancelada = linha(mensagemCancelada);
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

void encerrarAoSinal(const QString &mensagem, const QString &mensagemCancelada)
{
    definirFase(Fase::Imediata, std::chrono::milliseconds(0), mensagem, mensagemCancelada);
}

void pedirParadaAoSinal(std::chrono::milliseconds prazo, const QString &mensagem,
                        const QString &mensagemCancelada)
{
    definirFase(Fase::Adiada, prazo, mensagem, mensagemCancelada);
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
        g_estado->mensagemCancelada.clear();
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
    m_banco = anexo(banco);
    {
        std::lock_guard trava(g_estado->mutex);
        if (g_estado->gravacoes++ == 0)
            g_estado->inicioGravacoes = Relogio::now();
        if (m_banco)
            g_estado->bancos.push_back(m_banco);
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
        if (g_estado->gravacoes > 0)
            --g_estado->gravacoes;
        if (m_banco) {
            auto &bancos = g_estado->bancos;
            const auto i = std::find(bancos.begin(), bancos.end(), m_banco);
            if (i != bancos.end())
                bancos.erase(i);
        }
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
