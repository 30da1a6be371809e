// PPA.XML, PROGRAMA.XML, PROJETO_ATIVIDADE.XML, PRODUTO_UNIDADE_MEDIDA.XML, PPA_EXECUCAO.XML,
// ALTERACAO_PPA.XML e ALTERACAO_LDO.XML: as linhas de cada carga, os valores gravados, as conferências e o
// que muda na execução sem tela.
#include "FixturaPPA.h"
#include "PacoteDados.h"
#include "PlanoPlurianual.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace fixtura_ppa;

using GeradorPPA = void (*)(ContextoGeracao &);

// O plano 2014-2017 com o programa 0010 do PPA e a lei no cadastro.
QStringList planoPPA()
{
    // The defaults of these builders give law 850 of 2013, so rows that rest on this plan end in
    // 00850/2013. The registry entry under type 07 is a separate record: leave it out, as one PPA
    // case does, and the load still writes its row but logs a warning.
    return {lei({}), programaPlano({}), cadastrada(850, 2013, "07")};
}

// Leis de janeiro de 2017: 3 inclui ações, 4 altera ações do PPA, 5 altera ações da LDO.
QStringList leisDeJaneiro()
{
    // Law 901 is registered under 07 and 14 because PPA.XML looks its law up under 07 and
    // ALTERACAO_PPA.XML under 14. It has no entry under 13, the type ALTERACAO_LDO.XML asks for,
    // and one LDO case relies on that gap for its warning. Laws 902 and 903 are dated the 18th but
    // in force from the 20th; the alteration rows expect 20/01/2017, so the date of force is the
    // one written.
    return {lei({.codigo = 3, .tipo = "IN", .numero = "901", .data = "2017-01-16", .vigencia = "2017-01-16"}),
            lei({.codigo = 4, .tipo = "AL", .numero = "902", .data = "2017-01-18", .vigencia = "2017-01-20"}),
            lei({.codigo = 5,
                 .modulo = "LDO",
                 .tipo = "AL",
                 .numero = "903",
                 .data = "2017-01-18",
                 .vigencia = "2017-01-20"}),
            cadastrada(901, 2017, "07"),
            cadastrada(901, 2017, "14"),
            cadastrada(902, 2017, "14"),
            cadastrada(903, 2017, "13")};
}

// The settings of one run. conferir fills it by position as carga, ano, mes, zeroADireita, so the
// three text fields can be swapped without a compile error if their order changes here.
struct Caso {
    int carga = CargaMensal;
    // Kept as text like the data column; rodar turns it into a number with toInt, which gives 0
    // for text that is not a number.
    QString ano = QStringLiteral("2017");
    // Used for the monthly load alone; planning rows pass an empty text here and rodar leaves the
    // month untouched.
    QString mes = QStringLiteral("01");
    // With N, project 2001 goes out as 02001; with S it goes out as 20001.
    QString zeroADireita = QStringLiteral("N");
};

// Sets up the load inside the executor's own context, held by reference, and then runs the
// generator on it. All settings have to be in place before e.rodar, which is the last step.
ResultadoGerador rodar(ExecutorGerador &e, const Caso &caso, const QString &arquivo, GeradorPPA gerador)
{
    ContextoGeracao &c = e.contexto();
    definirCarga(c, {.ano = caso.ano.toInt()});
    if (caso.carga != CargaMensal) {
        definirCarga(c, {.tipo = caso.carga});
    } else {
        // No load type is passed on this branch, so a monthly case rests on the type that the
        // helper or the context already supplies.
        definirCarga(c, {.mes = caso.mes});
    }
    alterarOpcoes(c, [&](OpcoesCarga &o) { o.CkZeroADireitaNoProjetoAtividade = caso.zeroADireita; });
    return e.rodar(arquivo, gerador);
}

// The column set shared by the tests that go through conferir. Names and types must match its
// QFETCH lines, and the values of a row must be streamed in this order; a mismatch shows up when
// the test runs, not when it compiles.
void colunas()
{
    QTest::addColumn<int>("carga");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("zeroADireita");
    QTest::addColumn<QStringList>("fixtura");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");
}

// Runs one data row from start to end: fetch, fill the database, generate, compare. A failed check
// macro returns from this helper and not from the calling slot, so a caller must not put steps
// after the call that count on success.
void conferir(const QString &arquivo, GeradorPPA gerador)
{
    QFETCH(int, carga);
    QFETCH(QString, ano);
    QFETCH(QString, mes);
    QFETCH(QString, zeroADireita);
    QFETCH(QStringList, fixtura);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    // Built anew for each data row, so settings changed by rodar do not carry over in the context
    // of the next case.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The && keeps the fixture from being inserted when the preparation failed, so the error text
    // shown belongs to the step that broke.
    QVERIFY2(preparar(e) && inserir(e, fixtura), qPrintable(e.erro()));
    const ResultadoGerador r = rodar(e, {carga, ano, mes, zeroADireita}, arquivo, gerador);
    // The records are compared even when no file is expected. A row with an error, such as the
    // program without a law, is still generated and shows up here while gravado is false.
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// The expected warning for a law missing from the registry. Fill it in two steps, as in
// arg(1).arg("850", "07"): the first call replaces %1, the second puts the law number in %2 and
// the law type in %3.
const QString LEI_PPA_AUSENTE =
    QStringLiteral("ADVERTENCIA|%1|Lei não esta cadastrada na tabela de Leis (Lei: '%2' - Tipo: '%3')|") +
    LEI_NAO_CADASTRADA_RESOLVER;

// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row found
// there. A slot without such a partner, like layouts and semTelaComCodigos, runs once. Renaming
// one half of a pair breaks the link without a compile error.
class TstPlanoPlurianual : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void ppa_data();
    void ppa();
    void programa_data();
    void programa();
    void projetoAtividade_data();
    void projetoAtividade();
    void produtoUnidadeMedida_data();
    void produtoUnidadeMedida();
    void ppaExecucao_data();
    void ppaExecucao();
    void alteracaoPPA_data();
    void alteracaoPPA();
    void alteracaoLDO_data();
    void alteracaoLDO();
    void semTelaComCodigos();
};

// Checks two things that must agree with the rest of the program: that the seven loads are bound
// to a generator, and that the fields of their layouts keep name, type, width and order.
// Generators are registered without the .XML ending, while layouts are looked up with it.
void TstPlanoPlurianual::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPlanoPlurianual(e.dados(), registro);
    // The name is passed as the failure message, so a missing binding says which load it belongs
    // to.
    for (const char *m : {"PPA", "PROGRAMA", "PROJETO_ATIVIDADE", "PRODUTO_UNIDADE_MEDIDA", "PPA_EXECUCAO",
                          "ALTERACAO_PPA", "ALTERACAO_LDO"})
        QVERIFY2(registro.vinculado(QLatin1String(m)), m);
    // clang-format off
    QCOMPARE(descreverLayout(e.dados().layout("PPA.XML")), QStringList({"FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "PPA_Exercicio:S:4", "PRAT_NUMERO:S:5", "PPA_ValorMetaFinanceira:S:17", "PPA_ValorMetaFisica:S:17", "LEI_Numero:S:10"}));
    QCOMPARE(descreverLayout(e.dados().layout("PROGRAMA.XML")), QStringList({"PRG_Codigo:S:4", "PRG_Descricao:S:120", "PRG_Objetivo:S:255", "PRG_ValorFinanceiro:S:17", "TPRG_Codigo:I:0", "LEI_Numero:S:10"}));
    // PRAT_Numero is five wide and gets its filler zero, while PRUM_Codigo carries the same
    // project number without it: the rows below show 02001 and 2001 side by side.
    QCOMPARE(descreverLayout(e.dados().layout("PROJETO_ATIVIDADE.XML")), QStringList({"PRAT_Numero:S:5", "PRG_Codigo:S:4", "ORG_Codigo:S:2", "PRAT_Descricao:S:120", "PRAT_Objetivo:S:255", "PRUM_Codigo:S:10", "TPRAT_Codigo:S:1"}));
    QCOMPARE(descreverLayout(e.dados().layout("PRODUTO_UNIDADE_MEDIDA.XML")), QStringList({"PRUM_Codigo:S:10", "UNMED_Codigo:S:2", "PRUM_DescricaoProduto:S:255"}));
    // Here the project number comes before the year, the reverse of PPA.XML. PPAEX_Competencia is
    // an integer, so the month stored as 04 comes out as 4.
    QCOMPARE(descreverLayout(e.dados().layout("PPA_EXECUCAO.XML")), QStringList({"FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "PRAT_Numero:S:5", "PPA_Exercicio:S:4", "PPAEX_Competencia:I:0", "PPAEX_PercMetaFinanceira:S:6", "PPAEX_PercMetaFisica:S:6"}));
    QCOMPARE(descreverLayout(e.dados().layout("ALTERACAO_PPA.XML")), QStringList({"FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "PPA_Exercicio:S:4", "PRAT_Numero:S:5", "ALTPPA_Data:S:10", "ALTPPA_TipoMetaFinanceira:S:1", "ALTPPA_TipoMetaFisica:S:1", "ALTPPA_ValorMetaFinanceira:S:17", "ALTPPA_ValorMetaFisica:S:17", "LEI_Numero:S:10"}));
    // The same fields as ALTERACAO_PPA.XML less PPA_Exercicio, so its rows are one value shorter.
    QCOMPARE(descreverLayout(e.dados().layout("ALTERACAO_LDO.XML")), QStringList({"FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "PRAT_Numero:S:5", "ALTLDO_Data:S:10", "ALTLDO_TipoMetaFinanceira:S:1", "ALTLDO_TipoMetaFisica:S:1", "ALTLDO_ValorMetaFinanceira:S:17", "ALTLDO_ValorMetaFisica:S:17", "LEI_Numero:S:10"}));
    // clang-format on
}

// Rows for PPA.XML. The planning load writes one record per plan year of an action, the monthly
// load one for an action included by a law of the month. The parentheses around the fixture lists
// are needed: without them each << would stream the next statement into the data row instead of
// adding it to the list.
void TstPlanoPlurianual::ppa_data()
{
    // The columns have to exist before the first newRow.
    colunas();
    // Copies of type int, because Qt Test compares the type of a streamed value with that of its
    // column, and carga is an int column.
    const int P = PecasPlanejamento, M = CargaMensal;
    // The four places stand for 2014 to 2017, amounts in ano and physical targets in meta. 2015
    // has a target of 20 but amount 0, and 2016 has amount 300 but target 0, so just 2014 and 2017
    // are expected in the file.
    const Acao quatroAnos{.ano = {"100", "0", "300", "400.5"}, .meta = {"10", "20", "0", "40"}};
    // clang-format off
    QTest::newRow("planejamento: só os anos com as duas metas") << P << "2017" << "" << "N" << (planoPPA() << acao(quatroAnos)) << QStringList{"10|301|0010|2014|02001|100.00|10.00|00850/2013", "10|301|0010|2017|02001|400.50|40.00|00850/2013"} << QStringList{} << true;
    QTest::newRow("planejamento: zero à direita") << P << "2017" << "" << "S" << (planoPPA() << acao(quatroAnos)) << QStringList{"10|301|0010|2014|20001|100.00|10.00|00850/2013", "10|301|0010|2017|20001|400.50|40.00|00850/2013"} << QStringList{} << true;
    // All four years have both targets, so the final year of the law, 2017, is what keeps the
    // action out. The next case runs the same law for 2016 and gets its row.
    QTest::newRow("planejamento 2017: lei sem ANOFIM 2099 fica de fora") << P << "2017" << "" << "N" << QStringList{lei({.anoFinal = "2017"}), programaPlano({}), cadastrada(850, 2013, "07"), acao({.ano = {"1", "1", "1", "1"}, .meta = {"1", "1", "1", "1"}})} << QStringList{} << QStringList{} << false;
    QTest::newRow("planejamento 2016: todas as leis do módulo") << P << "2016" << "" << "N" << QStringList{lei({.anoFinal = "2017"}), programaPlano({}), cadastrada(850, 2013, "07"), acao({.ano = {"1", "0", "0", "0"}, .meta = {"1", "0", "0", "0"}})} << QStringList{"10|301|0010|2014|02001|1.00|1.00|00850/2013"} << QStringList{} << true;
    QTest::newRow("planejamento: programa fora do PPA") << P << "2017" << "" << "N" << QStringList{lei({}), programaPlano({.ppa = "N"}), cadastrada(850, 2013, "07"), acao({.ano = {"1", "1", "1", "1"}, .meta = {"1", "1", "1", "1"}})} << QStringList{} << QStringList{} << false;
    QTest::newRow("planejamento: outra entidade") << P << "2017" << "" << "N" << (planoPPA() << acao({.empresa = 2, .ano = {"1", "1", "1", "1"}, .meta = {"1", "1", "1", "1"}})) << QStringList{} << QStringList{} << false;
    // A warning does not hold the file back: the row keeps the law number from the plan, and
    // gravado stays true.
    QTest::newRow("planejamento: lei fora do cadastro é advertência") << P << "2017" << "" << "N" << QStringList{lei({}), programaPlano({}), acao({.ano = {"1", "0", "0", "0"}, .meta = {"1", "0", "0", "0"}})} << QStringList{"10|301|0010|2014|02001|1.00|1.00|00850/2013"} << QStringList{LEI_PPA_AUSENTE.arg(1).arg("850", "07")} << true;
    // The amount of 9 given for 2017 must not reach this file: the monthly row announces the
    // action with 0.00 in both targets. Its amounts are covered by the type 4 cases of
    // ALTERACAO_PPA.XML.
    QTest::newRow("mensal: ação incluída por lei do mês, metas zeradas") << M << "2017" << "01" << "N" << (planoPPA() + leisDeJaneiro() << acao({.codigo = 3, .lei = 3, .tipo = "IN", .ano = {"0", "0", "0", "9"}})) << QStringList{"10|301|0010|2017|02001|0.00|0.00|00901/2017"} << QStringList{} << true;
    QTest::newRow("mensal: lei de outro mês") << M << "2017" << "02" << "N" << (planoPPA() + leisDeJaneiro() << acao({.codigo = 3, .lei = 3, .tipo = "IN"})) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstPlanoPlurianual::ppa()
{
    conferir(QStringLiteral("PPA.XML"), PPA);
}

// Rows for PROGRAMA.XML, one record per program with its summed appropriation and a single law.
// Most of the cases guard against two kinds of duplication: a sum multiplied by joined rows, and a
// program repeated for each law that touched it.
void TstPlanoPlurianual::programa_data()
{
    colunas();
    const int P = PecasPlanejamento, M = CargaMensal;
    // O log guarda os textos sem os brancos finais (o RESOLVER desta entrada termina num branco).
    const QString objetivoVazio = QStringLiteral(
        "ERRO|1|Objetivo do Programa não pode ser vazio|Módulo Orçamento > Despesa > Metas e Indicadores");
    // When both texts are missing, the objective is reported before the name, and the expected
    // list depends on that order.
    const QString nomeVazio = QStringLiteral(
        "ERRO|1|Nome do Programa não pode ser vazio|Módulo Orçamento > Despesa > Tabela da Despesa");
    // clang-format off
    QTest::newRow("planejamento: dotação somada do programa") << P << "2017" << "" << "N" << (planoPPA() << programaOrcamento("0010", "SAÚDE", "ATENDER") << orcada(1, "0010", "1000") << orcada(2, "0010", "500.25")) << QStringList{"0010|SAÚDE|ATENDER|1500.25|1|00850/2013"} << QStringList{} << true;
    // Program 0030 has no row in the plan, so its law field stays empty and the error stops the
    // file. The source type 3 comes out as 2.
    QTest::newRow("planejamento: tipo 2 e sem lei no plano") << P << "2017" << "" << "N" << QStringList{programaOrcamento("0030", "APOIO", "APOIAR", "3"), orcada(1, "0030", "10")} << QStringList{"0030|APOIO|APOIAR|10.00|2|"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|PPA > Lei do PPA > Campo Lei e Data da Lei ou verifique se todas as leis foram importadas e existem no menu Alterações."} << false;
    // Both errors are expected from a single run: the first one does not end the checks on the
    // record.
    QTest::newRow("planejamento: sem objetivo nem nome") << P << "2017" << "" << "N" << (planoPPA() << programaOrcamento("0010", nullptr, nullptr) << orcada(1, "0010", "1")) << QStringList{"0010|||1.00|1|00850/2013"} << QStringList{objetivoVazio, nomeVazio} << false;
    // 1000 and 500 from the budget plus 100 and 200 from the two new budget lines give 1800.00.
    // Counting the budget once per new line would give 3300.00.
    QTest::newRow("mensal: duas fichas alteradas, a dotação conta uma vez") << M << "2017" << "01" << "N" << (planoPPA() + leisDeJaneiro() + ficha(10, "0010", nullptr, "2017-01-20", "100") + ficha(11, "0010", nullptr, "2017-01-21", "200") << programaPlano({.codigo = 3, .lei = 4, .tipo = "AL"}) << programaOrcamento("0010", "SAÚDE", "ATENDER") << orcada(1, "0010", "1000") << orcada(2, "0010", "500")) << QStringList{"0010|SAÚDE|ATENDER|1800.00|1|00902/2017"} << QStringList{} << true;
    // A program has a PPA_PROGRAMA row for each plan law that touched it: the file has one row per program,
    // its appropriation once, with one law.
    QTest::newRow("planejamento: versão do plano e alteração, a lei do plano") << P << "2017" << "" << "N" << (planoPPA() + leisDeJaneiro() << programaPlano({.codigo = 3, .lei = 4, .tipo = "AL"}) << programaOrcamento("0010", "SAÚDE", "ATENDER") << orcada(1, "0010", "50000")) << QStringList{"0010|SAÚDE|ATENDER|50000.00|1|00850/2013"} << QStringList{} << true;
    // Two plan rows for the program, but one law between them: the amount must stay 50000.00
    // instead of doubling, and no warning is due because there is no choice of law to report.
    QTest::newRow("planejamento: duas versões com a mesma lei, a dotação uma vez") << P << "2017" << "" << "N" << (planoPPA() << programaPlano({.codigo = 2}) << programaOrcamento("0010", "SAÚDE", "ATENDER") << orcada(1, "0010", "50000")) << QStringList{"0010|SAÚDE|ATENDER|50000.00|1|00850/2013"} << QStringList{} << true;
    // This fixture leaves planoPPA out, so there is no original plan row to prefer. Law 902 of 18
    // January wins over 901 of 16 January, and the warning lists the laws with the newest first.
    QTest::newRow("planejamento: sem versão do plano, a lei mais recente, com advertência") << P << "2017" << "" << "N" << (leisDeJaneiro() << programaPlano({.codigo = 3, .lei = 4, .tipo = "AL"}) << programaPlano({.codigo = 5, .lei = 3, .tipo = "IN"}) << programaOrcamento("0010", "SAÚDE", "ATENDER") << orcada(1, "0010", "50000")) << QStringList{"0010|SAÚDE|ATENDER|50000.00|1|00902/2017"} << QStringList{"ADVERTENCIA|1|Programa 0010 com mais de uma lei no PPA (00902/2017, 00901/2017): vai no arquivo a Lei 00902/2017, a mais recente.|PPA > Programas > Programas - Metas - Ações"} << true;
    // Both laws changed the program in January; 904, dated the 25th, is later than 902. The amount
    // is 1000 plus 100, not counted again for the second law.
    QTest::newRow("mensal: duas leis do mês alteram o programa, a mais recente") << M << "2017" << "01" << "N" << (planoPPA() + leisDeJaneiro() + ficha(10, "0010", nullptr, "2017-01-20", "100") << lei({.codigo = 6, .tipo = "AL", .numero = "904", .data = "2017-01-25", .vigencia = "2017-01-25"}) << cadastrada(904, 2017, "14") << programaPlano({.codigo = 3, .lei = 4, .tipo = "AL"}) << programaPlano({.codigo = 6, .lei = 6, .tipo = "AL"}) << programaOrcamento("0010", "SAÚDE", "ATENDER") << orcada(1, "0010", "1000")) << QStringList{"0010|SAÚDE|ATENDER|1100.00|1|00904/2017"} << QStringList{"ADVERTENCIA|1|Programa 0010 alterado por mais de uma lei no mês (00904/2017, 00902/2017): vai no arquivo a Lei 00904/2017, a mais recente.|PPA > Programas > Programas - Metas - Ações"} << true;
    // The budget line falls in January, but the program is tied just to law 850 of 2013. Without a
    // law of the month there is no record, and that is not an error.
    QTest::newRow("mensal: lei do programa de outro mês") << M << "2017" << "01" << "N" << (planoPPA() + ficha(10, "0010", nullptr, "2017-01-20", "100") << programaOrcamento("0010", "SAÚDE", "ATENDER") << orcada(1, "0010", "1000")) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstPlanoPlurianual::programa()
{
    conferir(QStringLiteral("PROGRAMA.XML"), PROGRAMA);
}

// Rows for PROJETO_ATIVIDADE.XML. The planning load starts from the actions of the plan; the
// monthly load starts from budget lines created in the month whose project was also registered in
// it.
void TstPlanoPlurianual::projetoAtividade_data()
{
    colunas();
    const int P = PecasPlanejamento, M = CargaMensal;
    // clang-format off
    QTest::newRow("planejamento: um órgão por projeto e programa") << P << "2017" << "" << "N" << (planoPPA() << projeto({}) << acao({}) << acao({.codigo = 2, .orgao = "03"})) << QStringList{"02001|0010|02|MANUTENÇÃO DO GABINETE|MANUTENÇÃO DO GABINETE|2001|2"} << QStringList{} << true;
    // Source type 5 has no match and falls back to 9, where the default project of the case above
    // gives 2.
    QTest::newRow("planejamento: tipo desconhecido é 9, zero à direita") << P << "2017" << "" << "S" << (planoPPA() << projeto({.tipo = "5"}) << acao({})) << QStringList{"20001|0010|02|MANUTENÇÃO DO GABINETE|MANUTENÇÃO DO GABINETE|2001|9"} << QStringList{} << true;
    // Planning needs at least one action, so an empty result is logged as an error. The monthly
    // cases with no rows expect an empty log.
    QTest::newRow("planejamento: sem ações") << P << "2017" << "" << "N" << planoPPA() << QStringList{} << QStringList{"ERRO|0|Projeto Atividade esta sem lançamento e é necessário.|PPA > Programas > Programas - Metas - Ações"} << false;
    // The agency 03 comes from the budget line, and project 1003 is filled out to 01003.
    QTest::newRow("mensal: ficha nova de projeto cadastrado no mês") << M << "2017" << "01" << "N" << (ficha(50, "0010", "1003", "2017-01-25", "100", 1, "03") << projeto({.projativ = "1003", .nome = "POSTO", .tipo = "1", .cadastro = "2017-01-25"})) << QStringList{"01003|0010|03|POSTO|POSTO|1003|1"} << QStringList{} << true;
    // The budget holds the same line number, 50, so the line is not new even though its date and
    // the project's both fall in January.
    QTest::newRow("mensal: ficha do orçamento fica de fora") << M << "2017" << "01" << "N" << (ficha(50, "0010", "1003", "2017-01-25", "100") << orcada(50, "0010", "1") << projeto({.projativ = "1003", .cadastro = "2017-01-25"})) << QStringList{} << QStringList{} << false;
    // The line is from January but the project was registered on 1 February, so one date in the
    // month is not enough.
    QTest::newRow("mensal: projeto de outro mês") << M << "2017" << "01" << "N" << (ficha(50, "0010", "1003", "2017-01-25", "100") << projeto({.projativ = "1003", .cadastro = "2017-02-01"})) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstPlanoPlurianual::projetoAtividade()
{
    conferir(QStringLiteral("PROJETO_ATIVIDADE.XML"), PROJETO_ATIVIDADE);
}

// Rows for PRODUTO_UNIDADE_MEDIDA.XML, which takes the unit and the indicator from the project and
// gives the unit as a two-digit code.
void TstPlanoPlurianual::produtoUnidadeMedida_data()
{
    colunas();
    const int P = PecasPlanejamento, M = CargaMensal;
    // clang-format off
    QTest::newRow("planejamento: código do Tribunal com dois dígitos") << P << "2017" << "" << "N" << (planoPPA() << projeto({}) << acao({})) << QStringList{"2001|01|GABINETE MANTIDO"} << QStringList{} << true;
    // The unknown unit ZZ yields 00 and the missing indicator an empty field. The record is still
    // built, but its two errors keep the file from being written.
    QTest::newRow("planejamento: unidade sem código e sem indicador") << P << "2017" << "" << "N" << (planoPPA() << projeto({.unidade = "ZZ", .indicador = nullptr}) << acao({})) << QStringList{"2001|00|"} << QStringList{"ERRO|1|Unidade de Medida do TCE/MT do Indicador da Ação n.º 2001 não Informado|Módulo Conta > Cadastro Auxiliares > 12 - Produtos > Unidade de Medida de Produtos > Campo Unidade de Medida TCE.ZZ", "ERRO|1|Indicador da Ação n.º 2001 não Informado|Módulo PPA/LDO > Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial"} << false;
    QTest::newRow("mensal: ficha nova do mês") << M << "2017" << "01" << "N" << (ficha(50, "0010", "1003", "2017-01-25", "100") << projeto({.projativ = "1003", .unidade = "KG", .indicador = "POSTO", .cadastro = "2017-01-25"})) << QStringList{"1003|14|POSTO"} << QStringList{} << true;
    // clang-format on
}

void TstPlanoPlurianual::produtoUnidadeMedida()
{
    conferir(QStringLiteral("PRODUTO_UNIDADE_MEDIDA.XML"), PRODUTO_UNIDADE_MEDIDA);
}

// Has its own columns because the data comes from a file in the database folder and not from
// inserted rows. Months 04, 08 and 12 close a four-month period and must find data, or an error is
// logged; 01 and 11 stay empty and silent even with the file present.
void TstPlanoPlurianual::ppaExecucao_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("comArquivo");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");
    const QString semPPA =
        QStringLiteral("ERRO|0|Não foi encontrado o PPA Execução cadastrado neste Periodo.|Menu Aplic > "
                       "Lançamento Manual > 17 - PPA > Percentual Atualizado");
    // clang-format off
    QTest::newRow("janeiro: nada, sem log") << "01" << true << QStringList{} << QStringList{} << false;
    QTest::newRow("novembro: nada, sem log") << "11" << true << QStringList{} << QStringList{} << false;
    QTest::newRow("abril: a linha da entidade e do mês") << "04" << true << QStringList{"10|301|0010|02001|2017|4|12.50|100.00"} << QStringList{} << true;
    // The file does have an August row, but it belongs to entity 2, so the result is the same
    // error as for a missing file.
    QTest::newRow("agosto: só outra entidade e outro mês") << "08" << true << QStringList{} << QStringList{semPPA} << false;
    QTest::newRow("dezembro sem o arquivo") << "12" << false << QStringList{} << QStringList{semPPA} << false;
    // clang-format on
}

// Places the configuration and the data file where the generator looks for them, then runs the
// load for the month of the row. The folder ARQ2017, the year in the INI and the year in the rows
// have to agree.
void TstPlanoPlurianual::ppaExecucao()
{
    QFETCH(QString, mes);
    QFETCH(bool, comArquivo);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(preparar(e), qPrintable(e.erro()));
    // The suite INI in the program's folder names the database folder; PPAExecucao.XML lies in it.
    const QString base = SistemaArquivos::pastaPrograma() + QStringLiteral("base/");
    QVERIFY(QDir().mkpath(base + QStringLiteral("ARQ2017")));
    QFile ini(SistemaArquivos::pastaPrograma() + QStringLiteral("VORN.INI"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + base.toUtf8() + "\r\n");
    // Closed before the generator runs, so the buffered text is on disk when the INI is read.
    ini.close();
    if (comArquivo) {
        // The month is a two-character text in this table, while the output layout has it as an
        // integer; the April case covers the change from 04 to 4.
        TabelaMemoria t({DefCampo::inteiro("Empresa"), DefCampo::texto("FN_Codigo", 2),
                         DefCampo::texto("SFN_Codigo", 3), DefCampo::texto("PRG_Codigo", 4),
                         DefCampo::texto("PRAT_Numero", 5), DefCampo::texto("PPA_Exercicio", 4),
                         DefCampo::texto("PPA_Competencia", 2), DefCampo::real("PPAEX_PercMetaFinanceira"),
                         DefCampo::real("PPAEX_PercMetaFisica")});
        // The one row April should pick: 12.5 and 100.0 come out as 12.50 and 100.00, and project
        // 2001 as 02001.
        t.acrescentar({1, "10", "301", "0010", "2001", "2017", "04", 12.5, 100.0});
        t.acrescentar({2, "10", "301", "0010", "2001", "2017", "08", 1.0, 1.0});
        t.acrescentar({1, "10", "301", "0010", "2001", "2017", "12", 1.0, 1.0});
        t.mesclarAlteracoes();
        salvarPacote(t, base + QStringLiteral("ARQ2017/PPAExecucao.XML"), FormaPacote::XmlUtf8);
    }
    definirCarga(e.contexto(), {.mes = mes});
    const ResultadoGerador r = e.rodar(QStringLiteral("PPA_EXECUCAO.XML"), PPA_EXECUCAO);
    QCOMPARE(linhas(r.registros), registros);
    QCOMPARE(textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// Rows for ALTERACAO_PPA.XML, one record per year whose targets changed. The expected type codes
// are 1 for an increase, 2 for a decrease, 0 for no change and 4 for an action that a law
// included. The amount is written without its sign: -1500.5 becomes type 2 with 1500.50.
void TstPlanoPlurianual::alteracaoPPA_data()
{
    colunas();
    const int M = CargaMensal;
    // Later rows wrap it in QStringList(base) because << changes the list on its left. Without the
    // copy, the statements of one case would pile up in the cases after it.
    QStringList base = planoPPA() + leisDeJaneiro();
    // clang-format off
    QTest::newRow("redução da meta financeira de 2015") << M << "2017" << "01" << "N" << (QStringList(base) << acao({}) << alteracao({.ano = {"0", "-1500.5", "0", "0"}})) << QStringList{"10|301|0010|2015|02001|20/01/2017|2|0|1500.50|0.00|00902/2017"} << QStringList{} << true;
    QTest::newRow("aumento das duas metas de 2017") << M << "2017" << "01" << "S" << (QStringList(base) << acao({}) << alteracao({.ano = {"0", "0", "0", "10"}, .meta = {"0", "0", "0", "2"}})) << QStringList{"10|301|0010|2017|20001|20/01/2017|1|1|10.00|2.00|00902/2017"} << QStringList{} << true;
    QTest::newRow("alteração sem mudança não é gravada") << M << "2017" << "01" << "N" << (QStringList(base) << acao({}) << alteracao({})) << QStringList{} << QStringList{} << false;
    // The included action has no earlier value to compare with, so both types are 4 and the full
    // amounts are written. Its law, 901, gives the date 16/01/2017.
    QTest::newRow("ação incluída por outra lei: tipo 4") << M << "2017" << "01" << "N" << (QStringList(base) << acao({.codigo = 3, .lei = 3, .tipo = "IN", .ano = {"0", "0", "0", "250000"}, .meta = {"0", "0", "0", "1"}})) << QStringList{"10|301|0010|2017|02001|16/01/2017|4|4|250000.00|1.00|00901/2017"} << QStringList{} << true;
    // The number 850 is the same as that of the plan law, and just the year differs. Comparing
    // laws by number alone would take this action for part of the original plan and lose the row.
    QTest::newRow("ação incluída pela lei 850/2017, não a do PPA (850/2013): tipo 4") << M << "2017" << "01" << "N" << (QStringList(base) << lei({.codigo = 6, .tipo = "IN", .numero = "850", .data = "2017-01-16", .vigencia = "2017-01-16"}) << cadastrada(850, 2017, "14") << acao({.codigo = 3, .lei = 6, .tipo = "IN", .ano = {"0", "0", "0", "250000"}, .meta = {"0", "0", "0", "1"}})) << QStringList{"10|301|0010|2017|02001|16/01/2017|4|4|250000.00|1.00|00850/2017"} << QStringList{} << true;
    // With zero in both targets there is nothing to report, although the law itself belongs to the
    // month.
    QTest::newRow("ação incluída sem metas não é gravada") << M << "2017" << "01" << "N" << (QStringList(base) << acao({.codigo = 3, .lei = 3, .tipo = "IN"})) << QStringList{} << QStringList{} << false;
    QTest::newRow("ação excluída nunca aparece") << M << "2017" << "01" << "N" << (QStringList(base) << acao({}) << alteracao({.situacao = "EX", .ano = {"5", "5", "5", "5"}})) << QStringList{} << QStringList{} << false;
    QTest::newRow("lei em vigor em outro mês") << M << "2017" << "02" << "N" << (QStringList(base) << acao({}) << alteracao({.ano = {"0", "7", "0", "0"}})) << QStringList{} << QStringList{} << false;
    QTest::newRow("programa fora do PPA") << M << "2017" << "01" << "N" << (QStringList(base) << programaPlano({.codigo = 2, .ppa = "N", .ldo = "S"}) << acao({.programa = 2}) << alteracao({.programa = 2, .ano = {"0", "7", "0", "0"}})) << QStringList{} << QStringList{} << false;
    // Law 902 is added without its registry entry, so the lookup under type 14 fails. As in
    // PPA.XML, this is a warning and the row is still written.
    QTest::newRow("lei de alteração fora do cadastro") << M << "2017" << "01" << "N" << (planoPPA() << lei({.codigo = 4, .tipo = "AL", .numero = "902", .data = "2017-01-18", .vigencia = "2017-01-20"}) << acao({}) << alteracao({.ano = {"0", "7", "0", "0"}})) << QStringList{"10|301|0010|2015|02001|20/01/2017|1|0|7.00|0.00|00902/2017"} << QStringList{LEI_PPA_AUSENTE.arg(1).arg("902", "14")} << true;
    // clang-format on
}

void TstPlanoPlurianual::alteracaoPPA()
{
    conferir(QStringLiteral("ALTERACAO_PPA.XML"), ALTERACAO_PPA);
}

// Rows for ALTERACAO_LDO.XML. They follow the PPA alterations, but the program must be marked for
// the LDO, and an unchanged physical target leaves its value empty instead of 0.00.
void TstPlanoPlurianual::alteracaoLDO_data()
{
    colunas();
    const int M = CargaMensal;
    // Adds what the shared plan lacks: program 0020, marked for the LDO and not for the PPA, and
    // the LDO law 880 for 2017. Cases that expect a row point to it with programa = 2.
    QStringList base = planoPPA() + leisDeJaneiro()
                       << programaPlano({.codigo = 2, .programa = "0020", .ppa = "N", .ldo = "S"})
                       << lei({.codigo = 2,
                               .modulo = "LDO",
                               .numero = "880",
                               .data = "2016-07-15",
                               .anoInicial = "2017",
                               .anoFinal = "2017",
                               .vigencia = "2017-01-01"});
    // clang-format off
    QTest::newRow("meta financeira sobe 300, física sem mudança: valor vazio") << M << "2017" << "01" << "N" << (QStringList(base) << acao({.programa = 2}) << alteracao({.lei = 5, .programa = 2, .ano = {"0", "0", "0", "300"}})) << QStringList{"10|301|0020|02001|20/01/2017|1|0|300.00||00903/2017"} << QStringList{} << true;
    // Same change as the case above, but on the default program, which is not part of the LDO.
    QTest::newRow("programa fora da LDO") << M << "2017" << "01" << "N" << (QStringList(base) << acao({}) << alteracao({.lei = 5, .ano = {"0", "0", "0", "300"}})) << QStringList{} << QStringList{} << false;
    // An included action writes its physical target as 0.00, unlike the unchanged one above, which
    // is left empty. The warning arises because 901 is registered under 07 and 14 but not under
    // 13.
    QTest::newRow("ação incluída por lei que não é a da LDO") << M << "2017" << "01" << "N" << (QStringList(base) << acao({.codigo = 3, .programa = 2, .lei = 3, .tipo = "IN", .ano = {"0", "0", "0", "5"}})) << QStringList{"10|301|0020|02001|16/01/2017|4|4|5.00|0.00|00901/2017"} << QStringList{LEI_PPA_AUSENTE.arg(1).arg("901", "13")} << true;
    // clang-format on
}

void TstPlanoPlurianual::alteracaoLDO()
{
    conferir(QStringLiteral("ALTERACAO_LDO.XML"), ALTERACAO_LDO);
}

// Runs the planning load with the headless policy, where a missing program name is logged but the
// file is written all the same. With the default policy, the similar case in programa_data expects
// gravado to be false.
void TstPlanoPlurianual::semTelaComCodigos()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The objective is filled in and just the name is null, so exactly one log row is due.
    QVERIFY2(preparar(e) && inserir(e, planoPPA() << programaOrcamento("0010", nullptr, "ATENDER")
                                                  << orcada(1, "0010", "1")),
             qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = PecasPlanejamento});
    const ResultadoGerador r = e.rodar(QStringLiteral("PROGRAMA.XML"), PROGRAMA);
    // Errors do not stop the headless run's file.
    QVERIFY(r.gravado);
    const TabelaMemoria &log = e.tabelaLog();
    // Checked before row 0 is read: QCOMPARE leaves the test on failure, so the lines below can
    // count on the row being there.
    QCOMPARE(log.quantidade(), 1);
    QCOMPARE(log.texto(0, "erro"), QStringLiteral("PROGRAMA.00002"));
    QCOMPARE(log.texto(0, "descricao"), QStringLiteral("Programa"));
    QCOMPARE(log.texto(0, "problema"), QStringLiteral("Nome do Programa não pode ser vazio"));
}

} // namespace

QTEST_GUILESS_MAIN(TstPlanoPlurianual)
#include "tst_planoplurianual.moc"
