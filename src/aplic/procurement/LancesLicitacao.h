#pragma once

#include <QString>

// What a bidder's bid record reports of the bid: the winner and enabled flags, and which of the amounts
// (percentages, values, quantity) it carries. The statements of the bid files give each row's flags and
// sums; these rules decide, from them, what the record writes. Amounts come in already formatted ("V":
// "0.00" for none), as the record writes them.
namespace LancesLicitacao
{

// What a bid record writes.
struct ResultadoLance {
    QString vencedor;           // winner flag written
    QString habilitado;         // enabled flag written
    QString percentual;         // empty unless a percentage bid of a winner or enabled bidder
    QString percentualOriginal; //
    QString valorCotado;        // empty unless a value bid of a winner or enabled bidder
    QString valorOriginal;      //
    QString quantidade;         // item bids only: empty unless a winner or enabled bidder
    QString prefereMicroempresa; // "N" for the winner, empty otherwise
};

// A bid per item. chamadaPublica "S": a public call of an exempt or unenforceable purchase, where every
// bidder is written as winner and a quoted value of "0.00" gives way to the final value.
struct LanceItem {
    QString chamadaPublica;
    QString vencedor;   // "S" when the final row won
    QString habilitado; // "S" when the bidder is active and enabled
    QString tipoValor;  // "1" value, "2" percentage
    QString percentual;
    QString percentualOriginal;
    QString valorCotado;
    QString valorOriginal;
    QString quantidade;
    QString valorChamadaPublica;
};
// The winner flag is "S" in a public call, else the row's. Percentages go with a percentage bid (type in
// "2,3") and values with a value bid (type "1"), both only for a winner or enabled bidder, as the quantity.
// A value bid of an enabled bidder that did not win, whose quoted or original value is "0.00", is written
// as not enabled and without values.
ResultadoLance lanceItem(const LanceItem &l);

// A bid per lot: the values are the final ones; valorCotadoZero tells that their sum is zero.
struct LanceLote {
    QString vencedor;
    QString habilitado; // "S" when the bidder is active
    QString tipoValor;
    QString percentual;
    QString percentualOriginal;
    QString valorCotado;
    QString valorOriginal;
    bool valorCotadoZero = false;
};
// An enabled bidder whose final values sum to zero is written as not enabled, the winner too; the amounts
// then follow the item rules with the row's winner flag.
ResultadoLance lanceLote(const LanceLote &l);

} // namespace LancesLicitacao
