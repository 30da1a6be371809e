/*
 * Defines the fields of the justification file and leads from a load kind to a kind of sending,
 * and from there to its folder. The functions are tied by the order of tiposEnvio(): subPasta()
 * and tipoEnvioDaCarga() pick by position, so a kind added or moved there needs the same change in
 * both.
 */
#include "JustificativaNaoEnvio.h"

#include "TiposCarga.h"

namespace JustificativaNaoEnvio
{

QList<DefCampo> campos()
{
    return {DefCampo::texto(QStringLiteral("JNEDOC_NomeArqPDF"), 30),
            DefCampo::inteiro(QStringLiteral("JNEDOC_CodigoJustificativa")),
            DefCampo::texto(QStringLiteral("JNEDOC_DescJustificativa"), 255),
            DefCampo::texto(QStringLiteral("CG_Identificacao"), 20),
            DefCampo::texto(QStringLiteral("JNEDOC_PaginaInternet"), 255)};
}

QStringList tiposEnvio()
{
    return {QStringLiteral("Carga Inicial"), QStringLiteral("Orçamento"), QStringLiteral("Mensal"),
            QStringLiteral("Tempestivos")};
}

QString subPasta(const QString &tipoEnvio)
{
    static const QStringList pastas{QStringLiteral("CARGA_INICIAL\\"), QStringLiteral("ORCAMENTO\\"),
                                    QStringLiteral("MENSAL\\"), QStringLiteral("TEMPESTIVO\\")};
    // The match is exact: "Orçamento" is found at 1 and gives "ORCAMENTO\", while "orçamento"
    // gives -1 and an empty text.
    const qsizetype i = tiposEnvio().indexOf(tipoEnvio);
    return i < 0 ? QString() : pastas[i];
}

QString tipoEnvioDaCarga(int tipoCarga)
{
    const QStringList tipos = tiposEnvio();
    switch (tipoCarga) {
    case CargaInicial:
        return tipos[0];
    case PecasPlanejamento:
        return tipos[1];
    case CargaMensal:
        return tipos[2];
    case CargaEnvioImediato:
        return tipos[3];
    default:
        return {};
    }
}

} // namespace JustificativaNaoEnvio
