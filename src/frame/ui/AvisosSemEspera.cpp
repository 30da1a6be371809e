#include "AvisosSemEspera.h"

#include "ProcessamentoEventos.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace
{

// The notices opened and not yet freed, the oldest first.
QList<QPointer<QMessageBox>> &avisos()
{
    static QList<QPointer<QMessageBox>> lista;
    lista.removeAll(QPointer<QMessageBox>());
    return lista;
}

bool ehAviso(const QWidget *janela)
{
    for (const QPointer<QMessageBox> &a : avisos())
        if (a == janela)
            return true;
    return false;
}

} // namespace

bool avisoSemEspera()
{
    return ProcessamentoEventos::emCurso() > 0;
}

QMessageBox *avisoSemEsperaAberto(const QString &texto)
{
    for (const QPointer<QMessageBox> &a : avisos())
        if (a->isVisible() && a->text() == texto)
            return a;
    return nullptr;
}

void abrirAvisoSemEspera(QMessageBox *caixa)
{
    // A message box is modal from its construction; as a notice it leaves the other windows free, and its
    // OK, its close box or Esc close and free it.
    caixa->setWindowModality(Qt::NonModal);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    avisos().append(caixa);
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
    for (const QPointer<QMessageBox> &a : avisos())
        if (a->isVisible())
            r << a.data();
    return r;
}

void fecharAvisosSemEspera()
{
    const QList<QPointer<QMessageBox>> abertos = avisos();
    for (const QPointer<QMessageBox> &a : abertos) {
        if (!a)
            continue; // freed with the window of one closed before it
        a->close();
        if (a && a->isVisible()) {
            a->hide();
            a->deleteLater();
        }
    }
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
