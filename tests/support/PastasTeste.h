#pragma once

// The folders a test reads from: the project's source tree, the test's own folder and the build folder.
// Their paths are not compiled into the tests' objects: a source generated in each test folder's build
// folder defines them (cmake/Aplic.cmake), so that ccache can reuse the compiled tests of one clone in a
// clone in another folder. Each function returns the folder followed by `relativo` ("/db/referencia").

#include <QString>

extern const char aplicPastaFonte[];
extern const char aplicPastaTeste[];
extern const char aplicPastaBinaria[];

inline QString aplicFonte(const char *relativo)
{
    return QString::fromUtf8(aplicPastaFonte) + QString::fromUtf8(relativo);
}

inline QString aplicTeste(const char *relativo)
{
    return QString::fromUtf8(aplicPastaTeste) + QString::fromUtf8(relativo);
}

inline QString aplicBinaria(const char *relativo)
{
    return QString::fromUtf8(aplicPastaBinaria) + QString::fromUtf8(relativo);
}
