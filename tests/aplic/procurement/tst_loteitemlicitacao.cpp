// Os lotes e itens das licitações da carga de envio imediato de 31/01/2017 da entidade 1: os lotes das
// licitações de critério global (quantidade de itens, valor estimado, descrição obrigatória, entidade do
// centro de custo), o cancelamento dos lotes e dos itens das licitações encerradas sem adjudicação (motivo
// pelo resultado), os itens (situação publicada, unidade do Tribunal, códigos por modalidade, item
// agrupado); as verificações contra os arquivos pais; os códigos da carga sem tela; os layouts.
#include "ExecutorGerador.h"
#include "FixturaLicitacao.h"
#include "LoteItemLicitacao.h"
#include "ProcessoLicitatorio.h"
#include "TextosGerador.h"

#include <QTest>

#include <functional>

namespace
{

using namespace fixturaLicitacao;
using Gerador = std::function<void(ContextoGeracao &)>;

// The number is text because the lot may be stored with words around it: "Lote 07" must come out
// as 7. Description and micro accept null, to test the mandatory description and the empty column.
inline Linha lote(const QString &numero, const QVariant &descricao = QStringLiteral("LOTE DE PAPELARIA"),
                  const QVariant &micro = QStringLiteral("S"), int numlic = 1)
{
    return sql(QStringLiteral("INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR, MICROEMPRESA) VALUES (?, ?, ?, ?)"),
               {numlic, numero, descricao, micro});
}

// Um item com os códigos de despesa e a exclusividade para microempresas; o produto 001.001.002 (papel,
// caixa: unidade 7 do Tribunal, tipo de produto 1 e unidade de fornecimento 7).
struct ItemLote {
    int numlic = 1;
    // Identifies the row within the bidding process, so two items of the same process need
    // different values here.
    int item = 1;
    // Item number used when purchases are grouped: rows with the same itemAg then become a single
    // item.
    QVariant itemAg = 1;
    // Null means an item outside any lot, which the records show as lot 0.
    QVariant lote = nulo();
    // The product decides the unit and the product type; 004.001.001 is the one without a Tribunal
    // unit.
    QString cadpro = QStringLiteral("001.001.002");
    QString quantidade = QStringLiteral("10");
    QString unitario = QStringLiteral("2.5");
    // By default it equals quantity times price (10 x 2.5 = 25), so both ways of calculating
    // agree. A test that must tell them apart changes this value.
    QString total = QStringLiteral("25");
    // Null gives code 00 and unit 99 in the modalities that publish the expense codes.
    QVariant subdesdobro = QStringLiteral("01");
    // Null comes out as N for items without a lot; items in a lot leave the column empty.
    QVariant micro = nulo();
};

inline Linha itemLote(const ItemLote &i)
{
    // Element 30 and breakdown 16 are fixed. In the record the sub-breakdown comes before them, as
    // in 01|30|16. The numbers travel as text and are cast in the SQL, which keeps 1.255 exact.
    return sql(QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, ITEM_AG, LOTELIC, QUAN1, VAMED1, "
                              "VATOMED1, ELEMENTO, DESDOBRO, SUBDESDOBRO, MICROEMPRESA) VALUES (?, ?, ?, ?, ?, "
                              "CAST(? AS NUMERIC(15,4)), CAST(? AS NUMERIC(15,4)), CAST(? AS NUMERIC(15,2)), "
                              "'30', '16', ?, ?)"),
               {i.numlic, i.item, i.cadpro, i.itemAg, i.lote, i.quantidade, i.unitario, i.total, i.subdesdobro,
                i.micro});
}

// O aviso de abertura (situação 1) da licitação, publicado quando publicado é verdadeiro.
inline Linhas abertura(bool publicado = true, const QVariant &situacao = QStringLiteral("1"))
{
    // The document alone gives the situation that the lots read, while the items need the
    // publication as well: without it they come out with situation 0.
    Linhas l{modelo(101, 2, situacao), documento({})};
    if (publicado)
        l += publicacao(5, 1, QStringLiteral("2017-01-10"), 1);
    return l;
}

bool prepararLotes(ExecutorGerador &e, const Linhas &linhas)
{
    // The lots table is handled first, with no rows, because the rows from lote arrive only with
    // preparar. If the first step fails, the second does not run.
    return linhasTeste::gravar(e, {"CADLOTELIC"}, {}) && preparar(e, linhas);
}

// Roda os pais (sem olhar o seu log) e o gerador; compara registros, log e gravação.
void conferir(const Linhas &linhas, const QList<std::pair<QString, Gerador>> &pais, const QString &arquivo,
              const Gerador &gerador, const QStringList &registros, const QStringList &log)
{
    // Each data row gets its own executor, so no file, table or log passes from one case to the
    // next.
    ExecutorGerador e;
    // A failed check returns only from this function, not from the slot that called it. Callers
    // therefore keep conferir as their last statement.
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(prepararLotes(e, linhas), qPrintable(e.erro()));
    // The order of the list matters: each parent must be generated before the file that is checked
    // against it, and the lots themselves are checked against the opening notice.
    for (const auto &[pai, g] : pais)
        e.rodar(pai, g);
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Only lines that begin with ERRO block the writing; with warnings alone the file is still
    // written.
    const bool erro = !log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty();
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
}

// Parent of the lots, items and cancellations; without it in the list, their key checks would have
// no opening notice to search.
const std::pair<QString, Gerador> ABERTURA{QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC.XML"),
                                           PROC_LICIT_ABERTURA_RETIFIC};

// Expected whenever the process has no situation document. The record is still produced, with
// situation 0, but the file is not written.
const QString SITUACAO_AUSENTE =
    QStringLiteral("ERRO|1|Situação da Licitação Nº.: \"000012\" não Informado e é necessário.|Complete "
                   "informação em Lcto Manual > Documentos > Parametrização");

// The key has four fields, and valores must bring them in the same order, separated by semicolons,
// for example 00000000012/2017;12;10/01/2017;5.
QString semAbertura(int registro, const QString &arquivo, const QString &valores)
{
    return semPai(registro, arquivo, QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC"),
                  QStringLiteral("PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao"), valores);
}

class TstLoteItemLicitacao : public QObject
{
    Q_OBJECT

  private slots:
    // Slots ending in _data feed the slot of the same name, one run per row. layouts and
    // codificadoSemTela have no table and run once.
    void layouts();
    void lotes_data();
    void lotes();
    void cancelamentoLotes_data();
    void cancelamentoLotes();
    void itens_data();
    void itens();
    void cancelamentoItens_data();
    void cancelamentoItens();
    void codificadoSemTela();
};

void TstLoteItemLicitacao::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    // The column order is part of the check, since it is the order of the values in the expected
    // records. It differs between files: the items begin with the modality, and their cancellation
    // puts the item before the lot.
    const QList<std::pair<const char *, QStringList>> layouts{
        {"PROC_LICIT_LOTE.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Situacao:I:0", "PLICLOTE_NumeroLote:I:0",
          "PLICLOTE_DescricaoLote:S:255", "PLICLOTE_QuantidadeItem:S:13", "PLICLOTE_ValEstimado:S:17",
          "PLICLOTE_LoteMicroEmpresa:S:1"}},
        {"CANCELAMENTO_PROC_LICIT_LOTE.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Situacao:I:0", "PLICLOTE_NumeroLote:I:0",
          "CLLIC_Data:S:10", "CLLIC_Motivo:S:255"}},
        {"ITEM_PROC_LICIT.XML",
         {"MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Numero:S:16", "PLIC_Situacao:I:0", "PLICLOTE_NumeroLote:I:0",
          "IPLIC_NumeroItem:I:0", "IPLIC_Quantidade:S:13", "IPLIC_ValEstimado:S:17", "DELDE_Codigo:S:2",
          "ELDE_Codigo:S:2", "SELDE_Codigo:S:2", "IPLIC_UnidadeMedida:S:2", "TIPL_CODIGO:S:12",
          "IPLIC_DescricaoItem:S:255", "IPLIC_ItemMicroEmpresa:S:1", "UNDFRN_CODIGO:I:0"}},
        {"CANCELAMENTO_ITEM_PROC_LICIT.XML",
         {"PLIC_Numero:S:16", "MLIC_Codigo:S:2", "PLIC_Data:S:10", "PLIC_Situacao:I:0", "IPLIC_NumeroItem:I:0",
          "PLICLOTE_NumeroLote:I:0", "CILIC_Data:S:10", "CILIC_Motivo:S:255"}},
    };
    for (const auto &[arquivo, campos] : layouts) {
        QCOMPARE(descreverLayout(e.dados(), QString::fromLatin1(arquivo)), campos);
        QCOMPARE(colunasSemCorte(e.dados(), QString::fromLatin1(arquivo)), QStringList());
    }
    // The generator names are listed apart from the layouts, without the extension, so a new file
    // has to be added to both lists.
    for (const char *metodo :
         {"PROC_LICIT_LOTE", "CANCELAMENTO_PROC_LICIT_LOTE", "ITEM_PROC_LICIT", "CANCELAMENTO_ITEM_PROC_LICIT"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(metodo)), metodo);
}

void TstLoteItemLicitacao::lotes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The lot adds up 10 x 2.5 = 25 and 4 x 5 = 20, hence 45.00 with 2.00 items. The second item
    // keeps the default total of 25, so adding the stored totals would give 50: the estimate comes
    // from quantity times price.
    const Linhas base = Linhas{licitacao({.discr7 = GLOBAL}), lote("1"),
                               itemLote({.lote = "1"}),
                               itemLote({.item = 2, .itemAg = 2, .lote = "1", .quantidade = "4", .unitario = "5"})} +
                        abertura();
    // Expected in each case that ends without lots, whatever the reason: the criterion, a null
    // criterion or the cost centre.
    const QString semLotes = QStringLiteral(
        "ADVERTENCIA|1|ADVERTÊNCIA: Não há Licitações por Lote.|Este XML não precisará ser gerado. Caso tenha "
        "Licitação por Lote, verifique no Compras > Licitações > Itens por Lote. Verifique se o lote foi "
        "informado nos Itens.");
    // A cost centre of entity 2, used to take a process of entity 1 out of the load.
    const Linha centro2 = sql("INSERT INTO CENTROCUSTO (CODCCUSTO, DESCRICAO, EMPRESA) VALUES (2, 'CÂMARA', 2)");
    // clang-format off
    QTest::newRow("lote com dois itens") << base << QStringList{"00000000012/2017|12|10/01/2017|1|1|LOTE DE PAPELARIA|2.00|45.00|S"} << QStringList{};
    // Three things at once: the criterion is accepted with other words around GLOBAL, "Lote 07"
    // becomes 7, and a lot without items reports quantity 1.00 and value 0.00.
    QTest::newRow("lote sem itens: 1.00 e 0.00") << (Linhas{licitacao({.discr7 = "MAIOR DESCONTO GLOBAL POR LOTE"}), lote("Lote 07", "LOTE VAZIO", "N")} + abertura()) << QStringList{"00000000012/2017|12|10/01/2017|1|7|LOTE VAZIO|1.00|0.00|N"} << QStringList{};
    // The lot row exists, but the default criterion is by item, so it is not read.
    QTest::newRow("critério por item: sem lotes, advertência") << (Linhas{licitacao({}), lote("1")} + abertura()) << QStringList{} << QStringList{semLotes};
    QTest::newRow("critério nulo: sem lotes") << (Linhas{licitacao({.discr7 = nulo()}), lote("1")} + abertura()) << QStringList{} << QStringList{semLotes};
    // The record is produced with the description empty, but the error prevents writing. The null
    // micro also leaves its column empty.
    QTest::newRow("descrição vazia: erro, linha escrita") << (Linhas{licitacao({.discr7 = GLOBAL}), lote("2", nulo(), nulo())} + abertura()) << QStringList{"00000000012/2017|12|10/01/2017|1|2||1.00|0.00|"} << QStringList{"ERRO|1|Descrição do Lote da Licitação Nº.: 000012017 não Informado e é necessário.|Inclua o Lote nos itens em Compras > 04-Licitações > 04.03-Itens do Lote > Coluna Lote (Caso não tenha lote cadastrado, será necessário cadastrar um antes)"};
    // With no opening rows the situation falls to 0. The missing situation is reported once, and
    // no parent warning is added to it.
    QTest::newRow("sem documento de situação: erro, sem verificação") << Linhas{licitacao({.discr7 = GLOBAL}), lote("1")} << QStringList{"00000000012/2017|12|10/01/2017|0|1|LOTE DE PAPELARIA|1.00|0.00|S"} << QStringList{SITUACAO_AUSENTE};
    // The document gives situation 5, but without a publication it does not reach the opening
    // notice file, so the key with 5 is not found there.
    QTest::newRow("abertura não publicada na carga: advertência do pai") << (Linhas{licitacao({.discr7 = GLOBAL}), lote("1"), modelo(102, 5, "5")} + Linhas{documento({.modelo = 102})}) << QStringList{"00000000012/2017|12|10/01/2017|5|1|LOTE DE PAPELARIA|1.00|0.00|S"} << QStringList{semAbertura(1, "PROC_LICIT_LOTE.XML", "00000000012/2017;12;10/01/2017;5")};
    QTest::newRow("centro de custo de outra entidade: fora") << (Linhas{centro2, licitacao({.discr7 = GLOBAL, .codccusto = 2}), lote("1")} + abertura()) << QStringList{} << QStringList{semLotes};
    // Without a cost centre the lot counts for the main entity although the process belongs to
    // entity 2. The opening notice does not contain that process, hence the parent warning.
    QTest::newRow("licitação da câmara sem centro de custo: entidade principal") << (Linhas{licitacao({.empresa = 2, .discr7 = GLOBAL}), lote("1")} + abertura()) << QStringList{"00000000012/2017|12|10/01/2017|1|1|LOTE DE PAPELARIA|1.00|0.00|S"} << QStringList{semAbertura(1, "PROC_LICIT_LOTE.XML", "00000000012/2017;12;10/01/2017;1")};
    // clang-format on
}

void TstLoteItemLicitacao::lotes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferir(linhas, {ABERTURA}, QStringLiteral("PROC_LICIT_LOTE.XML"), PROC_LICIT_LOTE, registros, log);
}

void TstLoteItemLicitacao::cancelamentoLotes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Both items sit in lot 1 and lot 2 has none, so two records prove that the cancellation goes
    // by lot, not by item, and includes empty lots. comp is the result of the process and decides
    // both whether there is a cancellation and its reason.
    const auto lotes = [](int comp) {
        return Linhas{licitacao({.discr7 = GLOBAL, .comp = comp}), lote("1"), lote("2", "LOTE DE LIMPEZA"),
                      itemLote({.lote = "1"}), itemLote({.item = 2, .itemAg = 2, .lote = "1"})} +
               abertura();
    };
    // clang-format off
    QTest::newRow("deserta: um por lote") << lotes(5) << QStringList{"00000000012/2017|12|10/01/2017|1|1|10/01/2017|DESERTA", "00000000012/2017|12|10/01/2017|1|2|10/01/2017|DESERTA"} << QStringList{};
    QTest::newRow("anulada") << lotes(4) << QStringList{"00000000012/2017|12|10/01/2017|1|1|10/01/2017|ANULADA", "00000000012/2017|12|10/01/2017|1|2|10/01/2017|ANULADA"} << QStringList{};
    QTest::newRow("fracassada") << lotes(6) << QStringList{"00000000012/2017|12|10/01/2017|1|1|10/01/2017|FRACASSADA", "00000000012/2017|12|10/01/2017|1|2|10/01/2017|FRACASSADA"} << QStringList{};
    QTest::newRow("revogada") << lotes(7) << QStringList{"00000000012/2017|12|10/01/2017|1|1|10/01/2017|REVOGADA", "00000000012/2017|12|10/01/2017|1|2|10/01/2017|REVOGADA"} << QStringList{};
    // Result 8 still cancels the lots; it just has no reason text, and the empty reason causes no
    // error.
    QTest::newRow("resultado 8: motivo vazio") << lotes(8) << QStringList{"00000000012/2017|12|10/01/2017|1|1|10/01/2017|", "00000000012/2017|12|10/01/2017|1|2|10/01/2017|"} << QStringList{};
    // A process with result 3 was concluded, so its lots are not cancelled, and no warning is
    // given.
    QTest::newRow("homologada: nada") << lotes(3) << QStringList{} << QStringList{};
    // The result would cancel, but the criterion by item leaves no lots. Unlike PROC_LICIT_LOTE,
    // this generator says nothing about it.
    QTest::newRow("critério por item: nada") << (Linhas{licitacao({.comp = 5}), lote("1")} + abertura()) << QStringList{} << QStringList{};
    // clang-format on
}

void TstLoteItemLicitacao::cancelamentoLotes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The lots are generated after the opening notice and before their cancellation, which is
    // checked against them.
    conferir(linhas, {ABERTURA, LOTES}, QStringLiteral("CANCELAMENTO_PROC_LICIT_LOTE.XML"),
             CANCELAMENTO_PROC_LICIT_LOTE, registros, log);
}

void TstLoteItemLicitacao::itens_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Purchase parameter that turns on grouping; the cases without this row are calculated item by
    // item.
    const Linha agrupa = parametroCompras("1");
    // The modality decides which code columns are filled, so the cases vary it and keep the same
    // item.
    const auto modalidade = [](const char *codigo) { return licitacao({.especietce = QString::fromLatin1(codigo)}); };
    const QString unidadeAusente = QStringLiteral(
        "ADVERTENCIA|1|ADVERTÊNCIA: Unidade de Medida do TCE não informado para o item AREIA MÉDIA (Será colocado a "
        "Unidade 09-Unidade no campo)|Para colocar a Unidade certa entre no Módulo Conta > Cadastro Auxiliares > "
        "12 - Produtos > Unidade de Medida de Produtos > Campo Unidade de Medida TCE e verifique!!!");
    // clang-format off
    QTest::newRow("pregão (12): tipo de produto e unidade de fornecimento") << (Linhas{modalidade("12"), itemLote({})} + abertura()) << QStringList{"12|10/01/2017|00000000012/2017|1|0|1|10.00|25.00|||||1||N|7"} << QStringList{};
    // Modality 02 fills description, unit and expense codes and leaves out product type and supply
    // unit; modality 12 does the opposite. An omitted text column is empty and an omitted integer
    // one is null.
    QTest::newRow("obra convite (02): descrição, unidade e elemento") << (Linhas{modalidade("02"), itemLote({.micro = "S"})} + abertura()) << QStringList{"02|10/01/2017|00000000012/2017|1|0|1|10.00|25.00|01|30|16|07||PAPEL A4 75G|S|<nulo>"} << QStringList{};
    QTest::newRow("modalidade 10: nenhum dos códigos") << (Linhas{modalidade("10"), itemLote({})} + abertura()) << QStringList{"10|10/01/2017|00000000012/2017|1|0|1|10.00|25.00|||||||N|<nulo>"} << QStringList{};
    // The null sub-breakdown overrides the product's unit: the paper has unit 7, but 99 is
    // written.
    QTest::newRow("desdobramento nulo: unidade 99") << (Linhas{modalidade("02"), itemLote({.subdesdobro = nulo()})} + abertura()) << QStringList{"02|10/01/2017|00000000012/2017|1|0|1|10.00|25.00|00|30|16|99||PAPEL A4 75G|N|<nulo>"} << QStringList{};
    QTest::newRow("sem unidade do Tribunal: 09 e advertência") << (Linhas{modalidade("02"), itemLote({.cadpro = "004.001.001"})} + abertura()) << QStringList{"02|10/01/2017|00000000012/2017|1|0|1|10.00|25.00|01|30|16|09||AREIA MÉDIA|N|<nulo>"} << QStringList{unidadeAusente};
    // The unit is looked up before the modality empties the column, so the warning appears even
    // though the record shows no unit.
    QTest::newRow("sem unidade, modalidade que a esvazia: advertência") << (Linhas{modalidade("12"), itemLote({.cadpro = "004.001.001"})} + abertura()) << QStringList{"12|10/01/2017|00000000012/2017|1|0|1|10.00|25.00|||||||N|<nulo>"} << QStringList{unidadeAusente};
    // The quantities add up to 10 + 4 = 14 and the stored totals to 26 + 21 = 47. Quantity times
    // price would give 45, so the grouped value comes from the totals.
    QTest::newRow("agrupado: duas linhas, um item, soma dos totais") << (Linhas{agrupa, modalidade("12"), itemLote({.total = "26"}), itemLote({.item = 2, .quantidade = "4", .unitario = "5", .total = "21"})} + abertura()) << QStringList{"12|10/01/2017|00000000012/2017|1|0|1|14.00|47.00|||||1||N|7"} << QStringList{};
    // Without grouping the stored totals are ignored: the first item gives 25.00 and not 26, and
    // the second gives 3 x 1.255 = 3.765, rounded to 3.77, despite its total of 0.
    QTest::newRow("por item: quantidade vezes preço") << (Linhas{modalidade("12"), itemLote({.total = "26"}), itemLote({.item = 2, .quantidade = "3", .unitario = "1.255", .total = "0"})} + abertura()) << QStringList{"12|10/01/2017|00000000012/2017|1|0|1|10.00|25.00|||||1||N|7", "12|10/01/2017|00000000012/2017|1|0|2|3.00|3.77|||||1||N|7"} << QStringList{};
    // Unlike the lots, the items log no error when the situation is missing, and situation 0 skips
    // the check against the opening notice.
    QTest::newRow("abertura sem publicação: situação 0, sem verificação") << (Linhas{modalidade("12"), itemLote({})} + abertura(false)) << QStringList{"12|10/01/2017|00000000012/2017|0|0|1|10.00|25.00|||||1||N|7"} << QStringList{};
    // The exclusivity belongs to the lot, so the S of the item is not written. No warning appears
    // because lot 3 is in the lots file.
    QTest::newRow("por lote: lote do item, sem microempresa, verificado no arquivo de lotes") << (Linhas{licitacao({.discr7 = GLOBAL}), lote("3"), itemLote({.lote = "3", .micro = "S"})} + abertura()) << QStringList{"12|10/01/2017|00000000012/2017|1|3|1|10.00|25.00|||||1|||7"} << QStringList{};
    // The process is by item, so the lots file does not contain lot 3, yet the item still carries
    // it. The check uses only the lot number as its key.
    QTest::newRow("lote ausente do arquivo de lotes: advertência") << (Linhas{licitacao({}), itemLote({.lote = "3"})} + abertura()) << QStringList{"12|10/01/2017|00000000012/2017|1|3|1|10.00|25.00|||||1|||7"} << QStringList{semPai(1, "ITEM_PROC_LICIT.XML", "PROC_LICIT_LOTE", "PLICLOTE_NumeroLote", "3")};
    // clang-format on
}

void TstLoteItemLicitacao::itens()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // When a case has no lots, the warning from that parent stays out of the comparison, since
    // only the log of the items run is examined.
    conferir(linhas, {ABERTURA, LOTES}, QStringLiteral("ITEM_PROC_LICIT.XML"), ITEM_PROC_LICIT, registros, log);
}

void TstLoteItemLicitacao::cancelamentoItens_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The items have no lot, so the records end up with lot 0, and the criterion is a parameter to
    // show that it does not matter here.
    const auto itens = [](int comp, const QString &discr7) {
        return Linhas{licitacao({.discr7 = discr7, .comp = comp}), itemLote({}),
                      itemLote({.item = 2, .itemAg = 2, .quantidade = "4"})} +
               abertura();
    };
    // clang-format off
    QTest::newRow("revogada: um por item") << itens(7, "Menor Preco por Item") << QStringList{"00000000012/2017|12|10/01/2017|1|1|0|10/01/2017|REVOGADA", "00000000012/2017|12|10/01/2017|1|2|0|10/01/2017|REVOGADA"} << QStringList{};
    // The cancellation of items does not depend on the criterion, unlike that of lots, which
    // requires the global one.
    QTest::newRow("global também") << itens(6, GLOBAL) << QStringList{"00000000012/2017|12|10/01/2017|1|1|0|10/01/2017|FRACASSADA", "00000000012/2017|12|10/01/2017|1|2|0|10/01/2017|FRACASSADA"} << QStringList{};
    QTest::newRow("resultado 9: motivo vazio") << itens(9, "Menor Preco por Item") << QStringList{"00000000012/2017|12|10/01/2017|1|1|0|10/01/2017|", "00000000012/2017|12|10/01/2017|1|2|0|10/01/2017|"} << QStringList{};
    QTest::newRow("adjudicada: nada") << itens(2, "Menor Preco por Item") << QStringList{} << QStringList{};
    // Situation 0 is accompanied by the error alone; the key is not searched in the items file.
    QTest::newRow("sem documento de situação: erro") << Linhas{licitacao({.comp = 4}), itemLote({})} << QStringList{"00000000012/2017|12|10/01/2017|0|1|0|10/01/2017|ANULADA"} << QStringList{SITUACAO_AUSENTE};
    // The cancellation takes situation 5 from the document, while the items file was generated
    // with the published situation 1. The six-field key therefore differs only in the situation,
    // and the parent is not found.
    QTest::newRow("situação do documento diferente da publicada: advertência do pai") << (Linhas{licitacao({.comp = 4}), itemLote({}), modelo(102, 5, "5")} + abertura() + Linhas{documento({.codigo = 0, .modelo = 102, .data = "2017-01-02"})}) << QStringList{"00000000012/2017|12|10/01/2017|5|1|0|10/01/2017|ANULADA"} << QStringList{semPai(1, "CANCELAMENTO_ITEM_PROC_LICIT.XML", "ITEM_PROC_LICIT", "PLIC_Numero;MLIC_Codigo;PLIC_Data;PLIC_Situacao;IPLIC_NumeroItem;PLICLOTE_NumeroLote", "00000000012/2017;12;10/01/2017;5;1;0")};
    // clang-format on
}

void TstLoteItemLicitacao::cancelamentoItens()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The parent here is the items file, not the lots file, which is not generated in this test.
    conferir(linhas, {ABERTURA, ITENS}, QStringLiteral("CANCELAMENTO_ITEM_PROC_LICIT.XML"),
             CANCELAMENTO_ITEM_PROC_LICIT, registros, log);
}

void TstLoteItemLicitacao::codificadoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The product without a Tribunal unit, in a modality that publishes the unit, triggers the
    // items warning; the default criterion by item triggers the lots one.
    QVERIFY2(prepararLotes(e, Linhas{licitacao({.especietce = "02"}),
                                     itemLote({.cadpro = "004.001.001", .subdesdobro = "02"})} +
                                  abertura()),
             qPrintable(e.erro()));
    // With no lots there is nothing to write, only the warning that gets the first code checked
    // below.
    QVERIFY(!e.rodar(QStringLiteral("PROC_LICIT_LOTE.XML"), PROC_LICIT_LOTE).gravado);
    // A warning about the unit does not prevent the items from being written.
    QVERIFY(e.rodar(QStringLiteral("ITEM_PROC_LICIT.XML"), ITEM_PROC_LICIT).gravado);
    // As verificações contra o aviso de abertura, que esta carga não grava, ficam de fora.
    QStringList codigos;
    // The log table accumulates both runs, so it is scanned whole, and the key checks are
    // recognised by the prefix of their code.
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        if (!e.tabelaLog().texto(i, QStringLiteral("erro")).startsWith(QStringLiteral("VALIDA_CHAVE")))
            codigos << e.tabelaLog().texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                           e.tabelaLog().texto(i, QStringLiteral("descricao"));
    // The order is that of the runs, lots before items, and each generator numbers its messages
    // under its own name.
    QCOMPARE(codigos, (QStringList{"PROC_LICIT_LOTE.00001|Licitações por Lote",
                                   "ITEM_PROC_LICIT.00001|Unidade de Medida do TCE"}));
}

} // namespace

// As the class with Q_OBJECT is declared in this .cpp, its .moc has to be included after it for
// the test to link.
QTEST_GUILESS_MAIN(TstLoteItemLicitacao)
#include "tst_loteitemlicitacao.moc"
