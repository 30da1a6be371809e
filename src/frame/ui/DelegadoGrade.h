#pragma once

#include "CoresTela.h"

#include <QStyledItemDelegate>

// Paints the cells of a grid the way every data-entry screen shows them: black text, the row colour the model
// gives (record-number parity), and the third colour of the model's CoresGrade on a cell that is selected,
// focused or both (in row selection, the whole current row).
//
// A date cell of a ModeloTabela is edited as the date fields of the edit screens are: in a field with the
// date mask (the digits typed fill day, month and year), emptied to clear the date; a date that does not
// exist ("31/02/2017") or is typed in part is refused with the edit screens' message, naming the column by
// its title, and Enter or Tab leave the cell open with what was typed.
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

    // The background a cell gets in the given drawing state.
    static QColor corDeFundo(const QStyleOptionViewItem &option, const QModelIndex &index);
    // The text without the blanks at its end (the padding of fixed-width texts), as the cell shows it.
    static QString semBrancosAoFim(const QString &texto);
    // The colours of the grid the index belongs to (the model's, or the default set).
    static CoresGrade coresDe(const QModelIndex &index);

  protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
