#pragma once

#include <QList>
#include <QtGlobal>

class QMessageBox;
class QString;
class QWidget;

// The message boxes that only inform (one OK button, no answer to wait for) asked for while the program is
// inside a screen's work that lets the window's events run (Aplicacao::processarEventos: a load, the LRF
// files, a spreadsheet import). The click or key that asks for such a box reaches the window from inside the
// work, and a modal box would run its event loop there: the work would stand still until someone pressed OK,
// and a box that tells the user to wait for the work would have them wait for ever. Such a box opens beside
// the work instead, as a notice: not modal, freed when it is closed, its caller going on at once as after OK;
// the work goes on while it is open. The same text already open as a notice is brought to the front instead
// of a second copy. Questions (more than one button) are answered first, modal as everywhere else.
//
// A notice belongs to a window of the program (it goes with that window and never keeps the program
// running on its own), never to another notice; a stop from outside closes every window, the notices with
// them, and the program's cancel of the modal windows (Aplicacao::fecharJanelasModais) closes them too.
//
// A notice also belongs to the work it was opened beside (AvisosDoTrabalho), and goes when that work ends:
// what it says ("the load is running, wait for its end", the page the browser did not open while it ran)
// would otherwise stay on screen over a work that no longer runs.

// Whether a message box with only an OK button asked for now opens as a notice: the program is inside a
// screen's work letting the window's events run.
bool avisoSemEspera();

// The notice on screen that shows this text (as the box shows it, "\r" already turned into line breaks);
// nullptr when none does.
QMessageBox *avisoSemEsperaAberto(const QString &texto);

// Shows caixa, a message box built with its parent (donoDaCaixa) and its single OK button and not shown yet,
// as a notice: not modal, freed when closed. It belongs to the innermost work running (AvisosDoTrabalho), or
// to none, outside every work; brought to the front again later, it stays the one it first belonged to.
void abrirAvisoSemEspera(QMessageBox *caixa);

// Brings a notice on screen to the front, with the keyboard focus.
void trazerAvisoParaFrente(QMessageBox *caixa);

// The notices on screen, the oldest first.
QList<QMessageBox *> avisosSemEsperaAbertos();

// Closes every notice on screen, as its OK does.
void fecharAvisosSemEspera();

// The window a message box belongs to: the active window, or the window of the notice that is active (a box
// never belongs to a notice, which goes as soon as it is read). A notice asked for with no window of the
// program active belongs to the program's main window on screen (or, without one, to any window of the
// program on screen), so that it goes with the program's windows; a modal box then belongs to none.
QWidget *donoDaCaixa(bool aviso);

// Held by a screen's work that lets the window's events run (a load, the LRF portal files, a spreadsheet
// import, a loop over a grid's rows) for as long as it runs: the notices opened meanwhile are the work's, and
// close when the object goes, however the work ends (its last step done, cancelled, an exception that leaves
// it, its window or the program closed while it ran). A work held inside another has its own notices, which
// go with it; the outer work's stay until the outer ends. A notice opened outside every work stays until it
// is read.
class AvisosDoTrabalho
{
  public:
    AvisosDoTrabalho();
    ~AvisosDoTrabalho();
    AvisosDoTrabalho(const AvisosDoTrabalho &) = delete;
    AvisosDoTrabalho &operator=(const AvisosDoTrabalho &) = delete;

    // Closes the notices opened so far in this work and in the works inside it, as their OK does: the work
    // has stopped, and its closing message is about to say how it ended. The work still holds the object, and
    // the notices opened from now on go at its end.
    void fecharAvisos();

  private:
    quint64 m_trabalho;
};
