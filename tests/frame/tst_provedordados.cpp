// The provider against a real Firebird database (a copy of the template, embedded): column kinds, exact
// amounts, Windows-1252 texts, and the rules of applying changes (NULL originals, rows changed by someone
// else, look-up columns of a join, key fields, rows matched more than once).

#include "ApoioBanco.h"
#include "Excecoes.h"
#include "LeituraFirebird.h"
#include "ProvedorDados.h"

#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// Qt keeps connections in a registry by name, so the two names must differ: opening a second
// connection under the same name would replace the first. The main one is opened once in
// initTestCase; the other is opened on demand, against the same file, by the test that needs a
// competing writer.
const QString CONEXAO = QStringLiteral("provedor");
const QString OUTRA = QStringLiteral("provedor_outra");

// Sets only the target table and leaves every other option at its default. With no key fields
// given, a row is located by all its columns, which most of the update tests here rely on; a test
// that needs key fields, a column list or the duplicate rules sets them on the returned copy.
OpcoesAtualizacao para(const QString &tabela)
{
    OpcoesAtualizacao o;
    o.tabela = tabela;
    return o;
}

// Twenty-two characters, so tests cut it to 20 for the VARCHAR(20) column while the memo columns
// take it whole. The dash, the curly quotes, the euro sign and the Œ exist in Windows-1252 but not
// in Latin-1, so a conversion that confuses the two would lose them.
QString textoWin1252()
{
    return QStringLiteral("Ação – “aspas” € ñ ü Œ");
}

// All tests share one database file and one main connection. initTestCase creates the tables once,
// init empties them before each test, and each test inserts the rows it needs, so tests can reuse
// the same IDs and don't depend on the order they run in. A new table must also be added to the
// list in init, or its rows leak into later tests.
class TstProvedorDados : public QObject
{
    Q_OBJECT

    QTemporaryDir m_pasta;
    // Path of the copied database, kept so that a second connection can open the same file later.
    QString m_arquivo;

    // Looks the connection up by name on each call instead of holding a QSqlDatabase member: Qt
    // complains when a connection is removed while copies of it are alive. The false argument
    // means a closed connection is returned as it is, not silently reopened.
    QSqlDatabase banco() { return QSqlDatabase::database(CONEXAO, false); }

    // Runs a statement on a connection (its own transaction, committed at once).
    static void executar(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {})
    {
        // Values are bound by position, in the order of the question marks. QVERIFY2 returns from
        // this helper only: on an error the test is marked as failed, but the calling function
        // goes on with its next line.
        QSqlQuery q(db);
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text() + " :: " + sql));
        for (const auto &v : valores)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text() + " :: " + sql));
    }

    // Gives the first column of the first row, read without the provider, so that results are
    // judged independently of the code under test. A statement that fails, or that gives no row,
    // comes back as a "<falhou: ...>" text, which then shows up in the output of a failed text
    // comparison.
    static QVariant umValor(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q(db);
        // Without this the driver may hand over scaled numbers as doubles, which cannot hold 18
        // digits.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        q.prepare(sql);
        for (const auto &v : valores)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return QVariant(QStringLiteral("<falhou: %1>").arg(q.lastError().text()));
        return q.value(0);
    }

    // Uses a new provider and a new table on each call, so nothing carries over from an earlier
    // read. On failure the error goes to the test log and the table comes back without fields or
    // rows, which the caller notices at its first check of a field or a count.
    TabelaMemoria ler(const QString &sql, const QVariantList &valores = {})
    {
        ProvedorDados p(banco());
        TabelaMemoria t;
        if (!p.preencher(t, sql, valores))
            qWarning() << p.ultimoErro().text();
        return t;
    }

  private slots:
    // Runs once before the first test. If a QVERIFY fails in this function itself, Qt Test skips
    // the tests instead of running them against a missing database.
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        m_arquivo = copiarBancoModelo(m_pasta.path(), QStringLiteral("PROVEDOR.FDB"));
        QVERIFY(!m_arquivo.isEmpty());
        QSqlDatabase db = abrirBancoEmbutido(m_arquivo, CONEXAO);
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        // One column for each kind the provider must recognise. M and M0 differ only in character
        // set, PADRAO shows whether an insert leaves a column out (its default applies only then),
        // and DOBRO is a column the server refuses to have written. ID, V and C must stay first in
        // this order, because some tests add rows from a plain list of values that fills the
        // fields by position.
        executar(
            db, QStringLiteral(
                    "CREATE TABLE TESTE_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(20), C CHAR(5), "
                    "N NUMERIC(15,2), N18 NUMERIC(18,4), S SMALLINT, BI BIGINT, DB DOUBLE PRECISION, D DATE, "
                    "H TIME, TS TIMESTAMP, M BLOB SUB_TYPE TEXT, M0 BLOB SUB_TYPE TEXT CHARACTER SET NONE, "
                    "B BLOB SUB_TYPE 0, PADRAO VARCHAR(10) DEFAULT 'padrão', DOBRO COMPUTED BY (ID * 2))"));
        // CATEGORIA and NOME exist here and in TESTE_ITEM on purpose: joins of the two give the
        // repeated names and the look-up columns that other tests depend on.
        executar(db,
                 QStringLiteral(
                     "CREATE TABLE TESTE_CAT (CATEGORIA INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30))"));
        executar(
            db, QStringLiteral("CREATE TABLE TESTE_ITEM (ID INTEGER NOT NULL PRIMARY KEY, CATEGORIA INTEGER, "
                               "NOME VARCHAR(30), VALOR NUMERIC(15,2))"));
        // No primary key, so the server accepts two identical rows.
        executar(db, QStringLiteral("CREATE TABLE TESTE_SEM_CHAVE (A INTEGER, B VARCHAR(10))"));
        // Integer columns of each size, and amounts whose room before the decimal comma is
        // precision minus scale: 13 digits for N, 16 for N18, 3 for N4 and 6 for D. The expected
        // messages in limitesDasColunas_data repeat these figures, so the two must change
        // together.
        executar(db, QStringLiteral("CREATE TABLE TESTE_LIMITES (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, "
                                    "I INTEGER, BI BIGINT, N NUMERIC(15,2), N18 NUMERIC(18,2), "
                                    "N4 NUMERIC(4,1), D DECIMAL(9,3), V VARCHAR(10))"));
    }

    // Runs after the last test and before the members of this class are destroyed. The connections
    // have to be closed first, because the destructor of m_pasta deletes the folder with the
    // database file in it.
    void cleanupTestCase()
    {
        fecharConexao(OUTRA);
        fecharConexao(CONEXAO);
    }

    // Qt Test calls this before each test function and again before each of its data rows, so a
    // row of data never sees records left by the one before. No foreign keys link the tables, so
    // they can be emptied in any order.
    void init()
    {
        for (const char *t : {"TESTE_TIPOS", "TESTE_ITEM", "TESTE_CAT", "TESTE_SEM_CHAVE", "TESTE_LIMITES"})
            executar(banco(), QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }

    // ---- filling -------------------------------------------------------------------------------------

    void tiposDasColunas_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tipo");
        // Zero means the width is not checked; the decimals are compared for each row, zero
        // included.
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("decimais");
        QTest::newRow("varchar") << "V" << int(TipoCampo::Texto) << 20 << 0;
        QTest::newRow("char") << "C" << int(TipoCampo::Texto) << 5 << 0;
        QTest::newRow("numeric 15,2") << "N" << int(TipoCampo::Decimal) << 15 << 2;
        QTest::newRow("numeric 18,4") << "N18" << int(TipoCampo::Decimal) << 18 << 4;
        QTest::newRow("smallint") << "S" << int(TipoCampo::Inteiro) << 0 << 0;
        QTest::newRow("bigint") << "BI" << int(TipoCampo::Inteiro) << 0 << 0;
        QTest::newRow("double") << "DB" << int(TipoCampo::Real) << 0 << 0;
        QTest::newRow("date") << "D" << int(TipoCampo::Data) << 0 << 0;
        QTest::newRow("time") << "H" << int(TipoCampo::Hora) << 0 << 0;
        QTest::newRow("timestamp") << "TS" << int(TipoCampo::DataHora) << 0 << 0;
        QTest::newRow("text blob") << "M" << int(TipoCampo::Memo) << 0 << 0;
        QTest::newRow("text blob NONE") << "M0" << int(TipoCampo::Memo) << 0 << 0;
        QTest::newRow("binary blob") << "B" << int(TipoCampo::Binario) << 0 << 0;
    }

    // The table is empty here, so the kinds, widths and decimals can only come from the
    // description of the statement, not from looking at values.
    void tiposDasColunas()
    {
        QFETCH(QString, campo);
        QFETCH(int, tipo);
        QFETCH(int, largura);
        QFETCH(int, decimais);
        const TabelaMemoria t = ler(QStringLiteral("SELECT * FROM TESTE_TIPOS"));
        const int i = t.indiceCampo(campo);
        QVERIFY(i >= 0);
        QCOMPARE(int(t.campos()[i].tipo), tipo);
        if (largura)
            QCOMPARE(t.campos()[i].largura, largura);
        QCOMPARE(t.campos()[i].decimais, decimais);
    }

    void valoresLidosSemAlteracoesPendentes()
    {
        executar(banco(),
                 QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V, C, N, S, BI, DB, D, H, TS) VALUES "
                                "(1, 'abc', 'x', 12.5, -3, 9000000000, 0.25, '2017-03-04', '13:14:15', "
                                "'2017-03-04 13:14:15')"));
        const TabelaMemoria t = ler(QStringLiteral("SELECT * FROM TESTE_TIPOS"));
        QCOMPARE(t.quantidade(), 1);
        QCOMPARE(t.alteracoesPendentes(), 0);
        QCOMPARE(t.valor(0, QStringLiteral("V")), QVariant(QStringLiteral("abc")));
        QCOMPARE(t.valor(0, QStringLiteral("C")), QVariant(QStringLiteral("x    "))); // CHAR keeps its blanks
        // The amount is inserted as 12.5 and expected as the text 12.50: a decimal value is held
        // as text with as many places as the column's scale.
        QCOMPARE(t.valor(0, QStringLiteral("N")), QVariant(QStringLiteral("12.50")));
        // Integers of different sizes come out as 64-bit values, whatever the column: the SMALLINT
        // here and the BIGINT below give the same QVariant type. 9000000000 is used because it
        // does not fit in 32 bits.
        QCOMPARE(t.valor(0, QStringLiteral("S")), QVariant(qlonglong(-3)));
        QCOMPARE(t.valor(0, QStringLiteral("BI")), QVariant(qlonglong(9000000000)));
        // 0.25 has an exact binary form, so comparing doubles for equality is sound here.
        QCOMPARE(t.valor(0, QStringLiteral("DB")), QVariant(0.25));
        QCOMPARE(t.valor(0, QStringLiteral("D")), QVariant(QDate(2017, 3, 4)));
        QCOMPARE(t.valor(0, QStringLiteral("H")), QVariant(QTime(13, 14, 15)));
        QCOMPARE(t.valor(0, QStringLiteral("TS")), QVariant(QDateTime(QDate(2017, 3, 4), QTime(13, 14, 15))));
        // These columns were left out of the INSERT. Text, memo, binary and decimal fields alike
        // must report null, not an empty value or zero.
        for (const char *nulo : {"N18", "M", "M0", "B"})
            QVERIFY2(t.valor(0, QLatin1String(nulo)).isNull(), nulo);
    }

    // The apostrophe is doubled in the SQL literal but plain in the bound value; finding the row
    // shows that the parameter is passed as a value, not pasted into the statement.
    void parametrosLigadosESelectComErro()
    {
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (1, 'Um''s')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (2, 'Dois')"));
        TabelaMemoria t =
            ler(QStringLiteral("SELECT * FROM TESTE_CAT WHERE NOME = ?"), {QStringLiteral("Um's")});
        QCOMPARE(t.quantidade(), 1);
        QCOMPARE(t.inteiro(0, QStringLiteral("CATEGORIA")), 1);

        ProvedorDados p(banco());
        // Fails before any row is read. The table filled above must keep its row, so that a caller
        // can go on showing the earlier data after an error.
        QVERIFY(!p.preencher(t, QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE")));
        QVERIFY(p.ultimoErro().isValid());
        QCOMPARE(t.quantidade(), 1); // left as it was
    }

    void erroDuranteALeitura()
    {
        // The statement prepares and runs; the error comes with the row that cannot be computed.
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (1, 'Um')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (2, 'x')"));
        TabelaMemoria t = ler(QStringLiteral("SELECT * FROM TESTE_CAT"));
        ProvedorDados p(banco());
        QVERIFY(!p.preencher(t, QStringLiteral("SELECT CATEGORIA, CAST(NOME AS INTEGER) AS N FROM TESTE_CAT "
                                               "ORDER BY CATEGORIA")));
        // Shows that the error below was produced by the provider's own fetching, not by the Qt
        // driver, so this test also covers how that path builds its QSqlError.
        QVERIFY(p.leituraDireta());
        QCOMPARE(p.ultimoErro().nativeErrorCode(), QStringLiteral("-413")); // conversion error
        QVERIFY2(p.ultimoErro().databaseText().contains(QStringLiteral("conversion")),
                 qPrintable(p.ultimoErro().databaseText()));
        QCOMPARE(t.quantidade(), 2); // left as it was
        QCOMPARE(t.quantidadeCampos(), 2);

        // The status lines come as the driver gives them, so the error handler still finds the ISC code.
        QVERIFY(
            !p.preencher(t, QStringLiteral("SELECT 1 / (CATEGORIA - 1) FROM TESTE_CAT ORDER BY CATEGORIA")));
        // For CATEGORIA 1 the divisor is 1 - 1 = 0, so the division fails on the server. ErroBanco
        // has to find the numeric code in the error built by the provider, and its message must
        // still have at least two lines.
        const ErroBanco e(p.ultimoErro());
        QCOMPARE(e.codigoIsc(), 335544321L); // arithmetic exception, numeric overflow, or string truncation
        QVERIFY2(e.mensagem().count(QLatin1Char('\n')) >= 1, qPrintable(e.mensagem()));
    }

    // Both tables are empty; the field names come from the statement alone. The first NOME keeps
    // its name and the second becomes NOME_1, because values are looked up by field name and two
    // equal names could not be told apart.
    void nomesRepetidosRecebemSufixo()
    {
        const TabelaMemoria t = ler(QStringLiteral(
            "SELECT I.ID, I.NOME, C.NOME FROM TESTE_ITEM I JOIN TESTE_CAT C ON C.CATEGORIA = I.CATEGORIA"));
        QCOMPARE(t.quantidadeCampos(), 3);
        QCOMPARE(t.campos()[1].nome, QStringLiteral("NOME"));
        QCOMPARE(t.campos()[2].nome, QStringLiteral("NOME_1"));
    }

    // Aliases reach the table as written, accents included: the titles of a search grid come from them.
    void nomesAcentuados_data()
    {
        QTest::addColumn<QString>("apelido");
        QTest::newRow("sem acento") << QStringLiteral("Codigo");
        QTest::newRow("ordinal") << QStringLiteral("Nº Título");
        QTest::newRow("agudos") << QStringLiteral("Título Público");
        // Read as a single byte, A0 is a no-break space, so trimming the name before decoding it
        // would cut the "à" in half.
        QTest::newRow("crase, til") << QStringLiteral("Situação à Vista"); // "à" ends in the byte A0
        QTest::newRow("espaço final") << QStringLiteral("Nome ");
    }
    void nomesAcentuados()
    {
        QFETCH(QString, apelido);
        const TabelaMemoria t = ler(QStringLiteral("SELECT CATEGORIA AS \"%1\" FROM TESTE_CAT").arg(apelido));
        QCOMPARE(t.quantidadeCampos(), 1);
        // The expected name is the simplified one: only the blank at the end of "Nome "
        // disappears, while the single blanks inside the other titles stay.
        QCOMPARE(t.campos()[0].nome, apelido.simplified());
    }

    // ---- exact amounts ------------------------------------------------------------------------------

    void valoresExatos_data()
    {
        // Each value must be written exactly as the server prints it, with all the decimals of its
        // column, since the same string is compared with the server's CAST and with what the
        // provider reads. "-0.5" would fail where "-0.50" passes.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("15,2 grande") << "N"
                                     << "1234567890123.29";
        QTest::newRow("15,2 máximo") << "N"
                                     << "9999999999999.99";
        QTest::newRow("15,2 negativo") << "N"
                                       << "-0.50";
        QTest::newRow("15,2 centavo") << "N"
                                      << "0.01";
        QTest::newRow("18,4 máximo") << "N18"
                                     << "99999999999999.9999";
        QTest::newRow("18,4 negativo") << "N18"
                                       << "-12345678901234.5678";
        // The driver's double prints it with an exponent ("1e+13").
        QTest::newRow("18,4 potência de dez") << "N18"
                                              << "10000000000000.0000";
        QTest::newRow("18,4 pequeno") << "N18"
                                      << "0.0001";
    }

    // Takes one amount through the whole cycle: insert through the provider, check what the server
    // stored, read it back, then use the read value to find the row again for an update. A
    // rounding at any of these steps breaks one of the comparisons.
    void valoresExatos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        ProvedorDados p(banco());
        TabelaMemoria t;
        // Filling from the empty table gives the fields their kinds and scales before the row is
        // added.
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_TIPOS")));
        const int linha = t.acrescentar();
        t.definir(linha, QStringLiteral("ID"), 7);
        t.definir(linha, campo, valor);
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_TIPOS")));
        QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));

        // What the server stored, as its own text.
        QCOMPARE(
            umValor(banco(),
                    QStringLiteral("SELECT CAST(%1 AS VARCHAR(40)) FROM TESTE_TIPOS WHERE ID = 7").arg(campo))
                .toString(),
            valor);
        // What the provider reads back.
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_TIPOS WHERE ID = 7")));
        QCOMPARE(t.texto(0, campo), valor);

        // The read value finds the row again (a change identified by every column, the amount included).
        t.definir(0, QStringLiteral("V"), QStringLiteral("achou"));
        // Only V has changed, but without key fields the original of each column takes part in
        // finding the row. Had the amount gone through a rounded double, no record would match and
        // the apply would report an error.
        const ResultadoAtualizacao r2 = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_TIPOS")));
        QVERIFY2(r2.ok(), qPrintable(r2.primeiroErro().text()));
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT V FROM TESTE_TIPOS WHERE ID = 7")).toString(),
                 QStringLiteral("achou"));
    }

    // 99999999999999.9999 + 0.0002 = 100000000000000.0001, which has 19 digits. Neighbouring
    // doubles near 10^14 are about 0.0156 apart, so a total that passed through a double would
    // lose its last decimals. The bound value matters as well: a second run of the statement needs
    // it again.
    void somaGrandeExata()
    {
        // An expression column (no table behind it) above 15 digits is read again as text by the server.
        executar(banco(),
                 QStringLiteral("INSERT INTO TESTE_TIPOS (ID, N18) VALUES (1, 99999999999999.9999)"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, N18) VALUES (2, 0.0002)"));
        const TabelaMemoria t = ler(
            QStringLiteral("SELECT SUM(N18) AS TOTAL, COUNT(*) AS QUANT FROM TESTE_TIPOS WHERE ID > ?"), {0});
        QCOMPARE(t.quantidade(), 1);
        QCOMPARE(t.campos()[0].tipo, TipoCampo::Decimal);
        QCOMPARE(t.texto(0, QStringLiteral("TOTAL")), QStringLiteral("100000000000000.0001"));
        QCOMPARE(t.inteiro(0, QStringLiteral("QUANT")), 2);
    }

    void leituraDiretaIgualADoDriver()
    {
        // Without a BLOB column the provider fetches the rows itself; with one it reads through the driver.
        // Both must give the same fields and values, nulls and multi-byte CHAR padding included.
        executar(banco(),
                 QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V, C, N, N18, S, BI, DB, D, H, TS) VALUES "
                                "(1, 'Ação ''x''', 'ÃçB', -0.05, -99999999999999.9999, -32768, "
                                "-9000000000000000000, 0.1, '1858-11-17', '13:14:15.1230', "
                                "'2017-03-04 23:59:59.9990')"));
        // Zeros and an empty CHAR in this row, against the nulls of row 3: neither may be taken
        // for the other.
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, C, N, N18, S, D) VALUES "
                                         "(2, '', 0, 0.0001, 0, '9999-12-31')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID) VALUES (3)"));
        // The last columns are expressions with no table column behind them, so their kind must
        // come from the statement. B is a boolean here, not the BLOB column of the same name, and
        // it is null in row 3 because D is null there.
        const QString colunas =
            QStringLiteral("ID, V, C, N, N18, S, BI, DB, D, H, TS, CAST(N AS INTEGER) AS NI, "
                           "CAST(S AS SMALLINT) AS S2, V || C AS EXPR, D = D AS B");
        ProvedorDados p(banco());
        TabelaMemoria direta, driver;
        QVERIFY(p.preencher(direta, QStringLiteral("SELECT %1 FROM TESTE_TIPOS ORDER BY ID").arg(colunas)));
        QVERIFY(p.leituraDireta());
        // M goes last so that the other columns keep the same index in both tables and can be
        // compared one by one. It is also the one extra field allowed for below.
        QVERIFY(
            p.preencher(driver, QStringLiteral("SELECT %1, M FROM TESTE_TIPOS ORDER BY ID").arg(colunas)));
        QVERIFY(!p.leituraDireta());
        QCOMPARE(direta.quantidade(), 3);
        QCOMPARE(driver.quantidade(), 3);
        QCOMPARE(direta.quantidadeCampos() + 1, driver.quantidadeCampos());
        for (int c = 0; c < direta.quantidadeCampos(); ++c) {
            const DefCampo &a = direta.campos()[c];
            const DefCampo &b = driver.campos()[c];
            QCOMPARE(a.nome, b.nome);
            QCOMPARE(int(a.tipo), int(b.tipo));
            QCOMPARE(a.largura, b.largura);
            QCOMPARE(a.decimais, b.decimais);
            for (int l = 0; l < 3; ++l) {
                const QVariant x = direta.valor(l, c), y = driver.valor(l, c);
                // The type is compared besides the value because QVariant can treat numbers of
                // different types as equal: an int 1 equals a qlonglong 1.
                QVERIFY2(x.isNull() == y.isNull() && x.typeId() == y.typeId() && x == y,
                         qPrintable(QStringLiteral("%1, linha %2: %3 / %4")
                                        .arg(a.nome)
                                        .arg(l)
                                        .arg(x.toString(), y.toString())));
            }
        }
        // Three characters padded to the declared five. Counted in UTF-8 bytes, "ÃçB" would
        // already take five and get no blanks.
        QCOMPARE(direta.texto(0, QStringLiteral("C")), QStringLiteral("ÃçB  "));
        QCOMPARE(direta.texto(0, QStringLiteral("N18")), QStringLiteral("-99999999999999.9999"));
        // This is day zero of Firebird's date count. The raw zero must read as a date, not as a
        // null.
        QCOMPARE(direta.valor(0, QStringLiteral("D")), QVariant(QDate(1858, 11, 17)));
        // The server counts ten-thousandths of a second and QTime milliseconds, so .1230 becomes
        // 123.
        QCOMPARE(direta.valor(0, QStringLiteral("H")), QVariant(QTime(13, 14, 15, 123)));
        QVERIFY(direta.valor(2, QStringLiteral("V")).isNull());
    }

    void linhasReaproveitadas_data()
    {
        // Each case is a pair of statements, the second filling memory left by the first. They
        // must not name a BLOB column, or the provider would read through the driver, and " FROM"
        // may appear only once in the second, because the test inserts a column in front of it.
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<bool>("outraTabela"); // the rows taken out and handed to the fill of another table
        const QString todas = QStringLiteral("SELECT ID, V, C, N, N18, D, TS FROM TESTE_TIPOS ");
        // clang-format off
        QTest::newRow("menos linhas, outros valores e nulos")
            << todas + "ORDER BY ID" << todas + "WHERE ID > 1 ORDER BY ID DESC" << false;
        QTest::newRow("mais linhas") << todas + "WHERE ID = 3" << todas + "ORDER BY ID" << false;
        // The aliases reuse old names for other kinds: ID now holds a CHAR, V an integer and N a
        // VARCHAR, in four fields instead of seven. A fill that trusted the old fields, or the
        // kinds of the values left in the rows, would fail here.
        QTest::newRow("outras colunas")
            << todas + "ORDER BY ID" << "SELECT C AS ID, ID AS V, N18, V AS N FROM TESTE_TIPOS ORDER BY ID DESC" << false;
        QTest::newRow("nenhuma linha") << todas + "ORDER BY ID" << todas + "WHERE ID > 9" << false;
        QTest::newRow("linhas de outra tabela, outras colunas")
            << todas + "ORDER BY ID" << "SELECT C AS ID, ID AS V, N18, V AS N FROM TESTE_TIPOS ORDER BY ID DESC" << true;
        QTest::newRow("linhas de outra tabela, menos linhas")
            << todas + "ORDER BY ID" << todas + "WHERE ID > 1 ORDER BY ID DESC" << true;
        // clang-format on
    }
    void linhasReaproveitadas()
    {
        // A table filled again with its rows' memory reused holds exactly the new rows: nothing of the
        // earlier values, texts shorter or longer, nulls where values were, values where nulls were. The
        // texts come as the driver reads them (multi-byte characters of Windows-1252 included), and a copy
        // taken of the earlier rows keeps them.
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        QFETCH(bool, outraTabela);
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V, C, N, N18, D, TS) VALUES (1, "
                                         "'um texto mais longo', 'ÃçBCD', -1234.5, 0.0001, '2017-01-02', "
                                         "'2017-01-02 03:04:05')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V, C, N) VALUES (2, '€ “Ação” — ½', "
                                         "'Œ€', 0)"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V, N18) VALUES (3, 'x', -5)"));
        ProvedorDados p(banco());
        p.reaproveitarLinhas();
        TabelaMemoria primeiraTabela;
        QVERIFY(p.preencher(primeiraTabela, primeira));
        QVERIFY(p.leituraDireta());
        // Taken before the memory is reused. It is compared at the end with a new read of the
        // first statement, which shows that overwriting the rows did not reach through to the
        // copy.
        const TabelaMemoria copia = primeiraTabela;
        TabelaMemoria outra;
        if (outraTabela) {
            // The rows leave their table, which is then physically empty, and the provider uses
            // them for a table that has no fields yet. In the other branch the table simply keeps
            // its rows and is filled over them.
            p.reaproveitarLinhas(primeiraTabela.retirarLinhas());
            QCOMPARE(primeiraTabela.quantidadeFisica(), 0);
        } else {
            p.reaproveitarLinhas();
        }
        TabelaMemoria &t = outraTabela ? outra : primeiraTabela;
        QVERIFY(p.preencher(t, segunda));
        QCOMPARE(t.alteracoesPendentes(), 0);

        // Goes by the fields of the first table, so the second may have more at its end; that is
        // how the table read with the extra M column can serve as the expected one. A failed check
        // returns from the lambda only, but still marks the test as failed.
        const auto comparar = [](const TabelaMemoria &lida, const TabelaMemoria &esperada) {
            QCOMPARE(lida.quantidade(), esperada.quantidade());
            for (int c = 0; c < lida.quantidadeCampos(); ++c) {
                QCOMPARE(lida.campos()[c].nome, esperada.campos()[c].nome);
                QCOMPARE(int(lida.campos()[c].tipo), int(esperada.campos()[c].tipo));
                for (int l = 0; l < lida.quantidade(); ++l) {
                    const QVariant x = lida.valor(l, c), y = esperada.valor(l, c);
                    QVERIFY2(x.isNull() == y.isNull() && x.typeId() == y.typeId() && x == y,
                             qPrintable(QStringLiteral("%1, linha %2: %3 / %4")
                                            .arg(lida.campos()[c].nome)
                                            .arg(l)
                                            .arg(x.toString(), y.toString())));
                }
            }
        };
        // A BLOB column makes the provider read through the driver.
        ProvedorDados driver(banco());
        TabelaMemoria esperada;
        // Adds M before the FROM of the second statement, which turns it into a read through the
        // driver with the same leading columns. For example "SELECT C AS ID, ID AS V FROM ..."
        // becomes "SELECT C AS ID, ID AS V, M FROM ...".
        QVERIFY(driver.preencher(
            esperada, QString(segunda).replace(QStringLiteral(" FROM"), QStringLiteral(", M FROM"))));
        QVERIFY(!driver.leituraDireta());
        QCOMPARE(t.quantidadeCampos() + 1, esperada.quantidadeCampos());
        comparar(t, esperada);
        comparar(copia, ler(primeira));
    }

    void leituraEmPartes_data()
    {
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<int>("parte");
        QTest::addColumn<QList<int>>("partes"); // rows of each part read
        // clang-format off
        QTest::newRow("partes de 2") << "ID, V, C, N" << 2 << QList<int>{2, 2, 1};
        // The list has no trailing zero: after a part that takes exactly the last row, the next
        // call must return false instead of giving an empty part.
        QTest::newRow("parte exata") << "ID, V, C, N" << 5 << QList<int>{5};
        QTest::newRow("parte maior") << "ID, V, C, N" << 9 << QList<int>{5};
        // With a BLOB column the size asked for does not apply: all five rows arrive in the first
        // part although it asked for two.
        QTest::newRow("BLOB: tudo na primeira parte") << "ID, V, C, N, M" << 2 << QList<int>{5};
        // clang-format on
    }
    // Reads the same statement once as a whole and once in parts, and compares the two value by
    // value. Opening gives the fields with no rows; each proximaParte then replaces the rows of
    // the table with the next ones.
    void leituraEmPartes()
    {
        QFETCH(QString, colunas);
        QFETCH(int, parte);
        QFETCH(QList<int>, partes);
        for (int i = 1; i <= 5; ++i)
            executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V, C, N, M) VALUES (?, ?, 'Ã', ?, 'm')"),
                     {i, QStringLiteral("linha %1").arg(i), QStringLiteral("%1.25").arg(i)});
        const QString sql = QStringLiteral("SELECT %1 FROM TESTE_TIPOS WHERE ID > ? ORDER BY ID").arg(colunas);
        const TabelaMemoria inteira = ler(sql, {0});

        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY2(p.abrirPorPartes(t, sql, {0}), qPrintable(p.ultimoErro().text()));
        QCOMPARE(t.quantidadeCampos(), inteira.quantidadeCampos());
        QCOMPARE(t.quantidade(), 0);
        QList<int> lidas;
        // Counts rows across the parts, while the row index in the table starts again at 0 with
        // each part. With parts of 2, the first row of the second part is row 2 of the whole read.
        int linha = 0;
        // False means both "no more rows" and "failed", so the caller has to look at ultimoErro
        // after the loop to tell them apart.
        while (p.proximaParte(t, parte)) {
            lidas.append(t.quantidade());
            QCOMPARE(t.alteracoesPendentes(), 0);
            for (int l = 0; l < t.quantidade(); ++l, ++linha)
                for (int c = 0; c < t.quantidadeCampos(); ++c)
                    QCOMPARE(t.valor(l, c), inteira.valor(linha, c));
        }
        QVERIFY(!p.ultimoErro().isValid());
        QCOMPARE(lidas, partes);
        // The last call clears the table as well, so a caller must use the rows of a part before
        // asking for the next.
        QCOMPARE(t.quantidade(), 0);
        QVERIFY(!p.lendoPorPartes());
        QVERIFY(!p.proximaParte(t, parte)); // nothing more, and no error
        QVERIFY(!p.ultimoErro().isValid());
        // A CHAR value keeps its width, not the four bytes per character it arrives in.
        QCOMPARE(inteira.texto(0, QStringLiteral("C")), QStringLiteral("Ã    "));
    }

    void leituraEmPartesComErro()
    {
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(!p.abrirPorPartes(t, QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE")));
        QVERIFY(p.ultimoErro().isValid());

        // The error that comes with a later row ends the reading with the database's error.
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (1, '1')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (2, '2')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (3, 'x')"));
        QVERIFY(p.abrirPorPartes(
            t, QStringLiteral("SELECT CATEGORIA, CAST(NOME AS INTEGER) AS N FROM TESTE_CAT ORDER BY CATEGORIA")));
        // The first two names convert to integers, so this part is delivered complete; the 'x' of
        // the third row spoils only the next one.
        QVERIFY(p.proximaParte(t, 2));
        QCOMPARE(t.quantidade(), 2);
        QVERIFY(!p.proximaParte(t, 2));
        QCOMPARE(p.ultimoErro().nativeErrorCode(), QStringLiteral("-413"));
        // A failure ends the reading just as reaching the last row does, so there is nothing left
        // to close before another statement is opened.
        QVERIFY(!p.lendoPorPartes());
    }

    void textoDecimal_data()
    {
        // The value is the integer the server stores, which stands for valor / 10^escala: -5 with
        // scale 2 is -0.05. Small values need leading zeros after the point, and the sign must
        // survive when the whole part is 0.
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<int>("escala");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << 2 << "0.00";
        QTest::newRow("centavos negativos") << qint64(-5) << 2 << "-0.05";
        QTest::newRow("sem casas") << qint64(123) << 0 << "123";
        QTest::newRow("mais casas que dígitos") << qint64(7) << 4 << "0.0007";
        // The smallest 64-bit integer has no positive counterpart, so code that took the sign off
        // by negating the qint64 would overflow on this value.
        QTest::newRow("menor bigint") << std::numeric_limits<qint64>::min() << 4 << "-922337203685477.5808";
        QTest::newRow("maior bigint") << std::numeric_limits<qint64>::max() << 18 << "9.223372036854775807";
    }

    void textoDecimal()
    {
        QFETCH(qint64, valor);
        QFETCH(int, escala);
        QFETCH(QString, texto);
        QCOMPARE(LeituraFirebird::textoDecimal(valor, escala), texto);
    }

    // ---- Windows-1252 ---------------------------------------------------------------------------------

    void textoWindows1252()
    {
        const QString texto = textoWin1252();
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_TIPOS")));
        // The list fills ID, V and C by position; the remaining fields stay null until the two
        // memos are set.
        t.acrescentar(QVariantList{1, texto.left(20), QStringLiteral("çé")});
        t.definir(0, QStringLiteral("M"), texto);
        t.definir(0, QStringLiteral("M0"), texto);
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_TIPOS")));
        QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));

        // Stored as the suite stores it: one Windows-1252 byte per character, in all three columns.
        QStringEncoder enc("windows-1252");
        // One byte per character gives 22 bytes here, which is why cutting the bytes at 20 matches
        // cutting the text at 20 characters. The same text in UTF-8 would be longer.
        const QByteArray esperado = enc.encode(texto);
        // The cast to OCTETS takes the character set away and the binary BLOB carries the bytes to
        // the client, so neither the server nor the driver converts them on the way. The memo
        // columns below go through SUBSTRING first to become a VARCHAR that can be cast the same
        // way.
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT CAST(CAST(V AS VARCHAR(20) CHARACTER SET OCTETS) AS "
                                                 "BLOB SUB_TYPE 0) FROM TESTE_TIPOS"))
                     .toByteArray(),
                 esperado.left(20));
        QCOMPARE(
            umValor(banco(), QStringLiteral("SELECT CAST(CAST(SUBSTRING(M FROM 1 FOR 100) AS VARCHAR(100) "
                                            "CHARACTER SET OCTETS) AS BLOB SUB_TYPE 0) FROM TESTE_TIPOS"))
                .toByteArray(),
            esperado);
        QCOMPARE(
            umValor(banco(), QStringLiteral("SELECT CAST(CAST(SUBSTRING(M0 FROM 1 FOR 100) AS VARCHAR(100) "
                                            "CHARACTER SET OCTETS) AS BLOB SUB_TYPE 0) FROM TESTE_TIPOS"))
                .toByteArray(),
            esperado);

        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_TIPOS")));
        QCOMPARE(t.texto(0, QStringLiteral("V")), texto.left(20));
        QCOMPARE(t.texto(0, QStringLiteral("C")), QStringLiteral("çé   "));
        QCOMPARE(t.texto(0, QStringLiteral("M")), texto);
        QCOMPARE(t.texto(0, QStringLiteral("M0")), texto);
    }

    void memoGravadoPelaSuiteEmNone()
    {
        // Bytes written by the suite's Windows programs into a BLOB of character set NONE.
        QStringEncoder enc("windows-1252");
        // A byte array is bound as it is, whereas a QString would go through the text conversion
        // this test wants to bypass. The explicit QByteArray is needed because encode() returns a
        // helper object, not the bytes.
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, M0) VALUES (1, ?)"),
                 {QVariant(QByteArray(enc.encode(textoWin1252())))});
        const TabelaMemoria t = ler(QStringLiteral("SELECT M0 FROM TESTE_TIPOS"));
        QCOMPARE(t.texto(0, QStringLiteral("M0")), textoWin1252());
    }

    // Three new rows, of which the first two hold characters that Windows-1252 lacks, in a VARCHAR
    // and in a memo. A text that cannot be encoded fails its own row and the next rows are still
    // sent, so the good third row is written. The limit checks work differently: there one refusal
    // stops the whole apply.
    void caractereForaDoWindows1252()
    {
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_TIPOS")));
        t.acrescentar(QVariantList{1, QStringLiteral("中文")});
        t.acrescentar(QVariantList{2});
        // The ó exists in Windows-1252 but ł and ź do not; a single character without a match is
        // enough to refuse the value.
        t.definir(1, QStringLiteral("M0"), QStringLiteral("łódź"));
        t.acrescentar(QVariantList{3, QStringLiteral("ok")});
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_TIPOS")));
        QCOMPARE(r.erros, 2);
        QCOMPARE(r.aplicadas, 1);
        QCOMPARE(r.falhas[0].linhaFisica, 0);
        QCOMPARE(r.falhas[1].linhaFisica, 1);
        QVERIFY(r.falhas[1].erro.text().contains(QStringLiteral("M0")));
    }

    // ---- applying changes -----------------------------------------------------------------------------

    void insercaoOmiteNulosEColunaCalculada()
    {
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_TIPOS")));
        t.acrescentar(QVariantList{5, QStringLiteral("x")});
        // An attempt to write the computed column. The provider must leave it out without an
        // error, and the server's own result, 5 * 2 = 10, is what counts.
        t.definir(0, QStringLiteral("DOBRO"), 99);
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_TIPOS")));
        QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));
        // A default applies only to a column the INSERT does not name. Had the provider sent
        // PADRAO as an explicit NULL, this would read as null.
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT PADRAO FROM TESTE_TIPOS WHERE ID = 5")).toString(),
                 QStringLiteral("padrão"));
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT DOBRO FROM TESTE_TIPOS WHERE ID = 5")).toInt(), 10);
        QCOMPARE(t.alteracoesPendentes(), 1); // the provider leaves the change log to its caller
    }

    void originaisNulosComparadosComIsNull_data()
    {
        QTest::addColumn<bool>("excluir");
        QTest::newRow("alteração") << false;
        QTest::newRow("exclusão") << true;
    }

    // In SQL "V = NULL" is not true for any row, so an original that is null has to be compared
    // with IS NULL or the statement would find nothing. Both rows have a null V; the ID, which
    // also takes part in the comparison, makes sure only the first is touched.
    void originaisNulosComparadosComIsNull()
    {
        QFETCH(bool, excluir);
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V) VALUES (1, NULL)"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_TIPOS (ID, V) VALUES (2, NULL)"));
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_TIPOS ORDER BY ID")));
        if (excluir)
            t.excluir(0);
        else
            t.definir(0, QStringLiteral("V"), QStringLiteral("preenchido"));
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_TIPOS")));
        QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));
        QCOMPARE(r.aplicadas, 1);
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT COUNT(*) FROM TESTE_TIPOS")).toInt(),
                 excluir ? 1 : 2);
        if (!excluir)
            QCOMPARE(umValor(banco(), QStringLiteral("SELECT V FROM TESTE_TIPOS WHERE ID = 1")).toString(),
                     QStringLiteral("preenchido"));
    }

    void linhaAlteradaPorOutraConexao_data()
    {
        // An empty list means the row is found by all its columns, so a change made elsewhere to
        // any of them counts as a conflict. With ID as the key the same change goes unnoticed and
        // the update succeeds.
        QTest::addColumn<QStringList>("chave");
        QTest::addColumn<bool>("excluir");
        QTest::addColumn<bool>("falha");
        QTest::newRow("todas as colunas, alteração") << QStringList() << false << true;
        QTest::newRow("todas as colunas, exclusão") << QStringList() << true << true;
        QTest::newRow("campo chave, alteração") << QStringList{QStringLiteral("ID")} << false << false;
    }

    void linhaAlteradaPorOutraConexao()
    {
        QFETCH(QStringList, chave);
        QFETCH(bool, excluir);
        QFETCH(bool, falha);
        executar(banco(), QStringLiteral("INSERT INTO TESTE_ITEM (ID, NOME, VALOR) VALUES (1, 'antes', 10)"));
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_ITEM")));

        // The order matters: the provider has already read the row with VALOR 10 when this
        // connection changes it to 11, so the original it compares with is out of date. The
        // connection stays open between the data rows and is opened only the first time.
        QSqlDatabase outra = QSqlDatabase::contains(OUTRA) ? QSqlDatabase::database(OUTRA)
                                                           : abrirBancoEmbutido(m_arquivo, OUTRA);
        QVERIFY(outra.isOpen());
        executar(outra, QStringLiteral("UPDATE TESTE_ITEM SET VALOR = 11 WHERE ID = 1"));

        if (excluir)
            t.excluir(0);
        else
            t.definir(0, QStringLiteral("NOME"), QStringLiteral("depois"));
        OpcoesAtualizacao o = para(QStringLiteral("TESTE_ITEM"));
        o.camposChave = chave;
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, o);
        QCOMPARE(r.erros, falha ? 1 : 0);
        if (falha)
            QCOMPARE(r.primeiroErro().text().trimmed(), ProvedorDados::textoRegistroAlterado());
        // A refused change or deletion leaves the row in place with its old name, so this one
        // query checks both.
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT NOME FROM TESTE_ITEM WHERE ID = 1")).toString(),
                 falha ? QStringLiteral("antes") : QStringLiteral("depois"));
    }

    void colunaDeConsultaLigadaNaoVaiParaATabela()
    {
        executar(banco(), QStringLiteral("INSERT INTO TESTE_CAT VALUES (1, 'Categoria')"));
        executar(
            banco(),
            QStringLiteral("INSERT INTO TESTE_ITEM (ID, CATEGORIA, NOME, VALOR) VALUES (1, 1, 'Item', 10)"));
        ProvedorDados p(banco());
        TabelaMemoria t;
        // NOME comes from the look-up table; the item's own NOME is not in the query.
        QVERIFY(p.preencher(t, QStringLiteral("SELECT I.ID, I.CATEGORIA, I.VALOR, C.NOME FROM TESTE_ITEM I "
                                              "JOIN TESTE_CAT C ON C.CATEGORIA = I.CATEGORIA")));
        // A field without any column in the database; applying changes has to pass over it.
        t.adicionarCampo(DefCampo::texto(QStringLiteral("VALOR_TEXTO"), 20)); // added by a form
        t.definir(0, QStringLiteral("VALOR"), QStringLiteral("12.34"));
        // The target table does have a column called NOME, so matching by name alone would write
        // the category's name into the item. The provider must go by where the query took the
        // column from. The change is dropped without an error, and neither table's NOME is
        // touched.
        t.definir(0, QStringLiteral("NOME"), QStringLiteral("Outro nome"));
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_ITEM")));
        QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT NOME FROM TESTE_ITEM WHERE ID = 1")).toString(),
                 QStringLiteral("Item"));
        QCOMPARE(
            umValor(banco(), QStringLiteral("SELECT CAST(VALOR AS VARCHAR(20)) FROM TESTE_ITEM")).toString(),
            QStringLiteral("12.34"));
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT NOME FROM TESTE_CAT")).toString(),
                 QStringLiteral("Categoria"));
    }

    void colunasDeclaradasDaTabela()
    {
        executar(banco(), QStringLiteral("INSERT INTO TESTE_ITEM (ID, NOME, VALOR) VALUES (1, 'Item', 10)"));
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_ITEM")));
        t.definir(0, QStringLiteral("NOME"), QStringLiteral("Não vai"));
        t.definir(0, QStringLiteral("VALOR"), QStringLiteral("20"));
        OpcoesAtualizacao o = para(QStringLiteral("TESTE_ITEM"));
        // Restricts the apply to these columns. NOME is a real column of the table and has been
        // changed, yet it must not be sent, and leaving it out is not an error.
        o.camposTabela = {QStringLiteral("ID"), QStringLiteral("VALOR")};
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, o);
        QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT NOME FROM TESTE_ITEM")).toString(),
                 QStringLiteral("Item"));
        QCOMPARE(
            umValor(banco(), QStringLiteral("SELECT CAST(VALOR AS VARCHAR(20)) FROM TESTE_ITEM")).toString(),
            QStringLiteral("20.00"));
    }

    void variasLinhasIguais_data()
    {
        QTest::addColumn<bool>("permitir");
        QTest::newRow("recusado") << false;
        QTest::newRow("permitido") << true;
    }

    void variasLinhasIguais()
    {
        QFETCH(bool, permitir);
        executar(banco(), QStringLiteral("INSERT INTO TESTE_SEM_CHAVE VALUES (1, 'x')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_SEM_CHAVE VALUES (1, 'x')"));
        QSqlDatabase db = banco();
        // An explicit transaction, so that the effect of the DELETE stays undecided until the
        // result is known. The statement is identified by the values (1, 'x') and matches both
        // records, although only one row was deleted in memory.
        QVERIFY(db.transaction());
        ProvedorDados p(db);
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_SEM_CHAVE")));
        t.excluir(0);
        OpcoesAtualizacao o = para(QStringLiteral("TESTE_SEM_CHAVE"));
        o.permitirVariosRegistros = permitir;
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, o);
        QCOMPARE(r.erros, permitir ? 0 : 1);
        // The caller rolls back on errors.
        QVERIFY(r.ok() ? db.commit() : db.rollback());
        // Allowed, the one deletion removes both records (0 left); refused, the rollback leaves
        // both (2 left).
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT COUNT(*) FROM TESTE_SEM_CHAVE")).toInt(),
                 permitir ? 0 : 2);
    }

    // ---- values the columns cannot hold ---------------------------------------------------------------

    // Each column's edges: the largest and smallest value it holds are written exactly; one beyond, or a
    // decimal place more than the scale, is refused with its message and nothing at all is sent (the row
    // before it in the same apply is not written either). The values come as a form posts them: integers
    // as numbers, amounts as exact text, and a text column wider in the form than in the table.
    void limitesDasColunas_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("valor");
        // Exactly one of gravado and mensagem is filled in each row; the test takes an empty
        // message to mean that the value must be accepted.
        QTest::addColumn<QString>("gravado"); // read back as text; empty: refused
        QTest::addColumn<QString>("mensagem");

        const QString fim = QStringLiteral(" Nada foi gravado.");
        auto intervalo = [&](const char *v, const char *col, const char *min, const char *max) {
            return QStringLiteral("O valor %1 do campo \"%2\" está fora do intervalo aceito (de %3 a %4).")
                       .arg(QLatin1String(v), QLatin1String(col), QLatin1String(min), QLatin1String(max)) +
                   fim;
        };
        // The number is precision minus scale, the digits left for the whole part: 15 - 2 = 13 for
        // N. Values appear in the message with a decimal comma, so 10000000000000.00 is expected
        // back as 10000000000000,00.
        auto digitos = [&](const char *v, const char *col, int n) {
            return QStringLiteral("O valor %1 do campo \"%2\" é grande demais (no máximo %3 dígitos antes da "
                                  "vírgula).")
                       .arg(QLatin1String(v), QLatin1String(col))
                       .arg(n) +
                   fim;
        };
        auto casas = [&](const char *v, const char *col, int n) {
            return (n == 1 ? QStringLiteral("O campo \"%1\" aceita no máximo 1 casa decimal (valor informado: %3).")
                           : QStringLiteral("O campo \"%1\" aceita no máximo %2 casas decimais (valor informado: "
                                            "%3)."))
                       .arg(QLatin1String(col))
                       .arg(n)
                       .arg(QLatin1String(v)) +
                   fim;
        };
        const QVariant i64max = qlonglong(std::numeric_limits<qint64>::max());
        const QVariant i64min = qlonglong(std::numeric_limits<qint64>::min());

        // clang-format off
        QTest::newRow("smallint máximo") << "S" << QVariant(qlonglong(32767)) << "32767" << "";
        QTest::newRow("smallint máximo+1") << "S" << QVariant(qlonglong(32768)) << "" << intervalo("32768", "S", "-32768", "32767");
        QTest::newRow("smallint mínimo") << "S" << QVariant(qlonglong(-32768)) << "-32768" << "";
        QTest::newRow("smallint mínimo-1") << "S" << QVariant(qlonglong(-32769)) << "" << intervalo("-32769", "S", "-32768", "32767");
        QTest::newRow("integer máximo") << "I" << QVariant(qlonglong(2147483647)) << "2147483647" << "";
        QTest::newRow("integer máximo+1") << "I" << QVariant(qlonglong(2147483648LL)) << "" << intervalo("2147483648", "I", "-2147483648", "2147483647");
        // 4294967301 is 2^32 + 5. Cut to 32 bits it would become a plausible 5, so a silent
        // truncation could pass unnoticed where a value just over the limit would turn negative.
        QTest::newRow("integer 2^32+5") << "I" << QVariant(qlonglong(4294967301LL)) << "" << intervalo("4294967301", "I", "-2147483648", "2147483647");
        QTest::newRow("integer mínimo") << "I" << QVariant(qlonglong(-2147483648LL)) << "-2147483648" << "";
        QTest::newRow("integer mínimo-1") << "I" << QVariant(qlonglong(-2147483649LL)) << "" << intervalo("-2147483649", "I", "-2147483648", "2147483647");
        QTest::newRow("integer em texto") << "I" << QVariant(QStringLiteral("2147483648")) << "" << intervalo("2147483648", "I", "-2147483648", "2147483647");
        QTest::newRow("integer fração") << "I" << QVariant(QStringLiteral("1.5")) << "" << QStringLiteral("O campo \"I\" aceita apenas números inteiros (valor informado: 1,5).") + fim;
        QTest::newRow("integer não número") << "I" << QVariant(QStringLiteral("doze")) << "" << QStringLiteral("O campo \"I\" aceita apenas números (valor informado: doze).") + fim;
        QTest::newRow("bigint máximo") << "BI" << i64max << "9223372036854775807" << "";
        QTest::newRow("bigint mínimo") << "BI" << i64min << "-9223372036854775808" << "";
        // One beyond the 64-bit range cannot be held in a qlonglong at all, so it is given as
        // text. The check has to compare it without first converting it to an integer that would
        // overflow.
        QTest::newRow("bigint máximo+1 em texto") << "BI" << QVariant(QStringLiteral("9223372036854775808")) << "" << intervalo("9223372036854775808", "BI", "-9223372036854775808", "9223372036854775807");
        QTest::newRow("bigint mínimo-1 em texto") << "BI" << QVariant(QStringLiteral("-9223372036854775809")) << "" << intervalo("-9223372036854775809", "BI", "-9223372036854775808", "9223372036854775807");
        QTest::newRow("numeric(15,2) máximo") << "N" << QVariant(QStringLiteral("9999999999999.99")) << "9999999999999.99" << "";
        QTest::newRow("numeric(15,2) máximo+1") << "N" << QVariant(QStringLiteral("10000000000000.00")) << "" << digitos("10000000000000,00", "N", 13);
        QTest::newRow("numeric(15,2) mínimo") << "N" << QVariant(QStringLiteral("-9999999999999.99")) << "-9999999999999.99" << "";
        QTest::newRow("numeric(15,2) mínimo-1") << "N" << QVariant(QStringLiteral("-10000000000000")) << "" << digitos("-10000000000000", "N", 13);
        QTest::newRow("numeric(15,2) casa a mais") << "N" << QVariant(QStringLiteral("1.005")) << "" << casas("1,005", "N", 2);
        // Zeros at the end do not count as extra places: 1.500 is exactly 1.50 and is accepted,
        // while 1.005 above would lose a digit and is refused.
        QTest::newRow("numeric(15,2) zeros à direita") << "N" << QVariant(QStringLiteral("1.500")) << "1.50" << "";
        QTest::newRow("numeric(18,2) máximo") << "N18" << QVariant(QStringLiteral("9999999999999999.99")) << "9999999999999999.99" << "";
        QTest::newRow("numeric(18,2) máximo+1") << "N18" << QVariant(QStringLiteral("10000000000000000")) << "" << digitos("10000000000000000", "N18", 16);
        QTest::newRow("numeric(18,2) casa a mais") << "N18" << QVariant(QStringLiteral("0.001")) << "" << casas("0,001", "N18", 2);
        QTest::newRow("numeric(4,1) máximo") << "N4" << QVariant(QStringLiteral("999.9")) << "999.9" << "";
        QTest::newRow("numeric(4,1) máximo+1") << "N4" << QVariant(QStringLiteral("1000")) << "" << digitos("1000", "N4", 3);
        QTest::newRow("numeric(4,1) casa a mais") << "N4" << QVariant(QStringLiteral("1.25")) << "" << casas("1,25", "N4", 1);
        QTest::newRow("decimal(9,3) máximo") << "D" << QVariant(QStringLiteral("999999.999")) << "999999.999" << "";
        QTest::newRow("decimal(9,3) mínimo-1") << "D" << QVariant(QStringLiteral("-1000000")) << "" << digitos("-1000000", "D", 6);
        QTest::newRow("decimal(9,3) casa a mais") << "D" << QVariant(QStringLiteral("0.0001")) << "" << casas("0,0001", "D", 3);
        // Ten characters, but 15 bytes in UTF-8, because the five accented letters take two bytes
        // each. The limit is counted in characters.
        QTest::newRow("varchar(10) cheio") << "V" << QVariant(QStringLiteral("ÁÉÍÓÚ12345")) << "ÁÉÍÓÚ12345" << "";
        QTest::newRow("varchar(10) +1") << "V" << QVariant(QStringLiteral("ÁÉÍÓÚ123456")) << "" << QStringLiteral("O campo \"V\" aceita no máximo 10 caracteres (foram informados 11).") + fim;
        // clang-format on
    }

    void limitesDasColunas()
    {
        QFETCH(QString, coluna);
        QFETCH(QVariant, valor);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);

        // Built as a form's table may be: integer and amount fields, a text wider than the column.
        TabelaMemoria t({DefCampo::inteiro(QStringLiteral("ID")), DefCampo::inteiro(QStringLiteral("S")),
                         DefCampo::inteiro(QStringLiteral("I")), DefCampo::inteiro(QStringLiteral("BI")),
                         DefCampo::decimal(QStringLiteral("N"), 15, 2), DefCampo::decimal(QStringLiteral("N18"), 18, 2),
                         DefCampo::decimal(QStringLiteral("N4"), 4, 1), DefCampo::decimal(QStringLiteral("D"), 9, 3),
                         DefCampo::texto(QStringLiteral("V"), 40)});
        // Swaps in a table with only ID and the column as text, so that a value such as
        // "9223372036854775808" or "doze" reaches the provider unchanged and the check is made
        // against the database column, not the field in memory.
        if (valor.typeId() == QMetaType::QString && (coluna == u"I" || coluna == u"BI" || coluna == u"S")) {
            // A text bound to an integer column (a query that gives the column as text).
            t = TabelaMemoria({DefCampo::inteiro(QStringLiteral("ID")), DefCampo::texto(coluna, 40)});
        }
        t.acrescentar(QVariantList{1}); // a good row first: it is not sent either when the next is refused
        const int linha = t.acrescentar(QVariantList{2});
        t.definir(linha, coluna, valor);

        ProvedorDados p(banco());
        // Checks without writing and reports the first refusal, if there is one. The rows count
        // from 0, so linhaFisica 1 is the second row. The apply below then makes the same decision
        // on the unchanged table.
        const std::optional<AlteracaoRecusada> recusa =
            p.verificarAlteracoes(t, para(QStringLiteral("TESTE_LIMITES")));
        QCOMPARE(recusa.has_value(), !mensagem.isEmpty());
        if (recusa) {
            QCOMPARE(recusa->mensagem(), mensagem);
            QCOMPARE(recusa->campo, coluna);
            QCOMPARE(recusa->linhaFisica, 1);
        }
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_LIMITES")));
        if (mensagem.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));
            QCOMPARE(umValor(banco(), QStringLiteral("SELECT CAST(%1 AS VARCHAR(40)) FROM TESTE_LIMITES WHERE "
                                                     "ID = 2")
                                          .arg(coluna))
                         .toString(),
                     gravado);
        } else {
            // Both rows count as errors although only the second is out of range, because the
            // check runs over all changes before the first statement is sent.
            QCOMPARE(r.erros, 2);
            QCOMPARE(r.aplicadas, 0);
            QCOMPARE(r.primeiroErro().text().trimmed(), mensagem);
            QCOMPARE(umValor(banco(), QStringLiteral("SELECT COUNT(*) FROM TESTE_LIMITES")).toInt(), 0);
        }
    }

    // A change is checked as an insert is, and the values that find the row too; a refused one leaves the
    // row as it was.
    void limiteNaAlteracao()
    {
        executar(banco(), QStringLiteral("INSERT INTO TESTE_LIMITES (ID, I, N) VALUES (1, 5, 1.50)"));
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_LIMITES")));
        // This is 2^32 + 5 and the stored value is 5, so a truncated write would leave the column
        // looking untouched. The error count is what tells a refusal from such a write.
        t.definir(0, QStringLiteral("I"), qlonglong(4294967301LL));
        ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_LIMITES")));
        QCOMPARE(r.erros, 1);
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT I FROM TESTE_LIMITES")).toInt(), 5);
        t.cancelarAlteracoes();
        t.definir(0, QStringLiteral("N"), QStringLiteral("2.345"));
        r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_LIMITES")));
        QCOMPARE(r.erros, 1);
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT CAST(N AS VARCHAR(20)) FROM TESTE_LIMITES")).toString(),
                 QStringLiteral("1.50"));
        t.cancelarAlteracoes();
        t.definir(0, QStringLiteral("N"), QStringLiteral("2.34"));
        r = p.aplicarAlteracoes(t, para(QStringLiteral("TESTE_LIMITES")));
        QVERIFY2(r.ok(), qPrintable(r.primeiroErro().text()));
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT CAST(N AS VARCHAR(20)) FROM TESTE_LIMITES")).toString(),
                 QStringLiteral("2.34"));
    }

    // Without key fields a row is found by all its values: with recusarRepetidos, a row written equal to
    // another (in the table or in the same apply) is refused; one that differs in a column, a change that
    // leaves the row as it is found, and the same row without the option go through.
    void registrosRepetidos_data()
    {
        QTest::addColumn<bool>("recusar");
        // The test compares this text literally to choose what to do, and its last branch takes
        // whatever is not an insert; a new action needs its own branch there.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("recusado");
        QTest::addColumn<int>("linhas");
        QTest::newRow("igual a um da tabela") << true << "inserir 1,x" << true << 2;
        // Two nulls count as equal here, unlike in an SQL comparison, so the check cannot rely on
        // "=" for such columns.
        QTest::newRow("igual com nulo") << true << "inserir 2,nulo" << true << 2;
        QTest::newRow("diferente") << true << "inserir 1,y" << false << 3;
        // Neither of the two is written: the table stays at its two initial rows, not three.
        QTest::newRow("dois iguais na mesma gravação") << true << "inserir 3,z duas vezes" << true << 2;
        QTest::newRow("alterado para igual a outro") << true << "alterar 2,nulo para 1,x" << true << 2;
        QTest::newRow("sem a opção") << false << "inserir 1,x" << false << 3;
    }

    void registrosRepetidos()
    {
        QFETCH(bool, recusar);
        QFETCH(QString, acao);
        QFETCH(bool, recusado);
        QFETCH(int, linhas);
        executar(banco(), QStringLiteral("INSERT INTO TESTE_SEM_CHAVE VALUES (1, 'x')"));
        executar(banco(), QStringLiteral("INSERT INTO TESTE_SEM_CHAVE VALUES (2, NULL)"));
        ProvedorDados p(banco());
        TabelaMemoria t;
        // The order makes index 1 the row (2, NULL), which the last branch changes.
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_SEM_CHAVE ORDER BY A")));
        if (acao == u"inserir 1,x") {
            t.acrescentar(QVariantList{1, QStringLiteral("x")});
        } else if (acao == u"inserir 2,nulo") {
            t.acrescentar(QVariantList{2, QVariant()});
        } else if (acao == u"inserir 1,y") {
            t.acrescentar(QVariantList{1, QStringLiteral("y")});
        } else if (acao == u"inserir 3,z duas vezes") {
            t.acrescentar(QVariantList{3, QStringLiteral("z")});
            t.acrescentar(QVariantList{3, QStringLiteral("z")});
        } else {
            // The row equals (1, 'x') only once both fields are set. The check looks at the final
            // values of the row, not at each change by itself.
            t.definir(1, QStringLiteral("A"), 1);
            t.definir(1, QStringLiteral("B"), QStringLiteral("x"));
        }
        OpcoesAtualizacao o = para(QStringLiteral("TESTE_SEM_CHAVE"));
        o.recusarRepetidos = recusar;
        const std::optional<AlteracaoRecusada> recusa = p.verificarAlteracoes(t, o);
        QCOMPARE(recusa.has_value(), recusado);
        if (recusa) {
            // The refusal concerns the row as a whole, so no field is named.
            QCOMPARE(recusa->motivo, AlteracaoRecusada::Motivo::RegistroRepetido);
            QVERIFY(recusa->campo.isEmpty());
        }
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, o);
        QCOMPARE(r.ok(), !recusado);
        QCOMPARE(umValor(banco(), QStringLiteral("SELECT COUNT(*) FROM TESTE_SEM_CHAVE")).toInt(), linhas);
    }

    void tabelaDeAtualizacaoInexistente()
    {
        ProvedorDados p(banco());
        TabelaMemoria t;
        QVERIFY(p.preencher(t, QStringLiteral("SELECT * FROM TESTE_CAT")));
        t.acrescentar(QVariantList{1, QStringLiteral("a")});
        t.acrescentar(QVariantList{2, QStringLiteral("b")});
        const ResultadoAtualizacao r = p.aplicarAlteracoes(t, para(QStringLiteral("NAO_EXISTE")));
        // Each of the two new rows is reported as failed, and the message must name the table,
        // since that is what lets someone recognise a mistyped target.
        QCOMPARE(r.erros, 2);
        QVERIFY(r.primeiroErro().text().contains(QStringLiteral("NAO_EXISTE")));
    }
};

} // namespace

// Starts a QCoreApplication without a graphical interface, enough for Qt to load its SQL driver
// plugins. The .moc file has to be included after the class because the class with Q_OBJECT is
// defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TstProvedorDados)
#include "tst_provedordados.moc"
