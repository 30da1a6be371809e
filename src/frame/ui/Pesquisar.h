#pragma once

#include "DialogoSelecao.h"

class QLineEdit;

// Generic search over a query: the caller puts the SELECT into VarPesqSQL (code only, never text a user
// typed; values go into VarPesqParametros, bound in order) and, as it likes, the title; the dialog runs
// the query when shown and, after Ok, the caller reads any field of CdsPesquisa()'s current row.
// Without VarPesqSQL the dialog shows the rows the caller put into CdsPesquisa().
//
// The grid selects cells; the column of the focused cell is the search column, and what is typed in
// EdtFiltro (upper-cased as typed) filters the rows at once: on an integer column the rows whose value
// equals the whole number typed (none when the text is not one); on any other column the rows whose text
// contains the text, without regard to case. Clearing the text shows every row again.
class TFrmPesquisar : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmPesquisar(QWidget *parent = nullptr);

    QString VarPesqSQL;
    QVariantList VarPesqParametros;

    TabelaMemoria &CdsPesquisa() { return tabela(); }
    QLabel *LabTitulo() const { return rotuloTitulo(); }
    QLabel *LabCampo;
    QLabel *LabDica;
    QLineEdit *EdtFiltro;

    // The search column (grid column) and its kind: "I" integer field, "S" any other.
    int colunaPesquisa() const { return m_coluna; }
    QString tipoPesquisa() const;
    void definirColunaPesquisa(int coluna);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void aoMudarFiltro(const QString &texto);
    void aplicarFiltro(const QString &texto);

    int m_coluna = 0;
    bool m_consultaFeita = false;
};
