// Feeds arbitrary bytes to the data-packet reader: it must either give a table or raise ErroAplicacao,
// never crash, hang or read out of bounds. A table it accepts must also survive the binary form whole
// (binary → read → binary gives the same bytes), and what the XML writer makes of it must read back, with
// this reader and with a strict XML parser, whatever its texts hold.

#include "ErroAplicacao.h"
#include "PacoteDados.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace
{

// Whether a conforming XML parser reads the packet through to its end without an error.
bool xmlBemFormado(const QByteArray &xml, FormaPacote forma)
{
    // The Windows-1252 form declares no encoding: the parser is given the decoded text.
    QXmlStreamReader leitor;
    if (forma == FormaPacote::XmlAnsi)
        leitor.addData(QString(QStringDecoder("windows-1252").decode(xml)));
    else
        leitor.addData(xml);
    while (!leitor.atEnd())
        leitor.readNext();
    return !leitor.hasError();
}

} // namespace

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
            if (!xmlBemFormado(xml, forma))
                std::abort(); // and so must any XML parser
        }
    } catch (const ErroAplicacao &) {
    }
    return 0;
}
