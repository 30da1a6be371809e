// Os limites de licitação (a lei da entidade que fixa uma tabela de limites, a partir de maio pela tela e
// em todo mês sem tela) e as sanções de fornecedores do mês (tipo do Tribunal, números do contrato, do
// aditivo e da licitação de origem, datas, documento da sanção na pasta da carga, fornecedor no cadastro
// geral) da carga mensal de 2017 da entidade 1; os layouts.
#include "CadastroGeral.h"
#include "ExecutorGerador.h"
#include "LimitesSancao.h"
#include "Licitacao.h"
#include "LinhasTeste.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "RegistrosPlanejamento.h"
#include "TextosGerador.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace
{

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

// The name with its extension serves both to run a generator and to read its layout;
// registro.vinculado takes the same name without ".XML".
const QString LIMITES = QStringLiteral("PROCESSO_LICITATORIO_LIMITES.XML");
const QString SANCAO = QStringLiteral("FORNECEDOR_SANCAO.XML");

// The limit table code is a QVariant so that a law can be stored with a null LIMLIC_COD, the case
// of a law that fixes no limits. Sphere and nature are fixed because no row varies them.
Linha lei(int empresa, int numero, int ano, const QVariant &limite)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, LIMLIC_COD) "
                              "VALUES (?, ?, ?, 'MUNICIPAL', '01', ?)"),
               {empresa, numero, ano, limite});
}

// Only the invitation limit for purchases varies, which lets a row show which table was read.
// CNCOBR stays NULL on purpose: it must come out as 0.00 in the record. The text is cast in the
// SQL, so "176000" comes back as 176000.00.
Linha tabelaLimites(const QString &codigo, const QString &convite)
{
    return sql(QStringLiteral("INSERT INTO LIMLIC (COD, CNVCOM, TMDCOM, CNCCOM, CNVOBR, TMDOBR, CNCOBR) VALUES (?, "
                              "CAST(? AS NUMERIC(15,2)), 1430000, 1430000.01, 330000, 3300000, NULL)"),
               {codigo, convite});
}

// Uma sanção do fornecedor 300 (33.444.555/0001-81 da demonstração) com a penalidade dada.
struct Sancao {
    // Becomes the sanction number with the year of the load, 00000000007/2017, while the contract
    // number takes its year from ano.
    int codigo = 7;
    // Code in CADPENALIDADE, not the Tribunal's type: 1 leads to "03" there and to 3 in the
    // record.
    int penalidade = 1;
    // Decides which columns are filled: 1 and 2 the contract, 3 the bidding process, 7 only the
    // dates, 5 none of them.
    QVariant origem = QStringLiteral("1");
    // Used twice, padded to 11 digits in the contract or bidding number and to 5 in the document
    // name.
    QVariant numero = QStringLiteral("12");
    QVariant ano = QStringLiteral("2016");
    // Read according to the origin: the contract type for 1 and 2 ("3" gives 3), the modality for
    // 3 ("12PP" gives 12).
    QVariant tipo = QStringLiteral("1");
    // Places the sanction in the month of the load, so it matters even for the origins whose
    // record shows no dates.
    QString inicio = QStringLiteral("2017-01-16");
    QVariant fim = QStringLiteral("2018-01-15");
    int codif = 300;
};

Linha sancao(const Sancao &s)
{
    // The values follow the column order of the INSERT, not the field order of the struct: codif
    // comes second here and last there.
    return sql(QStringLiteral("INSERT INTO DESFOR_BLOQUEIOHIS (CODIGO, CODIF, CODPENALIDADE, ORIGEM_SANCAO, "
                              "NUM_SANCAO, ANO_SANCAO, TIP_SANCAO, DATA_BLOQ, DATA_BLOQ_FIM) VALUES (?, ?, ?, ?, ?, "
                              "?, ?, ?, ?)"),
               {s.codigo, s.codif, s.penalidade, s.origem, s.numero, s.ano, s.tipo, s.inicio, s.fim});
}

// The Tribunal code goes in as text because its form matters: "03" yields a record and "1" does
// not.
Linha penalidade(int codigo, const QVariant &tce)
{
    return sql(QStringLiteral("INSERT INTO CADPENALIDADE (CODIGO, CODIGOTCE) VALUES (?, ?)"), {codigo, tce});
}

// Os layouts e geradores da licitação e do cadastro geral, as tabelas do Tribunal na pasta de referência.
class GeradoresSancao
{
  public:
    explicit GeradoresSancao(ExecutorGerador &e)
    {
        // The registry is a member so that it lasts as long as this object. The object must
        // therefore be a named local in the test, created before the first generator runs.
        registrarGeradoresRegistrosPlanejamento(e.dados(), m_registro);
        registrarGeradoresLicitacao(e.dados(), m_registro);
        for (const QFileInfo &i :
             QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            QFile::copy(i.absoluteFilePath(), e.pastaReferencia() + i.fileName());
    }

  private:
    RegistroGeradores m_registro;
};

// These are the four tables that lei, tabelaLimites, sancao and penalidade insert into, shared by
// the limits and sanctions tests. On false the reason is in e.erro().
bool prepararLimites(ExecutorGerador &e, const Linhas &linhas)
{
    return linhasTeste::gravar(e, {"DESFOR_BLOQUEIOHIS", "CADPENALIDADE", "TCEMT_LEI", "LIMLIC"}, linhas);
}

// O documento da sanção esperado na pasta da carga.
bool documentoSancao(ExecutorGerador &e, const QString &nome)
{
    // Opening a file for writing does not create its folder, hence mkpath first. An empty file is
    // enough: open creates it and the destructor closes it.
    QDir().mkpath(e.pastaCarga());
    QFile f(e.pastaCarga() + nome);
    return f.open(QIODevice::WriteOnly);
}

class TstLimitesSancao : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    // Qt Test pairs slots by name: limites_data fills the table and limites runs once per row. A
    // slot without a _data partner, such as sancaoSemTela, runs once.
    void limites_data();
    void limites();
    void sancoes_data();
    void sancoes();
    void sancaoSemTela();
};

void TstLimitesSancao::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QCOMPARE(descreverLayout(e.dados(), LIMITES),
             (QStringList{"Lei_Numero:S:10", "PLICLIM_ObraConvite:S:17", "PLICLIM_ObraTomadaPreco:S:17",
                          "PLICLIM_ObraConcorrencia:S:17", "PLICLIM_ComprasConvite:S:17",
                          "PLICLIM_ComprasTomadaPreco:S:17", "PLICLIM_ComprasConcorrencia:S:17"}));
    // The order of the columns is also the order of the values in the expected records below. The
    // 21 characters of SANC_NomeArqPDF are the limit that the long sanction number exceeds.
    QCOMPARE(descreverLayout(e.dados(), SANCAO),
             (QStringList{"SANC_Numero:S:16", "TSANC_Codigo:I:0", "CG_Identificacao:S:20", "SANC_Origem:S:1",
                          "CONT_Numero:S:16", "CONT_NumAditivo:S:16", "PLIC_Numero:S:16", "MLIC_Codigo:S:2",
                          "SANC_DataInicio:S:10", "SANC_DataFim:S:10", "TDD_Codigo:I:0", "SANC_NomeArqPDF:S:21",
                          "CONT_Tipo:I:0"}));
    for (const QString &arquivo : {LIMITES, SANCAO})
        QCOMPARE(colunasSemCorte(e.dados(), arquivo), QStringList());
    QVERIFY(registro.vinculado(QStringLiteral("PROCESSO_LICITATORIO_LIMITES")));
    QVERIFY(registro.vinculado(QStringLiteral("FORNECEDOR_SANCAO")));
}

// semTela chooses the generation policy and listado says whether the result must carry a list
// line. The two outcomes are independent: a record can exist without a line, and a line without a
// record.
void TstLimitesSancao::limites_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<bool>("listado");

    const Linhas base{tabelaLimites("001", "176000"), lei(1, 812, 2016, "001")};
    // Works come before purchases, as in the layout, although tabelaLimites inserts them the other
    // way round. The third amount is the NULL CNCOBR, and the law number is padded to five digits.
    const QString r812 =
        QStringLiteral("00812/2016|330000.00|3300000.00|0.00|176000.00|1430000.00|1430000.01");
    // clang-format off
    QTest::newRow("abril: nada, nem na lista") << base << "04" << false << QStringList{} << false;
    // Same rows as the April case, so only the month makes the record and the list line appear.
    QTest::newRow("maio: a lei da tabela de limites") << base << "05" << false << QStringList{r812} << true;
    // Without the screen the month does not hold the record back, but the result has no list line.
    QTest::newRow("sem tela: também em janeiro") << base << "01" << true << QStringList{r812} << false;
    // The limit table exists, but the law does not point to it, so nothing is written while the
    // line is still listed.
    QTest::newRow("lei sem tabela de limites: sem registro") << Linhas{tabelaLimites("001", "1"), lei(1, 812, 2016, nulo())} << "05" << false << QStringList{} << true;
    QTest::newRow("lei de outra entidade: sem registro") << Linhas{tabelaLimites("001", "1"), lei(2, 900, 2017, "001")} << "05" << false << QStringList{} << true;
    // The year weighs before the number. 812/2016 loses despite its higher number, 20/2017 beats
    // 5/2017, and 99/2018 does not count because it belongs to entity 2. The 200000.00 confirms
    // that table 002 was read.
    QTest::newRow("duas leis: a do ano e número maiores") << (base + Linhas{tabelaLimites("002", "200000"), lei(1, 20, 2017, "002"), lei(1, 5, 2017, "002"), lei(2, 99, 2018, "002")}) << "06" << false << QStringList{"00020/2017|330000.00|3300000.00|0.00|200000.00|1430000.00|1430000.01"} << true;
    // clang-format on
}

void TstLimitesSancao::limites()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, mes);
    QFETCH(bool, semTela);
    QFETCH(QStringList, registros);
    QFETCH(bool, listado);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    GeradoresSancao geradores(e);
    QVERIFY2(prepararLimites(e, linhas), qPrintable(e.erro()));
    // The month must be set before the run, since the generator reads it from the context.
    definirCarga(e.contexto(), {.mes = mes});
    const ResultadoGerador r = e.rodar(LIMITES, PROCESSO_LICITATORIO_LIMITES);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // No case may log anything, not even those that end without a record.
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
    // A file is written only when there is at least one record.
    QCOMPARE(r.gravado, !registros.isEmpty());
    QCOMPARE(r.linha.has_value(), listado);
}

void TstLimitesSancao::sancoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // Present in every row, so that only the penalty chosen by the sanction varies: 1 is accepted,
    // 2 and 3 give no record and no message.
    const Linhas tipos{penalidade(1, "03"), penalidade(2, "09"), penalidade(3, "1")};
    // The log is compared literally, so this text must match the generator's letter by letter. The
    // fields are the level, the record count, the message and the guidance.
    const QString semArquivo = QStringLiteral(
        "ADVERTENCIA|1|Indicativo: Crie ou altere Arquivo SANC_201701_00012.PDF confome solicitado pelo Aplic|"
        "Contrato n.º 12");
    // clang-format off
    QTest::newRow("origem 1: contrato, aditivo zerado, datas, 42") << (tipos + Linhas{sancao({})}) << "1" << QStringList{"00000000007/2017|3|33.444.555/0001-81|1|00000000012/2016|00000000000/2016|||16/01/2017|15/01/2018|42|SANC_201701_00012.PDF|1"} << QStringList{};
    // The single number stored in the sanction fills both the contract and the amendment, whereas
    // origin 1 puts zeros in the amendment.
    QTest::newRow("origem 2: contrato e aditivo do número") << (tipos + Linhas{sancao({.origem = "2", .tipo = "3"})}) << "1" << QStringList{"00000000007/2017|3|33.444.555/0001-81|2|00000000012/2016|00000000012/2016|||16/01/2017|15/01/2018|42|SANC_201701_00012.PDF|3"} << QStringList{};
    // The modality is the first two characters of "12PP". The number moves to the bidding column,
    // the contract type becomes null and the document type changes from 42 to 43.
    QTest::newRow("origem 3: licitação e modalidade, sem datas, 43") << (tipos + Linhas{sancao({.origem = "3", .tipo = "12PP"})}) << "1" << QStringList{"00000000007/2017|3|33.444.555/0001-81|3|||00000000012/2016|12|||43|SANC_201701_00012.PDF|<nulo>"} << QStringList{};
    QTest::newRow("origem 7: só as datas") << (tipos + Linhas{sancao({.origem = "7"})}) << "1" << QStringList{"00000000007/2017|3|33.444.555/0001-81|7|||||16/01/2017|15/01/2018|<nulo>|SANC_201701_00012.PDF|<nulo>"} << QStringList{};
    QTest::newRow("origem 5: nenhum campo da origem") << (tipos + Linhas{sancao({.origem = "5", .fim = nulo()})}) << "1" << QStringList{"00000000007/2017|3|33.444.555/0001-81|5|||||||<nulo>|SANC_201701_00012.PDF|<nulo>"} << QStringList{};
    // The prefix SANC_201701_ has 12 characters and .PDF has 4, so five digits fill the 21 exactly
    // and seven give 23. Padding does not shorten the number; the column cuts the name to
    // SANC_201701_1234567.P. The record is still produced, but the error keeps the file from being
    // written.
    QTest::newRow("número da sanção longo: nome cortado em 21, erro") << (tipos + Linhas{sancao({.numero = "1234567"})}) << "1" << QStringList{"00000000007/2017|3|33.444.555/0001-81|1|00001234567/2016|00000000000/2016|||16/01/2017|15/01/2018|42|SANC_201701_1234567.P|1"} << QStringList{"ADVERTENCIA|1|Indicativo: Crie ou altere Arquivo SANC_201701_1234567.PDF confome solicitado pelo Aplic|Contrato n.º 1234567", "ERRO|1|Número da sanção 1234567 longo demais: o nome do arquivo SANC_201701_1234567.PDF tem 23 caracteres, e o campo do TCE para o nome do arquivo aceita 21|Módulo Contas > Cadastro Auxiliares > Fornecedores (Fornecedor: 33.444.555/0001-81): o número da sanção cabe no nome do arquivo com até 5 dígitos."};
    // sancoes creates only the document of number 12, so number 13 is the one not found. It is a
    // warning and the file is still written.
    QTest::newRow("sem o documento: advertência") << (tipos + Linhas{sancao({.numero = "13"})}) << "1" << QStringList{"00000000007/2017|3|33.444.555/0001-81|1|00000000013/2016|00000000000/2016|||16/01/2017|15/01/2018|42|SANC_201701_00013.PDF|1"} << QStringList{QString(semArquivo).replace("00012", "00013").replace("n.º 12", "n.º 13")};
    QTest::newRow("tipo fora da tabela do Tribunal: fora") << (tipos + Linhas{sancao({.penalidade = 2})}) << "1" << QStringList{} << QStringList{};
    QTest::newRow("tipo \"1\": fora da faixa da consulta") << (tipos + Linhas{sancao({.penalidade = 3})}) << "1" << QStringList{} << QStringList{};
    // The first day after the month, to test the upper edge of the period.
    QTest::newRow("bloqueio de outro mês: fora") << (tipos + Linhas{sancao({.inicio = "2017-02-01"})}) << "1" << QStringList{} << QStringList{};
    // Supplier 2 has the document 111.444.777-35, which the general register file does not
    // contain. The record stays and only a warning is logged.
    QTest::newRow("fornecedor fora do cadastro geral: advertência do pai") << (tipos + Linhas{sancao({.codif = 2})}) << "1" << QStringList{"00000000007/2017|3|111.444.777-35|1|00000000012/2016|00000000000/2016|||16/01/2017|15/01/2018|42|SANC_201701_00012.PDF|1"} << QStringList{"ADVERTENCIA|1|Advertência de Integridade Referencial - Lançamento feito no XML \"FORNECEDOR_SANCAO.XML\" não encontrado no XML Pai \"CADASTRO_GERAL\". Campos: \"CG_Identificacao\" - Resultado Procurado: \"111.444.777-35\"|Esta é uma ocorrencia de verificação da existencia do registro em outras tabelas. Se houver problemas de envio referente a este registro, verificar tais registros nos arquivos sendo enviado ou ja enviado."};
    // Same rows as the first case, so the empty result comes from the entity alone.
    QTest::newRow("entidade que não é a principal: vazio") << (tipos + Linhas{sancao({})}) << "2" << QStringList{} << QStringList{};
    // clang-format on
}

void TstLimitesSancao::sancoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, entidade);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    GeradoresSancao geradores(e);
    QVERIFY2(prepararLimites(e, linhas), qPrintable(e.erro()));
    // Must come before both runs, so that the parent file and the sanctions are generated for the
    // same entity.
    definirEntidade(e.contexto(), entidade.toInt());
    // The sanctions are checked against this file, so it has to run first. Its own result is not
    // examined here.
    e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    QVERIFY(documentoSancao(e, QStringLiteral("SANC_201701_00012.PDF")));
    const ResultadoGerador r = e.rodar(SANCAO, FORNECEDOR_SANCAO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Warnings do not prevent writing; an error does, even when records were produced.
    QCOMPARE(r.gravado,
             !registros.isEmpty() && log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty());
}

// Os tipos de sanção que a consulta deixa passar e a tabela do Tribunal não tem, com o código e o título
// da carga sem tela e o texto com "Código"; o documento ausente não é procurado.
void TstLimitesSancao::sancaoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    GeradoresSancao geradores(e);
    // Number 99 has no document in the load folder, yet the log expected below has no warning
    // about it.
    QVERIFY2(prepararLimites(e, {penalidade(1, "03"), sancao({.numero = "99"})}), qPrintable(e.erro()));
    // A tabela do Tribunal sem o tipo 3.
    QFile tabela(e.pastaReferencia() + QStringLiteral("TIPO_SANCAO.xml"));
    // The change is made on the copy that GeradoresSancao placed in the reference folder, so the
    // source table stays intact for the other tests.
    QVERIFY(tabela.open(QIODevice::ReadOnly));
    QByteArray texto = tabela.readAll();
    tabela.close();
    // The closing quote in the search text limits the change to the type that is exactly 3.
    // Penalty "03" still passes the query but then finds no match in the table, which produces the
    // error.
    texto.replace("<ROW TPEN_CODIGO=\"3\"", "<ROW TPEN_CODIGO=\"30\"");
    QVERIFY(tabela.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tabela.write(texto);
    // Closing flushes the new content to disk before the generators read the table.
    tabela.close();
    e.rodar(QStringLiteral("CADASTRO_GERAL.XML"), CADASTRO_GERAL);
    const ResultadoGerador r = e.rodar(SANCAO, FORNECEDOR_SANCAO);
    QCOMPARE(TextosGerador::textoLog(r.log),
             QStringList{"ERRO|1|Código do Tipo de Sanção não encontrado nas Tabela de Bancos do Aplic - "
                         "Fornecedor:33.444.555/0001-81|Módulo Contas > Cadastro Auxiliares > Fornecedores"});
    // The general register ran earlier on the same log table, so the line of interest is the last
    // one.
    QCOMPARE(e.tabelaLog().texto(e.tabelaLog().quantidade() - 1, QStringLiteral("erro")),
             QStringLiteral("FORNECEDOR_SANCAO.00002"));
    QCOMPARE(e.tabelaLog().texto(e.tabelaLog().quantidade() - 1, QStringLiteral("descricao")),
             QStringLiteral("Tipo de Sanção"));
}

} // namespace

// No window is needed, so the main creates no GUI application. The .moc include that follows is
// required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstLimitesSancao)
#include "tst_limitessancao.moc"
