// SIGTERM and SIGINT sent to the process, with the watcher started as the programs start it: each reaches
// the event loop as a signal of the object, which tells which one came, and the process goes on; the handler
// the database client library installs at its first attach never runs.

#include "SinaisComoNoPrograma.h"
#include "SinalTermino.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace
{

int g_outroManipulador = 0;
extern "C" void outroManipulador(int)
{
    ++g_outroManipulador;
}

class TstSinalTermino : public QObject
{
    Q_OBJECT

  public:
    // Before the application object and any thread, as in the programs' main.
    static void initMain() { vigiarSinaisComoNoPrograma(); }

  private slots:
    void initTestCase() { QVERIFY(VigiaSinaisTermino::ativo()); }

    void sinalChegaAoLaco_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void sinalChegaAoLaco()
    {
        QFETCH(int, sinal);
        SinalTermino s;
        QSignalSpy recebido(&s, &SinalTermino::recebido);
        // The client library's way at its first attach: a handler of its own for both signals.
        g_outroManipulador = 0;
        std::signal(SIGTERM, outroManipulador);
        std::signal(SIGINT, outroManipulador);
        QCOMPARE(::kill(::getpid(), sinal), 0);
        QTRY_COMPARE(recebido.count(), 1);
        QCOMPARE(s.sinal(), sinal);
        QTest::qWait(50);
        QCOMPARE(recebido.count(), 1);
        QCOMPARE(::kill(::getpid(), sinal), 0);
        QTRY_COMPARE(recebido.count(), 2);
        QCOMPARE(g_outroManipulador, 0);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstSinalTermino)
#include "tst_sinaltermino.moc"
