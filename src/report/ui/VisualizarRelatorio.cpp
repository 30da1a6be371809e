/*
 * Turns a report description into a print preview: the printer gets its page, orientation and
 * margins before the dialog is built on it, and the dialog then asks for the pages to be drawn.
 */
#include "VisualizarRelatorio.h"

#include "DialogoLocal.h"
#include "Relatorio.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

void visualizarRelatorio(const DescricaoRelatorio &descricao, QWidget *pai)
{
    const Relatorio relatorio(descricao);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(QPageLayout(QPageSize(descricao.pagina), descricao.orientacao,
                                         descricao.margensMm, QPageLayout::Millimeter));
    // A title can have several lines; section 0 keeps the text before the first line break, for
    // the print job here and the window below.
    impressora.setDocName(descricao.titulo.section(QLatin1Char('\n'), 0, 0));
    DialogoLocal<QPrintPreviewDialog> previa(&impressora, pai);
    previa->setWindowTitle(descricao.titulo.section(QLatin1Char('\n'), 0, 0));
    // The lambda refers to the local relatorio, so the report must outlive the dialog.
    QObject::connect(previa.dialogo(), &QPrintPreviewDialog::paintRequested, previa.dialogo(),
                     [&relatorio](QPrinter *p) { relatorio.imprimir(p); });
    if (auto *visao = previa->findChild<QPrintPreviewWidget *>()) {
        if (descricao.previaLarguraPagina) {
            visao->setZoomMode(QPrintPreviewWidget::FitToWidth);
        } else {
            visao->setZoomMode(QPrintPreviewWidget::CustomZoom);
            visao->setZoomFactor(descricao.zoomPrevia);
        }
    }
    previa->setWindowState(Qt::WindowMaximized);
    previa.exec();
}
