// CONTROLE_INTERNO_NORMAS.XML, CONTROLE_INTERNO_PLANO.XML e CONTROLE_INTERNO_SCI.XML: as normas cadastradas
// no mês da carga e o plano e o sistema do mês, com os documentos esperados na pasta da carga e a lei do
// sistema verificada só quando ele está implantado.
#include "ControleInterno.h"
#include "FixturaControle.h"

#include <QTest>

#include <functional>

namespace
{

using namespace fixturaControle;

// The bound values follow the columns, so cadastro comes before empresa there, while empresa is
// the second argument of the function.
Linha norma(int codigo, int empresa, int sadm, const QString &cadastro)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_CINORMAS (CODIGO, SADM, ASSUNTO, DATA_CADASTRO, EMPRESA) VALUES (?, ?, "
                              "'ROTINAS DE COMPRAS', ?, ?)"),
               {codigo, sadm, cadastro, empresa});
}

// perc is passed as text. The inner cast gives the bound value a declared type and the outer one
// turns it into a number with two decimals, so "40.5" is stored as 40.50 without passing through
// floating point.
Linha plano(int codigo, int sadm, const QString &mes, const QString &ano, const QString &perc, int empresa = 1)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_CIPLANO (CODIGO, SADM, MES, ANO, PERC, EMPRESA) VALUES (?, ?, ?, ?, "
                              "CAST(CAST(? AS VARCHAR(20)) AS NUMERIC(15,2)), ?)"),
               {codigo, sadm, mes, ano, perc, empresa});
}

// Year 2017 and entity 1 are fixed. The law's number and date are separate columns, and either may
// be nulo(); the year printed with the law is taken from that date.
Linha sci(int codigo, const QString &implantado, const QString &mes, const QVariant &lei, const QVariant &data,
          const QString &orgao = QStringLiteral("1"))
{
    return sql(QStringLiteral("INSERT INTO TCEMT_SCI (CODIGO, IMPLANTADO, MES, ANO, ORGAO, LEI, DTLEI, EMPRESA) VALUES "
                              "(?, ?, ?, '2017', ?, ?, ?, 1)"),
               {codigo, implantado, mes, orgao, lei, data});
}

const QString RESOLVER_LEI_VAZIA_CONTROLE =
    QStringLiteral("LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI > Campo Lei e Ano");

using Gerador = std::function<void(ContextoGeracao &)>;

// The three files share one table and one test function; the column arquivo chooses the generator
// for each row.
class TstControleInterno : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void arquivos_data();
    void arquivos();
};

// The widths match the values used below: "SCI-000012" fills the 10 of CIN_Codigo,
// "CIN_201703_00012.PDF" the 20 of the file name and "100.00" the 6 of the percentage.
void TstControleInterno::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    // clang-format off
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("CONTROLE_INTERNO_NORMAS.XML")), (QStringList{"CIN_Codigo:S:10", "CIN_SistemaAdministrativo:I:0", "CIN_AssuntoNorma:S:255", "CIN_NomeArqPDF:S:20"}));
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("CONTROLE_INTERNO_PLANO.XML")), (QStringList{"CIP_SistemaAdministrativo:I:0", "CIP_MesReferencia:S:2", "CIP_PercentualConclusao:S:6", "CIP_NomeArqPDF:S:20"}));
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("CONTROLE_INTERNO_SCI.XML")), (QStringList{"CIS_Mes:S:2", "CIS_SCIImplantadoLei:S:1", "CIS_UCIOrgaoCentral:S:1", "LEI_Numero:S:10"}));
    // clang-format on
}

void TstControleInterno::arquivos_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<Carga>("carga");
    QTest::addColumn<QStringList>("documentos");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    const Carga marco{.mes = QStringLiteral("03")};
    // For March 2017 only norm 12 qualifies: 13 was registered in April, 14 in March of the year
    // before, and 15 belongs to entity 2.
    const Linhas normas{norma(12, 1, 3, "2017-03-10"), norma(13, 1, 4, "2017-04-02"), norma(14, 1, 3, "2016-03-10"),
                        norma(15, 2, 3, "2017-03-11")};
    // Plans 1 and 2 share system 5 in March 2017 and both come out; plan 3 has the right month in
    // 2016, and plan 4 is for April.
    const Linhas planos{plano(1, 5, "03", "2017", "100"), plano(2, 5, "03", "2017", "40.5"),
                        plano(3, 2, "03", "2016", "10"), plano(4, 2, "04", "2017", "10")};
    // clang-format off
    QTest::newRow("norma de março com o seu documento") << "CONTROLE_INTERNO_NORMAS" << normas << marco << QStringList{"CIN_201703_00012.PDF"} << QStringList{"SCI-000012|3|ROTINAS DE COMPRAS|CIN_201703_00012.PDF"} << QStringList{} << true;
    // The document number is the norm's code, 12, not its position in the output. %PASTA% marks
    // where the load folder goes in the message, so the table holds no real path.
    QTest::newRow("norma sem documento: advertência com o caminho") << "CONTROLE_INTERNO_NORMAS" << normas << marco << QStringList{} << QStringList{"SCI-000012|3|ROTINAS DE COMPRAS|CIN_201703_00012.PDF"} << QStringList{"ADVERTENCIA|1|Arquivo %PASTA%CIN_201703_00012.PDF referente ao texto de Controle Interno Normas não encontrado (Controle Interno Normas n.º 12)|"} << true;
    // The same rows with another month: norm 13 comes out, and the expected name follows the load,
    // 201704 and 00013. The file is found despite its lower-case name.
    QTest::newRow("norma na carga de abril") << "CONTROLE_INTERNO_NORMAS" << normas << Carga{.mes = "04"} << QStringList{"cin_201704_00013.pdf"} << QStringList{"SCI-000013|4|ROTINAS DE COMPRAS|CIN_201704_00013.PDF"} << QStringList{} << true;
    // The name is built from the system, 5, and not from the plan's code, so both lines point to
    // the same PDF and one file satisfies them.
    QTest::newRow("plano: o mesmo sistema, o mesmo documento; 100 é 100.00") << "CONTROLE_INTERNO_PLANO" << planos << marco << QStringList{"CIP_201703_00005.PDF"} << QStringList{"5|03|100.00|CIP_201703_00005.PDF", "5|03|40.50|CIP_201703_00005.PDF"} << QStringList{} << true;
    // Both lines lack the same file and produce identical text; the log keeps the first, with
    // position 1.
    QTest::newRow("plano sem documento: uma advertência (a repetida não entra no log)") << "CONTROLE_INTERNO_PLANO" << planos << marco << QStringList{} << QStringList{"5|03|100.00|CIP_201703_00005.PDF", "5|03|40.50|CIP_201703_00005.PDF"} << QStringList{"ADVERTENCIA|1|Arquivo %PASTA%CIP_201703_00005.PDF referente ao texto de Controle Interno Plano não encontrado (Controle Interno Plano n.º 5)|"} << true;
    // The year in 00812/2016 comes from the law's date, 30/11/2016, although the record itself is
    // of 2017. The second record is for April and stays out.
    QTest::newRow("sci implantado com lei cadastrada") << "CONTROLE_INTERNO_SCI" << Linhas{lei(1, 812, 2016), sci(1, "SIM", "03", "812", "2016-11-30"), sci(2, "SIM", "04", "812", "2016-11-30")} << marco << QStringList{} << QStringList{"03|S|1|00812/2016"} << QStringList{} << true;
    QTest::newRow("sci implantado, lei não cadastrada: advertência") << "CONTROLE_INTERNO_SCI" << Linhas{sci(1, "SIM", "03", "812", "2016-11-30")} << marco << QStringList{} << QStringList{"03|S|1|00812/2016"} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '812')|" + RESOLVER_LEI} << true;
    // Being implemented makes the law mandatory: its absence leaves the field empty and the error
    // holds the file back.
    QTest::newRow("sci implantado sem lei: erro, retido") << "CONTROLE_INTERNO_SCI" << Linhas{sci(1, "SIM", "03", nulo(), nulo())} << marco << QStringList{} << QStringList{"03|S|1|"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|" + RESOLVER_LEI_VAZIA_CONTROLE} << false;
    // The same null law raises no error here, because the check depends on "SIM". The "NÃO" is
    // printed as N.
    QTest::newRow("sci não implantado: sem lei e sem verificar") << "CONTROLE_INTERNO_SCI" << Linhas{sci(1, "NÃO", "03", nulo(), nulo(), "3")} << marco << QStringList{} << QStringList{"03|N|3|"} << QStringList{} << true;
    QTest::newRow("mês sem normas: não gravado") << "CONTROLE_INTERNO_NORMAS" << Linhas{} << marco << QStringList{} << QStringList{} << QStringList{} << false;
    QTest::newRow("mês sem plano: não gravado") << "CONTROLE_INTERNO_PLANO" << Linhas{} << marco << QStringList{} << QStringList{} << QStringList{} << false;
    // An empty month normally writes no file, as in the two cases above; semRegistros reverses
    // that, and the file is written with no lines.
    QTest::newRow("mês sem sci, sem registros marcado: gravado vazio") << "CONTROLE_INTERNO_SCI" << Linhas{} << Carga{.mes = "03", .semRegistros = true} << QStringList{} << QStringList{} << QStringList{} << true;
    // clang-format on
}

void TstControleInterno::arquivos()
{
    QFETCH(QString, arquivo);
    QFETCH(Linhas, linhas);
    QFETCH(Carga, carga);
    QFETCH(QStringList, documentos);
    // Static, so it is built once for all rows. Keys have no extension; for a name that is not
    // here, value() returns an empty function, and calling that throws std::bad_function_call.
    static const QHash<QString, Gerador> geradores{{QStringLiteral("CONTROLE_INTERNO_NORMAS"), CONTROLE_INTERNO_NORMAS},
                                                   {QStringLiteral("CONTROLE_INTERNO_PLANO"), CONTROLE_INTERNO_PLANO},
                                                   {QStringLiteral("CONTROLE_INTERNO_SCI"), CONTROLE_INTERNO_SCI}};
    const Rodada r = rodarControle(arquivo + QStringLiteral(".XML"), geradores.value(arquivo), linhas, carga, documentos);
    QTEST(r.registros, "registros");
    QTEST(r.log, "log");
    QTEST(r.gravado, "gravado");
}

} // namespace

// Runs under QCoreApplication; the moc include has to come after the class, which is defined in
// this .cpp.
QTEST_GUILESS_MAIN(TstControleInterno)
#include "tst_controleinterno.moc"
