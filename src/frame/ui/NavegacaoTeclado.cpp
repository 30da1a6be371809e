#include "NavegacaoTeclado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

NavegacaoTeclado::NavegacaoTeclado(QWidget *formulario) : QObject(formulario), m_formulario(formulario)
{
    // Key presses go to the focused field, never to the form: the filter watches the application and
    // keeps to the form's fields.
    qApp->installEventFilter(this);
}

NavegacaoTeclado *NavegacaoTeclado::instalar(QWidget *formulario)
{
    if (!formulario)
        return nullptr;
    if (auto *existente = formulario->findChild<NavegacaoTeclado *>(QString(), Qt::FindDirectChildrenOnly))
        return existente;
    return new NavegacaoTeclado(formulario);
}

void NavegacaoTeclado::semSetas(QWidget *campo)
{
    if (!campo)
        m_setas = false;
    else if (!m_camposSemSetas.contains(campo))
        m_camposSemSetas.append(campo);
}

void NavegacaoTeclado::foraDaNavegacao(QWidget *campo)
{
    if (campo && !m_foraDaNavegacao.contains(campo))
        m_foraDaNavegacao.append(campo);
}

void NavegacaoTeclado::comoCampo(QWidget *memo)
{
    if (memo && !m_memosComoCampo.contains(memo))
        m_memosComoCampo.append(memo);
}

bool NavegacaoTeclado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !m_formulario)
        return false;
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w != QApplication::focusWidget() || !m_formulario->isAncestorOf(w))
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const Qt::KeyboardModifiers mod = tecla->modifiers() & ~Qt::KeypadModifier;
    if (mod != Qt::NoModifier)
        return false;
    const int k = tecla->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // A control out of the navigation keeps its arrows, and Enter does nothing there (it does not reach
    // the window's default button either). The editor inside a spin box or an editable list is the
    // control's own.
    for (QWidget *c = w; c && c != m_formulario; c = c->parentWidget())
        if (m_foraDaNavegacao.contains(c))
            return enter;

    const auto *edit = qobject_cast<QLineEdit *>(w);
    const bool campoTexto = (edit && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) &&
                             !qobject_cast<QComboBox *>(w->parentWidget())) ||
                            m_memosComoCampo.contains(w);
    const bool campoValor =
        qobject_cast<QAbstractSpinBox *>(w) ||
        (qobject_cast<QComboBox *>(w) && !static_cast<QComboBox *>(w)->view()->isVisible());

    const bool setas = m_setas && !m_camposSemSetas.contains(w);

    int direcao = 0;
    if (campoTexto && (enter || (setas && k == Qt::Key_Down)))
        direcao = 1;
    else if (campoTexto && setas && k == Qt::Key_Up)
        direcao = -1;
    else if (campoValor && enter)
        direcao = 1;
    if (direcao == 0)
        return false;

    // The same move Tab makes, so the form's tab order is followed; the "..." buttons of the lookups are
    // passed over (Tab still stops on them), so that Enter goes from field to field.
    QWidget *atual = w;
    for (int passos = 0; passos < 64; ++passos) {
        QKeyEvent tab(QEvent::KeyPress, direcao > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                      direcao > 0 ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(atual, &tab);
        QWidget *novo = QApplication::focusWidget();
        const auto *botao = qobject_cast<QAbstractButton *>(novo);
        if (!novo || novo == atual || novo == w || !botao || botao->text() != QLatin1String("...") ||
            !m_formulario->isAncestorOf(novo))
            break;
        atual = novo;
    }
    return true;
}
