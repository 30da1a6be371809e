#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// LRF_META_ARRECADACAO.XML, the bimonthly collection targets of the entity (monthly load only): for every
// revenue heading at each of its levels and every source of funds, the forecast of each bimester, from the
// monthly forecast of the revenues and of the forecast deductions (January only) and of the deductions
// configured per budget line (every month). Rows of one key add their amounts into one record.
void LRF_META_ARRECADACAO(ContextoGeracao &c);

// Declares the layout LRF_Meta_Arrecadacao and binds the generator.
void registrarGeradoresMetaArrecadacao(TDMAplic2017 &dados, RegistroGeradores &registro);
