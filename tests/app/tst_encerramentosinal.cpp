// The program itself on the demo installation (run.sh's layout, offscreen), sent SIGTERM as the desktop
// does at log-out, and SIGINT as Ctrl+C does: it ends on its own within seconds, normally (exit code 0),
// both with its main window up and with a start-up question open, and leaves the database closed, so
// that it can be attached and written at once. (Left to the database client library's own handler the
// signal shuts the attachments down and the program runs on until SIGKILL.)
#include "ApoioBanco.h"
#include "InstalacaoDemo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace
{

const QString CONEXAO_DEPOIS = QStringLiteral("encerramento_depois");

class TstEncerramentoSinal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_raiz;
    InstalacaoDemo m_instalacao;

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
        QVERIFY2(m_instalacao.instalar(m_raiz.path(), {QStringLiteral("/bin/remessa")}),
                 qPrintable(m_instalacao.erro));
        const QString &banco = m_instalacao.banco;
        if (pergunta)
            QVERIFY(QFile::remove(m_raiz.filePath(QStringLiteral("dados/VORN_8/TOLVEX/MT/VERSAO.XML"))));

        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(ambiente);
        programa.setWorkingDirectory(m_instalacao.programa);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(m_instalacao.programa + QStringLiteral("remessa"), {});
        QVERIFY(programa.waitForStarted(10000));

        // Up and attaching the database (a signal that comes during the attach waits for it to end); then a
        // moment for the start-up to end, or to ask.
        QElapsedTimer relogio;
        relogio.start();
        while (!abriu(programa.processId(), banco) && relogio.elapsed() < 60000 &&
               programa.state() == QProcess::Running)
            QTest::qWait(100);
        QVERIFY2(abriu(programa.processId(), banco), programa.readAll().constData());
        QTest::qWait(1000);
        QCOMPARE(programa.state(), QProcess::Running);

        relogio.restart();
        QCOMPARE(::kill(pid_t(programa.processId()), sinal), 0);
        const bool terminou = programa.waitForFinished(30000);
        if (!terminou) {
            programa.kill();
            programa.waitForFinished(10000);
        }
        QVERIFY2(terminou, "o programa continuou rodando depois do sinal");
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, programa.readAll().constData());
        QCOMPARE(programa.exitCode(), 0);
        qInfo("encerrado %lld ms depois do sinal", static_cast<long long>(relogio.elapsed()));

        // Detached: the database is free to attach and to write.
        QSqlDatabase db = abrirBancoEmbutido(banco, CONEXAO_DEPOIS);
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QVERIFY(db.transaction());
        {
            QSqlQuery q(db);
            QVERIFY2(q.exec(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                           "CURRENT_CONNECTION AND MON$REMOTE_PROTOCOL IS NULL "
                                           "AND MON$SYSTEM_FLAG = 0")),
                     qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY2(q.exec(QStringLiteral("UPDATE CADCLI SET MEXER = MEXER")),
                     qPrintable(q.lastError().text()));
        }
        QVERIFY(db.commit());
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstEncerramentoSinal)
#include "tst_encerramentosinal.moc"
