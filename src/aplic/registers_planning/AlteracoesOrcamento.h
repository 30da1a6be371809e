#pragma once

#include "Decimal.h"

#include <QString>

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// ALTERACAO_LOA.XML, monthly load: the alterations of the budget law made in the month (additional
// credits, annulments, changes of the expenditure detail), one record per classification, source, entry
// date, law, decree, alteration type and resource type, with the summed amount.

// Declares the layout Alteracao_Loa and binds the generator ALTERACAO_LOA.
void registrarGeradoresAlteracoesOrcamento(TDMAplic2017 &dados, RegistroGeradores &registro);

void ALTERACAO_LOA(ContextoGeracao &c);

// The alteration type of a budget entry (ALTLOA_TipoAlteracao), 0 when it has none. ie is the entry kind
// as the query gives it ("1", "9", "8+" for a positive kind-8 sum, "8-" for a negative one), valor the
// signed amount, dotac the ficha's approved amount and credito its credit kind ("ES", "EX", "OR" or
// empty). The tests run in order and a later one that holds replaces the type: annulment 1, special
// credit 2, extraordinary credit 3, supplementary credit 4, detail altered up 5 and down 6, kind 9 up 9
// and down 10; a negative entry still without type is an annulment; an entry of amount 0 has no type.
int tipoAlteracaoLOA(const QString &ie, const Decimal &valor, const Decimal &dotac, const QString &credito);
