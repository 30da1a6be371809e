// PAGAMENTO_EMPENHO.XML, PAGAMENTO_EMPENHO_DOCUMENTO.XML, PAGAMENTO_EMPENHO_LIQUIDACAO.XML,
// ANULACAO_PAGAMENTO_EMPENHO.XML e RECIBO_PAGTO_EVENTUAL.XML da carga mensal de janeiro de 2017 da
// entidade 1: os rateios somados por ordem, o pagamento todo retido, os documentos (cheque, ordem, dinheiro)
// fundidos por documento, as contas com zeros à esquerda, as anulações pelos dois caminhos até a ordem
// anulada, os recibos dos elementos listados. Nenhum destes arquivos registra ocorrências.
#include "CodigosAplic.h"
#include "CodigosDespesa.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "Pagamentos.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixturaDespesa;

// Uma parte (rateio) de uma ordem de pagamento do empenho 1, paga em 20/01/2017 pela conta bancária B1.
struct Rateio {
    // Cases with more than one part give each its own id; the other defaults are left equal on
    // purpose, so that parts of the same order can be grouped.
    int id = 1;
    int ordpg = 10;
    int pkemp = 1;
    // Matches dessub(1, 2, 1) and subord(1, 2, 10), the links that lead from a payment part to its
    // liquidation and its order.
    int numsub = 2;
    QString dtlan = QStringLiteral("2017-01-20");
    // Kept as text and cast to NUMERIC(15,2) in the insert, so that cents such as 39.95 do not
    // pass through binary floating point.
    QString valor = QStringLiteral("100");
    // The amount withheld from this part. When it equals valor nothing is left to pay, as in the
    // case of 100 withheld from 100, which gives 0.00.
    QString desco = QStringLiteral("0");
    // A QVariant because null, empty and blank cheque numbers are separate cases in
    // documento_data().
    QVariant cheqn = QStringLiteral("123");
    QString conta = QStringLiteral("B1");
};

// The entity is fixed at 1. The bound values follow the column list with EMPRESA left out, so a
// new column has to be added in both places.
Linha rateio(const Rateio &r)
{
    return sql(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, EMPRESA, DTLAN, VALOR, "
                       "DESCO, CHEQN, CONTA) VALUES (?, ?, ?, ?, 1, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS "
                       "NUMERIC(15,2)), ?, ?)"),
        {r.id, r.ordpg, r.pkemp, r.numsub, r.dtlan, r.valor, r.desco, r.cheqn, r.conta});
}

// Inserts a completed order (COMP 'S'); the case of an order not completed changes that flag
// afterwards. ORDPGSEQ is the order number plus 5000, different from ORDPG so that a mix-up shows:
// order 10 gives the 5010 that opens the expected receipts.
Linha ordem(int ordpg, const QString &dtpag, const QString &valor = QStringLiteral("100"),
            const QVariant &produ = nulo())
{
    return sql(
        QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, VALOR, ORDPGSEQ, PRODU) VALUES "
                       "(?, 1, ?, 'S', CAST(? AS NUMERIC(15,2)), ?, ?)"),
        {ordpg, dtpag, valor, QString::number(ordpg + 5000), produ});
}

// Links a sub-commitment to the liquidation it pays (numliq) or, for an annulment, to the
// sub-commitment it cancels (numsuba). dessub(1, 2, 1) ties sub 2 to liquidation 1, and dessub(1,
// 3, nulo(), 2) makes sub 3 the annulment of sub 2.
Linha dessub(int pkemp, int numsub, const QVariant &numliq, const QVariant &numsuba = nulo())
{
    return sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA) VALUES (?, ?, ?, ?)"),
               {pkemp, numsub, numliq, numsuba});
}

// Links a sub-commitment to its payment order. The annulment cases go through this row to find the
// order that was cancelled.
Linha subord(int pkemp, int numsub, int ordpg)
{
    return sql(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (?, ?, ?)"),
               {pkemp, numsub, ordpg});
}

// As tabelas dos pagamentos esvaziadas; a conta bancária B1 (banco 001, agência 123, conta 12345-6, classe
// 1) e o caixa C1.
const Linhas BASE_PAGAMENTOS{
    sql("DELETE FROM RATEIO_PAGAMENTO"),
    sql("DELETE FROM ORDPAG"),
    sql("DELETE FROM DESCON"),
    sql("DELETE FROM TABCATEC"),
    sql("INSERT INTO DESCON (CONTA, NOME, BALCO, BANCO, AGENCIA, CONTAC, CLASSPI) VALUES ('B1', "
        "'BANCO', '1111201', '001', '123', '12345-6', 1)"),
    sql("INSERT INTO DESCON (CONTA, NOME, BALCO) VALUES ('C1', 'CAIXA', '3111101')"),
    ficha({}),
    empenho({})};

// Runs a generator even when the data could not be prepared and reports that through preparado,
// since QVERIFY cannot be used in a function that returns a value. Callers must check the flag
// before they trust the result. Options and entity have to be set on the executor before this
// call.
ResultadoGerador rodar(ExecutorGerador &e, const Linhas &linhas, const QString &arquivo,
                       void (*gerador)(ContextoGeracao &), bool &preparado)
{
    Geradores geradores(e);
    // The base rows run first. That lets a case delete the base commitment and insert its own
    // under the same number, or update rows that the base created.
    preparado = preparar(e, BASE_PAGAMENTOS + linhas);
    return e.rodar(arquivo, gerador);
}

// Each generator has a _data slot with rows and expected records and a slot that runs them. Every
// data row builds its own executor, so rows can be added or reordered freely.
class TstPagamentos : public QObject
{
    Q_OBJECT

  private slots:
    void pagamento_data();
    void pagamento();
    void documento_data();
    void documento();
    void pagamentoLiquidacao_data();
    void pagamentoLiquidacao();
    void anulacao_data();
    void anulacao();
    void recibo_data();
    void recibo();
    void semTela();
    void regrasPagamento_data();
    void regrasPagamento();
    void layouts_data();
    void layouts();
};

void TstPagamentos::pagamento_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Agreement 7 of 2016 is expected as 00000000007/2016, with amendment 00000000000/2016: the
    // year comes from the agreement and not from the load.
    const QString conv = QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO) VALUES (7, '7', 2016)");
    // clang-format off
    QTest::newRow("um rateio") << Linhas{rateio({})} << QStringList{"00000000010/2017|20/01/2017|100.00||"};
    // 100 plus 50.25 gives 150.25. The cheque numbers differ, which shows that the cheque does not
    // take part in the grouping here.
    QTest::newRow("dois rateios da ordem somados") << Linhas{rateio({}), rateio({.id = 2, .valor = "50.25", .cheqn = "124"})} << QStringList{"00000000010/2017|20/01/2017|150.25||"};
    // The group is order plus date: order 10 on two days and order 11 on one give three records,
    // sorted by order and then by date.
    QTest::newRow("ordens e datas separadas") << Linhas{rateio({}), rateio({.id = 2, .ordpg = 11}), rateio({.id = 3, .dtlan = "2017-01-21"})} << QStringList{"00000000010/2017|20/01/2017|100.00||", "00000000010/2017|21/01/2017|100.00||", "00000000011/2017|20/01/2017|100.00||"};
    // A fully withheld payment still has to appear, with value 0.00, instead of being dropped.
    QTest::newRow("todo retido: valor 0") << Linhas{rateio({.desco = "100", .cheqn = "DESCONTO"})} << QStringList{"00000000010/2017|20/01/2017|0.00||"};
    // The second part is withheld in full, 30 of 30, so it adds nothing to the 70 of the first.
    QTest::newRow("retenção parcial: o restante") << Linhas{rateio({.valor = "70"}), rateio({.id = 2, .valor = "30", .desco = "30", .cheqn = "DESCONTO"})} << QStringList{"00000000010/2017|20/01/2017|70.00||"};
    // In SQL a comparison of null with 'DESCONTO' is neither true nor false, and a plain filter
    // would lose this row. The expected record guards against that.
    QTest::newRow("cheque nulo conta") << Linhas{rateio({.cheqn = nulo()})} << QStringList{"00000000010/2017|20/01/2017|100.00||"};
    // The base already holds commitment 1, so it is deleted before the one with the agreement
    // takes its number.
    QTest::newRow("convênio") << Linhas{sql("DELETE FROM DESPES"), sql(conv), empenho({.convenio = 7}), rateio({})} << QStringList{"00000000010/2017|20/01/2017|100.00|00000000007/2016|00000000000/2016"};
    // Parts 1 to 4 hang on commitments that must stay out. Parts 5 and 6 use an acceptable
    // commitment but have a negative value and a February date. A single filter that stops working
    // produces a record and fails the row.
    QTest::newRow("fora: AN, RD, DA, extra, negativo, outro mês") << Linhas{sql("DELETE FROM DESPES"), ficha({.ficha = 2, .extra = "S"}), empenho({.pkemp = 1, .tpem = "AN"}), empenho({.pkemp = 2, .tpem = "RD"}), empenho({.pkemp = 3, .tpem = "DA"}), empenho({.pkemp = 4, .ficha = 2}), empenho({.pkemp = 5}), rateio({.id = 1, .pkemp = 1}), rateio({.id = 2, .pkemp = 2}), rateio({.id = 3, .pkemp = 3}), rateio({.id = 4, .pkemp = 4}), rateio({.id = 5, .pkemp = 5, .valor = "-1"}), rateio({.id = 6, .pkemp = 5, .dtlan = "2017-02-01"})} << QStringList{};
    // clang-format on
}

void TstPagamentos::pagamento()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    bool preparado = false;
    const ResultadoGerador r =
        rodar(e, linhas, QStringLiteral("PAGAMENTO_EMPENHO.XML"), PAGAMENTO_EMPENHO, preparado);
    // Checked before the records, so that a fixture failure shows the database error instead of a
    // confusing difference between lists.
    QVERIFY2(preparado, qPrintable(e.erro()));
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    // With no records the file is not written, and that is not reported as an occurrence: the log
    // stays empty.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstPagamentos::documento_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // The last four fields are the creditor's bank data, expected as empty strings for a cheque.
    // In the cash template below, the eight bank fields are null instead, and the comparison tells
    // the two apart.
    const QString cheque = QStringLiteral("123|1|00000000010/2017|%1|001|123|12345-6|1||||");
    const QString dinheiro = QStringLiteral(
        "DINHEIRO|3|00000000010/2017|%1|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>");
    // clang-format off
    QTest::newRow("cheque") << "N" << Linhas{rateio({})} << QStringList{cheque.arg("100.00")};
    // 60.10 plus 39.95 gives 100.05; the same cheque in the same order is one document.
    QTest::newRow("mesmo cheque em dois rateios: um registro somado") << "N" << Linhas{rateio({.valor = "60.10"}), rateio({.id = 2, .valor = "39.95"})} << QStringList{cheque.arg("100.05")};
    // The order is part of the key, so cheque 123 gives one record for order 10 and another for
    // order 11, with no summing across orders.
    QTest::newRow("mesmo cheque em duas ordens: dois registros") << "N" << Linhas{rateio({}), rateio({.id = 2, .ordpg = 11})} << QStringList{cheque.arg("100.00"), "123|1|00000000011/2017|100.00|001|123|12345-6|1||||"};
    // Without a cheque number the order number, 10, becomes the document number and the type
    // changes from 1 to 5. The next two rows require the same for empty and blank text.
    QTest::newRow("sem cheque: a ordem, tipo 5") << "N" << Linhas{rateio({.cheqn = nulo()})} << QStringList{"10|5|00000000010/2017|100.00|001|123|12345-6|1||||"};
    QTest::newRow("cheque vazio: a ordem, tipo 5") << "N" << Linhas{rateio({.cheqn = ""})} << QStringList{"10|5|00000000010/2017|100.00|001|123|12345-6|1||||"};
    QTest::newRow("cheque em branco: a ordem, tipo 5") << "N" << Linhas{rateio({.cheqn = "   "})} << QStringList{"10|5|00000000010/2017|100.00|001|123|12345-6|1||||"};
    // The agency is filled to ten characters and the account to sixteen, hyphen included: 123
    // becomes 0000000123 and 12345-6 becomes 00000000012345-6. The bank code is left alone.
    QTest::newRow("zeros à esquerda na conta") << "S" << Linhas{rateio({})} << QStringList{"123|1|00000000010/2017|100.00|001|0000000123|00000000012345-6|1||||"};
    // Account C1 was inserted without bank, agency or number. The zero-filling option is on here
    // to show that it does not turn those nulls into zeros.
    QTest::newRow("caixa: dinheiro sem banco") << "S" << Linhas{rateio({.conta = "C1"})} << QStringList{dinheiro.arg("100.00")};
    // This row and the next differ only in the value of the order. With 0 the withheld payment is
    // listed as cash of 0.00; with 100 it gives no document at all.
    QTest::newRow("todo retido com ordem de valor 0: dinheiro 0.00") << "N" << Linhas{ordem(10, "2017-01-20", "0"), rateio({.desco = "100", .cheqn = "DESCONTO"})} << QStringList{dinheiro.arg("0.00")};
    QTest::newRow("todo retido com ordem de valor: nada") << "N" << Linhas{ordem(10, "2017-01-20", "100"), rateio({.desco = "100", .cheqn = "DESCONTO"})} << QStringList{};
    QTest::newRow("fora: extra, AN, outro mês") << "N" << Linhas{sql("DELETE FROM DESPES"), ficha({.ficha = 2, .extra = "S"}), empenho({.pkemp = 1, .tpem = "AN"}), empenho({.pkemp = 4, .ficha = 2}), empenho({.pkemp = 5}), rateio({.id = 1, .pkemp = 1}), rateio({.id = 4, .pkemp = 4}), rateio({.id = 6, .pkemp = 5, .dtlan = "2017-02-01"})} << QStringList{};
    // clang-format on
}

void TstPagamentos::documento()
{
    QFETCH(QString, opcao);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The option must be changed before rodar() starts the generator, and it belongs to this
    // executor alone, so it does not leak into the next row.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkZeroAEsquerdaNaContaBancaria = opcao; });
    bool preparado = false;
    const ResultadoGerador r = rodar(e, linhas, QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO.XML"),
                                     PAGAMENTO_EMPENHO_DOCUMENTO, preparado);
    QVERIFY2(preparado, qPrintable(e.erro()));
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstPagamentos::pagamentoLiquidacao_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Sub-commitment 2 points to liquidation 1, and the default payment part uses sub 2. Together
    // they close the path from payment to liquidation.
    const Linhas liq{liquidacao({}), dessub(1, 2, 1)};
    // clang-format off
    QTest::newRow("um pagamento da liquidação") << "" << (liq + Linhas{rateio({})}) << QStringList{"03|001|000001/2017|000001/2017|00000000010/2017|"};
    // The record has no value field, so two parts of the same payment and liquidation would be
    // exact duplicates; they must collapse into one.
    QTest::newRow("dois rateios do par: um registro") << "" << (liq + Linhas{rateio({}), rateio({.id = 2})}) << QStringList{"03|001|000001/2017|000001/2017|00000000010/2017|"};
    // With this option the unit 001 is expected as 010; the other fields do not change.
    QTest::newRow("zero à direita na unidade") << "unidade" << (liq + Linhas{rateio({})}) << QStringList{"03|010|000001/2017|000001/2017|00000000010/2017|"};
    QTest::newRow("sem sub-empenho: nada; anulação: nada") << "" << Linhas{liquidacao({}), rateio({.numsub = 9}), rateio({.id = 2, .valor = "-5"})} << QStringList{};
    // clang-format on
}

void TstPagamentos::pagamentoLiquidacao()
{
    QFETCH(QString, opcao);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Applied before the run because the generator takes the option from the executor's context.
    aplicarOpcoes(e.contexto(), opcao);
    bool preparado = false;
    const ResultadoGerador r = rodar(e, linhas, QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO.XML"),
                                     PAGAMENTO_EMPENHO_LIQUIDACAO, preparado);
    QVERIFY2(preparado, qPrintable(e.erro()));
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
}

void TstPagamentos::anulacao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QString>("total");

    // A anulação (sub-registro 3, anulando o 2) do pagamento da ordem dada.
    const auto anulada = [](int ordpg) {
        // The negative part belongs to sub 3, sub 3 cancels sub 2, and sub 2 leads to the order.
        // The order is dated 2016, so the payment number ends in 2016, while the annulment note
        // and date follow the negative part, in 2017.
        return Linhas{ordem(ordpg, "2016-12-20"), subord(1, 2, ordpg), dessub(1, 3, nulo(), 2),
                      rateio({.ordpg = 20, .numsub = 3, .dtlan = "2017-01-25", .valor = "-50"})};
    };
    // O empenho 2, anulação do empenho 1, com um rateio de -40,00 em 25/01/2017 (o caminho pelo empenho
    // anulado), e os pagamentos do empenho 1 pelas ordens dadas com as suas datas.
    const auto anulacaoDoEmpenho = [](const QList<std::pair<int, QString>> &ordens) {
        // Commitment 2 has no link from its sub-commitment to an order. The annulled order can be
        // found only through pkempa, among the orders of commitment 1.
        Linhas r{empenho({.pkemp = 2, .nempg = 2, .tpem = "AN", .pkempa = 1}),
                 rateio({.ordpg = 20, .pkemp = 2, .numsub = 1, .dtlan = "2017-01-25", .valor = "-40"})};
        // Each order gets its own sub-commitment (2, 4, 6), so several payments of commitment 1
        // can exist side by side.
        int numsub = 2;
        for (const auto &[ordpg, data] : ordens) {
            r << ordem(ordpg, data) << subord(1, numsub, ordpg);
            numsub += 2;
        }
        return r;
    };
    // clang-format off
    QTest::newRow("pelo sub-empenho") << anulada(10) << QStringList{"00000000010/2016|000010/2017|25/01/2017|50.00|ANULAÇÃO DE PAGAMENTO"} << "50.00";
    // The note number would be 1234567/2017, with 12 characters, and its field takes 11, so the
    // last digit of the year is lost. The payment number has room for 16 and stays whole.
    QTest::newRow("ordem de sete dígitos: nota cortada") << anulada(1234567) << QStringList{"00001234567/2016|1234567/201|25/01/2017|50.00|ANULAÇÃO DE PAGAMENTO"} << "50.00";
    // -50 and -25 belong to the same annulment and come out as one positive value, 75.00.
    QTest::newRow("dois rateios: somados") << (anulada(10) + Linhas{rateio({.id = 2, .ordpg = 20, .numsub = 3, .dtlan = "2017-01-25", .valor = "-25"})}) << QStringList{"00000000010/2016|000010/2017|25/01/2017|75.00|ANULAÇÃO DE PAGAMENTO"} << "75.00";
    QTest::newRow("pelo empenho anulado") << anulacaoDoEmpenho({{11, "2017-01-05"}}) << QStringList{"00000000011/2017|000011/2017|25/01/2017|40.00|ANULAÇÃO DE PAGAMENTO"} << "40.00";
    // The annulment is of 25 January and the orders are of 5, 28 and 10 January, so order 12, paid
    // on the 10th, is the latest one not after it. The rows are inserted out of date order so that
    // the insertion order cannot give the right answer. Joining with all three orders would repeat
    // the 40.00, making 120.00.
    QTest::newRow("pelo empenho anulado pago três vezes: a última ordem paga até a anulação") << anulacaoDoEmpenho({{11, "2017-01-05"}, {13, "2017-01-28"}, {12, "2017-01-10"}}) << QStringList{"00000000012/2017|000012/2017|25/01/2017|40.00|ANULAÇÃO DE PAGAMENTO"} << "40.00";
    // The date ties, so the order number decides. The higher one is inserted first, to rule out a
    // result that just takes the last row.
    QTest::newRow("pelo empenho anulado, duas ordens no mesmo dia: a de maior número") << anulacaoDoEmpenho({{12, "2017-01-10"}, {11, "2017-01-10"}}) << QStringList{"00000000012/2017|000012/2017|25/01/2017|40.00|ANULAÇÃO DE PAGAMENTO"} << "40.00";
    // With no order up to the 25th, the choice falls back to the earliest one after it: order 13,
    // of the 28th, before order 14, of the 30th.
    QTest::newRow("pelo empenho anulado pago só depois da anulação: a primeira ordem") << anulacaoDoEmpenho({{14, "2017-01-30"}, {13, "2017-01-28"}}) << QStringList{"00000000013/2017|000013/2017|25/01/2017|40.00|ANULAÇÃO DE PAGAMENTO"} << "40.00";
    // Both paths lead to an order here. The link through the sub-commitment wins and gives order
    // 10 of 2016; the three orders of commitment 1 must neither replace it nor add records.
    QTest::newRow("pelo sub-empenho de um empenho anulado pago três vezes: a ordem do sub-empenho, uma vez") << (anulacaoDoEmpenho({{11, "2017-01-05"}, {12, "2017-01-10"}, {13, "2017-01-12"}}) + Linhas{ordem(10, "2016-12-20"), subord(2, 1, 10), dessub(2, 1, nulo(), 1)}) << QStringList{"00000000010/2016|000010/2017|25/01/2017|40.00|ANULAÇÃO DE PAGAMENTO"} << "40.00";
    QTest::newRow("sem ordem anulada: nada") << Linhas{rateio({.valor = "-50"})} << QStringList{} << "0.00";
    // The links are complete, so it is the COMP flag that keeps the record out. The UPDATE has to
    // come after the order is inserted.
    QTest::newRow("ordem não completada: nada") << (Linhas{ordem(10, "2016-12-20"), sql("UPDATE ORDPAG SET COMP = 'N'"), subord(1, 2, 10), dessub(1, 3, nulo(), 2), rateio({.numsub = 3, .valor = "-50"})}) << QStringList{} << "0.00";
    // clang-format on
}

void TstPagamentos::anulacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    bool preparado = false;
    const ResultadoGerador r = rodar(e, linhas, QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO.XML"),
                                     ANULACAO_PAGAMENTO_EMPENHO, preparado);
    QVERIFY2(preparado, qPrintable(e.erro()));
    // The total and the duplicates are checked before the full records, so a join that multiplies
    // rows fails with a direct message. The function needs its namespace because the fetched
    // column total hides it inside this method.
    QCOMPARE(fixturaDespesa::total(r.registros, QStringLiteral("ANUL_Valor")), total);
    QCOMPARE(repetidos(r.registros), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
}

void TstPagamentos::recibo_data()
{
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Um serviço (classificação dada) liquidado com o documento dado e pago em 22/01/2017 pela ordem 10.
    const auto servico = [](const QString &catec, const QString &elemento, const QString &doc) {
        return Linhas{
            sql("DELETE FROM DESPES"),
            empenho({.catec = catec, .elemento = elemento}),
            liquidacao({.doc = doc}),
            dessub(1, 2, 1),
            ordem(10, "2017-01-22"),
            subord(1, 2, 10),
            sql("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 2, '2017-01-22', 80.5)"),
            sql("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39', 'OUTROS SERVIÇOS DE TERCEIROS - "
                "PESSOA JURÍDICA')")};
    };
    // The number is the order's ORDPGSEQ, 10 + 5000, and not the order number itself. The gross
    // and the net value are both the amount paid.
    const QString recibo =
        QStringLiteral("5010|12.345.678/0001-95|03|001|000001/2017|000001/2017|22/01/2017|%1|80.50|80.50");
    // clang-format off
    QTest::newRow("recibo de 3.3.90.39") << "1" << servico("3.3.90.39", "39", "RECIBO") << QStringList{recibo.arg("OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA")};
    // A classification without a name leaves the description empty but does not drop the receipt.
    // The document "RECIBO 5" also shows that the text does not have to be exactly "RECIBO".
    QTest::newRow("recibo de 3.3.90.30: sem nome do elemento") << "1" << servico("3.3.90.30", "30", "RECIBO 5") << QStringList{recibo.arg("")};
    // Both the current and the previous classification now match a name. Joining on either would
    // give two receipts; one is expected, with the name of the current classification.
    QTest::newRow("classificação anterior também cadastrada: uma vez, com o nome da do empenho") << "1" << (servico("3.3.90.39", "39", "RECIBO") + Linhas{sql("UPDATE DESPES SET CATEC_ANT = '3.3.90.30'"), sql("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30', 'MATERIAL DE CONSUMO')")}) << QStringList{recibo.arg("OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA")};
    QTest::newRow("só a classificação anterior cadastrada: o seu nome") << "1" << (servico("3.3.90.36", "36", "RECIBO") + Linhas{sql("UPDATE DESPES SET CATEC_ANT = '3.3.90.39'")}) << QStringList{recibo.arg("OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA")};
    // The document and the payment are valid, so the element alone keeps this one out.
    QTest::newRow("elemento 3.3.90.14: fora") << "1" << servico("3.3.90.14", "14", "RECIBO") << QStringList{};
    QTest::newRow("nota fiscal: fora") << "1" << servico("3.3.90.39", "39", "NOTA FISCAL") << QStringList{};
    // The data would give a receipt for entity 1; with entity 0 the generator must return nothing.
    QTest::newRow("todas as entidades: nada") << "0" << servico("3.3.90.39", "39", "RECIBO") << QStringList{};
    // clang-format on
}

void TstPagamentos::recibo()
{
    QFETCH(QString, entidade);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The entity has to be set before rodar(), because the generator takes it from the context.
    definirEntidade(e.contexto(), entidade.toInt());
    bool preparado = false;
    const ResultadoGerador r =
        rodar(e, linhas, QStringLiteral("RECIBO_PAGTO_EVENTUAL.XML"), RECIBO_PAGTO_EVENTUAL, preparado);
    QVERIFY2(preparado, qPrintable(e.erro()));
    // Adds up the gross values first: a receipt repeated by a join would show here as 161.00
    // instead of 80.50.
    QCOMPARE(fixturaDespesa::total(r.registros, QStringLiteral("RCPGTOEV_ValorBruto")),
             registros.isEmpty() ? QStringLiteral("0.00") : QStringLiteral("80.50"));
    QCOMPARE(repetidos(r.registros), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
}

// Sem tela: os mesmos registros, com os valores do formatador da remessa.
void TstPagamentos::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    bool preparado = false;
    // 10.5 must come out as 10.50, so the formatter used without a screen also has to fill in two
    // decimals.
    const ResultadoGerador r = rodar(e, Linhas{rateio({.valor = "10.5"})},
                                     QStringLiteral("PAGAMENTO_EMPENHO.XML"), PAGAMENTO_EMPENHO, preparado);
    QVERIFY2(preparado, qPrintable(e.erro()));
    QCOMPARE(TextosGerador::linhas(r.registros), QStringList{"00000000010/2017|20/01/2017|10.50||"});
    QVERIFY(r.gravado);
}

// The column opcao changes meaning with the rule: it is the year for "pagamento" and the S/N
// choice of left zeros for the other two.
void TstPagamentos::regrasPagamento_data()
{
    QTest::addColumn<QString>("regra");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("esperado");
    // clang-format off
    QTest::newRow("pagamento") << "pagamento" << "45" << "2017" << "00000000045/2017";
    // Zeros fill up to 11 digits, but a longer number is not cut: 12 digits stay 12.
    QTest::newRow("pagamento de 12 dígitos") << "pagamento" << "123456789012" << "2017" << "123456789012/2017";
    QTest::newRow("agência com zeros") << "agencia" << "123" << "S" << "0000000123";
    // The hyphen is removed before filling: 1234-X becomes 1234X, and five zeros complete the ten
    // characters. A letter as check digit is kept.
    QTest::newRow("agência com dígito") << "agencia" << "1234-X" << "S" << "000001234X";
    QTest::newRow("agência como está") << "agencia" << "123" << "N" << "123";
    QTest::newRow("conta com zeros") << "conta" << "12345-6" << "S" << "00000000012345-6";
    // From 17 digits the last 15 are kept, 345678901234567, and a hyphen goes before the final
    // one. The result has the 16 characters of the account field.
    QTest::newRow("conta longa") << "conta" << "12345678901234567" << "S" << "34567890123456-7";
    QTest::newRow("conta como está") << "conta" << "12345-6" << "N" << "12345-6";
    // clang-format on
}

void TstPagamentos::regrasPagamento()
{
    QFETCH(QString, regra);
    QFETCH(QString, entrada);
    QFETCH(QString, opcao);
    QFETCH(QString, esperado);
    // Any rule other than the first two falls through to contaBancaria(), so a mistyped name in
    // the table would test the wrong function.
    const QString r = regra == QLatin1String("pagamento") ? CodigosDespesa::numeroPagamento(entrada, opcao)
                      : regra == QLatin1String("agencia") ? CodigosAplic::agenciaBancaria(entrada, opcao)
                                                          : CodigosAplic::contaBancaria(entrada, opcao);
    QCOMPARE(r, esperado);
}

// Entries read as name:type:size in record order, and a field moved or resized fails the row. The
// 16 of PGTO_Numero fits 11 digits, a slash and the year; the 11 of ANUL_NumNotaAnulacao is what
// cuts the note in anulacao_data().
void TstPagamentos::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Pagamento_Empenho") << "Pagamento_Empenho" << QStringList{"PGTO_Numero:S:16", "PGTO_Data:S:10", "PGTO_Valor:S:17", "CONV_Numero:S:16", "CONV_NumAditivo:S:16"};
    QTest::newRow("Pagamento_Empenho_Documento") << "Pagamento_Empenho_Documento" << QStringList{"PGTODOC_NumDocumento:S:20", "PGTODOC_TipoDocumento:S:1", "PGTO_Numero:S:16", "PGTODOC_Valor:S:17", "BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1", "BCO_CodigoCredor:S:3", "AGN_CodigoCredor:S:10", "CCBCO_NumeroCredor:S:16", "CCBCO_TipoCredor:S:1"};
    QTest::newRow("Pagamento_Empenho_Liquidacao") << "Pagamento_Empenho_Liquidacao" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "LIQ_Numero:S:11", "PGTO_Numero:S:16", "PGTO_JustificativaForaOrdem:S:255"};
    QTest::newRow("Anulacao_Pagamento_Empenho") << "Anulacao_Pagamento_Empenho" << QStringList{"PGTO_Numero:S:16", "ANUL_NumNotaAnulacao:S:11", "ANUL_Data:S:10", "ANUL_Valor:S:17", "ANUL_Motivo:S:120"};
    QTest::newRow("Recibo_Pagto_Eventual") << "Recibo_Pagto_Eventual" << QStringList{"RPGPS_Numero:S:10", "CG_Identificacao:S:20", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "LIQ_Numero:S:11", "RCPGTOEV_DataEmissao:S:10", "RCPGTOEV_Descricao:S:120", "RCPGTOEV_ValorBruto:S:17", "RCPGTOEV_ValorLiquido:S:17"};
    // clang-format on
}

void TstPagamentos::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // The layouts are read from dados after this registration, so the call has to come before
    // dados.layout(). No executor or database is needed here.
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(layout)), campos);
}

} // namespace

// Uses a QCoreApplication, so the tests run without a display. The .moc include that follows
// supplies the meta-object code for the class defined above.
QTEST_GUILESS_MAIN(TstPagamentos)
#include "tst_pagamentos.moc"
