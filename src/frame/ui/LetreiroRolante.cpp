#include "LetreiroRolante.h"

#include <QTimer>

namespace
{
constexpr int INTERVALO_MS = 200;
const QString ESPACO = QStringLiteral("          ");
} // namespace

LetreiroRolante::LetreiroRolante(const QString &texto, QWidget *parent)
    : QLabel(parent), m_texto(texto), m_timer(new QTimer(this))
{
    setText(m_texto);
    connect(m_timer, &QTimer::timeout, this, &LetreiroRolante::avancar);
    m_timer->start(INTERVALO_MS);
}

QSize LetreiroRolante::sizeHint() const
{
    // Narrower than its text: the text passes through the pane.
    return {fontMetrics().horizontalAdvance(m_texto) * 3 / 4 + 2 * frameWidth(), QLabel::sizeHint().height()};
}

QSize LetreiroRolante::minimumSizeHint() const
{
    // A narrow window leaves it a third of that.
    const QSize s = sizeHint();
    return {s.width() / 3, s.height()};
}

void LetreiroRolante::avancar()
{
    const QString volta = m_texto + ESPACO;
    m_posicao = (m_posicao + 1) % volta.size();
    setText(volta.mid(m_posicao) + volta.left(m_posicao));
}
