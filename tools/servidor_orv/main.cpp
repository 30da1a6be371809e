// servidor-orv: a small stand-in for the revenue system's application server, for the tests and the demo.
//
//     servidor-orv <folder> [port]
//
// It listens on the loopback address only (port 0 or none: a free port) and writes "PORTA <n>" on standard
// output once listening. The authentication value it expects is a credential, so it never comes on the
// command line (which any user of the machine can read): it comes from the environment variable
// ORV_DSAUTENTICA, else from key DSAutentica of section [ORV] of "servidor-orv.ini" in the folder, else it
// is the suite's installation value. Each call (docs/servidor-orv.md) is answered with the data packet of a
// file of the folder: _CarregaEmpresa reads "_CarregaEmpresa.xml", _ConsultaDividaAtivaManual reads
// "_ConsultaDividaAtivaManual_<tipoDivida>.xml" (TRIB or NTRIB). Every call is written on standard output
// as "CHAMADA <method>|<input 1>|...", never with the authentication value. A call without the expected
// authentication, of an unknown method or with a missing file gets an error answer.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

namespace
{

const QByteArray CAMINHO = QByteArrayLiteral("/datasnap/rest/TdtmFinanceiro/");
constexpr qsizetype TAMANHO_MAXIMO = 1024 * 1024;

void escrever(const QByteArray &linha)
{
    std::fputs(linha.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray resposta(int status, const QJsonObject &corpo)
{
    const QByteArray json = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    const QByteArray texto = status == 200 ? "OK" : status == 401 ? "Unauthorized" : "Error";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + texto +
           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(json.size()) + "\r\n\r\n" + json;
}

QByteArray erro(int status, const QString &texto)
{
    return resposta(status, QJsonObject{{QStringLiteral("error"), texto}});
}

class Servidor : public QObject
{
  public:
    Servidor(QString pasta, QByteArray autenticacao)
        : m_pasta(std::move(pasta)), m_autenticacao(std::move(autenticacao))
    {
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { ler(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    m_buffers.remove(s);
                    s->deleteLater();
                });
            }
        });
    }

    bool ouvir(quint16 porta) { return m_servidor.listen(QHostAddress::LocalHost, porta); }
    quint16 porta() const { return m_servidor.serverPort(); }

  private:
    void ler(QTcpSocket *s)
    {
        QByteArray &b = m_buffers[s];
        b += s->readAll();
        if (b.size() > TAMANHO_MAXIMO) {
            s->abort();
            m_buffers.remove(s);
            return;
        }
        for (;;) {
            const qsizetype fim = b.indexOf("\r\n\r\n");
            if (fim < 0)
                return;
            const QList<QByteArray> linhas = b.left(fim).split('\n');
            qsizetype tamanho = 0;
            QByteArray autenticacao;
            for (const QByteArray &l : linhas) {
                const qsizetype dois = l.indexOf(':');
                if (dois < 0)
                    continue;
                const QByteArray nome = l.left(dois).trimmed().toLower();
                if (nome == "content-length")
                    tamanho = l.mid(dois + 1).trimmed().toLongLong();
                else if (nome == "dsautentica")
                    autenticacao = l.mid(dois + 1).trimmed();
            }
            if (b.size() < fim + 4 + tamanho)
                return;
            const QByteArray corpo = b.mid(fim + 4, tamanho);
            const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
            b.remove(0, fim + 4 + tamanho);
            s->write(atender(inicio.value(0), inicio.value(1), autenticacao, corpo));
        }
    }

    QByteArray atender(const QByteArray &verbo, const QByteArray &caminho, const QByteArray &autenticacao,
                       const QByteArray &corpo)
    {
        if (verbo != "POST" || !caminho.startsWith(CAMINHO))
            return erro(404, QStringLiteral("Caminho desconhecido."));
        const QString metodo = QString::fromLatin1(caminho.mid(CAMINHO.size()));
        const QJsonArray p =
            QJsonDocument::fromJson(corpo).object().value(QStringLiteral("_parameters")).toArray();
        QStringList entradas;
        for (const QJsonValue &v : p)
            entradas << v.toString();
        escrever("CHAMADA " + (QStringList{metodo} + entradas).join(QLatin1Char('|')).toUtf8());
        if (autenticacao != m_autenticacao)
            return erro(401, QStringLiteral("Autenticação recusada."));
        QString arquivo;
        if (metodo == QLatin1String("_CarregaEmpresa") && entradas.size() == 1)
            arquivo = QStringLiteral("_CarregaEmpresa.xml");
        else if (metodo == QLatin1String("_ConsultaDividaAtivaManual") && entradas.size() == 8 &&
                 QRegularExpression(QStringLiteral("^N?TRIB$")).match(entradas.at(6)).hasMatch())
            arquivo = QStringLiteral("_ConsultaDividaAtivaManual_%1.xml").arg(entradas.at(6));
        else
            return erro(400, QStringLiteral("Método ou parâmetros desconhecidos: %1.").arg(metodo));
        QFile f(QDir(m_pasta).filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly))
            return erro(500, QStringLiteral("Pacote %1 não encontrado.").arg(arquivo));
        return resposta(200,
                        QJsonObject{{QStringLiteral("result"), QJsonArray{QString::fromUtf8(f.readAll())}}});
    }

    QTcpServer m_servidor;
    QString m_pasta;
    QByteArray m_autenticacao;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// The value the server expects: the environment's, else the folder's configuration, else the default.
QByteArray autenticacao(const QString &pasta)
{
    const QByteArray doAmbiente = qgetenv("ORV_DSAUTENTICA");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    const QString ini = QDir(pasta).filePath(QStringLiteral("servidor-orv.ini"));
    if (QFile::exists(ini)) {
        const QString v =
            QSettings(ini, QSettings::IniFormat).value(QStringLiteral("ORV/DSAutentica")).toString();
        if (!v.isEmpty())
            return v.toUtf8();
    }
    return QByteArrayLiteral("20130415VORNARRC");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fputs("uso: servidor-orv <pasta> [porta]\n"
                   "A autenticação esperada vem da variável de ambiente ORV_DSAUTENTICA ou da chave\n"
                   "DSAutentica da seção [ORV] de servidor-orv.ini na pasta; nunca da linha de comando.\n",
                   stderr);
        return 2;
    }
    Servidor s(args.at(1), autenticacao(args.at(1)));
    if (!s.ouvir(quint16(args.value(2).toUInt()))) {
        std::fputs("servidor-orv: porta em uso\n", stderr);
        return 1;
    }
    escrever("PORTA " + QByteArray::number(s.porta()));
    return app.exec();
}
