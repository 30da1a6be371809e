#pragma once

#include "BufferSaida.h"
#include "TabelaMemoria.h"

// Writer of the two XML packet forms. Raises FalhaPacote (PacoteComum.h); PacoteDados turns it into the
// user's message.
namespace PacoteXmlGravacao
{

// The whole packet, UTF-8 or Windows-1252 (ansi), into the buffer.
void gravar(const TabelaMemoria &t, bool ansi, BufferSaida &saida);

// Text of an "r8" value at destino (room for 32 bytes); returns its length. The value must be finite.
int escreverReal(char *destino, double valor);

} // namespace PacoteXmlGravacao
