#pragma once

#include "Notificador.h"

// The notifier of the screens: message boxes and questions as QMessageBox dialogs with Portuguese
// captions (ShowMessageEspecial), the wait notice as TfrmAguardeVista, and pending events run through the
// application's event loop. The main window installs it at start-up with definirNotificador.
class NotificadorTelas : public Notificador
{
  public:
    NotificadorTelas() = default;
    ~NotificadorTelas() override;

    // One OK button; icon and title by type ("Atenção", "Erro", "Informação", "Confirmação").
    void mensagem(const QString &texto, TipoMensagem tipo = TipoMensagem::Aviso,
                  const QString &titulo = QString()) override;
    // The buttons in the dialogs' fixed order; legendas replace the captions of the first ones in that
    // order; padrao is the focused, default button.
    Botao pergunta(const QString &texto, TipoMensagem tipo, const QList<Botao> &botoes,
                   const QString &titulo = QString(), const QStringList &legendas = {},
                   Botao padrao = Botao::Nenhum) override;
    // Shows the wait notice (creating it when needed) with the text as its caption; an empty text frees it.
    void aguarde(const QString &texto) override;
    void processarEventos() override;

  private:
    bool m_criouAguarde = false;
};
