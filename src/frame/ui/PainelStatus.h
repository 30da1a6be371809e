#pragma once

#include <QLabel>

// A status-bar pane that gives way when the window is narrow: it asks for the width of its text but
// settles for a minimum of a few characters, and then cuts its text with "…" and shows it whole as its
// tool tip.
class PainelStatus : public QLabel
{
    Q_OBJECT

  public:
    explicit PainelStatus(int caracteresMinimos, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as the pane shows it now (cut or whole).
    QString textoMostrado() const;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    int m_caracteresMinimos;
};
