#include "SistemaArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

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

namespace
{

// Why something could not be made in the folder, by the system's cause: the folder not there, the folder
// refusing what is written in it (no permission, a read-only disk), or the cause as motivoFalha says it.
QString motivoNaPasta(const QString &pasta, int erro)
{
    if (erro == ENOENT)
        return QStringLiteral("a pasta \"%1\" não existe").arg(pasta);
    if (erro == EACCES || erro == EPERM || erro == EROFS)
        return QStringLiteral("a pasta \"%1\" não aceita gravação: %2")
            .arg(pasta, motivoFalha(qt_error_string(erro)));
    return motivoFalha(qt_error_string(erro));
}

// Whether this user may make files in the folder (write in it and enter it), as access() tells: root may,
// whatever the permission bits say. On failure motivo (when given) receives the reason.
bool gravavel(const QString &pasta, QString *motivo)
{
    if (::access(QFile::encodeName(pasta).constData(), W_OK | X_OK) == 0)
        return true;
    if (motivo)
        *motivo = motivoNaPasta(pasta, errno);
    return false;
}

// What one level of a folder asks for.
enum class Nivel {
    Existe,   // a folder
    Criado,   // made now (or, checking only, it can be made: the folder above it lets this user write)
    Recusado, // a file in its place, or the system refuses it; the reason in motivo
};

// Makes one level of a folder, or with soVerificar only checks that it could be made; the reason of a
// failure in motivo.
Nivel criarNivel(const QString &pasta, QString *motivo, bool soVerificar = false)
{
    const QFileInfo info(pasta);
    if (info.isDir())
        return Nivel::Existe;
    if (info.exists() || info.isSymLink()) {
        if (motivo)
            *motivo = QStringLiteral("já existe um arquivo com o nome \"%1\" no lugar da pasta").arg(pasta);
        return Nivel::Recusado;
    }
    if (soVerificar)
        return gravavel(info.path(), motivo) ? Nivel::Criado : Nivel::Recusado;
    if (::mkdir(QFile::encodeName(pasta).constData(), 0777) == 0 ||
        (errno == EEXIST && QFileInfo(pasta).isDir()))
        return Nivel::Criado;
    const int erro = errno;
    if (motivo)
        *motivo = motivoNaPasta(info.path(), erro);
    return Nivel::Recusado;
}

// criarPastas, or with soVerificar its check alone.
bool pastas(const QString &caminhoWindows, QString *motivo, bool soVerificar)
{
    if (caminhoWindows.isEmpty())
        return false;
    const QString real = QDir::cleanPath(caminhoReal(caminhoWindows));
    // Level by level from the first one missing, so that the level that fails is the one the reason names.
    qsizetype i = real.startsWith(u'/') ? 1 : 0;
    while (true) {
        const qsizetype fim = real.indexOf(u'/', i);
        const QString nivel = fim < 0 ? real : real.left(fim);
        if (!nivel.isEmpty()) {
            const Nivel n = criarNivel(nivel, motivo, soVerificar);
            if (n == Nivel::Recusado)
                return false;
            // Below a level that can be made, nothing exists yet to stand in the way.
            if (soVerificar && n == Nivel::Criado)
                return true;
        }
        if (fim < 0)
            return QFileInfo(real).isDir() && (!soVerificar || gravavel(real, motivo));
        i = fim + 1;
    }
}

} // namespace

bool criarPastas(const QString &caminhoWindows, QString *motivo)
{
    return pastas(caminhoWindows, motivo, false);
}

bool podeCriarPastas(const QString &caminhoWindows, QString *motivo)
{
    return pastas(caminhoWindows, motivo, true);
}

bool criarPasta(const QString &caminhoWindows, QString *motivo)
{
    if (caminhoWindows.isEmpty())
        return false;
    QString real = caminhoReal(caminhoWindows);
    while (real.size() > 1 && real.endsWith(u'/'))
        real.chop(1);
    return criarNivel(real, motivo) != Nivel::Recusado && QFileInfo(real).isDir();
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

QString comSeparadorFinal(const QString &pasta)
{
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta;
    return pasta + ((pasta.contains(u'/') && !pasta.contains(u'\\')) ? u'/' : u'\\');
}

bool escreverTudo(QFileDevice &f, const char *dados, qint64 n, QString *motivo)
{
    qint64 feito = 0;
    while (feito < n) {
        const qint64 k = f.write(dados + feito, n - feito);
        if (k <= 0) {
            if (motivo)
                *motivo = motivoFalha(f.errorString());
            return false;
        }
        feito += k;
    }
    return true;
}

bool descarregar(QFileDevice &f, QString *motivo)
{
    if (f.flush())
        return true;
    QString texto = f.errorString();
    // What was left in the buffer is tried once more only to learn why the first attempt stopped.
    if (!f.flush())
        texto = f.errorString();
    if (motivo)
        *motivo = motivoFalha(texto);
    return false;
}

bool confirmarGravacao(QSaveFile &f, QString *erro)
{
    if (!descarregar(f, erro)) {
        f.cancelWriting();
        return false;
    }
    if (f.commit())
        return true;
    if (erro)
        *erro = motivoFalha(f.errorString());
    return false;
}

bool gravarArquivoInteiro(const QString &caminho, const QByteArray &dados, QString *erro)
{
    QSaveFile f(caminho);
    QString motivo;
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok && !escreverTudo(f, dados.constData(), dados.size(), &motivo))
        ok = false;
    if (ok) {
        ok = confirmarGravacao(f, &motivo);
    } else {
        if (motivo.isEmpty())
            motivo = motivoFalha(f.errorString());
        f.cancelWriting();
    }
    if (!ok && erro)
        *erro = motivo;
    return ok;
}

QString motivoFalha(const QString &textoDoSistema)
{
    struct Causa {
        int codigo;
        const char *texto;
    };
    static const Causa CAUSAS[] = {
        {ENOSPC, "não há espaço livre no disco"},
        {EFBIG, "o arquivo passou do tamanho máximo que o sistema permite ao programa"},
#ifdef EDQUOT
        {EDQUOT, "a cota de disco do usuário acabou"},
#endif
        {EROFS, "o disco é somente leitura"},
        {EACCES, "sem permissão de acesso"},
        {EPERM, "operação não permitida"},
        {EIO, "erro de leitura ou gravação no disco"},
        {ENAMETOOLONG, "nome de arquivo longo demais"},
        {ENOENT, "arquivo ou pasta inexistente"},
        {ENOTDIR, "uma parte do caminho é um arquivo, não uma pasta"},
        {EMFILE, "arquivos abertos demais"},
    };
    const QString t = textoDoSistema.trimmed();
    if (t.isEmpty())
        return t;
    for (const Causa &c : CAUSAS)
        if (t == qt_error_string(c.codigo))
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.texto), t);
    return t;
}

void ignorarSinalLimiteArquivo()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace SistemaArquivos
