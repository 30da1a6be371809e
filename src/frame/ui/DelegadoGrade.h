#pragma once

#include "CoresTela.h"

#include <QStyledItemDelegate>

// Paints the cells of a grid as the data-entry screens always did: black text, the row colour the model
// gives (record-number parity), and the third colour of the model's CoresGrade on a cell that is selected,
// focused or both (in row selection, the whole current row).
class DelegadoGrade : public QStyledItemDelegate
{
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The background a cell gets in the given drawing state.
    static QColor corDeFundo(const QStyleOptionViewItem &option, const QModelIndex &index);
    // The text without the blanks at its end (the padding of fixed-width texts), as the cell shows it.
    static QString semBrancosAoFim(const QString &texto);
    // The colours of the grid the index belongs to (the model's, or the default set).
    static CoresGrade coresDe(const QModelIndex &index);
};
