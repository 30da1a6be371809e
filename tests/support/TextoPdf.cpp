/*
 * Reads back what a PDF draws, as text or as stroked straight lines in millimetres, by pattern
 * matching rather than full PDF parsing. Both entry points first split the bytes into numbered
 * objects with their streams inflated. textoDoPdf() then turns glyph numbers into characters
 * through the fonts' ToUnicode maps, while tracosDoPdf() walks the content stream of each page and
 * keeps the current matrix. The patterns expect a fixed layout, such as generation 0 and single
 * spaces in references, so a PDF laid out differently may yield nothing.
 */
#include "TextoPdf.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <zlib.h>

namespace
{

// Returns what was decoded before the stream ended or an error stopped it, with no sign of which;
// empty if zlib could not start.
QByteArray inflar(const QByteArray &dados)
{
    QByteArray saida;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    char buffer[65536];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        // Only the filled part of the buffer is taken. For 100,000 bytes of output the first pass
        // appends 65,536 and the second 34,464.
        saida.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return saida;
}

// One numbered object. fluxo is already inflated when the dictionary names FlateDecode, and empty
// when the object has no stream.
struct Objeto {
    QByteArray dicionario;
    QByteArray fluxo;
};

// Finds objects by scanning for their headers, without the cross-reference table. If a number
// occurs twice, the later object replaces the earlier one.
QHash<int, Objeto> objetos(const QByteArray &pdf)
{
    QHash<int, Objeto> r;
    static const QRegularExpression inicio(QStringLiteral("(\\d+) 0 obj"));
    // Latin-1 turns each byte into exactly one character, so match positions in the string are
    // also valid offsets into pdf.
    auto it = inicio.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const int id = m.captured(1).toInt();
        const qsizetype de = m.capturedEnd();
        const qsizetype fim = pdf.indexOf("endobj", de);
        if (fim < 0)
            continue;
        QByteArray corpo = pdf.mid(de, fim - de);
        Objeto o;
        const qsizetype s = corpo.indexOf("stream");
        // "endstream" itself contains "stream", three characters in. Requiring it to start after s
        // makes sure that s is the opening keyword.
        if (s >= 0 && corpo.indexOf("endstream") > s) {
            o.dicionario = corpo.left(s);
            // Skips the six letters of "stream" and the line end after them, CRLF or LF; left in,
            // those bytes would come before the zlib header and inflating would fail.
            qsizetype d = s + 6;
            if (corpo.mid(d, 2) == "\r\n")
                d += 2;
            else if (corpo[d] == '\n')
                ++d;
            QByteArray f = corpo.mid(d, corpo.lastIndexOf("endstream") - d);
            o.fluxo = o.dicionario.contains("/FlateDecode") ? inflar(f) : f;
        } else {
            o.dicionario = corpo;
        }
        r.insert(id, o);
    }
    return r;
}

// Reads big-endian UTF-16 units: "00410042" gives "AB". Surrogate pairs come out right because
// their two units are appended in order, and a lone last byte is dropped.
QString unicode(const QByteArray &hex)
{
    QString s;
    const QByteArray b = QByteArray::fromHex(hex);
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        s.append(QChar(ushort((uchar(b[i]) << 8) | uchar(b[i + 1]))));
    return s;
}

// Os números <hex> de uma linha de um mapa ToUnicode, em ordem.
QStringList valoresHex(const QString &linha)
{
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    QStringList valores;
    auto it = hex.globalMatch(linha);
    while (it.hasNext())
        valores.append(it.next().captured(1));
    return valores;
}

// glifo → texto, dos blocos bfchar e bfrange de um mapa ToUnicode.
QHash<int, QString> mapa(const QByteArray &cmap)
{
    QHash<int, QString> r;
    const QString texto = QString::fromLatin1(cmap);
    qsizetype pos = 0;
    while ((pos = texto.indexOf(QStringLiteral("beginbfrange"), pos)) >= 0) {
        const qsizetype fim = texto.indexOf(QStringLiteral("endbfrange"), pos);
        // 12 is the length of "beginbfrange". Each line is read as one entry; those with fewer
        // than three hex values are skipped.
        for (const QString &linha : texto.mid(pos + 12, fim - pos - 12).split(QLatin1Char('\n'))) {
            const QStringList valores = valoresHex(linha);
            if (valores.size() < 3)
                continue;
            const int de = valores[0].toInt(nullptr, 16);
            const int ate = valores[1].toInt(nullptr, 16);
            if (linha.contains(QLatin1Char('['))) {
                // With a list, each glyph has its own text, starting at the third value: <0003>
                // <0004> [<0041> <00660069>] maps 3 to "A" and 4 to "fi". A list shorter than the
                // range leaves the remaining glyphs unmapped.
                for (int g = de; g <= ate && g - de + 2 < valores.size(); ++g)
                    r.insert(g, unicode(valores[g - de + 2].toLatin1()));
            } else {
                // Without a list, the characters count up with the glyphs: <0003> <0005> <0041>
                // maps 3, 4 and 5 to "A", "B" and "C".
                const int base = valores[2].toInt(nullptr, 16);
                for (int g = de; g <= ate; ++g)
                    r.insert(g, QString(QChar(base + g - de)));
            }
        }
        pos = fim;
    }
    pos = 0;
    while ((pos = texto.indexOf(QStringLiteral("beginbfchar"), pos)) >= 0) {
        const qsizetype fim = texto.indexOf(QStringLiteral("endbfchar"), pos);
        for (const QString &linha : texto.mid(pos + 11, fim - pos - 11).split(QLatin1Char('\n'))) {
            const QStringList valores = valoresHex(linha);
            if (valores.size() == 2)
                r.insert(valores[0].toInt(nullptr, 16), unicode(valores[1].toLatin1()));
        }
        pos = fim;
    }
    return r;
}

// Uma matriz de transformação do PDF [a b c d e f], que leva (x, y) a (ax + cy + e, bx + dy + f).
struct Matriz {
    // The defaults are the identity matrix, the state in which each page starts.
    qreal a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // Esta matriz seguida de n: o efeito de "a b c d e f cm" sobre a matriz corrente.
    Matriz antes(const Matriz &n) const
    {
        // clang-format off
        return {a * n.a + b * n.c,       a * n.b + b * n.d,
                c * n.a + d * n.c,       c * n.b + d * n.d,
                e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
        // clang-format on
    }
    QPointF aplicar(qreal x, qreal y) const { return {a * x + c * y + e, b * x + d * y + f}; }
};

} // namespace

// Gives one line per BT...ET block. Blocks of one stream keep their drawing order, but the streams
// are visited in QHash order, so callers cannot rely on the order of text between pages.
QString textoDoPdf(const QByteArray &pdf)
{
    const QHash<int, Objeto> objs = objetos(pdf);
    // Fonte (número do objeto, que o QPdfWriter usa no nome /F<n>) → mapa dos glifos.
    QHash<int, QHash<int, QString>> fontes;
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    for (auto it = objs.cbegin(); it != objs.cend(); ++it) {
        const auto m = toUnicode.match(QString::fromLatin1(it->dicionario));
        if (m.hasMatch())
            fontes.insert(it.key(), mapa(objs.value(m.captured(1).toInt()).fluxo));
    }
    QStringList linhas;
    static const QRegularExpression fonte(QStringLiteral("/F(\\d+) [\\d.]+ Tf"));
    static const QRegularExpression glifos(QStringLiteral("<([0-9A-Fa-f]+)> Tj"));
    static const QRegularExpression trecho(QStringLiteral("BT(.*?)ET"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (const Objeto &o : objs) {
        if (o.fluxo.isEmpty() || !o.fluxo.contains(" Tj"))
            continue;
        auto it = trecho.globalMatch(QString::fromLatin1(o.fluxo));
        while (it.hasNext()) {
            const QString bt = it.next().captured(1);
            const auto f = fonte.match(bt);
            // The first font set in the block serves all its glyphs. With no font, or one without
            // a map, the lookup is empty and the line stays blank.
            const QHash<int, QString> m = fontes.value(f.hasMatch() ? f.captured(1).toInt() : -1);
            QString linha;
            auto g = glifos.globalMatch(bt);
            while (g.hasNext()) {
                const QString hex = g.next().captured(1);
                // Four hex digits make one glyph number: <00030004> is glyphs 3 and 4. A glyph
                // missing from the map adds nothing.
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
                    linha += m.value(hex.mid(i, 4).toInt(nullptr, 16));
            }
            linha.replace(QLatin1Char('\t'), QLatin1Char(' '));
            linhas.append(linha);
        }
    }
    return linhas.join(QLatin1Char('\n'));
}

QList<TracoPdf> tracosDoPdf(const QByteArray &pdf)
{
    const QHash<int, Objeto> objs = objetos(pdf);
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression referencia(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression conteudo(QStringLiteral("/Contents (\\d+) 0 R"));
    static const QRegularExpression caixa(
        QStringLiteral("/MediaBox \\[\\s*([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)"));
    QList<int> paginas;
    for (const Objeto &o : objs) {
        const QString d = QString::fromLatin1(o.dicionario);
        if (!d.contains(QLatin1String("/Type /Pages")))
            continue;
        // /Kids gives the page order, which the pages' numbers in the result follow.
        auto it = referencia.globalMatch(kids.match(d).captured(1));
        while (it.hasNext())
            paginas.append(it.next().captured(1).toInt());
    }
    const qreal mmPorPonto = 25.4 / 72;
    QList<TracoPdf> tracos;
    for (int n = 0; n < paginas.size(); ++n) {
        const QString pagina = QString::fromLatin1(objs.value(paginas[n]).dicionario);
        const auto c = caixa.match(pagina);
        const qreal topo = c.captured(4).toDouble();
        const QByteArray fluxo = objs.value(conteudo.match(pagina).captured(1).toInt()).fluxo;
        // A matriz corrente (cm, guardada por q e recuperada por Q) leva as coordenadas do desenho a pontos
        // da página, com a origem embaixo, à esquerda.
        Matriz matriz;
        QList<Matriz> pilha;
        QList<qreal> operandos;
        QPointF atual;
        QList<QLineF> caminho;
        // simplified() reduces line breaks and runs of spaces to one space, so each piece is a
        // single operand or operator.
        for (const QByteArray &palavra : fluxo.simplified().split(' ')) {
            bool numero = false;
            const qreal v = palavra.toDouble(&numero);
            if (numero) {
                operandos.append(v);
                continue;
            }
            // Uses the last two operands, so the callers check for two first. It also flips y to
            // count down from the top: with a MediaBox height of 842, y = 770 gives (842 - 770) *
            // 25.4 / 72 = 25.4 mm.
            const auto ponto = [&]() {
                const QPointF p = matriz.aplicar(operandos[operandos.size() - 2], operandos.last());
                return QPointF(p.x() * mmPorPonto, (topo - p.y()) * mmPorPonto);
            };
            if (palavra == "q") {
                pilha.append(matriz);
            } else if (palavra == "Q" && !pilha.isEmpty()) {
                matriz = pilha.takeLast();
            } else if (palavra == "cm" && operandos.size() >= 6) {
                const auto m = operandos.mid(operandos.size() - 6);
                // The new matrix acts first, then the current one. Scaling by 2 inside a shift of
                // 10 takes x = 3 to 16; the other order would give 26.
                matriz = Matriz{m[0], m[1], m[2], m[3], m[4], m[5]}.antes(matriz);
            } else if (palavra == "m" && operandos.size() >= 2) {
                atual = ponto();
            } else if (palavra == "l" && operandos.size() >= 2) {
                // Points are converted as they are read, so a later cm does not move segments
                // already in the path.
                const QPointF p = ponto();
                caminho.append(QLineF(atual, p));
                atual = p;
            } else if (palavra == "S") {
                // Only stroking yields results. Curves and rectangles add no segments, since just
                // m and l are followed.
                for (const QLineF &l : caminho)
                    tracos.append({n + 1, l});
                caminho.clear();
            } else if (palavra == "n" || palavra.startsWith('f') || palavra.startsWith('B')) {
                // A path ended without painting, or by a fill operator, is dropped so that its
                // segments do not join the next stroke.
                caminho.clear();
            }
            // Operands belong to one operator; numbers left over must not reach the next.
            operandos.clear();
        }
    }
    return tracos;
}
