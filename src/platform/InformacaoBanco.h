#pragma once

#include <QSqlDatabase>

#include <optional>

// What the Firebird client library tells of an open QIBASE connection, asked of the attachment itself: no
// statement and no transaction, so the answer costs one round trip and touches nothing in the database.
namespace InformacaoBanco
{

// Whether the database is in the engine's read-only mode (gfix -mode read_only): it attaches as any other
// and then refuses every write. nullopt when db is not an open QIBASE connection or the engine gave no
// answer.
std::optional<bool> somenteLeitura(const QSqlDatabase &db);

// The attachment's number in the engine's monitoring tables (MON$ATTACHMENT_ID, CURRENT_CONNECTION).
// nullopt when db is not an open QIBASE connection or the engine gave no answer.
std::optional<qint64> numeroAnexo(const QSqlDatabase &db);

} // namespace InformacaoBanco
