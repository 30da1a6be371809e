// Browse and edit state of a data-entry form (Desabilita / Abilita) over Qt widgets.
#include "CoresTela.h"
#include "FuncoesTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor Marca(255, 0, 0); // a colour no rule gives: still there means "untouched"

// Builds the widget for a row's "tipo", owned by pai. Those whose content is compared start with a
// value that differs from the cleared one, so that clearing shows. An unknown name gives nullptr,
// which tabela() rejects.
QWidget *criar(const QString &tipo, QWidget *pai)
{
    if (tipo == "edit")
        return new QLineEdit(QStringLiteral("texto"), pai);
    if (tipo == "mascara") {
        auto *e = new QLineEdit(pai);
        // The mask puts its own hyphen into the text, so the digits 78000000 read back as
        // 78000-000.
        e->setInputMask(QStringLiteral("99999-999"));
        e->setText(QStringLiteral("78000000"));
        return e;
    }
    if (tipo == "combo") {
        auto *c = new QComboBox(pai);
        c->addItems({QStringLiteral("A"), QStringLiteral("B")});
        // The second item, so that a combo box put back to its first item (0) and one left without
        // an item (-1) both differ from the start.
        c->setCurrentIndex(1);
        return c;
    }
    if (tipo == "check")
        return new QCheckBox(QStringLiteral("Marcar"), pai);
    if (tipo == "grupo")
        return new QGroupBox(QStringLiteral("Tipo"), pai);
    if (tipo == "data")
        return new QDateEdit(QDate(2017, 3, 1), pai);
    if (tipo == "spin") {
        auto *s = new QSpinBox(pai);
        s->setValue(5);
        return s;
    }
    if (tipo == "memo")
        return new QPlainTextEdit(QStringLiteral("linha"), pai);
    if (tipo == "richmemo")
        return new QTextEdit(QStringLiteral("linha"), pai);
    if (tipo == "rapido")
        return new QToolButton(pai);
    if (tipo == "grade")
        return new QTableView(pai);
    if (tipo == "botao")
        return new QPushButton(QStringLiteral("Botão"), pai);
    if (tipo == "radio")
        return new QRadioButton(QStringLiteral("Opção"), pai);
    return nullptr;
}

// What the state switch may have cleared: the text, or the selected item of a combo box.
QString conteudo(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // A masked edit keeps its literals ("-") when empty.
        QString t = e->text();
        // Strips the literals so that an emptied masked edit compares equal to an emptied plain
        // one: "78000-000" becomes "78000000", and "-" becomes the empty string.
        if (!e->inputMask().isEmpty())
            t.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        return t;
    }
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    // The index is returned as text, so a combo box without a selected item gives "-1", the value
    // tabela() expects after clearing.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QString::number(c->currentIndex());
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return QString::number(s->value());
    // Other widgets give the same empty string before and after the switch, so tabela() compares
    // only their enabled state and colour.
    return QString();
}

// Turns the colour word of a table row into the expected base colour. The two literal colours are
// written out here instead of being taken from CoresTela, so a changed constant there fails the
// table as well as cores().
QColor corEsperada(const QString &nome)
{
    if (nome == "cinza")
        return QColor(232, 232, 232);
    if (nome == "palida")
        return QColor(239, 239, 230);
    if (nome == "branca")
        return CoresTela::branca();
    if (nome == "face")
        return CoresTela::face();
    // Any other word, "-" in the table, means that the base colour must still be the mark set
    // before the call. A misspelt colour name would end up here too.
    return Marca;
}

// Qt Test runs the slots in the order declared and calls tabela_data() to fill the rows for
// tabela(), which then runs once for each row with a new form.
class TstEstadoFormulario : public QObject
{
    Q_OBJECT

  private slots:
    void cores();
    void tabela_data();
    void tabela();
    void percorreConteineresSemPartesInternas();
    void nomeDoBotaoSemCaixa();
};

void TstEstadoFormulario::cores()
{
    // The number is written blue, green, red from the highest byte down: 0xE6EFEF is blue 230,
    // green 239, red 239, the same colour as QColor(239, 239, 230) below. In 0xE8E8E8 the three
    // bytes are equal, so the order makes no difference.
    QCOMPARE(CoresTela::palida(), CoresTela::deBGR(0xE6EFEF));
    QCOMPARE(CoresTela::cinza(), CoresTela::deBGR(0xE8E8E8));
    QCOMPARE(CoresGrade::padrao().impar, QColor(239, 239, 230));
    QCOMPARE(CoresGrade::padrao().par, QColor(247, 247, 239));
    QCOMPARE(CoresGrade::padrao().selecao, QColor(247, 222, 156));
    // The account list has its own three colours; a change to the default set must not reach it.
    QCOMPARE(CoresGrade::listaContas().impar, QColor(218, 218, 197));
    QCOMPARE(CoresGrade::listaContas().par, QColor(249, 249, 247));
    QCOMPARE(CoresGrade::listaContas().selecao, QColor(255, 182, 108));
}

void TstEstadoFormulario::tabela_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("dados"); // bound to a field ("campo")
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("abilita"); // false: Desabilita
    QTest::addColumn<bool>("antes");   // enabled before
    QTest::addColumn<bool>("depois");  // enabled after
    QTest::addColumn<QString>("cor");  // "-": untouched
    QTest::addColumn<bool>("limpo");   // content cleared (combo: no item)

    // Takes the values in the order of the columns above. A rule to keep in new rows: "antes" is
    // the opposite of "depois" where the call must act on the widget, so doing nothing fails the
    // row, and equal to it where the call must leave the widget alone.
    auto linha = [](const char *rotulo, const char *tipo, bool dados, int tag, const char *nome, bool abilita,
                    bool antes, bool depois, const char *cor, bool limpo) {
        QTest::newRow(rotulo) << QString::fromUtf8(tipo) << dados << tag << QString::fromUtf8(nome) << abilita
                              << antes << depois << QString::fromUtf8(cor) << limpo;
    };
    // Field-bound edit: Tag 99 stays read-only in edit state; never cleared.
    linha("edit dados D", "edit", true, 0, "", false, true, false, "cinza", false);
    linha("edit dados A", "edit", true, 0, "", true, false, true, "branca", false);
    // With Tag 99 Abilita passes the edit by entirely: it stays disabled and keeps even the colour
    // it had. Desabilita, in the next row, ignores the tag and greys it as usual.
    linha("edit dados 99 A", "edit", true, 99, "", true, false, false, "-", false);
    linha("edit dados 99 D", "edit", true, 99, "", false, true, false, "cinza", false);
    linha("edit dados mascara 99 A", "mascara", true, 99, "", true, false, false, "-", false);
    // Plain edit: cleared both ways; Tag 99 only matters to Abilita.
    linha("edit D", "edit", false, 0, "", false, true, false, "cinza", true);
    linha("edit A", "edit", false, 0, "", true, false, true, "branca", true);
    // Being passed by also saves the text, although Abilita clears a plain edit without the tag.
    linha("edit 99 A", "edit", false, 99, "", true, false, false, "-", false);
    linha("edit 99 D", "edit", false, 99, "", false, true, false, "cinza", true);
    // Plain masked edit: cleared both ways, Tag 99 ignored.
    linha("mascara D", "mascara", false, 0, "", false, true, false, "cinza", true);
    // The same tag on a masked edit bound to a field, above, keeps it disabled. The binding
    // decides here, not the mask.
    linha("mascara 99 A", "mascara", false, 99, "", true, false, true, "branca", true);
    // Combo boxes: a plain one loses its item in browse state.
    linha("combo dados D", "combo", true, 0, "", false, true, false, "cinza", false);
    linha("combo dados A", "combo", true, 0, "", true, false, true, "branca", false);
    linha("combo D", "combo", false, 0, "", false, true, false, "cinza", true);
    // Unlike a plain edit, a plain combo box keeps its item when editing begins; it loses it only
    // on the way back to browsing.
    linha("combo A", "combo", false, 0, "", true, false, true, "branca", false);
    // Check boxes, radio groups, speed buttons: only enabled or not.
    linha("check D", "check", false, 0, "", false, true, false, "-", false);
    linha("check dados A", "check", true, 0, "", true, false, true, "-", false);
    linha("grupo radio dados D", "grupo", true, 0, "", false, true, false, "-", false);
    linha("grupo radio dados A", "grupo", true, 0, "", true, false, true, "-", false);
    // Without a field the group box is left alone, so the controls inside it can be switched one
    // by one.
    linha("grupo sem campo D", "grupo", false, 0, "", false, true, true, "-", false);
    linha("rapido D", "rapido", false, 0, "", false, true, false, "-", false);
    linha("rapido A", "rapido", false, 0, "", true, false, true, "-", false);
    // Date edits (pickers and field-bound): Tag 99 honoured by Abilita.
    linha("data D", "data", false, 0, "", false, true, false, "cinza", false);
    linha("data A", "data", true, 0, "", true, false, true, "branca", false);
    linha("data 99 A", "data", false, 99, "", true, false, false, "-", false);
    // Number edits: only field-bound ones.
    linha("spin dados D", "spin", true, 0, "", false, true, false, "cinza", false);
    linha("spin dados A", "spin", true, 0, "", true, false, true, "branca", false);
    linha("spin sem campo D", "spin", false, 0, "", false, true, true, "-", false);
    // Memos: the field-bound one keeps its text; the plain one is cleared unless Tag 99.
    linha("memo dados D", "memo", true, 0, "", false, true, false, "cinza", false);
    linha("memo dados A", "richmemo", true, 0, "", true, false, true, "branca", false);
    linha("memo D", "memo", false, 0, "", false, true, false, "cinza", true);
    linha("memo A", "richmemo", false, 0, "", true, false, true, "branca", true);
    // Tag 99 protects a plain memo in both directions, whereas on a plain edit it has an effect
    // only in Abilita.
    linha("memo 99 D", "memo", false, 99, "", false, true, true, "-", false);
    linha("memo 99 A", "memo", false, 99, "", true, false, false, "-", false);
    // Grids: Tag 2 inverts, Tag 55 inverts the colour, Tag 77 exempts from Abilita.
    linha("grade D", "grade", false, 0, "", false, false, true, "palida", false);
    // Grids run against the fields: usable while browsing, locked while editing. The pale colour
    // normally goes with an enabled grid and the face colour with a disabled one. Tag 2 swaps both
    // state and colour, while Tag 55 leaves the state and swaps only the colour.
    linha("grade 2 D", "grade", false, 2, "", false, true, false, "face", false);
    linha("grade 55 D", "grade", false, 55, "", false, false, true, "face", false);
    linha("grade A", "grade", false, 0, "", true, true, false, "face", false);
    linha("grade 2 A", "grade", false, 2, "", true, false, true, "palida", false);
    linha("grade 55 A", "grade", false, 55, "", true, true, false, "palida", false);
    linha("grade 77 A", "grade", false, 77, "", true, true, true, "-", false);
    // The pair of rows for Tag 77 starts once enabled and once disabled, to show that Abilita
    // leaves the grid as it finds it rather than forcing one state.
    linha("grade 77 A desabilitada", "grade", false, 77, "", true, false, false, "-", false);
    linha("grade 77 D", "grade", false, 77, "", false, false, true, "palida", false);
    // Buttons: BtnOk/BtnCancel work while editing, the others while browsing; Tag 2 inverts.
    linha("BtnOk D", "botao", false, 0, "BtnOk", false, true, false, "-", false);
    linha("BtnOk A", "botao", false, 0, "BtnOk", true, false, true, "-", false);
    linha("BtnOk 2 D", "botao", false, 2, "BtnOk", false, false, true, "-", false);
    linha("BtnOk 2 A", "botao", false, 2, "BtnOk", true, true, false, "-", false);
    linha("BtnCancel D", "botao", false, 0, "BtnCancel", false, true, false, "-", false);
    linha("BtnCancel A", "botao", false, 0, "BtnCancel", true, false, true, "-", false);
    linha("botao D", "botao", false, 0, "BtnNovo", false, false, true, "-", false);
    linha("botao A", "botao", false, 0, "BtnNovo", true, true, false, "-", false);
    // Tag 2 makes an ordinary button behave like BtnOk: off while browsing, on while editing.
    linha("botao 2 D", "botao", false, 2, "BtnNovo", false, true, false, "-", false);
    linha("botao 2 A", "botao", false, 2, "BtnNovo", true, false, true, "-", false);
    // Not in the table at all.
    linha("radio solto D", "radio", false, 0, "", false, true, true, "-", false);
}

// Runs one row: a form with a single widget is set up, switched by Abilita or Desabilita, and
// checked for enabled state, base colour and content. The form comes first because it owns the
// widget and frees it at the end.
void TstEstadoFormulario::tabela()
{
    QFETCH(QString, tipo);
    QFETCH(bool, dados);
    QFETCH(int, tag);
    QFETCH(QString, nome);
    QFETCH(bool, abilita);
    QFETCH(bool, antes);
    QFETCH(bool, depois);
    QFETCH(QString, cor);
    QFETCH(bool, limpo);

    QWidget form;
    QWidget *w = criar(tipo, &form);
    QVERIFY(w);
    if (!nome.isEmpty())
        w->setObjectName(nome);
    if (dados)
        definirCampoDeDados(w, QStringLiteral("NOME"));
    // Tag 0 is not set at all, so those rows also cover a widget that never received a tag.
    if (tag)
        definirTag(w, tag);
    w->setEnabled(antes);
    QPalette p = w->palette();
    // setColor without a colour group sets the active, inactive and disabled groups alike. This
    // matters because enabling or disabling the widget changes the group palette() reads from, and
    // the mark must be found in either state.
    p.setColor(QPalette::Base, Marca);
    w->setPalette(p);
    // Read after the whole setup and just before the switch, so any difference found later comes
    // from the switch.
    const QString conteudoAntes = conteudo(w);

    if (abilita)
        Abilita(&form);
    else
        Desabilita(&form);

    QCOMPARE(w->isEnabled(), depois);
    QCOMPARE(w->palette().color(QPalette::Base), corEsperada(cor));
    if (limpo) {
        // A cleared combo box has no item (-1); the other cleared widgets give the empty string.
        const QString esperado = qobject_cast<QComboBox *>(w) ? QStringLiteral("-1") : QString();
        QCOMPARE(conteudo(w), esperado);
    } else {
        QCOMPARE(conteudo(w), conteudoAntes);
    }
}

// Checks how far the walk over the form goes: into tab pages, scroll areas and group boxes, but
// not into the inner parts of a composite widget or into another window.
void TstEstadoFormulario::percorreConteineresSemPartesInternas()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *abas = new QTabWidget(&form);
    // Created without a parent because addTab() takes it over; setWidget() does the same for the
    // content of the scroll area.
    auto *pagina = new QWidget;
    auto *naAba = new QLineEdit(QStringLiteral("a"), pagina);
    abas->addTab(pagina, QStringLiteral("Dados"));
    layout->addWidget(abas);

    auto *rolagem = new QScrollArea(&form);
    auto *conteudoRolagem = new QWidget;
    auto *naRolagem = new QLineEdit(QStringLiteral("b"), conteudoRolagem);
    rolagem->setWidget(conteudoRolagem);
    layout->addWidget(rolagem);

    auto *grupo = new QGroupBox(QStringLiteral("Grupo"), &form);
    auto *noGrupo = new QLineEdit(QStringLiteral("c"), grupo);
    layout->addWidget(grupo);

    // A spin box without a field is untouched, and so is the edit inside it.
    auto *spin = new QSpinBox(&form);
    spin->setValue(7);
    layout->addWidget(spin);

    // Another window parented to the form is not part of it.
    auto *dialogo = new QDialog(&form);
    auto *noDialogo = new QLineEdit(QStringLiteral("d"), dialogo);

    Desabilita(&form);

    for (QLineEdit *e : {naAba, naRolagem, noGrupo}) {
        QVERIFY(!e->isEnabled());
        QVERIFY(e->text().isEmpty());
    }
    // A disabled container would make its children report disabled as well. These checks show that
    // the edits in the tab and the group were switched themselves, not through their parent.
    QVERIFY(abas->isEnabled());
    QVERIFY(grupo->isEnabled());
    QVERIFY(spin->isEnabled());
    QCOMPARE(spin->value(), 7);
    // The edit inside the spin box is a plain QLineEdit without a field, so a walk that went into
    // it would have cleared the 7.
    QCOMPARE(spin->findChild<QLineEdit *>()->text(), QStringLiteral("7"));
    // The dialog is a child of the form in the object tree, so a search that only followed
    // children would have disabled and cleared its edit.
    QVERIFY(noDialogo->isEnabled());
    QCOMPARE(noDialogo->text(), QStringLiteral("d"));
}

// The name is matched without regard to case but as a whole: "btnok" and "BTNCANCEL" count, while
// "BtnOkay", which only begins with BtnOk, is an ordinary button.
void TstEstadoFormulario::nomeDoBotaoSemCaixa()
{
    QWidget form;
    auto *ok = new QPushButton(&form);
    ok->setObjectName(QStringLiteral("btnok"));
    auto *cancelar = new QPushButton(&form);
    cancelar->setObjectName(QStringLiteral("BTNCANCEL"));
    auto *outro = new QPushButton(&form);
    outro->setObjectName(QStringLiteral("BtnOkay"));
    QCOMPARE(tipoControle(ok), TipoControle::BotaoOkCancel);
    QCOMPARE(tipoControle(cancelar), TipoControle::BotaoOkCancel);
    QCOMPARE(tipoControle(outro), TipoControle::Botao);
    // All three buttons start enabled, so the visible effect of Abilita here is that the ordinary
    // one is switched off.
    Abilita(&form);
    QVERIFY(ok->isEnabled());
    QVERIFY(cancelar->isEnabled());
    QVERIFY(!outro->isEnabled());
}

} // namespace

// Widgets need the QApplication this creates, even though none of the forms here is shown.
QTEST_MAIN(TstEstadoFormulario)
#include "tst_estadoformulario.moc"
