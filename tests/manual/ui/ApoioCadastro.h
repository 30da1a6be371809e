#pragma once

// Apoio dos testes dos cadastros: a tela mostrada e ativa, para que o foco ande como anda para o usuário,
// e um texto digitado tecla a tecla num campo (a máscara do campo vale como vale para o usuário).

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

inline void mostrar(QWidget &f)
{
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
}

inline void digitar(QLineEdit *e, const QString &texto)
{
    e->clear();
    e->setCursorPosition(0);
    QTest::keyClicks(e, texto);
}
