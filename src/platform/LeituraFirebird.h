#pragma once

#include "TabelaMemoria.h"

#include <QSqlError>
#include <QSqlQuery>

#include <vector>

// Reading the rows of a SELECT straight from the Firebird client library.
//
// The QIBASE driver turns every value of every row into a QVariant (amounts through a double, CHAR
// columns into padded strings) before the provider turns it again into the value its in-memory table
// keeps. For the large queries of a load that double work costs more than the fetch itself, so the
// provider reads the rows of the statement the driver executed through its own descriptor, converting
// each value once. The statement, its transaction and its parameters stay the driver's: only the fetch
// changes hands. Amounts come as the scaled integers the server sends, so they are exact at any size.
namespace LeituraFirebird
{

// What the provider keeps of a column: the kind of its in-memory field and, for a text, the width in
// characters a CHAR value is cut to (a CHAR arrives padded to its length in bytes).
struct Coluna {
    TipoCampo tipo = TipoCampo::Texto;
    int largura = 0;
    int escala = 0; // decimal places of a Decimal column
};

enum class Resultado {
    NaoSuportada, // not a QIBASE statement, or a column this reader does not convert (BLOBs, arrays):
                  // nothing was fetched and the driver's own reading must be used
    Lida,         // every remaining row is in linhas: the result is exhausted
    Parte,        // `maximo` rows are in linhas and more may follow
    Erro,         // the fetch failed; erro tells why
};

// Reads the remaining rows of q, which must be an executed forward-only SELECT of the QIBASE driver,
// into linhas (one value per column, a null as an invalid QVariant): all of them, or at most `maximo`
// when it is positive (the next call goes on where this one stopped). colunas describes the columns of
// the result in order; a column whose kind does not match what the server describes makes the reading
// unsupported, and leaves linhas as it was.
//
// Rows already in linhas (a table's earlier rows, TabelaMemoria::retirarLinhas) are overwritten from the
// first on, so that their memory serves again; afterwards linhas holds exactly the rows read, unchanged
// and with every value of this reading.
Resultado lerLinhas(const QSqlQuery &q, const std::vector<Coluna> &colunas,
                    std::vector<TabelaMemoria::Linha> &linhas, QSqlError &erro, qsizetype maximo = 0);

// The names of the columns of q, an executed SELECT of the QIBASE driver with `quantidade` columns, as the
// statement gives them (its aliases included), or an empty list when q is not such a statement or has
// another count. The connection speaks UTF-8, and the driver reads these names as Latin-1: an accented
// alias ("Nº Título") would come back as "NÂº TÃ­tulo" through QSqlRecord. The count comes from the caller,
// who has the record already: the driver builds a new one at each QSqlQuery::record(), with a query of the
// system tables for each decimal column (a round trip each, through a server).
QStringList nomesDasColunas(const QSqlQuery &q, int quantidade);

// The text of an amount held as a scaled integer: digits with a point before the last `escala`
// ("-0.05" for -5 at 2 places).
QString textoDecimal(qint64 valor, int escala);

} // namespace LeituraFirebird
