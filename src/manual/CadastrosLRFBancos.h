#pragma once

#include "DescricaoCadastro.h"

// The impact estimates of the fiscal-responsibility law and the non-official banks.

// "Lançamento de Estimativa de Impacto": TCEMT_LRF_ESTIMATIVA through CdsEstimativa, newest first; the
// impact type comes from the court's TIPO_IMPACTO_LRF, the declaration is "S" or "N".
const DescricaoCadastro &descricaoEstimativa();
// "Lançamento Manual de Banco não Oficial": TCEMT_BCONOF through CdsBco (no key column), one row per
// entity, bank and reference period, with the authorising law.
const DescricaoCadastro &descricaoBcoNOficial();
