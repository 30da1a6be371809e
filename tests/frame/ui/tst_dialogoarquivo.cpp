// The file and folder choosers: Portuguese captions and type names, and a folder typed in the name field
// chosen as it is.
#include "DialogoArquivo.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the chooser in two ways: a folder path put in the name field and accepted must come back
// from escolhido() as that very folder, and the captions and type names must be Portuguese in both
// folder and file mode. Each case builds its dialog on a temporary folder of its own.
class TstDialogoArquivo : public QObject
{
    Q_OBJECT

  private slots:
    void pastaDigitada_data()
    {
        QTest::addColumn<QString>("digitado"); // "<abs>" stands for the temporary folder
        QTest::addColumn<QString>("esperado"); // relative to the temporary folder
        QTest::newRow("caminho inteiro") << "<abs>/destino" << "destino";
        QTest::newRow("relativo à pasta mostrada") << "destino/interna" << "destino/interna";
    }
    void pastaDigitada()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("destino/interna")));
        // The temporary path is known only at run time, so the data row carries a mark that is
        // replaced here.
        digitado.replace(QStringLiteral("<abs>"), dir.path());

        DialogoArquivo d(nullptr, QStringLiteral("Selecione"), dir.path(), true);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // This is the object name Qt gives the name field of its own widget dialog; a native
        // system dialog would have no such child.
        auto *campo = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(campo);
        campo->setText(digitado);
        d.accept();
        QVERIFY(!d.isVisible());
        // A relative text is resolved against the folder shown, not the process's working folder.
        QCOMPARE(d.escolhido(), QDir::cleanPath(dir.path() + QLatin1Char('/') + esperado));
    }

    void legendasEmPortugues()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        for (const bool pasta : {true, false}) {
            DialogoArquivo d(nullptr, QString(), dir.path(), pasta, QStringLiteral("Arquivos PDF (*.pdf)"));
            QCOMPARE(d.labelText(QFileDialog::FileName),
                     pasta ? QStringLiteral("Pasta:") : QStringLiteral("Nome do arquivo:"));
            QCOMPARE(d.labelText(QFileDialog::Reject), QStringLiteral("Cancelar"));
            QCOMPARE(d.iconProvider()->type(QFileInfo(dir.path() + QStringLiteral("/sub"))), QStringLiteral("Pasta"));
            // The file does not exist, so its type name can come only from the suffix.
            QCOMPARE(d.iconProvider()->type(QFileInfo(QStringLiteral("/x/nota.pdf"))), QStringLiteral("Arquivo pdf"));
            // No caption of the dialog left in English.
            for (const QLabel *l : d.findChildren<QLabel *>())
                for (const char *ingles : {"Folder", "Directory", "File name", "Look in", "Files of type"})
                    QVERIFY2(!l->text().contains(QLatin1String(ingles)), qPrintable(l->text()));
        }
    }
};

} // namespace

QTEST_MAIN(TstDialogoArquivo)
#include "tst_dialogoarquivo.moc"
