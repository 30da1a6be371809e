#pragma once

#include "ModeloAnexo.h"

// "Anexo XXXI - Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre", consolidated only:
// for every revenue code of RECTAB (but the "9999..." codes), the budgeted and the collected revenue of the
// bimester that holds the chosen month and of the exercise up to the bimester's end, as the accounting
// database's procedure RECEITA_NIVEL reports them level by level (N1 to N6), with the differences above
// and below the budget. Codes without any amount are left out; the general totals add only the top-level
// codes (second and third characters "00"), so that no amount is counted once per level. The header
// prints the picture of table LOGO.
DefinicaoAnexo anexoXXXI();

// The rows as the annex prints them (CODRE, NOME, ORC1, ARR1, DIFMAIS1, DIFMENOS1, ORC2, ARR2, DIFMAIS2,
// DIFMENOS2), by code.
TabelaMemoria lerComparativoReceita(const QSqlDatabase &banco, const PeriodoAnexo &periodo);

void registrarComparativoReceita(RegistroAnexos &registro);
