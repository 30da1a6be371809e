// Camada de relatórios e a impressão do log da geração: grupos por arquivo, registro e descrição,
// cabeçalho com os dados do cliente, PDF gravado inteiro.
#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "RelLog.h"
#include "Relatorio.h"
#include "SistemaArquivos.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace
{

TabelaMemoria logDeExemplo()
{
    TabelaMemoria t({DefCampo::textoFixo(QStringLiteral("STATUS"), 11),
                     DefCampo::textoFixo(QStringLiteral("TIPOARQUIVO"), 50),
                     DefCampo::textoFixo(QStringLiteral("ARQUIVO"), 50),
                     DefCampo::inteiro(QStringLiteral("REGISTRO")),
                     DefCampo::textoFixo(QStringLiteral("DESCRICAO"), 5000),
                     DefCampo::textoFixo(QStringLiteral("RESOLVER"), 5000),
                     DefCampo::data(QStringLiteral("DATA")), DefCampo::hora(QStringLiteral("HORA"))});
    // Date and time are the same in all the rows and reappear in the report's subtitle as
    // 31/03/2017 14:05:09.
    const QDate d(2017, 3, 31);
    const QTime h(14, 5, 9);
    const QString m = QStringLiteral("CARGA MENSAL");
    t.acrescentar({"ERRO", m, "EMPENHO.XML", 3, "Credor sem CPF", "Cadastro > Credores", d, h});
    // The angle brackets, ampersand and quotes would be taken as markup if they reached the HTML
    // document unescaped.
    t.acrescentar({"ERRO", m, "EMPENHO.XML", 3, "Empenho sem <dotação> & \"fonte\"", "Orçamento", d, h});
    t.acrescentar({"ADVERTENCIA", m, "EMPENHO.XML", 7, "Credor sem CPF", "Cadastro > Credores", d, h});
    t.acrescentar(
        {"ERRO", m, "LEI.XML", 1, "Lei/Ano não pode ser vazio", "LANÇTO MANUAL > 01.00 - Lei", d, h});
    return t;
}

DadosCliente cliente()
{
    QImage logo(40, 40, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled. Blue has a qGray of 39, below the 128
    // that paginasComoImagens counts as dark.
    logo.fill(Qt::blue);
    return {QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT"), QStringLiteral("RUA DAS FLORES, 100"),
            QStringLiteral("01.234.567/0001-89"), logo};
}

} // namespace

// The slots build their own log and client data, so they don't depend on one another's tables.
// What they do share is process-wide: the program folder and, in the last test, the file-size
// limit. Tests that change these put them back.
class TstRelLog : public QObject
{
    Q_OBJECT

  private slots:
    void gruposDoLog();
    void documentoTemTituloECabecalho();
    void pdfDoLogLidoDoArquivo();
    void muitasEntradasOcupamVariasPaginas();
    void paginasComoImagens();
    void logVazio();
    void pdfEmPastaInexistenteFalha();
    void pdfAlemDoLimiteDizOMotivo();
};

void TstRelLog::gruposDoLog()
{
    // The third argument fixes the moment of printing, which makes the footer predictable. It is a
    // day later than the log's own date, so the footer and the subtitle can't be confused.
    const RelLog r(logDeExemplo(), cliente(), QDateTime(QDate(2017, 4, 1), QTime(8, 30, 0)));
    const DescricaoRelatorio &d = r.descricao();
    QCOMPARE(d.titulo, QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"));
    QCOMPARE(d.cabecalho, (QStringList{"MUNICÍPIO DE DEMONSTRAÇÃO - MT", "RUA DAS FLORES, 100",
                                       "CNPJ: 01.234.567/0001-89"}));
    QCOMPARE(d.subtitulo, QStringList{QStringLiteral("DATA/HORA DA GERAÇÃO: 31/03/2017 14:05:09")});
    QCOMPARE(d.rodape, QStringList{QStringLiteral("Data: 01/04/2017        Hora: 08:30:00")});
    QCOMPARE(d.rotuloPagina, QStringLiteral("Página:"));
    // A failed QCOMPARE returns from the test, so the size checks protect the indexing that
    // follows them.
    QCOMPARE(d.grupos.size(), 2);
    QCOMPARE(d.grupos[0].titulo, QStringLiteral("Arquivo: EMPENHO.XML"));
    QCOMPARE(d.grupos[0].subgrupos.size(), 2);
    QCOMPARE(d.grupos[0].subgrupos[0].titulo, QStringLiteral("Registro:3"));
    QVERIFY(d.grupos[0].subgrupos[0].manterJunto);
    // Two rows share register 3 and become two details of one subgroup. In a detail, memo 0
    // carries DESCRICAO and memo 1 carries RESOLVER.
    QCOMPARE(d.grupos[0].subgrupos[0].detalhes.size(), 2);
    QCOMPARE(d.grupos[0].subgrupos[0].detalhes[1].memos[0].rotulo, QStringLiteral("Problema:"));
    QCOMPARE(d.grupos[0].subgrupos[0].detalhes[1].memos[0].texto,
             QStringLiteral("Empenho sem <dotação> & \"fonte\""));
    QCOMPARE(d.grupos[0].subgrupos[0].detalhes[1].memos[1].rotulo, QStringLiteral("Solução:"));
    QCOMPARE(d.grupos[0].subgrupos[0].detalhes[1].memos[1].texto, QStringLiteral("Orçamento"));
    QCOMPARE(d.grupos[0].subgrupos[1].titulo, QStringLiteral("Registro:7"));
    QCOMPARE(d.grupos[1].titulo, QStringLiteral("Arquivo: LEI.XML"));
}

void TstRelLog::documentoTemTituloECabecalho()
{
    RelLog r(logDeExemplo(), cliente());
    const QString texto = r.documento()->toPlainText();
    QVERIFY(texto.contains(QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS")));
    QVERIFY(texto.contains(QStringLiteral("MUNICÍPIO DE DEMONSTRAÇÃO - MT")));
    QVERIFY(texto.contains(
        QStringLiteral("Empenho sem <dotação> & \"fonte\""))); // escapado no HTML, inteiro no texto
    QVERIFY(texto.contains(QStringLiteral("Solução: Cadastro > Credores")));
    QVERIFY(texto.indexOf(QStringLiteral("Registro:3")) < texto.indexOf(QStringLiteral("Registro:7")));
}

void TstRelLog::pdfDoLogLidoDoArquivo()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // Set before the log is saved and read, so that both use the temporary folder. The trailing
    // slash is part of the value given.
    SistemaArquivos::definirPastaPrograma(pasta.path() + QLatin1Char('/'));
    // O log é gravado com o log de alterações, como a geração o deixa.
    TabelaMemoria log = logDeExemplo();
    salvarPacote(log, RelLog::caminhoLogErros(), FormaPacote::XmlUtf8);

    // The table now comes from disk, so the checks below cover saving, reading and printing in one
    // chain.
    const RelLog r(RelLog::lerLogErros(), cliente());
    QVERIFY(!r.vazio());
    const QString pdf = pasta.filePath(QStringLiteral("log.pdf"));
    r.exportarPdf(pdf);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.size() > 1000);
    // O título vai nas propriedades do documento, em UTF-16 big-endian.
    const QString titulo = QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS");
    QByteArray utf16;
    for (const QChar c : titulo) {
        // High byte first: "Ç" (U+00C7) becomes 00 C7 and "A" becomes 00 41.
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    // A PDF string may be written as raw bytes or as hexadecimal digits in either case, so all
    // three forms are accepted.
    QVERIFY(bytes.contains(utf16) || bytes.contains(utf16.toHex()) ||
            bytes.contains(utf16.toHex().toUpper()));
    SistemaArquivos::definirPastaPrograma(QString());
}

void TstRelLog::muitasEntradasOcupamVariasPaginas()
{
    TabelaMemoria log = logDeExemplo();
    // Registers 100 to 399 are all different, so the entries can't collapse into one subgroup.
    for (int i = 0; i < 300; ++i)
        log.acrescentar({"ERRO", "CARGA MENSAL", "EMPENHO.XML", 100 + i, QStringLiteral("Erro %1").arg(i),
                         "Corrigir", QDate(2017, 3, 31), QTime(1, 2, 3)});
    // Um texto maior que uma página inteira é cortado entre páginas, sem laço infinito.
    log.acrescentar(
        {"ERRO", "CARGA MENSAL", "LEI.XML", 9,
         QString(4999, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("x ")).left(4999),
         QString(4999, QLatin1Char('y')), QDate(2017, 3, 31), QTime(1, 2, 3)});
    // Both long texts in the last row stay within the 5000 characters of their columns. The first
    // alternates "x" and space (9998 characters cut to 4999), which gives places to wrap; the
    // second is one unbroken run of "y", with no place to break a line between words.
    const RelLog r(log, cliente());
    QTemporaryDir pasta;
    QBuffer buffer;
    // The buffer is opened before the writer uses it and declared before it, so it is destroyed
    // after the writer.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(150);
    const int paginas = r.imprimir(&pdf);
    // A lower bound rather than an exact count, since text metrics vary with the installed fonts.
    QVERIFY2(paginas > 5, qPrintable(QString::number(paginas)));
}

void TstRelLog::paginasComoImagens()
{
    const RelLog r(logDeExemplo(), cliente());
    const QList<QImage> paginas = Relatorio(r.descricao()).imagens(72);
    QCOMPARE(paginas.size(), 1);
    // 210 mm / 25.4 * 72 = 595.28 and 297 mm / 25.4 * 72 = 841.89, rounded to whole pixels.
    QCOMPARE(paginas.first().size(), QSize(595, 842)); // A4 a 72 pontos por polegada
    // Algo foi desenhado além do fundo branco.
    const QImage &img = paginas.first();
    int escuros = 0;
    // Looks at one pixel in four, 298 x 421 samples, which is enough to tell a drawn page from a
    // blank one.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 128)
                ++escuros;
    QVERIFY(escuros > 100);
    // With RELLOG_PNG set to a path, the page is also saved there to be looked at; otherwise
    // nothing is written.
    if (qEnvironmentVariableIsSet("RELLOG_PNG"))
        img.save(qEnvironmentVariable("RELLOG_PNG"));
}

void TstRelLog::logVazio()
{
    TabelaMemoria log = logDeExemplo();
    log.esvaziar();
    const RelLog r(log, cliente());
    QVERIFY(r.vazio());
    QTemporaryDir pasta;
    // A new, empty folder, so there is no LOG_ERROS.XML for lerLogErros to find.
    SistemaArquivos::definirPastaPrograma(pasta.path() + QLatin1Char('/'));
    // Caught by hand because the exact message matters as well as the exception type. QFAIL is
    // reached when nothing is thrown.
    try {
        RelLog::lerLogErros();
        QFAIL("sem LOG_ERROS.XML não há o que imprimir");
    } catch (const ErroAplicacao &e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Não há registros para Imprimir!!!"));
    }
    // The temporary folder is deleted when this function returns, so the setting must not go on
    // pointing at it.
    SistemaArquivos::definirPastaPrograma(QString());
}

void TstRelLog::pdfEmPastaInexistenteFalha()
{
    const RelLog r(logDeExemplo(), cliente());
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.exportarPdf(QStringLiteral("/pasta/que/nao/existe/log.pdf")));
}

// A PDF that does not fit (the file-size limit stands for a full disk): the message gives the real cause and
// the old file stays.
void TstRelLog::pdfAlemDoLimiteDizOMotivo()
{
    const RelLog r(logDeExemplo(), cliente());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("log.pdf"));
    {
        // The inner scope closes the file, so its five bytes are on disk before the limit is
        // lowered and the export begins.
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write past the limit
    // fail with EFBIG, an error the export can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antigo{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &antigo), 0);
    rlimit curto = antigo;
    // The hard limit is left as it was, so an unprivileged process can raise the soft one again.
    // 500 bytes is less than this log's PDF needs: pdfDoLogLidoDoArquivo requires more than 1000.
    curto.rlim_cur = 500;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &curto), 0);
    // Stays empty if the export does not throw, and then the check on the cause fails.
    QString mensagem;
    try {
        r.exportarPdf(pdf);
    } catch (const ErroAplicacao &e) {
        mensagem = e.mensagem();
    }
    // Restored before any check, because a failed check returns at once and the limit applies to
    // all files the process writes, the test's own output included.
    setrlimit(RLIMIT_FSIZE, &antigo);
    QVERIFY2(mensagem.contains(QStringLiteral("o arquivo passou do tamanho máximo")), qPrintable(mensagem));
    QVERIFY2(!mensagem.contains(QStringLiteral("canceled")), qPrintable(mensagem));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old content survives only if the export leaves the target untouched until the new PDF is
    // complete.
    QCOMPARE(f.readAll(), QByteArray("antes"));
}

// Drawing text and building a document need fonts, hence a GUI application object rather than the
// guiless main.
QTEST_MAIN(TstRelLog)
#include "tst_rellog.moc"
