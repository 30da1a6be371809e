#pragma once

#include <QDate>

// The two months of bimester b (1 to 6) of the year: month 1 runs from D1 to E1, month 2 from D2 to E2,
// both ends included. The LRF portal files and the bimonthly revenue annex take their periods from here.
struct PeriodoBimestre {
    QDate D1, E1, D2, E2;
};
// Raises ErroAplicacao for a bimester outside 1 to 6.
PeriodoBimestre periodoBimestre(int bimestre, int ano);
// The bimester of a month: 1 for January and February ... 6 for November and December; 0 outside 1 to 12.
int bimestreDoMes(int mes);
