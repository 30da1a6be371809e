// Os riscos fiscais da LDO e o decreto legislativo contra uma cópia do banco modelo: os riscos sem campo
// obrigatório, do mais novo ao mais antigo, com os tipos da tabela do Tribunal (lista vazia sem ela); o
// decreto com as conferências na sua ordem, a entidade conferida na saída do campo, e, sem coluna de chave,
// dois julgamentos iguais que não se distinguem: a alteração e a exclusão recusadas sem nada perdido. E os
// itens do menu destes cadastros, da execução do PPA e da relação dos tipos de baixa: habilitados, abrem a
// tela com o seu título.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadastrosLDODecreto.h"
#include "CadeiaDados.h"
#include "FormCadastro.h"
#include "GradeDados.h"
#include "LocEmpresa.h"
#include "ULDORisco.h"
#include "UListaManual.h"
#include "UPPAExecucao.h"
#include "URelacionarBaixa.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace
{

// Rows are compared as text in this column order, joined by "|", with "<null>" for NULL. VALOR is
// cast to VARCHAR so the expected text is exact, such as 1500.75. Ascending CODIGO puts a newly
// inserted risk last, which lets the tests expect the earlier rows plus the new one at the end.
const QString RISCOS = QStringLiteral(
    "SELECT LEI, TIPO, PASSIVO, CAST(VALOR AS VARCHAR(20)), PROVIDENCIA FROM TCEMT_LDORISCO ORDER BY CODIGO");
// There is no generated key to order by here, so a new judgement can land between existing rows.
// Tests that add one must sort their expected list or look the row up with contains.
const QString DECRETOS = QStringLiteral("SELECT ENTIDADE, DATA, ANO, COD_DECISAO, COD_JULGAMENTO FROM "
                                        "TCEMT_DECRETO_LEGISLATIVO ORDER BY ENTIDADE, DATA, ANO");

// The descriptions are what the tests type into the TIPO field, and the codes 1 and 2 are what
// they expect in the database. The second description has an apostrophe, so the lookup by text is
// exercised with a quote in it.
TabelaMemoria tiposPassivo()
{
    TabelaMemoria t({DefCampo::real(QStringLiteral("TPC_CODIGO")), DefCampo::texto(QStringLiteral("TPC_DESCRICAO"), 150)});
    t.acrescentar({1.0, QStringLiteral("DEMANDAS JUDICIAIS")});
    t.acrescentar({2.0, QStringLiteral("RISCO D'ÁGUA")});
    t.mesclarAlteracoes();
    return t;
}

// Makes the database itself refuse the events in quando on tabela, so a screen's failure path runs
// against a real error. The exception comes first because the grant and the trigger refer to it.
// Both arguments go into the SQL as plain text, so pass only constants. The names are fixed: a
// second call on the same database would clash with the first. On false, the callers print
// amb.motivo.
bool recusar(AmbienteTelas &amb, const char *tabela, const char *quando)
{
    return amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                    QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                    QStringLiteral("CREATE TRIGGER T_RECUSA FOR %1 BEFORE %2 AS BEGIN EXCEPTION E_RECUSA; END")
                        .arg(QLatin1String(tabela), QLatin1String(quando))});
}

// Qt Test runs init and cleanup around every test function and around each of its data rows, so
// m_amb is prepared and released for each row. The tests still compare against rows read at their
// own start, not against fixed totals.
class TstLdoDecreto : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The court's table is written for every test, so a test that needs it absent has to
        // remove it afterwards.
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML"), tiposPassivo()}}));
    }
    void cleanup() { m_amb.liberar(); }

    void itemDoMenu_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("titulo");
        // clang-format off
        QTest::newRow("riscos")       << "13.00" << "LDO Passivo/Riscos";
        QTest::newRow("execução PPA") << "17.01" << "Lançamento de PPA Execução (Quadrimestral)";
        QTest::newRow("tipo de baixa") << "20.00" << "Relação de Tipo de Baixas";
        QTest::newRow("decreto")      << "22.00" << "Lançamento de Decreto Legislativo";
        // clang-format on
    }
    // The handler is registered before the double click because visto is compared as soon as
    // ListaManualDblClick returns: by then the screen must have opened, been read and been closed.
    void itemDoMenu()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, titulo);
        TFrmListaManual f(formsManuais());
        f.show();
        QVERIFY(!f.item(codigo)->isDisabled());
        QString visto;
        AmbienteTelas::quandoAbrir<QDialog>([&visto](QDialog *d) {
            // Each screen type has its own title label and closing button, so each has a branch. A
            // menu row that opens another type needs a branch too; otherwise nothing here reads
            // its title or closes it.
            if (auto *c = qobject_cast<TFrmCadastro *>(d)) {
                visto = c->LblTitulo->text();
                c->BtnFechar->click();
            } else if (auto *p = qobject_cast<TFrmPPAExecucao *>(d)) {
                visto = p->LblTitulo->text();
                p->BtnFechar->click();
            } else if (auto *b = qobject_cast<TFrmRelacionarBaixa *>(d)) {
                visto = b->LblTitulo->text();
                b->btncancelar->click();
            }
        });
        // ListaManualDblClick takes no argument, so the current item is what tells it which screen
        // to open.
        f.ListaManual->setCurrentItem(f.item(codigo));
        f.ListaManualDblClick();
        QCOMPARE(visto, titulo);
        // findChildren also returns hidden widgets, so this demands that the closed dialog is gone
        // from the list's children, not just out of sight.
        QVERIFY(f.findChildren<QDialog *>().isEmpty());
    }

    // campos holds FIELD=text pairs separated by semicolons, in any order, while gravada follows
    // the column order of RISCOS.
    void riscoGravacao_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("gravada");
        // clang-format off
        QTest::newRow("tudo vazio")     << ""                                                                                   << "<null>|<null>|<null>|<null>|<null>";
        // Quotes go through every text field. The typed kind RISCO D'ÁGUA is stored as its code 2,
        // and 1500,75 with a decimal comma is stored as 1500.75.
        QTest::newRow("com aspas")      << "LEI=12'2016;TIPO=RISCO D'ÁGUA;VALOR=1500,75;PASSIVO=AÇÃO D'OESTE;PROVIDENCIA=RESERVA'S" << "12'2016|2|AÇÃO D'OESTE|1500.75|RESERVA'S";
        QTest::newRow("só o tipo")      << "TIPO=DEMANDAS JUDICIAIS"                                                            << "<null>|1|<null>|<null>|<null>";
        // clang-format on
    }
    void riscoGravacao()
    {
        QFETCH(QString, campos);
        QFETCH(QString, gravada);
        // Read before the form exists, so any difference found later comes from what the form did.
        const QStringList antes = AmbienteTelas::linhas(RISCOS);
        TFrmLdoRisco f;
        mostrar(f);
        // The court's two kinds, then the newest row's kind 99, none of them, shown as stored.
        QCOMPARE(f.DBLookupComboBox1->count(), 3);
        QCOMPARE(f.DBLookupComboBox1->currentText(), QStringLiteral("99"));
        QCOMPARE(f.windowTitle(), QStringLiteral("TCE - MT"));
        f.BtnIncluir->click();
        // BtnFechar has two roles: during editing it cancels, otherwise it closes the screen.
        // Later tests rely on this to leave editing without losing the form.
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancela&r"));
        preencher(f, campos);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QVERIFY(!f.editando());
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(AmbienteTelas::linhas(RISCOS), antes + QStringList{gravada});
        // Newest first: the row just saved heads the grid, with the key the database gave it.
        const TabelaMemoria &t = f.cadeia().tabela();
        QCOMPARE(t.inteiro(0, QStringLiteral("CODIGO")),
                 AmbienteTelas::outro(QStringLiteral("SELECT MAX(CODIGO) FROM TCEMT_LDORISCO")).toLongLong());
    }

    void riscoSemTabelaDoTribunal()
    {
        // remove returns false when there is no such file, so the check also proves that the path
        // was right and the table really was there. The name is appended directly, so
        // pastaReferencia has to end with a separator.
        QVERIFY(QFile::remove(m_amb.pastaReferencia() + QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML")));
        const QStringList antes = AmbienteTelas::linhas(RISCOS);
        TFrmLdoRisco f;
        mostrar(f);
        // No kind from the court; the newest row's kind 99 is shown as stored.
        QCOMPARE(f.DBLookupComboBox1->count(), 1);
        QCOMPARE(f.DBLookupComboBox1->currentText(), QStringLiteral("99"));
        // A missing table is tolerated silently: opening the screen gives no message.
        QCOMPARE(m_amb.mensagens(), QStringList());
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("PASSIVO=SEM TIPO"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        // TIPO is null even though the screen was showing 99 before the inclusion: the current
        // row's kind must not leak into the new record.
        QCOMPARE(AmbienteTelas::linhas(RISCOS), antes + QStringList{"<null>|<null>|SEM TIPO|<null>|<null>"});
    }

    void riscoRecusas()
    {
        // Only inclusion and exclusion are refused. The trigger has to be in place before the form
        // tries to save.
        QVERIFY2(recusar(m_amb, "TCEMT_LDORISCO", "INSERT OR DELETE"), qPrintable(m_amb.motivo));
        const QStringList antes = AmbienteTelas::linhas(RISCOS);
        // The exclusion step below needs an existing risk to act on, since the inclusion is
        // refused.
        QVERIFY(!antes.isEmpty());
        TFrmLdoRisco f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("PASSIVO=RECUSADO"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Regitro!!!"}));
        // A refused save keeps the form editing with the typed text, so the user can try again or
        // cancel.
        QVERIFY(f.editando());
        QCOMPARE(f.textoControle(QStringLiteral("PASSIVO")), QStringLiteral("RECUSADO"));
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        // The answer is queued before the click because the question is asked while the click is
        // being handled.
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        // The earlier save error is absent from this list, so mensagens is expected to return only
        // what arrived since its previous call.
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Regitro!!!"}));
        // The row must survive in the form's table as well as in the database; otherwise the grid
        // would hide a risk that still exists.
        QCOMPARE(f.cadeia().tabela().quantidade(), antes.size());
        QCOMPARE(AmbienteTelas::linhas(RISCOS), antes);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Each row fills one more field than the one before, so the next check in the sequence is the
    // one that fires, which pins their order. An empty gravada means the save is refused and foco
    // names the control that must receive the focus.
    void decretoConferencias_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("gravada");
        const QString d = QStringLiteral("COD_DECISAO=1 - Decisão contrária a decisão do TCE");
        const QString j = QStringLiteral("COD_JULGAMENTO=2 - Contas Aprovadas");
        // clang-format off
        QTest::newRow("entidade")   << ""                                                  << "Campo Entidade Obrigatório!!!"        << "CodEnt"       << "";
        QTest::newRow("decisão")    << "ENTIDADE=2"                                        << "Campo Tipo de Decisão Obrigatório!!!" << "CbDecisao"    << "";
        QTest::newRow("julgamento") << "ENTIDADE=2;" + d                                   << "Campo Julgamento Obrigatório!!!"      << "CbJulgamento" << "";
        QTest::newRow("exercício")  << "ENTIDADE=2;" + d + ";" + j                         << "Campo Exercicio Obrigatório!!!"       << "DBEdit1"      << "";
        QTest::newRow("data")       << "ENTIDADE=2;" + d + ";" + j + ";ANO=2016"           << "Campo Data Obrigatório!!!"            << "Data"         << "";
        // Every check passes. The typed digits 15082017 become 2017-08-15, and the chosen items
        // are stored as their leading codes 1 and 2.
        QTest::newRow("grava")      << "ENTIDADE=2;" + d + ";" + j + ";ANO=2016;DATA=15082017" << "Registro Gravado com Sucesso!!!"  << ""             << "2|2017-08-15|2016|1|2";
        // clang-format on
    }
    void decretoConferencias()
    {
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, gravada);
        const QStringList antes = AmbienteTelas::linhas(DECRETOS);
        TFrmCadastro f(descricaoDecretoLegislativo());
        mostrar(f);
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Lançamento de Decreto Legislativo"));
        f.BtnIncluir->click();
        preencher(f, campos);
        f.BtnConfirma->click();
        // Exactly one message is expected even when several fields are blank: the first failed
        // check stops the save.
        QCOMPARE(m_amb.mensagens(), QStringList({mensagem}));
        QVERIFY(!m_amb.dm().emTransacao());
        if (gravada.isEmpty()) {
            QCOMPARE(focado(), foco);
            QVERIFY(f.editando());
            QCOMPARE(AmbienteTelas::linhas(DECRETOS), antes);
        } else {
            QVERIFY(!f.editando());
            QStringList depois = antes + QStringList{gravada};
            // The new row's place depends on its values, so the expected list is sorted. This is a
            // text sort, and it has to agree with the ORDER BY of DECRETOS for the rows in use.
            depois.sort();
            QCOMPARE(AmbienteTelas::linhas(DECRETOS), depois);
        }
    }

    // An entity that TABEMPRESA lacks (a quote in it too) opens the entity list when the field is left.
    void decretoEntidadeDesconhecida()
    {
        TFrmCadastro f(descricaoDecretoLegislativo());
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *ent = edit(f, "ENTIDADE");
        digitar(ent, QStringLiteral("9'1"));
        bool abriu = false;
        // Registered before the field is left, since leaving it is what opens the list. The
        // handler picks company 2 and confirms, and abriu proves that the list really appeared.
        AmbienteTelas::quandoAbrir<TFrmLocEmpresa>([&abriu](TFrmLocEmpresa *d) {
            abriu = true;
            d->grade()->irParaLinha(d->tabela().localizar(QStringLiteral("EMPRESA"), 2));
            d->confirmar();
        });
        sair(ent, edit(f, "ANO"));
        QVERIFY(abriu);
        // The chosen company replaces the unknown text that was typed.
        QCOMPARE(f.textoControle(QStringLiteral("ENTIDADE")), QStringLiteral("2"));
    }

    // A judgement equal in every column to one already registered is not saved (neither twin could later
    // be changed or deleted): included or altered into one, it is refused with its message, the form stays
    // editing and nothing changes; a judgement that differs in one column is saved.
    void decretoIgualRecusado_data()
    {
        QTest::addColumn<bool>("alterar");
        QTest::newRow("incluído igual") << false;
        QTest::newRow("alterado para igual") << true;
    }
    void decretoIgualRecusado()
    {
        QFETCH(bool, alterar);
        // The two judgements differ only in ANO: 2015 is the one to collide with, and 2014 is the
        // one the altering case turns into its twin.
        for (const char *ano : {"2015", "2014"})
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("INSERT INTO TCEMT_DECRETO_LEGISLATIVO (ENTIDADE, DATA, "
                                                         "ANO, COD_DECISAO, COD_JULGAMENTO) VALUES (2, '2017-03-01', "
                                                         "?, 1, 1)"),
                                          {QString::fromLatin1(ano)}),
                     QVariant(true));
        const QStringList antes = AmbienteTelas::linhas(DECRETOS);
        TFrmCadastro f(descricaoDecretoLegislativo());
        mostrar(f);
        if (alterar) {
            f.DBGrid1->irParaLinha(f.cadeia().tabela().localizar(QStringLiteral("ANO"), QStringLiteral("2014")));
            f.BtnAlterar->click();
            preencher(f, QStringLiteral("ANO=2015"));
        } else {
            f.BtnIncluir->click();
            // These texts amount to 2|2017-03-01|2015|1|1, equal in all five columns to the
            // judgement already inserted.
            preencher(f, QStringLiteral("ENTIDADE=2;COD_DECISAO=1 - Decisão contrária a decisão do TCE;"
                                        "COD_JULGAMENTO=1 - Contas Reprovadas;ANO=2015;DATA=01032017"));
        }
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Já existe um registro com exatamente os mesmos dados. Dois registros iguais não "
                              "poderiam depois ser alterados nem excluídos: mude algum campo ou cancele. Nada foi "
                              "gravado."}));
        QVERIFY(f.editando());
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(AmbienteTelas::linhas(DECRETOS), antes);

        // The form is still editing and has kept the other fields, so changing ANO alone is enough
        // to make the record distinct.
        preencher(f, QStringLiteral("ANO=2013"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QVERIFY(!f.editando());
        QStringList depois = AmbienteTelas::linhas(DECRETOS);
        // Altering turns 2014 into 2013 and keeps the total; including adds one row.
        QCOMPARE(depois.size(), antes.size() + (alterar ? 0 : 1));
        QVERIFY(depois.contains(QStringLiteral("2|2017-03-01|2013|1|1")));
        QVERIFY(depois.contains(QStringLiteral("2|2017-03-01|2015|1|1")));
    }

    // Two equal judgements cannot be told apart: changing or deleting one is refused and both stay.
    void decretoIguaisRecusados()
    {
        // The twins are inserted by SQL because the form refuses to create them.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("INSERT INTO TCEMT_DECRETO_LEGISLATIVO (ENTIDADE, DATA, "
                                                         "ANO, COD_DECISAO, COD_JULGAMENTO) VALUES (2, '2017-03-01', "
                                                         "'2015', 1, 1)")),
                     QVariant(true));
        const QStringList antes = AmbienteTelas::linhas(DECRETOS);
        TFrmCadastro f(descricaoDecretoLegislativo());
        mostrar(f);
        f.DBGrid1->irParaLinha(f.cadeia().tabela().localizar(QStringLiteral("ANO"), QStringLiteral("2015")));
        f.BtnAlterar->click();
        // With 2014 the record would no longer equal its twin, so the refusal comes from the save
        // itself, with the general error message, and not from the check for equal records.
        preencher(f, QStringLiteral("ANO=2014"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Regitro!!!"}));
        // Cancels the pending change, so that the exclusion below starts from a form that is not
        // editing.
        f.BtnFechar->click();
        QCOMPARE(AmbienteTelas::linhas(DECRETOS), antes);

        // The row is located again so that the exclusion does not depend on where cancelling left
        // the grid.
        f.DBGrid1->irParaLinha(f.cadeia().tabela().localizar(QStringLiteral("ANO"), QStringLiteral("2015")));
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Regitro!!!"}));
        QCOMPARE(AmbienteTelas::linhas(DECRETOS), antes);
        QCOMPARE(f.cadeia().tabela().quantidade(), antes.size());
        QVERIFY(!m_amb.dm().emTransacao());
    }
};

} // namespace

// Generates a main that creates the application object the widgets need. The moc include after it
// is required because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstLdoDecreto)
#include "tst_ldodecreto.moc"
