#include "AberturaDesktop.h"

#include "ProgramaDesligado.h"

#include <QDesktopServices>
#include <QStandardPaths>

bool abrirNoDesktop(const QUrl &endereco)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(endereco);
    // The address as Qt hands it to xdg-open: encoded, a local file as a file:// address.
    return iniciarProgramaDesligado(xdgOpen, {QString::fromLatin1(endereco.toEncoded())}, {});
}
