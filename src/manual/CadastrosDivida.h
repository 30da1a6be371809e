#pragma once

#include "DescricaoCadastro.h"

// The public-debt registers of the manual-entry menu.

// "Lançamento de Inscrição da Dívida Pública" (12.01): TCEMT_DIVIDAPUBLICA through CdsDividaPublica, one
// row per debt. Which fields are required depends on the debt type (RegrasTipoDivida): the form checks
// them, so the description names none as required.
const DescricaoCadastro &descricaoDividaPublica();

// "Lançamento de Saldo da Dívida Pública" (12.02): TCEMT_DIVIDASALDO through CdsSaldoDivida, one row per
// debt and reference date.
const DescricaoCadastro &descricaoDividaSaldo();
