#pragma once

#include "TabelaMemoria.h"

#include <QString>

class TDM;

// The execution percentages of the plan's actions, kept in PPAExecucao.XML in the database folder (not in
// a table): for one entity and one four-month period (last month "04", "08" or "12") the actions of the
// plan with their value and goal for the exercise, and the two percentages the user types. The file
// holds every entity and period together and is replaced whole at every change.
namespace PPAExecucao
{

// An empty table with the file's fields.
TabelaMemoria tabelaVazia();
// Writes the empty file when there is none (an existing file is left as it is).
void criarArquivo();
// The file's rows (an empty table when there is no file). Throws ErroAplicacao for an unreadable file.
TabelaMemoria ler();
// Replaces the file whole with the table's rows; the old file stays until the new one is complete.
void gravar(TabelaMemoria &t);

// The rows of an entity and a period: the entity number compared by value, the period as its month.
bool doPeriodo(const TabelaMemoria &t, int linhaFisica, qlonglong entidade, const QString &mes);
// Shows only the rows of the entity and period, in the order of the file's key (entity, function,
// subfunction, program, action, exercise, period), whatever order the file keeps them in.
void filtrar(TabelaMemoria &t, qlonglong entidade, const QString &mes);
// Every row of the table in file order (filter and order dropped), as the rows are changed: a row written
// field by field must not move in the view while it is written.
void todas(TabelaMemoria &t);
// Removes the rows of the entity and period (then every row is shown, as by todas); the other entities and
// periods stay. Returns how many went.
int removerPeriodo(TabelaMemoria &t, qlonglong entidade, const QString &mes);

// The question asked before the entity's rows of the period are computed again.
QString perguntaRefazer(qlonglong entidade, const QString &periodo);

// The last day of the period's month in the exercise, as the plan laws are selected by it.
QDate ultimoDia(const QString &mes, const QString &ano);

// Appends to the table the actions of the entity's plan for the period: the actions of the programs of
// the plan whose law was dated up to the last day of the period, included ('IN') or with new values
// ('NV'); an action listed both ways is one row with the 'NV' value and goal. Value and goal are those of
// the plan year that the exercise is (0 outside the plan's four years); the percentages start at 0.
// Returns the number of rows appended. The table must show every row in file order (todas). Throws
// ErroBanco when the database refuses the query.
int calcular(TDM &dm, TabelaMemoria &t, qlonglong entidade, const QString &mes, const QString &ano);

} // namespace PPAExecucao
