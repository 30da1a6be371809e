#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A settings file in the Windows INI format, read and written the way the suite's Windows programs do:
// sections and keys are found without regard to (ASCII) case, a backslash is an ordinary character, text is
// Windows-1252, a value loses the blanks around it and one pair of quotes ("..." or '...') enclosing it,
// and a key written twice in a section reads as its first occurrence.
//
// The file is read once when the object is built (a missing file reads as empty). Writes change the
// copy in memory; salvar() replaces the file whole, keeping the other sections, the order of keys and
// the comment lines. Lines without "=" (which no program reads) are not written back.
class ArquivoIni
{
  public:
    // The name is looked up through SistemaArquivos ("\" separators, any letter case).
    explicit ArquivoIni(const QString &arquivo);
    ~ArquivoIni();
    ArquivoIni(const ArquivoIni &) = delete;
    ArquivoIni &operator=(const ArquivoIni &) = delete;

    // The file on disk this object reads and writes.
    QString arquivo() const;

    bool existeSecao(const QString &secao) const;
    bool existeChave(const QString &secao, const QString &chave) const;
    QStringList secoes() const;
    QStringList chaves(const QString &secao) const;

    // The key's value, or padrao when the key is absent (an empty value is returned as empty).
    QString lerTexto(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
    // Decimal, or hexadecimal after "0x"; padrao when absent or not a whole number.
    int lerInteiro(const QString &secao, const QString &chave, int padrao = 0) const;
    // Stored as a number: anything but 0 is true; padrao when absent or not a number.
    bool lerBool(const QString &secao, const QString &chave, bool padrao = false) const;

    // Sets the key (adding it, and its section, at the end when new). Throws ErroAplicacao when the text
    // has a line break or a character that Windows-1252 cannot hold, which would corrupt the file.
    void gravarTexto(const QString &secao, const QString &chave, const QString &valor);
    void gravarInteiro(const QString &secao, const QString &chave, int valor);
    void gravarBool(const QString &secao, const QString &chave, bool valor); // "1" or "0"
    void apagarChave(const QString &secao, const QString &chave);
    void apagarSecao(const QString &secao);

    // Writes the file whole through a temporary file in the same folder; on failure the old file stays
    // as it was and ErroAplicacao is thrown.
    void salvar();

  private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
