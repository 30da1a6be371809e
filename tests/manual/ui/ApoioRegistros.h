#pragma once

// Apoio dos testes dos cadastros descritos: preenche os campos na ordem da descrição, como o usuário.

#include "ApoioCadastro.h"
#include "FormCadastro.h"
#include "TabelaMemoria.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

// valores separados por "|", um por campo da descrição: "" deixa o campo como está; numa lista, o texto do
// item ("<vazio>": o item vazio); num campo de texto, digitado tecla a tecla.
inline void preencherEmOrdem(TFrmCadastro &f, const QString &valores)
{
    const QStringList v = valores.split(QLatin1Char('|'));
    const QList<CampoCadastro> &campos = f.descricao().campos;
    for (int i = 0; i < v.size() && i < campos.size(); ++i) {
        if (v[i].isEmpty())
            continue;
        QWidget *w = f.controle(campos[i].campo);
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->setCurrentIndex(c->findText(v[i] == u"<vazio>" ? QString() : v[i]));
        else
            digitar(qobject_cast<QLineEdit *>(w), v[i]);
    }
}

// Os textos dos itens da lista, na ordem.
inline QStringList itens(const QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// Uma tabela de referência em memória (código inteiro, descrição de até 100 caracteres) com as linhas dadas,
// sem alterações pendentes.
inline TabelaMemoria tabela(const char *codigo, const char *descricao, QList<std::pair<int, QString>> linhas)
{
    TabelaMemoria t(
        {DefCampo::inteiro(QLatin1String(codigo)), DefCampo::texto(QLatin1String(descricao), 100)});
    for (const auto &[c, d] : linhas)
        t.acrescentar({c, d});
    t.mesclarAlteracoes();
    return t;
}
