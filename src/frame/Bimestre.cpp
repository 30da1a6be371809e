/*
 * Maps a two-month period to its months' first and last days, and a month to its period.
 */
#include "Bimestre.h"

#include "ErroAplicacao.h"

#include <QString>

PeriodoBimestre periodoBimestre(int bimestre, int ano)
{
    if (bimestre < 1 || bimestre > 6)
        throw ErroAplicacao(QStringLiteral("Bimestre inválido: %1.").arg(bimestre));
    PeriodoBimestre p;
    p.D1 = QDate(ano, 2 * bimestre - 1, 1);
    p.D2 = QDate(ano, 2 * bimestre, 1);
    p.E1 = p.D2.addDays(-1);
    // Period 6 is separate because month 13 makes an invalid QDate.
    p.E2 = bimestre == 6 ? QDate(ano, 12, 31) : QDate(ano, 2 * bimestre + 1, 1).addDays(-1);
    return p;
}

int bimestreDoMes(int mes)
{
    // Months 3 and 4 both give 2.
    return mes >= 1 && mes <= 12 ? (mes + 1) / 2 : 0;
}
