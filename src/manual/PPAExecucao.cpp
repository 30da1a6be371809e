/*
 * Keeps the rows of every entity and period in one XML file and computes them from the database.
 * Each change works on the whole table: ler loads it, removerPeriodo takes out one entity and
 * period, calcular appends computed rows and gravar writes everything back. Until gravar runs, the
 * changes exist only in memory. The filter and order that filtrar sets belong to the table itself
 * and last until todas drops them, which must happen before calcular appends.
 */
#include "PPAExecucao.h"

#include "ArquivoPPAExecucao.h"
#include "BaseDados.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace A = ArquivoPPAExecucao;

namespace
{

// Inner level: per action, law year and kind of entry, the value and goal of the plan year that the
// exercise is (n = exercise - first year of the plan + 1); an inclusion ('IN') counts 0. Outer level: the
// kinds added together, so an action both included and given new values keeps the new values.
const QString CONSULTA = QStringLiteral(
    "SELECT EMPRESA, FN_CODIGO, SFN_CODIGO, PRG_CODIGO, PRAT_NUMERO, "
    "SUM(PPA_VALOR) AS PPA_VALOR, SUM(PPA_META) AS PPA_META FROM ("
    "SELECT A.EMPRESA, A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, B.PROGRAMA AS PRG_CODIGO, "
    "A.PROJATIV AS PRAT_NUMERO, "
    "CASE WHEN A.TIPO_LANC <> 'NV' THEN 0 ELSE SUM(CASE CAST(? AS INTEGER) - CAST(C.ANOINI AS INTEGER) + 1 "
    "WHEN 1 THEN A.ANO1 WHEN 2 THEN A.ANO2 WHEN 3 THEN A.ANO3 WHEN 4 THEN A.ANO4 ELSE 0 END) END AS PPA_VALOR, "
    "CASE WHEN A.TIPO_LANC <> 'NV' THEN 0 ELSE SUM(CASE CAST(? AS INTEGER) - CAST(C.ANOINI AS INTEGER) + 1 "
    "WHEN 1 THEN A.META1 WHEN 2 THEN A.META2 WHEN 3 THEN A.META3 WHEN 4 THEN A.META4 ELSE 0 END) END AS PPA_META "
    "FROM PPA_ACOES A JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
    "WHERE B.PPA = 'S' AND C.DTLEI <= ? AND A.TIPO_LANC IN ('IN', 'NV') AND A.EMPRESA = ? "
    "GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, A.PROJATIV, A.TIPO_LANC, C.ANOINI) TABPPA "
    "GROUP BY EMPRESA, FN_CODIGO, SFN_CODIGO, PRG_CODIGO, PRAT_NUMERO "
    "ORDER BY EMPRESA, FN_CODIGO, SFN_CODIGO, PRG_CODIGO");

} // namespace

namespace PPAExecucao
{

TabelaMemoria tabelaVazia()
{
    return TabelaMemoria(A::campos());
}

void criarArquivo()
{
    const QString arquivo = A::caminho();
    if (SistemaArquivos::existeArquivo(arquivo))
        return;
    TabelaMemoria t = tabelaVazia();
    salvarPacote(t, arquivo, FormaPacote::XmlUtf8);
}

TabelaMemoria ler()
{
    const QString arquivo = A::caminho();
    if (!SistemaArquivos::existeArquivo(arquivo))
        return tabelaVazia();
    TabelaMemoria lida = lerPacote(arquivo);
    // The rows go into the file's own fields, so a value typed later is cut and typed as the file keeps it.
    TabelaMemoria t = tabelaVazia();
    // Values are matched by field name, not position: a field that the file lacks becomes null,
    // and one that the table does not define is dropped.
    for (int i = 0; i < lida.quantidade(); ++i) {
        QVariantList valores;
        for (const DefCampo &c : t.campos())
            valores << (lida.temCampo(c.nome) ? lida.valor(i, c.nome) : QVariant());
        t.acrescentar(valores);
    }
    // Loading is not an edit, so the rows just appended are merged and do not count as pending
    // changes.
    t.mesclarAlteracoes();
    return t;
}

void gravar(TabelaMemoria &t)
{
    salvarPacote(t, A::caminho(), FormaPacote::XmlUtf8);
    // Merged only after the save: if salvarPacote throws, the pending changes are still in the
    // table.
    t.mesclarAlteracoes();
}

bool doPeriodo(const TabelaMemoria &t, int linhaFisica, qlonglong entidade, const QString &mes)
{
    const auto &v = t.linhaFisica(linhaFisica).valores;
    const int colEmpresa = t.indiceCampo(A::EMPRESA);
    const int colCompetencia = t.indiceCampo(A::COMPETENCIA);
    bool ok = false;
    // The entity matches as a number, so "001" is entity 1, and text that is no number matches no
    // entity, not even 0. The month matches as text, so "4" is not "04".
    const qlonglong empresa = v[size_t(colEmpresa)].toString().trimmed().toLongLong(&ok);
    return ok && empresa == entidade && v[size_t(colCompetencia)].toString().trimmed() == mes.trimmed();
}

void filtrar(TabelaMemoria &t, qlonglong entidade, const QString &mes)
{
    t.ordenar({A::EMPRESA, A::FUNCAO, A::SUBFUNCAO, A::PROGRAMA, A::PROJATIV, A::EXERCICIO, A::COMPETENCIA});
    // The table keeps this filter after the function returns, so entity and month are captured by
    // value.
    t.definirFiltro([entidade, mes](const TabelaMemoria &tab, int linha) {
        return doPeriodo(tab, linha, entidade, mes);
    });
    t.primeiro();
}

void todas(TabelaMemoria &t)
{
    t.limparFiltro();
    t.ordenar({});
}

int removerPeriodo(TabelaMemoria &t, qlonglong entidade, const QString &mes)
{
    filtrar(t, entidade, mes);
    const int n = t.quantidade();
    // Deleting a row shifts the ones after it in the view, so the loop runs from the last: with
    // three rows it deletes 2, 1 and 0. Going forward, it would skip the row that moves into the
    // freed place.
    for (int i = n - 1; i >= 0; --i)
        t.excluir(i);
    todas(t);
    return n;
}

QString perguntaRefazer(qlonglong entidade, const QString &periodo)
{
    return QStringLiteral("Deseja Realmente Eliminar os Registros da Entidade %1 no Periodo \"%2\" e Refazer "
                          "os Calculos?")
        .arg(entidade)
        .arg(periodo);
}

QDate ultimoDia(const QString &mes, const QString &ano)
{
    // For "04" and "2023" this is 30 April 2023. A month or year that is not a number turns into 0
    // and the date is invalid.
    return QDate(ano.toInt(), mes.toInt(), PegaDia(mes, ano).toInt());
}

int calcular(TDM &dm, TabelaMemoria &t, qlonglong entidade, const QString &mes, const QString &ano)
{
    QSqlQuery q(dm.Conexao());
    q.setForwardOnly(true);
    // Asks the driver for numbers in full precision instead of as doubles, so that amounts are not
    // rounded on the way.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(CONSULTA))
        throw ErroBanco(q.lastError());
    // The markers are positional: exercise for the value, exercise again for the goal, law date
    // limit, entity. With exercise 2023 and a plan starting in 2022, 2023 - 2022 + 1 = 2 selects
    // ANO2 and META2.
    q.addBindValue(ano.toInt());
    q.addBindValue(ano.toInt());
    q.addBindValue(ultimoDia(mes, ano));
    q.addBindValue(entidade);
    // Both database errors are thrown before the first row is appended, so a refused query leaves
    // the table as it was.
    if (!q.exec())
        throw ErroBanco(q.lastError());
    int n = 0;
    while (q.next()) {
        const int linha = t.acrescentar();
        // Columns are read by their position in the outer SELECT, 0 for EMPRESA to 6 for PPA_META;
        // a change to that list must be followed here.
        t.definir(linha, A::EMPRESA, q.value(0));
        t.definir(linha, A::FUNCAO, q.value(1));
        t.definir(linha, A::SUBFUNCAO, q.value(2));
        t.definir(linha, A::PROGRAMA, q.value(3));
        t.definir(linha, A::PROJATIV, q.value(4));
        t.definir(linha, A::EXERCICIO, ano);
        t.definir(linha, A::COMPETENCIA, mes);
        // SUM gives null when all the values it adds are null; the file then gets 0.
        t.definir(linha, A::VALOR, q.value(5).isNull() ? QVariant(0) : q.value(5));
        t.definir(linha, A::META, q.value(6).isNull() ? QVariant(0) : q.value(6));
        // Percentages typed earlier went with the rows that removerPeriodo deleted, so computing a
        // period again starts them over.
        t.definir(linha, A::PERC_FINANCEIRA, 0);
        t.definir(linha, A::PERC_FISICA, 0);
        ++n;
    }
    return n;
}

} // namespace PPAExecucao
