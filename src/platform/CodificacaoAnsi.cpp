#include "CodificacaoAnsi.h"

#include "ErroAplicacao.h"

#include <QStringDecoder>

#include <vector>

namespace
{

struct Tabelas {
    char16_t caracteres[256];
    std::vector<short> bytes; // indexed by UTF-16 unit, up to the highest one the code page uses
};

const Tabelas &tabelas()
{
    static const Tabelas t = [] {
        QStringDecoder decodificador("windows-1252");
        if (!decodificador.isValid())
            throw ErroAplicacao(
                QStringLiteral("A codificação windows-1252 não está disponível nesta instalação."));
        char todos[256];
        for (int i = 0; i < 256; ++i)
            todos[i] = char(i);
        const QString s = decodificador.decode(QByteArrayView(todos, 256));
        if (s.size() != 256)
            throw ErroAplicacao(
                QStringLiteral("A codificação windows-1252 desta instalação não é utilizável."));
        Tabelas r;
        char16_t maior = 0;
        for (int i = 0; i < 256; ++i) {
            r.caracteres[i] = s[i].unicode();
            maior = std::max(maior, r.caracteres[i]);
        }
        r.bytes.assign(size_t(maior) + 1, -1);
        for (int i = 0; i < 256; ++i) {
            const char16_t c = r.caracteres[i];
            // A byte the code page leaves undefined may decode to the replacement character; that
            // character is then written as a reference, never as that byte.
            if (c != 0xFFFD && r.bytes[c] < 0)
                r.bytes[c] = short(i);
        }
        return r;
    }();
    return t;
}

} // namespace

const char16_t *CodificacaoAnsi::caracteres()
{
    return tabelas().caracteres;
}

int CodificacaoAnsi::byteDe(char16_t c)
{
    const auto &b = tabelas().bytes;
    return c < b.size() ? b[c] : -1;
}
