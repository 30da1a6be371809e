// INSCRICAO_RESTO_PAGAR.XML, MOVIMENTO_RESTO_PAGAR.XML e ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML: a inscrição
// dos empenhos de anos anteriores na carga inicial e a de FRESPA em dezembro, com a data de exigibilidade dos
// processados; os movimentos do mês sobre os restos (cancelamento, liquidação e anulação, pagamentos e
// anulações por caixa e por banco) datados no fim do período ou não; o líquido do dia das liquidações por
// subelemento; a unidade orçamentária vazia.
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "RestosPagar.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QTest>

namespace {

using namespace fixturaDespesa;

// A ficha 1 como linha extra de restos (conta 3211) processada ("S") ou não, e o empenho 1 de 10/03/2016
// do órgão 03, unidade 01, funcional 10.301, classificação 3.3.90.30.01.
Linhas restos(const QVariant &rproc)
{
    // The UPDATEs have no WHERE, so they reach every row present when they run. Rows inserted by a
    // later statement keep their own values, which the cancellation rows below depend on. RPROC is
    // bound so a test can pass "S", "N" or null.
    return {ficha({.extra = "S"}), sql("UPDATE DESDIS SET BALCO = '321110000', RPROC = ?", {rproc}),
            empenho({.data = "2016-03-10"}),
            sql("UPDATE DESPES SET CODLO_ANT = '0203010', CFPRO_ANT = '10.301', CATEC_ANT = '3.3.90.30.01', "
                "FRI = "
                "'1', FRG = '0', FRC = '01', FONRO = 100")};
}

// The id serves as both ID and ORDPG, so calls within one test need different ids. PKEMP 1 and
// NUMSUB 2 are fixed and match the DESSUB row that PAGAMENTOS inserts. The amount travels as text
// and is cast to NUMERIC(15,2), and a negative one stands for an annulment.
Linha rateio(int id, const QString &data, const QString &valor, const QString &conta)
{
    return sql(QStringLiteral(
                   "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, CONTA) "
                   "VALUES (?, ?, 1, 2, 1, ?, CAST(? AS NUMERIC(15,2)), ?)"),
               {id, id, data, valor, conta});
}

// The two DELETEs come first so that rows already in these tables cannot add movements to the
// exact lists compared below. The BALCO of each account decides the movement code: B1 payments are
// expected as 2 and annulments as 5, C1 payments as 3 and annulments as 7.
const Linhas PAGAMENTOS{sql("DELETE FROM RATEIO_PAGAMENTO"), sql("DELETE FROM DESCON"),
                        sql("INSERT INTO DESCON (CONTA, BALCO) VALUES ('B1', '1111201')"),
                        sql("INSERT INTO DESCON (CONTA, BALCO) VALUES ('C1', '3111101')"),
                        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 2, 1)")};

// Shared by the item and movement tests and compared as whole text. It starts with ERRO, so
// temErro() counts it and the file is then expected not to be written.
const QString UNIDADE_INVALIDA = QStringLiteral(
    "ERRO|1|Unidade Orçamentária Inválido (Empenho n.º 00001/2016)|Módulo Contas > Despesa > Empenho");

// The pattern is anchored at the start, so only the kind of the entry counts and not the same word
// inside a message. An empty log gives false.
bool temErro(const QStringList &log)
{
    return !log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty();
}

// Qt Test runs the private slots in order and feeds each test from the slot with the same name
// plus _data. Tests that generate a file build their own ExecutorGerador and prepare their own
// rows.
class TstRestosPagar : public QObject
{
    Q_OBJECT

  private slots:
    void item_data();
    void item();
    void itemSemTela();
    void inscricao_data();
    void inscricao();
    void inscricaoSemTela();
    void movimento_data();
    void movimento();
    void layouts_data();
    void layouts();
};

void TstRestosPagar::item_data()
{
    // The column names must match the QFETCH names in item(), because Qt looks them up by text at
    // run time.
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Only the type (%1: 2 processed, 1 not) and the value (%2) vary. The date is fixed at
    // 20/01/2017, so a record of another day has to be written out in full.
    const QString item = QStringLiteral("03|001|000001/2016|%1|20/01/2017|4|30|01|00||99|%2");
    // clang-format off
    QTest::newRow("+100/-30 no dia: 70") << (restos("S") + Linhas{liquidacao({}), liquidacao({.numsub = 2, .valor = "-30"})}) << QStringList{item.arg("2", "70.00")} << QStringList{};
    // 100 - 100 leaves a net of zero for the day, and a zero net gives no record at all rather
    // than one of 0.00.
    QTest::newRow("+100/-100 no dia: nada") << (restos("S") + Linhas{liquidacao({}), liquidacao({.numsub = 2, .valor = "-100"})}) << QStringList{} << QStringList{};
    // A negative net is dropped too. The movement file differs here: it reports the negative
    // liquidation as a record of its own, with code 9.
    QTest::newRow("-50 sozinho: nada") << (restos("S") + Linhas{liquidacao({.valor = "-50"})}) << QStringList{} << QStringList{};
    // The net is taken per day, so 100 on the 20th and 5 on the 21st stay two records. A null
    // RPROC counts as not processed, hence type 1.
    QTest::newRow("não processado, dias separados") << (restos(nulo()) + Linhas{liquidacao({}), liquidacao({.numsub = 2, .data = "2017-01-21", .valor = "5"})}) << QStringList{item.arg("1", "100.00"), "03|001|000001/2016|1|21/01/2017|4|30|01|00||99|5.00"} << QStringList{};
    // The UPDATE must follow restos(), which fills CODLO_ANT. The record is still produced, with
    // an empty órgão and unit 0, but the ERRO entry makes item() expect gravado to be false.
    QTest::newRow("sem CODLO_ANT: erro, órgão vazio, unidade 0") << (restos("S") + Linhas{sql("UPDATE DESPES SET CODLO_ANT = NULL"), liquidacao({})}) << QStringList{"|0|000001/2016|2|20/01/2017|4|30|01|00||99|100.00"} << QStringList{UNIDADE_INVALIDA};
    QTest::newRow("conta que não é 3211: fora") << (restos("S") + Linhas{sql("UPDATE DESDIS SET BALCO = '3311'"), liquidacao({})}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstRestosPagar::item()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    // QVERIFY2 returns from the test on failure, so no later step runs on an executor that is not
    // ready.
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML"), ITEM_RESTO_PAGAR_NAO_PROCESSAD);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // The file counts as written only when there is at least one record and no ERRO entry, so an
    // empty result is expected to leave gravado false even with a clean log.
    QCOMPARE(r.gravado, !registros.isEmpty() && !temErro(log));
}

// Sem tela, o órgão e a unidade vazios são duas entradas codificadas (o log da remessa guarda as repetidas).
void TstRestosPagar::itemSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The same rows as the "sem CODLO_ANT" case of item_data(), run under the other policy so that
    // the two logs can be told apart.
    QVERIFY2(preparar(e, restos("S") + Linhas{sql("UPDATE DESPES SET CODLO_ANT = NULL"), liquidacao({})}),
             qPrintable(e.erro()));
    e.rodar(QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML"), ITEM_RESTO_PAGAR_NAO_PROCESSAD);
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha"}),
             (QStringList{"ITEM_RESTO_PAGAR_NAO_PROCESSAD.00001|Unidade Orçamentária|E|1",
                          "ITEM_RESTO_PAGAR_NAO_PROCESSAD.00002|Unidade Orçamentária|E|1"}));
}

void TstRestosPagar::inscricao_data()
{
    // The load type travels as int and inscricao() casts it back to TipoCarga.
    QTest::addColumn<int>("carga");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // %1 is the type, %2 the due date and %3 the value. The other parts come from what restos()
    // sets: source 100 becomes 000100, 10.301 splits into 10 and 301, and 3.3.90.30.01 gives 3, 3,
    // 90 and 30.
    const QString inscricao = QStringLiteral(
        "000001/2016|%1|03|001|12.345.678/0001-95|||3|000100||01|0|1|30|10|10/03/2016|%2||%3|90|3|301");
    // Expected only for type 2 without a liquidation to date it. The two spaces before "Empenho"
    // are part of the compared text.
    const QString semExigibilidade =
        QStringLiteral("ERRO|1|Informe da Data da Exigibilidade quando o Tipo for = 2 (Processado).  "
                       "Empenho: 000001/2016|Módulo Contas > Despesa > Empenho > Liquidação do Empenho");
    // One FRESPA row holds both parts, 60 processed and 40 not processed, and December turns it
    // into two records. CFPRO_ANT is null while CFPRO has 10.301, and the records still show 10
    // and 301.
    const Linha frespa = sql("INSERT INTO FRESPA (PKEMP, NEMPG, EMPRESA, CODIF, DATAE, PROCESSADO, "
                             "NPROCESSADO, CODLO_ANT, CATEC_ANT, CFPRO_ANT, CFPRO) VALUES (1, 1, 1, 1, "
                             "'2017-12-31', 60, 40, '0203010', '3.3.90.30.01', NULL, '10.301')");
    const Linha fonteOutros = sql("UPDATE DESPES SET FONRO = 999999");
    // clang-format off
    QTest::newRow("inicial: processado sem liquidação, erro") << int(CargaInicial) << "99" << restos("S") << QStringList{inscricao.arg("2", "", "100.00")} << QStringList{semExigibilidade};
    // Of the liquidations of 02/05/2016 and 09/07/2016 the later one gives the due date, and
    // having a date removes the error of the previous case.
    QTest::newRow("inicial: processado com liquidações, a última") << int(CargaInicial) << "99" << (restos("S") + Linhas{liquidacao({.data = "2016-05-02"}), liquidacao({.numsub = 2, .data = "2016-07-09"})}) << QStringList{inscricao.arg("2", "09/07/2016", "100.00")} << QStringList{};
    QTest::newRow("inicial: RPROC nulo, não processado") << int(CargaInicial) << "99" << restos(nulo()) << QStringList{inscricao.arg("1", "", "100.00")} << QStringList{};
    // Written in full because the template fixes source 000100 and an empty description. Deleting
    // FONRO leaves 999999 without a description, and OUTROS takes its place.
    QTest::newRow("inicial: fonte 999999 sem descrição: OUTROS") << int(CargaInicial) << "99" << (restos("N") + Linhas{fonteOutros, sql("DELETE FROM FONRO")}) << QStringList{"000001/2016|1|03|001|12.345.678/0001-95|||3|999999|OUTROS|01|0|1|30|10|10/03/2016|||100.00|90|3|301"} << QStringList{};
    // The initial load takes commitments of earlier years only, so moving the date to 02/01/2017
    // removes the record.
    QTest::newRow("inicial: empenho do exercício fora") << int(CargaInicial) << "99" << (restos("S") + Linhas{sql("UPDATE DESPES SET DATAE = '2017-01-02'")}) << QStringList{} << QStringList{};
    // The liquidation of 30/11/2017 dates only the type 2 record. The type 1 record leaves the due
    // date empty and raises no error.
    QTest::newRow("dezembro: processado e não processado") << int(CargaMensal) << "12" << Linhas{ficha({}), empenho({.data = "2016-03-10"}), sql("UPDATE DESPES SET FRI = '1', FRG = '0', FRC = '01', FONRO = 100"), frespa, liquidacao({.data = "2017-11-30"})} << QStringList{"000001/2017|2|03|001|12.345.678/0001-95|||3|000100||01|0|1|30|10|31/12/2017|30/11/2017||60.00|90|3|301", "000001/2017|1|03|001|12.345.678/0001-95|||3|000100||01|0|1|30|10|31/12/2017|||40.00|90|3|301"} << QStringList{};
    // Both sources are filled, the old commitment and the FRESPA row, yet a monthly load outside
    // December gives nothing.
    QTest::newRow("junho: nada") << int(CargaMensal) << "06" << (restos("S") + Linhas{frespa}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstRestosPagar::inscricao()
{
    QFETCH(int, carga);
    QFETCH(QString, mes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The DELETE goes before the lines of the case, so the only FRESPA row is the one the case
    // inserts itself.
    QVERIFY2(preparar(e, Linhas{sql("DELETE FROM FRESPA")} + linhas), qPrintable(e.erro()));
    // The load has to be set before rodar(), since type and month decide which source is read, or
    // none.
    definirCarga(e.contexto(), {.tipo = TipoCarga(carga), .mes = mes});
    const ResultadoGerador r = e.rodar(QStringLiteral("INSCRICAO_RESTO_PAGAR.XML"), INSCRICAO_RESTO_PAGAR);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, !registros.isEmpty() && !temErro(log));
}

// Sem tela, a data de exigibilidade ausente é advertência, com o código e o título.
void TstRestosPagar::inscricaoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, restos("S")), qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = CargaInicial});
    e.rodar(QStringLiteral("INSCRICAO_RESTO_PAGAR.XML"), INSCRICAO_RESTO_PAGAR);
    // The type is A here, while the missing unit in itemSemTela() is E.
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha"}),
             QStringList{"INSCRICAO_RESTO_PAGAR.00001|Data da Exigibilidade|A|1"});
}

void TstRestosPagar::movimento_data()
{
    QTest::addColumn<bool>("fimDoPeriodo");
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("log");

    const Linhas base = restos("S") + PAGAMENTOS;
    // O empenho 1 feito cancelamento de 25,00 em 15/01/2017, apontado (PKEMPA) pelas linhas de 2016 e 2015
    // dadas.
    const auto cancelamento = [](const QStringList &datas) {
        // The UPDATE runs while commitment 1 is the only one inserted by the list, so the rows
        // added below keep their own date and value. VADEM -25 is reported as 25.00, and PRODU
        // becomes the reason.
        Linhas r = restos("S") + Linhas{sql("UPDATE DESPES SET DATAE = '2017-01-15', VADEM = -25, PRODU = "
                                            "'CANCELAMENTO DE RESTOS'")};
        // Numbering starts at 2 because 1 is the cancellation itself. Each added row shares NEMPG
        // 1 and points back through PKEMPA.
        int pkemp = 2;
        for (const QString &data : datas) {
            r << empenho({.pkemp = pkemp, .nempg = 1, .data = data, .pkempa = 1});
            ++pkemp;
        }
        return r;
    };
    // 30 on the 10th and 20 on the 20th: with the end-of-period option they merge into one record
    // of 50.00 dated 31/01/2017, and without it they stay apart. The total is 50.00 either way.
    const Linhas doisPagamentos =
        base + Linhas{rateio(1, "2017-01-10", "30", "B1"), rateio(2, "2017-01-20", "20", "B1")};
    const QString mov = QStringLiteral("03|001|000001/2016|2|%1|%2|%3|%4|%5||");
    // clang-format off
    QTest::newRow("dois pagamentos no fim do período: um registro") << true << false << doisPagamentos << QStringList{mov.arg("31/01/2017", "2", "50.00", "", "MATERIAL")} << "50.00" << QStringList{};
    QTest::newRow("dois pagamentos com as suas datas") << false << false << doisPagamentos << QStringList{mov.arg("10/01/2017", "2", "30.00", "", "MATERIAL"), mov.arg("20/01/2017", "2", "20.00", "", "MATERIAL")} << "50.00" << QStringList{};
    // fimDoPeriodo is true here and still has no effect, because the policy without a screen keeps
    // the real dates.
    QTest::newRow("sem tela: as suas datas mesmo com a opção") << true << true << doisPagamentos << QStringList{mov.arg("10/01/2017", "2", "30.00", "", "MATERIAL"), mov.arg("20/01/2017", "2", "20.00", "", "MATERIAL")} << "50.00" << QStringList{};
    // The annulment is written with its sign removed, so the total is 30 + 10 = 40.00 and not the
    // net of 20.00.
    QTest::newRow("caixa: pagamento 3 e anulação 7") << false << false << (base + Linhas{rateio(1, "2017-01-10", "30", "C1"), rateio(2, "2017-01-12", "-10", "C1")}) << QStringList{mov.arg("10/01/2017", "3", "30.00", "", "MATERIAL"), mov.arg("12/01/2017", "7", "10.00", "", "")} << "40.00" << QStringList{};
    QTest::newRow("banco: anulação 5") << false << false << (base + Linhas{rateio(1, "2017-01-12", "-10", "B1")}) << QStringList{mov.arg("12/01/2017", "5", "10.00", "", "")} << "10.00" << QStringList{};
    QTest::newRow("liquidação 4 e anulação 9") << false << false << (restos("S") + Linhas{liquidacao({}), liquidacao({.numsub = 2, .data = "2017-01-25", .valor = "-40"})}) << QStringList{mov.arg("20/01/2017", "4", "100.00", "", ""), mov.arg("25/01/2017", "9", "40.00", "", "")} << "140.00" << QStringList{};
    QTest::newRow("cancelamento 1 com o motivo") << false << false << cancelamento({"2016-03-10"}) << QStringList{"03|001|000001/2016|2|15/01/2017|1|25.00|CANCELAMENTO DE RESTOS|||"} << "25.00" << QStringList{};
    // Two rows point at the same cancellation. A record for each would give 50.00, so the total of
    // 25.00 guards against counting it twice.
    QTest::newRow("cancelamento apontado por duas linhas de 2016: uma vez") << false << false << cancelamento({"2016-03-10", "2016-05-02"}) << QStringList{"03|001|000001/2016|2|15/01/2017|1|25.00|CANCELAMENTO DE RESTOS|||"} << "25.00" << QStringList{};
    // The first row is the earliest by date, not by insertion: 2016 is inserted as number 2 and
    // 2015 as number 3, and the record shows 000001/2015.
    QTest::newRow("cancelamento apontado por linhas de 2016 e de 2015: uma vez, o ano da primeira") << false << false << cancelamento({"2016-03-10", "2015-11-20"}) << QStringList{"03|001|000001/2015|2|15/01/2017|1|25.00|CANCELAMENTO DE RESTOS|||"} << "25.00" << QStringList{};
    // Both records lack the unit, but the screen policy logs the error once.
    QTest::newRow("sem CODLO_ANT: erro uma vez") << false << false << (restos("S") + Linhas{sql("UPDATE DESPES SET CODLO_ANT = NULL"), liquidacao({}), liquidacao({.numsub = 2, .data = "2017-01-25", .valor = "-40"})}) << QStringList{"|0|000001/2016|2|20/01/2017|4|100.00||||", "|0|000001/2016|2|25/01/2017|9|40.00||||"} << "140.00" << QStringList{UNIDADE_INVALIDA};
    // clang-format on
}

void TstRestosPagar::movimento()
{
    QFETCH(bool, fimDoPeriodo);
    QFETCH(bool, semTela);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    QFETCH(QStringList, log);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckData31 = fimDoPeriodo; });
    const ResultadoGerador r = e.rodar(QStringLiteral("MOVIMENTO_RESTO_PAGAR.XML"), MOVIMENTO_RESTO_PAGAR);
    // The function needs its namespace because QFETCH declares a local variable named total that
    // hides it.
    QCOMPARE(fixturaDespesa::total(r.registros, QStringLiteral("MOVRP_Valor")), total);
    QCOMPARE(repetidos(r.registros), QStringList{});
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // Sorting makes the order of generation irrelevant, so the expected lists must be written in
    // text order.
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
}

void TstRestosPagar::layouts_data()
{
    QTest::addColumn<QString>("layout");
    // Each entry reads name:type:size in field order, the same order as the parts between bars in
    // the expected records above.
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Inscricao_Resto_Pagar") << "Inscricao_Resto_Pagar" << QStringList{"EMP_Numero:S:11", "IRP_Tipo:S:1", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "CG_Identificacao:S:20", "CONV_NumAditivo:S:16", "CONV_Numero:S:16", "CTEC_CODIGO:S:1", "DESTREC_Codigo:S:6", "DESTREC_OUTRO:S:60", "DRESP_Codigo:S:2", "DRGRP_Codigo:S:1", "DRIDS_Codigo:S:1", "ELDE_CODIGO:S:2", "FN_Codigo:S:2", "IRP_Data:S:10", "IRP_DataExigibilidade:S:10", "IRP_DescricaoEmpenho:S:255", "IRP_Valor:S:17", "MDAP_CODIGO:S:2", "NDESP_CODIGO:S:1", "SFN_Codigo:S:3"};
    QTest::newRow("Movimento_Resto_Pagar") << "Movimento_Resto_Pagar" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "IRP_Tipo:S:1", "MOVRP_Data:S:10", "TMOVRP_ModalidadeMovimento:I:0", "MOVRP_Valor:S:17", "MOVRP_MotivoCancelamento:S:120", "MOVRP_JustificativaForaOrdem:S:255", "LEI_Numero:S:10", "DECR_Numero:S:10"};
    QTest::newRow("Item_Resto_Pagar_Nao_Processad") << "Item_Resto_Pagar_Nao_Processad" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "IRP_Tipo:S:1", "MOVRP_Data:S:10", "TMOVRP_ModalidadeMovimento:I:0", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2", "DELDE_Codigo:S:2", "IRP_Quantidade:S:13", "IRP_UnidadeMedida:S:2", "IRP_Valor:S:17"};
    // clang-format on
}

void TstRestosPagar::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // Registration fills dados, so it comes before the layout is asked for by name. No database is
    // involved.
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(layout)), campos);
}

} // namespace

// The guiless main creates a QCoreApplication and needs no display. The .moc include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstRestosPagar)
#include "tst_restospagar.moc"
