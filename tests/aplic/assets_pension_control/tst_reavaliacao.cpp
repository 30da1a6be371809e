// COMISSAO_REAVALIACAO_BENS.XML, MEMBRO_COMISSAO_REAVALIAC_BENS.XML, REAVALIACAO_BENS.XML e os itens de
// reavaliação na carga mensal de janeiro de 2017 da entidade 1: as comissões do mês de todas as entidades
// com os seus membros, um ato por entidade, portaria, data e tipo de bem, um item por movimento com valor
// positivo e resultado; as verificações com os textos do log e se o arquivo é gravado.
#include "ExecutorGerador.h"
#include "FixturaPatrimonio.h"
#include "Reavaliacao.h"
#include "TextosGerador.h"

#include <QTest>

#include <functional>

namespace {

using namespace fixturaPatrimonio;

// A comissão 1 da portaria 15 de 05/01/2017, a comissão 2 da portaria 7 de 20/12/2016; o prédio (imóvel,
// bem 1), a ambulância (móvel, bem 2) e um bem de outra conta (bem 3).
const Linhas BASE_REAVALIACAO{
    comissao(1, "15", "2017-01-05"), comissao(2, "7", "2016-12-20"),
    bem({.codigo = 1, .grupo = "12", .chapa = "000001", .conta = "123210201"}),
    bem({.codigo = 2, .grupo = "01", .chapa = "000123", .conta = "123110301", .tipo = 2}),
    bem({.codigo = 3, .grupo = "09", .chapa = "000001", .conta = "124000000"})};

// The portaria number is padded to 11 digits and followed by the year of the committee's date:
// portaria 7 of 20/12/2016 gives "00000000007/2016". The result has 16 characters, the exact width
// of the NumPortaria fields in the layouts.
const QString P15 = QStringLiteral("00000000015/2017");
const QString P7_2016 = QStringLiteral("00000000007/2016");

using Gerador = std::function<void(ContextoGeracao &)>;

// Runs one generator on a database holding the given rows. Failures go to qFatal because QVERIFY
// returns without a value and cannot be used in a function that returns a result. An unready
// executor or a refused row therefore ends the whole program instead of failing one case.
ResultadoGerador rodarReavaliacao(const QString &arquivo, const Gerador &gerador, const Linhas &linhas,
                                  const QString &entidade, const QString &opcoes = {})
{
    ExecutorGerador e;
    if (!e.pronto())
        qFatal("%s", qPrintable(e.erro()));
    // Built before the rows are loaded and kept in a named variable, so that it lives until the
    // generator has run.
    Geradores geradores(e);
    if (!preparar(e, linhas))
        qFatal("%s", qPrintable(e.erro()));
    definirEntidade(e.contexto(), entidade.toInt());
    aplicarOpcoes(e.contexto(), opcoes);
    return e.rodar(arquivo, gerador);
}

// Inside this class the name comissao means the test slot, which hides the fixture function of the
// same name. That is why the data below writes fixturaPatrimonio::comissao in full, while
// BASE_REAVALIACAO, outside the class, does not need to.
class TstReavaliacao : public QObject
{
    Q_OBJECT

  private slots:
    void comissao_data();
    void comissao();
    void membros_data();
    void membros();
    void atos_data();
    void atos();
    void itens_data();
    void itens();
    void layouts_data();
    void layouts();
};

void TstReavaliacao::comissao_data()
{
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("a do mês, mesmo sem movimento; a de dezembro não") << "1" << BASE_REAVALIACAO << QStringList{P15 + "|05/01/2017|"};
    // The same rows with another entity give the same record, so the entity does not filter the
    // committees.
    QTest::newRow("qualquer entidade escolhida") << "2" << BASE_REAVALIACAO << QStringList{P15 + "|05/01/2017|"};
    QTest::newRow("nenhuma no mês") << "1" << Linhas{fixturaPatrimonio::comissao(2, "7", "2016-12-20")} << QStringList{};
    // clang-format on
}

void TstReavaliacao::comissao()
{
    QFETCH(QString, entidade);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    const ResultadoGerador r = rodarReavaliacao(QStringLiteral("COMISSAO_REAVALIACAO_BENS.XML"),
                                                COMISSAO_REAVALIACAO_BENS, linhas, entidade);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    // A month without committees writes no file, which the last row shows with an empty list.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstReavaliacao::membros_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // Kept apart from the records because an error holds back the file while the records stay
    // available: the three error rows expect one record each and still no file.
    QTest::addColumn<bool>("gravado");

    // clang-format off
    QTest::newRow("servidor pela matrícula, convidado pelo CPF; outra comissão fora") << (BASE_REAVALIACAO + Linhas{membro(1, "1 - SERVIDOR", "42", nulo()), membro(1, "2 - CONVIDADO", nulo(), "529.982.247-25"), membro(2, "1", "7", nulo())}) << QStringList{P15 + "|529.982.247-25|2", P15 + "|0000000042|1"} << QStringList{} << true;
    // This member has both a registration and a CPF. Without a type the CPF is used, the type
    // comes out null, and the error names the CPF.
    QTest::newRow("sem tipo: pelo CPF, erro do tipo") << (BASE_REAVALIACAO + Linhas{membro(1, nulo(), "42", "529.982.247-25")}) << QStringList{P15 + "|529.982.247-25|<nulo>"} << QStringList{"ERRO|1|Identificação do Membro da Comissão não Informado. CPF/Matricula: CPF529.982.247-25|" + RESOLVER_COMISSAO} << false;
    // The type says servant, so the registration is what counts. It is missing, and the
    // identification comes out empty between the bars rather than null.
    QTest::newRow("servidor sem matrícula: erro da identificação") << (BASE_REAVALIACAO + Linhas{membro(1, "1", nulo(), nulo())}) << QStringList{P15 + "||1"} << QStringList{"ERRO|1|Matricula do Responsável não pode ser vazio.|" + RESOLVER_RESPONSAVEL} << false;
    // The check digits for 111.111.111 work out to 11, so the ending 12 is wrong in its last
    // digit. The number is still placed in the record with its mask.
    QTest::newRow("CPF inválido: erro, gravado mascarado") << (BASE_REAVALIACAO + Linhas{membro(1, "2", nulo(), "111.111.111-12")}) << QStringList{P15 + "|111.111.111-12|2"} << QStringList{"ERRO|1|CPF do Responsavel N.º: \"111.111.111-12\" é Inválido|" + RESOLVER_RESPONSAVEL} << false;
    // clang-format on
}

void TstReavaliacao::membros()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    // Run for entity 2, yet the members of committee 1 come out as they are: only the month of the
    // committee decides.
    const ResultadoGerador r = rodarReavaliacao(QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS.XML"),
                                                MEMBRO_COMISSAO_REAVALIAC_BENS, linhas, "2");
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

void TstReavaliacao::atos_data()
{
    QTest::addColumn<Linhas>("linhas");
    // In the first row five movements give three acts. The two of asset 1 and the one of asset 3
    // share portaria, date and type 1 and become one; asset 2 gives type 2; the movement of 10/01
    // under committee 2 stands alone. That committee dates from December, so the movement's date
    // decides the month, not the committee's.
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("um ato por portaria, data e tipo; de outra conta é tipo 1") << (BASE_REAVALIACAO + Linhas{reavaliacao(1, "500"), reavaliacao(1, "-100"), reavaliacao(2, "50"), reavaliacao(3, "10"), reavaliacao(1, "20", "2017-01-10", 2)}) << QStringList{P15 + "|31/01/2017|1|", P15 + "|31/01/2017|2|", P7_2016 + "|10/01/2017|1|"};
    // Each exclusion is tested with its own row: a February date, a movement of type B on a valid
    // asset and date, and a revaluation of asset 4, which belongs to entity 2.
    QTest::newRow("fora: outro mês, baixa, outra entidade") << (BASE_REAVALIACAO + Linhas{bem({.codigo = 4, .empresa = 2, .conta = "123110301"}), reavaliacao(1, "5", "2017-02-01"), movimento({.bem = 1, .tipo = "B", .valor = "-1", .data = "2017-01-31", .comissao = 1}), reavaliacao(4, "5")}) << QStringList{};
    // clang-format on
}

void TstReavaliacao::atos()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    const ResultadoGerador r =
        rodarReavaliacao(QStringLiteral("REAVALIACAO_BENS.XML"), REAVALIACAO_BENS, linhas, "1");
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // Both lists are sorted before the comparison, so the order in which the generator delivers
    // the acts is not part of what is tested.
    obtidos.sort();
    QStringList esperados = registros;
    esperados.sort();
    QCOMPARE(obtidos, esperados);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstReavaliacao::itens_data()
{
    QTest::addColumn<bool>("movel");
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // The asset number joins group and chapa and is padded with zeros to 20 digits: group 12 and
    // chapa 000001 end in 12000001. The prefix stops before the value and the result, which each
    // row adds.
    const QString imovel = P15 + QStringLiteral("|00000000000012000001|31/01/2017|1|");
    const QString movel = P15 + QStringLiteral("|00000000000001000123|31/01/2017|2|");
    // clang-format off
    QTest::newRow("imóvel: aumento, redução, zero; dois no mesmo dia sem soma") << false << "" << (BASE_REAVALIACAO + Linhas{reavaliacao(1, "500"), reavaliacao(1, "-500"), reavaliacao(1, "0"), reavaliacao(2, "70"), reavaliacao(3, "10")}) << QStringList{imovel + "0.00|3", imovel + "500.00|1", imovel + "500.00|2"};
    // The sign moves from the value to the result: -70.25 becomes "70.25|2". Asset 3, of another
    // account, enters the acts as type 1 but is in neither of the item files.
    QTest::newRow("móvel") << true << "" << (BASE_REAVALIACAO + Linhas{reavaliacao(1, "500"), reavaliacao(2, "-70.25"), reavaliacao(3, "10")}) << QStringList{movel + "70.25|2"};
    // The option changes only the front of the asset number; it still ends in chapa 000123, and
    // the other fields follow the same rules.
    QTest::newRow("móvel com número diferenciado") << true << "movel" << (BASE_REAVALIACAO + Linhas{reavaliacao(2, "70")}) << QStringList{P15 + "|00000000001040000123|31/01/2017|2|70.00|1"};
    QTest::newRow("fora: outro mês") << false << "" << (BASE_REAVALIACAO + Linhas{reavaliacao(1, "5", "2017-02-01")}) << QStringList{};
    // clang-format on
}

void TstReavaliacao::itens()
{
    QFETCH(bool, movel);
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    // The flag picks file name and generator together, so one set of checks covers both files.
    const ResultadoGerador r = movel ? rodarReavaliacao(QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS.XML"),
                                                        ITEM_REAVALIACAO_BENS_MOVEIS, linhas, "1", opcoes)
                                     : rodarReavaliacao(QStringLiteral("ITEM_REAVALIACAO_BENS_IMOVEIS.XML"),
                                                        ITEM_REAVALIACAO_BENS_IMOVEIS, linhas, "1", opcoes);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // Only the obtained list is sorted here, so the expected records must be written in ascending
    // text order, as "0.00|3", "500.00|1", "500.00|2" are. A new row in any other order would fail
    // even with the right records.
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstReavaliacao::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Comissao_Reavaliacao_Bens") << "Comissao_Reavaliacao_Bens" << QStringList{"CMRVBENS_NumPortaria:S:16", "CMRVBENS_DataPortaria:S:10", "CMRVBENS_NomeArqPDF:S:25"};
    QTest::newRow("Membro_Comissao_Reavaliac_Bens") << "Membro_Comissao_Reavaliac_Bens" << QStringList{"CMRVBENS_NumPortaria:S:16", "CMRVBENS_IdentificBeneficiado:S:20", "CMRVBENS_IdentificTipo:I:0"};
    QTest::newRow("Reavaliacao_Bens") << "Reavaliacao_Bens" << QStringList{"CMRVBENS_NumPortaria:S:16", "RVBENS_Data:S:10", "RVBENS_Tipo:S:1", "RVBENS_NomeArqPDF:S:23"};
    QTest::newRow("Item_Reavaliacao_Bens_Imoveis") << "Item_Reavaliacao_Bens_Imoveis" << QStringList{"RVBENS_NumPortaria:S:16", "IMOV_Matricula:S:20", "RVBENS_Data:S:10", "RVBENS_Tipo:S:1", "IRVIMOV_Valor:S:17", "IRVIMOV_ResultadoAvaliacao:S:1"};
    // The fields match those of the imóveis layout in order, type and width; only the names of the
    // asset number, value and result differ.
    QTest::newRow("Item_Reavaliacao_Bens_Moveis") << "Item_Reavaliacao_Bens_Moveis" << QStringList{"RVBENS_NumPortaria:S:16", "MOV_NumRP:S:20", "RVBENS_Data:S:10", "RVBENS_Tipo:S:1", "IRVMOV_Valor:S:17", "IRVMOV_ResultadoAvaliacao:S:1"};
    // clang-format on
}

void TstReavaliacao::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    // The layouts are read from the data module alone, after registration, with no executor or
    // database rows involved.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    // An empty list means that no column of this layout is reported by colunasSemCorte().
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

// Builds a program that needs no display; the moc include after it supplies the meta-object code
// of the class declared above.
QTEST_GUILESS_MAIN(TstReavaliacao)
#include "tst_reavaliacao.moc"
