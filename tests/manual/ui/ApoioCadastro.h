#pragma once

// Apoio dos testes dos cadastros: a tela mostrada e ativa, para que o foco ande como anda para o usuário,
// e um texto digitado tecla a tecla num campo (a máscara do campo vale como vale para o usuário); os campos
// de um cadastro preenchidos de uma vez e o nome do controle com o foco.

#include "FormCadastro.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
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

// Preenche os campos dados como "COLUNA=valor;COLUNA=valor": na lista, o item desse texto; no campo de
// texto, o valor digitado.
inline void preencher(TFrmCadastro &f, const QString &campos)
{
    for (const QString &par : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString coluna = par.section(QLatin1Char('='), 0, 0);
        const QString valor = par.section(QLatin1Char('='), 1);
        if (auto *c = qobject_cast<QComboBox *>(f.controle(coluna)))
            c->setCurrentIndex(c->findText(valor));
        else
            digitar(qobject_cast<QLineEdit *>(f.controle(coluna)), valor);
    }
}

inline QString focado()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// O campo de edição de uma coluna do cadastro.
inline QLineEdit *edit(TFrmCadastro &f, const char *coluna)
{
    return qobject_cast<QLineEdit *>(f.controle(QLatin1String(coluna)));
}

// O foco sai do campo para outro, como o usuário com Tab.
inline void sair(QWidget *de, QWidget *para)
{
    de->setFocus();
    para->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Um PDF mínimo no caminho dado, para os anexos.
inline QString criarPdf(const QString &caminho)
{
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write("%PDF-1.4");
    return caminho;
}
