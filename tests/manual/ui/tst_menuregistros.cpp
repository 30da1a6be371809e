// Os itens do menu de lançamentos manuais das estimativas, bancos, unidades, controle interno e
// responsáveis: habilitados, e o duplo clique abre a tela do cadastro com o seu título, liberada ao
// fechar. O cadastro de consórcios existe sem item no menu (não há 04.00 na árvore).
#include "AmbienteTelas.h"
#include "FormCadastro.h"
#include "UListaManual.h"
#include "UUnidOrc.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the manual entry list the way a user would and reads the title off whichever dialog
// opens. Qt Test runs init and cleanup around each data row as well as each plain test, so every
// menu code starts from a freshly prepared environment. One data-driven test covers the codes that
// have an item; a separate one builds its form straight from the factory map, because no item
// leads to it.
class TstMenuRegistros : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void itemAbreOCadastro_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("titulo");
        // clang-format off
        QTest::newRow("estimativa")  << "02.03" << "Lançamento de Estimativa de Impacto";
        QTest::newRow("banco")       << "03.00" << "Lançamento Manual de Banco não Oficial";
        QTest::newRow("unidade")     << "07.00" << "Lei de Inclusão das Unidades Orçamentárias";
        QTest::newRow("sci")         << "10.01" << "Controle Interno SCI";
        QTest::newRow("normas")      << "10.02" << "Cadatro de Controle Interno Normas";
        QTest::newRow("plano")       << "10.03" << "Controle Interno Plano";
        QTest::newRow("responsável") << "11.01" << "Cadastro de Responsáveis";
        QTest::newRow("remuneração") << "11.02" << "Remuneração Responsável";
        QTest::newRow("período")     << "11.03" << "Responsável Período Atividade";
        QTest::newRow("dívida")      << "11.05" << "Responsável Saldo Dívida";
        // clang-format on
    }
    void itemAbreOCadastro()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, titulo);
        QVERIFY(m_amb.criarReferencia());
        TFrmListaManual f(formsManuais());
        f.show();
        QVERIFY(!f.item(codigo)->isDisabled());
        QString visto;
        // The hook must be in place before the double click, since visto is compared as soon as
        // the handler returns. A dialog of neither type leaves visto empty, so the title
        // comparison fails.
        AmbienteTelas::quandoAbrir<QDialog>([&visto](QDialog *d) {
            if (auto *c = qobject_cast<TFrmCadastro *>(d)) {
                visto = c->LblTitulo->text();
                c->BtnFechar->click();
            } else if (auto *u = qobject_cast<TFrmUnidOrc *>(d)) {
                visto = u->LblTitulo->text();
                u->BtnFechar->click();
            }
        });
        // The handler takes no argument, so the row is chosen beforehand: for "02.03" that item
        // becomes current, and visto should end as "Lançamento de Estimativa de Impacto".
        f.ListaManual->setCurrentItem(f.item(codigo));
        f.ListaManualDblClick();
        QCOMPARE(visto, titulo);
        // The search is recursive and includes hidden dialogs, so one merely closed but still
        // owned by the list fails here.
        QVERIFY(f.findChildren<QDialog *>().isEmpty());
    }

    void consorcioSemItem()
    {
        const auto forms = formsManuais();
        QVERIFY(forms.contains(QStringLiteral("TFrmConsorcio")));
        QVERIFY(m_amb.criarReferencia());
        // Built with a null parent, so the unique_ptr is the sole owner. The contains check above
        // returns early if the key is missing, before the looked-up factory is called.
        std::unique_ptr<QDialog> d(forms.value(QStringLiteral("TFrmConsorcio"))(nullptr));
        auto *c = qobject_cast<TFrmCadastro *>(d.get());
        QVERIFY(c);
        QCOMPARE(c->LblTitulo->text(), QStringLiteral("Lançamento Manual de Consórcios"));
        TFrmListaManual f(forms);
        QVERIFY(!f.item(QStringLiteral("04.00")));
    }
};

} // namespace

QTEST_MAIN(TstMenuRegistros)
#include "tst_menuregistros.moc"
