#pragma once

class ContextoGeracao;
class TDMAplic2017;
class RegistroGeradores;

// The court's register of the entity's organs and budget units: ORGAO.XML, ORGAO_TIPO.XML and
// UNIDADE_ORCAMENTARIA.XML. Outside the monthly load they list the organs and units of the approved
// budget; in the monthly load only those that first received a credit in the month.
void ORGAO(ContextoGeracao &c);
void ORGAO_TIPO(ContextoGeracao &c);
void UNIDADE_ORCAMENTARIA(ContextoGeracao &c);

// Layouts of the three files and the bindings of their generators.
void registrarGeradoresOrgaos(TDMAplic2017 &dados, RegistroGeradores &registro);
