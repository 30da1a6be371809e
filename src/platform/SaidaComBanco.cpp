#include "SaidaComBanco.h"

#include <QSqlDatabase>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

namespace
{

std::atomic_bool g_instalado{false};
pthread_t g_threadBanco;

void aoSairComBanco(int codigo, void *)
{
    // A connection belongs to the thread that opened it. From another thread nothing of it can be
    // touched, or even counted: the process ends at once and the attachments die with it.
    if (pthread_equal(pthread_self(), g_threadBanco)) {
        if (conexoesAbertas() == 0)
            return; // the normal end: nothing attached, the remaining handlers run as usual
        for (const QString &nome : QSqlDatabase::connectionNames()) {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            if (!db.isOpen())
                continue;
            db.rollback();
            db.close();
        }
    }
    std::fflush(nullptr);
    ::_exit(codigo);
}

} // namespace

int conexoesAbertas()
{
    int abertas = 0;
    for (const QString &nome : QSqlDatabase::connectionNames())
        if (QSqlDatabase::database(nome, false).isOpen())
            ++abertas;
    return abertas;
}

void protegerSaidaComBancoAnexado()
{
    if (g_instalado.exchange(true))
        return;
    g_threadBanco = pthread_self();
    ::on_exit(aoSairComBanco, nullptr);
}
