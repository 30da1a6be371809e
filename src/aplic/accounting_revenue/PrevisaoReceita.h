#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// PREVISAO_RECEITA.XML, the revenue forecast of the entity by court revenue code at each of its levels and
// by source of funds. The planning load writes the initial forecast (kind 1, month "00") of the revenues,
// of the deductions configured per budget line and of the forecast deductions, warning when a forecast
// differs from the budgeted total; the monthly load writes the month's changes (kind 2 increase, kind 3
// decrease) beside a zero kind-2 row for every code and source of the forecast. Rows of one key are
// merged into one record with the sum of their amounts.
void PREVISAO_RECEITA_NOVO(ContextoGeracao &c);

// Declares the layout Previsao_Receita and binds the generator.
void registrarGeradoresPrevisaoReceita(TDMAplic2017 &dados, RegistroGeradores &registro);
