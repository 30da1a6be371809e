// The message dialog with Portuguese captions (ShowMessageEspecial) and the notifier of the screens; the box
// that only informs, asked for inside a screen's work that lets the window's events run (a click during a
// load), as a notice beside the work.
#include "Aplicacao.h"
#include "AvisosSemEspera.h"
#include "CaixasModais.h"
#include "Encerramento.h"
#include "EsperaEntradaCaixa.h"
#include "FuncoesTela.h"
#include "LacoComLimite.h"
#include "NotificadorTelas.h"

#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Runs acao on the message box as soon as it is the active modal widget (the box runs its own loop).
void aoAbrirCaixa(std::function<void(QMessageBox *)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        acao(caixa);
    });
    timer->start();
}

// Runs acao inside a screen's work that lets the window's events run (Aplicacao::processarEventos), as a
// click that reaches the window between two files of a load.
void dentroDeUmTrabalho(const std::function<void()> &acao)
{
    bool feito = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            acao();
            feito = true;
        },
        Qt::QueuedConnection);
    while (!feito)
        Aplicacao::processarEventos();
}

// A modal message box that holds the case (the call waiting in its loop) is closed after a while and counted,
// so that the case fails instead of waiting for ever.
class CaixaQueSegura
{
  public:
    int vezes = 0;
    CaixaQueSegura()
    {
        m_relogio.setInterval(1000);
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            if (auto *c = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++vezes;
                c->done(QMessageBox::Ok);
            }
        });
        m_relogio.start();
    }

  private:
    QTimer m_relogio;
};

// The message boxes on screen that belong to the window.
QList<QMessageBox *> caixasDe(const QWidget &janela)
{
    QList<QMessageBox *> r;
    for (QMessageBox *c : janela.findChildren<QMessageBox *>())
        if (c->isVisible())
            r << c;
    return r;
}

// The buttons in the order the dialog created them.
QList<QPushButton *> botoesDe(QMessageBox *caixa)
{
    return caixa->findChildren<QPushButton *>();
}

QStringList legendasDe(QMessageBox *caixa)
{
    QStringList r;
    for (QPushButton *b : botoesDe(caixa))
        r.append(b->text());
    return r;
}

QPushButton *botaoComTexto(QMessageBox *caixa, const QString &texto)
{
    for (QPushButton *b : botoesDe(caixa)) {
        if (b->text() == texto)
            return b;
    }
    return nullptr;
}

// What is done to a box: "clique:<caption>" a user's click on that button; "programa:<caption>" the
// program's own click() on it; "cancelar" the program's cancel of the modal windows (a stop from outside);
// any other text, the keys a user presses (QKeySequence: "Return", "Alt+S"), to the box's focused widget.
void agirNaCaixa(QMessageBox *caixa, const QString &acao)
{
    if (acao.startsWith(QLatin1String("clique:")))
        QTest::mouseClick(botaoComTexto(caixa, acao.mid(7)), Qt::LeftButton);
    else if (acao.startsWith(QLatin1String("programa:")))
        botaoComTexto(caixa, acao.mid(9))->click();
    else if (acao == QLatin1String("cancelar"))
        Aplicacao::fecharJanelasModais();
    else if (acao == QLatin1String("fechar da janela")) {
        // As the window manager asks it (its title bar's close, Alt+F4): a close from the window system.
        QCloseEvent fechar;
        QSpontaneKeyEvent::setSpontaneous(&fechar);
        QCoreApplication::sendEvent(caixa->windowHandle(), &fechar);
    } else if (acao == QLatin1String("fechar pelo programa"))
        caixa->close();
    else
        QTest::keySequence(caixa->focusWidget() ? caixa->focusWidget() : caixa, QKeySequence(acao));
}

// The box has taken an answer: closed, or one of its buttons down (an Alt shortcut presses the button and
// clicks it a moment later).
bool respondendo(const QMessageBox *caixa)
{
    if (!caixa || !caixa->isVisible() || caixa->clickedButton())
        return true;
    for (const QAbstractButton *b : caixa->buttons())
        if (b->isDown())
            return true;
    return false;
}

struct Visto {
    QStringList legendas;
    QString titulo;
    QString texto;
    QString padrao;
    QString focado;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
};

} // namespace

Q_DECLARE_METATYPE(QList<Botao>)

namespace {

class TstMensagemEspecial : public QObject
{
    Q_OBJECT

  private slots:
    void legendasEPadrao_data();
    void legendasEPadrao();
    void tituloPorTipo_data();
    void tituloPorTipo();
    void notificadorMensagem();
    void notificadorPergunta();
    void janelaQueSomeComACaixa();
    void avisoNoTrabalhoNaoOSegura();
    void perguntaNoTrabalhoEsperaAResposta();
    void avisoVaiComSuaJanela();
    void avisoNaoSeguraOPrograma();
    void avisosFechadosComAsJanelasModais();
    void avisosVaoComOTrabalho();
    void avisosDoTrabalhoQueFalha();
    void caixasModaisNaoPassamDoCaso();
    void entradaNoPrimeiroMomento_data();
    void entradaNoPrimeiroMomento();
};

void TstMensagemEspecial::legendasEPadrao_data()
{
    QTest::addColumn<QList<Botao>>("botoes");
    QTest::addColumn<QStringList>("legendas");
    QTest::addColumn<Botao>("padrao");
    QTest::addColumn<QStringList>("esperadas");  // captions in the dialog's order
    QTest::addColumn<QString>("focadoEsperado"); // caption of the default, focused button ("" none)
    QTest::addColumn<QString>("clicar");
    QTest::addColumn<Botao>("resultado");

    QTest::newRow("sim/não com legendas")
        << QList<Botao>{Botao::Sim, Botao::Nao} << QStringList{"Gravar", "Descartar"} << Botao::Nao
        << QStringList{"Gravar", "Descartar"} << "Descartar"
        << "Gravar" << Botao::Sim;
    QTest::newRow("ordem fixa dos botões")
        << QList<Botao>{Botao::Cancelar, Botao::Nao, Botao::Sim} << QStringList{"Um", "Dois", "Três"}
        << Botao::Sim << QStringList{"Um", "Dois", "Três"} << "Um"
        << "Três" << Botao::Cancelar;
    QTest::newRow("menos legendas que botões")
        << QList<Botao>{Botao::Sim, Botao::Nao, Botao::Cancelar} << QStringList{"Continuar"}
        << Botao::Cancelar << QStringList{"Continuar", "&Não", "Cancelar"} << "Cancelar"
        << "&Não" << Botao::Nao;
    QTest::newRow("legenda cortada em 20")
        << QList<Botao>{Botao::Ok} << QStringList{"Confirmar a gravação do registro"} << Botao::Ok
        << QStringList{"Confirmar a gravação"} << "Confirmar a gravação"
        << "Confirmar a gravação" << Botao::Ok;
    QTest::newRow("sem legendas") << QList<Botao>{Botao::Abortar, Botao::Repetir, Botao::Ignorar}
                                  << QStringList{} << Botao::Repetir
                                  << QStringList{"Abortar", "Repetir", "Ignorar"} << "Repetir"
                                  << "Ignorar" << Botao::Ignorar;
    QTest::newRow("todos") << QList<Botao>{Botao::SimParaTodos, Botao::NaoParaTodos, Botao::Todos}
                           << QStringList{} << Botao::Todos
                           << QStringList{"Todos", "Não para Todos", "Sim para Todos"} << "Todos"
                           << "Não para Todos" << Botao::NaoParaTodos;
}

void TstMensagemEspecial::legendasEPadrao()
{
    QFETCH(QList<Botao>, botoes);
    QFETCH(QStringList, legendas);
    QFETCH(Botao, padrao);
    QFETCH(QStringList, esperadas);
    QFETCH(QString, focadoEsperado);
    QFETCH(QString, clicar);
    QFETCH(Botao, resultado);

    Visto visto;
    aoAbrirCaixa([&](QMessageBox *caixa) {
        visto.legendas = legendasDe(caixa);
        visto.padrao = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
        auto *focado = qobject_cast<QPushButton *>(caixa->focusWidget());
        visto.focado = focado ? focado->text() : QString();
        if (QPushButton *b = botaoComTexto(caixa, clicar))
            b->click();
        else
            caixa->reject();
    });
    const Botao r = ShowMessageEspecial(QStringLiteral("Deseja gravar?"), TipoMensagem::Confirmacao, botoes,
                                        {}, legendas, 0, padrao);
    QCOMPARE(visto.legendas, esperadas);
    QCOMPARE(visto.padrao, focadoEsperado);
    QCOMPARE(visto.focado, focadoEsperado);
    QCOMPARE(r, resultado);
}

void TstMensagemEspecial::tituloPorTipo_data()
{
    QTest::addColumn<TipoMensagem>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("icone");

    QTest::newRow("aviso") << TipoMensagem::Aviso << ""
                           << "Atenção" << int(QMessageBox::Warning);
    QTest::newRow("erro") << TipoMensagem::Erro << ""
                          << "Erro" << int(QMessageBox::Critical);
    QTest::newRow("informação") << TipoMensagem::Informacao << ""
                                << "Informação" << int(QMessageBox::Information);
    QTest::newRow("confirmação") << TipoMensagem::Confirmacao << ""
                                 << "Confirmação" << int(QMessageBox::Question);
    QTest::newRow("personalizada") << TipoMensagem::Personalizada << ""
                                   << Notificador::tituloDoTipo(TipoMensagem::Personalizada)
                                   << int(QMessageBox::NoIcon);
    QTest::newRow("título dado") << TipoMensagem::Erro << "Gravação"
                                 << "Gravação" << int(QMessageBox::Critical);
}

void TstMensagemEspecial::tituloPorTipo()
{
    QFETCH(TipoMensagem, tipo);
    QFETCH(QString, titulo);
    QFETCH(QString, esperado);
    QFETCH(int, icone);

    Visto visto;
    aoAbrirCaixa([&](QMessageBox *caixa) {
        visto.titulo = caixa->windowTitle();
        visto.icone = caixa->icon();
        visto.texto = caixa->text();
        botoesDe(caixa).first()->click();
    });
    ShowMessageEspecial(QStringLiteral("Linha 1\rLinha 2"), tipo, {Botao::Ok}, titulo, {}, 0, Botao::Ok);
    QCOMPARE(visto.titulo, esperado);
    QCOMPARE(int(visto.icone), icone);
    QCOMPARE(visto.texto, QStringLiteral("Linha 1\nLinha 2"));
}

void TstMensagemEspecial::notificadorMensagem()
{
    NotificadorTelas n;
    NotificadorNoEscopo escopo(&n);
    Visto visto;
    aoAbrirCaixa([&](QMessageBox *caixa) {
        visto.titulo = caixa->windowTitle();
        visto.legendas = legendasDe(caixa);
        visto.texto = caixa->text();
        botoesDe(caixa).first()->click();
    });
    notificador().mensagem(QStringLiteral("Registro gravado."));
    QCOMPARE(visto.titulo, QStringLiteral("Atenção"));
    QCOMPARE(visto.legendas, QStringList{"OK"});
    QCOMPARE(visto.texto, QStringLiteral("Registro gravado."));
}

void TstMensagemEspecial::notificadorPergunta()
{
    NotificadorTelas n;
    NotificadorNoEscopo escopo(&n);
    Visto visto;
    aoAbrirCaixa([&](QMessageBox *caixa) {
        visto.titulo = caixa->windowTitle();
        visto.legendas = legendasDe(caixa);
        visto.padrao = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
        botaoComTexto(caixa, QStringLiteral("&Não"))->click();
    });
    const Botao r = notificador().pergunta(QStringLiteral("Deseja sair?"), TipoMensagem::Confirmacao,
                                           {Botao::Sim, Botao::Nao}, {}, {}, Botao::Sim);
    QCOMPARE(r, Botao::Nao);
    QCOMPARE(visto.titulo, QStringLiteral("Confirmação"));
    QCOMPARE(visto.legendas, (QStringList{"&Sim", "&Não"}));
    QCOMPARE(visto.padrao, QStringLiteral("&Sim"));
}

// The window a box belongs to freed while the box is on screen (a work area closed by the end of the
// session): the box goes with it, and the call returns as if cancelled instead of freeing it a second time.
void TstMensagemEspecial::janelaQueSomeComACaixa()
{
    auto *janela = new QWidget;
    janela->show();
    QApplication::setActiveWindow(janela);
    QVERIFY(QTest::qWaitForWindowActive(janela));
    QPointer<QMessageBox> vista;
    aoAbrirCaixa([&](QMessageBox *caixa) {
        vista = caixa;
        delete janela;
    });
    QCOMPARE(ShowMessageEspecial(QStringLiteral("Texto"), TipoMensagem::Aviso, {Botao::Sim, Botao::Nao},
                                 QString(), {}, 0, Botao::Sim),
             Botao::Cancelar);
    QVERIFY(!vista);
}

// A box that only informs, asked for inside a work: it opens beside the work, not modal, belongs to the
// active window and takes the focus, and the call returns OK at once, the box still open. The same text asked
// for again is the same box brought to the front; another text has a box of its own, of the same window. OK
// closes and frees it.
void TstMensagemEspecial::avisoNoTrabalhoNaoOSegura()
{
    const CaixaQueSegura segura;
    QMainWindow janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    const QString texto = QStringLiteral("A geração dos arquivos XML está em andamento.\rAguarde o seu "
                                         "término ou cancele-a antes de usar esta opção.");
    Botao r = Botao::Nenhum;
    QWidget *modal = &janela;
    QList<QMessageBox *> noRetorno;
    dentroDeUmTrabalho([&] {
        r = ShowMessageEspecial(texto, TipoMensagem::Aviso, {Botao::Ok}, QStringLiteral("Atenção"), {}, 0,
                                Botao::Ok);
        modal = QApplication::activeModalWidget();
        noRetorno = caixasDe(janela);
    });
    QCOMPARE(r, Botao::Ok);
    QCOMPARE(modal, nullptr);
    QCOMPARE(noRetorno.size(), 1);
    const QPointer<QMessageBox> aviso = noRetorno.first();
    QVERIFY(!aviso->isModal());
    QCOMPARE(aviso->parentWidget(), &janela);
    QCOMPARE(aviso->windowTitle(), QStringLiteral("Atenção"));
    QCOMPARE(aviso->text(), QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QCOMPARE(legendasDe(aviso), QStringList{QStringLiteral("OK")});
    QTRY_COMPARE(QApplication::activeWindow(), aviso.data());

    // Asked for with the notice active: a box belongs to the notice's window, not to the notice.
    dentroDeUmTrabalho([&] {
        ShowMessageEspecial(texto, TipoMensagem::Aviso, {Botao::Ok}, QStringLiteral("Atenção"), {}, 0,
                            Botao::Ok);
        ShowMessageEspecial(QStringLiteral("Outro aviso."), TipoMensagem::Informacao, {}, {}, {}, 0,
                            Botao::Nenhum);
    });
    const QList<QMessageBox *> caixas = caixasDe(janela);
    QCOMPARE(caixas.size(), 2);
    QVERIFY(caixas.contains(aviso.data()));
    QTRY_COMPARE(QApplication::activeWindow(), caixas.last());
    QVERIFY2(caixas.last() != aviso, "o mesmo texto abriu uma segunda caixa");
    QCOMPARE(caixas.last()->parentWidget(), &janela);

    botoesDe(aviso).first()->click();
    QTRY_VERIFY(!aviso);
    QCOMPARE(caixasDe(janela).size(), 1);
    QCOMPARE(segura.vezes, 0);
}

// A question asked inside a work is answered first: its box is modal there too.
void TstMensagemEspecial::perguntaNoTrabalhoEsperaAResposta()
{
    bool modal = false;
    aoAbrirCaixa([&](QMessageBox *caixa) {
        modal = caixa->isModal();
        botaoComTexto(caixa, QStringLiteral("&Sim"))->click();
    });
    Botao r = Botao::Nenhum;
    dentroDeUmTrabalho([&] {
        r = ShowMessageEspecial(
            QStringLiteral("A geração dos arquivos XML está em andamento.\rDeseja cancelar a geração?"),
            TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, QStringLiteral("Atenção"), {}, 0,
            Botao::Nao);
    });
    QVERIFY(modal);
    QCOMPARE(r, Botao::Sim);
}

// The window of a notice freed with the notice on screen: the notice goes with it, and the same text asked
// for afterwards opens a box of its own.
void TstMensagemEspecial::avisoVaiComSuaJanela()
{
    const CaixaQueSegura segura;
    auto *janela = new QWidget;
    janela->show();
    QApplication::setActiveWindow(janela);
    QVERIFY(QTest::qWaitForWindowActive(janela));
    const QString texto = QStringLiteral("Não foi possível abrir o endereço.");
    dentroDeUmTrabalho(
        [&] { ShowMessageEspecial(texto, TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0, Botao::Ok); });
    QCOMPARE(caixasDe(*janela).size(), 1);
    const QPointer<QMessageBox> aviso = caixasDe(*janela).first();
    delete janela;
    QVERIFY(!aviso);

    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    dentroDeUmTrabalho(
        [&] { ShowMessageEspecial(texto, TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0, Botao::Ok); });
    QCOMPARE(caixasDe(outra).size(), 1);
    Aplicacao::fecharJanelasModais();
    QCOMPARE(segura.vezes, 0);
}

// A notice asked for while no window of the program is active (the user in another program during the load)
// belongs to the program's main window: closing that window ends the program, the notice still open.
void TstMensagemEspecial::avisoNaoSeguraOPrograma()
{
    const CaixaQueSegura segura;
    QMainWindow janela;
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QPointer<QMessageBox> aviso;
    bool aberto = false;
    QWidget *dono = nullptr;
    QTimer::singleShot(0, &janela, [&] {
        QApplication::setActiveWindow(nullptr);
        dentroDeUmTrabalho([&] {
            ShowMessageEspecial(QStringLiteral("Aviso ao lado do trabalho."), TipoMensagem::Aviso,
                                {Botao::Ok}, {}, {}, 0, Botao::Ok);
        });
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<QMessageBox *>(w); c && c->isVisible())
                aviso = c;
        aberto = aviso;
        dono = aviso ? aviso->parentWidget() : nullptr;
        janela.close();
    });
    const bool estourou = executarLacoComLimite(5000) == -1;
    QVERIFY(aberto);
    QVERIFY2(!estourou, "o aviso manteve o programa aberto depois de fechada a sua janela");
    QCOMPARE(dono, &janela);
    if (aviso)
        aviso->close();
    QCOMPARE(segura.vezes, 0);
}

// The program's cancel of the modal windows (a stop from outside, the end of the session) closes the notices
// too; once the stop from outside is asked for, a message asked for inside a work goes to standard error.
void TstMensagemEspecial::avisosFechadosComAsJanelasModais()
{
    const CaixaQueSegura segura;
    QWidget janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    dentroDeUmTrabalho([&] {
        ShowMessageEspecial(QStringLiteral("Primeiro."), TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0,
                            Botao::Ok);
        ShowMessageEspecial(QStringLiteral("Segundo."), TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0,
                            Botao::Ok);
    });
    QList<QPointer<QMessageBox>> avisos;
    for (QMessageBox *c : caixasDe(janela))
        avisos << c;
    QCOMPARE(avisos.size(), 2);
    const AcaoEncerramentoNoEscopo escopo([] {});
    solicitarEncerramentoExterno();
    Aplicacao::fecharJanelasModais();
    QCOMPARE(caixasDe(janela).size(), 0);
    QTRY_VERIFY(!avisos[0] && !avisos[1]);
    Botao r = Botao::Nenhum;
    dentroDeUmTrabalho([&] {
        r = ShowMessageEspecial(QStringLiteral("Depois."), TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0,
                                Botao::Ok);
    });
    QCOMPARE(r, Botao::Cancelar);
    QCOMPARE(caixasDe(janela).size(), 0);
    QCOMPARE(segura.vezes, 0);
}

// The texts of the notices on screen, the oldest first.
QStringList textosDosAvisos()
{
    QStringList r;
    for (const QMessageBox *c : avisosSemEsperaAbertos())
        r << c->text();
    return r;
}

// A notice asked for inside a work (the work holds AvisosDoTrabalho while it lets the window's events run)
// closes when the work ends; one asked for while no work holds it stays until read. A work inside another
// takes its own notices with it and leaves the outer work's; the outer work's closed once it has stopped go,
// and the ones asked for afterwards go at its end.
void TstMensagemEspecial::avisosVaoComOTrabalho()
{
    const CaixaQueSegura segura;
    QWidget janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    const auto avisar = [](const QString &texto) {
        dentroDeUmTrabalho(
            [&] { ShowMessageEspecial(texto, TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0, Botao::Ok); });
    };
    avisar(QStringLiteral("Fora de um trabalho."));
    {
        AvisosDoTrabalho externo;
        avisar(QStringLiteral("Do trabalho externo, antes."));
        {
            const AvisosDoTrabalho interno;
            avisar(QStringLiteral("Do trabalho interno."));
            // Already open: brought to the front, still the outer work's.
            avisar(QStringLiteral("Do trabalho externo, antes."));
            QCOMPARE(textosDosAvisos(), (QStringList{"Fora de um trabalho.", "Do trabalho externo, antes.",
                                                     "Do trabalho interno."}));
        }
        QCOMPARE(textosDosAvisos(), (QStringList{"Fora de um trabalho.", "Do trabalho externo, antes."}));
        avisar(QStringLiteral("Do trabalho externo, depois."));
        {
            const AvisosDoTrabalho interno;
            avisar(QStringLiteral("Do segundo trabalho interno."));
            // The outer work stopped: its notices go, and those of the work inside it.
            externo.fecharAvisos();
            QCOMPARE(textosDosAvisos(), QStringList{"Fora de um trabalho."});
            avisar(QStringLiteral("Do segundo trabalho interno, depois."));
        }
        avisar(QStringLiteral("Do trabalho externo, depois de parado."));
        QCOMPARE(textosDosAvisos(),
                 (QStringList{"Fora de um trabalho.", "Do trabalho externo, depois de parado."}));
    }
    QCOMPARE(textosDosAvisos(), QStringList{"Fora de um trabalho."});
    // The next work: the one left outside every work is not its own.
    {
        const AvisosDoTrabalho seguinte;
        avisar(QStringLiteral("Do trabalho seguinte."));
    }
    QCOMPARE(textosDosAvisos(), QStringList{"Fora de um trabalho."});
    QCOMPARE(caixasDe(janela).size(), 1);
    Aplicacao::fecharJanelasModais();
    QCOMPARE(segura.vezes, 0);
}

// A work that an exception leaves, or whose window is closed while it runs, takes its notices with it.
void TstMensagemEspecial::avisosDoTrabalhoQueFalha()
{
    const CaixaQueSegura segura;
    QWidget janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    struct Falha {
    };
    bool escapou = false;
    try {
        const AvisosDoTrabalho trabalho;
        dentroDeUmTrabalho([] {
            ShowMessageEspecial(QStringLiteral("Aviso."), TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0,
                                Botao::Ok);
        });
        QCOMPARE(avisosSemEsperaAbertos().size(), 1);
        throw Falha{};
    } catch (const Falha &) {
        escapou = true;
    }
    QVERIFY(escapou);
    QCOMPARE(avisosSemEsperaAbertos().size(), 0);
    QCOMPARE(caixasDe(janela).size(), 0);

    // The window closed with the work's notice on screen, the work still running: nothing is left to close.
    auto *outra = new QWidget;
    outra->show();
    QApplication::setActiveWindow(outra);
    QVERIFY(QTest::qWaitForWindowActive(outra));
    {
        const AvisosDoTrabalho trabalho;
        dentroDeUmTrabalho([] {
            ShowMessageEspecial(QStringLiteral("Aviso."), TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0,
                                Botao::Ok);
        });
        QCOMPARE(caixasDe(*outra).size(), 1);
        delete outra;
        QCOMPARE(avisosSemEsperaAbertos().size(), 0);
    }
    QCOMPARE(avisosSemEsperaAbertos().size(), 0);
    QCOMPARE(segura.vezes, 0);
}

// The screen tests' box helper polls for the box it must close. A case whose box was closed by something
// else (the case ended early) must leave nothing polling behind it: the next case's box is that case's own.
void TstMensagemEspecial::caixasModaisNaoPassamDoCaso()
{
    NotificadorGravador n;
    NotificadorNoEscopo escopo(&n);
    {
        CaixasModais caixas;
        caixas.instalar(n);
        aoAbrirCaixa([](QMessageBox *caixa) { caixa->done(QMessageBox::Ok); });
        notificador().mensagem(QStringLiteral("Fechada antes que o ajudante a visse."));
        QCOMPARE(caixas.mostradas, 1);
        QCOMPARE(caixas.comFoco, 0);
    }
    QMessageBox proxima(QMessageBox::Information, QStringLiteral("Atenção"), QStringLiteral("Do caso seguinte"),
                        QMessageBox::Ok);
    bool aberta = false;
    QTimer::singleShot(500, &proxima, [&] {
        aberta = proxima.isVisible();
        proxima.done(QMessageBox::Ok);
    });
    proxima.exec();
    QVERIFY2(aberta, "a caixa do caso seguinte foi fechada pelo ajudante de um caso já terminado");
}

// A click, a key or the window manager's close that reaches a modal box as it opens was meant for what was
// there before (the notice beside a load, closed as the load ended and its closing message opened in its
// place): the box takes none of them in its first moment (ESPERA_ENTRADA_CAIXA_MS) and stays open; the same
// input once the moment has passed answers it. The program's own answers (a button's click(), close(), the
// cancel of the modal windows) are taken at once.
void TstMensagemEspecial::entradaNoPrimeiroMomento_data()
{
    QTest::addColumn<QList<Botao>>("botoes");
    QTest::addColumn<Botao>("padrao");
    QTest::addColumn<QString>("acao");
    // The box answered by the action done as soon as it is on screen.
    QTest::addColumn<bool>("respondidaLogo");
    QTest::addColumn<Botao>("resultado");

    const QList<Botao> ok{Botao::Ok};
    const QList<Botao> simNao{Botao::Sim, Botao::Nao};
    // clang-format off
    QTest::newRow("OK, clique")                   << ok     << Botao::Ok  << "clique:OK"     << false << Botao::Ok;
    QTest::newRow("OK, Return")                   << ok     << Botao::Ok  << "Return"        << false << Botao::Ok;
    QTest::newRow("OK, Enter")                    << ok     << Botao::Ok  << "Enter"         << false << Botao::Ok;
    QTest::newRow("OK, Espaço")                   << ok     << Botao::Ok  << "Space"         << false << Botao::Ok;
    QTest::newRow("OK, Esc")                      << ok     << Botao::Ok  << "Esc"           << false << Botao::Ok;
    QTest::newRow("Sim/Não, clique em Sim")       << simNao << Botao::Nao << "clique:&Sim"   << false << Botao::Sim;
    QTest::newRow("Sim/Não, Return no padrão")    << simNao << Botao::Nao << "Return"        << false << Botao::Nao;
    QTest::newRow("Sim/Não, Espaço no padrão")    << simNao << Botao::Sim << "Space"         << false << Botao::Sim;
    QTest::newRow("Sim/Não, Alt+S")               << simNao << Botao::Nao << "Alt+S"         << false << Botao::Sim;
    QTest::newRow("Sim/Não, Esc")                 << simNao << Botao::Sim << "Esc"           << false << Botao::Nao;
    QTest::newRow("Sim/Não, click() do programa") << simNao << Botao::Nao << "programa:&Sim" << true  << Botao::Sim;
    QTest::newRow("Sim/Não, parada de fora")      << simNao << Botao::Sim << "cancelar"      << true  << Botao::Cancelar;
    QTest::newRow("OK, fechar da janela")         << ok     << Botao::Ok  << "fechar da janela" << false << Botao::Ok;
    QTest::newRow("Sim/Não, fechar da janela")    << simNao << Botao::Sim << "fechar da janela" << false << Botao::Nao;
    QTest::newRow("Sim/Não, close() do programa") << simNao << Botao::Sim << "fechar pelo programa" << true  << Botao::Nao;
    // clang-format on
}

void TstMensagemEspecial::entradaNoPrimeiroMomento()
{
    QFETCH(QList<Botao>, botoes);
    QFETCH(Botao, padrao);
    QFETCH(QString, acao);
    QFETCH(bool, respondidaLogo);
    QFETCH(Botao, resultado);

    QWidget janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    bool logo = false;
    bool depois = true;
    aoAbrirCaixa([&](QMessageBox *caixa) {
        const QPointer<QMessageBox> c = caixa;
        agirNaCaixa(caixa, acao);
        logo = respondendo(c);
        if (logo)
            return;
        // Again once the moment has passed; a box that still takes nothing is closed, for the case to fail.
        QTimer::singleShot(ESPERA_ENTRADA_CAIXA_MS + 100, caixa, [&, c] {
            agirNaCaixa(c, acao);
            depois = respondendo(c);
            if (!depois)
                c->done(QMessageBox::Ok);
        });
    });
    const Botao r = ShowMessageEspecial(QStringLiteral("A geração terminou."), TipoMensagem::Informacao,
                                        botoes, {}, {}, 0, padrao);
    QVERIFY2(logo == respondidaLogo, respondidaLogo ? "a resposta do programa não fechou a caixa"
                                                    : "a caixa tomou a entrada do seu primeiro momento");
    QVERIFY2(depois, "a caixa não tomou a entrada depois do seu primeiro momento");
    QCOMPARE(r, resultado);
}

} // namespace

QTEST_MAIN(TstMensagemEspecial)
#include "tst_mensagemespecial.moc"
