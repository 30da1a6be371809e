// Os cadastros sem regras próprias além da descrição (normas e plano do controle interno, remuneração e
// saldo de dívida dos responsáveis, consórcios) contra uma cópia do banco modelo: cada conferência na
// ordem do cadastro, com a mensagem e o foco, e nada gravado; o registro completo gravado e lido de volta
// do banco, com aspas nos textos digitados, o valor decimal exato e a data de fim do consórcio opcional.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadastrosConsorcio.h"
#include "CadastrosControleInterno.h"
#include "CadastrosResponsaveis.h"
#include "FormCadastro.h"

#include <QPushButton>
#include <QTest>

namespace {

// Ties the description a form is built from to the query that reads its table back. The
// description is held as a function pointer, so it is fetched only when the test calls
// c.descricao() to build the form.
struct Cadastro {
    const DescricaoCadastro &(*descricao)();
    const char *consulta; // the rows as another user reads them, the new one last
};

// Turns the name in a data row into its registry. A name that matches none of the four tests gets
// the consortium, so a new registry needs its own branch before the final return.
Cadastro cadastro(const QString &nome)
{
    // The order of the columns is the order of the pieces in the expected row: 4|IN
    // D'ORÇAMENTO|2017-01-01|1 is SADM, ASSUNTO, DATA_CADASTRO, EMPRESA. Changing one means
    // changing the other.
    if (nome == u"normas")
        return {&descricaoCiNormas,
                "SELECT SADM, ASSUNTO, DATA_CADASTRO, EMPRESA FROM TCEMT_CINORMAS ORDER BY CODIGO"};
    // The percentage is cast to text in the database, so the test compares the stored digits
    // themselves (40.25) and not a number converted on the way.
    if (nome == u"plano")
        return {&descricaoCiPlano, "SELECT SADM, MES, ANO, CAST(PERC AS VARCHAR(20)), EMPRESA FROM TCEMT_CIPLANO "
                                   "ORDER BY CODIGO"};
    if (nome == u"remuneração")
        return {&descricaoRemResp, "SELECT MES, ANO, LEI, DTLEI, EMPRESA, TIPO, DTVIG, CAST(VALOR AS VARCHAR(20)) "
                                   "FROM TCEMT_REMRESP ORDER BY CODIGO"};
    if (nome == u"dívida")
        return {&descricaoRespDiv, "SELECT CODATIV, DATASALDO, ORIGEM_DIVIDA, CAST(VALOR AS VARCHAR(20)) "
                                   "FROM TCEMT_RESPDIV ORDER BY CODIGO"};
    // The consortium is ordered by its start date and not by a code. The new row has to come last,
    // so a row already in the table must start before 2017-02-01, the date the saving cases type.
    return {&descricaoConsorcio,
            "SELECT EMPRESA, CODIGOMUNICIPIO, DATAINICIO, DATAFIM FROM TCEMT_CONSORCIO ORDER BY DATAINICIO"};
}

// A court table of one code: prefixo_CODIGO and prefixo_DESCRICAO.
TabelaMemoria tabelaReferencia(const char *prefixo, const char *codigo)
{
    const QString p = QLatin1String(prefixo);
    // The code is two characters of text, so "01" keeps its leading zero.
    TabelaMemoria t({DefCampo::texto(p + QStringLiteral("_CODIGO"), 2), DefCampo::texto(p + QStringLiteral("_DESCRICAO"), 100)});
    t.acrescentar({QLatin1String(codigo), QStringLiteral("CÓDIGO DOS CASOS")});
    t.mesclarAlteracoes();
    return t;
}

// Runs one scenario over five registries. Each data row starts from a freshly prepared environment
// in m_amb, fills a new record, confirms it, and compares the message, the focus and the table
// with what the row expects.
class TstCadastrosSimples : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    // Qt Test calls this before each data row, so a record saved by one case is not there for the
    // next. If a check fails here, the test function is not run for that row.
    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The codes 01 and 4 are the ones the data rows type in TIPO and SADM. A case that types
        // another code needs a row for it here.
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("TIPO_RESPONSAVEL.XML"), tabelaReferencia("TRESP", "01")},
                                       {QStringLiteral("SISTEMA_ADMINISTRATIVO.XML"), tabelaReferencia("SADMIN", "4")}}));
    }
    // Qt Test calls this after a failed case too, so the environment is released either way.
    void cleanup() { m_amb.liberar(); }

    // Within a registry each case adds one field to the case before it, so the first field still
    // missing is the one the message must name. This is what pins the order of the checks; the
    // last case fills what is required and saves.
    void conferenciasEGravacao_data()
    {
        QTest::addColumn<QString>("nome");
        // Pairs of field and typed text, separated by semicolons, as in EMPRESA=1;SADM=4. An empty
        // string types nothing and so meets the first check.
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");      // after a refused save
        QTest::addColumn<QString>("gravada");   // the new row; empty: nothing written
        // clang-format off
        QTest::newRow("normas entidade")  << "normas" << ""                                                      << "Campo Entidade Obrigatório!!!"               << "DBEdit4"  << "";
        QTest::newRow("normas data")      << "normas" << "EMPRESA=1"                                             << "Campo Data de Cadastro Obrigatório!!!"       << "DataInsc" << "";
        QTest::newRow("normas sistema")   << "normas" << "EMPRESA=1;DATA_CADASTRO=01012017"                      << "Campo Sistema Administrativo Obrigatório!!!" << "DBEdit1"  << "";
        QTest::newRow("normas assunto")   << "normas" << "EMPRESA=1;DATA_CADASTRO=01012017;SADM=4"               << "Campo Assunto/Norma Obrigatório!!!"          << "DBEdit2"  << "";
        // The apostrophe in D'ORÇAMENTO would end a text literal if the value were pasted into the
        // SQL, so reading it back unchanged shows that it went through whole.
        QTest::newRow("normas grava")     << "normas" << "EMPRESA=1;DATA_CADASTRO=01012017;SADM=4;ASSUNTO=IN D'ORÇAMENTO" << "Registro Gravado com Sucesso!!!" << "" << "4|IN D'ORÇAMENTO|2017-01-01|1";
        QTest::newRow("plano entidade")   << "plano"  << ""                                                      << "Campo Entidade Obrigatório!!!"               << "DBEdit4"  << "";
        QTest::newRow("plano sistema")    << "plano"  << "EMPRESA=1"                                             << "Campo Sistema Administrativo Obrigatório!!!" << "DBEdit1"  << "";
        QTest::newRow("plano mês")        << "plano"  << "EMPRESA=1;SADM=4"                                      << "Campo Mês Obrigatório!!!"                    << "DBEdit2"  << "";
        QTest::newRow("plano ano")        << "plano"  << "EMPRESA=1;SADM=4;MES=02"                               << "Campo Ano Obrigatório!!!"                    << "DBEdit3"  << "";
        QTest::newRow("plano percentual") << "plano"  << "EMPRESA=1;SADM=4;MES=02;ANO=2017"                      << "Campo Percentual Conclusão Obrigatório!!!"   << "DBEdit5"  << "";
        // The value is typed with a decimal comma, 40,25, and read back with a point, 40.25. The
        // month stays the text 02, with its zero.
        QTest::newRow("plano grava")      << "plano"  << "EMPRESA=1;SADM=4;MES=02;ANO=2017;PERC=40,25"           << "Registro Gravado com Sucesso!!!"             << ""         << "4|02|2017|40.25|1";
        QTest::newRow("rem entidade")     << "remuneração" << ""                                                 << "Campo Entidade Obrigatório!!!"               << "DBEdit4"  << "";
        QTest::newRow("rem tipo")         << "remuneração" << "EMPRESA=1"                                        << "Campo Tipo do Responsável Obrigatório!!!"    << "DBEdit1"  << "";
        QTest::newRow("rem mês")          << "remuneração" << "EMPRESA=1;TIPO=01"                                << "Campo Mês Obrigatório!!!"                    << "DBEdit2"  << "";
        QTest::newRow("rem ano")          << "remuneração" << "EMPRESA=1;TIPO=01;MES=02"                         << "Campo Ano Obrigatório!!!"                    << "DBEdit3"  << "";
        QTest::newRow("rem lei")          << "remuneração" << "EMPRESA=1;TIPO=01;MES=02;ANO=2017"                << "Campo Lei Obrigatório!!!"                    << "DBEdit5"  << "";
        QTest::newRow("rem data lei")     << "remuneração" << "EMPRESA=1;TIPO=01;MES=02;ANO=2017;LEI=12'A"       << "Campo Data da Lei Obrigatório!!!"            << "DataInsc" << "";
        QTest::newRow("rem vigência")     << "remuneração" << "EMPRESA=1;TIPO=01;MES=02;ANO=2017;LEI=12'A;DTLEI=05012017" << "Campo Data da Vigência Obrigatório!!!" << "EvDBDateEdit1" << "";
        QTest::newRow("rem valor")        << "remuneração" << "EMPRESA=1;TIPO=01;MES=02;ANO=2017;LEI=12'A;DTLEI=05012017;DTVIG=01022017" << "Campo Valor Obrigatório!!!" << "DBEdit6" << "";
        // Dates are typed as eight digits, day first, and read back year first: 05012017 becomes
        // 2017-01-05 and 01022017 becomes 2017-02-01. Day and month differ in both, so swapping
        // them would be noticed.
        QTest::newRow("rem grava")        << "remuneração" << "EMPRESA=1;TIPO=01;MES=02;ANO=2017;LEI=12'A;DTLEI=05012017;DTVIG=01022017;VALOR=15500,75" << "Registro Gravado com Sucesso!!!" << "" << "02|2017|12'A|2017-01-05|1|01|2017-02-01|15500.75";
        // The debt starts with CODATIV and has no entity check, although the control that gets the
        // focus is also called DBEdit4.
        QTest::newRow("dív período")      << "dívida" << ""                                                      << "Campo \"Resp.Ativ.\" Obrigatório!!!"         << "DBEdit4"  << "";
        QTest::newRow("dív data")         << "dívida" << "CODATIV=2"                                             << "Campo \"Data Saldo\" Obrigatório!!!"         << "DataInsc" << "";
        QTest::newRow("dív origem")       << "dívida" << "CODATIV=2;DATASALDO=31012017"                          << "Campo \"Origem da Dívida\" Obrigatório!!!"   << "DBEdit1"  << "";
        QTest::newRow("dív valor")        << "dívida" << "CODATIV=2;DATASALDO=31012017;ORIGEM_DIVIDA=BANCO D'OESTE" << "Campo \"Valor\" Obrigatório!!!"          << "DBEdit2"  << "";
        // The value 1200,10 must come back as 1200.10, with its last zero, because the comparison
        // is between texts.
        QTest::newRow("dív grava")        << "dívida" << "CODATIV=2;DATASALDO=31012017;ORIGEM_DIVIDA=BANCO D'OESTE;VALOR=1200,10" << "Registro Gravado com Sucesso!!!" << "" << "2|2017-01-31|BANCO D'OESTE|1200.10";
        QTest::newRow("cons entidade")    << "consórcio" << ""                                                   << "Campo Entidade Obrigatório!!!"               << "DBEdit4"    << "";
        QTest::newRow("cons início")      << "consórcio" << "EMPRESA=1"                                          << "Campo Data Inicio Obrigatório!!!"            << "datainicio" << "";
        QTest::newRow("cons município")   << "consórcio" << "EMPRESA=1;DATAINICIO=01022017"                      << "Campo Código do Municipio Obrigatório!!!"    << "DBEdit1"    << "";
        // Without DATAFIM the record is still saved, and the empty date is read back as <null>.
        // The next case types it and expects 2017-02-28.
        QTest::newRow("cons sem fim")     << "consórcio" << "EMPRESA=1;DATAINICIO=01022017;CODIGOMUNICIPIO=51'001" << "Registro Gravado com Sucesso!!!"          << ""           << "1|51'001|2017-02-01|<null>";
        QTest::newRow("cons com fim")     << "consórcio" << "EMPRESA=1;DATAINICIO=01022017;DATAFIM=28022017;CODIGOMUNICIPIO=51'001" << "Registro Gravado com Sucesso!!!" << "" << "1|51'001|2017-02-01|2017-02-28";
        // clang-format on
    }
    void conferenciasEGravacao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, gravada);
        const Cadastro c = cadastro(nome);
        const QString consulta = QLatin1String(c.consulta);
        // The rows are read before the form is opened, so the checks below hold whatever the table
        // already contains.
        const QStringList antes = AmbienteTelas::linhas(consulta);
        TFrmCadastro f(c.descricao());
        mostrar(f);
        f.BtnIncluir->click();
        preencher(f, campos);
        f.BtnConfirma->click();
        // The whole list is compared, so a second message, such as another check firing after the
        // first, fails the case as well.
        QCOMPARE(m_amb.mensagens(), QStringList({mensagem}));
        // Holds for both outcomes: neither a refused nor a completed save may leave a transaction
        // open.
        QVERIFY(!m_amb.dm().emTransacao());
        // An empty expected row marks a refusal: the form must stay in editing, with the focus on
        // the field at fault, and the table must be as it was.
        if (gravada.isEmpty()) {
            QCOMPARE(focado(), foco);
            QVERIFY(f.editando());
            QCOMPARE(AmbienteTelas::linhas(consulta), antes);
        } else {
            QVERIFY(!f.editando());
            // The new row is appended to the earlier ones, so this checks its content, that only
            // one row was added, and that the others did not change.
            QCOMPARE(AmbienteTelas::linhas(consulta), antes + QStringList{gravada});
        }
    }
};

} // namespace

// The class declares Q_OBJECT in a .cpp, so the moc output is included below, after the class
// definition it needs.
QTEST_MAIN(TstCadastrosSimples)
#include "tst_cadastrossimples.moc"
