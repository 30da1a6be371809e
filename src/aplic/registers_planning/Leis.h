#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The entity's laws: LEI.XML (one row per law of TCEMT_LEI) and LEI_ALTERADA.XML (one row per law that
// alters another registered law), in the planning and monthly loads.

// Declares the layouts Lei and Lei_Altera and binds the generators LEI and LEI_ALTERADA.
void registrarGeradoresLeis(TDMAplic2017 &dados, RegistroGeradores &registro);

// The generator bodies, over the run's context.
void geradorLEI(ContextoGeracao &ctx);
void geradorLEI_ALTERADA(ContextoGeracao &ctx);
