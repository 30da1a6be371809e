// Feeds arbitrary bytes, as if they were the answer of the .xls reader program (leitor-xls), to the
// reading of that answer in the program: a reader fooled by a hostile workbook can write anything, and the
// program must still either get a sheet within the limits or raise ErroAplicacao. A sheet it accepts
// writes back the bytes it read, but for cells of blank text, which are dropped.

#include "ErroAplicacao.h"
#include "LeitorPlanilha.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    try {
        const Planilha p = Planilha::deDados(bytes, QStringLiteral("entrada.xls"), 5);
        const QByteArray forma = p.paraDados();
        if (Planilha::deDados(forma, QStringLiteral("entrada.xls"), 5).paraDados() != forma)
            std::abort();
    } catch (const ErroAplicacao &) {
    }
    return 0;
}
