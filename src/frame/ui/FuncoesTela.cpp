/*
 * Switches a form between browsing and editing, shows message boxes and sorts grids by column. The
 * state switch walks the widget tree, classifies each widget by its Qt class and dynamic
 * properties, and applies enabling, colour and clearing from one table of cases, so tags and field
 * names must be set before the switch. A message goes one of three ways: to standard error while
 * the program is being ended from outside, to a notice that does not block, or to a modal box
 * whose clicked button is mapped back to a Botao. Sorting reorders the table behind the grid, then
 * moves to its first record.
 */
#include "FuncoesTela.h"

#include "AvisosSemEspera.h"
#include "CoresTela.h"
#include "Encerramento.h"
#include "EsperaEntradaCaixa.h"
#include "ModeloTabela.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

// ---- properties -----------------------------------------------------------------------------------

int tagDe(const QObject *objeto)
{
    // A missing property converts to 0, so 0 means "no tag", the same as for a null object.
    return objeto ? objeto->property(PROPRIEDADE_TAG).toInt() : 0;
}

void definirTag(QObject *objeto, int tag)
{
    objeto->setProperty(PROPRIEDADE_TAG, tag);
}

bool ehCampoDeDados(const QObject *objeto)
{
    // Only the presence of the property counts: a widget given an empty field name is still
    // data-bound, and the state switch will not clear it.
    return objeto && objeto->property(PROPRIEDADE_CAMPO).isValid();
}

void definirCampoDeDados(QObject *objeto, const QString &campo)
{
    objeto->setProperty(PROPRIEDADE_CAMPO, campo);
}

void definirCorCampo(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    // Base is the background that edits and views paint behind their text. Setting it without a
    // colour group covers the disabled look too, so the grey also shows on a disabled field.
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

// ---- browse and edit state --------------------------------------------------------------------------

namespace
{

bool ehMemo(const QWidget *w)
{
    return qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// Widgets whose children are their own inner parts, never the form's controls (a tool bar's buttons
// follow their actions).
bool ehComposto(const QWidget *w)
{
    // A scroll area is a QAbstractScrollArea as well, but what it holds are the form's own
    // controls, so this exception must come before the general test below.
    if (qobject_cast<const QScrollArea *>(w))
        return false;
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QToolBar *>(w) ||
           qobject_cast<const QMenuBar *>(w) || qobject_cast<const QStatusBar *>(w);
}

// Qt names the helper widgets it creates inside its own ones "qt_...".
bool ehInternoDoQt(const QWidget *w)
{
    return w->objectName().startsWith(QLatin1String("qt_"));
}

void limpar(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
}

enum class Estado { Consulta, Edicao };

// Applies one state to one widget. Data-bound widgets keep their content, since it belongs to the
// record; the unbound edits and memos are emptied in both directions, except where tag 99 leaves
// early.
void tratar(QWidget *w, TipoControle tipo, Estado estado)
{
    const bool edicao = estado == Estado::Edicao;
    const int tag = tagDe(w);
    const QColor cinza = CoresTela::cinza();
    const QColor branca = CoresTela::branca();
    const QColor palida = CoresTela::palida();
    const QColor face = CoresTela::face();

    switch (tipo) {
    case TipoControle::Nenhum:
        return;
    case TipoControle::EditDados:
    case TipoControle::DataHora:
        if (!edicao) {
            w->setEnabled(false);
            definirCorCampo(w, cinza);
        } else if (tag != 99) {
            w->setEnabled(true);
            definirCorCampo(w, branca);
        }
        return;
    case TipoControle::GrupoRadioDados:
    case TipoControle::CaixaMarcacao:
    case TipoControle::BotaoRapido:
        w->setEnabled(edicao);
        return;
    case TipoControle::ComboDados:
    case TipoControle::NumeroDados:
    case TipoControle::MemoDados:
        w->setEnabled(edicao);
        definirCorCampo(w, edicao ? branca : cinza);
        return;
    case TipoControle::Memo:
        // Unlike an edit, a memo with tag 99 is skipped in both states, so its text and colour
        // survive the whole cycle.
        if (tag == 99)
            return;
        w->setEnabled(edicao);
        definirCorCampo(w, edicao ? branca : cinza);
        limpar(w);
        return;
    case TipoControle::EditMascara:
        w->setEnabled(edicao);
        definirCorCampo(w, edicao ? branca : cinza);
        limpar(w);
        return;
    case TipoControle::Edit:
        // Tag 99 protects a plain edit only on the way into editing; going back to browse still
        // disables and clears it.
        if (edicao && tag == 99)
            return;
        w->setEnabled(edicao);
        definirCorCampo(w, edicao ? branca : cinza);
        limpar(w);
        return;
    case TipoControle::Combo:
        w->setEnabled(edicao);
        definirCorCampo(w, edicao ? branca : cinza);
        // The selection is dropped only when returning to browse, so a choice made beforehand is
        // kept when editing starts. The cast needs no check because tipoControle returns Combo
        // only for a QComboBox.
        if (!edicao)
            static_cast<QComboBox *>(w)->setCurrentIndex(-1);
        return;
    case TipoControle::Grade:
        // In browse, tag 2 turns the grid off with the face colour, tag 55 leaves it on with the
        // face colour, and other grids are on and pale. In edit, tag 2 is on and pale, tag 55 off
        // and pale, the others off with the face colour, and tag 77 is left as it was.
        if (!edicao) {
            if (tag == 2) {
                w->setEnabled(false);
                definirCorCampo(w, face);
            } else if (tag == 55) {
                w->setEnabled(true);
                definirCorCampo(w, face);
            } else {
                w->setEnabled(true);
                definirCorCampo(w, palida);
            }
        } else if (tag != 77) {
            if (tag == 2) {
                w->setEnabled(true);
                definirCorCampo(w, palida);
            } else if (tag == 55) {
                w->setEnabled(false);
                definirCorCampo(w, palida);
            } else {
                w->setEnabled(false);
                definirCorCampo(w, face);
            }
        }
        return;
    case TipoControle::BotaoOkCancel:
        // Confirm and cancel work only while editing; Tag 2 inverts.
        w->setEnabled(edicao != (tag == 2));
        return;
    case TipoControle::Botao:
        // Mirror of the confirm and cancel rule. With tag 0 in browse, false == false enables the
        // button and editing disables it; with tag 2, true == true enables it only while editing.
        w->setEnabled(edicao == (tag == 2));
        return;
    }
}

// Depth-first walk below pai, which is not itself treated. A widget that has a kind is handled as
// a unit and not entered: the radio buttons in a data-bound group box, for example, follow the
// enabling of their parent.
void percorrer(QWidget *pai, Estado estado)
{
    // children() keeps the order the widgets were created (parented) in.
    const QObjectList filhos = pai->children();
    for (QObject *o : filhos) {
        auto *w = qobject_cast<QWidget *>(o);
        // Dialogs and other windows parented to the form are skipped with all their children,
        // since they have a state of their own.
        if (!w || w->isWindow())
            continue;
        // Qt's helper widgets are left untouched but can still be entered: the pages of a
        // QTabWidget sit inside a helper named "qt_tabwidget_stackedwidget", and their controls
        // would be missed if the walk stopped there.
        const TipoControle tipo = ehInternoDoQt(w) ? TipoControle::Nenhum : tipoControle(w);
        tratar(w, tipo, estado);
        if (tipo == TipoControle::Nenhum && !ehComposto(w))
            percorrer(w, estado);
    }
}

} // namespace

// The order of the tests decides the kind, because a widget can match several. A data-bound edit
// is EditDados even with an input mask, and the bound tests for combo boxes and memos come before
// the plain ones.
TipoControle tipoControle(const QWidget *w)
{
    if (!w)
        return TipoControle::Nenhum;
    const bool dados = ehCampoDeDados(w);
    const auto *edit = qobject_cast<const QLineEdit *>(w);
    if (edit && dados)
        return TipoControle::EditDados;
    // A group box without a field falls through to Nenhum and is walked into like any container.
    if (dados && qobject_cast<const QGroupBox *>(w))
        return TipoControle::GrupoRadioDados;
    if (dados && qobject_cast<const QComboBox *>(w))
        return TipoControle::ComboDados;
    if (qobject_cast<const QCheckBox *>(w))
        return TipoControle::CaixaMarcacao;
    // QDateTimeEdit derives from QAbstractSpinBox, so it has to be tested first; otherwise a bound
    // date would be taken for a number. It counts with or without a field.
    if (qobject_cast<const QDateTimeEdit *>(w))
        return TipoControle::DataHora;
    // A spin box without a field matches no test and ends as Nenhum, so the state switch leaves it
    // alone.
    if (dados && qobject_cast<const QAbstractSpinBox *>(w))
        return TipoControle::NumeroDados;
    if (ehMemo(w))
        return dados ? TipoControle::MemoDados : TipoControle::Memo;
    if (edit)
        return edit->inputMask().isEmpty() ? TipoControle::Edit : TipoControle::EditMascara;
    if (qobject_cast<const QComboBox *>(w))
        return TipoControle::Combo;
    if (qobject_cast<const QToolButton *>(w))
        return TipoControle::BotaoRapido;
    if (qobject_cast<const QTableView *>(w))
        return TipoControle::Grade;
    if (qobject_cast<const QPushButton *>(w)) {
        // Upper-casing makes "BtnOk", "btnOK" and "BTNOK" the same button; any other name gives an
        // ordinary one.
        const QString nome = w->objectName().toUpper();
        if (nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL"))
            return TipoControle::BotaoOkCancel;
        return TipoControle::Botao;
    }
    return TipoControle::Nenhum;
}

void Desabilita(QWidget *X)
{
    if (X)
        percorrer(X, Estado::Consulta);
}

// Unbound edits and memos are cleared on entry, apart from those with tag 99, so a caller has to
// fill in their starting values after this call, not before it.
void Abilita(QWidget *X)
{
    if (X)
        percorrer(X, Estado::Edicao);
}

// ---- message dialog -----------------------------------------------------------------------------------

namespace
{

// The dialog's buttons in the order it creates them.
constexpr std::array<Botao, 10> ORDEM_BOTOES = {
    Botao::Sim,     Botao::Nao,     Botao::Ok,    Botao::Cancelar,     Botao::Abortar,
    Botao::Repetir, Botao::Ignorar, Botao::Todos, Botao::NaoParaTodos, Botao::SimParaTodos};

QMessageBox::Icon iconeDoTipo(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso:
        return QMessageBox::Warning;
    case TipoMensagem::Erro:
        return QMessageBox::Critical;
    case TipoMensagem::Informacao:
        return QMessageBox::Information;
    case TipoMensagem::Confirmacao:
        return QMessageBox::Question;
    case TipoMensagem::Personalizada:
        break;
    }
    return QMessageBox::NoIcon;
}

QAbstractButton *criarBotao(QMessageBox &caixa, Botao b)
{
    switch (b) {
    case Botao::Sim:
        return caixa.addButton(QMessageBox::Yes);
    case Botao::Nao:
        return caixa.addButton(QMessageBox::No);
    case Botao::Ok:
        return caixa.addButton(QMessageBox::Ok);
    case Botao::Cancelar:
        return caixa.addButton(QMessageBox::Cancel);
    case Botao::Abortar:
        return caixa.addButton(QMessageBox::Abort);
    case Botao::Repetir:
        return caixa.addButton(QMessageBox::Retry);
    case Botao::Ignorar:
        return caixa.addButton(QMessageBox::Ignore);
    case Botao::Todos:
        return caixa.addButton(legendaBotao(b), QMessageBox::AcceptRole);
    case Botao::NaoParaTodos:
        return caixa.addButton(QMessageBox::NoToAll);
    case Botao::SimParaTodos:
        return caixa.addButton(QMessageBox::YesToAll);
    case Botao::Nenhum:
        break;
    }
    return nullptr;
}

} // namespace

QString legendaBotao(Botao b)
{
    switch (b) {
    case Botao::Sim:
        return QStringLiteral("&Sim");
    case Botao::Nao:
        return QStringLiteral("&Não");
    case Botao::Ok:
        return QStringLiteral("OK");
    case Botao::Cancelar:
        return QStringLiteral("Cancelar");
    case Botao::Abortar:
        return QStringLiteral("Abortar");
    case Botao::Repetir:
        return QStringLiteral("Repetir");
    case Botao::Ignorar:
        return QStringLiteral("Ignorar");
    case Botao::Todos:
        return QStringLiteral("Todos");
    case Botao::NaoParaTodos:
        return QStringLiteral("Não para Todos");
    case Botao::SimParaTodos:
        return QStringLiteral("Sim para Todos");
    case Botao::Nenhum:
        break;
    }
    return QString();
}

namespace
{

// The text as the box shows it: the system's messages break lines with "\r".
QString textoDaCaixa(const QString &Msg)
{
    QString texto = Msg;
    // The pair has to be replaced before the lone "\r", or each "\r\n" would become two breaks:
    // "a\r\nb\rc" turns into "a\nb\nc".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

// The box with its icon, title, text and buttons (each paired with what it answers), not shown.
QList<std::pair<QAbstractButton *, Botao>> montarCaixa(QMessageBox &caixa, const QString &texto,
                                                       TipoMensagem AType, const QList<Botao> &AButtons,
                                                       const QString &Titulo, const QStringList &Captions,
                                                       Botao DefButton)
{
    caixa.setIcon(iconeDoTipo(AType));
    caixa.setWindowTitle(Titulo.isEmpty() ? Notificador::tituloDoTipo(AType) : Titulo);
    // Plain text keeps Qt from reading "<" and ">" in a message as markup.
    caixa.setTextFormat(Qt::PlainText);
    caixa.setText(texto);

    QList<std::pair<QAbstractButton *, Botao>> botoes;
    // Walking the fixed order instead of AButtons sets the order of creation and makes one button
    // of a value listed twice.
    for (Botao b : ORDEM_BOTOES) {
        if (!AButtons.contains(b))
            continue;
        QAbstractButton *botao = criarBotao(caixa, b);
        if (!botao)
            continue;
        // Captions are matched to buttons by creation order, not by place in AButtons. For {Nao,
        // Sim} with the single caption "Gravar", Sim is created first and shows "Gravar", while
        // Nao keeps "&Não".
        const int i = int(botoes.size());
        botao->setText(i < Captions.size() ? Captions[i].left(20) : legendaBotao(b));
        botoes.append({botao, b});
        if (b == DefButton) {
            if (auto *pb = qobject_cast<QPushButton *>(botao)) {
                caixa.setDefaultButton(pb);
                pb->setFocus();
            }
        }
    }
    // With no usable button requested the box still gets an OK, so there is always a button to
    // answer with.
    if (botoes.isEmpty()) {
        QAbstractButton *ok = caixa.addButton(QMessageBox::Ok);
        ok->setText(!Captions.isEmpty() ? Captions.first().left(20) : legendaBotao(Botao::Ok));
        botoes.append({ok, Botao::Ok});
    }
    return botoes;
}

// The box only informs: its one button is OK (none asked for gives OK).
bool soInforma(const QList<Botao> &AButtons)
{
    // Values outside ORDEM_BOTOES are ignored, because montarCaixa creates no button for them:
    // {Ok, Nenhum} only informs, {Ok, Cancelar} asks.
    for (Botao b : AButtons)
        if (b != Botao::Ok && std::find(ORDEM_BOTOES.cbegin(), ORDEM_BOTOES.cend(), b) != ORDEM_BOTOES.cend())
            return false;
    return true;
}

} // namespace

Botao ShowMessageEspecial(const QString &Msg, TipoMensagem AType, const QList<Botao> &AButtons,
                          const QString &Titulo, const QStringList &Captions, int HelpCtx, Botao DefButton)
{
    (void)HelpCtx;
    const QString texto = textoDaCaixa(Msg);
    // This test comes before a box of either kind is created, so nothing can wait for an answer
    // while the program is ending.
    if (encerramentoExterno()) {
        const QString linha = (Titulo.isEmpty() ? Notificador::tituloDoTipo(AType) : Titulo) +
                              QStringLiteral(": ") + texto + QLatin1Char('\n');
        std::fputs(linha.toUtf8().constData(), stderr);
        // Flushed at once so that the line is out before the process ends.
        std::fflush(stderr);
        return Botao::Cancelar;
    }
    // Inside a screen's work that lets the window's events run, a box that only informs opens beside the
    // work and the caller goes on at once, as after OK: a modal box would hold the work still until read.
    if (soInforma(AButtons) && avisoSemEspera()) {
        // Looked up by the converted text, the same string that montarCaixa puts in the box, so a
        // repeated notice does not pile up.
        if (QMessageBox *aberto = avisoSemEsperaAberto(texto)) {
            trazerAvisoParaFrente(aberto);
            return Botao::Ok;
        }
        // On the heap because the notice stays open after this call has returned.
        auto *aviso = new QMessageBox(donoDaCaixa(true));
        // OK is passed explicitly instead of AButtons, which may be empty, so that it also becomes
        // the default button. The returned pairs are not needed, as the answer is already fixed.
        montarCaixa(*aviso, texto, AType, {Botao::Ok}, Titulo, Captions, Botao::Ok);
        abrirAvisoSemEspera(aviso);
        return Botao::Ok;
    }
    // On the heap and watched: the box belongs to the active window, which its event loop may see freed (a
    // work area closed by the end of the session), and the box with it.
    const QPointer<QMessageBox> guarda = new QMessageBox(donoDaCaixa(false));
    QMessageBox &caixa = *guarda;
    const QList<std::pair<QAbstractButton *, Botao>> botoes =
        montarCaixa(caixa, texto, AType, AButtons, Titulo, Captions, DefButton);
    // It opens when the program gets there, maybe where a notice just closed: a click or a Return meant for
    // what was there must not answer it unread.
    esperarAntesDaEntrada(&caixa);

    caixa.exec();
    // Has to be tested before caixa or a button is touched: if the owner was destroyed during
    // exec(), the reference and the pointers in botoes no longer refer to living objects.
    if (!guarda)
        return Botao::Cancelar; // gone with its window, as if cancelled
    const QAbstractButton *clicado = caixa.clickedButton();
    // Stays Cancelar when the clicked button is null or matches none of the pairs.
    Botao resposta = Botao::Cancelar;
    for (const auto &[botao, b] : botoes) {
        if (botao == clicado)
            resposta = b;
    }
    // QPointer only watches and does not own, so without this delete the box would remain until
    // its parent goes. The answer has been copied by now.
    delete guarda.data();
    return resposta;
}

// ---- click-to-sort --------------------------------------------------------------------------------------

void ORDENA_GRID(ModeloTabela *modelo, int coluna)
{
    // Sorts through the model and leaves the view's current cell alone; the overload for a grid
    // moves that as well.
    if (!modelo || !modelo->aberta())
        return;
    const QString campo = modelo->campoDaColuna(coluna);
    TabelaMemoria *t = modelo->tabela();
    // A column that shows no field of the table cannot be sorted by, so the present order stays.
    if (campo.isEmpty() || !t->temCampo(campo))
        return;
    const QStringList &ordem = t->camposOrdem();
    // Computed before ordenar() changes the order. Only a sort by this single field counts as the
    // same: after a sort by two fields, a click on one of them starts ascending. Successive clicks
    // on one column pass false, true, false as the descending flag.
    const bool mesmoCampo = ordem.size() == 1 && ordem.first().compare(campo, Qt::CaseInsensitive) == 0;
    // The same column again toggles the direction; another column starts ascending.
    modelo->ordenar({campo}, mesmoCampo && !t->ordemDescendente());
    t->primeiro();
}

void ORDENA_GRID(QTableView *grade, int coluna)
{
    if (!grade)
        return;
    // A view without a model, or with a model of another class, gives null here and nothing is
    // sorted.
    auto *modelo = qobject_cast<ModeloTabela *>(grade->model());
    if (!modelo || !modelo->aberta())
        return;
    ORDENA_GRID(modelo, coluna);
    if (modelo->rowCount() > 0) {
        // Keeps the user's current column and falls back to the clicked one when there is no
        // current cell. The result is held within the model: a column of -1 becomes 0, and 5 in a
        // model of 3 columns becomes 2.
        const int c = grade->currentIndex().isValid() ? grade->currentIndex().column() : qMax(0, coluna);
        grade->setCurrentIndex(modelo->index(0, qMin(c, modelo->columnCount() - 1)));
    }
}

// The label belongs to pai through Qt's parent ownership; with a null pai the caller has to delete
// it.
QLabel *criarTitulo(const QString &texto, QWidget *pai, const std::optional<DegradeTitulo> &degrade)
{
    auto *titulo = new QLabel(texto, pai);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    // Relative to the label's own font, so the title follows the application font: 9 points become
    // 13.
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo->setFont(fonte);
    if (degrade) {
        // The gradient is laid over the label's own rectangle, so it spans the band at any width.
        QLinearGradient fundo(0, 0, 1, 0);
        fundo.setCoordinateMode(QGradient::ObjectMode);
        fundo.setColorAt(0, degrade->inicio);
        fundo.setColorAt(1, degrade->fim);
        QPalette paleta = titulo->palette();
        paleta.setBrush(QPalette::Window, fundo);
        paleta.setColor(QPalette::WindowText, Qt::white);
        titulo->setPalette(paleta);
        // A label does not paint its Window brush by itself, so without this the gradient would
        // not show and the white text would stand on the parent's background.
        titulo->setAutoFillBackground(true);
        titulo->setMargin(8);
    }
    return titulo;
}
