#pragma once

#include "CodigosContabilReceita.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// The repairs of the accounting journal in the court's chart (CONDIA_TCE) that the journal file runs
// before it reads the journal, so that every line of the load has an entry number and the lines of one
// number balance: unnumbered lines get new numbers, unbalanced entries (and those of event "5.R.006") are
// merged under a new number, the resource group "0" becomes "1", the monthly load gives each automatic
// entry of kind 10 a number of its own, and the initial load joins the split openings of the
// resource-control accounts.
//
// Every repair is confined to the entity and the scope of the load, every value is bound, and each pass
// runs in one short transaction committed at its end. The passes that renumber lift the entity's journal
// lock (TABEMPRESA.TRAVADIARIO) and put it back in the same transaction, so a statement that fails rolls
// the pass back whole and never leaves the lock lifted; the error then ends the run.
class ReparosDiario
{
  public:
    // escopo: the load's lines without the entity; tipoCarga: the load kind; porData: each date's lines
    // get a number of their own (the form's "Gerar Datas do Lançto. do Diario p/ o Final do Periodo"
    // unticked), otherwise the scope's lines merge into one number.
    ReparosDiario(const QSqlDatabase &banco, const CodigosContabilReceita::EscopoDiario &escopo,
                  int tipoCarga, qlonglong entidade, bool porData);
    ~ReparosDiario();

    // Every repair, in order. Throws ErroBanco when a statement fails (that pass is rolled back).
    void executar();

    void numerarSemNumero();     // lines without an entry number
    void unirDesbalanceados();   // entries whose debits and credits differ
    void unirEvento5R006();      // the unbalanced entries of event "5.R.006"
    void corrigirGrupoRecurso(); // resource group "0" becomes "1"
    void numerarAutomaticos();   // monthly load: each automatic entry of kind 10 on its own number
    void unirAberturaRecursos(); // initial load: one number per resource of the control accounts

  private:
    // The scope with the entity (P1 after VarWhere).
    FragmentoSQL escopoEntidade() const;
    // The highest entry number of the entity's lines of the scope (0 when none).
    qlonglong proximaSequencia() const;
    // Walks (datae, seq_sagres) rows giving each new date the next number, and runs the renumbering the
    // command builds from the number, the row's date and its entry number.
    using ComandoPorData = std::function<FragmentoSQL(qlonglong, const QVariant &, const QVariant &)>;
    void numerarPorData(const FragmentoSQL &caminhada, const ComandoPorData &comando);
    // The unbalanced entries of the scope (those that filtro also chooses) merge: per date into one new
    // number each, or all into one. The renumbering keeps to the scope; filtro only chooses the entries.
    void unirLancamentos(const FragmentoSQL &escopo, const QString &filtro);

    // The entity's lock date, lifted for one pass and put back.
    class TravaDiario;

    // What the tests of the first four repairs find, from one reading of the scope's lines (by date, summed
    // per date and entry number first); nothing when the amounts have more than two decimals (the tests'
    // sums are cast to two). executar reads it once; a repair that changes the journal forgets it, and each
    // repair called on its own runs its own test. evento5R006 is unknown (its own test runs) when the scope
    // has lines of the event. automaticas counts the automatic lines of kind 10, which the monthly load's
    // renumbering of automatic entries looks at only when there are more than two.
    struct Exame {
        bool semNumero = false;
        bool desbalanceados = false;
        std::optional<bool> evento5R006;
        bool grupoZero = false;
        qlonglong automaticas = 0;
    };
    std::optional<Exame> examinar() const;
    std::optional<Exame> m_exame;

    QSqlDatabase m_banco;
    CodigosContabilReceita::EscopoDiario m_escopo;
    int m_tipoCarga;
    qlonglong m_entidade;
    bool m_porData;
};
