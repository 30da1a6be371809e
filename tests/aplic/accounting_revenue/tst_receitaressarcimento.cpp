// RECEITA_RESSARCIMENTO.XML: o layout; os créditos do mês às contas de ressarcimento por conta, dia e tipo de
// movimento (ou no último dia do mês com a opção de fim de período); estorno e tipo 34; tipos e entidades
// que não contam; o PDF do mês, cuja falta é uma advertência; o que muda sem tela; o arquivo da
// demonstração. RENUNCIA_RECEITA não mexe na pasta da carga.
#include "ContabilReceita.h"
#include "DiarioTeste.h"
#include "ExecutorGerador.h"
#include "ReceitaRessarcimento.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Tests the refund file by seeding diary entries, running the generator and comparing both the
// records it returns and those it wrote. Cases that need controlled data go through preparar(),
// which empties CONDIA_TCE first; demonstracao() leaves the executor's own rows in place. The PDF
// and the options have to be set before rodar(), since they change the dates and the log. The last
// test covers another generator, RENUNCIA_RECEITA, which must leave an existing file untouched.
const QString ARQUIVO_RESSARCIMENTO = QStringLiteral("RECEITA_RESSARCIMENTO.XML");
// Built from the year and month of the load, 201701. Its 19 characters fill the RR_NomeArqPDF
// column exactly.
const QString PDF = QStringLiteral("RR_201701_00000.PDF");
const QString AVISO_PDF =
    QStringLiteral("ADVERTENCIA|1|Indicativo: Crie ou altere Arquivo RR_201701_00000.PDF "
                   "confome solicitado pelo Aplic|Lançto n.º 0");

// The registry is a local that ends with this function; what matters to the caller is what the
// registration leaves in e.dados(). The diary is emptied before the insert so that the executor's
// initial rows don't add to the expected sums.
bool preparar(ExecutorGerador &e, const QStringList &linhas)
{
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    return e.executar(QStringLiteral("DELETE FROM CONDIA_TCE")) && inserirLinhas(e, linhas);
}

void criarPDF(ExecutorGerador &e)
{
    // The load folder may not exist before the first run, and QFile does not create directories.
    QDir().mkpath(e.pastaCarga());
    // The name is appended without a separator, so pastaCarga() has to end with one. The file
    // stays empty, as its presence is enough for these cases.
    QFile f(e.pastaCarga() + PDF);
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

class TstReceitaRessarcimento : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    void ressarcimento_data();
    void ressarcimento();
    void semTela();
    void demonstracao();
    void renunciaNaoMexeNaPasta();
};

void TstReceitaRessarcimento::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(registro.vinculado(QStringLiteral("RECEITA_RESSARCIMENTO")));
    QVERIFY(registro.vinculado(QStringLiteral("RENUNCIA_RECEITA")));
    // Each column is described as name:type:size, and the order matters because the expected
    // records below list their fields in it.
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(ARQUIVO_RESSARCIMENTO)),
             QStringList({"ECTCE_Codigo:S:11", "MCC_Data:S:10", "TMC_Codigo:S:1", "RR_NumSequencial:I:0",
                          "RR_TipoRessarcimento:I:0", "CG_IDENTIFICACAO:S:20", "RR_NumProcesso:S:14",
                          "RR_Valor:S:17", "RR_NomeArqPDF:S:19"}));
    QCOMPARE(colunasSemCorte(e.dados(), ARQUIVO_RESSARCIMENTO), QStringList());
}

void TstReceitaRessarcimento::ressarcimento_data()
{
    QTest::addColumn<bool>("fimDoPeriodo");
    QTest::addColumn<bool>("comPDF");
    QTest::addColumn<QStringList>("linhasDiario");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Fields are sequence, entity, number, date, movement type, account, debit, credit and text.
    // The amounts are all credits. Types 10, 4 and 33 all come out as movement code 2, so they
    // don't split a group.
    const QStringList tresDias{"1;1;1;2017-01-05;10;419210601;;10;A", "2;1;2;2017-01-10;10;419210601;;20;B",
                               "3;1;3;2017-01-05;4;419329951;;5;C", "4;1;4;2017-01-12;33;419329951;;1;D"};
    // clang-format off
    QTest::newRow("sem a opção: por conta e dia; falta o PDF") << false << false << tresDias
        << QStringList{"419210601|05/01/2017|2|0|3|||10.00|RR_201701_00000.PDF", "419210601|10/01/2017|2|0|3|||20.00|RR_201701_00000.PDF", "419329951|05/01/2017|2|0|3|||5.00|RR_201701_00000.PDF", "419329951|12/01/2017|2|0|3|||1.00|RR_201701_00000.PDF"}
        << QStringList{AVISO_PDF};
    // With the option, the days of an account collapse into 31/01/2017: 10 + 20 = 30.00 and 5 + 1
    // = 6.00.
    QTest::newRow("com a opção: por conta no último dia; com o PDF") << true << true << tresDias
        << QStringList{"419210601|31/01/2017|2|0|3|||30.00|RR_201701_00000.PDF", "419329951|31/01/2017|2|0|3|||6.00|RR_201701_00000.PDF"}
        << QStringList{};
    // Type 34 gives code 3 and the reversal (ESTORNO=S) gives code 6 with its 10.00 still
    // positive, so they stay in two records despite sharing account and date. The other four
    // entries fail one condition each: type 20, entity 2, February, and account 419210701.
    QTest::newRow("estorno, tipo 34; outros tipos, contas, meses e entidades não") << true << true
        << QStringList{"1;1;1;2017-01-05;10;419210601;;10;A;ESTORNO=S", "2;1;2;2017-01-31;34;419210601;;3;B", "3;1;3;2017-01-05;20;419210601;;7;C", "4;2;4;2017-01-05;10;419210601;;8;D", "5;1;5;2017-02-05;10;419210601;;9;E", "6;1;6;2017-01-05;10;419210701;;9;F"}
        << QStringList{"419210601|31/01/2017|3|0|3|||3.00|RR_201701_00000.PDF", "419210601|31/01/2017|6|0|3|||10.00|RR_201701_00000.PDF"}
        << QStringList{};
    // clang-format on
}

void TstReceitaRessarcimento::ressarcimento()
{
    QFETCH(bool, fimDoPeriodo);
    QFETCH(bool, comPDF);
    QFETCH(QStringList, linhasDiario);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(preparar(e, linhasDiario), qPrintable(e.erro()));
    if (comPDF)
        criarPDF(e);
    // Set after seeding and before the run, since the option decides whether the entry's date or
    // the month's last day is used.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckData31 = fimDoPeriodo; });
    const ResultadoGerador r = e.rodar(ARQUIVO_RESSARCIMENTO, RECEITA_RESSARCIMENTO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // True in every row, including the one with the missing PDF: that warning does not stop the
    // file.
    QVERIFY(r.gravado);
    QCOMPARE(TextosGerador::linhas(r.gravados), registros);
}

// Sem tela: a data de cada linha mesmo com a opção marcada, e o PDF não é procurado.
void TstReceitaRessarcimento::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // criarPDF() is not called, so the empty log checked below shows that the missing PDF goes
    // unreported under this policy.
    QVERIFY2(preparar(e, {"1;1;1;2017-01-05;10;419210601;;10;A"}), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(ARQUIVO_RESSARCIMENTO, RECEITA_RESSARCIMENTO);
    QCOMPARE(TextosGerador::linhas(r.gravados),
             QStringList{"419210601|05/01/2017|2|0|3|||10.00|RR_201701_00000.PDF"});
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList{});
}

void TstReceitaRessarcimento::demonstracao()
{
    // preparar() is left out on purpose of the data: the 250.00 expected below comes from the rows
    // the executor starts with.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // Without the PDF the log would hold AVISO_PDF and the next comparison would fail.
    criarPDF(e);
    const ResultadoGerador r = e.rodar(ARQUIVO_RESSARCIMENTO, RECEITA_RESSARCIMENTO);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.gravados),
             QStringList{"419210601|31/01/2017|2|0|3|||250.00|RR_201701_00000.PDF"});
}

// Marcado, RENUNCIA_RECEITA não grava, não apaga, não registra nada e não entra na lista de arquivos.
void TstReceitaRessarcimento::renunciaNaoMexeNaPasta()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QDir().mkpath(e.pastaCarga());
    QFile antigo(e.pastaCarga() + QStringLiteral("RENUNCIA_RECEITA.XML"));
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    // A known content makes a rewrite visible. The file is closed before the run so that the text
    // is on disk and the handle can be reopened later.
    antigo.write("antigo");
    antigo.close();
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    const ResultadoGerador r = e.rodar(QStringLiteral("RENUNCIA_RECEITA.XML"), RENUNCIA_RECEITA);
    QVERIFY(r.log.isEmpty());
    // No value here means that the generator adds no entry to the file list, and the empty hash
    // goes with it.
    QVERIFY(!r.linha.has_value());
    QVERIFY(r.hash.isEmpty());
    // Opening fails if the file was deleted, and the comparison that follows fails if it was
    // overwritten.
    QVERIFY(antigo.open(QIODevice::ReadOnly));
    QCOMPARE(antigo.readAll(), QByteArray("antigo"));
}

} // namespace

QTEST_GUILESS_MAIN(TstReceitaRessarcimento)
#include "tst_receitaressarcimento.moc"
