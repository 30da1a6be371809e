#include "Anexos.h"
#include "Aplicacao.h"
#include "BaseDados.h"
#include "BaseDadosORV_Aplic.h"
#include "DadosAplic2017.h"
#include "Encerramento.h"
#include "FormsAjustes.h"
#include "FormsAnexos.h"
#include "FormsAuxiliares.h"
#include "FormsConfiguracao.h"
#include "FormsManuais.h"
#include "FormsVisualizador.h"
#include "GruposGeradores.h"
#include "NotificadorTelas.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TrataErros.h"
#include "UAnexos.h"
#include "UAplic2017.h"
#include "UPrincipalMT8.h"
#include "URelatorio.h"
#include "UdmRelatorios.h"
#include "VigiaSinaisTermino.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A file that reaches the size limit fails with a message; the signal would end the program silently.
    SistemaArquivos::ignorarSinalLimiteArquivo();
    // SIGTERM, SIGINT and SIGHUP blocked before any other thread exists, Qt's included, so that none of them
    // runs the database client library's handler during an attach (VigiaSinaisTermino.h): the application
    // object takes them from the watcher into its event loop. Until it does, and after it is gone, a signal
    // ends the program at once: no database is attached then.
    VigiaSinaisTermino::iniciar(
        QStringLiteral("Pedido de encerramento recebido: o programa foi encerrado (nenhum banco de dados "
                       "estava aberto)."));

    // APLIC_TEMPO_INICIO=1: the start-up is timed step by step up to the main window shown (the database
    // opened, the start-up checks run, the pending events painted) and the program ends there, for the
    // measurement of the start-up (docs/carga-grande.md).
    const bool medirInicio = qEnvironmentVariableIntValue("APLIC_TEMPO_INICIO") == 1;
    QElapsedTimer relogio;
    relogio.start();
    qint64 anterior = 0;
    auto marcar = [&](const char *passo) {
        if (!medirInicio)
            return;
        const qint64 agora = relogio.elapsed();
        std::fprintf(stderr, "%-24s %6lld ms\n", passo, static_cast<long long>(agora - anterior));
        anterior = agora;
    };

    // Name, Portuguese, icon: Aplicacao.
    Aplicacao app(argc, argv);
    marcar("aplicação");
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
    // Its layout manager is the screen AbrirGerenciadorLayout shows (no button or menu opens it).
    TdmRelatorios dmRelatorios(dm);
    dmRelatorios.mostrarGerenciador = mostrarGerenciadorLayout;
    marcar("módulos de dados");
    TDMAplic2017 dmAplic2017;
    // The generators of each group, with the layouts of their files.
    RegistroGeradores registroGeradores;
    registrarTodosGeradores(dmAplic2017, registroGeradores);

    // The annex reports the launcher prints.
    registrarTodosAnexos(catalogoAnexos().relatorios);
    marcar("geradores e anexos");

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
    marcar("janela principal montada");
    principal.showMaximized();
    marcar("janela mostrada, início");
    if (medirInicio)
        QTimer::singleShot(0, &app, [&] {
            marcar("eventos pendentes");
            std::fprintf(stderr, "%-24s %6lld ms\n", "total", static_cast<long long>(relogio.elapsed()));
            QCoreApplication::quit();
        });
    const int resultado = app.exec();
    definirNotificador(nullptr);
    // A start-up that could not open the database ends with a failure code, not as a user's "Sair".
    return resultado != 0 ? resultado : codigoEncerramento();
}
