// PPAExecucao.XML de ida e volta: o arquivo como o cadastro da execução do PPA o grava (campos, tipos e
// larguras do próprio arquivo) é lido pelo gerador de PPA_EXECUCAO.XML da carga mensal, que leva só as
// linhas da entidade e do quadrimestre, comparando a entidade pelo valor.
#include "FixturaPPA.h"
#include "PPAExecucao.h"
#include "PastasTeste.h"
#include "PlanoPlurianual.h"
#include "SistemaArquivos.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace fixtura_ppa;

namespace
{

class TstPPAExecucaoArquivo : public QObject
{
    Q_OBJECT

  private slots:
    void idaEVolta_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("registros");
        // clang-format off
        QTest::newRow("abril: as duas ações da entidade 1") << "04" << QStringList{"10|301|0010|02001|2017|4|12.50|100.00", "12|361|0020|02002|2017|4|0.00|33.33"};
        QTest::newRow("agosto: só a outra entidade")        << "08" << QStringList{};
        QTest::newRow("dezembro: o período refeito")        << "12" << QStringList{"10|301|0010|02001|2017|12|75.00|80.00"};
        // clang-format on
    }
    void idaEVolta()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, registros);
        ExecutorGerador e;
        QVERIFY2(e.pronto(), qPrintable(e.erro()));
        QVERIFY2(preparar(e), qPrintable(e.erro()));
        // The suite INI in the program's folder names the database folder, where the file lies.
        const QString base = SistemaArquivos::pastaPrograma() + QStringLiteral("base/");
        QVERIFY(QDir().mkpath(base + QStringLiteral("ARQ2017")));
        QFile ini(SistemaArquivos::pastaPrograma() + QStringLiteral("VORN.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + base.toUtf8() + "\r\n");
        ini.close();

        PPAExecucao::criarArquivo();
        TabelaMemoria t = PPAExecucao::ler();
        QCOMPARE(t.quantidade(), 0);
        t.acrescentar({1, "10", "301", "0010", "2001", "2017", "04", 1000.5, 10, 12.5, 100});
        t.acrescentar({1, "12", "361", "0020", "2002", "2017", "04", 0, 0, 0, 33.33});
        t.acrescentar({2, "10", "301", "0010", "2001", "2017", "08", 1, 1, 1, 1});
        t.acrescentar({1, "10", "301", "0010", "2001", "2017", "12", 1, 1, 1, 1});
        PPAExecucao::gravar(t);
        // December computed again: only entity 1's rows of that period go before the new one.
        t = PPAExecucao::ler();
        QCOMPARE(PPAExecucao::removerPeriodo(t, 1, QStringLiteral("12")), 1);
        t.acrescentar({1, "10", "301", "0010", "2001", "2017", "12", 1, 1, 75, 80});
        PPAExecucao::gravar(t);
        QCOMPARE(PPAExecucao::ler().quantidade(), 4);

        definirCarga(e.contexto(), {.mes = mes});
        const ResultadoGerador r = e.rodar(QStringLiteral("PPA_EXECUCAO.XML"), PPA_EXECUCAO);
        QCOMPARE(linhas(r.registros), registros);
        QCOMPARE(r.gravado, !registros.isEmpty());
    }

    // The demonstration's PPAExecucao.XML (db/dados, copied to the exercise folder by the demo installation):
    // the four-month loads of entity 1 write both plan actions, with no log entry.
    void demonstracao_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("registros");
        // clang-format off
        QTest::newRow("abril")    << "04" << QStringList{"10|301|0010|02002|2017|4|30.25|28.50", "04|122|0020|02001|2017|4|33.10|33.33"};
        QTest::newRow("agosto")   << "08" << QStringList{"10|301|0010|02002|2017|8|64.80|61.00", "04|122|0020|02001|2017|8|66.50|66.67"};
        QTest::newRow("dezembro") << "12" << QStringList{"10|301|0010|02002|2017|12|98.75|100.00", "04|122|0020|02001|2017|12|99.40|100.00"};
        // clang-format on
    }
    void demonstracao()
    {
        QFETCH(QString, mes);
        QFETCH(QStringList, registros);
        ExecutorGerador e;
        QVERIFY2(e.pronto(), qPrintable(e.erro()));
        RegistroGeradores registro;
        registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
        const QString base = SistemaArquivos::pastaPrograma() + QStringLiteral("base/");
        QVERIFY(QDir().mkpath(base + QStringLiteral("ARQ2017")));
        QFile ini(SistemaArquivos::pastaPrograma() + QStringLiteral("VORN.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + base.toUtf8() + "\r\n");
        ini.close();
        const QString arquivo = base + QStringLiteral("ARQ2017/PPAExecucao.XML");
        QFile::remove(arquivo);
        QVERIFY(QFile::copy(aplicFonte("/db/dados/PPAExecucao.XML"), arquivo));

        definirCarga(e.contexto(), {.mes = mes});
        const ResultadoGerador r = e.rodar(QStringLiteral("PPA_EXECUCAO.XML"), PPA_EXECUCAO);
        QCOMPARE(linhas(r.registros), registros);
        QVERIFY(r.gravado);
        QVERIFY(r.log.isEmpty());
    }
};

} // namespace

QTEST_MAIN(TstPPAExecucaoArquivo)
#include "tst_ppaexecucaoarquivo.moc"
