#include "AguardeVista.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TfrmAguardeVista *frmAguardeVista = nullptr;

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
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
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    if (frmAguardeVista == this)
        frmAguardeVista = nullptr;
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    PROGRESS->setVisible(PROGRESS->maximum() != 1);
    lblCaption->setText(QStringLiteral("Aguarde..."));
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(tela->geometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(event);
}
