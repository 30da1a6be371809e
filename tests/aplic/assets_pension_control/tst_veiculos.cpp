// VEICULO.XML, USO_MENSAL_VEICULO.XML e SEGURO_OBRIGATORIO_VEICULO.XML na carga mensal de janeiro de 2017
// da entidade 1: os veículos dos bens registrados no mês, o uso pelo diário da portaria ou, sem viagem
// nenhuma, pelas saídas de combustível, o seguro pago no mês com os veículos fora do patrimônio deixados de
// lado; os textos do log e se o arquivo é gravado.
#include "ExecutorGerador.h"
#include "FixturaAlmoxarifadoFrota.h"
#include "TextosGerador.h"
#include "Veiculos.h"

#include <QTest>

using namespace fixturaFrota;

namespace
{

// The where-to-fix part of the insurance file's log lines. The vehicle file points to another menu
// path, kept in veiculo_data().
const QString CADASTRO_VEICULOS = QStringLiteral("Módulo Compras > 06.Frota > 06.01 Cadastro de Veículos");

// A caminhonete (bem 1, grupo 03, chapa 000008, tipo 3) registrada em 18/01/2017 e o seu centro de custo.
const Linhas BEM{fixturaPatrimonio::bem({.codigo = 1, .grupo = "03", .chapa = "000008", .data = "2017-01-18",
                                         .conta = "123110301", .tipo = 3}),
                 centroCusto(2, 1, "QBA1234")};

// Uma saída de combustível (produto 9 do tipo C) para a placa, lançada no dia, com a leitura do odômetro.
Linhas combustivel(const QString &requi, int id, const QString &data, const QVariant &km, int empresa = 1)
{
    // The requisition and its item must share number, id and company, so all three are passed to
    // both. Quantity and value are fixed; the tests vary the date and the odometer reading.
    return {novaRequisicao({.requi = requi, .id = id, .data = data, .said = "S", .empresa = empresa}),
            item({.requi = requi, .id = id, .produto = "9", .quan2 = "40", .vato2 = "200", .placa = "QBA1234", .km = km,
                  .empresa = empresa})};
}
// Its code must stay equal to the produto of the item in combustivel(), and type C is what marks
// it as fuel.
const Linha PRODUTO_COMBUSTIVEL =
    sql(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO) VALUES ('9', 'ÓLEO DIESEL', 'L', 'C')"));

// Each call builds its own executor and loads its own rows, then applies options and entity before
// running the generator. Preparation failures end the whole test program through qFatal, since
// QVERIFY leaves by a plain return and cannot be used in a function that returns a value.
ResultadoGerador rodarVeiculos(const QString &arquivo, const std::function<void(ContextoGeracao &)> &gerador,
                               const Linhas &linhas, const QString &opcoes = {}, int entidade = 1)
{
    ExecutorGerador e;
    if (!e.pronto())
        qFatal("%s", qPrintable(e.erro()));
    // Declared after the executor it is built on, so it is destroyed first.
    fixturaPatrimonio::Geradores geradores(e);
    if (!prepararFrota(e, linhas))
        qFatal("%s", qPrintable(e.erro()));
    fixturaPatrimonio::aplicarOpcoes(e.contexto(), opcoes);
    // Entity 0 stands for all entities; placaEmDoisCentros() uses it that way.
    definirEntidade(e.contexto(), entidade);
    return e.rodar(arquivo, gerador);
}

// The tests for vehicles, use and insurance run one generator per row and compare records, log and
// written flag; layouts() looks at field definitions alone and runs no generator.
class TstVeiculos : public QObject
{
    Q_OBJECT

  private slots:
    void veiculo_data();
    void veiculo();
    void uso_data();
    void uso();
    void seguro_data();
    void seguro();
    void placaEmDoisCentros_data();
    void placaEmDoisCentros();
    void layouts_data();
    void layouts();
};

void TstVeiculos::veiculo_data()
{
    // Option words separated by blanks, such as "movel unidade"; an empty text keeps the defaults.
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The log keeps no trailing blank of the where-to-fix text.
    const QString resolver = QStringLiteral("Módulo Compras > Menu Frota > Cadastro de Veículos");
    // clang-format off
    QTest::newRow("placa de sete letras, diesel, tipo 5 da frota") << "" << (BEM + Linhas{novoVeiculo({})}) << QStringList{"QBA1234|03|001|2|CAMINHONETE 4X4|2017|QBA-1234|0112233445|S|9.50|00000000000003000008||1||2"} << QStringList{};
    // With an identification other than the plate, the plate field stays empty. This is also the
    // one row with a null horimetro and the one that expects N for the odometer. Fleet type 8
    // becomes 9 and fuel F becomes 4, so the codes are mapped, not copied.
    QTest::newRow("identificação do Tribunal: sem placa; número diferenciado; unidade") << "movel unidade" << (BEM + Linhas{novoVeiculo({.identificacao = "MT-QBA-1234", .combustivel = "F", .tipo = "8", .horimetro = nulo()})}) << QStringList{"MT-QBA-1234|03|010|4|CAMINHONETE 4X4|2017||0112233445|N|9.50|00000000001010000008||1||9"} << QStringList{};
    // A single blank counts as an empty identification. The unknown fuel X leaves its field empty
    // without a log line, unlike an unknown type, which is an error.
    QTest::newRow("identificação vazia: a placa; combustível sem código") << "" << (BEM + Linhas{novoVeiculo({.identificacao = " ", .combustivel = "X", .tipo = "7"})}) << QStringList{"QBA1234|03|001||CAMINHONETE 4X4|2017|QBA-1234|0112233445|S|9.50|00000000000003000008||1||4"} << QStringList{};
    // The record is still produced, with a null type, and the error in the log keeps the file from
    // being written.
    QTest::newRow("sem tipo: erro, gravado nulo") << "" << (BEM + Linhas{novoVeiculo({.tipo = nulo()})}) << QStringList{"QBA1234|03|001|2|CAMINHONETE 4X4|2017|QBA-1234|0112233445|S|9.50|00000000000003000008||1||<nulo>"} << QStringList{"ERRO|1|Tipo do Veículo não Informado (Veiculo:QBA1234)|" + resolver};
    // A type outside the range gives the same message as a missing one, so the log does not tell
    // the two cases apart.
    QTest::newRow("tipo fora de 1 a 8: erro") << "" << (BEM + Linhas{novoVeiculo({.tipo = "9"})}) << QStringList{"QBA1234|03|001|2|CAMINHONETE 4X4|2017|QBA-1234|0112233445|S|9.50|00000000000003000008||1||<nulo>"} << QStringList{"ERRO|1|Tipo do Veículo não Informado (Veiculo:QBA1234)|" + resolver};
    // The asset's date decides, not the vehicle's: one from December 2016 gives neither a record
    // nor a log line.
    QTest::newRow("bem de um mês anterior: fora") << "" << Linhas{fixturaPatrimonio::bem({.data = "2016-12-18"}), novoVeiculo({})} << QStringList{} << QStringList{};
    // clang-format on
}

void TstVeiculos::veiculo()
{
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    const ResultadoGerador r = rodarVeiculos(QStringLiteral("VEICULO.XML"), VEICULO, linhas, opcoes);
    // Records are compared in the order they were generated, with no sorting.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Each log line expected by these rows is an error, so an empty log can stand for "may be
    // written". A row with a mere warning would need its own column, as in seguro_data().
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

void TstVeiculos::uso_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // Without trips of its own, so each row decides between trips and fuel. With January trips of
    // 120 to 245 and 245 to 410, the use is 410 - 120 = 290 km; the February trip up to 500 must
    // not raise it.
    const Linhas base = BEM + Linhas{novoVeiculo({}), PRODUTO_COMBUSTIVEL};
    // clang-format off
    QTest::newRow("viagens do mês: menor e maior leitura") << (base + Linhas{viagem("QBA1234", "2017-01-20 08:00:00", 120, 245), viagem("QBA1234", "2017-01-27 07:30:00", 245, 410), viagem("QBA1234", "2017-02-01 07:30:00", 410, 500)}) << QStringList{"QBA1234|01|290|120|410|0.00"};
    // A final reading of 0 means the trip is not closed: no distance is worked out from 120, and
    // hours are null too.
    QTest::newRow("viagem sem quilometragem final: só a identificação e o mês") << (base + Linhas{viagem("QBA1234", "2017-01-20 08:00:00", 120, 0)}) << QStringList{"QBA1234|01|<nulo>|<nulo>|<nulo>|<nulo>"};
    // The two readings are not joined into one range. The reading 15320 gives a record with equal
    // start and end and 0 km, and the reading 0 gives one with nulls, so the vehicle appears
    // twice.
    QTest::newRow("sem viagens: saídas de combustível, leituras 0 e 15320") << (base + combustivel("C1", 21, "2017-01-05", 0) + combustivel("C2", 22, "2017-01-09", 15320)) << QStringList{"QBA1234|01|0|15320|15320|0.00", "QBA1234|01|<nulo>|<nulo>|<nulo>|<nulo>"};
    // The trip of 2015 is outside the month and gives no record itself, yet it turns off the fuel
    // source, so the reading of 100 is not used and the file stays empty.
    QTest::newRow("uma viagem de outro ano basta para ignorar o combustível") << (base + combustivel("C1", 21, "2017-01-05", 100) + Linhas{viagem("QBA1234", "2015-03-01 08:00:00", 1, 2)}) << QStringList{};
    // BEM is left out here because it would bring the cost centre along, and the entity is found
    // through that centre.
    QTest::newRow("veículo sem centro de custo: sem entidade, fora") << (Linhas{novoVeiculo({}), viagem("QBA1234", "2017-01-20 08:00:00", 120, 245)}) << QStringList{};
    // clang-format on
}

void TstVeiculos::uso()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    const ResultadoGerador r =
        rodarVeiculos(QStringLiteral("USO_MENSAL_VEICULO.XML"), USO_MENSAL_VEICULO, linhas);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // Sorting makes the check independent of the generated order, so expected lists must be sorted
    // as well: in the fuel row "0" comes before "<".
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstVeiculos::seguro_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // The written flag needs its own column because a log line alone does not settle it: an error
    // holds the file back, a warning does not.
    QTest::addColumn<bool>("gravado");

    // A moto MOT0001 segurada em janeiro, sem bem no patrimônio, com o centro de custo 3 da entidade 1.
    const Linhas moto{novoVeiculo({.placa = "MOT0001", .bem = nulo(), .valorPago = "88.4"}), centroCusto(3, 1, "MOT0001")};
    // Ties the motorcycle's plate to a requisition item; the warning row depends on it.
    const Linha requisitada = item({.requi = "R9", .id = 9, .placa = "MOT0001"});
    // clang-format off
    QTest::newRow("pago no mês, no patrimônio") << (BEM + Linhas{novoVeiculo({})}) << QStringList{"QBA1234|2017|25/01/2017|105.65"} << QStringList{} << true;
    // The missing value becomes 0.00 in the record, but the error stops the file from being
    // written.
    QTest::newRow("sem valor: erro, gravado 0.00") << (BEM + Linhas{novoVeiculo({.valorPago = nulo()})}) << QStringList{"QBA1234|2017|25/01/2017|0.00"} << QStringList{"ERRO|1|Valor de pagamento do Seguro Obrigatório não foi Informado (Veiculo Placa: QBA1234)|" + CADASTRO_VEICULOS} << false;
    // The motorcycle is dropped with a warning, while the truck still goes out and the file is
    // written.
    QTest::newRow("requisitado pela entidade e fora do patrimônio: advertência, fora") << (BEM + moto + Linhas{novoVeiculo({}), requisitada}) << QStringList{"QBA1234|2017|25/01/2017|105.65"} << QStringList{"ADVERTENCIA|1|Veículo pago o Seguro Obrigatório porém não cadastrado no patrimônio. Ignorado para geração! (Veiculo Placa: MOT0001)|" + CADASTRO_VEICULOS} << true;
    // The same motorcycle, now requisitioned by company 2 alone, is kept and no warning is given,
    // so a missing asset is not enough by itself to leave a vehicle out.
    QTest::newRow("fora do patrimônio sem requisição da entidade: no arquivo") << (moto + Linhas{item({.requi = "R9", .id = 9, .placa = "MOT0001", .empresa = 2})}) << QStringList{"MOT0001|2017|25/01/2017|88.40"} << QStringList{} << true;
    // Two separate reasons to stay out: a payment on 1 February, just past the month, and a plate
    // with no cost centre. Neither is logged.
    QTest::newRow("pago em outro mês; sem centro de custo: fora") << (BEM + Linhas{novoVeiculo({.pagamento = "2017-02-01"}), novoVeiculo({.placa = "SEM0001", .bem = nulo()})}) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstVeiculos::seguro()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    const ResultadoGerador r =
        rodarVeiculos(QStringLiteral("SEGURO_OBRIGATORIO_VEICULO.XML"), SEGURO_OBRIGATORIO_VEICULO, linhas);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Taken from the row, not derived from records and log as in veiculo().
    QCOMPARE(r.gravado, gravado);
}

// Um veículo cuja placa está em dois centros de custo é um registro do seguro e do uso do mês, na carga da
// entidade do centro de custo de menor código; quando os centros são de duas entidades, a carga de cada uma
// (e a de todas) avisa quais são e por qual o veículo vai.
void TstVeiculos::placaEmDoisCentros_data()
{
    QTest::addColumn<bool>("uso"); // USO_MENSAL_VEICULO.XML; senão SEGURO_OBRIGATORIO_VEICULO.XML
    // 1 or 2 for the load of that entity, 0 for the load of all entities.
    QTest::addColumn<int>("entidade");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QString>("total"); // a soma de SGVEIC_Valor (o seguro)
    QTest::addColumn<QStringList>("log");

    // BEM already holds cost centre 2 of entity 1; centre 4 adds entity 2. The lowest code is 2,
    // so the vehicle goes with entity 1.
    const Linhas duasEntidades = BEM + Linhas{centroCusto(4, 2, "QBA1234"), novoVeiculo({})};
    const Linhas viagens{viagem("QBA1234", "2017-01-20 08:00:00", 120, 245)};
    // The text is the same in each load and for both files, since it lists the centres and the
    // chosen entity, not the load that is running.
    const QString aviso = QStringLiteral("ADVERTENCIA|1|Veículo de Placa QBA1234 em centros de custo de mais "
                                         "de uma entidade (centro de custo 2 da "
                                         "entidade 1; centro de custo 4 da entidade 2): enviado somente na "
                                         "carga da entidade 1, pelo centro de custo "
                                         "2|Módulo Compras > Centro de Custo: informe a placa do veículo "
                                         "somente nos centros de custo da entidade a "
                                         "que ele pertence.");
    // One trip from 120 to 245, hence 125 km. A record for each cost centre would show this line
    // twice.
    const QString usado = QStringLiteral("QBA1234|01|125|120|245|0.00");
    // clang-format off
    QTest::newRow("seguro, placa em dois centros de custo da entidade: uma vez, sem aviso") << false << 1 << (BEM + Linhas{centroCusto(4, 1, "QBA1234"), novoVeiculo({})}) << QStringList{"QBA1234|2017|25/01/2017|105.65"} << "105.65" << QStringList{};
    QTest::newRow("seguro, centros de duas entidades: na carga da do menor código, com aviso") << false << 1 << duasEntidades << QStringList{"QBA1234|2017|25/01/2017|105.65"} << "105.65" << QStringList{aviso};
    // The warning appears although nothing is sent, so the user of entity 2 learns why the vehicle
    // is missing.
    QTest::newRow("seguro, centros de duas entidades: fora da carga da outra, com aviso") << false << 2 << duasEntidades << QStringList{} << "0.00" << QStringList{aviso};
    QTest::newRow("seguro, centros de duas entidades, todas as entidades: uma vez, com aviso") << false << 0 << duasEntidades << QStringList{"QBA1234|2017|25/01/2017|105.65"} << "105.65" << QStringList{aviso};
    // BEM is not used here, as its centre 2 would bring in entity 1. Both centres belong to entity
    // 2, so there is nothing to warn about.
    QTest::newRow("seguro, a placa em outra entidade só: nada nesta carga, sem aviso") << false << 1 << (Linhas{centroCusto(4, 2, "QBA1234"), centroCusto(5, 2, "QBA1234"), novoVeiculo({})}) << QStringList{} << "0.00" << QStringList{};
    // The total stays empty in the use rows because the check skips it for that file.
    QTest::newRow("uso, centros de duas entidades, todas as entidades: uma vez, com aviso") << true << 0 << (duasEntidades + viagens) << QStringList{usado} << "" << QStringList{aviso};
    QTest::newRow("uso, centros de duas entidades: fora da carga da outra, com aviso") << true << 2 << (duasEntidades + viagens) << QStringList{} << "" << QStringList{aviso};
    // clang-format on
}

void TstVeiculos::placaEmDoisCentros()
{
    QFETCH(bool, uso);
    QFETCH(int, entidade);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    QFETCH(QStringList, log);
    const ResultadoGerador r = uso ? rodarVeiculos(QStringLiteral("USO_MENSAL_VEICULO.XML"),
                                                   USO_MENSAL_VEICULO, linhas, {}, entidade)
                                   : rodarVeiculos(QStringLiteral("SEGURO_OBRIGATORIO_VEICULO.XML"),
                                                   SEGURO_OBRIGATORIO_VEICULO, linhas, {}, entidade);
    const QStringList obtidos = TextosGerador::linhas(r.registros);
    QCOMPARE(obtidos, registros);
    QCOMPARE(TextosGerador::repetidas(obtidos), QStringList());
    // The use file has no SGVEIC_Valor to add up. For the insurance, a load without records must
    // still total "0.00".
    if (!uso)
        QCOMPARE(TextosGerador::total(r.registros, QStringLiteral("SGVEIC_Valor")), total);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // The log holds at most a warning here, so records alone decide whether the file is written.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Each field is written as name:type:width, and integer fields have width 0. The order counts,
// because the lists are compared item by item.
void TstVeiculos::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Veiculo") << "Veiculo" << QStringList{"VEIC_Identificacao:S:30", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "VEIC_TipoCombustivel:S:1", "VEIC_Caracteristica:S:120", "VEIC_AnoFabricacao:S:4", "VEIC_Placa:S:8", "VEIC_Renavam:S:10", "VEIC_PossuiOdometro:S:1", "VEIC_ConsumoMedio:S:9", "MOV_NumRP:S:20", "LEI_Numero:S:10", "VEIC_Propriedade:S:1", "CG_Identificacao:S:20", "TVEIC_Codigo:I:0"};
    QTest::newRow("Uso_Mensal_Veiculo") << "Uso_Mensal_Veiculo" << QStringList{"VEIC_Identificacao:S:30", "UMVEIC_MesReferencia:S:2", "UMVEIC_KmRodado:I:0", "UMVEIC_OdomInicial:I:0", "UMVEIC_OdomFinal:I:0", "UMVEIC_HoraMaquina:S:11"};
    QTest::newRow("SEGURO_OBRIGATORIO_VEICULO") << "SEGURO_OBRIGATORIO_VEICULO" << QStringList{"VEIC_Identificacao:S:30", "SGVEIC_Exercicio:S:4", "SGVEIC_Data:S:10", "SGVEIC_Valor:S:17"};
    // clang-format on
}

void TstVeiculos::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    // The layouts come from the data module together with the registered generators, so this test
    // needs no database rows and no executor.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    // The list must come back empty, so a column it reports fails the test by name.
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

// The program runs without a graphical platform, and the .moc include below is needed for the
// class declared in this .cpp.
QTEST_GUILESS_MAIN(TstVeiculos)
#include "tst_veiculos.moc"
