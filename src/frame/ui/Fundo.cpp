/*
 * Shows a modal dialog over a translucent backdrop that covers the work area. FormBackShowModal
 * takes the first free of five levels, and the backdrop's own modal loop runs a timer whose first
 * tick opens the dialog; the dialog's result then ends the backdrop and becomes the return value.
 * The five globals record which levels are in use, so a dialog opened from another one gets the
 * next backdrop.
 */
#include "Fundo.h"

#include "FuncoesTela.h"
#include "ResultadoModal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <memory>

// A null pointer means that the level is free. The pointers do not own the backdrops.
TFrmFundoBase *FrmFundo = nullptr;
TFrmFundoBase *FrmFundo2 = nullptr;
TFrmFundoBase *FrmFundo3 = nullptr;
TFrmFundoBase *FrmFundo4 = nullptr;
TFrmFundoBase *FrmFundo5 = nullptr;

TFrmFundoBase::TFrmFundoBase(TFrmFundoBase **global, int intervalo, bool iniciarAoAtivar)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_global(global),
      m_iniciarAoAtivar(iniciarAoAtivar)
{
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(p);
    // 200/255 is about 78% opaque, so the windows behind stay visible.
    setWindowOpacity(200.0 / 255.0);

    Timer1.setInterval(intervalo);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundoBase::mostrarDialogo);

    // The work area (the screen less the task bar); the whole screen when that cannot be read.
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect area = tela->availableGeometry();
        if (area.isEmpty())
            area = tela->geometry();
        setGeometry(area);
    }
}

TFrmFundoBase::~TFrmFundoBase()
{
    // Frees the level only if it still points to this backdrop, so another one registered there is
    // not wiped.
    if (m_global && *m_global == this)
        *m_global = nullptr;
}

void TFrmFundoBase::iniciarTimer()
{
    // The timer starts once per backdrop: activating it again, as when the dialog above it closes,
    // must not open the dialog a second time.
    if (m_iniciado)
        return;
    m_iniciado = true;
    Timer1.start();
}

void TFrmFundoBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_iniciarAoAtivar)
        iniciarTimer();
}

bool TFrmFundoBase::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_iniciarAoAtivar)
        iniciarTimer();
    return QDialog::event(event);
}

void TFrmFundoBase::mostrarDialogo()
{
    // The timer repeats and X->exec() runs a nested event loop, so it is stopped first or its next
    // tick would open the dialog again.
    Timer1.stop();
    try {
        if (!X) {
            done(ResultadoModal::Cancelar);
            return;
        }
        // The dialog belongs on top of its backdrop.
        X->winId();
        // The winId() call above makes Qt create the native window; before that windowHandle()
        // returns null.
        QWindow *janela = X->windowHandle();
        QWindow *paiAnterior = janela ? janela->transientParent() : nullptr;
        if (janela)
            janela->setTransientParent(windowHandle());
        const int resultado = X->exec();
        if (X) {
            // The earlier transient parent is put back only if ours is still set, so a change made
            // meanwhile is kept.
            if (QWindow *j = X->windowHandle(); j && j->transientParent() == windowHandle())
                j->setTransientParent(paiAnterior);
            definirTag(this, tagDe(X));
        }
        // A dialog that ended without a result only closes the backdrop; the caller still owns it.
        done(resultado != ResultadoModal::Nenhum ? resultado : int(ResultadoModal::Cancelar));
    } catch (...) {
        // An exception must not travel through Qt's event loop, so it ends the backdrop as a
        // cancel.
        done(ResultadoModal::Cancelar);
    }
}

// The first three levels open their dialog 100 ms after being shown, the last two 50 ms after
// being activated.
TFrmFundo::TFrmFundo() : TFrmFundoBase(&FrmFundo, 100, false) {}
TFrmFundo2::TFrmFundo2() : TFrmFundoBase(&FrmFundo2, 100, false) {}
TFrmFundo3::TFrmFundo3() : TFrmFundoBase(&FrmFundo3, 100, false) {}
TFrmFundo4::TFrmFundo4() : TFrmFundoBase(&FrmFundo4, 50, true) {}
TFrmFundo5::TFrmFundo5() : TFrmFundoBase(&FrmFundo5, 50, true) {}

namespace
{

TFrmFundoBase *criarFundo(int nivel)
{
    switch (nivel) {
    case 0:
        return new TFrmFundo;
    case 1:
        return new TFrmFundo2;
    case 2:
        return new TFrmFundo3;
    case 3:
        return new TFrmFundo4;
    default:
        return new TFrmFundo5;
    }
}

} // namespace

int FormBackShowModal(QDialog *X)
{
    TFrmFundoBase **const globais[] = {&FrmFundo, &FrmFundo2, &FrmFundo3, &FrmFundo4, &FrmFundo5};
    for (int nivel = 0; nivel < 5; ++nivel) {
        if (*globais[nivel])
            continue;
        // The level is marked as taken before exec(), so a nested call made by X moves on to the
        // next one.
        std::unique_ptr<TFrmFundoBase> fundo(criarFundo(nivel));
        *globais[nivel] = fundo.get();
        fundo->X = X;
        return fundo->exec(); // the backdrop goes (and its global is cleared) when fundo leaves scope
    }
    // With all five levels taken, X is not shown and the result is 0.
    return 0;
}
