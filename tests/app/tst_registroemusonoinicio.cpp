// The program with windows stopped (SIGTERM, SIGHUP) while its start-up's adjustment of the revenue table
// takes longer than the bound of a stop. The engine runs in Classic mode here (one process per connection, as
// two stations sharing the file without a server), so that this test sees the program's statement in the
// monitoring tables. The adjustment runs before the main loop, which the write holds still, so the signal
// handed on to the loop waits for it.
//
// When the write waits for rows that another station has changed and not committed (this test is the other
// station), the program waited for as long as the other station held them. Now the write is cancelled a
// second after the signal, the adjustment rolls back whole, and the program ends in order, saying on standard
// error why it closed and that the write, which waited for a record of another station, was cancelled.
// Without a signal it goes on waiting, as it always has. With no other station, a write that lasts long (a
// trigger makes it) is cancelled the same way, and a roll-back that lasts long (a roll-back trigger) is
// waited for: standard error names no other station (it used to, for both).
#include "ApoioBanco.h"
#include "InstalacaoDemo.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace
{

const QString ESTACAO = QStringLiteral("outra_estacao");
const QString OBSERVADOR = QStringLiteral("observador");

class TstRegistroEmUsoNoInicio : public QObject
{
    Q_OBJECT

    QTemporaryDir m_raiz;

  private slots:
    void initTestCase()
    {
        QVERIFY(m_raiz.isValid());
        QVERIFY(usarMotorClassico(m_raiz.filePath(QStringLiteral("motor"))));
    }

    void cleanup()
    {
        fecharConexao(ESTACAO);
        fecharConexao(OBSERVADOR);
    }

    void sinalComRegistroEmUso_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("preparo"); // statements made on the database before the program starts
        QTest::addColumn<QString>("bloqueio");    // what the other station changes without committing (none)
        QTest::addColumn<QString>("gravacao");    // what standard error says of the write, after the stop
        const QString rectab = QStringLiteral("UPDATE RECTAB SET CODRE = CODRE");
        const QString registroEmUso =
            QStringLiteral("Uma gravação no banco de dados aguardava um registro que "
                           "outra estação mantém em uso e foi cancelada: nada dela foi "
                           "gravado.\n");
        const QString cancelada = QStringLiteral(
            "Uma gravação no banco de dados em andamento foi cancelada e desfeita: nada dela foi gravado.\n");
        const QStringList gravacaoLonga = gatilhosGravacaoLongaRECTAB();
        const QStringList desfazerLongo = gatilhosDesfazerLongoRECTAB();
        // clang-format off
        QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM") << QStringList() << rectab << registroEmUso;
        QTest::newRow("SIGHUP") << int(SIGHUP) << QStringLiteral("SIGHUP") << QStringList() << rectab << registroEmUso;
        QTest::newRow("gravação longa, SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM") << gravacaoLonga << QString() << cancelada;
        QTest::newRow("desfazer longo, SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM") << desfazerLongo << QString() << QString();
        // clang-format on
    }

    void sinalComRegistroEmUso()
    {
        QFETCH(int, sinal);
        QFETCH(QString, nome);
        QFETCH(QStringList, preparo);
        QFETCH(QString, bloqueio);
        QFETCH(QString, gravacao);
        InstalacaoDemo instalacao;
        QString pasta = QString::fromUtf8(QTest::currentDataTag());
        for (QChar &c : pasta)
            if (c.unicode() > 127 || !c.isLetterOrNumber())
                c = QLatin1Char('_');
        QVERIFY2(instalacao.instalar(m_raiz.filePath(pasta), {QStringLiteral("/bin/remessa")}),
                 qPrintable(instalacao.erro));
        const int semNiveis = receitasSemNiveis(instalacao.banco);
        QVERIFY(semNiveis > 0);

        if (!preparo.isEmpty())
            QVERIFY(executarNoBanco(instalacao.banco, preparo));
        if (!bloqueio.isEmpty())
            QVERIFY(segurarRegistros(instalacao.banco, ESTACAO, bloqueio));
        QVERIFY(abrirBancoEmbutido(instalacao.banco, OBSERVADOR).isOpen());

        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(ambiente);
        programa.setWorkingDirectory(instalacao.programa);
        programa.setChildProcessModifier([] {
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGHUP, SIG_DFL);
        });
        programa.start(instalacao.programa + QStringLiteral("remessa"), {});
        QVERIFY(programa.waitForStarted(10000));
        // With another station, until the adjustment's statement waits for its record.
        const auto emCurso = [&] {
            return (bloqueio.isEmpty()
                        ? instrucoesEmExecucao(OBSERVADOR, QStringLiteral("RECTAB"))
                        : instrucoesAguardandoRegistro(OBSERVADOR, QStringLiteral("RECTAB"))) > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(emCurso() || programa.state() != QProcess::Running, 120000);
        QVERIFY2(programa.state() == QProcess::Running, programa.readAllStandardError().constData());
        if (!bloqueio.isEmpty()) {
            // Without a stop the start-up goes on waiting for the rows.
            QThread::msleep(1500);
            QCOMPARE(programa.state(), QProcess::Running);
            QCOMPARE(instrucoesAguardandoRegistro(OBSERVADOR, QStringLiteral("RECTAB")), 1);
        }

        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(::kill(pid_t(programa.processId()), sinal), 0);
        const bool terminou = programa.waitForFinished(30000);
        const qint64 decorrido = relogio.elapsed();
        if (!terminou) {
            programa.kill();
            programa.waitForFinished(10000);
        }
        qInfo("encerrado %lld ms depois do sinal", static_cast<long long>(decorrido));
        const QString erro = QString::fromUtf8(programa.readAllStandardError());
        QVERIFY2(terminou, "o programa continuou esperando depois do sinal");
        QVERIFY2(decorrido < 10000, qPrintable(QString::number(decorrido)));
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, qPrintable(erro));
        QCOMPARE(programa.exitCode(), 0);
        const QString fim =
            QStringLiteral("Pedido de encerramento recebido (%1): o programa será fechado.\n").arg(nome) +
            gravacao;
        QVERIFY2(erro.endsWith(fim), qPrintable(erro));
        QVERIFY2(!erro.contains(QStringLiteral("outra estação")) || !bloqueio.isEmpty(), qPrintable(erro));

        // The other station lets the rows go: nothing of the adjustment stayed, and the database is sound.
        if (!bloqueio.isEmpty())
            QVERIFY(QSqlDatabase::database(ESTACAO).rollback());
        fecharConexao(ESTACAO);
        fecharConexao(OBSERVADOR);
        QCOMPARE(receitasSemNiveis(instalacao.banco), semNiveis);
        int orfas = 0;
        QCOMPARE(validarBancoSalvoVersoesOrfas(instalacao.banco, orfas), QString());
        QVERIFY2(orfas <= 1, qPrintable(QString::number(orfas)));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstRegistroEmUsoNoInicio)
#include "tst_registroemusonoinicio.moc"
