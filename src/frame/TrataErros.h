#pragma once

// Installs the program-wide exception handler once (the first lookup of the suite INI calls it).
void verificaAppException();
