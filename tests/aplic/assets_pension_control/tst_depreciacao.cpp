// DEPRECIACAO_BENS_IMOVEIS.XML, DEPRECIACAO_BENS_MOVEIS.XML e os seus itens na carga mensal de janeiro de
// 2017 da entidade 1: as reavaliações negativas do mês ligadas à comissão, um ato por entidade, portaria e
// data, o ordenador de despesa da entidade, os itens somados por bem e data e positivos; as verificações com
// os textos do log e se o arquivo é gravado.
#include "Depreciacao.h"
#include "ExecutorGerador.h"
#include "FixturaPatrimonio.h"
#include "TextosGerador.h"

#include <QTest>

#include <functional>

namespace {

using namespace fixturaPatrimonio;

using Gerador = std::function<void(ContextoGeracao &)>;

// A comissão 1 da portaria 15 de 10/03/2017, o prédio (imóvel, bem 1) e a ambulância (móvel, bem 2).
const Linhas BASE{comissao(1, "15", "2017-03-10"),
                  bem({.codigo = 1, .grupo = "12", .chapa = "000001", .conta = "123210201"}),
                  bem({.codigo = 2, .grupo = "01", .chapa = "000123", .conta = "123110301", .tipo = 4})};

// The commission's number "15" is padded with zeros to eleven digits and followed by the year of
// its date, 10/03/2017. The 16 characters fill the S:16 field that layouts_data expects for the
// portaria.
const QString PORTARIA = QStringLiteral("00000000015/2017");
// The group and the tag of the asset joined and padded with zeros on the left to 20 characters:
// "12" and "000001" give 12000001 after twelve zeros. NUMERO_MOVEL follows the same rule, with
// "01" and "000123" giving 01000123.
const QString MATRICULA_IMOVEL = QStringLiteral("00000000000012000001");
const QString NUMERO_MOVEL = QStringLiteral("00000000000001000123");

// Builds the expected text of one act in layout order: portaria, its date, date of the act,
// registration, authorisation date and PDF name. The authorisation date repeats that of the
// portaria, and the PDF name is empty, hence the closing bar. An empty matricula leaves two bars
// side by side, as the rows without an ordenador expect.
QString ato(const QString &data, const QString &matricula = QStringLiteral("0000000123"))
{
    return PORTARIA + QStringLiteral("|10/03/2017|%1|%2|10/03/2017|").arg(data, matricula);
}

class TstDepreciacao : public QObject
{
    Q_OBJECT

  private slots:
    void atos_data();
    void atos();
    void itens_data();
    void itens();
    void layouts_data();
    void layouts();
};

void TstDepreciacao::atos_data()
{
    QTest::addColumn<bool>("movel");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // This is a column of its own because it can't be derived from the records: without an
    // ordenador the acts are still built and compared, yet the file is not written.
    QTest::addColumn<bool>("gravado");

    const Linha semOrdenador = sql("UPDATE TABEMPRESA SET MATR_ORDENA = NULL WHERE EMPRESA = 1");
    // clang-format off
    QTest::newRow("imóvel: portaria, datas e ordenador") << false << (BASE + Linhas{reavaliacao(1, "-300")}) << QStringList{ato("31/01/2017")} << QStringList{} << true;
    // The two revaluations of 31/01 collapse into one act, while the one of 15/01 gets its own. It
    // is inserted last but expected first, so the row also fixes the order by date.
    QTest::newRow("imóvel: duas no mesmo dia, um ato; outro dia, outro ato") << false << (BASE + Linhas{reavaliacao(1, "-300"), reavaliacao(1, "-100"), reavaliacao(1, "-50", "2017-01-15")}) << QStringList{ato("15/01/2017"), ato("31/01/2017")} << QStringList{} << true;
    QTest::newRow("móvel e imóvel na mesma portaria: o móvel no arquivo de móveis") << true << (BASE + Linhas{reavaliacao(1, "-300"), reavaliacao(2, "-80")}) << QStringList{ato("31/01/2017")} << QStringList{} << true;
    // Two acts lack the registration but a single error is expected, so the check reports per
    // entity and not per act.
    QTest::newRow("imóvel sem ordenador: erro uma vez") << false << (BASE + Linhas{semOrdenador, reavaliacao(1, "-300"), reavaliacao(1, "-50", "2017-01-15")}) << QStringList{ato("15/01/2017", ""), ato("31/01/2017", "")} << QStringList{"ERRO|1|Matricula do Ordenador de Despesa não Informado. Empresa: 1|Módulo TCE-MT > Configurações > Entidade"} << false;
    QTest::newRow("móvel sem ordenador: erro com as suas palavras") << true << (BASE + Linhas{semOrdenador, reavaliacao(2, "-80")}) << QStringList{ato("31/01/2017", "")} << QStringList{"ERRO|1|Ordenador de Despesa que autorizou o lançamento contábil não encontrado.|Configurações > Entidades > Aba Autorizador de Despesa > Campo Matricula."} << false;
    QTest::newRow("matrícula longa: dez primeiros") << false << (BASE + Linhas{sql("UPDATE TABEMPRESA SET MATR_ORDENA = '1234567890' WHERE EMPRESA = 1"), reavaliacao(1, "-300")}) << QStringList{ato("31/01/2017", "1234567890")} << QStringList{} << true;
    // Each movement misses just one condition: sign, zero value, month (the day after the period
    // ends), commission and type "B". A filter dropped from the selection would let one of them
    // through. Having no records is not an error, so the log stays empty and no file is written.
    QTest::newRow("fora: positiva, zero, outro mês, sem comissão, baixa") << false << (BASE + Linhas{reavaliacao(1, "500"), reavaliacao(1, "0"), reavaliacao(1, "-1", "2017-02-01"), movimento({.bem = 1, .tipo = "R", .valor = "-5", .data = "2017-01-31"}), movimento({.bem = 1, .tipo = "B", .valor = "-5", .data = "2017-01-31", .comissao = 1})}) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstDepreciacao::atos()
{
    QFETCH(bool, movel);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // A named local, so that it lives until the end of the test and covers the whole run below.
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r =
        movel ? e.rodar(QStringLiteral("DEPRECIACAO_BENS_MOVEIS.XML"), DEPRECIACAO_BENS_MOVEIS)
              : e.rodar(QStringLiteral("DEPRECIACAO_BENS_IMOVEIS.XML"), DEPRECIACAO_BENS_IMOVEIS);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

void TstDepreciacao::itens_data()
{
    QTest::addColumn<bool>("movel");
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("imóvel: -300 vira 300.00") << false << "" << (BASE + Linhas{reavaliacao(1, "-300")}) << QStringList{PORTARIA + "|" + MATRICULA_IMOVEL + "|300.00|31/01/2017"};
    // On 31/01 the sum is -300 - 0.5 = -300.5, written as the positive 300.50. The +900 must be
    // dropped before the sum; if it were added, the day would give 599.50.
    QTest::newRow("imóvel: mesmo dia somado, outro dia à parte; positiva fora") << false << "" << (BASE + Linhas{reavaliacao(1, "-300"), reavaliacao(1, "-0.5"), reavaliacao(1, "-50", "2017-01-15"), reavaliacao(1, "900")}) << QStringList{PORTARIA + "|" + MATRICULA_IMOVEL + "|50.00|15/01/2017", PORTARIA + "|" + MATRICULA_IMOVEL + "|300.50|31/01/2017"};
    QTest::newRow("móvel") << true << "" << (BASE + Linhas{reavaliacao(1, "-300"), reavaliacao(2, "-80")}) << QStringList{PORTARIA + "|" + NUMERO_MOVEL + "|80.00|31/01/2017"};
    // The same asset and value as in the row above, but the option changes how the number is
    // composed. It still has 20 characters, so it fits the same field.
    QTest::newRow("móvel com número diferenciado") << true << "movel" << (BASE + Linhas{reavaliacao(2, "-80")}) << QStringList{PORTARIA + "|00000000001020000123|80.00|31/01/2017"};
    // The revaluation of asset 1 falls in January too, but of 2016, so matching the month without
    // the year would let it in. Asset 3 belongs to entity 2 and is kept out by its owner alone.
    QTest::newRow("fora: outro mês, outra entidade") << false << "" << (BASE + Linhas{bem({.codigo = 3, .empresa = 2, .grupo = "12", .chapa = "000009", .conta = "123210201"}), reavaliacao(1, "-1", "2016-01-31"), reavaliacao(3, "-1")}) << QStringList{};
    // clang-format on
}

void TstDepreciacao::itens()
{
    QFETCH(bool, movel);
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The options change the context that the generator reads, so they must be applied before
    // rodar.
    aplicarOpcoes(e.contexto(), opcoes);
    const ResultadoGerador r =
        movel ? e.rodar(QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS.XML"), ITEM_DEPRECIACAO_BENS_MOVEIS)
              : e.rodar(QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS.XML"), ITEM_DEPRECIACAO_BENS_IMOVEIS);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    // No row here triggers a check, so the file depends only on whether there are items; atos()
    // needs a separate column for this.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Each field is written as name:type:size, and the order counts because the lists are compared
// whole. The two act layouts differ in the size of the PDF name, 23 against 22, as well as in
// their prefix.
void TstDepreciacao::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Depreciacao_Bens_Imoveis") << "Depreciacao_Bens_Imoveis" << QStringList{"DPIMOV_NumPortaria:S:16", "DPIMOV_DataPortaria:S:10", "DPIMOV_Data:S:10", "PESS_Matricula:S:10", "DPIMOV_DataAutorizacao:S:10", "DPIMOV_NomeArqPDF:S:23"};
    QTest::newRow("Depreciacao_Bens_Moveis") << "Depreciacao_Bens_Moveis" << QStringList{"DPMOV_NumPortaria:S:16", "DPMOV_DataPortaria:S:10", "DPMOV_Data:S:10", "PESS_Matricula:S:10", "DPMOV_DataAutorizacao:S:10", "DPMOV_NomeArqPDF:S:22"};
    QTest::newRow("Item_Depreciacao_Bens_Imoveis") << "Item_Depreciacao_Bens_Imoveis" << QStringList{"DPIMOV_NumPortaria:S:16", "IMOV_Matricula:S:20", "IDPIMOV_Valor:S:17", "DPIMOV_Data:S:10"};
    QTest::newRow("Item_Depreciacao_Bens_Moveis") << "Item_Depreciacao_Bens_Moveis" << QStringList{"DPMOV_NumPortaria:S:16", "MOV_NumRP:S:20", "IDPMOV_Valor:S:17", "DPMOV_Data:S:10"};
    // clang-format on
}

// Needs no database: a bare TDMAplic2017 goes through the registration and its layouts are read
// afterwards, so the registration has to come first.
void TstDepreciacao::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

QTEST_GUILESS_MAIN(TstDepreciacao)
#include "tst_depreciacao.moc"
