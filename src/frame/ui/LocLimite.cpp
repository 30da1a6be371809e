/*
 * Sets up the value-limit search dialog, gives its amount fields a number picture and passes the
 * caller's query on to DialogoSelecao.
 */
#include "LocLimite.h"

namespace
{

DialogoSelecao::Configuracao configuracaoLocLimite()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmLocLimite");
    c.nomeTabela = QStringLiteral("CdsLocLimite");
    c.titulo = QStringLiteral("Pesquisa de Limites para Licitação");
    return c;
}

} // namespace

// The list is built on the first call and the same one is returned afterwards.
const QStringList &TFrmLocLimite::camposValor()
{
    static const QStringList campos = {QStringLiteral("DSPCOM"), QStringLiteral("CNVCOM"),
                                       QStringLiteral("TMDCOM"), QStringLiteral("CNCCOM"),
                                       QStringLiteral("DSPOBR"), QStringLiteral("CNVOBR"),
                                       QStringLiteral("TMDOBR"), QStringLiteral("CNCOBR")};
    return campos;
}

TFrmLocLimite::TFrmLocLimite(QWidget *parent) : DialogoSelecao(configuracaoLocLimite(), parent)
{
    // Zero reads 0,00 with this picture, as the last whole digit and both decimals are forced.
    for (const QString &campo : camposValor())
        definirFormato(campo, QStringLiteral("###,###,##0.00"));
}

void TFrmLocLimite::abrir(const QString &sql, const QVariantList &parametros)
{
    abrirConsulta(sql, parametros);
}
