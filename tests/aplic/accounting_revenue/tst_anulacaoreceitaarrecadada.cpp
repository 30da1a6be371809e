// ANULACAO_ESTORNO_REC_ARREC_BCO.XML e ANULACAO_ESTORNO_REC_ARREC_OTR.XML: a anulação na conta e na data da
// arrecadação anulada, o estorno de dedução na sua própria data, os códigos "95" e "1328" fora, o lado (banco
// ou caixa) decidido pela conta anulada, o código de origem de dezesseis caracteres no caixa, o 1911.99.00.00
// pulado no caixa, e a conferência das anulações sem referência.
#include "AnulacaoReceitaArrecadada.h"
#include "ExecutorGerador.h"
#include "ReceitaTeste.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

// Compared exactly with the log text, so any change in the generator's wording breaks the cases
// that expect it. Both of those cases also expect the file not to be written.
const QString SEM_REFERENCIA = QStringLiteral("ERRO|0|Existem Lançamentos sem referencia de Anulação. "
                                              "Necessário referencia-los para que o gerador entenda "
                                              "para qual lançamento esta anulação pertence.|Configurações > "
                                              "Receitas > Aba Receitas de Anulação e Desconto.");

// Each slot hands one generator to rodarCaso, which for every data row builds a fresh executor,
// empties the revenue tables, inserts the row's lines, runs the generator and compares records,
// log and written flag. Rows therefore share no data and can reuse the same receipt and ficha
// numbers.
class TstAnulacaoReceitaArrecadada : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test finds the rows of a slot by the _data suffix, so the two names must change together.
    void banco_data();
    void banco()
    {
        // Without the sorting flag the records must come out in exactly the order listed, from the
        // highest code level down to the most detailed.
        rodarCaso(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_BCO.XML"), ANULACAO_ESTORNO_REC_ARREC_BCO);
    }
    void caixa_data();
    // A consulta do caixa só ordena pelas datas: os registros são comparados em ordem alfabética.
    void caixa()
    {
        // The empty argument leaves the context unadjusted. The final true sorts only what the
        // generator produced, not the expected list, so a new row must list its records already in
        // alphabetical order.
        rodarCaso(QStringLiteral("ANULACAO_ESTORNO_REC_ARREC_OTR.XML"), ANULACAO_ESTORNO_REC_ARREC_OTR, {},
                  true);
    }
};

void TstAnulacaoReceitaArrecadada::banco_data()
{
    // The columns must exist before the first newRow, and each row must fill them in this order.
    colunasDosCasos();
    // Receipt 2 cancels this one from CX on 10 January, yet the expected record opens with
    // 02/01/2017 and account 12345-6, both taken from here. The second date, the number 2, H2 and
    // the amount come from receipt 2, with -40 turned into 40.00.
    const QString anulada = lancamento(1, 1, "2017-01-02", "B1", "40");
    // This ficha carries no funding source. The 1|1|00|000100 expected in the reversal rows
    // matches ficha 1, which the receipt points to through FICHADEDUZ=1.
    const QString deducao = QStringLiteral("RECDIS|FICHA=9;EMPRESA=1;CODRE=9321.01.00.00;EXTRA=N");
    // clang-format off
    QTest::newRow("anulação na data e na conta da arrecadação") << QStringList{ISS, FICHA_ISS, anulada, lancamento(2, 1, "2017-01-10", "CX", "-40", ";NLANC_ANULA=1")}
        << porCodigo(NIVEIS_ISS, "02/01/2017|001|1234|12345-6|1|1|10/01/2017|2|40.00|H2|||||1|1|00|000100") << QStringList{} << true;
    // Both cancellations have a valid reference, so leaving them out logs nothing; with no
    // records, no file is written.
    QTest::newRow("códigos 95 e rendimento 1328 fora") << QStringList{"RECDIS|FICHA=2;EMPRESA=1;CODRE=9510.00.00.00;EXTRA=N", "RECDIS|FICHA=3;EMPRESA=1;CODRE=1328.01.00.00;EXTRA=N", lancamento(1, 2, "2017-01-02", "B1", "40"), lancamento(2, 2, "2017-01-10", "B1", "-40", ";NLANC_ANULA=1"), lancamento(3, 3, "2017-01-02", "B1", "40"), lancamento(4, 3, "2017-01-10", "B1", "-40", ";NLANC_ANULA=3")}
        << QStringList{} << QStringList{} << false;
    // A reversal needs no NLANC_ANULA: the receipt's own date fills both date fields, and its 15
    // keeps its sign, unlike a cancellation.
    QTest::newRow("estorno de dedução na própria data") << QStringList{FICHA_ISS, deducao, "RECORC_DEDUCOES|FICHA=1;CODRE=1113.05.00.00;CODRE_REF=9321.01.00.00;COD_TCE=9321.01.00.00", lancamento(1, 9, "2017-01-12", "B1", "15", ";FICHADEDUZ=1")}
        << porCodigo({"9.0.0.0.00.00.00", "9.3.0.0.00.00.00", "9.3.2.0.00.00.00", "9.3.2.1.00.00.00", "9.3.2.1.01.00.00"}, "12/01/2017|001|1234|12345-6|1|1|12/01/2017|1|15.00|H1|||||1|1|00|000100") << QStringList{} << true;
    // A deduction line with two deductions: the reversal counts once, under the deduction its own revenue
    // line names, else the one of the line's own code, with a warning.
    QTest::newRow("duas deduções na ficha: o estorno uma vez, na que a sua receita nomeia") << QStringList{FICHA_ISS, deducao, DEDUCAO_9321_01, DEDUCAO_9321_02, lancamento(1, 9, "2017-01-12", "B1", "15", ";FICHADEDUZ=1")}
        << porCodigo(NIVEIS_9321_01, "12/01/2017|001|1234|12345-6|1|1|12/01/2017|1|15.00|H1|||||1|1|00|000100")
        << QStringList{} << true;
    // Code 9300.00.00.00 matches neither deduction, so the choice falls to 1113.05.00.00, the code
    // of ficha 1. The 9321.02 deduction is inserted first to show that insertion order does not
    // decide.
    QTest::newRow("duas deduções na ficha, a receita do estorno não nomeia: a da receita da ficha, com advertência") << QStringList{FICHA_ISS, "RECDIS|FICHA=9;EMPRESA=1;CODRE=9300.00.00.00;EXTRA=N", DEDUCAO_9321_02, DEDUCAO_9321_01, lancamento(1, 9, "2017-01-12", "B1", "15", ";FICHADEDUZ=1")}
        << porCodigo(NIVEIS_9321_01, "12/01/2017|001|1234|12345-6|1|1|12/01/2017|1|15.00|H1|||||1|1|00|000100")
        << QStringList{DEDUCAO_ESCOLHIDA} << true;
    // Receipt 2 is posted on B1 but cancels a receipt on CX, so it gives no bank record. Receipt 3
    // is negative and has no NLANC_ANULA, which raises the error.
    QTest::newRow("anulada no caixa vai para o outro arquivo; sem referência, erro") << QStringList{ISS, FICHA_ISS, lancamento(1, 1, "2017-01-02", "CX", "40"), lancamento(2, 1, "2017-01-10", "B1", "-40", ";NLANC_ANULA=1"), lancamento(3, 1, "2017-01-11", "B1", "-5")}
        << QStringList{} << QStringList{SEM_REFERENCIA} << false;
    // clang-format on
}

void TstAnulacaoReceitaArrecadada::caixa_data()
{
    colunasDosCasos();
    // The trailing space is part of the expected field, since records are compared as exact text.
    const QString motivo = QStringLiteral("ANULAÇÃO DE RECEITA NO CAIXA ");
    // clang-format off
    QTest::newRow("anulação no caixa, anulada no banco fica de fora") << QStringList{ISS, FICHA_ISS, lancamento(1, 1, "2017-01-05", "CX", "30"), lancamento(2, 1, "2017-01-15", "B1", "-30", ";NLANC_ANULA=1"), lancamento(3, 1, "2017-01-05", "B1", "30"), lancamento(4, 1, "2017-01-15", "CX", "-30", ";NLANC_ANULA=3")}
        << porCodigo(NIVEIS_ISS, "05/01/2017|1|1|15/01/2017|30.00|" + motivo + "|1|1|00|000100") << QStringList{} << true;
    QTest::newRow("código de origem de dezesseis caracteres") << QStringList{"RECTAB|CODRE=1321.00.11.01;CODRE_ORIGEM=1321.00.11.01.00;VALIDO=S", "RECDIS|FICHA=2;EMPRESA=1;CODRE=1321.00.11.01;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", lancamento(1, 2, "2017-01-05", "CX", "30"), lancamento(2, 2, "2017-01-15", "CX", "-30", ";NLANC_ANULA=1")}
        << porCodigo({"1.0.0.0.00.00.00", "1.3.0.0.00.00.00", "1.3.2.0.00.00.00", "1.3.2.1.00.00.00", "1.3.2.1.00.11.00", "1.3.2.1.00.11.01"}, "05/01/2017|1|1|15/01/2017|30.00|" + motivo + "|1|1|00|000100") << QStringList{} << true;
    // The sign is inverted here too: 8 becomes -8.00. Code 1.9.1.1.99.00.00 is in
    // CODIGOS_TRIBUNAL, so its absence comes from the skip and not from an unknown code. Receipt 1
    // is negative without a reference, hence the error; the records are still produced, but the
    // file is not written.
    QTest::newRow("referência positiva dá valor negativo; 1911.99.00.00 pulado") << QStringList{"RECTAB|CODRE=1911.99.00.00;VALIDO=S", "RECDIS|FICHA=4;EMPRESA=1;CODRE=1911.99.00.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", lancamento(1, 4, "2017-01-05", "CX", "-8"), lancamento(2, 4, "2017-01-15", "CX", "8", ";NLANC_ANULA=1")}
        << porCodigo({"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.1.00.00.00"}, "05/01/2017|1|1|15/01/2017|-8.00|" + motivo + "|1|1|00|000100") << QStringList{SEM_REFERENCIA} << false;
    // clang-format on
}

} // namespace

// Runs without a GUI application. The moc include after it is needed because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstAnulacaoReceitaArrecadada)
#include "tst_anulacaoreceitaarrecadada.moc"
