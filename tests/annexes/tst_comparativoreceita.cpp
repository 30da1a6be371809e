// Anexo XXXI (comparativo bimestral da receita) sobre uma cópia do banco modelo: as linhas por código, o
// bimestre de cada mês, os totais só dos códigos do primeiro nível, a recusa por entidade, o logotipo e o
// PDF; e as peças de texto do termo de verificação: o valor por extenso e a troca dos marcadores.
#include "ApoioAnexos.h"
#include "AvisoAplicacao.h"
#include "Bimestre.h"
#include "ComparativoReceita.h"
#include "ErroAplicacao.h"
#include "TermoVerificacao.h"
#include "ValorExtenso.h"

#include <QBuffer>
#include <QTest>

using namespace ApoioAnexos;

namespace
{

// Um PNG de 2x2 pontos como literal binário do Firebird.
QString logoPng()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return QStringLiteral("INSERT INTO LOGO (CODIGO, LOGO) VALUES (1, x'%1')")
        .arg(QString::fromLatin1(bytes.toHex()));
}

QStringList fixtura()
{
    QStringList l;
    for (const char *t : {"RECEIT", "RECDIS", "RECTAB", "LOGO"})
        l << QStringLiteral("DELETE FROM ") + QLatin1String(t);
    l += QStringList{
        logoPng(),
        // Códigos: 1000 é o único do primeiro nível com valores; 2000 não tem valores; 9999 nunca sai;
        // 1110 e 1112 (níveis de 1112.02) não estão na tabela; 1112.02.00.01, com o quarto grupo, tem a sua
        // linha e soma na de 1112.02.00.00. O orçado de cada ficha é o do exercício, repartido pelos meses.
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00.00', 'IPTU')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00.01', 'IPTU - DETALHADO')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113.05.00.00', 'ISS')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1500.00.00.00', 'SÓ ORÇADA')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2000.00.00.00', 'RECEITAS DE CAPITAL')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9999.00.00.00', 'DEDUÇÕES')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR) VALUES (981, 1, '1112.02.00.00', 12000)",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR) VALUES (982, 2, '1113.05.00.00', 6000)",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR) VALUES (983, 1, '9999.01.00.00', 500)",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR) VALUES (985, 1, '1500.00.00.00', 300)",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR) VALUES (986, 1, '1112.02.00.01', 1200)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9801, 981, '2017-01-10', 1000)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9802, 981, '2017-03-05', 500)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9803, 981, '2017-07-10', 2500)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9804, 982, '2017-08-31', 7000)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9805, 982, '2017-09-01', 1)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9806, 983, '2017-07-01', 40)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9807, 986, '2017-07-20', 100)",
    };
    return l;
}

class TstComparativoReceita : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY2(m_amb.ddl(fixtura()), qPrintable(m_amb.motivo));
    }
    void cleanupTestCase() { m_amb.liberar(); }

    void linhas_data();
    void linhas();
    void somenteConsolidado();
    void cabecalhoEPdf();
    void bimestre_data();
    void bimestre();
    void extenso_data();
    void extenso();
    void marcadores_data();
    void marcadores();

  private:
    AmbienteTelas m_amb;
};

void TstComparativoReceita::linhas_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("bimestre"); // a legenda do bimestre
    QTest::addColumn<QStringList>(
        "linhas"); // código e título, orçado, arrecadado, para mais e para menos (bimestre e exercício)
    QTest::addColumn<QString>("total");
    // clang-format off
    // Julho: o bimestre orça 2/12 do exercício (julho e agosto) e o exercício até agosto 8/12.
    const QStringList julho{"1000.00.00.00 RECEITAS CORRENTES|3.250,00|9.600,00|6.350,00|0,00|13.000,00|11.100,00|0,00|1.900,00", "1100.00.00.00 RECEITA TRIBUTÁRIA|3.200,00|9.600,00|6.400,00|0,00|12.800,00|11.100,00|0,00|1.700,00", "1112.02.00.00 IPTU|2.200,00|2.600,00|400,00|0,00|8.800,00|4.100,00|0,00|4.700,00", "1112.02.00.01 IPTU - DETALHADO|200,00|100,00|0,00|100,00|800,00|100,00|0,00|700,00", "1113.05.00.00 ISS|1.000,00|7.000,00|6.000,00|0,00|4.000,00|7.000,00|3.000,00|0,00", "1500.00.00.00 SÓ ORÇADA|50,00|0,00|0,00|50,00|200,00|0,00|0,00|200,00"};
    const QString totalJulho = "T O T A L  G E R A L|3.250,00|9.600,00|6.350,00|0,00|13.000,00|11.100,00|0,00|1.900,00";
    QTest::newRow("julho: bimestre 4 e o exercício até agosto") << "07" << "4º. Bimestre - CONSOLIDADO" << julho << totalJulho;
    QTest::newRow("agosto: o mesmo relatório") << "08" << "4º. Bimestre - CONSOLIDADO" << julho << totalJulho;
    // Janeiro: o bimestre é o exercício até fevereiro.
    QTest::newRow("janeiro: bimestre 1") << "01" << "1º. Bimestre - CONSOLIDADO" << QStringList{"1000.00.00.00 RECEITAS CORRENTES|3.250,00|1.000,00|0,00|2.250,00|3.250,00|1.000,00|0,00|2.250,00", "1100.00.00.00 RECEITA TRIBUTÁRIA|3.200,00|1.000,00|0,00|2.200,00|3.200,00|1.000,00|0,00|2.200,00", "1112.02.00.00 IPTU|2.200,00|1.000,00|0,00|1.200,00|2.200,00|1.000,00|0,00|1.200,00", "1112.02.00.01 IPTU - DETALHADO|200,00|0,00|0,00|200,00|200,00|0,00|0,00|200,00", "1113.05.00.00 ISS|1.000,00|0,00|0,00|1.000,00|1.000,00|0,00|0,00|1.000,00", "1500.00.00.00 SÓ ORÇADA|50,00|0,00|0,00|50,00|50,00|0,00|0,00|50,00"} << "T O T A L  G E R A L|3.250,00|1.000,00|0,00|2.250,00|3.250,00|1.000,00|0,00|2.250,00";
    // Dezembro: o último bimestre orça o que falta do exercício, e o exercício até dezembro é o orçado inteiro.
    QTest::newRow("dezembro: bimestre 6 e o exercício inteiro") << "12" << "6º. Bimestre - CONSOLIDADO" << QStringList{"1000.00.00.00 RECEITAS CORRENTES|3.250,00|0,00|0,00|3.250,00|19.500,00|11.101,00|0,00|8.399,00", "1100.00.00.00 RECEITA TRIBUTÁRIA|3.200,00|0,00|0,00|3.200,00|19.200,00|11.101,00|0,00|8.099,00", "1112.02.00.00 IPTU|2.200,00|0,00|0,00|2.200,00|13.200,00|4.100,00|0,00|9.100,00", "1112.02.00.01 IPTU - DETALHADO|200,00|0,00|0,00|200,00|1.200,00|100,00|0,00|1.100,00", "1113.05.00.00 ISS|1.000,00|0,00|0,00|1.000,00|6.000,00|7.001,00|1.001,00|0,00", "1500.00.00.00 SÓ ORÇADA|50,00|0,00|0,00|50,00|300,00|0,00|0,00|300,00"} << "T O T A L  G E R A L|3.250,00|0,00|0,00|3.250,00|19.500,00|11.101,00|0,00|8.399,00";
    // clang-format on
}

void TstComparativoReceita::linhas()
{
    QFETCH(QString, mes);
    QFETCH(QString, bimestre);
    QFETCH(QStringList, linhas);
    QFETCH(QString, total);
    const DescricaoRelatorio d = imprimir(m_amb.dm(), anexoXXXI(), QStringLiteral("0"), mes);
    QCOMPARE(ApoioAnexos::linhas(d), linhas);
    QCOMPARE(d.totalGeral.join(QLatin1Char('|')), total);
    QCOMPARE(d.subtitulo, QStringList{bimestre});
}

void TstComparativoReceita::somenteConsolidado()
{
    try {
        imprimir(m_amb.dm(), anexoXXXI(), QStringLiteral("1"), QStringLiteral("01"));
        QFAIL("o anexo por entidade não pode ser impresso");
    } catch (const AvisoAplicacao &e) {
        // A rule, shown as information.
        QCOMPARE(e.mensagem(), QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !"));
    }
}

void TstComparativoReceita::cabecalhoEPdf()
{
    const DescricaoRelatorio d = imprimir(m_amb.dm(), anexoXXXI(), QStringLiteral("0"), QStringLiteral("07"));
    QCOMPARE(d.logo.size(), QSize(2, 2));
    QCOMPARE(d.cabecalho.value(0), QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT  (Cód. TCE - 1111111)"));
    QCOMPARE(d.orientacao, QPageLayout::Landscape);
    QCOMPARE(d.margensMm.left(), 11.35);
    // O exercício à direita do cabeçalho, com o número da página; a prévia abre na largura da página.
    QCOMPARE(d.cabecalhoDireita.size(), 1);
    QCOMPARE(d.cabecalhoDireita[0].rotulo + QLatin1Char('|') + d.cabecalhoDireita[0].texto,
             QStringLiteral("Exercício:|2017"));
    QVERIFY(d.previaLarguraPagina);
    QVERIFY(d.regraAntesTotalGeral && d.regraDepoisTotalGeral);
    const QString texto = textoPdf(d);
    // Os espaços seguidos do título e do total ficam como estão.
    for (const QString &t :
         {"A N E X O   XXXI", "COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA", "4º. Bimestre - CONSOLIDADO",
          "T O T A L  G E R A L", "Exercício:", "Página: 1", "11.100,00", "BRUNO CONTADOR"})
        QVERIFY2(texto.contains(t), qPrintable(t));
}

void TstComparativoReceita::bimestre_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("periodo"); // o bimestre, o primeiro e o último dia
    // clang-format off
    QTest::newRow("janeiro") << 1 << 2017 << "1:01.01.2017:28.02.2017";
    QTest::newRow("fevereiro de ano bissexto") << 2 << 2016 << "1:01.01.2016:29.02.2016";
    QTest::newRow("abril") << 4 << 2017 << "2:01.03.2017:30.04.2017";
    QTest::newRow("julho") << 7 << 2017 << "4:01.07.2017:31.08.2017";
    QTest::newRow("outubro") << 10 << 2017 << "5:01.09.2017:31.10.2017";
    QTest::newRow("dezembro") << 12 << 2017 << "6:01.11.2017:31.12.2017";
    // clang-format on
}

void TstComparativoReceita::bimestre()
{
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(QString, periodo);
    const int b = bimestreDoMes(mes);
    const PeriodoBimestre p = periodoBimestre(b, ano);
    QCOMPARE(QStringLiteral("%1:%2:%3").arg(b).arg(p.D1.toString("dd.MM.yyyy"), p.E2.toString("dd.MM.yyyy")),
             periodo);
}

void TstComparativoReceita::extenso_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("extenso");
    // clang-format off
    QTest::newRow("zero") << "0" << "zero reais";
    QTest::newRow("um real") << "1" << "um real";
    QTest::newRow("centavos só") << "0.01" << "um centavo";
    QTest::newRow("reais e centavos") << "2.50" << "dois reais e cinquenta centavos";
    QTest::newRow("cem") << "100" << "cem reais";
    QTest::newRow("cento e um") << "101" << "cento e um reais";
    QTest::newRow("mil") << "1000" << "mil reais";
    QTest::newRow("mil e duzentos") << "1200" << "mil e duzentos reais";
    QTest::newRow("mil, duzentos e trinta e quatro") << "1234.56" << "mil, duzentos e trinta e quatro reais e cinquenta e seis centavos";
    QTest::newRow("dezenas de mil") << "45500" << "quarenta e cinco mil e quinhentos reais";
    QTest::newRow("um milhão") << "1000000" << "um milhão de reais";
    QTest::newRow("milhões e mil") << "2001000" << "dois milhões e mil reais";
    QTest::newRow("milhões e centavos") << "3000000.10" << "três milhões de reais e dez centavos";
    QTest::newRow("dezesseis e dezenove") << "16.19" << "dezesseis reais e dezenove centavos";
    QTest::newRow("negativo") << "-5" << "menos cinco reais";
    QTest::newRow("arredonda ao centavo") << "0.999" << "um real";
    // clang-format on
}

void TstComparativoReceita::extenso()
{
    QFETCH(QString, valor);
    QFETCH(QString, extenso);
    QCOMPARE(valorPorExtenso(Decimal::deTexto(valor)), extenso);
}

void TstComparativoReceita::marcadores_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resultado");
    // clang-format off
    QTest::newRow("um marcador") << "saldo de <saldocaixa>, fim" << "saldo de R$1.000,00 (mil reais), fim";
    QTest::newRow("vários") << "<mes>/<ano>: <saldocaixa>" << "JANEIRO/2017: R$1.000,00 (mil reais)";
    QTest::newRow("desconhecido some, o texto fica") << "a <outro>b" << "a b";
    QTest::newRow("maiúsculas não são o nome") << "<ANO>." << ".";
    QTest::newRow("sem marcador") << "texto" << "texto";
    QTest::newRow("sem fechamento") << "a <ano" << "a ";
    // clang-format on
}

void TstComparativoReceita::marcadores()
{
    QFETCH(QString, texto);
    QFETCH(QString, resultado);
    const QHash<QString, QString> valores{
        {"ano", "2017"}, {"mes", "JANEIRO"}, {"saldocaixa", valorComExtenso(Decimal::deTexto("1000"))}};
    QCOMPARE(substituirMarcadores(texto, valores), resultado);
}

} // namespace

QTEST_MAIN(TstComparativoReceita)
#include "tst_comparativoreceita.moc"
