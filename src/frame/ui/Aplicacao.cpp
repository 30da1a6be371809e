#include "Aplicacao.h"

#include "AppException.h"
#include "Encerramento.h"

#include <QThread>
#include <QTimer>

#include <exception>

namespace
{
constexpr int NOVA_TENTATIVA_MS = 100;
} // namespace

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    definirAcaoEncerramento(
        [this] { QMetaObject::invokeMethod(this, &Aplicacao::encerrarQuandoLivre, Qt::QueuedConnection); });
}

Aplicacao::~Aplicacao()
{
    definirAcaoEncerramento({});
}

bool Aplicacao::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        tratarExcecaoNaoTratada(std::current_exception());
        return false;
    }
}

void Aplicacao::encerrarQuandoLivre()
{
    // Leaving now would also close the dialog on screen (and a request made before the main loop started
    // would be forgotten when it starts): wait for the main loop with nothing modal open.
    if (QThread::currentThread()->loopLevel() != 1 || activeModalWidget()) {
        QTimer::singleShot(NOVA_TENTATIVA_MS, this, &Aplicacao::encerrarQuandoLivre);
        return;
    }
    quit();
}
