// Every screen a button of the main window opens, on the demo installation and a 1024×768 monitor: a dialog
// fits the screen with its confirm and close buttons in sight, a work area fits the work space across (it
// may scroll down) with its buttons inside it, and no edit field is squeezed below what it shows.

#include "AjusteTela.h"
#include "ConferenciaTela.h"
#include "ProgramaDeTeste.h"
#include "UAnexos.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{

using namespace conferencia_tela;

// Clicks a main-window button for each data row and measures the screen that opens. A modal dialog
// runs its own event loop inside the click, so conferirDialogo, armed on a timer beforehand,
// inspects and closes it; a work-area form is inspected by telaCabe once the click returns. Both
// paths collect faults in m_faltas, which is emptied before each click and judged at the end of
// the row. The program is set up once and shared by the rows, so each must leave its screen
// closed.
class TstTelasLancador : public QObject
{
    Q_OBJECT

    ProgramaDeTeste m_programa;
    // Refers into m_programa, so it must stay declared after it: members are initialized in
    // declaration order.
    NotificadorGravador &m_notificador = m_programa.notificador;
    TFrmPrincipalMT8 *m_janela = nullptr;

    // Checks the dialog now on top and closes it; a fault found is kept for the test to report.
    QStringList m_faltas;
    // Tells a dialog without faults from one that never opened, since m_faltas is empty in both
    // cases.
    bool m_dialogoVisto = false;

    void conferirDialogo()
    {
        // With no modal dialog up yet, the check re-arms itself every 50 ms.
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(50, this, &TstTelasLancador::conferirDialogo);
            return;
        }
        m_dialogoVisto = true;
        const QRect tela = d->screen()->availableGeometry();
        if (!tela.contains(d->frameGeometry()))
            m_faltas << QStringLiteral("%1x%2 fora da tela")
                            .arg(d->frameGeometry().width())
                            .arg(d->frameGeometry().height());
        const QList<QPushButton *> botoes = botoesSaida(d);
        // Without this an empty list would pass the loop below unnoticed.
        if (botoes.isEmpty())
            m_faltas << QStringLiteral("sem botão de confirmar ou fechar");
        for (QPushButton *b : botoes)
            if (!visivel(b) || !tela.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                m_faltas << QStringLiteral("\"%1\" fora de vista").arg(b->text());
        m_faltas << camposEstreitos(d);
        // Comes after the measurements, and ends the dialog's event loop so that the blocked
        // click() in telaCabe can return.
        d->reject();
    }

  private slots:
    void initTestCase()
    {
        AjusteTela::instalar();
        // A failure here makes Qt Test skip the rows, so none of them uses a null m_janela.
        QVERIFY2(m_programa.montar(), qPrintable(m_programa.erro));
        m_janela = &m_programa.janela();
        m_janela->showMaximized();
        // Delivers the events queued by maximizing before the first row measures anything.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!m_janela->fechamentoSolicitado());
    }

    void cleanupTestCase() { m_programa.desmontar(); }

    void telaCabe_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("dialogo");
        // dialogo picks the checking path: true expects a modal dialog, false a child window in
        // the work area.
        const struct {
            const char *botao;
            bool dialogo;
        } telas[] = {{"BtnGerar", false},        {"BtnLRFCidadao", false},     {"BtnEntidade", false},
                     {"BtnTipoOrgao", true},     {"BtnVisualiza", true},       {"BtnLancManual", false},
                     {"BtnReceitas", true},      {"BtnGerais", true},          {"BtnDotacao", true},
                     {"AdvSmoothButton1", true}, {"BtnCadastroGeral", true},   {"BtnCadMaterial", true},
                     {"BtnCatecRestos", true},   {"btnTipoDespesaRPPS", true}, {"BtnAnexos", false}};
        for (const auto &t : telas)
            QTest::newRow(t.botao) << QString::fromLatin1(t.botao) << t.dialogo;
    }
    void telaCabe()
    {
        QFETCH(QString, botao);
        QFETCH(bool, dialogo);
        auto *b = m_janela->findChild<QPushButton *>(botao);
        QVERIFY(b);
        QVERIFY2(b->isEnabled(), "botão desabilitado");
        m_faltas.clear();
        m_dialogoVisto = false;
        m_notificador.registros.clear();
        // Must be armed before the click, which does not return while a modal dialog is open.
        if (dialogo)
            QTimer::singleShot(0, this, &TstTelasLancador::conferirDialogo);
        b->click();
        QCoreApplication::processEvents();
        // Any message notified during the click fails the row, even if the screen opened.
        QVERIFY2(m_notificador.textos().isEmpty(), qPrintable(m_notificador.textos().join(QLatin1Char('|'))));
        if (dialogo) {
            QVERIFY(m_dialogoVisto);
        } else {
            QMdiSubWindow *filho = m_janela->filhoAtivo();
            QVERIFY(filho);
            QWidget *form = filho->widget();
            const QWidget *area = m_janela->areaTrabalho()->viewport();
            // Across the work space; down it may scroll, with every button within the work area's frame.
            if (filho->width() > area->width())
                m_faltas
                    << QStringLiteral("%1 de largura numa área de %2").arg(filho->width()).arg(area->width());
            // Positions are mapped to the subwindow, so a button lying below its visible height
            // counts as a fault.
            for (QPushButton *p : botoesSaida(form))
                if (!filho->rect().contains(QRect(p->mapTo(filho, QPoint(0, 0)), p->size())))
                    m_faltas << QStringLiteral("\"%1\" fora da área").arg(p->text());
            m_faltas << camposEstreitos(form);
            // Closed so that the next row's filhoAtivo() cannot find this window.
            filho->close();
            QCoreApplication::processEvents();
        }
        QVERIFY2(m_faltas.isEmpty(), qPrintable(m_faltas.join(QStringLiteral("; "))));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing flushes the JSON to disk before Qt reads it; the file itself lasts until config is
    // destroyed at the end of main.
    config.close();
    // Must precede QApplication, whose constructor loads the platform plugin and with it the
    // 1024×768 screen.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    TstTelasLancador t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_telaslancador.moc"
