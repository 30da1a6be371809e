/*
 * Walks a PE image held in memory from its headers to the version resource and returns the four
 * version numbers, or nothing at the first step that fails. The path overload supplies the bytes,
 * mapped or read; the byte-view overload does all the parsing. LeitorPE makes each read an
 * optional, posicaoDoRva turns image addresses into file offsets, and entradaDoDiretorio with
 * subdiretorio goes down the resource tree. The section list must be built before the first
 * address is translated.
 */
#include "VersaoArquivoPE.h"

#include <QFile>
#include <QList>

#include <algorithm>

namespace
{

constexpr quint32 RtVersion = 16;
constexpr quint32 AssinaturaFixa = 0xFEEF04BD;
// In an entry's data field this bit marks an offset to another directory; in its name field, a
// string name instead of a number.
constexpr quint32 BitSubdiretorio = 0x80000000u;

// Little-endian reads that refuse to go past the end.
class LeitorPE
{
  public:
    explicit LeitorPE(QByteArrayView dados) : m_dados(dados) {}

    // The first test keeps the subtraction from wrapping, and no sum is formed that could
    // overflow: with 100 bytes, pos 98 and tamanho 4 compare 4 with 2 and fail.
    bool cabe(quint64 pos, quint64 tamanho) const
    {
        return pos <= quint64(m_dados.size()) && tamanho <= quint64(m_dados.size()) - pos;
    }
    std::optional<quint16> u16(quint64 pos) const
    {
        if (!cabe(pos, 2))
            return std::nullopt;
        return quint16(byte(pos) | byte(pos + 1) << 8);
    }
    std::optional<quint32> u32(quint64 pos) const
    {
        if (!cabe(pos, 4))
            return std::nullopt;
        return quint32(byte(pos)) | quint32(byte(pos + 1)) << 8 | quint32(byte(pos + 2)) << 16 |
               quint32(byte(pos + 3)) << 24;
    }

  private:
    // Unchecked: callers go through cabe first. The quint8 cast stops a byte of 0x80 or more from
    // being sign-extended into the higher bits.
    quint32 byte(quint64 pos) const { return quint8(m_dados[qsizetype(pos)]); }
    // Only a view: the bytes must outlive the reader.
    QByteArrayView m_dados;
};

// Filled by position in lerVersaoArquivoPE, so the order of the fields matters.
struct Secao {
    quint32 enderecoVirtual = 0;
    quint32 tamanhoVirtual = 0;
    quint32 tamanhoBruto = 0;
    quint32 posicaoBruta = 0;
};

// File offset of an address of the loaded image (RVA), through the section that holds it.
std::optional<quint64> posicaoDoRva(const QList<Secao> &secoes, quint32 rva, quint32 tamanho)
{
    for (const Secao &s : secoes) {
        // Either size may be the larger. With address 0x1000, virtual size 0x500, raw size 0x200
        // and raw position 0x400, 16 bytes at 0x1100 give offset 0x500, while 16 bytes at 0x1300
        // lie in the section but past its raw data and give nothing.
        const quint64 extensao = std::max(s.tamanhoVirtual, s.tamanhoBruto);
        // Summed in 64 bits, so an address near the 32-bit limit cannot wrap into a section.
        if (rva >= s.enderecoVirtual && quint64(rva) + tamanho <= quint64(s.enderecoVirtual) + extensao) {
            const quint64 deslocamento = rva - s.enderecoVirtual;
            if (deslocamento + tamanho > s.tamanhoBruto)
                return std::nullopt; // not present in the file
            return quint64(s.posicaoBruta) + deslocamento;
        }
    }
    return std::nullopt;
}

// The entry of a resource directory (offset relative to the resource section): with id set, the entry
// with that numeric id, else the first entry. Returns its OffsetToData field.
std::optional<quint32> entradaDoDiretorio(const LeitorPE &l, quint64 inicioRecursos, quint32 diretorio,
                                          std::optional<quint32> id)
{
    const quint64 pos = inicioRecursos + diretorio;
    const auto nomeadas = l.u16(pos + 12);
    const auto numeradas = l.u16(pos + 14);
    if (!nomeadas || !numeradas)
        return std::nullopt;
    // Named entries come before numbered ones in a single array, so one loop covers both.
    const int total = *nomeadas + *numeradas;
    for (int i = 0; i < total; ++i) {
        const quint64 entrada = pos + 16 + quint64(i) * 8;
        const auto nome = l.u32(entrada);
        const auto dados = l.u32(entrada + 4);
        if (!nome || !dados)
            return std::nullopt;
        if (!id || (!(*nome & BitSubdiretorio) && *nome == *id))
            return *dados;
    }
    return std::nullopt;
}

// Takes the optional as it comes, so a failed lookup passes straight through; a leaf found where a
// directory is needed also gives nothing.
std::optional<quint32> subdiretorio(std::optional<quint32> dados)
{
    if (!dados || !(*dados & BitSubdiretorio))
        return std::nullopt;
    return *dados & ~BitSubdiretorio;
}

} // namespace

std::optional<VersaoArquivo> lerVersaoArquivoPE(QByteArrayView conteudo)
{
    const LeitorPE l(conteudo);
    // An empty optional never equals a value, so content too short to read fails here too.
    if (l.u16(0) != quint16(0x5A4D)) // "MZ"
        return std::nullopt;
    const auto cabecalhoPe = l.u32(0x3C);
    if (!cabecalhoPe || l.u32(*cabecalhoPe) != quint32(0x00004550)) // "PE\0\0"
        return std::nullopt;
    const quint64 coff = quint64(*cabecalhoPe) + 4;
    const auto numeroSecoes = l.u16(coff + 2);
    const auto tamanhoOpcional = l.u16(coff + 16);
    if (!numeroSecoes || !tamanhoOpcional)
        return std::nullopt;
    const quint64 opcional = coff + 20;
    const auto magico = l.u16(opcional);
    if (!magico)
        return std::nullopt;
    quint64 diretorios = 0;
    quint64 quantosDiretorios = 0;
    if (*magico == 0x10B) { // PE32
        quantosDiretorios = opcional + 92;
        diretorios = opcional + 96;
    } else if (*magico == 0x20B) { // PE32+
        // Four stack and heap sizes are 8 bytes wide here instead of 4, which moves the
        // directories 16 bytes on.
        quantosDiretorios = opcional + 108;
        diretorios = opcional + 112;
    } else {
        return std::nullopt;
    }
    const auto numeroDiretorios = l.u32(quantosDiretorios);
    // Resources are the third directory (index 2), so three entries of 8 bytes must fit in the
    // declared optional header.
    if (!numeroDiretorios || *numeroDiretorios < 3 || diretorios + 3 * 8 > opcional + *tamanhoOpcional)
        return std::nullopt;
    const auto rvaRecursos = l.u32(diretorios + 2 * 8);
    if (!rvaRecursos || *rvaRecursos == 0)
        return std::nullopt;

    QList<Secao> secoes;
    // The section table follows the optional header at its declared size, whatever the format.
    const quint64 tabela = opcional + *tamanhoOpcional;
    for (int i = 0; i < *numeroSecoes; ++i) {
        const quint64 pos = tabela + quint64(i) * 40;
        const auto tv = l.u32(pos + 8), ev = l.u32(pos + 12), tb = l.u32(pos + 16), pb = l.u32(pos + 20);
        if (!tv || !ev || !tb || !pb)
            return std::nullopt;
        secoes.append({*ev, *tv, *tb, *pb});
    }

    const auto inicioRecursos = posicaoDoRva(secoes, *rvaRecursos, 16);
    if (!inicioRecursos)
        return std::nullopt;
    const auto tipo = subdiretorio(entradaDoDiretorio(l, *inicioRecursos, 0, RtVersion));
    if (!tipo)
        return std::nullopt;
    const auto nome = subdiretorio(entradaDoDiretorio(l, *inicioRecursos, *tipo, std::nullopt));
    if (!nome)
        return std::nullopt;
    // The third level must be a leaf, hence the reversed test of the bit.
    const auto idioma = entradaDoDiretorio(l, *inicioRecursos, *nome, std::nullopt);
    if (!idioma || (*idioma & BitSubdiretorio))
        return std::nullopt;

    // IMAGE_RESOURCE_DATA_ENTRY: the RVA and size of the resource bytes.
    const quint64 entradaDados = *inicioRecursos + *idioma;
    const auto rvaDados = l.u32(entradaDados);
    const auto tamanhoDados = l.u32(entradaDados + 4);
    if (!rvaDados || !tamanhoDados)
        return std::nullopt;
    // Offsets inside the tree count from the resource section, but the data's address is relative
    // to the image and needs translating again.
    const auto posDados = posicaoDoRva(secoes, *rvaDados, *tamanhoDados);
    // posicaoDoRva trusts the section table's sizes; cabe checks against the bytes really there.
    if (!posDados || !l.cabe(*posDados, *tamanhoDados))
        return std::nullopt;

    // VS_VERSIONINFO: wLength, wValueLength, wType, L"VS_VERSION_INFO\0", padding to 32 bits, then the
    // fixed part.
    static const char16_t chave[] = u"VS_VERSION_INFO";
    constexpr quint64 tamanhoChave = sizeof chave; // includes the terminating null
    // The key takes 32 bytes (16 units with the null): 6 + 32 = 38, rounded up to 40. The block
    // must then hold at least 92 bytes.
    constexpr quint64 posFixa = (6 + tamanhoChave + 3) & ~quint64(3);
    constexpr quint64 tamanhoFixa = 52;
    if (*tamanhoDados < posFixa + tamanhoFixa)
        return std::nullopt;
    const quint64 bloco = *posDados;
    const auto comprimento = l.u16(bloco);
    const auto comprimentoValor = l.u16(bloco + 2);
    if (!comprimento || !comprimentoValor || *comprimento < posFixa + tamanhoFixa ||
        *comprimentoValor < tamanhoFixa)
        return std::nullopt;
    for (quint64 i = 0; i < tamanhoChave / 2; ++i) {
        if (l.u16(bloco + 6 + 2 * i) != quint16(chave[i]))
            return std::nullopt;
    }
    const quint64 fixa = bloco + posFixa;
    if (l.u32(fixa) != AssinaturaFixa)
        return std::nullopt;
    const auto ms = l.u32(fixa + 8);
    const auto ls = l.u32(fixa + 12);
    if (!ms || !ls)
        return std::nullopt;
    // Each half holds two numbers, the higher word first: ms 0x00050002 gives maior 5 and menor 2.
    return VersaoArquivo{quint16(*ms >> 16), quint16(*ms & 0xFFFF), quint16(*ls >> 16),
                         quint16(*ls & 0xFFFF)};
}

std::optional<VersaoArquivo> lerVersaoArquivoPE(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Executables can be large: map the file instead of reading it whole when the system allows.
    const qint64 tamanho = arquivo.size();
    if (tamanho <= 0)
        return std::nullopt;
    // The mapping lasts as long as arquivo, and the result holds only numbers, so nothing points
    // into it after the return.
    if (const uchar *mapa = arquivo.map(0, tamanho))
        return lerVersaoArquivoPE(QByteArrayView(mapa, tamanho));
    const QByteArray dados = arquivo.readAll();
    return lerVersaoArquivoPE(QByteArrayView(dados));
}
