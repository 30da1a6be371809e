#pragma once

#include <QString>

// A screen running the user's work, which its close stops: the generator form (a load: it stops after the
// file it is writing), the LRF form (its files, the same way), the spreadsheet import (a conversion or a
// merge: nothing is written). The main window asks it twice:
//  - before it closes a work area that the user did not close through the work itself (another menu item,
//    "Sair", the work area's or the window's close box): the work area is shown again and the question is
//    asked, "Não" the default; "Não" keeps the work and the work area, "Sim" hands the close on, and the
//    screen stops its work as its own "Cancelar" does. A stop from outside (a stop signal, the session's
//    end) asks nothing;
//  - before it answers the desktop session's request to end, for the work area and for every dialog on
//    screen: such work goes on, and the session is asked not to end yet.
class TrabalhoEmAndamento
{
  public:
    virtual ~TrabalhoEmAndamento() = default;
    virtual bool trabalhoEmAndamento() const = 0;
    // The question asked before a close stops the work, in the program's words; "Sim" stops it. A modal
    // dialog (the import), which nothing closes but its own buttons and a stop from outside, asks none.
    virtual QString perguntaAoInterromper() const { return {}; }
};
