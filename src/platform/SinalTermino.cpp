#include "SinalTermino.h"

#include "VigiaSinaisTermino.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

constexpr std::array<int, 2> SINAIS_TERMINO = {SIGTERM, SIGINT};

// The socket pair: the handler writes into [0], the event loop reads [1]. -1 while no object lives.
int g_par[2] = {-1, -1};
SinalTermino *g_vivo = nullptr;
// What handled each signal before the first install, and whether the object took it: a signal ignored
// when the program started (SIGINT of a program started in the background) stays ignored.
std::array<struct sigaction, SINAIS_TERMINO.size()> g_anteriores{};
std::array<bool, SINAIS_TERMINO.size()> g_tomados{};
bool g_guardados = false;

// The signal's number into the pair; async-signal-safe.
void avisar(int sinal)
{
    const char byte = char(sinal);
    if (g_par[0] >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(g_par[0], &byte, 1);
    }
}

extern "C" void aoSinalTermino(int sinal)
{
    // Only async-signal-safe calls here; errno is the interrupted code's.
    const int erro = errno;
    avisar(sinal);
    errno = erro;
}

bool instalarManipulador()
{
    struct sigaction acao {
    };
    acao.sa_handler = aoSinalTermino;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    bool ok = true;
    for (size_t i = 0; i < SINAIS_TERMINO.size(); ++i) {
        if (!g_guardados) {
            g_tomados[i] = ::sigaction(SINAIS_TERMINO[i], nullptr, &g_anteriores[i]) == 0 &&
                           g_anteriores[i].sa_handler != SIG_IGN;
        }
        if (g_tomados[i] && ::sigaction(SINAIS_TERMINO[i], &acao, nullptr) != 0)
            ok = false;
        // A signal ignored at start stays ignored: a handler installed meanwhile (the database client
        // library's, at its first attach) is taken back.
        if (!g_tomados[i] && g_guardados && g_anteriores[i].sa_handler == SIG_IGN &&
            ::sigaction(SINAIS_TERMINO[i], &g_anteriores[i], nullptr) != 0)
            ok = false;
    }
    g_guardados = true;
    return ok;
}

} // namespace

SinalTermino::SinalTermino(QObject *parent) : QObject(parent)
{
    if (g_vivo)
        return; // another object has the signals
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0) {
        g_par[0] = g_par[1] = -1;
        return;
    }
    // A full buffer must not block the handler: the bytes already there wake the loop anyway.
    ::fcntl(g_par[0], F_SETFL, ::fcntl(g_par[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(g_par[1], F_SETFL, ::fcntl(g_par[1], F_GETFL) | O_NONBLOCK);
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &SinalTermino::ler);
    g_vivo = this;
    if (VigiaSinaisTermino::ativo()) {
        // Blocked in every thread: the watcher hands them on (the pair is closed only after it stopped).
        VigiaSinaisTermino::encaminharAoSinal(avisar);
        m_encaminhado = m_instalado = true;
        return;
    }
    m_instalado = instalarManipulador();
}

SinalTermino::~SinalTermino()
{
    if (g_vivo != this)
        return;
    if (m_encaminhado) {
        VigiaSinaisTermino::encaminharAoSinal({});
    } else {
        for (size_t i = 0; i < SINAIS_TERMINO.size(); ++i)
            if (g_tomados[i])
                ::sigaction(SINAIS_TERMINO[i], &g_anteriores[i], nullptr);
        g_guardados = false;
    }
    g_vivo = nullptr;
    delete m_notificador;
    const int escrita = g_par[0];
    const int leitura = g_par[1];
    g_par[0] = g_par[1] = -1;
    ::close(escrita);
    ::close(leitura);
}

bool SinalTermino::retomar()
{
    if (!g_vivo)
        return false;
    if (g_vivo->m_encaminhado)
        return true; // no handler of its own: the signals are blocked in every thread
    g_vivo->m_instalado = instalarManipulador();
    return g_vivo->m_instalado;
}

void SinalTermino::ler()
{
    char bytes[64];
    bool chegou = false;
    for (;;) {
        const ssize_t n = ::read(g_par[1], bytes, sizeof bytes);
        if (n > 0) {
            chegou = true;
            m_sinal = bytes[n - 1];
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (chegou)
        emit recebido();
}

AdiamentoSinaisTermino::AdiamentoSinaisTermino()
{
    sigset_t conjunto;
    sigemptyset(&conjunto);
    for (const int sinal : SINAIS_TERMINO)
        sigaddset(&conjunto, sinal);
    m_ativo = ::pthread_sigmask(SIG_BLOCK, &conjunto, &m_anterior) == 0;
}

AdiamentoSinaisTermino::~AdiamentoSinaisTermino()
{
    SinalTermino::retomar();
    if (m_ativo)
        ::pthread_sigmask(SIG_SETMASK, &m_anterior, nullptr);
}
