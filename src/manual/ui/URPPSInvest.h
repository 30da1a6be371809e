#pragma once

#include "FormCadastro.h"

class QComboBox;
class QLineEdit;
class QToolButton;

// "Digitação do RPPS Investimento" (menu item 18.01): the investments of the own pension fund in
// TCEMT_INVEST, one row per investment and load. The register of the framework with its own description;
// its number check is the shared ValidaNumeroInvest.
class TFrmRPPSInvest : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRPPSInvest(QWidget *parent = nullptr);

    QLineEdit *DBEdit2;        // ENTIDADE
    QComboBox *DBComboBox1;    // MES
    QLineEdit *cxDBMaskEdit1;  // NUM_INVEST
    QLineEdit *DBEdit5;        // TIPO
    QLineEdit *DBEdit1;        // CODIF_FUNDO
    QLineEdit *DBEdit3;        // CODIF_FINAN
    QToolButton *LocEmpresa;
    QToolButton *btnPesqTipo;
    QToolButton *btnPesqForFun;
    QToolButton *btnPesqForFin;
    QLabel *LabTipoInvest;
    QLabel *LabForFun;
    QLabel *LabForFin;
};
