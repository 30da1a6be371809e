// Os doze arquivos do plano estratégico: as linhas da carga de planejamento (metas, programas e ações de
// programas orçados) e da mensal (leis em vigor a partir do mês; acompanhamentos só em dezembro), os valores
// gravados, a lei do plano, a categoria econômica com valor zero, a coluna do ano do exercício e o documento
// de cada objetivo.
#include "ErroAplicacao.h"
#include "FixturaPPA.h"
#include "PlanoEstrategico.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace fixtura_ppa;

// O plano 2014-2017 com o programa 0010 orçado (ficha 1, órgão 02, categoria 3), uma meta e uma ação.
QStringList plano()
{
    // The calls leave most fields at the helpers' defaults, so the expected rows in the tables
    // below rest on those defaults. The 1000 budgeted here on ficha 1 comes back as
    // 0010|3|2017|2017|1000.00 in the category case.
    QStringList r{lei({}),
                  cadastrada(850, 2013, "07"),
                  programaPlano({}),
                  programaOrcamento("0010", "SAÚDE", "ATENDER"),
                  orcada(1, "0010", "1000"),
                  acao({})};
    // The December index of 72 is what the follow-up rows show as 72.00. The other fixtures are
    // built on this list, so a change here reaches their expected rows too.
    return r + meta({.dezembro = "72"});
}

// Janeiro de 2017: a lei 902 (em vigor em 20/01) passa o programa 0010 a um novo registro com uma meta
// nova; a lei 901 (em vigor em 16/01) inclui a ação 3; a ficha 10 é do programa.
QStringList janeiro()
{
    // The plan's own records, coded 1, stay in the list beside the January ones. The monthly cases
    // thus also prove that rows of older laws are left out: they expect 3|SAÚDE|0010 and no row
    // for objective 1.
    QStringList r = plano();
    // Both laws take effect inside January 2017. The same fixture therefore gives rows for month
    // 01 and none for month 02, so moving either date would change what those cases prove.
    r << lei({.codigo = 3, .tipo = "IN", .numero = "901", .data = "2017-01-16", .vigencia = "2017-01-16"})
      << lei({.codigo = 4, .tipo = "AL", .numero = "902", .data = "2017-01-18", .vigencia = "2017-01-20"})
      << programaPlano({.codigo = 3, .lei = 4, .tipo = "AL"})
      << acao({.codigo = 3,
               .programa = 3,
               .lei = 3,
               .projativ = "1003",
               .tipo = "IN",
               .ano = {"0", "0", "0", "8000"}});
    // Start and target values differ so that a mix-up shows: PLANO_ESTRATEGICO_META must give the
    // target, 5.00, and PLANO_ESTRATEGICO_INDICADOR both, 4.00 and then 5.00.
    r += meta({.codigo = 2,
               .programa = 3,
               .lei = 4,
               .descricao = "POSTOS EM FUNCIONAMENTO",
               .unidade = "UNIDADE",
               .inicial = "4",
               .desejado = "5"});
    r += ficha(10, "0010", nullptr, "2017-01-20", "100");
    return r;
}

QStringList dezembro()
{
    QStringList r = plano();
    r += ficha(10, "0010", nullptr, "2017-12-20", "100");
    // This goal has no index measured, so the December follow-ups must skip it. With goal 1 at 72
    // and goal 2 at 0, PLANO_ESTRAT_META_ACOMPANHAM gives the single row 1|1|12|72.00.
    r += meta({.codigo = 2, .descricao = "SEM APURAÇÃO", .dezembro = "0"});
    return r;
}

// %PASTA% takes the place of the load folder, which membros hands to textoLog before comparing.
// The file name is built from year and month, 201712, and the objective code padded to five
// digits, so 1 becomes 00001.
const QString PDF_AUSENTE = QStringLiteral("ADVERTENCIA|1|Arquivo %PASTA%PEOA_201712_00001.PDF referente ao "
                                           "Plano Estrategico de Cada Objetivo 00001 não encontrado|");

// Qt Test runs the slots in order of declaration and pairs a slot with its table by the _data
// suffix, so the two names must change together. Each row gets its own ExecutorGerador, and no
// state passes from one case to the next.
class TstPlanoEstrategico : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void membros_data();
    void membros();
    void programaDeDuasEntidades_data();
    void programaDeDuasEntidades();
};

void TstPlanoEstrategico::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // The registration must come before the loop, which asks registro whether each name is bound.
    registrarGeradoresPlanoEstrategico(e.dados(), registro);
    // clang-format off
    const QList<std::pair<const char *, QStringList>> esperados{
        {"PLANO_ESTRATEGICO_PPA", {"LEI_Numero:S:10", "PLNEPPA_Tipo:I:0"}},
        {"PLANO_ESTRATEGICO_OBJETIVO", {"OBJ_Codigo:S:4", "OBJ_Descricao:S:255", "PRG_Codigo:S:4"}},
        {"PLANO_ESTRAT_OBJET_ORGAO", {"OBJ_Codigo:S:4", "ORG_Codigo:S:2"}},
        {"PLANO_ESTRAT_OBJET_ACOMPANHAM", {"OBJ_Codigo:S:4", "PEOA_MesCompetencia:I:0", "PEOA_NomeArqPDF:S:21"}},
        {"PLANO_ESTRATEGICO_INICIATIVA", {"OBJ_Codigo:S:4", "INIC_Codigo:S:4", "INIC_Descricao:S:255", "PESS_Matricula:S:10"}},
        {"PLANO_ESTRATEGICO_META", {"OBJ_Codigo:S:4", "META_Codigo:S:4", "META_Descricao:S:255", "META_DataFinal:S:10", "META_UnidadeMedida:S:60", "META_Quantidade:S:17", "PESS_Matricula:S:10"}},
        {"PLANO_ESTRAT_META_ACOMPANHAM", {"OBJ_Codigo:S:4", "META_Codigo:S:4", "PEMA_MesCompetencia:I:0", "PEMA_QtdeAtual:S:17"}},
        {"PLANO_ESTRATEGICO_INDICADOR", {"PRG_Codigo:S:4", "IND_Codigo:S:4", "IND_Descricao:S:255", "IND_UnidadeMedida:S:60", "IND_IndiceInicial:S:17", "IND_IndiceDesejado:S:17"}},
        {"PLANO_ESTRAT_INDIC_ACOMPANHAM", {"PRG_Codigo:S:4", "IND_Codigo:S:4", "PEIA_MesCompetencia:I:0", "PEIA_IndiceAtual:S:17"}},
        {"PLANO_ESTRAT_INDIC_INIC", {"PRG_Codigo:S:4", "IND_Codigo:S:4", "OBJ_Codigo:S:4", "INIC_Codigo:S:4"}},
        {"INICIATIVA_PROJETO_ATIVIDADE", {"PRAT_Numero:S:5", "PRG_Codigo:S:4", "OBJ_Codigo:S:4", "INIC_Codigo:S:4"}},
        {"PROGRAMA_CATEGORIA_ECONOMICA", {"PRG_Codigo:S:4", "CTEC_Codigo:S:1", "PRGCTEC_AnoReferenciaInicio:S:4", "PRGCTEC_AnoReferenciaFim:S:4", "PRGCTEC_Valor:S:17"}},
    };
    // clang-format on
    for (const auto &[metodo, campos] : esperados) {
        // The method name is the failure message, since the loop would not otherwise tell which
        // entry broke. A failed check returns from the slot, so the entries after it go untested
        // in that run.
        QVERIFY2(registro.vinculado(QLatin1String(metodo)), metodo);
        QCOMPARE(descreverLayout(e.dados().layout(QLatin1String(metodo))), campos);
    }
    // A name outside the list must raise an ErroAplicacao, not end quietly with no rows. The
    // generator is called directly here, without rodar, so that the exception reaches the macro.
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao,
                             geradorPlanoEstrategico(e.contexto(), QStringLiteral("PLANO_NENHUM")));
}

// Values in a row must follow the order in which the columns are added, and their types must
// match, because Qt Test checks them at run time. The last three columns are the expected result:
// rows, log lines and whether the file was written.
void TstPlanoEstrategico::membros_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<int>("carga");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("fixtura");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");
    // Typed as int because the carga column is an int column, and Qt Test compares the type of
    // each value with that of its column.
    const int P = PecasPlanejamento, M = CargaMensal;
    // The plan law here ends in 2017. The same list is run for two years: for 2017 it must give no
    // row, and for 2016 the row 00850/2013|2.
    QStringList leiAte2017{lei({.anoFinal = "2017"}), cadastrada(850, 2013, "07"), acao({})};
    // Two more fichas for the same programme: category 4 with 500 and category 9 with 0. Together
    // with category 3 from the plan, two rows are expected, 1000.00 and 500.00.
    QStringList duasCategorias = plano() << orcada(2, "0010", "500", 1, "02", "4")
                                         << orcada(3, "0010", "0", 1, "02", "9");
    // clang-format off
    QTest::newRow("PPA: lei do plano vigente") << "PLANO_ESTRATEGICO_PPA" << P << "2017" << "" << plano() << false << QStringList{"00850/2013|2"} << QStringList{} << true;
    QTest::newRow("PPA 2017: só ANOFIM 2099") << "PLANO_ESTRATEGICO_PPA" << P << "2017" << "" << leiAte2017 << false << QStringList{} << QStringList{} << false;
    QTest::newRow("PPA 2016: todas as leis") << "PLANO_ESTRATEGICO_PPA" << P << "2016" << "" << leiAte2017 << false << QStringList{"00850/2013|2"} << QStringList{} << true;
    // The list lacks the registered law, yet the row is the same as with it. A missing
    // registration therefore costs a warning and does not stop the file from being written.
    QTest::newRow("PPA: lei fora do cadastro") << "PLANO_ESTRATEGICO_PPA" << P << "2017" << "" << QStringList{lei({}), acao({})} << false << QStringList{"00850/2013|2"} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '850' - Tipo: '07')|" + LEI_NAO_CADASTRADA_RESOLVER} << true;
    QTest::newRow("OBJETIVO planejamento") << "PLANO_ESTRATEGICO_OBJETIVO" << P << "2017" << "" << plano() << false << QStringList{"1|SAÚDE|0010"} << QStringList{} << true;
    QTest::newRow("OBJETIVO janeiro") << "PLANO_ESTRATEGICO_OBJETIVO" << M << "2017" << "01" << janeiro() << false << QStringList{"3|SAÚDE|0010"} << QStringList{} << true;
    QTest::newRow("OBJETIVO fevereiro: nenhuma lei em vigor") << "PLANO_ESTRATEGICO_OBJETIVO" << M << "2017" << "02" << janeiro() << false << QStringList{} << QStringList{} << false;
    QTest::newRow("OBJET_ORGAO planejamento") << "PLANO_ESTRAT_OBJET_ORGAO" << P << "2017" << "" << plano() << false << QStringList{"1|02"} << QStringList{} << true;
    QTest::newRow("OBJET_ORGAO janeiro") << "PLANO_ESTRAT_OBJET_ORGAO" << M << "2017" << "01" << janeiro() << false << QStringList{"3|02"} << QStringList{} << true;
    // The closing bar stands for PESS_Matricula, the last column, which is expected empty. The
    // goal rows end in the same way.
    QTest::newRow("INICIATIVA planejamento") << "PLANO_ESTRATEGICO_INICIATIVA" << P << "2017" << "" << plano() << false << QStringList{"1|1|ATENDER|"} << QStringList{} << true;
    QTest::newRow("INICIATIVA janeiro: ação incluída") << "PLANO_ESTRATEGICO_INICIATIVA" << M << "2017" << "01" << janeiro() << false << QStringList{"3|3|ATENDER|"} << QStringList{} << true;
    // The end date is the last day of the fourth year of the plan: it starts in 2014, and 2014 + 3
    // gives 31/12/2017.
    QTest::newRow("META planejamento: plano de 2014 termina em 2017") << "PLANO_ESTRATEGICO_META" << P << "2017" << "" << plano() << false << QStringList{"1|1|COBERTURA DA ATENÇÃO BÁSICA|31/12/2017|PERCENTUAL|80.00|"} << QStringList{} << true;
    QTest::newRow("META janeiro") << "PLANO_ESTRATEGICO_META" << M << "2017" << "01" << janeiro() << false << QStringList{"3|2|POSTOS EM FUNCIONAMENTO|31/12/2017|UNIDADE|5.00|"} << QStringList{} << true;
    QTest::newRow("META_ACOMPANHAM novembro: vazio") << "PLANO_ESTRAT_META_ACOMPANHAM" << M << "2017" << "11" << dezembro() << false << QStringList{} << QStringList{} << false;
    QTest::newRow("META_ACOMPANHAM dezembro: índice acima de zero") << "PLANO_ESTRAT_META_ACOMPANHAM" << M << "2017" << "12" << dezembro() << false << QStringList{"1|1|12|72.00"} << QStringList{} << true;
    QTest::newRow("INDICADOR planejamento") << "PLANO_ESTRATEGICO_INDICADOR" << P << "2017" << "" << plano() << false << QStringList{"0010|1|COBERTURA DA ATENÇÃO BÁSICA|PERCENTUAL|60.00|80.00"} << QStringList{} << true;
    QTest::newRow("INDICADOR janeiro: lei da meta em vigor") << "PLANO_ESTRATEGICO_INDICADOR" << M << "2017" << "01" << janeiro() << false << QStringList{"0010|2|POSTOS EM FUNCIONAMENTO|UNIDADE|4.00|5.00"} << QStringList{} << true;
    QTest::newRow("INDIC_ACOMPANHAM dezembro") << "PLANO_ESTRAT_INDIC_ACOMPANHAM" << M << "2017" << "12" << dezembro() << false << QStringList{"0010|1|12|72.00"} << QStringList{} << true;
    QTest::newRow("INDIC_ACOMPANHAM novembro") << "PLANO_ESTRAT_INDIC_ACOMPANHAM" << M << "2017" << "11" << dezembro() << false << QStringList{} << QStringList{} << false;
    QTest::newRow("INDIC_INIC planejamento") << "PLANO_ESTRAT_INDIC_INIC" << P << "2017" << "" << plano() << false << QStringList{"0010|1|1|1"} << QStringList{} << true;
    // Goal 2 and action 3 come from different laws, 902 and 901, and are joined through the
    // programme record 3 they share. The row reads programme 0010, indicator 2, objective 3,
    // initiative 3.
    QTest::newRow("INDIC_INIC janeiro") << "PLANO_ESTRAT_INDIC_INIC" << M << "2017" << "01" << janeiro() << false << QStringList{"0010|2|3|3"} << QStringList{} << true;
    QTest::newRow("INICIATIVA_PROJETO_ATIVIDADE planejamento") << "INICIATIVA_PROJETO_ATIVIDADE" << P << "2017" << "" << plano() << false << QStringList{"02001|0010|1|1"} << QStringList{} << true;
    // The four-digit number 1003 of the January action is padded with a zero to fill the five
    // places of PRAT_Numero, giving 01003.
    QTest::newRow("INICIATIVA_PROJETO_ATIVIDADE janeiro") << "INICIATIVA_PROJETO_ATIVIDADE" << M << "2017" << "01" << janeiro() << false << QStringList{"01003|0010|3|3"} << QStringList{} << true;
    QTest::newRow("CATEGORIA planejamento: duas categorias, a zerada fica de fora") << "PROGRAMA_CATEGORIA_ECONOMICA" << P << "2017" << "" << duasCategorias << false << QStringList{"0010|3|2017|2017|1000.00", "0010|4|2017|2017|500.00"} << QStringList{} << true;
    // Programme 0010 has two records here, codes 1 and 3, but one budget of 1000. Adding the
    // budget once per record would give 2000.00.
    QTest::newRow("CATEGORIA planejamento: programa em duas leis do plano, a dotação uma vez") << "PROGRAMA_CATEGORIA_ECONOMICA" << P << "2017" << "" << (plano() << lei({.codigo = 4, .tipo = "AL", .numero = "902", .data = "2017-01-18", .vigencia = "2017-01-20"}) << programaPlano({.codigo = 3, .lei = 4, .tipo = "AL"})) << false << QStringList{"0010|3|2017|2017|1000.00"} << QStringList{} << true;
    // The amount is taken from the action's list of four yearly values, not from the budget. With
    // a plan starting in 2014, 2017 is the fourth year, so {"0", "0", "0", "8000"} gives 8000.00.
    QTest::newRow("CATEGORIA janeiro: meta do ano do exercício (ANO4)") << "PROGRAMA_CATEGORIA_ECONOMICA" << M << "2017" << "01" << janeiro() << false << QStringList{"0010|3|2017|2017|8000.00"} << QStringList{} << true;
    QTest::newRow("CATEGORIA exercício de 2016: leis de 2017 não contam") << "PROGRAMA_CATEGORIA_ECONOMICA" << M << "2016" << "01" << janeiro() << false << QStringList{} << QStringList{} << false;
    // 2018 would need a fifth yearly value, and the plan has four. The case expects an error line
    // in the log, no rows and no file.
    QTest::newRow("CATEGORIA exercício fora do plano") << "PROGRAMA_CATEGORIA_ECONOMICA" << M << "2018" << "01" << janeiro() << false << QStringList{} << QStringList{"ERRO|0|O ano do exercício (2018) não é um dos anos do PPA|Módulo PPA/LDO > Cadastro de Leis do PPA e da LDO > Ano Inicial"} << false;
    // A missing document does not hold back the row: it is written with the expected file name,
    // and the log gets the warning. The next case differs only in that the document exists, and
    // its log must be empty.
    QTest::newRow("OBJET_ACOMPANHAM dezembro sem o documento") << "PLANO_ESTRAT_OBJET_ACOMPANHAM" << M << "2017" << "12" << dezembro() << false << QStringList{"1|12|PEOA_201712_00001.PDF"} << QStringList{PDF_AUSENTE} << true;
    QTest::newRow("OBJET_ACOMPANHAM dezembro com o documento") << "PLANO_ESTRAT_OBJET_ACOMPANHAM" << M << "2017" << "12" << dezembro() << true << QStringList{"1|12|PEOA_201712_00001.PDF"} << QStringList{} << true;
    QTest::newRow("OBJET_ACOMPANHAM novembro") << "PLANO_ESTRAT_OBJET_ACOMPANHAM" << M << "2017" << "11" << dezembro() << false << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstPlanoEstrategico::membros()
{
    QFETCH(QString, metodo);
    QFETCH(int, carga);
    QFETCH(QString, ano);
    QFETCH(QString, mes);
    QFETCH(QStringList, fixtura);
    QFETCH(bool, pdf);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // preparar has to succeed before the inserts are tried; && skips them otherwise.
    QVERIFY2(preparar(e) && inserir(e, fixtura), qPrintable(e.erro()));
    ContextoGeracao &c = e.contexto();
    // The year is set on its own, and the calls below name other fields, so this relies on
    // definirCarga leaving unnamed fields as they were. The monthly branch sets no type and rests
    // on the one the context starts with.
    definirCarga(c, {.ano = ano.toInt()});
    if (carga == CargaMensal) {
        definirCarga(c, {.mes = mes, .textoMes = mes + QStringLiteral(" - MES")});
    } else {
        definirCarga(c, {.tipo = carga});
    }
    if (pdf) {
        QVERIFY(QDir().mkpath(e.pastaCarga()));
        // An empty file is enough, as its presence is what the case needs. Its name is in lower
        // case while the expected row has PEOA_201712_00001.PDF, so on a case-sensitive file
        // system the search must cope with the difference. The file closes at the end of this
        // block, before the generator runs.
        QFile f(e.pastaCarga() + QStringLiteral("peoa_201712_00001.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const ResultadoGerador r = e.rodar(metodo + QStringLiteral(".XML"), [metodo](ContextoGeracao &ctx) {
        geradorPlanoEstrategico(ctx, metodo);
    });
    // Lists are compared item by item, so the order of the rows is part of the check.
    QCOMPARE(linhas(r.registros), registros);
    // The path as the screen shows it, with the host's separators.
    QCOMPARE(textoLog(r.log, e.pastaCarga()), log);
    // In the table, gravado is false exactly where no rows are expected, whether or not the log
    // has a line.
    QCOMPARE(r.gravado, gravado);
}

// The program 0010 on fichas of two entities (the city hall's ficha 10 and the chamber's ficha 11): the load
// of every entity at once writes each row once, and the load of one entity its own.
void TstPlanoEstrategico::programaDeDuasEntidades_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<int>("carga");
    QTest::addColumn<int>("entidade");
    QTest::addColumn<QStringList>("registros");
    const int P = PecasPlanejamento, M = CargaMensal;
    // clang-format off
    QTest::newRow("OBJET_ACOMPANHAM, todas") << "PLANO_ESTRAT_OBJET_ACOMPANHAM" << M << 0 << QStringList{"1|12|PEOA_201712_00001.PDF"};
    QTest::newRow("OBJET_ACOMPANHAM, câmara") << "PLANO_ESTRAT_OBJET_ACOMPANHAM" << M << 2 << QStringList{"1|12|PEOA_201712_00001.PDF"};
    QTest::newRow("META_ACOMPANHAM, todas") << "PLANO_ESTRAT_META_ACOMPANHAM" << M << 0 << QStringList{"1|1|12|72.00"};
    QTest::newRow("INDIC_ACOMPANHAM, todas") << "PLANO_ESTRAT_INDIC_ACOMPANHAM" << M << 0 << QStringList{"0010|1|12|72.00"};
    QTest::newRow("OBJETIVO planejamento, todas") << "PLANO_ESTRATEGICO_OBJETIVO" << P << 0 << QStringList{"1|SAÚDE|0010"};
    // Two rows are right here because the organs differ, 02 for entity 1 and 01 for entity 2. The
    // comparison also fixes their order, with 02 first although 01 is the lower code.
    QTest::newRow("OBJET_ORGAO planejamento, todas: o órgão de cada uma") << "PLANO_ESTRAT_OBJET_ORGAO" << P << 0 << QStringList{"1|02", "1|01"};
    // clang-format on
}

void TstPlanoEstrategico::programaDeDuasEntidades()
{
    QFETCH(QString, metodo);
    QFETCH(int, carga);
    QFETCH(int, entidade);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QStringList fixtura = dezembro();
    // Entity 2 needs a budget line as well as the ficha below: the planning cases in membros get
    // their rows from a fixture with budget lines and no ficha() call.
    fixtura << orcada(2, "0010", "800", 2, "01");
    fixtura += ficha(11, "0010", nullptr, "2017-12-21", "100", 2, "01");
    QVERIFY2(preparar(e) && inserir(e, fixtura), qPrintable(e.erro()));
    ContextoGeracao &c = e.contexto();
    definirCarga(c, {.ano = 2017});
    // 0 stands for all entities and 2 for the chamber. It must be set before rodar, since the
    // generator works from this context.
    definirEntidade(c, entidade);
    if (carga == CargaMensal) {
        definirCarga(c, {.mes = QStringLiteral("12"), .textoMes = QStringLiteral("12 - MES")});
    } else {
        definirCarga(c, {.tipo = carga});
    }
    const ResultadoGerador r = e.rodar(metodo + QStringLiteral(".XML"), [metodo](ContextoGeracao &ctx) {
        geradorPlanoEstrategico(ctx, metodo);
    });
    // Just the rows are compared, since duplicates are the concern here. No document is created,
    // and the warning about it is covered in membros.
    QCOMPARE(linhas(r.registros), registros);
}

} // namespace

// Builds a main with a QCoreApplication, so the test runs without a display. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file, not in a
// header.
QTEST_GUILESS_MAIN(TstPlanoEstrategico)
#include "tst_planoestrategico.moc"
