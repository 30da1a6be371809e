/*
 * Puts messages, questions and the wait notice on screen: the boxes go through
 * ShowMessageEspecial, and the wait notice is the shared frmAguardeVista window. m_criouAguarde
 * records whether this notifier created that window; an empty text or the destructor deletes it
 * only in that case.
 */
#include "NotificadorTelas.h"

#include "AguardeVista.h"
#include "Aplicacao.h"
#include "FuncoesTela.h"

#include <QLabel>

NotificadorTelas::~NotificadorTelas()
{
    if (m_criouAguarde)
        aguarde(QString());
}

void NotificadorTelas::mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo)
{
    ShowMessageEspecial(texto, tipo, {Botao::Ok}, titulo, {}, 0, Botao::Ok);
}

Botao NotificadorTelas::pergunta(const QString &texto, TipoMensagem tipo, const QList<Botao> &botoes,
                                 const QString &titulo, const QStringList &legendas, Botao padrao)
{
    // An empty button list becomes a single OK.
    return ShowMessageEspecial(texto, tipo, botoes.isEmpty() ? QList<Botao>{Botao::Ok} : botoes, titulo,
                               legendas, 0, padrao);
}

void NotificadorTelas::aguarde(const QString &texto)
{
    if (texto.isEmpty()) {
        // Only the notice this notifier opened: one a form opened itself stays the form's.
        if (m_criouAguarde && frmAguardeVista)
            delete frmAguardeVista;
        m_criouAguarde = false;
        return;
    }
    if (!frmAguardeVista) {
        frmAguardeVista = new TfrmAguardeVista;
        m_criouAguarde = true;
    }
    if (!frmAguardeVista->isVisible())
        frmAguardeVista->show();
    frmAguardeVista->lblCaption->setText(texto);
    frmAguardeVista->repaint();
    // Lets the new caption be painted while keys and clicks are held back, so the user cannot
    // start another action in the middle of the caller's work.
    Aplicacao::processarEventos(QEventLoop::ExcludeUserInputEvents);
}

void NotificadorTelas::processarEventos()
{
    Aplicacao::processarEventos();
}
