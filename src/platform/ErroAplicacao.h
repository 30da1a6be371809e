#pragma once

#include <QString>
#include <stdexcept>

// Error raised by the lower layers with a message for the user (in Portuguese). The caller that owns
// the screen, or the generation run, decides how to show it.
class ErroAplicacao : public std::runtime_error
{
public:
    explicit ErroAplicacao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const noexcept { return m_mensagem; }

private:
    QString m_mensagem;
};
