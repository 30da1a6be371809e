// Feeds arbitrary bytes to the .xls reading of the separate reader program (leitor-xls): the workbook is
// handed to FreeXL, the distribution's library, and what it gives is turned into the data form. The
// program runs this reading in its own limited process precisely because the library is not safe with
// a damaged file; this target shows what that process has to withstand (run it with -fork=N
// -ignore_crashes=1 to count the library's faults instead of stopping at the first). A sheet it reads
// must survive the data form whole.

#include "ErroAplicacao.h"
#include "LeitorPlanilha.h"
#include "LeituraXls.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    // The library opens workbooks by path only.
    static const QString arquivo =
        QDir::temp().filePath(QStringLiteral("fuzz_planilha_xls_%1.xls").arg(getpid()));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char *>(dados), qint64(tamanho)) != qint64(tamanho))
            std::abort();
    }
    QByteArray forma;
    if (lerXlsParaDados(arquivo, (tamanho & 1) ? 5 : 0, forma) != XLS_LIDO)
        return 0;
    try {
        if (Planilha::deDados(forma, arquivo).paraDados() != forma)
            std::abort();
    } catch (const ErroAplicacao &) {
        std::abort(); // what the reader writes, the program must read
    }
    return 0;
}
