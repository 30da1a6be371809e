// The registers of the own pension fund's public bonds on a copy of the template database: bonds,
// custodians, documents and movements. Required fields in their order and messages, a good row saved, read
// back and deleted (typed text with a quote), a save and a delete the database refuses with nothing lost,
// the movement without authorisation refused by the database, the exit checks and searches of the
// entity, broker, custodian and bond (quotes in the typed codes), the authorisation number completed, blank
// rates, the bond types of the court table stored by code with their description, the description
// written into the first bond of each type, the document types 120 to 122, and the PDFs copied into NOTAS.
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "UListaManual.h"
#include "URPPSTitulo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{

// The three child tables come before TCEMT_RPPS_TITULO, because fixtura() empties them in this
// order and the child rows carry the bond's code in CODIGOTITULO. Keep the bond table last.
const char *const TABELAS_TITULOS[] = {"TCEMT_RPPS_TITULO_CUSTO", "TCEMT_RPPS_TITULO_DOC",
                                       "TCEMT_RPPS_TITULO_MOV", "TCEMT_RPPS_TITULO"};

// Maps the short register key of the data rows to its form, returned as the common base so one
// test body can drive all four. The caller owns the form, which is destroyed at the end of the
// test function.
std::unique_ptr<TFrmCadastroTitulo> criarTitulo(const QString &registro)
{
    if (registro == u"titulo")
        return std::make_unique<TFrmRPPSTitulo>();
    if (registro == u"cust")
        return std::make_unique<TFrmRPPSTitulo_Custodiante>();
    if (registro == u"doc")
        return std::make_unique<TFrmRPPSTitulo_Doc>();
    // A key other than "titulo", "cust" or "doc" ends up here, so a mistyped key in a data row
    // opens the movements and not an error.
    return std::make_unique<TFrmRPPSTitulo_Mov>();
}

// An unknown key gives an empty string, which would leave the SQL built from it without a table
// name.
QString tabelaDeTitulo(const QString &registro)
{
    static const QHash<QString, QString> t{{"titulo", "TCEMT_RPPS_TITULO"},
                                           {"cust", "TCEMT_RPPS_TITULO_CUSTO"},
                                           {"doc", "TCEMT_RPPS_TITULO_DOC"},
                                           {"mov", "TCEMT_RPPS_TITULO_MOV"}};
    return t.value(registro);
}

// The register's rows other than those the fixture keeps (bond 501, child rows 601), as another user.
QStringList gravadasTitulo(const QString &registro)
{
    // The column order of each SELECT is the order of the expected rows in confirmar_data(), whose
    // fields are joined with "|". Prices and rates are cast to text so they compare with the
    // column's own decimals: a typed 31251,2 is read back as 31251.20. A column added here has to
    // be added to the expected rows too.
    static const QHash<QString, QString> sql{
        {"titulo",
         "SELECT ENTIDADE, MES, ANO, NUMTITULO, TIPOTITULO, DATAEMISSAO, DATAVCTO, DATANEG, CODIF, "
         "QTDCOMPRA, "
         "CAST(PRECOCOMPRA AS VARCHAR(30)), CAST(PRECOREFERENCIA AS VARCHAR(30)), CAST(PRECOATUAL AS "
         "VARCHAR(30)), CAST(TAXAJURO AS VARCHAR(30)), CAST(TAXAJUROOPE AS VARCHAR(30)), TIPOOPE, "
         "TIPOTITULONOME "
         "FROM TCEMT_RPPS_TITULO WHERE CODIGO <> 501"},
        {"cust",
         "SELECT MES, ANO, NUMDOC, NOMEARQ, CODIGOTITULO, DATAINICIO, CODIF FROM TCEMT_RPPS_TITULO_CUSTO "
         "WHERE CODIGO <> 601"},
        {"doc", "SELECT MES, ANO, NUMDOC, NOMEARQ, CODIGOTITULO, DATADOC, TIPODOC FROM TCEMT_RPPS_TITULO_DOC "
                "WHERE CODIGO <> 601"},
        {"mov",
         "SELECT MES, ANO, CODIGOTITULO, NUMNOTA, FORMAREA, DATAOPE, TIPOOPE, NUMAUT, QTD, CAST(PRECOUNIT AS "
         "VARCHAR(30)), CAST(VALORTOTAL AS VARCHAR(30)), CAST(PRECOREFERENCIA AS VARCHAR(30)), CAST(TAXAJURO "
         "AS "
         "VARCHAR(30)) FROM TCEMT_RPPS_TITULO_MOV WHERE CODIGO <> 601"}};
    // The sort uses column positions, so it follows whatever the first three columns of each
    // SELECT are.
    return AmbienteTelas::linhas(sql.value(registro) + QStringLiteral(" ORDER BY 1, 2, 3"));
}

// One complete row per register, as the user would type it: the parts between "|" go to the fields
// in order through preencherEmOrdem(). Dates are bare digits, day first (15072016 is stored as
// 2016-07-15), decimals take a comma, and lists take the text of the entry. confirmar() saves
// these rows and recusados() has them refused by a trigger.
QString linhaValidaTitulo(const QString &registro)
{
    // The document number 3'A and the note NOTA'1 carry a quote on purpose: it has to reach the
    // table unchanged through the form's own save. In the movement the total agrees with its
    // parts, 10 x 3125,12 = 31251,2.
    static const QHash<QString, QString> v{
        {"titulo",
         "1|01|2017|000122017|NOTA DO TESOURO NACIONAL SÉRIE B - NTN-B|15072016|15082024|18012017|300|100|"
         "312045,67|3120,46|3125,12|5,85|5,9|4 – Ofertas públicas do Tesouro Nacional"},
        {"cust", "03|2017|12|TPUBSCUST_20170300012.PDF|501|20012017|300"},
        {"doc", "05|2017|3'A|TPUBSDOC_20170500003.PDF|501|18012017|NOTA DE NEGOCIAÇÃO"},
        {"mov",
         "01|2017|501|NOTA'1|4 – Ofertas públicas do Tesouro Nacional|31012017|3 – Resgate|000052017|10|"
         "3125,12|31251,2|3120,46|5,9"}};
    return v.value(registro);
}

// Each test works on the forms through their buttons and fields, then reads the tables with
// AmbienteTelas::linhas(), apart from the form's dataset. m_amb is shared by all the tests, but
// init() and cleanup() prepare and release it around each data row, so no row depends on what
// another one stored.
class TstTitulosPublicos : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Runs one statement outside the form under test. Any result other than true counts as a
    // failure, which lets the calls be chained with && or put straight into QVERIFY.
    static bool sql(const QString &s) { return AmbienteTelas::outro(s) == QVariant(true); }

    // Only the fixture's rows: bond 501 (type 3) and one custodian, document and movement of it.
    static bool fixtura()
    {
        // Rows that the copied database may already hold are removed, since the tests count on
        // exactly one row per register. The first failed delete stops the fixture and makes init()
        // fail.
        for (const char *t : TABELAS_TITULOS)
            if (!sql(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
                return false;
        // The bond goes in first because the three child rows refer to its code 501; && stops at
        // the first insert that fails. Several columns are left out, among them NUMDOC, NOMEARQ
        // and DATAINICIO of the custodian, so a test that confirms a change to that row has to
        // fill them beforehand. Tests also rely on the type 3, the broker 300 and the stored name
        // 'NTN-B'.
        return sql(QStringLiteral(
                   "INSERT INTO TCEMT_RPPS_TITULO (CODIGO, ENTIDADE, ANO, MES, NUMTITULO, TIPOTITULO, CODIF, "
                   "TIPOTITULONOME, DATAEMISSAO, DATAVCTO, DATANEG, QTDCOMPRA, PRECOCOMPRA, PRECOREFERENCIA, "
                   "PRECOATUAL, TAXAJURO, TAXAJUROOPE, TIPOOPE) VALUES (501, 1, '2017', '01', '00501/2017', "
                   "3, "
                   "300, 'NTN-B', '2016-01-01', '2020-01-01', '2017-01-05', 1, 10, 10, 10, 1, 1, 1)")) &&
               sql(QStringLiteral(
                   "INSERT INTO TCEMT_RPPS_TITULO_CUSTO (CODIGO, CODIGOTITULO, ANO, MES, CODIF) "
                   "VALUES (601, 501, '2017', '01', 300)")) &&
               sql(QStringLiteral(
                   "INSERT INTO TCEMT_RPPS_TITULO_DOC (CODIGO, CODIGOTITULO, TIPODOC, DATADOC, "
                   "MES, ANO) VALUES (601, 501, 121, '2017-01-10', '01', '2017')")) &&
               sql(QStringLiteral(
                   "INSERT INTO TCEMT_RPPS_TITULO_MOV (ANO, MES, CODIGO, CODIGOTITULO, TIPOOPE, "
                   "DATAOPE, NUMAUT) VALUES ('2017', '01', 601, 501, 1, '2017-01-31', "
                   "'00001/2017')"));
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    // Qt Test calls this before every data row, not once per function, so DDL and inserts made by
    // one row are gone in the next.
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The codes are deliberately out of order. Bond types 1, 3, 2 let tiposDeTitulo() tell
        // file order from code order, and document types 1 and 107, mixed in among 120 to 122,
        // give tiposDeDocumento() something that must be left out. The forms are created after
        // this, so they find the tables in place.
        QVERIFY(
            m_amb.criarReferencia({{QStringLiteral("TIPO_TITULO_PUBLICO.XML"),
                                    tabela("TTPUB_CODIGO", "TTPUB_DESCRICAO",
                                           {{1, QStringLiteral("LTN")},
                                            {3, QStringLiteral("NOTA DO TESOURO NACIONAL SÉRIE B - NTN-B")},
                                            {2, QStringLiteral("LFT")}})},
                                   {QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"),
                                    tabela("TDD_CODIGO", "TDD_DESCRICAO",
                                           {{1, QStringLiteral("POLÍTICA")},
                                            {120, QStringLiteral("NOTA DE NEGOCIAÇÃO")},
                                            {107, QStringLiteral("RREO")},
                                            {121, QStringLiteral("AUTORIZAÇÃO")},
                                            {122, QStringLiteral("EXTRATO")}})}}));
        QVERIFY(fixtura());
    }

    void cleanup() { m_amb.liberar(); }

    // Each form opens from its item of the manual-entry menu, with its title and the fixture's row.
    void abre_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        // clang-format off
        QTest::newRow("título")      << "titulo" << "TFrmRPPSTitulo"             << "Títulos Públicos";
        QTest::newRow("custodiante") << "cust"   << "TFrmRPPSTitulo_Custodiante" << "Títulos Públicos Custodiante";
        QTest::newRow("documento")   << "doc"    << "TFrmRPPSTitulo_Doc"         << "Títulos Públicos Documentos";
        QTest::newRow("movimento")   << "mov"    << "TFrmRPPSTitulo_Mov"         << "Títulos Públicos Movimentação";
        // clang-format on
    }
    void abre()
    {
        QFETCH(QString, registro);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        const auto forms = formsManuais();
        QVERIFY(forms.contains(classe));
        // The menu's factory is called without a parent, so the pointer owns the dialog. It comes
        // back as a plain QDialog, which is enough to check the class; the members used below need
        // the typed form from criarTitulo().
        std::unique_ptr<QDialog> menu(forms.value(classe)(nullptr));
        QCOMPARE(menu->metaObject()->className(), classe.toLatin1());
        auto f = criarTitulo(registro);
        mostrar(*f);
        QCOMPARE(f->LblTitulo->text(), titulo);
        QCOMPARE(f->BtnIncluir->objectName(), QStringLiteral("BtnIncluir"));
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);
        // The attachment button exists in the custodian and document registers alone; in the other
        // two the pointer is null and must be tested before use.
        QCOMPARE(f->BtnArq != nullptr, registro == u"cust" || registro == u"doc");
        // The button follows the editing state: off while browsing, on after Incluir, off again
        // once BtnFechar cancels the new row. While a row is being edited BtnFechar cancels it and
        // leaves the form open.
        if (f->BtnArq) {
            QVERIFY(!f->BtnArq->isEnabled());
            f->BtnIncluir->click();
            QVERIFY(f->BtnArq->isEnabled());
            f->BtnFechar->click();
            QVERIFY(!f->BtnArq->isEnabled());
        }
        // mensagens() hands over the messages gathered since the last call and forgets them, so
        // each check sees just what happened after the previous one.
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The bond's months are those of the loads that send its file (the initial and the monthly), the
    // custodian's only the monthly loads'; a document or a movement goes in its bond's load, whatever month
    // it keeps. A custodian kept under "99" is refused on saving, saying why.
    void mesesDaCarga_data()
    {
        // The expected list is compared as one joined string, so the order counts as well as the
        // contents: "99" comes before "01" for the bond, and "00" before "99" for documents and
        // movements.
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("meses");
        const QString mensais = QStringLiteral("01,02,03,04,05,06,07,08,09,10,11,12");
        // clang-format off
        QTest::newRow("título")      << "titulo" << "99," + mensais;
        QTest::newRow("custodiante") << "cust"   << mensais;
        QTest::newRow("documento")   << "doc"    << "00,99," + mensais;
        QTest::newRow("movimento")   << "mov"    << "00,99," + mensais;
        // clang-format on
    }
    void mesesDaCarga()
    {
        QFETCH(QString, registro);
        auto f = criarTitulo(registro);
        mostrar(*f);
        // QTEST fetches the "meses" column by itself, which is why it has no QFETCH above.
        QTEST(itens(qobject_cast<QComboBox *>(f->controle(QStringLiteral("MES")))).join(QLatin1Char(',')),
              "meses");
    }
    void custodianteNaCargaInicial()
    {
        // There is no WHERE because the fixture leaves a single custodian. The number, file name
        // and start date, which the fixture leaves null, are filled as well: confirmar() shows
        // that they are required, and a blank one could bring its own message in place of the one
        // about the month.
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("UPDATE TCEMT_RPPS_TITULO_CUSTO SET MES = '99', NUMDOC = '3', "
                                    "NOMEARQ = 'CUSTO_201701_00003.PDF', DATAINICIO = '2017-01-02'")),
                 QVariant(true));
        // The form is created after the UPDATE so that it loads the month "99" and not the
        // fixture's "01".
        auto f = criarTitulo(QStringLiteral("cust"));
        mostrar(*f);
        f->BtnAlterar->click();
        f->BtnConfirma->click();
        // The whole text is compared, including the carriage return that splits it in two lines.
        // The refusal comes from Confirmar with no field changed, so it concerns the stored value
        // and not something just typed.
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral(
                     "Campo Mês Inválido!\rO mês 99 é o da CARGA INICIAL, que não envia o arquivo "
                     "RPPS_TITULOS_PUBL_CUSTODIANTE: ele vai só na CARGA MENSAL (meses 01 a 12).")});
        QVERIFY(f->editando());
        QCOMPARE(focado(), QStringLiteral("DBboxmes"));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT MES FROM TCEMT_RPPS_TITULO_CUSTO")),
                 QStringList{"99"});
    }

    // Most rows type the fields up to a certain point and expect the complaint about the first
    // required one left blank, with the focus on its control. "título mês" types just the entity
    // 1, so the month is reported, though the year and the rest are blank too. This pins the order
    // of the checks along with their texts. The "grava" rows are complete and expect the stored
    // row instead.
    void confirmar_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("linhas");
        // foco "*": the editing look stays (the database refused the row); empty: saved, back to browsing.
        // clang-format off
        QTest::newRow("título entidade")   << "titulo" << ""                  << QStringList{"Campo Entidade Obrigatório!"} << "DBentidade" << QStringList();
        QTest::newRow("título mês")        << "titulo" << "1"                 << QStringList{"Campo Mês Obrigatório!"}      << "DBboxmes" << QStringList();
        QTest::newRow("título ano")        << "titulo" << "1|01"              << QStringList{"Campo Ano Obrigatório!"}      << "DBano" << QStringList();
        QTest::newRow("título número")     << "titulo" << "1|01|2017"         << QStringList{"Campo Nº do Título Obrigatório!"} << "dbnumtitulo" << QStringList();
        QTest::newRow("título tipo")       << "titulo" << "1|01|2017|000122017" << QStringList{"Campo Tipo do Título do Público Obrigatório!"} << "ComboTipoTitulo" << QStringList();
        QTest::newRow("título emissão")    << "titulo" << "1|01|2017|000122017|LTN" << QStringList{"Campo Data de Emissão Obrigatório!"} << "dbdataemissao" << QStringList();
        // The due date is filled here as well, so this row moves two fields on from the previous
        // one, and no row covers a blank due date.
        QTest::newRow("título negociação") << "titulo" << "1|01|2017|000122017|LTN|15072016|15082024" << QStringList{"Campo Data de Negciação Obrigatório!"} << "dbdataneg" << QStringList();
        QTest::newRow("título corretora")  << "titulo" << "1|01|2017|000122017|LTN|15072016|15082024|18012017" << QStringList{"Campo Corretora Obrigatório!"} << "dbcodif" << QStringList();
        QTest::newRow("título quantidade") << "titulo" << "1|01|2017|000122017|LTN|15072016|15082024|18012017|300" << QStringList{"Campo Quantidade de Compra Obrigatório!"} << "dbqtdcompra" << QStringList();
        // The run 1|2|3|4|5 fills the quantity, the purchase, reference and current prices, and
        // the interest rate; the operation's rate is the first field left blank.
        QTest::newRow("título juros op.")  << "titulo" << "1|01|2017|000122017|LTN|15072016|15082024|18012017|300|1|2|3|4|5" << QStringList{"Campo Juros da Operação Obrigatório!"} << "dbjusrosop" << QStringList();
        QTest::newRow("título forma")      << "titulo" << "1|01|2017|000122017|LTN|15072016|15082024|18012017|300|1|2|3|4|5|6" << QStringList{"Campo Tipo da Operação Obrigatório!"} << "ComboTipoOpe" << QStringList();
        // Shows each conversion on the way to the table: 000122017 becomes 00012/2017, 312045,67
        // becomes 312045.67, 5,9 becomes 5.90. The chosen type is stored twice, as code 3 and as
        // its description in the last column, and "4 – Ofertas públicas..." is stored as 4.
        QTest::newRow("título grava")      << "titulo" << linhaValidaTitulo("titulo") << QStringList() << "" << QStringList{"1|01|2017|00012/2017|3|2016-07-15|2024-08-15|2017-01-18|300|100|312045.67|3120.46|3125.12|5.85|5.90|4|NOTA DO TESOURO NACIONAL SÉRIE B - NTN-B"};
        QTest::newRow("cust mês")          << "cust" << ""                    << QStringList{"Campo Mês Obrigatório!"}      << "DBboxmes" << QStringList();
        QTest::newRow("cust ano")          << "cust" << "03"                  << QStringList{"Campo Ano Obrigatório!"}      << "dbanoreserva" << QStringList();
        QTest::newRow("cust documento")    << "cust" << "03|2017"             << QStringList{"Campo Nº do Documumento Obrigatório!"} << "DBNumdoc" << QStringList();
        QTest::newRow("cust nome")         << "cust" << "03|2017|12"          << QStringList{"Campo Nome do Documento Obrigatório!"} << "DBNomeDoc" << QStringList();
        QTest::newRow("cust título")       << "cust" << "03|2017|12|X.PDF"    << QStringList{"Campo Título Publico Obrigatório!"} << "DBcodtitulo" << QStringList();
        QTest::newRow("cust início")       << "cust" << "03|2017|12|X.PDF|501" << QStringList{"Campo Data Início Obrigatório!"} << "dbdatainicio" << QStringList();
        QTest::newRow("cust instituição")  << "cust" << "03|2017|12|X.PDF|501|20012017" << QStringList{"Campo Instituição Custodiante Obrigatório!"} << "DBcodif" << QStringList();
        QTest::newRow("cust grava")        << "cust" << linhaValidaTitulo("cust")   << QStringList() << "" << QStringList{"03|2017|12|TPUBSCUST_20170300012.PDF|501|2017-01-20|300"};
        QTest::newRow("doc data")          << "doc" << "05|2017|3|X.PDF|501"  << QStringList{"Campo Data Início Obrigatório!"} << "dbdatadoc" << QStringList();
        QTest::newRow("doc tipo")          << "doc" << "05|2017|3|X.PDF|501|18012017" << QStringList{"Campo Tipo do Documento Obrigatório!"} << "ComboTipoDoc" << QStringList();
        // The chosen description NOTA DE NEGOCIAÇÃO is stored as its code in the court table, 120,
        // and the quote in 3'A arrives intact.
        QTest::newRow("doc grava")         << "doc" << linhaValidaTitulo("doc")     << QStringList() << "" << QStringList{"05|2017|3'A|TPUBSDOC_20170500003.PDF|501|2017-01-18|120"};
        QTest::newRow("mov título")        << "mov" << "01|2017"              << QStringList{"Campo Título Publico Obrigatório!"} << "DBcodtitulo" << QStringList();
        QTest::newRow("mov nota")          << "mov" << "01|2017|501"          << QStringList{"Campo Nota de Negociação Obrigatório!"} << "dbnumnota" << QStringList();
        QTest::newRow("mov forma")         << "mov" << "01|2017|501|N1"       << QStringList{"Campo Forma de Realização Obrigatório!"} << "ComboFormaRea" << QStringList();
        QTest::newRow("mov data")          << "mov" << "01|2017|501|N1|5 – Balcão – negociação direta com DTVM" << QStringList{"Campo Data Início Obrigatório!"} << "dbdataope" << QStringList();
        QTest::newRow("mov operação")      << "mov" << "01|2017|501|N1|5 – Balcão – negociação direta com DTVM|31012017" << QStringList{"Campo Tipo Operação Obrigatório!"} << "ComboTipoOpe" << QStringList();
        // The authorisation number is blank here as well, yet the quantity is what gets reported:
        // a missing NUMAUT does not take its turn among the required fields, as the row "mov sem
        // autorização" shows.
        QTest::newRow("mov quantidade")    << "mov" << "01|2017|501|N1|5 – Balcão – negociação direta com DTVM|31012017|1 – Saldo" << QStringList{"Campo Quantidade Obrigatório!"} << "dbqtd" << QStringList();
        // The empty part between the two bars leaves NUMAUT blank and moves on to the next field.
        // After it, 1|2|3|4 are the quantity, unit price, total and reference price, so the
        // interest rate is the first one missing.
        QTest::newRow("mov juros")         << "mov" << "01|2017|501|N1|5 – Balcão – negociação direta com DTVM|31012017|1 – Saldo||1|2|3|4" << QStringList{"Campo Juros da Operação Obrigatório!"} << "dbjurosop" << QStringList();
        // Everything but NUMAUT is filled, so the form's "Obrigatório" checks all pass and the
        // differently worded refusal of the missing number comes up.
        QTest::newRow("mov sem autorização") << "mov" << "01|2017|501|N1|5 – Balcão – negociação direta com DTVM|31012017|1 – Saldo||1|2|3|4|5" << QStringList{"O Campo 'NUMAUT' deve ser preenchido!!"} << "dbnumaut" << QStringList();
        QTest::newRow("mov grava")         << "mov" << linhaValidaTitulo("mov")     << QStringList() << "" << QStringList{"01|2017|501|NOTA'1|4|2017-01-31|3|00005/2017|10|3125.12|31251.20|3120.46|5.90"};
        // clang-format on
    }
    void confirmar()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, foco);
        QFETCH(QStringList, linhas);
        auto f = criarTitulo(registro);
        mostrar(*f);
        // The order matters: Incluir opens the new row, the values are typed in field order, and
        // Confirmar runs the checks and the save. Messages are read right after, before any other
        // click can add to them.
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), mensagens);
        // An expected focus means the row was refused and the form must still be editing; an empty
        // one means it was saved and the form is browsing again.
        QCOMPARE(f->editando(), !foco.isEmpty());
        if (!foco.isEmpty() && foco != u"*")
            QCOMPARE(focado(), foco);
        // For a refused row the list is empty, which proves that nothing reached the table; the
        // fixture's own row is filtered out by gravadasTitulo().
        QCOMPARE(gravadasTitulo(registro), linhas);
        QVERIFY(!m_amb.dm().emTransacao());
        // Refused rows end inside this block; saved ones go on to the delete below.
        if (linhas.isEmpty()) {
            // Cancelar leaves nothing pending.
            f->BtnFechar->click();
            QVERIFY(!f->editando());
            QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
            // The unsaved row has left the grid as well, and the fixture's row remains.
            QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);
            return;
        }
        // The row is read again with the key the database gave it, then deleted.
        const TabelaMemoria &t = f->cadeia().tabela();
        QCOMPARE(t.quantidade(), 2);
        // With exactly two rows loaded, the new one is whichever the fixture's is not: if key 501
        // (601 in the child registers) is found at index 0, the new row is 1, otherwise 0. This
        // avoids depending on the order in which the form sorts its rows.
        const int nova =
            t.localizar(QStringLiteral("CODIGO"), registro == u"titulo" ? 501 : 601) == 0 ? 1 : 0;
        // A key above zero shows that the row in memory carries a real code, which the delete
        // needs in order to find it in the table.
        QVERIFY(t.inteiro(nova, QStringLiteral("CODIGO")) > 0);
        // Excluir acts on the grid's current row, so without this move the fixture's row could be
        // the one deleted.
        f->DBGrid1->irParaLinha(nova);
        // The answer has to be in place before the click, because the question is asked while the
        // click is being handled.
        m_amb.notificador.respostas = {Botao::Sim};
        f->BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?"}));
        QVERIFY(gravadasTitulo(registro).isEmpty());
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // On a database whose NUMAUT allows NULL a movement would be stored without its authorisation number:
    // the dataset's message comes before anything is saved, the field focused, and nothing is stored.
    void autorizacaoComColunaNula()
    {
        // The column is changed before the form is created. With NOT NULL gone, the table's own
        // constraint can no longer stop the row, so the refusal has to come from the program.
        QVERIFY2(m_amb.ddl({QStringLiteral("ALTER TABLE TCEMT_RPPS_TITULO_MOV ALTER NUMAUT DROP NOT NULL")}),
                 qPrintable(m_amb.motivo));
        const QString todas = QStringLiteral("SELECT CODIGO FROM TCEMT_RPPS_TITULO_MOV");
        const QStringList antes = AmbienteTelas::linhas(todas);
        auto f = criarTitulo(QStringLiteral("mov"));
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, QStringLiteral("01|2017|501|N1|5 – Balcão – negociação direta com DTVM|31012017|"
                                            "1 – Saldo||1|2|3|4|5"));
        // Discards whatever was gathered while opening and typing, so that the comparison below
        // covers Confirmar alone.
        m_amb.mensagens();
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"O Campo 'NUMAUT' deve ser preenchido!!"}));
        QVERIFY(f->editando());
        QCOMPARE(focado(), QStringLiteral("dbnumaut"));
        // Compares every key in the table, the fixture's included, before and after the attempt.
        QCOMPARE(AmbienteTelas::linhas(todas), antes);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // A row the database refuses on saving and a delete it refuses: the messages, the editing look kept
    // after the refused save, nothing pending after Cancelar, and the refused row back in the grid.
    void recusados_data()
    {
        QTest::addColumn<QString>("registro");
        for (const char *r : {"titulo", "cust", "doc", "mov"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void recusados()
    {
        QFETCH(QString, registro);
        // The trigger stops inserts and deletes but lets updates through. That matters for the
        // bond register, which writes the type descriptions when it is shown: blocking updates too
        // would add a failure before the test begins. The grant lets whatever user the form
        // connects as raise the exception.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR %1 BEFORE INSERT OR DELETE AS "
                                           "BEGIN EXCEPTION E_RECUSA; END")
                                .arg(tabelaDeTitulo(registro))}),
                 qPrintable(m_amb.motivo));
        const QString todas = QStringLiteral("SELECT CODIGO FROM ") + tabelaDeTitulo(registro);
        const QStringList antes = AmbienteTelas::linhas(todas);
        // Guards the comparison at the end: with an empty table, "unchanged" would hold without
        // any delete having been refused.
        QCOMPARE(antes.size(), 1);
        auto f = criarTitulo(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, linhaValidaTitulo(registro));
        // The values are the complete ones that confirmar() saves, so the form's checks pass and
        // the failure comes from the trigger.
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Registro!"}));
        QVERIFY(f->editando());
        QVERIFY(!m_amb.dm().emTransacao());
        f->BtnFechar->click();
        QVERIFY(!f->editando());
        QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);

        // After the cancelled insert the fixture's row is the only one left, so it is the one this
        // delete tries to remove.
        m_amb.notificador.respostas = {Botao::Sim};
        f->BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Registro!"}));
        // The row has to be back in the grid, no longer marked as pending and still in the table;
        // otherwise the screen would show a delete that did not happen.
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);
        QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(AmbienteTelas::linhas(todas), antes);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Leaving the bond field with a code the table lacks (a quote in it) opens "Pesquisar Título Público ";
    // the choice writes its code and shows number and type. A code that exists shows them without a search.
    void tituloAoSair_data()
    {
        QTest::addColumn<QString>("registro");
        for (const char *r : {"cust", "doc", "mov"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void tituloAoSair()
    {
        QFETCH(QString, registro);
        auto f = criarTitulo(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        QLineEdit *codigo = edit(*f, "CODIGOTITULO");
        QWidget *outro = f->controle(QStringLiteral("MES"));
        // The quote must be treated as part of the code: the lookup has to find no bond and open
        // the search, without breaking the SQL statement.
        digitar(codigo, QStringLiteral("5'01"));
        QString titulo;
        int linhas = 0;
        QStringList titulosColunas;
        QString pesquisando;
        // The handler has to be registered before sair(), since the search opens while the field
        // is being left. It captures local variables by reference, so it must run before this
        // function returns.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&](TFrmPesquisar *d) {
            titulo = d->titulo();
            linhas = d->CdsPesquisa().quantidade();
            const QAbstractItemModel *m = d->grade()->model();
            for (int i = 0; i < m->columnCount(); ++i)
                titulosColunas << m->headerData(i, Qt::Horizontal).toString();
            // Columns count from zero, so 3 is the last of the four titles, "Título Público", and
            // the label names the column being searched.
            d->definirColunaPesquisa(3);
            pesquisando = d->LabCampo->text();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("Codigo"), 501));
            d->confirmar();
        });
        sair(codigo, outro);
        QCOMPARE(titulo, QStringLiteral("Pesquisar Título Público "));
        QCOMPARE(linhas, 1);
        // The titles the user reads are the statement's aliases, accents and all.
        QCOMPARE(titulosColunas, QStringList({"Codigo", "Nº Título", "Tipo Título", "Título Público"}));
        QCOMPARE(pesquisando, QStringLiteral("Pesquisando por Título Público"));
        QCOMPARE(codigo->text(), QStringLiteral("501"));
        // The label joins the bond's number to the type name stored in its row. 'NTN-B' is the
        // fixture's text and not the longer description of the court table, as the bond register
        // was not opened here to rewrite it.
        QCOMPARE(f->rotuloPesquisa(QStringLiteral("CODIGOTITULO"))->text(),
                 QStringLiteral("00501/2017 - NTN-B"));
        // The search dialog took the activation. The form gets it back so that the second sair()
        // moves the focus in an active window, as Qt needs to deliver focus events.
        QApplication::setActiveWindow(f.get());
        // Both witnesses are cleared first: the title must stay empty, meaning no search opened,
        // and the label must be filled again by the lookup itself and not left over from the first
        // pass.
        titulo.clear();
        f->rotuloPesquisa(QStringLiteral("CODIGOTITULO"))->clear();
        sair(codigo, outro);
        QVERIFY(titulo.isEmpty());
        QCOMPARE(f->rotuloPesquisa(QStringLiteral("CODIGOTITULO"))->text(),
                 QStringLiteral("00501/2017 - NTN-B"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The broker and the custodian must be suppliers of type "01": blank, a person (301) or a code with a
    // quote opens "Pesquisar Fornecedor "; the choice writes the code and shows the name.
    void fornecedorAoSair_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("pesquisa");
        // clang-format off
        QTest::newRow("título: tipo 01")      << "titulo" << "300"  << false;
        QTest::newRow("título: em branco")    << "titulo" << ""     << true;
        QTest::newRow("título: pessoa")       << "titulo" << "301"  << true;
        // The custodian's field keeps the quote, so 3'00 finds no supplier and the search opens.
        // If it dropped the character, as the broker's field does in taxasEDigitos(), the text
        // would become 300 and be accepted.
        QTest::newRow("custodiante: aspas")   << "cust"   << "3'00" << true;
        QTest::newRow("custodiante: branco")  << "cust"   << ""     << true;
        QTest::newRow("custodiante: tipo 01") << "cust"   << "300"  << false;
        // clang-format on
    }
    void fornecedorAoSair()
    {
        QFETCH(QString, registro);
        QFETCH(QString, digitado);
        QFETCH(bool, pesquisa);
        auto f = criarTitulo(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        QLineEdit *codif = edit(*f, "CODIF");
        digitar(codif, digitado);
        QString titulo;
        // Registered for every row, including those that expect no search; there the title stays
        // empty, which is the proof that nothing opened.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("CODIGO"), 300));
            d->confirmar();
        });
        sair(codif, f->controle(QStringLiteral("MES")));
        QCOMPARE(titulo, pesquisa ? QStringLiteral("Pesquisar Fornecedor ") : QString());
        // A chosen supplier replaces what was typed with 300; without a search the typed text has
        // to stay as it was. In both cases the label ends with the supplier's name.
        QCOMPARE(codif->text(), pesquisa ? QStringLiteral("300") : digitado);
        QCOMPARE(f->rotuloPesquisa(QStringLiteral("CODIF"))->text(),
                 QStringLiteral("DISTRIBUIDORA PANTANAL LTDA"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The authorisation number is completed when the field is left.
    void autorizacaoAoSair_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("texto");
        // clang-format off
        QTest::newRow("título 12/2017")   << "titulo" << "12/2017" << "00012/2017";
        // The part before the slash is padded to five digits and the part after it to four. A
        // two-digit year is padded like any other number: 17 becomes 0017, not 2017.
        QTest::newRow("título 1/17")      << "titulo" << "1/17"    << "00001/0017";
        QTest::newRow("movimento 5/2017") << "mov"    << "5/2017"  << "00005/2017";
        // clang-format on
    }
    void autorizacaoAoSair()
    {
        QFETCH(QString, registro);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        auto f = criarTitulo(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        // The same completion serves two different fields, the bond's number and the movement's
        // authorisation, so the column is picked by register.
        QLineEdit *numero = edit(*f, registro == u"titulo" ? "NUMTITULO" : "NUMAUT");
        digitar(numero, digitado);
        sair(numero, f->controle(QStringLiteral("MES")));
        QCOMPARE(numero->text(), texto);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // Blank interest rates become "0,00" when left; typed ones stay. Year and broker take digits only.
    void taxasEDigitos()
    {
        TFrmRPPSTitulo f;
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *juros = edit(f, "TAXAJURO");
        QLineEdit *jurosOp = edit(f, "TAXAJUROOPE");
        digitar(jurosOp, QStringLiteral("6,1"));
        // The first rate is left blank and the second already holds 6,1, so the two calls cover
        // both cases. The typed rate is not even padded to two decimals.
        sair(juros, jurosOp);
        sair(jurosOp, juros);
        QCOMPARE(juros->text(), QStringLiteral("0,00"));
        QCOMPARE(jurosOp->text(), QStringLiteral("6,1"));
        // Characters that are not digits are dropped and the rest keeps its order: 20a1'7 becomes
        // 2017.
        digitar(edit(f, "ANO"), QStringLiteral("20a1'7"));
        QCOMPARE(edit(f, "ANO")->text(), QStringLiteral("2017"));
        digitar(edit(f, "CODIF"), QStringLiteral("3x0'0"));
        QCOMPARE(edit(f, "CODIF")->text(), QStringLiteral("300"));
    }

    // Leaving the year checks the entity again: an entity that does not exist opens "Pesquisar Entidades".
    void anoConfereEntidade()
    {
        TFrmRPPSTitulo f;
        mostrar(f);
        f.BtnIncluir->click();
        // The entity is typed but not left through sair(), so the search is expected from leaving
        // the year further down.
        digitar(edit(f, "ENTIDADE"), QStringLiteral("9"));
        QLineEdit *ano = edit(f, "ANO");
        digitar(ano, QStringLiteral("2017"));
        QString titulo;
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("EMPRESA"), 2));
            d->confirmar();
        });
        sair(ano, f.controle(QStringLiteral("MES")));
        QCOMPARE(titulo, QStringLiteral("Pesquisar Entidades"));
        // The chosen entity goes into the ENTIDADE field, replacing the 9, although the year was
        // the field being left.
        QCOMPARE(f.textoControle(QStringLiteral("ENTIDADE")), QStringLiteral("2"));
    }

    // Incluir starts at the month in every register; Alterar too in the bond's documents, while in its
    // movements no field takes the focus: the button, which the edit state disables, leaves it to the form.
    void focoAoIncluirEAlterar_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("teclado"); // the button pressed with the space bar, else clicked
        QTest::addColumn<QString>("foco");
        // clang-format off
        QTest::newRow("doc incluir")         << "doc" << "BtnIncluir" << false << "DBboxmes";
        QTest::newRow("doc alterar")         << "doc" << "BtnAlterar" << false << "DBboxmes";
        QTest::newRow("mov incluir")         << "mov" << "BtnIncluir" << false << "DBboxmes";
        // The expected name is that of the form itself: focado() gives the object name of what
        // holds the focus, and here it is no field.
        QTest::newRow("mov alterar")         << "mov" << "BtnAlterar" << false << "FrmRPPSTitulo_Mov";
        QTest::newRow("mov alterar, espaço") << "mov" << "BtnAlterar" << true  << "FrmRPPSTitulo_Mov";
        // clang-format on
    }
    void focoAoIncluirEAlterar()
    {
        QFETCH(QString, registro);
        QFETCH(QString, botao);
        QFETCH(bool, teclado);
        QFETCH(QString, foco);
        auto f = criarTitulo(registro);
        mostrar(*f);
        // Qt reports no focused widget until a window of the application is active, so the checks
        // below would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        auto *b = f->findChild<QPushButton *>(botao);
        QVERIFY(b);
        if (teclado) {
            // The space bar acts on the button that has the focus, so the focus is set and
            // confirmed before the key is sent.
            b->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), b);
            QTest::keyClick(b, Qt::Key_Space);
        } else {
            // Real mouse events are sent instead of calling click(), because a mouse press can
            // give the button the focus as it does for a user, and where the focus goes afterwards
            // is what is being tested.
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QVERIFY(f->editando());
        QCOMPARE(focado(), foco);
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The bond types are the court table in file order; a stored type shows its entry by code, and the
    // choice stores the code and the description.
    void tiposDeTitulo()
    {
        TFrmRPPSTitulo f;
        mostrar(f);
        QCOMPARE(itens(f.ComboTipoTitulo),
                 QStringList({"LTN", "NOTA DO TESOURO NACIONAL SÉRIE B - NTN-B", "LFT"}));
        // The fixture's bond has type 3, found at index 1 of the list, and the text comes from the
        // court table and not from the 'NTN-B' stored with the bond.
        QCOMPARE(f.ComboTipoTitulo->currentText(),
                 QStringLiteral("NOTA DO TESOURO NACIONAL SÉRIE B - NTN-B"));
        f.BtnAlterar->click();
        // Index 2 is the third entry, LFT, so both the code and the description have to change in
        // the stored row.
        f.ComboTipoTitulo->setCurrentIndex(2);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(
            AmbienteTelas::linhas(QStringLiteral("SELECT TIPOTITULO, TIPOTITULONOME FROM TCEMT_RPPS_TITULO")),
            QStringList({"2|LFT"}));
    }

    // A type the court table lacks is shown by its code; Alterar and Confirmar keep it and the name stored
    // with the bond.
    void tipoForaDaTabela()
    {
        // Type 9 is in none of the entries that init() creates, and the old name gives the test
        // something to lose if the save rewrote the description.
        QVERIFY(sql(QStringLiteral("UPDATE TCEMT_RPPS_TITULO SET TIPOTITULO = 9, TIPOTITULONOME = 'TIPO ANTIGO'")));
        TFrmRPPSTitulo f;
        mostrar(f);
        QCOMPARE(f.ComboTipoTitulo->currentText(), QStringLiteral("9"));
        f.BtnAlterar->click();
        // Confirmar is pressed without touching any field: the required check on the type has to
        // accept the bare code 9 as filled in.
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QVERIFY(!f.editando());
        QCOMPARE(
            AmbienteTelas::linhas(QStringLiteral("SELECT TIPOTITULO, TIPOTITULONOME FROM TCEMT_RPPS_TITULO")),
            QStringList({"9|TIPO ANTIGO"}));
        QCOMPARE(f.ComboTipoTitulo->currentText(), QStringLiteral("9"));
    }

    // Showing the bonds writes each type's description into the first bond of that type only.
    void nomesDosTipos()
    {
        // A second bond of type 3 with a name of its own: since 501 comes first for that type,
        // 'ANTIGO' must survive.
        QVERIFY(
            sql(QStringLiteral("INSERT INTO TCEMT_RPPS_TITULO (CODIGO, ENTIDADE, ANO, MES, NUMTITULO, "
                               "TIPOTITULO, TIPOTITULONOME) VALUES (502, 1, '2017', '02', '00502/2017', 3, "
                               "'ANTIGO')")));
        // The first bond of type 1 has no name at all and should receive "LTN". Both inserts come
        // before the form is created, as the descriptions are written when it is shown.
        QVERIFY(sql(QStringLiteral("INSERT INTO TCEMT_RPPS_TITULO (CODIGO, ENTIDADE, ANO, MES, NUMTITULO, "
                                   "TIPOTITULO) VALUES (503, 1, '2017', '02', '00503/2017', 1)")));
        TFrmRPPSTitulo f;
        mostrar(f);
        QVERIFY(m_amb.mensagens().isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT CODIGO, TIPOTITULONOME FROM TCEMT_RPPS_TITULO "
                                                      "ORDER BY CODIGO")),
                 QStringList({"501|NOTA DO TESOURO NACIONAL SÉRIE B - NTN-B", "502|ANTIGO", "503|LTN"}));
    }

    // The document types are exactly the types 120 to 122 of the court table.
    void tiposDeDocumento()
    {
        TFrmRPPSTitulo_Doc f;
        mostrar(f);
        // POLÍTICA (1) and RREO (107) are in the file but must not be offered. The entry shown at
        // first is AUTORIZAÇÃO because the fixture's document has type 121.
        QCOMPARE(itens(f.ComboTipoDoc), QStringList({"NOTA DE NEGOCIAÇÃO", "AUTORIZAÇÃO", "EXTRATO"}));
        QCOMPARE(f.ComboTipoDoc->currentText(), QStringLiteral("AUTORIZAÇÃO"));
    }

    // The PDF is copied into NOTAS under the register's name (no "_" before the number); a blank document
    // number copies nothing.
    void anexos_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("nome");
        // clang-format off
        QTest::newRow("custodiante") << "cust" << "12|2016|7"   << "TPUBSCUST_20161200007.PDF";
        QTest::newRow("documento")   << "doc"  << "05|2017|3"   << "TPUBSDOC_20170500003.PDF";
        QTest::newRow("sem número")  << "doc"  << "05|2017"     << "";
        // clang-format on
    }
    void anexos()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QString, nome);
        const QString pdf = criarPdf(m_amb.pasta() + QStringLiteral("escolhido.pdf"));
        auto f = criarTitulo(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        // The path is handed over directly. Month, year and number have to be typed first, since
        // the name of the copy is built from them.
        f->anexarPdf(pdf);
        // The folder is ARQ2017 for every row, including the custodian's, whose typed year is
        // 2016: that year goes into the file name and does not choose the folder.
        const QDir notas(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS"));
        if (nome.isEmpty()) {
            QCOMPARE(m_amb.mensagens(),
                     QStringList({"Necessário informar o Numero do Documento primeiramente."}));
            QCOMPARE(focado(), QStringLiteral("DBNumdoc"));
            // The folder may not have been created at all, which counts as nothing copied just as
            // an empty one does.
            QVERIFY(!notas.exists() || notas.isEmpty());
            QCOMPARE(f->textoControle(QStringLiteral("NOMEARQ")), QString());
            return;
        }
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(f->textoControle(QStringLiteral("NOMEARQ")), nome);
        QVERIFY(QFile::exists(notas.filePath(nome)));
    }
};

} // namespace

// Provides main() with the application object the forms need. The test class is declared in this
// .cpp, so the .moc include that follows must stay: without it the class's meta-object would be
// undefined and the program would not link.
QTEST_MAIN(TstTitulosPublicos)
#include "tst_titulospublicos.moc"
