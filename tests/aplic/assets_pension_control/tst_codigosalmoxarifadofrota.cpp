// As regras dos arquivos de frota, comodato e inventário: a placa pela identificação do veículo, a
// quilometragem rodada, o número do termo de comodato pelo documento de origem e o nome do documento do
// inventário.
#include "CodigosAlmoxarifadoFrota.h"

#include <QTest>

namespace
{

// Checks four text and number rules of CodigosAlmoxarifadoFrota with plain values, with no
// executor or database involved. A _data slot fills the table for the test of the same name, which
// Qt Test then calls once per row and which makes a single comparison. The rows pin the edge cases
// as much as the normal ones: what is empty, too long or without digits has a fixed answer that
// the files depend on.
class TstCodigosAlmoxarifadoFrota : public QObject
{
    Q_OBJECT

  private slots:
    void placaVeiculo_data();
    void placaVeiculo();
    void kmRodado_data();
    void kmRodado();
    void numeroTermoComodato_data();
    void numeroTermoComodato();
    void nomeArquivoInventario_data();
    void nomeArquivoInventario();
};

void TstCodigosAlmoxarifadoFrota::placaVeiculo_data()
{
    // Seven characters get a hyphen after the third, so MTX4820 becomes MTX-4820. Other lengths
    // give an empty plate, even MTX-4820, which already has its hyphen.
    QTest::addColumn<QString>("identificacao");
    QTest::addColumn<QString>("placa");
    // clang-format off
    QTest::newRow("sete caracteres") << "MTX4820" << "MTX-4820";
    QTest::newRow("padrão novo de sete") << "QBA1C34" << "QBA-1C34";
    QTest::newRow("já com hífen") << "MTX-4820" << "";
    QTest::newRow("identificação do Tribunal") << "MT-0000123" << "";
    QTest::newRow("vazia") << "" << "";
    // clang-format on
}

void TstCodigosAlmoxarifadoFrota::placaVeiculo()
{
    QFETCH(QString, identificacao);
    QFETCH(QString, placa);
    QCOMPARE(CodigosAlmoxarifadoFrota::placaVeiculo(identificacao), placa);
}

void TstCodigosAlmoxarifadoFrota::kmRodado_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    // The type is qlonglong here and in kmRodado(), and the values carry the LL suffix to match; a
    // plain int would not fit the column.
    QTest::addColumn<qlonglong>("km");
    // clang-format off
    QTest::newRow("final menos inicial") << "120" << "410" << 290LL;
    QTest::newRow("uma leitura só") << "15320" << "15320" << 0LL;
    // An empty reading counts as zero: 75 - 0 = 75.
    QTest::newRow("sem leitura inicial: zero") << "" << "75" << 75LL;
    // The sign is kept, not clamped: 0 - 75 = -75.
    QTest::newRow("sem leitura final: negativa") << "75" << "" << -75LL;
    // clang-format on
}

void TstCodigosAlmoxarifadoFrota::kmRodado()
{
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(qlonglong, km);
    QCOMPARE(CodigosAlmoxarifadoFrota::kmRodado(inicial, final), km);
}

void TstCodigosAlmoxarifadoFrota::numeroTermoComodato_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("ano");
    // The digits are padded to eleven places and followed by a slash and the year. A document
    // whose digits are missing or amount to zero gives an empty number, without the slash.
    QTest::addColumn<QString>("numero");
    // clang-format off
    QTest::newRow("00012 de 2017") << "00012" << "2017" << "00000000012/2017";
    // The slash is dropped and the digits are joined: 12/20 becomes 1220, then 00000001220/2017.
    QTest::newRow("12/20: os dígitos 1220") << "12/20" << "2017" << "00000001220/2017";
    QTest::newRow("com brancos") << " 7   " << "2016" << "00000000007/2016";
    // A missing year does not cancel the number; the slash stays at the end.
    QTest::newRow("sem ano") << "00012" << "" << "00000000012/";
    QTest::newRow("zeros: sem número") << "00000" << "2017" << "";
    QTest::newRow("sem dígitos: sem número") << "ABC" << "2017" << "";
    QTest::newRow("zero do documento ausente: sem número") << "0" << "2017" << "";
    // clang-format on
}

void TstCodigosAlmoxarifadoFrota::numeroTermoComodato()
{
    QFETCH(QString, documento);
    QFETCH(QString, ano);
    QFETCH(QString, numero);
    QCOMPARE(CodigosAlmoxarifadoFrota::numeroTermoComodato(documento, ano), numero);
}

void TstCodigosAlmoxarifadoFrota::nomeArquivoInventario_data()
{
    QTest::addColumn<QString>("portaria");
    // The name joins the year, the month and the ordinance padded to five digits: 15 gives 00015,
    // and an empty one gives 00000.
    QTest::addColumn<QString>("nome");
    // clang-format off
    QTest::newRow("portaria 15") << "15" << "INV_201706_00015.PDF";
    QTest::newRow("sem portaria") << "" << "INV_201706_00000.PDF";
    // clang-format on
}

void TstCodigosAlmoxarifadoFrota::nomeArquivoInventario()
{
    QFETCH(QString, portaria);
    QFETCH(QString, nome);
    // Year and month are fixed at 2017 and 06, which is where the 201706 in the expected names
    // comes from.
    QCOMPARE(CodigosAlmoxarifadoFrota::nomeArquivoInventario(QStringLiteral("2017"), QStringLiteral("06"), portaria), nome);
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosAlmoxarifadoFrota)
#include "tst_codigosalmoxarifadofrota.moc"
