/*
 * Decimal arithmetic on a 128-bit integer mantissa and a scale, the value being mantissa /
 * 10^scale, so 1.50 is 150 with scale 2. Sums, products and roundings are computed on mantissas
 * and handed to deMantissa(), which keeps the scale between 0 and EscalaMaxima. A result that does
 * not fit throws through estouro() instead of losing digits; digits are dropped only by
 * arredondado(), truncado(), parteInteira() and paraTexto(). Trailing zeros are kept as part of
 * the scale until normalizado() removes them.
 */
#include "Decimal.h"

#include "ErroAplicacao.h"

#include <QStringBuilder>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace
{

using Mantissa = Decimal::Mantissa;
using MantissaSemSinal = unsigned __int128;

// 10^38 is the largest power of ten that fits in the mantissa.
constexpr int DigitosMaximos = 38;

// n must not exceed DigitosMaximos, because the multiplication here is unchecked.
Mantissa potencia10(int n)
{
    Mantissa p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] void estouro()
{
    throw ErroAplicacao(QStringLiteral("O resultado do cálculo excede a precisão dos valores decimais."));
}

// m * 10^n, or nothing when it does not fit.
std::optional<Mantissa> escalar(Mantissa m, int n)
{
    // Beyond 38 the power itself would overflow, so it is not computed; zero fits at any scale.
    if (n > DigitosMaximos)
        return m == 0 ? std::optional<Mantissa>(0) : std::nullopt;
    Mantissa r = 0;
    if (__builtin_mul_overflow(m, potencia10(n), &r))
        return std::nullopt;
    return r;
}

} // namespace

// A negative scale is turned into zeros of the mantissa: 5 with scale -3 becomes 5000 with scale
// 0. Above EscalaMaxima only trailing zeros are removed, which leaves the value unchanged; if
// other digits are in the way it throws.
Decimal Decimal::deMantissa(Mantissa mantissa, int escala)
{
    Decimal d;
    if (escala < 0) {
        const auto m = escalar(mantissa, -escala);
        if (!m)
            estouro();
        d.m_mantissa = *m;
        return d;
    }
    while (escala > EscalaMaxima && mantissa % 10 == 0) {
        mantissa /= 10;
        --escala;
    }
    if (escala > EscalaMaxima)
        estouro();
    d.m_mantissa = mantissa;
    d.m_escala = escala;
    return d;
}

// Reads a sign, digits with one comma or point, and an optional exponent, and returns nothing for
// other text or a value that does not fit. Thousands separators are refused: "1.234,56" stops at
// the comma and fails the test for the end of the text.
std::optional<Decimal> Decimal::lerTexto(const QString &texto)
{
    const QString s = texto.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool negativo = false;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negativo = s[i++] == QLatin1Char('-');

    std::string digitos; // ASCII digits (short values stay in the string's own buffer)
    int decimais = 0;
    bool separador = false;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digitos += char(c);
            if (separador)
                ++decimais;
        } else if ((c == u',' || c == u'.') && !separador) {
            separador = true;
        } else {
            break;
        }
    }
    if (digitos.empty())
        return std::nullopt;

    int expoente = 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegativo = false;
        if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            expNegativo = s[i++] == QLatin1Char('-');
        const qsizetype inicio = i;
        while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            // Stops long exponents before the int can overflow.
            if (expoente > 1000)
                return std::nullopt;
            expoente = expoente * 10 + (s[i].unicode() - u'0');
            ++i;
        }
        if (i == inicio)
            return std::nullopt;
        if (expNegativo)
            expoente = -expoente;
    }
    if (i != n)
        return std::nullopt;

    // value = digitos * 10^-escala
    int escala = decimais - expoente;
    // Leading zeros go, but one digit stays: "007" becomes "7" and "000" becomes "0". Zero then
    // returns without sign or scale, so "0,00" has no decimals.
    const size_t zeros = std::min(digitos.find_first_not_of('0'), digitos.size() - 1);
    digitos.erase(0, zeros);
    if (digitos == "0")
        return Decimal();
    // Trailing zero decimals go only when the value would not fit with them.
    while (escala > 0 && digitos.back() == '0' &&
           (escala > EscalaMaxima || qsizetype(digitos.size()) > DigitosMaximos)) {
        digitos.pop_back();
        --escala;
    }
    if (escala < 0) {
        // Tested before the zeros are appended, so a huge exponent builds no huge string. "1,5e3"
        // has digits "15" and scale -2 and becomes "1500"; "1e37" takes 38 digits and passes,
        // "1e38" does not.
        if (qsizetype(digitos.size()) - escala > DigitosMaximos)
            return std::nullopt;
        digitos.append(size_t(-escala), '0');
        escala = 0;
    }
    // Digits that do not fit are refused, not rounded. Up to 38 digits the loop below cannot
    // overflow the mantissa.
    if (escala > EscalaMaxima || qsizetype(digitos.size()) > DigitosMaximos)
        return std::nullopt;

    Mantissa m = 0;
    for (const char c : digitos)
        m = m * 10 + (c - '0');
    Decimal d;
    d.m_mantissa = negativo ? -m : m;
    d.m_escala = escala;
    return d;
}

Decimal Decimal::deTexto(const QString &texto)
{
    if (const auto d = lerTexto(texto))
        return *d;
    throw ErroAplicacao(QLatin1Char('\'') % texto % QStringLiteral("' não é um valor numérico válido."));
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_mantissa = -m_mantissa;
    return d;
}

// Both mantissas are brought to the larger scale: 1.5 + 0.25 adds 150 and 25 and gives 175 with
// scale 2.
Decimal Decimal::operator+(const Decimal &o) const
{
    const int escala = std::max(m_escala, o.m_escala);
    auto a = escalar(m_mantissa, escala - m_escala);
    auto b = escalar(o.m_mantissa, escala - o.m_escala);
    Mantissa soma = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &soma)) {
        // Zeros at the end of an operand may be all that makes it overflow, so the sum is tried
        // again without them. Once normalized the scales no longer change, which ends the
        // recursion.
        const Decimal x = normalizado(), y = o.normalizado();
        if (x.m_escala != m_escala || y.m_escala != o.m_escala)
            return x + y;
        estouro();
    }
    return deMantissa(soma, escala);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    return *this + (-o);
}

// Mantissas multiply and scales add: 1.5 * 0.25 is 15 * 25 = 375 with scale 3. On overflow or too
// large a scale it retries with normalized factors, as the sum does, and is never rounded.
Decimal Decimal::operator*(const Decimal &o) const
{
    Mantissa produto = 0;
    const int escala = m_escala + o.m_escala;
    if (__builtin_mul_overflow(m_mantissa, o.m_mantissa, &produto) || escala > EscalaMaxima) {
        const Decimal x = normalizado(), y = o.normalizado();
        if (x.m_escala != m_escala || y.m_escala != o.m_escala)
            return x * y;
        estouro();
    }
    return deMantissa(produto, escala);
}

// Returns -1, 0 or 1. For 1.5 and 1.50 the integer parts match and the remainders 5 and 50 both
// become 50, so they are equal. Remainders carry the sign, so -0.5 sorts below 0.5 although both
// integer parts are 0.
int Decimal::comparar(const Decimal &o) const
{
    // Integer parts first, then the remainders brought to the same scale: no step can overflow.
    const Mantissa qa = m_mantissa / potencia10(m_escala);
    const Mantissa qb = o.m_mantissa / potencia10(o.m_escala);
    if (qa != qb)
        return qa < qb ? -1 : 1;
    const int escala = std::max(m_escala, o.m_escala);
    const Mantissa ra = (m_mantissa % potencia10(m_escala)) * potencia10(escala - m_escala);
    const Mantissa rb = (o.m_mantissa % potencia10(o.m_escala)) * potencia10(escala - o.m_escala);
    return ra == rb ? 0 : (ra < rb ? -1 : 1);
}

// A value with no more than casas decimals returns unchanged, without added zeros; a negative
// casas counts as 0.
Decimal Decimal::arredondado(int casas, Arredondamento modo) const
{
    casas = std::max(casas, 0);
    if (casas >= m_escala)
        return *this;
    const Mantissa divisor = potencia10(m_escala - casas);
    Mantissa q = m_mantissa / divisor;
    const Mantissa r = m_mantissa % divisor;
    const Mantissa dobroResto = (r < 0 ? -r : r) * 2;
    // Twice the remainder against the divisor tells which half it is in. For 2.345 to 2 places q =
    // 234 and 10 equals 10, a tie: MetadeLongeDoZero gives 2.35, the other mode keeps the even
    // 2.34.
    const bool afastar = dobroResto > divisor ||
                         (dobroResto == divisor && (modo == Arredondamento::MetadeLongeDoZero || q % 2 != 0));
    // Division truncates towards zero, so moving away from it means subtracting for negative
    // values.
    if (afastar)
        q += m_mantissa < 0 ? -1 : 1;
    return deMantissa(q, casas);
}

// Cuts towards zero: -1.239 to 2 places is -1.23.
Decimal Decimal::truncado(int casas) const
{
    casas = std::max(casas, 0);
    if (casas >= m_escala)
        return *this;
    return deMantissa(m_mantissa / potencia10(m_escala - casas), casas);
}

// Removes zeros only from the decimals: 1.500 becomes 1.5, while 100 keeps its zeros.
Decimal Decimal::normalizado() const
{
    Decimal d = *this;
    if (d.m_mantissa == 0)
        d.m_escala = 0;
    while (d.m_escala > 0 && d.m_mantissa % 10 == 0) {
        d.m_mantissa /= 10;
        --d.m_escala;
    }
    return d;
}

// Cuts towards zero, so -2.9 gives -2, and throws when the result is outside qint64.
qint64 Decimal::parteInteira() const
{
    const Mantissa q = m_mantissa / potencia10(m_escala);
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        estouro();
    return qint64(q);
}

QString Decimal::paraTexto(int casas, QChar separador) const
{
    casas = std::max(casas, 0);
    // Rounding comes before the sign is looked at, so -0.001 with 2 places is written "0,00"
    // without a minus.
    const Decimal v = arredondado(casas, Arredondamento::MetadeLongeDoZero);
    // Digits of the magnitude, least significant first. Dividing in 64 bits is far cheaper than in 128,
    // and nearly every amount fits there.
    MantissaSemSinal u = v.m_mantissa < 0 ? MantissaSemSinal(0) - MantissaSemSinal(v.m_mantissa)
                                          : MantissaSemSinal(v.m_mantissa);
    char digitos[DigitosMaximos + 2];
    qsizetype n = 0;
    for (; u > std::numeric_limits<quint64>::max(); u /= 10)
        digitos[n++] = char('0' + int(u % 10));
    quint64 w = quint64(u);
    // Runs at least once, so zero still yields a digit.
    do {
        digitos[n++] = char('0' + int(w % 10));
        w /= 10;
    } while (w != 0);
    // After rounding the value has at most `casas` decimals: the ones it lacks are zeros on the right, and
    // a zero goes before the separator when there is no integer digit.
    const qsizetype zeros = casas - v.m_escala;
    // 1.5 with 3 places has n = 2 and zeros = 2, so total is 4 and the text "1,500". For 0.05 with
    // 2 places n is 1 and casas + 1 raises total to 3, giving "0,05".
    const qsizetype total = std::max(n + zeros, qsizetype(casas) + 1);
    QString r(total + (casas > 0 ? 1 : 0) + (v.m_mantissa < 0 ? 1 : 0), Qt::Uninitialized);
    QChar *saida = r.data();
    if (v.m_mantissa < 0)
        *saida++ = QLatin1Char('-');
    for (qsizetype i = total - 1; i >= 0; --i) {
        *saida++ = QLatin1Char(i >= zeros && i - zeros < n ? digitos[i - zeros] : '0');
        if (i == casas && casas > 0)
            *saida++ = separador;
    }
    return r;
}

// Uses as many places as the normalized value has, so nothing is rounded: 1.500 gives "1,5" and
// 2.00 gives "2" with no separator.
QString Decimal::paraTextoCurto(QChar separador) const
{
    const Decimal n = normalizado();
    return n.paraTexto(n.m_escala, separador);
}
