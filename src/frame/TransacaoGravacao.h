#pragma once

#include "VigiaSinaisTermino.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <optional>

class TDM;

// The transaction of one save, delete or repair, held for one scope:
//
//     TransacaoGravacao t(*DM);
//     if (!t.ativa())
//         return falhou();
//     ... apply ...
//     if (!t.confirmar())
//         return falhou();
//
// Leaving the scope without confirmar(), by a return, a refused row or an exception, rolls the
// transaction back, so that nothing stays half done and no transaction stays open between user actions.
//
// On the data module it starts a transaction unless one is already open. An open one is taken over by
// default (the save that finds it ends it, as every save of the system does); with Aberta::Manter it is
// left to whoever opened it: the guard neither commits nor rolls it back.
//
// From its start to its commit or roll-back the transaction is a database write under way: a stop from
// outside waits for it to end (VigiaSinaisTermino::GravacaoEmCurso).
//
// On a connection given by the caller (the load's code and the journal repairs, which report database
// failures by exception), the constructor throws ErroBanco when the database refuses to start one, and
// confirmarOuFalhar() throws when the commit fails.
class TransacaoGravacao
{
  public:
    enum class Aberta { Assumir, Manter };

    explicit TransacaoGravacao(TDM &dm, Aberta aberta = Aberta::Assumir);
    explicit TransacaoGravacao(const QSqlDatabase &banco);
    ~TransacaoGravacao();
    TransacaoGravacao(const TransacaoGravacao &) = delete;
    TransacaoGravacao &operator=(const TransacaoGravacao &) = delete;

    // A transaction is open for this save (false when the database refused to start one).
    bool ativa() const { return m_ativa; }
    // Whether this guard started the transaction (false when it found one open).
    bool iniciada() const { return m_iniciada; }
    // Commits. False when the commit failed (the transaction is then rolled back) or nothing was open. A
    // transaction kept for its owner (Aberta::Manter) is left open and counts as committed.
    bool confirmar();
    // confirmar(), throwing ErroBanco with the database's error when it fails.
    void confirmarOuFalhar();
    // Rolls back at once (also what the destructor does when the scope ends unfinished).
    void desfazer();
    // The database's error of the last failed start or commit.
    QSqlError erro() const;

  private:
    // Engaged while the transaction this guard started is open.
    std::optional<VigiaSinaisTermino::GravacaoEmCurso> m_gravacao;
    TDM *m_dm = nullptr;
    QSqlDatabase m_banco;
    QSqlError m_erro;
    bool m_ativa = false;
    bool m_iniciada = false;
    bool m_manter = false;
};
