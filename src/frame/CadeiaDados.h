#pragma once

#include "ProvedorDados.h"
#include "TabelaMemoria.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class TDM;

// A dataset chain as data: what it reads, where its changes go and how a new record starts.
struct DescricaoCadeia {
    QString nome;                  // the chain's name ("CdsLei")
    QString comando;               // its SELECT; empty for the chains whose callers set their own
    QString tabelaAtualizacao;     // where its changes are written; empty: read only
    QStringList camposChave;       // fields that find a row when changes are applied; empty: every column
    bool codigoZeroNoNovo = false; // a new record gets CODIGO 0 and the database assigns the key
    bool recusaNovo = false;       // new records are refused (silently)
    bool variosRegistros = false;  // a change may reach several rows of the update table (a DISTINCT list)
    bool conexaoPlano = false; // belongs to the chart-of-accounts connection, which this system never opens
    // The columns the chain's dataset requires, in its field order: a row posted without one of them is
    // refused with the dataset's required-value error before anything is written (requisitoEmBranco),
    // whatever the database's columns allow.
    QStringList camposObrigatorios;
};

// The dataset's required-value error for a column (AppException tells it as "O Campo 'X' deve ser
// preenchido!!").
QString erroValorObrigatorio(const QString &campo);

// The chains of the data module, in the order they are declared: the installation row, the scratch
// chains, the revenue table, and the chains of the data-entry forms and annexes.
const QList<DescricaoCadeia> &cadeiasDoModulo();
// The description with that name (without regard to case); nullptr when there is none.
const DescricaoCadeia *descricaoCadeia(const QString &nome);

// Query → provider → in-memory table, over the data module's connection. Forms bind to tabela(); the
// scratch chains get their SELECT and bound values from the caller before each open.
class CadeiaDados
{
  public:
    CadeiaDados(TDM &dm, DescricaoCadeia descricao);
    CadeiaDados(const CadeiaDados &) = delete;
    CadeiaDados &operator=(const CadeiaDados &) = delete;

    const DescricaoCadeia &descricao() const { return m_descricao; }
    const QString &nome() const { return m_descricao.nome; }

    // The command text of the next open and its values, bound in order ("?" placeholders).
    void definirComando(const QString &sql, const QVariantList &parametros = {});
    const QString &comando() const { return m_comando; }
    const QVariantList &parametros() const { return m_parametros; }

    // Runs the command (connecting first when needed) and fills the table, which then has no pending
    // change. Throws ErroBanco when the database refuses the query or the connection fails, and
    // ErroAplicacao when the chain has no command; the table is left as it was.
    void abrir();
    // Empties the table (keeping its columns); pending changes are dropped.
    void fechar();
    void reabrir()
    {
        fechar();
        abrir();
    }
    bool aberta() const { return m_aberta; }

    TabelaMemoria &tabela() { return m_tabela; }
    const TabelaMemoria &tabela() const { return m_tabela; }
    TabelaMemoria *operator->() { return &m_tabela; }
    const TabelaMemoria *operator->() const { return &m_tabela; }

    // The current row, taken before a save so that it can be found again once the table was read again
    // (voltarALinha): its values and whether it was a new one.
    struct LinhaMarcada {
        QList<DefCampo> campos;
        QVariantList valores;
        bool nova = false;
        bool valida = false;
    };
    LinhaMarcada marcarLinhaAtual() const;
    // Makes the row marked the current one: found by its key when it was changed, by its other values
    // when it was new (the key the database gave it is not known; the highest key wins among equal rows).
    // False, with the current row left alone, when no row matches.
    bool voltarALinha(const LinhaMarcada &marca);

    // A new record at the end: CODIGO 0 for the chains with that rule. Returns its view row, or -1 when
    // the chain refuses new records.
    int acrescentar();

    // A required column (DescricaoCadeia::camposObrigatorios) that a row being written leaves empty, as
    // the chain names it: the first such column of the first such row, as posting finds it. The rows
    // written are those inserted or changed and, with linhaAtual, the current row, which an edit posts
    // even when nothing in it changed. Empty is null or a text of blanks; a column the table marks
    // read-only is not looked at (the user cannot fill it).
    std::optional<QString> requisitoEmBranco(bool linhaAtual = false) const;

    // Checks the pending changes before anything is written: each value against its column's type and,
    // with recusarRepetidos, each written row against the other rows of the table (ProvedorDados::
    // verificarAlteracoes). Nothing when they can be written, or when the chain is read only.
    std::optional<AlteracaoRecusada> verificarAlteracoes();

    // Applies the pending changes to the update table in the connection's current transaction (no
    // transaction handling) and returns the number of rows that failed; erros() and ultimoResultado() keep
    // it. The change log stays as it is: the caller merges it after a commit.
    int aplicarAlteracoes();

    // The save pattern of the data-entry forms: start a transaction when none is open, apply the pending
    // changes, commit, and merge the change log. On any failed row (or a failed commit) the transaction is
    // rolled back, mensagemErro is shown (nothing when empty) and the pending changes stay in the table, so
    // nothing the user typed is lost. A save with no pending change commits and counts as successful.
    // Sets the module's Erros. The chains whose database assigns the key are read again after a save that
    // inserted rows, so the new rows show their real keys. Throws ErroBanco/ErroAplicacao, before anything
    // is written, when the connection cannot be made. A value its column cannot hold (verificarAlteracoes)
    // sends nothing: the refusal's message is shown instead of mensagemErro (nothing when that is empty).
    // A required column left empty (requisitoEmBranco) throws ErroConjuntoDados with the dataset's
    // required-value error, before anything is written.
    bool salvar(const QString &mensagemErro = QStringLiteral("Erro ao Gravar o Registro!"),
                const QString &tituloErro = QStringLiteral("Erro"));

    int erros() const { return m_erros; }
    const ResultadoAtualizacao &ultimoResultado() const { return m_resultado; }

    // Rows equal in every column to another row of the table are refused (a register over a table without
    // a key, whose twins could be neither changed nor deleted); only for a chain without key fields.
    bool recusarRepetidos = false;

    // Called for each row the database refused while applying (the chain's reconcile handler).
    std::function<void(const ErroLinha &)> aoErroAplicacao;

    // Asked before each row is written (OpcoesAtualizacao::interromper): once it answers true the save
    // sends no further row and rolls back, with ultimoResultado().interrompida set.
    std::function<bool()> interromperGravacao;

    ProvedorDados &provedor() { return m_provedor; }

  private:
    OpcoesAtualizacao opcoesAtualizacao() const;
    // The provider on the module's connection; a connection made again forgets the columns it knew.
    void prepararProvedor();

    TDM &m_dm;
    DescricaoCadeia m_descricao;
    QString m_comando;
    QVariantList m_parametros;
    TabelaMemoria m_tabela;
    ProvedorDados m_provedor;
    ResultadoAtualizacao m_resultado;
    bool m_aberta = false;
    int m_erros = 0;
    int m_geracaoConexao = -1;
};
