/*
 * Holds the one notifier the program speaks through and supplies two implementations of it.
 * notificador() hands out g_atual, or g_padrao while none is installed, so callers need no null
 * check. The fallback prints to standard error and answers at once. The recorder stores each call
 * through registrar, which then runs the callback, and only after that does a question pick its
 * answer.
 */
#include "Notificador.h"

#include <QTextStream>

namespace
{

class NotificadorPadrao : public Notificador
{
  public:
    void mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo) override
    {
        QTextStream err(stderr);
        err << (titulo.isEmpty() ? tituloDoTipo(tipo) : titulo) << ": " << textoParaConsole(texto)
            << Qt::endl;
    }
    Botao pergunta(const QString &texto, TipoMensagem tipo, const QList<Botao> &botoes, const QString &titulo,
                   const QStringList &, Botao padrao) override
    {
        mensagem(texto, tipo, titulo);
        // Nobody can press a button here, so the answer is padrao, else the first button offered,
        // else Nenhum for an empty list.
        return padrao != Botao::Nenhum ? padrao : (botoes.isEmpty() ? Botao::Nenhum : botoes.first());
    }
};

NotificadorPadrao g_padrao;
Notificador *g_atual = nullptr;

} // namespace

QString textoParaConsole(const QString &texto)
{
    QString r = texto;
    // The pair goes first: replacing lone CRs before it would turn one CR LF into two line feeds.
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

QString Notificador::tituloDoTipo(TipoMensagem tipo)
{
    switch (tipo) {
    case TipoMensagem::Aviso:
        return QStringLiteral("Atenção");
    case TipoMensagem::Erro:
        return QStringLiteral("Erro");
    case TipoMensagem::Informacao:
        return QStringLiteral("Informação");
    case TipoMensagem::Confirmacao:
        return QStringLiteral("Confirmação");
    case TipoMensagem::Personalizada:
        break;
    }
    return QStringLiteral("TCE/MT (2017)");
}

Notificador &notificador()
{
    return g_atual ? *g_atual : g_padrao;
}

Notificador *definirNotificador(Notificador *n)
{
    Notificador *anterior = g_atual;
    // Only the address is kept and nothing is deleted here, so n must outlive its installation.
    g_atual = n;
    return anterior;
}

void NotificadorGravador::registrar(const Registro &r)
{
    registros.append(r);
    // r is the caller's own copy: what runs here may record more and move the list.
    if (aoRegistrar)
        aoRegistrar(r);
}

void NotificadorGravador::mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo)
{
    registrar({texto, tipo, titulo.isEmpty() ? tituloDoTipo(tipo) : titulo, false, {}, {}, Botao::Nenhum});
}

Botao NotificadorGravador::pergunta(const QString &texto, TipoMensagem tipo, const QList<Botao> &botoes,
                                    const QString &titulo, const QStringList &legendas, Botao padrao)
{
    registrar({texto, tipo, titulo.isEmpty() ? tituloDoTipo(tipo) : titulo, true, botoes, legendas, padrao});
    // Queued answers are used up in order and are not checked against botoes. The callback has
    // already run, so it can still queue the answer to this very question.
    if (!respostas.isEmpty())
        return respostas.takeFirst();
    return padrao != Botao::Nenhum ? padrao : (botoes.isEmpty() ? Botao::Nenhum : botoes.first());
}

QStringList NotificadorGravador::textos() const
{
    QStringList r;
    for (const auto &x : registros)
        r.append(x.texto);
    return r;
}
