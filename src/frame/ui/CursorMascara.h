#pragma once

#include <QObject>

class QLineEdit;

// The cursor of a field with an input mask ("__/____"): when the field takes the focus, and when a click
// lands beyond what was typed, the cursor goes to the first place not yet typed, so that the digits the
// user types next fill the mask from there instead of being dropped past its end. A click inside what was
// typed stays where it landed (to correct a digit), and a full field keeps Qt's own behaviour.
//
// CursorMascara::instalar(edit) is enough; it lives as a child of the field and follows its mask, also
// one set or changed later.
class CursorMascara : public QObject
{
    Q_OBJECT

  public:
    static void instalar(QLineEdit *edit);
    // The position of the first place of the mask not yet typed; -1 without a mask or with every place
    // typed.
    static int primeiraPosicaoVazia(const QLineEdit *edit);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

  private:
    explicit CursorMascara(QLineEdit *edit);
};
