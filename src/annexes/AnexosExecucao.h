#pragma once

#include "ModeloAnexo.h"

// The annexes over a month's budget execution in the accounting database; none prints totals:
// - annex IV, transfers granted: commitments of the month and exercise on accounts "3237..." of extra
//   fichas, one line per commitment, with the creditor (the receiving entity), the account's title and the
//   first 255 characters of the commitment's text;
// - annex V, transfers received: revenue entries of the month and exercise on accounts "3237..." of extra
//   fichas that point to an entity transfer, with the transfer's destination entity;
// - annex VI, extra-budgetary accounts: the month's trial-balance rows of the accounts in EXTRA, one per
//   account and entity;
// - annex IX, advances: advance commitments of the month and exercise whose accountability is recorded,
//   with the month's last day as the deadline;
// - annex X, daily allowances: commitments of the month and exercise of element 3.3.90.14 with their trip.
DefinicaoAnexo anexoIV();
DefinicaoAnexo anexoV();
DefinicaoAnexo anexoVI();
DefinicaoAnexo anexoIX();
DefinicaoAnexo anexoX();

void registrarAnexosExecucao(RegistroAnexos &registro);
