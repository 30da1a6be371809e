#pragma once

#include <QColor>

// Colours of the data-entry screens. The suite writes a colour as one number with red in the low byte,
// then green, then blue; deBGR turns one into a QColor.
namespace CoresTela
{
QColor deBGR(int valor);

// Fields and grids in browse state: red, green and blue 232.
QColor cinza();
// Grids: red 239, green 239, blue 230.
QColor palida();
// The system's window colour (background of an edit field).
QColor branca();
// The system's button-face colour.
QColor face();
// The money green of key columns in grids: red 192, green 220, blue 192.
QColor verdeDinheiro();
} // namespace CoresTela

// The three colours of a grid: rows with an odd record number, rows with an even one, and the selected
// or focused cell. Text is always black.
struct CoresGrade {
    QColor impar;
    QColor par;
    QColor selecao;

    // Grids of the data-entry screens and pickers.
    static CoresGrade padrao();
    // The asset write-off modality list.
    static CoresGrade listaContas();
};
