#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The wait notice shown while a slow form is built or a long task runs: borderless, 220 of 255 opacity,
// centred on the screen, with a picture, a white bold caption and a green gauge. It is not modal: the
// caller creates it into frmAguardeVista, shows it, repaints its picture, does its work and frees it.
// On showing, the caption reads "Aguarde..." and the gauge is visible only when its maximum is not 1
// (the designed maximum), so a caller that wants the gauge sets its maximum first.
//
// The notice never covers a dialog: whenever a message box or any other dialog (or modal window) opens
// while it is up, it steps aside, and it comes back when the last of them has closed, if it is still
// wanted then. It stays above the window that was active when it was shown, not above other programs.
class TfrmAguardeVista : public QWidget
{
    Q_OBJECT

  public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel *Img;
    QLabel *lblCaption;
    QProgressBar *PROGRESS;

    // Shown by its caller but out of the way of a dialog.
    bool afastado() const { return m_desejado && !m_dialogos.isEmpty(); }

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    // The window is a dialog that the notice must not cover.
    bool ehDialogo(const QObject *objeto) const;

    // The caller wants the notice on screen (shown and not freed).
    bool m_desejado = false;
    // The dialogs opened since the notice was shown and still on screen.
    QList<QPointer<QWidget>> m_dialogos;
};

// The wait notice while it exists (cleared when it is freed).
extern TfrmAguardeVista *frmAguardeVista;
