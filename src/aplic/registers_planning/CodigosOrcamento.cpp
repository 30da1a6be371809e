/*
 * Supplies the budget generators with shared pieces: select-list text and a month value for
 * building a query, field values for the row being written, and lookups of the budget law and the
 * entity's court code. A generator puts colunasClassificacao into its query, calls classificacao
 * while a row of that query is current in the engine, and passes the pairs to definir for each
 * record it appends. The two lookups run queries of their own instead of using the engine's
 * current result.
 */
#include "CodigosOrcamento.h"

#include "CodigosAplic.h"
#include "ConsultaAvulsa.h"
#include "ContextoGeracao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"

#include <QDate>
#include <QSqlQuery>

namespace CodigosOrcamento
{

QVariant mesCarga(const ContextoGeracao &c)
{
    return c.parametros().numeroMes();
}

QString colunasClassificacao(const QString &a)
{
    // The alias goes into every %1, so one argument serves all eleven columns. The text ends in a
    // comma, so the caller must add at least one more column; a caller that groups by position
    // also depends on the count of eleven.
    return QStringLiteral(
               "%1.ORGAO AS ORG_CODIGO, %1.UNIDADE AS UNOR_CODIGO, %1.FUNCAO AS FN_CODIGO, "
               "%1.SUBFUNCAO AS SFN_CODIGO, %1.PROGRAMA AS PRG_CODIGO, %1.PROJATIV AS PRAT_NUMERO, "
               "%1.CATEGORIA AS CTEC_CODIGO, %1.GRUPO AS NDESP_CODIGO, %1.MODALIDADE AS MDAP_CODIGO, "
               "%1.ELEMENTO AS ELDE_CODIGO, %1.DESDOBRO AS SELDE_CODIGO, ")
        .arg(a);
}

QList<std::pair<QString, QVariant>> classificacao(MotorGeracao &m, Preenchimento preenchimento)
{
    const ContextoGeracao &c = m.ctx();
    const TabelaMemoria &g = m.CdsGeral();
    const bool zeros = preenchimento == Preenchimento::ComZeros;
    const QString S = QStringLiteral("S");
    // With ComZeros a "5" for a two-wide field becomes "05"; with Cortado it stays "5". Ret then
    // limits either one to the field width.
    auto codigo = [&](const char *coluna, int largura) {
        const QString v = g.texto(QString::fromLatin1(coluna));
        return m.Ret(S, zeros ? STRZERO(v, largura) : v, largura);
    };
    const CodigosAplic::FonteRecurso fonte = CodigosAplic::fonteRecurso(
        g.texto(QStringLiteral("DRIDS_CODIGO")), g.texto(QStringLiteral("DRGRP_CODIGO")),
        g.texto(QStringLiteral("DRESP_CODIGO")), g.texto(QStringLiteral("DESTREC_CODIGO")));
    // The unit, the project/activity number and the four source codes take their own routes, so
    // preenchimento does not affect them.
    return {
        {QStringLiteral("ORG_Codigo"), codigo("ORG_CODIGO", 2)},
        {QStringLiteral("UNOR_Codigo"), CodigosAplic::codigoUnidade(g.texto(QStringLiteral("UNOR_CODIGO")),
                                                                    c.opcoes().CkZeroADireitaNaUnidade)},
        {QStringLiteral("FN_Codigo"), codigo("FN_CODIGO", 2)},
        {QStringLiteral("SFN_Codigo"), codigo("SFN_CODIGO", 3)},
        {QStringLiteral("PRG_Codigo"), codigo("PRG_CODIGO", 4)},
        {QStringLiteral("PRAT_Numero"),
         CodigosAplic::numeroProjetoAtividade(g.texto(QStringLiteral("PRAT_NUMERO")),
                                              c.opcoes().CkZeroADireitaNoProjetoAtividade)},
        {QStringLiteral("CTEC_Codigo"), codigo("CTEC_CODIGO", 1)},
        {QStringLiteral("NDESP_Codigo"), codigo("NDESP_CODIGO", 1)},
        {QStringLiteral("MDAP_Codigo"), codigo("MDAP_CODIGO", 2)},
        {QStringLiteral("ELDE_Codigo"), codigo("ELDE_CODIGO", 2)},
        {QStringLiteral("SELDE_Codigo"), codigo("SELDE_CODIGO", 2)},
        {QStringLiteral("DRIDS_Codigo"), m.Ret(S, fonte.DRIDS_Codigo, 1)},
        {QStringLiteral("DRGRP_Codigo"), m.Ret(S, fonte.DRGRP_Codigo, 1)},
        {QStringLiteral("DRESP_Codigo"), m.Ret(S, fonte.DRESP_Codigo, 2)},
        {QStringLiteral("DESTREC_CODIGO"), m.Ret(S, fonte.DESTREC_Codigo, 6)},
    };
}

void definir(TabelaMemoria &t, int r, const QList<std::pair<QString, QVariant>> &campos)
{
    for (const auto &[campo, valor] : campos)
        t.definir(r, campo, valor);
}

LeiOrcamento leiOrcamento(MotorGeracao &m)
{
    QSqlQuery q = consultaAvulsa(m.banco(), QStringLiteral("SELECT FIRST 1        LEI,        DTLEI   FROM paramOrc "));
    LeiOrcamento lei;
    if (q.next()) {
        lei.numero = q.value(0).toString().trimmed();
        // The year of the law's date as a date, whatever the date format of the machine.
        const QDate data = q.value(1).toDate();
        // A null date leaves the year empty while the law number is kept.
        if (data.isValid())
            lei.ano = QString::number(data.year());
    }
    return lei;
}

QString codigoTceEntidade(MotorGeracao &m)
{
    ContextoGeracao &c = m.ctx();
    // A code already in the context spares the query. The one read below is not stored back, so a
    // later call queries again.
    if (!c.Codtce.isEmpty())
        return c.Codtce;
    QSqlQuery q =
        consultaAvulsa(m.banco(), QStringLiteral("SELECT COD_TCE FROM TABEMPRESA WHERE EMPRESA = ?"),
                       {c.parametros().entidade()});
    QString codigo;
    if (q.next())
        codigo = q.value(0).toString().trimmed();
    // No row, a null and a blank code all end as "0", so the caller does not have to test for an
    // empty result.
    return codigo.isEmpty() ? QStringLiteral("0") : codigo;
}

} // namespace CodigosOrcamento
