// PROCESSO_LICITATORIO_DOCUMENTO.XML da carga de envio imediato de 31/01/2017 da entidade 1: a numeração dos
// documentos publicados a partir do contador da última data anterior, a exportação dos arquivos guardados
// para a pasta da carga, o nome gravado no documento, as verificações (parametrização, arquivo na pasta,
// tipo de documento do Tribunal, pai pela situação, nome maior que o campo), o contador da data (número
// inteiro, também acima de 99999) e as gravações recusadas pelo banco, que são erros do arquivo.
#include "ComissaoLicitacao.h"
#include "DocumentoLicitacao.h"
#include "ExecutorGerador.h"
#include "FixturaLicitacao.h"
#include "ProcessoLicitatorio.h"
#include "ProvedorDados.h"
#include "TextosGerador.h"

#include <QFile>
#include <QTest>

using namespace fixturaLicitacao;

namespace
{

// The same string names the generator to run and the TABELA value under which its counters are
// stored, so contador() uses it as the default. The expected semPai() message takes it too.
const QString ARQUIVO = QStringLiteral("PROCESSO_LICITATORIO_DOCUMENTO.XML");
const QString MENU_DOCUMENTOS =
    QStringLiteral("Módulo Compras > 04-Licitações > 04.09-Documentos Personalizados > "
                   "04.09.01-Imprimir Documentos para Licitação");
const QString CORRIGIR_CAUSA =
    QStringLiteral("Corrija a causa informada e gere o arquivo novamente (os documentos são numerados outra "
                   "vez a partir do mesmo número).");
// The limit comes from a name field of 24 characters: "PLICDOC_201701_" takes 15, five digits
// bring it to 20 and ".PDF" to 24. The text is expected in two places, for number 100000 and for a
// counter that no longer fits its column.
const QString SEQUENCIA_MENOR = QStringLiteral(
    "Os números dos documentos cabem no nome do arquivo até 99999: em Configurações > Config. Gerais > "
    "PROCESSO_LICITATORIO_DOCUMENTO, informe o Mês de Referência e uma Sequência Inicial menor, clique em "
    "Atualizar e gere o arquivo novamente.");
// linhasDoBanco() joins the columns with "|" and shows a null as <nulo>, so a document left alone
// reads "1|<nulo>|<nulo>". The ORDER BY keeps the comparison with the expected lists stable.
const QString DOCUMENTOS_LICITACAO = QStringLiteral(
    "SELECT CODIGO, NUMERODOCUMENTO_TCE, NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF ORDER BY CODIGO");
// IDPESSOA holds the day of the month here, which is why it comes last in the ORDER BY:
// "30|2017|01" sorts before "1|2017|02". The filter on TABELA leaves out counters of other files.
const QString CONTADORES_LICITACAO =
    QStringLiteral("SELECT IDPESSOA, ANO, MES, ULTSEQ FROM PR_SEQGERENCIA WHERE "
                   "TABELA = 'PROCESSO_LICITATORIO_DOCUMENTO.XML' "
                   "ORDER BY ANO, MES, IDPESSOA");

// Builds the counter row of one date, with the day in IDPESSOA and the year fixed at 2017. So
// contador(31, "12", 3) is 31/12/2017, a date after the load and not the eve of January.
Linha contador(int dia, const QString &mes, int ultimo, const QString &tabela = ARQUIVO)
{
    // The values follow the column order of the INSERT (day, table, month, number), not the
    // parameter order of the function.
    return sql(QStringLiteral(
                   "INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) VALUES (?, '2017', ?, "
                   "?, ?)"),
               {dia, tabela, mes, ultimo});
}

// Os pais do arquivo na pasta da carga.
void rodarPais(ExecutorGerador &e)
{
    // Must run before the documents file in a test that compares the whole log: a record whose
    // parent is not found adds a warning. Tests that skip this step filter the log, ignore it, or
    // have no record that looks for a parent.
    e.rodar(QStringLiteral("COMISSAO_PROC_LICIT.XML"), COMISSAO_PROC_LICIT);
    e.rodar(QStringLiteral("PROCESSO_LICITATORIO.XML"), PROCESSO_LICITATORIO);
    e.rodar(QStringLiteral("PROCESSO_LICITATORIO_SITUACAO.XML"), PROCESSO_LICITATORIO_SITUACAO);
    e.rodar(QStringLiteral("PROC_LICIT_ABERTURA_RETIFIC.XML"), PROC_LICIT_ABERTURA_RETIFIC);
}

using TextosGerador::linhasDoBanco;

// Each test builds its own ExecutorGerador and prepares its own rows, so none relies on what
// another left behind. Qt Test runs the private slots and pairs a function with its _data
// companion by name, so the two must be renamed together.
class TstDocumentoLicitacao : public QObject
{
    Q_OBJECT

  private slots:
    void arquivo_data();
    void arquivo();
    void contadorAcimaDe99999();
    void contadorNoLimite_data();
    void contadorNoLimite();
    void contadorNegativo();
    void gravacoesRecusadas();
    void codificadoSemTela();
};

void TstDocumentoLicitacao::arquivo_data()
{
    // Column names and types must match the QFETCH calls in arquivo(), since Qt Test looks them up
    // by name at run time.
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("banco");    // CODIGO|NUMERODOCUMENTO_TCE|NOME_ARQDIGITAL_TCE
    QTest::addColumn<QStringList>("arquivos"); // os documentos exportados para a pasta da carga

    const QByteArray pdf("%PDF-1.4 aviso");
    // The models vary only in Tribunal type and situation, in that order: 101 is type 2 with
    // situation 1, 103 lacks the situation, 104 lacks the type and 105 has the unknown type 99.
    // Publication 1 refers to document 1, which each row adds itself with the variation under
    // test.
    const Linhas base = Linhas{licitacao({}),          modelo(101, 2, "1"),      modelo(102, 5, "5"),
                               modelo(103, 2, nulo()), modelo(104, nulo(), "1"), modelo(105, 99, "1"),
                               modelo(106, 5, "1")} +
                        publicacao(1, 1, QStringLiteral("2017-01-10"), 1);
    // The number is padded to five digits, so the first one given, 1, becomes 00001.
    const QString exportado = QStringLiteral("PLICDOC_201701_00001.PDF");
    // Fields in order: MLIC_Codigo, date, PLIC_Numero, situation, Tribunal type, document number,
    // PDF name, RTF name, publication vehicle. Only one of the two name fields is filled, hence
    // the empty field between the bars.
    const QString registro =
        QStringLiteral("12|10/01/2017|00000000012/2017|1|2|1|PLICDOC_201701_00001.PDF||DIÁRIO OFICIAL");
    // %PASTA% stands for the folder of the load, which differs between runs. It is not a marker
    // for QString::arg, which replaces only %1 with the file name.
    const QString ausente =
        QStringLiteral("ADVERTENCIA|1|Arquivo %PASTA%%1 referente ao texto de Processo Licitatório "
                       "não encontrado (Licitação n.º 00000000012/2017)|") +
        MENU_DOCUMENTOS;
    // clang-format off
    QTest::newRow("publicado: numerado, exportado e nomeado") << (base + Linhas{documento({.arquivo = pdf})}) << QStringList{registro} << QStringList{} << QStringList{"1|1|" + exportado} << QStringList{exportado};
    // The number is given even with nothing to export, and the earlier name stays in the bank and
    // in the record. The number 1 and the name ending in 00009 therefore differ here.
    QTest::newRow("sem arquivo guardado: nome anterior e aviso") << (base + Linhas{documento({.nome = "PLICDOC_201612_00009.PDF"})}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|1|PLICDOC_201612_00009.PDF||DIÁRIO OFICIAL"} << QStringList{ausente.arg("PLICDOC_201612_00009.PDF")} << QStringList{"1|1|PLICDOC_201612_00009.PDF"} << QStringList{};
    // With no name to look for, the warning shows just the folder. The name stays null in the bank
    // and is empty in the record.
    QTest::newRow("sem arquivo nem nome: aviso pela pasta") << (base + Linhas{documento({})}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|1|||DIÁRIO OFICIAL"} << QStringList{ausente.arg("")} << QStringList{"1|1|<nulo>"} << QStringList{};
    // The stored file alone is not enough: without a publication the document yields no record,
    // takes no number and adds nothing to the log.
    QTest::newRow("sem publicação: fora e sem número") << Linhas{licitacao({}), modelo(101, 2, "1"), documento({.arquivo = pdf})} << QStringList{} << QStringList{} << QStringList{"1|<nulo>|<nulo>"} << QStringList{};
    // The extension chooses the field: RTF leaves the seventh field empty and fills the eighth.
    // The bank has a single name column for both.
    QTest::newRow("RTF: nome no campo RTF") << (base + Linhas{documento({.arquivo = pdf, .extensao = "RTF"})}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|1||PLICDOC_201701_00001.RTF|DIÁRIO OFICIAL"} << QStringList{} << QStringList{"1|1|PLICDOC_201701_00001.RTF"} << QStringList{"PLICDOC_201701_00001.RTF"};
    // The extension also rules when there is no stored content: the earlier name goes to the RTF
    // field and is the one named in the warning.
    QTest::newRow("RTF sem arquivo: procura o RTF") << (base + Linhas{documento({.extensao = "RTF", .nome = "ANTIGO.RTF"})}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|1||ANTIGO.RTF|DIÁRIO OFICIAL"} << QStringList{ausente.arg("ANTIGO.RTF")} << QStringList{"1|1|ANTIGO.RTF"} << QStringList{};
    // The extension would become part of a file path, so one with separators is refused before
    // export. The number 1 has been given all the same, and the name left empty causes the second
    // message, the missing file, after the error.
    QTest::newRow("extensão inválida: erro, não exportado") << (base + Linhas{documento({.arquivo = pdf, .extensao = "../x"})}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|1|||DIÁRIO OFICIAL"} << QStringList{"ERRO|1|Tipo do arquivo do Documento para Licitação do modelo 101 inválido: \"../x\" (Licitação n.º 00000000012/2017)|" + MENU_DOCUMENTOS, ausente.arg("")} << QStringList{"1|1|<nulo>"} << QStringList{};
    // A null situation is written as 0. The only message is the warning about the model, with none
    // about a parent, and a warning does not stop the file from being written.
    QTest::newRow("modelo sem situação: aviso, sem pai") << (base + Linhas{documento({.modelo = 103, .arquivo = pdf})}) << QStringList{"12|10/01/2017|00000000012/2017|0|2|1|PLICDOC_201701_00001.PDF||DIÁRIO OFICIAL"} << QStringList{"ADVERTENCIA|1|Parametrização dos Documentos para Licitação incompleto! Código: 103|Em Lcto Manual > 15-Documentos > 01-Parametrização, complete a situação da publicação."} << QStringList{"1|1|" + exportado} << QStringList{exportado};
    // A null type is written as 0 and no vehicle is filled in. The document is already numbered
    // and exported although the error keeps the XML from being written.
    QTest::newRow("tipo do Tribunal não informado: erro") << (base + Linhas{documento({.modelo = 104, .arquivo = pdf})}) << QStringList{"12|10/01/2017|00000000012/2017|1|0|1|PLICDOC_201701_00001.PDF||"} << QStringList{"ERRO|1|Tipo de Documento do TCE não informado no código do Documento do VORN Nº.: 104 e é necessário.|Inclua o Código do TCE nos Lançamentos Manuais deste Sistema. Lanç. Manual > 15-Documentos > Parametrização dos Documentos"} << QStringList{"1|1|" + exportado} << QStringList{exportado};
    // The unknown code stays in the record as 99, without a vehicle. The message has no guidance,
    // so the expected line ends right after the bar.
    QTest::newRow("tipo desconhecido: erro") << (base + Linhas{documento({.modelo = 105, .arquivo = pdf})}) << QStringList{"12|10/01/2017|00000000012/2017|1|99|1|PLICDOC_201701_00001.PDF||"} << QStringList{"ERRO|1|Codigo do Tipo de Documento não encontrado nas Tabela de Bancos do Aplic - Tipo do Documento: 99|"} << QStringList{"1|1|" + exportado} << QStringList{exportado};
    // Type 5 leaves the vehicle empty, where type 2 with the same publication gives DIÁRIO
    // OFICIAL.
    QTest::newRow("publicação não obrigatória: sem veículo") << (base + Linhas{documento({.modelo = 106, .arquivo = pdf})}) << QStringList{"12|10/01/2017|00000000012/2017|1|5|1|PLICDOC_201701_00001.PDF||"} << QStringList{} << QStringList{"1|1|" + exportado} << QStringList{exportado};
    // The empty log shows that a parent was found for 30/01/2017. Situation 1 looks in
    // PROC_LICIT_ABERTURA_RETIFIC instead, as the next row shows. The row does without base
    // because its publication has another date.
    QTest::newRow("situação 5: pai na situação") << (Linhas{licitacao({}), modelo(102, 5, "5"), documento({.modelo = 102, .data = "2017-01-30", .arquivo = pdf})} + publicacao(1, 1, "2017-01-30", 1)) << QStringList{"12|30/01/2017|00000000012/2017|5|5|1|PLICDOC_201701_00001.PDF||"} << QStringList{} << QStringList{"1|1|" + exportado} << QStringList{exportado};
    // The record takes the date of the publication, 12/01/2017, and that date is part of the key
    // sought in the parent. The keys in the message are in the parent's order, not in that of the
    // record.
    QTest::newRow("publicada em outra data que a do edital: aviso do pai") << (Linhas{licitacao({}), modelo(101, 2, "1"), documento({.arquivo = pdf})} + publicacao(1, 1, "2017-01-12", 1)) << QStringList{"12|12/01/2017|00000000012/2017|1|2|1|PLICDOC_201701_00001.PDF||DIÁRIO OFICIAL"} << QStringList{semPai(1, ARQUIVO, "PROC_LICIT_ABERTURA_RETIFIC", "PLIC_Numero;MLIC_Codigo;PLIC_Situacao;PLIC_Data", "00000000012/2017;12;1;12/01/2017")} << QStringList{"1|1|" + exportado} << QStringList{exportado};
    // The second publication links document 2 to the same licitação. With no counter stored the
    // base is 0, so the two documents take 1 and 2.
    QTest::newRow("dois documentos: números seguidos") << (base + Linhas{documento({.arquivo = pdf}), documento({.codigo = 2, .modelo = 106, .arquivo = pdf})} + publicacao(2, 1, "2017-01-10", 2)) << QStringList{registro, "12|10/01/2017|00000000012/2017|1|5|2|PLICDOC_201701_00002.PDF||"} << QStringList{} << QStringList{"1|1|" + exportado, "2|2|PLICDOC_201701_00002.PDF"} << QStringList{exportado, "PLICDOC_201701_00002.PDF"};
    // Of the five counters only 15/01 with 7 qualifies, giving 8. The one of 31/01 is the load's
    // own date, 05/02 and 31/12/2017 are later, and the 9 of 30/01 belongs to another file.
    QTest::newRow("base: a última data anterior, não a da carga nem as seguintes") << (base + Linhas{documento({.arquivo = pdf}), contador(15, "01", 7), contador(31, "12", 3), contador(31, "01", 20), contador(5, "02", 50), contador(30, "01", 9, "CONTRATO.XML")}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|8|PLICDOC_201701_00008.PDF||DIÁRIO OFICIAL"} << QStringList{} << QStringList{"1|8|PLICDOC_201701_00008.PDF"} << QStringList{"PLICDOC_201701_00008.PDF"};
    // 99999 + 1 gives a name of 25 characters. The record carries the first 24, ending in ".PD",
    // while the bank and the folder keep the whole name.
    QTest::newRow("número 100000: nome maior que o campo, erro") << (base + Linhas{documento({.arquivo = pdf}), contador(30, "01", 99999)}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|100000|PLICDOC_201701_100000.PD||DIÁRIO OFICIAL"} << QStringList{"ERRO|1|Número 100000 do Documento para Licitação do modelo 101 longo demais: o nome do arquivo PLICDOC_201701_100000.PDF tem 25 caracteres, e o campo do TCE para o nome do arquivo aceita 24 (Licitação n.º 00000000012/2017)|" + SEQUENCIA_MENOR} << QStringList{"1|100000|PLICDOC_201701_100000.PDF"} << QStringList{"PLICDOC_201701_100000.PDF"};
    // Here the extension breaks the limit: 15 + 5 + 5 = 25 characters. A lower number would not
    // shorten it, so the guidance points to the documents menu and not to the initial sequence.
    QTest::newRow("extensão de quatro letras: nome maior que o campo, erro") << (base + Linhas{documento({.arquivo = pdf, .extensao = "DOCX"})}) << QStringList{"12|10/01/2017|00000000012/2017|1|2|1|PLICDOC_201701_00001.DOC||DIÁRIO OFICIAL"} << QStringList{"ERRO|1|Arquivo do Documento para Licitação do modelo 101 com nome longo demais: o nome do arquivo PLICDOC_201701_00001.DOCX tem 25 caracteres, e o campo do TCE para o nome do arquivo aceita 24 (Licitação n.º 00000000012/2017)|" + MENU_DOCUMENTOS} << QStringList{"1|1|PLICDOC_201701_00001.DOCX"} << QStringList{"PLICDOC_201701_00001.DOCX"};
    // The licitação belongs to entity 2 and the load to entity 1, so a complete publication and a
    // stored file still give no number and no export.
    QTest::newRow("outra entidade: fora e sem número") << (Linhas{licitacao({.empresa = 2}), modelo(101, 2, "1"), documento({.arquivo = pdf})} + publicacao(1, 1, "2017-01-10", 1)) << QStringList{} << QStringList{} << QStringList{"1|<nulo>|<nulo>"} << QStringList{};
    // clang-format on
}

void TstDocumentoLicitacao::arquivo()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(QStringList, banco);
    QFETCH(QStringList, arquivos);
    // Declared before geradores, so it is destroyed after it, and the reference passed to
    // Geradores stays valid through the whole test.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    rodarPais(e);
    const ResultadoGerador r = e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // The second argument is the displayed path of the load folder, which the expected texts show
    // as %PASTA%.
    QCOMPARE(TextosGerador::textoLog(r.log, e.motor().caminhoExibido(QString())), log);
    // Log lines begin with their severity, so the anchored pattern counts errors and leaves
    // ADVERTENCIA lines out.
    const bool erro = !log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty();
    // The file is written only with at least one record and no error: the row without a
    // publication has a clean log and still expects false.
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
    QCOMPARE(linhasDoBanco(e, DOCUMENTOS_LICITACAO), banco);
    // The name filter leaves out the other files of the folder. entryList sorts by name by
    // default, so 00001 comes before 00002 as in the expected lists.
    QCOMPARE(QDir(e.pastaCarga()).entryList({QStringLiteral("PLICDOC_*")}, QDir::Files), arquivos);
    // O contador da data guarda o último número dado (a base quando nenhum).
    const QStringList contadores = linhasDoBanco(e, CONTADORES_LICITACAO);
    // The pattern stops before ULTSEQ: it asks for the row of 31/01/2017 whatever its number, also
    // when the file had errors or no documents.
    QVERIFY(!contadores.filter(QRegularExpression(QStringLiteral("^31\\|2017\\|01\\|"))).isEmpty());
}

// O contador guarda o número inteiro acima de 99999, e a data seguinte numera a partir dele; uma data sem
// documentos regrava o seu contador com a base.
void TstDocumentoLicitacao::contadorAcimaDe99999()
{
    // One executor serves the three loads of this test, because each must find the counters and
    // documents left by the one before.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // Both documents were published on 10/01, and the sending date of each licitação decides the
    // load that takes it: the first on 31/01, the second on 01/02.
    QVERIFY2(preparar(e, Linhas{licitacao({}),
                                licitacao({.numlic = 2, .proclic = "000022017", .envio = "2017-02-01"}),
                                modelo(101, 2, "1"), documento({}), documento({.codigo = 2, .numlic = 2}),
                                contador(30, "01", 99999)} +
                             publicacao(1, 1, QStringLiteral("2017-01-10"), 1) +
                             publicacao(2, 2, QStringLiteral("2017-01-10"), 2)),
             qPrintable(e.erro()));
    e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    QCOMPARE(linhasDoBanco(e, CONTADORES_LICITACAO), (QStringList{"30|2017|01|99999", "31|2017|01|100000"}));

    // On 01/02 the last earlier date is 31/01, in another month, so the base must be found across
    // the change of month.
    definirCarga(e.contexto(), {.mes = QStringLiteral("02"), .dataEnvio = QDate(2017, 2, 1)});
    const ResultadoGerador r = e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    // 100000 + 1. The number is read from the record in full, not cut to the five digits of the
    // file name.
    QCOMPARE(r.registros.texto(0, QStringLiteral("PLICDOC_NumeroDocumento")), QStringLiteral("100001"));
    QCOMPARE(linhasDoBanco(e, CONTADORES_LICITACAO),
             (QStringList{"30|2017|01|99999", "31|2017|01|100000", "1|2017|02|100001"}));
    // The names stay null because neither document has stored content. The number does not depend
    // on the file.
    QCOMPARE(linhasDoBanco(e, DOCUMENTOS_LICITACAO), (QStringList{"1|100000|<nulo>", "2|100001|<nulo>"}));

    definirCarga(e.contexto(), {.dataEnvio = QDate(2017, 2, 2)});
    // The 77 is a counter already stored for the load's own date. It is replaced by 100001, the
    // value of 01/02, which shows that the date's own counter is never the base.
    QVERIFY(e.executar(
        QStringLiteral("INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) VALUES (2, "
                       "'2017', 'PROCESSO_LICITATORIO_DOCUMENTO.XML', '02', 77)")));
    e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    QCOMPARE(linhasDoBanco(e, CONTADORES_LICITACAO),
             (QStringList{"30|2017|01|99999", "31|2017|01|100000", "1|2017|02|100001", "2|2017|02|100001"}));
}

// O contador guarda no máximo 2147483647 (o campo é um inteiro): um último número acima dele não é gravado
// (o driver o gravaria negativo, e as cargas seguintes numerariam a partir dele). É um erro do arquivo, com a
// causa e o que fazer; o contador da data fica como estava, e a próxima carga numera da mesma base.
void TstDocumentoLicitacao::contadorNoLimite_data()
{
    QTest::addColumn<Linhas>("contadores");
    QTest::addColumn<QStringList>("gravados"); // IDPESSOA|ANO|MES|ULTSEQ depois da carga
    // clang-format off
    QTest::newRow("sem contador da data") << Linhas{contador(30, "01", 2147483647)} << QStringList{"30|2017|01|2147483647"};
    // The base is still 30/01, so the number again passes the limit, and the 5 must be neither
    // replaced nor removed by the failed write.
    QTest::newRow("contador da data de uma carga anterior: fica") << Linhas{contador(30, "01", 2147483647), contador(31, "01", 5)} << QStringList{"30|2017|01|2147483647", "31|2017|01|5"};
    // clang-format on
}

void TstDocumentoLicitacao::contadorNoLimite()
{
    QFETCH(Linhas, contadores);
    QFETCH(QStringList, gravados);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, Linhas{licitacao({}), modelo(101, 2, "1"), documento({})} + contadores +
                             publicacao(1, 1, QStringLiteral("2017-01-10"), 1)),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    // The number itself goes one past the largest 32-bit integer without wrapping to a negative
    // value. Only the counter column cannot hold it.
    QCOMPARE(r.registros.texto(0, QStringLiteral("PLICDOC_NumeroDocumento")), QStringLiteral("2147483648"));
    // Only errors are compared, since the document has no stored file and the parents were not
    // generated, which gives warnings. The 0 in the second field marks a message about the whole
    // date and not about one document.
    QCOMPARE(TextosGerador::textoLog(r.log).filter(QRegularExpression(QStringLiteral("^ERRO"))),
             QStringList{"ERRO|0|Não foi possível gravar o último número (2147483648) dos Documentos para "
                         "Licitação da data 31/01/2017. Causa: o contador chegou ao maior número que o campo "
                         "ULTSEQ da tabela PR_SEQGERENCIA guarda (2147483647).|" +
                         SEQUENCIA_MENOR});
    QVERIFY(!r.gravado);
    QCOMPARE(linhasDoBanco(e, CONTADORES_LICITACAO), gravados);

    // A carga repetida numera da mesma base, e o arquivo também não é gravado.
    e.novaExecucao();
    // The first run left 2147483648 in no counter, so the base is again the 2147483647 of 30/01.
    const ResultadoGerador outra = e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    QCOMPARE(outra.registros.texto(0, QStringLiteral("PLICDOC_NumeroDocumento")),
             QStringLiteral("2147483648"));
    QVERIFY(!outra.gravado);
    QCOMPARE(linhasDoBanco(e, CONTADORES_LICITACAO), gravados);
}

// Um contador negativo (o que um contador que passou do maior inteiro deixou gravado) não serve de base:
// nenhum documento é numerado nem exportado, o arquivo não é gravado e os contadores ficam como estavam.
void TstDocumentoLicitacao::contadorNegativo()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The smallest integer is written as -2147483647 - 1 because 2147483648 does not fit an int
    // and the minus sign is applied afterwards. The 5 of 31/01 is there to show that the date's
    // counter is not rewritten.
    QVERIFY2(
        preparar(e, Linhas{licitacao({}), modelo(101, 2, "1"), documento({.arquivo = QByteArray("%PDF")}),
                           contador(30, "01", -2147483647 - 1), contador(31, "01", 5)} +
                        publicacao(1, 1, QStringLiteral("2017-01-10"), 1)),
        qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    // The whole log is compared without a filter: numbering stops before any document is handled,
    // so there is no warning about files or parents.
    QCOMPARE(
        TextosGerador::textoLog(r.log),
        QStringList{"ERRO|0|O último número (-2147483648) do contador dos Documentos para Licitação "
                    "anterior a 31/01/2017 é negativo: os documentos da data não foram numerados.|Em "
                    "Configurações > Config. Gerais > PROCESSO_LICITATORIO_DOCUMENTO, informe o Mês de "
                    "Referência e a Sequência Inicial, clique em Atualizar e gere o arquivo novamente."});
    QVERIFY(!r.gravado);
    QCOMPARE(r.registros.quantidade(), 0);
    QCOMPARE(linhasDoBanco(e, DOCUMENTOS_LICITACAO), QStringList{"1|<nulo>|<nulo>"});
    QCOMPARE(QDir(e.pastaCarga()).entryList({QStringLiteral("PLICDOC_*")}, QDir::Files), QStringList());
    QCOMPARE(linhasDoBanco(e, CONTADORES_LICITACAO), (QStringList{"30|2017|01|-2147483648", "31|2017|01|5"}));
}

// O banco recusa o número de um documento, o nome do arquivo de outro e o contador da data (gatilhos que
// levantam uma exceção, uma recusa que não é conflito com outra estação): cada recusa é um erro do arquivo,
// que não é gravado, e o registro traz a causa dada pelo banco, com a orientação de corrigi-la; o documento
// sem número não é exportado; o de nome recusado fica sem o número e sem o arquivo (o número, o nome e o
// arquivo são um só); os outros seguem numerados e exportados, e o contador anterior fica como estava.
void TstDocumentoLicitacao::gravacoesRecusadas()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // With no counter before 31/01 the base is 0 and the documents take 1, 2 and 3. The 40 belongs
    // to the load's own date, so it does not count as a base.
    QVERIFY2(
        preparar(e,
                 Linhas{licitacao({}), modelo(101, 2, "1"), documento({.arquivo = QByteArray("%PDF 1")}),
                        documento({.codigo = 2, .arquivo = QByteArray("%PDF 2")}),
                        documento({.codigo = 3, .arquivo = QByteArray("%PDF 3")}), contador(31, "01", 40)} +
                     publicacao(1, 1, QStringLiteral("2017-01-10"), 1) +
                     publicacao(2, 1, QStringLiteral("2017-01-10"), 2) +
                     publicacao(3, 1, QStringLiteral("2017-01-10"), 3)),
        qPrintable(e.erro()));
    // The order matters: the exception must exist before the triggers that raise it, and the
    // triggers come after preparar() because TBI_SEQ_TESTE would also refuse the insertion of the
    // counter 40. IS DISTINCT FROM is needed because the old name is null, and a comparison with
    // <> would give null and never fire.
    for (const char *ddl :
         {"CREATE EXCEPTION E_DOC_PRESO 'Registro em uso por outra estacao'",
          "CREATE TRIGGER TBU_DOC_TESTE FOR DOCUMENTOS_RTF BEFORE UPDATE AS BEGIN IF (NEW.CODIGO = 2) THEN "
          "EXCEPTION E_DOC_PRESO; END",
          "CREATE TRIGGER TBU_NOME_TESTE FOR DOCUMENTOS_RTF BEFORE UPDATE AS BEGIN IF (NEW.CODIGO = 3 AND "
          "NEW.NOME_ARQDIGITAL_TCE IS DISTINCT FROM OLD.NOME_ARQDIGITAL_TCE) THEN EXCEPTION E_DOC_PRESO; END",
          "CREATE TRIGGER TBI_SEQ_TESTE FOR PR_SEQGERENCIA BEFORE INSERT AS BEGIN EXCEPTION E_DOC_PRESO; "
          "END"})
        QVERIFY2(e.executar(QString::fromLatin1(ddl)), qPrintable(e.erro()));
    rodarPais(e);

    const ResultadoGerador r = e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    // The column in each cause is a position in the trigger's text, so editing the DDL above
    // changes these messages. A refused number is not reused: document 3 still gets 3 after the
    // refusal of 2, and the counter tries to store 3 although only document 1 keeps its number.
    QCOMPARE(
        TextosGerador::textoLog(r.log, e.motor().caminhoExibido(QString())),
        (QStringList{
            "ERRO|2|Não foi possível gravar o número 2 no Documento para Licitação do modelo 101 "
            "(Licitação n.º 00000000012/2017) Causa: exception 1 - E_DOC_PRESO - Registro em uso por "
            "outra estacao - At trigger 'TBU_DOC_TESTE' line: 1, col: 97|" +
                CORRIGIR_CAUSA,
            "ADVERTENCIA|2|Arquivo %PASTA% referente ao texto de Processo Licitatório não encontrado "
            "(Licitação n.º 00000000012/2017)|" +
                MENU_DOCUMENTOS,
            "ERRO|3|Não foi possível gravar o nome do arquivo PLICDOC_201701_00003.PDF no Documento para "
            "Licitação do modelo 101 (Licitação n.º 00000000012/2017): o documento não foi numerado nem "
            "exportado. Causa: exception 1 - E_DOC_PRESO - Registro em uso por outra estacao - At trigger "
            "'TBU_NOME_TESTE' line: 1, col: 167|" +
                CORRIGIR_CAUSA,
            "ERRO|0|Não foi possível gravar o último número (3) dos Documentos para Licitação da data "
            "31/01/2017. Causa: exception 1 - E_DOC_PRESO - Registro em uso por outra estacao - At "
            "trigger 'TBI_SEQ_TESTE' line: 1, col: 72|" +
                CORRIGIR_CAUSA}));
    QVERIFY(!r.gravado);
    QCOMPARE(linhasDoBanco(e, DOCUMENTOS_LICITACAO),
             (QStringList{"1|1|PLICDOC_201701_00001.PDF", "2|<nulo>|<nulo>", "3|<nulo>|<nulo>"}));
    QCOMPARE(QDir(e.pastaCarga()).entryList({QStringLiteral("PLICDOC_*")}, QDir::Files),
             QStringList{"PLICDOC_201701_00001.PDF"});
    // The trigger acts only on INSERT, so the expected refusal shows that the counter is written
    // through one even though the row of 31/01 exists. The 40 must survive that failed write.
    QCOMPARE(linhasDoBanco(e, CONTADORES_LICITACAO), QStringList{"31|2017|01|40"});
}

// Sem tela: a pasta da carga é a pasta de saída, e as mensagens levam o código do arquivo e o título.
void TstDocumentoLicitacao::codificadoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The model has neither type nor situation and the document has no stored file, so this one
    // document brings out three messages.
    QVERIFY2(preparar(e, Linhas{licitacao({}), modelo(103, nulo(), nulo()), documento({.modelo = 103})} +
                             publicacao(1, 1, QStringLiteral("2017-01-10"), 1)),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(ARQUIVO, PROCESSO_LICITATORIO_DOCUMENTO);
    // In arquivo() a missing type is an error that leaves the file unwritten. Under the semTela()
    // policy the same lack goes to the log table and the file is still written.
    QVERIFY(r.gravado);
    QStringList codigos;
    // The code is the file name without its extension plus a five-digit sequence that runs across
    // all the messages, whatever their title.
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        codigos << e.tabelaLog().texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                       e.tabelaLog().texto(i, QStringLiteral("descricao"));
    QCOMPARE(codigos, (QStringList{"PROCESSO_LICITATORIO_DOCUMENTO.00001|Documentos para Licitação",
                                   "PROCESSO_LICITATORIO_DOCUMENTO.00002|Documentos para Licitação",
                                   "PROCESSO_LICITATORIO_DOCUMENTO.00003|Tipo de Documento do TCE"}));
}

} // namespace

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstDocumentoLicitacao)
#include "tst_documentolicitacao.moc"
