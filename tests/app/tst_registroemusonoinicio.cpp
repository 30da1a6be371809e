// The program with windows stopped (SIGTERM, SIGHUP) while its start-up's adjustment of the revenue table
// waits for rows that another station has changed and not committed. The engine runs in Classic mode here
// (one process per connection, as two stations sharing the file without a server); this test is the other
// station. The adjustment runs before the main loop, which the wait holds still, so the signal handed on to
// the loop was never taken: the program waited for as long as the other station held the rows. Now the
// write is cancelled a second after the signal, the adjustment rolls back whole, and the program ends in
// order, saying on standard error why it closed and that the write was cancelled. Without a signal it goes
// on waiting, as it always has.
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
        QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM");
        QTest::newRow("SIGHUP") << int(SIGHUP) << QStringLiteral("SIGHUP");
    }

    void sinalComRegistroEmUso()
    {
        QFETCH(int, sinal);
        QFETCH(QString, nome);
        InstalacaoDemo instalacao;
        QVERIFY2(instalacao.instalar(m_raiz.filePath(QString::fromUtf8(QTest::currentDataTag())),
                                     {QStringLiteral("/bin/remessa")}),
                 qPrintable(instalacao.erro));
        const int semNiveis = receitasSemNiveis(instalacao.banco);
        QVERIFY(semNiveis > 0);

        QVERIFY(
            segurarRegistros(instalacao.banco, ESTACAO, QStringLiteral("UPDATE RECTAB SET CODRE = CODRE")));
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
        QTRY_VERIFY_WITH_TIMEOUT(instrucoesEmExecucao(OBSERVADOR, QStringLiteral("RECTAB")) > 0 ||
                                     programa.state() != QProcess::Running,
                                 120000);
        QCOMPARE(programa.state(), QProcess::Running);
        // Without a stop the start-up goes on waiting for the rows.
        QThread::msleep(1500);
        QCOMPARE(programa.state(), QProcess::Running);
        QCOMPARE(instrucoesEmExecucao(OBSERVADOR, QStringLiteral("RECTAB")), 1);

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
        QVERIFY2(
            erro.endsWith(QStringLiteral("Pedido de encerramento recebido (%1): o programa será fechado.\n"
                                         "Uma gravação no banco de dados aguardava um registro que outra "
                                         "estação mantém em uso e foi cancelada: nada dela foi gravado.\n")
                              .arg(nome)),
            qPrintable(erro));

        // The other station lets the rows go: nothing of the adjustment stayed, and the database is sound.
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
