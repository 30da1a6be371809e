#pragma once

#include "FormCadastro.h"

class QGroupBox;

// "Controle Interno SCI" (menu item 10.01): TCEMT_SCI. The central organ is a radio group, "1" on a new
// row, enabled only while a row is edited and the system is not recorded as not implanted; "NÃO" in
// Implantado empties it. An implanted system needs its law and law date, and the law must exist in
// TCEMT_LEI with that approval date.
class TFrmSci : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmSci(QWidget *parent = nullptr);

    QGroupBox *rztipo; // ORGAO
    // Leaving Implantado.
    void DBComboBox1Exit();

  protected:
    bool verificarRegistro() override;
    void aoIncluir() override;
};
