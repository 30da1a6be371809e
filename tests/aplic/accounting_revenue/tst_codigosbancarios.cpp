// As regras comuns dos arquivos de bancos: conta de caixa pelo razão do sistema, a natureza dos recursos pela
// conta do Tribunal (a expressão SQL, rodada no banco), o tipo de conta e o ano e mês da carga.
#include "CodigosBancarios.h"
#include "CodigosContabilReceita.h"
#include "ExecutorGerador.h"
#include "TabelaMemoria.h"

#include <QTest>

namespace {

// contaCaixa() and anoMes() call plain functions, while natureza() needs an executor because the
// rule it checks is an SQL expression that the database has to evaluate.
class TstCodigosBancarios : public QObject
{
    Q_OBJECT

  private slots:
    void contaCaixa_data();
    void contaCaixa();
    void natureza_data();
    void natureza();
    void anoMes();
};

// The account counts as cash when it starts with 3111. 3112101 differs in the fourth digit, and
// 13111 contains the prefix but does not start with it.
void TstCodigosBancarios::contaCaixa_data()
{
    QTest::addColumn<QString>("balco");
    QTest::addColumn<bool>("caixa");
    // clang-format off
    QTest::newRow("caixa") << "311110100" << true;
    QTest::newRow("só o prefixo") << "3111" << true;
    QTest::newRow("banco") << "3112101" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("prefixo no meio") << "13111" << false;
    // clang-format on
}

void TstCodigosBancarios::contaCaixa()
{
    QFETCH(QString, balco);
    QFETCH(bool, caixa);
    QCOMPARE(CodigosBancarios::ehContaCaixa(balco), caixa);
}

// Full codes and prefixes both decide: 11112030301 gives 1 and 11112030302 gives 2 as whole codes,
// while 11112030201 gives 3 through its prefix 111120302. What matches nothing gives 5.
void TstCodigosBancarios::natureza_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<int>("natureza");
    // clang-format off
    QTest::newRow("11112030301") << "11112030301" << 1;
    QTest::newRow("11113030301") << "11113030301" << 1;
    QTest::newRow("11112030302") << "11112030302" << 2;
    QTest::newRow("11112030399") << "11112030399" << 2;
    QTest::newRow("11113030304") << "11113030304" << 2;
    QTest::newRow("111120302 e mais") << "11112030201" << 3;
    QTest::newRow("1111302 e mais") << "11113020000" << 3;
    QTest::newRow("111120301 e mais") << "11112030105" << 4;
    QTest::newRow("11112010101") << "11112010101" << 6;
    QTest::newRow("11112010102") << "11112010102" << 7;
    QTest::newRow("11112010103") << "11112010103" << 8;
    // The neighbour 11113030304 gives 2, so this row guards against widening the list of full
    // codes into a prefix.
    QTest::newRow("11113030305 não está nas listas") << "11113030305" << 5;
    QTest::newRow("vazia") << "" << 5;
    // clang-format on
}

void TstCodigosBancarios::natureza()
{
    QFETCH(QString, conta);
    QFETCH(int, natureza);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The expression brings its own alias and trailing comma, hence the dummy 0 AS NADA that
    // closes the column list. The derived table must be called A and its column BALCO_TCE, the
    // names the expression uses. An empty account is bound as NULL, and RDB$DATABASE supplies the
    // single row.
    const TabelaMemoria t = CodigosContabilReceita::consultar(
        e.banco(), {QStringLiteral("SELECT ") + CodigosBancarios::NATUREZA_RECURSO +
                        QStringLiteral(" 0 AS NADA FROM (SELECT CAST(? AS VARCHAR(11)) AS BALCO_TCE FROM "
                                       "RDB$DATABASE) A"),
                    {conta.isEmpty() ? QVariant() : QVariant(conta)}});
    QCOMPARE(t.texto(0, QStringLiteral("CCBCO_NATUREZARECURSO")).toInt(), natureza);
}

// The result is year times 100 plus month: 2017 and 03 give 201703. The second call leaves the
// year out and still expects 2017.
void TstCodigosBancarios::anoMes()
{
    ContextoGeracao c;
    definirCarga(c, {.mes = QStringLiteral("03"), .ano = 2017});
    QCOMPARE(CodigosBancarios::anoMes(c), 201703);
    definirCarga(c, {.mes = QStringLiteral("12")});
    QCOMPARE(CodigosBancarios::anoMes(c), 201712);
    // The exact text matters, including the final comma, since callers join the fragment to
    // further columns. A null classpi counts as 0, so the value has the form 0- followed by the
    // first four characters of BALCO.
    QCOMPARE(
        CodigosBancarios::tipoContaSQL(QStringLiteral("B"), QStringLiteral("CCBCO_Tipo")),
        QStringLiteral("  Coalesce(B.classpi, 0)||'-'||SUBSTRING(B.BALCO FROM 1 FOR 4) AS CCBCO_Tipo, "));
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosBancarios)
#include "tst_codigosbancarios.moc"
