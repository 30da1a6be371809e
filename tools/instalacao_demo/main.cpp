// Writes the pieces of the demo installation that are not plain copies:
//
//   instalacao_demo preluda8 <arquivo> <a.b.c.d>
//       a stand-in for the auxiliary-files installer PRELUDA8 with that file version;
//   instalacao_demo parametros <arquivo> <pasta de referência>
//       PARAM_TCEMT_PCASP.XML naming the folder of the court's reference tables (UTF-8 XML packet, as the
//       general configuration screen writes it).
//
// Each file is written to a temporary file in its folder and renamed over the target.

#include "ConstrutorPE.h"
#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"
#include "TabelaMemoria.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <array>

namespace
{

int uso()
{
    QTextStream(stderr) << "uso: instalacao_demo preluda8 <arquivo> <a.b.c.d>\n"
                           "     instalacao_demo parametros <arquivo> <pasta de referência>\n";
    return 2;
}

int falha(const QString &mensagem)
{
    QTextStream(stderr) << "instalacao_demo: " << mensagem << '\n';
    return 1;
}

int preluda8(const QString &arquivo, const QString &textoVersao)
{
    const QStringList partes = textoVersao.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return falha(QStringLiteral("versão inválida: %1").arg(textoVersao));
    std::array<quint16, 4> versao{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint n = partes[i].toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return falha(QStringLiteral("versão inválida: %1").arg(textoVersao));
        versao[size_t(i)] = quint16(n);
    }
    QString erro;
    if (!SistemaArquivos::gravarArquivoInteiro(arquivo, construirExecutavelComVersao(versao), &erro))
        return falha(QStringLiteral("não foi possível gravar %1: %2").arg(arquivo, erro));
    return 0;
}

int parametros(const QString &arquivo, const QString &pasta)
{
    TabelaMemoria t({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
    t.acrescentar({pasta});
    t.mesclarAlteracoes();
    try {
        salvarPacote(t, arquivo, FormaPacote::XmlUtf8);
    } catch (const ErroAplicacao &e) {
        return falha(e.mensagem());
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    SistemaArquivos::ignorarSinalLimiteArquivo();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return uso();
    if (args[1] == QLatin1String("preluda8"))
        return preluda8(args[2], args[3]);
    if (args[1] == QLatin1String("parametros"))
        return parametros(args[2], args[3]);
    return uso();
}
