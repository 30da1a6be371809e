#pragma once

#include <QList>
#include <QString>

// The items of the manual-entry menu, in the order the tree shows them. An item opens a form (by its class
// name), shows a message, or is a branch of the items that follow it up to the next root item.
struct ItemListaManual {
    enum class Acao {
        Ramo,           // a branch: opens nothing
        Formulario,     // opens the form of classe as a modal dialog
        Mensagem,       // a message box "Atenção" without icon
        MensagemSimples // a plain message with the program's title
    };
    QString codigo; // "18.01"
    QString titulo; // "Investimento"
    Acao acao = Acao::Ramo;
    QString classe;   // Formulario: the form class ("TFrmRPPSInvest")
    QString mensagem; // Mensagem, MensagemSimples

    // "18.01 - Investimento", as the tree shows it.
    QString texto() const { return codigo + QStringLiteral(" - ") + titulo; }
    // A root item ("18.00"): its code ends in ".00".
    bool raiz() const { return codigo.endsWith(QStringLiteral(".00")); }
};

const QList<ItemListaManual> &itensListaManual();
// The item whose code is the first five characters of texto; nullptr when none.
const ItemListaManual *itemListaManual(const QString &texto);
