#include "Aplicacao.h"

#include "AjusteTela.h"
#include "AppException.h"
#include "AvisosSemEspera.h"
#include "ConexaoSessao.h"
#include "Encerramento.h"
#include "ProcessamentoEventos.h"
#include "SinalTermino.h"
#include "VigiaSinaisTermino.h"

#include <QDialog>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <exception>

namespace
{
constexpr int NOVA_TENTATIVA_MS = 100;
} // namespace

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    // A write to the display's connection after the X server went (the desktop session ending) would
    // otherwise end the program by SIGPIPE at once, with the database still attached; ignored, the write
    // fails and the broken connection ends the program the way a lost display does (SaidaComBanco.h).
    std::signal(SIGPIPE, SIG_IGN);
    tratarPerdaConexaoSessao();
    setApplicationName(NOME);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    instalarTraducaoQt();
    setWindowIcon(iconePrograma());
    // Every dialog fits the screen it opens on.
    AjusteTela::instalar();
    definirAcaoEncerramento(
        [this] { QMetaObject::invokeMethod(this, &Aplicacao::encerrarQuandoLivre, Qt::QueuedConnection); });
    auto *sinal = new SinalTermino(this);
    connect(sinal, &SinalTermino::recebido, this, [this, sinal] {
        // Said where the one who sent the signal can read it: the program closes without a word on screen.
        const QString nome = sinal->sinal() == SIGINT   ? QStringLiteral("SIGINT, Ctrl+C")
                             : sinal->sinal() == SIGHUP ? QStringLiteral("SIGHUP")
                                                        : QStringLiteral("SIGTERM");
        QString texto =
            QStringLiteral("Pedido de encerramento recebido (%1): o programa será fechado.\n").arg(nome);
        // The event loop was held by a write past the stop's bound, which the stop cancelled
        // (VigiaSinaisTermino.h): one that waited for a record another station holds, or a long one.
        if (VigiaSinaisTermino::canceladaAguardandoRegistro())
            texto += QStringLiteral("Uma gravação no banco de dados aguardava um registro que outra estação "
                                    "mantém em uso e foi cancelada: nada dela foi gravado.\n");
        else if (VigiaSinaisTermino::gravacaoCancelada())
            texto +=
                QStringLiteral("Uma gravação no banco de dados em andamento foi cancelada e desfeita: nada "
                               "dela foi gravado.\n");
        std::fputs(texto.toUtf8().constData(), stderr);
        std::fflush(stderr);
        encerrarPorPedidoExterno();
    });
}

Aplicacao::~Aplicacao()
{
    definirAcaoEncerramento({});
}

bool Aplicacao::instalarTraducaoQt()
{
    static QPointer<QTranslator> traducao;
    if (traducao)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

QIcon Aplicacao::iconePrograma()
{
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64}) {
        QPixmap figura(lado, lado);
        figura.fill(Qt::transparent);
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 51, 102));
        p.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        p.setBrush(QColor(255, 204, 0));
        p.drawRect(QRectF(0, lado * 0.78, lado, lado * 0.08));
        QFont fonte(QStringLiteral("Sans Serif"));
        fonte.setBold(true);
        fonte.setPixelSize(qMax(7, int(lado * 0.42)));
        p.setFont(fonte);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, lado, lado * 0.8), Qt::AlignCenter, QStringLiteral("MT"));
        p.end();
        icone.addPixmap(figura);
    }
    return icone;
}

bool Aplicacao::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        tratarExcecaoNaoTratada(std::current_exception());
        return false;
    }
}

bool Aplicacao::event(QEvent *evento)
{
    // The program's own requests to end quit after solicitarEncerramento; any other (the session manager's
    // "die" once the session is saved, the last window closed) ends the program the same careful way.
    if (evento->type() == QEvent::Quit && !encerramentoSolicitado()) {
        encerrarPorPedidoExterno();
        return true;
    }
    const bool tratado = QApplication::event(evento);
    // A window that stays open (a work area whose run is still stopping) refuses the quit.
    if (evento->type() == QEvent::Quit)
        m_saidaRecusada = !evento->isAccepted();
    return tratado;
}

void Aplicacao::fecharJanelasModais()
{
    if (QWidget *menu = activePopupWidget())
        menu->close();
    for (int i = 0; i < 100; ++i) {
        QWidget *modal = activeModalWidget();
        if (!modal)
            break;
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->reject();
        else
            modal->close();
        if (modal->isVisible())
            modal->hide(); // one that refuses to close (a message without a cancel button)
    }
    // The notices a work opened beside itself hold nothing, but they go too: what they say belongs to what
    // was cancelled.
    fecharAvisosSemEspera();
}

void Aplicacao::processarEventos(QEventLoop::ProcessEventsFlags flags)
{
    const ProcessamentoEventos emCurso;
    QCoreApplication::processEvents(flags);
}

int Aplicacao::processamentosEmCurso()
{
    return ProcessamentoEventos::emCurso();
}

void Aplicacao::encerrarPorPedidoExterno()
{
    fecharPorPedidoExterno();
    // Every event loop running ends, the dialogs' too, and one opened afterwards returns at once. The main
    // loop, when the signal came during the start-up before it ran, ends as soon as it runs (the request
    // made on the way).
    quit();
}

void Aplicacao::fecharPorPedidoExterno()
{
    // Asked first, so that nothing closed below stops to ask whether an edit may be discarded: the signal
    // ends the program whatever the answer, and a question would hold it until someone answered. Nor does
    // any message box open from now on (ShowMessageEspecial): the run stopped below says its end on
    // standard error.
    solicitarEncerramentoExterno();
    // The dialogs open, the innermost first, as if cancelled: their callers go on as after a cancel.
    fecharJanelasModais();
    // The work areas, each as its close button would but without the question about the work running (a
    // load or LRF run stops before its next file), then the windows. A work area is only hidden by its
    // close: the main window frees it once none of its code runs any more.
    const auto janelas = topLevelWidgets();
    for (QWidget *janela : janelas)
        for (QMdiArea *area : janela->findChildren<QMdiArea *>())
            area->closeAllSubWindows();
    closeAllWindows();
}

void Aplicacao::encerrarQuandoLivre()
{
    // Leaving now would also close the dialog on screen (and a request made before the main loop started
    // would be forgotten when it starts): wait for the main loop with nothing modal open.
    if (QThread::currentThread()->loopLevel() != 1 || activeModalWidget()) {
        QTimer::singleShot(NOVA_TENTATIVA_MS, this, &Aplicacao::encerrarQuandoLivre);
        return;
    }
    m_saidaRecusada = false;
    quit();
    // A request from outside is not answered by anyone: a window that refused to close (a work area whose
    // load or LRF run is stopping before its next file) is closed again until it goes. A request of the
    // program's own leaves the choice to the user (an edit kept keeps the program).
    if (m_saidaRecusada && encerramentoExterno())
        QTimer::singleShot(NOVA_TENTATIVA_MS, this, &Aplicacao::encerrarQuandoLivre);
}
