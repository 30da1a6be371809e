#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The loan (comodato) files of the monthly load, each with the chosen entity's assets that came with a
// loan term (origin "O"). COMODATO_BENS.XML: one row per term dated in the month and deadline.
// ITEM_COMODATO_BENS_MOVEIS.XML: the movable assets (account 1231) of the terms dated in the month, with
// the loan type, movable-asset number or description, section, value and vehicle.
// ITEM_COMODATO_BENS_IMOVEIS.XML: the immovable assets (account 1232) registered in the month. All three
// name the term by the number its origin document gives.
void COMODATO_BENS(ContextoGeracao &c);
void ITEM_COMODATO_BENS_MOVEIS(ContextoGeracao &c);
void ITEM_COMODATO_BENS_IMOVEIS(ContextoGeracao &c);

// Declares the layouts of the loan files and binds their generators.
void registrarGeradoresComodato(TDMAplic2017 &dados, RegistroGeradores &registro);
