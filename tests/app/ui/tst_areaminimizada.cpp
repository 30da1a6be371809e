// A minimised work area, on the demo installation with every screen the program registers: minimising hides
// the work area's form, and a minimised work area is still open. Nothing frees it, an entity's edit stays and
// comes back when the work area is restored, "Sair" and another menu item close it as an open one, with its
// question about the edit, and the desktop session's save request asks that question, the work area shown
// again; a load keeps running while its work area is
// minimised and ends with its MD5 list, and "Sair", another menu item or the close box ask before they stop
// it or the LRF files, with the work area shown again. The work area is minimised and restored as its frame's buttons do
// (QMdiSubWindow::showMinimized, showNormal); every message is the program's own modal box (CaixasModais).
// The monitor is 1024×768, the smallest the work areas must fit across in every state, a load's work done.
#include "AmbienteTelas.h"
#include "Aplicacao.h"
#include "CaixasModais.h"
#include "Encerramento.h"
#include "FormEdicao.h"
#include "ProgramaDeTeste.h"
#include "TrabalhoNaTela.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"
#include "UAplic2017.h"
#include "UEntidade.h"
#include "ULRF2017.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace
{

using trabalho_na_tela::arquivosSob;
using trabalho_na_tela::GeradoresLentos;

// The session manager's save request, as the test plays it: what the program asked of it.
struct PedidoDaSessao : TFrmPrincipalMT8::SessaoDesktop {
    int liberacoes = 0;
    int cancelamentos = 0;
    bool permiteInteracao() override { return true; }
    void liberar() override { ++liberacoes; }
    void cancelar() override { ++cancelamentos; }
};

// What a work area must show in a state, in the work space of the main window: no horizontal scroll bar, the
// work area's frame inside the space, and each widget given in sight and whole (as wide as its text asks).
// Each fault as a text that names the state.
QStringList foraDoEspaco(const QMdiArea *espaco, const QMdiSubWindow *area, const QList<QWidget *> &inteiros,
                         const QString &estado)
{
    QStringList faltas;
    const QWidget *vista = espaco->viewport();
    const QRect livre(QPoint(0, 0), vista->size());
    const auto medida = [](const QRect &r) {
        return QStringLiteral("%1x%2 em %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    if (espaco->horizontalScrollBar()->isVisible())
        faltas << QStringLiteral("%1: barra de rolagem horizontal").arg(estado);
    if (!livre.contains(area->geometry()))
        faltas << QStringLiteral("%1: moldura %2 num espaço de %3x%4 (mínimo do formulário: %5)")
                      .arg(estado, medida(area->geometry()))
                      .arg(livre.width())
                      .arg(livre.height())
                      .arg(area->widget()->minimumSizeHint().width());
    for (const QWidget *w : inteiros) {
        const QString nome = w->property("text").toString();
        const QRect onde(w->mapTo(vista, QPoint(0, 0)), w->size());
        if (!w->isVisible() || !livre.contains(onde) || !area->rect().contains(w->mapTo(area, QPoint(0, 0))))
            faltas << QStringLiteral("%1: \"%2\" fora de vista (%3)").arg(estado, nome, medida(onde));
        else if (w->width() < w->sizeHint().width())
            faltas << QStringLiteral("%1: \"%2\" cortado (%3 de %4)")
                          .arg(estado, nome)
                          .arg(w->width())
                          .arg(w->sizeHint().width());
    }
    return faltas;
}

class TstAreaMinimizada : public QObject
{
    Q_OBJECT

    ProgramaDeTeste m_programa;
    NotificadorGravador &m_notificador = m_programa.notificador;
    TFrmPrincipalMT8 *m_janela = nullptr;

  public:
    // A 1024×768 monitor, laid out before the application starts.
    static void initMain()
    {
        static QTemporaryFile config;
        if (!config.open())
            qFatal("sem arquivo para a tela");
        config.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    }

  private:
    QPushButton *botao(const char *nome) const
    {
        return m_janela->findChild<QPushButton *>(QLatin1String(nome));
    }
    QToolButton *sair() const { return m_janela->findChild<QToolButton *>(QStringLiteral("SpeedButton1")); }

    // Minimised as by its frame's button, and the window's queue and timers run a while.
    static void minimizar(QMdiSubWindow *area)
    {
        area->showMinimized();
        QTest::qWait(150);
    }

    // Geração › Gera XML with the monthly load of January for entity 0001 into pasta chosen; with
    // arquivos > 0 only the first files of the list ticked (a shorter load).
    TFrmAplic2017 *abrirGerador(const QString &pasta, int arquivos = 0)
    {
        TFrmAplic2017 *gerador = trabalho_na_tela::abrirGerador(*m_janela, pasta);
        if (!gerador || arquivos <= 0)
            return gerador;
        QStringList itens;
        for (int i = 0; i < arquivos && i < gerador->CheckXML->count(); ++i)
            itens << gerador->CheckXML->item(i)->text();
        return trabalho_na_tela::marcarSomente(*gerador, itens) ? gerador : nullptr;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(m_programa.montar(), qPrintable(m_programa.erro));
        QString erro;
        QVERIFY2(trabalho_na_tela::configurarCargaDemo(erro), qPrintable(erro));
        m_janela = &m_programa.janela();
        m_janela->show();
        QApplication::setActiveWindow(m_janela);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!m_janela->fechamentoSolicitado());
        QVERIFY(QTest::qWaitForWindowActive(m_janela));
    }

    void cleanupTestCase() { m_programa.desmontar(); }

    // A case that failed half-way leaves nothing open for the next.
    void cleanup()
    {
        trabalho_na_tela::fecharOQueFicouAberto(*m_janela, m_notificador);
    }

    // Configurações › Entidades, "Alterar", " NOVO" typed after the district: minimised, the work area and
    // its edit stay; restored, the edit is on screen. Minimised again, "Sair" asks the work area's question
    // ("Não" keeps the edit, and the work area is shown), so does the session's save request (the work area
    // shown; kept: the end of the session is cancelled) and another menu item ("Sim" discards the edit and the other work area
    // opens). Nothing is written to the database.
    void edicaoFicaComAAreaMinimizada()
    {
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        const QString consulta = QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1");
        const QString gravado = AmbienteTelas::outro(consulta).toString();

        botao("BtnEntidade")->click();
        const QPointer<QMdiSubWindow> area = m_janela->filhoAtivo();
        QVERIFY(area);
        const QPointer<TFrmEntidade> entidade = qobject_cast<TFrmEntidade *>(area->widget());
        QVERIFY(entidade);
        entidade->BtnAlterar->click();
        QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);
        QLineEdit *bairro = entidade->campo(QStringLiteral("BAIRRO"));
        const QString editado = bairro->text() + QStringLiteral(" NOVO");
        bairro->setFocus();
        bairro->end(false);
        QTest::keyClicks(bairro, QStringLiteral(" NOVO"));
        QCOMPARE(bairro->text(), editado);

        minimizar(area);
        QVERIFY2(area && entidade, "a área de trabalho minimizada foi liberada");
        QVERIFY(area->isMinimized());
        QCOMPARE(m_janela->filhoAtivo(), area.data());
        QCOMPARE(m_janela->areaTrabalho()->subWindowList().size(), 1);
        QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);
        QCOMPARE(bairro->text(), editado);
        QCOMPARE(m_notificador.textos(), QStringList());

        // Restored: the edit on screen, as it was.
        area->showNormal();
        QTest::qWait(50);
        QVERIFY(!area->isMinimized());
        QVERIFY(bairro->isVisible());
        QCOMPARE(bairro->text(), editado);
        QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);

        // "Sair": the work area's question, not the program's; "Não" keeps the edit, in sight.
        minimizar(area);
        m_notificador.respostas = {Botao::Nao};
        sair()->click();
        QCOMPARE(m_notificador.textos(), QStringList{"Descartar as alterações do registro?"});
        QVERIFY(m_notificador.registros.last().pergunta);
        QVERIFY(area && entidade);
        QVERIFY(!area->isMinimized());
        QVERIFY(bairro->isVisible());
        QCOMPARE(bairro->text(), editado);
        QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);
        QVERIFY(!m_janela->fechamentoSolicitado());

        // The desktop session's save request: the same question, the edit in sight; the edit kept cancels
        // the end of the session.
        minimizar(area);
        m_notificador.registros.clear();
        m_notificador.respostas = {Botao::Nao};
        PedidoDaSessao pedido;
        m_janela->atenderPedidoDaSessao(pedido);
        QCOMPARE(m_notificador.textos(), QStringList{"Descartar as alterações do registro?"});
        QCOMPARE(pedido.cancelamentos, 1);
        QCOMPARE(pedido.liberacoes, 1);
        QVERIFY(area && entidade);
        QVERIFY(!area->isMinimized());
        QVERIFY(bairro->isVisible());
        QCOMPARE(bairro->text(), editado);
        QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);

        // Another menu item: the question; "Sim" discards the edit, and the generator opens in its place.
        minimizar(area);
        m_notificador.registros.clear();
        m_notificador.respostas = {Botao::Sim};
        botao("BtnGerar")->click();
        QCOMPARE(m_notificador.textos(), QStringList{"Descartar as alterações do registro?"});
        QTRY_VERIFY(!area);
        QVERIFY(!entidade);
        QVERIFY(m_janela->filhoAtivo());
        QVERIFY(qobject_cast<TFrmAplic2017 *>(m_janela->filhoAtivo()->widget()));
        QCOMPARE(m_janela->areaTrabalho()->subWindowList().size(), 1);
        QCOMPARE(AmbienteTelas::outro(consulta).toString(), gravado);
        QVERIFY(!m_programa.dm().emTransacao());
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }

    // Geração › Gera XML, the monthly load of January for entity 0001 into a folder, "Iniciar Geração", and
    // the work area minimised while the load runs: the load goes on to its end and writes its MD5 list;
    // nothing is freed meanwhile, and restored the work area shows the files written.
    void cargaContinuaComAAreaMinimizada()
    {
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());

        const QPointer<TFrmAplic2017> gerador = abrirGerador(saida.path());
        QVERIFY(gerador);
        const QPointer<QMdiSubWindow> area = m_janela->filhoAtivo();
        QVERIFY(area);
        // The buttons and the legend of the images, which must stay whole and in sight.
        QList<QWidget *> inteiros{gerador->BtnConfirma, gerador->BtnFechar};
        const QStringList legendas{QStringLiteral("Criado com Erros"), QStringLiteral("Gerado com Sucesso"),
                                   QStringLiteral("Sem Registros"), QStringLiteral("Sendo Preenchido"),
                                   QStringLiteral("Com Advertências")};
        for (QLabel *l : gerador->TabGeracao->findChildren<QLabel *>())
            if (legendas.contains(l->text()))
                inteiros << l;
        QCOMPARE(inteiros.size(), 2 + legendas.size());
        QMdiArea *espaco = m_janela->areaTrabalho();
        QStringList faltas = foraDoEspaco(espaco, area, inteiros, QStringLiteral("antes da carga"));

        // Minimised once the load is under way (its first files written), as the user does about a second
        // after "Iniciar Geração"; the work area is watched for the whole run.
        bool minimizada = false;
        bool liberadaDurante = false;
        int feitosAoMinimizar = 0;
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (!area || !gerador) {
                liberadaDurante = true;
                return;
            }
            if (!minimizada && gerador->executando() && gerador->ProgTotal->value() >= 2) {
                feitosAoMinimizar = gerador->ProgTotal->value();
                area->showMinimized();
                minimizada = true;
            }
        });
        vigia.start();
        const auto estado = [&] {
            return QStringLiteral("executando: %1, progresso %2 de %3, mensagens: %4")
                .arg(gerador && gerador->executando())
                .arg(gerador ? gerador->ProgTotal->value() : -1)
                .arg(gerador ? gerador->ProgTotal->maximum() : -1)
                .arg(m_notificador.textos().join(QStringLiteral(" | ")));
        };
        // Pressed from the event loop, as a click is: the load runs inside the click.
        QMetaObject::invokeMethod(gerador->BtnConfirma, &QAbstractButton::click, Qt::QueuedConnection);
        QTRY_VERIFY2_WITH_TIMEOUT(minimizada || !area, qPrintable(estado()), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !area || !gerador || (!gerador->executando() && !m_notificador.registros.isEmpty()), 300000);
        QTest::qWait(100);
        vigia.stop();

        QVERIFY2(!liberadaDurante && area && gerador,
                 "a área de trabalho minimizada foi liberada durante a carga");
        QVERIFY(area->isMinimized());
        QCOMPARE(m_janela->filhoAtivo(), area.data());
        QCOMPARE(m_janela->areaTrabalho()->subWindowList().size(), 1);
        // The load ended as a whole one: its success message, its MD5 list.
        const QStringList mensagens = m_notificador.textos();
        QCOMPARE(mensagens.size(), 1);
        QVERIFY2(mensagens.first().startsWith(QStringLiteral("Concluido com Sucesso")),
                 qPrintable(mensagens.first()));
        const QStringList hash = trabalho_na_tela::listasMD5Sob(saida.path());
        QCOMPARE(hash.size(), 1);
        QVERIFY(QFileInfo(hash.first()).size() > 0);
        QVERIFY2(gerador->ProgTotal->value() > feitosAoMinimizar,
                 qPrintable(QStringLiteral("%1 ao minimizar, %2 no fim")
                                .arg(feitosAoMinimizar)
                                .arg(gerador->ProgTotal->value())));
        QCOMPARE(gerador->ProgTotal->value(), gerador->ProgTotal->maximum());

        // Restored: the form with the files written. It fits the work space as it did before the load, and
        // so it does maximised and restored again, with the account the load left in its status line.
        area->showNormal();
        QTest::qWait(50);
        QVERIFY(gerador->isVisible());
        QVERIFY(gerador->LstArqs->isVisible());
        QVERIFY(!gerador->LabContaMov->text().isEmpty());
        faltas << foraDoEspaco(espaco, area, inteiros, QStringLiteral("restaurada após minimizar"));
        area->showMaximized();
        QTest::qWait(50);
        faltas << foraDoEspaco(espaco, area, inteiros, QStringLiteral("maximizada"));
        area->showNormal();
        QTest::qWait(50);
        faltas << foraDoEspaco(espaco, area, inteiros, QStringLiteral("restaurada"));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QStringLiteral("; "))));
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }

    // A load or the LRF files running with their work area minimised, and the user closes the work area:
    // another menu item ("Entidades"), "Sair" or the work area's close box. The work area is shown again and
    // asks, "Não" the default, in the program's own box holding the focus. "Não": the work goes on to its end
    // (the load to its MD5 list, the LRF run to its last file), nothing else opens, the program stays. "Sim":
    // the work stops as "Cancelar" stops a load ("Geração Cancelada!"; no MD5 list; the LRF run before its
    // next file) and the form stays, showing that end; nothing else opens either. A stop from outside while
    // the question is open cancels it and stops the work all the same, with no second question.
    void perguntaAntesDePararOTrabalho_data()
    {
        QTest::addColumn<bool>("lrf");
        QTest::addColumn<QString>("fechamento");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("deFora"); // a stop from outside while the question is open
        // clang-format off
        QTest::newRow("carga, outro item do menu, Não")          << false << "menu"  << int(Botao::Nao) << false;
        QTest::newRow("carga, outro item do menu, Sim")          << false << "menu"  << int(Botao::Sim) << false;
        QTest::newRow("carga, Sair, Não")                        << false << "Sair"  << int(Botao::Nao) << false;
        QTest::newRow("carga, Sair, Sim")                        << false << "Sair"  << int(Botao::Sim) << false;
        QTest::newRow("carga, caixa de fechar, Não")             << false << "caixa" << int(Botao::Nao) << false;
        QTest::newRow("carga, caixa de fechar, Sim")             << false << "caixa" << int(Botao::Sim) << false;
        QTest::newRow("carga, Sair, parada de fora na pergunta") << false << "Sair"  << int(Botao::Nao) << true;
        QTest::newRow("LRF, outro item do menu, Não")            << true  << "menu"  << int(Botao::Nao) << false;
        QTest::newRow("LRF, Sair, Sim")                          << true  << "Sair"  << int(Botao::Sim) << false;
        QTest::newRow("LRF, caixa de fechar, Não")               << true  << "caixa" << int(Botao::Nao) << false;
        QTest::newRow("LRF, caixa de fechar, Sim")               << true  << "caixa" << int(Botao::Sim) << false;
        QTest::newRow("LRF, Sair, parada de fora na pergunta")   << true  << "Sair"  << int(Botao::Nao) << true;
        // clang-format on
    }

    void perguntaAntesDePararOTrabalho()
    {
        QFETCH(bool, lrf);
        QFETCH(QString, fechamento);
        QFETCH(int, resposta);
        QFETCH(bool, deFora);
        // The program's end asked for is only recorded here.
        const AcaoEncerramentoNoEscopo semSaida([] {});
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        // The work: six files of the load, each taking a moment, or the LRF files of entity 1.
        QPointer<QWidget> form;
        QPointer<QProgressBar> arquivosFeitos;
        std::unique_ptr<GeradoresLentos> lentos;
        const auto emAndamento = [&] {
            const auto *t = dynamic_cast<const TrabalhoEmAndamento *>(form.data());
            return t && t->trabalhoEmAndamento();
        };
        if (lrf) {
            TFrmLRF2017 *f = trabalho_na_tela::abrirLRF(*m_janela, saida.path());
            QVERIFY(f);
            form = f;
            arquivosFeitos = f->PBAR2;
        } else {
            TFrmAplic2017 *gerador = abrirGerador(saida.path(), 6);
            QVERIFY(gerador);
            const QStringList metodos =
                trabalho_na_tela::metodosDe(m_programa.geradores(), trabalho_na_tela::marcados(*gerador));
            QCOMPARE(metodos.size(), 6);
            lentos = std::make_unique<GeradoresLentos>(m_programa.geradores(), metodos, 150);
            form = gerador;
            arquivosFeitos = gerador->ProgTotal;
        }
        QPushButton *iniciar = form->findChild<QPushButton *>(QStringLiteral("BtnConfirma"));
        QVERIFY(iniciar);
        const QPointer<QMdiSubWindow> area = m_janela->filhoAtivo();
        QVERIFY(area);
        m_notificador.registros.clear();
        m_notificador.respostas = {Botao(resposta)};

        // What the question finds on screen.
        bool mostradaDeNovo = false;
        bool comTrabalho = false;
        bool caixaModal = false;
        caixas.comCaixaAberta = [&] {
            mostradaDeNovo = area && !area->isMinimized() && form && form->isVisible();
            comTrabalho = emAndamento();
            caixaModal = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr;
            if (deFora) {
                // What a stop signal or the session's end does (Aplicacao::encerrarPorPedidoExterno): the
                // box cancelled, the work areas closed, with no question.
                solicitarEncerramentoExterno();
                Aplicacao::fecharJanelasModais();
                m_janela->areaTrabalho()->closeAllSubWindows();
            }
        };
        // Minimised once the first file is written, closed once the second is: each from the window's
        // queue, which the work runs between its steps, as the user's clicks are.
        bool minimizada = false;
        bool fechada = false;
        connect(arquivosFeitos, &QProgressBar::valueChanged, this, [&](int feitos) {
            if (feitos == 1 && !minimizada) {
                minimizada = true;
                QMetaObject::invokeMethod(
                    this, [&] { area->showMinimized(); }, Qt::QueuedConnection);
            } else if (feitos == 2 && !fechada) {
                fechada = true;
                QMetaObject::invokeMethod(
                    this,
                    [&] {
                        QVERIFY(area->isMinimized());
                        if (fechamento == QLatin1String("menu"))
                            botao("BtnEntidade")->click();
                        else if (fechamento == QLatin1String("Sair"))
                            sair()->click();
                        else
                            area->close(); // as its close box does
                    },
                    Qt::QueuedConnection);
            }
        });
        QMetaObject::invokeMethod(iniciar, &QAbstractButton::click, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(!form || (fechada && !emAndamento() && iniciar->isEnabled()), 60000);
        QTest::qWait(100);

        QVERIFY2(fechada && area && form, qPrintable(m_notificador.textos().join(QStringLiteral(" | "))));
        const QStringList mensagens = m_notificador.textos();
        const QString pergunta = lrf ? QStringLiteral("A geração dos arquivos da LRF Cidadão está em andamento."
                                                      "\rDeseja cancelar a geração?")
                                     : QStringLiteral("A geração dos arquivos XML está em andamento.\rDeseja "
                                                      "cancelar a geração?");
        QVERIFY(!mensagens.isEmpty());
        QCOMPARE(mensagens.first(), pergunta);
        QVERIFY(m_notificador.registros.first().pergunta);
        QVERIFY2(comTrabalho, "a pergunta não veio durante o trabalho");
        QVERIFY2(mostradaDeNovo, "a área de trabalho continuou minimizada durante a pergunta");
        QVERIFY(caixaModal);
        // Stopped from outside, the work's end goes to standard error, without a box.
        QCOMPARE(caixas.comFoco, deFora ? caixas.mostradas - 1 : caixas.mostradas);
        // Nothing else opened, and the program stays.
        QCOMPARE(m_janela->filhoAtivo(), area.data());
        QCOMPARE(m_janela->areaTrabalho()->subWindowList().size(), 1);
        QVERIFY(!area->isMinimized());
        QVERIFY(m_janela->isVisible());
        QVERIFY(!m_janela->fechamentoSolicitado());
        const bool mantida = Botao(resposta) == Botao::Nao && !deFora;
        if (mantida) {
            // The question, and the end of the work the user kept (the LRF run ends without a box).
            QCOMPARE(mensagens.size(), lrf ? 1 : 2);
            QVERIFY2(!mensagens.last().startsWith(QStringLiteral("Geração Cancelada!")),
                     qPrintable(mensagens.last()));
        } else {
            QCOMPARE(mensagens.size(), 2);
            QVERIFY2(mensagens.last().startsWith(QStringLiteral("Geração Cancelada!")),
                     qPrintable(mensagens.last()));
        }
        if (lrf) {
            auto *f = qobject_cast<TFrmLRF2017 *>(form.data());
            const bool cancelada = f->Memo1->toPlainText().contains(QStringLiteral("Geração Cancelada!"));
            QCOMPARE(cancelada, !mantida);
            QCOMPARE(f->PBAR2->value() == f->PBAR2->maximum(), mantida);
            QVERIFY(f->BtnFechar->isEnabled());
        } else {
            auto *gerador = qobject_cast<TFrmAplic2017 *>(form.data());
            QCOMPARE(trabalho_na_tela::listasMD5Sob(saida.path()).size(), mantida ? 1 : 0);
            QCOMPARE(gerador->ProgTotal->value() == gerador->ProgTotal->maximum(), mantida);
            QCOMPARE(gerador->BtnFechar->text(), QStringLiteral("Fechar"));
        }
    }
};

} // namespace

QTEST_MAIN(TstAreaMinimizada)
#include "tst_areaminimizada.moc"
