/*
 * Draws a status label that can shrink below the width of its text: minimumSizeHint sets how far,
 * and paintEvent elides the text through textoMostrado and sets or clears the tool tip to match.
 */
#include "PainelStatus.h"

#include <QPainter>
#include <QStyle>

PainelStatus::PainelStatus(int caracteresMinimos, QWidget *parent)
    : QLabel(parent), m_caracteresMinimos(caracteresMinimos)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize PainelStatus::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const int largura = fontMetrics().horizontalAdvance(QLatin1Char('0')) * m_caracteresMinimos + m.left() +
                        m.right() + 2 * frameWidth();
    // With 10 characters and a "0" 7 pixels wide, the floor is 70 pixels plus margins and frame; a
    // text that needs less lowers it to its own width.
    return {qMin(largura, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

QString PainelStatus::textoMostrado() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void PainelStatus::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    const QString mostrado = textoMostrado();
    // The whole text where the pane cuts it.
    setToolTip(mostrado == text() ? QString() : text());
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), mostrado,
                          foregroundRole());
}
