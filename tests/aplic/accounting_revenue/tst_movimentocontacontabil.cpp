// MOVIMENTO_CONTA_CONTABIL_TCEMT.XML: o layout, os oito níveis de cada linha do diário nas peças de
// planejamento, na carga inicial e na mensal, as datas com e sem a opção de fim de período, o tipo de
// movimento, as contas fora do plano, as duplicadas (e o CONTA_DUPLICADA.TXT do modo desenvolvedor), a
// entidade, o erro de dezembro sem encerramento; o que muda sem tela; e o arquivo da demonstração.
#include "ContabilReceita.h"
#include "DiarioTeste.h"
#include "ExecutorGerador.h"
#include "MovimentoContaContabil.h"
#include "PlanoTeste.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QFile>
#include <QTest>

namespace {

// Runs the generator bound to MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO against a small chart of
// accounts and a few journal lines, then compares records, log and saved file with literal
// expectations. Each test builds its own ExecutorGerador, so plan, journal and options don't carry
// over between cases. The usual path is to prepare the plan, insert journal lines, set the load
// and options on the context, and only then call rodar. The result keeps generated records apart
// from saved ones, because an error can block the file after the records were built. The
// demonstration test skips the preparation and runs on the data already present.
const QString ARQUIVO_MOVIMENTO = QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT.XML");
// The parts split by bars are the severity, a number filled in through arg, the message and the
// menu path. The December tests fill %1 with 8.
const QString ENCERRAMENTO = QStringLiteral(
    "ERRO|%1|É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento do Exercício\" "
    "para esta carga|Módulo Diário > Lançto Final > Encerramento");

// Contas pequenas: 111 sob 11 sob 1; 31 e 41 nos grupos 3 e 4; 51 cujo ancestral 5 não está no plano.
bool prepararPlanoMovimento(ExecutorGerador &e)
{
    // Registration comes before the deletes and inserts, so the generator is bound by the time a
    // test calls rodar. A false return leaves the cause in e.erro(), which the callers print.
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // Both tables are emptied because demonstracao gets records without inserting anything, so
    // rows exist beforehand. Left in place, they would mix with the few lines of each case and
    // break the exact comparisons.
    for (const char *t : {"CONDIA_TCE", "CONPLA_TCE"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    // Each entry is an account, then its ancestors from the top down: "111=1,11" puts 111 under 11
    // under 1. One journal line on 111 therefore yields records for 1, 11 and 111.
    return inserirPlano(e, {"1", "11=1", "111=1,11", "3", "31=3", "4", "41=4", "51=5"});
}

// Qt Test runs the private slots in declaration order and feeds each slot the rows of the slot
// with the same name plus _data. A renamed test must keep that pair in step, or its QFETCH finds
// no data.
class TstMovimentoContaContabil : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    void movimento_data();
    void movimento();
    void contasDuplicadas();
    void semTela();
    void demonstracao_data();
    void demonstracao();
};

void TstMovimentoContaContabil::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(registro.vinculado(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO")));
    // Each entry is name, type and width, in file order, and the records in the other tests follow
    // the same order. The width 11 is just enough for 11111190201, the longest account used here.
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(ARQUIVO_MOVIMENTO)),
             QStringList({"ECTCE_Codigo:S:11", "MCC_Data:S:10", "TMC_Codigo:S:1", "MCC_ValorDebito:S:17",
                          "MCC_ValorCredito:S:17"}));
    QCOMPARE(colunasSemCorte(e.dados(), ARQUIVO_MOVIMENTO), QStringList());
}

// A journal line holds, among other fields, the entity second, then date, entry type, account,
// debit and credit, with optional NAME=value parts at the end. In the first case the 100 on 111 is
// repeated on 1, 11 and 111, the 9.14-03 line is counted, and the type 10 line of 5 January is
// left out.
void TstMovimentoContaContabil::movimento_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("fimDoPeriodo");
    QTest::addColumn<QStringList>("linhasDiario");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // clang-format off
    QTest::newRow("inicial: cada nível da conta, na data de abertura") << "inicial" << "1" << true
        << QStringList{"1;1;1;2016-12-31;1;111;100;;A", "2;1;1;2016-12-31;0;31;;40;B;EVENTO=9.14-03", "3;1;2;2017-01-05;10;111;7;7;C"}
        << QStringList{"1|01/01/2017|1|100.00|0.00", "11|01/01/2017|1|100.00|0.00", "111|01/01/2017|1|100.00|0.00", "3|01/01/2017|1|0.00|40.00", "31|01/01/2017|1|0.00|40.00"}
        << QStringList{} << true;
    // The line is dated 2017-01-01 but the records say 31/12/2016: in the opening load the date
    // comes from the load settings, not from the journal line.
    QTest::newRow("inicial: abertura em 31/12 do ano anterior") << "inicial-final" << "1" << true
        << QStringList{"1;1;1;2017-01-01;1;11;10;;A"}
        << QStringList{"1|31/12/2016|1|10.00|0.00", "11|31/12/2016|1|10.00|0.00"}
        << QStringList{} << true;
    // Events 0.I.0001 and 0.I.0005 count, giving debit 10 and credit 1. The 5 of event 0.I.0003
    // stays out; otherwise the debit would be 15.
    QTest::newRow("planejamento: só os eventos de abertura do orçamento") << "planejamento" << "1" << true
        << QStringList{"1;1;1;2017-01-01;2;11;10;;A;EVENTO=0.I.0001", "2;1;1;2017-01-01;2;11;5;;B;EVENTO=0.I.0003", "3;1;1;2017-01-01;2;11;;1;C;EVENTO=0.I.0005"}
        << QStringList{"1|01/01/2017|1|10.00|1.00", "11|01/01/2017|1|10.00|1.00"}
        << QStringList{} << true;
    // With one date for the whole month both lines fall on the same key, so debits add up to 10 +
    // 20 = 30.
    QTest::newRow("mensal com a opção: o mês num dia só") << "mensal" << "1" << true
        << QStringList{"1;1;1;2017-01-10;10;111;10;;A", "2;1;2;2017-01-20;10;111;20;5;B"}
        << QStringList{"1|31/01/2017|2|30.00|5.00", "11|31/01/2017|2|30.00|5.00", "111|31/01/2017|2|30.00|5.00"}
        << QStringList{} << true;
    // The date is part of the key, so without the option the two days stay apart. The records come
    // ordered by date first and by account within it.
    QTest::newRow("mensal sem a opção: um dia por linha") << "mensal" << "1" << false
        << QStringList{"1;1;1;2017-01-10;10;11;10;;A", "2;1;2;2017-01-20;10;11;20;5;B"}
        << QStringList{"1|10/01/2017|2|10.00|0.00", "11|10/01/2017|2|10.00|0.00", "1|20/01/2017|2|20.00|5.00", "11|20/01/2017|2|20.00|5.00"}
        << QStringList{} << true;
    // Only line A survives, and its reversal mark turns movement type 2 into 6. If the other four
    // lines were counted, the debit would be 20 instead of 10.
    QTest::newRow("mensal: estorno, tipos fora do mês, 9.14-03 e outro mês") << "mensal" << "1" << true
        << QStringList{"1;1;1;2017-01-10;10;11;10;;A;ESTORNO=S", "2;1;1;2017-01-10;2;11;1;;B", "3;1;1;2017-01-10;32;11;2;;C", "4;1;1;2017-01-10;10;11;3;;D;EVENTO=9.14-03", "5;1;1;2017-02-10;10;11;4;;E"}
        << QStringList{"1|31/01/2017|6|10.00|0.00", "11|31/01/2017|6|10.00|0.00"}
        << QStringList{} << true;
    // Account 51 yields just its own record, since its ancestor 5 is not in the plan, and 77,
    // absent from the plan, yields nothing and no log entry. The output follows account order, not
    // journal order.
    QTest::newRow("mensal: grupos 3 e 4 e conta sem ancestral no plano") << "mensal" << "1" << true
        << QStringList{"1;1;1;2017-01-10;10;41;1;;A", "2;1;1;2017-01-10;10;31;;1;B", "3;1;1;2017-01-10;10;51;2;;C", "4;1;1;2017-01-10;10;77;2;;D"}
        << QStringList{"3|31/01/2017|2|0.00|1.00", "31|31/01/2017|2|0.00|1.00", "4|31/01/2017|2|1.00|0.00", "41|31/01/2017|2|1.00|0.00", "51|31/01/2017|2|2.00|0.00"}
        << QStringList{} << true;
    // Both lines give the same keys, and the value 1.00 of entity 1 is kept, neither 5.00 nor the
    // sum 6.00. Entity 2 was inserted first, so insertion order does not decide which one wins.
    QTest::newRow("entidade 0: a primeira entidade de cada chave") << "mensal" << "0" << true
        << QStringList{"1;2;1;2017-01-10;10;11;5;;A", "2;1;1;2017-01-10;10;11;1;;B"}
        << QStringList{"1|31/01/2017|2|1.00|0.00", "11|31/01/2017|2|1.00|0.00"}
        << QStringList{} << true;
    QTest::newRow("entidade 2: só as suas linhas") << "mensal" << "2" << true
        << QStringList{"1;2;1;2017-01-10;10;11;5;;A", "2;1;1;2017-01-10;10;11;1;;B"}
        << QStringList{"1|31/01/2017|2|5.00|0.00", "11|31/01/2017|2|5.00|0.00"}
        << QStringList{} << true;
    // The records are still generated although the error blocks saving, which is why the expected
    // list is filled while the last column is false.
    QTest::newRow("dezembro sem encerramento: erro") << "dezembro" << "1" << true
        << QStringList{"1;1;1;2017-12-10;10;11;5;;A"}
        << QStringList{"1|31/12/2017|2|5.00|0.00", "11|31/12/2017|2|5.00|0.00"}
        << QStringList{ENCERRAMENTO.arg(8)} << false;
    // Entry type 33 becomes movement type 3. The type is part of the key, so each account has two
    // records, and having both types satisfies the December check.
    QTest::newRow("dezembro com encerramento IE 33") << "dezembro" << "1" << true
        << QStringList{"1;1;1;2017-12-10;10;11;5;;A", "2;1;2;2017-12-31;33;11;;5;B"}
        << QStringList{"1|31/12/2017|2|5.00|0.00", "1|31/12/2017|3|0.00|5.00", "11|31/12/2017|2|5.00|0.00", "11|31/12/2017|3|0.00|5.00"}
        << QStringList{} << true;
    // The same entry type 33 gives movement type 2 here because of the event and group. No type 3
    // record is left, so the closing error appears even though the line is of type 33.
    QTest::newRow("dezembro: 8.13-24A do grupo 3 é movimento do mês") << "dezembro" << "1" << true
        << QStringList{"1;1;1;2017-12-31;33;11;;5;B;EVENTO=8.13-24A;GRUPO=3"}
        << QStringList{"1|31/12/2017|2|0.00|5.00", "11|31/12/2017|2|0.00|5.00"}
        << QStringList{ENCERRAMENTO.arg(8)} << false;
    // clang-format on
}

void TstMovimentoContaContabil::movimento()
{
    QFETCH(QString, carga);
    QFETCH(QString, entidade);
    QFETCH(bool, fimDoPeriodo);
    QFETCH(QStringList, linhasDiario);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararPlanoMovimento(e) && inserirLinhas(e, linhasDiario), qPrintable(e.erro()));
    configurarCarga(e.contexto(), carga);
    definirEntidade(e.contexto(), entidade.toInt());
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckData31 = fimDoPeriodo; });

    const ResultadoGerador r = e.rodar(ARQUIVO_MOVIMENTO, MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO);
    // Generated records are compared in all cases, including those where the file is refused; the
    // saved ones are checked further down only when a file is expected.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    if (gravado)
        QCOMPARE(TextosGerador::linhas(r.gravados), registros);
    // These cases don't set FazDEBUG, which contasDuplicadas turns on before it expects this file.
    QVERIFY(!QFile::exists(e.pastaCarga() + QStringLiteral("CONTA_DUPLICADA.TXT")));
}

// Uma conta igual em dois níveis dá a mesma chave duas vezes: fica a primeira, e o modo desenvolvedor lista
// as ignoradas na pasta da carga, ao lado dos outros arquivos da geração (não na pasta de saída acima dela).
void TstMovimentoContaContabil::contasDuplicadas()
{
    // The seven accounts from 1 to 11111190201 have to fill eight levels, so the last account
    // comes up twice. Seven records are saved, each with 1234.50, and the repeat is dropped rather
    // than added, which would give 2469.00.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(
        prepararPlanoMovimento(e) &&
            inserirPlano(e, {"11111=1,11,111", "1111119=1,11,111,11111", "111111902=1,11,111,11111,1111119",
                             "11111190201=1,11,111,11111,1111119,111111902"}) &&
            inserirLinhas(e, {"1;1;1;2017-01-10;10;11111190201;1234.5;;A"}),
        qPrintable(e.erro()));
    // Must be set before rodar, which writes the list of duplicates during the run. No load is
    // configured here, so the executor's defaults supply the date 31/01/2017 and movement type 2.
    e.contexto().FazDEBUG = true;
    const ResultadoGerador r = e.rodar(ARQUIVO_MOVIMENTO, MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO);
    QCOMPARE(TextosGerador::linhas(r.gravados),
             QStringList({"1|31/01/2017|2|1234.50|0.00", "11|31/01/2017|2|1234.50|0.00",
                          "111|31/01/2017|2|1234.50|0.00", "11111|31/01/2017|2|1234.50|0.00",
                          "1111119|31/01/2017|2|1234.50|0.00", "111111902|31/01/2017|2|1234.50|0.00",
                          "11111190201|31/01/2017|2|1234.50|0.00"}));
    QVERIFY(!QFile::exists(e.pastaSaida() + QStringLiteral("CONTA_DUPLICADA.TXT")));
    QFile f(e.pastaCarga() + QStringLiteral("CONTA_DUPLICADA.TXT"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The account is written with its dotted mask and the amounts with a decimal comma, each
    // right-aligned in 15 characters after the colon. The saved record has the same amount as
    // 1234.50.
    QCOMPARE(f.readAll(),
             QByteArray("1.1.1.11.19.02.01 - Debito:       1.234,50 - Credito:           0,00\r\n"));
    // The form's labels: cleared at the start, then each account as it is written, and the duplicate count.
    const QStringList &mov = e.notificador().rotulosContaMovimento;
    // Taking away the initial empty entry leaves eight labels, one for each level, although only
    // seven records are saved: the repeated account is announced too.
    QCOMPARE(mov.size(), 9);
    QCOMPARE(mov.first(), QString());
    QCOMPARE(mov.last(), QStringLiteral(" Inserindo Conta: 1.1.1.11.19.02.01"));
    QCOMPARE(e.notificador().rotulosContaDuplicada,
             QStringList{QStringLiteral("1 Conta Ignorada duplicada - Conta: 1.1.1.11.19.02.01")});
}

// Sem tela: o evento 9.14-03 conta, a data é a da linha mesmo com a opção marcada, o erro de dezembro leva o
// código e o título e não impede o arquivo.
void TstMovimentoContaContabil::semTela()
{
    // The policy is given at construction, so the whole run follows it. The same 9.14-03 event is
    // left out of the monthly load when the form's policy is in use.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararPlanoMovimento(e) && inserirLinhas(e, {"1;1;1;2017-12-10;10;11;5;;A;EVENTO=9.14-03"}),
             qPrintable(e.erro()));
    configurarCarga(e.contexto(), QStringLiteral("dezembro"));
    e.contexto().FazDEBUG = true;
    const ResultadoGerador r = e.rodar(ARQUIVO_MOVIMENTO, MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO);
    // Comparing the saved records proves that the file was written despite the error in the log;
    // under the form's policy the same error leaves the file unsaved.
    QCOMPARE(TextosGerador::linhas(r.gravados),
             QStringList({"1|10/12/2017|2|5.00|0.00", "11|10/12/2017|2|5.00|0.00"}));
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList{ENCERRAMENTO.arg(8)});
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")),
             QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT.00001"));
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("descricao")), QStringLiteral("Encerramento"));
    QVERIFY(e.notificador().rotulosContaMovimento.isEmpty());
}

// The upper levels can be checked by hand. In January 111110100 and 111111900 debit 300 + 350 =
// 650 and credit 100 + 1800 = 1900, the totals shown on 111110000. Over the first-level accounts,
// debits and credits both reach 3650.
void TstMovimentoContaContabil::demonstracao_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QStringList>("registros");
    // clang-format off
    QTest::newRow("janeiro") << "mensal" << QStringList{"100000000|31/01/2017|2|650.00|1900.00", "110000000|31/01/2017|2|650.00|1900.00", "111000000|31/01/2017|2|650.00|1900.00", "111110000|31/01/2017|2|650.00|1900.00", "111110100|31/01/2017|2|300.00|100.00", "111111900|31/01/2017|2|350.00|1800.00", "111111902|31/01/2017|2|350.00|1800.00", "200000000|31/01/2017|2|1500.00|0.00", "210000000|31/01/2017|2|1500.00|0.00", "213000000|31/01/2017|2|1500.00|0.00", "213110000|31/01/2017|2|1500.00|0.00", "213110100|31/01/2017|2|1500.00|0.00", "400000000|31/01/2017|2|0.00|250.00", "410000000|31/01/2017|2|0.00|250.00", "419000000|31/01/2017|2|0.00|250.00", "419210000|31/01/2017|2|0.00|250.00", "419210600|31/01/2017|2|0.00|250.00", "419210601|31/01/2017|2|0.00|250.00", "600000000|31/01/2017|2|1500.00|0.00", "620000000|31/01/2017|2|1500.00|0.00", "622000000|31/01/2017|2|1500.00|0.00", "622110000|31/01/2017|2|1500.00|0.00", "800000000|31/01/2017|2|0.00|1500.00", "820000000|31/01/2017|2|0.00|1500.00", "822000000|31/01/2017|2|0.00|1500.00", "822110000|31/01/2017|2|0.00|1500.00"};
    // Accounts 111000000 and 115000000 add 10000 + 3000 to the 13000 of 110000000, and the credit
    // on 200000000 balances it.
    QTest::newRow("inicial") << "inicial" << QStringList{"100000000|01/01/2017|1|13000.00|0.00", "110000000|01/01/2017|1|13000.00|0.00", "111000000|01/01/2017|1|10000.00|0.00", "111110000|01/01/2017|1|10000.00|0.00", "111111900|01/01/2017|1|10000.00|0.00", "111111902|01/01/2017|1|10000.00|0.00", "115000000|01/01/2017|1|3000.00|0.00", "115610000|01/01/2017|1|3000.00|0.00", "115610100|01/01/2017|1|3000.00|0.00", "200000000|01/01/2017|1|0.00|13000.00", "230000000|01/01/2017|1|0.00|13000.00", "237000000|01/01/2017|1|0.00|13000.00", "237110000|01/01/2017|1|0.00|13000.00", "237110100|01/01/2017|1|0.00|13000.00"};
    QTest::newRow("planejamento") << "planejamento" << QStringList{"500000000|01/01/2017|1|50000.00|0.00", "520000000|01/01/2017|1|50000.00|0.00", "521000000|01/01/2017|1|50000.00|0.00", "521110000|01/01/2017|1|50000.00|0.00", "600000000|01/01/2017|1|0.00|50000.00", "620000000|01/01/2017|1|0.00|50000.00", "621000000|01/01/2017|1|0.00|50000.00", "621100000|01/01/2017|1|0.00|50000.00"};
    // clang-format on
}

// O diário de demonstração da prefeitura sai gravado e sem ocorrências nas três cargas.
void TstMovimentoContaContabil::demonstracao()
{
    QFETCH(QString, carga);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // Only registration is needed here. Calling prepararPlanoMovimento would empty the tables
    // whose rows this test relies on.
    registrarGeradoresContabilReceita(e.dados(), registro);
    configurarCarga(e.contexto(), carga);
    const ResultadoGerador r = e.rodar(ARQUIVO_MOVIMENTO, MOVIMENTO_CONTA_CONTABIL_TCEMT_NOVO);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.gravados), registros);
}

} // namespace

// Starts a QCoreApplication, so no display is needed; the form's labels are read from the notifier
// instead. The .moc include that follows is required because a Q_OBJECT class is declared in a
// .cpp file.
QTEST_GUILESS_MAIN(TstMovimentoContaContabil)
#include "tst_movimentocontacontabil.moc"
