#include "GradeDados.h"

#include "DelegadoGrade.h"
#include "FuncoesTela.h"
#include "ModeloTabela.h"

#include <QHeaderView>
#include <QKeyEvent>

GradeDados::GradeDados(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new DelegadoGrade(this));
    setAlternatingRowColors(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit confirmado();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradeDados::aoClicarTitulo);
}

void GradeDados::definirModelo(ModeloTabela *modelo)
{
    if (m_modelo)
        disconnect(m_modelo, nullptr, this, nullptr);
    m_modelo = modelo;
    setModel(modelo);
    if (modelo) {
        connect(modelo, &QAbstractItemModel::modelReset, this, &GradeDados::aoReiniciarModelo);
        connect(modelo, &ModeloTabela::editavelMudou, this, &GradeDados::ajustarEdicao);
        ajustarEdicao(modelo->editavel());
        aoReiniciarModelo();
    }
}

void GradeDados::ajustarEdicao(bool editavel)
{
    setEditTriggers(editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void GradeDados::definirSelecaoPorLinha(bool porLinha)
{
    setSelectionBehavior(porLinha ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void GradeDados::definirOrdenarPeloTitulo(bool ordenar)
{
    m_ordenarPeloTitulo = ordenar;
}

void GradeDados::definirCores(const CoresGrade &cores)
{
    if (m_modelo)
        m_modelo->definirCores(cores);
    viewport()->update();
}

void GradeDados::irParaLinha(int linha)
{
    if (!model() || linha < 0 || linha >= model()->rowCount())
        return;
    const int coluna = qBound(0, m_ultimaColuna, qMax(0, model()->columnCount() - 1));
    setCurrentIndex(model()->index(linha, coluna));
}

void GradeDados::encerrarEdicao(bool gravar)
{
    if (!editando())
        return;
    // The open editors are the viewport's own children; a closed one is hidden until it is deleted.
    const auto editores = viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editores) {
        if (!itemDelegate() || editor->isWindow() || editor->isHidden())
            continue;
        if (gravar)
            commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GradeDados::aoReiniciarModelo()
{
    if (!m_modelo)
        return;
    if (m_modelo->rowCount() > 0 && m_modelo->columnCount() > 0) {
        irParaLinha(0);
    } else if (m_modelo->tabela()) {
        m_modelo->tabela()->primeiro();
    }
}

void GradeDados::aoClicarTitulo(int coluna)
{
    if (m_ordenarPeloTitulo)
        ORDENA_GRID(this, coluna);
}

void GradeDados::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        m_ultimaColuna = current.column();
        if (m_modelo && m_modelo->tabela())
            m_modelo->tabela()->irPara(current.row());
    }
    emit atualMudou(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1);
}

void GradeDados::keyPressEvent(QKeyEvent *event)
{
    if (m_confirmarComEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        event->accept();
        emit confirmado();
        return;
    }
    QTableView::keyPressEvent(event);
}
