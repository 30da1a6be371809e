#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The bidders and bids of the procurements of the immediate-delivery load (kind 8): the bidders of each
// procurement's last session (PARTICIPANTE_PROC_LICIT.XML) and the registration certificates they presented
// (PARTICIPANTE_PROC_LICIT_CERTID.XML); each bidder's bid per item, for procurements not judged by a
// global criterion (PARTICIPACAO_PROC_LICIT_ITEM.XML), and per lot, for those judged globally
// (PARTICIPACAO_PROC_LICIT_LOTE.XML); the won items' subcontracted shares (SUBCONTRATACAO_PROC_LICIT.XML).
void PARTICIPANTE_PROC_LICIT(ContextoGeracao &c);
void PARTICIPANTE_PROC_LICIT_CERTID(ContextoGeracao &c);
void PARTICIPACAO_PROC_LICIT_ITEM(ContextoGeracao &c);
void PARTICIPACAO_PROC_LICIT_LOTE(ContextoGeracao &c);
void SUBCONTRATACAO_PROC_LICIT(ContextoGeracao &c);

// Declares the five layouts and binds their generators.
void registrarGeradoresParticipacaoLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro);
