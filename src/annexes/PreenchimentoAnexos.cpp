/*
 * Fills and recalculates the social security tables behind annexes VII and VIII, which hold one
 * row per entity, month and year. Each of the four areas has eight values in a row: 1 to 4 are the
 * employer's opening balance, amount liquidated, amount paid and closing balance, and 5 to 8 are
 * the same for the employee. preencher takes the month's movement from the expenditure data and
 * keeps the opening balances, while atualizarSaldos carries closing balances from month to month
 * through a year. Both work on the chain's table in memory and finish in gravar, so a month filled
 * anew reaches later months only after atualizarSaldos has run.
 */
#include "PreenchimentoAnexos.h"

#include "BaseDados.h"
#include "CadeiaDados.h"
#include "Decimal.h"
#include "ProvedorDados.h"

#include <QDate>

#include <algorithm>

namespace
{

// The employer part of an area: the function and ficha-type condition of its budget expenditure.
// The employee part: the balance accounts of its extra-budgetary fichas.
struct AreaPrevidencia {
    const char *prefixo;
    const char *patronal;
    const char *servidor;
};

// atualizarSaldos walks this table with a literal 4 and an array of that size, and criterios
// repeats the conditions as text, so a change here must be made there too.
const AreaPrevidencia AREAS[] = {
    {"ED",
     "DESDIS.FUNCAO CONTAINING '12' AND (UPPER(DESDIS.TIPO) CONTAINING 'EI' OR UPPER(DESDIS.TIPO) CONTAINING 'EF' "
     "OR UPPER(DESDIS.TIPO) CONTAINING 'QE')",
     "DESDIS.BALCO = '323206'"},
    {"SA", "DESDIS.FUNCAO CONTAINING '10' AND UPPER(DESDIS.TIPO) CONTAINING 'SD'", "DESDIS.BALCO = '323205'"},
    {"FU", "DESDIS.FUNCAO CONTAINING '12' AND UPPER(DESDIS.TIPO) CONTAINING 'FM'", "DESDIS.BALCO = '323207'"},
    {"DE", "NOT (DESDIS.FUNCAO CONTAINING '10') AND NOT (DESDIS.FUNCAO CONTAINING '12')",
     "DESDIS.BALCO IN ('323208', '323209')"},
};

// The text ends in an open AND, so a condition must follow it. Values are bound in the order
// entity, first day, last day, then those of the added condition. A sum without GROUP BY returns
// one row even with no movement, and COALESCE makes it zero, so callers can read row 0 directly.
const char *const SOMAS =
    "SELECT CAST(COALESCE(SUM(V.VADEM), 0) AS NUMERIC(18,2)) AS VALORLIQUI, "
    "CAST(COALESCE(SUM(V.VAPAG), 0) AS NUMERIC(18,2)) AS VALORPAGOS "
    "FROM VIEWLIQ V INNER JOIN DESPES ON DESPES.PKEMP = V.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "WHERE DESDIS.EMPRESA = ? AND V.DATAE BETWEEN ? AND ? AND ";

QString cadeiaDe(AnexoPrevidencia a)
{
    return a == AnexoPrevidencia::VII ? QStringLiteral("CdsVII") : QStringLiteral("CdsVIII");
}

// The query and the criteria text both take the category from here, which keeps what is shown
// equal to what is summed.
QString categoriaDe(AnexoPrevidencia a)
{
    return a == AnexoPrevidencia::VII ? QStringLiteral("3.1.91.13") : QStringLiteral("3.1.90.13");
}

// Null, empty or unreadable text counts as zero, so a caller that must tell a null from a zero has
// to test the field itself.
Decimal decimalDe(const TabelaMemoria &t, int linha, const QString &campo)
{
    return Decimal::lerTexto(t.texto(linha, campo)).value_or(Decimal());
}

void definirValor(TabelaMemoria &t, int linha, const QString &campo, const Decimal &v)
{
    t.definir(linha, campo, v.paraTexto(2));
}

// Joins prefix and number into a field name: "ED" and 3 give "ED_VALOR3".
QString campo(const char *area, int valor)
{
    return QStringLiteral("%1_VALOR%2").arg(QLatin1String(area)).arg(valor);
}

// The row of entity, month and year in the chain's table (the first one found), or a new one.
int linhaDe(CadeiaDados &cadeia, int entidade, const QString &mes, const QString &ano)
{
    // Month and year are compared as text, so the month must arrive with two digits: "1" would
    // miss the row of "01" and add a second one.
    TabelaMemoria &t = cadeia.tabela();
    for (int l = 0; l < t.quantidade(); ++l)
        if (t.inteiro(l, QStringLiteral("ENTIDADE")) == entidade && t.texto(l, QStringLiteral("MES")) == mes &&
            t.texto(l, QStringLiteral("ANO")) == ano)
            return l;
    const int l = cadeia.acrescentar();
    t.definir(l, QStringLiteral("ENTIDADE"), entidade);
    t.definir(l, QStringLiteral("MES"), mes);
    t.definir(l, QStringLiteral("ANO"), ano);
    // A new row starts with all 32 values at zero, so areas not yet filled hold no nulls.
    for (const AreaPrevidencia &a : AREAS)
        for (int v = 1; v <= 8; ++v)
            t.definir(l, campo(a.prefixo, v), QStringLiteral("0.00"));
    return l;
}

// Writes the chain's pending changes in one transaction; on a refused row nothing stays written and the
// chain is read again as the database has it.
bool gravar(CadeiaDados &cadeia)
{
    bool ok = false;
    try {
        ok = cadeia.salvar(QString());
    } catch (...) {
        // The changes are dropped before the exception goes on, or they would stay pending in the
        // shared chain for a later save.
        cadeia.tabela().cancelarAlteracoes();
        throw;
    }
    if (!ok)
        cadeia.tabela().cancelarAlteracoes();
    // Read again after success as well, so the table shows what the database holds; ok keeps the
    // result of the save.
    cadeia.reabrir();
    return ok;
}

} // namespace

AnexoPrevidencia anexoPrevidencia(const QString &tipo)
{
    // Any text other than exactly "VII" selects annex VIII.
    return tipo == QLatin1String("VII") ? AnexoPrevidencia::VII : AnexoPrevidencia::VIII;
}

// Checks the month and entity before touching the chain, then fills one row per entity, area by
// area, and saves everything at once. A blank entity means every one in TABEMPRESA. Running it
// again for the same month replaces the movement instead of adding to it, because the sums are
// read afresh and the opening balances are kept.
ResultadoPreenchimento PreenchimentoAnexos::preencher(TDM &dm, AnexoPrevidencia anexo, const QString &entidade,
                                                      const QString &mes)
{
    dm.CdsCliente.reabrir();
    const TabelaMemoria &cadcli = dm.CdsCliente.tabela();
    const QString ano = cadcli.vazia() ? QString() : cadcli.texto(0, QStringLiteral("MEXER")).trimmed();
    // "1" becomes "01", the form in which linhaDe looks for the month.
    const QString mm = mes.trimmed().rightJustified(2, QLatin1Char('0'));
    bool mesOk = false;
    const int m = mm.toInt(&mesOk);
    // An unreadable month is turned into 0 and an empty exercise gives year 0; QDate accepts
    // neither, so one validity test covers both.
    const QDate inicio(ano.toInt(), mesOk ? m : 0, 1);
    if (!inicio.isValid())
        return {false, QStringLiteral("Período inválido: ") + mes};
    // BETWEEN includes both ends, so the period runs to the month's real last day, such as 29 in
    // February 2016.
    const QDate fim(inicio.year(), inicio.month(), inicio.daysInMonth());

    // The entity is bound, never written into the statement.
    QString sqlEntidades = QStringLiteral("SELECT EMPRESA FROM TABEMPRESA");
    QVariantList parEntidades;
    if (!entidade.trimmed().isEmpty()) {
        bool ok = false;
        const int e = entidade.trimmed().toInt(&ok);
        if (!ok)
            return {false, QStringLiteral("Entidade inválida: ") + entidade};
        sqlEntidades += QStringLiteral(" WHERE EMPRESA = ?");
        parEntidades << e;
    }
    sqlEntidades += QStringLiteral(" ORDER BY EMPRESA");
    const TabelaMemoria entidades = ProvedorDados::consultar(dm.Conexao(), sqlEntidades, parEntidades);

    CadeiaDados &cadeia = dm.cadeia(cadeiaDe(anexo));
    cadeia.reabrir();
    TabelaMemoria &t = cadeia.tabela();
    // A query may fail after some entities are already filled in memory; cancelling drops those
    // partial values before the error goes on.
    try {
        for (int i = 0; i < entidades.quantidade(); ++i) {
            const int e = int(entidades.inteiro(i, QStringLiteral("EMPRESA")));
            for (const AreaPrevidencia &a : AREAS) {
                // The category's mark comes last in the joined statement, so its value is bound
                // last. The employee query below has no category and binds only three values.
                const TabelaMemoria patronal = ProvedorDados::consultar(
                    dm.Conexao(),
                    QLatin1String(SOMAS) + QLatin1String(a.patronal) +
                        QStringLiteral(" AND COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) CONTAINING ?"),
                    {e, inicio, fim, categoriaDe(anexo)});
                const TabelaMemoria servidor = ProvedorDados::consultar(
                    dm.Conexao(), QLatin1String(SOMAS) + QLatin1String(a.servidor) + QStringLiteral(" AND DESDIS.EXTRA = 'S'"),
                    {e, inicio, fim});
                // The first area may create the row; the other three then find the same one.
                const int l = linhaDe(cadeia, e, mm, ano);
                // The opening balances typed or carried stay; the closing balances follow from them.
                const auto parte = [&](const TabelaMemoria &somas, int primeiro) {
                    const Decimal abertura = decimalDe(t, l, campo(a.prefixo, primeiro));
                    const Decimal liquidado = decimalDe(somas, 0, QStringLiteral("VALORLIQUI"));
                    const Decimal pago = decimalDe(somas, 0, QStringLiteral("VALORPAGOS"));
                    definirValor(t, l, campo(a.prefixo, primeiro), abertura);
                    definirValor(t, l, campo(a.prefixo, primeiro + 1), liquidado);
                    definirValor(t, l, campo(a.prefixo, primeiro + 2), pago);
                    definirValor(t, l, campo(a.prefixo, primeiro + 3), abertura + liquidado - pago);
                };
                parte(patronal, 1);
                parte(servidor, 5);
            }
        }
    } catch (...) {
        t.cancelarAlteracoes();
        throw;
    }
    if (!gravar(cadeia))
        return {false, QStringLiteral("Erro ao Gravar o Preenchimento Automático! Nenhum valor da Entidade/Periodo: ") +
                           entidade + QLatin1Char('/') + mes + QStringLiteral(" foi alterado.")};
    return {true, QStringLiteral("Preenchimento Automático da Entidade/Periodo: ") + entidade + QLatin1Char('/') + mes +
                      QStringLiteral(" Efetuado com Sucesso!")};
}

// Carries the balances through one entity's year. January keeps its own opening; each later row
// opens with the closing of the row before it, so with February absent March continues from
// January. Amounts liquidated and paid are only read.
ResultadoPreenchimento PreenchimentoAnexos::atualizarSaldos(TDM &dm, AnexoPrevidencia anexo, int entidade,
                                                            const QString &ano)
{
    CadeiaDados &cadeia = dm.cadeia(cadeiaDe(anexo));
    cadeia.reabrir();
    TabelaMemoria &t = cadeia.tabela();
    QList<int> linhas;
    for (int l = 0; l < t.quantidade(); ++l)
        if (t.inteiro(l, QStringLiteral("ENTIDADE")) == entidade && t.texto(l, QStringLiteral("ANO")) == ano)
            linhas << l;
    // Two-digit months sort correctly as text ("02" before "10"). Only the row numbers are sorted;
    // the table keeps its order, so they stay valid for writing.
    std::stable_sort(linhas.begin(), linhas.end(), [&t](int a, int b) {
        return t.texto(a, QStringLiteral("MES")) < t.texto(b, QStringLiteral("MES"));
    });

    // The running closing balances, per area: employer and employee.
    Decimal saldos[4][2];
    for (int l : linhas) {
        const bool janeiro = t.texto(l, QStringLiteral("MES")) == QLatin1String("01");
        for (int a = 0; a < 4; ++a)
            for (int parte = 0; parte < 2; ++parte) {
                const int primeiro = parte == 0 ? 1 : 5;
                const char *p = AREAS[a].prefixo;
                const Decimal abertura = janeiro ? decimalDe(t, l, campo(p, primeiro)) : saldos[a][parte];
                // If January opens at 100.00 with 50.00 liquidated and 30.00 paid, it closes at
                // 120.00; February opens at 120.00 and, with 10.00 and 40.00, closes at 90.00.
                const Decimal fecho = abertura + decimalDe(t, l, campo(p, primeiro + 1)) -
                                      decimalDe(t, l, campo(p, primeiro + 2));
                saldos[a][parte] = fecho;
                // Writes only what differs, so rows already right get no pending change. The null
                // test is needed because decimalDe reads null as zero, and a balance of zero would
                // otherwise leave the field null.
                if (decimalDe(t, l, campo(p, primeiro)) != abertura || t.nulo(l, t.indiceCampo(campo(p, primeiro))))
                    definirValor(t, l, campo(p, primeiro), abertura);
                if (decimalDe(t, l, campo(p, primeiro + 3)) != fecho ||
                    t.nulo(l, t.indiceCampo(campo(p, primeiro + 3))))
                    definirValor(t, l, campo(p, primeiro + 3), fecho);
            }
    }
    if (!gravar(cadeia))
        return {false, QStringLiteral("Erro ao Atualizar os Saldos do Exercício! Os saldos não foram alterados.")};
    return {true, QString()};
}

// Describes the criteria for display only. Functions, types and accounts are typed out here, apart
// from AREAS; only the category is taken from the code that queries.
QString PreenchimentoAnexos::criterios(AnexoPrevidencia anexo)
{
    const QStringList linhas = {
        QStringLiteral("*** Critérios do Cálculo ***"),
        QStringLiteral("Categoria da Despesa: ") + categoriaDe(anexo),
        QStringLiteral("(Patronal) - Critérios para a Educação"),
        QStringLiteral("Função: 12; Tipos: EI,EF,QE"),
        QString(),
        QStringLiteral("(Patronal) - Critérios para a Saúde"),
        QStringLiteral("Função: 10; Tipos: SD"),
        QString(),
        QStringLiteral("(Patronal) - Critérios para o Fundeb"),
        QStringLiteral("Função: 12; Tipos: FM"),
        QString(),
        QStringLiteral("(Servidor) - Critérios para a Educação"),
        QStringLiteral("Plano VORN: 323206"),
        QString(),
        QStringLiteral("(Servidor) - Critérios para a Saúde"),
        QStringLiteral("Plano VORN: 323205"),
        QString(),
        QStringLiteral("(Servidor) - Critérios para o Fundeb"),
        QStringLiteral("Plano VORN: 323207"),
        QString(),
        QStringLiteral("(Servidor) - Critérios para Demais"),
        QStringLiteral("Plano VORN: 323208,323209"),
    };
    // Lines are separated by a lone carriage return, so whatever shows the text must break lines
    // on it.
    return linhas.join(QLatin1Char('\r'));
}
