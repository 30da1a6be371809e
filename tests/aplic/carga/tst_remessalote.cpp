// The headless program (remessa-lote) run as a user runs it from a console: without VORN.INI beside it, with
// a database that is not there, in use by another program or read-only, with an option given twice, under
// a file-size limit (ulimit -f) that its files go past, and stopped by SIGTERM or Ctrl+C while it waits for
// the database or writes its files; each time a message that says what is wrong, readable on a terminal (no
// lone CR), and an end by its own exit code.
#include "ApoioBanco.h"
#include "InstalacaoLote.h"
#include "PastasTeste.h"
#include "ServidorFirebirdTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

class TstRemessaLote : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;

    // The program copied into a folder of its own, with the INI text given (none when empty).
    QString instalar(const QString &nome, const QByteArray &ini)
    {
        return InstalacaoLote::instalarPrograma(m_pasta.path() + QLatin1Char('/') + nome + QLatin1Char('/'),
                                                ini);
    }

    struct Saida {
        int codigo = -1;
        bool normal = false;
        QString texto;
    };
    static Saida rodar(const QString &programa, const QStringList &argumentos, rlim_t limite = RLIM_INFINITY)
    {
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.remove(QStringLiteral("APPDATA"));
        p.setProcessEnvironment(amb);
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (limite != RLIM_INFINITY)
            p.setChildProcessModifier([limite] {
                rlimit l{limite, limite};
                setrlimit(RLIMIT_FSIZE, &l);
            });
        p.start(programa, argumentos);
        Saida s;
        if (!p.waitForFinished(300000))
            return s;
        s.normal = p.exitStatus() == QProcess::NormalExit;
        s.codigo = p.exitCode();
        s.texto = QString::fromUtf8(p.readAll());
        return s;
    }

    // The program started as from a terminal: the stop signals with their default action, whatever this test
    // inherited (a program started in the background keeps SIGINT ignored, by nohup SIGHUP, by design).
    static void iniciarComoNoTerminal(QProcess &p, const QString &programa, const QStringList &argumentos,
                                      const QString &travas = {})
    {
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.remove(QStringLiteral("APPDATA"));
        if (!travas.isEmpty())
            amb.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
        p.setProcessEnvironment(amb);
        p.setChildProcessModifier([] {
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGHUP, SIG_DFL);
        });
        p.start(programa, argumentos);
    }

    static bool temAberto(qint64 processo, const QString &arquivo)
    {
        const QFileInfoList fds =
            QDir(QStringLiteral("/proc/%1/fd").arg(processo)).entryInfoList(QDir::System | QDir::Files);
        for (const QFileInfo &fd : fds)
            if (fd.symLinkTarget() == arquivo)
                return true;
        return false;
    }

    static QStringList argumentos(const QString &saida)
    {
        return {
            QStringLiteral("--carga"), QStringLiteral("2"), QStringLiteral("--entidade"), QStringLiteral("1"),
            QStringLiteral("--mes"),   QStringLiteral("1"), QStringLiteral("--saida"),    saida};
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        prepararTravasFirebird();
    }

    // Named as such, not as the empty year read from it.
    void semVornIni()
    {
        const QString programa = instalar(QStringLiteral("sem_ini"), {});
        QVERIFY(!programa.isEmpty());
        const Saida s = rodar(programa, argumentos(m_pasta.path()));
        QVERIFY(s.normal);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(
            s.texto.startsWith(QStringLiteral("Arquivo de configuração VORN.INI não encontrado na pasta ") +
                               QFileInfo(programa).absolutePath() + QLatin1Char('/')),
            qPrintable(s.texto));
        QVERIFY2(!s.texto.contains(QStringLiteral("Ano inválido")), qPrintable(s.texto));
        // The help needs no INI.
        QCOMPARE(rodar(programa, {QStringLiteral("--ajuda")}).codigo, 0);
    }

    // The path on a line of its own, the advice after it: a console would let a lone CR overwrite one with
    // the other.
    void bancoNaoEncontradoNoConsole()
    {
        const QString dados = m_pasta.path() + QStringLiteral("/vazio/");
        QDir().mkpath(dados);
        const QString programa =
            instalar(QStringLiteral("sem_banco"),
                     QStringLiteral("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=%1\r\nTERMINAL_SERVICES=N\r\n")
                         .arg(dados)
                         .toUtf8());
        QVERIFY(!programa.isEmpty());
        const Saida s = rodar(programa, argumentos(m_pasta.path()));
        QVERIFY(s.normal);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(!s.texto.contains(QLatin1Char('\r')), qPrintable(s.texto));
        const QStringList linhas = s.texto.split(QLatin1Char('\n'));
        QCOMPARE(linhas.value(0), QStringLiteral("Banco de dados não encontrado:"));
        QVERIFY2(linhas.value(1).startsWith(dados) &&
                     linhas.value(1).endsWith(QStringLiteral("VORN2017.FDB")),
                 qPrintable(s.texto));
        QCOMPARE(linhas.value(2), QString());
        QVERIFY2(linhas.value(3).startsWith(QStringLiteral("Verifique as chaves")), qPrintable(s.texto));
    }

    void opcaoRepetida()
    {
        const QString programa =
            instalar(QStringLiteral("repetida"), "[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=/nao/existe/\r\n");
        QVERIFY(!programa.isEmpty());
        const Saida s = rodar(programa, argumentos(m_pasta.path()) + QStringList{"--mes", "2"});
        QVERIFY(s.normal);
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.texto.startsWith(QStringLiteral("A opção --mes foi informada mais de uma vez.\n")),
                 qPrintable(s.texto));
    }

    // An installation without a server on a copy of the template database, in a folder of its own.
    QString instalarEmbutido(const QString &nome)
    {
        return InstalacaoLote::instalarEmbutido(m_pasta.path() + QLatin1Char('/') + nome + QLatin1Char('/'),
                                                m_pasta.path() + QLatin1Char('/') + nome +
                                                    QStringLiteral("_dados/"));
    }

    // Without a server the engine maps files of 1 MB at its first attach: under a smaller limit it used to
    // end the process by SIGBUS (code 135) with nothing said. Now the limit is checked first, and the
    // message names it and the size needed; nothing is attached.
    void limiteMenorQueOMotor()
    {
        const QString programa = instalarEmbutido(QStringLiteral("limite_embutido"));
        QVERIFY(!programa.isEmpty());
        const QString saida = m_pasta.path() + QStringLiteral("/saida_limite_embutido/");
        QDir().mkpath(saida);
        const Saida s = rodar(programa, argumentos(saida), 512 * 1024);
        QVERIFY2(s.normal, qPrintable(s.texto));
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.startsWith(QStringLiteral("O limite de tamanho de arquivo do programa é de 512 KB "
                                                   "(ulimit -f 512), menor que o necessário para abrir o "
                                                   "banco de dados sem servidor: ")),
                 qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QStringLiteral("os arquivos de travas do mecanismo do banco têm 1.024 KB")),
                 qPrintable(s.texto));
        QVERIFY2(s.texto.contains(QStringLiteral("\"ulimit -f unlimited\"")), qPrintable(s.texto));
        QCOMPARE(QDir(saida).entryList(QDir::Files), QStringList());
    }

    // A database the engine refuses: held open without a server by another program of this computer (here,
    // this test), or read-only (chmod 444, which the engine refuses as root too: for root it looks at the
    // write bits itself). The program says why in Portuguese, with the engine's words after them, and ends
    // with code 1. A database in the engine's read-only mode (gfix -mode read_only) attaches, and the
    // program refuses it right after, before anything is written: no engine text to show then. A database
    // the administrator shut down (gfix -shut, in any of its modes: the program's user is neither the
    // database's owner nor SYSDBA, whom single and multi still let in) is refused by the engine.
    void bancoRecusadoPeloMotor_data()
    {
        QTest::addColumn<QString>("nome"); // the installation's folder
        // "em uso" (held open), "arquivo" (chmod 444), "modo" (gfix -mode read_only), or the mode of
        // gfix -shut ("full", "single", "multi")
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("causa"); // how the output begins, %1 the database
        QTest::addColumn<QString>("motor"); // how the engine's text begins; empty: the cause alone
        // clang-format off
        QTest::newRow("em uso por outro programa") << QStringLiteral("em_uso") << QStringLiteral("em uso") << QStringLiteral("O banco de dados \"%1\" está em uso por outro programa neste computador") << QStringLiteral("I/O error during \"lock\"");
        QTest::newRow("somente leitura") << QStringLiteral("somente_leitura") << QStringLiteral("arquivo") << QStringLiteral("O arquivo \"%1\" é somente leitura ou está num disco somente leitura, e o programa precisa gravar nele.\nLibere a gravação no arquivo (ou copie-o para um disco que aceite gravação) e tente novamente.\n\n") << QStringLiteral("no permission for read-write access to database %1");
        QTest::newRow("modo somente leitura") << QStringLiteral("modo_somente_leitura") << QStringLiteral("modo") << QStringLiteral("O banco de dados \"%1\" foi colocado em modo somente leitura, e o programa precisa gravar nele.\nPeça ao administrador do banco de dados que o coloque de volta em modo de leitura e gravação (gfix -mode read_write) e tente novamente.\n") << QString();
        QTest::newRow("desligado (full)") << QStringLiteral("desligado_full") << QStringLiteral("full") << QStringLiteral("O banco de dados \"%1\" foi desligado pelo administrador do banco de dados, e o programa não pode abri-lo.\nPeça ao administrador do banco de dados que o coloque de volta em funcionamento (gfix -online) e tente novamente.\n\n") << QStringLiteral("database %1 shutdown");
        QTest::newRow("desligado (single)") << QStringLiteral("desligado_single") << QStringLiteral("single") << QStringLiteral("O banco de dados \"%1\" foi desligado pelo administrador do banco de dados, e o programa não pode abri-lo.\nPeça ao administrador do banco de dados que o coloque de volta em funcionamento (gfix -online) e tente novamente.\n\n") << QStringLiteral("database %1 shutdown");
        QTest::newRow("desligado (multi)") << QStringLiteral("desligado_multi") << QStringLiteral("multi") << QStringLiteral("O banco de dados \"%1\" foi desligado pelo administrador do banco de dados, e o programa não pode abri-lo.\nPeça ao administrador do banco de dados que o coloque de volta em funcionamento (gfix -online) e tente novamente.\n\n") << QStringLiteral("database %1 shutdown");
        // clang-format on
    }

    void bancoRecusadoPeloMotor()
    {
        QFETCH(QString, nome);
        QFETCH(QString, banco);
        QFETCH(QString, causa);
        QFETCH(QString, motor);
        const QString programa = instalarEmbutido(nome);
        QVERIFY(!programa.isEmpty());
        const QString arquivo =
            m_pasta.path() + QLatin1Char('/') + nome + QStringLiteral("_dados/ARQ2017/VORN2017.FDB");
        const QString saida = m_pasta.path() + QStringLiteral("/saida_") + nome + QLatin1Char('/');
        QDir().mkpath(saida);
        Saida s;
        if (banco == QLatin1String("em uso")) {
            {
                QSqlDatabase db = abrirBancoEmbutido(arquivo, QStringLiteral("outro_programa"));
                QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
                s = rodar(programa, argumentos(saida));
            }
            fecharConexao(QStringLiteral("outro_programa"));
        } else {
            if (banco == QLatin1String("arquivo"))
                QVERIFY(
                    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            else if (banco == QLatin1String("modo"))
                QVERIFY(colocarEmModoSomenteLeitura(arquivo));
            else
                QVERIFY(desligarBanco(arquivo, banco));
            s = rodar(programa, argumentos(saida));
        }
        QVERIFY2(s.normal, qPrintable(s.texto));
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.texto.startsWith(causa.arg(arquivo)), qPrintable(s.texto));
        if (motor.isEmpty())
            QCOMPARE(s.texto, causa.arg(arquivo));
        else
            QVERIFY2(s.texto.contains(QStringLiteral("Mensagem do banco de dados:\n") + motor.arg(arquivo)),
                     qPrintable(s.texto));
        QVERIFY2(!s.texto.contains(QLatin1Char('\r')), qPrintable(s.texto));
        // Nothing written: no packet, no log, no load folder.
        QCOMPARE(QDir(saida).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void paradaAguardandoOBanco_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<int>("codigo");
        QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
        QTest::newRow("SIGINT") << int(SIGINT) << 130;
    }

    // While the engine's lock of the computer is held by another program (here, this test), the attach
    // waits for it. A stop asked then ends the program at once with its message, by its exit code: the
    // signal used to be held until the wait ended, and the run then ended with the engine's English
    // "connection shutdown" (now and then a crash inside the client library). Nothing is written.
    void paradaAguardandoOBanco()
    {
        QFETCH(int, sinal);
        QFETCH(int, codigo);
        const QString nome = QStringLiteral("aguardando_%1").arg(sinal);
        const QString programa = instalarEmbutido(nome);
        QVERIFY(!programa.isEmpty());
        const QString saida = m_pasta.path() + QStringLiteral("/saida_") + nome + QLatin1Char('/');
        const QString travas = m_pasta.path() + QStringLiteral("/travas_") + nome;
        QVERIFY(QDir().mkpath(saida) && QDir().mkpath(travas));
        // The engine's lock of the whole computer, in a lock folder of this program's own.
        const QString init = travas + QStringLiteral("/fb_init");
        struct Trava {
            int fd;
            ~Trava()
            {
                if (fd >= 0)
                    ::close(fd);
            }
        } trava{::open(QFile::encodeName(init).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0660)};
        QVERIFY(trava.fd >= 0 && ::flock(trava.fd, LOCK_EX) == 0);

        QProcess p;
        iniciarComoNoTerminal(p, programa, argumentos(saida), travas);
        QVERIFY(p.waitForStarted());
        // Waiting: the attach has the lock file open.
        QTRY_VERIFY_WITH_TIMEOUT(temAberto(p.processId(), init), 60000);
        QCOMPARE(::kill(pid_t(p.processId()), sinal), 0);
        // A generous bound for a loaded machine; the wait itself lasts as long as this test holds the lock.
        QVERIFY2(p.waitForFinished(5000), "o programa não terminou");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), codigo);
        QCOMPARE(
            QString::fromUtf8(p.readAllStandardError()),
            QStringLiteral("Execução interrompida (sinal de término recebido) enquanto aguardava o banco de "
                           "dados. Nada foi gravado.\n"));
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        QCOMPARE(QDir(saida).entryList(QDir::Files), QStringList());
    }

    void paradaDuranteACarga_data() { paradaAguardandoOBanco_data(); }

    // A stop asked while the load writes its files: the file being written ends whole, the run stops before
    // the next one, the database is detached, no MD5 list is written, and the program says so and ends by
    // its exit code. The stop used to reach the client library's own handler, which shut the connection
    // down under the run. A load run right after finds the database free and completes the folder.
    void paradaDuranteACarga()
    {
        QFETCH(int, sinal);
        QFETCH(int, codigo);
        const QString nome = QStringLiteral("durante_%1").arg(sinal);
        const QString programa = instalarEmbutido(nome);
        QVERIFY(!programa.isEmpty());
        InstalacaoLote::nomearReferencia(programa);
        const QString saida = m_pasta.path() + QStringLiteral("/saida_") + nome + QLatin1Char('/');
        QVERIFY(QDir().mkpath(saida));

        QProcess p;
        iniciarComoNoTerminal(p, programa, argumentos(saida));
        QVERIFY(p.waitForStarted());
        // The first file written: the run is under way, the database open.
        QElapsedTimer espera;
        espera.start();
        while (QDir(saida).entryList({QStringLiteral("*.XML")}, QDir::Files).isEmpty() &&
               !p.waitForFinished(1) && espera.elapsed() < 60000) {
        }
        QCOMPARE(p.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(p.processId()), sinal), 0);
        QVERIFY2(p.waitForFinished(5000), "o programa não terminou");
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == codigo, qPrintable(QString::number(p.exitCode()) + u' ' + texto + erro));
        QCOMPARE(erro,
                 QStringLiteral("Execução interrompida (sinal de término recebido): a carga parou antes do "
                                "arquivo seguinte. Os arquivos gravados antes dele ficaram na pasta, "
                                "inteiros, mas a lista HASH_ARQUIVOS_XMLS.TXT não foi gravada: execute a "
                                "carga novamente antes de enviá-la.\n"));
        QVERIFY2(texto.contains(QStringLiteral("Arquivos gravados até a interrupção (")), qPrintable(texto));
        // Every file read back whole, each named in the listing; no temporary left beside them.
        const QStringList escritos = QDir(saida).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(!escritos.isEmpty());
        for (const QString &f : escritos) {
            QVERIFY2(f.endsWith(QLatin1String(".XML")), qPrintable(f));
            QVERIFY2(texto.contains(QStringLiteral("  ") + f + QLatin1Char('\n')), qPrintable(f));
            try {
                lerPacote(saida + f);
            } catch (const std::exception &e) {
                QFAIL(qPrintable(f + QStringLiteral(": ") + QString::fromUtf8(e.what())));
            }
        }

        const Saida depois = rodar(programa, argumentos(saida));
        QVERIFY2(depois.normal && depois.codigo == 0, qPrintable(depois.texto));
        QVERIFY(QFile::exists(saida + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        QVERIFY(QDir(saida).entryList(QDir::Files).size() > escritos.size());
    }

    // The database of an installation made by instalarEmbutido.
    QString bancoDe(const QString &nome) const
    {
        return m_pasta.path() + QLatin1Char('/') + nome + QStringLiteral("_dados/ARQ2017/VORN2017.FDB");
    }

    void paradaDuranteOsAjustes_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("vezes"); // how many times the signal is sent
        QTest::newRow("SIGTERM") << int(SIGTERM) << 143 << 1;
        QTest::newRow("SIGINT") << int(SIGINT) << 130 << 1;
        // A closed terminal, a dropped remote session: the same orderly stop, with its own code.
        QTest::newRow("SIGHUP") << int(SIGHUP) << 129 << 1;
        // Ctrl+C pressed again while the stop goes on: the stop's message stays (the second signal used to
        // replace it with the one of a stop at the end of the run).
        QTest::newRow("SIGINT duas vezes") << int(SIGINT) << 130 << 2;
    }

    // A stop asked while the program saves the level codes of the revenue table (the adjustments the
    // program's start-up makes, made before the load): the save stops at the next row and rolls back, the
    // database is detached, and the program says so and ends by its exit code. The stop used to end the
    // process at once, in the middle of the save, and the engine left the database's pages inconsistent (gfix
    // -v -full: pages of RECTAB missing from its pointer pages). Tens of thousands of codes without levels,
    // whose origin is a code of the revenue specification, make the save last a few seconds; the database
    // file growing tells that it is under way, and a small page cache writes its pages as it goes. A run
    // right after makes the adjustments and loads.
    void paradaDuranteOsAjustes()
    {
        QFETCH(int, sinal);
        QFETCH(int, codigo);
        QFETCH(int, vezes);
        const QString nome = QStringLiteral("ajustes_%1_%2").arg(sinal).arg(vezes);
        const QString programa = instalarEmbutido(nome);
        QVERIFY(!programa.isEmpty());
        InstalacaoLote::nomearReferencia(programa);
        const QString banco = bancoDe(nome);
        QVERIFY(acrescentarReceitasSemNiveis(banco, 20000));
        const int semNiveis = receitasSemNiveis(banco);
        QVERIFY(semNiveis > 20000);
        const QString saida = m_pasta.path() + QStringLiteral("/saida_") + nome + QLatin1Char('/');

        QProcess p;
        const qint64 tamanho = QFileInfo(banco).size();
        iniciarComoNoTerminal(p, programa, argumentos(saida));
        QVERIFY(p.waitForStarted());
        // The save under way: the new versions of the rows make the file grow.
        QElapsedTimer espera;
        espera.start();
        while (QFileInfo(banco).size() < tamanho + 1024 * 1024 && !p.waitForFinished(5) &&
               espera.elapsed() < 120000) {
        }
        QCOMPARE(p.state(), QProcess::Running);
        // The second 10 ms after the first: the watcher has taken the first (two sent together count as one)
        // and the stop is still under way.
        for (int i = 0; i < vezes; ++i) {
            if (i > 0)
                QThread::msleep(10);
            QCOMPARE(::kill(pid_t(p.processId()), sinal), 0);
        }
        QVERIFY2(p.waitForFinished(30000), "o programa não terminou");
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(validarBanco(banco), QString());
        QCOMPARE(receitasSemNiveis(banco), semNiveis);
        QVERIFY2(p.exitCode() == codigo, qPrintable(QString::number(p.exitCode()) + u' ' + erro));
        QCOMPARE(erro,
                 QStringLiteral("Execução interrompida (sinal de término recebido) durante os ajustes do "
                                "banco de dados que a abertura do programa faz: o ajuste em andamento foi "
                                "desfeito, a carga não foi executada e nenhum arquivo foi gravado.\n"));
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        QVERIFY(!QFileInfo::exists(saida));

        const Saida depois = rodar(programa, argumentos(saida) << QStringLiteral("--arquivos")
                                                               << QStringLiteral("RECEITA_ARRECADADA_BCO"));
        QVERIFY2(depois.normal && depois.codigo == 0, qPrintable(depois.texto));
        QVERIFY(QFile::exists(saida + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        QVERIFY(receitasSemNiveis(banco) <= semNiveis - 20000);
        QCOMPARE(validarBanco(banco), QString());
    }

    // Adjustments the database refuses: said in Portuguese, with the cause and what to do, in the words the
    // program with windows uses, where the engine's English or the bare "not saved" used to stand. Nothing is
    // written and the load does not run.
    void ajustesRecusados_data()
    {
        QTest::addColumn<QStringList>("comandos"); // made on the database before the run
        QTest::addColumn<QStringList>("trechos");  // what the message says
        QTest::newRow("tabela de receitas ausente")
            << QStringList{QStringLiteral("DROP TABLE RECTAB")}
            << QStringList{QStringLiteral("A Tabela \"RECTAB\" não foi encontrada no banco de dados !!"),
                           QStringLiteral("Atualize a estrutura dos arquivos!!!")};
        QTest::newRow("niveis recusados")
            << QStringList{QStringLiteral("CREATE EXCEPTION E_RECUSA 'niveis recusados pelo teste'"),
                           QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                           QStringLiteral("CREATE TRIGGER T_RECUSA FOR RECTAB BEFORE UPDATE AS BEGIN "
                                          "EXCEPTION E_RECUSA; END")}
            << QStringList{
                   QStringLiteral("os níveis de códigos lidos da especificação da receita não foram "
                                  "gravados no banco de dados.\nExceção encontrata no banco de dados."),
                   QStringLiteral("niveis recusados pelo teste")};
        // Sem o GRANT USAGE o usuário do programa (o de USUARIO_BD, não o SYSDBA) não pode levantar a exceção
        // do gatilho: a causa e o que fazer vêm primeiro, as palavras do motor depois.
        QTest::newRow("sem GRANT USAGE")
            << QStringList{QStringLiteral("CREATE EXCEPTION E_RECUSA 'niveis recusados pelo teste'"),
                           QStringLiteral("CREATE TRIGGER T_RECUSA FOR RECTAB BEFORE UPDATE AS BEGIN "
                                          "EXCEPTION E_RECUSA; END")}
            << QStringList{QStringLiteral(
                   "os níveis de códigos lidos da especificação da receita não foram "
                   "gravados no banco de dados.\nO seguinte erro ocorreu...\nErro: O banco de "
                   "dados recusou a operação: o usuário com que o programa entra nele (chave "
                   "USUARIO_BD da seção [VORN] do arquivo VORN.INI) não tem a permissão USAGE "
                   "(uso) na exceção \"E_RECUSA\".\nPeça ao administrador do banco de dados "
                   "que conceda essa permissão (por exemplo: GRANT USAGE ON EXCEPTION E_RECUSA "
                   "TO <usuário>), ou informe em USUARIO_BD um usuário que a tenha, e tente "
                   "novamente.\n\nMensagem do banco de dados:\nno permission for USAGE access to "
                   "EXCEPTION E_RECUSA\n")};
    }

    void ajustesRecusados()
    {
        QFETCH(QStringList, comandos);
        QFETCH(QStringList, trechos);
        const QString nome = QStringLiteral("ajustes_recusados_%1")
                                 .arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'));
        const QString programa = instalarEmbutido(nome);
        QVERIFY(!programa.isEmpty());
        InstalacaoLote::nomearReferencia(programa);
        QVERIFY(executarNoBanco(bancoDe(nome), comandos));
        const QString saida = m_pasta.path() + QStringLiteral("/saida_") + nome + QLatin1Char('/');
        const Saida s = rodar(programa, argumentos(saida));
        QVERIFY2(s.normal && s.codigo == 1, qPrintable(s.texto));
        QVERIFY2(
            s.texto.startsWith(QStringLiteral("Os ajustes que a abertura do programa faz no banco de dados "
                                              "(níveis de códigos da tabela de receitas, RECTAB) não puderam "
                                              "ser feitos: ")),
            qPrintable(s.texto));
        for (const QString &t : trechos)
            QVERIFY2(s.texto.contains(t), qPrintable(s.texto));
        QVERIFY2(
            s.texto.endsWith(QStringLiteral("A carga não foi executada e nenhum arquivo foi gravado.\n")),
            qPrintable(s.texto));
        QVERIFY(!QFileInfo::exists(saida));
    }

    // An output folder that cannot be made (a file where one of its folders should be) is refused with the
    // reason, and the run changes nothing in the reference folder or beside the program (an obsolete table
    // stays until a run is accepted); a folder written the Windows way is refused before anything runs, not
    // turned into nested folders.
    void pastaDeSaidaRecusada()
    {
        const QString programa = instalarEmbutido(QStringLiteral("pasta_recusada"));
        QVERIFY(!programa.isEmpty());
        // A whole installation: the database adjustments made before the load read the reference folder.
        const QString referencia = m_pasta.path() + QStringLiteral("/pasta_recusada_referencia/");
        QVERIFY(QDir().mkpath(referencia));
        for (const QFileInfo &i : QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            QVERIFY(QFile::copy(i.absoluteFilePath(), referencia + i.fileName()));
        const QString obsoleta = referencia + QStringLiteral("CARGO_NATUREZA.XML");
        QVERIFY(QFile::copy(referencia + QStringLiteral("TIPO_ORGAO.xml"), obsoleta));
        InstalacaoLote::nomearReferencia(programa, referencia);
        const QString parametros =
            QFileInfo(programa).absolutePath() + QLatin1Char('/') + ARQUIVO_PARAMETROS_APLIC;
        const auto ler = [](const QString &caminho) {
            QFile f(caminho);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray antes = ler(parametros);
        QVERIFY(!antes.isEmpty());
        const QString arquivo = m_pasta.path() + QStringLiteral("/no_caminho");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Saida s = rodar(programa, argumentos(arquivo + QStringLiteral("/saida/")));
        QVERIFY2(s.normal, qPrintable(s.texto));
        QCOMPARE(s.codigo, 1);
        QVERIFY2(
            s.texto.contains(QStringLiteral("Não foi possível criar a pasta \"%1/saida/\".\njá existe um "
                                            "arquivo com o nome \"%1\" no lugar da pasta")
                                 .arg(arquivo)),
            qPrintable(s.texto));
        QVERIFY(QFile::exists(obsoleta));
        QCOMPARE(ler(parametros), antes);

        s = rodar(programa, argumentos(QStringLiteral("C:\\Cargas\\2017")));
        QVERIFY2(s.normal, qPrintable(s.texto));
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.texto.startsWith(QStringLiteral("A pasta de saída \"C:\\Cargas\\2017\" contém a barra "
                                                   "invertida")),
                 qPrintable(s.texto));
        QVERIFY(!QFileInfo::exists(QStringLiteral("C:")));
    }

    // Under ulimit -f the first packet that goes past the limit fails with its cause and the run ends with
    // its message, where the signal used to end the process (code 153) with nothing said. The database is
    // on a server of its own, so that only the packets meet the limit. Nothing half-written stays.
    void limiteDeTamanhoDeArquivo()
    {
        ServidorFirebirdTeste servidor;
        QVERIFY2(servidor.ativo(), qPrintable(servidor.erro()));
        const QString dados = servidor.pasta() + QStringLiteral("/dados/");
        QVERIFY(
            !copiarBancoModelo(dados + QStringLiteral("ARQ2017"), QStringLiteral("VORN2017.FDB")).isEmpty());
        const QString programa = instalar(
            QStringLiteral("limite"),
            QStringLiteral("[VORN]\r\nAno=2017\r\nServidor=127.0.0.1/%1\r\nSO_Servidor=LINUX\r\n"
                           "Caminho_Base_Dados=%2\r\nUSUARIO_BD=%3\r\nSENHA_BD=%4\r\nTERMINAL_SERVICES=N\r\n")
                .arg(servidor.porta())
                .arg(dados, servidor.usuario(), servidor.senha())
                .toUtf8());
        QVERIFY(!programa.isEmpty());
        InstalacaoLote::nomearReferencia(programa);
        const QString saida = m_pasta.path() + QStringLiteral("/saida_limite/");
        QDir().mkpath(saida);
        const Saida s = rodar(programa, argumentos(saida), 1000);
        QVERIFY2(s.normal, qPrintable(s.texto));
        QVERIFY2(s.codigo != 0, qPrintable(s.texto));
        QVERIFY2(
            s.texto.contains(QStringLiteral("o arquivo passou do tamanho máximo que o sistema permite ao "
                                            "programa (File too large)")),
            qPrintable(s.texto));
        for (const QString &f : QDir(saida).entryList(QDir::Files))
            QVERIFY2(!f.contains(QLatin1String(".XML."), Qt::CaseInsensitive), qPrintable(f));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstRemessaLote)
#include "tst_remessalote.moc"
