#pragma once

#include <QUrl>

// Opens an address (the portal's page, a help file) in the desktop's own program for it, as
// QDesktopServices::openUrl does, through xdg-open when the desktop has it. The program it starts is started
// as the sibling programs are (iniciarProgramaDesligado): this process keeps SIGTERM, SIGINT and SIGHUP
// blocked in every thread, and a browser or viewer that inherited the block could not be stopped by them
// (Qt's own start of xdg-open hands the block on). Without xdg-open, Qt's own way. False when nothing could
// be started.
bool abrirNoDesktop(const QUrl &endereco);
