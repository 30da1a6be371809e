// RECEITA_ARRECADADA_BCO.XML e RECEITA_ARRECADADA_OUTROS.XML: os níveis de cada código, as linhas de uma
// chave somadas, o rendimento negativo "1328" somado à dedução de mesmo nível, as deduções configuradas, a
// advertência do valor negativo (e seu código sem tela), o cabeçalho 1911.99.00.00 pulado, o caixa e o
// banco separados e só a entidade escolhida.
#include "ExecutorGerador.h"
#include "ReceitaArrecadada.h"
#include "ReceitaTeste.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

// Exercises the bank and cash revenue files with small seeded tables, comparing the exact text of
// records and messages. A data row holds the seed lines, the expected records, the expected
// messages and a closing flag, which is false in the rows that expect no record or an ERRO.
// banco() and caixa() share rodarCaso() and differ in the file name and generator they pass. Bank
// records carry 001|1234|12345-6|1 between date and amount, where cash records carry a lone 1.
// semTela() stands apart: it builds its own executor with another policy and also reads the log
// table.
const QString NAO_PARAMETRIZADO =
    QStringLiteral("não foi parametrizado ou não é valido de acordo com os padrões do APLIC.");
// Forms the second half of the expected ERRO line, after the "|" that separates it from the
// description. The comparison is on the whole text, so a changed letter or space here fails the
// case.
const QString TENTE =
    QStringLiteral("Tente parametriza-la em Configurações > Receitas > Aba Deduções. Verifique as "
                   "contas de dedução desta tela, ou verifique o código de receita no contas.");

class TstReceitaArrecadada : public QObject
{
    Q_OBJECT

  private slots:
    void banco_data();
    // Qt Test pairs this slot with banco_data() by name and calls it once per row, so renaming one
    // without the other detaches the rows.
    void banco() { rodarCaso(QStringLiteral("RECEITA_ARRECADADA_BCO.XML"), RECEITA_ARRECADADA_BCO); }
    void caixa_data();
    void caixa() { rodarCaso(QStringLiteral("RECEITA_ARRECADADA_OUTROS.XML"), RECEITA_ARRECADADA_OUTROS); }
    void semTela();
};

void TstReceitaArrecadada::banco_data()
{
    // The columns must exist before the first newRow(), because the values streamed into a row are
    // matched to them by position and type.
    colunasDosCasos();
    // FONRO=100 comes out as 000100 in the records: the source number is padded to six digits.
    const QString rendimento = QStringLiteral(
        "RECDIS|FICHA=2;EMPRESA=1;CODRE=1328.01.00.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100");
    // This line has no source fields, unlike the revenue lines. The entries posted to it name the
    // line they deduct from through FICHADEDUZ=1.
    const QString linhaDeducao = QStringLiteral("RECDIS|FICHA=9;EMPRESA=1;CODRE=9321.01.00.00;EXTRA=N");
    // clang-format off
    QTest::newRow("100 e 50 no mesmo dia, conta, código e fonte") << QStringList{ISS, FICHA_ISS, lancamento(1, 1, "2017-01-10", "B1", "100"), lancamento(2, 1, "2017-01-10", "B1", "50")}
        << porCodigo(NIVEIS_ISS, "10/01/2017|001|1234|12345-6|1|150.00|1|1|00|000100|") << QStringList{} << true;
    // Ten records are expected, five levels for each of two January days. The 7 posted on 11
    // February appears in none of them, because it falls outside the month.
    QTest::newRow("dias diferentes: uma linha por dia") << QStringList{ISS, FICHA_ISS, lancamento(1, 1, "2017-01-10", "B1", "100"), lancamento(2, 1, "2017-01-11", "B1", "50"), lancamento(3, 1, "2017-02-11", "B1", "7")}
        << QStringList{"1.0.0.0.00.00.00|10/01/2017|001|1234|12345-6|1|100.00|1|1|00|000100|", "1.0.0.0.00.00.00|11/01/2017|001|1234|12345-6|1|50.00|1|1|00|000100|", "1.1.0.0.00.00.00|10/01/2017|001|1234|12345-6|1|100.00|1|1|00|000100|", "1.1.0.0.00.00.00|11/01/2017|001|1234|12345-6|1|50.00|1|1|00|000100|", "1.1.1.0.00.00.00|10/01/2017|001|1234|12345-6|1|100.00|1|1|00|000100|", "1.1.1.0.00.00.00|11/01/2017|001|1234|12345-6|1|50.00|1|1|00|000100|", "1.1.1.3.00.00.00|10/01/2017|001|1234|12345-6|1|100.00|1|1|00|000100|", "1.1.1.3.00.00.00|11/01/2017|001|1234|12345-6|1|50.00|1|1|00|000100|", "1.1.1.3.05.00.00|10/01/2017|001|1234|12345-6|1|100.00|1|1|00|000100|", "1.1.1.3.05.00.00|11/01/2017|001|1234|12345-6|1|50.00|1|1|00|000100|"}
        << QStringList{} << true;
    QTest::newRow("rendimento negativo 1328 somado à dedução 9321 do mesmo dia e conta") << QStringList{rendimento, linhaDeducao, FICHA_ISS, "RECORC_DEDUCOES|FICHA=1;CODRE=1113.05.00.00;CODRE_REF=9321.01.00.00;COD_TCE=9321.01.00.00", lancamento(1, 2, "2017-01-10", "B1", "-20"), lancamento(2, 9, "2017-01-10", "B1", "-5", ";FICHADEDUZ=1")}
        << QStringList{"9.0.0.0.00.00.00|10/01/2017|001|1234|12345-6|1|25.00|1|1|00|000100|", "9.3.0.0.00.00.00|10/01/2017|001|1234|12345-6|1|25.00|1|1|00|000100|", "9.3.2.0.00.00.00|10/01/2017|001|1234|12345-6|1|25.00|1|1|00|000100|", "9.3.2.1.00.00.00|10/01/2017|001|1234|12345-6|1|5.00|1|1|00|000100|", "9.3.2.1.01.00.00|10/01/2017|001|1234|12345-6|1|5.00|1|1|00|000100|"}
        << QStringList{} << true;
    // A revenue line with two deductions (RECORC_DEDUCOES' key is the line and the deducted code): the
    // deduction entry counts once, under the deduction its own revenue line names, else the one of the
    // line's own code, with a warning.
    QTest::newRow("duas deduções na ficha: a que a receita do lançamento nomeia, uma vez") << QStringList{linhaDeducao, FICHA_ISS, DEDUCAO_9321_01, DEDUCAO_9321_02, lancamento(1, 9, "2017-01-10", "B1", "-5", ";FICHADEDUZ=1")}
        << porCodigo(NIVEIS_9321_01, "10/01/2017|001|1234|12345-6|1|5.00|1|1|00|000100|") << QStringList{} << true;
    // The entry's own code is 9300, which neither deduction names. The two deductions are seeded
    // in the opposite order to the case above, yet 9321_01 is still expected, so the choice can't
    // rest on insertion order. The 5.00 counts once, not once per deduction.
    QTest::newRow("duas deduções na ficha, a receita do lançamento não nomeia: a da receita da ficha, com advertência") << QStringList{"RECDIS|FICHA=9;EMPRESA=1;CODRE=9300.00.00.00;EXTRA=N", FICHA_ISS, DEDUCAO_9321_02, DEDUCAO_9321_01, lancamento(1, 9, "2017-01-10", "B1", "-5", ";FICHADEDUZ=1")}
        << porCodigo(NIVEIS_9321_01, "10/01/2017|001|1234|12345-6|1|5.00|1|1|00|000100|") << QStringList{DEDUCAO_ESCOLHIDA} << true;
    // The fourth digit is 0, so cutting the code digit by digit would give 1.1.1.0.00.00.00 for
    // both the third and fourth levels. It must appear once, or its 100.00 would be declared
    // twice.
    QTest::newRow("código 1110.50.00.00: nenhum nível repetido") << QStringList{"RECTAB|CODRE=1110.50.00.00;VALIDO=S;N3=1.1.1.0.00.00.00;N4=1.1.1.0.50.00.00", "RECDIS|FICHA=3;EMPRESA=1;CODRE=1110.50.00.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", lancamento(1, 3, "2017-01-10", "B1", "100")}
        << porCodigo({"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.0.50.00.00"}, "10/01/2017|001|1234|12345-6|1|100.00|1|1|00|000100|") << QStringList{} << true;
    // The deduction's COD_TCE is a revenue code (1000) while its CODRE_REF is 9510, and the record
    // follows COD_TCE. The amount -1234.5 is written as 1234.50 in the record, but the message
    // keeps the sign and the Brazilian format, -1.234,50.
    QTest::newRow("dedução configurada com código de receita: advertência, valor positivo") << QStringList{FICHA_ISS, "RECDIS|FICHA=9;EMPRESA=1;CODRE=9510.00.00.00;EXTRA=N", "RECORC_DEDUCOES|FICHA=1;CODRE=1113.05.00.00;CODRE_REF=9510.00.00.00;COD_TCE=1000.00.00.00", lancamento(1, 9, "2017-01-10", "B1", "-1234.5", ";FICHADEDUZ=1")}
        << QStringList{"1.0.0.0.00.00.00|10/01/2017|001|1234|12345-6|1|1234.50|1|1|00|000100|"}
        << QStringList{"ADVERTENCIA|1|ADVERTÊNCIA: Cód. Receita \"1.0.0.0.00.00.00\" - Valor: \"-1.234,50\" com valor Negativo.|Este valor sera incluido como positivo e feito uma devolução em outro xml."} << true;
    // The full code gets no record of its own, while its four upper levels keep the 10.00. Source
    // 999999 also brings the text OUTROS in the last field, which stays empty for source 100.
    QTest::newRow("1911.99.00.00 pulado, os níveis acima não") << QStringList{"RECTAB|CODRE=1911.99.00.00;VALIDO=S;N3=1.9.1.0.00.00.00;N4=1.9.1.1.00.00.00", "RECDIS|FICHA=4;EMPRESA=1;CODRE=1911.99.00.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=999999", lancamento(1, 4, "2017-01-10", "B1", "10")}
        << porCodigo({"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.1.00.00.00"}, "10/01/2017|001|1234|12345-6|1|10.00|1|1|00|999999|OUTROS") << QStringList{} << true;
    // Each entry fails a single condition: the first is on the cash account CX, the second belongs
    // to entity 2, the third is on a line with EXTRA=S. Their code is otherwise the same, so a
    // lost filter shows up as records.
    QTest::newRow("caixa, outra entidade e extraorçamentária fora") << QStringList{ISS, FICHA_ISS, "RECDIS|FICHA=5;EMPRESA=2;CODRE=1113.05.00.00;EXTRA=N", "RECDIS|FICHA=6;EMPRESA=1;CODRE=1113.05.00.00;EXTRA=S", lancamento(1, 1, "2017-01-10", "CX", "100"), lancamento(2, 5, "2017-01-10", "B1", "100"), lancamento(3, 6, "2017-01-10", "B1", "100")}
        << QStringList{} << QStringList{} << false;
    // The error does not hold back the records, which are still compared, but the closing flag
    // turns false. The two spaces after the quoted code are part of the expected message.
    QTest::newRow("código fora da tabela do Tribunal") << QStringList{"RECTAB|CODRE=1113.05.01.00;VALIDO=S", "RECDIS|FICHA=7;EMPRESA=1;CODRE=1113.05.01.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", lancamento(1, 7, "2017-01-10", "B1", "100")}
        << porCodigo({"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.3.05.00.00", "1.1.1.3.05.01.00"}, "10/01/2017|001|1234|12345-6|1|100.00|1|1|00|000100|")
        << QStringList{"ERRO|0|Cód. Receita \"1113.05.01.00\"  " + NAO_PARAMETRIZADO + "|" + TENTE} << false;
    // clang-format on
}

void TstReceitaArrecadada::caixa_data()
{
    // Same columns as the bank cases, so both tests can use the same runner.
    colunasDosCasos();
    // clang-format off
    QTest::newRow("100 e 50 somados, tipo 1") << QStringList{ISS, FICHA_ISS, lancamento(1, 1, "2017-01-10", "CX", "100"), lancamento(2, 1, "2017-01-10", "CX", "50"), lancamento(3, 1, "2017-01-10", "B1", "70")}
        << porCodigo(NIVEIS_ISS, "10/01/2017|1|150.00|1|1|00|000100|") << QStringList{} << true;
    // A negative deduction is accepted in cash and written as 40.00 without a message. The code
    // 9510 has no digit after the third, so the list ends at 9.5.1 and no level is repeated.
    QTest::newRow("dedução no caixa sem sinal, sem nível repetido") << QStringList{"RECTAB|CODRE=9510.00.00.00;VALIDO=S", "RECDIS|FICHA=9;EMPRESA=1;CODRE=9510.00.00.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100", lancamento(1, 9, "2017-01-10", "CX", "-40")}
        << porCodigo({"9.0.0.0.00.00.00", "9.5.0.0.00.00.00", "9.5.1.0.00.00.00"}, "10/01/2017|1|40.00|1|1|00|000100|") << QStringList{} << true;
    // The same header code is skipped here as in the bank file. An empty FONRO is written as
    // 000000.
    QTest::newRow("1911.99.00.00 pulado") << QStringList{"RECTAB|CODRE=1911.99.00.00;VALIDO=S", "RECDIS|FICHA=4;EMPRESA=1;CODRE=1911.99.00.00;EXTRA=N;FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=", lancamento(1, 4, "2017-01-10", "CX", "10")}
        << porCodigo({"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00", "1.9.1.1.00.00.00"}, "10/01/2017|1|10.00|1|1|00|000000|") << QStringList{} << true;
    // Unlike the deduction above, a negative amount on a revenue code yields neither a record nor
    // a message in the cash file.
    QTest::newRow("negativo de receita fora") << QStringList{ISS, FICHA_ISS, lancamento(1, 1, "2017-01-10", "CX", "-10")}
        << QStringList{} << QStringList{} << false;
    // clang-format on
}

// Sem tela: a advertência do valor negativo vai sem o prefixo, com o código RECEITA_ARRECADADA_BCO.00001.
void TstReceitaArrecadada::semTela()
{
    // The policy is fixed when the executor is built, so this case needs its own instead of a row
    // in banco_data().
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The && chain keeps the order: the lines are inserted after the preparation, and not at all
    // if that fails.
    QVERIFY2(
        prepararReceitas(e) &&
            inserirLinhasReceita(
                e,
                {FICHA_ISS, "RECDIS|FICHA=9;EMPRESA=1;CODRE=9510.00.00.00;EXTRA=N",
                 "RECORC_DEDUCOES|FICHA=1;CODRE=1113.05.00.00;CODRE_REF=9510.00.00.00;COD_TCE=1000.00.00.00",
                 lancamento(1, 9, "2017-01-10", "B1", "-5", ";FICHADEDUZ=1")}),
        qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("RECEITA_ARRECADADA_BCO.XML"), RECEITA_ARRECADADA_BCO);
    // The amount -5 is shown as "-05,00", with the integer part padded to two digits.
    QCOMPARE(
        TextosGerador::textoLog(r.log),
        QStringList{
            "ADVERTENCIA|1|Cód. Receita \"1.0.0.0.00.00.00\" - Valor: \"-05,00\" com valor Negativo.|Este "
            "valor sera incluido como positivo e feito uma devolução em outro xml."});
    // The log table keeps the code and the short description in separate columns, so they are
    // checked apart from the joined text.
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")), QStringLiteral("RECEITA_ARRECADADA_BCO.00001"));
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("descricao")), QStringLiteral("Cód. Receita"));
    // A warning, unlike an error, leaves the file written.
    QVERIFY(r.gravado);
}

} // namespace

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc has to be included here,
// after the class. The guiless main needs no display.
QTEST_GUILESS_MAIN(TstReceitaArrecadada)
#include "tst_receitaarrecadada.moc"
