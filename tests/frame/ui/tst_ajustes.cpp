// The five fix-up screens against a copy of the template database: the command each filter builds (fixed
// text, values bound) and the rows it lists, the saves (edit, save, read again; a refused save rolls back,
// keeps every change pending and loses nothing), "Zerar Sub Elementos" and "Atualizar Padrão".
#include "AmbienteTelas.h"
#include "Aplicacao.h"
#include "AvisosSemEspera.h"
#include "CadeiaDados.h"
#include "FormEdicao.h"
#include "FormsAjustes.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "InicioSistema.h"
#include "ModeloTabela.h"
#include "UCadastroGeral.h"
#include "UCadastroMaterial.h"
#include "UCatecRestos.h"
#include "UDotacao.h"
#include "UTipoDespesaRPPS.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The bound condition of a typed filter text.
const QString CONTEM = QStringLiteral(" like CAST(? AS VARCHAR(1024))");

// One column of the list, in the grid's order.
QStringList coluna(const TFrmAjuste &f, const QString &campo)
{
    // Values come out as text, whatever the column's type, so the tests compare codes as "150" and
    // "15". The rows are read from the table in memory and not from the screen, so the list also
    // holds rows scrolled out of sight.
    QStringList r;
    const TabelaMemoria &t = f.cadeia().tabela();
    for (int i = 0; i < t.quantidade(); ++i)
        r << t.texto(i, campo);
    return r;
}

// Writes through the grid's model by field name, with no editor opened. The result is the model's
// own answer: false where the column is read-only, such as TCEMT_COD, CATEC_ANT or VADEM, which
// the tests use to check that a column can't be edited. An accepted edit only becomes pending; the
// screen's save button writes it.
bool editarCelula(TFrmAjuste &f, int linha, const QString &campo, const QVariant &valor)
{
    ModeloTabela *m = f.modelo();
    return m->setData(m->index(linha, m->colunaDoCampo(campo)), valor);
}

// The position holds only until the list is read again: a save or a new filter may move or drop
// the row, so the tests look it up afresh each time. The value is given in the field's own kind, a
// number for CODIF and PKEMP, a string for CADPRO.
int linhaDe(const TFrmAjuste &f, const QString &campo, const QVariant &valor)
{
    return f.cadeia().tabela().localizar(campo, valor);
}

// Qt Test runs the private slots by name: init() and cleanup() surround every test function and
// every row of its data, and a slot ending in _data feeds the one named without the ending. Cases
// share nothing but m_amb, prepared anew each time, so they may run alone or in any order.
class TstAjustes : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Has to run before the screen is constructed for its settings to count in the opening state.
    // The file goes into the ARQ2017 folder, the same year init() puts in AnoAtu; QFile creates no
    // folders, so that one must exist already.
    void escreverIniTcems(const QByteArray &conteudo)
    {
        QFile ini(m_amb.pasta() + QStringLiteral("ARQ2017/TCEMSPARAM.INI"));
        // A failed check here returns from this helper only: the case is marked as failed, but its
        // caller goes on to the next statement.
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(conteudo);
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    // Runs before each data row too, so an edit or a trigger left by one case never reaches the
    // next. When a check fails here, Qt Test doesn't run the test function. The exact row numbers
    // expected further down rest on the deletions and insertions made here.
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        AnoAtu = QStringLiteral("2017");
        // The pension fund as an entity of its own (kind 8), beside the demo's prefeitura and câmara; the
        // demo's other entities go.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA NOT IN (1, 2)")),
                 QVariant(true));
        // Number 3 keeps the entities contiguous: the combo lists 1, 2 and 3 in that order, so
        // item i stands for entity i + 1, which restosLista and rppsLista count on. Kind 8 is what
        // the RPPS screen's command asks for (D.TIPO = '8').
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) "
                                                     "VALUES (3, 'FUNDO MUNICIPAL DE PREVIDÊNCIA', 8)")),
                 QVariant(true));
        // Only the rows of the fix-up screens' demonstration: the other groups' rows of the same tables
        // stay out of the lists, and the two procurements keep the numbers the filters look for.
        for (const char *sql :
             {"DELETE FROM DESFOR WHERE CODIF NOT IN (1, 2, 15, 150)", "DELETE FROM DESALD WHERE NLANC > 5",
              "DELETE FROM DESPES WHERE PKEMP < 101 OR PKEMP > 203",
              "DELETE FROM CADPROLIC WHERE NUMLIC NOT IN (1, 3)",
              "DELETE FROM CADEST WHERE CADPRO NOT IN (SELECT CADPRO FROM CADPROLIC) "
              "AND CADPRO <> '003.001.001'",
              "DELETE FROM CADLIC",
              "INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (1, 1, '000012017')",
              "INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC) VALUES (3, 1, '000032017')",
              // A commitment of the exercise: a payable only from 2018 on.
              "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM) "
              "VALUES (105, 1, 10, '2017-01-05', 'OR', 900.00)"})
            QCOMPARE(AmbienteTelas::outro(QString::fromUtf8(sql)), QVariant(true));
    }

    void cleanup()
    {
        // Qt Test calls cleanup() also after a check that failed and returned early, so this is
        // the place for whatever must not outlive a case. AnoAtu is a global that restosLista
        // changes, hence the clearing.
        m_amb.liberar();
        AnoAtu.clear();
    }

    // ---- factories ------------------------------------------------------------------------------------

    void fabricasCriamAsTelas()
    {
        // The factories hand over a plain dialog, so the cast is what proves which screen was
        // built. In each reset() the new screen is created before the old one is deleted, so two
        // of them exist for a moment.
        std::unique_ptr<QDialog> d(criarTFrmDotacao(nullptr));
        QVERIFY(qobject_cast<TFrmDotacao *>(d.get()));
        d.reset(criarTFrmCadastroGeral(nullptr));
        QVERIFY(qobject_cast<TFrmCadastroGeral *>(d.get()));
        d.reset(criarTFrmCadastroMaterial(nullptr));
        QVERIFY(qobject_cast<TFrmCadastroMaterial *>(d.get()));
        d.reset(criarTFrmCatecRestos(nullptr));
        QVERIFY(qobject_cast<TFrmCatecRestos *>(d.get()));
        d.reset(criarTFrmTipoDespesaRPPS(nullptr));
        QVERIFY(qobject_cast<TFrmTipoDespesaRPPS *>(d.get()));
    }

    // ---- Dotações -------------------------------------------------------------------------------------

    void dotacaoComeca_data()
    {
        // COMBOTIPOENT and COMBOMES are combo positions counted from 0, while the bound values
        // count from 1: COMBOTIPOENT=1 with COMBOMES=1 selects the second entity and February and
        // binds {2, 2}. A position of -1, or one past the last entity, leaves that combo blank.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QVariantList>("parametros");
        QTest::addColumn<QStringList>("lancamentos");
        // The empty array means that no INI is written at all, so this row covers the opening
        // state without the file: both combos on their first item, bound as {1, 1}.
        QTest::newRow("sem INI: primeira entidade, janeiro")
            << QByteArray() << "0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"
            << "01 - JANEIRO" << QVariantList{1, 1} << QStringList{"1", "2"};
        QTest::newRow("câmara em fevereiro") << QByteArray("[TCEMS]\r\nCOMBOTIPOENT=1\r\nCOMBOMES=1\r\n")
                                             << "0002 - CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"
                                             << "02 - FEVEREIRO" << QVariantList{2, 2} << QStringList{"4"};
        // Without a month neither condition applies: the whole exercise (2016 left out).
        QTest::newRow("sem mês") << QByteArray("[TCEMS]\r\nCOMBOTIPOENT=1\r\nCOMBOMES=-1\r\n")
                                 << "0002 - CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"
                                 << "" << QVariantList{} << QStringList{"1", "2", "3", "4"};
        // With three entities, position 9 selects none, and only the month is bound. The list then
        // mixes entities: launch 3 is the prefeitura's and 4 the câmara's, both of February, as
        // dotacaoMudarFiltroReleLista shows by choosing each in turn.
        QTest::newRow("entidade fora da lista")
            << QByteArray("[TCEMS]\r\nCOMBOTIPOENT=9\r\nCOMBOMES=1\r\n") << ""
            << "02 - FEVEREIRO" << QVariantList{2} << QStringList{"3", "4"};
    }

    void dotacaoComeca()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, entidade);
        QFETCH(QString, mes);
        QFETCH(QVariantList, parametros);
        QFETCH(QStringList, lancamentos);
        // The file must be in place before the constructor below, or the screen would open in its
        // default state and the three rows with an INI would fail.
        if (!ini.isEmpty())
            escreverIniTcems(ini);
        TFrmDotacao f;
        f.show();
        QCOMPARE(f.LblTitulo->text(),
                 QStringLiteral("Parametrizar Tipo de Alteração Orçamentária para Dotação"));
        QCOMPARE(f.LblRodape->text(), QStringLiteral("Esta correlação é referente ao XML Alteracao_LOA"));
        QVERIFY(f.CbTipoEntidade->isEnabled());
        QCOMPARE(f.CbTipoEntidade->count(), 3);
        QCOMPARE(f.CbTipoEntidade->currentText(), entidade);
        QCOMPARE(f.CbMes->currentText(), mes);
        // The command is built from the combos as they stand, so the text and the bound values can
        // be checked apart from the rows the screen has already listed.
        const ConsultaAjuste c = f.montarConsulta();
        QCOMPARE(c.parametros, parametros);
        // The year is looked up by the database in CADCLI and not bound, so `parametros` holds at
        // most the entity and the month, whatever AnoAtu says.
        QVERIFY(
            c.sql.contains(QStringLiteral("EXTRACT(YEAR FROM A.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)")));
        // The entity counts only together with a month. In "sem mês" the câmara is selected and
        // yet nothing is bound, so the launches of both entities are listed; the month, on the
        // other hand, applies alone.
        QCOMPARE(c.sql.contains(QStringLiteral(" AND C.EMPRESA = ?")), !entidade.isEmpty() && !mes.isEmpty());
        QCOMPARE(c.sql.contains(QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = ?")), !mes.isEmpty());
        QVERIFY(c.sql.endsWith(QStringLiteral(" ORDER BY  1,2,3,4 ")));
        QCOMPARE(coluna(f, QStringLiteral("NLANC")), lancamentos);
        QVERIFY(m_amb.mensagens().isEmpty());
        // The list is only read.
        QVERIFY(!f.BtnConfirma->isEnabled());
        QVERIFY(!f.modelo()->editavel());
    }

    void dotacaoMudarFiltroReleLista()
    {
        TFrmDotacao f;
        f.show();
        // This screen reads its list again on each combo change, with no button to press. Starting
        // from the first entity and January, February gives launch 3, and then the second entity,
        // the month kept, gives launch 4.
        QCOMPARE(coluna(f, QStringLiteral("NLANC")), QStringList({"1", "2"}));
        f.CbMes->setCurrentIndex(1);
        QCOMPARE(coluna(f, QStringLiteral("NLANC")), QStringList({"3"}));
        f.CbTipoEntidade->setCurrentIndex(1);
        QCOMPARE(coluna(f, QStringLiteral("NLANC")), QStringList({"4"}));
        QCOMPARE(coluna(f, QStringLiteral("REABERTURA")), QStringList({"N"}));
        // The INI is only read.
        QVERIFY(!QFile::exists(m_amb.pasta() + QStringLiteral("ARQ2017/TCEMSPARAM.INI")));
    }

    // ---- Cad. Geral -----------------------------------------------------------------------------------

    void cadastroGeralFiltra_data()
    {
        // `item` is the position in the filter combo: 0 the name, 1 the code, 2 INSMF, 3
        // ENVIADO_TCE and -1 no column. `condicao` is the exact text expected between the fixed
        // SELECT and the ORDER BY; when it is empty, nothing may be bound either.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QStringList>("codigos");
        // The order is by name, the first column of the SELECT, and not by code: 150 begins with
        // AUTO, while 1 is PAPELARIA CENTRAL LTDA and comes last.
        const QStringList todos = {"150", "15", "2", "1"};
        QTest::newRow("sem coluna") << -1 << "xyz"
                                    << "" << todos;
        // An empty text must drop the condition and not search for "%%": in SQL a LIKE is not true
        // for a null, so such a search would hide rows whose column is null, such as ENVIADO_TCE
        // of code 15.
        QTest::newRow("texto vazio") << 0 << ""
                                     << "" << todos;
        QTest::newRow("nome") << 0 << "LTDA"
                              << " WHERE Nome" + CONTEM << QStringList{"150", "15", "1"};
        // The comparison respects upper and lower case: "LTDA" finds three rows, "ltda" none.
        QTest::newRow("nome sem caixa") << 0 << "ltda"
                                        << " WHERE Nome" + CONTEM << QStringList{};
        // A quote is searched for; it never breaks the statement.
        QTest::newRow("aspa") << 0 << "D'Á"
                              << " WHERE Nome" + CONTEM << QStringList{"2"};
        // The user's wildcards are passed on and not escaped. "C_N" becomes "%C_N%", which the CEN
        // of PAPELARIA CENTRAL LTDA satisfies, so code 1 is listed.
        QTest::newRow("curinga _ do usuário") << 0 << "C_N"
                                              << " WHERE Nome" + CONTEM << QStringList{"15", "1"};
        QTest::newRow("curinga % do usuário") << 0 << "AUTO%SUL"
                                              << " WHERE Nome" + CONTEM << QStringList{"150"};
        // Longer than the column: nothing matches, nothing fails.
        QTest::newRow("texto longo") << 0 << QString(80, QLatin1Char('A')) << " WHERE Nome" + CONTEM
                                     << QStringList{};
        // The code is compared as text, so fifteen digits, too many for a 32-bit integer, raise no
        // conversion error. The pattern with its two percent signs has 17 characters, more than
        // the column's VARCHAR(11), which is why CONTEM casts the bound value to a wider type.
        QTest::newRow("código longo") << 1 << "123456789012345"
                                      << " WHERE CAST(Codif AS VARCHAR(11))" + CONTEM << QStringList{};
        // The match is anywhere in the text and not on the number, so "15" finds 150 as well.
        QTest::newRow("código como texto")
            << 1 << "15"
            << " WHERE CAST(Codif AS VARCHAR(11))" + CONTEM << QStringList{"150", "15"};
        QTest::newRow("identificação") << 2 << "111."
                                       << " WHERE InsMF" + CONTEM << QStringList{"2"};
        // Code 15 has a null here and is not listed: a null matches no pattern, so it counts
        // neither as "N" nor as "S".
        QTest::newRow("situação") << 3 << "N"
                                  << " WHERE ENVIADO_TCE" + CONTEM << QStringList{"150", "2"};
    }

    void cadastroGeralFiltra()
    {
        QFETCH(int, item);
        QFETCH(QString, texto);
        QFETCH(QString, condicao);
        QFETCH(QStringList, codigos);
        TFrmCadastroGeral f;
        f.show();
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Cadastro Geral"));
        // The whole list is there as soon as the screen is shown, before any filter. This also
        // makes sure that the rows compared after the click come from the filter and not from a
        // short table.
        QCOMPARE(coluna(f, QStringLiteral("CODIF")), QStringList({"150", "15", "2", "1"}));
        f.CbFiltro->setCurrentIndex(item);
        f.EdtFiltro->setText(texto);
        const ConsultaAjuste c = f.montarConsulta();
        // The whole command is compared, down to the runs of blanks between the columns, so even a
        // change of spacing in the screen's SQL has to be repeated here.
        QCOMPARE(c.sql,
                 QStringLiteral("SELECT NOME,         CODIF,                INSMF,        ENVIADO_TCE   "
                                "FROM DESFOR ") +
                     condicao + QStringLiteral(" ORDER BY 1 "));
        // The typed text travels only in the bound value, between percent signs: "LTDA" is bound
        // as "%LTDA%". This is why the quote in "D'Á" can't end the statement early.
        QCOMPARE(c.parametros, condicao.isEmpty() ? QVariantList() : QVariantList{"%" + texto + "%"});
        f.BtnFiltrar->click();
        QCOMPARE(coluna(f, QStringLiteral("CODIF")), codigos);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void cadastroGeralGrava()
    {
        TFrmCadastroGeral f;
        f.show();
        QVERIFY(f.modelo()->editavel());
        // One position serves both edits because nothing reads the list again between them, and
        // neither edited field is the name that orders it.
        const int jose = linhaDe(f, QStringLiteral("CODIF"), 2);
        QVERIFY(editarCelula(f, jose, QStringLiteral("ENVIADO_TCE"), QStringLiteral("S")));
        QVERIFY(editarCelula(f, jose, QStringLiteral("INSMF"), QStringLiteral("529.982.247-25")));
        f.BtnConfirma->click();
        // The records are examined before mensagens() is called, since that call hands over the
        // texts and empties the record. Calling it first would leave no title or kind to check.
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Salvo com sucesso!"));
        QCOMPARE(m_amb.notificador.registros[0].tipo, TipoMensagem::Informacao);
        m_amb.mensagens();
        // Reads the database itself and not the screen's table, which would show the edit even if
        // it had never been written. Columns are joined with "|" and a null shows as <null>; TRIM
        // takes off any padding blanks.
        QCOMPARE(AmbienteTelas::linhas(
                     QStringLiteral("SELECT CODIF, INSMF, TRIM(ENVIADO_TCE) FROM DESFOR WHERE CODIF = 2")),
                 QStringList({"2|529.982.247-25|S"}));
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 0);
        QVERIFY(!m_amb.dm().emTransacao());
        // Read again after the save, with the filter in force.
        f.CbFiltro->setCurrentIndex(3);
        // The filter is typed but the filter button is not clicked, so code 150, which has "N", is
        // still in the list and can be edited. The save then reads the list again with "S" in
        // force: 150 and 15 drop out, while 2, set to "S" above, stays beside 1.
        f.EdtFiltro->setText(QStringLiteral("S"));
        QVERIFY(editarCelula(f, linhaDe(f, QStringLiteral("CODIF"), 150), QStringLiteral("NOME"),
                             QStringLiteral("AUTO PEÇAS SUL LTDA")));
        f.BtnConfirma->click();
        QCOMPARE(coluna(f, QStringLiteral("CODIF")), QStringList({"2", "1"}));
        // Nothing pending saves too.
        m_amb.mensagens();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Salvo com sucesso!"}));
    }

    // One of two edited rows is refused: nothing is written, both edits stay pending; once mended, both go.
    void cadastroGeralGravacaoRecusada()
    {
        // The trigger makes the server refuse the row in the middle of the save, a failure that no
        // check on the screen could catch beforehand. It looks only at the name RECUSAR, so the
        // other edited row is acceptable by itself and shows whether the rollback took it back
        // too.
        QVERIFY2(
            m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Nome recusado'"),
                       QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                       QStringLiteral("CREATE TRIGGER TBU_DESFOR_RECUSA FOR DESFOR BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.NOME = 'RECUSAR') THEN EXCEPTION E_RECUSA; END")}),
            qPrintable(m_amb.motivo));
        TFrmCadastroGeral f;
        f.show();
        // Taken before the edits, to be compared whole after the refusal: had the good row been
        // written on its own, code 1 would show "N" in the second reading.
        const QStringList antes = AmbienteTelas::linhas(
            QStringLiteral("SELECT CODIF, NOME, ENVIADO_TCE FROM DESFOR ORDER BY CODIF"));
        QVERIFY(editarCelula(f, linhaDe(f, QStringLiteral("CODIF"), 1), QStringLiteral("ENVIADO_TCE"),
                             QStringLiteral("N")));
        QVERIFY(editarCelula(f, linhaDe(f, QStringLiteral("CODIF"), 15), QStringLiteral("NOME"),
                             QStringLiteral("RECUSAR")));
        f.BtnConfirma->click();
        // Checked with contains() because only this text matters here, and other messages may come
        // along with it. textos() leaves the record as it is, so the loop below can still look at
        // the title and the kind.
        QVERIFY(m_amb.notificador.textos().contains(QStringLiteral("Erro ao Gravar o Registro!")));
        for (const auto &r : m_amb.notificador.registros)
            if (r.texto == u"Erro ao Gravar o Registro!") {
                QCOMPARE(r.titulo, QStringLiteral("Erro"));
                QCOMPARE(r.tipo, TipoMensagem::Erro);
            }
        QVERIFY(!m_amb.notificador.textos().contains(QStringLiteral("Salvo com sucesso!")));
        m_amb.mensagens();
        QCOMPARE(AmbienteTelas::linhas(
                     QStringLiteral("SELECT CODIF, NOME, ENVIADO_TCE FROM DESFOR ORDER BY CODIF")),
                 antes);
        // A transaction left open would keep the refused save half alive and hold its locks, so it
        // must be closed even though the edits are still pending.
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 2);

        // Only the refused name is typed again. The edit to code 1 is not repeated, so its "N" in
        // the last reading proves that it survived the failed save as a pending change.
        QVERIFY(editarCelula(f, linhaDe(f, QStringLiteral("CODIF"), 15), QStringLiteral("NOME"),
                             QStringLiteral("CONSTRUTORA CEM POR CENTO")));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Salvo com sucesso!"}));
        QCOMPARE(
            AmbienteTelas::linhas(QStringLiteral(
                "SELECT CODIF, NOME, TRIM(ENVIADO_TCE) FROM DESFOR WHERE CODIF IN (1, 15) ORDER BY CODIF")),
            QStringList({"1|PAPELARIA CENTRAL LTDA|N", "15|CONSTRUTORA CEM POR CENTO|<null>"}));
    }

    // ---- Materiais ------------------------------------------------------------------------------------

    void materiaisFiltra_data()
    {
        // `soDeLicitacao` tells whether the command limits the list to materials present in some
        // procurement. Filter items 0 to 3 and no column keep that limit; item 4, the procurement
        // itself, replaces it, with or without a text.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<bool>("soDeLicitacao");
        QTest::addColumn<QStringList>("materiais");
        // Ordered by description, not by code: 002.001.001 is ARROZ TIPO 1 and comes first.
        // 003.001.001 is absent because it belongs to no procurement, which is why init() spares
        // it by name.
        const QStringList deLicitacao = {"002.001.001", "001.001.001", "001.001.002"};
        QTest::newRow("sem coluna") << -1 << "x"
                                    << "" << true << deLicitacao;
        // The last dot matters. The search is anywhere in the code, and 002.001.001 also contains
        // "001.001", but with nothing after it, so only "001.001." leaves it out.
        QTest::newRow("código") << 0 << "001.001."
                                << " AND CADEST.CADPRO" + CONTEM << true
                                << QStringList{"001.001.001", "001.001.002"};
        QTest::newRow("descrição") << 1 << "A4"
                                   << " AND CADEST.DISC1" + CONTEM << true << QStringList{"001.001.002"};
        QTest::newRow("descrição com aspa") << 1 << "D'A"
                                            << " AND CADEST.DISC1" + CONTEM << true << QStringList{};
        QTest::newRow("unidade") << 2 << "KG"
                                 << " AND CADEST.UNID1" + CONTEM << true << QStringList{"002.001.001"};
        QTest::newRow("código do tribunal")
            << 3 << "1"
            << " AND CADEST.CADPROTCE" + CONTEM << true << QStringList{"001.001.002"};
        // Every material with a unit of measure; AREIA (M3) has none.
        QTest::newRow("licitação vazia")
            << 4 << ""
            << "" << false << QStringList{"002.001.001", "003.001.001", "001.001.001", "001.001.002"};
        // Matches inside the number given by init(): '000032017' contains "32017" and '000012017'
        // does not, so only procurement 3 is found. In the next row "00001" fits just '000012017',
        // procurement 1.
        QTest::newRow("licitação") << 4 << "32017"
                                   << "                  AND CADLIC.PROCLIC" + CONTEM << false
                                   << QStringList{"002.001.001"};
        QTest::newRow("licitação 1") << 4 << "00001"
                                     << "                  AND CADLIC.PROCLIC" + CONTEM << false
                                     << QStringList{"001.001.001", "001.001.002"};
    }

    void materiaisFiltra()
    {
        QFETCH(int, item);
        QFETCH(QString, texto);
        QFETCH(QString, condicao);
        QFETCH(bool, soDeLicitacao);
        QFETCH(QStringList, materiais);
        TFrmCadastroMaterial f;
        f.show();
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Cadastro de Materiais"));
        f.CbFiltro->setCurrentIndex(item);
        f.EdtFiltro->setText(texto);
        const ConsultaAjuste c = f.montarConsulta();
        QVERIFY(c.sql.contains(QStringLiteral("cadunimedida.sigla = CADEST.unid1")));
        // Compared with the flag and not merely looked for, so the limit is also proved absent
        // when the filter is the procurement.
        QCOMPARE(c.sql.contains(QStringLiteral("WHERE CADPROLIC.CADPRO = CADEST.CADPRO) ")), soDeLicitacao);
        if (!condicao.isEmpty())
            QVERIFY2(c.sql.contains(condicao), qPrintable(c.sql));
        QCOMPARE(c.parametros, condicao.isEmpty() ? QVariantList() : QVariantList{"%" + texto + "%"});
        QVERIFY(c.sql.endsWith(QStringLiteral(" ORDER BY CADEST.DISC1 ")));
        f.BtnFiltrar->click();
        QCOMPARE(coluna(f, QStringLiteral("CADPRO")), materiais);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void materiaisGrava()
    {
        TFrmCadastroMaterial f;
        f.show();
        const int caneta = linhaDe(f, QStringLiteral("CADPRO"), QStringLiteral("001.001.001"));
        // TCEMT_COD is not a column of CADEST: it comes from the unit's row in CADUNIMEDIDA, here
        // the one of CX. The grid shows it but must refuse the edit that follows, and the last
        // check confirms that saving the material left the unit's table alone.
        QCOMPARE(f.cadeia()->texto(caneta, QStringLiteral("TCEMT_COD")), QStringLiteral("7"));
        QVERIFY(!editarCelula(f, caneta, QStringLiteral("TCEMT_COD"), QStringLiteral("9")));
        QVERIFY(editarCelula(f, caneta, QStringLiteral("CADPROTCE"), QStringLiteral("44")));
        QVERIFY(editarCelula(f, caneta, QStringLiteral("UNIDTCEFORNEC"), QStringLiteral("7")));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Salvo com sucesso!"}));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral(
                     "SELECT CADPROTCE, UNIDTCEFORNEC FROM CADEST WHERE CADPRO = '001.001.001'")),
                 QStringList({"44|7"}));
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT TCEMT_COD FROM CADUNIMEDIDA WHERE SIGLA = 'CX'")),
            QVariant(QStringLiteral("7")));
    }

    // The material code is required: the save stops before writing anything.
    void materiaisCodigoObrigatorio()
    {
        TFrmCadastroMaterial f;
        f.show();
        // Rows 0 and 1 are ARROZ and 001.001.001 in the order by description. The first edit is
        // valid and comes earlier in the list, so if the save wrote row by row until it met the
        // empty code, the new description would already be in the database.
        QVERIFY(editarCelula(f, 0, QStringLiteral("DISC1"), QStringLiteral("ARROZ TIPO 2")));
        QVERIFY(editarCelula(f, 1, QStringLiteral("CADPRO"), QString()));
        f.BtnConfirma->click();
        const QStringList msgs = m_amb.mensagens();
        QVERIFY2(msgs.contains(QStringLiteral("O Campo 'Cód.Material' deve ser preenchido!!")),
                 qPrintable(msgs.join('|')));
        QVERIFY(!msgs.contains(QStringLiteral("Salvo com sucesso!")));
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("SELECT DISC1 FROM CADEST WHERE CADPRO = '002.001.001'")),
            QVariant(QStringLiteral("ARROZ TIPO 1")));
        // The stopped save throws nothing away: the valid edit and the emptied code both wait for
        // the user to mend the row.
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 2);
    }

    // ---- Categ. Restos a Pagar ------------------------------------------------------------------------

    void restosLista_data()
    {
        // The expected rows tell the dates apart: 101 and 102 are listed for 2017 but not for
        // 2016, so they are of 2016, while 103 is older and appears in both. An `entidade` of -1
        // selects no entity and lists them all.
        QTest::addColumn<QString>("exercicio");
        QTest::addColumn<int>("entidade");
        QTest::addColumn<QStringList>("empenhos");
        QTest::newRow("2017") << "2017" << -1 << QStringList{"103", "101", "102"};
        QTest::newRow("2017 prefeitura") << "2017" << 0 << QStringList{"101", "102"};
        QTest::newRow("2017 câmara") << "2017" << 1 << QStringList{"103"};
        // The exercise decides what an earlier year is: in 2018 the 2017 commitment is a payable.
        QTest::newRow("2018 prefeitura") << "2018" << 0 << QStringList{"105", "101", "102"};
        QTest::newRow("2016") << "2016" << -1 << QStringList{"103"};
    }

    void restosLista()
    {
        QFETCH(QString, exercicio);
        QFETCH(int, entidade);
        QFETCH(QStringList, empenhos);
        // Replaces the year set by init() and must come before the screen is constructed, since
        // the list is already read with it on opening.
        AnoAtu = exercicio;
        TFrmCatecRestos f;
        f.show();
        QCOMPARE(f.LblTitulo->text(),
                 QStringLiteral("Correlação da Categoria da Despesa de  Empenhos de Restos a Pagar "));
        QVERIFY(f.LblRodape->text().startsWith(QStringLiteral("Esta correlação tem como referência")));
        f.CbTipoEntidade->setCurrentIndex(entidade);
        const ConsultaAjuste c = f.montarConsulta();
        // Strictly earlier than the exercise: with 2017 bound, commitment 105 of 2017-01-05 stays
        // out; with 2018 bound it comes in.
        QVERIFY(c.sql.contains(QStringLiteral("WHERE EXTRACT(YEAR FROM DP.DATAE) < ? ")));
        QVERIFY(c.sql.contains(QStringLiteral("  AND C.BALCO LIKE '3211%' ")));
        QVERIFY(c.sql.contains(QStringLiteral("  AND CAST(DP.VADEM AS NUMERIC(14,2)) > 0 ")));
        QCOMPARE(c.sql.contains(QStringLiteral(" and d.empresa = ?")), entidade >= 0);
        // The values follow the order of the question marks in the command: the year first, as a
        // number, then the entity. Combo item 0 is entity 1, hence the + 1; the second row gives
        // {2017, 1}.
        QVariantList parametros{exercicio.toInt()};
        if (entidade >= 0)
            parametros << entidade + 1;
        QCOMPARE(c.parametros, parametros);
        QCOMPARE(coluna(f, QStringLiteral("PKEMP")), empenhos);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void categoriaZerada_data()
    {
        // An empty `esperada` means that there is nothing to change. Otherwise the result is the
        // earlier category with its last two digits set to 00, provided that it ends in 99 and its
        // element is in the list: 3.3.90.30.99 gives 3.3.90.30.00 even with no current category to
        // start from.
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("vazia") << "3.3.90.30.99"
                               << ""
                               << "3.3.90.30.00";
        QTest::newRow("outro subelemento") << "3.3.90.92.99"
                                           << "3.3.90.92.01"
                                           << "3.3.90.92.00";
        // Already at its target, so no new value is returned and the row does not become a pending
        // change. The count of 1 in restosZerarEGravar depends on this.
        QTest::newRow("já 00") << "3.3.90.39.99"
                               << "3.3.90.39.00"
                               << "";
        QTest::newRow("subelemento não 99") << "3.3.90.30.16"
                                            << ""
                                            << "";
        QTest::newRow("elemento fora da lista") << "3.3.90.14.99"
                                                << ""
                                                << "";
        QTest::newRow("elemento 05") << "3.3.90.05.99"
                                     << ""
                                     << "3.3.90.05.00";
    }

    void categoriaZerada()
    {
        QFETCH(QString, anterior);
        QFETCH(QString, atual);
        QFETCH(QString, esperada);
        // A static function of two strings: the rule is tested without a screen, and so without
        // the confirmation and the loop that surround it on the button.
        QCOMPARE(TFrmCatecRestos::categoriaZerada(anterior, atual), esperada);
    }

    void restosZerarEGravar()
    {
        TFrmCatecRestos f;
        f.show();
        // Sorted by the very column that the run fills in: a row whose value changes could move to
        // another place, and the run must still reach every row.
        f.DBGrid1->modelo()->ordenar({QStringLiteral("CATEC_ANT2")}, true);
        // Answers are queued before the click because the question is asked and answered inside
        // it. A "Não" must leave the list untouched, without a single pending change.
        m_amb.notificador.respostas = {Botao::Nao};
        f.BtnZerar->click();
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 0);
        m_amb.mensagens();

        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnZerar->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList(
                     {"Zerar Subelementos da Categoria da Despesa do subelemento 99 e elementos 05, 30, 32, "
                      "36, 39, 52 e 92!\rConfirma início do processo ?",
                      "Processo Efetuado ! Indique Gravar para confirmar alterações!"}));
        // Just 101 changes. 102 already ends in 00 and 103 does not meet the rule, which the
        // reading after the save confirms: 103 still has a null there.
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 1);
        // Nothing reaches the database before "Gravar".
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES WHERE PKEMP = 101")),
                 QStringList({"<null>"}));

        // The earlier category is what the rule reads from, so the grid refuses to change it,
        // while ANO_RESTO on the same row is accepted. The save then writes the edit made by hand
        // together with the one made by the run.
        QVERIFY(!editarCelula(f, linhaDe(f, QStringLiteral("PKEMP"), 103), QStringLiteral("CATEC_ANT"),
                              QStringLiteral("3.3.90.30.00")));
        QVERIFY(editarCelula(f, linhaDe(f, QStringLiteral("PKEMP"), 103), QStringLiteral("ANO_RESTO"),
                             QStringLiteral("2014")));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Salvo com sucesso!"}));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT PKEMP, CATEC_ANT2, ANO_RESTO FROM DESPES WHERE "
                                                      "PKEMP IN (101, 102, 103) ORDER BY PKEMP")),
                 QStringList({"101|3.3.90.30.00|2016", "102|3.3.90.39.00|2016", "103|<null>|2014"}));
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 0);
    }

    // The bar moves row by row with the window's events running: "Gravar" clicked meanwhile saves nothing
    // of a half-done run.
    void restosZerarSemCliquesDuranteOProcesso()
    {
        // Letting the events through at each step is what gives the queued click its chance to
        // arrive in the middle of the run.
        struct GravadorComEventos : NotificadorGravador {
            void processarEventos() override { QCoreApplication::processEvents(); }
        } gravador;
        // Takes the place of the environment's notifier until the end of the scope, so answers and
        // texts are those of `gravador`. It is declared before the screen, which is therefore
        // destroyed first, while its notifier still exists.
        NotificadorNoEscopo escopo(&gravador);
        TFrmCatecRestos f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        gravador.respostas = {Botao::Sim};
        bool durante = false;
        // Queued after the wait for the window and right before the click on BtnZerar: queued any
        // earlier, it would go off during that wait, before the run had begun.
        QTimer::singleShot(0, &f, [&] {
            durante = true;
            QTest::mouseClick(f.BtnConfirma, Qt::LeftButton);
        });
        f.BtnZerar->click();
        // Without this check the case would pass for nothing if the run let no events through,
        // since the click on "Gravar" would never have been made.
        QVERIFY(durante);
        QCOMPARE(gravador.textos().last(), QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!"));
        QVERIFY(!gravador.textos().contains(QStringLiteral("Salvo com sucesso!")));
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 1);
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES WHERE PKEMP = 101")),
                 QStringList({"<null>"}));
        // The window has to be usable again after the run, otherwise the user could not click
        // "Gravar" to keep the result.
        QVERIFY(f.isEnabled());
    }

    // A box that only informs, asked for by an event that the loop over the rows lets run (the program's
    // notifier runs them through Aplicacao::processarEventos), opens beside the loop as a notice and goes
    // with it, before the message that says what the loop did.
    void restosZerarAvisoVaiComOProcesso()
    {
        struct GravadorComEventos : NotificadorGravador {
            void processarEventos() override { Aplicacao::processarEventos(); }
        } gravador;
        NotificadorNoEscopo escopo(&gravador);
        // -1 means that no message was recorded, so the later comparison with 0 can't pass merely
        // because the callback was never called.
        int avisosNaMensagem = -1;
        // Counts the open notices at the moment a message is recorded, which a check made after
        // the click could not tell. Questions are skipped, so the confirmation at the start does
        // not count; each later message overwrites the number, leaving that of the last one.
        gravador.aoRegistrar = [&](const NotificadorGravador::Registro &r) {
            if (!r.pergunta)
                avisosNaMensagem = int(avisosSemEsperaAbertos().size());
        };
        TFrmCatecRestos f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        gravador.respostas = {Botao::Sim};
        int avisosDurante = -1;
        QTimer::singleShot(0, &f, [&] {
            ShowMessageEspecial(QStringLiteral("Aviso durante o processo."), TipoMensagem::Aviso, {Botao::Ok},
                                {}, {}, 0, Botao::Ok);
            // Reached while the run is still going, because a notice does not wait for the user: a
            // modal box would stop here until someone closed it.
            avisosDurante = int(avisosSemEsperaAbertos().size());
        });
        f.BtnZerar->click();
        QCOMPARE(avisosDurante, 1);
        QCOMPARE(gravador.textos().last(),
                 QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!"));
        QCOMPARE(avisosNaMensagem, 0);
        QCOMPARE(avisosSemEsperaAbertos().size(), 0);
    }

    // ---- Tipo RPPS ------------------------------------------------------------------------------------

    void tipoPadrao_data()
    {
        // `tipo` 0 means that no rule applies. The category is looked at down to its last digits:
        // 3.1.90.11.02 gets 0, although 3.1.90.11.01 has a type of its own.
        QTest::addColumn<QString>("catec");
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("subfuncao");
        QTest::addColumn<int>("tipo");
        QTest::newRow("3.1.90.01") << "3.1.90.01.00"
                                   << "09"
                                   << "272" << 1;
        QTest::newRow("3.1.90.03") << "3.1.90.03.01"
                                   << "09"
                                   << "272" << 2;
        QTest::newRow("3.1.90.05") << "3.1.90.05.00"
                                   << "09"
                                   << "272" << 3;
        QTest::newRow("subfunção 122") << "3.3.90.30.00"
                                       << "09"
                                       << "122" << 4;
        QTest::newRow("3.3.90.36") << "3.3.90.36.00"
                                   << "09"
                                   << "272" << 6;
        QTest::newRow("3.3.90.35.03") << "3.3.90.35.03"
                                      << "09"
                                      << "272" << 7;
        QTest::newRow("3.3.90.39.11 vira 8") << "3.3.90.39.11"
                                             << "09"
                                             << "272" << 8;
        QTest::newRow("reserva") << "9.9.99.99.99"
                                 << "99"
                                 << "997" << 9;
        // Two rules fit this row. Subfunction 122 alone gives 4, as in the "subfunção 122" row,
        // but the category 3.1.90.11.01 prevails and gives 10, so the order in which the rules are
        // applied matters.
        QTest::newRow("122 e 3.1.90.11.01 vira 10") << "3.1.90.11.01"
                                                    << "09"
                                                    << "122" << 10;
        QTest::newRow("3.1.90.11.02 fora da lista") << "3.1.90.11.02"
                                                    << "09"
                                                    << "272" << 0;
        QTest::newRow("nenhuma") << "4.4.90.52.00"
                                 << "09"
                                 << "272" << 0;
    }

    void tipoPadrao()
    {
        QFETCH(QString, catec);
        QFETCH(QString, funcao);
        QFETCH(QString, subfuncao);
        QFETCH(int, tipo);
        QCOMPARE(TFrmTipoDespesaRPPS::tipoPadrao(catec, funcao, subfuncao), tipo);
    }

    void rppsLista()
    {
        TFrmTipoDespesaRPPS f;
        f.show();
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Correlação do Tipo de Despesa do RPPS"));
        QCOMPARE(coluna(f, QStringLiteral("PKEMP")), QStringList({"201", "202", "203"}));
        QVERIFY(f.montarConsulta().sql.contains(QStringLiteral("WHERE D.TIPO = '8' ")));
        // Item 0 is entity 1. Its condition is added to the fixed one on kind 8 and does not
        // replace it, so the list becomes empty; item 2, the fund created by init(), brings the
        // three rows back.
        f.CbTipoEntidade->setCurrentIndex(0);
        QCOMPARE(f.montarConsulta().parametros, QVariantList{1});
        QVERIFY(f.montarConsulta().sql.contains(QStringLiteral(" and c.empresa = ? ")));
        QCOMPARE(coluna(f, QStringLiteral("PKEMP")), QStringList());
        f.CbTipoEntidade->setCurrentIndex(2);
        QCOMPARE(coluna(f, QStringLiteral("PKEMP")), QStringList({"201", "202", "203"}));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Only the type is written, found by PKEMP: another user's change to the amount does not stop it.
    void rppsAtualizarPadrao()
    {
        TFrmTipoDespesaRPPS f;
        f.show();
        QVERIFY(!editarCelula(f, 0, QStringLiteral("VADEM"), QStringLiteral("1")));
        // Changed behind the open screen, which still holds the old amount for 202. If the update
        // also compared the amounts read earlier, it would find no row to write.
        QVERIFY(AmbienteTelas::outro(QStringLiteral("UPDATE DESPES SET VADEM = 1900 WHERE PKEMP = 202"))
                    .toBool());
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnAtualizar->click();
        // Unlike "Zerar" on the payables screen, this button saves by itself: the save message
        // comes between the question and the final one, with no click on "Gravar".
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Atualizar Tipos da Despesa do RPPS!\rConfirma início do processo ?",
                              "Salvo com sucesso!", "Processo Efetuado !"}));
        // The 1900 shows that the save did not put the old amount back over the other user's. Row
        // 203 keeps type 5, which it already had before the run.
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral(
                     "SELECT PKEMP, VADEM, TIPO_DESPESA_RPPS FROM DESPES WHERE PKEMP > 200 ORDER BY PKEMP")),
                 QStringList({"201|75000|1", "202|1900|8", "203|250|5"}));
        QCOMPARE(coluna(f, QStringLiteral("TIPO_DESPESA_RPPS")), QStringList({"1", "8", "5"}));
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 0);
    }

    void rppsAtualizarRecusado()
    {
        // Type 8 is the one the run gives to 202, so the server refuses that row while 201, which
        // would get 1, is acceptable by itself.
        QVERIFY2(
            m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Tipo recusado'"),
                       QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                       QStringLiteral("CREATE TRIGGER TBU_DESPES_RECUSA FOR DESPES BEFORE UPDATE AS BEGIN "
                                      "IF (NEW.TIPO_DESPESA_RPPS = 8) THEN EXCEPTION E_RECUSA; END")}),
            qPrintable(m_amb.motivo));
        TFrmTipoDespesaRPPS f;
        f.show();
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnAtualizar->click();
        const QStringList msgs = m_amb.mensagens();
        QVERIFY(msgs.contains(QStringLiteral("Erro ao Gravar o Registro!")));
        QVERIFY(!msgs.contains(QStringLiteral("Processo Efetuado !")));
        // 201 is null again although nothing was wrong with it: the run is saved whole or not at
        // all. The 5 of 203 was there before.
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral(
                     "SELECT PKEMP, TIPO_DESPESA_RPPS FROM DESPES WHERE PKEMP > 200 ORDER BY PKEMP")),
                 QStringList({"201|<null>", "202|<null>", "203|5"}));
        // The types worked out for 201 and 202 stay pending in the screen; 203 needed no change
        // and is not counted.
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 2);
        QVERIFY(!m_amb.dm().emTransacao());
    }
};

} // namespace

// Builds the main() that creates the QApplication the screens need and runs the slots. As the
// class is defined in this source file and not in a header, its moc output has to be included
// below it.
QTEST_MAIN(TstAjustes)
#include "tst_ajustes.moc"
