#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// One statement with its values bound in order, run forward-only; a database error throws ErroBanco. The
// query comes back for its results (a SELECT, an INSERT ... RETURNING). It counts as a database write while
// it runs (VigiaSinaisTermino::GravacaoEmCurso).
QSqlQuery executarOuFalhar(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores = {});

// A SELECT run on its own, outside the data provider: the look-up of a value or a row a generator needs
// before or while it writes its rows. It goes to the installed recorder of statements (the load benchmark
// replays it as part of its file), then runs as executarOuFalhar does, as a read. Read the rows with next().
QSqlQuery consultaAvulsa(const QSqlDatabase &banco, const QString &sql, const QVariantList &valores = {});
