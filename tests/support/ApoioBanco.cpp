/*
 * Prepares Firebird database files for the tests and puts them into the states a test needs:
 * filled, locked, slow, read-only or shut down. It works in two ways, through named QIBASE
 * connections inside this process and through gfix run as a separate process, and both first
 * settle the lock folder with prepararTravasFirebird. That choice, like the one made by
 * usarMotorClassico, lives in environment variables, so it also reaches child processes and must
 * come before the engine is first used. Failures are mostly recorded with QTest::qFail, which does
 * not leave the function, so callers must still check the returned value.
 */
#include "ApoioBanco.h"
#include "PastasTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <filesystem>
#include <unistd.h>

QString caminhoBancoModelo()
{
    return aplicBinaria("/db/modelo.fdb");
}

QString copiarBancoModelo(const QString &pasta, const QString &nome)
{
    const QString modelo = caminhoBancoModelo();
    if (!QFileInfo::exists(modelo)) {
        const QString msg = QStringLiteral("Banco modelo não encontrado: %1. Ele é montado pelo teste "
                                           "banco_modelo do ctest (fixture banco_modelo); rode o teste pelo "
                                           "ctest ou crie-o com db/criar_banco.sh %1 --demo.")
                                .arg(modelo);
        // qFail is called directly because the QFAIL macro expands to a plain return, which does
        // not fit a function that returns a value.
        QTest::qFail(qPrintable(msg), __FILE__, __LINE__);
        return {};
    }
    if (!QDir().mkpath(pasta)) {
        QTest::qFail(qPrintable(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta)), __FILE__,
                     __LINE__);
        return {};
    }
    const QString destino = QDir(pasta).absoluteFilePath(nome);
    // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first. If there
    // is none, remove just returns false.
    QFile::remove(destino);
    if (!QFile::copy(modelo, destino)) {
        QTest::qFail(qPrintable(QStringLiteral("Não foi possível copiar %1 para %2.").arg(modelo, destino)),
                     __FILE__, __LINE__);
        return {};
    }
    // QFile::copy also carries over the permissions of the source. Setting them here makes the
    // copy writable even when the model is read-only.
    QFile::setPermissions(destino,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return destino;
}

namespace
{

// Roda o gfix em modo embutido, como SYSDBA, com as opções dadas sobre o arquivo. Sem o gfix, ou se ele
// falhar, registra a falha do teste com o motivo e devolve false; o que ele escreveu vai para `texto`.
bool rodarGfix(const QStringList &opcoes, const QString &arquivo, QString *texto = nullptr)
{
    // Must precede the start of gfix, which inherits FIREBIRD_LOCK from this process.
    prepararTravasFirebird();
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty()) {
        QTest::qFail("gfix não encontrado (pacote firebird3.0-utils).", __FILE__, __LINE__);
        return false;
    }
    QProcess p;
    // With both channels merged, readAll below also returns what gfix writes to its error output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gfix, opcoes + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo});
    const bool terminou = p.waitForFinished(60000);
    // The order matters: the exit status and code mean something only once the process has
    // finished.
    if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // waitForFinished is also false when gfix never started. If it is still running, it is
        // killed and waited for, so that the QProcess is not destroyed with a live process.
        if (!terminou) {
            p.kill();
            p.waitForFinished(5000);
        }
        QTest::qFail(qPrintable(QStringLiteral("gfix %1 falhou em %2: %3 %4")
                                    .arg(opcoes.join(QLatin1Char(' ')), arquivo, p.errorString(),
                                         QString::fromLocal8Bit(p.readAll()))),
                     __FILE__, __LINE__);
        return false;
    }
    // Trimming turns output made only of line breaks into an empty text, which validarBanco's
    // callers read as a sound database.
    if (texto)
        *texto = QString::fromLocal8Bit(p.readAll()).trimmed();
    return true;
}

} // namespace

bool definirCacheDoBanco(const QString &arquivo, int paginas)
{
    return rodarGfix({QStringLiteral("-buffers"), QString::number(paginas)}, arquivo);
}

// Inserts all rows in one EXECUTE BLOCK, which avoids a round trip per row. The counter is padded
// to seven digits, so I = 12 gives "Z0000012"; the codes stay distinct up to 10,000,000 rows.
bool acrescentarReceitasSemNiveis(const QString &arquivo, int quantos)
{
    const QString conexao = QStringLiteral("receitas_sem_niveis");
    QString erro;
    {
        // db and q live in an inner block because removeDatabase, called by fecharConexao, needs
        // them destroyed first. The error text is copied to erro to outlive them.
        QSqlDatabase db = abrirBancoEmbutido(arquivo, conexao);
        QSqlQuery q(db);
        if (!db.isOpen())
            erro = db.lastError().text();
        else if (!q.exec(QStringLiteral(
                             "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < %1) DO BEGIN "
                             "INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES ('Z' || "
                             "LPAD(:I, 7, '0'), 'LINHA', '1112.02.00.00.00', 'S'); I = :I + 1; END END")
                             .arg(quantos)))
            erro = q.lastError().text();
    }
    // Closed before definirCacheDoBanco, so that gfix does not meet this process's own connection
    // to the file.
    fecharConexao(conexao);
    if (!erro.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("receitas sem níveis em %1: %2").arg(arquivo, erro)), __FILE__,
                     __LINE__);
        return false;
    }
    return definirCacheDoBanco(arquivo, 50);
}

int receitasSemNiveis(const QString &arquivo)
{
    const QString conexao = QStringLiteral("contar_receitas_sem_niveis");
    // Stays -1 if the opening, the query or the fetch fails, so a failure cannot pass for "none
    // left", which is 0.
    int n = -1;
    {
        QSqlDatabase db = abrirBancoEmbutido(arquivo, conexao);
        QSqlQuery q(db);
        if (db.isOpen() &&
            q.exec(QStringLiteral(
                "SELECT COUNT(*) FROM RECTAB WHERE CODRE_ORIGEM IS NOT NULL AND (N1 IS NULL OR "
                "N1 = '')")) &&
            q.next())
            n = q.value(0).toInt();
    }
    fecharConexao(conexao);
    return n;
}

QString validarBanco(const QString &arquivo)
{
    QString texto;
    // The reason returned is never empty, so a gfix that could not run is not taken for a sound
    // database.
    if (!rodarGfix({QStringLiteral("-v"), QStringLiteral("-full")}, arquivo, &texto))
        return QStringLiteral("gfix -v -full não pôde ser executado");
    return texto;
}

QString validarBancoSalvoVersoesOrfas(const QString &arquivo, int &orfas)
{
    // Cleared before the early return, so the caller does not keep a count from an earlier call.
    orfas = 0;
    const QString relato = validarBanco(arquivo);
    if (relato.isEmpty())
        return relato;
    // Only record-level warnings are looked into; any other line stays in what is returned.
    const QRegularExpression avisos(QStringLiteral("^Number of record level warnings\\s*:\\s*(\\d+)$"));
    int avisosDeRegistro = 0;
    QStringList outros;
    // Sorts the report line by line. With "Summary of validation errors" and "Number of record
    // level warnings : 3", avisosDeRegistro becomes 3 and outros stays empty; a line about page
    // errors would go to outros.
    for (const QString &linha : relato.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString l = linha.trimmed();
        // The heading carries no finding; if it were kept, the result could never be empty once
        // gfix had reported something.
        if (l == QLatin1String("Summary of validation errors"))
            continue;
        if (const auto m = avisos.match(l); m.hasMatch()) {
            avisosDeRegistro = m.captured(1).toInt();
            continue;
        }
        outros << l;
    }
    if (avisosDeRegistro > 0) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("fbsvcmgr"),
                {QStringLiteral("service_mgr"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                 QStringLiteral("action_validate"), QStringLiteral("dbname"), arquivo});
        // A run that fails needs no branch of its own: if no orphan line is read, orfas stays 0,
        // differs from avisosDeRegistro and is reported below.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
        }
        const QRegularExpression orfa(QStringLiteral("Warning: Relation has (\\d+) orphan backversions"));
        // The orphans are reported per relation, so the counts are added up: lines with 2 and 1
        // give orfas = 3.
        for (const QString &linha : QString::fromLocal8Bit(p.readAll()).split(QLatin1Char('\n'))) {
            if (const auto m = orfa.match(linha); m.hasMatch())
                orfas += m.captured(1).toInt();
        }
        // The two counts must agree for the warnings to be dismissed. With 3 warnings and 2
        // orphans a line is added, and the result is no longer empty.
        if (orfas != avisosDeRegistro)
            outros << QStringLiteral("%1 avisos de registro, %2 deles de versões órfãs")
                          .arg(avisosDeRegistro)
                          .arg(orfas);
    }
    return outros.join(QLatin1Char('\n'));
}

bool usarMotorClassico(const QString &pasta)
{
    namespace fs = std::filesystem;
    const QString raiz = QDir(pasta).filePath(QStringLiteral("firebird"));
    const QString travas = QDir(pasta).filePath(QStringLiteral("travas"));
    // The overloads that take an error_code report failures through it instead of throwing, which
    // would cut the test short.
    std::error_code ec;
    fs::create_directories(fs::path(pasta.toStdString()), ec);
    fs::copy(fs::path(QStringLiteral(APLIC_FIREBIRD_RAIZ).toStdString()), fs::path(raiz.toStdString()),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    // Links are copied as links, so opening firebird.conf for writing could change the file it
    // points to. Removing it first makes the new one a plain file inside the copy.
    if (!ec)
        fs::remove(fs::path(QDir(raiz).filePath(QStringLiteral("firebird.conf")).toStdString()), ec);
    QFile conf(QDir(raiz).filePath(QStringLiteral("firebird.conf")));
    // Evaluated left to right, so nothing is written after a failed copy. The flush makes a write
    // error show here rather than go unnoticed when the file is closed.
    if (ec || !QDir().mkpath(travas) || !conf.open(QIODevice::WriteOnly) ||
        conf.write("ServerMode = Classic\n") < 0 || !conf.flush()) {
        QTest::qFail(qPrintable(QStringLiteral("Não foi possível preparar o motor em modo Classic em %1: %2")
                                    .arg(pasta, QString::fromStdString(ec.message()))),
                     __FILE__, __LINE__);
        return false;
    }
    // Set only once the folders are ready. With FIREBIRD_LOCK defined, prepararTravasFirebird
    // returns at once and keeps this lock folder.
    qputenv("FIREBIRD", QFile::encodeName(raiz));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(travas));
    return true;
}

bool segurarRegistros(const QString &arquivo, const QString &conexao, const QString &comando)
{
    // db is only a handle: the connection stays registered under its name after the return, and
    // with it the open transaction that holds the records.
    QSqlDatabase db = abrirBancoEmbutido(arquivo, conexao);
    // The transaction has to begin before the statement; otherwise the driver would commit the
    // change by itself and hold nothing.
    if (!db.isOpen() || !db.transaction()) {
        QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(comando)) {
        QTest::qFail(qPrintable(comando + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
        return false;
    }
    return true;
}

bool executarNoBanco(const QString &arquivo, const QStringList &comandos)
{
    const QString conexao = QStringLiteral("executar_no_banco");
    bool ok = true;
    {
        QSqlDatabase db = abrirBancoEmbutido(arquivo, conexao);
        // When the database does not open, ok is already false and the loop ends at its first
        // check, without trying any statement.
        ok = db.isOpen();
        if (!ok)
            QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
        for (const QString &c : comandos) {
            if (!ok)
                break;
            QSqlQuery q(db);
            if (!q.exec(c)) {
                QTest::qFail(qPrintable(c + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
                // Stops the remaining statements; those that ran before have already been
                // committed and are not undone.
                ok = false;
            }
        }
    }
    fecharConexao(conexao);
    return ok;
}

QString corpoGatilhoDemorado(int ms, const QString &condicao, const QString &antes)
{
    // CAST('NOW' AS TIMESTAMP) reads the clock at each evaluation. CURRENT_TIMESTAMP keeps one
    // value throughout the statement, so a loop based on it would not end.
    const QString espera =
        QStringLiteral("T = CAST('NOW' AS TIMESTAMP); WHILE (DATEDIFF(MILLISECOND FROM T TO CAST('NOW' AS "
                       "TIMESTAMP)) < %1) DO I = I + 1;")
            .arg(ms);
    // The statements of antes stay outside the IF and run even when condicao does not hold. They
    // are concatenated rather than passed through arg(), so a "%1" in them is left alone.
    return QStringLiteral("AS DECLARE I INTEGER = 0; DECLARE T TIMESTAMP; BEGIN ") + antes +
           QLatin1Char(' ') +
           (condicao.isEmpty() ? espera : QStringLiteral("IF (%1) THEN BEGIN %2 END").arg(condicao, espera)) +
           QStringLiteral(" END");
}

QStringList gatilhosGravacaoLongaRECTAB()
{
    return {QStringLiteral("CREATE TRIGGER RECTAB_DEMORADA FOR RECTAB BEFORE UPDATE ") +
            corpoGatilhoDemorado(10000)};
}

// The first trigger marks the transaction with a context variable, and the second waits only if it
// finds the mark. In a transaction that updated no row of RECTAB the variable is null, the
// comparison is not true and the roll-back is not delayed.
QStringList gatilhosDesfazerLongoRECTAB()
{
    return {QStringLiteral("CREATE TRIGGER RECTAB_MARCADA FOR RECTAB BEFORE UPDATE ") +
                corpoGatilhoDemorado(300, {},
                                     QStringLiteral("RDB$SET_CONTEXT('USER_TRANSACTION', 'RECTAB', '1');")),
            QStringLiteral("CREATE TRIGGER DESFAZER_DEMORADO ON TRANSACTION ROLLBACK ") +
                corpoGatilhoDemorado(5000,
                                     QStringLiteral("RDB$GET_CONTEXT('USER_TRANSACTION', 'RECTAB') = '1'"))};
}

// The monitoring tables show a snapshot fixed for the transaction that reads them. To poll for a
// change, conexao must not be inside a transaction left open, or the same count would come back.
// CONTAINING ignores case.
int instrucoesEmExecucao(const QString &conexao, const QString &trecho)
{
    QSqlQuery q(QSqlDatabase::database(conexao));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                             "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING ?"));
    q.addBindValue(trecho);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

int instrucoesAguardandoRegistro(const QString &conexao, const QString &trecho)
{
    QSqlQuery q(QSqlDatabase::database(conexao));
    // Each statement is joined to its own record counters through MON$STAT_ID, so a wait by
    // another statement does not count for this one.
    q.prepare(
        QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = "
                       "S.MON$STAT_ID WHERE S.MON$STATE = 1 AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                       "AND R.MON$RECORD_WAITS > 0 AND S.MON$SQL_TEXT CONTAINING ?"));
    q.addBindValue(trecho);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

bool colocarEmModoSomenteLeitura(const QString &arquivo)
{
    return rodarGfix({QStringLiteral("-mode"), QStringLiteral("read_only")}, arquivo);
}

bool desligarBanco(const QString &arquivo, const QString &modo)
{
    // With -force 0 the shutdown does not wait for open connections to end by themselves: they are
    // cut off at once.
    return rodarGfix({QStringLiteral("-shut"), modo, QStringLiteral("-force"), QStringLiteral("0")}, arquivo);
}

QSqlDatabase abrirBancoEmbutido(const QString &arquivo, const QString &nomeConexao)
{
    // The engine takes its lock folder from the environment when it starts, so this has to come
    // before open().
    prepararTravasFirebird();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao);
    // A plain path without a host name is what makes the client library use the embedded engine
    // instead of a server.
    db.setDatabaseName(arquivo);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
    db.open();
    return db;
}

void fecharConexao(const QString &nomeConexao)
{
    {
        // The false keeps database() from opening a closed connection just to close it. The inner
        // block destroys the handle before removeDatabase, which would otherwise warn that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(nomeConexao, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao);
}

void prepararTravasFirebird()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QByteArray padrao = "/tmp/firebird";
    // Goes on only when the folder exists and cannot be written to. If it is missing, the engine
    // can create it; if it is writable, the default serves.
    if (::access(padrao.constData(), F_OK) != 0 || ::access(padrao.constData(), W_OK) == 0)
        return;
    // The user's number keeps the folders of different users apart: for 1001 the name is
    // "firebird-1001" in the temporary folder.
    const QString propria = QDir::temp().absoluteFilePath(QStringLiteral("firebird-%1").arg(::getuid()));
    QDir().mkpath(propria);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(propria));
}
