/*
 * Holds the fixed table of load kinds and answers lookups on it by index or by text. The lookups
 * by index check the range first and then use the index as the row's position, while the lookup by
 * text scans the rows and returns the stored index. Both agree only while the rows stand in the
 * order of the enum. The table is constant, so the lookups share no changing state and can be
 * called in any order.
 */
#include "TiposCarga.h"

#include "ErroAplicacao.h"

#include <array>

namespace
{

// The table is built on the first call and lives until the program ends, so the reference
// dadosTipoCarga hands out stays valid. A new kind needs its row at the position equal to its
// index, and QTD_TIPOS_CARGA raised with it.
const std::array<DadosTipoCarga, QTD_TIPOS_CARGA> &tipos()
{
    static const std::array<DadosTipoCarga, QTD_TIPOS_CARGA> t{{
        {PecasPlanejamento, QStringLiteral("PEÇAS DE PLANEJAMENTO"), QStringLiteral("00"),
         QStringLiteral("00"), QStringLiteral("01")},
        {CargaInicial, QStringLiteral("CARGA INICIAL"), QStringLiteral("99"), QStringLiteral("99"),
         QStringLiteral("99")},
        {CargaMensal, QStringLiteral("CARGA MENSAL"), {}, {}, {}},
        {CargaJulgamentoContas, QStringLiteral("CARGA ESPECIAL DE JULGAMENTO DAS CONTAS"),
         QStringLiteral("99"), QStringLiteral("99"), QStringLiteral("99")},
        {CargaContasGoverno, QStringLiteral("CARGA ESPECIAL DE CONTAS DE GOVERNO"), QStringLiteral("20"),
         QStringLiteral("99"), QStringLiteral("99")},
        {CargaEspecialPPA, QStringLiteral("CARGA ESPECIAL DO PPA"), QStringLiteral("21"),
         QStringLiteral("99"), QStringLiteral("99")},
        {CargaEspecialLDO, QStringLiteral("CARGA ESPECIAL DA LDO"), QStringLiteral("22"),
         QStringLiteral("99"), QStringLiteral("99")},
        {CargaEspecialLOA, QStringLiteral("CARGA ESPECIAL DA LOA"), QStringLiteral("23"),
         QStringLiteral("99"), QStringLiteral("99")},
        {CargaEnvioImediato, QStringLiteral("CARGA DE ENVIO IMEDIATO"), {}, {}, {}},
    }};
    return t;
}

} // namespace

bool tipoCargaValido(int tipo)
{
    return tipo >= 0 && tipo < QTD_TIPOS_CARGA;
}

const DadosTipoCarga &dadosTipoCarga(int tipo)
{
    if (!tipoCargaValido(tipo))
        throw ErroAplicacao(QStringLiteral("Tipo de carga inválido: %1.").arg(tipo));
    return tipos()[size_t(tipo)];
}

QString textoTipoCarga(int tipo)
{
    return tipoCargaValido(tipo) ? tipos()[size_t(tipo)].texto : QString();
}

// An empty text gives -1, as every row has a text.
int tipoCargaPorTexto(const QString &texto)
{
    for (const auto &t : tipos())
        if (t.texto == texto)
            return t.indice;
    return -1;
}

QStringList textosTiposCarga()
{
    QStringList l;
    for (const auto &t : tipos())
        l.append(t.texto);
    return l;
}
