#include "ConexaoSessao.h"

#include <X11/ICE/ICElib.h>
// Macros of ICElib.h that name Qt's own identifiers (QJsonValue::Bool): gone for the files built after this
// one in the same unit.
#undef Bool
#undef Status
#undef True
#undef False

#include <cstdio>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace
{

// The connection's descriptor is replaced by one that never becomes readable, so that Qt's notifier on it
// goes quiet (the broken socket would wake it without end) and its number is not reused by a file the
// program opens while Qt still watches it. The connection itself stays with Qt, which frees it at the end
// without writing to it (ICE writes nothing on a connection whose I/O failed).
extern "C" void aoErroConexaoSessao(IceConn conexao)
{
    const int descritor = IceConnectionNumber(conexao);
    const int mudo = ::eventfd(0, EFD_CLOEXEC);
    if (descritor >= 0 && mudo >= 0 && ::dup2(mudo, descritor) >= 0)
        ::fcntl(descritor, F_SETFD, FD_CLOEXEC);
    if (mudo >= 0)
        ::close(mudo);
    std::fputs("A conexão com o gerenciador de sessão foi perdida: o programa continua sem ele.\n", stderr);
    std::fflush(stderr);
}

} // namespace

void tratarPerdaConexaoSessao()
{
    IceSetIOErrorHandler(aoErroConexaoSessao);
}
