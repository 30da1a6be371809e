// CONSIGNACAO.XML: o layout; o período 12 das contas 2188 registradas como extraorçamentárias, numeradas
// de 1; sem período 12, arquivo vazio; saldo nulo como 0.00; a entidade; o arquivo da demonstração.
#include "Consignacao.h"
#include "ContabilReceita.h"
#include "ExecutorGerador.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

// Runs the CONSIGNACAO generator on balances inserted by each case and compares the numbered
// records, the log and whether a file was saved. preparar empties the three source tables and
// fills the account plan; consignacao then inserts the period rows, sets entity and options, and
// runs the generator. That order matters because preparar deletes the balances too. demonstracao
// skips this preparation and reads the data the executor starts with.
const QString ARQUIVO = QStringLiteral("CONSIGNACAO.XML");

// Três contas 2188 (a terceira fora do EXTRA) e uma 2111 registrada.
bool preparar(ExecutorGerador &e)
{
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // The executor starts with data of its own, which demonstracao relies on; left in place, it
    // would mix with the records of the case.
    for (const char *t : {"CONPLA_TCE", "CONPLA_TCE_MES", "EXTRA"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    // The second title has 255 characters, exactly the size of CONS_Descricao, so it must come out
    // whole.
    const QList<QVariantList> plano{{"218810101", "INSS"},
                                    {"218810102", QString(255, QLatin1Char('T'))},
                                    {"218810103", "SINDICATO"},
                                    {"211110101", "SALÁRIOS"}};
    for (const QVariantList &conta : plano)
        if (!e.executar(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO) VALUES (?, ?)"), conta))
            return false;
    // The two conditions are tested apart: 218810103 has the right prefix but no EXTRA row, while
    // 211110101 has the row but not the prefix.
    for (const char *conta : {"218810101", "218810102", "211110101"})
        if (!e.executar(QStringLiteral("INSERT INTO EXTRA (BALCO_TCE) VALUES (?)"), {QLatin1String(conta)}))
            return false;
    return true;
}

// The generator's query has no ORDER BY: the records come in the order the database returns them (which
// can change when a deleted row's space is reused) and are numbered in that order. They are compared
// without their number, sorted, and the numbers as a sequence.
QStringList registrosSemNumero(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas)
        r << l.section(QLatin1Char('|'), 1);
    r.sort();
    return r;
}

QStringList numerosDosRegistros(const QStringList &linhas)
{
    // Not sorted, so the numbers must run 1, 2 in the order written; a gap, a repeat or a swap
    // fails here even though registrosSemNumero lets it pass.
    QStringList r;
    for (const QString &l : linhas)
        r << l.section(QLatin1Char('|'), 0, 0);
    return r;
}

class TstConsignacao : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    void consignacao_data();
    void consignacao();
    void demonstracao();
};

void TstConsignacao::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(registro.vinculado(QStringLiteral("CONSIGNACAO")));
    QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(ARQUIVO)),
             QStringList({"CONS_NumSequencial:I:0", "CONS_Descricao:S:255", "CONS_SaldoExercAnterior:S:17",
                          "CONS_InscricaoExercicio:S:17", "CONS_PagamentoExercicio:S:17",
                          "CONS_CancelamentoExercicio:S:17"}));
    QCOMPARE(colunasSemCorte(e.dados(), ARQUIVO), QStringList());
}

void TstConsignacao::consignacao_data()
{
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("semRegistros");
    QTest::addColumn<QStringList>("balancete"); // MES;UG;BALCO;SALDO_INICIAL;CREDI;DEBIT;SALDO_FINAL
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<bool>("gravado");

    // Same title as the second account in preparar, so the two have to change together.
    const QString longo = QString(255, QLatin1Char('T'));
    // clang-format off
    QTest::newRow("sem período 12: vazio, não gravado") << "1" << false << QStringList{"11;1;218810101;1;2;3;4"} << QStringList{} << false;
    // The result is just as empty as in the case before, but semRegistros turns CkReg on and the
    // file counts as saved.
    QTest::newRow("sem período 12, com arquivos sem registros") << "1" << true << QStringList{} << QStringList{} << true;
    // The text after the last semicolon of the second balance is empty and becomes null, so its
    // SALDO_FINAL is written as 0.00. The amounts leave in the order they were inserted: 800 is
    // CREDI and 900 is DEBIT.
    QTest::newRow("duas contas do EXTRA, numeradas; a terceira e a 2111 não") << "1" << false
        << QStringList{"12;1;218810101;-1200;800;900;-1100", "12;1;218810102;0;10.5;0;", "12;1;218810103;1;1;1;1", "12;1;211110101;1;1;1;1"}
        << QStringList{"1|INSS|-1200.00|800.00|900.00|-1100.00", "2|" + longo + "|0.00|10.50|0.00|0.00"} << true;
    // Numbering counts the records written, so the second account gets number 1 when the first
    // belongs to another entity.
    QTest::newRow("só a entidade da carga") << "2" << false
        << QStringList{"12;1;218810101;1;1;1;1", "12;2;218810102;2;2;2;2"}
        << QStringList{"1|" + longo + "|2.00|2.00|2.00|2.00"} << true;
    // clang-format on
}

void TstConsignacao::consignacao()
{
    QFETCH(QString, entidade);
    QFETCH(bool, semRegistros);
    QFETCH(QStringList, balancete);
    QFETCH(QStringList, registros);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(preparar(e), qPrintable(e.erro()));
    for (const QString &l : balancete) {
        QVariantList v;
        // split keeps empty parts, so each balance text has to give seven values, one per
        // placeholder. An empty part is bound as null, not as an empty string.
        for (const QString &campo : l.split(QLatin1Char(';')))
            v << (campo.isEmpty() ? QVariant() : QVariant(campo));
        QVERIFY2(e.executar(QStringLiteral(
                                "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, "
                                "SALDO_FINAL) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            v),
                 qPrintable(e.erro()));
    }
    // Entity and options reach the generator through the context, so both are set before rodar.
    definirEntidade(e.contexto(), entidade.toInt());
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = semRegistros; });
    const ResultadoGerador r = e.rodar(ARQUIVO, CONSIGNACAO);
    QCOMPARE(registrosSemNumero(TextosGerador::linhas(r.registros)), registrosSemNumero(registros));
    QCOMPARE(numerosDosRegistros(TextosGerador::linhas(r.registros)), numerosDosRegistros(registros));
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList{});
    QCOMPARE(r.gravado, gravado);
    // The saved lines must equal the produced ones, but only when a save is expected; otherwise
    // the flag alone is checked.
    if (gravado)
        QCOMPARE(TextosGerador::linhas(r.gravados), TextosGerador::linhas(r.registros));
}

void TstConsignacao::demonstracao()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // No entity, option or table is changed here, so the single record comes from the executor's
    // initial data.
    const ResultadoGerador r = e.rodar(ARQUIVO, CONSIGNACAO);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.gravados),
             QStringList{"1|CONSIGNAÇÕES - RGPS|-1200.00|800.00|900.00|-1100.00"});
}

} // namespace

QTEST_GUILESS_MAIN(TstConsignacao)
#include "tst_consignacao.moc"
