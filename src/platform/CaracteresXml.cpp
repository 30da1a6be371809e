#include "CaracteresXml.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Whether the unit at i (a suspicious one) belongs to no character XML can hold; par is set when it opens a
// surrogate pair, which XML holds whole.
inline bool unidadeProibida(const char16_t *s, qsizetype i, qsizetype n, bool &par)
{
    const char16_t c = s[i];
    par = false;
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(c)) {
        if (i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            par = true;
            return false;
        }
        return true;
    }
    return QChar::isLowSurrogate(c); // a low half with no high half before it (a pair is skipped whole)
}

// Position of the first suspicious unit of s from i, n when there is none. The pipeline looks at every text
// it writes, millions in a large load: eight units are compared at a time.
qsizetype proximoSuspeito(const char16_t *u, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    // With the sign bit flipped, a signed comparison orders the units as unsigned numbers.
    const __m128i sinal = _mm_set1_epi16(short(0x8000));
    const __m128i abaixo = _mm_set1_epi16(short(0x20 ^ 0x8000));        // below U+0020
    const __m128i acima = _mm_set1_epi16(short((0xD800 - 1) ^ 0x8000)); // from U+D800 up
    for (; n - i >= 8; i += 8) {
        const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i)), sinal);
        const __m128i fora = _mm_or_si128(_mm_cmplt_epi16(v, abaixo), _mm_cmpgt_epi16(v, acima));
        if (const int m = _mm_movemask_epi8(fora))
            return i + __builtin_ctz(unsigned(m)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (CaracteresXml::suspeito(u[i]))
            return i;
    return n;
}

} // namespace

qsizetype CaracteresXml::primeiroProibido(QStringView s)
{
    const char16_t *u = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = proximoSuspeito(u, 0, n); i < n; i = proximoSuspeito(u, i + 1, n)) {
        bool par;
        if (unidadeProibida(u, i, n, par))
            return i;
        if (par)
            ++i;
    }
    return -1;
}

qsizetype CaracteresXml::substituirProibidos(QString &s)
{
    qsizetype i = primeiroProibido(s);
    if (i < 0)
        return 0;
    char16_t *u = reinterpret_cast<char16_t *>(s.data()); // detaches a shared text here, only when needed
    const qsizetype n = s.size();
    qsizetype trocados = 0;
    for (; i < n; ++i) {
        if (!suspeito(u[i]))
            continue;
        bool par;
        if (unidadeProibida(u, i, n, par)) {
            u[i] = kSubstituto;
            ++trocados;
        } else if (par) {
            ++i;
        }
    }
    return trocados;
}
