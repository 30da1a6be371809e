#pragma once

class RegistroAnexos;

// Registers every annex report built, group by group; the launcher enables exactly these.
void registrarTodosAnexos(RegistroAnexos &registro);
