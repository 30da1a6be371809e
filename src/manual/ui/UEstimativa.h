#pragma once

#include "FormCadastro.h"

class QCheckBox;
class QComboBox;

// "Lançamento de Estimativa de Impacto" (menu item 02.03): TCEMT_LRF_ESTIMATIVA, newest first. The impact
// types come from the court's TIPO_IMPACTO_LRF.XML in the reference folder (an empty list without it);
// the declaration is a check box storing "S" or "N", "N" on a new row.
class TFrmEstimativa : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmEstimativa(QWidget *parent = nullptr);

    QComboBox *DBLookupComboBox1; // TIPO
    QCheckBox *DBCheckBox1;       // DECLARACAO

  protected:
    // Fills the kinds before the first row is shown.
    void aoMostrar() override;
    void aoIncluir() override;
};
