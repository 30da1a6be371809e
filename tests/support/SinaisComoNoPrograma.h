#pragma once

#include "VigiaSinaisTermino.h"

// SIGTERM, SIGINT and SIGHUP taken as the programs take them (src/app/main.cpp): blocked in every thread and waited
// for by the watcher's own thread, started first in main, before any other thread exists. A test program
// that makes an Aplicacao, or sends itself a stop request, calls this first (a test class of a folder's
// executable from its initMain, which runs before the application object), so that a signal takes the path
// a user's takes: handed on by the watcher to the event loop (SinalTermino), never to the handler the
// database client library installs at its first attach. Until something takes them, a signal ends the test
// program at once with the message. False when the watcher could not start.
inline bool vigiarSinaisComoNoPrograma()
{
    return VigiaSinaisTermino::iniciar(
        QStringLiteral("Pedido de encerramento recebido: o programa foi encerrado."));
}
