// Feeds arbitrary bytes to the .xlsx reader, through its zip and its XML reading: it must either give a
// sheet or raise ErroAplicacao, never crash, hang, read out of bounds or grow past its limits. A sheet it
// accepts must survive the data form whole (paraDados → deDados → paraDados gives the same bytes).
//
// The first byte chooses how the rest is used: even, the rest is the workbook file itself; odd, the rest is
// the text of the parts, split at the byte 0x01 (sheet, shared strings, workbook, relationships), put into
// a well-formed archive here, so that the fuzzer reaches the XML reading without first having to make a
// valid zip.

#include "ErroAplicacao.h"
#include "LeitorPlanilha.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <cstdint>
#include <cstdlib>

namespace
{

QByteArray arquivoDasPartes(const QByteArray &texto)
{
    const QList<QByteArray> partes = texto.split('\x01');
    static const char *const nomes[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                                        "xl/_rels/workbook.xml.rels"};
    static const QByteArray padrao[] = {
        {},
        {},
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Tabela\" r:id=\"rId1\"/></sheets></workbook>",
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"};
    QByteArray zipado;
    QBuffer destino(&zipado);
    QuaZip zip(&destino);
    if (!zip.open(QuaZip::mdCreate))
        std::abort();
    for (int i = 0; i < 4; ++i) {
        QuaZipFile f(&zip);
        // Stored, not deflated: the archive is built for every input and its parts are small.
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(QLatin1String(nomes[i])), nullptr, 0, 0, 0))
            std::abort();
        f.write(i < partes.size() ? partes.at(i) : padrao[i]);
        f.close();
    }
    zip.close();
    return zipado;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const QByteArray resto =
        QByteArray::fromRawData(reinterpret_cast<const char *>(dados) + 1, qsizetype(tamanho - 1));
    QByteArray arquivo = (dados[0] & 1) ? arquivoDasPartes(resto) : QByteArray(resto);
    QBuffer entrada(&arquivo);
    OpcoesPlanilha opcoes;
    opcoes.colunas = (dados[0] & 2) ? 5 : 0;
    try {
        const Planilha p = Planilha::lerXlsx(&entrada, QStringLiteral("entrada.xlsx"), opcoes);
        const QByteArray forma = p.paraDados();
        const Planilha q = Planilha::deDados(forma, QStringLiteral("entrada.xlsx"), opcoes.colunas);
        if (q.paraDados() != forma || q.linhas() != p.linhas())
            std::abort();
    } catch (const ErroAplicacao &) {
    }
    return 0;
}
