// SIGTERM and SIGINT reach the event loop as a signal of the object, once per signal, also after something
// else took them over (the database client library does at its first attach) and the object took them
// back; the object gone, they go back to what handled them before. One ignored from the start stays so.

#include "SinalTermino.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <pthread.h>

namespace
{

int g_outroManipulador = 0;
extern "C" void outroManipulador(int)
{
    ++g_outroManipulador;
}

// The handler in place for a signal.
void (*manipuladorDe(int sinal))(int)
{
    struct sigaction atual {
    };
    ::sigaction(sinal, nullptr, &atual);
    return atual.sa_handler;
}

class TstSinalTermino : public QObject
{
    Q_OBJECT

  private slots:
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
        QVERIFY(s.instalado());
        QSignalSpy recebido(&s, &SinalTermino::recebido);
        QVERIFY(::raise(sinal) == 0); // the handler runs before raise returns: the program lives on
        QTRY_COMPARE(recebido.count(), 1);
        QTest::qWait(50);
        QCOMPARE(recebido.count(), 1);
        QVERIFY(::raise(sinal) == 0);
        QTRY_COMPARE(recebido.count(), 2);
    }

    // Something installs its own handler afterwards (as the database client library does); retomar puts
    // the object's back. With no object, retomar does nothing.
    void retomarDepoisDeOutroManipulador()
    {
        QVERIFY(!SinalTermino::retomar());
        SinalTermino s;
        QSignalSpy recebido(&s, &SinalTermino::recebido);
        ::signal(SIGTERM, SIG_IGN);
        QVERIFY(::raise(SIGTERM) == 0);
        QTest::qWait(50);
        QCOMPARE(recebido.count(), 0);
        QVERIFY(SinalTermino::retomar());
        QVERIFY(::raise(SIGTERM) == 0);
        QTRY_COMPARE(recebido.count(), 1);
    }

    // During the database attach the client library installs its own handler: a signal that comes then is
    // held back, and reaches the object's handler once it is put back at the end of the attach.
    void sinalDuranteOAdiamento()
    {
        SinalTermino s;
        QSignalSpy recebido(&s, &SinalTermino::recebido);
        g_outroManipulador = 0;
        {
            AdiamentoSinaisTermino adiamento;
            ::signal(SIGTERM, outroManipulador); // the library's, installed during the attach
            QCOMPARE(::pthread_kill(::pthread_self(), SIGTERM), 0);
            QTest::qWait(50);
            QCOMPARE(recebido.count(), 0);
        }
        QTRY_COMPARE(recebido.count(), 1);
        QCOMPARE(g_outroManipulador, 0);
    }

    // The object gone, each signal has the handler it had before; only one object takes the signals.
    void destruicaoDevolveOsSinais()
    {
        // The test framework has handlers of its own for both.
        const auto termAntes = manipuladorDe(SIGTERM);
        const auto intAntes = manipuladorDe(SIGINT);
        {
            SinalTermino s;
            QVERIFY(manipuladorDe(SIGTERM) != termAntes);
            QVERIFY(manipuladorDe(SIGINT) != intAntes);
            SinalTermino segundo;
            QVERIFY(!segundo.instalado());
            QSignalSpy primeiro(&s, &SinalTermino::recebido);
            QSignalSpy outro(&segundo, &SinalTermino::recebido);
            QVERIFY(::raise(SIGINT) == 0);
            QTRY_COMPARE(primeiro.count(), 1);
            QCOMPARE(outro.count(), 0);
        }
        QVERIFY(manipuladorDe(SIGTERM) == termAntes);
        QVERIFY(manipuladorDe(SIGINT) == intAntes);
    }

    // A program started in the background has SIGINT ignored: it stays ignored, also after retomar (which
    // takes back a handler installed meanwhile), and is ignored again once the object is gone; SIGTERM is
    // still taken.
    void sinalIgnoradoFicaIgnorado()
    {
        const auto termAntes = manipuladorDe(SIGTERM);
        const auto intAntes = manipuladorDe(SIGINT);
        ::signal(SIGINT, SIG_IGN);
        {
            SinalTermino s;
            QVERIFY(s.instalado());
            QVERIFY(manipuladorDe(SIGINT) == SIG_IGN);
            QVERIFY(manipuladorDe(SIGTERM) != termAntes);
            QVERIFY(SinalTermino::retomar());
            QVERIFY(manipuladorDe(SIGINT) == SIG_IGN);
            // The database client library's handler, installed at the attach, does not stay in its place.
            ::signal(SIGINT, outroManipulador);
            QVERIFY(SinalTermino::retomar());
            QVERIFY(manipuladorDe(SIGINT) == SIG_IGN);
        }
        QVERIFY(manipuladorDe(SIGINT) == SIG_IGN);
        QVERIFY(manipuladorDe(SIGTERM) == termAntes);
        ::signal(SIGINT, intAntes);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstSinalTermino)
#include "tst_sinaltermino.moc"
