// ALTERACAO_LOA.XML: as alterações do orçamento no mês, o tipo de cada uma (a regra por tabela e pelo
// gerador), as referências de lei e decreto, as conferências e a soma das linhas de mesma chave.
#include "AlteracoesOrcamento.h"
#include "ExecutorGerador.h"
#include "FixturaOrcamento.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixtura;

// A ficha 1 (orçada, crédito ordinário), as fichas 2 (crédito especial) e 3 (extraordinário) sem valor
// orçado, a ficha 4 de mesma classificação que a 1; o decreto 10 de 10/01 sob a lei 5/2017 e a LOA 1/2017.
Linhas baseAlteracoes()
{
    // Ficha 5 names neither a budget nor a credit type, ficha 6 is extraordinary but has a budget
    // of 10, and ficha 7 belongs to entity 2. Each one serves a case in alteracaoLoa_data, so
    // changing a ficha here can change the type that case expects.
    return {parametros("1", jan(5)),
            lei(1, 5, 2017, "12"),
            caddecreto("10", jan(10), "5", jan(2)),
            executada({.ficha = 1, .dotac = "1000", .credito = "OR"}),
            executada({.ficha = 2, .credito = "ES"}),
            executada({.ficha = 3, .credito = "EX"}),
            executada({.ficha = 4, .dotac = "50"}),
            executada({.ficha = 5}),
            executada({.ficha = 6, .dotac = "10", .credito = "EX"}),
            executada({.ficha = 7, .empresa = 2, .dotac = "10"})};
}

// O registro da classificação padrão.
QString reg(const QString &lei, const QString &tipo, const QString &recurso, const QString &valor,
            const QString &data = QStringLiteral("10/01/2017"),
            const QString &decreto = QStringLiteral("00010/2017"))
{
    // The parameters are not in record order: the date fills %1, ahead of the law and the decree.
    // The value is written without a sign, because the type already tells an increase from a
    // reduction. The fixed part is the default classification with its codes padded by zeros on
    // the left.
    return QStringLiteral("2017|01|002|02001|3|3|90|39|00|04|122|0004|%1|%2|%3|%4|%5|%6|1|0|01|000001")
        .arg(data, lei, decreto, tipo, recurso, valor);
}

const QString NUMERO_LEI = QStringLiteral("00005/2017");
// Number of the budget law itself, which the detail changes (types 5 and 6) carry in place of the
// law behind the decree.
const QString NUMERO_LOA = QStringLiteral("00001/2017");

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot with the same name, so both names must change together. The column names and types must
// also match those in QFETCH.
class TstAlteracoesOrcamento : public QObject
{
    Q_OBJECT

  private slots:
    void tipoAlteracao_data();
    void tipoAlteracao();
    void alteracaoLoa_data();
    void alteracaoLoa();
    void zerosADireita();
    void semTela();
};

// Shows which input decides. A negative value with IE 1 or E gives type 1 whatever the budget is;
// IE 8 and 9 split by sign into 5 or 6 and 9 or 10. For the other positive values the budget comes
// first: 5 on a budget of 100 is type 4 even with credit EX, and just with a zero budget does the
// credit type choose between 2, 3 and 4.
void TstAlteracoesOrcamento::tipoAlteracao_data()
{
    QTest::addColumn<QString>("ie");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("dotac");
    QTest::addColumn<QString>("credito");
    QTest::addColumn<int>("tipo");
    // clang-format off
    QTest::newRow("anulação") << "1" << "-5" << "100" << "OR" << 1;
    QTest::newRow("IE 1 positivo em ficha orçada: suplementar") << "1" << "5" << "100" << "" << 4;
    QTest::newRow("especial") << "I" << "5" << "0" << "ES" << 2;
    QTest::newRow("especial sem tipo de crédito") << "I" << "5" << "0" << "" << 2;
    QTest::newRow("extraordinário") << "I" << "5" << "0" << "EX" << 3;
    QTest::newRow("extraordinário em ficha orçada: suplementar") << "I" << "5" << "100" << "EX" << 4;
    QTest::newRow("ordinário sem valor orçado: suplementar") << "I" << "5" << "0" << "OR" << 4;
    // The sign is part of the IE given to the function. The entries in alteracaoLoa_data store a
    // plain 8 and let the value tell the direction.
    QTest::newRow("detalhamento para mais") << "8+" << "5" << "100" << "OR" << 5;
    QTest::newRow("detalhamento para menos") << "8-" << "-5" << "100" << "OR" << 6;
    QTest::newRow("IE 9 positivo") << "9" << "5" << "0" << "ES" << 9;
    QTest::newRow("IE 9 negativo") << "9" << "-5" << "100" << "" << 10;
    QTest::newRow("negativo sem tipo: anulação") << "E" << "-5" << "0" << "" << 1;
    // Zero is neither an increase nor a reduction, so the result is 0, which the generator reports
    // as a missing type.
    QTest::newRow("valor zero: sem tipo") << "1" << "0" << "100" << "OR" << 0;
    // clang-format on
}

void TstAlteracoesOrcamento::tipoAlteracao()
{
    QFETCH(QString, ie);
    QFETCH(QString, valor);
    QFETCH(QString, dotac);
    QFETCH(QString, credito);
    QFETCH(int, tipo);
    QCOMPARE(tipoAlteracaoLOA(ie, Decimal::deTexto(valor), Decimal::deTexto(dotac), credito), tipo);
}

void TstAlteracoesOrcamento::alteracaoLoa_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // A log line is compared as severity, record number, message and hint, joined by bars.
    const QString semTipo =
        QStringLiteral("ERRO|1|Tipo de Alteração do Registro de Dotação com data \"10/01/2017\" não foi "
                       "informado e é necessário.|Configurações > Dotação");
    const QString dica = QStringLiteral("Configurações > Lançamento Manual > Lei (Verifique tambem a "
                                        "natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)");
    // clang-format off
    QTest::newRow("suplementar") << (baseAlteracoes() + Linhas{lancamento({.ficha = 1, .ie = "I"})}) << QStringList{reg(NUMERO_LEI, "4", "2", "100.00")} << QStringList{} << true;
    // The entry asks for resource 3, but a cancellation is recorded with resource 1, and -100
    // loses its sign.
    QTest::newRow("anulação: recurso 1") << (baseAlteracoes() + Linhas{lancamento({.ficha = 1, .ie = "1", .valor = "-100", .tipoRecurso = "3"})}) << QStringList{reg(NUMERO_LEI, "1", "1", "100.00")} << QStringList{} << true;
    QTest::newRow("especial") << (baseAlteracoes() + Linhas{lancamento({.ficha = 2, .ie = "I"})}) << QStringList{reg(NUMERO_LEI, "2", "2", "100.00")} << QStringList{} << true;
    QTest::newRow("especial sem tipo de crédito") << (baseAlteracoes() + Linhas{lancamento({.ficha = 5, .ie = "I"})}) << QStringList{reg(NUMERO_LEI, "2", "2", "100.00")} << QStringList{} << true;
    QTest::newRow("extraordinário") << (baseAlteracoes() + Linhas{lancamento({.ficha = 3, .ie = "I"})}) << QStringList{reg(NUMERO_LEI, "3", "2", "100.00")} << QStringList{} << true;
    QTest::newRow("extraordinário orçado: suplementar") << (baseAlteracoes() + Linhas{lancamento({.ficha = 6, .ie = "I"})}) << QStringList{reg(NUMERO_LEI, "4", "2", "100.00")} << QStringList{} << true;
    // The type is part of the key, so 600 + 400 add up to 1000.00 under type 5 while -1000 stays
    // apart under type 6. Summing across the types would leave zero.
    QTest::newRow("detalhamento: para mais e para menos, com a LOA") << (baseAlteracoes() + Linhas{lancamento({.nlanc = 1, .ficha = 1, .ie = "8", .valor = "600"}), lancamento({.nlanc = 2, .ficha = 1, .ie = "8", .valor = "400"}), lancamento({.nlanc = 3, .ficha = 1, .ie = "8", .valor = "-1000"})}) << QStringList{reg(NUMERO_LOA, "5", "2", "1000.00"), reg(NUMERO_LOA, "6", "2", "1000.00")} << QStringList{} << true;
    // Without budget parameters there is no budget law to quote: the number comes out as 00000/
    // with no year, yet nothing is logged and the file is written.
    QTest::newRow("detalhamento sem parâmetros do orçamento") << (Linhas{caddecreto("10", jan(10), "5", jan(2)), executada({.ficha = 1, .dotac = "1000"}), lancamento({.ficha = 1, .ie = "8", .valor = "5"})}) << QStringList{reg("00000/", "5", "2", "5.00")} << QStringList{} << true;
    QTest::newRow("IE 9 para mais e para menos") << (baseAlteracoes() + Linhas{lancamento({.nlanc = 1, .ficha = 1, .ie = "9", .valor = "7"}), lancamento({.nlanc = 2, .ficha = 2, .ie = "9", .valor = "-8"})}) << QStringList{reg(NUMERO_LEI, "9", "2", "7.00"), reg(NUMERO_LEI, "10", "2", "8.00")} << QStringList{} << true;
    QTest::newRow("negativo de outro IE: anulação") << (baseAlteracoes() + Linhas{lancamento({.ficha = 2, .ie = "E", .valor = "-3"})}) << QStringList{reg(NUMERO_LEI, "1", "1", "3.00")} << QStringList{} << true;
    // With no type the generator leaves the law and the decree empty too. The record still exists
    // in memory, but the error stops the file from being written.
    QTest::newRow("valor zero: sem tipo, com erro") << (baseAlteracoes() + Linhas{lancamento({.ficha = 1, .ie = "1", .valor = "0"})}) << QStringList{reg("", "<nulo>", "2", "0.00", "10/01/2017", "")} << QStringList{semTipo} << false;
    // The record shows resource 1 because it is a cancellation, but the error still appears, since
    // the check looks at the entry's own empty field.
    QTest::newRow("sem tipo de recurso") << (baseAlteracoes() + Linhas{lancamento({.ficha = 1, .ie = "1", .valor = "-1", .tipoRecurso = nulo()})}) << QStringList{reg(NUMERO_LEI, "1", "1", "1.00")} << QStringList{"ERRO|1|Tipo de Recurso do Registro de Dotação com data \"10/01/2017\" e IE: 1 não foi informado e é necessário.|Configurações > Dotação"} << false;
    QTest::newRow("decreto sem lei") << (baseAlteracoes() + Linhas{caddecreto("11", jan(10), nulo(), QDate()), lancamento({.ficha = 1, .decreto = "11", .ie = "I"})}) << QStringList{reg("", "4", "2", "100.00", "10/01/2017", "00011/2017")} << QStringList{"ERRO|1|Numero da Lei não pode ser vazio quando ALTLOA_TipoAlteracao = 1,2,3 ou 4|Contas > Despesa > Manut. Dotação > Lançamento do Decreto: \"11\" com data \"10/01/2017\""} << false;
    QTest::newRow("lei não cadastrada: advertência") << (baseAlteracoes() + Linhas{caddecreto("11", jan(10), "6", jan(3)), lancamento({.ficha = 1, .decreto = "11", .ie = "I"})}) << QStringList{reg("00006/2017", "4", "2", "100.00", "10/01/2017", "00011/2017")} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '6' - Tipo: '12')|" + dica} << true;
    QTest::newRow("duas fichas da mesma classificação: somadas") << (baseAlteracoes() + Linhas{lancamento({.nlanc = 1, .ficha = 1, .ie = "I", .valor = "100"}), lancamento({.nlanc = 2, .ficha = 4, .ie = "I", .valor = "200.5"})}) << QStringList{reg(NUMERO_LEI, "4", "2", "300.50")} << QStringList{} << true;
    // Guards against a query that drops equal rows, which would report 1000.00 in place of
    // 2000.00.
    QTest::newRow("dois créditos iguais no mesmo dia: os dois contam") << (baseAlteracoes() + Linhas{lancamento({.nlanc = 1, .ficha = 1, .ie = "I", .valor = "1000"}), lancamento({.nlanc = 2, .ficha = 1, .ie = "I", .valor = "1000"})}) << QStringList{reg(NUMERO_LEI, "4", "2", "2000.00")} << QStringList{} << true;
    QTest::newRow("outro dia, outro recurso: registros separados") << (baseAlteracoes() + Linhas{lancamento({.nlanc = 1, .ficha = 1, .ie = "I"}), lancamento({.nlanc = 2, .ficha = 1, .ie = "I", .data = jan(11)}), lancamento({.nlanc = 3, .ficha = 1, .ie = "I", .tipoRecurso = "4"})}) << QStringList{reg(NUMERO_LEI, "4", "2", "100.00"), reg(NUMERO_LEI, "4", "2", "100.00", "11/01/2017"), reg(NUMERO_LEI, "4", "4", "100.00")} << QStringList{} << true;
    // Each entry falls out for one reason of its own, the last two being an empty IE and January
    // of another year. With no record left the file is not written, although the log is empty.
    QTest::newRow("fora: outra entidade, outro mês, sem IE") << (baseAlteracoes() + Linhas{lancamento({.nlanc = 1, .ficha = 7, .ie = "I"}), lancamento({.nlanc = 2, .ficha = 1, .ie = "I", .data = QDate(2017, 2, 1)}), lancamento({.nlanc = 3, .ficha = 1, .ie = nulo()}), lancamento({.nlanc = 4, .ficha = 1, .ie = "I", .data = QDate(2016, 1, 10)})}) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstAlteracoesOrcamento::alteracaoLoa()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    // The executor comes first because the generators are bound to it and the rows go in through
    // it; as locals they are destroyed in reverse order, so it also outlives them.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));

    const ResultadoGerador r = e.rodar(QStringLiteral("ALTERACAO_LOA.XML"), ALTERACAO_LOA);
    // Linhas empatadas na ordem da consulta (mesma classificação e lei) podem vir em qualquer ordem.
    QStringList obtidos = TextosGerador::linhas(r.registros);
    obtidos.sort();
    // Sorting compares text, not numbers: in the IE 9 case the type 10 record comes before the
    // type 9 one. The expected list, written in reading order, therefore needs the same sort.
    registros.sort();
    QCOMPARE(obtidos, registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// Unidade e projeto/atividade com zeros à direita; os códigos curtos completados com zeros.
void TstAlteracoesOrcamento::zerosADireita()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    Linhas linhas = baseAlteracoes();
    linhas << executada({.ficha = 8, .orgao = "1", .funcao = "4", .programa = "4", .dotac = "10"})
           << lancamento({.ficha = 8, .ie = "I"});
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The options must change before rodar. With them the unit comes out as 020 and not 002, and
    // the activity as 20001 and not 02001, while organ 1, function 4 and programme 4 are still
    // padded on the left.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) {
        o.CkZeroADireitaNaUnidade = QStringLiteral("S");
        o.CkZeroADireitaNoProjetoAtividade = QStringLiteral("S");
    });

    const ResultadoGerador r = e.rodar(QStringLiteral("ALTERACAO_LOA.XML"), ALTERACAO_LOA);
    QCOMPARE(TextosGerador::linhas(r.gravados),
             QStringList({"2017|01|020|20001|3|3|90|39|00|04|122|0004|10/01/"
                          "2017|00005/2017|00010/2017|4|2|100.00|1|0|01|000001"}));
}

// Sem tela: as mensagens saem com código e assunto e os erros não impedem o arquivo.
void TstAlteracoesOrcamento::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, baseAlteracoes() +
                             Linhas{lancamento(
                                 {.nlanc = 1, .ficha = 1, .ie = "1", .valor = "0", .tipoRecurso = nulo()})}),
             qPrintable(e.erro()));

    // The single entry breaks two rules at once, no type because its value is zero and no
    // resource, so two numbered messages are expected in that order. They are read from the
    // executor's log table, which holds the code and the subject.
    const ResultadoGerador r = e.rodar(QStringLiteral("ALTERACAO_LOA.XML"), ALTERACAO_LOA);
    QStringList codigos;
    const TabelaMemoria &t = e.tabelaLog();
    for (int i = 0; i < t.quantidade(); ++i)
        codigos << t.texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                       t.texto(i, QStringLiteral("descricao"));
    QCOMPARE(codigos,
             QStringList({"ALTERACAO_LOA.00001|Alteração da LOA", "ALTERACAO_LOA.00002|Alteração da LOA"}));
    QVERIFY(r.gravado);
}

} // namespace

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstAlteracoesOrcamento)
#include "tst_alteracoesorcamento.moc"
