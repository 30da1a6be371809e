// O cadastro de leis numa cópia do banco modelo: a lista de naturezas da tabela do Tribunal, os campos
// obrigatórios na ordem (local de publicação só da lei municipal, lei alterada só com "S"), a entidade
// fechada ao alterar, uma esfera gravada fora da lista mostrada e mantida, a lei alterada conferida ao sair
// do ano (valores ligados), a pesquisa de limites e a importação das leis das tabelas do orçamento, com um
// texto que não é número deixado de fora e listado.
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "LocLimite.h"
#include "ModeloTabela.h"
#include "ItensListaManual.h"
#include "ULeiManual.h"
#include "UListaManual.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The rows go in as 12 and then 1, while abre() expects "01-..." before "12-...". The reversed
// order is deliberate input: a form that listed the file's rows as they come, or left the code
// unpadded, would fail there.
TabelaMemoria naturezas()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("NLEI_CODIGO")),
                     DefCampo::texto(QStringLiteral("NLEI_DESCRICAO"), 100)});
    t.acrescentar({12, QStringLiteral("LEI ORÇAMENTÁRIA ANUAL")});
    t.acrescentar({1, QStringLiteral("LEI ORGÂNICA")});
    t.mesclarAlteracoes();
    return t;
}

// Each law comes back as one text, its columns joined by "|" and a null shown as "<null>". The
// expected texts of the tests follow this column order and the ORDER BY (entity, year, number), so
// a change to either means rewriting them.
QStringList leis()
{
    return AmbienteTelas::linhas(QStringLiteral("SELECT EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, "
                                                "DATAAPROVACAO, LEI_ALTERA, LEI_NUMEROALT, LEI_ANOALT, "
                                                "LEI_TIPOALTERA, LEI_VEICCOMUNICACAO, LIMLIC_COD FROM "
                                                "TCEMT_LEI ORDER BY EMPRESA, LEI_ANO, LEI_NUMERO"));
}

// Stops at the first command that does not answer true and returns false. The commands before it
// have already run by then, so callers wrap the call in QVERIFY and let the test end.
bool executarComandos(const QStringList &comandos)
{
    for (const QString &c : comandos)
        if (AmbienteTelas::outro(c) != QVariant(true))
            return false;
    return true;
}


// The slots share m_amb: init() prepares it anew before each test row and cleanup() releases it
// after, so no test sees the laws another one saved. Each test builds its form itself, after the
// data it needs is in place, and a form local to the slot is gone before cleanup() runs.
class TstLeiManual : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The reference table has to exist before a test builds the form, since the items of the
        // nature combo come from it. naturezaAusenteAvisa() removes this same file to see the
        // other case.
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("NATUREZA_LEI.XML"), naturezas()}}));
        // The starting point of the tests is a single law, 300/2015 of entity 2, with no approval
        // date and no answer on whether it alters another. alterar() relies on the missing date,
        // and confirmar() expects this row untouched in each of its cases.
        QVERIFY(executarComandos(
            {QStringLiteral("DELETE FROM TCEMT_LEI"),
             QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA) "
                            "VALUES (2, 300, 2015, '3-Municipal', '01-LEI ORGÂNICA')")}));
        // Reading the messages also empties the list. Without this call, a message left from the
        // preparation would show up in the first comparison of the test.
        m_amb.mensagens();
    }

    void cleanup() { m_amb.liberar(); }

    void abre()
    {
        TFrmLeiManual f;
        mostrar(f);
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Lançamento Manual de Leis"));
        QCOMPARE(f.DBComboBox2->count(), 2);
        QCOMPARE(f.DBComboBox2->itemText(0), QStringLiteral("01-LEI ORGÂNICA"));
        QCOMPARE(f.DBComboBox2->itemText(1), QStringLiteral("12-LEI ORÇAMENTÁRIA ANUAL"));
        // Headers are counted from 0, so this is the third column of the grid.
        QCOMPARE(f.DBGrid1->modelo()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("ANO LEI"));
        // RzBitBtn2 is the import button that importar() clicks. It must be closed while a record
        // is being included, and the click on BtnIncluir just below is what changes its state.
        QVERIFY(f.RzBitBtn2->isEnabled());
        f.BtnIncluir->click();
        QVERIFY(!f.RzBitBtn2->isEnabled());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Each menu item of these registers opens its form with its heading.
    void menuAbreOCadastro_data()
    {
        // The columns are declared in the order in which the rows stream their values. Qt Test
        // turns the plain literals into QString as UTF-8, which keeps the accents of the items and
        // headings intact.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        // clang-format off
        QTest::newRow("01.00") << "01.00 - Lei"               << "Lançamento Manual de Leis";
        QTest::newRow("05.01") << "05.01 - Cadastro"          << "Lançamento de Conselhos Municipais";
        QTest::newRow("05.02") << "05.02 - Membros"           << "Lançamento de Membros do Conselho Municipal";
        QTest::newRow("05.03") << "05.03 - Reunião"           << "Lançamento de Reunião de Conselho";
        QTest::newRow("06.01") << "06.01 - Benefício"         << "Lançamento da Tabela Previdência Beneficio";
        QTest::newRow("06.02") << "06.02 - Contribuição"      << "Lançamento de Aliquota de Contribuição";
        QTest::newRow("06.03") << "06.03 - Despesa Realizada" << "Lançamento de Despesa Realizadas";
        QTest::newRow("06.04") << "06.04 - Folha Segurado"    << "Folha Segurado";
        QTest::newRow("06.05") << "06.05 - Origem Recurso"    << "Lançamento de Origem do Recurso";
        // clang-format on
    }
    void menuAbreOCadastro()
    {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        // The lookup goes by the full text of the menu item, and the comparison of texto() that
        // follows makes sure the entry found carries exactly that text, accents included.
        const ItemListaManual *i = itemListaManual(item);
        QVERIFY(i);
        QCOMPARE(i->texto(), item);
        // value() gives an empty factory when the class is not in the map. The check on the next
        // line turns that into a failed test before the factory is called.
        const FabricaFormManual fabrica = formsManuais().value(i->classe);
        QVERIFY(fabrica);
        // The form is created without a parent, so nothing else would delete it; the unique_ptr
        // owns it until the end of the row.
        std::unique_ptr<QDialog> d(fabrica(nullptr));
        // The factory is found by class name, so this catches a map entry that builds a different
        // form from the one its key names.
        QCOMPARE(QString::fromLatin1(d->metaObject()->className()), i->classe);
        // The cast gives null for a dialog that does not derive from TFrmCadastro. It is checked
        // before LblTitulo, which is reached through that base, is read.
        auto *f = qobject_cast<TFrmCadastro *>(d.get());
        QVERIFY(f);
        QCOMPARE(f->LblTitulo->text(), titulo);
        QCOMPARE(f->windowTitle(), QStringLiteral("TCE - MT"));
    }

    void naturezaAusenteAvisa()
    {
        // The file is removed before the form is built, so that the form meets its absence from
        // the start.
        QVERIFY(QFile::remove(m_amb.pastaReferencia() + QStringLiteral("NATUREZA_LEI.XML")));
        TFrmLeiManual f;
        mostrar(f);
        QCOMPARE(m_amb.mensagens().size(), 1);
        // The missing table costs one warning and no more: the grid still lists the law stored by
        // init().
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 1);
    }

    // valores holds what is typed, split at "|" in the order of the fields, and each row goes a
    // little further than the one before so that the next check is reached. foco is the control
    // that must hold the focus after a refusal, and it is empty where the record is saved. gravada
    // is the new row as leis() returns it, empty when nothing may be stored.
    void confirmar_data()
    {
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("gravada");
        // clang-format off
        QTest::newRow("entidade")     << ""                                          << "Campo Entidade Obrigatório!!!"            << "DBEdit4"      << "";
        QTest::newRow("lei")          << "1"                                         << "Campo Lei Obrigatório!!!"                 << "DBEdit1"      << "";
        QTest::newRow("ano")          << "1|15"                                      << "Campo Ano da Lei Obrigatório!!!"          << "dbanolei"     << "";
        QTest::newRow("esfera")       << "1|15|2017"                                 << "Campo Esfera Obrigatório!!!"              << "DBComboBox1"  << "";
        // Together with the next row this fixes where the place of publication is checked: after
        // the sphere and before the nature. Both rows stop at the sphere, yet "3-Municipal" is
        // asked for the place while "1-Federal" goes straight on to the nature.
        QTest::newRow("local")        << "1|15|2017|3-Municipal"                     << "Local de Publicação Obrigatório!!!"       << "DBEdit3"      << "";
        QTest::newRow("natureza federal sem local") << "1|15|2017|1-Federal"         << "Campo Natureza Obrigatório!!!"            << "DBComboBox2"  << "";
        QTest::newRow("data")         << "1|15|2017|2-Estadual|12-LEI ORÇAMENTÁRIA ANUAL" << "Campo Data de Aprovação Obrigatório!!!" << "Data" << "";
        QTest::newRow("altera")       << "1|15|2017|2-Estadual|12-LEI ORÇAMENTÁRIA ANUAL|10032017" << "Campo Altera Lei Obrigatório!!!" << "DBComboBox4" << "";
        QTest::newRow("alterada")     << "1|15|2017|2-Estadual|12-LEI ORÇAMENTÁRIA ANUAL|10032017|S" << "Campo Lei Alterada Obrigatório!!!" << "DBEdit2" << "";
        // The altered law is 300/2015, the one init() stores, so leaving its year finds it and the
        // missing type is the first thing left to refuse.
        QTest::newRow("tipo alteração") << "1|15|2017|2-Estadual|12-LEI ORÇAMENTÁRIA ANUAL|10032017|S|300|2015" << "Campo Tipo de Alteração Obrigatório!!!" << "DBComboBox3" << "";
        // The date is typed as day, month and year, and 10032017 is stored as 2017-03-10. With "N"
        // the fields left blank are stored as null, not as empty text or zero.
        QTest::newRow("não altera")   << "1|15|2017|2-Estadual|12-LEI ORÇAMENTÁRIA ANUAL|10032017|N||||||" << "Registro Gravado com Sucesso!!!" << "" << "1|15|2017|2-Estadual|12-LEI ORÇAMENTÁRIA ANUAL|2017-03-10|N|<null>|<null>|<null>|<null>|<null>";
        // Typing order and column order differ here. The empty part after "1-Revogada" skips the
        // field between the type and the place of publication, while leis() returns the place
        // right after the type and LIMLIC_COD last.
        QTest::newRow("altera grava") << "1|15|2017|3-Municipal|01-LEI ORGÂNICA|10032017|S|300|2015|1-Revogada||DIÁRIO OFICIAL" << "Registro Gravado com Sucesso!!!" << "" << "1|15|2017|3-Municipal|01-LEI ORGÂNICA|2017-03-10|S|300|2015|1-Revogada|DIÁRIO OFICIAL|<null>";
        // clang-format on
    }
    void confirmar()
    {
        QFETCH(QString, valores);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, gravada);
        TFrmLeiManual f;
        mostrar(f);
        f.BtnIncluir->click();
        preencherEmOrdem(f, valores);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        // An empty foco marks a saved record, so one column of data tells both whether the form
        // must still be editing and where the focus belongs.
        QCOMPARE(f.editando(), !foco.isEmpty());
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QStringList esperadas{
            "2|300|2015|3-Municipal|01-LEI ORGÂNICA|<null>|<null>|<null>|<null>|<null>|<null>|<null>"};
        // The new law belongs to entity 1 and therefore sorts before the row of entity 2. On a
        // refusal the list stays with the starting row alone, which shows that nothing was stored.
        if (!gravada.isEmpty())
            esperadas.prepend(gravada);
        QCOMPARE(leis(), esperadas);
    }

    // Alterar keeps the entity closed and starts at the sphere; a double click on the grid alters too.
    void alterar()
    {
        TFrmLeiManual f;
        mostrar(f);
        // The signal is emitted directly in place of a double click, so no mouse position in the
        // grid matters here.
        emit f.DBGrid1->confirmado();
        QVERIFY(f.editando());
        QVERIFY(!f.DBEdit4->isEnabled());
        QCOMPARE(f.focusWidget(), f.DBComboBox1);
        // The stored nature is in the list: it is kept.
        f.DBComboBox1->setCurrentIndex(f.DBComboBox1->findText(QStringLiteral("1-Federal")));
        f.BtnConfirma->click();
        // With "1-Federal" the place of publication is not asked for, and the stored nature passes
        // its own check. The first gap left is the date that init() did not store, so this message
        // shows that the nature survived the change of sphere.
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Data de Aprovação Obrigatório!!!"}));
    }

    // A sphere stored as none of the items has it ("MUNICIPAL", written by another program) is shown as
    // stored: Alterar and Confirmar, with the sphere left alone and another field changed, save the row
    // and keep the sphere; another row shows its own item, and the stored value's item goes.
    void esferaForaDaListaMostradaEMantida()
    {
        // The law is complete apart from the odd sphere: it has a nature, a date and "N".
        // Confirmar therefore finds no other reason to refuse it.
        QVERIFY(executarComandos(
            {QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, "
                            "DATAAPROVACAO, LEI_ALTERA) "
                            "VALUES (1, 812, 2016, 'MUNICIPAL', '01-LEI ORGÂNICA', '2016-11-30', 'N')")}));
        TFrmLeiManual f;
        mostrar(f);
        // Finds the law by number in the form's table and clicks its row in the grid, as a user
        // would. The table index is used as the grid row, so this holds while the grid shows the
        // table in its own order. False means that the number is not there.
        const auto clicarNaLei = [&f](const QString &numero) {
            const TabelaMemoria &t = f.cadeia().tabela();
            for (int i = 0; i < t.quantidade(); ++i) {
                if (t.texto(i, QStringLiteral("LEI_NUMERO")) != numero)
                    continue;
                // visualRect() answers in viewport coordinates, so the click has to go to the
                // viewport and not to the grid itself.
                const QRect onde = f.DBGrid1->visualRect(f.DBGrid1->model()->index(i, 1));
                QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, onde.center());
                return true;
            }
            return false;
        };
        QVERIFY(clicarNaLei(QStringLiteral("812")));
        QCOMPARE(f.DBComboBox1->currentText(), QStringLiteral("MUNICIPAL"));
        // The three spheres of the list plus one item for the stored text.
        QCOMPARE(f.DBComboBox1->count(), 4);

        f.BtnAlterar->click();
        QVERIFY(f.editando());
        // Entering the edit must not reset the sphere to an item of the list, nor to blank.
        QCOMPARE(f.textoControle(QStringLiteral("ESFERA")), QStringLiteral("MUNICIPAL"));
        // One other field is changed so that the save has something to write while the sphere is
        // left alone.
        digitar(edit(f, "LEI_VEICCOMUNICACAO"), QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QVERIFY(!f.editando());
        QCOMPARE(leis(),
                 QStringList({"1|812|2016|MUNICIPAL|01-LEI ORGÂNICA|2016-11-30|N|<null>|<null>|<null>|"
                              "DIÁRIO OFICIAL DO MUNICÍPIO|<null>",
                              "2|300|2015|3-Municipal|01-LEI ORGÂNICA|<null>|<null>|<null>|<null>|"
                              "<null>|<null>|<null>"}));
        QCOMPARE(f.DBComboBox1->currentText(), QStringLiteral("MUNICIPAL"));

        QVERIFY(clicarNaLei(QStringLiteral("300")));
        QCOMPARE(f.DBComboBox1->currentText(), QStringLiteral("3-Municipal"));
        // The fourth item belonged to the row of law 812 only; if it stayed, "MUNICIPAL" could be
        // chosen for other laws.
        QCOMPARE(f.DBComboBox1->count(), 3);
    }

    void leiAlteradaAoSairDoAno()
    {
        TFrmLeiManual f;
        mostrar(f);
        f.BtnIncluir->click();
        // The control that receives the focus each time the year is left, so that the checks of
        // the year run as they do when a user moves on.
        QWidget *tipo = f.controle(QStringLiteral("LEI_TIPOALTERA"));
        sair(f.dbanoalt, tipo); // no altered law: nothing
        QVERIFY(m_amb.mensagens().isEmpty());

        digitar(f.DBEdit2, QStringLiteral("300"));
        sair(f.dbanoalt, tipo);
        QCOMPARE(m_amb.mensagens(), QStringList({"Ano da Lei alterada não pode ser vazia"}));
        // The focus comes back to the year, since that is the field still missing.
        QCOMPARE(f.focusWidget(), f.dbanoalt);

        // Law 300 is stored for 2015, so 2016 finds nothing. The year with a quote would break an
        // SQL command put together as text; here it must end in the same plain "not found"
        // message.
        for (const char *ano : {"2016", "15'"}) {
            digitar(f.dbanoalt, QLatin1String(ano));
            sair(f.dbanoalt, tipo);
            QCOMPARE(m_amb.mensagens(), QStringList({"Nº e Ano da Lei não encontrado!"}));
            // When the pair is not found, the year is emptied and the focus goes back to the
            // number, because either of the two may be the wrong one.
            QVERIFY(f.dbanoalt->text().isEmpty());
            QCOMPARE(f.focusWidget(), f.DBEdit2);
        }

        // A law of another entity is found.
        digitar(f.dbanoalt, QStringLiteral("2015"));
        sair(f.dbanoalt, tipo);
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(f.dbanoalt->text(), QStringLiteral("2015"));
    }

    void pesquisaDeLimites()
    {
        TFrmLeiManual f;
        mostrar(f);
        f.BtnIncluir->click();
        // The handler is registered before the click because the click is what opens the search
        // window. It moves the grid to the limit with code 001 and confirms, which closes the
        // window with that choice.
        AmbienteTelas::quandoAbrir<TFrmLocLimite>([](TFrmLocLimite *d) {
            d->grade()->irParaLinha(
                d->CdsLocLimite().localizar(QStringLiteral("COD"), QStringLiteral("001")));
            d->confirmar();
        });
        f.botaoPesquisa(QStringLiteral("LIMLIC_COD"))->click();
        QCOMPARE(f.textoControle(QStringLiteral("LIMLIC_COD")), QStringLiteral("001"));
    }

    // The laws the budget tables name come in once, for the installation's entity; one already held (of any
    // entity) is not repeated; a text that is no number is left out and listed; a budget law without date has
    // year 0.
    void importar()
    {
        // The four sources of the import are emptied first, so that the form has nothing to bring
        // in and must say so.
        QVERIFY(executarComandos({QStringLiteral("DELETE FROM PPA_CADASTRO"),
                                  QStringLiteral("DELETE FROM CADDECRETO"),
                                  QStringLiteral("DELETE FROM PARAMORC"),
                                  QStringLiteral("UPDATE TABUNIDADE SET LEI_NUMERO = NULL")}));
        {
            // The inner block ends this form before the new source rows are inserted; the second
            // part starts with a form of its own.
            TFrmLeiManual f;
            mostrar(f);
            f.RzBitBtn2->click();
            QCOMPARE(m_amb.mensagens(), QStringList({"Não há registros para importar!!!"}));
        }
        // PPA law 100/2017 is stored as number 100 with the date 2017-02-15. Decree D1 names law
        // 100 of the same year again, so it adds no row. Law 300 of 2015 is already held by entity
        // 2 and is skipped. "812/2016" in PARAMORC gives number 812, but year 0, as the year
        // inside the text is not used.
        QVERIFY(executarComandos(
            {QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTAPROV) VALUES (1, '100/2017', "
                            "'2017-03-01', '2017-02-15')"),
             QStringLiteral(
                 "INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI) VALUES (2, 'LC 5/2017', '2017-01-01')"),
             QStringLiteral(
                 "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI) VALUES ('D1', '100', '2017-02-15')"),
             QStringLiteral(
                 "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI) VALUES ('D2', '21/2016', '2016-12-20')"),
             QStringLiteral("INSERT INTO PARAMORC (LEI) VALUES ('812/2016')"),
             QStringLiteral("UPDATE TABUNIDADE SET LEI_NUMERO = 300, DT_LEI = '2015-06-01'")}));
        TFrmLeiManual f;
        mostrar(f);
        // The list follows the order in which the sources are read. "21/2016" is refused in
        // CADDECRETO although a number with its year is accepted from PPA_CADASTRO.
        const QString lista = QStringLiteral("Leis não importadas, o número não é um número inteiro:\n"
                                             "LC 5/2017 (PPA_CADASTRO)\n21/2016 (CADDECRETO)");
        // The second round must leave the same three laws and give the same two messages.
        // Importing again neither duplicates a row nor drops the refused texts from the list.
        for (int vez = 0; vez < 2; ++vez) {
            f.RzBitBtn2->click();
            QCOMPARE(m_amb.mensagens(), QStringList({"Importação Efetuada com Sucesso!!!", lista}));
            // Law 812 comes first because its year 0 sorts before 2017. The imported laws receive
            // entity 1, the municipal sphere, the nature "5-Outros" and "N".
            QCOMPARE(leis(),
                     QStringList(
                         {"1|812|0|3-Municipal|5-Outros|<null>|N|<null>|<null>|<null>|<null>|<null>",
                          "1|100|2017|3-Municipal|5-Outros|2017-02-15|N|<null>|<null>|<null>|<null>|<null>",
                          "2|300|2015|3-Municipal|01-LEI "
                          "ORGÂNICA|<null>|<null>|<null>|<null>|<null>|<null>|<null>"}));
            // The grid must show the imported laws without the form being opened again.
            QCOMPARE(f.DBGrid1->modelo()->rowCount(), 3);
            QVERIFY(!m_amb.dm().emTransacao());
        }
    }
};

} // namespace

// The class with Q_OBJECT is declared in this .cpp, inside an unnamed namespace, so its generated
// code has to be included here, after the class; no other source could see the type.
QTEST_MAIN(TstLeiManual)
#include "tst_leimanual.moc"
