#pragma once

class QEvent;
class QWidget;

// A modal message box opens on its own, when the program reaches it, not when the user asks for it: the
// closing message of a load opens the moment the work ends, where the notice beside the work was (both are
// centred on the same window), its OK where the notice's OK was. A click, a Return or an Alt+F4 the user
// meant for the notice, or for the screen behind, and that arrives as the box opens, would answer a box
// nobody has read. So for a short moment after it is on screen the box takes no click, no key and no close
// request of the window manager (its title bar's close button, Alt+F4): they go nowhere, and the box stays
// open with its text to be read. The moment is the one the input was made at where the platform tells it (on
// X11, the time the server stamps every input with, against its clock when the box opened), so that an input
// made in the moment and read late, the program busy when it came, goes nowhere either, and one made after it
// answers the box however late it is read; elsewhere, the moment the program reads it. What the program
// itself does to a box (its buttons' click(), done, close(), the cancel of the modal windows at a stop from
// outside) is not input from the user and is never held.

// How long, from the moment it is on screen, a modal message box lets the user's clicks and keys go by: long
// enough for an input already on its way to arrive, short enough not to be noticed by one who reads the box.
inline constexpr int ESPERA_ENTRADA_CAIXA_MS = 400;

// Holds the user's clicks and keys (mouse buttons, keys, the buttons' Alt shortcuts) aimed at caixa or at any
// of its widgets, and the window manager's requests to close it, made from the moment it is shown until
// ESPERA_ENTRADA_CAIXA_MS later (or before it was shown). Call it before showing the box; the hold goes with
// the box.
void esperarAntesDaEntrada(QWidget *caixa);

// Whether the box takes the clicks and keys the user makes now: its moment after opening has passed, or it
// was never held.
bool caixaAceitaEntrada(const QWidget *caixa);

// A click or a key of the user: a mouse button pressed, released or double-clicked, a key pressed or released,
// or a button's Alt shortcut ("&Sim"), which reaches the button as a shortcut, not as a key. A touch that no
// widget takes comes as mouse buttons.
bool entradaDoUsuario(const QEvent *evento);
