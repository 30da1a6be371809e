// Anexos IV (repasses concedidos), V (repasses recebidos), VI (extraorçamentárias), IX (adiantamentos) e X
// (diárias) sobre uma cópia do banco modelo: as linhas de cada caso (o que entra e o que fica de fora), o
// mês sem linhas, nenhum total, e o PDF gravado com o título e um valor conhecido.
#include "AnexosExecucao.h"
#include "ApoioAnexos.h"

#include <QTest>

using namespace ApoioAnexos;

namespace
{

// The text has 15 characters of prefix plus 300 X, 315 in all, so a cut at 255 is visible in the
// result. It is spliced between single quotes in an INSERT, so it must hold no apostrophe.
const QString LONGO = QStringLiteral("LEI 1.234/2016 ") + QString(300, QLatin1Char('X'));

// Entidades 1 (prefeitura) e 2 (câmara) da demonstração; as demais linhas da demonstração saem.
QStringList fixtura()
{
    // The list is built in running order, deletes first and then the new rows; the other way round
    // the fixture would erase itself.
    QStringList l;
    // DESFOR and CONPLA_TCE are not on this list, so whatever they already hold stays beside the
    // rows added below. The codes inserted there must therefore be free in the model database.
    for (const char *t : {"DESPES", "DESDIS", "CONPLA", "RECEIT", "RECDIS", "TRANSFENTIDADE", "TCMCE_DIARIA",
                          "DESPESAD", "CONPLA_TCE_MES", "EXTRA"})
        l << QStringLiteral("DELETE FROM ") + QLatin1String(t);
    // Most rejected rows differ from an accepted one in a single respect, so a lost filter shows
    // up as one extra line. 9003, for instance, has the account, date and type of 9001, but its
    // ficha 902 has EXTRA 'N'. Their small amounts (5, 6, 7) make a leaked row easy to recognise.
    // A new row must keep to this scheme, and it must not land in a month that another case
    // expects to be empty.
    l += QStringList{
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (901, 'CÂMARA MUNICIPAL')",
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (902, 'FUNDO MUNICIPAL DE SAÚDE')",
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('3237101000000', 'REPASSE CONCEDIDO')",
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('3237201000000', 'REPASSE RECEBIDO')",
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('3311101000000', 'OUTRA CONTA')",
        // Repasses concedidos: 9001 e 9002 iguais; 9003 de ficha não extra; 9004 de outra conta; 9005 de
        // 2016; 9006 de fevereiro; 9007 da câmara, com o texto longo.
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (901, 1, '3237101000000', 'S')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (902, 1, '3237101000000', 'N')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (903, 1, '3311101000000', 'S')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (904, 2, '3237101000000', 'S')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, PRODU) VALUES (9001, 1, 901, '2017-01-10', 'OR', 1000, 901, 'DUODÉCIMO')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, PRODU) VALUES (9002, 2, 901, '2017-01-10', 'OR', 1000, 901, 'DUODÉCIMO')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, PRODU) VALUES (9003, 3, 902, '2017-01-10', 'OR', 5, 901, 'NÃO EXTRA')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, PRODU) VALUES (9004, 4, 903, '2017-01-10', 'OR', 6, 901, 'OUTRA CONTA')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, PRODU) VALUES (9005, 5, 901, '2016-01-10', 'OR', 7, 901, 'OUTRO ANO')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, PRODU) VALUES (9006, 6, 901, '2017-02-01', 'OR', 8, 901, 'FEVEREIRO')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, PRODU) VALUES (9007, 7, 904, '2017-01-20', 'OR', 250.5, 902, '" + LONGO + "')",
        // Repasses recebidos pela câmara (transferência 901 da prefeitura): 9101 e 9102 do mesmo dia e
        // histórico somam-se; 9103 de ficha não extra; 9104 sem transferência; 9105 recebido pela
        // prefeitura (transferência 902).
        "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, VALOR, HISTO) VALUES (901, 1, 2, '2017-01-10', 45500, 'DUODÉCIMO')",
        "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, VALOR, HISTO) VALUES (902, 2, 1, '2017-01-12', 300, 'DEVOLUÇÃO')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO) VALUES (911, 2, '4511', 'S', '3237201000000')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO) VALUES (912, 2, '4511', 'N', '3237201000000')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO) VALUES (913, 1, '4511', 'S', '3237201000000')",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, HISTO, VAREC, TRANSFENTIDADE) VALUES (9101, 911, '2017-01-10', 'DUODÉCIMO', 45000, 901)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, HISTO, VAREC, TRANSFENTIDADE) VALUES (9102, 911, '2017-01-10', 'DUODÉCIMO', 500, 901)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, HISTO, VAREC, TRANSFENTIDADE) VALUES (9103, 912, '2017-01-10', 'NÃO EXTRA', 9, 901)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, HISTO, VAREC, TRANSFENTIDADE) VALUES (9104, 911, '2017-01-10', 'SEM TRANSFERÊNCIA', 8, NULL)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, HISTO, VAREC, TRANSFENTIDADE) VALUES (9105, 913, '2017-01-12', 'DEVOLUÇÃO', 300, 902)",
        // Extraorçamentárias: a consignação de janeiro nas duas entidades, outra conta que não é extra e
        // fevereiro.
        "INSERT INTO EXTRA (BALCO_TCE) VALUES ('218810199')",
        "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('218810199', 'CONSIGNAÇÕES - TESTE')",
        "INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES ('218810198', 'NÃO EXTRA')",
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '218810199', -1200, 900, 800, -1100)",
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 2, '218810199', -10, 0, 5, -15)",
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '218810198', 1, 1, 1, 1)",
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (2, 1, '218810199', -1100, 0, 0, -1100)",
        // Adiantamentos: 9201 com duas prestações; 9202 de janeiro de 2016; 9203 sem prestação; 9204 que
        // não é adiantamento; 9205 da câmara.
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (921, 1, 'N')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (922, 2, 'N')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9201, 301, 921, '2017-01-06', 'AD', 800, 901, '3.3.90.30')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9202, 45, 921, '2016-01-20', 'AD', 120.1, 902, '3.3.90.39')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9203, 303, 921, '2017-01-25', 'AD', 50, 901, '3.3.90.30')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9204, 304, 921, '2017-01-26', 'OR', 60, 901, '3.3.90.30')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9205, 1234567, 922, '2017-01-11', 'AD', 70, 902, '3.3.90.33')",
        "INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO) VALUES (9201, 1, '2017-01-20', 500)",
        "INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO) VALUES (9201, 2, '2017-01-25', 300)",
        "INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO) VALUES (9202, 1, '2016-02-01', 120.1)",
        "INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO) VALUES (9204, 1, '2017-01-30', 60)",
        "INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO) VALUES (9205, 1, '2017-01-30', 70)",
        // Diárias: 9301 em Cuiabá; 9302 de outro elemento; 9303 sem cidade; 9304 da câmara, de subelemento
        // do 3.3.90.14; 9305 de 2016.
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (931, 1, 'N')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (932, 2, 'N')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9301, 12, 931, '2017-01-16', 'OR', 450, 901, '3.3.90.14')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9302, 14, 931, '2017-01-16', 'OR', 1, 901, '3.3.90.30')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9303, 13, 931, '2017-01-20', 'OR', 100, 901, '3.3.90.14')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9304, 15, 932, '2017-01-21', 'OR', 90, 901, '3.3.90.14.01')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES (9305, 16, 931, '2016-01-16', 'OR', 9, 901, '3.3.90.14')",
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, NOME, VLR_TOTAL, QTD, CIDADE, UF, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (9301, 1, 'ANA', 450, 2.5, 'CUIABÁ', 'MT', 'CURSO', '2017-01-17', '2017-01-19')",
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, NOME, VLR_TOTAL, QTD, CIDADE, UF, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (9302, 1, 'OUTRO', 1, 1, 'X', 'MT', 'X', '2017-01-17', '2017-01-17')",
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, NOME, VLR_TOTAL, QTD, CIDADE, UF, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (9303, 1, 'BRUNO', 100, 1, NULL, 'SP', 'REUNIÃO', '2017-01-20', '2017-01-20')",
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, NOME, VLR_TOTAL, QTD, CIDADE, UF, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (9304, 1, 'CARLA', 90, 0.5, 'SINOP', NULL, 'AUDIÊNCIA', '2017-01-22', '2017-01-22')",
        "INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, NOME, VLR_TOTAL, QTD, CIDADE, UF, MOTIVO, DT_SAIDA, DT_CHEGADA) VALUES (9305, 1, 'VELHA', 9, 1, 'X', 'MT', 'X', '2016-01-17', '2016-01-17')",
    };
    return l;
}

// Turns the annex number of a data row into its definition. Whatever is not IV, V, VI or IX ends
// in the last return as Annex X, so a new annex needs its own branch before that return.
DefinicaoAnexo definicao(const QString &numero)
{
    if (numero == QLatin1String("IV"))
        return anexoIV();
    if (numero == QLatin1String("V"))
        return anexoV();
    if (numero == QLatin1String("VI"))
        return anexoVI();
    if (numero == QLatin1String("IX"))
        return anexoIX();
    return anexoX();
}

} // namespace

// Qt Test calls initTestCase once, then each test slot once per row of its _data partner, and
// cleanupTestCase at the end. The test slots follow one path: definicao() picks the annex,
// imprimir() turns it into a DescricaoRelatorio from the shared database, and the slot compares
// lines, headings or PDF text. They share m_amb and write nothing to the database, so no case
// depends on another having run first.
class TstAnexosExecucao : public QObject
{
    Q_OBJECT

  private slots:
    // Os anexos só leem: uma cópia do banco e uma fixtura para todos os casos.
    void initTestCase()
    {
        // QVERIFY2 leaves the function when it fails, so the fixture is not applied if the
        // preparation did not succeed. The text in motivo then becomes the failure message.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY2(m_amb.ddl(fixtura()), qPrintable(m_amb.motivo));
    }
    void cleanupTestCase() { m_amb.liberar(); }

    void linhas_data();
    void linhas();
    void colunas_data();
    void colunas();
    void pdf_data();
    void pdf();

  private:
    // Shared by all the slots: initTestCase fills it, dm() hands it to imprimir(), and
    // cleanupTestCase releases it. A case that wrote through it would change what the following
    // cases see.
    AmbienteTelas m_amb;
};

void TstAnexosExecucao::linhas_data()
{
    // The column names and types must match the QFETCH calls in linhas(), and each row must supply
    // its values in this same order.
    QTest::addColumn<QString>("anexo");
    // "1" and "2" are the two entities of the fixture and "0" is the consolidated report, which
    // takes in both.
    QTest::addColumn<QString>("codEmp");
    // Two digits, because linhas() also puts this text unchanged into the expected "Mês/Ano"
    // subtitle.
    QTest::addColumn<QString>("mes");
    // linhas() sorts only the lines it obtains, so the expected ones must be written here already
    // in text order. Day-first dates sort correctly because each case stays within one month.
    QTest::addColumn<QStringList>("linhas"); // células unidas por "|", em ordem (a do banco onde o anexo não ordena)
    // The expected cut keeps the 15 characters of the prefix and 240 of the 300 X.
    const QString longo = LONGO.left(255);
    // clang-format off
    QTest::newRow("IV: uma linha por empenho, só contas 3237 de fichas extra, do mês e do exercício") << "IV" << "1" << "01" << QStringList{"10/01/2017|CÂMARA MUNICIPAL|1.000,00|REPASSE CONCEDIDO|DUODÉCIMO", "10/01/2017|CÂMARA MUNICIPAL|1.000,00|REPASSE CONCEDIDO|DUODÉCIMO"};
    // Commitments 9001 and 9002 give two identical lines of 1.000,00; merging equal rows would
    // lose one, and summing them would show 2.000,00. Entity 0 adds 9007, whose ficha 904 belongs
    // to entity 2, with 250.5 printed as 250,50.
    QTest::newRow("IV consolidado: o fundamento em 255 caracteres") << "IV" << "0" << "01" << QStringList{"10/01/2017|CÂMARA MUNICIPAL|1.000,00|REPASSE CONCEDIDO|DUODÉCIMO", "10/01/2017|CÂMARA MUNICIPAL|1.000,00|REPASSE CONCEDIDO|DUODÉCIMO", "20/01/2017|FUNDO MUNICIPAL DE SAÚDE|250,50|REPASSE CONCEDIDO|" + longo};
    // Only 9006, dated 2017-02-01, falls in this month, which also shows that January does not
    // accumulate into February.
    QTest::newRow("IV fevereiro") << "IV" << "1" << "02" << QStringList{"01/02/2017|CÂMARA MUNICIPAL|8,00|REPASSE CONCEDIDO|FEVEREIRO"};
    // The only commitment of entity 2 that qualifies for this annex is 9007, in January, so March
    // must give an empty list and not a blank line.
    QTest::newRow("IV mês sem linhas") << "IV" << "2" << "03" << QStringList{};
    // Receipts 9101 and 9102 become one line: 45000 + 500 = 45500, the same figure as the VALOR of
    // transfer 901. Letting in 9103 (9) or 9104 (8) would change the sum or add a line. The entity
    // printed is the destination, 2, not the origin, 1.
    QTest::newRow("V: lançamentos do mesmo dia e histórico somados, entidade de destino") << "V" << "2" << "01" << QStringList{"10/01/2017|CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO|45.500,00|REPASSE RECEBIDO|DUODÉCIMO"};
    // Entity 0 adds receipt 9105, whose transfer 902 goes the opposite way, so the town hall is
    // now the destination. The fixture does not insert the entity names; they come from the model
    // database.
    QTest::newRow("V consolidado") << "V" << "0" << "01" << QStringList{"10/01/2017|CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO|45.500,00|REPASSE RECEBIDO|DUODÉCIMO", "12/01/2017|PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO|300,00|REPASSE RECEBIDO|DEVOLUÇÃO"};
    QTest::newRow("V mês sem linhas") << "V" << "0" << "02" << QStringList{};
    // The credit (800) is printed before the debit (900), the reverse of their order in the
    // INSERT: retentions are credits and payments are debits. The balances agree with that
    // reading: -1200 + 900 - 800 = -1100.
    QTest::newRow("VI: só a conta extraorçamentária da entidade") << "VI" << "1" << "01" << QStringList{"218810199 - CONSIGNAÇÕES - TESTE|-1.200,00|800,00|900,00|-1.100,00"};
    // The same account in two entities stays as two lines instead of being added up. In text order
    // "-1.200,00" comes before "-10,00", since the point sorts before the digit 0. The second line
    // also balances: -10 + 0 - 5 = -15.
    QTest::newRow("VI consolidado: uma linha por entidade") << "VI" << "0" << "01" << QStringList{"218810199 - CONSIGNAÇÕES - TESTE|-1.200,00|800,00|900,00|-1.100,00", "218810199 - CONSIGNAÇÕES - TESTE|-10,00|5,00|0,00|-15,00"};
    // Entity 2 has a balance row for January only; the February row belongs to entity 1 and must
    // not appear here.
    QTest::newRow("VI mês sem linhas") << "VI" << "2" << "02" << QStringList{};
    // Commitment 9201 has two accounts rendered, 500 and 300, yet gives one line with its own
    // value of 800. The number 301 is padded to six digits. The receipt date is that of the
    // commitment, 06/01, not of either rendering, and the deadline is the last day of the month,
    // 31/01. 9202 is left out by year, 9203 for lack of a rendering and 9204 by its type 'OR'.
    QTest::newRow("IX: com prestação de contas, do mês do exercício (não o de 2016), uma linha por adiantamento, prazo no fim do mês") << "IX" << "1" << "01" << QStringList{"000301|06/01/2017|CÂMARA MUNICIPAL|3.3.90.30|800,00|06/01/2017|31/01/2017"};
    // Commitment 9205 has a seven-digit number, 1234567, and it is printed whole: six digits is a
    // minimum width, not a cut.
    QTest::newRow("IX consolidado") << "IX" << "0" << "01" << QStringList{"000301|06/01/2017|CÂMARA MUNICIPAL|3.3.90.30|800,00|06/01/2017|31/01/2017", "1234567|11/01/2017|FUNDO MUNICIPAL DE SAÚDE|3.3.90.33|70,00|11/01/2017|31/01/2017"};
    QTest::newRow("IX mês sem linhas") << "IX" << "1" << "02" << QStringList{};
    QTest::newRow("X: só o elemento 3.3.90.14, destino com a parte vazia") << "X" << "1" << "01" << QStringList{"000012|16/01/2017|450,00|ANA|CUIABÁ - MT|CURSO|17/01/2017 à 19/01/2017|2,5", "000013|20/01/2017|100,00|BRUNO|- SP|REUNIÃO|20/01/2017 à 20/01/2017|1"};
    QTest::newRow("X consolidado") << "X" << "0" << "01" << QStringList{"000012|16/01/2017|450,00|ANA|CUIABÁ - MT|CURSO|17/01/2017 à 19/01/2017|2,5", "000013|20/01/2017|100,00|BRUNO|- SP|REUNIÃO|20/01/2017 à 20/01/2017|1", "000015|21/01/2017|90,00|CARLA|SINOP -|AUDIÊNCIA|22/01/2017 à 22/01/2017|0,5"};
    QTest::newRow("X mês sem linhas") << "X" << "2" << "02" << QStringList{};
    // clang-format on
}

void TstAnexosExecucao::linhas()
{
    QFETCH(QString, anexo);
    QFETCH(QString, codEmp);
    QFETCH(QString, mes);
    QFETCH(QStringList, linhas);
    const DescricaoRelatorio d = imprimir(m_amb.dm(), definicao(anexo), codEmp, mes);
    // The qualified name is required: inside this slot, plain linhas is the list fetched above,
    // which hides both the member function and the helper.
    QStringList obtidas = ApoioAnexos::linhas(d);
    // Sorting takes the database's row order out of the comparison, so this test does not verify
    // the order in which lines are printed.
    obtidas.sort();
    QCOMPARE(obtidas, linhas);
    // Nenhum destes anexos tem total; todos fecham com a data e as assinaturas.
    QVERIFY(d.totalGeral.isEmpty());
    // The same closing date is expected for January, February and March reports, so it does not
    // follow the period of the report.
    QCOMPARE(d.fechamento, QStringList{QStringLiteral("09 de março de 2017.")});
    // This check must come before the next one: QCOMPARE leaves the function on a mismatch, so
    // indexes 0 and 1 are known to exist when they are read.
    QCOMPARE(d.assinaturas.size(), 3);
    // Only the second signature has to be visible and the first hidden; the state of the third is
    // not checked.
    QVERIFY(d.assinaturas[1].mostrar && !d.assinaturas[0].mostrar);
    // value(1) gives an empty string when there is no second subtitle, so a missing one is
    // reported as a mismatch instead of stopping the program.
    QCOMPARE(d.subtitulo.value(1), QStringLiteral("Mês/Ano: %1/2017").arg(mes));
}

void TstAnexosExecucao::colunas_data()
{
    QTest::addColumn<QString>("anexo");
    QTest::addColumn<QString>("subtitulo");
    // The widths of each row below add up to 100, for example 8 + 24 + 11 + 25 + 32 for Annex IV,
    // so widening one column means narrowing another.
    QTest::addColumn<QStringList>("colunas"); // título:largura:alinhamento (0 esquerda, 2 direita)
    // clang-format off
    QTest::newRow("IV") << "IV" << "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Repasses Concedidos" << QStringList{"Data:8:0", "Entidade Beneficiária:24:0", "Valor:11:2", "Finalidade:25:0", "Fundamento Legal:32:0"};
    // Annex V has the same columns and widths as IV; only the subtitle and the number in the title
    // tell the two headings apart.
    QTest::newRow("V") << "V" << "Demonstrativo Analítico dos Repasses Recebidos" << QStringList{"Data:8:0", "Entidade Beneficiária:24:0", "Valor:11:2", "Finalidade:25:0", "Fundamento Legal:32:0"};
    QTest::newRow("VI") << "VI" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Receitas e Despesas Extra-Orçamentárias" << QStringList{"Identificação Individualizada:40:0", "Saldo Mês Anterior (R$):15:2", "Retenções no Mês (R$):15:2", "Recolhimento no Mês (R$):15:2", "Saldo até o Mês (R$):15:2"};
    QTest::newRow("IX") << "IX" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Adiantamentos Concedidos" << QStringList{"Nº Empenho:9:0", "Data:9:0", "Beneficiário:30:0", "Elemento Despesa:12:0", "Valor R$:12:2", "Data Recebimento:12:0", "Prazo Prestação de Contas:16:0"};
    // The number of travel days is right-aligned like the amounts, although it is not money.
    QTest::newRow("X") << "X" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas" << QStringList{"Nº Empenho:8:0", "Data:8:0", "Valor R$:9:2", "Beneficiário:19:0", "Localidade/Destino:14:0", "Motivo Viagem:18:0", "Período Viagem:17:0", "Qtde. Diárias:7:2"};
    // clang-format on
}

void TstAnexosExecucao::colunas()
{
    QFETCH(QString, anexo);
    QFETCH(QString, subtitulo);
    QFETCH(QStringList, colunas);
    // Entity 1 in January has at least one line in each of the five annexes, so the headings are
    // checked on a filled report.
    const DescricaoRelatorio d = imprimir(m_amb.dm(), definicao(anexo), QStringLiteral("1"), QStringLiteral("01"));
    QStringList obtidas;
    for (const ColunaRelatorio &c : d.colunas)
        obtidas << QStringLiteral("%1:%2:%3").arg(c.titulo).arg(c.largura).arg(int(c.alinhamento));
    QCOMPARE(obtidas, colunas);
    QCOMPARE(d.subtitulo.value(0), subtitulo);
    // The title may span several lines; only the part before the first line break is compared.
    QCOMPARE(d.titulo.section(QLatin1Char('\n'), 0, 0), QStringLiteral("ANEXO ") + anexo);
}

void TstAnexosExecucao::pdf_data()
{
    QTest::addColumn<QString>("anexo");
    QTest::addColumn<QString>("codEmp");
    // Each text is searched for separately, so their order here has no effect on the result.
    QTest::addColumn<QStringList>("textos"); // título, subtítulo (começo) e um valor
    // clang-format off
    QTest::newRow("IV") << "IV" << "1" << QStringList{"ANEXO IV", "Repasses Concedidos", "Entidade Beneficiária", "1.000,00"};
    // Entity 2 is used because the 45.500,00 line belongs to it; entity 1 receives only the 300,00
    // of the return transfer.
    QTest::newRow("V") << "V" << "2" << QStringList{"ANEXO V", "Repasses Recebidos", "45.500,00"};
    QTest::newRow("VI") << "VI" << "1" << QStringList{"ANEXO VI", "Extra-Orçamentárias", "-1.100,00"};
    // These texts cover the padded number, the value and the computed deadline, so the formatting
    // is followed right through to the document.
    QTest::newRow("IX") << "IX" << "1" << QStringList{"ANEXO IX", "Adiantamentos Concedidos", "000301", "800,00", "31/01/2017"};
    QTest::newRow("X") << "X" << "1" << QStringList{"ANEXO X", "Diárias Concedidas", "450,00", "CUIABÁ - MT", "17/01/2017 à 19/01/2017"};
    // clang-format on
}

void TstAnexosExecucao::pdf()
{
    QFETCH(QString, anexo);
    QFETCH(QString, codEmp);
    QFETCH(QStringList, textos);
    // The report goes through the same imprimir() as in the other slots and is then read back as
    // text, which catches content that is in the description but not on the page.
    const QString texto = textoPdf(imprimir(m_amb.dm(), definicao(anexo), codEmp, QStringLiteral("01")));
    // These texts are expected in all five annexes. "Página 1 de 1" also requires the report to
    // fit on one page, so adding many fixture rows could break this check.
    for (const QString &t : textos + QStringList{"Mês/Ano: 01/2017", "09 de março de 2017.", "BRUNO CONTADOR",
                                                 "Página 1 de 1"})
        QVERIFY2(texto.contains(t), qPrintable(t));
}

// Q_OBJECT is used in a .cpp file, so the generated .moc has to be included below, after the
// class, for its meta-object code to be compiled.
QTEST_MAIN(TstAnexosExecucao)
#include "tst_anexosexecucao.moc"
