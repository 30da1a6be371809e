#pragma once

#include "FormCadastro.h"

class QComboBox;

// "LDO Passivo/Riscos" (menu item 13.00): TCEMT_LDORISCO, newest first, nothing required. The kinds come
// from the court's TIPO_PASSIVO_CONTINGENTE.XML in the reference folder, each shown by its description
// and kept by its code; without the file the list is empty and rows are saved without a kind.
class TFrmLdoRisco : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmLdoRisco(QWidget *parent = nullptr);

    QComboBox *DBLookupComboBox1; // TIPO

  protected:
    // Fills the kinds before the first row is shown.
    void aoMostrar() override;
};
