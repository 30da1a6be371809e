#pragma once
// Textos que os testes de geradores comparam: as linhas de uma tabela ("a|b|c", nulos como "<nulo>") e o
// log ("STATUS|REGISTRO|DESCRICAO|RESOLVER").
#include "ExecutorGerador.h"

#include <QStringList>

inline const QString NULO_TESTE = QStringLiteral("<nulo>");

inline QStringList linhasTabela(const TabelaMemoria &t)
{
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList campos;
        for (int c = 0; c < t.quantidadeCampos(); ++c)
            campos << (t.nulo(i, c) ? NULO_TESTE : t.texto(i, c));
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

inline QStringList textoLog(const QList<EntradaLog> &log)
{
    QStringList r;
    for (const EntradaLog &l : log)
        r << QStringLiteral("%1|%2|%3|%4").arg(l.status).arg(l.registro).arg(l.descricao, l.resolver);
    return r;
}
