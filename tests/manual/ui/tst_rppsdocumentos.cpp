// Os cadastros do RPPS com CODIGO dado pelo banco numa cópia do banco modelo: documentos e movimentos do
// investimento, política anual, avaliação, responsável pela gestão e reservas. Os campos obrigatórios na
// ordem e com as mensagens de cada um, uma linha boa gravada, lida de volta e excluída, as verificações ao
// sair dos campos e as pesquisas (com aspas no texto digitado), a lista de tipos de documento da tabela do
// Tribunal, as referências da avaliação, o certificado do responsável, o número da reserva, os anexos
// copiados para NOTAS, e uma gravação e uma exclusão recusadas pelo banco sem nada perdido.
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "CadastrosRPPSGestao.h"
#include "CadeiaDados.h"
#include "CaixasModais.h"
#include "FormEdicao.h"
#include "GradeDados.h"
#include "GrupoRadioCadastro.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "URPPSGestao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace
{

// Exercises six registration forms end to end against a scratch database, with each case driven by
// a short register key such as "doc" or "reserva". The key picks the form, its table, the query
// that reads it back and a valid set of typed values. Before every case init builds the database
// again and puts known rows in it, so a case may change rows or even the schema. Cases fill fields
// through the widgets, press the form's buttons, then compare three things: the messages collected
// by m_amb, the focus or editing state, and the rows read over another connection. Search dialogs
// are answered by handlers registered before the field is left.
const char *const TABELAS_RPPS_DOC[] = {"TCEMT_INVEST_DOC", "TCEMT_INVEST_MOV", "TCEMT_RPPS_POL",
                                        "TCEMT_RPPS_AVAL",  "TCEMT_RPPS_RESP",  "TCEMT_RPPS_RESERVA"};

// The rows the cases start from, in place of the demo's: two investments, a document and a movement of
// investment 501, and one policy, evaluation, manager (with a certificate) and reserve of entity 1.
const char *const LINHAS[] = {
    "INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, CODIF_FINAN) "
    "VALUES (501, 1, '01', '00501/2017', 1, 300, 300)",
    "INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, CODIF_FINAN) "
    "VALUES (502, 1, '01', '00502/2017', 1, 300, 300)",
    "INSERT INTO TCEMT_INVEST_DOC (CODIGO, CODIGOINVEST, TIPODOC, DATADOC, NUMDOC, NOMEARQ) "
    "VALUES (0, 501, 1, '2017-01-10', '1', 'INVDOC_201701_00001.PDF')",
    "INSERT INTO TCEMT_INVEST_MOV (CODIGO, CODIGOINVEST, TIPOOPERACAO, DATAMOV, NUMAUTORIZACAO, VALORTOTAL, "
    "VALORPATRIM, QTDEQUOTA, VALORQUOTA) VALUES (0, 501, 2, '2017-01-16', '00003/2017', 250000.00, "
    "1850000000.00, 98765.4321000000, 2.5312500000)",
    "INSERT INTO TCEMT_RPPS_POL (CODIGO, ENTIDADE, ANO, MES, TIPODOC, DATADOC, NUMDOC, NOMEARQ) "
    "VALUES (0, 1, '2017', '01', '1', '2017-01-05', '3', 'PAINV_201701_00003.PDF')",
    "INSERT INTO TCEMT_RPPS_AVAL (CODIGO, ENTIDADE, ANO, MES, TIPOPER, PERREF, NUMDOC, NOMEARQ) "
    "VALUES (0, 1, '2017', '01', '1', '4', '2', 'RAINV_201701_00002.PDF')",
    "INSERT INTO TCEMT_RPPS_RESP (CODIGO, PESS_MATRICULA, ENTIDADE, ANO, MES, POSSUICERT, CODIF, DATAVALCERT, "
    "NUMDOC, NOMEARQ) VALUES (0, '2002', 1, '2017', '01', 'S', 300, '2018-12-31', '15', "
    "'RESPINV_201701_00015.PDF')",
    "INSERT INTO TCEMT_RPPS_RESERVA (CODIGO, ENTIDADE, ANO, MES, ANORESERVA, NUMATA, VALORRESERVA, NUMDOC, "
    "NOMEARQ) VALUES (0, 1, '2017', '01', '2016', '00000000012/2016', 150000.00, '12', "
    "'RESC_201601_00012.PDF')"};

// Movement and policy need no class of their own: their description alone configures the generic
// form. The other four registers use a subclass. The last return takes whatever key was not
// matched above, so a new register needs its branch before it.
std::unique_ptr<TFrmCadastro> criarRppsDoc(const QString &registro)
{
    if (registro == u"doc")
        return std::make_unique<TFrmRPPSInvestDoc>();
    if (registro == u"mov")
        return std::make_unique<TFrmCadastro>(descricaoRPPSInvestMov());
    if (registro == u"pol")
        return std::make_unique<TFrmCadastro>(descricaoRPPSPol());
    if (registro == u"aval")
        return std::make_unique<TFrmRPPSAval>();
    if (registro == u"resp")
        return std::make_unique<TFrmRPPSResp>();
    return std::make_unique<TFrmRPPSReserva>();
}

// Gives the table name that the schema changes and direct updates put into their SQL text. A key
// outside the map yields an empty string, the default of QHash::value, so the keys must match
// those of criarRppsDoc.
QString tabelaDeRppsDoc(const QString &registro)
{
    static const QHash<QString, QString> t{{"doc", "TCEMT_INVEST_DOC"}, {"mov", "TCEMT_INVEST_MOV"},
                                           {"pol", "TCEMT_RPPS_POL"},   {"aval", "TCEMT_RPPS_AVAL"},
                                           {"resp", "TCEMT_RPPS_RESP"}, {"reserva", "TCEMT_RPPS_RESERVA"}};
    return t.value(registro);
}

// As linhas da tabela do cadastro, lidas por outro usuário.
QStringList gravadasRppsDoc(const QString &registro)
{
    // Decimals are cast to text so the comparison sees the stored scale and not a rounded double:
    // a quota value typed as 1,25 reads back as 1.2500000000. TRIM removes padding around the
    // one-character codes, so they compare as plain "2" or "S". CODIGO is left out because the
    // database chooses it.
    static const QHash<QString, QString> sql{
        {"doc", "SELECT CODIGOINVEST, TIPODOC, DATADOC, NUMDOC, NOMEARQ FROM TCEMT_INVEST_DOC"},
        {"mov",
         "SELECT CODIGOINVEST, TIPOOPERACAO, DATAMOV, NUMAUTORIZACAO, CAST(QTDEQUOTA AS VARCHAR(30)), "
         "CAST(VALORQUOTA AS VARCHAR(30)), CAST(VALORTOTAL AS VARCHAR(30)), CAST(VALORPATRIM AS VARCHAR(30)) "
         "FROM TCEMT_INVEST_MOV"},
        {"pol", "SELECT ENTIDADE, MES, ANO, NUMDOC, TRIM(TIPODOC), DATADOC, NOMEARQ FROM TCEMT_RPPS_POL"},
        {"aval",
         "SELECT ENTIDADE, MES, ANO, NUMDOC, TRIM(TIPOPER), TRIM(PERREF), NOMEARQ FROM TCEMT_RPPS_AVAL"},
        {"resp",
         "SELECT ENTIDADE, PESS_MATRICULA, MES, ANO, TRIM(POSSUICERT), CODIF, DATAVALCERT, NUMDOC, NOMEARQ "
         "FROM TCEMT_RPPS_RESP"},
        {"reserva",
         "SELECT ENTIDADE, MES, ANO, NUMATA, ANORESERVA, CAST(VALORRESERVA AS VARCHAR(30)), NUMDOC, NOMEARQ "
         "FROM TCEMT_RPPS_RESERVA"}};
    // The sort on the first three selected columns makes the result independent of storage order.
    // Each row arrives as one string with its columns joined by "|" and a NULL shown as "<null>",
    // which is the form the expected lists use.
    return AmbienteTelas::linhas(sql.value(registro) + QStringLiteral(" ORDER BY 1, 2, 3"));
}

// Uma linha que passa por todas as verificações do cadastro (na ordem dos campos da descrição).
QString linhaValidaRppsDoc(const QString &registro)
{
    // Values follow the field order, separated by "|", with dates typed as day, month and year
    // digits: 15032017 is 15 March 2017. The line must pass the form's own checks, because the
    // refusal cases use it to get as far as the database.
    static const QHash<QString, QString> v{
        {"doc", "501|002 - ATA|15032017|12"},
        {"mov", "501|2 - Aplicação|16012017|00003/2017|10|2,5|25|1000"},
        {"pol", "1|01|2017|7|1 - Política Anual|05022018"},
        {"aval", "1|06|2017|7|1 - Trimestral|3 - Trimestre"},
        {"resp", "1|1001|02|2017|Não"},
        {"reserva", "2|12|2017|123/2016|2016|1500,50|45|RESC_201612_00045.PDF"}};
    return v.value(registro);
}

// Builds in memory the table that init hands over as TIPO_DOCUMENTO_DIVERSO.XML. Its three codes
// are what the document form's list shows, so a change here also changes the items expected in
// tiposDeDocumentoDaTabela and the typed values such as "003 - PARECER".
TabelaMemoria tiposDocumento()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("TDD_CODIGO")),
                     DefCampo::texto(QStringLiteral("TDD_DESCRICAO"), 100)});
    t.acrescentar({1, QStringLiteral("POLÍTICA DE INVESTIMENTOS")});
    t.acrescentar({2, QStringLiteral("ATA")});
    t.acrescentar({3, QStringLiteral("PARECER")});
    t.mesclarAlteracoes();
    return t;
}

// Qt Test runs init and cleanup around every data row, not just every function, so the single
// m_amb member is prepared and released once per row. Each slot ending in _data fills the table
// for the slot of the same name, and the strings given to QFETCH must match the column names
// there.
class TstRPPSDocumentos : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Empties the six registers over the other connection and stops at the first statement that
    // does not return true, so a false result can leave some of them already emptied. TCEMT_INVEST
    // is not in the list: the investments stay available to the cases that call it again.
    bool limpar()
    {
        for (const char *t : TABELAS_RPPS_DOC)
            if (AmbienteTelas::outro(QStringLiteral("DELETE FROM ") + QLatin1String(t)) != QVariant(true))
                return false;
        return true;
    }

  private slots:
    // Runs once, ahead of the first init, so the lock setup is in place before a case prepares its
    // database.
    void initTestCase() { prepararTravasFirebird(); }

    // The order matters: the environment comes first, then the reference table, then the removal
    // of old rows, and last the inserts. The seed rows give CODIGO as 0 and leave the real key to
    // the database.
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"), tiposDocumento()}}));
        // Only the cases' own rows: the demo's rows of these registers go.
        QVERIFY(limpar());
        // Investments go after the registers have been emptied, because document and movement rows
        // carry an investment's code and would otherwise be left pointing at nothing.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_INVEST")), QVariant(true));
        // The array order is kept: investments 501 and 502 go in before the document and movement
        // that refer to 501. On failure the SQL text itself is the message, which shows the row
        // that was refused.
        for (const char *linha : LINHAS)
            QVERIFY2(AmbienteTelas::outro(QLatin1String(linha)) == QVariant(true), linha);
    }

    // The forms are locals of the test functions, so they are already destroyed when the
    // environment is released here.
    void cleanup() { m_amb.liberar(); }

    // The expected headings are one string joined by "|", so a renamed, moved or extra grid column
    // changes the comparison.
    void abre_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("colunas");
        // clang-format off
        QTest::newRow("documento")   << "doc"     << "Digitação do RPPS Investimento Documento"                             << "Código|Invest.|Tipo Doc|Data Doc|Nome Arq";
        QTest::newRow("movimento")   << "mov"     << "Digitação do RPPS Investimento Movimento"                             << "Código|Invest.|Tipo Ope|Data Doc|Qtd.Quota|Vlr.Quota";
        QTest::newRow("política")    << "pol"     << "Digitação do RPPS Política Anual de Investimento"                     << "Código|Entidade|Mês|Ano|Tipo Doc|Nome do Arquivo";
        QTest::newRow("avaliação")   << "aval"    << "Digitação do RPPS Avaliação Trimestral e Semestral dos Investimentos" << "Código|Entidade|Mês|Ano|Tipo Per|Ref.|Nome do Arquivo";
        QTest::newRow("responsável") << "resp"    << "Responsável pela Gestão dos Recursos do RPPS"                         << "Código|Responsável|Entidade|Mês|Ano|Certificado|Validade|Nº Doc|Nome Arquivo|Inst. Certificadora";
        QTest::newRow("reserva")     << "reserva" << "Reservas constituídas para custear o RPPS"                            << "Código|Entidade|Mês|Ano|Nº da Reserva|Ano Reserva|Valor|Nº Doc|Nome Documento";
        // clang-format on
    }
    void abre()
    {
        QFETCH(QString, registro);
        QFETCH(QString, titulo);
        QFETCH(QString, colunas);
        // The form is created inside the case, after init has seeded the tables, so that its grid
        // opens on the seed rows.
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        QCOMPARE(f->windowTitle(), QStringLiteral("TCE - MT"));
        QCOMPARE(f->LblTitulo->text(), titulo);
        QCOMPARE(f->BtnIncluir->objectName(), QStringLiteral("BtnIncluir"));
        QStringList titulos;
        const ModeloTabela *m = f->DBGrid1->modelo();
        // Collects the headings from the grid's model in column order, to be compared in one step
        // with the joined string.
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos.join(QLatin1Char('|')), colunas);
        // The case's one row of the table.
        QCOMPARE(m->rowCount(), 1);
        // The attach button works only while a row is edited.
        if (f->BtnArq) {
            QVERIFY(!f->BtnArq->isEnabled());
            // Including starts an edit, which should enable attaching. The manager is the
            // exception: a new one starts with "Não" for the certificate, and that keeps the
            // button closed.
            f->BtnIncluir->click();
            QVERIFY(f->BtnArq->isEnabled() || registro == u"resp");
            // While a row is being edited BtnFechar acts as Cancelar, so the form stays open and
            // returns to browsing, where the attach button must be disabled again.
            f->BtnFechar->click();
            QVERIFY(!f->BtnArq->isEnabled());
        }
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Each row types "valores" in field order; an empty part leaves its field untouched and parts
    // left off the end are not typed. "1|99" on the policy therefore fills entity and month and
    // stops at the year. An empty "linhas" means that nothing may reach the table.
    void confirmar_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("linhas");
        // foco "*": the editing look stays (the database refused the row); empty: saved, back to browsing.
        // A column the register's dataset requires and the form does not check is refused before saving
        // with the dataset's message ("O Campo 'X' deve ser preenchido!!"), its field focused.
        // clang-format off
        QTest::newRow("doc investimento")    << "doc" << ""                             << QStringList{"Campo Investimento Obrigatório!"} << "DBEdit2" << QStringList();
        QTest::newRow("doc data")            << "doc" << "501|002 - ATA"                << QStringList{"Campo Data Obrigatório!"}         << "DataDoc" << QStringList();
        // Type is skipped but the date is given, so the form's own checks on investment and date
        // both pass and the refusal comes from the dataset, naming the column and not a caption.
        QTest::newRow("doc sem tipo")        << "doc" << "501||15032017"                << QStringList{"O Campo 'TIPODOC' deve ser preenchido!!"} << "ComboTipoDoc" << QStringList();
        QTest::newRow("doc grava")           << "doc" << "501|003 - PARECER|15032017|12|INVDOC_201703_00012.PDF" << QStringList() << "" << QStringList{"501|3|2017-03-15|12|INVDOC_201703_00012.PDF"};
        QTest::newRow("mov investimento")    << "mov" << ""                             << QStringList{"Campo Investimento Obrigatório!"} << "DBEdit2" << QStringList();
        QTest::newRow("mov data")            << "mov" << "501|1 - Saldo"                << QStringList{"Campo Data Obrigatório!"}         << "DataMov" << QStringList();
        // The number has the right shape, but its sequence part is zero, which the form refuses
        // with its own message. Compare the row further down that leaves the number out and gets
        // the dataset's message instead.
        QTest::newRow("mov autorização")     << "mov" << "501|1 - Saldo|31012017|00000/2017" << QStringList{"Campo Numero da Autorização Inválido!"} << "cxDBMaskEdit1" << QStringList();
        QTest::newRow("mov sem operação")    << "mov" << "501||31012017|00003/2017"     << QStringList{"O Campo 'TIPOOPERACAO' deve ser preenchido!!"} << "ComboTipoOpe" << QStringList();
        QTest::newRow("mov sem autorização") << "mov" << "501|3 - Resgate|31012017"     << QStringList{"O Campo 'NUMAUTORIZACAO' deve ser preenchido!!"} << "cxDBMaskEdit1" << QStringList();
        // The last four values are quota quantity, quota value, total and net worth, typed with a
        // decimal comma. They read back with a point and full scale: 1,25 becomes 1.2500000000,
        // while 1234,5678901234 keeps its ten decimals.
        QTest::newRow("mov grava")           << "mov" << "501|4 - Valorização/Desvalorização|31012017|00003/2017|1234,5678901234|1,25|1543,21|98765432,10" << QStringList() << "" << QStringList{"501|4|2017-01-31|00003/2017|1234.5678901234|1.2500000000|1543.21|98765432.10"};
        QTest::newRow("pol entidade")        << "pol" << ""                             << QStringList{"Campo Entidade Obrigatório!"}     << "DBEdit2" << QStringList();
        QTest::newRow("pol mês")             << "pol" << "1"                            << QStringList{"Campo Mês Obrigatório!"}          << "DBComboBox1" << QStringList();
        QTest::newRow("pol ano")             << "pol" << "1|99"                         << QStringList{"Campo Ano Obrigatório!"}          << "DBEdit5" << QStringList();
        QTest::newRow("pol sem tipo")        << "pol" << "1|99|2017|7||05022018"        << QStringList{"O Campo 'TIPODOC' deve ser preenchido!!"} << "ComboTipoDoc" << QStringList();
        // Here the list's empty item is chosen, where the row above never touches the list. Both
        // must count as no value and give the same refusal.
        QTest::newRow("pol item vazio")      << "pol" << "1|99|2017|7|<vazio>|05022018" << QStringList{"O Campo 'TIPODOC' deve ser preenchido!!"} << "ComboTipoDoc" << QStringList();
        QTest::newRow("pol sem data")        << "pol" << "1|99|2017|7|2 - Revisão da Política Anual" << QStringList{"O Campo 'DATADOC' deve ser preenchido!!"} << "DBEdit4" << QStringList();
        // Only the code before the dash is stored, so "2 - Revisão da Política Anual" reads back
        // as 2. The year 2017 and the document date in 2018 are separate fields and may differ.
        QTest::newRow("pol grava")           << "pol" << "1|99|2017|7|2 - Revisão da Política Anual|05022018|PAINV_201802_00007.PDF" << QStringList() << "" << QStringList{"1|99|2017|7|2|2018-02-05|PAINV_201802_00007.PDF"};
        QTest::newRow("aval ano")            << "aval" << "1|06"                        << QStringList{"Campo Ano Obrigatório!"}          << "DBEdit5" << QStringList();
        QTest::newRow("aval sem tipo")       << "aval" << "1|06|2017|7"                 << QStringList{"O Campo 'TIPOPER' deve ser preenchido!!"} << "ComboTipoPer" << QStringList();
        QTest::newRow("aval sem referência") << "aval" << "1|06|2017|7|2 - Semestral"   << QStringList{"O Campo 'PERREF' deve ser preenchido!!"} << "ComboPerRef" << QStringList();
        QTest::newRow("aval grava")          << "aval" << "1|06|2017|7|2 - Semestral|2 - Semestre|RAINV_201706_00007.PDF" << QStringList() << "" << QStringList{"1|06|2017|7|2|2|RAINV_201706_00007.PDF"};
        QTest::newRow("resp entidade")       << "resp" << ""                            << QStringList{"Campo Entidade Obrigatório!"}     << "DBentidade" << QStringList();
        QTest::newRow("resp mês")            << "resp" << "1|1001"                      << QStringList{"Campo Mês Obrigatório!"}          << "DBboxmes" << QStringList();
        // Only the year is skipped and the certificate is complete, so its message can appear only
        // if the other checks have passed. With the year checked earlier, this row could not tell
        // the order.
        QTest::newRow("resp ano por último") << "resp" << "1|1001|01||Sim|300|31122018|15|RESPINV_201701_00015.PDF" << QStringList{"Ano Obrigatório!"} << "DBano" << QStringList();
        // With "Sim", the next rows each add one value: the validity date, then the number, then
        // the name. Each refusal therefore proves that the check before it was satisfied.
        QTest::newRow("resp validade")       << "resp" << "1|1001|01|2017|Sim|300"      << QStringList{"Validade do Certificado Obrigatório!"} << "dbdata" << QStringList();
        QTest::newRow("resp documento")      << "resp" << "1|1001|01|2017|Sim|300|31122018" << QStringList{"Nº do Documento Obrigatório!"} << "DBNumdoc" << QStringList();
        QTest::newRow("resp nome")           << "resp" << "1|1001|01|2017|Sim|300|31122018|15" << QStringList{"Nome do Documento Obrigatório!"} << "DBNomeDoc" << QStringList();
        QTest::newRow("resp sem gestor")     << "resp" << "1||01|2017|Não"              << QStringList{"O Campo 'PESS_MATRICULA' deve ser preenchido!!"} << "DBresponsavel" << QStringList();
        QTest::newRow("resp com certificado") << "resp" << "1|1001|01|2017|Sim|300|31122018|15|RESPINV_201701_00015.PDF" << QStringList() << "" << QStringList{"1|1001|01|2017|S|300|2018-12-31|15|RESPINV_201701_00015.PDF"};
        // "Não" is stored as N, and the four certificate columns must be NULL, not empty strings
        // or zero. No message appears, because these fields are required only with "Sim".
        QTest::newRow("resp sem certificado") << "resp" << "1|2002|12|2017|Não"         << QStringList()                                  << ""        << QStringList{"1|2002|12|2017|N|<null>|<null>|<null>|<null>"};
        QTest::newRow("reserva entidade")    << "reserva" << ""                         << QStringList{"Campo Entidade Obrigatório!"}     << "DBentidade" << QStringList();
        // From here each reserve row adds one more value than the last, walking through the form's
        // checks in order until the final row saves.
        QTest::newRow("reserva mês")         << "reserva" << "1"                        << QStringList{"Campo Mês Obrigatório!"}          << "DBboxmes" << QStringList();
        QTest::newRow("reserva ano")         << "reserva" << "1|12"                     << QStringList{"Campo Ano Obrigatório!"}          << "DBano" << QStringList();
        QTest::newRow("reserva número")      << "reserva" << "1|12|2017"                << QStringList{"Campo Nº da Reserva Obrigatório!"} << "dbnumata" << QStringList();
        QTest::newRow("reserva ano reserva") << "reserva" << "1|12|2017|123/2016"       << QStringList{"Campo Ano da Reserva Obrigatório!"} << "dbanoreserva" << QStringList();
        QTest::newRow("reserva valor")       << "reserva" << "1|12|2017|123/2016|2016"  << QStringList{"Campo Valor da Reserva Obrigatório!"} << "dbvalor" << QStringList();
        QTest::newRow("reserva documento")   << "reserva" << "1|12|2017|123/2016|2016|10" << QStringList{"Campo Nº do Documumento Obrigatório!"} << "DBNumdoc" << QStringList();
        QTest::newRow("reserva nome")        << "reserva" << "1|12|2017|123/2016|2016|10|45" << QStringList{"Campo Nome do Documento Obrigatório!"} << "DBNomeDoc" << QStringList();
        // The typed number 123/2016 is stored as 00000000123/2016, padded to eleven digits before
        // the slash, and 1500,50 reads back as 1500.50.
        QTest::newRow("reserva grava")       << "reserva" << "1|12|2017|123/2016|2016|1500,50|45|RESC_201612_00045.PDF" << QStringList() << "" << QStringList{"1|12|2017|00000000123/2016|2016|1500.50|45|RESC_201612_00045.PDF"};
        // clang-format on
    }
    void confirmar()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, foco);
        QFETCH(QStringList, linhas);
        // The seed row of the register is removed so that what is read afterwards is only what
        // this case saved, and the grid counts below can be exact.
        QVERIFY(limpar());
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        // Filling goes through the widgets in field order, so the checks made on leaving a field
        // also take part. That is how the reserve number gets its zeros before saving.
        preencherEmOrdem(*f, valores);
        f->BtnConfirma->click();
        // Reading the messages also takes them, so a later comparison in the same case sees only
        // what was raised after this point.
        QCOMPARE(m_amb.mensagens(), mensagens);
        // An expected focus means the save was refused and the form must still be editing; an
        // empty one means it was saved and the form is back to browsing.
        QCOMPARE(f->editando(), !foco.isEmpty());
        if (!foco.isEmpty() && foco != u"*")
            QCOMPARE(focado(), foco);
        QCOMPARE(gravadasRppsDoc(registro), linhas);
        // Neither path may leave a transaction open, since it could hold locks that affect later
        // work on the same tables.
        QVERIFY(!m_amb.dm().emTransacao());
        if (linhas.isEmpty()) {
            // Cancelar leaves nothing pending.
            f->BtnFechar->click();
            QVERIFY(!f->editando());
            QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
            QCOMPARE(f->DBGrid1->modelo()->rowCount(), 0);
            return;
        }
        // The row is read again with the key the database gave it, then deleted.
        const TabelaMemoria &t = f->cadeia().tabela();
        // The table was emptied first, so exactly one row can be here, and row 0 below is the one
        // just saved.
        QCOMPARE(t.quantidade(), 1);
        // A positive key shows that the form picked up the value assigned by the database and not
        // a placeholder. The delete that follows acts on this row.
        QVERIFY(t.inteiro(0, QStringLiteral("CODIGO")) > 0);
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        m_amb.notificador.respostas = {Botao::Sim};
        f->BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?"}));
        QVERIFY(gravadasRppsDoc(registro).isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // On a database whose column allows NULL the row would be stored without the value its register's
    // dataset requires: the dataset's message comes before anything is saved, the field focused, and
    // nothing reaches the table.
    void obrigatorioComColunaNula_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("doc tipo")         << "doc" << "TIPODOC"        << "501||15032017|12"          << "ComboTipoDoc";
        // The operation is skipped while date and number are filled, so TIPOOPERACAO is the only
        // required column left empty and the one named in the message.
        QTest::newRow("mov operação")     << "mov" << "TIPOOPERACAO"   << "501||31012017|00003/2017"  << "ComboTipoOpe";
        QTest::newRow("mov autorização")  << "mov" << "NUMAUTORIZACAO" << "501|3 - Resgate|31012017"  << "cxDBMaskEdit1";
        QTest::newRow("pol tipo")         << "pol" << "TIPODOC"        << "1|99|2017|7||05022018"     << "ComboTipoDoc";
        QTest::newRow("aval referência")  << "aval" << "PERREF"        << "1|06|2017|7|2 - Semestral" << "ComboPerRef";
        // "Não" removes the need for certificate data, which leaves the registration as the single
        // empty required value.
        QTest::newRow("resp gestor")      << "resp" << "PESS_MATRICULA" << "1||01|2017|Não"           << "DBresponsavel";
        // clang-format on
    }
    // Works on the schema before the form is opened. With the NOT NULL constraint gone the server
    // would accept the row, so a refusal can come only from the dataset's own check.
    void obrigatorioComColunaNula()
    {
        QFETCH(QString, registro);
        QFETCH(QString, coluna);
        QFETCH(QString, valores);
        QFETCH(QString, foco);
        QVERIFY2(m_amb.ddl({QStringLiteral("ALTER TABLE %1 ALTER %2 DROP NOT NULL")
                                .arg(tabelaDeRppsDoc(registro), coluna)}),
                 qPrintable(m_amb.motivo));
        // The seed row must go, or the check below that nothing was stored would fail on it.
        QVERIFY(limpar());
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        // Discards whatever was raised while filling the fields, so the next comparison covers
        // Confirmar alone.
        m_amb.mensagens();
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("O Campo '%1' deve ser preenchido!!").arg(coluna)});
        QVERIFY(f->editando());
        QCOMPARE(focado(), foco);
        QVERIFY(gravadasRppsDoc(registro).isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
        f->BtnFechar->click();
        // Cancelling must also drop the row under edit from the change log; otherwise a later save
        // could send it.
        QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
    }

    // A row the database refuses on saving and a delete it refuses: the messages, the editing look kept
    // after the refused save, nothing pending after Cancelar, and the refused row back in the grid.
    void recusados_data()
    {
        QTest::addColumn<QString>("registro");
        // The register key doubles as the name of the data row, so a failure report says which
        // form it was.
        for (const char *r : {"doc", "mov", "pol", "aval", "resp", "reserva"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void recusados()
    {
        QFETCH(QString, registro);
        const QString tabela = tabelaDeRppsDoc(registro);
        // The statements depend on each other: the trigger refers to the exception, so that must
        // exist first, and the grant to PUBLIC lets the form's database user raise it. The trigger
        // fires on insert and delete but not on update, which covers both halves of the case.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR %1 BEFORE INSERT OR DELETE AS "
                                           "BEGIN EXCEPTION E_RECUSA; END")
                                .arg(tabela)}),
                 qPrintable(m_amb.motivo));
        // Taken after the trigger is created but before the form acts; the seed row was inserted
        // by init, before the trigger could refuse it. It is compared again at the end to show
        // that neither attempt changed the table.
        const QStringList antes = gravadasRppsDoc(registro);
        QCOMPARE(antes.size(), 1); // the case's row
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        // A line that passes the form's checks is needed here; with an incomplete one the form
        // would refuse first and the trigger would never run.
        preencherEmOrdem(*f, linhaValidaRppsDoc(registro));
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Registro!"}));
        // The typed values stay on screen after the refusal, so the user can correct them, but the
        // transaction must already be closed.
        QVERIFY(f->editando());
        QVERIFY(!m_amb.dm().emTransacao());
        f->BtnFechar->click();
        QVERIFY(!f->editando());
        QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
        // One row means that the refused insert left the grid on Cancelar and the seed row stayed.
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);

        // The refused delete gives two messages in order, the question and then the error. The row
        // must return to the grid with no pending deletion, or the next save would try it again.
        m_amb.notificador.respostas = {Botao::Sim};
        f->BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Registro!"}));
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);
        QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(gravadasRppsDoc(registro), antes);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // The months each register lists are those under which some load sends its file: the policy's also go
    // in the initial load ("99"), the others only in the monthly loads; the planning load's "00" in none.
    void mesesDaCarga_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("meses");
        QTest::addColumn<QString>("dica");
        // Written once and used by the four registers; the policy puts "99," in front, so the
        // initial load is expected at the top of its list.
        const QString mensais = QStringLiteral("01,02,03,04,05,06,07,08,09,10,11,12");
        // clang-format off
        QTest::newRow("política")    << "pol"     << "99," + mensais << "99 Carga Inicial, 01 a 12 Mês da Carga";
        QTest::newRow("avaliação")   << "aval"    << mensais         << "01 a 12 Mês da Carga Mensal";
        QTest::newRow("responsável") << "resp"    << mensais         << "01 a 12 Mês da Carga Mensal";
        QTest::newRow("reserva")     << "reserva" << mensais         << "01 a 12 Mês da Carga Mensal";
        // clang-format on
    }
    void mesesDaCarga()
    {
        QFETCH(QString, registro);
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        // The control is looked up by column name because the generic forms have no member for it.
        // The cast gives null if the month is not a combo box, which the next check catches.
        const auto *mes = qobject_cast<QComboBox *>(f->controle(QStringLiteral("MES")));
        QVERIFY(mes);
        // QTEST compares directly with the named data column, so these two need no QFETCH.
        QTEST(itens(mes).join(QLatin1Char(',')), "meses");
        QTEST(mes->toolTip(), "dica");
    }

    // A row kept under a period that no load sends (stored before the register refused it) shows as it is
    // kept; saving it refuses the period in a box that says which loads send the file, the field focused and
    // nothing saved; with a period a load sends, it saves. The year must be the open exercise's: next
    // year's policy goes in the next exercise's database.
    void periodoSemCarga_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("guardado"); // the row's MES as another program kept it
        QTest::addColumn<QString>("ano");      // typed before Confirmar; empty: as kept
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("corrigido"); // "MES=..." or "ANO=..."
        QTest::addColumn<QString>("gravado");   // MES|ANO read back
        // The shared ending of the three messages for registers sent only in the monthly load. The
        // policy has its own text, because it also goes in the initial load.
        const QString soMensal = QStringLiteral(": ele vai só na CARGA MENSAL (meses 01 a 12).");
        // clang-format off
        QTest::newRow("avaliação 99") << "aval"    << "99" << "" << "Campo Mês Inválido!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo RPPS_REL_AVALIACAO_INVEST" + soMensal << "DBComboBox1" << "MES=03" << "03|2017";
        // The second line of the message depends on the period: 00 names the planning documents
        // and 99 the initial load. The corrected month is saved with the year left as it was,
        // giving "12|2017".
        QTest::newRow("responsável 00") << "resp" << "00" << "" << "Campo Mês Inválido!\rO mês 00 é o das PEÇAS DE PLANEJAMENTO, que não enviam o arquivo RPPS_RESPONSAVEL_INVESTIMENTO" + soMensal << "DBboxmes" << "MES=12" << "12|2017";
        QTest::newRow("reserva 99")   << "reserva" << "99" << "" << "Campo Mês Inválido!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo RPPS_RESERVAS_CONSTITUIDAS" + soMensal << "DBboxmes" << "MES=02" << "02|2017";
        QTest::newRow("política 00")  << "pol"     << "00" << "" << "Campo Mês Inválido!\rO mês 00 é o das PEÇAS DE PLANEJAMENTO, que não enviam o arquivo RPPS_POLITICA_ANUAL_INVEST: ele vai na CARGA INICIAL (mês 99) e na CARGA MENSAL (meses 01 a 12)." << "DBComboBox1" << "MES=99" << "99|2017";
        // Month 12 is valid for the policy, so only the year can be refused: 2018 is typed while
        // the database belongs to exercise 2017. Putting 2017 back is enough to save.
        QTest::newRow("política de 2018 em dezembro") << "pol" << "12" << "2018" << "Campo Ano Inválido!\rAs cargas deste banco enviam só os registros do exercício 2017: um registro do exercício 2018 vai nas cargas do banco do exercício 2018." << "DBEdit5" << "ANO=2017" << "12|2017";
        // clang-format on
    }
    void periodoSemCarga()
    {
        QFETCH(QString, registro);
        QFETCH(QString, guardado);
        QFETCH(QString, ano);
        QFETCH(QString, foco);
        QFETCH(QString, corrigido);
        const QString tabela = tabelaDeRppsDoc(registro);
        // The period is written past the form, since the form itself would not accept it. Every
        // row of the table is updated, which here is the single seed row.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE %1 SET MES = ?").arg(tabela), {guardado}),
                 QVariant(true));
        // Reads the stored period on each call, so the same lambda serves before and after the
        // correction. It joins month and year as "03|2017".
        const auto periodo = [&tabela] {
            return AmbienteTelas::linhas(QStringLiteral("SELECT MES, ANO FROM %1").arg(tabela));
        };
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        auto *mes = qobject_cast<QComboBox *>(f->controle(QStringLiteral("MES")));
        // The kept month must show even though the list does not offer it, so that opening an old
        // row does not silently change its value.
        QCOMPARE(mes->currentText(), guardado);
        f->BtnAlterar->click();
        if (!ano.isEmpty())
            digitar(edit(*f, "ANO"), ano);

        // Installed before the click, so the box raised by the refusal goes through it; the count
        // read afterwards must be one.
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QFETCH(QString, mensagem);
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        QCOMPARE(caixas.comFoco, 1);
        QVERIFY(f->editando());
        // Closing a box gives activation back to the form through the event loop, so the focus is
        // polled until it arrives instead of being compared at once.
        QTRY_COMPARE(focado(), foco); // once the form is active again
        // The table still holds the kept month and 2017. In the 2018 row this shows that the typed
        // year was not saved.
        QCOMPARE(periodo(), QStringList{guardado + QStringLiteral("|2017")});
        QVERIFY(!m_amb.dm().emTransacao());

        // The correction is given as "COLUMN=value", so just that field changes and the rest of
        // the row is saved as it stood.
        preencher(*f, corrigido);
        QTest::mouseClick(f->BtnConfirma, Qt::LeftButton);
        QVERIFY(m_amb.mensagens().isEmpty());
        QVERIFY(!f->editando());
        QTEST(periodo().join(QString()), "gravado");
    }

    // The document types are the court's table: three-digit code, " - ", description; the stored code
    // shows its item when a row is shown.
    void tiposDeDocumentoDaTabela()
    {
        TFrmRPPSInvestDoc f;
        mostrar(f);
        QCOMPARE(itens(f.ComboTipoDoc),
                 QStringList({"001 - POLÍTICA DE INVESTIMENTOS", "002 - ATA", "003 - PARECER"}));
        // The seed document has type 1, which has to be matched to the item written with three
        // digits.
        QCOMPARE(f.ComboTipoDoc->currentText(), QStringLiteral("001 - POLÍTICA DE INVESTIMENTOS"));
        f.BtnAlterar->click();
        // Index 2 is "003 - PARECER". It is saved as the number 3, without the zeros, and the
        // read-back list must find the same item again.
        f.ComboTipoDoc->setCurrentIndex(2);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT TIPODOC FROM TCEMT_INVEST_DOC")),
                 QStringList({"3"}));
        QCOMPARE(f.ComboTipoDoc->currentText(), QStringLiteral("003 - PARECER"));
    }

    // Leaving the investment field with a code TCEMT_INVEST lacks (a quote in it) opens "Pesquisar
    // Investimentos"; the choice writes its code. A code that exists passes.
    void investimentoAoSair_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::newRow("documento") << "doc";
        QTest::newRow("movimento") << "mov";
    }
    void investimentoAoSair()
    {
        QFETCH(QString, registro);
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        QLineEdit *codigo = edit(*f, "CODIGOINVEST");
        // The two registers name their date column differently; the widget serves only as the
        // place the focus goes to.
        QWidget *data =
            f->controle(registro == u"doc" ? QStringLiteral("DATADOC") : QStringLiteral("DATAMOV"));
        // The quote would break an SQL statement built by joining text, so reaching the search
        // without an error message shows that the value was handled as data.
        digitar(codigo, QStringLiteral("5'01"));
        QString titulo;
        int linhas = 0;
        // Must be registered before the field is left: the dialog is modal and runs inside that
        // step, so there is no later point at which to answer it.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&](TFrmPesquisar *d) {
            titulo = d->titulo();
            linhas = d->CdsPesquisa().quantidade();
            // The row is found by investment number, while the field must receive its code. That
            // separates the displayed column from the returned one.
            d->grade()->irParaLinha(
                d->CdsPesquisa().localizar(QStringLiteral("NUM_INVEST"), QStringLiteral("00501/2017")));
            d->confirmar();
        });
        sair(codigo, data);
        QCOMPARE(titulo, QStringLiteral("Pesquisar Investimentos"));
        // Both seeded investments are offered, so the invalid text typed in the field does not
        // narrow the list.
        QCOMPARE(linhas, 2);
        QCOMPARE(codigo->text(), QStringLiteral("501"));
        QVERIFY(m_amb.mensagens().isEmpty());
        // The dialog took the active window. The form has to be active again, or the focus change
        // of the second leaving would not happen as it does for a user.
        QApplication::setActiveWindow(f.get());
        // Cleared so that the second leaving, now with 501 in the field, is judged by itself: a
        // title here would mean that a valid code opened the search.
        titulo.clear();
        sair(codigo, data);
        QVERIFY(titulo.isEmpty());
    }

    // The authorisation number is checked when the field is left: refused with its message and the focus
    // back, or rewritten as number/year.
    void autorizacaoAoSair()
    {
        TFrmCadastro f(descricaoRPPSInvestMov());
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *numero = edit(f, "NUMAUTORIZACAO");
        // Right format but sequence zero, so the refusal concerns the value and not the shape.
        digitar(numero, QStringLiteral("00000/2017"));
        sair(numero, edit(f, "QTDEQUOTA"));
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Numero da Autorização Inválido!"}));
        // The focus was sent to the quota field, and the check brought it back.
        QCOMPARE(focado(), QStringLiteral("cxDBMaskEdit1"));
        // Non-zero sequence: accepted without a message, and the text, already in the number/year
        // form, stays as typed.
        digitar(numero, QStringLiteral("00012/2017"));
        sair(numero, edit(f, "QTDEQUOTA"));
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(numero->text(), QStringLiteral("00012/2017"));
    }

    // The attachment names: from the document date, or from the year and load month of the row; the file
    // copied into NOTAS under that name.
    void anexos_data()
    {
        // The values stop where the file name field begins, because that field is what attaching
        // must fill.
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("nome");
        // clang-format off
        QTest::newRow("documento") << "doc"     << "501|002 - ATA|15032017|12"           << "INVDOC_201703_00012.PDF";
        // The name carries 201802 from the document date 05022018, not 201801 from the row's year
        // and month. The number 7 is padded to five digits.
        QTest::newRow("política")  << "pol"     << "1|01|2018|7|1 - Política Anual|05022018" << "PAINV_201802_00007.PDF";
        // This register has no document date, so 2017 and month 06 give 201706.
        QTest::newRow("avaliação") << "aval"    << "1|06|2017|7"                         << "RAINV_201706_00007.PDF";
        // The certificate's validity is 31122018, but the name uses the row's own period, 2017 and
        // 01. Only the number 15 comes from the certificate's fields.
        QTest::newRow("gestor")    << "resp"    << "1|1001|01|2017|Sim|300|31122018|15"  << "RESPINV_201701_00015.PDF";
        // The load period is 12 of 2017, yet the name says 201612: the month comes from the load
        // and the year is the reserve's 2016.
        QTest::newRow("reserva")   << "reserva" << "1|12|2017|123/2016|2016|1500|45"     << "RESC_201612_00045.PDF";
        // clang-format on
    }
    void anexos()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QString, nome);
        // The chosen file lies in the case's own folder under another name, so finding the
        // expected name in NOTAS proves both the copy and the renaming.
        const QString pdf = criarPdf(m_amb.pasta() + QStringLiteral("escolhido.pdf"));
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        QVERIFY(f->BtnArq->isEnabled());
        // Called directly with the path, which skips the file dialog that the button would open.
        f->anexarArquivo(pdf);
        QVERIFY(m_amb.mensagens().isEmpty());
        // The file name field is taken from the form's description, so one line serves registers
        // whose widgets are named differently.
        QCOMPARE(f->textoControle(f->descricao().anexo.campoArquivo), nome);
        QVERIFY(QFile::exists(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS/") + nome));
    }

    // The checks before the copy: the document number first, then the date (documents, policy, manager);
    // the evaluation asks for the year; the reserves check only the number.
    void anexoPedeOsCampos_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("documento número") << "doc"  << "501"            << "Necessário informar o Numero do Documento primeiramente." << "DBEdit4";
        // Type and date are skipped and the number 12 is given: the number check passes and the
        // date is the next thing asked for.
        QTest::newRow("documento data")   << "doc"  << "501|||12"       << "Necessário informar a Data do Documento primeiramente."   << "DataDoc";
        // The year is filled, but the policy's name is built from the document date, so the year
        // does not replace it.
        QTest::newRow("política data")    << "pol"  << "1|01|2018|7"    << "Necessário informar a Data do Documento primeiramente."   << "DBEdit4";
        // Entity, month and number are given and only the year is blank. It is part of the name,
        // so attaching cannot go on.
        QTest::newRow("avaliação ano")    << "aval" << "1|06||7"        << "Necessário informar o Ano primeiramente."                 << "DBEdit5";
        QTest::newRow("gestor validade")  << "resp" << "1|1001|01|2017|Sim||| 15" << "Necessário informar a Data do Documento primeiramente." << "dbdata";
        // Several fields are still empty here, but attaching complains only about the number; the
        // others are left for Confirmar.
        QTest::newRow("reserva número")   << "reserva" << "1|12"        << "Necessário informar o Numero do Documento primeiramente." << "DBNumdoc";
        // clang-format on
    }
    void anexoPedeOsCampos()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        const QString pdf = criarPdf(m_amb.pasta() + QStringLiteral("escolhido.pdf"));
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        f->anexarArquivo(pdf);
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        QCOMPARE(focado(), foco);
        // The folder may not exist yet or may exist with nothing in it. Either state means that no
        // file was copied before the refusal.
        QVERIFY(!QDir(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS")).exists() ||
                QDir(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS")).isEmpty());
    }

    // The reference periods follow the kind: four quarters or two half-years; another kind leaves no
    // reference chosen; a half-yearly row with reference 3, none of the half-years, shows it as stored.
    void referenciasDaAvaliacao()
    {
        // Stores a pair the form's lists do not offer: kind 2, half-yearly, with reference 3.
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("UPDATE TCEMT_RPPS_AVAL SET TIPOPER = '2', PERREF = '3'")),
            QVariant(true));
        TFrmRPPSAval f;
        mostrar(f);
        QCOMPARE(f.ComboTipoPer->currentText(), QStringLiteral("2 - Semestral"));
        // The stored 3 is added as a bare item after the two half-years, so the row shows what it
        // holds.
        QCOMPARE(itens(f.ComboPerRef), QStringList({"1 - Semestre", "2 - Semestre", "3"}));
        QCOMPARE(f.ComboPerRef->currentText(), QStringLiteral("3"));
        f.BtnAlterar->click();
        // Index 0 is the quarterly kind. The list is rebuilt with four quarters and the extra item
        // goes; although a third quarter now exists, nothing is selected for the user.
        f.ComboTipoPer->setCurrentIndex(0);
        QCOMPARE(itens(f.ComboPerRef),
                 QStringList({"1 - Trimestre", "2 - Trimestre", "3 - Trimestre", "4 - Trimestre"}));
        QCOMPARE(f.ComboPerRef->currentIndex(), -1);
        // Index 2 is "3 - Trimestre", stored as the digit 3, so the row reads back as "1|3".
        f.ComboPerRef->setCurrentIndex(2);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(
            AmbienteTelas::linhas(QStringLiteral("SELECT TRIM(TIPOPER), TRIM(PERREF) FROM TCEMT_RPPS_AVAL")),
            QStringList({"1|3"}));
        QCOMPARE(f.ComboPerRef->currentText(), QStringLiteral("3 - Trimestre"));
        // The empty kind keeps the references as they are.
        f.BtnAlterar->click();
        // Index 2 is the empty kind, which gives no list to switch to, so the four quarters stay.
        f.ComboTipoPer->setCurrentIndex(2);
        QCOMPARE(f.ComboPerRef->count(), 4);
    }

    // Another kind leaves PERREF as it is: the list shows no item and Confirmar keeps the row's reference,
    // or the one chosen before the kind changed.
    void tipoMudadoMantemAReferencia()
    {
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("UPDATE TCEMT_RPPS_AVAL SET TIPOPER = '1', PERREF = '3'")),
            QVariant(true));
        TFrmRPPSAval f;
        mostrar(f);
        QCOMPARE(f.ComboPerRef->currentText(), QStringLiteral("3 - Trimestre"));
        f.BtnAlterar->click();
        // Going from quarterly to half-yearly clears the selection, but only on screen; the row
        // still holds 3.
        f.ComboTipoPer->setCurrentIndex(1);
        QCOMPARE(f.ComboPerRef->currentIndex(), -1);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        // The pair "2|3" shows that saving with no item selected did not blank the reference.
        QCOMPARE(
            AmbienteTelas::linhas(QStringLiteral("SELECT TRIM(TIPOPER), TRIM(PERREF) FROM TCEMT_RPPS_AVAL")),
            QStringList({"2|3"}));
        f.BtnAlterar->click();
        // After that save the list is the two half-years plus the bare 3, so index 1 means
        // reference 2.
        f.ComboPerRef->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice. It is emitted by hand so that the choice reaches the row before the kind changes
        // and clears the list.
        emit f.ComboPerRef->activated(1);
        f.ComboTipoPer->setCurrentIndex(0);
        QCOMPARE(f.ComboPerRef->currentIndex(), -1);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        // Reference 2, chosen under the old kind, survives the change to quarterly and is stored
        // as "1|2".
        QCOMPARE(
            AmbienteTelas::linhas(QStringLiteral("SELECT TRIM(TIPOPER), TRIM(PERREF) FROM TCEMT_RPPS_AVAL")),
            QStringList({"1|2"}));
    }

    // A new manager starts with "Não" and the certificate's fields closed; "Sim" opens them.
    void certificadoAbreOsCampos()
    {
        TFrmRPPSResp f;
        mostrar(f);
        auto *grupo = f.findChild<GrupoRadioCadastro *>(QStringLiteral("dbrg_certificado"));
        QVERIFY(grupo);
        // While browsing the group is disabled but must still show the stored answer; button 0 is
        // "Sim" and button 1 is "Não".
        QVERIFY(!grupo->isEnabled());
        QVERIFY(grupo->botoes()[0]->isChecked()); // the case's manager has a certificate
        f.BtnIncluir->click();
        QVERIFY(grupo->isEnabled());
        QVERIFY(grupo->botoes()[1]->isChecked());
        // The four fields that belong to the certificate. The attach button and the institution's
        // search button are checked apart, since they are not column controls.
        for (const char *c : {"CODIF", "DATAVALCERT", "NUMDOC", "NOMEARQ"})
            QVERIFY2(!f.controle(QLatin1String(c))->isEnabled(), c);
        QVERIFY(!f.BtnArq->isEnabled() && !f.botaoPesquisa(QStringLiteral("CODIF"))->isEnabled());
        // A real click, not just a changed state, so that the form's reaction to the choice runs
        // and opens the fields.
        grupo->botoes()[0]->click();
        QCOMPARE(f.textoControle(QStringLiteral("POSSUICERT")), QStringLiteral("Sim"));
        for (const char *c : {"CODIF", "DATAVALCERT", "NUMDOC", "NOMEARQ"})
            QVERIFY2(f.controle(QLatin1String(c))->isEnabled(), c);
        QVERIFY(f.BtnArq->isEnabled() && f.botaoPesquisa(QStringLiteral("CODIF"))->isEnabled());
        // Cancelling closes the fields again, even though "Sim" had been chosen and the seed
        // manager has a certificate.
        f.BtnFechar->click();
        QVERIFY(!f.controle(QStringLiteral("CODIF"))->isEnabled());
    }

    // A row without the choice cannot be saved; "Não" empties what the certificate had.
    void certificadoObrigatorioENaoEsvazia()
    {
        // Removes only the answer. The certificate's institution, date, number and file name stay
        // in the row, which is what gives "Não" something to empty later.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE TCEMT_RPPS_RESP SET POSSUICERT = NULL")),
                 QVariant(true));
        TFrmRPPSResp f;
        mostrar(f);
        f.BtnAlterar->click();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Possui Certificado Obrigatório!"}));
        auto *grupo = f.findChild<GrupoRadioCadastro *>(QStringLiteral("dbrg_certificado"));
        // The focus lands on a radio button inside the group, not on the group itself, so the
        // check is for an ancestor.
        QVERIFY(grupo->isAncestorOf(QApplication::focusWidget()));
        grupo->botoes()[1]->click();
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        // The 300, the date, the 15 and the file name of the seed row are now NULL, while entity,
        // registration and period are unchanged.
        QCOMPARE(gravadasRppsDoc(QStringLiteral("resp")),
                 QStringList({"1|2002|01|2017|N|300|<null>|<null>|<null>"}));
    }

    // Leaving the manager blank, or with a registration TCEMT_RESP lacks (a quote in it), opens "Pesquisar
    // Responsável "; the choice fills the registration and the name.
    void gestorAoSair_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::newRow("em branco") << "";
        QTest::newRow("com aspas") << "10'01";
    }
    void gestorAoSair()
    {
        QFETCH(QString, digitado);
        TFrmRPPSResp f;
        mostrar(f);
        f.BtnIncluir->click();
        // A blank counts as invalid here, unlike a field that is simply skipped, so both data rows
        // must open the search.
        digitar(f.DBresponsavel, digitado);
        QString titulo;
        // The handler picks registration 2002, so the field and the name label can be compared
        // with fixed values whatever was typed.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(
                d->CdsPesquisa().localizar(QStringLiteral("PESS_MATRICULA"), QStringLiteral("2002")));
            d->confirmar();
        });
        sair(f.DBresponsavel, f.controle(QStringLiteral("MES")));
        QCOMPARE(titulo, QStringLiteral("Pesquisar Responsável "));
        QCOMPARE(f.DBresponsavel->text(), QStringLiteral("2002"));
        // The name is filled from the chosen row next to the registration, so the label and the
        // field must agree.
        QCOMPARE(f.LabForFun->text(), QStringLiteral("MARIA APARECIDA SOUZA"));
        QApplication::setActiveWindow(&f);
        titulo.clear();
        // With 2002 in the field the lookup succeeds, and leaving it again must not open a second
        // dialog.
        sair(f.DBresponsavel, f.controle(QStringLiteral("MES")));
        QVERIFY(titulo.isEmpty());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The certifying institution must be a supplier of type "01": a person (301), or a code with a quote,
    // opens "Pesquisar Fornecedor ".
    void instituicaoAoSair_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("pesquisa");
        QTest::newRow("tipo 01") << "300" << false;
        // The code is one the register of suppliers may well hold, but its type is not "01", so
        // existing is not enough to pass.
        QTest::newRow("pessoa") << "301" << true;
        QTest::newRow("com aspas") << "3'00" << true;
    }
    void instituicaoAoSair()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, pesquisa);
        TFrmRPPSResp f;
        mostrar(f);
        f.BtnIncluir->click();
        // Needed first: with the default "Não" the institution field is disabled and could not be
        // typed into or left.
        f.findChild<GrupoRadioCadastro *>(QStringLiteral("dbrg_certificado"))->botoes()[0]->click();
        QLineEdit *codif = edit(f, "CODIF");
        digitar(codif, digitado);
        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("CODIGO"), 300));
            d->confirmar();
        });
        sair(codif, f.controle(QStringLiteral("NUMDOC")));
        // For the accepted code 300 no dialog opens, the title stays empty and the field keeps
        // what was typed. In the other rows the handler's choice replaces it with 300.
        QCOMPARE(titulo, pesquisa ? QStringLiteral("Pesquisar Fornecedor ") : QString());
        QCOMPARE(codif->text(), pesquisa ? QStringLiteral("300") : digitado);
        if (pesquisa)
            QCOMPARE(f.LabForFin->text(), QStringLiteral("DISTRIBUIDORA PANTANAL LTDA"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Leaving the year checks the entity again (manager and reserves); the year takes digits only.
    void anoConfereEntidade_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::newRow("gestor") << "resp";
        QTest::newRow("reserva") << "reserva";
    }
    void anoConfereEntidade()
    {
        QFETCH(QString, registro);
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        // An entity the lookup rejects, as the search opened below shows.
        digitar(edit(*f, "ENTIDADE"), QStringLiteral("9"));
        QLineEdit *ano = edit(*f, "ANO");
        // The letter is dropped while typing, so "20a17" becomes 2017 and the year itself gives no
        // reason for a refusal.
        digitar(ano, QStringLiteral("20a17"));
        QCOMPARE(ano->text(), QStringLiteral("2017"));
        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("EMPRESA"), 2));
            d->confirmar();
        });
        // The focus leaves the year, not the entity, so the search that opens comes from the
        // year's own check; its choice, 2, is written to the entity field.
        sair(ano, f->controle(QStringLiteral("MES")));
        QCOMPARE(titulo, QStringLiteral("Pesquisar Entidades"));
        QCOMPARE(f->textoControle(QStringLiteral("ENTIDADE")), QStringLiteral("2"));
    }

    // The manager form moves on Enter only; the reserve form leaves the arrows out of the entity field alone.
    void setasPorFormulario_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("move");
        // clang-format off
        QTest::newRow("gestor: seta abaixo")        << "resp"    << "ANO"          << int(Qt::Key_Down)   << false;
        QTest::newRow("gestor: seta acima")         << "resp"    << "ANO"          << int(Qt::Key_Up)     << false;
        // NUMDOC is one of the certificate's fields, so this row works only because the test
        // answers "Sim" first.
        QTest::newRow("gestor: Enter")              << "resp"    << "NUMDOC"       << int(Qt::Key_Return) << true;
        // The entity is the one reserve field here that must ignore the arrows; the rows below
        // show two others that follow them.
        QTest::newRow("reserva: entidade, abaixo")  << "reserva" << "ENTIDADE"     << int(Qt::Key_Down)   << false;
        QTest::newRow("reserva: entidade, acima")   << "reserva" << "ENTIDADE"     << int(Qt::Key_Up)     << false;
        QTest::newRow("reserva: ano, abaixo")       << "reserva" << "ANORESERVA"   << int(Qt::Key_Down)   << true;
        QTest::newRow("reserva: valor, acima")      << "reserva" << "VALORRESERVA" << int(Qt::Key_Up)     << true;
        // clang-format on
    }

    // Compares only whether the focus left the field, not where it went, so a change in tab order
    // does not matter.
    void setasPorFormulario()
    {
        QFETCH(QString, registro);
        QFETCH(QString, coluna);
        QFETCH(int, tecla);
        QFETCH(bool, move);
        auto f = criarRppsDoc(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        if (registro == u"resp") // "Sim" opens the certificate's fields
            f->findChild<GrupoRadioCadastro *>(QStringLiteral("dbrg_certificado"))->botoes()[0]->click();
        QWidget *campo = f->controle(coluna);
        QVERIFY(campo && campo->isEnabled());
        // The focus is set and events are processed before the key, and the next check makes sure
        // of it; otherwise a field that never had the focus would look like one that moved.
        campo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), campo);
        QTest::keyClick(campo, Qt::Key(tecla));
        QCOMPARE(QApplication::focusWidget() != campo, move);
    }

    // The reserve number is completed with zeros when the field is left.
    void numeroDaReserva()
    {
        TFrmRPPSReserva f;
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *numero = edit(f, "NUMATA");
        // Both parts are completed with zeros, the sequence to eleven digits and the year to four.
        // The two-digit 17 therefore becomes 0017, not 2017.
        digitar(numero, QStringLiteral("123/17"));
        sair(numero, edit(f, "ANORESERVA"));
        QCOMPARE(numero->text(), QStringLiteral("00000000123/0017"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }
};

} // namespace

// Generates the main function with a QApplication, which the widgets need. The moc output is
// included below it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstRPPSDocumentos)
#include "tst_rppsdocumentos.moc"
