#pragma once

#include "FormAjuste.h"

// "Dotações": the budget alterations of the exercise (DESALD with the appropriation's ficha and entity),
// shown for checking the court's alteration types; the list is read-only and "Gravar" stays disabled.
// With a month chosen the list holds that month's entries, of the chosen entity when one is. The screen
// starts on the entity and month positions kept in TCEMSPARAM.INI ([TCEMS] COMBOTIPOENT, COMBOMES) of the
// database folder, which it never writes.
class TFrmDotacao : public TFrmAjuste
{
    Q_OBJECT

  public:
    explicit TFrmDotacao(QWidget *parent = nullptr);

    QComboBox *CbTipoEntidade;
    QComboBox *CbMes;

    ConsultaAjuste montarConsulta() const override;
    // The month items "01 - JANEIRO" to "12 - DEZEMBRO".
    static QStringList meses();

  protected:
    QList<ColunaGrade> colunas() const override;
    void prepararFiltros() override;
};
