/*
 * Holds the closing request of a run in file-level state: two flags, the exit code and the action
 * to run. A request records its state before it runs the action, so whatever the action calls
 * already sees it.
 */
#include "Encerramento.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace
{

bool g_solicitado = false;
bool g_externo = false;
int g_codigo = 0;
std::function<void()> g_acao;

void acaoPadrao()
{
    // g_codigo is read when the queued call runs, so a higher code asked for in the meantime still
    // counts.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(g_codigo); }, Qt::QueuedConnection);
}

} // namespace

void solicitarEncerramento(int codigo)
{
    g_solicitado = true;
    // Codes 2 and then 0 leave 2.
    g_codigo = std::max(g_codigo, codigo);
    if (g_acao)
        g_acao();
    else
        acaoPadrao();
}

bool encerramentoSolicitado()
{
    return g_solicitado;
}

void solicitarEncerramentoExterno()
{
    g_externo = true;
    solicitarEncerramento();
}

bool encerramentoExterno()
{
    return g_externo;
}

int codigoEncerramento()
{
    return g_codigo;
}

std::function<void()> definirAcaoEncerramento(std::function<void()> acao)
{
    std::function<void()> anterior = std::move(g_acao);
    g_acao = std::move(acao);
    return anterior;
}

AcaoEncerramentoNoEscopo::AcaoEncerramentoNoEscopo(std::function<void()> acao)
    : m_anterior(definirAcaoEncerramento(std::move(acao)))
{
    g_solicitado = false;
    g_externo = false;
    g_codigo = 0;
}

AcaoEncerramentoNoEscopo::~AcaoEncerramentoNoEscopo()
{
    definirAcaoEncerramento(std::move(m_anterior));
    g_solicitado = false;
    g_externo = false;
    g_codigo = 0;
}
