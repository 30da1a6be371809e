#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The entity's memberships of public consortia (TCEMT_CONSORCIO, kept by the consortium register), one row
// per membership, without checks:
// CONSORCIO_MUNICIPIOS_INICIO.XML: the memberships begun in the month (in the initial load, those begun up
// to the exercise year and ended in it);
void CONSORCIO_MUNICIPIOS_INICIO(ContextoGeracao &c);
// CONSORCIO_MUNICIPIOS_FIM.XML: the memberships ended in the month, whatever the load kind.
void CONSORCIO_MUNICIPIOS_FIM(ContextoGeracao &c);

// Declares the layouts and binds the generators.
void registrarGeradoresConsorcios(TDMAplic2017 &dados, RegistroGeradores &registro);
