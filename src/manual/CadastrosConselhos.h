#pragma once

#include "DescricaoCadastro.h"

#include <optional>

class TDM;

// The municipal councils, their members and their meetings (menu branch "05.00 - Conselho Municipal"),
// in the older generation. Members and meetings point to a council by COD_CONSELHO = CODIGO.

// "05.01 - Cadastro": TCEMT_CONSMUNIC through CdsConselho; the form gives CODIGO (MAX + 1) when a new
// council is saved, and the law must be in TCEMT_LEI.
const DescricaoCadastro &descricaoConselho();
// "05.02 - Membros": TCEMT_CONSMEMBRO through CdsMembro (no key), a member identified by registration
// number (servant) or CPF.
const DescricaoCadastro &descricaoConselhoMembro();
// "05.03 - Reunião": TCEMT_CONSREUNIAO through CdsReuniao (no key).
const DescricaoCadastro &descricaoConselhoReuniao();

// The code of a new council: the highest CODIGO of every entity plus 1; 1 when there is none.
int proximoCodigoConselho(TDM &dm);
// Members or meetings point to the council.
bool conselhoTemDependentes(TDM &dm, int codigo);
// What the member and meeting registers show of a council typed as text: "Tipo Conselho: ... - Natureza:
// ... - Data Inicio: dd/mm/yyyy"; nothing when the text is not a whole number or no council has that code.
std::optional<QString> resumoConselho(TDM &dm, const QString &codigo);
