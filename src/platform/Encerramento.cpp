#include "Encerramento.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace
{

bool g_solicitado = false;
std::function<void()> g_acao;

void acaoPadrao()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

void solicitarEncerramento()
{
    g_solicitado = true;
    if (g_acao)
        g_acao();
    else
        acaoPadrao();
}

bool encerramentoSolicitado()
{
    return g_solicitado;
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
}

AcaoEncerramentoNoEscopo::~AcaoEncerramentoNoEscopo()
{
    definirAcaoEncerramento(std::move(m_anterior));
    g_solicitado = false;
}
