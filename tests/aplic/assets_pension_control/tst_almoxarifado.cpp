// ALMOXARIFADO.XML, MOVIMENTO_MATERIAL.XML e MOVIMENTO_MATERIAL_REQUISICAO.XML: o saldo das contas de
// estoque na carga inicial e até o mês, os movimentos somados por classificação, dia e tipo (estoque
// inicial de todas as entidades, entradas e saídas do mês da entidade), as saídas por requisição com a
// chave repetida; os textos do log e se o arquivo é gravado.
#include "Almoxarifado.h"
#include "ExecutorGerador.h"
#include "FixturaAlmoxarifadoFrota.h"
#include "TextosGerador.h"

#include <QTest>

using namespace fixturaFrota;

namespace
{

// Resolution text that closes the expected log entry when a movement has no organ and unit. The
// log is compared as whole strings, so one changed character here fails both rows that expect the
// warning.
const QString RESOLVER_ORGAO = QStringLiteral("Módulo Compras > Movimento > Requisição de Entrada ou Saida > Centro de "
                                              "Custo ou Verifique se a foi Ficha vinculada ao pedido.");

// Um lançamento do diário do Tribunal da entidade 1 na conta de estoque.
Linha lancamento(int sequencia, const QString &data, const QVariant &debito, const QVariant &credito,
                 int ug = 1, const QString &conta = QStringLiteral("115610100"))
{
    // Debit and credit travel as text and the database casts them, so cents do not pass through a
    // double. A null stays null through the cast, which the row without a credit value relies on.
    return sql(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (?, ?, ?, ?, "
                              "CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)))"),
               {sequencia, ug, data, conta, debito, credito});
}

// A requisição R1 de entrada e a R2 de saída, ambas do pedido 1 com a ficha 9901.
const Linhas PEDIDO = itemPedido({});
const Linha ENTRADA = novaRequisicao({});
// Its own requisition code and id keep it apart from R1; items reach it by passing both, .requi =
// "R2" and .id = 2. The date differs too, so an expected record dated 20/01/2017 can be traced to
// this requisition and one dated 16/01/2017 to R1.
const Linha SAIDA = novaRequisicao({.requi = "R2", .id = 2, .num = "000002", .data = "2017-01-20", .said = "S"});

// Runs one generator against an executor created for this call, so rows share no executor or
// context. Setup goes tables, load, entity, options, then the run. A setup failure ends the whole
// test program through qFatal with the executor's error, since a row's result would mean nothing
// without its data.
ResultadoGerador rodarAlmoxarifado(const QString &arquivo,
                                   const std::function<void(ContextoGeracao &)> &gerador,
                                   const Linhas &linhas, const QString &carga, const QString &mes,
                                   const QString &entidade, const QString &opcoes = {})
{
    ExecutorGerador e;
    if (!e.pronto())
        qFatal("%s", qPrintable(e.erro()));
    // Has to be a named local: the registry it holds must still exist when e.rodar runs. Being
    // declared after e, it is also destroyed before it.
    fixturaPatrimonio::Geradores geradores(e);
    // The journal is emptied before linhas is handed over, because linhas may carry journal
    // entries of its own; the opposite order would erase them. If the delete fails, the || skips
    // the second step and e.erro() still tells of the delete.
    if (!e.executar(QStringLiteral("DELETE FROM CONDIA_TCE")) || !prepararFrota(e, linhas))
        qFatal("%s", qPrintable(e.erro()));
    // The month is passed for both kinds of load. Callers pair CARGA INICIAL with "99", and that
    // value reaches the record, as in 2017|99|1000.00.
    definirCarga(e.contexto(), {.tipo = tipoCargaPorTexto(carga), .mes = mes});
    definirEntidade(e.contexto(), entidade.toInt());
    // Words are found by substring, so the default empty text switches nothing on.
    fixturaPatrimonio::aplicarOpcoes(e.contexto(), opcoes);
    return e.rodar(arquivo, gerador);
}

// Qt Test pairs each slot with the _data slot of the same name and calls it once per row. A new
// test therefore needs both names declared here, under private slots.
class TstAlmoxarifado : public QObject
{
    Q_OBJECT

  private slots:
    void almoxarifado_data();
    void almoxarifado();
    void movimento_data();
    void movimento();
    void requisicao_data();
    void requisicao();
    void itemEmDuasFichas_data();
    void itemEmDuasFichas();
    void layouts_data();
    void layouts();
};

void TstAlmoxarifado::almoxarifado_data()
{
    // QFETCH finds columns by name and checks their type, so these names must match the variables
    // in almoxarifado(), and each row must stream its values in this order.
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("registro");

    const QString mensal = QStringLiteral("CARGA MENSAL");
    const QString inicial = QStringLiteral("CARGA INICIAL");
    // clang-format off
    QTest::newRow("sem lançamento: uma linha zerada") << mensal << "01" << "1" << Linhas{} << "2017|01|0.00";
    // 300.00 debit less 100.00 credit, from two separate entries, gives 200.00.
    QTest::newRow("débitos menos créditos") << mensal << "01" << "1" << Linhas{lancamento(1, "2017-01-05", "300", "0"), lancamento(2, "2017-01-06", "0", "100")} << "2017|01|200.00";
    // 100 - 350 is -250, and the record carries 250.00: the sign is dropped, so a credit balance
    // looks the same as a debit one.
    QTest::newRow("créditos acima dos débitos: a diferença positiva") << mensal << "01" << "1" << Linhas{lancamento(1, "2017-01-05", "100", "350")} << "2017|01|250.00";
    // The null credit must count as zero. In SQL, 80 minus null would be null and the balance
    // would be lost.
    QTest::newRow("sem valor de crédito: zero") << mensal << "01" << "1" << Linhas{lancamento(1, "2017-01-05", "80", nulo())} << "2017|01|80.00";
    // Only the first two entries count: 10 + 20 = 30.00. Each amount is double the one before, so
    // a wrong total tells which entry slipped in; 70.00, for example, would mean the one of 1
    // April (40) was counted.
    QTest::newRow("março: janeiro a março; fora abril, outro ano, outra UG, outra conta") << mensal << "03" << "1" << Linhas{lancamento(1, "2017-01-05", "10", "0"), lancamento(2, "2017-03-31", "20", "0"), lancamento(3, "2017-04-01", "40", "0"), lancamento(4, "2016-02-01", "80", "0"), lancamento(5, "2017-02-01", "160", "0", 2), lancamento(6, "2017-02-01", "320", "0", 1, "115700000")} << "2017|03|30.00";
    // The second entry belongs to UG 2. Entity 0 lifts the UG filter, so 10 + 20 = 30.00, where
    // entity 1 would see 10.00.
    QTest::newRow("entidade 0: todas as UGs") << mensal << "01" << "0" << Linhas{lancamento(1, "2017-01-05", "10", "0"), lancamento(2, "2017-01-06", "20", "0", 2)} << "2017|01|30.00";
    // The entry of 2 January (5) stays out, although it is in the same month and account.
    QTest::newRow("carga inicial: só a abertura de 01/01") << inicial << "99" << "1" << Linhas{lancamento(1, "2017-01-01", "1000", "0"), lancamento(2, "2017-01-02", "5", "0")} << "2017|99|1000.00";
    // clang-format on
}

void TstAlmoxarifado::almoxarifado()
{
    QFETCH(QString, carga);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(Linhas, linhas);
    QFETCH(QString, registro);
    const ResultadoGerador r =
        rodarAlmoxarifado(QStringLiteral("ALMOXARIFADO.XML"), ALMOXARIFADO, linhas, carga, mes, entidade);
    // One record is expected in every row, even with no entries at all, so this file is written
    // with a zero balance. The movement files differ: with no records they are not written.
    QCOMPARE(TextosGerador::linhas(r.registros), QStringList{registro});
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

// Expected records follow the layout's field order: organ, unit, three classification codes, date,
// type, quantity, unit of measure and total value. In these rows type 03 is an entry, 06 an exit
// and 05 the opening stock, and <nulo> marks a null field.
void TstAlmoxarifado::movimento_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    const QString mensal = QStringLiteral("CARGA MENSAL");
    const QString inicial = QStringLiteral("CARGA INICIAL");
    // An opening requisition has number 000000 and here no order, so no ficha can be reached
    // through it. It is dated inside January, yet the monthly load must leave it out without a
    // warning.
    const Linha abertura1 = novaRequisicao({.requi = "A1", .id = 11, .num = "000000", .numped = nulo(), .idCadped = nulo(), .data = "2017-01-01"});
    // Belongs to entity 2 while the runs are for entity 1, which shows that the opening stock is
    // not limited to the entity of the load.
    const Linha abertura2 = novaRequisicao({.requi = "A2", .id = 12, .num = "000000", .numped = nulo(), .idCadped = nulo(), .data = "2017-01-01", .empresa = 2});
    // Gives entity 2 the organ 07 and unit 04 that come out as 07|004. The last row leaves this
    // out and expects the warning for entity 2 instead.
    const Linha orcamento2 = sql(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, ORGAO, UNIDADE) VALUES (9902, 2, '07', '04')"));
    // clang-format off
    QTest::newRow("entrada com subitem: quantidade e unidade 09") << mensal << "" << (PEDIDO + Linhas{ENTRADA, item({.quan1 = "50", .vato1 = "1250"})}) << QStringList{"05|002|30|16|01|16/01/2017|03|50.00|09|1250.00"} << QStringList{};
    // Same data as the row above; only the option differs. The unit's two digits are filled to
    // three with a zero on the right, 020, instead of on the left, 002.
    QTest::newRow("zero à direita na unidade") << mensal << "unidade" << (PEDIDO + Linhas{ENTRADA, item({.quan1 = "50", .vato1 = "1250"})}) << QStringList{"05|020|30|16|01|16/01/2017|03|50.00|09|1250.00"} << QStringList{};
    // Without a subdesdobro the third code becomes 00, the unit of measure 99 and the quantity
    // null, although the item has quantity 10. The value 250.00 is still reported.
    QTest::newRow("saída sem subitem: sem quantidade, unidade 99") << mensal << "" << (itemPedido({.subdesdobro = nulo()}) + Linhas{SAIDA, item({.requi = "R2", .id = 2, .quan2 = "10", .vato2 = "250"})}) << QStringList{"05|002|30|16|00|20/01/2017|06|<nulo>|99|250.00"} << QStringList{};
    // Entries add up to 1 + 2 = 3.00 and 10 + 20.5 = 30.50. The type 06 record comes from the same
    // entry requisition R1: the second item also fills quan2 and vato2, so those columns decide
    // the type, and one item can feed both records.
    QTest::newRow("entradas do mesmo dia somadas; entrada e saída separadas") << mensal << "" << (PEDIDO + Linhas{ENTRADA, item({.quan1 = "1", .vato1 = "10"}), item({.item = 1, .quan1 = "2", .vato1 = "20.5", .quan2 = "1", .vato2 = "7"})}) << QStringList{"05|002|30|16|01|16/01/2017|03|3.00|09|30.50", "05|002|30|16|01|16/01/2017|06|1.00|09|7.00"} << QStringList{};
    QTest::newRow("entrada sem ficha: advertência, fora do arquivo") << mensal << "" << Linhas{ENTRADA, item({.quan1 = "5", .vato1 = "50"})} << QStringList{} << QStringList{"ADVERTENCIA|1|Orgão e Unidade não foi informada e é obrigatória. Entidade: 1|" + RESOLVER_ORGAO};
    QTest::newRow("saída sem ficha: sem entidade, fora sem aviso") << mensal << "" << Linhas{SAIDA, item({.requi = "R2", .id = 2, .quan2 = "5", .vato2 = "50"})} << QStringList{} << QStringList{};
    // Each line fails for one reason: R3 is dated in February, R4 is of entity 2, A1 is opening
    // stock, and the item of R1 has quantity 1 but value 0. PEDIDO is present so that a missing
    // ficha is not what keeps R1 out.
    QTest::newRow("fora: outro mês, outra entidade, estoque inicial, valor zero") << mensal << "" << (PEDIDO + Linhas{novaRequisicao({.requi = "R3", .id = 3, .data = "2017-02-01"}), item({.requi = "R3", .id = 3, .quan1 = "1", .vato1 = "10"}), novaRequisicao({.requi = "R4", .id = 4, .empresa = 2}), item({.requi = "R4", .id = 4, .quan1 = "1", .vato1 = "10", .empresa = 2}), abertura1, item({.requi = "A1", .id = 11, .quan1 = "1", .vato1 = "10"}), ENTRADA, item({.quan1 = "1", .vato1 = "0"})}) << QStringList{} << QStringList{};
    // The value is net, 2500 - 250 = 2250.00. With no order item behind it, the classification
    // falls back to 99|00|00 and the quantity is null, so the net 90 units are not reported.
    QTest::newRow("carga inicial: abertura de todas as entidades pelo primeiro orçamento") << inicial << "" << Linhas{orcamento2, abertura1, item({.requi = "A1", .id = 11, .quan1 = "100", .vato1 = "2500", .quan2 = "10", .vato2 = "250"}), abertura2, item({.requi = "A2", .id = 12, .quan1 = "3", .vato1 = "30", .empresa = 2})} << QStringList{"02|001|99|00|00|01/01/2017|05|<nulo>|99|2250.00", "07|004|99|00|00|01/01/2017|05|<nulo>|99|30.00"} << QStringList{};
    QTest::newRow("carga inicial: entidade sem orçamento avisada") << inicial << "" << Linhas{abertura2, item({.requi = "A2", .id = 12, .quan1 = "3", .vato1 = "30", .empresa = 2})} << QStringList{} << QStringList{"ADVERTENCIA|1|Orgão e Unidade não foi informada e é obrigatória. Entidade: 2|" + RESOLVER_ORGAO};
    // clang-format on
}

void TstAlmoxarifado::movimento()
{
    QFETCH(QString, carga);
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The month follows from the load, "99" for the initial one and "01" otherwise, so the rows
    // need no month column.
    const ResultadoGerador r = rodarAlmoxarifado(
        QStringLiteral("MOVIMENTO_MATERIAL.XML"), MOVIMENTO_MATERIAL, linhas, carga,
        carga == QLatin1String("CARGA INICIAL") ? QStringLiteral("99") : QStringLiteral("01"),
        QStringLiteral("1"), opcoes);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Whether the file is written needs its own column here: a repeated key leaves records in the
// result but no file, so it cannot be derived from the record list as in movimento().
void TstAlmoxarifado::requisicao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    const Linhas centros{centroCusto(2, 1, "ABC1234"), centroCusto(3, 1, "XYZ9876")};
    // The message lists the eight key fields with their values. Value and plate are not among
    // them, so two records that differ only in those still collide.
    const QString duplicado = QStringLiteral(
        "Registro Duplicado. Resultado => \"ORG_Codigo = '05' and UNOR_Codigo = '002' and ELDE_Codigo = '30' and "
        "SELDE_Codigo = '16' and DELDE_Codigo = '01' and MVMAT_Data = '20/01/2017' and MVMAT_Tipo = '06' and "
        "MVMAT_NumRequisicao = 'R2'\")|Contate o Suporte para Orientações.");
    // clang-format off
    QTest::newRow("saída pelo item do pedido, com a placa do centro de custo") << (centros + itemPedido({.centro = 2}) + Linhas{SAIDA, item({.requi = "R2", .id = 2, .centro = 2, .quan2 = "10", .vato2 = "250"})}) << QStringList{"05|002|30|16|01|20/01/2017|06|R2|250.00|ABC1234"} << QStringList{} << true;
    // The order item is number 7, so the requisition's item does not find it by number; the
    // product together with cost centre 2 leads to the ficha. The null subdesdobro gives the 00.
    QTest::newRow("pelo produto e centro de custo do pedido, em outro item") << (centros + itemPedido({.item = 7, .centro = 2, .subdesdobro = nulo()}) + Linhas{SAIDA, item({.requi = "R2", .id = 2, .centro = 2, .quan2 = "1", .vato2 = "9.99"})}) << QStringList{"05|002|30|16|00|20/01/2017|06|R2|9.99|ABC1234"} << QStringList{} << true;
    // The first item finds neither item 7 nor cost centre 3. The second finds both but has
    // quantity 0, despite its value of 9. R5 would qualify but is dated in February. Nothing is
    // logged for them.
    QTest::newRow("sem ficha por nenhum caminho, sem quantidade, outro mês: fora") << (centros + itemPedido({.item = 7, .centro = 3}) + Linhas{SAIDA, item({.requi = "R2", .id = 2, .centro = 2, .quan2 = "1", .vato2 = "9"}), item({.requi = "R2", .id = 2, .item = 7, .centro = 3, .quan2 = "0", .vato2 = "9"}), novaRequisicao({.requi = "R5", .id = 5, .data = "2017-02-20", .said = "S"}), item({.requi = "R5", .id = 5, .item = 7, .centro = 3, .quan2 = "1", .vato2 = "9"})}) << QStringList{} << QStringList{} << false;
    // Different plates keep the values 10.00 and 20.00 in separate records instead of one of
    // 30.00. Their eight key fields are equal, which raises the error and stops the file.
    QTest::newRow("dois centros de custo de placas diferentes: chave repetida, não gravado") << (centros + itemPedido({.centro = 2}) + itemPedido({.item = 2, .centro = 3}) + Linhas{SAIDA, item({.requi = "R2", .id = 2, .centro = 2, .quan2 = "1", .vato2 = "10"}), item({.requi = "R2", .id = 2, .item = 2, .centro = 3, .quan2 = "1", .vato2 = "20"})}) << QStringList{"05|002|30|16|01|20/01/2017|06|R2|10.00|ABC1234", "05|002|30|16|01|20/01/2017|06|R2|20.00|XYZ9876"} << QStringList{"ERRO|1|" + duplicado} << false;
    // clang-format on
}

void TstAlmoxarifado::requisicao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    const ResultadoGerador r =
        rodarAlmoxarifado(QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO.XML"), MOVIMENTO_MATERIAL_REQUISICAO,
                          linhas, QStringLiteral("CARGA MENSAL"), QStringLiteral("01"), QStringLiteral("1"));
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// Um item de pedido dividido entre duas fichas (duas dotações) entra nos movimentos uma vez, com a sua
// quantidade e o seu valor, pela primeira ficha do item (a de menor número): no estoque inicial, nas entradas
// e saídas do mês e nas saídas por requisição, pelos dois caminhos até a ficha.
void TstAlmoxarifado::itemEmDuasFichas_data()
{
    QTest::addColumn<bool>("requisicao"); // MOVIMENTO_MATERIAL_REQUISICAO.XML; senão MOVIMENTO_MATERIAL.XML
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QString>("total"); // a soma do valor do arquivo

    const QString mensal = QStringLiteral("CARGA MENSAL");
    const QString inicial = QStringLiteral("CARGA INICIAL");
    // Same entity, organ and unit as the expected 05|002, so the two fichas cannot be told apart
    // in the record. Counting the item once per ficha would show up as 120.00 and 3000.00 instead
    // of 60.00 and 1500.00.
    const Linha ficha9903 = sql(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE) VALUES (9903, 1, '05', '02')"));
    const Linhas centros{centroCusto(2, 1, "ABC1234")};
    const Linha saida = item({.requi = "R2", .id = 2, .centro = 2, .quan2 = "10", .vato2 = "250"});
    // clang-format off
    QTest::newRow("entrada, duas fichas da mesma classificação: a quantidade e o valor uma vez") << false << mensal << "1" << (Linhas{ficha9903} + PEDIDO + Linhas{outraFicha(9903), ENTRADA, item({.quan1 = "60", .vato1 = "1500"})}) << QStringList{"05|002|30|16|01|16/01/2017|03|60.00|09|1500.00"} << "1500.00";
    // Ficha 9902 is placed ahead of the order, whose ficha is 9901, so picking by insertion order
    // would give element 39. The expected 30 shows that the lowest number decides.
    QTest::newRow("entrada, fichas de duas classificações: pela primeira ficha") << false << mensal << "1" << (Linhas{outraFicha(9902, "39")} + PEDIDO + Linhas{ENTRADA, item({.quan1 = "60", .vato1 = "1500"})}) << QStringList{"05|002|30|16|01|16/01/2017|03|60.00|09|1500.00"} << "1500.00";
    QTest::newRow("saída, fichas de duas entidades: na carga da primeira") << false << mensal << "1" << (Linhas{outraFicha(9902, "39")} + PEDIDO + Linhas{SAIDA, item({.requi = "R2", .id = 2, .quan2 = "10", .vato2 = "250"})}) << QStringList{"05|002|30|16|01|20/01/2017|06|10.00|09|250.00"} << "250.00";
    // Same data as the row above, run for entity 2. Together they show that the 250.00 is reported
    // by one entity's load and not repeated in the other's.
    QTest::newRow("saída, fichas de duas entidades: nada na carga da outra") << false << mensal << "2" << (Linhas{outraFicha(9902, "39")} + PEDIDO + Linhas{SAIDA, item({.requi = "R2", .id = 2, .quan2 = "10", .vato2 = "250"})}) << QStringList{} << "0.00";
    // This opening requisition keeps its order, so element, codes, quantity and unit 09 come from
    // the ficha and the order item. Organ and unit are still 02|001, as in the opening row without
    // an order, not the 05|002 of the monthly rows.
    QTest::newRow("estoque inicial, fichas de dois elementos: pela primeira ficha") << false << inicial << "1" << (Linhas{outraFicha(9902, "39")} + PEDIDO + Linhas{novaRequisicao({.requi = "A1", .id = 11, .num = "000000", .data = "2017-01-01"}), item({.requi = "A1", .id = 11, .quan1 = "100", .vato1 = "2500"})}) << QStringList{"02|001|30|16|01|01/01/2017|05|100.00|09|2500.00"} << "2500.00";
    QTest::newRow("requisição, item do pedido em fichas de duas classificações: pela primeira") << true << mensal << "1" << (centros + Linhas{outraFicha(9902, "39")} + itemPedido({.centro = 2}) + Linhas{SAIDA, saida}) << QStringList{"05|002|30|16|01|20/01/2017|06|R2|250.00|ABC1234"} << "250.00";
    // Neither order item is found by number, and both match by product and cost centre. Item 8,
    // with ficha 9902, is inserted first, yet item 7 wins and the 250.00 appears once.
    QTest::newRow("requisição pelo produto e centro de custo, dois itens do pedido: o primeiro item") << true << mensal << "1" << (centros + itemPedido({.item = 8, .centro = 2, .ficha = 9902}) + itemPedido({.item = 7, .centro = 2}) + Linhas{SAIDA, saida}) << QStringList{"05|002|30|16|01|20/01/2017|06|R2|250.00|ABC1234"} << "250.00";
    // clang-format on
}

void TstAlmoxarifado::itemEmDuasFichas()
{
    QFETCH(bool, requisicao);
    QFETCH(QString, carga);
    QFETCH(QString, entidade);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    const ResultadoGerador r =
        requisicao
            ? rodarAlmoxarifado(QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO.XML"),
                                MOVIMENTO_MATERIAL_REQUISICAO, linhas, carga, QStringLiteral("01"), entidade)
            : rodarAlmoxarifado(QStringLiteral("MOVIMENTO_MATERIAL.XML"), MOVIMENTO_MATERIAL, linhas, carga,
                                carga == QLatin1String("CARGA INICIAL") ? QStringLiteral("99")
                                                                        : QStringLiteral("01"),
                                entidade);
    const QStringList obtidos = TextosGerador::linhas(r.registros);
    QCOMPARE(obtidos, registros);
    // Checks for repeated lines apart from the expected list, so a duplicate copied into a row by
    // mistake would still fail.
    QCOMPARE(TextosGerador::repetidas(obtidos), QStringList());
    // The value field has a different name in each file. With no records the sum is expected as
    // "0.00", not as empty text.
    QCOMPARE(TextosGerador::total(r.registros, requisicao ? QStringLiteral("MVMAT_Valor")
                                                          : QStringLiteral("MVMAT_ValorTotal")),
             total);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstAlmoxarifado::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // Each text gives a field's name, type and size. These seven open both movement layouts in
    // this order, and the comparison depends on order; the size of 10 for the date fits
    // dd/mm/yyyy.
    const QStringList classificacao{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2",
                                    "DELDE_Codigo:S:2", "MVMAT_Data:S:10", "MVMAT_Tipo:S:2"};
    // clang-format off
    QTest::newRow("Almoxarifado") << "Almoxarifado" << QStringList{"ALMO_Exercicio:S:4", "ALMO_MesReferencia:S:2", "ALMO_Saldo:S:17"};
    QTest::newRow("Movimento_Material") << "Movimento_Material" << (classificacao + QStringList{"MVMAT_Quantidade:S:13", "MVMAT_UnidadeMedida:S:2", "MVMAT_ValorTotal:S:17"});
    QTest::newRow("Movimento_Material_Requisicao") << "Movimento_Material_Requisicao" << (classificacao + QStringList{"MVMAT_NumRequisicao:S:10", "MVMAT_Valor:S:17", "VEIC_Identificacao:S:30"});
    // clang-format on
}

void TstAlmoxarifado::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    // Layouts are checked on a data module built directly, without the executor or any rows. The
    // registration call must come first, because it declares the layouts read below.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

QTEST_GUILESS_MAIN(TstAlmoxarifado)
#include "tst_almoxarifado.moc"
