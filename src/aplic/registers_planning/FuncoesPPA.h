#pragma once

#include "Decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class ContextoGeracao;
class TabelaMemoria;

// The rules the multi-year plan (PPA) files and the budget-guidelines (LDO) files share, and the helper
// routines that read the plan tables of the PPA/LDO module for LDO.XML: the programs and the actions in
// force at a date, with their goals per plan year, and the plan-year column of the LDO year.

// ---- plan laws ------------------------------------------------------------------------------------------
// The plan laws of some exercises cover every plan; in the others only the laws whose final year is 2099
// (the plan in force) count.
inline const QString ANOS_COM_TODOS_OS_PLANOS = QStringLiteral("2014,2016,2020");
inline const QString ANO_FIM_PLANO_VIGENTE = QStringLiteral("2099");
// Whether the exercise reads only the plan laws with final year 2099.
bool somentePlanoVigente(const QString &ano);

// The plan year n (1 to 4) whose year is `ano` for a plan that starts in `anoInicial`; 0 when `ano` is none
// of the plan's four years.
int colunaAnoPlano(int ano, int anoInicial);

// ---- month of the load ----------------------------------------------------------------------------------
// The month of the load as the number the queries compare with EXTRACT(MONTH ...).
int mesCarga(const ContextoGeracao &ctx);
int anoCarga(const ContextoGeracao &ctx);
// The last day of the load's month: Dia of the run when it is a valid day of that month, else the month's
// last day.
QDate ultimoDiaCarga(const ContextoGeracao &ctx);

// ---- changes of goals -----------------------------------------------------------------------------------
// Change type of a goal and the amount written: "0" no change, "1" increase, "2" decrease (the amount
// without its sign). The type "4" (action included by another law) is the caller's.
struct MudancaMeta {
    QString tipo;
    Decimal valor;
};
MudancaMeta mudancaMeta(const Decimal &valor);

// An amount read from a query column: empty text is zero.
Decimal decimalDe(const QString &texto);

// ---- the LDO year ----------------------------------------------------------------------------------------
// The LDO law's first year, its CODLEI, and which plan-year column that year is.
struct AnoLDO {
    int ano = 1900;        // ANOINI of the first LDO law (TIPO_LANC 'NV'); 1900 without one
    qlonglong lei = 0;     // its CODLEI; 0 without one
    bool temPlano = false; // a plan law (module PPA, TIPO_LANC 'NV') exists
    int coluna = 0;        // 1 to 4; 0 when the LDO year is none of the plan's years or there is no plan law
    int exercicio = 0;     // the plan year's year; 0 when not found
};
// Reads the first LDO law and the first plan law. Throws ErroBanco when the database refuses a query.
AnoLDO lerAnoLDO(const QSqlDatabase &banco);

// The part asked for of the LDO year: "CAMPO" the plan-year column ("ANO1" to "ANO4"; empty when not
// found, "0000" without a plan law), "META" its physical-goal column, "EXERC" the year in text ("0" when
// not found), "LEI" the LDO law's CODLEI in text. Any other part gives an empty text.
QString LDO_CAMPO(const QSqlDatabase &banco, const QString &parte);
QString LDO_CAMPO(const AnoLDO &ano, const QString &parte);

// ---- programs and actions in force
// ------------------------------------------------------------------------- data: empty for the plan as first
// passed, else the reference date ("DD.MM.YYYY" or "DD/MM/YYYY"; an unreadable date throws ErroAplicacao);
// modulo: "LDO" or "PPA" (which program flag counts); tipo: "NOVO" (the plan's own items and those included
// by later laws) or any other value (the items of altering and including laws). The date is bound as a date,
// never pasted into the query.
//
// The programs in force (marked for the module), in CODPROG order, into destino (the columns of
// TDMAplic2017::CdsXMLProg). Without a law of the module destino stays empty.
TabelaMemoria &Programa_ppa(const QSqlDatabase &banco, const QString &data, const QString &modulo,
                            const QString &tipo, TabelaMemoria &destino);
// The actions in force with their initial goals, the sum of their alterations up to the date and the final
// goals per plan year, one row per project/activity, law, program, entity, function and sub-function, into
// destino (the columns of TDMAplic2017::CdsXmlAcao). With module "LDO" an action whose LDO-year goals are
// both zero is left out, unless the module's setting LDO_ZERO is "S", which writes every goal as zero.
// With a kind other than "NOVO" each action is read once.
TabelaMemoria &Acoes_ppa(const QSqlDatabase &banco, const QString &data, const QString &modulo,
                         const QString &tipo, TabelaMemoria &destino);
// The same with the LDO year already read; an entity other than 0 reads only that entity's actions.
TabelaMemoria &Acoes_ppa(const QSqlDatabase &banco, const QString &data, const QString &modulo,
                         const QString &tipo, TabelaMemoria &destino, const AnoLDO &anoLdo,
                         qlonglong entidade = 0);

// The reference date of the two routines: invalid for an empty text; throws ErroAplicacao when unreadable.
QDate dataReferenciaPPA(const QString &data);
