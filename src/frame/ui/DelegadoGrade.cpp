#include "DelegadoGrade.h"

#include "ModeloTabela.h"

#include <QApplication>
#include <QPainter>

QString DelegadoGrade::semBrancosAoFim(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).isSpace())
        --fim;
    return fim == texto.size() ? texto : texto.left(fim);
}

CoresGrade DelegadoGrade::coresDe(const QModelIndex &index)
{
    if (const auto *m = qobject_cast<const ModeloTabela *>(index.model()))
        return m->cores();
    return CoresGrade::padrao();
}

QColor DelegadoGrade::corDeFundo(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
        return coresDe(index).selecao;
    const QVariant fundo = index.data(Qt::BackgroundRole);
    if (fundo.canConvert<QBrush>())
        return fundo.value<QBrush>().color();
    const CoresGrade c = coresDe(index);
    return (index.row() + 1) % 2 == 1 ? c.impar : c.par;
}

void DelegadoGrade::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Fixed-width texts come padded with blanks: they would count as text when the cell is cut.
    opt.text = semBrancosAoFim(opt.text);
    opt.backgroundBrush = QBrush(corDeFundo(option, index));
    // The style would paint the selection in the system's highlight: the third colour replaces it.
    opt.state &= ~QStyle::State_Selected;
    opt.palette.setColor(QPalette::Text, Qt::black);
    opt.palette.setColor(QPalette::HighlightedText, Qt::black);
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}
