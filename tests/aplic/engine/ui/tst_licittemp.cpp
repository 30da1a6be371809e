// As licitações dos tempestivos: lista da entidade com os rótulos de situação e publicação, a data de
// envio gravada como DATE (nula quando a célula é apagada) mantendo a posição, e o filtro por coluna.
#include "../../../frame/ui/AmbienteTelas.h"
#include "../../../frame/ui/CaixasModais.h"
#include "../../../frame/ui/CelulaGrade.h"

#include "Encerramento.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "ULicittemp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace
{

// How the user leaves the date cell after typing.
enum class Saida {
    Enter,
    Tab,
    VoltaTab,
    OutraCelula,
    OutroCampo,
    Fechar,
    Escape,
    FechaJanela,
    EncerraComCaixaAberta,
    TeclasSemSaida
};

// Counts the warnings of a view about an editor it no longer has ("commitData called with an editor that
// does not belong to this view", "closeEditor called with ..."), passing every message on as before.
class ContaEditorAlheio
{
  public:
    ContaEditorAlheio()
    {
        avisos = 0;
        s_anterior = qInstallMessageHandler(&ContaEditorAlheio::tratar);
    }
    ~ContaEditorAlheio() { qInstallMessageHandler(s_anterior); }
    ContaEditorAlheio(const ContaEditorAlheio &) = delete;
    ContaEditorAlheio &operator=(const ContaEditorAlheio &) = delete;

    static inline int avisos = 0;

  private:
    static inline QtMessageHandler s_anterior = nullptr;

    static void tratar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
    {
        if (texto.contains(QLatin1String("editor that does not belong to this view")))
            ++avisos;
        if (s_anterior)
            s_anterior(tipo, contexto, texto);
    }
};

class TstLicitTemp : public QObject
{
    Q_OBJECT

    AmbienteTelas amb;
    const QString entidade1 = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO");

    static QStringList coluna(TFrmLicitTemp &f, const QString &campo)
    {
        QStringList r;
        for (int l = 0; l < f.CdsLicit().quantidade(); ++l)
            r << f.CdsLicit().texto(l, campo);
        return r;
    }
    static int linhaDe(TFrmLicitTemp &f, int numlic)
    {
        return f.CdsLicit().localizar(QStringLiteral("NUMLIC"), numlic);
    }
    static bool editarData(TFrmLicitTemp &f, int linha, const QString &texto)
    {
        ModeloTabela *m = f.DBGrid1->modelo();
        return m->setData(m->index(linha, m->colunaDoCampo(QStringLiteral("DTENVIO_TCE"))), texto,
                          Qt::EditRole);
    }

  private slots:
    void init() { QVERIFY2(amb.preparar(), qPrintable(amb.motivo)); }
    void cleanup() { amb.liberar(); }

    void listaDaEntidade()
    {
        TFrmLicitTemp f(entidade1);
        f.abrir();
        QCOMPARE(f.VarENT, QStringLiteral("1"));
        QCOMPARE(coluna(f, QStringLiteral("NUMLIC")), (QStringList{"2", "3", "5", "1"}));
        QCOMPARE(coluna(f, QStringLiteral("LICIT")).first(),
                 QStringLiteral("PAVIMENTAÇÃO ASFÁLTICA DE VIAS"));
        QCOMPARE(coluna(f, QStringLiteral("NUMLICIT")),
                 (QStringList{"000022", "000032", "000052", "000012"}));
        QCOMPARE(coluna(f, QStringLiteral("COMP")), (QStringList{"1 - LICITAÇÃO ABERTA", "7 - OUTROS",
                                                                 "6 - OUTROS", "3 - LICITAÇÃO ENCERRADA"}));
        // The latest publication by date and hour; none at all has its own label.
        QCOMPARE(coluna(f, QStringLiteral("TIPOPUB")),
                 (QStringList{"13 - OUTROS", "### SEM PUBLICAÇÃO REGISTRADA ###", "01 - ABERTURA",
                              "06 - RETIFICAÇÃO DA HOMOLOGAÇÃO"}));

        TFrmLicitTemp vazia(QStringLiteral("0009 - OUTRA"));
        vazia.abrir();
        QCOMPARE(vazia.CdsLicit().quantidade(), 0);
        QVERIFY(!vazia.dataAtual().isValid());
    }

    void numeroManualDoProcesso()
    {
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE CADCLI SET TCEMT_NUMLIC = 'M'")),
                 QVariant(true));
        TFrmLicitTemp f(entidade1);
        f.abrir();
        QCOMPARE(coluna(f, QStringLiteral("NUMLICIT")),
                 (QStringList{"CC 002/201", "", "PP 005/201", "PP 001/201"}));
    }

    void gravaDataComoDateENuloAoApagar()
    {
        TFrmLicitTemp f(entidade1);
        f.abrir();
        const int linha = linhaDe(f, 1);
        QVERIFY(editarData(f, linha, QStringLiteral("15/03/2017")));
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 1")).toDate(),
            QDate(2017, 3, 15));
        // The list was read again and the cursor stayed on the row.
        QCOMPARE(f.DBGrid1->currentIndex().row(), linha);
        QCOMPARE(f.dataAtual(), QDate(2017, 3, 15));
        // The other entity's procurement with the same number is untouched.
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 4")),
                 QStringList{QStringLiteral("<null>")});

        QVERIFY(editarData(f, linha, QString()));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 1")),
                 QStringList{QStringLiteral("<null>")});
        QVERIFY(amb.mensagens().isEmpty());
    }

    // As a user types it: F2 on the date cell, the digits fill the date's mask, Enter writes it; the grid
    // stays on the date column, scrolled as it was. A date that does not exist is refused by the column's
    // title and stays in the cell to be mended; nothing is written.
    void dataDigitadaNaGrade()
    {
        TFrmLicitTemp f(entidade1);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        GradeDados *g = f.DBGrid1;
        const int coluna = g->modelo()->colunaDoCampo(QStringLiteral("DTENVIO_TCE"));
        const int linha = linhaDe(f, 1);
        g->setFocus();
        g->setCurrentIndex(g->modelo()->index(linha, coluna));
        const int rolagem = g->horizontalScrollBar()->value();
        const auto digitar = [g](const QString &digitos) -> QLineEdit * {
            QTest::keyClick(g, Qt::Key_F2);
            // The cell's editor now open (one closed before waits hidden to be deleted).
            QLineEdit *editor = nullptr;
            for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
                if (!e->isHidden())
                    editor = e;
            if (!editor)
                return nullptr;
            editor->setCursorPosition(0);
            QTest::keyClicks(editor, digitos);
            QTest::keyClick(editor, Qt::Key_Return);
            // The grid takes the value once the key is handled.
            QCoreApplication::processEvents();
            return editor;
        };

        QLineEdit *editor = digitar(QStringLiteral("20012017"));
        QVERIFY(editor);
        QCOMPARE(amb.mensagens(), QStringList());
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 1")).toDate(),
            QDate(2017, 1, 20));
        QCOMPARE(g->currentIndex().row(), linha);
        QCOMPARE(g->currentIndex().column(), coluna);
        QCOMPARE(g->horizontalScrollBar()->value(), rolagem);
        QVERIFY(g->viewport()->rect().intersects(g->visualRect(g->currentIndex())));

        editor = digitar(QStringLiteral("31022017"));
        QVERIFY(editor);
        QCOMPARE(amb.mensagens(),
                 QStringList{QStringLiteral("Data inválida no campo \"Data Geração\": 31/02/2017")});
        QVERIFY(g->editando());
        QCOMPARE(editor->text(), QStringLiteral("31/02/2017"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 1")).toDate(),
            QDate(2017, 1, 20));
        QCOMPARE(f.dataAtual(), QDate(2017, 1, 20));

        // A row without a date takes one typed as digits too.
        const int semData = linhaDe(f, 3);
        QVERIFY(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 3")).isNull());
        g->setCurrentIndex(g->modelo()->index(semData, coluna));
        QVERIFY(digitar(QStringLiteral("15032017")));
        QCOMPARE(amb.mensagens(), QStringList());
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 3")).toDate(),
            QDate(2017, 3, 15));
        QCOMPARE(g->currentIndex().column(), coluna);
        g->setCurrentIndex(g->modelo()->index(linha, coluna));

        // Left for another row with a date in part: the same message, and the stored date stays.
        QTest::keyClick(g, Qt::Key_F2);
        editor = nullptr;
        for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
            if (!e->isHidden())
                editor = e;
        QVERIFY(editor);
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("0502"));
        g->setCurrentIndex(g->modelo()->index(linha == 0 ? 1 : 0, coluna));
        QCoreApplication::processEvents();
        QCOMPARE(amb.mensagens(),
                 QStringList{QStringLiteral("Data inválida no campo \"Data Geração\": 05/02/")});
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 1")).toDate(),
            QDate(2017, 1, 20));
    }

    // Typed as a user types it, with the program's own message box (modal, taking the focus from the grid):
    // whatever the text and however the cell is left, the program goes on; a wrong or partial date gives one
    // message by the column's title and stays in the open cell, with the focus, until mended; Escape gives
    // the stored date back; a right date typed as digits is stored, and an emptied cell stores NULL (the
    // procurement leaves the immediate-delivery load). The keys that do not leave the cell say nothing.
    void dataNaGradeComCaixaReal_data()
    {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("mensagem");    // empty: none
        QTest::addColumn<QString>("textoAberto"); // what the open cell holds after; empty: the cell closed
        QTest::addColumn<QDate>("gravada");

        const QString errada = QStringLiteral("Data inválida no campo \"Data Geração\": 31/02/2017");
        const QString parcial = QStringLiteral("Data inválida no campo \"Data Geração\": 31/02/");
        const QDate antes(2017, 3, 1);
        // clang-format off
        QTest::newRow("errada, Enter")            << "31022017" << int(Saida::Enter)       << errada  << "31/02/2017" << antes;
        QTest::newRow("errada, Tab")              << "31022017" << int(Saida::Tab)         << errada  << "31/02/2017" << antes;
        QTest::newRow("errada, Shift+Tab")        << "31022017" << int(Saida::VoltaTab)    << errada  << "31/02/2017" << antes;
        QTest::newRow("errada, outra célula")     << "31022017" << int(Saida::OutraCelula) << errada  << "31/02/2017" << antes;
        QTest::newRow("errada, outro campo")      << "31022017" << int(Saida::OutroCampo)  << errada  << "31/02/2017" << antes;
        QTest::newRow("parcial, Enter")           << "3102"     << int(Saida::Enter)       << parcial << "31/02/"     << antes;
        QTest::newRow("parcial, Tab")             << "3102"     << int(Saida::Tab)         << parcial << "31/02/"     << antes;
        QTest::newRow("parcial, outra célula")    << "3102"     << int(Saida::OutraCelula) << parcial << "31/02/"     << antes;
        QTest::newRow("parcial, outro campo")     << "3102"     << int(Saida::OutroCampo)  << parcial << "31/02/"     << antes;
        QTest::newRow("errada, Escape")           << "31022017" << int(Saida::Escape)      << ""      << ""           << antes;
        QTest::newRow("parcial, Fechar")          << "3102"     << int(Saida::Fechar)      << parcial << "31/02/"     << antes;
        QTest::newRow("errada, janela fechada")   << "31022017" << int(Saida::FechaJanela) << errada  << "31/02/2017" << antes;
        QTest::newRow("errada, fim com caixa")    << "31022017" << int(Saida::EncerraComCaixaAberta) << errada << "" << antes;
        QTest::newRow("certa, Enter")             << "20012017" << int(Saida::Enter)       << ""      << ""           << QDate(2017, 1, 20);
        QTest::newRow("certa, Tab")               << "20012017" << int(Saida::Tab)         << ""      << ""           << QDate(2017, 1, 20);
        QTest::newRow("certa, outra célula")      << "20012017" << int(Saida::OutraCelula) << ""      << ""           << QDate(2017, 1, 20);
        QTest::newRow("apagada, Enter")           << ""         << int(Saida::Enter)       << ""      << ""           << QDate();
        QTest::newRow("apagada, Tab")             << ""         << int(Saida::Tab)         << ""      << ""           << QDate();
        QTest::newRow("apagada, outra célula")    << ""         << int(Saida::OutraCelula) << ""      << ""           << QDate();
        QTest::newRow("apagada, outro campo")     << ""         << int(Saida::OutroCampo)  << ""      << ""           << QDate();
        QTest::newRow("parcial, teclas sem saída")<< "31"       << int(Saida::TeclasSemSaida) << ""   << "31//"       << antes;
        // clang-format on
    }
    void dataNaGradeComCaixaReal()
    {
        QFETCH(QString, digitos);
        QFETCH(int, saida);
        QFETCH(QString, mensagem);
        QFETCH(QString, textoAberto);
        QFETCH(QDate, gravada);
        CaixasModais caixas;
        caixas.instalar(amb.notificador);
        AcaoEncerramentoNoEscopo fimDoPrograma([] {});

        // Deleted when closed, as the generator's dialogs are freed: a close during the box frees the window
        // under the box.
        QPointer<TFrmLicitTemp> f = new TFrmLicitTemp(entidade1);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        GradeDados *g = f->DBGrid1;
        const int coluna = g->modelo()->colunaDoCampo(QStringLiteral("DTENVIO_TCE"));
        const int linha = linhaDe(*f, 2);
        QPointer<QLineEdit> editor = celula_grade::abrir(g, g->modelo()->index(linha, coluna));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("01/03/2017"));
        celula_grade::digitar(editor, digitos);

        const QModelIndex outra = g->modelo()->index(linha == 0 ? 1 : 0, coluna);
        switch (Saida(saida)) {
        case Saida::Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Saida::Tab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case Saida::VoltaTab:
            QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Saida::OutraCelula:
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(outra).center());
            break;
        case Saida::OutroCampo:
            QTest::mouseClick(f->CampoPesq, Qt::LeftButton);
            break;
        case Saida::Escape:
            QTest::keyClick(editor, Qt::Key_Escape);
            break;
        case Saida::Fechar:
            // Press and release at once, as a quick click comes: the message comes before the button acts.
            QTest::mouseClick(f->RzBitBtn1, Qt::LeftButton);
            break;
        case Saida::FechaJanela:
            f->close(); // the window's close box
            break;
        case Saida::TeclasSemSaida:
            celula_grade::teclasSemSaida(editor);
            break;
        case Saida::EncerraComCaixaAberta:
            // The end of the session closes the window while the message is on screen.
            caixas.comCaixaAberta = [f] {
                solicitarEncerramento();
                if (f)
                    f->close();
            };
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        }
        // The message comes once the key or the click is handled; a second one would follow it at once.
        if (!mensagem.isEmpty())
            QTRY_COMPARE(amb.notificador.registros.size(), 1);
        QTest::qWait(100);
        QCOMPARE(amb.mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        if (textoAberto.isEmpty()) {
            QVERIFY(!f || !g->editando());
        } else {
            QVERIFY(f && g->editando());
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(editor->text(), textoAberto);
            QTRY_VERIFY(editor->hasFocus());
            QCOMPARE(g->currentIndex(), g->modelo()->index(linha, coluna));
        }
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 2")).toDate(),
            gravada);
        if (f) {
            if (editor && editor->isVisible()) {
                // Mended in the open cell, the date goes in.
                celula_grade::digitar(editor, QStringLiteral("28022017"));
                QTest::keyClick(editor, Qt::Key_Return);
                QTRY_COMPARE(
                    AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 2"))
                        .toDate(),
                    QDate(2017, 2, 28));
                QCOMPARE(amb.mensagens(), QStringList());
            }
            delete f;
        }
    }

    // A date typed in the grid and the cell left with Enter or Tab: stored, the list read again once the cell
    // is closed (a date another user stored meanwhile shows), and no warning of the grid about an editor it
    // no longer has.
    void dataNaGradeSemEditorAlheio_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QDate>("gravada");
        // clang-format off
        QTest::newRow("Enter")          << int(Qt::Key_Return) << "20012017" << QDate(2017, 1, 20);
        QTest::newRow("Tab")            << int(Qt::Key_Tab)    << "20012017" << QDate(2017, 1, 20);
        QTest::newRow("apagada, Enter") << int(Qt::Key_Return) << ""         << QDate();
        QTest::newRow("apagada, Tab")   << int(Qt::Key_Tab)    << ""         << QDate();
        // clang-format on
    }
    void dataNaGradeSemEditorAlheio()
    {
        QFETCH(int, tecla);
        QFETCH(QString, digitos);
        QFETCH(QDate, gravada);
        TFrmLicitTemp f(entidade1);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        GradeDados *g = f.DBGrid1;
        const int coluna = g->modelo()->colunaDoCampo(QStringLiteral("DTENVIO_TCE"));
        const int linha = linhaDe(f, 2);
        // Stored by another user while the list is on screen: the list read again shows it.
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("UPDATE CADLIC SET DTENVIO_TCE = '2017-05-05' WHERE NUMLIC = 3")),
                 QVariant(true));

        const ContaEditorAlheio conta;
        QLineEdit *editor = celula_grade::abrir(g, g->modelo()->index(linha, coluna));
        QVERIFY(editor);
        celula_grade::digitar(editor, digitos);
        QTest::keyClick(editor, Qt::Key(tecla));
        QTRY_COMPARE(f.CdsLicit().data(linhaDe(f, 3), QStringLiteral("DTENVIO_TCE")), QDate(2017, 5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(ContaEditorAlheio::avisos, 0);
        QVERIFY(!g->editando());
        QCOMPARE(amb.mensagens(), QStringList());
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 2")).toDate(),
            gravada);
        QCOMPARE(f.CdsLicit().data(linhaDe(f, 2), QStringLiteral("DTENVIO_TCE")), gravada);
        QCOMPARE(g->currentIndex().row(), linha);
    }

    void filtroPorColuna_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("numlics");
        QTest::newRow("descricao") << 1 << "merenda" << QStringList{"3"};
        QTest::newRow("numero") << 0 << "00001" << QStringList{"1"};
        QTest::newRow("data geracao") << 7 << "01/03" << QStringList{"2"};
        QTest::newRow("data edital") << 2 << "/01/2017" << QStringList{"5", "1"};
        QTest::newRow("situacao") << 5 << "outros" << QStringList{"3", "5"};
        QTest::newRow("apostrofo") << 1 << "' OR '1'='1" << QStringList{};
        QTest::newRow("vazio") << 1 << "  " << QStringList{"2", "3", "5", "1"};
    }
    void filtroPorColuna()
    {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(QStringList, numlics);
        TFrmLicitTemp f(entidade1);
        f.abrir();
        f.ComboColuna->setCurrentIndex(coluna);
        f.CampoPesq->setText(texto);
        QCOMPARE(TstLicitTemp::coluna(f, QStringLiteral("NUMLIC")), numlics);
    }

    void dataNaListaFiltradaMantemFiltroEPosicao()
    {
        TFrmLicitTemp f(entidade1);
        f.abrir();
        f.ComboColuna->setCurrentIndex(1);
        f.CampoPesq->setText(QStringLiteral("A"));
        const QStringList antes = coluna(f, QStringLiteral("NUMLIC"));
        const int linha = linhaDe(f, 3);
        QVERIFY(editarData(f, linha, QStringLiteral("20/04/2017")));
        QCOMPARE(coluna(f, QStringLiteral("NUMLIC")), antes);
        QCOMPARE(f.DBGrid1->currentIndex().row(), linha);
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DTENVIO_TCE FROM CADLIC WHERE NUMLIC = 3")).toDate(),
            QDate(2017, 4, 20));
    }
};

} // namespace

QTEST_MAIN(TstLicitTemp)
#include "tst_licittemp.moc"
