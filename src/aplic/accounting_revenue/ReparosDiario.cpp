/*
 * Repairs entry numbers and resource groups in the journal table for one entity. One examination
 * query answers the tests of several repairs at once; when one of the first three renumbers, that
 * answer is dropped and the later repairs ask the database themselves. The repairs run in a fixed
 * order, each writing in its own transaction, and two of them lift the entity's journal lock
 * meanwhile. New numbers are taken above the highest in use, per date or for the whole scope,
 * while the repair of openings reuses a resource's first number.
 */
#include "ReparosDiario.h"

#include "Decimal.h"
#include "TabelaMemoria.h"
#include "TiposCarga.h"
#include "TransacaoGravacao.h"

#include <QDate>

using CodigosContabilReceita::consultar;
using CodigosContabilReceita::juntar;

namespace
{

// The summed debits and credits of the lines chosen, as DEBITO and CREDITO.
const QString SOMAS_DEBITO_CREDITO =
    QStringLiteral("CAST(COALESCE(SUM(A.DEBIT), 0) AS DECIMAL(18,2)) AS DEBITO, "
                   "CAST(COALESCE(SUM(A.CREDI), 0) AS DECIMAL(18,2)) AS CREDITO ");
// Ends in an open WHERE, so a condition must follow. With no HAVING added it yields one row even
// for an empty scope, both sums being 0 through COALESCE.
const QString SOMAS = QStringLiteral("SELECT ") + SOMAS_DEBITO_CREDITO +
                      QStringLiteral("FROM CONDIA_TCE A "
                                     "WHERE ");
// Null and 0 both count as having no number. The text opens with AND, so it goes after the scope's
// condition.
const QString SEM_NUMERO = QStringLiteral(" AND ((A.SEQ_SAGRES IS NULL) OR (A.SEQ_SAGRES = 0)) ");
// COALESCE turns a missing side into 0, so debits of 50.00 without credits count as unbalanced
// (50.00 against 0.00).
const QString DESBALANCEADO = QStringLiteral("HAVING CAST(COALESCE(SUM(A.DEBIT), 0) AS DECIMAL(18,2)) <> "
                                             "CAST(COALESCE(SUM(A.CREDI), 0) AS DECIMAL(18,2))");
// The 1 is the first selected column, so a statement using this must select SEQ_SAGRES first.
const QString AGRUPA_1 =
    QStringLiteral(" GROUP BY 1 "
                   "HAVING CAST(SUM(A.DEBIT) AS DECIMAL(18,2)) <> CAST(SUM(A.CREDI) AS DECIMAL(18,2)) ");
// Groups by the first two selected columns, the date and then the number, so an entry number found
// on two dates is weighed separately on each.
const QString AGRUPA_2 =
    QStringLiteral(" GROUP BY 1, 2 "
                   "HAVING CAST(SUM(A.DEBIT) AS DECIMAL(18,2)) <> CAST(SUM(A.CREDI) AS DECIMAL(18,2)) ");
// The new number is the statement's first parameter and must lead the list, ahead of the scope's
// own. The alias A lets conditions written for the queries serve the update too.
const QString RENUMERA = QStringLiteral("UPDATE CONDIA_TCE A SET A.SEQ_SAGRES = ? ");
const QString EVENTO_5R006 = QStringLiteral(" AND A.EVENTO = '5.R.006' ");

FragmentoSQL texto(const QString &t)
{
    return {t, {}};
}

// A test finds something to repair when the summed debits or the summed credits of its rows are not zero.
bool temValores(const TabelaMemoria &t)
{
    Decimal debito;
    Decimal credito;
    for (int i = 0; i < t.quantidade(); ++i) {
        debito += Decimal::deTexto(t.texto(i, QStringLiteral("DEBITO")));
        credito += Decimal::deTexto(t.texto(i, QStringLiteral("CREDITO")));
    }
    // A result without rows leaves both sums at zero. The tests with HAVING rely on this, because
    // they return no row when everything balances.
    return !debito.ehZero() || !credito.ehZero();
}

// The renumbering of an entry's lines of one date, inside the walk's entity and scope.
std::function<FragmentoSQL(qlonglong, const QVariant &, const QVariant &)>
renumerarNaData(const FragmentoSQL &escopo)
{
    // The scope is captured by value, since the function returned outlives this call. The
    // parameters follow the order of the question marks: new number, scope, old number, date.
    return [escopo](qlonglong n, const QVariant &data, const QVariant &numero) {
        return juntar({{RENUMERA + QStringLiteral("WHERE "), {n}},
                       escopo,
                       {QStringLiteral(" AND A.SEQ_SAGRES = ? "
                                       "AND A.DATAE = ? "),
                        {numero, data}}});
    };
}

} // namespace

// Lifts the entity's journal lock for the pass and puts it back; both statements run in the pass's
// transaction, so a pass rolled back leaves the lock as it was.
class ReparosDiario::TravaDiario
{
  public:
    // Must be built after the transaction is opened, so that clearing the lock belongs to it. An
    // entity without a row, or whose lock is already null, is left alone and m_trava stays null.
    TravaDiario(const QSqlDatabase &banco, qlonglong entidade) : m_banco(banco), m_entidade(entidade)
    {
        const TabelaMemoria t = consultar(m_banco, {QStringLiteral("SELECT TRAVADIARIO "
                                                                   "FROM TABEMPRESA "
                                                                   "WHERE EMPRESA = ? "),
                                                    {entidade}});
        if (t.quantidade() > 0 && !t.nulo(0, 0)) {
            m_trava = t.valor(0, 0);
            CodigosContabilReceita::executar(m_banco,
                                             {QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = NULL "
                                                             "WHERE EMPRESA = ? "),
                                              {m_entidade}});
        }
    }
    // Called by hand before the commit, so that the old value returns within the same transaction.
    // Nothing is written when the constructor lifted nothing.
    void restaurar()
    {
        if (m_trava.isNull())
            return;
        CodigosContabilReceita::executar(m_banco, {QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? "
                                                                  "WHERE EMPRESA = ? "),
                                                   {m_trava, m_entidade}});
    }

  private:
    QSqlDatabase m_banco;
    qlonglong m_entidade;
    QVariant m_trava;
};

// porData picks the way of numbering: true gives a new number per date, false gives one new number
// to the whole scope.
ReparosDiario::ReparosDiario(const QSqlDatabase &banco, const CodigosContabilReceita::EscopoDiario &escopo,
                             int tipoCarga, qlonglong entidade, bool porData)
    : m_banco(banco), m_escopo(escopo), m_tipoCarga(tipoCarga), m_entidade(entidade), m_porData(porData)
{
}

ReparosDiario::~ReparosDiario() = default;

// Gathers in one row the answers the repairs would otherwise ask for one by one. It returns no
// value when the result is not a single row or when a decimal column has more than two places; the
// repairs then fall back on their own tests.
std::optional<ReparosDiario::Exame> ReparosDiario::examinar() const
{
    // Per line: the unnumbered lines' sums, every line's, the lines of event 5.R.006, of group 0 and the
    // automatic lines of kind 10 counted.
    const QString AUTOMATICAS =
        QStringLiteral("COUNT(CASE WHEN A.IE = '10' AND A.AUTOMA IS NOT NULL THEN 1 END) AS AUTOMATICAS ");
    // By date, the lines are first summed per date and entry number, so that the unbalanced entries' sums
    // come out too; merging, the scope's whole sums tell it.
    const QString linhas = QStringLiteral(
        "SUM(CASE WHEN (%1SEQ_SAGRES IS NULL) OR (%1SEQ_SAGRES = 0) THEN %1DEBITO END) AS SEM_NUMERO_DEBITO, "
        "SUM(CASE WHEN (%1SEQ_SAGRES IS NULL) OR (%1SEQ_SAGRES = 0) THEN %1CREDITO END) AS "
        "SEM_NUMERO_CREDITO, "
        "SUM(%1DEBITO) AS DEBITO, SUM(%1CREDITO) AS CREDITO, ");
    // Two forms of one question. By date, the inner query sums per date and number and the outer
    // one adds up the unbalanced groups: entries of 100.00/100.00 and 70.00/50.00 give
    // DESBALANCEADO_DEBITO 70.00 and DESBALANCEADO_CREDITO 50.00. The merging form reads the table
    // itself, whose columns are DEBIT and CREDI, so the two amount placeholders are replaced
    // before the bare %1; in the other order they would already read A.DEBITO and A.CREDITO and
    // the replacements would find nothing.
    const FragmentoSQL consulta =
        m_porData
            ? juntar({texto(QStringLiteral("SELECT ") + linhas.arg(QStringLiteral("G.")) +
                            QStringLiteral(
                                "SUM(CASE WHEN COALESCE(G.DEBITO, 0) <> COALESCE(G.CREDITO, 0) "
                                "THEN G.DEBITO END) AS DESBALANCEADO_DEBITO, "
                                "SUM(CASE WHEN COALESCE(G.DEBITO, 0) <> COALESCE(G.CREDITO, 0) "
                                "THEN G.CREDITO END) AS DESBALANCEADO_CREDITO, "
                                "SUM(G.LINHAS_5R006) AS LINHAS_5R006, SUM(G.GRUPO_ZERO) AS GRUPO_ZERO, "
                                "SUM(G.AUTOMATICAS) AS AUTOMATICAS "
                                "FROM (SELECT A.DATAE, A.SEQ_SAGRES, "
                                "SUM(A.DEBIT) AS DEBITO, SUM(A.CREDI) AS CREDITO, "
                                "COUNT(CASE WHEN A.EVENTO = '5.R.006' THEN 1 END) AS LINHAS_5R006, "
                                "COUNT(CASE WHEN A.FONGRUPO = '0' THEN 1 END) AS GRUPO_ZERO, ") +
                            AUTOMATICAS +
                            QStringLiteral("FROM CONDIA_TCE A "
                                           "WHERE ")),
                      escopoEntidade(), texto(QStringLiteral(" GROUP BY 1, 2) G"))})
            : juntar(
                  {texto(QStringLiteral("SELECT ") +
                         QString(linhas)
                             .replace(QStringLiteral("%1DEBITO"), QStringLiteral("A.DEBIT"))
                             .replace(QStringLiteral("%1CREDITO"), QStringLiteral("A.CREDI"))
                             .replace(QStringLiteral("%1"), QStringLiteral("A.")) +
                         QStringLiteral("COUNT(CASE WHEN A.EVENTO = '5.R.006' THEN 1 END) AS LINHAS_5R006, "
                                        "COUNT(CASE WHEN A.FONGRUPO = '0' THEN 1 END) AS GRUPO_ZERO, ") +
                         AUTOMATICAS +
                         QStringLiteral("FROM CONDIA_TCE A "
                                        "WHERE ")),
                   escopoEntidade()});
    const TabelaMemoria t = consultar(m_banco, consulta);
    if (t.quantidade() != 1)
        return std::nullopt;
    // The tests cast their sums to two decimals: answered here only while that is exact.
    for (const DefCampo &d : t.campos())
        if (d.tipo == TipoCampo::Decimal && d.decimais > 2)
            return std::nullopt;
    // SUM gives null when its CASE picked no line, as in a scope without unnumbered lines, so null
    // is read as zero.
    const auto valor = [&t](const char *coluna) {
        const int k = t.campoObrigatorio(QLatin1String(coluna));
        return t.nulo(0, k) ? Decimal() : Decimal::deTexto(t.texto(0, k));
    };
    const auto algum = [&t](const char *coluna) {
        return t.texto(0, QLatin1String(coluna)).toLongLong() > 0;
    };
    Exame e;
    e.semNumero = !valor("SEM_NUMERO_DEBITO").ehZero() || !valor("SEM_NUMERO_CREDITO").ehZero();
    if (m_porData) {
        e.desbalanceados =
            !valor("DESBALANCEADO_DEBITO").ehZero() || !valor("DESBALANCEADO_CREDITO").ehZero();
    } else {
        // Merging weighs the scope as one: entries of 100.00/80.00 and 80.00/100.00 add up to
        // 180.00 on both sides, so nothing is reported although neither balances alone.
        const Decimal d = valor("DEBITO"), c = valor("CREDITO");
        e.desbalanceados = d != c && (!d.ehZero() || !c.ehZero());
    }
    // Lines of the event are rare: when there are some, their own test reads them.
    e.evento5R006 = algum("LINHAS_5R006") ? std::optional<bool>() : std::optional<bool>(false);
    e.grupoZero = algum("GRUPO_ZERO");
    // Kept as a count and not as a yes or no, because numerarAutomaticos compares it with its
    // limit of two.
    e.automaticas = t.texto(0, QStringLiteral("AUTOMATICAS")).toLongLong();
    return e;
}

// The order matters. Unnumbered lines come first, because the merges pick entries by SEQ_SAGRES =
// ?, which in SQL does not match null. The entry formed from a date's loose lines may itself be
// unbalanced, and unirDesbalanceados then takes it up. Each repair commits on its own, so a
// failure in a later one leaves the earlier ones in place.
void ReparosDiario::executar()
{
    // The first four repairs look at the same lines: one reading answers their tests while no repair has
    // changed the journal; after a repair the next tests read it again.
    m_exame = examinar();
    numerarSemNumero();
    unirDesbalanceados();
    unirEvento5R006();
    corrigirGrupoRecurso();
    if (m_tipoCarga == CargaMensal)
        numerarAutomaticos();
    if (m_tipoCarga == CargaInicial)
        unirAberturaRecursos();
    // The examination describes the journal as this run found it and must not answer for a later
    // run.
    m_exame.reset();
}

// Meant to stand right after a WHERE: the scope's condition opens the text and the entity's is
// added with AND, its parameter coming last.
FragmentoSQL ReparosDiario::escopoEntidade() const
{
    return juntar({m_escopo.condicao, {QStringLiteral(" AND A.UG = ? "), {m_entidade}}});
}

// Gives the highest number in use within the entity and scope, not the next one: callers add one
// before writing. With no numbered line it is 0, so numbering starts at 1.
qlonglong ReparosDiario::proximaSequencia() const
{
    const TabelaMemoria t = consultar(
        m_banco, juntar({texto(QStringLiteral("SELECT COALESCE(MAX(A.SEQ_SAGRES), 0) AS PROXIMASEQUENCIA "
                                              "FROM CONDIA_TCE A "
                                              "WHERE ")),
                         m_escopo.condicao,
                         {QStringLiteral(" AND UG = ? "), {m_entidade}}}));
    return t.quantidade() > 0 ? t.texto(0, 0).toLongLong() : 0;
}

// Walks the rows and moves to a new number whenever the date changes, so entries of one date end
// up sharing a number. With 40 as the highest number and rows 03.05/12, 03.05/17 and 07.05/20, the
// first two become 41 and the third 42. A date is compared with the previous row's alone, so the
// walk must bring the rows of one date together.
void ReparosDiario::numerarPorData(const FragmentoSQL &caminhada, const ComandoPorData &comando)
{
    qlonglong n = proximaSequencia();
    const TabelaMemoria linhas = consultar(m_banco, caminhada);
    QString dataAnterior;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const QVariant data = linhas.valor(i, QStringLiteral("DATAE"));
        // Reduced to the day, so that a time within the value cannot split a date. The first row
        // differs from the empty starting text and so takes the highest number plus one.
        const QString d = data.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (d != dataAnterior) {
            ++n;
            dataAnterior = d;
        }
        // The old number goes along for the command that matches on it; the one for unnumbered
        // lines leaves it aside.
        CodigosContabilReceita::executar(m_banco,
                                         comando(n, data, linhas.valor(i, QStringLiteral("SEQ_SAGRES"))));
    }
}

// Turns the lines without a number into entries, one per date or a single one for the scope, so
// that the merges after it can address them by number.
void ReparosDiario::numerarSemNumero()
{
    const FragmentoSQL escopo = escopoEntidade();
    // The examination answers when there is one; otherwise the same test runs as a query. It looks
    // at sums, so unnumbered lines whose debits and credits both add up to zero stay as they are.
    if (m_exame ? !m_exame->semNumero
                : !temValores(consultar(m_banco, juntar({texto(SOMAS), escopo, texto(SEM_NUMERO)}))))
        return;
    // The numbers about to be written change the sums per entry, so the examination no longer
    // holds for the repairs that follow.
    m_exame.reset();
    TransacaoGravacao transacao(m_banco);
    TravaDiario trava(m_banco, m_entidade);
    if (m_porData) {
        // Each date's unnumbered lines take one number.
        numerarPorData(
            // In date order, so that the numbers follow the dates rather than where the rows are stored.
            juntar({texto(QStringLiteral("SELECT A.DATAE, A.SEQ_SAGRES "
                                         "FROM CONDIA_TCE A "
                                         "WHERE ")),
                    escopo, texto(SEM_NUMERO + QStringLiteral("ORDER BY 1 "))}),
            [&](qlonglong n, const QVariant &data, const QVariant &) {
                // The no-number condition is repeated here so that lines of the same date that
                // already have a number keep it.
                return juntar({{RENUMERA + QStringLiteral("WHERE "), {n}},
                               escopo,
                               {QStringLiteral(" AND A.DATAE = ? "), {data}},
                               texto(SEM_NUMERO)});
            });
    } else {
        // Every unnumbered line of the scope takes the one number.
        const qlonglong n = proximaSequencia() + 1;
        const TabelaMemoria linhas =
            consultar(m_banco, juntar({texto(QStringLiteral("SELECT DISTINCT A.SEQ_SAGRES "
                                                            "FROM CONDIA_TCE A "
                                                            "WHERE ")),
                                       escopo, texto(SEM_NUMERO)}));
        for (int i = 0; i < linhas.quantidade(); ++i)
            CodigosContabilReceita::executar(
                m_banco, juntar({{RENUMERA + QStringLiteral("WHERE "), {n}}, escopo, texto(SEM_NUMERO)}));
    }
    // The lock goes back before the commit, so no committed state shows it lifted.
    trava.restaurar();
    transacao.confirmarOuFalhar();
}

// Joins the entries whose debits and credits differ, so that they can balance one another: an
// entry of 100.00/80.00 and one of 80.00/100.00 on the same date become one of 180.00/180.00.
// Numbers change and amounts do not, so a date that does not balance as a whole still does not
// afterwards.
void ReparosDiario::unirDesbalanceados()
{
    const FragmentoSQL escopo = escopoEntidade();
    const FragmentoSQL teste =
        m_porData ? juntar({texto(QStringLiteral("SELECT A.DATAE, A.SEQ_SAGRES, ") + SOMAS_DEBITO_CREDITO +
                                  QStringLiteral("FROM CONDIA_TCE A "
                                                 "WHERE ")),
                            escopo, texto(QStringLiteral(" GROUP BY 1, 2 ") + DESBALANCEADO)})
                  // Merging: only when the whole scope does not balance.
                  : juntar({texto(SOMAS), escopo, texto(QLatin1Char(' ') + DESBALANCEADO)});
    if (m_exame ? !m_exame->desbalanceados : !temValores(consultar(m_banco, teste)))
        return;
    m_exame.reset();
    TransacaoGravacao transacao(m_banco);
    TravaDiario trava(m_banco, m_entidade);
    // Without a filter, an entry's balance is taken over its whole set of lines in the scope.
    unirLancamentos(escopo, QString());
    trava.restaurar();
    transacao.confirmarOuFalhar();
}

// Repeats the merge for entries with lines of event 5.R.006. The balance is weighed over the
// event's lines alone, so an entry that balances as a whole can still be chosen, and its other
// lines in the scope then move with it.
void ReparosDiario::unirEvento5R006()
{
    const FragmentoSQL escopo = escopoEntidade();
    const FragmentoSQL teste =
        juntar({texto(QStringLiteral("SELECT A.SEQ_SAGRES, ") + SOMAS_DEBITO_CREDITO +
                      QStringLiteral("FROM CONDIA_TCE A "
                                     "WHERE ")),
                escopo, texto(EVENTO_5R006 + QStringLiteral("GROUP BY 1 ") + DESBALANCEADO)});
    // An optional within an optional: the condition asks whether evento5R006 holds a value, not
    // whether that value is true. When it is empty, lines of the event exist but their balance is
    // unknown, and the query decides.
    if (m_exame && m_exame->evento5R006 ? !*m_exame->evento5R006 : !temValores(consultar(m_banco, teste)))
        return;
    m_exame.reset();
    // The renumbering keeps to the walk's entity and scope; the event only chooses the entries.
    TransacaoGravacao transacao(m_banco);
    unirLancamentos(escopo, EVENTO_5R006);
    transacao.confirmarOuFalhar();
}

// Does the renumbering for both merges, inside the transaction their caller has opened. The filter
// takes part in choosing the entries and is left out of the updates, which use the scope alone.
void ReparosDiario::unirLancamentos(const FragmentoSQL &escopo, const QString &filtro)
{
    if (m_porData) {
        numerarPorData(juntar({texto(QStringLiteral("SELECT A.DATAE, A.SEQ_SAGRES "
                                                    "FROM CONDIA_TCE A "
                                                    "WHERE ")),
                               escopo, texto(filtro + AGRUPA_2)}),
                       renumerarNaData(escopo));
        return;
    }
    // Taken once before the loop, so the chosen entries share it: with 40 as the highest number,
    // unbalanced entries 12 and 17 both become 41.
    const qlonglong n = proximaSequencia() + 1;
    const TabelaMemoria linhas =
        consultar(m_banco, juntar({texto(QStringLiteral("SELECT DISTINCT A.SEQ_SAGRES "
                                                        "FROM CONDIA_TCE A "
                                                        "WHERE ")),
                                   escopo, texto(filtro + AGRUPA_1)}));
    for (int i = 0; i < linhas.quantidade(); ++i)
        CodigosContabilReceita::executar(
            m_banco, juntar({{RENUMERA + QStringLiteral("WHERE "), {n}},
                             escopo,
                             {QStringLiteral(" AND A.SEQ_SAGRES = ? "), {linhas.valor(i, 0)}}}));
}

// Moves the scope's lines of resource group 0 to group 1. The examination is kept, since this
// touches neither the entry numbers nor the fields behind the count that numerarAutomaticos reads
// next.
void ReparosDiario::corrigirGrupoRecurso()
{
    // Without an examination the update runs straight away; it matches no row when there is
    // nothing to change.
    if (m_exame && !m_exame->grupoZero)
        return;
    TransacaoGravacao transacao(m_banco);
    CodigosContabilReceita::executar(
        m_banco, juntar({texto(QStringLiteral("UPDATE CONDIA_TCE A SET A.FONGRUPO = '1' "
                                              "WHERE ")),
                         escopoEntidade(), texto(QStringLiteral(" AND A.FONGRUPO = '0' "))}));
    transacao.confirmarOuFalhar();
}

// Splits crowded entries by their automatic origin. If entry 50 holds three kind-10 lines, two
// with AUTOMA 7 and one with AUTOMA 8, and 60 is the highest number, the lines of one value become
// entry 61 and those of the other 62.
void ReparosDiario::numerarAutomaticos()
{
    // An entry is renumbered only when it has more than two such lines: with two or fewer in the whole
    // scope (the month's kind-10 lines are lines of the monthly scope) none has.
    if (m_exame && m_tipoCarga == CargaMensal && m_exame->automaticas <= 2)
        return;
    const FragmentoSQL entidade{QStringLiteral("A.UG = ? "), {m_entidade}};
    // Shared by two queries: its GROUP BY 1 means the number in the count and AUTOMA in the list
    // after it, so the first selected column decides the grouping.
    const FragmentoSQL k = juntar({texto(QStringLiteral(" AND A.IE = '10' "
                                                        "AND ")),
                                   m_escopo.periodo,
                                   texto(QStringLiteral(" AND A.AUTOMA IS NOT NULL "
                                                        "GROUP BY 1 "))});
    const TabelaMemoria contagem =
        consultar(m_banco, juntar({texto(QStringLiteral("SELECT A.SEQ_SAGRES, COUNT(*) AS QTD "
                                                        "FROM CONDIA_TCE A "
                                                        "WHERE ")),
                                   entidade, k}));
    // One entry with more than two such lines is enough; the renumbering then covers the period's
    // automatic entries and not just the crowded one.
    bool renumerar = false;
    for (int i = 0; i < contagem.quantidade() && !renumerar; ++i)
        renumerar = contagem.texto(i, QStringLiteral("QTD")).toLongLong() > 2;
    if (!renumerar)
        return;
    const TabelaMemoria automaticos =
        consultar(m_banco, juntar({texto(QStringLiteral("SELECT A.AUTOMA, ") + SOMAS_DEBITO_CREDITO +
                                         QStringLiteral("FROM CONDIA_TCE A "
                                                        "WHERE ")),
                                   entidade, k}));
    TransacaoGravacao transacao(m_banco);
    // Each automatic entry's kind-10 lines of the month take a fresh number.
    for (int i = 0; i < automaticos.quantidade(); ++i) {
        // Read again in each round, because the update of the round before has raised the highest
        // number; a value kept from before the loop would give the entries one number.
        const qlonglong n = proximaSequencia() + 1;
        CodigosContabilReceita::executar(
            m_banco, juntar({{RENUMERA + QStringLiteral("WHERE "), {n}},
                             entidade,
                             texto(QStringLiteral(" AND A.IE = '10' "
                                                  "AND ")),
                             m_escopo.periodo,
                             {QStringLiteral(" AND A.AUTOMA = ? "), {automaticos.valor(i, 0)}}}));
    }
    transacao.confirmarOuFalhar();
}

// Brings a resource's split opening back into one entry. Where a resource has unbalanced openings
// under numbers 5 and 8, the lines of 8 are renumbered to 5. No new number is drawn, and the query
// goes by entity and account without the load's scope.
void ReparosDiario::unirAberturaRecursos()
{
    // Per resource and number, the unbalanced openings of the resource-control accounts of the entity, the
    // lowest number of each resource first.
    const TabelaMemoria linhas = consultar(
        m_banco,
        {QStringLiteral("SELECT FONGRUPO || FONCODIGO || FONRO AS FR, SEQ_SAGRES, SUM(DEBIT), SUM(CREDI) "
                        "FROM CONDIA_TCE "
                        "WHERE (IE = '1') "
                        "AND UG = ? "
                        "AND BALCO IN ('72111000000', '72112000000', '72113000000', '82111010000', "
                        "'82111020000', '82112010000', '82112020000', '82113010000', '82113020000', "
                        "'82113030000', '82114000000') "
                        "GROUP BY 1, 2, UG "
                        "HAVING CAST(SUM(DEBIT) AS DECIMAL(18,2)) <> CAST(SUM(CREDI) AS DECIMAL(18,2)) "
                        "ORDER BY 1, 2"),
         {m_entidade}});
    // Row 0 seeds the variables below, so an empty result must leave here.
    if (linhas.quantidade() == 0)
        return;
    TransacaoGravacao transacao(m_banco);
    // The resource's last unbalanced number joins its first.
    auto unir = [&](const QVariant &primeiro, const QVariant &ultimo, const QVariant &fonte) {
        CodigosContabilReceita::executar(m_banco, {QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = ? "
                                                                  "WHERE (SEQ_SAGRES = ?) "
                                                                  "AND (FONGRUPO || FONCODIGO || FONRO = ?) "
                                                                  "AND UG = ? "),
                                                   {primeiro, ultimo, fonte, m_entidade}});
    };
    // Three values follow the walk: the resource being read, its first number and the latest one
    // seen.
    QVariant fonteAnterior = linhas.valor(0, 0);
    QVariant primeiro = linhas.valor(0, 1);
    QVariant atual = primeiro;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const QVariant fonte = linhas.valor(i, 0);
        // A change of resource closes the one before, so the update runs before the variables move
        // on. This needs the query's order by resource and then number; otherwise a resource could
        // be closed too early or start from a number that is not its lowest.
        if (fonte != fonteAnterior) {
            unir(primeiro, atual, fonteAnterior);
            fonteAnterior = fonte;
            primeiro = linhas.valor(i, 1);
        }
        atual = linhas.valor(i, 1);
    }
    // The loop writes on a change of resource, so the last one is still open here. For a resource
    // with a single unbalanced number, both numbers are equal and the update leaves it as it was.
    unir(primeiro, atual, fonteAnterior);
    transacao.confirmarOuFalhar();
}
