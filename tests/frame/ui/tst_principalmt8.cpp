// The main window on a demo installation laid out in a temporary folder by db/instalar_demo.sh (the one
// run.sh uses) once per run and put back before each case, offscreen: the start-up passes every check, the
// group bar holds its groups and buttons, work areas and dialogs open and are freed, sibling programs and web
// pages are asked for, and a failed check closes the window.

#include "Aplicacao.h"
#include "ApoioBanco.h"
#include "BarraGrupos.h"
#include "BaseDados.h"
#include "Encerramento.h"
#include "FormEdicao.h"
#include "FormsConfiguracao.h"
#include "Funcoes.h"
#include "InicioSistema.h"
#include "InstalacaoGuardada.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PainelStatus.h"
#include "PastasTeste.h"
#include "ProcessosTeste.h"
#include "SistemaArquivos.h"
#include "UEntidade.h"
#include "UPrincipalMT8.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <csignal>
#include <pthread.h>

namespace {

// A dialog that closes itself with OK as soon as it is shown, and counts the live ones.
class DialogoContado : public QDialog
{
  public:
    static inline int vivos = 0;
    static inline int exibidos = 0;
    explicit DialogoContado(QWidget *pai) : QDialog(pai) { ++vivos; }
    ~DialogoContado() override { --vivos; }

  protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++exibidos;
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
};

struct Lancamento {
    QString programa;
    QStringList parametros;
};

class TstPrincipalMT8 : public QObject
{
    Q_OBJECT

    InstalacaoGuardada m_instalacao;
    QString m_programa;
    QString m_referencia;
    NotificadorGravador m_notificador;
    std::unique_ptr<NotificadorNoEscopo> m_escopo;
    int m_encerramentos = 0;
    std::unique_ptr<AcaoEncerramentoNoEscopo> m_acaoEncerramento;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TFrmPrincipalMT8> m_janela;
    QList<Lancamento> m_lancamentos;
    QList<QUrl> m_enderecos;

    // programasDeVerdade: sibling programs and addresses are started by the window's own launchers, not only
    // recorded.
    TFrmPrincipalMT8 &criarJanela(bool programasDeVerdade = false)
    {
        m_dm = std::make_unique<TDM>();
        m_janela = std::make_unique<TFrmPrincipalMT8>();
        if (!programasDeVerdade)
            m_janela->definirLancador([this](const QString &programa, const QStringList &parametros) {
                m_lancamentos.append({programa, parametros});
                return true;
            });
        if (!programasDeVerdade)
            m_janela->definirAbridorEndereco([this](const QUrl &u) {
                m_enderecos.append(u);
                return true;
            });
        return *m_janela;
    }

    // Shows the window (the start-up runs) and lets the queued close of a failed check happen.
    void mostrar()
    {
        m_janela->show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QPushButton *botao(const char *nome) const
    {
        return m_janela->findChild<QPushButton *>(QLatin1String(nome));
    }

  private slots:
    // The demo installation of run.sh, with the template database copied instead of built; each case starts
    // on a fresh copy of it.
    void initTestCase()
    {
        QVERIFY2(m_instalacao.instalar(), qPrintable(m_instalacao.erro));
        m_programa = m_instalacao.programa();
        m_referencia = m_instalacao.base() + QStringLiteral("/VORN_8/TOLVEX/MT/");
    }

    void init()
    {
        QVERIFY2(m_instalacao.restaurar(), qPrintable(m_instalacao.erro));
        SistemaArquivos::definirPastaPrograma(m_programa);
        AnoAtu.clear();
        m_notificador.registros.clear();
        m_notificador.respostas.clear();
        m_escopo = std::make_unique<NotificadorNoEscopo>(&m_notificador);
        m_encerramentos = 0;
        m_acaoEncerramento = std::make_unique<AcaoEncerramentoNoEscopo>([this] { ++m_encerramentos; });
        m_lancamentos.clear();
        m_enderecos.clear();
        DialogoContado::vivos = 0;
        DialogoContado::exibidos = 0;
    }

    void cleanup()
    {
        m_janela.reset();
        m_dm.reset();
        m_acaoEncerramento.reset();
        m_escopo.reset();
        SistemaArquivos::definirPastaPrograma(QString());
    }

    void instalacaoPassaPelasVerificacoes()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        mostrar();
        QCOMPARE(m_notificador.textos(), QStringList());
        QVERIFY(!janela.fechamentoSolicitado());
        QVERIFY(janela.isVisible());
        QCOMPARE(m_encerramentos, 0);
        QCOMPARE(AnoAtu, QStringLiteral("2017"));
        QCOMPARE(janela.inicio().pastaReferencia(), m_referencia);
        QVERIFY2(
            janela.windowTitle().startsWith(QStringLiteral("VORN 8.0 - MÓDULO TCE/MT - Atualizado dia ")),
            qPrintable(janela.windowTitle()));
        QVERIFY(janela.windowTitle().endsWith(QStringLiteral(" - Versão: ") + GetBuildInfo() +
                                              QStringLiteral(" Preluda: ") + m_referencia));
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("Exerc"))->text(), QStringLiteral("Ex: 2017"));
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("Vrs"))->text(),
                 QStringLiteral("Vrs: ") + GetBuildInfo());
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("NomeCliente"))->text(),
                 QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT"));
        // The adjustments ran: the column is wide enough now.
        QSqlQuery q(DM->Conexao());
        QVERIFY(q.exec(
            QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                           "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = "
                           "'TCEMT_DOCDIVERSOS' AND R.RDB$FIELD_NAME = 'TIPO'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 50);
    }

    void gruposEBotoes()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        mostrar();
        const QList<GrupoBarra *> grupos = janela.barraGrupos()->grupos();
        QStringList legendas;
        QList<QStringList> botoes;
        for (GrupoBarra *g : grupos) {
            legendas << g->objectName() + QLatin1Char('=') + g->legenda();
            QStringList b;
            for (QPushButton *x : g->botoes())
                b << x->objectName() + QLatin1Char('=') + x->text();
            botoes << b;
            QVERIFY2(!g->aberto(), qPrintable(g->objectName()));
        }
        QCOMPARE(legendas, QStringList({"RzGroup1=Geração", "RzGroup2=Configurações", "RzGroup3=Anexos"}));
        QCOMPARE(botoes.value(0),
                 QStringList({"BtnGerar= Gera XML", "BtnVisualizaErros= Visualizar Erros e Advertências",
                              "AdvSmoothButton2=Site Aplic PUG", "BtnLRFCidadao= LRF Cidadão",
                              "BtnDiario= Diario Razão"}));
        QCOMPARE(botoes.value(1),
                 QStringList({"BtnEntidade= Entidades", "BtnTipoOrgao= Tipo de Orgão",
                              "BtnVisualiza=Arquivos Padrão APLIC", "BtnLancManual= Lançto. Manual",
                              "BtnReceitas= Receitas", "BtnGerais= Config. Gerais", "BtnDotacao=Dotações",
                              "AdvSmoothButton1=Importar XLS", "BtnCadastroGeral=Cad. Geral",
                              "BtnCadMaterial=Materiais", "BtnCatecRestos=Categ. Restos a Pagar",
                              "btnTipoDespesaRPPS=Tipo RPPS"}));
        QCOMPARE(botoes.value(2), QStringList({"BtnAnexos= Anexos", "AdvSmoothButton4= Ultimas Alterações"}));

        // No screen is registered here, so only the buttons that open none are enabled: the court's portal
        // page (in the browser) and the journal program (started beside this one). The log print has no
        // printer registered, and for the exercise 2017 the LRF button needs its form (up to 2012 it starts
        // the sibling program instead); the release notes stay hidden and disabled.
        QStringList habilitados;
        for (GrupoBarra *g : grupos)
            for (QPushButton *x : g->botoes())
                if (x->isEnabled())
                    habilitados << x->objectName();
        QCOMPARE(habilitados, QStringList({"AdvSmoothButton2", "BtnDiario"}));
        QPushButton *noticias = botao("AdvSmoothButton4");
        QVERIFY(noticias->isHidden());
        QCOMPARE(noticias->toolTip(), QStringLiteral("Não disponivel nesta versão. Aguarde!"));

        // Exclusive: opening a group closes the open one; every group may be closed.
        grupos[0]->cabecalho()->click();
        QVERIFY(grupos[0]->aberto());
        grupos[1]->cabecalho()->click();
        QVERIFY(!grupos[0]->aberto());
        QVERIFY(grupos[1]->aberto());
        grupos[1]->cabecalho()->click();
        QVERIFY(!grupos[1]->aberto());

        // A registered screen enables its button.
        janela.registrarModal(QStringLiteral("TFrmDotacao"),
                              [](QWidget *pai) { return new DialogoContado(pai); });
        QVERIFY(botao("BtnDotacao")->isEnabled());
    }

    void dialogoModalEFilhos()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        janela.registrarModal(QStringLiteral("TFrmGeral"),
                              [](QWidget *pai) { return new DialogoContado(pai); });
        QPointer<QWidget> lista;
        QPointer<QWidget> gerador;
        janela.registrarFilho(QStringLiteral("TFrmListaManual"), [&lista] { return lista = new QWidget; });
        janela.registrarFilho(QStringLiteral("TFrmAplic2017"), [&gerador] { return gerador = new QWidget; });
        mostrar();

        // A modal dialog lives for its dialog only.
        botao("BtnGerais")->click();
        QCOMPARE(DialogoContado::exibidos, 1);
        QCOMPARE(DialogoContado::vivos, 0);

        // One work area at a time, maximised; opening another frees the first.
        botao("BtnLancManual")->click();
        QVERIFY(lista);
        QCOMPARE(janela.areaTrabalho()->subWindowList().size(), 1);
        QVERIFY(janela.filhoAtivo()->isMaximized());
        botao("BtnGerar")->click();
        QVERIFY(!lista);
        QVERIFY(gerador);
        QCOMPARE(janela.areaTrabalho()->subWindowList().size(), 1);
        QCOMPARE(janela.filhoAtivo()->widget(), gerador.data());

        // "Sair" with a work area open closes only the work area.
        janela.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
        QVERIFY(!gerador);
        QCOMPARE(janela.filhoAtivo(), nullptr);
        QVERIFY(m_notificador.registros.isEmpty());

        // A work area that closes itself takes its frame along.
        botao("BtnLancManual")->click();
        QVERIFY(lista);
        lista->close();
        // The form goes, then (queued) its frame closes and goes.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!lista);
        QCOMPARE(janela.areaTrabalho()->subWindowList().size(), 0);

        // With none open it asks; "Não" keeps the program, "Sim" ends it.
        m_notificador.respostas = {Botao::Nao, Botao::Sim};
        janela.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
        QCOMPARE(m_encerramentos, 0);
        janela.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
        QCOMPARE(m_encerramentos, 1);
        QCOMPARE(m_notificador.registros.size(), 2);
        QCOMPARE(m_notificador.registros[0].texto, QStringLiteral("Deseja Finalizar o Módulo TCE/MT?"));
        QCOMPARE(m_notificador.registros[0].titulo, QStringLiteral("Atenção"));
        QVERIFY(m_notificador.registros[0].pergunta);
    }

    // Closing the window does what "Sair" does: with nothing open the window closes without a question; a
    // work area editing a row is closed first, with its own question, and "Não" keeps the edit, the work
    // area and the program; "Sim" discards the edit (nothing is saved) and the window closes.
    void fecharAJanelaFechaAntesAAreaDeTrabalho()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        registrarFormsConfiguracao(janela);
        mostrar();
        QVERIFY(janela.close());
        QVERIFY(!janela.isVisible());
        QVERIFY(m_notificador.registros.isEmpty());

        janela.show();
        QCoreApplication::processEvents();
        const auto bairros = [] {
            QStringList r;
            QSqlQuery q(DM->Conexao());
            if (!q.exec(QStringLiteral("SELECT EMPRESA, BAIRRO FROM TABEMPRESA ORDER BY EMPRESA")))
                return QStringList{q.lastError().text()};
            while (q.next())
                r << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
            return r;
        };
        const QStringList antes = bairros();
        botao("BtnEntidade")->click();
        QVERIFY(janela.filhoAtivo());
        QPointer<TFrmEntidade> entidade = qobject_cast<TFrmEntidade *>(janela.filhoAtivo()->widget());
        QVERIFY(entidade);
        entidade->BtnAlterar->click();
        QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);
        QLineEdit *bairro = entidade->campo(QStringLiteral("BAIRRO"));
        bairro->setText(QStringLiteral("JARDIM DAS FLORES"));

        m_notificador.respostas = {Botao::Nao};
        QVERIFY(!janela.close());
        QCOMPARE(m_notificador.textos(), QStringList{"Descartar as alterações do registro?"});
        QVERIFY(m_notificador.registros[0].pergunta);
        QVERIFY(janela.isVisible());
        QVERIFY(entidade);
        QCOMPARE(janela.filhoAtivo()->widget(), entidade.data());
        QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);
        QCOMPARE(bairro->text(), QStringLiteral("JARDIM DAS FLORES"));
        QCOMPARE(m_encerramentos, 0);

        m_notificador.registros.clear();
        m_notificador.respostas = {Botao::Sim};
        QVERIFY(janela.close());
        QCOMPARE(m_notificador.textos(), QStringList{"Descartar as alterações do registro?"});
        QVERIFY(!janela.isVisible());
        QCOMPARE(janela.areaTrabalho()->subWindowList().size(), 0);
        QCOMPARE(bairros(), antes);
        QVERIFY(!DM->emTransacao());
    }

    // A work area whose close is accepted while its own code runs events (pumping them itself, as a load
    // does, or a dialog's loop running above it) is closed at once but freed only once that code has
    // returned: freed under it, the code would go on in a freed window.
    void fechadaEnquantoSeuCodigoRoda_data()
    {
        QTest::addColumn<bool>("comDialogo");
        QTest::newRow("eventos processados pelo próprio código") << false;
        QTest::newRow("laço de um diálogo") << true;
    }

    void fechadaEnquantoSeuCodigoRoda()
    {
        QFETCH(bool, comDialogo);
        TFrmPrincipalMT8 &janela = criarJanela();
        QPointer<QWidget> form;
        janela.registrarFilho(QStringLiteral("TFrmListaManual"), [&form] { return form = new QWidget; });
        mostrar();
        botao("BtnLancManual")->click();
        const QPointer<QMdiSubWindow> area = janela.filhoAtivo();
        QVERIFY(area);
        QVERIFY(form);

        // The work area's code, run from the event loop as a click's. While it works its frame is closed (its
        // close box, the end of the program), and the work area accepts.
        bool fechou = false;
        bool fechadaDurante = false;
        bool vivaDepois = false;
        bool terminou = false;
        const auto fechar = [&] {
            fechou = area->close();
            fechadaDurante = janela.filhoAtivo() == nullptr;
        };
        QTimer::singleShot(0, &janela, [&] {
            if (comDialogo) {
                QDialog dialogo;
                QTimer::singleShot(0, &dialogo, [&] {
                    fechar();
                    // The dialog stays a while, its loop running what the window queued.
                    QTimer::singleShot(150, &dialogo, &QDialog::accept);
                });
                dialogo.exec();
            } else {
                QTimer::singleShot(0, &janela, fechar);
                QElapsedTimer relogio;
                relogio.start();
                while (relogio.elapsed() < 150) {
                    Aplicacao::processarEventos();
                    QThread::msleep(1);
                }
            }
            vivaDepois = form;
            terminou = true;
        });
        QTRY_VERIFY(terminou);
        QVERIFY(fechou);
        QVERIFY(fechadaDurante);
        QVERIFY2(vivaDepois, "a área de trabalho foi liberada enquanto seu código rodava");
        QTRY_VERIFY(!area);
        QVERIFY(!form);
        QCOMPARE(janela.areaTrabalho()->subWindowList().size(), 0);
    }

    void tipoOrgaoPrecisaDaTabela()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        janela.registrarModal(QStringLiteral("TFrmTipoOrgao"),
                              [](QWidget *pai) { return new DialogoContado(pai); });
        mostrar();
        // The table is TIPO_ORGAO.xml on disk: found whatever the case.
        botao("BtnTipoOrgao")->click();
        QCOMPARE(DialogoContado::exibidos, 1);
        QVERIFY(QFile::remove(m_referencia + QStringLiteral("TIPO_ORGAO.xml")));
        botao("BtnTipoOrgao")->click();
        QCOMPARE(DialogoContado::exibidos, 1);
        QCOMPARE(m_notificador.textos(),
                 QStringList{"Tabela Interna \"TIPO_ORGAO\" pertencente ao Aplic não Econtrada!!!"});
    }

    void programasIrmaos_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("arquivo");   // name of the file created in the program folder
        QTest::addColumn<QString>("procurado"); // name in the message when missing
        QTest::addColumn<QStringList>("parametros");
        QTest::newRow("diario") << "2017"
                                << "BtnDiario"
                                << "Jornal_Pcasp.exe"
                                << "JORNAL_PCASP.EXE" << QStringList{"ok", "design"};
        QTest::newRow("LRF ate 2012") << "2012"
                                      << "BtnLRFCidadao"
                                      << "civico_lrf_mt.EXE"
                                      << "CIVICO_LRF_MT.EXE" << QStringList();
    }
    void programasIrmaos()
    {
        QFETCH(QString, ano);
        QFETCH(QString, botao);
        QFETCH(QString, arquivo);
        QFETCH(QString, procurado);
        QFETCH(QStringList, parametros);
        if (ano != QLatin1String("2017")) {
            {
                QSqlDatabase db = abrirBancoEmbutido(m_instalacao.banco(), QStringLiteral("ano"));
                QVERIFY(db.isOpen());
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(ano)));
            }
            fecharConexao(QStringLiteral("ano"));
        }
        criarJanela();
        mostrar();
        QCOMPARE(AnoAtu, ano);
        QPushButton *b = m_janela->findChild<QPushButton *>(botao);
        b->click();
        QCOMPARE(m_notificador.textos(), QStringList{QStringLiteral("Arquivo \"") + procurado +
                                                     QStringLiteral("\" não encontrado na pasta \"") +
                                                     m_programa + QStringLiteral("\" !!!")});
        QVERIFY(m_lancamentos.isEmpty());
        QFile f(m_programa + arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        b->click();
        QCOMPARE(m_lancamentos.size(), 1);
        QCOMPARE(m_lancamentos[0].programa, m_programa + arquivo);
        QCOMPARE(m_lancamentos[0].parametros, parametros);
        QCOMPARE(m_notificador.registros.size(), 1);
    }

    // A stand-in for a program the window starts (bash keeps the signal mask it is given): it writes into
    // saida the folder it runs in, its blocked signals and its parameters, one a line.
    static bool gravarSubstituto(QFile &programa, const QString &saida)
    {
        if (!programa.open(QIODevice::WriteOnly))
            return false;
        programa.write("#!/bin/bash\n"
                       "while read -r nome valor; do [ \"$nome\" = SigBlk: ] && bloqueados=$valor; done < "
                       "/proc/$$/status\n"
                       "{ pwd -P; echo \"0x$bloqueados\"; printf '%s\\n' \"$@\"; } > '" +
                       QFile::encodeName(saida) + ".tmp' && mv '" + QFile::encodeName(saida) + ".tmp' '" +
                       QFile::encodeName(saida) + "'\n");
        programa.close();
        return programa.error() == QFile::NoError;
    }

    // A click of the window's button with SIGTERM, SIGINT and SIGHUP blocked in this thread, as the program
    // keeps them.
    static void clicarComSinaisBloqueados(QPushButton *b)
    {
        const SinaisDeParadaBloqueados bloqueio;
        QVERIFY(bloqueio.bloqueados());
        b->click();
    }

    // What the stand-in wrote, once it has: its folder, its blocked signals (checked to leave the stop
    // signals free) and its parameters.
    static void conferirSubstituto(const QString &saida, const QString &pasta, const QStringList &parametros)
    {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saida), 10'000);
        QFile f(saida);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList linhas =
            QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 2 + parametros.size());
        QCOMPARE(linhas[0], QDir(pasta).canonicalPath());
        bool ok = false;
        const quint64 bloqueados = linhas[1].toULongLong(&ok, 0);
        QVERIFY2(ok, qPrintable(linhas[1]));
        QCOMPARE(bloqueados & SINAIS_DE_PARADA, quint64(0));
        QCOMPARE(linhas.mid(2), parametros);
    }

    // The sibling program really started, by the window's own launcher: detached, in the program's folder,
    // with its parameters, and with SIGTERM, SIGINT and SIGHUP unblocked although the program keeps them
    // blocked in every thread (started with them blocked, it could not be stopped by them). A file that
    // cannot be run is refused with a message.
    void programaIrmaoIniciado()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString saida = pasta.filePath(QStringLiteral("irmao"));
        QFile irmao(m_programa + QStringLiteral("Jornal_Pcasp.exe"));
        QVERIFY(gravarSubstituto(irmao, saida));
        criarJanela(true);
        mostrar();
        // Not executable yet: it could not be started, and the user is told.
        QVERIFY(irmao.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        botao("BtnDiario")->click();
        QCOMPARE(m_notificador.textos(),
                 QStringList{QStringLiteral("Não foi possível executar o arquivo \"") +
                             QFileInfo(irmao).canonicalFilePath() + QStringLiteral("\".")});
        m_notificador.registros.clear();
        QVERIFY(irmao.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        clicarComSinaisBloqueados(botao("BtnDiario"));
        QVERIFY(m_notificador.registros.isEmpty());
        conferirSubstituto(saida, m_programa, {QStringLiteral("ok"), QStringLiteral("design")});
    }

    // The portal's page opened by the window's own opener, through the desktop's xdg-open (a stand-in first
    // in PATH), which is started as the sibling programs are: with the stop signals unblocked, so that the
    // browser it starts can be stopped by them.
    void enderecoAbertoComSinaisLivres()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("bin")));
        const QString saida = pasta.filePath(QStringLiteral("xdg"));
        QFile xdg(pasta.filePath(QStringLiteral("bin/xdg-open")));
        QVERIFY(gravarSubstituto(xdg, saida));
        QVERIFY(xdg.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray caminhos = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(pasta.filePath(QStringLiteral("bin"))) + ':' + caminhos);
        const auto restaurar = qScopeGuard([&caminhos] { qputenv("PATH", caminhos); });
        criarJanela(true);
        mostrar();
        clicarComSinaisBloqueados(botao("AdvSmoothButton2"));
        QVERIFY(m_notificador.registros.isEmpty());
        conferirSubstituto(saida, QDir::currentPath(), {TFrmPrincipalMT8::ENDERECO_PORTAL_TCE});
    }

    void lrfDepoisDe2012AbreOFormulario()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        QPointer<QWidget> lrf;
        janela.registrarFilho(QStringLiteral("TFrmLRF2017"), [&lrf] { return lrf = new QWidget; });
        mostrar();
        QVERIFY(botao("BtnLRFCidadao")->isEnabled());
        AnoAtu = QStringLiteral("2013");
        botao("BtnLRFCidadao")->click();
        QVERIFY(lrf);
        QVERIFY(m_lancamentos.isEmpty());
    }

    void enderecos()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        mostrar();
        botao("AdvSmoothButton2")->click();
        QTest::mouseClick(janela.findChild<QLabel *>(QStringLiteral("ImgLogo")), Qt::LeftButton);
        QCOMPARE(m_enderecos, QList<QUrl>({QUrl(TFrmPrincipalMT8::ENDERECO_PORTAL_TCE),
                                           QUrl(TFrmPrincipalMT8::SITE_FORNECEDOR_PADRAO)}));
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("LblFornecedor1"))->cursor().shape(),
                 Qt::PointingHandCursor);
    }

    // The site cannot be opened (no browser): the user is told so.
    void enderecoSemNavegador()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        janela.definirAbridorEndereco([](const QUrl &) { return false; });
        mostrar();
        botao("AdvSmoothButton2")->click();
        QCOMPARE(m_notificador.textos(),
                 QStringList({QStringLiteral("Não foi possível abrir o endereço \"") +
                              TFrmPrincipalMT8::ENDERECO_PORTAL_TCE +
                              QStringLiteral("\" no navegador.\rVerifique se há um navegador instalado.")}));
    }

    // At 1024×600, not maximised: the status panes give way without covering each other, opening a group
    // does not make the window grow, a work area taller than its room scrolls to its buttons, and the work
    // area carries the program's icon.
    void telaPequena()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        QPointer<QWidget> gerador;
        janela.registrarFilho(QStringLiteral("TFrmAplic2017"), [&gerador] {
            auto *f = new QWidget;
            auto *l = new QVBoxLayout(f);
            auto *alto = new QWidget(f);
            alto->setMinimumHeight(900);
            l->addWidget(alto);
            auto *b = new QPushButton(QStringLiteral("Iniciar Geração"), f);
            b->setObjectName(QStringLiteral("BtnConfirma"));
            l->addWidget(b);
            return gerador = f;
        });
        mostrar();
        janela.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        // Restored, it keeps a size to work in (the offscreen screen is 800×600).
        QVERIFY2(janela.width() >= 800 && janela.height() >= 600,
                 qPrintable(QStringLiteral("%1x%2").arg(janela.width()).arg(janela.height())));

        const QSize tela = TFrmPrincipalMT8::TAMANHO_MINIMO_TELA;
        janela.resize(tela);
        const QString longo =
            QStringLiteral("PREFEITURA MUNICIPAL DE SANTO ANTÔNIO DO LEVERGER - ESTADO DE MATO GROSSO");
        janela.definirNomeCliente(longo);
        QCoreApplication::processEvents();
        QCOMPARE(janela.size(), tela);
        QVERIFY(janela.minimumSizeHint().width() <= tela.width());

        // The panes stand side by side, the client's name cut and whole in its tool tip.
        QWidget *anterior = nullptr;
        for (QWidget *painel :
             janela.statusBar()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!painel->isVisible() || painel->width() == 0)
                continue;
            if (anterior)
                QVERIFY2(anterior->geometry().right() < painel->geometry().left(),
                         qPrintable(anterior->objectName() + QLatin1Char('/') + painel->objectName()));
            anterior = painel;
        }
        auto *nome = janela.findChild<PainelStatus *>(QStringLiteral("NomeCliente"));
        QVERIFY(nome);
        janela.grab();
        QVERIFY(nome->textoMostrado() != longo);
        QCOMPARE(nome->toolTip(), longo);

        // The longest group open: the window keeps its size.
        GrupoBarra *configuracoes = janela.barraGrupos()->grupos().at(1);
        configuracoes->cabecalho()->click();
        QCoreApplication::processEvents();
        QVERIFY(configuracoes->aberto());
        QCOMPARE(janela.size(), tela);
        QVERIFY(janela.minimumSizeHint().height() <= tela.height());

        // A work area taller than its room scrolls down to its buttons.
        botao("BtnGerar")->click();
        QCoreApplication::processEvents();
        QVERIFY(gerador);
        QMdiArea *area = janela.areaTrabalho();
        QScrollBar *barra = area->verticalScrollBar();
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
        const auto *confirma = gerador->findChild<QPushButton *>(QStringLiteral("BtnConfirma"));
        const QRect onde(confirma->mapTo(area->viewport(), QPoint(0, 0)), confirma->size());
        QVERIFY2(area->viewport()->rect().contains(onde),
                 qPrintable(QStringLiteral("%1,%2").arg(onde.top()).arg(onde.bottom())));
        QCOMPARE(janela.filhoAtivo()->windowIcon().pixmap(16).toImage(),
                 Aplicacao::iconePrograma().pixmap(16).toImage());
    }

    void impressaoDoLog()
    {
        TFrmPrincipalMT8 &janela = criarJanela();
        int impressoes = 0;
        int linhas = -1;
        janela.registrarImpressaoLog([&] {
            ++impressoes;
            linhas = DM->CdsLog.quantidade();
        });
        mostrar();
        QVERIFY(botao("BtnVisualizaErros")->isEnabled());
        botao("BtnVisualizaErros")->click();
        QCOMPARE(m_notificador.textos(), QStringList{"Não há registros para Imprimir!!!"});

        TabelaMemoria log(TDM::camposLog());
        salvarPacote(log, m_programa + QStringLiteral("LOG_ERROS.XML"), FormaPacote::XmlUtf8);
        botao("BtnVisualizaErros")->click();
        QCOMPARE(m_notificador.registros.size(), 2);
        QCOMPARE(impressoes, 0);

        log.acrescentar({QStringLiteral("ERRO"), QStringLiteral("CARGA MENSAL"),
                         QStringLiteral("EMPENHO.XML"), 1, QStringLiteral("Problema"),
                         QStringLiteral("Solução"), QDate(2017, 2, 1), QTime(10, 0)});
        salvarPacote(log, m_programa + QStringLiteral("LOG_ERROS.XML"), FormaPacote::XmlUtf8);
        botao("BtnVisualizaErros")->click();
        QCOMPARE(impressoes, 1);
        QCOMPARE(linhas, 1);
        QCOMPARE(m_notificador.registros.size(), 2);
    }

    // A failed check closes the window once the start-up has returned; the later checks still ran.
    void verificacaoFalhaFechaAJanela()
    {
        QVERIFY(QFile::remove(m_programa + QStringLiteral("preluda8.exe")));
        TFrmPrincipalMT8 &janela = criarJanela();
        mostrar();
        QVERIFY(janela.fechamentoSolicitado());
        QVERIFY(!janela.isVisible());
        QCOMPARE(m_notificador.registros.size(), 2);
        QVERIFY(m_notificador.registros[0].texto.startsWith(
            QStringLiteral("Arquivo \"PRELUDA8\" não foi encontrado.")));
        QVERIFY(m_notificador.registros[1].texto.startsWith(
            QStringLiteral("Arquivo \"PRELUDA8\" esta desatualizado.")));
    }

    // A missing VERSAO.XML asks whether to configure the program; the answer Sim is told that the
    // configuration is not available in this version, and the program ends without closing the window
    // first.
    void versaoAusenteOfereceConfiguracao()
    {
        QVERIFY(QFile::remove(m_referencia + QStringLiteral("VERSAO.XML")));
        TFrmPrincipalMT8 &janela = criarJanela();
        m_notificador.respostas = {Botao::Sim};
        mostrar();
        QCOMPARE(m_encerramentos, 1);
        QVERIFY(!janela.fechamentoSolicitado());
        QCOMPARE(m_notificador.registros.size(), 2);
        QVERIFY(m_notificador.registros[0].pergunta);
        QCOMPARE(m_notificador.registros[1].texto, QStringLiteral("Não disponivel nesta versão. Aguarde!"));
    }

    // What a case changes does not reach the next one: the installation put back before each case undoes
    // the database's changes (those of the start-up's adjustments too), a file written and a file removed.
    void casoSeguinteComecaDaInstalacaoLimpa()
    {
        const auto estado = [this] {
            QStringList r;
            {
                QSqlDatabase db = abrirBancoEmbutido(m_instalacao.banco(), QStringLiteral("estado"));
                QSqlQuery q(db);
                const auto valor = [&q](const QString &sql) {
                    return q.exec(sql) && q.next() ? q.value(0).toString() : q.lastError().text();
                };
                r << QStringLiteral("MEXER=") + valor(QStringLiteral("SELECT MEXER FROM CADCLI"));
                r << QStringLiteral("TIPO=") +
                         valor(QStringLiteral(
                             "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                             "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = "
                             "'TCEMT_DOCDIVERSOS' AND R.RDB$FIELD_NAME = 'TIPO'"));
            }
            fecharConexao(QStringLiteral("estado"));
            for (const QString &arquivo :
                 {m_referencia + QStringLiteral("VERSAO.XML"), m_programa + QStringLiteral("LOG_ERROS.XML")})
                r << QFileInfo(arquivo).fileName() + QLatin1Char('=') +
                         QString::number(QFile::exists(arquivo));
            return r;
        };
        const QStringList limpo = estado();
        QCOMPARE(limpo.value(0), QStringLiteral("MEXER=2017"));

        criarJanela();
        mostrar();
        m_janela.reset();
        m_dm.reset();
        {
            QSqlDatabase db = abrirBancoEmbutido(m_instalacao.banco(), QStringLiteral("ano"));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("UPDATE CADCLI SET MEXER = '2012'")));
        }
        fecharConexao(QStringLiteral("ano"));
        QVERIFY(QFile::remove(m_referencia + QStringLiteral("VERSAO.XML")));
        QFile log(m_programa + QStringLiteral("LOG_ERROS.XML"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.close();
        const QStringList mudado = estado();
        QCOMPARE(mudado, QStringList({"MEXER=2012", "TIPO=50", "VERSAO.XML=0", "LOG_ERROS.XML=1"}));
        QVERIFY(limpo.value(1) != mudado.value(1));

        cleanup();
        init();
        QCOMPARE(estado(), limpo);
    }
};

} // namespace

QTEST_MAIN(TstPrincipalMT8)
#include "tst_principalmt8.moc"
