#pragma once

// Apoio dos testes dos cadastros: a tela mostrada e ativa, para que o foco ande como anda para o usuário,
// e um texto digitado tecla a tecla num campo (a máscara do campo vale como vale para o usuário); os campos
// de um cadastro preenchidos de uma vez e o nome do controle com o foco.

#include "AmbienteTelas.h"
#include "FormCadastro.h"
#include "TabelaMemoria.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

// Uma tabela de referência do tribunal de código e descrição (100 caracteres), com as linhas dadas.
inline TabelaMemoria tabelaReferencia(const DefCampo &codigo, const QString &descricao,
                                      const QList<QVariantList> &linhas)
{
    TabelaMemoria t({codigo, DefCampo::texto(descricao, 100)});
    for (const QVariantList &l : linhas)
        t.acrescentar(l);
    t.mesclarAlteracoes();
    return t;
}

// O ambiente de um teste de cadastro: a cópia do banco e a tabela de referência que a lista da tela lê;
// falso (com amb.motivo) quando não se fez.
inline bool prepararCadastro(AmbienteTelas &amb, const QString &arquivo, const TabelaMemoria &tabela)
{
    return amb.preparar() && amb.criarReferencia({{arquivo, tabela}});
}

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

// Digita no memo, apagado antes; cada "\n" do texto é a quebra de linha que Shift+Enter faz.
inline void digitar(QPlainTextEdit *m, const QString &texto)
{
    m->clear();
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0)
            QTest::keyClick(m, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(m, linhas[i]);
    }
}

// Preenche os campos dados como "COLUNA=valor;COLUNA=valor": na lista, o item desse texto; no campo de
// texto e no memo, o valor digitado.
inline void preencher(TFrmCadastro &f, const QString &campos)
{
    for (const QString &par : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString coluna = par.section(QLatin1Char('='), 0, 0);
        const QString valor = par.section(QLatin1Char('='), 1);
        if (auto *c = qobject_cast<QComboBox *>(f.controle(coluna)))
            c->setCurrentIndex(c->findText(valor));
        else if (auto *m = qobject_cast<QPlainTextEdit *>(f.controle(coluna)))
            digitar(m, valor);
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
