/*
 * Copies one query's result into CONSIGNACAO.XML, one record per row. The generator hands the
 * engine two lambdas: the first supplies the SQL, the second fills a record from the current row.
 * The registration function ties the same layout name to the field list and to the generator, so
 * column aliases, layout fields and names written must stay equal.
 */
#include "Consignacao.h"

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

namespace
{

const QString LAYOUT_CONSIGNACAO = QStringLiteral("CONSIGNACAO");

// The four amounts, written from the query's columns of the same names.
const char *const VALORES[] = {"CONS_SaldoExercAnterior", "CONS_InscricaoExercicio",
                               "CONS_PagamentoExercicio", "CONS_CancelamentoExercicio"};

} // namespace

void CONSIGNACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The rows are numbered here; the query's constant is not used.
    int contador = 0;
    m.gerarArquivo(
        {QStringLiteral("CONSIGNACAO.XML"), LAYOUT_CONSIGNACAO},
        [&] {
            // EXISTS, unlike a join, keeps an account single when several EXTRA rows carry its
            // BALCO_TCE. The entity's condition is appended to the WHERE, so an ORDER BY would
            // have to come after it.
            return FragmentoSQL{QStringLiteral("SELECT A.UG AS EMPRESA, '0' AS CONS_NumSequencial, "
                                               "B.TITCO AS CONS_Descricao, "
                                               "A.SALDO_INICIAL AS CONS_SaldoExercAnterior, "
                                               "A.CREDI AS CONS_InscricaoExercicio, "
                                               "A.DEBIT AS CONS_PagamentoExercicio, "
                                               "A.SALDO_FINAL AS CONS_CancelamentoExercicio "
                                               "FROM CONPLA_TCE_MES A "
                                               "INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO "
                                               "WHERE A.MES = '12' AND B.BALCO LIKE '2188%' "
                                               "AND (EXISTS(SELECT EXTRA.BALCO_TCE FROM EXTRA "
                                               "WHERE EXTRA.BALCO_TCE = A.BALCO))")} +
                   c.daEntidade(QStringLiteral("A.UG"));
        },
        [&](LinhaArquivo &l) {
            l.acrescentar();
            // The counter lives outside the lambda and is captured by reference, so it survives
            // from row to row; incremented before use, it gives 1 to the first record.
            l.definir(QStringLiteral("CONS_NumSequencial"),
                      m.Ret(QStringLiteral("I"), QString::number(++contador), 0));
            l.texto(QStringLiteral("CONS_Descricao"), l.coluna(QStringLiteral("CONS_Descricao")), 255);
            // Column and field share one name, so renaming an alias in the SQL means renaming it
            // in VALORES and in the layout too.
            for (const char *campo : VALORES)
                l.definir(QLatin1String(campo),
                          m.Ret(QStringLiteral("V"), l.coluna(QLatin1String(campo)), 17));
        });
}

void registrarGeradoresConsignacao(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The limits 255 and 17 repeat those the generator passes when it writes the values; change
    // both together.
    dados.definirCampos(LAYOUT_CONSIGNACAO, {campoInteiro(QStringLiteral("CONS_NumSequencial")),
                                             campoTexto(QStringLiteral("CONS_Descricao"), 255),
                                             campoTexto(QStringLiteral("CONS_SaldoExercAnterior"), 17),
                                             campoTexto(QStringLiteral("CONS_InscricaoExercicio"), 17),
                                             campoTexto(QStringLiteral("CONS_PagamentoExercicio"), 17),
                                             campoTexto(QStringLiteral("CONS_CancelamentoExercicio"), 17)});
    registro.registrarGerador(LAYOUT_CONSIGNACAO, CONSIGNACAO);
}
