#pragma once

#include "DescricaoCadastro.h"

// The registers of the municipality's own pension scheme (menu branch "06.00 - Previdência"), one keyless
// table each, in the older generation. The generators take the leading code of the coded columns and the
// month by the first two characters of MES.

// "06.01 - Benefício": TCEMT_PREVBENEFICIO through CdsPBeneficio; the law must be in TCEMT_LEI.
const DescricaoCadastro &descricaoPrevBeneficio();
// "06.02 - Contribuição": TCEMT_PREVCONTRIBUICAO through CdsPContribuicao; the law must be in TCEMT_LEI,
// and the rate is asked for after the law was found (TFrmPrevContribuicao).
const DescricaoCadastro &descricaoPrevContribuicao();
// "06.03 - Despesa Realizada": TCEMT_PREVDESPESA through CdsPDespesa (no APLIC file reads it).
const DescricaoCadastro &descricaoPrevDespesa();
// "06.04 - Folha Segurado": TCEMT_PREVFOLHA through CdsPFolha.
const DescricaoCadastro &descricaoPrevFolha();
// "06.05 - Origem Recurso": TCEMT_PREVRECURSO through CdsPRecurso.
const DescricaoCadastro &descricaoPrevRecurso();

// The month list of the pension registers ("01-Janeiro" ... "12-Dezembro").
QList<ItemLista> mesesPrevidencia();
// The entity-type list, whose tenth, empty item leaves the type blank.
QList<ItemLista> tiposEntidadePrevidencia();
