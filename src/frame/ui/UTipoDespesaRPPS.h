#pragma once

#include "FormAjuste.h"

// "Correlação do Tipo de Despesa do RPPS": the commitments of the pension-fund entity (TABEMPRESA.TIPO 8)
// with the court's expenditure type (DESPES.TIPO_DESPESA_RPPS), the only column written, by PKEMP.
// "Atualizar Padrão" gives the commitments without a type the one the account's category and function
// suggest, and saves.
class TFrmTipoDespesaRPPS : public TFrmAjuste
{
    Q_OBJECT

  public:
    explicit TFrmTipoDespesaRPPS(QWidget *parent = nullptr);

    QComboBox *CbTipoEntidade;
    QPushButton *BtnAtualizar;

    ConsultaAjuste montarConsulta() const override;
    void BtnAtualizarClick();

    // The type the rules give a commitment (the last rule that matches); 0 when none does.
    static int tipoPadrao(const QString &catec, const QString &funcao, const QString &subfuncao);

  protected:
    QList<ColunaGrade> colunas() const override;
    QStringList camposSomenteLeitura() const override;
    void prepararFiltros() override;
};
