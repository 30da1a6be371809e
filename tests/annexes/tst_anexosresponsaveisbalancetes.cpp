// Anexos I (responsáveis), II (balancete financeiro) e III (balancete orçamentário) sobre uma cópia do banco
// modelo: as fichas e linhas de cada caso, os totais (II só das contas de classe, III de todas as linhas),
// os totais corridos do rodapé, o filtro de contas analíticas, o mês sem linhas, as assinaturas e o PDF
// gravado, conferido pelo texto extraído.
#include "AnexosResponsaveisBalancetes.h"
#include "ApoioAnexos.h"

#include <QTest>

using namespace ApoioAnexos;

namespace
{

// Responsáveis: os da demonstração saem; a entidade 81 tem três (o tesoureiro sem mandato completo), a 82
// o mesmo ordenador e secretário de finanças, a 83 nenhum.
const QStringList RESPONSAVEIS = {
    "UPDATE TABEMPRESA SET NOME_AUTORID = NULL, NOME_CONT = NULL, NOME_TESOU = NULL, NOME_ORDENA = NULL, "
    "NOME_FINAN = NULL",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_AUTORID, CARGO_AUTORID, RG_AUTORID, CPF_AUTORID, END_AUTORID, "
    "FONE_AUTORID, FILIACAO_AUTORID, INIMANDATO_AUTORID, FIMMANDATO_AUTORID, EMAIL_AUTORID, NOME_CONT, CPF_CONT, "
    "INIMANDATO_CONT, FIMMANDATO_CONT, NOME_TESOU, CARGO_TESOU, CPF_TESOU, INIMANDATO_TESOU) VALUES (81, "
    "'ENTIDADE 81', 'PEDRO PREFEITO', 'PREFEITO', '1234567', '111.444.777-35', 'RUA A, 1', '6533330000', "
    "'JOÃO E MARIA', '2017', '2020', 'pedro@x.mt', 'MARIA CONTADORA', '529.982.247-25', '2017', '2018', "
    "'TIAGO TESOUREIRO', 'TESOUREIRO', '123', '2017')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA, NOME_FINAN, CARGO_FINAN, "
    "CPF_FINAN) VALUES (82, 'ENTIDADE 82', 'LUIZ', 'SECRETÁRIO', '444', 'LUIZ', 'SECRETÁRIO', '444')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (83, 'ENTIDADE 83')",
};

// Plano e balancete: ativo (classe, 1), caixa, créditos (indicador "P" na conta, "F" na linha), passivo
// (classe, 2), controles (classe, 5, com saldo negativo numa conta devedora), previsão e receita a realizar.
// Janeiro e fevereiro da entidade 1, janeiro e fevereiro da 2, a abertura (mês 0), que fica fora do
// acumulado, e março só com o caixa (nenhuma conta de classe).
const QStringList BALANCETE = {
    "DELETE FROM CONPLA_TCE_MES",
    "DELETE FROM CONPLA_TCE",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, GRUPO, IDENTIFICADOR_SUP_FINAN) VALUES ('100000000', 'ATIVO', 'D', 'P', 'F')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, GRUPO, IDENTIFICADOR_SUP_FINAN) VALUES ('111110000', 'CAIXA', 'D', 'P', 'F')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, GRUPO, IDENTIFICADOR_SUP_FINAN) VALUES ('121110000', 'CRÉDITOS', 'D', 'P', 'P')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, GRUPO, IDENTIFICADOR_SUP_FINAN) VALUES ('200000000', 'PASSIVO', 'C', 'P', 'F')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, GRUPO) VALUES ('500000000', 'CONTROLES DO ORÇAMENTO', 'D', 'O')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, GRUPO) VALUES ('521100000', 'PREVISÃO DA RECEITA', 'D', 'O')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, GRUPO) VALUES ('621100000', 'RECEITA A REALIZAR', 'C', 'O')",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (0, 1, '100000000', 0, 999, 999, 0)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '100000000', 1000, 500, 200, 1300)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '111110000', 600, 500, 200, 900)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL, ISF) VALUES (1, 1, '121110000', 400, 0, 0, 400, 'F')",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '200000000', -1000, 100, 400, -1300)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '500000000', -20, 0, 0, -20)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '521100000', 5000, 0, 0, 5000)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 1, '621100000', -5000, 0, 300, -5300)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (2, 1, '100000000', 1300, 700, 100, 1900)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (2, 1, '111110000', 900, 700, 100, 1500)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (3, 1, '111110000', 1500, 0, 0, 1500)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (1, 2, '100000000', 50, 10, 0, 60)",
    "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) VALUES (2, 2, '100000000', 60, 5, 5, 60)",
};

} // namespace

// Qt Test runs the private slots in declaration order and feeds each anexoX() with the rows of
// anexoX_data(). Since m_amb is filled once and shared, a new case that writes to the database
// would change what the cases after it read.
class TstAnexosResponsaveisBalancetes : public QObject
{
    Q_OBJECT

  private slots:
    // Os anexos só leem: uma cópia do banco e uma fixtura para todos os casos.
    void initTestCase()
    {
        // QVERIFY2 returns from the slot on failure, so the fixture is not applied to an
        // environment that could not be prepared. A failure here also makes Qt Test skip the
        // cases.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // Order matters: existing names are set to NULL before entities 81 to 83 are inserted, and
        // the monthly rows are deleted before the accounts they refer to by BALCO, then both are
        // filled again.
        QVERIFY2(m_amb.ddl(RESPONSAVEIS + BALANCETE), qPrintable(m_amb.motivo));
    }
    // Runs once, after the last case, so no case may release m_amb itself.
    void cleanupTestCase() { m_amb.liberar(); }

    void anexoI_data();
    void anexoI();
    void anexoIFichaEPdf();
    void anexoII_data();
    void anexoII();
    void anexoIII_data();
    void anexoIII();
    void balancetesNoPdf();

  private:
    // Holds the database copy for the whole run; the cases hand its dm() to imprimir() to build
    // their reports.
    AmbienteTelas m_amb;
};

// Each expected sheet is nine fields joined by "|", with blanks kept, so a missing RG still takes
// its place. The period needs both years: 2017 and 2018 give "Mandato 2017/2018", while the
// treasurer, with a start year and no end year, gets an empty field.
void TstAnexosResponsaveisBalancetes::anexoI_data()
{
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QStringList>("fichas"); // NOME|CARGO|RG|CPF|ENDERECO|TELEFONE|FILIACAO|PERIODO|EMAIL, em ordem
    // clang-format off
    QTest::newRow("três responsáveis, contador com o cargo fixo, tesoureiro sem mandato completo") << "81" << QStringList{"MARIA CONTADORA|CONTADOR||529.982.247-25||||Mandato 2017/2018|", "PEDRO PREFEITO|PREFEITO|1234567|111.444.777-35|RUA A, 1|6533330000|JOÃO E MARIA|Mandato 2017/2020|pedro@x.mt", "TIAGO TESOUREIRO|TESOUREIRO||123|||||"};
    // Entity 82 has the same name, post and CPF in the ORDENA and FINAN columns, so the two roles
    // must collapse into one sheet.
    QTest::newRow("dois responsáveis iguais, uma ficha") << "82" << QStringList{"LUIZ|SECRETÁRIO||444|||||"};
    // Entity 83 has a row in TABEMPRESA but no names, so it must give an empty list and not a
    // blank sheet.
    QTest::newRow("entidade sem responsáveis") << "83" << QStringList{};
    // Code "0" joins the one sheet of 82 to the three of 81, which makes four. It works only
    // because the fixture first cleared the names of the entities already in the table; otherwise
    // their sheets would appear here too.
    QTest::newRow("consolidado: todas as entidades") << "0" << QStringList{"LUIZ|SECRETÁRIO||444|||||", "MARIA CONTADORA|CONTADOR||529.982.247-25||||Mandato 2017/2018|", "PEDRO PREFEITO|PREFEITO|1234567|111.444.777-35|RUA A, 1|6533330000|JOÃO E MARIA|Mandato 2017/2020|pedro@x.mt", "TIAGO TESOUREIRO|TESOUREIRO||123|||||"};
    // clang-format on
}

// Prints the annex for two different months and expects the same sheets from both.
void TstAnexosResponsaveisBalancetes::anexoI()
{
    QFETCH(QString, codEmp);
    QFETCH(QStringList, fichas);
    // O mês não restringe as fichas.
    for (const char *mes : {"01", "07"}) {
        // The leading "::" is needed: inside this class a plain anexoI() would find the test slot
        // and not the function that supplies the annex definition.
        const DescricaoRelatorio d = imprimir(m_amb.dm(), ::anexoI(), codEmp, QLatin1String(mes));
        // The namespace is spelled out because the local variable fichas, made by QFETCH, hides
        // the function of the same name.
        QStringList obtidas = ApoioAnexos::fichas(d);
        // Sorting removes the report's own order from the comparison, so the expected lists in
        // anexoI_data() must be written in sorted order.
        obtidas.sort();
        QCOMPARE(obtidas, fichas);
        // Sheets have nothing to add up, so the grand total row must stay empty.
        QVERIFY(d.totalGeral.isEmpty());
    }
}

// Uses entity 82 because it yields a single sheet; checks the report description first and then
// the text extracted from the PDF made from it.
void TstAnexosResponsaveisBalancetes::anexoIFichaEPdf()
{
    const DescricaoRelatorio d = imprimir(m_amb.dm(), ::anexoI(), QStringLiteral("82"), QStringLiteral("01"));
    QVERIFY(d.colunas.isEmpty()); // fichas, sem títulos de coluna
    // This size check and the next one also guard the [0] accesses below, since QCOMPARE leaves
    // the function when it fails.
    QCOMPARE(d.grupos.size(), 1);
    QCOMPARE(d.grupos[0].detalhes.size(), 1);
    QVERIFY(d.grupos[0].detalhes[0].quadro);
    QStringList rotulos;
    // Collects the labels in sheet order. The nine are expected even though this person has just a
    // name, a post and a CPF, so blank fields keep their label.
    for (const MemoRelatorio &m : d.grupos[0].detalhes[0].memos)
        rotulos << m.rotulo;
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(rotulos, (QStringList{"NOME", "CARGO", "RG", "CPF", "ENDERECO", "TELEFONE", "FILIAÇÃO",
                                   "PERÍODO CARGO/MANDATO", "E-MAIL"}));
    QCOMPARE(d.subtitulo, (QStringList{"Cadastro dos Responsáveis", "Mês/Ano: 01/2017"}));
    QVERIFY(d.titulo.startsWith(QStringLiteral("ANEXO I\n")));
    // Só o bloco do centro foi marcado no lançador.
    QCOMPARE(d.assinaturas.size(), 3);
    QVERIFY(!d.assinaturas[0].mostrar && d.assinaturas[1].mostrar && !d.assinaturas[2].mostrar);
    const QString texto = textoPdf(d);
    // The literals hold accented UTF-8 text, hence fromUtf8. The searched text doubles as the
    // failure message, which shows at once which piece is absent.
    for (const char *esperado : {"ANEXO I", "Cadastro dos Responsáveis", "PERÍODO CARGO/MANDATO", "LUIZ",
                                 "SECRETÁRIO", "09 de março de 2017.", "BRUNO CONTADOR", "Página 1 de 1"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    // Counterpart of the flag check above: with the centre block alone marked, this name must not
    // reach the page.
    QVERIFY(!texto.contains(QStringLiteral("ANA PREFEITA")));
}

// A positive balance goes to the debit column and a negative one to the credit column. In January
// the total adds accounts 1, 2 and 5 only: previous credit 1.000 + 20 = 1.020, month debits 500 +
// 100 = 600, next credit 1.300 + 20 = 1.320. The 600 of CAIXA is left out because ATIVO already
// contains it.
void TstAnexosResponsaveisBalancetes::anexoII_data()
{
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("subTotais");
    QTest::addColumn<bool>("somenteAnaliticas");
    QTest::addColumn<QStringList>("linhas"); // CONTA|saldo anterior D|C|débito mês|até|crédito mês|até|saldo seguinte D|C
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("somas"); // o primeiro e o último total corrido do rodapé
    // clang-format off
    QTest::newRow("janeiro: até o mês igual ao mês, saldos pelo sinal, total só das classes") << "1" << "01" << true << false << QStringList{"100000000 - ATIVO|1.000,00|0,00|500,00|500,00|200,00|200,00|1.300,00|0,00", "111110000 - CAIXA|600,00|0,00|500,00|500,00|200,00|200,00|900,00|0,00", "121110000 - CRÉDITOS|400,00|0,00|0,00|0,00|0,00|0,00|400,00|0,00", "200000000 - PASSIVO|0,00|1.000,00|100,00|100,00|400,00|400,00|0,00|1.300,00", "500000000 - CONTROLES DO ORÇAMENTO|0,00|20,00|0,00|0,00|0,00|0,00|0,00|20,00", "521100000 - PREVISÃO DA RECEITA|5.000,00|0,00|0,00|0,00|0,00|0,00|5.000,00|0,00", "621100000 - RECEITA A REALIZAR|0,00|5.000,00|0,00|0,00|300,00|300,00|0,00|5.300,00"} << "TOTAL GERAL:|1.000,00|1.020,00|600,00|600,00|600,00|600,00|1.300,00|1.320,00" << QStringList{"SOMA:|1.000,00|0,00|500,00|500,00|200,00|200,00|1.300,00|0,00", "SOMA:|1.000,00|1.020,00|600,00|600,00|600,00|600,00|1.300,00|1.320,00"};
    // The year-to-date debit of ATIVO is 500 + 700 = 1.200 and the credit 200 + 100 = 300. If the
    // opening row of month 0 were counted, the debit would be 2.199. Both running totals are equal
    // because the second row, CAIXA, is not a class account and adds nothing.
    QTest::newRow("fevereiro: até o mês soma janeiro e fevereiro") << "1" << "02" << true << false << QStringList{"100000000 - ATIVO|1.300,00|0,00|700,00|1.200,00|100,00|300,00|1.900,00|0,00", "111110000 - CAIXA|900,00|0,00|700,00|1.200,00|100,00|300,00|1.500,00|0,00"} << "TOTAL GERAL:|1.300,00|0,00|700,00|1.200,00|100,00|300,00|1.900,00|0,00" << QStringList{"SOMA:|1.300,00|0,00|700,00|1.200,00|100,00|300,00|1.900,00|0,00", "SOMA:|1.300,00|0,00|700,00|1.200,00|100,00|300,00|1.900,00|0,00"};
    // ATIVO adds both entities: 1.000 + 50 = 1.050 before, 500 + 10 = 510 of debits, 1.300 + 60 =
    // 1.360 after. The other accounts exist in entity 1 alone and keep their January values.
    QTest::newRow("consolidado: as entidades somadas por conta") << "0" << "01" << true << false << QStringList{"100000000 - ATIVO|1.050,00|0,00|510,00|510,00|200,00|200,00|1.360,00|0,00", "111110000 - CAIXA|600,00|0,00|500,00|500,00|200,00|200,00|900,00|0,00", "121110000 - CRÉDITOS|400,00|0,00|0,00|0,00|0,00|0,00|400,00|0,00", "200000000 - PASSIVO|0,00|1.000,00|100,00|100,00|400,00|400,00|0,00|1.300,00", "500000000 - CONTROLES DO ORÇAMENTO|0,00|20,00|0,00|0,00|0,00|0,00|0,00|20,00", "521100000 - PREVISÃO DA RECEITA|5.000,00|0,00|0,00|0,00|0,00|0,00|5.000,00|0,00", "621100000 - RECEITA A REALIZAR|0,00|5.000,00|0,00|0,00|300,00|300,00|0,00|5.300,00"} << "TOTAL GERAL:|1.050,00|1.020,00|610,00|610,00|600,00|600,00|1.360,00|1.320,00" << QStringList{"SOMA:|1.050,00|0,00|510,00|510,00|200,00|200,00|1.360,00|0,00", "SOMA:|1.050,00|1.020,00|610,00|610,00|600,00|600,00|1.360,00|1.320,00"};
    // CRÉDITOS has "P" on the account but "F" on its monthly row, and stays because the row's
    // value wins. CAIXA has none on the row and falls back to the account's "F". The group O
    // accounts drop out, so the previous credit total falls from 1.020 to 1.000.
    QTest::newRow("somente analíticas: grupo P com indicador F, o da linha antes do da conta") << "1" << "01" << true << true << QStringList{"100000000 - ATIVO|1.000,00|0,00|500,00|500,00|200,00|200,00|1.300,00|0,00", "111110000 - CAIXA|600,00|0,00|500,00|500,00|200,00|200,00|900,00|0,00", "121110000 - CRÉDITOS|400,00|0,00|0,00|0,00|0,00|0,00|400,00|0,00", "200000000 - PASSIVO|0,00|1.000,00|100,00|100,00|400,00|400,00|0,00|1.300,00"} << "TOTAL GERAL:|1.000,00|1.000,00|600,00|600,00|600,00|600,00|1.300,00|1.300,00" << QStringList{"SOMA:|1.000,00|0,00|500,00|500,00|200,00|200,00|1.300,00|0,00", "SOMA:|1.000,00|1.000,00|600,00|600,00|600,00|600,00|1.300,00|1.300,00"};
    // Same data as the February case: turning the page subtotals off must remove the running
    // totals and leave rows and grand total untouched.
    QTest::newRow("sem subtotais nas páginas: nenhum total corrido") << "1" << "02" << false << false << QStringList{"100000000 - ATIVO|1.300,00|0,00|700,00|1.200,00|100,00|300,00|1.900,00|0,00", "111110000 - CAIXA|900,00|0,00|700,00|1.200,00|100,00|300,00|1.500,00|0,00"} << "TOTAL GERAL:|1.300,00|0,00|700,00|1.200,00|100,00|300,00|1.900,00|0,00" << QStringList{};
    // March moves nothing, yet the year-to-date columns still carry 1.200 and 300. With no class
    // account to add, the total cells are blank, not 0,00. The single row yields one running
    // total, which is both the first and the last.
    QTest::newRow("nenhuma conta de classe: totais em branco") << "1" << "03" << true << false << QStringList{"111110000 - CAIXA|1.500,00|0,00|0,00|1.200,00|0,00|300,00|1.500,00|0,00"} << "TOTAL GERAL:||||||||" << QStringList{"SOMA:||||||||", "SOMA:||||||||"};
    // With no rows there are no running totals either, but the grand total line is still present
    // with blank cells.
    QTest::newRow("mês sem linhas") << "1" << "12" << true << false << QStringList{} << "TOTAL GERAL:||||||||" << QStringList{};
    // clang-format on
}

// Compares rows, grand total and running totals of one printed report with the values in
// anexoII_data().
void TstAnexosResponsaveisBalancetes::anexoII()
{
    QFETCH(QString, codEmp);
    QFETCH(QString, mes);
    QFETCH(bool, subTotais);
    QFETCH(bool, somenteAnaliticas);
    QFETCH(QStringList, linhas);
    QFETCH(QString, total);
    QFETCH(QStringList, somas);
    const DescricaoRelatorio d = imprimir(m_amb.dm(), ::anexoII(), codEmp, mes, subTotais, somenteAnaliticas);
    // The rows are compared unsorted, unlike the sheets of Annex I, so their order by account is
    // part of what is checked.
    QCOMPARE(ApoioAnexos::linhas(d), linhas);
    QCOMPARE(d.totalGeral.join(QLatin1Char('|')), total);
    QVERIFY(regraAntes(d, QStringLiteral("TOTAL GERAL:"))); // a rule between the rows and the total
    const QStringList a = acumulados(d);
    // Only the two ends of the running totals are compared. The empty list is handled apart
    // because first() and last() must not be called on it.
    QCOMPARE((a.isEmpty() ? QStringList() : QStringList{a.first(), a.last()}), somas);
    // There must be one running total per row. The condition is needed for the case without
    // subtotals, which has two rows and no running totals.
    if (!a.isEmpty())
        QCOMPARE(a.size(), linhas.size());
}

// Here the side comes from the account's nature D or C, not from the sign: 500000000 is D with -20
// and shows 20 under Devedor, where Annex II shows it under Credor. Every row counts in the total:
// 20 + 5.000 = 5.020 before, and 5.300 of credit after.
void TstAnexosResponsaveisBalancetes::anexoIII_data()
{
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("somas");
    // clang-format off
    QTest::newRow("janeiro: só o grupo O, saldos pela natureza, conta devedora negativa em Devedor, total de todas") << "1" << "01" << QStringList{"500000000 - CONTROLES DO ORÇAMENTO|20,00|0,00|0,00|0,00|0,00|0,00|20,00|0,00", "521100000 - PREVISÃO DA RECEITA|5.000,00|0,00|0,00|0,00|0,00|0,00|5.000,00|0,00", "621100000 - RECEITA A REALIZAR|0,00|5.000,00|0,00|0,00|300,00|300,00|0,00|5.300,00"} << "TOTAL GERAL:|5.020,00|5.000,00|0,00|0,00|300,00|300,00|5.020,00|5.300,00" << QStringList{"SOMA:|20,00|0,00|0,00|0,00|0,00|0,00|20,00|0,00", "SOMA:|5.020,00|5.000,00|0,00|0,00|300,00|300,00|5.020,00|5.300,00"};
    // Entity 2 has rows for 100000000 only, which is in group P, so no row remains. The total then
    // shows 0,00 in each column, whereas Annex II leaves it blank.
    QTest::newRow("entidade sem contas orçamentárias") << "2" << "01" << QStringList{} << "TOTAL GERAL:|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00" << QStringList{};
    // clang-format on
}

// Same checks as anexoII(), but without the count of running totals per row.
void TstAnexosResponsaveisBalancetes::anexoIII()
{
    QFETCH(QString, codEmp);
    QFETCH(QString, mes);
    QFETCH(QStringList, linhas);
    QFETCH(QString, total);
    QFETCH(QStringList, somas);
    // The two optional arguments are left out; the January case expects running totals, so it
    // relies on page subtotals being on by default.
    const DescricaoRelatorio d = imprimir(m_amb.dm(), ::anexoIII(), codEmp, mes);
    QCOMPARE(ApoioAnexos::linhas(d), linhas);
    QCOMPARE(d.totalGeral.join(QLatin1Char('|')), total);
    QVERIFY(regraAntes(d, QStringLiteral("TOTAL GERAL:"))); // a rule between the rows and the total
    const QStringList a = acumulados(d);
    QCOMPARE((a.isEmpty() ? QStringList() : QStringList{a.first(), a.last()}), somas);
}

// Checks the column layout of Annex II and the extracted text of both balance sheets, for entity 1
// in January.
void TstAnexosResponsaveisBalancetes::balancetesNoPdf()
{
    const DescricaoRelatorio ii = imprimir(m_amb.dm(), ::anexoII(), QStringLiteral("1"), QStringLiteral("01"));
    QStringList titulos;
    // Packs title, width and alignment into one string per column, so a single comparison covers
    // the three. The expected widths add up to 100: 28 + 8 × 9.
    for (const ColunaRelatorio &c : ii.colunas)
        titulos << QStringLiteral("%1:%2:%3").arg(c.titulo).arg(c.largura).arg(int(c.alinhamento));
    QCOMPARE(titulos, (QStringList{"Contas Analíticas e \nSintéticas do Sistema\nFinanceiro:28:0", "Devedor:9:2",
                                   "Credor:9:2", "No Mês:9:2", "Até o Mês:9:2", "No Mês:9:2", "Até o Mês:9:2",
                                   "Devedor:9:2", "Credor:9:2"}));
    // Must come before the access to faixas[1], which would be out of range in a shorter list.
    QCOMPARE(ii.faixas.size(), 5);
    QCOMPARE(ii.faixas[1], (FaixaTitulos{QStringLiteral("Saldo do Mês Anterior (R$)"), 2}));
    QVERIFY(ii.paginacaoNoCabecalho);
    const QString texto = textoPdf(ii);
    for (const char *esperado :
         {"ANEXO II", "Balancete de Verificação do Sistema Financeiro", "Mês/Ano: 01/2017", "Saldo do Mês Anterior (R$)",
          "Movimento a Débito (R$)", "Saldo para o Mês Seguinte", "Até o Mês", "100000000 - ATIVO", "SOMA:",
          "TOTAL GERAL:", "1.320,00", "09/03/2017 10:11:12", "Página 1 de 1", "BRUNO CONTADOR"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);

    // The final false turns the page subtotals off, while the grand total of 5.020,00 must still
    // be printed.
    const DescricaoRelatorio iii = imprimir(m_amb.dm(), ::anexoIII(), QStringLiteral("1"), QStringLiteral("01"), false);
    const QString t3 = textoPdf(iii);
    for (const char *esperado : {"ANEXO III", "Balancete de Verificação do Sistema Orçamentário", "Orçamentário",
                                 "TOTAL GERAL:", "5.020,00", "Página 1 de 1"})
        QVERIFY2(t3.contains(QString::fromUtf8(esperado)), esperado);
    // Sem os subtotais das páginas, o rodapé não tem a soma.
    QVERIFY(!t3.contains(QStringLiteral("SOMA:")));
}

// Supplies main(), so this file builds into its own test program. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file; without it the meta-object code
// would be missing at link time.
QTEST_MAIN(TstAnexosResponsaveisBalancetes)
#include "tst_anexosresponsaveisbalancetes.moc"
