// The program's application object: exceptions that escape an event handler reach the program-wide
// handler and the loop goes on; a request to end the program ends it only once no dialog is open and the
// main loop runs (also when it was made before the loop started); SIGTERM closes the program as if its
// window were closed, with a dialog open and a work area editing a row in the window, and asks nothing.
// The signals are taken as the program takes them, through the watcher started first in main, and sent to
// the process as the desktop sends them; the database attached through the program's own call keeps its
// attachment (the client library's handlers, installed at the attach, never run).

#include "Aplicacao.h"
#include "ApoioBanco.h"
#include "AppException.h"
#include "BaseDados.h"
#include "Encerramento.h"
#include "ErroAplicacao.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "LacoComLimite.h"
#include "Notificador.h"
#include "SinaisComoNoPrograma.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

// A work area that counts the closes asked of it.
class AreaContada : public QWidget
{
  public:
    int fechamentos = 0;

  protected:
    void closeEvent(QCloseEvent *evento) override
    {
        ++fechamentos;
        evento->accept();
    }
};

class TstAplicacao : public QObject
{
    Q_OBJECT

    NotificadorGravador m_notificador;

    // Runs the main loop; a loop that does not end within the limit fails the test instead of hanging.
    static int executarComLimite() { return executarLacoComLimite(20000); }

  private slots:
    void init()
    {
        m_notificador.registros.clear();
        definirNotificador(&m_notificador);
    }
    void cleanup() { definirNotificador(nullptr); }

    // Qt's own dialogs speak Portuguese; every window carries the program's name and icon.
    void portuguesNomeEIcone()
    {
        QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(botoes.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fechar"));
        QFileDialog pasta(nullptr, QStringLiteral("Selecione onde o Arquivo será Gerado"));
        pasta.setOption(QFileDialog::DontUseNativeDialog);
        QStringList legendas;
        for (const QPushButton *b : pasta.findChildren<QPushButton *>())
            legendas << b->text();
        QVERIFY2(legendas.contains(QStringLiteral("Cancelar")), qPrintable(legendas.join(QLatin1Char(','))));
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));

        QCOMPARE(QCoreApplication::applicationName(), Aplicacao::NOME);
        const QImage icone = Aplicacao::iconePrograma().pixmap(32).toImage();
        QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(), icone);
        QDialog dialogo;
        QCOMPARE(dialogo.windowIcon().pixmap(32).toImage(), icone);
    }

    // A write to a connection whose other end went (the X server's, gone with the session) fails with
    // EPIPE; it does not end the program by SIGPIPE with the database still attached.
    void escritaEmConexaoFechadaNaoEncerra()
    {
        int par[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, par), 0);
        ::close(par[1]);
        const char byte = 0;
        QCOMPARE(::write(par[0], &byte, 1), ssize_t(-1));
        QCOMPARE(errno, EPIPE);
        ::close(par[0]);
    }

    void excecaoDeEventoVaiAoTratador()
    {
        instalarAppException();
        QObject alvo;
        bool continuou = false;
        QTimer::singleShot(0, &alvo, [] { throw ErroAplicacao(QStringLiteral("Falhou ao abrir a tela.")); });
        QTimer::singleShot(0, &alvo, [&continuou] {
            continuou = true;
            QCoreApplication::quit();
        });
        QCOMPARE(executarComLimite(), 0);
        QVERIFY(continuou);
        QCOMPARE(m_notificador.registros.size(), 1);
        QVERIFY2(m_notificador.registros[0].texto.contains(QStringLiteral("Falhou ao abrir a tela.")),
                 qPrintable(m_notificador.registros[0].texto));
    }

    void encerramentoAntesDoLaco()
    {
        solicitarEncerramento();
        QCOMPARE(executarComLimite(), 0);
    }

    // The start-up runs before the main loop, and its messages are dialogs: a request made while one is
    // open must neither close it nor be lost once the main loop starts.
    void encerramentoPedidoComDialogoAntesDoLaco()
    {
        QDialog dialogo;
        QMetaObject::invokeMethod(
            &dialogo,
            [&dialogo] {
                solicitarEncerramento();
                QMetaObject::invokeMethod(&dialogo, &QDialog::accept, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        dialogo.exec();
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(executarComLimite(), 0);
    }

    void encerramentoEsperaODialogo()
    {
        bool aceito = false;
        QTimer::singleShot(0, [&aceito] {
            QDialog dialogo;
            QMetaObject::invokeMethod(
                &dialogo,
                [&dialogo] {
                    solicitarEncerramento();
                    QMetaObject::invokeMethod(&dialogo, &QDialog::accept, Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
            dialogo.exec();
            aceito = dialogo.result() == QDialog::Accepted;
        });
        QCOMPARE(executarComLimite(), 0);
        QVERIFY(aceito);
    }

    // SIGTERM during the start-up, with one of its dialogs open before the main loop runs: the dialog is
    // cancelled and the main loop, once it starts, ends at once.
    void sinalTerminoDuranteOInicio()
    {
        QDialog dialogo;
        QTimer::singleShot(0, &dialogo, [] { ::kill(::getpid(), SIGTERM); });
        QCOMPARE(dialogo.exec(), int(QDialog::Rejected));
        QCOMPARE(executarComLimite(), 0);
    }

    // A stop from outside while a work runs with notices open beside it (a refused click of the bar during a
    // load): the notices hold nothing, the windows and they are closed, the main loop ends; a message asked
    // for afterwards goes to standard error.
    void encerramentoComAvisosAbertos()
    {
        const AcaoEncerramentoNoEscopo escopo([] {});
        QMainWindow janela;
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QList<QPointer<QMessageBox>> avisos;
        Botao depois = Botao::Nenhum;
        QTimer::singleShot(0, &janela, [&] {
            bool feito = false;
            QMetaObject::invokeMethod(
                &janela,
                [&] {
                    for (const QString &texto :
                         {QStringLiteral("Primeiro aviso."), QStringLiteral("Segundo aviso.")})
                        ShowMessageEspecial(texto, TipoMensagem::Aviso, {Botao::Ok}, {}, {}, 0, Botao::Ok);
                    for (QMessageBox *c : janela.findChildren<QMessageBox *>())
                        avisos << c;
                    qobject_cast<Aplicacao *>(qApp)->encerrarPorPedidoExterno();
                    depois = ShowMessageEspecial(QStringLiteral("Depois."), TipoMensagem::Aviso, {Botao::Ok},
                                                 {}, {}, 0, Botao::Ok);
                    feito = true;
                },
                Qt::QueuedConnection);
            // The work lets the window's events run until it is stopped.
            while (!feito)
                Aplicacao::processarEventos();
        });
        QCOMPARE(executarComLimite(), 0);
        QCOMPARE(avisos.size(), 2);
        for (const QPointer<QMessageBox> &a : std::as_const(avisos))
            QVERIFY(!a || !a->isVisible());
        QCOMPARE(depois, Botao::Cancelar);
        QVERIFY(!janela.isVisible());
    }

    // The desktop's log-out sends SIGTERM: the dialog on screen is cancelled (and a message asked for
    // after it does not hold the program), the work area and the window are closed, and the main loop
    // ends normally, so that what main() owns (the data module) is destroyed in order. A row being edited
    // in the work area is discarded without its question, which would hold the program until answered.
    // The database, attached as the data module attaches it, still answers afterwards: the client
    // library's handlers did not shut it down. Last, since the request to end the program it leaves
    // behind would end the next test's loop.
    void sinalTerminoFechaComoAJanela()
    {
        prepararTravasFirebird();
        // Named here: the default name takes the application's, whose "/" would make it a folder.
        QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/tst_aplicacao-XXXXXX"));
        const QString arquivo = copiarBancoModelo(pasta.path());
        QVERIFY(!arquivo.isEmpty());
        ConfiguracaoConexao c;
        c.banco = arquivo;
        c.usuario = QStringLiteral("SYSDBA");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("sinal"));
        const auto remover = qScopeGuard([&db] {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("sinal"));
        });
        abrirBanco(db, c);

        QMainWindow janela;
        auto *area = new QMdiArea(&janela);
        janela.setCentralWidget(area);
        auto *trabalho = new AreaContada;
        auto *edicao = new FormEdicao(trabalho);
        edicao->editar();
        QMdiSubWindow *sub = area->addSubWindow(trabalho);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        janela.show();
        sub->show();

        int resultado = -1;
        int depois = -1;
        QTimer::singleShot(0, [&] {
            QDialog dialogo(&janela);
            QTimer::singleShot(0, &dialogo, [] { ::kill(::getpid(), SIGTERM); });
            resultado = dialogo.exec();
            // The caller goes on as after a cancel; what it opens next returns at once.
            QMessageBox aviso(QMessageBox::Information, QStringLiteral("Aviso"), QStringLiteral("Depois"),
                              QMessageBox::Ok, &janela);
            depois = aviso.exec();
        });
        QCOMPARE(executarComLimite(), 0);
        QCOMPARE(resultado, int(QDialog::Rejected));
        QVERIFY(depois != -1);
        QCOMPARE(trabalho->fechamentos, 1);
        QVERIFY(!janela.isVisible());
        for (const NotificadorGravador::Registro &r : std::as_const(m_notificador.registros))
            QVERIFY2(!r.pergunta, qPrintable(r.texto));
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")) && q.next(),
                 qPrintable(q.lastError().text()));
    }
};

int main(int argc, char *argv[])
{
    // First, as the program does.
    if (!vigiarSinaisComoNoPrograma()) {
        std::fputs("a vigia dos sinais de término não começou\n", stderr);
        return 1;
    }
    Aplicacao app(argc, argv);
    TstAplicacao t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_aplicacao.moc"
