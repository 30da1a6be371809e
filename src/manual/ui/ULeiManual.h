#pragma once

#include "FormCadastro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "Lançamento Manual de Leis" (menu item 01.00): the laws of every entity in TCEMT_LEI, sorted by a click
// on a grid title. The nature list comes from the court's NATUREZA_LEI when the form is shown; the law an
// altered law points to is looked up (bound) when its year is left; Importar copies in the laws the budget
// tables name, leaving out, and listing, texts that are no law number.
class TFrmLeiManual : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmLeiManual(QWidget *parent = nullptr);

    QLineEdit *DBEdit4;     // EMPRESA
    QComboBox *DBComboBox1; // ESFERA
    QComboBox *DBComboBox2; // NATUREZA
    QLineEdit *DBEdit2;     // LEI_NUMEROALT
    QLineEdit *dbanoalt;    // LEI_ANOALT
    QPushButton *RzBitBtn2; // Importar

    void RzBitBtn2Click();
    // Leaving the altered law's year: false when it refused.
    bool dbanoaltExit();

  protected:
    void aoMostrar() override;
    void aoAlterar() override;
    bool verificarRegistro() override;
    void pesquisarPropria(const QString &coluna) override;
};
