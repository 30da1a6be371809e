// Os cadastros de dívida ativa (tributária e não tributária) numa cópia do banco modelo: inscrição, baixa e
// execução com as suas verificações, a baixa e a execução ligadas à inscrição corrente, os totais relidos
// depois de gravar e excluir, a exclusão recusada enquanto a inscrição tem baixas ou execuções, as travas dos
// painéis, a gravação recusada pelo banco (nunca reaplicada) e as pesquisas com aspa digitada.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "UInscDivida.h"
#include "ULocReceita.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

TabelaMemoria modalidades()
{
    TabelaMemoria t({DefCampo::texto(QStringLiteral("MBDA_CODIGO"), 2),
                     DefCampo::texto(QStringLiteral("MBDA_DESCRICAO"), 100)});
    for (int i = 1; i <= 7; ++i)
        t.acrescentar({QString::number(i), QStringLiteral("MODALIDADE %1").arg(i)});
    t.mesclarAlteracoes();
    return t;
}

// Runs one statement of test data and turns the answer of AmbienteTelas::outro into a yes or no.
// Wrap it in QVERIFY, so that a setup that did not go in stops the test instead of surfacing later
// as a wrong row count.
bool executar(const QString &sql, const QVariantList &valores = {})
{
    // An EXECUTE BLOCK answers like a query without rows; a failure is a text "<...>".
    return !AmbienteTelas::outro(sql, valores).toString().startsWith(QLatin1Char('<'));
}

// Reads the stored write-offs of every inscription straight from the database, one text per row
// with the fields parted by "|" and nulls written as "<null>". Sorting by date puts the setup's
// row of 2017-01-20 ahead of the rows the tests date 2017-02-01. The table name is pasted into the
// SQL, so pass only literals.
QStringList baixas(const char *tabela)
{
    return AmbienteTelas::linhas(
        QStringLiteral(
            "SELECT CODINSC, TRIM(MODALIDADE), DTBAIXA, VLRPRINCIPAL, VLRENCARGOS, LEI_NUMERO, ANOLEI, "
            "MOTIVO FROM %1 ORDER BY DTBAIXA")
            .arg(QLatin1String(tabela)));
}

// Reads the stored inscriptions of either register. The extra columns are pasted right behind
// VALOR, so the text must start with a comma, as in ", TIPO"; an empty text leaves the five common
// columns. Rows dated 2017-02-01 come after the setup's 2017-01-10, which lets gravarInscricao
// look for its new row at the end.
QStringList inscricoes(const char *tabela, const char *extras)
{
    return AmbienteTelas::linhas(
        QStringLiteral("SELECT EMPRESA, DATAINSCRICAO, ANOREF, CODRE, VALOR%2 FROM %1 "
                       "ORDER BY DATAINSCRICAO, CODIGO")
            .arg(QLatin1String(tabela), QLatin1String(extras)));
}

// Makes the inscription with this key the current one by finding its row in the form's table and
// moving the grid there. The write-off and execution grids follow the move, so tests that need
// details call this first: the form opens on 11, which has none.
void irParaInscricao(TFrmInscDivida &f, int codigo)
{
    f.GridInscricao->irParaLinha(f.inscricoes().tabela().localizar(QStringLiteral("CODIGO"), codigo));
}

// Each test drives a real form through its buttons and editors, then checks the messages shown,
// the rows stored and whether the form is still editing. Qt Test calls init() and cleanup() around
// every test function and every data row, so no case sees what another one saved.
class TstInscDivida : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    // Builds the starting point shared by all the cases. When a check fails here Qt Test skips the
    // test function itself, so a broken setup is reported once and not as a string of misleading
    // failures.
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The modality file must be in place before a form is opened, since the forms look
        // modalities up in it.
        QVERIFY(
            m_amb.criarReferencia({{QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA.XML"), modalidades()}}));
        // One statement, one connection: only the rows of these cases.
        QVERIFY(executar(QStringLiteral(
            "EXECUTE BLOCK AS BEGIN "
            "DELETE FROM TCEMT_BXDIVTRIB; DELETE FROM TCEMT_EXECDIVTRIB; DELETE FROM TCEMT_INSCDIVTRIB; "
            "DELETE FROM TCEMT_BXDIVNTRIB; DELETE FROM TCEMT_EXECDIVNTRIB; DELETE FROM TCEMT_INSCDIVNTRIB; "
            // Inscription 10 with a write-off and an execution; 11 with nothing.
            "INSERT INTO TCEMT_INSCDIVTRIB (CODIGO, EMPRESA, DATAINSCRICAO, ANOREF, CODRE, TIPO, VALOR) "
            "VALUES (10, 1, '2017-01-10', '2016', '1931.11.00.00', '2', 1000); "
            "INSERT INTO TCEMT_INSCDIVTRIB (CODIGO, EMPRESA, DATAINSCRICAO, ANOREF, CODRE, TIPO, VALOR) "
            "VALUES (11, 1, '2017-01-10', '2016', '1931.11.00.00', '2', 1000); "
            "INSERT INTO TCEMT_BXDIVTRIB (CODIGO, CODINSC, MODALIDADE, DTBAIXA, VLRPRINCIPAL, VLRENCARGOS) "
            "VALUES (20, 10, '4', '2017-01-20', 100, 10); "
            "INSERT INTO TCEMT_EXECDIVTRIB (CODIGO, CODINSC, CODIF, NUMPROTOC, DATAEXEC, SITUACAO, "
            "VALOREXEC) "
            "VALUES (30, 10, 300, 'P1', '2017-01-25', '1', 700); "
            // A law of another entity satisfies the write-off's law check.
            "INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (2, 123, 2015); "
            "UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE, TIPO, CODRENUMERO) "
            "VALUES ('1932.99.51.01', 'NÃO TRIBUTÁRIA', 'A', '1932995101') MATCHING (CODRE); "
            "INSERT INTO RECTAB (CODRE, NOMRE, TIPO, CODRENUMERO) "
            "VALUES ('1932.01.00.00', 'NÃO TRIBUTÁRIA', 'A', '1932010000'); "
            // Analytic revenue accounts of the court's chart: IPTU and its active debt; a synthetic one.
            "INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('41112020000', 'A'); "
            "INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('41931110000', 'A'); "
            "INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('41932010000', 'S'); "
            "END")));
        // Reading the messages also empties the list. Dropping what the setup may have produced
        // lets the tests compare the whole list with just the texts they expect.
        m_amb.mensagens();
    }

    // Runs after each case, failed ones included. The forms are local to the test functions and
    // are destroyed before this point, so none of them outlives the environment it works on.
    void cleanup() { m_amb.liberar(); }

    // Checks the browsing state and the link between master and details: an inscription without
    // details shows empty grids and totals, and moving to inscription 10 brings its write-off, its
    // execution and their sums.
    void abreComOsDetalhesDaInscricao()
    {
        TFrmInscDivTrib f;
        mostrar(f);
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Lançamento de Inscrição de Dívida Ativa Tributária"));
        QCOMPARE(f.PageControl->currentIndex(), 0);
        QCOMPARE(f.PageControl->tabText(0), QStringLiteral("Lançamento de Baixa"));
        // The caption has no shortcut mark while the form has just been opened; after a save
        // gravarBaixa expects "Fecha&r" instead.
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
        // While browsing, the save buttons of all three panels are closed, and the grid and the
        // include button are open. gravarInscricao checks the opposite state.
        QVERIFY(!f.BtnGrava->isEnabled() && !f.BtnGravaBaixa->isEnabled() && !f.BtnGravaExec->isEnabled());
        QVERIFY(f.BtnIncluirBaixa->isEnabled() && f.GridInscricao->isEnabled());
        // Newest first: 11, then 10.
        QCOMPARE(f.GridInscricao->modelo()->rowCount(), 2);
        // Both inscriptions carry the date 2017-01-10, so it is the higher key that puts 11 on
        // top.
        QCOMPARE(f.CodInscr->text(), QStringLiteral("11"));
        QCOMPARE(f.LabelReceita->text(), QStringLiteral("RECEITA DA DÍVIDA ATIVA DO IPTU"));
        QCOMPARE(f.GridBaixa->modelo()->rowCount(), 0);
        // Without write-offs the total is blank, not "0,00".
        QCOMPARE(f.LblTotalGeral->text(), QString());
        irParaInscricao(f, 10);
        QCOMPARE(f.GridBaixa->modelo()->rowCount(), 1);
        QCOMPARE(f.GridExec->modelo()->rowCount(), 1);
        QCOMPARE(f.CodBaixa->text(), QStringLiteral("20"));
        // The three write-off totals are principal 100, charges 10 and their sum 110; the 700 of
        // the execution is kept apart in its own label.
        QCOMPARE(f.LblTotalPrincipal->text(), QStringLiteral("100,00"));
        QCOMPARE(f.LblTotalEncargos->text(), QStringLiteral("10,00"));
        QCOMPARE(f.LblTotalGeral->text(), QStringLiteral("110,00"));
        QCOMPARE(f.LblTotalExecucao->text(), QStringLiteral("700,00"));
        QCOMPARE(f.GridBaixa->modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Cód. Baixa"));
    }

    // The cases follow the modality: 2 stands for the group 1, 2 and 3, which needs law, year and
    // reason; 7 needs a reason but refuses a law; 4 refuses all three. Each refused row has a
    // single thing wrong, so its message can come from that check alone.
    void gravarBaixa_data()
    {
        QTest::addColumn<QString>("modalidade");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("encargos");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravada"); // the new row of inscription 10; empty: none
        // Grand total expected after the save, that is the 110,00 already there plus the new row.
        // It stays empty in the refused rows, where it is not compared.
        QTest::addColumn<QString>("totalGeral");

        // clang-format off
        QTest::newRow("sem modalidade") << "" << "1" << "1" << "01022017" << "" << "" << "" << "Campo Modalidade Obrigatório!!!" << "" << "";
        // In these first four rows law, year and reason are blank on purpose: modality 4 does not
        // accept them, and filling them would bring in a second error.
        QTest::newRow("sem principal") << "4" << "" << "1" << "01022017" << "" << "" << "" << "Campo Vlr.Principal Obrigatório!!!" << "" << "";
        QTest::newRow("sem encargos") << "4" << "1" << "" << "01022017" << "" << "" << "" << "Campo Vlr.Encargos Obrigatório!!!" << "" << "";
        QTest::newRow("sem data") << "4" << "1" << "1" << "" << "" << "" << "" << "Campo Data da Baixa Obrigatório!!!" << "" << "";
        QTest::newRow("2 sem lei") << "2" << "1" << "1" << "01022017" << "" << "2015" << "M" << "Campo Lei Obrigatório!!!" << "" << "";
        QTest::newRow("2 sem ano") << "2" << "1" << "1" << "01022017" << "123" << "" << "M" << "Campo Ano Lei Obrigatório!!!" << "" << "";
        // Only the number differs from the law 123/2015 of the setup, so both fields are filled
        // and it is the search in the law register that fails.
        QTest::newRow("2 lei inexistente") << "2" << "1" << "1" << "01022017" << "124" << "2015" << "M" << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "" << "";
        QTest::newRow("2 sem motivo") << "2" << "1" << "1" << "01022017" << "123" << "2015" << "" << "Campo Motivo Obrigatório!!!" << "" << "";
        // The law belongs to entity 2 and the inscription to entity 1, and the save still goes
        // through. Charges typed as "5,5" are stored as 5.5, and the total becomes 110 + 50 + 5,5
        // = 165,50.
        QTest::newRow("2 lei de outra entidade") << "2" << "50" << "5,5" << "01022017" << "123" << "2015" << "PRESCRIÇÃO" << "Registro Gravado com Sucesso!!!" << "10|2|2017-02-01|50|5.5|123|2015|PRESCRIÇÃO" << "165,50";
        QTest::newRow("4 com lei") << "4" << "1" << "1" << "01022017" << "123" << "" << "" << "Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!" << "" << "";
        QTest::newRow("4 com ano") << "4" << "1" << "1" << "01022017" << "" << "2015" << "" << "Campo Ano Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!" << "" << "";
        QTest::newRow("4 com motivo") << "4" << "1" << "1" << "01022017" << "" << "" << "M" << "Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente de 1, 2, 3 e 7!!!" << "" << "";
        // Charges of 0 count as filled in, unlike the blank of "sem encargos": the check is for a
        // missing value, not for zero. The total is 110 + 1 + 0 = 111,00, and the blank law, year
        // and reason are stored as null.
        QTest::newRow("4 sem lei nem motivo") << "4" << "1" << "0" << "01022017" << "" << "" << "" << "Registro Gravado com Sucesso!!!" << "10|4|2017-02-01|1|0|<null>|<null>|<null>" << "111,00";
        // Modality 7 has rules of its own: the reason is required as for 2, while the law is
        // refused as for 4. The three rows cover the missing reason, the unwanted law and the
        // accepted combination.
        QTest::newRow("7 sem motivo") << "7" << "1" << "0" << "01022017" << "" << "" << "" << "Campo Motivo Obrigatório!!!" << "" << "";
        QTest::newRow("7 com lei") << "7" << "1" << "0" << "01022017" << "123" << "" << "M" << "Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!" << "" << "";
        QTest::newRow("7 com motivo") << "7" << "1" << "0" << "01022017" << "" << "" << "CANCELADA" << "Registro Gravado com Sucesso!!!" << "10|7|2017-02-01|1|0|<null>|<null>|CANCELADA" << "111,00";
        // clang-format on
    }

    // Adds a write-off to inscription 10, types one data row and saves. The outcome is then
    // checked on three sides: the message, the table in the database and the state of the form.
    void gravarBaixa()
    {
        QFETCH(QString, modalidade);
        QFETCH(QString, principal);
        QFETCH(QString, encargos);
        QFETCH(QString, data);
        QFETCH(QString, lei);
        QFETCH(QString, ano);
        QFETCH(QString, motivo);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravada);
        QFETCH(QString, totalGeral);

        TFrmInscDivTrib f;
        mostrar(f);
        // The new write-off takes its CODINSC from the current inscription, which is why the
        // stored rows are expected to begin with 10.
        irParaInscricao(f, 10);
        f.BtnIncluirBaixa->click();
        QVERIFY(f.editando());
        QCOMPARE(f.painelAtivo(), TFrmInscDivida::Painel::Baixa);
        // Incluir puts the new row in the grid at once, before anything is saved: the one of the
        // setup plus the one being typed.
        QCOMPARE(f.GridBaixa->modelo()->rowCount(), 2);
        digitar(f.DBEdit5, modalidade);
        digitar(f.DBEdit6, principal);
        digitar(f.DBEdit7, encargos);
        digitar(f.DataBaixa, data);
        digitar(f.DBEdit8, lei);
        digitar(f.DBEdit10, ano);
        digitar(f.DBEdit9, motivo);
        f.BtnGravaBaixa->click();
        // The whole list is compared, so a second message after the first failed check would also
        // fail the test.
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        const QStringList antes{"10|4|2017-01-20|100|10|<null>|<null>|<null>"};
        // A refused save must leave exactly the setup's row. A good one adds its row at the end,
        // because 2017-02-01 sorts after 2017-01-20.
        QCOMPARE(baixas("TCEMT_BXDIVTRIB"), gravada.isEmpty() ? antes : antes + QStringList{gravada});
        // A refusal keeps the form editing with what was typed; only a successful save goes back
        // to browsing. In both outcomes no transaction may stay open.
        QCOMPARE(f.editando(), gravada.isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
        if (!gravada.isEmpty()) {
            // Back to browse on the same inscription, the totals read again.
            QCOMPARE(f.CodInscr->text(), QStringLiteral("10"));
            QCOMPARE(f.GridBaixa->modelo()->rowCount(), 2);
            QCOMPARE(f.LblTotalGeral->text(), totalGeral);
            QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        }
    }

    // Required fields are blanked one at a time on the tax register. The non-tax register adds two
    // rules: a debtor is required, and the revenue 1932.99.51.01 also asks for a process number.
    void gravarInscricao_data()
    {
        QTest::addColumn<bool>("tributaria");
        QTest::addColumn<QStringList>("campos"); // entity, date, year, revenue, value, process, debtor
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravada");

        // clang-format off
        QTest::newRow("sem entidade") << true << QStringList{"", "01022017", "2016", "1931.11.00.00", "10"} << "Campo Entidade Obrigatório!!!" << "";
        QTest::newRow("sem data") << true << QStringList{"1", "", "2016", "1931.11.00.00", "10"} << "Campo Data de Inscrição Obrigatório!!!" << "";
        QTest::newRow("sem ano") << true << QStringList{"1", "01022017", "", "1931.11.00.00", "10"} << "Campo Ano de Referência Obrigatório!!!" << "";
        QTest::newRow("sem receita") << true << QStringList{"1", "01022017", "2016", "", "10"} << "Campo Receita Obrigatório!!!" << "";
        QTest::newRow("sem valor") << true << QStringList{"1", "01022017", "2016", "1931.11.00.00", ""} << "Campo Valor Obrigatório!!!" << "";
        // The final 1 of the stored row is TIPO. It is not typed: it comes from the first entry of
        // the type list, which Incluir has already chosen.
        QTest::newRow("tributária") << true << QStringList{"1", "01022017", "2016", "1931.11.00.00", "10,25"} << "Registro Gravado com Sucesso!!!" << "1|2017-02-01|2016|1931.11.00.00|10.25|1";
        // The ten digits 1931110000 typed without points must be stored in the same dotted form as
        // the row above, 1931.11.00.00.
        QTest::newRow("receita só com os números") << true << QStringList{"1", "01022017", "2016", "1931110000", "10,25"} << "Registro Gravado com Sucesso!!!" << "1|2017-02-01|2016|1931.11.00.00|10.25|1";
        QTest::newRow("multa sem processo") << false << QStringList{"1", "01022017", "2016", "1932.99.51.01", "10", "", "300"} << "Número do Processo TCE Obrigatório para esta receita!!!" << "";
        QTest::newRow("sem devedor") << false << QStringList{"1", "01022017", "2016", "1932.99.51.01", "10", "P-1", ""} << "Campo Devedor Obrigatório!!!" << "";
        // The counterpart of "multa sem processo": with another revenue the blank process number
        // is accepted and stored as null.
        QTest::newRow("outra receita sem processo") << false << QStringList{"1", "01022017", "2016", "1932.01.00.00", "10", "", "300"} << "Registro Gravado com Sucesso!!!" << "1|2017-02-01|2016|1932.01.00.00|10|<null>|300";
        QTest::newRow("multa com processo") << false << QStringList{"1", "01022017", "2016", "1932.99.51.01", "10", "P-1", "300"} << "Registro Gravado com Sucesso!!!" << "1|2017-02-01|2016|1932.99.51.01|10|P-1|300";
        // clang-format on
    }

    // Runs the same steps on both registers through their common base class. The flag of the data
    // row picks the form, the editors to fill and the table to read back.
    void gravarInscricao()
    {
        QFETCH(bool, tributaria);
        QFETCH(QStringList, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravada);

        std::unique_ptr<TFrmInscDivida> f;
        if (tributaria)
            f = std::make_unique<TFrmInscDivTrib>();
        else
            f = std::make_unique<TFrmInscDivNTrib>();
        mostrar(*f);
        f->BtnIncluir->click();
        // The entity is the first field to be typed, so Incluir must leave the focus there.
        QCOMPARE(QApplication::focusWidget(), f->DBEdit4);
        if (tributaria)
            QCOMPARE(f->ComboTipo->currentText(),
                     QStringLiteral("1 - Tributária de Contribuição de Melhoria"));
        // The other panels are locked while the inscription is edited.
        QVERIFY(!f->DBEdit5->isEnabled() && !f->BtnGravaBaixa->isEnabled() && !f->BtnGravaExec->isEnabled());
        QVERIFY(!f->GridInscricao->isEnabled() && !f->BtnIncluirBaixa->isEnabled());
        // The loop below pairs editors and values by position, so this order has to match that of
        // the data rows: entity, date, year, revenue, value, then process and debtor for the
        // non-tax form.
        QList<QLineEdit *> editores{f->DBEdit4, f->DataInsc, f->AnoRef, f->CodRec, f->DBEdit3};
        if (!tributaria)
            editores << f->Processo << f->Devedor;
        for (int i = 0; i < editores.size(); ++i)
            digitar(editores[i], campos.value(i));
        f->BtnGrava->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        // The two tables differ in their last columns: the type exists only on the tax side, the
        // process and the debtor are read on the other.
        const QStringList linhas = tributaria ? inscricoes("TCEMT_INSCDIVTRIB", ", TIPO")
                                              : inscricoes("TCEMT_INSCDIVNTRIB", ", PROCESSOTCE, CODIF");
        // The setup leaves two inscriptions in the tax table and none in the other. A good tax row
        // therefore gives 3 and a good non-tax row 1, while a refused one leaves 2 or 0.
        QCOMPARE(linhas.size(), (tributaria ? 2 : 0) + (gravada.isEmpty() ? 0 : 1));
        if (!gravada.isEmpty())
            QCOMPARE(linhas.last(), gravada);
        QCOMPARE(f->editando(), gravada.isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
        if (!gravada.isEmpty()) {
            // The inscription saved stays the current one, with the key the database gave it and its value
            // written as the grid writes it.
            const QString tabela =
                tributaria ? QStringLiteral("TCEMT_INSCDIVTRIB") : QStringLiteral("TCEMT_INSCDIVNTRIB");
            // The key is not known beforehand, so it is read back by date: 2017-02-01 belongs to
            // the new row alone, as the setup uses 2017-01-10.
            QCOMPARE(f->CodInscr->text(),
                     AmbienteTelas::outro(QStringLiteral("SELECT CODIGO FROM ") + tabela +
                                          QStringLiteral(" WHERE DATAINSCRICAO = '2017-02-01'"))
                         .toString());
            const ModeloTabela *m = f->GridInscricao->modelo();
            QCOMPARE(f->DBEdit3->text(), m->textoCelula(f->GridInscricao->currentIndex().row(),
                                                        m->colunaDoCampo(QStringLiteral("VALOR"))));
        }
    }

    // The newest inscription heads the grid: the one just saved, with the highest key, is the current
    // one after the save, not the row where it was appended.
    void inscricaoGravadaEhAtual()
    {
        // Fixes the next key at 101, above the 10 and 11 of the setup, so that the new inscription
        // is sure to have the highest key and the test can name it.
        QVERIFY2(m_amb.ddl({QStringLiteral("SET GENERATOR GEN_TCEMT_INSCDIVTRIB TO 100")}),
                 qPrintable(m_amb.motivo));
        TFrmInscDivTrib f;
        mostrar(f);
        QCOMPARE(f.GridInscricao->modelo()->rowCount(), 2);
        f.BtnIncluir->click();
        for (const auto &[e, texto] : {std::pair{f.DBEdit4, "1"},
                                       {f.DataInsc, "01022017"},
                                       {f.AnoRef, "2016"},
                                       {f.CodRec, "1931.11.00.00"},
                                       {f.DBEdit3, "1.234,5"}})
            digitar(e, QString::fromUtf8(texto));
        f.BtnGrava->click();
        QCOMPARE(m_amb.mensagens(), QStringList{"Registro Gravado com Sucesso!!!"});
        QCOMPARE(f.CodInscr->text(), QStringLiteral("101"));
        // Row 0 is where the descending order puts the new inscription once the list is read
        // again. A form that kept its old position would show another record.
        QCOMPARE(f.GridInscricao->currentIndex().row(), 0);
        // Typed with a thousands point and one decimal, the value comes back with two decimals,
        // and the editor and the grid must agree on it.
        QCOMPARE(f.DBEdit3->text(), QStringLiteral("1.234,50"));
        const ModeloTabela *m = f.GridInscricao->modelo();
        QCOMPARE(m->textoCelula(0, m->colunaDoCampo(QStringLiteral("VALOR"))), QStringLiteral("1.234,50"));
    }

    // A write-off needs a current inscription.
    void baixaSemInscricao()
    {
        // Write-offs and executions go before the inscriptions they point to, in the same order as
        // in init().
        for (const char *t : {"TCEMT_BXDIVTRIB", "TCEMT_EXECDIVTRIB", "TCEMT_INSCDIVTRIB"})
            QVERIFY(executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        TFrmInscDivTrib f;
        mostrar(f);
        f.BtnAlterarBaixa->click();
        QCOMPARE(m_amb.notificador.registros.value(0).titulo, QStringLiteral("Informação"));
        QCOMPARE(m_amb.mensagens(), QStringList({"Não existem registros de Baixas para alterar!!!"}));
        // Incluir opens the panel even without an inscription; it is the save that refuses.
        f.BtnIncluirBaixa->click();
        QVERIFY(f.editando());
        // The principal, the charges and the date stay blank, yet the message expected is the one
        // about the inscription. That check therefore has to come before the ones on the
        // write-off's own fields.
        digitar(f.DBEdit5, QStringLiteral("4"));
        f.BtnGravaBaixa->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Dados da Inscrição da Divida são Obrigatórios!!!"}));
        QCOMPARE(baixas("TCEMT_BXDIVTRIB"), QStringList());
        // While editing, this button cancels: the row being typed is dropped and nothing stays
        // pending to be sent by a later save.
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        QCOMPARE(f.baixas().tabela().alteracoesPendentes(), 0);
    }

    // The non-tax write-off tests the inscription panel's fields.
    void baixaNaoTributariaTestaAInscricao()
    {
        // The inscription is stored without a revenue, which the form itself would not accept, to
        // give the write-off's save something to complain about.
        QVERIFY(
            executar(QStringLiteral("INSERT INTO TCEMT_INSCDIVNTRIB (CODIGO, EMPRESA, DATAINSCRICAO, ANOREF, "
                                    "VALOR, CODIF) VALUES (40, 1, '2017-01-10', '2016', 10, 300)")));
        TFrmInscDivNTrib f;
        mostrar(f);
        // Both registers share the same members, but this form's controls carry object names of
        // its own, and these two are pinned here.
        QCOMPARE(f.GridInscricao->objectName(), QStringLiteral("DBGrid1"));
        QCOMPARE(f.BtnGrava->objectName(), QStringLiteral("BtnGravar"));
        f.BtnIncluirBaixa->click();
        digitar(f.DBEdit5, QStringLiteral("4"));
        // Only the modality was typed, but the message names the missing revenue of the
        // inscription and not the blank principal, so the inscription's fields are tested first.
        f.BtnGravaBaixa->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Receita Obrigatório!!!"}));
        QVERIFY(f.editando());
    }

    // Completes one execution step by step. Each refused save leaves the row in editing, so the
    // next attempt only adds the field that the last message asked for.
    void gravarExecucao()
    {
        TFrmInscDivTrib f;
        mostrar(f);
        irParaInscricao(f, 10);
        f.PageControl->setCurrentIndex(1);
        f.BtnIncluirExec->click();
        QCOMPARE(QApplication::focusWidget(), f.DBEdit11);
        // Editing an execution locks both the write-off and the inscription panels, so only one
        // panel can have unsaved changes.
        QVERIFY(!f.DBEdit5->isEnabled() && !f.DBEdit4->isEnabled() && !f.BtnGrava->isEnabled());
        digitar(f.DBEdit11, QStringLiteral("300"));
        digitar(f.DBEdit12, QStringLiteral("50"));
        f.BtnGravaExec->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Situação da Execução Obrigatório!!!"}));
        // The index counts from 0 and the stored code from 1: the second entry is saved as
        // SITUACAO 2, as the last row read below shows.
        f.ComboSit->setCurrentIndex(1);
        f.BtnGravaExec->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Data da Execução Obrigatório!!!"}));
        digitar(f.DataExec, QStringLiteral("03022017"));
        f.BtnGravaExec->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT CODINSC, CODIF, NUMPROTOC, DATAEXEC, SITUACAO, "
                                                      "VALOREXEC FROM TCEMT_EXECDIVTRIB ORDER BY DATAEXEC")),
                 QStringList({"10|300|P1|2017-01-25|1|700", "10|300|<null>|2017-02-03|2|50"}));
        // The total adds the new 50 to the 700 of the setup.
        QCOMPARE(f.LblTotalExecucao->text(), QStringLiteral("750,00"));
    }

    // Works from the details up to the master: inscription 10 is refused while it has children,
    // then the write-off and the execution are removed, and only then can it go.
    void excluir()
    {
        TFrmInscDivTrib f;
        mostrar(f);
        // An inscription with write-offs or executions stays.
        irParaInscricao(f, 10);
        // No answer is prepared here because no question is expected: the refusal comes before the
        // user is asked to confirm.
        f.BtnExcluir->click();
        QCOMPARE(
            m_amb.mensagens(),
            QStringList({"Esta Inscrição possui Baixas ou Execuções lançadas e não pode ser excluída!!!"}));
        QCOMPARE(inscricoes("TCEMT_INSCDIVTRIB", "").size(), 2);

        // The write-off: its own texts; the totals follow.
        m_amb.notificador.respostas = {Botao::Sim};
        // The question is asked inside the click, so its answer has to be set beforehand, and set
        // again for every later question.
        f.BtnExcluirBaixa->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir este Registro de Baixa?",
                                                 "Registro de Baixa Excluído com Sucesso!!!"}));
        QCOMPARE(baixas("TCEMT_BXDIVTRIB"), QStringList());
        QCOMPARE(f.LblTotalGeral->text(), QString());
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluirExec->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir este Registro de Execução?",
                                                 "Registro de Execução Excluído com Sucesso!!!"}));
        // With the last write-off gone, the button only informs; it must not ask to delete a row
        // that is not there.
        f.BtnExcluirBaixa->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Não existem registros de Baixa para excluir!!!"}));

        // Without children the inscription goes, after the question (No keeps it).
        irParaInscricao(f, 10);
        // Answering No must leave the record deletable: the same button is pressed again with Yes,
        // and only then does the success message follow.
        m_amb.notificador.respostas = {Botao::Nao};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?"}));
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Registro Excluído com Sucesso!!!"}));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT CODIGO FROM TCEMT_INSCDIVTRIB")),
                 QStringList({"11"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // A write-off the database refuses: the error, the editing look kept, Cancelar drops it; a later save
    // does not apply it again.
    void baixaRecusadaNaoVoltaAGravar()
    {
        // The trigger refuses only a principal of 666, so the failure is raised by the database
        // after all the checks of the form have passed. The exception is created first because the
        // trigger names it.
        QVERIFY2(
            m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Baixa recusada'"),
                       QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                       QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_BXDIVTRIB BEFORE INSERT AS BEGIN "
                                      "IF (NEW.VLRPRINCIPAL = 666) THEN EXCEPTION E_RECUSA; END")}),
            qPrintable(m_amb.motivo));
        TFrmInscDivTrib f;
        mostrar(f);
        irParaInscricao(f, 10);
        f.BtnIncluirBaixa->click();
        digitar(f.DBEdit5, QStringLiteral("4"));
        digitar(f.DBEdit6, QStringLiteral("666"));
        digitar(f.DBEdit7, QStringLiteral("0"));
        digitar(f.DataBaixa, QStringLiteral("01022017"));
        f.BtnGravaBaixa->click();
        // The user sees the form's general text, not the "Baixa recusada" raised by the trigger.
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Registro!!!"}));
        QVERIFY(f.editando());
        QVERIFY(!m_amb.dm().emTransacao());
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        QCOMPARE(f.baixas().tabela().alteracoesPendentes(), 0);
        QCOMPARE(f.GridBaixa->modelo()->rowCount(), 1);

        // A save in another panel is the real proof: had the refused write-off stayed pending,
        // this save could send it again. The execution goes in, and the write-off table still has
        // its one row.
        f.BtnAlterarExec->click();
        digitar(f.DBEdit12, QStringLiteral("701"));
        f.BtnGravaExec->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(baixas("TCEMT_BXDIVTRIB").size(), 1);
    }

    // Typed codes that the tables lack (a quote included) open the lookups; nothing is written into SQL.
    void codigosDesconhecidosAbremPesquisas()
    {
        // Goes through three lookups in one form: revenue, modality and taxpayer. Each one is
        // triggered by leaving a field whose code is not found, so each part types a code, puts
        // the focus on the field and then moves it on.
        TFrmInscDivTrib f;
        mostrar(f);
        f.BtnIncluir->click();
        digitar(f.CodRec, QStringLiteral("19'31"));
        f.CodRec->setFocus();
        QStringList vistos;
        // The dialog runs inside the focus change further down, so the steps to perform in it have
        // to be registered before the focus moves. What it lists is collected in vistos and
        // compared after it has closed.
        AmbienteTelas::quandoAbrir<TFrmLocReceita>([&vistos](TFrmLocReceita *d) {
            for (int i = 0; i < d->CdsLoc().quantidade(); ++i)
                vistos << d->CdsLoc().texto(i, QStringLiteral("CODRE"));
            // Typing replaces the active-debt list by the filtered analytic revenues.
            d->Edit1->setText(QStringLiteral(" iptu"));
            for (int i = 0; i < d->CdsLoc().quantidade(); ++i)
                vistos << QStringLiteral("filtro:") + d->CdsLoc().texto(i, QStringLiteral("CODRE"));
            // A quote in the filter must simply match nothing: 0 rows and no database error.
            d->Edit1->setText(QStringLiteral("x'y"));
            vistos << QStringLiteral("aspa:%1").arg(d->CdsLoc().quantidade());
            // Clearing the filter lists 2 revenues, in line with the two accounts of type A in the
            // setup. Those accounts are the revenue code without points behind a 4: 1931.11.00.00
            // gives 41931110000. The account for 1932.01.00.00 has type S.
            d->Edit1->clear();
            vistos << QStringLiteral("todas:%1").arg(d->CdsLoc().quantidade());
            d->grade()->irParaLinha(
                d->CdsLoc().localizar(QStringLiteral("CODRE"), QStringLiteral("1931.11.00.00")));
            d->confirmar();
        });
        f.DBEdit3->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(vistos, QStringList({"1931.11.00.00", "filtro:1931.11.00.00", "aspa:0", "todas:2"}));
        // The editor shows the unused places of its mask as "__", while the dataset must receive
        // the code without them. That is why both are compared.
        QCOMPARE(f.CodRec->displayText(), QStringLiteral("1931.11.00.00.__"));
        QCOMPARE(f.inscricoes().tabela().texto(f.inscricoes().tabela().atual(), QStringLiteral("CODRE")),
                 QStringLiteral("1931.11.00.00"));
        QCOMPARE(f.LabelReceita->text(), QStringLiteral("RECEITA DA DÍVIDA ATIVA DO IPTU"));
        QVERIFY(m_amb.mensagens().isEmpty());
        f.BtnFechar->click();

        // Modality of the court's table, and a taxpayer with a quote.
        irParaInscricao(f, 10);
        f.BtnIncluirBaixa->click();
        digitar(f.DBEdit5, QStringLiteral("9"));
        // The dialog that has just closed was the active window. Focus changes reach the fields
        // only in an active window, so the form is activated again before the field is entered and
        // left.
        QApplication::setActiveWindow(&f);
        f.DBEdit5->setFocus();
        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            // Picking code 7 in the dialog must replace the unknown 9 in the field.
            d->grade()->irParaLinha(
                d->CdsXml().localizar(QStringLiteral("MBDA_CODIGO"), QStringLiteral("7")));
            d->confirmar();
        });
        f.DBEdit6->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("T.I. MODALIDADE BAIXA"));
        QCOMPARE(f.DBEdit5->text(), QStringLiteral("7"));
        f.BtnFechar->click();

        f.BtnIncluirExec->click();
        digitar(f.DBEdit11, QStringLiteral("3'00"));
        QApplication::setActiveWindow(&f);
        f.DBEdit11->setFocus();
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            // Leaving this dialog without a choice keeps the typed code as it was, quote included,
            // and brings up no message.
            d->reject();
        });
        f.DBEdit13->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Pesquisar Contribuintes"));
        QCOMPARE(f.DBEdit11->text(), QStringLiteral("3'00"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The law lookup fills number and year; the non-tax register has it too.
    void pesquisaDeLei()
    {
        // The setup leaves no non-tax inscription, so this also shows that the law lookup works in
        // a new write-off that has no current inscription.
        TFrmInscDivNTrib f;
        mostrar(f);
        f.BtnIncluirBaixa->click();
        // Looks for the row by its law number instead of assuming a position, since the list may
        // hold other laws of the template database.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([](TFrmPesquisar *d) {
            const TabelaMemoria &t = d->CdsPesquisa();
            for (int i = 0; i < t.quantidade(); ++i)
                if (t.texto(i, QStringLiteral("LEI_NUMERO")) == u"123")
                    d->grade()->irParaLinha(i);
            d->confirmar();
        });
        f.PesquisaLei->click();
        // One choice fills both fields. The year comes from the chosen law and not from anything
        // typed.
        QCOMPARE(f.DBEdit8->text(), QStringLiteral("123"));
        QCOMPARE(f.DBEdit10->text(), QStringLiteral("2015"));
    }
};

} // namespace

// Supplies main() with the application object the forms need. The .moc file is included below
// because the test class, with its Q_OBJECT, is declared in this source file and not in a header.
QTEST_MAIN(TstInscDivida)
#include "tst_inscdivida.moc"
