/*
 * Supplies the screens' colours, some fixed and some read from the application palette at each
 * call, and the grids' colour triples, decoded by deBGR.
 */
#include "CoresTela.h"

#include <QGuiApplication>
#include <QPalette>

namespace CoresTela
{

QColor deBGR(int valor)
{
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

QColor cinza()
{
    return QColor(232, 232, 232);
}

QColor palida()
{
    return QColor(239, 239, 230);
}

QColor branca()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor face()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor verdeDinheiro()
{
    return QColor(192, 220, 192);
}

} // namespace CoresTela

CoresGrade CoresGrade::padrao()
{
    // As red, green, blue: 239, 239, 230 (the same as palida); 247, 247, 239; 247, 222, 156.
    return {CoresTela::deBGR(15134703), CoresTela::deBGR(15726583), CoresTela::deBGR(10280695)};
}

CoresGrade CoresGrade::listaContas()
{
    return {CoresTela::deBGR(12966618), CoresTela::deBGR(16251385), CoresTela::deBGR(7124735)};
}
