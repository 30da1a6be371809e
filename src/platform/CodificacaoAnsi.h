#pragma once

// Windows-1252 ("ANSI") tables for the packet writer and reader. They are taken once from the Qt codec
// (QStringDecoder "windows-1252"), so the packets map every byte exactly as the rest of the program does,
// while the hot loops look characters up in plain arrays instead of calling the codec per value.
namespace CodificacaoAnsi
{

// The character of each byte (256 entries). Throws ErroAplicacao when the codec is missing.
const char16_t *caracteres();

// The byte of a UTF-16 unit, or -1 when the code page has none.
int byteDe(char16_t c);

} // namespace CodificacaoAnsi
