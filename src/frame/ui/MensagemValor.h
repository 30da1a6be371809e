#pragma once

#include "TabelaMemoria.h"

#include <QString>

// The message of a value a field or a grid cell does not take ("31/02/2017" in a date), naming it by the
// caption the user sees (a field's label, a grid column's title). Kept apart from the edit screens so that
// the grid's model, which the edit screens use, can tell it too.
QString mensagemValorInvalido(const QString &legenda, const DefCampo &def, const QString &valor);
