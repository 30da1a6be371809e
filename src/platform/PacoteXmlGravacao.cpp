#include "PacoteXmlGravacao.h"

#include "CaracteresXml.h"
#include "CodificacaoAnsi.h"
#include "PacoteComum.h"

#include <QHash>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// ---- escapes -------------------------------------------------------------------------------------

// The court's loader expects exactly these escapes and no others; everything else goes as it is, except the
// characters XML cannot hold at all (CaracteresXml), which go as a blank: a packet with one of them is read
// by no XML parser.
struct Escape {
    char texto[8];
    unsigned char tamanho; // 0: the character goes as it is
    bool trocado;          // a character XML cannot hold, written as a blank
};

struct TabelaEscapes {
    Escape e[128] = {};
    constexpr TabelaEscapes()
    {
        auto por = [this](char c, const char *t) {
            Escape &x = e[int(c)];
            int n = 0;
            while (t[n]) {
                x.texto[n] = t[n];
                ++n;
            }
            x.tamanho = static_cast<unsigned char>(n);
        };
        por('\t', "&#009;");
        por('\n', "&#010;");
        por('\r', "&#013;");
        por('"', "&quot;");
        por('&', "&amp;");
        por('\'', "&apos;");
        por('<', "&lt;");
        por('>', "&gt;");
        por('\\', "&#092;");
        for (char c = 0; c < 0x20; ++c)
            if (c != '\t' && c != '\n' && c != '\r') {
                por(c, " ");
                e[int(c)].trocado = true;
            }
    }
};
constexpr TabelaEscapes kEscapes;

// Most bytes a UTF-16 unit can take once written: an escape (6), a BMP reference "&#65535;" (8), or half of
// a supplementary reference "&#1114111;" (10 for two units).
constexpr qsizetype kBytesPorUnidade = 8;
// Texts longer than this are written in slices, so the room asked of the buffer stays bounded.
constexpr qsizetype kFatia = 32768;
// Rows per block when a large table is written by several threads.
constexpr int kLinhasPorBloco = 2048;

inline char *escreverAscii(char *p, char16_t c, qsizetype &trocados)
{
    const Escape &e = kEscapes.e[c];
    if (e.tamanho == 0) {
        *p++ = char(c);
    } else {
        std::memcpy(p, e.texto, 8);
        p += e.tamanho;
        trocados += e.trocado;
    }
    return p;
}

// Copies the plain run at the start of [s, fim) — ASCII with nothing to escape — eight units at a time, the
// common case of the court's texts; returns where the run stopped.
inline const char16_t *copiarSimples(char *&p, const char16_t *s, const char16_t *fim)
{
#if defined(__SSE2__)
    const __m128i alto = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    while (fim - s >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, alto), zero)) != 0xFFFF)
            break;
        const __m128i b = _mm_packus_epi16(v, v);
        // Below U+0020: tab, line feed and carriage return are escaped, the other control characters
        // replaced (the bytes are all below 0x80 here, so the signed comparison holds).
        __m128i e = _mm_cmplt_epi8(b, _mm_set1_epi8(0x20));
        e = _mm_or_si128(e, _mm_cmpeq_epi8(b, _mm_set1_epi8('"')));
        e = _mm_or_si128(e, _mm_cmpeq_epi8(b, _mm_set1_epi8('&')));
        e = _mm_or_si128(e, _mm_cmpeq_epi8(b, _mm_set1_epi8('\'')));
        e = _mm_or_si128(e, _mm_cmpeq_epi8(b, _mm_set1_epi8('<')));
        e = _mm_or_si128(e, _mm_cmpeq_epi8(b, _mm_set1_epi8('>')));
        e = _mm_or_si128(e, _mm_cmpeq_epi8(b, _mm_set1_epi8('\\')));
        if (_mm_movemask_epi8(e) & 0xFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(p), b);
        p += 8;
        s += 8;
    }
#else
    (void)p;
    (void)fim;
#endif
    return s;
}

inline bool altoSubstituto(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}
inline bool baixoSubstituto(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

char *escreverUtf8(char *p, const char16_t *s, const char16_t *fim, qsizetype &trocados)
{
    while (s < fim) {
        s = copiarSimples(p, s, fim);
        if (s == fim)
            break;
        const char16_t c = *s++;
        if (c < 0x80) {
            p = escreverAscii(p, c, trocados);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (altoSubstituto(c) && s < fim && baixoSubstituto(*s)) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*s++) - 0xDC00);
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
            *p++ = char(0x80 | (cp & 0x3F));
        } else if ((c >= 0xD800 && c < 0xE000) || c >= 0xFFFE) {
            // A lone surrogate, U+FFFE and U+FFFF are no characters of XML.
            *p++ = char(CaracteresXml::kSubstituto);
            ++trocados;
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    return p;
}

char *escreverReferencia(char *p, char32_t cp)
{
    *p++ = '&';
    *p++ = '#';
    p = std::to_chars(p, p + 8, unsigned(cp)).ptr;
    *p++ = ';';
    return p;
}

// Characters Windows-1252 cannot hold are written as numeric character references: the reader undoes
// them, so nothing is lost, where a "?" would lose the character for good.
char *escreverAnsi(char *p, const char16_t *s, const char16_t *fim, qsizetype &trocados)
{
    while (s < fim) {
        s = copiarSimples(p, s, fim);
        if (s == fim)
            break;
        const char16_t c = *s++;
        if (c < 0x80) {
            p = escreverAscii(p, c, trocados);
            continue;
        }
        const int b = CodificacaoAnsi::byteDe(c);
        if (b >= 0) {
            *p++ = char(b);
        } else if (altoSubstituto(c) && s < fim && baixoSubstituto(*s)) {
            p = escreverReferencia(p, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*s++) - 0xDC00));
        } else if ((c >= 0xD800 && c < 0xE000) || c >= 0xFFFE) {
            *p++ = char(CaracteresXml::kSubstituto); // a reference to them would not be XML either
            ++trocados;
        } else {
            p = escreverReferencia(p, c);
        }
    }
    return p;
}

void escreverTexto(BufferSaida &b, QStringView s, bool ansi)
{
    const char16_t *u = s.utf16();
    qsizetype n = s.size();
    while (n > 0) {
        qsizetype parte = std::min(n, kFatia);
        if (parte < n && altoSubstituto(u[parte - 1]))
            ++parte; // keep a surrogate pair in one slice
        b.garantir(parte * kBytesPorUnidade + 16);
        b.p = ansi ? escreverAnsi(b.p, u, u + parte, b.caracteresTrocados)
                   : escreverUtf8(b.p, u, u + parte, b.caracteresTrocados);
        u += parte;
        n -= parte;
    }
}

// Attribute (FIELD, PARAMS): blank, name, =, quoted escaped value.
void escreverAtributo(BufferSaida &b, std::string_view nome, QStringView valor, bool ansi)
{
    b.garantir(qsizetype(nome.size()) + 3);
    *b.p++ = ' ';
    std::memcpy(b.p, nome.data(), nome.size());
    b.p += nome.size();
    *b.p++ = '=';
    *b.p++ = '"';
    escreverTexto(b, valor, ansi);
    b.acrescentar("\"", 1);
}

// ---- value texts ---------------------------------------------------------------------------------

inline char *doisDigitos(char *p, int v)
{
    *p++ = char('0' + v / 10);
    *p++ = char('0' + v % 10);
    return p;
}

char *escreverData(char *p, const QDate &d)
{
    int a, m, dia;
    d.getDate(&a, &m, &dia);
    if (a < 1 || a > 9999)
        throw FalhaPacote{QStringLiteral("a data %1 está fora do intervalo dos pacotes (anos 1 a 9999)")
                              .arg(d.toString(Qt::ISODate))};
    p = doisDigitos(p, a / 100);
    p = doisDigitos(p, a % 100);
    p = doisDigitos(p, m);
    return doisDigitos(p, dia);
}

// HH:MM:SSSSS, the last five digits being seconds times 1000 plus milliseconds.
char *escreverHora(char *p, const QTime &t)
{
    p = doisDigitos(p, t.hour());
    *p++ = ':';
    p = doisDigitos(p, t.minute());
    *p++ = ':';
    const int ms = t.second() * 1000 + t.msec();
    *p++ = char('0' + ms / 10000);
    *p++ = char('0' + ms / 1000 % 10);
    *p++ = char('0' + ms / 100 % 10);
    *p++ = char('0' + ms / 10 % 10);
    *p++ = char('0' + ms % 10);
    return p;
}

const char kHex[] = "0123456789ABCDEF";

enum class Escrita : unsigned char { Texto, Inteiro, Real, Data, Hora, DataHora, Booleano, Binario };

// A column name of up to this many bytes (with its blank, "=" and quote) is copied with one fixed-size copy.
constexpr qsizetype kPrefixoCurto = 48;

struct Coluna {
    Escrita escrita;
    std::string prefixo;            // ` NOME="`
    char curto[kPrefixoCurto] = {}; // the same, padded, when it fits
    qsizetype reserva = 0;          // room the prefix takes in the buffer
    QString nome;
};

inline char *copiarPrefixo(char *p, const Coluna &c)
{
    const qsizetype n = qsizetype(c.prefixo.size());
    if (n <= kPrefixoCurto)
        std::memcpy(p, c.curto, kPrefixoCurto);
    else
        std::memcpy(p, c.prefixo.data(), size_t(n));
    return p + n;
}

template <typename T> const T *valorDe(const QVariant &v, QMetaType::Type tipo)
{
    return v.metaType().id() == tipo ? static_cast<const T *>(v.constData()) : nullptr;
}

void escreverValor(BufferSaida &b, const Coluna &c, const QVariant &v, bool ansi)
{
    const qsizetype np = c.reserva;
    switch (c.escrita) {
    case Escrita::Texto: {
        QString temporario;
        const QString *s = valorDe<QString>(v, QMetaType::QString);
        if (!s) {
            temporario = v.toString();
            s = &temporario;
        }
        const qsizetype n = s->size();
        if (n <= kFatia) {
            b.garantir(np + n * kBytesPorUnidade + 16);
            char *p = copiarPrefixo(b.p, c);
            const char16_t *u = reinterpret_cast<const char16_t *>(s->constData());
            p = ansi ? escreverAnsi(p, u, u + n, b.caracteresTrocados)
                     : escreverUtf8(p, u, u + n, b.caracteresTrocados);
            *p++ = '"';
            b.p = p;
        } else {
            b.acrescentar(c.prefixo);
            escreverTexto(b, *s, ansi);
            b.acrescentar("\"", 1);
        }
        return;
    }
    case Escrita::Inteiro: {
        const qlonglong *x = valorDe<qlonglong>(v, QMetaType::LongLong);
        bool ok = true;
        const qlonglong n = x ? *x : v.toLongLong(&ok);
        if (!ok)
            throw FalhaPacote{
                QStringLiteral("o valor '%1' do campo %2 não é um número inteiro").arg(v.toString(), c.nome)};
        b.garantir(np + 24);
        char *p = copiarPrefixo(b.p, c);
        p = std::to_chars(p, p + 22, n).ptr;
        *p++ = '"';
        b.p = p;
        return;
    }
    case Escrita::Real: {
        const double *x = valorDe<double>(v, QMetaType::Double);
        bool ok = true;
        const double d = x ? *x : v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw FalhaPacote{QStringLiteral("o valor '%1' do campo %2 não é um número real gravável")
                                  .arg(v.toString(), c.nome)};
        b.garantir(np + 40);
        b.p = copiarPrefixo(b.p, c);
        b.p += PacoteXmlGravacao::escreverReal(b.p, d);
        *b.p++ = '"';
        return;
    }
    case Escrita::Data:
    case Escrita::Hora:
    case Escrita::DataHora: {
        QDate data;
        QTime hora;
        if (const QDate *d = valorDe<QDate>(v, QMetaType::QDate)) {
            data = *d;
        } else if (const QTime *t = valorDe<QTime>(v, QMetaType::QTime)) {
            hora = *t;
        } else if (const QDateTime *dt = valorDe<QDateTime>(v, QMetaType::QDateTime)) {
            data = dt->date();
            hora = dt->time();
        } else {
            const QDateTime dt2 = v.toDateTime();
            data = dt2.date();
            hora = dt2.time();
        }
        // An invalid date or time holds no value: it is left out like a null.
        if (c.escrita == Escrita::Hora) {
            if (!hora.isValid())
                return;
        } else if (!data.isValid()) {
            return;
        }
        b.garantir(np + 24);
        char *p = copiarPrefixo(b.p, c);
        if (c.escrita == Escrita::Hora) {
            p = escreverHora(p, hora);
        } else {
            p = escreverData(p, data);
            // dateTime: the time only when it is not midnight.
            if (c.escrita == Escrita::DataHora && hora.isValid() && hora != QTime(0, 0)) {
                *p++ = 'T';
                p = escreverHora(p, hora);
            }
        }
        *p++ = '"';
        b.p = p;
        return;
    }
    case Escrita::Booleano:
        b.acrescentar(c.prefixo);
        b.acrescentar(v.toBool() ? std::string_view("TRUE\"") : std::string_view("FALSE\""));
        return;
    case Escrita::Binario: {
        const QByteArray *x = valorDe<QByteArray>(v, QMetaType::QByteArray);
        QByteArray temporario;
        if (!x) {
            temporario = v.toByteArray();
            x = &temporario;
        }
        b.garantir(np + 2 * x->size() + 1);
        char *p = copiarPrefixo(b.p, c);
        for (const char ch : *x) {
            *p++ = kHex[(unsigned char)ch >> 4];
            *p++ = kHex[ch & 0xF];
        }
        *p++ = '"';
        b.p = p;
        return;
    }
    }
}

// ---- columns -------------------------------------------------------------------------------------

// Characters that make a name need the fieldname attribute; in attrname they become "_".
bool caractereEspecial(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '!':
    case '#':
    case '$':
    case '%':
    case '(':
    case ')':
    case '*':
    case '?':
        return true;
    default:
        return false;
    }
}

// Whether s is an XML name without a colon (a colon would ask a namespace-aware parser for a prefix no
// packet declares): a letter or "_" first, then letters, digits, ".", "-", "_" and the combining marks,
// as XML 1.0 lists them. Anything else makes the ROW elements malformed.
bool nomeXml(QStringView s)
{
    if (s.isEmpty())
        return false;
    auto inicial = [](char32_t c) {
        return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
               (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
               (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
               (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
               (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
    };
    auto seguinte = [&](char32_t c) {
        return inicial(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
               (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
        else if (s[i].isSurrogate())
            return false; // half a pair
        if (!(i == 0 ? inicial(c) : seguinte(c)))
            return false;
        if (c >= 0x10000)
            ++i;
    }
    return true;
}

QByteArray codificar(const QString &s, bool ansi)
{
    if (!ansi)
        return s.toUtf8();
    QByteArray r;
    r.reserve(s.size());
    for (const QChar c : s)
        r.append(char(CodificacaoAnsi::byteDe(c.unicode())));
    return r;
}

std::vector<Coluna> prepararColunas(const TabelaMemoria &t, bool ansi)
{
    std::vector<Coluna> colunas;
    QHash<QString, QString> usados; // attrname → column name
    for (const DefCampo &d : t.campos()) {
        QString attr = d.nome;
        for (QChar &c : attr)
            if (caractereEspecial(c))
                c = QLatin1Char('_');
        // The attribute name goes unescaped into every ROW, so it must be an XML name the form can carry.
        bool valido = nomeXml(attr) && attr != QLatin1String("RowState");
        for (const QChar c : attr)
            if (ansi && c.unicode() >= 0x80 && CodificacaoAnsi::byteDe(c.unicode()) < 0)
                valido = false;
        if (!valido)
            throw FalhaPacote{
                QStringLiteral("o nome do campo \"%1\" não pode ser gravado em um pacote").arg(d.nome)};
        const auto outro = usados.constFind(attr);
        if (outro != usados.cend())
            throw FalhaPacote{QStringLiteral("os campos \"%1\" e \"%2\" seriam gravados com o mesmo nome %3")
                                  .arg(outro.value(), d.nome, attr)};
        usados.insert(attr, d.nome);

        if (d.largura < 0 || d.largura > kLarguraMaxima || d.decimais < 0 || d.decimais > kLarguraMaxima)
            throw FalhaPacote{QStringLiteral("largura %1 inválida no campo %2").arg(d.largura).arg(d.nome)};
        // A type name or subtype that stands for another kind would read back as that kind.
        if (tipoDoPacote(tipoPacoteDe(d), subtipoDe(d)) != d.tipo)
            throw FalhaPacote{QStringLiteral("o tipo \"%1\" (subtipo \"%2\") não corresponde ao campo %3")
                                  .arg(tipoPacoteDe(d), subtipoDe(d), d.nome)};
        Coluna c;
        c.nome = d.nome;
        switch (d.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::TextoFixo:
        case TipoCampo::Memo:
        case TipoCampo::Decimal:
            c.escrita = Escrita::Texto;
            break;
        case TipoCampo::Inteiro:
            c.escrita = Escrita::Inteiro;
            break;
        case TipoCampo::Real:
            c.escrita = Escrita::Real;
            break;
        case TipoCampo::Data:
            c.escrita = Escrita::Data;
            break;
        case TipoCampo::Hora:
            c.escrita = Escrita::Hora;
            break;
        case TipoCampo::DataHora:
            c.escrita = Escrita::DataHora;
            break;
        case TipoCampo::Booleano:
            c.escrita = Escrita::Booleano;
            break;
        case TipoCampo::Binario:
            // A nested table keeps its rows as markup only the binary form can carry.
            if (tipoPacoteDe(d) == QLatin1String("nested"))
                throw FalhaPacote{
                    QStringLiteral("o campo %1 é uma tabela aninhada (nested), que só a forma binária grava")
                        .arg(d.nome)};
            c.escrita = Escrita::Binario;
            break;
        }
        const QByteArray nomeNoPacote = codificar(attr, ansi);
        c.prefixo.reserve(size_t(nomeNoPacote.size()) + 3);
        c.prefixo += ' ';
        c.prefixo.append(nomeNoPacote.constData(), size_t(nomeNoPacote.size()));
        c.prefixo += "=\"";
        if (qsizetype(c.prefixo.size()) <= kPrefixoCurto)
            std::memcpy(c.curto, c.prefixo.data(), c.prefixo.size());
        c.reserva = std::max(qsizetype(c.prefixo.size()), kPrefixoCurto);
        colunas.push_back(std::move(c));
    }
    return colunas;
}

void escreverField(BufferSaida &b, const DefCampo &d, bool ansi)
{
    b.acrescentar("<FIELD");
    QString attr = d.nome;
    bool especial = false;
    for (QChar &c : attr)
        if (caractereEspecial(c)) {
            c = QLatin1Char('_');
            especial = true;
        }
    if (especial)
        escreverAtributo(b, "fieldname", d.nome, ansi);
    escreverAtributo(b, "attrname", attr, ansi);
    const QString tipo = tipoPacoteDe(d);
    escreverAtributo(b, "fieldtype", tipo, ansi);
    if (d.somenteLeitura)
        b.acrescentar(" readonly=\"true\"");
    if (d.obrigatorio)
        b.acrescentar(" required=\"true\"");
    if (d.oculto)
        b.acrescentar(" hidden=\"true\"");
    if (d.ligacao)
        b.acrescentar(" linkfield=\"true\"");
    const QString subtipo = subtipoDe(d);
    if (!subtipo.isEmpty())
        escreverAtributo(b, "SUBTYPE", subtipo, ansi);
    if (d.tipo == TipoCampo::Decimal) {
        escreverAtributo(b, "DECIMALS", QString::number(d.decimais), ansi);
        escreverAtributo(b, "WIDTH", QString::number(d.largura), ansi);
    } else if (d.largura > 0 && (d.ehTexto() || d.tipo == TipoCampo::Binario)) {
        // "string.uni" counts its width in bytes, two per character; the reader knows the name in any case.
        const qint64 largura = tipo.compare(QLatin1String("string.uni"), Qt::CaseInsensitive) == 0
                                   ? 2 * qint64(d.largura)
                                   : d.largura;
        escreverAtributo(b, "WIDTH", QString::number(largura), ansi);
    }
    b.acrescentar("/>");
}

void escreverEstado(BufferSaida &b, int estado)
{
    b.acrescentar(" RowState=\"");
    b.garantir(4);
    b.p = std::to_chars(b.p, b.p + 4, estado).ptr;
    *b.p++ = '"';
}

void escreverLinha(BufferSaida &b, const std::vector<Coluna> &colunas, const std::vector<QVariant> &valores,
                   int estado, bool ansi)
{
    b.acrescentar("<ROW", 4);
    if (estado)
        escreverEstado(b, estado);
    const size_t n = colunas.size();
    for (size_t i = 0; i < n; ++i) {
        const QVariant &v = valores[i];
        if (!v.isNull())
            escreverValor(b, colunas[i], v, ansi);
    }
    b.acrescentar("/>", 2);
}

// Physical rows [de, ate) as ROW elements; a modified row goes out as its original and its current values.
void escreverLinhas(BufferSaida &b, const TabelaMemoria &t, const std::vector<Coluna> &colunas, bool comLog,
                    bool ansi, int de, int ate)
{
    std::vector<QVariant> rascunho; // a row still in the packet the table was read from, read for the writing
    for (int i = de; i < ate; ++i) {
        const EstadoLinha estado = t.estadoFisico(i);
        const std::vector<QVariant> &valores = t.valoresFisicos(i, rascunho);
        if (!comLog || estado == EstadoLinha::Inalterada) {
            escreverLinha(b, colunas, valores, 0, ansi);
        } else if (estado == EstadoLinha::Modificada) {
            const auto &originais = t.linhaFisica(i).originais; // a changed row is always read
            escreverLinha(b, colunas, originais ? *originais : valores, 1, ansi);
            escreverLinha(b, colunas, valores, 8, ansi);
        } else {
            escreverLinha(b, colunas, valores, int(estado), ansi);
        }
    }
}

// A large table's rows are written by several threads, a block of rows each, while this thread hands the
// finished blocks, in order, to the output. Only a few blocks are ever waiting, so memory stays bounded.
void escreverLinhasEmParalelo(BufferSaida &b, const TabelaMemoria &t, const std::vector<Coluna> &colunas,
                              bool comLog, bool ansi)
{
    struct Bloco {
        QByteArray dados;
        qsizetype caracteresTrocados = 0;
        std::exception_ptr erro;
        bool pronto = false;
    };
    const int nFisicas = t.quantidadeFisica();
    const int nBlocos = (nFisicas + kLinhasPorBloco - 1) / kLinhasPorBloco;
    // As many writers as processors the process may run on (a process confined to a few of them would
    // only have its writers take turns), at most 8.
    const int nThreads = std::min({QThread::idealThreadCount(), 8, nBlocos});
    const int janela = 2 * nThreads; // blocks started but not yet handed out

    std::vector<Bloco> blocos(static_cast<size_t>(nBlocos));
    std::mutex mutex;
    std::condition_variable blocoPronto, espacoLivre;
    int proximo = 0, entregues = 0;
    bool parar = false;
    std::vector<QByteArray> livres; // buffers of blocks already handed out, reused by the next blocks

    auto trabalhar = [&] {
        for (;;) {
            int i;
            QByteArray buffer;
            {
                std::unique_lock trava(mutex);
                espacoLivre.wait(trava,
                                 [&] { return parar || proximo >= nBlocos || proximo - entregues < janela; });
                if (parar || proximo >= nBlocos)
                    return;
                i = proximo++;
                if (!livres.empty()) {
                    buffer = std::move(livres.back());
                    livres.pop_back();
                }
            }
            Bloco &bloco = blocos[size_t(i)];
            try {
                BufferSaida local(std::move(buffer));
                escreverLinhas(local, t, colunas, comLog, ansi, i * kLinhasPorBloco,
                               std::min(nFisicas, (i + 1) * kLinhasPorBloco));
                bloco.caracteresTrocados = local.caracteresTrocados;
                bloco.dados = local.tomarDados();
            } catch (...) {
                bloco.erro = std::current_exception();
            }
            {
                std::lock_guard trava(mutex);
                bloco.pronto = true;
            }
            blocoPronto.notify_all();
        }
    };

    std::vector<std::thread> threads;
    // Whatever happens here, the threads are stopped and joined before the table and buffer go away.
    struct Encerrar {
        std::vector<std::thread> &threads;
        std::mutex &mutex;
        bool &parar;
        std::condition_variable &espacoLivre;
        ~Encerrar()
        {
            {
                std::lock_guard trava(mutex);
                parar = true;
            }
            espacoLivre.notify_all();
            for (std::thread &th : threads)
                th.join();
        }
    } encerrar{threads, mutex, parar, espacoLivre};
    for (int k = 0; k < nThreads; ++k) {
        try {
            threads.emplace_back(trabalhar);
        } catch (const std::system_error &) {
            break; // no more threads to be had: the ones started do the work
        }
    }
    if (threads.empty()) {
        escreverLinhas(b, t, colunas, comLog, ansi, 0, nFisicas);
        return;
    }

    for (int i = 0; i < nBlocos; ++i) {
        Bloco &bloco = blocos[size_t(i)];
        {
            std::unique_lock trava(mutex);
            blocoPronto.wait(trava, [&] { return bloco.pronto; });
        }
        if (bloco.erro)
            std::rethrow_exception(bloco.erro);
        b.acrescentarBloco(bloco.dados.constData(), bloco.dados.size());
        b.caracteresTrocados += bloco.caracteresTrocados;
        {
            std::lock_guard trava(mutex);
            livres.push_back(std::move(bloco.dados));
            ++entregues;
        }
        espacoLivre.notify_all();
    }
}

} // namespace

int PacoteXmlGravacao::escreverReal(char *destino, double valor)
{
    // The packets carry floats in the layout of the C runtime's _gcvt(valor, 16), as the court's loader
    // reads them: the layout (plain or exponent) is chosen from
    // the magnitude of the value read to 17 digits; then 16 significant digits are written, correctly
    // rounded, trailing zeros of the fraction dropped but the point kept, so 100 is "100." and 1E20 is
    // "1.e+020". Plain layout for magnitudes 1E-1 to 1E15; a value of exactly 16 integer digits has no
    // point at all, as that runtime writes it. The exponent has at least three digits, as the Microsoft
    // runtime writes it. Zero (of either sign) is "0.".
    if (valor == 0) {
        destino[0] = '0';
        destino[1] = '.';
        return 2;
    }
    char t[48];
    auto r = std::to_chars(t, t + sizeof t, valor, std::chars_format::scientific, 16);
    const char *e = std::find(t, r.ptr, 'e');
    int expoente = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, expoente);
    char *p = destino;
    if (expoente < -1 || expoente > 15) {
        r = std::to_chars(t, t + sizeof t, valor, std::chars_format::scientific, 15);
        e = std::find(t, r.ptr, 'e');
        std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, expoente);
        const char *m = e;
        while (m[-1] == '0')
            --m;
        std::memcpy(p, t, size_t(m - t));
        p += m - t;
        *p++ = 'e';
        *p++ = expoente < 0 ? '-' : '+';
        const int a = std::abs(expoente);
        *p++ = char('0' + a / 100);
        *p++ = char('0' + a / 10 % 10);
        *p++ = char('0' + a % 10);
        return int(p - destino);
    }
    const int decimais = 15 - expoente;
    r = std::to_chars(t, t + sizeof t, valor, std::chars_format::fixed, decimais);
    const char *fim = r.ptr;
    if (decimais > 0)
        while (fim[-1] == '0')
            --fim;
    std::memcpy(p, t, size_t(fim - t));
    return int(fim - t);
}

namespace
{

// Declaration, fields, PARAMS (with the change log when the table has one) and the opening of ROWDATA.
void escreverCabecalho(const TabelaMemoria &t, bool ansi, bool comLog, BufferSaida &b)
{
    b.acrescentar(ansi ? std::string_view("<?xml version=\"1.0\" standalone=\"yes\"?>  ")
                       : std::string_view("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "));
    b.acrescentar("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const DefCampo &d : t.campos())
        escreverField(b, d, ansi);
    b.acrescentar("</FIELDS>");

    // Change log: one triple per changed row — its position in ROWDATA (from 1), the position of its
    // original row (modified rows) or 0, and its state. A modified row goes out twice: its original values
    // (RowState 1, which has no triple of its own) and right after them its current values (RowState 8).
    const int nFisicas = t.quantidadeFisica();
    if (comLog) {
        std::string log;
        char num[16];
        auto numero = [&](long long n) {
            if (!log.empty())
                log += ' ';
            const char *fim = std::to_chars(num, num + sizeof num, n).ptr;
            log.append(num, size_t(fim - num));
        };
        long long posicao = 0;
        for (int i = 0; i < nFisicas; ++i) {
            const EstadoLinha estado = t.estadoFisico(i);
            ++posicao;
            switch (estado) {
            case EstadoLinha::Inalterada:
                break;
            case EstadoLinha::Modificada:
                ++posicao;
                numero(posicao);
                numero(posicao - 1);
                numero(8);
                break;
            case EstadoLinha::Inserida:
            case EstadoLinha::Excluida:
                numero(posicao);
                numero(0);
                numero(int(estado));
                break;
            }
        }
        b.acrescentar("<PARAMS CHANGE_LOG=\"");
        b.acrescentar(log);
        b.acrescentar("\"/>");
    } else {
        b.acrescentar("<PARAMS/>");
    }
    b.acrescentar("</METADATA><ROWDATA>");
}

constexpr std::string_view FIM_PACOTE = "</ROWDATA></DATAPACKET>";

} // namespace

void PacoteXmlGravacao::gravar(const TabelaMemoria &t, bool ansi, BufferSaida &b)
{
    const std::vector<Coluna> colunas = prepararColunas(t, ansi);
    const int nFisicas = t.quantidadeFisica();
    const bool comLog = t.alteracoesPendentes() > 0;
    escreverCabecalho(t, ansi, comLog, b);
    if (nFisicas >= 2 * kLinhasPorBloco && QThread::idealThreadCount() > 1)
        escreverLinhasEmParalelo(b, t, colunas, comLog, ansi);
    else
        escreverLinhas(b, t, colunas, comLog, ansi, 0, nFisicas);
    b.acrescentar(FIM_PACOTE);
}

void PacoteXmlGravacao::gravarInicio(const TabelaMemoria &t, bool ansi, BufferSaida &b)
{
    prepararColunas(t, ansi); // a column that cannot be written refuses the file before its first byte
    escreverCabecalho(t, ansi, false, b);
}

void PacoteXmlGravacao::gravarLinhas(const TabelaMemoria &t, bool ansi, BufferSaida &b)
{
    escreverLinhas(b, t, prepararColunas(t, ansi), false, ansi, 0, t.quantidadeFisica());
}

void PacoteXmlGravacao::gravarFim(BufferSaida &b)
{
    b.acrescentar(FIM_PACOTE);
}

qsizetype PacoteXmlGravacao::byteProibido(const char *d, qsizetype n)
{
    auto proibido = [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    };
    auto procurar = [&](qsizetype de, qsizetype ate) -> qsizetype {
        for (qsizetype k = de; k < ate; ++k)
            if (proibido(d[k]))
                return k;
        return -1;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // 64 bytes at a time: none of them at or below 0x1F is the common case (the writer escapes tab, line
    // feed and carriage return, so a packet holds none of those raw either). A block with one is looked at
    // byte by byte.
    const __m128i limite = _mm_set1_epi8(0x1F);
    auto baixos = [&](qsizetype k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + k));
        return _mm_cmpeq_epi8(_mm_min_epu8(v, limite), v);
    };
    for (; n - i >= 64; i += 64) {
        const __m128i m = _mm_or_si128(_mm_or_si128(baixos(i), baixos(i + 16)),
                                       _mm_or_si128(baixos(i + 32), baixos(i + 48)));
        if (_mm_movemask_epi8(m) == 0)
            continue;
        if (const qsizetype k = procurar(i, i + 64); k >= 0)
            return k;
    }
#endif
    return procurar(i, n);
}
