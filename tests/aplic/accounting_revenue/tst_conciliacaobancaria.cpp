// CONCILIACAO_BANCARIA.XML: o layout; os grupos do procedimento CONCILIA (substituto de teste) em tipos de
// ocorrência, os valores de cada seleção, as datas do mês (último dia para os tipos 1 e 6, primeiro dia para
// itens de outro ano ou mês), o sequencial, as contas encerradas e abertas depois, o caixa, o número do
// cheque nulo e vazio, a carga inicial; NOTA_EXPLICATIVA que não grava nada; e os códigos sem tela.
#include "BancosTeste.h"
#include "ConciliacaoBancaria.h"

#include <QTest>

namespace
{

// Checks the bank reconciliation generator by comparing pipe-separated records with expected text.
// Each row of conciliacao_data carries a load name, the texts that fill the tables, the expected
// records and the expected log; rodarBancos runs them. The layout test fixes the column order
// those records follow. FIM holds their last four fields, bank, agency, account number and account
// type, so it fits only records of account 12345-6 written without padding.
const QString FIM = QStringLiteral("|001|1234|12345-6|1");

// Um item da conciliação: conta, data, grupo, cheque, nome, débito, crédito, saldo (vazio: nulo).
QString item(const QString &conta, const QString &data, const QString &grupo, const QString &cheque,
             const QString &nome, const QString &debito, const QString &credito, const QString &saldo)
{
    // All eight strings go into one arg call, which replaces the markers in a single pass, so a
    // value holding a percent sign is not expanded again.
    return QStringLiteral(
               "CONCILIA_ITEM|CONTA=%1;DTLAN=%2;GRUPO=%3;CHEQN=%4;NOME=%5;DEBIT=%6;CREDI=%7;SALDO=%8")
        .arg(conta, data, grupo, cheque, nome, debito, credito, saldo);
}

// The account in the message is fixed, so the text only matches items of account 12345-6, and the
// date must come as dd/mm/yyyy.
QString numeroAusente(const QString &data)
{
    return QStringLiteral("ERRO|1|O Numero do Documento referente a Conciliação Bancária de data \"") + data +
           QStringLiteral("\" e Conta \"12345-6\" não foi Informado e é Necessário para Tipos de Ocorrências "
                          "2,3,4,5.|Contas > Conta Corrente > 4 - Conciliação Bancária");
}


class TstConciliacaoBancaria : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    // Qt Test pairs this slot by name with conciliacao() and runs that function once per row
    // created here, so the two names must change together.
    void conciliacao_data();
    void conciliacao() { rodarBancos(QStringLiteral("CONCILIACAO_BANCARIA.XML"), CONCILIACAO_BANCARIA); }
    void notaExplicativa();
    void semTela();
};

void TstConciliacaoBancaria::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(QStringLiteral("CONCILIACAO_BANCARIA.XML"))),
             QStringList({"CNBCO_Data:S:10", "CNBCO_Sequencial:I:0", "CNBCO_TipoOcorrencia:S:1",
                          "CNBCO_TipoDocumento:S:1", "CNBCO_NumeroDocumento:S:20", "CNBCO_Valor:S:17",
                          "CNBCO_Descricao:S:50", "BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16",
                          "CCBCO_Tipo:S:1"}));
    QCOMPARE(colunasSemCorte(e.dados(), QStringLiteral("CONCILIACAO_BANCARIA.XML")), QStringList());
    QVERIFY(registro.vinculado(QStringLiteral("CONCILIACAO_BANCARIA")));
    QVERIFY(registro.vinculado(QStringLiteral("NOTA_EXPLICATIVA")));
}

void TstConciliacaoBancaria::conciliacao_data()
{
    // Columns have to exist before the first newRow, so this call stays ahead of the rows.
    colunasBancos();
    const QString c1 = conta("C1", "12345-6");
    // clang-format off
    QTest::newRow("grupo 0 de ano anterior com movimento: saldo e diferença no último dia") << "mensal"
        << QStringList{c1, item("C1", "2016-12-20", "0", "", "SALDO", "100", "", "4100")}
        << QStringList{"31/01/2017|10001|1|||4100.00|SALDO" + FIM, "31/01/2017|20001|1|||100.00|SALDO" + FIM} << QStringList{} << true;
    // Zero and null both count as no movement: the credit of 0 in group 5 leaves only the balance,
    // -3.00 as type 6. The balance of 9 in group 1 does not make a record by itself.
    QTest::newRow("grupo 5 sem movimento: só o saldo; grupos 1 e 4 sem valores: nada") << "mensal"
        << QStringList{c1, item("C1", "2017-01-20", "5", "", "DIF", "", "0", "-3"), item("C1", "2017-01-20", "1", "7", "C", "0", "", "9"), item("C1", "2017-01-20", "4", "8", "D", "", "", "")}
        << QStringList{"31/01/2017|10001|6|||-3.00|DIF" + FIM} << QStringList{} << true;
    // Group 1 takes the credit as type 2 and group 2 the debit as type 4. The item of 1 February
    // lies after the loaded month and yields nothing.
    QTest::newRow("cheque de ano anterior: dia 1º; do mês: a sua data") << "mensal"
        << QStringList{c1, item("C1", "2016-12-10", "1", "11", "CHEQUE", "", "10", ""), item("C1", "2017-01-15", "2", "22", "DEPOSITO", "20", "", ""), item("C1", "2017-02-01", "3", "33", "FUTURO", "1", "", "")}
        << QStringList{"01/01/2017|10001|2|1|11|10.00|CHEQUE" + FIM, "15/01/2017|20001|4|1|22|20.00|DEPOSITO" + FIM} << QStringList{} << true;
    // Credit minus debit is 1 - 5 = -4.00, and a null credit counts as zero, giving -5.00. The
    // sequence is the record counter followed by four digits for the month: 10003 and 20003 are
    // the first and second records of March.
    QTest::newRow("março: item de fevereiro no dia 1º, grupo 4 de crédito menos débito") << "marco"
        << QStringList{c1, item("C1", "2017-02-10", "4", "44", "TARIFA", "5", "1", ""), item("C1", "2017-03-10", "4", "45", "TARIFA", "5", "", "")}
        << QStringList{"01/03/2017|10003|3|1|44|-4.00|TARIFA" + FIM, "10/03/2017|20003|3|1|45|-5.00|TARIFA" + FIM} << QStringList{} << true;
    QTest::newRow("fevereiro: tipo 1 no dia 28") << "fevereiro"
        << QStringList{c1, item("C1", "2017-02-10", "0", "", "SALDO", "", "", "50")}
        << QStringList{"28/02/2017|10002|1|||50.00|SALDO" + FIM} << QStringList{} << true;
    // The balances differ, 1 to 5, so a record from a wrong account shows by its value. C3 closed
    // in November 2015: comparing months alone, 11 against 3, would keep it, so the year has to
    // count too.
    QTest::newRow("março: encerrada em fevereiro ou em 11/2015 fora, em março fica; aberta depois e caixa fora") << "marco"
        << QStringList{conta("C1", "12345-6", "DATA_ENCERRA=2017-03-10"), conta("C2", "2", "DATA_ENCERRA=2017-02-15"), conta("C3", "3", "DATA_ENCERRA=2015-11-20"), conta("C4", "4", "DTLAN=2017-04-01"), conta("CX", "5", "BALCO=311110100"), item("C1", "2017-03-01", "0", "", "S", "", "", "1"), item("C2", "2017-03-01", "0", "", "S", "", "", "2"), item("C3", "2017-03-01", "0", "", "S", "", "", "3"), item("C4", "2017-03-01", "0", "", "S", "", "", "4"), item("CX", "2017-03-01", "0", "", "S", "", "", "5")}
        << QStringList{"31/03/2017|10003|1|||1.00|S" + FIM} << QStringList{} << true;
    // An empty argument in item() stands for null, so the empty cheque takes two steps: the item
    // goes in with X, then the UPDATE, which must come after it, blanks it. The blank one is
    // logged under number 2, hence the change to the ERRO|1| prefix, and its record is still
    // listed.
    QTest::newRow("cheque nulo vira 0; cheque vazio é erro") << "mensal"
        << QStringList{c1, item("C1", "2017-01-15", "1", "", "NULO", "", "10", ""), item("C1", "2017-01-16", "1", "X", "VAZIO", "", "20", ""), "UPDATE CONCILIA_ITEM SET CHEQN = '' WHERE NOME = 'VAZIO'"}
        << QStringList{"15/01/2017|10001|2|1|0|10.00|NULO" + FIM, "16/01/2017|20001|2|1||20.00|VAZIO" + FIM}
        << QStringList{numeroAusente("16/01/2017").replace("ERRO|1|", "ERRO|2|")} << false;
    // An item of the previous year keeps its own date here, 30/12/2016, unlike in the monthly
    // rows. The item of 2 January is past the opening date, and C2 is dropped although it closes
    // only in May. The sequence ends in 0099 instead of a month.
    QTest::newRow("inicial: 1º de janeiro, só contas nunca encerradas") << "inicial"
        << QStringList{c1, conta("C2", "2", "DATA_ENCERRA=2017-05-01"), item("C1", "2017-01-01", "0", "", "ABERTURA", "", "", "5000"), item("C1", "2016-12-30", "2", "9", "PENDENTE", "3", "", ""), item("C2", "2017-01-01", "0", "", "ABERTURA", "", "", "7"), item("C1", "2017-01-02", "0", "", "DEPOIS", "", "", "1")}
        << QStringList{"01/01/2017|10099|1|||5000.00|ABERTURA" + FIM, "30/12/2016|20099|4|1|9|3.00|PENDENTE" + FIM} << QStringList{} << true;
    // Padding brings the agency to 10 characters and the account to 16, their sizes in the layout,
    // so the ending is written out instead of using FIM.
    QTest::newRow("zeros à esquerda") << "mensal zeros"
        << QStringList{c1, item("C1", "2017-01-20", "0", "", "SALDO", "", "", "5")}
        << QStringList{"31/01/2017|10001|1|||5.00|SALDO|001|0000001234|00000000012345-6|1"} << QStringList{} << true;
    // clang-format on
}

// NOTA_EXPLICATIVA não grava, não apaga, não registra nada e não entra na lista de arquivos.
void TstConciliacaoBancaria::notaExplicativa()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // CkReg makes the CONSIGNACAO generator save a file without records; with it on, the checks
    // below show that this generator stays unsaved even so.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    const ResultadoGerador r = e.rodar(QStringLiteral("NOTA_EXPLICATIVA.XML"), NOTA_EXPLICATIVA);
    QVERIFY(!r.gravado);
    QVERIFY(r.log.isEmpty());
    QVERIFY(!r.linha.has_value());
}

// Sem tela: o número ausente é CONCILIACAO_BANCARIA.0002, escrito "Número".
void TstConciliacaoBancaria::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararBancos(e) &&
                 inserirTabelas(e, {conta("C1", "12345-6"),
                                    item("C1", "2017-01-16", "1", "X", "VAZIO", "", "20", ""),
                                    "UPDATE CONCILIA_ITEM SET CHEQN = ''"}),
             qPrintable(e.erro()));
    // The returned result is not examined: without a screen, the occurrence is looked up in the
    // log table, in the columns erro and problema.
    e.rodar(QStringLiteral("CONCILIACAO_BANCARIA.XML"), CONCILIACAO_BANCARIA);
    QCOMPARE(e.tabelaLog().quantidade(), 1);
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")), QStringLiteral("CONCILIACAO_BANCARIA.0002"));
    QVERIFY(e.tabelaLog()
                .texto(0, QStringLiteral("problema"))
                .startsWith(QStringLiteral("O Número do Documento")));
}

} // namespace

// Builds a main without a GUI application; the moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp.
QTEST_GUILESS_MAIN(TstConciliacaoBancaria)
#include "tst_conciliacaobancaria.moc"
