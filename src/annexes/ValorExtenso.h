#pragma once

#include "Decimal.h"

#include <QString>

// An amount in Brazilian Portuguese words, in reais and centavos: "um real", "mil e duzentos reais e
// cinquenta centavos", "um milhão de reais", "zero reais". The amount is rounded to the cent; a negative
// amount is written as its absolute value preceded by "menos".
QString valorPorExtenso(const Decimal &valor);
