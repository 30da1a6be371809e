#pragma once

// Os registros e o log de um gerador como os testes os comparam: cada linha do conjunto de dados com os
// campos separados por "|" e os nulos marcados; cada entrada do log como
// "STATUS|REGISTRO|DESCRICAO|RESOLVER", com a pasta da carga trocada por "%PASTA%".
#include "Decimal.h"
#include "ExecutorGerador.h"
#include "ProvedorDados.h"
#include "TabelaMemoria.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace TextosGerador
{

inline const QString NULO = QStringLiteral("<nulo>");

inline QStringList linhas(const TabelaMemoria &t)
{
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList campos;
        for (int c = 0; c < t.quantidadeCampos(); ++c)
            campos << (t.nulo(i, c) ? NULO : t.texto(i, c));
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

inline QString textoEntrada(const EntradaLog &l, const QString &pasta)
{
    QString descricao = l.descricao;
    if (!pasta.isEmpty())
        descricao.replace(pasta, QStringLiteral("%PASTA%"));
    return QStringLiteral("%1|%2|%3|%4").arg(l.status).arg(l.registro).arg(descricao, l.resolver);
}

inline QStringList textoLog(const QList<EntradaLog> &log, const QString &pasta = {})
{
    QStringList r;
    for (const EntradaLog &l : log)
        r << textoEntrada(l, pasta);
    return r;
}

// Os registros de um conjunto de dados reduzidos aos campos dados, cada um como "a|b|c".
inline QStringList projetar(const TabelaMemoria &t, const QStringList &campos)
{
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList v;
        for (const QString &c : campos)
            v << (t.valor(i, c).isNull() ? NULO : t.texto(i, c));
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// The descriptions of the log's entries of the status, in order.
inline QStringList descricoes(const QList<EntradaLog> &log, const QString &status = QStringLiteral("ERRO"))
{
    QStringList r;
    for (const EntradaLog &l : log)
        if (l.status == status)
            r << l.descricao;
    return r;
}

// The rows a query returns from the copy of the database, each as "a|b|c".
inline QStringList linhasDoBanco(ExecutorGerador &e, const QString &consulta)
{
    return linhas(ProvedorDados::consultar(e.banco(), consulta));
}

// As colunas de um layout como "nome:tipo:largura" (I para inteiro, com largura 0; S para texto).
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

// The sum of an amount field over a dataset's records, with two decimals ("1395.00"), added exactly; an empty
// or null value counts as zero. What the court adds up from the file.
inline QString total(const TabelaMemoria &t, const QString &campo)
{
    Decimal soma;
    for (int i = 0; i < t.quantidade(); ++i) {
        const QString v = t.texto(i, campo);
        if (!v.isEmpty())
            soma += Decimal::deTexto(v);
    }
    return soma.paraTexto(2);
}

// The records (each as linhas() writes it) that repeat an earlier one whole, in order; empty when no record
// repeats.
inline QStringList repetidas(const QStringList &registros)
{
    QSet<QString> vistas;
    QStringList r;
    for (const QString &l : registros) {
        if (vistas.contains(l))
            r << l;
        vistas.insert(l);
    }
    return r;
}

} // namespace TextosGerador
