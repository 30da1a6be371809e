#pragma once

#include "DescricaoCadastro.h"

// The registers whose rows go in the load of the period they are kept under (PeriodosCarga: "00" the
// planning load, "99" the initial load, "01" to "12" the monthly load of that month, of the open exercise):
// they offer only the months some load sends the register's file under and refuse any other period, saying
// which loads send the file.

// The period of the register of the file: its month column (may be empty) refused under a month no load
// sends, its year column, or the year of its date column, refused when not the open exercise.
PeriodoCadastro periodoDoArquivo(const QString &arquivo, const QString &campoMes, const QString &campoAno,
                                 const QString &campoData = {});
// The same for a register that keeps month and year in one column, "MM/AAAA".
PeriodoCadastro periodoMesAnoDoArquivo(const QString &arquivo, const QString &campoMesAno);
// The month list of such a register, in the order the registers list months.
QList<ItemLista> mesesDoArquivo(const QString &arquivo);
