// main() of a folder's test executable: `executavel NOME tst_x [argumentos do Qt Test]` runs the test class
// of tst_x.cpp with the remaining arguments, as that file's own executable would. NOME (the test's name in
// ctest) takes the place of the program's name in argv[0], so that the application's name, and with it any
// folder or setting that Qt derives from it, is the test's own and not shared with the other files of the
// executable.

#include "RegistroTestes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, aplic_testes::FuncaoTeste> &registro()
{
    static std::map<std::string, aplic_testes::FuncaoTeste> r;
    return r;
}

} // namespace

bool aplic_testes::registrar(const char *arquivo, FuncaoTeste funcao)
{
    std::string nome = arquivo;
    nome = nome.substr(nome.rfind('/') + 1);
    nome = nome.substr(0, nome.rfind('.'));
    if (!registro().emplace(nome, funcao).second) {
        std::fprintf(stderr, "Arquivo de teste registrado duas vezes: %s\n", arquivo);
        std::abort();
    }
    return true;
}

int main(int argc, char *argv[])
{
    const auto it = argc >= 3 ? registro().find(argv[2]) : registro().end();
    if (it == registro().end()) {
        std::fprintf(stderr, "Uso: %s NOME ARQUIVO [argumentos do Qt Test]\nArquivos:", argv[0]);
        for (const auto &[arquivo, funcao] : registro())
            std::fprintf(stderr, " %s", arquivo.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The program's name keeps the executable's folder: NOME replaces only the file name.
    std::string nome = argv[0];
    const auto barra = nome.rfind('/');
    nome = (barra == std::string::npos ? std::string() : nome.substr(0, barra + 1)) + argv[1];
    std::vector<char *> args{nome.data()};
    for (int i = 3; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    int n = static_cast<int>(args.size()) - 1;
    return it->second(n, args.data());
}
