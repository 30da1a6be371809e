// The dimmed backdrop of modal dialogs, the wait notice and the release-notes window.
#include "AguardeVista.h"
#include "Aplicacao.h"
#include "FuncoesTela.h"
#include "Fundo.h"
#include "Noticias.h"
#include "NotificadorTelas.h"
#include "ResultadoModal.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A dialog that does something as soon as it is shown (from its own modal loop).
class DialogoTeste : public QDialog
{
  public:
    std::function<void(DialogoTeste *)> aoMostrar;
    int vezesMostrado = 0;

  protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++vezesMostrado;
        if (aoMostrar)
            QTimer::singleShot(0, this, [this] { aoMostrar(this); });
    }
};

TFrmFundoBase *fundoDoNivel(int nivel)
{
    TFrmFundoBase *const fundos[] = {FrmFundo, FrmFundo2, FrmFundo3, FrmFundo4, FrmFundo5};
    return fundos[nivel];
}

class TstJanelasPequenas : public QObject
{
    Q_OBJECT

  private slots:
    void fundoDevolveOResultadoDoDialogo_data();
    void fundoDevolveOResultadoDoDialogo();
    void pilhaDeCincoFundos();
    void aguardeMostraBarraConformeMaximo_data();
    void aguardeMostraBarraConformeMaximo();
    void notificadorAguarde();
    void notificadorContaOsEventos();
    void aguardeSaiDaFrenteDosDialogos();
    void noticias();
};

void TstJanelasPequenas::fundoDevolveOResultadoDoDialogo_data()
{
    QTest::addColumn<int>("resultadoDialogo");
    QTest::addColumn<int>("esperado");
    QTest::newRow("ok") << int(ResultadoModal::Ok) << int(ResultadoModal::Ok);
    QTest::newRow("não") << int(ResultadoModal::Nao) << int(ResultadoModal::Nao);
    // A dialog that ends with no result only closes the backdrop: Cancel.
    QTest::newRow("zero") << int(ResultadoModal::Nenhum) << int(ResultadoModal::Cancelar);
}

void TstJanelasPequenas::fundoDevolveOResultadoDoDialogo()
{
    QFETCH(int, resultadoDialogo);
    QFETCH(int, esperado);

    auto *dialogo = new DialogoTeste;
    QPointer<DialogoTeste> vivo(dialogo);
    bool fundoVisto = false;
    dialogo->aoMostrar = [&](DialogoTeste *d) {
        fundoVisto = FrmFundo && FrmFundo->isVisible() && FrmFundo->X == d &&
                     qFuzzyCompare(FrmFundo->windowOpacity(), 200.0 / 255.0) && !FrmFundo2;
        definirTag(d, 42);
        d->done(resultadoDialogo);
    };
    QVERIFY(!FrmFundo);
    const int r = FormBackShowModal(dialogo);
    QCOMPARE(r, esperado);
    QVERIFY(fundoVisto);
    QCOMPARE(dialogo->vezesMostrado, 1);
    // The backdrop is gone; the dialog is still the caller's, to read and to free.
    QVERIFY(!FrmFundo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(vivo);
    QCOMPARE(tagDe(dialogo), 42);
    delete dialogo;
}

void TstJanelasPequenas::pilhaDeCincoFundos()
{
    // Each dialog opens the next one over a new backdrop; the sixth finds no backdrop free.
    DialogoTeste dialogos[6];
    QList<int> resultados(6, -1);
    QList<int> intervalos;
    QStringList classes;
    std::function<void(int)> abrir = [&](int nivel) {
        if (nivel < 5) {
            dialogos[nivel].aoMostrar = [&, nivel](DialogoTeste *d) {
                TFrmFundoBase *f = fundoDoNivel(nivel);
                intervalos.append(f ? f->Timer1.interval() : -1);
                classes.append(f ? QString::fromLatin1(f->metaObject()->className()) : QString());
                abrir(nivel + 1);
                d->accept();
            };
        }
        resultados[nivel] = FormBackShowModal(&dialogos[nivel]);
    };
    abrir(0);

    QCOMPARE(resultados, (QList<int>{1, 1, 1, 1, 1, 0}));
    QCOMPARE(dialogos[5].vezesMostrado, 0);
    QCOMPARE(intervalos, (QList<int>{100, 100, 100, 50, 50}));
    QCOMPARE(classes, (QStringList{"TFrmFundo", "TFrmFundo2", "TFrmFundo3", "TFrmFundo4", "TFrmFundo5"}));
    for (int i = 0; i < 5; ++i)
        QVERIFY(!fundoDoNivel(i));

    // Once they are closed the stack is free again.
    DialogoTeste outro;
    outro.aoMostrar = [](DialogoTeste *d) { d->accept(); };
    QCOMPARE(FormBackShowModal(&outro), int(ResultadoModal::Ok));
}

void TstJanelasPequenas::aguardeMostraBarraConformeMaximo_data()
{
    QTest::addColumn<int>("maximo");
    QTest::addColumn<bool>("barraVisivel");
    QTest::newRow("máximo de projeto") << 1 << false;
    QTest::newRow("máximo 100") << 100 << true;
    QTest::newRow("máximo 0") << 0 << true;
}

void TstJanelasPequenas::aguardeMostraBarraConformeMaximo()
{
    QFETCH(int, maximo);
    QFETCH(bool, barraVisivel);

    frmAguardeVista = new TfrmAguardeVista;
    QCOMPARE(frmAguardeVista->PROGRESS->maximum(), 1);
    QCOMPARE(frmAguardeVista->PROGRESS->value(), 0);
    frmAguardeVista->PROGRESS->setMaximum(maximo);
    frmAguardeVista->lblCaption->setText(QStringLiteral("outro texto"));
    frmAguardeVista->show();
    frmAguardeVista->Img->repaint();
    QCOMPARE(frmAguardeVista->PROGRESS->isVisible(), barraVisivel);
    QCOMPARE(frmAguardeVista->lblCaption->text(), QStringLiteral("Aguarde..."));
    QVERIFY(frmAguardeVista->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(qFuzzyCompare(frmAguardeVista->windowOpacity(), 220.0 / 255.0));
    delete frmAguardeVista;
    QVERIFY(!frmAguardeVista);
}

void TstJanelasPequenas::notificadorAguarde()
{
    NotificadorTelas n;
    n.aguarde(QStringLiteral("Gerando arquivos..."));
    QVERIFY(frmAguardeVista);
    QVERIFY(frmAguardeVista->isVisible());
    QCOMPARE(frmAguardeVista->lblCaption->text(), QStringLiteral("Gerando arquivos..."));
    TfrmAguardeVista *mesmo = frmAguardeVista;
    n.aguarde(QStringLiteral("Conferindo chaves..."));
    QCOMPARE(frmAguardeVista, mesmo);
    QCOMPARE(frmAguardeVista->lblCaption->text(), QStringLiteral("Conferindo chaves..."));
    n.aguarde(QString());
    QVERIFY(!frmAguardeVista);

    // A notice that a form opened itself is the form's to free.
    frmAguardeVista = new TfrmAguardeVista;
    n.aguarde(QString());
    QVERIFY(frmAguardeVista);
    delete frmAguardeVista;
}

// The events the screens' notifier runs (its own pass and the wait notice's) go through
// Aplicacao::processarEventos: while they run, the main window frees no work area.
void TstJanelasPequenas::notificadorContaOsEventos()
{
    NotificadorTelas n;
    int processamentos = -1;
    QTimer::singleShot(0, [&] { processamentos = Aplicacao::processamentosEmCurso(); });
    n.processarEventos();
    QCOMPARE(processamentos, 1);
    processamentos = -1;
    QTimer::singleShot(0, [&] { processamentos = Aplicacao::processamentosEmCurso(); });
    n.aguarde(QStringLiteral("Aguarde..."));
    QCOMPARE(processamentos, 1);
    n.aguarde(QString());
    QCOMPARE(Aplicacao::processamentosEmCurso(), 0);
}

void TstJanelasPequenas::aguardeSaiDaFrenteDosDialogos()
{
    // A form that is already open (the one that shows the notice) stays under it.
    QDialog formulario;
    formulario.setModal(true);
    formulario.show();
    NotificadorTelas n;
    n.aguarde(QStringLiteral("Aguarde..."));
    QVERIFY(frmAguardeVista && frmAguardeVista->isVisible());
    QVERIFY(!(frmAguardeVista->windowFlags() & Qt::WindowStaysOnTopHint));

    // A message box: the notice is away while it is open (also when asked for again meanwhile) and back
    // after it.
    bool visivelNaMensagem = true;
    bool visivelAoPedirDeNovo = true;
    QTimer::singleShot(0, [&] {
        QWidget *caixa = QApplication::activeModalWidget();
        visivelNaMensagem = frmAguardeVista->isVisible() || !frmAguardeVista->afastado();
        n.aguarde(QStringLiteral("Aguarde..."));
        visivelAoPedirDeNovo = frmAguardeVista->isVisible();
        if (caixa)
            caixa->close();
    });
    n.mensagem(QStringLiteral("Arquivos Gerados com Sucesso!"), TipoMensagem::Informacao,
               QStringLiteral("OK"));
    QVERIFY(!visivelNaMensagem);
    QVERIFY(!visivelAoPedirDeNovo);
    QVERIFY(frmAguardeVista->isVisible());

    // A dialog of its own (the folder choice of a pre-check), opened from inside another one.
    bool visivelNoDialogo = true;
    bool visivelNoSegundo = true;
    bool visivelAoVoltar = true;
    QDialog pasta;
    QDialog segundo;
    QTimer::singleShot(0, [&] {
        visivelNoDialogo = frmAguardeVista->isVisible();
        QTimer::singleShot(0, [&] {
            visivelNoSegundo = frmAguardeVista->isVisible();
            segundo.reject();
        });
        segundo.exec();
        visivelAoVoltar = frmAguardeVista->isVisible();
        pasta.reject();
    });
    pasta.exec();
    QVERIFY(!visivelNoDialogo);
    QVERIFY(!visivelNoSegundo);
    QVERIFY(!visivelAoVoltar);
    QVERIFY(frmAguardeVista->isVisible());

    // Freed by its caller while a dialog is open: nothing is left behind.
    QDialog ultimo;
    QTimer::singleShot(0, [&] {
        n.aguarde(QString());
        ultimo.reject();
    });
    ultimo.exec();
    QVERIFY(!frmAguardeVista);
}

void TstJanelasPequenas::noticias()
{
    QMdiArea area;
    auto *noticias = new TFrmNoticias;
    QPointer<TFrmNoticias> vivo(noticias);
    QPointer<QMdiSubWindow> sub(area.addSubWindow(noticias));
    sub->showMaximized();
    area.show();
    QCOMPARE(noticias->windowTitle(), QStringLiteral("Ultimas Alterações"));
    QCOMPARE(noticias->LabTitulo->text(), QStringLiteral("Ultimas Alterações"));
    QCOMPARE(noticias->BtnFechar->text(), QStringLiteral("Fechar"));
    QVERIFY(noticias->Memo->isReadOnly());
    QVERIFY(noticias->Memo->toPlainText().contains(QStringLiteral("=> ")));

    noticias->BtnFechar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!sub);
    QVERIFY(!vivo);
    QVERIFY(area.subWindowList().isEmpty());

    // A window of its own goes when it closes.
    auto *sozinha = new TFrmNoticias;
    QPointer<TFrmNoticias> viva(sozinha);
    sozinha->show();
    sozinha->BtnFechar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!viva);
}

} // namespace

QTEST_MAIN(TstJanelasPequenas)
#include "tst_janelaspequenas.moc"
