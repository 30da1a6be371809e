#pragma once

#include "DescricaoCadastro.h"

// The internal-control registers: month "99" marks the row of the initial load, "01" to "12" that of the
// month's load; a norm dated 1 January goes with the initial load.

// "Controle Interno SCI": TCEMT_SCI through CdsSci; the implanting law and the central organ.
const DescricaoCadastro &descricaoSci();
// "Cadatro de Controle Interno Normas": TCEMT_CINORMAS through CdsCiNormas; norms per administrative system.
const DescricaoCadastro &descricaoCiNormas();
// "Controle Interno Plano": TCEMT_CIPLANO through CdsCiPlano; the plan's progress per administrative system.
const DescricaoCadastro &descricaoCiPlano();
