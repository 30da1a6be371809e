#pragma once

#include <QByteArray>

#include <cstring>
#include <functional>
#include <string_view>

// Output buffer of the packet writers. The writers put bytes straight at p after asking for room with
// garantir(); the buffer either grows (a packet built in memory) or hands its bytes to a destination
// whenever it fills (a packet streamed to a file), so a large table is never held twice in memory.
struct BufferSaida {
    using Destino = std::function<void(const char *dados, qsizetype tamanho)>;

    explicit BufferSaida(qsizetype capacidadeInicial = 64 * 1024);         // in memory
    explicit BufferSaida(QByteArray reaproveitado);                        // in memory, in a used array
    explicit BufferSaida(Destino destino, qsizetype capacidade = 4 << 20); // streamed

    char *p = nullptr;   // where the next byte goes
    char *fim = nullptr; // end of the room
    // Characters of the texts written that XML cannot hold, each written as a blank (CaracteresXml).
    qsizetype caracteresTrocados = 0;

    void garantir(qsizetype n)
    {
        if (fim - p < n)
            abrirEspaco(n);
    }
    void acrescentar(const char *s, qsizetype n)
    {
        garantir(n);
        std::memcpy(p, s, size_t(n));
        p += n;
    }
    void acrescentar(std::string_view s) { acrescentar(s.data(), qsizetype(s.size())); }

    // A finished run of bytes: streamed, it goes straight to the destination after what is buffered.
    void acrescentarBloco(const char *s, qsizetype n);
    void descarregar();      // hands what is buffered to the destination (streamed form)
    QByteArray tomarDados(); // the bytes written (in-memory form)

  private:
    void abrirEspaco(qsizetype n);

    QByteArray m_dados;
    Destino m_destino;
};
