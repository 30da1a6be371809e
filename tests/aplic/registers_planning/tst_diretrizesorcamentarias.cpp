// LDO.XML e as regras que os arquivos do PPA e da LDO compartilham: a coluna do ano da LDO no plano, as
// leis do plano vigente, o tipo de mudança de uma meta, e as ações em vigor com suas metas finais em cada
// tipo de carga.
#include "DiretrizesOrcamentarias.h"
#include "ErroAplicacao.h"
#include "FixturaPPA.h"
#include "FuncoesPPA.h"
#include "TiposCarga.h"

#include <QTest>

namespace {

using namespace fixtura_ppa;

// O plano 2014-2017, a LDO de 2017 e o programa 0020 da LDO.
QStringList ldoDe2017(const char *ldoZero = "N", const char *anoLdo = "2017")
{
    // ldoZero fills the LDO_ZERO parameter and anoLdo moves the LDO in or out of the plan's years.
    // The law is dated 2016 although it covers 2017, which is why the records expect 00880/2016.
    // Programme 2 is marked for the LDO and not for the PPA, so it separates the two filters.
    return {lei({}),
            lei({.codigo = 2,
                 .modulo = "LDO",
                 .numero = "880",
                 .data = "2016-07-15",
                 .anoInicial = anoLdo,
                 .anoFinal = anoLdo,
                 .vigencia = "2017-01-01"}),
            programaPlano({.codigo = 2, .programa = "0020", .ppa = "N", .ldo = "S"}),
            cadastrada(880, 2016, "06"),
            QStringLiteral("INSERT INTO PPA_PARAMETRO (LDO_ZERO) VALUES ('%1')").arg(QLatin1String(ldoZero))};
}

// Leis de 2017: 3 inclui ações (em vigor em 16/01), 5 altera ações da LDO (em vigor em 20/01), 6 inclui ações
// em vigor só em fevereiro.
QStringList leisDe2017()
{
    // Law 5 is the one whose date (18/01) and start of effect (20/01) differ. The tests pick
    // reference dates around these limits: on 15/01 none of the three is in force, on 31/01 laws 3
    // and 5 are, and on 28/02 all of them are.
    return {
        lei({.codigo = 3, .tipo = "IN", .numero = "901", .data = "2017-01-16", .vigencia = "2017-01-16"}),
        lei({.codigo = 5,
             .modulo = "LDO",
             .tipo = "AL",
             .numero = "903",
             .data = "2017-01-18",
             .vigencia = "2017-01-20"}),
        lei({.codigo = 6, .tipo = "IN", .numero = "904", .data = "2017-02-10", .vigencia = "2017-02-10"})};
}

// Only the fourth year holds the expected amount. The others hold 1, so reading the wrong column
// shows up as 1.00 instead of passing unnoticed.
const Metas ANO4_56000{"1", "1", "1", "56000"};
const Metas META4_1{"0", "0", "0", "1"};

// The tests go from the small rules to the whole file. The plan's year column, the current-plan
// rule, the kind of change and the reference date are tried as plain functions, without a
// database; the fields of the LDO, the list of programmes and LDO.XML itself run on an executor
// whose tables are filled by preparar and inserir.
class TstDiretrizesOrcamentarias : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    void planoVigente_data();
    void planoVigente();
    void colunaAnoPlano_data();
    void colunaAnoPlano();
    void mudancaMeta_data();
    void mudancaMeta();
    void ldoCampo_data();
    void ldoCampo();
    void programaPpa_data();
    void programaPpa();
    void dataReferenciaInvalida();
    void ldo_data();
    void ldo();
};

void TstDiretrizesOrcamentarias::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // Registration comes first because the layout is read back afterwards from the same e.dados()
    // that is passed here.
    registrarGeradoresDiretrizesOrcamentarias(e.dados(), registro);
    QVERIFY(registro.vinculado(QStringLiteral("LDO")));
    // The number closing each item is the field's width. In the expected records, 0020 fills 4, 10
    // fills 2, 301 fills 3, 02001 fills 5 and 00880/2016 fills 10.
    QCOMPARE(descreverLayout(e.dados().layout("LDO.XML")),
             QStringList({"PRG_Codigo:S:4", "FN_Codigo:S:2", "SFN_Codigo:S:3", "PRAT_Numero:S:5",
                          "LDO_ValorMetaFinanceira:S:17", "LDO_ValorMetaFisica:S:17", "LEI_Numero:S:10"}));
}

void TstDiretrizesOrcamentarias::planoVigente_data()
{
    // The year is passed as text, as somentePlanoVigente receives it, which makes partial values
    // such as "201" possible.
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("somenteVigente");
    // clang-format off
    QTest::newRow("2014") << "2014" << false;
    QTest::newRow("2016") << "2016" << false;
    QTest::newRow("2020") << "2020" << false;
    QTest::newRow("2017") << "2017" << true;
    QTest::newRow("2018") << "2018" << true;
    // "201" is a piece of 2014 and 2016, so this row fails if the years are searched as a
    // substring instead of being compared whole.
    QTest::newRow("201: não é um dos anos") << "201" << true;
    // clang-format on
}

void TstDiretrizesOrcamentarias::planoVigente()
{
    QFETCH(QString, ano);
    QFETCH(bool, somenteVigente);
    QCOMPARE(somentePlanoVigente(ano), somenteVigente);
}

void TstDiretrizesOrcamentarias::colunaAnoPlano_data()
{
    // The column is the year's position in the plan, 2017 - 2014 + 1 = 4, and 0 means that the
    // plan has no column for it: 2018 would be the fifth, and 2013 comes before the first.
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("coluna");
    // clang-format off
    QTest::newRow("primeiro ano") << 2014 << 2014 << 1;
    QTest::newRow("quarto ano") << 2017 << 2014 << 4;
    QTest::newRow("depois do plano") << 2018 << 2014 << 0;
    QTest::newRow("antes do plano") << 2013 << 2014 << 0;
    // An absent LDO law reaches the function as the year 1900, which must give 0 like other years
    // before the plan, not a negative column.
    QTest::newRow("sem lei da LDO (1900)") << 1900 << 2014 << 0;
    // clang-format on
}

void TstDiretrizesOrcamentarias::colunaAnoPlano()
{
    QFETCH(int, ano);
    QFETCH(int, inicio);
    QFETCH(int, coluna);
    // The leading :: is required: the slot has the same name as the free function and hides it
    // inside the class.
    QCOMPARE(::colunaAnoPlano(ano, inicio), coluna);
}

void TstDiretrizesOrcamentarias::mudancaMeta_data()
{
    // tipoEValor joins the kind of change and the amount without its sign: -1500.5 gives kind 2
    // and 1500.50, 300 gives kind 1, and zero gives kind 0.
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("tipoEValor");
    // clang-format off
    QTest::newRow("redução") << "-1500.5" << "2|1500.50";
    QTest::newRow("sem mudança") << "0" << "0|0.00";
    QTest::newRow("aumento") << "300" << "1|300.00";
    QTest::newRow("vazio é zero") << "" << "0|0.00";
    // clang-format on
}

void TstDiretrizesOrcamentarias::mudancaMeta()
{
    QFETCH(QString, valor);
    QFETCH(QString, tipoEValor);
    // Qualified with :: to reach the free function instead of this slot.
    const MudancaMeta m = ::mudancaMeta(decimalDe(valor));
    QCOMPARE(m.tipo + QLatin1Char('|') + m.valor.paraTexto(2), tipoEValor);
}

void TstDiretrizesOrcamentarias::ldoCampo_data()
{
    QTest::addColumn<QStringList>("leis");
    QTest::addColumn<QStringList>("partes"); // CAMPO|META|EXERC|LEI
    // clang-format off
    QTest::newRow("plano de 2014, LDO de 2017") << QStringList{lei({}), lei({.codigo = 7, .modulo = "LDO", .anoInicial = "2017"})} << QStringList{"ANO4", "META4", "2017", "7"};
    // 2015 - 2014 + 1 = 2, so both column names end in 2: ANO2 for the amount and META2 for the
    // physical target.
    QTest::newRow("plano de 2014, LDO de 2015") << QStringList{lei({}), lei({.codigo = 7, .modulo = "LDO", .anoInicial = "2015"})} << QStringList{"ANO2", "META2", "2015", "7"};
    // Outside the plan the column names are empty and the year is 0, but the code of the law
    // found, 7, is still returned.
    QTest::newRow("LDO fora do plano") << QStringList{lei({}), lei({.codigo = 7, .modulo = "LDO", .anoInicial = "2019"})} << QStringList{"", "", "0", "7"};
    // Without a plan law the answer is "0000" for the columns and 0 for the law, even though LDO
    // law 7 exists. Without an LDO law, in the next row, the column names are empty instead;
    // callers can tell the two cases apart.
    QTest::newRow("sem lei do plano") << QStringList{lei({.codigo = 7, .modulo = "LDO", .anoInicial = "2017"})} << QStringList{"0000", "0000", "0", "0"};
    QTest::newRow("sem lei da LDO") << QStringList{lei({})} << QStringList{"", "", "0", "0"};
    // clang-format on
}

void TstDiretrizesOrcamentarias::ldoCampo()
{
    QFETCH(QStringList, leis);
    QFETCH(QStringList, partes);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(preparar(e) && inserir(e, leis), qPrintable(e.erro()));
    QStringList r;
    // The parts are asked for in the order of the expected list, so the two must change together.
    for (const char *p : {"CAMPO", "META", "EXERC", "LEI"})
        r << LDO_CAMPO(e.banco(), QLatin1String(p));
    QCOMPARE(r, partes);
}

void TstDiretrizesOrcamentarias::programaPpa_data()
{
    // An empty data means no reference date, so just the plan's own programmes count. With a date,
    // the laws already in force by then add, remove or, with ALTERA, supply the programmes.
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("excluido");
    QTest::addColumn<QString>("programas");
    // clang-format off
    QTest::newRow("sem data: só os do plano") << "" << "NOVO" << false << "2";
    // Programme 4 enters through law 3, in force since 16/01; programme 5 depends on law 6, of
    // 10/02, and stays out.
    QTest::newRow("31/01: e os incluídos por lei em vigor") << "31.01.2017" << "NOVO" << false << "2,4";
    // Also shows that the date is accepted with slashes as well as dots. By 28/02 law 6 is in
    // force, so programme 5 joins the list.
    QTest::newRow("28/02 com barras") << "28/02/2017" << "NOVO" << false << "2,4,5";
    QTest::newRow("31/01: excluído por lei em vigor") << "31.01.2017" << "NOVO" << true << "4";
    // Law 5 takes effect on 20/01, so on 15/01 its exclusion of programme 2 doesn't count yet.
    // Programme 4 is missing for the same kind of reason, as law 3 starts on 16/01.
    QTest::newRow("15/01: exclusão ainda não vale") << "15.01.2017" << "NOVO" << true << "2";
    // ALTERA doesn't add to the normal list, it replaces it: just programme 6, brought by the
    // altering law 5, is returned.
    QTest::newRow("ALTERA 31/01: os das leis que alteram, em vigor") << "31.01.2017" << "ALTERA" << false << "6";
    QTest::newRow("ALTERA 15/01: lei ainda não vale") << "15.01.2017" << "ALTERA" << false << "";
    // clang-format on
}

void TstDiretrizesOrcamentarias::programaPpa()
{
    QFETCH(QString, data);
    QFETCH(QString, tipo);
    QFETCH(bool, excluido);
    QFETCH(QString, programas);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QStringList fixtura = ldoDe2017() + leisDe2017();
    // Programme 7 is marked for the PPA and not for the LDO. It appears in no expected list, so it
    // shows up if the "LDO" filter stops working.
    fixtura << programaPlano({.codigo = 4, .lei = 3, .ppa = "N", .ldo = "S", .tipo = "IN"})
            << programaPlano({.codigo = 5, .lei = 6, .ppa = "N", .ldo = "S", .tipo = "IN"})
            << programaPlano({.codigo = 6, .lei = 5, .ppa = "N", .ldo = "S", .tipo = "AL"})
            << programaPlano({.codigo = 7, .ppa = "S", .ldo = "N"});
    // The exclusion is a separate row in PPA_PROGALT; programme 2 itself stays in its table. It is
    // added here because everything has to be in the list before inserir runs.
    if (excluido)
        fixtura << QStringLiteral("INSERT INTO PPA_PROGALT (CODPROG, CODLEI, SITUACAO) VALUES (2, 5, 'EX')");
    QVERIFY2(preparar(e) && inserir(e, fixtura), qPrintable(e.erro()));
    TabelaMemoria t;
    Programa_ppa(e.banco(), data, QStringLiteral("LDO"), tipo, t);
    QStringList codigos;
    for (int i = 0; i < t.quantidade(); ++i)
        codigos << t.texto(i, "CODPROG");
    // Joining the codes in the order returned makes the test check the order of the programmes
    // too, not just which ones come.
    QCOMPARE(codigos.join(QLatin1Char(',')), programas);
}

void TstDiretrizesOrcamentarias::dataReferenciaInvalida()
{
    // Empty text isn't an error: it gives an invalid date, which the callers can read as "no
    // reference date". Text that isn't a date throws instead.
    QVERIFY(!dataReferenciaPPA(QString()).isValid());
    QCOMPARE(dataReferenciaPPA(QStringLiteral("31/01/2017")), QDate(2017, 1, 31));
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, dataReferenciaPPA(QStringLiteral("32.13.2017")));
}

void TstDiretrizesOrcamentarias::ldo_data()
{
    // mes is used by the monthly rows and stays empty in the planning ones; codigos is compared
    // only when semTela is true.
    QTest::addColumn<int>("carga");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("fixtura");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QStringList>("codigos"); // os códigos do log sem tela
    // Copied to int because the carga column is declared as int, and QTest requires the streamed
    // type to match the column's.
    const int P = PecasPlanejamento, M = CargaMensal;
    const QString acao2 = acao({.codigo = 2, .programa = 2, .ano = ANO4_56000, .meta = META4_1});
    // The %1 is left open for the year, filled in by the row that expects this message.
    const QString ldoFora = QStringLiteral("ERRO|0|O ano da LDO (%1) não é um dos anos do PPA|Módulo PPA/LDO "
                                           "> Cadastro de Leis do PPA e da LDO > Ano Inicial");
    const QString leiVazia =
        QStringLiteral("ERRO|1|Lei/Ano não pode ser vazio|LDO > Lei da LDO > Campo Lei e Data da Lei");
    // clang-format off
    QTest::newRow("planejamento: meta do ano da LDO (ANO4), código do programa") << P << "" << (ldoDe2017() << acao2) << QStringList{"0020|10|301|02001|56000.00|1.00|00880/2016"} << QStringList{} << true << false << QStringList{};
    // Action 1 keeps the default programme, which isn't in the LDO, and action 2 has the right
    // programme but belongs to company 2. Neither produces a line.
    QTest::newRow("planejamento: programa fora da LDO e outra entidade") << P << "" << (ldoDe2017() << acao({.codigo = 1, .ano = ANO4_56000, .meta = META4_1}) << acao({.codigo = 2, .programa = 2, .empresa = 2, .ano = ANO4_56000})) << QStringList{} << QStringList{} << false << false << QStringList{};
    // The first three years hold 5, but only the LDO's year counts, and the fourth is 0.
    QTest::newRow("LDO_ZERO N: metas do ano zeradas ficam de fora") << P << "" << (ldoDe2017() << acao({.codigo = 2, .programa = 2, .ano = {"5", "5", "5", "0"}})) << QStringList{} << QStringList{} << false << false << QStringList{};
    // With LDO_ZERO on, even action 2, which has 56000 and 1 in the LDO's year, comes out as 0.00.
    QTest::newRow("LDO_ZERO S: toda ação, com zero") << P << "" << (ldoDe2017("S") << acao2 << acao({.codigo = 3, .programa = 2, .projativ = "2002"})) << QStringList{"0020|10|301|02001|0.00|0.00|00880/2016", "0020|10|301|02002|0.00|0.00|00880/2016"} << QStringList{} << true << false << QStringList{};
    // Both actions share the key 0020|10|301|02001, so they become one line: 56000 + 44000.5 =
    // 100000.50, and the targets 1 + 1 = 2.00.
    QTest::newRow("duas ações da mesma chave somadas") << P << "" << (ldoDe2017() << acao2 << acao({.codigo = 3, .programa = 2, .ano = {"0", "0", "0", "44000.5"}, .meta = META4_1})) << QStringList{"0020|10|301|02001|100000.50|2.00|00880/2016"} << QStringList{} << true << false << QStringList{};
    // Law 5's change is added to the original, 56000 + 100 = 56100.00. Action 3 enters by law 3
    // and action 4 waits for law 6 in February. The lines are ordered by key, so 01003 precedes
    // 02001 although it was inserted later.
    QTest::newRow("janeiro: incluídas em vigor e alterações até 31/01") << M << "01" << (ldoDe2017() + leisDe2017() << acao2 << alteracao({.acao = 2, .lei = 5, .programa = 2, .ano = {"0", "0", "0", "100"}}) << acao({.codigo = 3, .programa = 2, .lei = 3, .projativ = "1003", .tipo = "IN", .ano = {"0", "0", "0", "7"}}) << acao({.codigo = 4, .programa = 2, .lei = 6, .projativ = "1004", .tipo = "IN", .ano = {"0", "0", "0", "9"}})) << QStringList{"0020|10|301|01003|7.00|0.00|00880/2016", "0020|10|301|02001|56100.00|1.00|00880/2016"} << QStringList{} << true << false << QStringList{};
    QTest::newRow("janeiro: ação excluída por lei em vigor") << M << "01" << (ldoDe2017() + leisDe2017() << acao2 << alteracao({.acao = 2, .lei = 5, .programa = 2, .situacao = "EX"})) << QStringList{} << QStringList{} << false << false << QStringList{};
    // Action 3 is both included by law 3 and altered by law 5, but gives a single line of 300 +
    // 100 = 400.00. Action 2, which no 2017 law touches, isn't listed in February.
    QTest::newRow("fevereiro: ação alterada conta uma vez") << M << "02" << (ldoDe2017() + leisDe2017() << acao2 << acao({.codigo = 3, .programa = 2, .lei = 3, .projativ = "1003", .tipo = "IN", .ano = {"0", "0", "0", "300"}}) << alteracao({.acao = 3, .lei = 5, .programa = 2, .ano = {"0", "0", "0", "100"}})) << QStringList{"0020|10|301|01003|400.00|0.00|00880/2016"} << QStringList{} << true << false << QStringList{};
    // The altering law 5 is inserted before the LDO's own and is also registered, so taking the
    // first or the latest law would give 903 instead of 00880/2016.
    QTest::newRow("a lei da LDO é a nova (NV), não a que altera") << P << "" << (leisDe2017() + ldoDe2017() << cadastrada(903, 2017, "06") << acao2) << QStringList{"0020|10|301|02001|56000.00|1.00|00880/2016"} << QStringList{} << true << false << QStringList{};
    // 2019 would be the sixth year of a plan that starts in 2014, so there is no column to read.
    QTest::newRow("ano da LDO fora do plano: erro e nenhuma linha") << P << "" << (ldoDe2017("N", "2019") << acao2) << QStringList{} << QStringList{ldoFora.arg(2019)} << false << false << QStringList{};
    QTest::newRow("sem lei alguma do PPA ou da LDO (planejamento): lei vazia") << P << "" << QStringList{} << QStringList{} << QStringList{leiVazia} << false << false << QStringList{};
    QTest::newRow("sem lei alguma do PPA ou da LDO (fevereiro): lei vazia") << M << "02" << QStringList{} << QStringList{} << QStringList{leiVazia} << false << false << QStringList{};
    QTest::newRow("sem lei alguma do PPA ou da LDO, sem tela: lei vazia, com código") << M << "02" << QStringList{} << QStringList{} << QStringList{leiVazia} << false << true << QStringList{"VERIF.LEI.N"};
    // Same year outside the plan as above, but the only action belongs to company 2: without
    // actions of the entity, the year isn't reported.
    QTest::newRow("LDO fora do plano, sem ações da entidade: nenhum erro") << M << "01" << (ldoDe2017("N", "2019") << acao({.codigo = 2, .programa = 2, .empresa = 2, .ano = ANO4_56000})) << QStringList{} << QStringList{} << false << false << QStringList{};
    QTest::newRow("sem lei da LDO") << P << "" << QStringList{lei({}), programaPlano({.codigo = 2, .programa = "0020", .ppa = "N", .ldo = "S"}), acao2} << QStringList{} << QStringList{leiVazia} << false << false << QStringList{};
    // clang-format on
}

void TstDiretrizesOrcamentarias::ldo()
{
    QFETCH(int, carga);
    QFETCH(QString, mes);
    QFETCH(QStringList, fixtura);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    QFETCH(bool, semTela);
    QFETCH(QStringList, codigos);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(preparar(e) && inserir(e, fixtura), qPrintable(e.erro()));
    ContextoGeracao &c = e.contexto();
    // A monthly load is defined by its month alone, leaving the type at its default; a planning
    // load is defined by its type and has no month.
    if (carga == CargaMensal) {
        definirCarga(c, {.mes = mes});
    } else {
        definirCarga(c, {.tipo = carga});
    }
    const ResultadoGerador r = e.rodar(QStringLiteral("LDO.XML"), LDO);
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    if (semTela) {
        QStringList lidos;
        for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
            lidos << e.tabelaLog().texto(i, QStringLiteral("erro"));
        // The full list is compared, so an extra entry in the table fails the row just as a
        // missing code does.
        QCOMPARE(lidos, codigos);
    }
}

} // namespace

// The generated main() uses QCoreApplication, enough for both policies, and the .moc include must
// follow because the test class lives in this .cpp.
QTEST_GUILESS_MAIN(TstDiretrizesOrcamentarias)
#include "tst_diretrizesorcamentarias.moc"
