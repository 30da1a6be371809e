// BAIXA_BENS_MOVEIS.XML e BAIXA_BENS_IMOVEIS.XML da carga mensal de janeiro de 2017 da entidade 1: as
// baixas do mês com tipo de baixa cadastrado, o valor com o sinal trocado, a modalidade do Tribunal, a lei,
// a licitação da venda (número, ano e modalidade), o fornecedor, o boletim e o processo; as verificações
// com os textos do log e se o arquivo é gravado; o log codificado da remessa sem tela.
#include "BaixaBens.h"
#include "ExecutorGerador.h"
#include "FixturaPatrimonio.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixturaPatrimonio;

// Group 12 and plate 000001 joined and padded with zeros on the left to the 20 characters of
// IMOV_Matricula. The land built in the cases below uses that same group and plate.
const QString MATRICULA = QStringLiteral("00000000000012000001");
// The masked form expected in the identification field for goods created with supplier 1.
const QString CNPJ_PAPELARIA = QStringLiteral("12.345.678/0001-95");

// Uma baixa de 1.500,00 do bem 1 em 25/01/2017 com o tipo de baixa 1.
Linha baixa(Movimento m)
{
    // The parameter is a copy, so these three assignments override whatever the case passed in
    // type, value and date. A case that needs another date or type has to call movimento()
    // directly, as the February one does.
    m.tipo = QStringLiteral("B");
    // Stored negative and expected as 1500.00 in the file, so the cases check the change of sign.
    m.valor = QStringLiteral("-1500");
    m.data = QStringLiteral("2017-01-25");
    // Type 1 is just a default: a case may ask for another, such as 9, to test a write-off type
    // that is not registered.
    if (m.tipoBaixa.isNull())
        m.tipoBaixa = 1;
    return movimento(m);
}

// A licitação 3 (processo 30) com o processo, a modalidade do sistema e, quando dataCadlic não é nula, o
// processo licitatório com a data, a modalidade e o número do Tribunal.
Linhas licitacao(const QVariant &proclic, const QVariant &modlic, const QVariant &dataCadlic,
                 const QVariant &especie = nulo(), const QVariant &numero = nulo())
{
    // Two numbers are involved: NUMLIC 30 identifies the process and links it to CADLIC, while
    // NLICITACAO 3 is the number a write-off refers to. Several processes can share the second
    // one, which licitacaoDoNumero() relies on.
    Linhas r{sql("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, LICITACAO, PROCLIC, MODLIC) VALUES (30, 3, "
                 "'0005/2016-PREGAO', ?, ?)",
                 {proclic, modlic})};
    // Without a date no CADLIC row is created at all. That is how a case makes the year come from
    // PROCLIC instead of the opening date.
    if (!dataCadlic.isNull())
        r << sql("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE, ESPECIETCE, ESPECIETCE_NRO) VALUES (30, 1, ?, ?, ?)",
                 {dataCadlic, especie, numero});
    return r;
}

// Um registro do arquivo de bens móveis: número, modalidade, lei, licitação, boletim e processo,
// identificação.
QString movel(const QString &modalidade, const QString &lei, const QString &licitacao, const QString &boletim,
              const QString &identificacao, const QString &numero = NUMERO_BEM)
{
    // The licitacao and boletim arguments fill two fields apiece, so an empty one is passed as "|"
    // and not as "". With the two blank ordinance fields this gives the 12 fields of the layout.
    // Leaving out a separator would shift what follows.
    return QStringLiteral("%1|25/01/2017|1500.00|%2|%3|||%4|%5|%6").arg(numero, modalidade, lei, licitacao, boletim, identificacao);
}

QString imovel(const QString &modalidade, const QString &lei, const QString &licitacao)
{
    // Here too licitacao holds two fields, number and modality, which completes the 7 fields of
    // the real estate layout.
    return QStringLiteral("%1|25/01/2017|1500.00|%2|%3|%4").arg(MATRICULA, modalidade, lei, licitacao);
}

class TstBaixaBens : public QObject
{
    Q_OBJECT

  private slots:
    void moveis_data();
    void moveis();
    void imoveis_data();
    void imoveis();
    void imoveisSemTela();
    void licitacaoDoNumero_data();
    void licitacaoDoNumero();
    void layouts_data();
    void layouts();
};

void TstBaixaBens::moveis_data()
{
    // Text handed to aplicarOpcoes(); empty in the cases that use the plain number of the asset.
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // The same asset with and without a supplier, to separate the modalities that need the
    // identification from those that leave it blank.
    const Linha doFornecedor = bem({.fornecedor = 1});
    const Linha semFornecedor = bem({});
    // The 01000123 in the message is group 01 followed by plate 000123, the default asset of the
    // fixture.
    const QString erroLicitacao = QStringLiteral("ERRO|1|Numero do Processo Licitatório não Encontrado no Cadastro do Patrimônio (Patrimônio n.º 01000123). Obrigatorio quando o tipo de baixa for \"1-Venda (com licitação)\"|Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens.");
    const QString erroModalidade = QStringLiteral("ERRO|1|Tipo de Baixa da Modalidade não foi parametrizado.|Entre no Menu Configurações > Lançto. Manual > 20.00 Tipo de Baixa e parametrize os códigos em vermelho.");
    // clang-format off
    QTest::newRow("doação (02) com fornecedor") << "" << Linhas{doFornecedor, tipoBaixa(1, 2), baixa({})} << QStringList{movel("2", "", "|", "|", CNPJ_PAPELARIA)} << QStringList{} << true;
    // A missing supplier on a donation is a warning: the identification stays blank and the file
    // is still written.
    QTest::newRow("doação (02) sem fornecedor: aviso") << "" << Linhas{semFornecedor, tipoBaixa(1, 2), baixa({})} << QStringList{movel("2", "", "|", "|", "")} << QStringList{"ADVERTENCIA|1|Identificação do Fornecedor não Encontrado no Cadastro do Patrimônio (Patrimônio n.º 01000123)!!!|Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e informe o Fornecedor."} << true;
    // The number 3 is padded to 11 digits and joined to the year, giving 16 characters. The year
    // is 2016, from the CADLIC date, not the 2015 of the process, and PP01 maps to 12. The report
    // and administrative process are filled on purpose, to show that a sale does not output them.
    QTest::newRow("venda (1 vale 01): número, ano de CADLIC, modalidade pelo sistema; sem boletim") << "" << (Linhas{doFornecedor, tipoBaixa(1, 1), baixa({.licitacao = 3, .boletim = "BO-1", .processo = "PA-1"})} + licitacao("0001/2015", "PP01", "2016-05-10")) << QStringList{movel("1", "", "00000000003/2016|12", "|", CNPJ_PAPELARIA)} << QStringList{} << true;
    // PP01 alone would give 12, as in the row above; the code stored in CADLIC takes precedence,
    // so 05 comes out.
    QTest::newRow("venda: modalidade do Tribunal em CADLIC") << "" << (Linhas{doFornecedor, tipoBaixa(1, 1), baixa({.licitacao = 3})} + licitacao("0001/2015", "PP01", "2016-05-10", "05")) << QStringList{movel("1", "", "00000000003/2016|05", "|", CNPJ_PAPELARIA)} << QStringList{} << true;
    // With no CADLIC row the year is taken from the process text "0001/2015", and the unknown
    // modality XXXX falls back to 08.
    QTest::newRow("venda sem CADLIC: ano do processo, modalidade fora da tabela 08") << "" << (Linhas{doFornecedor, tipoBaixa(1, 1), baixa({.licitacao = 3})} + licitacao("0001/2015", "XXXX", nulo())) << QStringList{movel("1", "", "00000000003/2015|08", "|", CNPJ_PAPELARIA)} << QStringList{} << true;
    // The setting replaces number 3 by the 77 stored in CADLIC, padded in the same way. CCO2 maps
    // to 01.
    QTest::newRow("venda com número do Tribunal (TCEMT_NUMLIC M)") << "" << (Linhas{sql("UPDATE CADCLI SET TCEMT_NUMLIC = 'M'"), doFornecedor, tipoBaixa(1, 1), baixa({.licitacao = 3})} + licitacao("0001/2015", "CCO2", "2016-05-10", nulo(), "77")) << QStringList{movel("1", "", "00000000077/2016|01", "|", CNPJ_PAPELARIA)} << QStringList{} << true;
    // With no number in CADLIC, the first 10 characters of '0005/2016-PREGAO' are used,
    // "0005/2016-". Padding to 11 gives "00005/2016-", and the year 2016 is then appended after a
    // slash.
    QTest::newRow("venda com TCEMT_NUMLIC M sem número do Tribunal: 10 caracteres da licitação, zerados e cortados") << "" << (Linhas{sql("UPDATE CADCLI SET TCEMT_NUMLIC = 'M'"), doFornecedor, tipoBaixa(1, 1), baixa({.licitacao = 3})} + licitacao("0001/2015", "CCO2", "2016-05-10")) << QStringList{movel("1", "", "00005/2016-/2016|01", "|", CNPJ_PAPELARIA)} << QStringList{} << true;
    // The record still appears, with 11 zeros, a slash without a year and the fallback modality
    // 08, but the error holds back the file.
    QTest::newRow("venda sem licitação: erro, número zerado") << "" << Linhas{doFornecedor, tipoBaixa(1, 1), baixa({})} << QStringList{movel("1", "", "00000000000/|08", "|", CNPJ_PAPELARIA)} << QStringList{erroLicitacao} << false;
    // Modality 3 is the reverse of a sale: report and process are written, and the identification
    // is blank even though the asset has a supplier.
    QTest::newRow("furto (03): boletim e processo") << "" << Linhas{doFornecedor, tipoBaixa(1, 3), baixa({.boletim = "BO-123", .processo = "PA-9"})} << QStringList{movel("3", "", "|", "BO-123|PA-9", "")} << QStringList{} << true;
    // The document number is padded to 5 digits and takes the year of the write-off, so 20 becomes
    // 00020/2017; "0" gives a blank law without an error. The blank one is listed last because
    // moveis() sorts the lines and '|' comes after the digits.
    QTest::newRow("lei pelo documento e o ano da baixa, sem verificação") << "" << Linhas{semFornecedor, tipoBaixa(1, 5), baixa({.documento = "20"}), baixa({.documento = "0"}), baixa({.documento = "999"})} << QStringList{movel("5", "00020/2017", "|", "|", ""), movel("5", "00999/2017", "|", "|", ""), movel("5", "", "|", "|", "")} << QStringList{} << true;
    // Two identical write-offs must yield two records but a single error line: the message is not
    // repeated per record.
    QTest::newRow("tipo sem modalidade: erro uma vez, registros sem modalidade") << "" << Linhas{semFornecedor, tipoBaixa(1, nulo()), baixa({}), baixa({})} << QStringList{movel("<nulo>", "", "|", "|", ""), movel("<nulo>", "", "|", "|", "")} << QStringList{erroModalidade} << false;
    // The "movel" option changes just the number of the asset; the other fields are the same as
    // without it.
    QTest::newRow("número diferenciado") << "movel" << Linhas{semFornecedor, tipoBaixa(1, 5), baixa({})} << QStringList{movel("5", "", "|", "|", "", "00000000001030000123")} << QStringList{} << true;
    // Each write-off fails for a different reason: unregistered type 9, an asset on a real estate
    // account, a date in February, an acquisition movement, an asset of entity 2. Having nothing
    // to report is no error, so the log is empty, but no file is written.
    QTest::newRow("fora: tipo fora de PT_CADBAI, imóvel, outro mês, aquisição, outra entidade") << "" << Linhas{semFornecedor, bem({.codigo = 2, .conta = "123210101"}), bem({.codigo = 3, .empresa = 2}), tipoBaixa(1, 5), baixa({.tipoBaixa = 9}), baixa({.bem = 2}), movimento({.tipo = "B", .valor = "-1", .data = "2017-02-01", .tipoBaixa = 1}), movimento({.tipoBaixa = 1}), baixa({.bem = 3})} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstBaixaBens::moveis()
{
    QFETCH(QString, opcoes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The tables are emptied before preparar() inserts the rows of the case. Run afterwards, this
    // would delete the processes just added; left out, others with number 3 could change the
    // result.
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM CADLIC")) && e.executar(QStringLiteral("DELETE FROM CADLICITACAO")),
             qPrintable(e.erro()));
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // Applied to the context once the database is ready and before rodar(), so that the run sees
    // the options.
    aplicarOpcoes(e.contexto(), opcoes);
    const ResultadoGerador r = e.rodar(QStringLiteral("BAIXA_BENS_MOVEIS.XML"), BAIXA_BENS_MOVEIS);
    // Baixas do mesmo bem no mesmo dia saem em qualquer ordem.
    QStringList obtidos = TextosGerador::linhas(r.registros);
    // Only the obtained list is sorted, so the expected records in the table must already be in
    // ascending text order.
    obtidos.sort();
    QCOMPARE(obtidos, registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

void TstBaixaBens::imoveis_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Group 12, plate 000001 and an account starting with 1232 make it real estate whose
    // registration equals MATRICULA.
    const Linha terreno = bem({.grupo = "12", .chapa = "000001", .conta = "123210101", .fornecedor = 1});
    const QString erroLei = QStringLiteral("ERRO|1|Lei/Ano não pode ser vazio.|PATRIMONIO > Cadastro > Aba Origem > Numero e data do Docto.");
    const QString erroModalidade = QStringLiteral("ERRO|1|Tipo de Baixa da Modalidade não foi parametrizado.|Entre no Menu Configurações > Lançto. Manual > 20.00 Tipo de Baixa e parametrize os códigos em vermelho.");
    // clang-format off
    QTest::newRow("lei cadastrada (20/2017 da entidade 1)") << Linhas{terreno, tipoBaixa(1, 3), baixa({.documento = "20"})} << QStringList{imovel("3", "00020/2017", "|")} << QStringList{} << true;
    // An unregistered law is a warning here, so 00099/2017 is written and the file is saved. For
    // movable assets the same kind of number passes without a check.
    QTest::newRow("lei não cadastrada: aviso, lei escrita") << Linhas{terreno, tipoBaixa(1, 3), baixa({.documento = "99"})} << QStringList{imovel("3", "00099/2017", "|")} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '99')|Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)"} << true;
    // A null document and the text "0" both count as no law. The two write-offs give two records
    // and one error line, and the file is held back, unlike movable assets, where a blank law is
    // accepted.
    QTest::newRow("sem documento: erro uma vez") << Linhas{terreno, tipoBaixa(1, 3), baixa({}), baixa({.documento = "0"})} << QStringList{imovel("3", "", "|"), imovel("3", "", "|")} << QStringList{erroLei} << false;
    // Number and year follow the same rule as for movable assets, 00000000003/2016, with CON4
    // mapping to 05.
    QTest::newRow("modalidade 4 com licitação") << (Linhas{terreno, tipoBaixa(1, 4), baixa({.licitacao = 3, .documento = "20"})} + licitacao("0001/2015", "CON4", "2016-05-10")) << QStringList{imovel("4", "00020/2017", "00000000003/2016|05")} << QStringList{} << true;
    // Both procurement fields stay blank, whereas a movable sale without procurement writes zeros
    // and modality 08. The message identifies the property by its 20-digit registration.
    QTest::newRow("modalidade 4 sem licitação: erro") << Linhas{terreno, tipoBaixa(1, 4), baixa({.documento = "20"})} << QStringList{imovel("4", "00020/2017", "|")} << QStringList{"ERRO|1|Número da Licitação não informado para o Imóvel n.º 00000000000012000001)|Módulo Patrimônio"} << false;
    // The codes do not mean the same in the two files: modality 1 demands a procurement for
    // movable assets but not for real estate, where 4 does.
    QTest::newRow("modalidade 1 não pede licitação") << Linhas{terreno, tipoBaixa(1, 1), baixa({.documento = "20"})} << QStringList{imovel("1", "00020/2017", "|")} << QStringList{} << true;
    // The law is valid, so the missing modality is the sole cause of the error; it comes out as
    // null in a record that is otherwise complete.
    QTest::newRow("tipo sem modalidade: erro") << Linhas{terreno, tipoBaixa(1, nulo()), baixa({.documento = "20"})} << QStringList{imovel("<nulo>", "00020/2017", "|")} << QStringList{erroModalidade} << false;
    // clang-format on
}

void TstBaixaBens::imoveis()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM CADLIC")) && e.executar(QStringLiteral("DELETE FROM CADLICITACAO")),
             qPrintable(e.erro()));
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("BAIXA_BENS_IMOVEIS.XML"), BAIXA_BENS_IMOVEIS);
    // No sorting here: records are compared in the order they come out, so a case with different
    // write-offs would have to list them in that order.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// Sem tela: a modalidade não parametrizada sai com o código do arquivo e a lei com o da verificação de leis;
// o arquivo é gravado assim mesmo.
void TstBaixaBens::imoveisSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The write-off has neither a document nor a type with modality, so a single record triggers
    // both errors that are checked below.
    QVERIFY2(preparar(e, {bem({.grupo = "12", .chapa = "000001", .conta = "123210101"}), tipoBaixa(1, nulo()),
                          baixa({})}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("BAIXA_BENS_IMOVEIS.XML"), BAIXA_BENS_IMOVEIS);
    QVERIFY(r.gravado);
    // The order matters: the law error comes before the modality error. The inner parentheses are
    // needed because the preprocessor would otherwise split the braced list at its commas.
    QCOMPARE(TextosGerador::projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha"}),
             (QStringList{"VERIF.LEI.N|Lei|E|1", "BAIXA_BENS_IMOVEIS.00001|Tipo de Baixa|E|1"}));
}

// Uma baixa de venda é um registro, por mais processos que o número da sua licitação tenha (um por ano): o
// processo aberto por último até a baixa.
void TstBaixaBens::licitacaoDoNumero_data()
{
    QTest::addColumn<bool>("imovel");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    // Kept as text with two decimals, in the form TextosGerador::total() is compared with.
    QTest::addColumn<QString>("total"); // a soma do valor das baixas

    const Linha movelDoFornecedor = bem({.fornecedor = 1});
    const Linha terreno = bem({.grupo = "12", .chapa = "000001", .conta = "123210101", .fornecedor = 1});
    // O processo 31, também do número 3, aberto em 2017 por concorrência (CON4).
    const auto de2017 = [](const QString &abertura) {
        // Shares number 3 with process 30 but has its own NUMLIC, 31. Without a modality in its
        // CADLIC row, the 05 expected for it has to come from CON4. The opening date is the
        // parameter because it decides which process is chosen.
        return Linhas{
            sql("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, LICITACAO, PROCLIC, MODLIC) VALUES (31, 3, "
                "'0003/2017-CONCORRENCIA', '0003/2017', 'CON4')"),
            sql("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE) VALUES (31, 1, ?)", {abertura})};
    };
    // clang-format off
    QTest::newRow("móvel: número de um processo de 2016 e um de 2017, o de 2017") << false << (Linhas{movelDoFornecedor, tipoBaixa(1, 1), baixa({.licitacao = 3})} + licitacao("0001/2015", "PP01", "2016-05-10") + de2017("2017-01-05")) << QStringList{movel("1", "", "00000000003/2017|05", "|", CNPJ_PAPELARIA)} << "1500.00";
    // Opened on 26/01/2017, one day after the write-off of 25/01/2017, so the 2017 process cannot
    // be the one used and the 2016 one, with modality 12, is expected.
    QTest::newRow("móvel: o de 2017 aberto depois da baixa, o de 2016") << false << (Linhas{movelDoFornecedor, tipoBaixa(1, 1), baixa({.licitacao = 3})} + licitacao("0001/2015", "PP01", "2016-05-10") + de2017("2017-01-26")) << QStringList{movel("1", "", "00000000003/2016|12", "|", CNPJ_PAPELARIA)} << "1500.00";
    // The same choice for real estate, using modality 4 because that is the one that needs a
    // procurement there, and document 20 so that no law error appears.
    QTest::newRow("imóvel: número de um processo de 2016 e um de 2017, o de 2017") << true << (Linhas{terreno, tipoBaixa(1, 4), baixa({.licitacao = 3, .documento = "20"})} + licitacao("0001/2015", "PP01", "2016-05-10") + de2017("2017-01-05")) << QStringList{imovel("4", "00020/2017", "00000000003/2017|05")} << "1500.00";
    // clang-format on
}

void TstBaixaBens::licitacaoDoNumero()
{
    QFETCH(bool, imovel);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM CADLIC")) &&
                 e.executar(QStringLiteral("DELETE FROM CADLICITACAO")),
             qPrintable(e.erro()));
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The file name, the generator and the value field summed below depend on the same flag.
    const ResultadoGerador r = imovel ? e.rodar(QStringLiteral("BAIXA_BENS_IMOVEIS.XML"), BAIXA_BENS_IMOVEIS)
                                      : e.rodar(QStringLiteral("BAIXA_BENS_MOVEIS.XML"), BAIXA_BENS_MOVEIS);
    const QStringList obtidos = TextosGerador::linhas(r.registros);
    QCOMPARE(obtidos, registros);
    // A record duplicated by the second process would show up here, and in the total as 3000.00
    // instead of 1500.00.
    QCOMPARE(TextosGerador::repetidas(obtidos), QStringList());
    QCOMPARE(TextosGerador::total(r.registros,
                                  imovel ? QStringLiteral("BXIMOV_Valor") : QStringLiteral("BXMOV_Valor")),
             total);
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
}

void TstBaixaBens::layouts_data()
{
    // A field is described as name, type and size, in file order. The size is 0 for the integer
    // fields, and 20 in MOV_NumRP:S:20 is its length in characters.
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Baixa_Bens_Moveis") << "Baixa_Bens_Moveis" << QStringList{"MOV_NumRP:S:20", "BXMOV_Data:S:10", "BXMOV_Valor:S:17", "BXMOV_ModalidadeBaixa:I:0", "LEI_Numero:S:10", "BXMOV_NumPortaria:S:16", "BXMOV_DataPortaria:S:10", "PLIC_Numero:S:16", "MLIC_Codigo:S:2", "BXMOV_NumBoletimOcorrencia:S:20", "BXMOV_NumProcAdministrativo:S:16", "CG_Identificacao:S:20"};
    QTest::newRow("Baixa_Bens_Imoveis") << "Baixa_Bens_Imoveis" << QStringList{"IMOV_Matricula:S:20", "BXIMOV_Data:S:10", "BXIMOV_Valor:S:17", "BXIMOV_ModalidadeBaixa:I:0", "LEI_Numero:S:10", "PLIC_Numero:S:16", "MLIC_Codigo:S:2"};
    // clang-format on
}

void TstBaixaBens::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // The layouts come from registering the generators alone, so this test runs without an
    // executor or rows in a database.
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList());
}

} // namespace

// The .moc included below holds the meta-object code of the class above and must keep the name of
// this source file.
QTEST_GUILESS_MAIN(TstBaixaBens)
#include "tst_baixabens.moc"
