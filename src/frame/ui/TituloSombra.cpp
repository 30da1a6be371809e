/*
 * Paints a shadowed title on a translucent background; sizeHint and paintEvent share DESLOCAMENTO,
 * so the room asked for covers the shadow.
 */
#include "TituloSombra.h"

#include <QFontMetrics>
#include <QPainter>

TituloSombra::TituloSombra(const QString &texto, QWidget *parent) : QWidget(parent), m_texto(texto)
{
    QFont fonte(QStringLiteral("Times New Roman"), 37, QFont::Bold, true);
    fonte.setStyleHint(QFont::Serif);
    setFont(fonte);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize TituloSombra::sizeHint() const
{
    const QFontMetrics m(font());
    // With an offset of 3, the width is the text's plus 10 pixels and the height the font's plus
    // 6.
    return {m.horizontalAdvance(m_texto) + 2 * DESLOCAMENTO + 4, m.height() + 2 * DESLOCAMENTO};
}

void TituloSombra::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    // Leaves out 3 pixels at the right and bottom, which the shifted shadow then takes.
    const QRect area = rect().adjusted(0, 0, -DESLOCAMENTO, -DESLOCAMENTO);
    p.setPen(Qt::black);
    p.drawText(area.translated(DESLOCAMENTO, DESLOCAMENTO), Qt::AlignLeft | Qt::AlignVCenter, m_texto);
    p.setPen(Qt::white);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, m_texto);
}
