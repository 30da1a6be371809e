// DOCUMENTO_DIVERSO.XML, DOCUMENTO_DIVERSO_PUBLICACAO.XML, DECRETO_LEGISLATIVO.XML e
// JUSTIFICATIVA_NAO_ENVIO_DOC.XML: os documentos de cada tipo de carga (pela competência e exercício, ou pela
// data de envio no envio imediato), o período dos relatórios fiscais, as publicações com o comprovante na
// pasta da carga, os julgamentos da entidade e a justificativa lida da pasta em que o seu editor a grava.
#include "DocumentosDiversos.h"
#include "ExecutorGerador.h"
#include "JustificativaNaoEnvio.h"
#include "LinhasTeste.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace linhasTeste;

namespace
{

const QString MENU = QStringLiteral("Menu Aplic > Lançamento Manual > 15 - Documentos > Documentos Diversos");
const QString N1 = QStringLiteral("00000000001/2017");

// Um documento de TCEMT_DOCDIVERSOS; sem publicação quando local é nulo.
struct Documento {
    // With these defaults a document belongs to the monthly load of January 2017 and has no place
    // of publication. A row of the tests names just the fields that matter to its case.
    QString numero = N1;
    QString exercicio = QStringLiteral("2017");
    int mes = 1;
    QVariant tipoDocumento = 6;
    QString tipo = QStringLiteral("CARGA MENSAL");
    QVariant dataTemp = nulo();
    QVariant tipoPeriodo = nulo();
    QVariant periodo = nulo();
    // A null that still carries the integer type. It must stay distinct from 0, because a null
    // place keeps the document out of the publication file while place 0 lets it in.
    QVariant lugar = QVariant(QMetaType(QMetaType::Int));
    QVariant local = nulo();
    // Held as text in day/month/year, unlike dataTemp, which the rows fill as year-month-day.
    // Being free text, it can hold an impossible date such as 31/02/2017.
    QVariant data = QStringLiteral("27/01/2017");
    QVariant pdf = QStringLiteral("DDP_201701_00001.pdf");
    QVariant tipoPublicacao = 1;
    QVariant diario = QStringLiteral("1024");
    QVariant pagina = 12;
};

// The 15 bound values must follow the order of the question marks. CODIGO and the document's PDF
// name are fixed in the SQL, so rows with several documents tell them apart by numero.
Linha documento(const Documento &d)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, "
                              "TDD_CODIGO, DD_NOMEARQPDF, TIPO, DATA_TEMP, TIPO_PERIODO, NRO_PERIODO, LCPUBL_CODIGO, "
                              "DDP_LOCALPUBLICACAO, DDP_DATAPUBLICACAO, DDP_NOMEARQPDF, DDP_TIPOPUBLICACAO, "
                              "DDP_NUMDIARIO, DDP_PAGINA) VALUES (0, ?, ?, ?, ?, 'DD_201701_00001.pdf', ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?)"),
               {d.numero, d.exercicio, d.mes, d.tipoDocumento, d.tipo, d.dataTemp, d.tipoPeriodo, d.periodo,
                d.lugar, d.local, d.data, d.pdf,
                d.tipoPublicacao, d.diario, d.pagina});
}

// A publicação de um documento no Diário Oficial de Contas (lugar 1), com o tipo de documento dado.
Documento publicado(const QVariant &tipoDocumento = 6)
{
    // Month and period are both 1 here, so the expected competence is 1 whichever of them the
    // document type uses. A row that wants to see the difference changes one of them, as sem124
    // does with period 3.
    Documento d;
    d.tipoDocumento = tipoDocumento;
    d.lugar = 1;
    d.periodo = QStringLiteral("1"); // the period of the reports sent by period
    d.local = QStringLiteral("DIÁRIO OFICIAL DE CONTAS");
    return d;
}

// Joins the executor with the registered generators. The member e is declared first, so it is
// already built when the constructor hands its data to the registration.
struct Execucao {
    ExecutorGerador e;
    RegistroGeradores registro;

    // The policy decides whether the checks run: with the form's policy a missing document type is
    // an error, and with semTela the same document passes without a log entry.
    explicit Execucao(bool semTela = false) : e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario())
    {
        // QVERIFY2 would only return from the constructor and let the test go on with an unusable
        // executor; qFatal ends the program instead.
        if (!e.pronto())
            qFatal("%s", qPrintable(e.erro()));
        registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    }
    // A carga do tipo dado, no mês ou na data de envio dados.
    void carga(int tipo, const QString &mes)
    {
        // The text in mes has two meanings: a dd.MM.yyyy date for the immediate load and a month
        // for the monthly one. For the other types it is dropped and an empty month is passed, so
        // the "00" and "21" of the rows only document the case.
        if (tipo == CargaEnvioImediato)
            definirCarga(e.contexto(),
                         {.tipo = tipo, .dataEnvio = QDate::fromString(mes, QStringLiteral("dd.MM.yyyy"))});
        else
            definirCarga(e.contexto(), {.tipo = tipo, .mes = tipo == CargaMensal ? mes : QString()});
    }
};

// Replaces a file that already exists. The result of mkpath is not checked on its own, since
// without the folder the open fails and the function returns false.
bool gravarArquivo(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that can't be opened gives the same empty array as an empty file, so a comparison tells
// something only when the expected content is not empty, as in justificativa().
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Um arquivo de justificativas com um documento justificado.
QByteArray arquivoJustificativa(const QString &pdf)
{
    // Takes its columns from the class that defines the justification file, so the test data keeps
    // the same structure. Three of the fields are filled; the other two stay null and show up as
    // <nulo> in the expected line.
    TabelaMemoria t(JustificativaNaoEnvio::campos());
    const int r = t.acrescentar();
    t.definir(r, QStringLiteral("JNEDOC_NomeArqPDF"), pdf);
    t.definir(r, QStringLiteral("JNEDOC_CodigoJustificativa"), 2);
    t.definir(r, QStringLiteral("JNEDOC_DescJustificativa"), QStringLiteral("NÃO HOUVE MOVIMENTO"));
    // Comes after the last definir and before the package is built, so the row is no longer a
    // pending change when it is written.
    t.mesclarAlteracoes();
    return gerarPacote(t, FormaPacote::XmlUtf8);
}

class TstDocumentosDiversos : public QObject
{
    Q_OBJECT

  private slots:
    void documentos_data();
    void documentos();
    void publicacoes_data();
    void publicacoes();
    void decreto_data();
    void decreto();
    void justificativa_data();
    void justificativa();
    void layouts_data();
    void layouts();
};

void TstDocumentosDiversos::documentos_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The expected log lines have four parts between bars: kind, a number, the message and the
    // menu path where the user corrects the data.
    const QString sem = QStringLiteral("ERRO|1|Tipo de Documento não informado. Documento: ") + N1 + "|" + MENU;
    const Documento qua{.mes = 5, .tipoDocumento = 108, .tipoPeriodo = "Qua", .periodo = "2"};
    // clang-format off
    QTest::newRow("janeiro, tipo 6") << false << 2 << "01" << Linhas{documento({})} << QStringList{"2017|1|" + N1 + "|DD_201701_00001.pdf|<nulo>|6"} << QStringList{};
    // The document is selected by its month 5, but the competence written is its period, 2. "Qua"
    // gives period type 1.
    QTest::newRow("108 quadrimestral, período 2, competência 5: 2 e tipo 1") << false << 2 << "05" << Linhas{documento(qua)} << QStringList{"2017|2|" + N1 + "|DD_201701_00001.pdf|1|108"} << QStringList{};
    // Month 1 still selects the document, yet the missing period is written as 0 and not replaced
    // by the month. "Sem" gives period type 2.
    QTest::newRow("124 semestral sem período: 0 e tipo 2") << false << 2 << "01" << Linhas{documento({.tipoDocumento = 124, .tipoPeriodo = "Sem"})} << QStringList{"2017|0|" + N1 + "|DD_201701_00001.pdf|2|124"} << QStringList{};
    QTest::newRow("107 bimestral: sem tipo de período") << false << 2 << "01" << Linhas{documento({.tipoDocumento = 107, .tipoPeriodo = "Bim", .periodo = "1"})} << QStringList{"2017|1|" + N1 + "|DD_201701_00001.pdf|<nulo>|107"} << QStringList{};
    // The null type becomes 0 in the record and raises the error, so the file is not written. The
    // next row has the same data without the checks, and there the file goes out with the 0.
    QTest::newRow("sem tipo: erro, o registro vai com 0") << false << 2 << "01" << Linhas{documento({.tipoDocumento = nulo()})} << QStringList{"2017|1|" + N1 + "|DD_201701_00001.pdf|<nulo>|0"} << QStringList{sem};
    QTest::newRow("sem tela: sem tipo, nenhuma verificação") << true << 2 << "01" << Linhas{documento({.tipoDocumento = nulo()})} << QStringList{"2017|1|" + N1 + "|DD_201701_00001.pdf|<nulo>|0"} << QStringList{};
    // Both documents have month 5 and year 2017; only the TIPO text keeps the second one out. The
    // planning row below shows the reverse, with a monthly document of month 0 left out.
    QTest::newRow("maio: o de planejamento fica fora") << false << 2 << "05" << Linhas{documento({.mes = 5}), documento({.numero = "2", .mes = 5, .tipo = "PEÇAS DE PLANEJAMENTO"})} << QStringList{"2017|5|" + N1 + "|DD_201701_00001.pdf|<nulo>|6"} << QStringList{};
    QTest::newRow("fora: outro mês, outro exercício") << false << 2 << "01" << Linhas{documento({.mes = 2}), documento({.exercicio = "2016"})} << QStringList{} << QStringList{};
    QTest::newRow("planejamento: competência 0") << false << 0 << "00" << Linhas{documento({.mes = 0, .tipo = "PEÇAS DE PLANEJAMENTO"}), documento({.numero = "2", .mes = 0})} << QStringList{"2017|0|" + N1 + "|DD_201701_00001.pdf|<nulo>|6"} << QStringList{};
    // The second document has the right TIPO and the wrong competence, the third the right
    // competence and the wrong TIPO, so both conditions are needed.
    QTest::newRow("PPA: só os do PPA com competência 21") << false << 5 << "21" << Linhas{documento({.mes = 21, .tipo = "CARGA ESPECIAL DO PPA"}), documento({.numero = "2", .mes = 22, .tipo = "CARGA ESPECIAL DO PPA"}), documento({.numero = "3", .mes = 21, .tipo = "CARGA ESPECIAL DA LDO"})} << QStringList{"2017|21|" + N1 + "|DD_201701_00001.pdf|<nulo>|6"} << QStringList{};
    // The sending date alone tells the two documents apart, one day from each other. The
    // competence 7 of the first is not compared with March and goes to the record as it is.
    QTest::newRow("envio imediato de 15/03/2017: pela data, qualquer competência") << false << 8 << "15.03.2017" << Linhas{documento({.mes = 7, .tipo = "CARGA DE ENVIO IMEDIATO", .dataTemp = "2017-03-15"}), documento({.numero = "2", .tipo = "CARGA DE ENVIO IMEDIATO", .dataTemp = "2017-03-16"})} << QStringList{"2017|7|" + N1 + "|DD_201701_00001.pdf|<nulo>|6"} << QStringList{};
    // clang-format on
}

void TstDocumentosDiversos::documentos()
{
    QFETCH(bool, semTela);
    QFETCH(int, tipo);
    QFETCH(QString, mes);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    Execucao x(semTela);
    QVERIFY2(gravar(x.e, {"TCEMT_DOCDIVERSOS"}, linhas), qPrintable(x.e.erro()));
    x.carga(tipo, mes);
    const ResultadoGerador r = x.e.rodar(QStringLiteral("DOCUMENTO_DIVERSO.XML"), DOCUMENTO_DIVERSO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // The log entries expected in this test are all errors, so one entry is enough to stop the
    // file. The publication test can't use this rule, since it also expects warnings.
    QCOMPARE(r.gravado, !registros.isEmpty() && log.isEmpty());
}

void TstDocumentosDiversos::publicacoes_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QStringList>("pdfs"); // arquivos postos na pasta da carga
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The first six fields, equal in most rows; each row adds the PDF name, the publication type,
    // the number of the diary and the page.
    const QString pub = N1 + QStringLiteral("|2017|1|1|DIÁRIO OFICIAL DE CONTAS|27/01/2017|");
    Documento tipo5 = publicado();
    tipo5.tipoPublicacao = 5;
    Documento lugar0 = publicado();
    lugar0.lugar = 0;
    Documento sem109 = publicado(109);
    sem109.pdf = nulo();
    Documento proprio = publicado(109);
    proprio.pdf = QStringLiteral("DDP_201703_00001.pdf");
    Documento semExtensao = publicado(108);
    // The name has no extension on purpose: the search on disk adds .PDF, but the record must keep
    // the name as stored.
    semExtensao.pdf = QStringLiteral("DDP_201703_00002");
    Documento sem124 = publicado(124);
    sem124.pdf = QString();
    sem124.periodo = QStringLiteral("3");
    Documento data = publicado();
    data.data = QStringLiteral("31/02/2017");
    Documento semData = publicado();
    semData.data = nulo();
    // %PASTA% stands for the folder of the load, which changes with the run; publicacoes() passes
    // that folder to textoLog so that both sides match.
    const QString ausente = QStringLiteral("ADVERTENCIA|1|Arquivo \"%PASTA%DDP_201701_00001.pdf\" referente a Documento de Publicação não encontrado (Publicação n.º ") + N1 + QStringLiteral(")|Providencie o PDF dentro da Pasta e tente gerar novamente.");
    const QString semNome = QStringLiteral("ERRO|1|Informar o nome do arquivo PDF que contém o comprovante de publicação quando o TDD_Codigo for 107, 108 e 109 (Numero: ") + N1 + QStringLiteral(").|") + MENU;
    // clang-format off
    QTest::newRow("tipo 6 no diário: número e página") << false << QStringList{} << Linhas{documento(publicado())} << QStringList{pub + "DDP_201701_00001.pdf|1|1024|12"} << QStringList{};
    // The number 1024 and page 12 are stored for this document as well, but with type 5 they are
    // not passed on: the number comes out empty and the page null.
    QTest::newRow("publicação tipo 5: sem número nem página") << false << QStringList{} << Linhas{documento(tipo5)} << QStringList{pub + "DDP_201701_00001.pdf|5||<nulo>"} << QStringList{};
    // The first document has a date and a PDF name but a null place, and is left out. The second
    // has place 0 and goes with that code, so the filter must test for null and not for zero.
    QTest::newRow("lugar nulo fica fora; lugar 0 entra") << false << QStringList{} << Linhas{documento({}), documento(lugar0)} << QStringList{N1 + "|2017|1|0|DIÁRIO OFICIAL DE CONTAS|27/01/2017|DDP_201701_00001.pdf|1|1024|12"} << QStringList{};
    // A missing file is only a warning and the XML is still written. Type 6 in the first row has
    // no file in the folder either and gets no warning, so the search depends on the document
    // type.
    QTest::newRow("109 sem o PDF na pasta: aviso, gravado") << false << QStringList{} << Linhas{documento(publicado(109))} << QStringList{pub + "DDP_201701_00001.pdf|1|1024|12"} << QStringList{ausente};
    QTest::newRow("109 com o PDF pelo nome guardado: sem aviso") << false << QStringList{"DDP_201703_00001.pdf"} << Linhas{documento(proprio)} << QStringList{pub + "DDP_201703_00001.pdf|1|1024|12"} << QStringList{};
    // The search looks for DDP_201703_00002.PDF and must accept the lower-case file in the folder,
    // so names are compared without regard to case.
    QTest::newRow("108 sem extensão: .PDF, achado em outra caixa") << false << QStringList{"ddp_201703_00002.pdf"} << Linhas{documento(semExtensao)} << QStringList{pub + "DDP_201703_00002|1|1024|12"} << QStringList{};
    QTest::newRow("109 sem nome do PDF: erro") << false << QStringList{} << Linhas{documento(sem109)} << QStringList{pub + "|1|1024|12"} << QStringList{semNome};
    QTest::newRow("sem tela: 109 sem nome, nenhuma verificação") << true << QStringList{} << Linhas{documento(sem109)} << QStringList{pub + "|1|1024|12"} << QStringList{};
    // Type 124 is not among the types that require the name, so the log stays empty. The
    // competence 3 comes from the period, since the month of the document is 1.
    QTest::newRow("124 sem nome: nada; competência pelo período") << false << QStringList{} << Linhas{documento(sem124)} << QStringList{N1 + "|2017|3|1|DIÁRIO OFICIAL DE CONTAS|27/01/2017||1|1024|12"} << QStringList{};
    // 31 February doesn't exist, so the date becomes null and the error names the publication. The
    // record is still built, but the error stops the file. A null date, in the next row, is no
    // error and becomes 00/00/0000.
    QTest::newRow("data inválida: erro do documento, a geração segue") << false << QStringList{} << Linhas{documento(data)} << QStringList{N1 + "|2017|1|1|DIÁRIO OFICIAL DE CONTAS|<nulo>|DDP_201701_00001.pdf|1|1024|12"} << QStringList{"ERRO|1|Data de Publicação inválida: \"31/02/2017\" (Publicação n.º " + N1 + ").|" + MENU};
    QTest::newRow("sem data: 00/00/0000") << false << QStringList{} << Linhas{documento(semData)} << QStringList{N1 + "|2017|1|1|DIÁRIO OFICIAL DE CONTAS|00/00/0000|DDP_201701_00001.pdf|1|1024|12"} << QStringList{};
    // clang-format on
}

void TstDocumentosDiversos::publicacoes()
{
    QFETCH(bool, semTela);
    QFETCH(QStringList, pdfs);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    Execucao x(semTela);
    QVERIFY2(gravar(x.e, {"TCEMT_DOCDIVERSOS"}, linhas), qPrintable(x.e.erro()));
    // The files go into the folder of the load before the run because the generator looks for them
    // there. The content is a mere marker. The name is appended directly, so pastaCarga() has to
    // end with a separator.
    for (const QString &pdf : pdfs)
        QVERIFY(gravarArquivo(x.e.pastaCarga() + pdf, "%PDF"));
    const ResultadoGerador r =
        x.e.rodar(QStringLiteral("DOCUMENTO_DIVERSO_PUBLICACAO.XML"), DOCUMENTO_DIVERSO_PUBLICACAO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    // The path as the screen shows it, with the host's separators.
    QCOMPARE(TextosGerador::textoLog(r.log, x.e.pastaCarga()), log);
    // Only entries that start with ERRO stop the file; an ADVERTENCIA doesn't. That is why the
    // text is searched instead of testing whether the log is empty.
    QCOMPARE(r.gravado, !registros.isEmpty() && !log.join("").contains("ERRO|"));
}

void TstDocumentosDiversos::decreto_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    const QString ins = QStringLiteral("INSERT INTO TCEMT_DECRETO_LEGISLATIVO (ENTIDADE, DATA, ANO, COD_DECISAO, COD_JULGAMENTO) VALUES (?, ?, ?, ?, ?)");
    // clang-format off
    QTest::newRow("contas de 2015 num banco de 2017") << Linhas{sql(ins, {1, "2016-06-20", "2015", 1, 2})} << QStringList{"2015|20/06/2016|1|2"};
    // No year is filtered out, only the other entity. The decree of 2015 is inserted last and
    // expected first, which fixes the order by date.
    QTest::newRow("todos os da entidade, pela data; outra entidade fora") << Linhas{sql(ins, {1, "2017-06-20", "2016", 2, 2}), sql(ins, {2, "2016-01-10", "2015", 1, 1}), sql(ins, {1, "2015-05-02", "2014", 2, 1})} << QStringList{"2014|02/05/2015|2|1", "2016|20/06/2017|2|2"};
    QTest::newRow("nenhum") << Linhas{} << QStringList{};
    // clang-format on
}

void TstDocumentosDiversos::decreto()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    Execucao x;
    QVERIFY2(gravar(x.e, {"TCEMT_DECRETO_LEGISLATIVO"}, linhas), qPrintable(x.e.erro()));
    // The month passed here has no effect, since carga() forwards one only to the monthly load.
    x.carga(CargaJulgamentoContas, dadosTipoCarga(CargaJulgamentoContas).mes);
    const ResultadoGerador r = x.e.rodar(QStringLiteral("DECRETO_LEGISLATIVO.XML"), DECRETO_LEGISLATIVO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstDocumentosDiversos::justificativa_data()
{
    QTest::addColumn<bool>("marcado");   // o item vetado marcado pelo usuário
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("editar");    // a resposta à pergunta
    QTest::addColumn<QByteArray>("arquivo"); // o arquivo da pasta do editor (vazio: nenhum)
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<int>("erros");

    const QByteArray um = arquivoJustificativa(QStringLiteral("LEI_201701_00001.PDF"));
    const QString linha = QStringLiteral("LEI_201701_00001.PDF|2|NÃO HOUVE MOVIMENTO|<nulo>|<nulo>");
    // clang-format off
    QTest::newRow("vetado: nada") << false << 2 << false << um << QStringList{} << 0;
    QTest::newRow("mensal: lido da pasta MENSAL do editor") << true << 2 << false << um << QStringList{linha} << 0;
    QTest::newRow("planejamento: da pasta ORCAMENTO") << true << 0 << false << um << QStringList{linha} << 0;
    // No file exists before the run; the one read is written by the aoEditarJustificativas
    // callback during it. The record proves that the reading comes after the editing.
    QTest::newRow("editado agora: o que o editor gravou") << true << 2 << true << QByteArray() << QStringList{linha} << 0;
    QTest::newRow("sem arquivo: sem registros") << true << 8 << false << QByteArray() << QStringList{} << 0;
    // Broken XML gives one log entry and no records, and the test then checks that neither the
    // editor's file nor the old one in the load folder was touched.
    QTest::newRow("ilegível: erro, o arquivo fica") << true << 1 << false << QByteArray("<?xml quebrado") << QStringList{} << 1;
    // clang-format on
}

void TstDocumentosDiversos::justificativa()
{
    QFETCH(bool, marcado);
    QFETCH(int, tipo);
    QFETCH(bool, editar);
    QFETCH(QByteArray, arquivo);
    QFETCH(QStringList, registros);
    QFETCH(int, erros);
    NotificadorGravador usuario;
    // Puts the recording notifier in place while this scope lasts, so the question is answered
    // from respostas and no one has to be at the screen.
    NotificadorNoEscopo escopo(&usuario);
    usuario.respostas = {editar ? Botao::Sim : Botao::Nao};
    Execucao x;
    x.carga(tipo, tipo == CargaEnvioImediato ? QStringLiteral("31.01.2017") : dadosTipoCarga(tipo).mes);
    // The monthly load is set again to fix the month as January, in place of the one given by the
    // type's own data.
    if (tipo == CargaMensal)
        definirCarga(x.e.contexto(), {.mes = QStringLiteral("01")});
    x.e.marcar(QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC (Vetado)"), marcado);
    // The editor's folder hangs from the output folder and depends on the load type, so it is not
    // the folder of the load. Both hold a file with the same name, and the test shows which one is
    // read.
    const QString pastaEditor = x.e.pastaSaida() + SistemaArquivos::mapearSeparadores(JustificativaNaoEnvio::subPasta(JustificativaNaoEnvio::tipoEnvioDaCarga(tipo)));
    const QString doEditor = pastaEditor + JustificativaNaoEnvio::ARQUIVO;
    if (!arquivo.isEmpty())
        QVERIFY(gravarArquivo(doEditor, arquivo));
    // A justificativa antiga na pasta da carga não é lida; fica quando nada a substitui.
    const QByteArray antiga = arquivoJustificativa(QStringLiteral("ANTIGA.PDF"));
    // A decoy with another PDF name: if the generator read the load folder, ANTIGA.PDF would
    // appear in the records.
    QVERIFY(gravarArquivo(x.e.pastaCarga() + JustificativaNaoEnvio::ARQUIVO, antiga));
    // Plays the part of the editor. It captures doEditor by reference, which is fine because it is
    // called while this function is still running, and it must be set before rodar.
    x.e.notificador().aoEditarJustificativas = [&](const QString &, const QString &) {
        gravarArquivo(doEditor, arquivoJustificativa(QStringLiteral("LEI_201701_00001.PDF")));
    };

    const ResultadoGerador r = x.e.rodar(JustificativaNaoEnvio::ARQUIVO, JUSTIFICATIVA_NAO_ENVIO_DOC);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(int(r.log.size()), erros);
    // Without records nothing may replace the old file, so its bytes must be the same. With
    // records, the file is read back and must hold the new ones.
    if (registros.isEmpty())
        QCOMPARE(r.bytes, antiga);
    else
        QCOMPARE(TextosGerador::linhas(r.gravados), registros);
    // The question is asked once when the item is marked and not at all otherwise. The unreadable
    // file also counts one, so its error goes to the log and not to the user.
    QCOMPARE(usuario.registros.size(), marcado ? 1 : 0);
    QCOMPARE(x.e.notificador().justificativasEditadas,
             editar ? QStringList{x.e.contexto().parametros().pastaSaida() + "|" +
                                  JustificativaNaoEnvio::tipoEnvioDaCarga(tipo)}
                    : QStringList{});
    // The generator only reads the editor's file; after the run it must be byte for byte what the
    // test wrote.
    if (!arquivo.isEmpty())
        QCOMPARE(lerArquivo(doEditor), arquivo);
}

void TstDocumentosDiversos::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("DOCUMENTO_DIVERSO") << "DOCUMENTO_DIVERSO" << QStringList{"DD_Exercicio:S:4", "DD_MesCompetencia:I:0", "DD_Numero:S:16", "DD_NomeArqPDF:S:19", "DD_TipoPeriodo:I:0", "TDD_Codigo:I:0"};
    QTest::newRow("DOCUMENTO_DIVERSO_PUBLICACAO") << "DOCUMENTO_DIVERSO_PUBLICACAO" << QStringList{"DD_Numero:S:16", "DD_Exercicio:S:4", "DD_MesCompetencia:I:0", "LCPUBL_Codigo:I:0", "DDP_LocalPublicacao:S:255", "DDP_DataPublicacao:S:10", "DDP_NomeArqPDF:S:20", "DDP_TipoPublicacao:I:0", "DDP_NumDiario:S:10", "DDP_Pagina:I:0"};
    QTest::newRow("DECRETO_LEGISLATIVO") << "DECRETO_LEGISLATIVO" << QStringList{"DECRL_Exercicio:S:4", "DECRL_Data:S:10", "DECRL_DecisaoCamara:I:0", "DECRL_JulgamentoLegislativo:I:0"};
    QTest::newRow("JUSTIFICATIVA_NAO_ENVIO_DOC") << "JUSTIFICATIVA_NAO_ENVIO_DOC" << QStringList{"JNEDOC_NomeArqPDF:S:30", "JNEDOC_CodigoJustificativa:I:0", "JNEDOC_DescJustificativa:S:255", "CG_Identificacao:S:20", "JNEDOC_PaginaInternet:S:255"};
    // clang-format on
}

void TstDocumentosDiversos::layouts()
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

QTEST_GUILESS_MAIN(TstDocumentosDiversos)
#include "tst_documentosdiversos.moc"
