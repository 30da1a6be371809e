#pragma once

#include "DialogoSelecao.h"

// Pick of a row of one of the court's reference tables. The caller sets the title ("T.I. TIPO DE ORGÃO",
// ...), loads the table into CdsXml() (carregarTabelaReferencia) and, after Ok, reads the table's code
// field of the current row (TORG_CODIGO of TIPO_ORGAO.XML, ...). Escape does not close it.
class TFrmLocInterno : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmLocInterno(QWidget *parent = nullptr);

    TabelaMemoria &CdsXml() { return tabela(); }
    QLabel *LTitulo() const { return rotuloTitulo(); }

    // Loads the table's file (the table's name with ".XML", found without regard to case) from the
    // reference folder. Throws ErroAplicacao naming the file when it cannot be read.
    void carregarTabelaReferencia(const QString &pastaReferencia, const QString &nomeTabela);
};
