#pragma once

// The program as main() builds it, for the tests of its screens: the demo installation (db/instalar_demo.sh)
// in a folder of the test's own, the data modules, the generators and annexes registered, and the main
// window with every screen the program registers, its messages recorded by the notifier. Sibling programs
// and web pages are only asked for.

#include "Anexos.h"
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "FormsAjustes.h"
#include "FormsAnexos.h"
#include "FormsAuxiliares.h"
#include "FormsConfiguracao.h"
#include "FormsManuais.h"
#include "FormsVisualizador.h"
#include "GruposGeradores.h"
#include "Notificador.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "UAnexos.h"
#include "UAplic2017.h"
#include "UPrincipalMT8.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class ProgramaDeTeste
{
  public:
    NotificadorGravador notificador;
    QString erro;

    ProgramaDeTeste() = default;
    ProgramaDeTeste(const ProgramaDeTeste &) = delete;
    ProgramaDeTeste &operator=(const ProgramaDeTeste &) = delete;
    ~ProgramaDeTeste() { desmontar(); }

    // False (with erro) when the installation could not be laid out. The window is built, not shown.
    bool montar()
    {
        prepararTravasFirebird();
        m_raiz = std::make_unique<QTemporaryDir>();
        if (!m_raiz->isValid())
            return falha(QStringLiteral("pasta temporária"));
        const QString programa = m_raiz->filePath(QStringLiteral("bin")) + QLatin1Char('/');
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {aplicFonte("/db/instalar_demo.sh"), programa,
                                         QStringLiteral("--base"), m_raiz->filePath(QStringLiteral("dados")),
                                         QStringLiteral("--ferramenta"), aplicBinaria("/bin/instalacao_demo"),
                                         QStringLiteral("--banco-modelo"), caminhoBancoModelo()});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return falha(QStringLiteral("instalar_demo.sh: ") + QString::fromUtf8(p.readAll()));
        SistemaArquivos::definirPastaPrograma(programa);
        m_escopo = std::make_unique<NotificadorNoEscopo>(&notificador);

        m_dm = std::make_unique<TDM>();
        m_dados = std::make_unique<TDMAplic2017>();
        m_geradores = std::make_unique<RegistroGeradores>();
        registrarTodosGeradores(*m_dados, *m_geradores);
        registrarTodosAnexos(catalogoAnexos().relatorios);
        m_janela = std::make_unique<TFrmPrincipalMT8>();
        m_janela->definirLancador([](const QString &, const QStringList &) { return true; });
        m_janela->definirAbridorEndereco([](const QUrl &) { return true; });
        registrarFormsConfiguracao(*m_janela);
        registrarFormsVisualizador(*m_janela);
        registrarFormsAjustes(*m_janela);
        registrarFormsManuais(*m_janela);
        registrarFormsAnexos(*m_janela);
        registrarFormsAuxiliares(*m_janela);
        m_janela->registrarFilho(QStringLiteral("TFrmAplic2017"),
                                 [this] { return new TFrmAplic2017(*m_dados, *m_geradores); });
        m_janela->registrarImpressaoLog([this] { imprimirLogGeracao(m_janela.get()); });
        return true;
    }

    void desmontar()
    {
        m_janela.reset();
        m_geradores.reset();
        m_dados.reset();
        m_dm.reset();
        m_escopo.reset();
        SistemaArquivos::definirPastaPrograma(QString());
        m_raiz.reset();
    }

    TFrmPrincipalMT8 &janela() { return *m_janela; }
    // The generators the program's loads call (a test may make some of them slower).
    RegistroGeradores &geradores() { return *m_geradores; }
    TDM &dm() { return *m_dm; }

  private:
    bool falha(const QString &motivo)
    {
        erro = motivo;
        return false;
    }

    std::unique_ptr<QTemporaryDir> m_raiz;
    std::unique_ptr<NotificadorNoEscopo> m_escopo;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDMAplic2017> m_dados;
    std::unique_ptr<RegistroGeradores> m_geradores;
    std::unique_ptr<TFrmPrincipalMT8> m_janela;
};
