#pragma once

// The demo installation of run.sh (db/instalar_demo.sh, over the template database) laid out once per test
// program and put back before each case. The script takes seconds, and more on a busy machine; putting back
// a copy of what it laid out takes a moment. The installation always stands in the same folder, as its files
// name it (VORN.INI the database's folder, PARAM_TCEMT_PCASP.XML the reference tables' folder): restaurar()
// removes that folder with whatever a case wrote, changed or removed in it (the database included) and
// copies the kept one in its place. Call it with the database closed.

#include "ApoioBanco.h"
#include "PastasTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class InstalacaoGuardada
{
  public:
    // What went wrong in the last call that returned false.
    QString erro;

    // The program folder (with its separator at the end), the folder given to the script as --base, and the
    // exercise's database.
    QString programa() const { return pastaInstalacao() + QStringLiteral("/bin/"); }
    QString base() const { return pastaInstalacao() + QStringLiteral("/dados"); }
    QString banco() const { return base() + QStringLiteral("/VORN_8/ARQ2017/VORN2017.FDB"); }

    // Lays the installation out in a temporary folder of its own (removed with this object) and keeps it.
    bool instalar()
    {
        prepararTravasFirebird();
        m_raiz = std::make_unique<QTemporaryDir>();
        if (!m_raiz->isValid())
            return falha(QStringLiteral("pasta temporária: ") + m_raiz->errorString());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                {aplicFonte("/db/instalar_demo.sh"), programa(), QStringLiteral("--base"), base(),
                 QStringLiteral("--ferramenta"), aplicBinaria("/bin/instalacao_demo"),
                 QStringLiteral("--banco-modelo"), caminhoBancoModelo()});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return falha(QStringLiteral("instalar_demo.sh: ") + QString::fromUtf8(p.readAll()));
        if (!QFileInfo::exists(banco()))
            return falha(QStringLiteral("o banco %1 não foi criado").arg(banco()));
        return guardar();
    }

    // Keeps the installation as it stands now (a test may add to what instalar() laid out) as the one that
    // restaurar() puts back.
    bool guardar()
    {
        QDir(pastaGuardada()).removeRecursively();
        return copiar(pastaInstalacao(), pastaGuardada());
    }

    // The kept installation in place of the one in use.
    bool restaurar()
    {
        QDir instalacao(pastaInstalacao());
        if (instalacao.exists() && !instalacao.removeRecursively())
            return falha(QStringLiteral("a pasta %1 não foi removida").arg(pastaInstalacao()));
        return copiar(pastaGuardada(), pastaInstalacao());
    }

  private:
    std::unique_ptr<QTemporaryDir> m_raiz;

    QString pastaInstalacao() const { return m_raiz->filePath(QStringLiteral("instalacao")); }
    QString pastaGuardada() const { return m_raiz->filePath(QStringLiteral("guardada")); }

    // The folder tree origem as destino, hidden files included; a file keeps its permissions.
    bool copiar(const QString &origem, const QString &destino)
    {
        if (!QDir().mkpath(destino))
            return falha(QStringLiteral("a pasta %1 não foi criada").arg(destino));
        const QFileInfoList itens =
            QDir(origem).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &item : itens) {
            const QString alvo = destino + QLatin1Char('/') + item.fileName();
            if (item.isDir()) {
                if (!copiar(item.filePath(), alvo))
                    return false;
            } else if (!QFile::copy(item.filePath(), alvo)) {
                return falha(QStringLiteral("%1 não foi copiado para %2").arg(item.filePath(), alvo));
            }
        }
        return true;
    }

    bool falha(const QString &motivo)
    {
        erro = motivo;
        return false;
    }
};
