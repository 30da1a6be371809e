/*
 * Decides which flags and amounts a bid record carries, from the row's flags, bid type and
 * preformatted amounts. Item and lot bids share one helper that copies amounts by bid type, but
 * they treat zero values at different points. The result starts empty, so whatever no rule fills
 * stays blank.
 */
#include "LancesLicitacao.h"

#include "CodigosLicitacao.h"

namespace LancesLicitacao
{

namespace
{

const QString SIM = QStringLiteral("S");
const QString NAO = QStringLiteral("N");
const QString ZERO = QStringLiteral("0.00");

bool porPercentual(const QString &tipoValor)
{
    return CodigosLicitacao::naLista(tipoValor, QStringLiteral("2,3"));
}

bool porValor(const QString &tipoValor)
{
    return tipoValor == QLatin1String("1");
}

// The percentages of a percentage bid and the values of a value bid, for a winner or enabled bidder only.
void valoresDoLance(ResultadoLance &r, bool participa, const QString &tipoValor, const QString &percentual,
                    const QString &percentualOriginal, const QString &valorCotado,
                    const QString &valorOriginal)
{
    if (!participa)
        return;
    if (porPercentual(tipoValor)) {
        r.percentual = percentual;
        r.percentualOriginal = percentualOriginal;
    }
    // The two type tests do not overlap, and a type outside both leaves all four amounts empty.
    if (porValor(tipoValor)) {
        r.valorCotado = valorCotado;
        r.valorOriginal = valorOriginal;
    }
}

} // namespace

ResultadoLance lanceItem(const LanceItem &l)
{
    ResultadoLance r;
    const bool chamada = l.chamadaPublica == SIM;
    r.vencedor = chamada ? SIM : l.vencedor;
    // Winner or enabled as the row gives them, before a zero value takes the enabled flag away.
    const bool participa = r.vencedor == SIM || l.habilitado == SIM;
    valoresDoLance(r, participa, l.tipoValor, l.percentual, l.percentualOriginal, l.valorCotado,
                   l.valorOriginal);
    r.habilitado = l.habilitado;
    // With type "1", winner "N", enabled "S", quoted "0.00" and original "10.00", the flag becomes
    // "N" and both values are cleared, yet the quantity below is still written because participa
    // was settled earlier.
    if (porValor(l.tipoValor) && r.vencedor == NAO && l.habilitado == SIM &&
        (r.valorCotado == ZERO || r.valorOriginal == ZERO)) {
        r.habilitado = NAO;
        r.valorCotado.clear();
        r.valorOriginal.clear();
    }
    if (participa)
        r.quantidade = l.quantidade;
    // Only a value bid can match here, since other types leave the quoted value empty.
    if (chamada && r.valorCotado == ZERO)
        r.valorCotado = l.valorChamadaPublica;
    r.prefereMicroempresa = r.vencedor == SIM ? NAO : QString();
    return r;
}

ResultadoLance lanceLote(const LanceLote &l)
{
    ResultadoLance r;
    r.vencedor = l.vencedor;
    // The zero test comes before the amounts are copied and applies to every bid type, so a zero
    // bidder that did not win gets no amounts, while a winner keeps them.
    r.habilitado = l.habilitado == SIM && l.valorCotadoZero ? NAO : l.habilitado;
    valoresDoLance(r, r.vencedor == SIM || r.habilitado == SIM, l.tipoValor, l.percentual,
                   l.percentualOriginal, l.valorCotado, l.valorOriginal);
    r.prefereMicroempresa = r.vencedor == SIM ? NAO : QString();
    return r;
}

} // namespace LancesLicitacao
