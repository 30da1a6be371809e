// The holder of a dialog that a routine shows modally (DialogoLocal). The window the dialog belongs to, freed
// while the dialog's loop runs, takes the dialog along once: exec() answers Rejected and the holder neither
// frees the dialog again nor touches anything else. With its window alive, an accepted dialog is read after
// exec() and freed when the holder leaves its scope. The same freeing with the dialog on the stack, as the
// screens held their dialogs before, ends the process (shown in a process of its own).
#include "DialogoLocal.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{

// Set in the process that runs the dialog on the stack.
const char *const NA_PILHA = "APLIC_TESTE_DIALOGO_NA_PILHA";

// A dialog with a value a caller reads after an accepted exec().
class DialogoComValor : public QDialog
{
  public:
    explicit DialogoComValor(QWidget *parent, QString valor) : QDialog(parent), m_valor(std::move(valor)) {}
    QString valor() const { return m_valor; }

  private:
    QString m_valor;
};

class TstDialogoLocal : public QObject
{
    Q_OBJECT

  private slots:
    void janelaLiberadaNoLaco_data()
    {
        QTest::addColumn<bool>("moldura"); // the frame around the dialog's window goes, not the window itself
        QTest::addColumn<bool>("adotado"); // the dialog came from a factory
        // clang-format off
        QTest::newRow("janela")                  << false << false;
        QTest::newRow("moldura da janela")       << true  << false;
        QTest::newRow("janela, vindo de fábrica") << false << true;
        // clang-format on
    }
    // A work area in a frame of the main window, with a control beside it; the dialog belongs to the work
    // area. A plain delete of the work area (or of its frame) inside the dialog's loop.
    void janelaLiberadaNoLaco()
    {
        QFETCH(bool, moldura);
        QFETCH(bool, adotado);
        QWidget principal;
        QPointer<QWidget> quadro = new QWidget(&principal);
        QPointer<QWidget> area = new QWidget(quadro);
        const QPointer<QLineEdit> vizinho = new QLineEdit(&principal);
        principal.show();
        QWidget *liberar = moldura ? quadro.data() : area.data();

        int destruicoes = 0;
        int resultado = -1;
        bool vivo = true;
        {
            auto dlg =
                adotado ? DialogoLocal<QDialog>::adotar(new QDialog(area)) : DialogoLocal<QDialog>(area);
            QVERIFY(dlg.vivo());
            connect(dlg.dialogo(), &QObject::destroyed, this, [&destruicoes] { ++destruicoes; });
            QTimer::singleShot(0, this, [liberar] { delete liberar; });
            resultado = dlg.exec();
            vivo = dlg.vivo();
            QCOMPARE(dlg.dialogo(), nullptr);
        }
        QCOMPARE(resultado, int(QDialog::Rejected));
        QVERIFY(!vivo);
        QCOMPARE(destruicoes, 1);
        QVERIFY(!area);
        QCOMPARE(quadro.isNull(), moldura);
        QVERIFY(vizinho);
        QCOMPARE(vizinho->parentWidget(), &principal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The window alive: the dialog accepted is read through the holder and goes with the holder's scope, not
    // with its window.
    void aceitoComJanelaViva()
    {
        QWidget janela;
        janela.show();
        int destruicoes = 0;
        QString lido;
        {
            DialogoLocal<DialogoComValor> dlg(&janela, QStringLiteral("EMPRESA 2"));
            QCOMPARE(dlg->parentWidget(), &janela);
            connect(dlg.dialogo(), &QObject::destroyed, this, [&destruicoes] { ++destruicoes; });
            QTimer::singleShot(0, dlg.dialogo(), &QDialog::accept);
            if (dlg.exec() == QDialog::Accepted)
                lido = dlg->valor();
            QVERIFY(dlg.vivo());
            QCOMPARE(destruicoes, 0);
        }
        QCOMPARE(lido, QStringLiteral("EMPRESA 2"));
        QCOMPARE(destruicoes, 1);
        QVERIFY(janela.findChildren<QDialog *>().isEmpty());
    }

    // A factory that made no dialog: nothing is shown and the answer is Rejected.
    void fabricaSemDialogo()
    {
        auto dlg = DialogoLocal<QDialog>::adotar(nullptr);
        QVERIFY(!dlg.vivo());
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }

    // The dialog on the stack of the routine, its window freed inside its loop: the window frees the dialog,
    // which it did not allocate, and the process dies. Run in a process of its own, started here, which
    // takes the first branch.
    void dialogoNaPilhaDerrubaOProcesso()
    {
        if (qEnvironmentVariableIsSet(NA_PILHA)) {
            auto *janela = new QWidget;
            janela->show();
            QDialog dlg(janela);
            QTimer::singleShot(0, [janela] { delete janela; });
            dlg.exec();
            std::fputs("o processo sobreviveu\n", stderr);
            std::fflush(stderr);
            std::_Exit(0);
        }
        // The folder executable names the test and its file before the test function; a test's own
        // executable takes the function alone.
        const QStringList args = QCoreApplication::arguments();
        QStringList argumentos;
        if (QFileInfo(args.first()).fileName() !=
            QFileInfo(QCoreApplication::applicationFilePath()).fileName())
            argumentos << QFileInfo(args.first()).fileName() << QStringLiteral("tst_dialogolocal");
        // Without Qt Test's crash handler: the signal ends the process at once.
        argumentos << QStringLiteral("-nocrashhandler") << QStringLiteral("dialogoNaPilhaDerrubaOProcesso");
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(NA_PILHA), QStringLiteral("1"));
        QProcess filho;
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(), argumentos);
        QVERIFY2(filho.waitForFinished(120000), qPrintable(filho.errorString()));
        const QByteArray saida = filho.readAll();
        // A signal ends it; under AddressSanitizer, the sanitizer's report and its exit code.
        QVERIFY2(filho.exitStatus() == QProcess::CrashExit || filho.exitCode() != 0, saida.constData());
        QVERIFY2(!saida.contains("o processo sobreviveu"), saida.constData());
    }
};

} // namespace

QTEST_MAIN(TstDialogoLocal)
#include "tst_dialogolocal.moc"
