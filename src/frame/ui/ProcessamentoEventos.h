#pragma once

// One call of Aplicacao::processarEventos running: the code of a screen that works on the program's thread
// (a load, the LRF portal files, a spreadsheet import) is on the stack, letting the window's events run.
// Aplicacao::processarEventos holds one while the events run. Kept apart from the application object so that
// what depends on it (the notices beside a work, AvisosSemEspera.h) stands below that object.
class ProcessamentoEventos
{
  public:
    ProcessamentoEventos();
    ~ProcessamentoEventos();
    ProcessamentoEventos(const ProcessamentoEventos &) = delete;
    ProcessamentoEventos &operator=(const ProcessamentoEventos &) = delete;

    // How many are running in the calling thread now, nested ones included.
    static int emCurso();
};
