// Lançador dos anexos e diálogo das assinaturas: a tabela da lista (títulos, formulários, controles que
// cada anexo mostra), a escolha da entidade, os passos de "Imprimir" até a descrição do relatório, a
// "Digitação" e o cadastro das assinaturas pela tela.
#include "AmbienteTelas.h"
#include "AssinaturasRelatorio.h"
#include "LocEmpresa.h"
#include "UAnexos.h"
#include "UDefineAssina.h"
#include "VisualizarRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Um catálogo em que todos os anexos existem: relatórios de uma linha e diálogos que só se registram.
struct CatalogoDeTeste {
    // Each launcher in these tests is built on this catalogue, and the dialog factories stored in
    // it capture this struct's address. The tests therefore declare the struct before the form, so
    // that it is destroyed after it, and do not copy it.
    CatalogoAnexos catalogo;
    // One entry per dialog the factories created, in order, as class:entity code:month, for
    // example "TFrmDigVII:0:01" for the consolidated view in January.
    QStringList dialogosAbertos;

    CatalogoDeTeste()
    {
        for (const ItemAnexo &item : itensAnexos()) {
            if (item.forma == FormaImpressao::Relatorio) {
                DefinicaoAnexo d;
                d.classe = item.classe;
                // Drops the nine characters of "TFrmAnexo", so "TFrmAnexoXVI" gives "XVI" and
                // "TFrmAnexo10" gives "10". "TFrmTermo" is exactly nine characters long and leaves
                // an empty number. The key tests look for this number in the first line of the
                // printed title.
                d.numero = item.classe.mid(9);
                d.colunas = {{QStringLiteral("Nome"), QStringLiteral("NOME"), FormatoColuna::Texto, 100}};
                d.consulta = [](const PeriodoAnexo &p) {
                    // The always-true WHERE lets the entity filter be appended after it. The
                    // ordering has to come last, and it makes the expected lists stable: entity 1,
                    // then entity 2.
                    ConsultaAnexo q{QStringLiteral("SELECT E.NOME FROM TABEMPRESA E WHERE 1 = 1"), {}};
                    q += p.filtroEntidade(QStringLiteral("E.EMPRESA"));
                    q.texto += QStringLiteral(" ORDER BY E.EMPRESA");
                    return q;
                };
                catalogo.relatorios.registrar(d);
            }
            // An annex can contribute two dialogs: the one that stands in for its report and the
            // one for its data entry. An empty name means there is none. The daily-allowance
            // marker gets no factory, because the launcher is expected to answer it with a message
            // only.
            for (const QString &classe :
                 {item.forma == FormaImpressao::Dialogo ? item.classe : QString(), item.digitacao})
                if (!classe.isEmpty() && classe != DIGITACAO_DIARIAS)
                    catalogo.dialogos.insert(classe, [this, classe](QWidget *pai, const EscolhaAnexo &e) {
                        dialogosAbertos << classe + QLatin1Char(':') + e.CodEMP + QLatin1Char(':') + e.MesATU;
                        auto *d = new QDialog(pai);
                        // The zero timer fires once an event loop runs, so a dialog run modally
                        // closes itself and the test goes on. Having the dialog as context cancels
                        // the call if the dialog is destroyed first.
                        QTimer::singleShot(0, d, &QDialog::reject);
                        return d;
                    });
        }
    }
};

// Gives one digit per control, 1 for shown, in the order month, entity, subtotals, analytic only,
// data entry, note IX. "110010" means month, entity and data entry. It reads isHidden(), not
// isVisible(), so the answer does not depend on whether the window itself is on screen.
QString visiveis(const TFrmAnexos &f)
{
    QString s;
    for (const QWidget *w :
         {static_cast<QWidget *>(f.GroupMES), static_cast<QWidget *>(f.RgEntidade),
          static_cast<QWidget *>(f.CheckSubTotal), static_cast<QWidget *>(f.CheckSoAnalitica),
          static_cast<QWidget *>(f.BtnDigita), static_cast<QWidget *>(f.LabAnexoIX)})
        s += w->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    return s;
}

// Imitates a click without mouse coordinates. Changing the current item in code does not emit
// itemClicked, so the signal is sent by hand. The index is the row in the list, the same as the
// position in itensAnexos().
void escolher(TFrmAnexos &f, int indice)
{
    QListWidgetItem *i = f.CheckAnexos->item(indice);
    f.CheckAnexos->setCurrentItem(i);
    emit f.CheckAnexos->itemClicked(i);
}

// Returns the rows of all ticked items, not just the first, so a comparison with a one-element
// list also proves that no other tick was left behind.
QStringList marcados(const TFrmAnexos &f)
{
    QStringList r;
    for (int i = 0; i < f.CheckAnexos->count(); ++i)
        if (f.CheckAnexos->item(i)->checkState() == Qt::Checked)
            r << QString::number(i);
    return r;
}

// The three blocks are left, centre and right. The names are the same for every code and only the
// flags differ, so the names that get printed tell which record was used: with left and right on,
// ANA and CARLA; with the centre only, BRUNO.
RegistroAssinatura assinaturasDe(const QString &codigo, bool esquerda, bool centro, bool direita)
{
    RegistroAssinatura r;
    r.codigo = codigo;
    r.blocos[0] = {{esquerda, QStringLiteral("ANA"), QStringLiteral("PREFEITA"), QStringLiteral("1")}, 0};
    r.blocos[1] = {{centro, QStringLiteral("BRUNO"), QStringLiteral("CONTADOR"), QStringLiteral("2")}, 0};
    r.blocos[2] = {{direita, QStringLiteral("CARLA"), QStringLiteral("TESOUREIRA"), QStringLiteral("3")}, 0};
    return r;
}

// Conta as pesquisas de entidade que a tela abre e escolhe nelas a linha atual (a prefeitura), como o
// usuário faria; cada pesquisa aberta é contada uma vez.
struct PesquisasDeEntidade {
    int abertas = 0;
    QTimer relogio;
    // A QPointer becomes null when its dialog is destroyed, so a later search that happens to be
    // allocated at the same address still counts as a new one.
    QPointer<QDialog> ultima;

    PesquisasDeEntidade()
    {
        // The tests wait 50 ms at a time, which leaves room for several ticks of 10 ms. The timer
        // also fires inside the event loop of a modal search, which is how the search gets closed.
        relogio.setInterval(10);
        QObject::connect(&relogio, &QTimer::timeout, [this] {
            auto *d = qobject_cast<TFrmLocEmpresa *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d == ultima)
                return;
            // Remembered before accepting, so that a later tick that still finds this dialog
            // active does not count it again.
            ultima = d;
            ++abertas;
            d->accept();
        });
        relogio.start();
    }
};

// Sets the active window within Qt and then runs the pending events, so that the focus changes
// have been delivered before the test continues.
void ativar(QWidget &janela)
{
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
}

// Qt Test runs the private slots in the order they are declared and takes the rows for each one
// from the slot of the same name ending in _data. All of them share one environment, which init()
// prepares and cleanup() releases around every row.
class TstAnexos : public QObject
{
    Q_OBJECT

  private slots:
    void init()
    {
        // A failure here stops the test function from running and shows the environment's own
        // reason for it.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The demo's prefeitura and câmara only, the entities the printed lists name.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA NOT IN (1, 2)")),
                 QVariant(true));
    }
    void cleanup() { m_amb.liberar(); }

    void tabelaDosAnexos_data();
    void tabelaDosAnexos();
    void escolhaMostraControles_data();
    void escolhaMostraControles();
    void teclasMovemAEscolha_data();
    void teclasMovemAEscolha();
    void marcaFicaNaEscolha();
    void nomeLongoNaoAlargaOPainel();
    void anexosNaoConstruidosFicamDesabilitados();
    void previaAbreNoZoomDoRelatorio_data();
    void previaAbreNoZoomDoRelatorio();
    void imprimir_data();
    void imprimir();
    void simNaPerguntaAbreAssinaturasENaoImprime();
    void digitacao_data();
    void digitacao();
    void entidadeDigitadaMostraNome();
    void assinaturasPelaTela();
    void entidadeDesconhecidaAoSair_data();
    void entidadeDesconhecidaAoSair();

  private:
    AmbienteTelas m_amb;
};

void TstAnexos::tabelaDosAnexos_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("inicio"); // começo do título
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("digitacao");
    // M shows the control, O hides it and K leaves it as the previous choice left it. With K the
    // result depends on the path taken, which is why other tests choose several annexes in
    // sequence.
    QTest::addColumn<QString>(
        "visibilidade"); // mês, entidade, subtotais, analíticas, digitação, nota IX: M/O/K
    // clang-format off
    QTest::newRow("I") << 0 << "Anexo I - Cadastro dos Responsáveis" << "TFrmAnexoI" << "" << "MMOOOO";
    QTest::newRow("II") << 1 << "Anexo II - Balancete de Verificação do Sistema Financeiro" << "TFrmAnexoII" << "" << "MMMMOO";
    QTest::newRow("III") << 2 << "Anexo III - Balancete de Verificação do Sistema Orçamentário" << "TFrmAnexoIII" << "" << "MMMOOO";
    QTest::newRow("IV") << 3 << "Anexo IV - " << "TFrmAnexoIV" << "" << "MMOOOO";
    QTest::newRow("V") << 4 << "Anexo V - " << "TFrmAnexoV" << "" << "MMOOOO";
    QTest::newRow("VI") << 5 << "Anexo VI - " << "TFrmAnexoVI" << "" << "MMOOOO";
    QTest::newRow("VII") << 6 << "Anexo VII - " << "TFrmAnexoVII" << "TFrmDigVII" << "MMOOMO";
    QTest::newRow("VIII") << 7 << "Anexo VIII - " << "TFrmAnexoVIII" << "TFrmDigVIII" << "MMOOMO";
    QTest::newRow("IX") << 8 << "Anexo IX - " << "TFrmAnexoIX" << "" << "MMOOOM";
    // The value is a marker, not a dialog class. The data entry button is still shown for this
    // annex, but digitacao() expects its click to give a message and open nothing.
    QTest::newRow("X") << 9 << "Anexo X - " << "TFrmAnexoX" << "#DIARIAS" << "MMOOMO";
    QTest::newRow("XVI") << 10 << "Anexo XVI - " << "TFrmAnexoXVI" << "" << "MOOOOO";
    QTest::newRow("XVII") << 11 << "Anexo XVII - " << "TFrmAnexoXVII" << "" << "MMOOOO";
    QTest::newRow("XVIII") << 12 << "Anexo XVIII - " << "TFrmAnexoXVIII" << "" << "MMOOOO";
    QTest::newRow("XIX") << 13 << "Anexo XIX - " << "TFrmAnexoXIX" << "" << "MMOOOO";
    QTest::newRow("XX") << 14 << "Anexo XX - " << "TFrmAnexoXX" << "" << "MMOOOO";
    QTest::newRow("XXI") << 15 << "Anexo XXI - " << "TFrmAnexoXXI" << "" << "MMOOOO";
    QTest::newRow("XXII") << 16 << "Anexo XXII - " << "TFrmAnexoXXII" << "" << "MMOOOO";
    QTest::newRow("XXIII") << 17 << "Anexo XXIII - " << "TFrmAnexoXXIII" << "TFrmDigXXIII" << "MMOOMO";
    QTest::newRow("XXIV") << 18 << "Anexo XXIV - " << "TFrmAnexoXXIV" << "TFrmDigXXIV" << "MMOOMO";
    QTest::newRow("XXV") << 19 << "Anexo XXV - " << "TFrmAnexoXXV" << "TFrmDigXXV" << "MMOOMO";
    QTest::newRow("XXVI") << 20 << "Anexo XXVI - " << "TFrmAnexoXXVI" << "" << "MMOOOO";
    QTest::newRow("XXVII") << 21 << "Anexo XXVII - " << "TFrmAnexoXXVII" << "" << "MMOOOO";
    QTest::newRow("XXVIII") << 22 << "Anexo XXVIII - Demonstrativo Analítico das Contas Bancárias" << "TFrmAnexoXXVIII" << "" << "MMOOOO";
    QTest::newRow("XXIX") << 23 << "Anexo XXIX - " << "TFrmAnexoXXIX" << "TFrmDigXXIX" << "MMOOMO";
    QTest::newRow("XXX") << 24 << "Anexo XXX - " << "TFrmAnexoXXX" << "TFrmDigXXX" << "MMOOMO";
    QTest::newRow("XXXII") << 25 << "Anexo XXXII - " << "TFrmAnexoXXXII" << "TFrmDigXXXII" << "MMOOMO";
    QTest::newRow("XXXIII") << 26 << "Anexo XXXIII - " << "TFrmAnexoXXXIII" << "TFrmDigXXXIII" << "MMOOMO";
    QTest::newRow("XXXIV") << 27 << "Anexo XXXIV - " << "TFrmAnexoXXXIV" << "TFrmDigXXXIV" << "MMOOMO";
    QTest::newRow("XLI") << 28 << "Anexo XLI - Demosntrativo" << "TFrmAnexoXLI" << "TFrmDigXLI" << "MMOOMO";
    QTest::newRow("XLII") << 29 << "Anexo XLII - Justificativas para o não-envio dos Documentos/Informações" << "TFrmAnexoXLII" << "TFrmDigXLII" << "MMOOMO";
    // The last two letters keep the data entry button and the note as they were. Chosen after
    // annex VII, the button therefore stays visible, although this item has no data entry class of
    // its own.
    QTest::newRow("termo") << 30 << "Anexo XXXX - Termo de Verificação de Saldo" << "TFrmTermo" << "" << "MMOOKK";
    // Changes no control at all. Right after opening, only the month is visible; after annex II,
    // the month, entity, subtotals and analytic boxes all stay.
    QTest::newRow("comparativo") << 31 << "Anexo XXXI - Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre" << "TFrmAnexo10" << "" << "KKKKKK";
    // clang-format on
}

void TstAnexos::tabelaDosAnexos()
{
    QFETCH(int, indice);
    QFETCH(QString, inicio);
    QFETCH(QString, classe);
    QFETCH(QString, digitacao);
    QFETCH(QString, visibilidade);
    // The rows above address the table by position, and so do the literal indexes in the other
    // tests. Adding, removing or moving an annex means updating this count, the rows and those
    // indexes together.
    QCOMPARE(itensAnexos().size(), 32);
    const ItemAnexo &item = itensAnexos()[indice];
    QVERIFY2(item.titulo.startsWith(inicio), qPrintable(item.titulo));
    QCOMPARE(item.classe, classe);
    QCOMPARE(item.digitacao, digitacao);
    // Compares two booleans, so it checks both directions: annex XXVI prints through a dialog, and
    // no other item does.
    QCOMPARE(item.forma == FormaImpressao::Dialogo, classe == QLatin1String("TFrmAnexoXXVI"));
    // Turns the six settings into the same letters the rows use, in the same order, so one string
    // comparison covers them all and a failure shows which position differs.
    QString v;
    const VisibilidadeAnexo &x = item.visibilidade;
    for (Visibilidade c : {x.mes, x.entidade, x.subTotal, x.soAnalitica, x.digitacao, x.notaIX})
        v += c == Visibilidade::Mostrar   ? QLatin1Char('M')
             : c == Visibilidade::Ocultar ? QLatin1Char('O')
                                          : QLatin1Char('K');
    QCOMPARE(v, visibilidade);
}

void TstAnexos::escolhaMostraControles_data()
{
    // The choices are made in the order given, because an item that keeps controls unchanged
    // depends on what came before. An empty list checks the state right after opening.
    QTest::addColumn<QList<int>>("escolhas");
    QTest::addColumn<QString>("visiveis"); // mês, entidade, subtotais, analíticas, digitação, nota IX
    // clang-format off
    QTest::newRow("ao abrir") << QList<int>{} << "100000";
    QTest::newRow("anexo II") << QList<int>{1} << "111100";
    QTest::newRow("anexo III") << QList<int>{2} << "111000";
    QTest::newRow("anexo IX") << QList<int>{8} << "110001";
    QTest::newRow("anexo XVI esconde a entidade") << QList<int>{10} << "100000";
    // Annex VII gives "110010". The next item sets month and entity to shown and the next two to
    // hidden, then keeps the last two as they are, so the result is again "110010".
    QTest::newRow("termo depois do VII mantém a digitação") << QList<int>{6, 30} << "110010";
    QTest::newRow("comparativo logo ao abrir") << QList<int>{31} << "100000";
    QTest::newRow("comparativo depois do II mantém tudo") << QList<int>{1, 31} << "111100";
    // clang-format on
}

void TstAnexos::escolhaMostraControles()
{
    QFETCH(QList<int>, escolhas);
    QFETCH(QString, visiveis);
    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    f.show();
    QCOMPARE(f.EdtMes->currentText(), QStringLiteral("01 - JANEIRO"));
    for (int i : escolhas)
        escolher(f, i);
    // The fetched variable has the same name as the helper function and hides it. The leading ::
    // reaches the function.
    QCOMPARE(::visiveis(f), visiveis);
    // However many annexes were chosen, only the last may be ticked, and before any choice none
    // is.
    QCOMPARE(marcados(f), escolhas.isEmpty() ? QStringList() : QStringList{QString::number(escolhas.last())});
    // Closing only hides the launcher: whoever opened it frees it (here the scope, in the program the main
    // window).
    QVERIFY(f.close());
    // Deferred deletions normally wait for the event loop. Running them now means that a form
    // which scheduled its own deletion on closing would be caught here, while the test still uses
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.isHidden());
}

void TstAnexos::teclasMovemAEscolha_data()
{
    QTest::addColumn<int>("clicado");
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<int>("escolhido");    // -1: a linha atual, seja qual for
    QTest::addColumn<QString>("visiveis"); // mês, entidade, subtotais, analíticas, digitação, nota IX
    QTest::addColumn<QString>("impresso"); // primeira linha do título|CodEMP
    // Nine steps down from row 1 end on row 10, annex XVI. The last step leaves row 9, where data
    // entry is shown, so the row also checks that the key hides it again.
    const QList<int> noveAbaixo(9, Qt::Key_Down);
    // clang-format off
    QTest::newRow("II e nove setas: XVI, consolidado") << 1 << noveAbaixo << 10 << "100000" << "ANEXO XVI|0";
    QTest::newRow("XVI e seta acima: X, por entidade") << 10 << QList<int>{Qt::Key_Up} << 9 << "110010" << "ANEXO X|2";
    QTest::newRow("End: comparativo mantém o que o I mostrou") << 0 << QList<int>{Qt::Key_End} << 31 << "110000" << "ANEXO 10|2";
    QTest::newRow("Home: anexo I") << 5 << QList<int>{Qt::Key_Home} << 0 << "110000" << "ANEXO I|2";
    // How far Page Down goes depends on how many rows fit, so no target row is fixed. The test
    // only asks that the row changed, that the tick followed and that one report was printed.
    QTest::newRow("PageDown: a marca segue a linha") << 0 << QList<int>{Qt::Key_PageDown} << -1 << "" << "";
    // clang-format on
}

// Each key moves the selection; the tick, the controls shown and what "Imprimir" prints go with it.
void TstAnexos::teclasMovemAEscolha()
{
    QFETCH(int, clicado);
    QFETCH(QList<int>, teclas);
    QFETCH(int, escolhido);
    QFETCH(QString, visiveis);
    QFETCH(QString, impresso);
    // Printing for a code with no signature record first asks a question. Both codes used here, 0
    // and 2, get a record so that every row reaches the report directly.
    AssinaturasRelatorio a;
    a.gravar(assinaturasDe(QStringLiteral("0"), true, false, true));
    a.gravar(assinaturasDe(QStringLiteral("2"), false, true, false));

    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    QStringList vistos;
    // Stands in for the preview window, which would otherwise block the test. It keeps the first
    // line of the title and the entity code the form reports at the moment of printing.
    f.visualizar = [&](const DescricaoRelatorio &d, QWidget *) {
        vistos << d.titulo.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('|') + f.CodEMP();
    };
    f.resize(1024, 768);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.RbEntidade->setChecked(true);
    f.EdtEmpresa->setText(QStringLiteral("2"));
    QListWidget *lista = f.CheckAnexos;
    // The item's rectangle is given in viewport coordinates, so the row has to be scrolled into
    // view before a click at its centre can hit it.
    lista->scrollToItem(lista->item(clicado));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(lista->item(clicado)).center());
    QCOMPARE(marcados(f), QStringList{QString::number(clicado)});
    for (int tecla : teclas)
        QTest::keyClick(lista, Qt::Key(tecla));
    const int atual = lista->currentRow();
    if (escolhido < 0)
        QVERIFY(atual != clicado);
    else
        QCOMPARE(atual, escolhido);
    QCOMPARE(marcados(f), QStringList{QString::number(atual)});
    if (!visiveis.isEmpty())
        QCOMPARE(::visiveis(f), visiveis);
    f.btnImprimir->click();
    if (!impresso.isEmpty())
        QCOMPARE(vistos, QStringList{impresso});
    else
        QCOMPARE(vistos.size(), 1);
}

// The tick stays on the chosen annex: its check box clicked again, or a control-click on it, leaves it
// chosen.
void TstAnexos::marcaFicaNaEscolha()
{
    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QListWidget *lista = f.CheckAnexos;
    const QRect r = lista->visualItemRect(lista->item(2));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(marcados(f), QStringList{"2"});
    lista->item(2)->setCheckState(Qt::Unchecked); // the check box clicked
    QCOMPARE(marcados(f), QStringList{"2"});
    // The tick follows the selection, not the other way round: checking another row must be undone
    // and must not move the choice to it.
    lista->item(5)->setCheckState(Qt::Checked); // a check that is not the selection's
    QCOMPARE(marcados(f), QStringList{"2"});
    // In a single-selection list, a control-click on the selected item normally deselects it. The
    // launcher has to keep one item selected, since the controls shown depend on it.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    QCOMPARE(marcados(f), QStringList{"2"});
    QCOMPARE(lista->selectedItems().size(), 1);
    QCOMPARE(::visiveis(f), QStringLiteral("111000"));
}

// A long entity name wraps inside the panel of choices; the panel keeps its width and the list shows every
// title whole, wrapped at its width, at 1024 x 768.
void TstAnexos::nomeLongoNaoAlargaOPainel()
{
    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    f.resize(1024, 768);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    escolher(f, 0);
    f.RbEntidade->setChecked(true);
    // Measured before the long name is set, so that the comparison further down shows what the
    // name alone does to the panel.
    const int largura = f.PainelEscolhas->width();
    QVERIFY(largura > 0 && largura < 1024 / 2);
    f.NomeEmpresa->setText(QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DO "
                                          "MUNICÍPIO DE VILA DEMONSTRAÇÃO - ADMINISTRAÇÃO INDIRETA"));
    QApplication::processEvents();
    // Layout changes are normally applied later. Activating the layout here makes sure the widths
    // read next already take the long name into account.
    f.layout()->activate();
    QCOMPARE(f.PainelEscolhas->width(), largura);
    QVERIFY(f.NomeEmpresa->width() <= largura);
    QListWidget *lista = f.CheckAnexos;
    QCOMPARE(lista->horizontalScrollBar()->maximum(), 0);
    // A row counts as wrapped when it is taller than one and a half lines. With a 16 pixel font
    // height the limit is 24: one line with a little padding stays below it, while two lines need
    // 32.
    const int umaLinha = lista->fontMetrics().height();
    bool quebrou = false;
    for (int i = 0; i < lista->count(); ++i) {
        const QRect r = lista->visualItemRect(lista->item(i));
        QVERIFY2(r.width() <= lista->viewport()->width(), qPrintable(lista->item(i)->text()));
        // A title wider than its place is on two lines or more, not cut.
        const bool largo = lista->fontMetrics().horizontalAdvance(lista->item(i)->text()) > r.width();
        quebrou = quebrou || r.height() > umaLinha * 3 / 2;
        QVERIFY2(!largo || r.height() > umaLinha * 3 / 2, qPrintable(lista->item(i)->text()));
    }
    // Without this, the loop could pass without having met a single wrapped title.
    QVERIFY(quebrou); // the longest titles need two lines at this width
}

void TstAnexos::previaAbreNoZoomDoRelatorio_data()
{
    QTest::addColumn<bool>("larguraPagina");
    QTest::addColumn<QString>("zoom");
    QTest::newRow("largura da página") << true << "largura";
    // The expected text is what QString::number() makes of the 0.99 set as the report's zoom. The
    // first row uses the same zoom, so it also shows that the page-width request takes precedence.
    QTest::newRow("zoom do relatório") << false << "0.99";
}

// The preview opens at the page's width when the report asks for it, else at the report's zoom.
void TstAnexos::previaAbreNoZoomDoRelatorio()
{
    QFETCH(bool, larguraPagina);
    QFETCH(QString, zoom);
    DescricaoRelatorio d;
    d.titulo = QStringLiteral("ANEXO XXXI");
    d.zoomPrevia = 0.99;
    d.previaLarguraPagina = larguraPagina;
    QString visto;
    // Queued before the preview is opened, because the call that opens it returns only after the
    // preview closes. The timer fires inside that modal loop, reads the zoom and rejects the
    // dialog. If no preview is found, the text stays empty and the comparison fails.
    QTimer::singleShot(0, [&visto] {
        auto *previa = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!previa)
            return;
        if (auto *w = previa->findChild<QPrintPreviewWidget *>())
            visto = w->zoomMode() == QPrintPreviewWidget::FitToWidth ? QStringLiteral("largura")
                                                                     : QString::number(w->zoomFactor());
        previa->reject();
    });
    visualizarRelatorio(d, nullptr);
    QCOMPARE(visto, zoom);
}

void TstAnexos::anexosNaoConstruidosFicamDesabilitados()
{
    // Holds a single report, annex V, so only row 4 may be enabled. Nothing is printed here, so
    // the empty query is enough.
    CatalogoAnexos vazio;
    DefinicaoAnexo d;
    d.classe = QStringLiteral("TFrmAnexoV");
    d.consulta = [](const PeriodoAnexo &) { return ConsultaAnexo{}; };
    vazio.relatorios.registrar(d);
    TFrmAnexos f(vazio);
    QStringList habilitados;
    for (int i = 0; i < f.CheckAnexos->count(); ++i)
        if (f.CheckAnexos->item(i)->flags() & Qt::ItemIsEnabled)
            habilitados << QString::number(i);
    QCOMPARE(habilitados, QStringList{QStringLiteral("4")});
}

void TstAnexos::imprimir_data()
{
    QTest::addColumn<int>("anexo");
    QTest::addColumn<bool>("porEntidade");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("impresso"); // CodEMP|MesATU|linhas|blocos; "-" nada impresso
    QTest::addColumn<QString>("mensagens");
    // clang-format off
    QTest::newRow("consolidado") << 0 << false << "" << "03 - MARÇO" << "0|03|PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO,CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO|ANA,CARLA" << "";
    // The zeros in front are dropped, so "002" finds entity 2 and its signature record, whose only
    // visible block is BRUNO.
    QTest::newRow("entidade com zeros") << 0 << true << "002" << "01 - JANEIRO" << "2|01|CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO|BRUNO" << "";
    // Dropping the zeros alone would leave 12345; the expected code keeps just the last four
    // digits. No such entity or signature record exists, so the question appears. The answer is
    // no, and the report still goes out with no lines and no blocks, which leaves the two empty
    // fields at the end.
    QTest::newRow("código longo") << 0 << true << "0012345" << "01 - JANEIRO" << "2345|01||" << "Relatório sem Assinatura definida para a Entidade: \"2345\"\nDeseja definir as assinaturas agora?\n\nObs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.";
    QTest::newRow("entidade vazia é recusada") << 0 << true << "" << "01 - JANEIRO" << "-" << "Informe a Entidade!";
    // The entity option is set and 2 is typed, yet this annex ignores them: the code is 0, both
    // entities are listed and the signatures are those of record 0.
    QTest::newRow("anexo XVI é sempre consolidado") << 10 << true << "2" << "12 - DEZEMBRO" << "0|12|PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO,CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO|ANA,CARLA" << "";
    QTest::newRow("comparativo logo ao abrir é consolidado") << 31 << false << "" << "01 - JANEIRO" << "0|01|PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO,CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO|ANA,CARLA" << "";
    // This annex does not reach the preview. The expected entry comes from the dialog factory,
    // which received the typed entity and the digits of the month.
    QTest::newRow("XXVI abre seu diálogo") << 20 << true << "2" << "05 - MAIO" << "diálogo TFrmAnexoXXVI:2:05" << "";
    // clang-format on
}

void TstAnexos::imprimir()
{
    QFETCH(int, anexo);
    QFETCH(bool, porEntidade);
    QFETCH(QString, digitado);
    QFETCH(QString, mes);
    QFETCH(QString, impresso);
    QFETCH(QString, mensagens);
    AssinaturasRelatorio a;
    a.gravar(assinaturasDe(QStringLiteral("0"), true, false, true));
    a.gravar(assinaturasDe(QStringLiteral("2"), false, true, false));
    // Answers the question about missing signatures with no. Only the row with the unknown code
    // gets that far.
    m_amb.notificador.respostas = {Botao::Nao};

    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    QStringList vistos;
    f.visualizar = [&](const DescricaoRelatorio &d, QWidget *) {
        QStringList linhas, blocos;
        // Relies on the description having at least one group even when the query returns no rows,
        // as in the row with code 2345.
        for (const QStringList &l : d.grupos.first().linhas)
            linhas << l.join(QLatin1Char(' '));
        for (const BlocoAssinatura &b : d.assinaturas)
            if (b.mostrar)
                blocos << b.nome;
        vistos << QStringList{f.CodEMP(), f.MesATU(), linhas.join(QLatin1Char(',')),
                              blocos.join(QLatin1Char(','))}
                      .join(QLatin1Char('|'));
    };
    f.show();
    escolher(f, anexo);
    if (porEntidade) {
        f.RbEntidade->setChecked(true);
        f.EdtEmpresa->setText(digitado);
    }
    f.EdtMes->setCurrentText(mes);
    f.btnImprimir->click();
    for (const QString &d : c.dialogosAbertos)
        vistos << QStringLiteral("diálogo ") + d;
    QCOMPARE(vistos, impresso == QLatin1String("-") ? QStringList() : QStringList{impresso});
    QCOMPARE(m_amb.mensagens().join(QLatin1Char('\n')), mensagens);
}

void TstAnexos::simNaPerguntaAbreAssinaturasENaoImprime()
{
    // No signature record is written beforehand, so the first print has to ask whether to define
    // the signatures.
    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    int impressos = 0;
    f.visualizar = [&](const DescricaoRelatorio &, QWidget *) { ++impressos; };
    f.show();
    escolher(f, 0);
    f.RbEntidade->setChecked(true);
    f.EdtEmpresa->setText(QStringLiteral("1"));
    m_amb.notificador.respostas = {Botao::Sim};
    QString rotulo;
    // Registered before the click, because the click does not return until the signature dialog
    // has closed. Confirming leaves the dialog open, so it is closed separately.
    AmbienteTelas::quandoAbrir<TFDefineAssina>([&](TFDefineAssina *d) {
        rotulo = d->LabEMP->text();
        d->BtnConfirma->click();
        d->close();
    });
    f.btnImprimir->click();
    QCOMPARE(impressos, 0);
    QCOMPARE(rotulo, QStringLiteral(" Empresa: 1 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    // Confirmado o diálogo, o segundo "Imprimir" já imprime com os blocos novos.
    m_amb.mensagens();
    f.btnImprimir->click();
    QCOMPARE(impressos, 1);
    // The messages of the first round were taken just before the second click. An empty list here
    // means that the question was not asked again.
    QVERIFY(m_amb.mensagens().isEmpty());
}

void TstAnexos::digitacao_data()
{
    QTest::addColumn<QList<int>>("escolhas");
    QTest::addColumn<QString>("aberto");
    QTest::addColumn<QString>("mensagem");
    // clang-format off
    QTest::newRow("anexo VII") << QList<int>{6} << "TFrmDigVII:0:01" << "";
    QTest::newRow("anexo XLII") << QList<int>{29} << "TFrmDigXLII:0:01" << "";
    QTest::newRow("diárias só avisam") << QList<int>{9} << "" << "A digitação das diárias agora é feita na tela de Liquidação do módulo de Contabilidade, pelo botão Diárias.";
    // The button is still visible from annex VII, but the current choice has no data entry of its
    // own. The click must neither open the previous annex's dialog nor show a message.
    QTest::newRow("termo depois do VII não faz nada") << QList<int>{6, 30} << "" << "";
    // clang-format on
}

void TstAnexos::digitacao()
{
    QFETCH(QList<int>, escolhas);
    QFETCH(QString, aberto);
    QFETCH(QString, mensagem);
    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    f.show();
    for (int i : escolhas)
        escolher(f, i);
    QVERIFY(f.BtnDigita->isVisible());
    f.BtnDigita->click();
    QCOMPARE(c.dialogosAbertos.join(QLatin1Char(',')), aberto);
    QCOMPARE(m_amb.mensagens().join(QLatin1Char('\n')), mensagem);
}

void TstAnexos::entidadeDigitadaMostraNome()
{
    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    f.show();
    escolher(f, 0);
    QVERIFY(!f.EdtEmpresa->isEnabled());
    f.RbEntidade->setChecked(true);
    QVERIFY(f.EdtEmpresa->isEnabled() && f.LocEmpresa->isEnabled());
    // Sent as key presses, so the field's input rules apply: the letter is refused and "02"
    // remains. The zero in front does not stop the lookup from finding entity 2.
    QTest::keyClicks(f.EdtEmpresa, QStringLiteral("0a2"));
    QCOMPARE(f.EdtEmpresa->text(), QStringLiteral("02"));
    f.EdtEmpresaExit();
    QCOMPARE(f.NomeEmpresa->text(), QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    // Um código que o cadastro não tem limpa o nome e abre a pesquisa, que escolhe a prefeitura.
    f.EdtEmpresa->setText(QStringLiteral("99"));
    // Arranged before the field is left, since the search opens during that call. Accepting it at
    // once takes the row it starts on, entity 1.
    AmbienteTelas::quandoAbrir<QDialog>([](QDialog *d) { d->accept(); });
    f.EdtEmpresaExit();
    QCOMPARE(f.EdtEmpresa->text(), QStringLiteral("1"));
    QCOMPARE(f.NomeEmpresa->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    f.RbConsolidado->setChecked(true);
    // Going back to consolidated clears the code and the name and disables the field, so no
    // earlier entity is left behind.
    QVERIFY(f.EdtEmpresa->text().isEmpty() && f.NomeEmpresa->text().isEmpty() && !f.EdtEmpresa->isEnabled());
}

void TstAnexos::entidadeDesconhecidaAoSair_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<bool>("sai"); // desse jeito o usuário deixa o campo
    // clang-format off
    QTest::newRow("Tab") << "tab" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("menu de contexto do campo") << "menu" << false;
    QTest::newRow("outra janela ativada") << "janela" << false;
    // clang-format on
}

// Um código que o cadastro não tem abre a pesquisa uma vez quando o usuário deixa o campo, e só então: o
// menu de contexto do campo e outra janela que toma o foco (outro programa, uma mensagem) não o deixam, e a
// pesquisa aberta não abre outra por tomar o foco.
void TstAnexos::entidadeDesconhecidaAoSair()
{
    QFETCH(QString, como);
    QFETCH(bool, sai);
    CatalogoDeTeste c;
    TFrmAnexos f(c.catalogo);
    f.show();
    ativar(f);
    escolher(f, 0);
    f.RbEntidade->setChecked(true);
    f.EdtEmpresa->setFocus();
    QTest::keyClicks(f.EdtEmpresa, QStringLiteral("99"));
    // The ways of leaving tested below mean nothing unless the field really has the focus at this
    // point.
    QCOMPARE(QApplication::focusWidget(), f.EdtEmpresa);

    // Started only after the unknown code has been typed, so the count covers what the chosen way
    // of leaving causes.
    PesquisasDeEntidade pesquisas;
    QWidget outra;
    if (como == u"tab") {
        QTest::keyClick(f.EdtEmpresa, Qt::Key_Tab);
    } else if (como == u"enter") {
        QTest::keyClick(f.EdtEmpresa, Qt::Key_Return);
    } else if (como == u"menu") {
        const QPoint ponto = f.EdtEmpresa->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, ponto, f.EdtEmpresa->mapToGlobal(ponto));
        QApplication::sendEvent(f.EdtEmpresa, &menu);
        // Gives the menu time to open, and a search opened by mistake time to be counted, before
        // Escape closes the menu.
        QTest::qWait(50);
        if (QWidget *aberto = QApplication::activePopupWidget())
            QTest::keyClick(aberto, Qt::Key_Escape);
    } else {
        outra.show();
        ativar(outra);
        QTest::qWait(50);
    }
    QTest::qWait(50);
    QCOMPARE(pesquisas.abertas, sai ? 1 : 0);
    // A search that opened has put entity 1 in the field. If none opened, the typed 99 must still
    // be there, untouched.
    QCOMPARE(f.EdtEmpresa->text(), sai ? QStringLiteral("1") : QStringLiteral("99"));
    if (sai)
        return;

    // De volta ao campo, o usuário o deixa: a pesquisa vem uma vez e escolhe a prefeitura.
    ativar(f);
    QCOMPARE(QApplication::focusWidget(), f.EdtEmpresa);
    QTest::keyClick(f.EdtEmpresa, Qt::Key_Tab);
    QTest::qWait(50);
    // The count was zero before this Tab, so exactly one search belongs to it.
    QCOMPARE(pesquisas.abertas, 1);
    QCOMPARE(f.EdtEmpresa->text(), QStringLiteral("1"));
    QCOMPARE(f.NomeEmpresa->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
}

void TstAnexos::assinaturasPelaTela()
{
    {
        TFDefineAssina d;
        // An empty code means the consolidated record, shown as 0. The code is set before the
        // dialog is shown, as the label and fields are checked right after that.
        d.VarCodEMP = QString();
        d.show();
        QCOMPARE(d.LabEMP->text(), QStringLiteral(" Empresa: 0 - Consolidado. "));
        QVERIFY(d.CheckESQ->isChecked() && d.CheckCEN->isChecked() && d.CheckDIR->isChecked());
        QVERIFY(d.EdtNomeESQ->text().isEmpty() && d.ComboTipoESQ->currentIndex() == 0);
        // Sem cadastro para o consolidado, escolher um papel só restaura os valores guardados.
        d.ComboTipoCEN->setCurrentIndex(1);
        // The combo box emits activated only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand.
        emit d.ComboTipoCEN->activated(1);
        QVERIFY(d.EdtNomeCEN->text().isEmpty());
    }
    TFDefineAssina d;
    d.VarCodEMP = QStringLiteral("0001");
    d.show();
    QCOMPARE(d.LabEMP->text(), QStringLiteral(" Empresa: 1 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    QTest::keyClicks(d.EdtNomeESQ, QStringLiteral("ana souza"));
    QCOMPARE(d.EdtNomeESQ->text(), QStringLiteral("ANA SOUZA"));
    d.ComboTipoCEN->setCurrentIndex(2);
    // Role 2 fills the name, position and document number of the centre block from the entity's
    // registered data.
    emit d.ComboTipoCEN->activated(2);
    QCOMPARE(d.EdtNomeCEN->text() + QLatin1Char('|') + d.EdtCargoCEN->text() + QLatin1Char('|') +
                 d.EdtCpfCEN->text(),
             QStringLiteral("MARIA APARECIDA SOUZA|CONTADOR|529.982.247-25"));
    d.CheckDIR->setChecked(false);
    d.BtnConfirma->click();
    // Confirming a second time must replace the record just saved. The count of one record further
    // down depends on this.
    d.BtnConfirma->click();
    QCOMPARE(m_amb.mensagens(), (QStringList{"Salvo com Sucesso!", "Salvo com Sucesso!"}));
    // Em branco de novo: volta ao que foi confirmado.
    d.EdtNomeCEN->setText(QStringLiteral("OUTRO"));
    d.ComboTipoCEN->setCurrentIndex(0);
    emit d.ComboTipoCEN->activated(0);
    QCOMPARE(d.EdtNomeCEN->text(), QStringLiteral("MARIA APARECIDA SOUZA"));

    // Reads the records through a new object, so the checks cover what was stored and not what the
    // dialog still holds. The dialog's "0001" is found under code 1.
    AssinaturasRelatorio a;
    a.abrir();
    QCOMPARE(a.tabela().quantidade(), 1);
    const auto r = a.registro(QStringLiteral("1"));
    QVERIFY(r);
    QCOMPARE(r->blocos[0].bloco.nome, QStringLiteral("ANA SOUZA"));
    // The saved type is the position chosen in the role list, 2 for the centre block.
    QCOMPARE(r->blocos[1].tipo, 2);
    QVERIFY(r->blocos[0].bloco.mostrar && r->blocos[1].bloco.mostrar && !r->blocos[2].bloco.mostrar);
}

} // namespace

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstAnexos)
#include "tst_anexos.moc"
