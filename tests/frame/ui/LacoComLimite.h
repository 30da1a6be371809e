#pragma once

#include <QCoreApplication>
#include <QTimer>

// Runs the main loop until it ends, or for at most limiteMs: its exit code, or -1 when the limit ended it
// (a loop that would not end fails the test instead of hanging it).
inline int executarLacoComLimite(int limiteMs)
{
    bool estourou = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [&estourou] {
        estourou = true;
        QCoreApplication::exit(99);
    });
    limite.start(limiteMs);
    const int r = QCoreApplication::exec();
    return estourou ? -1 : r;
}
