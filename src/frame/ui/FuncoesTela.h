#pragma once

#include "Notificador.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QObject;
class QTableView;
class QWidget;
class ModeloTabela;

// The screen routines of the helper unit: browse and edit state of a data-entry form, the message dialog
// with Portuguese button captions and the click-to-sort of grids.

// Dynamic properties the routines read on a form's widgets:
// - "tag" (int): the widget's tag. 99 keeps a field read-only in edit state, 2 inverts a button or a
//   grid, 55 inverts a grid's colour, 77 exempts a grid from Abilita.
// - "campo" (text): the field a widget shows. A widget with it is data-bound; one without it is a plain
//   control, which the state switch also clears (edits, memos) or unselects (combo boxes).
inline constexpr const char *PROPRIEDADE_TAG = "tag";
inline constexpr const char *PROPRIEDADE_CAMPO = "campo";

// The input mask of a date field: day, month and year, "_" in the places not typed.
inline const QString MASCARA_DATA = QStringLiteral("99/99/9999;_");

int tagDe(const QObject *objeto);
void definirTag(QObject *objeto, int tag);
bool ehCampoDeDados(const QObject *objeto);
void definirCampoDeDados(QObject *objeto, const QString &campo);

// The background colour of a field, as Desabilita and Abilita set it (CoresTela).
void definirCorCampo(QWidget *w, const QColor &cor);

// How Desabilita and Abilita treat a widget: the first kind it belongs to, in this order.
enum class TipoControle {
    Nenhum,          // untouched (containers are walked into)
    EditDados,       // QLineEdit with "campo"
    GrupoRadioDados, // QGroupBox with "campo" (a radio group)
    ComboDados,      // QComboBox with "campo" (lists and lookups)
    CaixaMarcacao,   // QCheckBox
    DataHora,        // QDateTimeEdit, QDateEdit, QTimeEdit
    NumeroDados,     // any other spin box with "campo"
    MemoDados,       // QTextEdit / QPlainTextEdit with "campo"
    Memo,            // QTextEdit / QPlainTextEdit
    EditMascara,     // QLineEdit with an input mask
    Edit,            // QLineEdit
    Combo,           // QComboBox
    BotaoRapido,     // QToolButton
    Grade,           // QTableView
    BotaoOkCancel,   // QPushButton named BtnOk or BtnCancel (any case)
    Botao,           // any other QPushButton
};
TipoControle tipoControle(const QWidget *w);

// Browse state: the record's fields read-only (grey), navigation buttons and grid working.
void Desabilita(QWidget *X);
// Edit state: the fields open (white), only BtnOk and BtnCancel working, the grid locked.
// Both walk the form's widgets in creation order (depth first); the inner parts of compound widgets
// (the edit of a spin box, the viewport of a grid) and Qt's own helper widgets are not visited, nor are
// other windows parented to the form.
void Abilita(QWidget *X);

// A message dialog with Portuguese button captions. The buttons appear in the system's fixed order
// (Sim, Não, OK, Cancelar, Abortar, Repetir, Ignorar, Todos, Não para Todos, Sim para Todos) whatever
// the order of AButtons; Captions replace the captions of the first ones in that order, each cut to 20
// characters. The caption is Titulo, or the type's title when Titulo is empty. The button DefButton
// becomes the focused, default one. Returns the button pressed (Cancelar when the dialog is closed
// otherwise). HelpCtx is kept for the callers' sake: the program has no help file.
// Asked for inside a screen's work that lets the window's events run (a load, the LRF files, a spreadsheet
// import: AvisosSemEspera.h), a box with only an OK button opens as a notice beside the work, not modal, and
// the call returns OK at once, the work going on while the notice is open (it closes when the work ends,
// AvisosDoTrabalho); the same text already open is brought to the front instead. A question (more than one
// button) is modal there too: it is answered first.
// A modal box takes no click, no key and no close of its title bar or Alt+F4 made in its first moment on
// screen (ESPERA_ENTRADA_CAIXA_MS, EsperaEntradaCaixa.h): they were meant for what was there before it
// opened. Once the program is ending at a request from outside (encerramentoExterno: a stop signal, the end
// of the desktop session) no dialog opens: nobody may be there to answer, and the program would wait for
// them. The caption and the text go to standard error and the call returns Cancelar, as for a dialog that the
// request closed.
Botao ShowMessageEspecial(const QString &Msg, TipoMensagem AType, const QList<Botao> &AButtons,
                          const QString &Titulo, const QStringList &Captions, int HelpCtx, Botao DefButton);
// The caption of a button as the dialogs show it ("&Sim", "&Não", "OK", ...); Sim and Não answer to
// Alt+S and Alt+N.
QString legendaBotao(Botao b);

// The colours of a title band, painted from left to right.
struct DegradeTitulo {
    QColor inicio;
    QColor fim;
};

// The bold, centred title label at the top of a work area (object name "LblTitulo"). With a gradient the
// label is a band: the gradient fills it and the text is white.
QLabel *criarTitulo(const QString &texto, QWidget *pai, const std::optional<DegradeTitulo> &degrade = {});

// Sorts the grid's table by the field of the clicked column: a first click ascending, a click on the same
// column again toggles descending and ascending; then the first record becomes current. Nothing happens
// when the model has no open table.
void ORDENA_GRID(ModeloTabela *modelo, int coluna);
void ORDENA_GRID(QTableView *grade, int coluna);
