// A carga mensal de janeiro de 2017 da entidade 1 sobre o banco de demonstração: os arquivos de bens, de
// baixas, de empenhos dos bens, de depreciação e de reavaliação saem gravados, não vazios, sem nenhuma
// entrada no log, pela tela e sem tela (remessa-lote). Os bens da câmara (entidade 2) dão no log as faltas
// que a demonstração mostra.
#include "BaixaBens.h"
#include "Bens.h"
#include "BensEmpenho.h"
#include "Depreciacao.h"
#include "ExecutorGerador.h"
#include "PatrimonioPrevidenciaControle.h"
#include "Reavaliacao.h"
#include "RegistroGeradores.h"

#include <QTest>

#include <functional>

namespace {

// Runs the asset generators in sequence on one executor and judges each by its result: written
// flag, number of records and log. For entity 1 all fifteen must write records with an empty log,
// under the form policy and the one without a screen. For entity 2 six of them must refuse to
// write, and their messages, gathered in running order, must equal a fixed list. Both tests
// register the generators on the executor's data before the first run.
class TstCargaDemoPatrimonio : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura_data();
    void janeiroDaPrefeitura();
    void janeiroDaCamara();
};

void TstCargaDemoPatrimonio::janeiroDaPrefeitura_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela") << true;
}

void TstCargaDemoPatrimonio::janeiroDaPrefeitura()
{
    QFETCH(bool, semTela);
    // A new executor for each data row, so the form run leaves no generator state in this object
    // for the run without a screen.
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);

    // The name is passed to rodar with its function and also labels the failure messages, so a
    // wrong pair would point to the wrong file.
    const QList<std::pair<QString, std::function<void(ContextoGeracao &)>>> geradores{
        {QStringLiteral("BAIXA_BENS_IMOVEIS.XML"), BAIXA_BENS_IMOVEIS},
        {QStringLiteral("BAIXA_BENS_MOVEIS.XML"), BAIXA_BENS_MOVEIS},
        {QStringLiteral("BENS_IMOVEIS.XML"), BENS_IMOVEIS},
        {QStringLiteral("BENS_IMOVEIS_EMPENHO.XML"), BENS_IMOVEIS_EMPENHO},
        {QStringLiteral("BENS_MOVEIS.XML"), BENS_MOVEIS},
        {QStringLiteral("BENS_MOVEIS_EMPENHO.XML"), BENS_MOVEIS_EMPENHO},
        {QStringLiteral("COMISSAO_REAVALIACAO_BENS.XML"), COMISSAO_REAVALIACAO_BENS},
        {QStringLiteral("DEPRECIACAO_BENS_IMOVEIS.XML"), DEPRECIACAO_BENS_IMOVEIS},
        {QStringLiteral("DEPRECIACAO_BENS_MOVEIS.XML"), DEPRECIACAO_BENS_MOVEIS},
        {QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS.XML"), ITEM_DEPRECIACAO_BENS_IMOVEIS},
        {QStringLiteral("ITEM_DEPRECIACAO_BENS_MOVEIS.XML"), ITEM_DEPRECIACAO_BENS_MOVEIS},
        {QStringLiteral("ITEM_REAVALIACAO_BENS_IMOVEIS.XML"), ITEM_REAVALIACAO_BENS_IMOVEIS},
        {QStringLiteral("ITEM_REAVALIACAO_BENS_MOVEIS.XML"), ITEM_REAVALIACAO_BENS_MOVEIS},
        {QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS.XML"), MEMBRO_COMISSAO_REAVALIAC_BENS},
        {QStringLiteral("REAVALIACAO_BENS.XML"), REAVALIACAO_BENS},
    };
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        // The log is printed first because the checks below return from the test on the first
        // failure, which also skips the remaining generators.
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        // Written alone is not enough: the demonstration data must give each file at least one
        // record.
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

void TstCargaDemoPatrimonio::janeiroDaCamara()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    // Everything run after this call is for entity 2; the executor is otherwise set up as in the
    // test above.
    definirEntidade(e.contexto(), 2);

    // A subset of the fifteen: each of these six has at least one message in the list expected
    // below. Their order here is the order of those messages.
    const QList<std::pair<QString, std::function<void(ContextoGeracao &)>>> geradores{
        {QStringLiteral("BAIXA_BENS_IMOVEIS.XML"), BAIXA_BENS_IMOVEIS},
        {QStringLiteral("BAIXA_BENS_MOVEIS.XML"), BAIXA_BENS_MOVEIS},
        {QStringLiteral("BENS_IMOVEIS.XML"), BENS_IMOVEIS},
        {QStringLiteral("BENS_MOVEIS.XML"), BENS_MOVEIS},
        {QStringLiteral("BENS_MOVEIS_EMPENHO.XML"), BENS_MOVEIS_EMPENHO},
        {QStringLiteral("DEPRECIACAO_BENS_MOVEIS.XML"), DEPRECIACAO_BENS_MOVEIS},
    };
    QStringList descricoes;
    for (const auto &[arquivo, gerador] : geradores) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        // Checked inside the loop, so a file that gets written stops the test before the messages
        // are compared.
        QVERIFY2(!r.gravado, qPrintable(arquivo));
        // Only the description is kept, without the status, so the comparison does not tell an
        // error from a warning.
        for (const EntradaLog &l : r.log)
            descricoes << arquivo + QStringLiteral(": ") + l.descricao;
    }
    // Seven messages from six files: BENS_IMOVEIS.XML gives two, both for asset 12000900, which
    // shows that the checks go on after the first missing field. The whole list is compared, so an
    // extra, missing or reordered message fails.
    QCOMPARE(descricoes,
             (QStringList{"BAIXA_BENS_IMOVEIS.XML: Lei/Ano não pode ser vazio.",
                          "BAIXA_BENS_MOVEIS.XML: Tipo de Baixa da Modalidade não foi parametrizado.",
                          "BENS_IMOVEIS.XML: Localização do Bem não pode ser vazio (Grupo/Chapa: 12000900)",
                          "BENS_IMOVEIS.XML: Motivo da Incorporação do Bem não pode ser vazio (Grupo/Chapa: 12000900)",
                          "BENS_MOVEIS.XML: Campo Nota Fiscal não pode ser vazio (GRUPO: 01 - CHAPA: 000900)",
                          "BENS_MOVEIS_EMPENHO.XML: Número do Empenho não pode ser vazio",
                          "DEPRECIACAO_BENS_MOVEIS.XML: Ordenador de Despesa que autorizou o lançamento contábil não "
                          "encontrado."}));
}

} // namespace

// Provides the main function with a core application only; the .moc include that follows brings in
// the meta-object code of the class above.
QTEST_GUILESS_MAIN(TstCargaDemoPatrimonio)
#include "tst_cargademopatrimonio.moc"
