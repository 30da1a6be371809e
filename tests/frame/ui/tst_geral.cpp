// The general configuration screen against a copy of the template database: what it shows, what
// "Confirmar" writes (parameter file, CADCLI, TCEMTPARAM.INI, contract counters) and the procurement-document
// counter of "Atualizar".
#include "AmbienteTelas.h"
#include "ArquivoIni.h"
#include "UGeral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Tests compare the whole message list with this text, so an extra message makes them fail just as
// a missing one does.
const QString SUCESSO = QStringLiteral("Alteração efetuada com Sucesso!!!");
const QString SUCESSO_SEQUENCIA =
    QStringLiteral("Alteração da sequência do mês de referência efetuada com sucesso!");

// A snapshot of the counter table for comparing before and after. The order is fixed so that equal
// contents give equal lists, and each line joins the columns as listed, for example
// 1|2017|Contrato.xml|01|12.
const QString CONTADORES = QStringLiteral(
    "SELECT IDPESSOA, ANO, TABELA, MES, ULTSEQ FROM PR_SEQGERENCIA ORDER BY TABELA, ANO, MES, IDPESSOA");

// Sends the leave event straight to the widget, so a test can run the leave action without an
// active window or real focus.
void sairDoCampo(QWidget *w)
{
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &saida);
}

class TstGeral : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // The name is joined without a separator, so pasta() has to end with one. The file sits in the
    // folder of exercise 2017, apart from the parameter file, which goes in pasta() itself.
    QString arquivoIni() const { return m_amb.pasta() + QStringLiteral("ARQ2017/TCEMTPARAM.INI"); }

    // Sets the given keys and then saves. It has to run before the screen is created, because the
    // screen shows what it finds in the file.
    void gravarIni(const QList<QPair<QString, QString>> &chaves)
    {
        ArquivoIni ini(arquivoIni());
        for (const auto &[chave, valor] : chaves)
            ini.gravarTexto(QStringLiteral("TCEMT"), chave, valor);
        ini.salvar();
    }

    // Opens the file again on each call, so it reads what is on disk. A missing key gives
    // "<ausente>", which cannot be mistaken for an empty value.
    QString lerIni(const QString &chave) const
    {
        const ArquivoIni ini(arquivoIni());
        return ini.lerTexto(QStringLiteral("TCEMT"), chave, QStringLiteral("<ausente>"));
    }

    // A column name cannot be a bound parameter, so it is joined to the text; the callers pass
    // fixed names. With no WHERE, the answer makes sense only while the table has a single row.
    static QString cadcli(const QString &coluna)
    {
        const QVariant v =
            AmbienteTelas::outro(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM CADCLI"));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }

    // Reads one counter of 2017. IDPESSOA holds a day here: the contract counters sit at day 1 of
    // month 01, the defaults, while the document counter has a row at day 28 of month 02.
    static QString ultseq(const QString &tabela, int dia = 1, const QString &mes = QStringLiteral("01"))
    {
        const QVariant v = AmbienteTelas::outro(
            QStringLiteral(
                "SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = ? AND ANO = '2017' AND TABELA = ? "
                "AND MES = ?"),
            {dia, tabela, mes});
        // A query that finds no row answers with a boolean true. The type has to be checked as
        // well, because a counter such as 5 also converts to true.
        return v.toBool() && v.typeId() == QMetaType::Bool ? QStringLiteral("<sem linha>") : v.toString();
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }

    void cleanup() { m_amb.liberar(); }

    // ---- showing -----------------------------------------------------------------------------------

    void mostraOQueEstaGravado()
    {
        QVERIFY(m_amb.criarReferencia());
        // Written before the screen exists, since these keys are part of what it must show.
        gravarIni({{"DATATEMPESTIVO", "01/03/2017"}, {"DATAMOVDIARIO", "FINAL"}});
        TFrmGeral f;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Configurações"));
        QCOMPARE(f.EdtAplic->text(), m_amb.pastaReferencia());
        QVERIFY(f.EdtAplic->isReadOnly());
        // The template has M as its level of detail, which is index 0; escolhasDoCadastro shows E
        // at index 1.
        QCOMPARE(f.indiceGrupo(f.RadioGroup1), 0);
        QCOMPARE(f.indiceGrupo(f.RadioGroup2), 1);
        // The second group only shows a fixed choice: index 1, closed to the user. It goes with
        // the "C" that confirming writes to TCEMT_CONTA.
        QVERIFY(!f.RadioGroup2->isEnabled());
        QCOMPARE(f.indiceGrupo(f.RadioGroup3), 0);
        QCOMPARE(f.ComboDataMov->currentText(), QStringLiteral("Data Final do Exercicio Anterior"));
        // Counters of the exercise: ticked with their number; the others unticked, empty and closed.
        QVERIFY(f.CkContrato->isChecked());
        QCOMPARE(f.EdContrato->text(), QStringLiteral("12"));
        QVERIFY(f.EdContrato->isEnabled());
        QVERIFY(f.CkPublicacao_Contrato->isChecked());
        QCOMPARE(f.EdPublicacao_Contrato->text(), QStringLiteral("3"));
        QVERIFY(!f.CkContrato_Fiscal->isChecked());
        QVERIFY(!f.EdContrato_Fiscal->isEnabled());
        QVERIFY(f.EdContrato_Fiscal->text().isEmpty());
        // The sending date and the counter of the latest row before it (28/02).
        QCOMPARE(f.EdDtTemp->text(), QStringLiteral("01/03/2017"));
        QCOMPARE(f.edSeq->text(), QStringLiteral("5"));
        // Ticking alone opens the number field; nothing has to be confirmed first.
        f.CkContrato_Fiscal->setChecked(true);
        QVERIFY(f.EdContrato_Fiscal->isEnabled());
        // Opening the screen with complete data must be silent.
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void escolhasDoCadastro_data()
    {
        QTest::addColumn<QVariant>("nivel");
        QTest::addColumn<QVariant>("numLic");
        QTest::addColumn<int>("indiceNivel");
        QTest::addColumn<int>("indiceNumLic");
        // The same letter has a different place in each group: M is index 1 for the bidding
        // number, but index 0 for the level of detail.
        QTest::newRow("E e M") << QVariant("E") << QVariant("M") << 1 << 1;
        // A value outside the known letters must leave the group without a choice. Falling back on
        // the first button would make confirming overwrite the stored value.
        QTest::newRow("outros valores") << QVariant("X") << QVariant("Z") << -1 << -1;
        QTest::newRow("nulos") << QVariant() << QVariant() << -1 << -1;
    }

    void escolhasDoCadastro()
    {
        QFETCH(QVariant, nivel);
        QFETCH(QVariant, numLic);
        QFETCH(int, indiceNivel);
        QFETCH(int, indiceNumLic);
        // Changed before the screen is created, so the screen meets these values when it reads the
        // table.
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("UPDATE CADCLI SET TCEMT_NIVELDETALHA = ?, TCEMT_NUMLIC = ?"),
                                 {nivel, numLic}),
            QVariant(true));
        TFrmGeral f;
        f.show();
        QCOMPARE(f.indiceGrupo(f.RadioGroup1), indiceNivel);
        QCOMPARE(f.indiceGrupo(f.RadioGroup3), indiceNumLic);
        // Nothing chosen: confirming leaves the columns as they are; the account form is always "C".
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SUCESSO});
        // For the -1 rows this proves that X stays X and null stays null: an empty choice is not
        // turned into a default or an empty string.
        QCOMPARE(cadcli(QStringLiteral("TCEMT_NIVELDETALHA")),
                 nivel.isNull() ? QStringLiteral("<null>") : nivel.toString());
        QCOMPARE(cadcli(QStringLiteral("TCEMT_NUMLIC")),
                 numLic.isNull() ? QStringLiteral("<null>") : numLic.toString());
        QCOMPARE(cadcli(QStringLiteral("TCEMT_CONTA")), QStringLiteral("C"));
    }

    void dataDoMovimento_data()
    {
        QTest::addColumn<QString>("gravado"); // "<ausente>": no key
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("confirmado");
        QTest::newRow("FINAL") << "FINAL" << 0 << "FINAL";
        QTest::newRow("INICIAL") << "INICIAL" << 1 << "INICIAL";
        // The comparison is case-sensitive: "final" is not FINAL, so it is shown as index 1 and
        // confirming replaces it with INICIAL.
        QTest::newRow("outro valor") << "final" << 1 << "INICIAL";
        // With no key the screen starts on the initial date, and confirming creates the key.
        QTest::newRow("sem a chave") << "<ausente>" << 1 << "INICIAL";
    }

    void dataDoMovimento()
    {
        QFETCH(QString, gravado);
        QFETCH(int, indice);
        QFETCH(QString, confirmado);
        // For the missing-key row nothing is written, so the screen finds the parameters as the
        // environment left them.
        if (gravado != u"<ausente>")
            gravarIni({{"DATAMOVDIARIO", gravado}});
        TFrmGeral f;
        f.show();
        QCOMPARE(f.ComboDataMov->currentIndex(), indice);
        f.BtnConfirma->click();
        QCOMPARE(lerIni(QStringLiteral("DATAMOVDIARIO")), confirmado);
    }

    // ---- "Confirmar" -------------------------------------------------------------------------------

    void confirmaGravaCadaLugar()
    {
        QVERIFY(m_amb.criarReferencia());
        // CAMINHO is a key this screen does not edit. It is here to show later that saving
        // DATAMOVDIARIO keeps the rest of the file.
        gravarIni({{"DATAMOVDIARIO", "FINAL"}, {"CAMINHO", "C:\\APLIC\\"}});
        TFrmGeral f;
        f.show();
        // Stands in for the folder dialog, which would wait for a user. It gives a folder only for
        // the expected title; any other title gets an empty string, and the path check below would
        // fail.
        f.escolherPasta = [](QWidget *, const QString &titulo, const QString &) {
            return titulo == u"Local do Sistema Aplic" ? QStringLiteral("/dados/nova pasta") : QString();
        };
        f.sb->click();
        // The chosen folder had no final slash and the screen adds it. The expected text goes
        // through toNativeSeparators so that it holds on Windows as well.
        QCOMPARE(f.EdtAplic->text(), QDir::toNativeSeparators(QStringLiteral("/dados/nova pasta/")));
        f.definirIndiceGrupo(f.RadioGroup1, 1);
        f.definirIndiceGrupo(f.RadioGroup3, 1);
        f.ComboDataMov->setCurrentIndex(1);
        // The next four lines set up three cases: an existing counter changed from 12 to 15, one
        // unticked so that its row must go, and one newly ticked that needs a new row. The fourth
        // counter is left alone.
        f.EdContrato->setText(QStringLiteral("15"));
        f.CkPublicacao_Contrato->setChecked(false);
        f.CkContrato_Fiscal->setChecked(true);
        f.EdContrato_Fiscal->setText(QStringLiteral("7"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SUCESSO});
        QVERIFY(f.isVisible()); // the screen stays open

        // The parameter file: a UTF-8 XML packet with the folder, and nothing else left in the folder.
        const QString param = m_amb.pasta() + QStringLiteral("PARAM_TCEMT_PCASP.XML");
        QFile arquivo(param);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // The first 64 bytes are enough to recognise the form of the packet; reading it as a table
        // comes after.
        QCOMPARE(reconhecerForma(arquivo.read(64)), std::optional<FormaPacote>(FormaPacote::XmlUtf8));
        const TabelaMemoria lido = lerPacote(param);
        QCOMPARE(lido.quantidade(), 1);
        QCOMPARE(lido.texto(0, QStringLiteral("LOCAL_APLIC")), f.EdtAplic->text());
        // VORN.INI belongs to the environment. TCEMTPARAM.INI is in a subfolder and so is not
        // listed, and a temporary file left behind by the save would show up here.
        QCOMPARE(QDir(m_amb.pasta()).entryList(QDir::Files),
                 QStringList({"PARAM_TCEMT_PCASP.XML", "VORN.INI"}));

        QCOMPARE(cadcli(QStringLiteral("TCEMT_NIVELDETALHA")), QStringLiteral("E"));
        QCOMPARE(cadcli(QStringLiteral("TCEMT_CONTA")), QStringLiteral("C"));
        QCOMPARE(cadcli(QStringLiteral("TCEMT_NUMLIC")), QStringLiteral("M"));
        QCOMPARE(lerIni(QStringLiteral("DATAMOVDIARIO")), QStringLiteral("INICIAL"));
        QCOMPARE(lerIni(QStringLiteral("CAMINHO")), QStringLiteral("C:\\APLIC\\")); // the other keys stay

        // The tick decides whether a row exists and the field decides its number: 15 updated, the
        // unticked one removed, 7 inserted, and the untouched fourth still without a row.
        QCOMPARE(ultseq(QStringLiteral("Contrato.xml")), QStringLiteral("15"));
        QCOMPARE(ultseq(QStringLiteral("Publicacao_Contrato.xml")), QStringLiteral("<sem linha>"));
        QCOMPARE(ultseq(QStringLiteral("Contrato_Fiscal.xml")), QStringLiteral("7"));
        QCOMPARE(ultseq(QStringLiteral("Contrato_Acompanhamento.xml")), QStringLiteral("<sem linha>"));
        // The procurement-document counter is not "Confirmar"'s.
        QCOMPARE(ultseq(TFrmGeral::TABELA_DOCUMENTOS, 28, QStringLiteral("02")), QStringLiteral("5"));

        // Shown again, the screen reads what was written.
        TFrmGeral outra;
        outra.show();
        QCOMPARE(outra.indiceGrupo(outra.RadioGroup1), 1);
        QVERIFY(!outra.CkPublicacao_Contrato->isChecked());
        QCOMPARE(outra.EdContrato_Fiscal->text(), QStringLiteral("7"));
    }

    void contadorVazioValeZero()
    {
        TFrmGeral f;
        f.show();
        // Ticked and left empty: a row has to be created, with 0.
        f.CkContrato_Acompanhamento->setChecked(true);
        // The other way to the same case: a counter that had 12 and is emptied while its tick
        // stays on. The row is kept and goes to 0, since only unticking removes it.
        f.EdContrato->clear();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SUCESSO});
        QCOMPARE(ultseq(QStringLiteral("Contrato.xml")), QStringLiteral("0"));
        QCOMPARE(ultseq(QStringLiteral("Contrato_Acompanhamento.xml")), QStringLiteral("0"));
    }

    // A number that is not a whole number stops at its counter: the steps before it stay written, nothing
    // of it or after it is, and the value never reaches a statement.
    void contadorInvalidoPara_data()
    {
        // The position of the counter in the order in which the screen writes them. It indexes the
        // arrays below and arquivosContrato() alike, so the three must keep the same order.
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("aspas no primeiro") << 0 << "1' OR '1'='1";
        QTest::newRow("aspas e comentário") << 0 << "0'; DELETE FROM PR_SEQGERENCIA; --";
        QTest::newRow("letras no terceiro") << 2 << "12a";
        // A decimal comma is refused and not cut down to 1.
        QTest::newRow("decimal no quarto") << 3 << "1,5";
    }

    void contadorInvalidoPara()
    {
        QFETCH(int, campo);
        QFETCH(QString, texto);
        TFrmGeral f;
        f.show();
        f.definirIndiceGrupo(f.RadioGroup1, 1);
        // A valid change to the first counter, from 12 to 20, to show what happens to the steps
        // before the bad one. When campo is 0 the bad text replaces it a few lines below.
        f.EdContrato->setText(QStringLiteral("20"));
        QCheckBox *caixas[] = {f.CkContrato, f.CkPublicacao_Contrato, f.CkContrato_Fiscal,
                               f.CkContrato_Acompanhamento};
        QLineEdit *campos[] = {f.EdContrato, f.EdPublicacao_Contrato, f.EdContrato_Fiscal,
                               f.EdContrato_Acompanhamento};
        // Ticked first, because a counter without its tick is not written and its text would not
        // matter.
        caixas[campo]->setChecked(true);
        campos[campo]->setText(texto);
        // Taken before the click. When the bad counter is not the first, the expected list is this
        // snapshot with 12 replaced by 20 in the line of Contrato.xml.
        QStringList antes = AmbienteTelas::linhas(CONTADORES);
        f.BtnConfirma->click();

        const QStringList msgs = m_amb.mensagens();
        QCOMPARE(msgs.size(), 1);
        // The message has to name the file of the counter at fault, so the user knows which field
        // to correct.
        QVERIFY2(msgs[0].contains(TFrmGeral::arquivosContrato()[campo]), qPrintable(msgs[0]));
        QVERIFY(!msgs.contains(SUCESSO));
        // Earlier steps written.
        QCOMPARE(cadcli(QStringLiteral("TCEMT_NIVELDETALHA")), QStringLiteral("E"));
        // The counters: only those before the bad one changed.
        if (campo > 0)
            antes.replaceInStrings(QStringLiteral("1|2017|Contrato.xml|01|12"),
                                   QStringLiteral("1|2017|Contrato.xml|01|20"));
        // The whole table is compared, so a row deleted or added by the stopped step would show as
        // well. In the second data row this also proves that the DELETE in the typed text did not
        // run.
        QCOMPARE(AmbienteTelas::linhas(CONTADORES), antes);
    }

    void arquivoQueNaoPodeSerGravado()
    {
        // Where the parameter file should go there is a folder: the write fails, says so, and nothing after
        // it is written.
        QVERIFY(QDir().mkpath(m_amb.pasta() + QStringLiteral("PARAM_TCEMT_PCASP.XML")));
        TFrmGeral f;
        f.show();
        // Drops whatever was said on opening, when the screen met a folder in place of its file.
        // The single message counted below is then the one from confirming.
        m_amb.mensagens();
        f.definirIndiceGrupo(f.RadioGroup1, 1);
        f.BtnConfirma->click();
        const QStringList msgs = m_amb.mensagens();
        QCOMPARE(msgs.size(), 1);
        QVERIFY(msgs[0] != SUCESSO);
        // Still M although E was chosen: the parameter file is written before the register, so its
        // failure stops the sequence while CADCLI is untouched.
        QCOMPARE(cadcli(QStringLiteral("TCEMT_NIVELDETALHA")), QStringLiteral("M"));
        // The failed save must not have replaced or removed what was standing at that path.
        QVERIFY(QFileInfo(m_amb.pasta() + QStringLiteral("PARAM_TCEMT_PCASP.XML")).isDir());
    }

    // ---- procurement-document counter ------------------------------------------------------------------

    void saidaDaDataProcuraOContador_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("seq");
        // The search goes back to the latest row before the date, however many days lie between:
        // 15/03 finds the row of 28/02 and its 5.
        QTest::newRow("depois da linha de 28/02") << "15/03/2017"
                                                  << "5";
        // Strictly before: a row on the very day does not count, so 28/02 finds nothing and gives
        // 0.
        QTest::newRow("no próprio dia da linha") << "28/02/2017"
                                                 << "0";
        QTest::newRow("antes de qualquer linha") << "01/02/2017"
                                                 << "0";
        // A date that does not exist gives 0 without a message. Only the update button complains
        // about it, as atualizarComDataInvalida shows.
        QTest::newRow("data inválida") << "31/02/2017"
                                       << "0";
        QTest::newRow("incompleta") << "15/03/20"
                                    << "0";
        QTest::newRow("vazia") << ""
                               << "0";
    }

    void saidaDaDataProcuraOContador()
    {
        QFETCH(QString, data);
        QFETCH(QString, seq);
        TFrmGeral f;
        f.show();
        // A number that no row has, so that a 0 below must come from the leave action and not from
        // a field that was already 0 or empty.
        f.edSeq->setText(QStringLiteral("77"));
        f.EdDtTemp->setText(data);
        sairDoCampo(f.EdDtTemp);
        QCOMPARE(f.edSeq->text(), seq);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void atualizarGravaNaDataAnterior_data()
    {
        QTest::addColumn<bool>("semLinhas");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("seq");
        QTest::addColumn<QStringList>("esperado"); // the document rows afterwards
        // With no earlier row the counter goes to the day before the date: 01/03/2017 gives day 28
        // of month 02.
        QTest::newRow("sem linha anterior: véspera") << true << "01/03/2017"
                                                     << "42" << QStringList{"28|2017|02|42"};
        // The eve comes from the calendar: in 2016 the day before 01/03 is 29/02.
        QTest::newRow("ano bissexto") << true << "01/03/2016"
                                      << "3" << QStringList{"29|2016|02|3"};
        // Day, month and year all step back: 01/01/2018 gives 31/12/2017. The empty number is
        // stored as 0.
        QTest::newRow("virada do ano") << true << "01/01/2018"
                                       << "" << QStringList{"31|2017|12|0"};
        // The earlier row of 28/02 is rewritten from 5 to 9. No row is made for 14/03, the eve of
        // the date typed.
        QTest::newRow("linha anterior: regravada") << false << "15/03/2017"
                                                   << "9" << QStringList{"28|2017|02|9"};
        // The row of 28/02 is not before 28/02, so the eve is used: a new row on 27/02 gets 11 and
        // the old one keeps its 5.
        QTest::newRow("posterior à linha: véspera") << false << "28/02/2017"
                                                    << "11" << QStringList{"27|2017|02|11", "28|2017|02|5"};
    }

    void atualizarGravaNaDataAnterior()
    {
        QFETCH(bool, semLinhas);
        QFETCH(QString, data);
        QFETCH(QString, seq);
        QFETCH(QStringList, esperado);
        // The template already has a document row on 28/02/2017. The eve cases remove it, so that
        // an earlier row cannot be picked in its place.
        if (semLinhas)
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM PR_SEQGERENCIA WHERE TABELA = ?"),
                                          {TFrmGeral::TABELA_DOCUMENTOS}),
                     QVariant(true));
        TFrmGeral f;
        f.show();
        // Setting the text does not leave the field, so the look-up of the counter does not run
        // and the number set next is the one saved.
        f.EdDtTemp->setText(data);
        f.edSeq->setText(seq);
        f.BtnAtualizar->click();
        QCOMPARE(m_amb.mensagens(), QStringList{SUCESSO_SEQUENCIA});
        QCOMPARE(AmbienteTelas::linhas(
                     QStringLiteral("SELECT IDPESSOA, ANO, MES, ULTSEQ FROM PR_SEQGERENCIA WHERE "
                                    "TABELA = ? ORDER BY ANO, MES, IDPESSOA"),
                     {TFrmGeral::TABELA_DOCUMENTOS}),
                 esperado);
        // The button works in its own transaction and must have closed it by the time it reports
        // success.
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void atualizarComDataInvalida()
    {
        TFrmGeral f;
        f.show();
        const QStringList antes = AmbienteTelas::linhas(CONTADORES);
        f.EdDtTemp->setText(QStringLiteral("30/02/2017"));
        f.edSeq->setText(QStringLiteral("4"));
        f.BtnAtualizar->click();
        // One message and no success text: the date is checked before the table is touched, which
        // the equal snapshots confirm.
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Data inválida, favor redigitá-la.")});
        QCOMPARE(AmbienteTelas::linhas(CONTADORES), antes);
    }

    void atualizarRecusadoDesfazTudo()
    {
        // The database refuses the new row: the deletion before it is undone and the error is told.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_SEQ_RECUSADA 'Sequencia recusada pelo teste'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_SEQ_RECUSADA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER TBI_SEQ_TESTE FOR PR_SEQGERENCIA BEFORE INSERT AS "
                                           "BEGIN EXCEPTION E_SEQ_RECUSADA; END")}),
                 qPrintable(m_amb.motivo));
        // Created after the trigger, which refuses any insert in the counter table from then on.
        TFrmGeral f;
        f.show();
        const QStringList antes = AmbienteTelas::linhas(CONTADORES);
        // This date has the earlier row of 28/02, so the update deletes that row and then inserts
        // it with the new number. The refused insert must bring the deleted row back, which the
        // final comparison checks.
        f.EdDtTemp->setText(QStringLiteral("15/03/2017"));
        f.edSeq->setText(QStringLiteral("9"));
        // The records are read directly below for their title and type, so earlier ones are
        // cleared to leave just the one from this click.
        m_amb.notificador.registros.clear();
        f.BtnAtualizar->click();
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        const auto r = m_amb.notificador.registros.first();
        // The fixed sentence comes first and the database's own text follows it, so the user also
        // sees why the row was refused.
        QVERIFY2(r.texto.startsWith(QStringLiteral("Erro ao Gravar o Registro!")), qPrintable(r.texto));
        QVERIFY2(r.texto.contains(QStringLiteral("Sequencia recusada pelo teste")), qPrintable(r.texto));
        QCOMPARE(r.titulo, QStringLiteral("Erro"));
        QCOMPARE(r.tipo, TipoMensagem::Erro);
        QCOMPARE(AmbienteTelas::linhas(CONTADORES), antes);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void tecladoNoPainelDoDocumento()
    {
        TFrmGeral f;
        f.show();
        // Qt reports a focus widget only for the active window, and the checks below rest on it.
        QApplication::setActiveWindow(&f);
        f.EdDtTemp->setFocus();
        f.EdDtTemp->setText(QStringLiteral("15/03/2017"));
        // Emptied so that the 5 seen after Enter can only come from the look-up made on leaving
        // the date.
        f.edSeq->clear();
        // Enter leaves the date for the number, which then shows the counter before the date.
        QTest::keyClick(f.EdDtTemp, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.edSeq);
        QCOMPARE(f.edSeq->text(), QStringLiteral("5"));
        // The arrows move between the two fields: Up goes back to the date and Down returns to the
        // number.
        QTest::keyClick(f.edSeq, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.EdDtTemp);
        QTest::keyClick(f.EdDtTemp, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f.edSeq);
    }

    void sequenciaSoAceitaDigitos()
    {
        TFrmGeral f;
        f.show();
        f.edSeq->clear();
        // Typed key by key, because setText would get round the limits on keyboard input. The
        // letter, the quote and the dash are dropped, leaving 123456, and the sixth digit no
        // longer fits: 12345.
        QTest::keyClicks(f.edSeq, QStringLiteral("1a2'-3456"));
        QCOMPARE(f.edSeq->text(), QStringLiteral("12345"));
    }
};

} // namespace

// Gives this test program its own main with a QApplication, which the screen's widgets need before
// they can be created.
QTEST_MAIN(TstGeral)
#include "tst_geral.moc"
