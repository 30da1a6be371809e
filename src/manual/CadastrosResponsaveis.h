#pragma once

#include "DescricaoCadastro.h"

// The registers of the entities' responsible persons: the persons, their pay, their periods of activity
// and their debt balances.

// "Cadastro de Responsáveis": TCEMT_RESP through CdsCadResp, keyed by the registration number
// PESS_MATRICULA. Its checks are the form's own (TFrmCadResp), in the order the register gives them.
const DescricaoCadastro &descricaoCadResp();
// "Remuneração Responsável": TCEMT_REMRESP through CdsRem.
const DescricaoCadastro &descricaoRemResp();
// "Responsável Período Atividade": TCEMT_RESPATIV through CdsRespAtiv.
const DescricaoCadastro &descricaoRespAtiv();
// "Responsável Saldo Dívida": TCEMT_RESPDIV through CdsRespDiv.
const DescricaoCadastro &descricaoRespDiv();

// The check of the CPF/CNPJ typed for a responsible person, by the rule of the file of responsible
// persons (ValidarRESP_IdentificResponsavel): the message of a refused text ("CPF do Responsavel
// Inválido", "CNPJ do Responsavel Inválido", "CPF/CNPJ do Responsavel Inválido"); empty when it holds.
// A text without digits is the required check's business and gives nothing here.
QString identificacaoResponsavelInvalida(const QString &texto);
