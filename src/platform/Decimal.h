#pragma once

#include <QString>
#include <compare>
#include <optional>
#include <type_traits>

// Exact decimal number: an integer mantissa and a count of decimal places (value = mantissa / 10^escala).
// Amounts travel from the database to the files as these, never as binary floats. The mantissa holds
// 38 digits, enough for 18 integer digits with 10 decimals and the products the generators compute;
// an operation whose result does not fit raises ErroAplicacao instead of giving a wrong value.
class Decimal
{
  public:
    using Mantissa = __int128;

    // How a value is brought to fewer decimals.
    enum class Arredondamento {
        MetadeParaPar,     // a half goes to the even neighbour (banker's rounding)
        MetadeLongeDoZero, // a half goes away from zero (the usual way of printing amounts)
    };

    static constexpr int EscalaMaxima = 30;

    Decimal() = default;
    // Integers convert without loss; binary floats have no constructor, so they never become amounts
    // by accident.
    template <typename T>
    requires std::is_integral_v<T> Decimal(T inteiro)
        : m_mantissa(inteiro) // NOLINT(google-explicit-constructor)
    {
    }

    // mantissa / 10^escala; escala from 0 to EscalaMaxima.
    static Decimal deMantissa(Mantissa mantissa, int escala);

    // Reads a number written with a decimal comma or point: optional blanks, optional sign, digits with
    // at most one separator, optionally an exponent ("1e-05", "1.5E+20", as a database driver may write a
    // number). No thousands separators. Raises ErroAplicacao with "'texto' não é um valor numérico válido."
    static Decimal deTexto(const QString &texto);
    // The same without raising: nothing when the text is not a number.
    static std::optional<Decimal> lerTexto(const QString &texto);

    Mantissa mantissa() const { return m_mantissa; }
    int escala() const { return m_escala; }
    bool ehZero() const { return m_mantissa == 0; }
    bool ehNegativo() const { return m_mantissa < 0; }

    Decimal operator-() const;
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const;
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }

    // Compares values: 1.5 equals 1.50.
    friend bool operator==(const Decimal &a, const Decimal &b) { return a.comparar(b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
    {
        return a.comparar(b) <=> 0;
    }

    // The value with at most `casas` decimals (0 or more), rounded in the given way.
    Decimal arredondado(int casas, Arredondamento modo) const;
    // The value cut toward zero to at most `casas` decimals.
    Decimal truncado(int casas) const;
    // The same value without trailing zero decimals.
    Decimal normalizado() const;
    // The integer part (cut toward zero); raises ErroAplicacao when it does not fit in 64 bits.
    qint64 parteInteira() const;

    // Exactly `casas` decimals (rounded halves away from zero when the value has more), the given
    // separator, no thousands separators, "-" first for a negative value that does not print as zero.
    QString paraTexto(int casas, QChar separador = QLatin1Char('.')) const;
    // The shortest plain form: no trailing zero decimals, no separator for an integer, never an exponent.
    QString paraTextoCurto(QChar separador = QLatin1Char('.')) const;

  private:
    int comparar(const Decimal &o) const;

    Mantissa m_mantissa = 0;
    int m_escala = 0;
};
