// Os cadastros de responsáveis contra uma cópia do banco modelo (prefeito 1001 e contadora 2002, seus
// períodos 1 e 2, a remuneração 1 e a dívida 1 da demonstração): as conferências na ordem de cada
// cadastro, com as mensagens e o foco; a matrícula única; o CPF/CNPJ pela regra do arquivo de
// responsáveis; a exclusão recusada por dependência e pelo banco sem nada perdido; as pesquisas ao sair
// dos campos, com aspas digitadas; os valores padrão e o grupo de opções só habilitado na edição.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadastrosResponsaveis.h"
#include "CadeiaDados.h"
#include "FormCadastro.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "UCadResp.h"
#include "URespAtiv.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Gives null when the control of that column is not a QLineEdit, so it is only for columns typed
// as text, such as CPF or CODATIV; combo boxes are filled through preencher instead.
QLineEdit *edit(TFrmCadastro &f, const QString &coluna)
{
    return qobject_cast<QLineEdit *>(f.controle(coluna));
}

// Uma pessoa completa, casada.
const QString PESSOA = QStringLiteral(
    "PESS_MATRICULA=3003;CPF=111.444.777-35;TIPO=1 - SERVIDOR;NOME=ANA D'ÁVILA;RG=123456789SSPMT;"
    "CASADO=SIM;CONJUGUE=PEDRO D'ÁVILA;CPFCONJUGUE=52998224725;NOMEMAE=ROSA;ENDERECO=RUA A;BAIRRO=CENTRO;"
    "CEP=78000000;FONE=6530000003;CELULAR=6599990003;EMAIL=ana@vila.mt.gov.br");

// Rows come back as fields joined by "|", which is why the tests can cut them with section(). The
// order by matrícula fixes positions: with 1001 and 2002 in the model, a new 3003 is index 2.
QStringList pessoas()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT PESS_MATRICULA, NOME, RG, CASADO, CONJUGUE, CPFCONJUGUE, CEP, FONE, EMAIL, CPF, TIPO "
        "FROM TCEMT_RESP ORDER BY PESS_MATRICULA"));
}

// The order by CODIGO puts the period with the highest key at the end, so last() is the one just
// inserted. TIPO_ATIV is the third field and ORDENADOR the sixth.
QStringList periodos()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT PESS_MATRICULA, TIPO_RESP, TIPO_ATIV, DATA_REF, ORG_CODIGO, ORDENADOR FROM TCEMT_RESPATIV "
        "ORDER BY CODIGO"));
}

// The codes are two-character text, so "01" and "06" keep their leading zero and must be looked up
// as strings, not as the numbers 1 and 6.
TabelaMemoria tiposResponsavel()
{
    return tabelaReferencia(DefCampo::texto(QStringLiteral("TRESP_CODIGO"), 2),
                            QStringLiteral("TRESP_DESCRICAO"),
                            {{QStringLiteral("01"), QStringLiteral("PREFEITO")},
                             {QStringLiteral("06"), QStringLiteral("CONTADOR")}});
}

// One m_amb serves the whole class, but init prepares it and cleanup frees it around each test and
// each data row. That lets a test add triggers, drop constraints or delete people, while the
// others still count on starting with two people and two periods.
class TstCadastrosResponsaveis : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    // Qt Test calls this once, ahead of the first init, so it has run before any database is
    // prepared.
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        // A failed preparation fails init, and Qt Test then does not run the test function; the
        // reason kept in motivo is what the log shows.
        QVERIFY2(prepararCadastro(m_amb, QStringLiteral("TIPO_RESPONSAVEL.XML"), tiposResponsavel()),
                 qPrintable(m_amb.motivo));
    }

    // Runs after a failed test too: QCOMPARE and QVERIFY leave only the test function, so the
    // release must stay here and not at the end of a test body.
    void cleanup() { m_amb.liberar(); }

    // A identificação pela regra do arquivo de responsáveis.
    void identificacao_data()
    {
        // An empty mensagem means the identification is accepted. The text is given as the
        // function receives it, punctuation included, since the punctuation takes part in the
        // verdict.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("cpf válido")      << "111.444.777-35"     << "";
        // Only the last check digit is wrong. For 111.444.777 the weights 10 down to 2 sum to 162,
        // and 1620 mod 11 is 3; with that 3 added, weights 11 down to 2 sum to 204, and 2040 mod
        // 11 is 5. Hence 35 passes and 36 does not.
        QTest::newRow("cpf inválido")    << "111.444.777-36"     << "CPF do Responsavel Inválido";
        QTest::newRow("cnpj válido")     << "11.222.333/0001-81" << "";
        // Again only the last digit is off: the weighted sum of 11.222.333/0001 is 102, remainder
        // 3 by 11, giving 11 - 3 = 8; with the 8 included the sum is 120, remainder 10, giving 1.
        // The valid ending is 81.
        QTest::newRow("cnpj inválido")   << "11.222.333/0001-82" << "CNPJ do Responsavel Inválido";
        // Twelve digits fit neither a CPF (11) nor a CNPJ (14), so the answer is the message that
        // names both.
        QTest::newRow("doze dígitos")    << "111444777351"       << "CPF/CNPJ do Responsavel Inválido";
        // These are the digits of the valid row above, refused because the dots and dash are
        // absent. The form therefore has to punctuate what the user types before it asks for this
        // verdict.
        QTest::newRow("onze sem pontos") << "11144477735"        << "CPF/CNPJ do Responsavel Inválido";
        // clang-format on
    }
    void identificacao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QCOMPARE(identificacaoResponsavelInvalida(texto), mensagem);
    }

    void cadastroConferencias_data()
    {
        // Each row but the last spoils a single field of a person who would otherwise be saved, so
        // the message and the focus can be put down to that field alone.
        QTest::addColumn<QString>("mudancas"); // sobre a pessoa completa
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("matrícula")     << "PESS_MATRICULA="              << "Campo \"Matricula\" Obrigatório!!!"        << "DBEdit4";
        QTest::newRow("cpf vazio")     << "CPF="                         << "Campo \"CPF\" Obrigatório!!!"              << "DBEdit16";
        // Typed without dots, yet the expected message is the CPF one and not the general
        // "CPF/CNPJ" one that identificacao expects for eleven bare digits. This row thus also
        // proves that the form punctuates the number before checking it.
        QTest::newRow("cpf inválido")  << "CPF=11144477736"              << "CPF do Responsavel Inválido"              << "DBEdit16";
        QTest::newRow("cnpj inválido") << "CPF=11222333000182"           << "CNPJ do Responsavel Inválido"             << "DBEdit16";
        // There is no punctuation for twelve digits, so the general message is the one expected
        // here, as in the direct test of the rule.
        QTest::newRow("doze dígitos")  << "CPF=111444777351"             << "CPF/CNPJ do Responsavel Inválido"         << "DBEdit16";
        QTest::newRow("tipo")          << "TIPO="                        << "Campo \"TIPO\" é Obrigatório!!!"           << "DBComboBox2";
        // 1001 already belongs to a person in the model, so including it again must stop at the
        // uniqueness check with the focus back on the matrícula.
        QTest::newRow("repetida")      << "PESS_MATRICULA=1001"          << "Matrícula já Cadastrada!!!"               << "DBEdit4";
        QTest::newRow("nome")          << "NOME="                        << "Campo \"Nome\" Obrigatório!!!"             << "DBEdit2";
        QTest::newRow("rg")            << "RG="                          << "Campo \"RG\" Obrigatório!!!"               << "DBEdit3";
        QTest::newRow("cônjuge")       << "CONJUGUE="                    << "Campo \"Nome do Conjugue\" Obrigatório!!!" << "DBEdit1";
        QTest::newRow("cpf cônjuge")   << "CPFCONJUGUE="                 << "Campo \"CPF do Conjugue\" Obrigatório!!!"  << "DBEdit5";
        QTest::newRow("mãe")           << "NOMEMAE="                     << "Campo \"Nãe\" Obrigatório!!!"              << "DBEdit7";
        QTest::newRow("endereço")      << "ENDERECO="                    << "Campo \"Endereço\" Obrigatório!!!"         << "DBEdit8";
        QTest::newRow("bairro")        << "BAIRRO="                      << "Campo \"Bairro\" Obrigatório!!!"           << "DBEdit10";
        QTest::newRow("cep")           << "CEP="                         << "Campo \"CEP\" Obrigatório!!!"              << "DBEdit11";
        QTest::newRow("telefone")      << "FONE="                        << "Campo \"TELEFONE\" é Obrigatório!!!"       << "DBEdit12";
        QTest::newRow("celular")       << "CELULAR="                     << "Campo \"CELULAR\" é Obrigatório!!!"        << "DBEdit13";
        QTest::newRow("e-mail")        << "EMAIL="                       << "Campo \"E-MAIL\" é Obrigatório!!!"         << "DBEdit14";
        // For someone not married the two blank spouse fields must be let through. The e-mail is
        // blanked as well so that the confirmation still ends in a refusal: getting the e-mail
        // message shows that the spouse checks were passed over, and nothing is written.
        QTest::newRow("solteiro")      << "CASADO=NÃO;CONJUGUE=;CPFCONJUGUE=;EMAIL=" << "Campo \"E-MAIL\" é Obrigatório!!!" << "DBEdit14";
        // clang-format on
    }
    void cadastroConferencias()
    {
        QFETCH(QString, mudancas);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TFrmCadResp f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, PESSOA);
        // Applied after PESSOA so that it overwrites: "NOME=" empties the name just filled in and
        // leaves the other fields as they were.
        preencher(f, mudancas);
        f.BtnConfirma->click();
        // Reads the notifier's records directly because the kind of message is checked too, not
        // just its text. Exactly one is allowed, so the first failed check must end the
        // confirmation.
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, mensagem);
        QCOMPARE(m_amb.notificador.registros[0].tipo, TipoMensagem::Aviso);
        QCOMPARE(focado(), foco);
        QVERIFY(f.editando());
        QCOMPARE(pessoas().size(), 2);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Um novo responsável começa casado; gravado, volta do banco com as aspas e as máscaras; o CPF de 11
    // dígitos ganha a pontuação ao sair do campo.
    void cadastroIncluiEGrava()
    {
        TFrmCadResp f;
        mostrar(f);
        f.BtnIncluir->click();
        QCOMPARE(f.textoControle(QStringLiteral("CASADO")), QStringLiteral("SIM"));
        preencher(f, PESSOA);
        // Replaces the punctuated CPF that came from PESSOA with bare digits, otherwise the
        // formatting on leaving the field would have nothing to do.
        digitar(edit(f, QStringLiteral("CPF")), QStringLiteral("11144477735"));
        // Focus has to enter the CPF before it can leave it: the move to TIPO, with the reason of
        // a Tab key, is what triggers the formatting, and processEvents lets any queued work
        // finish before the text is read.
        f.controle(QStringLiteral("CPF"))->setFocus();
        f.controle(QStringLiteral("TIPO"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(f.textoControle(QStringLiteral("CPF")), QStringLiteral("111.444.777-35"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QVERIFY(!f.editando());
        // Index 2 is the new person, after 1001 and 2002. The values are the stored ones, with the
        // masks applied: 123456789SSPMT became 123456789/SSP-MT and 6530000003 became
        // (65)3000-0003.
        QCOMPARE(pessoas().value(2),
                 QStringLiteral("3003|ANA D'ÁVILA|123456789/SSP-MT|SIM|PEDRO D'ÁVILA|"
                                "529.982.247-25|78000-000|(65)3000-0003|ana@vila.mt.gov.br|"
                                "111.444.777-35|1 - SERVIDOR"));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Alterar sem mudar a matrícula não consulta a unicidade; mudar para a de outro é recusado, e uma
    // matrícula com aspas é só um valor.
    void cadastroAlteraMatricula()
    {
        TFrmCadResp f;
        mostrar(f);
        f.DBGrid1->irParaLinha(
            f.cadeia().tabela().localizar(QStringLiteral("PESS_MATRICULA"), QStringLiteral("2002")));
        f.BtnAlterar->click();
        // The matrícula is deliberately not among these values. The row's own 2002 is already in
        // the table, so a uniqueness check that did not allow for the row being edited would
        // report it as a repeat.
        preencher(
            f, QStringLiteral(
                   "TIPO=2 - NÃO SERVIDOR;CONJUGUE=JOSÉ;CPFCONJUGUE=52998224725;NOMEMAE=LUZIA;ENDERECO=RUA B;"
                   "BAIRRO=CENTRO;CEP=78000000"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));

        f.BtnAlterar->click();
        preencher(f, QStringLiteral("PESS_MATRICULA=1001"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Matrícula já Cadastrada!!!"}));
        // No new click on Alterar is needed, because the refusal leaves the form in edit mode. The
        // apostrophe would end the literal early if the value were pasted into the SQL text.
        preencher(f, QStringLiteral("PESS_MATRICULA=20'2"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        // Keeps the first two fields only, matrícula and name: the same name under the new
        // matrícula shows that the row was changed in place, and the count below that none was
        // added.
        QCOMPARE(pessoas().value(1).section(QLatin1Char('|'), 0, 1),
                 QStringLiteral("20'2|MARIA APARECIDA SOUZA"));
        QCOMPARE(pessoas().size(), 2);
    }

    // Quem tem períodos de atividade não sai; quem não tem sai; a exclusão que o banco recusa devolve a
    // linha e não é tentada de novo.
    void cadastroExclusoes()
    {
        // Both extra people are inserted before the form is shown, so that its grid loads them
        // along with 1001 and 2002: four rows in all.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral(
                     "INSERT INTO TCEMT_RESP (PESS_MATRICULA, NOME) VALUES ('4004', 'SEM PERÍODO')")),
                 QVariant(true));
        QCOMPARE(AmbienteTelas::outro(QStringLiteral(
                     "INSERT INTO TCEMT_RESP (PESS_MATRICULA, NOME) VALUES ('5005', 'PROTEGIDO')")),
                 QVariant(true));
        // The trigger refuses only 5005, so one test can see the database reject a deletion and
        // then accept that of 4004. The exception must exist before the trigger that names it.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_RESP BEFORE DELETE AS BEGIN "
                                           "IF (OLD.PESS_MATRICULA = '5005') THEN EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        TFrmCadResp f;
        mostrar(f);
        // A reference and not a copy: rows leave the table during the test, and each localizar
        // must search its current state to give the right grid line.
        const TabelaMemoria &t = f.cadeia().tabela();
        f.DBGrid1->irParaLinha(t.localizar(QStringLiteral("PESS_MATRICULA"), QStringLiteral("1001")));
        f.BtnExcluir->click();
        // No answer is queued for this click, and the single record is the dependency notice: the
        // refusal comes before the user is asked to confirm anything.
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Dependência"));
        QCOMPARE(m_amb.notificador.registros[0].texto,
                 QStringLiteral(
                     "Existem registros para excluir no Menu Periodo Atividade.\rAntes de Excluir remova "
                     "os registros ligados a este lançamento.\r\rProcesso Cancelado!!!"));
        // Reading the messages also empties the list. Without this call the dependency notice
        // would still be there at the head of the next comparison.
        m_amb.mensagens();

        f.DBGrid1->irParaLinha(t.localizar(QStringLiteral("PESS_MATRICULA"), QStringLiteral("5005")));
        // The answer is queued before the click because the question is asked, and must be
        // answered, while click() is still running.
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Regitro!!!"}));
        // Still four rows: the refused 5005 is back in the grid, not just left in the database.
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 4);

        f.DBGrid1->irParaLinha(t.localizar(QStringLiteral("PESS_MATRICULA"), QStringLiteral("4004")));
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Registro Excluído com Sucesso!!!"}));
        QStringList matriculas;
        for (const QString &p : pessoas())
            matriculas << p.section(QLatin1Char('|'), 0, 0);
        // 5005 is still there after the later deletion of 4004 succeeded, so the refused deletion
        // was not left pending and sent along with it. 1001 remains because of its periods.
        QCOMPARE(matriculas, QStringList({"1001", "2002", "5005"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Uma gravação recusada pelo banco: nada gravado, o digitado fica; Cancelar volta à consulta.
    void cadastroGravacaoRecusada()
    {
        // This trigger has no condition, so any insertion of a person fails in the database after
        // the form's own checks have passed. It is created before the form is used.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_RESP BEFORE INSERT AS BEGIN "
                                           "EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        TFrmCadResp f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, PESSOA);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Regitro!!!"}));
        QVERIFY(f.editando());
        QCOMPARE(f.textoControle(QStringLiteral("NOME")), QStringLiteral("ANA D'ÁVILA"));
        QVERIFY(!m_amb.dm().emTransacao());
        // While editing, this button cancels the edit instead of ending the work with the form;
        // the next lines find it back in browse mode.
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        // With no change pending, a later save cannot send the refused person again.
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(pessoas().size(), 2);
    }

    // Um período novo começa como "Início" e ordenador "NÃO"; o grupo só se habilita editando.
    void periodoPadroesEGrupo()
    {
        TFrmRespAtiv f;
        mostrar(f);
        QVERIFY(!f.rztipo->isEnabled());
        f.BtnIncluir->click();
        QVERIFY(f.rztipo->isEnabled());
        // findChildren follows the order in which the buttons were created, and the indexes below
        // depend on it: 0 is "Início" and 2 is the third option, stored as "3".
        const QList<QRadioButton *> opcoes = f.rztipo->findChildren<QRadioButton *>();
        QCOMPARE(opcoes.size(), 3);
        QVERIFY(opcoes[0]->isChecked());
        QCOMPARE(opcoes[0]->text(), QStringLiteral("Início"));
        QCOMPARE(f.textoControle(QStringLiteral("ORDENADOR")), QStringLiteral("NÃO"));
        opcoes[2]->click();
        // TIPO_ATIV and ORDENADOR are not filled in here: the first comes from the option clicked
        // above and the second from its default "NÃO", and both appear in the row read at the end.
        preencher(f, QStringLiteral("PESS_MATRICULA=2002;TIPO_RESP=06;DATA_REF=31012017;ORG_CODIGO=02"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QVERIFY(!f.rztipo->isEnabled());
        QCOMPARE(periodos().last(), QStringLiteral("2002|06|3|2017-01-31|02|NÃO"));
        f.BtnFechar->click();
    }

    // A period whose kind of activity or ordering officer someone else stored empty (the column allowing
    // NULL): Alterar and Confirmar give the dataset's message for the column the form does not check, with
    // nothing written; once it is chosen the period is saved.
    void periodoSemValorObrigatorio_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("escolha");
        QTest::addColumn<QString>("gravado"); // TIPO_ATIV|ORDENADOR afterwards
        // clang-format off
        QTest::newRow("tipo de atividade") << "TIPO_ATIV" << "TIPO_ATIV=2"   << "2|SIM";
        QTest::newRow("ordenador")         << "ORDENADOR" << "ORDENADOR=NÃO" << "1|NÃO";
        // clang-format on
    }
    void periodoSemValorObrigatorio()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, escolha);
        QFETCH(QString, gravado);
        // Without dropping the constraint, Firebird would reject the UPDATE that stores the NULL.
        // The column goes in through arg() because an identifier cannot be a bound parameter,
        // unlike CODIGO in the updates below.
        QVERIFY2(m_amb.ddl({QStringLiteral("ALTER TABLE TCEMT_RESPATIV ALTER %1 DROP NOT NULL").arg(coluna)}),
                 qPrintable(m_amb.motivo));
        const QString codigo =
            AmbienteTelas::linhas(QStringLiteral("SELECT MAX(CODIGO) FROM TCEMT_RESPATIV")).value(0);
        // Both columns get known values before one is emptied, so the untouched one is predictable
        // at the end: choosing TIPO_ATIV=2 must give "2|SIM", and choosing ORDENADOR=NÃO must give
        // "1|NÃO".
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE TCEMT_RESPATIV SET TIPO_ATIV = '1', ORDENADOR = "
                                                     "'SIM' WHERE CODIGO = ?"),
                                      {codigo.toInt()}),
                 QVariant(true));
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("UPDATE TCEMT_RESPATIV SET %1 = NULL WHERE CODIGO = ?").arg(coluna),
                     {codigo.toInt()}),
                 QVariant(true));
        // Taken after the NULL is stored, so it is the exact state that a refused confirmation has
        // to leave behind.
        const QStringList antes = periodos();
        const auto estado = [&codigo] {
            return AmbienteTelas::linhas(
                QStringLiteral("SELECT TIPO_ATIV, ORDENADOR FROM TCEMT_RESPATIV WHERE CODIGO = ") + codigo);
        };
        TFrmRespAtiv f;
        mostrar(f);
        f.DBGrid1->irParaLinha(0); // the highest code first
        // Makes sure the top row is the period prepared above; otherwise the test would edit a
        // complete one and no message would appear.
        QCOMPARE(f.cadeia().tabela().texto(0, QStringLiteral("CODIGO")), codigo);
        f.BtnAlterar->click();
        QVERIFY(f.editando());
        // Discards whatever opening the edit may have reported, so the next comparison holds only
        // what Confirmar says.
        m_amb.mensagens();
        f.BtnConfirma->click();
        // The text carries the column name, TIPO_ATIV or ORDENADOR, and not a caption from the
        // screen, which tells this message apart from those of the form's own checks.
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("O Campo '%1' deve ser preenchido!!").arg(coluna)});
        QVERIFY(f.editando());
        QCOMPARE(periodos(), antes);
        QVERIFY(!m_amb.dm().emTransacao());
        preencher(f, escolha);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(estado(), QStringList{gravado});
    }

    void periodoConferencias_data()
    {
        // The rows build on each other, each filling the field that the previous one was refused
        // for. This pins the order of the checks: responsible person, type, date, then órgão.
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("responsável") << ""                                                        << "Campo \"Responsável\" Obrigatório!!!"     << "DBEdit4";
        QTest::newRow("tipo")        << "PESS_MATRICULA=2002"                                     << "Campo \"Tipo Responsável\" Obrigatório!!!" << "DBEdit2";
        QTest::newRow("data")        << "PESS_MATRICULA=2002;TIPO_RESP=06"                        << "Campo \"Data Inicio/Fim\" Obrigatório!!!"  << "DataInsc";
        QTest::newRow("órgão")       << "PESS_MATRICULA=2002;TIPO_RESP=06;DATA_REF=31012017"      << "Campo \"Orgão\" Obrigatório!!!"            << "DBEdit1";
        // clang-format on
    }
    void periodoConferencias()
    {
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        TFrmRespAtiv f;
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, campos);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({mensagem}));
        QCOMPARE(focado(), foco);
        // The two periods of the model and no more: a refused confirmation must not insert
        // anything.
        QCOMPARE(periodos().size(), 2);
    }

    // Sair do responsável ou do órgão com um código que não existe (com aspas) abre a pesquisa; a escolha
    // substitui o código, e cancelar deixa o digitado.
    void periodoPesquisasAoSair()
    {
        TFrmRespAtiv f;
        mostrar(f);
        f.BtnIncluir->click();
        digitar(edit(f, QStringLiteral("PESS_MATRICULA")), QStringLiteral("10'1"));
        f.controle(QStringLiteral("PESS_MATRICULA"))->setFocus();
        QString titulo;
        // Registered before the focus moves, because the search opens as a result of that move and
        // must find someone to answer it. The title is captured by reference to be compared after
        // the dialog is gone.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(
                d->CdsPesquisa().localizar(QStringLiteral("PESS_MATRICULA"), QStringLiteral("1001")));
            d->confirmar();
        });
        f.controle(QStringLiteral("TIPO_RESP"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Pesquisa Responsáveis"));
        QCOMPARE(f.textoControle(QStringLiteral("PESS_MATRICULA")), QStringLiteral("1001"));

        // The dialog took the activation away. Qt gives keyboard focus only within the active
        // window, so the form must be active again before the next field can be entered and left.
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        titulo.clear();
        digitar(edit(f, QStringLiteral("ORG_CODIGO")), QStringLiteral("9'"));
        f.controle(QStringLiteral("ORG_CODIGO"))->setFocus();
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            // Rejecting stands for the user cancelling: the unknown "9'" has to stay in the field,
            // unlike the matrícula above, which was replaced by the chosen 1001.
            d->reject();
        });
        f.controle(QStringLiteral("ORDENADOR"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Pesquisa Orgão"));
        QCOMPARE(f.textoControle(QStringLiteral("ORG_CODIGO")), QStringLiteral("9'"));

        // Um órgão que existe passa sem pesquisa.
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        titulo.clear();
        digitar(edit(f, QStringLiteral("ORG_CODIGO")), QStringLiteral("01"));
        f.controle(QStringLiteral("ORG_CODIGO"))->setFocus();
        f.controle(QStringLiteral("ORDENADOR"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(titulo.isEmpty());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Um tipo fora da tabela do Tribunal abre a escolha da tabela; a escolha entra no campo.
    void remuneracaoTipoAoSair()
    {
        // This screen has no class of its own: the generic form is built from a description, so
        // its controls are reached by column name and not through members.
        TFrmCadastro f(descricaoRemResp());
        mostrar(f);
        f.BtnIncluir->click();
        digitar(edit(f, QStringLiteral("TIPO")), QStringLiteral("9'"));
        f.controle(QStringLiteral("TIPO"))->setFocus();
        QString titulo;
        // The type is looked up in the court's table in memory, so the dialog expected is
        // TFrmLocInterno and its rows are in CdsXml, not the database search used for people and
        // órgãos.
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(
                d->CdsXml().localizar(QStringLiteral("TRESP_CODIGO"), QStringLiteral("06")));
            d->confirmar();
        });
        f.controle(QStringLiteral("MES"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("T.I. TIPO RESPONSÁVEL"));
        QCOMPARE(f.textoControle(QStringLiteral("TIPO")), QStringLiteral("06"));

        // A code of the table passes without the lookup.
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        titulo.clear();
        // Armed although no dialog is expected: should one open, its title would be recorded,
        // failing the check below, and it would be closed at once instead of holding up the run.
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->reject();
        });
        digitar(edit(f, QStringLiteral("TIPO")), QStringLiteral("01"));
        f.controle(QStringLiteral("TIPO"))->setFocus();
        f.controle(QStringLiteral("MES"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(titulo.isEmpty());
        QCOMPARE(f.textoControle(QStringLiteral("TIPO")), QStringLiteral("01"));
    }

    // Só a carga mensal envia a remuneração: a nota da tela diz o mês, e o mês 99 (carga inicial) é recusado
    // com o motivo; o mês da carga mensal grava.
    void remuneracaoMesDaCargaMensal_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("carga inicial") << "99" << "Campo Mês Inválido!!!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo REMUNERACAO_RESPONSAVEL: ele vai só na CARGA MENSAL (meses 01 a 12).";
        QTest::newRow("março")         << "03" << "Registro Gravado com Sucesso!!!";
        // clang-format on
    }
    void remuneracaoMesDaCargaMensal()
    {
        QFETCH(QString, mes);
        QFETCH(QString, mensagem);
        // Filtering on the amount typed by this test keeps the model's own remuneration out of the
        // result, so an empty list means that nothing was written.
        const auto remuneracoes = [] {
            return AmbienteTelas::linhas(
                QStringLiteral("SELECT MES, ANO, VALOR FROM TCEMT_REMRESP WHERE VALOR = 17500"));
        };
        TFrmCadastro f(descricaoRemResp());
        mostrar(f);
        const QStringList notas = AmbienteTelas::rotulos(f, {u"Mês/Ano"});
        QCOMPARE(notas, QStringList{QStringLiteral("Mês/Ano: MÊS/ANO (Carga Mensal, mês de 01 a 12)")});
        f.BtnIncluir->click();
        // The month from the data row is spliced into an otherwise complete record, giving for
        // instance "MES=99;ANO=2017", so the month is the only thing that can decide between
        // refusal and saving.
        preencher(f, QStringLiteral("EMPRESA=1;TIPO=01;MES=") + mes +
                         QStringLiteral(";ANO=2017;LEI=812;DTLEI=30112016;DTVIG=01012017;VALOR=17500"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        // The refused month must leave the focus on the month field, the form still editing and no
        // row stored; the accepted one is read back as "03", with its leading zero.
        if (mes == u"99") {
            QCOMPARE(focado(), QStringLiteral("DBEdit2"));
            QVERIFY(f.editando());
            QVERIFY(remuneracoes().isEmpty());
        } else {
            QCOMPARE(remuneracoes(), QStringList{QStringLiteral("03|2017|17500")});
        }
    }

    // O código do período digitado que existe passa sem pesquisa; um que não existe (com aspas) a abre.
    void dividaPeriodoAoSair()
    {
        TFrmCadastro f(descricaoRespDiv());
        mostrar(f);
        f.BtnIncluir->click();
        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->reject();
        });
        // Period 2 is in the model, so leaving the field must not open the search; the handler
        // armed above would have recorded a title.
        digitar(edit(f, QStringLiteral("CODATIV")), QStringLiteral("2"));
        f.controle(QStringLiteral("CODATIV"))->setFocus();
        f.controle(QStringLiteral("DATASALDO"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(titulo.isEmpty());

        digitar(edit(f, QStringLiteral("CODATIV")), QStringLiteral("7'"));
        f.controle(QStringLiteral("CODATIV"))->setFocus();
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            // CODIGO is searched with the number 1, whereas PESS_MATRICULA is searched as text
            // elsewhere; the choice then reaches the field as the text "1", replacing "7'".
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("CODIGO"), 1));
            d->confirmar();
        });
        f.controle(QStringLiteral("DATASALDO"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("Pesquisa Responsável Período Atividade"));
        QCOMPARE(f.textoControle(QStringLiteral("CODATIV")), QStringLiteral("1"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }
};

} // namespace

// QTEST_MAIN supplies main() with a QApplication, which the forms need. The .moc include after it
// is required because the Q_OBJECT class is declared in a .cpp, where no header brings in its
// meta-object code.
QTEST_MAIN(TstCadastrosResponsaveis)
#include "tst_cadastrosresponsaveis.moc"
