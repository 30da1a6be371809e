// DESCONTO_LIQUIDADO.XML, DESCONTO_LIQUIDADO_PAGO.XML, ANULACAO_ESTORNO_DESC_LIQUIDAD.XML e
// ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML da carga mensal de janeiro de 2017 da entidade 1: o tipo de desconto do
// Tribunal (98 sem tipo, erro da linha quando não é número), a origem, o órgão e a unidade do ano anterior
// nos restos a pagar, a soma por liquidação, a conta bancária ou o caixa do pagamento, o sinal das anulações
// e a liquidação que a remessa sem tela escreve nas anulações de pagamento.
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "Retencoes.h"
#include "TextosGerador.h"

#include <QTest>

using namespace fixturaDespesa;

namespace
{

// As tabelas da retenção esvaziadas; a ficha de receita 901 do desconto de INSS (tipo 05).
const Linhas BASE_RETENCOES{
    sql("DELETE FROM DESCSUB"),
    sql("DELETE FROM ORDPAG"),
    sql("DELETE FROM RECEIT"),
    sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TIPO_DESC_MT) VALUES (901, 1, "
        "'2188.01.01.00', 'S', '05')"),
    sql("INSERT INTO DESCON (CONTA, NOME, BALCO, BANCO, AGENCIA, CONTAC, CLASSPI) VALUES ('T1', "
        "'BANCO', '3112101', '001', '1234', '12345-6', 1)"),
    sql("INSERT INTO DESCON (CONTA, NOME, BALCO) VALUES ('T2', 'CAIXA', '311110100')")};

// Changes the row that BASE_RETENCOES inserts, so it has to come after it in the list. The
// QVariant lets a test pass null as well as text.
Linha tipoDesconto(const QVariant &tipo)
{
    return sql(QStringLiteral("UPDATE RECDIS SET TIPO_DESC_MT = ? WHERE FICHA = 901"), {tipo});
}

// Um sub-registro do empenho 1 (pagamento de uma liquidação, ou anulação de outro sub-registro).
Linha subRegistro(int numsub, const QVariant &numliq, const QVariant &numsuba = nulo(),
                  const QString &data = QStringLiteral("2017-01-25"))
{
    // NUMLIQ names the liquidation being paid and NUMSUBA the sub-record being annulled. Either
    // can be null, and a sub-record that annuls a payment carries both.
    return sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, NUMSUBA, DATAE) VALUES (1, ?, ?, ?, ?)"),
               {numsub, numliq, numsuba, data});
}

// A ordem de pagamento do sub-registro numsub.
Linhas ordem(int numsub, int ordpg, const QString &data, const QString &valor, const QString &comp = QStringLiteral("S"))
{
    // Two rows are needed: the order itself and the SUBORD row tying it to the sub-record. Each
    // order in a test needs its own ordpg. A negative valor makes it an annulling order, and comp
    // other than "S" leaves it uncleared.
    return {sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, VALOR) VALUES (?, 1, ?, ?, "
                               "CAST(? AS NUMERIC(15,2)))"),
                {ordpg, data, comp, valor}),
            sql(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, ?, ?)"), {numsub, ordpg})};
}

// Each call inserts a separate row, so calling it twice for one sub-record gives two retentions,
// which is how the summing cases are built.
Linha desconto(int numsub, const QString &valor, int ficha = 901)
{
    return sql(QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, ?, ?, CAST(? AS "
                              "NUMERIC(15,2)))"),
               {numsub, ficha, valor});
}

// O lançamento de receita que a retenção do sub-registro numsub gerou, na conta dada.
Linha receita(int nlanc, int numsub, const QString &conta = QStringLiteral("T1"))
{
    // VAREC is always 10 and the date always 25/01/2017, whatever the retention. Records showing
    // 12.50 or 30/01/2017 therefore prove that amount and date come from elsewhere. nlanc is the
    // sequence number expected in the payment files.
    return sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, VAREC, PKEMP, NUMSUB) VALUES (?, "
                              "901, '2017-01-25', ?, 10, 1, ?)"),
               {nlanc, conta, numsub});
}

// A ficha 1 como linha de restos a pagar (conta 3211) e o empenho com o órgão 05 e a unidade 03 do ano
// anterior.
Linhas restosRetencao(const QString &extra)
{
    // Both are UPDATEs, so this goes after the rows of ficha 1 and commitment 1. '0205030' is
    // expected as órgão 05 and unit 003, distinct from the current 03 and 001, so a record shows
    // which source was used.
    return {sql(QStringLiteral("UPDATE DESDIS SET BALCO = '321110000', EXTRA = ? WHERE FICHA = 1"), {extra}),
            sql("UPDATE DESPES SET CODLO_ANT = '0205030' WHERE PKEMP = 1")};
}

// O empenho 1 liquidado em 20/01/2017 (liquidação 1) e pago pelo sub-registro 2 na ordem 10 de 25/01/2017.
Linhas pago(const Empenho &e = {})
{
    // The retention itself is left out: each case adds its own on sub-record 2. The 90 of the
    // order appears in no expected record, since the values reported come from DESCSUB.
    return BASE_RETENCOES + Linhas{ficha({}), empenho(e), liquidacao({}), subRegistro(2, 1)} +
           ordem(2, 10, QStringLiteral("2017-01-25"), QStringLiteral("90"));
}

// A liquidação 1 anulada pela 3 em 22/01/2017, que o sub-registro 4 nomeia.
Linhas liquidacaoAnulada()
{
    // The links form a chain: 3 annuls 1 through NUMSUBA, and 4 names 3. The record carries
    // 000004, the number of the naming sub-record, so removing 4 removes the record.
    return BASE_RETENCOES + Linhas{ficha({}), empenho({}), liquidacao({}),
                                   liquidacao({.numsub = 3,
                                               .data = QStringLiteral("2017-01-22"),
                                               .valor = QStringLiteral("-50"),
                                               .numsuba = 1}),
                                   subRegistro(4, nulo(), 3, QStringLiteral("2017-01-22"))};
}

// O pagamento 2 anulado pelo sub-registro 5 na ordem 12 de 28/01/2017; o sub-registro 6 (da liquidação 1)
// nomeia a anulação e leva o lançamento de receita 88.
Linhas pagamentoAnulado()
{
    // Sub-record 5 exists only through its order. Sub-record 6 links the pieces: NUMSUBA 5 finds
    // the annulment, NUMLIQ 1 the liquidation, and its own number the receipt 88.
    return pago() + ordem(5, 12, QStringLiteral("2017-01-28"), QStringLiteral("-10")) +
           Linhas{subRegistro(6, 1, 5, QStringLiteral("2017-01-28")), receita(88, 6)};
}

// A failed QVERIFY2 or QCOMPARE returns from this helper only, not from the test that called it.
// The callers make it their last statement, and code added after the call would still run after a
// failure.
void conferirRetencao(const QString &arquivo, void (*gerador)(ContextoGeracao &), const Linhas &linhas,
                      const QStringList &registros, const QStringList &log, const QString &opcoes = {})
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // "conta" is handled here, while the whole text also goes to aplicarOpcoes() for the other
    // options. Both steps must precede rodar().
    if (opcoes.contains(QStringLiteral("conta")))
        alterarOpcoes(e.contexto(),
                      [&](OpcoesCarga &o) { o.CkZeroAEsquerdaNaContaBancaria = QStringLiteral("S"); });
    aplicarOpcoes(e.contexto(), opcoes);
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Stricter than looking for errors alone: a log entry of whatever kind means the file is
    // expected not to be written.
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

// The _data slots that use it share these four columns, and the names must match the QFETCH names
// in their tests. addColumn acts on the table of the test being prepared, so it can be called from
// a helper.
void colunasRetencoes()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("opcoes");
}

// The tests store "X" and the message shows "0X", because a one-character type is padded with a
// zero before being converted.
const QString TIPO_INVALIDO = QStringLiteral("ERRO|1|TDBG_Codigo: o valor \"0X\" não é um número inteiro válido.|Módulo Contas > Receita > Fichas de Receita > Tipo de Desconto do Tribunal");


// Each of the four files has a table of cases that goes through conferirRetencao().
// retencaoUmaVez() crosses all four to check that joins do not multiply a retention.
class TstRetencoes : public QObject
{
    Q_OBJECT

  private slots:
    void descontoLiquidado_data();
    void descontoLiquidado();
    void descontoLiquidadoPago_data();
    void descontoLiquidadoPago();
    void estornoLiquidado_data();
    void estornoLiquidado();
    void estornoPago_data();
    void estornoPago();
    void estornoPagoSemTela();
    void retencaoUmaVez_data();
    void retencaoUmaVez();
    void layouts_data();
    void layouts();
};

void TstRetencoes::descontoLiquidado_data()
{
    colunasRetencoes();
    // Element 11 changes the origin from 5 to 1; the other fields keep their defaults.
    Empenho pessoal;
    pessoal.elemento = QStringLiteral("11");
    Empenho dezembro;
    dezembro.data = QStringLiteral("2016-12-10");
    // No receipt entry is added: this file does not depend on one, unlike the paid file.
    const Linhas linhaPaga = pago() + Linhas{desconto(2, "10")};
    // clang-format off
    QTest::newRow("tipo 05: 5, sem TDBG_Outro") << linhaPaga << QStringList{"000001/2017|000001/2017|03|001|5|5|10.00|"} << QStringList{} << QString();
    // Without a type the code falls back to 98 and the last field, otherwise empty, is filled with
    // a description.
    QTest::newRow("sem tipo: 98 e DESCONTO DE EMPENHO") << (linhaPaga + Linhas{tipoDesconto(nulo())}) << QStringList{"000001/2017|000001/2017|03|001|98|5|10.00|DESCONTO DE EMPENHO"} << QStringList{} << QString();
    // A single space is treated like null, not as text that fails conversion.
    QTest::newRow("tipo em branco: 98") << (linhaPaga + Linhas{tipoDesconto(" ")}) << QStringList{"000001/2017|000001/2017|03|001|98|5|10.00|DESCONTO DE EMPENHO"} << QStringList{} << QString();
    QTest::newRow("tipo 7: 7") << (linhaPaga + Linhas{tipoDesconto("7")}) << QStringList{"000001/2017|000001/2017|03|001|7|5|10.00|"} << QStringList{} << QString();
    // The record is still generated with a null type, but the log entry makes the helper expect
    // gravado to be false.
    QTest::newRow("tipo que não é número: erro da linha, sem tipo") << (linhaPaga + Linhas{tipoDesconto("X")}) << QStringList{"000001/2017|000001/2017|03|001|<nulo>|5|10.00|"} << QStringList{TIPO_INVALIDO} << QString();
    QTest::newRow("elemento 11: origem 1") << (pago(pessoal) + Linhas{desconto(2, "10")}) << QStringList{"000001/2017|000001/2017|03|001|5|1|10.00|"} << QStringList{} << QString();
    // The option changes how the unit is padded, 010 in place of 001, for the same rows as the
    // first case.
    QTest::newRow("unidade com zero à direita") << linhaPaga << QStringList{"000001/2017|000001/2017|03|010|5|5|10.00|"} << QStringList{} << QStringLiteral("unidade");
    // The sum is per liquidation, across rows and payments: 10 + 5.5 on sub-record 2 and 4.5 on
    // sub-record 3 give a single record of 20.00.
    QTest::newRow("duas linhas e dois pagamentos da liquidação: um registro somado") << (linhaPaga + Linhas{desconto(2, "5.5"), subRegistro(3, 1), desconto(3, "4.5")} + ordem(3, 11, "2017-01-30", "50")) << QStringList{"000001/2017|000001/2017|03|001|5|5|20.00|"} << QStringList{} << QString();
    // 10 - 4 = 6.00. The paid file treats negative rows differently and leaves them out.
    QTest::newRow("linha negativa entra na soma") << (linhaPaga + Linhas{desconto(2, "-4")}) << QStringList{"000001/2017|000001/2017|03|001|5|5|6.00|"} << QStringList{} << QString();
    // The UPDATEs come last so that they find ficha 1 and commitment 1 already inserted.
    QTest::newRow("restos a pagar: órgão e unidade do ano anterior") << (linhaPaga + restosRetencao("N")) << QStringList{"000001/2017|000001/2017|05|003|5|5|10.00|"} << QStringList{} << QString();
    // The order date decides the month: liquidated on 20/12/2016 and paid on 25/01/2017, it
    // belongs to January. Both numbers keep the year 2016.
    QTest::newRow("liquidado em dezembro, pago em janeiro: no mês do pagamento") << (BASE_RETENCOES + Linhas{ficha({}), empenho(dezembro), liquidacao({.data = QStringLiteral("2016-12-20")}), subRegistro(2, 1), desconto(2, "10")} + ordem(2, 10, "2017-01-25", "90")) << QStringList{"000001/2016|000001/2016|03|001|5|5|10.00|"} << QStringList{} << QString();
    // The list is spelled out instead of using pago(), whose order is fixed in January. This one
    // is dated 01/02/2017, one day past the month.
    QTest::newRow("fora: pago em fevereiro") << (BASE_RETENCOES + Linhas{ficha({}), empenho({}), liquidacao({}), subRegistro(2, 1), desconto(2, "10")} + ordem(2, 10, "2017-02-01", "90")) << QStringList{} << QStringList{} << QString();
    // Same date and value as the order in pago(). Only COMP "N" differs, and that is enough to
    // drop it.
    QTest::newRow("fora: ordem não compensada") << (BASE_RETENCOES + Linhas{ficha({}), empenho({}), liquidacao({}), subRegistro(2, 1), desconto(2, "10")} + ordem(2, 10, "2017-01-25", "90", "N")) << QStringList{} << QStringList{} << QString();
    QTest::newRow("fora: ficha extraorçamentária") << (linhaPaga + Linhas{sql("UPDATE DESDIS SET EXTRA = 'S' WHERE FICHA = 1")}) << QStringList{} << QStringList{} << QString();
    // clang-format on
}

void TstRetencoes::descontoLiquidado()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(QString, opcoes);
    conferirRetencao(QStringLiteral("DESCONTO_LIQUIDADO.XML"), DESCONTO_LIQUIDADO, linhas, registros, log,
                     opcoes);
}

void TstRetencoes::descontoLiquidadoPago_data()
{
    colunasRetencoes();
    // Receipt 77 is tied to sub-record 2. Without it this file has no record.
    const Linhas linhaPaga = pago() + Linhas{desconto(2, "10"), receita(77, 2)};
    // The value 5 appears three times with different meanings: first the origin, then the discount
    // type after the órgão, and last the document type before the amount.
    const QString banco = QStringLiteral("5|000001/2017|000001/2017|03|5|001|77|25/01/2017|2017|01|5|10.00|1234|001|12345-6|1");
    // clang-format off
    QTest::newRow("banco: agência, banco, conta e tipo") << linhaPaga << QStringList{banco} << QStringList{} << QString();
    // The branch is padded to 10 characters and the account to 16, the sizes in the layout. The
    // bank code already fills its 3.
    QTest::newRow("zeros à esquerda na conta bancária") << linhaPaga << QStringList{"5|000001/2017|000001/2017|03|5|001|77|25/01/2017|2017|01|5|10.00|0000001234|001|00000000012345-6|1"} << QStringList{} << QStringLiteral("conta");
    // Account T2 differs by its BALCO. Document type 3 goes with null in the four bank fields,
    // which print as <nulo> and not as empty text.
    QTest::newRow("caixa: documento 3, sem conta") << (pago() + Linhas{desconto(2, "10"), receita(77, 2, "T2")}) << QStringList{"5|000001/2017|000001/2017|03|5|001|77|25/01/2017|2017|01|3|10.00|<nulo>|<nulo>|<nulo>|<nulo>"} << QStringList{} << QString();
    QTest::newRow("duas linhas do mesmo pagamento: somadas") << (linhaPaga + Linhas{desconto(2, "2.5")}) << QStringList{"5|000001/2017|000001/2017|03|5|001|77|25/01/2017|2017|01|5|12.50|1234|001|12345-6|1"} << QStringList{} << QString();
    // Here the payment is part of the key, so one liquidation gives two records. receita() always
    // writes 25/01/2017, so the 30/01/2017 of the second record comes from order 11.
    QTest::newRow("dois pagamentos em datas diferentes: dois registros") << (linhaPaga + Linhas{subRegistro(3, 1), desconto(3, "4"), receita(78, 3)} + ordem(3, 11, "2017-01-30", "50")) << QStringList{banco, "5|000001/2017|000001/2017|03|5|001|78|30/01/2017|2017|01|5|4.00|1234|001|12345-6|1"} << QStringList{} << QString();
    // The layout has no field for a description, so only the code changes to 98.
    QTest::newRow("sem tipo: 98") << (linhaPaga + Linhas{tipoDesconto(nulo())}) << QStringList{"5|000001/2017|000001/2017|03|98|001|77|25/01/2017|2017|01|5|10.00|1234|001|12345-6|1"} << QStringList{} << QString();
    QTest::newRow("tipo que não é número: erro da linha") << (linhaPaga + Linhas{tipoDesconto("X")}) << QStringList{"5|000001/2017|000001/2017|03|<nulo>|001|77|25/01/2017|2017|01|5|10.00|1234|001|12345-6|1"} << QStringList{TIPO_INVALIDO} << QString();
    QTest::newRow("restos a pagar: órgão e unidade do ano anterior") << (linhaPaga + restosRetencao("N")) << QStringList{"5|000001/2017|000001/2017|05|5|003|77|25/01/2017|2017|01|5|10.00|1234|001|12345-6|1"} << QStringList{} << QString();
    // The same rows without a receipt produce a record in DESCONTO_LIQUIDADO but none here.
    QTest::newRow("fora: sem o lançamento de receita") << (pago() + Linhas{desconto(2, "10")}) << QStringList{} << QStringList{} << QString();
    // The receipt is present, so the sign alone excludes the row.
    QTest::newRow("fora: linha negativa") << (pago() + Linhas{desconto(2, "-10"), receita(77, 2)}) << QStringList{} << QStringList{} << QString();
    // clang-format on
}

void TstRetencoes::descontoLiquidadoPago()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(QString, opcoes);
    conferirRetencao(QStringLiteral("DESCONTO_LIQUIDADO_PAGO.XML"), DESCONTO_LIQUIDADO_PAGO, linhas,
                     registros, log, opcoes);
}

void TstRetencoes::estornoLiquidado_data()
{
    colunasRetencoes();
    // The prefix stops before the value so that each case can append its own. 000004 is the
    // sub-record that names the annulment, not the annulled liquidation 1 nor the annulment 3.
    const QString estorno = QStringLiteral("5|000001/2017|000004/2017|03|5|001|ESTORNO DE DESCONTO LIQUIDADO|");
    // clang-format off
    QTest::newRow("anulação com retenção: valor com o sinal trocado") << (liquidacaoAnulada() + Linhas{desconto(3, "-10")}) << QStringList{estorno + "10.00"} << QStringList{} << QString();
    // 10 + 2.25 = 12.25: rows of the same annulment are added up and the sign is turned once.
    QTest::newRow("duas linhas: somadas") << (liquidacaoAnulada() + Linhas{desconto(3, "-10"), desconto(3, "-2.25")}) << QStringList{estorno + "12.25"} << QStringList{} << QString();
    QTest::newRow("sem tipo: 98") << (liquidacaoAnulada() + Linhas{desconto(3, "-10"), tipoDesconto(nulo())}) << QStringList{"5|000001/2017|000004/2017|03|98|001|ESTORNO DE DESCONTO LIQUIDADO|10.00"} << QStringList{} << QString();
    // EXTRA is "S", but the 3211 account keeps the row in. órgão and unit stay 03 and 001, not the
    // 05 and 003 that restosRetencao() writes to CODLO_ANT.
    QTest::newRow("restos a pagar extra: entra, com o órgão e a unidade da ficha") << (liquidacaoAnulada() + Linhas{desconto(3, "-10")} + restosRetencao("S")) << QStringList{estorno + "10.00"} << QStringList{} << QString();
    // The counterpart of the previous case: EXTRA "S" without changing the account to 3211 leaves
    // the row out.
    QTest::newRow("fora: ficha extra fora dos restos") << (liquidacaoAnulada() + Linhas{desconto(3, "-10"), sql("UPDATE DESDIS SET EXTRA = 'S' WHERE FICHA = 1")}) << QStringList{} << QStringList{} << QString();
    // Deleting DESSUB removes sub-record 4, the last link of the chain, so the annulment has
    // nothing to take its number from.
    QTest::newRow("fora: nenhum sub-registro nomeia a anulação") << (liquidacaoAnulada() + Linhas{desconto(3, "-10"), sql("DELETE FROM DESSUB")}) << QStringList{} << QStringList{} << QString();
    // The retention hangs on sub-record 1. Only those on the annulment, sub-record 3, belong in
    // this file.
    QTest::newRow("fora: retenção da liquidação, não da anulação") << (liquidacaoAnulada() + Linhas{desconto(1, "10")}) << QStringList{} << QStringList{} << QString();
    // clang-format on
}

void TstRetencoes::estornoLiquidado()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(QString, opcoes);
    conferirRetencao(QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD.XML"), ANULACAO_ESTORNO_DESC_LIQUIDAD,
                     linhas, registros, log, opcoes);
}

void TstRetencoes::estornoPago_data()
{
    colunasRetencoes();
    // 88 is the receipt of sub-record 6, and 000001 is the liquidation that sub-record 6 holds in
    // NUMLIQ.
    const QString estorno = QStringLiteral("5|88|000001/2017|000001/2017|03|5|001|ANULAÇÃO DE PAGAMENTO|");
    // clang-format off
    QTest::newRow("linha da ordem anulatória: valor positivo, liquidação do sub-registro") << (pagamentoAnulado() + Linhas{desconto(5, "-10")}) << QStringList{estorno + "10.00"} << QStringList{} << QString();
    // Unlike the other three files, this one does not add up rows: each retention of the annulling
    // order gives its own record.
    QTest::newRow("duas linhas: dois registros") << (pagamentoAnulado() + Linhas{desconto(5, "-10"), desconto(5, "-3")}) << QStringList{estorno + "10.00", estorno + "3.00"} << QStringList{} << QString();
    QTest::newRow("tipo que não é número: erro da linha") << (pagamentoAnulado() + Linhas{desconto(5, "-10"), tipoDesconto("X")}) << QStringList{"5|88|000001/2017|000001/2017|03|<nulo>|001|ANULAÇÃO DE PAGAMENTO|10.00"} << QStringList{TIPO_INVALIDO} << QString();
    // EXTRA is "S" here and the previous year's 05 and 003 are used, while the liquidation
    // annulment keeps the current ones for the same rows.
    QTest::newRow("restos a pagar: órgão e unidade do ano anterior") << (pagamentoAnulado() + Linhas{desconto(5, "-10")} + restosRetencao("S")) << QStringList{"5|88|000001/2017|000001/2017|05|5|003|ANULAÇÃO DE PAGAMENTO|10.00"} << QStringList{} << QString();
    // The retention is on sub-record 2, the original payment. The file takes only those of the
    // annulling order, on sub-record 5.
    QTest::newRow("fora: retenção da ordem positiva") << (pagamentoAnulado() + Linhas{desconto(2, "10")}) << QStringList{} << QStringList{} << QString();
    // Emptying RECEIT removes entry 88, and without it there is no sequence number and no record.
    QTest::newRow("fora: sem o lançamento de receita da anulação") << (pagamentoAnulado() + Linhas{desconto(5, "-10"), sql("DELETE FROM RECEIT")}) << QStringList{} << QStringList{} << QString();
    // clang-format on
}

void TstRetencoes::estornoPago()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(QString, opcoes);
    conferirRetencao(QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML"), ANULACAO_ESTORNO_DESC_LIQ_PAGO,
                     linhas, registros, log, opcoes);
}

// Sem tela, a anulação de pagamento leva o número do próprio sub-registro que a nomeia (6), e o tipo que não
// é número é o mesmo erro da linha.
void TstRetencoes::estornoPagoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Two retentions with different values, so that the two records can be told apart.
    QVERIFY2(preparar(e, pagamentoAnulado() + Linhas{desconto(5, "-10"), desconto(5, "-3")}), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML"), ANULACAO_ESTORNO_DESC_LIQ_PAGO);
    // With a screen the same rows carry 000001; only the liquidation number depends on the policy.
    // The parentheses protect the commas in the braces from the macro.
    QCOMPARE(TextosGerador::linhas(r.registros),
             (QStringList{"5|88|000001/2017|000006/2017|03|5|001|ANULAÇÃO DE PAGAMENTO|10.00",
                          "5|88|000001/2017|000006/2017|03|5|001|ANULAÇÃO DE PAGAMENTO|3.00"}));
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

// Uma retenção sai uma vez por linha: o lançamento de receita da retenção é achado pelo sub-registro e pela
// ficha (RECEIT não tem outra ligação com a linha), e a anulação pelo sub-registro que a nomeia (NUMSUBA,
// que mais de um pode ter); cada linha leva um deles, o de menor número.
void TstRetencoes::retencaoUmaVez_data()
{
    // The file name picks both the generator and its value field from the map in the test, so each
    // name used here must be a key there.
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QString>("total");

    // Duas retenções de INSS no pagamento 2 (10,00 e 2,50), cada uma com o seu lançamento de receita.
    const Linhas duasRetencoes =
        pago() + Linhas{desconto(2, "10"), desconto(2, "2.5"), receita(77, 2), receita(78, 2)};
    // 10 + 2.5 = 12.50 with receipt 77, the lower of the two. Pairing each retention with both
    // receipts would give 25.00 instead.
    const QString pagas =
        QStringLiteral("5|000001/2017|000001/2017|03|5|001|77|25/01/2017|2017|01|5|12.50|1234|001|12345-6|1");
    const QString anulacaoPaga =
        QStringLiteral("5|88|000001/2017|000001/2017|03|5|001|ANULAÇÃO DE PAGAMENTO|");
    // clang-format off
    QTest::newRow("DESCONTO_LIQUIDADO: duas retenções com dois lançamentos, somadas") << "DESCONTO_LIQUIDADO.XML" << duasRetencoes << QStringList{"000001/2017|000001/2017|03|001|5|5|12.50|"} << "12.50";
    QTest::newRow("DESCONTO_LIQUIDADO_PAGO: duas retenções com dois lançamentos, uma vez com o primeiro") << "DESCONTO_LIQUIDADO_PAGO.XML" << duasRetencoes << QStringList{pagas} << "12.50";
    // Receipt 76 has the lowest number, but its account "XX" is not in DESCON. The choice is the
    // lowest receipt with an existing account, so 77 is used and the retention is not lost.
    QTest::newRow("DESCONTO_LIQUIDADO_PAGO: o primeiro lançamento numa conta que não há, o seguinte") << "DESCONTO_LIQUIDADO_PAGO.XML" << (pago() + Linhas{desconto(2, "10"), receita(76, 2, "XX"), receita(77, 2)}) << QStringList{"5|000001/2017|000001/2017|03|5|001|77|25/01/2017|2017|01|5|10.00|1234|001|12345-6|1"} << "10.00";
    // Sub-records 4 and 5 both name annulment 3. The lower one gives the number, and the 8.00 is
    // not doubled.
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQUIDAD: anulação nomeada por dois sub-registros, o primeiro") << "ANULACAO_ESTORNO_DESC_LIQUIDAD.XML" << (liquidacaoAnulada() + Linhas{subRegistro(5, nulo(), 3, QStringLiteral("2017-01-23")), desconto(3, "-8")}) << QStringList{"5|000001/2017|000004/2017|03|5|001|ESTORNO DE DESCONTO LIQUIDADO|8.00"} << "8.00";
    // Both retentions take receipt 88 and none takes 89: 10 + 3 = 13.00, where pairing each with
    // both receipts would give 26.00.
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQ_PAGO: dois lançamentos da anulação, o primeiro em cada linha") << "ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML" << (pagamentoAnulado() + Linhas{receita(89, 6), desconto(5, "-10"), desconto(5, "-3")}) << QStringList{anulacaoPaga + "10.00", anulacaoPaga + "3.00"} << "13.00";
    // Sub-records 6 and 7 both name annulment 5, each with its own receipt. The record uses 6 and
    // its receipt 88, and 90 does not appear.
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQ_PAGO: pagamento anulado por dois sub-registros, o primeiro") << "ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML" << (pagamentoAnulado() + Linhas{subRegistro(7, 1, 5, QStringLiteral("2017-01-29")), receita(90, 7), desconto(5, "-10")}) << QStringList{anulacaoPaga + "10.00"} << "10.00";
    // clang-format on
}

void TstRetencoes::retencaoUmaVez()
{
    QFETCH(QString, arquivo);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    // The value field has a different name in each layout, so it is stored next to the generator
    // for the total to be computed.
    const QMap<QString, std::pair<void (*)(ContextoGeracao &), QString>> geradores{
        {QStringLiteral("DESCONTO_LIQUIDADO.XML"), {DESCONTO_LIQUIDADO, QStringLiteral("DLIQ_Valor")}},
        {QStringLiteral("DESCONTO_LIQUIDADO_PAGO.XML"),
         {DESCONTO_LIQUIDADO_PAGO, QStringLiteral("DLP_Valor")}},
        {QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD.XML"),
         {ANULACAO_ESTORNO_DESC_LIQUIDAD, QStringLiteral("AEDLIQ_Valor")}},
        {QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML"),
         {ANULACAO_ESTORNO_DESC_LIQ_PAGO, QStringLiteral("AEDLP_Valor")}}};
    // value() returns a null function pointer and an empty name for a key that is not in the map,
    // so a new data row also needs its entry above.
    const auto [gerador, campoValor] = geradores.value(arquivo);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores g(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    // The total is checked first, so a multiplied retention shows up as a wrong sum before the
    // record lists are compared. The namespace is needed because the fetched total hides the
    // function.
    QCOMPARE(fixturaDespesa::total(r.registros, campoValor), total);
    // Identical records count as repeated, so the cases with several records use different
    // amounts.
    QCOMPARE(repetidos(r.registros), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

void TstRetencoes::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    // Name, type and size of each field in layout order, which is how the expected records above
    // are to be read.
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Desconto_Liquidado") << "Desconto_Liquidado" << QStringList{"EMP_Numero:S:11", "LIQ_Numero:S:11", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "TDBG_Codigo:I:0", "DLIQ_OrigemDesconto:S:1", "DLIQ_Valor:S:17", "TDBG_Outro:S:255"};
    QTest::newRow("Desconto_Liquidado_Pago") << "Desconto_Liquidado_Pago" << QStringList{"DLIQ_OrigemDesconto:S:1", "EMP_Numero:S:11", "LIQ_Numero:S:11", "ORG_Codigo:S:2", "TDBG_Codigo:I:0", "UNOR_Codigo:S:3", "DLP_NumSequencial:I:0", "DLP_Data:S:10", "DLP_ExercicioReferencia:S:4", "DLP_MesReferencia:S:2", "DLP_TipoDocumento:S:1", "DLP_Valor:S:17", "AGN_Codigo:S:10", "BCO_Codigo:S:3", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1"};
    QTest::newRow("Anulacao_Estorno_Desc_Liquidad") << "Anulacao_Estorno_Desc_Liquidad" << QStringList{"DLIQ_OrigemDesconto:S:1", "EMP_Numero:S:11", "LIQ_Numero:S:11", "ORG_Codigo:S:2", "TDBG_Codigo:I:0", "UNOR_Codigo:S:3", "AEDLIQ_Motivo:S:255", "AEDLIQ_Valor:S:17"};
    QTest::newRow("Anulacao_Estorno_Desc_Liq_Pago") << "Anulacao_Estorno_Desc_Liq_Pago" << QStringList{"DLIQ_OrigemDesconto:S:1", "DLP_NumSequencial:I:0", "EMP_Numero:S:11", "LIQ_Numero:S:11", "ORG_Codigo:S:2", "TDBG_Codigo:I:0", "UNOR_Codigo:S:3", "AEDLP_Motivo:S:255", "AEDLP_Valor:S:17"};
    // clang-format on
}

void TstRetencoes::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // Registration runs before the layout is looked up, and neither step needs an executor or a
    // database.
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
}

} // namespace

// Runs on a QCoreApplication, without a display. The .moc include must stay at the end, after the
// class with Q_OBJECT that it depends on.
QTEST_GUILESS_MAIN(TstRetencoes)
#include "tst_retencoes.moc"
