/*
 * Works out which programs and actions of the plan laws count at a reference date and totals their
 * goals per plan year, next to small helpers for load dates, goal changes and amounts.
 * Programa_ppa and Acoes_ppa take the same path: define the target's columns, stop if the module
 * has no law, choose the query by kind and date, drop rows whose law is not yet in force, fill the
 * caller's table. lerAnoLDO ties the LDO year to one of the four plan columns; LDO_CAMPO turns
 * that into text and Acoes_ppa uses it to leave out actions without goals. The functions keep no
 * state between calls, so each call queries the database again.
 */
#include "FuncoesPPA.h"

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "ProvedorDados.h"
#include "TabelaMemoria.h"

#include <QStringList>

#include <array>

namespace
{

// These two prefixes name the goal columns of the action table and are also the stems that
// LDO_CAMPO returns, so changing one affects both.
const QString ANO = QStringLiteral("ANO");
const QString META = QStringLiteral("META");

// The goal columns of CdsXmlAcao: "ANO1_INI" ... "META4_FIM".
QString colunaMeta(const QString &grupo, int ano, const char *parte)
{
    // For example, ANO, 2 and "INI" give "ANO2_INI". The aliases in the queries of Acoes_ppa must
    // follow the same pattern, because the results are read back through this name.
    return grupo + QString::number(ano) + QLatin1Char('_') + QLatin1String(parte);
}

bool temLeiDoModulo(const QSqlDatabase &banco, const QString &modulo)
{
    // Only existence matters, so one row is enough.
    return !ProvedorDados::consultar(
                banco, QStringLiteral("SELECT FIRST 1 CODLEI FROM PPA_CADASTRO WHERE MODULO = ?"), {modulo})
                .vazia();
}

// Whether the law is in force at the date (its DTINIALT on or before it).
bool leiEmVigor(const QSqlDatabase &banco, const QVariant &codlei, const QDate &data)
{
    // A law without DTINIALT is never in force here, since a comparison with NULL does not hold in
    // SQL.
    return !ProvedorDados::consultar(
                banco,
                QStringLiteral("SELECT FIRST 1 CODLEI FROM PPA_CADASTRO WHERE CODLEI = ? AND DTINIALT <= ?"),
                {codlei, data})
                .vazia();
}

// Which program flag counts for the module.
QString flagPrograma(const QString &alias, const QString &modulo)
{
    // Any module other than exactly "PPA" selects the LDO flag. The result is one of two fixed
    // column names, so the module's text itself never becomes part of the query.
    return alias + (modulo == QLatin1String("PPA") ? QStringLiteral(".PPA") : QStringLiteral(".LDO"));
}

} // namespace

bool somentePlanoVigente(const QString &ano)
{
    // The list is split and whole items are compared, so a fragment such as "201" does not match.
    // "2016" gives false, "2017" gives true.
    return !ANOS_COM_TODOS_OS_PLANOS.split(QLatin1Char(',')).contains(ano.trimmed());
}

int colunaAnoPlano(int ano, int anoInicial)
{
    // For a plan starting in 2018, the year 2020 gives 3, while 2017 gives 0 and 2022 gives 5; the
    // last two lie outside 1 to 4 and return 0.
    const int n = ano - anoInicial + 1;
    return n >= 1 && n <= 4 ? n : 0;
}

int mesCarga(const ContextoGeracao &ctx)
{
    return ctx.parametros().numeroMes();
}

int anoCarga(const ContextoGeracao &ctx)
{
    return ctx.parametros().numeroAno();
}

QDate ultimoDiaCarga(const ContextoGeracao &ctx)
{
    // Text that is not a number becomes day 0, which QDate rejects just as it rejects 31 in April;
    // both cases go on to the month's last day.
    const QDate dia(anoCarga(ctx), mesCarga(ctx), ctx.parametros().dia().trimmed().toInt());
    if (dia.isValid())
        return dia;
    // Stepping to the next month and one day back finds the length of the month, leap years
    // included: 1 February 2020 becomes 1 March, then 29 February. An invalid year or month yields
    // a null date, which the caller has to expect.
    const QDate primeiro(anoCarga(ctx), mesCarga(ctx), 1);
    return primeiro.isValid() ? primeiro.addMonths(1).addDays(-1) : QDate();
}

MudancaMeta mudancaMeta(const Decimal &valor)
{
    // A change of -5 gives type "2" with 5, and 5 gives type "1" with 5. The sign survives only in
    // the type, so the two must be kept together.
    if (valor.ehNegativo())
        return {QStringLiteral("2"), -valor};
    return {valor.ehZero() ? QStringLiteral("0") : QStringLiteral("1"), valor};
}

Decimal decimalDe(const QString &texto)
{
    // Blank text is settled here, before the parser sees it.
    const QString t = texto.trimmed();
    return t.isEmpty() ? Decimal(0) : Decimal::deTexto(t);
}

AnoLDO lerAnoLDO(const QSqlDatabase &banco)
{
    // Starts from the defaults of AnoLDO, which stay in place for whatever the two queries do not
    // find.
    AnoLDO r;
    const TabelaMemoria ldo = ProvedorDados::consultar(
        banco,
        QStringLiteral(
            "SELECT FIRST 1 ANOINI, CODLEI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO'"));
    if (!ldo.vazia()) {
        r.ano = ldo.texto(0, QStringLiteral("ANOINI")).trimmed().toInt();
        r.lei = ldo.texto(0, QStringLiteral("CODLEI")).toLongLong();
    }
    const TabelaMemoria ppa = ProvedorDados::consultar(
        banco,
        QStringLiteral("SELECT FIRST 1 ANOINI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA'"));
    if (ppa.vazia())
        return r;
    // Set even when the LDO year falls outside the plan, so that callers can tell "no plan law"
    // from "year not in the plan" (coluna 0).
    r.temPlano = true;
    const int inicio = ppa.texto(0, QStringLiteral("ANOINI")).trimmed().toInt();
    // With an LDO year of 2020 and a plan starting in 2018, coluna becomes 3 and exercicio 2018 +
    // 3 - 1 = 2020.
    r.coluna = colunaAnoPlano(r.ano, inicio);
    if (r.coluna > 0)
        r.exercicio = inicio + r.coluna - 1;
    return r;
}

QString LDO_CAMPO(const AnoLDO &ano, const QString &parte)
{
    const QString p = parte.trimmed().toUpper();
    if (p == QLatin1String("CAMPO") || p == QLatin1String("META")) {
        if (!ano.temPlano)
            return QStringLiteral("0000");
        if (ano.coluna == 0)
            return QString();
        return (p == QLatin1String("CAMPO") ? ANO : META) + QString::number(ano.coluna);
    }
    if (p == QLatin1String("EXERC"))
        return QString::number(ano.exercicio);
    // The law's code is given only when a plan law exists too; otherwise the text is "0", even if
    // an LDO law was found.
    if (p == QLatin1String("LEI"))
        return QString::number(ano.temPlano ? ano.lei : 0);
    return QString();
}

QString LDO_CAMPO(const QSqlDatabase &banco, const QString &parte)
{
    return LDO_CAMPO(lerAnoLDO(banco), parte);
}

QDate dataReferenciaPPA(const QString &data)
{
    QString t = data.trimmed();
    if (t.isEmpty())
        return QDate();
    // Both separators are brought to one form, so a single format does the parsing.
    t.replace(QLatin1Char('/'), QLatin1Char('.'));
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    // The message carries the text as received, not the normalised copy.
    if (!d.isValid())
        throw ErroAplicacao(QStringLiteral("Data de referência do PPA inválida: ") + data);
    return d;
}

TabelaMemoria &Programa_ppa(const QSqlDatabase &banco, const QString &data, const QString &modulo,
                            const QString &tipo, TabelaMemoria &destino)
{
    // The columns are defined before the first return, so a caller gets a table with its fields
    // even when the module has no law.
    destino.definirCampos(TDMAplic2017::camposXMLProg());
    if (!temLeiDoModulo(banco, modulo))
        return destino;

    const QDate referencia = dataReferenciaPPA(data);
    const bool novo = tipo.trimmed().toUpper() == QLatin1String("NOVO");
    const QString flag = flagPrograma(QStringLiteral("A"), modulo) + QStringLiteral(" = 'S' ");
    const QString colunas = QStringLiteral(
        "SELECT A.CODPROG, A.CODLEI, A.PROGRAMA, A.PPA, A.JUSTIF, A.LDO, A.CODLEI_LDO, A.TIPO_LANC ");

    QString sql;
    QVariantList parametros;
    if (!referencia.isValid()) {
        sql = colunas + QStringLiteral("FROM PPA_PROGRAMA A WHERE ") +
              (novo ? QStringLiteral("A.TIPO_LANC = 'NV'") : QStringLiteral("A.TIPO_LANC = 'AL'")) +
              QStringLiteral(" AND ") + flag + QStringLiteral("ORDER BY A.CODPROG ASCENDING");
    } else {
        // Programs excluded by a law in force at the date are out of both parts.
        const QString semExcluidos = QStringLiteral(
            "AND A.CODPROG NOT IN (SELECT PPA_PROGALT.CODPROG FROM PPA_PROGALT INNER JOIN PPA_CADASTRO ON "
            "PPA_CADASTRO.CODLEI = PPA_PROGALT.CODLEI WHERE PPA_PROGALT.SITUACAO = 'EX' AND "
            "PPA_CADASTRO.DTINIALT <= ? AND PPA_CADASTRO.DTINIALT IS NOT NULL) ");
        if (novo) {
            // The plan's own programs are joined with those included by laws in force at the date.
            // Each part carries its own exclusion filter, and the union is sorted by position,
            // where column 1 is CODPROG.
            sql = colunas + QStringLiteral("FROM PPA_PROGRAMA A WHERE A.TIPO_LANC = 'NV' AND ") + flag +
                  semExcluidos + QStringLiteral("UNION ALL ") + colunas +
                  QStringLiteral("FROM PPA_PROGRAMA A INNER JOIN PPA_CADASTRO B ON B.CODLEI = A.CODLEI WHERE "
                                 "A.TIPO_LANC = 'IN' AND B.DTINIALT <= ? AND ") +
                  flag + semExcluidos + QStringLiteral("ORDER BY 1 ASCENDING");
            // One date per placeholder: the exclusion of the first part, DTINIALT of the second
            // part, then the exclusion of the second part. A change to the query's conditions must
            // keep this list in step.
            parametros << referencia << referencia << referencia;
        } else {
            // Both parts would read the altering programs alike: they are read once.
            sql = colunas + QStringLiteral("FROM PPA_PROGRAMA A WHERE A.TIPO_LANC = 'AL' AND ") + flag +
                  semExcluidos + QStringLiteral("ORDER BY 1 ASCENDING");
            parametros << referencia;
        }
    }

    const TabelaMemoria programas = ProvedorDados::consultar(banco, sql, parametros);
    for (int i = 0; i < programas.quantidade(); ++i) {
        // A program of an altering law counts from the date the law is in force.
        if (programas.texto(i, QStringLiteral("TIPO_LANC")).trimmed() == QLatin1String("AL") &&
            !(referencia.isValid() &&
              leiEmVigor(banco, programas.valor(i, QStringLiteral("CODLEI")), referencia)))
            continue;
        const int r = destino.acrescentar();
        for (const char *campo :
             {"CODPROG", "CODLEI", "PROGRAMA", "JUSTIF", "PPA", "LDO", "TIPO_LANC", "CODLEI_LDO"})
            destino.definir(r, QLatin1String(campo), programas.valor(i, QLatin1String(campo)));
    }
    destino.mesclarAlteracoes();
    return destino;
}

TabelaMemoria &Acoes_ppa(const QSqlDatabase &banco, const QString &data, const QString &modulo,
                         const QString &tipo, TabelaMemoria &destino)
{
    // Reads the LDO year anew on each call and leaves the entity at 0, which means every entity. A
    // caller that runs through several entities can read it once and use the longer form.
    return Acoes_ppa(banco, data, modulo, tipo, destino, lerAnoLDO(banco));
}

TabelaMemoria &Acoes_ppa(const QSqlDatabase &banco, const QString &data, const QString &modulo,
                         const QString &tipo, TabelaMemoria &destino, const AnoLDO &anoLdo,
                         qlonglong entidade)
{
    destino.definirCampos(TDMAplic2017::camposXmlAcao());
    if (!temLeiDoModulo(banco, modulo))
        return destino;

    const QDate referencia = dataReferenciaPPA(data);
    const bool novo = tipo.trimmed().toUpper() == QLatin1String("NOVO");
    QString colunas =
        QStringLiteral("SELECT A.PROJATIV, A.CODLEI, A.CODACAO, A.CODPROG, A.EMPRESA, A.FUNCAO, "
                       "A.SUBFUNCAO, A.TIPO_LANC");
    // Adds the goal sums as columns nine onwards, so the eight plain columns before them keep the
    // positions that the GROUP BY counts on.
    for (int n = 1; n <= 4; ++n)
        colunas +=
            QStringLiteral(", COALESCE(SUM(A.META%1),0) AS META%1_INI, COALESCE(SUM(A.ANO%1),0) AS ANO%1_INI")
                .arg(n);
    const QString origem =
        QStringLiteral(" FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG WHERE ");
    // The entity's placeholder sits in this fragment, which comes before the exclusion filter in
    // the queries; the entity must therefore be bound before the date.
    const QString flag = QStringLiteral(" AND ") + flagPrograma(QStringLiteral("B"), modulo) +
                         QStringLiteral(" = 'S' ") +
                         (entidade != 0 ? QStringLiteral("AND A.EMPRESA = ? ") : QString());
    const QVariantList daEntidade = entidade != 0 ? QVariantList{entidade} : QVariantList{};
    // The positions stand for the eight plain columns of the SELECT. Adding or moving one of those
    // means changing this list too.
    const QString grupo = QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ");
    const QString semExcluidas = QStringLiteral(
        "AND A.CODACAO NOT IN (SELECT PPA_ACAOALT.CODACAO FROM PPA_ACAOALT INNER JOIN PPA_CADASTRO ON "
        "PPA_CADASTRO.CODLEI = PPA_ACAOALT.CODLEI WHERE PPA_CADASTRO.DTINIALT <= ? AND PPA_ACAOALT.SITUACAO "
        "= 'EX') ");

    QString sql;
    QVariantList parametros;
    if (!referencia.isValid()) {
        sql = colunas + origem +
              (novo ? QStringLiteral("A.TIPO_LANC = 'NV'") : QStringLiteral("A.TIPO_LANC IN ('IN','AL')")) +
              flag + grupo;
        parametros << daEntidade;
    } else if (novo) {
        sql = colunas + origem + QStringLiteral("A.TIPO_LANC = 'NV'") + flag + semExcluidas + grupo +
              QStringLiteral("UNION ALL ") + colunas + origem + QStringLiteral("A.TIPO_LANC = 'IN'") + flag +
              semExcluidas + grupo + QStringLiteral("ORDER BY 1 ASCENDING");
        // Each part of the union takes the entity, then the date. For entity 5 the values are 5,
        // date, 5, date; for entity 0 the list is empty and adds nothing, leaving date, date.
        parametros << daEntidade << referencia << daEntidade << referencia;
    } else {
        // Including and altering actions, each read once, so that its goals count once.
        sql = colunas + origem + QStringLiteral("A.TIPO_LANC IN ('IN','AL')") + flag + semExcluidas + grupo +
              QStringLiteral("ORDER BY 1 ASCENDING");
        parametros << daEntidade << referencia;
    }
    const TabelaMemoria acoes = ProvedorDados::consultar(banco, sql, parametros);

    const bool ldo = modulo.trimmed().toUpper() != QLatin1String("PPA");
    // Stays false for the PPA module, whose goals are therefore never replaced by zero.
    bool ldoZero = false;
    if (ldo) {
        const TabelaMemoria parametro =
            ProvedorDados::consultar(banco, QStringLiteral("SELECT FIRST 1 LDO_ZERO FROM PPA_PARAMETRO"));
        ldoZero = !parametro.vazia() &&
                  parametro.texto(0, QStringLiteral("LDO_ZERO")).trimmed() == QLatin1String("S");
    }

    // CODACAO is not in the key, so different actions that agree in these six fields end up summed
    // in one row.
    const QStringList chave{QStringLiteral("PROJATIV"), QStringLiteral("CODLEI"),
                            QStringLiteral("CODPROG"),  QStringLiteral("EMPRESA"),
                            QStringLiteral("FUNCAO"),   QStringLiteral("SUBFUNCAO")};
    for (int i = 0; i < acoes.quantidade(); ++i) {
        // Goals of the four years: initial and the alterations of laws in force at the date.
        std::array<std::array<Decimal, 4>, 2> inicial, alteracao;
        for (int n = 1; n <= 4; ++n) {
            // The first index is the kind of goal, 0 for ANO and 1 for META, and the second is the
            // plan year less one. The writing loop below relies on the same order.
            inicial[0][n - 1] = decimalDe(acoes.texto(i, colunaMeta(ANO, n, "INI")));
            inicial[1][n - 1] = decimalDe(acoes.texto(i, colunaMeta(META, n, "INI")));
            alteracao[0][n - 1] = alteracao[1][n - 1] = Decimal(0);
        }
        // Without a date no alteration is read, and the final goals equal the initial ones.
        if (referencia.isValid()) {
            QString somas = QStringLiteral("SELECT ");
            // The second argument is the separator, empty before the first pair of columns and a
            // comma before the others.
            for (int n = 1; n <= 4; ++n)
                somas +=
                    QStringLiteral(
                        "%2COALESCE(SUM(A.META%1),0) AS META%1_ALT, COALESCE(SUM(A.ANO%1),0) AS ANO%1_ALT")
                        .arg(n)
                        .arg(n == 1 ? QString() : QStringLiteral(", "));
            somas +=
                QStringLiteral(" FROM PPA_ACAOALT A INNER JOIN PPA_CADASTRO B ON B.CODLEI = A.CODLEI WHERE "
                               "A.CODACAO = ? AND A.CODPROG = ? AND A.SITUACAO = 'AL' AND B.DTINIALT <= ?");
            const TabelaMemoria alt =
                ProvedorDados::consultar(banco, somas,
                                         {acoes.valor(i, QStringLiteral("CODACAO")),
                                          acoes.valor(i, QStringLiteral("CODPROG")), referencia});
            // Sums without a GROUP BY return one row even when nothing matches, and COALESCE makes
            // them zero, so an action without alterations simply adds 0.
            for (int n = 1; n <= 4 && !alt.vazia(); ++n) {
                alteracao[0][n - 1] = decimalDe(alt.texto(0, colunaMeta(ANO, n, "ALT")));
                alteracao[1][n - 1] = decimalDe(alt.texto(0, colunaMeta(META, n, "ALT")));
            }
        }

        // An action included by a law counts from the date the law is in force.
        if (acoes.texto(i, QStringLiteral("TIPO_LANC")).trimmed() == QLatin1String("IN") &&
            !(referencia.isValid() &&
              leiEmVigor(banco, acoes.valor(i, QStringLiteral("CODLEI")), referencia)))
            continue;

        // Tests initial plus altered goals: 1000 altered by -1000, with a physical goal of 0,
        // leaves the action out, while a remaining physical goal keeps it. Nothing is left out
        // when LDO_ZERO is on or when the LDO year has no plan column.
        if (ldo && !ldoZero && anoLdo.coluna > 0) {
            const int k = anoLdo.coluna - 1;
            if ((inicial[0][k] + alteracao[0][k]).ehZero() && (inicial[1][k] + alteracao[1][k]).ehZero())
                continue;
        }

        QVariantList valoresChave;
        for (const QString &c :
             chave) // as the target holds them, so that the look-up compares like with like
            valoresChave << TabelaMemoria::converter(destino.campos()[destino.indiceCampo(c)],
                                                     acoes.valor(i, c));
        int r = destino.localizar(chave, valoresChave);
        if (r < 0) {
            r = destino.acrescentar();
            for (int c = 0; c < chave.size(); ++c)
                destino.definir(r, chave[c], valoresChave[c]);
            for (int n = 1; n <= 4; ++n)
                for (const QString &g : {ANO, META}) {
                    // A new row starts at zero because the loop below adds to what the row already
                    // holds.
                    destino.definir(r, colunaMeta(g, n, "INI"), QStringLiteral("0"));
                    destino.definir(r, colunaMeta(g, n, "ALT"), QStringLiteral("0"));
                }
        }
        // The row itself keeps the running totals. Two actions with the same key, initial 100 and
        // 50, altered by 0 and -20, leave INI 150, ALT -20 and FIM 130.
        for (int n = 1; n <= 4; ++n) {
            for (int g = 0; g < 2; ++g) {
                const QString grupoMeta = g == 0 ? ANO : META;
                const Decimal ini =
                    decimalDe(destino.texto(r, colunaMeta(grupoMeta, n, "INI"))) + inicial[g][n - 1];
                const Decimal alt =
                    decimalDe(destino.texto(r, colunaMeta(grupoMeta, n, "ALT"))) + alteracao[g][n - 1];
                const Decimal zero(0);
                destino.definir(r, colunaMeta(grupoMeta, n, "INI"), (ldoZero ? zero : ini).paraTexto(4));
                destino.definir(r, colunaMeta(grupoMeta, n, "ALT"), (ldoZero ? zero : alt).paraTexto(4));
                // The final goal is recomputed from both totals at each pass, not accumulated, so
                // it stays equal to INI plus ALT.
                destino.definir(r, colunaMeta(grupoMeta, n, "FIM"),
                                (ldoZero ? zero : ini + alt).paraTexto(4));
            }
        }
    }
    destino.mesclarAlteracoes();
    return destino;
}
