// Integer columns of each width a grid over the database edits: SMALLINT, INTEGER and BIGINT. A value
// beyond the column's type, typed as a user types it into the open cell with the program's own modal box
// on screen, is refused at the cell when Enter leaves it: one message naming the column by its title (not
// the database's field) and the range of the column's type, the text kept in the open cell, which keeps
// the focus; Escape gives the stored value back and nothing reaches the database. The largest value of
// each type (and the smallest of BIGINT) is taken at the cell and saved as typed.
#include "AmbienteTelas.h"
#include "CadeiaDados.h"
#include "CaixasModais.h"
#include "CelulaGrade.h"
#include "GradeDados.h"
#include "ModeloTabela.h"

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace
{

// Runs one cell edit per data row, against a table made afresh for that row. The wording of a
// refusal is built in one place, and the data rows pair a typed text with the message expected (or
// none) and the row the database should hold afterwards. The test opens a chain on the table, puts
// a model and a grid over it, types into the cell and presses Enter. An empty expected message
// leads to the accepting path, which saves and returns early; otherwise the refusal, the still
// open editor and Escape are checked. Both paths end by saving and reading the table back.
const QString FIM = QStringLiteral(" Nada foi gravado.");

// The four texts go through a single arg() call, which replaces all the markers in one pass, so a
// percent sign inside a value is not taken for a marker.
QString foraDoIntervalo(const QString &valor, const QString &titulo, const QString &minimo,
                        const QString &maximo)
{
    return QStringLiteral("O valor %1 do campo \"%2\" está fora do intervalo aceito (de %3 a %4).")
               .arg(valor, titulo, minimo, maximo) +
           FIM;
}

class TstInteirosNaGrade : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Gives one text per row, the columns joined by "|" in SELECT order: 1, 32767, 7, 7 reads
    // "1|32767|7|7". The expected rows depend on that column order.
    static QStringList gravado()
    {
        return AmbienteTelas::linhas(
            QStringLiteral("SELECT CODIGO, PEQUENO, MEDIO, GRANDE FROM T_INTEIROS ORDER BY CODIGO"));
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE TABLE T_INTEIROS (CODIGO INTEGER NOT NULL PRIMARY KEY, "
                                           "PEQUENO SMALLINT, MEDIO INTEGER, GRANDE BIGINT)"),
                            QStringLiteral("GRANT ALL ON T_INTEIROS TO PUBLIC")}),
                 qPrintable(m_amb.motivo));
        // 7 fits all three types, so a refused edit must leave "1|7|7|7" and an accepted one
        // changes a single column.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("INSERT INTO T_INTEIROS VALUES (1, 7, 7, 7)")),
                 QVariant(true));
    }

    // Qt Test calls this after every data row, also when a check failed, so the next init() can
    // create the table again.
    void cleanup() { m_amb.liberar(); }

    void celula_data()
    {
        // Index in the column list given to the model in celula(): 1 is PEQUENO, 2 MEDIO, 3
        // GRANDE.
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem"); // empty: taken and saved
        QTest::addColumn<QString>("linha");    // the row in the database afterwards
        const QString menorPequeno = QStringLiteral("-32768"), maiorPequeno = QStringLiteral("32767");
        const QString menorMedio = QStringLiteral("-2147483648"), maiorMedio = QStringLiteral("2147483647");
        const QString menorGrande = QStringLiteral("-9223372036854775808");
        const QString maiorGrande = QStringLiteral("9223372036854775807");
        // clang-format off
        QTest::newRow("SMALLINT máximo")  << 1 << "32767"  << "" << "1|32767|7|7";
        QTest::newRow("SMALLINT além")    << 1 << "32768"  << foraDoIntervalo("32768", "Pequeno", menorPequeno, maiorPequeno) << "1|7|7|7";
        QTest::newRow("SMALLINT aquém")   << 1 << "-32769" << foraDoIntervalo("-32769", "Pequeno", menorPequeno, maiorPequeno) << "1|7|7|7";
        QTest::newRow("INTEGER máximo")   << 2 << "2147483647" << "" << "1|7|2147483647|7";
        // Too large for 32 bits but not for 64, so a check that the text is merely a 64-bit number
        // would let it through.
        QTest::newRow("INTEGER além")     << 2 << "99999999999" << foraDoIntervalo("99999999999", "Médio", menorMedio, maiorMedio) << "1|7|7|7";
        QTest::newRow("INTEGER aquém")    << 2 << "-2147483649" << foraDoIntervalo("-2147483649", "Médio", menorMedio, maiorMedio) << "1|7|7|7";
        // Compared as text to the last digit: a trip through double would turn ...807 into ...808.
        QTest::newRow("BIGINT máximo")    << 3 << "9223372036854775807" << "" << "1|7|7|9223372036854775807";
        QTest::newRow("BIGINT mínimo")    << 3 << "-9223372036854775808" << "" << "1|7|7|-9223372036854775808";
        // One past the 64-bit maximum, so the message has to quote the typed text, not a converted
        // number.
        QTest::newRow("BIGINT além")      << 3 << "9223372036854775808" << foraDoIntervalo("9223372036854775808", "Grande", menorGrande, maiorGrande) << "1|7|7|7";
        QTest::newRow("BIGINT muito além") << 3 << "99999999999999999999999" << foraDoIntervalo("99999999999999999999999", "Grande", menorGrande, maiorGrande) << "1|7|7|7";
        // clang-format on
    }
    void celula()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, linha);

        DescricaoCadeia d;
        d.nome = QStringLiteral("CdsInteiros");
        d.comando = QStringLiteral("SELECT * FROM T_INTEIROS");
        d.tabelaAtualizacao = QStringLiteral("T_INTEIROS");
        d.camposChave = {QStringLiteral("CODIGO")};
        // Declared before the window, so it is destroyed after the model and grid that the window
        // owns; the model is given its address.
        CadeiaDados cadeia(m_amb.dm(), d);
        cadeia.abrir();

        QWidget janela;
        auto *m = new ModeloTabela(&janela);
        m->definirCadeia(&cadeia, {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                                   {QStringLiteral("PEQUENO"), QStringLiteral("Pequeno")},
                                   {QStringLiteral("MEDIO"), QStringLiteral("Médio")},
                                   {QStringLiteral("GRANDE"), QStringLiteral("Grande")}});
        m->definirEditavel(true);
        auto *grade = new GradeDados(&janela);
        grade->definirModelo(m);
        grade->definirSelecaoPorLinha(false);
        (new QVBoxLayout(&janela))->addWidget(grade);
        janela.resize(700, 200);
        janela.show();
        QApplication::setActiveWindow(&janela);
        // The focus checks further down need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&janela));

        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        const QString mostrado = m->textoCelula(0, coluna);
        const QModelIndex celula = m->index(0, coluna);
        // A QPointer turns null if the grid destroys the editor, so the later checks can test it
        // safely.
        QPointer<QLineEdit> editor = celula_grade::abrir(grade, celula);
        QVERIFY(editor);
        celula_grade::digitar(editor, digitado);
        QTest::keyClick(editor, Qt::Key_Return);
        if (mensagem.isEmpty()) {
            // Leaves time for a late message to arrive before the list is expected to be empty.
            QTest::qWait(50);
            QCOMPARE(m_amb.mensagens(), QStringList());
            QVERIFY(!grade->editando());
            QCOMPARE(m->textoCelula(0, coluna), digitado);
            QVERIFY(cadeia.salvar());
            QCOMPARE(m_amb.mensagens(), QStringList());
            QCOMPARE(gravado(), QStringList{linha});
            return;
        }
        QTRY_COMPARE(m_amb.notificador.registros.size(), 1);
        // Once the first message is in, this wait lets a second one show up, for instance if the
        // box taking the focus set off the check again.
        QTest::qWait(100);
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        QCOMPARE(caixas.mostradas, 1);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        QVERIFY(grade->editando() && editor && editor->isVisible());
        QCOMPARE(editor->text(), digitado);
        QTRY_VERIFY(editor->hasFocus());
        QCOMPARE(grade->currentIndex(), celula);
        // The refused text stays in the editor alone; the chain counts no change.
        QCOMPARE(cadeia->alteracoesPendentes(), 0);

        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!grade->editando());
        QCOMPARE(m->textoCelula(0, coluna), mostrado);
        QCOMPARE(cadeia->alteracoesPendentes(), 0);
        // Saving with nothing pending must succeed too, and the stored row stays as inserted.
        QVERIFY(cadeia.salvar());
        // The refusal was already read from this list above, so what is checked here is that
        // Escape and the save added no message.
        QCOMPARE(m_amb.mensagens(), QStringList());
        QCOMPARE(gravado(), QStringList{linha});
    }
};

} // namespace

QTEST_MAIN(TstInteirosNaGrade)
#include "tst_inteirosnagrade.moc"
