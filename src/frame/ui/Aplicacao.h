#pragma once

#include <QApplication>
#include <QIcon>

// The program's application object:
//  - it names the program ("TCE/MT (2017)", the title of the messages that name no other) without a
//    display name, so that the system does not append the program's name to every window title;
//  - it speaks Portuguese in Qt's own dialogs, menus and tool tips (Qt's Brazilian Portuguese catalogue,
//    from the distribution's Qt translations) and writes dates and numbers of Qt's widgets the Brazilian
//    way;
//  - every window, dialog and work area carries the program's icon;
//  - every dialog is limited to the screen it opens on (AjusteTela);
//  - a write to a connection whose other end went (the X server's, at the end of the session) fails
//    instead of ending the program by SIGPIPE;
//  - every exception that escapes an event handler stops here and goes to the program-wide handler
//    (AppException), which tells the user in Portuguese; the event loop goes on;
//  - a request to end the program (solicitarEncerramento) ends it once no dialog is open any more and the
//    main event loop runs, so that the messages shown after the request (the start-up's later checks, the
//    error that follows a failed connection) are read before the program goes;
//  - SIGTERM (the desktop's log-out), SIGINT and SIGHUP (the terminal closed, a remote session dropped) close
//    the program as if its window were closed: the open
//    dialogs are cancelled (a spreadsheet import stops with nothing written), the work areas and windows
//    closed (a running load or LRF run stops before its next file, and the windows are closed again until
//    they go), and the program leaves its event loop, so that the data module rolls back what is open and
//    detaches from the database on the way out. A write that waits for a record another station holds is
//    cancelled a second after the signal (VigiaSinaisTermino.h), so that it does not hold the end. The
//    program blocks the signals in every thread before it starts any (VigiaSinaisTermino::iniciar, first in
//    main; without it this object takes no signal) and takes them here from the watcher's thread; it says on
//    standard error why it closes (and that a write was cancelled, when one was). Nothing asks on the
//    way (an edit not saved is discarded without its question, a running load or LRF run is stopped without
//    the question a user's close asks) and no message box opens afterwards (its words go to standard error:
//    a stopped load's, LRF run's or import's end among them): the program is ending anyway, and a box would
//    hold it until someone answered. A request to quit that the program did not make itself (the session
//    manager telling it to end once the session is saved) does the same;
//  - the connection to the desktop's session manager breaking (the manager gone, the display still there)
//    leaves the program running without session management, instead of ending it by exit().
class Aplicacao : public QApplication
{
    Q_OBJECT

  public:
    Aplicacao(int &argc, char **argv);
    ~Aplicacao() override;

    bool notify(QObject *receptor, QEvent *evento) override;

    // The program's name as the application's name and title of the custom messages.
    static inline const QString NOME = QStringLiteral("TCE/MT (2017)");
    // Loads Qt's Brazilian Portuguese catalogue into the application; false when the distribution's Qt
    // translations are not installed (Qt then speaks English).
    static bool instalarTraducaoQt();
    // The program's icon: the court's initials on the program's blue.
    static QIcon iconePrograma();

    // What a termination signal or a request to quit from outside does (also for tests).
    void encerrarPorPedidoExterno();
    // Its part before the event loops are asked to end: the end asked from outside, the dialogs cancelled,
    // the work areas and the windows closed (the screen tests, which run no main loop, call it alone).
    static void fecharPorPedidoExterno();

    // Closes the modal windows on screen, the innermost first, as if cancelled (a dialog is rejected, a
    // message box returns as cancelled), and an open menu. Their event loops return once the event being
    // handled is over; their callers go on as after a cancel. The notices that a work opened beside itself
    // (AvisosSemEspera.h), which hold nothing, are closed as well.
    static void fecharJanelasModais();

    // Runs the events waiting, as QCoreApplication::processEvents does, for the code of a screen that works
    // on the program's thread and lets the window paint and answer meanwhile (a load, the LRF portal files,
    // a spreadsheet import, the wait notice): that code stays on the stack while the events run, and goes on
    // when this returns. Every such call of the program goes through here, so that the main window frees no
    // work area while one runs (processamentosEmCurso); an event loop (exec) needs nothing of the kind, its
    // level tells. A message box that only informs, asked for meanwhile, opens beside the work without
    // holding it (AvisosSemEspera.h).
    static void processarEventos(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // How many calls of processarEventos are running in the calling thread now, nested ones included.
    static int processamentosEmCurso();

  protected:
    bool event(QEvent *evento) override;

  private:
    void encerrarQuandoLivre();

    bool m_saidaRecusada = false;
};
