#include "VigiaSinaisTermino.h"

#include <QByteArray>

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
#include <unistd.h>

namespace
{

constexpr std::array<int, 2> SINAIS = {SIGTERM, SIGINT};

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
    Relogio::time_point inicioFase; // when the phase began
    int gravacoes = 0;              // database writes under way (GravacaoEmCurso)
    QByteArray mensagem;            // UTF-8, ending in a line feed; empty: nothing is said
    bool concluido = false;
    std::function<void(int)> destino; // Encaminhada: where each signal goes
};

Estado *g_estado = nullptr;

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
[[noreturn]] void encerrar(const QByteArray &mensagem, int sinal)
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
    ::_exit(VigiaSinaisTermino::codigoSaida(sinal));
}

// Whether the program still has time to stop on its own after a signal taken at `recebido`: waits while
// the phase asks the program to stop, and answers false once the deadline is past (the process ends).
bool aguardarParada(Estado &e, std::unique_lock<std::mutex> &trava, Relogio::time_point recebido)
{
    for (;;) {
        if (e.concluido)
            return true; // the program took the request and is ending on its own
        if (e.fase == Fase::SemPrazo) {
            e.mudou.wait(trava);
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

void vigiar(Estado &e)
{
    for (;;) {
        int sinal = 0;
        if (::sigwait(&e.conjunto, &sinal) != 0 || ignorado(e, sinal))
            continue;
        const auto recebido = Relogio::now();
        // Recorded under the mutex, so that concluir either returns it or comes after the decision below.
        std::unique_lock trava(e.mutex);
        int nenhum = 0;
        e.sinal.compare_exchange_strong(nenhum, sinal);
        if ((e.fase == Fase::Adiada || e.fase == Fase::SemPrazo) && !e.concluido &&
            aguardarParada(e, trava, recebido)) {
            if (e.fase == Fase::Encaminhada && !e.concluido)
                e.destino(sinal);
            continue;
        }
        if (e.fase == Fase::Encaminhada) {
            e.destino(sinal);
            continue;
        }
        // A write under way ends first: the engine must not stop in the middle of changing the pages. A
        // program that meanwhile took the request (concluir) ends on its own.
        const bool concluidoAntes = e.concluido;
        e.mudou.wait(trava, [&e] { return e.gravacoes == 0; });
        if (e.concluido && !concluidoAntes)
            continue;
        // The mutex stays held: no phase changes under the message.
        encerrar(e.mensagem, e.sinal.load());
    }
}

void definirFase(Fase fase, std::chrono::milliseconds prazo, const QString &mensagem)
{
    if (!g_estado)
        return;
    {
        std::lock_guard trava(g_estado->mutex);
        g_estado->fase = fase;
        g_estado->prazo = prazo;
        g_estado->inicioFase = Relogio::now();
        g_estado->mensagem = linha(mensagem);
    }
    g_estado->mudou.notify_all();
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

void encerrarAoSinal(const QString &mensagem)
{
    definirFase(Fase::Imediata, std::chrono::milliseconds(0), mensagem);
}

void pedirParadaAoSinal(std::chrono::milliseconds prazo, const QString &mensagem)
{
    definirFase(Fase::Adiada, prazo, mensagem);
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

int concluir(const QString &mensagem)
{
    if (!g_estado)
        return 0;
    int sinal = 0;
    {
        std::lock_guard trava(g_estado->mutex);
        g_estado->concluido = true;
        g_estado->fase = Fase::Imediata;
        g_estado->mensagem = linha(mensagem);
        sinal = g_estado->sinal.load();
    }
    g_estado->mudou.notify_all();
    return sinal;
}

GravacaoEmCurso::GravacaoEmCurso()
{
    if (!g_estado)
        return;
    std::lock_guard trava(g_estado->mutex);
    ++g_estado->gravacoes;
}

GravacaoEmCurso::~GravacaoEmCurso()
{
    if (!g_estado)
        return;
    {
        std::lock_guard trava(g_estado->mutex);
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
