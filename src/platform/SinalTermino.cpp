#include "SinalTermino.h"

#include "VigiaSinaisTermino.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

SinalTermino::SinalTermino(QObject *parent) : QObject(parent)
{
    if (!VigiaSinaisTermino::ativo())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_par) != 0) {
        m_par[0] = m_par[1] = -1;
        return;
    }
    // A full buffer must not block the watcher: the bytes already there wake the loop anyway.
    ::fcntl(m_par[0], F_SETFL, ::fcntl(m_par[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(m_par[1], F_SETFL, ::fcntl(m_par[1], F_GETFL) | O_NONBLOCK);
    m_notificador = new QSocketNotifier(m_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &SinalTermino::ler);
    VigiaSinaisTermino::encaminharAoSinal([escrita = m_par[0]](int sinal) {
        const char byte = char(sinal);
        [[maybe_unused]] const ssize_t n = ::write(escrita, &byte, 1);
    });
}

SinalTermino::~SinalTermino()
{
    if (m_par[0] < 0)
        return;
    // Once this returns the watcher no longer writes into the pair, which may then be closed.
    VigiaSinaisTermino::encaminharAoSinal({});
    delete m_notificador;
    ::close(m_par[0]);
    ::close(m_par[1]);
}

void SinalTermino::ler()
{
    char bytes[64];
    bool chegou = false;
    for (;;) {
        const ssize_t n = ::read(m_par[1], bytes, sizeof bytes);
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
