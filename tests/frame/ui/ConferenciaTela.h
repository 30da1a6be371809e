#pragma once

// What a screen opened on a small monitor must show: the window inside the screen, the buttons that confirm
// and close it in sight, and no edit field squeezed below what it shows. Shared by the screen-size tests of
// the manual-entry menu and of the main window's buttons.

#include "AjusteTela.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace conferencia_tela {

// The captions of the buttons that confirm the form or leave it.
inline const QStringList LEGENDAS_SAIDA = {QStringLiteral("Confirmar"), QStringLiteral("Fechar"),
                                           QStringLiteral("Sair"),      QStringLiteral("Gravar"),
                                           QStringLiteral("Salvar"),    QStringLiteral("Voltar"),
                                           QStringLiteral("Cancelar"),  QStringLiteral("Ok")};
// Characters every edit field shows at least (or all of them, for a shorter field).
constexpr int MINIMO_CARACTERES = 4;

// The widget lies inside the visible part of every scroll area that holds it.
inline bool visivel(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p) {
            const QRect noViewport(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(noViewport))
                return false;
        }
    }
    return true;
}

// The visible buttons of `w` that confirm or close it.
inline QList<QPushButton *> botoesSaida(const QWidget *w)
{
    QList<QPushButton *> botoes;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->isVisible() && LEGENDAS_SAIDA.contains(b->text().remove(QLatin1Char('&')).trimmed()))
            botoes << b;
    return botoes;
}

// Edit fields of `w` narrower than what they show: a masked field its whole mask, any field a few
// characters, and never less than the width its field asked for. Each fault as "name: width < least".
inline QStringList camposEstreitos(const QWidget *w)
{
    QStringList faltas;
    for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
        if (!e->isVisible() || qobject_cast<QComboBox *>(e->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(e->parentWidget()) || e->objectName() == QLatin1String("EdtFiltro"))
            continue;
        const int caracteres =
            e->inputMask().isEmpty() ? std::min(MINIMO_CARACTERES, e->maxLength()) : int(e->displayText().size());
        const int minimo = std::max(e->minimumWidth(), AjusteTela::larguraPara(e, caracteres) - 2);
        if (e->width() < minimo)
            faltas << QStringLiteral("%1: %2 < %3").arg(e->objectName()).arg(e->width()).arg(minimo);
    }
    return faltas;
}

} // namespace conferencia_tela
