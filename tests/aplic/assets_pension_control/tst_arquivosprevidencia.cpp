// PREVIDENCIA_BENEFICIO.XML e PREVIDENCIA_CONTRIBUICAO.XML (só em janeiro, com a lei verificada na tabela de
// leis), PREVIDENCIA_FOLHA_SEGURADO.XML e PREVIDENCIA_ORIGEM_RECURSO.XML (pelo mês do cadastro, de qualquer
// ano): os códigos cortados dos textos dos cadastros, a referência da lei, o erro da lei vazia, a
// advertência da lei não cadastrada e o arquivo retido pelo erro.
#include "ExecutorGerador.h"
#include "FixturaPrevidencia.h"
#include "Previdencia.h"
#include "TextosGerador.h"

#include <QTest>

#include <functional>

namespace
{

using namespace fixturaPrevidencia;

// The year is a QVariant so that a case can bind a two-digit text such as "98" or a null from
// nulo(). It is stored exactly as given, so any completion to four digits has to come from the
// code under test.
Linha beneficio(int empresa, const QString &tipo, int lei, const QVariant &ano)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_PREVBENEFICIO (EMPRESA, TIPOBENEFICIO, LEI_NUMERO, ANOLEI) VALUES (?, ?, "
                              "?, ?)"),
               {empresa, tipo, lei, ano});
}

// The rate is fixed at 14 in the SQL, which is why the expected records of the contribution cases
// end in 14.00.
Linha contribuicao(int empresa, const QString &tipo, int lei, const QVariant &ano)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_PREVCONTRIBUICAO (EMPRESA, TIPOCONTRIBUICAO, LEI_NUMERO, ANOLEI, "
                              "ALIQUOTA) VALUES (?, ?, ?, ?, 14)"),
               {empresa, tipo, lei, ano});
}

Linha folha(int empresa, const QString &mes, const QString &tipoFolha = QStringLiteral("2-Aposentado"))
{
    return sql(QStringLiteral("INSERT INTO TCEMT_PREVFOLHA (EMPRESA, TIPOENTIDADE, TIPORFOLHA, MES, UGCODIGO, VALOR) "
                              "VALUES (?, '3-Autarquia', ?, ?, '1111111', 98500.5)"),
               {empresa, tipoFolha, mes});
}

// MES and DATA are filled separately: the expected record takes its month code from the first
// ("01-Janeiro" gives 01) and its date from the second (2016-01-31 gives 31/01/2016). Keep the two
// consistent when adding a case.
Linha recurso(int empresa, const QString &mes, const QString &data)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_PREVRECURSO (EMPRESA, TIPOENTIDADE, TIPORECURSO, MES, DATA, VALOR, "
                              "UGCODIGO) VALUES (?, '1-Prefeitura', '3-Aplicação Financeira', ?, ?, 13790, '1234567')"),
               {empresa, mes, data});
}

// The last field of an expected log line, telling the user where to correct the entry. It differs
// by file, so a benefit error must not carry the contribution path.
const QString RESOLVER_BENEFICIO =
    QStringLiteral("LANÇTO MANUAL > 06.00 - Previdencia > 06.01 Beneficio > Campo Lei e Ano");
const QString RESOLVER_CONTRIBUICAO =
    QStringLiteral("LANÇTO MANUAL > 06.00 - Previdencia > 06.02 Contribuição > Campo Lei e Ano");

class TstArquivosPrevidencia : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test runs a slot once per row of the slot with the same name plus _data, so the two names
    // must change together.
    void beneficios_data();
    void beneficios();
    void contribuicoes_data();
    void contribuicoes();
    void doMes_data();
    void doMes();
};

void TstArquivosPrevidencia::beneficios_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // clang-format off
    QTest::newRow("janeiro: três benefícios, lei cadastrada") << Linhas{lei(1, 123, 2009), beneficio(1, "01-Salário Família", 123, "2009"), beneficio(1, "36-Auxílio Natalidade", 123, "2009"), beneficio(1, "02-Auxílio Doença", 123, "2009"), beneficio(2, "01-Salário Família", 123, "2009")} << Carga{} << QStringList{"01|00123/2009", "02|00123/2009", "36|00123/2009"} << QStringList{} << true;
    // Law 123/2009 exists, but for entity 2, while the benefit belongs to entity 1. The lookup
    // must therefore include the entity. A warning does not hold the file back, and the law
    // reference is still written.
    QTest::newRow("lei só de outra entidade: advertência") << Linhas{lei(2, 123, 2009), beneficio(1, "01-Salário Família", 123, "2009")} << Carga{} << QStringList{"01|00123/2009"} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '123')|" + RESOLVER_LEI} << true;
    // Same data as the row above with semTela set: the message text disappears and the second
    // field of the log line goes from 1 to 0, while the resolution path stays.
    QTest::newRow("sem tela: a advertência só com o código") << Linhas{lei(2, 123, 2009), beneficio(1, "01-Salário Família", 123, "2009")} << Carga{.semTela = true} << QStringList{"01|00123/2009"} << QStringList{"ADVERTENCIA|0||" + RESOLVER_LEI} << true;
    // The laws are registered with four-digit years, so the empty log shows that the check uses
    // the completed year and not the raw "98" or "15".
    QTest::newRow("ano de dois dígitos: 98 é 1998, 15 é 2015") << Linhas{lei(1, 5, 1998), lei(1, 6, 2015), beneficio(1, "01-Salário Família", 5, "98"), beneficio(1, "02-Auxílio Doença", 6, "15")} << Carga{} << QStringList{"01|00005/1998", "02|00006/2015"} << QStringList{} << true;
    // Law number 0 counts as empty even though a year is given. The record is still produced, with
    // a blank reference after the code, but the error keeps the file from being written.
    QTest::newRow("lei 0: erro, arquivo retido, linha sem lei") << Linhas{beneficio(1, "01-Salário Família", 0, "2009")} << Carga{} << QStringList{"01|"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|" + RESOLVER_BENEFICIO} << false;
    // A missing year alone makes the reference empty, although law 123 was given. With comErros
    // set, the same error is logged and the file is written anyway.
    QTest::newRow("sem ano: erro, gravado com erros") << Linhas{beneficio(1, "01-Salário Família", 123, nulo())} << Carga{.comErros = true} << QStringList{"01|"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|" + RESOLVER_BENEFICIO} << true;
    // The row has law 0, which is an error in January. The empty log therefore proves that the
    // check does not run in February, not merely that no record comes out.
    QTest::newRow("fevereiro: nada, sem verificar lei") << Linhas{beneficio(1, "01-Salário Família", 0, "2009")} << Carga{.mes = "02"} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstArquivosPrevidencia::beneficios()
{
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    // QTEST compares with the named column of the current row and leaves the function at the first
    // mismatch, so wrong records hide a wrong log or flag.
    const Rodada r = rodar(QStringLiteral("PREVIDENCIA_BENEFICIO.XML"), PREVIDENCIA_BENEFICIO, linhas, carga);
    QTEST(r.registros, "registros");
    QTEST(r.log, "log");
    QTEST(r.gravado, "gravado");
}

void TstArquivosPrevidencia::contribuicoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // clang-format off
    QTest::newRow("patronal e servidor") << Linhas{lei(1, 812, 2016), contribuicao(1, "2-Servidor", 812, "2016"), contribuicao(1, "1-Patronal", 812, "2016")} << QStringList{"00812/2016|1|14.00", "00812/2016|2|14.00"} << QStringList{} << true;
    QTest::newRow("lei 0: erro da contribuição") << Linhas{contribuicao(1, "1-Patronal", 0, "2016")} << QStringList{"|1|14.00"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|" + RESOLVER_CONTRIBUICAO} << false;
    // The text before the hyphen, "X", has to become an integer and cannot. The field comes out
    // null, the error names the field, and the file is held back even though law 812/2016 is
    // registered.
    QTest::newRow("tipo que não é número: erro do campo") << Linhas{lei(1, 812, 2016), contribuicao(1, "X-Outro", 812, "2016")} << QStringList{"00812/2016|<nulo>|14.00"} << QStringList{"ERRO|1|PC_TipoContribuicao: o valor \"X\" não é um número inteiro válido.|LANÇTO MANUAL > 06.00 - Previdencia > 06.02 Contribuição"} << false;
    // clang-format on
}

void TstArquivosPrevidencia::contribuicoes()
{
    QFETCH(Linhas, linhas);
    const Rodada r = rodar(QStringLiteral("PREVIDENCIA_CONTRIBUICAO.XML"), PREVIDENCIA_CONTRIBUICAO, linhas, Carga{});
    QTEST(r.registros, "registros");
    QTEST(r.log, "log");
    QTEST(r.gravado, "gravado");
}

// One table serves two files: the boolean column tells doMes() which generator to run. Log and
// written flag have no column because these cases must end with an empty log and a written file.
void TstArquivosPrevidencia::doMes_data()
{
    QTest::addColumn<bool>("recurso");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("folha de março, de qualquer ano e da entidade") << false << Linhas{folha(1, "03-Março"), folha(1, "04-Abril"), folha(2, "03-Março"), folha(1, "03-Março", "3-Pensionista")} << "03" << QStringList{"1111111|3|2|03|98500.50", "1111111|3|3|03|98500.50"};
    // The February row must be left out by its month, while the January one stays with its 2016
    // date.
    QTest::newRow("recurso de janeiro, de qualquer ano") << true << Linhas{recurso(1, "01-Janeiro", "2016-01-31"), recurso(1, "02-Fevereiro", "2017-02-28")} << "01" << QStringList{"1234567|1|3|31/01/2016|01|13790.00"};
    // clang-format on
}

void TstArquivosPrevidencia::doMes()
{
    QFETCH(bool, recurso);
    QFETCH(Linhas, linhas);
    QFETCH(QString, mes);
    QFETCH(QStringList, registros);
    // Both branches pass the month of the row through Carga; the file name and the generator
    // constant must be switched as a pair.
    const Rodada r = recurso ? rodar(QStringLiteral("PREVIDENCIA_ORIGEM_RECURSO.XML"), PREVIDENCIA_ORIGEM_RECURSO,
                                     linhas, Carga{.mes = mes})
                             : rodar(QStringLiteral("PREVIDENCIA_FOLHA_SEGURADO.XML"), PREVIDENCIA_FOLHA_SEGURADO,
                                     linhas, Carga{.mes = mes});
    QCOMPARE(r.registros, registros);
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

} // namespace

// The guiless main starts a QCoreApplication, so the test needs no display. The .moc include after
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstArquivosPrevidencia)
#include "tst_arquivosprevidencia.moc"
