/*
 * Decides whether a close may stop a running work, asking the user when needed, and shows the
 * notice that refuses other actions meanwhile.
 */
#include "TrabalhoEmAndamento.h"

#include "Encerramento.h"
#include "Notificador.h"

#include <QScopeGuard>

namespace
{

// The question is open: in the main window or in a dialog, there is only ever one.
bool g_perguntando = false;

} // namespace

bool confirmarInterrupcao(const TrabalhoEmAndamento &trabalho)
{
    if (!trabalho.trabalhoEmAndamento() || encerramentoExterno())
        return true;
    const QString pergunta = trabalho.perguntaAoInterromper();
    if (pergunta.isEmpty())
        return true;
    if (g_perguntando)
        return false;
    g_perguntando = true;
    // Resets the flag on every way out, an exception included; left set, it would refuse each
    // later close that has a question to ask.
    const auto fim = qScopeGuard([] { g_perguntando = false; });
    const Botao resposta =
        notificador().pergunta(pergunta, TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao},
                               TitulosMensagem::ATENCAO, {}, Botao::Nao);
    return resposta == Botao::Sim || encerramentoExterno();
}

void recusarDuranteTrabalho(const TrabalhoEmAndamento &trabalho)
{
    notificador().mensagem(
        trabalho.avisoEmAndamento() +
            QStringLiteral("\rAguarde o seu término ou cancele-a antes de usar esta opção."),
        TipoMensagem::Aviso, TitulosMensagem::ATENCAO);
}
