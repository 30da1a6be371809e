// Os arquivos da dívida pública: DIVIDA_PUBLICA.XML com as exigências de cada tipo de dívida (lei, valor
// autorizado, outro tipo, documento, banco, credor), o contrato ou título e a seleção por carga (a inicial
// até 1º de janeiro, a mensal pelo mês: a dívida de 1º de janeiro vai nas duas); DIVIDA_PUBLICA_SALDO.XML
// com os saldos anteriores ao exercício; MOVIMENTO_DIVIDA_PUBLICA.XML com as liquidações, pagamentos e
// anulações dos empenhos dos elementos da dívida, numerados na ordem da data (empates por tipo, dívida e
// empenho); sem tela, os códigos das mensagens.
//
// CONTRATOS e CONTRATOSADITAMENTO são recriados na cópia com o código do contrato em texto ("0012/17"),
// como o cadastro da dívida o guarda.
#include "DividaPublica.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QTest>

using namespace fixturaDespesa;

namespace
{

// Um empréstimo (tipo 01) de 10/01/2017 da entidade 1, pela lei 812/2016, do banco 001, sem contrato.
struct Divida {
    // The cases that insert several debts give each its own code, because the expected records
    // carry it first and are told apart by it.
    int codigo = 1;
    int empresa = 1;
    // Stored as text, with or without the leading zero ("01" here, "2" in one case); the expected
    // record carries the plain number, so "01" comes out as "1".
    QString tipo = QStringLiteral("01");
    // The number and the date of the law become one field: "812" with 2016-11-30 is expected as
    // "00812/2016", five digits and the year of the law, not the year of the load.
    QVariant lei = QStringLiteral("812");
    QVariant dtlei = QStringLiteral("2016-11-30");
    QVariant outro = nulo();
    QVariant documento = QStringLiteral("CT-001/2016");
    // Kept as text and cast to NUMERIC(18,2) in the INSERT, so a null stays null while "0" is
    // stored as 0.00; the cases need both, since either one must raise the missing value error.
    QVariant autorizado = QStringLiteral("500000");
    // Code of the creditor, whose CPF/CNPJ the record shows: 300 is expected as 33.444.555/0001-81
    // and 1 as 12.345.678/0001-95.
    QVariant codif = nulo();
    QVariant banco = QStringLiteral("001");
    // "1" makes the record show the contract, "2" the initial number of the title, and "0"
    // neither, in which case the field itself comes out empty.
    QVariant contratoTitulo = QStringLiteral("0");
    QVariant contrato = nulo();
    QVariant numinicial = nulo();
    // Decides which load takes the debt; the default of 10 January falls in the monthly one and
    // outside the initial one.
    QString data = QStringLiteral("2017-01-10");
    QVariant seq = nulo();
};

// Builds the INSERT of one debt. The values that are literals in the SQL (currency, contracted
// value, instalments, first due date) reappear as literals in registro(), so changing one here
// means changing it there too. The cases use designated initializers, which must follow the order
// in which the struct declares its members.
Linha divida(const Divida &d)
{
    // The fifteen values are bound by position: the currency is a literal between the document and
    // the authorized value, and four more literals stand before the creditor. A new column must
    // enter the column list, the VALUES and the bound list at the same place.
    return sql(QStringLiteral(
                   "INSERT INTO TCEMT_DIVIDAPUBLICA (CODIGO, EMPRESA, TIPO, LEI, DTLEI, OUTRO_TIPO, "
                   "NUMDOCUMENTO, TIPOMOEDA, VALORAUTORIZADO, VALORCONTRATADO, QTDPARCELA, VALORPARCELA, "
                   "DTPRIMEIRAPARCELA, CODIF, BANCO, CONTRATOTITULO, CONTRATO, NUMINICIAL, DATAINSC, "
                   "SEQPRECATORIO) VALUES (?, ?, ?, ?, ?, ?, ?, '1', CAST(? AS NUMERIC(18,2)), 450000, 60, "
                   "7500, '2017-01-31', ?, ?, ?, ?, ?, ?, ?)"),
               {d.codigo, d.empresa, d.tipo, d.lei, d.dtlei, d.outro, d.documento, d.autorizado, d.codif,
                d.banco, d.contratoTitulo, d.contrato, d.numinicial, d.data, d.seq});
}

// O registro da dívida com os campos que variam entre os casos (em ordem: banco, credor, aditivo, contrato,
// tipo do contrato, contrato/título, data, documento, sequência do precatório, valor autorizado, lei, tipo,
// outro tipo, número inicial); os demais são os do empréstimo padrão.
struct Registro {
    // The defaults here mirror those of Divida after formatting, so registro({}) is what
    // divida({}) must produce; a change to a default there needs its counterpart here.
    QString codigo = QStringLiteral("1");
    QString banco = QStringLiteral("001");
    QString credor = {};
    QString aditivo = {};
    QString contrato = {};
    // "<nulo>" marks a null, which differs from an empty string: in this record the integer fields
    // without a value are expected as null and the text fields as empty.
    QString tipoContrato = QStringLiteral("<nulo>");
    QString contratoTitulo = {};
    QString data = QStringLiteral("10/01/2017");
    QString documento = QStringLiteral("CT-001/2016");
    QString seq = QStringLiteral("<nulo>");
    QString autorizado = QStringLiteral("500000.00");
    QString lei = QStringLiteral("00812/2016");
    QString tipo = QStringLiteral("1");
    QString outro = {};
    QString numinicial = QStringLiteral("<nulo>");
};

// Joins the twenty fields with "|" in the order of the Divida_Publica layout that layouts_data()
// lists. A field out of place would make the whole comparison fail, so both lists must change
// together.
QString registro(const Registro &r)
{
    return QStringList{r.codigo,
                       r.banco,
                       r.credor,
                       r.aditivo,
                       r.contrato,
                       r.tipoContrato,
                       r.contratoTitulo,
                       r.data,
                       QStringLiteral("31/01/2017"),
                       r.documento,
                       QStringLiteral("60"),
                       r.seq,
                       r.autorizado,
                       QStringLiteral("450000.00"),
                       QStringLiteral("7500.00"),
                       r.lei,
                       r.tipo,
                       r.outro,
                       r.numinicial,
                       QStringLiteral("1")}
        .join(QLatin1Char('|'));
}

// Code and type change shape on the way out: '0012/17' is expected as "00000000012/2017", eleven
// digits and a four-digit year, and '03' as "3".
const Linha CONTRATO_12 =
    sql(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, TIPOCO) VALUES ('0012/17', 2017, '03')"));
// The null type must raise the contract type error without losing the contract number, which is
// still expected in the record.
const Linha CONTRATO_SEM_TIPO =
    sql(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, TIPOCO) VALUES ('0013/17', 2017, NULL)"));

// Last part of the messages built by erro(): the menu path where the user corrects the debt.
const QString INSCRICAO = QStringLiteral("Menu Aplic > Lançamento Manual > 12-Divida Pública > Inscrição");

// Completes a message of the debt file. The texts passed in end with an open quote, so the code
// and the closing quote are added here: erro(CONTRATO_VAZIO, "4") ends in Código: "4" followed by
// the menu path.
QString erro(const QString &texto, const QString &codigo = QStringLiteral("1"), int linha = 1)
{
    // arg() fills in only the prefix, before the text is appended, so a percent sign inside a
    // message would not be taken for a placeholder.
    return QStringLiteral("ERRO|%1|").arg(linha) + texto + codigo + QStringLiteral("\"|") + INSCRICAO;
}

// Written in full instead of through erro() because it carries no debt code and points to another
// menu path.
const QString SEM_LEI =
    QStringLiteral("ERRO|1|Lei/Ano não pode ser vazio|LANÇTO MANUAL > 12.00 - Divida Publica > "
                   "12.01 Inscrição > Campo Lei e Ano");
// A debt without a law is expected to give both this message and SEM_LEI, with SEM_LEI first.
const QString LEI_VAZIA = QStringLiteral("A Lei da Divida Pública não pode ser vazio. Código: \"");
// Also expected when the debt does hold a contract number but CONTRATOS has no such row: what
// counts is the number found, not the one typed.
const QString CONTRATO_VAZIO = QStringLiteral("O Numero do Contrato da Divida Pública não pode ser vazio "
                                              "quando DVPB_ContratoTitulo for igual a 1. Código: \"");
// The pair of quotes in parentheses is the empty type being reported; the last quote opens the
// debt code that erro() closes.
const QString TIPO_CONTRATO = QStringLiteral("O conteúdo do campo \"CONT_Tipo\" (\"\") não pertence ao "
                                             "intervalo de valores válidos (\"1...21\"). Código: \"");

// Esvazia as tabelas da dívida pública e da despesa da cópia, recria os contratos com o código em texto e
// grava as linhas.
bool prepararDividaPublica(ExecutorGerador &e, const Linhas &linhas)
{
    // The tables that depend on others by their meaning go first: addenda before contracts,
    // balances before debts. The new CODIGO has seven characters, exactly the length of "0012/17".
    const QStringList ddl{
        QStringLiteral("DROP TABLE CONTRATOSADITAMENTO"),
        QStringLiteral("DROP TABLE CONTRATOS"),
        QStringLiteral("CREATE TABLE CONTRATOS (CODIGO VARCHAR(7) NOT NULL, ANO INTEGER, TIPOCO VARCHAR(2))"),
        QStringLiteral("CREATE TABLE CONTRATOSADITAMENTO (CONTRATO VARCHAR(7) NOT NULL, DTLAN DATE, "
                       "DATAENCERRAMENTO DATE, TERMO VARCHAR(20), TIPOHIST VARCHAR(10))"),
        QStringLiteral("DELETE FROM TCEMT_DIVIDASALDO"),
        QStringLiteral("DELETE FROM TCEMT_DIVIDAPUBLICA"),
        QStringLiteral("DELETE FROM RATEIO_PAGAMENTO")};
    // Stops at the first statement that fails, so no rows are written over a half-prepared schema;
    // semTela() then shows e.erro() as the reason.
    for (const QString &s : ddl)
        if (!e.executar(s))
            return false;
    // The rows go in last: a contract inserted earlier would vanish with the dropped table, and a
    // debt with the DELETE.
    return preparar(e, linhas);
}


// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name. The three file tests share one routine and one preparation and
// differ only in the file name and the generator; semTela() covers the message codes and layouts()
// the field definitions.
class TstDividaPublica : public QObject
{
    Q_OBJECT

  private slots:
    void dividaPublica_data();
    void dividaPublica()
    {
        rodarCasoDivida(QStringLiteral("DIVIDA_PUBLICA.XML"), DIVIDA_PUBLICA, prepararDividaPublica);
    }
    void saldo_data();
    void saldo()
    {
        // The preparation also empties TCEMT_DIVIDASALDO, so a case sees only the balances it
        // inserts.
        rodarCasoDivida(QStringLiteral("DIVIDA_PUBLICA_SALDO.XML"), DIVIDA_PUBLICA_SALDO,
                        prepararDividaPublica);
    }
    void movimento_data();
    void movimento()
    {
        // The debts table is left empty in these cases: the debt number comes from the commitment,
        // so no row in TCEMT_DIVIDAPUBLICA is needed.
        rodarCasoDivida(QStringLiteral("MOVIMENTO_DIVIDA_PUBLICA.XML"), MOVIMENTO_DIVIDA_PUBLICA,
                        prepararDividaPublica);
    }
    void semTela();
    void layouts_data();
    void layouts();
};

// Each row gives, in this order, the lines to insert, the load, the expected records and the
// expected messages. An empty last list is also a check: it requires that the case raise no
// message.
void TstDividaPublica::dividaPublica_data()
{
    // Declares the columns and must come before the first newRow(), since Qt Test needs them in
    // order to accept the values.
    colunasDivida();
    // A warning, not an error: the record still carries the law as typed, "00999/2016". The number
    // 999 is part of the text, so it serves only that case.
    const QString leiAusente =
        QStringLiteral("ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '999')|"
                       "Configurações > Lançamento Manual > Lei (Verifique tambem a natureza "
                       "da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)");
    // clang-format off
    QTest::newRow("empréstimo (01) completo: lei, valor, banco e documento") << Linhas{divida({})} << "mensal" << QStringList{registro({})} << QStringList{};
    // The missing law, value and bank raise nothing for this type, and the null value comes out
    // empty; for a loan the same null is an error and comes out as 0.00.
    QTest::newRow("precatório (11): sequência e credor, sem lei nem valor") << Linhas{divida({.tipo = "11", .lei = nulo(), .dtlei = nulo(), .documento = "PRECATORIO 45", .autorizado = nulo(), .codif = 300, .banco = nulo(), .seq = 5})} << "mensal" << QStringList{registro({.banco = "", .credor = "33.444.555/0001-81", .documento = "PRECATORIO 45", .seq = "5", .autorizado = "", .lei = "", .tipo = "11"})} << QStringList{};
    // A bank of "0" counts as not informed, yet it stays "0" in the record. The value 0 gives the
    // same error that the next case expects for a null.
    QTest::newRow("empréstimo sem lei, documento, valor e banco: os erros") << Linhas{divida({.lei = nulo(), .dtlei = nulo(), .documento = nulo(), .autorizado = "0", .banco = "0"})} << "mensal" << QStringList{registro({.banco = "0", .documento = "", .autorizado = "0.00", .lei = ""})} << QStringList{SEM_LEI, erro(LEI_VAZIA), erro("O Numero do Termo de Confissão da Divida Fiscal ou Documento do Precatório/ARO/Oper. Credito da Divida Pública não pode ser vazio. Código: \""), erro("O Valor Autorizado por Lei não foi Informado. Código: \""), erro("O Código do Banco não foi Informado. Código: \"")};
    QTest::newRow("valor autorizado vazio: erro, 0.00") << Linhas{divida({.autorizado = nulo()})} << "mensal" << QStringList{registro({.autorizado = "0.00"})} << QStringList{erro("O Valor Autorizado por Lei não foi Informado. Código: \"")};
    QTest::newRow("lei fora da tabela de leis: aviso, a lei informada") << Linhas{divida({.lei = "999"})} << "mensal" << QStringList{registro({.lei = "00999/2016"})} << QStringList{leiAusente};
    // Only the description is demanded here: the null document and bank raise no error, unlike in
    // type 01.
    QTest::newRow("outro tipo (99) sem descrição") << Linhas{divida({.tipo = "99", .documento = nulo(), .banco = nulo()})} << "mensal" << QStringList{registro({.banco = "", .documento = "", .tipo = "99"})} << QStringList{erro("A Identificação do Tipo de Divida Pública não pode ser vazio. Código: \"")};
    QTest::newRow("outro tipo (99) com descrição") << Linhas{divida({.tipo = "99", .outro = "CONFISSÃO AO INSS", .documento = nulo(), .banco = nulo()})} << "mensal" << QStringList{registro({.banco = "", .documento = "", .tipo = "99", .outro = "CONFISSÃO AO INSS"})} << QStringList{};
    // The default document and bank are stored in the row but expected empty, so this type leaves
    // them out even when they are filled in.
    QTest::newRow("tipo 2 com credor: CNPJ pontuado, sem banco nem documento") << Linhas{divida({.tipo = "2", .codif = 1})} << "mensal" << QStringList{registro({.banco = "", .credor = "12.345.678/0001-95", .documento = "", .tipo = "2"})} << QStringList{};
    QTest::newRow("tipo 16 com credor sem CPF/CNPJ") << Linhas{SEM_DOCUMENTO, divida({.tipo = "16", .codif = 900})} << "mensal" << QStringList{registro({.banco = "", .documento = "", .tipo = "16"})} << QStringList{erro("A Identificação da Empresa (CNPJ/CPF) não foi Informado. Código: \"")};
    // No addendum is inserted, hence the addendum number of zeros with the year of the load, 2017.
    QTest::newRow("contrato encontrado: números e tipo") << Linhas{CONTRATO_12, divida({.contratoTitulo = "1", .contrato = "0012/17"})} << "mensal" << QStringList{registro({.aditivo = "00000000000/2017", .contrato = "00000000012/2017", .tipoContrato = "3", .contratoTitulo = "1"})} << QStringList{};
    // Another contract is present, so a lookup that ignored the number would find it. The debt has
    // code 4 to show that the messages carry the code of the debt and not a fixed 1.
    QTest::newRow("contrato não encontrado: sem número, o aditivo zero do exercício, dois erros") << Linhas{CONTRATO_12, divida({.codigo = 4, .contratoTitulo = "1", .contrato = "0099/17"})} << "mensal" << QStringList{registro({.codigo = "4", .aditivo = "00000000000/2017", .contratoTitulo = "1"})} << QStringList{erro(CONTRATO_VAZIO, "4"), erro(TIPO_CONTRATO, "4")};
    QTest::newRow("contrato sem tipo") << Linhas{CONTRATO_SEM_TIPO, divida({.contratoTitulo = "1", .contrato = "0013/17"})} << "mensal" << QStringList{registro({.aditivo = "00000000000/2017", .contrato = "00000000013/2017", .contratoTitulo = "1"})} << QStringList{erro(TIPO_CONTRATO)};
    // The debt still points to an existing contract, which must not appear: with "2" the contract
    // fields stay empty and the initial number is written.
    QTest::newRow("título (2): número inicial, sem contrato") << Linhas{CONTRATO_12, divida({.contratoTitulo = "2", .contrato = "0012/17", .numinicial = 1001})} << "mensal" << QStringList{registro({.contratoTitulo = "2", .numinicial = "1001"})} << QStringList{};
    // The initial number 1001 is stored but expected as null, because it goes out only for a
    // title.
    QTest::newRow("nenhum (0): contrato/título vazio") << Linhas{divida({.numinicial = 1001})} << "mensal" << QStringList{registro({})} << QStringList{};
    // Of the five, 1 and 2 sit on the edges of January and go in; 3 is earlier and 4 is one day
    // late. The fifth has the default date, inside the month, and is left out only because of its
    // entity.
    QTest::newRow("mensal: 1º e 31 de janeiro, não dezembro nem fevereiro") << Linhas{divida({.data = "2017-01-01"}), divida({.codigo = 2, .data = "2017-01-31"}), divida({.codigo = 3, .data = "2016-12-15"}), divida({.codigo = 4, .data = "2017-02-01"}), divida({.codigo = 5, .empresa = 2})} << "mensal" << QStringList{registro({.data = "01/01/2017"}), registro({.codigo = "2", .data = "31/01/2017"})} << QStringList{};
    // The debt of 1 January is taken here and in the monthly case above; that of 2 January belongs
    // only to the monthly load.
    QTest::newRow("inicial: até 1º de janeiro, não o dia 2") << Linhas{divida({.data = "2017-01-01"}), divida({.codigo = 2, .data = "2017-01-02"}), divida({.codigo = 3, .data = "2016-12-15"})} << "inicial" << QStringList{registro({.data = "01/01/2017"}), registro({.codigo = "3", .data = "15/12/2016"})} << QStringList{};
    // clang-format on
}

// The record has three fields: debt, balance and remaining instalments. The balance must be dated
// before the year of the load, so the one of 2017-01-01 is left out, and 457500.5 is expected with
// two decimals as 457500.50.
void TstDividaPublica::saldo_data()
{
    colunasDivida();
    // Takes the value as text and lets the database cast it, so that no binary rounding gets into
    // the cents.
    const auto saldo = [](int divida, const QString &data, const QString &valor, int parcelas) {
        return sql(QStringLiteral(
                       "INSERT INTO TCEMT_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR, QTDPARCELA) VALUES (?, ?, "
                       "CAST(? AS NUMERIC(18,2)), ?)"),
                   {divida, data, valor, parcelas});
    };
    // clang-format off
    QTest::newRow("dois saldos antes do exercício: dois registros") << Linhas{divida({.codigo = 7}), saldo(7, "2016-12-31", "450000", 60), saldo(7, "2016-11-30", "457500.5", 61), saldo(7, "2017-01-01", "1", 1)} << "inicial" << QStringList{"7|450000.00|60", "7|457500.50|61"} << QStringList{};
    // The balance row has no entity of its own; it is excluded through the entity of its debt.
    QTest::newRow("dívida de outra entidade: fora") << Linhas{divida({.codigo = 7, .empresa = 2}), saldo(7, "2016-12-31", "450000", 60)} << "inicial" << QStringList{} << QStringList{};
    // clang-format on
}

// The expected fields follow the movement layout: debt, date, type, sequence, value, instalment,
// due date, and then the agency, unit and number of the commitment. The last five are filled in
// only for payments (type 4); liquidations (6), their annulments (8) and payment annulments (10)
// leave them null.
void TstDividaPublica::movimento_data()
{
    colunasDivida();
    // Links commitment 1 to debt 7. It is an UPDATE, so it must come after the empenho() line;
    // placed before it, it would change no row and the case would fall into the error of the empty
    // debt.
    const Linha divida7 = sql(QStringLiteral("UPDATE DESPES SET TCEMT_DIVIDA = 7 WHERE PKEMP = 1"));
    const Linhas base{ficha({}), empenho({.elemento = "71"}), divida7};
    // Two rows make one payment: DESSUB ties the sub-entry to its liquidation and instalment, and
    // RATEIO_PAGAMENTO gives the date and value. A negative value is an annulment.
    const auto pagamento = [](int id, int numsub, int liquidacao, const QVariant &parcela,
                              const QString &data, const QString &valor) {
        // UPDATE OR INSERT because two parts of the same payment repeat the key (1, numsub); a
        // plain INSERT would try to write the DESSUB row a second time.
        return Linhas{
            sql(QStringLiteral("UPDATE OR INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, PARCELA_DIVIDA) VALUES "
                               "(1, ?, ?, ?) MATCHING (PKEMP, NUMSUB)"),
                {numsub, liquidacao, parcela}),
            sql(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) VALUES "
                               "(?, ?, 1, ?, ?, CAST(? AS NUMERIC(15,2)))"),
                {id, id, numsub, data, valor})};
    };
    // The due date of a payment is taken from its liquidation, found through NUMLIQ. Without this
    // line the date is expected as 00/00/0000, as the case of the payment without an instalment
    // shows.
    const Linha vencimento = sql(QStringLiteral("UPDATE VIEWLIQ SET VENCI = '2017-02-10' WHERE NUMSUB = 1"));
    // Two parts, 300 and 200, of the same sub-entry, instalment and day: they must come out as a
    // single movement of 500.00 with one sequence number.
    const Linhas pago = base + Linhas{liquidacao({.valor = "500"}), vencimento} +
                        pagamento(1, 3, 1, 4, "2017-01-25", "300") +
                        pagamento(2, 3, 1, 4, "2017-01-25", "200");
    // A second commitment, with element 72 and the lower debt number 6, liquidated for 80 on the
    // default date. Added after the base, it shows that the order of the file does not follow the
    // order of insertion.
    const Linhas outro{ficha({.ficha = 2, .orgao = "04", .unidade = "02"}),
                       empenho({.pkemp = 2, .nempg = 2, .ficha = 2, .elemento = "72"}),
                       sql(QStringLiteral("UPDATE DESPES SET TCEMT_DIVIDA = 6 WHERE PKEMP = 2")),
                       liquidacao({.pkemp = 2, .valor = "80"})};
    // Um empenho de 2016 da dívida 7, levado para 2017 numa ficha de restos, com a liquidação e o pagamento
    // de janeiro de 2016 que o banco guarda: foram na carga de janeiro de 2016.
    const Linhas de2016{
        ficha({.ficha = 2, .extra = "S"}),
        empenho({.pkemp = 2, .nempg = 9, .ficha = 2, .data = "2016-01-05", .elemento = "71"}),
        sql(QStringLiteral("UPDATE DESPES SET TCEMT_DIVIDA = 7 WHERE PKEMP = 2")),
        liquidacao({.pkemp = 2, .data = "2016-01-18", .valor = "900"}),
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, PARCELA_DIVIDA) VALUES (2, 3, 1, 2)")),
        sql(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) VALUES "
                           "(9, 9, 2, 3, '2016-01-25', 900)"))};
    // The number at the end is that of the commitment, not of the debt or the payment.
    const QString parcela =
        QStringLiteral("ERRO|1|Número da Parcela da Divida não pode ser vazio|Entre no Módulo "
                       "Contas > Parcela > e altere a Parcela do Empenho: 1");
    // clang-format off
    QTest::newRow("liquidação e anulação: tipos 6 e 8, valores positivos") << (base + Linhas{liquidacao({.valor = "500"}), liquidacao({.numsub = 2, .data = "2017-01-22", .valor = "-200", .numsuba = 1})}) << "mensal" << QStringList{"7|20/01/2017|6|1|500.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>", "7|22/01/2017|8|2|200.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{};
    QTest::newRow("pagamento em duas partes da parcela no dia: um, somado") << pago << "mensal" << QStringList{"7|20/01/2017|6|1|500.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>", "7|25/01/2017|4|2|500.00|4|10/02/2017|03|001|000001/2017"} << QStringList{};
    // The value of -100 is written as a positive 100.00; the type 10 is what tells that it is an
    // annulment.
    QTest::newRow("anulação do pagamento: tipo 10, sem parcela nem empenho") << (pago + pagamento(3, 4, 1, nulo(), "2017-01-28", "-100")) << "mensal" << QStringList{"7|20/01/2017|6|1|500.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>", "7|25/01/2017|4|2|500.00|4|10/02/2017|03|001|000001/2017", "7|28/01/2017|10|3|100.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{};
    // On the same day type 4 comes before type 6, so the payment takes sequence 1 and its own
    // liquidation sequence 2.
    QTest::newRow("pagamento sem parcela: erro, parcela vazia") << (base + Linhas{liquidacao({.valor = "500"})} + pagamento(1, 3, 1, nulo(), "2017-01-20", "500")) << "mensal" << QStringList{"7|20/01/2017|4|1|500.00|<nulo>|00/00/0000|03|001|000001/2017", "7|20/01/2017|6|2|500.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{parcela};
    // The record is still written, with a null debt, alongside the error.
    QTest::newRow("empenho sem dívida: erro, dívida vazia") << Linhas{ficha({}), empenho({.elemento = "71"}), liquidacao({})} << "mensal" << QStringList{"<nulo>|20/01/2017|6|1|100.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{"ERRO|1|Número da Divida não pode ser vazio. Empenho: 1|Entre no Módulo Contas > Empenho > e altere o Empenho: 1"};
    // Date and type are equal, so the debt decides: 6 takes sequence 1 and 7 takes sequence 2.
    QTest::newRow("mesmo dia: por tipo, dívida e empenho") << (base + Linhas{liquidacao({})} + outro) << "mensal" << QStringList{"6|20/01/2017|6|1|80.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>", "7|20/01/2017|6|2|100.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{};
    // The dates of the second commitment also fall in January, so a filter by month alone would
    // let them in; the year has to match as well.
    QTest::newRow("liquidação e pagamento de janeiro de 2016: fora") << (base + Linhas{liquidacao({.valor = "500"})} + de2016) << "mensal" << QStringList{"7|20/01/2017|6|1|500.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{};
    // Commitment 1 is in the month but has element 30; commitment 2 has a debt element but is
    // liquidated in February. The UPDATE without WHERE gives both a debt, so neither is left out
    // for lack of one.
    QTest::newRow("outro elemento, outro mês: fora") << Linhas{ficha({}), empenho({.elemento = "30"}), divida7, liquidacao({}), empenho({.pkemp = 2, .nempg = 2, .elemento = "77"}), sql("UPDATE DESPES SET TCEMT_DIVIDA = 7"), liquidacao({.pkemp = 2, .data = "2017-02-01"})} << "mensal" << QStringList{} << QStringList{};
    // The liquidation of the other entity is dated the 5th, before ours of the 20th: if it were
    // numbered before being filtered out, ours would come out as 2 instead of 1.
    QTest::newRow("outra entidade: fora, sem gastar a sequência") << (base + Linhas{ficha({.ficha = 2, .empresa = 2}), empenho({.pkemp = 2, .nempg = 2, .ficha = 2, .elemento = "71"}), sql("UPDATE DESPES SET TCEMT_DIVIDA = 7"), liquidacao({.pkemp = 2, .data = "2017-01-05"}), liquidacao({.valor = "500"})}) << "mensal" << QStringList{"7|20/01/2017|6|1|500.00|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{};
    // clang-format on
}

// Sem tela: os códigos em quatro dígitos da dívida, com "Dívida" e "Número" acentuados; os do movimento em
// cinco, com o texto acentuado da dívida vazia.
void TstDividaPublica::semTela()
{
    // The policy without a screen is the only difference in how the generators are run; the
    // messages are then read from the log table instead of being compared as texts with a menu
    // path.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // One set of rows serves both files: the debt lacks law and document and points to a contract
    // that does not exist, while the commitment has no debt and its payment no instalment. Value
    // and bank keep their defaults, so their errors do not appear.
    QVERIFY2(
        prepararDividaPublica(
            e,
            Linhas{divida({.lei = nulo(), .documento = nulo(), .contratoTitulo = "1", .contrato = "0099/17"}),
                   ficha({}), empenho({.elemento = "71"}), liquidacao({.valor = "500"})} +
                Linhas{sql("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (1, 3, 1)"),
                       sql("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) "
                           "VALUES (1, 1, 1, 3, '2017-01-25', 500)")}),
        qPrintable(e.erro()));
    // Columns taken from the log, in the order in which they are joined in the expected lines
    // below.
    const QStringList campos{"erro", "descricao", "tipo", "linha", "problema"};

    const ResultadoGerador r = e.rodar(QStringLiteral("DIVIDA_PUBLICA.XML"), DIVIDA_PUBLICA);
    // The errors do not stop the file: it must be written even so.
    QVERIFY(r.gravado);
    // The expected list is in parentheses because the preprocessor does not treat braces as
    // grouping; without them, its commas would split the macro arguments.
    QCOMPARE(projetar(e.tabelaLog(), campos),
             (QStringList{
                 "DIVIDA_PUBLICA.0001|Número do Contrato|E|1|O Número do Contrato da Dívida Pública não pode "
                 "ser vazio quando DVPB_ContratoTitulo for igual a 1. Código: \"1\"",
                 "VERIF.LEI.N|Lei|E|1|Lei/Ano não pode ser vazio",
                 "DIVIDA_PUBLICA.0002|Lei da Dívida Pública|E|1|A Lei da Dívida Pública não pode ser vazio. "
                 "Código: \"1\"",
                 "DIVIDA_PUBLICA.0004|Termo de Confissão|E|1|O Número do Termo de Confissão da Dívida Fiscal "
                 "ou Documento do Precatório/ARO/Oper. Credito da Dívida Pública não pode ser vazio. Código: "
                 "\"1\"",
                 "DIVIDA_PUBLICA.0008|Conteúdo do campo|E|1|O conteúdo do campo \"CONT_Tipo\" (\"\") não "
                 "pertence ao intervalo de valores válidos (\"1...21\"). Código: \"1\""}));

    // Separates the two runs: the comparison below expects the messages of the movement alone,
    // with none left over from the debt file.
    e.novaExecucao();
    const ResultadoGerador m =
        e.rodar(QStringLiteral("MOVIMENTO_DIVIDA_PUBLICA.XML"), MOVIMENTO_DIVIDA_PUBLICA);
    QVERIFY(m.gravado);
    // The line is that of the record in the file: 1 is the liquidation of the 20th and 2 the
    // payment of the 25th. The payment gives two errors, the instalment first and then the debt,
    // which both records lack.
    QCOMPARE(projetar(e.tabelaLog(), campos),
             (QStringList{
                 "MOVIMENTO_DIVIDA_PUBLICA.00002|Número da Dívida|E|1|Número da Dívida não pode ser vazio. "
                 "Empenho: 1",
                 "MOVIMENTO_DIVIDA_PUBLICA.00001|Número da Parcela|E|2|Número da Parcela da Divida não pode "
                 "ser vazio",
                 "MOVIMENTO_DIVIDA_PUBLICA.00002|Número da Dívida|E|2|Número da Dívida não pode ser vazio. "
                 "Empenho: 1"}));
}

void TstDividaPublica::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("dívida") << "Divida_Publica" << QStringList{"DVPB_NumSequencial:I:0", "BCO_Codigo:S:3", "CG_Identificacao:S:20", "CONT_NumAditivo:S:16", "CONT_Numero:S:16", "CONT_Tipo:I:0", "DVPB_ContratoTitulo:S:1", "DVPB_Data:S:10", "DVPB_DataPrimeiraParcela:S:10", "DVPB_NumDocumento:S:20", "DVPB_QtdeParcela:I:0", "DVPB_SeqInscricao:I:0", "DVPB_ValorAutorizadoLei:S:17", "DVPB_ValorContratado:S:17", "DVPB_ValorParcela:S:17", "LEI_Numero:S:10", "TDVPB_Codigo:I:0", "TDVPB_Outro:S:50", "TIT_NumInicial:I:0", "TMO_Codigo:S:1"};
    QTest::newRow("saldo") << "Divida_Publica_Saldo" << QStringList{"DVPB_NumSequencial:I:0", "DVPBS_Saldo:S:17", "DVPBS_QtdeParcelasRestantes:I:0"};
    // The sizes match the formats expected above: the commitment "000001/2017" takes exactly 11
    // characters and the dates take 10.
    QTest::newRow("movimento") << "Movimento_Divida_Publica" << QStringList{"DVPB_NumSequencial:I:0", "MDVPB_Data:S:10", "MDVPB_Tipo:I:0", "MDVPB_NumSequencial:I:0", "MDVPB_Valor:S:17", "MDVPB_NumParcela:I:0", "MDVPB_DataVencimento:S:10", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11"};
    // clang-format on
}

// Needs no database: the layouts exist as soon as the generators are registered, so the test
// checks the definitions without running any of them.
void TstDividaPublica::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    // Inside this method the name hides the function registro() that builds the expected records.
    RegistroGeradores registro;
    // Must come before the lookup by name, since it is what puts the layouts into dados.
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(layout)), campos);
    QCOMPARE(colunasSemCorte(dados, layout), QStringList{});
}

} // namespace

// Starts the tests with an application object that has no graphical interface. The .moc included
// below is required because the class with Q_OBJECT is declared in a .cpp.
QTEST_GUILESS_MAIN(TstDividaPublica)
#include "tst_dividapublica.moc"
