#pragma once

#include "ExecutorGerador.h"
#include "TabelaMemoria.h"

#include <QString>
#include <QStringList>

// Textos com que os testes de geradores comparam o que saiu: as linhas de um conjunto de dados e o log.

// O valor nulo nas linhas.
inline const QString NULO_TEXTO = QStringLiteral("<nulo>");

// As linhas de um conjunto de dados, campo a campo separados por "|", com os nulos marcados.
inline QStringList linhasTabela(const TabelaMemoria &t)
{
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList campos;
        for (int c = 0; c < t.quantidadeCampos(); ++c)
            campos << (t.nulo(i, c) ? NULO_TEXTO : t.texto(i, c));
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

// O log como "STATUS|REGISTRO|DESCRICAO|RESOLVER", com a pasta dada (a da carga) trocada por "%PASTA%".
inline QStringList textoLogGerador(const QList<EntradaLog> &log, const QString &pasta = QString())
{
    QStringList r;
    for (const EntradaLog &l : log) {
        QString descricao = l.descricao;
        if (!pasta.isEmpty())
            descricao.replace(pasta, QStringLiteral("%PASTA%"));
        r << QStringLiteral("%1|%2|%3|%4").arg(l.status).arg(l.registro).arg(descricao, l.resolver);
    }
    return r;
}

// Os campos de um layout como "nome:tipo:largura" (I para inteiro, com largura 0).
inline QStringList descreverLayout(const LayoutArquivo *l)
{
    QStringList r;
    if (!l)
        return r;
    for (const DefCampo &c : l->campos)
        r << QStringLiteral("%1:%2:%3")
                 .arg(c.nome)
                 .arg(c.tipo == TipoCampo::Inteiro ? "I" : "S")
                 .arg(c.tipo == TipoCampo::Inteiro ? 0 : c.largura);
    return r;
}
