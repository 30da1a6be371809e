// PREVISAO_RECEITA.XML: a previsão inicial das peças de planejamento (receitas, deduções configuradas,
// deduções previstas, confronto com o orçado, previsão ausente), as alterações da carga mensal (linha zero de
// tipo 2, aumento somado, redução de tipo 3, mês sem alteração), as fichas de uma mesma fonte contadas uma
// vez, o código orçado em mais de uma fonte (a previsão repartida pelo orçado de cada uma), as fontes de
// recurso, e os códigos do log sem tela.
#include "ExecutorGerador.h"
#include "PrevisaoReceita.h"
#include "ReceitaTeste.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QTest>

namespace {

const QString ARQUIVO_PREVISAO = QStringLiteral("PREVISAO_RECEITA.XML");

// O IPTU, cabeçalho do nível 5 com os níveis do Tribunal preenchidos.
const QString IPTU = QStringLiteral(
    "RECTAB|CODRE=1112.02.00.00;CODRE_ORIGEM=1112.02.00.00.00;VALIDO=S;N1=1.0.0.0.00.00.00;N2=1.1.0.0.00.00."
    "00;"
    "N3=1.1.1.0.00.00.00;N4=1.1.1.2.00.00.00;N5=1.1.1.2.02.00.00;N6=1.1.1.2.02.00.00;N7=1.1.1.2.02.00.00");
const QString FICHA1 = QStringLiteral(
    "RECORC|FICHA=1;EMPRESA=1;CODRE=1112.02.00.00;TOTOR=1000;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100");
const QString PREVISTO = QStringLiteral("PREREC|CODRE=1112.02.00.00;TOTAL=1000");
// A dedução do FUNDEB, cabeçalho do nível 3.
const QString FUNDEB = QStringLiteral(
    "RECTAB|CODRE=9510.00.00.00;VALIDO=S;N1=9.0.0.0.00.00.00;N2=9.5.0.0.00.00.00;N3=9.5.1.0.00.00.00;"
    "N4=9.5.1.0.00.00.00;N5=9.5.1.0.00.00.00;N6=9.5.1.0.00.00.00;N7=9.5.1.0.00.00.00");
const QString DIVERGENTE =
    QStringLiteral("Receitas orçamentárias lançadas no periodo esta divergentes com a receita.");

// As cinco linhas do IPTU com mês, valor, tipo e fonte.
QStringList iptu(const QString &resto)
{
    QStringList r;
    for (const char *c :
         {"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00", "1.1.1.2.02.00.00"})
        r << QLatin1String(c) + QLatin1Char('|') + resto;
    return r;
}

// Intercala as linhas de listas do mesmo tamanho (a ordem da consulta: código, depois fonte).
QStringList intercalar(const QStringList &a, const QStringList &b, const QStringList &c = {})
{
    QStringList r;
    for (int i = 0; i < a.size(); ++i) {
        r << a[i] << b[i];
        if (!c.isEmpty())
            r << c[i];
    }
    return r;
}

void planejamento(ContextoGeracao &c)
{
    definirCarga(c, {.tipo = PecasPlanejamento});
}

class TstPrevisaoReceita : public QObject
{
    Q_OBJECT

  private slots:
    void previsao_data();
    void previsao();
    void duplicadasNoRotulo();
    void semTela();
};

void TstPrevisaoReceita::previsao_data()
{
    QTest::addColumn<bool>("planejamento");
    colunasDosCasos();

    const QString ficha2 = QStringLiteral("RECORC|FICHA=2;EMPRESA=1;CODRE=1112.02.00.00;TOTOR=400;FONINDUSO="
                                          "1;FONGRUPO=1;FONCODIGO=00;FONRO=100");
    const QString outraFonte = QStringLiteral("RECORC|FICHA=2;EMPRESA=1;CODRE=1112.02.00.00;TOTOR=400;"
                                              "FONINDUSO=1;FONGRUPO=1;FONCODIGO=01;FONRO=999999");
    const QString deducao = QStringLiteral("RECORC_DEDUCOES|FICHA=1;CODRE=1112.02.00.00;CODRE_REF=9112.02.00."
                                           "00;COD_TCE=9721.01.02.00;VALOR=200");
    // clang-format off
    QTest::newRow("planejamento: previsão igual ao orçado") << true << QStringList{IPTU, FICHA1, PREVISTO}
        << iptu("00|1000.00|1|1|1|00|000100|") << QStringList{} << true;
    QTest::newRow("planejamento: duas fichas da mesma fonte contam uma vez") << true << QStringList{IPTU, com(FICHA1, "TOTOR=1000", "TOTOR=600"), ficha2, PREVISTO}
        << iptu("00|1000.00|1|1|1|00|000100|") << QStringList{} << true;
    // PREREC has one forecast per code, without source: a code budgeted in more than one source gives each
    // source its share of the code's budget, the last one the rounding, so that each level adds up to the
    // forecast.
    QTest::newRow("planejamento: código em duas fontes, cada uma com a sua parte da previsão") << true << QStringList{IPTU, com(FICHA1, "TOTOR=1000", "TOTOR=90000"), com(outraFonte, "TOTOR=400", "TOTOR=30000"), com(PREVISTO, "TOTAL=1000", "TOTAL=120000")}
        << intercalar(iptu("00|90000.00|1|1|1|00|000100|"), iptu("00|30000.00|1|1|1|01|999999|OUTROS")) << QStringList{} << true;
    QTest::newRow("planejamento: previsão diferente do orçado, repartida e arredondada") << true << QStringList{IPTU, FICHA1, outraFonte, PREVISTO}
        << intercalar(iptu("00|714.29|1|1|1|00|000100|"), iptu("00|285.71|1|1|1|01|999999|OUTROS"))
        << QStringList{"ADVERTENCIA|1|" + DIVERGENTE + "|Receita = 1.0.0.0.00.00.00 - PREV. RECEITA = 714,29 - RECEITA ORÇAM. = 1.000,00"} << true;
    QTest::newRow("planejamento: três fontes iguais, a última leva o centavo") << true << QStringList{IPTU, com(FICHA1, "TOTOR=1000", "TOTOR=1"), com(outraFonte, "TOTOR=400", "TOTOR=1"), "RECORC|FICHA=3;EMPRESA=1;CODRE=1112.02.00.00;TOTOR=1;FONINDUSO=1;FONGRUPO=1;FONCODIGO=02;FONRO=102", com(PREVISTO, "TOTAL=1000", "TOTAL=100")}
        << intercalar(iptu("00|33.33|1|1|1|00|000100|"), iptu("00|33.33|1|1|1|01|999999|OUTROS"), iptu("00|33.34|1|1|1|02|000102|"))
        << QStringList{"ADVERTENCIA|1|" + DIVERGENTE + "|Receita = 1.0.0.0.00.00.00 - PREV. RECEITA = 33,33 - RECEITA ORÇAM. = 1,00"} << true;
    QTest::newRow("planejamento: dedução prevista de um código em duas fontes, repartida") << true << QStringList{IPTU, FICHA1, PREVISTO, FUNDEB, "RECORC|FICHA=5;EMPRESA=1;CODRE=9510.00.00.00;TOTOR=70;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", "RECORC|FICHA=6;EMPRESA=1;CODRE=9510.00.00.00;TOTOR=30;FONINDUSO=1;FONGRUPO=1;FONCODIGO=01;FONRO=101", "PREREC|CODRE=99510.00.00.00;TOTAL=-30"}
        << iptu("00|1000.00|1|1|1|00|000100|") + QStringList{"9.0.0.0.00.00.00|00|21.00|1|1|1|00|000100|", "9.0.0.0.00.00.00|00|9.00|1|1|1|01|000101|", "9.5.0.0.00.00.00|00|21.00|1|1|1|00|000100|", "9.5.0.0.00.00.00|00|9.00|1|1|1|01|000101|", "9.5.1.0.00.00.00|00|21.00|1|1|1|00|000100|", "9.5.1.0.00.00.00|00|9.00|1|1|1|01|000101|"}
        << QStringList{} << true;
    QTest::newRow("planejamento: previsão negativa gravada positiva") << true << QStringList{IPTU, com(FICHA1, "TOTOR=1000", "TOTOR=-1000"), "PREREC|CODRE=1112.02.00.00;TOTAL=-1000"}
        << iptu("00|1000.00|1|1|1|00|000100|") << QStringList{} << true;
    QTest::newRow("planejamento: dedução configurada") << true << QStringList{FICHA1, deducao}
        << QStringList{"9.0.0.0.00.00.00|00|200.00|1|1|1|00|000100|", "9.7.0.0.00.00.00|00|200.00|1|1|1|00|000100|", "9.7.2.0.00.00.00|00|200.00|1|1|1|00|000100|", "9.7.2.1.00.00.00|00|200.00|1|1|1|00|000100|", "9.7.2.1.01.00.00|00|200.00|1|1|1|00|000100|", "9.7.2.1.01.02.00|00|200.00|1|1|1|00|000100|"}
        << QStringList{} << true;
    QTest::newRow("planejamento: dedução prevista, sem confronto") << true << QStringList{IPTU, FICHA1, PREVISTO, FUNDEB, "RECORC|FICHA=5;EMPRESA=1;CODRE=9510.00.00.00;TOTOR=70;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", "PREREC|CODRE=99510.00.00.00;TOTAL=-30"}
        << iptu("00|1000.00|1|1|1|00|000100|") + QStringList{"9.0.0.0.00.00.00|00|30.00|1|1|1|00|000100|", "9.5.0.0.00.00.00|00|30.00|1|1|1|00|000100|", "9.5.1.0.00.00.00|00|30.00|1|1|1|00|000100|"}
        << QStringList{} << true;
    QTest::newRow("planejamento: sem previsão") << true << QStringList{IPTU, FICHA1}
        << QStringList{} << QStringList{"ERRO|1|Previsão de Receita esta sem lançamento e é necessário.|Orçamento > Cronograma > Previsão de Arrecadação"} << false;
    QTest::newRow("planejamento: fonte sem destinação e cabeçalho inválido fora") << true << QStringList{IPTU, com(FICHA1, "FONRO=100", "FONRO="), PREVISTO, "RECTAB|CODRE=1113.05.00.00;VALIDO=N;N1=1.0.0.0.00.00.00", "PREREC|CODRE=1113.05.00.00;TOTAL=5", "RECORC|FICHA=3;EMPRESA=1;CODRE=1113.05.00.00;TOTOR=5"}
        << iptu("00|1000.00|1|1|1|00|000000|") << QStringList{} << true;
    QTest::newRow("mensal: sem alteração, linha zero de tipo 2") << false << QStringList{IPTU, FICHA1, PREVISTO}
        << iptu("01|0.00|2|1|1|00|000100|") << QStringList{} << true;
    QTest::newRow("mensal: aumento somado à linha zero, redução de tipo 3") << false << QStringList{IPTU, FICHA1, PREVISTO, "RECALP|NLANC=1;FICHA=1;DTLAN=2017-01-05;VALOR=100", "RECALP|NLANC=2;FICHA=1;DTLAN=2017-01-06;VALOR=-50", "RECALP|NLANC=3;FICHA=1;DTLAN=2017-02-06;VALOR=70"}
        << intercalar(iptu("01|100.00|2|1|1|00|000100|"), iptu("01|50.00|3|1|1|00|000100|")) << QStringList{} << true;
    QTest::newRow("mensal: nada previsto") << false << QStringList{IPTU}
        << QStringList{} << QStringList{"ADVERTENCIA|1|Previsão de Receita esta sem lançamento.|Contas > Receita > Alteração Previsão de Arrecadação"} << false;
    QTest::newRow("mensal: outra entidade não entra") << false << QStringList{IPTU, com(FICHA1, "EMPRESA=1", "EMPRESA=2"), PREVISTO}
        << QStringList{} << QStringList{"ADVERTENCIA|1|Previsão de Receita esta sem lançamento.|Contas > Receita > Alteração Previsão de Arrecadação"} << false;
    // clang-format on
}

void TstPrevisaoReceita::previsao()
{
    QFETCH(bool, planejamento);
    rodarCaso(ARQUIVO_PREVISAO, PREVISAO_RECEITA_NOVO, [planejamento](ContextoGeracao &c) {
        if (planejamento)
            ::planejamento(c);
    });
}

// Cada linha somada a um registro já presente conta no rótulo das duplicadas, que cada consulta começa
// limpo; sem tela, nada vai ao rótulo.
void TstPrevisaoReceita::duplicadasNoRotulo()
{
    for (const bool tela : {true, false}) {
        ExecutorGerador e(tela ? PoliticaGeracao::formulario() : PoliticaGeracao::semTela());
        QVERIFY2(e.pronto(), qPrintable(e.erro()));
        QVERIFY2(prepararReceitas(e) &&
                     inserirLinhasReceita(
                         e, {IPTU, FICHA1, PREVISTO, "RECALP|NLANC=1;FICHA=1;DTLAN=2017-01-05;VALOR=100"}),
                 qPrintable(e.erro()));
        const ResultadoGerador r = e.rodar(ARQUIVO_PREVISAO, PREVISAO_RECEITA_NOVO);
        QCOMPARE(TextosGerador::linhas(r.registros), iptu("01|100.00|2|1|1|00|000100|"));
        QStringList esperados;
        if (tela) {
            esperados << QString();
            int n = 0;
            for (const QString &l : iptu(QString()))
                esperados << QString::number(++n) + QStringLiteral(" Conta Ignorada duplicada - Conta: ") +
                                 l.section(QLatin1Char('|'), 0, 0);
        }
        QCOMPARE(e.notificador().rotulosContaDuplicada, esperados);
    }
}

// Sem tela: a previsão ausente é a entrada PREVISAO_RECEITA.00001 com "está" acentuado, e o arquivo vazio não
// é gravado.
void TstPrevisaoReceita::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararReceitas(e) && inserirLinhasReceita(e, {IPTU, FICHA1}), qPrintable(e.erro()));
    planejamento(e.contexto());
    const ResultadoGerador r = e.rodar(ARQUIVO_PREVISAO, PREVISAO_RECEITA_NOVO);
    QCOMPARE(
        TextosGerador::textoLog(r.log),
        QStringList{"ERRO|1|Previsão de Receita está sem lançamento e é necessário.|Orçamento > Cronograma > "
                    "Previsão de Arrecadação"});
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")), QStringLiteral("PREVISAO_RECEITA.00001"));
    QVERIFY(!r.gravado);
}

} // namespace

QTEST_GUILESS_MAIN(TstPrevisaoReceita)
#include "tst_previsaoreceita.moc"
