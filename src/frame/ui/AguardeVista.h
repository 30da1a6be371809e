#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The wait notice shown while a slow form is built or a long task runs: borderless, 220 of 255 opacity,
// centred on the screen, with a picture, a white bold caption and a green gauge. It is not modal: the
// caller creates it into frmAguardeVista, shows it, repaints its picture, does its work and frees it.
// On showing, the caption reads "Aguarde..." and the gauge is visible only when its maximum is not 1
// (the designed maximum), so a caller that wants the gauge sets its maximum first.
class TfrmAguardeVista : public QWidget
{
    Q_OBJECT

  public:
    explicit TfrmAguardeVista(QWidget *parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel *Img;
    QLabel *lblCaption;
    QProgressBar *PROGRESS;

  protected:
    void showEvent(QShowEvent *event) override;
};

// The wait notice while it exists (cleared when it is freed).
extern TfrmAguardeVista *frmAguardeVista;
