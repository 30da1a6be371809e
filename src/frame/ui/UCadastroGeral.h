#pragma once

#include "FormAjuste.h"

class QLineEdit;

// "Cadastro Geral": the persons and suppliers of DESFOR with their name, code, identification and the mark
// "Já Enviado" (ENVIADO_TCE, S or N) that keeps a person already sent out of the court's general register.
// A column and a text filter the list ("Filtrar").
class TFrmCadastroGeral : public TFrmAjuste
{
    Q_OBJECT

  public:
    explicit TFrmCadastroGeral(QWidget *parent = nullptr);

    QComboBox *CbFiltro;
    QLineEdit *EdtFiltro;
    QPushButton *BtnFiltrar;

    ConsultaAjuste montarConsulta() const override;
    // The items of "Filtrar por: ".
    static QStringList itensFiltro();

  protected:
    QList<ColunaGrade> colunas() const override;
    QList<QPair<QString, QString>> camposObrigatorios() const override;
};
