#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The entity's internal-control system as registered by hand, in the monthly load.
// CONTROLE_INTERNO_NORMAS.XML: the norms registered in the load's month, each with its text
// CIN_AAAAMM_<norm>.PDF expected in the load folder. CONTROLE_INTERNO_PLANO.XML: the progress of the control
// plan per administrative system for the load's month, with its document CIP_AAAAMM_<system>.PDF.
// CONTROLE_INTERNO_SCI.XML: whether the system is established by law for the load's month, and by which law
// (checked against the law table only when it is established). A missing document is a warning; a missing
// law number or year of an established system is an error.
void CONTROLE_INTERNO_NORMAS(ContextoGeracao &c);
void CONTROLE_INTERNO_PLANO(ContextoGeracao &c);
void CONTROLE_INTERNO_SCI(ContextoGeracao &c);

// Declares the layouts of the internal-control files and binds their generators.
void registrarGeradoresControleInterno(TDMAplic2017 &dados, RegistroGeradores &registro);
