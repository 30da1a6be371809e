#pragma once

#include "DescricaoCadastro.h"

// The internal-control registers. Only the monthly load sends their files: a row goes in the load of its
// month ("01" to "12") and year, a norm in the load of the month of its date; any other month, or a year
// that is not the open exercise, is refused.

// "Controle Interno SCI": TCEMT_SCI through CdsSci; the implanting law and the central organ.
const DescricaoCadastro &descricaoSci();
// "Cadatro de Controle Interno Normas": TCEMT_CINORMAS through CdsCiNormas; norms per administrative system.
const DescricaoCadastro &descricaoCiNormas();
// "Controle Interno Plano": TCEMT_CIPLANO through CdsCiPlano; the plan's progress per administrative system.
const DescricaoCadastro &descricaoCiPlano();
