// CALCULA_BALANCETE: o período 0 (1º de janeiro), o 1 (a partir de 2 de janeiro), os meses, o encerramento
// (13) e a finalização (14) sobre a data dos lançamentos de tipo 34, cada linha contada uma vez na conta e em
// cada ancestral distinto, a entidade, o plano desatualizado e o período sem encerramento que nada mudam, e
// a falha do banco que desfaz o período inteiro; cada mês calculado também a partir do saldo final do
// anterior, com o mesmo resultado (o mês sem movimento, o saldo só de abertura, a conta movida só depois), e
// com o movimento de todos os períodos somado antes numa só leitura do diário.
#include "DiarioTeste.h"
#include "ErroAplicacao.h"
#include "ExecutorGerador.h"
#include "PlanoTeste.h"
#include "UCalculaBalanco.h"

#include <QSqlQuery>
#include <QTest>

Q_DECLARE_METATYPE(ResultadoBalancete::Situacao)

namespace
{

bool prepararBalancete(ExecutorGerador &e, const QStringList &plano, const QStringList &linhas)
{
    for (const char *t : {"CONDIA_TCE", "CONPLA_TCE", "CONPLA_TCE_MES"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    // Uma linha antiga de cada período, que o cálculo substitui ou deixa como está.
    for (int mes : {0, 1, 12, 13})
        if (!e.executar(
                QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                               "SALDO_FINAL) VALUES (?, 1, 'ANTIGA', 9, 9, 9, 9)"),
                {mes}))
            return false;
    return inserirPlano(e, plano) && inserirLinhas(e, linhas);
}

// "MES|UG|BALCO|SALDO_INICIAL|CREDI|DEBIT|SALDO_FINAL" do período, por entidade e conta.
QStringList periodo(ExecutorGerador &e, int mes)
{
    QSqlQuery q(e.banco());
    q.prepare(
        QStringLiteral("SELECT MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL FROM CONPLA_TCE_MES "
                       "WHERE MES = ? ORDER BY UG, BALCO"));
    q.addBindValue(mes);
    q.exec();
    QStringList r;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 7; ++i)
            campos << (i >= 3 ? QString::number(q.value(i).toDouble(), 'f', 2) : q.value(i).toString());
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

// Rows of the connection's summed movement.
int movimentoSomado(ExecutorGerador &e)
{
    QSqlQuery q(e.banco());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM TCEMT_BALANCETE_MOVIMENTO")) && q.next()
               ? q.value(0).toInt()
               : -1;
}

const QStringList PLANO{"1", "11=1", "111=1,11"};
// Um saldo só de abertura (11), uma conta movida em fevereiro (12) e outra só em abril (13); março sem
// movimento.
const QStringList PLANO_MESES{"1", "11=1", "12=1", "13=1"};
const QStringList LINHAS_MESES{"1;1;1;2016-12-31;1;11;50;;A", "2;1;2;2017-02-10;10;12;;20;B",
                               "3;1;3;2017-04-02;10;13;8;;C"};

class TstUCalculaBalanco : public QObject
{
    Q_OBJECT

  private slots:
    void balancete_data();
    void balancete();
    void falhaDesfazOPeriodo();
    void somaRecusadaNadaGuarda();
    void periodoInvalido();
};

void TstUCalculaBalanco::balancete_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QStringList>("plano");
    QTest::addColumn<QStringList>("linhasDiario");
    QTest::addColumn<ResultadoBalancete::Situacao>("situacao");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("linhas");

    const QStringList antiga13{"13|1|ANTIGA|9.00|9.00|9.00|9.00"};
    // clang-format off
    QTest::newRow("período 0: as linhas de 1º de janeiro; a conta que é o próprio ancestral conta uma vez") << 0 << PLANO
        << QStringList{"1;1;1;2017-01-01;1;111;100;;A", "2;1;2;2017-01-02;10;111;;5;B"}
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"0|1|1|0.00|0.00|100.00|100.00", "0|1|11|0.00|0.00|100.00|100.00", "0|1|111|0.00|0.00|100.00|100.00"};
    QTest::newRow("período 1: saldo de 1º de janeiro e o movimento a partir do dia 2") << 1 << PLANO
        << QStringList{"1;1;1;2017-01-01;10;111;100;;A", "2;1;2;2017-01-02;10;111;;30;B", "3;1;3;2017-02-01;10;111;;1;C"}
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"1|1|1|100.00|30.00|0.00|70.00", "1|1|11|100.00|30.00|0.00|70.00", "1|1|111|100.00|30.00|0.00|70.00"};
    QTest::newRow("período 1: saldo sem movimento e movimento sem saldo") << 1 << QStringList{"1", "11=1", "12=1"}
        << QStringList{"1;1;1;2016-12-31;1;11;50;;A", "2;1;2;2017-01-20;10;12;;20;B"}
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"1|1|1|50.00|20.00|0.00|30.00", "1|1|11|50.00|0.00|0.00|50.00", "1|1|12|0.00|20.00|0.00|-20.00"};
    QTest::newRow("março sem movimento: só os saldos de antes, o de abertura inclusive") << 3 << PLANO_MESES << LINHAS_MESES
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"3|1|1|30.00|0.00|0.00|30.00", "3|1|11|50.00|0.00|0.00|50.00", "3|1|12|-20.00|0.00|0.00|-20.00"};
    QTest::newRow("abril: a conta movida só nele entra com saldo zero") << 4 << PLANO_MESES << LINHAS_MESES
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"4|1|1|30.00|0.00|8.00|38.00", "4|1|11|50.00|0.00|0.00|50.00", "4|1|12|-20.00|0.00|0.00|-20.00", "4|1|13|0.00|0.00|8.00|8.00"};
    QTest::newRow("entidade e conta fora do plano") << 1 << PLANO
        << QStringList{"1;2;1;2017-01-10;10;111;7;;A", "2;1;2;2017-01-10;10;99;;4;B"}
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"1|1|99|0.00|4.00|0.00|-4.00"};
    QTest::newRow("dezembro deixa de fora o tipo 32") << 12 << PLANO
        << QStringList{"1;1;1;2017-12-10;10;11;10;;A", "2;1;2;2017-12-31;32;11;;10;B"}
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"12|1|1|0.00|0.00|10.00|10.00", "12|1|11|0.00|0.00|10.00|10.00"};
    QTest::newRow("encerramento: tipos 32 e 33 na data do tipo 34") << 13 << PLANO
        << QStringList{"1;1;1;2017-12-10;10;11;10;;A", "2;1;2;2017-12-31;33;11;;4;B", "3;1;3;2017-12-31;34;11;;6;C"}
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"13|1|1|10.00|4.00|0.00|6.00", "13|1|11|10.00|4.00|0.00|6.00"};
    QTest::newRow("finalização: o tipo 34 sobre o saldo até o tipo 33") << 14 << PLANO
        << QStringList{"1;1;1;2017-12-10;10;11;10;;A", "2;1;2;2017-12-31;33;11;;4;B", "3;1;3;2017-12-31;34;11;;6;C"}
        << ResultadoBalancete::Calculado << QString()
        << QStringList{"14|1|1|6.00|6.00|0.00|0.00", "14|1|11|6.00|6.00|0.00|0.00"};
    QTest::newRow("encerramento sem lançamento de tipo 34: o período fica") << 13 << PLANO
        << QStringList{"1;1;1;2017-12-31;33;11;;4;B"}
        << ResultadoBalancete::SemEncerramento << "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o balancete!"
        << antiga13;
    QTest::newRow("plano desatualizado: nada muda") << 13 << QStringList{"1", "11=-"}
        << QStringList{"1;1;1;2017-12-31;34;11;;4;B"}
        << ResultadoBalancete::PlanoDesatualizado << MENSAGEM_PLANO_DESATUALIZADO
        << antiga13;
    // clang-format on
}

void TstUCalculaBalanco::balancete()
{
    QFETCH(int, mes);
    QFETCH(QStringList, plano);
    QFETCH(QStringList, linhasDiario);
    QFETCH(ResultadoBalancete::Situacao, situacao);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, linhas);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararBalancete(e, plano, linhasDiario), qPrintable(e.erro()));
    const ResultadoBalancete r = CALCULA_BALANCETE(e.banco(), mes, 1, 2017);
    QCOMPARE(r.situacao, situacao);
    QCOMPARE(r.mensagem, mensagem);
    QCOMPARE(periodo(e, mes), linhas);

    // O mesmo período quando cada um, desde a abertura, parte do saldo final do anterior calculado logo
    // antes.
    if (situacao != ResultadoBalancete::Calculado || mes < 1 || mes > 12)
        return;
    QVERIFY2(prepararBalancete(e, plano, linhasDiario), qPrintable(e.erro()));
    for (int p = 0; p <= mes; ++p)
        QCOMPARE(CALCULA_BALANCETE(e.banco(), p, 1, 2017, p > 0).situacao, ResultadoBalancete::Calculado);
    QCOMPARE(periodo(e, mes), linhas);

    // And when the movement of every period was summed ahead in one read of the journal.
    QVERIFY2(prepararBalancete(e, plano, linhasDiario), qPrintable(e.erro()));
    QVERIFY(SOMA_MOVIMENTO_BALANCETE(e.banco(), mes, 1, 2017));
    for (int p = 0; p <= mes; ++p)
        QCOMPARE(CALCULA_BALANCETE(e.banco(), p, 1, 2017, p > 0, true).situacao,
                 ResultadoBalancete::Calculado);
    LIMPA_MOVIMENTO_BALANCETE(e.banco());
    QCOMPARE(periodo(e, mes), linhas);
    QCOMPARE(movimentoSomado(e), 0);
}

// Uma conta que não cabe na coluna faz o banco recusar o período: ele volta inteiro ao que era e os outros
// períodos seguem calculáveis.
void TstUCalculaBalanco::falhaDesfazOPeriodo()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararBalancete(
                 e, PLANO, {"1;1;1;2017-01-01;1;111;100;;A", "2;1;2;2017-01-10;10;1234567890123456789;;5;B"}),
             qPrintable(e.erro()));
    const ResultadoBalancete r = CALCULA_BALANCETE(e.banco(), 1, 1, 2017);
    QCOMPARE(r.situacao, ResultadoBalancete::Falhou);
    QVERIFY2(!r.mensagem.isEmpty(), "a mensagem do banco");
    QCOMPARE(periodo(e, 1), QStringList{"1|1|ANTIGA|9.00|9.00|9.00|9.00"});
    QCOMPARE(CALCULA_BALANCETE(e.banco(), 0, 1, 2017).situacao, ResultadoBalancete::Calculado);
    QCOMPARE(periodo(e, 0).size(), 3);
}

// A journal the sum cannot read (a kind that is not a number) leaves nothing summed, and the caller's
// periods read the journal themselves.
void TstUCalculaBalanco::somaRecusadaNadaGuarda()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararBalancete(e, PLANO, {"1;1;1;2017-01-01;1;111;100;;A", "2;1;2;2017-03-10;XX;111;;5;B"}),
             qPrintable(e.erro()));
    QVERIFY(!SOMA_MOVIMENTO_BALANCETE(e.banco(), 3, 1, 2017));
    QCOMPARE(movimentoSomado(e), 0);
}

void TstUCalculaBalanco::periodoInvalido()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, CALCULA_BALANCETE(e.banco(), 15, 1, 2017));
}

} // namespace

QTEST_GUILESS_MAIN(TstUCalculaBalanco)
#include "tst_ucalculabalanco.moc"
