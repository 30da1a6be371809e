/*
 * Turns the load kind and its year and month into the filter, movement type and date that a
 * reading of the journal needs. escopoDiario is the centre: it takes the opening date from
 * dataMovimento and the month's limits from primeiroDiaMes and ultimoDiaMes. Fragments carry their
 * bound values with them, and juntar, executar and consultar keep text and values together up to
 * the database.
 */
#include "CodigosContabilReceita.h"

#include "ConsultaAvulsa.h"
#include "ContextoGeracao.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "ProvedorDados.h"
#include "TabelaMemoria.h"
#include "TiposCarga.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace CodigosContabilReceita
{

FragmentoSQL juntar(std::initializer_list<FragmentoSQL> partes)
{
    FragmentoSQL r;
    // Text and values grow in the same step, so the nth placeholder still meets the nth value
    // after joining.
    for (const FragmentoSQL &p : partes) {
        r.texto += p.texto;
        r.parametros += p.parametros;
    }
    return r;
}

namespace
{

int numeroOuErro(const QString &texto, const char *campo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // An empty text is not a number either and ends here, before it could become year or month 0.
    if (!ok)
        throw ErroAplicacao(QStringLiteral("%1 inválido: \"%2\".").arg(QLatin1String(campo), texto));
    return n;
}

QString dataBarras(const QString &dataPontos)
{
    QString r = dataPontos;
    return r.replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace

QDate primeiroDiaMes(const ContextoGeracao &c)
{
    const QDate d(numeroOuErro(c.parametros().ano(), "Ano"), numeroOuErro(c.parametros().mes(), "Mês"), 1);
    // Catches numbers that form no date, such as month 0 or 13.
    if (!d.isValid())
        throw ErroAplicacao(
            QStringLiteral("Mês inválido: \"%1/%2\".").arg(c.parametros().mes(), c.parametros().ano()));
    return d;
}

QDate ultimoDiaMes(const ContextoGeracao &c)
{
    const QDate d = primeiroDiaMes(c);
    return QDate(d.year(), d.month(), Retorna_ultimo_dia_mes(d.month(), d.year()));
}

QString dataMovimento(const ContextoGeracao &c, bool segueOpcoesDeData)
{
    // For the exercise 2017 the initial load gives 31.12.2016, or 01.01.2017 when the option
    // applies and is "INICIAL".
    switch (c.tipoCarga()) {
    case CargaInicial:
        if (segueOpcoesDeData && c.TipoDataMov == QLatin1String("INICIAL"))
            return QStringLiteral("01.01.") + c.parametros().ano();
        return QStringLiteral("31.12.") + QString::number(numeroOuErro(c.parametros().ano(), "Ano") - 1);
    case PecasPlanejamento:
        return QStringLiteral("01.01.") + c.parametros().ano();
    default:
        return {};
    }
}

EscopoDiario escopoDiario(const ContextoGeracao &c, bool segueOpcoesDeData)
{
    EscopoDiario e;
    const int tipo = c.tipoCarga();
    // Opening loads return early with fixed conditions: there are no bound values and the period
    // stays empty.
    if (tipo == CargaInicial || tipo == PecasPlanejamento) {
        e.condicao.texto =
            tipo == CargaInicial
                ? QStringLiteral(" A.IE IN ('0','1') ")
                : QStringLiteral(
                      " A.IE IN ('2') AND A.EVENTO IN ('0.I.0001','0.I.0002','0.I.0004','0.I.0005') ");
        e.tipoMovimento = QStringLiteral("'1' AS TMC_CODIGO, ");
        // The date changes from points to slashes, 31.12.2016 to 31/12/2016.
        e.dataLancamento = dataBarras(dataMovimento(c, segueOpcoesDeData));
        return e;
    }
    const QDate primeiro = primeiroDiaMes(c);
    const QDate ultimo = ultimoDiaMes(c);
    e.periodo = {QStringLiteral(" (A.DATAE BETWEEN ? AND ? ) "), {primeiro, ultimo}};
    // December reads only the closing kinds and the automatic ones of the year's end, not 3 to 29.
    e.condicao = juntar({e.periodo,
                         {primeiro.month() < 12 ? QStringLiteral(" AND (A.IE > 2 AND A.IE < 30) ")
                                                : QStringLiteral(" AND A.IE IN (33,32,10,13,4,34) "),
                          {}}});
    // The closing kinds are tested first, so a line of kind 32 with ESTORNO 'S' is still "3" and
    // not "6".
    e.tipoMovimento = QStringLiteral(
        "CASE WHEN A.IE IN (32,33,34) THEN '3' WHEN A.ESTORNO = 'S' THEN '6' ELSE '2' END AS TMC_CODIGO, ");
    // With the option on, every line of March 2017 takes 31/03/2017; otherwise the text stays
    // empty and each line keeps its own date.
    if (segueOpcoesDeData && c.opcoes().CheckData31)
        e.dataLancamento = TabelaMemoria::textoData(ultimo);
    return e;
}

int executar(const QSqlDatabase &banco, const FragmentoSQL &comando)
{
    return executarOuFalhar(banco, comando.texto, comando.parametros).numRowsAffected();
}

TabelaMemoria consultar(const QSqlDatabase &banco, const FragmentoSQL &consulta)
{
    return ProvedorDados::consultar(banco, consulta.texto, consulta.parametros);
}

} // namespace CodigosContabilReceita
