/*
 * Runs data-driven Qt Test checks over the text, number, date, check-digit and file routines that
 * Funcoes.h makes available. Most test methods have a _data twin that fills a table of rows, and
 * the method itself fetches one row, makes the call and compares the result with an expected text.
 * The small text routines share one table and are reached by name through aplicar. The file tests
 * create a temporary directory for each run and inspect what is left in it afterwards. Failures
 * are expected in three forms: an ErroAplicacao exception, a recorded notification, or a plain
 * return value such as false or an empty text.
 */
#include "../platform/ConstrutorPE.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "Notificador.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Laid out as state 51, year 17, month 05, CNPJ 11222333000181, model 55, series 001, number
// 000000123, then 1, 12345678 and the check digit 6. Weights 2 to 9, repeated from the right over
// the first 43 digits, give 511; 511 mod 11 is 5, and 11 - 5 = 6. Changing a digit here means
// recomputing the last one, and the chaveNFe rows edit this text by position.
const QString ChaveValida = QStringLiteral("51170511222333000181550010000001231123456786");

// Opening WriteOnly truncates an existing file. A short or failed write gives false, while empty
// content succeeds because 0 bytes written equals size 0, which the empty-file row of md5 relies
// on. There is no Text flag, so line endings reach the disk unchanged.
bool gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

// A file that cannot be opened reads as empty, the same as one with no content. Tests that need to
// tell the two apart call QFile::exists as well.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns a bool into text so that the yes/no routines fit the same expected-text column as those
// that return strings.
QString simNao(bool b)
{
    return b ? QStringLiteral("sim") : QStringLiteral("não");
}

// The small text routines share one table: routine name, text, number, expected text.
QString aplicar(const QString &rotina, const QString &texto, int n)
{
    if (rotina == "STRZERO")
        return STRZERO(texto, n);
    if (rotina == "StrZero1")
        return StrZero1(texto, n);
    if (rotina == "StrZeroA")
        return StrZeroA(texto, n);
    if (rotina == "StrZeroB")
        return StrZeroB(texto, n);
    // The width comes first in IntZero and the number first in IntZero1, so the two calls pass
    // texto and n in opposite positions. In both, n is the width.
    if (rotina == "IntZero")
        return IntZero(n, texto.toInt());
    if (rotina == "IntZero1")
        return IntZero1(texto.toInt(), n);
    // Reads the first character of texto, so a Replic row needs a text that is not empty.
    if (rotina == "Replic")
        return Replic(n, texto.at(0));
    if (rotina == "Empty")
        return simNao(Empty(texto));
    if (rotina == "AllTrim")
        return AllTrim(texto);
    if (rotina == "RTrim")
        return RTrim(texto);
    if (rotina == "Right")
        return Right(texto, n);
    if (rotina == "Upper")
        return Upper(texto);
    if (rotina == "OnlyDigit")
        return OnlyDigit(texto);
    if (rotina == "Peganumero")
        return Peganumero(texto);
    if (rotina == "OnlyCarac")
        return OnlyCarac(texto);
    if (rotina == "IsDigit")
        return simNao(IsDigit(texto));
    if (rotina == "IsCarac")
        return simNao(IsCarac(texto));
    // The two characters are fixed here because the table has no columns for them; each row can
    // only try the change from point to comma.
    if (rotina == "SubstituiChar")
        return SubstituiChar(texto, QLatin1Char('.'), QLatin1Char(','));
    if (rotina == "MascaraCnpjCpfCei")
        return MascaraCnpjCpfCei(texto);
    if (rotina == "FormatarCEP")
        return FormatarCEP(texto);
    if (rotina == "TAM")
        return TAM(texto);
    if (rotina == "AchaCODRE")
        return AchaCODRE(texto);
    if (rotina == "FormataCODRE")
        return FormataCODRE(texto);
    if (rotina == "MesExtenso")
        return MesExtenso(n);
    if (rotina == "ValidaCPF")
        return simNao(ValidaCPF(texto));
    if (rotina == "ValidaCNPJ")
        return simNao(ValidaCNPJ(texto));
    // A misspelt routine name in a row aborts the whole test program instead of failing one row.
    // qFatal does not return, which is why no return statement follows.
    qFatal("rotina desconhecida: %s", qPrintable(rotina));
}

// Qt Test calls each private slot as a test and pairs it by name with the slot that has the _data
// suffix, running it once per row. Renaming one of a pair without the other breaks that link.
// Values in a row must follow the order and types of the addColumn calls.
class TstFuncoes : public QObject
{
    Q_OBJECT

  private slots:
    void ret_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("esperado");

        // Days and months are padded to two digits and a two-digit year goes to the 2000s, so 17
        // becomes 2017, while a four-digit 0099 stays as written. An empty date is no error: it
        // gives 00/00/0000.
        QTest::newRow("d sem zeros") << "d"
                                     << "5/1/2017" << 0 << "05/01/2017";
        QTest::newRow("D vazio") << "D"
                                 << "" << 0 << "00/00/0000";
        QTest::newRow("D ano com 2 dígitos") << "D"
                                             << "31/12/17" << 0 << "31/12/2017";
        QTest::newRow("D completa") << "D"
                                    << "29/02/2016" << 0 << "29/02/2016";
        QTest::newRow("D ano com zeros") << "D"
                                         << "01/01/0099" << 0 << "01/01/0099";

        // Type V takes a comma or a point as the decimal mark and writes a point, with tamanho as
        // the number of decimals. Empty input is the exception: it gives 0.00 even when one
        // decimal is asked for.
        QTest::newRow("V 2 casas") << "V"
                                   << "1234,5" << 2 << "1234.50";
        QTest::newRow("V 1 casa") << "V"
                                  << "1234,5" << 1 << "1234.5";
        QTest::newRow("V vazio 1 casa") << "V"
                                        << "" << 1 << "0.00";
        // Needs decimal arithmetic: the double nearest to 1.005 lies slightly below it and would
        // round to 1.00.
        QTest::newRow("V 1,005") << "V"
                                 << "1,005" << 2 << "1.01";
        // Rounding happens in two steps: first to four places with ties to the even digit, then to
        // the requested places with ties away from zero. 0.00495 becomes 0.0050 and then 0.01,
        // although a single rounding to two places would give 0.00. In the next row 0.00485
        // becomes 0.0048, because 8 is already even, and ends as 0.00.
        QTest::newRow("V par na 4a casa, depois longe") << "v"
                                                        << "0,00495" << 2 << "0.01";
        QTest::newRow("V par na 4a casa para baixo") << "V"
                                                     << "0,00485" << 2 << "0.00";
        QTest::newRow("V negativo") << "V"
                                    << "-1234,567" << 2 << "-1234.57";
        // The sign has to be settled after rounding: -0.001 rounds to zero, and zero is written
        // without a minus.
        QTest::newRow("V negativo que vira zero") << "V"
                                                  << "-0,001" << 2 << "0.00";
        QTest::newRow("V texto do banco") << "V"
                                          << "1234567890123.29" << 2 << "1234567890123.29";
        // clang-format off
        QTest::newRow("V já impresso, negativo")     << "V" << "-12.30" << 2 << "-12.30";
        // Text already in the output form must come back with the same value, so that applying Ret
        // twice does no harm. The rows after it add input that still needs tidying: a negative
        // zero, leading zeros, a missing integer part and a leading blank.
        QTest::newRow("V já impresso, zero")         << "V" << "0.00" << 2 << "0.00";
        QTest::newRow("V zero negativo")             << "V" << "-0.00" << 2 << "0.00";
        QTest::newRow("V zeros à esquerda")          << "V" << "007.50" << 2 << "7.50";
        QTest::newRow("V sem parte inteira")         << "V" << ".50" << 2 << "0.50";
        QTest::newRow("V duas casas, pedida uma")    << "V" << "1234.56" << 1 << "1234.6";
        QTest::newRow("V uma casa, pedidas duas")    << "V" << "1234.5" << 2 << "1234.50";
        QTest::newRow("V com espaço")                << "V" << " 12.30" << 2 << "12.30";
        QTest::newRow("D já impressa")               << "D" << "31/12/2017" << 0 << "31/12/2017";
        QTest::newRow("D com espaço")                << "D" << " 1/12/2017" << 0 << "01/12/2017";
        // clang-format on

        QTest::newRow("VNA 12,5") << "VNA"
                                  << "12,5" << 10 << "12.5";
        // Type VNA cuts instead of rounding, so the value must be held exactly. In binary floating
        // point 0.29 * 100 falls just under 29, and cutting that would give 0.28.
        QTest::newRow("VNA 0,29 exato") << "VNA"
                                        << "0,29" << 2 << "0.29";
        QTest::newRow("VNA 10 casas") << "VNA"
                                      << "1,23456789019" << 10 << "1.2345678901";
        // The cut goes toward zero for negative numbers too: -12.349 becomes -12.34, not -12.35.
        QTest::newRow("VNA corta, não arredonda") << "VNA"
                                                  << "-12,349" << 2 << "-12.34";
        // Ten decimals are still honoured two rows above, but 11 falls back to two, so 1.9999
        // gives 1.99 and not the full number.
        QTest::newRow("VNA tamanho 11 vale 2") << "VNA"
                                               << "1,9999" << 11 << "1.99";
        QTest::newRow("VNA tamanho 3") << "VNA"
                                       << "1,9999" << 3 << "1.999";
        // No decimals are added to a whole number, unlike type V, which would print 7.00. Empty
        // input still gives 0.00.
        QTest::newRow("VNA inteiro") << "VNA"
                                     << "7" << 2 << "7";
        QTest::newRow("VNA vazio") << "VNA"
                                   << "" << 4 << "0.00";

        QTest::newRow("S corta") << "S"
                                 << "ABCDEF" << 3 << "ABC";
        QTest::newRow("S curto sem aparar") << "S"
                                            << " A " << 5 << " A ";
        QTest::newRow("S vazio") << "S"
                                 << "" << 3 << "";
        QTest::newRow("I vazio") << "I"
                                 << "" << 0 << "0";
        QTest::newRow("I inalterado") << "I"
                                      << "007" << 0 << "007";
        QTest::newRow("outro tipo") << "X"
                                    << "abc" << 3 << "";
    }
    void ret()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, tamanho);
        QFETCH(QString, esperado);
        QCOMPARE(Ret(tipo, valor, tamanho), esperado);
    }

    void retInvalido_data()
    {
        // There is no tamanho column because ret() passes a fixed 2 for these rows. An empty value
        // is not listed here, since Ret accepts it for dates and numbers.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("dia 32") << "D"
                                << "32/01/2017";
        QTest::newRow("29 de fevereiro fora do bissexto") << "D"
                                                          << "29/02/2017";
        QTest::newRow("letra no ano") << "D"
                                      << "01/01/20a7";
        QTest::newRow("data em texto") << "D"
                                       << "ontem";
        QTest::newRow("dia zero") << "D"
                                  << "00/01/2017";
        QTest::newRow("mês 13") << "D"
                                << "01/13/2017";
        QTest::newRow("número com letra") << "V"
                                          << "12a";
        // The thousands point is refused, not skipped: accepting both marks would make 1.000
        // ambiguous between one and one thousand.
        QTest::newRow("milhar") << "VNA"
                                << "1.000,00";
    }
    void retInvalido()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        // The exact exception type matters: a value that is returned, or another kind of
        // exception, fails the row.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, Ret(tipo, valor, 2));
    }

    void texto_data()
    {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("esperado");

        // The zero-padding routines differ in what they do with text that is too long. STRZERO
        // returns 12345 whole for width 3, whereas StrZero1 first drops everything but digits and
        // then keeps the rightmost ones: 12.345-6 becomes 123456 and then 3456.
        QTest::newRow("STRZERO nunca corta") << "STRZERO"
                                             << "12345" << 3 << "12345";
        QTest::newRow("STRZERO completa") << "STRZERO"
                                          << "45" << 5 << "00045";
        QTest::newRow("StrZero1 corta à esquerda") << "StrZero1"
                                                   << "12.345-6" << 4 << "3456";
        QTest::newRow("StrZero1 vazio") << "StrZero1"
                                        << "" << 3 << "000";
        // The hyphen and the accented letter are dropped while ASCII letters, the digit and the
        // blank stay, leaving the four characters "Ab 1", which two zeros bring to width 6.
        QTest::newRow("StrZeroA") << "StrZeroA"
                                  << "A-b 1ç" << 6 << "00Ab 1";
        // The null character is joined on as a QChar because a plain literal would end at it. It
        // is removed, the hyphen is kept, unlike in StrZeroA, and one zero fills the width of 4.
        QTest::newRow("StrZeroB") << "StrZeroB" << QString("a") + QChar(0) + "-b" << 4 << "0a-b";
        // The minus counts as an ordinary character, so the zero goes in front of it. The next row
        // shows that a number wider than the field loses its leftmost digits: 1234 in width 2
        // gives 34.
        QTest::newRow("IntZero negativo") << "IntZero"
                                          << "-5" << 3 << "0-5";
        QTest::newRow("IntZero corta") << "IntZero"
                                       << "1234" << 2 << "34";
        QTest::newRow("IntZero1") << "IntZero1"
                                  << "7" << 3 << "007";
        QTest::newRow("Replic") << "Replic"
                                << "*" << 3 << "***";
        QTest::newRow("Replic zero") << "Replic"
                                     << "*" << 0 << "";

        // Long runs of blanks still count as empty, but one other character after 256 blanks must
        // be noticed. Only the blank qualifies here; a tab makes the text not empty.
        QTest::newRow("Empty 300 brancos") << "Empty" << QString(300, ' ') << 0 << "sim";
        QTest::newRow("Empty 256 brancos e x") << "Empty" << QString(256, ' ') + "x" << 0 << "não";
        QTest::newRow("Empty tab não é branco") << "Empty"
                                                << "\t" << 0 << "não";
        // Blanks inside the text go as well, not just those at the ends. RTrim, in the rows below,
        // keeps leading blanks and reduces a text made of blanks to a single one instead of to
        // nothing.
        QTest::newRow("AllTrim") << "AllTrim"
                                 << " a b " << 0 << "ab";
        QTest::newRow("RTrim só brancos") << "RTrim"
                                          << "   " << 0 << " ";
        QTest::newRow("RTrim") << "RTrim"
                               << " ab  " << 0 << " ab";
        QTest::newRow("Right") << "Right"
                               << "abcdef" << 2 << "ef";
        QTest::newRow("Right maior") << "Right"
                                     << "ab" << 5 << "ab";
        // Only a to z change, so the cedilla and the tilde letter keep their lower case. Replacing
        // this with a Unicode-aware conversion would break the row.
        QTest::newRow("Upper só ASCII") << "Upper"
                                        << "ação xyz" << 0 << "AçãO XYZ";
        QTest::newRow("OnlyDigit") << "OnlyDigit"
                                   << "12.345-6" << 0 << "123456";
        QTest::newRow("Peganumero") << "Peganumero"
                                    << "a1b2" << 0 << "12";
        // Characters that do not qualify are replaced by blanks, not removed, so the result keeps
        // the input length of 5. OnlyDigit and Peganumero do shorten the text.
        QTest::newRow("OnlyCarac") << "OnlyCarac"
                                   << "Ab1-ç" << 0 << "Ab   ";
        QTest::newRow("IsDigit") << "IsDigit"
                                 << "5" << 0 << "sim";
        QTest::newRow("IsDigit letra") << "IsDigit"
                                       << "a" << 0 << "não";
        QTest::newRow("IsDigit vazio") << "IsDigit"
                                       << "" << 0 << "não";
        QTest::newRow("IsCarac branco") << "IsCarac"
                                        << " " << 0 << "sim";
        QTest::newRow("IsCarac acento") << "IsCarac"
                                        << "é" << 0 << "não";
        QTest::newRow("SubstituiChar") << "SubstituiChar"
                                       << "1.234.5" << 0 << "1,234,5";

        // The mask is chosen by the number of digits left once punctuation is removed: 14 for
        // CNPJ, 12 for CEI and 11 for CPF. Other lengths give the bare digits, so 12-345 becomes
        // 12345, and a CPF that already has its points is not masked twice.
        QTest::newRow("CNPJ") << "MascaraCnpjCpfCei"
                              << "11222333000181" << 0 << "11.222.333/0001-81";
        QTest::newRow("CEI") << "MascaraCnpjCpfCei"
                             << "123456789012" << 0 << "12.345.67890-12";
        QTest::newRow("CPF já pontuado") << "MascaraCnpjCpfCei"
                                         << "123.456.789-09" << 0 << "123.456.789-09";
        QTest::newRow("outro tamanho") << "MascaraCnpjCpfCei"
                                       << "12-345" << 0 << "12345";
        QTest::newRow("CEP") << "FormatarCEP"
                             << "78000000" << 0 << "78000-000";
        QTest::newRow("CEP curto") << "FormatarCEP"
                                   << "7800" << 0 << "7800";
        // The code is filled with zeros on the right up to ten characters, in contrast to the left
        // padding of the StrZero routines.
        QTest::newRow("TAM") << "TAM"
                             << "1112" << 0 << "1112000000";
        // The first group is split into single digits: 1911 becomes 1.9.1.1. FormataCODRE joins
        // them again and supplies 00 for the groups that are absent.
        QTest::newRow("AchaCODRE") << "AchaCODRE"
                                   << "1911.99.00.00" << 0 << "1.9.1.1.99.00.00";
        QTest::newRow("FormataCODRE") << "FormataCODRE"
                                      << "1.9.1.1.99" << 0 << "1911.99.00.00";

        QTest::newRow("Março sem cedilha") << "MesExtenso"
                                           << "" << 3 << "Marco";
        QTest::newRow("Dezembro") << "MesExtenso"
                                  << "" << 12 << "Dezembro";
        // A month outside the range gives empty text here, while Retorna_ultimo_dia_mes throws for
        // the same number.
        QTest::newRow("mês 13") << "MesExtenso"
                                << "" << 13 << "";

        // The first nine digits weighted 10 down to 2 add up to 295; 295 mod 11 is 9, so the first
        // check digit is 11 - 9 = 2. The ten digits weighted 11 down to 2 add up to 347, remainder
        // 6, which gives 5.
        QTest::newRow("CPF válido") << "ValidaCPF"
                                    << "529.982.247-25" << 0 << "sim";
        QTest::newRow("CPF dígito errado") << "ValidaCPF"
                                           << "529.982.247-24" << 0 << "não";
        // Repeated digits satisfy the check-digit arithmetic: the sums 54 and 65 both leave 10,
        // giving 1 and 1. The number is therefore refused by a separate rule, which must not be
        // dropped as redundant.
        QTest::newRow("CPF repetido") << "ValidaCPF"
                                      << "111.111.111-11" << 0 << "não";
        QTest::newRow("CPF curto") << "ValidaCPF"
                                   << "1234567890" << 0 << "não";
        // The weighted sums are 102 and 120, with remainders 3 and 10 modulo 11, so the check
        // digits are 8 and 1. Punctuation is ignored before counting to 14 digits.
        QTest::newRow("CNPJ válido") << "ValidaCNPJ"
                                     << "11.222.333/0001-81" << 0 << "sim";
        QTest::newRow("CNPJ dígito errado") << "ValidaCNPJ"
                                            << "11.222.333/0001-80" << 0 << "não";
        QTest::newRow("CNPJ curto") << "ValidaCNPJ"
                                    << "1122233300018" << 0 << "não";
    }
    void texto()
    {
        QFETCH(QString, rotina);
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(QString, esperado);
        QCOMPARE(aplicar(rotina, texto, n), esperado);
    }

    void mascaraCampos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado");
        // With 8 to 11 digits, the last eight form the number and those before them go inside the
        // parentheses: three for 11 digits, two for 10, and 00 when there are none. From 12
        // digits, only the first ten are used. Text without digits gives an empty result, not an
        // empty mask.
        QTest::newRow("fone 11") << "65999998888"
                                 << "FONE"
                                 << "(659)9999-8888";
        QTest::newRow("fone 10") << "(65)3322-1100"
                                 << "FONE"
                                 << "(65)3322-1100";
        QTest::newRow("fone 8") << "3322-1100"
                                << "FONE"
                                << "(00)3322-1100";
        QTest::newRow("fone 12") << "123456789012"
                                 << "FONE"
                                 << "(12)3456-7890";
        QTest::newRow("fone vazio") << "--"
                                    << "FONE"
                                    << "";
        QTest::newRow("CPF") << "12345678909"
                             << "CPF"
                             << "123.456.789-09";
        QTest::newRow("CPF já pontuado") << "123.456.789-09"
                                         << "CPF"
                                         << "123.456.789-09";
        QTest::newRow("CNPJ") << "11222333000181"
                              << "CNPJ"
                              << "11.222.333/0001-81";
        QTest::newRow("IE") << "123456789012"
                            << "IE"
                            << "123.456.789.012";
        // The RG mask depends on the count: nine digits get a check digit after a hyphen, eight
        // get points only, and seven are returned without a mask.
        QTest::newRow("RG 9") << "123456789"
                              << "RG"
                              << "12.345.678-9";
        QTest::newRow("RG 8") << "12345678"
                              << "RG"
                              << "12.345.678";
        QTest::newRow("RG 7") << "1234567"
                              << "RG"
                              << "1234567";
        // The type is compared with its case, and a name that does not match gives empty text, so
        // the original value is lost, not passed through.
        QTest::newRow("tipo em minúsculas") << "65999998888"
                                            << "fone"
                                            << "";
    }
    void mascaraCampos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        QCOMPARE(MascaraCampos(texto, tipo), esperado);
    }

    void numeros_data()
    {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QString>("forma"); // picture, or number of decimals
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        // The result is right-aligned to the length of the picture: 1.234,50 has eight characters
        // and 999.999,99 has ten, hence two leading blanks. The digits after the comma in the
        // picture set the decimals. The input uses a point as its decimal mark and the output a
        // comma.
        QTest::newRow("Formatar milhar") << "Formatar"
                                         << "999.999,99"
                                         << "1234.5"
                                         << "  1.234,50";
        QTest::newRow("Formatar negativo") << "Formatar"
                                           << "9.999,99"
                                           << "-123.4"
                                           << " -123,40";
        // With two integer digits no thousands point may appear between the minus and the number,
        // and the freed places become blanks in front of the sign.
        QTest::newRow("Formatar negativo curto") << "Formatar"
                                                 << "9.999,99"
                                                 << "-23.4"
                                                 << "  -23,40";
        QTest::newRow("Formatar milhões") << "Formatar"
                                          << "999.999.999,99"
                                          << "-1234567.891"
                                          << " -1.234.567,89";
        QTest::newRow("Formatar arredonda") << "Formatar"
                                            << "99,9"
                                            << "0.05"
                                            << " 0,1";
        // A picture that is too narrow does not cut the number: all five integer digits are
        // printed and the result outgrows the picture. There is no thousands point because the
        // picture has none.
        QTest::newRow("Formatar maior que a figura") << "Formatar"
                                                     << "9,99"
                                                     << "12345"
                                                     << "12345,00";
        // Formatando cuts and never rounds in these rows, then drops trailing zeros after the
        // comma: -2.5009 at three places is -2.500 and prints as -2,5. A request for one decimal
        // is treated as two, so 3.999 gives 3,99. The zeros of 100 are part of the integer and
        // stay.
        QTest::newRow("Formatando 2") << "Formatando"
                                      << "2"
                                      << "0.29"
                                      << "0,29";
        QTest::newRow("Formatando 10") << "Formatando"
                                       << "10"
                                       << "1.23456789019"
                                       << "1,2345678901";
        QTest::newRow("Formatando 1 vale 2") << "Formatando"
                                             << "1"
                                             << "3.999"
                                             << "3,99";
        QTest::newRow("Formatando negativo") << "Formatando"
                                             << "3"
                                             << "-2.5009"
                                             << "-2,5";
        QTest::newRow("Formatando inteiro") << "Formatando"
                                            << "2"
                                            << "100"
                                            << "100";
        // Ties go away from zero on both sides: 1.005 gives 1.01 and -2.5 gives -3. The ten-place
        // row also tells this from ties to even, which would leave the final 0 of 0.1234567890
        // unchanged.
        QTest::newRow("Arredonda_decimal metade") << "Arredonda_decimal"
                                                  << "2"
                                                  << "1.005"
                                                  << "1.01";
        QTest::newRow("Arredonda_decimal negativo") << "Arredonda_decimal"
                                                    << "0"
                                                    << "-2.5"
                                                    << "-3";
        QTest::newRow("Arredonda_decimal 10 casas") << "Arredonda_decimal"
                                                    << "10"
                                                    << "0.12345678905"
                                                    << "0.1234567891";
    }
    void numeros()
    {
        QFETCH(QString, rotina);
        QFETCH(QString, forma);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        // The value travels as text because a double could not hold 1.005 exactly and the tie
        // would be lost before the routine under test saw it.
        const Decimal v = Decimal::deTexto(valor);
        // Names other than these two fall through to Arredonda_decimal, so a misspelt row is not
        // caught here the way aplicar catches it.
        if (rotina == "Formatar")
            QCOMPARE(Formatar(forma, v), esperado);
        else if (rotina == "Formatando")
            QCOMPARE(Formatando(forma.toInt(), v), esperado);
        else
            QCOMPARE(Arredonda_decimal(forma.toInt(), v).paraTextoCurto(), esperado);
    }

    void datas_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("esperado");
        // The month may be written with or without its leading zero. The century rows hold the
        // full leap-year rule: 1900 divides by 100 but not by 400 and has 28 days, while 2000
        // divides by 400 and has 29.
        QTest::newRow("fevereiro bissexto") << "2"
                                            << "2016"
                                            << "29";
        QTest::newRow("fevereiro comum") << "02"
                                         << "2017"
                                         << "28";
        QTest::newRow("1900 não é bissexto") << "2"
                                             << "1900"
                                             << "28";
        QTest::newRow("2000 é bissexto") << "2"
                                         << "2000"
                                         << "29";
        QTest::newRow("abril") << "4"
                               << "2017"
                               << "30";
        QTest::newRow("dezembro") << "12"
                                  << "2017"
                                  << "31";
        QTest::newRow("mês 13") << "13"
                                << "2017"
                                << "";
    }
    void datas()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, esperado);
        QCOMPARE(PegaDia(mes, ano), esperado);
        // An empty expectation marks an invalid month, for which the numeric version throws
        // instead of returning. Calling it for that row would end the test with an unexpected
        // exception; ultimoDiaInvalido covers that case.
        if (!esperado.isEmpty())
            QCOMPARE(Retorna_ultimo_dia_mes(mes.toInt(), ano.toInt()), esperado.toInt());
    }

    void ultimoDiaInvalido()
    {
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, Retorna_ultimo_dia_mes(13, 2017));
        QCOMPARE(Meses().size(), 12);
    }

    void decPeri_data()
    {
        QTest::addColumn<QString>("peri");
        QTest::addColumn<int>("qtd");
        QTest::addColumn<QString>("esperado");
        // The result keeps the layout of the input, which is told apart by the slash and the
        // length. 0101 is read as year 01, month 01, so two months back is year 00, month 11.
        QTest::newRow("MM/AAAA") << "01/2017" << 1 << "12/2016";
        QTest::newRow("AAAAMM") << "201703" << 3 << "201612";
        QTest::newRow("AAMM ano zero") << "0101" << 2 << "0011";
        // Fourteen months are one year and two months: 03/17 goes to 03/16 and then to 01/16. With
        // two-digit years, going below 00 wraps to 99, as the next row shows.
        QTest::newRow("MM/AA mais de um ano") << "03/17" << 14 << "01/16";
        QTest::newRow("ano negativo vira 99") << "0001" << 1 << "9912";
        QTest::newRow("doze meses") << "201712" << 12 << "201612";
        // A negative count is added to the month with no carry into the year: 5 + 10 gives 15, and
        // 2017 stays.
        QTest::newRow("negativo só avança o número") << "05/2017" << -10 << "15/2017";
    }
    void decPeri()
    {
        QFETCH(QString, peri);
        QFETCH(int, qtd);
        QFETCH(QString, esperado);
        QCOMPARE(DecPeri(peri, qtd), esperado);
    }

    void chaveNFe_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mensagem"); // null: valid

        // Taken from the clock so that the year stays in the future whenever the test runs. The
        // remainder is padded because a year such as 2008 would otherwise give one digit and shift
        // the expected message.
        const QString anoSeguinte =
            QString::number((QDate::currentDate().year() + 1) % 100).rightJustified(2, '0');
        // Overwrites as many characters as it inserts, so the key keeps its 44 characters and the
        // length check does not hide the rule being tested. The text is taken by value because
        // replace edits it in place.
        const auto trocar = [](QString c, int pos, const QString &por) {
            return c.replace(pos, por.size(), por);
        };

        QTest::newRow("válida") << ChaveValida << QString();
        QTest::newRow("43 caracteres")
            << ChaveValida.left(43) << "Chave da NF-e precisa conter 44 caracteres. \rEsta Contem: '43'";
        // The last digit is not recomputed in the edited keys, so this one also fails the check
        // digit. Expecting the state message alone fixes the order: the field checks report first
        // and the check digit comes after them.
        QTest::newRow("UF 00") << trocar(ChaveValida, 0, "00")
                               << "O Código UF informado na chave de acesso é inválido.\rCódigo: '00'";
        QTest::newRow("ano que vem")
            << trocar(ChaveValida, 2, anoSeguinte)
            << "A Data de Emissão informada na chave de acesso é inválida.\rCódigo: '" + anoSeguinte + "05'";
        QTest::newRow("mês 13")
            << trocar(ChaveValida, 4, "13")
            << "A Data de Emissão informada na chave de acesso é inválida.\rCódigo: '1713'";
        QTest::newRow("CNPJ") << trocar(ChaveValida, 19, "2")
                              << "O CNPJ informado na chave de acesso é inválida.\rCNPJ: '11222333000182'";
        QTest::newRow("modelo 65") << trocar(ChaveValida, 20, "65")
                                   << "O Modelo da Nota Fiscal é inválida.\rCódigo: '65'";
        QTest::newRow("dígito verificador")
            << trocar(ChaveValida, 43, "7") << "O Digito Verificador da Chave NF-e é inválido.";
        // An empty text is not a null one: these rows expect a refusal with one error whose text
        // is empty, whereas the valid key expects no message.
        QTest::newRow("letra no número") << trocar(ChaveValida, 30, "A") << "";
        QTest::newRow("branco na série") << trocar(ChaveValida, 22, " ") << "";
    }
    void chaveNFe()
    {
        QFETCH(QString, chave);
        QFETCH(QString, mensagem);
        NotificadorGravador gravador;
        // ValidarChaveNFe receives only the key, so its messages reach gravador through this
        // object. Declaring gravador first makes it outlive escopo, since locals are destroyed in
        // reverse order.
        NotificadorNoEscopo escopo(&gravador);
        QCOMPARE(ValidarChaveNFe(chave), mensagem.isNull());
        if (mensagem.isNull()) {
            QVERIFY(gravador.registros.isEmpty());
        } else {
            // QCOMPARE leaves the function when it fails, so the first record is read only once
            // exactly one is known to exist.
            QCOMPARE(gravador.registros.size(), 1);
            QCOMPARE(gravador.registros[0].texto, mensagem);
            QCOMPARE(gravador.registros[0].tipo, TipoMensagem::Erro);
            QCOMPARE(gravador.registros[0].titulo, QStringLiteral("Erro"));
        }
    }

    void apagaArquivos_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QStringList>("restam");
        // Lists what must remain, in the case-sensitive name order used by entryList: the point,
        // then capitals, then small letters. The hidden file and the directory match *.xml by name
        // and must still survive.
        QTest::newRow("extensão em qualquer caixa")
            << "*.xml" << QStringList{".oculto.xml", "Arq.txt", "pasta.xml", "semext"};
        // The mask *.* also takes semext, which has no point in its name, while hidden files and
        // directories are left alone.
        QTest::newRow("*.* apaga também sem extensão") << "*.*" << QStringList{".oculto.xml", "pasta.xml"};
        QTest::newRow("interrogação")
            << "?.XML" << QStringList{".oculto.xml", "Arq.txt", "pasta.xml", "semext"};
        QTest::newRow("nome exato") << "Arq.txt"
                                    << QStringList{".oculto.xml", "A.xml", "B.XML", "pasta.xml", "semext"};
        QTest::newRow("nome em outra caixa")
            << "ARQ.TXT" << QStringList{".oculto.xml", "A.xml", "B.XML", "pasta.xml", "semext"};
        QTest::newRow("nada casa") << "*.pdf" << QStringList{".oculto.xml", "A.xml",     "Arq.txt",
                                                             "B.XML",       "pasta.xml", "semext"};
    }
    void apagaArquivos()
    {
        QFETCH(QString, mascara);
        QFETCH(QStringList, restam);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        for (const char *nome : {"A.xml", "B.XML", "Arq.txt", ".oculto.xml", "semext"})
            QVERIFY(gravar(tmp.filePath(nome), "x"));
        QVERIFY(QDir(tmp.path()).mkdir("pasta.xml"));
        ApagaArquivos(tmp.filePath(mascara));
        QDir dir(tmp.path());
        // Hidden is needed for .oculto.xml to be listed, and the whole listing is compared, so a
        // deletion too many fails as surely as one too few.
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), restam);
    }

    // On a case-sensitive file system a name given as it is written deletes that file, not its twin.
    void apagaArquivosNomeExato()
    {
        QTemporaryDir tmp;
        QVERIFY(gravar(tmp.filePath("arq.xml"), "1"));
        QVERIFY(gravar(tmp.filePath("ARQ.XML"), "2"));
        // The table above lets ARQ.TXT delete Arq.txt, so matching ignores case there. Here a file
        // with the exact spelling exists and has to take precedence over that looser match.
        ApagaArquivos(tmp.filePath("arq.xml"));
        QVERIFY(!QFile::exists(tmp.filePath("arq.xml")));
        QVERIFY(QFile::exists(tmp.filePath("ARQ.XML")));
    }

    void copiandoArquivo_data()
    {
        QTest::addColumn<bool>("apagaOrigem");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("destinoSoLeitura");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("copia") << false << "copia.xml" << false << true;
        QTest::newRow("copia e apaga") << true << "copia.xml" << false << true;
        QTest::newRow("substitui destino só de leitura") << false << "copia.xml" << true << true;
        // Asks for deletion together with a copy that cannot succeed, so that the source is shown
        // to survive the failure.
        QTest::newRow("pasta inexistente") << true << "naoexiste/copia.xml" << false << false;
    }
    void copiandoArquivo()
    {
        QFETCH(bool, apagaOrigem);
        QFETCH(QString, destino);
        QFETCH(bool, destinoSoLeitura);
        QFETCH(bool, esperado);
        QTemporaryDir tmp;
        const QString origem = tmp.filePath("origem.xml");
        const QString alvo = tmp.filePath(destino);
        // The line ending and the non-ASCII letter reveal a copy that passes through text mode or
        // changes the encoding.
        const QByteArray conteudo("<xml>conteúdo</xml>\r\n");
        QVERIFY(gravar(origem, conteudo));
        if (destinoSoLeitura) {
            // The old content is longer than the new, so a copy that overwrites without truncating
            // would leave a tail and fail the comparison.
            QVERIFY(gravar(alvo, "antigo, mais longo que o novo conteúdo do arquivo"));
            QVERIFY(QFile::setPermissions(alvo, QFileDevice::ReadOwner));
        }
        QCOMPARE(CopiandoArquivo(origem, alvo, apagaOrigem), esperado);
        QCOMPARE(ler(alvo), esperado ? conteudo : QByteArray());
        // The source goes only when the copy succeeded and its deletion was asked for.
        QCOMPARE(QFile::exists(origem), !(esperado && apagaOrigem));
    }

    void copiandoArquivoSemOrigemOuSobreSi()
    {
        QTemporaryDir tmp;
        QVERIFY(gravar(tmp.filePath("destino.xml"), "mantido"));
        // The failure must be found before the destination is opened for writing, or its old
        // content would already be gone.
        QVERIFY(!CopiandoArquivo(tmp.filePath("naoexiste.xml"), tmp.filePath("destino.xml"), true));
        QCOMPARE(ler(tmp.filePath("destino.xml")), QByteArray("mantido"));
        // Onto itself: refused, and the file is not deleted as the source.
        QVERIFY(!CopiandoArquivo(tmp.filePath("destino.xml"), tmp.filePath("./destino.xml"), true));
        QCOMPARE(ler(tmp.filePath("destino.xml")), QByteArray("mantido"));
    }

    // A source that cannot be deleted (a kernel file is readable but never removable) makes the move a
    // failure, although the copy is made.
    void copiandoArquivoOrigemQueNaoSai()
    {
        QTemporaryDir tmp;
        const QString origem = QStringLiteral("/proc/version");
        if (!QFile(origem).open(QIODevice::ReadOnly))
            QSKIP("sem /proc/version legível");
        QVERIFY(!CopiandoArquivo(origem, tmp.filePath("copia.txt"), true));
        QVERIFY(QFile::exists(origem));
        // Files under /proc report size zero although they hold text, so a copy that trusts the
        // reported size would come out empty.
        QVERIFY(!ler(tmp.filePath("copia.txt")).isEmpty());
        // The same source copies successfully when no deletion is requested, which shows that the
        // earlier false came from the deletion step.
        QVERIFY(CopiandoArquivo(origem, tmp.filePath("copia2.txt"), false));
    }

    // A source whose name holds a wildcard character is deleted alone, never the files its name matches.
    void copiandoArquivoApagaSoAOrigem_data()
    {
        QTest::addColumn<QString>("origem");
        // Used as a pattern, this name would also match dados1.xml, the neighbour created by the
        // test. Such names can be created on Unix file systems but not on Windows.
        QTest::newRow("asterisco") << "dados*.xml";
        QTest::newRow("interrogação") << "dados?.xml";
    }
    void copiandoArquivoApagaSoAOrigem()
    {
        QFETCH(QString, origem);
        QTemporaryDir tmp;
        QVERIFY(gravar(tmp.filePath(origem), "origem"));
        QVERIFY(gravar(tmp.filePath("dados1.xml"), "vizinho"));
        QVERIFY(CopiandoArquivo(tmp.filePath(origem), tmp.filePath("copia.txt"), true));
        QCOMPARE(ler(tmp.filePath("copia.txt")), QByteArray("origem"));
        QVERIFY(!QFile::exists(tmp.filePath(origem)));
        QCOMPARE(ler(tmp.filePath("dados1.xml")), QByteArray("vizinho"));
    }

    void md5_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("esperado");
        // An empty file is valid input and gives the MD5 of zero bytes. The digest is expected in
        // upper-case hexadecimal, so a lower-case result would fail.
        QTest::newRow("vazio") << QByteArray() << "D41D8CD98F00B204E9800998ECF8427E";
        QTest::newRow("texto") << QByteArray("The quick brown fox jumps over the lazy dog")
                               << "9E107D9D372BB6826BD81D3542A419D6";
    }
    void md5()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, esperado);
        QTemporaryDir tmp;
        QVERIFY(gravar(tmp.filePath("a.xml"), conteudo));
        QCOMPARE(MtdMD5File(tmp.filePath("a.xml")), esperado);
    }

    void md5SemArquivo()
    {
        QTemporaryDir tmp;
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, MtdMD5File(tmp.filePath("naoexiste.xml")));
    }

    void versoes()
    {
        QTemporaryDir tmp;
        OpcoesPE pe;
        pe.versao = {8, 21, 16, 1019};
        QVERIFY(gravar(tmp.filePath("PROG.EXE"), construirPE(pe)));
        // The four numbers are joined without separators: 8, 21, 16 and 1019 become 821161019. The
        // parts cannot be recovered from that text, so it suits comparison for equality, not
        // ordering.
        QCOMPARE(GetFileVersion(tmp.filePath("PROG.EXE")), QStringLiteral("821161019"));
        // Only tipoRecurso changes for the second file, and its version is no longer found. The
        // result is then 0, the same as for a file that does not exist, so callers cannot tell the
        // two apart.
        pe.tipoRecurso = 3;
        QVERIFY(gravar(tmp.filePath("SEMVERSAO.EXE"), construirPE(pe)));
        QCOMPARE(GetFileVersion(tmp.filePath("SEMVERSAO.EXE")), QStringLiteral("0"));
        QCOMPARE(GetFileVersion(tmp.filePath("NAOEXISTE.EXE")), QStringLiteral("0"));

        // The version belongs to the application object and stays set for the whole process, so
        // each comparison sets its own value first. A shorter version is filled with zeros to four
        // parts: 8.1 becomes 8.1.0.0.
        QCoreApplication::setApplicationVersion(QStringLiteral("8.0.0.192"));
        QCOMPARE(GetBuildInfo(), QStringLiteral("8.0.0.192"));
        QCoreApplication::setApplicationVersion(QStringLiteral("8.1"));
        QCOMPARE(GetBuildInfo(), QStringLiteral("8.1.0.0"));
    }
};

} // namespace

// Starts a QCoreApplication without the GUI, which gives versoes an application to set the version
// on. The moc include that follows is required because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_GUILESS_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
