#pragma once

#include <QLabel>

// The description a lookup shows beside its field (the name of the entity, the revenue, the council):
// it takes the room the row leaves and never asks for more, so that a long description neither widens
// the window nor squeezes the captions and fields beside it while the user types. A description longer
// than its room ends in "…", with the whole text as its tool tip.
class RotuloDescricao : public QLabel
{
    Q_OBJECT

  public:
    explicit RotuloDescricao(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
};
