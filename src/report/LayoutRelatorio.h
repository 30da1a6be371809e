#pragma once

#include "DescricaoRelatorio.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The design of a report, apart from its data: page, orientation, margins, fonts and the column headings
// with their widths. A report's own description is its default design; a stored variant replaces these
// settings and leaves everything else (title, rows, totals, signatures) as the report builds it.
struct LayoutRelatorio {
    QPageSize::PageSizeId pagina = QPageSize::A4;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margensMm;
    QString familiaFonte;
    qreal pontosFonte = 9;
    qreal pontosTitulo = 0;
    qreal pontosSubtitulo = 0;
    QList<ColunaRelatorio> colunas;

    bool operator==(const LayoutRelatorio &) const = default;

    // The design of a description.
    static LayoutRelatorio daDescricao(const DescricaoRelatorio &d);
    // Sets the design on a description. Columns are replaced only when the layout has as many as the
    // description (a variant of another version of the report keeps the report's own columns).
    void aplicar(DescricaoRelatorio &d) const;

    // The stored form (JSON text, UTF-8). ler gives nothing for bytes that are not a layout.
    QByteArray gravar() const;
    static std::optional<LayoutRelatorio> ler(const QByteArray &bytes);
};
