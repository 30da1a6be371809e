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

} // namespace

ResultadoLance lanceItem(const LanceItem &l)
{
    ResultadoLance r;
    const bool chamada = l.chamadaPublica == SIM;
    r.vencedor = chamada ? SIM : l.vencedor;
    // Winner or enabled as the row gives them, before a zero value takes the enabled flag away.
    const bool participa = r.vencedor == SIM || l.habilitado == SIM;
    if (porPercentual(l.tipoValor) && participa) {
        r.percentual = l.percentual;
        r.percentualOriginal = l.percentualOriginal;
    }
    if (porValor(l.tipoValor) && participa) {
        r.valorCotado = l.valorCotado;
        r.valorOriginal = l.valorOriginal;
    }
    r.habilitado = l.habilitado;
    if (porValor(l.tipoValor) && r.vencedor == NAO && l.habilitado == SIM &&
        (r.valorCotado == ZERO || r.valorOriginal == ZERO)) {
        r.habilitado = NAO;
        r.valorCotado.clear();
        r.valorOriginal.clear();
    }
    if (participa)
        r.quantidade = l.quantidade;
    if (chamada && r.valorCotado == ZERO)
        r.valorCotado = l.valorChamadaPublica;
    r.prefereMicroempresa = r.vencedor == SIM ? NAO : QString();
    return r;
}

ResultadoLance lanceLote(const LanceLote &l)
{
    ResultadoLance r;
    r.vencedor = l.vencedor;
    r.habilitado = l.habilitado == SIM && l.valorCotadoZero ? NAO : l.habilitado;
    const bool participa = r.vencedor == SIM || r.habilitado == SIM;
    if (porPercentual(l.tipoValor) && participa) {
        r.percentual = l.percentual;
        r.percentualOriginal = l.percentualOriginal;
    }
    if (porValor(l.tipoValor) && participa) {
        r.valorCotado = l.valorCotado;
        r.valorOriginal = l.valorOriginal;
    }
    r.prefereMicroempresa = r.vencedor == SIM ? NAO : QString();
    return r;
}

} // namespace LancesLicitacao
