#pragma once

#include "NumerosAditivos.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <initializer_list>

class ContextoGeracao;
class TabelaMemoria;

// What the accounting, revenue and treasury files share: the part of the accounting journal in the
// court's chart (CONDIA_TCE) a load reads, the pieces of SQL they build their queries from, and the short
// write transactions of the generators that repair the journal before reading it.
namespace CodigosContabilReceita
{

// Pieces of SQL joined in order, their values too.
FragmentoSQL juntar(std::initializer_list<FragmentoSQL> partes);

// The journal lines of a load (alias A of CONDIA_TCE) and how the journal file writes them.
struct EscopoDiario {
    // The lines of the load (VarWhere), without the entity: the opening entries (IE 0 and 1) in the
    // initial load, the four opening events of the budget (IE 2) in the planning load, the month's lines
    // in any other load (ordinary kinds 3 to 29, the closing kinds in December).
    FragmentoSQL condicao;
    // The month's date range alone (vsData); empty outside the monthly load.
    FragmentoSQL periodo;
    // Select-list column TMC_CODIGO: "1" opening; monthly "3" closing, "6" reversal, "2" ordinary.
    QString tipoMovimento;
    // The date every line takes, DD/MM/YYYY; empty when each line keeps its own DATAE.
    QString dataLancamento;
};

// The load kind decides: the initial load first, then the planning load, and any other kind reads the
// month. segueOpcoesDeData: the form's date options (CheckData31 and DATAMOVDIARIO) apply; without them
// the monthly lines keep their own date and the opening lines are dated 31/12 of the previous year.
EscopoDiario escopoDiario(const ContextoGeracao &c, bool segueOpcoesDeData);

// AchaDataMovimento: the date of the opening movements, DD.MM.YYYY. Initial load: 01.01 of the exercise
// when DATAMOVDIARIO is "INICIAL", else 31.12 of the year before; planning load: 01.01 of the exercise;
// any other kind: empty.
QString dataMovimento(const ContextoGeracao &c, bool segueOpcoesDeData = true);

// The first and last day of the load's month (Mes, Ano); throws ErroAplicacao when they are no date.
QDate primeiroDiaMes(const ContextoGeracao &c);
QDate ultimoDiaMes(const ContextoGeracao &c);

// A statement with its values bound, on the connection's open transaction. Returns the rows it changed;
// throws ErroBanco when the database refuses it.
int executar(const QSqlDatabase &banco, const FragmentoSQL &comando);
// The rows of a SELECT with its values bound (exact amounts); throws ErroBanco.
TabelaMemoria consultar(const QSqlDatabase &banco, const FragmentoSQL &consulta);

} // namespace CodigosContabilReceita
