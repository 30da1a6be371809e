#pragma once

#include "FormCadastro.h"

// "Lançamento Manual de Banco não Oficial" (menu item 03.00): TCEMT_BCONOF, without a key column. A row
// is changed by deleting it and entering it again, so there is no Alterar. The entity is checked after
// the authorising law.
class TFrmBcoNOficial : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmBcoNOficial(QWidget *parent = nullptr);

  protected:
    bool verificarRegistro() override;
};
