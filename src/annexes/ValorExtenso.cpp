/*
 * Spells an amount of money in Portuguese words. valorPorExtenso reduces the amount to whole cents
 * and splits them into reais and centavos; inteiro cuts the reais into groups of three digits with
 * their scale names, and ate999 spells each group. The word tables are indexed directly by digit
 * or number, so the ranges passed down must hold.
 */
#include "ValorExtenso.h"

#include <QStringList>

namespace
{

// Indexed by the number itself, 0 to 19. The empty entries here and in the next two tables only
// keep the indexes aligned.
const char *const UNIDADES[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const DEZENAS[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const CENTENAS[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString ate999(int n)
{
    // Only exactly 100 is "cem"; 101 goes on to "cento e um".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(CENTENAS[n / 100]);
    const int resto = n % 100;
    // From 20 up, tens and units are separate words, while 1 to 19 is one word: 342 gives
    // "trezentos e quarenta e dois", 115 gives "cento e quinze".
    if (resto >= 20) {
        partes << QString::fromUtf8(DEZENAS[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(UNIDADES[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(UNIDADES[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number of units, 1 or more: "mil e duzentos", "dois milhões, trezentos mil e um".
QString inteiro(qint64 n)
{
    struct Escala {
        qint64 valor;
        const char *singular;
        const char *plural;
    };
    // Must run from the largest scale to the smallest, as each step leaves the remainder to the
    // next. The first group also has to fit ate999, so n must be below 1000 trillion on this
    // scale.
    static const Escala ESCALAS[] = {{1000000000000LL, "trilhão", "trilhões"},
                                     {1000000000LL, "bilhão", "bilhões"},
                                     {1000000LL, "milhão", "milhões"},
                                     {1000LL, "mil", "mil"},
                                     {1LL, "", ""}};
    QStringList grupos;
    int ultimo = 0; // the value of the last group, for the joining "e"
    for (const Escala &e : ESCALAS) {
        const int g = int(n / e.valor);
        n %= e.valor;
        if (g == 0)
            continue;
        QString t;
        // One thousand is "mil", not "um mil".
        if (e.valor == 1000 && g == 1)
            t = QStringLiteral("mil");
        else if (e.valor == 1)
            t = ate999(g);
        else
            t = ate999(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? e.singular : e.plural);
        grupos << t;
        ultimo = g;
    }
    if (grupos.size() == 1)
        return grupos.first();
    // The last group joins with "e" when it is below a hundred or a whole hundred; the others with commas.
    const QString fim = grupos.takeLast();
    // The last group is the last one that is not zero, whatever its scale: 1200 gives "mil e
    // duzentos", 1234 "mil, duzentos e trinta e quatro", 2500000 "dois milhões e quinhentos mil".
    const bool comE = ultimo < 100 || ultimo % 100 == 0;
    return grupos.join(QStringLiteral(", ")) + (comE ? QStringLiteral(" e ") : QStringLiteral(", ")) + fim;
}

} // namespace

QString valorPorExtenso(const Decimal &valor)
{
    // Rounds the absolute value and continues in whole cents: -1234.565 becomes 123457, that is
    // 1234 reais and 57 centavos.
    const Decimal centavosTotais =
        (valor.ehNegativo() ? -valor : valor).arredondado(2, Decimal::Arredondamento::MetadeLongeDoZero) *
        Decimal(100);
    const qint64 total = centavosTotais.parteInteira();
    const qint64 reais = total / 100;
    const int centavos = int(total % 100);
    QString r;
    if (reais > 0) {
        r = inteiro(reais);
        // "um milhão de reais": a whole million, billion... takes "de".
        const bool de = reais >= 1000000 && reais % 1000000 == 0;
        // 2000000 reads "dois milhões de reais", but 2500000 "dois milhões e quinhentos mil
        // reais".
        r += reais == 1 ? QStringLiteral(" real")
             : de       ? QStringLiteral(" de reais")
                        : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        r += ate999(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    if (r.isEmpty())
        r = QStringLiteral("zero reais");
    // The total is tested too, so -0.004, which rounds to nothing, reads "zero reais" without
    // "menos".
    if (valor.ehNegativo() && total > 0)
        r = QStringLiteral("menos ") + r;
    return r;
}
