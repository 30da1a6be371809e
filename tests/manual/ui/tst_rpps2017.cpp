// Os cadastros do RPPS de 2017, sem CODIGO, numa cópia do banco modelo: despesas administrativas,
// rentabilidade, contribuições devidas e pagas, resultado atuarial, planos de amortização e os seus
// detalhes. Os campos obrigatórios e as mensagens, uma linha boa gravada, lida de volta e excluída, o
// exercício do banco gravado em toda gravação, as linhas sem chave achadas por todos os valores (nulo como
// nulo) e só uma atingida, a base de cálculo da tabela do Tribunal, os arquivos do resultado atuarial, o
// plano achado pela lei, gravações e exclusões recusadas sem nada perdido, e os itens do menu que abrem os
// cadastros do RPPS.
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "CadastrosRPPSGestao.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "Pesquisar.h"
#include "UListaManual.h"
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
#include <QTreeWidget>

#include <memory>

namespace
{

// The amortization plan has no form class of its own here: it is the general register built from
// descricaoRPPSAmort(). An unknown name falls through to the plan detail, so a typing error in a
// data row would test the wrong form rather than fail here.
std::unique_ptr<TFrmCadastro> criarRpps2017(const QString &registro)
{
    if (registro == u"adm")
        return std::make_unique<TFrmRPPSAdm>();
    if (registro == u"rentab")
        return std::make_unique<TFrmRPPSRentab>();
    if (registro == u"devido")
        return std::make_unique<TFrmRPPSDevido>();
    if (registro == u"pago")
        return std::make_unique<TFrmRPPSPago>();
    if (registro == u"atuarial")
        return std::make_unique<TFrmRPPSAtuarial>();
    if (registro == u"amort")
        return std::make_unique<TFrmCadastro>(descricaoRPPSAmort());
    return std::make_unique<TFrmRPPSAmortDetalhe>();
}

// Used to build statements such as the DELETE in confirmar and the triggers in recusados. An
// unknown name gives an empty string and so an incomplete statement; the keys must stay equal to
// those of the other helpers.
QString tabelaDeRpps2017(const QString &registro)
{
    static const QHash<QString, QString> t{{"adm", "TCEMT_RPPS_DESPESAS_ADM"},
                                           {"rentab", "TCEMT_RPPS_RENTABTOTAL"},
                                           {"devido", "TCEMT_RPPS_DEVIDO"},
                                           {"pago", "TCEMT_RPPS_PAGO"},
                                           {"atuarial", "TCEMT_RPPS_RESULTADO_ATUARIAL"},
                                           {"amort", "TCEMT_RPPS_PLANO_AMORT"},
                                           {"detalhe", "TCEMT_RPPS_PLANO_AMORT_DET"}};
    return t.value(registro);
}

// Casting to text keeps the scale of the column, so the expected rows can be compared literally:
// 6,5 comes back as "6.5000" from a percentage and 100,10 as "100.10" from an amount. The column
// name is inserted as it stands, so pass names of existing columns.
QString dec(const char *coluna)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(30))").arg(QLatin1String(coluna));
}

// As linhas da tabela do cadastro, lidas por outro usuário.
QStringList gravadasRpps2017(const QString &registro)
{
    // The column order is the order of the values in the expected rows. It differs from the typing
    // order in the detail: "14,5|1000" is typed rate first, but it reads back as "1000.00|14.5000"
    // because APORTE is selected before ALIQUOTA.
    static const QHash<QString, QString> sql{
        {"adm", "SELECT EMPRESA, EXERCICIO, BASE_CALCULO, " + dec("VALOR") + " FROM TCEMT_RPPS_DESPESAS_ADM"},
        {"rentab", "SELECT EMPRESA, EXERCICIO, " + dec("PERCMETA") + ", " + dec("PERCMETALIQ") + ", " +
                       dec("PERCRENTAB") + " FROM TCEMT_RPPS_RENTABTOTAL"},
        {"devido",
         "SELECT EMPRESA, EXERCICIO, MES, TIPO_CONTRIBUICAO, " + dec("VALOR") + " FROM TCEMT_RPPS_DEVIDO"},
        {"pago", "SELECT EMPRESA, EXERCICIO, MES, TIPO_CONTRIBUICAO, " + dec("VALORPRINCIPAL") + ", " +
                     dec("VALORJUROS") + ", " + dec("VALORMULTA") + ", MESPAGTO FROM TCEMT_RPPS_PAGO"},
        {"atuarial", "SELECT EMPRESA, EXERCICIO, " + dec("VALOREXERCICIO") + ", " +
                         dec("VALOREXERCICIOANT_01") + ", " + dec("VALOREXERCICIOANT_02") +
                         ", NOMEARQPDFAVALIACAO, NOMEARQPDFNOTATECNICA FROM TCEMT_RPPS_RESULTADO_ATUARIAL"},
        {"amort", "SELECT EMPRESA, LEI, DTLEI, FORMA, NOMEARQPDF FROM TCEMT_RPPS_PLANO_AMORT"},
        {"detalhe", "SELECT EMPRESA, LEI, EXERCICIO, " + dec("APORTE") + ", " + dec("ALIQUOTA") +
                        " FROM TCEMT_RPPS_PLANO_AMORT_DET"}};
    return AmbienteTelas::linhas(sql.value(registro) + QStringLiteral(" ORDER BY 1, 2, 3"));
}

// Uma linha que passa por todas as verificações do cadastro (na ordem dos campos da descrição).
QString linhaValidaRpps2017(const QString &registro)
{
    // These values must pass the checks of their form, because recusados needs the refusal to come
    // from the database. The detail begins with the law of an existing plan, not with an entity.
    static const QHash<QString, QString> v{{"adm", "1|2|10"},
                                           {"rentab", "2|1|2|3"},
                                           {"devido", "2|5|1-Contribuição Previdenciária dos Segurados|10"},
                                           {"pago", "2|5|1-Contribuição Previdenciária dos Segurados|10"},
                                           {"atuarial", "2|2017"},
                                           {"amort", "2|00009/2017|10012017|2-Aportes periódicos"},
                                           {"detalhe", "00123/2017|2020|1|1"}};
    return v.value(registro);
}

// The reference table holds codes 1 and 2. baseDeCalculoAoSair depends on that: 1 must be found, 9
// must be absent, and 2 is the one picked from the list.
TabelaMemoria basesDeCalculo()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("BCDA_CODIGO")),
                     DefCampo::texto(QStringLiteral("BCDA_DESCRICAO"), 200)});
    t.acrescentar({1, QStringLiteral("REMUNERAÇÃO DOS SEGURADOS")});
    t.acrescentar({2, QStringLiteral("RECEITAS DE CONTRIBUIÇÃO")});
    t.mesclarAlteracoes();
    return t;
}





// The tests work on the rows that come with the model database unless they empty the table
// themselves. Several expected values, such as 2345678.90 for the administrative expenses, come
// from those rows.
class TstRPPS2017 : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // The calculation base table is written before any form is created; the administrative
        // expenses look their base up in it.
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("BASE_CALCULO_DESPESA_ADM.XML"), basesDeCalculo()}}));
    }

    void cleanup() { m_amb.liberar(); }

    // Every item of the branch opens its register (enabled), freed when it closes.
    void menuAbreOCadastro_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("titulo");
        // clang-format off
        QTest::newRow("18.02") << "18.02" << "Digitação do RPPS Investimento Documento";
        QTest::newRow("18.03") << "18.03" << "Digitação do RPPS Investimento Movimento";
        QTest::newRow("18.04") << "18.04" << "Digitação do RPPS Política Anual de Investimento";
        QTest::newRow("18.05") << "18.05" << "Digitação do RPPS Avaliação Trimestral e Semestral dos Investimentos";
        QTest::newRow("18.06") << "18.06" << "Responsável pela Gestão dos Recursos do RPPS";
        QTest::newRow("18.07") << "18.07" << "Reservas constituídas para custear o RPPS";
        QTest::newRow("18.08") << "18.08" << "RPPS Despesas Administrativas";
        QTest::newRow("18.09") << "18.09" << "RPPS Rentabilidade da carteira de Investimentos";
        QTest::newRow("18.10") << "18.10" << "RPPS - Valor devido das contribuições previdenciárias ao RPPS";
        QTest::newRow("18.11") << "18.11" << "RPPS - Valor PAGO das contribuições previdenciárias ao RPPS";
        // The title ends in a space, and the comparison is exact.
        QTest::newRow("18.12") << "18.12" << "Digitação do RPPS Resultado Atuarial ";
        QTest::newRow("18.13") << "18.13" << "RPPS Plano Amortização";
        QTest::newRow("18.14") << "18.14" << "RPPS Plano Amortização - Detalhe";
        // clang-format on
    }
    // Opens the register from the manual list as a double click would, reads its title and closes
    // it again.
    void menuAbreOCadastro()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, titulo);
        TFrmListaManual f(formsManuais());
        f.show();
        QVERIFY(!f.item(codigo)->isDisabled());
        QString visto;
        // Registered before the double click is simulated. The callback has to close the register
        // itself, so that control returns to the test.
        AmbienteTelas::quandoAbrir<TFrmCadastro>([&visto](TFrmCadastro *c) {
            visto = c->LblTitulo->text();
            c->BtnFechar->click();
        });
        // The handler is called without arguments and works on the current item, so the item has
        // to be selected first.
        f.ListaManual->setCurrentItem(f.item(codigo));
        f.ListaManualDblClick();
        QCOMPARE(visto, titulo);
        // The closed register must not linger as a child of the list, or each opening would leave
        // another dialog behind.
        QVERIFY(f.findChildren<QDialog *>().isEmpty());
    }

    void confirmar_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("linhas");
        // foco "*": the editing look stays (the database refused the row); empty: saved, back to browsing.
        // A column the register's dataset requires and the form does not check is refused before saving
        // with the dataset's message ("O Campo 'X' deve ser preenchido!!"), its field focused (a radio
        // group: one of its buttons).
        // EXERCICIO of the administrative expenses, return and contributions is the open exercise (2017).
        // clang-format off
        QTest::newRow("adm entidade")     << "adm" << ""              << QStringList{"Campo Entidade Obrigatório!"} << "DBEdit2" << QStringList();
        // The base is required and checked before the value: only the entity is filled here and
        // the message names the base.
        QTest::newRow("adm base")         << "adm" << "1"             << QStringList{"Campo Base de Cálculo da Despesa Obrigatório!"} << "DBEdit5" << QStringList();
        // The exercise is not among the typed values, yet the stored row has 2017: it comes from
        // the open exercise. The typed 2345678,90 is read back as 2345678.90.
        QTest::newRow("adm grava")        << "adm" << "1|2|2345678,90" << QStringList() << "" << QStringList{"1|2017|2|2345678.90"};
        QTest::newRow("rentab entidade")  << "rentab" << ""           << QStringList{"Campo Entidade Obrigatório!"} << "DBEdit2" << QStringList();
        // The three percentages are stored with four decimals, in the order in which they are
        // typed: 6,5 then 6 then 7,25.
        QTest::newRow("rentab grava")     << "rentab" << "2|6,5|6|7,25" << QStringList() << "" << QStringList{"2|2017|6.5000|6.0000|7.2500"};
        QTest::newRow("devido entidade")  << "devido" << ""           << QStringList{"Campo Entidade Obrigatório!"} << "DBEdit2" << QStringList();
        QTest::newRow("devido mês")       << "devido" << "1"          << QStringList{"Campo Mês Obrigatório!"} << "DBEdit5" << QStringList();
        // The form itself checks entity and month; the missing kind is caught by the dataset's
        // rule, which is why the message has another wording and names the column.
        QTest::newRow("devido sem tipo")  << "devido" << "1|3"        << QStringList{"O Campo 'TIPO_CONTRIBUICAO' deve ser preenchido!!"} << "DBRadioGroup1" << QStringList();
        // The caption is typed in full, but just its leading digit is stored: "2".
        QTest::newRow("devido grava")     << "devido" << "1|3|2-Contribuição Previdenciária Patronal|100,10" << QStringList() << "" << QStringList{"1|2017|3|2|100.10"};
        QTest::newRow("pago mês")         << "pago" << "1"            << QStringList{"Campo Mês Obrigatório!"} << "DBEdit5" << QStringList();
        QTest::newRow("pago sem tipo")    << "pago" << "1|3"          << QStringList{"O Campo 'TIPO_CONTRIBUICAO' deve ser preenchido!!"} << "DBRadioGroup1" << QStringList();
        // After the kind come principal, interest, fine and, last, the month of payment, here 4
        // for a contribution due in month 3.
        QTest::newRow("pago grava")       << "pago" << "1|3|3-Contribuição Previdenciária Alíquota Suplementar|100|1,5|0,5|4" << QStringList() << "" << QStringList{"1|2017|3|3|100.00|1.50|0.50|4"};
        QTest::newRow("atuarial vazio")   << "atuarial" << ""         << QStringList{"O Campo 'EMPRESA' deve ser preenchido!!"} << "DbEmpresa" << QStringList();
        QTest::newRow("atuarial exercício") << "atuarial" << "1"      << QStringList{"O Campo 'EXERCICIO' deve ser preenchido!!"} << "DbExercicio" << QStringList();
        // A negative result is accepted, and the fields left blank are stored as null, not as zero
        // or empty text.
        QTest::newRow("atuarial grava")   << "atuarial" << "1|2017|-10,5" << QStringList() << "" << QStringList{"1|2017|-10.50|<null>|<null>|<null>|<null>"};
        // Here the exercise is typed by the user, so it is checked instead of being replaced: 2018
        // is refused on a 2017 database and the focus goes to that field. The message contains a
        // carriage return between its two sentences.
        QTest::newRow("atuarial de 2018") << "atuarial" << "1|2018|-10,5" << QStringList{"Campo Exercício da carga Inválido!\rAs cargas deste banco enviam só os registros do exercício 2017: um registro do exercício 2018 vai nas cargas do banco do exercício 2018."} << "DbExercicio" << QStringList();
        QTest::newRow("amort entidade")   << "amort" << ""            << QStringList{"O Campo 'EMPRESA' deve ser preenchido!!"} << "DbEmpresa" << QStringList();
        QTest::newRow("amort lei")        << "amort" << "1"           << QStringList{"O Campo 'LEI' deve ser preenchido!!"} << "DbLei" << QStringList();
        // With both the date and the form of amortization to check, this row fills the date and
        // leaves the form out; the next one does the opposite.
        QTest::newRow("amort sem forma")  << "amort" << "1|00124/2018|20012017" << QStringList{"O Campo 'FORMA' deve ser preenchido!!"} << "cbForma" << QStringList();
        // The empty part between the two bars skips the date, so the following value still lands
        // in the form of amortization.
        QTest::newRow("amort sem data")   << "amort" << "1|00124/2018||1-Alíquota de contribuição suplementar" << QStringList{"O Campo 'DTLEI' deve ser preenchido!!"} << "DbDtLei" << QStringList();
        // The year inside the law number may differ from the exercise: law 00124/2018 is accepted
        // because its date is in 2017. The form is stored as its digit, 4.
        QTest::newRow("amort grava")      << "amort" << "1|00124/2018|20012017|4-Segregação de Massas|PLA_201801_00124.PDF" << QStringList() << "" << QStringList{"1|00124/2018|2017-01-20|4|PLA_201801_00124.PDF"};
        // The same law as in the row that saves; the date in 2018 alone causes the refusal.
        QTest::newRow("amort de 2018") << "amort" << "1|00124/2018|20012018|4-Segregação de Massas" << QStringList{"Campo Data da Lei Inválido!\rAs cargas deste banco enviam só os registros do exercício 2017: um registro do exercício 2018 vai nas cargas do banco do exercício 2018."} << "DbDtLei" << QStringList();
        // A law typed without its year is saved with the separator left at the end: 00124 becomes
        // "00124/".
        QTest::newRow("amort lei sem ano") << "amort" << "1|00124|20012017|4-Segregação de Massas" << QStringList() << "" << QStringList{"1|00124/|2017-01-20|4|<null>"};
        // Four digits before the separator are too few, while the five of the previous row pass
        // without a year. The message shows the text including the separator.
        QTest::newRow("amort lei curta")  << "amort" << "1|0012|20012017|4-Segregação de Massas" << QStringList{"Valor inválido no campo \"Lei\": 0012/"} << "DbLei" << QStringList();
        QTest::newRow("detalhe plano")    << "detalhe" << ""          << QStringList{"Campo Plano de Amortização Obrigatório!"} << "DbLei" << QStringList();
        QTest::newRow("detalhe exercício") << "detalhe" << "00123/2017" << QStringList{"O Campo 'EXERCICIO' deve ser preenchido!!"} << "DbExercicio" << QStringList();
        // The entity is stored as null because the field is filled here without going through the
        // search by law; planoPelaLei covers the case where leaving the field supplies it.
        QTest::newRow("detalhe grava")    << "detalhe" << "00123/2017|2019|14,5|1000" << QStringList() << "" << QStringList{"<null>|00123/2017|2019|1000.00|14.5000"};
        // clang-format on
    }
    // Adds one row through the form and compares messages, focus and table. Refused rows are then
    // abandoned and must leave nothing behind; saved ones are deleted again.
    void confirmar()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, foco);
        QFETCH(QStringList, linhas);
        // Emptied before the form opens, so that the table and the grid hold at most the row added
        // by this test.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM ") + tabelaDeRpps2017(registro)),
                 QVariant(true));
        auto f = criarRpps2017(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), mensagens);
        QCOMPARE(f->editando(), !foco.isEmpty());
        // With "*" the form must still be editing, but no particular field is expected to have the
        // focus.
        if (!foco.isEmpty() && foco != u"*") {
            QWidget *w = QApplication::focusWidget();
            // In a radio group the focus sits on one of the buttons, so the name to compare is
            // that of the parent, for instance DBRadioGroup1.
            if (qobject_cast<QRadioButton *>(w))
                w = w->parentWidget();
            // Without a focused widget the comparison gets an empty name and fails with a readable
            // message, instead of dereferencing null.
            QCOMPARE(w ? w->objectName() : QString(), foco);
        }
        QCOMPARE(gravadasRpps2017(registro), linhas);
        QVERIFY(!m_amb.dm().emTransacao());
        // While a row is being edited, the close button abandons the edit. Afterwards there must
        // be no pending change in memory and no leftover empty row in the grid.
        if (linhas.isEmpty()) {
            f->BtnFechar->click();
            QVERIFY(!f->editando());
            QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
            QCOMPARE(f->DBGrid1->modelo()->rowCount(), 0);
            return;
        }
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), 1);
        // Queued before the click, since the question is put to the user during the deletion.
        m_amb.notificador.respostas = {Botao::Sim};
        f->BtnExcluir->click();
        // These registers report no success: a completed deletion leaves just the question in the
        // list, and a completed save leaves no message at all.
        QCOMPARE(m_amb.mensagens(), QStringList({"Deseja realmente Excluir o Registro?"}));
        QVERIFY(gravadasRpps2017(registro).isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // On a database whose column allows NULL the row would be stored without the value its register's
    // dataset requires: the dataset's message comes before anything is saved, and nothing is stored.
    void obrigatorioComColunaNula_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valores");
        // clang-format off
        QTest::newRow("devido tipo")       << "devido"   << "TIPO_CONTRIBUICAO" << "1|3";
        // The leading bar leaves the entity empty and fills the exercise and the value, so the
        // entity is the one required column missing.
        QTest::newRow("atuarial entidade") << "atuarial" << "EMPRESA"           << "|2017|-10,5";
        QTest::newRow("atuarial exercício") << "atuarial" << "EXERCICIO"        << "1";
        QTest::newRow("amort forma")       << "amort"    << "FORMA"             << "1|00124/2018|20012017";
        QTest::newRow("detalhe exercício") << "detalhe"  << "EXERCICIO"         << "00123/2017";
        // clang-format on
    }
    // Repeats refusals of confirmar with the database's own protection removed, so the message can
    // only come from the form's side.
    void obrigatorioComColunaNula()
    {
        QFETCH(QString, registro);
        QFETCH(QString, coluna);
        QFETCH(QString, valores);
        // Dropping NOT NULL means that the insert would succeed if it were sent. The change is
        // made before the form opens and reads the table.
        QVERIFY2(m_amb.ddl({QStringLiteral("ALTER TABLE %1 ALTER %2 DROP NOT NULL")
                                .arg(tabelaDeRpps2017(registro), coluna)}),
                 qPrintable(m_amb.motivo));
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM ") + tabelaDeRpps2017(registro)),
                 QVariant(true));
        auto f = criarRpps2017(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        // Discards whatever was reported while the fields were being filled, so that the next
        // comparison sees just the result of confirming.
        m_amb.mensagens();
        f->BtnConfirma->click();
        // The message names the column, which is the same one whose NOT NULL was dropped.
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("O Campo '%1' deve ser preenchido!!").arg(coluna)});
        QVERIFY(f->editando());
        QVERIFY(gravadasRpps2017(registro).isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Altering a row of another exercise stores the open exercise in it.
    void exercicioDoBanco_data()
    {
        // These are the four registers whose exercise is filled in by the program; in the others
        // that have one, the user types it.
        QTest::addColumn<QString>("registro");
        for (const char *r : {"adm", "rentab", "devido", "pago"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    void exercicioDoBanco()
    {
        QFETCH(QString, registro);
        const QString tabela = tabelaDeRpps2017(registro);
        // Moves the existing rows to 2016, so that a 2017 found later must have been written by
        // the form.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("UPDATE %1 SET EXERCICIO = 2016").arg(tabela)),
                 QVariant(true));
        auto f = criarRpps2017(registro);
        mostrar(*f);
        f->DBGrid1->irParaLinha(0);
        // Nothing is typed between altering and confirming: the exercise has to be stored even
        // when the user changed no field.
        f->BtnAlterar->click();
        f->BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QVERIFY(!f->editando());
        // Exactly one row moves to 2017. The count would be higher if the update had reached other
        // rows as well.
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EXERCICIO = 2017").arg(tabela)),
                 QVariant(1));
    }

    // A row the database refuses on saving and a delete it refuses: nothing lost, nothing left pending.
    void recusados_data()
    {
        QTest::addColumn<QString>("registro");
        for (const char *r : {"adm", "rentab", "devido", "pago", "atuarial", "amort", "detalhe"})
            QTest::newRow(r) << QString::fromLatin1(r);
    }
    // Tries an insert and then a delete that the database rejects, and checks after both that
    // memory, grid and table agree with the state before.
    void recusados()
    {
        QFETCH(QString, registro);
        // The trigger raises its exception for any insert or delete on the table, whatever the
        // values, so no special data is needed to provoke the refusal.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR %1 BEFORE INSERT OR DELETE AS "
                                           "BEGIN EXCEPTION E_RECUSA; END")
                                .arg(tabelaDeRpps2017(registro))}),
                 qPrintable(m_amb.motivo));
        // Read after the trigger exists and before the form acts. The table must not be empty,
        // because the second half needs a row to delete.
        const QStringList antes = gravadasRpps2017(registro);
        QVERIFY(!antes.isEmpty()); // the demo's rows
        auto f = criarRpps2017(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, linhaValidaRpps2017(registro));
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Registro!"}));
        // After the failed insert the form stays in editing with the typed values, but the
        // transaction must already be closed.
        QVERIFY(f->editando());
        QVERIFY(!m_amb.dm().emTransacao());
        // Gives up the refused row: it has to leave both the pending changes and the grid, which
        // returns to its earlier size.
        f->BtnFechar->click();
        QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), antes.size());

        f->DBGrid1->irParaLinha(0);
        m_amb.notificador.respostas = {Botao::Sim};
        f->BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Registro!"}));
        // The row must be back in the grid after the failed deletion. If it stayed marked as
        // deleted in memory, a later save could try to delete it again.
        QCOMPARE(f->DBGrid1->modelo()->rowCount(), antes.size());
        QCOMPARE(f->cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(gravadasRpps2017(registro), antes);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // A second row with the key of the administrative expenses is refused; the editing look stays.
    void chaveRepetidaRecusada()
    {
        // The refusal comes from a real duplicate here, not from a trigger.
        TFrmRPPSAdm f;
        mostrar(f);
        f.BtnIncluir->click();
        // Entity 1 and base 1, with the exercise 2017 filled in by the form, repeat the key of the
        // row already stored.
        preencherEmOrdem(f, QStringLiteral("1|1|10"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Registro!"}));
        QVERIFY(f.editando());
        // The stored row keeps its 2345678.90: the typed 10 neither replaced it nor was added
        // beside it.
        QCOMPARE(gravadasRpps2017(QStringLiteral("adm")), QStringList({"1|2017|1|2345678.90"}));
    }

    // Rows without a key are found by all their values, a null as null; an exact duplicate (two rows
    // touched) is refused and nothing changes.
    void linhasSemChave()
    {
        // VALOR is left out and therefore null. This is the case that matters when the row is
        // later searched by its values.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("INSERT INTO TCEMT_RPPS_DEVIDO (EMPRESA, EXERCICIO, "
                                                     "MES, TIPO_CONTRIBUICAO) VALUES (2, 2017, 5, 3)")),
                 QVariant(true));
        TFrmRPPSDevido f;
        mostrar(f);
        const TabelaMemoria &t = f.cadeia().tabela();
        // The new row is the one row of entity 2, so searching by the entity is enough to select
        // it.
        f.DBGrid1->irParaLinha(t.localizar(QStringLiteral("EMPRESA"), 2));
        f.BtnAlterar->click();
        // Changes the null to 7,5. To find the original row the update must test for null as such:
        // in SQL a comparison "VALOR = NULL" is not true for any row.
        digitar(edit(f, "VALOR"), QStringLiteral("7,5"));
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        // The two rows of entity 1 are unchanged, so the update touched the intended row alone.
        QCOMPARE(gravadasRpps2017(QStringLiteral("devido")),
                 QStringList({"1|2017|1|1|12345.67", "1|2017|1|2|23456.78", "2|2017|5|3|7.50"}));

        // Makes an exact copy of an existing row; from here on no set of values can tell the two
        // apart.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral(
                     "INSERT INTO TCEMT_RPPS_DEVIDO (EMPRESA, EXERCICIO, MES, TIPO_CONTRIBUICAO, VALOR) "
                     "VALUES (1, 2017, 1, 1, 12345.67)")),
                 QVariant(true));
        // A new form is opened so that its data includes the copy just inserted.
        TFrmRPPSDevido g;
        mostrar(g);
        g.DBGrid1->irParaLinha(0);
        g.BtnAlterar->click();
        digitar(edit(g, "VALOR"), QStringLiteral("1"));
        g.BtnConfirma->click();
        // An update by all values would hit both twins. The form reports an error instead of
        // changing two rows when the user edited one.
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Registro!"}));
        // Leaves the refused edit before the deletion of the same row is tried.
        g.BtnFechar->click();
        m_amb.notificador.respostas = {Botao::Sim};
        g.DBGrid1->irParaLinha(0);
        g.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Registro!"}));
        // Both copies are still there with their original value, so neither the update nor the
        // delete took partial effect.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("SELECT COUNT(*) FROM TCEMT_RPPS_DEVIDO WHERE EMPRESA = "
                                                     "1 AND MES = 1 AND TIPO_CONTRIBUICAO = 1 "
                                                     "AND VALOR = 12345.67")),
                 QVariant(2));
    }

    // The kinds of contribution are a radio group storing "1" to "3"; the stored kind shows its button.
    void tipoDeContribuicao()
    {
        // The group is enabled during editing and disabled while browsing, so a click on a button
        // cannot alter a row that is just being viewed.
        TFrmRPPSPago f;
        mostrar(f);
        QWidget *grupo = f.findChild<QWidget *>(QStringLiteral("DBRadioGroup1"));
        QVERIFY(grupo && !grupo->isEnabled());
        // The table holds a single digit, and the control gives back the full caption of the
        // matching button.
        QCOMPARE(f.textoControle(QStringLiteral("TIPO_CONTRIBUICAO")),
                 QStringLiteral("1-Contribuição Previdenciária dos Segurados"));
        f.BtnIncluir->click();
        QVERIFY(grupo->isEnabled());
        // A new record starts with no button chosen. The kind shown while browsing must not carry
        // over, or the check for a missing kind could not work.
        QVERIFY(f.textoControle(QStringLiteral("TIPO_CONTRIBUICAO")).isEmpty());
    }

    // The base must be in the court's table: its description shows; an absent code opens the pick list.
    void baseDeCalculoAoSair()
    {
        TFrmRPPSAdm f;
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *base = edit(f, "BASE_CALCULO");
        auto *rotulo = f.findChild<QLabel *>(QStringLiteral("LabBaseCalculo"));
        digitar(base, QStringLiteral("1"));
        // Leaving the field is what triggers the search for the code; typing alone does not fill
        // the label.
        sair(base, edit(f, "VALOR"));
        QCOMPARE(rotulo->text(), QStringLiteral("REMUNERAÇÃO DOS SEGURADOS"));
        QString titulo;
        // Set up ahead of the second search, whose code 9 is not in the table. The callback picks
        // code 2 in the list and confirms.
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsXml().localizar(QStringLiteral("BCDA_CODIGO"), 2));
            d->confirmar();
        });
        digitar(base, QStringLiteral("9"));
        sair(base, edit(f, "VALOR"));
        QCOMPARE(titulo, QStringLiteral("T.I. BASE DE CALCULO DESPESAS ADM"));
        // The choice replaces the typed 9 as well as the label, so the code and its description
        // stay in step.
        QCOMPARE(base->text(), QStringLiteral("2"));
        QCOMPARE(rotulo->text(), QStringLiteral("RECEITAS DE CONTRIBUIÇÃO"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The entity of the 2017 registers with a quote typed opens "Pesquisar Entidades"; the actuarial result
    // and the plans have no entity check when the field is left.
    void entidadeAoSair_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<bool>("pesquisa");
        QTest::newRow("adm") << "adm" << true;
        QTest::newRow("devido") << "devido" << true;
        QTest::newRow("atuarial") << "atuarial" << false;
        QTest::newRow("amort") << "amort" << false;
    }
    // Covers both ways into the entity lookup: leaving the field with an unusable value, and
    // pressing the button beside it.
    void entidadeAoSair()
    {
        QFETCH(QString, registro);
        QFETCH(bool, pesquisa);
        auto f = criarRpps2017(registro);
        mostrar(*f);
        f->BtnIncluir->click();
        // In the four registers tested the entity is the first field of the description, so it can
        // be found without knowing its column name.
        const CampoCadastro &primeiro = f->descricao().campos.first();
        // edit takes a plain C string; the temporary byte array lives until the end of the
        // statement, long enough for the call.
        QLineEdit *entidade = edit(*f, primeiro.campo.toLatin1().constData());
        digitar(entidade, QStringLiteral("1'"));
        QString titulo;
        const auto escolherEntidade2 = [&titulo](TFrmPesquisar *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsPesquisa().localizar(QStringLiteral("EMPRESA"), 2));
            d->confirmar();
        };
        // Registered for the registers without a check too: should a lookup open there by mistake,
        // titulo would be filled and the comparison below would fail.
        AmbienteTelas::quandoAbrir<TFrmPesquisar>(escolherEntidade2);
        sair(entidade, f->controle(f->descricao().campos[1].campo));
        QCOMPARE(titulo, pesquisa ? QStringLiteral("Pesquisar Entidades") : QString());
        // Where there is no check on leaving, the text stays exactly as typed, quote included;
        // where there is one, the chosen entity replaces it.
        QCOMPARE(entidade->text(), pesquisa ? QStringLiteral("2") : QStringLiteral("1'"));
        // The lookup button offers the entities in every register.
        QApplication::setActiveWindow(f.get());
        // Cleared so that the title from the first lookup cannot satisfy the second check.
        titulo.clear();
        AmbienteTelas::quandoAbrir<TFrmPesquisar>(escolherEntidade2);
        f->botaoPesquisa(primeiro.campo)->click();
        QCOMPARE(titulo, QStringLiteral("Pesquisar Entidades"));
        QCOMPARE(entidade->text(), QStringLiteral("2"));
    }

    // The evaluation and technical-note buttons work while editing only; the chosen PDF is copied into
    // NOTAS under its own name, which the row stores without a folder; a name longer than the column is
    // refused with a message and nothing copied.
    void arquivosDoResultadoAtuarial()
    {
        // This name has 36 characters against the 22 the column holds; RATUA_201701_00003.PDF has
        // exactly 22 and is the longest kind that still fits.
        const QString longo =
            criarPdf(m_amb.pasta() + QStringLiteral("avaliacao_atuarial_2017_completa.pdf"));
        const QString bom = criarPdf(m_amb.pasta() + QStringLiteral("RATUA_201701_00003.PDF"));
        TFrmRPPSAtuarial f;
        mostrar(f);
        QVERIFY(!f.BtnArq->isEnabled() && !f.BtnArq1->isEnabled());
        f.anexarPdf(QStringLiteral("NOMEARQPDFAVALIACAO"), bom); // browsing: nothing
        QVERIFY(!QDir(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS")).exists());
        // An existing row is altered here, one that already has a file name, so the test can see
        // that the refused name does not replace it.
        f.BtnAlterar->click();
        QVERIFY(f.BtnArq->isEnabled() && f.BtnArq1->isEnabled());
        f.anexarPdf(QStringLiteral("NOMEARQPDFAVALIACAO"), longo);
        // The list of the notifier is inspected before mensagens() is called, because that call
        // empties it.
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QVERIFY(m_amb.notificador.registros[0].texto.contains(QStringLiteral("o máximo é 22")));
        m_amb.mensagens();
        QCOMPARE(f.textoControle(QStringLiteral("NOMEARQPDFAVALIACAO")),
                 QStringLiteral("RATUA_201701_00001.PDF"));
        // The check on the length comes before any copying, so not even the folder has been
        // created.
        QVERIFY(!QDir(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS")).exists());

        // Stands in for the file dialog: the button calls this function to obtain the path. The
        // path is captured by value, so the function does not depend on the local variable.
        f.escolherArquivo = [bom] { return bom; };
        f.BtnArq1->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(f.textoControle(QStringLiteral("NOMEARQPDFNOTATECNICA")),
                 QStringLiteral("RATUA_201701_00003.PDF"));
        // The file is already in the folder before the record is confirmed: copying happens on
        // choosing, not on saving.
        QVERIFY(QFile::exists(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS/RATUA_201701_00003.PDF")));
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        // The names are stored without a folder, and the evaluation file keeps its old name
        // because just the technical note was changed.
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral(
                     "SELECT NOMEARQPDFAVALIACAO, NOMEARQPDFNOTATECNICA FROM TCEMT_RPPS_RESULTADO_ATUARIAL")),
                 QStringList({"RATUA_201701_00001.PDF|RATUA_201701_00003.PDF"}));
    }

    // The plan found by its law gives the detail its entity; a law without a plan opens the lookup of every
    // plan; a law of several entities opens the lookup of that law's plans; a cancelled lookup keeps the law.
    void planoPelaLei_data()
    {
        // oferecidos counts the rows the lookup shows. It is 3 for every plan, the one of the
        // model plus the two inserted by the test, and 2 when the list is limited to the law
        // 00777/2017.
        QTest::addColumn<QString>("lei");
        QTest::addColumn<QString>("escolha"); // entity chosen in the lookup; "-": cancelled; "": no lookup
        QTest::addColumn<int>("oferecidos");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("leiFinal");
        // clang-format off
        QTest::newRow("um plano")      << "00123/2017" << ""  << 0 << "1" << "00123/2017";
        // The choice also replaces the law: 00999/2017 was typed, but the plan picked for entity 2
        // has the law 00777/2017.
        QTest::newRow("sem plano")     << "00999/2017" << "2" << 3 << "2" << "00777/2017";
        QTest::newRow("cancelada")     << "00999/2017" << "-" << 3 << ""  << "00999/2017";
        QTest::newRow("vários planos") << "00777/2017" << "2" << 2 << "2" << "00777/2017";
        // clang-format on
    }
    // Types a law, leaves the field, answers the lookup if one opens and saves, then checks which
    // entity and law were stored.
    void planoPelaLei()
    {
        QFETCH(QString, lei);
        QFETCH(QString, escolha);
        QFETCH(int, oferecidos);
        QFETCH(QString, empresa);
        QFETCH(QString, leiFinal);
        // Gives entities 1 and 2 a plan under the same law, so that the law alone no longer
        // identifies a plan.
        for (int e : {1, 2})
            QCOMPARE(AmbienteTelas::outro(
                         QStringLiteral("INSERT INTO TCEMT_RPPS_PLANO_AMORT (EMPRESA, LEI, DTLEI, FORMA) "
                                        "VALUES (?, '00777/2017', '2017-03-01', 2)"),
                         {e}),
                     QVariant(true));
        // The detail table is emptied so that the final query returns just the row saved by this
        // test.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_RPPS_PLANO_AMORT_DET")),
                 QVariant(true));
        TFrmRPPSAmortDetalhe f;
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *campo = edit(f, "LEI");
        digitar(campo, lei);
        QString titulo;
        // The starting value -1 cannot be a row count, so a lookup that did not run is not
        // mistaken for an empty list.
        int linhas = -1;
        AmbienteTelas::quandoAbrir<TFrmPesquisar>([&](TFrmPesquisar *d) {
            titulo = d->titulo();
            linhas = d->CdsPesquisa().quantidade();
            // In the cancelled case the dialog is rejected before any row is selected, and the
            // callback must not go on to confirm it.
            if (escolha == u"-") {
                d->reject();
                return;
            }
            TabelaMemoria &t = d->CdsPesquisa();
            // Walks through the offered plans to select the one of the chosen entity. Entity 2 has
            // a single plan in the list, so the match is unambiguous.
            for (int i = 0; i < t.quantidade(); ++i)
                if (t.texto(i, QStringLiteral("EMPRESA")) == escolha)
                    d->grade()->irParaLinha(i);
            d->confirmar();
        });
        // Leaving the law field starts the search; the lookup, when there is one, is opened and
        // answered before this call returns.
        sair(campo, edit(f, "EXERCICIO"));
        QCOMPARE(titulo, escolha.isEmpty() ? QString() : QStringLiteral("Pesquisar Plano Amortização"));
        // Without a lookup the count keeps its starting value, so it is compared only when one was
        // expected.
        if (!escolha.isEmpty())
            QCOMPARE(linhas, oferecidos);
        QCOMPARE(campo->text(), leiFinal);
        // Makes the form the active window again before typing goes on, since a lookup may have
        // taken the activation.
        QApplication::setActiveWindow(&f);
        digitar(edit(f, "EXERCICIO"), QStringLiteral("2021"));
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        // After a cancelled lookup the detail can still be saved: it keeps the typed law and its
        // entity is stored as null.
        QCOMPARE(AmbienteTelas::linhas(
                     QStringLiteral("SELECT EMPRESA, LEI, EXERCICIO FROM TCEMT_RPPS_PLANO_AMORT_DET")),
                 QStringList{(empresa.isEmpty() ? QStringLiteral("<null>") : empresa) + QLatin1Char('|') +
                             leiFinal + QStringLiteral("|2021")});
    }
};

} // namespace

// The class is declared in this .cpp file, so its moc output must be included here, after the
// class definition.
QTEST_MAIN(TstRPPS2017)
#include "tst_rpps2017.moc"
