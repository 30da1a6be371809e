#pragma once

#include "FormCadastro.h"

class QGroupBox;

// "Responsável Período Atividade" (menu item 11.03): TCEMT_RESPATIV. The kind of activity is a radio group
// ("Início" on a new row), enabled only while a row is edited; a new period's ordering officer is "NÃO".
// The person must exist in TCEMT_RESP and the organ in TABORGAO, else their lookups open.
class TFrmRespAtiv : public TFrmCadastro
{
    Q_OBJECT

  public:
    explicit TFrmRespAtiv(QWidget *parent = nullptr);

    QGroupBox *rztipo; // TIPO_ATIV

  protected:
    void aoIncluir() override;
};
