#pragma once

#include <QObject>
#include <QRect>
#include <QScrollArea>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// What keeps a window usable on the screen it opens on, whatever the fonts of the platform:
//
// - limitar(janela): the window no larger than the screen's free area (less the title bar and borders)
//   and inside it, centred where it had to move; a window whose content cannot shrink that far gets its
//   content in a scroll area, so that nothing is out of reach;
// - instalar(): every dialog of the program is limited when it is shown (the application watches the
//   windows being shown; the program installs it at start-up, and a test that opens windows may too);
// - quebrarLegenda(rotulo): a caption longer than a field's usual caption breaks into lines instead of
//   widening its column;
// - larguraCampo(edit, caracteres): an edit field wide enough for the characters its field shows.
class AjusteTela : public QObject
{
    Q_OBJECT

  public:
    static void instalar();
    static void limitar(QWidget *janela);
    // The free area of the screen the window is on (its parent's screen before it is shown).
    static QRect areaLivre(const QWidget *janela);

    // Width, in average characters, beyond which a caption breaks into lines.
    static constexpr int CARACTERES_LEGENDA = 30;
    static void quebrarLegenda(QLabel *rotulo, int caracteres = CARACTERES_LEGENDA);

    // Width, in characters, up to which an edit field asks for the width of its whole field; a longer
    // text still gets that much and grows with the window.
    static constexpr int CARACTERES_CAMPO = 30;
    // The pixels an edit field needs to show so many digits ("0"), frame and margins included.
    static int larguraPara(const QLineEdit *edit, int caracteres);
    // Gives the field the width of its characters (at most CARACTERES_CAMPO of them) as its minimum;
    // a field of a few characters does not grow beyond them.
    static void larguraCampo(QLineEdit *edit, int caracteres);
    // A list whose items are long shows CARACTERES_CAMPO characters of them, and opens as wide as its
    // longest item.
    static void larguraLista(QComboBox *combo);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    using QObject::QObject;
};

// A scroll area that asks for its content's whole size: where the window has room nothing scrolls, where
// the screen is too small the content scrolls instead of pushing the rest of the window off the screen.
// Without a frame, and transparent, it looks like the panel it holds.
class AreaRolagem : public QScrollArea
{
    Q_OBJECT

  public:
    explicit AreaRolagem(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Wide enough for the content; as short as a few of its lines.
    QSize minimumSizeHint() const override;
};
