#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

// The dimmed backdrop a dialog is shown over: a borderless dark window (red, green and blue 83, 200 of
// 255 opacity) over the screen's work area, and the dialog shown modally on top of it. Five backdrop
// classes of one pattern stand ready, so that up to five such dialogs can be nested; each has its global,
// set while the backdrop exists.
//
// The caller owns the dialog in every case: it creates it, reads it after FormBackShowModal returns and
// frees it. The backdrop never frees the dialog.
class TFrmFundoBase : public QDialog
{
    Q_OBJECT

  public:
    ~TFrmFundoBase() override;

    // The dialog to show (not owned).
    QPointer<QDialog> X;
    QTimer Timer1;

  protected:
    // global: the variable that points at this backdrop while it exists. intervalo in ms; the timer
    // starts when the backdrop is shown, or when it is first activated (iniciarAoAtivar).
    TFrmFundoBase(TFrmFundoBase **global, int intervalo, bool iniciarAoAtivar);

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

  private:
    void mostrarDialogo();
    void iniciarTimer();

    TFrmFundoBase **m_global;
    bool m_iniciarAoAtivar;
    bool m_iniciado = false;
};

class TFrmFundo : public TFrmFundoBase
{
    Q_OBJECT
  public:
    TFrmFundo();
};

class TFrmFundo2 : public TFrmFundoBase
{
    Q_OBJECT
  public:
    TFrmFundo2();
};

class TFrmFundo3 : public TFrmFundoBase
{
    Q_OBJECT
  public:
    TFrmFundo3();
};

class TFrmFundo4 : public TFrmFundoBase
{
    Q_OBJECT
  public:
    TFrmFundo4();
};

class TFrmFundo5 : public TFrmFundoBase
{
    Q_OBJECT
  public:
    TFrmFundo5();
};

// Each set while its backdrop exists, nullptr otherwise.
extern TFrmFundoBase *FrmFundo;
extern TFrmFundoBase *FrmFundo2;
extern TFrmFundoBase *FrmFundo3;
extern TFrmFundoBase *FrmFundo4;
extern TFrmFundoBase *FrmFundo5;

// Shows X modally over the first free backdrop (FrmFundo, then FrmFundo2, ... FrmFundo5) and returns
// the dialog's result: X's own result when it is not 0; ResultadoModal::Cancelar when X closed with 0
// (rejected, Escape, close box) or could not be shown. With all five backdrops in use it returns 0 at
// once and X is not shown. X stays the caller's: it is never freed here.
int FormBackShowModal(QDialog *X);
