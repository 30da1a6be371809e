#pragma once

#include <QElapsedTimer>

#include <functional>

// Lets an action through at most once per interval. The engine pumps window events through it: a long
// file walks its rows in tight loops, and letting the window run after every row would cost more than the
// row itself, while a few times a second keeps the screen and the close button alive.
class LimitadorEventos
{
  public:
    // Milliseconds since some fixed point; tests drive it by hand.
    using Relogio = std::function<qint64()>;

    explicit LimitadorEventos(int intervaloMs = 200, Relogio relogio = {});

    // True when the interval has passed since the last time it answered true (the first call answers
    // true); the interval then starts again.
    bool liberar();
    // The next liberar() answers true.
    void reiniciar() { m_primeiro = true; }
    int intervalo() const { return m_intervalo; }

  private:
    qint64 agora() const;

    int m_intervalo;
    Relogio m_relogio;
    QElapsedTimer m_cronometro;
    qint64 m_ultimo = 0;
    bool m_primeiro = true;
};
