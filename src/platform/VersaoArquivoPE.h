#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// The file version that a Windows executable carries in its version resource (VS_FIXEDFILEINFO).
struct VersaoArquivo {
    quint16 maior = 0;
    quint16 menor = 0;
    quint16 release = 0;
    quint16 build = 0;
};

// Reads the version resource of a PE file (EXE/DLL, 32 or 64 bits) without any Windows API: DOS header,
// PE header, section table, resource tree (RT_VERSION → first name → first language), VS_VERSION_INFO.
// Nothing when the file is missing, is not a PE file, has no version resource or is damaged; every
// offset read from the file is checked against its size.
std::optional<VersaoArquivo> lerVersaoArquivoPE(const QString &caminho);
std::optional<VersaoArquivo> lerVersaoArquivoPE(QByteArrayView conteudo);
