#pragma once

#include <QString>
#include <QStringList>

// Starts programa (its path) with argumentos in the folder pasta (none: this process's), detached, as
// QProcess::startDetached does: in a session of its own, a grandchild of this process, which nobody waits
// for, with this process's environment and standard channels. Unlike it, the program starts with SIGTERM,
// SIGINT and SIGHUP unblocked (VigiaSinaisTermino::desbloquearNoFilho): this process keeps them blocked in
// every thread, and a program that inherited the block could not be stopped by them. False when it could not
// be started (no such file, not executable, the folder missing).
bool iniciarProgramaDesligado(const QString &programa, const QStringList &argumentos, const QString &pasta);
