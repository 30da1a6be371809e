#pragma once

#include "CoresTela.h"

#include <QTableView>

class ModeloTabela;

// The grid of the data-entry screens and pickers: a table view over a ModeloTabela with the grid
// conventions of the system.
//
// - Cells are painted by DelegadoGrade (black text, parity colours, third colour on the selected cell).
// - The current row of the view is the table's cursor (TabelaMemoria::atual()), so code reads the row the
//   user is on through the table; after the model starts again (fill, filter, sort) the grid goes to the
//   first row, keeping the column the user was on.
// - Cells are edited (double click, F2 or typing) only while the model is editable.
// - A double click on a cell emits confirmado(); with confirmarComEnter, Enter does too.
// - With ordenarPeloTitulo, a click on a column title sorts by it (ORDENA_GRID).
class GradeDados : public QTableView
{
    Q_OBJECT

  public:
    explicit GradeDados(QWidget *parent = nullptr);

    void definirModelo(ModeloTabela *modelo);
    ModeloTabela *modelo() const { return m_modelo; }

    void definirSelecaoPorLinha(bool porLinha);
    void definirOrdenarPeloTitulo(bool ordenar);
    void definirConfirmarComEnter(bool confirmar) { m_confirmarComEnter = confirmar; }
    void definirCores(const CoresGrade &cores);

    // Moves to a row of the view, keeping the current column.
    void irParaLinha(int linha);

    // A cell of the grid is being edited.
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    // Ends the cell edit in progress: the typed value goes to the model (gravar) or is dropped.
    void encerrarEdicao(bool gravar);

  signals:
    void confirmado();
    void atualMudou(int linha, int coluna);

  protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void aoReiniciarModelo();
    void ajustarEdicao(bool editavel);
    void aoClicarTitulo(int coluna);

    ModeloTabela *m_modelo = nullptr;
    int m_ultimaColuna = 0;
    bool m_confirmarComEnter = false;
    bool m_ordenarPeloTitulo = false;
};
