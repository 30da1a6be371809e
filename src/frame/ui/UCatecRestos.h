#pragma once

#include "FormAjuste.h"

// "Correlação da Categoria da Despesa de Empenhos de Restos a Pagar": the commitments of earlier years still
// payable (DESPES of an account 3211..., with an amount), whose earlier category CATEC_ANT is correlated
// to a category of the current chart (CATEC_ANT2) with the other data of the payable. "Zerar Sub
// Elementos" fills CATEC_ANT2 for the sub-element 99 that the current chart no longer has.
class TFrmCatecRestos : public TFrmAjuste
{
    Q_OBJECT

  public:
    explicit TFrmCatecRestos(QWidget *parent = nullptr);

    QComboBox *CbTipoEntidade;
    QPushButton *BtnZerar;

    ConsultaAjuste montarConsulta() const override;
    void BtnZerarClick();

    // The current chart's category for an earlier one, by the sub-element rule: CATEC_ANT with elements 05,
    // 30, 32, 36, 39, 52, 92 and sub-element 99 takes sub-element 00, unless CATEC_ANT2 already has
    // sub-element 00. Empty when the row stays as it is.
    static QString categoriaZerada(const QString &catecAnt, const QString &catecAnt2);

  protected:
    QList<ColunaGrade> colunas() const override;
    QStringList camposSomenteLeitura() const override;
    void prepararFiltros() override;
};
