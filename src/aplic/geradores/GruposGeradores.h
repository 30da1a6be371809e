#pragma once

class TDMAplic2017;
class RegistroGeradores;

// Declares the layouts and binds the bodies of every generator group, and registers the checks of the whole
// load that span them (the rows of the manual-entry registers that a load takes by their period but does not
// send). The program and the headless run call this one function, so a group registered here reaches both.
void registrarTodosGeradores(TDMAplic2017 &dados, RegistroGeradores &registro);
