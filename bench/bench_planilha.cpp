// Time and peak memory of the reference-spreadsheet reader and import on a large table and on hostile
// workbooks. Each case runs in a process of its own, so that its peak resident memory is its own.
//
//   bench_planilha [pasta]                      writes the workbooks into pasta (default: a temporary
//                                               folder) and runs every case
//   bench_planilha ler <arquivo>                reads one workbook (columns 1 to 5 kept)
//   bench_planilha converter <arquivo> <pasta>  converts one as ESPECIFICACAO_RECEITA_2017.xlsx
//   bench_planilha cancelar <arquivo> <ms>      reads one, asked to stop after ms milliseconds (-1: never)
//
// The cases: an empty read (the process's own footprint); a sheet of 100,000 rows of the revenue
// specification (5 columns, texts shared), read and converted; 2,000 and 100,000 rows that each name
// column XFD; a 250 MB sheet part of blank styled cells; two past the limits, refused: a 300 MB sheet
// part and 2,100,000 shared strings; and small files that inflate into one huge piece of XML: a comment
// in the sheet of 4, 8, 16, 32 and 250 MB (read), a text of 250 MB in one cell and in the shared strings
// (refused), 250 MB of blanks between two cells (read); and a workbook whose archive lists 300,000 empty
// entries, read with its progress told and stops asked, as the dialog reads it, and stopped after 1 s; one
// whose 1,600 empty entries have names of 60,000 characters, read so and stopped after 0.5 s; and sparse
// files of 8 and 32 GiB whose zip64 end records declare a list as large as the file, one real entry in it.

#include "ErroAplicacao.h"
#include "ImportaXLS.h"
#include "LeitorPlanilha.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace
{

const char *const CABECA_FOLHA =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const char *const PE_FOLHA = "</sheetData></worksheet>";

using Escrita = std::function<void(const std::function<void(const QByteArray &)> &)>;

// A workbook whose sheet part is written a piece at a time by folha (it is given a function that appends
// to the part), with the shared strings given, or written a piece at a time by textos, and after its parts
// that many empty entries (stored, as they would take no less deflated), their names made that many
// characters long when tamanhoDoNome is given.
bool criarXlsx(const QString &arquivo, const Escrita &folha, const QStringList &compartilhados = {},
               const Escrita &textos = {}, int partesVazias = 0, int tamanhoDoNome = 0)
{
    QuaZip zip(arquivo);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    auto parte = [&](const QString &nome, const std::function<void(QuaZipFile &)> &escrever) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)))
            return false;
        escrever(f);
        f.close();
        return f.getZipError() == UNZ_OK;
    };
    const bool ok =
        parte(QStringLiteral("xl/workbook.xml"),
              [](QuaZipFile &f) {
                  f.write("<?xml version=\"1.0\"?><workbook "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<sheets><sheet name=\"Tabela\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
              }) &&
        parte(QStringLiteral("xl/_rels/workbook.xml.rels"),
              [](QuaZipFile &f) {
                  f.write("<?xml version=\"1.0\"?><Relationships "
                          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                          "</Relationships>");
              }) &&
        parte(QStringLiteral("xl/sharedStrings.xml"),
              [&](QuaZipFile &f) {
                  f.write("<?xml version=\"1.0\"?><sst "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
                  for (const QString &t : compartilhados)
                      f.write("<si><t>" + t.toUtf8() + "</t></si>");
                  if (textos)
                      textos([&](const QByteArray &b) { f.write(b); });
                  f.write("</sst>");
              }) &&
        parte(QStringLiteral("xl/worksheets/sheet1.xml"), [&](QuaZipFile &f) {
            f.write(CABECA_FOLHA);
            folha([&](const QByteArray &b) { f.write(b); });
            f.write(PE_FOLHA);
        });
    for (int i = 0; ok && i < partesVazias; ++i) {
        QuaZipFile f(&zip);
        QString nome = QStringLiteral("docProps/p%1.xml").arg(i);
        if (tamanhoDoNome > nome.size())
            nome += QString(tamanhoDoNome - nome.size(), u'x');
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(nome), nullptr, 0, 0))
            return false;
        f.close();
    }
    zip.close();
    return ok && zip.getZipError() == UNZ_OK;
}

bool tabelaGrande(const QString &arquivo, int linhas)
{
    QStringList textos{QStringLiteral("EXERCICIO"), QStringLiteral("ESPRC_CODIGO"),
                       QStringLiteral("ESPRC_DESCRICAO"), QStringLiteral("ESPRC_TIPO_CONTA"),
                       QStringLiteral("ESPRC_CONTA_PAI")};
    for (int l = 2; l <= linhas + 1; ++l)
        textos << QStringLiteral("Receita de impostos, taxas e contribuições de melhoria número %1").arg(l);
    return criarXlsx(
        arquivo,
        [&](const auto &escrever) {
            QByteArray b = "<row r=\"1\">";
            for (int c = 0; c < 5; ++c)
                b += "<c r=\"" + letraColuna(c + 1).toLatin1() + "1\" t=\"s\"><v>" + QByteArray::number(c) +
                     "</v></c>";
            escrever(b + "</row>");
            for (int l = 2; l <= linhas + 1; ++l) {
                const QByteArray n = QByteArray::number(l);
                escrever("<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>2017</v></c><c r=\"B" + n + "\"><v>" +
                         QByteArray::number(1000000000LL + l) + "</v></c><c r=\"C" + n + "\" t=\"s\"><v>" +
                         QByteArray::number(l + 3) + "</v></c><c r=\"D" + n +
                         "\" t=\"str\"><v>A</v></c><c r=\"E" + n + "\"><v>1000000000</v></c></row>");
            }
        },
        textos);
}

bool colunaXfd(const QString &arquivo, int linhas)
{
    return criarXlsx(arquivo, [&](const auto &escrever) {
        for (int l = 1; l <= linhas; ++l) {
            const QByteArray n = QByteArray::number(l);
            escrever("<row r=\"" + n + "\"><c r=\"XFD" + n + "\"><v>1</v></c></row>");
        }
    });
}

bool muitosTextos(const QString &arquivo, int quantos)
{
    QStringList textos;
    textos.reserve(quantos);
    for (int i = 0; i < quantos; ++i)
        textos << QString::number(i);
    return criarXlsx(
        arquivo, [](const auto &) {}, textos);
}

bool parteDeBrancos(const QString &arquivo, qint64 bytes)
{
    return criarXlsx(arquivo, [&](const auto &escrever) {
        qint64 escritos = 0;
        for (int l = 1; escritos < bytes; ++l) {
            const QByteArray n = QByteArray::number(l);
            QByteArray linha = "<row r=\"" + n + "\">";
            for (int c = 1; c <= 200; ++c)
                linha += "<c r=\"" + letraColuna(c).toLatin1() + n + "\" s=\"1\"/>";
            linha += "</row>";
            escrever(linha);
            escritos += linha.size();
        }
    });
}

// bytes of c, written a megabyte at a time.
void repetir(const std::function<void(const QByteArray &)> &escrever, char c, qint64 bytes)
{
    const QByteArray mega(1 << 20, c);
    for (qint64 escritos = 0; escritos < bytes; escritos += mega.size())
        escrever(mega.left(int(std::min<qint64>(mega.size(), bytes - escritos))));
}

// A title row and two data rows of the resource destinations around what meio writes.
bool tabelaEmVolta(const QString &arquivo,
                   const std::function<void(const std::function<void(const QByteArray &)> &)> &meio,
                   const Escrita &textos = {})
{
    return criarXlsx(
        arquivo,
        [&](const auto &escrever) {
            escrever(
                "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>EXERCICIO</t></is></c><c r=\"B1\" "
                "t=\"inlineStr\"><is><t>CODIGO</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>DESCRICAO</t>"
                "</is></c></row><row r=\"2\"><c r=\"A2\"><v>2017</v></c><c r=\"B2\"><v>10101</v></c>");
            meio(escrever);
            escrever("</row><row r=\"3\"><c r=\"A3\"><v>2017</v></c><c r=\"B3\"><v>10102</v></c></row>");
        },
        {}, textos);
}

// A comment of that many bytes inside the second row.
bool comentario(const QString &arquivo, qint64 bytes)
{
    return tabelaEmVolta(arquivo, [&](const auto &escrever) {
        escrever("<!--");
        repetir(escrever, 'x', bytes);
        escrever("-->");
    });
}

// Column C of the second row holds a text of that many bytes, inline.
bool textoNaCelula(const QString &arquivo, qint64 bytes)
{
    return tabelaEmVolta(arquivo, [&](const auto &escrever) {
        escrever("<c r=\"C2\" t=\"inlineStr\"><is><t>");
        repetir(escrever, 'x', bytes);
        escrever("</t></is></c>");
    });
}

// Column C of the second row points at the only shared string, of that many bytes.
bool textoCompartilhado(const QString &arquivo, qint64 bytes)
{
    return tabelaEmVolta(
        arquivo, [](const auto &escrever) { escrever("<c r=\"C2\" t=\"s\"><v>0</v></c>"); },
        [&](const auto &escrever) {
            escrever("<si><t>");
            repetir(escrever, 'x', bytes);
            escrever("</t></si>");
        });
}

// The title row and two data rows, and that many empty entries in the archive: a list of parts that takes a
// while to check.
bool muitasPartes(const QString &arquivo, int partes)
{
    return criarXlsx(
        arquivo,
        [](const auto &escrever) {
            escrever(
                "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>EXERCICIO</t></is></c></row><row r=\"2\"><c "
                "r=\"A2\"><v>2017</v></c></row>");
        },
        {}, {}, partes);
}

// A workbook with that many empty entries after its parts, each named with that many characters.
bool nomesLongos(const QString &arquivo, int partes, int caracteres)
{
    return criarXlsx(
        arquivo,
        [](const auto &escrever) {
            escrever("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>EXERCICIO</t></is></c></row>");
        },
        {}, {}, partes, caracteres);
}

// A sparse file of that many bytes (a few KB on disk): a small workbook whose list of parts is followed by
// zeros up to zip64 end records that make them part of the list, counting as many entries as its size
// could hold.
bool listaEsparsa(const QString &arquivo, qint64 tamanho)
{
    if (!muitasPartes(arquivo, 0))
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray zip = f.readAll();
    const qsizetype e = zip.lastIndexOf("PK\x05\x06");
    if (e < 0)
        return false;
    const auto numero = [](quint64 n, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b += char((n >> (8 * i)) & 0xFF);
        return b;
    };
    quint64 inicio = 0;
    for (int i = 3; i >= 0; --i)
        inicio = (inicio << 8) | quint8(zip.at(e + 16 + i));
    const qint64 fim = tamanho - 98; // the zip64 end record (56), its locator (20), the end record (22)
    const quint64 lista = quint64(fim) - inicio, entradas = lista / 46;
    const QByteArray registros = "PK\x06\x06" + numero(44, 8) + numero(45, 2) + numero(45, 2) + numero(0, 8) +
                                 numero(entradas, 8) + numero(entradas, 8) + numero(lista, 8) +
                                 numero(inicio, 8) + "PK\x06\x07" + numero(0, 4) + numero(quint64(fim), 8) +
                                 numero(1, 4) + "PK\x05\x06" + numero(0, 4) + QByteArray(12, '\xFF') +
                                 numero(0, 2);
    return f.resize(e) && f.resize(fim) && f.seek(fim) && f.write(registros) == registros.size();
}

// Blanks of that many bytes between two cells of the second row.
bool brancosEntreCelulas(const QString &arquivo, qint64 bytes)
{
    return tabelaEmVolta(arquivo, [&](const auto &escrever) { repetir(escrever, ' ', bytes); });
}

// Peak resident memory of this process: VmHWM, which starts anew at exec (getrusage's maximum would keep
// the parent's size from before the fork).
long picoKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Processor time of this process so far (user and system), in seconds.
double processador()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int ler(const QString &arquivo)
{
    QElapsedTimer t;
    t.start();
    OpcoesPlanilha o;
    o.colunas = 5;
    QString resultado;
    try {
        const Planilha p = Planilha::ler(arquivo, o);
        resultado = QStringLiteral("%1 linhas").arg(p.linhas());
    } catch (const ErroAplicacao &e) {
        resultado = QStringLiteral("recusada: ") + e.mensagem();
    }
    std::printf("%.2f s\t%.2f s\t%.1f MB\t%s\n", t.elapsed() / 1000.0, processador(), picoKb() / 1024.0,
                qPrintable(resultado));
    return 0;
}

// Reads a workbook telling its progress and asking whether to stop, as the import's dialog does, and says
// yes once `ms` milliseconds have passed (never when ms < 0): prints, besides the time, how long the reading
// took to end after those ms (when a click would have asked it to stop) and to ask after them, and the
// longest the reading went without telling its progress or asking (the longest the dialog could not paint or
// take a click).
int cancelar(const QString &arquivo, qint64 ms)
{
    QElapsedTimer t;
    t.start();
    qint64 pedido = -1, ultimo = 0, maior = 0;
    const auto relato = [&] {
        const qint64 agora = t.nsecsElapsed();
        maior = std::max(maior, agora - ultimo);
        ultimo = agora;
    };
    OpcoesPlanilha o;
    o.colunas = 5;
    o.progresso = [&](qint64, qint64) { relato(); };
    o.parar = [&] {
        relato();
        if (pedido < 0 && ms >= 0 && t.elapsed() >= ms)
            pedido = t.nsecsElapsed();
        return pedido >= 0;
    };
    QString resultado;
    try {
        const Planilha p = Planilha::ler(arquivo, o);
        resultado = QStringLiteral("%1 linhas").arg(p.linhas());
    } catch (const LeituraCancelada &) {
        resultado = QStringLiteral("cancelada %1 ms depois do pedido (visto pela leitura %2 ms depois dele)")
                        .arg((t.nsecsElapsed() - ms * 1'000'000) / 1e6, 0, 'f', 1)
                        .arg((pedido - ms * 1'000'000) / 1e6, 0, 'f', 1);
    } catch (const ErroAplicacao &e) {
        resultado = QStringLiteral("recusada: ") + e.mensagem();
    }
    relato();
    std::printf("%.2f s\t%.2f s\t%.1f MB\t%s; maior intervalo sem relato %.0f ms\n", t.elapsed() / 1000.0,
                processador(), picoKb() / 1024.0, qPrintable(resultado), maior / 1e6);
    return 0;
}

int converter(const QString &arquivo, const QString &pasta)
{
    QElapsedTimer t;
    t.start();
    const ResultadoImportacao r =
        converterPlanilha(QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"), arquivo, pasta);
    std::printf("%.2f s\t%.2f s\t%.1f MB\t%d registros: %s\n", t.elapsed() / 1000.0, processador(),
                picoKb() / 1024.0, r.registros, qPrintable(r.mensagem));
    return r.gravado ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.value(1) == QLatin1String("ler"))
        return ler(a.value(2));
    if (a.value(1) == QLatin1String("cancelar"))
        return cancelar(a.value(2), a.value(3).toLongLong());
    if (a.value(1) == QLatin1String("converter"))
        return converter(a.value(2), a.value(3));
    if (a.value(1) == QLatin1String("nada")) {
        std::printf("%.2f s\t%.2f s\t%.1f MB\tnada lido\n", 0.0, processador(), picoKb() / 1024.0);
        return 0;
    }

    QTemporaryDir temporaria;
    const QString pasta = a.size() > 1 ? a.value(1) : temporaria.path();
    QDir().mkpath(pasta);
    const QString grande = QDir(pasta).filePath(QStringLiteral("tabela_100000.xlsx"));
    const QString xfd2 = QDir(pasta).filePath(QStringLiteral("xfd_2000.xlsx"));
    const QString xfd100 = QDir(pasta).filePath(QStringLiteral("xfd_100000.xlsx"));
    const QString brancos = QDir(pasta).filePath(QStringLiteral("brancos_250mb.xlsx"));
    if (!QFileInfo::exists(grande) && !tabelaGrande(grande, 100'000))
        return 2;
    if (!QFileInfo::exists(xfd2) && !colunaXfd(xfd2, 2'000))
        return 2;
    if (!QFileInfo::exists(xfd100) && !colunaXfd(xfd100, 100'000))
        return 2;
    if (!QFileInfo::exists(brancos) && !parteDeBrancos(brancos, 250LL << 20))
        return 2;
    const QString brancos300 = QDir(pasta).filePath(QStringLiteral("brancos_300mb.xlsx"));
    const QString textos = QDir(pasta).filePath(QStringLiteral("textos_2100000.xlsx"));
    if (!QFileInfo::exists(brancos300) && !parteDeBrancos(brancos300, 300LL << 20))
        return 2;
    if (!QFileInfo::exists(textos) && !muitosTextos(textos, 2'100'000))
        return 2;
    struct Hostil {
        const char *nome;
        QString arquivo;
        std::function<bool(const QString &)> criar;
    };
    const auto em = [&](const char *nome) { return QDir(pasta).filePath(QLatin1String(nome)); };
    // clang-format off
    const QList<Hostil> hostis = {
        {"comentário de 4 MB", em("comentario_4mb.xlsx"), [](const QString &a) { return comentario(a, 4LL << 20); }},
        {"comentário de 8 MB", em("comentario_8mb.xlsx"), [](const QString &a) { return comentario(a, 8LL << 20); }},
        {"comentário de 16 MB", em("comentario_16mb.xlsx"), [](const QString &a) { return comentario(a, 16LL << 20); }},
        {"comentário de 32 MB", em("comentario_32mb.xlsx"), [](const QString &a) { return comentario(a, 32LL << 20); }},
        {"comentário de 250 MB", em("comentario_250mb.xlsx"), [](const QString &a) { return comentario(a, 250LL << 20); }},
        {"texto de 250 MB numa célula", em("texto_250mb.xlsx"), [](const QString &a) { return textoNaCelula(a, 250LL << 20); }},
        {"texto compartilhado de 250 MB", em("compartilhado_250mb.xlsx"), [](const QString &a) { return textoCompartilhado(a, 250LL << 20); }},
        {"250 MB de espaços entre células", em("espacos_250mb.xlsx"), [](const QString &a) { return brancosEntreCelulas(a, 250LL << 20); }},
    };
    // clang-format on
    for (const Hostil &h : hostis)
        if (!QFileInfo::exists(h.arquivo) && !h.criar(h.arquivo))
            return 2;
    const QString partes = QDir(pasta).filePath(QStringLiteral("partes_300000.xlsx"));
    if (!QFileInfo::exists(partes) && !muitasPartes(partes, 300'000))
        return 2;

    const QString longos = QDir(pasta).filePath(QStringLiteral("nomes_longos_1600.xlsx"));
    if (!QFileInfo::exists(longos) && !nomesLongos(longos, 1'600, 60'000))
        return 2;
    const QString esparsa8 = QDir(pasta).filePath(QStringLiteral("lista_esparsa_8gib.xlsx"));
    const QString esparsa32 = QDir(pasta).filePath(QStringLiteral("lista_esparsa_32gib.xlsx"));
    if (!QFileInfo::exists(esparsa8) && !listaEsparsa(esparsa8, 8LL << 30))
        return 2;
    if (!QFileInfo::exists(esparsa32) && !listaEsparsa(esparsa32, 32LL << 30))
        return 2;

    const QString saida = QDir(pasta).filePath(QStringLiteral("saida"));
    QDir().mkpath(saida);
    struct Caso {
        const char *nome;
        QStringList argumentos;
        QString arquivo;
    };
    QList<Caso> casos = {
        {"processo vazio", {QStringLiteral("nada")}, {}},
        {"100.000 linhas, leitura", {QStringLiteral("ler"), grande}, grande},
        {"100.000 linhas, conversão", {QStringLiteral("converter"), grande, saida}, grande},
        {"XFD em 2.000 linhas", {QStringLiteral("ler"), xfd2}, xfd2},
        {"XFD em 100.000 linhas", {QStringLiteral("ler"), xfd100}, xfd100},
        {"parte de 250 MB em branco", {QStringLiteral("ler"), brancos}, brancos},
        {"parte de 300 MB em branco", {QStringLiteral("ler"), brancos300}, brancos300},
        {"2.100.000 textos compartilhados", {QStringLiteral("ler"), textos}, textos},
    };
    for (const Hostil &h : hostis)
        casos.append({h.nome, {QStringLiteral("ler"), h.arquivo}, h.arquivo});
    casos.append({"300.000 partes", {QStringLiteral("cancelar"), partes, QStringLiteral("-1")}, partes});
    casos.append({"300.000 partes, Cancelar após 1 s",
                  {QStringLiteral("cancelar"), partes, QStringLiteral("1000")},
                  partes});
    casos.append({"1.600 nomes de 60.000 caracteres",
                  {QStringLiteral("cancelar"), longos, QStringLiteral("-1")},
                  longos});
    casos.append({"1.600 nomes de 60.000 caracteres, Cancelar após 0,5 s",
                  {QStringLiteral("cancelar"), longos, QStringLiteral("500")},
                  longos});
    casos.append({"lista declarada de 8 GiB, esparsa", {QStringLiteral("ler"), esparsa8}, esparsa8});
    casos.append({"lista declarada de 32 GiB, esparsa", {QStringLiteral("ler"), esparsa32}, esparsa32});
    std::printf("caso\tarquivo\ttempo\tprocessador\tpico de memória\tresultado\n");
    for (const Caso &c : casos) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(app.applicationFilePath(), c.argumentos);
        p.waitForFinished(-1);
        const QString tamanho = c.arquivo.isEmpty()
                                    ? QStringLiteral("-")
                                    : QStringLiteral("%1 KB").arg(QFileInfo(c.arquivo).size() / 1024);
        std::printf("%s\t%s\t%s", c.nome, qPrintable(tamanho), p.readAllStandardOutput().constData());
    }
    return 0;
}
