#pragma once

#include "TabelaMemoria.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Data packets: the file form of an in-memory table. Every APLIC file, the court's reference tables and the
// system's side files are packets in one of three forms:
//   - XML in UTF-8 (what the court's loader reads),
//   - XML in Windows-1252 ("ANSI", the reference tables the spreadsheet import writes),
//   - binary (our own layout, for the side files only this program reads).
// The XML forms are written byte for byte as the court's loader expects them: one line, fixed attribute
// order, a fixed list of escapes and the number formats the loader reads. Every failure raises
// ErroAplicacao with a message naming the file (or the table, for a packet built in memory).
//
// A table with pending changes (alteracoesPendentes() > 0) is written with its change log: RowState on the
// changed rows and CHANGE_LOG in PARAMS. Merge the log first to write a plain packet.

// The packet of the table, in memory.
QByteArray gerarPacote(const TabelaMemoria &t, FormaPacote forma);

// Writes the packet to a file. The file is replaced whole: the bytes go to a temporary file in the same
// folder that is renamed over the target only when complete, so on any failure the old file stays as it was.
// With md5 given, it receives the MD5 digest of the bytes written (computed as they go, so the file need
// not be read again).
void salvarPacote(const TabelaMemoria &t, const QString &arquivo, FormaPacote forma,
                  QByteArray *md5 = nullptr);

// Reads a packet of any form, recognised by its first bytes. Columns come from the packet; a table that was
// written with its change log comes back with it (current rows in the view, deleted and original rows kept
// in the log), so writing it again gives the same bytes. nomeParaMensagens names the source in messages and
// becomes the table's nome (file name only).
TabelaMemoria lerPacoteBytes(const QByteArray &dados, const QString &nomeParaMensagens = {});
TabelaMemoria lerPacote(const QString &arquivo);

// The form of a packet by its first bytes: the XML declaration (whole) or the binary signature. A UTF-8
// byte-order mark before "<?xml" is accepted. Anything else gives nullopt.
std::optional<FormaPacote> reconhecerForma(const QByteArray &inicio);

// Text of an "r8" value as the packets carry it (exposed for the tests of the number format).
QByteArray textoReal(double valor);
