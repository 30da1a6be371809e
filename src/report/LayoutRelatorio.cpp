/*
 * Moves the design settings of a report between a description, a plain value and JSON text.
 * daDescricao and aplicar copy the same fields in opposite directions, and gravar and ler do the
 * same over one set of JSON keys, so a new field has to be added to all four. ler refuses bytes
 * without a usable page, margins or columns, and lets the other keys fall back to defaults.
 */
#include "LayoutRelatorio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

LayoutRelatorio LayoutRelatorio::daDescricao(const DescricaoRelatorio &d)
{
    LayoutRelatorio l;
    l.pagina = d.pagina;
    l.orientacao = d.orientacao;
    l.margensMm = d.margensMm;
    l.familiaFonte = d.familiaFonte;
    l.pontosFonte = d.pontosFonte;
    l.pontosTitulo = d.pontosTitulo;
    l.pontosSubtitulo = d.pontosSubtitulo;
    l.colunas = d.colunas;
    return l;
}

void LayoutRelatorio::aplicar(DescricaoRelatorio &d) const
{
    d.pagina = pagina;
    d.orientacao = orientacao;
    d.margensMm = margensMm;
    d.familiaFonte = familiaFonte;
    d.pontosFonte = pontosFonte;
    d.pontosTitulo = pontosTitulo;
    d.pontosSubtitulo = pontosSubtitulo;
    if (colunas.size() == d.colunas.size())
        d.colunas = colunas;
}

QByteArray LayoutRelatorio::gravar() const
{
    // The alignment is stored as the enum's number, so reordering Alinhamento would change the
    // meaning of layouts already stored.
    QJsonArray cols;
    for (const ColunaRelatorio &c : colunas)
        cols.append(
            QJsonObject{{"titulo", c.titulo}, {"largura", c.largura}, {"alinhamento", int(c.alinhamento)}});
    const QJsonObject o{
        {"pagina", QPageSize::key(pagina)},
        {"orientacao", orientacao == QPageLayout::Landscape ? "paisagem" : "retrato"},
        {"margens", QJsonArray{margensMm.left(), margensMm.top(), margensMm.right(), margensMm.bottom()}},
        {"fonte", familiaFonte},
        {"pontos", pontosFonte},
        {"pontosTitulo", pontosTitulo},
        {"pontosSubtitulo", pontosSubtitulo},
        {"colunas", cols}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::optional<LayoutRelatorio> LayoutRelatorio::ler(const QByteArray &bytes)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    LayoutRelatorio l;
    bool paginaConhecida = false;
    // The page is stored by its key, so each id is tried until the keys agree; an unknown key
    // leaves the flag false and the layout is refused below.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
        if (QPageSize::key(QPageSize::PageSizeId(id)) == o.value("pagina").toString()) {
            l.pagina = QPageSize::PageSizeId(id);
            paginaConhecida = true;
        }
    const QJsonArray m = o.value("margens").toArray();
    if (!paginaConhecida || m.size() != 4 || !o.value("colunas").isArray())
        return std::nullopt;
    l.orientacao = o.value("orientacao").toString() == QLatin1String("paisagem") ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait;
    l.margensMm = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    l.familiaFonte = o.value("fonte").toString();
    // Without a number here the body font is 9 points; a missing title or subtitle size becomes 0,
    // which stands for no size given.
    l.pontosFonte = o.value("pontos").toDouble(9);
    l.pontosTitulo = o.value("pontosTitulo").toDouble();
    l.pontosSubtitulo = o.value("pontosSubtitulo").toDouble();
    for (const QJsonValue &v : o.value("colunas").toArray()) {
        const QJsonObject c = v.toObject();
        const int alinhamento = c.value("alinhamento").toInt();
        // A width that is not a whole number becomes 10, and an alignment outside 0 to 2, such as
        // 7, becomes Esquerda.
        l.colunas.append(
            {c.value("titulo").toString(), c.value("largura").toInt(10),
             alinhamento >= 0 && alinhamento <= 2 ? Alinhamento(alinhamento) : Alinhamento::Esquerda});
    }
    return l;
}
