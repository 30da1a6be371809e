/*
 * Row events are dropped by the base class, whose messages go to the program's notifier; the
 * recorder stores rows by index, so an update overwrites its row.
 */
#include "NotificadorGeracao.h"

void NotificadorGeracao::linhaAdicionada(int indice, const LinhaListaArquivos &linha)
{
    (void)indice;
    (void)linha;
}

void NotificadorGeracao::linhaAtualizada(int indice, const LinhaListaArquivos &linha)
{
    (void)indice;
    (void)linha;
}

void NotificadorGeracao::mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo)
{
    notificador().mensagem(texto, tipo, titulo);
}

void NotificadorGeracaoGravador::linhaAdicionada(int indice, const LinhaListaArquivos &linha)
{
    // Index 2 on an empty list appends three blank rows, so the assignment below stays in range.
    while (linhas.size() <= indice)
        linhas.append(LinhaListaArquivos{});
    linhas[indice] = linha;
}

void NotificadorGeracaoGravador::linhaAtualizada(int indice, const LinhaListaArquivos &linha)
{
    linhaAdicionada(indice, linha);
}

bool NotificadorGeracaoGravador::pararSolicitado()
{
    // Counted first, so polls register even when pedirParada is empty.
    ++perguntasParada;
    return pedirParada && pedirParada();
}
