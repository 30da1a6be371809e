/*
 * Shows one line of text cut to the width the layout gives: the hints ask for width 0 and the
 * horizontal policy is Ignored, so the text's length never reaches the layout.
 */
#include "RotuloDescricao.h"

#include <QPainter>
#include <QStyle>

RotuloDescricao::RotuloDescricao(QWidget *parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize RotuloDescricao::sizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

QSize RotuloDescricao::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void RotuloDescricao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString inteiro = text();
    const QString visivel = fontMetrics().elidedText(inteiro, Qt::ElideRight, area.width());
    const QString dica = visivel == inteiro ? QString() : inteiro;
    // Set only when it differs, so a repaint with the same text and width sends no tool-tip change
    // event.
    if (toolTip() != dica)
        setToolTip(dica);
    style()->drawItemText(&p, area, QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::AlignVCenter,
                          palette(), isEnabled(), visivel, foregroundRole());
}
