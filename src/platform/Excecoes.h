#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// The kinds of error that the program-wide handler tells apart. Lower layers raise them; the handler
// (frame) turns each kind into its Portuguese message. ErroAplicacao (ErroAplicacao.h) stays the error
// that already carries a message for the user.

// A Firebird error. The Qt driver gives the SQLCODE as the native code and the engine's status lines
// joined by " - " as the database text; the ISC code of the first status line (the one that says what
// went wrong) is recovered from that line, whose wording the engine fixes for each code.
class ErroBanco : public std::runtime_error
{
  public:
    explicit ErroBanco(const QSqlError &erro);
    // For an error whose ISC code is known by other means (0: none).
    ErroBanco(const QSqlError &erro, long codigoIsc);

    const QSqlError &erroSql() const noexcept { return m_erro; }
    // ISC code of the first status line; 0 when it is not one the program knows.
    long codigoIsc() const noexcept { return m_codigoIsc; }
    // SQLCODE given by the driver (0 when the native code is not a number).
    int codigoSql() const noexcept;
    // The engine's status lines, one per line ("Column unknown\nVALOR\n..."); the driver's text when the
    // engine said nothing.
    QString mensagem() const;

    static long codigoIscDe(const QSqlError &erro);
    static QString mensagemDe(const QSqlError &erro);

  private:
    QSqlError m_erro;
    long m_codigoIsc = 0;
};

// An error of the in-memory tables and their providers (field, record, key and state errors, update and
// reconcile errors). The texts are the ones the handler's rules recognise ("Key violation", "Field 'X'
// not found", "Record/Key deleted", ...).
class ErroConjuntoDados : public std::runtime_error
{
  public:
    explicit ErroConjuntoDados(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const noexcept { return m_mensagem; }

  private:
    QString m_mensagem;
};

// A text that does not convert to the number or date asked for.
class ErroConversao : public std::runtime_error
{
  public:
    explicit ErroConversao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const noexcept { return m_mensagem; }

  private:
    QString m_mensagem;
};

// A broken internal assumption (an index out of range, a state that cannot occur): a bug, not a user
// error.
class ErroInterno : public std::logic_error
{
  public:
    explicit ErroInterno(const QString &mensagem)
        : std::logic_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const noexcept { return m_mensagem; }

  private:
    QString m_mensagem;
};
