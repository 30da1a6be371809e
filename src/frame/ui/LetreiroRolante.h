#pragma once

#include <QLabel>

class QTimer;

// A status-bar pane whose text scrolls from right to left without end.
class LetreiroRolante : public QLabel
{
    Q_OBJECT

  public:
    explicit LetreiroRolante(const QString &texto, QWidget *parent = nullptr);

    QString texto() const { return m_texto; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    void avancar();

    QString m_texto;
    int m_posicao = 0;
    QTimer *m_timer;
};
