#include "SistemaArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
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
    // The first spelling in plain order wins, so the listing needs no sorting of its own.
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString achado;
    while (it.hasNext()) {
        const QString n = it.nextFileInfo().fileName();
        if (n.compare(nome, Qt::CaseInsensitive) == 0 && (achado.isEmpty() || n < achado))
            achado = n;
    }
    return achado;
}

// The path as the walk below writes it when every part is found under its own spelling.
QString caminhoDasPartes(bool absoluto, const QStringList &partes, qsizetype quantas, bool barraFinal)
{
    QString r = absoluto ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < quantas; ++i) {
        if (!r.isEmpty() && !r.endsWith(u'/'))
            r += u'/';
        r += partes.at(i);
    }
    if (barraFinal && !r.endsWith(u'/'))
        r += u'/';
    return r;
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

    const bool absoluto = mapeado.startsWith(u'/');
    const bool barraFinal = mapeado.endsWith(u'/');
    const QStringList partes = mapeado.split(u'/', Qt::SkipEmptyParts);
    // Where the path, or its folder, exists under the spelling asked for, every part up to it is found
    // under its own spelling: one look at the disk instead of one per part. Most paths a load asks for are
    // like that (the load's folder, a packet about to be written in it).
    const QString inteiro = caminhoDasPartes(absoluto, partes, partes.size(), barraFinal);
    if (QFileInfo::exists(inteiro))
        return inteiro;
    qsizetype inicio = 0;
    if (partes.size() >= 2 && partes.last() != u"." && partes.last() != u"..") {
        const QString pasta = caminhoDasPartes(absoluto, partes, partes.size() - 1, false);
        if (QFileInfo::exists(pasta))
            inicio = partes.size() - 1;
    }

    QString resultado = caminhoDasPartes(absoluto, partes, inicio, false);
    bool resolvendo = true;
    for (qsizetype i = inicio; i < partes.size(); ++i) {
        const QString &parte = partes.at(i);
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
    if (barraFinal && !resultado.endsWith(u'/'))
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
