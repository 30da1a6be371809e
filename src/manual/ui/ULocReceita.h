#pragma once

#include "DialogoSelecao.h"

class QLineEdit;

// Pick of a revenue code of RECTAB. The caller opens it on its own list (abrir: the active-debt revenues);
// every change of the search text replaces that list by the revenues whose ten-digit number is an
// analytic revenue account of the court's chart (CONPLA_TCE), keeping those whose CODRE or NOMRE contains
// the trimmed text (without regard to case; the text is never written into the SQL). After Ok the
// caller reads CODRE of the current row.
class TFrmLocReceita : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmLocReceita(QWidget *parent = nullptr);

    // The revenues of every analytic revenue account, in code order.
    static const QString SQL_RECEITAS_ANALITICAS;

    // Fills the list from the caller's statement (fixed text of code).
    void abrir(const QString &sql);
    TabelaMemoria &CdsLoc() { return tabela(); }

    QLineEdit *Edit1;
    int TipoFiltro = 0;
    QString VarFiltro;

    void Edit1Change(const QString &texto);

  public slots:
    void done(int resultado) override;
};
