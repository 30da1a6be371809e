#pragma once

#include <QString>

// Small text routines of the error translation. Positions are counted from 1, as the rules that cut
// names out of error messages count them; a position of 0 means "not found".
namespace TextoErro
{

// Position of sub in s at or after desde; 0 when absent.
int pos(const QString &sub, const QString &s, int desde = 1);

// qtd characters of s from position inicio. A start before 1 counts as 1; a count of 0 or less, or a
// start past the end, gives "".
QString copia(const QString &s, int inicio, int qtd);

// The text of s from index (counted from 0) up to the next line feed, or to the end when there is none.
QString ateFimDaLinha(const QString &s, qsizetype indice);

} // namespace TextoErro
