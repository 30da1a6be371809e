#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The municipality's social-security scheme as registered by hand, in the monthly load.
// PREVIDENCIA_BENEFICIO.XML and PREVIDENCIA_CONTRIBUICAO.XML: in January only, every benefit, resp.
// contribution rate, of the entity with the law that grants it, checked against the law table (a missing
// law number or year is an error, a law not registered a warning). PREVIDENCIA_FOLHA_SEGURADO.XML and
// PREVIDENCIA_ORIGEM_RECURSO.XML: the payroll totals and the origin of resources registered under the load's
// month, of any year. The codes are cut from the texts the forms keep ("01-Salário Família" → "01").
void PREVIDENCIA_BENEFICIO(ContextoGeracao &c);
void PREVIDENCIA_CONTRIBUICAO(ContextoGeracao &c);
void PREVIDENCIA_FOLHA_SEGURADO(ContextoGeracao &c);
void PREVIDENCIA_ORIGEM_RECURSO(ContextoGeracao &c);

// Declares the layouts of the social-security files and binds their generators.
void registrarGeradoresPrevidencia(TDMAplic2017 &dados, RegistroGeradores &registro);
