#pragma once

#include <QObject>

#include <signal.h>

class QSocketNotifier;

// The end of the program asked from outside: SIGTERM, which the desktop sends to every program at log-out
// (and a service manager at stop, followed by SIGKILL when the program has not gone), and SIGINT (Ctrl+C
// in the terminal that started it). A signal already ignored when the object is made (SIGINT of a program
// started in the background) is left ignored.
//
// A signal handler may do almost nothing safely, so the handler only writes one byte into a socket pair;
// the event loop of the thread that made the object reads it and emits recebido(), where anything may be
// done (close the windows, roll back, detach). One object at a time.
//
// The database client library installs handlers of its own for both signals at its first attach: they
// shut its attachments down from another thread and leave the program running on a dead connection. So
// the connection code attaches inside an AdiamentoSinaisTermino, which holds the two signals back during the
// attach and then puts this object's handler back before letting a held signal through. That covers the
// attaching thread only: the threads the program started before (Qt's own) would still take a signal during
// the attach, with the library's handler. So the program blocks both signals in every thread before it
// starts any (VigiaSinaisTermino::iniciar, first in main); with that watcher running, this object installs
// no handler and takes the signals the watcher hands on instead, into the same socket pair.
class SinalTermino : public QObject
{
    Q_OBJECT

  public:
    explicit SinalTermino(QObject *parent = nullptr);
    // Gives the signals back to what handled them before.
    ~SinalTermino() override;
    SinalTermino(const SinalTermino &) = delete;
    SinalTermino &operator=(const SinalTermino &) = delete;

    // The handler is in place for the signals it takes.
    bool instalado() const { return m_instalado; }
    // Puts the handler of the living object back in place (something may have replaced it); does nothing
    // when no object lives. False when it failed.
    static bool retomar();

    // The last signal taken (SIGTERM, SIGINT); 0 before the first.
    int sinal() const { return m_sinal; }

  signals:
    // A signal arrived (signals that arrive together may come as one).
    void recebido();

  private:
    void ler();

    QSocketNotifier *m_notificador = nullptr;
    bool m_instalado = false;
    bool m_encaminhado = false;
    int m_sinal = 0;
};

// Holds SIGTERM and SIGINT back in the calling thread while it lives (and in the threads started meanwhile,
// which inherit it); at its end puts the living SinalTermino's handler back (retomar) and lets a signal that
// came meanwhile through to it. Around the database attach, where the client library installs its own.
class AdiamentoSinaisTermino
{
  public:
    AdiamentoSinaisTermino();
    ~AdiamentoSinaisTermino();
    AdiamentoSinaisTermino(const AdiamentoSinaisTermino &) = delete;
    AdiamentoSinaisTermino &operator=(const AdiamentoSinaisTermino &) = delete;

  private:
    sigset_t m_anterior;
    bool m_ativo = false;
};
