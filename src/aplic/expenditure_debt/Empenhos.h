#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The commitment files of the monthly load. EMPENHO.XML: the commitments, reinforcements and global
// commitments of the month with their classification, supplier, procurement, contract, agreement and
// direct-purchase basis. EMPENHO_SUBFUNCAO.XML: the month's commitment rows on subfunctions 366 and 367.
// EMPENHO_OBRA_PROJETO.XML: the month's commitment rows tied to a public work with an engineering type.
// ANULACAO_EMPENHO.XML: the month's commitment annulments. EMPENHO_OBRA.XML is vetoed and writes nothing.
void EMPENHO(ContextoGeracao &c);
void EMPENHO_SUBFUNCAO(ContextoGeracao &c);
void EMPENHO_OBRA_PROJETO(ContextoGeracao &c);
void ANULACAO_EMPENHO(ContextoGeracao &c);
void EMPENHO_OBRA(ContextoGeracao &c);

// Declares the layouts of the commitment files and binds their generators.
void registrarGeradoresEmpenhos(TDMAplic2017 &dados, RegistroGeradores &registro);
