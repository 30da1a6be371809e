// A synthetic exercise database of a large municipality, built from the project's own db/ schema and
// demonstration rows: db/criar_banco.sh --demo --instalacao, then the rows of entity 1 in the large tables
// (journal, commitments, liquidations, payments, revenue entries, persons and firms, procurement processes
// and their items, contracts, assets) are copied until each table holds its share of a year, and the
// entities 3 to 8 are added beside 1 and 2.
//
// escala 1 gives the sizes of a state capital for entity 1 (2,000,000 journal lines a year, 150,000
// commitments, ...); the other entities together hold about as much again. 0.001 is a quick run.
// The same escala and semente always give the same database.
//
// How the copies stay consistent: every copied row has a copy number K (0 for the demonstration row).
// The key columns of a "domain" (the commitment numbers, the payment orders, the persons, ...) hold
// "original key + copy number × M", M being above every original key of the domain, so a liquidation of
// copy K points at the commitment of copy K (modulo the commitments' copy count). Copies double per
// statement (INSERT ... SELECT of the copies 0..p-1 as p..2p-1), so even millions of rows take a few dozen
// statements. The copy number also gives the row's month (K/2 mod 12, shifted by the seed) and its entity
// (even K entity 1, odd K entities 2 to 8); copy counts are multiples of 24, so a row and the rows it
// points at fall in the same month and entity. One copy in a hundred (chosen by the seed) loses a value a
// check of the load looks at, so the load writes log entries as well as files.

#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// Fills the open database, which holds the schema and the demonstration rows (db/criar_banco.sh --demo),
// as described above, in its own transactions. progresso, when given, receives a line per table. False
// with *erro set (the statement and the database's text) when a statement fails; the copies of the tables
// done before stay.
bool gerarMunicipioSintetico(const QSqlDatabase &banco, double escala, int semente, QString *erro,
                             const std::function<void(const QString &)> &progresso = {});
