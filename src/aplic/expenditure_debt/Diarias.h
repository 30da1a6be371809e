#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The daily-allowance files of the monthly load, and the requests behind advances and allowances.
// SOLICITACAO.XML: one request per advance of the month (per liquidation and accounting it has) and per
// trip of an allowance commitment of the month. DIARIA.XML: the trips of the allowance commitments paid in
// the month, with a warning for each paid allowance liquidation without trip details. ANULACAO_ESTORNO_DIARIA.XML:
// the annulled allowances of the month. PRESTACAO_CONTAS_DIARIA.XML: the accountings of allowances of the
// month. BILHETE_PASSAGEM.XML (air tickets) writes nothing.
void SOLICITACAO(ContextoGeracao &c);
void DIARIA(ContextoGeracao &c);
void ANULACAO_ESTORNO_DIARIA(ContextoGeracao &c);
void PRESTACAO_CONTAS_DIARIA(ContextoGeracao &c);
void BILHETE_PASSAGEM(ContextoGeracao &c);

// Declares the layouts of the daily-allowance files and binds their generators.
void registrarGeradoresDiarias(TDMAplic2017 &dados, RegistroGeradores &registro);
