/*
 * Runs single SQL statements on the data module's connection. The text-only forms pass an empty
 * value list to the fuller ones, and ExecSQL turns a false from ExecutaSQL into a message.
 * ExecutaSQLOuFalha bypasses both and hands its work to executarOuFalhar.
 */
#include "FuncoesSQL.h"

#include "BaseDados.h"
#include "ConsultaAvulsa.h"
#include "Notificador.h"
#include "VigiaSinaisTermino.h"

#include <QSqlQuery>

bool ExecutaSQL(const QString &s)
{
    return ExecutaSQL(s, {});
}

bool ExecutaSQL(const QString &sql, const QVariantList &parametros)
{
    if (!DM)
        return false;
    try {
        // Outside a transaction the statement commits on its own: a stop from outside waits for it.
        const QSqlDatabase banco = DM->Conexao();
        // Declared before q, so it is destroyed after it and still stands while the query is
        // released.
        const VigiaSinaisTermino::GravacaoEmCurso gravacao(banco);
        QSqlQuery q(banco);
        // The && skips binding and exec when prepare fails; values fill the "?" marks in list
        // order.
        const bool feito = q.prepare(sql) && [&] {
            for (const auto &p : parametros)
                q.addBindValue(p);
            return q.exec();
        }();
        if (!feito)
            VigiaSinaisTermino::gravacaoFalhou(banco, q.lastError());
        return feito;
    } catch (const std::exception &) {
        // A std::exception also becomes false, so ExecSQL has one result to test.
        return false;
    }
}

void ExecSQL(const QString &s)
{
    ExecSQL(s, {});
}

void ExecSQL(const QString &sql, const QVariantList &parametros)
{
    if (!ExecutaSQL(sql, parametros))
        notificador().mensagem(QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"),
                               TipoMensagem::Erro, QStringLiteral("Atenção"));
}

QSqlQuery ExecutaSQLOuFalha(const QString &sql, const QVariantList &parametros)
{
    // DM must already be set: no null test comes first, unlike in ExecutaSQL.
    return executarOuFalhar(DM->Conexao(), sql, parametros);
}
