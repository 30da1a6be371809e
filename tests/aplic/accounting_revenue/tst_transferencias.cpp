// TRANSFERENCIA_BANCARIA.XML e TRANSFERENCIA_FINANCEIRA_RLZD.XML: os layouts; as transferências entre contas
// somadas por número, data e contas, o caixa e a origem de outra entidade fora, os erros de banco e agência
// de cada lado; as transferências concedidas e recebidas, o valor negativo, a entidade de tipo 8, a entidade
// sem código do Tribunal, a entidade consigo mesma; o confronto de dezembro com o movimento das contas; e os
// códigos sem tela.
#include "BancosTeste.h"
#include "SistemaArquivos.h"
#include "Transferencias.h"

#include <QDir>
#include <QTest>

namespace
{

// The trailing space is part of the value: the expected bank rows below end with this text in the
// TBANC_Motivo field.
const QString MOTIVO = QStringLiteral("TRANSFERENCIA ENTRE CONTAS ");

// Builds one fixture line; transferencia(1, "C1", "C2", "2017-01-10", "100") gives
// "TRANSFERENCIA|NTRANSF=1;CONTAORIGEM=C1;CONTADESTINO=C2;DTLAN=2017-01-10;VALOR=100". Dates go in
// as yyyy-MM-dd, while the expected rows show dd/MM/yyyy.
QString transferencia(int numero, const QString &origem, const QString &destino, const QString &data,
                      const QString &valor)
{
    return QStringLiteral("TRANSFERENCIA|NTRANSF=%1;CONTAORIGEM=%2;CONTADESTINO=%3;DTLAN=%4;VALOR=%5")
        .arg(numero)
        .arg(origem, destino, data, valor);
}

// The marker %1 appears twice, so the number is also the history text: transfer 2 carries "H2",
// which lets an expected row be traced back to its transfer. The chained arg() calls fill the
// lowest marker left, so their order must follow the numbering.
QString entreEntidades(int numero, int origem, int destino, const QString &data, const QString &valor)
{
    return QStringLiteral(
               "TRANSFENTIDADE|TRANSFENTIDADE=%1;ENTIDADEORIGEM=%2;ENTIDADEDESTINO=%3;DTLAN=%4;VALOR=%5;"
               "HISTO=H%1")
        .arg(numero)
        .arg(origem)
        .arg(destino)
        .arg(data, valor);
}

const QString MOVIMENTO_AUSENTE = QStringLiteral(
    "ERRO|0|Para Dezembro é necessário ter o xml \"MOVIMENTO_CONTA_CONTABIL_TCEMT\" gerado para comparar o "
    "movimento devedor das Transferencias Financerias Concedidas e credor das Transferencias Financeiras "
    "Recebidas.|Gere o Movimento_conta_contabil_TCEMT");
// Expected when the debit of account 35112000000 differs from the total of the type 1 rows; a
// single cent is enough, as in the 150.01 case.
const QString CONCEDIDAS = QStringLiteral(
    "ERRO|0|O movimento contábil devedor de transferências financeiras concedidas (tabela "
    "MOVIMENTO_CONTA_CONTABIL, contas 35112000000) deverá ser igual à soma das transferências financeiras "
    "realizadas deste XML.|Verifique no Modulo Contas se foi concedidas transferencias de valores para outra "
    "entidade.");
const QString RECEBIDAS =
    QStringLiteral("ERRO|0|O movimento contábil devedor de transferências financeiras recebida (tabela "
                   "MOVIMENTO_CONTA_CONTABIL, "
                   "contas 45112000000) deverá ser igual à soma das transferências financeiras recebidas "
                   "deste XML.|Verifique "
                   "no Modulo Contas se foi recebida transferencias de valores de outras entidades.");

// O movimento das contas na pasta da carga: linhas "conta|tipo|débito|crédito"; "MOV" sozinho grava o arquivo
// sem linhas.
void gravarMovimento(ExecutorGerador &e, const QStringList &linhas)
{
    // An empty list leaves the file absent, which December reports as MOVIMENTO_AUSENTE. "MOV"
    // goes on and saves a table without rows, so only the totals can fail.
    if (linhas.isEmpty())
        return;
    TabelaMemoria t({DefCampo::texto(QStringLiteral("ECTCE_Codigo"), 11),
                     DefCampo::texto(QStringLiteral("MCC_Data"), 10),
                     DefCampo::texto(QStringLiteral("TMC_Codigo"), 1),
                     DefCampo::texto(QStringLiteral("MCC_ValorDebito"), 17),
                     DefCampo::texto(QStringLiteral("MCC_ValorCredito"), 17)});
    for (const QString &l : linhas) {
        // The marker has no bars, so it must be skipped before the split: p[1] to p[3] would not
        // exist.
        if (l == QLatin1String("MOV"))
            continue;
        const QStringList p = l.split(QLatin1Char('|'));
        // The date is fixed at the last day of December, the month whose cases supply a movement.
        t.acrescentar({p[0], QStringLiteral("31/12/2017"), p[1], p[2], p[3]});
    }
    t.mesclarAlteracoes();
    QDir().mkpath(e.pastaCarga());
    salvarPacote(t, e.pastaCarga() + QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT.XML"),
                 FormaPacote::XmlUtf8);
}


// Both data-driven tests hand their generator to rodarBancos(), while layouts() and semTela()
// drive an ExecutorGerador directly. The financial test also has to place the account movement on
// disk before the generator runs.
class TstTransferencias : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void bancaria_data();
    void bancaria() { rodarBancos(QStringLiteral("TRANSFERENCIA_BANCARIA.XML"), TRANSFERENCIA_BANCARIA); }
    void financeira_data();
    void financeira();
    void semTela();
};

void TstTransferencias::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Filled by the registration call and queried at the end of the test, where both names must be
    // linked to a generator.
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // Entries read name:type:width, in the order of the fields of an expected row: four for the
    // origin, four for the destination, then date, number, value and reason. A changed order here
    // also shifts the rows in bancaria_data().
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(QStringLiteral("TRANSFERENCIA_BANCARIA.XML"))),
             QStringList({"BCO_CodigoOrigem:S:3", "AGN_CodigoOrigem:S:10", "CCBCO_NumeroOrigem:S:16",
                          "CCBCO_TipoOrigem:S:1", "BCO_CodigoDestino:S:3", "AGN_CodigoDestino:S:10",
                          "CCBCO_NumeroDestino:S:16", "CCBCO_TipoDestino:S:1", "TBANC_Data:S:10",
                          "TBANC_NumSequencial:I:0", "TBANC_Valor:S:17", "TBANC_Motivo:S:255"}));
    // The row "1|15/01/2017|2222222|1|H1|1000.00|2017/01" follows this order: type, date, entity
    // code, number, purpose, value and month.
    QCOMPARE(
        TextosGerador::descreverLayout(e.dados().layout(QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD.XML"))),
        QStringList({"TTRF_Tipo:S:1", "TRFREAL_Data:S:10", "TRFREAL_Cod_Entidade:S:7",
                     "TRFREAL_NumSequencial:I:0", "TRFREAL_Finalidade:S:255", "TRFREAL_Valor:S:17",
                     "TRFREAL_Competencia:S:7"}));
    for (const char *arquivo : {"TRANSFERENCIA_BANCARIA.XML", "TRANSFERENCIA_FINANCEIRA_RLZD.XML"})
        QCOMPARE(colunasSemCorte(e.dados(), QLatin1String(arquivo)), QStringList());
    QVERIFY(registro.vinculado(QStringLiteral("TRANSFERENCIA_BANCARIA")));
    QVERIFY(registro.vinculado(QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD")));
}

void TstTransferencias::bancaria_data()
{
    // Qt Test needs the columns declared before the first newRow().
    colunasBancos();
    // C1 keeps the defaults of conta(), seen in the rows as bank 001, agency 1234 and type 1. C2
    // overrides the bank and the type, so swapped sides would show up in the result.
    const QStringList contas{conta("C1", "12345-6"), conta("C2", "55555-1", "BANCO=104;CLASSPI=4")};
    // The eight fields of origin C1 and destination C2. The closing bar lets a case append date,
    // number, value and reason.
    const QString linha = QStringLiteral("001|1234|12345-6|1|104|1234|55555-1|4|");
    // clang-format off
    QTest::newRow("mesmo número, data e contas: uma linha somada; outra data: outra linha") << "mensal"
        << contas + QStringList{transferencia(1, "C1", "C2", "2017-01-10", "100"), transferencia(1, "C1", "C2", "2017-01-10", "50"), transferencia(1, "C1", "C2", "2017-01-11", "7"), transferencia(2, "C1", "C2", "2017-02-10", "9")}
        << QStringList{linha + "10/01/2017|1|150.00|" + MOTIVO, linha + "11/01/2017|1|7.00|" + MOTIVO} << QStringList{} << true;
    // One reason for exclusion per transfer: 1 has the cash account as destination, 2 has it as
    // origin, and 3 leaves an account of entity 2. With no rows left the final flag is false,
    // although nothing is logged.
    QTest::newRow("caixa de um lado e origem de outra entidade: fora") << "mensal"
        << contas + QStringList{conta("CX", "9", "BALCO=311110100"), conta("C3", "3", "EMPRESA=2"), transferencia(1, "C1", "CX", "2017-01-10", "1"), transferencia(2, "CX", "C1", "2017-01-10", "1"), transferencia(3, "C3", "C1", "2017-01-10", "1")}
        << QStringList{} << QStringList{} << false;
    // The padding fills the layout widths: agency 1234 becomes 10 characters and account 12345-6
    // becomes 16, with the hyphen counted.
    QTest::newRow("zeros à esquerda nos dois lados") << "mensal zeros"
        << contas + QStringList{transferencia(1, "C1", "C2", "2017-01-10", "100")}
        << QStringList{"001|0000001234|00000000012345-6|1|104|0000001234|00000000055555-1|4|10/01/2017|1|100.00|" + MOTIVO} << QStringList{} << true;
    // The errors don't drop the row: it keeps "-", 999 and the blank as they came. The log order
    // is origin first, then the destination's bank and agency. Redefining C2 without CLASSPI
    // brings its type back to 1.
    QTest::newRow("agência só com traço, banco fora da tabela e agência em branco no destino") << "mensal"
        << QStringList{conta("C1", "12345-6", "AGENCIA=-"), conta("C2", "55555-1", "BANCO=999;AGENCIA= "), transferencia(1, "C1", "C2", "2017-01-10", "100")}
        << QStringList{"001|-|12345-6|1|999| |55555-1|1|10/01/2017|1|100.00|" + MOTIVO}
        << QStringList{"ERRO|1|Codigo do Agência não pode ser vazio|" + RESOLVER_CONTA_CORRENTE + " (Conta: 12345-6)", "ERRO|1|Codigo do Banco não encontrado nas Tabela de Bancos do Aplic (Conta: 55555-1)|" + RESOLVER_CONTA_CORRENTE, "ERRO|1|Codigo do Agência não pode ser vazio  (Conta: 55555-1)|" + RESOLVER_CONTA_CORRENTE} << false;
    // A blank bank gives only the "vazio" error, without a second one for a bank missing from the
    // table.
    QTest::newRow("banco vazio na origem") << "mensal"
        << QStringList{conta("C1", "12345-6", "BANCO= "), contas[1], transferencia(1, "C1", "C2", "2017-01-10", "100")}
        << QStringList{" |1234|12345-6|1|104|1234|55555-1|4|10/01/2017|1|100.00|" + MOTIVO}
        << QStringList{"ERRO|1|Codigo do Banco não pode ser vazio (Conta: 12345-6)|" + RESOLVER_CONTA_CORRENTE} << false;
    // clang-format on
}

void TstTransferencias::financeira_data()
{
    colunasBancos();
    // Added after the common columns, so the movement has to be the last value of every row below.
    QTest::addColumn<QStringList>("movimento");
    const QString tipo8 = QStringLiteral("TABEMPRESA|EMPRESA=3;NOME=CONSORCIO;TIPO=8;COD_TCE=3333333");
    const QString semCodigo = QStringLiteral("TABEMPRESA|EMPRESA=4;NOME=FUNDO;TIPO=2");
    // clang-format off
    QTest::newRow("concedida e recebida") << "mensal"
        << QStringList{entreEntidades(1, 1, 2, "2017-01-15", "1000"), entreEntidades(2, 2, 1, "2017-01-20", "200"), entreEntidades(3, 1, 2, "2017-02-20", "9"), entreEntidades(4, 2, 2, "2017-01-20", "8")}
        << QStringList{"1|15/01/2017|2222222|1|H1|1000.00|2017/01", "2|20/01/2017|2222222|2|H2|200.00|2017/01"} << QStringList{} << true << QStringList{};
    // The sign decides the type and the value is written positive: -500 granted by entity 1
    // becomes type 2 with 500.00, and -5 received becomes type 1 with 5.00.
    QTest::newRow("valor negativo troca o tipo") << "mensal"
        << QStringList{entreEntidades(1, 1, 2, "2017-01-15", "-500"), entreEntidades(2, 2, 1, "2017-01-16", "-5")}
        << QStringList{"2|15/01/2017|2222222|1|H1|500.00|2017/01", "1|16/01/2017|2222222|2|H2|5.00|2017/01"} << QStringList{} << true << QStringList{};
    // Transfer 1, granted to entity 3, gives no row; transfer 2, received from it, is expected as
    // type 2 with code 3333333.
    QTest::newRow("entidade de tipo 8 fora nas duas partes") << "mensal"
        << QStringList{tipo8, entreEntidades(1, 1, 3, "2017-01-15", "10"), entreEntidades(2, 3, 1, "2017-01-15", "10")}
        << QStringList{"2|15/01/2017|3333333|2|H2|10.00|2017/01"} << QStringList{} << true << QStringList{};
    // The row stays with an empty code field, and the error quotes the internal number 4 because
    // there is no Tribunal code to show.
    QTest::newRow("entidade sem código do Tribunal") << "mensal"
        << QStringList{semCodigo, entreEntidades(1, 1, 4, "2017-01-15", "10")}
        << QStringList{"1|15/01/2017||1|H1|10.00|2017/01"} << QStringList{"ERRO|1|Codigo da Entidade(TCE MT) não foi encontrado (Entidade VORN: 4)|Módulo TCE-MT > Configurações > Entidade"} << false << QStringList{};
    // Entity 1 is both origin and destination, so the transfer matches both parts and its number 1
    // repeats under types 1 and 2.
    QTest::newRow("a entidade consigo mesma: uma linha em cada parte") << "mensal"
        << QStringList{entreEntidades(1, 1, 1, "2017-01-15", "10")}
        << QStringList{"1|15/01/2017|1111111|1|H1|10.00|2017/01", "2|15/01/2017|1111111|1|H1|10.00|2017/01"} << QStringList{} << true << QStringList{};
    // A missing file counts as zero movement: 100 granted against 0 adds CONCEDIDAS, while nothing
    // received against 0 adds no error.
    QTest::newRow("dezembro sem o movimento: o arquivo e os totais") << "dezembro"
        << QStringList{entreEntidades(1, 1, 2, "2017-12-15", "100")}
        << QStringList{"1|15/12/2017|2222222|1|H1|100.00|2017/12"} << QStringList{MOVIMENTO_AUSENTE, CONCEDIDAS} << false << QStringList{};
    QTest::newRow("dezembro sem transferências nem movimento: só o arquivo") << "dezembro"
        << QStringList{} << QStringList{} << QStringList{MOVIMENTO_AUSENTE} << false << QStringList{};
    // Only the first movement line may count. Adding the 7.00 of type 3 or the 9.00 of the
    // ten-digit account would break the match with 100 + 50 = 150.00.
    QTest::newRow("dezembro: 100 e 50 contra 150.00") << "dezembro"
        << QStringList{entreEntidades(1, 1, 2, "2017-12-15", "100"), entreEntidades(2, 1, 2, "2017-12-16", "50")}
        << QStringList{"1|15/12/2017|2222222|1|H1|100.00|2017/12", "1|16/12/2017|2222222|2|H2|50.00|2017/12"} << QStringList{} << true
        << QStringList{"35112000000|2|150.00|0.00", "35112000000|3|7.00|0.00", "3511200000|2|9.00|0.00"};
    QTest::newRow("dezembro: 100 e 50 contra 150.01") << "dezembro"
        << QStringList{entreEntidades(1, 1, 2, "2017-12-15", "100"), entreEntidades(2, 1, 2, "2017-12-16", "50")}
        << QStringList{"1|15/12/2017|2222222|1|H1|100.00|2017/12", "1|16/12/2017|2222222|2|H2|50.00|2017/12"} << QStringList{CONCEDIDAS} << false
        << QStringList{"35112000000|2|150.01|0.00"};
    // The totals use the type after the sign is applied: -500 becomes a received 500.00 and is
    // matched with the credit of 45112000000. The granted side stays at zero on both ends.
    QTest::newRow("dezembro: concedida negativa conta nas recebidas") << "dezembro"
        << QStringList{entreEntidades(1, 1, 2, "2017-12-15", "-500")}
        << QStringList{"2|15/12/2017|2222222|1|H1|500.00|2017/12"} << QStringList{} << true
        << QStringList{"45112000000|2|0.00|500.00"};
    // "MOV" provides a file without rows, so there is no missing-file error, only 30.00 received
    // against 0.
    QTest::newRow("dezembro: recebida sem movimento") << "dezembro"
        << QStringList{entreEntidades(1, 2, 1, "2017-12-15", "30")}
        << QStringList{"2|15/12/2017|2222222|1|H1|30.00|2017/12"} << QStringList{RECEBIDAS} << false
        << QStringList{"MOV"};
    // clang-format on
}

void TstTransferencias::financeira()
{
    // Fetched here because the callback needs it. The capture by reference holds as long as the
    // callback runs inside the rodarBancos() call, while this local is alive.
    QFETCH(QStringList, movimento);
    rodarBancos(QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD.XML"), TRANSFERENCIA_FINANCEIRA_RLZD,
                [&](ExecutorGerador &e) { gravarMovimento(e, movimento); }, true);
}

// Sem tela: "Código" e "Módulo" acentuados, as entradas com os códigos dos dois arquivos.
void TstTransferencias::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Bank 999 on C2 provokes the bank error, and the December transfer provokes the two financial
    // ones, since no movement file is saved in this test.
    QVERIFY2(prepararBancos(e) && inserirTabelas(e, {conta("C1", "1"), conta("C2", "2", "BANCO=999"),
                                                     transferencia(1, "C1", "C2", "2017-12-10", "100"),
                                                     entreEntidades(1, 1, 2, "2017-12-15", "100")}),
             qPrintable(e.erro()));
    configurarCarga(e.contexto(), QStringLiteral("dezembro"));
    // Both runs write to the log of the same executor, so their order fixes the positions checked
    // below: the bank entry at 0, the financial ones at 1 and 2.
    e.rodar(QStringLiteral("TRANSFERENCIA_BANCARIA.XML"), TRANSFERENCIA_BANCARIA);
    e.rodar(QStringLiteral("TRANSFERENCIA_FINANCEIRA_RLZD.XML"), TRANSFERENCIA_FINANCEIRA_RLZD);
    const TabelaMemoria &log = e.tabelaLog();
    QStringList codigos;
    for (int i = 0; i < log.quantidade(); ++i)
        codigos << log.texto(i, QStringLiteral("erro"));
    // Comparing the full list first also protects the lookups that follow: QCOMPARE leaves the
    // test on a mismatch, so entry 2 is read only when three entries exist.
    QCOMPARE(codigos, QStringList({"TRANSFERENCIA_BANCARIA.00005", "TRANSFERENCIA_FINANCEIRA_RLZD.00001",
                                   "TRANSFERENCIA_FINANCEIRA_RLZD.00003"}));
    QVERIFY(log.texto(0, QStringLiteral("problema")).startsWith(QStringLiteral("Código do Banco")));
    QVERIFY(log.texto(2, QStringLiteral("solucao")).startsWith(QStringLiteral("Verifique no Módulo Contas")));
}

} // namespace

QTEST_GUILESS_MAIN(TstTransferencias)
#include "tst_transferencias.moc"
