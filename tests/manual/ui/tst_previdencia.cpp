// Os cinco cadastros da previdência própria numa cópia do banco modelo: os campos obrigatórios na ordem e
// com as mensagens de cada um, a lei conferida em TCEMT_LEI (de qualquer entidade) antes da alíquota, o
// item vazio do tipo de entidade, uma linha boa gravada e lida de volta, e a exclusão.
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "UPrevidencia.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A name other than the first four falls through to TFrmPrevRecurso, so a mistyped registro opens
// the resource register instead of failing here. The names must match the keys used by gravadas
// and by the data tables.
std::unique_ptr<TFrmCadastro> criar(const QString &registro)
{
    if (registro == u"beneficio")
        return std::make_unique<TFrmPrevBeneficio>();
    if (registro == u"contribuicao")
        return std::make_unique<TFrmPrevContribuicao>();
    if (registro == u"despesa")
        return std::make_unique<TFrmPrevDespesa>();
    if (registro == u"folha")
        return std::make_unique<TFrmPrevFolha>();
    return std::make_unique<TFrmPrevRecurso>();
}

// As linhas da tabela do cadastro, lidas por outro usuário.
QStringList gravadas(const QString &registro)
{
    // The column order here fixes the order of the values in the expected rows of confirmar_data.
    // For example, recurso reads UGCODIGO last, so its saved row ends in "|5|A": the value, then
    // the UG.
    static const QHash<QString, QString> sql{
        {"beneficio", "SELECT EMPRESA, TIPOBENEFICIO, LEI_NUMERO, ANOLEI FROM TCEMT_PREVBENEFICIO"},
        {"contribuicao",
         "SELECT EMPRESA, TIPOCONTRIBUICAO, LEI_NUMERO, ANOLEI, ALIQUOTA FROM TCEMT_PREVCONTRIBUICAO"},
        {"despesa", "SELECT EMPRESA, TIPODESPESA, MES, VALOR FROM TCEMT_PREVDESPESA"},
        {"folha", "SELECT EMPRESA, TIPOENTIDADE, TIPORFOLHA, MES, UGCODIGO, VALOR FROM TCEMT_PREVFOLHA"},
        {"recurso",
         "SELECT EMPRESA, TIPOENTIDADE, TIPORECURSO, MES, DATA, VALOR, UGCODIGO FROM TCEMT_PREVRECURSO"}};
    // An unlisted name yields an empty string from the hash, which would leave just the ORDER BY
    // clause as the statement.
    return AmbienteTelas::linhas(sql.value(registro) + QStringLiteral(" ORDER BY 1, 2"));
}

// The environment is a member, so the slots share it: init prepares it before a test and cleanup
// releases it afterwards. The forms are locals of the test slots and are therefore destroyed
// before cleanup runs.
class TstPrevidencia : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    // Qt Test calls this once, ahead of the first init.
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        // A failed check in init makes Qt Test skip the test function; motivo is printed so that
        // the log says why the environment could not be prepared.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia());
        // The tables are emptied because confirmar compares their whole content and expects
        // exactly one grid row after a save. A row left from the model database would break both
        // checks.
        for (const char *t : {"TCEMT_PREVBENEFICIO", "TCEMT_PREVCONTRIBUICAO", "TCEMT_PREVDESPESA",
                              "TCEMT_PREVFOLHA", "TCEMT_PREVRECURSO"})
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM ") + QLatin1String(t)), QVariant(true));
    }

    void cleanup() { m_amb.liberar(); }

    // The expected columns are the grid headers joined with "|" in display order, which is not the
    // order in which the fields are filled in confirmar.
    void abre_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("colunas");
        // clang-format off
        QTest::newRow("benefício")    << "beneficio"    << "Lançamento da Tabela Previdência Beneficio" << "Entidade|Tipo Benefício|Lei Número|Ano Lei";
        QTest::newRow("contribuição") << "contribuicao" << "Lançamento de Aliquota de Contribuição"     << "Entidade|Tipo Contribuição|Lei Número|Ano Lei|Aliquota";
        QTest::newRow("despesa")      << "despesa"      << "Lançamento de Despesa Realizadas"           << "Entidade|Tipo Despesa|Mês Referência|Valor da Despesa";
        QTest::newRow("folha")        << "folha"        << "Folha Segurado"                             << "Entidade|UG|Tipo Entidade|Tipo Folha|Mês Referência|Valor";
        // This is the one grid headed "Empresa" instead of "Entidade". It shows the date before
        // the month, although confirmar types the month first.
        QTest::newRow("recurso")      << "recurso"      << "Lançamento de Origem do Recurso"            << "Empresa|UG|Tipo Entidade|Tipo Recurso|Data|Mês Referência|Valor";
        // clang-format on
    }
    // Opens the register without touching it and checks its title, its headers and that it starts
    // free of messages.
    void abre()
    {
        QFETCH(QString, registro);
        QFETCH(QString, titulo);
        QFETCH(QString, colunas);
        auto f = criar(registro);
        mostrar(*f);
        QCOMPARE(f->LblTitulo->text(), titulo);
        // The button's object name differs from its member name, so a search by object name has to
        // use "RzBitBtn1".
        QCOMPARE(f->BtnIncluir->objectName(), QStringLiteral("RzBitBtn1"));
        QStringList titulos;
        const ModeloTabela *m = f->DBGrid1->modelo();
        // Comparing one joined string catches a missing, extra, renamed or swapped column at once.
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos.join(QLatin1Char('|')), colunas);
        // No double click on these grids.
        emit f->DBGrid1->confirmado();
        // The grid's confirm signal must not start an edit in these registers, and it must not
        // produce a message either.
        QVERIFY(!f->editando());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The rows of a register climb one field at a time: valores fills the fields up to a point and
    // the message must name the next missing one. With "1" the benefit register has its entity and
    // asks for the benefit type. An empty foco means the row was saved; otherwise foco is the
    // object name of the field that receives the focus.
    void confirmar_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("linhas");
        // The list item longer than its column (30) is stored cut; the generators read its leading code.
        // clang-format off
        QTest::newRow("benef entidade")    << "beneficio" << ""                                 << "Campo Entidade Obrigatório!!!"         << "DBEdit4"     << QStringList();
        QTest::newRow("benef tipo")        << "beneficio" << "1"                                << "Campo Tipo de Benefício Obrigatório!!!" << "DBComboBox1" << QStringList();
        QTest::newRow("benef lei")         << "beneficio" << "1|01-Salário Família"             << "Campo Lei Número Obrigatório!!!"       << "DBEdit1"     << QStringList();
        QTest::newRow("benef ano")         << "beneficio" << "1|01-Salário Família|812"         << "Campo Ano Lei Obrigatório!!!"          << "DBEdit2"     << QStringList();
        // Number and year are checked together: 812 with 2017 is refused, while 812 with 2016 is
        // accepted in the next row. The focus goes back to the number, not to the year.
        QTest::newRow("benef sem lei")     << "beneficio" << "1|01-Salário Família|812|2017"    << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit1" << QStringList();
        QTest::newRow("benef lei de outra entidade") << "beneficio" << "2|41-Assistência Pré - Escolar|812|2016" << "Registro Gravado com Sucesso!!!" << "" << QStringList{"2|41-Assistência Pré - Escolar|812|2016"};
        QTest::newRow("contrib tipo")      << "contribuicao" << "1"                             << "Campo Tipo de Contribuição Obrigatório!!!" << "DBComboBox1" << QStringList();
        // The rate is missing here too, but the law message must win. This pins the order of the
        // checks: changing 2015 to 2016, as in the next row, brings up the rate message.
        QTest::newRow("contrib lei antes da alíquota") << "contribuicao" << "1|1-Patronal|812|2015" << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit1" << QStringList();
        QTest::newRow("contrib alíquota")  << "contribuicao" << "1|1-Patronal|812|2016"         << "Campo Aliquota Obrigatório!!!"         << "DBEdit3"     << QStringList();
        // The value is typed with a decimal comma and read back with a point and without the
        // trailing zero: 11,50 becomes 11.5.
        QTest::newRow("contrib grava")     << "contribuicao" << "1|4-Pensionista|812|2016|11,50" << "Registro Gravado com Sucesso!!!"      << ""            << QStringList{"1|4-Pensionista|812|2016|11.5"};
        QTest::newRow("despesa tipo")      << "despesa" << "1"                                  << "Campo Tipo de Despesa Obrigatório!!!"  << "DBComboBox1" << QStringList();
        QTest::newRow("despesa mês")       << "despesa" << "1|02-Pensões"                       << "Campo Mês de Referência Obrigatório!!!" << "DBComboBox2" << QStringList();
        QTest::newRow("despesa valor")     << "despesa" << "1|02-Pensões|03-Março"              << "Campo Valor da Despesa Obrigatório!!!" << "DBEdit1"     << QStringList();
        // The chosen item has 36 characters and its column holds 30, so the text read back stops
        // after "Vinculados a". The leading code "10" survives the cut.
        QTest::newRow("despesa grava")     << "despesa" << "1|10-Pagto. Pessoal Vinculados ao RPPS|12-Dezembro|1234,56" << "Registro Gravado com Sucesso!!!" << "" << QStringList{"1|10-Pagto. Pessoal Vinculados a|12-Dezembro|1234.56"};
        // The token picks the blank item of the list. It must be refused like a type that was not
        // chosen, instead of being stored as an empty text.
        QTest::newRow("folha tipo entidade vazio") << "folha" << "1|<vazio>"                    << "Campo Tipo de Entidade Obrigatório!!!" << "DBComboBox1" << QStringList();
        QTest::newRow("folha tipo folha")  << "folha" << "1|3-Previdência Social"               << "Campo Tipo de Folha Obrigatório!!!"    << "DBComboBox2" << QStringList();
        QTest::newRow("folha mês")         << "folha" << "1|3-Previdência Social|2-Inativo"     << "Campo Mês de Referência Obrigatório!!!" << "DBComboBox3" << QStringList();
        // Both the UG and the value are missing here, and the UG is reported. The resource
        // register below does it the other way round: value first, then UG.
        QTest::newRow("folha ug")          << "folha" << "1|3-Previdência Social|2-Inativo|01-Janeiro" << "Campo Código da UG Obrigatório!!!" << "DBEdit2" << QStringList();
        // A UG containing a quote and spaces counts as filled, so the check moves on to the value.
        QTest::newRow("folha valor")       << "folha" << "1|3-Previdência Social|2-Inativo|01-Janeiro|x'7 a b" << "Campo Valor da Despesa Obrigatório!!!" << "DBEdit1" << QStringList();
        QTest::newRow("folha grava")       << "folha" << "1|9-Associação|3-Pensionista|01-Janeiro|1100113|10,00" << "Registro Gravado com Sucesso!!!" << "" << QStringList{"1|9-Associação|3-Pensionista|01-Janeiro|1100113|10"};
        QTest::newRow("recurso tipo")      << "recurso" << "1|1-Prefeitura"                     << "Campo Tipo de Recurso Obrigatório!!!"  << "DBComboBox2" << QStringList();
        // The month is already filled when the date is reported, so the order after the type is
        // month, date, value and UG.
        QTest::newRow("recurso data")      << "recurso" << "1|1-Prefeitura|6-Parcelamento de Dívida|02-Fevereiro" << "Campo Data Obrigatório!!!" << "Data" << QStringList();
        QTest::newRow("recurso valor")     << "recurso" << "1|1-Prefeitura|6-Parcelamento de Dívida|02-Fevereiro|10022017" << "Campo Valor da Despesa Obrigatório!!!" << "DBEdit1" << QStringList();
        QTest::newRow("recurso ug")        << "recurso" << "1|1-Prefeitura|6-Parcelamento de Dívida|02-Fevereiro|10022017|5,00" << "Campo Código da UG Obrigatório!!!" << "DBEdit2" << QStringList();
        // The date is typed as bare digits, day first, and read back in ISO form: 10022017 becomes
        // 2017-02-10.
        QTest::newRow("recurso grava")     << "recurso" << "1|2-Câmara|6-Parcelamento de Dívida|02-Fevereiro|10022017|5,00|A" << "Registro Gravado com Sucesso!!!" << "" << QStringList{"1|2-Câmara|6-Parcelamento de Dívida|02-Fevereiro|2017-02-10|5|A"};
        // clang-format on
    }
    // Runs one row through the form: include, fill, confirm, then compare message, editing state,
    // focus and table content. Rows that expect a save go on to delete the record again through
    // the form.
    void confirmar()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QStringList, linhas);
        auto f = criar(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        f->BtnConfirma->click();
        // Reading the messages also empties them, which is why the delete step further down can
        // compare its own two messages alone.
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        // A refusal leaves the form in editing so that the user can complete the field; a save
        // returns it to browsing.
        QCOMPARE(f->editando(), !foco.isEmpty());
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(gravadas(registro), linhas);
        // No transaction may stay open, whether the row was refused or saved.
        QVERIFY(!m_amb.dm().emTransacao());
        // Refused rows end here, since there is nothing to delete.
        if (linhas.isEmpty())
            return;
        // A linha gravada é lida de volta e excluída.
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);
        // The answer has to be in place before the click, because the confirmation question is
        // asked while the click is being handled.
        m_amb.notificador.respostas = {Botao::Sim};
        f->BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Registro Excluído com Sucesso!!!"}));
        QVERIFY(gravadas(registro).isEmpty());
    }

    // The law lookup offers the laws of every entity and fills number and year.
    void pesquisaDeLei()
    {
        // The law belongs to entity 2 and the form has no entity filled in when the lookup opens,
        // so finding it shows that the list is not narrowed to one entity.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral(
                     "INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (2, 77, 2015)")),
                 QVariant(true));
        TFrmPrevBeneficio f;
        mostrar(f);
        f.BtnIncluir->click();
        QString titulo;
        // The callback is registered before the click that opens the lookup. It selects the row of
        // law 77 and confirms; titulo is captured by reference and read after the dialog has
        // closed.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("LEI_NUMERO"), 77));
            d->confirmar();
        });
        f.botaoPesquisa(QStringLiteral("LEI_NUMERO"))->click();
        // If the lookup did not open, titulo would still be empty and this check would fail.
        QCOMPARE(titulo, QStringLiteral("Pesquisar Leis"));
        QCOMPARE(f.textoControle(QStringLiteral("LEI_NUMERO")), QStringLiteral("77"));
        QCOMPARE(f.textoControle(QStringLiteral("ANOLEI")), QStringLiteral("2015"));
        // After the choice the focus returns to the number field, although the year was filled as
        // well.
        QCOMPARE(f.focusWidget(), f.controle(QStringLiteral("LEI_NUMERO")));
    }
};

} // namespace

// The class is declared in a .cpp file, so the moc output has to be included after it for the
// Q_OBJECT code to be built.
QTEST_MAIN(TstPrevidencia)
#include "tst_previdencia.moc"
