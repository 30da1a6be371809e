#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>

// A labelled text of a detail: "Problema:" and the text below or beside it.
struct MemoRelatorio {
    QString rotulo;
    QString texto;
};

// One detail of the body: its memos, printed together.
struct DetalheRelatorio {
    QList<MemoRelatorio> memos;
};

// A group of the body: a heading line, then its sub-groups or its details. A group kept together starts
// on a new page when the rest of the current page cannot hold it whole.
struct GrupoRelatorio {
    QString titulo;
    QList<GrupoRelatorio> subgrupos;
    QList<DetalheRelatorio> detalhes;
    bool manterJunto = false;
};

// What a report prints, independent of where it goes (preview, printer, PDF): the page header (logo,
// lines about the client, the title, lines below the title, the page number), the body as groups and
// details, and the page footer.
struct DescricaoRelatorio {
    QString titulo;
    QStringList cabecalho; // lines above the title (client name, address, registration number)
    QStringList subtitulo; // lines below the title
    QImage logo;           // left of the header lines; none when null
    QString rotuloPagina = QStringLiteral("Página:");
    QList<GrupoRelatorio> grupos;
    QStringList rodape; // footer lines of every page

    QPageSize::PageSizeId pagina = QPageSize::A4;
    QMarginsF margensMm{10, 10, 10, 10};
    QString familiaFonte = QStringLiteral("Arial");
    qreal pontosFonte = 9;
};
