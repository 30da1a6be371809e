#pragma once

#include "DescricaoCadastro.h"

// The contingent liabilities and fiscal risks of the budget-guidelines law, and the legislative decrees
// that judge an entity's accounts.

// "LDO Passivo/Riscos": TCEMT_LDORISCO through CdsRisco, newest first; nothing is required and the kind
// comes from the court's TIPO_PASSIVO_CONTINGENTE.XML (an empty list without it).
const DescricaoCadastro &descricaoLdoRisco();
// "Lançamento de Decreto Legislativo": TCEMT_DECRETO_LEGISLATIVO through CdsDecLeg (no key column: a row
// is found by all its values), the entity checked against TABEMPRESA.
const DescricaoCadastro &descricaoDecretoLegislativo();
