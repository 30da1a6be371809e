#pragma once

#include <functional>

class QProcess;

// Waits for a started process to end, a slice of fatiaMs at a time, calling entreFatias between two slices
// (to gather its output, report progress, let the window's events run, ask for a stop or a time limit).
// True once the process has ended; false as soon as entreFatias answers false, with the process left as it
// is for the caller to stop.
//
// Qt hands a process's end over once: to the waitForFinished that sees it, or to the event loop when events
// run (a report that paints the window). An end taken by the events leaves waitForFinished answering false
// at once from then on, so a loop of waitForFinished alone runs at full processor until its limit; the
// process's state says it either way. What the process wrote before it ended is read by Qt with its end,
// wherever it is taken, and stays in the process's buffers: read it after this returns.
bool esperarFimDoProcesso(QProcess &processo, int fatiaMs, const std::function<bool()> &entreFatias);
