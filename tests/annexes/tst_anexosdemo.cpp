// Os anexos registrados sobre o banco de demonstração (o banco modelo): cada um tem conteúdo em janeiro de
// 2017, consolidado, com valores que não são todos zero (a coluna orçada e o total geral do comparativo da
// receita, o saldo conciliado das contas bancárias), e o lançador encontra todos pelo nome do formulário.
#include "Anexos.h"
#include "AnexosBensBancos.h"
#include "AnexosExecucao.h"
#include "AnexosResponsaveisBalancetes.h"
#include "ApoioAnexos.h"
#include "ItensAnexos.h"

#include <QTest>

using namespace ApoioAnexos;

namespace {

// Prints the registered annexes over the demonstration database and looks in each for a text known
// to be there. One environment, m_amb, is prepared before the first test and released after the
// last, and the tests only print from it. One test compares the registry with the launcher's list
// of forms. Another flattens each January report into rows of cells joined by "|" and searches
// them. The last checks that the trial balance totals agree between debit and credit.
class TstAnexosDemo : public QObject
{
    Q_OBJECT

  private slots:
    // When this check fails, Qt Test runs none of the tests, so none of them has to ask whether
    // the environment is ready.
    void initTestCase() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanupTestCase() { m_amb.liberar(); }

    void registrados();
    void janeiroTemConteudo_data();
    void janeiroTemConteudo();
    void balanceteFecha_data();
    void balanceteFecha();

  private:
    AmbienteTelas m_amb;
};

void TstAnexosDemo::registrados()
{
    RegistroAnexos r;
    registrarTodosAnexos(r);
    QStringList classes;
    // The list follows the order of itensAnexos(), not that of registration, and keeps an item
    // only if its class is registered. A class present on just one side is therefore missing from
    // the result.
    for (const ItemAnexo &item : itensAnexos())
        if (r.contem(item.classe))
            classes << item.classe;
    // Order counts as well as content, so a newly registered annex must be put here at its place
    // in the launcher's list.
    QCOMPARE(classes,
             (QStringList{"TFrmAnexoI", "TFrmAnexoII", "TFrmAnexoIII", "TFrmAnexoIV", "TFrmAnexoV",
                          "TFrmAnexoVI", "TFrmAnexoVII", "TFrmAnexoVIII", "TFrmAnexoIX", "TFrmAnexoX",
                          "TFrmAnexoXVI", "TFrmAnexoXVII", "TFrmAnexoXVIII", "TFrmAnexoXIX", "TFrmAnexoXX",
                          "TFrmAnexoXXI", "TFrmAnexoXXII", "TFrmAnexoXXIII", "TFrmAnexoXXIV", "TFrmAnexoXXV",
                          "TFrmAnexoXXVII", "TFrmAnexoXXVIII", "TFrmAnexoXXIX", "TFrmAnexoXXX", "TFrmAnexoXXXII",
                          "TFrmAnexoXXXIII", "TFrmAnexoXXXIV", "TFrmAnexoXLI", "TFrmAnexoXLII", "TFrmTermo",
                          "TFrmAnexo10"}));
}

void TstAnexosDemo::janeiroTemConteudo_data()
{
    QTest::addColumn<QString>("classe");
    // The text is searched inside a single row, so it may begin or end anywhere in it. A "|" at
    // its edge pins the end of a cell: "|4.550,00|" does not match 14.550,00.
    QTest::addColumn<QString>("conhecido"); // um texto que a demonstração imprime
    // clang-format off
    QTest::newRow("I") << "TFrmAnexoI" << "MARIA APARECIDA SOUZA";
    // The figures agree with each other: 10.000,00 before, plus 5.250,00 of debit, less 3.000,00
    // of credit, gives 12.250,00. The month and the accumulated columns are equal because the
    // month is January.
    QTest::newRow("II") << "TFrmAnexoII" << "111111902 - BANCOS CONTA MOVIMENTO|10.000,00|0,00|5.250,00|5.250,00|3.000,00|3.000,00|12.250,00|0,00";
    // Here the balance is on the credit side: 150.000,00 less 2.250,00 of debit leaves 147.750,00.
    QTest::newRow("III") << "TFrmAnexoIII" << "621100000 - RECEITA A REALIZAR|0,00|150.000,00|2.250,00|2.250,00|0,00|0,00|0,00|147.750,00";
    QTest::newRow("IV") << "TFrmAnexoIV" << "20/01/2017|PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO|1.500,00|TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS - DEVOLUÇÃO DE DUODÉCIMO|DEVOLUÇÃO DO SALDO DE DUODÉCIMO DE 2016 - RESOLUÇÃO 01/2017";
    QTest::newRow("V") << "TFrmAnexoV" << "10/01/2017|CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO|45.000,00|TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS - DUODÉCIMO|DUODÉCIMO DE JANEIRO - LEI ORÇAMENTÁRIA 1.234/2016";
    QTest::newRow("VI") << "TFrmAnexoVI" << "218810101 - CONSIGNAÇÕES - RGPS|-1.100,00|800,00|900,00|-1.000,00";
    QTest::newRow("IX") << "TFrmAnexoIX" << "000301|06/01/2017|";
    QTest::newRow("X") << "TFrmAnexoX" << "008102|16/01/2017|900,00|JOSÉ PEREIRA LIMA|CUIABÁ - MT|CURSO DE GESTÃO LEGISLATIVA NO TRIBUNAL DE CONTAS|17/01/2017 à 19/01/2017|3";
    QTest::newRow("XVI") << "TFrmAnexoXVI" << "Convite - 000022017|2017-01-06|MURAL DA CÂMARA|Aquisição de material de limpeza para a câmara";
    QTest::newRow("XVII") << "TFrmAnexoXVII" << "Convite-000022017 NRO:2|25/01/2017|Aquisição de material de limpeza para a câmara|";
    QTest::newRow("XVIII") << "TFrmAnexoXVIII" << "8601|26/01/2017|PAPELARIA CENTRAL LTDA|Fornecimento de material de limpeza|245,00|26/01/2017";
    QTest::newRow("XIX") << "TFrmAnexoXIX" << "ADITAMENTO Nº01|8601|Acréscimo de 25% no quantitativo|Inicial: 26/01/2017\nFinal: 31/12/2017|61,25|";
    // The text stops in mid word, and whatever the report prints after it is not checked.
    QTest::newRow("XX") << "TFrmAnexoXX" << "001/2017|09/01/2017|PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO|PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO|Repasse para a escola do legislativo|EDUCAÇÃO|45.000,00|09/01/2017|30 dias após o térm";
    QTest::newRow("XXI") << "TFrmAnexoXXI" << "Aditamento n.º 01|001/2017|EDUCAÇÃO|Prorrogação do prazo de vigência|31/01/2017|0,00|";
    QTest::newRow("XXII") << "TFrmAnexoXXII" << "001/2017|EDUCAÇÃO|0,00|45.000,00|10/01/2017";
    QTest::newRow("XXVI") << "TFrmAnexoXXVI" << "COMPRA|01/000123|COMPUTADOR DESKTOP PARA A SECRETARIA DE SAÚDE||3.500,00|000101|000012017";
    QTest::newRow("XXVII") << "TFrmAnexoXXVII" << "INSERVÍVEL|";
    QTest::newRow("XXVIII") << "TFrmAnexoXXVIII" << "001|1234|12345-6|CONTA 5701|4.100,00|0,00|";
    // Two balances run along the row: 1.000,00 + 12.500,00 - 11.000,00 = 2.500,00, and 300,00 +
    // 4.100,00 - 4.000,00 = 400,00.
    QTest::newRow("VII") << "TFrmAnexoVII" << "Educação|1.000,00|12.500,00|11.000,00|2.500,00|300,00|4.100,00|4.000,00|400,00";
    QTest::newRow("VIII") << "TFrmAnexoVIII" << "Demais Segurados|0,00|3.400,00|3.400,00|0,00|0,00|1.200,00|1.150,00|50,00";
    QTest::newRow("XXIII") << "TFrmAnexoXXIII" << "0012/2017|COMÉRCIO DE GRÃOS VILA LTDA|18.750,40|JUDICIAL";
    QTest::newRow("XXIV") << "TFrmAnexoXXIV" << "001234 12/01/2017|INDÚSTRIA|31/12/2020|45.000,00|ISENÇÃO DE IPTU";
    QTest::newRow("XXV") << "TFrmAnexoXXV" << "001234 12/01/2017|METALÚRGICA VILA DEMONSTRAÇÃO LTDA|31/12/2020";
    QTest::newRow("XXIX") << "TFrmAnexoXXIX" << "20/01/2017|0003/2017|Omissão no dever de prestar contas de convênio|ANTÔNIO PEREIRA";
    QTest::newRow("XXX") << "TFrmAnexoXXX" << "0009/2016|01/2016 a 06/2016|Dano ao erário em convênio|ANTÔNIO PEREIRA|529.982.247-25";
    QTest::newRow("XXXII") << "TFrmAnexoXXXII" << "PROVENTOS E PENSÕES|98.500,00";
    QTest::newRow("XXXIII") << "TFrmAnexoXXXIII" << "SERVIDORES DA PREFEITURA|1.250.000,00";
    QTest::newRow("XXXIV") << "TFrmAnexoXXXIV" << "Contribuição  Patronal|13,50|Lei Municipal 1.100/2015";
    QTest::newRow("XLI") << "TFrmAnexoXLI" << "Serviços de consultoria atuarial|3.500,00";
    QTest::newRow("XLII") << "TFrmAnexoXLII" << "000012|Extrato bancário da conta do convênio|O banco ainda não entregou o extrato do mês.";
    QTest::newRow("XXXX") << "TFrmTermo" << "R$300,00 (trezentos reais)";
    QTest::newRow("XXXI") << "TFrmAnexo10" << "|4.550,00|";
    // The first bimester's budget: two twelfths of each ficha's.
    QTest::newRow("XXXI orçada") << "TFrmAnexo10" << "1000.00.00.00 RECEITAS CORRENTES|401.166,66|7.583,00|0,00|393.583,66|";
    // The grand total row is found only because the test adds totalGeral to the rows searched. It
    // is lower than the current revenue above, by 3.333,33 in the budget, and keeps the same
    // arithmetic: 397.833,33 - 7.283,00 = 390.550,33.
    QTest::newRow("XXXI total geral") << "TFrmAnexo10" << "T O T A L  G E R A L|397.833,33|7.283,00|0,00|390.550,33|397.833,33|";
    // Same row as XXVIII above, taken one cell further to reach the reconciled balance.
    QTest::newRow("XXVIII conciliado") << "TFrmAnexoXXVIII" << "001|1234|12345-6|CONTA 5701|4.100,00|0,00|4.100,00";
    // clang-format on
}

void TstAnexosDemo::janeiroTemConteudo()
{
    QFETCH(QString, classe);
    QFETCH(QString, conhecido);
    // The registry must be asked with contem() before definicao() is dereferenced. Any class it
    // does not hold falls to anexoXXVI, so a new row naming an unregistered form would print that
    // annex, and only the known text would tell.
    RegistroAnexos r;
    registrarTodosAnexos(r);
    // The acquisitions annex prints from its dialog: with no kind ticked, every kind.
    const DefinicaoAnexo anexo = r.contem(classe) ? *r.definicao(classe) : anexoXXVI(QString());
    const DescricaoRelatorio d = imprimir(m_amb.dm(), anexo, QStringLiteral("0"), QStringLiteral("01"));
    // Some annexes print table rows and others print records, so both go into one list with the
    // grand total. A failure shows the whole list, which helps to pick the new expected text.
    const QStringList conteudo = linhas(d) + fichas(d) + QStringList{d.totalGeral.join(QLatin1Char('|'))};
    QVERIFY2(std::any_of(conteudo.begin(), conteudo.end(),
                         [&](const QString &l) { return l.contains(conhecido); }),
             qPrintable(conteudo.join(QLatin1Char('\n'))));
}

// The financial trial balance of January closes: in the total of each pair of columns (previous balance,
// debit and credit movement in the month and up to it, next balance) the debit side equals the credit side.
void TstAnexosDemo::balanceteFecha_data()
{
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<bool>("somenteAnaliticas");
    QTest::newRow("prefeitura") << "1" << false;
    QTest::newRow("consolidado") << "0" << false;
    // With only the analytic accounts printed, the totals must still close.
    QTest::newRow("somente analíticas") << "1" << true;
}

void TstAnexosDemo::balanceteFecha()
{
    QFETCH(QString, codEmp);
    QFETCH(bool, somenteAnaliticas);
    const DescricaoRelatorio d =
        imprimir(m_amb.dm(), anexoII(), codEmp, QStringLiteral("01"), true, somenteAnaliticas);
    const QStringList &t = d.totalGeral;
    // A label and eight amounts. A failed comparison leaves the function, so the at() calls below
    // stay in range.
    QCOMPARE(t.size(), 9);
    QCOMPARE(t.at(0), QStringLiteral("TOTAL GERAL:"));
    // Without this, a report of nothing but zeros would pass, as 0,00 equals 0,00 in every pair.
    QVERIFY2(!t.at(1).isEmpty() && t.at(1) != QStringLiteral("0,00"), qPrintable(t.join(QLatin1Char('|'))));
    // Columns: previous balance debit/credit, month debit, debit up to the month, month credit, credit up to
    // the month, next balance debit/credit.
    QCOMPARE(t.at(1), t.at(2));
    // The pairs are two apart here, as both debit columns come before both credit ones: 3 with 5
    // for the month, 4 with 6 for the accumulated movement.
    QCOMPARE(t.at(3), t.at(5));
    QCOMPARE(t.at(4), t.at(6));
    QCOMPARE(t.at(7), t.at(8));
}

} // namespace

// The moc file included below is needed because the Q_OBJECT class is declared in this .cpp;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(TstAnexosDemo)
#include "tst_anexosdemo.moc"
