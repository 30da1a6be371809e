#pragma once

#include "DialogoSelecao.h"

// "Pesquisar Receitas Realizadas": pick of a positive collection of the exercise (RECEIT), ordered by value
// and date. After Ok the opener reads NLANC of the current row.
class TFrmPesqArrecadacao : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmPesqArrecadacao(QWidget *parent = nullptr);

    static const QString SQL;

    TabelaMemoria &CdsArrecadacao() { return tabela(); }

    // Fills the list. Throws ErroBanco when the database refuses the query.
    void abrir();
};
