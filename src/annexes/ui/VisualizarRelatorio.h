#pragma once

#include "DescricaoRelatorio.h"

class QWidget;

// The print preview of a report: maximised, at the report's zoom, from which the user prints or saves to a
// file (PDF). Returns when the preview closes.
void visualizarRelatorio(const DescricaoRelatorio &descricao, QWidget *pai);
