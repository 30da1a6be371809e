#pragma once

// The smallest Windows executable that carries a file version: a DOS header, a 32-bit PE header, one .rsrc
// section and the resource tree RT_VERSION → 1 → 0x409 → VS_VERSIONINFO with its fixed part. It runs
// nothing; it only stands in for a sibling program whose version this program checks.

#include <QByteArray>
#include <QtEndian>

#include <array>

inline QByteArray construirExecutavelComVersao(const std::array<quint16, 4> &versao)
{
    QByteArray b;
    const auto u16 = [&b](qsizetype pos, quint16 v) { qToLittleEndian(v, b.data() + pos); };
    const auto u32 = [&b](qsizetype pos, quint32 v) { qToLittleEndian(v, b.data() + pos); };

    constexpr quint32 rvaSecao = 0x1000;
    constexpr qsizetype posSecao = 0x200;
    constexpr quint32 posVersao = 0x58; // after the three directories and the data entry
    constexpr quint16 tamanhoVersao = 6 + 32 + 2 + 52;
    constexpr quint32 tamanhoSecao = posVersao + tamanhoVersao;
    constexpr quint32 tamanhoAlinhado = 0x200;

    b.fill('\0', posSecao + tamanhoAlinhado);
    b[0] = 'M';
    b[1] = 'Z';
    u32(0x3C, 0x40);
    b.replace(0x40, 4, QByteArray("PE\0\0", 4));
    constexpr qsizetype coff = 0x44;
    constexpr quint16 tamanhoOpcional = 224;
    u16(coff, 0x14C); // i386
    u16(coff + 2, 1); // one section
    u16(coff + 16, tamanhoOpcional);
    u16(coff + 18, 0x0102); // executable, 32-bit
    constexpr qsizetype opc = coff + 20;
    u16(opc, 0x10B);                  // PE32
    u32(opc + 32, 0x1000);            // section alignment
    u32(opc + 36, 0x200);             // file alignment
    u32(opc + 56, rvaSecao + 0x1000); // image size
    u32(opc + 60, posSecao);          // headers size
    u16(opc + 68, 2);                 // Windows GUI
    constexpr qsizetype dirs = opc + 96;
    u32(dirs - 4, 16);
    u32(dirs + 2 * 8, rvaSecao); // resource directory
    u32(dirs + 2 * 8 + 4, tamanhoSecao);
    constexpr qsizetype secao = opc + tamanhoOpcional;
    b.replace(secao, 5, ".rsrc");
    u32(secao + 8, tamanhoSecao);
    u32(secao + 12, rvaSecao);
    u32(secao + 16, tamanhoAlinhado);
    u32(secao + 20, posSecao);
    u32(secao + 36, 0x40000040); // initialised data, readable

    const auto diretorio = [&](quint32 pos, quint32 id, quint32 destino) {
        u16(posSecao + pos + 14, 1);
        u32(posSecao + pos + 16, id);
        u32(posSecao + pos + 20, destino);
    };
    diretorio(0x00, 16, 0x80000000u | 0x18); // RT_VERSION
    diretorio(0x18, 1, 0x80000000u | 0x30);
    diretorio(0x30, 0x409, 0x48);
    u32(posSecao + 0x48, rvaSecao + posVersao);
    u32(posSecao + 0x4C, tamanhoVersao);

    constexpr qsizetype v = posSecao + posVersao;
    u16(v, tamanhoVersao);
    u16(v + 2, 52);
    const char16_t chave[] = u"VS_VERSION_INFO";
    for (int i = 0; i < 16; ++i)
        u16(v + 6 + 2 * i, chave[i]);
    constexpr qsizetype fixa = v + 40;
    u32(fixa, 0xFEEF04BD);
    u32(fixa + 4, 0x00010000);
    u32(fixa + 8, quint32(versao[0]) << 16 | versao[1]);
    u32(fixa + 12, quint32(versao[2]) << 16 | versao[3]);
    u32(fixa + 16, quint32(versao[0]) << 16 | versao[1]);
    u32(fixa + 20, quint32(versao[2]) << 16 | versao[3]);
    u32(fixa + 32, 0x00040004); // VOS_NT_WINDOWS32
    u32(fixa + 36, 1);          // VFT_APP
    return b;
}
