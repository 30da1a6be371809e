#include "AjusteTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace
{

// Room for the title bar and borders a window manager adds, when the window does not know them yet.
constexpr int BORDA = 8;
constexpr int BARRA_TITULO = 32;
// Characters of room for a list whose items come later.
constexpr int LISTA_SEM_ITENS = 20;

QMargins margensDaJanela(const QWidget *janela)
{
    const QWindow *w = janela->windowHandle();
    const QMargins m = w ? w->frameMargins() : QMargins();
    if (m.isNull())
        return QMargins(BORDA, BARRA_TITULO, BORDA, BORDA);
    return m;
}

// Moves the window's layout, with its widgets, into a scroll area that becomes the window's only content.
void rolarConteudo(QWidget *janela)
{
    QLayout *layout = janela->layout();
    if (!layout || janela->findChild<AreaRolagem *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("ConteudoRolado"));
    conteudo->setLayout(layout); // takes the layout and its widgets off the window
    auto *area = new AreaRolagem(janela);
    area->setObjectName(QStringLiteral("AreaConteudo"));
    area->setWidget(conteudo);
    auto *novo = new QVBoxLayout(janela);
    novo->setContentsMargins(0, 0, 0, 0);
    novo->addWidget(area);
    area->show();
}

} // namespace

void AjusteTela::instalar()
{
    static QPointer<AjusteTela> instalado;
    if (instalado || !qApp)
        return;
    instalado = new AjusteTela(qApp);
    qApp->installEventFilter(instalado);
}

bool AjusteTela::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::Show || !objeto->isWidgetType())
        return false;
    auto *janela = static_cast<QWidget *>(objeto);
    if (!janela->isWindow() || !qobject_cast<QDialog *>(janela))
        return false;
    // Once the showing is over: the dialog fills its fields when it is shown, which may widen it.
    QPointer<QWidget> alvo(janela);
    QTimer::singleShot(0, janela, [alvo] {
        if (alvo && alvo->isVisible())
            limitar(alvo);
    });
    return false;
}

QRect AjusteTela::areaLivre(const QWidget *janela)
{
    const QScreen *tela = janela ? janela->screen() : nullptr;
    if (!tela && janela && janela->parentWidget())
        tela = janela->parentWidget()->screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

void AjusteTela::limitar(QWidget *janela)
{
    if (!janela || !janela->isWindow())
        return;
    const QRect area = areaLivre(janela);
    if (area.isEmpty())
        return;
    const QMargins margens = margensDaJanela(janela);
    const QSize maximo(area.width() - margens.left() - margens.right(),
                       area.height() - margens.top() - margens.bottom());
    if (QLayout *l = janela->layout())
        l->activate();
    QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (minimo.width() > maximo.width() || minimo.height() > maximo.height()) {
        rolarConteudo(janela);
        if (QLayout *l = janela->layout())
            l->activate();
    }
    // The window keeps the size it was given, or the size its content asks for when that is larger, as
    // far as the screen lets it.
    QSize tamanho = janela->size().expandedTo(janela->sizeHint());
    tamanho = tamanho.boundedTo(maximo);
    janela->setMinimumSize(janela->minimumSize().boundedTo(maximo));
    if (tamanho != janela->size())
        janela->resize(tamanho);
    // Inside the free area, centred on it where it did not fit where it was.
    QRect moldura(janela->pos(), tamanho.grownBy(margens));
    if (!area.contains(moldura)) {
        moldura.moveCenter(area.center());
        moldura.moveLeft(std::max(moldura.left(), area.left()));
        moldura.moveTop(std::max(moldura.top(), area.top()));
        janela->move(moldura.topLeft());
    }
}

void AjusteTela::quebrarLegenda(QLabel *rotulo, int caracteres)
{
    if (!rotulo)
        return;
    const QFontMetrics fm = rotulo->fontMetrics();
    const int limite = fm.averageCharWidth() * caracteres;
    if (fm.horizontalAdvance(rotulo->text()) <= limite)
        return;
    rotulo->setWordWrap(true);
    rotulo->setMaximumWidth(limite);
}

int AjusteTela::larguraPara(const QLineEdit *edit, int caracteres)
{
    const QFontMetrics fm = edit->fontMetrics();
    // What Qt's own hint adds to the text for frame and margins: its hint is seventeen "x" wide.
    const int extra = std::max(0, edit->QLineEdit::sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17);
    return fm.horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + extra;
}

void AjusteTela::larguraCampo(QLineEdit *edit, int caracteres)
{
    if (!edit || caracteres <= 0)
        return;
    const int minimo = larguraPara(edit, std::min(caracteres, CARACTERES_CAMPO));
    edit->setMinimumWidth(minimo);
    // A short field (a code, a year, a date) keeps its size; a long text may use what the window gives.
    edit->setMaximumWidth(caracteres <= CARACTERES_CAMPO ? larguraPara(edit, caracteres + 2) : QWIDGETSIZE_MAX);
}

void AjusteTela::larguraLista(QComboBox *combo)
{
    if (!combo)
        return;
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    int maior = 0;
    for (int i = 0; i < combo->count(); ++i)
        maior = std::max(maior, int(combo->itemText(i).size()));
    // The open list is as wide as its longest item (the style widens it); the closed one shows the start.
    // A list filled later (from a court table) is given room for its usual items.
    combo->setMinimumContentsLength(maior == 0 ? LISTA_SEM_ITENS : std::clamp(maior, 4, CARACTERES_CAMPO));
}

// ---- scroll area ----------------------------------------------------------------------------------------

AreaRolagem::AreaRolagem(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
}

QSize AreaRolagem::sizeHint() const
{
    const QWidget *w = widget();
    if (!w)
        return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(f, f);
}

QSize AreaRolagem::minimumSizeHint() const
{
    const QWidget *w = widget();
    if (!w)
        return QScrollArea::minimumSizeHint();
    const int f = 2 * frameWidth();
    const QSize conteudo = w->minimumSizeHint();
    const int linhas = fontMetrics().lineSpacing() * 4;
    return QSize(conteudo.width() + f + verticalScrollBar()->sizeHint().width(),
                 std::min(conteudo.height(), linhas) + f);
}
