// As cargas de 2017 da entidade 1 sobre o banco de demonstração: na mensal de janeiro, os arquivos do RPPS e
// da previdência saem gravados, não vazios, sem nenhuma entrada no log, pela tela e sem tela; as
// contribuições devidas e pagas não saem, porque a prefeitura não é a entidade do RPPS. Na carga inicial,
// saem da mesma forma as despesas, os documentos de janeiro, a rentabilidade, o investimento, a política
// anual e os títulos do mês "99". Na mensal de janeiro do instituto de previdência (entidade 5, a do RPPS),
// saem as contribuições devidas e pagas no mês de todas as unidades.
#include "ExecutorGerador.h"
#include "GestaoRPPS.h"
#include "InvestimentosRPPS.h"
#include "PatrimonioPrevidenciaControle.h"
#include "Previdencia.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "TiposCarga.h"
#include "TitulosPublicosRPPS.h"

#include <QFile>
#include <QTest>

#include <functional>

namespace
{

using ListaGeradores = QList<std::pair<QString, std::function<void(ContextoGeracao &)>>>;

// Runs the pension generators through ExecutorGerador against the demonstration database and
// judges the files they leave. One test crosses the kind of load with the generation policy and
// wants files with records and a silent log. The other switches to entity 5 and compares the
// contribution records text by text. In both, the order matters: the executor must be ready, then
// the generators are registered on its data, then the load or the entity is set on its context,
// and rodar comes last.
class TstCargaDemoPrevidencia : public QObject
{
    Q_OBJECT

  private slots:
    void cargas_data();
    void cargas();
    void contribuicoesDoInstituto_data();
    void contribuicoesDoInstituto();
};

void TstCargaDemoPrevidencia::cargas_data()
{
    // The column names and types must match the QFETCH calls in cargas(), because Qt Test looks a
    // column up by its name and aborts on a type mismatch.
    QTest::addColumn<bool>("inicial");
    QTest::addColumn<bool>("semTela");
    // Two kinds of load times two policies give four rows, from "janeiro, formulário" to "inicial,
    // sem tela".
    for (const bool inicial : {false, true})
        for (const bool semTela : {false, true})
            QTest::addRow("%s, %s", inicial ? "inicial" : "janeiro", semTela ? "sem tela" : "formulário")
                << inicial << semTela;
}

void TstCargaDemoPrevidencia::cargas()
{
    QFETCH(bool, inicial);
    QFETCH(bool, semTela);
    // The policy is fixed when the executor is built, so a row needs its own executor. The check
    // that follows leaves the test at once if the executor is not ready, before a generator can
    // run on it.
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);

    // The order here is the order of execution. The amortization detail file has no entry, since
    // no generator is called for it by name; it is looked for after the loop.
    const ListaGeradores mensal{
        {QStringLiteral("PREVIDENCIA_BENEFICIO.XML"), PREVIDENCIA_BENEFICIO},
        {QStringLiteral("PREVIDENCIA_CONTRIBUICAO.XML"), PREVIDENCIA_CONTRIBUICAO},
        {QStringLiteral("PREVIDENCIA_FOLHA_SEGURADO.XML"), PREVIDENCIA_FOLHA_SEGURADO},
        {QStringLiteral("PREVIDENCIA_ORIGEM_RECURSO.XML"), PREVIDENCIA_ORIGEM_RECURSO},
        {QStringLiteral("RPPS_REL_AVALIACAO_INVEST.XML"), RPPS_REL_AVALIACAO_INVEST},
        {QStringLiteral("RPPS_INVESTIMENTO.XML"), RPPS_INVESTIMENTO},
        {QStringLiteral("RPPS_INVESTIMENTO_DOCUMENTO.XML"), RPPS_INVESTIMENTO_DOCUMENTO},
        {QStringLiteral("RPPS_INVESTIMENTO_MOVIMENTACAO.XML"), RPPS_INVESTIMENTO_MOVIMENTACAO},
        {QStringLiteral("RPPS_TITULOS_PUBLICOS.XML"), RPPS_TITULOS_PUBLICOS},
        {QStringLiteral("RPPS_TITULOS_PUBL_CUSTODIANTE.XML"), RPPS_TITULOS_PUBL_CUSTODIANTE},
        {QStringLiteral("RPPS_TITULOS_PUBL_DOCUMENTO.XML"), RPPS_TITULOS_PUBL_DOCUMENTO},
        {QStringLiteral("RPPS_TITULOS_PUBL_MOVIMENTACAO.XML"), RPPS_TITULOS_PUBL_MOVIMENTACAO},
        {QStringLiteral("RPPS_PLANO_AMORTIZACAO.XML"), RPPS_PLANO_AMORTIZACAO},
        {QStringLiteral("RPPS_POLITICA_ANUAL_INVEST.XML"), RPPS_POLITICA_ANUAL_INVEST},
        {QStringLiteral("RPPS_RESPONSAVEL_INVESTIMENTO.XML"), RPPS_RESPONSAVEL_INVESTIMENTO},
        {QStringLiteral("RPPS_RESERVAS_CONSTITUIDAS.XML"), RPPS_RESERVAS_CONSTITUIDAS},
        {QStringLiteral("RPPS_RESULTADO_ATUARIAL.XML"), RPPS_RESULTADO_ATUARIAL},
    };
    // Six of these eight files are also in the monthly list and run the same generator functions,
    // so what differs for them is the load set on the context. RPPS_DESPESAS_ADMINISTRATIVAS and
    // RPPS_INVESTIMENTO_RENTABTOTAL appear in this list alone.
    const ListaGeradores cargaInicial{
        {QStringLiteral("RPPS_DESPESAS_ADMINISTRATIVAS.XML"), RPPS_DESPESAS_ADMINISTRATIVAS},
        {QStringLiteral("RPPS_INVESTIMENTO.XML"), RPPS_INVESTIMENTO},
        {QStringLiteral("RPPS_INVESTIMENTO_DOCUMENTO.XML"), RPPS_INVESTIMENTO_DOCUMENTO},
        {QStringLiteral("RPPS_INVESTIMENTO_RENTABTOTAL.XML"), RPPS_INVESTIMENTO_RENTABTOTAL},
        {QStringLiteral("RPPS_POLITICA_ANUAL_INVEST.XML"), RPPS_POLITICA_ANUAL_INVEST},
        {QStringLiteral("RPPS_TITULOS_PUBLICOS.XML"), RPPS_TITULOS_PUBLICOS},
        {QStringLiteral("RPPS_TITULOS_PUBL_DOCUMENTO.XML"), RPPS_TITULOS_PUBL_DOCUMENTO},
        {QStringLiteral("RPPS_TITULOS_PUBL_MOVIMENTACAO.XML"), RPPS_TITULOS_PUBL_MOVIMENTACAO},
    };
    // There is no else branch: the January rows use the load that the executor starts with. The
    // initial load has to be set before the loop, because the generators receive this same
    // context.
    if (inicial) {
        definirCarga(e.contexto(), {.tipo = CargaInicial});
    }
    for (const auto &[arquivo, gerador] : inicial ? cargaInicial : mensal) {
        // The pair ties the file name to its function by hand, so a new entry must keep both
        // halves in step.
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        // The log is printed before the checks because a failing QVERIFY2 returns from the test
        // with just the file name, and the descriptions that explain the failure would be lost.
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        // A file can be written and still hold no records, so being written is not enough: at
        // least one record is required.
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
    if (!inicial) {
        // The detail is checked by its presence in the load folder alone; its records are not read
        // here.
        QVERIFY(QFile::exists(e.pastaCarga() + QStringLiteral("RPPS_PLANO_AMORTIZACAO_DETALHE.XML")));
        for (const auto &[arquivo, gerador] :
             ListaGeradores{{QStringLiteral("RPPS_CONTRIB_PREVID_DEVIDO.XML"), RPPS_CONTRIB_PREVID_DEVIDO},
                            {QStringLiteral("RPPS_CONTRIB_PREVID_PAGO.XML"), RPPS_CONTRIB_PREVID_PAGO}}) {
            // The expectation is reversed for these two: no file, and no log entry either, so
            // skipping them has to be silent.
            const ResultadoGerador r = e.rodar(arquivo, gerador);
            QVERIFY2(!r.gravado && r.log.isEmpty(), qPrintable(arquivo));
        }
    }
}

void TstCargaDemoPrevidencia::contribuicoesDoInstituto_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QString>("arquivo");
    // One string for each expected record, its fields joined by "|" in the order of the layout.
    QTest::addColumn<QStringList>("registros");
    // clang-format off
    for (const bool semTela : {false, true}) {
        const char *forma = semTela ? "sem tela" : "formulário";
        // In "1|1111111|01|12345.67" the fields are the contribution code, the unit, the month of
        // competence and the value. Two contributions are due, 12345.67 and 23456.78.
        QTest::addRow("devido, %s", forma) << semTela << "RPPS_CONTRIB_PREVID_DEVIDO.XML" << QStringList{"1|1111111|01|12345.67", "2|1111111|01|23456.78"};
        // Of the two due, just code 2 was paid. Its fields go on with the month of payment, the
        // fine, the interest and the principal: 01, 0.00, 0.00 and 23456.78.
        QTest::addRow("pago, %s", forma)   << semTela << "RPPS_CONTRIB_PREVID_PAGO.XML"   << QStringList{"2|1111111|01|01|0.00|0.00|23456.78"};
    }
    // clang-format on
}

void TstCargaDemoPrevidencia::contribuicoesDoInstituto()
{
    QFETCH(bool, semTela);
    QFETCH(QString, arquivo);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    // Must come before rodar: the generator sees the entity through this context, and under the
    // entity of cargas() the same two files are not written.
    definirEntidade(e.contexto(), 5);
    // The function is picked from the file name: what lacks "DEVIDO" falls to the paid generator,
    // so a third file in the table would need its own branch.
    const ResultadoGerador r = e.rodar(arquivo, arquivo.contains(QLatin1String("DEVIDO")) ? RPPS_CONTRIB_PREVID_DEVIDO
                                                                                           : RPPS_CONTRIB_PREVID_PAGO);
    QVERIFY(r.gravado);
    // QTEST compares with the "registros" column of the current row, which is why that column has
    // no QFETCH.
    QTEST(TextosGerador::linhas(r.registros), "registros");
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
}

} // namespace

// Starts a QCoreApplication without a graphical interface, so the rows with the form policy run
// without a display as well.
QTEST_GUILESS_MAIN(TstCargaDemoPrevidencia)
#include "tst_cargademoprevidencia.moc"
