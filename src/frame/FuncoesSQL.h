#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// The helper routines that run one statement on the data module's connection (connecting first when it
// is not connected). Neither starts nor ends a transaction: inside the module's open transaction the
// statement joins it; outside one the driver runs it in a transaction of its own and commits it at once.
//
// The forms that take only the text are for constant statements. Wherever a value enters a statement it
// goes in as a bound parameter ("?" in the text, values in order).

// True when the statement ran; false on any error (connection included), with nothing shown.
bool ExecutaSQL(const QString &s);
bool ExecutaSQL(const QString &sql, const QVariantList &parametros);

// As ExecutaSQL; on any error shows "Erro no processo de gravação do registro.\rTente Novamente!".
void ExecSQL(const QString &s);
void ExecSQL(const QString &sql, const QVariantList &parametros);

// One statement with its values bound, run forward only; the query comes back for its results (a SELECT,
// an INSERT ... RETURNING). Throws ErroBanco when the database refuses it.
QSqlQuery ExecutaSQLOuFalha(const QString &sql, const QVariantList &parametros = {});
