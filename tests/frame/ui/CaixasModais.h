#pragma once

// Messages of a screen test shown as a user sees them. Installed on the recording notifier, every message
// or question it records is also shown in the program's own message box (ShowMessageEspecial), with the
// question's buttons: a modal window that takes the keyboard focus from the screen behind it and runs an
// event loop of its own, so the screen meets the focus change, the deactivation and whatever the loop runs
// meanwhile; or, for a message asked for inside a screen's work that lets the window's events run, the notice
// the program opens beside the work (AvisosSemEspera.h), which takes the focus and leaves the work running.
// The box is closed with Enter, as a user closes it, once it holds the focus (a notice whose text is already
// open is the same box brought to the front, not another) and takes the user's keys (a modal box lets them go
// by in its first moment, caixaAceitaEntrada); a box that never takes the focus is closed after a few seconds
// and not counted in comFoco, so a test can tell that its boxes behaved as real ones. Questions still take
// their answer from the notifier's queue.

#include "AvisosSemEspera.h"
#include "EsperaEntradaCaixa.h"
#include "FuncoesTela.h"
#include "Notificador.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

class CaixasModais
{
  public:
    // Boxes shown, and of those the ones that took the keyboard focus (a box its window took along before
    // it was closed counts too).
    int mostradas = 0;
    int comFoco = 0;
    // Runs once, in the next box's event loop (a notice's: the work's event processing), once the box holds
    // the focus and before it is closed: what happens behind a box while the user reads it (a window closed
    // by the end of the session).
    std::function<void()> comCaixaAberta;
    // Taken by the next box once it holds the focus, as a user who reads it for a while: asked again, the box
    // open and on screen, every few milliseconds, the box stays open as long as it answers true (for at most
    // LEITURA_MS); then the box is closed.
    std::function<bool(QMessageBox *)> enquantoAberta;
    static constexpr int LEITURA_MS = 10000;

    CaixasModais() = default;
    CaixasModais(const CaixasModais &) = delete;
    CaixasModais &operator=(const CaixasModais &) = delete;
    // Taken off the notifier with the object, however the case ends (a failed check returns early): the
    // notifier outlives the case and would call into a dead object in the next one.
    ~CaixasModais()
    {
        if (m_notificador)
            m_notificador->aoRegistrar = nullptr;
    }

    void instalar(NotificadorGravador &n)
    {
        m_notificador = &n;
        n.aoRegistrar = [this](const NotificadorGravador::Registro &r) { mostrar(r); };
    }

  private:
    static constexpr int INTERVALO_MS = 10;
    static constexpr int TENTATIVAS = 500;
    NotificadorGravador *m_notificador = nullptr;
    // Owns the polling timers and is the context of their calls: they go with the object, so a case that
    // ends before its box was closed leaves nothing polling into the next case.
    QObject m_contexto;

    // What a watcher knows of its box.
    struct Vigia {
        QTimer *relogio = nullptr;
        // The box, once seen (a notice: from the start).
        QPointer<QMessageBox> caixa;
        bool aviso = false;
        // The window to give the activation back to once a notice is closed.
        QPointer<QWidget> anterior;
        int tentativas = 0;
        // Reading (enquantoAberta), from the moment the box first held the focus.
        std::function<bool(QMessageBox *)> lendo;
        int leituras = 0;
        // Read: the box is closed as soon as it takes the Enter.
        bool lida = false;
        void parar()
        {
            relogio->stop();
            relogio->deleteLater();
        }
    };

    void mostrar(const NotificadorGravador::Registro &r)
    {
        const QPointer<QWidget> anterior = QApplication::activeWindow();
        const QList<QMessageBox *> antes = avisosSemEsperaAbertos();
        const std::shared_ptr<Vigia> modal = vigiar(nullptr, anterior);
        if (r.pergunta)
            ShowMessageEspecial(r.texto, r.tipo, r.botoes, r.titulo, r.legendas, 0, r.padrao);
        else
            ShowMessageEspecial(r.texto, r.tipo, {Botao::Ok}, r.titulo, {}, 0, Botao::Ok);
        // A notice: the call returned at once, the box open beside the work.
        for (QMessageBox *aviso : avisosSemEsperaAbertos()) {
            if (antes.contains(aviso))
                continue;
            modal->parar();
            ++mostradas;
            vigiar(aviso, anterior);
            return;
        }
        if (!modal->caixa && !antes.isEmpty()) {
            QString texto = r.texto;
            texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            if (antes.contains(avisoSemEsperaAberto(texto))) {
                modal->parar(); // the notice already open brought to the front: its watcher closes it
                return;
            }
        }
        ++mostradas;
        // A window manager gives the activation back to the window the box came from, and with it the
        // focus to that window's focus widget; the offscreen platform of the tests leaves no window active.
        if (anterior && anterior->isVisible())
            anterior->activateWindow();
    }

    // Closes a box once it holds the focus: the notice given, or (none given) the box the call above opens,
    // the modal box that holds the focus, with Enter on the focused button. A box opened inside it (a second
    // message during the first) is closed first, by its own call.
    std::shared_ptr<Vigia> vigiar(QMessageBox *aviso, const QPointer<QWidget> &anterior)
    {
        auto v = std::make_shared<Vigia>();
        v->relogio = new QTimer(&m_contexto);
        v->relogio->setInterval(INTERVALO_MS);
        v->caixa = aviso;
        v->aviso = aviso != nullptr;
        v->anterior = anterior;
        // The timer holds the watcher (the caller's copy goes once the call returns).
        QObject::connect(v->relogio, &QTimer::timeout, &m_contexto, [this, v] { verificar(*v); });
        v->relogio->start();
        return v;
    }

    void verificar(Vigia &v)
    {
        QPointer<QMessageBox> caixa = v.caixa;
        if (!v.aviso && !v.lendo)
            caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible()) {
            // A notice closed by someone else (its window gone, the program's cancel) is not waited for.
            if (v.aviso || v.lendo || ++v.tentativas > TENTATIVAS)
                v.parar();
            return;
        }
        v.caixa = caixa;
        QPointer<QWidget> foco = QApplication::focusWidget();
        const bool temFoco = foco && (foco == caixa || caixa->isAncestorOf(foco));
        if (!v.lendo) {
            if (!temFoco && ++v.tentativas <= TENTATIVAS)
                return;
            if (temFoco)
                ++comFoco;
            if (comCaixaAberta) {
                const auto acao = std::exchange(comCaixaAberta, nullptr);
                acao();
            }
            v.lendo = std::exchange(enquantoAberta, nullptr);
            if (!v.lendo)
                v.lendo = [](QMessageBox *) { return false; };
        }
        if (!v.lida && caixa && caixa->isVisible() && ++v.leituras * INTERVALO_MS <= LEITURA_MS &&
            v.lendo(caixa))
            return;
        v.lida = true;
        // Its first moment not over yet: the Enter would go nowhere.
        if (caixa && caixa->isVisible() && !caixaAceitaEntrada(caixa))
            return;
        v.parar();
        foco = QApplication::focusWidget();
        if (caixa && caixa->isVisible() && foco && (foco == caixa || caixa->isAncestorOf(foco)))
            QTest::keyClick(foco, Qt::Key_Return);
        if (caixa && caixa->isVisible())
            caixa->done(QMessageBox::Ok);
        if (v.aviso && v.anterior && v.anterior->isVisible())
            v.anterior->activateWindow();
    }
};
