// The revenue configuration screen and its two pickers against a copy of the template database: the four
// lists, the keys F3, F4 and Delete on each tab, the discount-type pick list, the save of all lists in one
// transaction (and a refused save), and the revenue picker's search and analytic-code test.
#include "AmbienteTelas.h"
#include "CadeiaDados.h"
#include "FormEdicao.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "UConfigReceita.h"
#include "UPesqArrecadacao.h"
#include "UPesqReceitasTCE.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the revenue configuration screen and its pickers with simulated clicks, keys and model
// edits, then compares the lists in memory, the messages shown and the rows stored in the
// database. init() and cleanup() surround every test and every data row, so no test relies on what
// another one left behind. The picker reads its codes from a reference file built out of
// especificacao(), while the screen's lists come from database tables. A screen test usually
// changes a list, presses BtnConfirmar and reads the table back with valor(), because until that
// button is pressed a change is only pending in the list.
const QString SALVO = QStringLiteral("Salvo com sucesso!");
const QString ERRO_GRAVAR = QStringLiteral(
    "Erro ao Gravar o Registro!\r\rObs.: Verifique a trava do Diário. Pode ser ela o bloqueio da gravação!");

// Eight rows, put in out of code order so that the sorted results expected below prove that the
// picker orders them. Four codes start with 9.7, one with 9.5 and three with 1. The row
// 9.7.2.1.00.00.00 has an empty account type and is the one refused as not analytic. The rows with
// D'ÁGUA and 100% exist for the searches with a quote and a percent sign, so changing any
// description here can change those expected lists.
TabelaMemoria especificacao()
{
    TabelaMemoria t({DefCampo::texto(QStringLiteral("ESPRC_CODIGO"), 20),
                     DefCampo::texto(QStringLiteral("ESPRC_DESCRICAO"), 100),
                     DefCampo::texto(QStringLiteral("ESPRC_TIPO_CONTA"), 20)});
    const QList<QStringList> linhas = {
        {"9.7.2.1.01.02.00", "DEDUÇÃO DA COTA-PARTE DO FPM", "A"},
        {"9.7.2.1.00.00.00", "DEDUÇÕES DE TRANSFERÊNCIAS DA UNIÃO", ""},
        {"9.7.2.2.01.01.00", "DEDUÇÃO DA COTA-PARTE DO ICMS", "A"},
        {"9.7.9.9.99.00.00", "DEDUÇÃO D'ÁGUA 100% TESTE", "A"},
        {"9.5.1.0.00.00.00", "DEDUÇÃO PARA O FUNDEB", "A"},
        {"1.7.2.1.01.02.00", "COTA-PARTE DO FPM", "A"},
        {"1.1.1.2.02.00.00", "IPTU", "A"},
        {"1.1.1.3.05.00.00", "ISS D'ÁGUA", "A"},
    };
    for (const auto &l : linhas)
        t.acrescentar({l[0], l[1], l[2]});
    t.mesclarAlteracoes();
    return t;
}

// Returns one field of all rows in their current order, so a comparison with a list checks
// content, count and order at once. An empty table gives an empty list.
QStringList codigos(const TabelaMemoria &t, const QString &campo = QStringLiteral("ESPRC_CODIGO"))
{
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i)
        r << t.texto(i, campo);
    return r;
}

// The receipts of the exercise the collection look-up lists, in its order (by amount).
const QStringList RECEITAS_ARRECADADAS{"9702", "3", "9701", "2", "9601", "1", "5702", "5701"};

// The row of the IPTU (1112.02.00.00) in the screen's list of every revenue, which the demo's top-level
// codes come before.
int linhaIPTU(TFrmConfigReceita &f)
{
    // Looked up by code at each use, because sorting the list or adding revenues moves the row to
    // another index.
    return f.CdsRecTodas()->localizar(QStringLiteral("CODRE"), QStringLiteral("1112.02.00.00"));
}

// A database null becomes the text "<null>", so a test can tell it from an empty string. The
// result is trimmed, which would also hide a value made of blanks; a query that cares about them
// must put its own marks around the value, as the rows of teclaDelete_data() do.
QString valor(const QString &sql, const QVariantList &v = {})
{
    const QVariant r = AmbienteTelas::outro(sql, v);
    return r.isNull() ? QStringLiteral("<null>") : r.toString().trimmed();
}

class TstConfigReceita : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Shows the screen without a modal loop, so the test keeps control. The events are processed
    // before returning so that work queued by the showing is done when the test starts reading the
    // lists.
    static void mostrar(QDialog &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    // Qt Test calls this before each test function and before each data row. A failed check here
    // keeps the test function from running, so the tests can take the database and the reference
    // file for granted.
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("especificacao_receita.XML"), especificacao()}}));
    }

    void cleanup() { m_amb.liberar(); }

    // ---- revenue picker ------------------------------------------------------------------------------

    void pesquisaDeReceitas_data()
    {
        QTest::addColumn<QString>("restricao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        // The text is searched anywhere in the code, not just at its start: "1.02" is found inside
        // "01.02" in both codes.
        QTest::newRow("código, sem restrição")
            << ""
            << "1.02" << QStringList{"1.7.2.1.01.02.00", "9.7.2.1.01.02.00"};
        // Same text as the row above, but the restriction 9.7 drops 1.7.2.1.01.02.00.
        QTest::newRow("código, deduções") << "9.7"
                                          << "1.02" << QStringList{"9.7.2.1.01.02.00"};
        // The lower-case text must find COTA-PARTE in the description. The revenue
        // 1.7.2.1.01.02.00 has the same words and stays out because of the restriction.
        QTest::newRow("descrição sem caixa")
            << "9.7"
            << "cota-parte" << QStringList{"9.7.2.1.01.02.00", "9.7.2.2.01.01.00"};
        // The quote must be taken as part of the text and not end a filter expression, and
        // ignoring case must work for the accented letter too, since the rows hold D'ÁGUA in
        // capitals.
        QTest::newRow("aspas") << ""
                               << "d'água" << QStringList{"1.1.1.3.05.00.00", "9.7.9.9.99.00.00"};
        QTest::newRow("aspas, deduções") << "9.7"
                                         << "D'ÁGUA" << QStringList{"9.7.9.9.99.00.00"};
        // Only "100% TESTE" contains these two characters. Taken as a wildcard, the percent sign
        // would let "0%" match every code with a zero in it, which is all eight rows.
        QTest::newRow("porcento é texto") << ""
                                          << "0%" << QStringList{"9.7.9.9.99.00.00"};
        // No row has an underscore, so the result is empty; as a wildcard for one character it
        // would match every row.
        QTest::newRow("sublinhado é texto") << ""
                                            << "_" << QStringList{};
        QTest::newRow("nada encontrado") << "9.7"
                                         << "IPTU" << QStringList{};
        // An empty text lifts the restriction as well: with 9.7 set, the result still has the 1.x
        // codes and 9.5.1.0.00.00.00, eight rows instead of the four shown at opening.
        QTest::newRow("texto vazio: tudo")
            << "9.7"
            << ""
            << QStringList{"1.1.1.2.02.00.00", "1.1.1.3.05.00.00", "1.7.2.1.01.02.00", "9.5.1.0.00.00.00",
                           "9.7.2.1.00.00.00", "9.7.2.1.01.02.00", "9.7.2.2.01.01.00", "9.7.9.9.99.00.00"};
    }

    void pesquisaDeReceitas()
    {
        QFETCH(QString, restricao);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        TFrmPesqReceitasTCE p;
        p.PastaReferencia = m_amb.pastaReferencia();
        // The restriction and the first search text are set before show(), because the checks
        // right after it expect the opening list to be restricted already.
        p.FiltroRecDeduz = restricao;
        p.CodigoPesquisa = QStringLiteral("9.7.2");
        p.show();
        QCOMPARE(p.windowTitle(), QStringLiteral("Pesquisar Receitas TCE"));
        // Opens restricted, with the first search text shown but not applied.
        QCOMPARE(p.EdtPesquisa->text(), QStringLiteral("9.7.2"));
        // Four is the number of codes starting with 9.7. Had the initial text 9.7.2 been applied
        // as a search, three rows would be left, so the count proves that it is only shown.
        QCOMPARE(p.CdsReceitas().quantidade(), restricao.isEmpty() ? 8 : 4);
        p.EdtPesquisa->setText(texto);
        p.BtnPesquisar->click();
        QCOMPARE(codigos(p.CdsReceitas()), esperado);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Enter and double click share the grid's confirmado signal and accept only a row whose
    // account type marks it as analytic; a refusal shows a message and leaves the picker open. The
    // confirm button skips that test and closes with result 1 on the same row. The second picker
    // shows that Enter does close on a row of type A.
    void soContasAnaliticasPorEnterOuDuploClique()
    {
        TFrmPesqReceitasTCE p;
        p.PastaReferencia = m_amb.pastaReferencia();
        p.show();
        p.grade()->irParaLinha(
            p.CdsReceitas().localizar(QStringLiteral("ESPRC_CODIGO"), QStringLiteral("9.7.2.1.00.00.00")));
        emit p.grade()->confirmado(); // double click or Enter on the row
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Somente Selecione Contas Analíticas. Processo Cancelado!")});
        QVERIFY(p.isVisible());
        QTest::keyClick(p.grade(), Qt::Key_Return);
        // Reading the messages also empties the collected list. The one counted here is therefore
        // the message of the Return key alone, not a repeat of the one compared above.
        QCOMPARE(m_amb.mensagens().size(), 1);
        QVERIFY(p.isVisible());
        // The button takes any row.
        p.botaoConfirmar()->click();
        QVERIFY(!p.isVisible());
        QCOMPARE(p.result(), 1);
        // The chosen row is read after the picker has closed, which is how the screen gets its
        // value, so closing must not clear the list or move its current row.
        QCOMPARE(p.texto(QStringLiteral("ESPRC_CODIGO")), QStringLiteral("9.7.2.1.00.00.00"));

        TFrmPesqReceitasTCE q;
        q.PastaReferencia = m_amb.pastaReferencia();
        q.show();
        q.grade()->irParaLinha(
            q.CdsReceitas().localizar(QStringLiteral("ESPRC_CODIGO"), QStringLiteral("9.7.2.1.01.02.00")));
        QTest::keyClick(q.grade(), Qt::Key_Return);
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(q.result(), 1);
    }

    void pesquisaSemArquivo()
    {
        // init() has just written this file, so it must be removed before the picker opens. The
        // picker then gives one message and does not stay on screen.
        QVERIFY(QFile::remove(m_amb.pastaReferencia() + QStringLiteral("especificacao_receita.XML")));
        TFrmPesqReceitasTCE p;
        p.PastaReferencia = m_amb.pastaReferencia();
        p.show();
        QApplication::processEvents();
        QCOMPARE(m_amb.mensagens().size(), 1);
        QVERIFY(!p.isVisible());
    }

    void arrecadacoesDoExercicio()
    {
        // A receipt dated in the year before the exercise. Its number, 7, is missing from the
        // expected list, which shows that the look-up filters by year.
        QVERIFY(AmbienteTelas::outro(
                    QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC) "
                                   "VALUES (7, 1, '2016-12-30', '2001', 'EXERCÍCIO ANTERIOR', 10)"))
                    .toBool());
        TFrmPesqArrecadacao p;
        p.abrir();
        QCOMPARE(p.windowTitle(), QStringLiteral("Pesquisar Receitas Realizadas"));
        QCOMPARE(codigos(p.CdsArrecadacao(), QStringLiteral("NLANC")), RECEITAS_ARRECADADAS);
        QCOMPARE(p.modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N.Lanc"));
        // Amounts are shown with a decimal comma and two places; the text comes from the model's
        // cell, not from the raw field.
        QCOMPARE(p.modelo()->textoCelula(3, 2), QStringLiteral("820,50")); // NLANC 2
    }

    // ---- the screen ------------------------------------------------------------------------------

    void abreAsQuatroListas()
    {
        TFrmConfigReceita f;
        mostrar(f);
        QCOMPARE(f.windowTitle(), QStringLiteral("Configurar Rúbricas de Receita do Sistema"));
        QCOMPARE(f.RECEITAS(), QStringLiteral("95"));
        // The caption carries the prefix read from the database, here 95 followed by xx, so it
        // changes when the deductions use another prefix.
        QCOMPARE(f.LblDeducoes->text(),
                 QStringLiteral("  Configurar Rúbricas de Receitas de Dedução (95xx)"));
        QCOMPARE(f.PageControl1->currentIndex(), 0);
        QCOMPARE(f.pastaReferencia(), m_amb.pastaReferencia());
        QCOMPARE(codigos(f.CdsConfigRec().tabela(), QStringLiteral("CODRE")),
                 QStringList({"1721.01.02.00", "1722.01.01.00"}));
        QCOMPARE(f.CdsConfigRec()->texto(0, QStringLiteral("nomre")),
                 QStringLiteral("COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"));
        QCOMPARE(f.CdsRecTodas()->quantidade(), 12);
        QCOMPARE(f.CdsRecTodas()->texto(0, QStringLiteral("nomre")), QStringLiteral("RECEITAS CORRENTES"));
        QCOMPARE(f.CdsRecTodas()->texto(linhaIPTU(f), QStringLiteral("nomre")),
                 QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA"));
        // Annulments and discounts of budget revenue; the deduction posting is left out.
        QCOMPARE(codigos(f.CdsRecAnu().tabela(), QStringLiteral("NLANC")), QStringList({"4", "5", "5703", "5704"}));
        QCOMPARE(f.CdsRecAnu()->texto(0, QStringLiteral("DTREC")), QStringLiteral("05/03/2017"));
        QCOMPARE(f.CdsTip()->quantidade(), 10);
        QCOMPARE(f.LblAjuda->text(),
                 QStringLiteral(
                     "F3 - Pesquisa uma Conta de Receita do TCE.\nDELETE - Apaga o Código da Receita do TCE "
                     "selecionada."));
        // The help text follows the current tab: F3 and Delete are announced when the screen opens
        // on the first tab, and F4 alone on tab 2.
        f.PageControl1->setCurrentIndex(2);
        QCOMPARE(f.LblAjuda->text(), QStringLiteral("F4 - Pesquisa uma Receita Realizada."));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The prefix statement runs on Firebird 3 and gives the prefix of the deduction with the lowest code,
    // as the alternative one does.
    void prefixoDasDeducoes_data()
    {
        QTest::addColumn<QString>("codre");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("prefixo");
        QTest::newRow("demonstração") << QString() << QString() << "95";
        // 1111.00.00.00 sorts before the lowest code already present, 1721.01.02.00, so the prefix
        // comes from the new row's reference 9711.00.00.00 and becomes 97.
        QTest::newRow("outro prefixo no menor código") << "1111.00.00.00"
                                                       << "9711.00.00.00"
                                                       << "97";
        // 1999.00.00.00 sorts after the existing codes, so the same reference 9711 has no effect
        // and the prefix stays 95.
        QTest::newRow("outro prefixo no maior código") << "1999.00.00.00"
                                                       << "9711.00.00.00"
                                                       << "95";
    }

    void prefixoDasDeducoes()
    {
        QFETCH(QString, codre);
        QFETCH(QString, referencia);
        QFETCH(QString, prefixo);
        // The first data row has no code and tests the database as it comes. The other two add
        // their deduction before the screen opens, since the prefix is read at opening.
        if (!codre.isEmpty())
            QVERIFY(AmbienteTelas::outro(
                        QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF) VALUES "
                                       "(9, ?, ?)"),
                        {codre, referencia})
                        .toBool());
        QCOMPARE(valor(TFrmConfigReceita::SQL_PREFIXO_DEDUCAO), prefixo);
        QCOMPARE(valor(TFrmConfigReceita::SQL_PREFIXO_DEDUCAO_ALTERNATIVO), prefixo);
        TFrmConfigReceita f;
        mostrar(f);
        QCOMPARE(f.RECEITAS(), prefixo);
    }

    // Without a deduction there is no prefix to work with, so the screen gives its message and
    // closes itself as rejected. The events are processed a second time before the check because
    // the closing may still be queued when mostrar() returns.
    void semDeducoesFecha()
    {
        QVERIFY(AmbienteTelas::outro(QStringLiteral("DELETE FROM RECORC_DEDUCOES")).toBool());
        TFrmConfigReceita f;
        mostrar(f);
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Receitas de Dedução não configurada no Orçamento.")});
        QApplication::processEvents();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void f3NasDeducoesSoCodigosDeDeducao()
    {
        TFrmConfigReceita f;
        mostrar(f);
        QString inicial;
        QStringList lista;
        QStringList achados;
        // The handler must be registered before the key is pressed: it works the picker while that
        // is open, and the values it fills are compared as soon as keyClick() returns.
        AmbienteTelas::quandoAbrir<TFrmPesqReceitasTCE>([&](TFrmPesqReceitasTCE *p) {
            inicial = p->EdtPesquisa->text();
            lista = codigos(p->CdsReceitas());
            p->EdtPesquisa->setText(QStringLiteral("01.0"));
            p->BtnPesquisar->click();
            achados = codigos(p->CdsReceitas());
            p->grade()->irParaLinha(0);
            QTest::keyClick(p->grade(), Qt::Key_Return);
        });
        QTest::keyClick(f.GridDeducoes, Qt::Key_F3);
        QCOMPARE(inicial, QStringLiteral("9.7.2.1."));
        // Only the codes starting with 9.7 are offered. 9.5.1.0.00.00.00 is left out although its
        // description is also a deduction.
        QCOMPARE(lista, QStringList({"9.7.2.1.00.00.00", "9.7.2.1.01.02.00", "9.7.2.2.01.01.00",
                                     "9.7.9.9.99.00.00"}));
        // The restriction stays in force during the search: 1.7.2.1.01.02.00 contains "01.0" too
        // and must not appear.
        QCOMPARE(achados, QStringList({"9.7.2.1.01.02.00", "9.7.2.2.01.01.00"}));
        // The screen stores the code in its own format by joining the first four levels:
        // 9.7.2.1.01.02.00 becomes 9721.01.02.00.
        QCOMPARE(f.CdsConfigRec()->texto(0, QStringLiteral("COD_TCE")), QStringLiteral("9721.01.02.00"));

        f.BtnConfirmar->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SALVO});
        QCOMPARE(valor(QStringLiteral("SELECT COD_TCE FROM RECORC_DEDUCOES WHERE FICHA = 3")),
                 QStringLiteral("9721.01.02.00"));
        // The other deduction keeps its null, so F3 and the save touched only the current row.
        QCOMPARE(valor(QStringLiteral("SELECT COD_TCE FROM RECORC_DEDUCOES WHERE FICHA = 4")),
                 QStringLiteral("<null>"));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void f3NasReceitasSemRestricao()
    {
        TFrmConfigReceita f;
        mostrar(f);
        f.PageControl1->setCurrentIndex(1);
        // F3 fills the row the grid stands on, so the grid is moved to the IPTU first; that row's
        // code also gives the picker its first search text.
        f.GridReceitas->irParaLinha(linhaIPTU(f));
        QString inicial;
        int linhas = 0;
        AmbienteTelas::quandoAbrir<TFrmPesqReceitasTCE>([&](TFrmPesqReceitasTCE *p) {
            inicial = p->EdtPesquisa->text();
            linhas = p->CdsReceitas().quantidade();
            p->grade()->irParaLinha(p->CdsReceitas().localizar(QStringLiteral("ESPRC_CODIGO"),
                                                               QStringLiteral("1.7.2.1.01.02.00")));
            p->botaoConfirmar()->click();
        });
        QTest::keyClick(f.GridReceitas, Qt::Key_F3);
        QCOMPARE(inicial, QStringLiteral("1.1.1.2"));
        QCOMPARE(linhas, 8);
        QCOMPARE(f.CdsRecTodas()->texto(linhaIPTU(f), QStringLiteral("CODRE_ORIGEM")),
                 QStringLiteral("1721.01.02.00"));
        f.BtnConfirmar->click();
        QCOMPARE(valor(QStringLiteral("SELECT CODRE_ORIGEM FROM RECTAB WHERE CODRE = '1112.02.00.00'")),
                 QStringLiteral("1721.01.02.00"));
    }

    // A rejected picker must leave no pending change, or the next save would write a row the user
    // never altered.
    void f3CanceladoNaoMuda()
    {
        TFrmConfigReceita f;
        mostrar(f);
        AmbienteTelas::quandoAbrir<TFrmPesqReceitasTCE>([](TFrmPesqReceitasTCE *p) { p->reject(); });
        QTest::keyClick(f.GridDeducoes, Qt::Key_F3);
        QVERIFY(!f.edicao()->temAlteracoes());
    }

    void teclaDelete_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("preparo"); // statement run before the screen opens
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado"); // after Delete and Confirmar
        QTest::addColumn<bool>("muda");
        // On a deduction Delete writes an empty string, not a null. The brackets make the
        // difference visible: a null would make the whole concatenation null and valor() would
        // return "<null>" instead of "[]".
        QTest::newRow("dedução com código: texto vazio")
            << 0 << "UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' WHERE FICHA = 3"
            << "SELECT '[' || COD_TCE || ']' FROM RECORC_DEDUCOES WHERE FICHA = 3"
            << "[]" << true;
        // A code made of blanks counts as no code, so Delete changes nothing and there is nothing
        // to save. The brackets also protect the two blanks from the trimming in valor().
        QTest::newRow("dedução sem código: nada")
            << 0 << "UPDATE RECORC_DEDUCOES SET COD_TCE = '  ' WHERE FICHA = 3"
            << "SELECT '[' || COD_TCE || ']' FROM RECORC_DEDUCOES WHERE FICHA = 3"
            << "[  ]" << false;
        // On a revenue Delete writes a null, unlike on the deductions. The preparation sets NOMRE
        // to itself and alters no data; it only fills a column this row has no use for.
        QTest::newRow("receita: nulo") << 1 << "UPDATE RECTAB SET NOMRE = NOMRE"
                                       << "SELECT CODRE_ORIGEM FROM RECTAB WHERE CODRE = '1112.02.00.00'"
                                       << "<null>" << true;
        // The query reads the revenue table on purpose: Delete pressed on the annulment tab must
        // not clear the code of the row selected in the revenue list.
        QTest::newRow("anulação: nada") << 2 << "UPDATE RECTAB SET NOMRE = NOMRE"
                                        << "SELECT CODRE_ORIGEM FROM RECTAB WHERE CODRE = '1112.02.00.00'"
                                        << "1112.02.00.00.00" << false;
    }

    void teclaDelete()
    {
        QFETCH(int, aba);
        QFETCH(QString, preparo);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        QFETCH(bool, muda);
        QVERIFY(AmbienteTelas::outro(preparo).toBool());
        TFrmConfigReceita f;
        mostrar(f);
        f.PageControl1->setCurrentIndex(aba);
        GradeDados *grades[] = {f.GridDeducoes, f.GridReceitas, f.GridAnulacao};
        grades[aba]->irParaLinha(aba == 1 ? linhaIPTU(f) : 0);
        f.GridReceitas->irParaLinha(linhaIPTU(f)); // the revenue list's row that tab 2 must not touch
        QTest::keyClick(grades[aba], Qt::Key_Delete);
        QCOMPARE(f.edicao()->temAlteracoes(), muda);
        // Only tab 1 edits the revenue list. On tab 0 a change may be pending, but in the
        // deduction list, so the count here must still be zero.
        QCOMPARE(f.CdsRecTodas()->alteracoesPendentes(), aba == 1 ? 1 : 0);
        f.BtnConfirmar->click();
        // With no pending change the save answers with its own message instead of reporting
        // success, so the text also confirms that Delete did nothing.
        QCOMPARE(m_amb.mensagens(),
                 QStringList{muda ? SALVO : QStringLiteral("Nenhum registro a ser salvo!")});
        QCOMPARE(valor(consulta), esperado);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void f4NaAnulacao()
    {
        TFrmConfigReceita f;
        mostrar(f);
        // Elsewhere F4 opens nothing.
        int aberturas = 0;
        // This picker is not expected to open. The handler counts an opening and rejects the
        // dialog, so a failure shows up as a wrong count and not as a test stuck in a modal
        // window.
        AmbienteTelas::quandoAbrir<TFrmPesqArrecadacao>([&](TFrmPesqArrecadacao *p) {
            ++aberturas;
            p->reject();
        });
        QTest::keyClick(f.GridDeducoes, Qt::Key_F4);
        QApplication::processEvents();
        QCOMPARE(aberturas, 0);

        f.PageControl1->setCurrentIndex(2);
        f.GridAnulacao->irParaLinha(1); // NLANC 5
        QStringList lista;
        AmbienteTelas::quandoAbrir<TFrmPesqArrecadacao>([&](TFrmPesqArrecadacao *p) {
            lista = codigos(p->CdsArrecadacao(), QStringLiteral("NLANC"));
            // Row 3 counts from zero in the order of RECEITAS_ARRECADADAS (9702, 3, 9701, 2), so
            // the chosen receipt is number 2.
            p->grade()->irParaLinha(3); // NLANC 2
            emit p->grade()->confirmado();
        });
        QTest::keyClick(f.GridAnulacao, Qt::Key_F4);
        QCOMPARE(lista, RECEITAS_ARRECADADAS);
        // The annulment gets the number of the receipt it cancels: posting 5 now points to receipt
        // 2. Posting 4, not selected, must still be null after the save.
        QCOMPARE(f.CdsRecAnu()->texto(1, QStringLiteral("NLANC_ANULA")), QStringLiteral("2"));
        // F3 does nothing here.
        QTest::keyClick(f.GridAnulacao, Qt::Key_F3);
        QApplication::processEvents();
        f.BtnConfirmar->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SALVO});
        QCOMPARE(valor(QStringLiteral("SELECT NLANC_ANULA FROM RECEIT WHERE NLANC = 5")),
                 QStringLiteral("2"));
        QCOMPARE(valor(QStringLiteral("SELECT NLANC_ANULA FROM RECEIT WHERE NLANC = 4")),
                 QStringLiteral("<null>"));
    }

    void tipoDeDescontoPelaLista()
    {
        TFrmConfigReceita f;
        mostrar(f);
        QCOMPARE(TFrmConfigReceita::tiposDesconto().size(), 70);
        f.PageControl1->setCurrentIndex(3);
        ModeloTabela *m = f.GridTipoDesconto->modelo();
        const int coluna = m->colunaDoCampo(QStringLiteral("TIPO_DESC_MT"));
        // FICHA identifies the posting and cannot be edited; the type column is the one opened for
        // editing below.
        QVERIFY(!(m->flags(m->index(0, m->colunaDoCampo(QStringLiteral("FICHA")))) & Qt::ItemIsEditable));
        f.GridTipoDesconto->setCurrentIndex(m->index(0, coluna));
        f.GridTipoDesconto->edit(m->index(0, coluna));
        // An item view creates its cell editors as children of the viewport, so the combo exists
        // only after edit() and is looked up there by its object name.
        auto *combo =
            f.GridTipoDesconto->viewport()->findChild<QComboBox *>(QStringLiteral("CbTipoDesconto"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 70);
        // Picking the entry must be enough to put the value in the list, because the test presses
        // Confirmar without closing the editor itself. Only the part before the hyphen is stored:
        // "05-Desconto INSS" is saved as 05.
        combo->setCurrentIndex(combo->findText(QStringLiteral("05-Desconto INSS")));
        // A copy of the whole revenue table before the save. It is compared again afterwards,
        // since saving a discount type must not rewrite revenues that were not edited.
        const QStringList rectab =
            AmbienteTelas::linhas(QStringLiteral("SELECT * FROM RECTAB ORDER BY CODRE"));
        f.BtnConfirmar->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SALVO});
        QCOMPARE(valor(QStringLiteral("SELECT TIPO_DESC_MT FROM RECDIS WHERE FICHA = 1")),
                 QStringLiteral("05"));
        QCOMPARE(valor(QStringLiteral("SELECT TIPO_DESC_MT FROM RECDIS WHERE FICHA = 6")),
                 QStringLiteral("07"));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT * FROM RECTAB ORDER BY CODRE")), rectab);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void niveisEditadosNaGrade()
    {
        TFrmConfigReceita f;
        mostrar(f);
        f.PageControl1->setCurrentIndex(1);
        ModeloTabela *m = f.GridReceitas->modelo();
        const int l = linhaIPTU(f);
        // The code and the description are refused by the model itself, so no editor or paste can
        // change them, while VALIDO and the level fields accept a value.
        QVERIFY(!m->setData(m->index(l, m->colunaDoCampo(QStringLiteral("CODRE"))), QStringLiteral("X")));
        QVERIFY(!m->setData(m->index(l, m->colunaDoCampo(QStringLiteral("nomre"))), QStringLiteral("X")));
        QVERIFY(m->setData(m->index(l, m->colunaDoCampo(QStringLiteral("VALIDO"))), QStringLiteral("N")));
        QVERIFY(m->setData(m->index(l, m->colunaDoCampo(QStringLiteral("N10"))),
                           QStringLiteral("1.1.1.2.02.00.00")));
        f.BtnConfirmar->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SALVO});
        // Columns come back joined by a bar. N10 keeps the dotted form as typed; the conversion
        // done after F3 does not apply to a cell edited by hand.
        QCOMPARE(AmbienteTelas::linhas(
                     QStringLiteral("SELECT VALIDO, N10 FROM RECTAB WHERE CODRE = '1112.02.00.00'")),
                 QStringList{"N|1.1.1.2.02.00.00"});
    }

    // The database refuses a row of the last list: nothing of any list is written, the screen's message is
    // shown, and every change stays pending until a save that goes through.
    void gravacaoRecusadaMantemTodasAsListas()
    {
        // The exception comes first because the grant and the trigger refer to it. The trigger
        // refuses an update only when the new type is 99, so the same row can be saved later with
        // another value.
        QVERIFY2(
            m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_TRAVA_TESTE 'Lançamento travado'"),
                       QStringLiteral("GRANT USAGE ON EXCEPTION E_TRAVA_TESTE TO PUBLIC"),
                       QStringLiteral("CREATE TRIGGER TBU_RECDIS_TESTE FOR RECDIS BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.TIPO_DESC_MT = '99') THEN EXCEPTION E_TRAVA_TESTE; END")}),
            qPrintable(m_amb.motivo));
        TFrmConfigReceita f;
        mostrar(f);
        f.PageControl1->setCurrentIndex(1);
        f.GridReceitas->irParaLinha(linhaIPTU(f));
        // A valid change in another list, made so that the refused save has something to undo: it
        // must not reach the table when the discount row fails.
        QTest::keyClick(f.GridReceitas, Qt::Key_Delete);
        ModeloTabela *m = f.GridTipoDesconto->modelo();
        const int coluna = m->colunaDoCampo(QStringLiteral("TIPO_DESC_MT"));
        QVERIFY(m->setData(m->index(0, coluna), QStringLiteral("99")));
        f.BtnConfirmar->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, ERRO_GRAVAR);
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Erro"));
        // Read only to empty the list of messages, so that the comparison after the second save
        // sees that save's message alone.
        m_amb.mensagens();
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(valor(QStringLiteral("SELECT CODRE_ORIGEM FROM RECTAB WHERE CODRE = '1112.02.00.00'")),
                 QStringLiteral("1112.02.00.00.00"));
        // The rollback concerns the database only. Both lists must still hold their change as
        // pending, otherwise the next save would silently skip it.
        QCOMPARE(f.CdsRecTodas()->alteracoesPendentes(), 1);
        QCOMPARE(f.CdsTip()->alteracoesPendentes(), 1);

        // Only the refused value is corrected. The Delete made before the failure is not repeated,
        // yet the second save must write its null too.
        QVERIFY(m->setData(m->index(0, coluna), QStringLiteral("05")));
        f.BtnConfirmar->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SALVO});
        QCOMPARE(valor(QStringLiteral("SELECT CODRE_ORIGEM FROM RECTAB WHERE CODRE = '1112.02.00.00'")),
                 QStringLiteral("<null>"));
        QCOMPARE(valor(QStringLiteral("SELECT TIPO_DESC_MT FROM RECDIS WHERE FICHA = 1")),
                 QStringLiteral("05"));
    }

    void tituloOrdenaDeducoesSempreAscendente()
    {
        // FICHA 1 is given the highest code, so the order by code is 3, 4, 1 and differs from the
        // order by FICHA, 1, 3, 4. Without this row the two orders would agree and the click would
        // prove nothing.
        QVERIFY(AmbienteTelas::outro(
                    QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF) VALUES "
                                   "(1, '1999.00.00.00', '9519.00.00.00')"))
                    .toBool());
        TFrmConfigReceita f;
        mostrar(f);
        const int ficha = f.GridDeducoes->modelo()->colunaDoCampo(QStringLiteral("FICHA"));
        for (int vez = 0; vez < 2; ++vez) {
            emit f.GridDeducoes->horizontalHeader()->sectionClicked(ficha);
            QCOMPARE(codigos(f.CdsConfigRec().tabela(), QStringLiteral("FICHA")),
                     QStringList({"1", "3", "4"}));
        }
        // The revenue list toggles.
        const int codre = f.GridReceitas->modelo()->colunaDoCampo(QStringLiteral("CODRE"));
        // The second click on the same title reverses the order, which puts the highest code,
        // 9510.00.00.00, in the first row.
        emit f.GridReceitas->horizontalHeader()->sectionClicked(codre);
        emit f.GridReceitas->horizontalHeader()->sectionClicked(codre);
        QCOMPARE(f.CdsRecTodas()->texto(0, QStringLiteral("CODRE")), QStringLiteral("9510.00.00.00"));
    }

    void fecharDesfazTransacaoAberta()
    {
        TFrmConfigReceita f;
        mostrar(f);
        // The transaction is opened from outside the screen, so the close button has to look at
        // the connection's state and not at what the screen itself started.
        QVERIFY(m_amb.dm().iniciarTransacao());
        f.BtnFechar->click();
        QVERIFY(!m_amb.dm().emTransacao());
        QVERIFY(!f.isVisible());
    }
};

} // namespace

QTEST_MAIN(TstConfigReceita)
#include "tst_configreceita.moc"
