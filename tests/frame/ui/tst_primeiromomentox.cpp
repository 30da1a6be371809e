// The first moment of the program's modal box (EsperaEntradaCaixa.h) on a real X server: a virtual one (Xvfb)
// with a window manager (openbox), the user's keys and clicks made by xdotool, the window manager's close
// asked for with Alt+F4 and with the title bar's close button. An input made as the box opens goes nowhere
// and the box stays open, whether the program reads it at once or only when it is free again (busy for 700
// ms, its events waiting); the same input made once the moment has passed answers the box, also when it is
// read late; and made again after the moment, an input that went nowhere answers it.
//
// The cases run in a process of their own on that display: this program, started again by itself with the
// display and the xcb platform (the screen tests' offscreen platform gives inputs no time of their own).
// Xvfb, openbox, xprop and xdotool come from the distribution (cmake/deps.sh); without them the test fails
// and says so.
#include "EsperaEntradaCaixa.h"
#include "FuncoesTela.h"
#include "Notificador.h"
#include "ProcessosTeste.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

namespace
{

// Set in the process that runs the cases on the display.
constexpr const char *VARIAVEL_NA_TELA = "APLIC_TESTE_PRIMEIRO_MOMENTO_X";

// ---- the display ----------------------------------------------------------------------------------------

QString executar(const QString &programa, const QStringList &argumentos, const QString &tela = {})
{
    ProcessoDoTeste p(true);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!tela.isEmpty())
        ambiente.insert(QStringLiteral("DISPLAY"), tela);
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Xvfb and openbox, then this program again on their display; its exit code.
int rodarNaTelaX(int argc, char *argv[])
{
    QCoreApplication programa(argc, argv);
    // Every helper process ends with this one however this one ends: a killed run leaves no X server.
    ProcessoDoTeste xvfb(true);
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(10000)) {
        std::fputs("FAIL: Xvfb não iniciou (pacote xvfb; cmake/deps.sh o instala)\n", stderr);
        return 1;
    }
    QString numero;
    for (int i = 0; i < 100 && numero.isEmpty() && xvfb.state() == QProcess::Running; ++i) {
        xvfb.waitForReadyRead(100);
        numero = QString::fromLatin1(xvfb.readAllStandardOutput()).trimmed();
    }
    if (!QRegularExpression(QStringLiteral("^\\d+$")).match(numero).hasMatch()) {
        std::fputs("FAIL: Xvfb não informou a sua tela\n", stderr);
        return 1;
    }
    const QString tela = QLatin1Char(':') + numero;

    // The window manager with its own settings as installed, and a home of its own to write in.
    QTemporaryDir casa;
    ProcessoDoTeste gerente(true);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), tela);
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("dados")));
    ambiente.remove(QStringLiteral("SESSION_MANAGER"));
    gerente.setProcessEnvironment(ambiente);
    gerente.setProcessChannelMode(QProcess::MergedChannels);
    gerente.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!gerente.waitForStarted(10000)) {
        std::fputs("FAIL: openbox não iniciou (pacote openbox; cmake/deps.sh o instala)\n", stderr);
        return 1;
    }
    QElapsedTimer espera;
    espera.start();
    while (!executar(QStringLiteral("xprop"),
                     {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, tela)
                .contains(QLatin1String("window id")) &&
           espera.elapsed() < 20000 && gerente.state() == QProcess::Running)
        QThread::msleep(50);
    if (gerente.state() != QProcess::Running || espera.elapsed() >= 20000) {
        std::fprintf(stderr, "FAIL: openbox não assumiu a tela: %s\n", gerente.readAll().constData());
        return 1;
    }

    ProcessoDoTeste casos(true);
    QProcessEnvironment ambienteCasos = QProcessEnvironment::systemEnvironment();
    ambienteCasos.insert(QStringLiteral("DISPLAY"), tela);
    ambienteCasos.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambienteCasos.insert(QLatin1String(VARIAVEL_NA_TELA), QStringLiteral("1"));
    ambienteCasos.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ambienteCasos.remove(QStringLiteral("SESSION_MANAGER"));
    casos.setProcessEnvironment(ambienteCasos);
    casos.setProcessChannelMode(QProcess::ForwardedChannels);
    casos.start(QCoreApplication::applicationFilePath(), programa.arguments().mid(1));
    if (!casos.waitForStarted(10000) || !casos.waitForFinished(-1))
        return 1;
    return casos.exitStatus() == QProcess::NormalExit ? casos.exitCode() : 1;
}

// ---- the cases ------------------------------------------------------------------------------------------

// How long the program is busy and how late the inputs are made, from the moment the box is on screen.
constexpr int LIDA_TARDE_MS = 700;
constexpr int FEITA_DEPOIS_MS = ESPERA_ENTRADA_CAIXA_MS + 150;
// An input made "as the box opens" is made within this (a machine too slow for it repeats the case).
constexpr int FEITA_LOGO_ATE_MS = ESPERA_ENTRADA_CAIXA_MS - 30;
// When the input is made again, once the moment has passed.
constexpr int DE_NOVO_MS = 1000;
constexpr int TENTATIVAS = 5;

// The frame the window manager put around a window, as it tells it (_NET_FRAME_EXTENTS: left, right, top,
// bottom); none until it has framed it.
std::optional<QMargins> molduraDe(QWidget *janela)
{
    xcb_connection_t *c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const QByteArray nome("_NET_FRAME_EXTENTS");
    xcb_intern_atom_reply_t *atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(nome.size()), nome.constData()), nullptr);
    if (!atomo)
        return std::nullopt;
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(janela->winId()), atomo->atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::free(atomo);
    std::optional<QMargins> moldura;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        if (v[2] > 0)
            moldura = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(r);
    return moldura;
}

// A case's input: xdotool's arguments for it, on the box on screen.
QStringList argumentosXdotool(const QString &acao, QMessageBox *caixa)
{
    if (acao == QLatin1String("clique em OK")) {
        const QAbstractButton *ok = caixa->buttons().constFirst();
        const QPoint p = ok->mapToGlobal(ok->rect().center());
        return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                QStringLiteral("click"), QStringLiteral("1")};
    }
    if (acao == QLatin1String("fechar")) {
        // The window manager's close button, the last of the title bar, on its right.
        const QMargins m = molduraDe(caixa).value_or(QMargins());
        const QRect r = caixa->geometry();
        const QPoint p(r.right() + m.right() - m.top() / 2, r.top() - m.top() / 2);
        return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                QStringLiteral("click"), QStringLiteral("1")};
    }
    return {QStringLiteral("key"), acao};
}

void fazer(const QString &acao, QMessageBox *caixa)
{
    QProcess::execute(QStringLiteral("xdotool"), argumentosXdotool(acao, caixa));
}

// Busy until the moment, the program's events waiting.
void ocupadoAte(const QElapsedTimer &relogio, qint64 ms)
{
    while (relogio.elapsed() < ms)
        QThread::msleep(5);
}

// Sees, before the box's hold does, each click, key and close request that reaches the box: when it was read.
class Observador : public QObject, public QAbstractNativeEventFilter
{
  public:
    Observador(QMessageBox *caixa, const QElapsedTimer &relogio, xcb_atom_t fecharJanela)
        : m_caixa(caixa), m_janela(caixa->winId()), m_relogio(relogio), m_fecharJanela(fecharJanela)
    {
        // The last filter installed sees an event first.
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~Observador() override
    {
        qApp->removeEventFilter(this);
        qApp->removeNativeEventFilter(this);
    }

    QList<qint64> lidas;

  protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
            break;
        default:
            return false;
        }
        auto *w = qobject_cast<QWidget *>(objeto);
        if (m_caixa && w && (w == m_caixa || m_caixa->isAncestorOf(w)))
            lidas << m_relogio.elapsed();
        return false;
    }

    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (tipo != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(mensagem);
        if ((e->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *m = static_cast<const xcb_client_message_event_t *>(mensagem);
        if (m->window == m_janela && m->format == 32 && m->data.data32[0] == m_fecharJanela)
            lidas << m_relogio.elapsed();
        return false;
    }

  private:
    QPointer<QMessageBox> m_caixa;
    WId m_janela;
    const QElapsedTimer &m_relogio;
    xcb_atom_t m_fecharJanela;
};

// Notes the moment the box is on screen: its Show, seen after the box's own hold has taken it.
class VigiaAbertura : public QObject
{
  public:
    VigiaAbertura(const QElapsedTimer &relogio) : m_relogio(relogio) { qApp->installEventFilter(this); }
    ~VigiaAbertura() override { qApp->removeEventFilter(this); }

    QPointer<QMessageBox> caixa;
    qint64 aberta = -1;

  protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && !caixa)
            if (auto *c = qobject_cast<QMessageBox *>(objeto)) {
                caixa = c;
                aberta = m_relogio.elapsed();
            }
        return false;
    }

  private:
    const QElapsedTimer &m_relogio;
};

struct Caso {
    QString acao;
    bool simNao = false;
    int feita = -1; // ms after the box opened; -1: as soon as it holds the focus
    int lida = 0;   // ms after the box opened, the program busy until then; 0: at once
};

struct Resultado {
    bool aTempo = false;     // made when the case says, and it reached the box
    qint64 feitaAte = -1;    // made by then (ms after the box opened)
    qint64 lida = -1;        // first read then
    bool respondida = false; // answered by that input
    bool deNovo = false;     // made again after the moment
    bool respondidaDeNovo = false;
    Botao resposta = Botao::Cancelar;
    QString erro;
};

class TstPrimeiroMomentoX : public QObject
{
    Q_OBJECT

    xcb_atom_t m_fecharJanela = XCB_NONE;

    Resultado rodar(const Caso &c)
    {
        Resultado r;
        QWidget janela;
        janela.setWindowTitle(QStringLiteral("Aviso da carga"));
        janela.resize(500, 300);
        janela.show();
        if (!QTest::qWaitForWindowActive(&janela)) {
            r.erro = QStringLiteral("a janela de trabalho não ficou ativa");
            return r;
        }
        QElapsedTimer relogio;
        relogio.start();
        VigiaAbertura vigia(relogio);
        std::unique_ptr<Observador> observador;
        QObject contexto;
        auto *olhar = new QTimer(&contexto);
        olhar->setInterval(5);
        QObject::connect(olhar, &QTimer::timeout, &contexto, [&] {
            QMessageBox *caixa = vigia.caixa;
            // On screen, with the focus, in its window manager's frame (whose title bar has the close
            // button).
            if (!caixa || !caixa->isVisible() || QApplication::activeWindow() != caixa || !molduraDe(caixa))
                return;
            olhar->stop();
            observador = std::make_unique<Observador>(caixa, relogio, m_fecharJanela);
            if (c.feita >= 0)
                ocupadoAte(relogio, vigia.aberta + c.feita);
            const qint64 antes = relogio.elapsed() - vigia.aberta;
            fazer(c.acao, caixa);
            r.feitaAte = relogio.elapsed() - vigia.aberta;
            r.aTempo = c.feita >= 0 ? antes >= c.feita : r.feitaAte < FEITA_LOGO_ATE_MS;
            if (c.lida > 0)
                ocupadoAte(relogio, vigia.aberta + c.lida);
            // Once the moment has passed, the same input again (a box left open by the first).
            QTimer::singleShot(DE_NOVO_MS, &contexto, [&] {
                if (!vigia.caixa)
                    return;
                r.deNovo = true;
                fazer(c.acao, vigia.caixa);
            });
            QTimer::singleShot(DE_NOVO_MS + 5000, &contexto, [&] {
                if (!vigia.caixa)
                    return;
                r.erro = QStringLiteral("a caixa ficou aberta depois de a entrada ser feita de novo");
                vigia.caixa->done(QMessageBox::Cancel);
            });
        });
        olhar->start();
        // A box that never held the focus is not left open.
        QTimer::singleShot(DE_NOVO_MS + 10000, &contexto, [&] {
            if (vigia.caixa && !observador)
                vigia.caixa->done(QMessageBox::Cancel);
        });
        r.resposta =
            c.simNao
                ? ShowMessageEspecial(QStringLiteral("Deseja cancelar a geração?"), TipoMensagem::Confirmacao,
                                      {Botao::Sim, Botao::Nao}, {}, {}, 0, Botao::Nao)
                : ShowMessageEspecial(QStringLiteral("Geração concluída."), TipoMensagem::Informacao,
                                      {Botao::Ok}, {}, {}, 0, Botao::Ok);
        if (!observador && r.erro.isEmpty())
            r.erro = QStringLiteral("a caixa não tomou o foco");
        if (observador && !observador->lidas.isEmpty())
            r.lida = observador->lidas.constFirst() - vigia.aberta;
        r.aTempo = r.aTempo && r.lida >= 0;
        r.respondida = !r.deNovo && r.erro.isEmpty();
        r.respondidaDeNovo = r.deNovo && r.erro.isEmpty();
        return r;
    }

  private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) == 0,
                 "xdotool não está instalado (cmake/deps.sh o instala)");
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11);
        xcb_connection_t *c = x11->connection();
        const QByteArray nome("WM_DELETE_WINDOW");
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(nome.size()), nome.constData()), nullptr);
        QVERIFY(r);
        m_fecharJanela = r->atom;
        std::free(r);
    }

    void entradaNoPrimeiroMomento_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("simNao");
        QTest::addColumn<int>("feita");
        QTest::addColumn<int>("lida");
        QTest::addColumn<bool>("respondida");
        QTest::addColumn<Botao>("resposta");

        const int logo = -1;
        const int depois = FEITA_DEPOIS_MS;
        const int tarde = LIDA_TARDE_MS;
        // clang-format off
        QTest::newRow("Return, feita e lida logo")                   << "Return"                    << false << logo   << 0     << false << Botao::Ok;
        QTest::newRow("Return, feita logo, lida tarde")              << "Return"                    << false << logo   << tarde << false << Botao::Ok;
        QTest::newRow("Return, feita depois, lida tarde")            << "Return"                    << false << depois << tarde << true  << Botao::Ok;
        QTest::newRow("clique em OK, feito logo, lido tarde")        << "clique em OK"              << false << logo   << tarde << false << Botao::Ok;
        QTest::newRow("clique em OK, feito depois, lido tarde")      << "clique em OK"              << false << depois << tarde << true  << Botao::Ok;
        QTest::newRow("Alt+S, feito logo, lido tarde")               << "alt+s"                     << true  << logo   << tarde << false << Botao::Sim;
        QTest::newRow("Alt+S, feito depois, lido tarde")             << "alt+s"                     << true  << depois << tarde << true  << Botao::Sim;
        QTest::newRow("Alt+F4, feito e lido logo")                   << "alt+F4"                    << false << logo   << 0     << false << Botao::Ok;
        QTest::newRow("Alt+F4, feito logo, lido tarde")              << "alt+F4"                    << false << logo   << tarde << false << Botao::Ok;
        QTest::newRow("Alt+F4, feito depois, lido tarde")            << "alt+F4"                    << false << depois << tarde << true  << Botao::Ok;
        QTest::newRow("fechar da barra de título, feito e lido logo") << "fechar"                    << false << logo   << 0     << false << Botao::Ok;
        QTest::newRow("fechar da barra de título, feito depois")     << "fechar"                    << false << depois << 0     << true  << Botao::Ok;
        // clang-format on
    }

    void entradaNoPrimeiroMomento()
    {
        QFETCH(QString, acao);
        QFETCH(bool, simNao);
        QFETCH(int, feita);
        QFETCH(int, lida);
        QFETCH(bool, respondida);
        QFETCH(Botao, resposta);

        // A machine too busy to make the input in time, or to give the box the focus, tries again.
        Resultado r;
        for (int i = 0; i < TENTATIVAS && !r.aTempo; ++i)
            r = rodar({acao, simNao, feita, lida});
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
        QVERIFY2(r.aTempo,
                 qPrintable(QStringLiteral("a entrada não foi feita a tempo nem chegou à caixa (feita até "
                                           "%1 ms, lida aos %2 ms)")
                                .arg(r.feitaAte)
                                .arg(r.lida)));
        if (lida > 0)
            QVERIFY2(r.lida >= lida, qPrintable(QString::number(r.lida)));
        qInfo("feita até %lld ms, lida aos %lld ms depois de a caixa abrir",
              static_cast<long long>(r.feitaAte), static_cast<long long>(r.lida));
        QVERIFY2(r.respondida == respondida,
                 respondida ? "a caixa não tomou a entrada feita depois do seu primeiro momento"
                            : "a caixa tomou a entrada feita no seu primeiro momento");
        if (!respondida)
            QVERIFY2(r.respondidaDeNovo,
                     "a caixa não tomou a entrada feita de novo depois do seu primeiro momento");
        QCOMPARE(r.resposta, resposta);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty(VARIAVEL_NA_TELA))
        return rodarNaTelaX(argc, argv);
    QApplication programa(argc, argv);
    TstPrimeiroMomentoX casos;
    return QTest::qExec(&casos, argc, argv);
}

#include "tst_primeiromomentox.moc"
