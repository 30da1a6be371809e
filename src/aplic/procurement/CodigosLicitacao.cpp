/*
 * Forms the keys, modality, situation, lot and estimated value of procurements, so that the files
 * that use them agree on each one. A generator puts colunasLicitacao in its query, gets the key of
 * a row from chaveDaLinha and checks it against the parent file with verificarPai. Grouping is
 * decided from the first procurement of the load, and its result is what valorEstimado expects in
 * its last argument. The look-ups read the database through the engine, and a missing situation or
 * an impossible lot number is logged there while the caller gets an empty value back.
 */
#include "CodigosLicitacao.h"

#include "ContextoGeracao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "TabelaMemoria.h"

#include <QDate>

#include <map>

namespace CodigosLicitacao
{

QVariant dataEnvio(const ContextoGeracao &c)
{
    const QDate d = c.parametros().dataEnvio();
    // The null keeps its date type for the binding. An SQL comparison with null is never true, so
    // a load without a sending date selects no procurement instead of failing.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The positions assume a PROCLIC of six digits, a separator and a two-digit year: "000123/17"
// gives PLIC_NUMERO "000123" and ANOLICITACAO "2017". The column names given here are the ones
// chaveDaLinha reads, so both must change together.
QString colunasLicitacao(const QString &alias)
{
    // NUMPRO is cast so that both branches of the COALESCE are texts whatever the column's type.
    return QStringLiteral(
               " CASE WHEN (SELECT FIRST 1 CADCLI.TCEMT_NUMLIC "
               "    FROM CADCLI) = 'M' THEN COALESCE(%1.ESPECIETCE_NRO, CAST(%1.NUMPRO AS VARCHAR(20))) "
               "ELSE SUBSTRING(%1.PROCLIC FROM 1 FOR 6) END AS PLIC_NUMERO, "
               "'20' || SUBSTRING(%1.PROCLIC FROM 8 FOR 2) AS ANOLICITACAO, %1.ESPECIETCE, %1.LICIT ")
        .arg(alias);
}

QString numeroLicitacao(const QString &numero, const QString &ano)
{
    return STRZERO(numero.trimmed(), 11) + QLatin1Char('/') + ano;
}

QString codigoModalidade(const QVariant &especietce, const QString &licit)
{
    // A code that is not null wins over the modality text, whatever that text says; 7 gives "07".
    if (!especietce.isNull())
        return STRZERO(especietce.toString(), 2);
    struct Modalidade {
        const char16_t *texto;
        bool prefixo;
        const char *codigo;
    };
    // In this order; a text without prefix must match the whole modality, case included.
    static const Modalidade tabela[] = {
        {u"MAT / SERV - CONVITE", false, "01"},
        {u"OBRA CONVITE", false, "02"},
        {u"MAT / SERV - TOMADA", false, "03"},
        {u"OBRA TOMADA", false, "04"},
        {u"MAT / SERV - CONCORRENCIA", false, "05"},
        {u"OBRA CONCORRENCIA", false, "06"},
        {u"LEIL", true, "07"},
        {u"DISPENSA", true, "08"},
        {u"INEX", true, "09"},
        {u"PREGÃO PRESENCIAL", false, "12"},
        {u"PREGÃO ELETRÔNICO", false, "13"},
    };
    // The first match ends the search. "LEILAO" matches the prefix "LEIL" and gives "07", while
    // "PREGÃO" alone equals no whole text and falls through to "08".
    for (const Modalidade &md : tabela) {
        const QString texto = QString::fromUtf16(md.texto);
        if (md.prefixo ? licit.startsWith(texto) : licit == texto)
            return QString::fromLatin1(md.codigo);
    }
    return QStringLiteral("08");
}

ChaveLicitacao chaveDaLinha(const TabelaMemoria &g)
{
    return {numeroLicitacao(g.texto(QStringLiteral("PLIC_NUMERO")), g.texto(QStringLiteral("ANOLICITACAO"))),
            codigoModalidade(g.valor(QStringLiteral("ESPECIETCE")), g.texto(QStringLiteral("LICIT")))};
}

void verificarPai(MotorGeracao &m, const QString &arquivoPai, const ChaveLicitacao &chave)
{
    // The values are joined with "|" in the same order as the field names joined with ";", since
    // the check pairs them by position.
    if (!chave.PLIC_Numero.isEmpty() && !chave.MLIC_Codigo.isEmpty())
        m.ValidaChaveEstrangeira(arquivoPai, QStringLiteral("PLIC_Numero;MLIC_Codigo"),
                                 chave.PLIC_Numero + QLatin1Char('|') + chave.MLIC_Codigo);
}

bool naLista(const QString &codigo, const QString &lista)
{
    // QString::contains finds an empty text in any list, so the empty code has to be ruled out
    // first. The search is for a substring, not for a list element, so the code should come in its
    // full two-digit form.
    return !codigo.isEmpty() && lista.contains(codigo);
}

QString chaveComissao(const QString &portaria, const QString &ano)
{
    return StrZero1(portaria, DIGITOS_PORTARIA) + QLatin1Char('/') + ano;
}

QString AchaSituacaoPublic(MotorGeracao &m, const QVariant &numlic, const QString &proclic,
                           CriterioSituacao criterio, const Mensagem &mensagem)
{
    // The first document by ID_DOC answers, so that the same data always gives the same situation.
    QString texto =
        QStringLiteral("SELECT FIRST 1 MODELO_RTF.SITUACAOTCE AS PLIC_SITUACAO "
                       "FROM MODELO_RTF "
                       "INNER JOIN DOCUMENTOS_RTF ON DOCUMENTOS_RTF.TIPO = MODELO_RTF.CODIGO "
                       "WHERE (COALESCE(MODELO_RTF.SITUACAOTCE, '') <> '') AND DOCUMENTOS_RTF.NUMLIC = ? ");
    // The extra condition has to be appended before the ORDER BY, which closes the statement.
    if (criterio == CriterioSituacao::AberturaOuRetificacao)
        texto += QStringLiteral("AND (MODELO_RTF.SITUACAOTCE IN (1,2)) ");
    texto += QStringLiteral("ORDER BY DOCUMENTOS_RTF.ID_DOC");
    const TabelaMemoria t = ProvedorDados::consultar(m.banco(), texto, {numlic});
    const QString situacao = t.vazia() ? QString() : t.texto(0, 0);
    // The query already leaves out null and empty situations, so an empty text here means that no
    // document qualified.
    if (situacao.isEmpty())
        CodigosDespesa::registrar(m, mensagem,
                                  QStringLiteral("Situação da Licitação Nº.: \"") + proclic +
                                      QStringLiteral("\" não Informado e é necessário."));
    return situacao;
}

bool FazAgrupamentoItens(MotorGeracao &m)
{
    const QSqlDatabase banco = m.banco();
    const TabelaMemoria parametro = ProvedorDados::consultar(
        banco, QStringLiteral("SELECT COALESCE(AGRUPACAO, '1') AS AGRUPACAO FROM PARAMCOPRAS WHERE ID = 1"));
    // A null AGRUPACAO has become "1" in the query, but a missing row gives no grouping by item.
    const bool porItens = !parametro.vazia() && AllTrim(parametro.texto(0, 0)) == QLatin1String("1");

    // The first procurement of the load decides for all of them.
    const TabelaMemoria primeira = ProvedorDados::consultar(
        banco,
        QStringLiteral("SELECT FIRST 1 NUMLIC, DISCR7 FROM CADLIC WHERE DTENVIO_TCE = ? ORDER BY NUMLIC"),
        {dataEnvio(m.ctx())});
    // An empty load has no criterion, so it counts as not global and only the parameter decides.
    const QString criterio = primeira.vazia() ? QString() : primeira.texto(0, 1).trimmed();
    const bool global = criterio == QLatin1String("Menor Preco Global") ||
                        criterio == QLatin1String("Maior Desconto Global") ||
                        criterio == QLatin1String("Menor Acrescimo Global");
    bool todosEmLotes = false;
    // The query looks for one item without a lot, so an empty result means that they are all in
    // lots. A procurement without items also gives an empty result and counts as all in lots.
    if (global)
        todosEmLotes = ProvedorDados::consultar(banco,
                                                QStringLiteral("SELECT FIRST 1 CADPROLIC.NUMLIC "
                                                               "FROM CADPROLIC "
                                                               "WHERE CADPROLIC.NUMLIC = ? "
                                                               "AND (CADPROLIC.LOTELIC IS NULL)"),
                                                {primeira.valor(0, 0)})
                           .vazia();

    // This refers to the text in the context itself, so each branch below sets the banner that
    // goes with its answer. A global procurement is decided by its lots alone: with all items in
    // lots it is grouped even when the parameter does not ask for it.
    QString &tipo = m.ctx().LicitacaoTIPO;
    if (porItens && !global) {
        tipo = QStringLiteral(" - Agrupamento por Itens (NÃO Global)");
        return true;
    }
    if (global && !todosEmLotes) {
        tipo = QStringLiteral(" - Global (NÃO é por Lote)");
        return false;
    }
    if (global) {
        tipo = QStringLiteral(" - Global (por Lote)");
        return true;
    }
    tipo = QStringLiteral(" - Por Item");
    return false;
}

std::optional<qint64> numeroLote(const QString &texto)
{
    // Only the digits count, so "Lote 12" gives 12 and a text without digits leaves the loop
    // unentered and gives 0.
    const QString digitos = OnlyDigit(texto).right(20);
    qint64 n = 0;
    for (const QChar c : digitos) {
        n = n * 10 + (c.unicode() - u'0');
        // Testing after each digit keeps n far from the 64-bit limit: it is at most 2147483647
        // before the next multiplication. "2147483647" is accepted and "2147483648" is refused at
        // its last digit.
        if (n > 2147483647)
            return std::nullopt;
    }
    return n;
}

// The statement is prepared once and run again with each procurement's number. A null lot is
// turned into '0' in the query, so that buscar has a single value to test for no lot.
BuscaLoteLicitacao::BuscaLoteLicitacao(MotorGeracao &m)
    : m_m(m),
      m_primeiroItem(m.banco(), QStringLiteral("SELECT FIRST 1 COALESCE(H.LOTELIC, '0') AS PLIC_LOTEITEM "
                                               "FROM CADPROLIC H "
                                               "WHERE H.NUMLIC = ? "
                                               "ORDER BY H.ITEM"))
{
}

LoteLicitacao BuscaLoteLicitacao::buscar(const QVariant &numlic, const QString &proclic,
                                         const QString &numeroLoteTexto, const Mensagem &erroLote)
{
    const std::optional<QVariantList> item = m_primeiroItem.primeiraLinha({numlic});
    // Returned before the row's own lot text is read, so a malformed text logs nothing in a
    // procurement that is not by lot.
    if (item && item->at(0).toString().trimmed() == QLatin1String("0"))
        return {QStringLiteral("2"), QStringLiteral("0")};
    // By lot, also when the procurement has no item at all.
    const std::optional<qint64> n = numeroLote(numeroLoteTexto);
    // The error does not stop the run: the row is still told to be by lot, only without a number.
    if (!n) {
        CodigosDespesa::registrar(m_m, erroLote,
                                  QStringLiteral("Numero do Lote da Licitação Nº.: ") + proclic +
                                      QStringLiteral(" com caracteres inválidos."));
        return {QStringLiteral("1"), QString()};
    }
    return {QStringLiteral("1"), QString::number(*n)};
}

// The joins narrow the sum: an item counts only if its procurement has the load's sending date and
// its product exists in CADEST. Without such items the total is zero.
Decimal valorEstimado(MotorGeracao &m, const QVariant &numlic, bool agrupado)
{
    // The rows are read one by one and multiplied here, exactly, instead of in the database, where a
    // product of two scaled numbers could overflow.
    const TabelaMemoria itens = ProvedorDados::consultar(
        m.banco(),
        QStringLiteral(
            "SELECT CADPROLIC.ITEM, CADPROLIC.ITEM_AG, CADPROLIC.QUAN1, CADPROLIC.VAMED1, CADPROLIC.VATOMED1 "
            "FROM CADPROLIC "
            "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPROLIC.NUMLIC "
            "INNER JOIN CADEST ON CADEST.CADPRO = CADPROLIC.CADPRO "
            "WHERE CADLIC.DTENVIO_TCE = ? AND CADLIC.NUMLIC = ? "
            "ORDER BY CADPROLIC.ITEM"),
        {dataEnvio(m.ctx()), numlic});
    // An empty column counts as zero, so a row without quantity or price adds nothing.
    const auto decimal = [&itens](int linha, const char *campo) {
        const QString t = itens.texto(linha, QString::fromLatin1(campo));
        return t.isEmpty() ? Decimal() : Decimal::deTexto(t);
    };
    // Rows of one item are added up before any rounding, so the rounding happens once per item and
    // not once per row.
    std::map<QString, Decimal> porItem;
    for (int i = 0; i < itens.quantidade(); ++i) {
        if (agrupado)
            porItem[itens.texto(i, QStringLiteral("ITEM_AG"))] += decimal(i, "VATOMED1");
        else
            porItem[itens.texto(i, QStringLiteral("ITEM"))] += decimal(i, "QUAN1") * decimal(i, "VAMED1");
    }
    Decimal total;
    // The two roundings cannot be merged into one. An item of 1.23446 becomes 1.2345 and then
    // 1.235, while rounding straight to three decimals would give 1.234. The half-to-even first
    // step matters too: 2.00045 becomes 2.0004 and then 2.000.
    for (const auto &[item, valor] : porItem)
        total += valor.arredondado(4, Decimal::Arredondamento::MetadeParaPar)
                     .arredondado(3, Decimal::Arredondamento::MetadeLongeDoZero);
    return total;
}

// The caller gives only the number, which must fit the numbering of its own file; title and
// where-to-fix text are shared.
Mensagem situacaoAusente(int numero)
{
    return {numero, u"Situação da Licitação", RESOLVER_SITUACAO};
}

Mensagem loteInvalido(int numero)
{
    return {numero, u"Lote da Licitação", RESOLVER_LOTE};
}

} // namespace CodigosLicitacao
