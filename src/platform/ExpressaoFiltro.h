#pragma once

#include "TabelaMemoria.h"

#include <QList>
#include <QString>

// The filter a user types over a table (the XML viewer, pickers): a small expression language compiled
// into a row predicate. Nothing of it ever reaches SQL; it is evaluated on the rows in memory.
//
//   expressao   := ou
//   ou          := e { OR e }
//   e           := nao { AND nao }
//   nao         := NOT nao | condicao
//   condicao    := operando [ comparador operando
//                           | [NOT] LIKE operando
//                           | IS [NOT] NULL ]
//   comparador  := "=" | "<>" | "!=" | "<" | ">" | "<=" | ">="
//   operando    := ["-"] numero | 'texto' | campo | TRUE | FALSE | NULL
//                | UPPER "(" operando ")" | LOWER "(" operando ")" | TRIM "(" operando ")"
//                | "(" expressao ")"
//   campo       := letra { letra | digito | "_" } | "[" qualquer texto sem "]" "]"
//
// Keywords and field names are read without regard to case; a quote inside a text is written twice
// ('D''AGUA'). Blanks, tabs and line breaks separate tokens. Text comparisons and LIKE respect case (use
// UPPER for a search that does not); LIKE takes "%" for any run of characters and "_" for exactly one.
// A number (written with a point) compares with a numeric column exactly (1.5 equals 1.50); a text
// compared with a numeric or date column is converted to the column's kind ("31/01/2017" or "2017-01-31"
// for dates, "1,5" or "1.5" for numbers) and, when it does not convert, compared as text. A comparison with a
// null value is never true (IS NULL asks for it), and NOT of such a comparison is not true either.
//
// A bare operand stands as a condition only when it is a boolean column or TRUE/FALSE.
class ExpressaoFiltro
{
  public:
    // Compiles the text against the columns. Raises ErroAplicacao with a Portuguese message that names
    // the position (1 = first character) of the fault: a syntax error, an unknown column, a text that is
    // not closed. An empty (or blank) text is an error too: the caller decides what "no filter" means.
    static TabelaMemoria::Filtro compilar(const QString &texto, const QList<DefCampo> &campos);
    static TabelaMemoria::Filtro compilar(const QString &texto, const TabelaMemoria &tabela)
    {
        return compilar(texto, tabela.campos());
    }

    // LIKE matching of a whole text with "%" and "_" (exposed for the tests).
    static bool casaPadrao(const QString &texto, const QString &padrao);
};
