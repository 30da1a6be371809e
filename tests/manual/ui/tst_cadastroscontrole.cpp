// Os cadastros do controle interno contra uma cópia do banco modelo (lei 812/2016 aprovada em 30/11/2016;
// SCI 1, normas 1 e 2 e plano 1 da demonstração): as conferências na ordem de cada cadastro; o SCI não
// implantado gravado sem lei e com o órgão nulo; a lei conferida com a data de aprovação; a pesquisa de
// leis que preenche número e data; o grupo "Orgão Central" só habilitado na edição; o sistema
// administrativo pela tabela do Tribunal.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadastrosControleInterno.h"
#include "CadeiaDados.h"
#include "FormCadastro.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "Pesquisar.h"
#include "USci.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Reads the table in CODIGO order, one string per row with the columns joined by "|", a null shown
// as <null> and dates as yyyy-MM-dd. The tests rely on that order: first() is the demonstration
// record and last() the one just included.
QStringList scis()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT IMPLANTADO, MES, ANO, ORGAO, LEI, DTLEI, EMPRESA FROM TCEMT_SCI ORDER BY CODIGO"));
}

// Stands in for the Tribunal's table with codes 1 and 4 alone. Code 4 is the one the period cases
// save with, 1 is the one picked in the choice window, and 7 is absent on purpose in
// normasSistemaAoSair.
TabelaMemoria sistemas()
{
    return tabelaReferencia(DefCampo::inteiro(QStringLiteral("SADMIN_CODIGO")),
                            QStringLiteral("SADMIN_DESCRICAO"),
                            {{1, QStringLiteral("SISTEMA DE CONTROLE INTERNO")},
                             {4, QStringLiteral("SISTEMA DE PLANEJAMENTO E ORÇAMENTO")}});
}

// Qt Test runs init and cleanup around each data row, so the cases must not depend on each other's
// records: "plano 12" saves a plan, yet planoExclusaoRecusada expects a single row in the grid.
class TstCadastrosControle : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        // A failure here keeps the case from running against a half-prepared environment, and
        // motivo goes out as the reason.
        QVERIFY2(prepararCadastro(m_amb, QStringLiteral("SISTEMA_ADMINISTRATIVO.XML"), sistemas()),
                 qPrintable(m_amb.motivo));
    }

    void cleanup() { m_amb.liberar(); }

    // Each of the first rows fills one field more than the row before, so the message shows which
    // check comes next in the order. "foco" is the name of the control that must hold the focus
    // after the refusal; left empty, it means the record is saved.
    void sciConferencias_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("entidade")      << ""                                                              << "Campo Entidade Obrigatório!!!"     << "DBEdit4";
        QTest::newRow("mês")           << "EMPRESA=1"                                                     << "Campo Mês Obrigatório!!!"          << "DBEdit1";
        QTest::newRow("ano")           << "EMPRESA=1;MES=02"                                              << "Campo Ano Obrigatório!!!"          << "DBEdit5";
        QTest::newRow("implantado")    << "EMPRESA=1;MES=02;ANO=2017"                                     << "Campo Implantado Obrigatório!!!"   << "DBComboBox1";
        // LEI is still empty here, yet the month's message comes: the period is checked before the
        // law.
        QTest::newRow("mês 99")        << "EMPRESA=1;MES=99;ANO=2017;IMPLANTADO=SIM"                      << "Campo Mês Inválido!!!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo CONTROLE_INTERNO_SCI: ele vai só na CARGA MENSAL (meses 01 a 12)." << "DBEdit1";
        // The month is compared as two-digit text: "2" is refused where "02" passes in the rows
        // below.
        QTest::newRow("mês sem zero")  << "EMPRESA=1;MES=2;ANO=2017;IMPLANTADO=SIM"                       << "Campo Mês Inválido!!!\rO mês 2 não é o de nenhuma carga: o arquivo CONTROLE_INTERNO_SCI vai só na CARGA MENSAL (meses 01 a 12)." << "DBEdit1";
        QTest::newRow("outro ano")     << "EMPRESA=1;MES=02;ANO=2016;IMPLANTADO=SIM"                      << "Campo Ano Inválido!!!\rAs cargas deste banco enviam só os registros do exercício 2017: um registro do exercício 2016 vai nas cargas do banco do exercício 2016." << "DBEdit5";
        QTest::newRow("lei")           << "EMPRESA=1;MES=02;ANO=2017;IMPLANTADO=SIM"                      << "Campo Lei Obrigatório!!!"          << "DBEdit2";
        QTest::newRow("data da lei")   << "EMPRESA=1;MES=02;ANO=2017;IMPLANTADO=SIM;LEI=812"              << "Campo Data da Lei Obrigatório!!!"  << "DataInsc";
        // Law 812 exists but was approved on 30/11/2016, and the date typed is one day later.
        // Number and date must match together, and the focus goes to the number, not to the date.
        QTest::newRow("outra data")    << "EMPRESA=1;MES=02;ANO=2017;IMPLANTADO=SIM;LEI=812;DTLEI=01122016" << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit2";
        // The apostrophe must reach the query as part of the value: the outcome is the ordinary
        // "not found" message, not an SQL error.
        QTest::newRow("lei com aspa")  << "EMPRESA=1;MES=02;ANO=2017;IMPLANTADO=SIM;LEI=81'2;DTLEI=30112016" << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit2";
        QTest::newRow("grava")         << "EMPRESA=1;MES=02;ANO=2017;IMPLANTADO=SIM;LEI=812;DTLEI=30112016" << "Registro Gravado com Sucesso!!!" << "";
        // clang-format on
    }
    void sciConferencias()
    {
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TFrmSci f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, campos);
        f.BtnConfirma->click();
        // The whole list is compared, so a second message, such as one from a later check, also
        // fails the case.
        QCOMPARE(m_amb.mensagens(), QStringList({mensagem}));
        if (foco.isEmpty()) {
            // The órgão 1 is not in "campos": it comes from the option a new record starts with.
            // The date typed as 30112016 comes back as 2016-11-30.
            QCOMPARE(scis().last(), QStringLiteral("SIM|02|2017|1|812|2016-11-30|1"));
            QVERIFY(!f.editando());
        } else {
            QCOMPARE(focado(), foco);
            // The demonstration record is still alone, so the refused one did not reach the table.
            QCOMPARE(scis().size(), 1);
        }
    }

    // "NÃO" esvazia o órgão e desabilita o grupo; sem lei, grava com o órgão nulo. Voltar a "SIM" habilita
    // de novo, sem órgão marcado.
    void sciNaoImplantado()
    {
        TFrmSci f;
        mostrar(f);
        QStringList titulos;
        // Joining the headers checks their text, number and order in one comparison.
        for (int c = 0; c < f.DBGrid1->model()->columnCount(); ++c)
            titulos << f.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos.join('|'), QStringLiteral("Código|Implant.|Mês|Ano|Orgão|Lei|Dt.Lei|Entidade"));
        QVERIFY(!f.rztipo->isEnabled());
        f.BtnIncluir->click();
        QVERIFY(f.rztipo->isEnabled());
        const QList<QRadioButton *> opcoes = f.rztipo->findChildren<QRadioButton *>();
        QVERIFY(opcoes[0]->isChecked()); // "1" num registro novo
        preencher(f, QStringLiteral("EMPRESA=1;MES=04;ANO=2017;IMPLANTADO=NÃO"));
        // The combo's exit handler is called directly, since the test fills the field without
        // walking the focus out of it; the group's state is checked only after this call.
        f.DBComboBox1Exit();
        QVERIFY(!f.rztipo->isEnabled());
        QVERIFY(!opcoes[0]->isChecked());
        preencher(f, QStringLiteral("IMPLANTADO=SIM"));
        f.DBComboBox1Exit();
        QVERIFY(f.rztipo->isEnabled());
        QVERIFY(!opcoes[0]->isChecked() && !opcoes[1]->isChecked() && !opcoes[2]->isChecked());
        // Back to "NÃO" before confirming: with "SIM" and no law the record would be refused, as
        // in the "lei" row of sciConferencias.
        preencher(f, QStringLiteral("IMPLANTADO=NÃO"));
        f.DBComboBox1Exit();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        // The three nulls are ORGAO, LEI and DTLEI, in the order of the SELECT in scis().
        QCOMPARE(scis().last(), QStringLiteral("NÃO|04|2017|<null>|<null>|<null>|1"));
        QVERIFY(!f.rztipo->isEnabled());

        // Alterar habilita o grupo; a escolha grava o órgão.
        f.DBGrid1->irParaLinha(f.cadeia().tabela().localizar(QStringLiteral("CODIGO"), 1));
        f.BtnAlterar->click();
        QVERIFY(f.rztipo->isEnabled());
        QVERIFY(opcoes[0]->isChecked());
        // The buttons are indexed from 0 and the órgãos from 1, so opcoes[2] must be stored as 3.
        opcoes[2]->click();
        f.BtnConfirma->click();
        // Again a single message, though one was already shown for the first save: mensagens()
        // hands over only what came since its last call.
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(scis().first(), QStringLiteral("SIM|01|2017|3|812|2016-11-30|1"));
        // Cancelar volta a desabilitar.
        f.BtnAlterar->click();
        // While a record is being edited, BtnFechar cancels the edit.
        f.BtnFechar->click();
        QVERIFY(!f.rztipo->isEnabled());
    }

    // A lei escolhida na pesquisa traz número e data de aprovação, e a conferência passa.
    void sciPesquisaDeLei()
    {
        TFrmSci f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("EMPRESA=1;MES=03;ANO=2017;IMPLANTADO=SIM"));
        QString titulo;
        // This must be set before the click: the lookup is modal and the click returns only after
        // it closes, so confirming has to happen from inside its event loop.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("LEI_NUMERO"), 812));
            d->confirmar();
        });
        f.botaoPesquisa(QStringLiteral("LEI"))->click();
        QCOMPARE(titulo, QStringLiteral("Pesquisar Leis"));
        QCOMPARE(f.textoControle(QStringLiteral("LEI")), QStringLiteral("812"));
        // The screen shows the date as dd/MM/yyyy, while scis() below reads the same date as
        // 2016-11-30.
        QCOMPARE(f.textoControle(QStringLiteral("DTLEI")), QStringLiteral("30/11/2016"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(scis().last(), QStringLiteral("SIM|03|2017|1|812|2016-11-30|1"));
    }

    // Só a carga mensal envia os arquivos do controle interno: as notas da tela dizem o mês de cada registro,
    // e o plano no mês 99 (a carga inicial) e a norma de outro exercício são recusados com o motivo; a norma
    // de 01/01 grava (vai na carga mensal de janeiro).
    void periodoDaCargaMensal_data()
    {
        QTest::addColumn<QString>("cadastro");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("plano 99")      << "plano"  << "EMPRESA=1;SADM=4;MES=99;ANO=2017;PERC=50"      << "Campo Mês Inválido!!!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo CONTROLE_INTERNO_PLANO: ele vai só na CARGA MENSAL (meses 01 a 12)." << "DBEdit2";
        // December is the upper end of the accepted months, the counterpart of the refused 99.
        QTest::newRow("plano 12")      << "plano"  << "EMPRESA=1;SADM=4;MES=12;ANO=2017;PERC=50"      << "Registro Gravado com Sucesso!!!" << "";
        // The date is typed as ddMMyyyy, so 10032018 is 10/03/2018 and its year falls outside the
        // 2017 of this database.
        QTest::newRow("norma de 2018") << "normas" << "EMPRESA=1;DATA_CADASTRO=10032018;SADM=4;ASSUNTO=IN 3" << "Campo Data Referência Inválido!!!\rAs cargas deste banco enviam só os registros do exercício 2017: um registro do exercício 2018 vai nas cargas do banco do exercício 2018." << "DataInsc";
        QTest::newRow("norma de 01/01") << "normas" << "EMPRESA=1;DATA_CADASTRO=01012017;SADM=4;ASSUNTO=IN 3" << "Registro Gravado com Sucesso!!!" << "";
        // clang-format on
    }
    void periodoDaCargaMensal()
    {
        QFETCH(QString, cadastro);
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        // One flag picks the table, the form description and the expected note, so both registers
        // go through the same steps.
        const bool plano = cadastro == u"plano";
        const QString tabela = plano ? QStringLiteral("TCEMT_CIPLANO") : QStringLiteral("TCEMT_CINORMAS");
        // The count is taken before the form opens and compared as a difference, because the two
        // tables start with different numbers of records.
        const QString antes =
            AmbienteTelas::outro(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toString();
        TFrmCadastro f(plano ? descricaoCiPlano() : descricaoCiNormas());
        mostrar(f);
        // Both beginnings are searched on either screen, so the note of the other register showing
        // up here would fail the comparison.
        const QStringList notas = AmbienteTelas::rotulos(f, {u"Mês/Ano", u"O registro"});
        QCOMPARE(notas,
                 QStringList{plano ? QStringLiteral("Mês/Ano: MÊS/ANO (Carga Mensal, mês de 01 a 12)")
                                   : QStringLiteral(
                                         "O registro é enviado na Carga Mensal\ndo mês da Data Referência")});
        f.BtnIncluir->click();
        preencher(f, campos);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        const int depois = AmbienteTelas::outro(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
        QCOMPARE(depois, antes.toInt() + (foco.isEmpty() ? 1 : 0));
        if (!foco.isEmpty()) {
            QCOMPARE(focado(), foco);
            // A refusal leaves the record in editing, so what was typed can be corrected instead
            // of entered again.
            QVERIFY(f.editando());
        }
    }

    // As notas do SCI: só a carga mensal.
    void sciNotas()
    {
        TFrmSci f;
        mostrar(f);
        const QStringList notas = AmbienteTelas::rotulos(f, {u"Mês/Ano"});
        QCOMPARE(notas, QStringList{QStringLiteral("Mês/Ano: MÊS/ANO (Carga Mensal, mês de 01 a 12)")});
    }

    // Um sistema fora da tabela do Tribunal abre a escolha da tabela.
    void normasSistemaAoSair()
    {
        TFrmCadastro f(descricaoCiNormas());
        mostrar(f);
        f.BtnIncluir->click();
        // 7 is in neither row of sistemas(), which is what makes leaving the field open the choice
        // window.
        digitar(qobject_cast<QLineEdit *>(f.controle(QStringLiteral("SADM"))), QStringLiteral("7"));
        // The field must hold the focus, or moving to ASSUNTO below would not count as leaving it.
        f.controle(QStringLiteral("SADM"))->setFocus();
        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsXml().localizar(QStringLiteral("SADMIN_CODIGO"), 1));
            d->confirmar();
        });
        // Leaving the field triggers the check; processEvents lets whatever was queued run before
        // the comparisons.
        f.controle(QStringLiteral("ASSUNTO"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("T.I. SISTEMA ADMINISTRATIVO"));
        // The code chosen in the window replaces the 7 that was typed.
        QCOMPARE(f.textoControle(QStringLiteral("SADM")), QStringLiteral("1"));
    }

    // Uma exclusão que o banco recusa não perde a linha nem é tentada de novo.
    void planoExclusaoRecusada()
    {
        // The refusal comes from the database itself: a trigger raises an exception before each
        // delete on TCEMT_CIPLANO. The GRANT lets users other than its creator raise that
        // exception.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_CIPLANO BEFORE DELETE AS BEGIN "
                                           "EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        TFrmCadastro f(descricaoCiPlano());
        mostrar(f);
        // The answer to the confirmation must be ready before the click, which asks the question
        // at once.
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Regitro!!!"}));
        QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
        // A delete left pending would be sent again with the next save. With the count at zero and
        // the row back in the grid, the refused delete has been undone in memory too.
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
        // The failed delete must also end its transaction, or later work would run inside it.
        QVERIFY(!m_amb.dm().emTransacao());
    }
};

} // namespace

// Supplies main() with a QApplication, which widgets need. The .moc include must follow because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstCadastrosControle)
#include "tst_cadastroscontrole.moc"
