#include "LeitorPlanilha.h"

#include "ErroAplicacao.h"
#include "EsperaProcesso.h"
#include "LeitorXml.h"
#include "VigiaSinaisTermino.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace
{

// Every refusal of a workbook: what it quotes from the file (names, texts) and the file's own name are shown
// without their control and format characters.
ErroAplicacao erroLeitura(const QString &arquivo, const QString &motivo)
{
    return ErroAplicacao(textoMostrado(QStringLiteral("Não foi possível ler a planilha \"%1\": %2.")
                                           .arg(QFileInfo(arquivo).fileName(), motivo)));
}

// A character a message must not show as it is: a control or format character (a NUL, a line break, a
// right-to-left override) or a line or paragraph separator (U+2028, U+2029), which a message box breaks the
// line at.
bool invisivel(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
           k == QChar::Separator_Paragraph;
}

// A name from the workbook (an entry of the archive, a part, a sheet) as a message quotes it: cut short, as
// it may be as long as the file allows.
QString nomeMostrado(const QString &nome)
{
    return textoMostrado(nome, 100);
}

QString grandeDemais(const QString &oque)
{
    return QStringLiteral("%1 passa do limite que uma tabela de referência poderia ter").arg(oque);
}

QString local(const QString &planilha, int linha, int coluna)
{
    return QStringLiteral("planilha \"%1\", linha %2, coluna %3")
        .arg(planilha)
        .arg(linha)
        .arg(letraColuna(coluna));
}

QString textoLongo(const QString &onde, int maximo)
{
    return QStringLiteral("o texto da %1 tem mais de %2 caracteres").arg(onde).arg(maximo);
}

// Column number (1 = A) of a cell reference such as "AB12"; 0 when it has no letters, -1 past the last
// column a workbook may have.
int colunaDaReferencia(QByteArrayView ref)
{
    int coluna = 0;
    for (char c : ref) {
        const char u = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (u < 'A' || u > 'Z')
            break;
        coluna = coluna * 26 + (u - 'A' + 1);
        if (coluna > Planilha::COLUNAS_MAXIMAS)
            return -1;
    }
    return coluna;
}

// How a part is read: its bytes counted for the progress, and a stop asked at every piece.
struct Leitura {
    std::function<void(qint64)> avanco;
    std::function<bool()> parar;
};

// One part of the archive, inflated a piece at a time into an XML reader that keeps no more than a piece
// and a tag of it: what the part holds never has to be in memory whole, and a part that inflates beyond the
// limit is refused as soon as it does, whatever size its header claims.
class ParteXml
{
  public:
    ParteXml(QuaZip &zip, const QString &nome, const QString &arquivo, qint64 limite, Leitura leitura = {})
        : m_arquivo(arquivo), m_nome(nome), m_limite(limite), m_leitura(std::move(leitura)),
          m_xml([this](char *destino, qint64 maximo) { return ler(destino, maximo); })
    {
        if (!zip.setCurrentFile(nome, QuaZip::csInsensitive))
            return;
        m_arquivoZip = std::make_unique<QuaZipFile>(&zip);
        if (!m_arquivoZip->open(QIODevice::ReadOnly))
            throw danificada();
        m_existe = true;
    }

    bool existe() const { return m_existe; }
    const QString &arquivo() const { return m_arquivo; }
    LeitorXml &xml() { return m_xml; }

    // The next item; FimDoDocumento at the end.
    LeitorXml::Item proximo() { return m_xml.proximo(); }

    // Runs f, the reading of this part: what the XML reader finds malformed in it (in an item, or in a text
    // or an attribute as it is decoded) is the part's damage.
    template <typename F> decltype(auto) ler(F &&f)
    {
        try {
            return f();
        } catch (const ErroXml &e) {
            throw erroLeitura(
                m_arquivo,
                QStringLiteral("a parte %1 está danificada (%2)").arg(nomeMostrado(m_nome), e.motivo()));
        }
    }

    // The text of the current element (its character data, child elements skipped), refused with
    // longoDemais() as soon as it passes maximo characters together with the jaLidos before it.
    QString texto(qsizetype maximo, const std::function<ErroAplicacao()> &longoDemais, qsizetype jaLidos = 0)
    {
        QString t;
        int nivel = 1;
        while (nivel > 0) {
            switch (proximo()) {
            case LeitorXml::Inicio:
                ++nivel;
                break;
            case LeitorXml::Fim:
                --nivel;
                break;
            case LeitorXml::Texto:
                if (nivel == 1) {
                    const QStringView pedaco = m_xml.texto();
                    if (jaLidos + t.size() + pedaco.size() > maximo)
                        throw longoDemais();
                    t += pedaco;
                }
                break;
            case LeitorXml::FimDoDocumento:
                return t;
            }
        }
        return t;
    }

    // After the last item read: the archive's check of what was inflated.
    void terminar()
    {
        if (!m_arquivoZip)
            return;
        m_arquivoZip->close();
        if (m_arquivoZip->getZipError() != UNZ_OK)
            throw danificada();
    }

  private:
    ErroAplicacao danificada() const
    {
        return erroLeitura(m_arquivo, QStringLiteral("a parte %1 está danificada").arg(nomeMostrado(m_nome)));
    }

    qint64 ler(char *destino, qint64 maximo)
    {
        if (!m_arquivoZip)
            return 0;
        if (m_leitura.parar && m_leitura.parar())
            throw LeituraCancelada();
        const qint64 n = m_arquivoZip->read(destino, maximo);
        if (n < 0 || (n == 0 && m_arquivoZip->getZipError() != UNZ_OK))
            throw danificada();
        m_lidos += n;
        if (m_lidos > m_limite)
            throw erroLeitura(m_arquivo,
                              grandeDemais(QStringLiteral("A parte %1").arg(nomeMostrado(m_nome))));
        if (n > 0 && m_leitura.avanco)
            m_leitura.avanco(n);
        return n;
    }

    QString m_arquivo, m_nome;
    qint64 m_limite;
    Leitura m_leitura;
    std::unique_ptr<QuaZipFile> m_arquivoZip;
    LeitorXml m_xml;
    qint64 m_lidos = 0;
    bool m_existe = false;
};

// The text of an element with rich-text runs (<si>, <is>): every <t> inside it, phonetic hints (<rPh>)
// left out; refused with longoDemais() as soon as it passes maximo characters.
QString textoRico(ParteXml &p, qsizetype maximo, const std::function<ErroAplicacao()> &longoDemais)
{
    QString texto;
    int nivel = 1;
    int foneticos = 0;
    LeitorXml &x = p.xml();
    while (nivel > 0) {
        const LeitorXml::Item t = p.proximo();
        if (t == LeitorXml::FimDoDocumento)
            break;
        if (t == LeitorXml::Inicio) {
            if (x.nome() == "rPh") {
                ++foneticos;
                ++nivel;
            } else if (x.nome() == "t" && foneticos == 0) {
                texto += p.texto(maximo, longoDemais, texto.size());
            } else {
                ++nivel;
            }
        } else if (t == LeitorXml::Fim) {
            if (x.nome() == "rPh")
                --foneticos;
            --nivel;
        }
    }
    return texto;
}

// Why a name of an entry is not in the one form every reader takes alike; empty when it is. Readers fold
// other spellings onto a plain name as they look parts up or unpack the archive into folders: "\" is a folder
// separator on Windows and to unzip; a leading "/", a drive ("C:") and ".." steps are dropped by unzip,
// Python's extractall or bsdtar, each in its way, so that "../xl/a.xml" or "C:\xl\a.xml" lands on "xl/a.xml"
// for one of them; empty and "." steps vanish in any folder path; and a file system that normalises names
// takes the decomposed spelling of an accented name (NFD) for its composed one (NFC). A second spelling of a
// part would be a second copy of it to those readers, and no program that writes workbooks writes one, so a
// name is taken only as a relative path whose steps, split at "/", are none empty, "." or "..", with no "\"
// and no ":" (which leaves out a drive as well), in Unicode's composed form. A folder entry, a name of that
// form followed by one "/", is taken too: a workbook unpacked and zipped again by hand holds them ("xl/",
// "xl/worksheets/"), and the part look-ups never take one for a part.
QString nomeForaDaForma(const QString &nome)
{
    if (nome.contains(QLatin1Char('\\')))
        return QStringLiteral("tem uma barra invertida");
    if (nome.contains(QLatin1Char(':')))
        return QStringLiteral("tem dois-pontos");
    const QStringView caminho = nome.endsWith(QLatin1Char('/')) ? QStringView(nome).chopped(1) : nome;
    bool passosSimples = !caminho.isEmpty();
    for (const QStringView passo : caminho.tokenize(u'/'))
        passosSimples = passosSimples && !passo.isEmpty() && passo != u"." && passo != u"..";
    if (!passosSimples)
        return QStringLiteral("tem um passo vazio, \".\" ou \"..\"");
    if (nome.normalized(QString::NormalizationForm_C) != nome)
        return QStringLiteral(
            "tem caracteres fora da forma NFC do Unicode, como um acento separado da sua letra");
    return {};
}

// The key by which two names of entries are the same part for some reader of the archive, once each is in
// the one form above (nomeForaDaForma): letter case left aside (this reader looks its parts up so, readers
// on Windows and macOS unpack so, and the package format forbids names that differ only in it), and a
// folder entry's closing "/" (a folder and a file of one name cannot both be unpacked).
QString chaveDoNome(const QString &nome)
{
    return (nome.endsWith(QLatin1Char('/')) ? nome.chopped(1) : nome).toLower().toCaseFolded();
}

// UTF-8 bytes as a text, a leading byte-order mark (EF BB BF) kept as U+FEFF: QString::fromUtf8 and Qt's
// decoder by default drop it, where unzip and libarchive keep it in the name ("\uFEFFxl/a.xml" is another
// name to them). hasError() tells bytes that are not UTF-8.
QStringDecoder decodificadorUtf8()
{
    return QStringDecoder(QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

// The bytes of the valid UTF-8 sequence of one character at i of b, 0 when those there are not one: a lead
// byte and its continuation bytes, no longer than the character needs, no surrogate and nothing past
// U+10FFFF, as Python and Java take UTF-8.
qsizetype sequenciaUtf8(QByteArrayView b, qsizetype i)
{
    const quint8 c = quint8(b.at(i));
    if (c < 0x80)
        return 1;
    qsizetype n = 0;
    char32_t valor = 0, menor = 0;
    if ((c & 0xE0) == 0xC0)
        n = 2, valor = c & 0x1F, menor = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, valor = c & 0x0F, menor = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, valor = c & 0x07, menor = 0x10000;
    if (n == 0 || b.size() - i < n)
        return 0;
    for (qsizetype k = 1; k < n; ++k) {
        const quint8 d = quint8(b.at(i + k));
        if ((d & 0xC0) != 0x80)
            return 0;
        valor = (valor << 6) | (d & 0x3F);
    }
    return valor < menor || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF) ? 0 : n;
}

// An entry's name as its bytes are, for a message that refuses them: a byte that is not ASCII (with the
// UTF-8 flag, one outside a valid sequence) and a control byte as "\xNN", and "\" as "\\", so that the
// message shows which bytes the name holds, where a decoding would show each byte it cannot read as the
// same character.
QString nomeEmBytes(QByteArrayView bruto, bool utf8)
{
    QString r;
    for (qsizetype i = 0; i < bruto.size();) {
        const quint8 c = quint8(bruto.at(i));
        const qsizetype n = utf8 ? sequenciaUtf8(bruto, i) : 1;
        if (n > 1) {
            r += decodificadorUtf8().decode(bruto.sliced(i, n));
            i += n;
            continue;
        }
        if (c == '\\')
            r += QLatin1String("\\\\");
        else if (c >= 0x20 && c < 0x7F)
            r += QLatin1Char(char(c));
        else
            r += QLatin1String("\\x") + QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
        ++i;
    }
    return r;
}

// The archive's list of parts (its central directory), as the end records place it.
struct ListaDasPartes {
    quint64 inicio = 0;   // where it begins in the file
    quint64 tamanho = 0;  // its bytes
    quint64 entradas = 0; // the entries it holds
};

// The bytes of an entry of the list without name, extra field or comment.
constexpr quint64 TAMANHO_ENTRADA = 46;

// A number of an archive's record: `bytes` bytes at pos, little-endian.
quint64 numeroLE(QByteArrayView b, qsizetype pos, int bytes)
{
    quint64 n = 0;
    for (int i = bytes - 1; i >= 0; --i)
        n = (n << 8) | quint8(b.at(pos + i));
    return n;
}

ErroAplicacao fimDivergente(const QString &arquivo)
{
    return erroLeitura(arquivo,
                       QStringLiteral("o fim do arquivo não confere com a lista das partes (a pasta de "
                                      "trabalho está danificada)"));
}

// The end records of the archive, found as the archive library finds them, and the list they place. The
// library takes the last end record in the archive's last 64 KB, and the zip64 end record instead when the
// last zip64 locator in the same bytes is one it accepts; other readers take the locator just before the
// end record, or the zip64 values only where the end record's are at their maximum, or find the end record
// by its comment reaching the end of the file, or shift every offset by the bytes they find before the
// list. So none of them is left a choice: the end record's comment ends within the file; the library takes
// a zip64 locator exactly when there is one just before the end record, with the zip64 record just before
// it; every value of the end record is the zip64 record's (or, with one, at its maximum); the list counts
// no more entries than its bytes can hold, and ends where the end records begin. That its entries fill it
// exactly is checked as they are read (conferirPartes).
ListaDasPartes lerFimDoArquivo(QIODevice *d, const QString &arquivo)
{
    const qint64 tamanhoArquivo = d->size();
    const auto ler = [&](qint64 pos, qint64 n) {
        QByteArray b;
        if (pos >= 0 && n >= 0 && pos <= tamanhoArquivo - n && d->seek(pos))
            b = d->read(n);
        if (b.size() != n)
            throw fimDivergente(arquivo);
        return b;
    };
    const qint64 inicioJanela = tamanhoArquivo - std::min<qint64>(tamanhoArquivo, 0xFFFF);
    const QByteArray janela = ler(inicioJanela, tamanhoArquivo - inicioJanela);

    const qsizetype e = janela.lastIndexOf("PK\x05\x06");
    if (e < 0 || janela.size() - e < 22 || qint64(numeroLE(janela, e + 20, 2)) > janela.size() - e - 22)
        throw fimDivergente(arquivo);
    const qint64 fim = inicioJanela + e;
    const quint64 disco = numeroLE(janela, e + 4, 2), discoDaLista = numeroLE(janela, e + 6, 2),
                  noDisco = numeroLE(janela, e + 8, 2);
    ListaDasPartes lista{numeroLE(janela, e + 16, 4), numeroLE(janela, e + 12, 4),
                         numeroLE(janela, e + 10, 2)};
    qint64 fimDaLista = fim;

    // The locator the library takes: the last one, when its disk numbers are those of a single file and it
    // points at a zip64 end record.
    const qsizetype l = janela.lastIndexOf("PK\x06\x07");
    quint64 registro = 0;
    bool zip64 = false;
    if (l >= 0 && janela.size() - l >= 20 && numeroLE(janela, l + 4, 4) == 0 &&
        numeroLE(janela, l + 16, 4) == 1) {
        registro = numeroLE(janela, l + 8, 8);
        zip64 = registro <= quint64(tamanhoArquivo) - 4 && ler(qint64(registro), 4) == "PK\x06\x06";
    }
    // A locator at the very start of the file is taken by some versions of the library and not by others.
    const bool locadorAntes = fim >= 20 && ler(fim - 20, 4) == "PK\x06\x07";
    if (zip64 != locadorAntes || (l >= 0 && inicioJanela + l == 0) || (zip64 && inicioJanela + l != fim - 20))
        throw fimDivergente(arquivo);
    if (zip64) {
        if (registro + 56 != quint64(fim - 20))
            throw fimDivergente(arquivo);
        const QByteArray r = ler(qint64(registro), 56);
        const ListaDasPartes lista64{numeroLE(r, 48, 8), numeroLE(r, 40, 8), numeroLE(r, 32, 8)};
        const auto confere = [](quint64 valor, quint64 valor64, quint64 maximo) {
            return valor == valor64 || valor == maximo;
        };
        if (numeroLE(r, 4, 8) != 44 || numeroLE(r, 16, 4) != 0 || numeroLE(r, 20, 4) != 0 ||
            numeroLE(r, 24, 8) != lista64.entradas || !confere(disco, 0, 0xFFFF) ||
            !confere(discoDaLista, 0, 0xFFFF) || !confere(noDisco, lista64.entradas, 0xFFFF) ||
            !confere(lista.entradas, lista64.entradas, 0xFFFF) ||
            !confere(lista.tamanho, lista64.tamanho, 0xFFFFFFFF) ||
            !confere(lista.inicio, lista64.inicio, 0xFFFFFFFF))
            throw fimDivergente(arquivo);
        lista = lista64;
        fimDaLista = qint64(registro);
    } else if (disco != 0 || discoDaLista != 0 || noDisco != lista.entradas) {
        throw fimDivergente(arquivo);
    }
    if (lista.tamanho > quint64(fimDaLista) || lista.inicio != quint64(fimDaLista) - lista.tamanho ||
        lista.entradas > lista.tamanho / TAMANHO_ENTRADA || (lista.entradas == 0 && lista.tamanho != 0))
        throw fimDivergente(arquivo);
    return lista;
}

// The first character of a name that a message could not show (invisivel), or -1.
qint64 caractereInvisivel(const QString &nome)
{
    for (qsizetype i = 0; i < nome.size(); ++i) {
        char32_t c = nome.at(i).unicode();
        if (nome.at(i).isHighSurrogate() && i + 1 < nome.size() && nome.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(nome.at(i), nome.at(i + 1));
            ++i;
        }
        if (invisivel(c))
            return c;
    }
    return -1;
}

// What a message calls a character no name may hold (caractereInvisivel).
QString tipoDoCaractere(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Format:
        return QStringLiteral("de formatação");
    case QChar::Separator_Line:
        return QStringLiteral("separador de linha");
    case QChar::Separator_Paragraph:
        return QStringLiteral("separador de parágrafo");
    default:
        return QStringLiteral("de controle");
    }
}

// Bytes of the archive read for the checks of its entries, through a window of their own: the list is read
// in order, and the entries' headers mostly are too, so one read of 64 KB serves many entries. The archive
// library places the device before each read of its own, so these reads do not disturb it.
class JanelaArquivo
{
  public:
    explicit JanelaArquivo(QIODevice *d) : m_d(d), m_tamanho(quint64(std::max<qint64>(0, d->size()))) {}

    // The n bytes at pos into bytes; false when the file does not hold them all.
    bool ler(quint64 pos, quint64 n, QByteArrayView &bytes)
    {
        if (pos > m_tamanho || n > m_tamanho - pos)
            return false;
        if (pos < m_inicio || pos - m_inicio + n > quint64(m_bytes.size())) {
            m_bytes.clear();
            m_inicio = pos;
            if (!m_d->seek(qint64(pos)))
                return false;
            m_bytes = m_d->read(qint64(std::min(std::max<quint64>(n, TAMANHO), m_tamanho - pos)));
            if (quint64(m_bytes.size()) < n)
                return false;
        }
        bytes = QByteArrayView(m_bytes).sliced(qsizetype(pos - m_inicio), qsizetype(n));
        return true;
    }

  private:
    static constexpr quint64 TAMANHO = 64 << 10;
    QIODevice *m_d;
    quint64 m_tamanho;
    quint64 m_inicio = 0;
    QByteArray m_bytes;
};

// Calls f(id, data) for each field of an entry's extra field, in order; a field that runs past the end ends
// them, as readers stop there.
template <typename F> void camposExtras(QByteArrayView extra, F &&f)
{
    qsizetype i = 0;
    while (extra.size() - i >= 4) {
        const quint16 id = quint16(numeroLE(extra, i, 2));
        const qsizetype n = qsizetype(numeroLE(extra, i + 2, 2));
        if (extra.size() - i - 4 < n)
            break;
        f(id, extra.sliced(i + 4, n));
        i += 4 + n;
    }
}

// An Info-ZIP Unicode Path field (0x7075: version 1, the CRC-32 of the header's name, the name in UTF-8)
// gives its entry another name for the readers that take it: some only when its CRC is that of the
// header's name, others whatever its CRC. So it must name the entry exactly as the header does, whatever
// CRC it carries: its bytes are those of the header's name in UTF-8, byte for byte (a byte-order mark before
// the same name makes another name); a field that cannot be read as one is refused as well.
void conferirNomeUnicode(QByteArrayView extra, const QString &nome, const QString &arquivo)
{
    camposExtras(extra, [&](quint16 id, QByteArrayView campo) {
        if (id != 0x7075)
            return;
        QStringDecoder utf8 = decodificadorUtf8();
        const QString unicode = campo.size() >= 5 ? utf8.decode(campo.sliced(5)) : QString();
        if (campo.size() < 5 || quint8(campo.at(0)) != 1 || utf8.hasError())
            throw erroLeitura(arquivo,
                              QStringLiteral("a parte \"%1\" tem um campo de nome Unicode danificado (a "
                                             "pasta de trabalho está danificada)")
                                  .arg(nomeMostrado(nome)));
        if (campo.sliced(5) != QByteArrayView(nome.toUtf8()))
            throw erroLeitura(
                arquivo, QStringLiteral("a parte \"%1\" traz outro nome, \"%2\", no campo de nome Unicode "
                                        "(a pasta de trabalho está danificada)")
                             .arg(nomeMostrado(nome), nomeMostrado(unicode)));
    });
}

// The sizes and the local header's offset of an entry of the list (a value at its maximum is in the zip64
// field of the extra field, in this order); false when one such is missing there.
struct ValoresEntrada {
    quint64 comprimido = 0, tamanho = 0, cabecalho = 0;
};

bool valoresEntrada(QByteArrayView entrada, QByteArrayView extra, ValoresEntrada &v)
{
    v = {numeroLE(entrada, 20, 4), numeroLE(entrada, 24, 4), numeroLE(entrada, 42, 4)};
    quint64 *const ordem[] = {&v.tamanho, &v.comprimido, &v.cabecalho};
    bool ok = true;
    camposExtras(extra, [&](quint16 id, QByteArrayView campo) {
        if (id != 0x0001)
            return;
        qsizetype i = 0;
        for (quint64 *valor : ordem) {
            if (*valor != 0xFFFFFFFF)
                continue;
            if (campo.size() - i < 8)
                return;
            *valor = numeroLE(campo, i, 8);
            i += 8;
        }
    });
    for (const quint64 *valor : ordem)
        ok = ok && *valor != 0xFFFFFFFF;
    return ok;
}

// The one rule for the names of an archive's entries, each name taken from its bytes in the list as the list
// is checked (conferirPartes, conferirEntrada), so that every reader takes each name as one and the same
// name, and no two names as one:
// - a name with the UTF-8 flag (bit 11 of the entry's flags) is valid UTF-8, and one without it is ASCII:
//   without the flag, Python's zipfile reads the bytes in CP437 and Windows in its own code page, where
//   the archive library and others read them in UTF-8, so the CP437 spelling of "xl/worksheets/preço.xml"
//   beside its UTF-8 spelling makes two names to some readers and one name twice to others; and a name that
//   is not UTF-8 is refused by Python and Java and read by others with replacement characters, under which
//   two different names read as one. The message shows the name's bytes (nomeEmBytes);
// - no name holds a control or format character or a line or paragraph separator: a reader that ends a
//   name at a NUL takes "xl/worksheets/sheet1.xml", a NUL and more for the sheet, where this one takes it
//   for another name, a right-to-left override turns around whatever is shown after it, and a separator
//   breaks the line of a message. A byte-order mark before a name (U+FEFF, a format character) is kept by
//   the decoding here (decodificadorUtf8), as unzip and libarchive keep it, so it is refused as well;
// - every name is a plain relative path (nomeForaDaForma): other readers fold "../xl/a.xml", "C:\xl\a.xml",
//   "xl//a.xml" or the decomposed spelling of an accented name onto the plain one. The local header's name
//   and a Unicode Path field's must be the same as the list's (conferirEntrada), so they are plain as well;
// - no two entries have one name, letter case aside (chaveDoNome): this reader takes the first, others the
//   last, so the table converted would not be the one the user sees in a spreadsheet program. Every name
//   counts, not only the parts read here: a second copy of the content types, of the styles or of another
//   sheet changes what other programs show as well, and no program that writes workbooks writes one;
// - no name lies beneath another entry's name that is not a folder entry ("xl/worksheets/sheet1.xml/x.xml"
//   beside "xl/worksheets/sheet1.xml", in either order): whoever unpacks the archive cannot write both, a
//   file and a folder of one name.
// The names are kept by their keys in an order where "/" comes before every other character, so that the
// names beneath a name follow it at once: the entry just before a new name is the file it would lie
// beneath, if any, and the one just after it an entry beneath it, so each name takes one look-up, however
// deep its folders.
class RegraDosNomes
{
  public:
    explicit RegraDosNomes(const QString &arquivo) : m_arquivo(arquivo) {}

    // The name of an entry from its bytes and flags in the list; refused (ErroAplicacao) against the rule.
    QString aceitar(QByteArrayView bruto, quint64 indicadores)
    {
        const bool utf8 = indicadores & 0x800;
        for (qsizetype i = 0; i < bruto.size();) {
            const qsizetype n = utf8 ? sequenciaUtf8(bruto, i) : quint8(bruto.at(i)) < 0x80 ? 1 : 0;
            if (n == 0) {
                const QString motivo =
                    utf8 ? QStringLiteral("não é UTF-8 válido")
                         : QStringLiteral("tem bytes fora do ASCII sem o indicador de UTF-8");
                throw erroLeitura(m_arquivo,
                                  QStringLiteral("o nome da parte \"%1\" %2 (a pasta de trabalho está "
                                                 "danificada)")
                                      .arg(nomeMostrado(nomeEmBytes(bruto, utf8)), motivo));
            }
            i += n;
        }
        // The name as the archive library names the entry for the look-ups of the parts, but for a leading
        // byte-order mark, which the library drops and other readers keep: kept here, it is refused below
        // as a format character, so that no reader takes the entry for a part of the name that follows it.
        const QString nome = utf8 ? decodificadorUtf8().decode(bruto) : QString::fromLatin1(bruto);
        if (const qint64 c = caractereInvisivel(nome); c >= 0)
            throw erroLeitura(m_arquivo,
                              QStringLiteral("o nome da parte \"%1\" tem um caractere %2 (U+%3) (a pasta de "
                                             "trabalho está danificada)")
                                  .arg(nomeMostrado(nome), tipoDoCaractere(char32_t(c)),
                                       QStringLiteral("%1").arg(c, 4, 16, QLatin1Char('0')).toUpper()));
        if (const QString forma = nomeForaDaForma(nome); !forma.isEmpty())
            throw erroLeitura(
                m_arquivo, QStringLiteral("o nome da parte \"%1\" não é um caminho relativo simples (%2; a "
                                          "pasta de trabalho está danificada)")
                               .arg(nomeMostrado(nome), forma));
        const QString chave = chaveDoNome(nome);
        const auto seguinte = m_vistos.lower_bound(chave);
        if (seguinte != m_vistos.end() && seguinte->first == chave) {
            const QString &anterior = seguinte->second;
            const QString partes =
                anterior == nome
                    ? QStringLiteral("\"%1\"").arg(nomeMostrado(nome))
                    : QStringLiteral("\"%1\" e \"%2\", nomes que só diferem em maiúsculas e minúsculas ou na "
                                     "forma do caminho")
                          .arg(nomeMostrado(anterior), nomeMostrado(nome));
            throw erroLeitura(m_arquivo,
                              QStringLiteral("o arquivo tem duas partes %1 (a pasta de trabalho está "
                                             "danificada)")
                                  .arg(partes));
        }
        if (seguinte != m_vistos.begin()) {
            const auto &[chaveAntes, antes] = *std::prev(seguinte);
            if (!antes.endsWith(QLatin1Char('/')) && abaixoDe(chave, chaveAntes))
                throw dentroDeUmaParte(antes, nome);
        }
        if (!nome.endsWith(QLatin1Char('/')) && seguinte != m_vistos.end() &&
            abaixoDe(seguinte->first, chave))
            throw dentroDeUmaParte(nome, seguinte->second);
        m_vistos.emplace_hint(seguinte, chave, nome);
        return nome;
    }

  private:
    // The order of the keys: "/" before every other character.
    struct OrdemDosPassos {
        bool operator()(const QString &a, const QString &b) const
        {
            return std::lexicographical_compare(
                a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](QChar x, QChar y) {
                    return (x == u'/' ? 0 : x.unicode() + 1) < (y == u'/' ? 0 : y.unicode() + 1);
                });
        }
    };

    // Whether the key chave lies beneath the key acima, as a path.
    static bool abaixoDe(const QString &chave, const QString &acima)
    {
        return chave.size() > acima.size() && chave.at(acima.size()) == u'/' && chave.startsWith(acima);
    }

    ErroAplicacao dentroDeUmaParte(const QString &parte, const QString &abaixo) const
    {
        return erroLeitura(m_arquivo,
                           QStringLiteral("o arquivo tem a parte \"%1\" e, dentro dela como se fosse uma "
                                          "pasta, a parte \"%2\" (a pasta de trabalho está danificada)")
                               .arg(nomeMostrado(parte), nomeMostrado(abaixo)));
    }

    QString m_arquivo;
    std::map<QString, QString, OrdemDosPassos> m_vistos; // each key, with the name first seen under it
};

// An entry of the list checked against its local header, the one before its data: readers that go through
// the archive from its start take the entry's name, method and flags from there, and its CRC and sizes too,
// unless flag bit 3 leaves them to a descriptor after the data. So the local header must lie before the
// list and say what the entry says: the same name, method and flags and, without bit 3, the same CRC and
// sizes (a size at its maximum taken from the local zip64 field, which holds both). Neither of the entry's
// names may give another by a Unicode Path field. The entry's name is taken from its bytes by the rule for
// names (nomes) first. Returns the bytes read, the entry's and the header's.
struct EntradaLida {
    quint64 bytesNaLista = 0, bytesLidos = 0;
};

EntradaLida conferirEntrada(JanelaArquivo &lista, JanelaArquivo &cabecalhos, quint64 pos,
                            RegraDosNomes &nomes, quint64 fimDosDados, const QString &arquivo)
{
    const auto danificado = [&] {
        return erroLeitura(arquivo, QStringLiteral("a lista das partes do arquivo está danificada"));
    };
    QByteArrayView e;
    if (!lista.ler(pos, TAMANHO_ENTRADA, e) || e.first(4) != "PK\x01\x02")
        throw danificado();
    const quint64 opcoes = numeroLE(e, 8, 2), metodo = numeroLE(e, 10, 2), crc = numeroLE(e, 16, 4),
                  n = numeroLE(e, 28, 2), m = numeroLE(e, 30, 2), k = numeroLE(e, 32, 2);
    if (!lista.ler(pos, TAMANHO_ENTRADA + n + m + k, e))
        throw danificado();
    const QByteArrayView nomeBruto = e.sliced(qsizetype(TAMANHO_ENTRADA), qsizetype(n));
    const QByteArrayView extra = e.sliced(qsizetype(TAMANHO_ENTRADA + n), qsizetype(m));
    const QString nome = nomes.aceitar(nomeBruto, opcoes);
    conferirNomeUnicode(extra, nome, arquivo);
    ValoresEntrada v;
    if (!valoresEntrada(e, extra, v))
        throw danificado();
    // The entry's own bytes, kept as a copy: reading the local header may move the window.
    const QByteArray nomeNaLista = nomeBruto.toByteArray();

    const auto diverge = [&](const QString &oque) {
        return erroLeitura(arquivo, QStringLiteral("o cabeçalho da parte \"%1\" não confere com a lista das "
                                                   "partes (%2; a pasta de trabalho está danificada)")
                                        .arg(nomeMostrado(nome), oque));
    };
    QByteArrayView l;
    if (v.cabecalho > fimDosDados || !cabecalhos.ler(v.cabecalho, 30, l) || l.first(4) != "PK\x03\x04")
        throw erroLeitura(arquivo,
                          QStringLiteral("o cabeçalho da parte \"%1\" não está onde a lista das partes "
                                         "o põe (a pasta de trabalho está danificada)")
                              .arg(nomeMostrado(nome)));
    const quint64 opcoesLocais = numeroLE(l, 6, 2), metodoLocal = numeroLE(l, 8, 2),
                  crcLocal = numeroLE(l, 14, 4), ln = numeroLE(l, 26, 2), lm = numeroLE(l, 28, 2);
    ValoresEntrada local{numeroLE(l, 18, 4), numeroLE(l, 22, 4), 0};
    if (v.cabecalho + 30 + ln + lm > fimDosDados || !cabecalhos.ler(v.cabecalho, 30 + ln + lm, l))
        throw erroLeitura(arquivo,
                          QStringLiteral("o cabeçalho da parte \"%1\" não está onde a lista das partes "
                                         "o põe (a pasta de trabalho está danificada)")
                              .arg(nomeMostrado(nome)));
    const QByteArrayView nomeLocal = l.sliced(30, qsizetype(ln));
    if (nomeLocal != nomeNaLista)
        throw erroLeitura(arquivo,
                          QStringLiteral("o cabeçalho da parte \"%1\" traz outro nome, \"%2\" (a pasta de "
                                         "trabalho está danificada)")
                              .arg(nomeMostrado(nome),
                                   nomeMostrado(opcoesLocais & 0x800 ? decodificadorUtf8().decode(nomeLocal)
                                                                     : QString::fromLatin1(nomeLocal))));
    if (metodoLocal != metodo)
        throw diverge(QStringLiteral("outro método de compressão"));
    if (opcoesLocais != opcoes)
        throw diverge(QStringLiteral("outros indicadores"));
    const QByteArrayView extraLocal = l.sliced(qsizetype(30 + ln), qsizetype(lm));
    conferirNomeUnicode(extraLocal, nome, arquivo);
    if (!(opcoes & 0x8)) {
        if (crcLocal != crc)
            throw diverge(QStringLiteral("outro CRC"));
        if (local.comprimido == 0xFFFFFFFF || local.tamanho == 0xFFFFFFFF)
            camposExtras(extraLocal, [&](quint16 id, QByteArrayView campo) {
                if (id == 0x0001 && campo.size() >= 16)
                    local = {numeroLE(campo, 8, 8), numeroLE(campo, 0, 8), 0};
            });
        if (local.comprimido != v.comprimido || local.tamanho != v.tamanho)
            throw diverge(QStringLiteral("outros tamanhos"));
    }
    return {TAMANHO_ENTRADA + n + m + k, TAMANHO_ENTRADA + n + m + k + 30 + ln + lm};
}

// The archive's list of parts, checked before any part is read, so that the workbook is read one way or
// refused:
// - the end records place the list as every reader would (lerFimDoArquivo), and its entries fill it
//   exactly: an end record that counts fewer entries than the list holds hides the last ones from this
//   reader, not from readers that go by the list's size;
// - each entry's local header says what the entry says (conferirEntrada), and no Unicode Path field gives
//   an entry another name;
// - every name keeps the rule for names (RegraDosNomes): one encoding every reader reads alike, no control
//   or format character, a plain relative path, no repetition and none beneath a part's name.
// The entries are taken as they are read: nothing is set aside for the count the end records declare, which
// may be far more than the file holds, and the first bytes that are not an entry end the check. A list may
// hold hundreds of thousands of entries, or long names: as they are checked, the progress is told and a stop
// is asked every 1024 entries, or sooner once 1 MB of the list and the headers has been read since.
// Returns the number of entries.
quint64 conferirPartes(QuaZip &zip, const QString &arquivo, const OpcoesPlanilha &opcoes)
{
    constexpr quint64 ENTRADAS_POR_RELATO = 1024;
    constexpr quint64 BYTES_POR_RELATO = 1 << 20;
    QIODevice *const dispositivo = zip.getIoDevice();
    const ListaDasPartes lista = lerFimDoArquivo(dispositivo, arquivo);
    if (zip.getEntriesCount() < 0 || quint64(zip.getEntriesCount()) != lista.entradas)
        throw fimDivergente(arquivo);
    // An archive without entries (or whose first cannot be read) has no workbook, as the look-ups say.
    if (lista.entradas == 0 || !zip.goToFirstFile())
        return 0;
    const auto danificado = [&] {
        return erroLeitura(arquivo, QStringLiteral("a lista das partes do arquivo está danificada"));
    };
    unzFile unz = zip.getUnzFile();
    unz64_file_pos posicao{};
    if (unzGetFilePos64(unz, &posicao) != UNZ_OK || posicao.pos_in_zip_directory != lista.inicio)
        throw fimDivergente(arquivo);
    const qint64 total = qint64(lista.entradas);
    RegraDosNomes nomes(arquivo);
    JanelaArquivo janelaLista(dispositivo), janelaCabecalhos(dispositivo);
    quint64 entradas = 0, lidos = 0, lidosNoRelato = 0;
    qint64 relatado = 0;
    do {
        if (++entradas % ENTRADAS_POR_RELATO == 0 || lidos - lidosNoRelato >= BYTES_POR_RELATO) {
            lidosNoRelato = lidos;
            relatado = qint64(std::min(entradas, lista.entradas));
            if (opcoes.progresso)
                opcoes.progresso(relatado, total);
            if (opcoes.parar && opcoes.parar())
                throw LeituraCancelada();
        }
        if (unzGetFilePos64(unz, &posicao) != UNZ_OK)
            throw danificado();
        const EntradaLida lida = conferirEntrada(janelaLista, janelaCabecalhos, posicao.pos_in_zip_directory,
                                                 nomes, lista.inicio, arquivo);
        lidos += lida.bytesLidos;
        // The last entry the end records count must end where the list ends.
        if (entradas == lista.entradas &&
            posicao.pos_in_zip_directory + lida.bytesNaLista != lista.inicio + lista.tamanho)
            throw fimDivergente(arquivo);
    } while (zip.goToNextFile());
    if (zip.getZipError() != UNZ_OK)
        throw danificado();
    if (entradas != lista.entradas)
        throw fimDivergente(arquivo);
    if (opcoes.progresso && relatado != total)
        opcoes.progresso(total, total);
    return lista.entradas;
}

// A small part (the workbook's list of sheets, its relationships).
constexpr qint64 TAMANHO_MAXIMO_INDICE = 16LL << 20;

struct PrimeiraPlanilha {
    QString nome;
    QString parte;
};

// The first worksheet: the first <sheet> of the workbook, its name and its relationship's target.
PrimeiraPlanilha primeiraPlanilha(QuaZip &zip, const QString &arquivo, const Leitura &leitura)
{
    PrimeiraPlanilha r;
    QString id;
    {
        ParteXml p(zip, QStringLiteral("xl/workbook.xml"), arquivo, TAMANHO_MAXIMO_INDICE, leitura);
        if (!p.existe())
            throw erroLeitura(arquivo, QStringLiteral("a pasta de trabalho não tem a lista de planilhas"));
        LeitorXml &x = p.xml();
        p.ler([&] {
            while (p.proximo() != LeitorXml::FimDoDocumento) {
                if (x.item() == LeitorXml::Inicio && x.nome() == "sheet") {
                    QByteArray guarda;
                    r.nome = QString::fromUtf8(x.atributo("name", guarda));
                    for (qsizetype i = 0; i < x.atributos(); ++i) {
                        const QByteArrayView nome = x.nomeAtributo(i);
                        const qsizetype doisPontos = nome.indexOf(':');
                        if (doisPontos > 0 && nome.sliced(doisPontos + 1) == "id" &&
                            x.espacoDoPrefixo(nome.first(doisPontos))
                                .contains(QLatin1String("relationships")))
                            id = x.valorAtributo(i);
                    }
                    break;
                }
            }
        });
        p.terminar();
    }
    r.parte = QStringLiteral("xl/worksheets/sheet1.xml");
    if (id.isEmpty())
        return r;
    ParteXml p(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), arquivo, TAMANHO_MAXIMO_INDICE, leitura);
    LeitorXml &x = p.xml();
    const QByteArray idUtf8 = id.toUtf8();
    const bool achou = p.ler([&] {
        while (p.existe() && p.proximo() != LeitorXml::FimDoDocumento) {
            QByteArray guarda;
            if (x.item() == LeitorXml::Inicio && x.nome() == "Relationship" &&
                x.atributo("Id", guarda) == idUtf8) {
                const QString alvo = QString::fromUtf8(x.atributo("Target", guarda));
                r.parte = alvo.startsWith(QLatin1Char('/')) ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
                return true;
            }
        }
        return false;
    });
    if (!achou)
        p.terminar();
    return r;
}

// Inflated size of a part as its header states (only for the progress: the reading itself counts bytes).
qint64 tamanhoDeclarado(QuaZip &zip, const QString &nome)
{
    QuaZipFileInfo64 info;
    if (!zip.setCurrentFile(nome, QuaZip::csInsensitive) || !zip.getCurrentFileInfo(&info))
        return 0;
    return qint64(std::min<quint64>(info.uncompressedSize, quint64(Planilha::TAMANHO_MAXIMO_PARTE)));
}

QStringList textosCompartilhados(QuaZip &zip, const QString &arquivo, const Leitura &leitura)
{
    QStringList textos;
    ParteXml p(zip, QStringLiteral("xl/sharedStrings.xml"), arquivo, Planilha::TAMANHO_MAXIMO_PARTE, leitura);
    if (!p.existe())
        return textos;
    qint64 caracteres = 0;
    // No text may take more than a cell holds, nor more than what is left of the characters all of them
    // may have together.
    qsizetype maximo = 0;
    const auto longoDemais = [&] {
        if (maximo < Planilha::TEXTO_MAXIMO_CELULA)
            return erroLeitura(arquivo, grandeDemais(QStringLiteral("A lista de textos compartilhados")));
        return erroLeitura(arquivo,
                           textoLongo(QStringLiteral("lista de textos (texto %1)").arg(textos.size() + 1),
                                      Planilha::TEXTO_MAXIMO_CELULA));
    };
    LeitorXml &x = p.xml();
    p.ler([&] {
        while (p.proximo() != LeitorXml::FimDoDocumento) {
            if (x.item() != LeitorXml::Inicio || x.nome() != "si")
                continue;
            if (textos.size() >= Planilha::TEXTOS_MAXIMOS)
                throw erroLeitura(arquivo, grandeDemais(QStringLiteral("A lista de textos compartilhados")));
            maximo = qsizetype(
                std::min<qint64>(Planilha::TEXTO_MAXIMO_CELULA, Planilha::CARACTERES_MAXIMOS - caracteres));
            textos << textoRico(p, maximo, longoDemais);
            caracteres += textos.constLast().size();
        }
    });
    p.terminar();
    return textos;
}

// A number of a reference or attribute ("12"), 0 when it is not one.
qint64 numero(QByteArrayView b)
{
    b = b.trimmed();
    if (b.isEmpty() || b.size() > 12)
        return 0;
    qint64 n = 0;
    for (char c : b) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Rows of the sheet part, each cell into p. The value is <v> (a number, a shared-string index, a formula's
// result) or <is> (inline text); a formula (<f>) without a result and an error value are kept as problems,
// so that whoever uses the cell says why it cannot.
void lerFolha(ParteXml &parte, const QStringList &compartilhados, const QString &arquivo, Planilha &p)
{
    LeitorXml &x = parte.xml();
    int linha = 0;
    int coluna = 0;
    QByteArray guardaRef, guardaTipo;
    parte.ler([&] {
        while (parte.proximo() != LeitorXml::FimDoDocumento) {
            if (x.item() != LeitorXml::Inicio)
                continue;
            if (x.nome() == "row") {
                const QByteArrayView r = x.atributo("r", guardaRef);
                const qint64 n = numero(r);
                linha = r.isEmpty() ? linha + 1 : int(std::min<qint64>(n, Planilha::LINHAS_MAXIMAS + 1LL));
                if (linha < 1 || linha > Planilha::LINHAS_MAXIMAS)
                    throw erroLeitura(
                        arquivo,
                        QStringLiteral("a planilha \"%1\" tem a linha \"%2\", fora dos limites")
                            .arg(p.nome(), QString::fromUtf8(r.first(std::min<qsizetype>(20, r.size())))));
                coluna = 0;
                continue;
            }
            if (x.nome() != "c")
                continue;
            const QByteArrayView ref = x.atributo("r", guardaRef);
            const int c = colunaDaReferencia(ref);
            coluna = c > 0 ? c : c == 0 && ref.isEmpty() ? coluna + 1 : -1;
            if (coluna < 1 || coluna > Planilha::COLUNAS_MAXIMAS || linha < 1)
                throw erroLeitura(
                    arquivo,
                    QStringLiteral("a planilha \"%1\" tem a célula \"%2\", fora dos limites")
                        .arg(p.nome(), QString::fromUtf8(ref.first(std::min<qsizetype>(20, ref.size())))));
            const QByteArrayView tipo = x.atributo("t", guardaTipo);
            const bool compartilhado = tipo == "s", comErro = tipo == "e";
            const int l = linha, k = coluna;
            const auto onde = [&] { return QStringLiteral("célula da %1").arg(local(p.nome(), l, k)); };
            const auto longoDemais = [&] {
                return erroLeitura(arquivo, textoLongo(onde(), Planilha::TEXTO_MAXIMO_CELULA));
            };
            QString valor;
            bool temValor = false, formula = false;
            int nivel = 1;
            while (nivel > 0) {
                const LeitorXml::Item t = parte.proximo();
                if (t == LeitorXml::FimDoDocumento)
                    break;
                if (t == LeitorXml::Fim) {
                    --nivel;
                } else if (t == LeitorXml::Inicio) {
                    if (nivel == 1 && x.nome() == "v") {
                        valor = parte.texto(Planilha::TEXTO_MAXIMO_CELULA, longoDemais);
                        temValor = true;
                    } else if (nivel == 1 && x.nome() == "is") {
                        valor = textoRico(parte, Planilha::TEXTO_MAXIMO_CELULA, longoDemais);
                        temValor = true;
                    } else {
                        formula = formula || (nivel == 1 && x.nome() == "f");
                        ++nivel;
                    }
                }
            }
            if (nivel > 0)
                break;
            QString problema;
            if (compartilhado && temValor) {
                bool ok = false;
                const qsizetype i = valor.trimmed().toLongLong(&ok);
                if (!ok || i < 0 || i >= compartilhados.size())
                    throw erroLeitura(
                        arquivo, QStringLiteral("a %1 aponta o texto compartilhado \"%2\", que não existe "
                                                "(a pasta de trabalho está danificada)")
                                     .arg(onde(), valor.left(20)));
                valor = compartilhados.at(i);
            } else if (comErro) {
                problema = QStringLiteral("a célula contém o erro %1").arg(valor.trimmed().left(20));
                valor.clear();
            } else if (formula && !temValor) {
                problema =
                    QStringLiteral("a fórmula da célula não tem valor calculado (abra a pasta de trabalho "
                                   "no programa de planilhas e salve-a de novo)");
            }
            p.definir(arquivo, linha, coluna, valor, problema);
        }
    });
    parte.terminar();
}

QString g_leitorXls;

} // namespace

QString letraColuna(int coluna)
{
    QString letras;
    while (coluna > 0) {
        letras.prepend(QChar(u'A' + (coluna - 1) % 26));
        coluna = (coluna - 1) / 26;
    }
    return letras;
}

QString textoMostrado(const QString &texto, qsizetype maximo)
{
    QString r;
    r.reserve(maximo >= 0 ? std::min(texto.size(), maximo + 3) : texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (maximo >= 0 && i >= maximo) {
            r += QStringLiteral("...");
            break;
        }
        const qsizetype n =
            texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate() ? 2 : 1;
        const char32_t c =
            n == 2 ? QChar::surrogateToUcs4(texto.at(i), texto.at(i + 1)) : texto.at(i).unicode();
        if (invisivel(c))
            r += QLatin1Char('?');
        else
            r += QStringView(texto).sliced(i, n);
        i += n - 1;
    }
    return r;
}

Planilha Planilha::ler(const QString &arquivo, const OpcoesPlanilha &opcoes)
{
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    if (sufixo == QLatin1String("xlsx"))
        return lerXlsx(arquivo, opcoes);
    if (sufixo == QLatin1String("xls"))
        return lerXls(arquivo, opcoes);
    throw erroLeitura(arquivo, QStringLiteral("somente arquivos .xlsx e .xls são aceitos"));
}

Planilha Planilha::lerXlsx(const QString &arquivo, const OpcoesPlanilha &opcoes)
{
    // The archive over a device of ours: its end records are read from it as well (lerFimDoArquivo).
    QFile dispositivo(arquivo);
    QuaZip zip(&dispositivo);
    return lerZip(zip, arquivo, opcoes);
}

Planilha Planilha::lerXlsx(QIODevice *dispositivo, const QString &arquivo, const OpcoesPlanilha &opcoes)
{
    QuaZip zip(dispositivo);
    return lerZip(zip, arquivo, opcoes);
}

Planilha Planilha::lerZip(QuaZip &zip, const QString &arquivo, const OpcoesPlanilha &opcoes)
{
    if (!zip.open(QuaZip::mdUnzip))
        throw erroLeitura(arquivo, QStringLiteral("o arquivo não é uma pasta de trabalho .xlsx"));
    const qint64 entradas = qint64(conferirPartes(zip, arquivo, opcoes));
    Leitura leitura;
    leitura.parar = opcoes.parar;
    const PrimeiraPlanilha primeira = primeiraPlanilha(zip, arquivo, leitura);

    // The progress runs over the entries of the archive's list as they were checked, then over the bytes of
    // the shared strings and of the sheet, as their headers state them.
    const qint64 total = entradas + tamanhoDeclarado(zip, QStringLiteral("xl/sharedStrings.xml")) +
                         tamanhoDeclarado(zip, primeira.parte);
    qint64 feito = entradas;
    if (opcoes.progresso)
        leitura.avanco = [&](qint64 n) {
            feito += n;
            opcoes.progresso(std::min(feito, total), total);
        };

    const QStringList compartilhados = textosCompartilhados(zip, arquivo, leitura);
    ParteXml folha(zip, primeira.parte, arquivo, TAMANHO_MAXIMO_PARTE, leitura);
    if (!folha.existe())
        throw erroLeitura(arquivo, QStringLiteral("a primeira planilha não foi encontrada"));
    Planilha p(opcoes.colunas);
    p.definirNome(primeira.nome);
    lerFolha(folha, compartilhados, arquivo, p);
    return p;
}

QString Planilha::leitorXls()
{
    return g_leitorXls.isEmpty()
               ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("leitor-xls"))
               : g_leitorXls;
}

void Planilha::definirLeitorXls(const QString &programa)
{
    g_leitorXls = programa;
}

Planilha Planilha::lerXls(const QString &arquivo, const OpcoesPlanilha &opcoes)
{
    // The reader answers with the sheet as data (paraDados) and ends with 0, or ends with one of the codes
    // below; anything else (killed by its limits, crashed) means the file could not be read.
    constexpr qint64 MEMORIA = 1LL << 30;
    constexpr int SEGUNDOS_CPU = 60;
    constexpr int ESPERA_MS = 120'000;
    constexpr qint64 RESPOSTA_MAXIMA = 256LL << 20;
    // A reader ended by a stop signal: how long the program's own stop request may take to be noticed.
    constexpr int ESPERA_PARADA_MS = 1'000;

    QProcess processo;
    processo.setProgram(leitorXls());
    processo.setArguments({arquivo, QString::number(opcoes.colunas)});
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    processo.setChildProcessModifier([pai = ::getpid()] {
        // A process group of its own: Ctrl+C in the terminal (SIGINT to the terminal's foreground group, the
        // program's) reaches only the program, which stops the reader itself (parar). The stop signals the
        // program keeps blocked are unblocked here, so that one sent to the reader ends it. And it ends with
        // the program, however the program ends (a signal the program does not take, SIGHUP of a closed
        // terminal, SIGKILL): a signal sent to the program's group does not reach the reader's group, so the
        // program's death itself ends the reader (PR_SET_PDEATHSIG).
        ::setpgid(0, 0);
        VigiaSinaisTermino::desbloquearNoFilho();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != pai)
            ::_exit(127);
        const auto limitar = [](int recurso, rlim_t valor) {
            const rlimit l{valor, valor};
            setrlimit(recurso, &l);
        };
        limitar(RLIMIT_AS, MEMORIA);
        limitar(RLIMIT_CPU, SEGUNDOS_CPU);
        limitar(RLIMIT_FSIZE, 0);
        limitar(RLIMIT_CORE, 0);
    });
    // However the reading ends (answered, refused, stopped, or an exception of the progress report), the
    // reader and whatever it started are killed and waited for: never left running.
    const auto encerrarLeitor = qScopeGuard([&processo] {
        if (processo.state() == QProcess::NotRunning)
            return;
        // Not reaped yet, so its number is still its own and its group's.
        if (const qint64 pid = processo.processId(); pid > 1)
            ::kill(-pid_t(pid), SIGKILL);
        processo.kill();
        processo.waitForFinished(5'000);
    });
    processo.start();
    if (!processo.waitForStarted(10'000))
        throw erroLeitura(arquivo, QStringLiteral("o leitor de arquivos .xls (%1) não pôde ser executado")
                                       .arg(QDir::toNativeSeparators(leitorXls())));

    // The progress report may run the window's events, and the reader's end with them: the wait counts it
    // wherever Qt takes it, and the answer is read once more after the end, whoever read its last bytes.
    QByteArray resposta;
    const QDeadlineTimer prazo(ESPERA_MS);
    qint64 passos = 0;
    bool cancelada = false;
    const bool terminou = esperarFimDoProcesso(processo, 100, [&] {
        resposta += processo.readAllStandardOutput();
        if (opcoes.parar && opcoes.parar()) {
            cancelada = true;
            return false;
        }
        if (resposta.size() > RESPOSTA_MAXIMA || prazo.hasExpired())
            return false;
        if (opcoes.progresso)
            opcoes.progresso(++passos, 0);
        return true;
    });
    resposta += processo.readAllStandardOutput();
    if (!terminou || resposta.size() > RESPOSTA_MAXIMA) {
        if (cancelada)
            throw LeituraCancelada();
        throw erroLeitura(arquivo,
                          resposta.size() > RESPOSTA_MAXIMA
                              ? grandeDemais(QStringLiteral("A planilha"))
                              : QStringLiteral("a leitura passou de %1 segundos").arg(ESPERA_MS / 1000));
    }
    // A stop asked by the time the reader ended is the answer, however it ended. A reader ended by a stop
    // signal was most likely sent it together with the program (the end of the session or a service manager
    // signal every process of it): the program's own request, on its way through the event loop, is waited
    // for a moment, the reports still running the window's events. (On Unix Qt gives a crashed process's
    // signal as its exit code.)
    if (opcoes.parar) {
        const int sinal = processo.exitStatus() == QProcess::CrashExit ? processo.exitCode() : 0;
        if (sinal == SIGINT || sinal == SIGTERM || sinal == SIGHUP) {
            const QDeadlineTimer espera(ESPERA_PARADA_MS);
            while (!opcoes.parar() && !espera.hasExpired()) {
                if (opcoes.progresso)
                    opcoes.progresso(++passos, 0);
                QThread::msleep(20);
            }
        }
        if (opcoes.parar())
            throw LeituraCancelada();
    }
    if (processo.exitStatus() != QProcess::NormalExit)
        throw erroLeitura(arquivo,
                          QStringLiteral("o arquivo está danificado ou é grande demais para uma tabela "
                                         "de referência (a leitura do .xls foi interrompida)"));
    switch (processo.exitCode()) {
    case 0:
        return deDados(resposta, arquivo, opcoes.colunas);
    case 2:
        throw erroLeitura(arquivo, QStringLiteral("o arquivo não é uma pasta de trabalho .xls"));
    case 3:
        throw erroLeitura(arquivo, QStringLiteral("a primeira planilha não foi encontrada"));
    case 4:
        throw erroLeitura(arquivo, grandeDemais(QStringLiteral("A planilha")));
    case 5:
        throw erroLeitura(arquivo, QStringLiteral("a planilha está danificada"));
    default:
        throw erroLeitura(arquivo,
                          QStringLiteral("o arquivo está danificado ou é grande demais para uma tabela "
                                         "de referência (a leitura do .xls foi interrompida)"));
    }
}

const Planilha::Celula *Planilha::achar(int linha, int coluna) const
{
    const auto l = m_linhas.constFind(linha);
    if (l == m_linhas.cend())
        return nullptr;
    for (const Celula &c : *l)
        if (c.coluna == coluna)
            return &c;
    return nullptr;
}

QString Planilha::celula(int linha, int coluna) const
{
    const Celula *c = achar(linha, coluna);
    return c ? c->texto : QString();
}

QString Planilha::problema(int linha, int coluna) const
{
    const Celula *c = achar(linha, coluna);
    return c ? c->problema : QString();
}

void Planilha::marcarLinha(const QString &arquivo, int linha)
{
    if (++m_celulas > CELULAS_MAXIMAS)
        throw erroLeitura(arquivo, grandeDemais(QStringLiteral("A quantidade de células preenchidas")));
    m_linhas[linha];
}

void Planilha::definir(const QString &arquivo, int linha, int coluna, const QString &texto,
                       const QString &problema)
{
    if (linha < 1 || linha > LINHAS_MAXIMAS || coluna < 1 || coluna > COLUNAS_MAXIMAS)
        throw erroLeitura(arquivo, QStringLiteral("referência de célula fora dos limites"));
    if (problema.isEmpty() && texto.trimmed().isEmpty())
        return;
    marcarLinha(arquivo, linha);
    if (m_colunas > 0 && coluna > m_colunas)
        return;
    QList<Celula> &l = m_linhas[linha];
    auto i =
        std::lower_bound(l.begin(), l.end(), coluna, [](const Celula &c, int k) { return c.coluna < k; });
    if (i != l.end() && i->coluna == coluna) {
        // The same cell named twice: the later one holds, as a spreadsheet program would read it.
        i->texto = texto;
        i->problema = problema;
    } else {
        l.insert(i, Celula{coluna, texto, problema});
    }
}

// The data form: "APLICXLS1", the sheet's name, then records: 'C' a kept cell (row, column, text,
// problem), 'L' a row filled only in columns not kept (row), and 'F' the end. Numbers are 32-bit
// little-endian, texts a 32-bit byte count followed by UTF-8.
namespace
{

const QByteArray ASSINATURA_DADOS = QByteArrayLiteral("APLICXLS1");

void escreverNumero(QByteArray &d, quint32 n)
{
    for (int i = 0; i < 4; ++i)
        d += char((n >> (8 * i)) & 0xFF);
}

void escreverTexto(QByteArray &d, const QString &t)
{
    const QByteArray u = t.toUtf8();
    escreverNumero(d, quint32(u.size()));
    d += u;
}

class LeitorDados
{
  public:
    LeitorDados(const QByteArray &d, const QString &arquivo) : m_d(d), m_arquivo(arquivo) {}
    bool fim() const { return m_pos >= m_d.size(); }
    char byte()
    {
        exigir(1);
        return m_d.at(m_pos++);
    }
    quint32 numero()
    {
        exigir(4);
        quint32 n = 0;
        for (int i = 0; i < 4; ++i)
            n |= quint32(quint8(m_d.at(m_pos + i))) << (8 * i);
        m_pos += 4;
        return n;
    }
    QString texto()
    {
        const quint32 n = numero();
        // A cell's text is at most TEXTO_MAXIMO_CELULA characters, each at most 4 bytes of UTF-8.
        if (n > quint32(Planilha::TEXTO_MAXIMO_CELULA) * 4)
            throw erro();
        exigir(n);
        const QString t = QString::fromUtf8(m_d.constData() + m_pos, qsizetype(n));
        m_pos += n;
        if (t.size() > Planilha::TEXTO_MAXIMO_CELULA)
            throw erro();
        return t;
    }
    ErroAplicacao erro() const
    {
        return erroLeitura(m_arquivo,
                           QStringLiteral("a resposta do leitor de arquivos .xls está malformada"));
    }

  private:
    void exigir(qint64 n) const
    {
        if (m_d.size() - m_pos < n)
            throw erro();
    }
    const QByteArray &m_d;
    const QString &m_arquivo;
    qint64 m_pos = 0;
};

} // namespace

QByteArray Planilha::paraDados() const
{
    QByteArray d = ASSINATURA_DADOS;
    escreverTexto(d, m_nome);
    for (auto l = m_linhas.cbegin(); l != m_linhas.cend(); ++l) {
        if (l->isEmpty()) {
            d += 'L';
            escreverNumero(d, quint32(l.key()));
        }
        for (const Celula &c : *l) {
            d += 'C';
            escreverNumero(d, quint32(l.key()));
            escreverNumero(d, quint32(c.coluna));
            escreverTexto(d, c.texto);
            escreverTexto(d, c.problema);
        }
    }
    d += 'F';
    return d;
}

Planilha Planilha::deDados(const QByteArray &dados, const QString &arquivo, int colunas)
{
    LeitorDados d(dados, arquivo);
    if (!dados.startsWith(ASSINATURA_DADOS))
        throw d.erro();
    for (qsizetype i = 0; i < ASSINATURA_DADOS.size(); ++i)
        d.byte();
    Planilha p(colunas);
    p.definirNome(d.texto());
    for (;;) {
        const char tipo = d.byte();
        if (tipo == 'F')
            break;
        const quint32 linha = d.numero();
        if (linha < 1 || linha > quint32(LINHAS_MAXIMAS))
            throw d.erro();
        if (tipo == 'L') {
            p.marcarLinha(arquivo, int(linha));
            continue;
        }
        if (tipo != 'C')
            throw d.erro();
        const quint32 coluna = d.numero();
        if (coluna < 1 || coluna > quint32(COLUNAS_MAXIMAS))
            throw d.erro();
        const QString texto = d.texto();
        const QString problema = d.texto();
        p.definir(arquivo, int(linha), int(coluna), texto, problema);
    }
    if (!d.fim())
        throw d.erro();
    return p;
}
