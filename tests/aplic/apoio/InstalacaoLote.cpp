/*
 * Lays out a runnable installation on disk: the program, its INI and, for the embedded case, a
 * database copy made before the program is installed. Failures of these steps come back as an
 * empty path.
 */
#include "InstalacaoLote.h"

#include "ApoioBanco.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "TabelaMemoria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace InstalacaoLote
{

QString instalarPrograma(const QString &pasta, const QByteArray &ini)
{
    QDir().mkpath(pasta);
    const QString programa = QDir(pasta).filePath(QStringLiteral("remessa-lote"));
    // QFile::copy does not overwrite, so installing twice into the same folder returns an empty
    // path the second time.
    if (!QFile::copy(aplicBinaria("/bin/remessa-lote"), programa) ||
        !QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    if (!ini.isEmpty()) {
        QFile f(QDir(pasta).filePath(QStringLiteral("VORN.INI")));
        if (!f.open(QIODevice::WriteOnly) || f.write(ini) != ini.size())
            return {};
    }
    return programa;
}

QString instalarEmbutido(const QString &pasta, const QString &dados, QString *banco)
{
    // dados is joined as plain text and must end in "/": "/t/base/" gives "/t/base/ARQ2017".
    const QString copia =
        copiarBancoModelo(dados + QStringLiteral("ARQ2017"), QStringLiteral("VORN2017.FDB"));
    if (copia.isEmpty())
        return {};
    if (banco)
        *banco = copia;
    return instalarPrograma(
        pasta, QStringLiteral("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=%1\r\nTERMINAL_SERVICES=N\r\n")
                   .arg(dados)
                   .toUtf8());
}

void nomearReferencia(const QString &programa, const QString &referencia)
{
    TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
    parametros.acrescentar({referencia});
    parametros.mesclarAlteracoes();
    // The packet goes into the folder of programa, so pass the path returned by the install
    // functions, not the folder itself.
    salvarPacote(parametros, QFileInfo(programa).absolutePath() + QLatin1Char('/') + ARQUIVO_PARAMETROS_APLIC,
                 FormaPacote::XmlUtf8);
}

} // namespace InstalacaoLote
