#pragma once

class TDM;

// The transaction of one save or delete on the data module's connection, held for one scope:
//
//     TransacaoGravacao t(*DM);
//     if (!t.ativa())
//         return falhou();
//     ... apply ...
//     if (!t.confirmar())
//         return falhou();
//
// It starts a transaction unless one is already open (then it takes that one over: the save that finds
// it ends it, as every save of the system does). Leaving the scope without confirmar(), by a return, a
// refused row or an exception, rolls the transaction back, so no transaction stays open between user
// actions whatever happened while applying.
class TransacaoGravacao
{
  public:
    explicit TransacaoGravacao(TDM &dm);
    ~TransacaoGravacao();
    TransacaoGravacao(const TransacaoGravacao &) = delete;
    TransacaoGravacao &operator=(const TransacaoGravacao &) = delete;

    // A transaction is open for this save (false when the database refused to start one).
    bool ativa() const { return m_ativa; }
    // Whether this guard started the transaction (false when it took over an open one).
    bool iniciada() const { return m_iniciada; }
    // Commits. False when the commit failed (the transaction is then gone) or nothing was open.
    bool confirmar();
    // Rolls back at once (also what the destructor does when the scope ends unfinished).
    void desfazer();

  private:
    TDM &m_dm;
    bool m_ativa = false;
    bool m_iniciada = false;
};
