#pragma once

#include "DialogoSelecao.h"

// "Pesquisa Conselhos Municipais Cadastrados": pick of a council of any entity; after Ok the caller reads
// CODIGO of the current row.
class TFrmLocConselho : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmLocConselho(QWidget *parent = nullptr);

    TabelaMemoria &CdsLocCons() { return tabela(); }

    // Fills the list with every council by code. Throws ErroBanco when the database refuses it.
    void abrir();
};
