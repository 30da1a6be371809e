// Feeds arbitrary bytes to the data-packet reader: it must either give a table or raise ErroAplicacao,
// never crash, hang or read out of bounds. A table it accepts must also survive the binary form whole
// (binary → read → binary gives the same bytes), and what the XML writer makes of it must read back.

#include "ErroAplicacao.h"
#include "PacoteDados.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    try {
        const TabelaMemoria t = lerPacoteBytes(bytes, QStringLiteral("entrada"));
        const QByteArray binario = gerarPacote(t, FormaPacote::Binario);
        if (gerarPacote(lerPacoteBytes(binario), FormaPacote::Binario) != binario)
            std::abort();
        for (const FormaPacote forma : {FormaPacote::XmlUtf8, FormaPacote::XmlAnsi}) {
            QByteArray xml;
            try {
                xml = gerarPacote(t, forma);
            } catch (const ErroAplicacao &) {
                continue; // a column the XML forms cannot carry (nested table, unwritable name): refused
            }
            try {
                lerPacoteBytes(xml); // what we write we must read
            } catch (const ErroAplicacao &) {
                std::abort();
            }
        }
    } catch (const ErroAplicacao &) {
    }
    return 0;
}
