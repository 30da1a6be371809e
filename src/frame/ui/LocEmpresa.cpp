/*
 * Sets up the entity search dialog with a fixed name, table name and title; abrir hands the
 * caller's command and parameters to the shared query code of DialogoSelecao.
 */
#include "LocEmpresa.h"

namespace
{

DialogoSelecao::Configuracao configuracaoLocEmpresa()
{
    DialogoSelecao::Configuracao c;
    c.nomeObjeto = QStringLiteral("FrmLocEmpresa");
    c.nomeTabela = QStringLiteral("CdsLocEmpresa");
    c.titulo = QStringLiteral("Pesquisa Entidades");
    return c;
}

} // namespace

TFrmLocEmpresa::TFrmLocEmpresa(QWidget *parent) : DialogoSelecao(configuracaoLocEmpresa(), parent) {}

void TFrmLocEmpresa::abrir(const QString &sql, const QVariantList &parametros)
{
    abrirConsulta(sql, parametros);
}
