#pragma once

#include <QApplication>

// The program's application object:
//  - every exception that escapes an event handler stops here and goes to the program-wide handler
//    (AppException), which tells the user in Portuguese; the event loop goes on;
//  - a request to end the program (solicitarEncerramento) ends it once no dialog is open any more and the
//    main event loop runs, so that the messages shown after the request (the start-up's later checks, the
//    error that follows a failed connection) are read before the program goes.
class Aplicacao : public QApplication
{
    Q_OBJECT

  public:
    Aplicacao(int &argc, char **argv);
    ~Aplicacao() override;

    bool notify(QObject *receptor, QEvent *evento) override;

  private:
    void encerrarQuandoLivre();
};
