// The message dialog with Portuguese captions (ShowMessageEspecial) and the notifier of the screens.
#include "CaixasModais.h"
#include "FuncoesTela.h"
#include "NotificadorTelas.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
    void caixasModaisNaoPassamDoCaso();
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

} // namespace

QTEST_MAIN(TstMensagemEspecial)
#include "tst_mensagemespecial.moc"
