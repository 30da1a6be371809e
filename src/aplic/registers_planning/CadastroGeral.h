#pragma once

class ContextoGeracao;
class TDMAplic2017;
class RegistroGeradores;

// The court's general register of persons: CADASTRO_GERAL.XML (the suppliers of DESFOR not yet sent)
// and CADASTRO_GERAL_SOCIO.XML (their partners, checked against the supplier file of the same folder).
// Suppliers are common to every entity, so neither query is filtered by entity.
void CADASTRO_GERAL(ContextoGeracao &c);
void CADASTRO_GERAL_SOCIO(ContextoGeracao &c);

void registrarGeradoresCadastroGeral(TDMAplic2017 &dados, RegistroGeradores &registro);
