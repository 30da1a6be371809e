/*
 * Pulls one XML document through a single buffer: proximo scans from m_ini, asks the source for
 * more when the bytes run out, and hands out element starts, element ends and pieces of text.
 * Positions are kept as offsets because encher slides the unread bytes to the front and may
 * reallocate, so what an item exposes lasts only until the next proximo. Names of open elements
 * and the prefixes they declare sit on two stacks, which an ended element leaves one call later.
 * Text and ordinary attribute values are decoded when asked for. Malformed input leaves through
 * erro as an exception carrying the byte position.
 */
#include "LeitorXml.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace
{

bool branco(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A byte that may start a name (not markup, a blank, a quote or a digit). Names are compared as bytes, so
// letters of any script (bytes from 0x80 on) are taken as they come.
bool comecaNome(char c)
{
    // Plain char may be signed, which would make bytes from 0x80 on negative and fail the last
    // comparison.
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool parteDoNome(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return comecaNome(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

QByteArrayView semPrefixo(QByteArrayView nome)
{
    // "x:row" gives "row"; a name with no colon comes back as it is. The result is a view of the
    // same bytes, with no copy.
    const qsizetype i = nome.lastIndexOf(':');
    return i < 0 ? nome : nome.sliced(i + 1);
}

// Characters XML allows: tab, line feed, carriage return and from the blank on, but the surrogates and
// U+FFFE, U+FFFF.
bool caractereValido(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

QString mostrar(QByteArrayView b)
{
    // A name may be nearly as long as the largest tag, so messages quote only its first 40 bytes.
    constexpr qsizetype MOSTRADOS = 40;
    QString t = QString::fromUtf8(b.first(std::min(MOSTRADOS, b.size())));
    if (b.size() > MOSTRADOS)
        t += QStringLiteral("...");
    return t;
}

} // namespace

// UTF-8 holds until a declaration names something else. Being stateless, the decoder remembers
// nothing between calls and reports a character cut at the end of its input as an error, so
// callers must hand it whole characters. Nothing is read from the source here.
LeitorXml::LeitorXml(Fonte fonte)
    : m_fonte(std::move(fonte)), m_decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
{
}

void LeitorXml::erro(const QString &motivo) const
{
    throw ErroXml(QStringLiteral("%1, perto do byte %2").arg(motivo).arg(posicao()));
}

// More of the document after what is left in the buffer (from m_ini on, which moves to the start).
bool LeitorXml::encher()
{
    if (m_acabou)
        return false;
    // Offsets taken before this call go stale: the unread bytes move to the start. posicao() does
    // not change, since what leaves m_ini is added to m_descartados. With m_ini 500 and m_fim 600,
    // 100 bytes move, m_fim becomes 100 and m_descartados grows by 500.
    if (m_ini > 0) {
        const qsizetype resta = m_fim - m_ini;
        if (resta > 0)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_ini, size_t(resta));
        m_descartados += m_ini;
        m_fim = resta;
        m_ini = 0;
    }
    if (m_buffer.size() - m_fim < PEDACO)
        m_buffer.resize(m_fim + PEDACO);
    const qint64 n = m_fonte(m_buffer.data() + m_fim, std::min<qsizetype>(PEDACO, m_buffer.size() - m_fim));
    // A negative count ends the document just as 0 does, and m_acabou keeps the source from being
    // asked again.
    if (n <= 0) {
        m_acabou = true;
        return false;
    }
    // The count is capped at the room offered, so m_fim cannot pass the end of the buffer whatever
    // the source returns.
    m_fim += qsizetype(std::min<qint64>(n, m_buffer.size() - m_fim));
    return true;
}

bool LeitorXml::garantir(qsizetype n)
{
    // A source may return fewer bytes than asked, hence the loop. Bytes already held stay unread
    // when the document ends first, and the result is false.
    while (m_fim - m_ini < n)
        if (!encher())
            return false;
    return true;
}

bool LeitorXml::comecaCom(QByteArrayView marca)
{
    return garantir(marca.size()) && QByteArrayView(m_buffer.constData() + m_ini, marca.size()) == marca;
}

QByteArrayView LeitorXml::nomeQualificado() const
{
    if (m_inicioNomes.isEmpty())
        return {};
    // Names lie end to end in m_nomes: with "sst" and "si" open it holds "sstsi" and the starts
    // are 0 and 3, so the innermost name runs from 3 to the end.
    const qsizetype i = m_inicioNomes.last();
    return QByteArrayView(m_nomes.constData() + i, m_nomes.size() - i);
}

QByteArrayView LeitorXml::nome() const
{
    return semPrefixo(nomeQualificado());
}

QByteArrayView LeitorXml::nomeAtributo(qsizetype i) const
{
    const Atributo &a = m_atributos.at(i);
    return QByteArrayView(m_buffer.constData() + a.nome, a.fimNome - a.nome);
}

QString LeitorXml::valorAtributo(qsizetype i) const
{
    const Atributo &a = m_atributos.at(i);
    QString valor;
    decodificar(m_buffer.constData() + a.valor, a.fimValor - a.valor, false, true, valor);
    return valor;
}

QByteArrayView LeitorXml::atributo(QByteArrayView nome, QByteArray &guarda) const
{
    for (qsizetype i = 0; i < m_atributos.size(); ++i) {
        if (nomeAtributo(i) != nome)
            continue;
        const Atributo &a = m_atributos.at(i);
        const QByteArrayView bruto(m_buffer.constData() + a.valor, a.fimValor - a.valor);
        // Plain ASCII without references or blanks to normalise is its own value: the common case, read
        // for every cell, goes without a copy.
        const bool simples = std::all_of(bruto.begin(), bruto.end(), [](char c) {
            const unsigned char u = static_cast<unsigned char>(c);
            return u >= 0x20 && u < 0x80 && u != '&';
        });
        if (simples)
            return bruto;
        guarda = valorAtributo(i).toUtf8();
        return guarda;
    }
    return {};
}

QString LeitorXml::espacoDoPrefixo(QByteArrayView prefixo) const
{
    // Searched from the innermost declaration outwards, so a prefix declared again by a nested
    // element hides the outer meaning until that element ends.
    for (qsizetype i = m_espacos.size() - 1; i >= 0; --i)
        if (m_espacos.at(i).prefixo == prefixo)
            return m_espacos.at(i).uri;
    return {};
}

QStringView LeitorXml::texto()
{
    if (m_item != Texto)
        return {};
    // The piece is decoded at the first request and kept, so asking again for the same item costs
    // nothing. The offsets are good only until proximo reads on.
    if (!m_textoPronto) {
        decodificar(m_buffer.constData() + m_texto0, m_texto1 - m_texto0, m_textoCdata, false, m_texto);
        m_textoPronto = true;
    }
    return m_texto;
}

// Raw bytes (no references) into saida: checked for characters XML forbids, line ends made line feeds and,
// in an attribute, blanks made spaces, as a conforming reader gives them.
void LeitorXml::acrescentarBruto(const char *p, qsizetype n, bool atributo, QString &saida) const
{
    // An empty run is normal: between the two references of "&lt;&gt;" there is nothing to add.
    if (n <= 0)
        return;
    bool normalizar = false;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char u = static_cast<unsigned char>(p[i]);
        if (u < 0x20) {
            if (u != '\t' && u != '\n' && u != '\r')
                erro(QStringLiteral("o texto tem o caractere de controle %1, que o XML não admite").arg(u));
            // Only these cases need a rewritten copy; text with plain line feeds and tabs is
            // decoded straight from the buffer.
            if (u == '\r' || atributo)
                normalizar = true;
        }
    }
    QByteArray normalizado;
    if (normalizar) {
        normalizado.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            char c = p[i];
            if (c == '\r') {
                // The return of a pair is dropped and its line feed kept, so "a\r\nb" becomes
                // "a\nb" in text and "a b" in an attribute. A lone return turns into a line feed
                // first, and then into a space in an attribute.
                if (i + 1 < n && p[i + 1] == '\n')
                    continue;
                c = '\n';
            }
            if (atributo && (c == '\n' || c == '\t'))
                c = ' ';
            normalizado += c;
        }
        p = normalizado.constData();
        n = normalizado.size();
    }
    const qsizetype antes = saida.size();
    // requiredSpace is an upper bound: the string is widened to it, filled, then cut back to the
    // characters actually written.
    saida.resize(antes + m_decodificador.requiredSpace(n));
    QChar *fim = m_decodificador.appendToBuffer(saida.data() + antes, QByteArrayView(p, n));
    saida.resize(fim - saida.constData());
    if (m_decodificador.hasError())
        erro(m_utf8 ? QStringLiteral("o texto não é UTF-8 válido")
                    : QStringLiteral("o texto tem bytes inválidos"));
}

void LeitorXml::decodificar(const char *p, qsizetype n, bool cdata, bool atributo, QString &saida) const
{
    saida.resize(0);
    // Inside a CDATA section "&" is an ordinary character, so no references are looked for.
    if (cdata) {
        acrescentarBruto(p, n, false, saida);
        return;
    }
    qsizetype i = 0;
    while (i < n) {
        const void *e = std::memchr(p + i, '&', size_t(n - i));
        const qsizetype trecho = e ? static_cast<const char *>(e) - (p + i) : n - i;
        acrescentarBruto(p + i, trecho, atributo, saida);
        i += trecho;
        if (!e)
            break;
        // A reference: one of the five named entities or a character by its number.
        const void *pv = std::memchr(p + i, ';', size_t(std::min<qsizetype>(n - i, 16)));
        // The search covers 16 bytes counted from the "&", enough for the longest plain form,
        // "&#x10FFFF;", which takes 10. pedacoDeTexto uses the same 16 when it decides whether a
        // reference may still be incomplete; the two must change together.
        if (!pv)
            erro(
                QStringLiteral("a referência \"%1\" não tem fim").arg(mostrar(QByteArrayView(p + i, n - i))));
        const qsizetype fim = static_cast<const char *>(pv) - p;
        const QByteArrayView nome(p + i + 1, fim - i - 1);
        if (nome == "lt")
            saida += QLatin1Char('<');
        else if (nome == "gt")
            saida += QLatin1Char('>');
        else if (nome == "amp")
            saida += QLatin1Char('&');
        else if (nome == "quot")
            saida += QLatin1Char('"');
        else if (nome == "apos")
            saida += QLatin1Char('\'');
        else if (nome.startsWith('#')) {
            // The size test lets a bare "#" through to an empty digit list, which is then refused,
            // instead of reading past the name.
            const bool hexa = nome.size() > 1 && (nome.at(1) == 'x');
            const QByteArrayView digitos = nome.sliced(hexa ? 2 : 1);
            char32_t c = 0;
            bool ok = !digitos.isEmpty();
            for (char d : digitos) {
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hexa && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hexa && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                // Testing c before it is multiplied keeps it from wrapping round: at most 0x10FFFF
                // * 16 + 15 is reached, which fits in 32 bits. A last digit that takes it over the
                // limit is caught by caractereValido. For "&#x41;" c goes 4, then 4 * 16 + 1 = 65,
                // the letter A.
                if (v < 0 || c > 0x10FFFF) {
                    ok = false;
                    break;
                }
                c = c * (hexa ? 16 : 10) + char32_t(v);
            }
            if (!ok || !caractereValido(c))
                erro(QStringLiteral("a referência \"&%1;\" não é de um caractere que o XML admite")
                         .arg(QString::fromLatin1(nome)));
            // A code above U+FFFF becomes a surrogate pair. Characters given by number skip
            // acrescentarBruto, so "&#10;" in an attribute stays a line feed while a literal one
            // becomes a space.
            saida += QString::fromUcs4(&c, 1);
        } else {
            erro(QStringLiteral("a entidade \"&%1;\" não é conhecida").arg(mostrar(nome)));
        }
        // Reading resumes after the ";", so what a reference produced is not read again:
        // "&amp;lt;" gives the text "&lt;", not "<".
        i = fim + 1;
    }
}

// The XML declaration, when the document starts with one: the encoding it names.
void LeitorXml::lerDeclaracao()
{
    // Cleared first, so that this runs once, before the first item.
    m_comeco = false;
    if (comecaCom("\xEF\xBB\xBF"))
        m_ini += 3;
    else if (comecaCom("\xFE\xFF") || comecaCom("\xFF\xFE"))
        erro(QStringLiteral("o documento está em UTF-16, que não é aceito"));
    // The blank after "<?xml" tells the declaration from an instruction such as
    // "<?xml-stylesheet", which is left in place for proximo to skip.
    if (!comecaCom("<?xml") || !garantir(6) || !branco(m_buffer.at(m_ini + 5)))
        return;
    constexpr qsizetype DECLARACAO_MAXIMA = 1024;
    qsizetype fim = -1;
    while ((fim = QByteArrayView(m_buffer.constData() + m_ini, m_fim - m_ini).indexOf("?>")) < 0) {
        if (m_fim - m_ini > DECLARACAO_MAXIMA || !encher())
            erro(QStringLiteral("a declaração XML não tem fim"));
    }
    // The bytes are copied and m_ini passes the "?>", so an error found below reports the position
    // just after the declaration.
    const QByteArray declaracao(m_buffer.constData() + m_ini, fim);
    m_ini += fim + 2;
    const qsizetype e = declaracao.indexOf("encoding");
    if (e < 0)
        return;
    // 8 is the length of "encoding". From there the equals sign and blanks are passed, and the
    // value runs to the next quote of the same kind as the opening one.
    qsizetype i = e + 8;
    while (i < declaracao.size() && (branco(declaracao.at(i)) || declaracao.at(i) == '='))
        ++i;
    if (i >= declaracao.size() || (declaracao.at(i) != '"' && declaracao.at(i) != '\''))
        erro(QStringLiteral("a declaração XML está malformada"));
    const qsizetype f = declaracao.indexOf(declaracao.at(i), i + 1);
    if (f < 0)
        erro(QStringLiteral("a declaração XML está malformada"));
    const QByteArray codificacao = declaracao.mid(i + 1, f - i - 1).toUpper();
    if (codificacao == "UTF-8" || codificacao == "UTF8")
        return;
    // Encodings of one byte per character, in which markup is ASCII as in UTF-8.
    static const QByteArrayView DE_UM_BYTE[] = {"US-ASCII", "ASCII",        "ISO-8859-1",
                                                "LATIN1",   "WINDOWS-1252", "CP1252"};
    if (std::find(std::begin(DE_UM_BYTE), std::end(DE_UM_BYTE), QByteArrayView(codificacao)) !=
        std::end(DE_UM_BYTE)) {
        // ASCII is a subset of ISO-8859-1, so both share that decoder. If Qt has no decoder for
        // the name, isValid is false and the encoding is refused below.
        QStringDecoder d(codificacao.startsWith("WINDOWS") || codificacao.startsWith("CP") ? "windows-1252"
                                                                                           : "ISO-8859-1",
                         QStringDecoder::Flag::Stateless);
        if (d.isValid()) {
            m_decodificador = std::move(d);
            // Besides choosing the error message, this tells pedacoDeTexto that a byte is a whole
            // character and may end a piece.
            m_utf8 = false;
            return;
        }
    }
    erro(QStringLiteral("a codificação \"%1\" não é aceita").arg(QString::fromLatin1(codificacao)));
}

// Skips up to and past `fim` (a comment, an instruction), keeping nothing of what it passes.
void LeitorXml::pularAte(QByteArrayView fim, const QString &semFim)
{
    for (;;) {
        // The view is built anew on each turn because encher moves the bytes. Only the marker's
        // length less one is carried over, so a long comment is neither kept nor searched from its
        // start again.
        const qsizetype i = QByteArrayView(m_buffer.constData() + m_ini, m_fim - m_ini).indexOf(fim);
        if (i >= 0) {
            m_ini += i + fim.size();
            return;
        }
        // The end marker may begin in the last bytes: they stay for the next piece.
        m_ini = std::max(m_ini, m_fim - (fim.size() - 1));
        if (!encher())
            erro(semFim);
    }
}

// The text from m_ini up to the next markup, or as much of it as the buffer holds, ended on a whole
// character and a whole reference. False when there is no piece to give (blanks outside the root, or an
// incomplete end that needs more of the document).
bool LeitorXml::pedacoDeTexto()
{
    // Nothing in this method reads more of the document, so the pointer and the offsets taken from
    // it hold to the end.
    const char *base = m_buffer.constData();
    qsizetype fim;
    qsizetype pular = 0; // bytes after the piece that end it (the end of a CDATA section)
    if (m_emCdata) {
        const qsizetype i = QByteArrayView(base + m_ini, m_fim - m_ini).indexOf("]]>");
        if (i >= 0) {
            fim = m_ini + i;
            pular = 3;
        } else if (m_acabou) {
            erro(QStringLiteral("uma seção CDATA não tem fim"));
        } else {
            fim = std::max(m_ini, m_fim - 2); // "]]" may be the start of the end
        }
    } else {
        const void *menor = std::memchr(base + m_ini, '<', size_t(m_fim - m_ini));
        fim = menor ? static_cast<const char *>(menor) - base : m_fim;
        if (!menor && !m_acabou) {
            // A reference cut at the end of the buffer waits for the rest.
            const qsizetype e = QByteArrayView(base + m_ini, fim - m_ini).lastIndexOf('&');
            // A buffer ending in "Caf&am" gives "Caf" and keeps "&am" for the next piece. An "&"
            // with 16 bytes or more and no ";" is not held back; decodificar refuses it.
            if (e >= 0 && fim - (m_ini + e) < 16 &&
                !std::memchr(base + m_ini + e, ';', size_t(fim - m_ini - e)))
                fim = m_ini + e;
        }
    }
    // True when the piece stops only because the buffer does, not at markup, at the end of a
    // section or at a held reference. Once the source has ended there is nothing to wait for, and
    // the rest goes out as it is.
    const bool cortado = pular == 0 && fim == (m_emCdata ? std::max(m_ini, m_fim - 2) : m_fim) && !m_acabou;
    if (cortado && fim > m_ini) {
        // Neither a character split across pieces (its bytes decode together) nor a carriage return whose
        // line feed may come in the next one.
        if (m_utf8) {
            // Steps back over continuation bytes to the lead byte, whose value tells the
            // character's length. If the buffer ends after the first byte of "é" (C3 A9), j stands
            // on C3, j + 2 passes fim and the piece ends before it; with both bytes present, j + 2
            // equals fim and nothing is cut.
            qsizetype j = fim - 1;
            while (j > m_ini && fim - j < 4 && (static_cast<unsigned char>(base[j]) & 0xC0) == 0x80)
                --j;
            const unsigned char lider = static_cast<unsigned char>(base[j]);
            const qsizetype tamanho = lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : lider >= 0xC0 ? 2 : 1;
            if (j + tamanho > fim)
                fim = j;
        }
        if (fim > m_ini && base[fim - 1] == '\r')
            --fim;
    }
    const qsizetype inicio = m_ini;
    m_ini = fim + pular;
    if (pular)
        m_emCdata = false;
    // An empty CDATA section also ends here, but with m_ini moved past its "]]>", which is how
    // proximo tells it from a piece that needs more bytes.
    if (fim == inicio)
        return false;
    if (m_inicioNomes.isEmpty()) {
        // Outside the root only blanks may stand.
        for (qsizetype i = inicio; i < fim; ++i)
            if (!branco(base[i]))
                erro(m_raizVista ? QStringLiteral("há texto depois do elemento raiz")
                                 : QStringLiteral("há texto antes do elemento raiz"));
        return false;
    }
    m_texto0 = inicio;
    m_texto1 = fim;
    // m_emCdata was cleared above if this piece closes the section, so pular stands in for it;
    // without that the last piece would have its "&" read as references.
    m_textoCdata = m_emCdata || pular;
    m_textoPronto = false;
    return true;
}

void LeitorXml::trazerMaisDaMarca(qsizetype k)
{
    // A tag is held whole to be read: past its limit it is refused before more of it is kept.
    if (k > MARCA_MAXIMA)
        erro(QStringLiteral("uma marca passa de %1 bytes").arg(MARCA_MAXIMA));
    if (!encher())
        erro(QStringLiteral("o documento termina no meio de uma marca"));
}

void LeitorXml::inicioDeElemento()
{
    // The whole tag into the buffer: up to the first ">" outside quotes.
    qsizetype k = 1;
    // Holds the quote that is open, or 0. In <c r="a>b"> the first ">" is inside quotes and does
    // not end the tag. k counts from m_ini, so it stays right when encher moves the bytes.
    char aspas = 0;
    for (;;) {
        if (m_ini + k >= m_fim) {
            trazerMaisDaMarca(k);
            continue;
        }
        const char c = m_buffer.at(m_ini + k);
        if (aspas) {
            if (c == aspas)
                aspas = 0;
        } else if (c == '"' || c == '\'') {
            aspas = c;
        } else if (c == '>') {
            break;
        }
        ++k;
    }
    // trazerMaisDaMarca tests the limit only when bytes run out; a tag may also pass it and end
    // inside bytes already held.
    if (k > MARCA_MAXIMA)
        erro(QStringLiteral("uma marca passa de %1 bytes").arg(MARCA_MAXIMA));
    // Taken only now, since the loop above may have moved or reallocated the buffer. Nothing is
    // read after this, so the offsets saved in m_atributos hold until the next proximo.
    const char *b = m_buffer.constData();
    const qsizetype fimMarca = m_ini + k; // the ">"
    qsizetype i = m_ini + 1;
    if (!comecaNome(b[i]))
        erro(QStringLiteral("uma marca começa com \"%1\"")
                 .arg(mostrar(QByteArrayView(b + m_ini, std::min<qsizetype>(k, 10)))));
    const qsizetype inicioNome = i;
    while (i < fimMarca && parteDoNome(b[i]))
        ++i;
    const QByteArrayView nome(b + inicioNome, i - inicioNome);
    bool vazio = false;
    m_atributos.clear();
    for (;;) {
        const qsizetype antes = i;
        while (i < fimMarca && branco(b[i]))
            ++i;
        if (i == fimMarca)
            break;
        if (b[i] == '/') {
            // The slash must stand right before the ">": "<c/>" is taken and "<c/ >" is refused.
            if (i + 1 != fimMarca)
                erro(QStringLiteral("a marca <%1> está malformada").arg(mostrar(nome)));
            vazio = true;
            break;
        }
        // i equal to antes means no blank was passed, which refuses a="1"b="2".
        if (i == antes || !comecaNome(b[i]))
            erro(QStringLiteral("a marca <%1> está malformada").arg(mostrar(nome)));
        Atributo a;
        a.nome = i;
        while (i < fimMarca && parteDoNome(b[i]))
            ++i;
        a.fimNome = i;
        while (i < fimMarca && branco(b[i]))
            ++i;
        if (i == fimMarca || b[i] != '=')
            erro(QStringLiteral("um atributo da marca <%1> não tem valor").arg(mostrar(nome)));
        ++i;
        while (i < fimMarca && branco(b[i]))
            ++i;
        if (i == fimMarca || (b[i] != '"' && b[i] != '\''))
            erro(QStringLiteral("um atributo da marca <%1> não tem valor entre aspas").arg(mostrar(nome)));
        const char q = b[i++];
        a.valor = i;
        while (i < fimMarca && b[i] != q) {
            if (b[i] == '<')
                erro(QStringLiteral("um atributo da marca <%1> tem \"<\"").arg(mostrar(nome)));
            ++i;
        }
        if (i == fimMarca)
            erro(QStringLiteral("um atributo da marca <%1> não tem fim").arg(mostrar(nome)));
        a.fimValor = i++;
        m_atributos.append(a);
        const QByteArrayView nomeAtributo(b + a.nome, a.fimNome - a.nome);
        if (nomeAtributo.startsWith("xmlns:")) {
            // The element is not on the stack yet, so its level is the present depth plus one, the
            // depth desempilhar will see. Prefix and address are copied because they outlive the
            // buffer's contents. The attribute was appended first, since valorAtributo reads it
            // from the list, where it also stays visible to the caller.
            Espaco e{int(m_inicioNomes.size()) + 1, nomeAtributo.sliced(6).toByteArray(),
                     valorAtributo(m_atributos.size() - 1)};
            m_tamanhoEspacos += e.prefixo.size() + e.uri.size();
            if (m_tamanhoEspacos > MARCA_MAXIMA)
                erro(QStringLiteral("o documento declara espaços de nomes demais"));
            m_espacos.append(std::move(e));
        }
    }
    if (m_inicioNomes.isEmpty()) {
        if (m_raizVista)
            erro(QStringLiteral("há mais de um elemento raiz"));
        m_raizVista = true;
    }
    // The 256th nested element is taken and the 257th refused.
    if (m_inicioNomes.size() >= NIVEIS_MAXIMOS)
        erro(QStringLiteral("há mais de %1 elementos um dentro do outro").arg(NIVEIS_MAXIMOS));
    // The open elements' names are kept until each ends: together they are held to the size of one tag.
    if (m_nomes.size() + nome.size() > MARCA_MAXIMA)
        erro(QStringLiteral("os nomes dos elementos abertos passam de %1 bytes").arg(MARCA_MAXIMA));
    // The start is recorded before the name is added, so it is the old length of m_nomes.
    m_inicioNomes.append(m_nomes.size());
    m_nomes.append(nome.data(), nome.size());
    m_ini = fimMarca + 1;
    // For "<c/>" this call gives Inicio and the next gives Fim without reading any input.
    m_fimPendente = vazio;
    m_item = Inicio;
}

void LeitorXml::fimDeElemento()
{
    qsizetype k = 2;
    for (;;) {
        if (m_ini + k >= m_fim) {
            trazerMaisDaMarca(k);
            continue;
        }
        if (m_buffer.at(m_ini + k) == '>')
            break;
        ++k;
    }
    if (k > MARCA_MAXIMA)
        erro(QStringLiteral("uma marca passa de %1 bytes").arg(MARCA_MAXIMA));
    const char *b = m_buffer.constData();
    qsizetype fim = m_ini + k;
    while (fim > m_ini + 2 && branco(b[fim - 1]))
        --fim;
    const QByteArrayView nome(b + m_ini + 2, fim - m_ini - 2);
    if (m_inicioNomes.isEmpty())
        erro(QStringLiteral("a marca </%1> não fecha nenhum elemento").arg(mostrar(nome)));
    // Compared as written, prefix included: "</b:c>" does not close "<a:c>". Blanks before the ">"
    // were trimmed above, so "</c >" closes "<c>".
    if (nome != nomeQualificado())
        erro(QStringLiteral("a marca </%1> não fecha <%2>").arg(mostrar(nome), mostrar(nomeQualificado())));
    m_ini += k + 1;
    // The name stays on the stack until the next call, so that nome() and espacoDoPrefixo still
    // answer for the element at Fim.
    m_desempilhar = true;
    m_item = Fim;
}

void LeitorXml::desempilhar()
{
    m_desempilhar = false;
    // The depth counts the element that is leaving, so its own declarations go and those of its
    // ancestors stay. An element must be open here: takeLast needs one, and it gives the length to
    // which m_nomes is cut back.
    const int nivel = int(m_inicioNomes.size());
    while (!m_espacos.isEmpty() && m_espacos.last().nivel >= nivel) {
        m_tamanhoEspacos -= m_espacos.last().prefixo.size() + m_espacos.last().uri.size();
        m_espacos.removeLast();
    }
    m_nomes.truncate(m_inicioNomes.takeLast());
}

LeitorXml::Item LeitorXml::proximo()
{
    if (m_fimPendente) {
        m_fimPendente = false;
        m_atributos.clear();
        m_desempilhar = true;
        return m_item = Fim;
    }
    if (m_desempilhar)
        desempilhar();
    // Emptied before anything can call encher, which would leave the saved offsets pointing at
    // other bytes.
    m_atributos.clear();
    if (m_fimDoDocumento)
        return m_item = FimDoDocumento;
    if (m_comeco)
        lerDeclaracao();
    for (;;) {
        // Running out of bytes is the proper end only between items, with no section open, the
        // elements closed and a root seen; after that the same item is returned again and again.
        if (m_ini == m_fim && !encher()) {
            if (m_emCdata)
                erro(QStringLiteral("uma seção CDATA não tem fim"));
            if (!m_inicioNomes.isEmpty())
                erro(QStringLiteral("o documento termina antes de fechar <%1>")
                         .arg(mostrar(nomeQualificado())));
            if (!m_raizVista)
                erro(QStringLiteral("o documento não tem elemento algum"));
            m_fimDoDocumento = true;
            return m_item = FimDoDocumento;
        }
        if (m_emCdata || m_buffer.at(m_ini) != '<') {
            m_item = Texto;
            const qsizetype antes = m_ini;
            if (pedacoDeTexto())
                return Texto;
            // Nothing could be given yet (a reference or a character cut at the end of the buffer): more
            // of the document completes it, or its end lets the rest go as it is.
            if (m_ini == antes && !encher() && m_emCdata)
                erro(QStringLiteral("uma seção CDATA não tem fim"));
            continue;
        }
        if (!garantir(2))
            erro(QStringLiteral("o documento termina no meio de uma marca"));
        const char segundo = m_buffer.at(m_ini + 1);
        if (segundo == '/') {
            fimDeElemento();
            return Fim;
        }
        if (segundo == '?') {
            m_ini += 2;
            pularAte("?>", QStringLiteral("uma instrução de processamento não tem fim"));
            continue;
        }
        if (segundo == '!') {
            if (comecaCom("<!--")) {
                // The opening is passed before the search, otherwise the "-->" inside "<!-->"
                // would be taken for the end of the comment.
                m_ini += 4;
                pularAte("-->", QStringLiteral("um comentário não tem fim"));
                continue;
            }
            if (comecaCom("<![CDATA[")) {
                if (m_inicioNomes.isEmpty())
                    erro(QStringLiteral("há uma seção CDATA fora do elemento raiz"));
                m_ini += 9;
                m_emCdata = true;
                continue;
            }
            if (comecaCom("<!DOCTYPE"))
                erro(QStringLiteral("o documento declara um DTD, que não é aceito"));
            erro(QStringLiteral("há uma marca \"<!\" desconhecida"));
        }
        // Tested before the tag is gathered, so a second root is refused without bringing the rest
        // of its tag into the buffer.
        if (m_raizVista && m_inicioNomes.isEmpty())
            erro(QStringLiteral("há mais de um elemento raiz"));
        inicioDeElemento();
        return Inicio;
    }
}
