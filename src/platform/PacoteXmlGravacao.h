#pragma once

#include "BufferSaida.h"
#include "TabelaMemoria.h"

// Writer of the two XML packet forms. Raises FalhaPacote (PacoteComum.h); PacoteDados turns it into the
// user's message. A character of a text that XML cannot hold (CaracteresXml) is written as a blank and
// counted in the buffer's caracteresTrocados.
namespace PacoteXmlGravacao
{

// The whole packet, UTF-8 or Windows-1252 (ansi), into the buffer.
void gravar(const TabelaMemoria &t, bool ansi, BufferSaida &saida);

// A packet written a block of rows at a time, with no change log (every row goes out as unchanged): the
// head (declaration, fields, empty PARAMS, the opening of ROWDATA), then the rows of each block, then the
// tail. Together they give the bytes gravar gives for the same rows with their change log merged.
void gravarInicio(const TabelaMemoria &t, bool ansi, BufferSaida &b);
void gravarLinhas(const TabelaMemoria &t, bool ansi, BufferSaida &b);
void gravarFim(BufferSaida &b);

// Last check of an XML packet's bytes on their way out: the position of the first byte XML 1.0 forbids (a
// control character other than tab, line feed and carriage return), -1 when there is none. The writer puts a
// blank in place of such characters in every text it is given, so a packet in which one still turns up is
// malformed by some other road, and is refused whole rather than written.
qsizetype byteProibido(const char *d, qsizetype n);

// Text of an "r8" value at destino (room for 32 bytes); returns its length. The value must be finite.
int escreverReal(char *destino, double valor);

} // namespace PacoteXmlGravacao
