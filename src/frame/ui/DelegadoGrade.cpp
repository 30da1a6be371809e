#include "DelegadoGrade.h"

#include "CursorMascara.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "ModeloTabela.h"
#include "Notificador.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace
{

// The property that marks the editors this delegate made, with the index each edits, and the one that marks
// an editor whose refusal is waiting to be told.
constexpr const char *INDICE_EDITADO = "indiceEditado";
constexpr const char *RECUSA_PENDENTE = "recusaPendente";

const DefCampo *campoDaCelula(const QModelIndex &index)
{
    const auto *m = qobject_cast<const ModeloTabela *>(index.model());
    const TabelaMemoria *t = m ? m->tabela() : nullptr;
    if (!t)
        return nullptr;
    const int i = t->indiceCampo(m->campoDaColuna(index.column()));
    return i >= 0 ? &t->campos()[i] : nullptr;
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
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        const auto *w = qobject_cast<QWidget *>(objeto);
        return w && w != m_editor && !m_editor->isAncestorOf(w) && w->window() == m_editor->window();
    }

  private:
    QWidget *m_editor;
};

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

bool DelegadoGrade::celulaDeData(const QModelIndex &index)
{
    const DefCampo *c = campoDaCelula(index);
    return c && c->tipo == TipoCampo::Data;
}

bool DelegadoGrade::textoDataAceito(const QString &texto)
{
    bool digitos = false;
    for (const QChar c : texto)
        digitos = digitos || c.isDigit();
    return !digitos || QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid();
}

QWidget *DelegadoGrade::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    if (celulaDeData(index)) {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        e->setInputMask(MASCARA_DATA);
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
    if (!e || !celulaDeData(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QDate d = index.data(Qt::EditRole).toDate();
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    else
        e->clear();
}

void DelegadoGrade::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e || !celulaDeData(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The mask's blank places and separators alone are no date: the cell is emptied. The rest goes to the
    // model as typed, which refuses what is no date by the column's title.
    bool digitos = false;
    for (const QChar c : e->text())
        digitos = digitos || c.isDigit();
    model->setData(index, digitos ? e->text() : QString(), Qt::EditRole);
}

QString DelegadoGrade::recusaDoTexto(const QModelIndex &index, const QString &texto)
{
    const DefCampo *c = campoDaCelula(index);
    if (!c)
        return {};
    bool aceito = true;
    switch (c->tipo) {
    case TipoCampo::Data:
        aceito = textoDataAceito(texto);
        break;
    case TipoCampo::Inteiro:
    case TipoCampo::Real:
    case TipoCampo::Decimal:
        // As the model will take it: the Brazilian way of writing it first, then the field's own kind.
        if (!texto.trimmed().isEmpty()) {
            try {
                TabelaMemoria::converter(*c, ModeloTabela::valorDigitado(*c, texto));
            } catch (const ErroAplicacao &) {
                aceito = false;
            }
        }
        break;
    default:
        break;
    }
    if (aceito)
        return {};
    return mensagemValorInvalido(index.model()->headerData(index.column(), Qt::Horizontal).toString(), *c,
                                 texto);
}

QModelIndex DelegadoGrade::indiceDoEditor(const QWidget *editor)
{
    return editor ? QModelIndex(editor->property(INDICE_EDITADO).value<QPersistentModelIndex>())
                  : QModelIndex();
}

QString DelegadoGrade::recusaDoEditor(const QWidget *editor)
{
    const auto *e = qobject_cast<const QLineEdit *>(editor);
    const QModelIndex indice = indiceDoEditor(editor);
    return e && indice.isValid() ? recusaDoTexto(indice, e->text()) : QString();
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
            // Escape or a reset of the grid may have closed the cell meanwhile: nothing is left to mend.
            const QString recusa = e->isVisible() ? recusaDoEditor(e) : QString();
            if (!recusa.isEmpty())
                notificador().mensagem(recusa, TipoMensagem::Aviso, TitulosMensagem::ATENCAO);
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
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool sai = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab ||
                         tecla == Qt::Key_Backtab;
        if (sai && !recusaDoEditor(editor).isEmpty()) {
            avisarRecusa(editor);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // The window is being hidden: closed (the grid has already taken the cell's text, see GradeDados) or
        // destroyed (a form's destructor hides it after its own members, the grid's table among them, are
        // gone). The cell is left as it is, neither stored nor checked.
        if (editor->window()->isHidden())
            return false;
        if (!recusaDoEditor(editor).isEmpty()) {
            // The base class would store the text or drop it, and close the cell. The cell stays open; the
            // editor still handles its own focus change.
            const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
            QWidget *foco = QApplication::focusWidget();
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
                avisarRecusa(editor);
            }
            return false;
        }
        break;
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}
