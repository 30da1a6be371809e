#pragma once

#include "TabelaMemoria.h"

#include <QString>

#include <optional>

// What the packet writers and readers share: the failure they raise before the public routines put the
// file name in the message, and the column type names.

// A packet that cannot be read or written. detalhe completes "Não foi possível ler o arquivo X: ..."; posicao
// is the byte of the packet where reading stopped (-1 when it does not apply).
struct FalhaPacote {
    QString detalhe;
    qsizetype posicao = -1;
};

// Largest width (characters) and number of decimals a column may have in a packet; a "string.uni" width,
// in bytes, is twice as much.
constexpr int kLarguraMaxima = 0x3FFFFFFF;

// Type name written in FIELD: DefCampo::tipoPacote when set, else the default for the column kind.
QString tipoPacoteDe(const DefCampo &c);
// SUBTYPE written in FIELD: DefCampo::subtipo when set, else the default for the kind (may be empty).
QString subtipoDe(const DefCampo &c);

// The column kind a packet type name and subtype stand for, as the reader takes them ("string" with
// "FixedChar" is fixed-width text, "bin.hex" with "Text" a memo, ...); nullopt for a type name the packets
// do not have. A column is written only when this gives back its own kind, so it reads back the same.
std::optional<TipoCampo> tipoDoPacote(const QString &tipoPacote, const QString &subtipo);

// A blank between the parts of XML markup: space, tab, line feed or carriage return.
inline bool espacoXml(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of a "fixed" value: an optional sign, digits and at most one point ("-1234.50").
template <typename Texto> bool decimalValido(const Texto &s)
{
    qsizetype i = 0;
    const qsizetype n = qsizetype(s.size());
    if (i < n && (s[i] == '-' || s[i] == '+'))
        ++i;
    bool algum = false, ponto = false;
    for (; i < n; ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            algum = true;
        else if (s[i] == '.' && !ponto)
            ponto = true;
        else
            return false;
    }
    return algum;
}
