#include "DelegadoGrade.h"

#include "CursorMascara.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "ModeloTabela.h"
#include "Notificador.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace
{

// The property that marks the editor of a date cell, with the index it edits.
constexpr const char *EDITOR_DATA = "editorDeData";

const DefCampo *campoDaCelula(const QModelIndex &index)
{
    const auto *m = qobject_cast<const ModeloTabela *>(index.model());
    const TabelaMemoria *t = m ? m->tabela() : nullptr;
    if (!t)
        return nullptr;
    const int i = t->indiceCampo(m->campoDaColuna(index.column()));
    return i >= 0 ? &t->campos()[i] : nullptr;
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
    if (!celulaDeData(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *e = new QLineEdit(parent);
    e->setFrame(false);
    e->setInputMask(MASCARA_DATA);
    e->setProperty(EDITOR_DATA, QVariant::fromValue(QPersistentModelIndex(index)));
    CursorMascara::instalar(e);
    return e;
}

void DelegadoGrade::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e || !e->property(EDITOR_DATA).isValid()) {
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
    if (!e || !e->property(EDITOR_DATA).isValid()) {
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

bool DelegadoGrade::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (e && evento->type() == QEvent::KeyPress && e->property(EDITOR_DATA).isValid()) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool sai = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab ||
                         tecla == Qt::Key_Backtab;
        if (sai && !textoDataAceito(e->text())) {
            const QPersistentModelIndex indice = e->property(EDITOR_DATA).value<QPersistentModelIndex>();
            const DefCampo *c = campoDaCelula(indice);
            const QString titulo = indice.model()->headerData(indice.column(), Qt::Horizontal).toString();
            // The cell stays open with what was typed, for the user to mend.
            notificador().mensagem(
                mensagemValorInvalido(titulo, c ? *c : DefCampo::data(QString()), e->text()),
                TipoMensagem::Aviso, QStringLiteral("Atenção"));
            e->setFocus();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}
