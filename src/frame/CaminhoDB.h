#pragma once

#include <QString>

// Folders and database locations of the VORN suite, all taken from the suite INI (VORN.INI, section
// [VORN]). Nothing is kept between calls: every call reads the INI again, so a change made by the
// configuration screens or by another program of the suite is seen at once.

// Value of an environment variable; empty when it is not set.
QString GetEnvVarValue(const QString &nome);

// Folder (ending with a separator) that holds the INI arqIni: the program's folder, or the per-user copy
// under %APPDATA%\Vantrel\VORN_8\ when [VORN] TERMINAL_SERVICES is "S". The per-user copy is made from
// the program's folder when it is missing and never overwritten afterwards.
QString camIniUsuario(const QString &arqIni, bool substituir);

// The suite INI on disk: camIniUsuario("VORN.INI", false) + "vorn.ini", found without regard to case.
QString arquivoIniSuite();

// A key of section [VORN] of the suite INI.
QString lerIniVorn(const QString &chave, const QString &padrao = QString());

// Folder or database location for a path code ("D" data folder of the exercise, "B" database location,
// "TD"/"TB" TOLVEX folder, "RTM" report layouts, and the other codes of the suite). Folders taken from the
// INI keep their text (separators included); some codes create their folder and throw ErroAplicacao
// ("Não é possível criar o diretório: ...") when they cannot. An unknown code in server mode gives "".
QString CaminhoDB(const QString &Tipo);
