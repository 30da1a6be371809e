#pragma once

#include "DescricaoRelatorio.h"

class QWidget;

// The print preview of a report: maximised, at the zoom given (80 % unless a report asks another), from
// which the user prints or saves to a file (PDF). Returns when the preview closes.
void visualizarRelatorio(const DescricaoRelatorio &descricao, QWidget *pai, qreal zoom = 0.8);
