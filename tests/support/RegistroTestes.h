#pragma once

// The test files of a folder's test executable and the runner of each (TestesDaPasta.h,
// ExecutorTestes.cpp).

namespace aplic_testes {

using FuncaoTeste = int (*)(int argc, char *argv[]);

// Records the runner of the test class of the file arquivo (its __FILE__); a second one for the same file
// name aborts the executable at start.
bool registrar(const char *arquivo, FuncaoTeste funcao);

} // namespace aplic_testes
