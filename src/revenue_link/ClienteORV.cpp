#include "ClienteORV.h"

#include "ErroAplicacao.h"
#include "PacoteDados.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace
{

const QByteArray CAMINHO = QByteArrayLiteral("/datasnap/rest/TdtmFinanceiro/");
// Headers and packets of the revenue server are small; an answer larger than this is not one of its.
constexpr qint64 TAMANHO_MAXIMO = 64 * 1024 * 1024;

ErroAplicacao falha(const QString &texto)
{
    return ErroAplicacao(QStringLiteral("Servidor ORV: %1").arg(texto));
}

} // namespace

ClienteORV::ClienteORV(QString host, QString porta, QString autenticacao, int esperaMs)
    : m_host(std::move(host)), m_porta(std::move(porta)), m_autenticacao(std::move(autenticacao)),
      m_esperaMs(esperaMs)
{
}

ClienteORV::~ClienteORV()
{
    desconectar();
}

void ClienteORV::conectar()
{
    desconectar();
    bool ok = false;
    const int porta = m_porta.trimmed().toInt(&ok);
    if (!ok || porta <= 0 || porta > 65535)
        throw falha(QStringLiteral("porta \"%1\" inválida.").arg(m_porta));
    if (m_host.trimmed().isEmpty())
        throw falha(QStringLiteral("servidor não informado."));
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(m_host.trimmed(), quint16(porta));
    if (!m_socket->waitForConnected(m_esperaMs)) {
        const QString erro = m_socket->errorString();
        m_socket.reset();
        throw falha(QStringLiteral("não foi possível conectar a %1:%2 (%3).").arg(m_host, m_porta, erro));
    }
}

bool ClienteORV::conectado() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void ClienteORV::desconectar()
{
    if (!m_socket)
        return;
    m_socket->abort();
    m_socket.reset();
}

QByteArray ClienteORV::corpoChamada(const QStringList &parametros)
{
    QJsonObject o;
    o.insert(QStringLiteral("_parameters"), QJsonArray::fromStringList(parametros));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray ClienteORV::pacoteDaResposta(const QByteArray &corpo)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !d.isObject())
        throw falha(QStringLiteral("resposta ilegível."));
    const QJsonObject o = d.object();
    if (o.contains(QStringLiteral("error")))
        throw falha(o.value(QStringLiteral("error")).toString());
    const QJsonArray r = o.value(QStringLiteral("result")).toArray();
    if (r.size() != 1 || !r.at(0).isString())
        throw falha(QStringLiteral("resposta sem o pacote de dados."));
    return r.at(0).toString().toUtf8();
}

TabelaMemoria ClienteORV::chamar(const QString &metodo, const QStringList &parametros)
{
    if (!conectado())
        conectar();
    const QByteArray corpo = corpoChamada(parametros);
    QByteArray pedido =
        QByteArrayLiteral("POST ") + CAMINHO + metodo.toLatin1() + QByteArrayLiteral(" HTTP/1.1\r\n");
    pedido += QByteArrayLiteral("Host: ") + m_host.toUtf8() + ':' + m_porta.trimmed().toLatin1() + "\r\n";
    pedido += QByteArrayLiteral("Content-Type: application/json; charset=utf-8\r\n");
    pedido += QByteArrayLiteral("DSAutentica: ") + m_autenticacao.toUtf8() + "\r\n";
    pedido += QByteArrayLiteral("Content-Length: ") + QByteArray::number(corpo.size()) + "\r\n\r\n";
    pedido += corpo;
    m_socket->write(pedido);
    const QDeadlineTimer prazo(m_esperaMs);
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(prazo.remainingTime()))) {
            desconectar();
            throw falha(QStringLiteral("o envio de %1 não terminou a tempo.").arg(metodo));
        }
    int status = 0;
    const QByteArray resposta = lerResposta(status);
    if (status != 200) {
        // The server explains a refusal in the same JSON form; a body that is not one still fails.
        pacoteDaResposta(resposta);
        throw falha(QStringLiteral("%1 respondeu com o código %2.").arg(metodo).arg(status));
    }
    return lerPacoteBytes(pacoteDaResposta(resposta), metodo);
}

QByteArray ClienteORV::lerResposta(int &status)
{
    const QDeadlineTimer prazo(m_esperaMs);
    QByteArray dados;
    auto esperar = [&] {
        if (prazo.hasExpired() || !m_socket->waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime())))) {
            desconectar();
            throw falha(QStringLiteral("o servidor não respondeu a tempo."));
        }
        dados += m_socket->readAll();
        if (dados.size() > TAMANHO_MAXIMO) {
            desconectar();
            throw falha(QStringLiteral("resposta grande demais."));
        }
    };
    dados += m_socket->readAll();
    int fimCabecalho;
    while ((fimCabecalho = int(dados.indexOf("\r\n\r\n"))) < 0)
        esperar();
    const QList<QByteArray> linhas = dados.left(fimCabecalho).split('\n');
    const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
    bool ok = false;
    status = inicio.value(1).toInt(&ok);
    if (!inicio.value(0).startsWith("HTTP/1.") || !ok) {
        desconectar();
        throw falha(QStringLiteral("resposta ilegível."));
    }
    qint64 tamanho = -1;
    bool fechar = false;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray l = linhas.at(i).trimmed();
        const qsizetype dois = l.indexOf(':');
        if (dois < 0)
            continue;
        const QByteArray nome = l.left(dois).trimmed().toLower();
        const QByteArray valor = l.mid(dois + 1).trimmed();
        if (nome == "content-length")
            tamanho = valor.toLongLong(&ok);
        else if (nome == "connection")
            fechar = valor.toLower() == "close";
    }
    if (tamanho < 0 || tamanho > TAMANHO_MAXIMO || !ok) {
        desconectar();
        throw falha(QStringLiteral("resposta sem tamanho."));
    }
    const qint64 inicioCorpo = fimCabecalho + 4;
    while (dados.size() - inicioCorpo < tamanho)
        esperar();
    const QByteArray corpo = dados.mid(inicioCorpo, tamanho);
    if (fechar)
        desconectar();
    return corpo;
}

TabelaMemoria ClienteORV::_CarregaEmpresa(const QString &Empresa)
{
    return chamar(QStringLiteral("_CarregaEmpresa"), {Empresa});
}

TabelaMemoria ClienteORV::_ConsultaDividaAtivaManual(const QString &Empresa, const QString &Cadastro,
                                                     const QString &Modulo, const QString &DataRef,
                                                     const QString &MovtoINI, const QString &MovtoFIM,
                                                     const QString &tipoDivida, const QString &tipoSituacao)
{
    return chamar(QStringLiteral("_ConsultaDividaAtivaManual"),
                  {Empresa, Cadastro, Modulo, DataRef, MovtoINI, MovtoFIM, tipoDivida, tipoSituacao});
}
