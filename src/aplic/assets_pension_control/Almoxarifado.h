#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The stock files of the initial and monthly loads. ALMOXARIFADO.XML: one row, the balance of the stock
// accounts (1156) of the journal from the exercise's opening entries (initial load) or from January to the
// month. MOVIMENTO_MATERIAL.XML: the stock movements summed by budget classification, day and kind; the
// initial load lists the opening requisitions of every entity, the monthly load the entity's entries and
// issues of the month. MOVIMENTO_MATERIAL_REQUISICAO.XML (monthly load only): the month's issues per
// requisition and cost-centre plate, whose rows must not repeat their key.
void ALMOXARIFADO(ContextoGeracao &c);
void MOVIMENTO_MATERIAL(ContextoGeracao &c);
void MOVIMENTO_MATERIAL_REQUISICAO(ContextoGeracao &c);

// Declares the layouts of the stock files and binds their generators.
void registrarGeradoresAlmoxarifado(TDMAplic2017 &dados, RegistroGeradores &registro);
