// Banco modelo montado de db/ (esquema e demonstração) e apoio de testes de banco: conexão embutida em
// WIN1252, chave automática das tabelas com CODIGO, erros do driver e servidor Firebird privado.
#include "ApoioBanco.h"
#include "ServidorFirebirdTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <memory>

namespace {

// Exercises the shared database helpers against real copies of the model database. Each test
// starts with an empty temporary folder, and most of them call abrirCopia, which copies the model
// there and opens it under one fixed connection name; cleanup then closes that connection and
// drops the folder, so changes made by one test or data row never reach the next. codigoAutomatico
// instead keeps one copy open across its rows, under a second connection name, until
// cleanupTestCase. servidorPrivado reaches its copy through a running server and also checks that
// the server process is gone at the end.
class TstBancoModelo : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void valoresDeDemonstracao();
    void textoWin1252_data();
    void textoWin1252();
    void tipoDosDocumentosAlargado();
    void codigoAutomatico_data();
    void codigoAutomatico();
    void codigosDeErro_data();
    void codigosDeErro();
    void servidorPrivado();

  private:
    QSqlDatabase abrirCopia();

    // Held by pointer so that init can replace it: a new folder for each test function and each
    // data row.
    std::unique_ptr<QTemporaryDir> m_pasta;
    // Lives as long as the test object, because the copy inside it serves all rows of
    // codigoAutomatico.
    QTemporaryDir m_pastaChaves;
};

static const QString kConexao = QStringLiteral("tst_bancomodelo");
// A separate name keeps the shared connection out of reach of cleanup, which closes only kConexao
// after every row.
static const QString kConexaoChaves = QStringLiteral("tst_bancomodelo_chaves");

void TstBancoModelo::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
}

void TstBancoModelo::cleanup()
{
    // The connection is closed before the folder is deleted, so the database file is no longer in
    // use when it is removed.
    fecharConexao(kConexao);
    m_pasta.reset();
}

void TstBancoModelo::cleanupTestCase()
{
    fecharConexao(kConexaoChaves);
}

// Returns an invalid handle when the copy fails and a closed one when opening fails, so callers
// must check isOpen() before using it. QVERIFY cannot be used here because its bare return does
// not fit a function that returns a value; qFail records the driver's message, but it does not end
// the calling test.
QSqlDatabase TstBancoModelo::abrirCopia()
{
    const QString arquivo = copiarBancoModelo(m_pasta->path());
    if (arquivo.isEmpty())
        return {};
    QSqlDatabase db = abrirBancoEmbutido(arquivo, kConexao);
    if (!db.isOpen())
        QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
    return db;
}

void TstBancoModelo::valoresDeDemonstracao()
{
    QSqlDatabase db = abrirCopia();
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY2(q.exec(QStringLiteral("SELECT MEXER, EMPRESA, CLNT1 FROM CADCLI")),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2017"));
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toString(), QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT"));
    // CADCLI holds exactly one row. textoWin1252 relies on this: it updates the table without a
    // WHERE and reads back the first row.
    QVERIFY(!q.next());

    QVERIFY(q.exec(QStringLiteral("SELECT NROSCRIPT FROM VERSAO")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 10681);

    // An entity with its own name in the reports (MNOME 'T'), the installation's main entity, the pension
    // institute (TIPO 8, the pension fund's entity) and the social-assistance fund, a managing unit (TIPO 9).
    QVERIFY(q.exec(QStringLiteral("SELECT EMPRESA, MNOME, TIPO FROM TABEMPRESA ORDER BY EMPRESA")));
    QStringList entidades;
    while (q.next())
        entidades.append(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                         q.value(2).toString());
    // Each entry is EMPRESA|MNOME|TIPO, so "2|T|2" is entity 2 with MNOME 'T' and TIPO 2. Entity 1
    // must stay in the model, since codigosDeErro inserts it again to provoke the duplicate key
    // error.
    QCOMPARE(entidades, QStringList({"1|N|1", "2|T|2", "5|N|8", "6|N|9"}));

    // Receitas com os níveis em branco, que a correção da abertura do programa preenche.
    QVERIFY(
        q.exec(QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE CODRE_ORIGEM IS NOT NULL AND VALIDO = 'S' "
                              "AND (N1 IS NULL OR N1 = '')")));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 0);
}

void TstBancoModelo::textoWin1252_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("cedilha e til") << QStringLiteral("ORÇAMENTO") << true;
    QTest::newRow("acentos") << QStringLiteral("Atenção: ÁÉÍÓÚ âêô ãõ ü") << true;
    // These characters sit in the byte range where WIN1252 differs from Latin-1 (the euro sign is
    // byte 0x80), so a conversion that treated the text as Latin-1 would fail on this row alone.
    QTest::newRow("faixa 0x80-0x9F") << QStringLiteral("€ ‰ “aspas” – fim…") << true;
    QTest::newRow("fora do WIN1252") << QStringLiteral("日本") << false;
}

// Texto vai e volta sem perda, gravado com um byte por caractere; o que não cabe no WIN1252 é recusado.
void TstBancoModelo::textoWin1252()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceito);
    QSqlDatabase db = abrirCopia();
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY(q.prepare(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?")));
    q.addBindValue(texto);
    // The same line covers both outcomes: text outside WIN1252 must make the UPDATE itself fail,
    // not be stored with replacement characters. Such a row then ends, as there is nothing to read
    // back.
    QCOMPARE(q.exec(), aceito);
    if (!aceito)
        return;
    QVERIFY(q.exec(QStringLiteral("SELECT CLNT1, OCTET_LENGTH(CLNT1) FROM CADCLI")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), texto);
    // OCTET_LENGTH counts stored bytes. "ORÇAMENTO" has 9 characters and must take 9 bytes; stored
    // as UTF-8 it would take 10, because of the Ç.
    QCOMPARE(q.value(1).toInt(), texto.size());
}

// O tipo de carga dos documentos diversos nasce estreito; o comando da abertura do programa o alarga e então
// cabe o texto mais longo dos tipos de carga.
void TstBancoModelo::tipoDosDocumentosAlargado()
{
    QSqlDatabase db = abrirCopia();
    QVERIFY(db.isOpen());
    const QString tipo = QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS");
    QSqlQuery q(db);
    const QString insercao = QStringLiteral("INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, "
                                            "DD_MESCOMPETENCIA, TIPO) VALUES (0, ?, '2017', 3, ?)");
    QVERIFY(q.prepare(insercao));
    q.addBindValue(QStringLiteral("00000000002/2017"));
    q.addBindValue(tipo);
    // The 39-character text must be refused while the column still has its original width;
    // otherwise the test would prove nothing about the ALTER below.
    QVERIFY(!q.exec());

    QVERIFY2(q.exec(QStringLiteral("ALTER TABLE TCEMT_DOCDiversos ALTER TIPO TYPE VARCHAR(50);")),
             qPrintable(q.lastError().text()));
    // Running the ALTER through the same query object replaced the prepared INSERT, so it is
    // prepared and bound again.
    QVERIFY(q.prepare(insercao));
    q.addBindValue(QStringLiteral("00000000002/2017"));
    q.addBindValue(tipo);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(
        q.exec(QStringLiteral("SELECT TIPO FROM TCEMT_DOCDIVERSOS WHERE DD_NUMERO = '00000000002/2017'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), tipo);
}

void TstBancoModelo::codigoAutomatico_data()
{
    QTest::addColumn<QString>("tabela");
    // As tabelas cujas telas gravam linhas novas com CODIGO 0.
    const char *tabelas[] = {
        "TCEMT_ANX_VII",         "TCEMT_ANX_VIII",
        "TCEMT_ANX_XXIII",       "TCEMT_ANX_XXIV",
        "TCEMT_ANX_XXV",         "TCEMT_ANX_XXIX",
        "TCEMT_ANX_XXX",         "TCEMT_ANX_XXXII",
        "TCEMT_ANX_XXXIII",      "TCEMT_ANX_XXXIV",
        "TCEMT_ANX_XLI",         "TCEMT_CONSMUNIC",
        "TCEMT_DIARIA",          "TCEMT_INSCDIVTRIB",
        "TCEMT_INSCDIVNTRIB",    "TCEMT_BXDIVTRIB",
        "TCEMT_BXDIVNTRIB",      "TCEMT_EXECDIVTRIB",
        "TCEMT_EXECDIVNTRIB",    "TCEMT_CINORMAS",
        "TCEMT_CIPLANO",         "TCEMT_SCI",
        "TCEMT_REMRESP",         "TCEMT_DIVIDAPUBLICA",
        "TCEMT_RESPATIV",        "TCEMT_RESPBEM",
        "TCEMT_RESPDIV",         "CONTRATOS_RESPONSAVEL",
        "TCEMT_LRF_ESTIMATIVA",  "TCEMT_LDORISCO",
        "TCEMT_LICPARTCERT",     "MODELO_RTF",
        "TCEMT_DOCDIVERSOS",     "TCEMT_INVEST",
        "TCEMT_INVEST_DOC",      "TCEMT_INVEST_MOV",
        "TCEMT_RPPS_POL",        "TCEMT_RPPS_AVAL",
        "TCEMT_RPPS_RESP",       "TCEMT_RPPS_RESERVA",
        "TCEMT_RPPS_TITULO",     "TCEMT_RPPS_TITULO_CUSTO",
        "TCEMT_RPPS_TITULO_DOC", "TCEMT_RPPS_TITULO_MOV",
    };
    // Guards the list against a table dropped or added by accident; a deliberate change to the
    // list must change this number too.
    QCOMPARE(std::size(tabelas), size_t(44));
    for (const char *t : tabelas)
        QTest::newRow(t) << QString::fromLatin1(t);
}

// Uma linha que chega com CODIGO 0 ou nulo recebe uma chave nova, também depois de linhas gravadas com
// código explícito (o documento 1 da demonstração). As linhas de dados compartilham uma cópia do banco, pois
// cada uma grava só na sua tabela.
void TstBancoModelo::codigoAutomatico()
{
    QFETCH(QString, tabela);
    // Passing false looks the connection up without opening it. The first row finds no such
    // connection and creates the copy; later rows reuse it.
    QSqlDatabase db = QSqlDatabase::database(kConexaoChaves, false);
    if (!db.isValid()) {
        QVERIFY(m_pastaChaves.isValid());
        const QString arquivo = copiarBancoModelo(m_pastaChaves.path());
        QVERIFY(!arquivo.isEmpty());
        db = abrirBancoEmbutido(arquivo, kConexaoChaves);
    }
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));

    // As demais colunas obrigatórias recebem um valor qualquer do seu tipo.
    QSqlQuery q(db);
    // Asks the system tables which columns other than CODIGO refuse null, so the test needs no
    // list of columns per table. TRIM removes the padding Firebird keeps on system names.
    QVERIFY(q.prepare(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$NULL_FLAG = 1 AND RF.RDB$FIELD_NAME <> 'CODIGO'")));
    q.addBindValue(tabela);
    QVERIFY(q.exec());
    QStringList colunas;
    QVariantList valores;
    while (q.next()) {
        colunas << q.value(0).toString();
        const int tipo = q.value(1).toInt();
        // Type 12 gets a date, types 14 and 37 a one-character string that fits even the narrowest
        // text column, and everything else the number 1.
        valores << (tipo == 12                 ? QVariant(QDate(2017, 3, 31))
                    : tipo == 14 || tipo == 37 ? QVariant("1")
                                               : QVariant(1));
    }
    q.finish();
    // COALESCE turns the null maximum of an empty table into 0, so the first generated key must
    // then be at least 1.
    QVERIFY(q.exec(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) FROM %1").arg(tabela)));
    QVERIFY(q.next());
    const int maior = q.value(0).toInt();
    q.finish();

    // Names cannot be bound as parameters, so they are joined into the text. With required columns
    // A and B the result is INSERT INTO T (CODIGO, A, B) VALUES (?, ?, ?) RETURNING CODIGO.
    QString sql = QStringLiteral("INSERT INTO %1 (CODIGO").arg(tabela);
    for (const QString &c : colunas)
        sql += QStringLiteral(", ") + c;
    sql += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(colunas.size()) +
           QStringLiteral(") RETURNING CODIGO");
    QList<int> chaves;
    // Zero goes first and a typed null second, so chaves[0] and chaves[1] hold their keys in that
    // order.
    for (const QVariant &codigo : {QVariant(0), QVariant(QMetaType::fromType<int>())}) {
        QVERIFY(q.prepare(sql));
        q.addBindValue(codigo);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // RETURNING makes the INSERT yield a row, which is read like a SELECT result.
        QVERIFY(q.next());
        chaves << q.value(0).toInt();
        q.finish();
    }
    // Only growth is required, not consecutive numbers: with a previous maximum of 1, keys 2 and 3
    // pass, and so do 5 and 9.
    QVERIFY2(
        chaves[0] > maior && chaves[1] > chaves[0],
        qPrintable(
            QStringLiteral("chaves %1 e %2, maior anterior %3").arg(chaves[0]).arg(chaves[1]).arg(maior)));
}

void TstBancoModelo::codigosDeErro_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("trecho");
    // O driver põe em nativeErrorCode() o SQLCODE do Firebird e junta as linhas da mensagem com " - "; a
    // tradução de erros procura nesses textos.
    QTest::newRow("chave primária")
        << QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'X')") << QStringLiteral("-803")
        << QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_TABEMPRESA\"");
    QTest::newRow("tabela inexistente")
        << QStringLiteral("SELECT * FROM TABELA_AUSENTE") << QStringLiteral("-204")
        << QStringLiteral("Table unknown - TABELA_AUSENTE");
    QTest::newRow("coluna inexistente")
        << QStringLiteral("SELECT COLUNA_AUSENTE FROM CADCLI") << QStringLiteral("-206")
        << QStringLiteral("Column unknown - COLUNA_AUSENTE");
    QTest::newRow("coluna obrigatória")
        << QStringLiteral("UPDATE CADCLI SET MEXER = NULL") << QStringLiteral("-625")
        << QStringLiteral("validation error for column \"CADCLI\".\"MEXER\"");
}

void TstBancoModelo::codigosDeErro()
{
    QFETCH(QString, sql);
    QFETCH(QString, codigo);
    QFETCH(QString, trecho);
    QSqlDatabase db = abrirCopia();
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY(!q.exec(sql));
    QCOMPARE(q.lastError().nativeErrorCode(), codigo);
    // The code is compared exactly but the message only by fragment, because the driver joins
    // further lines around it.
    QVERIFY2(q.lastError().databaseText().contains(trecho), qPrintable(q.lastError().databaseText()));
}

void TstBancoModelo::servidorPrivado()
{
    // Declared outside the block so that the process can still be looked up after the server
    // object is destroyed.
    qint64 pid = 0;
    {
        ServidorFirebirdTeste servidor;
        QVERIFY2(servidor.ativo(), qPrintable(servidor.erro()));
        QVERIFY(servidor.porta() > 0);
        QCOMPARE(servidor.usuario(), QStringLiteral("SYSDBA"));
        QVERIFY(!servidor.senha().isEmpty());
        pid = servidor.pid();
        const QString arquivo = copiarBancoModelo(servidor.pasta());
        QVERIFY(!arquivo.isEmpty());

        {
            QSqlDatabase db = servidor.conectar(arquivo, kConexao, servidor.senha());
            QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT MEXER FROM CADCLI")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("2017"));
        }
        // The inner block has already destroyed the query and the handle, which Qt expects before
        // a connection is removed. The name can then be used for the second login.
        fecharConexao(kConexao);

        // Senha errada: o servidor responde SQLSTATE 28000, que o driver entrega como SQLCODE -902.
        {
            QSqlDatabase db = servidor.conectar(arquivo, kConexao, servidor.senha() + QStringLiteral("x"));
            QVERIFY(!db.isOpen());
            QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
            QCOMPARE(db.lastError().nativeErrorCode(), QStringLiteral("-902"));
            QVERIFY2(db.lastError().databaseText().contains(QStringLiteral("user name and password")),
                     qPrintable(db.lastError().databaseText()));
        }
        fecharConexao(kConexao);

        servidor.parar();
        QVERIFY(!servidor.ativo());
    }
    // A pid of 0 would make kill address the test's own process group and succeed, so it is ruled
    // out first.
    QVERIFY(pid > 0);
    // Signal 0 delivers nothing and only tests whether the process exists. ESRCH means it does
    // not; a child that had ended but was not yet waited for would still be found.
    QCOMPARE(::kill(pid_t(pid), 0), -1);
    QCOMPARE(errno, ESRCH);
}

} // namespace

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TstBancoModelo)
#include "tst_bancomodelo.moc"
