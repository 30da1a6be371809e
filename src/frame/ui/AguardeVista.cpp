#include "AguardeVista.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

TfrmAguardeVista *frmAguardeVista = nullptr;

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    // It only informs: the window the user works in keeps the focus (and stays the messages' owner).
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(220.0 / 255.0);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(p);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setAlignment(Qt::AlignCenter);
    Img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont f = lblCaption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblCaption->setFont(f);
    QPalette pl = lblCaption->palette();
    pl.setColor(QPalette::WindowText, Qt::white);
    lblCaption->setPalette(pl);

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setRange(0, 1);
    PROGRESS->setValue(0);
    PROGRESS->setTextVisible(false);
    PROGRESS->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #00A000; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(Img);
    layout->addWidget(lblCaption);
    layout->addWidget(PROGRESS);
    resize(320, 150);
    // Every dialog that opens anywhere in the program passes here first.
    qApp->installEventFilter(this);
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

bool TfrmAguardeVista::ehDialogo(const QObject *objeto) const
{
    if (objeto == this || !objeto->isWidgetType())
        return false;
    const auto *w = static_cast<const QWidget *>(objeto);
    if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup ||
        w->windowType() == Qt::SplashScreen)
        return false;
    return w->isModal() || qobject_cast<const QDialog *>(w);
}

void TfrmAguardeVista::setVisible(bool visible)
{
    m_desejado = visible;
    // Asked for while a dialog is up: it comes when the dialog goes.
    if (visible && !m_dialogos.isEmpty())
        return;
    QWidget::setVisible(visible);
}

bool TfrmAguardeVista::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::Show && tipo != QEvent::Hide)
        return false;
    if (tipo == QEvent::Show) {
        // Dialogs that were already open when the notice came (the form that shows it) stay under it.
        if (m_desejado && ehDialogo(objeto) && !m_dialogos.contains(static_cast<QWidget *>(objeto))) {
            m_dialogos.append(static_cast<QWidget *>(objeto));
            QWidget::setVisible(false);
        }
        return false;
    }
    // A dialog closed; one freed without being hidden first is gone from the list as well.
    bool mudou = false;
    for (qsizetype i = m_dialogos.size() - 1; i >= 0; --i) {
        if (!m_dialogos[i] || m_dialogos[i] == objeto) {
            m_dialogos.removeAt(i);
            mudou = true;
        }
    }
    if (mudou && m_dialogos.isEmpty() && m_desejado)
        QWidget::setVisible(true);
    return false;
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    // Above the window the user works in, as its tool window, and not above other programs.
    QWidget *ativa = QApplication::activeWindow();
    if (ativa && ativa != this && windowHandle() && ativa->windowHandle())
        windowHandle()->setTransientParent(ativa->windowHandle());
    PROGRESS->setVisible(PROGRESS->maximum() != 1);
    lblCaption->setText(QStringLiteral("Aguarde..."));
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(tela->geometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(event);
}
