// The investment register against a copy of the template database: include, alter, delete and confirm;
// the required fields and the number check; saves and deletes the database refuses (never applied again);
// a resolver that throws; the exit checks and their lookups, with a quote typed in the entity field.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "CaixasModais.h"
#include "DialogoSelecao.h"
#include "FormEdicao.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "URPPSInvest.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

namespace {

// Codes 1 and 4 are the whole table, and the cases lean on that: the seeded rows use 1, preencher
// types 4, while 7 and 9 are absent on purpose so that a check of the type has to open its pick
// list.
TabelaMemoria tiposInvestimento()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("TINV_CODIGO")),
                     DefCampo::texto(QStringLiteral("TINV_DESCRICAO"), 100)});
    t.acrescentar({1, QStringLiteral("FUNDO DE RENDA FIXA")});
    t.acrescentar({4, QStringLiteral("POUPANÇA")});
    t.mesclarAlteracoes();
    return t;
}

// Reads the rows from the database and not from the form, one string a row with "|" between
// columns and "<null>" for a null. The order by NUM_INVEST keeps the comparisons independent of
// the order of insertion, and CODIGO is left out because its value is the database's to give.
QStringList investimentos()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, CODIF_FINAN, TRIM(POSSUITAXAINGRESSO) "
        "FROM TCEMT_INVEST ORDER BY NUM_INVEST"));
}

// Finds the control by the column it edits, for combos the cases do not reach as a member. The
// cast gives null when that column's control is not a QComboBox, so the column name must be right
// before the result is used.
QComboBox *combo(TFrmCadastro &f, const char *coluna)
{
    return qobject_cast<QComboBox *>(f.controle(QLatin1String(coluna)));
}

// QTest calls init and cleanup around each case, and around each data row of a case, so m_amb is
// prepared afresh each time. A case must not count on rows, triggers or messages left by an
// earlier one.
class TstRPPSInvest : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Fills the required fields of the current row with valid values.
    static void preencher(TFrmRPPSInvest &f, const QString &numero)
    {
        // The form must already be in edit, after BtnIncluir or BtnAlterar. Type 4 is in
        // tiposInvestimento and 300 is the supplier whose name fornecedorETipoAoSair reads, so
        // these codes give the exit checks nothing to look up.
        digitar(f.DBEdit2, QStringLiteral("1"));
        f.DBComboBox1->setCurrentIndex(f.DBComboBox1->findText(QStringLiteral("01")));
        digitar(f.cxDBMaskEdit1, numero);
        digitar(f.DBEdit5, QStringLiteral("4"));
        digitar(f.DBEdit1, QStringLiteral("300"));
        digitar(f.DBEdit3, QStringLiteral("300"));
    }

    // Makes the database itself refuse a write. The exception is created first because the grant
    // and the trigger name it. The condition must fit the event: NEW for an insert, OLD for a
    // delete. For example, "BEFORE DELETE" with "OLD.NUM_INVEST = '00001/2017'" blocks that one
    // row and lets the others go. On false, callers print m_amb.motivo.
    bool recusar(const QString &quando, const QString &condicao)
    {
        return m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Investimento recusado'"),
                          QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                          QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_INVEST %1 AS BEGIN "
                                         "IF (%2) THEN EXCEPTION E_RECUSA; END")
                              .arg(quando, condicao)});
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The types table is written before a case builds its form, which reads the reference
        // folder for the type lookup and its label.
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("TIPO_INVESTIMENTO.XML"), tiposInvestimento()}}));
        // Only the rows of these cases (the demo has its own investment).
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_INVEST")), QVariant(true));
        // Both rows carry CODIGO 0 in the insert, so the cases tell them apart by NUM_INVEST.
        // POSSUITAXAINGRESSO is not given, which is why the expected rows end in "<null>".
        for (const char *numero : {"00001/2017", "00002/2017"})
            QCOMPARE(AmbienteTelas::outro(
                         QStringLiteral("INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, "
                                        "CODIF_FUNDO, CODIF_FINAN) VALUES (0, 1, '01', ?, 1, 300, 300)"),
                         {QLatin1String(numero)}),
                     QVariant(true));
        // mensagens() returns what was recorded and empties the record; called for its second
        // effect here, so that a case counts only its own messages.
        m_amb.mensagens();
    }

    // The forms are locals of the cases, so they are destroyed before this runs. A form kept in a
    // member would outlive what liberar releases.
    void cleanup() { m_amb.liberar(); }

    void abreNoModoConsulta()
    {
        TFrmRPPSInvest f;
        mostrar(f);
        QCOMPARE(f.windowTitle(), QStringLiteral("TCE - MT"));
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Digitação do RPPS Investimento"));
        QCOMPARE(f.BtnIncluir->objectName(), QStringLiteral("BtnIncluir"));
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 2);
        QVERIFY(f.BtnIncluir->isEnabled() && f.BtnAlterar->isEnabled() && f.BtnExcluir->isEnabled());
        QVERIFY(!f.BtnConfirma->isEnabled());
        QVERIFY(f.BtnFechar->isEnabled());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(!f.DBEdit2->isEnabled() && !f.LocEmpresa->isEnabled());
        QVERIFY(f.DBGrid1->isEnabled());
        QCOMPARE(f.pastaReferencia(), m_amb.pastaReferencia());
        QCOMPARE(f.DBComboBox1->count(), 13); // "99" and "01" to "12": no "00", which no load sends
        QVERIFY(m_amb.mensagens().isEmpty());
        // Rows painted by their record number: odd #EFEFE6, even #F7F7EF.
        const ModeloTabela *m = f.DBGrid1->modelo();
        // The colour follows the record number, which starts at 1, while the model's rows start at
        // 0: row 0 is record 1, odd, and row 1 is record 2, even.
        QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
        QCOMPARE(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));
    }

    // Enter and the down arrow go to the next field, the up arrow back.
    void tecladoMoveEntreCampos()
    {
        TFrmRPPSInvest f;
        mostrar(f);
        f.BtnIncluir->click();
        // The new record starts in the entity field. The key presses below rely on the form being
        // in edit, since the fields are disabled while it only browses.
        QCOMPARE(QApplication::focusWidget(), f.DBEdit2);
        QTest::keyClick(f.DBEdit2, Qt::Key_Return);
        QWidget *proximo = QApplication::focusWidget();
        // What is asked is that the focus leaves the field; which field comes next depends on the
        // tab order and is not fixed here.
        QVERIFY(proximo != f.DBEdit2);
        QTest::keyClick(f.cxDBMaskEdit1, Qt::Key_Up);
        QVERIFY(QApplication::focusWidget() != f.cxDBMaskEdit1);
    }

    void incluirGravaComCodigoDoBanco()
    {
        TFrmRPPSInvest f;
        mostrar(f);
        f.BtnIncluir->click();
        QVERIFY(f.editando());
        QVERIFY(f.BtnConfirma->isEnabled() && f.BtnFechar->isEnabled());
        // The grid is locked during an edit, so the current row cannot change under the fields.
        QVERIFY(!f.BtnIncluir->isEnabled() && !f.DBGrid1->isEnabled());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancelar"));
        // The appended row shows in the grid before it is saved: the two seeded rows plus one.
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 3);
        preencher(f, QStringLiteral("00012/2017"));
        QComboBox *taxa = combo(f, "POSSUITAXAINGRESSO");
        // The item's text is longer than what is stored: choosing "2 - Sim em R$" must leave "2"
        // in the column, the last value of the new row in the comparison below.
        taxa->setCurrentIndex(taxa->findText(QStringLiteral("2 - Sim em R$")));
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QVERIFY(!f.editando());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
        // A save must end its own transaction; one left open would hold its locks and reach into
        // the next operation.
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(investimentos(), QStringList({"1|01|00001/2017|1|300|300|<null>", "1|01|00002/2017|1|300|300|<null>",
                                               "1|01|00012/2017|4|300|300|2"}));
        // Read again: the row carries the key the database gave it.
        const TabelaMemoria &t = f.cadeia().tabela();
        // The row is found by its number and not by its position, since the form has read the
        // table again after saving. A negative result means it was not found.
        const int linha = t.localizar(QStringLiteral("NUM_INVEST"), QStringLiteral("00012/2017"));
        QVERIFY(linha >= 0);
        QVERIFY(t.inteiro(linha, QStringLiteral("CODIGO")) > 0);
        // After a good save nothing may be left in the change log, or the next save would send
        // this row a second time.
        QCOMPARE(t.alteracoesPendentes(), 0);
    }

    void alterarGravaEConfirmarSemMudancaNadaAplica()
    {
        TFrmRPPSInvest f;
        mostrar(f);
        // Rows count from 0, so this is the second one, 00002/2017; the check on the number field
        // below proves that the fields follow the grid.
        f.DBGrid1->irParaLinha(1);
        f.BtnAlterar->click();
        QVERIFY(f.editando());
        QCOMPARE(f.cxDBMaskEdit1->text(), QStringLiteral("00002/2017"));
        f.DBComboBox1->setCurrentIndex(f.DBComboBox1->findText(QStringLiteral("99")));
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(investimentos(), QStringList({"1|01|00001/2017|1|300|300|<null>", "1|99|00002/2017|1|300|300|<null>"}));

        // A second edit confirmed with nothing changed must simply end: no message, back to
        // browsing and no transaction left open.
        f.BtnAlterar->click();
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QVERIFY(!f.editando());
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void excluirPerguntaEExclui()
    {
        TFrmRPPSInvest f;
        mostrar(f);
        // The answer has to be in place before the click, because the question is asked and
        // answered inside it.
        m_amb.notificador.respostas = {Botao::Nao};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Deseja realmente Excluir o Registro?"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Atenção"));
        // Drops the refused question from the record, so that the list compared after the second
        // click holds one question and not two.
        m_amb.mensagens();
        QCOMPARE(investimentos().size(), 2);

        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?"}));
        QCOMPARE(investimentos(), QStringList({"1|01|00002/2017|1|300|300|<null>"}));
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 1);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void tabelaVazia()
    {
        // Emptied before the form is built, since the form loads its rows when it opens.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_INVEST")), QVariant(true));
        TFrmRPPSInvest f;
        mostrar(f);
        // click() does nothing on a disabled button, so the two warnings also show that both
        // buttons stay enabled over an empty table and that the form answers with a message
        // instead of a question.
        f.BtnAlterar->click();
        f.BtnExcluir->click();
        QCOMPARE(m_amb.notificador.registros.size(), 2);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Não há Registros para Alterar!"));
        QCOMPARE(m_amb.notificador.registros[1].texto, QStringLiteral("Não há Registros para Excluir!"));
        QCOMPARE(m_amb.notificador.registros[1].tipo, TipoMensagem::Aviso);
        QVERIFY(!f.editando());
        m_amb.mensagens();
        f.BtnIncluir->click();
        QVERIFY(f.editando());
        f.BtnFechar->click(); // Cancelar: the appended row goes
        QVERIFY(!f.editando());
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 0);
    }

    void camposObrigatoriosENumero_data()
    {
        // How many required fields are filled, in the order entity, month, number, type, fund,
        // institution. The next one in that order is the field expected to complain.
        QTest::addColumn<int>("preenchidos");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("entidade")      << 0 << ""           << "Campo Entidade Obrigatório!"                << "DBEdit2";
        QTest::newRow("mês")           << 1 << ""           << "Campo Mês Obrigatório!"                     << "DBComboBox1";
        QTest::newRow("número vazio")  << 2 << ""           << "Campo Numero do Investimento Obrigatório!"  << "cxDBMaskEdit1";
        // With two fields filled, a number that is not empty is typed all the same, so the rule on
        // its form is reached: "12/2017" lacks the leading zeros that "00012/2017" has.
        QTest::newRow("número curto")  << 2 << "12/2017"    << "Campo Numero do Investimento Inválido!"     << "cxDBMaskEdit1";
        // The right length is not enough: a number whose part before the slash is all zeros is
        // refused too.
        QTest::newRow("número zero")   << 2 << "00000/2017" << "Campo Numero do Investimento Inválido!"     << "cxDBMaskEdit1";
        // Worked through: 3 fills entity, month and number, the number is valid, so the type is
        // the first field found empty and gets the message and the focus.
        QTest::newRow("tipo")          << 3 << "00012/2017" << "Campo Tipo de Investimento Obrigatório!"    << "DBEdit5";
        QTest::newRow("fundo")         << 4 << "00012/2017" << "Campo CNPJ Fundo Obrigatório!"              << "DBEdit1";
        QTest::newRow("instituição")   << 5 << "00012/2017" << "Campo CNPJ Instit. Financeira Obrigatório!" << "DBEdit3";
        // clang-format on
    }
    void camposObrigatoriosENumero()
    {
        QFETCH(int, preenchidos);
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TFrmRPPSInvest f;
        mostrar(f);
        f.BtnIncluir->click();
        if (preenchidos > 0)
            digitar(f.DBEdit2, QStringLiteral("1"));
        // Which month it is does not matter here, so the first item will do.
        if (preenchidos > 1)
            f.DBComboBox1->setCurrentIndex(0);
        // The second condition serves the rows with 2 filled and a bad number; with 2 and an empty
        // number the field stays untouched and the "Obrigatório" message is due.
        if (preenchidos > 2 || !numero.isEmpty())
            digitar(f.cxDBMaskEdit1, numero);
        if (preenchidos > 3)
            digitar(f.DBEdit5, QStringLiteral("4"));
        if (preenchidos > 4)
            digitar(f.DBEdit1, QStringLiteral("300"));
        f.BtnConfirma->click();
        // The checks stop at the first failure: in the "entidade" row all six fields are empty and
        // still one message comes.
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, mensagem);
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Atenção"));
        QCOMPARE(m_amb.notificador.registros[0].tipo, TipoMensagem::Aviso);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // A failed check keeps the typed row in edit, to be mended, and sends nothing to the
        // database.
        QVERIFY(f.editando());
        QCOMPARE(investimentos().size(), 2);
    }

    // A refused insert, Cancelar, then a valid edit of another row: only the edit reaches the database.
    void gravacaoRecusadaNaoVoltaDepois()
    {
        // The condition names one number, so the edit made later in the case is not touched by the
        // trigger.
        QVERIFY2(recusar(QStringLiteral("BEFORE INSERT"), QStringLiteral("NEW.NUM_INVEST = '99999/2017'")),
                 qPrintable(m_amb.motivo));
        TFrmRPPSInvest f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("99999/2017"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Erro ao Gravar o Registro!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Erro"));
        QCOMPARE(m_amb.notificador.registros[0].tipo, TipoMensagem::Erro);
        m_amb.mensagens();
        // After a refusal the row stays in edit with what was typed, and the user chooses between
        // mending it and Cancelar; the transaction, however, is already over.
        QVERIFY(f.editando());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancelar"));
        QVERIFY(!m_amb.dm().emTransacao());

        f.BtnFechar->click();
        QVERIFY(!f.editando());
        // Cancelar must take the row out of the change log as well as out of the grid. If the
        // insert stayed pending, the next save would send it again, the trigger would refuse it
        // again and the edit below would end with an error message.
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 2);

        f.DBGrid1->irParaLinha(0);
        f.BtnAlterar->click();
        f.DBComboBox1->setCurrentIndex(f.DBComboBox1->findText(QStringLiteral("02")));
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(investimentos(),
                 QStringList({"1|02|00001/2017|1|300|300|<null>", "1|01|00002/2017|1|300|300|<null>"}));
    }

    void exclusaoRecusadaDevolveALinha()
    {
        QVERIFY2(recusar(QStringLiteral("BEFORE DELETE"), QStringLiteral("OLD.NUM_INVEST = '00001/2017'")),
                 qPrintable(m_amb.motivo));
        TFrmRPPSInvest f;
        mostrar(f);
        f.DBGrid1->irParaLinha(0);
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        // The order counts: first the question, then the error that the database's refusal brings.
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Registro!"}));
        QVERIFY(!m_amb.dm().emTransacao());
        // The row is taken back into the grid and the delete leaves the change log, so the form
        // again shows what the database holds.
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 2);
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);

        // The other row goes alone: the refused delete is not tried again.
        f.DBGrid1->irParaLinha(f.cadeia().tabela().localizar(QStringLiteral("NUM_INVEST"), QStringLiteral("00002/2017")));
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        // A first delete still pending would go along with this one, hit the trigger and add a
        // second "Erro ao Excluir o Registro!" to the list.
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?"}));
        QCOMPARE(investimentos(), QStringList({"1|01|00001/2017|1|300|300|<null>"}));
    }

    void resolvedorQueLancaNaoDeixaTransacao()
    {
        // The refusal is needed to get to the handler: aoErroAplicacao is called for a row that
        // the database turns down while changes are applied.
        QVERIFY2(recusar(QStringLiteral("BEFORE INSERT"), QStringLiteral("NEW.NUM_INVEST = '99999/2017'")),
                 qPrintable(m_amb.motivo));
        TFrmRPPSInvest f;
        mostrar(f);
        // Throws in the middle of applying, with a transaction open, which is the moment an
        // exception could leave that transaction behind.
        f.cadeia().aoErroAplicacao = [](const ErroLinha &) { throw std::runtime_error("falha no resolvedor"); };
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("99999/2017"));
        f.BtnConfirma->click();
        // Taken out before going on, so that nothing later in the case can throw through it.
        f.cadeia().aoErroAplicacao = nullptr;
        QVERIFY(!m_amb.dm().emTransacao());
        // The exception's own text must reach the user. It is looked for inside the messages
        // because the box may say more around it.
        QVERIFY(m_amb.mensagens().join('\n').contains(QStringLiteral("falha no resolvedor")));
        f.BtnFechar->click();
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(investimentos().size(), 2);
    }

    // Leaving the entity field with a code TABEMPRESA lacks, a quote in it, opens the entity lookup; the
    // choice replaces the code. Nothing typed reaches the SQL text.
    void entidadeComAspaAbrePesquisa()
    {
        TFrmRPPSInvest f;
        mostrar(f);
        f.BtnIncluir->click();
        digitar(f.DBEdit2, QStringLiteral("1'"));
        // The exit check runs when the field loses the focus, so it must have the focus first.
        f.DBEdit2->setFocus();
        QString titulo;
        // Set up before the focus moves: the lookup is modal and holds up the code that opened it,
        // so the choice has to come from this callback.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("EMPRESA"), 2));
            d->confirmar();
        });
        f.DBComboBox1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Pesquisar Entidades"));
        QCOMPARE(f.DBEdit2->text(), QStringLiteral("2"));
        // Had the quote gone into the SQL text, "1'" would have broken the statement and an error
        // would be recorded here.
        QVERIFY(m_amb.mensagens().isEmpty());

        // An entity that exists passes without a lookup.
        titulo.clear();
        // The field now holds 2, the code picked above, so the same exit finds its entity and
        // titulo must stay empty.
        f.DBEdit2->setFocus();
        f.DBComboBox1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(titulo.isEmpty());
    }

    void saidaComFocoDevolvido_data()
    {
        QTest::addColumn<QString>("campo"); // the field left with a wrong value
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("clique");        // left by a click on the type; otherwise by Tab to it
        QTest::addColumn<bool>("reativadaLogo"); // the form active again as soon as a box or a lookup closes
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("pesquisas");
        // A wrong number gives a message and no lookup; an unknown entity gives a lookup and no
        // message. Each is tried with the form active again at once and only later.
        const QStringList numero{QStringLiteral("Campo Numero do Investimento Inválido!")};
        const QStringList entidades{QStringLiteral("Pesquisar Entidades")};
        // clang-format off
        QTest::newRow("número, janela reativada ao fechar a caixa") << "cxDBMaskEdit1" << "12/2017" << false << true  << numero << QStringList();
        QTest::newRow("número, janela reativada depois")            << "cxDBMaskEdit1" << "12/2017" << false << false << numero << QStringList();
        QTest::newRow("entidade, janela reativada ao fechar")       << "DBEdit2"       << "99"      << true  << true  << QStringList() << entidades;
        QTest::newRow("entidade, janela reativada depois")          << "DBEdit2"       << "99"      << true  << false << QStringList() << entidades;
        // clang-format on
    }

    // A wrong number is told, and an unknown entity looked up, when the field is left for the type, and the
    // focus goes back to the field. The type was only passed through on the way: its code, one the court's
    // table no longer has, is not looked up then, whenever the window manager gives the form its activation
    // back.
    void saidaComFocoDevolvido()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, clique);
        QFETCH(bool, reativadaLogo);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, pesquisas);
        // Type 9 is not in tiposInvestimento, so a check of the type field would open a pick list
        // and show up in abertas. It is set in both rows, and before the form loads them, so it
        // does not matter which one is edited.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE TCEMT_INVEST SET TIPO = 9")), QVariant(true));
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        TFrmRPPSInvest f;
        mostrar(f);
        // Taken after instalar, which sets this hook to show real boxes. The wrapper below calls
        // it first and gives the form its activation back after it returns.
        const auto mostrarCaixa = m_amb.notificador.aoRegistrar;
        m_amb.notificador.aoRegistrar = [&](const NotificadorGravador::Registro &r) {
            mostrarCaixa(r);
            if (reativadaLogo)
                QApplication::setActiveWindow(&f);
        };
        // Each lookup is cancelled, as a user who wants to mend the field would.
        QStringList abertas;
        // A lookup runs its own event loop inside the click or key press that opened it, so the
        // case cannot go on to close it. The timer still fires in that loop and does it from
        // there.
        QTimer relogio;
        relogio.setInterval(10);
        connect(&relogio, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<DialogoSelecao *>(QApplication::activeModalWidget());
            // No lookup yet, another kind of modal window, or one still being shown: wait for the
            // next tick.
            if (!d || !d->isVisible())
                return;
            abertas << d->titulo();
            d->reject();
            if (reativadaLogo) {
                // Lets the closing of the dialog be handled first, so that the activation comes
                // right after it, as a quick window manager would give it.
                QApplication::processEvents();
                QApplication::setActiveWindow(&f);
            }
        });
        relogio.start();
        f.BtnAlterar->click();
        auto *e = f.findChild<QLineEdit *>(campo);
        QVERIFY(e);
        e->setFocus();
        digitar(e, valor);

        if (clique)
            QTest::mouseClick(f.DBEdit5, Qt::LeftButton);
        else
            QTest::keyClick(e, Qt::Key_Tab);
        // Time for several ticks of the 10 ms timer, so a lookup opened by the exit is noted and
        // cancelled. Only then does the form get its activation in the rows where it comes late,
        // and the second wait catches anything that this sets off.
        QTest::qWait(50);
        QApplication::setActiveWindow(&f);
        QTest::qWait(50);
        QCOMPARE(m_amb.mensagens(), mensagens);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        // A lookup of the type would add its own title here, so equality shows that passing
        // through that field started none.
        QCOMPARE(abertas, pesquisas);
        QCOMPARE(focado(), campo);
        // The type keeps its old code: it was neither replaced by a choice nor cleared.
        QCOMPARE(f.DBEdit5->text(), QStringLiteral("9"));
    }

    void fornecedorETipoAoSair()
    {
        TFrmRPPSInvest f;
        mostrar(f);
        f.BtnIncluir->click();
        digitar(f.DBEdit1, QStringLiteral("300"));
        f.DBEdit1->setFocus();
        f.DBEdit3->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(f.LabForFun->text(), QStringLiteral("DISTRIBUIDORA PANTANAL LTDA"));

        // A type absent from the court's table opens its pick list; the choice fills the code and label.
        digitar(f.DBEdit5, QStringLiteral("7"));
        f.DBEdit5->setFocus();
        QString titulo;
        // The callback picks code 4 in place of the typed 7, and both the field and the label
        // beside it must then follow the choice.
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsXml().localizar(QStringLiteral("TINV_CODIGO"), 4));
            d->confirmar();
        });
        f.DBEdit1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("T.I. TIPO DE INVESTIMENTO"));
        QCOMPARE(f.DBEdit5->text(), QStringLiteral("4"));
        QCOMPARE(f.LabTipoInvest->text(), QStringLiteral("POUPANÇA"));

        // The number is checked when the field is left. The pick list took the activation: back to the form.
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        digitar(f.cxDBMaskEdit1, QStringLiteral("12/2017"));
        f.cxDBMaskEdit1->setFocus();
        // The type field holds 4 by now, a code the table has, so this move brings out the message
        // about the number and no pick list.
        f.DBEdit5->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Numero do Investimento Inválido!"}));
    }
};

} // namespace

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TstRPPSInvest)
#include "tst_rppsinvest.moc"
