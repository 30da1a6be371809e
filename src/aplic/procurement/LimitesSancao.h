#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The two procurement files of the monthly load (kind 2) that belong to no procurement process: the value
// limits of each modality for works and purchases with the law that sets them
// (PROCESSO_LICITATORIO_LIMITES.XML, from May on in the form's run) and the sanctions imposed on suppliers
// in the month (FORNECEDOR_SANCAO.XML, with the sanction document the court expects in the load folder;
// checked against CADASTRO_GERAL.XML).
void PROCESSO_LICITATORIO_LIMITES(ContextoGeracao &c);
void FORNECEDOR_SANCAO(ContextoGeracao &c);

// Declares the two layouts and binds their generators.
void registrarGeradoresLimitesSancao(TDMAplic2017 &dados, RegistroGeradores &registro);
