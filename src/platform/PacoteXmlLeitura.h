#pragma once

#include "TabelaMemoria.h"

// Reader of the two XML packet forms: a hand-written scanner over the bytes (no DOM, no DTD, no entities but
// the five of XML and numeric character references). Raises FalhaPacote (PacoteComum.h) with the byte
// where it stopped; PacoteDados turns it into the user's message.
namespace PacoteXmlLeitura
{

// dados[inicio] is the first byte after the XML declaration; ansi: values are Windows-1252 bytes. The whole
// packet is checked here; the table keeps dados and makes each row's values when they are first asked for
// (TabelaMemoria::OrigemLinhas), except in a packet with a change log, whose rows are all made at once.
TabelaMemoria ler(const QByteArray &dados, qsizetype inicio, bool ansi);

} // namespace PacoteXmlLeitura
