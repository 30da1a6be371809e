// Loaded into the program under test (LD_PRELOAD): stands for a database client library whose exit
// handler never returns while a database is still attached, as the embedded engine's shutdown was seen to
// spin at the end of a desktop session. It passes the attach on to the real client library and, at the
// first one, installs an exit handler, as the client library installs its own before the program's: a
// program that ends by exit() with the database still attached hangs there, one that has detached first
// (or does not run the remaining exit handlers) ends.
#include <ibase.h>

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

bool bancoAberto()
{
    DIR *pasta = ::opendir("/proc/self/fd");
    if (!pasta)
        return false;
    bool aberto = false;
    while (const dirent *e = ::readdir(pasta)) {
        char caminho[64];
        char alvo[4096];
        std::snprintf(caminho, sizeof caminho, "/proc/self/fd/%s", e->d_name);
        const ssize_t n = ::readlink(caminho, alvo, sizeof alvo - 1);
        if (n < 5)
            continue;
        alvo[n] = '\0';
        if (::strcasecmp(alvo + n - 4, ".fdb") == 0) {
            aberto = true;
            break;
        }
    }
    ::closedir(pasta);
    return aberto;
}

void presaComBanco()
{
    if (!bancoAberto())
        return;
    std::fprintf(stderr, "saida presa: banco ainda anexado\n");
    for (;;)
        ::pause();
}

} // namespace

extern "C" ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS *status, short tamanhoNome,
                                                     const ISC_SCHAR *nome, isc_db_handle *banco,
                                                     short tamanhoDpb, const ISC_SCHAR *dpb)
{
    using Anexar = ISC_STATUS(ISC_EXPORT *)(ISC_STATUS *, short, const ISC_SCHAR *, isc_db_handle *, short,
                                            const ISC_SCHAR *);
    static const auto real = reinterpret_cast<Anexar>(::dlsym(RTLD_NEXT, "isc_attach_database"));
    const ISC_STATUS r = real(status, tamanhoNome, nome, banco, tamanhoDpb, dpb);
    static bool instalado = false;
    if (!instalado) {
        instalado = true;
        std::atexit(presaComBanco);
    }
    return r;
}
