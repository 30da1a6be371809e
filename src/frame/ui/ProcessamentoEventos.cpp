#include "ProcessamentoEventos.h"

namespace
{
// The calls of Aplicacao::processarEventos running in this thread.
thread_local int processamentos = 0;
} // namespace

ProcessamentoEventos::ProcessamentoEventos()
{
    ++processamentos;
}

ProcessamentoEventos::~ProcessamentoEventos()
{
    --processamentos;
}

int ProcessamentoEventos::emCurso()
{
    return processamentos;
}
