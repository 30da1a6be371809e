// LOA.XML, LOA_UG_DETALHE.XML e DOTACAO.XML: a lei do orçamento com os totais do município, o orçamento
// de cada entidade e as dotações aprovadas (planejamento) ou abertas por crédito no mês (carga mensal),
// com as opções de zeros à direita, o nível de detalhamento e a destinação de recursos.
#include "ExecutorGerador.h"
#include "FixturaOrcamento.h"
#include "Orcamento.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QTest>

namespace {

using namespace fixtura;

// For CargaMensal the context stays as the executor built it, so the monthly rows below rest on
// its defaults; another type replaces the load definition.
void configurarCarga(ExecutorGerador &e, int tipo)
{
    if (tipo != CargaMensal) {
        definirCarga(e.contexto(), {.tipo = tipo});
    }
}

// Resolution text of the missing-law warning. The log is compared as whole strings, so the
// spelling has to match the generator's letter for letter, including "tambem" without its accent.
const QString LEI_NAO_CADASTRADA_DICA = QStringLiteral(
    "Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, "
    "06 = LDO, 07 = PPA)");

// Qt Test calls a slot once per row of the slot with the same name plus _data, so loa and dotacao
// run many times while layouts and loaUgDetalhe run once. Every run builds its own ExecutorGerador
// and prepares its own data, so a row can be run alone.
class TstOrcamento : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void loa_data();
    void loa();
    void loaUgDetalhe();
    void dotacao_data();
    void dotacao();
};

void TstOrcamento::layouts()
{
    // One registration call is checked from two sides: the methods it binds in registro and the
    // field layouts it leaves in e.dados().
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresRegistrosPlanejamento(e.dados(), registro);
    // These are method names, without .XML. AUTORIZACAO_ABERTURA_CREDITO_PLANEJ is bound as a
    // method but has no layout in the list below, which is why there are ten methods and nine
    // files.
    for (const char *metodo : {"LOA", "LOA_UG_DETALHE", "DOTACAO", "ALTERACAO_LOA", "DECRETO",
                               "AUTORIZACAO_ABERTURA_CREDITO", "AUTORIZACAO_ABERTURA_CREDITO_PLANEJ",
                               "UG_DESPESA", "LRF_CRONOGRAMA_DESEMBOLSO", "TRANSFERENCIA_FINANCEIRA_PRVST"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(metodo)), metodo);

    // clang-format off
    const QList<std::pair<QString, QStringList>> esperados{
        {"LOA.XML", {"LOA_AnoExercicio:S:4", "LEI_Numero:S:10", "LOA_PercARO:S:6", "LOA_PercCredSup:S:6", "LOA_TOTALDESPESA:S:17", "LOA_TOTALRECEITA:S:17"}},
        {"LOA_UG_DETALHE.XML", {"LOA_AnoExercicio:S:4", "UG_CODIGO:S:7", "ORCINI_VALORDESPESA:S:17", "ORCINI_VALORRECEITA:S:17"}},
        {"DOTACAO.XML", {"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "PRAT_Numero:S:5", "CTEC_Codigo:S:1", "NDESP_Codigo:S:1", "MDAP_Codigo:S:2", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2", "DOT_MesCriacao:S:2", "DOT_ValorOrcado:S:17", "DOT_CodigoResumido:S:51", "DOT_NivelDetalhamento:I:0", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_CODIGO:S:6", "DESTREC_OUTRO:S:60"}},
        {"ALTERACAO_LOA.XML", {"LOA_AnoExercicio:S:4", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "PRAT_Numero:S:5", "CTEC_Codigo:S:1", "NDESP_Codigo:S:1", "MDAP_Codigo:S:2", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2", "FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "AORC_Data:S:10", "LEI_Numero:S:10", "DECR_Numero:S:10", "ALTLOA_TipoAlteracao:I:0", "ALTLOA_TipoRecursos:S:1", "ALTLOA_Valor:S:17", "DRIDS_CODIGO:S:1", "DRGRP_CODIGO:S:1", "DRESP_CODIGO:S:2", "DESTREC_CODIGO:S:6"}},
        {"DECRETO.XML", {"DECR_Numero:S:10", "LEI_Numero:S:10", "DECR_Data:S:10", "DECR_Tipo:S:1", "DECR_NomeArqPDF:S:21", "LEI_NumeroDecrAlterado:S:10", "DECR_NumeroAlterado:S:10", "DECR_DataPublicacao:S:10", "DECR_VeicComunicacao:S:255"}},
        {"AUTORIZACAO_ABERTURA_CREDITO.XML", {"LEI_Numero:S:10", "ABC_Tipo:S:1", "ABC_ValorAutorizado:S:17"}},
        {"UG_DESPESA.XML", {"UG_Codigo:S:7", "FN_Codigo:S:2", "SFN_Codigo:S:3", "CTEC_Codigo:S:1", "NDESP_Codigo:S:1", "MDAP_Codigo:S:2", "ELDE_Codigo:S:2", "UGDESP_MesReferencia:S:2", "UGDESP_Valor:S:17", "UGDESP_CodigoResumido:S:24"}},
        {"LRF_CRONOGRAMA_DESEMBOLSO.XML", {"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "FN_Codigo:S:2", "SFN_Codigo:S:3", "PRG_Codigo:S:4", "PRAT_Numero:S:5", "CTEC_Codigo:S:1", "NDESP_Codigo:S:1", "MDAP_Codigo:S:2", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2", "LRFCD_MesReferencia:S:2", "LRFCD_Valor:S:17", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_CODIGO:S:6"}},
        {"TRANSFERENCIA_FINANCEIRA_PRVST.XML", {"TTRF_Tipo:S:1", "TRFPREV_Cod_Entidade:S:7", "TRFPREV_Valor:S:17"}},
    };
    // clang-format on
    for (const auto &[arquivo, campos] : esperados)
        QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(arquivo)), campos);
}

// The fields of a record are joined by "|" in layout order. The log entries are joined the same
// way: status, a number, description and resolution. The gravado column is separate because a
// record can be built and still not be written.
void TstOrcamento::loa_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Two entities share the budget so that a total limited to one of them shows up: expenditure
    // is 1000.00 + 500.50 = 1500.50, and the revenue of 300.25 belongs to entity 2 alone.
    const Linhas orcamento{orcada({.ficha = 1, .dotac = "1000.00"}),
                           orcada({.ficha = 2, .empresa = 2, .dotac = "500.50"}),
                           sql("INSERT INTO RECORC (FICHA, EMPRESA, TOTOR) VALUES (1, 2, 300.25)")};
    // clang-format off
    QTest::newRow("lei cadastrada: totais de todas as entidades") << int(CargaMensal) << (orcamento + Linhas{parametros("7", jan(5), "12.5"), lei(1, 7, 2017, "05")}) << QStringList{"2017|00007/2017|0.00|12.50|1500.50|300.25"} << QStringList{} << true;
    QTest::newRow("planejamento: a mesma linha") << int(PecasPlanejamento) << (orcamento + Linhas{parametros("7", jan(5)), lei(2, 7, 2017, "05")}) << QStringList{"2017|00007/2017|0.00|10.00|1500.50|300.25"} << QStringList{} << true;
    // Law 7 of 2017 exists but with nature 06, so the lookup for 05 fails. That is a warning: the
    // record keeps 00007/2017 and the file is still written.
    QTest::newRow("lei de outra natureza: advertência") << int(CargaMensal) << (orcamento + Linhas{parametros("7", jan(5)), lei(1, 7, 2017, "06")}) << QStringList{"2017|00007/2017|0.00|10.00|1500.50|300.25"} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '7' - Tipo: '05')|" + LEI_NAO_CADASTRADA_DICA} << true;
    // The year in LEI_Numero comes from the law's date. With a null date the field is empty, not a
    // number without a year, and the error stops the writing although the record was built.
    QTest::newRow("lei sem data: vazia, com erro") << int(CargaMensal) << (orcamento + Linhas{parametros("7", QDate())}) << QStringList{"2017||0.00|10.00|1500.50|300.25"} << QStringList{"ERRO|1|Lei/Ano não pode ser vazio|Orçamento > Parâmetros > Orçamentário"} << false;
    // A SUM over no rows is null in SQL; the expected record has 0.00 in both totals, not empty
    // fields.
    QTest::newRow("sem orçamento: totais zerados") << int(CargaMensal) << Linhas{parametros("7", jan(5)), lei(1, 7, 2017, "05")} << QStringList{"2017|00007/2017|0.00|10.00|0.00|0.00"} << QStringList{} << true;
    // Without the parameters row there is no record at all, and the absence is silent: nothing is
    // logged and no file is written.
    QTest::newRow("sem parâmetros: nada") << int(CargaMensal) << orcamento << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstOrcamento::loa()
{
    QFETCH(int, tipo);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    configurarCarga(e, tipo);

    const ResultadoGerador r = e.rodar(QStringLiteral("LOA.XML"), LOA);
    // The built records and the log are compared before the gravado flag, so a failing row shows
    // the wrong content first.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    // What reaches the file must equal what was built. When nothing is written there is nothing to
    // compare.
    if (gravado)
        QCOMPARE(TextosGerador::linhas(r.gravados), registros);
}

// Todas as entidades do município, qualquer que seja a escolhida, também as sem orçamento (a prefeitura e
// a câmara da demonstração; as outras entidades dela saem).
void TstOrcamento::loaUgDetalhe()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Entity 1 gets two appropriations, 1000.00 + 0.10 = 1000.10, and revenue of 900. Entity 2
    // gets nothing and must still appear, with 0.00 in both fields.
    QVERIFY2(preparar(e, {sql("DELETE FROM TABEMPRESA WHERE EMPRESA NOT IN (1, 2)"),
                          orcada({.ficha = 1, .dotac = "1000.00"}), orcada({.ficha = 2, .dotac = "0.10"}),
                          sql("INSERT INTO RECORC (FICHA, EMPRESA, TOTOR) VALUES (1, 1, 900)")}),
             qPrintable(e.erro()));
    configurarCarga(e, PecasPlanejamento);
    // The chosen entity is the one without a budget, so a query that wrongly filtered by the
    // choice would lose the 1111111 row.
    definirEntidade(e.contexto(), 2);

    const ResultadoGerador r = e.rodar(QStringLiteral("LOA_UG_DETALHE.XML"), LOA_UG_DETALHE);
    QCOMPARE(TextosGerador::linhas(r.gravados),
             QStringList({"2017|1111111|1000.10|900.00", "2017|2222222|0.00|0.00"}));
    QVERIFY(r.log.isEmpty());
}

void TstOrcamento::dotacao_data()
{
    // There is no log column: dotacao() demands an empty log for all these rows, and expects a
    // file exactly when records are listed.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("opcoes"); // zeros à direita na unidade e no projeto/atividade
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // DOT_NivelDetalhamento depends on this letter and on the load. The expected values are 1 when
    // the level is left as prepared, 2 for E in planning, 3 for E in the monthly case with a split
    // element, and 0 for X.
    const Linha nivelE = sql("UPDATE CADCLI SET TCEMT_NIVELDETALHA = 'E'");
    const Linha nivelOutro = sql("UPDATE CADCLI SET TCEMT_NIVELDETALHA = 'X'");
    // The monthly selection needs the project in TABPROJATIV, so its rows insert it. The planning
    // rows do without it and still expect their records.
    const Linha projetos = sql("INSERT INTO TABPROJATIV (PROJATIV) VALUES ('2001')");
    const Linha outroProjeto = sql("INSERT INTO TABPROJATIV (PROJATIV) VALUES ('1001')");
    // The first eleven fields, up to SELDE_Codigo. Each case appends the creation month: 00 for
    // the approved budget, 01 for an appropriation opened in January.
    const QString base = "01|002|04|122|0004|02001|3|3|90|39|00|";
    // DOT_CodigoResumido without its last part, the six-digit destination that each case adds.
    // With it the code has 51 characters, exactly the width in the layout, so one more digit in
    // any part would no longer fit.
    const QString resumo = "01.002.04.122.0004.02001.3.3.90.39.00.1.0.01.";
    // clang-format off
    QTest::newRow("planejamento: orçamento aprovado") << int(PecasPlanejamento) << "NN" << Linhas{orcada({.ficha = 1, .dotac = "1000.00"})} << QStringList{base + "00|1000.00|" + resumo + "000001|1|1|0|01|000001|"};
    // Equal classifications collapse into one record, 1000.00 + 0.55 = 1000.55. The 7 of entity 2
    // stays out, unlike the totals of LOA.XML, which add up all entities.
    QTest::newRow("planejamento: fichas iguais somadas, outra entidade fora") << int(PecasPlanejamento) << "NN" << Linhas{orcada({.ficha = 1, .dotac = "1000.00"}), orcada({.ficha = 2, .dotac = "0.55"}), orcada({.ficha = 3, .empresa = 2, .dotac = "7"})} << QStringList{base + "00|1000.55|" + resumo + "000001|1|1|0|01|000001|"};
    // The option moves the filling zero: unit 002 becomes 020 and project 02001 becomes 20001. For
    // the project the zero goes in after the first digit of 2001; appending it would give 20010.
    // The summary code must follow the same form.
    QTest::newRow("planejamento: zeros à direita") << int(PecasPlanejamento) << "SS" << Linhas{orcada({.ficha = 1, .dotac = "5"})} << QStringList{"01|020|04|122|0004|20001|3|3|90|39|00|00|5.00|01.020.04.122.0004.20001.3.3.90.39.00.1.0.01.000001|1|1|0|01|000001|"};
    QTest::newRow("planejamento: nível E") << int(PecasPlanejamento) << "NN" << Linhas{nivelE, orcada({.ficha = 1, .dotac = "5"})} << QStringList{base + "00|5.00|" + resumo + "000001|2|1|0|01|000001|"};
    // DESTREC_OUTRO is filled for destination 999999, with the FONRO description; for 000001 it
    // stays empty.
    QTest::newRow("planejamento: outras destinações") << int(PecasPlanejamento) << "NN" << Linhas{sql("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES ('999999', 'CONVÊNIO ESTADUAL')"), orcada({.ficha = 1, .fonro = "999999", .dotac = "5"})} << QStringList{base + "00|5.00|" + resumo + "999999|1|1|0|01|999999|CONVÊNIO ESTADUAL"};
    // The description has 61 characters, 59 A's and then BC. Cutting at 60 keeps the B and drops
    // the C, so a cut one position off in either direction fails.
    QTest::newRow("planejamento: descrição da destinação cortada em 60") << int(PecasPlanejamento) << "NN" << Linhas{sql("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES ('999999', ?)", {QString(59, QLatin1Char('A')) + "BC"}), orcada({.ficha = 1, .fonro = "999999", .dotac = "5"})} << QStringList{base + "00|5.00|" + resumo + "999999|1|1|0|01|999999|" + QString(59, QLatin1Char('A')) + "B"};
    // Without a FONRO row the description falls back to OUTROS, and the log stays empty.
    QTest::newRow("planejamento: outras destinações sem cadastro") << int(PecasPlanejamento) << "NN" << Linhas{orcada({.ficha = 1, .fonro = "999999", .dotac = "5"})} << QStringList{base + "00|5.00|" + resumo + "999999|1|1|0|01|999999|OUTROS"};
    // A null destination becomes 000000 in both the summary code and DESTREC_CODIGO, and is not
    // treated as one of the other destinations: DESTREC_OUTRO is empty.
    QTest::newRow("planejamento: sem destinação") << int(PecasPlanejamento) << "NN" << Linhas{orcada({.ficha = 1, .fonro = nulo(), .dotac = "5"})} << QStringList{base + "00|5.00|" + resumo + "000000|1|1|0|01|000000|"};
    // The February launch must neither add a second record nor change the month. The value is 0.00
    // because the appropriation was not in the approved budget.
    QTest::newRow("mensal: ficha aberta no mês") << int(CargaMensal) << "NN" << Linhas{projetos, executada({.ficha = 5}), lancamento({.ficha = 5, .data = jan(3)}), lancamento({.nlanc = 2, .ficha = 5, .data = QDate(2017, 2, 1)})} << QStringList{base + "01|0.00|" + resumo + "000001|1|1|0|01|000001|"};
    // Neither launch falls in January 2017: one has the right month in the wrong year, the other
    // the right year in February. Comparing the month alone would list the appropriation.
    QTest::newRow("mensal: o lançamento de janeiro de 2016 que o banco guarda não abre a ficha em janeiro") << int(CargaMensal) << "NN" << Linhas{projetos, executada({.ficha = 5}), lancamento({.ficha = 5, .data = QDate(2016, 1, 20)}), lancamento({.nlanc = 2, .ficha = 5, .data = QDate(2017, 2, 1)})} << QStringList{};
    // The split 01 reaches both SELDE_Codigo and the summary code.
    QTest::newRow("mensal: desdobrada fora do nível M") << int(CargaMensal) << "NN" << Linhas{nivelE, projetos, executada({.ficha = 5, .desdobro = "01"}), lancamento({.ficha = 5})} << QStringList{"01|002|04|122|0004|02001|3|3|90|39|01|01|0.00|01.002.04.122.0004.02001.3.3.90.39.01.1.0.01.000001|3|1|0|01|000001|"};
    QTest::newRow("mensal: nível que não é M nem E") << int(CargaMensal) << "NN" << Linhas{nivelOutro, projetos, executada({.ficha = 5}), lancamento({.ficha = 5})} << QStringList{base + "01|0.00|" + resumo + "000001|0|1|0|01|000001|"};
    // Six appropriations, each departing from the accepted monthly case in one point: 5 has a
    // budgeted amount, 6 is also in the budget, 7 is extra-budgetary, 8 was launched in February,
    // 9 uses a project missing from TABPROJATIV, 10 belongs to entity 2. An unexpected record
    // therefore points to the rule that failed.
    QTest::newRow("mensal: fora as orçadas, as extraorçamentárias, as de outro mês e as sem projeto") << int(CargaMensal) << "NN" << Linhas{projetos, outroProjeto, executada({.ficha = 5, .dotac = "10"}), lancamento({.nlanc = 1, .ficha = 5}), executada({.ficha = 6}), orcada({.ficha = 6}), lancamento({.nlanc = 2, .ficha = 6}), executada({.ficha = 7, .extra = "S"}), lancamento({.nlanc = 3, .ficha = 7}), executada({.ficha = 8}), lancamento({.nlanc = 4, .ficha = 8, .data = QDate(2017, 2, 1)}), executada({.ficha = 9, .projativ = "3001"}), lancamento({.nlanc = 6, .ficha = 9}), executada({.ficha = 10, .empresa = 2}), lancamento({.nlanc = 7, .ficha = 10})} << QStringList{};
    // clang-format on
}

void TstOrcamento::dotacao()
{
    QFETCH(int, tipo);
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    configurarCarga(e, tipo);
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) {
        // The first letter of opcoes drives the unit and the second the project, both as the text
        // S or N.
        o.CkZeroADireitaNaUnidade = opcoes.left(1);
        o.CkZeroADireitaNoProjetoAtividade = opcoes.mid(1, 1);
    });

    const ResultadoGerador r = e.rodar(QStringLiteral("DOTACAO.XML"), DOTACAO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    // In these cases the file is withheld just when nothing was selected; no error plays a part,
    // since the log has already been found empty.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

} // namespace

// The guiless main creates a QCoreApplication, so the test runs without a display. The class with
// Q_OBJECT lives in this .cpp, so the moc file has to be included after it.
QTEST_GUILESS_MAIN(TstOrcamento)
#include "tst_orcamento.moc"
