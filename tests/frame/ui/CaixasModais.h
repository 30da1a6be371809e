#pragma once

// Messages of a screen test shown as a user sees them. Installed on the recording notifier, every message
// or question it records is also shown in the program's own message box (ShowMessageEspecial): a modal
// window that takes the keyboard focus from the screen behind it and runs an event loop of its own, so the
// screen meets the focus change, the deactivation and whatever the loop runs meanwhile. The box is closed
// with Enter, as a user closes it, once it holds the focus; a box that never takes the focus is closed
// after a few seconds and not counted in comFoco, so a test can tell that its boxes behaved as real ones.
// Questions still take their answer from the notifier's queue.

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
    // Runs once, in the next box's event loop, once the box holds the focus and before it is closed: what
    // happens behind a box while the user reads it (a window closed by the end of the session).
    std::function<void()> comCaixaAberta;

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
    NotificadorGravador *m_notificador = nullptr;
    static constexpr int TENTATIVAS = 500;
    // Owns the polling timers and is the context of their calls: they go with the object, so a case that
    // ends before its box was closed leaves nothing polling into the next case.
    QObject m_contexto;

    void mostrar(const NotificadorGravador::Registro &r)
    {
        ++mostradas;
        const QPointer<QWidget> anterior = QApplication::activeWindow();
        fecharQuandoTiverFoco();
        ShowMessageEspecial(r.texto, r.tipo, {Botao::Ok}, r.titulo, {}, 0, Botao::Ok);
        // A window manager gives the activation back to the window the box came from, and with it the
        // focus to that window's focus widget; the offscreen platform of the tests leaves no window active.
        if (anterior && anterior->isVisible())
            anterior->activateWindow();
    }

    // Closes the box the call above opens: the modal box that holds the focus, with Enter on the focused
    // button. A box opened inside it (a second message during the first) is closed first, by its own call.
    void fecharQuandoTiverFoco()
    {
        auto *relogio = new QTimer(&m_contexto);
        relogio->setInterval(INTERVALO_MS);
        auto tentativas = std::make_shared<int>(0);
        QObject::connect(relogio, &QTimer::timeout, &m_contexto, [this, relogio, tentativas] {
            QPointer<QMessageBox> caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible()) {
                if (++*tentativas > TENTATIVAS) {
                    relogio->stop();
                    relogio->deleteLater();
                }
                return;
            }
            QPointer<QWidget> foco = QApplication::focusWidget();
            const bool temFoco = foco && (foco == caixa || caixa->isAncestorOf(foco));
            if (!temFoco && ++*tentativas <= TENTATIVAS)
                return;
            relogio->stop();
            relogio->deleteLater();
            if (temFoco)
                ++comFoco;
            if (comCaixaAberta) {
                const auto acao = std::exchange(comCaixaAberta, nullptr);
                acao();
            }
            if (temFoco && foco && caixa && caixa->isVisible())
                QTest::keyClick(foco, Qt::Key_Return);
            if (caixa && caixa->isVisible())
                caixa->done(QMessageBox::Ok);
        });
        relogio->start();
    }
};
