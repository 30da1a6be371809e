#pragma once

#include "ServidorORV.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class QTcpSocket;

// The network client of the revenue server: JSON over HTTP/1.1 on one kept-alive TCP connection (the wire
// format is in docs/servidor-orv.md). Each server method is one POST to
// /datasnap/rest/TdtmFinanceiro/<method> with its inputs as positional texts; the answer carries the data
// packet as text, which the packet reader turns into a table.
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

    // The body of a call and the packet text of an answer (exposed for the tests of the wire format).
    static QByteArray corpoChamada(const QStringList &parametros);
    static QByteArray pacoteDaResposta(const QByteArray &corpo);

  private:
    TabelaMemoria chamar(const QString &metodo, const QStringList &parametros);
    QByteArray lerResposta(int &status);

    QString m_host, m_porta, m_autenticacao;
    int m_esperaMs;
    std::unique_ptr<QTcpSocket> m_socket;
};
