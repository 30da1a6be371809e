#pragma once

#include <QString>

#include <exception>
#include <functional>

class ErroBanco;

// The program-wide exception handler: every exception that no code handled reaches AppException, which
// shows it to the user in Portuguese. It never logs and never lets an exception of its own escape.

// Where the structure-error messages send the user for the table definitions. The maker's address is
// not part of this program; installations that have one put it here.
extern const QString SITE_SUPORTE;
// Whom the user is told to contact when the database reports corruption.
extern const QString CONTATO_SUPORTE;

// Shows the exception by its kind: Firebird error with an ISC code (TrataErroIB), dataset error (the
// rules for the in-memory tables), conversion error, internal error, anything else (general rules).
void AppException(const std::exception &E);
// The same for what a catch (...) caught; an exception that is not a std::exception gets the general box.
void AppException(std::exception_ptr E);

// What AppException shows for E, as text (several boxes one after the other, a blank line between them),
// without showing it and without the reconnection that follows a lost connection: for the programs
// without screens, which say a failure on the console in the words the program with windows uses.
QString textoDaExcecao(const std::exception &E);

// Box for the ISC code of E; a code the table does not know gets the general rules with E's message.
void TrataErroIB(const ErroBanco &E);

// The rules for errors of the in-memory tables and their providers, on the error's message.
void tratarErroConjuntoDados(const QString &mensagem);
// The rules for every other error, on its message.
void tratarErroGeral(const QString &mensagem);

// The handler the application's event dispatch calls for an exception that escaped an event (the main
// window's QApplication::notify passes std::current_exception()). Before verificaAppException has
// installed AppException, the exception's text is shown as a plain error box.
void tratarExcecaoNaoTratada(std::exception_ptr E);
// Installs AppException as that handler. Returns false when it was already installed.
bool instalarAppException();
bool appExceptionInstalado();

// Closes and reopens the shared connection after a connection failure (the data module's reconnect).
// Replaceable so that tests can watch it; an empty function restores the default. Returns the previous.
std::function<void()> definirAcaoReconectar(std::function<void()> acao);
