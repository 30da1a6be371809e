// O cadastro de saldos da dívida pública numa cópia do banco modelo: campos obrigatórios, a mesma dívida
// duas vezes na mesma data (recusada, valores ligados), a alteração que mantém dívida e data, a troca de
// data para uma já cadastrada, a dívida desconhecida (com aspa) que abre a pesquisa, e a exclusão.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "UDividaSaldo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Lists every balance as "debt|date|value|instalments", for example "3|2016-12-31|1000|10".
// Ordering by debt and date keeps the list stable, so tests can compare the whole table and notice
// stray rows too.
QStringList saldos()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT CODDIVIDA, DATAREF, VALOR, QTDPARCELA FROM TCEMT_DIVIDASALDO ORDER BY CODDIVIDA, DATAREF"));
}

// Finds the grid row of a balance by searching the form's own table, not the database. It returns
// -1 when nothing matches, and callers pass the result straight to irParaLinha(), so they must ask
// for a balance that init() seeded.
int linhaDe(const TFrmDividaSaldo &f, int divida, const QDate &data)
{
    const TabelaMemoria &t = f.cadeia().tabela();
    for (int i = 0; i < t.quantidade(); ++i)
        if (t.inteiro(i, QStringLiteral("CODDIVIDA")) == divida &&
            t.data(i, QStringLiteral("DATAREF")) == data)
            return i;
    return -1;
}

// Works the balance form through its widgets and compares the messages and the whole balance table
// after each action. Every test and data row starts from the same two balances of debt 3 that
// init() writes. Debt 4 exists without any balance, which gives the tests a second valid debt to
// use.
class TstDividaSaldo : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia());
        // For a statement without a result set, success comes back as true, so comparing with
        // QVariant(true) makes a failed statement stop the test here.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_DIVIDASALDO")), QVariant(true));
        // UPDATE OR INSERT with MATCHING works whether or not the model database already holds
        // debts 3 and 4, so the seed does not depend on its contents.
        for (int codigo : {3, 4})
            QCOMPARE(AmbienteTelas::outro(
                         QStringLiteral("UPDATE OR INSERT INTO TCEMT_DIVIDAPUBLICA (CODIGO, EMPRESA, "
                                        "TIPO) VALUES (?, 1, '05') MATCHING (CODIGO)"),
                         {codigo}),
                     QVariant(true));
        // This balance and the next are the starting state that confirmar_data() calls antes;
        // changing either means changing the expected lists there.
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("INSERT INTO TCEMT_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR, "
                                                "QTDPARCELA) VALUES (3, '2016-12-31', 1000, 10)")),
            QVariant(true));
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("INSERT INTO TCEMT_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR, "
                                                "QTDPARCELA) VALUES (3, '2017-06-30', 800, 8)")),
            QVariant(true));
        m_amb.mensagens();
    }

    void cleanup() { m_amb.liberar(); }

    void abreNoModoConsulta()
    {
        TFrmDividaSaldo f;
        mostrar(f);
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Lançamento de Saldo da Dívida Pública"));
        QCOMPARE(f.BtnAlterar->objectName(), QStringLiteral("BTNALTERA"));
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        // Until Incluir or Alterar is pressed, the editors stay closed.
        QVERIFY(!f.Locempresa->isEnabled() && !f.DBEdit4->isEnabled());
        const ModeloTabela *m = f.DBGrid1->modelo();
        QCOMPARE(m->rowCount(), 2);
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titulos, QStringList({"Cod. Dívida", "Data Ref.", "Valor", "Qtde.Parcela"}));
        // In date order.
        QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("31/12/2016"));
        f.BtnIncluir->click();
        QVERIFY(f.Locempresa->isEnabled());
        // The operation is "I" after Incluir and "A" after Alterar; confirmar() checks the latter.
        QCOMPARE(f.operacao(), QStringLiteral("I"));
    }

    void confirmar_data()
    {
        QTest::addColumn<QString>(
            "alterar"); // empty: Incluir; "dd/MM/yyyy": Alterar the row of debt 3 at that date
        QTest::addColumn<QString>("divida");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("gravado");

        // The seeded state, expected again after every refused save.
        const QStringList antes{"3|2016-12-31|1000|10", "3|2017-06-30|800|8"};
        // clang-format off
        QTest::newRow("sem dívida") << "" << "" << "31/12/2017" << "5" << "1" << QStringList{"Campo Dívida Obrigatório!!!"} << antes;
        QTest::newRow("sem data") << "" << "3" << "" << "5" << "1" << QStringList{"Campo Data de Referencia Obrigatório!!!"} << antes;
        QTest::newRow("sem valor") << "" << "3" << "31/12/2017" << "" << "1" << QStringList{"Campo Valor Obrigatório!!!"} << antes;
        QTest::newRow("sem parcelas") << "" << "3" << "31/12/2017" << "5" << "" << QStringList{"Campo Quantidade Obrigatório!!!"} << antes;
        // A balance is identified by debt and date together. Here both match a stored row, so it
        // is refused, while the next two rows change just one of them and are saved.
        QTest::newRow("mesma dívida e data") << "" << "3" << "31/12/2016" << "5" << "1" << QStringList{"Dívida já Cadatrada na data de 31/12/2016!!!"} << antes;
        QTest::newRow("outra data") << "" << "3" << "30/06/2018" << "5" << "1" << QStringList{"Registro Gravado com Sucesso!!!"} << QStringList{"3|2016-12-31|1000|10", "3|2017-06-30|800|8", "3|2018-06-30|5|1"};
        QTest::newRow("outra dívida na data") << "" << "4" << "31/12/2016" << "5" << "1" << QStringList{"Registro Gravado com Sucesso!!!"} << QStringList{"3|2016-12-31|1000|10", "3|2017-06-30|800|8", "4|2016-12-31|5|1"};
        // Keeping debt and date must not make the row count as its own duplicate; only the value
        // and the instalments change.
        QTest::newRow("altera só o valor") << "31/12/2016" << "3" << "31/12/2016" << "900" << "9" << QStringList{"Registro Gravado com Sucesso!!!"} << QStringList{"3|2016-12-31|900|9", "3|2017-06-30|800|8"};
        // An alteration is checked too: moving the 2016-12-31 balance to 30/06/2017 hits the other
        // stored row, and both stay as they were.
        QTest::newRow("altera para data cadastrada") << "31/12/2016" << "3" << "30/06/2017" << "900" << "9" << QStringList{"Dívida já Cadatrada na data de 30/06/2017!!!"} << antes;
        // Two rows remain and 2016-12-31 is gone, which shows that the balance was updated in
        // place and not inserted beside the old one.
        QTest::newRow("altera para data livre") << "31/12/2016" << "3" << "31/01/2017" << "900" << "9" << QStringList{"Registro Gravado com Sucesso!!!"} << QStringList{"3|2017-01-31|900|9", "3|2017-06-30|800|8"};
        // clang-format on
    }

    void confirmar()
    {
        QFETCH(QString, alterar);
        QFETCH(QString, divida);
        QFETCH(QString, data);
        QFETCH(QString, valor);
        QFETCH(QString, parcelas);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, gravado);

        TFrmDividaSaldo f;
        mostrar(f);
        if (alterar.isEmpty()) {
            f.BtnIncluir->click();
        } else {
            // Alterar works on the grid's current row, so the grid has to move before the click.
            f.DBGrid1->irParaLinha(linhaDe(f, 3, QDate::fromString(alterar, QStringLiteral("dd/MM/yyyy"))));
            f.BtnAlterar->click();
            QCOMPARE(f.operacao(), QStringLiteral("A"));
        }
        QVERIFY(f.editando());
        digitar(f.DBEdit4, divida);
        // The date is typed as digits, "31/12/2016" becoming "31122016". remove() changes the
        // string in place, hence the copy.
        digitar(f.DataRef, data.isEmpty() ? QString() : QString(data).remove(QLatin1Char('/')));
        digitar(f.DBEdit2, valor);
        digitar(f.DBEdit3, parcelas);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), mensagens);
        // The last message tells the outcome: only a saved record ends the edit. Each data row
        // must therefore expect at least one message, since last() needs a non-empty list.
        QCOMPARE(f.editando(), !mensagens.last().startsWith(QStringLiteral("Registro Gravado")));
        QCOMPARE(saldos(), gravado);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // A debt that TCEMT_DIVIDAPUBLICA lacks (a quote included) opens the search; its choice fills the field.
    void dividaDesconhecidaAbrePesquisa()
    {
        TFrmDividaSaldo f;
        mostrar(f);
        f.BtnIncluir->click();
        digitar(f.DBEdit4, QStringLiteral("9'"));
        f.DBEdit4->setFocus();
        QString titulo;
        // Registered before the focus leaves DBEdit4, because leaving it is what opens the search.
        // It picks debt 4, seeded by init(), and that code must replace the "9'" typed.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("CODIGO"), 4));
            d->confirmar();
        });
        f.DataRef->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Pesquisar Divida"));
        QCOMPARE(f.DBEdit4->text(), QStringLiteral("4"));
        QVERIFY(m_amb.mensagens().isEmpty());

        // A debt that exists opens nothing.
        bool abriu = false;
        // This handler only records that a search appeared and closes it, so the test fails at the
        // check below instead of waiting on an open dialog.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&abriu](TFrmPesquisar *d) {
            abriu = true;
            d->reject();
        });
        f.DBEdit4->setFocus();
        digitar(f.DBEdit4, QStringLiteral("3"));
        f.DataRef->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(!abriu);
    }

    void excluir()
    {
        TFrmDividaSaldo f;
        mostrar(f);
        f.DBGrid1->irParaLinha(linhaDe(f, 3, QDate(2016, 12, 31)));
        // The answer to the confirmation has to be queued before the click, since the question is
        // asked while the click is being handled. The question itself is also listed among the
        // messages.
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Registro Excluído com Sucesso!!!"}));
        QCOMPARE(saldos(), QStringList({"3|2017-06-30|800|8"}));
    }

    // Cancelar while editing reads the table again.
    void cancelarLeDeNovo()
    {
        TFrmDividaSaldo f;
        mostrar(f);
        // The row is inserted behind the form's back, after it has loaded its two balances. A
        // count of 3 at the end is possible only if cancelling reads the table again.
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("INSERT INTO TCEMT_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR, "
                                                "QTDPARCELA) VALUES (4, '2017-12-31', 1, 1)")),
            QVariant(true));
        f.BtnIncluir->click();
        // The same button cancels during an edit and closes otherwise; its caption must be back to
        // "Fecha&r" once the edit is over.
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 3);
    }
};

} // namespace

QTEST_MAIN(TstDividaSaldo)
#include "tst_dividasaldo.moc"
