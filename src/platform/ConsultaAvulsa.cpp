#include "ConsultaAvulsa.h"

#include "Excecoes.h"
#include "GravadorConsultas.h"
#include "VigiaSinaisTermino.h"

#include <QSqlError>

namespace
{

QSqlQuery executar(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores)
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

} // namespace

QSqlQuery executarOuFalhar(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores)
{
    // A statement outside a transaction commits on its own: a stop from outside waits for it.
    const VigiaSinaisTermino::GravacaoEmCurso gravacao(banco);
    return executar(banco, sql, valores);
}

QSqlQuery consultaAvulsa(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores)
{
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->consulta(sql, valores);
    return executar(banco, sql, valores);
}
