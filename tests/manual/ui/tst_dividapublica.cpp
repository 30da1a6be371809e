// O cadastro da dívida pública numa cópia do banco modelo: as verificações do Confirmar na ordem do cadastro,
// os editores abertos e esvaziados pelo tipo e pela escolha contrato/título, as pesquisas de banco e de
// contrato (o filtro com aspa não chega ao SQL) e a abertura pelo menu.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "ItensListaManual.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "UDividaPublica.h"
#include "UListaManual.h"
#include "ULocContrato.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

TabelaMemoria referencia(const char *codigo, const QStringList &codigos)
{
    TabelaMemoria t(
        {DefCampo::texto(QLatin1String(codigo), 3), DefCampo::texto(QStringLiteral("DESCRICAO"), 60)});
    for (const QString &c : codigos)
        t.acrescentar({c, QStringLiteral("ITEM ") + c});
    t.mesclarAlteracoes();
    return t;
}

// Reads back what the form saved, one text per debt with the columns joined by "|" and nulls shown
// as <null>. Code 50 is the debt init() seeds, and it is filtered out so that an empty list means
// the form saved nothing. The column order is a contract with editores() and with the expected
// rows of confirmar_data().
QStringList dividas()
{
    return AmbienteTelas::linhas(
        QStringLiteral("SELECT EMPRESA, TIPO, LEI, DTLEI, OUTRO_TIPO, NUMDOCUMENTO, TIPOMOEDA, "
                       "VALORAUTORIZADO, VALORCONTRATADO, "
                       "QTDPARCELA, VALORPARCELA, DTPRIMEIRAPARCELA, CODIF, BANCO, CONTRATOTITULO, CONTRATO, "
                       "NUMINICIAL, DATAINSC, "
                       "SEQPRECATORIO FROM TCEMT_DIVIDAPUBLICA WHERE CODIGO <> 50 ORDER BY CODIGO"));
}

// Drives the public debt form through its real widgets and checks the outcome in three places: the
// messages m_amb gathers, the state of the editors and the rows in the database. init() and
// cleanup() surround each test and each data row, so a debt saved by one case never reaches the
// next. Dialogs are answered by a handler registered with quandoAbrir() before the action that
// opens them.
class TstDividaPublica : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // The editors in the order of the columns dividas() reads (the choice apart).
    static QList<QLineEdit *> editores(TFrmDividaPublica &f)
    {
        // Position matters: entry i belongs to column i of dividas() and to valores[i] in
        // confirmar(). The nullptr at index 14 holds the place of CONTRATOTITULO, which the rztipo
        // combo sets, so loops over this list must skip it. A new column has to go into all three
        // lists at the same position.
        return {f.DBEdit4, f.DBEdit1,  f.DBEdit2,  f.DataInsc,      f.DBEdit3,       f.DBEdit5,  f.DBEdit6,
                f.DBEdit7, f.DBEdit8,  f.DBEdit9,  f.DBEdit10,      f.EvDBDateEdit1, f.DBEdit11, f.DBEdit12,
                nullptr,   f.DBEdit13, f.DBEdit14, f.EvDBDateEdit2, f.DBEdit15};
    }

  private slots:
    // Qt Test runs this once, ahead of the first init(), so it comes before any database is
    // prepared.
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        // The motive is passed to QVERIFY2 so that a failed preparation reports its cause rather
        // than just the expression.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // These are the only codes the form can find: the types used in confirmar_data(), two
        // currencies and two banks. Bank 999 has to stay out, because
        // bancoDesconhecidoAbreAPesquisa() types it as an unknown one.
        QVERIFY(
            m_amb.criarReferencia({{QStringLiteral("TIPO_DIVIDA_PUBLICA.XML"),
                                    referencia("TDVPB_CODIGO", {"01", "02", "05", "11", "99"})},
                                   {QStringLiteral("TIPO_MOEDA.XML"), referencia("TMO_CODIGO", {"1", "2"})},
                                   {QStringLiteral("BANCO.XML"), referencia("BCO_CODIGO", {"001", "104"})}}));
        // The suite's contracts as this register reads them, the code as text ("0012/17") and the object
        // (OBJETI), made again in this copy of the database.
        QVERIFY2(
            m_amb.ddl(
                {QStringLiteral("EXECUTE BLOCK AS BEGIN IF (EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE "
                                "RDB$RELATION_NAME = 'CONTRATOS')) THEN EXECUTE STATEMENT 'DROP TABLE "
                                "CONTRATOS'; END"),
                 QStringLiteral("CREATE TABLE CONTRATOS (CODIGO VARCHAR(7) NOT NULL, OBJETI VARCHAR(255))"),
                 QStringLiteral("GRANT ALL ON CONTRATOS TO PUBLIC")}),
            qPrintable(m_amb.motivo));
        // One EXECUTE BLOCK seeds everything in a single statement. Balances are deleted before
        // the debts they point to through CODDIVIDA. Debt 50, with choice 1 and contract 0012/17,
        // is the only row left, so it is the one that Alterar opens in the tests. A result whose
        // text starts with "<" counts as a failure.
        QVERIFY(AmbienteTelas::outro(
                    QStringLiteral(
                        "EXECUTE BLOCK AS BEGIN "
                        "INSERT INTO CONTRATOS (CODIGO, OBJETI) VALUES ('0012/17', 'OBJETO DO 0012/17'); "
                        "INSERT INTO CONTRATOS (CODIGO, OBJETI) VALUES ('0120/16', 'OBJETO DO 0120/16'); "
                        "INSERT INTO CONTRATOS (CODIGO, OBJETI) VALUES ('0003/17', 'OBJETO DO 0003/17'); "
                        "DELETE FROM TCEMT_DIVIDASALDO; DELETE FROM TCEMT_DIVIDAPUBLICA; "
                        "INSERT INTO TCEMT_DIVIDAPUBLICA (CODIGO, EMPRESA, TIPO, CONTRATOTITULO, CONTRATO) "
                        "VALUES (50, 1, '02', '1', '0012/17'); "
                        "END"))
                    .toString()
                    .startsWith(QLatin1Char('<')) == false);
        // Reading the messages also empties the list, so nothing reported during preparation
        // counts against the test.
        m_amb.mensagens();
    }

    // The forms are locals of the test functions and are already destroyed when this releases the
    // environment.
    void cleanup() { m_amb.liberar(); }

    // Each refused case leaves one required field without a value and fills the other open ones,
    // so the single expected message must be about that field. The type and the choice are picked
    // so that the field under test is open: the sequence is blanked under type 11, the contract
    // under choice 1, the initial number under choice 2.
    void confirmar_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("escolha");    // the item's code; empty: none
        QTest::addColumn<QStringList>("vazios"); // editors left blank, by object name
        QTest::addColumn<QString>("mensagem");
        // The row as dividas() returns it. Empty means the save is refused: nothing is stored and
        // the form stays in edit mode.
        QTest::addColumn<QString>("gravada");

        // clang-format off
        QTest::newRow("sem entidade") << "01" << "0" << QStringList{"DBEdit4"} << "Campo Entidade Obrigatório!!!" << "";
        // Nothing is listed to blank because the filling loop skips DBEdit1; the empty type typed
        // at the start simply stays.
        QTest::newRow("sem tipo") << "" << "0" << QStringList{} << "Campo Tipo da Dívida Obrigatório!!!" << "";
        QTest::newRow("sem lei") << "05" << "0" << QStringList{"DBEdit2"} << "Campo \"Lei\" Obrigatório!!!" << "";
        QTest::newRow("sem data da lei") << "05" << "0" << QStringList{"DataInsc"} << "Campo \"Data da Lei\" Obrigatório!!!" << "";
        // The description needs no blanking either: its entry in valores is already empty, so type
        // 99 alone triggers the message.
        QTest::newRow("99 sem descrição") << "99" << "0" << QStringList{} << "Campo \"Outro Tipo da Dívida\" Obrigatório!!!" << "";
        QTest::newRow("01 sem documento") << "01" << "0" << QStringList{"DBEdit5"} << "Campo \"Num.Documento\" Obrigatório!!!" << "";
        QTest::newRow("sem moeda") << "05" << "0" << QStringList{"DBEdit6"} << "Campo \"Tipo Moeda\" Obrigatório!!!" << "";
        QTest::newRow("sem valor autorizado") << "05" << "0" << QStringList{"DBEdit7"} << "Campo \"Valor Autorizado Lei\" Obrigatório!!!" << "";
        QTest::newRow("11 sem sequência") << "11" << "0" << QStringList{"DBEdit15"} << "Campo \"Sequência de Inscrição do Precatório\" Obrigatório!!!" << "";
        QTest::newRow("sem valor contratado") << "05" << "0" << QStringList{"DBEdit8"} << "Campo \"Valor Contratado\" Obrigatório!!!" << "";
        QTest::newRow("sem parcelas") << "05" << "0" << QStringList{"DBEdit9"} << "Campo \"Qtd.Parcela\" Obrigatório!!!" << "";
        QTest::newRow("sem valor da parcela") << "05" << "0" << QStringList{"DBEdit10"} << "Campo \"Valor Parcela\" Obrigatório!!!" << "";
        QTest::newRow("sem primeira parcela") << "05" << "0" << QStringList{"EvDBDateEdit1"} << "Campo \"Data da 1ª Parcela\" Obrigatório!!!" << "";
        QTest::newRow("02 sem credor") << "02" << "0" << QStringList{"DBEdit11"} << "Campo \"Credor\" Obrigatório!!!" << "";
        QTest::newRow("01 sem banco") << "01" << "0" << QStringList{"DBEdit12"} << "Campo \"Banco\" Obrigatório!!!" << "";
        // An empty code matches no item, so the combo ends with no selection and no activated
        // signal is sent.
        QTest::newRow("sem escolha") << "05" << "" << QStringList{} << "Campo \"Tipo Contrato/Titulo\" Obrigatório!!!" << "";
        QTest::newRow("contrato sem código") << "05" << "1" << QStringList{"DBEdit13"} << "Campo \"Contrato\" Obrigatório!!!" << "";
        QTest::newRow("título sem número") << "05" << "2" << QStringList{"DBEdit14"} << "Campo \"Num.Inicial\" Obrigatório!!!" << "";
        QTest::newRow("sem inscrição") << "05" << "0" << QStringList{"EvDBDateEdit2"} << "Campo \"Data da Inscrição\" Obrigatório!!!" << "";
        // The nulls show what type 05 with a contract keeps closed: the document, creditor, bank,
        // initial number and sequence. confirmar() offers "DOC-1", "300", "001", "7" and "3" to
        // those editors too, and none of them reaches the table.
        QTest::newRow("05 com contrato") << "05" << "1" << QStringList{} << "Registro Gravado com Sucesso!!!" << "1|05|812|2016-11-30|<null>|<null>|1|1000|900|10|90|2017-01-31|<null>|<null>|1|0003/17|<null>|2016-12-15|<null>";
        // With choice 2 the initial number 7 is stored and the contract is null. Type 01 stores
        // the document and bank 001, while the creditor stays null although 300 was offered.
        QTest::newRow("01 com título") << "01" << "2" << QStringList{} << "Registro Gravado com Sucesso!!!" << "1|01|812|2016-11-30|<null>|DOC-1|1|1000|900|10|90|2017-01-31|<null>|001|2|<null>|7|2016-12-15|<null>";
        // Type 11 drops the law, its date and the authorized value, and stores creditor 300 and
        // sequence 3. Choice 0 leaves both the contract and the initial number null.
        QTest::newRow("11 precatório") << "11" << "0" << QStringList{} << "Registro Gravado com Sucesso!!!" << "1|11|<null>|<null>|<null>|DOC-1|1|<null>|900|10|90|2017-01-31|300|<null>|0|<null>|<null>|2016-12-15|3";
        // clang-format on
    }

    // The type (left, so its rules run), the choice, every editor they left open, then the blanks of the
    // case.
    void confirmar()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, escolha);
        QFETCH(QStringList, vazios);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravada);

        TFrmDividaPublica f;
        mostrar(f);
        f.BtnIncluir->click();
        // Incluir must put the focus on the type; the move to DBEdit4 further down then counts as
        // leaving it.
        QCOMPARE(QApplication::focusWidget(), f.DBEdit1);
        digitar(f.DBEdit1, tipo);
        f.DBEdit4->setFocus(Qt::TabFocusReason); // leaving the type applies its rules
        QApplication::processEvents();
        // findData() returns -1 for an unknown code, and setCurrentIndex(-1) clears the selection.
        // That is how the case without a choice is made.
        const int item = f.rztipo->findData(escolha);
        f.rztipo->setCurrentIndex(item);
        // QComboBox emits activated only for a user's pick, not for setCurrentIndex(), so it is
        // emitted by hand to make the form react to the choice.
        if (item >= 0)
            emit f.rztipo->activated(item);
        // What the type and the choice left open is filled.
        const QStringList valores{"1",    "",        "812", "30112016", "",         "DOC-1", "1",
                                  "1000", "900",     "10",  "90",       "31012017", "300",   "001",
                                  "",     "0003/17", "7",   "15122016", "3"};
        // Both lists have 19 entries and are read by the same index. Dates are typed as digits
        // only: "30112016" is stored as 2016-11-30.
        const QList<QLineEdit *> e = editores(f);
        for (int i = 0; i < e.size(); ++i)
            if (e[i] && e[i] != f.DBEdit1)
                digitar(e[i], valores[i]);
        // Blanking comes after the filling, otherwise the loop above would put the values back.
        // The editors are found by object name, so the names in the data rows must match those set
        // on the form.
        for (const QString &nome : vazios)
            digitar(f.findChild<QLineEdit *>(nome), QString());
        // Empties the list so that the comparison below sees only what Confirmar reports.
        m_amb.mensagens();
        f.BtnConfirma->click();
        // Comparing the whole list also catches a second message: the checks must stop at the
        // first missing field.
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        QCOMPARE(dividas(), gravada.isEmpty() ? QStringList() : QStringList{gravada});
        QCOMPARE(f.editando(), gravada.isEmpty());
        // Holds for both outcomes: a refused save must not leave a transaction open either.
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Type 11 closes and empties the law group and opens the sequence; type 05 opens the law again and
    // closes the sequence, which keeps its value. Type 01 opens and empties the creditor.
    void tipoAbreEFechaEditores()
    {
        TFrmDividaPublica f;
        mostrar(f);
        f.BtnIncluir->click();
        // These three are filled before the type is chosen; otherwise the later checks for emptied
        // editors would pass without proving anything.
        digitar(f.DBEdit2, QStringLiteral("812"));
        digitar(f.DBEdit7, QStringLiteral("1000"));
        digitar(f.DBEdit11, QStringLiteral("300"));
        digitar(f.DBEdit1, QStringLiteral("11"));
        f.DBEdit4->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(!f.DBEdit2->isEnabled() && !f.DataInsc->isEnabled() && !f.DBEdit7->isEnabled());
        QCOMPARE(f.DBEdit2->text(), QString());
        QCOMPARE(f.DBEdit7->text(), QString());
        QVERIFY(f.DBEdit15->isEnabled() && f.DBEdit11->isEnabled() && f.BtnFornec->isEnabled());
        // Typed while the sequence is open, so that the next type change can show that closing it
        // keeps the 4, unlike the law and the creditor, which lose their text.
        digitar(f.DBEdit15, QStringLiteral("4"));

        // The focus was last set on DBEdit4. Without going back to the type, the next move to
        // DBEdit4 would not be a change of focus and the rules for 05 would not run.
        f.DBEdit1->setFocus();
        digitar(f.DBEdit1, QStringLiteral("05"));
        f.DBEdit4->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(f.DBEdit2->isEnabled() && f.DBEdit7->isEnabled() && !f.DBEdit15->isEnabled());
        QCOMPARE(f.DBEdit15->text(), QStringLiteral("4"));
        QVERIFY(!f.DBEdit11->isEnabled() && !f.BtnFornec->isEnabled() && !f.DBEdit12->isEnabled());
        QCOMPARE(f.DBEdit11->text(), QString());

        f.DBEdit1->setFocus();
        digitar(f.DBEdit1, QStringLiteral("01"));
        f.DBEdit4->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(f.DBEdit5->isEnabled() && f.DBEdit12->isEnabled() && f.BtnBanco->isEnabled());
        // Changing the type opens, closes and empties editors without a message to the user.
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void escolhaDoContrato()
    {
        TFrmDividaPublica f;
        mostrar(f);
        // The object name differs from the member name, so a lookup by name has to use
        // "BTNALTERA".
        QCOMPARE(f.BtnAlterar->objectName(), QStringLiteral("BTNALTERA"));
        QCOMPARE(f.DBGrid1->modelo()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Tipo Dívida"));
        // Alterar of a debt with a contract: the contract and its picker open, the initial number closed.
        f.BtnAlterar->click();
        QVERIFY(f.DBEdit13->isEnabled() && f.BtnContrato->isEnabled() && !f.DBEdit14->isEnabled());
        QCOMPARE(f.DBEdit13->text(), QStringLiteral("0012/17"));
        // As in confirmar(), the signal is sent by hand because setCurrentIndex() alone does not
        // count as the user's choice.
        const int titulo = f.rztipo->findData(QStringLiteral("2"));
        f.rztipo->setCurrentIndex(titulo);
        emit f.rztipo->activated(titulo);
        QVERIFY(!f.DBEdit13->isEnabled() && !f.BtnContrato->isEnabled() && f.DBEdit14->isEnabled());
        // An emptied contract still reads "/", so code that tests for a missing contract cannot
        // rely on text() being empty.
        QCOMPARE(f.DBEdit13->text(), QStringLiteral("/"));
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        // While editing, BtnFechar cancels. The emptied contract must not stay in the form's
        // table, where row 0 is debt 50.
        QCOMPARE(f.cadeia().tabela().texto(0, QStringLiteral("CONTRATO")), QStringLiteral("0012/17"));
        // Incluir: no choice yet, the contract closed.
        f.BtnIncluir->click();
        QVERIFY(!f.DBEdit13->isEnabled() && !f.BtnContrato->isEnabled());
    }

    // A bank BANCO.XML lacks opens the bank lookup; a blank bank does nothing. The creditor's search.
    void bancoDesconhecidoAbreAPesquisa()
    {
        TFrmDividaPublica f;
        mostrar(f);
        f.BtnIncluir->click();
        digitar(f.DBEdit1, QStringLiteral("01"));
        f.DBEdit4->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QString titulo;
        // The handler is set before the focus moves because the lookup opens during that move. For
        // the blank bank it must not run, which leaves titulo empty.
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->reject();
        });
        f.DBEdit12->setFocus();
        f.EvDBDateEdit2->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(titulo.isEmpty());
        digitar(f.DBEdit12, QStringLiteral("999"));
        f.DBEdit12->setFocus();
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->reject();
        });
        f.EvDBDateEdit2->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("T.I. BANCO"));
        // Rejecting the lookup leaves the unknown code in the editor instead of clearing it.
        QCOMPARE(f.DBEdit12->text(), QStringLiteral("999"));

        // A creditor DESFOR lacks (a quote typed) opens the supplier search over every supplier.
        f.BtnFechar->click();
        f.BtnIncluir->click();
        digitar(f.DBEdit11, QStringLiteral("3'0"));
        int fornecedores = 0;
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo, &fornecedores](TFrmPesquisar *d) {
            titulo = d->titulo();
            // The count is compared with the whole of DESFOR, which proves that the text typed
            // does not narrow the list.
            fornecedores = d->CdsPesquisa().quantidade();
            // localizar() gives the row index that the grid moves to, and confirmar() takes the
            // current row. Supplier 300 must therefore exist in the model database.
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("CODIF"), 300));
            d->confirmar();
        });
        // The exit rule is called directly. It returns false when the typed creditor was not
        // found, even though the search then supplied 300.
        QVERIFY(!f.DBEdit11Exit());
        QCOMPARE(titulo, QStringLiteral("Pesquisar Fornecedor "));
        QCOMPARE(fornecedores, AmbienteTelas::outro(QStringLiteral("SELECT COUNT(*) FROM DESFOR")).toInt());
        QCOMPARE(f.DBEdit11->text(), QStringLiteral("300"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The picker keeps the contracts whose code or object holds the text; a quote finds nothing and
    // breaks nothing; clearing shows them all. The choice goes into the contract.
    void pesquisaDeContratos()
    {
        TFrmDividaPublica f;
        mostrar(f);
        f.BtnAlterar->click();
        QStringList vistos;
        AmbienteTelas::quandoAbrir<TFrmLocContrato>([&vistos](TFrmLocContrato *d) {
            // Reads the visible rows afresh at each call, so every entry added to vistos reflects
            // the filter at that moment. No rows give an empty string.
            auto codigos = [d] {
                QStringList c;
                for (int i = 0; i < d->CdsContratos().quantidade(); ++i)
                    c << d->CdsContratos().texto(i, QStringLiteral("CODIGO"));
                return c.join(QLatin1Char(','));
            };
            vistos << d->LabTitulo()->text() << codigos();
            // "12" keeps 0120/16 and 0012/17, which both contain it, and drops 0003/17.
            QTest::keyClicks(d->EdtFiltro, QStringLiteral("12"));
            vistos << codigos();
            // setText() and clear() change the text from code, so the filter has to follow those
            // changes as well as typed keys.
            d->EdtFiltro->setText(QStringLiteral("O'"));
            vistos << codigos();
            d->EdtFiltro->clear();
            vistos << codigos();
            // This has to follow clear(): under the filter "O'" there are no rows left to choose
            // from.
            d->grade()->irParaLinha(
                d->CdsContratos().localizar(QStringLiteral("CODIGO"), QStringLiteral("0003/17")));
            d->confirmar();
        });
        f.BtnContrato->click();
        QCOMPARE(vistos, QStringList({"Pesquisa Contratos", "0120/16,0012/17,0003/17", "0120/16,0012/17", "",
                                      "0120/16,0012/17,0003/17"}));
        QCOMPARE(f.DBEdit13->text(), QStringLiteral("0003/17"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The menu opens the three debt registers.
    void menuAbreOsCadastros()
    {
        TFrmListaManual menu(formsManuais());
        // All four entries must be enabled, and the code is passed along so that a failure names
        // the entry. Only 12.01 is opened below.
        for (const char *codigo : {"09.01", "09.02", "12.01", "12.02"})
            QVERIFY2(!menu.item(QLatin1String(codigo))->isDisabled(), codigo);
        bool abriu = false;
        AmbienteTelas::quandoAbrir<TFrmDividaPublica>([&abriu](TFrmDividaPublica *d) {
            abriu = d->LblTitulo->text() == u"Lançamento de Inscrição da Dívida Pública";
            d->reject();
        });
        // The double-click handler takes no item and works on the current one, so the item has to
        // be selected first.
        menu.ListaManual->setCurrentItem(menu.item(QStringLiteral("12.01")));
        menu.ListaManualDblClick();
        QVERIFY(abriu);
    }
};

} // namespace

// Generates main() with a QApplication, which the widgets need. The .moc is included below because
// the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstDividaPublica)
#include "tst_dividapublica.moc"
