// Os arquivos de bancos e tesouraria sobre o banco de demonstração: na carga mensal de janeiro de 2017 da
// entidade 1, nas peças de planejamento e na carga inicial, cada arquivo da carga sai gravado, não vazio e
// sem nenhuma entrada no log, pela tela e sem tela.
#include "Bancos.h"
#include "ConciliacaoBancaria.h"
#include "ContabilReceita.h"
#include "DiarioTeste.h"
#include "ExecutorGerador.h"
#include "MovimentoCaixaBanco.h"
#include "MovimentoContaContabil.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "Transferencias.h"

#include <QFile>
#include <QTest>

namespace {

// Each row is one load in one mode. cargas() builds a fresh executor for it, configures the load,
// picks the generators that belong to it and runs them one after another on the same data.
class TstCargaDemoBancos : public QObject
{
    Q_OBJECT

  private slots:
    void cargas_data();
    void cargas();
};

// Two modes times three loads give six rows. The mode is part of the row name so that a failure
// tells which of the two runs broke.
void TstCargaDemoBancos::cargas_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<bool>("tela");
    for (const bool tela : {true, false}) {
        const char *modo = tela ? " pela tela" : " sem tela";
        QTest::newRow(qPrintable(QStringLiteral("janeiro") + QLatin1String(modo))) << "mensal" << tela;
        QTest::newRow(qPrintable(QStringLiteral("planejamento") + QLatin1String(modo)))
            << "planejamento" << tela;
        QTest::newRow(qPrintable(QStringLiteral("inicial") + QLatin1String(modo))) << "inicial" << tela;
    }
}

void TstCargaDemoBancos::cargas()
{
    QFETCH(QString, carga);
    QFETCH(bool, tela);
    ExecutorGerador e(tela ? PoliticaGeracao::formulario() : PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // QFile::copy() does not overwrite: it returns false if banco.xml already exists in the
    // reference folder, and the test stops there. The copy comes before any generator runs.
    QVERIFY(QFile::copy(aplicFonte("/db/referencia/banco.xml"),
                        e.pastaReferencia() + QStringLiteral("banco.xml")));
    configurarCarga(e.contexto(), carga);

    // The lists differ by load: ten files for the month, two for planning, three for the initial
    // load. The last branch has no test of the name, so a new load name added to cargas_data()
    // would run the initial list unless it gets its own branch.
    QList<std::pair<QString, void (*)(ContextoGeracao &)>> geradores;
    if (carga == QLatin1String("mensal"))
        geradores = {{"AGENCIA.XML", AGENCIA},
                     {"BANCO_NAO_OFICIAL.XML", BANCO_NAO_OFICIAL},
                     {"CONCILIACAO_BANCARIA.XML", CONCILIACAO_BANCARIA},
                     {"CONTA_BANCARIA.XML", CONTA_BANCARIA},
                     {"CONTA_BANCARIA_INATIVA.XML", CONTA_BANCARIA_INATIVA},
                     {"MOVIMENTO_BANCO.XML", MOVIMENTO_BANCO},
                     {"MOVIMENTO_CAIXA.XML", MOVIMENTO_CAIXA},
                     {"MOVIMENTO_CONTA_CONTABIL_TCEMT.XML", MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO},
                     {"TRANSFERENCIA_BANCARIA.XML", TRANSFERENCIA_BANCARIA},
                     {"TRANSFERENCIA_FINANCEIRA_RLZD.XML", TRANSFERENCIA_FINANCEIRA_RLZD}};
    else if (carga == QLatin1String("planejamento"))
        geradores = {{"AGENCIA.XML", AGENCIA}, {"BANCO_NAO_OFICIAL.XML", BANCO_NAO_OFICIAL}};
    else
        geradores = {{"CONCILIACAO_BANCARIA.XML", CONCILIACAO_BANCARIA},
                     {"MOVIMENTO_BANCO.XML", MOVIMENTO_BANCO},
                     {"MOVIMENTO_CAIXA.XML", MOVIMENTO_CAIXA}};
    // The file name is the failure message because one row covers several files. The first failing
    // check leaves the function, so the files after it are not run.
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        // The log is compared with an empty list rather than counted, so a failure shows the text
        // of the unexpected entry.
        QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
    }
}

} // namespace

QTEST_GUILESS_MAIN(TstCargaDemoBancos)
#include "tst_cargademobancos.moc"
