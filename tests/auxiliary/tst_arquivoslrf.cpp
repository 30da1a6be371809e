// Arquivos do portal LRF Cidadão: período do bimestre, filtro das entidades, código da receita, formato da
// linha e, sobre uma cópia do banco modelo, o conteúdo de cada arquivo, os que não gravam nada e a consulta
// recusada pelo banco.
#include "ApoioBanco.h"
#include "ArquivosLRF.h"
#include "Decimal.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Runs the LRF file generator against a temporary copy of the model database and compares the text
// it writes. initTestCase adds the case's rows and generates everything twice, for entities 91 and
// 93 and for entity 1; the content and summary tests only read those results. The tests of
// failures and of partial selections generate again into folders of their own, over the same named
// connection. Qt Test runs the slots in declaration order, which matters because the last one
// drops a table that the generator needs.
const QString CONEXAO = QStringLiteral("lrf_testes");

// Compared as one whole message by resumo and soArquivosSemConteudo, so the names, their order and
// the punctuation all count.
const QString NAO_PRODUZIDOS = QStringLiteral(
    "Arquivos que este sistema não produz (não contam como erro): Div_rzda.txt, Dpr_orcd.txt, Dpr_rzda.txt");

// Entidades 91 e 93 marcadas; as linhas da 92 não podem aparecer em nenhum arquivo.
const QStringList LINHAS_DO_CASO = {
    "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (9101, 91, '9721.01.00.00', -1500)",
    "INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (9201, 92, '9721.01.00.00', -999)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (9101, 91, '9721.01.00.00', 'N', -1000)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (9102, 93, '1112.02.00.00', 'N', "
    "500.50)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (9103, 91, '1112.02.00.00', 'N', 100)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (9201, 92, '1112.02.00.00', 'N', 999)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9001, 9101, '2017-01-10', -200)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9002, 9101, '2017-02-28', -50)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9003, 9102, '2017-01-31', 300)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9004, 9103, '2017-02-01', 40)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9005, 9102, '2017-03-01', 7777)",
    "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9006, 9201, '2017-01-05', 999)",
    "INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (9001, 9101, '2017-01-15', -100)",
    "INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (9002, 9103, '2017-02-10', 10)",
    "INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (9003, 9102, '2017-01-01', 5)",
    "INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (9004, 9201, '2017-01-01', 999)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, DOTAC, EXTRA) "
    "VALUES (9101, 91, '10', '301', '3.1.90.11.00', 1000, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, DOTAC, EXTRA) "
    "VALUES (9102, 93, '10', '302', '4.4.90.52.00', 2000, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, DOTAC, EXTRA) "
    "VALUES (9103, 91, '10', '301', '3.1.90.16.00', 300, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, DOTAC, EXTRA) "
    "VALUES (9104, 91, '04', '122', '3.1.90.11.00', 50, 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, DOTAC, EXTRA) "
    "VALUES (9201, 92, '10', '301', '3.1.90.11.00', 999, 'N')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CATEC) VALUES (9001, 1, 9101, '2017-01-20', 400, "
    "'3.1.90.11.00')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CATEC) VALUES (9002, 2, 9103, '2017-02-15', 100, "
    "'3.1.90.16.00')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CATEC) VALUES (9003, 3, 9102, '2017-02-02', 700, "
    "'4.4.90.52.00')",
    // Empenho da ficha 9101 (3.1.90.11) com a natureza própria 3.1.90.16: a linha 1.20 o conta no 2º mês.
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CATEC) VALUES (9004, 4, 9101, '2017-02-01', 80, "
    "'3.1.90.16.00')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CATEC) VALUES (9201, 5, 9201, '2017-01-20', 999, "
    "'3.1.90.11.00')",
    "INSERT INTO VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (9001, '2017-01-25', 150)",
    "INSERT INTO VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (9002, '2017-02-20', 60)",
    "INSERT INTO VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (9003, '2017-02-03', 700)",
    "INSERT INTO VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (9004, '2017-02-05', 80)",
    "INSERT INTO VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (9201, '2017-01-25', 999)",
    "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (9001, 9101, '2017-01-05', 100)",
    "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (9002, 9102, '2017-02-10', -500)",
    "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (9003, 9103, '2017-01-31', 20)",
    "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (9004, 9201, '2017-01-31', 999)",
};

// Ticks every file the generator lists, including the three it does not produce.
QStringList todos()
{
    QStringList r;
    for (const ArquivoLRF &a : arquivosLRF())
        r << a.nome;
    return r;
}

class TstArquivosLRF : public QObject
{
    Q_OBJECT

  private:
    // Holds the database copy and both output folders, and removes them when the test object is
    // destroyed, after cleanupTestCase has closed the connection.
    QTemporaryDir m_pasta;
    QString m_saida;
    QString m_saidaDemo;
    // Messages of the run for entities 91 and 93, in the order they were sent; resumo checks the
    // first and the last four.
    QStringList m_memo;
    ResultadoLRF m_resultado;

    // Looks the connection up by name on each use, so no member keeps a handle to it when
    // cleanupTestCase closes it. The false argument keeps the lookup from opening a closed
    // connection.
    QSqlDatabase banco() const { return QSqlDatabase::database(CONEXAO, false); }

    // Stops at the first refused statement and puts its text and the database's message in erro.
    // Statements already run are not undone here.
    bool executar(const QStringList &comandos, QString &erro)
    {
        for (const QString &c : comandos) {
            QSqlQuery q(banco());
            if (!q.exec(c)) {
                erro = c + QStringLiteral(": ") + q.lastError().text();
                return false;
            }
        }
        return true;
    }

    // Fixes the period to the first bimester of 2017, so the expected figures depend only on the
    // rows and the entities. Messages are appended to memo, which is not cleared first.
    ResultadoLRF gerar(const QString &pasta, const QStringList &marcados, QStringList &memo,
                       const QList<int> &entidades = {91, 93})
    {
        AcompanhamentoLRF a;
        a.mensagem = [&memo](const QString &t) { memo << t; };
        return gerarArquivosLRF(banco(), pasta, marcados, {periodoBimestre(1, 2017), entidades}, a);
    }

    // A file that cannot be opened yields the marker "<ausente>" rather than empty bytes, so a
    // failed comparison shows that it is missing, not blank.
    QByteArray ler(const QString &arquivo) const
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // Working on a copy keeps the inserted rows and the later DROP TABLE out of the model
        // database.
        const QString arquivo = copiarBancoModelo(m_pasta.path(), QStringLiteral("LRF.FDB"));
        QVERIFY(!arquivo.isEmpty());
        QSqlDatabase db = abrirBancoEmbutido(arquivo, CONEXAO);
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QString erro;
        // The rows must be in before the first generation, whose output the arquivos rows compare.
        QVERIFY2(executar(LINHAS_DO_CASO, erro), qPrintable(erro));
        m_saida = m_pasta.path() + QStringLiteral("/saida");
        QVERIFY(QDir().mkpath(m_saida));
        m_resultado = gerar(m_saida, todos(), m_memo);
        // The demonstration's city hall (entity 1), whose rows the case's entities never touch.
        m_saidaDemo = m_pasta.path() + QStringLiteral("/demo");
        QVERIFY(QDir().mkpath(m_saidaDemo));
        QStringList memo;
        // Result and messages are dropped: demonstracao reads only the files of this run.
        gerar(m_saidaDemo, todos(), memo, {1});
    }

    void cleanupTestCase() { fecharConexao(CONEXAO); }

    void periodo_data()
    {
        // datas joins the first and last day of each of the two months, in the order D1|E1|D2|E2.
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("datas");
        // clang-format off
        QTest::newRow("b1") << 1 << 2017 << "2017-01-01|2017-01-31|2017-02-01|2017-02-28";
        // 2016 is a leap year, so the second month must end on the 29th.
        QTest::newRow("b1 bissexto") << 1 << 2016 << "2016-01-01|2016-01-31|2016-02-01|2016-02-29";
        QTest::newRow("b2") << 2 << 2017 << "2017-03-01|2017-03-31|2017-04-01|2017-04-30";
        QTest::newRow("b3") << 3 << 2017 << "2017-05-01|2017-05-31|2017-06-01|2017-06-30";
        QTest::newRow("b4") << 4 << 2017 << "2017-07-01|2017-07-31|2017-08-01|2017-08-31";
        QTest::newRow("b5") << 5 << 2017 << "2017-09-01|2017-09-30|2017-10-01|2017-10-31";
        QTest::newRow("b6") << 6 << 2017 << "2017-11-01|2017-11-30|2017-12-01|2017-12-31";
        // clang-format on
    }

    void periodo()
    {
        QFETCH(int, bimestre);
        QFETCH(int, ano);
        QFETCH(QString, datas);
        const PeriodoBimestre p = periodoBimestre(bimestre, ano);
        QCOMPARE(QStringList({p.D1.toString(Qt::ISODate), p.E1.toString(Qt::ISODate),
                              p.D2.toString(Qt::ISODate), p.E2.toString(Qt::ISODate)})
                     .join(QLatin1Char('|')),
                 datas);
    }

    void filtro_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QList<int>>("entidades");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("valores");
        // clang-format off
        QTest::newRow("nenhuma: todas as entidades") << "F.EMPRESA" << QList<int>{} << "" << 0;
        // The SQL is compared character by character, doubled spaces included; each entity adds
        // one placeholder.
        QTest::newRow("1 e 3") << "F.EMPRESA" << QList<int>{1, 3} << " and (  F.EMPRESA = ? or   F.EMPRESA = ?)" << 2;
        QTest::newRow("outro alias") << "E.EMPRESA" << QList<int>{7} << " and (  E.EMPRESA = ?)" << 1;
        // clang-format on
        QList<int> muitas;
        for (int i = 1; i <= 60; ++i)
            muitas << i;
        // The null sql makes filtro skip the text comparison; this row checks only that 60
        // entities give 60 placeholders and 60 values.
        QTest::newRow("mais de 50") << "F.EMPRESA" << muitas << QString() << 60;
    }

    void filtro()
    {
        QFETCH(QString, coluna);
        QFETCH(QList<int>, entidades);
        QFETCH(QString, sql);
        QFETCH(int, valores);
        const ConsultaLRF c = Retorna_Filtro(coluna, entidades);
        if (!sql.isNull())
            QCOMPARE(c.sql, sql);
        // Placeholders and bound values must agree in number and the values must follow the order
        // of the entities, or the query would bind wrongly.
        QCOMPARE(c.parametros.size(), valores);
        QCOMPARE(c.sql.count(QLatin1Char('?')), valores);
        for (int i = 0; i < valores; ++i)
            QCOMPARE(c.parametros.at(i).toInt(), entidades.at(i));
    }

    void formatos_data()
    {
        QTest::addColumn<QString>("obtido");
        QTest::addColumn<QString>("esperado");
        // clang-format off
        QTest::newRow("código da receita") << codigoReceitaLRF("1112.02.00.00") << "1.1.1.2.02.00";
        // The first group is split into digits, the next two groups are kept and the last is
        // dropped: 9721.01.99.00 becomes 9, 7, 2, 1, 01, 99.
        QTest::newRow("código de dedução") << codigoReceitaLRF("9721.01.99.00") << "9.7.2.1.01.99";
        QTest::newRow("valor") << valorLRF(Decimal::deTexto("1234567.5")) << "1234567,50";
        // The minus sign must survive although the integer part is zero.
        QTest::newRow("valor negativo") << valorLRF(Decimal::deTexto("-0.05")) << "-0,05";
        QTest::newRow("valor zero") << valorLRF(Decimal()) << "0,00";
        // Every field is followed by a semicolon, the last one too.
        QTest::newRow("linha") << linhaLRF({"1.11", "0,00"}) << "1.11;0,00;";
        // clang-format on
    }

    void formatos()
    {
        QFETCH(QString, obtido);
        QFETCH(QString, esperado);
        QCOMPARE(obtido, esperado);
    }

    void arquivos_data()
    {
        // The expected lines must be listed in sorted order, because arquivos sorts what it reads
        // before comparing.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("linhas");
        // clang-format off
        QTest::newRow("dedução orçada com o sinal trocado") << "Ded_orcd.txt" << QStringList{"9.7.2.1.01.00;1500,00;"};
        // Received and forecast for each month, signs flipped. January receives 200 and February
        // 50; the forecast is 1000 from RECDIS plus the 100 of RECALP dated 15 January, so 1100 in
        // both months.
        QTest::newRow("dedução realizada") << "Ded_rzda.txt" << QStringList{"9.7.2.1.01.00;200,00;1100,00;50,00;1100,00;"};
        // The first line adds 1000 and 50: ficha 9104, marked EXTRA 'S', counts here.
        QTest::newRow("despesa orçada") << "Des_orcd.txt" << QStringList{"3.1.90.11.00;1050,00;", "3.1.90.16.00;300,00;", "4.4.90.52.00;2000,00;"};
        QTest::newRow("despesa realizada") << "Des_rzda.txt" << QStringList{"3.1.90.11.00;400,00;80,00;150,00;80,00;100,00;0,00;", "3.1.90.16.00;0,00;100,00;0,00;60,00;20,00;0,00;", "4.4.90.52.00;0,00;700,00;0,00;700,00;0,00;-500,00;"};
        // 1000 + 300 = 1300 for 10;301. Ficha 9104 (04;122, EXTRA 'S') gives no line here, unlike
        // in Des_orcd.txt.
        QTest::newRow("função orçada") << "Dfs_orcd.txt" << QStringList{"10;301;1300,00;", "10;302;2000,00;"};
        // Each month gives committed, settled and updated budget. For 10;301, February commits 100
        // + 80 = 180 and settles 60 + 80 = 140; the budget is 1300 + 100 + 20 = 1420 in both
        // months because January's changes carry over. For 10;302 it falls from 2000 to 1500 with
        // February's -500.
        QTest::newRow("função realizada") << "Dfs_rzda.txt" << QStringList{"10;301;400,00;150,00;1420,00;180,00;140,00;1420,00;", "10;302;0,00;0,00;2000,00;700,00;700,00;1500,00;"};
        // The eight codes appear even when nothing falls under them, with 0,00.
        QTest::newRow("saúde orçada") << "Dso_orcd.txt" << QStringList{"1.11;1000,00;", "1.12;0,00;", "1.13;0,00;", "1.20;300,00;", "1.30;0,00;", "2.10;2000,00;", "2.20;0,00;", "2.30;0,00;"};
        QTest::newRow("saúde: 1.20 pela natureza do empenho no 2º mês") << "Dsa_orcd.txt" << QStringList{"1.11;150,00;1100,00;80,00;1000,00;", "1.12;0,00;0,00;0,00;0,00;", "1.13;0,00;0,00;0,00;0,00;", "1.20;0,00;320,00;140,00;300,00;", "1.30;0,00;0,00;0,00;0,00;", "2.10;0,00;2000,00;700,00;1500,00;", "2.20;0,00;0,00;0,00;0,00;", "2.30;0,00;0,00;0,00;0,00;"};
        // 500.50 of entity 93 plus 100 of entity 91, both from RECDIS; the budgeted deduction
        // above comes from RECORC instead.
        QTest::newRow("receita orçada") << "Rec_orcd.txt" << QStringList{"1.1.1.2.02.00;600,50;"};
        // January receives 300 and February 40; the 7777 dated 1 March falls outside the bimester.
        // The forecast starts at 600.50 and accumulates the RECALP entries: 605.50 after January's
        // 5 and 615.50 after February's 10.
        QTest::newRow("receita realizada") << "Rec_rzda.txt" << QStringList{"1.1.1.2.02.00;300,00;605,50;40,00;615,50;"};
        // clang-format on
    }

    void arquivos()
    {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, linhas);
        const QByteArray dados = ler(QDir(m_saida).filePath(arquivo));
        // Also catches a missing file, since the marker returned by ler has no line ending.
        QVERIFY2(dados.endsWith("\r\n"), dados.constData());
        QCOMPARE(dados.count("\r\n"), dados.count('\n')); // every line ends with CR LF
        // The files are read as Latin-1. Skipping empty parts drops the piece after the final CR
        // LF.
        QStringList obtidas = QString::fromLatin1(dados).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        obtidas.sort();
        // Compares the whole file, so a line or an amount leaking in from entity 92 fails the row.
        QCOMPARE(obtidas, linhas);
    }

    // The demonstration's data gives the deduction and health files figures that are not zero in the first
    // bimester: the FPM deduction for the FUNDEB budgeted at 20,000.00 and the health staff's 30,000.00.
    void demonstracao_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("linha");
        // clang-format off
        QTest::newRow("dedução orçada") << "Ded_orcd.txt" << "9.7.2.1.01.02;20000,00;";
        // Nothing was received in either month, so only the forecast of 20000 appears, once for
        // each.
        QTest::newRow("dedução realizada") << "Ded_rzda.txt" << "9.7.2.1.01.02;0,00;20000,00;0,00;20000,00;";
        QTest::newRow("saúde orçada") << "Dso_orcd.txt" << "1.11;30000,00;";
        QTest::newRow("saúde realizada") << "Dsa_orcd.txt" << "1.11;0,00;30000,00;0,00;30000,00;";
        // clang-format on
    }

    void demonstracao()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, linha);
        const QStringList obtidas = QString::fromLatin1(ler(QDir(m_saidaDemo).filePath(arquivo)))
                                        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Looks for the one line instead of comparing the whole file, so the demonstration may
        // hold other rows.
        QVERIFY2(obtidas.contains(linha), qPrintable(obtidas.join(QLatin1Char('\n'))));
    }

    // Thirteen ticked, ten written, none failed: the three that this system never writes are named once,
    // as information, and neither created nor counted as errors.
    void resumo()
    {
        QCOMPARE(m_resultado.QtdReg, 10);
        QCOMPARE(m_resultado.QtdErro, 0);
        QCOMPARE(m_resultado.naoProduzidos, QStringList({"Div_rzda.txt", "Dpr_orcd.txt", "Dpr_rzda.txt"}));
        QCOMPARE(m_memo.first(), QStringLiteral("Arquivo Ded_orcd.txt criado com sucesso!"));
        QCOMPARE(m_memo.mid(m_memo.size() - 4),
                 QStringList({NAO_PRODUZIDOS, ".: Finalizei :.", "10 arquivo(s) criado(s) com sucesso!",
                              "0 arquivo(s) NÃO CRIADO(S) por algum ERRO!"}));
        QCOMPARE(m_memo.filter(QStringLiteral("ERRO NA CRIAÇÃO")), QStringList());
        // One message names the three files together, rather than one message for each.
        QCOMPARE(m_memo.filter(QStringLiteral("não produz")).size(), 1);
        for (const char *nome : {"Div_rzda.txt", "Dpr_orcd.txt", "Dpr_rzda.txt"})
            QVERIFY2(!QFile::exists(QDir(m_saida).filePath(QLatin1String(nome))), nome);
    }

    // Only the three ticked: nothing written, nothing failed, one information line.
    void soArquivosSemConteudo()
    {
        QTemporaryDir pasta;
        QStringList memo;
        int concluidos = 0;
        AcompanhamentoLRF a;
        a.mensagem = [&memo](const QString &t) { memo << t; };
        a.arquivoConcluido = [&concluidos] { ++concluidos; };
        // The upper-case name is deliberate input: it must be matched regardless of case and
        // reported in the generator's own spelling, as NAO_PRODUZIDOS has it.
        const ResultadoLRF r = gerarArquivosLRF(
            banco(), pasta.path(),
            {QStringLiteral("Div_rzda.txt"), QStringLiteral("Dpr_orcd.txt"), QStringLiteral("DPR_RZDA.TXT")},
            {periodoBimestre(1, 2017), {91, 93}}, a);
        QCOMPARE(r.QtdReg, 0);
        QCOMPARE(r.QtdErro, 0);
        QCOMPARE(concluidos, 3); // the overall bar still reaches its end
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList());
        // The entire message list is compared, so no success or error line for a single file may
        // appear.
        QCOMPARE(memo, QStringList({NAO_PRODUZIDOS, ".: Finalizei :.", "0 arquivo(s) criado(s) com sucesso!",
                                    "0 arquivo(s) NÃO CRIADO(S) por algum ERRO!"}));
    }

    // A file that does not fit (the file-size limit stands for a full disk, set only while the file is
    // written, not while the database works): not created, with the real cause; the old file stays.
    void arquivoQueNaoCabeDizOMotivo()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/Rec_orcd.txt");
        {
            // The inner scope closes the file, so its 8 bytes are on disk before the generator
            // runs.
            QFile antigo(arquivo);
            QVERIFY(antigo.open(QIODevice::WriteOnly) && antigo.write("antigo\r\n") == 8);
        }
        // By default this signal ends the process; ignored, it lets the oversized write fail with
        // an error the generator can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit antigo{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
        // Only the soft limit is lowered, so an unprivileged process can raise it again. Ten bytes
        // are too few for the file's single line, 1.1.1.2.02.00;600,50; plus CR LF, which takes
        // 23.
        rlimit curto = antigo;
        curto.rlim_cur = 10;
        QStringList memo;
        AcompanhamentoLRF a;
        a.mensagem = [&memo](const QString &t) { memo << t; };
        // The two callbacks bracket the writing: the limit drops when the line total is announced
        // and returns when the file is finished.
        a.totalLinhas = [&](int) { setrlimit(RLIMIT_FSIZE, &curto); };
        a.arquivoConcluido = [&] { setrlimit(RLIMIT_FSIZE, &antigo); };
        const ResultadoLRF r = gerarArquivosLRF(banco(), pasta.path(), {QStringLiteral("Rec_orcd.txt")},
                                                {periodoBimestre(1, 2017), {91, 93}}, a);
        // Restores the limit again before the comparisons, which leave the function on failure, so
        // later tests do not inherit it even if arquivoConcluido was not called.
        setrlimit(RLIMIT_FSIZE, &antigo);
        QCOMPARE(r.QtdReg, 0);
        QCOMPARE(r.QtdErro, 1);
        QCOMPARE(memo.value(0), QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  Rec_orcd.txt"));
        // value() gives an empty string when the message is absent, so the test fails cleanly
        // instead of reading past the list.
        QVERIFY2(memo.value(1).contains(QStringLiteral("o arquivo passou do tamanho máximo")),
                 qPrintable(memo.value(1)));
        // The generic text of a cancelled write must not take the place of the cause.
        QVERIFY2(!memo.value(1).contains(QStringLiteral("canceled")), qPrintable(memo.value(1)));
        // The previous file must come through intact, so the target may be replaced only once the
        // new content is fully written.
        QCOMPARE(ler(arquivo), QByteArray("antigo\r\n"));
    }

    void pastaSemSeparadorFinal()
    {
        // The folder and the name are joined: the file lands inside the folder, not beside it.
        QTemporaryDir pasta;
        QStringList memo;
        QCOMPARE(gerar(pasta.path(), {QStringLiteral("Rec_orcd.txt")}, memo).QtdReg, 1);
        QVERIFY(QFile::exists(pasta.path() + QStringLiteral("/Rec_orcd.txt")));
    }

    // Last: it drops a table of the copy.
    void consultaRecusada()
    {
        QTemporaryDir pasta;
        QFile antigo(pasta.path() + QStringLiteral("/Rec_rzda.txt"));
        QVERIFY(antigo.open(QIODevice::WriteOnly) && antigo.write("antigo\r\n") == 8);
        // Closing flushes the old content and releases the file before the generator handles the
        // same path.
        antigo.close();
        QString erro;
        // Ded_rzda.txt and Rec_rzda.txt are the two files whose queries need RECALP. The table
        // stays dropped for the rest of the run, so a test that generates them must come earlier.
        QVERIFY2(executar({QStringLiteral("DROP TABLE RECALP")}, erro), qPrintable(erro));
        QStringList memo;
        const ResultadoLRF r = gerar(pasta.path(), todos(), memo);
        // Of the thirteen ticked, three are not produced and two are refused, which leaves eight.
        QCOMPARE(r.QtdReg, 8);
        QCOMPARE(r.QtdErro, 2); // the two refused; the three without contents are no failure
        QVERIFY(memo.contains(QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  Ded_rzda.txt")));
        QVERIFY(memo.contains(QStringLiteral("==> ERRO NA CRIAÇÃO DO ARQUIVO:  Rec_rzda.txt")));
        // A refused query does not stop the run: the files that do not need the table are still
        // created.
        QVERIFY(memo.contains(QStringLiteral("Arquivo Rec_orcd.txt criado com sucesso!")));
        QCOMPARE(memo.mid(memo.size() - 2), QStringList({"8 arquivo(s) criado(s) com sucesso!",
                                                         "2 arquivo(s) NÃO CRIADO(S) por algum ERRO!"}));
        // A refusal keeps the older Rec_rzda.txt as it was and, where no file existed, leaves no
        // empty or partial Ded_rzda.txt behind.
        QCOMPARE(ler(pasta.path() + QStringLiteral("/Rec_rzda.txt")), QByteArray("antigo\r\n"));
        QVERIFY(!QFile::exists(pasta.path() + QStringLiteral("/Ded_rzda.txt")));
    }
};

} // namespace

// Creates only a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TstArquivosLRF)
#include "tst_arquivoslrf.moc"
