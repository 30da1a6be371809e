#pragma once

#include "DescricaoRelatorio.h"

class QWidget;

// The print preview of a report: maximised, at the report's zoom (or at the page's width), from which the
// user prints or saves to a file (PDF). Returns when the preview closes.
void visualizarRelatorio(const DescricaoRelatorio &descricao, QWidget *pai);
