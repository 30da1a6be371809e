#pragma once

#include "ServidorORV.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

class QTcpSocket;

// The network client of the revenue server: JSON over HTTP/1.1 over TCP (the wire format is in
// docs/servidor-orv.md). Each server method is one POST to /datasnap/rest/TdtmFinanceiro/<method> with its
// inputs as positional texts; the answer carries the data packet as text, which the packet reader turns
// into a table.
//
// Each call is matched to its answer by carrying it on a connection of its own: a connection that has
// carried a request is never given another, so whatever a server sends late on it (a second answer, a
// stray byte) can never be read as the answer to a later call. A connection opened by conectar() and not
// used yet serves the first call. The answer must be exactly one HTTP response: bytes beyond its
// Content-Length close the connection and fail the call.
//
// The connection and each call wait at most esperaMs, so a server that is down, unreachable or silent
// never holds the program for long. The socket is used in blocking mode: everything runs on the caller's
// thread, with no event loop needed.
class ClienteORV : public ServidorORV
{
  public:
    ClienteORV(QString host, QString porta, QString autenticacao, int esperaMs);
    ~ClienteORV() override;

    void conectar() override;
    bool conectado() const override;
    void desconectar() override;

    TabelaMemoria _CarregaEmpresa(const QString &Empresa) override;
    TabelaMemoria _ConsultaDividaAtivaManual(const QString &Empresa, const QString &Cadastro,
                                             const QString &Modulo, const QString &DataRef,
                                             const QString &MovtoINI, const QString &MovtoFIM,
                                             const QString &tipoDivida, const QString &tipoSituacao) override;

    // One HTTP response as read from the bytes received so far.
    struct Resposta {
        int status = 0;
        QByteArray razao;      // the reason phrase of the status line ("Bad Gateway")
        QByteArray corpo;      // exactly Content-Length bytes
        bool fechar = false;   // "Connection: close"
        qsizetype tamanho = 0; // bytes the response takes: head and body
    };

    // The wire format, exposed for the tests and the fuzz targets; each throws ErroAplicacao with the
    // user's message on a malformed input:
    // - the body of a call;
    static QByteArray corpoChamada(const QStringList &parametros);
    // - the response at the start of dados: nullopt while its head or its body is still incomplete;
    static std::optional<Resposta> lerResposta(const QByteArray &dados);
    // - the packet text of a 200 answer;
    static QByteArray pacoteDaResposta(const QByteArray &corpo);
    // - the failure of any other status: the server's own text when the body is {"error": ...}, else the
    //   status code (and its reason phrase).
    static QString textoDaRecusa(const QString &metodo, const Resposta &r);

  private:
    TabelaMemoria chamar(const QString &metodo, const QStringList &parametros);
    Resposta receber(const QString &metodo);
    // A connection no request has used yet, open.
    void conexaoNova();

    QString m_host, m_porta, m_autenticacao;
    int m_esperaMs;
    std::unique_ptr<QTcpSocket> m_socket;
    bool m_usada = false; // the current connection has carried a request
};
