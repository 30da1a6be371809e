// O cliente do servidor ORV diante de um servidor que responde por roteiro: cada chamada na sua própria
// conexão (uma resposta atrasada nunca chega à chamada seguinte), bytes além da resposta recusados, o
// texto do servidor nas recusas ({"error": ...} em texto, objeto ou lista), o código de um 5xx sem JSON, a
// conexão fechada sem resposta dita como tal; e o servidor de teste, que nunca recebe a autenticação pela
// linha de comando.
#include "ClienteORV.h"
#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "PastasTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace
{

// A server on the loopback address that follows a script, one entry per connection it accepts, on a thread
// of its own (the client blocks the test's thread while it waits).
class ServidorRoteiro
{
  public:
    struct Envio {
        int esperaMs = 0; // before these bytes
        QByteArray bytes;
    };
    struct Conexao {
        bool lerPedido = true; // wait for one whole request before sending
        QList<Envio> envios;
        bool fechar = true; // close after the last send; otherwise kept open until the server stops
    };

    explicit ServidorRoteiro(QList<Conexao> roteiro) : m_roteiro(std::move(roteiro))
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_escuta, 8) != 0 || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            return;
        m_porta = ntohs(a.sin_port);
        m_linha = std::thread([this] { rodar(); });
    }
    ~ServidorRoteiro()
    {
        m_parar = true;
        if (m_linha.joinable())
            m_linha.join();
        for (int s : m_abertas)
            ::close(s);
        if (m_escuta >= 0)
            ::close(m_escuta);
    }

    int porta() const { return m_porta; }
    int conexoes() const { return m_aceitas; }
    QList<QByteArray> pedidos() const
    {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_pedidos;
    }

  private:
    void rodar()
    {
        for (const Conexao &c : std::as_const(m_roteiro)) {
            int s = -1;
            while (!m_parar && s < 0) {
                pollfd p{m_escuta, POLLIN, 0};
                if (::poll(&p, 1, 50) > 0)
                    s = ::accept(m_escuta, nullptr, nullptr);
            }
            if (s < 0)
                return;
            ++m_aceitas;
            if (c.lerPedido && !lerPedido(s)) {
                ::close(s);
                continue;
            }
            for (const Envio &e : c.envios) {
                for (int t = 0; t < e.esperaMs && !m_parar; t += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                qsizetype feito = 0;
                while (feito < e.bytes.size()) {
                    const ssize_t k =
                        ::send(s, e.bytes.constData() + feito, size_t(e.bytes.size() - feito), MSG_NOSIGNAL);
                    if (k <= 0)
                        break;
                    feito += k;
                }
            }
            if (c.fechar)
                ::close(s);
            else
                m_abertas.append(s);
        }
    }

    // One request: its head, then Content-Length bytes of body.
    bool lerPedido(int s)
    {
        QByteArray b;
        char buf[4096];
        for (;;) {
            const qsizetype fim = b.indexOf("\r\n\r\n");
            if (fim >= 0) {
                qsizetype tamanho = 0;
                for (const QByteArray &l : b.left(fim).split('\n'))
                    if (l.toLower().startsWith("content-length:"))
                        tamanho = l.mid(15).trimmed().toLongLong();
                if (b.size() >= fim + 4 + tamanho) {
                    std::lock_guard<std::mutex> l(m_mutex);
                    m_pedidos.append(b.left(fim + 4 + tamanho));
                    return true;
                }
            }
            pollfd p{s, POLLIN, 0};
            if (m_parar)
                return false;
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t k = ::recv(s, buf, sizeof buf, 0);
            if (k <= 0)
                return false;
            b.append(buf, k);
        }
    }

    QList<Conexao> m_roteiro;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_aceitas{0};
    std::thread m_linha;
    QList<int> m_abertas;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_pedidos;
};

QByteArray respostaHttp(int status, const QByteArray &razao, const QByteArray &corpo)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + razao +
           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo;
}

// A 200 answer of _CarregaEmpresa naming the company.
QByteArray empresa(const QString &nome)
{
    TabelaMemoria t(
        {DefCampo::texto(QStringLiteral("NOME_EMP"), 60), DefCampo::texto(QStringLiteral("CNPJ_EMP"), 18)});
    t.acrescentar({nome, QStringLiteral("11222333000181")});
    t.mesclarAlteracoes();
    const QJsonObject o{
        {QStringLiteral("result"), QJsonArray{QString::fromUtf8(gerarPacote(t, FormaPacote::XmlUtf8))}}};
    return respostaHttp(200, "OK", QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString nomeDaEmpresa(ClienteORV &c)
{
    const TabelaMemoria t = c._CarregaEmpresa(QStringLiteral("1"));
    return t.vazia() ? QString() : t.texto(0, QStringLiteral("NOME_EMP"));
}

// The message of the failed call; empty when it did not fail.
QString falhaDaChamada(ClienteORV &c)
{
    try {
        c._CarregaEmpresa(QStringLiteral("1"));
    } catch (const ErroAplicacao &e) {
        return e.mensagem();
    }
    return {};
}

class TstClienteORV : public QObject
{
    Q_OBJECT

    static std::unique_ptr<ClienteORV> cliente(int porta, int esperaMs = 10000)
    {
        return std::make_unique<ClienteORV>(QStringLiteral("127.0.0.1"), QString::number(porta),
                                            QStringLiteral("12345678TESTEORV"), esperaMs);
    }

  private slots:
    // Whatever a server sends after its answer stays on the connection of that call: the next call, at
    // once or later, reads its own answer on a new connection.
    void respostaAtrasadaNaoChegaAOutraChamada_data()
    {
        QTest::addColumn<int>("intervalo");
        QTest::newRow("chamada seguinte depois da resposta atrasada") << 400;
        QTest::newRow("chamada seguinte logo em seguida") << 0;
    }
    void respostaAtrasadaNaoChegaAOutraChamada()
    {
        QFETCH(int, intervalo);
        ServidorRoteiro s(
            {{true,
              {{0, empresa(QStringLiteral("PRIMEIRA"))}, {150, empresa(QStringLiteral("ATRASADA"))}},
              false},
             {true, {{0, empresa(QStringLiteral("SEGUNDA"))}}, false},
             {true, {{0, empresa(QStringLiteral("TERCEIRA"))}}, false}});
        QVERIFY(s.porta() > 0);
        auto c = cliente(s.porta());
        c->conectar();
        QCOMPARE(nomeDaEmpresa(*c), QStringLiteral("PRIMEIRA"));
        QTest::qWait(intervalo);
        QCOMPARE(nomeDaEmpresa(*c), QStringLiteral("SEGUNDA"));
        QTest::qWait(300);
        QCOMPARE(nomeDaEmpresa(*c), QStringLiteral("TERCEIRA"));
        QCOMPARE(s.conexoes(), 3);
        QCOMPARE(s.pedidos().size(), 3);
        // The credential travels in its header, as the protocol has it.
        QVERIFY(s.pedidos().first().contains("\r\nDSAutentica: 12345678TESTEORV\r\n"));
    }

    // A connection opened before the call and not used: one the server has closed meanwhile, or one on
    // which it has sent something unasked, is replaced before the request goes.
    void conexaoOciosaInvalidaESubstituida_data()
    {
        QTest::addColumn<QByteArray>("enviado");
        QTest::newRow("fechada pelo servidor") << QByteArray();
        QTest::newRow("resposta sem pedido") << empresa(QStringLiteral("SEM PEDIDO"));
    }
    void conexaoOciosaInvalidaESubstituida()
    {
        QFETCH(QByteArray, enviado);
        ServidorRoteiro s({{false, {{0, enviado}}, enviado.isEmpty()},
                           {true, {{0, empresa(QStringLiteral("CERTA"))}}, false}});
        auto c = cliente(s.porta());
        c->conectar();
        QTest::qWait(200);
        QCOMPARE(nomeDaEmpresa(*c), QStringLiteral("CERTA"));
        QCOMPARE(s.conexoes(), 2);
        QCOMPARE(s.pedidos().size(), 1);
    }

    void recusas_data()
    {
        QTest::addColumn<QByteArrayList>("envios");
        QTest::addColumn<QString>("mensagem");
        const auto um = [](const QByteArray &b) { return QByteArrayList{b}; };
        // clang-format off
        QTest::newRow("erro em objeto") << um(respostaHttp(500, "Internal Server Error", R"({"error":{"code":17,"message":"Banco do ORV fora do ar"}})")) << "Servidor ORV: Banco do ORV fora do ar";
        QTest::newRow("erro em objeto sem message") << um(respostaHttp(500, "Error", R"({"error":{"classe":"EDatabaseError","texto":"Tabela EMPRESA travada"}})")) << "Servidor ORV: Tabela EMPRESA travada";
        QTest::newRow("erro em texto") << um(respostaHttp(401, "Unauthorized", R"({"error":"Autenticação recusada."})")) << "Servidor ORV: Autenticação recusada.";
        QTest::newRow("erro em lista") << um(respostaHttp(400, "Bad Request", R"({"error":["Método","desconhecido"]})")) << "Servidor ORV: Método desconhecido";
        QTest::newRow("erro numa resposta 200") << um(respostaHttp(200, "OK", R"({"error":{"mensagem":"Empresa 1 inexistente"}})")) << "Servidor ORV: Empresa 1 inexistente";
        QTest::newRow("5xx sem JSON") << um(respostaHttp(502, "Bad Gateway", "<html>proxy</html>")) << "Servidor ORV: _CarregaEmpresa respondeu com o código 502 (Bad Gateway).";
        QTest::newRow("5xx em JSON sem erro") << um(respostaHttp(503, "Service Unavailable", R"({"tente":"depois"})")) << "Servidor ORV: _CarregaEmpresa respondeu com o código 503 (Service Unavailable).";
        QTest::newRow("erro vazio") << um(respostaHttp(500, "Error", R"({"error":""})")) << "Servidor ORV: _CarregaEmpresa respondeu com o código 500 (Error).";
        QTest::newRow("fechada sem resposta") << QByteArrayList{} << "Servidor ORV: o servidor fechou a conexão sem responder a _CarregaEmpresa.";
        QTest::newRow("fechada no meio") << um("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"result\"") << "Servidor ORV: o servidor fechou a conexão no meio da resposta a _CarregaEmpresa.";
        QTest::newRow("duas respostas juntas") << um(empresa(QStringLiteral("A")) + empresa(QStringLiteral("B"))) << "Servidor ORV: o servidor enviou mais dados do que a resposta a _CarregaEmpresa; a conexão foi fechada e a resposta, descartada.";
        QTest::newRow("um byte a mais") << um(empresa(QStringLiteral("A")) + "\n") << "Servidor ORV: o servidor enviou mais dados do que a resposta a _CarregaEmpresa; a conexão foi fechada e a resposta, descartada.";
        QTest::newRow("sem tamanho") << um("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n{}") << "Servidor ORV: resposta sem tamanho.";
        QTest::newRow("dois tamanhos") << um("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}") << "Servidor ORV: resposta com tamanho inválido.";
        QTest::newRow("em partes") << um("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n") << "Servidor ORV: resposta em partes (Transfer-Encoding), que o programa não aceita.";
        QTest::newRow("não é HTTP") << um("SSH-2.0-OpenSSH\r\n\r\n") << "Servidor ORV: resposta ilegível.";
        // clang-format on
    }
    void recusas()
    {
        QFETCH(QByteArrayList, envios);
        QFETCH(QString, mensagem);
        QList<ServidorRoteiro::Envio> roteiro;
        for (const QByteArray &b : envios)
            roteiro.append({0, b});
        // The call waits long: a closed connection is told at once, not as a timeout.
        ServidorRoteiro s({{true, roteiro, true}, {true, {{0, empresa(QStringLiteral("DEPOIS"))}}, false}});
        auto c = cliente(s.porta(), 60000);
        QCOMPARE(falhaDaChamada(*c), mensagem);
        QVERIFY(!c->conectado());
        // The next call is whole again.
        QCOMPARE(nomeDaEmpresa(*c), QStringLiteral("DEPOIS"));
    }

    void servidorMudo()
    {
        ServidorRoteiro s({{true, {}, false}});
        auto c = cliente(s.porta(), 300);
        QCOMPARE(falhaDaChamada(*c), QStringLiteral("Servidor ORV: o servidor não respondeu a tempo."));
    }

    // The stand-in server: the credential comes from the environment or its folder's configuration; a
    // third argument (where the credential once went) is refused before it listens.
    void servidorDeTesteSemCredencialNaLinhaDeComando()
    {
        QTemporaryDir pasta;
        QProcess p;
        p.start(aplicBinaria("/bin/servidor-orv"),
                {pasta.path(), QStringLiteral("0"), QStringLiteral("12345678TESTEORV")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(p.readAllStandardError().contains("ORV_DSAUTENTICA"), "uso sem a variável");
        QVERIFY(!p.readAllStandardOutput().contains("PORTA"));
    }

    void servidorDeTesteLeCredencialDaConfiguracao_data()
    {
        QTest::addColumn<QString>("enviada");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("a da configuração") << "87654321CONFIGUR"
                                           << "";
        QTest::newRow("a padrão") << "20130415VORNARRC"
                                  << "Servidor ORV: Autenticação recusada.";
    }
    void servidorDeTesteLeCredencialDaConfiguracao()
    {
        QFETCH(QString, enviada);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        for (const QString &f : QDir(aplicFonte("/db/orv")).entryList(QDir::Files))
            QVERIFY(QFile::copy(aplicFonte("/db/orv/") + f, pasta.filePath(f)));
        QFile ini(pasta.filePath(QStringLiteral("servidor-orv.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[ORV]\nDSAutentica=87654321CONFIGUR\n");
        ini.close();
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.remove(QStringLiteral("ORV_DSAUTENTICA"));
        p.setProcessEnvironment(amb);
        p.start(aplicBinaria("/bin/servidor-orv"), {pasta.path()});
        QVERIFY(p.waitForStarted(10000));
        while (!p.canReadLine())
            QVERIFY(p.waitForReadyRead(10000));
        const QByteArray linha = p.readLine().trimmed();
        QVERIFY2(linha.startsWith("PORTA "), linha.constData());
        ClienteORV c(QStringLiteral("127.0.0.1"), QString::fromLatin1(linha.mid(6)), enviada, 10000);
        QCOMPARE(falhaDaChamada(c), mensagem);
        p.kill();
        p.waitForFinished(10000);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstClienteORV)
#include "tst_clienteorv.moc"
