#include "DelegadoGrade.h"

#include "CursorMascara.h"
#include "EsperaEntradaCaixa.h"
#include "FuncoesTela.h"
#include "ModeloTabela.h"
#include "Notificador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

namespace
{

// The properties that mark the editors this delegate made, with the index each edits; the one that marks
// an editor whose refusal is waiting to be told; the text last checked and the model's answer for it; and
// the text a time-bearing editor was given.
constexpr const char *INDICE_EDITADO = "indiceEditado";
constexpr const char *RECUSA_PENDENTE = "recusaPendente";
constexpr const char *TEXTO_CONFERIDO = "textoConferido";
constexpr const char *RECUSA_CONFERIDA = "recusaConferida";
constexpr const char *TEXTO_MOSTRADO = "textoMostrado";

const QString MASCARA_HORA = QStringLiteral("99:99:99;_");
const QString MASCARA_DATA_HORA = QStringLiteral("99/99/9999 99:99:99;_");

const DefCampo *campoDaCelula(const QModelIndex &index)
{
    const auto *m = qobject_cast<const ModeloTabela *>(index.model());
    const TabelaMemoria *t = m ? m->tabela() : nullptr;
    if (!t)
        return nullptr;
    const int i = t->indiceCampo(m->campoDaColuna(index.column()));
    return i >= 0 ? &t->campos()[i] : nullptr;
}

// The mask a cell of the field is typed in; empty for the kinds typed freely.
QString mascaraDoCampo(const DefCampo *campo)
{
    if (!campo)
        return {};
    switch (campo->tipo) {
    case TipoCampo::Data:
        return MASCARA_DATA;
    case TipoCampo::Hora:
        return MASCARA_HORA;
    case TipoCampo::DataHora:
        return MASCARA_DATA_HORA;
    default:
        return {};
    }
}

bool temDigito(QStringView texto)
{
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

// While the refusal of a cell waits to be told, the clicks and keys meant for the other widgets of the cell's
// window go nowhere: the press that took the focus away from the cell (its release, a key typed at once)
// would otherwise act before the message could be shown, and a quick click on "Fechar" would close the screen
// with the text unsaid. Made by avisarRecusa as a child of the editor, it goes when the message is shown or
// with the editor.
class BarreiraRecusa : public QObject
{
  public:
    explicit BarreiraRecusa(QWidget *editor) : QObject(editor), m_editor(editor)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!entradaDoUsuario(evento))
            return false;
        const auto *w = qobject_cast<QWidget *>(objeto);
        return w && w != m_editor && !m_editor->isAncestorOf(w) && w->window() == m_editor->window();
    }

  private:
    QWidget *m_editor;
};

// Brings the cell an editor edits into the user's sight: every tab or page that holds its grid to the front,
// then the cell scrolled into the grid's view.
void trazerParaVista(QWidget *editor)
{
    for (QWidget *w = editor; w && !w->isWindow(); w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pilha)
            continue;
        // A tab widget's pages are its stack's; the tab bar follows only the tab widget's own choice.
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentWidget(w);
        else
            pilha->setCurrentWidget(w);
    }
    QWidget *area = editor->parentWidget();
    if (auto *grade = qobject_cast<QAbstractItemView *>(area ? area->parentWidget() : nullptr))
        grade->scrollTo(DelegadoGrade::indiceDoEditor(editor));
}

} // namespace

QString DelegadoGrade::semBrancosAoFim(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).isSpace())
        --fim;
    return fim == texto.size() ? texto : texto.left(fim);
}

CoresGrade DelegadoGrade::coresDe(const QModelIndex &index)
{
    if (const auto *m = qobject_cast<const ModeloTabela *>(index.model()))
        return m->cores();
    return CoresGrade::padrao();
}

QColor DelegadoGrade::corDeFundo(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
        return coresDe(index).selecao;
    const QVariant fundo = index.data(Qt::BackgroundRole);
    if (fundo.canConvert<QBrush>())
        return fundo.value<QBrush>().color();
    const CoresGrade c = coresDe(index);
    return (index.row() + 1) % 2 == 1 ? c.impar : c.par;
}

void DelegadoGrade::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Fixed-width texts come padded with blanks: they would count as text when the cell is cut.
    opt.text = semBrancosAoFim(opt.text);
    opt.backgroundBrush = QBrush(corDeFundo(option, index));
    // The style would paint the selection in the system's highlight: the third colour replaces it.
    opt.state &= ~QStyle::State_Selected;
    opt.palette.setColor(QPalette::Text, Qt::black);
    opt.palette.setColor(QPalette::HighlightedText, Qt::black);
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

QWidget *DelegadoGrade::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    const QString mascara = mascaraDoCampo(campoDaCelula(index));
    if (!mascara.isEmpty()) {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        e->setInputMask(mascara);
        CursorMascara::instalar(e);
        editor = e;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    if (editor)
        editor->setProperty(INDICE_EDITADO, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

void DelegadoGrade::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    const DefCampo *campo = campoDaCelula(index);
    if (!e || mascaraDoCampo(campo).isEmpty()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant v = index.data(Qt::EditRole);
    QString texto;
    if (!v.isNull()) {
        switch (campo->tipo) {
        case TipoCampo::Data:
            texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case TipoCampo::Hora:
            texto = v.toTime().toString(QStringLiteral("HH:mm:ss"));
            break;
        default:
            texto = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            break;
        }
    }
    if (texto.isEmpty())
        e->clear();
    else
        e->setText(texto);
    e->setProperty(TEXTO_MOSTRADO, e->text());
}

void DelegadoGrade::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    const DefCampo *campo = campoDaCelula(index);
    if (!e || mascaraDoCampo(campo).isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A time left as it was shown stays as stored: its text has no room for the milliseconds it may hold.
    if (campo->tipo != TipoCampo::Data && e->text() == e->property(TEXTO_MOSTRADO).toString())
        return;
    model->setData(index, textoDoEditor(e), Qt::EditRole);
}

QString DelegadoGrade::textoDoEditor(const QWidget *editor)
{
    const auto *e = qobject_cast<const QLineEdit *>(editor);
    if (!e)
        return {};
    const QString texto = e->text();
    if (e->inputMask().isEmpty())
        return texto;
    // The mask's blank places and separators alone are no value: the cell is emptied.
    if (!temDigito(texto))
        return {};
    const DefCampo *campo = campoDaCelula(indiceDoEditor(editor));
    if (campo && campo->tipo == TipoCampo::DataHora) {
        const qsizetype espaco = texto.indexOf(QLatin1Char(' '));
        if (espaco >= 0 && !temDigito(QStringView(texto).mid(espaco)))
            return texto.left(espaco);
    }
    return texto;
}

QModelIndex DelegadoGrade::indiceDoEditor(const QWidget *editor)
{
    return editor ? QModelIndex(editor->property(INDICE_EDITADO).value<QPersistentModelIndex>())
                  : QModelIndex();
}

QString DelegadoGrade::recusaDoEditor(QWidget *editor)
{
    const QModelIndex indice = indiceDoEditor(editor);
    const auto *modelo = qobject_cast<const ModeloTabela *>(indice.model());
    if (!modelo || !qobject_cast<const QLineEdit *>(editor))
        return {};
    const QString texto = textoDoEditor(editor);
    const QVariant conferido = editor->property(TEXTO_CONFERIDO);
    if (conferido.isValid() && conferido.toString() == texto)
        return editor->property(RECUSA_CONFERIDA).toString();
    const QString recusa = modelo->recusa(indice, texto);
    editor->setProperty(TEXTO_CONFERIDO, texto);
    editor->setProperty(RECUSA_CONFERIDA, recusa);
    return recusa;
}

void DelegadoGrade::avisarRecusa(QWidget *editor)
{
    if (!editor || editor->property(RECUSA_PENDENTE).toBool())
        return;
    editor->setProperty(RECUSA_PENDENTE, true);
    auto *barreira = new BarreiraRecusa(editor);
    // Queued on the editor itself: an editor deleted before the call drops it.
    QMetaObject::invokeMethod(
        editor,
        [e = QPointer<QWidget>(editor), barreira] {
            delete barreira;
            // Escape or a reset of the grid may have closed the cell meanwhile (a closed editor is hidden
            // until it is deleted), or its screen gone: nothing is left to mend.
            const bool aberta = !e->isHidden() && !e->window()->isHidden();
            const QString recusa = aberta ? recusaDoEditor(e) : QString();
            if (!recusa.isEmpty()) {
                trazerParaVista(e);
                notificador().mensagem(recusa, TipoMensagem::Aviso, TitulosMensagem::ATENCAO);
            }
            // The box's loop may have closed the window and deleted the editor.
            if (!e)
                return;
            e->setProperty(RECUSA_PENDENTE, false);
            if (e->isVisible())
                e->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool DelegadoGrade::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *editor = qobject_cast<QWidget *>(objeto);
    if (!editor || !indiceDoEditor(editor).isValid())
        return QStyledItemDelegate::eventFilter(objeto, evento);
    auto *linha = qobject_cast<QLineEdit *>(editor);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool sai = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab ||
                         tecla == Qt::Key_Backtab;
        if (!sai)
            break;
        if (!recusaDoEditor(editor).isEmpty()) {
            avisarRecusa(editor);
            return true;
        }
        if (linha && !linha->hasAcceptableInput()) {
            // A mask with blank places left (an emptied date): the base class would neither store it
            // (Enter) nor keep it (Tab), as a text its mask does not accept. The rule took it: it is stored.
            emit commitData(editor);
            emit closeEditor(editor, tecla == Qt::Key_Tab       ? QAbstractItemDelegate::EditNextItem
                                     : tecla == Qt::Key_Backtab ? QAbstractItemDelegate::EditPreviousItem
                                                                : QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // The window is being hidden: closed (the grid has already taken the cell's text, see GradeDados) or
        // destroyed (a form's destructor hides it after its own members, the grid's table among them, are
        // gone). The cell is left as it is, neither stored nor checked.
        if (editor->window()->isHidden())
            return false;
        QWidget *foco = QApplication::focusWidget();
        if (!recusaDoEditor(editor).isEmpty()) {
            // The base class would store the text or drop it, and close the cell. The cell stays open; the
            // editor still handles its own focus change.
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
            QWidget *grade = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
            if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason || !foco ||
                foco->window() != editor->window()) {
                // Another window (the message box itself), a menu: the focus comes back with the window.
            } else if (foco == grade) {
                // The grid itself took the focus (its scroll bar, a click on a cell): the grid stops its own
                // move and says why; the editor only takes the keyboard back.
                QMetaObject::invokeMethod(
                    editor,
                    [e = QPointer<QWidget>(editor)] {
                        if (e && e->isVisible() && !e->property(RECUSA_PENDENTE).toBool())
                            e->setFocus(Qt::OtherFocusReason);
                    },
                    Qt::QueuedConnection);
            } else {
                // Another control of the window, or the cell hidden with its tab or page.
                avisarRecusa(editor);
            }
            return false;
        }
        // An emptied mask, which the base class would drop as it closes the cell, is stored first, when the
        // base class closes the cell: the focus gone out of the editor, or its window no longer active.
        const bool saiu = !editor->isActiveWindow() || foco != editor;
        const bool dentro = foco && (foco == editor || editor->isAncestorOf(foco));
        if (linha && !linha->hasAcceptableInput() && saiu && !dentro)
            emit commitData(editor);
        break;
    }
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}
