#pragma once

#include <functional>

// "The program will be closed": the layers below the screens ask for it here (after a deadlock, a missing
// driver library, ...). By default the request quits the application's event loop as soon as it runs
// (queued, so a request made before the loop starts still ends it); the main window or a test may
// install another action.
void solicitarEncerramento();

// True once the end was asked for in this run.
bool encerramentoSolicitado();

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
