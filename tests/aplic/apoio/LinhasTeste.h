#pragma once

// As linhas que um teste de gerador grava na cópia do banco modelo: o comando com os seus valores, em
// listas que as tabelas de casos (_data) carregam.
#include "ExecutorGerador.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <initializer_list>

namespace linhasTeste
{

struct Linha {
    QString sql;
    QVariantList valores;
};
using Linhas = QList<Linha>;

// Um valor nulo de texto para as colunas que o caso deixa vazias.
inline QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

inline Linha sql(const QString &texto, const QVariantList &valores = {})
{
    return {texto, valores};
}

// Esvazia as tabelas dadas da cópia e grava as linhas, na ordem; false com e.erro() no primeiro comando
// recusado.
inline bool gravar(ExecutorGerador &e, std::initializer_list<const char *> esvaziadas, const Linhas &linhas)
{
    for (const char *tabela : esvaziadas)
        if (!e.executar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela)))
            return false;
    for (const Linha &l : linhas)
        if (!e.executar(l.sql, l.valores))
            return false;
    return true;
}

} // namespace linhasTeste

Q_DECLARE_METATYPE(linhasTeste::Linhas)
