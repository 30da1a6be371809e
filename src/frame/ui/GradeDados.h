#pragma once

#include "CoresTela.h"

#include <QTableView>

class ModeloTabela;
class QHeaderView;

// The grid of the data-entry screens and pickers: a table view over a ModeloTabela with the grid
// conventions of the system.
//
// - Cells are painted by DelegadoGrade (black text, parity colours, third colour on the selected cell).
// - The current row of the view is the table's cursor (TabelaMemoria::atual()), so code reads the row the
//   user is on through the table; after the model starts again (fill, filter, sort) the grid goes to the
//   first row, keeping the column the user was on.
// - Cells are edited (double click, F2 or typing) only while the model is editable. While the open cell holds
//   a text its column refuses (DelegadoGrade, by the model's rule), the grid does not leave it: a click on
//   another cell or on a column title, a move by the keyboard and a commit asked by code are refused with
//   the delegate's message, and the cell stays open with the text; only Escape (or encerrarEdicao(false))
//   drops it. Each attempt is checked once (the delegate keeps the answer for the editor's text); a key
//   that moves nothing (a modifier alone, a character the cell's mask refuses) and the mouse moving over
//   the grid check nothing. Closing the window that holds the grid (or its work area) is refused the same
//   way, unless the program is ending; a text the column takes goes to the model before the window goes.
//   A refused cell out of sight (on a tab behind another) is refused all the same, and brought into view.
// - A double click on a cell emits confirmado(); with confirmarComEnter, Enter does too. A double click (left
//   button) on a grid without rows emits it as well: an edit screen's double click is its Alterar, which
//   tells the user that there is nothing to alter. A picker, whose confirmation takes the row the user is on,
//   turns that off (definirConfirmarSemLinhas).
// - With ordenarPeloTitulo, a click on a column title sorts by it (ORDENA_GRID).
// - Columns take the width of their title and of the widest text of the first rows (with no rows, the
//   field's declared display width), never more than LARGURA_MAXIMA characters; the last column fills
//   the rest of the grid, and a cell whose text is cut shows it whole as its tool tip. The widths are set
//   when the columns change; while they stay, new rows only widen a column, and a column the user has
//   resized keeps the user's width.
class GradeDados : public QTableView
{
    Q_OBJECT

  public:
    // Widest column, in characters of the grid's font.
    static constexpr int LARGURA_MAXIMA = 50;
    // Rows looked at for the width of a column.
    static constexpr int LINHAS_MEDIDAS = 500;

    // The width a column of a list or grid needs for its title and the texts of rows primeira to
    // ultima (capped at LINHAS_MEDIDAS rows), within LARGURA_MAXIMA; with no rows, the header's
    // declared width (ModeloTabela::PapelLarguraDeclarada) when the model gives one.
    static int larguraNecessaria(const QAbstractItemView *visao, const QHeaderView *titulos, int coluna,
                                 int primeira = 0, int ultima = -1);
    // Sets the columns of any list or grid view to larguraNecessaria; with somenteAlargar a column only
    // grows. Used by this grid and by the lists that are not a GradeDados (the generator's file list).
    static void ajustarColunas(QAbstractItemView *visao, QHeaderView *titulos, int primeira = 0,
                               int ultima = -1, bool somenteAlargar = false);
    // Shows the whole text of a cell that its column cuts as the cell's tool tip (the grid does it for
    // itself; other views ask for it).
    static void dicasDeTextoCortado(QAbstractItemView *visao);
    // The cell's text does not fit in its column.
    static bool textoCortado(const QAbstractItemView *visao, const QModelIndex &indice);

    explicit GradeDados(QWidget *parent = nullptr);

    void definirModelo(ModeloTabela *modelo);
    ModeloTabela *modelo() const { return m_modelo; }

    void definirSelecaoPorLinha(bool porLinha);
    void definirOrdenarPeloTitulo(bool ordenar);
    void definirConfirmarComEnter(bool confirmar) { m_confirmarComEnter = confirmar; }
    void definirConfirmarSemLinhas(bool confirmar) { m_confirmarSemLinhas = confirmar; }
    void definirCores(const CoresGrade &cores);

    // Moves to a row of the view, keeping the current column.
    void irParaLinha(int linha);

    // A cell of the grid is being edited.
    bool editando() const { return state() == QAbstractItemView::EditingState; }
    // Ends the cell edit in progress: the typed value goes to the model (gravar) or is dropped. False when
    // the typed text was refused: the cell stays open with it and the user is told why.
    bool encerrarEdicao(bool gravar);

  signals:
    void confirmado();
    void atualMudou(int linha, int coluna);

  protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *evento) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

  protected slots:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    // The open cell editor of the grid's delegate; nullptr when none.
    QWidget *editorAberto() const;
    // Refuses what would leave a cell whose text is refused, and says why; false when nothing is refused.
    bool recusarSaida();
    // Closes an editor whose text was checked, its text stored (gravar) or dropped.
    void fecharEditor(QWidget *editor, bool gravar);
    void aoReiniciarModelo();
    void ajustarAoReiniciar();
    void ajustarEdicao(bool editavel);
    void aoClicarTitulo(int coluna);

    ModeloTabela *m_modelo = nullptr;
    int m_ultimaColuna = 0;
    bool m_confirmarComEnter = false;
    bool m_confirmarSemLinhas = true;
    bool m_reiniciando = false; // between the model's reset signals
    bool m_ordenarPeloTitulo = false;
    // What the widths were set for (table and fields shown) and the columns the user resized since.
    QString m_assinaturaColunas;
    QList<int> m_colunasDoUsuario;
    bool m_mediuLinhas = false;
    bool m_ajustando = false;
    // A click on the grid was refused: its drag and release go nowhere either.
    bool m_cliqueRecusado = false;
};
