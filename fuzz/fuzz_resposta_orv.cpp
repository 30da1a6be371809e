// Feeds arbitrary bytes to the revenue-server client as the server's reply to one call: the client must
// either give a table or raise ErroAplicacao, never crash, hang or read out of bounds. The reply travels
// over a real loopback connection, so that the client is exercised as it runs (its reading of the status
// line, headers, length and body, the JSON answer and the data packet in it), whatever its connection
// handling.
//
// The first byte chooses how the rest is used: even, the rest is the whole reply as sent; odd, the rest is
// the body, sent with a well-formed head (status 200, or 500 when the byte's second bit is set) and its
// exact Content-Length, so that the fuzzer reaches the JSON and the packet without having to keep the
// length right.

#include "ClienteORV.h"
#include "ErroAplicacao.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <thread>

namespace
{

int g_escuta = -1;
quint16 g_porta = 0;

void abrirEscuta()
{
    g_escuta = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in e{};
    e.sin_family = AF_INET;
    e.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof e;
    if (g_escuta < 0 || bind(g_escuta, reinterpret_cast<sockaddr *>(&e), n) != 0 || listen(g_escuta, 4) != 0 ||
        getsockname(g_escuta, reinterpret_cast<sockaddr *>(&e), &n) != 0)
        std::abort();
    g_porta = ntohs(e.sin_port);
}

// Serves one connection: takes the request (its head and the body its Content-Length announces), sends
// the reply and closes.
void servir(const QByteArray &resposta)
{
    const int c = accept(g_escuta, nullptr, nullptr);
    if (c < 0)
        return;
    timeval espera{2, 0};
    setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    QByteArray pedido;
    char b[4096];
    for (;;) {
        const qsizetype fim = pedido.indexOf("\r\n\r\n");
        if (fim >= 0) {
            const qsizetype i = pedido.toLower().indexOf("content-length:");
            const qsizetype f = pedido.indexOf("\r\n", i);
            const qint64 tamanho = i >= 0 ? pedido.mid(i + 15, f - i - 15).trimmed().toLongLong() : 0;
            if (pedido.size() - fim - 4 >= tamanho)
                break;
        }
        const ssize_t n = recv(c, b, sizeof b, 0);
        if (n <= 0)
            break;
        pedido.append(b, n);
    }
    for (qsizetype enviado = 0; enviado < resposta.size();) {
        const ssize_t n = send(c, resposta.constData() + enviado, size_t(resposta.size() - enviado), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        enviado += n;
    }
    shutdown(c, SHUT_WR);
    close(c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    if (g_escuta < 0)
        abrirEscuta();
    const QByteArray resto(reinterpret_cast<const char *>(dados) + 1, qsizetype(tamanho - 1));
    QByteArray resposta = resto;
    if (dados[0] & 1)
        resposta = QByteArray((dados[0] & 2) ? "HTTP/1.1 500 Internal Server Error\r\n" : "HTTP/1.1 200 OK\r\n") +
                   "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(resto.size()) +
                   "\r\n\r\n" + resto;
    std::thread servidor(servir, resposta);
    try {
        ClienteORV cliente(QStringLiteral("127.0.0.1"), QString::number(g_porta), QStringLiteral("fuzz"), 2000);
        cliente._CarregaEmpresa(QStringLiteral("1"));
    } catch (const ErroAplicacao &) {
    }
    servidor.join();
    return 0;
}
