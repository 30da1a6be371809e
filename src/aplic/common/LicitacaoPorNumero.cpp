#include "LicitacaoPorNumero.h"

namespace CodigosAplic
{

QString juncaoLicitacaoPorNumero(const QString &alias, const QString &numero, const QString &data)
{
    // The opening moment is a timestamp and the row's date a date: a process opened at 10:00 of the
    // commitment's day counts as opened by then.
    return QStringLiteral(
               " LEFT JOIN CADLICITACAO %1 ON %1.NUMLIC = (SELECT FIRST 1 LCX.NUMLIC FROM CADLICITACAO LCX "
               "  LEFT JOIN CADLIC LCY ON LCY.NUMLIC = LCX.NUMLIC "
               "  WHERE LCX.NLICITACAO = %2 "
               "  ORDER BY CASE WHEN CAST(LCY.DATAE AS DATE) <= %3 THEN 0 "
               "    WHEN LCY.DATAE IS NOT NULL THEN 1 ELSE 2 END, "
               "  CASE WHEN CAST(LCY.DATAE AS DATE) <= %3 THEN LCY.DATAE END DESC, LCY.DATAE, LCX.NUMLIC) ")
        .arg(alias, numero, data);
}

} // namespace CodigosAplic
