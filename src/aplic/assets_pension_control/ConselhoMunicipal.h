#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The municipal councils registered by hand, in the monthly load. A council is known in the three files by
// its type code, nature code and start date (the first two characters of the texts the forms keep).
// CONSELHO_MUNICIPAL.XML: the councils of registered entities started in the load's month of the exercise,
// with the creating law checked against the law table (a missing number or year is an error, a law not
// registered a warning). MEMBRO_CONSELHO_MUNICIPAL.XML: the members of those same councils; members of older
// councils are not sent again. REUNIAO_CONSELHO_MUNICIPAL.XML: the meetings held in the month, of any
// council, in date and sequence order, each with its minutes RCMUNIC_AAAAMM_0000n.PDF expected in the load
// folder (a warning when missing) and its sequence number required (an error when missing or zero).
void CONSELHO_MUNICIPAL(ContextoGeracao &c);
void MEMBRO_CONSELHO_MUNICIPAL(ContextoGeracao &c);
void REUNIAO_CONSELHO_MUNICIPAL(ContextoGeracao &c);

// Declares the layouts of the council files and binds their generators.
void registrarGeradoresConselhoMunicipal(TDMAplic2017 &dados, RegistroGeradores &registro);
