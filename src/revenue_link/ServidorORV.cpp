#include "ServidorORV.h"

#include "ArquivoIni.h"
#include "ClienteORV.h"
#include "ErroAplicacao.h"

namespace
{

const QString SECAO = QStringLiteral("ORV");
// The value the suite's revenue server is installed with; an installation whose server expects another
// one writes it in [ORV] DSAutentica.
const QString AUTENTICACAO_PADRAO = QStringLiteral("20130415VORNARRC");

QString desativado()
{
    return QStringLiteral("A integração com o ORV (Sistema de Arrecadação) não está ativada.");
}

} // namespace

// Covers a blank value as well as an absent key, and drops outer spaces.
QString ConfiguracaoORV::hostOuPadrao() const
{
    return servidor.trimmed().isEmpty() ? QStringLiteral("localhost") : servidor.trimmed();
}

// The default given while reading the INI serves an absent key; this one also covers a key present
// but blank.
QString ConfiguracaoORV::portaOuPadrao() const
{
    return porta.trimmed().isEmpty() ? QString::number(PORTA_PADRAO) : porta.trimmed();
}

ConfiguracaoORV lerConfiguracaoORV(const ArquivoIni &ini)
{
    ConfiguracaoORV c;
    c.integrado = ini.lerTexto(SECAO, QStringLiteral("INTEGRADO")) == QLatin1String("S");
    c.servidor = ini.lerTexto(SECAO, QStringLiteral("Servidor"));
    c.porta = ini.lerTexto(SECAO, QStringLiteral("PORTACON"), QString::number(ConfiguracaoORV::PORTA_PADRAO));
    c.autenticacao = ini.lerTexto(SECAO, QStringLiteral("DSAutentica"), AUTENTICACAO_PADRAO);
    return c;
}

// The INI object lives just for this call; the configuration returned holds its own texts.
ConfiguracaoORV lerConfiguracaoORV(const QString &arquivoIni)
{
    const ArquivoIni ini(arquivoIni);
    return lerConfiguracaoORV(ini);
}

std::unique_ptr<ServidorORV> criarServidorORV(const ConfiguracaoORV &c)
{
    if (!c.integrado)
        return std::make_unique<ServidorORVDesativado>();
    return std::make_unique<ClienteORV>(c.servidor, c.porta, c.autenticacao, c.esperaMs);
}

// pesquisarCanceladas() connects when conectado() is false, so with the link disabled it ends
// here, before any query.
void ServidorORVDesativado::conectar()
{
    throw ErroAplicacao(desativado());
}

TabelaMemoria ServidorORVDesativado::_CarregaEmpresa(const QString &)
{
    throw ErroAplicacao(desativado());
}

TabelaMemoria ServidorORVDesativado::_ConsultaDividaAtivaManual(const QString &, const QString &,
                                                                const QString &, const QString &,
                                                                const QString &, const QString &,
                                                                const QString &, const QString &)
{
    throw ErroAplicacao(desativado());
}
