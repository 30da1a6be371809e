#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The asset revaluations of the monthly load. COMISSAO_REAVALIACAO_BENS.XML and
// MEMBRO_COMISSAO_REAVALIAC_BENS.XML: the asset commissions whose ordinance is dated in the month, and their
// members; the commission tables have no entity, so they list the commissions of every entity.
// REAVALIACAO_BENS.XML: one act per entity, ordinance, movement date and kind of asset of the month's
// revaluation movements ("R"). ITEM_REAVALIACAO_BENS_IMOVEIS.XML and ITEM_REAVALIACAO_BENS_MOVEIS.XML: one
// item per revaluation movement of an asset of account 1232 or 1231, with its amount and its result.
void COMISSAO_REAVALIACAO_BENS(ContextoGeracao &c);
void MEMBRO_COMISSAO_REAVALIAC_BENS(ContextoGeracao &c);
void REAVALIACAO_BENS(ContextoGeracao &c);
void ITEM_REAVALIACAO_BENS_IMOVEIS(ContextoGeracao &c);
void ITEM_REAVALIACAO_BENS_MOVEIS(ContextoGeracao &c);

// Declares the layouts of the revaluation files and binds their generators.
void registrarGeradoresReavaliacao(TDMAplic2017 &dados, RegistroGeradores &registro);
