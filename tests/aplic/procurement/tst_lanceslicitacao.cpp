// O que o registro de um lance escreve: a bandeira de vencedor e de habilitado e quais valores (percentuais,
// valores, quantidade) leva, para os lances por item (chamada pública, percentual ou valor, valor zerado de
// quem não venceu) e por lote (valores finais somando zero).
#include "LancesLicitacao.h"

#include <QTest>

namespace
{

using LancesLicitacao::ResultadoLance;

QString texto(const ResultadoLance &r)
{
    return QStringList{r.vencedor,      r.habilitado,    r.percentual, r.percentualOriginal,
                       r.valorCotado,   r.valorOriginal, r.quantidade, r.prefereMicroempresa}
        .join(QLatin1Char('|'));
}

class TstLancesLicitacao : public QObject
{
    Q_OBJECT

  private slots:
    void porItem_data();
    void porItem();
    void porLote_data();
    void porLote();
};

// Entrada: chamada pública|vencedor|habilitado|tipo de valor|percentual|percentual original|valor cotado|
// valor original|quantidade|valor da chamada pública. Saída: vencedor|habilitado|percentual|percentual
// original|valor cotado|valor original|quantidade|prefere microempresa.
void TstLancesLicitacao::porItem_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("saida");
    // clang-format off
    QTest::newRow("valor: vencedor") << "N|S|S|1|0.00|0.00|250.00|240.00|100.00|240.00" << "S|S|||250.00|240.00|100.00|N";
    QTest::newRow("valor: vencedor não habilitado") << "N|S|N|1|0.00|0.00|250.00|240.00|100.00|240.00" << "S|N|||250.00|240.00|100.00|N";
    QTest::newRow("valor: habilitado que não venceu") << "N|N|S|1|0.00|0.00|250.00|240.00|100.00|240.00" << "N|S|||250.00|240.00|100.00|";
    QTest::newRow("valor: nem vencedor nem habilitado, nada") << "N|N|N|1|0.00|0.00|250.00|240.00|100.00|240.00" << "N|N||||||";
    QTest::newRow("valor cotado zero de quem não venceu: inabilitado, sem valores") << "N|N|S|1|0.00|0.00|0.00|240.00|100.00|240.00" << "N|N|||||100.00|";
    QTest::newRow("valor original zero de quem não venceu: inabilitado") << "N|N|S|1|0.00|0.00|250.00|0.00|100.00|240.00" << "N|N|||||100.00|";
    QTest::newRow("valor zero do vencedor: fica") << "N|S|S|1|0.00|0.00|0.00|0.00|100.00|240.00" << "S|S|||0.00|0.00|100.00|N";
    QTest::newRow("percentual: sem valores") << "N|S|S|2|12.50|15.00|250.00|240.00|100.00|240.00" << "S|S|12.50|15.00|||100.00|N";
    QTest::newRow("tipo 3: percentual") << "N|N|S|3|12.50|15.00|250.00|240.00|100.00|240.00" << "N|S|12.50|15.00|||100.00|";
    QTest::newRow("percentual de quem não venceu nem está habilitado") << "N|N|N|2|12.50|15.00|250.00|240.00|100.00|240.00" << "N|N||||||";
    QTest::newRow("tipo vazio: nem percentual nem valor") << "N|S|S||12.50|15.00|250.00|240.00|100.00|240.00" << "S|S|||||100.00|N";
    QTest::newRow("chamada pública: todos vencedores") << "S|N|N|1|0.00|0.00|250.00|240.00|100.00|240.00" << "S|N|||250.00|240.00|100.00|N";
    QTest::newRow("chamada pública com valor cotado zero: o valor final") << "S|N|S|1|0.00|0.00|0.00|240.00|100.00|230.00" << "S|S|||230.00|240.00|100.00|N";
    // clang-format on
}

void TstLancesLicitacao::porItem()
{
    QFETCH(QString, entrada);
    QFETCH(QString, saida);
    const QStringList e = entrada.split(QLatin1Char('|'));
    QCOMPARE(e.size(), 10);
    QCOMPARE(texto(LancesLicitacao::lanceItem({e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9]})), saida);
}

// Entrada: vencedor|habilitado|tipo de valor|percentual|percentual original|valor cotado|valor original|
// soma dos valores finais zero (1). Saída como a dos itens (sem quantidade).
void TstLancesLicitacao::porLote_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("saida");
    // clang-format off
    QTest::newRow("valor: vencedor") << "S|S|1|0.00|0.00|930.00|930.00|0" << "S|S|||930.00|930.00||N";
    QTest::newRow("valor: habilitado que não venceu") << "N|S|1|0.00|0.00|930.00|930.00|0" << "N|S|||930.00|930.00||";
    QTest::newRow("valor: inativo que não venceu, nada") << "N|N|1|0.00|0.00|930.00|930.00|0" << "N|N||||||";
    QTest::newRow("soma zero: inabilitado, também o vencedor") << "S|S|1|0.00|0.00|0.00|0.00|1" << "S|N|||0.00|0.00||N";
    QTest::newRow("soma zero de quem não venceu: nada") << "N|S|1|0.00|0.00|0.00|0.00|1" << "N|N||||||";
    QTest::newRow("percentual") << "N|S|2|12.50|12.50|930.00|930.00|0" << "N|S|12.50|12.50||||";
    // clang-format on
}

void TstLancesLicitacao::porLote()
{
    QFETCH(QString, entrada);
    QFETCH(QString, saida);
    const QStringList e = entrada.split(QLatin1Char('|'));
    QCOMPARE(e.size(), 8);
    QCOMPARE(texto(LancesLicitacao::lanceLote({e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7] == QLatin1String("1")})),
             saida);
}

} // namespace

QTEST_GUILESS_MAIN(TstLancesLicitacao)
#include "tst_lanceslicitacao.moc"
