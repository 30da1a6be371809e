#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// CONCILIACAO_BANCARIA.XML: the reconciliation items of the entity's bank accounts as of the reference date
// (1 January in the initial load, the month's last day in the monthly load), read from the accounting
// database's procedure CONCILIA: the items with movement of groups 1 and 4 (credits minus debits), 2 and 3
// and 0 and 5 (debits minus credits), and the balance rows of groups 0 and 5. Each group becomes the court's
// occurrence type; balance and difference rows (types 1 and 6) are dated on the reference date, items of
// the month keep their date and older ones take the month's first day. A document item (types 2 to 5)
// without document type or number is an error of its row. Accounts opened after the reference date, or
// closed before the load's month (in the initial load: closed at all), are left out.
void CONCILIACAO_BANCARIA(ContextoGeracao &c);
// NOTA_EXPLICATIVA: an item of the monthly file list that writes nothing; only the progress moves.
void NOTA_EXPLICATIVA(ContextoGeracao &c);

// Declares the layout Conciliacao_Bancaria and binds the generators.
void registrarGeradoresConciliacaoBancaria(TDMAplic2017 &dados, RegistroGeradores &registro);
