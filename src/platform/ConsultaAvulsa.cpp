#include "ConsultaAvulsa.h"

#include "Excecoes.h"
#include "GravadorConsultas.h"
#include "VigiaSinaisTermino.h"

#include <QSqlError>

namespace
{

// A failure is told to the watcher first: within a write that a stop cancelled, it may be the cancel's.
[[noreturn]] void falhar(const QSqlDatabase &banco, const QSqlError &erro)
{
    VigiaSinaisTermino::gravacaoFalhou(banco, erro);
    throw ErroBanco(erro);
}

QSqlQuery executar(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        falhar(banco, q.lastError());
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        falhar(banco, q.lastError());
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
