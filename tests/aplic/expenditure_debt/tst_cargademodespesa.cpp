// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: os arquivos de empenho,
// de liquidação, de pagamento, de notas fiscais, de restos a pagar, de adiantamento, de retenção, de diárias e
// de dívida ativa e pública saem gravados, não vazios, sem nenhuma entrada no log, pela tela e sem tela
// (remessa-lote); os dois vetados e o de bilhetes de passagem não gravam nada; a carga inicial inscreve os
// restos a pagar e informa as inscrições de dívida ativa dos anos anteriores, as execuções, as dívidas
// públicas inscritas até 1º de janeiro e os seus saldos.
#include "Adiantamentos.h"
#include "Diarias.h"
#include "DespesaDivida.h"
#include "DividaAtiva.h"
#include "DividaPublica.h"
#include "Empenhos.h"
#include "ExecutorGerador.h"
#include "Liquidacoes.h"
#include "NotaFiscal.h"
#include "Pagamentos.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "RestosPagar.h"
#include "Retencoes.h"
#include "TiposCarga.h"

#include <QFile>
#include <QTest>

#include <functional>

namespace {

// One slot does the whole job, once per data row: it builds an executor under that row's policy,
// runs the monthly list, then the list that must stay silent, and finally switches the same
// executor's context to the initial load. The order counts, because nothing sets the load type
// back afterwards.
class TstCargaDemoDespesa : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura_data();
    void janeiroDaPrefeitura();
};

void TstCargaDemoDespesa::janeiroDaPrefeitura_data()
{
    QTest::addColumn<bool>("semTela");
    // The flag picks the policy: false runs under PoliticaGeracao::formulario(), true under
    // PoliticaGeracao::semTela(). There is no column for an expected result, since both rows must
    // meet the same conditions.
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

// A failed check leaves the slot at once, so the first bad file hides the result of those after it
// in that row. The other row still runs, with an executor of its own.
void TstCargaDemoDespesa::janeiroDaPrefeitura()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // The registro filled here is not read again in this slot; the call matters for what it does
    // to e.dados(). The layouts test of the diárias makes the same call before it asks for
    // dados.layout().
    registrarGeradoresDespesaDivida(e.dados(), registro);
    // QFile::copy does not overwrite: it returns false when the target exists, so this loop also
    // demands that the reference folder does not hold these tables yet. The table name is appended
    // directly, so both folder paths have to end in a separator.
    for (const char *tabela : {"SUBELEMENTO_DESPESA.xml", "ESPECIFICACAO_RECEITA.xml", "CARGO_FUNCAO_PESSOAL.xml"})
        QVERIFY(QFile::copy(aplicFonte("/db/referencia/") + QLatin1String(tabela),
                            e.pastaReferencia() + QLatin1String(tabela)));

    // The list keeps its order, and the generators run in that order on one executor. The name in
    // each pair is both the file handed to rodar and the text shown when a check fails, so a name
    // paired with the wrong function would mislead on both counts.
    const QList<std::pair<QString, std::function<void(ContextoGeracao &)>>> geradores{
        {QStringLiteral("EMPENHO.XML"), EMPENHO},
        {QStringLiteral("EMPENHO_SUBFUNCAO.XML"), EMPENHO_SUBFUNCAO},
        {QStringLiteral("EMPENHO_OBRA_PROJETO.XML"), EMPENHO_OBRA_PROJETO},
        {QStringLiteral("ANULACAO_EMPENHO.XML"), ANULACAO_EMPENHO},
        {QStringLiteral("LIQUIDACAO_EMPENHO.XML"), LIQUIDACAO_EMPENHO},
        {QStringLiteral("ITEM_LIQUIDACAO_EMPENHO.XML"), ITEM_LIQUIDACAO_EMPENHO},
        {QStringLiteral("ANULACAO_LIQUIDACAO_EMPENHO.XML"), ANULACAO_LIQUIDACAO_EMPENHO},
        {QStringLiteral("ADIANTAMENTO.XML"), ADIANTAMENTO},
        {QStringLiteral("DEVOLUCAO_ADIANTAMENTO.XML"), DEVOLUCAO_ADIANTAMENTO},
        {QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO.XML"), PRESTACAO_CONTAS_ADIANTAMENTO},
        {QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC.XML"), PRESTACAO_CONTAS_ADIANT_DOC},
        {QStringLiteral("DESCONTO_LIQUIDADO.XML"), DESCONTO_LIQUIDADO},
        {QStringLiteral("DESCONTO_LIQUIDADO_PAGO.XML"), DESCONTO_LIQUIDADO_PAGO},
        {QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD.XML"), ANULACAO_ESTORNO_DESC_LIQUIDAD},
        {QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML"), ANULACAO_ESTORNO_DESC_LIQ_PAGO},
        {QStringLiteral("SOLICITACAO.XML"), SOLICITACAO},
        {QStringLiteral("DIARIA.XML"), DIARIA},
        {QStringLiteral("ANULACAO_ESTORNO_DIARIA.XML"), ANULACAO_ESTORNO_DIARIA},
        {QStringLiteral("PRESTACAO_CONTAS_DIARIA.XML"), PRESTACAO_CONTAS_DIARIA},
        {QStringLiteral("ANULACAO_PAGAMENTO_EMPENHO.XML"), ANULACAO_PAGAMENTO_EMPENHO},
        {QStringLiteral("PAGAMENTO_EMPENHO.XML"), PAGAMENTO_EMPENHO},
        {QStringLiteral("PAGAMENTO_EMPENHO_DOCUMENTO.XML"), PAGAMENTO_EMPENHO_DOCUMENTO},
        {QStringLiteral("PAGAMENTO_EMPENHO_LIQUIDACAO.XML"), PAGAMENTO_EMPENHO_LIQUIDACAO},
        {QStringLiteral("RECIBO_PAGTO_EVENTUAL.XML"), RECIBO_PAGTO_EVENTUAL},
        {QStringLiteral("NOTA_FISCAL.XML"), NOTA_FISCAL},
        {QStringLiteral("MOVIMENTO_RESTO_PAGAR.XML"), MOVIMENTO_RESTO_PAGAR},
        {QStringLiteral("ITEM_RESTO_PAGAR_NAO_PROCESSAD.XML"), ITEM_RESTO_PAGAR_NAO_PROCESSAD},
        {QStringLiteral("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML"), BAIXA_DIV_ATIVA_NAO_TRIBUT},
        {QStringLiteral("BAIXA_DIV_ATIVA_TRIBUT.XML"), BAIXA_DIV_ATIVA_TRIBUT},
        {QStringLiteral("EXECUCAO_DIV_ATIVA_NAO_TRIBUT.XML"), EXECUCAO_DIV_ATIVA_NAO_TRIBUT},
        {QStringLiteral("EXECUCAO_DIV_ATIVA_TRIBUTARIA.XML"), EXECUCAO_DIV_ATIVA_TRIBUTARIA},
        {QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML"), INSCRICAO_DIV_ATIVA_NAO_TRIBUT},
        {QStringLiteral("INSCRICAO_DIV_ATIVA_TRIBUT.XML"), INSCRICAO_DIV_ATIVA_TRIBUT},
        {QStringLiteral("DIVIDA_PUBLICA.XML"), DIVIDA_PUBLICA},
        {QStringLiteral("MOVIMENTO_DIVIDA_PUBLICA.XML"), MOVIMENTO_DIVIDA_PUBLICA},
    };
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        // The entries are printed before the checks because QVERIFY2 returns from the slot;
        // printed later, a failure would show the file name and not the log text that explains it.
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        // Being written is not enough: a file written with zero records passes the check above and
        // fails here.
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        // A warning fails this check just as an error does, since any entry at all makes the log
        // non-empty.
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
    // Here silence is part of what is required: a generator that skipped its file but logged a
    // reason would fail too.
    for (const auto &[arquivo, gerador] : QList<std::pair<QString, std::function<void(ContextoGeracao &)>>>{
             {QStringLiteral("EMPENHO_OBRA.XML"), EMPENHO_OBRA},
             {QStringLiteral("LIQUIDACAO_EMPENHO_FONTE_REC.XML"), LIQUIDACAO_EMPENHO_FONTE_REC},
             {QStringLiteral("BILHETE_PASSAGEM.XML"), BILHETE_PASSAGEM}}) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        QVERIFY2(!r.gravado && r.log.isEmpty(), qPrintable(arquivo));
    }

    // A carga inicial inscreve os restos a pagar de 2016 e informa a dívida até o início do exercício.
    definirCarga(e.contexto(), {.tipo = CargaInicial});
    // Several generators of the monthly list come back here, such as DIVIDA_PUBLICA, and run a
    // second time on the same executor. What changes between the two runs is the load type set
    // just above, so each must give records under both types.
    for (const auto &[arquivo, gerador] : QList<std::pair<QString, std::function<void(ContextoGeracao &)>>>{
             {QStringLiteral("INSCRICAO_RESTO_PAGAR.XML"), INSCRICAO_RESTO_PAGAR},
             {QStringLiteral("EXECUCAO_DIV_ATIVA_NAO_TRIBUT.XML"), EXECUCAO_DIV_ATIVA_NAO_TRIBUT},
             {QStringLiteral("EXECUCAO_DIV_ATIVA_TRIBUTARIA.XML"), EXECUCAO_DIV_ATIVA_TRIBUTARIA},
             {QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML"), INSCRICAO_DIV_ATIVA_NAO_TRIBUT},
             {QStringLiteral("INSCRICAO_DIV_ATIVA_TRIBUT.XML"), INSCRICAO_DIV_ATIVA_TRIBUT},
             {QStringLiteral("DIVIDA_PUBLICA.XML"), DIVIDA_PUBLICA},
             {QStringLiteral("DIVIDA_PUBLICA_SALDO.XML"), DIVIDA_PUBLICA_SALDO}}) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        // The initial load has to meet the same three conditions as the monthly one: file written,
        // at least one record, empty log.
        QVERIFY2(r.gravado, qPrintable(arquivo));
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

} // namespace

// The guiless main creates a QCoreApplication, so even the row with the form policy runs without a
// display. The .moc include that follows is needed because a class with Q_OBJECT is defined in
// this .cpp.
QTEST_GUILESS_MAIN(TstCargaDemoDespesa)
#include "tst_cargademodespesa.moc"
