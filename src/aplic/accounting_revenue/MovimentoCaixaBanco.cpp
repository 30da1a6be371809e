/*
 * Produces the bank and cash movement files, each by handing gerarArquivo a function that builds
 * the query and another that turns a row into a record. Both choose between an opening version and
 * a monthly version by the type of load. Bank amounts come from the treasury entries in both
 * versions; cash amounts come from them only in the initial load, and from the journal in the
 * monthly one. The queries are put together from fragments with positional values, so each value
 * must stay in the order of its question mark.
 */
#include "MovimentoCaixaBanco.h"

#include "CodigosBancarios.h"
#include "CodigosContabilReceita.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

using namespace CodigosBancarios;
using namespace TiposRet;

namespace
{

// A sum over the treasury entries of the row's account (B), null taken as zero.
QString somaDaConta(const QString &expressao, const QString &condicao, const QString &coluna)
{
    // Builds a subquery tied to the outer row B, so the expression and the condition must use the
    // inner aliases AA and BB. Besides the account, the class and the first four digits of BALCO
    // must agree; a null class counts as 0, so class null with BALCO 11111 compares as "0-1111".
    // The column name is placed last and brings its own comma when another column follows.
    return QStringLiteral("CAST(COALESCE((SELECT ") + expressao +
           QStringLiteral(" FROM ORDCAI AA "
                          "INNER JOIN DESCON BB ON BB.CONTA = AA.CONTA "
                          "WHERE BB.CONTA = B.CONTA "
                          "AND COALESCE(BB.CLASSPI, 0)||'-'||SUBSTRING(BB.BALCO FROM 1 FOR 4) = "
                          "COALESCE(B.CLASSPI, 0)||'-'||SUBSTRING(B.BALCO FROM 1 FOR 4) ") +
           condicao + QStringLiteral("), 0) AS NUMERIC(14,2)) AS ") + coluna;
}

// In the treasury entries a credit raises the balance. Each sum has its own COALESCE, because null
// in either would make the whole difference null: credits of 500 without any debit give 500.
const QString CREDITOS_MENOS_DEBITOS =
    QStringLiteral("COALESCE(SUM(AA.CREDI), 0) - COALESCE(SUM(AA.DEBIT), 0)");

} // namespace

void MOVIMENTO_BANCO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool inicial = c.tipoCarga() == CargaInicial;
    const auto consulta = [&] {
        m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);
        const int ano = c.parametros().numeroAno();
        const QDate abertura(ano, 1, 1);
        // P, the period the account must be open in: YYYYMM of the month, of January in the initial load.
        const int periodo = inicial ? ano * 100 + 1 : anoMes(c);
        FragmentoSQL sql{QStringLiteral("SELECT DISTINCT B.EMPRESA AS EMPRESA, B.BANCO AS BCO_CODIGO, "
                                        "B.AGENCIA AS AGN_CODIGO, B.CONTAC AS CCBCO_NUMERO, ") +
                         tipoContaSQL(QStringLiteral("B"), QStringLiteral("CCBCO_Tipo"))};
        // The opening balance is written twice, as debit and as balance, with a zero credit. Both
        // subqueries take the entries of 1 January, hence the date bound twice.
        if (inicial) {
            const QString dia = QStringLiteral("AND AA.DTLAN = ? ");
            sql +=
                FragmentoSQL{somaDaConta(CREDITOS_MENOS_DEBITOS, dia, QStringLiteral("MOVBC_VALDEBITO, ")) +
                                 QStringLiteral("CAST(0 AS NUMERIC(14,2)) AS MOVBC_VALCREDITO, ") +
                                 somaDaConta(CREDITOS_MENOS_DEBITOS, dia, QStringLiteral("MOVBC_SALDO ")),
                             {abertura, abertura}};
        } else {
            // One month value for each of the three subqueries. For March, debits and credits take
            // the entries of month 3, and the balance those of months 1 to 3.
            const int mes = c.parametros().numeroMes();
            const QString noMes = QStringLiteral("AND EXTRACT(MONTH FROM AA.DTLAN) = ? ");
            sql += FragmentoSQL{
                somaDaConta(QStringLiteral("SUM(AA.DEBIT)"), noMes, QStringLiteral("MOVBC_VALDEBITO, ")) +
                    somaDaConta(QStringLiteral("SUM(AA.CREDI)"), noMes,
                                QStringLiteral("MOVBC_VALCREDITO, ")) +
                    somaDaConta(CREDITOS_MENOS_DEBITOS,
                                QStringLiteral("AND EXTRACT(MONTH FROM AA.DTLAN) <= ? "),
                                QStringLiteral("MOVBC_SALDO ")),
                {mes, mes, mes}};
        }
        // The join to ORDCAI only requires the account to have some entry. The amounts come from
        // the subqueries, so the number of joined rows does not multiply them. A missing closing
        // or opening date is replaced by the period itself and passes. For 201703, an account
        // closed in 201702 is left out, one closed in 201703 stays, and one opened in 201704 is
        // left out.
        sql += FragmentoSQL{QStringLiteral("FROM ORDCAI A "
                                           "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                                           "WHERE ") +
                                contaNaoCaixa(QStringLiteral("B")) + QStringLiteral(" AND COALESCE(") +
                                anoMesSQL(QStringLiteral("B.DATA_ENCERRA")) +
                                QStringLiteral(", ?) >= ? AND COALESCE(") +
                                anoMesSQL(QStringLiteral("B.DTLAN")) + QStringLiteral(", ?) <= ? "),
                            {periodo, periodo, periodo, periodo}};
        // Stricter than the period test: an account opened on 15 January passes that one, being of
        // the same month, but is dropped here. So is an account without an opening date, since
        // null fails the comparison.
        if (inicial)
            sql += FragmentoSQL{QStringLiteral("AND B.DTLAN <= ? "), {abertura}};
        // CONTA, CLASSPI and BALCO are grouped although they are not selected, because the
        // subqueries read them from the outer row.
        return sql + c.daEntidade(QStringLiteral("B.EMPRESA")) +
               QStringLiteral(
                   " GROUP BY B.EMPRESA, B.BANCO, B.AGENCIA, B.CONTA, B.CONTAC, B.CLASSPI, B.BALCO");
    };
    // The initial load carries 99 in place of a month.
    const QString mesReferencia = inicial ? QStringLiteral("99") : c.parametros().mes();
    m.gerarArquivo({QStringLiteral("MOVIMENTO_BANCO.XML"), QStringLiteral("Movimento_Banco")}, consulta,
                   [&](LinhaArquivo &l) {
                       // Runs before the record is added, and no result of it is used to skip the
                       // row.
                       verificarBancoAgencia(m, l.coluna(QStringLiteral("BCO_CODIGO")),
                                             l.coluna(QStringLiteral("AGN_CODIGO")), {}, 1,
                                             QStringLiteral("Movimento Banco"));
                       // The record takes bank, agency and number from this result, not from the
                       // raw columns.
                       const CodigosReceita::ContaBancaria conta = CodigosReceita::contaBancaria(
                           l.coluna(QStringLiteral("BCO_CODIGO")), l.coluna(QStringLiteral("AGN_CODIGO")),
                           l.coluna(QStringLiteral("CCBCO_NUMERO")), c, m);
                       // The record is added first; the calls that follow fill it.
                       l.acrescentar();
                       l.definir(QStringLiteral("BCO_Codigo"), conta.banco);
                       l.definir(QStringLiteral("AGN_Codigo"), conta.agencia);
                       l.definir(QStringLiteral("CCBCO_Numero"), conta.conta);
                       l.texto(QStringLiteral("CCBCO_Tipo"),
                               MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CCBCO_TIPO"))),
                               1);
                       l.definir(QStringLiteral("MOVBC_MesReferencia"), mesReferencia);
                       // One name serves as both field and query column, which differ only in
                       // case. Renaming either side alone would break the pair.
                       for (const char *campo : {"MOVBC_ValDebito", "MOVBC_ValCredito", "MOVBC_Saldo"})
                           l.valor(QLatin1String(campo), l.coluna(QLatin1String(campo)));
                   });
}

void MOVIMENTO_CAIXA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const bool inicial = c.tipoCarga() == CargaInicial;
    const auto consulta = [&] {
        m.ArqAplic(QStringLiteral("banco"), m.dados().CdsVer);
        const QDate janeiro(c.parametros().numeroAno(), 1, 1);
        if (inicial)
            return FragmentoSQL{
                       // Debits and credits are fixed at zero and only the balance is computed,
                       // from the entries of 1 January on accounts whose BALCO_TCE starts with the
                       // court's cash prefix. As in the bank file, it is credits less debits.
                       QStringLiteral("SELECT B.EMPRESA, 0 AS MOVBC_VALDEBITO, 0 AS MOVBC_VALCREDITO, "
                                      "COALESCE(SUM(A.CREDI), 0) - COALESCE(SUM(A.DEBIT), 0) AS MOVBC_SALDO "
                                      "FROM ORDCAI A "
                                      "INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                                      "WHERE A.DTLAN = ? AND B.BALCO_TCE LIKE '") +
                           CAIXA_TRIBUNAL + QStringLiteral("%'"),
                       {janeiro}} +
                   c.daEntidade(QStringLiteral("B.EMPRESA")) + QStringLiteral(" GROUP BY B.EMPRESA ");
        // The month's debits and credits of the entity's cash lines, and their balance from 1 January of the
        // exercise to the month's last day: one row per entity.
        const QDate inicioMes = CodigosContabilReceita::primeiroDiaMes(c);
        // The dates run from 1 January to the month's end, and the CASE narrows the debits and
        // credits to the month. In March, a debit of 100 in February and one of 40 in March give a
        // debit of 40 and a balance of 140. The balance here is debits less credits, the reverse
        // of the treasury entries. The two CASE dates are bound before the range.
        return FragmentoSQL{
                   QStringLiteral(
                       "SELECT A.UG AS EMPRESA, "
                       "COALESCE(SUM(CASE WHEN A.DATAE >= ? THEN A.DEBIT END), 0) AS MOVBC_VALDEBITO, "
                       "COALESCE(SUM(CASE WHEN A.DATAE >= ? THEN A.CREDI END), 0) AS MOVBC_VALCREDITO, "
                       "COALESCE(SUM(COALESCE(A.DEBIT, 0) - COALESCE(A.CREDI, 0)), 0) AS MOVBC_SALDO "
                       "FROM CONDIA_TCE A "
                       "WHERE A.BALCO LIKE '") +
                       CAIXA_TRIBUNAL + QStringLiteral("%' AND A.DATAE BETWEEN ? AND ?"),
                   {inicioMes, inicioMes, janeiro, CodigosContabilReceita::ultimoDiaMes(c)}} +
               c.daEntidade(QStringLiteral("A.UG")) + QStringLiteral(" GROUP BY A.UG ");
    };
    const QString mesReferencia = inicial ? QStringLiteral("99") : c.parametros().mes();
    // Shared by the row function and the closing one, so the empty record has the same fields as a
    // normal one.
    const auto acrescentar = [&](LinhaArquivo &l, const QString &debito, const QString &credito,
                                 const QString &saldo) {
        l.acrescentar();
        l.definir(QStringLiteral("MOVCX_MesReferencia"), mesReferencia);
        l.valor(QStringLiteral("MOVCX_ValDebito"), debito);
        l.valor(QStringLiteral("MOVCX_ValCredito"), credito);
        l.valor(QStringLiteral("MOVCX_Saldo"), saldo);
    };
    m.gerarArquivo(
        {QStringLiteral("MOVIMENTO_CAIXA.XML"), QStringLiteral("Movimento_Caixa")}, consulta,
        [&](LinhaArquivo &l) {
            // The query names its columns MOVBC while the fields are MOVCX, so the amounts are
            // passed one by one.
            acrescentar(l, l.coluna(QStringLiteral("MOVBC_VALDEBITO")),
                        l.coluna(QStringLiteral("MOVBC_VALCREDITO")),
                        l.coluna(QStringLiteral("MOVBC_SALDO")));
        },
        // A month without cash lines still sends its one record, empty.
        [&](LinhaArquivo &l) {
            // The test is on the number of records, whatever the load, so an initial load without
            // cash entries sends the empty record too.
            if (l.registros().quantidade() == 0)
                acrescentar(l, {}, {}, {});
        });
}

void registrarGeradoresMovimentoCaixaBanco(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The layout and field names must match those used by the generator above; the amounts are
    // kept as text of 17 characters.
    dados.definirCampos(
        QStringLiteral("Movimento_Banco"),
        {campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
         campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
         campoTexto(QStringLiteral("MOVBC_MesReferencia"), 2),
         campoTexto(QStringLiteral("MOVBC_ValDebito"), 17),
         campoTexto(QStringLiteral("MOVBC_ValCredito"), 17), campoTexto(QStringLiteral("MOVBC_Saldo"), 17)});
    dados.definirCampos(QStringLiteral("Movimento_Caixa"),
                        {campoTexto(QStringLiteral("MOVCX_MesReferencia"), 2),
                         campoTexto(QStringLiteral("MOVCX_ValDebito"), 17),
                         campoTexto(QStringLiteral("MOVCX_ValCredito"), 17),
                         campoTexto(QStringLiteral("MOVCX_Saldo"), 17)});
    // The generators are bound under the file names without their extension.
    registro.registrarGerador(QStringLiteral("MOVIMENTO_BANCO"), MOVIMENTO_BANCO);
    registro.registrarGerador(QStringLiteral("MOVIMENTO_CAIXA"), MOVIMENTO_CAIXA);
}
