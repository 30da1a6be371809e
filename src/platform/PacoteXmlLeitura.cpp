/*
 * Turns the bytes of an XML data packet into a TabelaMemoria, or throws FalhaPacote with a message
 * and a byte position. One reader walks the bytes once with proxima(), collects the columns from
 * FIELDS, then checks the values of every ROW while keeping just the position where the row
 * starts. When the packet has neither a change log nor a row state above zero, the table gets
 * those positions and an OrigemXml, which builds the values of a row on request from the same
 * bytes and columns. Otherwise montarTabela() reads all values at once and joins each modified row
 * to its original. METADATA with FIELDS must come before ROWDATA, because rows are matched to
 * columns by name. Names and raw values are views into the packet, so its bytes must outlive them.
 */
#include "PacoteXmlLeitura.h"

#include "CodificacaoAnsi.h"
#include "PacoteComum.h"

#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{

using std::string_view;

// Ends a tag or attribute name.
inline bool fimDeNome(char c)
{
    // Quotes and '<' end a name too, so broken markup stops lerNome() at the odd character instead
    // of letting the name run on through the text that follows.
    return espacoXml(c) || c == '=' || c == '>' || c == '/' || c == '<' || c == '"' || c == '\'';
}

// Folds the letters A to Z and nothing else, so the result does not depend on a locale; other
// bytes, accented letters included, must match exactly.
bool iguaisSemCaixaXml(string_view a, string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

struct Atributo {
    // Both views point into the packet's bytes, so they survive the next tag; the Atributo itself
    // does not, because lerAtributos() clears the list.
    string_view nome;
    // The bytes between the quotes as written: "A&amp;B" is seven bytes here, and becomes three
    // characters in texto() or bytes().
    string_view valor;
    bool entidade; // holds '&'
};

// Fim is the end of the packet's bytes, not an end tag. An element closed with "/>" gives one
// Abertura with m_vazia set and no Fechamento after it, so callers must test m_vazia before
// waiting for an end tag.
enum class Marca { Abertura, Fechamento, Fim };

// How a column's values are read.
enum class LeituraValor : unsigned char {
    Texto,
    Inteiro,
    Real,
    Decimal,
    Data,
    Hora,
    DataHora,
    Booleano,
    Binario,
    // Read as hexadecimal when it comes as an attribute, like Binario, but it may also come as an
    // element inside the ROW, kept as markup by lerConteudoLinha().
    Aninhado
};

struct ColunaXmlLida {
    DefCampo def;
    std::string attr; // attribute name in the ROWs, as bytes of the packet
    LeituraValor leitura = LeituraValor::Texto;
};

// The columns of a packet as its rows carry them; shared by the reading and by the rows read later.
struct ColunasXml {
    // Must not grow or change once porNome is filled: the keys there are views of the attr strings
    // held here, and a reallocation would leave them dangling. A second METADATA or FIELDS is
    // refused, which keeps this true.
    std::vector<ColunaXmlLida> lista;
    std::unordered_map<string_view, int> porNome; // attribute name in the ROWs → column (keys in lista)
};

// ---- value parsing -------------------------------------------------------------------------------

bool lerInteiro(string_view s, qlonglong &v)
{
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!s.empty() && s[0] == '+')
        s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12a" stops before the 'a' and is refused, and
    // 9999999999999999999 does not fit 64 bits, which from_chars reports in ec.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool lerReal(string_view s, double &v)
{
    if (!s.empty() && s[0] == '+')
        s.remove_prefix(1);
    // from_chars ignores the locale, so the decimal separator is a point on every machine; the
    // general format takes both "1.5" and "15e-1".
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars also understands "inf" and "nan"; isfinite() turns them away.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// Reads n digits starting at de without a bounds check, so callers test the size of s first. With
// at most five digits per call the sum cannot overflow an int.
bool digitos(string_view s, size_t de, size_t n, int &v)
{
    v = 0;
    for (size_t i = de; i < de + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    return true;
}

bool lerData(string_view s, QDate &d)
{
    int a, m, dia;
    // The size test comes first because digitos() relies on it. "20240229" gives 2024, 2 and 29.
    if (s.size() != 8 || !digitos(s, 0, 4, a) || !digitos(s, 4, 2, m) || !digitos(s, 6, 2, dia))
        return false;
    d = QDate(a, m, dia);
    // The calendar check happens here: "20230229" has eight good digits but is no date.
    return d.isValid();
}

bool lerHora(string_view s, QTime &t)
{
    // Seconds and milliseconds are one run of five digits: "13:45:30250" gives ms = 30250, that is
    // 30 seconds and 250 milliseconds.
    int h, m, ms;
    if (s.size() != 11 || s[2] != ':' || s[5] != ':' || !digitos(s, 0, 2, h) || !digitos(s, 3, 2, m) ||
        !digitos(s, 6, 5, ms))
        return false;
    // The limit of 59999 refuses a second 60, since 60000 milliseconds would already be the next
    // minute.
    if (h > 23 || m > 59 || ms > 59999)
        return false;
    t = QTime(h, m, ms / 1000, ms % 1000);
    return t.isValid();
}

bool lerDataHora(string_view s, QDateTime &dt)
{
    QDate d;
    // A date alone, eight characters, means midnight; the full form is 8 + 1 + 11 = 20 characters,
    // as in "20240131T13:45:30250".
    QTime t(0, 0);
    if (s.size() == 8) {
        if (!lerData(s, d))
            return false;
    } else if (s.size() != 20 || s[8] != 'T' || !lerData(s.substr(0, 8), d) || !lerHora(s.substr(9), t)) {
        return false;
    }
    dt = QDateTime(d, t);
    // A local time that a daylight-saving change skips (Mato Grosso moved its clocks at midnight) does not
    // exist as local time; it keeps its date and time as written, so it is neither refused nor shifted.
    if (!dt.isValid())
        dt = QDateTime(d, t, Qt::UTC);
    return dt.isValid();
}

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Two digits make one byte, in either case: "1aFF" gives 0x1A and 0xFF. An empty text gives an
// empty array and succeeds. On failure b may be half filled, so callers must use it just after a
// true result.
bool lerHex(string_view s, QByteArray &b)
{
    if (s.size() % 2)
        return false;
    b.resize(qsizetype(s.size() / 2));
    for (size_t i = 0; i < s.size(); i += 2) {
        const int a = valorHex(s[i]), c = valorHex(s[i + 1]);
        if (a < 0 || c < 0)
            return false;
        b[qsizetype(i / 2)] = char(a * 16 + c);
    }
    return true;
}

// Expects a code point already checked by entidade(), which refuses surrogates and values above
// 0x10FFFF. Example: U+20AC falls in the three byte range and gives E2 82 AC.
void acrescentarUtf8(std::string &d, char32_t cp)
{
    if (cp < 0x80) {
        d += char(cp);
    } else if (cp < 0x800) {
        d += char(0xC0 | (cp >> 6));
        d += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        d += char(0xE0 | (cp >> 12));
        d += char(0x80 | ((cp >> 6) & 0x3F));
        d += char(0x80 | (cp & 0x3F));
    } else {
        d += char(0xF0 | (cp >> 18));
        d += char(0x80 | ((cp >> 12) & 0x3F));
        d += char(0x80 | ((cp >> 6) & 0x3F));
        d += char(0x80 | (cp & 0x3F));
    }
}

// Shortened text of a value for a message.
QString trecho(string_view s, bool ansi)
{
    // The limit counts bytes of the packet, not characters; it keeps a long memo from filling the
    // message.
    const bool longo = s.size() > 60;
    if (longo)
        s = s.substr(0, 60);
    QString r = ansi ? QString::fromLatin1(s.data(), qsizetype(s.size()))
                     : QString::fromUtf8(s.data(), qsizetype(s.size()));
    return longo ? r + QStringLiteral("...") : r;
}

// ---- the reader ----------------------------------------------------------------------------------

class LeitorXml
{
  public:
    // Reading begins at inicio, but positions in messages still count from the first byte of
    // dados. A first reading makes its own empty columns; OrigemXml passes in the ones already
    // read. m_cols must stay declared before m_colunas and m_porNome, which are references into it
    // and are initialised in declaration order.
    LeitorXml(const QByteArray &dados, qsizetype inicio, bool ansi,
              std::shared_ptr<ColunasXml> colunas = std::make_shared<ColunasXml>())
        : m_dados(dados), m_ini(dados.constData()), m_fim(dados.constData() + dados.size()),
          m_p(dados.constData() + inicio), m_ansi(ansi),
          m_ansiTabela(ansi ? CodificacaoAnsi::caracteres() : nullptr), m_cols(std::move(colunas)),
          m_colunas(m_cols->lista), m_porNome(m_cols->porNome)
    {
    }

    TabelaMemoria ler();
    // The values of the ROW that starts at the reader's position, in a packet that ler() has read whole.
    void lerValoresLinha(std::vector<QVariant> &valores);

  private:
    [[noreturn]] void falhar(const QString &detalhe, const char *onde = nullptr) const
    {
        // A zero byte anywhere in the packet is what it is refused for, whatever else is wrong before it.
        verificarNulos(m_fim);
        throw FalhaPacote{detalhe, (onde ? onde : m_p) - m_ini};
    }
    // XML has no NUL character: a raw zero byte is a damaged file, and would cut a value short on its way.
    // The bytes are checked a block ahead of the reading, while they are at hand, and the rest at the end.
    void verificarNulos(const char *ate) const
    {
        // m_semNulosAte moves forward as blocks are checked, so each byte is searched once however
        // often this is called. It is mutable because falhar(), which is const, calls this as
        // well.
        if (ate <= m_semNulosAte)
            return;
        const char *de = m_semNulosAte;
        m_semNulosAte = m_fim; // falhar() below does not check again
        if (const void *nulo = std::memchr(de, 0, size_t(ate - de)))
            throw FalhaPacote{QStringLiteral("byte nulo (0x00) no pacote"),
                              static_cast<const char *>(nulo) - m_ini};
        m_semNulosAte = ate;
    }
    [[noreturn]] void truncado() const
    {
        // The position given is the end of the bytes, where the missing part should have begun.
        falhar(QStringLiteral("o arquivo termina antes do fim do pacote"), m_fim);
    }

    bool comeca(const char *s) const
    {
        // The length is compared before memcmp so that a short tail of the packet is not read past
        // its end.
        const size_t n = std::strlen(s);
        return size_t(m_fim - m_p) >= n && std::memcmp(m_p, s, n) == 0;
    }
    // Returns null when s does not occur before the end of the packet; de must not lie beyond
    // m_fim.
    const char *procurar(string_view s, const char *de) const
    {
        const string_view resto(de, size_t(m_fim - de));
        const size_t i = resto.find(s);
        return i == string_view::npos ? nullptr : de + i;
    }
    void pularEspacos()
    {
        while (m_p < m_fim && espacoXml(*m_p))
            ++m_p;
    }
    string_view lerNome();
    void lerAtributos();
    Marca proxima();
    void pularConteudo();
    void verificarRepetidos() const;
    QString nomeAtual() const { return trecho(m_nome, m_ansi); }

    char32_t entidade(const char *&s, const char *f) const;
    QString texto(const Atributo &a);
    string_view bytes(const Atributo &a);
    QVariant valor(const ColunaXmlLida &c, const Atributo &a);
    void verificar(const ColunaXmlLida &c, const Atributo &a);
    void verificarReferencias(const Atributo &a) const;
    [[noreturn]] void valorInvalido(const ColunaXmlLida &c, const Atributo &a) const;

    void lerMetadata();
    void lerFields();
    void lerField();
    void lerParams();
    void lerLinhas();
    int lerAtributosLinha(std::vector<QVariant> *valores, std::vector<unsigned> *visto, unsigned carimbo);
    void lerConteudoLinha(std::vector<QVariant> *valores, std::vector<unsigned> *visto, unsigned carimbo);
    TabelaMemoria montarTabela();

    const QByteArray m_dados; // the packet's bytes, kept by the rows that wait in them
    const char *const m_ini;
    const char *const m_fim;
    // Current reading position. After proxima() it stands just past the '>' of the tag returned.
    const char *m_p;
    const bool m_ansi;
    // One UTF-16 unit for each byte value, indexed by the byte; null for a UTF-8 packet, where
    // texto() does not touch it.
    const char16_t *const m_ansiTabela;

    // Markup just read by proxima()
    const char *m_inicioMarca = nullptr;
    mutable const char *m_semNulosAte = m_ini; // the bytes before it have no zero byte
    // Name of the last tag read, opening or closing. Each call of proxima() that finds a tag
    // replaces it, pularConteudo() included.
    string_view m_nome;
    // Set by opening tags alone: after a Fechamento it still holds the value of an earlier tag, so
    // test it directly after an Abertura.
    bool m_vazia = false;
    // Attributes of the last opening tag. The next one clears the list but keeps its memory, which
    // spares an allocation for each ROW.
    std::vector<Atributo> m_atributos;

    // Shared scratch of texto() and bytes(). A view returned by bytes() may point in here, so use
    // or copy it before the next call of either.
    std::string m_temp;
    const std::shared_ptr<ColunasXml> m_cols;
    std::vector<ColunaXmlLida> &m_colunas;
    std::unordered_map<string_view, int> &m_porNome;
    // Also set by an empty FIELDS element, so a packet may declare no columns and still be
    // accepted.
    bool m_temFields = false;
    bool m_temLog = false;
    std::string m_log; // CHANGE_LOG as read (entities undone)
    // Where the CHANGE_LOG value starts in the packet. m_log is a copy and can no longer tell the
    // position for a message.
    const char *m_posicaoLog = nullptr;
    std::vector<TabelaMemoria::Linha> m_linhas; // each row as its place in the packet
    bool m_comEstados = false;                  // some row has a RowState
    std::vector<unsigned char> m_estados;       // RowState per row, once some row has one
    std::vector<const char *> m_posicaoLinhas;  // where each row with a RowState starts, for messages
};

string_view LeitorXml::lerNome()
{
    const char *i = m_p;
    while (m_p < m_fim && !fimDeNome(*m_p))
        ++m_p;
    // A name must be followed by something, if just '>', so reaching the end of the bytes means a
    // cut packet rather than a finished name.
    if (m_p == m_fim)
        truncado();
    if (m_p == i)
        falhar(QStringLiteral("nome de elemento ou atributo esperado"));
    return string_view(i, size_t(m_p - i));
}

// Reads from the end of the element's name to just past its '>' or "/>". Repeated names are let
// through here, because the callers that care have their own checks: verificarRepetidos() for
// FIELD and PARAMS, the stamps in visto for ROW.
void LeitorXml::lerAtributos()
{
    m_atributos.clear();
    for (;;) {
        const char *antes = m_p;
        pularEspacos();
        if (m_p == m_fim)
            truncado();
        const char c = *m_p;
        if (c == '>') {
            ++m_p;
            m_vazia = false;
            return;
        }
        if (c == '/') {
            if (m_p + 1 >= m_fim)
                truncado();
            if (m_p[1] != '>')
                falhar(QStringLiteral("'/' fora de lugar no elemento %1").arg(nomeAtual()));
            m_p += 2;
            m_vazia = true;
            return;
        }
        // antes shows whether any blank was skipped. In a="1"b="2" the second name starts where
        // the first value ended, which XML does not allow; '>' and '/' need no blank and were
        // handled above.
        if (m_p == antes)
            falhar(QStringLiteral("falta um espaço antes de um atributo do elemento %1").arg(nomeAtual()));
        Atributo a;
        a.nome = lerNome();
        pularEspacos();
        if (m_p == m_fim)
            truncado();
        if (*m_p != '=')
            falhar(QStringLiteral("falta '=' depois do atributo %1").arg(trecho(a.nome, m_ansi)));
        ++m_p;
        pularEspacos();
        if (m_p == m_fim)
            truncado();
        const char aspa = *m_p;
        if (aspa != '"' && aspa != '\'')
            falhar(QStringLiteral("o valor do atributo %1 não está entre aspas").arg(trecho(a.nome, m_ansi)));
        ++m_p;
        // The search is for the same quote that opened the value, so the other kind may appear
        // inside it.
        const auto *f = static_cast<const char *>(std::memchr(m_p, aspa, size_t(m_fim - m_p)));
        if (!f)
            truncado();
        a.valor = string_view(m_p, size_t(f - m_p));
        // XML forbids '<' in a value. The test also catches a missing closing quote early, when
        // the value would otherwise run on to a quote in a later tag.
        if (const void *lt = std::memchr(m_p, '<', a.valor.size()))
            falhar(QStringLiteral("'<' dentro do valor do atributo %1").arg(trecho(a.nome, m_ansi)),
                   static_cast<const char *>(lt));
        // Noted once here so that texto() and bytes() can take their short path for values with no
        // reference, without searching again.
        a.entidade = std::memchr(m_p, '&', a.valor.size()) != nullptr;
        m_p = f + 1;
        m_atributos.push_back(a);
    }
}

// Advances to the next tag, stepping over blanks, comments and "<?...?>" instructions. It does not
// check that an end tag matches its opening; callers compare m_nome for that.
Marca LeitorXml::proxima()
{
    // A block is 262144 bytes. The next one is checked when fewer than 131072 checked bytes remain
    // ahead of m_p. When a single row is read again, m_semNulosAte is already m_fim and the call
    // returns at once.
    constexpr qsizetype kBlocoNulos = 1 << 18;
    if (m_semNulosAte - m_p < kBlocoNulos / 2)
        verificarNulos(m_fim - m_semNulosAte > kBlocoNulos ? m_semNulosAte + kBlocoNulos : m_fim);
    for (;;) {
        pularEspacos();
        // The end of the bytes is a normal result between tags; inside a tag the same condition is
        // a truncated packet.
        if (m_p == m_fim)
            return Marca::Fim;
        if (*m_p != '<')
            falhar(QStringLiteral("texto fora dos elementos"));
        m_inicioMarca = m_p;
        if (m_fim - m_p < 2)
            truncado();
        const char c = m_p[1];
        if (c == '!') {
            if (comeca("<!--")) {
                const char *f = procurar("-->", m_p + 4);
                if (!f)
                    truncado();
                m_p = f + 3;
                continue;
            }
            // A DTD could declare entities and pull in other files; packets have none and none is accepted.
            if (comeca("<![CDATA["))
                falhar(QStringLiteral("seção CDATA não é aceita em um pacote"));
            falhar(QStringLiteral("declaração DOCTYPE/DTD não é aceita em um pacote"));
        }
        if (c == '?') {
            const char *f = procurar("?>", m_p + 2);
            if (!f)
                truncado();
            m_p = f + 2;
            continue;
        }
        // An end tag may have blanks before '>' but no attributes.
        if (c == '/') {
            m_p += 2;
            m_nome = lerNome();
            pularEspacos();
            if (m_p == m_fim)
                truncado();
            if (*m_p != '>')
                falhar(QStringLiteral("marca de fim do elemento %1 malformada").arg(nomeAtual()));
            ++m_p;
            return Marca::Fechamento;
        }
        ++m_p;
        m_nome = lerNome();
        lerAtributos();
        return Marca::Abertura;
    }
}

// After an opening tag with content: skips everything up to and including its end tag.
void LeitorXml::pularConteudo()
{
    // A list of open names instead of recursion, so deeply nested markup does not use up the call
    // stack. The caller must have seen an Abertura with m_vazia false, or the loop would wait for
    // an end tag that does not come.
    std::vector<string_view> abertos{m_nome};
    while (!abertos.empty()) {
        switch (proxima()) {
        case Marca::Fim:
            truncado();
        case Marca::Abertura:
            if (!m_vazia)
                abertos.push_back(m_nome);
            break;
        case Marca::Fechamento:
            if (m_nome != abertos.back())
                falhar(QStringLiteral("o elemento %1 é fechado por </%2>")
                           .arg(trecho(abertos.back(), m_ansi), nomeAtual()),
                       m_inicioMarca);
            abertos.pop_back();
            break;
        }
    }
}

// Sorts copies of the names so that equal ones become neighbours. The views still point into the
// packet, which gives the position for the message.
void LeitorXml::verificarRepetidos() const
{
    std::vector<string_view> nomes;
    nomes.reserve(m_atributos.size());
    for (const Atributo &a : m_atributos)
        nomes.push_back(a.nome);
    std::sort(nomes.begin(), nomes.end());
    const auto repetido = std::adjacent_find(nomes.begin(), nomes.end());
    if (repetido != nomes.end())
        falhar(
            QStringLiteral("atributo %1 repetido no elemento %2").arg(trecho(*repetido, m_ansi), nomeAtual()),
            repetido->data());
}

// s at '&': the character of the reference; s ends past its ';'.
char32_t LeitorXml::entidade(const char *&s, const char *f) const
{
    const char *i = s + 1;
    // Looks for ';' in at most 32 bytes and not past the value, so a stray '&' in a long text is
    // refused at once instead of pairing with a distant ';'.
    const auto *pv = static_cast<const char *>(std::memchr(i, ';', size_t(std::min<qsizetype>(f - i, 32))));
    if (!pv)
        falhar(QStringLiteral("'&' sem referência completa"), s);
    const string_view nome(i, size_t(pv - i));
    char32_t cp = 0;
    if (!nome.empty() && nome[0] == '#') {
        const bool hex = nome.size() > 1 && (nome[1] == 'x' || nome[1] == 'X');
        const string_view num = nome.substr(hex ? 2 : 1);
        bool ok = !num.empty();
        for (const char c : num) {
            const int d = hex ? valorHex(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
            // Testing cp before the multiplication keeps it within 32 bits: at most 0x10FFFF * 16
            // + 15 is reached before the next round, or the test after the loop, refuses it.
            if (d < 0 || cp > 0x10FFFF) {
                ok = false;
                break;
            }
            cp = cp * (hex ? 16 : 10) + char32_t(d);
        }
        // Surrogates are halves of a pair, not characters, so "&#xD800;" is refused, while
        // "&#x1F600;" passes and becomes a pair in texto().
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            falhar(QStringLiteral("referência de caractere inválida &%1;").arg(trecho(nome, m_ansi)), s);
    } else if (nome == "quot") {
        cp = '"';
    } else if (nome == "amp") {
        cp = '&';
    } else if (nome == "apos") {
        cp = '\'';
    } else if (nome == "lt") {
        cp = '<';
    } else if (nome == "gt") {
        cp = '>';
    } else {
        // Without a DTD, which proxima() refuses, the five names above are all that XML defines.
        falhar(QStringLiteral("entidade &%1; não reconhecida").arg(trecho(nome, m_ansi)), s);
    }
    s = pv + 1;
    return cp;
}

QString LeitorXml::texto(const Atributo &a)
{
    const char *s = a.valor.data();
    const char *const f = s + a.valor.size();
    if (!m_ansi) {
        if (!a.entidade)
            return QString::fromUtf8(s, qsizetype(a.valor.size()));
        // References are undone into UTF-8 bytes first and the whole is converted once. The
        // stretches between them are copied in blocks.
        m_temp.clear();
        while (s < f) {
            const auto *amp = static_cast<const char *>(std::memchr(s, '&', size_t(f - s)));
            if (!amp) {
                m_temp.append(s, f);
                break;
            }
            m_temp.append(s, amp);
            s = amp;
            acrescentarUtf8(m_temp, entidade(s, f));
        }
        return QString::fromUtf8(m_temp.data(), qsizetype(m_temp.size()));
    }
    // Windows-1252: every byte is one character; a reference (4 bytes at least) gives at most two units.
    QString r(qsizetype(a.valor.size()), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    char16_t *const inicio = d;
    while (s < f) {
        const unsigned char b = static_cast<unsigned char>(*s);
        if (b != '&') {
            *d++ = m_ansiTabela[b];
            ++s;
            continue;
        }
        const char32_t cp = entidade(s, f);
        // Characters above U+FFFF take two UTF-16 units: U+1F600 less 0x10000 is 0xF600, which
        // gives D83D and DE00.
        if (cp >= 0x10000) {
            *d++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *d++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            *d++ = char16_t(cp);
        }
    }
    // The text was sized by bytes; "A&amp;B" reserved seven units and filled three.
    r.truncate(d - inicio);
    return r;
}

// The value of a non-text attribute as plain bytes (references undone).
string_view LeitorXml::bytes(const Atributo &a)
{
    // No reference means no copy: the view is of the packet itself. Otherwise the result lives in
    // m_temp.
    if (!a.entidade)
        return a.valor;
    m_temp.clear();
    const char *s = a.valor.data();
    const char *const f = s + a.valor.size();
    while (s < f) {
        if (*s != '&') {
            m_temp += *s++;
            continue;
        }
        acrescentarUtf8(m_temp, entidade(s, f));
    }
    return m_temp;
}

// The message shows the value as written, references not undone, and points at its first byte.
void LeitorXml::valorInvalido(const ColunaXmlLida &c, const Atributo &a) const
{
    falhar(QStringLiteral("valor \"%1\" inválido para o campo %2 (%3)")
               .arg(trecho(a.valor, m_ansi), c.def.nome, c.def.tipoPacote),
           a.valor.data());
}

QVariant LeitorXml::valor(const ColunaXmlLida &c, const Atributo &a)
{
    if (c.leitura == LeituraValor::Texto) {
        // An empty attribute gives an empty text. That differs from an absent one, which leaves
        // the invalid QVariant put there by lerValoresLinha().
        QString t = texto(a);
        // A text longer than its field's WIDTH is not kept cut, nor whole: either would be a value
        // the file does not hold.
        if (c.def.largura > 0 && c.def.tipo != TipoCampo::Memo && t.size() > c.def.largura)
            falhar(QStringLiteral("valor \"%1\" com %2 caracteres no campo %3, de largura %4")
                       .arg(trecho(a.valor, m_ansi))
                       .arg(t.size())
                       .arg(c.def.nome)
                       .arg(c.def.largura),
                   a.valor.data());
        return QVariant(std::move(t));
    }
    const string_view s = bytes(a);
    // A number, date or flag with no text holds no value.
    if (s.empty() && c.leitura != LeituraValor::Binario && c.leitura != LeituraValor::Aninhado)
        return QVariant();
    switch (c.leitura) {
    case LeituraValor::Texto:
        break;
    case LeituraValor::Inteiro: {
        qlonglong v;
        if (!lerInteiro(s, v))
            valorInvalido(c, a);
        return QVariant(v);
    }
    case LeituraValor::Real: {
        double v;
        if (!lerReal(s, v))
            valorInvalido(c, a);
        return QVariant(v);
    }
    case LeituraValor::Decimal:
        if (!decimalValido(s))
            valorInvalido(c, a);
        // Kept as text so that digits a double could not hold are not lost.
        return QVariant(QString::fromLatin1(s.data(), qsizetype(s.size())));
    case LeituraValor::Data: {
        QDate d;
        if (!lerData(s, d))
            valorInvalido(c, a);
        return QVariant(d);
    }
    case LeituraValor::Hora: {
        QTime t;
        if (!lerHora(s, t))
            valorInvalido(c, a);
        return QVariant(t);
    }
    case LeituraValor::DataHora: {
        QDateTime dt;
        if (!lerDataHora(s, dt))
            valorInvalido(c, a);
        return QVariant(dt);
    }
    case LeituraValor::Booleano:
        if (iguaisSemCaixaXml(s, "true"))
            return QVariant(true);
        if (iguaisSemCaixaXml(s, "false"))
            return QVariant(false);
        // Does not return, so control cannot fall into the binary case below.
        valorInvalido(c, a);
    case LeituraValor::Binario:
    case LeituraValor::Aninhado: {
        QByteArray b;
        if (!lerHex(s, b))
            valorInvalido(c, a);
        return QVariant(b);
    }
    }
    // Not reached by the values of the enumeration: texts were returned at the top and the other
    // cases return or throw.
    return QVariant();
}

// A value checked as valor() checks it, without making it where that can be avoided: a text's characters
// are counted only when its bytes exceed the width (a character takes at least one byte, and a reference
// more bytes than the characters it stands for), a decimal stays text.
void LeitorXml::verificar(const ColunaXmlLida &c, const Atributo &a)
{
    switch (c.leitura) {
    case LeituraValor::Texto:
        // A short text does not go through valor(), so its references must be checked here;
        // otherwise a bad one would surface later, when the row is asked for.
        if (a.entidade)
            verificarReferencias(a);
        // Bytes are just an upper bound: "informação" in UTF-8 has 12 bytes and 10 characters, so
        // with width 10 it goes on to valor(), which counts 10 and accepts it.
        if (c.def.largura > 0 && c.def.tipo != TipoCampo::Memo && a.valor.size() > size_t(c.def.largura))
            valor(c, a);
        return;
    case LeituraValor::Decimal: {
        const string_view s = bytes(a);
        if (!s.empty() && !decimalValido(s))
            valorInvalido(c, a);
        return;
    }
    // Repeats the tests of lerDataHora() without making the QDateTime. Nothing is missed, since
    // there a valid date and time falls back to UTC when local time lacks it. A change to the
    // accepted forms must be made in both places.
    case LeituraValor::DataHora: {
        const string_view s = bytes(a);
        QDate d;
        QTime t;
        if (!s.empty() && (s.size() == 8 ? !lerData(s, d)
                                         : s.size() != 20 || s[8] != 'T' || !lerData(s.substr(0, 8), d) ||
                                               !lerHora(s.substr(9), t)))
            valorInvalido(c, a);
        return;
    }
    default:
        // The value is made and dropped; what matters is whether valor() throws.
        valor(c, a);
        return;
    }
}

// The references of a value, each checked as texto() undoes it, in the same order.
void LeitorXml::verificarReferencias(const Atributo &a) const
{
    const char *s = a.valor.data();
    const char *const f = s + a.valor.size();
    while (s < f) {
        const auto *amp = static_cast<const char *>(std::memchr(s, '&', size_t(f - s)));
        if (!amp)
            return;
        s = amp;
        // entidade() moves s past the ';', which is what makes the loop advance.
        entidade(s, f);
    }
}

// ---- structure -----------------------------------------------------------------------------------

TabelaMemoria LeitorXml::ler()
{
    switch (proxima()) {
    case Marca::Fim:
        truncado();
    case Marca::Fechamento:
        falhar(QStringLiteral("marca de fim </%1> antes do elemento DATAPACKET").arg(nomeAtual()),
               m_inicioMarca);
    case Marca::Abertura:
        break;
    }
    if (m_nome != "DATAPACKET")
        falhar(QStringLiteral("o elemento principal é %1, não DATAPACKET").arg(nomeAtual()), m_inicioMarca);
    bool temMetadata = false, temLinhas = false;
    // An empty DATAPACKET skips the loop and is refused below for lacking METADATA.
    if (!m_vazia) {
        for (;;) {
            const Marca m = proxima();
            if (m == Marca::Fim)
                truncado();
            if (m == Marca::Fechamento) {
                if (m_nome != "DATAPACKET")
                    falhar(QStringLiteral("marca de fim </%1> fora de lugar").arg(nomeAtual()),
                           m_inicioMarca);
                break;
            }
            if (m_nome == "METADATA") {
                if (temMetadata)
                    falhar(QStringLiteral("METADATA repetido"), m_inicioMarca);
                temMetadata = true;
                if (!m_vazia)
                    lerMetadata();
            } else if (m_nome == "ROWDATA") {
                // lerLinhas() matches attributes to m_colunas and builds its index once, so the
                // columns must be complete by now.
                if (!m_temFields)
                    falhar(QStringLiteral("ROWDATA antes de METADATA com FIELDS"), m_inicioMarca);
                if (temLinhas)
                    falhar(QStringLiteral("ROWDATA repetido"), m_inicioMarca);
                temLinhas = true;
                // An empty ROWDATA is valid and gives a table with columns and no rows.
                if (!m_vazia)
                    lerLinhas();
            } else if (!m_vazia) {
                // Unknown elements are ignored, but their tags must still nest correctly.
                pularConteudo();
            }
        }
    }
    // Comments, instructions and blanks may still follow the end tag, because proxima() steps over
    // them.
    if (proxima() != Marca::Fim)
        falhar(QStringLiteral("conteúdo depois de </DATAPACKET>"), m_inicioMarca);
    if (!temMetadata)
        falhar(QStringLiteral("o pacote não tem METADATA"));
    if (!m_temFields)
        falhar(QStringLiteral("o METADATA do pacote não tem FIELDS"));
    verificarNulos(m_fim);
    return montarTabela();
}

void LeitorXml::lerMetadata()
{
    for (;;) {
        const Marca m = proxima();
        if (m == Marca::Fim)
            truncado();
        if (m == Marca::Fechamento) {
            if (m_nome != "METADATA")
                falhar(QStringLiteral("marca de fim </%1> fora de lugar").arg(nomeAtual()), m_inicioMarca);
            return;
        }
        if (m_nome == "FIELDS") {
            // A second list would append its columns to m_colunas after the first.
            if (m_temFields)
                falhar(QStringLiteral("FIELDS repetido"), m_inicioMarca);
            m_temFields = true;
            if (!m_vazia)
                lerFields();
        } else if (m_nome == "PARAMS") {
            // Must run before pularConteudo(), whose calls of proxima() replace m_atributos.
            lerParams();
            if (!m_vazia)
                pularConteudo();
        } else if (!m_vazia) {
            pularConteudo();
        }
    }
}

void LeitorXml::lerFields()
{
    for (;;) {
        const Marca m = proxima();
        if (m == Marca::Fim)
            truncado();
        if (m == Marca::Fechamento) {
            if (m_nome != "FIELDS")
                falhar(QStringLiteral("marca de fim </%1> fora de lugar").arg(nomeAtual()), m_inicioMarca);
            return;
        }
        // The FIELDs nested inside this one are passed over by pularConteudo() below, so they do
        // not become columns of the table.
        if (m_nome == "FIELD")
            lerField();
        // A nested table lists its own columns inside its FIELD; they travel with its values as markup.
        if (!m_vazia)
            pularConteudo();
    }
}

// Turns the attributes of one FIELD into a column. Attribute names are compared without regard to
// case, unknown ones are ignored, and attrname and a recognised fieldtype are required.
void LeitorXml::lerField()
{
    verificarRepetidos();
    const char *onde = m_inicioMarca;
    QString nome, tipo;
    const Atributo *attr = nullptr;
    ColunaXmlLida c;
    // Stays -1 when there is no WIDTH, which leaves DefCampo's own default in place.
    int largura = -1;
    for (const Atributo &a : m_atributos) {
        // Accepts 0 to 2147483647, so the conversion to int loses nothing. The message points at
        // the value, not at the start of the tag.
        auto numero = [&](int &destino) {
            qlonglong v;
            if (!lerInteiro(bytes(a), v) || v < 0 || v > 0x7FFFFFFF)
                falhar(QStringLiteral("%1 \"%2\" inválido no FIELD")
                           .arg(trecho(a.nome, m_ansi), trecho(a.valor, m_ansi)),
                       a.valor.data());
            destino = int(v);
        };
        // Any text other than "true" counts as false and raises no error.
        auto marcado = [&]() { return iguaisSemCaixaXml(bytes(a), "true"); };
        if (iguaisSemCaixaXml(a.nome, "fieldname"))
            nome = texto(a);
        else if (iguaisSemCaixaXml(a.nome, "attrname"))
            attr = &a;
        else if (iguaisSemCaixaXml(a.nome, "fieldtype"))
            tipo = texto(a);
        else if (iguaisSemCaixaXml(a.nome, "readonly"))
            c.def.somenteLeitura = marcado();
        else if (iguaisSemCaixaXml(a.nome, "required"))
            c.def.obrigatorio = marcado();
        else if (iguaisSemCaixaXml(a.nome, "hidden"))
            c.def.oculto = marcado();
        else if (iguaisSemCaixaXml(a.nome, "linkfield"))
            c.def.ligacao = marcado();
        else if (iguaisSemCaixaXml(a.nome, "SUBTYPE"))
            c.def.subtipo = texto(a);
        else if (iguaisSemCaixaXml(a.nome, "WIDTH"))
            numero(largura);
        else if (iguaisSemCaixaXml(a.nome, "DECIMALS"))
            numero(c.def.decimais);
    }
    if (!attr || attr->valor.empty())
        falhar(QStringLiteral("FIELD sem attrname"), onde);
    const QString nomeAttr = texto(*attr);
    // The attribute name as the ROWs carry it: the bytes of the packet, references undone.
    if (!attr->entidade)
        c.attr.assign(attr->valor);
    else if (!m_ansi)
        c.attr = nomeAttr.toStdString();
    else
        for (const QChar ch : nomeAttr)
            c.attr += char(CodificacaoAnsi::byteDe(ch.unicode()));
    // lerAtributosLinha() takes this name for the row's state, so a column called the same could
    // not be told apart from it.
    if (c.attr == "RowState")
        falhar(QStringLiteral("campo com o nome reservado RowState"), onde);
    // fieldname is what the table shows; the ROWs still use attrname, kept in c.attr.
    c.def.nome = nome.isEmpty() ? nomeAttr : nome;
    if (tipo.isEmpty())
        falhar(QStringLiteral("FIELD %1 sem fieldtype").arg(c.def.nome), onde);
    const std::optional<TipoCampo> doPacote = tipoDoPacote(tipo, c.def.subtipo);
    if (!doPacote)
        falhar(QStringLiteral("tipo \"%1\" do campo %2 não reconhecido").arg(tipo, c.def.nome), onde);
    c.def.tipo = *doPacote;
    c.def.tipoPacote = tipo;
    switch (c.def.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoFixo:
    case TipoCampo::Memo:
        c.leitura = LeituraValor::Texto;
        break;
    case TipoCampo::Inteiro:
        c.leitura = LeituraValor::Inteiro;
        break;
    case TipoCampo::Real:
        c.leitura = LeituraValor::Real;
        break;
    case TipoCampo::Decimal:
        c.leitura = LeituraValor::Decimal;
        break;
    case TipoCampo::Data:
        c.leitura = LeituraValor::Data;
        break;
    case TipoCampo::Hora:
        c.leitura = LeituraValor::Hora;
        break;
    case TipoCampo::DataHora:
        c.leitura = LeituraValor::DataHora;
        break;
    case TipoCampo::Booleano:
        c.leitura = LeituraValor::Booleano;
        break;
    case TipoCampo::Binario:
        // Both kinds are Binario for the table. The packet's own type name decides whether values
        // may also come as elements inside the ROW.
        c.leitura = tipo.compare(QLatin1String("nested"), Qt::CaseInsensitive) == 0 ? LeituraValor::Aninhado
                                                                                    : LeituraValor::Binario;
        break;
    }
    // WIDTH="40" gives 20 for "string.uni" and 40 for the others; valor() later compares this with
    // the length of the QString.
    if (largura >= 0)
        // "string.uni" gives its width in bytes, two per character.
        c.def.largura =
            tipo.compare(QLatin1String("string.uni"), Qt::CaseInsensitive) == 0 ? largura / 2 : largura;
    // Tested after the halving, so the limit applies to characters in the "string.uni" case.
    if (c.def.largura > kLarguraMaxima || c.def.decimais > kLarguraMaxima)
        falhar(QStringLiteral("largura do campo %1 grande demais").arg(c.def.nome), onde);
    m_colunas.push_back(std::move(c));
}

void LeitorXml::lerParams()
{
    verificarRepetidos();
    for (const Atributo &a : m_atributos)
        if (a.nome == "CHANGE_LOG") {
            m_temLog = true;
            // Copied into m_log because the view may lie in m_temp, which later values overwrite.
            m_log = bytes(a);
            m_posicaoLog = a.valor.data();
        }
}

void LeitorXml::lerLinhas()
{
    const int n = int(m_colunas.size());
    std::unordered_map<string_view, int> &porNome = m_porNome;
    // Indexes the columns by the exact bytes the rows use. Two columns with the same attribute
    // name would make a value ambiguous, so emplace() failing ends the reading.
    for (int i = 0; i < n; ++i)
        if (!porNome.emplace(m_colunas[size_t(i)].attr, i).second)
            falhar(QStringLiteral("dois campos com o nome %1 nas linhas")
                       .arg(trecho(m_colunas[size_t(i)].attr, m_ansi)));
    // Column c was seen in the current row when visto[c] equals carimbo. Raising the stamp for
    // each row replaces clearing the whole list.
    std::vector<unsigned> visto(size_t(n), 0);
    unsigned carimbo = 0;
    const char *const inicioLinhas = m_p;
    for (;;) {
        const Marca m = proxima();
        if (m == Marca::Fim)
            truncado();
        if (m == Marca::Fechamento) {
            if (m_nome != "ROWDATA")
                falhar(QStringLiteral("marca de fim </%1> fora de lugar").arg(nomeAtual()), m_inicioMarca);
            return;
        }
        if (m_nome != "ROW") {
            if (!m_vazia)
                pularConteudo();
            continue;
        }
        // The counter wraps to 0 after 4294967295 rows; 0 marks a column not yet seen, so the list
        // is cleared and counting restarts at 1.
        if (++carimbo == 0) {
            std::fill(visto.begin(), visto.end(), 0u);
            carimbo = 1;
        }
        // Saved before the row's content is read, since each further tag moves m_inicioMarca.
        const char *inicioLinha = m_inicioMarca;
        // Every value is checked now; the row keeps only where it starts, and its values are made when
        // they are first asked for (OrigemXml).
        const int estado = lerAtributosLinha(nullptr, &visto, carimbo);
        if (!m_vazia)
            lerConteudoLinha(nullptr, &visto, carimbo);
        // The state lists start with the first row whose RowState is above 0, and earlier rows are
        // filled in: if the sixth row has state 4, m_estados becomes five zeros and then 4.
        // Packets without states pay nothing for them.
        if (estado > 0 && !m_comEstados) {
            m_comEstados = true;
            m_estados.assign(m_linhas.size(), 0);
            m_posicaoLinhas.assign(m_linhas.size(), nullptr);
        }
        if (m_comEstados) {
            // A row without RowState returns -1 and is stored as 0, unchanged.
            m_estados.push_back(static_cast<unsigned char>(std::max(estado, 0)));
            m_posicaoLinhas.push_back(inicioLinha);
        }
        TabelaMemoria::Linha l;
        l.posicao = inicioLinha - m_ini;
        m_linhas.push_back(std::move(l));
        if (m_linhas.size() == 64) {
            // The rest of the file sized by the first rows: the row list grows once instead of doubling.
            const double porLinha = double(m_p - inicioLinhas) / 64;
            // Example: 64 rows in 12800 bytes are 200 bytes a row; with 2000000 bytes left the
            // estimate is 64 + 10000 * 1.05 = 10564 rows. The cap of 16 million limits the memory
            // reserved in advance, not the number of rows.
            const double estimativa = 64 + double(m_fim - m_p) / std::max(porLinha, 1.0) * 1.05;
            m_linhas.reserve(size_t(std::min(estimativa, 16e6)));
        }
    }
}

// The attributes of the ROW just opened: with valores, their values go there; without, each is checked (and
// repeated columns, with visto). Returns the RowState, -1 when the row has none.
int LeitorXml::lerAtributosLinha(std::vector<QVariant> *valores, std::vector<unsigned> *visto,
                                 unsigned carimbo)
{
    const int n = int(m_colunas.size());
    int estado = -1;
    int previsto = 0; // attributes usually come in column order
    for (const Atributo &a : m_atributos) {
        int c;
        if (a.nome.size() == 8 && a.nome == "RowState") {
            if (estado >= 0)
                falhar(QStringLiteral("atributo RowState repetido"), a.nome.data());
            qlonglong v = -1;
            const string_view s = bytes(a);
            // The accepted states are 0 unchanged, 1 original of a modified row, 2 deleted, 4
            // inserted and 8 modified, as montarTabela() applies them.
            if (!lerInteiro(s, v) || (v != 0 && v != 1 && v != 2 && v != 4 && v != 8))
                falhar(QStringLiteral("estado de linha (RowState) \"%1\" não reconhecido")
                           .arg(trecho(s, m_ansi)),
                       a.valor.data());
            estado = int(v);
            continue;
        }
        // Comparing with the expected column first saves a hash lookup for most attributes in
        // order. When a column was left out, the lookup finds the right one and previsto continues
        // from there.
        if (previsto < n && m_colunas[size_t(previsto)].attr == a.nome) {
            c = previsto;
        } else {
            const auto it = m_porNome.find(a.nome);
            if (it == m_porNome.end())
                continue; // a column the packet does not declare is not ours to keep
            c = it->second;
        }
        previsto = c + 1;
        // Null on the second reading of a row, whose repetitions were already refused on the
        // first.
        if (visto) {
            if ((*visto)[size_t(c)] == carimbo)
                falhar(QStringLiteral("atributo %1 repetido na linha").arg(trecho(a.nome, m_ansi)),
                       a.nome.data());
            (*visto)[size_t(c)] = carimbo;
        }
        if (valores)
            (*valores)[size_t(c)] = valor(m_colunas[size_t(c)], a);
        else
            verificar(m_colunas[size_t(c)], a);
    }
    return estado;
}

// Elements inside a ROW: the values of nested tables, kept as their markup.
void LeitorXml::lerConteudoLinha(std::vector<QVariant> *valores, std::vector<unsigned> *visto,
                                 unsigned carimbo)
{
    for (;;) {
        const Marca m = proxima();
        if (m == Marca::Fim)
            truncado();
        if (m == Marca::Fechamento) {
            if (m_nome != "ROW")
                falhar(QStringLiteral("marca de fim </%1> fora de lugar").arg(nomeAtual()), m_inicioMarca);
            return;
        }
        // Kept before pularConteudo() moves the marker, so that the value can begin at the
        // element's own '<'.
        const char *inicio = m_inicioMarca;
        const auto it = m_porNome.find(m_nome);
        // An element counts as a value just when its name belongs to a nested column; others are
        // skipped.
        const int coluna =
            it != m_porNome.end() && m_colunas[size_t(it->second)].leitura == LeituraValor::Aninhado
                ? it->second
                : -1;
        if (!m_vazia)
            pularConteudo();
        if (coluna >= 0) {
            // Uses the same stamps as the attributes, so a column given both as an attribute and
            // as an element is refused too.
            if (visto) {
                if ((*visto)[size_t(coluna)] == carimbo)
                    falhar(QStringLiteral("valor do campo %1 repetido na linha")
                               .arg(m_colunas[size_t(coluna)].def.nome),
                           inicio);
                (*visto)[size_t(coluna)] = carimbo;
            }
            // The bytes from '<' to past the end tag, copied in the packet's encoding with no
            // reference undone.
            if (valores)
                (*valores)[size_t(coluna)] = QVariant(QByteArray(inicio, m_p - inicio));
        }
    }
}

void LeitorXml::lerValoresLinha(std::vector<QVariant> &valores)
{
    m_semNulosAte = m_fim; // checked when the packet was read
    // Columns the row does not mention stay as invalid QVariants. The size must match m_colunas,
    // because values are stored by column index.
    valores.assign(m_colunas.size(), QVariant());
    proxima(); // the ROW, as the first reading found it
    lerAtributosLinha(&valores, nullptr, 0);
    if (!m_vazia)
        lerConteudoLinha(&valores, nullptr, 0);
}

// Rows of a packet read whole, whose values are made from its bytes when asked for.
class OrigemXml final : public TabelaMemoria::OrigemLinhas
{
  public:
    // Holds the bytes and the columns itself, so rows can be read after the first reader is gone.
    // Row positions are offsets into exactly these bytes.
    OrigemXml(QByteArray dados, bool ansi, std::shared_ptr<ColunasXml> colunas)
        : m_dados(std::move(dados)), m_ansi(ansi), m_colunas(std::move(colunas))
    {
    }
    void lerLinha(qint64 posicao, std::vector<QVariant> &valores) const override
    {
        // A reader of its own on every call: several threads may read rows at once.
        LeitorXml leitor(m_dados, qsizetype(posicao), m_ansi, m_colunas);
        // The shared columns are just read here, not changed, which is what lets calls run side by
        // side.
        leitor.lerValoresLinha(valores);
    }

  private:
    const QByteArray m_dados;
    const bool m_ansi;
    const std::shared_ptr<ColunasXml> m_colunas;
};

// Columns and rows become the table; the change log, when there is one, is checked and applied.
TabelaMemoria LeitorXml::montarTabela()
{
    QList<DefCampo> defs;
    QSet<QString> nomes;
    for (const ColunaXmlLida &c : m_colunas) {
        // Field names must differ without regard to case. This is apart from the check in
        // lerLinhas(), which compares the attribute names byte by byte.
        if (nomes.contains(c.def.nome.toUpper()))
            falhar(QStringLiteral("campo %1 repetido em FIELDS").arg(c.def.nome), m_ini);
        nomes.insert(c.def.nome.toUpper());
        defs.append(c.def);
    }
    TabelaMemoria t(defs);
    const auto origem = std::make_shared<OrigemXml>(m_dados, m_ansi, m_cols);
    // A CHANGE_LOG attribute that is present but empty still takes the longer way below, with no
    // entries to apply.
    if (!m_temLog && !m_comEstados) {
        t.carregarLinhas(std::move(m_linhas), origem);
        return t;
    }
    // A packet with a change log is read whole: original rows go into the rows that changed them.
    for (TabelaMemoria::Linha &l : m_linhas) {
        origem->lerLinha(l.posicao, l.valores);
        // The values are now in the row itself, so it no longer refers to a place in the packet.
        l.posicao = -1;
    }

    const size_t total = m_linhas.size();
    // Gives both lists one entry for each row when no RowState was seen and they are still empty.
    m_estados.resize(total, 0);
    m_posicaoLinhas.resize(total, nullptr);
    // For each modified row, the index from 0 of its original row; -1 while none is known.
    std::vector<long long> original(total, -1);
    std::vector<bool> noLog(total, false);
    if (m_temLog) {
        std::vector<long long> numeros;
        const char *s = m_log.data();
        const char *const f = s + m_log.size();
        while (s < f) {
            if (espacoXml(*s)) {
                ++s;
                continue;
            }
            long long v;
            const auto r = std::from_chars(s, f, v);
            // The number must end at a blank or at the end of the log, so "12x" is refused, as are
            // negative and overflowing numbers.
            if (r.ec != std::errc() || v < 0 || (r.ptr < f && !espacoXml(*r.ptr)))
                falhar(QStringLiteral("CHANGE_LOG com texto que não é número"), m_posicaoLog);
            numeros.push_back(v);
            s = r.ptr;
        }
        if (numeros.size() % 3)
            falhar(QStringLiteral("CHANGE_LOG sem trios completos de números"), m_posicaoLog);
        for (size_t i = 0; i < numeros.size(); i += 3) {
            // A trio is row, original row and state, with rows counted from 1. "3 2 8" says that
            // row 3 is modified and row 2 holds its old values, so original[2] becomes 1.
            const long long n = numeros[i], o = numeros[i + 1], estado = numeros[i + 2];
            if (estado != 2 && estado != 4 && estado != 8)
                falhar(QStringLiteral("estado de linha %1 do CHANGE_LOG não reconhecido").arg(estado),
                       m_posicaoLog);
            // The original may be 0 here, since deleted and inserted rows have none; state 8 gets
            // a stricter test below.
            if (n < 1 || size_t(n) > total || size_t(o) > total)
                falhar(QStringLiteral("CHANGE_LOG cita a linha %1, que não existe")
                           .arg(size_t(n) > total ? n : o),
                       m_posicaoLog);
            const size_t i_n = size_t(n - 1);
            if (noLog[i_n])
                falhar(QStringLiteral("CHANGE_LOG cita a linha %1 mais de uma vez").arg(n), m_posicaoLog);
            noLog[i_n] = true;
            // A row without a RowState takes the state of the log. A row with RowState 1 cannot
            // have an entry of its own, because the log has no state 1, so originals keep their
            // state.
            if (m_estados[i_n] != 0 && m_estados[i_n] != estado)
                falhar(QStringLiteral("a linha %1 tem RowState %2 e estado %3 no CHANGE_LOG")
                           .arg(n)
                           .arg(m_estados[i_n])
                           .arg(estado),
                       m_posicaoLog);
            m_estados[i_n] = static_cast<unsigned char>(estado);
            if (estado == 8) {
                if (o < 1 || o == n || m_estados[size_t(o - 1)] != 1)
                    falhar(
                        QStringLiteral("a linha alterada %1 não aponta para uma linha original (RowState 1)")
                            .arg(n),
                        m_posicaoLog);
                original[i_n] = o - 1;
            }
        }
    }
    // Every original row belongs to exactly one modified row.
    std::vector<int> usos(total, 0);
    for (size_t i = 0; i < total; ++i) {
        // Covers a row marked 8 that no trio mentions, including a packet with no log at all.
        if (m_estados[i] == 8 && original[i] < 0)
            falhar(QStringLiteral("a linha %1 está alterada (RowState 8) sem a sua original no CHANGE_LOG")
                       .arg(i + 1),
                   m_posicaoLinhas[i]);
        if (original[i] >= 0)
            ++usos[size_t(original[i])];
    }
    // A count of 0 is an original that nobody claims, and 2 or more means that modified rows share
    // it. The latter must be refused because its values are moved out once below.
    for (size_t i = 0; i < total; ++i)
        if (m_estados[i] == 1 && usos[i] != 1)
            falhar(
                QStringLiteral("a linha original %1 (RowState 1) não corresponde a uma alteração").arg(i + 1),
                m_posicaoLinhas[i]);

    std::vector<TabelaMemoria::Linha> linhas;
    linhas.reserve(total);
    for (size_t i = 0; i < total; ++i) {
        TabelaMemoria::Linha &l = m_linhas[i];
        switch (m_estados[i]) {
        case 1:
            continue; // goes with its modified row
        case 2:
            l.estado = EstadoLinha::Excluida;
            break;
        case 4:
            l.estado = EstadoLinha::Inserida;
            break;
        case 8:
            l.estado = EstadoLinha::Modificada;
            // Moving is allowed because the original row is left out of the result and has exactly
            // one user. The old values may come before or after the modified row in the packet.
            l.originais = std::make_shared<const std::vector<QVariant>>(
                std::move(m_linhas[size_t(original[i])].valores));
            break;
        default:
            l.estado = EstadoLinha::Inalterada;
            break;
        }
        linhas.push_back(std::move(l));
    }
    // No origin is passed: every row already carries its values, in packet order and without the
    // originals.
    t.carregarLinhas(std::move(linhas));
    return t;
}

} // namespace

// Entry point. inicio is where the markup starts and ansi says how texts are decoded. Failures
// leave as FalhaPacote, with no partial table returned.
TabelaMemoria PacoteXmlLeitura::ler(const QByteArray &dados, qsizetype inicio, bool ansi)
{
    // The rows keep the bytes: bytes that are not the array's own (fromRawData) are copied first.
    QByteArray proprios = dados;
    if (!proprios.data_ptr().isMutable())
        proprios = QByteArray(dados.constData(), dados.size());
    LeitorXml leitor(proprios, inicio, ansi);
    return leitor.ler();
}
