// Os arquivos da gestão do RPPS: política anual, relatório de avaliação, responsável e reservas pelo ano e
// mês em que foram registrados (a política na carga inicial pelo mês "99"), despesas administrativas e
// resultado atuarial do exercício da carga (o resultado em toda carga mensal), contribuições devidas e pagas
// do mês e do exercício de todas as unidades só no arquivo da entidade do RPPS (tipo 8), e o plano de
// amortização com o seu detalhe pelo mês e ano da lei: as linhas de outro exercício que o banco guarda não
// vão.
#include "ExecutorGerador.h"
#include "FixturaPrevidencia.h"
#include "GestaoRPPS.h"
#include "TextosGerador.h"

#include <QFile>
#include <QTest>

#include <functional>

namespace
{

using namespace fixturaPrevidencia;
using Gerador = std::function<void(ContextoGeracao &)>;

// Um documento (política, avaliação, responsável, reserva) da entidade, do ano e do mês.
Linha politica(int codigo, int entidade, const QString &ano, const QString &mes)
{
    // The date, the type and the PDF name are fixed, so records of the same year look alike and a
    // test sees a wrong choice by the number of lines.
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_POL (CODIGO, ENTIDADE, ANO, MES, TIPODOC, DATADOC, NOMEARQ) "
                              "VALUES (?, ?, ?, ?, '2', '2017-01-05', 'PAINV_201701_00003.PDF')"),
               {codigo, entidade, ano, mes});
}

Linha avaliacao(int codigo, const QString &mes)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_AVAL (CODIGO, ENTIDADE, ANO, MES, TIPOPER, PERREF, NOMEARQ) "
                              "VALUES (?, 1, '2017', ?, '2', '1', 'RAINV_201701_00002.PDF')"),
               {codigo, mes});
}

Linha responsavel(int codigo, const QString &matricula, const QVariant &codif)
{
    // codif points to the institution whose CNPJ goes to the file: 902 gives 22.222.222/0001-22,
    // and null leaves the field empty.
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_RESP (CODIGO, PESS_MATRICULA, ENTIDADE, ANO, MES, POSSUICERT, "
                              "CODIF, DATAVALCERT, NOMEARQ) VALUES (?, ?, 1, '2017', '01', 'S', ?, '2018-12-31', "
                              "'RESPINV_201701_00015.PDF')"),
               {codigo, matricula, codif});
}

Linha reserva(int codigo, const QString &ano)
{
    // Two years live in this row: ANO, when the reserve was registered, and ANORESERVA, fixed at
    // 2016. The selection uses the first and the file shows the second.
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_RESERVA (CODIGO, ENTIDADE, ANO, MES, ANORESERVA, NUMATA, "
                              "VALORRESERVA, NOMEARQ) VALUES (?, 1, ?, '01', '2016', '00000000012/2016', 150000.5, "
                              "'RESC_201601_00012.PDF')"),
               {codigo, ano});
}

Linha despesa(int empresa, int exercicio, int base)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_DESPESAS_ADM (EMPRESA, EXERCICIO, BASE_CALCULO, VALOR) VALUES "
                              "(?, ?, ?, 2345678.9)"),
               {empresa, exercicio, base});
}

Linha atuarial(int empresa, int exercicio)
{
    // Covers the number formats in one row: a negative value keeps its sign, the NULL amount
    // becomes 0.00, 3.5 becomes 3.50, and the NULL name of the second PDF becomes an empty field.
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_RESULTADO_ATUARIAL (EMPRESA, EXERCICIO, VALOREXERCICIO, "
                              "VALOREXERCICIOANT_01, VALOREXERCICIOANT_02, NOMEARQPDFAVALIACAO, NOMEARQPDFNOTATECNICA) "
                              "VALUES (?, ?, -1500000, NULL, 3.5, 'RATUA_201701_00001.PDF', NULL)"),
               {empresa, exercicio});
}

// As unidades 3 (o RPPS, sem código do tribunal) e 4 (o RPPS, com código).
const Linhas UNIDADES{
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, COD_TCE) VALUES (3, 'INSTITUTO DE PREVIDÊNCIA', 8, NULL)")),
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, COD_TCE) VALUES (4, 'FUNDO DE PREVIDÊNCIA', 8, '4444444')"))};

// The value is the same in every row, so the tests recognise a contribution by its type and its
// unit.
Linha devido(int empresa, int mes, int tipo, int exercicio = 2017)
{
    return sql(QStringLiteral(
                   "INSERT INTO TCEMT_RPPS_DEVIDO (EMPRESA, EXERCICIO, MES, TIPO_CONTRIBUICAO, VALOR) VALUES "
                   "(?, ?, ?, ?, 12345.67)"),
               {empresa, exercicio, mes, tipo});
}

// mes is the month the contribution refers to and mesPagamento the month it was paid; the
// selection goes by the second. In the file the three amounts come in reverse order: the fine
// (NULL, so 0.00), the interest 10.50 and the principal 1000.00.
Linha pago(int empresa, int mes, int mesPagamento, int exercicio = 2017)
{
    return sql(QStringLiteral(
                   "INSERT INTO TCEMT_RPPS_PAGO (EMPRESA, EXERCICIO, MES, TIPO_CONTRIBUICAO, VALORPRINCIPAL, "
                   "VALORJUROS, VALORMULTA, MESPAGTO) VALUES (?, ?, ?, 2, 1000, 10.5, NULL, ?)"),
               {empresa, exercicio, mes, mesPagamento});
}

Linha plano(int empresa, const QString &lei, const QString &data)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_PLANO_AMORT (EMPRESA, LEI, DTLEI, FORMA, NOMEARQPDF) VALUES (?, ?, "
                              "?, 3, 'PLA_201406_00123.PDF')"),
               {empresa, lei, data});
}

// Belongs to a plan by the entity and the law, so the same lei text must be used in plano(). The
// exercise is that of the instalment, not that of the law.
Linha detalhe(int empresa, const QString &lei, int exercicio)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_PLANO_AMORT_DET (EMPRESA, LEI, EXERCICIO, APORTE, ALIQUOTA) "
                              "VALUES (?, ?, ?, 50000, 12.5)"),
               {empresa, lei, exercicio});
}

// Lets a test row name its file as text. A name that is not here gives an empty function from
// value(), and calling that throws, so a new row for another file needs its entry first. The
// amortisation plan is left out because planos() runs it directly.
const QHash<QString, Gerador> GERADORES{
    {QStringLiteral("RPPS_POLITICA_ANUAL_INVEST.XML"), RPPS_POLITICA_ANUAL_INVEST},
    {QStringLiteral("RPPS_REL_AVALIACAO_INVEST.XML"), RPPS_REL_AVALIACAO_INVEST},
    {QStringLiteral("RPPS_RESPONSAVEL_INVESTIMENTO.XML"), RPPS_RESPONSAVEL_INVESTIMENTO},
    {QStringLiteral("RPPS_RESERVAS_CONSTITUIDAS.XML"), RPPS_RESERVAS_CONSTITUIDAS},
    {QStringLiteral("RPPS_DESPESAS_ADMINISTRATIVAS.XML"), RPPS_DESPESAS_ADMINISTRATIVAS},
    {QStringLiteral("RPPS_CONTRIB_PREVID_DEVIDO.XML"), RPPS_CONTRIB_PREVID_DEVIDO},
    {QStringLiteral("RPPS_CONTRIB_PREVID_PAGO.XML"), RPPS_CONTRIB_PREVID_PAGO},
    {QStringLiteral("RPPS_RESULTADO_ATUARIAL.XML"), RPPS_RESULTADO_ATUARIAL}};

class TstGestaoRPPS : public QObject
{
    Q_OBJECT

  private slots:
    void arquivos_data();
    void arquivos();
    void politicaComEspacoNoNome();
    void planos_data();
    void planos();
};

void TstGestaoRPPS::arquivos_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<bool>("gravado");

    const QString POL = QStringLiteral("RPPS_POLITICA_ANUAL_INVEST.XML");
    const QString DEV = QStringLiteral("RPPS_CONTRIB_PREVID_DEVIDO.XML");
    const QString PAG = QStringLiteral("RPPS_CONTRIB_PREVID_PAGO.XML");
    // Only the first meets all the conditions of a January 2017 load of entity 1; the others
    // differ from it in the month, the year or the entity.
    const Linhas politicas{politica(1, 1, "2017", "01"), politica(2, 1, "2017", "99"), politica(3, 1, "2016", "01"),
                           politica(4, 2, "2017", "01")};
    // As de 2016 (guardadas no banco de 2017) foram na carga do seu ano.
    const Linhas contribuicoes =
        UNIDADES + Linhas{devido(1, 3, 1), devido(3, 3, 2),       devido(4, 3, 1),
                          devido(1, 4, 1), devido(1, 3, 3, 2016), devido(4, 3, 2, 2016)};
    // For payments made in April of 2017 the first two qualify. The third was paid in March, and
    // the fourth in April but of 2016.
    const Linhas pagas = UNIDADES + Linhas{pago(1, 3, 4), pago(3, 4, 4), pago(4, 3, 3), pago(4, 4, 4, 2016)};
    const Linhas atuariais{atuarial(1, 2017), atuarial(1, 2016), atuarial(2, 2017), atuarial(1, 2015)};
    // clang-format off
    QTest::newRow("política: ano, mês e entidade") << POL << politicas << Carga{} << QStringList{"2017|2|05/01/2017|PAINV_201701_00003.PDF"} << true;
    // In the initial load the month "99" takes the place of "01". Just one line is expected, so
    // the policy of January must not go along with it.
    QTest::newRow("política na inicial: a de 99") << POL << Linhas{politica(1, 1, "2017", "01"), politica(2, 1, "2017", "99")} << Carga{.inicial = true} << QStringList{"2017|2|05/01/2017|PAINV_201701_00003.PDF"} << true;
    QTest::newRow("avaliação do mês") << "RPPS_REL_AVALIACAO_INVEST.XML" << Linhas{avaliacao(1, "01"), avaliacao(2, "02")} << Carga{} << QStringList{"2017|2|1|RAINV_201701_00002.PDF"} << true;
    // A registration of 12 digits is cut to its first ten, and the short "42" is not padded with
    // zeros.
    QTest::newRow("responsável: matrícula de 12 dá as 10 primeiras; sem DESFOR, sem CNPJ") << "RPPS_RESPONSAVEL_INVESTIMENTO.XML" << Linhas{responsavel(1, "123456789012", 902), responsavel(2, "42", nulo())} << Carga{} << QStringList{"1234567890|S|22.222.222/0001-22|31/12/2018|RESPINV_201701_00015.PDF", "42|S||31/12/2018|RESPINV_201701_00015.PDF"} << true;
    // The 2016 in the expected line is ANORESERVA; the reserve registered in 2016 is the one left
    // out.
    QTest::newRow("reserva do ano") << "RPPS_RESERVAS_CONSTITUIDAS.XML" << Linhas{reserva(1, "2017"), reserva(2, "2016")} << Carga{} << QStringList{"2016|00000000012/2016|150000.50|RESC_201601_00012.PDF"} << true;
    // Bases 2 and 3 of entity 1 in 2017 go out. The rows of 2016 and of entity 2 have base 1, so
    // if either got in it would show as an extra line.
    QTest::newRow("despesas: o exercício da carga, da entidade") << "RPPS_DESPESAS_ADMINISTRATIVAS.XML" << Linhas{despesa(1, 2017, 2), despesa(1, 2016, 1), despesa(2, 2017, 1), despesa(1, 2017, 3)} << Carga{.inicial = true} << QStringList{"2|2017|2345678.90", "3|2017|2345678.90"} << true;
    QTest::newRow("despesas: só de outro exercício, nada") << "RPPS_DESPESAS_ADMINISTRATIVAS.XML" << Linhas{despesa(1, 2016, 1)} << Carga{.inicial = true} << QStringList{} << false;
    QTest::newRow("atuarial: o exercício da carga, da entidade") << "RPPS_RESULTADO_ATUARIAL.XML" << atuariais << Carga{} << QStringList{"2017|-1500000.00|0.00|3.50|RATUA_201701_00001.PDF|"} << true;
    // The result doesn't belong to a month: the same rows give the same line in February as in
    // January.
    QTest::newRow("atuarial: de novo em fevereiro") << "RPPS_RESULTADO_ATUARIAL.XML" << atuariais << Carga{.mes = "02"} << QStringList{"2017|-1500000.00|0.00|3.50|RATUA_201701_00001.PDF|"} << true;
    // January doesn't fall back on the result of the year before; without one for 2017 there is no
    // file.
    QTest::newRow("atuarial: só do ano anterior, nada em janeiro") << "RPPS_RESULTADO_ATUARIAL.XML" << Linhas{atuarial(1, 2016)} << Carga{} << QStringList{} << false;
    // Entity 3 is the RPPS, so it lists the contributions of units 1, 3 and 4 for March. Unit 3
    // has no COD_TCE and appears by its own number, while the others use their code. The April row
    // and the two of 2016 stay out.
    QTest::newRow("devido: o RPPS lista o mês de todas as unidades") << DEV << contribuicoes << Carga{.mes = "03", .entidade = "3"} << QStringList{"1|1111111|03|12345.67", "2|3|03|12345.67", "1|4444444|03|12345.67"} << true;
    QTest::newRow("devido: outra entidade, nada") << DEV << contribuicoes << Carga{.mes = "03", .entidade = "1"} << QStringList{} << false;
    // Entity 1 still gets no records, but with semRegistros the file is written empty. That is why
    // gravado is a column and is not derived from the records.
    QTest::newRow("devido: outra entidade, vazio com sem registros") << DEV << contribuicoes << Carga{.mes = "03", .entidade = "1", .semRegistros = true} << QStringList{} << true;
    QTest::newRow("devido: entidade sem cadastro, nada") << DEV << contribuicoes << Carga{.mes = "03", .entidade = "9"} << QStringList{} << false;
    // Both lines have 04 as the month of payment, while the months they refer to are 03 and 04.
    // The load now runs for entity 4, the other unit of type 8.
    QTest::newRow("pago: pelo mês do pagamento") << PAG << pagas << Carga{.mes = "04", .entidade = "4"} << QStringList{"2|1111111|03|04|0.00|10.50|1000.00", "2|3|04|04|0.00|10.50|1000.00"} << true;
    // The same payment as in the first line above, seen from March: it refers to that month but
    // was paid in April, so it is not listed.
    QTest::newRow("pago: não no mês da competência") << PAG << Linhas(UNIDADES + Linhas{pago(1, 3, 4)}) << Carga{.mes = "03", .entidade = "4"} << QStringList{} << false;
    QTest::newRow("pago: só do exercício anterior, nada") << PAG << Linhas(UNIDADES + Linhas{pago(1, 3, 4, 2016)}) << Carga{.mes = "04", .entidade = "4"} << QStringList{} << false;
    // clang-format on
}

void TstGestaoRPPS::arquivos()
{
    QFETCH(QString, arquivo);
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    QFETCH(QStringList, registros);
    const Rodada r = rodar(arquivo, GERADORES.value(arquivo), linhas, carga);
    QCOMPARE(r.registros, registros);
    QVERIFY(r.log.isEmpty());
    // QTEST fetches the column by its name and compares it, which is why there is no QFETCH for
    // gravado.
    QTEST(r.gravado, "gravado");
}

// O último campo da política leva um espaço no nome, e o arquivo o traz assim.
void TstGestaoRPPS::politicaComEspacoNoNome()
{
    ExecutorGerador e;
    // The && matters: the data is prepared only if the executor is ready, and e.erro() then
    // describes whichever step failed.
    QVERIFY2(e.pronto() && preparar(e, {politica(1, 1, "2017", "01")}, Carga{}), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("RPPS_POLITICA_ANUAL_INVEST.XML"), RPPS_POLITICA_ANUAL_INVEST);
    QVERIFY(r.gravado);
    // Looks at the raw bytes because the records compared in arquivos() show values and not field
    // names. The space before the closing quote is part of the name; trimming it would break this
    // test.
    QVERIFY(r.bytes.contains("fieldname=\"PAINV_NomeArqPDF \""));
}

// The details have two columns because an empty table and a missing file are separate results: a
// plan without details must leave no detail file behind.
void TstGestaoRPPS::planos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("planos");
    QTest::addColumn<QStringList>("detalhes");
    QTest::addColumn<bool>("detalheGravado");

    // O plano 00050/2016, de junho do ano anterior, foi na carga de junho de 2016; o banco de 2017 o guarda.
    const Linhas base{plano(1, "00123/2017", "2017-06-15"), plano(1, "00050/2016", "2016-06-10"),
                      plano(1, "00200/2017", "2017-07-01"), plano(2, "00300/2017", "2017-06-10"),
                      detalhe(1, "00123/2017", 2018),       detalhe(1, "00123/2017", 2017),
                      detalhe(1, "00050/2016", 2016),       detalhe(1, "00050/2016", 2017),
                      detalhe(2, "00300/2017", 2017),       detalhe(1, "00200/2017", 2017)};
    // The order matters: the first three rows are the 2016 plan and its two details, which the
    // last case cuts out with mid(0, 3). That law is also from January, so only its year keeps it
    // out.
    const Linhas janeiro{plano(1, "00050/2016", "2016-01-15"), detalhe(1, "00050/2016", 2016),
                         detalhe(1, "00050/2016", 2017), plano(1, "00123/2017", "2017-01-20"),
                         detalhe(1, "00123/2017", 2017)};
    // clang-format off
    QTest::newRow("junho: a lei de junho do exercício, com o detalhe") << base << Carga{.mes = "06"} << QStringList{"00123/2017|3|PLA_201406_00123.PDF"} << QStringList{"00123/2017|2017|50000.00|12.50", "00123/2017|2018|50000.00|12.50"} << true;
    // The plan goes out by itself; the lack of details is neither an error nor a reason to write
    // an empty file.
    QTest::newRow("plano sem detalhe: sem arquivo de detalhe") << Linhas{plano(1, "00123/2017", "2017-06-15")} << Carga{.mes = "06"} << QStringList{"00123/2017|3|PLA_201406_00123.PDF"} << QStringList{} << false;
    QTest::newRow("outro mês: nada") << base << Carga{.mes = "05"} << QStringList{} << QStringList{} << false;
    // The 2016 plan has a detail for 2017, the exercise of the load, and even so it must not
    // appear: a detail follows its plan and not its own exercise.
    QTest::newRow("janeiro: o plano do ano anterior e o seu detalhe não vão") << janeiro << Carga{} << QStringList{"00123/2017|3|PLA_201406_00123.PDF"} << QStringList{"00123/2017|2017|50000.00|12.50"} << true;
    QTest::newRow("janeiro: só o plano do ano anterior, nada") << Linhas(janeiro.mid(0, 3)) << Carga{} << QStringList{} << QStringList{} << false;
    // clang-format on
}

// One run of the generator produces two files. The result of rodar covers the plan, so the details
// are checked through the data table and through the file in the load folder.
void TstGestaoRPPS::planos()
{
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    QFETCH(QStringList, planos);
    ExecutorGerador e;
    QVERIFY2(e.pronto() && preparar(e, linhas, carga), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("RPPS_PLANO_AMORTIZACAO.XML"), RPPS_PLANO_AMORTIZACAO);
    QCOMPARE(TextosGerador::linhas(r.registros), planos);
    // For the plan itself the file follows the records, so it needs no column of its own.
    QCOMPARE(r.gravado, !planos.isEmpty());
    // The order is part of the check: in the June case the detail of 2018 is inserted before that
    // of 2017 and must come out after it.
    QTEST(TextosGerador::linhas(e.dados().tabela(QStringLiteral("RPPS_PLANO_AMORTIZACAO_DETALHE"))), "detalhes");
    QTEST(QFile::exists(e.pastaCarga() + QStringLiteral("RPPS_PLANO_AMORTIZACAO_DETALHE.XML")), "detalheGravado");
    QVERIFY(e.entradasLog().isEmpty());
}

} // namespace

QTEST_GUILESS_MAIN(TstGestaoRPPS)
#include "tst_gestaorpps.moc"
