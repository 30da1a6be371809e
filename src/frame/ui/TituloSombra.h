#pragma once

#include <QWidget>

// A title drawn twice, black and then white a few pixels up and left of it, so that it stands out on the
// top band with a shadow.
class TituloSombra : public QWidget
{
    Q_OBJECT

  public:
    explicit TituloSombra(const QString &texto, QWidget *parent = nullptr);

    QString texto() const { return m_texto; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QString m_texto;
    static constexpr int DESLOCAMENTO = 3;
};
