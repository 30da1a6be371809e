/*
 * Runs a private Firebird server for a test: the constructor drives the whole start, and a failed
 * start leaves a stopped object with the reason in m_erro. The installation and its security
 * database are first copied to a temporary folder; then come a firebird.conf with a free loopback
 * port, the SYSDBA password, and the server process, polled until it accepts a connection. The
 * steps share the paths and port kept in the members, so their order matters: the copy sets the
 * paths that the configuration, isql-fb and the server then use.
 */
#include "ServidorFirebirdTeste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace
{

// Porta livre no laço local no momento da consulta (o núcleo escolhe uma porta efêmera).
quint16 portaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel to choose, and getsockname reads the choice back into end. If either
    // call fails, porta stays 0, which iniciar() takes as no port available.
    end.sin_port = 0;
    socklen_t tam = sizeof(end);
    quint16 porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&end), sizeof(end)) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&end), &tam) == 0)
        porta = ntohs(end.sin_port);
    ::close(s);
    return porta;
}

// A completed TCP handshake is the whole test: nothing is sent and the socket is closed at once.
// It shows that something listens on the port, not that a login would work.
bool aceitaConexao(quint16 porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    end.sin_port = htons(porta);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&end), sizeof(end)) == 0;
    ::close(s);
    return ok;
}

// The alphabet holds only letters and digits, so the password can stand inside the quoted SQL text
// of definirSenha() without escaping. Look-alikes such as l, I, O, 0 and 1 are left out.
QString senhaSorteada()
{
    static const char letras[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString senha;
    // sizeof also counts the closing null: 58 - 1 leaves 57 characters, and bounded(57) gives
    // indexes 0 to 56, so the null is never drawn.
    for (int i = 0; i < 16; ++i)
        senha += QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof(letras) - 1))]);
    return senha;
}

// The cut is by bytes, not lines: at most the last 2000, so the first line may be partial. A file
// that cannot be opened gives an empty string, and the message built in subir() simply lacks that
// part.
QString ultimasLinhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray tudo = f.readAll();
    return QString::fromLocal8Bit(tudo.right(2000));
}

// O ambiente dos processos do Firebird desta cópia: a raiz copiada e a pasta de travas própria.
QProcessEnvironment ambienteFirebird(const QString &raiz, const QString &travas)
{
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("FIREBIRD"), raiz);
    amb.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    return amb;
}

} // namespace

ServidorFirebirdTeste::ServidorFirebirdTeste()
{
    if (!m_temp.isValid()) {
        m_erro = QStringLiteral("Não foi possível criar a pasta temporária do servidor: %1")
                     .arg(m_temp.errorString());
        return;
    }
    // parar() clears a server left half started. It does not touch m_erro, so the reason is still
    // there for erro().
    if (!iniciar())
        parar();
}

// m_temp is the first member declared and so the last destroyed: the process is stopped here
// before its folder is deleted.
ServidorFirebirdTeste::~ServidorFirebirdTeste()
{
    parar();
}

// m_processo is null after parar() and after a failed construction; both read as not active.
bool ServidorFirebirdTeste::ativo() const
{
    return m_processo && m_processo->state() == QProcess::Running;
}

qint64 ServidorFirebirdTeste::pid() const
{
    return m_processo ? m_processo->processId() : 0;
}

QString ServidorFirebirdTeste::pasta() const
{
    return m_temp.path();
}

bool ServidorFirebirdTeste::iniciar()
{
    if (!prepararInstalacao())
        return false;
    // Outra aplicação pode tomar a porta entre a consulta e a subida do servidor: tenta de novo com outra.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        m_porta = portaLivre();
        if (m_porta == 0) {
            m_erro = QStringLiteral("Nenhuma porta livre em 127.0.0.1.");
            return false;
        }
        QSaveFile conf(QDir(m_raiz).filePath(QStringLiteral("firebird.conf")));
        if (!conf.open(QIODevice::WriteOnly)) {
            m_erro = QStringLiteral("Não foi possível gravar firebird.conf: %1").arg(conf.errorString());
            return false;
        }
        conf.write(QStringLiteral("RemoteServicePort = %1\n"
                                  "RemoteBindAddress = 127.0.0.1\n"
                                  "SecurityDatabase = %2\n")
                       .arg(m_porta)
                       .arg(m_seguranca)
                       .toUtf8());
        // commit() also fails if an earlier write did, so the result of write() needs no check of
        // its own.
        if (!conf.commit()) {
            m_erro = QStringLiteral("Não foi possível gravar firebird.conf: %1").arg(conf.errorString());
            return false;
        }
        // Once is enough: the password is stored in the copied security database, which later
        // attempts reuse with only the port changed. A failure here ends the start, since another
        // port would not help.
        if (tentativa == 0 && !definirSenha())
            return false;
        // Success is told by ativo(), not by an empty erro(): the message of a failed attempt
        // stays in m_erro even when the next one succeeds.
        if (subir())
            return true;
        parar();
    }
    return false;
}

// Copia a raiz do Firebird (com os vínculos simbólicos como estão) e o banco de segurança para a pasta
// temporária; o firebird.conf da cópia, que é um vínculo para /etc, é trocado por um arquivo próprio.
bool ServidorFirebirdTeste::prepararInstalacao()
{
    namespace fs = std::filesystem;
    const QString origemRaiz = QStringLiteral(APLIC_FIREBIRD_RAIZ);
    const QString origemSeguranca = QStringLiteral(APLIC_FIREBIRD_SEGURANCA);
    m_raiz = QDir(m_temp.path()).filePath(QStringLiteral("firebird"));
    m_seguranca = QDir(m_temp.path()).filePath(QStringLiteral("security3.fdb"));
    m_travas = QDir(m_temp.path()).filePath(QStringLiteral("travas"));

    // With an error_code, the filesystem calls report failure through ec instead of throwing out
    // of the constructor.
    std::error_code ec;
    fs::copy(fs::path(origemRaiz.toStdString()), fs::path(m_raiz.toStdString()),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        m_erro = QStringLiteral("Não foi possível copiar a instalação do Firebird (%1): %2")
                     .arg(origemRaiz, QString::fromStdString(ec.message()));
        return false;
    }
    // QSaveFile follows a symbolic link to its target, so the link must go before iniciar() writes
    // the file; otherwise the write would aim at the system's configuration.
    fs::remove(fs::path(QDir(m_raiz).filePath(QStringLiteral("firebird.conf")).toStdString()), ec);
    if (!QFile::copy(origemSeguranca, m_seguranca)) {
        m_erro = QStringLiteral("Não foi possível copiar o banco de segurança %1 (é preciso poder lê-lo: "
                                "root ou grupo firebird).")
                     .arg(origemSeguranca);
        return false;
    }
    // QFile::copy carries over the source's permissions. The copy has to be writable by this user,
    // as isql-fb changes it to set the password.
    QFile::setPermissions(m_seguranca, QFile::ReadOwner | QFile::WriteOwner);
    if (!QDir().mkpath(m_travas)) {
        m_erro = QStringLiteral("Não foi possível criar a pasta de travas %1.").arg(m_travas);
        return false;
    }
    m_senha = senhaSorteada();
    return true;
}

// A senha do SYSDBA é gravada no banco de segurança copiado, em modo embutido, antes de o servidor subir.
// Vai pela entrada padrão do isql-fb, nunca pela linha de comando.
bool ServidorFirebirdTeste::definirSenha()
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty()) {
        m_erro = QStringLiteral("isql-fb não encontrado (pacote firebird3.0-utils).");
        return false;
    }
    QProcess p;
    p.setProcessEnvironment(ambienteFirebird(m_raiz, m_travas));
    p.setProcessChannelMode(QProcess::MergedChannels);
    // -bail stops isql-fb at the first error, so that a refused statement shows in the exit code
    // checked below.
    p.start(isql, {QStringLiteral("-bail"), QStringLiteral("-q"), QStringLiteral("-user"),
                   QStringLiteral("SYSDBA"), m_seguranca});
    if (!p.waitForStarted(10000)) {
        m_erro = QStringLiteral("isql-fb não iniciou: %1").arg(p.errorString());
        return false;
    }
    p.write(QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1' USING PLUGIN Srp;\nCOMMIT;\n")
                .arg(m_senha)
                .toLatin1());
    // End of input is what makes isql-fb finish; without it the wait below would run to its 30
    // seconds.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        m_erro = QStringLiteral("isql-fb não terminou ao definir a senha do SYSDBA.");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_erro = QStringLiteral("isql-fb falhou ao definir a senha do SYSDBA: %1")
                     .arg(QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool ServidorFirebirdTeste::subir()
{
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessEnvironment(ambienteFirebird(m_raiz, m_travas));
    m_processo->setProcessChannelMode(QProcess::MergedChannels);
    // The output goes to a file because nobody reads the process's pipe while the test runs. The
    // file is truncated at each start, so it holds only the latest attempt.
    m_processo->setStandardOutputFile(QDir(m_temp.path()).filePath(QStringLiteral("servidor.log")));
    m_processo->setWorkingDirectory(m_temp.path());
    // Se o teste morrer sem passar pelo destrutor, o núcleo encerra o servidor junto.
    m_processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_processo->start(QStringLiteral(APLIC_FIREBIRD_SERVIDOR), {});
    if (!m_processo->waitForStarted(10000)) {
        m_erro = QStringLiteral("O servidor %1 não iniciou: %2")
                     .arg(QStringLiteral(APLIC_FIREBIRD_SERVIDOR), m_processo->errorString());
        return false;
    }
    QDeadlineTimer prazo(20000);
    while (!prazo.hasExpired()) {
        if (m_processo->state() != QProcess::Running)
            break;
        // A started process is not yet listening, so the port is tried about every 50 ms for up to
        // 20 seconds.
        if (aceitaConexao(m_porta))
            return true;
        QThread::msleep(50);
    }
    // Both log excerpts go in through one arg() call, so a "%3" that happens to occur in the first
    // is not taken for a placeholder.
    m_erro =
        QStringLiteral("O servidor Firebird não passou a atender na porta %1.\nSaída: %2\nfirebird.log: %3")
            .arg(m_porta)
            .arg(ultimasLinhas(QDir(m_temp.path()).filePath(QStringLiteral("servidor.log"))),
                 ultimasLinhas(QDir(m_raiz).filePath(QStringLiteral("firebird.log"))));
    return false;
}

QSqlDatabase ServidorFirebirdTeste::conectar(const QString &arquivo, const QString &nomeConexao,
                                             const QString &senha) const
{
    // Qt keeps the connection registered under nomeConexao after this returns, and adding the same
    // name again replaces the earlier one. The caller removes it with removeDatabase() once its
    // copies are gone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(m_porta);
    db.setDatabaseName(arquivo);
    db.setUserName(usuario());
    db.setPassword(senha);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
    db.open();
    return db;
}

// Asks first and kills only after 15 seconds, then waits at most 5 more. Resetting the pointer
// makes a second call return at once and lets subir() start with a new process.
void ServidorFirebirdTeste::parar()
{
    if (!m_processo)
        return;
    if (m_processo->state() != QProcess::NotRunning) {
        m_processo->terminate(); // SIGTERM ao id do processo do servidor
        if (!m_processo->waitForFinished(15000)) {
            m_processo->kill();
            m_processo->waitForFinished(5000);
        }
    }
    m_processo.reset();
}
