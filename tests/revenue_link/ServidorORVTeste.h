#pragma once

// The stand-in revenue server (servidor-orv) for one test: started on a free loopback port over a folder of
// packets of its own, stopped when the object goes. The calls it received are read from its output.

#include "PacoteDados.h"
#include "PastasTeste.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace
{

// The packets the demo's server serves, copied so that a test can change one.
class ServidorORVTeste
{
  public:
    static QString autenticacao() { return QStringLiteral("12345678TESTEORV"); }

    ~ServidorORVTeste() { parar(); }

    // False (with erro set) when the folder or the server could not be made.
    bool iniciar()
    {
        if (!m_pasta.isValid())
            return falha(QStringLiteral("pasta temporária"));
        const QDir origem(aplicFonte("/db/orv"));
        for (const QString &f : origem.entryList(QDir::Files))
            if (!QFile::copy(origem.filePath(f), m_pasta.filePath(f)))
                return falha(f);
        m_processo.setProgram(aplicBinaria("/bin/servidor-orv"));
        // The credential travels in the environment, never on the command line.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ORV_DSAUTENTICA"), autenticacao());
        m_processo.setProcessEnvironment(ambiente);
        m_processo.setArguments({m_pasta.path(), QStringLiteral("0")});
        m_processo.start();
        if (!m_processo.waitForStarted(10000))
            return falha(m_processo.errorString());
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(10000))
                return falha(QStringLiteral("o servidor não disse a porta"));
        const QByteArray linha = m_processo.readLine().trimmed();
        if (!linha.startsWith("PORTA "))
            return falha(QString::fromUtf8(linha));
        m_porta = linha.mid(6).toInt();
        return m_porta > 0;
    }

    void parar()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.kill();
        m_processo.waitForFinished(10000);
    }

    int porta() const { return m_porta; }
    QString pasta() const { return m_pasta.path() + QLatin1Char('/'); }
    const QString &erro() const { return m_erro; }

    // The calls received since the last time ("<method>|<input>|...").
    QStringList chamadas()
    {
        m_processo.waitForReadyRead(200);
        QStringList r;
        for (const QByteArray &l : m_processo.readAllStandardOutput().split('\n'))
            if (l.startsWith("CHAMADA "))
                r << QString::fromUtf8(l.mid(8));
        return r;
    }

    // Replaces the company the server answers (its CNPJ and name).
    bool definirEmpresa(const QString &cnpj, const QString &nome)
    {
        TabelaMemoria t({DefCampo::texto(QStringLiteral("NOME_EMP"), 60),
                         DefCampo::texto(QStringLiteral("CNPJ_EMP"), 18)});
        t.acrescentar({nome, cnpj});
        t.mesclarAlteracoes();
        salvarPacote(t, pasta() + QStringLiteral("_CarregaEmpresa.xml"), FormaPacote::XmlUtf8);
        return true;
    }

  private:
    bool falha(const QString &e)
    {
        m_erro = e;
        return false;
    }

    QTemporaryDir m_pasta;
    QProcess m_processo;
    int m_porta = 0;
    QString m_erro;
};

} // namespace
