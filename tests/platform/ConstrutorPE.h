#pragma once

// Builds tiny Windows executables for the tests of the version reader: a DOS header, a PE header
// (32 or 64 bits), one .rsrc section and a resource tree type → name → language → VS_VERSIONINFO.

#include <QByteArray>
#include <QtEndian>
#include <array>

struct OpcoesPE {
    std::array<quint16, 4> versao{8, 0, 0, 192};
    bool pe32Mais = false;
    quint32 tipoRecurso = 16; // RT_VERSION; another type leaves the file without a version
    bool comDiretorioRecursos = true;
};

inline QByteArray construirPE(const OpcoesPE &o = {})
{
    QByteArray b;
    const auto u16 = [&b](qsizetype pos, quint16 v) {
        if (b.size() < pos + 2)
            b.resize(pos + 2, '\0');
        qToLittleEndian(v, b.data() + pos);
    };
    const auto u32 = [&b](qsizetype pos, quint32 v) {
        if (b.size() < pos + 4)
            b.resize(pos + 4, '\0');
        qToLittleEndian(v, b.data() + pos);
    };

    constexpr quint32 rvaSecao = 0x1000;
    constexpr qsizetype posSecao = 0x200;
    constexpr quint32 posVersao = 0x58; // inside the section, after the three directories and data entry
    constexpr quint16 tamanhoVersao = 6 + 32 + 2 + 52;
    constexpr quint32 tamanhoSecao = posVersao + tamanhoVersao;

    b.resize(posSecao + tamanhoSecao, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    u32(0x3C, 0x40);
    b.replace(0x40, 4, QByteArray("PE\0\0", 4));
    const qsizetype coff = 0x44;
    const quint16 tamanhoOpcional = o.pe32Mais ? 240 : 224;
    u16(coff, o.pe32Mais ? 0x8664 : 0x14C);
    u16(coff + 2, 1);
    u16(coff + 16, tamanhoOpcional);
    u16(coff + 18, 0x0102);
    const qsizetype opc = coff + 20;
    u16(opc, o.pe32Mais ? 0x20B : 0x10B);
    const qsizetype dirs = opc + (o.pe32Mais ? 112 : 96);
    u32(dirs - 4, 16);
    if (o.comDiretorioRecursos) {
        u32(dirs + 2 * 8, rvaSecao);
        u32(dirs + 2 * 8 + 4, tamanhoSecao);
    }
    const qsizetype secao = opc + tamanhoOpcional;
    b.replace(secao, 5, ".rsrc");
    u32(secao + 8, tamanhoSecao);
    u32(secao + 12, rvaSecao);
    u32(secao + 16, tamanhoSecao);
    u32(secao + 20, posSecao);

    // Three one-entry directories, then the data entry.
    const auto diretorio = [&](quint32 pos, quint32 id, quint32 destino) {
        u16(posSecao + pos + 14, 1);
        u32(posSecao + pos + 16, id);
        u32(posSecao + pos + 20, destino);
    };
    diretorio(0x00, o.tipoRecurso, 0x80000000u | 0x18);
    diretorio(0x18, 1, 0x80000000u | 0x30);
    diretorio(0x30, 0x409, 0x48);
    u32(posSecao + 0x48, rvaSecao + posVersao);
    u32(posSecao + 0x4C, tamanhoVersao);

    const qsizetype v = posSecao + posVersao;
    u16(v, tamanhoVersao);
    u16(v + 2, 52);
    const char16_t chave[] = u"VS_VERSION_INFO";
    for (int i = 0; i < 16; ++i)
        u16(v + 6 + 2 * i, chave[i]);
    const qsizetype fixa = v + 40;
    u32(fixa, 0xFEEF04BD);
    u32(fixa + 4, 0x00010000);
    u32(fixa + 8, quint32(o.versao[0]) << 16 | o.versao[1]);
    u32(fixa + 12, quint32(o.versao[2]) << 16 | o.versao[3]);
    u32(fixa + 16, quint32(o.versao[0]) << 16 | o.versao[1]);
    u32(fixa + 20, quint32(o.versao[2]) << 16 | o.versao[3]);
    return b;
}
