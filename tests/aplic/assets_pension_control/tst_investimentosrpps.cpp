// RPPS_INVESTIMENTO.XML, RPPS_INVESTIMENTO_DOCUMENTO.XML, RPPS_INVESTIMENTO_MOVIMENTACAO.XML e
// RPPS_INVESTIMENTO_RENTABTOTAL.XML: os investimentos do mês em que foram registrados ("99" na carga
// inicial), as taxas e os prazos que ficam vazios pelas suas marcas, os documentos do mês do exercício (não
// os do mesmo mês de outro ano), os movimentos pelo mês do investimento, as cotas cortadas nas casas da marca
// (também sem tela), e a rentabilidade do exercício da carga.
#include "ExecutorGerador.h"
#include "FixturaPrevidencia.h"
#include "InvestimentosRPPS.h"
#include "TextosGerador.h"

#include <QTest>

#include <functional>

namespace
{

using namespace fixturaPrevidencia;

// O investimento 1 da entidade 1 registrado em janeiro, no fundo 901 pela instituição 902, sem taxas de
// ingresso, saída e desempenho, sem carência, com cotização em D+1.
struct Investimento {
    int codigo = 1;
    int entidade = 1;
    // Compared with the month of the load; "99" marks the investments that belong to the initial
    // load.
    QString mes = QStringLiteral("01");
    // QVariant from here down, so that a case can store null in the column or text that doesn't
    // fit the field.
    QVariant numero = QStringLiteral("00001/2017");
    QVariant tipo = 1;
    QVariant fundo = 901;
    QVariant financeira = 902;
    // Mark 3 leaves the rate empty in the record, even if one is stored. The exit and performance
    // marks work the same way.
    QVariant possuiIngresso = QStringLiteral("3");
    QVariant ingresso = nulo();
    QVariant possuiSaida = QStringLiteral("3");
    QVariant saida = nulo();
    QVariant possuiPerformance = QStringLiteral("3");
    QVariant performance = nulo();
    QVariant tipoAdm = QStringLiteral("1");
    // Administration has a type instead of such a mark, so its rate goes out in any case: 0.2 as
    // 0.20, and null as 0.00.
    QVariant adm = QStringLiteral("0.2");
    // "N" empties the term, even a stored one, and "S" lets it out, with 0 when it is null. The
    // cotização pair follows the same rule.
    QVariant possuiCarencia = QStringLiteral("N");
    QVariant carencia = nulo();
    QVariant possuiCotizacao = QStringLiteral("S");
    QVariant cotizacao = 1;
};

// The bound values follow the order of the columns, so a new column needs its value at the same
// position in both lists. The arg call replaces all four %1 marks, the rate columns, with the same
// numero(4) expression. The foreign asset flag, the qualified investors flag and both notes are
// fixed in the SQL.
Linha investimento(const Investimento &i)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, "
                              "CODIF_FINAN, POSSUITAXAINGRESSO, TAXAINGRESSO, POSSUITAXASAIDA, TAXASAIDA, "
                              "POSSUITAXAPERFORMANCE, TAXAPERFORMANCE, TIPOTAXAADM, TAXAADM, ATIVOEXTERIOR, "
                              "INVESTIDORESQUALIFICADOS, POSSUIPRAZOCARENCIA, PRAZOCARENCIA, OBSERVACAOCARENCIA, "
                              "POSSUIPRAZOCOTIZACAO, PRAZOCOTIZACAO, OBSERVACAOCOTIZACAO) VALUES (?, ?, ?, ?, ?, ?, "
                              "?, ?, %1, ?, %1, ?, %1, ?, %1, 'N', 'S', ?, ?, 'SEM CARÊNCIA', ?, ?, 'D+1')")
                   .arg(numero(4)),
               {i.codigo, i.entidade, i.mes, i.numero, i.tipo, i.fundo, i.financeira, i.possuiIngresso, i.ingresso,
                i.possuiSaida, i.saida, i.possuiPerformance, i.performance, i.tipoAdm, i.adm, i.possuiCarencia,
                i.carencia, i.possuiCotizacao, i.cotizacao});
}

// Type, number and file name are the same for every document, even one from February, so the rows
// tell documents apart by investment and date.
Linha documento(int codigo, int investimento, const QString &data)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_INVEST_DOC (CODIGO, CODIGOINVEST, TIPODOC, DATADOC, NUMDOC, NOMEARQ) "
                              "VALUES (?, ?, 2, ?, '1', 'INVDOC_201701_00001.PDF')"),
               {codigo, investimento, data});
}

// The two totals are fixed and come out as 250000.00 and 1850000000.50, which the movement cases
// append as a common ending. Only the quotas vary, and they are stored through numero(10).
Linha movimentoInvestimento(int codigo, int investimento, const QString &data, const QVariant &quantidade,
                            const QVariant &valorQuota)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_INVEST_MOV (CODIGO, CODIGOINVEST, TIPOOPERACAO, DATAMOV, "
                              "NUMAUTORIZACAO, VALORTOTAL, VALORPATRIM, QTDEQUOTA, VALORQUOTA) VALUES (?, ?, 2, ?, "
                              "'00003/2017', 250000, 1850000000.5, %1, %1)")
                   .arg(numero(10)),
               {codigo, investimento, data, quantidade, valorQuota});
}

// The last two percentages are fixed: 6 comes out as 6.00 and 7.255 is rounded to 7.26.
Linha rentabilidade(int empresa, int exercicio, const QString &meta)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_RPPS_RENTABTOTAL (EMPRESA, EXERCICIO, PERCMETA, PERCMETALIQ, "
                              "PERCRENTAB) VALUES (?, ?, %1, 6, 7.255)")
                   .arg(numero(4)),
               {empresa, exercicio, meta});
}

const QString RESOLVER_INVESTIMENTO = QStringLiteral("LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.01 - Investimento");
// Lists of columns to compare, in this order, so that a case shows just the fields it is about. An
// empty list compares the whole record.
const QStringList TAXAS{"INVS_PossuiTaxaIngresso", "INVS_TaxaIngresso", "INVS_PossuiTaxaSaida", "INVS_TaxaSaida",
                        "INVS_PossuiTaxaPerformance", "INVS_TaxaPerformance", "INVS_TaxaAdministracao"};
const QStringList PRAZOS{"INVS_PossuiPrazoCarencia", "INVS_PrazoCarencia", "INVS_PossuiPrazoCotizacao",
                         "INVS_PrazoCotizacao"};

// The _data slots fill the tables, and each test passes its rows to rodar with the generator of
// its file. The expected values are read by QTEST straight from the column named in it.
class TstInvestimentosRPPS : public QObject
{
    Q_OBJECT

  private slots:
    void investimentos_data();
    void investimentos();
    void documentos_data();
    void documentos();
    void movimentos_data();
    void movimentos();
    void rentabilidades_data();
    void rentabilidades();
};

void TstInvestimentosRPPS::investimentos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // clang-format off
    QTest::newRow("registro inteiro") << Linhas{investimento({})} << Carga{} << QStringList{} << QStringList{"1|00001/2017|11.111.111/0001-11|22.222.222/0001-22|3|<nulo>|3|<nulo>|3|<nulo>|1|0.20|N|S|N|<nulo>|SEM CARÊNCIA|S|1|D+1"} << QStringList{} << true;
    // One mark of each kind: the stored 2.5 is dropped because of mark 3, mark 1 with a null rate
    // gives 0.00, and mark 2 lets 1234.5 out as 1234.50.
    QTest::newRow("taxa com marca 3 vazia; marca 1 sem taxa 0.00; marca 2 com taxa") << Linhas{investimento({.possuiIngresso = "3", .ingresso = "2.5", .possuiSaida = "1", .possuiPerformance = "2", .performance = "1234.5"})} << Carga{} << TAXAS << QStringList{"3|<nulo>|1|0.00|2|1234.50|0.20"} << QStringList{} << true;
    // A null mark doesn't empty the rate: 1.5 still goes out as 1.50, next to a null mark.
    QTest::newRow("sem marca de taxa: a taxa sai, marca nula") << Linhas{investimento({.possuiIngresso = nulo(), .ingresso = "1.5", .adm = nulo()})} << Carga{} << TAXAS << QStringList{"<nulo>|1.50|3|<nulo>|3|<nulo>|0.00"} << QStringList{} << true;
    // The stored 30 is dropped because of "N", while "S" with a null term gives 0 rather than
    // null.
    QTest::newRow("carência N com prazo vazia; S sem prazo 0") << Linhas{investimento({.possuiCarencia = "N", .carencia = 30, .possuiCotizacao = "S", .cotizacao = nulo()})} << Carga{} << PRAZOS << QStringList{"N|<nulo>|S|0"} << QStringList{} << true;
    // Here the default cotização term of 1 is what "N" must drop.
    QTest::newRow("carência S com prazo; cotização N") << Linhas{investimento({.possuiCarencia = "S", .carencia = 30, .possuiCotizacao = "N"})} << Carga{} << PRAZOS << QStringList{"S|30|N|<nulo>"} << QStringList{} << true;
    // A null code and a code with no match both give an empty CNPJ, not a null one, and neither
    // logs an error.
    QTest::newRow("sem fundo nem instituição em DESFOR") << Linhas{investimento({.fundo = nulo(), .financeira = 999})} << Carga{} << QStringList{"INVS_CNPJFundoInstituicao", "INVS_CNPJInstituicaoFinan"} << QStringList{"|"} << QStringList{} << true;
    // B is from another month, C belongs to the initial load and D to entity 2, so A is the only
    // one left.
    QTest::newRow("mensal: só o mês e a entidade") << Linhas{investimento({.codigo = 1, .numero = "A"}), investimento({.codigo = 2, .mes = "02", .numero = "B"}), investimento({.codigo = 3, .mes = "99", .numero = "C"}), investimento({.codigo = 4, .entidade = 2, .numero = "D"})} << Carga{} << QStringList{"INVS_NumInvestimento"} << QStringList{"A"} << QStringList{} << true;
    // The initial load doesn't add January to the "99" ones; it takes the "99" ones alone.
    QTest::newRow("inicial: o de 99, não o de 01") << Linhas{investimento({.codigo = 1, .numero = "A"}), investimento({.codigo = 3, .mes = "99", .numero = "C"})} << Carga{.inicial = true} << QStringList{"INVS_NumInvestimento"} << QStringList{"C"} << QStringList{} << true;
    // The bad mark goes out null and the rate still follows as 1.00, so the record is complete
    // enough to compare. It is the error that holds the file back.
    QTest::newRow("marca que não é número: erro, arquivo retido") << Linhas{investimento({.possuiIngresso = "X", .ingresso = "1"})} << Carga{} << QStringList{"INVS_PossuiTaxaIngresso", "INVS_TaxaIngresso"} << QStringList{"<nulo>|1.00"} << QStringList{"ERRO|1|INVS_PossuiTaxaIngresso: o valor \"X\" não é um número inteiro válido.|" + RESOLVER_INVESTIMENTO} << false;
    // The file isn't written here although the log is empty, so gravado needs a column of its own
    // and can't be derived from the log.
    QTest::newRow("nenhum: sem arquivo") << Linhas{} << Carga{} << QStringList{} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstInvestimentosRPPS::investimentos()
{
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    QFETCH(QStringList, campos);
    const Rodada r = rodar(QStringLiteral("RPPS_INVESTIMENTO.XML"), RPPS_INVESTIMENTO, linhas, carga, campos);
    QTEST(r.registros, "registros");
    QTEST(r.log, "log");
    QTEST(r.gravado, "gravado");
}

void TstInvestimentosRPPS::documentos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("registros");

    // Investment 2 belongs to the initial load and 3 to entity 2. Documents of 2 must come out in
    // a monthly load, because the document's date is what counts, while those of 3 must not.
    const Linhas base{investimento({.codigo = 1}), investimento({.codigo = 2, .mes = "99", .numero = "00002/2016"}),
                      investimento({.codigo = 3, .entidade = 2, .numero = "00003/2017"})};
    // clang-format off
    // Os documentos de janeiro ou fevereiro de 2015 e 2016 foram nas cargas do seu ano.
    QTest::newRow("janeiro do exercício, de qualquer mês do investimento") << (base + Linhas{documento(1, 1, "2017-01-10"), documento(2, 2, "2015-01-31"), documento(3, 1, "2017-02-01"), documento(4, 3, "2017-01-10"), documento(5, 2, "2017-01-31")}) << Carga{} << QStringList{"00001/2017|1|2|10/01/2017|INVDOC_201701_00001.PDF", "00002/2016|1|2|31/01/2017|INVDOC_201701_00001.PDF"};
    // The initial load changes nothing in the date rule: the documents of 2015 and 2016 stay out
    // and the one of 5 January 2017 goes out.
    QTest::newRow("inicial: os de janeiro do exercício") << (base + Linhas{documento(1, 1, "2015-01-10"), documento(2, 1, "2016-02-10"), documento(3, 2, "2017-01-05")}) << Carga{.inicial = true} << QStringList{"00002/2016|1|2|05/01/2017|INVDOC_201701_00001.PDF"};
    // The document of 10 February 2016 has the right month and the wrong year, so comparing the
    // month alone would let it in.
    QTest::newRow("mensal de fevereiro") << (base + Linhas{documento(1, 1, "2015-01-10"), documento(2, 1, "2016-02-10"), documento(3, 1, "2017-02-10")}) << Carga{.mes = "02"} << QStringList{"00001/2017|1|2|10/02/2017|INVDOC_201701_00001.PDF"};
    // clang-format on
}

void TstInvestimentosRPPS::documentos()
{
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    const Rodada r = rodar(QStringLiteral("RPPS_INVESTIMENTO_DOCUMENTO.XML"), RPPS_INVESTIMENTO_DOCUMENTO, linhas, carga);
    QTEST(r.registros, "registros");
    QVERIFY(r.log.isEmpty());
    // Each row must therefore produce at least one record and no error; an empty case would fail
    // here.
    QVERIFY(r.gravado);
}

void TstInvestimentosRPPS::movimentos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("registros");

    const Linhas base{investimento({.codigo = 1}), investimento({.codigo = 2, .mes = "02", .numero = "00002/2017"})};
    // Ending shared by all the movements, from the fixed totals of movimentoInvestimento. The
    // quotas before it are formatted differently: 2.5 keeps no trailing zeros, while a null quota
    // becomes 0.00.
    const QString fim = QStringLiteral("|250000.00|1850000000.50");
    // clang-format off
    QTest::newRow("cotas cortadas a dez casas, sem zeros; vazias 0.00") << (base + Linhas{movimentoInvestimento(1, 1, "2017-01-16", "98765.4321", "1.23456789012"), movimentoInvestimento(2, 1, "2017-01-17", "2.5", nulo())}) << Carga{} << QStringList{"00001/2017|1|2|16/01/2017|00003/2017|98765.4321|1.2345678901" + fim, "00001/2017|1|2|17/01/2017|00003/2017|2.5|0.00" + fim};
    // The quantity keeps its four decimals, and 1.23456789012 loses its eleventh, becoming
    // 1.2345678901. Falling back to two decimals would show in both fields.
    QTest::newRow("sem tela: cotas com as casas da marca, como pela tela") << (base + Linhas{movimentoInvestimento(1, 1, "2017-01-16", "98765.4399", "1.23456789012")}) << Carga{.semTela = true} << QStringList{"00001/2017|1|2|16/01/2017|00003/2017|98765.4399|1.2345678901" + fim};
    // Investment 2 is from February, so its March movement goes out. The February movement of
    // investment 1 stays out, because that investment is from January.
    QTest::newRow("pelo mês do investimento, não do movimento") << (base + Linhas{movimentoInvestimento(1, 2, "2017-03-10", "1", "1"), movimentoInvestimento(2, 1, "2017-02-10", "1", "1")}) << Carga{.mes = "02"} << QStringList{"00002/2017|1|2|10/03/2017|00003/2017|1|1" + fim};
    // clang-format on
}

void TstInvestimentosRPPS::movimentos()
{
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    const Rodada r =
        rodar(QStringLiteral("RPPS_INVESTIMENTO_MOVIMENTACAO.XML"), RPPS_INVESTIMENTO_MOVIMENTACAO, linhas, carga);
    QTEST(r.registros, "registros");
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

// Percentages are rounded to two decimals, so 5.125 gives 5.13. The other rows of the first case
// differ in year or in entity, and must stay out.
void TstInvestimentosRPPS::rentabilidades_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    // A de 2016, guardada no banco de 2017, foi na carga inicial de 2016.
    QTest::newRow("o exercício da carga, da entidade") << Linhas{rentabilidade(1, 2017, "5.125"), rentabilidade(1, 2016, "6"), rentabilidade(2, 2017, "1")} << QStringList{"2017|5.13|6.00|7.26"};
    // 1234.5 is first formatted as 1234.50, seven characters, and then cut to the six of the
    // field, which leaves 1234.5.
    QTest::newRow("três dígitos inteiros: o campo de seis corta") << Linhas{rentabilidade(1, 2017, "1234.5")} << QStringList{"2017|1234.5|6.00|7.26"};
    // clang-format on
}

void TstInvestimentosRPPS::rentabilidades()
{
    QFETCH(Linhas, linhas);
    // The file is run as an initial load, yet the year still has to match: the 2016 row in the
    // table isn't picked up.
    const Rodada r = rodar(QStringLiteral("RPPS_INVESTIMENTO_RENTABTOTAL.XML"), RPPS_INVESTIMENTO_RENTABTOTAL, linhas,
                           Carga{.inicial = true});
    QTEST(r.registros, "registros");
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

} // namespace

QTEST_GUILESS_MAIN(TstInvestimentosRPPS)
#include "tst_investimentosrpps.moc"
