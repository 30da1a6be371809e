// A register freed while its lookup runs. An entity the database lacks, typed in a register and left for a
// control of the main window, opens "Pesquisar Entidades"; the work area that is the register goes at once,
// from inside the lookup's event loop (the main window freeing it). The lookup goes with the register, once,
// and returns as cancelled: nothing is freed twice, the register's code touches nothing of itself after it,
// no message comes, no modal window stays, and the focus ends on the control the user went to.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadastrosRPPSGestao.h"
#include "FormCadastro.h"
#include "Pesquisar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace
{

class TstCadastroLiberadoNaPesquisa : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia());
    }
    void cleanup() { m_amb.liberar(); }

    void entidadeDesconhecidaComCadastroLiberado()
    {
        // The main window: the register as its work area, and a control of its own beside it.
        QWidget principal;
        auto *layout = new QVBoxLayout(&principal);
        QPointer<TFrmCadastro> cadastro = new TFrmCadastro(descricaoRPPSPol());
        cadastro->setWindowFlags(Qt::Widget);
        layout->addWidget(cadastro);
        auto *daJanela = new QLineEdit(&principal);
        layout->addWidget(daJanela);
        mostrar(principal);

        cadastro->BtnIncluir->click();
        QLineEdit *entidade = edit(*cadastro, "ENTIDADE");
        digitar(entidade, QStringLiteral("9"));
        QString titulo;
        int liberacoes = 0;
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&](TFrmPesquisar *d) {
            titulo = d->titulo();
            connect(d, &QObject::destroyed, this, [&liberacoes] { ++liberacoes; });
            delete cadastro.data();
        });
        sair(entidade, daJanela);

        QCOMPARE(titulo, QStringLiteral("Pesquisar Entidades"));
        QVERIFY(!cadastro);
        QCOMPARE(liberacoes, 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(principal.findChildren<QDialog *>().isEmpty());
        QCOMPARE(m_amb.mensagens(), QStringList());
        QApplication::setActiveWindow(&principal);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), daJanela);
    }
};

} // namespace

QTEST_MAIN(TstCadastroLiberadoNaPesquisa)
#include "tst_cadastroliberadonapesquisa.moc"
