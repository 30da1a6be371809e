/*
 * Waits for a process in slices until it ends or the callback refuses; an empty callback never
 * stops it.
 */
#include "EsperaProcesso.h"

#include <QProcess>

bool esperarFimDoProcesso(QProcess &processo, int fatiaMs, const std::function<bool()> &entreFatias)
{
    for (;;) {
        if (processo.waitForFinished(fatiaMs) || processo.state() == QProcess::NotRunning)
            return true;
        if (entreFatias && !entreFatias())
            return false;
    }
}
