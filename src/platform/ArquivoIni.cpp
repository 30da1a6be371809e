/*
 * Holds an INI file in memory as raw bytes inside SimpleIni and converts names and values to and
 * from QString at the edges. The constructor loads the file once and notes what SimpleIni would
 * not give back, the line break style and the closing comments; salvar() restores both. Value
 * reads pass through valorBruto() and lerTexto(), on which the number and boolean readers build,
 * and writes pass through gravarTexto(), which checks names and value before touching the store.
 * Changes reach the disk only in salvar(). A name that cannot be encoded counts as absent when
 * reading or deleting, but throws when writing.
 */
#include "ArquivoIni.h"

#include "ErroAplicacao.h"
#include "SistemaArquivos.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#define SI_NO_CONVERSION
#include <SimpleIni.h>
#undef SI_NO_CONVERSION

#include <string>

namespace
{

// CSimpleIniA compares names without regard to (ASCII) case and keeps the bytes as they are.
using Ini = CSimpleIniA;

// Meant for negative codes. Only lack of memory is told apart, since SimpleIni is handed bytes
// here and opens no file itself.
QString textoErroSimpleIni(SI_Error rc)
{
    return rc == SI_NOMEM ? QStringLiteral("memória insuficiente") : QStringLiteral("conteúdo inválido");
}

// Comment lines after the last key of the file, which SimpleIni would drop (it keeps a comment only with
// the section or key that follows it). Empty when the file ends in a key or has nothing but comments.
QByteArray comentariosFinais(const QByteArray &dados)
{
    QList<QByteArray> linhas = dados.split('\n');
    // Blank lines that close the file are dropped first, so they neither hide the comments above
    // them nor get written back.
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    // Walks upwards while lines are blank or comments. With "a=1", "", "; fim" it stops at "a=1"
    // with inicio = 1, so the blank line that separates the comment from the key is kept too.
    qsizetype inicio = linhas.size();
    bool temComentario = false;
    while (inicio > 0) {
        const QByteArray linha = linhas.at(inicio - 1).trimmed();
        if (!linha.isEmpty() && !linha.startsWith(';') && !linha.startsWith('#'))
            break;
        temComentario = temComentario || !linha.isEmpty();
        --inicio;
    }
    if (!temComentario || inicio == 0)
        return {};
    QByteArray r;
    for (qsizetype i = inicio; i < linhas.size(); ++i) {
        QByteArray linha = linhas.at(i);
        // The lines are stored with a bare "\n"; a "\r" left here would become "\r\r\n" when
        // salvar() converts the breaks.
        if (linha.endsWith('\r'))
            linha.chop(1);
        r += linha + '\n';
    }
    return r;
}

} // namespace

// State behind the public class, which keeps SimpleIni out of the header. SimpleIni sees only
// bytes, so text has to pass through codificar() or nome() on the way in and decodificar() on the
// way out.
struct ArquivoIni::Dados {
    QString arquivo;
    Ini ini{false, true, false}; // several keys of one name are kept, so the first can be read
    bool crlf = true;            // line breaks written on save: those the file came with
    QByteArray rodape;           // comment lines at the end of the file, written back after the keys

    Dados() { ini.SetSpaces(false); } // "chave=valor", as Windows writes it

    // Bytes of the text in the encoding of the loaded file. ok turns false when a character has no
    // Windows-1252 byte; the bytes returned then do not match the text and must not be used as a
    // name or value.
    QByteArray codificar(const QString &texto, bool *ok = nullptr) const
    {
        // SimpleIni switches to UTF-8 when the data it loads begins with a UTF-8 byte order mark.
        // Every character can then be stored.
        if (ini.IsUnicode()) {
            if (ok)
                *ok = true;
            return texto.toUtf8();
        }
        QStringEncoder enc("windows-1252");
        QByteArray r = enc(texto);
        if (ok)
            *ok = enc.isValid() && !enc.hasError();
        return r;
    }

    QString decodificar(const char *bytes) const
    {
        if (ini.IsUnicode())
            return QString::fromUtf8(bytes);
        QStringDecoder dec("windows-1252");
        return dec(QByteArrayView(bytes));
    }

    // The raw value of the first occurrence of the key, or null.
    const char *valorBruto(const QString &secao, const QString &chave) const
    {
        // A name the encoding cannot hold cannot be in the file either, so it is answered as
        // absent instead of being looked up with altered bytes.
        bool ok1 = false, ok2 = false;
        const QByteArray s = codificar(secao, &ok1);
        const QByteArray k = codificar(chave, &ok2);
        if (!ok1 || !ok2)
            return nullptr;
        Ini::TNamesDepend valores;
        if (!ini.GetAllValues(s.constData(), k.constData(), valores) || valores.empty())
            return nullptr;
        // The order in which SimpleIni lists repeated keys is not relied on: sorting by load order
        // puts the first one of the file in front. The pointer returned belongs to the store, so
        // use it before the next change.
        valores.sort(Ini::Entry::LoadOrder());
        return valores.front().pItem;
    }

    // Encodes a section or key name for writing and throws when it would not read back as the same
    // name. A key "a=b" with value 1 would be saved as "a=b=1" and read as key "a" with value
    // "b=1"; a "]" would likewise end a section name early. oque goes into the message.
    QByteArray nome(const QString &texto, const char *oque) const
    {
        bool ok = false;
        const QByteArray r = codificar(texto, &ok);
        if (!ok || r.trimmed().isEmpty() || r.contains('\n') || r.contains('\r') || r.contains('\0') ||
            r.contains('=') || r.contains(']') || r.trimmed() != r) {
            throw ErroAplicacao(
                QStringLiteral("Nome de %1 inválido para o arquivo de configurações %2: \"%3\".")
                    .arg(QLatin1String(oque), arquivo, texto));
        }
        return r;
    }
};

ArquivoIni::ArquivoIni(const QString &arquivo) : d(std::make_unique<Dados>())
{
    // Checked before anything else: without the codec, codificar() would report failure for each
    // name and existing keys would look absent.
    if (!QStringDecoder("windows-1252").isValid() || !QStringEncoder("windows-1252").isValid())
        throw ErroAplicacao(
            QStringLiteral("A codificação Windows-1252 não está disponível nesta instalação."));
    d->arquivo = SistemaArquivos::caminhoReal(arquivo);

    QFile f(d->arquivo);
    // A missing file leaves an empty store with crlf still true, so a file created by salvar()
    // gets Windows line breaks.
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo de configurações %1: %2")
                                .arg(d->arquivo, f.errorString()));
    }
    const QByteArray dados = f.readAll();
    // readAll() does not report a failure in its result; without this test a partial read would
    // pass for the whole file and salvar() could then write the loss back.
    if (f.error() != QFileDevice::NoError) {
        throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo de configurações %1: %2")
                                .arg(d->arquivo, f.errorString()));
    }
    // A single "\r\n" is enough to choose Windows breaks for the whole file, and so is having no
    // break at all. Only a file with nothing but bare "\n" keeps that style.
    d->crlf = dados.contains("\r\n") || !dados.contains('\n');
    d->rodape = comentariosFinais(dados);
    const SI_Error rc = d->ini.LoadData(dados.constData(), size_t(dados.size()));
    // Only negative codes are failures; SimpleIni uses the positive ones for kinds of success.
    if (rc < 0) {
        throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo de configurações %1: %2")
                                .arg(d->arquivo, textoErroSimpleIni(rc)));
    }
}

// Defined here because unique_ptr needs the complete Dados to destroy it, and the header only
// declares it.
ArquivoIni::~ArquivoIni() = default;

QString ArquivoIni::arquivo() const
{
    return d->arquivo;
}

bool ArquivoIni::existeSecao(const QString &secao) const
{
    bool ok = false;
    const QByteArray s = d->codificar(secao, &ok);
    return ok && d->ini.SectionExists(s.constData());
}

bool ArquivoIni::existeChave(const QString &secao, const QString &chave) const
{
    return d->valorBruto(secao, chave) != nullptr;
}

// Names in the order of the file, which the sort by load order restores.
QStringList ArquivoIni::secoes() const
{
    Ini::TNamesDepend nomes;
    d->ini.GetAllSections(nomes);
    nomes.sort(Ini::Entry::LoadOrder());
    QStringList r;
    for (const auto &e : nomes)
        r << d->decodificar(e.pItem);
    return r;
}

// Key names in file order, a repeated key listed once. An unknown section gives an empty list, the
// same as a section without keys.
QStringList ArquivoIni::chaves(const QString &secao) const
{
    bool ok = false;
    const QByteArray s = d->codificar(secao, &ok);
    Ini::TNamesDepend nomes;
    if (!ok || !d->ini.GetAllKeys(s.constData(), nomes))
        return {};
    nomes.sort(Ini::Entry::LoadOrder());
    QStringList r;
    for (const auto &e : nomes)
        r << d->decodificar(e.pItem);
    return r;
}

QString ArquivoIni::lerTexto(const QString &secao, const QString &chave, const QString &padrao) const
{
    const char *bruto = d->valorBruto(secao, chave);
    if (!bruto)
        return padrao;
    // The blanks around the value are already gone; one pair of enclosing quotes goes too, which is
    // how a value keeps blanks at its ends.
    QByteArray v(bruto);
    // Both ends must carry the same quote and be two separate characters: "" becomes empty, while
    // a lone quote or a mismatched pair stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return d->decodificar(v.constData());
}

// "0x1F" gives 31. Empty text, trailing letters and numbers beyond the range of int make toInt()
// fail, and padrao is returned.
int ArquivoIni::lerInteiro(const QString &secao, const QString &chave, int padrao) const
{
    const QString texto = lerTexto(secao, chave).trimmed();
    bool ok = false;
    int valor = 0;
    if (texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        valor = texto.mid(2).toInt(&ok, 16);
    else
        valor = texto.toInt(&ok, 10);
    return ok ? valor : padrao;
}

// The default travels as 1 or 0 through lerInteiro(), so a word such as "true" is no number and
// yields padrao.
bool ArquivoIni::lerBool(const QString &secao, const QString &chave, bool padrao) const
{
    return lerInteiro(secao, chave, padrao ? 1 : 0) != 0;
}

void ArquivoIni::gravarTexto(const QString &secao, const QString &chave, const QString &valor)
{
    const QByteArray s = d->nome(secao, "seção");
    QByteArray k = d->nome(chave, "chave");
    // An existing key keeps the spelling it has in the file, as Windows does.
    if (const Ini::TKeyVal *chaves = d->ini.GetSection(s.constData())) {
        // The lookup ignores case, so writing "PORTA" over an existing "Porta" finds it, and the
        // stored spelling is copied before SetValue() can release it.
        const auto it = chaves->find(Ini::Entry(k.constData()));
        if (it != chaves->end())
            k = QByteArray(it->first.pItem);
    }
    bool ok = false;
    const QByteArray v = d->codificar(valor, &ok);
    // Tested before ok so that a line break gets its own message. Saved as it is, the rest of the
    // value would become a separate line of the file.
    if (v.contains('\n') || v.contains('\r') || v.contains('\0')) {
        throw ErroAplicacao(QStringLiteral("O valor da chave %1 não pode ter quebra de linha (arquivo %2).")
                                .arg(chave, d->arquivo));
    }
    if (!ok) {
        throw ErroAplicacao(
            QStringLiteral("O valor da chave %1 tem caracteres que o arquivo %2 não comporta: \"%3\".")
                .arg(chave, d->arquivo, valor));
    }
    // Replacing also drops later repetitions of the key, so what is read back is what was written.
    const SI_Error rc = d->ini.SetValue(s.constData(), k.constData(), v.constData(), nullptr, true);
    if (rc < 0) {
        throw ErroAplicacao(QStringLiteral("Não foi possível alterar a chave %1 do arquivo %2: %3")
                                .arg(chave, d->arquivo, textoErroSimpleIni(rc)));
    }
}

// Always written in decimal, even over a value that was in hexadecimal.
void ArquivoIni::gravarInteiro(const QString &secao, const QString &chave, int valor)
{
    gravarTexto(secao, chave, QString::number(valor));
}

void ArquivoIni::gravarBool(const QString &secao, const QString &chave, bool valor)
{
    gravarTexto(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

// Removes all occurrences of the key and leaves the section in place even when it ends up empty.
// An absent key is ignored.
void ArquivoIni::apagarChave(const QString &secao, const QString &chave)
{
    bool ok1 = false, ok2 = false;
    const QByteArray s = d->codificar(secao, &ok1);
    const QByteArray k = d->codificar(chave, &ok2);
    if (ok1 && ok2)
        d->ini.Delete(s.constData(), k.constData(), false);
}

// The null key makes SimpleIni delete the section with everything in it.
void ArquivoIni::apagarSecao(const QString &secao)
{
    bool ok = false;
    const QByteArray s = d->codificar(secao, &ok);
    if (ok)
        d->ini.Delete(s.constData(), nullptr, true);
}

void ArquivoIni::salvar()
{
    std::string texto;
    // The second argument asks for the byte order mark, which SimpleIni writes only for UTF-8
    // data; a file loaded with it therefore keeps it and is recognised again on the next load.
    const SI_Error rc = d->ini.Save(texto, true);
    if (rc < 0) {
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo de configurações %1: %2")
                                .arg(d->arquivo, textoErroSimpleIni(rc)));
    }
    // The footer goes after the whole store, so it stays last even when new sections were added,
    // and before the conversion, so its breaks follow the same style.
    QByteArray dados = QByteArray::fromStdString(texto) + d->rodape;
    if (d->crlf)
        dados.replace("\n", "\r\n");

    QString motivo;
    if (!SistemaArquivos::gravarArquivoInteiro(d->arquivo, dados, &motivo)) {
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo de configurações %1: %2")
                                .arg(d->arquivo, motivo));
    }
}
