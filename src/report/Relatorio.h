#pragma once

#include "DescricaoRelatorio.h"

#include <QPageLayout>
#include <QString>
#include <QTextDocument>

#include <QImage>
#include <QList>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// Renders a report description onto pages. The body flows as blocks (group headings, details, groups kept
// together) that are moved whole to the next page when they do not fit; only a block taller than a whole
// page is cut across pages. Every page gets the header, with its page number, and the footer.
//
// imprimir() paints on any paged device: the printer of the preview dialog (QPrinter) or a PDF writer.
// documento() is the whole report as one flowing document (header once, body, footer once), for screens
// that show text.
class Relatorio
{
  public:
    explicit Relatorio(DescricaoRelatorio descricao);
    ~Relatorio();

    const DescricaoRelatorio &descricao() const { return m_descricao; }

    // The report as one flowing document; owned by the report.
    QTextDocument *documento();
    // Paints every page on the device (page size and margins of the description are set on it). Returns the
    // number of pages; 0 when the device could not be painted on.
    int imprimir(QPagedPaintDevice *dispositivo) const;
    // A PDF file, replaced whole; throws ErroAplicacao when it cannot be written.
    void exportarPdf(const QString &arquivo) const;
    // Every page as a picture at the given resolution (page thumbnails, checks of the layout).
    QList<QImage> imagens(int dpi = 96) const;

  private:
    // Lays the pages out on a painter whose area (inside the margins) is largura x altura device units;
    // novaPagina moves the device to the next page. Returns the number of pages.
    // Without a painter the pages are only counted; totalPaginas goes into the footers.
    int desenhar(QPainter *p, QPaintDevice *dispositivo, qreal largura, qreal altura,
                 const std::function<void()> &novaPagina, int totalPaginas) const;
    QPageLayout layoutPagina() const;
    QString htmlCabecalho(int pagina, int total) const;
    // The running totals (none when empty) and, unless they go in the header, the footer lines and the page.
    QString htmlRodape(int pagina, int total, const QStringList &soma) const;
    QString htmlPaginacao(int pagina, int total) const;
    bool temFechamento() const;
    // The closing band laid out on a width of larguraMm millimetres.
    QString htmlFechamento(qreal larguraMm) const;
    void montarBlocos(QPaintDevice *dispositivo, qreal largura,
                      std::vector<std::unique_ptr<QTextDocument>> &blocos,
                      std::vector<bool> &comProximo, std::vector<QStringList> &somas) const;
    void configurar(QTextDocument &doc, QPaintDevice *dispositivo, qreal largura) const;

    DescricaoRelatorio m_descricao;
    std::unique_ptr<QTextDocument> m_documento;
};
