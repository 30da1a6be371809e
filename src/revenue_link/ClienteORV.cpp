/*
 * Calls the revenue server by HTTP POST over a blocking TCP socket, with one request for each
 * connection. chamar runs the whole path: conexaoNova supplies an unused socket, corpoChamada
 * writes the JSON body, receber gathers bytes until lerResposta finds a complete answer, and
 * pacoteDaResposta takes out the packet that becomes a table. m_socket and m_usada carry the state
 * between calls. A successful call may leave its socket open, but m_usada keeps the next call from
 * using it.
 */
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

// The method's name is appended to this path, as in
// "/datasnap/rest/TdtmFinanceiro/_CarregaEmpresa".
const QByteArray CAMINHO = QByteArrayLiteral("/datasnap/rest/TdtmFinanceiro/");
// Headers and packets of the revenue server are small; an answer larger than this is not one of its.
constexpr qint64 TAMANHO_MAXIMO = 64 * 1024 * 1024;
// Bounds what is gathered while the blank line that ends the headers has not come.
constexpr qsizetype CABECALHO_MAXIMO = 64 * 1024;
// A server's text is shown in a message box: long enough for any real explanation, short enough for a box.
constexpr qsizetype TEXTO_MAXIMO = 500;

ErroAplicacao falha(const QString &texto)
{
    return ErroAplicacao(QStringLiteral("Servidor ORV: %1").arg(texto));
}

// A text from the server as a message shows it: control characters as blanks, cut when very long.
QString limpo(QString t)
{
    // Control characters become blanks first because simplified() joins only white space; a
    // character such as 0x01 would stay in the text. "a\r\n\tb" comes out as "a b".
    for (QChar &c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    t = t.simplified();
    if (t.size() > TEXTO_MAXIMO)
        t = t.left(TEXTO_MAXIMO) + QStringLiteral("...");
    return t;
}

// The explanation inside the "error" member, whatever its shape: a text, an object with a message (as
// other servers of the suite write it), a list of texts.
QString textoDoErro(const QJsonValue &v, int profundidade = 0)
{
    // Stops the recursion on deeply nested values: the outermost value is level 0, level 8 is
    // still read and anything deeper counts as no text.
    if (profundidade > 8)
        return {};
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return QString::number(v.toDouble());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: {
        QStringList partes;
        for (const QJsonValue &item : v.toArray()) {
            const QString t = textoDoErro(item, profundidade + 1).trimmed();
            if (!t.isEmpty())
                partes << t;
        }
        return partes.join(QLatin1Char(' '));
    }
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        static const char *const CHAVES[] = {"message",   "mensagem", "text",    "texto", "description",
                                             "descricao", "detail",   "detalhe", "error", "erro"};
        // The order of CHAVES decides, not the order of the object: {"detail":"x","Message":"y"}
        // gives "y". A key whose value yields no text is passed over and the next one tried.
        for (const char *chave : CHAVES)
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.key().compare(QLatin1String(chave), Qt::CaseInsensitive) == 0) {
                    const QString t = textoDoErro(it.value(), profundidade + 1).trimmed();
                    if (!t.isEmpty())
                        return t;
                }
        // None of the known keys gave a text, so the texts of the other members are joined:
        // {"a":"x","b":"y"} gives "x - y".
        QStringList partes;
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.value().isString() && !it.value().toString().trimmed().isEmpty())
                partes << it.value().toString().trimmed();
        if (!partes.isEmpty())
            return partes.join(QStringLiteral(" - "));
        // With no text at all, the object itself is shown as compact JSON rather than losing what
        // the server said.
        return o.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    // Null and undefined give an empty text, which the callers replace with a general message.
    default:
        return {};
    }
}

// The object of a JSON body; nullopt when the body is not one.
std::optional<QJsonObject> objetoJson(const QByteArray &corpo)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !d.isObject())
        return std::nullopt;
    return d.object();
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
    // The port is kept as text and checked only here. The upper limit matters because of the
    // quint16 below: 70000 would wrap round to 4464 and reach another port.
    const int porta = m_porta.trimmed().toInt(&ok);
    if (!ok || porta <= 0 || porta > 65535)
        throw falha(QStringLiteral("porta \"%1\" inválida.").arg(m_porta));
    if (m_host.trimmed().isEmpty())
        throw falha(QStringLiteral("servidor não informado."));
    m_socket = std::make_unique<QTcpSocket>();
    m_usada = false;
    m_socket->connectToHost(m_host.trimmed(), quint16(porta));
    if (!m_socket->waitForConnected(m_esperaMs)) {
        // The error text is taken before reset() destroys the socket that holds it. After a
        // failure m_socket is null, so conectado() answers false.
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
    // abort() closes at once and drops data still unsent, so disconnecting does not wait for the
    // server.
    m_socket->abort();
    m_socket.reset();
    m_usada = false;
}

// Leaves a socket that has carried no request, or throws as conectar does. The first call after
// conectar() takes the connection already open; later calls open another. conectado() is asked
// twice because the zero wait in between lets the socket notice a close by the server.
void ClienteORV::conexaoNova()
{
    // A connection opened and not used yet serves, unless the server has closed it meanwhile or has sent
    // something on it unasked (which would otherwise be read as this call's answer).
    if (conectado() && !m_usada && m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(0) &&
        conectado())
        return;
    conectar();
}

QByteArray ClienteORV::corpoChamada(const QStringList &parametros)
{
    // The parameters travel by position, all as texts: a single "1" gives {"_parameters":["1"]}.
    QJsonObject o;
    o.insert(QStringLiteral("_parameters"), QJsonArray::fromStringList(parametros));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Reads the whole buffer from its start at each call and keeps nothing between calls. nullopt
// means that more bytes are needed; an answer that cannot become valid throws at once, without
// waiting for the rest.
std::optional<ClienteORV::Resposta> ClienteORV::lerResposta(const QByteArray &dados)
{
    const qsizetype fimCabecalho = dados.indexOf("\r\n\r\n");
    if (fimCabecalho < 0) {
        if (dados.size() > CABECALHO_MAXIMO)
            throw falha(QStringLiteral("resposta ilegível (cabeçalho grande demais)."));
        return std::nullopt;
    }
    if (fimCabecalho > CABECALHO_MAXIMO)
        throw falha(QStringLiteral("resposta ilegível (cabeçalho grande demais)."));
    // Splitting at the line feed leaves a carriage return at the end of the lines, which trimmed()
    // removes below.
    const QList<QByteArray> linhas = dados.left(fimCabecalho).split('\n');

    // "HTTP/1.1 200 OK"
    const QByteArray inicio = linhas.value(0).trimmed();
    // In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, so the code is the 3 characters from
    // 9, "404", and the reason is "Not Found". Without a second blank the code runs to the end of
    // the line and the reason is empty.
    const qsizetype espaco1 = inicio.indexOf(' ');
    const qsizetype espaco2 = espaco1 < 0 ? -1 : inicio.indexOf(' ', espaco1 + 1);
    const QByteArray codigo =
        espaco1 < 0 ? QByteArray() : inicio.mid(espaco1 + 1, espaco2 < 0 ? -1 : espaco2 - espaco1 - 1);
    // Exactly three digits are required, since toInt() alone would also take a sign. A bad code
    // becomes 0 and is refused by the test for less than 100.
    bool ok = codigo.size() == 3;
    for (const char c : codigo)
        ok = ok && c >= '0' && c <= '9';
    Resposta r;
    r.status = ok ? codigo.toInt() : 0;
    if (!inicio.startsWith("HTTP/1.") || r.status < 100)
        throw falha(QStringLiteral("resposta ilegível."));
    r.razao = espaco2 < 0 ? QByteArray() : inicio.mid(espaco2 + 1).trimmed();

    // -1 means that no length has been seen; 0 is a valid length, of an empty body.
    qint64 tamanho = -1;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray l = linhas.at(i).trimmed();
        if (l.isEmpty())
            continue;
        const qsizetype dois = l.indexOf(':');
        if (dois <= 0)
            throw falha(QStringLiteral("resposta ilegível (cabeçalho malformado)."));
        const QByteArray nome = l.left(dois).trimmed().toLower();
        const QByteArray valor = l.mid(dois + 1).trimmed();
        if (nome == "content-length") {
            // At most 18 digits always fit in a qint64, so toLongLong() cannot overflow. Signs are
            // refused too, which leaves -1 free as the mark for no length.
            bool numero = !valor.isEmpty() && valor.size() <= 18;
            for (const char c : valor)
                numero = numero && c >= '0' && c <= '9';
            const qint64 v = numero ? valor.toLongLong() : -1;
            // Two different lengths leave the end of the answer in doubt.
            if (!numero || (tamanho >= 0 && v != tamanho))
                throw falha(QStringLiteral("resposta com tamanho inválido."));
            tamanho = v;
        } else if (nome == "transfer-encoding") {
            throw falha(QStringLiteral("resposta em partes (Transfer-Encoding), que o programa não aceita."));
        } else if (nome == "connection") {
            r.fechar = valor.toLower() == "close";
        }
    }
    // The length is the only thing that tells where the body ends: the close of the connection is
    // not accepted as its end.
    if (tamanho < 0)
        throw falha(QStringLiteral("resposta sem tamanho."));
    // Tested before the body is complete, so an oversized answer is refused from its headers.
    if (tamanho > TAMANHO_MAXIMO)
        throw falha(QStringLiteral("resposta grande demais."));
    const qsizetype inicioCorpo = fimCabecalho + 4;
    if (dados.size() - inicioCorpo < tamanho)
        return std::nullopt;
    r.corpo = dados.mid(inicioCorpo, qsizetype(tamanho));
    // The size of the whole answer, headers included: with the blank line found at 100 and a body
    // of 20 it is 100 + 4 + 20 = 124. receber compares it with what arrived to find surplus bytes.
    r.tamanho = inicioCorpo + qsizetype(tamanho);
    return r;
}

QByteArray ClienteORV::pacoteDaResposta(const QByteArray &corpo)
{
    const std::optional<QJsonObject> o = objetoJson(corpo);
    if (!o)
        throw falha(QStringLiteral("resposta ilegível."));
    // An "error" member decides even when a "result" comes with it or when its value is null; the
    // latter gives the message without explanation.
    if (o->contains(QStringLiteral("error"))) {
        const QString texto = limpo(textoDoErro(o->value(QStringLiteral("error"))));
        throw falha(texto.isEmpty() ? QStringLiteral("o servidor recusou a chamada, sem explicar.") : texto);
    }
    // toArray() gives an empty array when "result" is absent or is not a list, so those cases end
    // in the same failure as a wrong number of items.
    const QJsonArray r = o->value(QStringLiteral("result")).toArray();
    if (r.size() != 1 || !r.at(0).isString())
        throw falha(QStringLiteral("resposta sem o pacote de dados."));
    return r.at(0).toString().toUtf8();
}

QString ClienteORV::textoDaRecusa(const QString &metodo, const Resposta &r)
{
    // The server's own explanation is preferred. Otherwise the message is made from the status
    // line, such as "_CarregaEmpresa respondeu com o código 500 (Internal Server Error)."
    if (const std::optional<QJsonObject> o = objetoJson(r.corpo)) {
        const QString texto = limpo(textoDoErro(o->value(QStringLiteral("error"))));
        if (!texto.isEmpty())
            return texto;
    }
    const QString razao = limpo(QString::fromLatin1(r.razao.left(80)));
    return QStringLiteral("%1 respondeu com o código %2%3.")
        .arg(metodo)
        .arg(r.status)
        .arg(razao.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(razao));
}

TabelaMemoria ClienteORV::chamar(const QString &metodo, const QStringList &parametros)
{
    conexaoNova();
    const QByteArray corpo = corpoChamada(parametros);
    QByteArray pedido =
        QByteArrayLiteral("POST ") + CAMINHO + metodo.toLatin1() + QByteArrayLiteral(" HTTP/1.1\r\n");
    pedido += QByteArrayLiteral("Host: ") + m_host.toUtf8() + ':' + m_porta.trimmed().toLatin1() + "\r\n";
    pedido += QByteArrayLiteral("Content-Type: application/json; charset=utf-8\r\n");
    pedido += QByteArrayLiteral("DSAutentica: ") + m_autenticacao.toUtf8() + "\r\n";
    // Counts the bytes of the encoded JSON, not its characters; the empty line after it ends the
    // headers.
    pedido += QByteArrayLiteral("Content-Length: ") + QByteArray::number(corpo.size()) + "\r\n\r\n";
    pedido += corpo;
    // Marked before the write, so that a connection on which the sending fails is never taken for
    // an unused one.
    m_usada = true;
    m_socket->write(pedido);
    // Covers the sending alone. Connecting and receiving each have their own m_esperaMs, so a call
    // can last longer than that value.
    const QDeadlineTimer prazo(m_esperaMs);
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(qMax<qint64>(1, prazo.remainingTime())))) {
            desconectar();
            throw falha(QStringLiteral("o envio de %1 não terminou a tempo.").arg(metodo));
        }
    const Resposta r = receber(metodo);
    // r holds its own copy of the body, so the socket can go before the answer is interpreted.
    if (r.fechar)
        desconectar();
    // A failed call leaves no connection behind: it has carried its request and will carry no other, and
    // the caller sees the link down, whether or not the server has closed its side yet.
    try {
        if (r.status != 200)
            throw falha(textoDaRecusa(metodo, r));
        return lerPacoteBytes(pacoteDaResposta(r.corpo), metodo);
    } catch (...) {
        desconectar();
        throw;
    }
}

ClienteORV::Resposta ClienteORV::receber(const QString &metodo)
{
    const QDeadlineTimer prazo(m_esperaMs);
    QByteArray dados = m_socket->readAll();
    // Closes the connection and returns the exception for the caller to throw. The text is built
    // before the call, while m_socket still exists; the last throw of this method needs that for
    // errorString().
    auto fracassar = [this](const QString &texto) {
        desconectar();
        return falha(texto);
    };
    // lerResposta does not touch the socket, so the connection is closed here when it refuses the
    // bytes.
    auto analisar = [&]() {
        try {
            return lerResposta(dados);
        } catch (const ErroAplicacao &) {
            desconectar();
            throw;
        }
    };
    for (;;) {
        if (const std::optional<Resposta> r = analisar()) {
            // One call, one answer: anything after it (a second answer, stray bytes) makes the answer
            // doubtful. What has arrived by now is looked at; what comes later stays on this connection,
            // which carries no other request.
            if (dados.size() == r->tamanho && m_socket->bytesAvailable() == 0 && !r->fechar && conectado())
                m_socket->waitForReadyRead(0);
            if (dados.size() > r->tamanho || m_socket->bytesAvailable() > 0)
                throw fracassar(QStringLiteral("o servidor enviou mais dados do que a resposta a %1; a "
                                               "conexão foi fechada e a resposta, descartada.")
                                    .arg(metodo));
            return *r;
        }
        // Tested after the parsing, so an answer already complete is accepted even if the time has
        // just run out.
        if (prazo.hasExpired())
            throw fracassar(QStringLiteral("o servidor não respondeu a tempo."));
        const bool chegou = m_socket->waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime())));
        // Read whether or not the wait succeeded, because a wait that ends with the server's close
        // may still leave bytes to collect.
        dados += m_socket->readAll();
        if (chegou)
            continue;
        // Goes back to the top instead of returning, so that this answer also passes the test for
        // surplus bytes.
        if (analisar())
            continue; // the last bytes came with the close
        // The close is looked at before the time limit, so the message tells a server that hung up
        // from one that is slow; an empty buffer tells no answer from a partial one.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            throw fracassar(
                dados.isEmpty()
                    ? QStringLiteral("o servidor fechou a conexão sem responder a %1.").arg(metodo)
                    : QStringLiteral("o servidor fechou a conexão no meio da resposta a %1.").arg(metodo));
        if (m_socket->error() == QAbstractSocket::SocketTimeoutError || prazo.hasExpired())
            throw fracassar(QStringLiteral("o servidor não respondeu a tempo."));
        throw fracassar(
            QStringLiteral("a conexão falhou durante %1 (%2).").arg(metodo, m_socket->errorString()));
    }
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
    // Only the values are sent, not the parameter names, so the order of these eight texts must
    // match what the server's method expects.
    return chamar(QStringLiteral("_ConsultaDividaAtivaManual"),
                  {Empresa, Cadastro, Modulo, DataRef, MovtoINI, MovtoFIM, tipoDivida, tipoSituacao});
}
