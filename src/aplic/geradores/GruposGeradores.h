#pragma once

class TDMAplic2017;
class RegistroGeradores;

// Declares the layouts and binds the bodies of every generator group. The program and the headless run
// call this one function, so a group registered here reaches both.
void registrarTodosGeradores(TDMAplic2017 &dados, RegistroGeradores &registro);
