#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The depreciations of the month (monthly load): revaluation movements ("R") with a negative value, tied to
// the asset commission whose ordinance authorises them. DEPRECIACAO_BENS_IMOVEIS.XML and
// DEPRECIACAO_BENS_MOVEIS.XML: one act per entity, ordinance and movement date, with the entity's expense
// authoriser. ITEM_DEPRECIACAO_BENS_IMOVEIS.XML and ITEM_DEPRECIACAO_BENS_MOVEIS.XML: one item per act and
// asset with the depreciated amount, summed and positive.
void DEPRECIACAO_BENS_IMOVEIS(ContextoGeracao &c);
void DEPRECIACAO_BENS_MOVEIS(ContextoGeracao &c);
void ITEM_DEPRECIACAO_BENS_IMOVEIS(ContextoGeracao &c);
void ITEM_DEPRECIACAO_BENS_MOVEIS(ContextoGeracao &c);

// Declares the layouts of the depreciation files and binds their generators.
void registrarGeradoresDepreciacao(TDMAplic2017 &dados, RegistroGeradores &registro);
