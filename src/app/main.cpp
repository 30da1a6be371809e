#include "Aplicacao.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "FormsAjustes.h"
#include "FormsConfiguracao.h"
#include "FormsVisualizador.h"
#include "NotificadorTelas.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "RelLog.h"
#include "TrataErros.h"
#include "UAplic2017.h"
#include "UPrincipalMT8.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace
{

// The print of the last generation log (DM->CdsLog, loaded by the main window) in a maximised preview at
// 80 %, from which it goes to the printer or to a PDF file.
void imprimirLogGeracao()
{
    DM->CdsLogo.reabrir();
    DM->CdsCliente.reabrir();
    DadosCliente cliente;
    const TabelaMemoria &cadcli = DM->CdsCliente.tabela();
    if (!cadcli.vazia()) {
        cliente.nome = cadcli.texto(0, QStringLiteral("CLNT1"));
        cliente.endereco = cadcli.texto(0, QStringLiteral("ENDERE"));
        cliente.cgc = cadcli.texto(0, QStringLiteral("CGC"));
    }
    const TabelaMemoria &logo = DM->CdsLogo.tabela();
    if (!logo.vazia())
        cliente.logo = QImage::fromData(logo.valor(0, QStringLiteral("LOGO")).toByteArray());

    const RelLog relatorio(DM->CdsLog, cliente);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog previa(&impressora, FrmPrincipalMT8);
    previa.setWindowTitle(RelLog::TITULO);
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested,
                     [&relatorio](QPrinter *p) { relatorio.imprimir(p); });
    if (auto *visao = previa.findChild<QPrintPreviewWidget *>()) {
        visao->setZoomMode(QPrintPreviewWidget::CustomZoom);
        visao->setZoomFactor(0.8);
    }
    previa.setWindowState(Qt::WindowMaximized);
    previa.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE/MT (2017)"));
    QApplication::setApplicationDisplayName(QStringLiteral("TCE/MT (2017)"));
    QApplication::setApplicationVersion(QStringLiteral(APLIC_VERSAO));

    NotificadorTelas notificadorTelas;
    definirNotificador(&notificadorTelas);

    // The data modules, alive for the whole run, in their fixed order.
    TDM dm;
    // The revenue-system link's module comes here; reading the suite INI, as it does, installs the
    // program-wide exception handler before anything connects.
    verificaAppException();
    TDMAplic2017 dmAplic2017;
    // The generators of each group, with the layouts of their files.
    RegistroGeradores registroGeradores;
    registrarGeradoresRegistrosPlanejamento(dmAplic2017, registroGeradores);

    TFrmPrincipalMT8 principal;
    // The screens each button opens; a button whose screen is not registered stays disabled.
    registrarFormsConfiguracao(principal);
    registrarFormsVisualizador(principal);
    registrarFormsAjustes(principal);
    principal.registrarFilho(QStringLiteral("TFrmAplic2017"),
                             [&] { return new TFrmAplic2017(dmAplic2017, registroGeradores); });
    principal.registrarImpressaoLog(imprimirLogGeracao);
    principal.showMaximized();
    const int resultado = app.exec();
    definirNotificador(nullptr);
    return resultado;
}
