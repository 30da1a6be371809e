/*
 * Converts and formats the text values the program works with (dates, amounts, codes, periods,
 * document numbers), copies and deletes files, and checks the digits of CPF, CNPJ and NF-e keys.
 * The public functions are free functions without state between calls; they lean on the small
 * helpers of the unnamed namespace, which filter characters, pad, apply a mask or parse strictly.
 * Ret is the densest path: a value already in printed form is returned untouched, anything else is
 * parsed and printed again. Text that cannot be parsed as a number or date is reported by throwing
 * ErroAplicacao, while the validators and the file copy answer with a bool. ValidarChaveNFe also
 * tells the user why a key was refused.
 */
#include "Funcoes.h"
#include "SistemaArquivos.h"

#include "ErroAplicacao.h"
#include "Notificador.h"
#include "TabelaMemoria.h"
#include "VersaoArquivoPE.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringBuilder>

namespace
{

// The space counts as a letter here, for OnlyCarac and IsCarac alike. Accented letters are not in
// the set.
const QString Letras = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvxywz");

// ASCII digits only, unlike QChar::isDigit, which accepts the digits of other scripts: code that
// passed this test may subtract '0' to get the value.
bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool ehLetraAscii(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// A date already as the tables print it ("dd/mm/yyyy", a day that exists): Ret gives it back as it is.
bool dataComoAsTabelas(const QString &texto)
{
    if (texto.size() != 10 || texto[2] != QLatin1Char('/') || texto[5] != QLatin1Char('/'))
        return false;
    // The digits in reading order without the bars: "31/12/2024" fills n with 3 1 1 2 2 0 2 4, so
    // the day is n[0..1], the month n[2..3] and the year n[4..7].
    int n[8];
    int k = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        if (i == 2 || i == 5)
            continue;
        if (!ehDigito(texto[i]))
            return false;
        n[k++] = texto[i].unicode() - u'0';
    }
    // Digits in the right places are not enough: "31/02/2024" must be refused here, or Ret would
    // hand it back as a date.
    return QDate::isValid(n[4] * 1000 + n[5] * 100 + n[6] * 10 + n[7], n[2] * 10 + n[3], n[0] * 10 + n[1]);
}

// An amount already as Decimal::paraTexto prints it with `casas` decimals: an optional minus, the integer
// digits without leading zeros (a single 0 when none), the point and exactly `casas` digits; never a minus
// before a zero. The amounts the database gives are in this form, so that Ret gives them back as they are.
bool valorComoImpresso(const QString &texto, int casas)
{
    const qsizetype n = texto.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && texto[0] == QLatin1Char('-');
    // Adds 1 when there is a minus sign, so that inicio falls on the first integer digit.
    i += negativo;
    const qsizetype inicio = i;
    while (i < n && ehDigito(texto[i]))
        ++i;
    const qsizetype inteiros = i - inicio;
    // Up to 18 integer digits: well within what Decimal holds.
    if (inteiros == 0 || inteiros > 18 || (inteiros > 1 && texto[inicio] == QLatin1Char('0')))
        return false;
    // The number of decimals must be exact: with casas 2, "12.5" is refused and takes the longer
    // way through Decimal, which prints it again.
    if (i >= n || texto[i] != QLatin1Char('.') || n - i - 1 != casas)
        return false;
    // Stays true only while every digit seen is 0, so the last line can refuse "-0.00" and still
    // accept "-0.05".
    bool zero = inteiros == 1 && texto[inicio] == QLatin1Char('0');
    for (++i; i < n; ++i) {
        if (!ehDigito(texto[i]))
            return false;
        zero = zero && texto[i] == QLatin1Char('0');
    }
    return !(negativo && zero);
}

// Keeps, in their order, the characters for which manter answers true. It is a template so that
// plain functions and lambdas both serve as the test.
template <typename Manter> QString filtrar(const QString &texto, Manter manter)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (manter(c))
            r += c;
    }
    return r;
}

// Left-padded with "0" and cut to the last casas characters.
QString ajustarAEsquerda(const QString &texto, int casas)
{
    if (casas <= 0)
        return QString();
    // The cut keeps the right end: "12345" in 3 places gives "345", and "7" gives "007".
    if (texto.size() >= casas)
        return texto.right(casas);
    return QString(casas - texto.size(), QLatin1Char('0')) + texto;
}

// Fills a pattern of 9s with the characters of texto in order; the other pattern characters are copied.
QString aplicarMascara(const QString &texto, QStringView mascara)
{
    QString r;
    qsizetype i = 0;
    for (const QChar m : mascara) {
        if (m == QLatin1Char('9')) {
            // When texto runs out the 9s left give nothing, but the fixed characters are still
            // copied: "12" in "99/99" gives "12/". Characters beyond the last 9 are dropped, so
            // callers choose the mask by length.
            if (i < texto.size())
                r += texto[i++];
        } else {
            r += m;
        }
    }
    return r;
}

// Strict conversion: blanks around the number are accepted, but an empty text, stray characters or
// a value beyond int throw. The message quotes the text as it was received.
int inteiroDe(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw ErroAplicacao(QLatin1Char('\'') % texto % QStringLiteral("' não é um valor inteiro válido."));
    return n;
}

// A date in the program's short date format: day/month/year, one or two digits for day and month, a
// year of two digits taken within fifty years of today, no year meaning the current one.
QDate lerData(const QString &texto)
{
    // The common case, as the tables print their dates: "dd/mm/yyyy".
    if (texto.size() == 10 && texto[2] == QLatin1Char('/') && texto[5] == QLatin1Char('/')) {
        int n[8];
        int k = 0;
        for (qsizetype i = 0; i < 10; ++i) {
            if (i == 2 || i == 5)
                continue;
            const char16_t c = texto[i].unicode();
            // Leaving early keeps k below 8, which sends the text to the general reading below. A
            // text such as " 1/02/2024" has its bars in the right places and is still accepted
            // there, once trimmed.
            if (c < u'0' || c > u'9')
                break;
            n[k++] = c - u'0';
        }
        if (k == 8) {
            const QDate d(n[4] * 1000 + n[5] * 100 + n[6] * 10 + n[7], n[2] * 10 + n[3], n[0] * 10 + n[1]);
            // An impossible day is not refused here: it goes on to the general reading, which
            // fails on it too and throws the one error message.
            if (d.isValid())
                return d;
        }
    }
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    bool ok = partes.size() == 2 || partes.size() == 3;
    // Today's year only when the text needs it: reading the clock is costly on a per-row path.
    int campos[3] = {0, 0, partes.size() == 2 ? QDate::currentDate().year() : 0};
    for (qsizetype i = 0; ok && i < partes.size(); ++i) {
        const QString &p = partes[i];
        // Four digits at most keeps toInt within range, and the digit test refuses signs and inner
        // blanks, which toInt alone could let through.
        ok = !p.isEmpty() && p.size() <= 4 && std::all_of(p.begin(), p.end(), ehDigito);
        if (ok)
            campos[i] = p.toInt();
    }
    // The two-digit year falls in the hundred years that start at limite. With 2030 as the current
    // year, limite is 1980: "80" becomes 1980, while "79" becomes 1979, is below the limit and
    // moves to 2079. Years of three or four digits are taken as written.
    if (ok && partes.size() == 3 && partes[2].size() <= 2) {
        const int limite = QDate::currentDate().year() - 50;
        campos[2] += limite / 100 * 100;
        if (campos[2] < limite)
            campos[2] += 100;
    }
    // campos is in text order (day, month, year), hence the reversed arguments. A failed split or
    // digit test gives a null date, so both kinds of error reach the same throw.
    const QDate d = ok ? QDate(campos[2], campos[1], campos[0]) : QDate();
    if (!d.isValid())
        throw ErroAplicacao(QLatin1Char('\'') % texto % QStringLiteral("' não é uma data válida."));
    return d;
}

// Windows wildcard of a file name as a pattern: * and ? only, any case; "name.*" also matches "name".
QRegularExpression padraoCuringa(const QString &curinga)
{
    QString padrao;
    QString base = curinga;
    // The ending is set aside and put back as an optional group. Thus "*.*" also matches a name
    // without any dot, as it does on Windows.
    const bool extensaoLivre = base.endsWith(QLatin1String(".*"));
    if (extensaoLivre)
        base.chop(2);
    for (const QChar c : std::as_const(base)) {
        if (c == QLatin1Char('*'))
            padrao += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            padrao += QLatin1Char('.');
        else
            padrao += QRegularExpression::escape(QString(c));
    }
    if (extensaoLivre)
        padrao += QLatin1String("(\\..*)?");
    // Anchored at both ends: the whole name has to match, otherwise the mask "a.txt" would also
    // take "data.txt".
    return QRegularExpression(QRegularExpression::anchoredPattern(padrao),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

// Tipo chooses the conversion, in any case, and Tamanho changes meaning with it: decimals for "V"
// and "VNA", maximum length for "S", ignored for "D" and "I". An empty value gives the zero of its
// type, and an unknown Tipo gives an empty string.
QString Ret(const QString &Tipo, const QString &Valor, int Tamanho)
{
    const auto tipo = [&Tipo](QLatin1StringView t) { return Tipo.compare(t, Qt::CaseInsensitive) == 0; };
    if (tipo(QLatin1String("D"))) {
        if (Valor.isEmpty())
            return QStringLiteral("00/00/0000");
        if (dataComoAsTabelas(Valor))
            return Valor; // what formatting it again would give, without a new string per row
        return TabelaMemoria::textoData(lerData(Valor));
    }
    if (tipo(QLatin1String("V"))) {
        if (Valor.isEmpty())
            return QStringLiteral("0.00");
        // Only one or two decimals exist for "V": any Tamanho other than 1 means two.
        const int casas = Tamanho == 1 ? 1 : 2;
        if (valorComoImpresso(Valor, casas))
            return Valor; // already exact at those decimals: the rounding below would change nothing
        // Held first with four decimals (ties to even), then printed rounding halves away from zero.
        const Decimal v = Decimal::deTexto(Valor).arredondado(4, Decimal::Arredondamento::MetadeParaPar);
        // The two roundings can differ from a single one: 1.12495 is held as 1.1250 and prints as
        // 1.13, where rounding once to two decimals would give 1.12.
        return v.paraTexto(casas);
    }
    if (tipo(QLatin1String("VNA"))) {
        if (Valor.isEmpty())
            return QStringLiteral("0.00");
        // Formatando cuts the extra decimals instead of rounding them, so "VNA" and "V" can differ
        // in the last digit. A Tamanho outside 3 to 10 means two decimals.
        QString s = Formatando(Tamanho, Decimal::deTexto(Valor));
        // The points go before the comma is turned into one; in the other order the decimal point
        // would be removed as well.
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return s;
    }
    // The test on Tamanho is needed because QString::left returns the whole text for a negative
    // length.
    if (tipo(QLatin1String("S")))
        return Tamanho > 0 ? Valor.left(Tamanho) : QString();
    // The text is not checked to be a number: only the empty value is replaced.
    if (tipo(QLatin1String("I")))
        return Valor.isEmpty() ? QStringLiteral("0") : Valor;
    return QString();
}

// Only pads, never cuts: a longer text comes back whole, unlike in StrZero1, StrZeroA, StrZeroB
// and IntZero, which keep the last characters.
QString STRZERO(const QString &numero, int tamanho)
{
    if (numero.size() >= tamanho)
        return numero;
    return QString(tamanho - numero.size(), QLatin1Char('0')) + numero;
}

// Punctuation is dropped before the width is applied: "12.345-6" in 4 places gives "3456".
QString StrZero1(const QString &Texto, int Casas)
{
    return ajustarAEsquerda(filtrar(Texto, ehDigito), Casas);
}

// Like StrZero1, but keeps ASCII letters and spaces too. Accented letters and punctuation are
// dropped and do not count towards the width.
QString StrZeroA(const QString &Texto, int Casas)
{
    return ajustarAEsquerda(
        filtrar(Texto, [](QChar c) { return ehDigito(c) || ehLetraAscii(c) || c == QLatin1Char(' '); }),
        Casas);
}

// Keeps every character except the null one, so punctuation and accents count towards the width.
QString StrZeroB(const QString &Texto, int Casas)
{
    return ajustarAEsquerda(filtrar(Texto, [](QChar c) { return c != QChar(0); }), Casas);
}

QString IntZero(int Casas, qint64 Valor)
{
    return ajustarAEsquerda(QString::number(Valor), Casas);
}

// Same result as IntZero with the two arguments in the opposite order; check the order when
// replacing one by the other.
QString IntZero1(qint64 Valor, int Casas)
{
    return IntZero(Casas, Valor);
}

QString Replic(int qtd, QChar Carac)
{
    return qtd > 0 ? QString(qtd, Carac) : QString();
}

// True for the empty string as well as for spaces. Tabs and line breaks count as content.
bool Empty(const QString &InString)
{
    return std::all_of(InString.begin(), InString.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// Removes inner spaces too, not just those at the ends: " a b " gives "ab".
QString AllTrim(const QString &Texto)
{
    return filtrar(Texto, [](QChar c) { return c != QLatin1Char(' '); });
}

QString RTrim(const QString &InString)
{
    qsizetype n = InString.size();
    // Stops at one character, so a text made only of spaces comes back as a single space, not
    // empty.
    while (n > 1 && InString[n - 1] == QLatin1Char(' '))
        --n;
    return InString.left(n);
}

QString Right(const QString &InString, int NumChars)
{
    // QString::right returns the whole text for a negative count, hence the test.
    return NumChars > 0 ? InString.right(NumChars) : QString();
}

// Changes only a to z; accented letters keep their case, and the length never changes.
QString Upper(const QString &InString)
{
    QString r = InString;
    for (QChar &c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return r;
}

QString OnlyDigit(const QString &InString)
{
    return filtrar(InString, ehDigito);
}

QString Peganumero(const QString &X)
{
    return OnlyDigit(X);
}

// Digits vanish, while other characters outside Letras become a space, and one more space always
// closes the result: "A1-b" gives "A b ".
QString OnlyCarac(const QString &InString)
{
    QString r;
    for (const QChar c : InString) {
        if (ehDigito(c))
            continue;
        r += Letras.contains(c) ? c : QLatin1Char(' ');
    }
    return r + QLatin1Char(' ');
}

bool IsDigit(const QString &Campo)
{
    // The empty text needs its own test, because contains() finds an empty string in any text.
    return !Campo.isEmpty() && QStringLiteral("0123456789").contains(Campo);
}

bool IsCarac(const QString &Campo)
{
    return !Campo.isEmpty() && Letras.contains(Campo);
}

QString SubstituiChar(const QString &Texto, QChar Caracter1, QChar Caracter2)
{
    QString r = Texto;
    return r.replace(Caracter1, Caracter2);
}

QString IifStr(bool Quest, const QString &Var1, const QString &Var2)
{
    return Quest ? Var1 : Var2;
}

// The number of digits alone decides the mask, whatever punctuation came with the code: 14 for
// CNPJ, 12 for CEI, 11 for CPF. Any other count gives the bare digits.
QString MascaraCnpjCpfCei(const QString &Codigo)
{
    const QString d = OnlyDigit(Codigo);
    switch (d.size()) {
    case 14:
        return aplicarMascara(d, u"99.999.999/9999-99");
    case 12:
        return aplicarMascara(d, u"99.999.99999-99");
    case 11:
        return aplicarMascara(d, u"999.999.999-99");
    default:
        return d;
    }
}

// Tipo is compared with its case, unlike in Ret, and an unknown one gives an empty string. Only
// "FONE" strips punctuation first; the other types mask a text of exactly the expected length and
// return anything else as it came, so a text already masked is not masked twice.
QString MascaraCampos(const QString &Texto, const QString &Tipo)
{
    if (Tipo == QLatin1String("FONE")) {
        const QString d = OnlyDigit(Texto);
        if (d.isEmpty())
            return QString();
        if (d.size() == 11)
            return aplicarMascara(d, u"(999)9999-9999");
        // Short numbers get zeros on the left and those above 11 digits keep the first ten:
        // "33334444" becomes "0033334444" and then "(00)3333-4444".
        return aplicarMascara(d.size() == 10 ? d : STRZERO(d, 10).left(10), u"(99)9999-9999");
    }
    if (Tipo == QLatin1String("CPF"))
        return Texto.size() == 11 ? aplicarMascara(Texto, u"999.999.999-99") : Texto;
    if (Tipo == QLatin1String("CNPJ"))
        return Texto.size() == 14 ? aplicarMascara(Texto, u"99.999.999/9999-99") : Texto;
    if (Tipo == QLatin1String("IE"))
        return Texto.size() == 12 ? aplicarMascara(Texto, u"999.999.999.999") : Texto;
    if (Tipo == QLatin1String("RG")) {
        if (Texto.size() == 9)
            return aplicarMascara(Texto, u"99.999.999-9");
        if (Texto.size() == 8)
            return aplicarMascara(Texto, u"99.999.999");
        return Texto;
    }
    return QString();
}

QString FormatarCEP(const QString &Variavel)
{
    const QString d = OnlyDigit(Variavel);
    // When there are not exactly eight digits the original text is returned, punctuation included,
    // not the filtered digits.
    return d.size() == 8 ? aplicarMascara(d, u"99999-999") : Variavel;
}

QString Formatar(const QString &Forma, const Decimal &Campo)
{
    // The picture gives the decimals (the characters after its first comma), the places of the
    // thousands points and the minimum width. Its other characters only count as positions.
    const qsizetype virgula = Forma.indexOf(QLatin1Char(','));
    const int decimais = virgula < 0 ? 0 : int(Forma.size() - virgula - 1);

    // Without thousands points: they are put back where the picture has them.
    QString texto = Campo.paraTexto(decimais, QLatin1Char(','));
    // Keeps text and picture aligned from the right when the picture ends in its comma: 1234 under
    // "999.999," becomes "1234," and then "1.234,".
    if (decimais == 0)
        texto += QLatin1Char(',');

    // Text and picture are walked together from the right; k is the place in the text, and a point
    // is inserted without moving k. With "999.999,99", 1234.5 starts as "1234,50": six steps bring
    // k to 1, where the point goes in, giving "1.234,50". The test k > 0 prevents a point before
    // the first character.
    qsizetype k = texto.size();
    for (qsizetype j = Forma.size() - 1; j >= 0 && k > 0; --j) {
        if (Forma[j] == QLatin1Char('.'))
            texto.insert(k, QLatin1Char('.'));
        else
            --k;
    }
    // The picture's width is a minimum: a number too large for it is left whole.
    if (texto.size() < Forma.size())
        texto.prepend(QString(Forma.size() - texto.size(), QLatin1Char(' ')));

    qsizetype primeiro = 0;
    while (primeiro < texto.size() && texto[primeiro] == QLatin1Char(' '))
        ++primeiro;
    // The walk counts the minus sign as a position, so -234.5 comes out as "-.234,50". Swapping
    // "-." for " -" removes the point and keeps the width.
    if (texto.mid(primeiro, 2) == QLatin1String("-."))
        texto.replace(primeiro, 2, QStringLiteral(" -"));
    return texto;
}

QString Formatando(int CasaDecimal, const Decimal &Numero)
{
    // Requests for fewer than 3 or more than 10 decimals all fall back to 2.
    const int casas = (CasaDecimal >= 3 && CasaDecimal <= 10) ? CasaDecimal : 2;
    return Numero.truncado(casas).paraTextoCurto(QLatin1Char(','));
}

Decimal Arredonda_decimal(int Decimais, const Decimal &Valor)
{
    return Valor.arredondado(Decimais, Decimal::Arredondamento::MetadeLongeDoZero);
}

// The zeros go on the right, up to ten characters; a longer text is not cut.
QString TAM(const QString &X)
{
    return X.size() >= 10 ? X : X + QString(10 - X.size(), QLatin1Char('0'));
}

QString AchaCODRE(const QString &CodigoREC)
{
    QString c = CodigoREC;
    c.remove(QLatin1Char('.'));
    c = c.leftJustified(12, QLatin1Char('0'));
    return aplicarMascara(c, u"9.9.9.9.99.99.99");
}

// Same padding as AchaCODRE, but all non-digits are dropped and the first four digits stay
// together: "1112" gives "1112.00.00.00".
QString FormataCODRE(const QString &CodigoREC)
{
    return aplicarMascara(OnlyDigit(CodigoREC).leftJustified(12, QLatin1Char('0')), u"9999.99.99.99");
}

// An unknown month gives an empty string, not an error. Ano is read only for February, so only
// there can a bad year throw.
QString PegaDia(const QString &Mes, const QString &Ano)
{
    const QString mes = STRZERO(Mes.trimmed(), 2);
    static const QStringList meses31 = {"01", "03", "05", "07", "08", "10", "12"};
    static const QStringList meses30 = {"04", "06", "09", "11"};
    if (meses31.contains(mes))
        return QStringLiteral("31");
    if (meses30.contains(mes))
        return QStringLiteral("30");
    if (mes == QLatin1String("02"))
        return AnoBiSexto(inteiroDe(Ano)) ? QStringLiteral("29") : QStringLiteral("28");
    return QString();
}

bool AnoBiSexto(int Year)
{
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int Retorna_ultimo_dia_mes(int Wmes, int Wano)
{
    const QDate primeiro(Wano, Wmes, 1);
    if (!primeiro.isValid())
        throw ErroAplicacao(QStringLiteral("Mês %1 de %2 não é uma data válida.").arg(Wmes).arg(Wano));
    // Going to the first of the next month and back one day lets QDate handle leap years and the
    // passage from December to January.
    return primeiro.addMonths(1).addDays(-1).day();
}

const QStringList &Meses()
{
    // Built once and returned by reference. The list starts at 0, so month m is at m - 1, as
    // MesExtenso reads it.
    static const QStringList nomes = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return nomes;
}

QString MesExtenso(int Mes)
{
    return Mes >= 1 && Mes <= 12 ? Meses().at(Mes - 1) : QString();
}

// Takes a period back by qtd months and returns it in the layout it came in: "MM/YYYY", "MM/YY",
// "YYYYMM" or "YYMM". The bar tells the order of month and year, and more than five characters
// mean a four-digit year. "01/2024" less 2 gives "11/2023".
QString DecPeri(const QString &Peri, int qtd)
{
    const QString t = Peri.trimmed();
    const bool barra = Peri.contains(QLatin1Char('/'));
    const bool longo = t.size() > 5;
    int mes = 0;
    int ano = 0;
    if (!barra) {
        mes = inteiroDe(longo ? t.mid(4, 2) : t.mid(2, 2));
        ano = inteiroDe(longo ? t.left(4) : t.left(2));
    } else {
        mes = inteiroDe(t.left(2));
        ano = inteiroDe(longo ? t.mid(3, 4) : t.mid(3, 2));
    }
    mes -= qtd;
    // Each turn borrows twelve months from the year. Only months at or below zero are brought back
    // into range, so qtd must not be negative.
    while (mes <= 0) {
        mes += 12;
        --ano;
    }
    // A two-digit year that goes below 00 continues at 99: "0001" less 1 gives "9912".
    if (ano < 0)
        ano = 99;
    const QString textoAno = IntZero(ano >= 100 ? 4 : 2, ano);
    const QString textoMes = STRZERO(QString::number(mes), 2);
    return barra ? QString(textoMes % QLatin1Char('/') % textoAno) : textoAno + textoMes;
}

void ApagaArquivos(const QString &DirMask)
{
    const qsizetype barra = DirMask.lastIndexOf(QLatin1Char('/'));
    // The bar is kept in the folder so that a mask directly under the root still points to "/" and
    // not to an empty path.
    const QString pasta = barra < 0 ? QStringLiteral(".") : DirMask.left(barra + 1);
    const QString curinga = DirMask.mid(barra + 1);
    // A path ending in a bar names no file, so nothing is deleted.
    if (curinga.isEmpty())
        return;

    const QDir dir(pasta);
    const bool temCuringa = curinga.contains(QLatin1Char('*')) || curinga.contains(QLatin1Char('?'));
    // A plain name that exists as written is that file alone: on a case-sensitive file system a
    // "Arq.xml" beside "ARQ.XML" is another file and must survive.
    if (!temCuringa) {
        const QFileInfo exato(dir.filePath(curinga));
        if (exato.exists()) {
            // A folder or hidden file with this exact name is left alone, and the search by
            // pattern is not tried either.
            if (exato.isFile() && !exato.isHidden())
                QFile::remove(exato.filePath());
            return;
        }
    }
    // Reached by masks and by plain names that do not exist as written; the latter may still match
    // with another case.
    const QRegularExpression padrao = padraoCuringa(curinga);
    // The names are listed before any deletion. Hidden files are not in the list, since
    // QDir::Hidden is not asked for.
    const QStringList nomes = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &nome : nomes) {
        if (padrao.match(nome).hasMatch())
            QFile::remove(dir.filePath(nome));
    }
}

bool CopiandoArquivo(const QString &Origem, const QString &Destino, bool ApagaOrigem)
{
    QFile origem(Origem);
    if (!origem.open(QIODevice::ReadOnly))
        return false;
    // A file copied onto itself would then be deleted as the source: refused.
    const QFileInfo destino(Destino);
    // Canonical paths resolve links and relative parts, so two spellings of the same file are
    // recognised. Existence is tested first because a missing file has an empty canonical path.
    if (destino.exists() && destino.canonicalFilePath() == QFileInfo(Origem).canonicalFilePath())
        return false;
    // A read-only destination is made writable first, as it is about to be replaced.
    if (destino.exists() && !destino.isWritable())
        QFile::setPermissions(Destino,
                              QFile::permissions(Destino) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    // Written beside the destination and renamed over it at the end: a failure never leaves half a file.
    QSaveFile saida(Destino);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 lidos = origem.read(buffer, sizeof buffer);
        if (lidos < 0) {
            // Discards the temporary file, leaving any previous destination with its contents.
            saida.cancelWriting();
            return false;
        }
        if (lidos == 0)
            break;
        if (saida.write(buffer, lidos) != lidos) {
            saida.cancelWriting();
            return false;
        }
    }
    if (!SistemaArquivos::confirmarGravacao(saida))
        return false;
    // Windows refuses to delete a file that is still open, so the source is closed before the
    // removal. By this point the copy has been confirmed.
    origem.close();

    // The source by its own name: read as a mask, a name holding * or ? would take its neighbours too. A
    // source that stays is a move that did not happen: the caller is told, and the copy remains.
    return !ApagaOrigem || QFile::remove(Origem);
}

QString GetBuildInfo()
{
    // The program's executable carries no version resource: the version is the application's, which
    // main() sets from the project version in CMake.
    QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    QStringList numeros;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint n = i < partes.size() ? partes[i].trimmed().toUInt(&ok) : 0;
        numeros << QString::number(ok ? n : 0);
    }
    return numeros.join(QLatin1Char('.'));
}

QString GetFileVersion(const QString &FileName)
{
    const auto v = lerVersaoArquivoPE(FileName);
    if (!v)
        return QStringLiteral("0");
    return QString::number(v->maior) + QString::number(v->menor) + QString::number(v->release) +
           QString::number(v->build);
}

// Returns 32 upper-case hexadecimal digits. Failure to open or read throws, so a caller never
// receives the digest of a partly read file.
QString MtdMD5File(const QString &AsArquivo)
{
    QFile arquivo(AsArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroAplicacao(QStringLiteral("Não foi possível abrir o arquivo \"%1\" para leitura.\r%2")
                                .arg(QDir::toNativeSeparators(AsArquivo), arquivo.errorString()));
    QCryptographicHash md5(QCryptographicHash::Md5);
    // Reads the device to its end in pieces, so a large file is not held in memory whole.
    if (!md5.addData(&arquivo))
        throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo \"%1\".\r%2")
                                .arg(QDir::toNativeSeparators(AsArquivo), arquivo.errorString()));
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

// The tests run in a fixed order and the first one that fails chooses the message, so later ones
// may rely on the 44 characters. A refused key shows its message through notificador() before
// false is returned; a valid one shows nothing.
bool ValidarChaveNFe(const QString &ChaveNFe)
{
    const auto aspas = [](const QString &s) -> QString { return QLatin1Char('\'') % s % QLatin1Char('\''); };
    QString msg;
    bool erro = false;
    const auto falhar = [&](const QString &texto) {
        msg = texto;
        erro = true;
    };

    // Positions below are those of the key's layout: UF 1-2, year 3-4, month 5-6, CNPJ 7-20, model 21-22.
    if (ChaveNFe.size() != 44) {
        falhar(QStringLiteral("Chave da NF-e precisa conter 44 caracteres. \rEsta Contem: ") +
               aspas(QString::number(ChaveNFe.size())));
    } else if (!QStringLiteral(
                    "11,12,13,14,15,16,17,21,22,23,24,25,26,27,28,29,31,32,33,35,41,42,43,50,51,52,53")
                    .contains(ChaveNFe.mid(0, 2))) {
        falhar(QStringLiteral("O Código UF informado na chave de acesso é inválido.\rCódigo: ") +
               aspas(ChaveNFe.mid(0, 2)));
    } else if (!QStringLiteral("01,02,03,04,05,06,07,08,09,10,11,12").contains(ChaveNFe.mid(4, 2)) ||
               ChaveNFe.mid(2, 2) >
                   QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0'))) {
        falhar(QStringLiteral("A Data de Emissão informada na chave de acesso é inválida.\rCódigo: ") +
               aspas(ChaveNFe.mid(2, 4)));
    } else if (!ValidaCNPJ(ChaveNFe.mid(6, 14))) {
        falhar(QStringLiteral("O CNPJ informado na chave de acesso é inválida.\rCNPJ: ") +
               aspas(ChaveNFe.mid(6, 14)));
    } else if (ChaveNFe.mid(20, 2) != QLatin1String("55")) {
        falhar(QStringLiteral("O Modelo da Nota Fiscal é inválida.\rCódigo: ") + aspas(ChaveNFe.mid(20, 2)));
    } else {
        // Check digit: modulo 11 with weights 2 to 9 from the right, over the first 43 digits.
        const QString chave = AllTrim(ChaveNFe);
        // The earlier tests do not prove that all characters are digits, and the sum below
        // subtracts '0' from each. A space removed by AllTrim leaves fewer than 44 characters and
        // also fails here.
        if (chave.size() < 44 || !std::all_of(chave.begin(), chave.begin() + 44, ehDigito)) {
            erro = true; // fails with the message set so far (none)
        } else {
            int soma = 0;
            for (int i = 0; i < 43; ++i)
                soma += (chave[i].unicode() - '0') * (2 + (42 - i) % 8);
            if (soma == 0) {
                falhar(QString());
            } else {
                const int resto = soma % 11;
                // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both
                // mean 0; a remainder of 3 gives 8.
                const int esperado = resto <= 1 ? 0 : 11 - resto;
                if (chave[43].unicode() - '0' != esperado)
                    falhar(QStringLiteral("O Digito Verificador da Chave NF-e é inválido."));
            }
        }
    }
    if (erro)
        notificador().mensagem(msg, TipoMensagem::Erro, QStringLiteral("Erro"));
    return !erro;
}

bool ValidaCPF(const QString &Texto)
{
    const QString d = OnlyDigit(Texto);
    // Eleven equal digits would satisfy the arithmetic below, so they are refused beforehand.
    if (d.size() != 11 || d.count(d[0]) == 11)
        return false;
    // Check digit over the first n digits, with weights from n + 1 down to 2. The second call uses
    // n = 10 and so includes the first check digit. For 123456789 the sum is 210 and 2100 % 11 is
    // 10, which becomes 0.
    const auto digito = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += (d[i].unicode() - '0') * (n + 1 - i);
        const int r = soma * 10 % 11;
        return r == 10 ? 0 : r;
    };
    return digito(9) == d[9].unicode() - '0' && digito(10) == d[10].unicode() - '0';
}

// Punctuation is ignored, so masked and bare numbers are both accepted; exactly 14 digits must
// remain.
bool ValidaCNPJ(const QString &Texto)
{
    const QString d = OnlyDigit(Texto);
    if (d.size() != 14)
        return false;
    const auto digito = [&](int n) {
        // Weights 2 to 9 from the right, starting again after 9.
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += (d[i].unicode() - '0') * (2 + (n - 1 - i) % 8);
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    // The second digit is computed over 13 digits, the first check digit among them, so both must
    // agree.
    return digito(12) == d[12].unicode() - '0' && digito(13) == d[13].unicode() - '0';
}
