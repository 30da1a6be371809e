#pragma once

#include "TabelaMemoria.h"

// Reader of the two XML packet forms: a hand-written scanner over the bytes (no DOM, no DTD, no entities but
// the five of XML and numeric character references). Raises FalhaPacote (PacoteComum.h) with the byte
// where it stopped; PacoteDados turns it into the user's message.
namespace PacoteXmlLeitura
{

// dados[inicio] is the first byte after the XML declaration; ansi: values are Windows-1252 bytes.
TabelaMemoria ler(const char *dados, qsizetype tamanho, qsizetype inicio, bool ansi);

} // namespace PacoteXmlLeitura
