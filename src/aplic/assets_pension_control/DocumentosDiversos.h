#pragma once

class ContextoGeracao;
class TDMAplic2017;
class RegistroGeradores;

// The files of the documents registered by hand: DOCUMENTO_DIVERSO (planning, monthly, the four special
// loads of government accounts, PPA, LDO and LOA, and the immediate-delivery load) and
// DOCUMENTO_DIVERSO_PUBLICACAO (monthly) from TCEMT_DOCDIVERSOS, which has no entity column, so every
// entity's load carries the same documents; DECRETO_LEGISLATIVO (the accounts-judgement load; the initial
// load lists it without calling it) from TCEMT_DECRETO_LEGISLATIVO; and JUSTIFICATIVA_NAO_ENVIO_DOC (vetoed
// in every list, last generator of the planning, initial, monthly and immediate-delivery loads).
void DOCUMENTO_DIVERSO(ContextoGeracao &c);
void DOCUMENTO_DIVERSO_PUBLICACAO(ContextoGeracao &c);
void DECRETO_LEGISLATIVO(ContextoGeracao &c);
void JUSTIFICATIVA_NAO_ENVIO_DOC(ContextoGeracao &c);

void registrarGeradoresDocumentosDiversos(TDMAplic2017 &dados, RegistroGeradores &registro);
