#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Validar Chave da NF-e": one access key typed or pasted and tested by ValidarChaveNFe, which explains
// a wrong key in its own box. Nothing is stored.
class TFrmValidaChaveNFe : public QDialog
{
    Q_OBJECT

  public:
    explicit TFrmValidaChaveNFe(QWidget *parent = nullptr);

    QLineEdit *EditChave;
    QPushButton *BtnConfirma;
    QLabel *LabResposta;
    QPushButton *BtnFechar;

    void BtnConfirmaClick();
    void EditChaveChange();
    void BtnFecharClick();
};
