#pragma once

#include "AssinaturasRelatorio.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Definições de Assinaturas para os Relatórios": the three signature blocks of one entity (or of the
// consolidated report), each filled by hand or from the entity register by role; "Confirmar" stores the
// record in the signatory file. The opener sets VarCodEMP (the code as typed, empty for the consolidated
// report) and VarPERI before showing it.
class TFDefineAssina : public QDialog
{
    Q_OBJECT

  public:
    explicit TFDefineAssina(QWidget *parent = nullptr);

    QString VarCodEMP;
    QString VarPERI;

    QLabel *LabEMP;
    QCheckBox *CheckESQ, *CheckCEN, *CheckDIR;
    QComboBox *ComboTipoESQ, *ComboTipoCEN, *ComboTipoDIR;
    QLineEdit *EdtNomeESQ, *EdtNomeCEN, *EdtNomeDIR;
    QLineEdit *EdtCargoESQ, *EdtCargoCEN, *EdtCargoDIR;
    QLineEdit *EdtCpfESQ, *EdtCpfCEN, *EdtCpfDIR;
    QPushButton *BtnConfirma;
    QPushButton *RzBitBtn3;

    // The positions "ESQ", "CEN", "DIR"; empty: all three.
    void AchaAssinaturaManual(const QString &posicao);
    void Retorna_Assinatura(const QString &posicao, const QString &papel);

  public slots:
    void BtnConfirmaClick();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    struct Bloco {
        QString posicao;
        QCheckBox *mostrar;
        QComboBox *tipo;
        QLineEdit *nome, *cargo, *cpf;
    };
    void FormShow();
    const Bloco *bloco(const QString &posicao) const;

    std::array<Bloco, 3> m_blocos;
    AssinaturasRelatorio m_assinaturas;
    bool m_mostrado = false;
};
