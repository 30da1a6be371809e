// As estimativas de impacto, os bancos não oficiais e os consórcios contra uma cópia do banco modelo
// (estimativas 1 e 2, bancos 756 de 00/2017 e 01/2017, consórcios 510340 e 510250 da demonstração, lei
// 812/2016): as conferências na ordem de cada cadastro; a chave que o banco dá à estimativa nova, lida de
// volta no topo da grade; a declaração "N" num registro novo e "S" marcada; os tipos de impacto da tabela
// do Tribunal; o banco sem lei cadastrada recusado e a entidade conferida depois da lei; o banco sem
// Alterar; a data de fim opcional do consórcio.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadastrosConsorcio.h"
#include "CadeiaDados.h"
#include "FormCadastro.h"
#include "GradeDados.h"
#include "Pesquisar.h"
#include "UBcoNOficial.h"
#include "UEstimativa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

QStringList estimativas()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT ENTIDADE, DATA, TIPO, DECLARACAO, ATO FROM TCEMT_LRF_ESTIMATIVA ORDER BY CODIGO"));
}

QStringList bancos()
{
    return AmbienteTelas::linhas(QStringLiteral("SELECT MESANO, CODIGO_BANCO, LEI_NUMERO, ANOLEI, EMPRESA "
                                                "FROM TCEMT_BCONOF ORDER BY MESANO, CODIGO_BANCO"));
}

QStringList consorcios()
{
    return AmbienteTelas::linhas(QStringLiteral("SELECT EMPRESA, CODIGOMUNICIPIO, DATAINICIO, DATAFIM FROM "
                                                "TCEMT_CONSORCIO ORDER BY CODIGOMUNICIPIO"));
}

TabelaMemoria tiposImpacto()
{
    return tabelaReferencia(
        DefCampo::inteiro(QStringLiteral("TIMPLRF_CODIGO")), QStringLiteral("TIMPLRF_DESCRICAO"),
        {{1, QStringLiteral("AUMENTO DE DESPESA")}, {3, QStringLiteral("RENÚNCIA DE RECEITA")}});
}

class TstCadastrosLRFBancos : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(prepararCadastro(m_amb, QStringLiteral("TIPO_IMPACTO_LRF.XML"), tiposImpacto()),
                 qPrintable(m_amb.motivo));
    }

    void cleanup() { m_amb.liberar(); }

    void estimativaConferencias_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("entidade") << ""                          << "Campo Entidade Obrigatório!!!"          << "DBEdit4";
        QTest::newRow("data")     << "ENTIDADE=1"                << "Campo Data Obrigatório!!!"              << "Data";
        QTest::newRow("ato")      << "ENTIDADE=1;DATA=20022017"  << "Campo Ato Administrativo Obrigatório!!!" << "DBEdit1";
        // clang-format on
    }
    void estimativaConferencias()
    {
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TFrmEstimativa f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, campos);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({mensagem}));
        QCOMPARE(focado(), foco);
        QCOMPARE(estimativas().size(), 2);
    }

    // Sem tipo e sem marcar a declaração grava "N"; o registro novo aparece no topo com a chave do banco.
    void estimativaGravaNoTopo()
    {
        TFrmEstimativa f;
        mostrar(f);
        // The court's two types, then the newest row's type 2, none of them, shown as stored.
        QCOMPARE(f.DBLookupComboBox1->count(), 3);
        QCOMPARE(f.DBLookupComboBox1->itemText(1), QStringLiteral("RENÚNCIA DE RECEITA"));
        QCOMPARE(f.DBLookupComboBox1->currentText(), QStringLiteral("2"));
        QCOMPARE(f.cadeia().tabela().inteiro(0, QStringLiteral("CODIGO")), 2); // newest first
        QVERIFY(!f.DBCheckBox1->isEnabled());
        f.BtnIncluir->click();
        QVERIFY(f.DBCheckBox1->isEnabled() && !f.DBCheckBox1->isChecked());
        preencher(f, QStringLiteral("ENTIDADE=1;DATA=20022017;ATO=DECRETO D'OURO"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(estimativas().last(), QStringLiteral("1|2017-02-20|<null>|N|DECRETO D'OURO"));
        QVERIFY(f.cadeia().tabela().inteiro(0, QStringLiteral("CODIGO")) > 2);
        QCOMPARE(f.cadeia().tabela().texto(0, QStringLiteral("ATO")), QStringLiteral("DECRETO D'OURO"));

        // O tipo escolhido pela descrição grava o código; a declaração marcada grava "S".
        f.DBGrid1->irParaLinha(0);
        f.BtnAlterar->click();
        f.DBLookupComboBox1->setCurrentIndex(1);
        f.DBCheckBox1->click();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(estimativas().last(), QStringLiteral("1|2017-02-20|3|S|DECRETO D'OURO"));
        QCOMPARE(f.DBLookupComboBox1->currentText(), QStringLiteral("RENÚNCIA DE RECEITA"));
        QVERIFY(f.DBCheckBox1->isChecked());
    }

    void bancoConferencias_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("período")      << ""                                                          << "Informe o Mês e o Ano de Refêrencia!!!" << "DBEdit1";
        QTest::newRow("banco")        << "MESANO=022017"                                              << "Informe o número do Banco!!!"          << "DBEdit2";
        QTest::newRow("lei")          << "MESANO=022017;CODIGO_BANCO=001"                             << "Informe o número da Lei!!!"            << "DBEdit3";
        QTest::newRow("ano da lei")   << "MESANO=022017;CODIGO_BANCO=001;LEI_NUMERO=812"              << "Informe o Ano da Lei!!!"               << "DBEdit5";
        QTest::newRow("lei ausente")  << "MESANO=022017;CODIGO_BANCO=001;LEI_NUMERO=813;ANOLEI=2016;EMPRESA=1" << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit3";
        QTest::newRow("lei com aspa") << "MESANO=022017;CODIGO_BANCO=001;LEI_NUMERO=8'2;ANOLEI=2016;EMPRESA=1" << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit3";
        QTest::newRow("entidade")     << "MESANO=022017;CODIGO_BANCO=001;LEI_NUMERO=812;ANOLEI=2016"  << "Informe a Entidade!!!"                 << "DBEdit4";
        // Only the planning load ("00") and the monthly loads send the file, of the open exercise.
        QTest::newRow("carga inicial") << "MESANO=992017;CODIGO_BANCO=001;LEI_NUMERO=812;ANOLEI=2016;EMPRESA=1" << "Campo Mês/Ano Inválido!!!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo BANCO_NAO_OFICIAL: ele vai nas PEÇAS DE PLANEJAMENTO (mês 00) e na CARGA MENSAL (meses 01 a 12)." << "DBEdit1";
        QTest::newRow("outro exercício") << "MESANO=122016;CODIGO_BANCO=001;LEI_NUMERO=812;ANOLEI=2016;EMPRESA=1" << "Campo Mês/Ano Inválido!!!\rAs cargas deste banco enviam só os registros do exercício 2017: um registro do exercício 2016 vai nas cargas do banco do exercício 2016." << "DBEdit1";
        // A mask typed in part is refused by the field's caption, as a date typed in part is.
        QTest::newRow("período pela metade")    << "MESANO=0220;CODIGO_BANCO=001;LEI_NUMERO=812;ANOLEI=2016;EMPRESA=1" << "Valor inválido no campo \"Mês/Ano\": 02/20" << "DBEdit1";
        QTest::newRow("banco pela metade")      << "MESANO=022017;CODIGO_BANCO=01;LEI_NUMERO=812;ANOLEI=2016;EMPRESA=1" << "Valor inválido no campo \"Banco\": 01"    << "DBEdit2";
        QTest::newRow("ano da lei pela metade") << "MESANO=022017;CODIGO_BANCO=001;LEI_NUMERO=812;ANOLEI=201;EMPRESA=1" << "Valor inválido no campo \"Ano Lei\": 201" << "DBEdit5";
        // clang-format on
    }
    void bancoConferencias()
    {
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TFrmBcoNOficial f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, campos);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({mensagem}));
        QCOMPARE(focado(), foco);
        QVERIFY(f.editando());
        QCOMPARE(bancos().size(), 2);
    }

    // Grava e exclui com os textos do cadastro; sem Alterar (nem pelo duplo clique na grade).
    void bancoGravaEExclui()
    {
        TFrmBcoNOficial f;
        mostrar(f);
        QVERIFY(f.BtnAlterar->isHidden());
        emit f.DBGrid1->confirmado();
        QVERIFY(!f.editando());
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("MESANO=022017;CODIGO_BANCO=001;LEI_NUMERO=812;ANOLEI=2016;EMPRESA=1"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(bancos(),
                 QStringList({"00/2017|756|812|2016|1", "01/2017|756|812|2016|1", "02/2017|001|812|2016|1"}));

        f.DBGrid1->irParaLinha(
            f.cadeia().tabela().localizar(QStringLiteral("MESANO"), QStringLiteral("00/2017")));
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Registro Excluido com Sucesso!!!"}));
        QCOMPARE(bancos(), QStringList({"01/2017|756|812|2016|1", "02/2017|001|812|2016|1"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void bancoExclusaoRecusada()
    {
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_BCONOF BEFORE DELETE AS BEGIN "
                                           "EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        TFrmBcoNOficial f;
        mostrar(f);
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Registro!!!"}));
        QCOMPARE(f.cadeia().tabela().quantidade(), 2);
        QCOMPARE(bancos().size(), 2);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // A pesquisa de leis traz número e ano.
    void bancoPesquisaDeLei()
    {
        TFrmBcoNOficial f;
        mostrar(f);
        f.BtnIncluir->click();
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([](TFrmPesquisar *d) {
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("LEI_NUMERO"), 812));
            d->confirmar();
        });
        f.botaoPesquisa(QStringLiteral("LEI_NUMERO"))->click();
        QCOMPARE(f.textoControle(QStringLiteral("LEI_NUMERO")), QStringLiteral("812"));
        QCOMPARE(f.textoControle(QStringLiteral("ANOLEI")), QStringLiteral("2016"));
    }

    // Sem chave: a alteração acha a linha pelos valores lidos (o fim nulo como nulo) e só ela muda.
    void consorcioAlteraPelosValores()
    {
        TFrmCadastro f(descricaoConsorcio());
        mostrar(f);
        f.DBGrid1->irParaLinha(
            f.cadeia().tabela().localizar(QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("510340")));
        f.BtnAlterar->click();
        preencher(f, QStringLiteral("DATAFIM=30062017"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(consorcios(),
                 QStringList({"1|510250|2015-03-01|2017-01-31", "1|510340|2017-01-10|2017-06-30"}));
    }
};

} // namespace

QTEST_MAIN(TstCadastrosLRFBancos)
#include "tst_cadastroslrfbancos.moc"
