// MOVIMENTO_BANCO.XML e MOVIMENTO_CAIXA.XML: os layouts; no banco, os débitos e créditos do mês e o saldo até
// o mês, a conta sem lançamento no mês, as contas encerradas ou abertas fora do período, o saldo de abertura
// da carga inicial, o caixa fora e os erros de banco e agência; no caixa, as linhas do Tribunal de janeiro
// até o mês, a segunda entidade, o registro zerado, as duas contas de caixa numa linha e a carga inicial.
#include "BancosTeste.h"
#include "MovimentoCaixaBanco.h"

#include <QTest>

namespace
{

// Um lançamento da tesouraria: conta, data, débito e crédito (vazio: nulo).
QString ordcai(const QString &conta, const QString &data, const QString &debito, const QString &credito)
{
    // In the cases below, the balance of a treasury account is credit minus debit: 5000 credited
    // and 900 debited leave 4100. This is the opposite of the lines from linhaCaixa(), where a
    // debit raises the cash.
    return QStringLiteral("ORDCAI|CONTA=%1;DTLAN=%2;DEBIT=%3;CREDI=%4").arg(conta, data, debito, credito);
}

// Uma linha do diário do Tribunal numa conta de caixa: sequência, entidade, data, débito e crédito.
QString linhaCaixa(int sequencia, int ug, const QString &data, const QString &debito, const QString &credito,
                   const QString &balco = QStringLiteral("11111010100"))
{
    // Each chained arg() fills the lowest marker still open, so sequence and entity take %1 and %2
    // and the last call takes %3 to %6 in order. IE is the same in all lines, and the account is a
    // cash one unless the case passes another.
    return QStringLiteral("CONDIA_TCE|SEQUENCIA=%1;UG=%2;DATAE=%3;BALCO=%4;IE=10;DEBIT=%5;CREDI=%6")
        .arg(sequencia)
        .arg(ug)
        .arg(data, balco, debito, credito);
}


// banco() and caixa() share one body, rodarBancos(), and differ in file and generator, with their
// cases coming from banco_data() and caixa_data(). layouts() and semTela() do their own setup and
// checks.
class TstMovimentoCaixaBanco : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void banco_data();
    void banco() { rodarBancos(QStringLiteral("MOVIMENTO_BANCO.XML"), MOVIMENTO_BANCO); }
    void caixa_data();
    void caixa() { rodarBancos(QStringLiteral("MOVIMENTO_CAIXA.XML"), MOVIMENTO_CAIXA); }
    void semTela();
};

// The column order is the one used by the expected records of the cases. The bank sizes 10 and 16
// are also the widths that agency and account reach in the case with leading zeros.
void TstMovimentoCaixaBanco::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(QStringLiteral("MOVIMENTO_BANCO.XML"))),
             QStringList({"BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1",
                          "MOVBC_MesReferencia:S:2", "MOVBC_ValDebito:S:17", "MOVBC_ValCredito:S:17",
                          "MOVBC_Saldo:S:17"}));
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(QStringLiteral("MOVIMENTO_CAIXA.XML"))),
             QStringList({"MOVCX_MesReferencia:S:2", "MOVCX_ValDebito:S:17", "MOVCX_ValCredito:S:17",
                          "MOVCX_Saldo:S:17"}));
    for (const char *arquivo : {"MOVIMENTO_BANCO.XML", "MOVIMENTO_CAIXA.XML"})
        QCOMPARE(colunasSemCorte(e.dados(), QLatin1String(arquivo)), QStringList());
    QVERIFY(registro.vinculado(QStringLiteral("MOVIMENTO_BANCO")));
    QVERIFY(registro.vinculado(QStringLiteral("MOVIMENTO_CAIXA")));
}

void TstMovimentoCaixaBanco::banco_data()
{
    colunasBancos();
    // Shared by several cases. The April credit of 50 must stay out of the January and March
    // balances, which would otherwise be 4150 instead of 4100.
    const QStringList janeiro{ordcai("C1", "2017-01-01", "", "5000"), ordcai("C1", "2017-01-18", "900", ""),
                              ordcai("C1", "2017-04-03", "", "50")};
    // clang-format off
    QTest::newRow("mensal: o mês e o saldo até ele") << "mensal"
        << QStringList{conta("C1", "12345-6")} + janeiro
        << QStringList{"001|1234|12345-6|1|01|900.00|5000.00|4100.00"} << QStringList{} << true;
    // The record exists because the account has earlier entries: March moves nothing, yet the
    // 4100.00 from January is carried forward.
    QTest::newRow("mês sem lançamento: zeros e o saldo") << "marco"
        << QStringList{conta("C1", "12345-6")} + janeiro
        << QStringList{"001|1234|12345-6|1|03|0.00|0.00|4100.00"} << QStringList{} << true;
    // C1 has no entry at all, and CX has one but is a cash account, so no record remains. The file
    // is then not written, although nothing is logged.
    QTest::newRow("conta sem lançamento nenhum e caixa: fora") << "mensal"
        << QStringList{conta("C1", "1"), conta("CX", "2", "BALCO=311110100"), ordcai("CX", "2017-01-05", "", "10")}
        << QStringList{} << QStringList{} << false;
    // C1 closed in February and C4 in 2015, and C3 opens in April, so all three are out. C2 closed
    // on 5 March, inside the month, and stays. Its January debit of 2 gives the balance of -2.00.
    QTest::newRow("encerrada antes do mês fora, no mês fica, aberta depois fora") << "marco"
        << QStringList{conta("C1", "1", "DATA_ENCERRA=2017-02-10"), conta("C2", "2", "DATA_ENCERRA=2017-03-05"), conta("C3", "3", "DTLAN=2017-04-01"), conta("C4", "4", "DATA_ENCERRA=2015-11-20"), ordcai("C1", "2017-01-05", "1", ""), ordcai("C2", "2017-01-05", "2", ""), ordcai("C3", "2017-01-05", "3", ""), ordcai("C4", "2017-01-05", "4", "")}
        << QStringList{"001|1234|2|1|03|0.00|0.00|-2.00"} << QStringList{} << true;
    // Only the entries of 01/01 count: 5000 minus 200 gives 4800.00, and the 900 of 18 January is
    // ignored. The month is written as 99. C2 opens on 2 January and is therefore out.
    QTest::newRow("inicial: o saldo de abertura no débito e no saldo") << "inicial"
        << QStringList{conta("C1", "12345-6"), conta("C2", "2", "DTLAN=2017-01-02")} + janeiro + QStringList{ordcai("C1", "2017-01-01", "200", ""), ordcai("C2", "2017-01-02", "", "7")}
        << QStringList{"001|1234|12345-6|1|99|4800.00|0.00|4800.00"} << QStringList{} << true;
    // The agency loses its hyphen and is padded to ten digits, so 1234-5 becomes 0000012345. The
    // account keeps its hyphen and is padded to sixteen characters.
    QTest::newRow("zeros à esquerda e outra entidade fora") << "mensal zeros"
        << QStringList{conta("C1", "12345-6", "AGENCIA=1234-5"), conta("C2", "2", "EMPRESA=2"), ordcai("C1", "2017-01-05", "", "10"), ordcai("C2", "2017-01-05", "", "10")}
        << QStringList{"001|0000012345|00000000012345-6|1|01|0.00|10.00|10.00"} << QStringList{} << true;
    // Bank and agency hold a single space, which counts as empty but is kept in the record. Both
    // errors fall on record 1, so one does not suppress the other.
    QTest::newRow("sem banco nem agência: gravada com os erros") << "mensal"
        << QStringList{conta("C1", "12345-6", "BANCO= ;AGENCIA= "), ordcai("C1", "2017-01-05", "", "10")}
        << QStringList{" | |12345-6|1|01|0.00|10.00|10.00"}
        << QStringList{"ERRO|1|Codigo do Banco não pode ser vazio|" + RESOLVER_CONTA_CORRENTE, "ERRO|1|Codigo do Agência não pode ser vazio|" + RESOLVER_CONTA_CORRENTE} << false;
    // A filled but unknown bank gives just the not-found error, not the empty one, and 999 is kept
    // in the record.
    QTest::newRow("banco fora da tabela") << "mensal"
        << QStringList{conta("C1", "12345-6", "BANCO=999"), ordcai("C1", "2017-01-05", "", "10")}
        << QStringList{"999|1234|12345-6|1|01|0.00|10.00|10.00"}
        << QStringList{"ERRO|1|Codigo do Banco não encontrado nas Tabela de Bancos do Aplic|" + RESOLVER_CONTA_CORRENTE} << false;
    // clang-format on
}

// The expected record is month, debit, credit and balance, with no account, since cash is reported
// as one total. Debits add to it: 1000 minus 200 leaves 800.
void TstMovimentoCaixaBanco::caixa_data()
{
    colunasBancos();
    // clang-format off
    QTest::newRow("janeiro com a linha de abertura") << "mensal"
        << QStringList{linhaCaixa(1, 1, "2017-01-01", "1000", ""), linhaCaixa(2, 1, "2017-01-10", "", "200")}
        << QStringList{"01|1000.00|200.00|800.00"} << QStringList{} << true;
    // Debit and credit show March alone, while the balance accumulates from January: 1000 - 300 +
    // 50 = 750. The 7 of April stays out.
    QTest::newRow("março com janeiro e fevereiro no saldo") << "marco"
        << QStringList{linhaCaixa(1, 1, "2017-01-01", "1000", ""), linhaCaixa(2, 1, "2017-02-10", "", "300"), linhaCaixa(3, 1, "2017-03-05", "50", ""), linhaCaixa(4, 1, "2017-04-05", "7", "")}
        << QStringList{"03|50.00|0.00|750.00"} << QStringList{} << true;
    // Each line fails for a different reason: entity 2, year 2016, and an account that is not
    // cash. Unlike the bank file, a zeroed record is still produced and written.
    QTest::newRow("segunda entidade e ano anterior não entram: registro zerado") << "mensal"
        << QStringList{linhaCaixa(1, 2, "2017-01-05", "1000", ""), linhaCaixa(2, 1, "2016-12-31", "400", ""), linhaCaixa(3, 1, "2017-01-05", "9", "", "11112010100")}
        << QStringList{"01|0.00|0.00|0.00"} << QStringList{} << true;
    // The debit is in one cash account and the credit in another, and they are summed into a
    // single record: 100 - 30 = 70.
    QTest::newRow("duas contas de caixa numa linha") << "mensal"
        << QStringList{linhaCaixa(1, 1, "2017-01-05", "100", ""), linhaCaixa(2, 1, "2017-01-06", "", "30", "11111010200")}
        << QStringList{"01|100.00|30.00|70.00"} << QStringList{} << true;
    // The opening load reads treasury entries, not journal lines. CX gives 300 - 100 = 200,
    // without the 50 of 2 January and without the 70 of bank account C1. Only the balance is
    // filled, whereas the bank file repeats it in the debit.
    QTest::newRow("inicial: o saldo de abertura das contas de caixa") << "inicial"
        << QStringList{conta("CX", "", "BALCO=311110100;BALCO_TCE=11111010100"), conta("C1", "1"), ordcai("CX", "2017-01-01", "100", "300"), ordcai("CX", "2017-01-02", "", "50"), ordcai("C1", "2017-01-01", "", "70")}
        << QStringList{"99|0.00|0.00|200.00"} << QStringList{} << true;
    QTest::newRow("inicial sem caixa: registro zerado") << "inicial"
        << QStringList{} << QStringList{"99|0.00|0.00|0.00"} << QStringList{} << true;
    // clang-format on
}

// Sem tela: os erros de banco levam os códigos MOVIMENTO_BANCO.00001 a 00003 e "Código" acentuado.
void TstMovimentoCaixaBanco::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // C1 has an unknown bank and an empty agency, C2 an empty bank, so the two accounts together
    // raise each of the three codes once.
    QVERIFY2(
        prepararBancos(e) &&
            inserirTabelas(e, {conta("C1", "1", "BANCO=999;AGENCIA= "), conta("C2", "2", "BANCO= "),
                               ordcai("C1", "2017-01-05", "", "10"), ordcai("C2", "2017-01-05", "", "10")}),
        qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("MOVIMENTO_BANCO.XML"), MOVIMENTO_BANCO);
    // The file is written in spite of the errors, whereas banco_data() expects the same kinds of
    // error to prevent it.
    QVERIFY(r.gravado);
    QStringList codigos;
    // Code and problem are joined with the code first, so that sorting the texts puts them in code
    // order.
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        codigos << e.tabelaLog().texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                       e.tabelaLog().texto(i, QStringLiteral("problema"));
    codigos.sort(); // the query does not order its accounts
    QCOMPARE(
        codigos,
        QStringList({"MOVIMENTO_BANCO.00001|Código do Banco não pode ser vazio",
                     "MOVIMENTO_BANCO.00002|Código do Banco não encontrado nas Tabela de Bancos do Aplic",
                     "MOVIMENTO_BANCO.00003|Código do Agência não pode ser vazio"}));
}

} // namespace

// No graphical application is created, only a QCoreApplication. The .moc that follows holds the
// meta-object code of the class declared above.
QTEST_GUILESS_MAIN(TstMovimentoCaixaBanco)
#include "tst_movimentocaixabanco.moc"
