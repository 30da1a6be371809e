/*
 * Manages the room between p and fim for writers that store bytes directly. When room runs out,
 * the in-memory form grows and the streamed form empties itself into the destination. Nothing
 * flushes on destruction, so a streamed writer must end with descarregar().
 */
#include "BufferSaida.h"

#include <algorithm>

BufferSaida::BufferSaida(qsizetype capacidadeInicial)
{
    m_dados.resize(std::max<qsizetype>(capacidadeInicial, 4096));
    p = m_dados.data();
    fim = p + m_dados.size();
}

BufferSaida::BufferSaida(QByteArray reaproveitado) : m_dados(std::move(reaproveitado))
{
    // Its whole capacity is room: memory already touched costs nothing to write again.
    m_dados.resize(std::max<qsizetype>(m_dados.capacity(), 4096));
    p = m_dados.data();
    fim = p + m_dados.size();
}

BufferSaida::BufferSaida(Destino destino, qsizetype capacidade) : m_destino(std::move(destino))
{
    m_dados.resize(std::max<qsizetype>(capacidade, 4096));
    p = m_dados.data();
    fim = p + m_dados.size();
}

// May move the block, so pointers into the old one are invalid afterwards. In memory, with 4000 of
// 4096 bytes used and n = 10000, the size becomes max(8192, 14000) = 14000.
void BufferSaida::abrirEspaco(qsizetype n)
{
    if (m_destino) {
        descarregar();
        if (fim - p >= n)
            return;
        m_dados.resize(n);
    } else {
        // Doubling keeps the copies few; realloc of a large block usually moves no bytes at all.
        const qsizetype usados = p - m_dados.constData();
        m_dados.resize(std::max(m_dados.size() * 2, usados + n));
        p = m_dados.data() + usados;
        fim = m_dados.data() + m_dados.size();
        return;
    }
    p = m_dados.data();
    fim = p + m_dados.size();
}

void BufferSaida::acrescentarBloco(const char *s, qsizetype n)
{
    if (!m_destino || n < (fim - p)) {
        acrescentar(s, n);
        return;
    }
    // Flushed first so that the bytes arrive in order.
    descarregar();
    m_destino(s, n);
}

// p is rewound, so the destination must finish with the bytes before it returns.
void BufferSaida::descarregar()
{
    const qsizetype usados = p - m_dados.constData();
    if (m_destino && usados > 0)
        m_destino(m_dados.constData(), usados);
    p = m_dados.data();
}

// Ends the buffer's use: p and fim become null.
QByteArray BufferSaida::tomarDados()
{
    m_dados.resize(p - m_dados.constData());
    QByteArray r = std::move(m_dados);
    m_dados = QByteArray();
    p = fim = nullptr;
    return r;
}
