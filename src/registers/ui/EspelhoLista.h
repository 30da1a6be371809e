#pragma once

#include "DescricaoCadastro.h"

class QCheckBox;
class QGroupBox;
class TFrmCadastro;

// Check boxes and radio groups of the registers. The column stays bound to the hidden drop-down list of
// its description, which the form posts and shows like any field; the box or group shown in its place
// writes that list and follows it, and is enabled exactly when the list is (the editing look).

// A check box storing marcado or desmarcado.
QCheckBox *espelharMarcacao(TFrmCadastro &f, const QString &coluna, const QString &nome,
                            const QString &legenda, const QString &marcado, const QString &desmarcado);
// A radio group titled titulo, one button per item (its text; the stored value is the item's valor).
QGroupBox *espelharOpcoes(TFrmCadastro &f, const QString &coluna, const QString &nome, const QString &titulo,
                          const QList<ItemLista> &opcoes, int colunas);
