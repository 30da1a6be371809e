#include "CursorMascara.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace
{

// Which characters of the displayed text are places to type: the mask's characters less its modifiers
// ("<", ">", "!"), escaped characters ("\\9") and separators being literal.
std::vector<bool> lugaresDaMascara(const QString &mascara)
{
    static const QString entrada = QStringLiteral("AaNnXx90Dd#HhBb");
    std::vector<bool> lugares;
    const QString formato = mascara.section(QLatin1Char(';'), 0, 0);
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            lugares.push_back(false);
            continue;
        }
        lugares.push_back(entrada.contains(c));
    }
    return lugares;
}

QChar brancoDaMascara(const QString &mascara)
{
    const int ponto = int(mascara.lastIndexOf(QLatin1Char(';')));
    return ponto >= 0 && ponto + 1 < mascara.size() ? mascara[ponto + 1] : QLatin1Char(' ');
}

} // namespace

CursorMascara::CursorMascara(QLineEdit *edit) : QObject(edit) {}

void CursorMascara::instalar(QLineEdit *edit)
{
    if (!edit || edit->findChild<CursorMascara *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    edit->installEventFilter(new CursorMascara(edit));
}

int CursorMascara::primeiraPosicaoVazia(const QLineEdit *edit)
{
    if (!edit || edit->inputMask().isEmpty())
        return -1;
    const std::vector<bool> lugares = lugaresDaMascara(edit->inputMask());
    const QChar branco = brancoDaMascara(edit->inputMask());
    const QString mostrado = edit->displayText();
    for (int i = 0; i < int(mostrado.size()) && i < int(lugares.size()); ++i)
        if (lugares[size_t(i)] && mostrado[i] == branco)
            return i;
    return -1;
}

bool CursorMascara::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *edit = static_cast<QLineEdit *>(objeto);
    switch (evento->type()) {
    case QEvent::FocusIn: {
        // The click that gave the focus places the cursor itself, and its release is seen below.
        if (static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason)
            break;
        // After the field's own handling of the focus, which puts the cursor on the mask's first place.
        QPointer<QLineEdit> campo(edit);
        QTimer::singleShot(0, edit, [campo] {
            const int vazia = primeiraPosicaoVazia(campo);
            if (campo && campo->hasFocus() && vazia >= 0 && !campo->hasSelectedText())
                campo->setCursorPosition(vazia);
        });
        break;
    }
    case QEvent::MouseButtonRelease: {
        const int vazia = primeiraPosicaoVazia(edit);
        if (vazia >= 0 && !edit->hasSelectedText() && edit->cursorPosition() > vazia)
            edit->setCursorPosition(vazia);
        break;
    }
    default:
        break;
    }
    return false;
}
