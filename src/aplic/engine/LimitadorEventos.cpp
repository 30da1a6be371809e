/*
 * Measures the time since the last release with the given clock or, without one, with a timer
 * started at construction.
 */
#include "LimitadorEventos.h"

#include <utility>

LimitadorEventos::LimitadorEventos(int intervaloMs, Relogio relogio)
    : m_intervalo(intervaloMs), m_relogio(std::move(relogio))
{
    if (!m_relogio)
        m_cronometro.start();
}

qint64 LimitadorEventos::agora() const
{
    return m_relogio ? m_relogio() : m_cronometro.elapsed();
}

bool LimitadorEventos::liberar()
{
    const qint64 t = agora();
    // With 200 ms, a release at 1000 refuses 1199 and passes 1200.
    if (m_primeiro || t - m_ultimo >= m_intervalo) {
        m_primeiro = false;
        m_ultimo = t;
        return true;
    }
    return false;
}
