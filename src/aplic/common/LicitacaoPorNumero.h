#pragma once

#include <QString>

// The procurement process a row of the accounting suite names by its procurement number, which the
// commitments (DESPES.NUMLIC), the contracts (CONTRATOS.NUMLIC) and the asset write-offs
// (PT_MOVBEM.NUMLIC_MOV) keep. That number is CADLICITACAO.NLICITACAO, which is not the table's key: a
// municipality numbers its processes per year and per modality, so one number can stand for two processes.
// A join on the number alone would repeat the row once for each, and the court would get a commitment, a
// contract or a write-off (with its amount) twice. The generators and the annexes share this one lookup, so
// that a row gets the same process wherever it is read; CodigosAplic.h brings it to the generators.
namespace CodigosAplic
{

// "LEFT JOIN CADLICITACAO <alias> ON ...": at most one process for the row, whose procurement number is the
// SQL expression numero and whose date (the commitment's, the contract's signature, the write-off's) is the
// expression data. The process the row was made under: of the processes of that number, the latest opened
// (CADLIC.DATAE) on or before the row's date; when none was opened by then, the earliest opened after it;
// a process without an opening date (or without CADLIC) after those; processes opened on the same moment,
// the lowest NUMLIC. A row without a number, or whose number no process has, gets none, as before. The
// caller joins CADLIC on <alias>.NUMLIC, its key.
QString juncaoLicitacaoPorNumero(const QString &alias, const QString &numero, const QString &data);

} // namespace CodigosAplic
