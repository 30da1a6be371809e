#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The movable-asset inventory files of the monthly load. The committees carry no entity: their files list
// every entity's committees. COMISSAO_INV_BENS_MOVEIS.XML: the committees appointed in the month.
// INVENTARIO_BENS_MOVEIS.XML: one row, the inventory committee (the latest appointed up to the month's last
// day) and the value of the entity's assets up to that day. MEMBRO_COM_INV_BENS_MOVEIS.XML: the members of
// the inventory committee. MEMBRO_INVENTARIO_BENS_MOVEIS.XML: the members of the committees appointed in
// the month, with their identification checked.
void COMISSAO_INV_BENS_MOVEIS(ContextoGeracao &c);
void INVENTARIO_BENS_MOVEIS(ContextoGeracao &c);
void MEMBRO_COM_INV_BENS_MOVEIS(ContextoGeracao &c);
void MEMBRO_INVENTARIO_BENS_MOVEIS(ContextoGeracao &c);

// Declares the layouts of the inventory files and binds their generators.
void registrarGeradoresInventarioBens(TDMAplic2017 &dados, RegistroGeradores &registro);
