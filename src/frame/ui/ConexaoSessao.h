#pragma once

// The connection to the desktop's session manager (ICE, which Qt's session management on X uses) breaking
// while the display stays (the manager ended or was killed): the library's own handler ends the program by
// exit(), an edit in progress lost and the database still attached. The handler installed here lets the
// program go on without session management instead. Once per process; the handler is the process's.
void tratarPerdaConexaoSessao();
