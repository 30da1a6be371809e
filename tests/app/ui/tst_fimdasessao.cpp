// The end of the desktop session while a modal window runs above the open work area, on the demo
// installation with every screen the program registers: the session manager's save request, made through
// the same call the program's session manager makes (atenderPedidoDaSessao), arrives inside the modal
// window's own event loop. The work area must not go then (its code is still on the stack, inside the
// window's caller): the windows above it are closed as cancelled, the request asks for the session's second
// phase, and only in that phase, with the loops returned, is the work area closed, with its question about
// an edit not saved; keeping the edit cancels the end of the session. A spreadsheet import running in its
// dialog is the user's work: it goes on, and the end of the session is cancelled. Every message is the
// program's own modal box, holding the focus (CaixasModais).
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
    bool fase2 = false;
    int pedidosFase2 = 0;
    int interacoes = 0;
    int liberacoes = 0;
    int cancelamentos = 0;
    bool segundaFase() const override { return fase2; }
    void pedirSegundaFase() override { ++pedidosFase2; }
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

    // A case that failed half-way leaves nothing open for the next.
    void cleanup()
    {
        Aplicacao::fecharJanelasModais();
        QTest::qWait(50);
        m_notificador.respostas = {Botao::Sim, Botao::Sim};
        if (QMdiSubWindow *f = m_janela->filhoAtivo())
            f->close();
        QCoreApplication::sendPostedEvents();
        m_notificador.registros.clear();
        m_notificador.respostas.clear();
    }

    void pedidoComJanelaModalAberta_data()
    {
        QTest::addColumn<int>("cena");
        QTest::addColumn<int>("resposta"); // to the work area's question in the second phase
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<bool>("fecha");
        const QStringList numero{QStringLiteral("Campo Numero do Investimento Inválido!")};
        const QStringList cpf{QStringLiteral("Campo CPF DO CONTADOR Inválido!")};
        const QStringList cpfEPergunta{cpf.first(), QStringLiteral("Descartar as alterações do registro?")};
        const int nenhuma = int(Botao::Nenhum);
        // clang-format off
        QTest::newRow("seletor de licitações")           << int(Cena::Licitacoes)         << nenhuma         << QStringList() << true;
        QTest::newRow("cadastro do menu (18.01)")        << int(Cena::Cadastro)           << nenhuma         << QStringList() << true;
        QTest::newRow("pesquisa de entidade no cadastro") << int(Cena::PesquisaNoCadastro) << nenhuma         << QStringList() << true;
        QTest::newRow("mensagem de regra no cadastro")   << int(Cena::MensagemNoCadastro) << nenhuma         << numero        << true;
        QTest::newRow("mensagem com edição, Não")        << int(Cena::MensagemComEdicao)  << int(Botao::Nao) << cpfEPergunta  << false;
        QTest::newRow("mensagem com edição, Sim")        << int(Cena::MensagemComEdicao)  << int(Botao::Sim) << cpfEPergunta  << true;
        // clang-format on
    }

    void pedidoComJanelaModalAberta()
    {
        QFETCH(int, cena);
        QFETCH(int, resposta);
        QFETCH(QStringList, mensagens);
        QFETCH(bool, fecha);
        m_notificador.registros.clear();
        m_notificador.respostas.clear();
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        Roteiro roteiro;

        // The first request, inside the loop of the innermost window: nothing may go yet.
        SessaoFalsa primeira;
        QPointer<QWidget> modal;
        QPointer<QMdiSubWindow> area;
        bool areaViva = false;
        bool comFoco = false;
        const auto pedir = [&] {
            modal = QApplication::activeModalWidget();
            const QWidget *foco = QApplication::focusWidget();
            comFoco = modal && foco && (foco == modal || modal->isAncestorOf(foco));
            m_janela->atenderPedidoDaSessao(primeira);
            areaViva = area;
        };

        // The main window active, as the user's: the focus moves the fields' leave checks run on.
        QApplication::setActiveWindow(m_janela);
        QVERIFY(QTest::qWaitForWindowActive(m_janela));
        QString bairro;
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
            });
            lista->ListaManual->setCurrentItem(lista->item(QStringLiteral("18.01")));
            lista->ListaManualDblClick();
            break;
        }
        case Cena::MensagemComEdicao: {
            botao("BtnEntidade")->click();
            area = m_janela->filhoAtivo();
            auto *entidade = qobject_cast<TFrmEntidade *>(area->widget());
            QVERIFY(entidade);
            bairro = AmbienteTelas::outro(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1"))
                         .toString();
            entidade->BtnAlterar->click();
            entidade->campo(QStringLiteral("BAIRRO"))->setText(QStringLiteral("JARDIM DAS FLORES"));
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
        QVERIFY2(primeira.interacoes == 1, "o pedido não chegou com a janela modal aberta");
        QVERIFY2(comFoco, "a janela modal não tinha o foco quando o pedido chegou");
        QVERIFY(areaViva);
        QVERIFY(area);
        QVERIFY2(!modal || !modal->isVisible(), "a janela modal continuou aberta");
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(primeira.pedidosFase2, 1);
        QCOMPARE(primeira.liberacoes, 1);
        QCOMPARE(primeira.cancelamentos, 0);

        // The second request, the loops returned: the work area closes with its question.
        SessaoFalsa segunda;
        segunda.fase2 = true;
        if (resposta != int(Botao::Nenhum))
            m_notificador.respostas = {Botao(resposta)};
        m_janela->atenderPedidoDaSessao(segunda);
        QCoreApplication::processEvents();
        QCOMPARE(m_notificador.textos(), mensagens);
        QCOMPARE(caixas.comFoco, caixas.mostradas); // every box held the focus, the one cancelled too
        QCOMPARE(segunda.pedidosFase2, 0);
        QCOMPARE(segunda.liberacoes, 1);
        QCOMPARE(segunda.cancelamentos, fecha ? 0 : 1);
        QCOMPARE(!area, fecha);
        QCOMPARE(m_janela->filhoAtivo() == nullptr, fecha);
        if (Cena(cena) == Cena::MensagemComEdicao) {
            // Kept, the edit goes on; discarded, nothing was written.
            if (!fecha) {
                auto *entidade = qobject_cast<TFrmEntidade *>(area->widget());
                QCOMPARE(entidade->campo(QStringLiteral("BAIRRO"))->text(),
                         QStringLiteral("JARDIM DAS FLORES"));
                QCOMPARE(entidade->edicao()->estado(), FormEdicao::Estado::Edicao);
                m_notificador.respostas = {Botao::Sim};
                area->close(); // the user discards it afterwards
            }
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1"))
                         .toString(),
                     bairro);
        }
        QTRY_VERIFY(!area);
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
        QCOMPARE(sessao.pedidosFase2, 0);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        if (comArea)
            QVERIFY(area && m_janela->filhoAtivo() == area);
    }

    // The LRF files stopped by the user ("Sim" to the question of the work area's close box): while the box
    // that says the run was cancelled is open, nothing is being written any more, and the session's request
    // is not refused: the box is cancelled, and the work area is closed in the second phase, asking nothing.
    void pedidoComOFimDoLRFNaTela()
    {
        CaixasModais caixas;
        caixas.instalar(m_notificador);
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
        // The first box is the question; the second, the run's end.
        caixas.comCaixaAberta = [&] {
            caixas.comCaixaAberta = [&] {
                trabalhoNaCaixa = lrf && lrf->trabalhoEmAndamento();
                pedido = true;
                m_janela->atenderPedidoDaSessao(sessao);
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
        QCOMPARE(sessao.cancelamentos, 0);
        QCOMPARE(sessao.pedidosFase2, 1);
        QVERIFY(area && lrf);

        sessao.fase2 = true;
        m_janela->atenderPedidoDaSessao(sessao);
        QTRY_VERIFY(!m_janela->filhoAtivo());
        QCOMPARE(sessao.cancelamentos, 0);
        QCOMPARE(m_notificador.textos(), mensagens);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }
};

} // namespace

QTEST_MAIN(TstFimDaSessao)
#include "tst_fimdasessao.moc"
