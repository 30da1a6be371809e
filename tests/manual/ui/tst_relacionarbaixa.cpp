// A relação dos tipos de baixa patrimonial com as modalidades do Tribunal contra uma cópia do banco modelo
// (tipos 1 DOAÇÃO, 2 VENDA e 3 INSERVÍVEL usados pelas baixas, 4 EXTRAVIO sem movimento): só os tipos usados;
// a descrição do Tribunal achada pelo valor do código; sem o arquivo de descrições, um aviso só e a linha
// de status vazia; a modalidade digitada ou escolhida com F2 fica pendente até "&Salvar"; uma gravação
// recusada desfaz tudo, avisa e deixa PT_CADBAI como estava; "&Voltar" descarta.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "GradeDados.h"
#include "ListaContas.h"
#include "ModeloTabela.h"
#include "SistemaArquivos.h"
#include "URelacionarBaixa.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace
{

// Reads the stored codes directly from the database, not from the form. The order by type makes
// the first line type 1, which localizarVinculo relies on.
const QString TIPOS = QStringLiteral("SELECT CODIGO_BAI, CODIGO_TCE_BAI FROM PT_CADBAI ORDER BY CODIGO_BAI");
// The text is compared whole, including its line breaks and the space at its end.
const QString AVISO = QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares "
                                     "(Tolvex)\n\nInstale a Atualização ");

// Writes the description file the form looks up. It returns false if the folder cannot be created.
// Call it before showing the form: without the file, opening the form raises the warning tested in
// semArquivoDeDescricoes.
bool criarDescricoes()
{
    TabelaMemoria t({DefCampo::texto(QStringLiteral("CODIGO"), 256), DefCampo::texto(QStringLiteral("DESCRICAO"), 256)});
    // The code carries a leading zero here while the database holds "2", and "3" is written
    // without one. The form has to match them by number, not by text.
    t.acrescentar({QStringLiteral("02"), QStringLiteral("DOAÇÃO DE BENS")});
    t.acrescentar({QStringLiteral("3"), QStringLiteral("ALIENAÇÃO")});
    t.acrescentar({QStringLiteral("7"), QStringLiteral("TRANSFERÊNCIA D'OUTRO ÓRGÃO")});
    t.mesclarAlteracoes();
    // The folder may not exist yet in the test environment, hence the mkpath before the file is
    // saved.
    const QString pasta = SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("TD")));
    if (!QDir().mkpath(pasta))
        return false;
    // The file name comes from the form's own constant, so the test and the form cannot drift
    // apart.
    salvarPacote(t, SistemaArquivos::juntar(pasta, TFrmRelacionarBaixa::ARQUIVO_DESCRICOES), FormaPacote::XmlUtf8);
    return true;
}

// Renders the form's in-memory table as "court code|type|description". It shows edits not yet
// saved, and a null code appears as an empty first part, as in "|3|INSERVÍVEL".
QStringList grade(const TFrmRelacionarBaixa &f)
{
    QStringList r;
    const TabelaMemoria &t = f.cdsBAI().tabela();
    for (int i = 0; i < t.quantidade(); ++i)
        r << t.texto(i, QStringLiteral("CODIGO_TCE_BAI")) + u'|' + t.texto(i, QStringLiteral("CODIGO_BAI")) + u'|' +
                 t.texto(i, QStringLiteral("DESCRICAO_BAI"));
    return r;
}

// Edits through the grid's model, as typing would; column 0 is the court's code. A failed QVERIFY
// here leaves this helper alone: the test is marked as failed, but its caller carries on.
void digitarCodigo(TFrmRelacionarBaixa &f, int linha, const QString &codigo)
{
    f.DBGrid1->irParaLinha(linha);
    QAbstractItemModel *m = f.DBGrid1->model();
    QVERIFY(m->setData(m->index(linha, 0), codigo));
}

// The tests share the environment, which is prepared again before each of them, so a code saved by
// one test is not seen by the next.
class TstRelacionarBaixa : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void listaEDescricao_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("codigo"); // typed into the row first; empty: as read
        QTest::addColumn<QString>("status");
        // clang-format off
        QTest::newRow("2 acha \"02\"")      << 0 << ""   << "TCE-MT: DOAÇÃO DE BENS";
        QTest::newRow("3 acha \"3\"")       << 1 << ""   << "TCE-MT: ALIENAÇÃO";
        // The code is typed over the 3 of the second row, so the description must follow the
        // pending value and not the stored one.
        QTest::newRow("7 digitado")         << 1 << "7"  << "TCE-MT: TRANSFERÊNCIA D'OUTRO ÓRGÃO";
        // No entry has code 9: the status line must be cleared instead of keeping an earlier
        // description.
        QTest::newRow("sem descrição")      << 0 << "9"  << "";
        // clang-format on
    }
    // Checks the list as loaded and then the description of one row, optionally after a new code
    // has been typed into it.
    void listaEDescricao()
    {
        QFETCH(int, linha);
        QFETCH(QString, codigo);
        QFETCH(QString, status);
        QVERIFY(criarDescricoes());
        TFrmRelacionarBaixa f;
        mostrar(f);
        QCOMPARE(m_amb.mensagens(), QStringList());
        QCOMPARE(f.windowTitle(), QStringLiteral("Relacionamento dos Tipos de Contas de Baixas Patrimoniais"));
        // Type 4 is missing because no write-off uses it. Type 3 is listed although it has no
        // court code yet.
        QCOMPARE(grade(f), QStringList({"2|1|DOAÇÃO", "3|2|VENDA", "|3|INSERVÍVEL"}));
        // The result -1 means the table refuses new rows: the grid can change codes but cannot add
        // types.
        QCOMPARE(f.cdsBAI().acrescentar(), -1);
        f.DBGrid1->irParaLinha(linha);
        if (!codigo.isEmpty())
            digitarCodigo(f, linha, codigo);
        f.mostrarDescricao();
        QCOMPARE(f.LblStatus->text(), status);
    }

    void semArquivoDeDescricoes()
    {
        TFrmRelacionarBaixa f;
        mostrar(f);
        // One warning on opening, and reading it empties the list. The check after the loop can
        // therefore prove that three further description lookups raise no more.
        QCOMPARE(m_amb.mensagens(), QStringList({AVISO}));
        for (int i = 0; i < 3; ++i) {
            f.DBGrid1->irParaLinha(i);
            f.mostrarDescricao();
            QCOMPARE(f.LblStatus->text(), QString());
        }
        QCOMPARE(m_amb.mensagens(), QStringList());
    }

    // Both rows type the same code 5 for type 1; they differ in the button pressed, and so in
    // whether 1|2 becomes 1|5.
    void salvaEVolta_data()
    {
        QTest::addColumn<bool>("salvar");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("tipos");
        // clang-format off
        QTest::newRow("salvar")  << true  << QStringList{"Alteração Salva Com Sucesso!"} << QStringList{"1|5", "2|3", "3|<null>", "4|<null>"};
        QTest::newRow("voltar")  << false << QStringList{}                               << QStringList{"1|2", "2|3", "3|<null>", "4|<null>"};
        // clang-format on
    }
    void salvaEVolta()
    {
        QFETCH(bool, salvar);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, tipos);
        QVERIFY(criarDescricoes());
        TFrmRelacionarBaixa f;
        mostrar(f);
        digitarCodigo(f, 0, QStringLiteral("5"));
        // Typing alone must not reach the database: type 1 still has its old code 2 at this point.
        QCOMPARE(AmbienteTelas::linhas(TIPOS), QStringList({"1|2", "2|3", "3|<null>", "4|<null>"}));
        if (salvar)
            f.btnOK->click();
        else
            f.btncancelar->click();
        QCOMPARE(m_amb.mensagens(), mensagens);
        QCOMPARE(AmbienteTelas::linhas(TIPOS), tipos);
        // Saving keeps the window open and going back closes it, so its visibility equals the
        // salvar flag.
        QCOMPARE(f.isVisible(), salvar);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // The database refuses the change: everything is rolled back, the error is shown and the type keeps
    // its old modality.
    void gravacaoRecusada()
    {
        // The trigger rejects type 2 alone. The update of type 1 would be accepted on its own, so
        // finding "1|2" afterwards shows that the whole save was undone and not just the refused
        // row.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR PT_CADBAI BEFORE UPDATE AS BEGIN IF "
                                           "(NEW.CODIGO_BAI = 2) THEN EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        QVERIFY(criarDescricoes());
        TFrmRelacionarBaixa f;
        mostrar(f);
        digitarCodigo(f, 0, QStringLiteral("8"));
        digitarCodigo(f, 1, QStringLiteral("9"));
        f.btnOK->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Salvar a Alteração!"}));
        QCOMPARE(AmbienteTelas::linhas(TIPOS), QStringList({"1|2", "2|3", "3|<null>", "4|<null>"}));
        QVERIFY(!m_amb.dm().emTransacao());
        // The database is back to the old codes, but the grid keeps 8 and 9, so what the user
        // typed is not lost by the failure.
        QCOMPARE(grade(f), QStringList({"8|1|DOAÇÃO", "9|2|VENDA", "|3|INSERVÍVEL"}));
    }

    // F2 opens the modality list for the current row; the choice waits for "&Salvar". An empty code is
    // painted red, a filled one white.
    void localizarVinculo()
    {
        // Type 1 loses its code before the form opens, so its cell starts out empty and red.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE PT_CADBAI SET CODIGO_TCE_BAI = NULL WHERE CODIGO_BAI = 1")),
                 QVariant(true));
        TabelaMemoria moveis({DefCampo::texto(QStringLiteral("MBXMOV_CODIGO"), 2),
                              DefCampo::texto(QStringLiteral("MBXMOV_DESCRICAO"), 100)});
        moveis.acrescentar({QStringLiteral("04"), QStringLiteral("INSERVÍVEL")});
        moveis.acrescentar({QStringLiteral("06"), QStringLiteral("DOAÇÃO")});
        moveis.mesclarAlteracoes();
        // Supplies the file the modality list reads, under the name the list itself declares.
        QVERIFY(m_amb.criarReferencia({{TFrmListaContas::ARQUIVO_MOVEIS, moveis}}));
        QVERIFY(criarDescricoes());
        TFrmRelacionarBaixa f;
        mostrar(f);
        // The same index is read again after the choice, to see the colour change in that very
        // cell.
        const QModelIndex codigo = f.DBGrid1->model()->index(0, 0);
        QCOMPARE(codigo.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        f.DBGrid1->irParaLinha(0);
        QString status;
        // The list comes up over its backdrop a moment after F2: wait for it.
        QTimer espera;
        espera.setInterval(10);
        // Polls the top-level windows every 10 ms until a visible modality list turns up, then
        // picks code 06 and confirms.
        QObject::connect(&espera, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<TFrmListaContas *>(w);
                if (!d || !d->isVisible())
                    continue;
                // Stops the polling before confirming, so that a later tick cannot act on the same
                // list again.
                espera.stop();
                status = d->lblStatus->text();
                d->grade()->irParaLinha(d->cdsXML().localizar(QStringLiteral("MBXMOV_CODIGO"), QStringLiteral("06")));
                d->confirmar();
                return;
            }
        });
        // Started before the key press: the checks right after keyClick expect the choice to be
        // complete already, so the list must be answered while the key is still being handled.
        espera.start();
        QTest::keyClick(f.DBGrid1, Qt::Key_F2);
        // The list's status line shows the type being linked, code and description, and so proves
        // that it was opened for the current row.
        QCOMPARE(status, QStringLiteral("1 - DOAÇÃO"));
        // The chosen "06" is stored as "6", without the leading zero.
        QCOMPARE(grade(f).first(), QStringLiteral("6|1|DOAÇÃO"));
        QCOMPARE(codigo.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        // Like a typed code, the choice is still pending: the database has null until the save
        // button is pressed.
        QCOMPARE(AmbienteTelas::linhas(TIPOS).first(), QStringLiteral("1|<null>"));
        f.btnOK->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Alteração Salva Com Sucesso!"}));
        QCOMPARE(AmbienteTelas::linhas(TIPOS).first(), QStringLiteral("1|6"));
    }
};

} // namespace

// The moc output included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TstRelacionarBaixa)
#include "tst_relacionarbaixa.moc"
