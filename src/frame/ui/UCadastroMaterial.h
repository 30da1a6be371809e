#pragma once

#include "FormAjuste.h"

class QLineEdit;

// "Cadastro de Materiais": the materials of CADEST that have a unit of measure in cadunimedida, with the
// court's product type (CADPROTCE) and supply unit (UNIDTCEFORNEC) beside the unit's court code. The list
// holds the materials that some procurement item uses; the filter "Licitação" lists instead the materials
// of the procurements whose process number contains the text (every material when the text is empty).
class TFrmCadastroMaterial : public TFrmAjuste
{
    Q_OBJECT

  public:
    explicit TFrmCadastroMaterial(QWidget *parent = nullptr);

    QComboBox *CbFiltro;
    QLineEdit *EdtFiltro;
    QPushButton *BtnFiltrar;

    ConsultaAjuste montarConsulta() const override;
    static QStringList itensFiltro();

  protected:
    QList<ColunaGrade> colunas() const override;
    QStringList camposSomenteLeitura() const override;
    QList<QPair<QString, QString>> camposObrigatorios() const override;
};
