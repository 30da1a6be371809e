#include "Anexos.h"
#include "Aplicacao.h"
#include "BaseDados.h"
#include "BaseDadosORV_Aplic.h"
#include "DadosAplic2017.h"
#include "FormsAjustes.h"
#include "FormsAnexos.h"
#include "FormsAuxiliares.h"
#include "FormsConfiguracao.h"
#include "FormsManuais.h"
#include "FormsVisualizador.h"
#include "GruposGeradores.h"
#include "NotificadorTelas.h"
#include "RegistroGeradores.h"
#include "TrataErros.h"
#include "UAnexos.h"
#include "UAplic2017.h"
#include "UPrincipalMT8.h"
#include "UdmRelatorios.h"

int main(int argc, char *argv[])
{
    // Name, Portuguese, icon: Aplicacao.
    Aplicacao app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(APLIC_VERSAO));

    NotificadorTelas notificadorTelas;
    definirNotificador(&notificadorTelas);

    // The data modules, alive for the whole run, in their fixed order.
    TDM dm;
    // The revenue-system link's module; reading the suite INI, as it does, installs the program-wide
    // exception handler before anything connects. A link that fails is reported and the start-up goes on.
    verificaAppException();
    TDmORV dmORV(dm);
    iniciarModuloORV(dmORV);
    // The store of report designs; no report reads a stored design yet, so every report prints its own.
    TdmRelatorios dmRelatorios(dm);
    TDMAplic2017 dmAplic2017;
    // The generators of each group, with the layouts of their files.
    RegistroGeradores registroGeradores;
    registrarTodosGeradores(dmAplic2017, registroGeradores);

    // The annex reports the launcher prints.
    registrarTodosAnexos(catalogoAnexos().relatorios);

    TFrmPrincipalMT8 principal;
    // The screens each button opens; a button whose screen is not registered stays disabled.
    registrarFormsConfiguracao(principal);
    registrarFormsVisualizador(principal);
    registrarFormsAjustes(principal);
    registrarFormsManuais(principal);
    registrarFormsAnexos(principal);
    registrarFormsAuxiliares(principal);
    principal.registrarFilho(QStringLiteral("TFrmAplic2017"),
                             [&] { return new TFrmAplic2017(dmAplic2017, registroGeradores); });
    principal.registrarImpressaoLog([&principal] { imprimirLogGeracao(&principal); });
    principal.showMaximized();
    const int resultado = app.exec();
    definirNotificador(nullptr);
    return resultado;
}
