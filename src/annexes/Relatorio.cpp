/*
 * Turns a report description into HTML fragments and delivers them as one continuous document, as
 * pages on a paged device, as page pictures or as a PDF file. QTextDocument objects measure and
 * draw the fragments. The paged outputs all go through desenhar, which opens pages, repeats header
 * and footer and places the blocks prepared by montarBlocos; its caller supplies the step that
 * moves the painter to a new page. The continuous document skips paging and carries no page
 * number.
 */
#include "Relatorio.h"
#include "SistemaArquivos.h"

#include "ErroAplicacao.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace
{

// Not a real location: configurar registers the logo image under this name and the header's img
// tag refers to it, so both must use the same constant.
const QUrl URL_LOGO(QStringLiteral("relatorio://logo"));

QString html(const QString &texto)
{
    // Escaping comes first, or the <br/> tags added below would be escaped too. "\r\n" is replaced
    // before the single characters, otherwise it would give two breaks.
    QString s = texto.toHtmlEscaped();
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

QString htmlTitulo(const GrupoRelatorio &g, int nivel)
{
    // Each level indents by 12 px, so level 2 starts at 24 px. The title is filled in last, so a
    // "%1" inside it is not taken for a placeholder.
    return QStringLiteral("<p style=\"margin-top:6px; margin-bottom:0px; margin-left:%1px\"><b>%2</b></p>")
        .arg(nivel * 12)
        .arg(html(g.titulo));
}

QString htmlDetalhe(const DetalheRelatorio &d, int nivel)
{
    QString s;
    // Label and text go into one arg call, which replaces both in a single pass; a "%3" inside the
    // label therefore stays as typed.
    for (const MemoRelatorio &m : d.memos)
        s += QStringLiteral("<p style=\"margin-top:2px; margin-bottom:0px; margin-left:%1px; "
                            "white-space:pre-wrap\"><b>%2</b> %3</p>")
                 .arg(nivel * 12)
                 .arg(html(m.rotulo), html(m.texto));
    return s;
}

// Title first, then subgroups, then the group's own details, all one level deeper. montarBlocos
// follows the same order, so the continuous document and the printed pages read alike.
QString htmlGrupoInteiro(const GrupoRelatorio &g, int nivel)
{
    QString s = htmlTitulo(g, nivel);
    for (const GrupoRelatorio &sub : g.subgrupos)
        s += htmlGrupoInteiro(sub, nivel + 1);
    for (const DetalheRelatorio &d : g.detalhes)
        s += htmlDetalhe(d, nivel + 1);
    return s;
}

} // namespace

Relatorio::Relatorio(DescricaoRelatorio descricao) : m_descricao(std::move(descricao)) {}

Relatorio::~Relatorio() = default;

QString Relatorio::htmlCabecalho(int pagina) const
{
    QString s = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>");
    if (!m_descricao.logo.isNull())
        s +=
            QStringLiteral("<td width=\"15%\"><img src=\"%1\" height=\"48\"/></td>").arg(URL_LOGO.toString());
    s += QStringLiteral("<td><b>%1</b></td>").arg(linhas(m_descricao.cabecalho));
    // Page 0 means "not paged" and leaves the number out; documento() passes it.
    if (pagina > 0)
        s += QStringLiteral("<td align=\"right\" width=\"20%\">%1 %2</td>")
                 .arg(html(m_descricao.rotuloPagina))
                 .arg(pagina);
    s += QStringLiteral("</tr></table>");
    s += QStringLiteral("<p align=\"center\" style=\"font-size:large\"><b>%1</b></p>")
             .arg(html(m_descricao.titulo));
    if (!m_descricao.subtitulo.isEmpty())
        s += QStringLiteral("<p align=\"center\">%1</p>").arg(linhas(m_descricao.subtitulo));
    s += QStringLiteral("<hr/>");
    return s;
}

QString Relatorio::htmlRodape() const
{
    if (m_descricao.rodape.isEmpty())
        return {};
    return QStringLiteral("<hr/><p style=\"white-space:pre-wrap\">%1</p>").arg(linhas(m_descricao.rodape));
}

// Prepares a document before its HTML is set. The paint device makes point sizes and heights come
// out in that device's resolution, and the zero margin makes size() the height of the content
// alone. A width of 0 sets no wrapping width.
void Relatorio::configurar(QTextDocument &doc, QPaintDevice *dispositivo, qreal largura) const
{
    if (dispositivo)
        doc.documentLayout()->setPaintDevice(dispositivo);
    QFont fonte(m_descricao.familiaFonte);
    fonte.setPointSizeF(m_descricao.pontosFonte);
    doc.setDefaultFont(fonte);
    doc.setDocumentMargin(0);
    if (!m_descricao.logo.isNull())
        doc.addResource(QTextDocument::ImageResource, URL_LOGO, m_descricao.logo);
    if (largura > 0)
        doc.setTextWidth(largura);
}

// Cuts the groups into the units that paging may separate. The two vectors run in parallel:
// comProximo[i] says that block i wants to share a page with block i + 1. A plain group with two
// details gives three blocks flagged true, false, false; a manterJunto group gives one block with
// everything inside it.
void Relatorio::montarBlocos(QPaintDevice *dispositivo, qreal largura,
                             std::vector<std::unique_ptr<QTextDocument>> &blocos,
                             std::vector<bool> &comProximo) const
{
    auto novo = [&](const QString &conteudo, bool juntoAoProximo) {
        auto doc = std::make_unique<QTextDocument>();
        configurar(*doc, dispositivo, largura);
        doc->setHtml(conteudo);
        blocos.push_back(std::move(doc));
        comProximo.push_back(juntoAoProximo);
    };
    std::function<void(const GrupoRelatorio &, int)> grupo = [&](const GrupoRelatorio &g, int nivel) {
        if (g.manterJunto) {
            novo(htmlGrupoInteiro(g, nivel), false);
            return;
        }
        // A heading never stays alone at the foot of a page.
        novo(htmlTitulo(g, nivel), true);
        for (const GrupoRelatorio &sub : g.subgrupos)
            grupo(sub, nivel + 1);
        for (const DetalheRelatorio &d : g.detalhes)
            novo(htmlDetalhe(d, nivel + 1), false);
    };
    for (const GrupoRelatorio &g : m_descricao.grupos)
        grupo(g, 0);
}

QTextDocument *Relatorio::documento()
{
    // Built on the first call and kept; the report owns the document, so the returned pointer is
    // valid only while the report lives.
    if (!m_documento) {
        m_documento = std::make_unique<QTextDocument>();
        configurar(*m_documento, nullptr, 0);
        QString s = htmlCabecalho(0);
        for (const GrupoRelatorio &g : m_descricao.grupos)
            s += htmlGrupoInteiro(g, 0);
        s += htmlRodape();
        m_documento->setHtml(s);
        m_documento->setMetaInformation(QTextDocument::DocumentTitle, m_descricao.titulo);
    }
    return m_documento.get();
}

int Relatorio::imprimir(QPagedPaintDevice *dispositivo) const
{
    // Size and margins are set before painting starts, because width() and height() below must
    // already describe the area inside the margins. A return of 0 means the painter could not
    // start, which exportarPdf treats as a failure.
    dispositivo->setPageSize(QPageSize(m_descricao.pagina));
    dispositivo->setPageMargins(m_descricao.margensMm, QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(dispositivo))
        return 0;
    const int paginas = desenhar(p, dispositivo, dispositivo->width(), dispositivo->height(),
                                 [dispositivo] { dispositivo->newPage(); });
    p.end();
    return paginas;
}

QList<QImage> Relatorio::imagens(int dpi) const
{
    const QSizeF mm = QPageSize(m_descricao.pagina).size(QPageSize::Millimeter);
    // At 254 dpi a 210 mm wide page becomes 210 * 254 / 25.4 = 2100 pixels.
    const auto px = [dpi](qreal milimetros) { return milimetros * dpi / 25.4; };
    const QSize tamanho(qRound(px(mm.width())), qRound(px(mm.height())));
    const QMarginsF &m = m_descricao.margensMm;
    const QRectF area(px(m.left()), px(m.top()), tamanho.width() - px(m.left() + m.right()),
                      tamanho.height() - px(m.top() + m.bottom()));

    QList<QImage> paginas;
    auto nova = [&]() {
        QImage img(tamanho, QImage::Format_RGB32);
        // The resolution is stored in dots per metre (254 dpi gives 10000). Without it the text
        // layout would use a default dpi and the fonts would not match the page size.
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        paginas.append(img);
    };
    // The layout runs once on a scratch page to count the pages, then again onto one picture per page.
    nova();
    QImage rascunho = paginas.first();
    int total = 0;
    {
        QPainter p(&rascunho);
        p.translate(area.topLeft());
        total = desenhar(p, &rascunho, area.width(), area.height(), [] {});
    }
    paginas.clear();
    for (int i = 0; i < total; ++i)
        nova();
    int atual = 0;
    // desenhar opens a page even for an empty report, so there is at least one picture. The list
    // must not grow from here on, since the painter holds a pointer to its elements.
    QPainter p(&paginas[0]);
    p.translate(area.topLeft());
    desenhar(p, &paginas[0], area.width(), area.height(), [&] {
        p.end();
        ++atual;
        p.begin(&paginas[atual]);
        // begin() resets the painter's transformation, so the margin offset has to be applied
        // again on each picture.
        p.translate(area.topLeft());
    });
    p.end();
    return paginas;
}

int Relatorio::desenhar(QPainter &p, QPaintDevice *dispositivo, qreal largura, qreal altura,
                        const std::function<void()> &novaPagina) const
{
    const qreal espaco = dispositivo->logicalDpiY() / 12.0; // about 2 mm between header, body and footer

    QTextDocument rodape;
    configurar(rodape, dispositivo, largura);
    rodape.setHtml(htmlRodape());
    // An empty document still has the height of a line, hence the explicit 0 when there is no
    // footer.
    const qreal alturaRodape = m_descricao.rodape.isEmpty() ? 0 : rodape.size().height();

    std::vector<std::unique_ptr<QTextDocument>> blocos;
    std::vector<bool> comProximo;
    montarBlocos(dispositivo, largura, blocos, comProximo);

    int pagina = 0;
    qreal topo = 0;
    // Lowest position the body may reach. With a height of 3000, a footer of 100 and a gap of 25
    // it is 2875.
    const qreal fundo = altura - alturaRodape - (alturaRodape > 0 ? espaco : 0);
    qreal y = 0;
    auto abrirPagina = [&]() {
        // The device already starts on its first page, so only later pages ask for a new one. This
        // must run with no painter state saved, because imagens() ends the painter in the
        // callback.
        if (pagina > 0)
            novaPagina();
        ++pagina;
        QTextDocument cabecalho;
        configurar(cabecalho, dispositivo, largura);
        cabecalho.setHtml(htmlCabecalho(pagina));
        cabecalho.drawContents(&p);
        topo = cabecalho.size().height() + espaco;
        if (alturaRodape > 0) {
            p.save();
            p.translate(0, altura - alturaRodape);
            rodape.drawContents(&p);
            p.restore();
        }
        y = topo;
    };

    abrirPagina();
    for (size_t i = 0; i < blocos.size(); ++i) {
        QTextDocument &b = *blocos[i];
        const qreal h = b.size().height();
        qreal preciso = h;
        if (comProximo[i] && i + 1 < blocos.size())
            preciso += blocos[i + 1]->size().height();
        // Breaks when the block, plus the next one for a heading, does not fit. With fundo 2875, y
        // 2700, a heading of 60 and a detail of 150, 2910 is too much and both move on. The y >
        // topo test avoids leaving a page with no body, and the min caps the need at one full
        // page.
        if (y > topo && y + std::min(preciso, fundo - topo) > fundo)
            abrirPagina();
        if (y + h <= fundo) {
            p.save();
            p.translate(0, y);
            b.drawContents(&p, QRectF(0, 0, largura, h));
            p.restore();
            y += h;
            continue;
        }
        // Taller than what is left of an empty page: cut across pages.
        qreal feito = 0;
        while (feito < h) {
            // At least 1, so the loop advances even if header and footer leave no room.
            const qreal cabe = std::max<qreal>(fundo - y, 1);
            p.save();
            // Shifts the block up by what is already drawn, so that the next slice starts at y.
            p.translate(0, y - feito);
            b.drawContents(&p, QRectF(0, feito, largura, std::min(cabe, h - feito)));
            p.restore();
            feito += cabe;
            if (feito < h)
                abrirPagina();
            else
                y += cabe - (feito - h);
        }
    }
    return pagina;
}

void Relatorio::exportarPdf(const QString &arquivo) const
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed export
    // leaves an existing file as it was.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível criar o arquivo \"%1\".\r%2").arg(arquivo, saida.errorString()));
    int paginas = 0;
    {
        // The inner scope destroys the PDF writer, which writes into saida, before the file is
        // confirmed.
        QPdfWriter pdf(&saida);
        pdf.setTitle(m_descricao.titulo);
        pdf.setCreator(QStringLiteral("Gerador XML (Aplic)"));
        pdf.setResolution(300);
        paginas = imprimir(&pdf);
    }
    if (paginas == 0 || !SistemaArquivos::confirmarGravacao(saida))
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2")
                                .arg(arquivo, saida.errorString()));
}
