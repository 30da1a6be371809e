#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// Decrees and credit authorisations: DECRETO.XML (monthly load: the decrees of the month that moved
// credits of the entity, with the name of their PDF copy) and AUTORIZACAO_ABERTURA_CREDITO.XML, written
// by two generators from one layout: AUTORIZACAO_ABERTURA_CREDITO_PLANEJ in the planning load (the
// percentage of the whole budget that the budget law authorises) and AUTORIZACAO_ABERTURA_CREDITO in the
// monthly load (the special credits under the laws dated in the month).

// Declares the layouts Decreto and Autorizacao_Abertura_Credito and binds the three generators.
void registrarGeradoresDecretos(TDMAplic2017 &dados, RegistroGeradores &registro);

void DECRETO(ContextoGeracao &c);
void AUTORIZACAO_ABERTURA_CREDITO_PLANEJ(ContextoGeracao &c);
void AUTORIZACAO_ABERTURA_CREDITO(ContextoGeracao &c);
