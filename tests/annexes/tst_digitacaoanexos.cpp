// Telas de digitação dos anexos contra uma cópia do banco modelo: cada conferência na ordem da tela, com a
// mensagem e o foco, e nada gravado; a linha completa gravada e lida de volta (o ano do exercício, o mês
// com dois dígitos); o mês do anexo XLI que não é número; a linha repetida do XLII que o banco recusa; e,
// nos anexos VII e VIII, os saldos anteriores só em janeiro, o saldo transportado a fevereiro depois de
// gravar, o preenchimento automático e a ajuda.
#include "AmbienteTelas.h"
#include "ApoioBanco.h"
#include "ApoioCadastro.h"
#include "UAnexos.h"
#include "UDigAnexos.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{

// The rows of each annex as another user reads them, in key order.
QString consulta(const QString &numero)
{
    // The table is built once, on the first call. Decimals are cast to text so that a row can be
    // compared as one string with a fixed scale: 1234,5 typed on the screen is expected back as
    // 1234.50. VII and XLII are sorted by their own fields instead of CODIGO, which lets the VII
    // tests list January before February whatever order the rows were inserted in.
    static const QHash<QString, QString> consultas{
        {"XXIII", "SELECT ENTIDADE, MES, ANO, PROCESSO, EXCECUTADO, CAST(VALOR AS VARCHAR(20)), SITUACAO FROM TCEMT_ANX_XXIII ORDER BY CODIGO"},
        {"XXIV", "SELECT ENTIDADE, LEI, DATA, VIGENCIA, SEGMENTO, CAST(VALOR AS VARCHAR(20)), TIPOBENEFICIO, FINALIDADE FROM TCEMT_ANX_XXIV ORDER BY CODIGO"},
        {"XXV", "SELECT ENTIDADE, LEI, DATA, VIGENCIA, EMPRESA FROM TCEMT_ANX_XXV ORDER BY CODIGO"},
        {"XXIX", "SELECT ENTIDADE, DATA, PROCESSO, RESPONSAVEL, MOTIVO FROM TCEMT_ANX_XXIX ORDER BY CODIGO"},
        {"XXX", "SELECT ENTIDADE, MES, ANO, PROCESSO, PERIODO, RESPONSAVEL, CPF, CAST(VALOR AS VARCHAR(20)) FROM TCEMT_ANX_XXX ORDER BY CODIGO"},
        {"XXXII", "SELECT ENTIDADE, MES, ANO, CAST(VL_PROV AS VARCHAR(20)), CAST(VL_DAPL AS VARCHAR(20)) FROM TCEMT_ANX_XXXII ORDER BY CODIGO"},
        {"XXXIII", "SELECT ENTIDADE, MES, ANO, CAST(VL_PREF AS VARCHAR(20)), CAST(VL_INAT AS VARCHAR(20)) FROM TCEMT_ANX_XXXIII ORDER BY CODIGO"},
        {"XXXIV", "SELECT ENTIDADE, MES, ANO, CAST(AL_PATRONAL AS VARCHAR(20)), FU_PENSIONI FROM TCEMT_ANX_XXXIV ORDER BY CODIGO"},
        {"XLI", "SELECT ENTIDADE, MES, ANO, DESCRICAO, CAST(VALOR AS VARCHAR(20)) FROM TCEMT_ANX_XLI ORDER BY CODIGO"},
        {"XLII", "SELECT ENTIDADE, MES, ANO, N_ITEM, DOCUMENTO, CAST(MOTIVO AS VARCHAR(200)) FROM TCEMT_ANX_XLII ORDER BY MES, N_ITEM"},
        {"VII", "SELECT ENTIDADE, MES, ANO, ED_VALOR1 || ' ' || ED_VALOR2 || ' ' || ED_VALOR3 || ' ' || ED_VALOR4 FROM TCEMT_ANX_VII ORDER BY ENTIDADE, MES"},
    };
    // A number without an entry, such as VIII, yields an empty string and not an error, so a new
    // annex needs its query here before it can join the save tests.
    return consultas.value(numero);
}

// m_amb is the one piece of shared state. Each test builds its own form on the stack, drives it
// through the real buttons and then checks three things: the messages collected by m_amb, the
// state of the form and the rows in the database. Since the form is local to the test, it is
// destroyed before cleanup() releases the environment.
class TstDigitacaoAnexos : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    // Qt Test calls this before each data row as well as before each plain test, so a row saved by
    // one case cannot be counted by the next. Tests that expect exact contents, such as the two
    // XLI rows in exclusao(), depend on this fresh start.
    void init()
    {
        // A failure here stops the test body from running, and motivo becomes the text of the
        // failure.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia());
    }
    void cleanup() { m_amb.liberar(); }

    // The refused cases of an annex fill in the fields step by step. The checks run in screen
    // order and stop at the first empty field, so everything before the field under test must be
    // filled in for its message to be reached.
    void conferenciasEGravacao_data()
    {
        QTest::addColumn<QString>("numero");
        // Pairs FIELD=value separated by semicolons, written as a user types them: decimal comma,
        // and dates as eight digits, day first.
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem"); // empty: saved without a message
        QTest::addColumn<QString>("foco");     // after a refused save
        QTest::addColumn<QString>("gravada");  // the new row, last in key order; empty: nothing written
        // clang-format off
        QTest::newRow("XXIII mês")        << "XXIII" << ""                                                      << "Campo Mês Obrigatório!"               << "DBMES"   << "";
        QTest::newRow("XXIII entidade")   << "XXIII" << "MES=7"                                                 << "Campo Entidade Obrigatório!"          << "DBEdit2" << "";
        QTest::newRow("XXIII processo")   << "XXIII" << "MES=7;ENTIDADE=1"                                      << "Campo Processo Obrigatório!"          << "DBEdit3" << "";
        QTest::newRow("XXIII executado")  << "XXIII" << "MES=7;ENTIDADE=1;PROCESSO=P'1"                         << "Campo Nome do Executado Obrigatório!" << "DBEdit4" << "";
        QTest::newRow("XXIII valor")      << "XXIII" << "MES=7;ENTIDADE=1;PROCESSO=P'1;EXCECUTADO=JOSÉ"         << "Campo Valor Obrigatório!"             << "DBEdit5" << "";
        QTest::newRow("XXIII situação")   << "XXIII" << "MES=7;ENTIDADE=1;PROCESSO=P'1;EXCECUTADO=JOSÉ;VALOR=1234,5" << "Campo Situação Obrigatório!"   << "DBEdit6" << "";
        // ANO is not typed, yet 2017 must be stored, and month 7 must become 07. The apostrophe in
        // P'1 has to come back unchanged, which would fail if the value were pasted unescaped into
        // the SQL text.
        QTest::newRow("XXIII grava: ano do exercício, mês 07") << "XXIII" << "MES=7;ENTIDADE=1;PROCESSO=P'1;EXCECUTADO=JOSÉ;VALOR=1234,5;SITUACAO=JUDICIAL" << "" << "" << "1|07|2017|P'1|JOSÉ|1234.50|JUDICIAL";
        // The letter is dropped and the remaining digits join: 1x2 becomes 12, which is saved as
        // an ordinary month.
        QTest::newRow("XXIII mês só com dígitos") << "XXIII" << "MES=1x2;ENTIDADE=1;PROCESSO=P;EXCECUTADO=E;VALOR=1;SITUACAO=S" << "" << "" << "1|12|2017|P|E|1.00|S";
        QTest::newRow("XXIV entidade")    << "XXIV" << ""                                                       << "Campo Entidade Obrigatório!"          << "DBEdit2" << "";
        QTest::newRow("XXIV lei")         << "XXIV" << "ENTIDADE=1"                                             << "Campo Lei Obrigatório!"               << "DBEdit3" << "";
        QTest::newRow("XXIV data")        << "XXIV" << "ENTIDADE=1;LEI=12"                                      << "Campo Data da Lei Obrigatório!"       << "DBDateEdit1" << "";
        // 05012017 is 5 January 2017; the saved XXIV row reads it back as 2017-01-05.
        QTest::newRow("XXIV vigência")    << "XXIV" << "ENTIDADE=1;LEI=12;DATA=05012017"                        << "Campo Vigência Obrigatório!"          << "DBDateEdit2" << "";
        QTest::newRow("XXIV segmento")    << "XXIV" << "ENTIDADE=1;LEI=12;DATA=05012017;VIGENCIA=31122020"      << "Campo Segmento Obrigatório!"          << "DBEdit4" << "";
        QTest::newRow("XXIV finalidade")  << "XXIV" << "ENTIDADE=1;LEI=12;DATA=05012017;VIGENCIA=31122020;SEGMENTO=S;VALOR=10;TIPOBENEFICIO=T" << "Campo Finalidade Obrigatório!" << "DBEdit7" << "";
        QTest::newRow("XXIV grava")       << "XXIV" << "ENTIDADE=1;LEI=12;DATA=05012017;VIGENCIA=31122020;SEGMENTO=S;VALOR=10;TIPOBENEFICIO=T;FINALIDADE=F" << "" << "" << "1|12|2017-01-05|2020-12-31|S|10.00|T|F";
        QTest::newRow("XXV empresa: mensagem da entidade") << "XXV" << "ENTIDADE=1;LEI=12;DATA=05012017;VIGENCIA=31122020" << "Campo Entidade Obrigatório!" << "DBEdit4" << "";
        QTest::newRow("XXV grava")        << "XXV" << "ENTIDADE=1;LEI=12;DATA=05012017;VIGENCIA=31122020;EMPRESA=ACME" << ""                 << ""        << "1|12|2017-01-05|2020-12-31|ACME";
        QTest::newRow("XXIX responsável") << "XXIX" << "ENTIDADE=1;DATA=20012017;PROCESSO=TC1"                  << "Campo Responsável Obrigatório!"       << "DBEdit4" << "";
        QTest::newRow("XXIX grava")       << "XXIX" << "ENTIDADE=1;DATA=20012017;PROCESSO=TC1;RESPONSAVEL=ANA;MOTIVO=OMISSÃO" << "" << ""           << "1|2017-01-20|TC1|ANA|OMISSÃO";
        QTest::newRow("XXX período")      << "XXX" << "MES=1;ENTIDADE=1;PROCESSO=TC9"                           << "Campo Período das Contas Obrigatório!" << "DBEdit4" << "";
        QTest::newRow("XXX CPF")          << "XXX" << "MES=1;ENTIDADE=1;PROCESSO=TC9;PERIODO=2016;RESPONSAVEL=ANA" << "Campo CPF do Responsável Obrigatório!" << "DBEdit7" << "";
        // The CPF is stored with its dots and hyphen, exactly as typed.
        QTest::newRow("XXX grava")        << "XXX" << "MES=1;ENTIDADE=1;PROCESSO=TC9;PERIODO=2016;RESPONSAVEL=ANA;CPF=529.982.247-25;VALOR=12345,67" << "" << "" << "1|01|2017|TC9|2016|ANA|529.982.247-25|12345.67";
        // Month 0 counts as filled in and is padded to 00. VL_DAPL is left blank and does not
        // block the save: it is stored as null, which the reading shows as <null>.
        QTest::newRow("XXXII mês 0 fica 00") << "XXXII" << "MES=0;ENTIDADE=2;VL_PROV=98500"                     << ""                                     << ""        << "2|00|2017|98500.00|<null>";
        QTest::newRow("XXXIII entidade")  << "XXXIII" << "MES=2"                                                << "Campo Entidade Obrigatório!"          << "DBEdit2" << "";
        // A month already typed with two digits stays as it is, 02, and 0,5 gains its second
        // decimal place, 0.50.
        QTest::newRow("XXXIII grava")     << "XXXIII" << "MES=02;ENTIDADE=1;VL_PREF=1250000;VL_INAT=0,5"        << ""                                     << ""        << "1|02|2017|1250000.00|0.50";
        QTest::newRow("XXXIV grava")      << "XXXIV" << "MES=3;ENTIDADE=1;AL_PATRONAL=13,5;FU_PENSIONI=LEI 4"   << ""                                     << ""        << "1|03|2017|13.50|LEI 4";
        // Unlike XXIII, which drops the letters, XLI converts the month to an integer, so ab
        // produces the conversion message and the focus returns to the month.
        QTest::newRow("XLI mês que não é número") << "XLI" << "MES=ab;ENTIDADE=1;DESCRICAO=D;VALOR=1"         << "'ab' não é um valor inteiro válido."  << "DBMES"   << "";
        QTest::newRow("XLI valor")        << "XLI" << "MES=2;ENTIDADE=1;DESCRICAO=EXPEDIENTE"                   << "Campo Valor Obrigatório!"             << "DBEdit4" << "";
        QTest::newRow("XLI grava")        << "XLI" << "MES=2;ENTIDADE=1;DESCRICAO=EXPEDIENTE;VALOR=1840,75"     << ""                                     << ""        << "1|02|2017|EXPEDIENTE|1840.75";
        QTest::newRow("XLII motivo")      << "XLII" << "MES=2;ENTIDADE=1;N_ITEM=3;DOCUMENTO=ATA"                << "Campo Motivo Obrigatório!"            << "DBMemo1" << "";
        QTest::newRow("XLII grava")       << "XLII" << "MES=2;ENTIDADE=1;N_ITEM=3;DOCUMENTO=ATA;MOTIVO=SEM REUNIÃO" << ""                         << ""        << "1|02|2017|3|ATA|SEM REUNIÃO";
        // All fields are filled in, so the screen's checks pass and the refusal comes from the
        // database, which already holds this item. No particular focus is expected, hence the
        // empty column.
        QTest::newRow("XLII repetida: o banco recusa") << "XLII" << "MES=1;ENTIDADE=1;N_ITEM=12;DOCUMENTO=X;MOTIVO=Y" << "Erro ao Gravar o Registro!" << "" << "";
        // clang-format on
    }
    // One body serves both outcomes, chosen by the gravada column: empty means the save must be
    // refused, otherwise it holds the row that must appear.
    void conferenciasEGravacao()
    {
        QFETCH(QString, numero);
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, gravada);
        // Taken before the form exists, so it can serve as the reference for both outcomes.
        const QStringList antes = AmbienteTelas::linhas(consulta(numero));
        TFrmDigAnexo f(descricaoDigAnexo(numero));
        mostrar(f);
        f.BtnIncluir->click();
        // The expected control comes from the form's own description, so this holds for annexes
        // that start with the month and for those that start with the entity.
        QCOMPARE(focado(), f.descricao().campos.first().nomeControle);
        preencher(f, campos);
        f.BtnConfirma->click();
        // Joining the messages makes an unexpected second one fail the comparison; an empty
        // expected text means that no message was shown.
        QCOMPARE(m_amb.mensagens().join(QLatin1Char('\n')), mensagem);
        // Checked for both outcomes: a refused save must roll back and an accepted one must
        // commit, or the transaction would stay open behind the screen.
        QVERIFY(!m_amb.dm().emTransacao());
        if (gravada.isEmpty()) {
            if (!foco.isEmpty())
                QCOMPARE(focado(), foco);
            // After a refusal the form stays in edit mode, so the user can correct the field
            // without typing the rest again.
            QVERIFY(f.editando());
            // The whole contents are compared and not just the count, so a change to an existing
            // row would also be caught.
            QCOMPARE(AmbienteTelas::linhas(consulta(numero)), antes);
        } else {
            QVERIFY(!f.editando());
            QStringList depois = AmbienteTelas::linhas(consulta(numero));
            // Exactly one more row, together with the search below, shows that the save inserted
            // the expected row once. Its position in the list is not checked.
            QCOMPARE(depois.size(), antes.size() + 1);
            QVERIFY2(depois.contains(gravada), qPrintable(depois.join(QLatin1Char('\n'))));
        }
    }

    void grades_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("titulo");
        // Just the leading columns are listed; the grid may have more after them.
        QTest::addColumn<QStringList>("grade"); // campo:título
        // clang-format off
        QTest::newRow("VII")   << "VII"   << "Digitação do Anexo VII - RPPS"        << QStringList{"ENTIDADE:Entidade", "MES:Mês", "ANO:Ano", "ED_VALOR1:Saldo Ant. Patronal (Edu)", "ED_VALOR2:Liquidado Patronal (Edu)"};
        QTest::newRow("VIII")  << "VIII"  << "Digitação do Anexo VIII - RGPS INSS"  << QStringList{"ENTIDADE:Entidade", "MES:Mês", "ANO:Ano", "ED_VALOR1:Saldo Ant. Patronal (Edu)", "ED_VALOR2:Liquidado Patronal (Edu)"};
        // The empty titles are expected values: these columns have no title of their own in the
        // description.
        QTest::newRow("XXIV")  << "XXIV"  << "Digitação do Anexo XXIV"              << QStringList{"ENTIDADE:", "LEI:", "DATA:", "VIGENCIA:", "VALOR:"};
        QTest::newRow("XXIX: a quarta coluna é o responsável") << "XXIX" << "Digitação do Anexo XXIX" << QStringList{"ENTIDADE:Entidade", "DATA:Data", "PROCESSO:Processo", "RESPONSAVEL:Responsável"};
        QTest::newRow("XXX")   << "XXX"   << "Digitação do Anexo XXX"               << QStringList{"ENTIDADE:Entidade", "MES:Mês", "ANO:Ano", "PROCESSO:Processo", "PROCESSO_TCE:Processo TCE/MT"};
        QTest::newRow("XXXII") << "XXXII" << "Digitação do Anexo XXXII"             << QStringList{"ENTIDADE:Ent.", "MES:Mês", "ANO:Ano", "VL_PROV:Proventos e Pensões", "VL_OUTR:Outros Ben.Previdenciários"};
        QTest::newRow("XLII")  << "XLII"  << "Digitação do Anexo XLII"              << QStringList{"ENTIDADE:Entidade", "MES:Mês", "ANO:Ano", "N_ITEM:Item", "DOCUMENTO:Documento"};
        // clang-format on
    }
    void grades()
    {
        QFETCH(QString, numero);
        QFETCH(QString, titulo);
        QFETCH(QStringList, grade);
        const DescricaoCadastro d = descricaoDigAnexo(numero);
        QCOMPARE(d.titulo, titulo);
        QCOMPARE(d.cadeia, QStringLiteral("Cds") + numero);
        QStringList obtida;
        // mid() cuts the grid to the length of the expected list. If the grid is shorter, mid()
        // returns fewer columns and the comparison fails.
        for (const ColunaCadastro &c : d.grade.mid(0, grade.size()))
            obtida << c.campo + QLatin1Char(':') + c.titulo;
        QCOMPARE(obtida, grade);
    }

    // The launcher's "Digitação" finds every form by its class.
    void catalogo()
    {
        CatalogoAnexos c;
        registrarDigitacaoAnexos(c);
        for (const QString &n : anexosDigitados()) {
            // Checked before the factory is used, because value() on a missing key would give a
            // default-built factory, and the next line calls it.
            QVERIFY2(c.dialogos.contains(QStringLiteral("TFrmDig") + n), qPrintable(n));
            // The dialog is created without a parent, so the unique_ptr is its sole owner and
            // destroys it at the end of each turn.
            std::unique_ptr<QDialog> d(c.dialogos.value(QStringLiteral("TFrmDig") + n)(nullptr, EscolhaAnexo()));
            QCOMPARE(d->objectName(), QStringLiteral("FrmDig") + n);
        }
    }

    // Month 01 with the opening balance 100,00, liquidated 50,00 and transferred 30,00: the row closes at
    // 120,00 and February opens with it.
    void previdenciaSaldos()
    {
        // The table is emptied so that the final list can be compared in full. The February row
        // starts with opening 0 and closing 5, that is 0 + 10 - 5, and both figures must change
        // when January's balance is carried over.
        QVERIFY2(m_amb.ddl({"DELETE FROM TCEMT_ANX_VII",
                            "INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR1, ED_VALOR2, ED_VALOR3, "
                            "ED_VALOR4) VALUES (900, 1, '02', '2017', 0, 10, 5, 5)"}),
                 qPrintable(m_amb.motivo));
        TFrmDigPrevidencia f(AnexoPrevidencia::VII);
        mostrar(f);
        f.BtnIncluir->click();
        QVERIFY(f.BtnPreencheAuto->isEnabled());
        QCOMPARE(focado(), QStringLiteral("DBMES"));
        preencher(f, QStringLiteral("MES=2"));
        // The balances are enabled or disabled when the focus leaves the month, so typing the
        // month is not enough: sair() has to move the focus on.
        sair(f.controle("MES"), f.controle("ENTIDADE"));
        QVERIFY(!f.controle("ED_VALOR1")->isEnabled());
        QVERIFY(!f.controle("ED_VALOR4")->isEnabled());
        // The same form goes from February back to January, which shows that the fields are opened
        // again and not just closed.
        preencher(f, QStringLiteral("MES=1"));
        sair(f.controle("MES"), f.controle("ENTIDADE"));
        QVERIFY(f.controle("ED_VALOR1")->isEnabled() && f.controle("SA_VALOR5")->isEnabled());
        preencher(f, QStringLiteral("ENTIDADE=1;ED_VALOR1=100;ED_VALOR2=50;ED_VALOR3=30"));
        // Leaving the transferred amount works out the closing balance: 100 + 50 - 30 = 120.
        sair(f.controle("ED_VALOR3"), f.controle("ED_VALOR5"));
        QCOMPARE(f.textoControle("ED_VALOR4"), QStringLiteral("120,00"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{});
        QVERIFY(!f.editando());
        // February receives 120 as its opening balance and is recalculated with its own movements:
        // 120 + 10 - 5 = 125.
        QCOMPARE(AmbienteTelas::linhas(consulta("VII")),
                 (QStringList{"1|01|2017|100.00 50.00 30.00 120.00", "1|02|2017|120.00 10.00 5.00 125.00"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // The row is saved; the carry that the database refuses is reported and leaves February as it was.
    void previdenciaSaldosRecusados()
    {
        // The trigger acts on UPDATE alone. January is inserted and passes; the carry has to
        // update the February row and is refused. The grant lets the other database users raise
        // the exception.
        QVERIFY2(m_amb.ddl({"DELETE FROM TCEMT_ANX_VII",
                            "INSERT INTO TCEMT_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR1, ED_VALOR2, ED_VALOR3, "
                            "ED_VALOR4) VALUES (900, 1, '02', '2017', 0, 10, 5, 5)",
                            "CREATE EXCEPTION E_RECUSA_TESTE 'recusada'",
                            "GRANT USAGE ON EXCEPTION E_RECUSA_TESTE TO PUBLIC",
                            "CREATE TRIGGER T_RECUSA_TESTE FOR TCEMT_ANX_VII BEFORE UPDATE AS BEGIN "
                            "EXCEPTION E_RECUSA_TESTE; END"}),
                 qPrintable(m_amb.motivo));
        TFrmDigPrevidencia f(AnexoPrevidencia::VII);
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("MES=01"));
        sair(f.controle("MES"), f.controle("ENTIDADE"));
        preencher(f, QStringLiteral("ENTIDADE=1;ED_VALOR1=100;ED_VALOR2=50;ED_VALOR3=30"));
        // The transferred amount is not left through sair() here, yet the saved row must still
        // close at 120.00.
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList{"Erro ao Atualizar os Saldos do Exercício! Os saldos não foram alterados."});
        // The form leaves edit mode despite the error message, because the January row itself was
        // saved.
        QVERIFY(!f.editando());
        QCOMPARE(AmbienteTelas::linhas(consulta("VII")),
                 (QStringList{"1|01|2017|100.00 50.00 30.00 120.00", "1|02|2017|0.00 10.00 5.00 5.00"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void previdenciaNomeEntidade()
    {
        TFrmDigPrevidencia f(AnexoPrevidencia::VII);
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, QStringLiteral("MES=01;ENTIDADE=2"));
        // The entity's name is looked up when the focus leaves the field, and it appears in the
        // label beside it; nothing needs to be saved first.
        sair(f.controle("ENTIDADE"), f.controle("MES"));
        QCOMPARE(f.rotuloPesquisa("ENTIDADE")->text(), QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    }

    // Excluir asks, and the row goes.
    void exclusao()
    {
        const QStringList antes = AmbienteTelas::linhas(consulta("XLI"));
        QCOMPARE(antes.size(), 2);
        TFrmDigAnexo f(descricaoDigAnexo(QStringLiteral("XLI")));
        mostrar(f);
        // The answer is queued before the click, because the question is asked and answered while
        // click() is still running.
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList{"Deseja realmente Excluir o Registro?"});
        QCOMPARE(AmbienteTelas::linhas(consulta("XLI")).size(), 1);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void previdenciaPreenchimento()
    {
        TFrmDigPrevidencia f(AnexoPrevidencia::VIII);
        mostrar(f);
        f.BtnIncluir->click();
        // With month and entity still empty, the button refuses and leaves the form in edit mode,
        // so the same inclusion can continue below.
        f.BtnPreencheAuto->click();
        QCOMPARE(m_amb.mensagens(), QStringList{"É Necessário informar Empresa e Periodo antes de Prosseguir!"});
        QVERIFY(f.editando());
        preencher(f, QStringLiteral("MES=11;ENTIDADE=2"));
        f.BtnPreencheAuto->click();
        // The earlier warning is no longer in the list, so mensagens() returns what arrived since
        // it was last read; reading it twice for the same step would lose the text.
        QCOMPARE(m_amb.mensagens(), QStringList{"Preenchimento Automático da Entidade/Periodo: 2/11 Efetuado com Sucesso!"});
        QVERIFY(f.editando());
        QCOMPARE(f.textoControle("MES"), QStringLiteral("11"));
        QCOMPARE(f.textoControle("ENTIDADE"), QStringLiteral("2"));
        // The row for month 11 is already in the database although BtnConfirma was not clicked and
        // the form is still in edit mode.
        QCOMPARE(AmbienteTelas::linhas("SELECT ENTIDADE, ED_VALOR2, DE_VALOR8 FROM TCEMT_ANX_VIII WHERE MES = '11'").size(), 1);
        // During editing this button ends the edit; the form itself is still used on the next
        // lines.
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        f.RzBitBtn1->click();
        // value(0) gives an empty string when there is no message, so the check fails instead of
        // reading past the end. Just the start of the help text is compared, and its lines are
        // separated by \r.
        QVERIFY(m_amb.mensagens().value(0).startsWith(QStringLiteral("*** Critérios do Cálculo ***\rCategoria da Despesa: 3.1.90.13\r")));
    }
};

} // namespace

// The macro supplies main() with the application object that the forms need. The .moc include
// after it is required because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TstDigitacaoAnexos)
#include "tst_digitacaoanexos.moc"
