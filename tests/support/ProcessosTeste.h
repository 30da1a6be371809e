#pragma once

// For the tests of the processes the program starts (the .xls reader, the sibling programs, the desktop's
// opener): whether one still runs, and the stop signals the program keeps blocked.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <csignal>
#include <pthread.h>
#include <sys/prctl.h>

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
