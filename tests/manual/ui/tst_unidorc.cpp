// A lei de criação das unidades orçamentárias contra uma cópia do banco modelo: só as unidades com fichas
// fora do extraorçamentário (02002 e 02001; 01001 só tem ficha extraorçamentária), em ordem de código; a lei
// e a data digitadas na grade de várias unidades gravadas numa só transação; Cancelar devolve a lista
// gravada; a gravação recusada não grava nada nem perde o digitado; uma lei grande demais para a coluna
// recusada na própria célula.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "CaixasModais.h"
#include "CelulaGrade.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "UUnidOrc.h"

#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace
{

// How the user leaves a cell emptied before Confirmar.
enum class Saida { Enter, Tab, OutraCelula, Confirmar };

QStringList unidades()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT CODLO, LEI_NUMERO, DT_LEI FROM TABUNIDADE WHERE CODLO IN ('01001', '02001', '02002') "
        "ORDER BY CODLO"));
}

// Types a value into a cell of the grid, as the cell editor hands it over.
bool digitarCelula(TFrmUnidOrc &f, int linha, const char *campo, const QVariant &valor)
{
    ModeloTabela *m = f.DBGrid1->modelo();
    return m->setData(m->index(linha, m->colunaDoCampo(QLatin1String(campo))), valor, Qt::EditRole);
}

QStringList grade(TFrmUnidOrc &f)
{
    const ModeloTabela *m = f.DBGrid1->modelo();
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->textoCelula(i, 0) + '|' + m->textoCelula(i, 2) + '|' + m->textoCelula(i, 3);
    return r;
}

class TstUnidOrc : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;
    QStringList m_lidas;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE DESDIS SET EXTRA = 'S'")), QVariant(true));
        for (const char *ficha :
             {"(901, '02002', 'N')", "(902, '02001', 'N')", "(903, '02001', 'N')", "(904, '01001', 'S')"})
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("INSERT INTO DESDIS (FICHA, CODLO, EXTRA) VALUES ") +
                                          QLatin1String(ficha)),
                     QVariant(true));
        m_lidas = unidades();
    }

    void cleanup() { m_amb.liberar(); }

    void abreComAsUnidadesDasFichas()
    {
        TFrmUnidOrc f;
        mostrar(f);
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Lei de Inclusão das Unidades Orçamentárias"));
        QCOMPARE(f.DBGrid1->modelo()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Unid.Orçam."));
        QCOMPARE(f.DBGrid1->modelo()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("Data da Lei"));
        QStringList codigos;
        for (const QString &l : grade(f))
            codigos << l.section('|', 0, 0);
        QCOMPARE(codigos, QStringList({"02001", "02002"}));
        QVERIFY(f.BtnAltera->isEnabled() && f.BtnFechar->isEnabled() && f.DBGrid1->isEnabled());
        QVERIFY(!f.BtnConfirma->isEnabled());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        QVERIFY(!digitarCelula(f, 0, "LEI_NUMERO", 5)); // no typing before Alterar
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Duas unidades alteradas e um só Confirmar; o código e o nome não se editam.
    void alteraDuasUnidadesDeUmaVez()
    {
        TFrmUnidOrc f;
        mostrar(f);
        f.BtnAltera->click();
        QVERIFY(f.alterando());
        QVERIFY(f.BtnConfirma->isEnabled() && f.DBGrid1->isEnabled());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancela&r"));
        QVERIFY(!digitarCelula(f, 0, "CODLO", QStringLiteral("99999")));
        QVERIFY(digitarCelula(f, 0, "LEI_NUMERO", 15));
        QVERIFY(digitarCelula(f, 0, "DT_LEI", QDate(2009, 3, 2)));
        QVERIFY(digitarCelula(f, 1, "LEI_NUMERO", 16));
        QVERIFY(digitarCelula(f, 1, "DT_LEI", QDate(2010, 4, 5)));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Alteração efetuada com Sucesso!!!"}));
        QVERIFY(!f.alterando());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(unidades(), QStringList({m_lidas[0], "02001|15|2009-03-02", "02002|16|2010-04-05"}));
    }

    // As the user meets it: Alterar, the law's number or date of the first unit erased key by key and the
    // cell left by Enter, Tab, a click on another cell or straight by Confirmar, with the program's own
    // message box. Confirmar stores NULL in that column, keeps the other, and says so.
    void celulaApagadaGravaNulo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("gravada");
        const QList<std::pair<const char *, Saida>> saidas{{"Enter", Saida::Enter},
                                                           {"Tab", Saida::Tab},
                                                           {"outra célula", Saida::OutraCelula},
                                                           {"Confirmar", Saida::Confirmar}};
        for (const auto &[nome, saida] : saidas) {
            QTest::addRow("lei, %s", nome) << "LEI_NUMERO" << int(saida) << "02001|<null>|2016-12-01";
            QTest::addRow("data da lei, %s", nome) << "DT_LEI" << int(saida) << "02001|812|<null>";
        }
    }
    void celulaApagadaGravaNulo()
    {
        QFETCH(QString, campo);
        QFETCH(int, saida);
        QFETCH(QString, gravada);
        QCOMPARE(AmbienteTelas::outro(QStringLiteral(
                     "UPDATE TABUNIDADE SET LEI_NUMERO = 812, DT_LEI = '2016-12-01' WHERE CODLO = '02001'")),
                 QVariant(true));
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        TFrmUnidOrc f;
        mostrar(f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.BtnAltera, Qt::LeftButton);
        QVERIFY(f.alterando());
        GradeDados *g = f.DBGrid1;
        const ModeloTabela *m = g->modelo();
        const int coluna = m->colunaDoCampo(campo);
        QPointer<QLineEdit> editor = celula_grade::abrir(g, m->index(0, coluna));
        QVERIFY(editor);
        celula_grade::digitar(editor, QString());
        switch (Saida(saida)) {
        case Saida::Enter:
            QTest::keyClick(editor, Qt::Key_Return);
            break;
        case Saida::Tab:
            QTest::keyClick(editor, Qt::Key_Tab);
            break;
        case Saida::OutraCelula:
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(1, coluna)).center());
            break;
        case Saida::Confirmar:
            break;
        }
        if (Saida(saida) != Saida::Confirmar)
            QCOMPARE(m->textoCelula(0, coluna), QString());
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        QCOMPARE(m_amb.mensagens(), QStringList({"Alteração efetuada com Sucesso!!!"}));
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        QVERIFY(!f.alterando());
        QCOMPARE(unidades().value(1), gravada);
    }

    // A law number its INTEGER column cannot hold, typed into the cell as the user types it with the
    // program's own message box: refused at the cell when Enter leaves it and again on Confirmar, naming the
    // column by its title, the text kept in the open cell with the focus; nothing is written, and Escape
    // gives the stored number back.
    void leiGrandeDemaisRecusadaNaCelula()
    {
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        TFrmUnidOrc f;
        mostrar(f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.BtnAltera, Qt::LeftButton);
        GradeDados *g = f.DBGrid1;
        const ModeloTabela *m = g->modelo();
        const QModelIndex celula = m->index(0, m->colunaDoCampo(QStringLiteral("LEI_NUMERO")));
        const QString mostrado = m->textoCelula(0, celula.column());
        QPointer<QLineEdit> editor = celula_grade::abrir(g, celula);
        QVERIFY(editor);
        celula_grade::digitar(editor, QStringLiteral("99999999999"));
        const QString recusa =
            QStringLiteral("O valor 99999999999 do campo \"Lei\" está fora do intervalo aceito "
                           "(de -2147483648 a 2147483647). Nada foi gravado.");
        const QList<std::pair<const char *, std::function<void()>>> saidas{
            {"Enter", [&] { QTest::keyClick(editor, Qt::Key_Return); }},
            {"Confirmar", [&] { QTest::mouseClick(f.BtnConfirma, Qt::LeftButton); }}};
        for (const auto &[nome, sair] : saidas) {
            sair();
            QTRY_COMPARE(m_amb.notificador.registros.size(), 1);
            QTest::qWait(100);
            QCOMPARE(m_amb.mensagens(), QStringList{recusa});
            QCOMPARE(caixas.comFoco, caixas.mostradas);
            QVERIFY2(f.alterando() && g->editando() && editor && editor->isVisible(), nome);
            QCOMPARE(editor->text(), QStringLiteral("99999999999"));
            QTRY_VERIFY2(editor->hasFocus(), nome);
            QCOMPARE(g->currentIndex(), celula);
            QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
            QCOMPARE(unidades(), m_lidas);
        }
        QCOMPARE(caixas.mostradas, 2);

        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(m->textoCelula(0, celula.column()), mostrado);
        QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        QCOMPARE(m_amb.mensagens(), QStringList({"Alteração efetuada com Sucesso!!!"}));
        QCOMPARE(unidades(), m_lidas);
    }

    void cancelarDevolveALista()
    {
        TFrmUnidOrc f;
        mostrar(f);
        const QStringList antes = grade(f);
        f.BtnAltera->click();
        QVERIFY(digitarCelula(f, 0, "LEI_NUMERO", 77));
        QVERIFY(digitarCelula(f, 1, "LEI_NUMERO", 78));
        f.BtnFechar->click();
        QVERIFY(!f.alterando());
        QCOMPARE(grade(f), antes);
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(unidades(), m_lidas);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Uma unidade recusada pelo banco desfaz a outra; o digitado fica para Cancelar.
    void gravacaoRecusadaNaoGravaNada()
    {
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TABUNIDADE BEFORE UPDATE AS BEGIN "
                                           "IF (NEW.CODLO = '02002') THEN EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        TFrmUnidOrc f;
        mostrar(f);
        f.BtnAltera->click();
        QVERIFY(digitarCelula(f, 0, "LEI_NUMERO", 15));
        QVERIFY(digitarCelula(f, 1, "LEI_NUMERO", 16));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Erro ao Efetuar a Alteração!!!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Informação"));
        m_amb.mensagens();
        QVERIFY(f.alterando());
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(unidades(), m_lidas);
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 2);
        f.BtnFechar->click();
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
        QVERIFY(!f.alterando());
    }

    void listaVazia()
    {
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE DESDIS SET EXTRA = 'S'")), QVariant(true));
        TFrmUnidOrc f;
        mostrar(f);
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 0);
        f.BtnAltera->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto,
                 QStringLiteral("Não existem registros para alterar!!!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Informação"));
        QVERIFY(!f.alterando());
    }
};

} // namespace

QTEST_MAIN(TstUnidOrc)
#include "tst_unidorc.moc"
