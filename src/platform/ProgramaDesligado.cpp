#include "ProgramaDesligado.h"

#include "VigiaSinaisTermino.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// In a child: the reason it failed goes to the parent through the pipe, and the child ends.
[[noreturn]] void falhar(int aviso)
{
    const int erro = errno;
    [[maybe_unused]] const ssize_t n = ::write(aviso, &erro, sizeof erro);
    ::_exit(127);
}

} // namespace

bool iniciarProgramaDesligado(const QString &programa, const QStringList &argumentos, const QString &pasta)
{
    // Everything the children use is made here: after the fork, in a process with other threads, they make
    // only async-signal-safe calls.
    QList<QByteArray> textos{QFile::encodeName(programa)};
    for (const QString &a : argumentos)
        textos << QFile::encodeName(a);
    std::vector<char *> argv;
    for (QByteArray &t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    const QByteArray diretorio = QFile::encodeName(pasta);

    // Closed at the program's exec: what comes through it is the reason the start failed.
    int aviso[2];
    if (::pipe2(aviso, O_CLOEXEC) != 0)
        return false;
    const pid_t filho = ::fork();
    if (filho < 0) {
        ::close(aviso[0]);
        ::close(aviso[1]);
        return false;
    }
    if (filho == 0) {
        ::close(aviso[0]);
        ::setsid();
        const pid_t neto = ::fork();
        if (neto < 0)
            falhar(aviso[1]);
        if (neto > 0)
            ::_exit(0);
        VigiaSinaisTermino::desbloquearNoFilho();
        // As Qt's detached start leaves it: this program ignores SIGPIPE, the program started does not.
        ::signal(SIGPIPE, SIG_DFL);
        if (!diretorio.isEmpty() && ::chdir(diretorio.constData()) != 0)
            falhar(aviso[1]);
        ::execv(argv.front(), argv.data());
        falhar(aviso[1]);
    }
    ::close(aviso[1]);
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    int erro = 0;
    ssize_t n = 0;
    while ((n = ::read(aviso[0], &erro, sizeof erro)) < 0 && errno == EINTR) {
    }
    ::close(aviso[0]);
    return n == 0;
}
