#pragma once

#include <QString>

class ErroBanco;

// Installs the program-wide exception handler (AppException) once; later calls change nothing. The first
// lookup of the suite INI calls it.
void verificaAppException();

// Explains to the user the error text of a failed save or delete of a data-entry table: key violations,
// locks, structure errors, a database locked for maintenance. Several explanations may be shown for one
// text; a deadlock ends the program after its message. A text none of them explains is shown as it is, or
// as explicarFalhaBanco words it when it is one of the engine's failures. Always returns true.
bool Tratar_Erro(const QString &Msg);

// A line feed and the text of Msg from position I (counted from 1) up to and including the next double
// quote (to the end when there is none): the name of the constraint or check that failed.
QString RETORNA(const QString &Msg, int I);

// What a failure of the database engine means to the user, for the failures the engine words only in its
// own terms: the database in use by another program of this computer, a file that is not a database of
// the suite (random bytes, an empty or cut file, a database of another engine version), a database file
// the engine may only read (read-only file or disk), a file of the database that the engine could not read
// or write (the system's cause said as the packets say it), a database the administrator shut down or is
// shutting down, a privilege of SQL the program's user lacks on a table, exception, procedure, generator or
// other object (which privilege, on which object, and that the database administrator grants it). Empty for
// any other text, which the caller shows as it has always shown it.
QString causaFalhaBanco(const QString &textoDoBanco);
// causaFalhaBanco followed by the engine's own text as the detail; empty when the cause is not one of
// those, and for a text that this function gave already.
QString explicarFalhaBanco(const QString &textoDoBanco);
// Whether the engine refused a write because another connection holds the row (lock or update conflict,
// deadlock, lock time-out): the one case in which "in use at another station" is the cause.
bool conflitoDeGravacao(long codigoIsc);

// A write the database refused, as the generation log tells it.
struct RecusaGravacao {
    // The Portuguese cause followed by the engine's text in parentheses, or the engine's text alone (its
    // lines joined by " - "); empty for a conflict.
    QString causa;
    // Another connection holds the row (conflitoDeGravacao): trying again once it is free may do.
    bool conflito = false;
};
RecusaGravacao recusaGravacao(const ErroBanco &e);
