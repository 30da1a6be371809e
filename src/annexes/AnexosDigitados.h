#pragma once

#include "ModeloAnexo.h"

// The annexes that print what the users keep in the annex tables (TCEMT_ANX_*), typed in the annex
// data-entry forms (annexes VII and VIII also filled from the budget execution):
// - VII and VIII: one row with the sums of the month's rows (the chosen entity's, or all of them together),
//   printed as a table of the four areas by the eight amounts of the employer and employee parts;
// - XXIII, XXX, XXXII, XXXIII, XXXIV, XLI, XLII: the rows of the month and exercise;
// - XXIV, XXV, XXIX: the rows whose date falls in the month of the exercise, whatever month they were typed.
// XXX prints a framed card per row; XXXII, XXXIII and XXXIV one line per item of each row.
DefinicaoAnexo anexoVII();
DefinicaoAnexo anexoVIII();
DefinicaoAnexo anexoXXIII();
DefinicaoAnexo anexoXXIV();
DefinicaoAnexo anexoXXV();
DefinicaoAnexo anexoXXIX();
DefinicaoAnexo anexoXXX();
DefinicaoAnexo anexoXXXII();
DefinicaoAnexo anexoXXXIII();
DefinicaoAnexo anexoXXXIV();
DefinicaoAnexo anexoXLI();
DefinicaoAnexo anexoXLII();

// The four areas of annexes VII and VIII, in print order: the prefix of their columns.
inline const QStringList AREAS_PREVIDENCIA = {QStringLiteral("ED"), QStringLiteral("SA"), QStringLiteral("FU"),
                                              QStringLiteral("DE")};

void registrarAnexosDigitados(RegistroAnexos &registro);
