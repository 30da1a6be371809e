// The desktop session manager's save request, on the demo installation with every screen the program
// registers, made through the same call the program's session manager makes (atenderPedidoDaSessao). The
// request comes alike for a plain save of the session (a checkpoint) and before its end, and only the end is
// followed by the request to quit, which the program takes as a request from outside
// (Aplicacao::fecharPorPedidoExterno, its part that a test can run). So the request closes nothing and
// cancels nothing: an idle work area, a modal window above it (a picker, a register, a message box) and an
// edit with its typed values all stay, whatever the user answers; with an edit not saved the work area's
// question is asked, and "Não" asks the session manager not to end the session. The end of the session then
// closes everything without asking again, and nothing is written. A spreadsheet import running in its dialog
// is the user's work: it goes on, and the end of the session is refused. Every message is the program's own
// modal box, holding the focus (CaixasModais).
#include "../../manual/ui/ApoioCadastro.h"
#include "AmbienteTelas.h"
#include "Aplicacao.h"
#include "CaixasModais.h"
#include "FormEdicao.h"
#include "PlanilhasTeste.h"
#include "ProgramaDeTeste.h"
#include "TrabalhoNaTela.h"
#include "UAplic2017.h"
#include "UEntidade.h"
#include "UImportaXLS.h"
#include "UListaManual.h"
#include "URPPSInvest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace
{

// The session manager as the test plays it: what the program asked of it.
struct SessaoFalsa : TFrmPrincipalMT8::SessaoDesktop {
    int interacoes = 0;
    int liberacoes = 0;
    int cancelamentos = 0;
    bool permiteInteracao() override
    {
        ++interacoes;
        return true;
    }
    void liberar() override { ++liberacoes; }
    void cancelar() override { ++cancelamentos; }
};

// What a user does, one step each time a modal window of the given class is up (polled, as the window's
// own loop runs it).
class Roteiro : public QObject
{
  public:
    void quandoAbrir(const char *classe, std::function<void(QWidget *)> acao)
    {
        m_passos.append({classe, std::move(acao)});
        if (!m_relogio) {
            m_relogio = new QTimer(this);
            m_relogio->setInterval(10);
            connect(m_relogio, &QTimer::timeout, this, [this] {
                QWidget *modal = QApplication::activeModalWidget();
                if (m_passos.isEmpty() || !modal || !modal->isVisible() ||
                    !modal->inherits(m_passos.first().first))
                    return;
                // Run from the loop, not from the timer: the step may open a window, whose loop must go on
                // polling for the next step.
                auto acao = m_passos.takeFirst().second;
                QMetaObject::invokeMethod(
                    this,
                    [acao, alvo = QPointer<QWidget>(modal)] {
                        if (alvo)
                            acao(alvo);
                    },
                    Qt::QueuedConnection);
            });
            m_relogio->start();
        }
    }
    int restantes() const { return int(m_passos.size()); }

  private:
    QList<QPair<const char *, std::function<void(QWidget *)>>> m_passos;
    QTimer *m_relogio = nullptr;
};

enum class Cena { Licitacoes, Cadastro, PesquisaNoCadastro, MensagemNoCadastro, MensagemComEdicao };

const QString DESCARTAR_ALTERACOES = QStringLiteral("Descartar as alterações do registro?");
const QString DESCARTAR_INCLUSAO = QStringLiteral("Descartar o registro que está sendo incluído?");
const QString BAIRRO_DIGITADO = QStringLiteral("JARDIM DAS FLORES");

class TstFimDaSessao : public QObject
{
    Q_OBJECT

    ProgramaDeTeste m_programa;
    NotificadorGravador &m_notificador = m_programa.notificador;
    TFrmPrincipalMT8 *m_janela = nullptr;

    QPushButton *botao(const char *nome) const
    {
        return m_janela->findChild<QPushButton *>(QLatin1String(nome));
    }

    static QString bairroGravado()
    {
        return AmbienteTelas::outro(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1"))
            .toString();
    }

    // Entidades with the first entity's district changed and not saved.
    TFrmEntidade *editarEntidade()
    {
        botao("BtnEntidade")->click();
        QMdiSubWindow *area = m_janela->filhoAtivo();
        auto *entidade = area ? qobject_cast<TFrmEntidade *>(area->widget()) : nullptr;
        if (!entidade)
            return nullptr;
        entidade->BtnAlterar->click();
        QLineEdit *bairro = entidade->campo(QStringLiteral("BAIRRO"));
        bairro->setFocus();
        bairro->selectAll();
        QTest::keyClicks(bairro, BAIRRO_DIGITADO);
        return entidade;
    }

    // The edit of Entidades as the user left it: the district typed, the row still edited.
    static bool edicaoMantida(const TFrmEntidade *entidade)
    {
        return entidade && entidade->campo(QStringLiteral("BAIRRO"))->text() == BAIRRO_DIGITADO &&
               entidade->edicao()->estado() == FormEdicao::Estado::Edicao;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(m_programa.montar(), qPrintable(m_programa.erro));
        m_janela = &m_programa.janela();
        m_janela->show();
        QApplication::setActiveWindow(m_janela);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!m_janela->fechamentoSolicitado());
    }

    void cleanupTestCase() { m_programa.desmontar(); }

    // The main window on screen, as the user has it (a case that ended the session closed it).
    void init()
    {
        if (!m_janela->isVisible())
            m_janela->show();
        QApplication::setActiveWindow(m_janela);
        QVERIFY(QTest::qWaitForWindowActive(m_janela));
    }

    // A case that failed half-way leaves nothing open for the next.
    void cleanup()
    {
        Aplicacao::fecharJanelasModais();
        QTest::qWait(50);
        m_notificador.respostas = {Botao::Sim, Botao::Sim};
        if (QMdiSubWindow *f = m_janela->filhoAtivo())
            f->close();
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(m_janela->areaTrabalho()->subWindowList().isEmpty());
        m_notificador.registros.clear();
        m_notificador.respostas.clear();
    }

    // The request with the work area alone on screen: Gera XML left idle, or Entidades with a district
    // typed and not saved. Then, in the rows of the session's end, the request to quit.
    void pedidoComAreaAberta_data()
    {
        QTest::addColumn<bool>("entidade"); // Entidades with an edit; Gera XML otherwise
        QTest::addColumn<int>("resposta");  // to the work area's question
        QTest::addColumn<bool>("fim");      // the session ends after the request
        const int nenhuma = int(Botao::Nenhum);
        // clang-format off
        QTest::newRow("Gera XML parado, salvar")        << false << nenhuma         << false;
        QTest::newRow("Gera XML parado, fim da sessão") << false << nenhuma         << true;
        QTest::newRow("edição, Sim, salvar")            << true  << int(Botao::Sim) << false;
        QTest::newRow("edição, Não")                    << true  << int(Botao::Nao) << false;
        QTest::newRow("edição, Sim, fim da sessão")     << true  << int(Botao::Sim) << true;
        // clang-format on
    }

    void pedidoComAreaAberta()
    {
        QFETCH(bool, entidade);
        QFETCH(int, resposta);
        QFETCH(bool, fim);
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        AcaoEncerramentoNoEscopo encerramento([] {});
        const QString bairro = bairroGravado();
        QPointer<TFrmEntidade> edicao;
        if (entidade) {
            edicao = editarEntidade();
            QVERIFY(edicaoMantida(edicao));
        } else {
            botao("BtnGerar")->click();
            QVERIFY(qobject_cast<TFrmAplic2017 *>(m_janela->filhoAtivo()->widget()));
        }
        const QPointer<QMdiSubWindow> area = m_janela->filhoAtivo();
        const QPointer<QWidget> form = area->widget();
        const Qt::WindowStates estado = area->windowState();

        SessaoFalsa sessao;
        if (resposta != int(Botao::Nenhum))
            m_notificador.respostas = {Botao(resposta)};
        m_janela->atenderPedidoDaSessao(sessao);
        QTest::qWait(100);
        // Nothing closed, nothing changed on screen; the edit asked about, "Não" refusing the session's end.
        // The session manager's leave to interact is asked for only when there is something to ask.
        QVERIFY2(area && form, "a área de trabalho foi fechada pelo pedido");
        QCOMPARE(m_janela->filhoAtivo(), area.data());
        QVERIFY(form->isVisible());
        QCOMPARE(area->windowState(), estado);
        if (entidade)
            QVERIFY(edicaoMantida(edicao));
        QCOMPARE(m_notificador.textos(), entidade ? QStringList{DESCARTAR_ALTERACOES} : QStringList());
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        QCOMPARE(sessao.interacoes, entidade ? 1 : 0);
        QCOMPARE(sessao.liberacoes, sessao.interacoes);
        QCOMPARE(sessao.cancelamentos, resposta == int(Botao::Nao) ? 1 : 0);
        QVERIFY(!encerramentoSolicitado());

        if (fim) {
            // The request to quit that follows the session's end: everything closes, nothing is asked again.
            Aplicacao::fecharPorPedidoExterno();
            QTRY_VERIFY(!area);
            QVERIFY(!form);
            QVERIFY(!m_janela->isVisible());
            QVERIFY(encerramentoExterno());
            QCOMPARE(m_notificador.textos(), entidade ? QStringList{DESCARTAR_ALTERACOES} : QStringList());
        }
        QCOMPARE(bairroGravado(), bairro);
        QVERIFY(!m_programa.dm().emTransacao());
    }

    // The request inside the event loop of a modal window above the work area: the procurement picker over
    // Gera XML; a register of the manual-entry menu (18.01) over its list, browsing, or with a row being
    // included and the entity picker or a rule's message over it; a rule's message over Entidades with an
    // edit. The window stays open and keeps the focus, and the work area stays; an edit is asked about. Then
    // either the user goes on (the window answered or cancelled by the user, the edit still there) or, in the
    // rows of the session's end, the request to quit comes, from the same loop: the windows are cancelled,
    // the work area closed, and nothing is asked again.
    void pedidoComJanelaModalAberta_data()
    {
        QTest::addColumn<int>("cena");
        QTest::addColumn<int>("resposta"); // to the edit's question at the request
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("fim"); // the session ends after the request
        const QStringList numero{QStringLiteral("Campo Numero do Investimento Inválido!")};
        const QStringList cpf{QStringLiteral("Campo CPF DO CONTADOR Inválido!")};
        const int nenhuma = int(Botao::Nenhum);
        const int sim = int(Botao::Sim);
        const int nao = int(Botao::Nao);
        // clang-format off
        QTest::newRow("seletor de licitações, salvar")          << int(Cena::Licitacoes)         << nenhuma << QStringList()                      << false;
        QTest::newRow("seletor de licitações, fim da sessão")   << int(Cena::Licitacoes)         << nenhuma << QStringList()                      << true;
        QTest::newRow("cadastro do menu (18.01), fim da sessão") << int(Cena::Cadastro)          << nenhuma << QStringList()                      << true;
        QTest::newRow("pesquisa no cadastro, Sim, fim da sessão") << int(Cena::PesquisaNoCadastro) << sim   << QStringList{DESCARTAR_INCLUSAO}    << true;
        QTest::newRow("mensagem de regra no cadastro, Não")     << int(Cena::MensagemNoCadastro) << nao     << numero + QStringList{DESCARTAR_INCLUSAO} << false;
        QTest::newRow("mensagem com edição, Não")               << int(Cena::MensagemComEdicao)  << nao     << cpf + QStringList{DESCARTAR_ALTERACOES}  << false;
        QTest::newRow("mensagem com edição, Sim, salvar")       << int(Cena::MensagemComEdicao)  << sim     << cpf + QStringList{DESCARTAR_ALTERACOES}  << false;
        QTest::newRow("mensagem com edição, Sim, fim da sessão") << int(Cena::MensagemComEdicao) << sim     << cpf + QStringList{DESCARTAR_ALTERACOES}  << true;
        // clang-format on
    }

    void pedidoComJanelaModalAberta()
    {
        QFETCH(int, cena);
        QFETCH(int, resposta);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, fim);
        m_notificador.registros.clear();
        m_notificador.respostas.clear();
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        Roteiro roteiro;
        AcaoEncerramentoNoEscopo encerramento([] {});
        const QString bairro = bairroGravado();

        // The request, inside the loop of the innermost window; what it left on screen.
        SessaoFalsa sessao;
        bool pedido = false;
        bool comFoco = false;
        bool modalAberta = false;
        bool areaAberta = false;
        bool edicaoAberta = false;
        QPointer<QWidget> modal;
        QPointer<QMdiSubWindow> area;
        // The edit screen the question is about: the register, or Entidades.
        QPointer<QWidget> telaEditada;
        const auto editando = [&telaEditada] {
            const FormEdicao *e = telaEditada ? telaEditada->findChild<FormEdicao *>() : nullptr;
            return e && e->estado() == FormEdicao::Estado::Edicao;
        };
        const auto pedir = [&] {
            pedido = true;
            modal = QApplication::activeModalWidget();
            const QWidget *foco = QApplication::focusWidget();
            comFoco = modal && foco && (foco == modal || modal->isAncestorOf(foco));
            if (resposta != int(Botao::Nenhum))
                m_notificador.respostas = {Botao(resposta)};
            m_janela->atenderPedidoDaSessao(sessao);
            modalAberta = modal && modal->isVisible() && QApplication::activeModalWidget() == modal;
            areaAberta = area && m_janela->filhoAtivo() == area;
            edicaoAberta = editando();
            if (fim) {
                Aplicacao::fecharPorPedidoExterno();
            } else if (!qobject_cast<QMessageBox *>(modal.data())) {
                // The user goes on a moment later: the window still there, and cancelled.
                QTimer::singleShot(200, modal, [modal, &modalAberta] {
                    modalAberta = modalAberta && modal->isVisible();
                    if (auto *dialogo = qobject_cast<QDialog *>(modal.data()))
                        dialogo->reject();
                });
            }
        };

        switch (Cena(cena)) {
        case Cena::Licitacoes: {
            botao("BtnGerar")->click();
            area = m_janela->filhoAtivo();
            auto *gerador = qobject_cast<TFrmAplic2017 *>(area->widget());
            QVERIFY(gerador);
            const int imediata = gerador->ComboTIPO->findText(QStringLiteral("CARGA DE ENVIO IMEDIATO"));
            gerador->ComboTIPO->setCurrentIndex(imediata);
            emit gerador->ComboTIPO->activated(imediata); // as the user's choice in the list
            QVERIFY(gerador->BtnLicitacao->isEnabled());
            roteiro.quandoAbrir("TFrmLicitTemp", [&](QWidget *) { pedir(); });
            QTest::mouseClick(gerador->BtnLicitacao, Qt::LeftButton);
            break;
        }
        case Cena::Cadastro:
        case Cena::PesquisaNoCadastro:
        case Cena::MensagemNoCadastro: {
            botao("BtnLancManual")->click();
            area = m_janela->filhoAtivo();
            auto *lista = qobject_cast<TFrmListaManual *>(area->widget());
            QVERIFY(lista);
            roteiro.quandoAbrir("TFrmRPPSInvest", [&, cena](QWidget *w) {
                auto *f = static_cast<TFrmRPPSInvest *>(w);
                telaEditada = f;
                if (Cena(cena) == Cena::Cadastro) {
                    pedir();
                    return;
                }
                f->BtnIncluir->click();
                if (Cena(cena) == Cena::PesquisaNoCadastro) {
                    // An entity the database lacks: its lookup opens on leaving the field.
                    roteiro.quandoAbrir("TFrmPesquisar", [&](QWidget *) { pedir(); });
                    digitar(f->DBEdit2, QStringLiteral("99"));
                    f->DBEdit2->setFocus();
                    f->DBComboBox1->setFocus(Qt::TabFocusReason);
                } else {
                    caixas.comCaixaAberta = pedir;
                    f->cxDBMaskEdit1->setFocus();
                    digitar(f->cxDBMaskEdit1, QStringLiteral("12/2017"));
                    QTest::keyClick(f->cxDBMaskEdit1, Qt::Key_Tab);
                }
                QTest::qWait(50);
                if (!fim) {
                    // The user goes on with the register: the row still being included, then the register
                    // closed without it.
                    edicaoAberta = edicaoAberta && editando();
                    f->reject();
                }
            });
            lista->ListaManual->setCurrentItem(lista->item(QStringLiteral("18.01")));
            lista->ListaManualDblClick();
            break;
        }
        case Cena::MensagemComEdicao: {
            auto *entidade = editarEntidade();
            QVERIFY(entidade);
            area = m_janela->filhoAtivo();
            telaEditada = entidade;
            QLineEdit *e = entidade->campo(QStringLiteral("CPF_CONT"));
            entidade->PageControl1->setCurrentWidget(e->parentWidget());
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("12345678900"));
            caixas.comCaixaAberta = pedir;
            QTest::keyClick(e, Qt::Key_Tab);
            break;
        }
        }
        QTest::qWait(100);
        QCOMPARE(roteiro.restantes(), 0);
        QVERIFY2(pedido, "o pedido não chegou com a janela modal aberta");
        QVERIFY2(comFoco, "a janela modal não tinha o foco quando o pedido chegou");
        QVERIFY2(modalAberta, "a janela modal foi fechada pelo pedido");
        QVERIFY2(areaAberta, "a área de trabalho foi fechada pelo pedido");
        const bool pergunta = resposta != int(Botao::Nenhum);
        QCOMPARE(edicaoAberta, pergunta);
        QCOMPARE(sessao.interacoes, pergunta ? 1 : 0);
        QCOMPARE(sessao.liberacoes, sessao.interacoes);
        QCOMPARE(sessao.cancelamentos, resposta == int(Botao::Nao) ? 1 : 0);
        QCOMPARE(m_notificador.textos(), mensagens);
        QCOMPARE(caixas.comFoco, caixas.mostradas); // every box held the focus
        if (fim) {
            // The session's end: everything closed, without a question more.
            QTRY_VERIFY(!area);
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(!m_janela->isVisible());
        } else {
            QVERIFY(area && m_janela->filhoAtivo() == area);
            if (Cena(cena) == Cena::MensagemComEdicao)
                QVERIFY(edicaoMantida(qobject_cast<TFrmEntidade *>(area->widget())));
        }
        QCOMPARE(bairroGravado(), bairro);
        QVERIFY(!m_programa.dm().emTransacao());
    }

    // The session's request (a checkpoint, or a log-out that another program then cancels) while
    // "Importar XLS" converts a workbook, the dialog modal above the main window, with or without a work
    // area below it: the import goes on and writes its reference packet, says so, and the session manager is
    // told that the program cannot end now.
    void pedidoDuranteImportacao_data()
    {
        QTest::addColumn<bool>("comArea");
        QTest::newRow("com área de trabalho aberta") << true;
        QTest::newRow("sem área de trabalho") << false;
    }

    void pedidoDuranteImportacao()
    {
        QFETCH(bool, comArea);
        m_notificador.registros.clear();
        m_notificador.respostas.clear();
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        Roteiro roteiro;
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString planilha = pasta.filePath(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        QVERIFY(criarXlsx(planilha, {"EXERCICIO|CODIGO|DESCRICAO", "#2017|#1|A"}));
        const QString destino = pasta.filePath(QStringLiteral("DESTINACAO_RECURSO_2017.XML"));

        QApplication::setActiveWindow(m_janela);
        QVERIFY(QTest::qWaitForWindowActive(m_janela));
        QPointer<QMdiSubWindow> area;
        if (comArea) {
            botao("BtnEntidade")->click();
            area = m_janela->filhoAtivo();
            QVERIFY(area);
        }
        SessaoFalsa sessao;
        bool durante = false;
        roteiro.quandoAbrir("TfrmImportaXLS", [&](QWidget *w) {
            auto *d = static_cast<TfrmImportaXLS *>(w);
            d->CbSelecao->setCurrentIndex(0);
            d->EdCaminho->setText(planilha);
            d->EdSalvar->setText(pasta.path() + QLatin1Char('/'));
            // The request arrives while the conversion runs: the first time it lets the window's events run.
            auto *vigia = new QTimer(d);
            vigia->setInterval(0);
            connect(vigia, &QTimer::timeout, d, [&, d, vigia] {
                if (!d->trabalhoEmAndamento())
                    return;
                vigia->stop();
                durante = true;
                m_janela->atenderPedidoDaSessao(sessao);
            });
            vigia->start();
            QTest::mouseClick(d->BitAgis, Qt::LeftButton);
            d->BitSair->click();
        });
        botao("AdvSmoothButton1")->click();
        QCOMPARE(roteiro.restantes(), 0);
        QVERIFY2(durante, "o pedido não chegou durante a importação");
        QCOMPARE(m_notificador.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        QCOMPARE(registros(destino), QStringList{QStringLiteral("2017|000001|A")});
        QCOMPARE(sessao.interacoes, 1);
        QCOMPARE(sessao.cancelamentos, 1);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        if (comArea)
            QVERIFY(area && m_janela->filhoAtivo() == area);
    }

    // The LRF files stopped by the user ("Sim" to the question of the work area's close box): while the box
    // that says the run was cancelled is open, nothing is being written any more, and the request is not
    // refused. The box stays open and the work area with it, nothing asked; the box is then answered by the
    // user, or, in the row of the session's end, cancelled by the request to quit, which closes the work area
    // asking nothing.
    void pedidoComOFimDoLRFNaTela_data()
    {
        QTest::addColumn<bool>("fim");
        QTest::newRow("salvar") << false;
        QTest::newRow("fim da sessão") << true;
    }

    void pedidoComOFimDoLRFNaTela()
    {
        QFETCH(bool, fim);
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        AcaoEncerramentoNoEscopo encerramento([] {});
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        const QPointer<TFrmLRF2017> lrf = trabalho_na_tela::abrirLRF(*m_janela, saida.path());
        QVERIFY(lrf);
        const QPointer<QMdiSubWindow> area = m_janela->filhoAtivo();
        QVERIFY(area);
        m_notificador.registros.clear();
        m_notificador.respostas = {Botao::Sim};
        SessaoFalsa sessao;
        bool trabalhoNaCaixa = true;
        bool pedido = false;
        bool caixaAberta = false;
        bool areaAberta = false;
        // The first box is the question; the second, the run's end.
        caixas.comCaixaAberta = [&] {
            caixas.comCaixaAberta = [&] {
                trabalhoNaCaixa = lrf && lrf->trabalhoEmAndamento();
                pedido = true;
                QWidget *caixa = QApplication::activeModalWidget();
                m_janela->atenderPedidoDaSessao(sessao);
                caixaAberta = caixa && caixa->isVisible() && QApplication::activeModalWidget() == caixa;
                areaAberta = area && m_janela->filhoAtivo() == area;
                if (fim)
                    Aplicacao::fecharPorPedidoExterno();
            };
        };
        // Closed once the first file is written, from the window's queue, which the run runs between files.
        bool fechada = false;
        connect(lrf->PBAR2, &QProgressBar::valueChanged, this, [&](int feitos) {
            if (feitos != 1 || fechada)
                return;
            fechada = true;
            QMetaObject::invokeMethod(
                this, [&] { area->close(); }, Qt::QueuedConnection);
        });
        QTest::mouseClick(lrf->BtnConfirma, Qt::LeftButton);
        QVERIFY(fechada);
        QVERIFY2(pedido, qPrintable(m_notificador.textos().join(QStringLiteral(" | "))));
        const QStringList mensagens = m_notificador.textos();
        QCOMPARE(mensagens.size(), 2);
        QVERIFY(mensagens.last().startsWith(QStringLiteral("Geração Cancelada!")));
        QVERIFY(!trabalhoNaCaixa);
        QVERIFY2(caixaAberta, "a caixa foi fechada pelo pedido");
        QVERIFY2(areaAberta, "a área de trabalho foi fechada pelo pedido");
        QCOMPARE(sessao.interacoes, 0);
        QCOMPARE(sessao.cancelamentos, 0);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        QTest::qWait(100);
        if (fim) {
            QTRY_VERIFY(!m_janela->filhoAtivo());
            QVERIFY(!m_janela->isVisible());
        } else {
            // The box answered by the user: the form stays, showing how the run ended.
            QVERIFY(area && lrf);
            QCOMPARE(m_janela->filhoAtivo(), area.data());
            QVERIFY(lrf->isVisible());
        }
        QCOMPARE(m_notificador.textos(), mensagens);
    }
};

} // namespace

QTEST_MAIN(TstFimDaSessao)
#include "tst_fimdasessao.moc"
