// NOTA_FISCAL.XML da carga mensal de janeiro de 2017 da entidade 1: o modelo da nota, a chave da NF-e, o
// código de verificação da NFS-e, a data, o nome do PDF (informado, no layout do Tribunal, nome simples de
// até 22 caracteres, presente na pasta NOTAS do banco) e a sua cópia para a pasta da carga; sem tela, nada
// disso além da chave.
#include "CaminhoDB.h"
#include "CodigosDespesa.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "NotaFiscal.h"
#include "SistemaArquivos.h"
#include "TextosGerador.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace fixturaDespesa;

// Uma nota fiscal da liquidação 1 do empenho 1 (nota 123 de 15/01/2017, 100,00, modelo comum).
struct Nota {
    // Twelve digits, while the record expects the last ten: 000000000123 comes out as 0000000123.
    // The log messages quote the full twelve-digit value, so expected log texts must use this
    // form.
    QString nota = QStringLiteral("000000000123");
    // A null series is expected as "NC" in the record.
    QVariant serie = nulo();
    QVariant data = QStringLiteral("2017-01-15");
    QVariant modelo = QStringLiteral("NF");
    QVariant verificacao = nulo();
    QVariant chave = nulo();
    // Names the one PDF that initTestCase creates, so a default note follows the successful copy
    // path. Change both together.
    QVariant pdf = QStringLiteral("NTFS0001.pdf");
};

// The note is tied to PKEMP 1 and NUMSUB 1, so it joins the first liquidation that the fixture
// inserts. The value 100 and the receipt number 123456 are literals here and again in registro();
// changing one side alone breaks the expected records. The bound values must follow the order of
// the question marks.
Linha linhaNota(const Nota &n)
{
    return sql(QStringLiteral(
                   "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, MODELO_NF, COD_VERIF_ISS, "
                   "NFE_CHAVE_ACESSO, NUMERO_COMPROV, NOTAFISCAL_PDF) VALUES (1, 1, ?, ?, ?, 100, ?, ?, ?, "
                   "'123456', ?)"),
               {n.nota, n.serie, n.data, n.modelo, n.verificacao, n.chave, n.pdf});
}

// O registro da nota com os campos que variam entre os casos.
QString registro(const QString &modelo, const QString &chave, const QString &verificacao, const QString &pdf,
                 const QString &data = QStringLiteral("15/01/2017"),
                 const QString &numero = QStringLiteral("0000000123"))
{
    // The fields follow the order checked by layout(), which differs from the parameter order: the
    // date is %4 and the verification code %5. The multi-argument arg() replaces the markers in a
    // single pass, so a percent sign inside a value is not taken for a marker. The series is fixed
    // as NC, and the case with a series swaps it afterwards.
    return QStringLiteral(
               "03|001|000001/2017|000001/2017|12.345.678/0001-95|NC|%1|%2|%3|123456|%4|100.00|100.00|0.00|"
               "MATERIAL|%5|%6")
        .arg(numero, modelo, chave, data, verificacao, pdf);
}

// Has 44 characters, exactly the width of NTFSC_NumeroNFE in layout(), so it must come out uncut.
const QString CHAVE = QStringLiteral("51170112345678000195550010000001231000001230");
const QString RESOLVER = QStringLiteral("Módulo Contas > Despesa > Liquidação > Numero das Notas Fiscais");
// Log lines have the form type|line|problem|where to correct. This constant uses RESOLVER during
// its own initialisation, so RESOLVER has to stay declared above it.
const QString FORA_DO_LAYOUT = QStringLiteral("ADVERTENCIA|1|Nome do Arquivo PDF da Nota Fiscal não esta de "
                                              "acordo com o Layout do TCE-MT (Empenho/Nº da "
                                              "NF: 1/000000000123)|") +
                               RESOLVER;

// Qt Test runs initTestCase first and pairs each slot with the _data slot of the same name. The
// cases share the folder in m_dados, while the executor is built anew for each data row, so no
// case may rely on what another one generated.
class TstNotaFiscal : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void notaFiscal_data();
    void notaFiscal();
    void copiaFalha();
    void semTela();
    void nomeSimples_data();
    void nomeSimples();
    void layout();

  private:
    // Holds the source PDF for the whole run and deletes the folder when the test object is
    // destroyed. The tests only read from it after initTestCase.
    QTemporaryDir m_dados;
};

// A pasta do banco do exercício (CaminhoDB "D") aponta para m_dados pelo VORN.INI da pasta do programa,
// que cada executor cria de novo.
static bool pastaBanco(const QString &dados)
{
    // Call this after building the executor and before running the generator, since a new executor
    // recreates the program folder and the INI written earlier would no longer apply.
    QFile ini(SistemaArquivos::pastaPrograma() + QStringLiteral("VORN.INI"));
    // Returns a bool instead of using QVERIFY, which expands to a plain return and does not
    // compile in a function with a result. The caller wraps the call in QVERIFY.
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + dados.toUtf8() + "/\r\n");
    ini.close();
    return true;
}

void TstNotaFiscal::initTestCase()
{
    // Without a valid folder the later paths would point somewhere else, so the run stops here; a
    // failure in initTestCase makes Qt Test skip the test functions.
    QVERIFY(m_dados.isValid());
    QVERIFY(QDir().mkpath(m_dados.path() + QStringLiteral("/ARQ2017/NOTAS")));
    QFile pdf(m_dados.path() + QStringLiteral("/ARQ2017/NOTAS/NTFS0001.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    // notaFiscal() compares the copied file with these exact bytes. The QFile destructor flushes
    // and closes the file when the function ends.
    pdf.write("%PDF-1.4 nota 123");
}

void TstNotaFiscal::notaFiscal_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("copiado"); // o PDF que deve estar na pasta da carga depois da execução

    // The liquidation document contains "NOTA FISCAL", which the generator requires: the later
    // case with "RECIBO" gives no record.
    const Linhas base{ficha({}), empenho({}), liquidacao({.doc = "NOTA FISCAL 123"})};
    // The %1 stays open because the database folder is known only once an executor exists and the
    // INI is written. notaFiscal() fills it in.
    const QString ausente =
        QStringLiteral("ADVERTENCIA|1|Não foi encontrado no Caminho \"%1NOTAS\\NTFS0002.pdf\" o Arquivo PDF "
                       "da Nota Fiscal. (Empenho/Nº da NF: 1/000000000123)|") +
        RESOLVER;
    // clang-format off
    QTest::newRow("modelo 1 com PDF presente: copiado") << (base + Linhas{linhaNota({})}) << QStringList{registro("1", "", "", "NTFS0001.pdf")} << QStringList{} << "NTFS0001.pdf";
    // A missing PDF is a warning, not an error: the name still goes into the record and the file
    // is still written.
    QTest::newRow("modelo 1 com PDF ausente: aviso com o caminho") << (base + Linhas{linhaNota({.pdf = "NTFS0002.pdf"})}) << QStringList{registro("1", "", "", "NTFS0002.pdf")} << QStringList{ausente} << "";
    QTest::newRow("nome fora do layout") << (base + Linhas{linhaNota({.pdf = "nota123.pdf"})}) << QStringList{registro("1", "", "", "nota123.pdf")} << QStringList{FORA_DO_LAYOUT} << "";
    // The NTFS prefix is case-sensitive, so the lower-case name is refused before any search for
    // the file.
    QTest::newRow("prefixo em minúsculas: fora do layout") << (base + Linhas{linhaNota({.pdf = "ntfs0001.pdf"})}) << QStringList{registro("1", "", "", "ntfs0001.pdf")} << QStringList{FORA_DO_LAYOUT} << "";
    // This name has the right prefix and only 15 characters, so the folder parts alone must make
    // it fail. Accepting it would let the copy leave the NOTAS folder.
    QTest::newRow("nome com pastas: fora do layout, sem cópia") << (base + Linhas{linhaNota({.pdf = "NTFS..\\..\\x.pdf"})}) << QStringList{registro("1", "", "", "NTFS..\\..\\x.pdf")} << QStringList{FORA_DO_LAYOUT} << "";
    QTest::newRow("nome com barra: fora do layout") << (base + Linhas{linhaNota({.pdf = "NTFS/x.pdf"})}) << QStringList{registro("1", "", "", "NTFS/x.pdf")} << QStringList{FORA_DO_LAYOUT} << "";
    // The name has 23 characters against a field of 22, so the record loses the final "f" and ends
    // in ".pd". The warning depends on the name as read, before the cut.
    QTest::newRow("nome de 23 caracteres: fora do layout, cortado") << (base + Linhas{linhaNota({.pdf = "NTFS0001_0123456789.pdf"})}) << QStringList{registro("1", "", "", "NTFS0001_0123456789.pd")} << QStringList{FORA_DO_LAYOUT} << "";
    // Two blanks count as not informed, yet the record keeps them as read.
    QTest::newRow("PDF não informado") << (base + Linhas{linhaNota({.pdf = "  "})}) << QStringList{registro("1", "", "", "  ")} << QStringList{"ADVERTENCIA|1|Arquivo PDF da Nota Fiscal não foi informado (Empenho/Liq/Nº da NF: 1/1/000000000123)|" + RESOLVER} << "";
    // The lower-case model still becomes 55, so the model is compared without regard to case. The
    // PDF exists in NOTAS, which shows that the missing copy comes from the model and not from an
    // absent file.
    QTest::newRow("NF-e com chave e PDF: sem nome, sem cópia") << (base + Linhas{linhaNota({.modelo = "nf-e (icms)", .chave = CHAVE})}) << QStringList{registro("55", CHAVE, "", "")} << QStringList{} << "";
    // O log da tela guarda o onde-corrigir sem o branco final; o da remessa, com ele (semTela).
    QTest::newRow("NF-e sem chave: erro") << (base + Linhas{linhaNota({.modelo = "NF-E (ICMS)"})}) << QStringList{registro("55", "", "", "")} << QStringList{"ERRO|1|Numero da NF-e não pode ser vazio (Empenho n.º 1/Liq: 1)|Módulo Contas > Liquidação"} << "";
    QTest::newRow("NFS-e com código") << (base + Linhas{linhaNota({.modelo = "NFS-E (ISS)", .verificacao = "AB12"})}) << QStringList{registro("2", "", "AB12", "NTFS0001.pdf")} << QStringList{} << "NTFS0001.pdf";
    // Three blanks are treated as an empty code and replaced by the fixed text, unlike the blank
    // PDF name above, which stays as read.
    QTest::newRow("NFS-e com código em branco: NÃO POSSUI") << (base + Linhas{linhaNota({.modelo = "NFS-E (ISS)", .verificacao = "   "})}) << QStringList{registro("2", "", "NÃO POSSUI", "NTFS0001.pdf")} << QStringList{} << "NTFS0001.pdf";
    // "x.pdf" would break the layout rule and an NF-e would normally have its name emptied.
    // Neither happens, so the date error ends the checks before the PDF step. The null date is
    // written as 00/00/0000.
    QTest::newRow("sem data: erro, PDF não verificado, nome como lido") << (base + Linhas{linhaNota({.data = nulo(), .modelo = "NF-E (ICMS)", .chave = CHAVE, .pdf = "x.pdf"})}) << QStringList{registro("55", CHAVE, "", "x.pdf", "00/00/0000")} << QStringList{"ERRO|1|Data da Nota Fiscal não pode ser vazia (Empenho n.º 1)|" + RESOLVER} << "";
    // The series A1B2 is cut to its three-character field, A1B. The number loses its first two
    // zeros: twelve digits become ten.
    QTest::newRow("série e número: 000000001234 vira 0000001234") << (base + Linhas{linhaNota({.nota = "000000001234", .serie = "A1B2"})}) << QStringList{registro("1", "", "", "NTFS0001.pdf", "15/01/2017", "0000001234").replace("|NC|", "|A1B|")} << QStringList{} << "NTFS0001.pdf";
    QTest::newRow("nota 000000000000 fora") << (base + Linhas{linhaNota({.nota = "000000000000"})}) << QStringList{} << QStringList{} << "";
    QTest::newRow("liquidação sem NOTA FISCAL no documento: fora") << Linhas{ficha({}), empenho({}), liquidacao({.doc = "RECIBO"}), linhaNota({})} << QStringList{} << QStringList{} << "";
    QTest::newRow("ficha extra, anulação, outro mês: fora") << Linhas{ficha({}), empenho({}), liquidacao({.valor = "-10"}), liquidacao({.numsub = 2, .data = "2017-02-01"}), linhaNota({}), sql("UPDATE NOTA SET NUMSUB = 2")} << QStringList{} << QStringList{} << "";
    // clang-format on
}

void TstNotaFiscal::notaFiscal()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(QString, copiado);

    // The order matters: executor, INI, generators, then data. The generators object has to stay
    // alive until rodar() has finished.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY(pastaBanco(m_dados.path()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // QFETCH gives a local copy, so filling in the path here does not alter the data table.
    for (QString &l : log)
        l.replace(QStringLiteral("%1"), CaminhoDB(QStringLiteral("D")));

    const ResultadoGerador r = e.rodar(QStringLiteral("NOTA_FISCAL.XML"), NOTA_FISCAL);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // An error stops the file from being written but leaves the records in the result; a warning
    // does neither. An NF-e without a key therefore gives one record and gravado false.
    const bool erro = !log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty();
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
    const QStringList pdfs =
        QDir(e.pastaCarga()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files);
    // Comparing the whole list, rather than looking for one name, also catches a PDF copied when
    // none was expected.
    QCOMPARE(pdfs, copiado.isEmpty() ? QStringList{} : QStringList{copiado});
    if (!copiado.isEmpty()) {
        QFile f(e.pastaCarga() + copiado);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 nota 123"));
    }
}

// Uma pasta com o nome do PDF no lugar dele na pasta da carga impede a cópia: o aviso nomeia origem e
// destino, e a pasta fica como estava.
void TstNotaFiscal::copiaFalha()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY(pastaBanco(m_dados.path()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, Linhas{ficha({}), empenho({}), liquidacao({}), linhaNota({})}),
             qPrintable(e.erro()));
    // Done after preparar() and before the run, so that the obstacle is in place when the
    // generator tries to copy.
    QVERIFY(QDir().mkpath(e.pastaCarga() + QStringLiteral("NTFS0001.pdf")));

    const ResultadoGerador r = e.rodar(QStringLiteral("NOTA_FISCAL.XML"), NOTA_FISCAL);
    QCOMPARE(TextosGerador::textoLog(r.log),
             QStringList{
                 QStringLiteral("ADVERTENCIA|1|Não foi possível copiar o Arquivo PDF da Nota Fiscal de \"") +
                 CaminhoDB(QStringLiteral("D")) + QStringLiteral("NOTAS\\NTFS0001.pdf\" para \"") +
                 e.motor().pastaCarga() +
                 QStringLiteral("NTFS0001.pdf\". (Empenho/Nº da NF: 1/000000000123)|") + RESOLVER});
    // A failed copy is only a warning, so the file is still written.
    QVERIFY(r.gravado);
    QVERIFY(QFileInfo(e.pastaCarga() + QStringLiteral("NTFS0001.pdf")).isDir());
}

// Sem tela: nem data nem PDF são verificados, o nome vai como lido (também na NF-e) e nada é copiado; a
// chave vazia com o código e o texto acentuado.
void TstNotaFiscal::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY(pastaBanco(m_dados.path()));
    Geradores geradores(e);
    // With a screen this note would be stopped by its null date, and its PDF name breaks the
    // layout. Here the only log entry expected is the one for the missing key.
    QVERIFY2(preparar(e, Linhas{ficha({}), empenho({}), liquidacao({}),
                                linhaNota({.data = nulo(), .modelo = "NF-E (ICMS)", .pdf = "nota.pdf"})}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("NOTA_FISCAL.XML"), NOTA_FISCAL);
    QCOMPARE(TextosGerador::linhas(r.registros),
             QStringList{registro("55", "", "", "nota.pdf", "00/00/0000")});
    // The log table is read directly because the trailing blank in the last column has to be
    // compared exactly.
    QCOMPARE(
        projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha", "problema", "solucao"}),
        QStringList{"NOTA_FISCAL.00006|Número da NF-e|E|1|Número da NF-e não pode ser vazio (Empenho n.º "
                    "1/Liq: 1)|Módulo Contas > Liquidação "});
    QVERIFY(QDir(e.pastaCarga()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// Covers the name rule alone. The NTFS prefix and the limit of 22 characters are exercised by
// notaFiscal_data().
void TstNotaFiscal::nomeSimples_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("simples");
    // clang-format off
    QTest::newRow("nome") << "NTFS0001.pdf" << true;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("brancos") << "   " << false;
    QTest::newRow("contrabarra") << "NTFS..\\..\\x.pdf" << false;
    QTest::newRow("barra") << "a/b.pdf" << false;
    // A drive prefix changes the folder without using any slash, so the colon has to be refused as
    // well.
    QTest::newRow("unidade") << "C:x.pdf" << false;
    // There is no separator here, so two adjacent dots are enough to refuse a name. The next row
    // shows that separate dots are accepted.
    QTest::newRow("dois pontos seguidos") << "NTFS..pdf" << false;
    QTest::newRow("um ponto") << "NTFS.1.pdf" << true;
    // clang-format on
}

void TstNotaFiscal::nomeSimples()
{
    QFETCH(QString, nome);
    QFETCH(bool, simples);
    QCOMPARE(CodigosDespesa::nomeArquivoSimples(nome), simples);
}

void TstNotaFiscal::layout()
{
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresDespesaDivida(dados, registro);
    // Entries read as name:type:size, in the order of the record fields. These sizes explain the
    // cuts seen in notaFiscal_data(): 3 for the series, 10 for the number, 22 for the PDF name.
    // The outer parentheses stop the macro from splitting the list at its commas.
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(QStringLiteral("Nota_Fiscal"))),
             (QStringList{"ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "LIQ_Numero:S:11",
                          "CG_Identificacao:S:20", "NTFSC_Serie:S:3", "NTFSC_Numero:S:10", "NTFSC_Modelo:I:0",
                          "NTFSC_NumeroNFE:S:44", "NTFSC_NumComprovanteSEFAZMT:S:9", "NTFSC_DataNota:S:10",
                          "NTFSC_ValorNota:S:17", "NTFSC_ValorLiquido:S:17", "NTFSC_ValorDesconto:S:17",
                          "NTFSC_Objeto:S:255", "NTFSC_CodVerificacaoNFISS:S:20", "NTFSC_NomeArqPDF:S:22"}));
}

} // namespace

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstNotaFiscal)
#include "tst_notafiscal.moc"
