#pragma once

// Apoio dos testes dos anexos sobre o banco: a impressão de um anexo pelos passos do lançador
// (ModeloAnexo::preparar) e o que a descrição e o PDF mostram, em texto.

#include "AmbienteTelas.h"
#include "ModeloAnexo.h"
#include "Relatorio.h"
#include "TextoPdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>

namespace ApoioAnexos
{

// A impressão de janeiro de 2017 (ou do mês dado) às 10:11:12 de 09/03/2017, com os três blocos de
// assinatura definidos e só o do centro marcado.
inline DescricaoRelatorio imprimir(TDM &dm, const DefinicaoAnexo &anexo, const QString &codEmp, const QString &mes,
                                   bool subTotais = true, bool somenteAnaliticas = false)
{
    EscolhaAnexo e;
    e.CodEMP = codEmp;
    e.MesATU = mes;
    e.subTotais = subTotais;
    e.somenteAnaliticas = somenteAnaliticas;
    e.RegiaoCEN = true;
    RegistroAssinatura r;
    r.codigo = codEmp;
    r.blocos[0].bloco = {true, QStringLiteral("ANA PREFEITA"), QStringLiteral("PREFEITA"), QStringLiteral("111")};
    r.blocos[1].bloco = {true, QStringLiteral("BRUNO CONTADOR"), QStringLiteral("CONTADOR"), QStringLiteral("222")};
    r.blocos[2].bloco = {true, QStringLiteral("CARLA TESOUREIRA"), QStringLiteral("TESOUREIRA"), QStringLiteral("333")};
    return ModeloAnexo::preparar(anexo, e, dm, r, QDateTime(QDate(2017, 3, 9), QTime(10, 11, 12)));
}

// As linhas (ou os totais corridos) de todos os grupos, células unidas por "|".
inline QStringList juntar(const DescricaoRelatorio &d, QList<QStringList> GrupoRelatorio::*lista)
{
    QStringList r;
    for (const GrupoRelatorio &g : d.grupos)
        for (const QStringList &l : g.*lista)
            r << l.join(QLatin1Char('|'));
    return r;
}

inline QStringList linhas(const DescricaoRelatorio &d)
{
    return juntar(d, &GrupoRelatorio::linhas);
}

// Os totais corridos do rodapé, linha a linha.
inline QStringList acumulados(const DescricaoRelatorio &d)
{
    return juntar(d, &GrupoRelatorio::acumulados);
}

// Os quadros (fichas) de todos os grupos: os valores unidos por "|".
inline QStringList fichas(const DescricaoRelatorio &d)
{
    QStringList r;
    for (const GrupoRelatorio &g : d.grupos)
        for (const DetalheRelatorio &x : g.detalhes) {
            QStringList v;
            for (const MemoRelatorio &m : x.memos)
                v << m.texto;
            r << v.join(QLatin1Char('|'));
        }
    return r;
}

// No documento do relatório, o que vem logo antes da primeira linha que começa com o texto (saltando os
// blocos vazios): true quando é um traço horizontal.
inline bool regraAntes(const DescricaoRelatorio &d, const QString &texto)
{
    Relatorio r(d);
    bool regra = false;
    for (QTextBlock b = r.documento()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            regra = true;
        else if (b.text().startsWith(texto))
            return regra;
        else if (!b.text().trimmed().isEmpty())
            regra = false;
    }
    return false;
}

// O texto do PDF gravado do relatório; vazio quando o arquivo não foi gravado.
inline QString textoPdf(const DescricaoRelatorio &d)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("anexo.pdf"));
    Relatorio(d).exportarPdf(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return {};
    // As ligaduras que a fonte usa ("fi" de "Verificação") voltam a ser letras.
    QString t = textoDoPdf(f.readAll());
    t.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
    // Os espaços que o desenho mantém (títulos espaçados) voltam a ser espaços.
    t.replace(QChar::Nbsp, QLatin1Char(' '));
    // Para conferir o desenho à vista: ANEXO_PNG=<pasta> grava a primeira página de cada anexo impresso.
    if (qEnvironmentVariableIsSet("ANEXO_PNG")) {
        qInfo().noquote() << t;
        Relatorio(d).imagens(72).first().save(qEnvironmentVariable("ANEXO_PNG") + QLatin1Char('/') +
                                              d.titulo.section(QLatin1Char('\n'), 0, 0) + QStringLiteral(".png"));
    }
    return t;
}

} // namespace ApoioAnexos
