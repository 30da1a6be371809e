#pragma once

#include "TabelaMemoria.h"

#include <QList>
#include <QString>

// PPAExecucao.XML in the database folder: the execution percentages of the plan's actions that the
// manual-entry register keeps (one row per entity, four-month period and action) and the PPA_EXECUCAO
// generator copies into the monthly load. Both sides take the file's name and fields from here.
namespace ArquivoPPAExecucao
{

inline const QString NOME = QStringLiteral("PPAExecucao.XML");

inline const QString EMPRESA = QStringLiteral("Empresa");
inline const QString FUNCAO = QStringLiteral("FN_Codigo");
inline const QString SUBFUNCAO = QStringLiteral("SFN_Codigo");
inline const QString PROGRAMA = QStringLiteral("PRG_Codigo");
inline const QString PROJATIV = QStringLiteral("PRAT_Numero");
inline const QString EXERCICIO = QStringLiteral("PPA_Exercicio");
inline const QString COMPETENCIA = QStringLiteral("PPA_Competencia");
inline const QString VALOR = QStringLiteral("PPA_VALOR");
inline const QString META = QStringLiteral("PPA_META");
inline const QString PERC_FINANCEIRA = QStringLiteral("PPAEX_PercMetaFinanceira");
inline const QString PERC_FISICA = QStringLiteral("PPAEX_PercMetaFisica");

// The eleven fields in file order: the entity, the action's fixed-width codes, the exercise and the
// period's last month, the planned value and goal, and the two percentages typed by the user.
QList<DefCampo> campos();
// The path of the file in the database folder (its real name when it exists in another case).
QString caminho();

} // namespace ArquivoPPAExecucao
