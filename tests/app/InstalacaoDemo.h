#pragma once

// The demo installation (db/instalar_demo.sh, run.sh's layout) in a test's own folder, for the tests that
// start a program of the build as a user starts it: the programs copied into the program folder, beside the
// suite INI, and the template database as the exercise's database.

#include "ApoioBanco.h"
#include "PastasTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

class InstalacaoDemo
{
  public:
    // The program folder (with its separator at the end), the exercise's database, and what went wrong.
    QString programa;
    QString banco;
    QString erro;

    // Lays the installation out under raiz (bin/ and dados/), replacing what an earlier call left there.
    // programas are paths in the build folder ("/bin/remessa"); instalacao_demo, which writes the
    // installation's files, is copied with them.
    bool instalar(const QString &raiz, const QStringList &programas)
    {
        programa = raiz + QStringLiteral("/bin/");
        if (!QDir().mkpath(programa))
            return falha(QStringLiteral("a pasta %1 não foi criada").arg(programa));
        for (const QString &origem : programas + QStringList{QStringLiteral("/bin/instalacao_demo")}) {
            const QString destino = programa + QFileInfo(origem).fileName();
            QFile::remove(destino);
            if (!QFile::copy(aplicBinaria("") + origem, destino) ||
                !QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                return falha(QStringLiteral("%1 não foi copiado para %2").arg(origem, destino));
        }
        const QString base = raiz + QStringLiteral("/dados");
        QDir(base).removeRecursively();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                {aplicFonte("/db/instalar_demo.sh"), programa, QStringLiteral("--base"), base,
                 QStringLiteral("--ferramenta"), programa + QStringLiteral("instalacao_demo"),
                 QStringLiteral("--banco-modelo"), caminhoBancoModelo()});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return falha(QStringLiteral("instalar_demo.sh falhou: ") + QString::fromUtf8(p.readAll()));
        banco = base + QStringLiteral("/VORN_8/ARQ2017/VORN2017.FDB");
        if (!QFileInfo::exists(banco))
            return falha(QStringLiteral("o banco %1 não foi criado").arg(banco));
        return true;
    }

  private:
    bool falha(const QString &motivo)
    {
        erro = motivo;
        return false;
    }
};
