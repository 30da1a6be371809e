// O que se digita num cadastro fica: a máscara digitada depois de um clique à direita do que já foi digitado,
// o Esc durante uma inclusão ou alteração que pergunta antes de descartar, e, depois de gravar, a linha
// atual que é a linha gravada, onde quer que a ordem da tabela a ponha.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadastrosDivida.h"
#include "CadeiaDados.h"
#include "FormCadastro.h"
#include "GradeDados.h"
#include "ULDORisco.h"
#include "URPPSInvest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

TabelaMemoria tiposInvestimento()
{
    return tabelaReferencia(DefCampo::inteiro(QStringLiteral("TINV_CODIGO")),
                            QStringLiteral("TINV_DESCRICAO"), {{1, QStringLiteral("FUNDO DE RENDA FIXA")}});
}

// Um clique à direita do campo, depois do último lugar da máscara.
void clicarNoFim(QLineEdit *e)
{
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    QApplication::processEvents();
}

class TstCadastroEdicao : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    void init()
    {
        QVERIFY2(prepararCadastro(m_amb, QStringLiteral("TIPO_INVESTIMENTO.XML"), tiposInvestimento()),
                 qPrintable(m_amb.motivo));
    }
    void cleanup() { m_amb.liberar(); }

    // O número do investimento ("_____/____"): vazio ou com parte digitada, o clique no fim leva o cursor ao
    // primeiro lugar vazio e nada do que se digita se perde.
    void mascaraDepoisDeClicarNoFim_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        // clang-format off
        QTest::newRow("vazio")          << ""      << "000122017" << "00012/2017";
        QTest::newRow("número digitado") << "00012" << "2017"      << "00012/2017";
        QTest::newRow("parte do ano")   << "0001220" << "17"       << "00012/2017";
        // clang-format on
    }
    void mascaraDepoisDeClicarNoFim()
    {
        QFETCH(QString, antes);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        TFrmRPPSInvest f;
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *numero = f.cxDBMaskEdit1;
        digitar(numero, antes);
        f.DBEdit2->setFocus();
        clicarNoFim(numero);
        QVERIFY(numero->hasFocus());
        QTest::keyClicks(numero, digitado);
        QCOMPARE(numero->text(), esperado);
    }

    // Esc durante a inclusão ou a alteração pergunta antes de descartar; "Não" deixa tudo como estava,
    // "Sim" volta à consulta sem o que foi digitado, com a tela aberta; o Esc seguinte fecha a tela.
    void escapePergunta_data()
    {
        QTest::addColumn<bool>("incluir");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("pergunta");
        // clang-format off
        QTest::newRow("inclusão, não")  << true  << int(Botao::Nao) << "Descartar o registro que está sendo incluído?";
        QTest::newRow("inclusão, sim")  << true  << int(Botao::Sim) << "Descartar o registro que está sendo incluído?";
        QTest::newRow("alteração, não") << false << int(Botao::Nao) << "Descartar as alterações do registro?";
        QTest::newRow("alteração, sim") << false << int(Botao::Sim) << "Descartar as alterações do registro?";
        // clang-format on
    }
    void escapePergunta()
    {
        QFETCH(bool, incluir);
        QFETCH(int, resposta);
        QFETCH(QString, pergunta);
        TFrmRPPSInvest f;
        mostrar(f);
        const TabelaMemoria &t = f.cadeia().tabela();
        const int linhas = t.quantidade();
        QVERIFY(linhas > 0);
        const QString entidade = f.DBEdit2->text();
        (incluir ? f.BtnIncluir : f.BtnAlterar)->click();
        digitar(f.DBEdit2, QStringLiteral("77"));
        m_amb.mensagens();

        m_amb.notificador.respostas = {Botao(resposta)};
        QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
        QCOMPARE(m_amb.mensagens(), QStringList{pergunta});
        QVERIFY(f.isVisible());
        if (Botao(resposta) == Botao::Nao) {
            QVERIFY(f.editando());
            QCOMPARE(f.DBEdit2->text(), QStringLiteral("77"));
            QCOMPARE(t.quantidade(), incluir ? linhas + 1 : linhas);
            // Closing the window asks the same and, refused, keeps it open.
            m_amb.notificador.respostas = {Botao::Nao};
            f.close();
            QCOMPARE(m_amb.mensagens(), QStringList{pergunta});
            QVERIFY(f.isVisible());
            QVERIFY(f.editando());
            return;
        }
        QVERIFY(!f.editando());
        QCOMPARE(t.quantidade(), linhas);
        QCOMPARE(t.alteracoesPendentes(), 0);
        QCOMPARE(f.DBEdit2->text(), entidade);
        QVERIFY(!m_amb.dm().emTransacao());
        // Browsing, Esc closes the form without asking.
        QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
        QCOMPARE(m_amb.mensagens(), QStringList());
        QVERIFY(!f.isVisible());
    }

    // Os riscos da LDO vêm do mais novo ao mais antigo: o risco incluído é o primeiro da grade e é a linha
    // atual depois de gravado, não a última.
    void incluidaEhAtual()
    {
        TFrmLdoRisco f;
        mostrar(f);
        QVERIFY(f.cadeia().tabela().quantidade() > 1);
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("PASSIVO=RISCO NOVO;VALOR=1.500,75"));
        f.BtnConfirma->click();
        QVERIFY(!f.editando());
        const TabelaMemoria &t = f.cadeia().tabela();
        QCOMPARE(t.atual(), 0);
        QCOMPARE(f.DBGrid1->currentIndex().row(), 0);
        QCOMPARE(t.texto(t.atual(), QStringLiteral("PASSIVO")), QStringLiteral("RISCO NOVO"));
        QCOMPARE(f.textoControle(QStringLiteral("PASSIVO")), QStringLiteral("RISCO NOVO"));
        QCOMPARE(f.textoControle(QStringLiteral("VALOR")), QStringLiteral("1.500,75"));
    }

    // Os saldos da dívida vêm pela data de referência: o saldo cuja data passa a ser a mais nova muda de
    // lugar na grade e continua a ser a linha atual.
    void alteradaEhAtual()
    {
        for (const char *data : {"2017-01-31", "2017-02-28"})
            QCOMPARE(AmbienteTelas::outro(
                         QStringLiteral("INSERT INTO TCEMT_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR, "
                                        "QTDPARCELA) VALUES (2, ?, 1000, 1)"),
                         {QString::fromLatin1(data)}),
                     QVariant(true));
        TFrmCadastro f(descricaoDividaSaldo());
        mostrar(f);
        const TabelaMemoria &t = f.cadeia().tabela();
        QCOMPARE(t.quantidade(), 3);
        f.DBGrid1->irParaLinha(0);
        QCOMPARE(f.textoControle(QStringLiteral("DATAREF")), QStringLiteral("31/12/2016"));
        f.BtnAlterar->click();
        digitar(edit(f, "DATAREF"), QStringLiteral("31032017"));
        f.BtnConfirma->click();
        QVERIFY(!f.editando());
        QCOMPARE(t.atual(), 2);
        QCOMPARE(f.DBGrid1->currentIndex().row(), 2);
        QCOMPARE(f.textoControle(QStringLiteral("DATAREF")), QStringLiteral("31/03/2017"));
        QCOMPARE(f.textoControle(QStringLiteral("VALOR")), QStringLiteral("450.000,00"));
    }

    // A value the field does not take is told by the caption beside the field, not by its column.
    void valorInvalidoPelaLegenda_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("data")   << "DATAREF" << "31022017" << "Data inválida no campo \"Data de Ref.\": 31/02/2017";
        QTest::newRow("número") << "VALOR"   << "12a"      << "Número inválido no campo \"Valor\": 12a";
        // clang-format on
    }
    void valorInvalidoPelaLegenda()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        const QStringList antes = AmbienteTelas::linhas(QStringLiteral("SELECT * FROM TCEMT_DIVIDASALDO"));
        TFrmCadastro f(descricaoDividaSaldo());
        mostrar(f);
        f.BtnAlterar->click();
        digitar(edit(f, qPrintable(coluna)), digitado);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        QVERIFY(f.editando());
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT * FROM TCEMT_DIVIDASALDO")), antes);
    }
};

} // namespace

QTEST_MAIN(TstCadastroEdicao)
#include "tst_cadastroedicao.moc"
