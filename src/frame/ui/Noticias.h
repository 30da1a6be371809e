#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The release-notes window "Ultimas Alterações": a header band, the notes and "Fechar". It is meant to
// open as a maximised child of the main window's work area, which frees it once it closed; a window of its
// own frees itself when it closes. The main window keeps the button that would open it hidden and disabled.
class TFrmNoticias : public QWidget
{
    Q_OBJECT

  public:
    explicit TFrmNoticias(QWidget *parent = nullptr);

    QLabel *LabTitulo;
    QPlainTextEdit *Memo;
    QPushButton *BtnFechar;

    // The notes, as fixed text.
    static QString textoNoticias();
};
