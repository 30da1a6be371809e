// UG_DESPESA.XML, LRF_CRONOGRAMA_DESEMBOLSO.XML e TRANSFERENCIA_FINANCEIRA_PRVST.XML: a despesa liquidada
// das unidades gestoras dos tipos 7 e 9, o cronograma mensal do orçamento e as transferências previstas.
#include "ExecucaoOrcamentaria.h"
#include "ExecutorGerador.h"
#include "FixturaOrcamento.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QTest>

namespace {

using namespace fixtura;

// Builds one insert for the list that preparar receives. codigoTce is a QVariant so that a case
// can pass nulo() for an entity registered without a code, as transferencia_data does for entity
// 8.
Linha entidade(int empresa, int tipo, const QVariant &codigoTce)
{
    return sql(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, COD_TCE) VALUES (?, 'ENTIDADE', ?, ?)"),
        {empresa, tipo, codigoTce});
}

// pkemp serves as both PKEMP and NEMPG, and ficha ties the commitment to the executada row with
// the same number. The fixed classification is what the expected rows show as 3|3|90|39.
Linha empenho(int pkemp, int ficha)
{
    return sql(QStringLiteral(
                   "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES "
                   "(?, ?, ?, '3', '3', '90', '39')"),
               {pkemp, pkemp, ficha});
}

// The amount travels as text and is cast to NUMERIC(15,2) by the database, so "50.50" does not
// pass through a binary double here. pkemp must be that of an empenho in the same case.
Linha liquidacao(int pkemp, const QDate &data, const QString &valor)
{
    return sql(
        QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (?, ?, CAST(? AS NUMERIC(15,2)))"),
        {pkemp, data, valor});
}

Linha transferenciaPrevista(int empresa, const QString &status, const QString &total)
{
    return sql(QStringLiteral(
                   "INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (?, ?, CAST(? AS NUMERIC(15,2)))"),
               {empresa, status, total});
}

// Qt Test runs each _data slot once and then the slot of the same name for each row. Each run
// creates its own ExecutorGerador, loads rows with preparar, sets the context and compares
// records, log and the written flag.
class TstExecucaoOrcamentaria : public QObject
{
    Q_OBJECT

  private slots:
    void ugDespesa_data();
    void ugDespesa();
    void cronograma_data();
    void cronograma();
    void transferencia_data();
    void transferencia();
    void transferenciaSemTela();
};

void TstExecucaoOrcamentaria::ugDespesa_data()
{
    // Column names and types must match the QFETCH calls in ugDespesa, because Qt Test looks them
    // up by name at run time.
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Commitment n points to ficha n, so liquidacao(n, ...) picks the situation: 1 is entity 7, 2
    // is entity 9, 3 is extrabudgetary and 4 belongs to entity 1. In the March case, 100 + 50.50
    // gives 150.50, while the 9 of February and the 8 of March 2016 stay out.
    const Linhas fundo{entidade(7, 7, "1110001"),
                       entidade(9, 9, "1110009"),
                       executada({.ficha = 1, .empresa = 7, .funcao = "10", .subfuncao = "301"}),
                       empenho(1, 1),
                       executada({.ficha = 2, .empresa = 9}),
                       empenho(2, 2),
                       executada({.ficha = 3, .empresa = 7, .extra = "S"}),
                       empenho(3, 3),
                       executada({.ficha = 4, .empresa = 1}),
                       empenho(4, 4)};
    // clang-format off
    QTest::newRow("março: mês sem zeros, liquidações somadas") << "03" << (fundo + Linhas{liquidacao(1, QDate(2017, 3, 5), "100"), liquidacao(1, QDate(2017, 3, 20), "50.50"), liquidacao(1, QDate(2017, 2, 20), "9"), liquidacao(1, QDate(2016, 3, 20), "8")}) << QStringList{"1110001|10|301|3|3|90|39|3|150.50|1110001.10.301.3.3.90.39"};
    // Each amount equals its commitment number, so the totals tell which ones were taken: 1.00 and
    // 2.00 appear, 3 and 4 do not.
    QTest::newRow("tipos 7 e 9; fora as extraorçamentárias e as de outros tipos") << "01" << (fundo + Linhas{liquidacao(1, QDate(2017, 1, 5), "1"), liquidacao(2, QDate(2017, 1, 5), "2"), liquidacao(3, QDate(2017, 1, 5), "3"), liquidacao(4, QDate(2017, 1, 5), "4")}) << QStringList{"1110001|10|301|3|3|90|39|1|1.00|1110001.10.301.3.3.90.39", "1110009|04|122|3|3|90|39|1|2.00|1110009.04.122.3.3.90.39"};
    // The one liquidation belongs to entity 1, so the expected list is empty and ugDespesa also
    // expects no file.
    QTest::newRow("sem entidade dos tipos 7 e 9") << "01" << Linhas{executada({.ficha = 4, .empresa = 1}), empenho(4, 4), liquidacao(4, QDate(2017, 1, 5), "4")} << QStringList{};
    // clang-format on
}

void TstExecucaoOrcamentaria::ugDespesa()
{
    QFETCH(QString, mes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    definirCarga(e.contexto(), {.mes = mes});

    const ResultadoGerador r = e.rodar(QStringLiteral("UG_DESPESA.XML"), UG_DESPESA);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // Only the obtained list is sorted, so the row order of the generator does not matter but the
    // expected lists in ugDespesa_data must be written in sorted order.
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstExecucaoOrcamentaria::cronograma_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("valores"); // mês|valor dos doze registros

    // 1000 / 12 is 83.333..., cut to 83.33 for eleven months; December takes the rest, 1000 - 11 x
    // 83.33 = 83.37, so the year still adds up to 1000. The 50 budgeted for entity 2 in that case
    // must not enter the sum.
    const QStringList mil{"01|83.33", "02|83.33", "03|83.33", "04|83.33", "05|83.33", "06|83.33",
                          "07|83.33", "08|83.33", "09|83.33", "10|83.33", "11|83.33", "12|83.37"};
    const QStringList doze{"01|1.00", "02|1.00", "03|1.00", "04|1.00", "05|1.00", "06|1.00",
                           "07|1.00", "08|1.00", "09|1.00", "10|1.00", "11|1.00", "12|1.00"};
    // clang-format off
    QTest::newRow("janeiro: onze de 83,33 e dezembro de 83,37") << "01" << Linhas{orcada({.ficha = 1, .dotac = "1000"}), executada({.ficha = 1}), orcada({.ficha = 3, .empresa = 2, .dotac = "50"})} << mil;
    QTest::newRow("doze de 1,00") << "01" << Linhas{orcada({.ficha = 1, .dotac = "12"}), executada({.ficha = 1})} << doze;
    // 4 + 8 = 12, hence 1.00 a month in twelve rows. Splitting each ficha on its own would start
    // from 4 / 12 = 0.33.
    QTest::newRow("duas fichas iguais somadas antes da divisão") << "01" << Linhas{orcada({.ficha = 1, .dotac = "4"}), executada({.ficha = 1}), orcada({.ficha = 2, .dotac = "8"}), executada({.ficha = 2})} << doze;
    // The same budget as in January; the month alone makes the result empty.
    QTest::newRow("fevereiro: nada") << "02" << Linhas{orcada({.ficha = 1, .dotac = "1000"}), executada({.ficha = 1})} << QStringList{};
    // clang-format on
}

void TstExecucaoOrcamentaria::cronograma()
{
    QFETCH(QString, mes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, valores);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    definirCarga(e.contexto(), {.mes = mes});

    const ResultadoGerador r =
        e.rodar(QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO.XML"), LRF_CRONOGRAMA_DESEMBOLSO);
    // Each value such as "01|83.33" already holds two fields, month and amount, and is placed
    // between the constant fields. An empty list adds nothing, which is how the February case
    // expects no records.
    QStringList esperados;
    for (const QString &v : valores)
        esperados << QStringLiteral("01|002|04|122|0004|02001|3|3|90|39|00|") + v +
                         QStringLiteral("|1|0|01|000001");
    // Compared without sorting, so the order of the months from 01 to 12 is part of the check.
    QCOMPARE(TextosGerador::linhas(r.registros), esperados);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !esperados.isEmpty());
}

void TstExecucaoOrcamentaria::transferencia_data()
{
    QTest::addColumn<QString>("codtce");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Each entity has both statuses with different amounts, so a row can be traced to its source.
    // À REPASSAR comes out as 1 and À RECEBER as 2; the total of 0 yields no row. With 1111111
    // chosen, its own 100 is left out.
    const Linhas cronograma{
        transferenciaPrevista(1, "À REPASSAR", "100"), transferenciaPrevista(1, "À RECEBER", "50"),
        transferenciaPrevista(2, "À REPASSAR", "30"), transferenciaPrevista(2, "À RECEBER", "0")};
    const QString semCodigo =
        QStringLiteral("ERRO|0|Necessário parametrizar o Código de Entidade de Acordo com o APLIC.|Menu "
                       "Configurações > Entidade > Aba Dados Entidade > Campo Código TCE/MT (Verifique se "
                       "todas as entidades tem o código informado neste campo).");
    // clang-format off
    QTest::newRow("o que a entidade repassa fica de fora") << "1111111" << cronograma << QStringList{"2|1111111|50.00", "1|2222222|30.00"} << QStringList{} << true;
    // An empty code must give the same rows as 1111111. A row 1|1111111|100.00 here would mean
    // that the chosen entity was not recognised.
    QTest::newRow("código lido do cadastro quando a execução não o tem") << "" << cronograma << QStringList{"2|1111111|50.00", "1|2222222|30.00"} << QStringList{} << true;
    // The exclusion follows the chosen entity: the 30.00 of entity 2 drops out and the 100.00 of
    // entity 1 comes back.
    QTest::newRow("outra entidade escolhida") << "2222222" << cronograma << QStringList{"1|1111111|100.00", "2|1111111|50.00"} << QStringList{} << true;
    // The row is still built, with an empty second field, but the error keeps the file from being
    // written.
    QTest::newRow("entidade sem código: erro, linha gravada vazia") << "1111111" << Linhas{entidade(8, 8, nulo()), transferenciaPrevista(8, "À REPASSAR", "5")} << QStringList{"1||5.00"} << QStringList{semCodigo} << false;
    // A row whose total is 0 counts as no schedule at all, so the error is the same as for missing
    // data.
    QTest::newRow("sem cronograma: erro") << "1111111" << Linhas{transferenciaPrevista(1, "À RECEBER", "0")} << QStringList{} << QStringList{"ERRO|0|Transferencia Financeira Prevista esta sem lançamento e é necessário.|Orçamento > Cronograma > Cronograma de Transferencia Financeiras"} << false;
    // clang-format on
}

void TstExecucaoOrcamentaria::transferencia()
{
    QFETCH(QString, codtce);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});
    // Assigned after definirCarga, so the value of the case, including the empty one, is what the
    // context holds when rodar is called.
    e.contexto().Codtce = codtce;

    const ResultadoGerador r =
        e.rodar(QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST.XML"), TRANSFERENCIA_FINANCEIRA_PRVST);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    QStringList esperados = registros;
    obtidos.sort();
    // Both lists are sorted here, so transferencia_data may list its rows in any order; the log
    // below is compared in the order it was produced.
    esperados.sort();
    QCOMPARE(obtidos, esperados);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// Sem tela: o código da entidade escolhida é lido do cadastro e a falta de cronograma sai codificada.
void TstExecucaoOrcamentaria::transferenciaSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, {transferenciaPrevista(1, "À REPASSAR", "100"),
                          transferenciaPrevista(2, "À REPASSAR", "30")}),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});
    e.contexto().Codtce.clear(); // a execução sem tela não passa pela preparação que o lê

    ResultadoGerador r =
        e.rodar(QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST.XML"), TRANSFERENCIA_FINANCEIRA_PRVST);
    // The 100 of entity 1 is absent although Codtce was cleared, which shows that the entity was
    // still identified.
    QCOMPARE(TextosGerador::linhas(r.gravados), QStringList({"1|2222222|30.00"}));

    // Second run on the same executor, now with no schedule rows; the single log entry expected
    // below also means that the first run logged nothing.
    QVERIFY2(preparar(e, {}), qPrintable(e.erro()));
    r = e.rodar(QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST.XML"), TRANSFERENCIA_FINANCEIRA_PRVST);
    QCOMPARE(e.tabelaLog().quantidade(), 1);
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")),
             QStringLiteral("TRANSFERENCIA_FINANCEIRA_PRVST.00001"));
    // Even without a screen, a run with no schedule must not produce a file.
    QVERIFY(!r.gravado);
}

} // namespace

// Provides a main with QCoreApplication, so no display is needed. The .moc include must follow the
// class because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TstExecucaoOrcamentaria)
#include "tst_execucaoorcamentaria.moc"
