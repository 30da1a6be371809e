#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// Who runs and who is invited to the procurements of the immediate-delivery load (kind 8): the committees
// of the load's procurements by their ordinance (COMISSAO_PROC_LICIT.XML, every entity's, before the
// process files so that the opening notice can be checked against it), their members when the committee
// is of the exercise year (MEMBRO_COMISSAO_PROC_LICIT.XML), and the suppliers invited to the entity's
// procurements with the invitation PDF the court expects beside the XML files (CONVIDADO_PROC_LICIT.XML).
// PUBLICACAO_PROC_LICIT.XML is vetoed: its generator writes nothing.
void COMISSAO_PROC_LICIT(ContextoGeracao &c);
void MEMBRO_COMISSAO_PROC_LICIT(ContextoGeracao &c);
void CONVIDADO_PROC_LICIT(ContextoGeracao &c);
void PUBLICACAO_PROC_LICIT(ContextoGeracao &c);

// Declares the four layouts and binds their generators.
void registrarGeradoresComissaoLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro);
