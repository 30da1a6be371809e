#pragma once

// A work area that can be busy with work its close would stop (the generator form during a run: its close
// stops the run before the next file). The main window asks it before it answers the desktop session's
// request to end: such work goes on, and the session is asked not to end yet.
class TrabalhoEmAndamento
{
  public:
    virtual ~TrabalhoEmAndamento() = default;
    virtual bool trabalhoEmAndamento() const = 0;
};
