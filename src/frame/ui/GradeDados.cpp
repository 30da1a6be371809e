#include "GradeDados.h"

#include "DelegadoGrade.h"
#include "Encerramento.h"
#include "FuncoesTela.h"
#include "ModeloTabela.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

#include <utility>

namespace
{

// The room a cell's text needs in a view: the text's widest line, the style's margins on both sides and,
// when the cell has a picture, the picture and its gap.
int larguraDoTexto(const QAbstractItemView *visao, const QFontMetrics &fm, const QModelIndex &indice)
{
    const int margem = visao->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, visao) + 1;
    int largura = 0;
    const QString texto = DelegadoGrade::semBrancosAoFim(indice.data(Qt::DisplayRole).toString());
    for (const QStringView linha : QStringView(texto).split(QLatin1Char('\n')))
        largura = qMax(largura, fm.horizontalAdvance(linha.toString()));
    largura += 2 * margem + 2;
    const QVariant figura = indice.data(Qt::DecorationRole);
    if (figura.isValid() && !figura.isNull()) {
        const int icone = visao->iconSize().isValid()
                              ? visao->iconSize().width()
                              : visao->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, visao);
        largura += icone + 2 * margem;
    }
    if (indice.data(Qt::CheckStateRole).isValid())
        largura += visao->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, visao) + 2 * margem;
    return largura;
}

// Shows the whole text of a cut cell as its tool tip; the model's own tool tips come first.
class DicaTextoCortado : public QObject
{
  public:
    explicit DicaTextoCortado(QAbstractItemView *visao) : QObject(visao), m_visao(visao) {}

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::ToolTip)
            return false;
        const auto *ajuda = static_cast<QHelpEvent *>(evento);
        const QModelIndex indice = m_visao->indexAt(ajuda->pos());
        if (!indice.isValid() || indice.data(Qt::ToolTipRole).isValid())
            return false;
        if (GradeDados::textoCortado(m_visao, indice))
            QToolTip::showText(ajuda->globalPos(),
                               DelegadoGrade::semBrancosAoFim(indice.data(Qt::DisplayRole).toString()),
                               m_visao->viewport(), m_visao->visualRect(indice));
        else
            QToolTip::hideText();
        return true;
    }

  private:
    QAbstractItemView *m_visao;
};

// A key of the grid's own moves from cell to cell: the arrows, Page Up and Down, Home, End, Tab.
bool teclaDeMovimento(const QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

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
    horizontalHeader()->setStretchLastSection(true);
    dicasDeTextoCortado(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna) {
        // The last column follows the grid's width; the others change only by the user's hand.
        if (!m_ajustando && coluna != horizontalHeader()->count() - 1 && !m_colunasDoUsuario.contains(coluna))
            m_colunasDoUsuario.append(coluna);
    });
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
        // While the model starts again the view may pick its first cell by itself (the focus coming back
        // from a cell editor it closed): that is not the column the user was on.
        connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_reiniciando = true; });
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

bool GradeDados::encerrarEdicao(bool gravar)
{
    if (!editando())
        return true;
    // The open editors are the viewport's own children; a closed one is hidden until it is deleted. One on a
    // tab behind another is open all the same.
    const auto editores = viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    bool encerrada = true;
    for (QWidget *editor : editores) {
        if (!itemDelegate() || editor->isWindow() || editor->isHidden())
            continue;
        if (gravar && !DelegadoGrade::recusaDoEditor(editor).isEmpty()) {
            DelegadoGrade::avisarRecusa(editor);
            encerrada = false;
            continue;
        }
        fecharEditor(editor, gravar);
    }
    return encerrada;
}

void GradeDados::fecharEditor(QWidget *editor, bool gravar)
{
    // The text was checked: the base class stores it without the checks of this class's overrides.
    if (gravar)
        QTableView::commitData(editor);
    QTableView::closeEditor(editor,
                            gravar ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

QWidget *GradeDados::editorAberto() const
{
    if (!editando())
        return nullptr;
    const auto editores = viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editores)
        if (!editor->isWindow() && !editor->isHidden() && DelegadoGrade::indiceDoEditor(editor).isValid())
            return editor;
    return nullptr;
}

bool GradeDados::recusarSaida()
{
    QWidget *editor = editorAberto();
    if (!editor || DelegadoGrade::recusaDoEditor(editor).isEmpty())
        return false;
    DelegadoGrade::avisarRecusa(editor);
    return true;
}

void GradeDados::commitData(QWidget *editor)
{
    // Reached by a move of the current cell that code asked for: the refused text stays in the open cell.
    if (!DelegadoGrade::recusaDoEditor(editor).isEmpty()) {
        DelegadoGrade::avisarRecusa(editor);
        return;
    }
    QTableView::commitData(editor);
}

void GradeDados::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The close that follows the refused commit above: the answer is the one the editor keeps for its text,
    // and the refusal is already on its way to the user.
    if (hint != QAbstractItemDelegate::RevertModelCache && !DelegadoGrade::recusaDoEditor(editor).isEmpty()) {
        DelegadoGrade::avisarRecusa(editor);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

int GradeDados::larguraNecessaria(const QAbstractItemView *visao, const QHeaderView *titulos, int coluna,
                                  int primeira, int ultima)
{
    const QAbstractItemModel *m = visao ? visao->model() : nullptr;
    if (!m || coluna < 0 || coluna >= m->columnCount())
        return 0;
    // A width the screen gave the column wins.
    const QSize dada = m->headerData(coluna, Qt::Horizontal, Qt::SizeHintRole).toSize();
    if (dada.width() > 0)
        return dada.width();

    const QFontMetrics fm(visao->font());
    const int caractere = fm.horizontalAdvance(QLatin1Char('0'));
    const int titulo = titulos ? titulos->sectionSizeHint(coluna) : 0;
    const int linhas = m->rowCount();
    if (ultima < 0 || ultima >= linhas)
        ultima = linhas - 1;
    ultima = qMin(ultima, primeira + LINHAS_MEDIDAS - 1);
    int conteudo = 0;
    if (linhas == 0) {
        const int declarada =
            m->headerData(coluna, Qt::Horizontal, ModeloTabela::PapelLarguraDeclarada).toInt();
        if (declarada > 0)
            conteudo = declarada * caractere +
                       2 * (visao->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, visao) + 2);
    }
    for (int r = qMax(0, primeira); r <= ultima; ++r)
        conteudo = qMax(conteudo, larguraDoTexto(visao, fm, m->index(r, coluna)));
    // The grid line the cell gives up at its right.
    if (conteudo > 0)
        ++conteudo;
    return qMax(titulo, qMin(conteudo, LARGURA_MAXIMA * caractere));
}

void GradeDados::ajustarColunas(QAbstractItemView *visao, QHeaderView *titulos, int primeira, int ultima,
                                bool somenteAlargar)
{
    if (!visao || !titulos || !visao->model())
        return;
    for (int c = 0; c < titulos->count(); ++c) {
        if (titulos->isSectionHidden(c))
            continue;
        const int largura = larguraNecessaria(visao, titulos, c, primeira, ultima);
        if (largura > 0 && (!somenteAlargar || titulos->sectionSize(c) < largura))
            titulos->resizeSection(c, largura);
    }
}

void GradeDados::dicasDeTextoCortado(QAbstractItemView *visao)
{
    if (visao && !visao->viewport()->findChild<DicaTextoCortado *>(QString(), Qt::FindDirectChildrenOnly))
        visao->viewport()->installEventFilter(new DicaTextoCortado(visao));
}

bool GradeDados::textoCortado(const QAbstractItemView *visao, const QModelIndex &indice)
{
    if (!visao || !indice.isValid())
        return false;
    return larguraDoTexto(visao, QFontMetrics(visao->font()), indice) > visao->visualRect(indice).width();
}

void GradeDados::ajustarAoReiniciar()
{
    // The columns are set anew when the table or its fields change, or when the first rows arrive after
    // a sizing by the declared widths; otherwise new rows only widen them.
    QString assinatura;
    if (m_modelo && m_modelo->tabela()) {
        assinatura = QString::number(quintptr(m_modelo->tabela()));
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            assinatura += QLatin1Char('|') + m_modelo->campoDaColuna(c);
    }
    const bool temLinhas = m_modelo && m_modelo->rowCount() > 0;
    const bool novas = assinatura != m_assinaturaColunas || (temLinhas && !m_mediuLinhas);
    if (assinatura != m_assinaturaColunas)
        m_colunasDoUsuario.clear();
    m_assinaturaColunas = assinatura;
    m_mediuLinhas = temLinhas;
    if (!m_modelo)
        return;
    m_ajustando = true;
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        if (m_colunasDoUsuario.contains(c) || horizontalHeader()->isSectionHidden(c))
            continue;
        const int largura = larguraNecessaria(this, horizontalHeader(), c);
        if (largura > 0 && (novas || columnWidth(c) < largura))
            setColumnWidth(c, largura);
    }
    m_ajustando = false;
}

void GradeDados::aoReiniciarModelo()
{
    m_reiniciando = false;
    if (!m_modelo)
        return;
    ajustarAoReiniciar();
    if (m_modelo->rowCount() > 0 && m_modelo->columnCount() > 0) {
        irParaLinha(0);
    } else if (m_modelo->tabela()) {
        m_modelo->tabela()->primeiro();
    }
}

void GradeDados::aoClicarTitulo(int coluna)
{
    // Sorting starts the model again, which would drop the open cell's text.
    if (m_ordenarPeloTitulo && !recusarSaida())
        ORDENA_GRID(this, coluna);
}

void GradeDados::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        if (!m_reiniciando)
            m_ultimaColuna = current.column();
        if (m_modelo && m_modelo->tabela())
            m_modelo->tabela()->irPara(current.row());
    }
    emit atualMudou(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1);
}

void GradeDados::keyPressEvent(QKeyEvent *event)
{
    if (editando()) {
        // A key the open cell's editor left to the grid. One that moves (an arrow, Page Up), or any key once
        // code has made another cell the current one, would leave the cell: refused while its text is. A
        // modifier alone, a selection key and the like leave the cell as it is and say nothing.
        QWidget *editor = editorAberto();
        const bool outraCelula = editor && currentIndex() != DelegadoGrade::indiceDoEditor(editor);
        if ((teclaDeMovimento(event) || outraCelula) && recusarSaida()) {
            event->accept();
            return;
        }
    }
    if (m_confirmarComEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState) {
        event->accept();
        emit confirmado();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool GradeDados::viewportEvent(QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click on the grid, outside the open cell, would make another cell the current one.
        m_cliqueRecusado = editando() && recusarSaida();
        if (m_cliqueRecusado)
            return true;
        // With no row to double-click (the view's doubleClicked() needs one), the grid's double click still
        // reaches the screen.
        if (evento->type() == QEvent::MouseButtonDblClick && m_confirmarSemLinhas &&
            static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton &&
            (!model() || model()->rowCount() == 0)) {
            const bool tratado = QTableView::viewportEvent(evento);
            emit confirmado();
            return tratado;
        }
        break;
    case QEvent::MouseMove:
        // The drag of a refused click: no selection.
        if (m_cliqueRecusado && static_cast<QMouseEvent *>(evento)->buttons() != Qt::NoButton)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // The release of a refused click: no click, no edit.
        if (std::exchange(m_cliqueRecusado, false))
            return true;
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(evento);
}

void GradeDados::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // The window the grid is in, and the work area frame when it is in one: known only once the screen is
    // laid out (a work area is put in its frame after it is made). Installing twice does nothing more.
    window()->installEventFilter(this);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *quadro = qobject_cast<QMdiSubWindow *>(w)) {
            quadro->installEventFilter(this);
            break;
        }
    }
}

bool GradeDados::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Close && objeto->isWidgetType() && editando()) {
        // Closing the screen would drop the text of a refused cell without a word: the close waits for the
        // user to mend it or give it up with Escape. The end of the program (a log-out, a signal) drops it.
        QWidget *editor = editorAberto();
        const bool recusada = editor && !DelegadoGrade::recusaDoEditor(editor).isEmpty();
        if (recusada && !encerramentoSolicitado()) {
            DelegadoGrade::avisarRecusa(editor);
            evento->ignore();
            return true;
        }
        // A text the column takes goes in now, while the screen is whole, as leaving the cell would take it.
        encerrarEdicao(!recusada);
    }
    return QTableView::eventFilter(objeto, evento);
}
