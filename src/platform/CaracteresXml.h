#pragma once

#include <QString>
#include <QStringView>

// The characters an XML 1.0 document can hold: tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to
// U+FFFD and the supplementary planes (in UTF-16 a high surrogate followed by a low one). Any other — the
// remaining control characters (NUL, SOH, BEL, VT, FF, ESC, US...), U+FFFE, U+FFFF, half of a surrogate
// pair — makes a file no XML parser reads. Such characters come with text pasted from other programs, and
// the database hands the bytes Windows-1252 leaves undefined over as NUL; the XML packets carry a blank in
// their place.
namespace CaracteresXml
{

// What takes the place of a character XML cannot hold.
constexpr char16_t kSubstituto = u' ';

// Whether the unit needs a closer look: below U+0020 or from U+D800 up. Ordinary text passes with one
// comparison per unit.
constexpr bool suspeito(char16_t c)
{
    return char16_t(c - 0x20) >= char16_t(0xD800 - 0x20);
}

// Position of the first UTF-16 unit of s that belongs to no character XML can hold; -1 when there is none.
qsizetype primeiroProibido(QStringView s);

// Every such unit of s replaced by kSubstituto, one blank per unit, so the length (and a column's width)
// stays; a surrogate pair stays whole. Returns how many were replaced.
qsizetype substituirProibidos(QString &s);

} // namespace CaracteresXml
