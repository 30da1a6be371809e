// Anexos das tabelas digitadas (VII, VIII, XXIII, XXIV, XXV, XXIX, XXX, XXXII, XXXIII, XXXIV, XLI, XLII) sobre
// uma cópia do banco modelo: as linhas de cada caso (do mês e do exercício, ou da data no mês; da entidade ou
// consolidado), as somas dos anexos VII e VIII, o mês sem linhas, e o PDF gravado com o título e um valor.
#include "AnexosDigitados.h"
#include "ApoioAnexos.h"

#include <QTest>

using namespace ApoioAnexos;

namespace
{

// Empties the twelve tables of typed annexes, fills them with known rows and checks what each
// annex prints from them. The statements returned here run in order, deletes first, once before
// all tests; the tests then only read, so they do not depend on each other. Each data row names an
// annex by its Roman numeral, which definicao() turns into the definition to print. Rows,
// headings, title bands and the text of the PDF are then compared. Annex XXX prints records
// instead of table rows and has a test of its own.
QStringList fixtura()
{
    QStringList l;
    // The model database brings its own rows in these tables. Left there, they would be added to
    // the sums of VII and VIII and appear as extra lines in the other annexes.
    for (const char *t : {"VII", "VIII", "XXIII", "XXIV", "XXV", "XXIX", "XXX", "XXXII", "XXXIII", "XXXIV", "XLI",
                          "XLII"})
        l << QStringLiteral("DELETE FROM TCEMT_ANX_") + QLatin1String(t);
    // Both statements stay open after the fixed columns; the loop adds the value columns and each
    // INSERT closes the list with its own VALUES.
    QString vii = QStringLiteral("INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO");
    QString viii = QStringLiteral("INSERT INTO TCEMT_ANX_VIII (CODIGO, ENTIDADE, MES, ANO");
    // Area by area, then value 1 to 8: the same order in which valores() produces the numbers.
    // That function counts four areas by itself, so AREAS_PREVIDENCIA must hold exactly four
    // names, or the 32 values would not match the columns.
    for (const QString &a : AREAS_PREVIDENCIA)
        for (int v = 1; v <= 8; ++v) {
            vii += QStringLiteral(", %1_VALOR%2").arg(a).arg(v);
            viii += QStringLiteral(", %1_VALOR%2").arg(a).arg(v);
        }
    // Um valor por coluna: área*100 + coluna (+ base), para que cada soma seja única.
    const auto valores = [](int base) {
        // With base 0, area 2 and column 3 give 203.25; with base 1000 they give 1203.25. The
        // consolidated Saúde row therefore shows 1.406,50 in its third value. The quarter shows
        // that cents survive both the sum and the formatting.
        QStringList v;
        for (int a = 1; a <= 4; ++a)
            for (int c = 1; c <= 8; ++c)
                v << QStringLiteral("%1.25").arg(base + a * 100 + c);
        return v.join(QStringLiteral(", "));
    };
    // Codes 1 and 2 are the January 2017 rows of entities 1 and 2. Codes 3 and 4 belong to another
    // year and another month and must never enter a sum; their large bases, 50000 and 70000, would
    // make it plain if they did. Annex VIII has a single row, so its consolidated figures equal
    // the typed ones.
    l << vii + QStringLiteral(") VALUES (1, 1, '01', '2017', ") + valores(0) + QStringLiteral(")")
      << vii + QStringLiteral(") VALUES (2, 2, '01', '2017', ") + valores(1000) + QStringLiteral(")")
      << vii + QStringLiteral(") VALUES (3, 1, '01', '2016', ") + valores(50000) + QStringLiteral(")")
      << vii + QStringLiteral(") VALUES (4, 1, '02', '2017', ") + valores(70000) + QStringLiteral(")")
      << viii + QStringLiteral(") VALUES (1, 1, '01', '2017', ") + valores(9000) + QStringLiteral(")");
    // Most tables mix rows that must come out with rows that must not: in XXIII, P3 has the wrong
    // year and P4 the wrong month. The only XXXIII row belongs to entity 2, so it appears when the
    // report is consolidated. XXXII leaves VL_DAPL null to test the missing value. In XXIX the
    // second row is of March, which gives the date filter a month other than January. A change to
    // any value here must be carried to the expected rows of linhas_data(), fichasXXX() and
    // pdf_data().
    l += QStringList{
        "INSERT INTO TCEMT_ANX_XXIII (CODIGO, ENTIDADE, PROCESSO, EXCECUTADO, VALOR, SITUACAO, MES, ANO) VALUES (1, 1, 'P1', 'ANA', 1234.5, 'JUDICIAL', '01', '2017')",
        "INSERT INTO TCEMT_ANX_XXIII (CODIGO, ENTIDADE, PROCESSO, EXCECUTADO, VALOR, SITUACAO, MES, ANO) VALUES (2, 2, 'P2', 'BIA', 10, 'EXTRAJUDICIAL', '01', '2017')",
        "INSERT INTO TCEMT_ANX_XXIII (CODIGO, ENTIDADE, PROCESSO, EXCECUTADO, VALOR, SITUACAO, MES, ANO) VALUES (3, 1, 'P3', 'VELHO', 1, 'X', '01', '2016')",
        "INSERT INTO TCEMT_ANX_XXIII (CODIGO, ENTIDADE, PROCESSO, EXCECUTADO, VALOR, SITUACAO, MES, ANO) VALUES (4, 1, 'P4', 'FEV', 2, 'X', '02', '2017')",
        // Benefícios: a data decide o mês, não o que foi digitado; 2016 nunca sai.
        "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, TIPOBENEFICIO, FINALIDADE, LEI) VALUES (1, 1, '2017-01-12', 'INDÚSTRIA', '2020-12-31', 45000, 'ISENÇÃO', 'ATRAÇÃO', '1234')",
        "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, TIPOBENEFICIO, FINALIDADE, LEI) VALUES (2, 2, '2017-01-30', 'COMÉRCIO', '2018-01-31', 7.5, 'REDUÇÃO', 'EMPREGO', '12/A')",
        "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, TIPOBENEFICIO, FINALIDADE, LEI) VALUES (3, 1, '2016-01-12', 'VELHO', '2016-12-31', 1, 'X', 'X', '1')",
        "INSERT INTO TCEMT_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, TIPOBENEFICIO, FINALIDADE, LEI) VALUES (4, 1, '2017-02-01', 'FEV', '2017-12-31', 2, 'X', 'X', '2')",
        "INSERT INTO TCEMT_ANX_XXV (CODIGO, ENTIDADE, LEI, DATA, EMPRESA, VIGENCIA) VALUES (1, 1, '1234', '2017-01-12', 'METALÚRGICA LTDA', '2020-12-31')",
        "INSERT INTO TCEMT_ANX_XXV (CODIGO, ENTIDADE, LEI, DATA, EMPRESA, VIGENCIA) VALUES (2, 1, '99', '2016-01-12', 'VELHA LTDA', '2016-12-31')",
        "INSERT INTO TCEMT_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) VALUES (1, 1, '2017-01-20', 'TC3', 'OMISSÃO', 'ANTÔNIO')",
        "INSERT INTO TCEMT_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) VALUES (2, 2, '2017-03-20', 'TC4', 'DANO', 'BENTO')",
        "INSERT INTO TCEMT_ANX_XXX (CODIGO, ENTIDADE, PROCESSO, PERIODO, MOTIVO, RESPONSAVEL, CPF, ENDRESP, CONCLUSAO, VALOR, PROCESSO_TCE, MES, ANO) VALUES (1, 1, 'TC9', '01/2016 a 06/2016', 'DANO', 'ANTÔNIO', '529.982.247-25', 'RUA A, 10', 'DÉBITO', 12345.67, '123456/2016', '01', '2017')",
        "INSERT INTO TCEMT_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV, VL_OUTR, VL_DADM, VL_DAPL) VALUES (1, 1, '01', '2017', 98500, 4200, 6150.3, NULL)",
        "INSERT INTO TCEMT_ANX_XXXIII (CODIGO, ENTIDADE, MES, ANO, VL_PREF, VL_CAMA, VL_ADMI, VL_INAT) VALUES (1, 2, '01', '2017', 1250000, 98000, 45000, 12000)",
        "INSERT INTO TCEMT_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL, FU_PATRONAL, AL_SERVIDOR, FU_SERVIDOR, AL_INATIVOS, FU_INATIVOS, AL_PENSIONI, FU_PENSIONI) VALUES (1, 1, '01', '2017', 13.5, 'LEI 1', 11, 'LEI 2', 11, 'LEI 3', 0, 'LEI 4')",
        "INSERT INTO TCEMT_ANX_XLI (CODIGO, ENTIDADE, MES, ANO, DESCRICAO, VALOR) VALUES (1, 1, '01', '2017', 'EXPEDIENTE', 1840.75)",
        "INSERT INTO TCEMT_ANX_XLI (CODIGO, ENTIDADE, MES, ANO, DESCRICAO, VALOR) VALUES (2, 1, '02', '2017', 'FEVEREIRO', 1)",
        "INSERT INTO TCEMT_ANX_XLII (MES, ANO, N_ITEM, ENTIDADE, DOCUMENTO, MOTIVO) VALUES ('01', '2017', 12, 1, 'EXTRATO', 'O BANCO NÃO ENTREGOU')",
        "INSERT INTO TCEMT_ANX_XLII (MES, ANO, N_ITEM, ENTIDADE, DOCUMENTO, MOTIVO) VALUES ('01', '2017', 3, 2, 'ATA', 'SEM REUNIÃO')",
    };
    return l;
}

DefinicaoAnexo definicao(const QString &numero)
{
    // The table holds the functions, not their results, so only the definition asked for is built.
    const QHash<QString, DefinicaoAnexo (*)()> anexos{
        {"VII", anexoVII},     {"VIII", anexoVIII},   {"XXIII", anexoXXIII},   {"XXIV", anexoXXIV},
        {"XXV", anexoXXV},     {"XXIX", anexoXXIX},   {"XXX", anexoXXX},       {"XXXII", anexoXXXII},
        {"XXXIII", anexoXXXIII}, {"XXXIV", anexoXXXIV}, {"XLI", anexoXLI},     {"XLII", anexoXLII}};
    // The numeral must be one of the twelve keys: for any other, value() returns a null pointer,
    // and it is called at once. A new annex needs its entry here before any data row names it.
    return anexos.value(numero)();
}

class TstAnexosDigitados : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // The environment must be ready before the statements can run on it. If either step fails,
        // Qt Test skips all the tests and shows the reason.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY2(m_amb.ddl(fixtura()), qPrintable(m_amb.motivo));
    }
    void cleanupTestCase() { m_amb.liberar(); }

    void linhas_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("codEmp");
        QTest::addColumn<QString>("mes");
        // The order is that of QString's sort, by character code, and the expected list must
        // follow it because only the printed rows are sorted.
        QTest::addColumn<QStringList>("linhas"); // células unidas por "|", em ordem alfabética
        // clang-format off
        QTest::newRow("VII da entidade: as quatro áreas")           << "VII" << "1" << "01" << QStringList{"Demais Segurados|401,25|402,25|403,25|404,25|405,25|406,25|407,25|408,25", "Educação|101,25|102,25|103,25|104,25|105,25|106,25|107,25|108,25", "Fundeb 60%|301,25|302,25|303,25|304,25|305,25|306,25|307,25|308,25", "Saúde|201,25|202,25|203,25|204,25|205,25|206,25|207,25|208,25"};
        // Entity 1 plus entity 2: the first value of Educação is 101,25 + 1.101,25 = 1.202,50. The
        // balance columns are added in the same way, not worked out again from the others: the
        // fourth is 104,25 + 1.104,25 = 1.208,50.
        QTest::newRow("VII consolidado: cada valor somado, saldos também") << "VII" << "0" << "01" << QStringList{"Demais Segurados|1.802,50|1.804,50|1.806,50|1.808,50|1.810,50|1.812,50|1.814,50|1.816,50", "Educação|1.202,50|1.204,50|1.206,50|1.208,50|1.210,50|1.212,50|1.214,50|1.216,50", "Fundeb 60%|1.602,50|1.604,50|1.606,50|1.608,50|1.610,50|1.612,50|1.614,50|1.616,50", "Saúde|1.402,50|1.404,50|1.406,50|1.408,50|1.410,50|1.412,50|1.414,50|1.416,50"};
        // There is no row for entity 2 in March, yet the four areas are still printed, with zeros.
        // XXXII and XLII behave differently and print no line at all.
        QTest::newRow("VII mês sem linhas: zeros")                 << "VII" << "2" << "03" << QStringList{"Demais Segurados|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00", "Educação|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00", "Fundeb 60%|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00", "Saúde|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00"};
        // The third area is called Fundef here and Fundeb in annex VII, though both tables are
        // filled through the same list of areas.
        QTest::newRow("VIII: Fundef")                               << "VIII" << "0" << "01" << QStringList{"Demais Segurados|9.401,25|9.402,25|9.403,25|9.404,25|9.405,25|9.406,25|9.407,25|9.408,25", "Educação|9.101,25|9.102,25|9.103,25|9.104,25|9.105,25|9.106,25|9.107,25|9.108,25", "Fundef 60%|9.301,25|9.302,25|9.303,25|9.304,25|9.305,25|9.306,25|9.307,25|9.308,25", "Saúde|9.201,25|9.202,25|9.203,25|9.204,25|9.205,25|9.206,25|9.207,25|9.208,25"};
        // Of the four rows typed, P2 is left out by entity, P3 by year and P4 by month.
        QTest::newRow("XXIII: do mês e do exercício")               << "XXIII" << "1" << "01" << QStringList{"P1|ANA|1.234,50|JUDICIAL"};
        QTest::newRow("XXIII consolidado")                          << "XXIII" << "0" << "01" << QStringList{"P1|ANA|1.234,50|JUDICIAL", "P2|BIA|10,00|EXTRAJUDICIAL"};
        // Law '1234' is a number and is filled up to 001234, while '12/A' is not and is printed as
        // typed. The rows of 2016 and of February stay out by their date, since the INSERTs give
        // this table no month or year.
        QTest::newRow("XXIV: pela data da lei; número de seis dígitos, texto como está") << "XXIV" << "0" << "01" << QStringList{"001234 12/01/2017|INDÚSTRIA|31/12/2020|45.000,00|ISENÇÃO|ATRAÇÃO", "12/A 30/01/2017|COMÉRCIO|31/01/2018|7,50|REDUÇÃO|EMPREGO"};
        QTest::newRow("XXIV da entidade 2")                         << "XXIV" << "2" << "01" << QStringList{"12/A 30/01/2017|COMÉRCIO|31/01/2018|7,50|REDUÇÃO|EMPREGO"};
        // The law of the row left out is '99', dated 2016-01-12: same month, other year, so the
        // filter must look at both.
        QTest::newRow("XXV: 2016 não sai")                          << "XXV" << "1" << "01" << QStringList{"001234 12/01/2017|METALÚRGICA LTDA|31/12/2020"};
        // TC4 is dated March and belongs to entity 2, so it takes both month 03 and the
        // consolidated report to see it; TC3, of January, stays out.
        QTest::newRow("XXIX: pela data do processo")                << "XXIX" << "0" << "03" << QStringList{"20/03/2017|TC4|DANO|BENTO"};
        // One database row becomes four printed lines, one for each amount column. The null
        // VL_DAPL comes out as 0,00 and its line is not dropped. The line breaks inside the labels
        // are part of the expected text.
        QTest::newRow("XXXII: uma linha por item, sem valor é zero") << "XXXII" << "1" << "01" << QStringList{"DESPESAS ADMINISTRATIVAS (art.17, § 3º, Portaria n.º 4.992/99 MAPS e\nAcórdão n.º 21/2005 - TCE/MT);|6.150,30", "DESPESAS COM APLICAÇÕES FINANCEIRAS (art. 17, § 4º, Portaria n.º\n4.992/99 MAPS e Acórdão n.º 21/2005 - TCE/MT)|0,00", "OUTROS BENEFÍCIOS PREVIDENCIÁRIOS|4.200,00", "PROVENTOS E PENSÕES|98.500,00"};
        // With no row for the entity the list is empty, without the four labels.
        QTest::newRow("XXXII de outra entidade")                    << "XXXII" << "2" << "01" << QStringList{};
        // Consolidated because the row belongs to entity 2; asked for entity 1, as in XXXII, it
        // would not be found.
        QTest::newRow("XXXIII")                                     << "XXXIII" << "0" << "01" << QStringList{"INATIVOS E PENSIONISTAS ACIMA DO LIMENTE DO RGPS (arts. 22 e 25\nda ON n.º 03/2004 do MAPS)|12.000,00", "SERVIDORES DA ADMINISTRAÇÃO INDIRETA|45.000,00", "SERVIDORES DA CÂMARA|98.000,00", "SERVIDORES DA PREFEITURA|1.250.000,00"};
        // The label of the first row has two spaces, and this also decides its place in the sort:
        // a space comes before the "I" of Inativos.
        QTest::newRow("XXXIV")                                      << "XXXIV" << "1" << "01" << QStringList{"Contribuição  Patronal|13,50|LEI 1", "Contribuição Inativos|11,00|LEI 3", "Contribuição Pensionistas|0,00|LEI 4", "Contribuição Servidores|11,00|LEI 2"};
        QTest::newRow("XLI")                                        << "XLI" << "1" << "01" << QStringList{"EXPEDIENTE|1.840,75"};
        // Items 12 and 3 come from different entities and are filled up to six digits. Nothing in
        // the row tells which entity each belongs to.
        QTest::newRow("XLII consolidado: sem a entidade")           << "XLII" << "0" << "01" << QStringList{"000003|ATA|SEM REUNIÃO", "000012|EXTRATO|O BANCO NÃO ENTREGOU"};
        QTest::newRow("XLII mês sem linhas")                        << "XLII" << "1" << "02" << QStringList{};
        // clang-format on
    }
    void linhas()
    {
        QFETCH(QString, anexo);
        QFETCH(QString, codEmp);
        QFETCH(QString, mes);
        QFETCH(QStringList, linhas);
        const DescricaoRelatorio d = imprimir(m_amb.dm(), definicao(anexo), codEmp, mes);
        // The qualified name is needed: this slot and the variable made by QFETCH are both called
        // linhas and hide the helper function.
        QStringList obtidas = ApoioAnexos::linhas(d);
        // Sorting both sides the same way means this test does not check the order in which the
        // annex prints its rows.
        obtidas.sort();
        QCOMPARE(obtidas, linhas);
        // None of the annexes listed in linhas_data() has a grand total, not even VII and VIII,
        // which sum across entities.
        QVERIFY(d.totalGeral.isEmpty());
        // The closing date is the same for the rows of January, February and March, so it does not
        // follow the month asked for.
        QCOMPARE(d.fechamento, QStringList{QStringLiteral("09 de março de 2017.")});
        // The period is the last line of the subtitle; cabecalhos() relies on this when it cuts
        // that line off.
        QCOMPARE(d.subtitulo.last(), QStringLiteral("Mês/Ano: %1/2017").arg(mes));
    }

    void fichasXXX()
    {
        const DescricaoRelatorio d = imprimir(m_amb.dm(), anexoXXX(), QStringLiteral("1"), QStringLiteral("01"));
        // One record with its nine cells in the order of the form, the amount 12345.67 already
        // formatted. It is read through fichas(), which is why XXX is not among the cases of
        // linhas_data().
        QCOMPARE(fichas(d), QStringList{QStringLiteral("TC9|01/2016 a 06/2016|DANO|ANTÔNIO|529.982.247-25|RUA A, 10|"
                                                       "DÉBITO|12.345,67|123456/2016")});
        // The cells compared above carry no labels, so the label of the first field is checked
        // apart. The calls to first() need a printed record, which the comparison above has
        // already confirmed.
        QCOMPARE(d.grupos.first().detalhes.first().memos.first().rotulo,
                 QStringLiteral("N.º PROCESSO NA UNIDADE GESTORA"));
        // Entity 2 has no typed row, and the annex then prints no record, not an empty one.
        QVERIFY(fichas(imprimir(m_amb.dm(), anexoXXX(), QStringLiteral("2"), QStringLiteral("01"))).isEmpty());
    }

    void cabecalhos_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QStringList>("subtitulo"); // sem o período
        // For example, "Valor R$:15:2" is a column 15 wide aligned to the right. The widths add up
        // to 100 in the annexes with a table, except VII and VIII, where 16 + 8 x 10 = 96.
        QTest::addColumn<QStringList>("colunas");   // título:largura:alinhamento (0 esquerda, 2 direita)
        // clang-format off
        QTest::newRow("VII")    << "VII" << QStringList{"Demonstrativo Analítico das Ocorrências Mensais Relativas às Contribuições Previdenciárias", "ao Regime Próprio de Previdência Social (RPPS)"} << QStringList{"SEGURADOS:16:0", "Saldo Anterior\nnão Transferido:10:2", "Liquidado no\nMês R$:10:2", "Transferido no\nMês R$:10:2", "Saldo Devedor\npara o Mês\nSeguinte:10:2", "Saldo Anterior\nnão recolhido:10:2", "Retido no Mês R$:10:2", "Recolhido\nno Mês R$:10:2", "Saldo Devedor\npara o Mês\nSeguinte:10:2"};
        QTest::newRow("VIII")   << "VIII" << QStringList{"Demonstrativo Analítico das Ocorrências Mensais Relativas às Contribuições Previdenciárias", "ao Regime Geral de Previdência Social (RGPS - INSS)"} << QStringList{"SEGURADOS:16:0", "Saldo Anterior\nnão Transferido:10:2", "Liquidado no\nMês R$:10:2", "Transferido no\nMês R$:10:2", "Saldo Devedor\npara o Mês\nSeguinte:10:2", "Saldo Anterior\nnão recolhido:10:2", "Retido no Mês R$:10:2", "Recolhido\nno Mês R$:10:2", "Saldo Devedor\npara o Mês\nSeguinte:10:2"};
        QTest::newRow("XXIII")  << "XXIII" << QStringList{"Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício"} << QStringList{"Número Processo:15:0", "Nome do Executado:40:0", "Valor R$:15:2", "Situação (Judicial ou ExtraJudicial):30:0"};
        QTest::newRow("XXIV")   << "XXIV" << QStringList{"Demonstrativo Analítico das Ocorrências Mensais Relativas a Benefícios Fiscais Concedidos"} << QStringList{"Nº Lei/Data:14:0", "Segmento:20:0", "Vigência:9:0", "Valor:11:2", "Tipo Benefício:16:0", "Finalidade:30:0"};
        QTest::newRow("XXV")    << "XXV" << QStringList{"Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais"} << QStringList{"N.º Lei/Data:20:0", "Empresa Cadastrada:60:0", "Vigência:20:0"};
        QTest::newRow("XXIX")   << "XXIX" << QStringList{"Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês"} << QStringList{"Data de Abertura do Processo:15:0", "N.º Processo na UG:15:0", "Motivo:40:0", "Responsável pelas contas Tomadas:30:0"};
        // No columns, because this annex is laid out as records; its fields are checked in
        // fichasXXX().
        QTest::newRow("XXX")    << "XXX" << QStringList{"Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos no Mês"} << QStringList{};
        QTest::newRow("XXXII")  << "XXXII" << QStringList{"Demonstrativo Analítico da Utilização dos Recursos"} << QStringList{"REMUNERAÇÃO:75:0", "VALOR R$:25:2"};
        QTest::newRow("XXXIII") << "XXXIII" << QStringList{"Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da Contribuição Previdenciária"} << QStringList{"REMUNERAÇÃO:75:0", "VALOR R$:25:2"};
        QTest::newRow("XXXIV")  << "XXXIV" << QStringList{"Demonstratívo das Alíquotas de Contribuição ao RPPS"} << QStringList{"IDENTIFICAÇÃO:30:0", "ALÍQUOTA:15:2", "FUNDAMENTO LEGAL:55:0"};
        QTest::newRow("XLI")    << "XLI" << QStringList{"Demonstrativo das Despesas com Manutenção do RPPS no Exercício", "(nos termos do art. 17, caput e parágrafos, da Portaria n.º 4.992/99"} << QStringList{"Identificação da Despesas:75:0", "Valor R$:25:2"};
        QTest::newRow("XLII")   << "XLII" << QStringList{"Justificativas para o não-envio dos Documentos/Informações"} << QStringList{"N.º do Item:10:0", "Documento/Informação Ausente:40:0", "Motivo da Ausência:50:0"};
        // clang-format on
    }
    void cabecalhos()
    {
        QFETCH(QString, anexo);
        QFETCH(QStringList, subtitulo);
        QFETCH(QStringList, colunas);
        const DescricaoRelatorio d = imprimir(m_amb.dm(), definicao(anexo), QStringLiteral("1"), QStringLiteral("01"));
        QStringList obtidas;
        // The alignment is an enumeration, and int() puts its number in the text, so the 0 and 2
        // of the data rows depend on the values of that type.
        for (const ColunaRelatorio &c : d.colunas)
            obtidas << QStringLiteral("%1:%2:%3").arg(c.titulo).arg(c.largura).arg(int(c.alinhamento));
        QCOMPARE(obtidas, colunas);
        // Everything but the last line, which is the period and is compared in linhas().
        QCOMPARE(d.subtitulo.mid(0, d.subtitulo.size() - 1), subtitulo);
        // Only the first line of the title is taken, and it is compared whole, so VII cannot pass
        // for VIII.
        QCOMPARE(d.titulo.section(QLatin1Char('\n'), 0, 0), QStringLiteral("ANEXO ") + anexo);
    }

    void faixasPrevidencia()
    {
        const DescricaoRelatorio d = imprimir(m_amb.dm(), anexoVII(), QStringLiteral("1"), QStringLiteral("01"));
        // The bands must cover the nine columns: 1 without a title over SEGURADOS, then 4 and 4
        // over the eight values, 1 + 4 + 4 = 9.
        QCOMPARE(d.faixas, (QList<FaixaTitulos>{{QString(), 1}, {QStringLiteral("PATRONAL"), 4},
                                                {QStringLiteral("SERVIDORES"), 4}}));
    }

    void pdf_data()
    {
        QTest::addColumn<QString>("anexo");
        // The values are those of the consolidated report, which is what pdf() prints: 1.216,50 in
        // VII is 108,25 + 1.108,25, and the amount of XXXIII comes from entity 2.
        QTest::addColumn<QStringList>("textos"); // título, parte do subtítulo e um valor conhecido
        // clang-format off
        QTest::newRow("VII")    << "VII" << QStringList{"ANEXO VII", "(RPPS)", "PATRONAL", "1.216,50"};
        QTest::newRow("VIII")   << "VIII" << QStringList{"ANEXO VIII", "(RGPS - INSS)", "Fundef 60%", "9.408,25"};
        QTest::newRow("XXIII")  << "XXIII" << QStringList{"ANEXO XXIII", "Execuções Fiscais", "1.234,50"};
        QTest::newRow("XXIV")   << "XXIV" << QStringList{"ANEXO XXIV", "Benefícios Fiscais Concedidos", "45.000,00"};
        QTest::newRow("XXV")    << "XXV" << QStringList{"ANEXO XXV", "Beneficiários", "METALÚRGICA LTDA"};
        QTest::newRow("XXIX")   << "XXIX" << QStringList{"ANEXO XXIX", "Iniciados no Mês", "OMISSÃO"};
        // The label of the amount is looked for too, since in a record it is printed beside the
        // value and not as a column title.
        QTest::newRow("XXX")    << "XXX" << QStringList{"ANEXO XXX", "Concluídos no Mês", "VALOR R$ DO DANO AO ERÁRIO", "12.345,67"};
        QTest::newRow("XXXII")  << "XXXII" << QStringList{"ANEXO XXXII", "Utilização dos Recursos", "98.500,00"};
        QTest::newRow("XXXIII") << "XXXIII" << QStringList{"ANEXO XXXIII", "Base de Cálculo", "1.250.000,00"};
        QTest::newRow("XXXIV")  << "XXXIV" << QStringList{"ANEXO XXXIV", "Alíquotas", "13,50"};
        QTest::newRow("XLI")    << "XLI" << QStringList{"ANEXO XLI", "Manutenção do RPPS", "1.840,75"};
        QTest::newRow("XLII")   << "XLII" << QStringList{"ANEXO XLII", "não-envio", "000012"};
        // clang-format on
    }
    void pdf()
    {
        QFETCH(QString, anexo);
        QFETCH(QStringList, textos);
        // The report is written to a PDF and its text read back, so this covers the drawing, while
        // the other tests stop at the description of the report.
        const QString texto = textoPdf(imprimir(m_amb.dm(), definicao(anexo), QStringLiteral("0"), QStringLiteral("01")));
        // The period and the name are expected in every annex, so they are added here instead of
        // being repeated in each row. The search is by part of the text: "ANEXO XXX" would also be
        // found in "ANEXO XXXII", and the exact title is left to cabecalhos().
        for (const QString &t : textos + QStringList{"Mês/Ano: 01/2017", "BRUNO CONTADOR"})
            QVERIFY2(texto.contains(t), qPrintable(t));
    }

  private:
    AmbienteTelas m_amb;
};

} // namespace

QTEST_MAIN(TstAnexosDigitados)
#include "tst_anexosdigitados.moc"
