// BENS_MOVEIS_EMPENHO.XML e BENS_IMOVEIS_EMPENHO.XML da carga mensal de janeiro de 2017 da entidade 1: os
// empenhos dos bens adquiridos no mês, o órgão e a unidade pela ficha do empenho ou pelo destino do bem,
// o número do empenho, as verificações dos bens móveis com os textos do log e se o arquivo é gravado.
#include "BensEmpenho.h"
#include "ExecutorGerador.h"
#include "FixturaPatrimonio.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixturaPatrimonio;

// Checks the two generators by rows of data: each row gives the SQL lines to load and the records
// expected back. The moveis and imoveis tests open an executor, empty the commitment tables,
// insert the row's lines, run the generator and compare its text lines, its log and whether the
// file was written. The layouts test needs no database and checks the column names and sizes. Qt
// Test calls each _data slot before the slot it feeds, and QFETCH finds the columns by name and
// type.
const QString RESOLVER =
    QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o patrimônio Grupo/Chapa: 01/000123");

// Uma ficha (órgão 02, unidade 04) e um empenho nela.
Linha ficha(int ficha, const QString &extra, int empresa = 1)
{
    // Organ 02 and unit 04 are fixed so that a result of 02|004 can only come from the ficha; the
    // asset's own destination gives 03|001.
    return sql("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, PODER, DOTAC, EXTRA) VALUES (?, ?, '02', '04', "
               "'02', 0, ?)",
               {ficha, empresa, extra});
}

// The row stores no entity: a commitment belongs to the entity of its ficha. The value travels as
// text and is cast to NUMERIC(15,2), so no binary rounding enters.
Linha empenho(int pkemp, int nempg, int ficha, const QString &tpem = QStringLiteral("OR"),
              const QString &valor = QStringLiteral("100"), const QVariant &codloAnt = nulo())
{
    return sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODLO_ANT) VALUES (?, ?, ?, "
               "'2017-01-05', ?, CAST(? AS NUMERIC(15,2)), ?)",
               {pkemp, nempg, ficha, tpem, valor, codloAnt});
}

// O terreno do exemplo: grupo 1, chapa 25.
const Linha TERRENO = bem({.grupo = "1", .chapa = "25", .conta = "123210101"});

class TstBensEmpenho : public QObject
{
    Q_OBJECT

  private slots:
    void moveis_data();
    void moveis();
    void imoveis_data();
    void imoveis();
    void layouts_data();
    void layouts();
};

void TstBensEmpenho::moveis_data()
{
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Without a link to a commitment this pair already yields a record, with number 000000 and an
    // error.
    const Linhas compra{bem({}), movimento({})};
    // clang-format off
    QTest::newRow("ficha comum: órgão e unidade do destino do bem") << "" << (compra + Linhas{ficha(5, "N"), empenho(10, 1234, 5), empenhoBem(1, 1234, 2017, 10)}) << QStringList{NUMERO_BEM + "|03|001|001234/2017"} << QStringList{} << true;
    // The option moves the padding of unit 1 from the left to the right: 010 instead of 001.
    QTest::newRow("zero à direita na unidade") << "unidade" << (compra + Linhas{ficha(5, "N"), empenho(10, 1234, 5), empenhoBem(1, 1234, 2017, 10)}) << QStringList{NUMERO_BEM + "|03|010|001234/2017"} << QStringList{} << true;
    // From 0207050 the record takes 07 and 05, the latter padded to 005; neither the ficha
    // (02|004) nor the destination (03|001) is used.
    QTest::newRow("ficha extra: local anterior do empenho") << "" << (compra + Linhas{ficha(5, "S"), empenho(10, 1234, 5, "OR", "100", "0207050"), empenhoBem(1, 1234, 2017, 10)}) << QStringList{NUMERO_BEM + "|07|005|001234/2017"} << QStringList{} << true;
    QTest::newRow("ficha extra sem local anterior: a ficha") << "" << (compra + Linhas{ficha(5, "S"), empenho(10, 1234, 5), empenhoBem(1, 1234, 2017, 10)}) << QStringList{NUMERO_BEM + "|02|004|001234/2017"} << QStringList{} << true;
    // The link carries number 77 and no key. It meets the commitment whose PKEMP is 77, although
    // its NEMPG is 1; with no match the record would show the destination, 03|001.
    QTest::newRow("empenho pelo número quando o vínculo não tem a chave") << "" << (compra + Linhas{ficha(5, "S"), empenho(77, 1, 5), empenhoBem(1, 77, 2017, nulo())}) << QStringList{NUMERO_BEM + "|02|004|000077/2017"} << QStringList{} << true;
    // No commitment row exists here, so organ and unit fall back to the destination, and 12345678
    // is cut to 123456 without a log entry.
    QTest::newRow("número de oito dígitos: os seis primeiros") << "" << (compra + Linhas{empenhoBem(1, 12345678, 2017, nulo())}) << QStringList{NUMERO_BEM + "|03|001|123456/2017"} << QStringList{} << true;
    QTest::newRow("dois empenhos, dois registros") << "" << (compra + Linhas{empenhoBem(1, 5, 2017, nulo()), empenhoBem(1, 6, 2016, nulo())}) << QStringList{NUMERO_BEM + "|03|001|000005/2017", NUMERO_BEM + "|03|001|000006/2016"} << QStringList{} << true;
    // The record is still produced, with an empty year after the slash, but the error keeps the
    // file from being written.
    QTest::newRow("sem empenho: erro, número zerado") << "" << compra << QStringList{NUMERO_BEM + "|03|001|000000/"} << QStringList{"ERRO|1|Número do Empenho não pode ser vazio|" + RESOLVER} << false;
    // Both records have an empty organ and a unit of plain 0, not 000. Each message is logged
    // once, and its solution text names the first asset, 01/000123.
    QTest::newRow("sem órgão nem unidade: um erro de cada para dois bens") << "" << (compra + Linhas{sql("UPDATE PT_CADPATD SET ORGAO_DES = NULL, UNIDADE_DES = NULL"), bem({.codigo = 2, .chapa = "000124"}), movimento({.bem = 2}), empenhoBem(1, 5, 2017, nulo()), empenhoBem(2, 6, 2017, nulo())}) << QStringList{NUMERO_BEM + "||0|000005/2017", "00000000000001000124||0|000006/2017"} << QStringList{"ERRO|1|Código do Orgão não pode ser vazio|" + RESOLVER, "ERRO|1|Código da Unidade não pode ser vazio|" + RESOLVER} << false;
    // The number keeps its 20 digits, but 030 now stands between group 1 and 000123.
    QTest::newRow("número diferenciado") << "movel" << (compra + Linhas{empenhoBem(1, 5, 2017, nulo())}) << QStringList{"00000000001030000123|03|001|000005/2017"} << QStringList{} << true;
    // Each asset fails one condition. Assets 2 to 4 have no link, so letting one through would
    // also show up as a missing-number error in the log.
    QTest::newRow("fora: doado, conta do movimento 1232, outro mês, outra entidade") << "" << Linhas{bem({.origem = "D"}), movimento({}), bem({.codigo = 2}), movimento({.bem = 2, .conta = "123210101"}), bem({.codigo = 3, .data = "2017-02-01"}), movimento({.bem = 3}), bem({.codigo = 4, .empresa = 2}), movimento({.bem = 4}), empenhoBem(1, 5, 2017, nulo())} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstBensEmpenho::moveis()
{
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Must run before preparar, which inserts the row's own commitments; rows left in these tables
    // could match the same numbers.
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM DESPES")) && e.executar(QStringLiteral("DELETE FROM DESDIS")),
             qPrintable(e.erro()));
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    aplicarOpcoes(e.contexto(), opcoes);
    const ResultadoGerador r = e.rodar(QStringLiteral("BENS_MOVEIS_EMPENHO.XML"), BENS_MOVEIS_EMPENHO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

void TstBensEmpenho::imoveis_data()
{
    // No log or written column: every row expects an empty log, and the written flag follows from
    // the records.
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Group 1 and chapa 25 give registration 125, unpadded. Ficha 6 has the same organ and unit as
    // ficha 5 but belongs to entity 2.
    const Linhas base{TERRENO, ficha(5, "N"), ficha(6, "N", 2)};
    // clang-format off
    QTest::newRow("matrícula como gravada, órgão e unidade da ficha") << (base + Linhas{empenho(10, 1234, 5), empenhoBem(1, 1234, 2017, 10)}) << QStringList{"125|02|004|001234/2017"};
    // Four ways to stay unresolved: type EX, value 0, a ficha of entity 2 and no commitment at
    // all. The link still gives a record with its own number and year.
    QTest::newRow("empenho não resolvido: órgão vazio, unidade 0") << (base + Linhas{empenho(10, 1, 5, "EX"), empenho(11, 2, 5, "OR", "0"), empenho(12, 3, 6), empenhoBem(1, 1, 2017, nulo()), empenhoBem(1, 2, 2017, nulo()), empenhoBem(1, 3, 2017, nulo()), empenhoBem(1, 4, 2016, nulo())}) << QStringList{"125||0|000001/2017", "125||0|000002/2017", "125||0|000003/2017", "125||0|000004/2016"};
    // The land and asset 3 have no link and drop out, unlike movable assets, which would come out
    // with number 000000.
    QTest::newRow("doado com vínculo: dentro; sem vínculo: fora") << (base + Linhas{bem({.codigo = 2, .grupo = "1", .chapa = "26", .origem = "D", .conta = "123210101"}), bem({.codigo = 3, .grupo = "1", .chapa = "27", .conta = "123210101"}), empenho(10, 1234, 5), empenhoBem(2, 1234, 2017, nulo())}) << QStringList{"126|02|004|001234/2017"};
    // Both assets have links, so only the filters on the asset can exclude them. January 2016
    // shows that the year counts as well as the month.
    QTest::newRow("fora: móvel, outro mês") << (base + Linhas{bem({.codigo = 2}), bem({.codigo = 3, .grupo = "1", .chapa = "27", .data = "2016-01-10", .conta = "123210101"}), empenhoBem(2, 1, 2017, nulo()), empenhoBem(3, 1, 2017, nulo())}) << QStringList{};
    // Both fichas hold 02 and 04, so a join that ignored the entity would give two identical
    // records.
    QTest::newRow("número de empenho das duas entidades: um registro, o da entidade do bem") << (base + Linhas{empenho(10, 1234, 5), empenho(11, 1234, 6), empenhoBem(1, 1234, 2017, nulo())}) << QStringList{"125|02|004|001234/2017"};
    // The RD line is inserted first but has the higher key, 11 against 10, so the expected 02|004
    // cannot come from insertion order.
    QTest::newRow("empenho reforçado em outra unidade: um registro, pela primeira linha do empenho") << (base + Linhas{sql("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, PODER, DOTAC, EXTRA) VALUES (7, 1, '03', '05', '02', 0, 'N')"), empenho(11, 1234, 7, "RD", "50"), empenho(10, 1234, 5), empenhoBem(1, 1234, 2017, nulo())}) << QStringList{"125|02|004|001234/2017"};
    // clang-format on
}

void TstBensEmpenho::imoveis()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM DESPES")) && e.executar(QStringLiteral("DELETE FROM DESDIS")),
             qPrintable(e.erro()));
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("BENS_IMOVEIS_EMPENHO.XML"), BENS_IMOVEIS_EMPENHO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // Also fails if a row's expected list itself held a duplicate.
    QCOMPARE(TextosGerador::repetidas(TextosGerador::linhas(r.registros)), QStringList());
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstBensEmpenho::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Bens_Moveis_Empenho") << "Bens_Moveis_Empenho" << QStringList{"MOV_NumRP:S:20", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "Emp_Numero:S:11"};
    // Size 11 fits six digits, the slash and the year, as in 001234/2017.
    QTest::newRow("Bens_Imoveis_Empenho") << "Bens_Imoveis_Empenho" << QStringList{"IMOV_Matricula:S:20", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "Emp_Numero:S:11"};
    // clang-format on
}

void TstBensEmpenho::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    // Registration has to come before the layouts are read from dados.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

// Runs without a GUI application. The .moc include below is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TstBensEmpenho)
#include "tst_bensempenho.moc"
