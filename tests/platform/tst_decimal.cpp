/*
 * Table-driven checks of the Decimal value type: reading text, arithmetic, ordering, rounding,
 * cutting and formatting. Qt Test feeds the rows of a _data slot one at a time to the slot of the
 * same base name, which fetches the columns by name and compares the result. Values go in and
 * expectations come out as text or small integers, so no binary floating point takes part in
 * either. The arithmetic and rounding slots parse with deTexto and print with paraTextoCurto, so a
 * fault in those two shows up there as well.
 */
#include "Decimal.h"
#include "ErroAplicacao.h"

#include <QTest>

namespace {

using Modo = Decimal::Arredondamento;
} // namespace

// The macro specializes a Qt template and so has to stand at global scope; that is why the unnamed
// namespace closes before it and opens again after it.
Q_DECLARE_METATYPE(Decimal::Arredondamento)

namespace {

// Short form for literals in expectations. A text that is no number makes deTexto throw, so a typo
// fails the test instead of passing as some other value.
Decimal d(const char *texto)
{
    return Decimal::deTexto(QString::fromUtf8(texto));
}

class TstDecimal : public QObject
{
    Q_OBJECT

  private slots:
    void leitura_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado"); // shortest form; empty: not a number

        QTest::newRow("driver, 13 inteiros") << "1234567890123.29"
                                             << "1234567890123.29";
        QTest::newRow("driver, negativo") << "-0.5"
                                          << "-0.5";
        // A comma is read as the decimal mark just as a point is; the short form comes back with a
        // point.
        QTest::newRow("vírgula") << "12,5"
                                 << "12.5";
        QTest::newRow("brancos e sinal +") << " +7 "
                                           << "7";
        // One side of the mark may be empty when the other has digits: ",5" is 0.5 and "5," is 5,
        // while "," alone is refused below.
        QTest::newRow("sem inteiros") << ",5"
                                      << "0.5";
        QTest::newRow("sem decimais") << "5,"
                                      << "5";
        QTest::newRow("zeros à esquerda e direita") << "00012.3400"
                                                    << "12.34";
        // Zero carries no sign: "-0,000" has to print as "0", not "-0".
        QTest::newRow("zero negativo") << "-0,000"
                                       << "0";
        // The exponent moves the mark: 1e-05 shifts it five places to the left, and -1.5E+20 gives
        // 15 followed by 19 zeros.
        QTest::newRow("expoente negativo") << "1e-05"
                                           << "0.00001";
        QTest::newRow("expoente positivo") << "-1.5E+20"
                                           << "-150000000000000000000";
        QTest::newRow("18 inteiros e 10 decimais") << "999999999999999999.9999999999"
                                                   << "999999999999999999.9999999999";
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("letras") << "abc"
                                << "";
        QTest::newRow("só sinal") << "-"
                                  << "";
        QTest::newRow("só vírgula") << ","
                                    << "";
        // Point and comma together are refused, since no thousands mark is understood; the text is
        // not read as 1000.50.
        QTest::newRow("milhar") << "1.000,50"
                                << "";
        QTest::newRow("dois separadores") << "1,2,3"
                                          << "";
        // Blanks are dropped around the number, as in " +7 ", but not inside it.
        QTest::newRow("espaço no meio") << "1 000"
                                        << "";
        QTest::newRow("sinal no fim") << "12-"
                                      << "";
        QTest::newRow("expoente sem dígitos") << "1e"
                                              << "";
        // Too many digits is a refusal, not a rounding.
        QTest::newRow("digitos demais") << "1234567890123456789012345678901234567890"
                                        << "";
    }
    void leitura()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        const auto v = Decimal::lerTexto(texto);
        // Checks both directions: an empty expectation demands a refusal, any other demands a
        // value. On a mismatch QCOMPARE leaves the slot.
        QCOMPARE(v.has_value(), !esperado.isEmpty());
        if (v)
            QCOMPARE(v->paraTextoCurto(), esperado);
    }

    // deTexto is the throwing counterpart of lerTexto, which answers with an empty optional; its
    // message has to quote the refused text as given.
    void textoInvalido()
    {
        try {
            Decimal::deTexto(QStringLiteral("12a"));
            QFAIL("deveria rejeitar");
        } catch (const ErroAplicacao &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("'12a' não é um valor numérico válido."));
        }
    }

    void aritmetica_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("esperado");
        // The same sum in doubles gives 0.30000000000000004.
        QTest::newRow("0,1 + 0,2 exato") << "0.1"
                                         << "+"
                                         << "0.2"
                                         << "0.3";
        // The operands have three decimals and none, so they must be brought to one scale first:
        // 1.005 - 2.000 = -0.995.
        QTest::newRow("escalas diferentes") << "1.005"
                                            << "-"
                                            << "2"
                                            << "-0.995";
        // The carry runs through every digit of the left operand, and the two zero decimals left
        // over are dropped by the short form.
        QTest::newRow("vai um até 19 dígitos") << "999999999999999999.99"
                                               << "+"
                                               << "0.01"
                                               << "1000000000000000000";
        QTest::newRow("produto") << "-1.5"
                                 << "*"
                                 << "2.25"
                                 << "-3.375";
        // Kept whole, this product has 18 integer digits and 10 + 10 decimals, 38 digits in all;
        // the short form then drops the trailing zeros.
        QTest::newRow("produto de 28 dígitos") << "123456789012345678.1234567891"
                                               << "*"
                                               << "1.0000000000"
                                               << "123456789012345678.1234567891";
        QTest::newRow("quantidade vezes preço") << "3.333"
                                                << "*"
                                                << "0.1"
                                                << "0.3333";
    }
    void aritmetica()
    {
        QFETCH(QString, a);
        QFETCH(QString, op);
        QFETCH(QString, b);
        QFETCH(QString, esperado);
        const Decimal x = Decimal::deTexto(a), y = Decimal::deTexto(b);
        // Any op other than "+" or "-" multiplies, so a new operator in the data needs its own
        // branch here.
        const Decimal r = op == "+" ? x + y : op == "-" ? x - y : x * y;
        QCOMPARE(r.paraTextoCurto(), esperado);
    }

    void estouro()
    {
        // The product needs 40 digits and the sum below needs 39. Both have to raise an error
        // rather than wrap around to a wrong value.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, d("99999999999999999999") * d("99999999999999999999"));
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, d("99999999999999999999999999999999999999") +
                                                    d("99999999999999999999999999999999999999"));
    }

    void comparacao_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("esperado");
        QTest::newRow("mesmo valor, escalas diferentes") << "1.5"
                                                         << "1.50" << 0;
        QTest::newRow("negativo pequeno") << "-0.01"
                                          << "0" << -1;
        QTest::newRow("decimais decidem") << "10"
                                          << "9.9999999999" << 1;
        QTest::newRow("negativos") << "-2.5"
                                   << "-2.49" << -1;
        // Bringing these two to the same scale would take well over 38 digits, so the ordering
        // must hold without such an overflow.
        QTest::newRow("escalas extremas") << "0.000000000000000000000000000001"
                                          << "100000000000000000000000000" << -1;
    }
    void comparacao()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, esperado);
        const auto r = Decimal::deTexto(a) <=> Decimal::deTexto(b);
        QCOMPARE(r < 0 ? -1 : r > 0 ? 1 : 0, esperado);
        // Equality is a separate operator and must agree with the ordering: 1.5 and 1.50 are equal
        // although their scales differ.
        QCOMPARE(Decimal::deTexto(a) == Decimal::deTexto(b), esperado == 0);
    }

    void arredondamento_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<Modo>("modo");
        QTest::addColumn<QString>("esperado");
        // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("par: 2,5") << "2.5" << 0 << Modo::MetadeParaPar << "2";
        QTest::newRow("par: 3,5") << "3.5" << 0 << Modo::MetadeParaPar << "4";
        QTest::newRow("par: -2,5") << "-2.5" << 0 << Modo::MetadeParaPar << "-2";
        QTest::newRow("par: 0,125") << "0.125" << 2 << Modo::MetadeParaPar << "0.12";
        // One digit beyond the half is enough to round up, so all the dropped digits count, not
        // just the first.
        QTest::newRow("par: acima da metade") << "0.12500001" << 2 << Modo::MetadeParaPar << "0.13";
        QTest::newRow("longe: 2,5") << "2.5" << 0 << Modo::MetadeLongeDoZero << "3";
        QTest::newRow("longe: -2,5") << "-2.5" << 0 << Modo::MetadeLongeDoZero << "-3";
        // Exactly half at two places, hence 1.01. The double nearest to 1.005 lies slightly below
        // it and would give 1.00.
        QTest::newRow("longe: 1,005") << "1.005" << 2 << Modo::MetadeLongeDoZero << "1.01";
        QTest::newRow("longe: abaixo da metade") << "1.0049" << 2 << Modo::MetadeLongeDoZero << "1";
        QTest::newRow("já tem menos casas") << "7.1" << 2 << Modo::MetadeLongeDoZero << "7.1";
    }
    void arredondamento()
    {
        QFETCH(QString, valor);
        QFETCH(int, casas);
        QFETCH(Modo, modo);
        QFETCH(QString, esperado);
        QCOMPARE(Decimal::deTexto(valor).arredondado(casas, modo).paraTextoCurto(), esperado);
    }

    void truncamento_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("esperado");
        // In doubles 0.29 * 100 is 28.999999999999996, which would be cut to 0.28.
        QTest::newRow("0,29 fica 0,29") << "0.29" << 2 << "0.29";
        // Cutting goes toward zero: -1.99, not -2.00.
        QTest::newRow("negativo vai para zero") << "-1.999" << 2 << "-1.99";
        QTest::newRow("dez casas") << "1.23456789019" << 10 << "1.2345678901";
        QTest::newRow("inteiro") << "-0.9" << 0 << "0";
    }
    void truncamento()
    {
        QFETCH(QString, valor);
        QFETCH(int, casas);
        QFETCH(QString, esperado);
        QCOMPARE(Decimal::deTexto(valor).truncado(casas).paraTextoCurto(), esperado);
    }

    void textoFixo_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completa zeros") << "1234.5" << 2 << "1234.50";
        // paraTexto rounds exact halves away from zero when it has to drop digits.
        QTest::newRow("arredonda a metade para longe") << "-0.005" << 2 << "-0.01";
        // The sign is decided after rounding, so a value that becomes zero prints without it.
        QTest::newRow("negativo que vira zero") << "-0.004" << 2 << "0.00";
        QTest::newRow("sem casas") << "0.5" << 0 << "1";
        QTest::newRow("só decimais") << "0.05" << 3 << "0.050";
        QTest::newRow("zero") << "0" << 2 << "0.00";
        QTest::newRow("mais casas que dígitos") << "0.0007" << 4 << "0.0007";
        // This is 2 to the power 64, the first integer that no longer fits in 64 unsigned bits.
        QTest::newRow("acima de 64 bits") << "18446744073709551616" << 1 << "18446744073709551616.0";
        QTest::newRow("acima de 64 bits com decimais")
            << "-99999999999999999999.995" << 2 << "-100000000000000000000.00";
        QTest::newRow("38 dígitos") << "-99999999999999999999999999999999999999" << 0
                                    << "-99999999999999999999999999999999999999";
    }
    void textoFixo()
    {
        QFETCH(QString, valor);
        QFETCH(int, casas);
        QFETCH(QString, esperado);
        QCOMPARE(Decimal::deTexto(valor).paraTexto(casas), esperado);
    }

    void separador()
    {
        QCOMPARE(d("12").paraTexto(3, QLatin1Char(',')), QStringLiteral("12,000"));
        QCOMPARE(d("-0.000001").paraTextoCurto(QLatin1Char(',')), QStringLiteral("-0,000001"));
    }

    void inteiros()
    {
        QCOMPARE(Decimal(42) + d("0.5"), d("42.5"));
        // The integer part is cut toward zero: -12, where a floor would give -13.
        QCOMPARE(d("-12.99").parteInteira(), -12);
    }
};

} // namespace

// Makes a main with a QCoreApplication, so no display is needed. The .moc include follows because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstDecimal)
#include "tst_decimal.moc"
