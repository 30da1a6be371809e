// The end of a desktop session, with a real session manager (xsm) on a virtual X server (Xvfb): the
// program's main window (programa-sessao, which plays its user inside itself) is left with the procurement
// picker running above the generator form, or with an entity's district changed and not saved, and the
// session is ended from xsm's own window as a user ends it: "Shutdown", "With Checkpoint", a name for the
// session, the interaction style, the dialog's "Shutdown" button. The program ends normally (exit code 0,
// not a signal), with nothing on its standard error; with leave to interact it asks about the edit, and
// "Não" keeps the edit and the program and cancels the end of the session (xsm stays up; the SIGTERM that
// ends the program then is all it says on standard error); nothing is written to the database either way.
// xsm's "Checkpoint" (a save that does not end the session) with the same edit asks the same question and,
// whatever the answer, leaves the work area, the edit and the district typed as they were.
//
// The same program running the monthly load of January (programa-sessao carga, each file made slower):
// SIGTERM, or xsm's "Shutdown" → "Immediately", ends it within seconds, without a box (the cancelled load's
// words go to standard error), the files written whole and no MD5 list; the session ended from xsm while the
// load runs leaves the load to go on to its MD5 list, and the session manager is told that the program cannot
// end now (xsm and the program go on). xsm killed while the program runs (the display still there): the
// program goes on without session management, and still ends normally afterwards. "LRF Cidadão" writing its
// files when SIGTERM arrives stops before its next file, and the program ends within seconds.
//
// xsm, Xvfb, xdotool and xwininfo come from the distribution (cmake/deps.sh); without them the test fails
// and says so. Each case has its own X server and session manager, and takes them down however it ends.
#include "ApoioBanco.h"
#include "InstalacaoDemo.h"
#include "ProcessosTeste.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <csignal>
#include <functional>

namespace
{

const QString CONEXAO = QStringLiteral("fim_sessao");
constexpr int ESPERA_MS = 30000;
constexpr int OLHADA_MS = 50;

using Processo = ProcessoDoTeste;

// Waits (running the event loop) until pronto() holds or the time is up; returns pronto().
bool esperar(const std::function<bool()> &pronto, int ms = ESPERA_MS)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!pronto() && relogio.elapsed() < ms)
        QTest::qWait(OLHADA_MS);
    return pronto();
}

// A virtual X server on the first free display from a number of this process's own (so that tests run at
// the same time look at different numbers first). Ready once it writes its number (-displayfd).
class ServidorX
{
  public:
    bool iniciar()
    {
        const int base = 90 + int(QCoreApplication::applicationPid() % 50);
        for (int n = base; n < base + 100; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_xvfb.start(QStringLiteral("Xvfb"),
                         {QStringLiteral(":%1").arg(n), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                          QStringLiteral("-displayfd"), QStringLiteral("1")});
            if (!m_xvfb.waitForStarted(5000))
                return false;
            if (esperar([this] { return m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running; },
                        10000) &&
                m_xvfb.state() == QProcess::Running) {
                m_tela = QStringLiteral(":%1").arg(n);
                return true;
            }
            m_xvfb.parar();
        }
        return false;
    }
    const QString &tela() const { return m_tela; }

  private:
    Processo m_xvfb;
    QString m_tela;
};

// xsm on that display, with a home folder of its own: its start-up file (.xsmstartup) writes down the
// address clients reach it at, and its ICE authority file is the one they use.
class GerenteSessao
{
  public:
    // SIGTERM has xsm end its session; one that does not end in time (a client that went wrong) is killed,
    // and its listening socket, which it removes on its way out, is removed here.
    ~GerenteSessao()
    {
        QString soquete;
        for (const QString &endereco : sessao().split(QLatin1Char(',')))
            if (endereco.startsWith(QLatin1String("unix/")))
                soquete = endereco.section(QLatin1Char(':'), 1);
        m_xsm.parar();
        if (m_xsm.exitStatus() == QProcess::CrashExit && soquete.startsWith(QLatin1String("/tmp/.ICE-unix/")))
            QFile::remove(soquete);
    }

    bool iniciar(const QString &tela)
    {
        m_tela = tela;
        QFile inicio(m_casa.filePath(QStringLiteral(".xsmstartup")));
        if (!m_casa.isValid() || !inicio.open(QIODevice::WriteOnly))
            return false;
        inicio.write("sh -c 'echo \"$SESSION_MANAGER\" > " + QFile::encodeName(endereco()) + "'\n");
        inicio.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("HOME"), m_casa.path());
        ambiente.insert(QStringLiteral("DISPLAY"), tela);
        ambiente.remove(QStringLiteral("SESSION_MANAGER"));
        m_xsm.setProcessEnvironment(ambiente);
        m_xsm.setWorkingDirectory(m_casa.path());
        m_xsm.setProcessChannelMode(QProcess::MergedChannels);
        m_xsm.start(QStringLiteral("xsm"), {});
        if (!m_xsm.waitForStarted(5000))
            return false;
        return esperar([this] { return !sessao().isEmpty() && !janela().isEmpty(); }, 10000);
    }

    QProcess &processo() { return m_xsm; }
    QString casa() const { return m_casa.path(); }
    QString sessao() const
    {
        QFile f(endereco());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    // Runs one of the X tools on the display; its standard output.
    QString x(const QString &programa, const QStringList &argumentos) const
    {
        Processo p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DISPLAY"), m_tela);
        p.setProcessEnvironment(ambiente);
        p.start(programa, argumentos);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString xdotool(const QStringList &argumentos) const { return x(QStringLiteral("xdotool"), argumentos); }

    // The first visible window whose name matches the pattern; empty when none.
    QString janela(const QString &nome = QStringLiteral("^xsm: ")) const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        nome})
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }

    // The visible windows on the screen's top level.
    QStringList janelasVisiveis() const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--maxdepth"), QStringLiteral("1"), QStringLiteral("--name"),
                        QString()})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QRect geometria(const QString &janela) const
    {
        QRect r;
        const QStringList linhas =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), janela}).split('\n');
        for (const QString &l : linhas) {
            const int valor = l.section(QLatin1Char('='), 1).toInt();
            if (l.startsWith(QLatin1String("X=")))
                r.moveLeft(valor);
            else if (l.startsWith(QLatin1String("Y=")))
                r.moveTop(valor);
            else if (l.startsWith(QLatin1String("WIDTH=")))
                r.setWidth(valor);
            else if (l.startsWith(QLatin1String("HEIGHT=")))
                r.setHeight(valor);
        }
        return r;
    }

    // The innermost windows of a window (its widgets: buttons, toggles, text fields), in screen
    // coordinates, in rows from top to bottom and each row from left to right.
    QList<QList<QRect>> widgets(const QString &janela) const
    {
        static const QRegularExpression linha(QStringLiteral(
            R"(^(\s*)0x[0-9a-f]+ .*\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+([+-]-?\d+)([+-]-?\d+)\s*$)"));
        QList<QPair<int, QRect>> todas;
        int fundo = 0;
        for (const QString &l :
             x(QStringLiteral("xwininfo"), {QStringLiteral("-id"), janela, QStringLiteral("-tree")})
                 .split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = linha.match(l);
            if (!m.hasMatch())
                continue;
            const int nivel = int(m.capturedLength(1));
            fundo = std::max(fundo, nivel);
            todas.append({nivel, QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                                       m.captured(3).toInt())});
        }
        QList<QRect> folhas;
        for (const auto &[nivel, r] : todas)
            if (nivel == fundo)
                folhas << r;
        std::sort(folhas.begin(), folhas.end(), [](const QRect &a, const QRect &b) {
            return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
        });
        QList<QList<QRect>> linhas;
        for (const QRect &r : folhas) {
            if (linhas.isEmpty() || r.top() - linhas.last().first().top() > 5)
                linhas.append(QList<QRect>());
            linhas.last() << r;
        }
        return linhas;
    }

    void clicar(const QRect &r) const
    {
        xdotool({QStringLiteral("mousemove"), QString::number(r.center().x()),
                 QString::number(r.center().y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // "Shutdown" → "With Checkpoint" in xsm's window, a name for the session and the interaction style in
    // its dialog, and the dialog's "Shutdown"; with the style "Imediato", "Shutdown" → "Immediately" (no
    // save, the clients told to end at once). Empty when done, otherwise what went wrong.
    QString encerrar(const QString &interacao) const
    {
        QList<QList<QRect>> botoes;
        const QString falha = botoesPrincipais(botoes);
        if (!falha.isEmpty())
            return falha;
        // "Shutdown" is the last, a menu button.
        const QRect shutdown = botoes.last().last();
        const QStringList antes = janelasVisiveis();
        xdotool({QStringLiteral("mousemove"), QString::number(shutdown.center().x()),
                 QString::number(shutdown.center().y()), QStringLiteral("mousedown"), QStringLiteral("1")});
        QString menu;
        esperar(
            [&] {
                for (const QString &j : janelasVisiveis())
                    if (!antes.contains(j))
                        menu = j;
                return !menu.isEmpty();
            },
            5000);
        if (menu.isEmpty()) {
            xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            return QStringLiteral("o menu \"Shutdown\" do xsm não abriu");
        }
        // Its first entry, "With Checkpoint", or its second, "Immediately".
        const QRect m = geometria(menu);
        const bool imediato = interacao == QLatin1String("Imediato");
        xdotool({QStringLiteral("mousemove"), QString::number(m.center().x()),
                 QString::number(m.top() + m.height() * (imediato ? 3 : 1) / 4), QStringLiteral("sleep"),
                 QStringLiteral("0.2"), QStringLiteral("mouseup"), QStringLiteral("1")});
        if (imediato)
            return {};
        return confirmarDialogo(QStringLiteral("Shutdown"), interacao);
    }

    // "Checkpoint" in xsm's window (a save of the session without its end), a name for the session and the
    // interaction style in its dialog, and the dialog's "Checkpoint". Empty when done, otherwise what went
    // wrong.
    QString salvar(const QString &interacao) const
    {
        QList<QList<QRect>> botoes;
        const QString falha = botoesPrincipais(botoes);
        if (!falha.isEmpty())
            return falha;
        // "Checkpoint" is the first of the second row.
        clicar(botoes.last().first());
        return confirmarDialogo(QStringLiteral("Checkpoint"), interacao);
    }

  private:
    // The buttons of xsm's window, raised above the program's: four in two rows (Client List, Session Log;
    // Checkpoint, Shutdown). Empty when found, otherwise what went wrong.
    QString botoesPrincipais(QList<QList<QRect>> &botoes) const
    {
        const QString principal = janela();
        if (principal.isEmpty())
            return QStringLiteral("a janela do xsm não está na tela");
        // The program's maximised window covers it (there is no window manager to stack them).
        xdotool({QStringLiteral("windowraise"), principal});
        botoes = widgets(principal);
        if (botoes.size() != 2 || botoes.last().size() != 2)
            return QStringLiteral("os botões da janela do xsm não são os esperados");
        return {};
    }

    // The dialog of a save (titled "Shutdown" or "Checkpoint"): a name for the session, the interaction
    // style, and its first button, named as the dialog. Empty when done, otherwise what went wrong.
    QString confirmarDialogo(const QString &titulo, const QString &interacao) const
    {
        QString dialogo;
        esperar([&] { return !(dialogo = janela(QLatin1Char('^') + titulo + QLatin1Char('$'))).isEmpty(); },
                5000);
        if (dialogo.isEmpty())
            return QStringLiteral("o diálogo \"%1\" do xsm não abriu").arg(titulo);
        // Rows: the session's name; the save type; the interaction style (None, Errors, Any); the buttons
        // (Shutdown or Checkpoint, Help, Cancel).
        const QList<QList<QRect>> d = widgets(dialogo);
        if (d.size() != 4 || d[0].size() != 2 || d[2].size() != 4 || d[3].size() != 3)
            return QStringLiteral("o diálogo \"%1\" do xsm não é o esperado").arg(titulo);
        // The keyboard goes to the window that holds the input focus (the program took it when it showed its
        // window), as a window manager gives it to the dialog clicked.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialogo});
        clicar(d[0][1]);
        xdotool({QStringLiteral("type"), QStringLiteral("teste")});
        // The dialog opens with "Any" chosen; pressed again, that toggle would leave none chosen, and xsm
        // fails on a save without an interaction style.
        if (interacao == QLatin1String("None"))
            clicar(d[2][1]);
        clicar(d[3][0]);
        return {};
    }

    QString endereco() const { return m_casa.filePath(QStringLiteral("sessao.txt")); }

    QTemporaryDir m_casa;
    Processo m_xsm;
    QString m_tela;
};

// programa-sessao under xsm on its own X server, its standard output read line by line.
// The program's environment on the X server x, inside the session of sm.
QProcessEnvironment ambienteNaSessao(const ServidorX &x, const GerenteSessao &sm)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), x.tela());
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ambiente.insert(QStringLiteral("SESSION_MANAGER"), sm.sessao());
    ambiente.insert(QStringLiteral("ICEAUTHORITY"), sm.casa() + QStringLiteral("/.ICEauthority"));
    // A private runtime folder, so that Qt has nothing to say about a missing one.
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), sm.casa());
    return ambiente;
}

class ProgramaNaSessao
{
  public:
    ServidorX x;
    GerenteSessao sm;
    Processo programa;
    QStringList saida;
    QByteArray erros;

    // Starts the three; empty when the program said "pronto", otherwise what went wrong.
    QString iniciar(const QString &pastaPrograma, const QStringList &argumentos)
    {
        if (!x.iniciar())
            return QStringLiteral("o Xvfb não iniciou");
        if (!sm.iniciar(x.tela()))
            return QStringLiteral("o xsm não iniciou: ") + QString::fromUtf8(sm.processo().readAll());
        programa.setProcessEnvironment(ambienteNaSessao(x, sm));
        programa.setWorkingDirectory(pastaPrograma);
        programa.start(pastaPrograma + QStringLiteral("programa-sessao"), argumentos);
        if (!programa.waitForStarted(10000))
            return QStringLiteral("o programa não iniciou");
        if (!esperarLinha(QStringLiteral("pronto")))
            return QStringLiteral("o programa não ficou pronto\n") + relato();
        return {};
    }

    void ler()
    {
        while (programa.canReadLine())
            saida << QString::fromUtf8(programa.readLine()).trimmed();
        erros += programa.readAllStandardError();
    }
    bool esperarLinha(const QString &linha, int ms = ESPERA_MS)
    {
        esperar(
            [&] {
                ler();
                return saida.contains(linha) || programa.state() != QProcess::Running;
            },
            ms);
        ler();
        return saida.contains(linha);
    }
    bool terminou(int ms = ESPERA_MS)
    {
        const bool fim = esperar(
            [&] {
                ler();
                return programa.state() == QProcess::NotRunning;
            },
            ms);
        ler();
        return fim;
    }
    QString relato() const
    {
        return QStringLiteral("saída: %1\nerros: %2").arg(saida.join('\n'), QString::fromUtf8(erros));
    }
    // After a stop request during a run: the program ended by itself within ms, with code 0, having asked
    // nothing, and the cancelled run's words went to standard error. Empty when so, otherwise what went wrong.
    QString fimCancelado(int ms)
    {
        if (!terminou(ms))
            return QStringLiteral("o programa continuou rodando\n") + relato();
        if (programa.exitStatus() != QProcess::NormalExit || programa.exitCode() != 0)
            return QStringLiteral("o programa terminou com o código %1\n").arg(programa.exitCode()) + relato();
        if (saida.join('\n').contains(QLatin1String("pergunta:")))
            return QStringLiteral("o programa perguntou\n") + relato();
        if (!QString::fromUtf8(erros).contains(QStringLiteral("Geração Cancelada!")))
            return QStringLiteral("\"Geração Cancelada!\" não foi dito\n") + relato();
        return {};
    }
};

// The files of a load folder (and its subfolders) by name, upper case.
QStringList arquivosDaCarga(const QString &pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    return r;
}

// An XML file read to its end without an error: written whole.
bool xmlInteiro(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

class TstFimSessao : public QObject
{
    Q_OBJECT

    QTemporaryDir m_raiz;
    InstalacaoDemo m_instalacao;

    // The entities' districts, "EMPRESA|BAIRRO" each.
    QStringList bairros()
    {
        QStringList r;
        {
            QSqlDatabase db = abrirBancoEmbutido(m_instalacao.banco, CONEXAO);
            if (!db.isOpen())
                return {db.lastError().text()};
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT EMPRESA, BAIRRO FROM TABEMPRESA ORDER BY EMPRESA")))
                return {q.lastError().text()};
            while (q.next())
                r << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        }
        fecharConexao(CONEXAO);
        return r;
    }

  private slots:
    void initTestCase()
    {
        prepararTravasFirebird();
        QVERIFY(m_raiz.isValid());
        QStringList faltam;
        for (const char *programa : {"Xvfb", "xsm", "iceauth", "xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
                faltam << QString::fromLatin1(programa);
        QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("faltam %1: instale-os com cmake/deps.sh")
                                                  .arg(faltam.join(QStringLiteral(", ")))));
    }

    void cleanup() { fecharConexao(CONEXAO); }

    void fimDaSessao_data()
    {
        QTest::addColumn<QString>("cena");      // what runs above the work area: licitacoes, edicao
        QTest::addColumn<QString>("interacao"); // the interaction style chosen in xsm: Any, None
        QTest::addColumn<QString>("resposta");  // the button that answers the program's question
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<bool>("cancela"); // the answer keeps the edit, the program and the session

        // Where no question is expected, one asked anyway is answered so that it shows: "Não" would keep the
        // program running.
        const QStringList descartar{QStringLiteral("Descartar as alterações do registro?")};
        // clang-format off
        QTest::newRow("licitações abertas, Any")   << "licitacoes" << "Any"  << "Sim" << QStringList() << false;
        QTest::newRow("edição, Any, Não")          << "edicao"     << "Any"  << "Não" << descartar     << true;
        QTest::newRow("edição, Any, Sim")          << "edicao"     << "Any"  << "Sim" << descartar     << false;
        QTest::newRow("licitações abertas, None")  << "licitacoes" << "None" << "Sim" << QStringList() << false;
        QTest::newRow("edição, None")              << "edicao"     << "None" << "Não" << QStringList() << false;
        // clang-format on
    }

    void fimDaSessao()
    {
        QFETCH(QString, cena);
        QFETCH(QString, interacao);
        QFETCH(QString, resposta);
        QFETCH(QStringList, perguntas);
        QFETCH(bool, cancela);
        QElapsedTimer caso;
        caso.start();
        QVERIFY2(m_instalacao.instalar(m_raiz.path(), {QStringLiteral("/tests/app/programa-sessao")}),
                 qPrintable(m_instalacao.erro));
        const QStringList antes = bairros();
        QVERIFY2(!antes.isEmpty() && antes.first().contains(QLatin1Char('|')), qPrintable(antes.join('\n')));

        ServidorX x;
        QVERIFY2(x.iniciar(), "o Xvfb não iniciou");
        GerenteSessao sm;
        QVERIFY2(sm.iniciar(x.tela()), sm.processo().readAll().constData());

        Processo programa;
        programa.setProcessEnvironment(ambienteNaSessao(x, sm));
        programa.setWorkingDirectory(m_instalacao.programa);
        programa.start(m_instalacao.programa + QStringLiteral("programa-sessao"), {cena, resposta});
        QVERIFY(programa.waitForStarted(10000));

        QStringList saida;
        QByteArray erros;
        const auto ler = [&] {
            while (programa.canReadLine())
                saida << QString::fromUtf8(programa.readLine()).trimmed();
            erros += programa.readAllStandardError();
        };
        const auto perguntasFeitas = [&] {
            QStringList r;
            for (const QString &l : saida)
                if (l.startsWith(QLatin1String("pergunta: ")))
                    r << l.mid(10);
            return r;
        };
        const auto relato = [&] {
            return QStringLiteral("saída: %1\nerros: %2").arg(saida.join('\n'), QString::fromUtf8(erros));
        };
        QVERIFY2(esperar([&] {
                     ler();
                     return saida.contains(QStringLiteral("pronto")) || programa.state() != QProcess::Running;
                 }) &&
                     saida.contains(QStringLiteral("pronto")),
                 qPrintable(relato()));

        QElapsedTimer fim;
        fim.start();
        const QString falha = sm.encerrar(interacao);
        QVERIFY2(falha.isEmpty(),
                 qPrintable(falha + QLatin1Char('\n') + QString::fromUtf8(sm.processo().readAll())));

        if (cancela) {
            // The question answered "Não": the session goes on, and so does the program with its edit.
            QVERIFY2(esperar([&] {
                         ler();
                         return !perguntasFeitas().isEmpty() || programa.state() != QProcess::Running;
                     }),
                     qPrintable(relato()));
            QTest::qWait(1500);
            ler();
            QVERIFY2(programa.state() == QProcess::Running,
                     qPrintable(QStringLiteral("o programa terminou com a sessão cancelada\n") + relato()));
            QVERIFY2(sm.processo().state() == QProcess::Running, "o xsm terminou a sessão cancelada");
            QCOMPARE(::kill(pid_t(programa.processId()), SIGTERM), 0);
        }
        const bool terminou = esperar([&] {
            ler();
            return programa.state() == QProcess::NotRunning;
        });
        ler();
        const QString textos = relato();
        QVERIFY2(terminou, qPrintable(QStringLiteral("o programa continuou rodando\n") + textos));
        qInfo("encerrado %lld ms depois do pedido (caso: %lld ms)", static_cast<long long>(fim.elapsed()),
              static_cast<long long>(caso.elapsed()));
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit, qPrintable(textos));
        QCOMPARE(programa.exitCode(), 0);
        QCOMPARE(perguntasFeitas(), perguntas);
        // Nothing on standard error but, where the test ended the program with SIGTERM, the program's word
        // on it.
        QCOMPARE(QString::fromUtf8(erros),
                 cancela
                     ? QStringLiteral("Pedido de encerramento recebido (SIGTERM): o programa será fechado.\n")
                     : QString());
        QCOMPARE(bairros(), antes);
    }

    // xsm's "Checkpoint" (a save of the session that does not end it) while an entity's district is changed
    // and not saved: with leave to interact the work area's question is asked, and whatever the answer the
    // work area stays open with the edit and the district typed, the program and xsm go on (the SIGTERM that
    // ends the program then is all it says on standard error); nothing is written to the database.
    void salvarSemEncerrar_data()
    {
        QTest::addColumn<QString>("interacao");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("perguntas");
        const QStringList descartar{QStringLiteral("Descartar as alterações do registro?")};
        // clang-format off
        QTest::newRow("Any, Sim") << "Any"  << "Sim" << descartar;
        QTest::newRow("Any, Não") << "Any"  << "Não" << descartar;
        QTest::newRow("None")     << "None" << "Sim" << QStringList();
        // clang-format on
    }

    void salvarSemEncerrar()
    {
        QFETCH(QString, interacao);
        QFETCH(QString, resposta);
        QFETCH(QStringList, perguntas);
        QVERIFY2(m_instalacao.instalar(m_raiz.path(), {QStringLiteral("/tests/app/programa-sessao")}),
                 qPrintable(m_instalacao.erro));
        const QStringList antes = bairros();
        QVERIFY2(!antes.isEmpty() && antes.first().contains(QLatin1Char('|')), qPrintable(antes.join('\n')));
        ProgramaNaSessao p;
        const QString falha = p.iniciar(m_instalacao.programa, {QStringLiteral("edicao"), resposta});
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        const QString editada = QStringLiteral("estado: Entidades, edição, JARDIM DAS FLORES");
        QVERIFY2(p.esperarLinha(editada), qPrintable(p.relato()));

        const QString falhaSessao = p.sm.salvar(interacao);
        QVERIFY2(falhaSessao.isEmpty(),
                 qPrintable(falhaSessao + QLatin1Char('\n') + QString::fromUtf8(p.sm.processo().readAll())));
        QVERIFY2(p.esperarLinha(QStringLiteral("pedido da sessão")), qPrintable(p.relato()));
        // What the save might still close would go in this time.
        QTest::qWait(1500);
        p.ler();
        QVERIFY2(p.programa.state() == QProcess::Running,
                 qPrintable(QStringLiteral("o programa terminou com a sessão salva\n") + p.relato()));
        QVERIFY2(p.sm.processo().state() == QProcess::Running, "o xsm terminou a sessão salva");
        QStringList perguntasFeitas, estados;
        for (const QString &l : std::as_const(p.saida)) {
            if (l.startsWith(QLatin1String("pergunta: ")))
                perguntasFeitas << l.mid(10);
            else if (l.startsWith(QLatin1String("estado: ")))
                estados << l;
        }
        QCOMPARE(perguntasFeitas, perguntas);
        QVERIFY2(estados == QStringList{editada}, qPrintable(estados.join(QLatin1Char('\n'))));

        QCOMPARE(::kill(pid_t(p.programa.processId()), SIGTERM), 0);
        QVERIFY2(p.terminou(), qPrintable(QStringLiteral("o programa continuou rodando\n") + p.relato()));
        QVERIFY2(p.programa.exitStatus() == QProcess::NormalExit, qPrintable(p.relato()));
        QCOMPARE(p.programa.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.erros),
                 QStringLiteral("Pedido de encerramento recebido (SIGTERM): o programa será fechado.\n"));
        QCOMPARE(bairros(), antes);
    }

    void cargaEmAndamento_data()
    {
        QTest::addColumn<QString>("pedido"); // SIGTERM, or the session ended from xsm: Imediato, Any
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("fim da sessão imediato") << "Imediato";
        QTest::newRow("fim da sessão, Any") << "Any";
    }

    void cargaEmAndamento()
    {
        QFETCH(QString, pedido);
        QVERIFY2(m_instalacao.instalar(m_raiz.path(), {QStringLiteral("/tests/app/programa-sessao")}),
                 qPrintable(m_instalacao.erro));
        // What the demo's user configures before the first load, which the form's pre-checks ask for: the
        // court's code of the deductions, the carried-over commitments with their earlier classification, no
        // cheque of several commitments left unsplit.
        {
            QSqlDatabase db = abrirBancoEmbutido(m_instalacao.banco, CONEXAO);
            QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            for (const char *sql : {"UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' WHERE COD_TCE IS "
                                    "NULL OR COD_TCE = ''",
                                    "UPDATE DESPES SET CODLO_ANT = COALESCE(CODLO_ANT, '0201001'), CFPRO_ANT "
                                    "= COALESCE(CFPRO_ANT, "
                                    "'04122'), CATEC_ANT = COALESCE(CATEC_ANT, '3.3.90.30.99')",
                                    "UPDATE ORDPAG SET COMP = 'N' WHERE COMP = 'S' AND NOT EXISTS (SELECT 1 "
                                    "FROM RATEIO_PAGAMENTO R "
                                    "WHERE R.ORDPG = ORDPAG.ORDPG)"})
                QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
        }
        fecharConexao(CONEXAO);
        const QString pasta = m_raiz.filePath(QStringLiteral("saida/"));
        QDir(pasta).removeRecursively();
        QVERIFY(QDir().mkpath(pasta));
        ProgramaNaSessao p;
        const QString falha =
            p.iniciar(m_instalacao.programa, {QStringLiteral("carga"), QStringLiteral("Sim"), pasta});
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        // Some files written first.
        QTest::qWait(1500);
        const auto hash = [&] {
            for (const QString &a : arquivosDaCarga(pasta))
                if (QFileInfo(a).fileName().compare(QLatin1String("HASH_ARQUIVOS_XMLS.TXT"),
                                                    Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };

        if (pedido != QLatin1String("Any")) {
            QElapsedTimer relogio;
            relogio.start();
            if (pedido == QLatin1String("SIGTERM")) {
                QCOMPARE(::kill(pid_t(p.programa.processId()), SIGTERM), 0);
            } else {
                const QString falhaSessao = p.sm.encerrar(pedido);
                QVERIFY2(falhaSessao.isEmpty(), qPrintable(falhaSessao));
            }
            // Nothing asked: the cancelled load's words on standard error.
            const QString fim = p.fimCancelado(15000);
            QVERIFY2(fim.isEmpty(), qPrintable(fim));
            qInfo("encerrado %lld ms depois do pedido", static_cast<long long>(relogio.elapsed()));
            QVERIFY2(!hash(), "a lista MD5 foi gravada numa carga interrompida");
        } else {
            const QString falhaSessao = p.sm.encerrar(pedido);
            QVERIFY2(falhaSessao.isEmpty(), qPrintable(falhaSessao));
            // The load goes on to its end and its MD5 list.
            QVERIFY2(p.esperarLinha(QStringLiteral("fim da carga"), 180000),
                     qPrintable(QStringLiteral("a carga não chegou ao fim\n") + p.relato()));
            QVERIFY2(hash(), qPrintable(QStringLiteral("a carga não gravou a lista MD5\n") + p.relato()));
            // The end of the session cancelled: the session manager and the program go on.
            QTest::qWait(1500);
            p.ler();
            QVERIFY2(p.programa.state() == QProcess::Running,
                     qPrintable(QStringLiteral("o programa terminou com a sessão cancelada\n") + p.relato()));
            QVERIFY2(p.sm.processo().state() == QProcess::Running, "o xsm terminou a sessão");
            QCOMPARE(::kill(pid_t(p.programa.processId()), SIGTERM), 0);
            QVERIFY2(p.terminou(), qPrintable(QStringLiteral("o programa continuou rodando\n") + p.relato()));
            QVERIFY2(p.programa.exitStatus() == QProcess::NormalExit, qPrintable(p.relato()));
            QCOMPARE(p.programa.exitCode(), 0);
        }
        // Every file written is whole.
        const QStringList arquivos = arquivosDaCarga(pasta);
        QVERIFY(!arquivos.isEmpty());
        for (const QString &a : arquivos)
            if (a.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
                QVERIFY2(xmlInteiro(a), qPrintable(a));
    }

    // "LRF Cidadão" writing the portal files (programa-sessao lrf, each step between two files slower) when
    // SIGTERM arrives, once its first files are written: the run stops before its next file and the program
    // ends by itself within seconds, the cancelled run's words on standard error, nothing asked. The folder
    // holds only portal files, fewer than a whole run writes, each ended by its line break (written whole,
    // nothing half-written left beside them).
    void lrfEmAndamento()
    {
        QVERIFY2(m_instalacao.instalar(m_raiz.path(), {QStringLiteral("/tests/app/programa-sessao")}),
                 qPrintable(m_instalacao.erro));
        const QString pasta = m_raiz.filePath(QStringLiteral("lrf/"));
        QDir(pasta).removeRecursively();
        QVERIFY(QDir().mkpath(pasta));
        ProgramaNaSessao p;
        const QString falha =
            p.iniciar(m_instalacao.programa, {QStringLiteral("lrf"), QStringLiteral("Sim"), pasta});
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY2(esperar([&] { return !QDir(pasta).entryList(QDir::Files).isEmpty(); }),
                 qPrintable(QStringLiteral("nenhum arquivo foi gravado\n") + p.relato()));

        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(::kill(pid_t(p.programa.processId()), SIGTERM), 0);
        const QString fim = p.fimCancelado(15000);
        QVERIFY2(fim.isEmpty(), qPrintable(fim));
        qInfo("encerrado %lld ms depois do pedido", static_cast<long long>(relogio.elapsed()));

        const QStringList portal{"Ded_orcd.txt", "Ded_rzda.txt", "Des_orcd.txt", "Des_rzda.txt",
                                 "Dfs_orcd.txt", "Dfs_rzda.txt", "Dso_orcd.txt", "Dsa_orcd.txt",
                                 "Rec_orcd.txt", "Rec_rzda.txt"};
        const QStringList gravados = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(!gravados.isEmpty() && gravados.size() < portal.size(), qPrintable(gravados.join(", ")));
        for (const QString &nome : gravados) {
            QVERIFY2(portal.contains(nome), qPrintable(nome));
            QFile f(pasta + nome);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(bytes.isEmpty() || bytes.endsWith("\r\n"), qPrintable(nome));
        }
    }

    void gerenciadorDeSessaoMorto()
    {
        QVERIFY2(m_instalacao.instalar(m_raiz.path(), {QStringLiteral("/tests/app/programa-sessao")}),
                 qPrintable(m_instalacao.erro));
        ProgramaNaSessao p;
        const QString falha =
            p.iniciar(m_instalacao.programa, {QStringLiteral("edicao"), QStringLiteral("Sim")});
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        // xsm killed; the display stays.
        p.sm.processo().kill();
        QVERIFY(p.sm.processo().waitForFinished(5000));
        QTest::qWait(2000);
        p.ler();
        QVERIFY2(
            p.programa.state() == QProcess::Running,
            qPrintable(QStringLiteral("o programa terminou com o gerenciador de sessão\n") + p.relato()));
        // It still ends normally.
        QCOMPARE(::kill(pid_t(p.programa.processId()), SIGTERM), 0);
        QVERIFY2(p.terminou(), qPrintable(QStringLiteral("o programa continuou rodando\n") + p.relato()));
        QVERIFY2(p.programa.exitStatus() == QProcess::NormalExit, qPrintable(p.relato()));
        QCOMPARE(p.programa.exitCode(), 0);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstFimSessao)
#include "tst_fimsessao.moc"
