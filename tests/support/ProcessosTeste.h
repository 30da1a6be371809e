#pragma once

// For the tests of the processes the program starts (the .xls reader, the sibling programs, the desktop's
// opener): whether one still runs, and the stop signals the program keeps blocked.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The process runs: it exists and has not ended (a zombie has, its end not yet taken by its parent).
inline bool processoVivo(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray estado = f.readAll();
    const qsizetype fim = estado.lastIndexOf(')');
    return fim >= 0 && estado.size() > fim + 2 && estado.at(fim + 2) != 'Z' && estado.at(fim + 2) != 'X';
}

// A process the test starts (an X server, a session manager, the program), stopped and waited for when it
// goes, however the case that started it ended. With comEste, the process also ends when the test's own
// process does, however that one ends (a test run that is killed leaves no X server behind).
class ProcessoDoTeste : public QProcess
{
  public:
    explicit ProcessoDoTeste(bool comEste = false)
    {
        if (comEste)
            setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }
    ~ProcessoDoTeste() override { parar(); }
    void parar()
    {
        if (state() == QProcess::NotRunning)
            return;
        terminate();
        if (!waitForFinished(3000)) {
            kill();
            waitForFinished(3000);
        }
    }
};

// SIGTERM, SIGINT and SIGHUP, as a mask of the kernel's form (bit n - 1 for signal n; /proc/<pid>/status
// writes a process's blocked signals so, in hex, as SigBlk).
constexpr quint64 SINAIS_DE_PARADA =
    (1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1)) | (1ULL << (SIGHUP - 1));

// SIGTERM, SIGINT and SIGHUP blocked in this thread for the scope, as the program keeps them in every thread
// (whatever it starts from here inherits the block unless it is lifted for it).
class SinaisDeParadaBloqueados
{
  public:
    SinaisDeParadaBloqueados()
    {
        sigset_t parada;
        sigemptyset(&parada);
        for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&parada, sinal);
        m_bloqueados = pthread_sigmask(SIG_BLOCK, &parada, &m_antes) == 0;
    }
    ~SinaisDeParadaBloqueados()
    {
        if (m_bloqueados)
            pthread_sigmask(SIG_SETMASK, &m_antes, nullptr);
    }
    SinaisDeParadaBloqueados(const SinaisDeParadaBloqueados &) = delete;
    SinaisDeParadaBloqueados &operator=(const SinaisDeParadaBloqueados &) = delete;

    bool bloqueados() const { return m_bloqueados; }

  private:
    sigset_t m_antes;
    bool m_bloqueados = false;
};

// How a case run in a child process ended: whether it ended within its bound, its wait status, and what it
// wrote on standard error.
struct FimDoFilho {
    bool terminou = false;
    int estado = 0;
    QByteArray saida;
};

// Runs corpo in a forked child (it must end the child itself, _exit), with standard error on a pipe and the
// stop signals back to their defaults; reads what it writes until it ends, and ends it after limiteMs.
inline FimDoFilho rodarNoFilho(const std::function<void()> &corpo, int limiteMs)
{
    FimDoFilho fim;
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return fim;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return fim;
    }
    if (pid == 0) {
        ::dup2(tubo[1], STDERR_FILENO);
        for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(sinal, SIG_DFL);
        corpo();
        ::_exit(99);
    }
    ::close(tubo[1]);
    // The pipe closes when the child ends.
    QElapsedTimer limite;
    limite.start();
    while (!fim.terminou && limite.elapsed() < limiteMs) {
        pollfd p{tubo[0], POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char bloco[256];
        const ssize_t n = ::read(tubo[0], bloco, sizeof bloco);
        if (n > 0)
            fim.saida.append(bloco, n);
        else if (n == 0 || errno != EINTR)
            fim.terminou = true;
    }
    ::close(tubo[0]);
    if (!fim.terminou)
        ::kill(pid, SIGKILL);
    if (::waitpid(pid, &fim.estado, 0) != pid)
        fim.terminou = false;
    return fim;
}
