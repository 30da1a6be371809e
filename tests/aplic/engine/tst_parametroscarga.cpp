// Os parâmetros de uma carga: conferidos uma vez ao serem criados, com a mensagem do que está errado, e
// o período que cada tipo de carga dá.
#include "ErroAplicacao.h"
#include "ParametrosCarga.h"
#include "TiposCarga.h"

#include <QTest>

namespace
{

class TstParametrosCarga : public QObject
{
    Q_OBJECT

  private slots:
    void recusados_data();
    void recusados();
    void periodo_data();
    void periodo();
    void pastaSaida_data();
    void pastaSaida();
    void outraEntidade();
};

ParametrosCarga::Pedido mensal()
{
    return {.tipoCarga = CargaMensal,
            .entidade = 1,
            .ano = 2017,
            .mes = 1,
            .dataTempestivo = {},
            .textoMes = {},
            .pastaSaida = QStringLiteral("/x/")};
}

void TstParametrosCarga::recusados_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("mensagem");
    // clang-format off
    QTest::newRow("tipo inexistente") << "tipo" << 9 << "Tipo de carga inválido: 9.";
    QTest::newRow("sem tipo") << "tipo" << -1 << "Tipo de carga inválido: -1.";
    QTest::newRow("entidade negativa") << "entidade" << -2 << "Entidade inválida: -2.";
    QTest::newRow("ano sem século") << "ano" << 17 << "Exercício inválido: 17.";
    QTest::newRow("mês 13") << "mes" << 13 << "Mês inválido para a carga mensal: 13 (informe de 01 a 12).";
    QTest::newRow("mês 0") << "mes" << 0 << "Mês inválido para a carga mensal: 0 (informe de 01 a 12).";
    QTest::newRow("envio imediato sem data") << "tipo" << int(CargaEnvioImediato) << "Informe a Data de Referência dos Tempestivos!!!";
    QTest::newRow("sem pasta") << "pasta" << 0 << "Informe a pasta onde os arquivos serão gerados.";
    // clang-format on
}

// What a load cannot be made of is refused with its message, before any run.
void TstParametrosCarga::recusados()
{
    QFETCH(QString, campo);
    QFETCH(int, valor);
    QFETCH(QString, mensagem);
    ParametrosCarga::Pedido p = mensal();
    if (campo == QLatin1String("tipo"))
        p.tipoCarga = valor;
    else if (campo == QLatin1String("entidade"))
        p.entidade = valor;
    else if (campo == QLatin1String("ano"))
        p.ano = valor;
    else if (campo == QLatin1String("mes"))
        p.mes = valor;
    else
        p.pastaSaida = QStringLiteral("  ");
    try {
        ParametrosCarga::criar(p);
        QFAIL("parâmetros aceitos");
    } catch (const ErroAplicacao &e) {
        QCOMPARE(e.mensagem(), mensagem);
    }
}

void TstParametrosCarga::periodo_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("esperado"); // texto|mes|dia|bimestre|data
    // clang-format off
    QTest::newRow("mensal de fevereiro") << int(CargaMensal) << 2 << QDate() << "CARGA MENSAL|02|28|01|";
    QTest::newRow("mensal de dezembro") << int(CargaMensal) << 12 << QDate() << "CARGA MENSAL|12|31|06|";
    QTest::newRow("planejamento ignora o mês") << int(PecasPlanejamento) << 5 << QDate() << "PEÇAS DE PLANEJAMENTO|00|00|01|";
    QTest::newRow("envio imediato pela data") << int(CargaEnvioImediato) << 0 << QDate(2017, 3, 15) << "CARGA DE ENVIO IMEDIATO|03||02|15.03.2017";
    // clang-format on
}

// The period each kind gives: the monthly load's from its month, the immediate-delivery load's from its
// date, the others' fixed.
void TstParametrosCarga::periodo()
{
    QFETCH(int, tipo);
    QFETCH(int, mes);
    QFETCH(QDate, data);
    QFETCH(QString, esperado);
    ParametrosCarga::Pedido pedido = mensal();
    pedido.tipoCarga = tipo;
    pedido.mes = mes;
    pedido.dataTempestivo = data;
    const ParametrosCarga p = ParametrosCarga::criar(pedido);
    QCOMPARE(QStringList({p.textoTipo(), p.mes(), p.dia(), p.bimestre(), p.dataTempestivo()}).join('|'),
             esperado);
    QCOMPARE(p.tipoCarga(), tipo);
    QCOMPARE(p.entidade(), 1);
    QCOMPARE(p.ano(), QStringLiteral("2017"));
    QCOMPARE(p.pastaSaida(), QStringLiteral("/x/"));
    // The numbers and the date say the same as the texts.
    QCOMPARE(p.numeroAno(), 2017);
    QCOMPARE(p.numeroMes(), p.mes().toInt());
    QCOMPARE(p.dataEnvio(), tipo == CargaEnvioImediato ? data : QDate());
    // What was asked makes the same parameters again.
    QCOMPARE(ParametrosCarga::criar(p.pedido()).dataTempestivo(), p.dataTempestivo());
    QCOMPARE(ParametrosCarga::criar(p.pedido()).mes(), p.mes());
}

void TstParametrosCarga::pastaSaida_data()
{
    QTest::addColumn<QString>("pedida");
    QTest::addColumn<QString>("esperada");
    // clang-format off
    QTest::newRow("sem separador final") << "C:\\APLIC\\SAIDA" << "C:\\APLIC\\SAIDA\\";
    QTest::newRow("com barra invertida") << "C:\\APLIC\\SAIDA\\" << "C:\\APLIC\\SAIDA\\";
    QTest::newRow("com barra") << "/tmp/saida/" << "/tmp/saida/";
    QTest::newRow("barras, sem separador final") << "/tmp/saida" << "/tmp/saida\\";
    // clang-format on
}

// The output folder always ends in a separator: the file names are put right after it.
void TstParametrosCarga::pastaSaida()
{
    QFETCH(QString, pedida);
    QFETCH(QString, esperada);
    ParametrosCarga::Pedido pedido = mensal();
    pedido.pastaSaida = pedida;
    QCOMPARE(ParametrosCarga::criar(pedido).pastaSaida(), esperada);
}

void TstParametrosCarga::outraEntidade()
{
    const ParametrosCarga p = ParametrosCarga::criar(mensal());
    const ParametrosCarga todas = p.comEntidade(0);
    QCOMPARE(todas.entidade(), 0);
    QCOMPARE(todas.mes(), p.mes());
    QCOMPARE(todas.pedido().entidade, 0);
    QCOMPARE(p.entidade(), 1);
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, p.comEntidade(-1));
    QCOMPARE(ParametrosCarga().tipoCarga(), -1);
    QCOMPARE(ParametrosCarga().entidade(), 0);
}

} // namespace

QTEST_GUILESS_MAIN(TstParametrosCarga)
#include "tst_parametroscarga.moc"
