#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// UG_RECEITA.XML, monthly load: the budget revenue collected in the month by every managing unit of the
// database (TABEMPRESA.TIPO 7 or 9, whichever entity the load is for), per court revenue code of the
// heading's origin code (or of the budget line's code), under the unit's court code. Headings that turn
// into the same court code are one row, their signed amounts added.
void UG_RECEITA(ContextoGeracao &c);

// Declares the layout UG_Receita and binds the generator.
void registrarGeradoresUgReceita(TDMAplic2017 &dados, RegistroGeradores &registro);
