// RPPS_TITULOS_PUBLICOS.XML, RPPS_TITULOS_PUBL_CUSTODIANTE.XML, RPPS_TITULOS_PUBL_DOCUMENTO.XML e
// RPPS_TITULOS_PUBL_MOVIMENTACAO.XML: os títulos do ano e do mês em que foram registrados, com os seus
// documentos e operações pelo mês do título ("99" na carga inicial, para os três), os custodiantes pelo seu
// próprio mês e só os que estão em DESFOR, os preços com dez casas no título (também sem tela) e dois decimais
// na operação.
#include "ExecutorGerador.h"
#include "FixturaPrevidencia.h"
#include "TextosGerador.h"
#include "TitulosPublicosRPPS.h"

#include <QTest>

#include <functional>

namespace
{

using namespace fixturaPrevidencia;
using Gerador = std::function<void(ContextoGeracao &)>;

// O título 1 da entidade 1 registrado em janeiro de 2017, do tipo 2, intermediado por 902.
struct Titulo {
    // Every field has a default, so a row names just what sets it apart, as in titulo({.codigo =
    // 3, .mes = "02"}). Designated initializers must follow the declaration order, so moving a
    // field here can break the calls below.
    int codigo = 1;
    int entidade = 1;
    QString ano = QStringLiteral("2017");
    QString mes = QStringLiteral("01");
    QString numero = QStringLiteral("00001/2017");
    // Null unless a row gives a date; the title file then has to show 00/00/0000.
    QVariant emissao = nulo();
    QVariant compra = QStringLiteral("98.5");
};

// Negotiation date, due date, quantity, the other prices and the rates are fixed, so the expected
// text of each title row depends on them.
Linha titulo(const Titulo &t)
{
    // There are six plain placeholders, and the expression put in by %1 takes the seventh value,
    // the purchase price. The value list below must keep this order.
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_TITULO (CODIGO, ENTIDADE, ANO, MES, NUMTITULO, TIPOTITULO, "
                              "DATAEMISSAO, DATAVCTO, DATANEG, CODIF, QTDCOMPRA, PRECOCOMPRA, PRECOREFERENCIA, "
                              "PRECOATUAL, TAXAJURO, TAXAJUROOPE, TIPOOPE) VALUES (?, ?, ?, ?, ?, 2, ?, '2035-05-15', "
                              "'2017-01-12', 902, 100, %1, 3048.10, 98.55, 6, 5.8, 1)")
                   .arg(numero(2)),
               {t.codigo, t.entidade, t.ano, t.mes, t.numero, t.emissao, t.compra});
}

// The month is the custodian's own and need not match that of its title. Passing another codif
// gives a custodian that is not in DESFOR.
Linha custodiante(int codigo, int titulo, const QString &mes, int codif = 902)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_TITULO_CUSTO (CODIGO, CODIGOTITULO, ANO, MES, CODIF, DATAINICIO, "
                              "NOMEARQ) VALUES (?, ?, '2017', ?, ?, '2017-01-12', 'TPUBSCUST_201701_00001.PDF')"),
               {codigo, titulo, mes, codif});
}

// The document's own period defaults to February 2016, unlike any load in these tests, so a
// document that comes out can only have been picked through its title.
Linha documentoTitulo(int codigo, int titulo, const QString &mes = QStringLiteral("02"))
{
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_TITULO_DOC (CODIGO, CODIGOTITULO, TIPODOC, DATADOC, NOMEARQ, MES, "
                              "ANO) VALUES (?, ?, 3, '2016-02-20', 'TPUBSDOC_201701_00001.PDF', ?, '2016')"),
               {codigo, titulo, mes});
}

// The operation's own period is May 2016 and its date is in March 2017, so neither can explain why
// it appears in a January or February load.
Linha operacao(int codigo, int titulo, const QVariant &preco = QStringLiteral("98.5"))
{
    // The total of 985 is a stored value. With a price of 1.5 and a quantity of 10 the file still
    // shows 985.00, so the total is not worked out from the price.
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_TITULO_MOV (ANO, MES, CODIGO, CODIGOTITULO, TIPOOPE, DATAOPE, "
                              "NUMAUT, NUMNOTA, FORMAREA, QTD, PRECOUNIT, VALORTOTAL, PRECOREFERENCIA, TAXAJURO) VALUES "
                              "('2016', '05', ?, ?, 3, '2017-03-31', '00004/2017', '2017000123', 2, 10, %1, 985, "
                              "98.55, 11.2)")
                   .arg(numero(2)),
               {codigo, titulo, preco});
}

// Os quatro arquivos de título pelo nome.
const QHash<QString, Gerador> GERADORES_TITULOS{
    {QStringLiteral("RPPS_TITULOS_PUBLICOS.XML"), RPPS_TITULOS_PUBLICOS},
    {QStringLiteral("RPPS_TITULOS_PUBL_CUSTODIANTE.XML"), RPPS_TITULOS_PUBL_CUSTODIANTE},
    {QStringLiteral("RPPS_TITULOS_PUBL_DOCUMENTO.XML"), RPPS_TITULOS_PUBL_DOCUMENTO},
    {QStringLiteral("RPPS_TITULOS_PUBL_MOVIMENTACAO.XML"), RPPS_TITULOS_PUBL_MOVIMENTACAO}};

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once for each
// row added there.
class TstTitulosPublicosRPPS : public QObject
{
    Q_OBJECT

  private slots:
    void arquivos_data();
    void arquivos();
    void cargas_data();
    void cargas();
};

void TstTitulosPublicosRPPS::arquivos_data()
{
    // Names and types of these columns must agree with the QFETCH calls in arquivos(), which are
    // checked only at run time.
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("registros");

    // Title 1 is the one that fits the default load; the others each miss it by one thing: 2 by
    // year, 3 by month and 4 by entity.
    const Linhas base{titulo({}), titulo({.codigo = 2, .ano = "2016", .numero = "ANO2016"}),
                      titulo({.codigo = 3, .mes = "02", .numero = "FEV"}),
                      titulo({.codigo = 4, .entidade = 2, .numero = "ENT2"})};
    const QString T = QStringLiteral("RPPS_TITULOS_PUBLICOS.XML");
    const QString C = QStringLiteral("RPPS_TITULOS_PUBL_CUSTODIANTE.XML");
    const QString D = QStringLiteral("RPPS_TITULOS_PUBL_DOCUMENTO.XML");
    const QString M = QStringLiteral("RPPS_TITULOS_PUBL_MOVIMENTACAO.XML");
    // clang-format off
    QTest::newRow("título: só o do ano, mês e entidade; sem emissão 00/00/0000; preços com dez casas") << T << base << Carga{} << QStringList{"00001/2017|2|22.222.222/0001-22|1|00/00/0000|12/01/2017|15/05/2035|3048.1|98.5|98.55|100|6.00|5.80"};
    // The record differs from that of the row above only in the issue date: the prices keep the
    // same text with semTela on.
    QTest::newRow("título sem tela: preços com as casas da marca, como pela tela") << T << Linhas{titulo({.emissao = "2010-01-15"})} << Carga{.semTela = true} << QStringList{"00001/2017|2|22.222.222/0001-22|1|15/01/2010|12/01/2017|15/05/2035|3048.1|98.5|98.55|100|6.00|5.80"};
    // Custodian 1 comes out although its title is of February. The others fall out by own month
    // (2), by missing supplier (3) and by the title's entity (4).
    QTest::newRow("custodiante: pelo seu mês; sem DESFOR fica fora") << C << (base + Linhas{custodiante(1, 3, "01"), custodiante(2, 1, "02"), custodiante(3, 1, "01", 999), custodiante(4, 4, "01")}) << Carga{} << QStringList{"FEV|2|22.222.222/0001-22|12/01/2017|TPUBSCUST_201701_00001.PDF"};
    // Document 2 carries month 01 but hangs on the February title, so it stays out; document 3
    // belongs to a title of entity 2.
    QTest::newRow("documento: pelo mês do título, não pelo seu") << D << (base + Linhas{documentoTitulo(1, 1), documentoTitulo(2, 3, "01"), documentoTitulo(3, 4)}) << Carga{} << QStringList{"00001/2017|2|3|20/02/2016|TPUBSDOC_201701_00001.PDF"};
    // Operation 3 hangs on the title of 2016 and stays out, although its own year is also 2016.
    QTest::newRow("operação: data como texto, preços com dois decimais") << M << (base + Linhas{operacao(1, 1), operacao(2, 3), operacao(3, 2)}) << Carga{} << QStringList{"00001/2017|2|3|31/03/2017|00004/2017|2017000123|2|10|98.50|985.00|98.55|11.20"};
    QTest::newRow("operação de fevereiro") << M << (base + Linhas{operacao(1, 1), operacao(2, 3, "1.5")}) << Carga{.mes = "02"} << QStringList{"FEV|2|3|31/03/2017|00004/2017|2017000123|2|10|1.50|985.00|98.55|11.20"};
    // clang-format on
}

void TstTitulosPublicosRPPS::arquivos()
{
    QFETCH(QString, arquivo);
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    QFETCH(QStringList, registros);
    // value() gives an empty std::function for a name absent from the hash, so a new file name in
    // the rows also needs an entry there.
    const Rodada r = rodar(arquivo, GERADORES_TITULOS.value(arquivo), linhas, carga);
    QCOMPARE(r.registros, registros);
    QVERIFY(r.log.isEmpty());
    // A file counts as written exactly when records are expected.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Na carga inicial os três arquivos tomam o mês "99": o título registrado em "99" sai com o documento e a
// operação; o de "01" só sai na carga de janeiro.
void TstTitulosPublicosRPPS::cargas_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("titulos");

    // The custodian file is left out because it goes by the custodian's own month, not the
    // title's.
    const QStringList arquivos{"RPPS_TITULOS_PUBLICOS.XML", "RPPS_TITULOS_PUBL_DOCUMENTO.XML",
                               "RPPS_TITULOS_PUBL_MOVIMENTACAO.XML"};
    for (const QString &a : arquivos) {
        // clang-format off
        QTest::addRow("%s inicial", qPrintable(a)) << a << Carga{.inicial = true} << QStringList{"INICIAL"};
        QTest::addRow("%s janeiro", qPrintable(a)) << a << Carga{} << QStringList{"JANEIRO"};
        // clang-format on
    }
}

void TstTitulosPublicosRPPS::cargas()
{
    QFETCH(QString, arquivo);
    QFETCH(Carga, carga);
    // Titles 1 and 2 each get one document and one operation with identical periods, so the
    // title's month is all that can tell the two loads apart.
    const Linhas linhas{titulo({.codigo = 1, .numero = "JANEIRO"}),
                        titulo({.codigo = 2, .mes = "99", .numero = "INICIAL"}),
                        documentoTitulo(1, 1),
                        documentoTitulo(2, 2),
                        operacao(1, 1),
                        operacao(2, 2)};
    // The operations file names the title number column differently from the other two.
    const QString campo = arquivo.endsWith(QLatin1String("MOVIMENTACAO.XML")) ? QStringLiteral("TPUBS_NumeroTitulo")
                                                                             : QStringLiteral("TPUBS_NumAPRCompraTitulo");
    // Only the title number is compared, so one expected word serves all three layouts.
    const Rodada r = rodar(arquivo, GERADORES_TITULOS.value(arquivo), linhas, carga, {campo});
    // QTEST reads the expected value straight from the "titulos" column, which is why it has no
    // QFETCH above.
    QTEST(r.registros, "titulos");
    QVERIFY(r.log.isEmpty());
}

} // namespace

// No window system is needed. The .moc include below is required because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstTitulosPublicosRPPS)
#include "tst_titulospublicosrpps.moc"
