#pragma once

#include "ModeloAnexo.h"

#include <QList>

// The asset and bank-account annexes:
// - XXVI, the assets acquired in the month (movements "A") that have a commitment link, of the acquisition
//   kinds ticked in its dialog (every kind when none is), with their total;
// - XXVII, the assets written off in the month (movements "B"), with the reason and their total;
// - XXVIII, the bank accounts with their balance at the month's end: current accounts under "Disponível",
//   investment accounts ("3114...") under "Aplicação Financeira", cash accounts ("3111...") left out, and
//   the reconciled balance that CONCILIA reports in its group 5 (blank when it reports none).

// An acquisition kind of annex XXVI: the code of ORIG_PAT, the check box's caption and the text printed.
struct FormaAquisicao {
    QChar codigo;
    QString rotulo;
    QString texto;
};
// The eleven kinds, in the order of the dialog; "C" is ticked when it opens.
const QList<FormaAquisicao> &formasAquisicao();

// Annex XXVI listing the kinds whose codes are given (every kind when none).
DefinicaoAnexo anexoXXVI(const QString &codigos);
DefinicaoAnexo anexoXXVII();
DefinicaoAnexo anexoXXVIII();

// XXVII and XXVIII; XXVI prints from its own dialog.
void registrarAnexosBensBancos(RegistroAnexos &registro);
