/*
 * Turns positions counted from 1 into QString's indexes from 0 and back, bounding starts that are
 * out of range.
 */
#include "TextoErro.h"

namespace TextoErro
{

int pos(const QString &sub, const QString &s, int desde)
{
    // indexOf counts a negative start from the end, so an unclamped 0 would search only the last
    // character.
    if (desde < 1)
        desde = 1;
    const qsizetype i = s.indexOf(sub, desde - 1);
    return i < 0 ? 0 : int(i) + 1;
}

QString copia(const QString &s, int inicio, int qtd)
{
    if (inicio < 1)
        inicio = 1;
    if (qtd <= 0 || inicio > s.size())
        return QString();
    return s.mid(inicio - 1, qtd);
}

QString ateFimDaLinha(const QString &s, qsizetype indice)
{
    if (indice < 0)
        indice = 0;
    if (indice >= s.size())
        return QString();
    const qsizetype fim = s.indexOf(QLatin1Char('\n'), indice);
    return fim < 0 ? s.mid(indice) : s.mid(indice, fim - indice);
}

} // namespace TextoErro
