// As participações das quatro esferas de um convênio e o texto da sua soma, a lei "número-ano" do convênio
// e o número de protocolo de um documento de prestação de contas.
#include "CodigosConvenio.h"

#include <QTest>

namespace
{

// Each check is a pair of slots: Qt Test runs the second once for every row its _data twin adds,
// and QFETCH picks the columns by name. The slots hand plain text straight to CodigosConvenio, so
// nothing has to be prepared first and the rows share no state. Results are compared as text,
// which fixes their formatting as well as their arithmetic.
class TstCodigosConvenio : public QObject
{
    Q_OBJECT

  private slots:
    void participacoes_data();
    void participacoes();
    void lei_data();
    void lei();
    void protocolo_data();
    void protocolo();
};

void TstCodigosConvenio::participacoes_data()
{
    QTest::addColumn<QString>("tipoFavorecido");
    QTest::addColumn<QString>("favorecido");
    QTest::addColumn<QString>("tipoConcedente");
    QTest::addColumn<QString>("concedente");
    QTest::addColumn<QString>("esferas");
    QTest::addColumn<QString>("soma");

    // clang-format off
    QTest::newRow("50 e 50") << "4 - Não governamental" << "50" << "3" << "50.00" << "0|0|50|50" << "100";
    // The spheres are written with a point and the sum with a comma; 33.33 + 66.66 stays 99,99 and
    // is not rounded up to 100.
    QTest::newRow("33,33 e 66,66") << "1" << "33.33" << "2" << "66.66" << "33.33|66.66|0|0" << "99,99";
    QTest::newRow("33,33 e 66,67") << "1" << "33.33" << "2" << "66.67" << "33.33|66.67|0|0" << "100";
    // When both parties have the same type their shares are added in that slot, 40 + 60 = 100,
    // instead of the second replacing the first.
    QTest::newRow("mesma esfera: somadas") << "3" << "40" << "3" << "60" << "0|0|100|0" << "100";
    // A type outside 1 to 4 drops its share without an error, so 50 and 50 sum to 0 here.
    QTest::newRow("esfera 5 e vazia: em nenhuma") << "5" << "50" << "" << "50" << "0|0|0|0" << "0";
    QTest::newRow("participações vazias: zero") << "1" << "" << "2" << "" << "0|0|0|0" << "0";
    // The exact sum is 12.350, shown without its last zero; rounding each share half up to two
    // places first would give 12.36.
    QTest::newRow("fração longa") << "1" << "12.345" << "2" << "0.005" << "12.345|0.005|0|0" << "12,35";
    // clang-format on
}

void TstCodigosConvenio::participacoes()
{
    QFETCH(QString, tipoFavorecido);
    QFETCH(QString, favorecido);
    QFETCH(QString, tipoConcedente);
    QFETCH(QString, concedente);
    QFETCH(QString, esferas);
    QFETCH(QString, soma);
    const auto p = CodigosConvenio::participacoes(tipoFavorecido, favorecido, tipoConcedente, concedente);
    QStringList textos;
    for (const Decimal &d : p)
        textos << d.paraTextoCurto();
    QCOMPARE(textos.join(QLatin1Char('|')), esferas);
    QCOMPARE(CodigosConvenio::textoSoma(p), soma);
}

void TstCodigosConvenio::lei_data()
{
    QTest::addColumn<QString>("legislacao");
    QTest::addColumn<bool>("temLei");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("ano");

    // clang-format off
    QTest::newRow("número-ano") << "123-2017" << true << "123" << "2017";
    QTest::newRow("com brancos") << " 45 - 2016 " << true << "45" << "2016";
    // An empty law still yields a value, with both parts "0", while "123" without a dash yields
    // none.
    QTest::newRow("vazia: 0-0") << "" << true << "0" << "0";
    QTest::newRow("sem traço: sem lei") << "123" << false << "" << "";
    QTest::newRow("dois traços: o ano até o segundo") << "12-2017-A" << true << "12" << "2017";
    // clang-format on
}

void TstCodigosConvenio::lei()
{
    QFETCH(QString, legislacao);
    QFETCH(bool, temLei);
    QFETCH(QString, numero);
    QFETCH(QString, ano);
    const auto l = CodigosConvenio::leiConvenio(legislacao);
    // Presence is settled first, because the number and year columns mean nothing in the row
    // without a law.
    QCOMPARE(l.has_value(), temLei);
    if (l) {
        QCOMPARE(l->numero, numero);
        QCOMPARE(l->ano, ano);
    }
}

void TstCodigosConvenio::protocolo_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("protocolo");

    // clang-format off
    QTest::newRow("PROT-123 de 2016") << "PROT-123" << "2016" << "00000000123/2016";
    QTest::newRow("sem dígitos") << "NF" << "2017" << "00000000000/2017";
    // Eleven is a minimum width: shorter numbers gain zeros on the left, and a longer one is kept
    // whole.
    QTest::newRow("doze dígitos: inteiro") << "123456789012" << "2017" << "123456789012/2017";
    // clang-format on
}

void TstCodigosConvenio::protocolo()
{
    QFETCH(QString, documento);
    QFETCH(QString, ano);
    QFETCH(QString, protocolo);
    QCOMPARE(CodigosConvenio::protocoloPrestacao(documento, ano), protocolo);
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosConvenio)
#include "tst_codigosconvenio.moc"
