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

const QString SOMAS = QStringLiteral("select cast( coalesce(sum(a.debit),0) as decimal(18,2) ) as Debito , "
                                     "cast( coalesce(sum(a.credi),0) as decimal(18,2) ) as Credito   from "
                                     "condia_tce a  where ");
const QString SEM_NUMERO = QStringLiteral("  and ((a.seq_sagres is null) or (a.seq_sagres = 0)) ");
const QString DESBALANCEADO = QStringLiteral(
    "having cast( coalesce(sum(a.debit),0) as decimal(18,2) ) <> cast( coalesce(sum(a.credi),0) "
    "as decimal(18,2) )");
const QString AGRUPA_1 = QStringLiteral(" group by 1 having cast(sum(a.debit) as decimal(18,2)) <> cast( "
                                        "sum(a.credi) as decimal(18,2)) ");
const QString AGRUPA_2 = QStringLiteral(" group by 1,2 having cast(sum(a.debit) as decimal(18,2)) <> cast( "
                                        "sum(a.credi) as decimal(18,2)) ");
const QString RENUMERA = QStringLiteral("update condia_tce a set a.seq_sagres = ? ");
const QString EVENTO_5R006 = QStringLiteral("   and a.evento = '5.R.006' ");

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
    return !debito.ehZero() || !credito.ehZero();
}

// The renumbering of an entry's lines of one date, inside the walk's entity and scope.
std::function<FragmentoSQL(qlonglong, const QVariant &, const QVariant &)>
renumerarNaData(const FragmentoSQL &escopo)
{
    return [escopo](qlonglong n, const QVariant &data, const QVariant &numero) {
        return juntar({{RENUMERA + QStringLiteral(" where "), {n}},
                       escopo,
                       {QStringLiteral("   and a.seq_sagres = ?    and a.datae = ? "), {numero, data}}});
    };
}

} // namespace

// Lifts the entity's journal lock for the pass and puts it back; both statements run in the pass's
// transaction, so a pass rolled back leaves the lock as it was.
class ReparosDiario::TravaDiario
{
  public:
    TravaDiario(const QSqlDatabase &banco, qlonglong entidade) : m_banco(banco), m_entidade(entidade)
    {
        const TabelaMemoria t = consultar(
            m_banco, {QStringLiteral("select TRAVADIARIO from tabEmpresa  where Empresa = ? "), {entidade}});
        if (t.quantidade() > 0 && !t.nulo(0, 0)) {
            m_trava = t.valor(0, 0);
            CodigosContabilReceita::executar(
                m_banco, {QStringLiteral("update tabEmpresa set TRAVADIARIO = null  where Empresa = ? "),
                          {m_entidade}});
        }
    }
    void restaurar()
    {
        if (m_trava.isNull())
            return;
        CodigosContabilReceita::executar(
            m_banco, {QStringLiteral("update tabEmpresa set TRAVADIARIO = ?  where Empresa = ? "),
                      {m_trava, m_entidade}});
    }

  private:
    QSqlDatabase m_banco;
    qlonglong m_entidade;
    QVariant m_trava;
};

ReparosDiario::ReparosDiario(const QSqlDatabase &banco, const CodigosContabilReceita::EscopoDiario &escopo,
                             int tipoCarga, qlonglong entidade, bool porData)
    : m_banco(banco), m_escopo(escopo), m_tipoCarga(tipoCarga), m_entidade(entidade), m_porData(porData)
{
}

void ReparosDiario::executar()
{
    numerarSemNumero();
    unirDesbalanceados();
    unirEvento5R006();
    corrigirGrupoRecurso();
    if (m_tipoCarga == CargaMensal)
        numerarAutomaticos();
    if (m_tipoCarga == CargaInicial)
        unirAberturaRecursos();
}

FragmentoSQL ReparosDiario::escopoEntidade() const
{
    return juntar({m_escopo.condicao, {QStringLiteral("   and a.ug = ? "), {m_entidade}}});
}

qlonglong ReparosDiario::proximaSequencia() const
{
    const TabelaMemoria t = consultar(
        m_banco, juntar({texto(QStringLiteral("select coalesce( max(a.seq_sagres), 0 ) as ProximaSequencia   "
                                              "from condia_tce a  where ")),
                         m_escopo.condicao,
                         {QStringLiteral("   and ug = ? "), {m_entidade}}}));
    return t.quantidade() > 0 ? t.texto(0, 0).toLongLong() : 0;
}

void ReparosDiario::numerarPorData(const FragmentoSQL &caminhada, const ComandoPorData &comando)
{
    qlonglong n = proximaSequencia();
    const TabelaMemoria linhas = consultar(m_banco, caminhada);
    QString dataAnterior;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const QVariant data = linhas.valor(i, QStringLiteral("DATAE"));
        const QString d = data.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (d != dataAnterior) {
            ++n;
            dataAnterior = d;
        }
        CodigosContabilReceita::executar(m_banco,
                                         comando(n, data, linhas.valor(i, QStringLiteral("SEQ_SAGRES"))));
    }
}

void ReparosDiario::numerarSemNumero()
{
    const FragmentoSQL escopo = escopoEntidade();
    if (!temValores(consultar(m_banco, juntar({texto(SOMAS), escopo, texto(SEM_NUMERO)}))))
        return;
    TransacaoGravacao transacao(m_banco);
    TravaDiario trava(m_banco, m_entidade);
    if (m_porData) {
        // Each date's unnumbered lines take one number.
        numerarPorData(
            // In date order, so that the numbers follow the dates rather than where the rows are stored.
            juntar({texto(QStringLiteral("select a.datae,a.seq_Sagres    from condia_tce a  where ")), escopo,
                    texto(SEM_NUMERO + QStringLiteral(" order by 1 "))}),
            [&](qlonglong n, const QVariant &data, const QVariant &) {
                return juntar({{RENUMERA + QStringLiteral(" where "), {n}},
                               escopo,
                               {QStringLiteral("   and a.datae = ? "), {data}},
                               texto(SEM_NUMERO)});
            });
    } else {
        // Every unnumbered line of the scope takes the one number.
        const qlonglong n = proximaSequencia() + 1;
        const TabelaMemoria linhas = consultar(
            m_banco,
            juntar({texto(QStringLiteral("select distinct a.seq_Sagres    from condia_tce a  where ")),
                    escopo, texto(SEM_NUMERO)}));
        for (int i = 0; i < linhas.quantidade(); ++i)
            CodigosContabilReceita::executar(
                m_banco, juntar({{RENUMERA + QStringLiteral(" where "), {n}}, escopo, texto(SEM_NUMERO)}));
    }
    trava.restaurar();
    transacao.confirmarOuFalhar();
}

void ReparosDiario::unirDesbalanceados()
{
    const FragmentoSQL escopo = escopoEntidade();
    const FragmentoSQL teste =
        m_porData
            ? juntar({texto(QStringLiteral("select a.datae, a.seq_sagres, cast( coalesce(sum(a.debit),0) "
                                           "as decimal(18,2) ) as Debito , cast( coalesce(sum(a.credi),0) "
                                           "as decimal(18,2) ) as Credito   from condia_tce a  where ")),
                      escopo, texto(QStringLiteral(" group by 1,2 ") + DESBALANCEADO)})
            // Merging: only when the whole scope does not balance.
            : juntar({texto(SOMAS), escopo, texto(QLatin1Char(' ') + DESBALANCEADO)});
    if (!temValores(consultar(m_banco, teste)))
        return;
    TransacaoGravacao transacao(m_banco);
    TravaDiario trava(m_banco, m_entidade);
    unirLancamentos(escopo, QString());
    trava.restaurar();
    transacao.confirmarOuFalhar();
}

void ReparosDiario::unirEvento5R006()
{
    const FragmentoSQL escopo = escopoEntidade();
    const FragmentoSQL teste =
        juntar({texto(QStringLiteral(
                    "select a.seq_sagres,        cast( coalesce(sum(a.debit),0) as decimal(18,2) ) as "
                    "Debito,        cast( coalesce(sum(a.credi),0) as decimal(18,2) ) as Credito   "
                    "from condia_tce a  where ")),
                escopo, texto(EVENTO_5R006 + QStringLiteral(" group by 1  ") + DESBALANCEADO)});
    if (!temValores(consultar(m_banco, teste)))
        return;
    // The renumbering keeps to the walk's entity and scope; the event only chooses the entries.
    TransacaoGravacao transacao(m_banco);
    unirLancamentos(escopo, EVENTO_5R006);
    transacao.confirmarOuFalhar();
}

void ReparosDiario::unirLancamentos(const FragmentoSQL &escopo, const QString &filtro)
{
    if (m_porData) {
        numerarPorData(
            juntar({texto(QStringLiteral("select a.datae,a.seq_Sagres    from condia_tce a  where ")), escopo,
                    texto(filtro + AGRUPA_2)}),
            renumerarNaData(escopo));
        return;
    }
    const qlonglong n = proximaSequencia() + 1;
    const TabelaMemoria linhas = consultar(
        m_banco, juntar({texto(QStringLiteral("select distinct a.seq_Sagres    from condia_tce a  where ")),
                         escopo, texto(filtro + AGRUPA_1)}));
    for (int i = 0; i < linhas.quantidade(); ++i)
        CodigosContabilReceita::executar(
            m_banco, juntar({{RENUMERA + QStringLiteral(" where "), {n}},
                             escopo,
                             {QStringLiteral("   and a.seq_sagres = ? "), {linhas.valor(i, 0)}}}));
}

void ReparosDiario::corrigirGrupoRecurso()
{
    TransacaoGravacao transacao(m_banco);
    CodigosContabilReceita::executar(
        m_banco, juntar({texto(QStringLiteral("update condia_tce a set a.fonGrupo = '1'  where ")),
                         escopoEntidade(), texto(QStringLiteral("   and a.fonGrupo = '0' "))}));
    transacao.confirmarOuFalhar();
}

void ReparosDiario::numerarAutomaticos()
{
    const FragmentoSQL entidade{QStringLiteral("a.ug = ? "), {m_entidade}};
    const FragmentoSQL k = juntar({texto(QStringLiteral("   and a.ie = '10'    and ")), m_escopo.periodo,
                                   texto(QStringLiteral("   and a.automa is not null  group by 1 "))});
    const TabelaMemoria contagem = consultar(
        m_banco,
        juntar({texto(QStringLiteral("select a.seq_Sagres,count(*) as qtd from condia_tce a  where ")),
                entidade, k}));
    bool renumerar = false;
    for (int i = 0; i < contagem.quantidade() && !renumerar; ++i)
        renumerar = contagem.texto(i, QStringLiteral("QTD")).toLongLong() > 2;
    if (!renumerar)
        return;
    const TabelaMemoria automaticos = consultar(
        m_banco,
        juntar({texto(QStringLiteral("select a.automa,        cast( coalesce(sum(a.debit),0) as "
                                     "decimal(18,2) ) as Debito,        cast( coalesce(sum(a.credi),0) "
                                     "as decimal(18,2) ) as Credito   from condia_tce a  where ")),
                entidade, k}));
    TransacaoGravacao transacao(m_banco);
    // Each automatic entry's kind-10 lines of the month take a fresh number.
    for (int i = 0; i < automaticos.quantidade(); ++i) {
        const qlonglong n = proximaSequencia() + 1;
        CodigosContabilReceita::executar(
            m_banco, juntar({{RENUMERA + QStringLiteral(" where "), {n}},
                             entidade,
                             texto(QStringLiteral("   and a.ie = '10'    and ")),
                             m_escopo.periodo,
                             {QStringLiteral("   and a.AUTOMA = ? "), {automaticos.valor(i, 0)}}}));
    }
    transacao.confirmarOuFalhar();
}

void ReparosDiario::unirAberturaRecursos()
{
    // Per resource and number, the unbalanced openings of the resource-control accounts of the entity, the
    // lowest number of each resource first.
    const TabelaMemoria linhas = consultar(
        m_banco,
        {QStringLiteral(
             "select fongrupo||foncodigo||fonro as fr, seq_sagres, sum(debit), sum(credi) from "
             "condia_tce where ( ie = '1' ) and ug = ? and   balco in ('72111000000',                 "
             "'72112000000',                 '72113000000',                 '82111010000',         "
             "        '82111020000',                 '82112010000',                 '82112020000', "
             "                '82113010000',                 '82113020000',                 "
             "'82113030000',                 '82114000000') group by 1,2,ug having "
             "cast(sum(debit) as decimal(18,2)) <>  cast(sum(credi) as decimal(18,2)) order by 1,2"),
         {m_entidade}});
    if (linhas.quantidade() == 0)
        return;
    TransacaoGravacao transacao(m_banco);
    // The resource's last unbalanced number joins its first.
    auto unir = [&](const QVariant &primeiro, const QVariant &ultimo, const QVariant &fonte) {
        CodigosContabilReceita::executar(
            m_banco, {QStringLiteral("update condia_tce set seq_sagres = ?  where (seq_sagres = ?)    and "
                                     "(fongrupo||foncodigo||fonro = ?)    and ug = ? "),
                      {primeiro, ultimo, fonte, m_entidade}});
    };
    QVariant fonteAnterior = linhas.valor(0, 0);
    QVariant primeiro = linhas.valor(0, 1);
    QVariant atual = primeiro;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const QVariant fonte = linhas.valor(i, 0);
        if (fonte != fonteAnterior) {
            unir(primeiro, atual, fonteAnterior);
            fonteAnterior = fonte;
            primeiro = linhas.valor(i, 1);
        }
        atual = linhas.valor(i, 1);
    }
    unir(primeiro, atual, fonteAnterior);
    transacao.confirmarOuFalhar();
}
