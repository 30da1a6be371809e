#pragma once

#include <QString>

// A screen running the user's work: the generator form (a load: it stops after the file it is writing),
// the LRF form (its files, the same way), the spreadsheet import (a conversion: nothing is written; the merge
// of a unified file cannot be stopped). The main window consults it:
//  - before it closes a work area that the user did not close through the work itself (another menu item,
//    "Sair", the work area's or the window's close box): the work area is shown again and the question is
//    asked (confirmarInterrupcao); "Não" keeps the work and the work area, "Sim" hands the close on, and the
//    screen stops its work as its own "Cancelar" does. The import asks the same in its own close (Esc, its
//    close box), being a dialog and not a work area;
//  - before a button of its group bar opens a screen or another program, which would hold the work still
//    (a modal screen runs inside the work's own event processing) or change what the work reads: the click
//    is refused with the work's notice (avisoEmAndamento);
//  - before it answers the desktop session's save request (a plain save or the one before the session ends),
//    for the work area and for every dialog on screen: such work goes on, and the session is asked not to end
//    yet.
class TrabalhoEmAndamento
{
  public:
    virtual ~TrabalhoEmAndamento() = default;
    virtual bool trabalhoEmAndamento() const = 0;
    // What runs, in the program's words, as the first line of its messages: "A geração dos arquivos XML está
    // em andamento."
    virtual QString avisoEmAndamento() const = 0;
    // The question asked before a close stops the work; "Sim" stops it. Empty: the work cannot be stopped,
    // and a close waits for its end without a question.
    virtual QString perguntaAoInterromper() const { return {}; }
};

// Whether a close may stop the work: true when none runs, when it asks no question, for a stop from outside
// (a stop signal, the session's end: nothing is asked, and one that arrives while the question is open
// cancels the box and stops the work all the same) and when the user answers "Sim" ("Não" the default). A
// second close while the question is open is refused.
bool confirmarInterrupcao(const TrabalhoEmAndamento &trabalho);

// The refusal of an action that the running work does not allow: the work's notice and what to do, in a
// warning box. Asked for from inside the work's event processing (a click on the main window's bar), the box
// opens beside the work and holds nothing (AvisosSemEspera.h).
void recusarDuranteTrabalho(const TrabalhoEmAndamento &trabalho);
