#pragma once

#include <QObject>

class QSocketNotifier;

// The end of the program asked from outside, into the event loop: SIGTERM, which the desktop sends to every
// program at log-out (and a service manager at stop, followed by SIGKILL when the program has not gone),
// SIGINT (Ctrl+C in the terminal that started it) and SIGHUP (that terminal closed, a remote session
// dropped).
//
// The program blocks these signals in every thread before it starts any, and one thread of their own takes
// them (VigiaSinaisTermino::iniciar, first in main): the database client library installs handlers of its
// own for SIGTERM and SIGINT at its first attach, which would shut its attachments down from another thread
// and leave the program running on a dead connection; blocked everywhere, they never run. While this object
// lives the watcher hands each signal on to it (encaminharAoSinal) through a socket pair, and the event loop
// of the thread that made the object reads it and emits recebido(), where anything may be done (close the
// windows, roll back, detach). Without the watcher running the object takes nothing. One object at a time:
// the application's.
class SinalTermino : public QObject
{
    Q_OBJECT

  public:
    explicit SinalTermino(QObject *parent = nullptr);
    // The watcher goes back to ending the program at once at a signal.
    ~SinalTermino() override;
    SinalTermino(const SinalTermino &) = delete;
    SinalTermino &operator=(const SinalTermino &) = delete;

    // The last signal taken (SIGTERM, SIGINT, SIGHUP); 0 before the first.
    int sinal() const { return m_sinal; }

  signals:
    // A signal arrived (signals that arrive together may come as one).
    void recebido();

  private:
    void ler();

    // The watcher writes into [0], the event loop reads [1]; -1 while the watcher does not hand signals on.
    int m_par[2] = {-1, -1};
    QSocketNotifier *m_notificador = nullptr;
    int m_sinal = 0;
};
