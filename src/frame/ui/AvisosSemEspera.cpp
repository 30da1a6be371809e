#include "AvisosSemEspera.h"

#include "ProcessamentoEventos.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace
{

// A notice opened and not yet freed, with the work it belongs to.
struct Aviso {
    QPointer<QMessageBox> caixa;
    // The number of the innermost work running when it opened (AvisosDoTrabalho); 0: none.
    quint64 trabalho = 0;
};

// The notices opened and not yet freed, the oldest first.
QList<Aviso> &avisos()
{
    static QList<Aviso> lista;
    lista.removeIf([](const Aviso &a) { return !a.caixa; });
    return lista;
}

// The works running, the innermost last, by their numbers; numbers grow with each work, so that the works
// started while one runs (the ones inside it) have greater numbers.
QList<quint64> &trabalhos()
{
    static QList<quint64> lista;
    return lista;
}

quint64 proximoTrabalho()
{
    static quint64 ultimo = 0;
    return ++ultimo;
}

bool ehAviso(const QWidget *janela)
{
    for (const Aviso &a : avisos())
        if (a.caixa == janela)
            return true;
    return false;
}

// Closes a notice as its OK does; one that refuses (none should) is hidden and freed all the same.
void fechar(const QPointer<QMessageBox> &caixa)
{
    if (!caixa)
        return; // freed with the window of one closed before it
    caixa->close();
    if (caixa && caixa->isVisible()) {
        caixa->hide();
        caixa->deleteLater();
    }
}

// Closes the notices that belong to the work of that number or to the works inside it.
void fecharAvisosDesde(quint64 trabalho)
{
    QList<QPointer<QMessageBox>> doTrabalho;
    for (const Aviso &a : avisos())
        if (a.trabalho >= trabalho)
            doTrabalho << a.caixa;
    for (const QPointer<QMessageBox> &caixa : std::as_const(doTrabalho))
        fechar(caixa);
}

} // namespace

bool avisoSemEspera()
{
    return ProcessamentoEventos::emCurso() > 0;
}

QMessageBox *avisoSemEsperaAberto(const QString &texto)
{
    for (const Aviso &a : avisos())
        if (a.caixa->isVisible() && a.caixa->text() == texto)
            return a.caixa;
    return nullptr;
}

void abrirAvisoSemEspera(QMessageBox *caixa)
{
    // A message box is modal from its construction; as a notice it leaves the other windows free, and its
    // OK, its close box or Esc close and free it.
    caixa->setWindowModality(Qt::NonModal);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    avisos().append({caixa, trabalhos().isEmpty() ? 0 : trabalhos().constLast()});
    caixa->show();
}

void trazerAvisoParaFrente(QMessageBox *caixa)
{
    caixa->raise();
    caixa->activateWindow();
}

QList<QMessageBox *> avisosSemEsperaAbertos()
{
    QList<QMessageBox *> r;
    for (const Aviso &a : avisos())
        if (a.caixa->isVisible())
            r << a.caixa.data();
    return r;
}

void fecharAvisosSemEspera()
{
    QList<QPointer<QMessageBox>> abertos;
    for (const Aviso &a : avisos())
        abertos << a.caixa;
    for (const QPointer<QMessageBox> &caixa : std::as_const(abertos))
        fechar(caixa);
}

AvisosDoTrabalho::AvisosDoTrabalho() : m_trabalho(proximoTrabalho())
{
    trabalhos().append(m_trabalho);
}

AvisosDoTrabalho::~AvisosDoTrabalho()
{
    trabalhos().removeOne(m_trabalho);
    fecharAvisosDesde(m_trabalho);
}

void AvisosDoTrabalho::fecharAvisos()
{
    fecharAvisosDesde(m_trabalho);
}

QWidget *donoDaCaixa(bool aviso)
{
    QWidget *dono = QApplication::activeWindow();
    while (dono && ehAviso(dono))
        dono = dono->parentWidget() ? dono->parentWidget()->window() : nullptr;
    if (dono || !aviso)
        return dono;
    // No window of the program active (the user working in another program while the work runs).
    QWidget *qualquer = nullptr;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (!janela->isVisible() || ehAviso(janela) || janela->windowType() == Qt::ToolTip ||
            janela->windowType() == Qt::Popup || janela->windowType() == Qt::Tool)
            continue;
        if (qobject_cast<QMainWindow *>(janela))
            return janela;
        if (!qualquer)
            qualquer = janela;
    }
    return qualquer;
}
