#include "EsperaEntradaCaixa.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace
{

// The box's dynamic property while its clicks and keys are held.
constexpr const char *PROPRIEDADE_ESPERA = "esperaEntrada";

// Watches every event of the program while the box's moment lasts: a click goes to the widget under the
// pointer and a key to the focused one, the box's buttons, before the box sees them.
class EsperaEntrada : public QObject
{
  public:
    explicit EsperaEntrada(QWidget *caixa) : QObject(caixa), m_caixa(caixa)
    {
        m_caixa->setProperty(PROPRIEDADE_ESPERA, true);
        m_relogio.setSingleShot(true);
        m_relogio.setInterval(ESPERA_ENTRADA_CAIXA_MS);
        QObject::connect(&m_relogio, &QTimer::timeout, this, [this] { liberar(); });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EsperaEntrada() override
    {
        if (QCoreApplication *programa = QCoreApplication::instance())
            programa->removeEventFilter(this);
    }
    EsperaEntrada(const EsperaEntrada &) = delete;
    EsperaEntrada &operator=(const EsperaEntrada &) = delete;

  protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Counted from the moment the box is on screen, the moment the user can first see it.
        if (objeto == m_caixa && evento->type() == QEvent::Show) {
            m_relogio.start();
            return false;
        }
        if (!entradaDoUsuario(evento) || !objeto->isWidgetType())
            return false;
        const auto *w = static_cast<const QWidget *>(objeto);
        return w == m_caixa || m_caixa->isAncestorOf(w);
    }

  private:
    void liberar()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        m_caixa->setProperty(PROPRIEDADE_ESPERA, QVariant());
        deleteLater();
    }

    QWidget *m_caixa;
    QTimer m_relogio;
};

} // namespace

void esperarAntesDaEntrada(QWidget *caixa)
{
    new EsperaEntrada(caixa);
}

bool entradaDoUsuario(const QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

bool caixaAceitaEntrada(const QWidget *caixa)
{
    return !caixa->property(PROPRIEDADE_ESPERA).toBool();
}
