#pragma once

#include "CoresTela.h"

#include <QStyledItemDelegate>

// Paints the cells of a grid the way every data-entry screen shows them: black text, the row colour the model
// gives (record-number parity), and the third colour of the model's CoresGrade on a cell that is selected,
// focused or both (in row selection, the whole current row).
//
// A date cell of a ModeloTabela is edited as the date fields of the edit screens are: in a field with the
// date mask (the digits typed fill day, month and year), emptied to clear the date.
//
// What a date or number cell's editor holds is checked before it can reach the model: a date that does not
// exist ("31/02/2017"), a date typed in part or a text that is no number is refused with the edit screens'
// message, naming the column by its title, once for each time the user tries to leave the cell (Enter, Tab,
// a click or the focus going elsewhere; the grid stops its own moves, see GradeDados). The text stays in the
// open cell for the user to mend, Escape gives the stored value back, and nothing reaches the model until
// the text is right. The message is shown after the event that asked for it has been handled, never inside
// it: its box runs an event loop of its own, and within a key or focus handler of the editor that loop
// would let the view close and delete the editor under the handler.
class DelegadoGrade : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The cell holds a date field of a ModeloTabela.
    static bool celulaDeData(const QModelIndex &index);
    // What a date cell's editor holds: blank (no digit typed) or a whole, existing dd/mm/yyyy date.
    static bool textoDataAceito(const QString &texto);
    // The message that refuses a text typed in the cell ("Data inválida no campo "Data Geração":
    // 31/02/2017"), or empty when the cell's field takes it: a date cell's text must be blank or a whole
    // existing date, a number cell's blank or a number of the field's kind; other cells take any text.
    static QString recusaDoTexto(const QModelIndex &index, const QString &texto);
    // The same for what an open editor of this delegate holds; empty for editors of other kinds.
    static QString recusaDoEditor(const QWidget *editor);
    // The cell an open editor of this delegate edits (invalid for other widgets).
    static QModelIndex indiceDoEditor(const QWidget *editor);
    // Tells the user why the editor's text is refused, once the event being handled is over, and gives the
    // editor the focus back. Asked again before that message is shown, it does nothing: one message for one
    // attempt to leave the cell, however many ways the attempt reached the grid.
    static void avisarRecusa(QWidget *editor);

    // The background a cell gets in the given drawing state.
    static QColor corDeFundo(const QStyleOptionViewItem &option, const QModelIndex &index);
    // The text without the blanks at its end (the padding of fixed-width texts), as the cell shows it.
    static QString semBrancosAoFim(const QString &texto);
    // The colours of the grid the index belongs to (the model's, or the default set).
    static CoresGrade coresDe(const QModelIndex &index);

  protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
