#pragma once

#include "DescricaoCadastro.h"

// "Lançamento Manual de Consórcios": TCEMT_CONSORCIO through CdsConsorcio (no key column), one row per
// membership of an entity in a public consortium. The end date stays empty while the membership lasts.
const DescricaoCadastro &descricaoConsorcio();
