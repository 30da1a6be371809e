#include "ConsultaAvulsa.h"

#include "Excecoes.h"
#include "GravadorConsultas.h"

#include <QSqlError>

QSqlQuery executarOuFalhar(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroBanco(q.lastError());
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw ErroBanco(q.lastError());
    return q;
}

QSqlQuery consultaAvulsa(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores)
{
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->consulta(sql, valores);
    return executarOuFalhar(banco, sql, valores);
}
