// The NF-e key tool: a valid key in blue, a wrong one in red after the routine's own box, the answer
// emptied by any change, and no 45th character.
#include "Funcoes.h"
#include "Notificador.h"
#include "UValidaChaveNFe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class TstValidaChaveNFe : public QObject
{
    Q_OBJECT

    NotificadorGravador m_notificador;

    // A valid key: Mato Grosso, May 2017, a valid CNPJ, model 55, check digit 6.
    static QString chaveValida() { return QStringLiteral("51170511222333000181550010000001231123456786"); }

  private slots:
    void valida()
    {
        NotificadorNoEscopo escopo(&m_notificador);
        TFrmValidaChaveNFe f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Validar Chave da NF-e"));
        QCOMPARE(f.LabResposta->text(), QStringLiteral("..."));
        QCOMPARE(f.BtnConfirma->text(), QStringLiteral("Validar"));
        f.EditChave->setText(chaveValida());
        f.BtnConfirma->click();
        QCOMPARE(f.LabResposta->text(), QStringLiteral("Chave Validada com Sucesso!"));
        QVERIFY(f.LabResposta->styleSheet().contains(QStringLiteral("blue")));
        QVERIFY(m_notificador.registros.isEmpty());

        // One more character: the answer goes at once and the editor takes no 45th character.
        QTest::keyClick(f.EditChave, Qt::Key_End);
        QTest::keyClick(f.EditChave, Qt::Key_1);
        QCOMPARE(f.EditChave->text().size(), 44);
        f.EditChave->setText(f.EditChave->text().left(43));
        QVERIFY(f.LabResposta->text().isEmpty());
    }

    // Enter in the key's editor validates it: "Validar" is the tool's default button.
    void enterValida()
    {
        NotificadorNoEscopo escopo(&m_notificador);
        TFrmValidaChaveNFe f;
        QVERIFY(f.BtnConfirma->isDefault());
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.EditChave->setFocus();
        f.EditChave->setText(chaveValida());
        QTest::keyClick(f.EditChave, Qt::Key_Return);
        QCOMPARE(f.LabResposta->text(), QStringLiteral("Chave Validada com Sucesso!"));
        QVERIFY(f.isVisible());
    }

    void invalida()
    {
        NotificadorNoEscopo escopo(&m_notificador);
        m_notificador.registros.clear();
        TFrmValidaChaveNFe f;
        f.EditChave->setText(chaveValida().left(43));
        f.BtnConfirma->click();
        QCOMPARE(m_notificador.registros.size(), 1);
        QVERIFY(m_notificador.registros[0].texto.startsWith(QStringLiteral("Chave da NF-e precisa conter 44 caracteres.")));
        QCOMPARE(f.LabResposta->text(), QStringLiteral("Chave Inválida!"));
        QVERIFY(f.LabResposta->styleSheet().contains(QStringLiteral("red")));
    }
};

} // namespace

QTEST_MAIN(TstValidaChaveNFe)
#include "tst_validachavenfe.moc"
