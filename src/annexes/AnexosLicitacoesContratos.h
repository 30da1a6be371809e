#pragma once

#include "ModeloAnexo.h"

// The annexes over the procurements, contracts and agreements of the month and exercise; none prints
// totals:
// - XVI, procurements opened (CADLIC.DATAE), always of all entities, with their first publication;
// - XVII, procurements homologated: the winning items (CADPRO.SUBEM 1) with their bidder and the value of
//   the winning proposal; for one entity, items without a budget record are kept;
// - XVIII, contracts signed, one line per commitment of the contract;
// - XIX, contract amendments, one block per amendment with a line per commitment of the contract;
// - XX, agreements, with the grantee and the grantor;
// - XXI, agreement amendments;
// - XXII, agreement transfers: the commitments (granted) and the revenue (received) under each agreement,
//   summed by day.
// Contract codes are compared as text, whatever the type of the columns that point to them.
DefinicaoAnexo anexoXVI();
DefinicaoAnexo anexoXVII();
DefinicaoAnexo anexoXVIII();
DefinicaoAnexo anexoXIX();
DefinicaoAnexo anexoXX();
DefinicaoAnexo anexoXXI();
DefinicaoAnexo anexoXXII();

void registrarAnexosLicitacoesContratos(RegistroAnexos &registro);
