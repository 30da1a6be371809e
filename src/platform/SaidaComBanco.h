#pragma once

// The process ended by exit() while a database is still attached. That happens when the X server goes
// away (with the desktop session, a lost remote display): the display libraries' handlers of a broken
// connection call exit() from inside whatever event loop runs, a modal window's included, and nothing of
// the program's own end (its windows closed, the data module detaching on the way out of main) runs.
// The database client library's own exit handler then shuts its attachments down, and with the engine
// embedded in the process that shutdown has been seen to spin without end at 100 % of a core, holding the
// engine's machine-wide lock: the program never ends, and every other program using the engine on the
// machine (another run, isql) waits until it is killed.
//
// The handler installed here runs first: in the thread that attached, it rolls back what each open
// connection holds and detaches it, as the normal end does; then it ends the process with the exit code
// asked for, without the exit handlers that remain (the client library's among them). A transaction the
// detach could not end dies with the process, which the engine treats as rolled back at the next attach.
// When every connection is already closed (the normal end: main returned after the data module went) it
// does nothing, and the process ends as usual.
//
// Exit handlers run in the reverse order of their installation, so this one is installed after the first
// attach, once the client library has installed its own: abrirBanco does it. Once per process.
void protegerSaidaComBancoAnexado();

// How many connections of the calling thread are open (what the handler would detach).
int conexoesAbertas();
