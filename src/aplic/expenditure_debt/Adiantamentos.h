#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The advance files of the monthly load (an advance is a commitment of type "AD" made to a servant, who
// renders account of it; what is not spent comes back as a commitment of type "DA" pointing at it).
// ADIANTAMENTO.XML: the advances of the month with the law that authorises them. DEVOLUCAO_ADIANTAMENTO.XML:
// the refunds of the month, each once. PRESTACAO_CONTAS_ADIANTAMENTO.XML: the accountings of the month.
// PRESTACAO_CONTAS_ADIANT_DOC.XML: the documents of each accounting, one empty record for an accounting
// without documents.
void ADIANTAMENTO(ContextoGeracao &c);
void DEVOLUCAO_ADIANTAMENTO(ContextoGeracao &c);
void PRESTACAO_CONTAS_ADIANTAMENTO(ContextoGeracao &c);
void PRESTACAO_CONTAS_ADIANT_DOC(ContextoGeracao &c);

// Declares the layouts of the advance files and binds their generators.
void registrarGeradoresAdiantamentos(TDMAplic2017 &dados, RegistroGeradores &registro);
