// LIQUIDACAO_EMPENHO.XML, ITEM_LIQUIDACAO_EMPENHO.XML e ANULACAO_LIQUIDACAO_EMPENHO.XML da carga mensal de
// janeiro de 2017 da entidade 1: o tipo do documento com a nota fiscal ou o pagamento que ele exige, a data
// do pagamento dos recibos, a matrícula do autorizador e de quem atestou, o tipo de serviço de engenharia
// dos itens, as anulações somadas; o log codificado da remessa sem tela.
#include "ErroAplicacao.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "Liquidacoes.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixturaDespesa;

// The log is compared as whole strings, so punctuation and spacing count. "1/1" is commitment 1,
// settlement 1, which means this constant only fits rows that use the fixture's default numbers;
// the second commitment in liquidacaoSemTela yields "2/1" instead.
const QString SEM_NOTA = QStringLiteral(
    "ERRO|1|Para Liquidação do Tipo \"Nota Fiscal\" será necessário ter uma Nota Fiscal Cadastrada. Caso o "
    "lançamento não tenha Nota Fiscal, altere o tipo de documento para outro. Empenho/Liquidação: "
    "\"1/1\"|Módulo "
    "Contas > Despesas > Liquidação > Campo Tipo de Documento ou insira uma Nota no botão ao lado deste "
    "campo.");
const QString SEM_PAGAMENTO = QStringLiteral("ERRO|1|Para Liquidação do Tipo \"Recibo\" será necessário ter "
                                             "um Lançamento de Pagamento Efetuado. Caso o "
                                             "lançamento não tenha Pagamento, altere o tipo de documento "
                                             "para outro. Empenho/Liquidação: \"1/1\"|Módulo "
                                             "Contas > Despesas > Liquidação > Campo Tipo de Documento.");
// Here "Matricula" has no accent, while the screenless log in liquidacaoSemTela expects
// "Matrícula". The two spellings belong to two output modes and must not be unified in the
// expectations.
const QString SEM_AUTORIZADOR =
    QStringLiteral("ERRO|1|Matricula do Responsável pela Liquidação não Informado. Empresa/Orgao/Unidade: "
                   "1/03/01 EMP: 1|Módulo "
                   "Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da Unidade Orçamentária");
// A warning, not an error: the file is still written when this is the only entry. The inner
// "ADVERTÊNCIA:" prefix belongs to this mode only; the screenless log carries the same sentence
// without it.
const QString DATA_RECIBO =
    QStringLiteral("ADVERTENCIA|1|ADVERTÊNCIA: Para Liquidação de RECIBOS a Data precisa ser a "
                   "mesma data da Liquidação.|Módulo Contas > Ordem de Pagamento > Empenho: '1'");

// Um empenho de serviço (elemento e classificação dados) com a sua liquidação de 20/01/2017 documentada.
Linhas servico(const QString &catec, const QString &elemento, const QVariant &documento)
{
    return {empenho({.catec = catec, .elemento = elemento}), liquidacao({.doc = documento})};
}

// A linha padrão de LIQUIDACAO_EMPENHO.XML com a matrícula do autorizador, a do atesto e o tipo do documento.
QString liquidacaoPadrao(const QString &matricula, const QString &atesto, const QString &tipo)
{
    // The fields follow the order checked in layouts_data. The three empty ones between %2 and %3
    // are the two agreement numbers and the due date. The three-argument arg() replaces all
    // markers in one pass, so a value is never scanned for markers again.
    return QStringLiteral("000001/2017|03|001|000001/2017|%1|20/01/2017|20/01/2017|100.00|%2||||%3")
        .arg(matricula, atesto, tipo);
}

// Qt Test runs the private slots in declaration order and feeds each test from the slot of the
// same name ending in _data. The class has no fields: every test that generates a file builds its
// own ExecutorGerador, so no rows or log entries pass from one test to another.
class TstLiquidacoes : public QObject
{
    Q_OBJECT

  private slots:
    void regrasLiquidacao_data();
    void regrasLiquidacao();
    void autorizadores_data();
    void autorizadores();
    void liquidacaoSemTela();
    void itens_data();
    void itens();
    void itensSemTabelaDeSubelementos();
    void anulacao_data();
    void anulacao();
    void anulacaoSemTela();
    void fonteRecursoVetado();
    void layouts_data();
    void layouts();
};

// Each row gives the options, the rows to load, the expected records and the expected log. Records
// and log are independent: a settlement that breaks a rule still yields its record, and the error
// only shows in the log and in the file not being written.
void TstLiquidacoes::regrasLiquidacao_data()
{
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Common ground without any commitment, so each row adds its own. The authoriser "1234" comes
    // out padded to the ten characters of PESS_Matricula: 0000001234.
    const Linhas base{ficha({}), autorizador("1234")};
    // The complete valid case: type 1 with a non-zero invoice number. Rows that test something
    // other than the document start from it to keep the log free of SEM_NOTA.
    const Linhas comNota = base + Linhas{empenho({}), liquidacao({}), nota(1, 1, "000000000123")};
    // Element 36 is the case where the payment date is compared with the settlement date; for 30
    // and 52 the rows below only need a payment to exist.
    const Linhas recibo36 = base + servico("3.3.90.36", "36", "RECIBO");
    const QString padrao = liquidacaoPadrao("0000001234", "0000000000", "1");
    // clang-format off
    QTest::newRow("nota fiscal com nota cadastrada") << "" << comNota << QStringList{padrao} << QStringList{};
    QTest::newRow("nota fiscal sem nota: erro") << "" << (base + Linhas{empenho({}), liquidacao({})}) << QStringList{padrao} << QStringList{SEM_NOTA};
    // An invoice row exists, but a number made only of zeros counts as none, so the result equals
    // that of the previous row.
    QTest::newRow("nota 000000000000 não conta") << "" << (base + Linhas{empenho({}), liquidacao({}), nota(1, 1, "000000000000")}) << QStringList{padrao} << QStringList{SEM_NOTA};
    // One usable number among the invoices of the settlement is enough: 000000000000 is ignored
    // and 000000000007 satisfies the rule.
    QTest::newRow("outra nota da mesma liquidação conta") << "" << (base + Linhas{empenho({}), liquidacao({}), nota(1, 1, "000000000000"), nota(1, 1, "000000000007")}) << QStringList{padrao} << QStringList{};
    // The combined document text is resolved by the element. For 39 it becomes type 1 and
    // therefore demands an invoice, which servico() does not load.
    QTest::newRow("elemento 39 com NOTA FISCAL e RECIBO: tipo 1, exige a nota") << "" << (base + servico("3.3.90.39", "39", "NOTA FISCAL E RECIBO")) << QStringList{padrao} << QStringList{SEM_NOTA};
    // Same document text as the row above, but element 33 gives a null type, and without a type
    // neither invoice nor payment is demanded.
    QTest::newRow("elemento 33: sem tipo, nada exigido") << "" << (base + servico("3.3.90.33", "33", "NOTA FISCAL E RECIBO")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "<nulo>")} << QStringList{};
    QTest::newRow("outro documento: tipo 4") << "" << (base + servico("3.3.90.30", "30", "EMPENHO")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "4")} << QStringList{};
    // The payment has a null date and still passes, because for element 30 its existence is all
    // that is checked. The same payment under element 36 gives a warning further down.
    QTest::newRow("recibo pago") << "" << (base + servico("3.3.90.30", "30", "RECIBO") + pagamento(1, 1, 2, 900, nulo())) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{};
    QTest::newRow("recibo sem pagamento: erro") << "" << (base + servico("3.3.90.30", "30", "RECIBO")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{SEM_PAGAMENTO};
    QTest::newRow("recibo 4.4.90.52 pago") << "" << (base + servico("4.4.90.52", "52", "RECIBO") + pagamento(1, 1, 2, 900, nulo())) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{};
    QTest::newRow("recibo 4.4.90.52 sem pagamento: erro") << "" << (base + servico("4.4.90.52", "52", "RECIBO")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{SEM_PAGAMENTO};
    QTest::newRow("recibo 3.3.90.36 pago na data da liquidação") << "" << (recibo36 + pagamento(1, 1, 2, 900, "2017-01-20")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{};
    // One day of difference, 21/01 against the settlement of 20/01, is enough for the warning.
    QTest::newRow("recibo 3.3.90.36 pago no dia seguinte: aviso") << "" << (recibo36 + pagamento(1, 1, 2, 900, "2017-01-21")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{DATA_RECIBO};
    // With no date to compare, the payment counts as not made on the settlement day. It is still a
    // payment, so SEM_PAGAMENTO does not appear.
    QTest::newRow("recibo 3.3.90.36 pago sem ordem: aviso") << "" << (recibo36 + pagamento(1, 1, 2, 900, nulo())) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{DATA_RECIBO};
    // Order 900 is dated 20/01 like the settlement and order 901 is five days later. No warning
    // comes out, so a later mismatch does not matter.
    QTest::newRow("dois pagamentos: a primeira ordem decide") << "" << (recibo36 + pagamento(1, 1, 2, 900, "2017-01-20") + pagamento(1, 1, 3, 901, "2017-01-25")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{};
    // The mirror of the row above: order 900 is of 19/01 and order 901 matches on 20/01, yet the
    // warning appears. Together the two rows rule out both "any payment matches" and "the last one
    // decides".
    QTest::newRow("dois pagamentos: a primeira ordem decide (aviso)") << "" << (recibo36 + pagamento(1, 1, 2, 900, "2017-01-19") + pagamento(1, 1, 3, 901, "2017-01-20")) << QStringList{liquidacaoPadrao("0000001234", "0000000000", "2")} << QStringList{DATA_RECIBO};
    // A missing authoriser does not drop the settlement: the field is filled with ten zeros, the
    // same filling used when nobody attested.
    QTest::newRow("sem autorizador: erro, matrícula zerada") << "" << Linhas{ficha({}), empenho({}), liquidacao({}), nota(1, 1, "1")} << QStringList{liquidacaoPadrao("0000000000", "0000000000", "1")} << QStringList{SEM_AUTORIZADOR};
    // With the "periodo" option the registration number comes through VIEWLIQ.CODPER = 5 from
    // ORDENPER.PORT, and 999 wins over the unit's 1234. The UPDATE has to come after the
    // settlement is inserted, since it only touches rows already there.
    QTest::newRow("por período: a matrícula do período") << "periodo" << (comNota + Linhas{sql("INSERT INTO ORDENPER (CODPER, PORT) VALUES (5, '999')"), sql("UPDATE VIEWLIQ SET CODPER = 5")}) << QStringList{liquidacaoPadrao("0000000999", "0000000000", "1")} << QStringList{};
    // CODPER is not filled here. The unit's authoriser 1234 is loaded but is not used as a
    // fallback, so the result is zeros and the error.
    QTest::newRow("por período sem período: erro mesmo com o autorizador da unidade") << "periodo" << comNota << QStringList{liquidacaoPadrao("0000000000", "0000000000", "1")} << QStringList{SEM_AUTORIZADOR};
    // The attester is reached from VIEWLIQ.CODIF_RESPATESTO to DESFOR.CODIF. The first UPDATE
    // relies on supplier 301 already being in the database, because it would change nothing
    // otherwise.
    QTest::newRow("matrícula de quem atestou") << "" << (comNota + Linhas{sql("UPDATE DESFOR SET MATRICULA = '4567' WHERE CODIF = 301"), sql("UPDATE VIEWLIQ SET CODIF_RESPATESTO = 301")}) << QStringList{liquidacaoPadrao("0000001234", "0000004567", "1")} << QStringList{};
    // Agreement 7 of 2016 becomes eleven digits, a slash and the year, 00000000007/2016, which
    // fills the 16 characters of the field. The additive number takes the same shape with zeros.
    QTest::newRow("convênio") << "" << (base + Linhas{sql("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO) VALUES (7, '7', 2016)"), empenho({.convenio = 7}), liquidacao({}), nota(1, 1, "1")}) << QStringList{"000001/2017|03|001|000001/2017|0000001234|20/01/2017|20/01/2017|100.00|0000000000|00000000000/2016|00000000007/2016||1"} << QStringList{};
    // Each settlement is excluded for one reason: commitment types AN, RD and DA, an extra-budget
    // line, a negative value, and a date in February. Keeping one reason per settlement lets a
    // lost filter show up as one unexpected record.
    QTest::newRow("fora: empenho AN, RD e DA, anulação, extra, outro mês") << "" << (base + Linhas{ficha({.ficha = 2, .extra = "S"}), empenho({.pkemp = 1, .tpem = "AN"}), empenho({.pkemp = 2, .tpem = "RD"}), empenho({.pkemp = 3, .tpem = "DA"}), empenho({.pkemp = 4, .ficha = 2}), empenho({.pkemp = 5}), liquidacao({.pkemp = 1}), liquidacao({.pkemp = 2}), liquidacao({.pkemp = 3}), liquidacao({.pkemp = 4}), liquidacao({.pkemp = 5, .valor = "-1"}), liquidacao({.pkemp = 5, .numsub = 2, .data = "2017-02-01"})}) << QStringList{} << QStringList{};
    // clang-format on
}

// Runs one row through the generator with a screen-mode executor and checks records, log and
// whether the file was written.
void TstLiquidacoes::regrasLiquidacao()
{
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The options go into the context before rodar(), since the "periodo" choice changes how the
    // registration number is found during the run.
    aplicarOpcoes(e.contexto(), opcoes);

    const ResultadoGerador r = e.rodar(QStringLiteral("LIQUIDACAO_EMPENHO.XML"), LIQUIDACAO_EMPENHO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    bool erro = false;
    // The expected log can be used here because the comparison above already returned from the
    // test if it differed from the real one.
    for (const QString &l : log)
        erro = erro || l.startsWith(QStringLiteral("ERRO"));
    // The file is written only with at least one record and no ERRO entry. A warning alone does
    // not stop it: the DATA_RECIBO rows expect it written.
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
}

// O autorizador da unidade (TABAUTORIZADOR, sem chave nem entidade) por poder, órgão e unidade: cada
// liquidação sai uma vez, com a menor matrícula como o arquivo a escreve; quando a unidade tem mais de uma
// matrícula, um aviso por unidade diz quais são e qual foi escrita.
void TstLiquidacoes::autorizadores_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("matriculas");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("log");

    // Complete except for the authoriser, which is what each row varies.
    const Linhas liquidada{ficha({}), empenho({}), liquidacao({}), nota(1, 1, "000000000123")};
    // A segunda liquidação do empenho, de 30,00, com a sua nota.
    const Linhas segunda{liquidacao({.numsub = 2, .valor = "30"}), nota(1, 2, "000000000124")};
    // The numbers are ordered as written in the file, after padding: 0000000999 comes before
    // 0000001234. As raw text "1234" would come before "999", so choosing the smallest before
    // padding would give the wrong one.
    const QString aviso = QStringLiteral(
        "ADVERTENCIA|1|Mais de um Autorizador de Despesa cadastrado para Poder/Orgao/Unidade: 02/03/01 "
        "(matrículas 0000000999, 0000001234). As liquidações desta unidade levam a matrícula "
        "0000000999.|Módulo "
        "Contas > Cadastro Auxiliares > 10 - Autorizador de Despesa da Unidade Orçamentária");
    // clang-format off
    QTest::newRow("um autorizador") << (liquidada + Linhas{autorizador("1234")}) << QStringList{"0000001234"} << "100.00" << QStringList{};
    // The leading space is ignored, so both rows count as one registration number and there is
    // nothing to warn about.
    QTest::newRow("o mesmo autorizador cadastrado duas vezes: sem aviso") << (liquidada + Linhas{autorizador("1234"), autorizador(" 1234")}) << QStringList{"0000001234"} << "100.00" << QStringList{};
    // 1234 is loaded first and 999 is still chosen; the next row loads them the other way round
    // with the same choice, so load order has no influence.
    QTest::newRow("dois autorizadores: a menor matrícula escrita, aviso") << (liquidada + Linhas{autorizador("1234"), autorizador("999")}) << QStringList{"0000000999"} << "100.00" << QStringList{aviso};
    // The warning belongs to the unit, not to the settlement: two records, 100.00 + 30.00 =
    // 130.00, and a single entry.
    QTest::newRow("dois autorizadores e duas liquidações da unidade: um aviso") << (liquidada + segunda + Linhas{autorizador("999"), autorizador("1234")}) << QStringList{"0000000999", "0000000999"} << "130.00" << QStringList{aviso};
    // Blank and null registration numbers are left out of the choice. Otherwise a blank would sort
    // first, or would count as a second authoriser and raise the warning.
    QTest::newRow("um autorizador sem matrícula ao lado do outro: a matrícula, sem aviso") << (liquidada + Linhas{autorizador("  "), autorizador("1234"), sql("INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE) VALUES ('02', '03', '01')")}) << QStringList{"0000001234"} << "100.00" << QStringList{};
    // The second authoriser differs only in the unit, 02 instead of 01, so the match has to use
    // all three keys and not just power and body.
    QTest::newRow("o autorizador de outra unidade não conta") << (liquidada + Linhas{autorizador("1234"), sql("INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, MATRICULA_TCE) VALUES ('02', '03', '02', '999')")}) << QStringList{"0000001234"} << "100.00" << QStringList{};
    // clang-format on
}

// Looks at the registration number, the sum and the repeated records instead of whole records,
// because the danger here is one settlement coming out once per matching authoriser.
void TstLiquidacoes::autorizadores()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, matriculas);
    QFETCH(QString, total);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("LIQUIDACAO_EMPENHO.XML"), LIQUIDACAO_EMPENHO);
    QCOMPARE(projetar(r.registros, {"PESS_Matricula"}), matriculas);
    // A settlement doubled by two authorisers would give 200.00 instead of 100.00. The name is
    // qualified because the local variable total, declared by QFETCH, hides the function.
    QCOMPARE(fixturaDespesa::total(r.registros, QStringLiteral("LIQ_Valor")), total);
    QCOMPARE(repetidos(r.registros), QStringList{});
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QVERIFY(r.gravado);
}

// Sem tela: o código e o assunto de cada verificação; o aviso da data do pagamento com o código da rotina
// que o faz e sem o prefixo; a matrícula com acento.
void TstLiquidacoes::liquidacaoSemTela()
{
    // Three runs share this executor: missing document and authoriser, payment on another date,
    // and two authorisers in one unit.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // No authoriser, no payment for the receipt and no invoice for the second commitment, so each
    // of the two settlements breaks two rules.
    QVERIFY2(preparar(e, Linhas{ficha({})} + servico("3.3.90.36", "36", "RECIBO") +
                             Linhas{empenho({.pkemp = 2, .nempg = 2}), liquidacao({.pkemp = 2})}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("LIQUIDACAO_EMPENHO.XML"), LIQUIDACAO_EMPENHO);
    // Unlike the screen mode, errors do not stop the writing here: four entries of type E follow
    // and the file is still written.
    QVERIFY(r.gravado);
    // Entries come record by record, the document check before the authoriser check. The missing
    // payment is code 00001, the missing invoice 00002, and the authoriser error 00003 on both
    // lines.
    QCOMPARE(
        projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha", "problema"}),
        (QStringList{
            "LIQUIDACAO_EMPENHO.00001|Tipo da Liquidação|E|1|Para Liquidação do Tipo \"Recibo\" será "
            "necessário ter "
            "um Lançamento de Pagamento Efetuado. Caso o lançamento não tenha Pagamento, altere o tipo de "
            "documento para outro. Empenho/Liquidação: \"1/1\"",
            "LIQUIDACAO_EMPENHO.00003|Matrícula do Responsável|E|1|Matrícula do Responsável pela Liquidação "
            "não "
            "Informado. Empresa/Orgao/Unidade: 1/03/01 EMP: 1",
            "LIQUIDACAO_EMPENHO.00002|Tipo da Liquidação|E|2|Para Liquidação do Tipo \"Nota Fiscal\" será "
            "necessário ter uma Nota Fiscal Cadastrada. Caso o lançamento não tenha Nota Fiscal, altere o "
            "tipo de "
            "documento para outro. Empenho/Liquidação: \"2/1\"",
            "LIQUIDACAO_EMPENHO.00003|Matrícula do Responsável|E|2|Matrícula do Responsável pela Liquidação "
            "não "
            "Informado. Empresa/Orgao/Unidade: 1/03/01 EMP: 2"}));

    // Starts a new run on the same executor. The rows are loaded again from the budget line on,
    // and the next comparison expects only the entries of this run.
    e.novaExecucao();
    QVERIFY2(preparar(e, Linhas{ficha({}), autorizador("1")} + servico("3.3.90.36", "36", "RECIBO") +
                             pagamento(1, 1, 2, 900, "2017-01-21")),
             qPrintable(e.erro()));
    e.rodar(QStringLiteral("LIQUIDACAO_EMPENHO.XML"), LIQUIDACAO_EMPENHO);
    // The code prefix is VERIFICADATAPAGAMENTO and not the file name, and the type is A for a
    // warning. "solucao" is also projected to cover the text that names the commitment.
    QCOMPARE(
        projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha", "problema", "solucao"}),
        QStringList{
            "VERIFICADATAPAGAMENTO.00001|Tipo da Liquidação|A|1|Para Liquidação de RECIBOS a Data "
            "precisa ser a mesma data da Liquidação.|Módulo Contas > Ordem de Pagamento > Empenho: '1'"});

    // Dois autorizadores da unidade e duas liquidações: um aviso, na primeira.
    e.novaExecucao();
    QVERIFY2(preparar(e, Linhas{ficha({}), autorizador("1234"), autorizador("999"), empenho({}),
                                liquidacao({}), nota(1, 1, "1"), liquidacao({.numsub = 2}), nota(1, 2, "2")}),
             qPrintable(e.erro()));
    e.rodar(QStringLiteral("LIQUIDACAO_EMPENHO.XML"), LIQUIDACAO_EMPENHO);
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha"}),
             QStringList{"LIQUIDACAO_EMPENHO.00004|Autorizador de Despesa|A|1"});
}

// The expected records of each row are in text order, because itens() sorts what it gets before
// comparing.
void TstLiquidacoes::itens_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    const Linha f = ficha({});
    // Element 39 with sub-element 21 requires the type of engineering service, and the text ends
    // with nothing after "Tipo de Obra:" because none was found. A commitment without a work and a
    // work without a type lead to this same message.
    const QString semTipo = QStringLiteral(
        "ERRO|1|O Campo ILIQ_TipoServicoEngenharia é Obrigatório informar quando o Elemento for 51, "
        "independentemente do SubElemento ou  o Elemento for 36 e SubElementos for 06 ou 22 ou o Elemento "
        "for 39 e "
        "SubElementos for 05 ou 16 ou 21.| => Empenho: 000001/2017 - Elemento: 39 - SubElemento: 21 - Tipo "
        "de Obra:");
    // Type 04 is accepted only for 36.22 and 39.16, as the message itself says; this one is for
    // 51.91, where a type is mandatory but may not be 04.
    const QString tipo04 = QStringLiteral(
        "ERRO|1|Para o Elemento e SubElemento Escolhido o Campo ILIQ_TipoServicoEngenharia (Tipo de Serviço "
        "Engenharia) não pode ser 04. OBSERVAÇÃO IMPORTANTE: Somente preencher este campo com o tipo 04 "
        "(Outros "
        "Serviços) quando o Elemento for 36 e o SubElemento for 22 ou  o Elemento for 39 e o SubElemento for "
        "16. "
        "(vide layout Aplic)| => Empenho: 000001/2017 - Elemento: 51 - SubElemento: 91 - Tipo de Obra: 04");
    // clang-format off
    QTest::newRow("liquidação e anulação com subdetalhe") << Linhas{f, empenho({.subdesdobro = "07"}), liquidacao({}), liquidacao({.numsub = 2, .data = "2017-01-25", .valor = "-30", .numsuba = 1})} << QStringList{"03|001|000001/2017|000001/2017|30|01|07|1|25/01/2017|1.00|09|30.00|<nulo>", "03|001|000001/2017|000001/2017|30|01|07|2|20/01/2017|1.00|09|100.00|<nulo>"} << QStringList{};
    // Without a sub-detail the code is 00, the quantity is empty and the unit is 99. The row
    // above, with sub-detail 07, gets 1.00 and 09.
    QTest::newRow("sem subdetalhe: 00, sem quantidade, unidade 99") << Linhas{f, empenho({}), liquidacao({})} << QStringList{"03|001|000001/2017|000001/2017|30|01|00|2|20/01/2017||99|100.00|<nulo>"} << QStringList{};
    // The RD commitment loses its settlement but keeps its annulment. The value -5 comes out as
    // 5.00 with entry type 1, and the null NUMSUBA makes it point to settlement 000001/2017, not
    // to its own number 3.
    QTest::newRow("anulação sem NUMSUBA: liquidação 1; de empenho RD também") << Linhas{f, empenho({.tpem = "RD"}), liquidacao({}), liquidacao({.numsub = 3, .valor = "-5"})} << QStringList{"03|001|000001/2017|000001/2017|30|01|00|1|20/01/2017||99|5.00|<nulo>"} << QStringList{};
    QTest::newRow("39.21 em obra sem tipo: erro, vazio") << Linhas{f, obra("1", nulo()), empenho({.elemento = "39", .desdobro = "21", .codobra = "1"}), liquidacao({})} << QStringList{"03|001|000001/2017|000001/2017|39|21|00|2|20/01/2017||99|100.00|<nulo>"} << QStringList{semTipo};
    QTest::newRow("39.21 sem obra: erro") << Linhas{f, empenho({.elemento = "39", .desdobro = "21"}), liquidacao({})} << QStringList{"03|001|000001/2017|000001/2017|39|21|00|2|20/01/2017||99|100.00|<nulo>"} << QStringList{semTipo};
    // The text "04" becomes the integer 4, since ILIQ_TipoServicoEngenharia is an integer field.
    QTest::newRow("36.22 com tipo 04: 4") << Linhas{f, obra("1", "04"), empenho({.elemento = "36", .desdobro = "22", .codobra = "1"}), liquidacao({})} << QStringList{"03|001|000001/2017|000001/2017|36|22|00|2|20/01/2017||99|100.00|4"} << QStringList{};
    // The refused type is not written: the field stays null and the error tells which value was
    // found.
    QTest::newRow("51 com tipo 04: erro, vazio") << Linhas{f, obra("1", "04"), empenho({.elemento = "51", .desdobro = "91", .codobra = "1"}), liquidacao({})} << QStringList{"03|001|000001/2017|000001/2017|51|91|00|2|20/01/2017||99|100.00|<nulo>"} << QStringList{tipo04};
    // Element 33 is not among those that take a type, so the type of its work is ignored without
    // an error. Settlement numbers restart in each commitment: both are 000001/2017.
    QTest::newRow("39.05 com tipo 01: 1; 33 com obra: vazio") << Linhas{f, obra("1", "01"), empenho({.elemento = "39", .desdobro = "05", .codobra = "1"}), empenho({.pkemp = 2, .nempg = 2, .elemento = "33", .codobra = "1"}), liquidacao({}), liquidacao({.pkemp = 2})} << QStringList{"03|001|000001/2017|000001/2017|39|05|00|2|20/01/2017||99|100.00|1", "03|001|000002/2017|000001/2017|33|01|00|2|20/01/2017||99|100.00|<nulo>"} << QStringList{};
    QTest::newRow("fora: liquidação de RD, extra, outro mês") << Linhas{f, ficha({.ficha = 2, .extra = "S"}), empenho({.tpem = "RD"}), empenho({.pkemp = 2, .ficha = 2}), empenho({.pkemp = 3}), liquidacao({}), liquidacao({.pkemp = 2}), liquidacao({.pkemp = 3, .data = "2017-03-01"})} << QStringList{} << QStringList{};
    // clang-format on
}

// Same path as regrasLiquidacao, without options, for the item file.
void TstLiquidacoes::itens()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));

    const ResultadoGerador r =
        e.rodar(QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML"), ITEM_LIQUIDACAO_EMPENHO);
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // Makes the check independent of the order in which settlements and annulments come out. An
    // annulment (type 1) sorts before the settlement (type 2) of the same item.
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // An empty log is a sufficient condition only because every log expected in itens_data is an
    // error. A row expecting a warning would need the ERRO test used in regrasLiquidacao.
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

// Sem a tabela SUBELEMENTO_DESPESA na pasta de referência a geração termina com erro.
void TstLiquidacoes::itensSemTabelaDeSubelementos()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // remove() returns false if the file was not there, so this also proves that the reference
    // folder had the table and that its absence is new. It must happen before rodar().
    QVERIFY(QFile::remove(e.pastaReferencia() + QStringLiteral("SUBELEMENTO_DESPESA.xml")));
    QVERIFY2(preparar(e, {ficha({}), empenho({}), liquidacao({})}), qPrintable(e.erro()));
    // The data is valid, so the exception can be put down to the missing table. An exception of an
    // unrelated type fails the test as well.
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao,
                             e.rodar(QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML"), ITEM_LIQUIDACAO_EMPENHO));
}

// Annulments are settlements with a negative value; the record shows the positive amount, the
// number of the annulled settlement and the number of the annulment itself.
void TstLiquidacoes::anulacao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The original settlement is of December 2016 on purpose: an annulment that points to it must
    // carry 000001/2016, the year of the settlement and not that of the monthly load.
    const Linhas base{ficha({}), ficha({.ficha = 2, .extra = "S"}), empenho({}),
                      empenho({.pkemp = 2, .ficha = 2}), liquidacao({.data = "2016-12-28"})};
    // clang-format off
    QTest::newRow("duas linhas de uma anulação somadas") << (base + Linhas{liquidacao({.numsub = 2, .valor = "-10", .numsuba = 1, .produ = "DEVOLUÇÃO"}), liquidacao({.numsub = 2, .valor = "-5", .numsuba = 1, .produ = "DEVOLUÇÃO"})}) << QStringList{"03|001|000001/2017|000001/2016|000002/2017|20/01/2017|15.00|DEVOLUÇÃO"} << QStringList{};
    // Differs from the row above in having no NUMSUBA. Settlement 1 is assumed with the year of
    // the load, 000001/2017, although the settlement 1 that was loaded is of 2016.
    QTest::newRow("NUMSUBA nulo: liquidação 1 do exercício") << (base + Linhas{liquidacao({.numsub = 2, .valor = "-10", .produ = "DEVOLUÇÃO"})}) << QStringList{"03|001|000001/2017|000001/2017|000002/2017|20/01/2017|10.00|DEVOLUÇÃO"} << QStringList{};
    // A history made of one space counts as empty. The record keeps the space as it is, and the
    // error stops the file from being written.
    QTest::newRow("histórico vazio: erro, registro feito") << (base + Linhas{liquidacao({.numsub = 2, .valor = "-10", .numsuba = 1, .produ = " "})}) << QStringList{"03|001|000001/2017|000001/2016|000002/2017|20/01/2017|10.00| "} << QStringList{"ERRO|1|Histórico da Anulação de Liquidação do Empenho não pode ser vazio (Empenho: 000001/2017, Liquidação de Anulação: 000002/2017)|Módulo Contas > Despesa > 2 - Liquidação"};
    // The first annulment is on an extra-budget line and the second is of February. The positive
    // settlement in the base never becomes a record in this file.
    QTest::newRow("fora: liquidações, extra, outro mês") << (base + Linhas{liquidacao({.pkemp = 2, .numsub = 2, .valor = "-10"}), liquidacao({.numsub = 3, .data = "2017-02-02", .valor = "-10"})}) << QStringList{} << QStringList{};
    // clang-format on
}

// Records are compared in the order received, without sorting; no row expects more than one.
void TstLiquidacoes::anulacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));

    const ResultadoGerador r =
        e.rodar(QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO.XML"), ANULACAO_LIQUIDACAO_EMPENHO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

// Sem tela: o histórico vazio sai codificado e na linha 0.
void TstLiquidacoes::anulacaoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The history is null here and a single space in anulacao_data; both are reported as empty.
    QVERIFY2(
        preparar(e, {ficha({}), empenho({}), liquidacao({.numsub = 2, .valor = "-10", .produ = nulo()})}),
        qPrintable(e.erro()));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO.XML"), ANULACAO_LIQUIDACAO_EMPENHO);
    // As with the settlements, an error in the screenless mode is logged and the file is written
    // all the same.
    QVERIFY(r.gravado);
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha"}),
             QStringList{"ANULACAO_LIQUIDACAO_EMPENHO.00001|Histórico da Anulação|E|0"});
}

// With CkReg on, asking for this file must end quietly: nothing written and nothing in the log.
void TstLiquidacoes::fonteRecursoVetado()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    const ResultadoGerador r =
        e.rodar(QStringLiteral("LIQUIDACAO_EMPENHO_FONTE_REC.XML"), LIQUIDACAO_EMPENHO_FONTE_REC);
    QVERIFY(!r.gravado);
    QVERIFY(r.log.isEmpty());
}

void TstLiquidacoes::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Liquidacao_Empenho") << "Liquidacao_Empenho" << QStringList{"EMP_Numero:S:11", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "LIQ_Numero:S:11", "PESS_Matricula:S:10", "LIQ_Data:S:10", "LIQ_DataAtesto:S:10", "LIQ_Valor:S:17", "PESS_MatriculaRespAtesto:S:10", "CONV_NumAditivo:S:16", "CONV_Numero:S:16", "LIQ_DataExigibilidade:S:10", "LIQ_TipoDocumentoHabil:I:0"};
    // Sizes explain the shape of the expected values: 11 for "000001/2017", 2 for element and
    // sub-element, 10 for dates as dd/mm/yyyy.
    QTest::newRow("Item_Liquidacao_Empenho") << "Item_Liquidacao_Empenho" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "LIQ_Numero:S:11", "ELDE_Codigo:S:2", "SELDE_Codigo:S:2", "DELDE_Codigo:S:2", "ILIQ_TipoLancamento:S:1", "ILIQ_Data:S:10", "ILIQ_Quantidade:S:13", "ILIQ_UnidadeMedida:S:2", "ILIQ_Valor:S:17", "ILIQ_TipoServicoEngenharia:I:0"};
    QTest::newRow("Anulacao_Liquidacao_Empenho") << "Anulacao_Liquidacao_Empenho" << QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "LIQ_Numero:S:11", "ANUL_NumNotaAnulacao:S:11", "ANUL_Data:S:10", "ANUL_Valor:S:17", "ANUL_Motivo:S:120"};
    // clang-format on
}

// Needs no executor and no loaded rows, only the data object and the registry.
void TstLiquidacoes::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // The registration comes before layout() is asked, because it receives the same data object
    // whose layouts are then described.
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
}

} // namespace

// Generates a main() without a graphical interface, so the test runs where there is no display.
// The .moc include has to come after the class, because Q_OBJECT is used in a .cpp file and the
// generated code needs the full definition.
QTEST_GUILESS_MAIN(TstLiquidacoes)
#include "tst_liquidacoes.moc"
