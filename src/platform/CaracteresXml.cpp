#include "CaracteresXml.h"

namespace
{

// Whether the unit at i (a suspicious one) belongs to no character XML can hold; par is set when it opens a
// surrogate pair, which XML holds whole.
inline bool proibido(const char16_t *s, qsizetype i, qsizetype n, bool &par)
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

} // namespace

qsizetype CaracteresXml::primeiroProibido(QStringView s)
{
    const char16_t *u = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!suspeito(u[i]))
            continue;
        bool par;
        if (proibido(u, i, n, par))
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
        if (proibido(u, i, n, par)) {
            u[i] = kSubstituto;
            ++trocados;
        } else if (par) {
            ++i;
        }
    }
    return trocados;
}
