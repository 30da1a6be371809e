#pragma once

#include "TabelaMemoria.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

// How the provider finds the table and the rows that the changes of an in-memory table go to.
struct OpcoesAtualizacao {
    QString tabela;           // the update table, as the database names it
    QStringList camposChave;  // fields that identify a row; empty: every column that is not a BLOB
    QStringList camposTabela; // the query's columns that belong to the update table; empty: the provider
                              // asks the database for the table's columns and keeps the query's columns
                              // that came from that table
    bool permitirVariosRegistros = false; // an UPDATE/DELETE may change several rows (a DISTINCT list)
    // A table whose rows are found by all their columns (no key fields): a row written equal in every
    // column to another row of the table is refused, since neither twin could afterwards be changed or
    // deleted on its own.
    bool recusarRepetidos = false;
    // Asked before each row is written: once it answers true no further row is sent, and the result says
    // it (ResultadoAtualizacao::interrompida), so that the caller rolls back what was sent.
    std::function<bool()> interromper;
};

// One row that the database refused (or that no longer matched a row of the table).
struct ErroLinha {
    int linhaFisica = -1; // physical row of the in-memory table (TabelaMemoria::linhaFisica)
    EstadoLinha estado = EstadoLinha::Inalterada;
    QSqlError erro;
};

struct ResultadoAtualizacao {
    int erros = 0;             // rows that failed
    int aplicadas = 0;         // rows written
    bool interrompida = false; // OpcoesAtualizacao::interromper stopped the writing; the rows not sent count
                               // as failed, the first of them in falhas
    QList<ErroLinha> falhas;
    QSqlError primeiroErro() const { return falhas.isEmpty() ? QSqlError() : falhas.first().erro; }
    bool ok() const { return erros == 0; }
};

// A value that its column cannot hold, or a row the table could not tell from another, found before
// anything is sent to the database.
struct AlteracaoRecusada {
    enum class Motivo {
        ForaDoIntervalo, // an integer beyond the column's range (minimo..maximo)
        NaoInteiro,      // a fraction in an integer column
        NaoNumerico,     // a text that is no number in a numeric column
        CasasDecimais,   // more decimal places than the column's scale (limite)
        DigitosInteiros, // more integer digits than the column's precision leaves (limite)
        TextoLongo,      // more characters than the column holds (limite; informado typed)
        RegistroRepetido // every column equal to another row of a table without a key
    };
    Motivo motivo = Motivo::ForaDoIntervalo;
    int linhaFisica = -1; // physical row of the in-memory table
    QString campo;        // the in-memory table's field; empty for RegistroRepetido
    QString valor;        // the value as the user reads it (decimal comma)
    QString minimo, maximo;
    int limite = 0;
    int informado = 0;

    // The message for the user, naming the field by its caption (its name when the caption is empty).
    QString mensagem(const QString &legenda = {}) const;
};

// A column of a database table as the system tables describe it.
struct ColunaBanco {
    QString nome;
    int tipo = 0;     // RDB$FIELD_TYPE (7 smallint, 8 integer, 16 bigint, 14 char, 37 varchar, 261 blob, ...)
    int subtipo = 0;  // RDB$FIELD_SUB_TYPE (1 for text BLOBs; 1 NUMERIC, 2 DECIMAL for the integer types)
    int escala = 0;   // decimal places of a NUMERIC/DECIMAL (positive)
    int precisao = 0; // RDB$FIELD_PRECISION: digits of a NUMERIC/DECIMAL (0 when not declared)
    int caracteres = 0; // characters of a CHAR/VARCHAR
    int conjunto = 0;   // RDB$CHARACTER_SET_ID (0 NONE, 4 UTF8, 53 WIN1252)
    bool calculada = false;
    // The integers the column holds when they are fewer than its storage holds (a packet's one-byte or
    // unsigned integer); both zero: its storage's range.
    qint64 menor = 0, maior = 0;
    bool ehBlob() const { return tipo == 261; }
    bool ehDecimal() const { return escala > 0 && (tipo == 7 || tipo == 8 || tipo == 16); }

    // The column a field of an in-memory table stands for by what the field itself declares, so that a value
    // meant for the field (a grid's cell, a data packet's value) is refused as a database column would
    // refuse it: an integer of its packet type's size (i1 to i8, ui1 to ui4; without one, the 64 bits a
    // table keeps), an exact amount of its width and decimals (a NUMERIC), a text of its width. A float, a
    // date, a time, a memo and a text without a width have no limit here.
    static ColunaBanco doCampo(const DefCampo &campo);

    // Why the column cannot hold the value (motivo, valor and limits filled; linha and campo left to
    // the caller); nothing when it can. Integers are checked against the storage's range, NUMERIC and
    // DECIMAL against their precision and scale (exactly, as decimals), texts against their length.
    // For a value that only finds a row (soArmazenamento) the declared precision and the text length are
    // not checked: the database may hold such values, written by others, and they are only compared.
    std::optional<AlteracaoRecusada> recusa(const QVariant &valor, bool soArmazenamento = false) const;
};

// The provider between a query and an in-memory table (the middle of a dataset chain): fills the table
// from a SELECT and writes the table's change log back to one table with bound parameters. It never
// starts, commits or rolls back a transaction: the statements run in the connection's open transaction,
// or each in its own when none is open, and the caller decides what to do with the result.
//
// What the QIBASE driver of Qt 6.4 does and how the provider copes with it:
// - It attaches with character set UTF8 whatever the connect options say, so the server transliterates
//   the WIN1252 columns: texts arrive and leave as Unicode, and the width of a text column is its byte
//   length over 4. Text BLOBs with a character set arrive as UTF-8 bytes; those of character set NONE
//   hold the suite's bytes as they were written, which are Windows-1252.
// - It turns every value into a QVariant, reading a NUMERIC/DECIMAL through a double even under
//   QSql::HighPrecision (exact only up to 15 significant digits). So the provider fetches the rows of the
//   driver's statement itself (LeituraFirebird), exactly and converting each value once; for a result
//   that reader does not take (BLOB columns) it reads through the driver, and reads again, as text
//   through a CAST done by the server, an amount too large for the double.
// - It binds a NUMERIC parameter through a double, so the provider passes amounts as text and lets the
//   server convert them ("CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(18,s))").
class ProvedorDados
{
  public:
    ProvedorDados() = default;
    explicit ProvedorDados(const QSqlDatabase &banco) : m_banco(banco) {}

    // A different database (another connection or file) forgets the columns learned of the tables.
    void definirBanco(const QSqlDatabase &banco);
    QSqlDatabase banco() const { return m_banco; }

    // Runs the SELECT with its values bound in order and replaces the table's columns and rows with the
    // result; the table then has no pending change. On an error the table is left as it was, false is
    // returned and ultimoErro() tells why.
    bool preencher(TabelaMemoria &tabela, const QString &sql, const QVariantList &parametros = {});
    const QSqlError &ultimoErro() const { return m_erro; }
    // The same, raising ErroBanco with the database's error instead of returning false.
    void preencherOuFalhar(TabelaMemoria &tabela, const QString &sql, const QVariantList &parametros = {});
    // For a table filled again and again (the load's query table): the next fill's rows reuse the memory
    // of the table's rows, or of `livres` (rows taken out of it before, TabelaMemoria::retirarLinhas) when
    // those are more, instead of being allocated anew. The table then loses its rows, not its columns,
    // when the reading of the rows fails after the query ran.
    void reaproveitarLinhas(std::vector<TabelaMemoria::Linha> livres = {})
    {
        m_reaproveitarLinhas = true;
        m_linhasLivres = std::move(livres);
    }
    // A new table with the rows of the SELECT; raises ErroBanco on an error.
    static TabelaMemoria consultar(const QSqlDatabase &banco, const QString &sql,
                                   const QVariantList &parametros = {});
    // Whether the last fill fetched its rows itself rather than through the driver.
    bool leituraDireta() const { return m_direta; }

    // A large SELECT read forward only, one part at a time, so that only one part of its rows is held in
    // memory. abrirPorPartes runs the query and gives the table the query's columns and no row; each
    // proximaParte replaces the table's rows with the next ones (at most `maximo`) and answers false once
    // no row is left, leaving the table empty. A result the provider cannot fetch itself (BLOB columns)
    // comes whole in the first part. On an error both answer false with ultimoErro() set. The query, and
    // the transaction the driver opened for it when none was open, lives until the last part has been
    // read, fecharPartes is called or the provider ends.
    bool abrirPorPartes(TabelaMemoria &tabela, const QString &sql, const QVariantList &parametros = {});
    bool proximaParte(TabelaMemoria &tabela, int maximo);
    void fecharPartes();
    bool lendoPorPartes() const { return m_partes != nullptr; }

    // Writes the pending changes of the table (inserted, modified and deleted rows, in the table's physical
    // order) to opcoes.tabela: INSERT with the columns that have a value, UPDATE of the changed columns,
    // DELETE; rows found by every non-BLOB column (NULL compared with IS NULL) or by the key fields. A
    // row that the database refuses, or an UPDATE/DELETE that changes no row or more than one, counts as
    // a failed row (unless opcoes allow several); the other rows are still tried. The table's change log
    // is left untouched.
    ResultadoAtualizacao aplicarAlteracoes(const TabelaMemoria &tabela, const OpcoesAtualizacao &opcoes);

    // Checks the pending changes of the table as aplicarAlteracoes would write them, sending nothing:
    // every value bound (inserted, changed and the values that find a row) against its column's type,
    // and, with opcoes.recusarRepetidos and no key fields, every inserted or changed row against the
    // other rows of the table. The first refusal found, or nothing. A table the database does not know
    // is left to aplicarAlteracoes to report.
    std::optional<AlteracaoRecusada> verificarAlteracoes(const TabelaMemoria &tabela,
                                                         const OpcoesAtualizacao &opcoes);

    // The columns of a table or view in their order (empty with *erro set when it does not exist).
    QList<ColunaBanco> colunasDaTabela(const QString &tabela, QSqlError *erro = nullptr) const;
    // The same, asked of the database once per table while the provider stays on the same database.
    QList<ColunaBanco> colunasConhecidas(const QString &tabela, QSqlError *erro = nullptr);
    // Forgets what colunasConhecidas learned (the connection was made again).
    void esquecerColunas() { m_colunasConhecidas.clear(); }

    // Text the provider gives to a row that no longer matches what was read.
    static QString textoRegistroAlterado();

  private:
    // What the last fill learned of each column of its table.
    struct ColunaLida {
        QString nome;   // as the query names it
        QString campo;  // the in-memory table's field (a repeated name gets a suffix)
        QString origem; // table the column came from; empty for an expression
        TipoCampo tipo = TipoCampo::Texto;
        int escala = 0;
        int conjunto = 0;
    };

    void descrever(const QSqlQuery &q, QList<ColunaLida> &colunas, QList<DefCampo> &defs) const;

    // The fields of the in-memory table that go to the update table, with their columns, and the fields
    // that find a row; an error (as a failed row's text) when they cannot be worked out.
    struct Mapa {
        int campo;
        ColunaBanco coluna;
    };
    struct Destino {
        QString tabela; // as the database names it
        QList<Mapa> mapa;
        QList<Mapa> chave;
        QSqlError erro;
    };
    Destino destino(const TabelaMemoria &tabela, const OpcoesAtualizacao &opcoes);

    // The open query of a reading in parts.
    struct Partes;

    QSqlDatabase m_banco;
    QSqlError m_erro;
    std::shared_ptr<Partes> m_partes;
    QList<ColunaLida> m_colunas;
    bool m_direta = false;
    bool m_reaproveitarLinhas = false;
    std::vector<TabelaMemoria::Linha> m_linhasLivres;
    QHash<QString, QList<ColunaBanco>> m_colunasConhecidas; // per table, upper case
};
