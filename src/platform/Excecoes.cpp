#include "Excecoes.h"

#include <QStringList>

namespace
{

// First status line of the Firebird errors the program translates, as the engine words it, with its ISC
// code. A text that takes arguments is compared up to the first one; sqlcode, when not 0, must also be
// the driver's native code (for texts too short to tell apart alone).
struct TextoIsc {
    long codigo;
    const char *texto;
    bool inicio; // true: the line starts with texto (arguments follow); false: the line is texto
    int sqlcode;
};

const TextoIsc TEXTOS_ISC[] = {
    {335544321, "arithmetic exception, numeric overflow, or string truncation", false, 0},
    {335544324, "invalid database handle (no active connection)", false, 0},
    {335544336, "deadlock", false, 0},
    {335544344, "I/O error during \"", true, 0},
    {335544345, "lock conflict on no wait transaction", false, 0},
    {335544346, "corrupt system table", false, 0},
    {335544347, "validation error for column ", true, 0},
    {335544349, "attempt to store duplicate value (visible to active transactions) in unique index \"", true,
     0},
    // The privilege refused, the object's kind and its name follow ("USAGE access to EXCEPTION E_X").
    {335544352, "no permission for ", true, 0},
    {335544363, "no transaction for request", false, 0},
    {335544375, "unavailable database", false, 0},
    {335544402, "internal error", false, 0},
    // 335544415 has the same wording; the corruption text of 335544404 is the one that fits it.
    {335544404, "database corrupted", false, 0},
    {335544451, "update conflicts with concurrent update", false, 0},
    {335544466, "violation of FOREIGN KEY constraint \"", true, 0},
    {335544472, "Your user name and password are not defined.", true, 0},
    {335544510, "lock time-out on wait transaction", false, 0},
    {335544517, "exception ", true, -836},
    {335544531, "Column used in a PRIMARY constraint must be NOT NULL.", false, 0},
    {335544558, "Operation violates CHECK constraint ", true, 0},
    {335544569, "Dynamic SQL Error", false, 0},
    {335544665, "violation of PRIMARY or UNIQUE KEY constraint \"", true, 0},
    {335544676, "sort error: not enough memory", false, 0},
    {335544706, "The specified name was not found in the hosts file or Domain Name Services.", false, 0},
    {335544721, "Unable to complete network request to host \"", true, 0},
    {335544722, "Failed to establish a connection.", false, 0},
    {335544726, "Error reading data from the connection.", false, 0},
    {335544741, "connection lost to database", false, 0},
    {335544751, "The network protocol specified is invalid", false, 0},
    {335544753, "The user name specified was not found in the security database", false, 0},
    {335544754, "An error occurred while attempting to add the user.", false, 0},
    {335544755, "An error occurred while attempting to modify the user record.", false, 0},
    {335544756, "An error occurred while attempting to delete the user record.", false, 0},
    {335544856, "connection shutdown", false, 0},
};

// The driver joins the engine's status lines with " - ".
QStringList linhasDoBanco(const QSqlError &erro)
{
    const QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty())
        return {};
    return texto.split(QStringLiteral(" - "));
}

int sqlcodeDe(const QSqlError &erro)
{
    bool ok = false;
    const int n = erro.nativeErrorCode().trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

ErroBanco::ErroBanco(const QSqlError &erro) : ErroBanco(erro, codigoIscDe(erro)) {}

ErroBanco::ErroBanco(const QSqlError &erro, long codigoIsc)
    : std::runtime_error(mensagemDe(erro).toStdString()), m_erro(erro), m_codigoIsc(codigoIsc)
{
}

int ErroBanco::codigoSql() const noexcept
{
    return sqlcodeDe(m_erro);
}

QString ErroBanco::mensagem() const
{
    return mensagemDe(m_erro);
}

long ErroBanco::codigoIscDe(const QSqlError &erro)
{
    // Firebird reports negative SQLCODEs; anything else did not come from the engine.
    const int sqlcode = sqlcodeDe(erro);
    if (sqlcode >= 0)
        return 0;
    const QStringList linhas = linhasDoBanco(erro);
    if (linhas.isEmpty())
        return 0;
    const QString &primeira = linhas.first();
    for (const TextoIsc &t : TEXTOS_ISC) {
        if (t.sqlcode != 0 && t.sqlcode != sqlcode)
            continue;
        const QString texto = QString::fromLatin1(t.texto);
        if (t.inicio ? primeira.startsWith(texto) : primeira == texto)
            return t.codigo;
    }
    return 0;
}

QString ErroBanco::mensagemDe(const QSqlError &erro)
{
    const QStringList linhas = linhasDoBanco(erro);
    if (!linhas.isEmpty())
        return linhas.join(QLatin1Char('\n'));
    return erro.driverText();
}
