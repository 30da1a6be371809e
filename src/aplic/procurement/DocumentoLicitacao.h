#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// PROCESSO_LICITATORIO_DOCUMENTO.XML of the immediate-delivery load (kind 8): every published document of
// the load's procurements, with the court's document type, the number this generation gives it and the
// file that carries its text. The one procurement generator that writes to the database: it numbers the
// documents from the counter row of the latest earlier sending date (PR_SEQGERENCIA), stores each number
// and exported file name in the document's row, exports the stored files beside the XML files, and writes
// the counter row of the sending date. A write the database refuses, and a last number the counter
// cannot hold (above 2147483647), are errors of the file (the XML is then not written; the counter rows
// stay as they were), and the run goes on. A negative base numbers nothing: an error of the file.
void PROCESSO_LICITATORIO_DOCUMENTO(ContextoGeracao &c);

// Declares the layout and binds the generator.
void registrarGeradoresDocumentoLicitacao(TDMAplic2017 &dados, RegistroGeradores &registro);
