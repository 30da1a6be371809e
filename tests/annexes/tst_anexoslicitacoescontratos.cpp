// Anexos XVI a XXII (licitações abertas e homologadas, contratos e aditamentos, convênios, aditamentos e
// transferências) sobre uma cópia do banco modelo: as linhas de cada caso (o que entra e o que fica de fora),
// o bloco de cada aditamento de contrato, as colunas e o PDF gravado com o título e um valor conhecido.
#include "AnexosLicitacoesContratos.h"
#include "ApoioAnexos.h"

#include <QTest>

using namespace ApoioAnexos;

namespace
{

// 13 characters of prefix plus 300 Y make 313, more than the 255 that Annex XIX prints. The
// accented letter in the prefix takes two bytes in UTF-8, so a cut counted in bytes would come out
// one character short of the expected text.
const QString LONGO = QStringLiteral("REEQUILÍBRIO ") + QString(300, QLatin1Char('Y'));

// Builds the statements that replace the demonstration rows. The numbers repeat across tables on
// purpose: 901 is at once a supplier, a tender, a publication and a contract, so only the column
// says which one is meant.
QStringList fixtura()
{
    QStringList l;
    // Amendments are deleted before their contracts and agreements, and CADLIC goes last, after
    // the tables whose rows cite its NUMLIC. DESFOR is not emptied, so the codes 901 to 903 must
    // be free in it.
    for (const char *t : {"PUBLICLIC", "CADPRO", "CONTRATOSADITAMENTO", "CONTRATOS", "CADCONVADITAMENTO",
                          "CADCONV", "CADLICITACAO", "DESPES", "RECEIT", "DESDIS", "CADLIC"})
        l << QStringLiteral("DELETE FROM ") + QLatin1String(t);
    // Long statements are split into adjacent literals that the compiler joins, so the comma after
    // each closing parenthesis is what separates two statements; without it, two INSERTs would
    // become one string. The amounts are chosen so that every sum can be traced to its rows, such
    // as 10 x 2.5 + 4 x 10.25 = 66 for the first supplier.
    l += QStringList{
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (901, 'PAPELARIA ALFA', '11.111.111/0001-11')",
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (902, 'LIMPEZA BETA', '22.222.222/0001-22')",
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (903, 'ESTADO DE MATO GROSSO', '33.333.333/0001-33')",
        // Licitações: 901 da prefeitura, homologada em janeiro; 902 da câmara, sem adjudicação; 903 de
        // fevereiro; 904 de 2016.
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, LICIT, PROCLIC, NUMPRO, ESPECIETCE_NRO, DATAE, DTADJ, DTHOM, "
        "DISCR) VALUES (901, 1, 'Pregão', '000012017', 7, '15', '2017-01-10', '2017-01-20', '2017-01-21', "
        "'MATERIAL DE EXPEDIENTE')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, LICIT, PROCLIC, NUMPRO, DATAE, DTHOM, DISCR) VALUES (902, 2, "
        "'Convite', '000022017', 8, '2017-01-15', '2017-01-22', 'LIMPEZA')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, LICIT, PROCLIC, NUMPRO, DATAE, DTADJ, DTHOM, DISCR) VALUES "
        "(903, 1, 'Tomada', '000032017', 9, '2017-02-03', '2017-02-10', '2017-02-11', 'OBRAS')",
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, LICIT, PROCLIC, NUMPRO, DATAE, DISCR) VALUES (904, 1, "
        "'Pregão', '000092016', 1, '2016-01-10', 'ANTIGA')",
        // A primeira publicação é a de menor data e hora (texto).
        "INSERT INTO PUBLICLIC (CODIGO, NUMLIC, DTPUB, HORPUB, TIPOPUBL) VALUES (901, 901, '2017-01-12', "
        "'09:00', 'JORNAL A')",
        "INSERT INTO PUBLICLIC (CODIGO, NUMLIC, DTPUB, HORPUB, TIPOPUBL) VALUES (902, 901, '2017-01-12', "
        "'08:00', 'DIÁRIO OFICIAL')",
        "INSERT INTO PUBLICLIC (CODIGO, NUMLIC, DTPUB, HORPUB, TIPOPUBL) VALUES (903, 901, '2017-01-13', "
        "'07:00', 'MURAL')",
        // Itens: da prefeitura, sem ficha, da câmara, perdedor, e de licitação sem adjudicação.
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (951, 1, 'N')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (952, 2, 'N')",
        "INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, FICHA, SUBEM, QUAN1, VAUN1) VALUES ('001.001.001', 901, "
        "901, 951, 1, 10, 2.5)",
        "INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, FICHA, SUBEM, QUAN1, VAUN1) VALUES ('001.001.002', 901, "
        "901, NULL, 1, 4, 10.25)",
        "INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, FICHA, SUBEM, QUAN1, VAUN1) VALUES ('002.001.001', 901, "
        "902, 952, 1, 3, 100)",
        "INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, FICHA, SUBEM, QUAN1, VAUN1) VALUES ('003.001.001', 901, "
        "902, 951, 0, 1, 999)",
        "INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, FICHA, SUBEM, QUAN1, VAUN1) VALUES ('001.001.001', 902, "
        "901, 951, 1, 1, 1)",
        // Contratos: 901 da prefeitura com três empenhos; 902 da câmara sem empenho; 903 de fevereiro.
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC) VALUES (901, 901, '01/2017')",
        // O número 901 é também o do processo 905, de 2016: o contrato 901, assinado depois da abertura do
        // processo de 2017, é deste.
        "INSERT INTO CADLIC (NUMLIC, EMPRESA, LICIT, PROCLIC, NUMPRO, DATAE, DISCR) VALUES (905, 1, "
        "'Convite', '000012016', 2, '2016-03-10', 'PROCESSO 1 DE 2016')",
        "INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC) VALUES (901, 905, '01/2016')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, CODIF, OBJETO, VALCON, VIGENI, VIGENF, NUMLIC) "
        "VALUES (901, 2017, 1, '2017-01-15', 901, 'CANETAS', 1000, '2017-01-15', '2017-12-31', 901)",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, CODIF, OBJETO, VALCON, VIGENI, VIGENF) VALUES "
        "(902, 2017, 2, '2017-01-20', 902, 'LIMPEZA', 500, '2017-02-01', '2017-06-30')",
        "INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, CODIF, OBJETO, VALCON, VIGENI) VALUES (903, "
        "2017, 1, '2017-02-01', 901, 'FEVEREIRO', 1, '2017-02-01')",
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CONTRATO, CONVENIO) VALUES (9601, 951, 11, "
        "'2017-01-16', 400, 901, NULL)",
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CONTRATO, CONVENIO) VALUES (9602, 951, 12, "
        "'2017-01-17', 600, 901, 951)",
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CONTRATO, CONVENIO) VALUES (9603, 951, 13, "
        "'2017-01-18', 100, 901, NULL)",
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CONTRATO, CONVENIO) VALUES (9604, 951, 14, "
        "'2017-01-17', 50, NULL, 951)",
        // Aditamentos de contrato: de janeiro (um por contrato) e de fevereiro.
        "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (901, '01', "
        "'2017-01-25', 'ACRÉSCIMO', 250)",
        "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (902, '02', "
        "'2017-01-28', '" +
            LONGO + "', 50)",
        "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (901, '03', "
        "'2017-02-02', 'FEVEREIRO', 1)",
        // Convênios: 951 da prefeitura, 952 da câmara, 953 de fevereiro.
        "INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, CODIF, CODIF_CONC, DATA, ESPECIF, NOME, "
        "VALOR, TIPOPRES) VALUES (951, '010/2017', 2017, 1, 901, 903, '2017-01-05', 'REFORMA DA ESCOLA', "
        "'EDUCAÇÃO', 80000, '01 - 60 DIAS APÓS O TÉRMINO DA VIGÊNCIA')",
        "INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, CODIF, CODIF_CONC, DATA, ESPECIF, NOME, "
        "VALOR) VALUES (952, '020/2017', 2017, 2, 902, 903, '2017-01-20', 'LIMPEZA URBANA', 'SANEAMENTO', "
        "1500.5)",
        "INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, CODIF, CODIF_CONC, DATA, ESPECIF, NOME, "
        "VALOR) VALUES (953, '030/2017', 2017, 1, 901, 903, '2017-02-01', 'FEVEREIRO', 'X', 1)",
        "INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (951, '1', "
        "'2017-01-25', 'PRORROGAÇÃO', 0)",
        "INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (952, '2', "
        "'2017-01-26', 'VALOR', 300)",
        "INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES (951, '3', "
        "'2017-02-01', 'FEVEREIRO', 1)",
        // Receita recebida pelo convênio 951: dois dias de janeiro e um de fevereiro; outra sem convênio.
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (9601, 961, '2017-01-17', 1000, "
        "951)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (9602, 961, '2017-01-20', 200, "
        "951)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (9603, 961, '2017-02-01', 7, 951)",
        "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (9604, 961, '2017-01-17', 9, NULL)",
    };
    return l;
}

// Picks the definition by annex number. The number must be one of the seven keys, because value()
// returns a null pointer for any other and that pointer is called at once.
DefinicaoAnexo definicao(const QString &numero)
{
    // The table is built on the first call and kept. It stores functions, not definitions, so each
    // call still creates a fresh definition.
    static const QHash<QString, DefinicaoAnexo (*)()> anexos = {
        {"XVI", anexoXVI}, {"XVII", anexoXVII}, {"XVIII", anexoXVIII}, {"XIX", anexoXIX},
        {"XX", anexoXX},   {"XXI", anexoXXI},   {"XXII", anexoXXII}};
    return anexos.value(numero)();
}

// All slots work on one prepared database: initTestCase fills it, each slot prints an annex
// through imprimir() and examines the description or the PDF text, and cleanupTestCase releases
// it. Qt Test runs the slots in the order declared here. Not all of them only read:
// numeroDoTribunal() changes a setting in CADCLI and has to put it back, since the heading and PDF
// cases run after it on the same data.
class TstAnexosLicitacoesContratos : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // On failure this returns at once, so the fixture is not applied to a database that could
        // not be prepared.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY2(m_amb.ddl(fixtura()), qPrintable(m_amb.motivo));
    }
    void cleanupTestCase() { m_amb.liberar(); }

    void linhas_data();
    void linhas();
    void numeroDoTribunal();
    void blocosDosAditamentos();
    void colunas_data();
    void colunas();
    void pdf_data();
    void pdf();

  private:
    // The single database copy behind all the cases; a change made by one slot stays visible to
    // the next until it is undone.
    AmbienteTelas m_amb;
};

void TstAnexosLicitacoesContratos::linhas_data()
{
    // Names, types and order must agree with the QFETCH calls in linhas().
    QTest::addColumn<QString>("anexo");
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QString>("mes");
    // The exception is XIX, whose lines linhas() does not sort: they must be listed block by
    // block, as the report gives them.
    QTest::addColumn<QStringList>("linhas"); // células unidas por "|", em qualquer ordem
    // The 13 characters of the prefix followed by 242 of the 300 Y.
    const QString longo = LONGO.left(255);
    // clang-format off
    QTest::newRow("XVI: as do mês e exercício, com a primeira publicação") << "XVI" << "0" << "01" << QStringList{"Pregão - 000012017|2017-01-12|DIÁRIO OFICIAL|MATERIAL DE EXPEDIENTE", "Convite - 000022017|||LIMPEZA"};
    // Entity 2 gets the tender of entity 1 as well, because this annex does not filter by entity.
    // The publication shown for 901 is the one of 12/01 at 08:00: it beats 09:00 on the same day,
    // and also 07:00 on the 13th, since the date is compared before the time. The date is printed
    // as stored, year first.
    QTest::newRow("XVI com entidade: todas as entidades") << "XVI" << "2" << "01" << QStringList{"Pregão - 000012017|2017-01-12|DIÁRIO OFICIAL|MATERIAL DE EXPEDIENTE", "Convite - 000022017|||LIMPEZA"};
    // Tender 903 has no publication row, yet it stays in the list with the date and vehicle cells
    // empty.
    QTest::newRow("XVI fevereiro") << "XVI" << "0" << "02" << QStringList{"Tomada - 000032017|||OBRAS"};
    // The first supplier has 10 x 2.5 + 4 x 10.25 = 25 + 41 = 66 and the second 3 x 100 = 300. The
    // item of 999 is left out because its SUBEM is 0. Tender 902 was homologated in January but
    // has no adjudication date, so its item does not appear.
    QTest::newRow("XVII: itens vencedores somados por participante") << "XVII" << "0" << "01" << QStringList{"Pregão-000012017 NRO:7|21/01/2017|MATERIAL DE EXPEDIENTE|11.111.111/0001-11\nPAPELARIA ALFA|X|66,00", "Pregão-000012017 NRO:7|21/01/2017|MATERIAL DE EXPEDIENTE|22.222.222/0001-22\nLIMPEZA BETA|X|300,00"};
    // With entity 1 the item of ficha 952, which belongs to entity 2, goes out and takes the
    // second supplier with it. The item without a ficha stays, so the first supplier keeps the
    // full 66.
    QTest::newRow("XVII entidade: itens sem ficha ficam, de outra entidade saem") << "XVII" << "1" << "01" << QStringList{"Pregão-000012017 NRO:7|21/01/2017|MATERIAL DE EXPEDIENTE|11.111.111/0001-11\nPAPELARIA ALFA|X|66,00"};
    // With entity 2 the 25 of ficha 951 goes out and only the item without a ficha is left for the
    // first supplier: 4 x 10.25 = 41. The tender itself belongs to entity 1, so the filter acts on
    // the items and not on the tender.
    QTest::newRow("XVII outra entidade: só o item sem ficha e o seu") << "XVII" << "2" << "01" << QStringList{"Pregão-000012017 NRO:7|21/01/2017|MATERIAL DE EXPEDIENTE|11.111.111/0001-11\nPAPELARIA ALFA|X|41,00", "Pregão-000012017 NRO:7|21/01/2017|MATERIAL DE EXPEDIENTE|22.222.222/0001-22\nLIMPEZA BETA|X|300,00"};
    // Contract 901 is repeated for each of its three commitments, and only 9602 carries agreement
    // 951. The process is 01/2017, not 01/2016, although both share the number 901. Contract 902
    // has no commitment but keeps its line, with an empty number and 0,00. The validity column
    // shows the start date only.
    QTest::newRow("XVIII consolidado: uma linha por empenho") << "XVIII" << "0" << "01" << QStringList{"901|15/01/2017|PAPELARIA ALFA|CANETAS|1.000,00|15/01/2017|11/2017|400,00|01/2017|", "901|15/01/2017|PAPELARIA ALFA|CANETAS|1.000,00|15/01/2017|12/2017|600,00|01/2017|951", "901|15/01/2017|PAPELARIA ALFA|CANETAS|1.000,00|15/01/2017|13/2017|100,00|01/2017|", "902|20/01/2017|LIMPEZA BETA|LIMPEZA|500,00|01/02/2017||0,00||"};
    QTest::newRow("XVIII entidade") << "XVIII" << "2" << "01" << QStringList{"902|20/01/2017|LIMPEZA BETA|LIMPEZA|500,00|01/02/2017||0,00||"};
    // The first line of a block carries all the cells and the first commitment; the others carry
    // just the commitment number. The validity dates come from the contract, as the amendment has
    // none. Amendment 03 is dated February and stays out.
    QTest::newRow("XIX: o bloco e um empenho por linha") << "XIX" << "0" << "01" << QStringList{"ADITAMENTO Nº01|901|ACRÉSCIMO|Inicial: 15/01/2017\nFinal: 31/12/2017|250,00|11/2017", "|||||12/2017", "|||||13/2017", "ADITAMENTO Nº02|902|" + longo + "|Inicial: 01/02/2017\nFinal: 30/06/2017|50,00|"};
    // Contract 902 has no commitments, so its block is a single line with the last cell empty.
    QTest::newRow("XIX entidade") << "XIX" << "2" << "01" << QStringList{"ADITAMENTO Nº02|902|" + longo + "|Inicial: 01/02/2017\nFinal: 30/06/2017|50,00|"};
    // The deadline drops the leading "01 - " and keeps the next 19 characters, which is why it
    // stops in the middle of a word. Agreement 952 has no such text and its cell is empty. The
    // validity date repeats the date of the agreement.
    QTest::newRow("XX: convenente, concedente e o prazo") << "XX" << "0" << "01" << QStringList{"010/2017|05/01/2017|PAPELARIA ALFA|ESTADO DE MATO GROSSO|REFORMA DA ESCOLA|EDUCAÇÃO|80.000,00|05/01/2017|60 DIAS APÓS O TÉRM", "020/2017|20/01/2017|LIMPEZA BETA|ESTADO DE MATO GROSSO|LIMPEZA URBANA|SANEAMENTO|1.500,50|20/01/2017|"};
    // The filter uses the EMPRESA of the agreement: 951 stays and 952 goes out.
    QTest::newRow("XX entidade") << "XX" << "1" << "01" << QStringList{"010/2017|05/01/2017|PAPELARIA ALFA|ESTADO DE MATO GROSSO|REFORMA DA ESCOLA|EDUCAÇÃO|80.000,00|05/01/2017|60 DIAS APÓS O TÉRM"};
    // Commitments 12 and 14 both cite agreement 951, but the amendment appears once, with 000012,
    // instead of once per commitment. The zero value is printed as 0,00, not left blank, and the
    // validity column holds the date of the amendment.
    QTest::newRow("XXI: com um empenho do convênio") << "XXI" << "0" << "01" << QStringList{"Aditamento n.º 1|010/2017|EDUCAÇÃO|PRORROGAÇÃO|25/01/2017|0,00|000012", "Aditamento n.º 2|020/2017|SANEAMENTO|VALOR|26/01/2017|300,00|"};
    QTest::newRow("XXI entidade") << "XXI" << "2" << "01" << QStringList{"Aditamento n.º 2|020/2017|SANEAMENTO|VALOR|26/01/2017|300,00|"};
    // Granted on 17/01 is the sum of commitments 9602 and 9604, 600 + 50 = 650. The 1.000,00
    // received that same day gets its own line, so each line has one of the two amounts at zero.
    // The receipt of 9, which has no agreement, does not appear.
    QTest::newRow("XXII: concedido e recebido por dia, em linhas separadas") << "XXII" << "0" << "01" << QStringList{"010/2017|EDUCAÇÃO|650,00|0,00|17/01/2017", "010/2017|EDUCAÇÃO|0,00|1.000,00|17/01/2017", "010/2017|EDUCAÇÃO|0,00|200,00|20/01/2017"};
    // All the movement in the fixture belongs to agreement 951, of entity 1, so entity 2 must have
    // no lines, although it has an agreement of its own.
    QTest::newRow("XXII outra entidade") << "XXII" << "2" << "01" << QStringList{};
    // The February receipt of 7 stands alone: January's 1.000,00 and 200,00 are not carried
    // forward.
    QTest::newRow("XXII fevereiro") << "XXII" << "1" << "02" << QStringList{"010/2017|EDUCAÇÃO|0,00|7,00|01/02/2017"};
    // clang-format on
}

void TstAnexosLicitacoesContratos::linhas()
{
    QFETCH(QString, anexo);
    QFETCH(QString, codEmp);
    QFETCH(QString, mes);
    // This is a copy that belongs to the slot, so it can be sorted below without touching the data
    // table.
    QFETCH(QStringList, linhas);
    const DescricaoRelatorio d = imprimir(m_amb.dm(), definicao(anexo), codEmp, mes);
    QStringList obtidas = ApoioAnexos::linhas(d);
    // Outside XIX both lists are sorted, so row order is not verified for those annexes. Sorting
    // XIX would separate the continuation lines, which begin with empty cells, from the amendment
    // they complete.
    if (anexo != QLatin1String("XIX")) { // o XIX tem a ordem dos seus blocos
        obtidas.sort();
        linhas.sort();
    }
    QCOMPARE(obtidas, linhas);
    // None of these annexes has a grand total, not even those whose lines carry amounts.
    QVERIFY(d.totalGeral.isEmpty());
    QCOMPARE(d.fechamento, QStringList{QStringLiteral("09 de março de 2017.")});
}

// Checks the other way of numbering tenders in Annex XVI, which depends on a setting in CADCLI
// rather than on the arguments of the report.
void TstAnexosLicitacoesContratos::numeroDoTribunal()
{
    // There is no WHERE, so every row of CADCLI changes, whichever one the report reads.
    QVERIFY2(m_amb.ddl({"UPDATE CADCLI SET TCEMT_NUMLIC = 'M'"}), qPrintable(m_amb.motivo));
    QStringList obtidas = ApoioAnexos::linhas(imprimir(m_amb.dm(), anexoXVI(), "0", "01"));
    // The setting is put back before the comparison because QCOMPARE leaves the function on a
    // mismatch; done afterwards, a failure here would leave 'M' in place for the slots that
    // follow.
    QVERIFY2(m_amb.ddl({"UPDATE CADCLI SET TCEMT_NUMLIC = 'S'"}), qPrintable(m_amb.motivo));
    // O número do Tribunal ou, sem ele, o do processo. O XVI não ordena as suas linhas: a ordem é a da base.
    obtidas.sort();
    // Tender 901 has the number 15 in ESPECIETCE_NRO and prints it in place of its process number
    // 7. Tender 902 has none and falls back to its NUMPRO, 8. Joining with # allows a single
    // comparison that also checks how many lines there are.
    QCOMPARE(obtidas.join(QLatin1Char('#')),
             QStringLiteral("Convite - 000022017 NRO:8|||LIMPEZA#"
                            "Pregão - 000012017 NRO:15|2017-01-12|DIÁRIO OFICIAL|MATERIAL DE EXPEDIENTE"));
}

// Looks at the groups themselves, which linhas() does not compare: the heading of each block, how
// many lines it has and whether it is kept together.
void TstAnexosLicitacoesContratos::blocosDosAditamentos()
{
    const DescricaoRelatorio d = imprimir(m_amb.dm(), anexoXIX(), "0", "01");
    QStringList grupos;
    for (const GrupoRelatorio &g : d.grupos)
        grupos << QStringLiteral("%1:%2:%3").arg(g.titulo).arg(g.linhas.size()).arg(g.manterJunto);
    // Three lines come from commitments 11, 12 and 13 of contract 901, and one from contract 902,
    // which has none. The extra parentheses around the list are needed because the macro would
    // otherwise take the comma between the two strings as separating its own arguments.
    QCOMPARE(grupos,
             (QStringList{"Fornecedor: 11.111.111/0001-11 - PAPELARIA ALFA    Data de Lcto: 25/01/2017:3:1",
                          "Fornecedor: 22.222.222/0001-22 - LIMPEZA BETA    Data de Lcto: 28/01/2017:1:1"}));
}

void TstAnexosLicitacoesContratos::colunas_data()
{
    QTest::addColumn<QString>("anexo");
    QTest::addColumn<QString>("subtitulo");
    // Each row's widths add up to 100, for example 30 + 12 + 18 + 40 for XVI, and must still do so
    // after a change.
    QTest::addColumn<QStringList>("colunas"); // título:largura:alinhamento (0 esquerda, 2 direita)
    // clang-format off
    QTest::newRow("XVI") << "XVI" << "Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Abertos" << QStringList{"Modalidade e Nº Procedimento:30:0", "Data Publ.Conv/Edital:12:0", "Veículo Comunicação:18:0", "Objeto:40:0"};
    QTest::newRow("XVII") << "XVII" << "Demonstrativo Analítico das Ocorrências Mensais Relativas aos Procedimentos Licitatórios Homologados" << QStringList{"Modalidade e N.º Procedimento:20:0", "Data Homologação:10:0", "Objeto:28:0", "CNPJ/Identificação Participantes:22:0", "Vencedor:7:0", "Valor Proposta Vencedora (R$):13:2"};
    // With ten columns this is the most crowded annex, so a wider column here has to take its
    // space from neighbours as narrow as 6.
    QTest::newRow("XVIII") << "XVIII" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Contratos e Instrumentos Congêneres" << QStringList{"Nº Contrato:8:0", "Data:8:0", "Credor:15:0", "Objeto:20:0", "Valor Contrato R$:10:2", "Data Vig.:8:0", "N.º NE/ANO:8:0", "Valor NE (R$):9:2", "Proc. Licit.:8:0", "Nº Convênio:6:0"};
    QTest::newRow("XIX") << "XIX" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações Contratuais" << QStringList{"Tipo Alteração/N.º:16:0", "N.º Contrato Original:14:0", "Motivo Alteração:32:0", "Vigências:14:0", "Valor R$:12:2", "N.º NE:12:0"};
    // The last title contains a line break, which is part of the expected text.
    QTest::newRow("XX") << "XX" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios" << QStringList{"Nº Convênio:9:0", "Data:8:0", "Convenente:13:0", "Concedente:13:0", "Objeto:17:0", "Área de Aplicação:12:0", "Valor Total R$:10:2", "Dt. Vigência:8:0", "Prazo Prestação\nContas:10:0"};
    QTest::newRow("XXI") << "XXI" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios" << QStringList{"Tipo Alteração/N.º:14:0", "Nº Convênio:10:0", "Identificação do Convênio:20:0", "Motivo:26:0", "Vigência:9:0", "Valor R$:11:2", "N.º NE:10:0"};
    QTest::newRow("XXII") << "XXII" << "Demonstrativo Analítico das Ocorrências Mensais Relativas a Transfêrencias de Convênios - Recebidas e Concedidas" << QStringList{"N.º Convênio:14:0", "Identificação do Convênio:38:0", "Valor Transfência Concedida R$:18:2", "Valor Transfêrencia Recebito R$:18:2", "Data:12:0"};
    // clang-format on
}

void TstAnexosLicitacoesContratos::colunas()
{
    QFETCH(QString, anexo);
    QFETCH(QString, subtitulo);
    QFETCH(QStringList, colunas);
    // Entity and month are fixed, since this slot looks only at headings and not at lines.
    const DescricaoRelatorio d =
        imprimir(m_amb.dm(), definicao(anexo), QStringLiteral("1"), QStringLiteral("01"));
    QStringList obtidas;
    for (const ColunaRelatorio &c : d.colunas)
        obtidas << QStringLiteral("%1:%2:%3").arg(c.titulo).arg(c.largura).arg(int(c.alinhamento));
    QCOMPARE(obtidas, colunas);
    QCOMPARE(d.subtitulo.value(0), subtitulo);
    // Only the first line of the title is compared, and in full, so "ANEXO XX" cannot pass for
    // "ANEXO XXI".
    QCOMPARE(d.titulo.section(QLatin1Char('\n'), 0, 0), QStringLiteral("ANEXO ") + anexo);
}

void TstAnexosLicitacoesContratos::pdf_data()
{
    QTest::addColumn<QString>("anexo");
    // There is no entity column: pdf() prints the consolidated report for all the annexes, so the
    // values must be ones that appear with entity 0.
    QTest::addColumn<QStringList>("textos"); // título, subtítulo (parte) e um valor
    // clang-format off
    QTest::newRow("XVI") << "XVI" << QStringList{"ANEXO XVI", "Licitatórios Abertos", "DIÁRIO OFICIAL"};
    QTest::newRow("XVII") << "XVII" << QStringList{"ANEXO XVII", "Licitatórios Homologados", "300,00"};
    QTest::newRow("XVIII") << "XVIII" << QStringList{"ANEXO XVIII", "Contratos e Instrumentos", "1.000,00"};
    // The text with the date belongs to the heading of the block, so this row also proves that
    // group headings reach the page.
    QTest::newRow("XIX") << "XIX" << QStringList{"ANEXO XIX", "Alterações Contratuais", "250,00", "Data de Lcto: 25/01/2017"};
    QTest::newRow("XX") << "XX" << QStringList{"ANEXO XX", "Relativas a Convênios", "80.000,00"};
    QTest::newRow("XXI") << "XXI" << QStringList{"ANEXO XXI", "Alterações de Convênios", "300,00"};
    // 650,00 is the sum of two commitments, so the text confirms that the grouped value is what
    // gets printed.
    QTest::newRow("XXII") << "XXII" << QStringList{"ANEXO XXII", "Recebidas e Concedidas", "650,00"};
    // clang-format on
}

void TstAnexosLicitacoesContratos::pdf()
{
    QFETCH(QString, anexo);
    QFETCH(QStringList, textos);
    // The text is read back from the generated PDF, so a value present in the description but lost
    // in the drawing makes the case fail.
    const QString texto =
        textoPdf(imprimir(m_amb.dm(), definicao(anexo), QStringLiteral("0"), QStringLiteral("01")));
    // The period, the closing date and the signatory are common to all seven annexes. The page
    // count is not checked here, so the reports are free to grow past one page.
    for (const QString &t :
         textos + QStringList{"Mês/Ano: 01/2017", "09 de março de 2017.", "BRUNO CONTADOR"})
        QVERIFY2(texto.contains(t), qPrintable(t));
}

} // namespace

// The macro can name the class even though it sits in an unnamed namespace, because both are in
// the same source file. The .moc included after it supplies the code that Q_OBJECT requires.
QTEST_MAIN(TstAnexosLicitacoesContratos)
#include "tst_anexoslicitacoescontratos.moc"
