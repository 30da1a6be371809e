/*
 * Supplies the number formats, SQL conditions and look-ups shared by the expenditure generators.
 * The formatting functions keep no state: they turn column texts into the fixed-width codes of the
 * files. The SQL functions return text to be joined into a larger query, with bound values beside
 * it where there are any, so the order in which a caller joins the fragments is also the order of
 * their parameters. ConsultaPreparada is the one piece that holds state, a statement prepared once
 * and run again for each row. The DividaAtiva functions build the revenue levels of a debt and
 * decide what its write-off reports.
 */
#include "CodigosDespesa.h"

#include "ContextoGeracao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "GravadorConsultas.h"
#include "MotorGeracao.h"
#include "TabelaMemoria.h"

#include <QSqlError>
#include <QSqlRecord>

#include <iterator>

namespace CodigosDespesa
{

QString numeroEmpenho(const QString &nempg, const QString &ano)
{
    return numeroSequencia(nempg, ano);
}

QString numeroSequencia(const QString &sequencia, const QString &ano)
{
    // Both parts are trimmed first, since blanks around a column's text would otherwise count
    // towards the padded width.
    return STRZERO(sequencia.trimmed(), 6) + QLatin1Char('/') + STRZERO(ano.trimmed(), 4);
}

QString numeroPagamento(const QString &ordem, const QString &ano)
{
    return STRZERO(ordem.trimmed(), 11) + QLatin1Char('/') + STRZERO(ano.trimmed(), 4);
}

bool nomeArquivoSimples(const QString &nome)
{
    // ".." is refused anywhere in the name, not only as a folder step, so "nota..pdf" is rejected
    // too.
    return !nome.trimmed().isEmpty() && !nome.contains(QLatin1Char('/')) &&
           !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char(':')) &&
           !nome.contains(QLatin1String(".."));
}

QString codigoUnidade(const QString &unidade, const QString &CkZeroADireitaNaUnidade)
{
    return CodigosAplic::codigoUnidade(unidade, CkZeroADireitaNaUnidade).left(3);
}

// Writes into an existing row of a table whose layout has these three fields. The commitment
// number is stored as given, so the caller formats it with numeroEmpenho first.
void definirEmpenho(TabelaMemoria &t, int linha, const ContextoGeracao &c, const QString &orgao,
                    const QString &unidade, const QString &empenho)
{
    t.definir(linha, QStringLiteral("ORG_Codigo"), c.motor().Ret(QStringLiteral("S"), orgao, 2));
    t.definir(linha, QStringLiteral("UNOR_Codigo"),
              codigoUnidade(unidade, c.opcoes().CkZeroADireitaNaUnidade));
    t.definir(linha, QStringLiteral("EMP_Numero"), empenho);
}

bool exigeTipoServicoEngenharia(const QString &elemento, const QString &subelemento)
{
    // The pair is looked for in the list as a piece of text (four digits never straddle a comma); an empty
    // pair is found nowhere.
    const QString par = elemento + subelemento;
    return elemento == QLatin1String("51") ||
           (!par.isEmpty() && QStringLiteral("3606,3622,3905,3916,3921").contains(par));
}

FragmentoSQL mesDoExercicio(const QString &colunaData, const ContextoGeracao &c)
{
    // The one arg call fills both places of %1. The column is pasted into the text, so it must be
    // a column expression written in the code, never a value. The year is a scalar subselect,
    // which requires that CADCLI give no more than one row.
    return {QStringLiteral(" EXTRACT(MONTH FROM %1) = ? AND EXTRACT(YEAR FROM %1) = (SELECT CADCLI.MEXER "
                           "FROM CADCLI) ")
                .arg(colunaData),
            {c.parametros().numeroMes()}};
}

FragmentoSQL mesEEntidade(const QString &colunaData, const QString &empresa, const ContextoGeracao &c)
{
    // The month goes first in both text and values, because placeholders are matched by position.
    return mesDoExercicio(colunaData, c) + c.daEntidade(empresa);
}

QString empresaDaFicha(const QString &ficha, const QString &empenho)
{
    return empresaComEmpenho(ficha + QStringLiteral(".EMPRESA"), empenho);
}

QString empresaComEmpenho(const QString &empresa, const QString &empenho)
{
    // Adding zero times the key leaves the entity's value unchanged while tying the condition to
    // both tables. The key must not be null: with an outer-joined commitment that is absent, the
    // whole expression turns null and the row fails the comparison.
    return QStringLiteral("%1 + 0 * %2.PKEMP").arg(empresa, empenho);
}

QString obraDoEmpenho(const QString &obra, const QString &empenho)
{
    // Both look-ups read CADOBRA by its key: the number, then the years on one side of the commitment's.
    const QString ano = QStringLiteral("CAST(EXTRACT(YEAR FROM %1.DATAE) AS VARCHAR(4))").arg(empenho);
    const QString anos = QStringLiteral("(SELECT %1(OBRA_ANOS.ANO) FROM CADOBRA OBRA_ANOS "
                                        "WHERE OBRA_ANOS.NUMERO = %2.CODOBRA AND OBRA_ANOS.ANO %3 %4)");
    // COALESCE falls to the later years only when there is no year up to the commitment's. For a
    // commitment of 2017, works of 2015 and 2019 give 2015; with only 2019, MAX finds nothing and
    // MIN gives 2019.
    return QStringLiteral(" %1.NUMERO = %2.CODOBRA AND %1.ANO = COALESCE(%3, %4) ")
        .arg(obra, empenho, anos.arg(QStringLiteral("MAX"), empenho, QStringLiteral("<="), ano),
             anos.arg(QStringLiteral("MIN"), empenho, QStringLiteral(">"), ano));
}

void registrar(MotorGeracao &m, const Mensagem &msg, const QString &descricao,
               const QString &descricaoCodificada, const QString &resolverLinha)
{
    m.registrar(msg, descricao, descricaoCodificada, resolverLinha);
}

// Nothing is sent to the database here; an invalid statement shows up as ErroBanco on the first
// primeiraLinha.
ConsultaPreparada::ConsultaPreparada(const QSqlDatabase &banco, const QString &texto)
    : m_banco(banco), m_texto(texto)
{
}

std::optional<QVariantList> ConsultaPreparada::primeiraLinha(const QVariantList &valores)
{
    // The query is stored only after prepare succeeds, so a failed prepare leaves m_consulta empty
    // and the next call tries again.
    if (!m_consulta) {
        QSqlQuery q(m_banco);
        q.setForwardOnly(true);
        // Set before the statement runs so that decimal amounts are not fetched as floating-point
        // numbers.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(m_texto))
            throw ErroBanco(q.lastError());
        m_consulta.emplace(std::move(q));
    }
    QSqlQuery &q = *m_consulta;
    // The recorder, when one is installed, is told before the execution, so a statement that then
    // fails is recorded as well.
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->consulta(m_texto, valores);
    // Bindings stay on the prepared query between calls. Each call must therefore pass one value
    // per placeholder, or a missing one would keep the value of the previous row.
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        throw ErroBanco(q.lastError());
    std::optional<QVariantList> linha;
    if (q.next()) {
        // The driver builds a new record at each call, with a query of the system tables for each decimal
        // column: the count is taken once for the statement.
        if (m_colunas < 0)
            m_colunas = q.record().count();
        QVariantList v;
        v.reserve(m_colunas);
        for (int i = 0; i < m_colunas; ++i)
            v << q.value(i);
        linha = v;
    }
    // Releases the result but keeps the statement prepared for the next call. The values were
    // copied into linha first, as they can no longer be read from the query afterwards.
    q.finish();
    return linha;
}

QString numeroProcesso(const QString &nempg, const QString &ano)
{
    // The year is only trimmed, not padded as in numeroEmpenho.
    return STRZERO(nempg.trimmed(), 11) + QLatin1Char('/') + ano.trimmed();
}

QString numeroProcesso(const TabelaMemoria &g)
{
    return numeroProcesso(g.texto(QStringLiteral("NEMPG")), g.texto(QStringLiteral("ANOEMPENHO")));
}

QString matriculaServidor(const QString &matricula)
{
    // The cut comes before the trim, so leading blanks use up some of the ten characters. An empty
    // result stays empty and is not padded, because callers take emptiness to mean that there is
    // no registration.
    const QString m = matricula.left(10).trimmed();
    return m.isEmpty() ? QString() : STRZERO(m, 10);
}

namespace DividaAtiva
{

namespace
{

QString parte(const QString &coluna, int tamanho)
{
    return QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2)").arg(coluna).arg(tamanho);
}

// The level code that keeps the first `tamanho` characters of the code and completes the thirteen with
// `zeros`, as VARCHAR(16) so that every select of a union gives the same type.
QString nivel(const QString &coluna, int tamanho, const char *zeros)
{
    // The characters kept and the zeros must add up to 13: keeping 8 of "1112.02.03.04" gives
    // "1112.02.", and "00.00" completes "1112.02.00.00".
    return QStringLiteral("CAST(%1||'%2' AS VARCHAR(16))").arg(parte(coluna, tamanho), QLatin1String(zeros));
}

} // namespace

QList<NivelReceita> niveisInscricao(const QString &coluna)
{
    // {characters kept, zeros after them, first character of the level's own digits, how many}
    struct Nivel {
        int tamanho;
        const char *zeros;
        int inicio;
        int digitos;
    };
    static const Nivel NIVEIS[] = {
        {13, "", 12, 2},         {11, "00", 9, 2},         {8, "00.00", 6, 2},       {5, "00.00.00", 4, 1},
        {3, "0.00.00.00", 3, 1}, {2, "00.00.00.00", 2, 1}, {1, "000.00.00.00", 1, 1}};
    QList<NivelReceita> r;
    // For the level that keeps 8 characters the condition reads SUBSTRING(column FROM 6 FOR 2) <>
    // '00'; the string of zeros is as long as the level's own digits.
    for (const Nivel &n : NIVEIS)
        r.append(
            {nivel(coluna, n.tamanho, n.zeros), QStringLiteral(" AND SUBSTRING(%1 FROM %2 FOR %3) <> '%4' ")
                                                    .arg(coluna)
                                                    .arg(n.inicio)
                                                    .arg(n.digitos)
                                                    .arg(QString(n.digitos, QLatin1Char('0')))});
    return r;
}

QList<NivelReceita> niveisReferidos(const QString &coluna)
{
    // Level k keeps `tamanho` characters completed by `zeros`; level k + 1 keeps the next length.
    struct Nivel {
        int tamanho;
        const char *zeros;
    };
    // The points belong to the zeros here, so every row still totals 13 characters. The rows must
    // stay ordered from coarse to fine, since each is compared with the one after it.
    static const Nivel NIVEIS[] = {
        {1, "000.00.00.00"}, {2, "00.00.00.00"}, {3, "0.00.00.00"}, {4, ".00.00.00"},
        {7, ".00.00"},       {10, ".00"},        {13, ""}};
    QList<NivelReceita> r;
    // The last entry serves only as the finer side of the comparison. For 1112.02.00.00 the levels
    // of 10 and 7 characters equal their finer neighbour and drop out, while 1112.00.00.00 differs
    // and stays.
    for (int i = 0; i + 1 < int(std::size(NIVEIS)); ++i) {
        const Nivel &n = NIVEIS[i];
        const Nivel &fino = NIVEIS[i + 1];
        r.append({nivel(coluna, n.tamanho, n.zeros),
                  QStringLiteral(" AND %1 <> %2 ")
                      .arg(nivel(coluna, n.tamanho, n.zeros), nivel(coluna, fino.tamanho, fino.zeros))});
    }
    r.append({QStringLiteral("CAST(%1 AS VARCHAR(16))").arg(coluna), QString()});
    return r;
}

int modalidade(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // -1 matches none of the modalities tested below, so blank or non-numeric text gives no law
    // and no reason.
    return ok ? n : -1;
}

QString leiDaBaixa(const QString &modalidadeBaixa, const QString &numero, const QString &ano)
{
    const int m = modalidade(modalidadeBaixa);
    return m >= 1 && m <= 3 ? STRZERO(numero, 5) + QLatin1Char('/') + ano : QString();
}

bool baixaTemMotivo(const QString &modalidadeBaixa)
{
    const int m = modalidade(modalidadeBaixa);
    return (m >= 1 && m <= 3) || m == 7;
}

bool baixaTemEncargos(const QString &modalidadeBaixa)
{
    // This is a test of exclusion, so an unreadable modality (-1) does report its charges.
    return modalidade(modalidadeBaixa) != 4;
}

QString processoTCE(const QString &nivelReceita, const QString &processo)
{
    // The whole level code is compared, so the coarser records of the same debt, such as
    // 1921.06.00.00, carry no process.
    return nivelReceita == QLatin1String("1921.06.51.00") || nivelReceita == QLatin1String("1932.99.51.01")
               ? processo.left(14)
               : QString();
}

} // namespace DividaAtiva

Beneficiado beneficiadoDiaria(const QString &tipo, const QString &matricula, const QString &cpf,
                              FormaBeneficiado forma)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("1")) {
        const QString digitos = OnlyDigit(matricula);
        // The test is on the digits, so a registration holding only letters or punctuation counts
        // as missing.
        if (!digitos.isEmpty())
            return {t, STRZERO(digitos, 10)};
        if (forma == FormaBeneficiado::Diaria)
            return {QStringLiteral("2"), MascaraCnpjCpfCei(digitos)};
        return {t, QString()};
    }
    if (t == QLatin1String("2"))
        return {t, forma == FormaBeneficiado::Diaria ? MascaraCnpjCpfCei(cpf) : OnlyDigit(cpf)};
    return {t, QString()};
}

QString codigoCargo(const QString &cargo)
{
    const QString d = OnlyDigit(cargo);
    // Punctuation is removed before counting, so "12.34-56" has six digits and becomes "1234.56".
    return d.size() == 6 ? d.left(4) + QLatin1Char('.') + d.mid(4) : d;
}

} // namespace CodigosDespesa
