#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The procurement process files of the immediate-delivery load (kind 8), one record set per procurement
// whose sending date is the load's: the process itself (PROCESSO_LICITATORIO.XML, with the organ whose
// price registration it joins), its budget allocations (PROCESSO_LICITATORIO_DOTACAO.XML), its current
// situation when that is neither the opening nor the rectification (PROCESSO_LICITATORIO_SITUACAO.XML),
// its opening or rectification notice (PROC_LICIT_ABERTURA_RETIFIC.XML) and its requesting organs
// (PROC_LICIT_ORGAO_DEMANDANTE.XML). The children are checked against PROCESSO_LICITATORIO.XML, and the
// notice against COMISSAO_PROC_LICIT.XML, in the load folder.
void PROCESSO_LICITATORIO(ContextoGeracao &c);
void PROCESSO_LICITATORIO_DOTACAO(ContextoGeracao &c);
void PROCESSO_LICITATORIO_SITUACAO(ContextoGeracao &c);
void PROC_LICIT_ABERTURA_RETIFIC(ContextoGeracao &c);
void PROC_LICIT_ORGAO_DEMANDANTE(ContextoGeracao &c);

// Declares the five layouts and binds their generators.
void registrarGeradoresProcessoLicitatorio(TDMAplic2017 &dados, RegistroGeradores &registro);
