// Reparos do diário antes da geração: linhas sem número (por data e com a opção de fim de período),
// lançamentos desbalanceados e os do evento 5.R.006, grupo de recurso "0", automáticos de tipo 10 na carga
// mensal e a abertura por recurso na carga inicial; cada reparo só dentro da entidade e do escopo. A trava
// do diário sai e volta dentro do mesmo passo, e um passo que falha é desfeito inteiro.
#include "CodigosContabilReceita.h"
#include "ContabilReceita.h"
#include "DiarioTeste.h"
#include "Excecoes.h"
#include "LancamentoContabilDiario.h"
#include "RegistroGeradores.h"
#include "ReparosDiario.h"
#include "TiposCarga.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace {

// Checks the repairs made to the diary table CONDIA_TCE before generation. Most cases empty the
// table, insert a few lines, run ReparosDiario directly through reparar() and compare the
// numbering read back by numeracao(). New numbers continue from the highest one in use, so the
// seeded numbers decide the expected ones. The last two tests watch the entity's diary lock with
// triggers: one sees it lifted during each renumbering and restored afterwards, the other makes
// the update fail and expects the lock and the line unchanged.
bool limpar(ExecutorGerador &e)
{
    return e.executar(QStringLiteral("DELETE FROM CONDIA_TCE"));
}

// "SEQUENCIA:SEQ_SAGRES:FONGRUPO" de cada linha, pela sequência.
QStringList numeracao(ExecutorGerador &e)
{
    QSqlQuery q(e.banco());
    // The fixed order by SEQUENCIA lets the result be compared as a list. A null number is shown
    // as empty, as in "5::", which keeps it distinct from a stored 0.
    q.exec(QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES, FONGRUPO FROM CONDIA_TCE ORDER BY SEQUENCIA"));
    QStringList r;
    while (q.next())
        r << QStringLiteral("%1:%2:%3")
                 .arg(q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString(),
                      q.value(2).toString());
    return r;
}

QVariant trava(ExecutorGerador &e, int empresa)
{
    QSqlQuery q(e.banco());
    q.prepare(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"));
    q.addBindValue(empresa);
    q.exec();
    // A missing entity returns a text instead of a null, so it can't be mistaken for an entity
    // whose lock is empty.
    return q.next() ? q.value(0) : QVariant(QStringLiteral("sem entidade"));
}

void configurar(ContextoGeracao &c, int carga)
{
    // The monthly load needs no change to the executor's context; other types are set explicitly.
    if (carga == CargaMensal)
        return;
    definirCarga(c, {.tipo = carga});
}

void reparar(ExecutorGerador &e, const QString &entidade, bool porData)
{
    ContextoGeracao &c = e.contexto();
    // The entity must be set first, because the scope and the entity passed below are both read
    // from this context.
    definirEntidade(c, entidade.toInt());
    // Runs the repairs without the generator, so the cases see just their effect on the table.
    // porData true means one new number per date; false stands for the end-of-period option, with
    // a single number.
    ReparosDiario(e.banco(), CodigosContabilReceita::escopoDiario(c, true), c.tipoCarga(),
                  c.parametros().entidade(), porData)
        .executar();
}

// Both resources have group 1, so the repair of group "0" leaves them alone and they differ only
// in code and number.
const QString RECURSO_A = QStringLiteral("FONGRUPO=1;FONCODIGO=00;FONRO=100");
const QString RECURSO_B = QStringLiteral("FONGRUPO=1;FONCODIGO=01;FONRO=200");

class TstReparosDiario : public QObject
{
    Q_OBJECT

  private slots:
    void reparos_data();
    void reparos();
    void travaSaiEVolta_data();
    void travaSaiEVolta();
    void falhaDesfazOPasso();
};

void TstReparosDiario::reparos_data()
{
    QTest::addColumn<int>("carga");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("porData");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("esperado");

    // clang-format off
    const QStringList semNumero{"1;1;500;2017-01-05;10;X;1;1;A", "2;1;;2017-01-03;10;X;5;5;B", "3;1;0;2017-01-10;10;X;2;2;C", "4;1;;2017-01-03;10;X;4;4;D", "5;2;;2017-01-03;10;X;4;4;E", "6;1;;2017-02-03;10;X;4;4;F"};
    QTest::newRow("sem número, por data: um número por data") << int(CargaMensal) << "1" << true << semNumero
        << QStringList{"1:500:", "2:501:", "3:502:", "4:501:", "5::", "6::"};
    // The same lines now share 501 although their dates differ.
    QTest::newRow("sem número, com a opção: um número só") << int(CargaMensal) << "1" << false << semNumero
        << QStringList{"1:500:", "2:501:", "3:501:", "4:501:", "5::", "6::"};
    // Numbers 40 and 41 are each off by 10 in opposite directions (100 against 90, 0 against 10),
    // so together they balance. The last two lines reuse number 40 in another entity and another
    // month to show that the number alone does not select a line.
    const QStringList desbalanceados{"1;1;500;2017-01-05;10;X;1;1;A", "2;1;40;2017-01-06;10;X;100;90;B", "3;1;41;2017-01-06;10;X;0;10;C", "4;2;40;2017-01-06;10;X;7;0;D", "5;1;40;2017-02-06;10;X;7;0;E"};
    QTest::newRow("desbalanceados da mesma data num número novo") << int(CargaMensal) << "1" << true << desbalanceados
        << QStringList{"1:500:", "2:501:", "3:501:", "4:40:", "5:40:"};
    // January of entity 1 totals 1 + 100 + 0 = 101 in debits and 1 + 90 + 10 = 101 in credits. The
    // scope balances as a whole, so with the option the numbers 40 and 41 are kept.
    QTest::newRow("com a opção e o escopo fechado, nada muda") << int(CargaMensal) << "1" << false << desbalanceados
        << QStringList{"1:500:", "2:40:", "3:41:", "4:40:", "5:40:"};
    // Here the totals are 101 and 1 + 90 + 5 = 96, so the scope is open and both unbalanced
    // numbers move to 501, despite their different dates. Number 500 balances and stays.
    QTest::newRow("com a opção e o escopo aberto, um número só") << int(CargaMensal) << "1" << false
        << QStringList{"1;1;500;2017-01-05;10;X;1;1;A", "2;1;40;2017-01-06;10;X;100;90;B", "3;1;41;2017-01-07;10;X;0;5;C", "4;2;40;2017-01-06;10;X;7;0;D"}
        << QStringList{"1:500:", "2:501:", "3:501:", "4:40:"};
    // The scope closes at 10 against 10, which would leave ordinary entries alone, yet this event
    // is still joined under 61 + 1 = 62.
    QTest::newRow("evento 5.R.006 desbalanceado, escopo fechado") << int(CargaMensal) << "1" << false
        << QStringList{"1;1;60;2017-01-05;10;X;10;0;A;EVENTO=5.R.006", "2;1;61;2017-01-05;10;X;0;10;B;EVENTO=5.R.006", "3;2;60;2017-01-05;10;X;3;0;C;EVENTO=5.R.006"}
        << QStringList{"1:62:", "2:62:", "3:60:"};
    QTest::newRow("por data: sem número, desbalanceado e grupo 0 juntos, cada passo depois do outro") << int(CargaMensal) << "1" << true
        << QStringList{"1;1;500;2017-01-05;10;X;1;1;A", "2;1;;2017-01-03;10;X;5;0;B", "3;1;;2017-01-03;10;X;0;5;C;FONGRUPO=0", "4;1;40;2017-01-06;10;X;7;0;D", "5;1;41;2017-01-07;10;X;2;2;E;EVENTO=5.R.006"}
        << QStringList{"1:500:", "2:501:", "3:501:1", "4:502:", "5:41:"};
    QTest::newRow("grupo de recurso 0 só no escopo") << int(CargaMensal) << "1" << true
        << QStringList{"1;1;9;2017-01-05;10;X;1;1;A;FONGRUPO=0", "2;1;9;2017-02-05;10;X;1;1;B;FONGRUPO=0", "3;2;9;2017-01-05;10;X;1;1;C;FONGRUPO=0"}
        << QStringList{"1:9:1", "2:9:0", "3:9:0"};
    // A1 and A2 have two lines each, which is the largest size that triggers no renumbering.
    QTest::newRow("automáticos de até duas linhas não mudam") << int(CargaMensal) << "1" << true
        << QStringList{"1;1;70;2017-01-05;10;X;10;0;A;AUTOMA=A1", "2;1;70;2017-01-05;10;X;0;10;B;AUTOMA=A1", "3;1;71;2017-01-05;10;X;5;0;C;AUTOMA=A2", "4;1;71;2017-01-05;10;X;0;5;D;AUTOMA=A2"}
        << QStringList{"1:70:", "2:70:", "3:71:", "4:71:"};
    QTest::newRow("um automático de três linhas: cada um num número novo") << int(CargaMensal) << "1" << true
        << QStringList{"1;1;70;2017-01-05;10;X;10;0;A;AUTOMA=A1", "2;1;70;2017-01-05;10;X;0;5;B;AUTOMA=A1", "3;1;70;2017-01-05;10;X;0;5;C;AUTOMA=A1", "4;1;71;2017-01-05;10;X;5;0;D;AUTOMA=A2", "5;1;71;2017-01-05;10;X;0;5;E;AUTOMA=A2", "6;2;71;2017-01-05;10;X;0;5;F;AUTOMA=A2"}
        << QStringList{"1:72:", "2:72:", "3:72:", "4:73:", "5:73:", "6:71:"};
    QTest::newRow("só três linhas automáticas no mês, de um lançamento: num número novo") << int(CargaMensal) << "1" << true
        << QStringList{"1;1;70;2017-01-05;10;X;10;0;A;AUTOMA=A1", "2;1;70;2017-01-05;10;X;0;5;B;AUTOMA=A1", "3;1;70;2017-01-05;10;X;0;5;C;AUTOMA=A1", "4;1;69;2017-01-04;10;X;5;5;D"}
        << QStringList{"1:71:", "2:71:", "3:71:", "4:69:"};
    QTest::newRow("inicial: a abertura de cada recurso num número") << int(CargaInicial) << "1" << false
        << QStringList{"1;1;3;2016-12-31;1;72111000000;100;0;A;" + RECURSO_A, "2;1;9;2016-12-31;1;72111000000;0;100;B;" + RECURSO_A, "3;1;4;2016-12-31;1;82111010000;50;0;C;" + RECURSO_B, "4;1;5;2016-12-31;1;82111010000;0;20;D;" + RECURSO_B, "5;1;6;2016-12-31;1;82111010000;0;30;E;" + RECURSO_B, "6;2;9;2016-12-31;1;72111000000;0;10;F;" + RECURSO_A}
        << QStringList{"1:3:1", "2:3:1", "3:4:1", "4:5:1", "5:4:1", "6:9:1"};
    // The lines hold a missing number and a group 0, both of which would be repaired under entity
    // 1.
    QTest::newRow("entidade 0: nada muda") << int(CargaInicial) << "0" << true
        << QStringList{"1;1;;2016-12-31;1;72111000000;100;0;A;" + RECURSO_A, "2;1;9;2016-12-31;1;72111000000;0;100;B;FONGRUPO=0"}
        << QStringList{"1::1", "2:9:0"};
    // clang-format on
}

void TstReparosDiario::reparos()
{
    QFETCH(int, carga);
    QFETCH(QString, entidade);
    QFETCH(bool, porData);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, esperado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(limpar(e) && inserirLinhas(e, linhas), qPrintable(e.erro()));
    // The load type has to be in the context before reparar(), which passes it on to the repairs.
    configurar(e.contexto(), carga);
    reparar(e, entidade, porData);
    QCOMPARE(numeracao(e), esperado);
}

void TstReparosDiario::travaSaiEVolta_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::newRow("com trava") << QVariant(QDate(2017, 3, 15));
    // A null that still has the type QDate, because the lock read back later is compared as a
    // QVariant and the type takes part in that comparison.
    QTest::newRow("sem trava") << QVariant(QMetaType(QMetaType::QDate));
}

// Um gatilho anota a trava da entidade a cada linha renumerada.
void TstReparosDiario::travaSaiEVolta()
{
    QFETCH(QVariant, data);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(
        limpar(e) &&
            e.executar(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = 1"), {data}) &&
            e.executar(QStringLiteral("CREATE TABLE TRAVA_VISTA (V DATE)")) &&
            e.executar(QStringLiteral(
                "CREATE TRIGGER TRAVA_VISTA_BU FOR CONDIA_TCE BEFORE UPDATE AS BEGIN INSERT INTO TRAVA_VISTA "
                "SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = NEW.UG; END")) &&
            inserirLinhas(e, {"1;1;;2017-01-03;10;X;5;5;A", "2;1;40;2017-01-06;10;X;5;0;B"}),
        qPrintable(e.erro()));
    reparar(e, "1", true);
    QCOMPARE(numeracao(e), (QStringList{"1:41:", "2:42:"}));
    QCOMPARE(trava(e, 1), data);
    QSqlQuery q(e.banco());
    // COUNT(*) counts every update the trigger saw, while COUNT(V) skips nulls, so 2 and 0
    // together mean that both updates ran with the lock empty.
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), COUNT(V) FROM TRAVA_VISTA")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2); // one renumbered line in each pass
    QCOMPARE(q.value(1).toInt(), 0); // the lock was lifted each time
}

// Uma renumeração recusada pelo banco desfaz o passo: a trava fica como estava e a linha sem número; o erro
// encerra a geração.
void TstReparosDiario::falhaDesfazOPasso()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // The trigger compares with IS DISTINCT FROM because the old number is null: a plain <> would
    // yield unknown and the exception would not be raised.
    QVERIFY2(
        limpar(e) &&
            e.executar(
                QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2017-03-15' WHERE EMPRESA = 1")) &&
            e.executar(QStringLiteral("CREATE EXCEPTION E_DIARIO_TRAVADO 'diario travado'")) &&
            e.executar(QStringLiteral("CREATE TRIGGER DIARIO_FALHA_BU FOR CONDIA_TCE BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.SEQ_SAGRES IS DISTINCT FROM OLD.SEQ_SAGRES) THEN EXCEPTION "
                                      "E_DIARIO_TRAVADO; END")) &&
            inserirLinhas(e, {"1;1;;2017-01-03;10;X;5;5;A"}),
        qPrintable(e.erro()));
    // The whole generator runs here rather than reparar(), to show that the database error reaches
    // its caller as ErroBanco.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, e.rodar(QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.XML"),
                                                LANCAMENTO_CONTABIL_DIARIO_TCE));
    QCOMPARE(trava(e, 1), QVariant(QDate(2017, 3, 15)));
    QCOMPARE(numeracao(e), QStringList{"1::"});
    QVERIFY(e.banco().transaction()); // none was left open
    // Ends the transaction opened just to prove that one could be started.
    e.banco().rollback();
}

} // namespace

QTEST_GUILESS_MAIN(TstReparosDiario)
#include "tst_reparosdiario.moc"
