// LRF_META_ARRECADACAO.XML: as metas de janeiro (receitas, deduções previstas e deduções configuradas), só
// as deduções configuradas nos outros meses, os níveis de cada código, as fichas de uma mesma fonte contadas
// uma vez, a mesma dedução de dois blocos somada, o valor negativo (advertência e valor positivo, sem
// advertência nas deduções), a soma nula gravada como zero, o nível 1911.99 pulado e o código do log sem
// tela.
#include "ExecutorGerador.h"
#include "MetaArrecadacao.h"
#include "ReceitaTeste.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

const QString ARQUIVO_META = QStringLiteral("LRF_META_ARRECADACAO.XML");
const QString ORCAMENTO_ISS = QStringLiteral(
    "RECORC|FICHA=1;EMPRESA=1;CODRE=1113.05.00.00;TOTOR=30;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100");
const QString PREVISAO_ISS = QStringLiteral("PREREC|CODRE=1113.05.00.00;VJANEIRO=10;VFEVEREIRO=20");
const QStringList NIVEIS_FUNDEB{"9.0.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.1.0.00.00.00"};
// A dedução do FUNDEB configurada na ficha 1, prevista como "9" + a receita deduzida.
const QString DEDUCAO = QStringLiteral(
    "RECORC_DEDUCOES|FICHA=1;CODRE=1113.05.00.00;CODRE_REF=9510.00.00.00;COD_TCE=9510.00.00.00");

// Seis linhas por código, uma por bimestre, com os valores dados e a fonte 1.1.00.000100.
QStringList metas(const QStringList &codigos, const QStringList &valores)
{
    QStringList r;
    for (const QString &c : codigos)
        for (int b = 0; b < 6; ++b)
            r << QStringLiteral("%1|00|%2|%3|1|1|00|000100")
                     .arg(c)
                     .arg(b + 1)
                     .arg(valores.value(b, QStringLiteral("0.00")));
    return r;
}

// Seis linhas por código, uma por bimestre, e em cada bimestre uma por fonte ("1|1|00|000100"), com os
// valores de cada fonte por bimestre.
QStringList metasPorFonte(const QStringList &codigos, const QList<std::pair<QString, QStringList>> &fontes)
{
    QStringList r;
    for (const QString &c : codigos)
        for (int b = 0; b < 6; ++b)
            for (const auto &[fonte, valores] : fontes)
                r << QStringLiteral("%1|00|%2|%3|%4")
                         .arg(c)
                         .arg(b + 1)
                         .arg(valores.value(b, QStringLiteral("0.00")), fonte);
    return r;
}

const QString NEGATIVO =
    QStringLiteral("Este valor sera incluido como positivo no xml. Caso não seja, revise os lançamentos no "
                   "Modulo Orçamento > COronograma > Previsão Arrecadação");

class TstMetaArrecadacao : public QObject
{
    Q_OBJECT

  private slots:
    void metas_data();
    void metas();
    void semTela();
};

void TstMetaArrecadacao::metas_data()
{
    QTest::addColumn<QString>("mes");
    colunasDosCasos();
    const QString fundeb =
        QStringLiteral("RECTAB|CODRE=9510.00.00.00;CODRE_ORIGEM=9510.00.00.00.00;VALIDO=S");
    const QString fichaFundeb = QStringLiteral(
        "RECORC|FICHA=5;EMPRESA=1;CODRE=9510.00.00.00;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100");
    // clang-format off
    QTest::newRow("janeiro: receita por nível e bimestre") << "01" << QStringList{ISS, ORCAMENTO_ISS, PREVISAO_ISS}
        << ::metas(NIVEIS_ISS, {"30.00"}) << QStringList{} << true;
    QTest::newRow("janeiro: duas fichas da mesma fonte contam uma vez") << "01" << QStringList{ISS, ORCAMENTO_ISS, "RECORC|FICHA=2;EMPRESA=1;CODRE=1113.05.00.00;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", PREVISAO_ISS}
        << ::metas(NIVEIS_ISS, {"30.00"}) << QStringList{} << true;
    QTest::newRow("janeiro: a mesma dedução prevista e configurada somada") << "01" << QStringList{fundeb, fichaFundeb, "PREREC|CODRE=99510.00.00.00;VJANEIRO=4", "RECORC|FICHA=1;EMPRESA=1;CODRE=1000.00.00.00;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", "RECORC_DEDUCOES|FICHA=1;CODRE=1000.00.00.00;CODRE_REF=9510.00.00.00;COD_TCE=9510.00.00.00", "PREREC|CODRE=91000.00.00.00;VJANEIRO=-6"}
        << ::metas(NIVEIS_FUNDEB, {"10.00"}) << QStringList{} << true;
    // PREREC has one forecast per code, without source: a code budgeted in two sources gives each its
    // share of the code's budget; a deduction configured on two budget lines of the code, each line its
    // share of the deduction's forecast.
    QTest::newRow("janeiro: código em duas fontes, cada uma com a sua parte") << "01" << QStringList{ISS, com(ORCAMENTO_ISS, "TOTOR=30", "TOTOR=90"), "RECORC|FICHA=2;EMPRESA=1;CODRE=1113.05.00.00;TOTOR=30;FONINDUSO=1;FONGRUPO=1;FONCODIGO=01;FONRO=101", PREVISAO_ISS}
        << metasPorFonte(NIVEIS_ISS, {{"1|1|00|000100", {"22.50"}}, {"1|1|01|000101", {"7.50"}}}) << QStringList{} << true;
    QTest::newRow("fevereiro: dedução de duas fichas da mesma fonte, a previsão uma vez") << "02" << QStringList{ISS, ORCAMENTO_ISS, "RECORC|FICHA=2;EMPRESA=1;CODRE=1113.05.00.00;TOTOR=10;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", DEDUCAO, com(DEDUCAO, "FICHA=1", "FICHA=2"), "PREREC|CODRE=91113.05.00.00;VJANEIRO=40"}
        << ::metas(NIVEIS_FUNDEB, {"40.00"}) << QStringList{} << true;
    QTest::newRow("fevereiro: dedução de duas fichas de fontes diferentes, cada uma a sua parte") << "02" << QStringList{ISS, ORCAMENTO_ISS, "RECORC|FICHA=2;EMPRESA=1;CODRE=1113.05.00.00;TOTOR=10;FONINDUSO=1;FONGRUPO=1;FONCODIGO=01;FONRO=101", DEDUCAO, com(DEDUCAO, "FICHA=1", "FICHA=2"), "PREREC|CODRE=91113.05.00.00;VJANEIRO=40"}
        << metasPorFonte(NIVEIS_FUNDEB, {{"1|1|00|000100", {"30.00"}}, {"1|1|01|000101", {"10.00"}}}) << QStringList{} << true;
    QTest::newRow("negativo na receita: advertência e valor positivo") << "01" << QStringList{"RECTAB|CODRE=1000.00.00.00;VALIDO=S", "RECORC|FICHA=1;EMPRESA=1;CODRE=1000.00.00.00;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", "PREREC|CODRE=1000.00.00.00;VMARCO=-7"}
        << ::metas({"1.0.0.0.00.00.00"}, {"0.00", "7.00"})
        << QStringList{"ADVERTENCIA|2|ADVERTÊNCIA: Cód. Prev. Receita \"1.0.0.0.00.00.00\" - Valor: \"-07,00\" com valor Negativo.|" + NEGATIVO} << true;
    QTest::newRow("fevereiro: só as deduções configuradas, sem previsão zero") << "02" << QStringList{ISS, ORCAMENTO_ISS, PREVISAO_ISS, DEDUCAO}
        << ::metas(NIVEIS_FUNDEB, {}) << QStringList{} << true;
    QTest::newRow("fevereiro: sem dedução configurada, arquivo vazio") << "02" << QStringList{ISS, ORCAMENTO_ISS, PREVISAO_ISS}
        << QStringList{} << QStringList{} << false;
    QTest::newRow("nível 1911.99 pulado, os outros não") << "01" << QStringList{"RECTAB|CODRE=1911.99.00.00;VALIDO=S", "RECORC|FICHA=1;EMPRESA=1;CODRE=1911.99.00.00;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", "PREREC|CODRE=1911.99.00.00;VDEZEMBRO=1"}
        << ::metas({"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.1.00.00.00"}, {"0.00", "0.00", "0.00", "0.00", "0.00", "1.00"}) << QStringList{} << true;
    QTest::newRow("outra entidade não entra") << "01" << QStringList{ISS, "RECORC|FICHA=1;EMPRESA=2;CODRE=1113.05.00.00", PREVISAO_ISS}
        << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstMetaArrecadacao::metas()
{
    QFETCH(QString, mes);
    rodarCaso(ARQUIVO_META, LRF_META_ARRECADACAO,
              [mes](ContextoGeracao &c) { definirCarga(c, {.mes = mes}); });
}

// Sem tela: a advertência vai sem o prefixo, com "Cronograma" e o código do bloco.
void TstMetaArrecadacao::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararReceitas(e) && inserirLinhasReceita(e, {"RECTAB|CODRE=1000.00.00.00;VALIDO=S",
                                                             "RECORC|FICHA=1;EMPRESA=1;CODRE=1000.00.00.00",
                                                             "PREREC|CODRE=1000.00.00.00;VJANEIRO=-1234.5"}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(ARQUIVO_META, LRF_META_ARRECADACAO);
    QCOMPARE(
        TextosGerador::textoLog(r.log),
        QStringList{
            "ADVERTENCIA|1|Cód. Prev. Receita \"1.0.0.0.00.00.00\" - Valor: \"-1.234,50\" com valor "
            "Negativo.|Este valor sera incluido como positivo no xml. Caso não seja, revise os lançamentos "
            "no Modulo Orçamento > Cronograma > Previsão Arrecadação "});
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")), QStringLiteral("LRF_META_ARRECADACAO.00001"));
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("descricao")), QStringLiteral("Previsão de Receita"));
}

} // namespace

QTEST_GUILESS_MAIN(TstMetaArrecadacao)
#include "tst_metaarrecadacao.moc"
