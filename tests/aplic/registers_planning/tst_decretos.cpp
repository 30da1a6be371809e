// DECRETO.XML e AUTORIZACAO_ABERTURA_CREDITO.XML: os decretos do mês com a lei, o PDF esperado e o local
// de publicação; a autorização da LOA no planejamento e as dos créditos especiais no mês.
#include "Decretos.h"
#include "ExecutorGerador.h"
#include "FixturaOrcamento.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace fixtura;

// A LOA 1/2017 nos parâmetros, a lei 5/2017 cadastrada, a ficha 1 da prefeitura, a 2 de crédito especial,
// a 7 da câmara.
Linhas base(const QVariant &local = QStringLiteral("DIÁRIO OFICIAL"))
{
    // Ficha 7 is a special credit just like ficha 2 and differs by its company, so a test that
    // leaves it out proves the filter by entity and not the one by credit type. Callers append
    // their decrees and postings to this list, and pass nulo() as local to drop the place of
    // publication.
    return {parametros("1", jan(5), "10", local),
            lei(1, 1, 2017, "05"),
            lei(1, 5, 2017, "12"),
            executada({.ficha = 1, .dotac = "100"}),
            executada({.ficha = 2, .credito = "ES"}),
            executada({.ficha = 7, .empresa = 2, .credito = "ES"})};
}

// Expected warning for a decree without its PDF. The record number appears plain in the second
// field and padded to five digits in the file name: 1 gives DECR_201701_00001.PDF. %PASTA%
// survives arg() because no digit follows its percent signs, and the double space before the
// decree is part of the expected text.
QString pdfAusente(int registro, const QString &decreto)
{
    return QStringLiteral(
               "ADVERTENCIA|%1|Arquivo %PASTA%DECR_201701_%2.PDF referente ao Decreto  %3 não encontrado|")
        .arg(registro)
        .arg(QString::number(registro).rightJustified(5, QLatin1Char('0')), decreto);
}

// Expected DECRETO.XML line. The date fills both the third and the eighth field through the
// repeated %3, and <nulo> marks the fields that must be null rather than empty. pdf is the
// sequence number, padded so that 2 gives DECR_201701_00002.PDF.
QString registroDecreto(const QString &decreto, const QString &lei, const QString &data, int pdf,
                        const QString &local = QStringLiteral("DIÁRIO OFICIAL"))
{
    return QStringLiteral("%1|%2|%3|<nulo>|DECR_201701_%4.PDF|<nulo>|<nulo>|%3|%5")
        .arg(decreto, lei, data, QString::number(pdf).rightJustified(5, QLatin1Char('0')), local);
}

// Each test creates an executor, binds the generators to it through Geradores, loads its rows with
// preparar and only then calls rodar. Records, log and the written flag are judged separately,
// because a generator can build a record and still not write the file.
class TstDecretos : public QObject
{
    Q_OBJECT

  private slots:
    void decreto_data();
    void decreto();
    void decretoComPDF();
    void decretoSemTela();
    void autorizacaoPlanejamento();
    void autorizacao_data();
    void autorizacao();
};

void TstDecretos::decreto_data()
{
    // registros holds what the generator builds, even when gravado is false: the rows with an ERRO
    // in the log expect a record but no written file, while an ADVERTENCIA alone doesn't stop the
    // writing.
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    const QString dica = QStringLiteral("Configurações > Lançamento Manual > Lei (Verifique tambem a "
                                        "natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)");
    // clang-format off
    QTest::newRow("decreto do mês com a sua lei") << (base() + Linhas{caddecreto("10", jan(10), "5", jan(2)), lancamento({.ficha = 1, .decreto = "10"})}) << QStringList{registroDecreto("00010/2017", "00005/2017", "10/01/2017", 1)} << QStringList{pdfAusente(1, "00010/2017")} << true;
    // Decree 20 is dated 5 January and decree 10 is dated 10 January, so 20 becomes record 1 with
    // PDF 00001 and 10 becomes record 2 with PDF 00002, against both the numeric and the insertion
    // order.
    QTest::newRow("em ordem de data: o PDF segue a data") << (base() + Linhas{caddecreto("10", jan(10), "5", jan(2)), caddecreto("20", jan(5), "5", jan(2)), lancamento({.nlanc = 1, .ficha = 1, .decreto = "10"}), lancamento({.nlanc = 2, .ficha = 1, .decreto = "20"})}) << QStringList{registroDecreto("00020/2017", "00005/2017", "05/01/2017", 1), registroDecreto("00010/2017", "00005/2017", "10/01/2017", 2)} << QStringList{pdfAusente(1, "00020/2017"), pdfAusente(2, "00010/2017")} << true;
    // With neither law number nor date on the decree, the law comes from the parameters in base():
    // number 1 of 5 January, written as 00001/2017.
    QTest::newRow("sem lei: a LOA") << (base() + Linhas{caddecreto("10", jan(10), nulo(), QDate()), lancamento({.ficha = 1, .decreto = "10"})}) << QStringList{registroDecreto("00010/2017", "00001/2017", "10/01/2017", 1)} << QStringList{pdfAusente(1, "00010/2017")} << true;
    // Three postings point to decree 10, on two fichas of the prefecture and one of company 2;
    // they must not multiply the record.
    QTest::newRow("fichas de duas entidades: uma vez") << (base() + Linhas{caddecreto("10", jan(10), "5", jan(2)), lancamento({.nlanc = 1, .ficha = 1, .decreto = "10"}), lancamento({.nlanc = 2, .ficha = 2, .decreto = "10"}), lancamento({.nlanc = 3, .ficha = 7, .decreto = "10"})}) << QStringList{registroDecreto("00010/2017", "00005/2017", "10/01/2017", 1)} << QStringList{pdfAusente(1, "00010/2017")} << true;
    // Decree 10 is posted only on ficha 7, of company 2. Decree 11 is posted on ficha 1 but dated
    // 1 February. Each fails one condition, so nothing is built and no file is written.
    QTest::newRow("fora: só de outra entidade, de outro mês") << (base() + Linhas{caddecreto("10", jan(10), "5", jan(2)), caddecreto("11", QDate(2017, 2, 1), "5", jan(2)), lancamento({.nlanc = 1, .ficha = 7, .decreto = "10"}), lancamento({.nlanc = 2, .ficha = 1, .decreto = "11"})}) << QStringList{} << QStringList{} << false;
    // The record is still built, with an empty last field, but the error keeps it from being
    // written. The log order matters to the comparison: the PDF warning comes before the
    // publication error.
    QTest::newRow("sem local de publicação: erro") << (base(nulo()) + Linhas{caddecreto("10", jan(10), "5", jan(2)), lancamento({.ficha = 1, .decreto = "10"})}) << QStringList{registroDecreto("00010/2017", "00005/2017", "10/01/2017", 1, "")} << QStringList{pdfAusente(1, "00010/2017"), "ERRO|1|O conteúdo do campo \"DECR_VeicComunicacao\" (\"\") é obrigatório e deve estar preenchido com um valor válido|Modulo Orçamento > Parâmetros > Orçamentário > Campo Local da Publicação"} << false;
    // Law 6 isn't among the laws of base(), yet the record carries 00006/2017, with the year taken
    // from the decree's own law date. The law warning comes before the PDF one.
    QTest::newRow("lei não cadastrada: advertência") << (base() + Linhas{caddecreto("10", jan(10), "6", jan(2)), lancamento({.ficha = 1, .decreto = "10"})}) << QStringList{registroDecreto("00010/2017", "00006/2017", "10/01/2017", 1)} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '6')|" + dica, pdfAusente(1, "00010/2017")} << true;
    // The decree has a law number but no date, and the UPDATE also removes the date held in the
    // parameters, so no year can be found and the law field comes out empty.
    QTest::newRow("lei sem data: erro") << (base() + Linhas{caddecreto("10", jan(10), "6", QDate()), sql("UPDATE PARAMORC SET DTLEI = NULL"), lancamento({.ficha = 1, .decreto = "10"})}) << QStringList{registroDecreto("00010/2017", "", "10/01/2017", 1)} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|Orçamento > Parâmetros > Orçamentário", pdfAusente(1, "00010/2017")} << false;
    // clang-format on
}

void TstDecretos::decreto()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));

    const ResultadoGerador r = e.rodar(QStringLiteral("DECRETO.XML"), DECRETO);
    // Checked in every row, including those whose file isn't written; the written records are
    // compared further down only when there are some.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // textoLog receives the load folder as the engine displays it, so that the real path can be
    // matched with the %PASTA% of the expected strings.
    QCOMPARE(TextosGerador::textoLog(r.log, e.motor().caminhoExibido(QString())), log);
    QCOMPARE(r.gravado, gravado);
    if (gravado)
        QCOMPARE(TextosGerador::linhas(r.gravados), registros);
}

// O PDF do decreto na pasta da carga, com o nome em outra caixa: nenhuma advertência.
void TstDecretos::decretoComPDF()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, base() + Linhas{caddecreto("10", jan(10), "5", jan(2)),
                                         lancamento({.ficha = 1, .decreto = "10"})}),
             qPrintable(e.erro()));
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    // The record asks for DECR_201701_00001.PDF, and the file is created in lower case. On a
    // case-sensitive file system the test passes only if the search ignores case.
    QFile pdf(e.pastaCarga() + QStringLiteral("decr_201701_00001.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.close();

    const ResultadoGerador r = e.rodar(QStringLiteral("DECRETO.XML"), DECRETO);
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

// Sem tela: o PDF não é procurado e a mensagem do local de publicação sai codificada.
void TstDecretos::decretoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, base(nulo()) + Linhas{caddecreto("10", jan(10), "5", jan(2)),
                                               lancamento({.ficha = 1, .decreto = "10"})}),
             qPrintable(e.erro()));

    const ResultadoGerador r = e.rodar(QStringLiteral("DECRETO.XML"), DECRETO);
    const TabelaMemoria &t = e.tabelaLog();
    // The same rows with the form policy give two entries, the PDF warning and the error. Here
    // just one is expected, although no PDF was created.
    QCOMPARE(t.quantidade(), 1);
    QCOMPARE(t.texto(0, QStringLiteral("erro")), QStringLiteral("DECRETO.00002"));
    QCOMPARE(t.texto(0, QStringLiteral("descricao")), QStringLiteral("Decreto"));
    QCOMPARE(t.texto(0, QStringLiteral("solucao")),
             QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário > Campo Local da Publicação"));
    // Contrast with the row "sem local de publicação: erro", where the same data prevents the
    // writing: under this policy the file is written in spite of the log entry.
    QVERIFY(r.gravado);
}

// A LOA autoriza o seu percentual do orçamento inteiro (todas as entidades).
void TstDecretos::autorizacaoPlanejamento()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // 600000 in company 1 plus 400000 in company 2 make 1000000, and the 10 in the parameters is
    // the percentage: 10% gives the expected 100000.00. Counting one entity alone would give
    // 60000.00.
    QVERIFY2(preparar(e, {parametros("1", jan(5), "10"), orcada({.ficha = 1, .dotac = "600000"}),
                          orcada({.ficha = 2, .empresa = 2, .dotac = "400000"})}),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});

    const ResultadoGerador r =
        e.rodar(QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), AUTORIZACAO_ABERTURA_CREDITO_PLANEJ);
    QCOMPARE(TextosGerador::linhas(r.gravados), QStringList({"00001/2017|1|100000.00"}));
    QVERIFY(r.log.isEmpty());

    // Sem parâmetros do orçamento, nada.
    QVERIFY2(preparar(e, {orcada({.ficha = 1, .dotac = "600000"})}), qPrintable(e.erro()));
    // Same executor, second preparar: the result holds only if preparar discards the earlier rows,
    // since leftover parameters would still authorize credits.
    QVERIFY(!e.rodar(QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), AUTORIZACAO_ABERTURA_CREDITO_PLANEJ)
                 .gravado);
}

void TstDecretos::autorizacao_data()
{
    // The date that selects a credit is the law's, not the decree's or the posting's. In the first
    // row decree and one posting are from March, but law 5 is dated 20 January, so 300 + 200.10 =
    // 500.10 is expected.
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("lei do mês: créditos especiais de qualquer data") << (base() + Linhas{caddecreto("10", QDate(2017, 3, 1), "5", jan(20)), lancamento({.nlanc = 1, .ficha = 2, .decreto = "10", .valor = "300", .data = QDate(2017, 3, 2)}), lancamento({.nlanc = 2, .ficha = 2, .decreto = "10", .valor = "200.10"})}) << QStringList{"00005/2017|2|500.10"};
    // Law 1 is the LOA itself and gives type 1, while law 5 in the other rows gives type 2.
    QTest::newRow("a LOA: tipo 1") << (base() + Linhas{caddecreto("10", jan(10), "1", jan(5)), lancamento({.ficha = 2, .decreto = "10", .valor = "50"})}) << QStringList{"00001/2017|1|50.00"};
    // The sign is dropped from the sum: -70 is written as 70.00.
    QTest::newRow("soma negativa: positiva") << (base() + Linhas{caddecreto("10", jan(10), "5", jan(20)), lancamento({.ficha = 2, .decreto = "10", .valor = "-70"})}) << QStringList{"00005/2017|2|70.00"};
    // Each posting breaks one rule: decree 10 has a law dated 1 February, ficha 1 isn't a special
    // credit, and ficha 7 belongs to company 2.
    QTest::newRow("fora: lei de outro mês, ficha não especial, outra entidade") << (base() + Linhas{caddecreto("10", jan(10), "5", QDate(2017, 2, 1)), caddecreto("11", jan(10), "5", jan(2)), lancamento({.nlanc = 1, .ficha = 2, .decreto = "10"}), lancamento({.nlanc = 2, .ficha = 1, .decreto = "11"}), lancamento({.nlanc = 3, .ficha = 7, .decreto = "11"})}) << QStringList{};
    // clang-format on
}

void TstDecretos::autorizacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));

    const ResultadoGerador r =
        e.rodar(QStringLiteral("AUTORIZACAO_ABERTURA_CREDITO.XML"), AUTORIZACAO_ABERTURA_CREDITO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    // No gravado column is needed: these rows log nothing, so the file must be written exactly
    // when there is a record.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

} // namespace

// Runs the slots under QCoreApplication, without a graphical session; the .moc include below
// supplies the meta-object code of the class defined here.
QTEST_GUILESS_MAIN(TstDecretos)
#include "tst_decretos.moc"
