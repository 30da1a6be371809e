#pragma once

#include <functional>

// "The program will be closed": the layers below the screens ask for it here (after a deadlock, a missing
// driver library, ...). By default the request quits the application's event loop as soon as it runs
// (queued, so a request made before the loop starts still ends it); the main window or a test may
// install another action.
// codigo is the program's exit code: a request made after a failure (the database could not be opened)
// gives a non-zero one; the highest code asked for in the run wins.
void solicitarEncerramento(int codigo = 0);

// True once the end was asked for in this run.
bool encerramentoSolicitado();
// The end asked from outside the program (a stop signal, the session manager ending the session): the same
// request, after which nothing may wait for a person any more (messages go to standard error, questions are
// not asked).
void solicitarEncerramentoExterno();
bool encerramentoExterno();
// The exit code the requests asked for (0 when none asked for another).
int codigoEncerramento();

// Installs the action run by each request (an empty function restores the default). Returns the previous.
std::function<void()> definirAcaoEncerramento(std::function<void()> acao);

// Installs an action for the lifetime of a scope and forgets earlier requests (tests).
class AcaoEncerramentoNoEscopo
{
  public:
    explicit AcaoEncerramentoNoEscopo(std::function<void()> acao);
    ~AcaoEncerramentoNoEscopo();
    AcaoEncerramentoNoEscopo(const AcaoEncerramentoNoEscopo &) = delete;
    AcaoEncerramentoNoEscopo &operator=(const AcaoEncerramentoNoEscopo &) = delete;

  private:
    std::function<void()> m_anterior;
};
