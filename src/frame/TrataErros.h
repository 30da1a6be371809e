#pragma once

#include <QString>

// Installs the program-wide exception handler (AppException) once; later calls change nothing. The first
// lookup of the suite INI calls it.
void verificaAppException();

// Explains to the user the error text of a failed save or delete of a data-entry table: key violations,
// locks, structure errors, a database locked for maintenance. Several explanations may be shown for one
// text; a deadlock ends the program after its message. Always returns true.
bool Tratar_Erro(const QString &Msg);

// A line feed and the text of Msg from position I (counted from 1) up to and including the next double
// quote (to the end when there is none): the name of the constraint or check that failed.
QString RETORNA(const QString &Msg, int I);
