#pragma once

#include <QString>
#include <QStringList>

// Removes from the folder the temporary files salvarPacote and GravacaoEmPartes (PacoteDados.h) leave when
// the process dies before the rename (a kill, a power cut): files named "<name>.XML.<6 letters>", the name
// of the temporary beside its target. Packets and every other file stay; so do folders and links of that
// name. Returns the names removed. A file that cannot be removed is left (it harms nothing but the
// folder's look).
QStringList removerTemporariosAbandonados(const QString &pasta);
