// LRF_AUDIENCIA_PUBLICA.XML e LRF_PUBLICACAO_ANEXOS.XML: as audiências e publicações do mês da carga, de
// entidades de tipo 1 ou 2, com o documento da audiência esperado na pasta da carga e os códigos de tipo e
// periodicidade das publicações; com o item vetado desmarcado, como as listas o trazem, nada é gravado.
#include "FixturaControle.h"
#include "PublicidadeLRF.h"

#include <QTest>

#include <functional>

namespace
{

using namespace fixturaControle;

// The exercise is fixed at 2016 while most dates are in 2017, so a row that comes out was chosen
// by its date, not by its exercise. The quadrimestre defaults to 3; audience 1 passes "1" to tell
// the records apart.
Linha audiencia(int codigo, int empresa, const QString &data, const QString &quadrimestre = QStringLiteral("3"))
{
    return sql(QStringLiteral("INSERT INTO TCEMT_LRF_AUDIENCIA (CODIGO, EMPRESA, LRFAP_DATA, LRFAP_EXERCICIO, "
                              "LRFAP_QUADRIMESTRE) VALUES (?, ?, ?, '2016', ?)"),
               {codigo, empresa, data, quadrimestre});
}

// The bound values follow the SQL columns, not the parameters: the date is the third parameter but
// the last value. periodicidade is a QVariant so that a row can pass a database null.
Linha anexo(int codigo, int empresa, const QString &data, const QString &tipo, const QVariant &periodicidade)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_LRF_ANEXOS (CODIGO, EMPRESA, LRFPA_EXERCICIO, LRFPA_TIPO, "
                              "LRFPA_PERIODO, LRFPA_PERIODICIDADE, LRFPA_DATA, LRFPA_VEICCOMUNICACAO) VALUES (?, ?, "
                              "'2016', ?, '3', ?, ?, 'DIÁRIO OFICIAL')"),
               {codigo, empresa, tipo, periodicidade, data});
}

// Uma entidade de tipo 3, cujas linhas nunca saem.
const Linha ENTIDADE_3 =
    sql(QStringLiteral("UPDATE OR INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'CONSÓRCIO', 3) MATCHING "
                       "(EMPRESA)"));

class TstPublicidadeLRF : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void audiencias_data();
    void audiencias();
    void anexos_data();
    void anexos();
    void vetados();
};

void TstPublicidadeLRF::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    // clang-format off
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("LRF_AUDIENCIA_PUBLICA.XML")), (QStringList{"LRFAP_Data:S:10", "LRFAP_Exercicio:S:4", "LRFAP_Quadrimestre:S:1", "LRFAP_NomeArqPDF:S:22"}));
    // LRFPA_VersaoSimplificada has no counterpart among the columns that anexo() fills, and the
    // expected records end in a bare "|" because that field comes out empty.
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("LRF_PUBLICACAO_ANEXOS.XML")), (QStringList{"LRFPA_Exercicio:S:4", "LRFPA_Tipo:S:1", "LRFPA_Periodo:S:1", "LRFPA_Periodicidade:S:1", "LRFPA_Data:S:10", "LRFPA_VeicComunicacao:S:255", "LRFPA_VersaoSimplificada:S:1"}));
    // clang-format on
}

void TstPublicidadeLRF::audiencias_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("documentos");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Only audiences 1 and 2 qualify. The third belongs to the type 3 entity, the fourth is in
    // April and the fifth is in March of the previous year, which shows that the year is compared
    // along with the month. Audience 2 was inserted later but has the earlier date, so it takes
    // number 00001.
    const Linhas linhas{ENTIDADE_3, audiencia(1, 1, "2017-03-28", "1"), audiencia(2, 2, "2017-03-10"),
                        audiencia(3, 3, "2017-03-11"), audiencia(4, 1, "2017-04-10"), audiencia(5, 1, "2016-03-10")};
    // clang-format off
    QTest::newRow("do mês, entidades de tipo 1 e 2, por data") << linhas << QStringList{"LRFAP_201703_00001.PDF", "LRFAP_201703_00002.PDF"} << QStringList{"10/03/2017|2016|3|LRFAP_201703_00001.PDF", "28/03/2017|2016|1|LRFAP_201703_00002.PDF"} << QStringList{};
    // The missing document keeps its number and its record, and the file is still written; the
    // only difference from the row above is the log entry.
    QTest::newRow("documento que falta: advertência com data, exercício e quadrimestre") << linhas << QStringList{"LRFAP_201703_00001.PDF"} << QStringList{"10/03/2017|2016|3|LRFAP_201703_00001.PDF", "28/03/2017|2016|1|LRFAP_201703_00002.PDF"} << QStringList{"ADVERTENCIA|2|Indicativo: Arquivo LRFAP_201703_00002.PDF não encontrado|Data: 28/03/2017 Exercicio: 2016 Quadrimestre: 1"};
    // clang-format on
}

void TstPublicidadeLRF::audiencias()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, documentos);
    // With entity "0" the records of entities 1 and 2 come out together, so the choice does not
    // restrict the result to one entity. documentos are the PDF names to be found in the load
    // folder.
    const Rodada r = rodarControle(QStringLiteral("LRF_AUDIENCIA_PUBLICA.XML"), LRF_AUDIENCIA_PUBLICA, linhas,
                                   Carga{.mes = "03", .entidade = "0"}, documentos);
    QTEST(r.registros, "registros");
    QTEST(r.log, "log");
    QVERIFY(r.gravado);
}

void TstPublicidadeLRF::anexos_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // clang-format off
    QTest::newRow("RREO quadrimestral: 1 e 1") << Linhas{anexo(1, 1, "2017-03-30", "RREO", "Quadrimestral")} << QStringList{"2016|1|3|1|30/03/2017|DIÁRIO OFICIAL|"};
    QTest::newRow("RGF semestral: 2 e 2") << Linhas{anexo(1, 1, "2017-03-30", "RGF", "Semestral")} << QStringList{"2016|2|3|2|30/03/2017|DIÁRIO OFICIAL|"};
    // A null periodicity gets the same code as "Semestral", while the type code still follows
    // RREO: the record has 1 for the type and 2 for the periodicity.
    QTest::newRow("periodicidade vazia: 2") << Linhas{anexo(1, 1, "2017-03-30", "RREO", nulo())} << QStringList{"2016|1|3|2|30/03/2017|DIÁRIO OFICIAL|"};
    QTest::newRow("outro mês e entidade de tipo 3: fora") << Linhas{ENTIDADE_3, anexo(1, 1, "2017-04-30", "RREO", "Quadrimestral"), anexo(2, 3, "2017-03-30", "RREO", "Quadrimestral")} << QStringList{};
    // clang-format on
}

void TstPublicidadeLRF::anexos()
{
    QFETCH(Linhas, linhas);
    // semRegistros is on because the last row yields no record, and the test expects the file to
    // be written in every case.
    const Rodada r = rodarControle(QStringLiteral("LRF_PUBLICACAO_ANEXOS.XML"), LRF_PUBLICACAO_ANEXOS, linhas,
                                   Carga{.mes = "03", .entidade = "0", .semRegistros = true});
    QTEST(r.registros, "registros");
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

// Os itens dos dois arquivos vêm vetados e desmarcados nas listas: o gerador volta antes da consulta.
void TstPublicidadeLRF::vetados()
{
    using Gerador = std::function<void(ContextoGeracao &)>;
    // The functions are wrapped in std::function so that both generators fit in one list next to
    // the file name, which also forms the item text.
    const QList<std::pair<QString, Gerador>> vetados{{QStringLiteral("LRF_AUDIENCIA_PUBLICA"), LRF_AUDIENCIA_PUBLICA},
                                                     {QStringLiteral("LRF_PUBLICACAO_ANEXOS"), LRF_PUBLICACAO_ANEXOS}};
    for (const auto &[arquivo, gerador] : vetados) {
        // A new executor for each generator keeps the marks and the folder of the first from
        // affecting the second.
        ExecutorGerador e;
        QVERIFY2(e.pronto(), qPrintable(e.erro()));
        RegistroGeradores registro;
        registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
        // The item is unmarked explicitly, and its text must carry the " (Vetado)" suffix to be
        // the one the list knows.
        e.marcar(arquivo + QStringLiteral(" (Vetado)"), false);
        const ResultadoGerador r = e.rodar(arquivo + QStringLiteral(".XML"), gerador);
        QVERIFY2(!r.gravado, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
        // The disk is checked besides the flag, so a file created without being reported would
        // also fail.
        QVERIFY2(!QFile::exists(e.pastaCarga() + arquivo + QStringLiteral(".XML")), qPrintable(arquivo));
    }
}

} // namespace

QTEST_GUILESS_MAIN(TstPublicidadeLRF)
#include "tst_publicidadelrf.moc"
