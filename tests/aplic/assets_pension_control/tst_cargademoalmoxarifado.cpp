// As cargas de janeiro de 2017 sobre o banco de demonstração: os arquivos de estoque, de veículos, de
// comodato e de inventário de bens móveis da prefeitura (entidade 1) saem gravados, não vazios, sem nenhuma
// entrada no log, pela tela e sem tela (remessa-lote), na carga mensal e, os de estoque, na carga inicial.
// As linhas da câmara (entidade 2) dão no log as faltas que a demonstração mostra.
#include "Almoxarifado.h"
#include "Comodato.h"
#include "ExecutorGerador.h"
#include "InventarioBens.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistroGeradores.h"
#include "Veiculos.h"

#include <QTest>

#include <functional>

namespace
{

using ListaGeradores = QList<std::pair<QString, std::function<void(ContextoGeracao &)>>>;

// Runs lists of generators, each paired with its file name, one after another on a single
// executor. For entity 1 every file must be written, hold records and log nothing, under both
// generation policies and both kinds of load. For entity 2 the same monthly list runs, but its log
// entries are gathered into one list and compared with the exact texts expected. The order of this
// list therefore fixes the order of those texts, and moving an entry means moving its messages
// too.
const ListaGeradores MENSAIS{
    {QStringLiteral("ALMOXARIFADO.XML"), ALMOXARIFADO},
    {QStringLiteral("MOVIMENTO_MATERIAL.XML"), MOVIMENTO_MATERIAL},
    {QStringLiteral("MOVIMENTO_MATERIAL_REQUISICAO.XML"), MOVIMENTO_MATERIAL_REQUISICAO},
    {QStringLiteral("SEGURO_OBRIGATORIO_VEICULO.XML"), SEGURO_OBRIGATORIO_VEICULO},
    {QStringLiteral("USO_MENSAL_VEICULO.XML"), USO_MENSAL_VEICULO},
    {QStringLiteral("VEICULO.XML"), VEICULO},
    {QStringLiteral("COMODATO_BENS.XML"), COMODATO_BENS},
    {QStringLiteral("ITEM_COMODATO_BENS_IMOVEIS.XML"), ITEM_COMODATO_BENS_IMOVEIS},
    {QStringLiteral("ITEM_COMODATO_BENS_MOVEIS.XML"), ITEM_COMODATO_BENS_MOVEIS},
    {QStringLiteral("COMISSAO_INV_BENS_MOVEIS.XML"), COMISSAO_INV_BENS_MOVEIS},
    {QStringLiteral("INVENTARIO_BENS_MOVEIS.XML"), INVENTARIO_BENS_MOVEIS},
    {QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS.XML"), MEMBRO_COM_INV_BENS_MOVEIS},
    {QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS.XML"), MEMBRO_INVENTARIO_BENS_MOVEIS},
};

// The initial load runs just these two; the other monthly files are not tried with it.
const ListaGeradores INICIAIS{
    {QStringLiteral("ALMOXARIFADO.XML"), ALMOXARIFADO},
    {QStringLiteral("MOVIMENTO_MATERIAL.XML"), MOVIMENTO_MATERIAL},
};

class TstCargaDemoAlmoxarifado : public QObject
{
    Q_OBJECT

  private slots:
    void janeiroDaPrefeitura_data();
    void janeiroDaPrefeitura();
    void janeiroDaCamara();
};

void TstCargaDemoAlmoxarifado::janeiroDaPrefeitura_data()
{
    // The two flags are independent, and the four rows cover every combination.
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<bool>("inicial");
    QTest::newRow("mensal, formulário") << false << false;
    QTest::newRow("mensal, sem tela") << true << false;
    QTest::newRow("inicial, formulário") << false << true;
    QTest::newRow("inicial, sem tela") << true << true;
}

void TstCargaDemoAlmoxarifado::janeiroDaPrefeitura()
{
    QFETCH(bool, semTela);
    QFETCH(bool, inicial);
    // The policy is given at construction, so each data row gets its own executor.
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    // Has to precede the runs: registration supplies the file layouts held in the executor's data.
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    if (inicial) {
        // Only the type is named; the other fields keep their defaults. The monthly rows skip this
        // call and use the load the executor starts with.
        definirCarga(e.contexto(), {.tipo = CargaInicial});
    }

    // Both branches are constant lists of the same type, so the loop refers to the chosen one
    // without copying it.
    for (const auto &[arquivo, gerador] : inicial ? INICIAIS : MENSAIS) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        // Printed before the checks because a failed QVERIFY2 leaves the function at once, and the
        // messages would be lost. The files after the failing one are not run.
        for (const EntradaLog &l : r.log)
            qWarning("%s: %s", qPrintable(arquivo), qPrintable(l.descricao));
        QVERIFY2(r.gravado, qPrintable(arquivo));
        // A separate check from the one above, so that a file written without records also fails.
        QVERIFY2(r.gravados.quantidade() > 0, qPrintable(arquivo));
        QVERIFY2(r.log.isEmpty(), qPrintable(arquivo));
    }
}

void TstCargaDemoAlmoxarifado::janeiroDaCamara()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    // Set after registration and before the first run, so that all thirteen files are generated
    // for entity 2.
    definirEntidade(e.contexto(), 2);

    QStringList descricoes;
    // Whether each file is written is not checked here, only what it logs. Files that log nothing
    // still matter, since one unexpected entry would break the comparison.
    for (const auto &[arquivo, gerador] : MENSAIS) {
        const ResultadoGerador r = e.rodar(arquivo, gerador);
        // The duplicate key is named with the values of both rows: its text is compared up to them.
        for (const EntradaLog &l : r.log)
            descricoes << arquivo + QStringLiteral(": ") + l.status + QStringLiteral(": ") +
                              l.descricao.section(QStringLiteral(" Resultado => "), 0, 0);
    }
    // Eight entries from six of the thirteen files: two warnings and six errors. The status is
    // part of the text, so a warning that turned into an error would fail. For the duplicate key
    // only "Registro Duplicado." remains, as section keeps what precedes the separator and leaves
    // texts without it whole.
    QCOMPARE(descricoes,
             (QStringList{
                 "MOVIMENTO_MATERIAL.XML: ADVERTENCIA: Orgão e Unidade não foi informada e é obrigatória. Entidade: 2",
                 "MOVIMENTO_MATERIAL_REQUISICAO.XML: ERRO: Registro Duplicado.",
                 "SEGURO_OBRIGATORIO_VEICULO.XML: ADVERTENCIA: Veículo pago o Seguro Obrigatório porém não cadastrado "
                 "no patrimônio. Ignorado para geração! (Veiculo Placa: MOT0001)",
                 "SEGURO_OBRIGATORIO_VEICULO.XML: ERRO: Valor de pagamento do Seguro Obrigatório não foi Informado "
                 "(Veiculo Placa: CAM2017)",
                 "VEICULO.XML: ERRO: Tipo do Veículo não Informado (Veiculo:CAM2017)",
                 "COMODATO_BENS.XML: ERRO: Número do Termo do Comodato não pode ser vazio",
                 "ITEM_COMODATO_BENS_MOVEIS.XML: ERRO: Número do Termo não pode ser vazio",
                 "ITEM_COMODATO_BENS_MOVEIS.XML: ERRO: Tipo do Comodato não pode ser vazio",
             }));
}

} // namespace

// The tests need no GUI application, even for the rows that use the form policy.
QTEST_GUILESS_MAIN(TstCargaDemoAlmoxarifado)
#include "tst_cargademoalmoxarifado.moc"
