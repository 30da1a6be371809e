// The manual-entry menu against a copy of the template database: the tree of items, the items whose form
// is not built yet shown disabled, a double click or Enter opening the investment register, the messages
// of the items without a form, the reference-folder precondition, and the main window's " Lançto. Manual".
#include "AmbienteTelas.h"
#include "CaixasModais.h"
#include "FormsManuais.h"
#include "ItensListaManual.h"
#include "UListaManual.h"
#include "UPrincipalMT8.h"
#include "URPPSInvest.h"
#include "UValidaChaveNFe.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

class TstListaManual : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Double click on the item of a code.
    static void abrir(TFrmListaManual &f, const QString &codigo)
    {
        f.ListaManual->setCurrentItem(f.item(codigo));
        f.ListaManualDblClick();
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void arvoreDeItens()
    {
        TFrmListaManual f(formsManuais());
        QCOMPARE(f.windowTitle(), QStringLiteral("FrmListaManual"));
        QCOMPARE(f.LblTitulo->text(),
                 QStringLiteral("Lista de Itens para Lançamentos de Registros Manuais Referente ao APLIC"));
        QCOMPARE(f.ListaManual->topLevelItemCount(), 21);
        QCOMPARE(f.item(QStringLiteral("18.00"))->childCount(), 14);
        QCOMPARE(f.item(QStringLiteral("18.01"))->text(0), QStringLiteral("18.01 - Investimento"));
        QCOMPARE(f.item(QStringLiteral("18.01"))->parent(), f.item(QStringLiteral("18.00")));
        // Forms not built yet are in place, disabled; messages and branches are enabled.
        QVERIFY(!f.item(QStringLiteral("18.01"))->isDisabled());
        QVERIFY(!f.item(QStringLiteral("21.00"))->isDisabled());
        QVERIFY(TFrmListaManual({}).item(QStringLiteral("18.02"))->isDisabled());
        QVERIFY(!f.item(QStringLiteral("01.00"))->isDisabled());
        QVERIFY(!f.item(QStringLiteral("02.01"))->isDisabled());
        QVERIFY(!f.item(QStringLiteral("18.00"))->isDisabled());
        QVERIFY(!f.item(QStringLiteral("04.00")));
    }

    void duploCliqueAbreOInvestimento()
    {
        QVERIFY(m_amb.criarReferencia());
        TFrmListaManual f(formsManuais());
        f.show();
        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmRPPSInvest>([&titulo](TFrmRPPSInvest *d) {
            titulo = d->LblTitulo->text();
            d->BtnFechar->click();
        });
        abrir(f, QStringLiteral("18.01"));
        QCOMPARE(titulo, QStringLiteral("Digitação do RPPS Investimento"));
        QVERIFY(m_amb.mensagens().isEmpty());
        // Freed when it closed.
        QVERIFY(f.findChildren<TFrmRPPSInvest *>().isEmpty());

        bool chave = false;
        AmbienteTelas::quandoAbrir<TFrmValidaChaveNFe>([&chave](TFrmValidaChaveNFe *d) {
            chave = true;
            d->BtnFechar->click();
        });
        abrir(f, QStringLiteral("21.00"));
        QVERIFY(chave);
    }

    // Enter on an item, the main keyboard's or the keypad's, does what a double click does: a form opens
    // (and is freed when it closes), a message item shows its message, a branch closes and opens again.
    void enterAbreOItem_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter do teclado numérico") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterAbreOItem()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        const auto enter = [&](QWidget *w) {
            QTest::keyClick(w, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        };
        QVERIFY(m_amb.criarReferencia());
        TFrmListaManual f(formsManuais());
        f.show();
        QApplication::setActiveWindow(&f);
        f.ListaManual->setFocus();

        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmRPPSInvest>([&titulo](TFrmRPPSInvest *d) {
            titulo = d->LblTitulo->text();
            d->BtnFechar->click();
        });
        f.ListaManual->setCurrentItem(f.item(QStringLiteral("18.01")));
        enter(f.ListaManual);
        QCOMPARE(titulo, QStringLiteral("Digitação do RPPS Investimento"));
        QVERIFY(f.findChildren<TFrmRPPSInvest *>().isEmpty());
        QVERIFY(m_amb.mensagens().isEmpty());

        f.ListaManual->setCurrentItem(f.item(QStringLiteral("02.01")));
        enter(f.ListaManual);
        QCOMPARE(m_amb.mensagens(), QStringList({"Item de Menu foi Vetado."}));

        QTreeWidgetItem *ramo = f.item(QStringLiteral("19.00"));
        f.ListaManual->setCurrentItem(ramo);
        QVERIFY(ramo->isExpanded());
        enter(f.ListaManual);
        QVERIFY(!ramo->isExpanded());
        enter(f.ListaManual);
        QVERIFY(ramo->isExpanded());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The message of an item runs its own event loop, in which the menu's work area may go (the main window
    // closes it when the session ends): Enter ends with the message, without touching the tree.
    void enterComAreaQueSomeDuranteAMensagem()
    {
        QVERIFY(m_amb.criarReferencia());
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        QWidget principal;
        auto *layout = new QVBoxLayout(&principal);
        QPointer<TFrmListaManual> f = new TFrmListaManual(formsManuais(), &principal);
        layout->addWidget(f);
        principal.show();
        QApplication::setActiveWindow(&principal);
        f->ListaManual->setFocus();
        f->ListaManual->setCurrentItem(f->item(QStringLiteral("02.01")));
        const auto mostrar = m_amb.notificador.aoRegistrar;
        m_amb.notificador.aoRegistrar = [&](const NotificadorGravador::Registro &r) {
            QTimer::singleShot(0, &principal, [&] { delete f; });
            mostrar(r);
        };

        // The key's release goes to whatever has the focus afterwards.
        QTest::keyPress(f->ListaManual, Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(!f);
        QCOMPARE(m_amb.mensagens(), QStringList({"Item de Menu foi Vetado."}));
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }

    void itensSemFormulario_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        // clang-format off
        QTest::newRow("vetado")          << "02.01" << "Item de Menu foi Vetado."     << "Atenção";
        QTest::newRow("vetado 11.04")    << "11.04" << "Item de Menu foi Vetado."     << "Atenção";
        QTest::newRow("desativado")      << "14.01" << "Item de Menu foi Desativado." << "Atenção";
        QTest::newRow("não obrigatório") << "16.00" << "Item de Menu foi Desativado por não ser mais obrigatório a utilização." << "Atenção";
        QTest::newRow("fiscal")          << "11.06" << "Informações adaptadas diretamente do Cadastro de Contrato!" << "";
        QTest::newRow("ramo")            << "18.00" << ""                             << "";
        // clang-format on
    }
    void itensSemFormulario()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        QVERIFY(m_amb.criarReferencia());
        TFrmListaManual f(formsManuais());
        f.show();
        abrir(f, codigo);
        if (mensagem.isEmpty()) {
            QVERIFY(m_amb.notificador.registros.isEmpty());
            return;
        }
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, mensagem);
        QCOMPARE(m_amb.notificador.registros[0].tipo, TipoMensagem::Personalizada);
        if (!titulo.isEmpty())
            QCOMPARE(m_amb.notificador.registros[0].titulo, titulo);
    }

    void semItemOuSemPastaDeReferencia()
    {
        TFrmListaManual f(formsManuais());
        f.show();
        f.ListaManual->setCurrentItem(nullptr);
        f.ListaManualDblClick();
        QCOMPARE(m_amb.mensagens(), QStringList({"Clique duas vezes para abrir o item escolhido!"}));

        // No reference folder: only the folder routine's own message, and no form.
        bool abriu = false;
        AmbienteTelas::quandoAbrir<TFrmRPPSInvest>([&abriu](TFrmRPPSInvest *d) {
            abriu = true;
            d->reject();
        });
        abrir(f, QStringLiteral("18.01"));
        QVERIFY(!abriu);
        const QStringList m = m_amb.mensagens();
        QVERIFY(!m.isEmpty());
        QVERIFY(!m.contains(QStringLiteral("Item de Menu foi Vetado.")));
        QCoreApplication::processEvents();
    }

    void botaoDaJanelaPrincipalAbreOMenu()
    {
        TFrmPrincipalMT8 janela;
        registrarFormsManuais(janela);
        auto *botao = janela.findChild<QPushButton *>(QStringLiteral("BtnLancManual"));
        QVERIFY(botao);
        QVERIFY(botao->isEnabled());
        QCOMPARE(botao->text(), QStringLiteral(" Lançto. Manual"));
        janela.BtnLancManualClick();
        QVERIFY(janela.filhoAtivo());
        QVERIFY(qobject_cast<TFrmListaManual *>(janela.filhoAtivo()->widget()));
    }
};

} // namespace

QTEST_MAIN(TstListaManual)
#include "tst_listamanual.moc"
