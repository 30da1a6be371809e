/*
 * Turns a report description into HTML fragments and lays them out with QTextDocument, either as
 * one continuous document or as pages. The html functions build the pieces; montarBlocos makes a
 * separate document of each piece of the body, and desenhar stacks these between a page header and
 * footer, breaking pages as they fill. imprimir and imagens both run desenhar twice, first without
 * a painter to learn the page count and then painting, so the two runs must break pages at the
 * same places. exportarPdf goes through imprimir, while documento skips paging and keeps its
 * result.
 */
#include "Relatorio.h"
#include "SistemaArquivos.h"

#include "ErroAplicacao.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace
{

// The image tag in htmlCabecalho and the resource added in configurar meet through this name, so
// both must use it.
const QUrl URL_LOGO(QStringLiteral("relatorio://logo"));

QString html(const QString &texto)
{
    // Escaping comes first: done later, it would also escape the tags and non-breaking spaces put
    // in below.
    QString s = texto.toHtmlEscaped();
    // Spaces in a row are the text's own (letter-spaced titles, "T O T A L  G E R A L"): every space after
    // the first stays as a non-breaking one, which the layout does not fold away.
    for (qsizetype i = s.indexOf(QLatin1String("  ")); i >= 0; i = s.indexOf(QLatin1String("  "), i))
        s.replace(i + 1, 1, QStringLiteral("&nbsp;"));
    // The pair is replaced before the single characters, otherwise one "\r\n" would give two line
    // breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    s.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    s.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return s;
}

QString linhas(const QStringList &l)
{
    QStringList r;
    for (const QString &s : l)
        r.append(html(s));
    return r.join(QStringLiteral("<br/>"));
}

// Each level of nesting indents by 12 pixels, so a group at level 2 starts at 24.
QString htmlTitulo(const GrupoRelatorio &g, int nivel)
{
    return QStringLiteral("<p style=\"margin-top:6px; margin-bottom:0px; margin-left:%1px\"><b>%2</b></p>")
        .arg(nivel * 12)
        .arg(html(g.titulo));
}

QString htmlDetalhe(const DetalheRelatorio &d, int nivel)
{
    QString s;
    // A framed detail becomes a table of two equal columns, label and text; the level and the
    // justified flag have no effect on it.
    if (d.quadro) {
        s = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "style=\"border-style:solid; border-color:black; margin-top:8px\">");
        for (const MemoRelatorio &m : d.memos)
            s += QStringLiteral("<tr><td width=\"50%\"><b>%1</b></td><td width=\"50%\">%2</td></tr>")
                     .arg(html(m.rotulo), html(m.texto));
        return s + QStringLiteral("</table>");
    }
    const QString alinhamento = d.justificado ? QStringLiteral(" align=\"justify\"") : QString();
    // Label and text go in with the last arg call, which fills %3 and %4 in one pass, so a "%1"
    // inside a report's text is printed as it stands.
    for (const MemoRelatorio &m : d.memos)
        s += QStringLiteral("<p%1 style=\"margin-top:2px; margin-bottom:0px; margin-left:%2px; "
                            "white-space:pre-wrap\">%3%4</p>")
                 .arg(alinhamento)
                 .arg(nivel * 12)
                 .arg(m.rotulo.isEmpty() ? QString() : QStringLiteral("<b>%1</b> ").arg(html(m.rotulo)),
                      html(m.texto));
    return s;
}

QString alinhar(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Centro:
        return QStringLiteral("center");
    case Alinhamento::Direita:
        return QStringLiteral("right");
    case Alinhamento::Esquerda:
        break;
    }
    return QStringLiteral("left");
}

// One table line under the column headings; each line is a table of its own with the same widths, so that
// lines flow and break between pages one by one and stay aligned under the headings.
QString htmlLinha(const QList<ColunaRelatorio> &colunas, const QStringList &celulas, bool negrito)
{
    QString s = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    for (int i = 0; i < colunas.size(); ++i) {
        // A line with fewer cells than columns is filled up with blank ones, which keeps the later
        // columns in place; cells beyond the last column are dropped.
        const QString texto = i < celulas.size() ? html(celulas[i]) : QString();
        s += QStringLiteral("<td width=\"%1%\" align=\"%2\">%3</td>")
                 .arg(colunas[i].largura)
                 .arg(alinhar(colunas[i].alinhamento),
                      negrito ? QStringLiteral("<b>%1</b>").arg(texto) : texto);
    }
    return s + QStringLiteral("</tr></table>");
}

// Builds one row of headings, or two when there are bands. With four columns and the bands "" over
// 1, "Valor" over 2 and "" over 1, the first row holds column 0, "Valor" and column 3, and the
// second row holds columns 1 and 2.
QString htmlTitulos(const QList<ColunaRelatorio> &colunas, const QList<FaixaTitulos> &faixas)
{
    if (colunas.isEmpty())
        return {};
    const auto celula = [](const ColunaRelatorio &c, const QString &extra) {
        return QStringLiteral("<td width=\"%1%\" align=\"center\"%2><b>%3</b></td>")
            .arg(c.largura)
            .arg(extra, html(c.titulo));
    };
    QString s = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                               "style=\"border-style:solid; border-color:black\"><tr>");
    // Columns under a band without a title have their heading in the first row, spanning both.
    QList<bool> noTopo(colunas.size(), false);
    if (!faixas.isEmpty()) {
        int c = 0;
        for (const FaixaTitulos &f : faixas) {
            // A band covers at least one column and at most those left: with four columns and c at
            // 3, a band of 5 counts as 1. The inner max keeps the upper bound from falling below 1
            // once the columns are used up, since std::clamp needs ordered bounds.
            const int n = std::clamp(f.colunas, 1, std::max(1, int(colunas.size()) - c));
            if (c >= colunas.size())
                break;
            if (f.titulo.isEmpty()) {
                for (int i = c; i < c + n; ++i) {
                    s += celula(colunas[i], QStringLiteral(" rowspan=\"2\""));
                    noTopo[i] = true;
                }
            } else {
                s += QStringLiteral("<td align=\"center\" colspan=\"%1\"><b>%2</b></td>").arg(n).arg(html(f.titulo));
            }
            c += n;
        }
        s += QStringLiteral("</tr><tr>");
    }
    // Columns no band reached also get their heading here, as do all columns when there are no
    // bands.
    for (int i = 0; i < colunas.size(); ++i)
        if (!noTopo[i])
            s += celula(colunas[i], QString());
    return s + QStringLiteral("</tr></table>");
}

// Gives a group with everything below it as one fragment, for documento and for groups kept
// together. The order of title, subgroups, details, lines and total has to match the one in
// montarBlocos, or the continuous document and the pages would differ.
QString htmlGrupoInteiro(const GrupoRelatorio &g, int nivel, const QList<ColunaRelatorio> &colunas)
{
    QString s = g.titulo.isEmpty() ? QString() : htmlTitulo(g, nivel);
    for (const GrupoRelatorio &sub : g.subgrupos)
        s += htmlGrupoInteiro(sub, nivel + 1, colunas);
    for (const DetalheRelatorio &d : g.detalhes)
        s += htmlDetalhe(d, nivel + 1);
    for (const QStringList &l : g.linhas)
        s += htmlLinha(colunas, l, false);
    if (!g.total.isEmpty())
        s += htmlLinha(colunas, g.total, true);
    return s;
}

} // namespace

Relatorio::Relatorio(DescricaoRelatorio descricao) : m_descricao(std::move(descricao)) {}

Relatorio::~Relatorio() = default;

QPageLayout Relatorio::layoutPagina() const
{
    return QPageLayout(QPageSize(m_descricao.pagina), m_descricao.orientacao, m_descricao.margensMm,
                       QPageLayout::Millimeter);
}

// The footer texts with the page number at their right. They go into the page header or the footer
// depending on paginacaoNoCabecalho. A page of 0 means there are no pages, and the number is left
// out.
QString Relatorio::htmlPaginacao(int pagina, int total) const
{
    QString s = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                               "<td style=\"white-space:pre-wrap\">%1</td>")
                    .arg(linhas(m_descricao.rodape));
    // The format takes the page first and then the total: "%1/%2" on page 2 of 5 gives "2/5".
    if (pagina > 0 && !m_descricao.formatoPaginaRodape.isEmpty())
        s += QStringLiteral("<td align=\"right\" width=\"25%\">%1</td>")
                 .arg(html(m_descricao.formatoPaginaRodape.arg(pagina).arg(total)));
    return s + QStringLiteral("</tr></table>");
}

QString Relatorio::htmlCabecalho(int pagina, int total) const
{
    QString s;
    if (m_descricao.paginacaoNoCabecalho)
        s += htmlPaginacao(pagina, total);
    // The number appears beside the header texts only when no footer format is set, so a page does
    // not show it twice.
    const bool numeroNoCabecalho =
        pagina > 0 && m_descricao.formatoPaginaRodape.isEmpty() && !m_descricao.rotuloPagina.isEmpty();
    const bool direita = numeroNoCabecalho || !m_descricao.cabecalhoDireita.isEmpty();
    if (!m_descricao.logo.isNull() || !m_descricao.cabecalho.isEmpty() || direita) {
        s += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>");
        if (!m_descricao.logo.isNull())
            s += QStringLiteral("<td width=\"15%\"><img src=\"%1\" height=\"48\"/></td>")
                     .arg(URL_LOGO.toString());
        s += QStringLiteral("<td><b>%1</b></td>").arg(linhas(m_descricao.cabecalho));
        if (direita) {
            QStringList l;
            for (const MemoRelatorio &m : m_descricao.cabecalhoDireita)
                l << html(m.rotulo) + QStringLiteral(" <b>") + html(m.texto) + QStringLiteral("</b>");
            if (numeroNoCabecalho)
                l << html(m_descricao.rotuloPagina) + QLatin1Char(' ') + QString::number(pagina);
            s += QStringLiteral("<td align=\"right\" width=\"20%\">%1</td>")
                     .arg(l.join(QStringLiteral("<br/>")));
        }
        s += QStringLiteral("</tr></table>");
    }
    // A size of 0 or less means none was given, and the title then takes the relative size
    // "large"; the subtitle below keeps the document's own font size.
    const QString tamanhoTitulo = m_descricao.pontosTitulo > 0
                                      ? QStringLiteral("%1pt").arg(m_descricao.pontosTitulo)
                                      : QStringLiteral("large");
    s += QStringLiteral(
             "<p align=\"center\" style=\"font-size:%1; margin-top:0px; margin-bottom:0px\"><b>%2</b></p>")
             .arg(tamanhoTitulo, html(m_descricao.titulo));
    if (!m_descricao.subtitulo.isEmpty()) {
        const QString tamanho =
            m_descricao.pontosSubtitulo > 0
                ? QStringLiteral(" style=\"font-size:%1pt\"").arg(m_descricao.pontosSubtitulo)
                : QString();
        const QString texto = linhas(m_descricao.subtitulo);
        s += QStringLiteral("<p align=\"center\"%1>%2</p>")
                 .arg(tamanho, m_descricao.subtituloNegrito ? QStringLiteral("<b>%1</b>").arg(texto) : texto);
    }
    // The column headings close the page header, so they are repeated on each page; without
    // columns a rule separates header and body.
    if (m_descricao.colunas.isEmpty())
        s += QStringLiteral("<hr/>");
    else
        s += htmlTitulos(m_descricao.colunas, m_descricao.faixas);
    return s;
}

// The running totals stand above the rule and the footer texts below it. An empty result matters
// to desenhar, which then reserves no room at the bottom of the page.
QString Relatorio::htmlRodape(int pagina, int total, const QStringList &soma) const
{
    QString s;
    if (!soma.isEmpty())
        s += QStringLiteral("<hr/>") + htmlLinha(m_descricao.colunas, soma, true);
    const bool numero = pagina > 0 && !m_descricao.formatoPaginaRodape.isEmpty();
    if (m_descricao.paginacaoNoCabecalho || (m_descricao.rodape.isEmpty() && !numero))
        return s;
    return s + QStringLiteral("<hr/>") + htmlPaginacao(pagina, total);
}

// Says whether htmlFechamento has something to give, so that no empty block is laid out after the
// groups. Signature blocks count only when at least one is to be shown.
bool Relatorio::temFechamento() const
{
    return !m_descricao.totalGeral.isEmpty() || !m_descricao.fechamento.isEmpty() ||
           std::any_of(m_descricao.assinaturas.begin(), m_descricao.assinaturas.end(),
                       [](const BlocoAssinatura &b) { return b.mostrar; });
}

QString Relatorio::htmlFechamento(qreal larguraMm) const
{
    QString s;
    if (!m_descricao.totalGeral.isEmpty()) {
        if (m_descricao.regraAntesTotalGeral)
            s += QStringLiteral("<hr/>");
        s += htmlLinha(m_descricao.colunas, m_descricao.totalGeral, true);
        if (m_descricao.regraDepoisTotalGeral)
            s += QStringLiteral("<hr/>");
    }
    for (const QString &l : m_descricao.fechamento)
        s += QStringLiteral("<p align=\"center\" style=\"margin-top:12px\">%1</p>").arg(html(l));
    if (std::none_of(m_descricao.assinaturas.begin(), m_descricao.assinaturas.end(),
                     [](const BlocoAssinatura &b) { return b.mostrar; }))
        return s;
    // Each block at its place in millimetres from the left margin, given as a share of the width the band is
    // laid out on, to a thousandth of a percent (a whole percent of a landscape page is nearly 3 mm). On a
    // page narrower than the blocks need they keep their share of the width they need.
    const PosicaoAssinaturas &posicao = m_descricao.posicaoAssinaturas;
    // The right edge of the third block is the width all three need. The blocks must be given from
    // left to right, since each gap below is measured from the end of the block before.
    const qreal ocupado = posicao.inicioMm[2] + posicao.larguraMm;
    const qreal base = std::max(larguraMm, ocupado);
    // With blocks of 50 mm starting at 5, 65 and 125, they need 175 mm. On a band of 190 mm a
    // block gets 50 * 100 / 190 = 26.316 percent; on one of 150 mm the base is 175 and it gets
    // 28.571. Overlapping blocks would give a negative gap, which becomes 0.
    const auto pct = [base](qreal mm) {
        return QString::number(std::max<qreal>(0, mm * 100 / base), 'f', 3);
    };
    s += QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top:36px\"><tr>");
    qreal x = 0;
    for (int i = 0; i < 3; ++i) {
        // A block that is absent or not shown still takes its empty cell, so the others do not
        // slide to the left.
        const BlocoAssinatura b =
            i < m_descricao.assinaturas.size() ? m_descricao.assinaturas[i] : BlocoAssinatura{};
        s += QStringLiteral("<td width=\"%1%\"></td>").arg(pct(posicao.inicioMm[size_t(i)] - x));
        s += QStringLiteral("<td width=\"%1%\" align=\"center\">").arg(pct(posicao.larguraMm));
        if (b.mostrar)
            s += QStringLiteral("<hr/>%1<br/>%2<br/>%3").arg(html(b.nome), html(b.cargo), html(b.cpf));
        s += QStringLiteral("</td>");
        x = posicao.inicioMm[size_t(i)] + posicao.larguraMm;
    }
    // The last cell takes up what remains at the right, so that the widths before it are not
    // stretched to fill the table.
    return s + QStringLiteral("<td></td></tr></table>");
}

// Gives each document the same font, margin, device and width, so that heights measured in one can
// be added to those of another. The logo is registered on each document because resources belong
// to the document. Without a device or a width, those settings are left at Qt's defaults.
void Relatorio::configurar(QTextDocument &doc, QPaintDevice *dispositivo, qreal largura) const
{
    if (dispositivo)
        doc.documentLayout()->setPaintDevice(dispositivo);
    QFont fonte(m_descricao.familiaFonte);
    fonte.setPointSizeF(m_descricao.pontosFonte);
    doc.setDefaultFont(fonte);
    // The blocks are stacked directly under each other; a margin on each would open gaps between
    // them and narrow the text.
    doc.setDocumentMargin(0);
    if (!m_descricao.logo.isNull())
        doc.addResource(QTextDocument::ImageResource, URL_LOGO, m_descricao.logo);
    if (largura > 0)
        doc.setTextWidth(largura);
}

// Fills three lists that run in parallel: entry i of each describes block i, namely its document,
// whether it must stay with the next block, and the running totals in force once it is printed.
// They grow only through novo, which keeps them the same length.
void Relatorio::montarBlocos(QPaintDevice *dispositivo, qreal largura,
                             std::vector<std::unique_ptr<QTextDocument>> &blocos, std::vector<bool> &comProximo,
                             std::vector<QStringList> &somas) const
{
    auto novo = [&](const QString &conteudo, bool juntoAoProximo, const QStringList &soma = {}) {
        auto doc = std::make_unique<QTextDocument>();
        configurar(*doc, dispositivo, largura);
        doc->setHtml(conteudo);
        blocos.push_back(std::move(doc));
        comProximo.push_back(juntoAoProximo);
        somas.push_back(soma);
    };
    const QList<ColunaRelatorio> &colunas = m_descricao.colunas;
    // The type is written out as std::function because the lambda calls itself for the subgroups.
    std::function<void(const GrupoRelatorio &, int)> grupo = [&](const GrupoRelatorio &g, int nivel) {
        // As a single document the group moves whole to the next page when it does not fit;
        // desenhar cuts it only if it is taller than a page.
        if (g.manterJunto) {
            novo(htmlGrupoInteiro(g, nivel, colunas), false);
            return;
        }
        // A heading never stays alone at the foot of a page.
        if (!g.titulo.isEmpty())
            novo(htmlTitulo(g, nivel), true);
        for (const GrupoRelatorio &sub : g.subgrupos)
            grupo(sub, nivel + 1);
        for (const DetalheRelatorio &d : g.detalhes)
            novo(htmlDetalhe(d, nivel + 1), false);
        // The totals list may be shorter than the lines; a line without an entry leaves the
        // footer's totals as they were.
        for (int i = 0; i < g.linhas.size(); ++i)
            novo(htmlLinha(colunas, g.linhas[i], false), false,
                 i < g.acumulados.size() ? g.acumulados[i] : QStringList());
        if (!g.total.isEmpty())
            novo(htmlLinha(colunas, g.total, true), false);
    };
    for (const GrupoRelatorio &g : m_descricao.grupos)
        grupo(g, 0);
    // The band is laid out on the device's units: its width in millimetres places the signature blocks.
    if (temFechamento())
        novo(htmlFechamento(largura * 25.4 / dispositivo->logicalDpiX()), false);
}

// Built on the first call and kept, so later calls return the same document. It stays owned by
// this object, and callers must not delete it or use it after the report is gone.
QTextDocument *Relatorio::documento()
{
    if (!m_documento) {
        m_documento = std::make_unique<QTextDocument>();
        configurar(*m_documento, nullptr, 0);
        // Page 0 leaves page numbers out of header and footer, as the continuous document has no
        // pages.
        QString s = htmlCabecalho(0, 0);
        for (const GrupoRelatorio &g : m_descricao.grupos)
            s += htmlGrupoInteiro(g, 0, m_descricao.colunas);
        if (temFechamento())
            s += htmlFechamento(layoutPagina().paintRect(QPageLayout::Millimeter).width());
        s += htmlRodape(0, 0, {});
        m_documento->setHtml(s);
        m_documento->setMetaInformation(QTextDocument::DocumentTitle, m_descricao.titulo);
    }
    return m_documento.get();
}

// Returns the number of pages painted, or 0 when the painter cannot start on the device, which
// exportarPdf turns into an error.
int Relatorio::imprimir(QPagedPaintDevice *dispositivo) const
{
    // Set before anything else, because the width and height read below follow from the page
    // layout.
    dispositivo->setPageLayout(layoutPagina());
    // The page count goes into every footer: the layout runs once without painting to count the pages.
    const int total = desenhar(
        nullptr, dispositivo, dispositivo->width(), dispositivo->height(), [] {}, 0);
    QPainter p;
    if (!p.begin(dispositivo))
        return 0;
    const int paginas = desenhar(
        &p, dispositivo, dispositivo->width(), dispositivo->height(),
        [dispositivo] { dispositivo->newPage(); }, total);
    p.end();
    return paginas;
}

// Paints each page on a picture of the full sheet, margins included.
QList<QImage> Relatorio::imagens(int dpi) const
{
    const QPageLayout layout = layoutPagina();
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    const auto px = [dpi](qreal milimetros) { return milimetros * dpi / 25.4; };
    // An A4 portrait page at 96 dpi gives 210 * 96 / 25.4 = 793.7 and 297 * 96 / 25.4 = 1122.5, so
    // 794 by 1123 pixels.
    const QSize tamanho(qRound(px(mm.width())), qRound(px(mm.height())));
    const QMarginsF &m = m_descricao.margensMm;
    const QRectF area(px(m.left()), px(m.top()), tamanho.width() - px(m.left() + m.right()),
                      tamanho.height() - px(m.top() + m.bottom()));

    QList<QImage> paginas;
    // The resolution is stored in the picture because the text layout reads it from there: fonts
    // in points and the spacing in desenhar then match the pixel size of the page.
    auto nova = [&]() {
        QImage img(tamanho, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        paginas.append(img);
    };
    // The layout runs once on a scratch page to count the pages, then again onto one picture per page.
    nova();
    QImage rascunho = paginas.first();
    const int total = desenhar(
        nullptr, &rascunho, area.width(), area.height(), [] {}, 0);
    paginas.clear();
    // The pictures are all there before painting begins, since desenhar holds a pointer to the
    // first one until it ends and a growing list could move them. There is at least one, as
    // desenhar opens a page even for an empty body.
    for (int i = 0; i < total; ++i)
        nova();
    int atual = 0;
    QPainter p(&paginas[0]);
    p.translate(area.topLeft());
    desenhar(
        &p, &paginas[0], area.width(), area.height(),
        [&] {
            // The painter must leave one picture before it can begin on the next, and begin resets
            // its transform, so the shift to the margins is applied again.
            p.end();
            ++atual;
            p.begin(&paginas[atual]);
            p.translate(area.topLeft());
        },
        total);
    p.end();
    return paginas;
}

// Lays the report out on pages of the given width and height, in device units, and returns how
// many it took. A null painter only measures: drawing and novaPagina are skipped, while each
// decision on where to break stays the same.
int Relatorio::desenhar(QPainter *p, QPaintDevice *dispositivo, qreal largura, qreal altura,
                        const std::function<void()> &novaPagina, int totalPaginas) const
{
    const qreal espaco = dispositivo->logicalDpiY() / 12.0; // about 2 mm between header, body and footer

    std::vector<std::unique_ptr<QTextDocument>> blocos;
    std::vector<bool> comProximo;
    std::vector<QStringList> somas;
    montarBlocos(dispositivo, largura, blocos, comProximo, somas);
    // With running totals every footer has their line, from the first page on.
    QStringList somaAtual;
    const auto primeiraSoma =
        std::find_if(somas.begin(), somas.end(), [](const QStringList &l) { return !l.isEmpty(); });
    // The first totals found stand in for the footer's height; their cell count also sizes the
    // blank line shown before any totals apply.
    const QStringList amostraSoma = primeiraSoma == somas.end() ? QStringList() : *primeiraSoma;

    // The footer's height does not depend on the page number or the totals; its text does.
    QTextDocument rodape;
    configurar(rodape, dispositivo, largura);
    rodape.setHtml(htmlRodape(1, std::max(totalPaginas, 1), amostraSoma));
    const bool temRodape = !rodape.isEmpty();
    const qreal alturaRodape = temRodape ? rodape.size().height() : 0;

    int pagina = 0;
    qreal topo = 0;
    // Lowest point the body may reach. With a height of 3000, a footer of 100 and a device of 300
    // dpi the spacing is 25, so the body ends at 2875.
    const qreal fundo = altura - alturaRodape - (temRodape ? espaco : 0);
    qreal y = 0;
    // The footer is painted when its page is done, so that it shows the totals of the lines above it.
    auto fecharPagina = [&]() {
        if (!p || !temRodape)
            return;
        // Before the first line with totals the line is there, blank.
        rodape.setHtml(htmlRodape(pagina, totalPaginas,
                                  somaAtual.isEmpty() ? QStringList(amostraSoma.size()) : somaAtual));
        p->save();
        p->translate(0, altura - alturaRodape);
        rodape.drawContents(p);
        p->restore();
    };
    // Closes the current page, if there is one, and starts the next. The footer has to be drawn
    // before novaPagina, while the painter is still on the page it belongs to.
    auto abrirPagina = [&]() {
        if (pagina > 0 && p) {
            fecharPagina();
            novaPagina();
        }
        ++pagina;
        // The header is built anew for each page because it may carry the page number; the top of
        // the body follows its height.
        QTextDocument cabecalho;
        configurar(cabecalho, dispositivo, largura);
        cabecalho.setHtml(htmlCabecalho(pagina, totalPaginas));
        topo = cabecalho.size().height() + espaco;
        if (p)
            cabecalho.drawContents(p);
        y = topo;
    };
    // Draws a slice of a block: recorte is in the block's own coordinates, and deslocamento is
    // where the block's top falls on the page, which may be above it.
    auto pintar = [&](QTextDocument &b, qreal deslocamento, const QRectF &recorte) {
        if (!p)
            return;
        p->save();
        p->translate(0, deslocamento);
        b.drawContents(p, recorte);
        p->restore();
    };

    abrirPagina();
    for (size_t i = 0; i < blocos.size(); ++i) {
        QTextDocument &b = *blocos[i];
        const qreal h = b.size().height();
        // A heading asks for room for itself and the block after it. With the bottom at 2875 and y
        // at 2700, a heading of 60 before a line of 150 needs 2910 and moves to a new page, though
        // it would fit alone.
        qreal preciso = h;
        if (comProximo[i] && i + 1 < blocos.size())
            preciso += blocos[i + 1]->size().height();
        // Nothing is gained by a break on a page whose body is still empty, so y must be past the
        // top. The need is capped at one page's room, which makes a block taller than that start
        // on a fresh page.
        if (y > topo && y + std::min(preciso, fundo - topo) > fundo)
            abrirPagina();
        // Taken over only after the possible break, so the footer of the page just closed does not
        // count a line that went to the next one.
        if (!somas[i].isEmpty())
            somaAtual = somas[i];
        if (y + h <= fundo) {
            pintar(b, y, QRectF(0, 0, largura, h));
            y += h;
            continue;
        }
        // Taller than what is left of an empty page: cut across pages.
        qreal feito = 0;
        while (feito < h) {
            // At least one unit goes on each page, so the loop still ends when header and footer
            // leave no room.
            const qreal cabe = std::max<qreal>(fundo - y, 1);
            pintar(b, y - feito, QRectF(0, feito, largura, std::min(cabe, h - feito)));
            feito += cabe;
            // A block of 6000 on pages with a body from 200 to 2875 is cut into 2675, 2675 and
            // 650. After the last slice feito is 8025, so y moves on by 2675 - 2025 = 650, to 850,
            // and the next block follows there.
            if (feito < h)
                abrirPagina();
            else
                y += cabe - (feito - h);
        }
    }
    // Earlier pages were closed by abrirPagina as the next one opened; the last one has none after
    // it.
    fecharPagina();
    return pagina;
}

void Relatorio::exportarPdf(const QString &arquivo) const
{
    // Drawn in memory, then written whole: a write the disk cuts short is always seen (the writer does not
    // look at what each of its writes returned), and the old file stays until the new one is complete.
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    int paginas = 0;
    {
        // The inner scope ends the writer before the buffer's bytes are used, while the buffer it
        // writes to still exists.
        QPdfWriter pdf(&memoria);
        pdf.setTitle(m_descricao.titulo);
        pdf.setCreator(QStringLiteral("Gerador XML (Aplic)"));
        // Must come before imprimir, which measures the page in dots of this resolution.
        pdf.setResolution(300);
        paginas = imprimir(&pdf);
    }
    QString motivo;
    if (paginas == 0)
        motivo = QStringLiteral("o relatório não tem páginas");
    // With no pages the write is not attempted, so a file already there keeps its content;
    // otherwise the reason comes from the failed write.
    if (paginas == 0 || !SistemaArquivos::gravarArquivoInteiro(arquivo, memoria.data(), &motivo))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(arquivo, motivo));
}
