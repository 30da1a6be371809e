// The pick dialogs: the live filter of the generic search, confirming by button, double click (on a row) and
// Enter, the reference-table pickers, and the entity picker over a copy of the template database.
#include "ApoioBanco.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "GradeDados.h"
#include "ListaContas.h"
#include "LocEmpresa.h"
#include "LocInterno.h"
#include "LocLimite.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "Pesquisar.h"
#include "ResultadoModal.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Builds the six-row fixture the generic-search cases share. The rows overlap on purpose: 12, 120
// and -12 share digits, "ab" occurs at the start of two names and inside "Cabana", and one code is
// null. Cases rely on the order (row 2 is "Cabana", code 7) and on the total of six, so adding or
// moving a row changes their expected values.
TabelaMemoria tabelaPesquisa()
{
    TabelaMemoria t(
        {DefCampo::inteiro(QStringLiteral("CODIGO")), DefCampo::texto(QStringLiteral("NOME"), 40)});
    t.acrescentar({12, QStringLiteral("Abacaxi")});
    t.acrescentar({120, QStringLiteral("AB Comércio")});
    t.acrescentar({7, QStringLiteral("Cabana")});
    t.acrescentar({33, QStringLiteral("50% DESCONTO")});
    t.acrescentar({QVariant(), QStringLiteral("Sem código")});
    t.acrescentar({-12, QStringLiteral("O'Hara")});
    t.mesclarAlteracoes();
    return t;
}

// Only the demo's prefeitura and câmara, the entities these cases look for: other entities of the demo go.
bool soPrefeituraECamara(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // The result of the DELETE goes back to the caller, which verifies it. With entities 1 and 2
    // left, the cases can count two rows and expect entity 2 on row 1.
    return q.exec(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA NOT IN (1, 2)"));
}

// Reads the codes through the dialog's model, so it returns just the rows the filter leaves, in
// displayed order, and a comparison checks order as well as content. A null code comes back as an
// empty string.
QStringList codigosVistos(DialogoSelecao &d)
{
    QStringList r;
    for (int i = 0; i < d.modelo()->rowCount(); ++i)
        r.append(d.modelo()->index(i, d.modelo()->colunaDoCampo(QStringLiteral("CODIGO"))).data().toString());
    return r;
}

// Runs acao once w is the active modal widget (from inside its own modal loop).
void quandoModal(QWidget *w, std::function<void()> acao)
{
    // Polls from the event loop, because exec() blocks its caller: the action has to be scheduled
    // before exec() and then runs inside it. The timer has no parent and disposes of itself once
    // it has fired for w.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, w, acao] {
        // The pointer comparison comes first, so w is dereferenced only when Qt itself reports it
        // as the active modal widget.
        if (QApplication::activeModalWidget() != w || !w->isVisible())
            return;
        // Stopped before the action runs, so that events processed during the action cannot
        // trigger it a second time. Deletion is deferred because this lambda, with its captured
        // acao, belongs to the timer's connection and is still executing.
        timer->stop();
        timer->deleteLater();
        acao();
    });
    timer->start();
}

void duploClique(GradeDados *grade, int linha, int coluna)
{
    // A real double click: press and release, then the double-click event on the same cell.
    const QRect celula = grade->visualRect(grade->model()->index(linha, coluna));
    // visualRect() answers in viewport coordinates, so both events go to the viewport and not to
    // the grid widget. The grid must already be shown and the cell in view for the centre to fall
    // on it.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
}

// Writes a reference table as an XML pack for the pickers to load. The name of the code column
// varies by table, the codes are two-character text, and "11" gets the description "Modalidade
// 11". Rows are stored in the order given, so a caller can pass unsorted codes to see whether a
// dialog sorts them.
void gravarTabela(const QString &arquivo, const QString &campoCodigo, const QStringList &codigos)
{
    TabelaMemoria t({DefCampo::texto(campoCodigo, 2), DefCampo::texto(QStringLiteral("DESCRICAO"), 60)});
    for (const QString &c : codigos)
        t.acrescentar({c, QStringLiteral("Modalidade ") + c});
    t.mesclarAlteracoes();
    salvarPacote(t, arquivo, FormaPacote::XmlUtf8);
}

// Qt Test calls initTestCase first, then the cases in the order of declaration, then
// cleanupTestCase, and a slot ending in _data feeds the case of the same name. The cases share one
// message recorder, and listaContas expects it empty without clearing it first, so a case that
// provokes messages must clear them before it ends.
class TstSeletores : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void pesquisarPreparo();
    void filtro_data();
    void filtro();
    void filtroDigitadoEmMaiusculasELimpo();
    void colunaDePesquisaSegueACelula();
    void confirmarDevolveALinha();
    void enterAceitaALinha_data();
    void enterAceitaALinha();
    void duploCliqueConfirmaNoLacoModal();
    void duploCliqueEmListaVaziaNaoConfirma();
    void escapeConformeODialogo();
    void locInternoCarregaTabelaDeReferencia();
    void locLimiteFormataValores();
    void listaContas();
    void listaContasSemTabela();
    void locEmpresaNoBanco();
    void pesquisarNoBanco();

  private:
    // Installed as the program's notifier for the whole run, so it has to live until
    // cleanupTestCase puts the previous one back.
    NotificadorGravador m_gravador;
    Notificador *m_anterior = nullptr;
};

void TstSeletores::initTestCase()
{
    // Messages are recorded, never shown: a box would wait for a click.
    m_anterior = definirNotificador(&m_gravador);
}

void TstSeletores::cleanupTestCase()
{
    // Restoring the previous notifier keeps the program from holding a pointer to m_gravador after
    // this object is destroyed.
    definirNotificador(m_anterior);
}

// Checks the state each dialog has straight after construction, before it is shown or given any
// data.
void TstSeletores::pesquisarPreparo()
{
    TFrmPesquisar d;
    // The trailing space is part of the default title, to which a caller's subject can be joined.
    QCOMPARE(d.LabTitulo()->text(), QStringLiteral("Pesquisar "));
    QCOMPARE(d.LabDica->text(),
             QStringLiteral("Digite abaixo para Filtrar... (Para pesquisar outras colunas basta "
                            "clicar na coluna desejada e digitar)"));
    QCOMPARE(d.botaoConfirmar()->text(), QStringLiteral("Confirmar"));
    QCOMPARE(d.botaoCancelar()->text(), QStringLiteral("Cancelar"));
    QCOMPARE(d.CdsPesquisa().nome, QStringLiteral("CdsPesquisa"));
    // The generic search selects single cells because the column of the current cell decides what
    // is searched. The entity picker below only needs a row, so it selects whole rows.
    QCOMPARE(d.grade()->selectionBehavior(), QAbstractItemView::SelectItems);
    d.definirTitulo(QStringLiteral("Pesquisar Leis"));
    QCOMPARE(d.LabTitulo()->text(), QStringLiteral("Pesquisar Leis"));

    TFrmLocEmpresa e;
    QCOMPARE(e.titulo(), QStringLiteral("Pesquisa Entidades"));
    QCOMPARE(e.grade()->selectionBehavior(), QAbstractItemView::SelectRows);
    TFrmLocInterno i;
    QCOMPARE(i.botaoCancelar()->text(), QStringLiteral("Fechar"));
    TFrmLocLimite l;
    QCOMPARE(l.titulo(), QStringLiteral("Pesquisa de Limites para Licitação"));
    TFrmListaContas c;
    QCOMPARE(c.lblTitulo()->text(), QStringLiteral("Tipos de Contas de Bens"));
    QCOMPARE(c.botaoConfirmar()->text(), QStringLiteral("&OK"));
    QCOMPARE(c.botaoCancelar()->text(), QStringLiteral("&Voltar"));
    // Without the close button in the window hints, the dialog is left through its own buttons.
    QVERIFY(!(c.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(c.rbMoveis->isChecked());
}

// Each row gives the column to search, the text to enter, the type the dialog must report for that
// column ("S" for text, "I" for integer) and the codes that must remain, in table order.
void TstSeletores::filtro_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("codigos");

    // Text columns: contains, without regard to case (accents included).
    QTest::newRow("ab casa com AB") << "NOME"
                                    << "ab"
                                    << "S" << QStringList{"12", "120", "7"};
    // The filter box turns its text into capitals, so "ércio" is searched as "ÉRCIO" and still has
    // to match "AB Comércio". That works only if accented letters are folded too.
    QTest::newRow("acento") << "NOME"
                            << "ércio"
                            << "S" << QStringList{"120"};
    // What a LIKE or a quoted filter would read as syntax is plain text here.
    QTest::newRow("por cento literal") << "NOME"
                                       << "%"
                                       << "S" << QStringList{"33"};
    QTest::newRow("aspas") << "NOME"
                           << "o'h"
                           << "S" << QStringList{"-12"};
    QTest::newRow("nada") << "NOME"
                          << "xyz"
                          << "S" << QStringList{};
    // Integer columns: equal to the whole number typed.
    QTest::newRow("12 não casa com 120") << "CODIGO"
                                         << "12"
                                         << "I" << QStringList{"12"};
    // The typed text is compared as a number, not as digits: "007" becomes 7 and finds "Cabana".
    QTest::newRow("zero à esquerda") << "CODIGO"
                                     << "007"
                                     << "I" << QStringList{"7"};
    QTest::newRow("negativo") << "CODIGO"
                              << "-12"
                              << "I" << QStringList{"-12"};
    // Text that is not a whole number matches no row; it must not be taken for an empty filter,
    // which would show them all.
    QTest::newRow("não é número") << "CODIGO"
                                  << "1a"
                                  << "I" << QStringList{};
    QTest::newRow("decimal não é inteiro") << "CODIGO"
                                           << "12,0"
                                           << "I" << QStringList{};
    // The empty string among the expected codes is the row whose code is null. An empty filter
    // keeps it, while no typed number can equal it.
    QTest::newRow("vazio mostra tudo") << "CODIGO"
                                       << ""
                                       << "I" << QStringList{"12", "120", "7", "33", "", "-12"};
}

void TstSeletores::filtro()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, tipo);
    QFETCH(QStringList, codigos);

    TFrmPesquisar d;
    d.CdsPesquisa() = tabelaPesquisa();
    d.recarregar();
    // The current cell has to be set before the text, since its column decides both the field
    // searched and the comparison used. Checking the type next separates a wrong column from a
    // wrong filter.
    d.grade()->setCurrentIndex(d.modelo()->index(0, d.modelo()->colunaDoCampo(campo)));
    QCOMPARE(d.tipoPesquisa(), tipo);
    d.EdtFiltro->setText(texto);
    QCOMPARE(codigosVistos(d), codigos);
}

void TstSeletores::filtroDigitadoEmMaiusculasELimpo()
{
    TFrmPesquisar d;
    d.CdsPesquisa() = tabelaPesquisa();
    d.recarregar();
    d.show();
    d.grade()->setCurrentIndex(d.modelo()->index(0, 1));
    // Keys are sent one at a time, so the filter runs for "A" and again for "AB", unlike the other
    // cases, which set the whole text at once.
    QTest::keyClicks(d.EdtFiltro, QStringLiteral("ab"));
    QCOMPARE(d.EdtFiltro->text(), QStringLiteral("AB"));
    QCOMPARE(codigosVistos(d), (QStringList{"12", "120", "7"}));
    // The search column survives the filtering.
    QCOMPARE(d.colunaPesquisa(), 1);
    // Filtering rebuilds the visible rows, and the current cell must end on the first of them in
    // the same column. Otherwise the next key typed would search another field.
    QCOMPARE(d.grade()->currentIndex(), d.modelo()->index(0, 1));

    d.EdtFiltro->clear();
    QCOMPARE(d.modelo()->rowCount(), 6);
}

void TstSeletores::colunaDePesquisaSegueACelula()
{
    TFrmPesquisar d;
    d.CdsPesquisa() = tabelaPesquisa();
    d.recarregar();
    // No cell has been chosen yet, so the search starts on the first column.
    QCOMPARE(d.colunaPesquisa(), 0);
    QCOMPARE(d.LabCampo->text(), QStringLiteral("Pesquisando por CODIGO"));
    d.grade()->setCurrentIndex(d.modelo()->index(2, 1));
    QCOMPARE(d.LabCampo->text(), QStringLiteral("Pesquisando por NOME"));
    QCOMPARE(d.tipoPesquisa(), QStringLiteral("S"));

    // A filter that leaves no row keeps the column for when rows come back.
    d.EdtFiltro->setText(QStringLiteral("ZZZ"));
    QCOMPARE(d.modelo()->rowCount(), 0);
    // With no row left there is no current cell, and reading a field must give a null value
    // instead of data from a row that was filtered out.
    QVERIFY(!d.temLinhaAtual());
    QVERIFY(d.campo(QStringLiteral("NOME")).isNull());
    d.EdtFiltro->setText(QStringLiteral("CABANA"));
    QCOMPARE(d.colunaPesquisa(), 1);
    // The single row that returns becomes current by itself: the case selects nothing, yet the
    // code read is that of "Cabana".
    QCOMPARE(d.texto(QStringLiteral("CODIGO")), QStringLiteral("7"));
}

// Every picker takes the chosen row with Enter: in its grid, and after the filter of the generic search.
void TstSeletores::enterAceitaALinha_data()
{
    QTest::addColumn<bool>("noFiltro");
    QTest::newRow("na grade") << false;
    QTest::newRow("no filtro") << true;
}

void TstSeletores::enterAceitaALinha()
{
    QFETCH(bool, noFiltro);
    TFrmPesquisar d;
    d.CdsPesquisa() = tabelaPesquisa();
    d.recarregar();
    d.show();
    QWidget *alvo = d.grade();
    if (noFiltro) {
        d.grade()->setCurrentIndex(d.modelo()->index(0, 1)); // searching by NOME
        d.EdtFiltro->setText(QStringLiteral("CABANA"));
        alvo = d.EdtFiltro;
    } else {
        // Row 2 is "Cabana", the same row the filter "CABANA" leaves, so both routes share the
        // expectation of code 7.
        d.grade()->setCurrentIndex(d.modelo()->index(2, 0));
    }
    alvo->setFocus();
    QTest::keyClick(alvo, Qt::Key_Return);
    // The dialog was opened with show(), so there is no exec() return value and the outcome is
    // read from result().
    QCOMPARE(d.result(), int(ResultadoModal::Ok));
    QCOMPARE(d.texto(QStringLiteral("CODIGO")), QStringLiteral("7"));

    // The check below does not depend on the filter box, so it runs only for the "na grade" row.
    if (noFiltro)
        return;
    // A picker of a reference table too.
    TFrmLocEmpresa e;
    e.tabela() = tabelaPesquisa();
    e.recarregar();
    e.show();
    e.grade()->setCurrentIndex(e.modelo()->index(1, 0));
    e.grade()->setFocus();
    QTest::keyClick(e.grade(), Qt::Key_Return);
    QCOMPARE(e.result(), int(ResultadoModal::Ok));
}

void TstSeletores::confirmarDevolveALinha()
{
    TFrmPesquisar d;
    d.CdsPesquisa() = tabelaPesquisa();
    d.recarregar();
    d.show();
    // The search is on CODIGO by default, where the comparison is for equality, so "120" leaves
    // exactly one row and confirming needs no selection.
    d.EdtFiltro->setText(QStringLiteral("120"));
    QCOMPARE(d.modelo()->rowCount(), 1);
    d.botaoConfirmar()->click();
    QCOMPARE(d.result(), int(ResultadoModal::Ok));
    QVERIFY(!d.isVisible());
    // The chosen row stays readable after the dialog closes, which is how a caller gets its
    // answer.
    QCOMPARE(d.campo(QStringLiteral("NOME")).toString(), QStringLiteral("AB Comércio"));

    TFrmPesquisar c;
    c.CdsPesquisa() = tabelaPesquisa();
    c.recarregar();
    c.show();
    c.botaoCancelar()->click();
    QCOMPARE(c.result(), int(QDialog::Rejected));
}

void TstSeletores::duploCliqueConfirmaNoLacoModal()
{
    TFrmLocInterno d;
    d.definirTitulo(QStringLiteral("T.I. TIPO DE ORGÃO"));
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("TORG_CODIGO")),
                     DefCampo::texto(QStringLiteral("TORG_DESCRICAO"), 60)});
    t.acrescentar({1, QStringLiteral("PREFEITURA")});
    t.acrescentar({2, QStringLiteral("CÂMARA")});
    t.acrescentar({3, QStringLiteral("AUTARQUIA")});
    d.CdsXml() = t;
    d.recarregar();
    // Must come before exec(), which does not return until the dialog closes. The double click
    // lands on row 2, "AUTARQUIA", hence the code 3 expected below.
    quandoModal(&d, [&] { duploClique(d.grade(), 2, 1); });
    QCOMPARE(d.exec(), int(ResultadoModal::Ok));
    QCOMPARE(d.campo(QStringLiteral("TORG_CODIGO")).toLongLong(), 3);
    QCOMPARE(d.LTitulo()->text(), QStringLiteral("T.I. TIPO DE ORGÃO"));
}

// A picker's double click takes the row it is on: on an empty list it takes nothing and the dialog stays open
// (the edit screens' grids take it as their Alterar).
void TstSeletores::duploCliqueEmListaVaziaNaoConfirma()
{
    TFrmLocInterno d;
    d.CdsXml() = TabelaMemoria({DefCampo::inteiro(QStringLiteral("TORG_CODIGO")),
                                DefCampo::texto(QStringLiteral("TORG_DESCRICAO"), 60)});
    d.recarregar();
    // A value that neither Accepted (1) nor Rejected (0) uses: finding it unchanged at the end
    // proves that nothing closed the dialog.
    d.setResult(-1);
    d.show();
    QCOMPARE(d.grade()->model()->rowCount(), 0);
    // There is no cell to aim at, so the double click goes to the middle of the empty viewport.
    QTest::mouseDClick(d.grade()->viewport(), Qt::LeftButton, {}, d.grade()->viewport()->rect().center());
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), -1);
}

void TstSeletores::escapeConformeODialogo()
{
    // "Fechar" of the reference-table picker is not pressed by Escape.
    TFrmLocInterno interno;
    interno.show();
    QTest::keyClick(&interno, Qt::Key_Escape);
    QVERIFY(interno.isVisible());
    // Escape is ignored, but the button itself still closes the dialog as a rejection.
    interno.botaoCancelar()->click();
    QVERIFY(!interno.isVisible());
    QCOMPARE(interno.result(), int(QDialog::Rejected));

    TFrmLocEmpresa empresa;
    empresa.show();
    // A new QDialog already has the result 0, which equals Rejected. Starting from -1 makes the
    // check below prove that Escape set it.
    empresa.setResult(-1);
    QTest::keyClick(&empresa, Qt::Key_Escape);
    QVERIFY(!empresa.isVisible());
    QCOMPARE(empresa.result(), int(QDialog::Rejected));
}

void TstSeletores::locInternoCarregaTabelaDeReferencia()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    gravarTabela(QDir(pasta.path()).filePath(QStringLiteral("tipo_orgao.xml")), QStringLiteral("TORG_CODIGO"),
                 {QStringLiteral("01"), QStringLiteral("02")});
    TFrmLocInterno d;
    // The name asked for in capitals finds the file whatever its case.
    d.carregarTabelaReferencia(pasta.path(), QStringLiteral("TIPO_ORGAO"));
    QCOMPARE(d.modelo()->rowCount(), 2);
    QCOMPARE(d.CdsXml().nome, QStringLiteral("CdsXml"));
    // A table with no file in the folder is reported by an exception, not by an empty list.
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao,
                             d.carregarTabelaReferencia(pasta.path(), QStringLiteral("NAO_EXISTE")));
}

void TstSeletores::locLimiteFormataValores()
{
    TFrmLocLimite d;
    TabelaMemoria t({DefCampo::texto(QStringLiteral("COD"), 5),
                     DefCampo::decimal(QStringLiteral("DSPCOM"), 15, 2),
                     DefCampo::decimal(QStringLiteral("CNCOBR"), 15, 2),
                     DefCampo::texto(QStringLiteral("NUMEROLEI"), 100)});
    // The amounts are given as plain digits and the grid formats them from the field's two
    // decimals: "8000" is shown as "8.000,00". The law number is a text field, so its point and
    // slash stay as typed.
    t.acrescentar({QStringLiteral("2017"), QStringLiteral("8000"), QStringLiteral("3300000"),
                   QStringLiteral("8.666/93")});
    d.CdsLocLimite() = t;
    d.recarregar();
    QCOMPARE(d.modelo()->textoCelula(0, 1), QStringLiteral("8.000,00"));
    QCOMPARE(d.modelo()->textoCelula(0, 2), QStringLiteral("3.300.000,00"));
    QCOMPARE(d.modelo()->textoCelula(0, 3), QStringLiteral("8.666/93"));
    d.show();
    // No cell is selected by the case, so this also checks that the first row is current once the
    // dialog is shown.
    d.botaoConfirmar()->click();
    QCOMPARE(d.texto(QStringLiteral("COD")), QStringLiteral("2017"));
}

void TstSeletores::listaContas()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // The codes are written out of order so that the sorting is visible: 03, 01, 02 must be shown
    // as 01, 02, 03.
    gravarTabela(QDir(pasta.path()).filePath(TFrmListaContas::ARQUIVO_MOVEIS),
                 QStringLiteral("MBXMOV_CODIGO"),
                 {QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("02")});
    // Saved under a lower-case name, so loading "Imóveis" also depends on the file being found
    // whatever its case.
    gravarTabela(QDir(pasta.path()).filePath(TFrmListaContas::ARQUIVO_IMOVEIS.toLower()),
                 QStringLiteral("MBXIMOV_CODIGO"),
                 {QStringLiteral("12"), QStringLiteral("10"), QStringLiteral("11")});

    // Showing looks the folder up and loads "Móveis", sorted by code.
    TFrmListaContas::localizadorPastaReferencia() = [&] { return pasta.path(); };
    TFrmListaContas d;
    d.lblTitulo()->setText(QStringLiteral("Tipos de Baixas de Bens"));
    d.lblStatus->setText(QStringLiteral("Bem 0001"));
    d.show();
    // The locator is shared by all instances of the dialog and its lambda refers to the local
    // pasta. It is needed only while show() runs, and clearing it here keeps it from being called
    // after the folder object is gone.
    TFrmListaContas::localizadorPastaReferencia() = nullptr;
    QCOMPARE(d.PastaReferencia, pasta.path());
    QCOMPARE(d.cdsXML().texto(0, QStringLiteral("MBXMOV_CODIGO")), QStringLiteral("01"));
    QCOMPARE(d.modelo()->rowCount(), 3);
    QCOMPARE(d.modelo()->cores().selecao, CoresGrade::listaContas().selecao);

    // "Imóveis": its table, sorted; "&OK" on the second row gives that row's code.
    d.rbImoveis->setChecked(true);
    QCOMPARE(d.modelo()->rowCount(), 3);
    // Row 1 counts in sorted order: 12, 10, 11 becomes 10, 11, 12, so the code returned is "11".
    d.grade()->setCurrentIndex(d.modelo()->index(1, 0));
    d.botaoConfirmar()->click();
    QCOMPARE(d.result(), int(ResultadoModal::Ok));
    QCOMPARE(d.CODIGO_BAIXA, QStringLiteral("11"));

    // Enter in the grid confirms too.
    TFrmListaContas e;
    // With the locator cleared, the folder is given directly before show(), which loads the table
    // from it.
    e.PastaReferencia = pasta.path();
    e.show();
    e.grade()->setCurrentIndex(e.modelo()->index(2, 0));
    e.grade()->setFocus();
    QTest::keyClick(e.grade(), Qt::Key_Return);
    QCOMPARE(e.result(), int(ResultadoModal::Ok));
    QCOMPARE(e.CODIGO_BAIXA, QStringLiteral("03"));
    QVERIFY(m_gravador.registros.isEmpty());
}

// A missing table must not stop the dialog: it opens with an empty grid and records one message
// that names the file.
void TstSeletores::listaContasSemTabela()
{
    QTemporaryDir pasta;
    m_gravador.registros.clear();
    TFrmListaContas d;
    d.PastaReferencia = pasta.path();
    d.show();
    QCOMPARE(d.modelo()->rowCount(), 0);
    QCOMPARE(m_gravador.registros.size(), 1);
    QVERIFY(
        m_gravador.registros.first().texto.contains(TFrmListaContas::ARQUIVO_MOVEIS, Qt::CaseInsensitive));
    // Confirming an empty list still ends with Ok, so a caller has to look at CODIGO_BAIXA, and
    // not only at the result, to know whether something was chosen.
    d.botaoConfirmar()->click();
    QCOMPARE(d.result(), int(ResultadoModal::Ok));
    QVERIFY(d.CODIGO_BAIXA.isEmpty());
    m_gravador.registros.clear();
}

void TstSeletores::locEmpresaNoBanco()
{
    QTemporaryDir pasta;
    // The case deletes rows, so it works on a copy in a temporary folder and leaves the template
    // as it was.
    const QString arquivo = copiarBancoModelo(pasta.path());
    QVERIFY(!arquivo.isEmpty());
    {
        // The connection, the dialog and its queries live in this inner block so that they are
        // destroyed before fecharConexao. Qt expects no QSqlDatabase or query to be using a
        // connection when it is removed.
        QSqlDatabase db = abrirBancoEmbutido(arquivo, QStringLiteral("tst_seletores"));
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QVERIFY(soPrefeituraECamara(db));
        TFrmLocEmpresa d;
        d.definirBanco(db);
        d.abrir();
        QCOMPARE(d.modelo()->rowCount(), 2);
        QCOMPARE(d.modelo()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("EMPRESA"));
        QCOMPARE(d.modelo()->textoCelula(1, 1), QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
        // Row 1 is the câmara, entity 2, which is the code expected after the dialog closes.
        quandoModal(&d, [&] { duploClique(d.grade(), 1, 0); });
        QCOMPARE(d.exec(), int(ResultadoModal::Ok));
        QCOMPARE(d.campo(QStringLiteral("EMPRESA")).toInt(), 2);

        // A command the database refuses leaves the list empty and says why.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, d.abrir(QStringLiteral("SELECT EMPRESA FROM NAO_EXISTE")));
        // The two rows loaded earlier must be gone, so that a failed command does not leave the
        // old list to be picked from.
        QCOMPARE(d.modelo()->rowCount(), 0);
    }
    fecharConexao(QStringLiteral("tst_seletores"));
}

void TstSeletores::pesquisarNoBanco()
{
    QTemporaryDir pasta;
    const QString arquivo = copiarBancoModelo(pasta.path());
    QVERIFY(!arquivo.isEmpty());
    {
        QSqlDatabase db = abrirBancoEmbutido(arquivo, QStringLiteral("tst_seletores_pesq"));
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        QVERIFY(soPrefeituraECamara(db));
        TFrmPesquisar d;
        d.definirBanco(db);
        d.VarPesqSQL =
            QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA >= ? ORDER BY EMPRESA");
        // Bound to the "?" of the statement. The value 1 lets both remaining entities through.
        d.VarPesqParametros = {1};
        // Showing the dialog runs the statement, so the connection, the SQL and its parameters
        // have to be set before this line.
        d.show();
        QCOMPARE(d.modelo()->rowCount(), 2);
        QCOMPARE(d.tipoPesquisa(), QStringLiteral("I"));
        d.EdtFiltro->setText(QStringLiteral("2"));
        QCOMPARE(d.modelo()->rowCount(), 1);
        d.EdtFiltro->clear();
        // Moves the search from EMPRESA, an integer column, to NOME, where the text entered next
        // is looked for inside the name.
        d.grade()->setCurrentIndex(d.modelo()->index(0, 1));
        d.EdtFiltro->setText(QStringLiteral("câmara"));
        QCOMPARE(d.EdtFiltro->text(), QStringLiteral("CÂMARA"));
        QCOMPARE(d.modelo()->rowCount(), 1);
        d.botaoConfirmar()->click();
        QCOMPARE(d.campo(QStringLiteral("EMPRESA")).toInt(), 2);

        // A failing statement: the grid stays empty and the program's handler tells the user.
        m_gravador.registros.clear();
        TFrmPesquisar f;
        f.definirBanco(db);
        f.VarPesqSQL = QStringLiteral("SELECT * FROM NAO_EXISTE");
        // Unlike abrir() of the entity picker, which throws to its caller, a failure while showing
        // this dialog ends as a single recorded message.
        f.show();
        QCOMPARE(f.modelo()->rowCount(), 0);
        QCOMPARE(m_gravador.registros.size(), 1);
        m_gravador.registros.clear();
    }
    fecharConexao(QStringLiteral("tst_seletores_pesq"));
}

} // namespace

// Supplies main() with a QApplication, which the dialogs need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstSeletores)
#include "tst_seletores.moc"
