#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The commitments that paid for the assets acquired in the month (monthly load). BENS_MOVEIS_EMPENHO.XML:
// the movable assets bought (origin "C") on an account 1231, each with its commitments (or none), the
// organ and unit from the commitment's allocation line or the asset's destination. BENS_IMOVEIS_EMPENHO.XML:
// the immovable assets (account 1232) of any origin that have a commitment link, the organ and unit from
// the commitment's allocation line.
void BENS_MOVEIS_EMPENHO(ContextoGeracao &c);
void BENS_IMOVEIS_EMPENHO(ContextoGeracao &c);

// Declares the layouts of the asset-commitment files and binds their generators.
void registrarGeradoresBensEmpenho(TDMAplic2017 &dados, RegistroGeradores &registro);
