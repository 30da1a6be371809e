#include "SistemaArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace
{

QString g_pastaPrograma;

// Name on disk of the entry "nome" inside "pasta", or empty when there is none.
QString nomeNaPasta(const QString &pasta, const QString &nome)
{
    const QString base = pasta.isEmpty() ? QStringLiteral(".") : pasta;
    const QString exato = base.endsWith(u'/') ? base + nome : base + u'/' + nome;
    if (QFileInfo::exists(exato) || QFileInfo(exato).isSymLink())
        return nome;
    const QStringList nomes =
        QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString achado;
    for (const QString &n : nomes) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0 && (achado.isEmpty() || n < achado))
            achado = n;
    }
    return achado;
}

} // namespace

namespace SistemaArquivos
{

QString mapearSeparadores(const QString &caminhoWindows)
{
    QString r = caminhoWindows;
    r.replace(u'\\', u'/');
    return r;
}

QString caminhoReal(const QString &caminhoWindows)
{
    const QString mapeado = mapearSeparadores(caminhoWindows);
    if (mapeado.isEmpty())
        return mapeado;

    QString resultado = mapeado.startsWith(u'/') ? QStringLiteral("/") : QString();
    bool resolvendo = true;
    const QStringList partes = mapeado.split(u'/', Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        QString nome = parte;
        if (resolvendo && parte != u"." && parte != u"..") {
            const QString achado = nomeNaPasta(resultado, parte);
            if (achado.isEmpty())
                resolvendo = false; // the rest does not exist yet: keep it as asked
            else
                nome = achado;
        }
        if (!resultado.isEmpty() && !resultado.endsWith(u'/'))
            resultado += u'/';
        resultado += nome;
    }
    if (mapeado.endsWith(u'/') && !resultado.endsWith(u'/'))
        resultado += u'/';
    return resultado;
}

bool existe(const QString &caminhoWindows)
{
    return !caminhoWindows.isEmpty() && QFileInfo::exists(caminhoReal(caminhoWindows));
}

bool existeArquivo(const QString &caminhoWindows)
{
    return !caminhoWindows.isEmpty() && QFileInfo(caminhoReal(caminhoWindows)).isFile();
}

bool existePasta(const QString &caminhoWindows)
{
    return !caminhoWindows.isEmpty() && QFileInfo(caminhoReal(caminhoWindows)).isDir();
}

bool criarPastas(const QString &caminhoWindows)
{
    if (caminhoWindows.isEmpty())
        return false;
    const QString real = caminhoReal(caminhoWindows);
    return QDir().mkpath(real) && QFileInfo(real).isDir();
}

bool criarPasta(const QString &caminhoWindows)
{
    if (caminhoWindows.isEmpty())
        return false;
    const QString real = caminhoReal(caminhoWindows);
    if (QFileInfo(real).isDir())
        return true;
    return QDir().mkdir(real) && QFileInfo(real).isDir();
}

bool copiarArquivo(const QString &origem, const QString &destino)
{
    const QString real = caminhoReal(destino);
    if (QFileInfo::exists(real) || QFileInfo(real).isSymLink())
        return false;
    // QFile::copy writes a temporary file beside the destination and renames it, so a failed copy
    // leaves no half file behind.
    return QFile::copy(caminhoReal(origem), real);
}

QString pastaPrograma()
{
    QString pasta = g_pastaPrograma;
    if (pasta.isEmpty()) {
        if (QCoreApplication::instance())
            pasta = QCoreApplication::applicationDirPath();
        else
            pasta = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    }
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}

void definirPastaPrograma(const QString &pasta)
{
    g_pastaPrograma = pasta;
}

QString caminhoExibido(const QString &caminho)
{
    return QDir::toNativeSeparators(mapearSeparadores(caminho));
}

QString pastaExibida(const QString &pasta)
{
    QString r = caminhoExibido(pasta);
    if (!r.isEmpty() && !r.endsWith(QDir::separator()))
        r += QDir::separator();
    return r;
}

QString juntar(const QString &pasta, const QString &nome)
{
    if (pasta.isEmpty())
        return nome;
    if (pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta + nome;
    return pasta + u'/' + nome;
}

bool confirmarGravacao(QSaveFile &f)
{
    if (!f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool gravarArquivoInteiro(const QString &caminho, const QByteArray &dados, QString *erro)
{
    QSaveFile f(caminho);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && confirmarGravacao(f);
    if (!ok && erro)
        *erro = f.errorString();
    if (!ok)
        f.cancelWriting();
    return ok;
}

} // namespace SistemaArquivos
