#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <array>

// A labelled text of a detail: "Problema:" and the text below or beside it.
struct MemoRelatorio {
    QString rotulo;
    QString texto;
};

// One detail of the body: its memos, printed together. A framed detail is a card: one line per memo, the
// caption in bold at the left and the text from the middle of the page, with a rule between the lines.
// A detail that is not framed may be justified on both margins (a running text).
struct DetalheRelatorio {
    QList<MemoRelatorio> memos;
    bool quadro = false;
    bool justificado = false;
};

enum class Alinhamento { Esquerda, Centro, Direita };

// A column of the report's table: its heading (repeated on every page, framed, under the title) and its
// share of the page width in percent.
struct ColunaRelatorio {
    QString titulo;
    int largura = 10;
    Alinhamento alinhamento = Alinhamento::Esquerda;

    bool operator==(const ColunaRelatorio &) const = default;
};

// A heading over several columns of the table, in a row above the column headings. A band without a title
// leaves the headings of its columns spanning both rows.
struct FaixaTitulos {
    QString titulo;
    int colunas = 1;

    bool operator==(const FaixaTitulos &) const = default;
};

// A group of the body: a heading line (none when the title is empty), then its sub-groups, its details or
// its table lines (cells already formatted, one per column), and its total line (bold; none when empty).
// A group kept together starts on a new page when the rest of the current page cannot hold it whole.
// acumulados, when given, holds for each table line the running totals after it: the footer of every page
// prints (bold, under the columns) those of the last line printed so far.
struct GrupoRelatorio {
    QString titulo;
    QList<GrupoRelatorio> subgrupos;
    QList<DetalheRelatorio> detalhes;
    bool manterJunto = false;
    QList<QStringList> linhas;
    QStringList total;
    QList<QStringList> acumulados;
};

// A signature block of the closing band: a line to sign on and, centred beneath it, the name, the role and
// the CPF. A block that is not shown leaves its place empty.
struct BlocoAssinatura {
    bool mostrar = false;
    QString nome;
    QString cargo;
    QString cpf;
};

// Where the signature blocks print, in millimetres: the left edge of each block (left, centre, right) from
// the left margin, and the width of every block. The defaults are the annexes' landscape layout.
struct PosicaoAssinaturas {
    std::array<qreal, 3> inicioMm{15, 102, 188};
    qreal larguraMm = 80;
};

// What a report prints, independent of where it goes (preview, printer, PDF): the page header (logo,
// lines about the client, the title, lines below the title, the page number), the body as groups and
// details, and the page footer.
struct DescricaoRelatorio {
    QString titulo;
    QStringList cabecalho; // lines above the title (client name, address, registration number)
    QStringList subtitulo; // lines below the title
    QImage logo;           // left of the header lines; none when null
    // Lines at the right of the header, above the page number: the caption, then the value in bold
    // ("Exercício:" 2017).
    QList<MemoRelatorio> cabecalhoDireita;
    QString rotuloPagina = QStringLiteral("Página:");
    QList<GrupoRelatorio> grupos;
    QStringList rodape; // footer lines of every page
    // Page number with the page count at the right of the footer ("Página %1 de %2"); empty: the page
    // number goes to the header after rotuloPagina (none when that is empty too).
    QString formatoPaginaRodape;

    // The footer lines and the page number with the page count go in the first line of the header instead
    // of the footer (which then holds only the running totals, when the groups have them).
    bool paginacaoNoCabecalho = false;

    // The table of the body: the headings go in the page header; the lines come from the groups.
    QList<ColunaRelatorio> colunas;
    QList<FaixaTitulos> faixas; // headings over the column headings; none when empty
    // The closing band after the last group, kept together on one page: the general total line, lines
    // centred across the page (the date of the report), and the left, centre and right signature blocks
    // (the closing band has no signature line when none is shown).
    QStringList totalGeral;
    bool regraAntesTotalGeral = false;  // a rule above the general total line
    bool regraDepoisTotalGeral = false; // and one below it
    QStringList fechamento;
    QList<BlocoAssinatura> assinaturas; // up to three: left, centre, right
    PosicaoAssinaturas posicaoAssinaturas;

    QPageSize::PageSizeId pagina = QPageSize::A4;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margensMm{10, 10, 10, 10};
    QString familiaFonte = QStringLiteral("Arial");
    qreal pontosFonte = 9;
    qreal pontosTitulo = 0;    // 0: a size larger than the text's
    qreal pontosSubtitulo = 0; // 0: the text's size
    bool subtituloNegrito = false;
    qreal zoomPrevia = 0.8; // the zoom the print preview opens at
    bool previaLarguraPagina = false; // the preview opens at the page's width instead
};
