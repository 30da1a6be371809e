/*
 * Holds the naming rules and query pieces the asset generators share, so that one asset is written
 * alike in different files. The formatting functions pad and cut text already read from a row. The
 * fragment functions return SQL together with its bound values, and callers must join texts and
 * parameters in the same order. When the run covers every entity, the entity fragments add no
 * condition.
 */
#include "CodigosPatrimonio.h"

#include "CodigosAplic.h"
#include "ConsultaAvulsa.h"
#include "ContextoGeracao.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "TabelaMemoria.h"

#include <QSqlQuery>

namespace CodigosPatrimonio
{

using namespace TiposRet;

namespace
{

// The suite's modality codes of a procurement and the court's modality of each.
struct ModalidadeSuite {
    const char *modlic;
    const char *modalidade;
};
// Text codes, because the leading zero is part of the value. DI01 shares "08" with the fallback
// below.
const ModalidadeSuite MODALIDADES[] = {
    {"CCO2", "01"}, {"CCO5", "02"}, {"TOM3", "03"}, {"TOM6", "04"}, {"CON4", "05"}, {"CON7", "06"},
    {"LEIL", "07"}, {"DI01", "08"}, {"IN01", "09"}, {"PP01", "12"}, {"PE01", "13"},
};
const char *const MODALIDADE_OUTRA = "08";

// The prefix of a movable-asset number by the asset type, under CkNumeroBemMovelDiferenciado.
QString prefixoTipo(const QString &codigoTipo)
{
    const QString t = codigoTipo.trimmed();
    if (t == QLatin1String("1"))
        return QStringLiteral("103");
    if (t == QLatin1String("2"))
        return QStringLiteral("104");
    if (t == QLatin1String("3"))
        return QStringLiteral("101");
    if (t == QLatin1String("4"))
        return QStringLiteral("102");
    return {};
}

} // namespace

QString numeroBemMovel(const QString &grupoChapa, const QString &codigoTipo,
                       const QString &CkNumeroBemMovelDiferenciado)
{
    // The padding comes first so that the positions read below exist even for a short code.
    const QString p = STRZERO(grupoChapa, 20);
    if (CkNumeroBemMovelDiferenciado != S)
        return p.left(20);
    const QString prefixo = prefixoTipo(codigoTipo);
    if (prefixo.isEmpty())
        return {};
    // Ten zeros, a three-digit prefix and seven digits make 20. For type 1 and "0200012345",
    // characters 15 to 20 of the padded value are "012345", giving "00000000001030012345".
    return QStringLiteral("0000000000") + prefixo + STRZERO(p.mid(14, 6), 7);
}

QString matriculaImovel(const QString &grupoChapa)
{
    return STRZERO(grupoChapa, 20).left(20);
}

QString numeroPortaria(const QString &portaria, const QString &ano)
{
    // Eleven digits, the slash and a four-digit year make 16: ordinance 123 of 2017 is
    // "00000000123/2017".
    return (STRZERO(portaria.trimmed(), 11) + QLatin1Char('/') + ano.trimmed()).left(16);
}

QString numeroLicitacao(const QString &numero, const QString &ano)
{
    return (STRZERO(numero.trimmed(), 11) + QLatin1Char('/') + ano.trimmed()).left(16);
}

QString modalidadeLicitacao(const QString &modalidade)
{
    return STRZERO(modalidade.trimmed(), 2).left(2);
}

QString numeroEmpenhoBem(const QString &nempg, const QString &ano)
{
    return STRZERO(nempg.trimmed(), 6).left(6) + QLatin1Char('/') + ano.trimmed();
}

QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade)
{
    return CodigosAplic::codigoUnidade(unidade, CkZeroADireitaNaUnidade).left(3);
}

QVariant modalidadeBaixa(const QString &codigo)
{
    bool ok = false;
    // Only the two leading characters are converted, so "12 - X" gives 12; empty or non-numeric
    // text fails the conversion and gives null.
    const qlonglong n = codigo.trimmed().left(2).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

FragmentoSQL movimentoDaEntidade(const QString &colunaBem, const ContextoGeracao &c)
{
    // The alias PE is the subquery's own, which keeps it apart from the asset alias of the outer
    // query.
    const FragmentoSQL entidade = c.daEntidade(QStringLiteral("PE.EMPRESA_PAT"), QStringLiteral("WHERE"));
    if (entidade.texto.isEmpty())
        return {};
    return {QStringLiteral(" AND ") + colunaBem +
                QStringLiteral(" IN (SELECT PE.CODIGO_PAT FROM PT_CADPAT PE") + entidade.texto +
                QStringLiteral(") "),
            entidade.parametros};
}

FragmentoSQL daEntidadeNaOrdemDeTodas(const FragmentoSQL &consulta, const ContextoGeracao &c)
{
    const FragmentoSQL entidade = c.daEntidade(QStringLiteral("T.EMPRESA"), QStringLiteral("WHERE"));
    if (entidade.texto.isEmpty())
        return consulta;
    const QLatin1String select("SELECT ");
    // The rewrite below drops exactly these seven characters, so a query starting otherwise, even
    // with a space or in lower case, would be corrupted; it throws instead.
    if (!consulta.texto.startsWith(select))
        throw ErroAplicacao(QStringLiteral("Consulta sem SELECT no início: ") + consulta.texto.left(40));
    // The inner query's parameters go before the entity's, since the entity test stands at the end
    // of the text.
    return FragmentoSQL{QStringLiteral("SELECT * FROM (SELECT SKIP 0 ") + consulta.texto.mid(select.size()) +
                            QStringLiteral(") T"),
                        consulta.parametros} +
           entidade;
}

FragmentoSQL mesDoExercicio(const QString &colunaData, const ContextoGeracao &c)
{
    // The column appears twice but the text has a single marker, hence one bound value. The year
    // comes from CADCLI inside the query.
    return {QStringLiteral(" EXTRACT(MONTH FROM %1) = ? "
                           "AND EXTRACT(YEAR FROM %1) = (SELECT CADCLI.MEXER FROM CADCLI) ")
                .arg(colunaData),
            {c.parametros().numeroMes()}};
}

QString tipoAquisicaoSQL(const QString &colunaOrigem)
{
    // A null origin falls to the ELSE and counts as type 1.
    return QStringLiteral("CASE %1 WHEN 'C' THEN 1 WHEN 'D' THEN 2 WHEN 'F' THEN 3 WHEN 'P' THEN 4 WHEN 'I' "
                          "THEN 4 ELSE 1 END")
        .arg(colunaOrigem);
}

QString modalidadeLicitacaoSQL(const QString &colunaEspecieTCE, const QString &colunaModlic)
{
    QString casos;
    for (const ModalidadeSuite &m : MODALIDADES)
        casos +=
            QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(m.modlic), QLatin1String(m.modalidade));
    // The court's modality wins whenever it is not null. Otherwise PP01 gives '12', and an unknown
    // or null suite code gives '08'.
    return QStringLiteral("COALESCE(%1, CASE %2%3 ELSE '%4' END)")
        .arg(colunaEspecieTCE, colunaModlic, casos, QLatin1String(MODALIDADE_OUTRA));
}

// An asset counts as held when either the write-off date or the write-off code is missing. Only
// the month is bound, so callers add one parameter at this fragment's place.
FragmentoSQL bemNaoBaixadoNemRecebido(const QString &alias, const ContextoGeracao &c)
{
    // A missing origin or subtype is no loan: both are compared as empty texts, so that the condition
    // never turns unknown and drops the asset.
    return {QStringLiteral(" (%1.DTPAG_PAT IS NULL OR %1.CODIGO_BAI_PAT IS NULL "
                           "  OR (EXTRACT(MONTH FROM %1.DTPAG_PAT) = ? "
                           "    AND EXTRACT(YEAR FROM %1.DTPAG_PAT) >= (SELECT CADCLI.MEXER FROM CADCLI))) "
                           "AND NOT (COALESCE(%1.ORIG_PAT, '') = 'O' "
                           "  AND UPPER(COALESCE(%1.ORIGTIPO_PAT, '')) = 'RECEBIDO') ")
                .arg(alias),
            {c.parametros().numeroMes()}};
}

bool doacao(const QString &tipoAquisicao)
{
    // "2" is what tipoAquisicaoSQL gives for origin D; that expression does not produce "5".
    const QString t = tipoAquisicao.trimmed();
    return t == QLatin1String("2") || t == QLatin1String("5");
}

QString AchaCNPJFornecedor(MotorGeracao &m, const QString &documento)
{
    // The match is on the stored text, so punctuation in the document counts. Ordering by codif
    // makes the choice repeatable when several suppliers share a document.
    QSqlQuery q = consultaAvulsa(
        m.banco(), QStringLiteral("Select FIRST 1 NOME from DESFOR where insmf = ? Order by codif"),
        {documento});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace CodigosPatrimonio
