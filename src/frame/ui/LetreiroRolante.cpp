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
    // Narrower than its text: the text passes through the pane.
    const QFontMetrics m(font());
    setFixedWidth(m.horizontalAdvance(m_texto) * 3 / 4);
    setText(m_texto);
    connect(m_timer, &QTimer::timeout, this, &LetreiroRolante::avancar);
    m_timer->start(INTERVALO_MS);
}

void LetreiroRolante::avancar()
{
    const QString volta = m_texto + ESPACO;
    m_posicao = (m_posicao + 1) % volta.size();
    setText(volta.mid(m_posicao) + volta.left(m_posicao));
}
