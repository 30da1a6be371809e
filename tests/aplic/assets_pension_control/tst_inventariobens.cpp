// COMISSAO_INV_BENS_MOVEIS.XML, INVENTARIO_BENS_MOVEIS.XML, MEMBRO_COM_INV_BENS_MOVEIS.XML e
// MEMBRO_INVENTARIO_BENS_MOVEIS.XML: as comissões do mês, a comissão do inventário (a última nomeada até o
// fim do mês) com o valor dos bens da entidade, os seus membros e os membros das comissões do mês com a
// identificação conferida; os textos do log e se o arquivo é gravado.
#include "ExecutorGerador.h"
#include "FixturaAlmoxarifadoFrota.h"
#include "InventarioBens.h"
#include "TextosGerador.h"

#include <QTest>

using namespace fixturaFrota;
using fixturaPatrimonio::comissao;
using fixturaPatrimonio::membro;

namespace
{

using fixturaPatrimonio::RESOLVER_COMISSAO;
using fixturaPatrimonio::RESOLVER_RESPONSAVEL;
// Solution text that closes the log line expected when no commission has been appointed by the end
// of the month.
const QString RESOLVER_PORTARIA = QStringLiteral(
    "Módulo Patrimonio > Menu Tabelas > Cadastro de Comissão > Deverá haver pelo menos uma comissão cadastrada com "
    "sua portaria. Caso ja tenha cadastrado, verifique tambem os registros de movimentação de bens se foi informado "
    "o código de comissão. (Necessário para todos os registros)");

// As comissões da portaria 7 de 10/03/2015 e da portaria 5 de 20/06/2017, um membro de cada.
const Linhas COMISSOES{comissao(1, "7", "2015-03-10"), comissao(2, "5", "2017-06-20"),
                       membro(1, "1 - SERVIDOR", "11", fixturaPatrimonio::nulo()),
                       membro(2, "1 - SERVIDOR", "22", fixturaPatrimonio::nulo())};
// The portaria number is padded with zeros to 11 digits and followed by the year of the
// commission's date, so "7" of 2015-03-10 becomes 00000000007/2015. That makes 16 characters,
// exactly the size of CMINV_NumPortaria.
const QString P7 = QStringLiteral("00000000007/2015");
const QString P5 = QStringLiteral("00000000005/2017");

// Um movimento do bem 1 com a entidade do movimento.
Linhas movimentoDaEntidade(const QString &tipo, const QString &valor, const QString &data, int empresa = 1)
{
    // The order of the pair matters: the UPDATE reaches every movement whose EMPRESA_MOV is still
    // null, not just the one inserted before it. A movement added earlier in the list without an
    // entity therefore takes this one's, and the January row of inventario_data depends on that.
    return {fixturaPatrimonio::movimento({.bem = 1, .tipo = tipo, .valor = valor, .data = data}),
            sql(QStringLiteral("UPDATE PT_MOVBEM SET EMPRESA_MOV = ? WHERE EMPRESA_MOV IS NULL"), {empresa})};
}

// Runs one generator on its own new executor, so rows loaded by one case can't reach the next.
// Failures abort through qFatal because QVERIFY and QCOMPARE expand to a plain return, which a
// function returning a value can't use.
ResultadoGerador rodarInventario(const QString &arquivo,
                                 const std::function<void(ContextoGeracao &)> &gerador, const Linhas &linhas,
                                 const QString &mes, const QString &entidade = QStringLiteral("1"))
{
    ExecutorGerador e;
    if (!e.pronto())
        qFatal("%s", qPrintable(e.erro()));
    // Built on the executor and declared after it, so it lives through the run below and is
    // destroyed before the executor is.
    fixturaPatrimonio::Geradores geradores(e);
    if (!prepararFrota(e, linhas))
        qFatal("%s", qPrintable(e.erro()));
    // Month and entity have to be in the context before the generator runs, since they decide
    // which commissions and movements it picks. The year isn't passed here; the expected records
    // show 2017.
    definirCarga(e.contexto(), {.mes = mes});
    definirEntidade(e.contexto(), entidade.toInt());
    return e.rodar(arquivo, gerador);
}

// Qt Test calls each _data slot first and then its namesake once per row, so the two must agree on
// column names and types.
class TstInventarioBens : public QObject
{
    Q_OBJECT

  private slots:
    void comissoes_data();
    void comissoes();
    void inventario_data();
    void inventario();
    void membrosDaComissao_data();
    void membrosDaComissao();
    void membrosDoMes_data();
    void membrosDoMes();
    void layouts_data();
    void layouts();
};

void TstInventarioBens::comissoes_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("registros");
    // clang-format off
    QTest::newRow("a de junho") << "06" << "1" << QStringList{P5 + "|20/06/2017|"};
    // The same record comes out for entity 2: this file doesn't filter commissions by entity.
    QTest::newRow("qualquer entidade") << "06" << "2" << QStringList{P5 + "|20/06/2017|"};
    // A commission must be dated in the month of the load itself. Neither March 2015 nor June 2017
    // is May 2017, so no record is expected.
    QTest::newRow("nenhuma no mês") << "05" << "1" << QStringList{};
    // clang-format on
}

void TstInventarioBens::comissoes()
{
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(QStringList, registros);
    const ResultadoGerador r = rodarInventario(QStringLiteral("COMISSAO_INV_BENS_MOVEIS.XML"),
                                               COMISSAO_INV_BENS_MOVEIS, COMISSOES, mes, entidade);
    // Fields are joined with a bar, so the bar that ends the expected text stands for an empty
    // third field, CMINV_NomeArqPDF.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    // Having no commission is not an error: the log stays empty, yet no file is written.
    QCOMPARE(r.gravado, !registros.isEmpty());
}

// Each row yields one record: portaria, first and last day of the year, total value and document
// name. The name joins the year and month of the load with the portaria padded to five digits, as
// in INV_201706_00005.PDF.
void TstInventarioBens::inventario_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QStringList>("log");

    const Linhas bem{fixturaPatrimonio::bem({.codigo = 1, .data = "2017-01-10"})};
    // An asset registered before 2017, for rows where its registration date must not exclude it.
    const Linhas antigo{fixturaPatrimonio::bem({.codigo = 1, .data = "2015-01-10"})};
    // clang-format off
    QTest::newRow("junho: a comissão de 2017") << "06" << (COMISSOES + bem + movimentoDaEntidade("A", "100", "2017-01-10")) << P5 + "|01/01/2017|31/12/2017|100.00|INV_201706_00005.PDF" << QStringList{};
    // On 31 May the commission of 20 June doesn't exist yet, so the one from 2015 still answers
    // for the inventory. With no assets at all the record still goes out, with 0.00.
    QTest::newRow("maio: a de 2015, a de junho ainda não") << "05" << COMISSOES << P7 + "|01/01/2017|31/12/2017|0.00|INV_201705_00007.PDF" << QStringList{};
    // The R movement carries its own minus sign and falls on the last day of June, which counts:
    // 100 - 30 = 70. The values 7, 9, 50 and 11 are all different, so a wrong total tells which
    // excluded movement got in.
    QTest::newRow("fora do valor: S, C, outra entidade, depois do fim do mês") << "06" << (COMISSOES + bem + movimentoDaEntidade("A", "100", "2017-01-10") + movimentoDaEntidade("R", "-30", "2017-06-30") + movimentoDaEntidade("S", "7", "2017-02-01") + movimentoDaEntidade("C", "9", "2017-02-01") + movimentoDaEntidade("A", "50", "2017-02-01", 2) + movimentoDaEntidade("A", "11", "2017-07-01")) << P5 + "|01/01/2017|31/12/2017|70.00|INV_201706_00005.PDF" << QStringList{};
    // Asset 1 was registered in March, so its 100 is left out of January even though the movement
    // is dated 10 January. Asset 2 gives the 40. The last movement is worth 0 and adds nothing to
    // the total; its UPDATE gives the entity to asset 2's movement, which was inserted without
    // one.
    QTest::newRow("bem registrado depois do mês: fora; de ano anterior: dentro") << "01" << (COMISSOES + Linhas{fixturaPatrimonio::bem({.codigo = 1, .data = "2017-03-10"}), fixturaPatrimonio::bem({.codigo = 2, .data = "2015-01-10"})} + movimentoDaEntidade("A", "100", "2017-01-10") + Linhas{fixturaPatrimonio::movimento({.bem = 2, .valor = "40", .data = "2015-01-10"})} + movimentoDaEntidade("A", "0", "2015-01-10")) << P7 + "|01/01/2017|31/12/2017|40.00|INV_201701_00007.PDF" << QStringList{};
    // Commission and movement both fall on 28 February, the last day of the month in 2017, and
    // both must count.
    QTest::newRow("fevereiro de ano comum: até o dia 28") << "02" << (Linhas{comissao(3, "9", "2017-02-28")} + antigo + movimentoDaEntidade("A", "10", "2017-02-28")) << "00000000009/2017|01/01/2017|31/12/2017|10.00|INV_201702_00009.PDF" << QStringList{};
    // The six digits aren't shortened to five, so the name reaches 21 characters. The record shows
    // it cut to 20, ending in ".PD", and the error keeps the file from being written.
    QTest::newRow("portaria 123456: nome maior que o campo, erro") << "06" << (Linhas{comissao(3, "123456", "2017-06-20")} + antigo) << "00000123456/2017|01/01/2017|31/12/2017|0.00|INV_201706_123456.PD" << QStringList{"ERRO|1|Número da Portaria 123456 longo demais: o nome do arquivo INV_201706_123456.PDF tem 21 caracteres, e o campo do TCE para o nome do arquivo aceita 20|Módulo Patrimonio > Menu Tabelas > Cadastro de Comissão: o número da portaria cabe no nome do arquivo com até 5 caracteres."};
    // Without a commission the record still comes out, with a zero number and nothing after the
    // slash where the year would be.
    QTest::newRow("sem comissão: erro, documento _00000") << "06" << antigo << "00000000000/|01/01/2017|31/12/2017|0.00|INV_201706_00000.PDF" << QStringList{"ERRO|1|Numero da Portaria não pode ser vazia.|" + RESOLVER_PORTARIA};
    // clang-format on
}

void TstInventarioBens::inventario()
{
    QFETCH(QString, mes);
    QFETCH(Linhas, linhas);
    QFETCH(QString, registro);
    QFETCH(QStringList, log);
    const ResultadoGerador r =
        rodarInventario(QStringLiteral("INVENTARIO_BENS_MOVEIS.XML"), INVENTARIO_BENS_MOVEIS, linhas, mes);
    QCOMPARE(TextosGerador::linhas(r.registros), QStringList{registro});
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // In this file a record always exists, so the log alone decides whether the file is written.
    QCOMPARE(r.gravado, log.isEmpty());
}

void TstInventarioBens::membrosDaComissao_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // clang-format off
    QTest::newRow("junho: os membros da comissão do inventário, a de 2017") << "06" << COMISSOES << QStringList{P5 + "|0000000022|1"} << QStringList{};
    QTest::newRow("maio: os da de 2015") << "05" << COMISSOES << QStringList{P7 + "|0000000011|1"} << QStringList{};
    // The last digits of 11111111112 don't match the CPF check digits, which would be 11. The
    // number is masked and no error is logged: this file doesn't check it, unlike
    // MEMBRO_INVENTARIO_BENS_MOVEIS.
    QTest::newRow("CPF de onze dígitos: mascarado, sem conferência") << "06" << (COMISSOES + Linhas{membro(2, "2 - CONVIDADO", fixturaPatrimonio::nulo(), "11111111112")}) << QStringList{P5 + "|0000000022|1", P5 + "|111.111.111-12|2"} << QStringList{};
    // The member without a matrícula is added last but comes out first, which is why the error
    // names record 1.
    QTest::newRow("servidor sem matrícula: erro") << "06" << (COMISSOES + Linhas{membro(2, "1", fixturaPatrimonio::nulo(), fixturaPatrimonio::nulo())}) << QStringList{P5 + "||1", P5 + "|0000000022|1"} << QStringList{"ERRO|1|Matricula do Responsável não pode ser vazio.|" + RESOLVER_RESPONSAVEL};
    // In February the June commission isn't appointed yet. The members' file is just empty, with
    // no error, whereas the inventory file reports the missing portaria.
    QTest::newRow("nenhuma comissão até o mês") << "02" << Linhas{comissao(2, "5", "2017-06-20"), membro(2, "1", "22", fixturaPatrimonio::nulo())} << QStringList{} << QStringList{};
    // clang-format on
}

void TstInventarioBens::membrosDaComissao()
{
    QFETCH(QString, mes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    const ResultadoGerador r = rodarInventario(QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS.XML"),
                                               MEMBRO_COM_INV_BENS_MOVEIS, linhas, mes);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Two things hold the file back: having no record, or having an error in the log.
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

void TstInventarioBens::membrosDoMes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // INV_DataInicio carries the commission's date here, not the first day of the year as in the
    // inventory file.
    const QString membro5 = P5 + QStringLiteral("|0000000022|20/06/2017|1");
    // clang-format off
    QTest::newRow("os membros das comissões do mês") << COMISSOES << QStringList{membro5} << QStringList{};
    QTest::newRow("CPF mascarado e válido") << (COMISSOES + Linhas{membro(2, "2", fixturaPatrimonio::nulo(), "529.982.247-25")}) << QStringList{membro5, P5 + "|529.982.247-25|20/06/2017|2"} << QStringList{};
    // The same digits as the row above, stored without the mask. The record shows them masked, but
    // the check looks at the stored text, which the error quotes, and refuses it.
    QTest::newRow("CPF de onze dígitos: mascarado e inválido") << (COMISSOES + Linhas{membro(2, "2", fixturaPatrimonio::nulo(), "52998224725")}) << QStringList{membro5, P5 + "|529.982.247-25|20/06/2017|2"} << QStringList{"ERRO|2|CPF do Responsavel N.º: \"52998224725\" é Inválido|" + RESOLVER_RESPONSAVEL};
    QTest::newRow("sem CPF: erro") << (COMISSOES + Linhas{membro(2, "2", fixturaPatrimonio::nulo(), fixturaPatrimonio::nulo())}) << QStringList{membro5, P5 + "||20/06/2017|2"} << QStringList{"ERRO|2|CPF do Responsável não pode ser vazio.|" + RESOLVER_RESPONSAVEL};
    // With no type, the CPF is used although matrícula 42 is filled in. The type goes out null,
    // and the record sorts ahead of the other member, hence record 1 in the error.
    QTest::newRow("sem tipo: pelo CPF, erro do tipo") << (COMISSOES + Linhas{membro(2, fixturaPatrimonio::nulo(), "42", "529.982.247-25")}) << QStringList{P5 + "|529.982.247-25|20/06/2017|<nulo>", membro5} << QStringList{"ERRO|1|Identificação do Membro da Comissão não Informado. CPF/Matricula: CPF529.982.247-25|" + RESOLVER_COMISSAO};
    // clang-format on
}

void TstInventarioBens::membrosDoMes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The month is fixed at June, so the member of the 2015 commission, present in all the rows,
    // must never come out.
    const ResultadoGerador r = rodarInventario(QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS.XML"),
                                               MEMBRO_INVENTARIO_BENS_MOVEIS, linhas, QStringLiteral("06"));
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

// Each field is described as name, type and size; the integer ones show size 0. The 20 of
// INV_NomeArqPDF is the limit that a six-digit portaria exceeds.
void TstInventarioBens::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Comissao_Inv_Bens_Moveis") << "Comissao_Inv_Bens_Moveis" << QStringList{"CMINV_NumPortaria:S:16", "CMINV_DataPortaria:S:10", "CMINV_NomeArqPDF:S:22"};
    QTest::newRow("MEMBRO_COM_INV_BENS_MOVEIS") << "MEMBRO_COM_INV_BENS_MOVEIS" << QStringList{"CMINV_NumPortaria:S:16", "MCIBM_IdentificMembro:S:20", "MCIBM_IdentificTipo:I:0"};
    QTest::newRow("MEMBRO_INVENTARIO_BENS_MOVEIS") << "MEMBRO_INVENTARIO_BENS_MOVEIS" << QStringList{"CMINV_NumPortaria:S:16", "MIBM_IdentificMembro:S:20", "INV_DataInicio:S:10", "MIBM_IdentificTipo:I:0"};
    QTest::newRow("INVENTARIO_BENS_MOVEIS") << "INVENTARIO_BENS_MOVEIS" << QStringList{"CMINV_NumPortaria:S:16", "INV_DataInicio:S:10", "INV_DataConclusao:S:10", "INV_ValTotal:S:17", "INV_NomeArqPDF:S:20"};
    // clang-format on
}

void TstInventarioBens::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

// No GUI application is created, so the test runs without a display. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstInventarioBens)
#include "tst_inventariobens.moc"
