#pragma once

#include "DescricaoCadastro.h"

// The registers of the own pension fund's investments.

// "Digitação do RPPS Investimento": TCEMT_INVEST through CDSInvest, one row per investment and load.
const DescricaoCadastro &descricaoRPPSInvest();
