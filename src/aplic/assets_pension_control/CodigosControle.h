#pragma once

#include "LogGeracao.h"

#include <QString>

class MotorGeracao;

// What the council, internal-control and LRF publicity files share.
namespace CodigosControle
{

// The document a record names (minutes, norm text, plan, hearing) is looked for in the load folder, without
// regard to case, in the form's run and in the headless run alike: these files send the name whatever
// happens, so a missing document is only a warning of the current row. True when the document is there.
bool avisarDocumentoAusente(MotorGeracao &m, const QString &nome, const QString &descricao,
                            const QString &resolver, const CodigoLog &codigo);

} // namespace CodigosControle
