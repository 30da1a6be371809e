// COMODATO_BENS.XML, ITEM_COMODATO_BENS_MOVEIS.XML e ITEM_COMODATO_BENS_IMOVEIS.XML na carga mensal de
// janeiro de 2017 da entidade 1: os termos do mês pelo documento de origem dos bens recebidos ou cedidos, os
// bens móveis dos termos do mês e os imóveis registrados no mês, com tipo, número, descrição, setor, valor e
// veículo; os textos do log e se o arquivo é gravado.
#include "Comodato.h"
#include "ExecutorGerador.h"
#include "FixturaAlmoxarifadoFrota.h"
#include "TextosGerador.h"

#include <QTest>

using namespace fixturaFrota;

namespace
{

// Ends in a space because the cases append the asset's identification to it, either "Grupo: 01
// Chapa: 000123" or "Grupo/Chapa: 01/000123".
const QString ALTERE = QStringLiteral("Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e altere o patrimônio ");

// Um bem em comodato (origem O) da entidade 1: móvel (conta 1231) cedido, grupo 01, chapa 000123, tipo 1,
// registrado em 10/01/2017.
fixturaPatrimonio::Bem comodato(int codigo, const QVariant &origemTipo = QStringLiteral("CEDIDO"),
                                const QString &conta = QStringLiteral("123110201"),
                                const QString &data = QStringLiteral("2017-01-10"))
{
    // Group, plate, description and sector are left to the defaults of Bem, so comodato(1) and
    // comodato(2) differ only by code and both print plate 000123.
    return {.codigo = codigo, .data = data, .origem = QStringLiteral("O"), .origemTipo = origemTipo, .conta = conta};
}

// Returns two rows tied by b.codigo, the asset and its term, so cases can be joined with + to
// build larger scenarios. Pass nulo() for a missing document or date; an omitted argument means
// document 00012/2017, dated 15/01/2017, due 31/12/2018.
Linhas bemComTermo(const fixturaPatrimonio::Bem &b, const QVariant &documento = QStringLiteral("00012/2017"),
           const QVariant &data = QStringLiteral("2017-01-15"), const QVariant &prazo = QStringLiteral("2018-12-31"))
{
    return {fixturaPatrimonio::bem(b), termo(b.codigo, documento, data, prazo)};
}

// The term number as the generators print it: the first five characters of the document, reduced
// to digits and padded to eleven, then a slash and the year of the term's date. That makes 16
// characters, the width of COMD_NumTermo.
const QString T12 = QStringLiteral("00000000012/2017");

// Builds its own executor on every call and follows a fixed order: check that it is ready, set up
// the generators, load the rows, set entity and options, then run. Setup failures end the process
// through qFatal, since QFAIL returns without a value and cannot be used in a function that
// returns a result.
ResultadoGerador rodarComodato(const QString &arquivo, const std::function<void(ContextoGeracao &)> &gerador,
                               const Linhas &linhas, const QString &entidade = QStringLiteral("1"),
                               const QString &opcoes = {})
{
    ExecutorGerador e;
    if (!e.pronto())
        qFatal("%s", qPrintable(e.erro()));
    // Kept as a named local so that it lives until rodar() has returned; a temporary would be
    // destroyed at the end of this statement. Being declared after e, it is also destroyed before
    // it.
    fixturaPatrimonio::Geradores geradores(e);
    if (!prepararFrota(e, linhas))
        qFatal("%s", qPrintable(e.erro()));
    // toInt() gives 0 for text that is not a number, so entidade must hold only digits.
    definirEntidade(e.contexto(), entidade.toInt());
    fixturaPatrimonio::aplicarOpcoes(e.contexto(), opcoes);
    return e.rodar(arquivo, gerador);
}

// Qt Test pairs each slot with the _data slot of the same name, so the two must be renamed
// together. The column names in addColumn must likewise match those in QFETCH, which are looked up
// as text at run time.
class TstComodato : public QObject
{
    Q_OBJECT

  private slots:
    void termos_data();
    void termos();
    void moveis_data();
    void moveis();
    void imoveis_data();
    void imoveis();
    void layouts_data();
    void layouts();
};

void TstComodato::termos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // %1 takes the position of the record in the output, starting at 1, not the code of the asset.
    const QString vazio = QStringLiteral("ERRO|%1|Número do Termo do Comodato não pode ser vazio|");
    // clang-format off
    QTest::newRow("documento 12 de 15/01/2017") << bemComTermo(comodato(1)) << QStringList{T12 + "|15/01/2017|31/12/2018"} << QStringList{};
    // The cut happens before the slash is dropped: "12/2017" gives "12/20", whose digits 1220
    // become 00000001220. The year 2017 still comes from the term's date, not from the document.
    QTest::newRow("documento escrito 12/2017: os cinco primeiros 12/20") << bemComTermo(comodato(1), "12/2017") << QStringList{"00000001220/2017|15/01/2017|31/12/2018"} << QStringList{};
    // Lines are distinct by number, date and deadline. Assets 1 and 2 agree in all three and share
    // a line; asset 3 differs only in the deadline, 30/06/2019, and gets its own.
    QTest::newRow("dois bens do termo, mesmo prazo: uma linha; outro prazo: outra") << (bemComTermo(comodato(1)) + bemComTermo(comodato(2)) + bemComTermo(comodato(3), "00012/2017", "2017-01-15", "2019-06-30")) << QStringList{T12 + "|15/01/2017|31/12/2018", T12 + "|15/01/2017|30/06/2019"} << QStringList{};
    // Without a number the whole first field is empty, year and slash included, while both dates
    // are still printed.
    QTest::newRow("sem documento: erro, linha sem número") << bemComTermo(comodato(1), fixturaPatrimonio::nulo()) << QStringList{"|15/01/2017|31/12/2018"} << QStringList{vazio.arg(1)};
    // Both documents reduce to no number: "00000" is zero and "ABC" has no digits. The different
    // dates keep two lines apart, but the error text is the same for both, so the log holds it
    // once, with the position of the first.
    QTest::newRow("documento só de zeros ou sem dígitos") << (bemComTermo(comodato(1), "00000/2017") + bemComTermo(comodato(2), "ABC", "2017-01-16")) << QStringList{"|15/01/2017|31/12/2018", "|16/01/2017|31/12/2018"} << QStringList{vazio.arg(1)};
    // Each asset misses one condition: the first is not of origin O, the second has its term in
    // February, the third belongs to entity 2. They are left out silently, with no log entry.
    QTest::newRow("fora: outra origem, outro mês, outra entidade") << (bemComTermo({.codigo = 1}) + bemComTermo(comodato(2), "00012/2017", "2017-02-01") + Linhas{fixturaPatrimonio::bem({.codigo = 3, .empresa = 2, .origem = "O"}), termo(3, "00012/2017", "2017-01-15", "2018-12-31")}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstComodato::termos()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    const ResultadoGerador r = rodarComodato(QStringLiteral("COMODATO_BENS.XML"), COMODATO_BENS, linhas);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // This shortcut holds because the log entries expected here are all errors, which hold the
    // file back. A case that expects a warning would need a column of its own for the result.
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

void TstComodato::moveis_data()
{
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Only this acquisition makes up the expected value, 1500.5 printed as 1500.50; the movement
    // of type B with -9 in the same case leaves it unchanged. Cases without a movement expect
    // 0.00.
    const Linha aquisicao = fixturaPatrimonio::movimento({.bem = 1, .valor = "1500.5"});
    const QString tipo = QStringLiteral("ERRO|1|Tipo do Comodato não pode ser vazio|") + ALTERE + QStringLiteral("Grupo: 01 Chapa: 000123");
    // clang-format off
    QTest::newRow("cedido: tipo 1 com o número, setor e valor") << "" << (bemComTermo(comodato(1)) + Linhas{aquisicao, fixturaPatrimonio::movimento({.bem = 1, .tipo = "B", .valor = "-9"})}) << QStringList{T12 + "|1|1|00000000000001000123||ALMOXARIFADO CENTRAL|1500.50|"} << QStringList{};
    // Same asset as the case above, run with the option "movel": the number changes from
    // 00000000000001000123 to 00000000001030000123, still 20 digits wide.
    QTest::newRow("cedido com número diferenciado") << "movel" << bemComTermo(comodato(1)) << QStringList{T12 + "|1|1|00000000001030000123||ALMOXARIFADO CENTRAL|0.00|"} << QStringList{};
    // The origin type is compared without regard to case. Type 2 swaps the fields: the number is
    // left empty and the description is filled, the reverse of type 1.
    QTest::newRow("recebido em minúsculas: tipo 2 com a descrição") << "" << bemComTermo(comodato(1, "recebido")) << QStringList{T12 + "|1|2||COMPUTADOR|ALMOXARIFADO CENTRAL|0.00|"} << QStringList{};
    QTest::newRow("veículo do bem: a identificação") << "" << (bemComTermo(comodato(1)) + Linhas{novoVeiculo({.identificacao = "MT-001"})}) << QStringList{T12 + "|1|1|00000000000001000123||ALMOXARIFADO CENTRAL|0.00|MT-001"} << QStringList{};
    // Joining the asset to its vehicles would give two rows for one asset. Only the vehicle with
    // the smaller plate may remain, and its plate ABC1D23 fills the last field.
    QTest::newRow("bem com dois veículos (placa trocada): um registro, o de menor placa") << "" << (bemComTermo(comodato(1)) + Linhas{novoVeiculo({.identificacao = "MT-001"}), novoVeiculo({.placa = "ABC1D23"})}) << QStringList{T12 + "|1|1|00000000000001000123||ALMOXARIFADO CENTRAL|0.00|ABC1D23"} << QStringList{};
    // A type that is neither CEDIDO nor RECEBIDO leaves type, number and description empty
    // together, but the line keeps its sector and value.
    QTest::newRow("outra origem: erro do tipo, sem número nem descrição") << "" << bemComTermo(comodato(1, "EMPRESTADO")) << QStringList{T12 + "|1||||ALMOXARIFADO CENTRAL|0.00|"} << QStringList{tipo};
    // Document "0" counts as no number. Here the error names the asset by group and plate, which
    // the message for COMODATO_BENS does not do.
    QTest::newRow("sem documento: erro nomeando o bem") << "" << bemComTermo(comodato(1), "0") << QStringList{"|1|1|00000000000001000123||ALMOXARIFADO CENTRAL|0.00|"} << QStringList{"ERRO|1|Número do Termo não pode ser vazio|" + ALTERE + "Grupo/Chapa: 01/000123"};
    // Asset 2 was registered in January 2017 and is still left out, because movable assets are
    // chosen by the date of the term, here 15/12/2016.
    QTest::newRow("fora: imóvel, termo de outro mês") << "" << (bemComTermo(comodato(1, "CEDIDO", "123210101")) + bemComTermo(comodato(2), "00012/2017", "2016-12-15")) << QStringList{} << QStringList{};
    // clang-format on
}

void TstComodato::moveis()
{
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    const ResultadoGerador r = rodarComodato(QStringLiteral("ITEM_COMODATO_BENS_MOVEIS.XML"),
                                             ITEM_COMODATO_BENS_MOVEIS, linhas, QStringLiteral("1"), opcoes);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // The comparison above fixes the exact lines; this one also rejects an expected list that
    // itself repeats a line.
    QCOMPARE(TextosGerador::repetidas(TextosGerador::linhas(r.registros)), QStringList());
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

void TstComodato::imoveis_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Account that makes the asset real estate; the movable file leaves out an asset with this
    // same account.
    const QString conta = QStringLiteral("123210101");
    // clang-format off
    QTest::newRow("cedido: a matrícula") << bemComTermo(comodato(1, "Cedido", conta)) << QStringList{T12 + "|1|1|00000000000001000123||ALMOXARIFADO CENTRAL|0.00"} << QStringList{};
    QTest::newRow("recebido: a descrição") << bemComTermo(comodato(1, "RECEBIDO", conta)) << QStringList{T12 + "|1|2||COMPUTADOR|ALMOXARIFADO CENTRAL|0.00"} << QStringList{};
    // The asset qualifies by its registration on 10/01/2017, so a term without a date does not
    // drop it. The year has no source then, and the number ends at the slash: "00000000012/".
    QTest::newRow("registrado no mês, termo sem data: ano vazio") << bemComTermo(comodato(1, "CEDIDO", conta), "00012/2017", fixturaPatrimonio::nulo()) << QStringList{"00000000012/|1|1|00000000000001000123||ALMOXARIFADO CENTRAL|0.00"} << QStringList{};
    // The two assets have opposite dates: asset 1 was registered in December with a January term,
    // asset 2 in January with a December term. Only asset 2 comes out, and its sequence field
    // shows 2, the asset's code, though it is the first line.
    QTest::newRow("pela data de registro, não pela do termo") << (bemComTermo(comodato(1, "CEDIDO", conta, "2016-12-10")) + bemComTermo(comodato(2, "CEDIDO", conta), "00012/2016", "2016-12-15")) << QStringList{"00000000012/2016|2|1|00000000000001000123||ALMOXARIFADO CENTRAL|0.00"} << QStringList{};
    // clang-format on
}

void TstComodato::imoveis()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    const ResultadoGerador r =
        rodarComodato(QStringLiteral("ITEM_COMODATO_BENS_IMOVEIS.XML"), ITEM_COMODATO_BENS_IMOVEIS, linhas);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

void TstComodato::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // Each entry reads name:type:width, with 0 for integers. The two item layouts share this start
    // and the fields in fim; they differ in the identifier between them, and only the movable one
    // ends with the vehicle.
    const QStringList item{"COMD_NumTermo:S:16", "ICOMD_Sequencial:I:0", "ICOMD_Tipo:S:1"};
    const QStringList fim{"ICOMD_Descricao:S:120", "ICOMD_Local:S:120", "ICOMD_Valor:S:17"};
    // clang-format off
    QTest::newRow("COMODATO_BENS") << "COMODATO_BENS" << QStringList{"COMD_NumTermo:S:16", "COMD_DataTermo:S:10", "COMD_DataPrazo:S:10"};
    QTest::newRow("ITEM_COMODATO_BENS_MOVEIS") << "ITEM_COMODATO_BENS_MOVEIS" << (item + QStringList{"MOV_NumRP:S:20"} + fim + QStringList{"VEIC_Identificacao:S:30"});
    QTest::newRow("Item_Comodato_Bens_Imoveis") << "Item_Comodato_Bens_Imoveis" << (item + QStringList{"IMOV_Matricula:S:20"} + fim);
    // clang-format on
}

void TstComodato::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // Registration fills dados with the layouts, so it must come before layout() is asked for one.
    // No executor or rows are needed.
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

// Creates a main() with QCoreApplication, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstComodato)
#include "tst_comodato.moc"
