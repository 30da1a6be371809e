#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The fiscal-responsibility publicity files of the monthly load, of entities of type 1 or 2, by the date in
// the load's month of the exercise. LRF_AUDIENCIA_PUBLICA.XML: the public hearings, each with its document
// LRFAP_AAAAMM_0000n.PDF expected in the load folder (a warning when missing). LRF_PUBLICACAO_ANEXOS.XML:
// the publications of the annexes, type "1" for RREO and "2" otherwise, periodicity "1" for Quadrimestral
// and "2" otherwise, without checks. Both items of the file lists are vetoed, so a load normally leaves them
// out; no form writes their tables.
void LRF_AUDIENCIA_PUBLICA(ContextoGeracao &c);
void LRF_PUBLICACAO_ANEXOS(ContextoGeracao &c);

// Declares the layouts of the two files and binds their generators.
void registrarGeradoresPublicidadeLRF(TDMAplic2017 &dados, RegistroGeradores &registro);
