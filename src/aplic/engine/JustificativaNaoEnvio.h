#pragma once

#include "TabelaMemoria.h"

#include <QList>
#include <QString>
#include <QStringList>

// The file of the justifications of documents not sent (JUSTIFICATIVA_NAO_ENVIO_DOC.XML): its fields, and
// the folders its editor keeps it in, one per kind of sending under the output folder. The editor writes
// the file there and the generator of a load reads it from the folder of that load's kind of sending.
namespace JustificativaNaoEnvio
{

inline const QString ARQUIVO = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");

// The fields of the file, in file order.
QList<DefCampo> campos();

// The kinds of sending the editor offers, in its order ("Carga Inicial", "Orçamento", "Mensal",
// "Tempestivos").
QStringList tiposEnvio();
// The kind's sub-folder of the output folder ("CARGA_INICIAL\", "ORCAMENTO\", "MENSAL\", "TEMPESTIVO\");
// empty for an unknown kind.
QString subPasta(const QString &tipoEnvio);
// The kind of sending a load kind's justifications belong to: the planning load to "Orçamento", the
// initial load to "Carga Inicial", the monthly load to "Mensal", the immediate-delivery load to
// "Tempestivos"; empty for the loads that have none.
QString tipoEnvioDaCarga(int tipoCarga);

} // namespace JustificativaNaoEnvio
