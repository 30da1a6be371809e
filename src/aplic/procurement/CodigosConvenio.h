#pragma once

#include "Decimal.h"

#include <QString>

#include <array>
#include <optional>

// The values the agreement files form from an agreement's columns: the shares of the four spheres, the
// text the share check shows, the authorising law's number and year, and the protocol number of an
// accounting document.
namespace CodigosConvenio
{

// The shares of the federal, state, municipal and non-governmental spheres, in that order. A party's
// sphere is the first character of its type ("1" to "4"); its share (empty: none) counts in that sphere,
// so two parties of one sphere add up there, and a party of any other type counts nowhere.
std::array<Decimal, 4> participacoes(const QString &tipoFavorecido, const QString &participacaoFavorecido,
                                     const QString &tipoConcedente, const QString &participacaoConcedente);

// The sum of the shares as the share check shows it: the shortest form with the decimal comma ("100",
// "99,99").
QString textoSoma(const std::array<Decimal, 4> &participacoes);

// The law column "number-year" split at the first "-", each part trimmed; an empty column gives "0" and
// "0". A column without "-" has no year: nothing, and the file goes without the law.
struct LeiConvenio {
    QString numero;
    QString ano;
};
std::optional<LeiConvenio> leiConvenio(const QString &legislacao);

// PCCONV_NumProtocolo: the digits of the document number zero-padded to 11, "/" and the agreement's
// year ("PROT-123" of 2016 gives "00000000123/2016"); the file keeps its first 16 characters.
QString protocoloPrestacao(const QString &documento, const QString &anoConvenio);

// " LEFT JOIN CADCONV CV ON ...": the agreement the contract CT belongs to, which names the contract's code
// in CADCONV.NUMERO. That is not the agreement's key (CONVENIO): two agreements can name one contract (a
// contract that two agreements fund), and a join on the code would repeat the contract's row for each. The
// contract files take the first agreement registered (lowest CONVENIO); CONTRATO.XML warns when there are
// several (CONVENIOS_DO_CONTRATO counts them).
QString juncaoConvenioDoContrato();
// The select item that counts the agreements naming the contract CT, as CONVENIOS_DO_CONTRATO.
QString conveniosDoContrato();

} // namespace CodigosConvenio
