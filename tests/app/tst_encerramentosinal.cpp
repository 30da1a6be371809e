// The program itself on the demo installation (run.sh's layout, offscreen), sent SIGTERM as the desktop
// does at log-out, and SIGINT as Ctrl+C does: it ends on its own within seconds, normally (exit code 0),
// both with its main window up and with a start-up question open, and leaves the database closed, so
// that it can be attached and written at once. (Left to the database client library's own handler the
// signal shuts the attachments down and the program runs on until SIGKILL.)
//
// The same program on a virtual X server that goes away (the desktop session ending), with or without a
// stop request at the same moment, with or without a modal window open: the display's libraries end the
// program by exit() from inside the event loop running, with the database attached. It must end within
// seconds and leave the database free, without running the database client library's exit handler with the
// database attached: that handler was seen to spin without end there, holding the engine's lock for every
// other program. The program runs with a stand-in client library whose exit handler hangs in that case
// (apoio/SaidaPresaComBanco.cpp), so the fault shows every time.
//
// SIGTERM or SIGHUP while the start-up saves its adjustments of the database: the save rolls back and the
// program ends in order (sinalNosAjustesDoInicio).
//
// SIGTERM during the start-up, the moment the program has opened the database file (its attach still going
// on), on a virtual X server, whose connection Qt serves from a thread of its own: the start-up stops and the
// program ends by itself within seconds, the cause in Portuguese on standard error, without a box (the
// database client library's handler, run in another thread, used to shut the attachment down under the
// start-up, which then showed the engine's English "connection shutdown" and waited for OK).
#include "ApoioBanco.h"
#include "InstalacaoDemo.h"
#include "PastasTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace
{

const QString CONEXAO_DEPOIS = QStringLiteral("encerramento_depois");

class TstEncerramentoSinal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_raiz;
    InstalacaoDemo m_instalacao;
    QString m_programa;
    QString m_banco;

    // The demo installation with the template database copied, the program beside its INI.
    bool instalar()
    {
        if (!m_instalacao.instalar(m_raiz.path(), {QStringLiteral("/bin/remessa")}))
            return false;
        m_programa = m_instalacao.programa;
        m_banco = m_instalacao.banco;
        return true;
    }

    // Whether the process holds the file open (the embedded engine attached it).
    static bool abriu(qint64 pid, const QString &arquivo)
    {
        const QString alvo = QFileInfo(arquivo).canonicalFilePath();
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo &f : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (f.symLinkTarget() == alvo)
                return true;
        return false;
    }

    // The database, once the program has gone: no attachment of the engine left, attached and written at
    // once by another program.
    bool bancoLivre(QString &erro)
    {
        QSqlDatabase db = abrirBancoEmbutido(m_banco, CONEXAO_DEPOIS);
        if (!db.isOpen() || !db.transaction()) {
            erro = db.lastError().text();
            return false;
        }
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral(
                "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                "CURRENT_CONNECTION AND MON$REMOTE_PROTOCOL IS NULL AND MON$SYSTEM_FLAG = 0")) ||
            !q.next()) {
            erro = q.lastError().text();
            return false;
        }
        if (q.value(0).toInt() != 0) {
            erro = QStringLiteral("%1 conexões do programa continuam no banco").arg(q.value(0).toInt());
            return false;
        }
        if (!q.exec(QStringLiteral("UPDATE CADCLI SET MEXER = MEXER"))) {
            erro = q.lastError().text();
            return false;
        }
        q.finish();
        if (!db.commit()) {
            erro = db.lastError().text();
            return false;
        }
        return true;
    }

    // Starts the program and waits until it has attached the database and had a moment to show its window
    // (or its start-up question).
    bool iniciar(QProcess &programa, const QProcessEnvironment &ambiente, QString &erro)
    {
        programa.setProcessEnvironment(ambiente);
        programa.setWorkingDirectory(m_programa);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(m_programa + QStringLiteral("remessa"), {});
        if (!programa.waitForStarted(10000)) {
            erro = programa.errorString();
            return false;
        }
        QElapsedTimer relogio;
        relogio.start();
        while (!abriu(programa.processId(), m_banco) && relogio.elapsed() < 60000 &&
               programa.state() == QProcess::Running)
            QTest::qWait(100);
        if (!abriu(programa.processId(), m_banco)) {
            erro = QString::fromLocal8Bit(programa.readAll());
            return false;
        }
        QTest::qWait(1000);
        if (programa.state() != QProcess::Running) {
            erro = QString::fromLocal8Bit(programa.readAll());
            return false;
        }
        return true;
    }

    // A virtual X server of its own, on a free display it picks and reports; empty when it did not start.
    static QString iniciarX(QProcess &x)
    {
        x.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
        if (!x.waitForStarted(10000))
            return {};
        QString display;
        for (int i = 0; i < 100 && display.isEmpty() && x.state() == QProcess::Running; ++i) {
            x.waitForReadyRead(100);
            display = QString::fromLatin1(x.readAllStandardOutput()).trimmed();
        }
        return QRegularExpression(QStringLiteral("^\\d+$")).match(display).hasMatch() ? display : QString();
    }

    // Waits for the program to end, killing it after the limit; true when it ended by itself.
    static bool terminou(QProcess &programa, int limiteMs)
    {
        if (programa.waitForFinished(limiteMs))
            return true;
        programa.kill();
        programa.waitForFinished(10000);
        return false;
    }

  private slots:
    void initTestCase()
    {
        prepararTravasFirebird();
        QVERIFY(m_raiz.isValid());
    }

    void cleanup() { fecharConexao(CONEXAO_DEPOIS); }

    void sinalEncerraOPrograma_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<bool>("pergunta"); // the start-up asks about the missing reference tables
        QTest::newRow("SIGTERM, janela aberta") << int(SIGTERM) << false;
        QTest::newRow("SIGINT, janela aberta") << int(SIGINT) << false;
        QTest::newRow("SIGTERM, pergunta do início aberta") << int(SIGTERM) << true;
    }

    void sinalEncerraOPrograma()
    {
        QFETCH(int, sinal);
        QFETCH(bool, pergunta);
        QVERIFY2(instalar(), qPrintable(m_instalacao.erro));
        if (pergunta)
            QVERIFY(QFile::remove(m_raiz.filePath(QStringLiteral("dados/VORN_8/TOLVEX/MT/VERSAO.XML"))));

        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QString erro;
        QVERIFY2(iniciar(programa, ambiente, erro), qPrintable(erro));

        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(::kill(pid_t(programa.processId()), sinal), 0);
        QVERIFY2(terminou(programa, 30000), "o programa continuou rodando depois do sinal");
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, programa.readAll().constData());
        QCOMPARE(programa.exitCode(), 0);
        qInfo("encerrado %lld ms depois do sinal", static_cast<long long>(relogio.elapsed()));

        // Detached: the database is free to attach and to write.
        QVERIFY2(bancoLivre(erro), qPrintable(erro));
    }

    // SIGTERM while the start-up saves the level codes of the revenue table (its adjustments of the database,
    // made before the main loop runs): the save stops at its next row and rolls back, and the program ends on
    // its own within seconds, the database sound (gfix -v -full) and free. The signal used to wait for the
    // end of the whole save, the time a session manager gives a program before it kills it. Tens of thousands
    // of codes without levels make the save last; the database file growing tells that it is under way, and a
    // small page cache writes its pages as it goes.
    void sinalNosAjustesDoInicio_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QString>("nome");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM");
        // A closed terminal, a dropped remote session: it used to end the program at once, in the middle
        // of the save, and the database failed its validation.
        QTest::newRow("SIGHUP") << int(SIGHUP) << QStringLiteral("SIGHUP");
    }

    void sinalNosAjustesDoInicio()
    {
        QFETCH(int, sinal);
        QFETCH(QString, nome);
        QVERIFY2(instalar(), qPrintable(m_instalacao.erro));
        QVERIFY(acrescentarReceitasSemNiveis(m_banco, 20000));
        const int antes = receitasSemNiveis(m_banco);
        QVERIFY(antes > 20000);

        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(ambiente);
        programa.setWorkingDirectory(m_programa);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        // As from a terminal, whatever this test inherited (nohup leaves SIGHUP ignored, which stays so).
        programa.setChildProcessModifier([] { std::signal(SIGHUP, SIG_DFL); });
        const qint64 tamanho = QFileInfo(m_banco).size();
        programa.start(m_programa + QStringLiteral("remessa"), {});
        QVERIFY(programa.waitForStarted(10000));
        QElapsedTimer relogio;
        relogio.start();
        while (QFileInfo(m_banco).size() < tamanho + 1024 * 1024 && relogio.elapsed() < 120000 &&
               programa.state() == QProcess::Running)
            QThread::usleep(2000);
        QCOMPARE(programa.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(programa.processId()), sinal), 0);
        const qint64 enviado = relogio.elapsed();
        QVERIFY2(terminou(programa, 30000), "o programa continuou rodando depois do sinal");
        const QString saida = QString::fromUtf8(programa.readAll());
        qInfo("encerrado %lld ms depois do sinal", static_cast<long long>(relogio.elapsed() - enviado));
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, qPrintable(saida));
        QVERIFY2(
            saida.contains(
                QStringLiteral("Pedido de encerramento recebido (%1): o programa será fechado.\n").arg(nome)),
            qPrintable(saida));
        QCOMPARE(validarBanco(m_banco), QString());
        // Rolled back: the save did not go on to its end after the signal.
        QCOMPARE(receitasSemNiveis(m_banco), antes);
        QString erro;
        QVERIFY2(bancoLivre(erro), qPrintable(erro));
    }

    void sinalNoInicio_data()
    {
        // The moment is a race: several starts.
        QTest::addColumn<int>("vez");
        for (int i = 1; i <= 4; ++i)
            QTest::addRow("início %d", i) << i;
    }

    void sinalNoInicio()
    {
        QVERIFY2(instalar(), qPrintable(m_instalacao.erro));
        QProcess x;
        const QString display = iniciarX(x);
        QVERIFY2(!display.isEmpty(), "Xvfb não iniciou (pacote xvfb; cmake/deps.sh o instala)");

        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
        ambiente.remove(QStringLiteral("SESSION_MANAGER"));
        ambiente.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
        programa.setProcessEnvironment(ambiente);
        programa.setWorkingDirectory(m_programa);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(m_programa + QStringLiteral("remessa"), {});
        QVERIFY(programa.waitForStarted(10000));
        // The signal as soon as the engine has the database file open.
        QElapsedTimer relogio;
        relogio.start();
        while (!abriu(programa.processId(), m_banco) && relogio.elapsed() < 60000 &&
               programa.state() == QProcess::Running)
            QThread::usleep(200);
        QVERIFY2(abriu(programa.processId(), m_banco), programa.readAll().constData());
        QCOMPARE(::kill(pid_t(programa.processId()), SIGTERM), 0);
        const qint64 sinal = relogio.elapsed();

        const bool fim = terminou(programa, 15000);
        const QString saida = QString::fromUtf8(programa.readAll());
        x.kill();
        x.waitForFinished(10000);
        QVERIFY2(fim, qPrintable(QStringLiteral("o programa não terminou sozinho:\n") + saida));
        qInfo("sinal %lld ms depois do início; encerrado %lld ms depois", static_cast<long long>(sinal),
              static_cast<long long>(relogio.elapsed() - sinal));
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, qPrintable(saida));
        QVERIFY2(saida.contains(QStringLiteral("Pedido de encerramento recebido")), qPrintable(saida));
        QVERIFY2(!saida.contains(QLatin1String("connection shutdown")), qPrintable(saida));
        QString erro;
        QVERIFY2(bancoLivre(erro), qPrintable(erro));
    }

    void displayPerdido_data()
    {
        QTest::addColumn<bool>("pergunta"); // the start-up's question (a modal box) open
        QTest::addColumn<bool>("sinal");    // SIGTERM at the same moment
        QTest::newRow("janela principal") << false << false;
        QTest::newRow("janela principal, com SIGTERM") << false << true;
        QTest::newRow("pergunta do início aberta") << true << false;
        QTest::newRow("pergunta do início aberta, com SIGTERM") << true << true;
    }

    void displayPerdido()
    {
        QFETCH(bool, pergunta);
        QFETCH(bool, sinal);
        QVERIFY2(instalar(), qPrintable(m_instalacao.erro));
        if (pergunta)
            QVERIFY(QFile::remove(m_raiz.filePath(QStringLiteral("dados/VORN_8/TOLVEX/MT/VERSAO.XML"))));

        // A virtual X server of its own, on a free display it picks and reports.
        QProcess x;
        x.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
        QVERIFY2(x.waitForStarted(10000), "Xvfb não iniciou (pacote xvfb; cmake/deps.sh o instala)");
        QString display;
        for (int i = 0; i < 100 && display.isEmpty() && x.state() == QProcess::Running; ++i) {
            x.waitForReadyRead(100);
            display = QString::fromLatin1(x.readAllStandardOutput()).trimmed();
        }
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$")).match(display).hasMatch(), qPrintable(display));

        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
        ambiente.remove(QStringLiteral("SESSION_MANAGER"));
        ambiente.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
        ambiente.insert(QStringLiteral("LD_PRELOAD"), aplicBinaria("/apoio/libsaida_presa_com_banco.so"));
        QString erro;
        QVERIFY2(iniciar(programa, ambiente, erro), qPrintable(erro));

        // The X server goes, and with it (when asked) the desktop's stop request.
        QElapsedTimer relogio;
        relogio.start();
        x.kill();
        if (sinal)
            QCOMPARE(::kill(pid_t(programa.processId()), SIGTERM), 0);
        x.waitForFinished(10000);
        const bool fim = terminou(programa, 15000);
        const QString saida = QString::fromLocal8Bit(programa.readAll());
        QVERIFY2(fim, qPrintable(QStringLiteral("o programa não terminou sem o display:\n") + saida));
        qInfo("encerrado %lld ms depois de o display ir embora (código %d)",
              static_cast<long long>(relogio.elapsed()), programa.exitCode());
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, qPrintable(saida));

        QVERIFY2(bancoLivre(erro), qPrintable(erro));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstEncerramentoSinal)
#include "tst_encerramentosinal.moc"
