// CONSELHO_MUNICIPAL.XML, MEMBRO_CONSELHO_MUNICIPAL.XML e REUNIAO_CONSELHO_MUNICIPAL.XML: os conselhos
// criados no mês da carga com a lei verificada, os membros só desses conselhos com o documento numerado pelo
// ano do conselho, as reuniões do mês em ordem de data e sequência com a ata esperada na pasta da carga e o
// número sequencial exigido.
#include "ConselhoMunicipal.h"
#include "FixturaControle.h"

#include <QTest>

namespace
{

using namespace fixturaControle;

// Conselho de código dado, criado na data, com a lei e o ano dados (tipo "12", natureza "04").
Linha conselho(int codigo, int empresa, const QString &inicio, const QVariant &lei, const QVariant &ano,
               const QString &tipo = QStringLiteral("12"))
{
    // tipo comes last in the signature but third among the bound values, following the columns.
    // Nature is stored as code and text, and the generators print only what precedes the dash:
    // "04-Deliberativo" gives 04, just as "12-Saúde" gives 12.
    return sql(QStringLiteral("INSERT INTO TCEMT_CONSMUNIC (CODIGO, EMPRESA, TIPO_CONSELHO, NATUREZA, DATAINICIO, "
                              "LEI_NUMERO, ANOLEI) VALUES (?, ?, ?, '04-Deliberativo', ?, ?, ?)"),
               {codigo, empresa, tipo, inicio, lei, ano});
}

// Member of entity 1 with role, document type and document date fixed, so the lines always carry
// 3, 2 and 02/03/2017. servidor is printed as given in the field MCMUNIC_IdentificTipo.
Linha membroConselho(int conselho, const QString &documento, const QString &cpf, const QVariant &vigencia,
                     const QString &servidor = QStringLiteral("2"))
{
    return sql(QStringLiteral("INSERT INTO TCEMT_CONSMEMBRO (EMPRESA, COD_CONSELHO, NUMDOCUMENTO, CPF, NOME, "
                              "TIPO_MEMBRO, DATAVIGENCIA, REPRESENTATIVIDADE, TIPODOCUMENTO, DATADOCUMENTO, SERVIDOR) "
                              "VALUES (1, ?, ?, ?, 'MEMBRO', '3-Presidente', ?, 'USUÁRIOS', '2-Portaria', "
                              "'2017-03-02', ?)"),
               {conselho, documento, cpf, vigencia, servidor});
}

// The meeting is tied to its council only by code; the council need not exist, and one case relies
// on that. sequencia accepts nulo() for a meeting without a number.
Linha reuniao(int conselho, const QString &data, const QVariant &sequencia,
              const QString &tipo = QStringLiteral("2-Ordinárias"))
{
    return sql(QStringLiteral("INSERT INTO TCEMT_CONSREUNIAO (EMPRESA, COD_CONSELHO, DATAREUNIAO, TIPOREUNIAO, "
                              "NUMSEQUENCIAL) VALUES (1, ?, ?, ?, ?)"),
               {conselho, data, tipo, sequencia});
}

const QString RESOLVER_LEI_VAZIA =
    QStringLiteral("LANÇTO MANUAL > 05.00 - Conselho Municipal > 05.01 Cadastro > Campo Lei e Ano");
// The type, nature and start date are written into the text, so it fits only meetings of a council
// made by conselho() with type 12 and start 2017-03-10.
const QString RESOLVER_SEQUENCIA =
    QStringLiteral("Lançto Manual > 05.00 Conselho Municipal > 05.03 Reunião. Tipo Conselho n.º: 12 - Natureza "
                   "Conselho n.º: 04 - Data Inicio Conselho n.º: 10/03/2017");

// Sets only the month; the year 2017 seen in the expected lines comes from the defaults of Carga.
const Carga MARCO{.mes = QStringLiteral("03")};

// Councils and meetings take the load from a column, because some cases allow errors or run
// without a screen; the members always run with MARCO.
class TstConselhoMunicipal : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void conselhos_data();
    void conselhos();
    void membros_data();
    void membros();
    void reunioes_data();
    void reunioes();
};

void TstConselhoMunicipal::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // Fills e.dados() with the layouts, so it must run before the comparisons below describe them.
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    // clang-format off
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("CONSELHO_MUNICIPAL.XML")), (QStringList{"TCMUNIC_Codigo:S:2", "CMUNIC_NaturezaCodigo:S:2", "CMUNIC_DataInicio:S:10", "LEI_Numero:S:10"}));
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL.XML")), (QStringList{"TCMUNIC_Codigo:S:2", "CMUNIC_DataInicio:S:10", "CMUNIC_NaturezaCodigo:S:2", "MCMUNIC_CPF:S:14", "MCMUNIC_NumDocumento:S:16", "MCMUNIC_TipoDocumento:S:1", "MCMUNIC_DataDocumento:S:10", "MCMUNIC_DataVigencia:S:10", "MCMUNIC_IdentificTipo:I:0", "MCMUNIC_Tipo:S:1", "MCMUNIC_Representatividade:S:120", "MCMUNIC_NomeArqPDF:S:24"}));
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL.XML")), (QStringList{"TCMUNIC_Codigo:S:2", "CMUNIC_NaturezaCodigo:S:2", "CMUNIC_DataInicio:S:10", "RCMUNIC_Data:S:10", "RCMUNIC_TipoReuniao:S:1", "RCMUNIC_NomeArqPDF:S:24", "RCMUNIC_NumSequencial:I:0"}));
    // clang-format on
}

void TstConselhoMunicipal::conselhos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    // A column of its own, since the result does not follow from the log: a warning still lets the
    // file be written, an error holds it back unless the load accepts errors.
    QTest::addColumn<bool>("gravado");

    // clang-format off
    QTest::newRow("março: só o de março, lei cadastrada") << Linhas{lei(1, 123, 2016), conselho(1, 1, "2017-03-10", 123, "2016", "12-Saúde"), conselho(2, 1, "2017-02-10", 123, "2016"), conselho(3, 1, "2016-03-10", 123, "2016"), conselho(4, 2, "2017-03-11", 123, "2016")} << MARCO << QStringList{"12|04|10/03/2017|00123/2016"} << QStringList{} << true;
    // "16" is completed to 2016 both for printing and for the lookup: the registered law 123 of
    // 2016 is found, so no warning appears.
    QTest::newRow("ano da lei com dois dígitos") << Linhas{lei(1, 123, 2016), conselho(1, 1, "2017-03-10", 123, "16")} << MARCO << QStringList{"12|04|10/03/2017|00123/2016"} << QStringList{} << true;
    // An unregistered law is only a warning: the number is still printed, 123 and 2016 as
    // 00123/2016, and the file is written.
    QTest::newRow("lei não cadastrada: advertência, número e ano") << Linhas{conselho(1, 1, "2017-03-10", 123, "2016")} << MARCO << QStringList{"12|04|10/03/2017|00123/2016"} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '123')|" + RESOLVER_LEI} << true;
    // With number and year both null the field is empty, without zeros or a slash, and the error
    // holds the file back although the line was produced.
    QTest::newRow("sem lei: erro, arquivo retido") << Linhas{conselho(1, 1, "2017-03-10", nulo(), nulo())} << MARCO << QStringList{"12|04|10/03/2017|"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|" + RESOLVER_LEI_VAZIA} << false;
    // Law 0 counts as missing even with the year 2016 filled in. The same error is logged, but
    // comErros lets the file be written.
    QTest::newRow("lei 0, com erros: gravado") << Linhas{conselho(1, 1, "2017-03-10", 0, "2016")} << Carga{.mes = "03", .comErros = true} << QStringList{"12|04|10/03/2017|"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|" + RESOLVER_LEI_VAZIA} << true;
    // The February council also has law 0, yet nothing is logged: the month is filtered before the
    // law is checked. With no records the file is not written.
    QTest::newRow("sem conselho no mês: não gravado") << Linhas{conselho(1, 1, "2017-02-10", 0, "2016")} << MARCO << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstConselhoMunicipal::conselhos()
{
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    const Rodada r = rodarControle(QStringLiteral("CONSELHO_MUNICIPAL.XML"), CONSELHO_MUNICIPAL, linhas, carga);
    // QTEST compares the value with the column of that name in the current row, which is why these
    // three columns have no QFETCH.
    QTEST(r.registros, "registros");
    QTEST(r.log, "log");
    QTEST(r.gravado, "gravado");
}

void TstConselhoMunicipal::membros_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("membros do conselho de março; o de fevereiro fica fora") << Linhas{conselho(1, 1, "2017-03-10", 123, "2016"), conselho(2, 1, "2017-02-10", 123, "2016"), membroConselho(1, "45", "529.982.247-25", "2017-03-10"), membroConselho(2, "46", "111.444.777-35", "2017-02-10")} << QStringList{"12|10/03/2017|04|529.982.247-25|00000000045/2017|2|02/03/2017|10/03/2017|2|3|USUÁRIOS|"};
    // Document "7" is padded to eleven digits and takes the year of the council, giving
    // 00000000007/2017. The identifier 4567 is printed as stored, without a CPF mask, and the null
    // date becomes an empty field.
    QTest::newRow("sem vigência: vazia; servidor pela matrícula") << Linhas{conselho(1, 1, "2017-03-10", 123, "2016"), membroConselho(1, "7", "4567", nulo(), "1")} << QStringList{"12|10/03/2017|04|4567|00000000007/2017|2|02/03/2017||1|3|USUÁRIOS|"};
    // A member whose council is missing is dropped, unlike a meeting in the same situation, which
    // is still printed.
    QTest::newRow("membro de conselho que não existe: fora") << Linhas{membroConselho(9, "45", "529.982.247-25", "2017-03-10")} << QStringList{};
    // clang-format on
}

void TstConselhoMunicipal::membros()
{
    QFETCH(Linhas, linhas);
    const Rodada r = rodarControle(QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL.XML"), MEMBRO_CONSELHO_MUNICIPAL, linhas, MARCO);
    QTEST(r.registros, "registros");
    // No members case expects a warning or an error, so the log is checked here instead of in a
    // column.
    QVERIFY(r.log.isEmpty());
}

void TstConselhoMunicipal::reunioes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("documentos");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Inserted out of order on purpose of the check: the meeting of 05/03 comes second, and the
    // two of 20/03 come with sequence 2 before 1. The one of 01/04 must stay out. Council 2 dates
    // from 2016, which shows that the meeting's date decides, not the council's.
    const Linhas tres{conselho(1, 1, "2017-03-10", 123, "2016"), conselho(2, 1, "2016-05-01", 123, "2016"),
                      reuniao(1, "2017-03-20", 2), reuniao(2, "2017-03-05", 1, "1-Extraordinária"),
                      reuniao(1, "2017-03-20", 1), reuniao(1, "2017-04-01", 3)};
    // The number in the name is the position of the meeting in the sorted output, not its own
    // sequence. The third name is in lower case and must still be found, while the line prints it
    // in upper case.
    const QStringList atas{"RCMUNIC_201703_00001.PDF", "RCMUNIC_201703_00002.PDF", "rcmunic_201703_00003.pdf"};
    // clang-format off
    QTest::newRow("três no mês, em ordem de data e sequência, de conselho antigo também") << tres << MARCO << atas << QStringList{"12|04|01/05/2016|05/03/2017|1|RCMUNIC_201703_00001.PDF|1", "12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00002.PDF|1", "12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00003.PDF|2"} << QStringList{} << true;
    // The minutes of the second line are missing: the warning carries position 2, the line still
    // names the expected file, and the XML is written.
    QTest::newRow("ata que falta: advertência, linha com o nome") << tres << MARCO << QStringList{"RCMUNIC_201703_00001.PDF", "RCMUNIC_201703_00003.PDF"} << QStringList{"12|04|01/05/2016|05/03/2017|1|RCMUNIC_201703_00001.PDF|1", "12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00002.PDF|1", "12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00003.PDF|2"} << QStringList{"ADVERTENCIA|2|Indicativo: Arquivo RCMUNIC_201703_00002.PDF não encontrado|Tipo Conselho n.º: 12Natureza Conselho n.º: 04Data Inicio Conselho n.º: 10/03/2017"} << true;
    // Running without a screen does not skip the search: with only two files in the folder, the
    // third line gets its warning.
    QTest::newRow("sem tela: a ata também é procurada") << tres << Carga{.mes = "03", .semTela = true} << QStringList{"RCMUNIC_201703_00001.PDF", "RCMUNIC_201703_00002.PDF"} << QStringList{"12|04|01/05/2016|05/03/2017|1|RCMUNIC_201703_00001.PDF|1", "12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00002.PDF|1", "12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00003.PDF|2"} << QStringList{"ADVERTENCIA|3|Indicativo: Arquivo RCMUNIC_201703_00003.PDF não encontrado|Tipo Conselho n.º: 12Natureza Conselho n.º: 04Data Inicio Conselho n.º: 10/03/2017"} << true;
    // A null sequence is printed as 0 and logged as an error, which holds the file back even
    // though the minutes are present.
    QTest::newRow("sem número sequencial: erro, linha com 0, arquivo retido") << Linhas{conselho(1, 1, "2017-03-10", 123, "2016"), reuniao(1, "2017-03-20", nulo())} << MARCO << QStringList{"RCMUNIC_201703_00001.PDF"} << QStringList{"12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00001.PDF|0"} << QStringList{"ERRO|1|Numero Sequencial não informado|" + RESOLVER_SEQUENCIA} << false;
    // A stored 0 is treated like null, with the same line and error; only comErros changes the
    // outcome, and the file is written.
    QTest::newRow("sequência 0, com erros: gravado") << Linhas{conselho(1, 1, "2017-03-10", 123, "2016"), reuniao(1, "2017-03-20", 0)} << Carga{.mes = "03", .comErros = true} << QStringList{"RCMUNIC_201703_00001.PDF"} << QStringList{"12|04|10/03/2017|20/03/2017|2|RCMUNIC_201703_00001.PDF|0"} << QStringList{"ERRO|1|Numero Sequencial não informado|" + RESOLVER_SEQUENCIA} << true;
    // The meeting is kept without its council: type and nature are empty and the start date is
    // printed as 00/00/0000, with no log entry and the file written.
    QTest::newRow("conselho que não existe: códigos vazios, data zerada") << Linhas{reuniao(9, "2017-03-20", 1)} << MARCO << QStringList{"RCMUNIC_201703_00001.PDF"} << QStringList{"||00/00/0000|20/03/2017|2|RCMUNIC_201703_00001.PDF|1"} << QStringList{} << true;
    // clang-format on
}

void TstConselhoMunicipal::reunioes()
{
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    QFETCH(QStringList, documentos);
    const Rodada r =
        rodarControle(QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL.XML"), REUNIAO_CONSELHO_MUNICIPAL, linhas, carga, documentos);
    QTEST(r.registros, "registros");
    QTEST(r.log, "log");
    QTEST(r.gravado, "gravado");
}

} // namespace

// Main function without a graphical application, as these tests need no window.
QTEST_GUILESS_MAIN(TstConselhoMunicipal)
#include "tst_conselhomunicipal.moc"
