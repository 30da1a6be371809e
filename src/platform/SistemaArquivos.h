#pragma once

#include <QSaveFile>

#include <QString>

// The one way in to the file system for names that come from the suite's settings and from the
// system's own texts, which were written for Windows: "\" separates folders and a name matches a file
// whatever its letter case. Every call looks at the disk again (nothing is cached), so a file created or
// renamed by another program is seen at once.
namespace SistemaArquivos
{

// The text with every "\" turned into "/"; nothing else changes.
QString mapearSeparadores(const QString &caminhoWindows);

// The path on disk that the Windows-style name refers to: separators mapped and each existing component
// replaced by its name on disk, found without regard to case. The exact name wins; among names that
// differ only by case the first in code-unit order is taken, so the choice never changes between calls.
// From the first component that does not exist on, the rest is kept as given. A trailing separator stays.
QString caminhoReal(const QString &caminhoWindows);

bool existe(const QString &caminhoWindows);
bool existeArquivo(const QString &caminhoWindows);
bool existePasta(const QString &caminhoWindows);

// Creates the folder with every missing parent; true when it exists afterwards. On failure motivo (when
// given) receives the reason: a file standing where a folder of the path should be, a folder that refuses
// what is written in it (named, with the system's cause: no permission, a read-only disk), or the system's
// cause (motivoFalha: a name too long, no room on the disk, ...).
bool criarPastas(const QString &caminhoWindows, QString *motivo = nullptr);
// Whether the folder can be written in, made by criarPastas when missing, making nothing: every level that
// exists is a folder, and the folder itself, when it exists, or else the folder above the first level
// missing, lets this user make files in it (access(): root may, whatever the permission bits say). motivo
// as for criarPastas.
bool podeCriarPastas(const QString &caminhoWindows, QString *motivo = nullptr);
// Creates only the last level (the parent must exist); true when the folder exists afterwards. motivo as
// for criarPastas.
bool criarPasta(const QString &caminhoWindows, QString *motivo = nullptr);

// Copies a file; never replaces an existing destination (returns false then).
bool copiarArquivo(const QString &origem, const QString &destino);

// Replaces the file whole with dados: a temporary file in the same folder renamed over the old one. On
// failure the old file stays as it was and erro (when given) receives the reason (motivoFalha).
bool gravarArquivoInteiro(const QString &caminho, const QByteArray &dados, QString *erro = nullptr);
// Ends a QSaveFile: flush first, because Qt 6.4's commit() does not look at the result of its own last
// flush and would rename a cut file (disk full on the last bytes) over the target; then commit. On failure
// erro (when given) receives the reason, taken before cancelWriting() replaces the file's error text
// with its own ("Writing canceled by application").
bool confirmarGravacao(QSaveFile &f, QString *erro = nullptr);

// Writes all n bytes. A write cut short (the disk filled, or the size limit was reached, inside the block)
// leaves Qt without a cause ("Unknown error"): the rest is written again, which meets the cause at once and
// reports it. On failure motivo (when given) receives it (motivoFalha).
bool escreverTudo(QFileDevice &f, const char *dados, qint64 n, QString *motivo = nullptr);
// flush() with the same care: a flush cut short is tried once more for its cause. The file is failed
// either way: the caller cancels it.
bool descarregar(QFileDevice &f, QString *motivo = nullptr);

// The reason a file operation failed as the user reads it: the system's text of the common causes (no
// room on the disk, the file-size limit, the disk quota, a read-only disk, no permission, ...) said in
// Portuguese, with the system's own text after it in parentheses; any other text as it is.
QString motivoFalha(const QString &textoDoSistema);

// A write beyond the file-size limit of the process (ulimit -f) must fail and be reported, as a full disk
// is, instead of the signal ending the program with nothing said: each program calls this first.
void ignorarSinalLimiteArquivo();

// Folder of the program, ending in "/": the executable's folder unless a test has set another one.
QString pastaPrograma();
// Sets the folder returned by pastaPrograma(); an empty text goes back to the executable's folder.
void definirPastaPrograma(const QString &pasta);

// A path as the user reads it: every separator the host's own ("/" on Linux, "\\" on Windows); nothing
// else changes. What goes into settings files and packets is not passed through it.
QString caminhoExibido(const QString &caminho);
// A folder as the user reads it (caminhoExibido), ending in the host's separator; empty stays empty.
QString pastaExibida(const QString &pasta);

// pasta + nome with exactly one separator between them ("/" when pasta has none at its end).
QString juntar(const QString &pasta, const QString &nome);

// The folder ending in a separator: as it is when it ends in "/" or "\", otherwise with the separator the
// text already uses ("/" when it has "/" and no "\", else "\") added; empty stays empty.
QString comSeparadorFinal(const QString &pasta);

} // namespace SistemaArquivos
