// SALDO_CONTA_CONTABIL_TCEMT.XML: o layout; janeiro não gera nem calcula; março recalcula os períodos 0 a 2
// e soma só eles; maio com um mês sem movimento, um saldo só de abertura e uma conta movida só em abril; o
// plano desatualizado é um erro da carga sem cálculo; o período recusado pelo banco é um erro e os outros
// seguem.
#include "ContabilReceita.h"
#include "DiarioTeste.h"
#include "ExecutorGerador.h"
#include "PlanoTeste.h"
#include "RegistroGeradores.h"
#include "SaldoContaContabil.h"
#include "TextosGerador.h"
#include "UCalculaBalanco.h"

#include <QSqlQuery>
#include <QTest>

namespace {

const QString ARQUIVO_SALDO = QStringLiteral("SALDO_CONTA_CONTABIL_TCEMT.XML");

bool preparar(ExecutorGerador &e, const QStringList &plano, const QStringList &linhas)
{
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    for (const char *t : {"CONDIA_TCE", "CONPLA_TCE", "CONPLA_TCE_MES"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    // Um período posterior de uma geração anterior, que fica e não entra na soma.
    return e.executar(
               QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                              "SALDO_FINAL) VALUES (5, 1, '11', 0, 1000, 1000, 0)")) &&
           inserirPlano(e, plano) && inserirLinhas(e, linhas);
}

int linhasBalancete(ExecutorGerador &e)
{
    QSqlQuery q(e.banco());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES"));
    return q.next() ? q.value(0).toInt() : -1;
}

class TstSaldoContaContabil : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    void saldo_data();
    void saldo();
    void periodoRecusado();
};

void TstSaldoContaContabil::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(registro.vinculado(QStringLiteral("SALDO_CONTA_CONTABIL_TCEMT")));
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(ARQUIVO_SALDO)),
             QStringList({"ECTCE_CODIGO:S:11", "SCC_MESCOMPETENCIA:S:2", "SCC_VALORDEBITO:S:17",
                          "SCC_VALORCREDITO:S:17"}));
    QCOMPARE(colunasSemCorte(e.dados(), ARQUIVO_SALDO), QStringList());
}

void TstSaldoContaContabil::saldo_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("plano");
    QTest::addColumn<QStringList>("linhasDiario");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");
    QTest::addColumn<int>("balancete");

    const QStringList plano{"1", "11=1"};
    const QStringList linhas{"1;1;1;2017-01-01;1;11;100;;A", "2;1;2;2017-01-15;10;11;;30;B",
                             "3;1;3;2017-02-28;10;11;5;;C", "4;1;4;2017-03-01;10;11;;7;D",
                             "5;2;5;2017-02-10;10;11;9;;E"};
    // clang-format off
    QTest::newRow("janeiro: nada") << "01" << plano << linhas << QStringList{} << QStringList{} << false << 1;
    QTest::newRow("março: os períodos 0 a 2") << "03" << plano << linhas
        << QStringList{"1|03|105.00|30.00", "11|03|105.00|30.00"} << QStringList{} << true << 7;
    QTest::newRow("maio: saldo só de abertura, março sem movimento, conta movida só em abril") << "05" << QStringList{"1", "11=1", "12=1", "13=1"}
        << QStringList{"1;1;1;2016-12-31;1;11;50;;A", "2;1;2;2017-02-10;10;12;;20;B", "3;1;3;2017-04-02;10;13;8;;C", "4;1;4;2017-05-03;10;13;;2;D"}
        << QStringList{"1|05|8.00|20.00", "11|05|0.00|0.00", "12|05|0.00|20.00", "13|05|8.00|0.00"} << QStringList{} << true << 15;
    QTest::newRow("plano desatualizado: erro e nenhum cálculo") << "03" << QStringList{"1", "11=-"} << linhas
        << QStringList{} << QStringList{"ERRO|0|" + MENSAGEM_PLANO_DESATUALIZADO.trimmed() + "|" + TITULO_PLANO_DESATUALIZADO} << false << 1;
    // clang-format on
}

void TstSaldoContaContabil::saldo()
{
    QFETCH(QString, mes);
    QFETCH(QStringList, plano);
    QFETCH(QStringList, linhasDiario);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    QFETCH(int, balancete);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(preparar(e, plano, linhasDiario), qPrintable(e.erro()));
    definirCarga(e.contexto(), {.mes = mes});
    const ResultadoGerador r = e.rodar(ARQUIVO_SALDO, SALDO_CONTA_CONTABIL_TCEMT);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    QCOMPARE(linhasBalancete(e), balancete);
}

// Um período que o banco recusa (uma conta que não cabe na coluna) é um erro da carga com a mensagem do
// banco; os outros períodos são calculados.
void TstSaldoContaContabil::periodoRecusado()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(preparar(e, {"1", "11=1"},
                      {"1;1;1;2017-01-01;1;11;100;;A", "2;1;2;2017-01-15;10;1234567890123456789;;30;B"}),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.mes = QStringLiteral("02")});
    const ResultadoGerador r = e.rodar(ARQUIVO_SALDO, SALDO_CONTA_CONTABIL_TCEMT);
    QCOMPARE(r.log.size(), 1);
    QCOMPARE(r.log[0].status, QStringLiteral("ERRO"));
    QVERIFY2(
        r.log[0].descricao.startsWith(QStringLiteral("Não foi possível calcular o balancete do período 1: ")),
        qPrintable(r.log[0].descricao));
    QCOMPARE(TextosGerador::linhas(r.registros), QStringList({"1|02|100.00|0.00", "11|02|100.00|0.00"}));
    QVERIFY(!r.gravado);
}

} // namespace

QTEST_GUILESS_MAIN(TstSaldoContaContabil)
#include "tst_saldocontacontabil.moc"
