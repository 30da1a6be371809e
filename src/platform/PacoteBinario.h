#pragma once

#include "BufferSaida.h"
#include "TabelaMemoria.h"

#include <QByteArray>

// The binary packet form: our own layout, read and written only by this program. It keeps everything the
// table holds — column definitions, values (nulls included) and the change log — without loss. Raises
// FalhaPacote (PacoteComum.h).
//
// Layout, integers little-endian:
//   96 19 E0 BD, u16 version 1, u16 revision 0
//   u32 columns; per column: text name, u8 kind, i32 width, i32 decimals, text subtype, text packet type,
//       u8 flags (1 read-only, 2 required, 4 hidden, 8 link)
//   u32 rows; per row: u8 state (0, 2, 4, 8); state 8: u8 1 and the original values, or u8 0; the values
//   values: per column u8 0 (null) or 1 followed by the value in the column's kind:
//       texts and decimals: text; integer: i64; real: IEEE double; date: i64 Julian day;
//       time: i32 milliseconds of the day; date and time: i64 Julian day, i32 milliseconds, u8 zone
//       (0 local, 1 UTC, 2 offset), i32 offset in seconds; boolean: u8; binary: u32 length and the bytes
//   text: u32 UTF-16 units and the units
namespace PacoteBinario
{

void gravar(const TabelaMemoria &t, BufferSaida &saida);
TabelaMemoria ler(const char *dados, qsizetype tamanho);

} // namespace PacoteBinario
