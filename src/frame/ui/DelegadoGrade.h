#pragma once

#include "CoresTela.h"

#include <QStyledItemDelegate>

// Paints the cells of a grid the way every data-entry screen shows them: black text, the row colour the model
// gives (record-number parity), and the third colour of the model's CoresGrade on a cell that is selected,
// focused or both (in row selection, the whole current row).
//
// A date, time or date-and-time cell of a ModeloTabela is edited as the date fields of the edit screens are:
// in a field with the kind's mask (the digits typed fill day, month, year, hours, minutes and seconds),
// emptied to clear the value.
//
// What a cell's editor holds is checked by its model's rule (ModeloTabela::recusa) before it can reach the
// model, each time the user tries to leave the cell (Enter, Tab, a click or the focus going elsewhere; the
// grid stops its own moves, see GradeDados): a text the field cannot hold is refused with the rule's
// message, naming the column by its title, once for that attempt. The text stays in the open cell for the
// user to mend, Escape gives the stored value back, and nothing reaches the model until the text is right.
// A cell emptied is stored empty (null for a field that is no text) unless its field must be filled. Keys
// that do not leave the cell (a modifier alone, the selection keys, Ctrl+A, Ctrl+Z, Ctrl+C, Ctrl+V, a
// character the mask does not take) never show the message. The message is shown after the event that
// asked for it has been handled, never inside it: its box runs an event loop of its own, and within a key
// or focus handler of the editor that loop would let the view close and delete the editor under the
// handler. A cell out of sight when it is told (its grid on a tab behind another, scrolled away) is
// brought into view first.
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

    // What the editor of a cell of this delegate holds, as its model is given it: a masked field with no
    // digit typed is empty, a date and time whose time has no digit is its date alone; the text of other
    // line edits as it stands.
    static QString textoDoEditor(const QWidget *editor);
    // Why the cell's model refuses what an open editor of this delegate holds (ModeloTabela::recusa), or
    // empty when it takes it; empty for editors of other kinds. The answer is kept with the editor for its
    // text: asked again for the same text, nothing is converted again.
    static QString recusaDoEditor(QWidget *editor);
    // The cell an open editor of this delegate edits (invalid for other widgets).
    static QModelIndex indiceDoEditor(const QWidget *editor);
    // Tells the user why the editor's text is refused, once the event being handled is over, with the cell
    // brought into view, and gives the editor the focus back. Asked again before that message is shown, it
    // does nothing: one message for one attempt to leave the cell, however many ways the attempt reached
    // the grid.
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
