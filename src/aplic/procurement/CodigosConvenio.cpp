/*
 * Turns the text columns of an agreement into the values its files report, and supplies the SQL
 * pieces that tie a contract to its agreements. The value functions depend on their arguments
 * alone, so they can be called in any order; the shares from participacoes are what textoSoma adds
 * up for display. The two SQL pieces work only inside a query that gives the contract table the
 * alias CT.
 */
#include "CodigosConvenio.h"

#include "Funcoes.h"

namespace CodigosConvenio
{

namespace
{

Decimal valorOuZero(const QString &texto)
{
    // A blank text is caught here, so the decimal parser gets only texts with some content.
    return texto.trimmed().isEmpty() ? Decimal(0) : Decimal::deTexto(texto);
}

} // namespace

std::array<Decimal, 4> participacoes(const QString &tipoFavorecido, const QString &participacaoFavorecido,
                                     const QString &tipoConcedente, const QString &participacaoConcedente)
{
    std::array<Decimal, 4> r{Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    const auto somar = [&r](const QString &tipo, const QString &participacao) {
        // An empty type gives an empty sphere, which equals none of "1" to "4", so its share is
        // dropped. Types "1" and "1" with shares 60 and 40 give 100 in r[0] and zero elsewhere.
        const QString esfera = tipo.left(1);
        for (int k = 0; k < 4; ++k)
            if (esfera == QString::number(k + 1))
                r[k] += valorOuZero(participacao);
    };
    somar(tipoFavorecido, participacaoFavorecido);
    somar(tipoConcedente, participacaoConcedente);
    return r;
}

QString textoSoma(const std::array<Decimal, 4> &participacoes)
{
    Decimal soma(0);
    for (const Decimal &p : participacoes)
        soma += p;
    return soma.paraTextoCurto(QLatin1Char(','));
}

std::optional<LeiConvenio> leiConvenio(const QString &legislacao)
{
    // The stand-by text "0-0" takes the same split as a real law, so an empty column needs no
    // branch of its own.
    const QString lei = legislacao.trimmed().isEmpty() ? QStringLiteral("0-0") : legislacao;
    const qsizetype traco = lei.indexOf(QLatin1Char('-'));
    if (traco < 0)
        return std::nullopt;
    // The year ends at a second dash, if there is one: "8666-1993-X" gives "8666" and "1993".
    return LeiConvenio{lei.left(traco).trimmed(),
                       lei.mid(traco + 1).section(QLatin1Char('-'), 0, 0).trimmed()};
}

QString protocoloPrestacao(const QString &documento, const QString &anoConvenio)
{
    return STRZERO(OnlyDigit(documento), 11) + QLatin1Char('/') + anoConvenio;
}

// The LEFT JOIN keeps a contract that no agreement names, with the CV columns null.
QString juncaoConvenioDoContrato()
{
    // The code's own condition stays, so that the agreements are found through their index on NUMERO.
    return QStringLiteral(
        " LEFT JOIN CADCONV CV ON CV.NUMERO = CT.CODIGO AND CV.CONVENIO = (SELECT FIRST 1 "
        "  CVX.CONVENIO FROM CADCONV CVX WHERE CVX.NUMERO = CT.CODIGO ORDER BY CVX.CONVENIO) ");
}

QString conveniosDoContrato()
{
    return QStringLiteral(
        "(SELECT COUNT(*) FROM CADCONV CVX WHERE CVX.NUMERO = CT.CODIGO) AS CONVENIOS_DO_CONTRATO");
}

} // namespace CodigosConvenio
