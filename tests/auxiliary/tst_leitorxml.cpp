// Leitor de XML das partes da pasta de trabalho: o que ele entrega (elementos, atributos, texto com
// referências, CDATA, comentários pulados, codificações) é o mesmo em qualquer tamanho de pedaço, o XML
// malformado é recusado com o motivo, e um comentário, um texto ou uma sequência de brancos enormes passam
// sem que o leitor guarde mais que um pedaço.
#include "LeitorXml.h"

#include <QTest>

#include <algorithm>
#include <cstring>

namespace
{

// A source that hands the document over at most `pedaco` bytes at a time.
LeitorXml::Fonte fonteDe(const QByteArray &documento, qsizetype pedaco)
{
    // The lambda holds its own copy of the document and its own position, so the source stays
    // valid after the caller's array is gone. Each call resumes where the last one stopped.
    return [documento, pedaco, pos = qsizetype(0)](char *destino, qint64 maximo) mutable -> qint64 {
        // The smallest of three limits wins: a 10-byte document with a piece of 7 is handed over
        // as 7 bytes, then 3, then 0. That 0, repeated on later calls, is how the end of the
        // document is told.
        const qsizetype n = std::min({qsizetype(maximo), pedaco, documento.size() - pos});
        std::memcpy(destino, documento.constData() + pos, size_t(n));
        pos += n;
        return n;
    };
}

// Everything the reader gives, one item after another: "+name[attr=value,...]" for a start, "-name" for an
// end, 'text' for the text between two other items (its pieces joined), "." for the end; "!reason" for a
// refusal.
QString trilha(LeitorXml &x)
{
    QStringList itens;
    QString texto;
    bool emTexto = false;
    try {
        for (;;) {
            const LeitorXml::Item item = x.proximo();
            // How many pieces a text comes in may depend on the size of the source's pieces, so
            // they are joined until a start, an end or the end of the document arrives. A skipped
            // comment gives no item, which is why the text on its two sides joins as well.
            if (item == LeitorXml::Texto) {
                texto += x.texto();
                emTexto = true;
                continue;
            }
            // The flag, not the length of the text, decides, so an empty text item would still
            // show up as ''.
            if (emTexto)
                itens << QLatin1Char('\'') + texto + QLatin1Char('\'');
            texto.clear();
            emTexto = false;
            if (item == LeitorXml::FimDoDocumento) {
                itens << QStringLiteral(".");
                break;
            }
            // Text and the end of the document were dealt with above, so whatever is not a start
            // here is an end.
            QString s = (item == LeitorXml::Inicio ? QStringLiteral("+") : QStringLiteral("-")) +
                        QString::fromUtf8(x.nome());
            QStringList atributos;
            for (qsizetype i = 0; i < x.atributos(); ++i)
                atributos << QString::fromUtf8(x.nomeAtributo(i)) + QLatin1Char('=') + x.valorAtributo(i);
            if (!atributos.isEmpty())
                s += QLatin1Char('[') + atributos.join(QLatin1Char(',')) + QLatin1Char(']');
            itens << s;
        }
    } catch (const ErroXml &e) {
        // Text gathered since the last start or end is dropped here: "<a>x" followed by a control
        // character gives "+a !o texto...", whether or not the reader handed over the x before
        // refusing.
        itens << QLatin1Char('!') + e.motivo();
    }
    return itens.join(QLatin1Char(' '));
}

// Qt Test runs each private slot as a test, once for each row of the slot with the same name plus
// "_data". The readers are local to the slots, so no state passes from one test to another.
class TstLeitorXml : public QObject
{
    Q_OBJECT

  private slots:
    void itens_data()
    {
        QTest::addColumn<QByteArray>("documento");
        QTest::addColumn<QString>("esperado"); // a refusal ("!...") is compared by its start
        const QByteArray fundo(300, 'a');
        QByteArray aninhado;
        // One level more than the 256 named in the expected refusal. No closing marks are needed,
        // since the refusal comes at a start.
        for (int i = 0; i < 257; ++i)
            aninhado += "<a>";
        QByteArray nomesLongos;
        // 105 names of 10,000 bytes already make 1,050,000, more than the 1,048,576 allowed, while
        // 200 levels stay under the depth limit of 256. So it is the limit on names that is
        // reached, not the one on depth.
        for (int i = 0; i < 200; ++i)
            nomesLongos += "<" + QByteArray(10'000, 'n') + ">";
        // clang-format off
        QTest::newRow("declaração, atributos, elemento vazio") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a x=\"1\" y='dois'><b>t</b><c/></a>") << "+a[x=1,y=dois] +b 't' -b +c -c -a .";
        // Decimal and hexadecimal references both count code points: 65 is A, x42 is B. x1F600
        // lies beyond 16 bits, so it takes two QChars in the QString.
        QTest::newRow("referências") << QByteArray("<a t=\"&lt;&amp;&#65;&#x42;\">x &gt; y &apos;&quot;&#231;&#x1F600;</a>") << "+a[t=<&AB] 'x > y '\"ç😀' -a .";
        QTest::newRow("comentário e instrução pulados") << QByteArray("<a>x<!-- <b> & -- --><?pi <c>?>y</a>") << "+a 'xy' -a .";
        // Of the three closing brackets, the first is content and the other two end the section
        // with the ">". Inside CDATA, "&amp;" stays as written.
        QTest::newRow("CDATA") << QByteArray("<a><![CDATA[<b>&amp;]]]></a>") << "+a '<b>&amp;]' -a .";
        // The byte order mark must leave no text before the root. The characters take 2, 3 and 4
        // bytes, so the small pieces cut through them.
        QTest::newRow("BOM e UTF-8") << QByteArray("\xEF\xBB\xBF<a>\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80</a>") << "+a 'ç€😀' -a .";
        // Byte 80 tells this encoding from Latin-1: here it is the euro sign, there a control
        // character.
        QTest::newRow("windows-1252") << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE7\x80</a>") << "+a 'ç€' -a .";
        QTest::newRow("prefixos") << QByteArray("<x:a xmlns:x=\"u\"><x:b r:id=\"rId1\"></x:b></x:a>") << "+a[xmlns:x=u] +b[r:id=rId1] -b -a .";
        // In an attribute, a tab and a line end each become one space, CR LF counting as one. In
        // text, CR LF and a lone CR become a single LF.
        QTest::newRow("fins de linha") << QByteArray("<a v=\"1\t2\r\n3\">x\r\ny\rz</a>") << "+a[v=1 2 3] 'x\ny\nz' -a .";
        QTest::newRow("brancos e comentário fora da raiz") << QByteArray("\n <a/> \n<!--c-->\n") << "+a -a .";
        QTest::newRow("atributo com >") << QByteArray("<a v=\"x>y\"/>") << "+a[v=x>y] -a .";
        QTest::newRow("texto comprido") << "<a>" + fundo + "&amp;" + fundo + "</a>" << "+a '" + QString::fromLatin1(fundo + "&" + fundo) + "' -a .";
        QTest::newRow("vazio") << QByteArray() << "!o documento não tem elemento algum";
        QTest::newRow("só brancos") << QByteArray("  \n") << "!o documento não tem elemento algum";
        QTest::newRow("sem fim") << QByteArray("<a><b/>") << "!o documento termina antes de fechar <a>";
        QTest::newRow("fim trocado") << QByteArray("<a><b></a></b>") << "!a marca </a> não fecha <b>";
        QTest::newRow("fim sem início") << QByteArray("<a/></a>") << "!a marca </a> não fecha nenhum elemento";
        QTest::newRow("duas raízes") << QByteArray("<a/><b/>") << "!há mais de um elemento raiz";
        QTest::newRow("texto antes da raiz") << QByteArray("x<a/>") << "!há texto antes do elemento raiz";
        QTest::newRow("texto depois da raiz") << QByteArray("<a/>x") << "!há texto depois do elemento raiz";
        QTest::newRow("DTD") << QByteArray("<!DOCTYPE a [<!ENTITY e \"xxxxxxxx\">]><a>&e;</a>") << "!o documento declara um DTD, que não é aceito";
        QTest::newRow("entidade desconhecida") << QByteArray("<a>&e;</a>") << "!a entidade \"&e;\" não é conhecida";
        QTest::newRow("referência sem fim") << QByteArray("<a>&amp</a>") << "!a referência \"&amp\" não tem fim";
        QTest::newRow("referência ao nulo") << QByteArray("<a>&#0;</a>") << "!a referência \"&#0;\" não é de um caractere";
        QTest::newRow("referência grande demais") << QByteArray("<a>&#x110000;</a>") << "!a referência \"&#x110000;\" não é de um caractere";
        QTest::newRow("caractere de controle") << QByteArray("<a>x\x01</a>") << "!o texto tem o caractere de controle 1";
        QTest::newRow("UTF-8 inválido") << QByteArray("<a>\xC3(</a>") << "!o texto não é UTF-8 válido";
        // The length is given because the text holds zero bytes, and a QByteArray built from the
        // bare literal would stop at the first one.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0a\0/\0>\0", 10) << "!o documento está em UTF-16";
        QTest::newRow("codificação desconhecida") << QByteArray("<?xml version=\"1.0\" encoding=\"EBCDIC\"?><a/>") << "!a codificação \"EBCDIC\" não é aceita";
        QTest::newRow("valor sem aspas") << QByteArray("<a x=1/>") << "!um atributo da marca <a> não tem valor entre aspas";
        QTest::newRow("atributos colados") << QByteArray("<a x='1'y='2'/>") << "!a marca <a> está malformada";
        QTest::newRow("< no atributo") << QByteArray("<a x='<'/>") << "!um atributo da marca <a> tem \"<\"";
        QTest::newRow("comentário sem fim") << QByteArray("<a><!-- sem fim</a>") << "!um comentário não tem fim";
        QTest::newRow("CDATA sem fim") << QByteArray("<a><![CDATA[x</a>") << "!uma seção CDATA não tem fim";
        QTest::newRow("marca sem fim") << QByteArray("<a><b x=\"1\"") << "!o documento termina no meio de uma marca";
        QTest::newRow("257 níveis") << aninhado << "!há mais de 256 elementos um dentro do outro";
        QTest::newRow("nomes abertos de mais de 1 MB") << nomesLongos << "!os nomes dos elementos abertos passam de 1048576 bytes";
        // The value alone exceeds the limit, whatever the rest of the mark adds.
        QTest::newRow("marca de mais de 1 MB") << "<a x=\"" + QByteArray(LeitorXml::MARCA_MAXIMA + 10, 'x') + "\"/>" << "!uma marca passa de 1048576 bytes";
        // clang-format on
    }

    // The same items (or the same refusal) whatever the size of the pieces the document comes in.
    void itens()
    {
        QFETCH(QByteArray, documento);
        QFETCH(QString, esperado);
        // The small sizes cut marks, references and multibyte characters at different places; the
        // last is the reader's own piece size.
        for (const qsizetype pedaco :
             {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), LeitorXml::PEDACO}) {
            // The source is used up by one reading, so every size needs a new source and a new
            // reader.
            LeitorXml x(fonteDe(documento, pedaco));
            const QString obtido = trilha(x);
            const QString mensagem = QStringLiteral("pedaços de %1 bytes: %2").arg(pedaco).arg(obtido);
            // A refusal may follow items already given: "<a><b/>" yields "+a +b -b !o documento
            // termina...". It is therefore looked for at the start of the trail or after a space.
            if (esperado.startsWith(QLatin1Char('!')))
                QVERIFY2(obtido.startsWith(esperado) || obtido.contains(QLatin1Char(' ') + esperado),
                         qPrintable(mensagem));
            else
                QVERIFY2(obtido == esperado, qPrintable(mensagem));
        }
    }

    // A prefix declaration holds for its element and what is inside it: the inner one hides the
    // outer until its element ends, and then the outer is back.
    void espacoDoPrefixo()
    {
        LeitorXml x(fonteDe(
            "<w xmlns:r=\"http://x/relationships\"><s r:id=\"1\"><t xmlns:r=\"outro\"/></s><u/></w>", 3));
        QCOMPARE(x.proximo(), LeitorXml::Inicio);
        QCOMPARE(x.proximo(), LeitorXml::Inicio);
        QCOMPARE(x.espacoDoPrefixo("r"), QStringLiteral("http://x/relationships"));
        QByteArray guarda;
        QCOMPARE(x.atributo("r:id", guarda), QByteArrayView("1"));
        QCOMPARE(x.proximo(), LeitorXml::Inicio);
        QCOMPARE(x.espacoDoPrefixo("r"), QStringLiteral("outro"));
        // An empty element gives an end of its own, so this one closes t and the next closes s.
        QCOMPARE(x.proximo(), LeitorXml::Fim);
        QCOMPARE(x.proximo(), LeitorXml::Fim);
        QCOMPARE(x.proximo(), LeitorXml::Inicio);
        QCOMPARE(x.nome(), QByteArrayView("u"));
        QCOMPARE(x.espacoDoPrefixo("r"), QStringLiteral("http://x/relationships"));
        QCOMPARE(x.espacoDoPrefixo("q"), QString());
    }

    // A comment, a text or a run of blanks of 32 MB, made by the source as it is asked for and never held
    // whole anywhere: the reader passes it keeping no more than a few pieces, and gives what is around it.
    void partesEnormesEmMemoriaLimitada_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<char>("enchimento");
        QTest::addColumn<QByteArray>("depois");
        QTest::addColumn<QString>("esperado");
        // 33,554,432 characters. The test below repeats this constant to build the filling, and
        // the two must stay equal, since the expected counts come from this one.
        constexpr qint64 TAMANHO = 32LL << 20;
        // clang-format off
        QTest::newRow("comentário") << QByteArray("<a><b>1</b><!--") << 'x' << QByteArray("--><b>2</b></a>") << "+a +b '1' -b +b '2' -b -a . 0";
        QTest::newRow("texto") << QByteArray("<a><b>") << 'x' << QByteArray("</b></a>") << "+a +b -b -a . " + QString::number(TAMANHO);
        QTest::newRow("brancos") << QByteArray("<a><b>1</b>") << ' ' << QByteArray("<b>2</b></a>") << "+a +b '1' -b +b '2' -b -a . " + QString::number(TAMANHO);
        // The filling is made of the character that begins the closing mark, so every position
        // looks like a possible end. The last two brackets belong to "]]>", which leaves exactly
        // TAMANHO of them as content.
        QTest::newRow("CDATA") << QByteArray("<a><b><![CDATA[") << ']' << QByteArray("]]></b></a>") << "+a +b -b -a . " + QString::number(TAMANHO);
        QTest::newRow("instrução") << QByteArray("<a><?x ") << '?' << QByteArray("?><b>2</b></a>") << "+a +b '2' -b -a . 0";
        // clang-format on
    }

    void partesEnormesEmMemoriaLimitada()
    {
        QFETCH(QByteArray, antes);
        QFETCH(char, enchimento);
        QFETCH(QByteArray, depois);
        QFETCH(QString, esperado);
        constexpr qint64 TAMANHO = 32LL << 20;
        const qint64 total = antes.size() + TAMANHO + depois.size();
        qint64 pos = 0;
        // The lambda captures by reference, so the arrays and pos must outlive the reader, and pos
        // can be checked at the end.
        LeitorXml x([&](char *destino, qint64 maximo) -> qint64 {
            const qint64 n = std::min(maximo, total - pos);
            // The position picks the part each byte comes from. In the comment row, antes has 15
            // bytes, so 0 to 14 come from it, the filling starts at 15 and depois at 33,554,447.
            for (qint64 i = 0; i < n; ++i, ++pos)
                destino[i] = pos < antes.size()             ? antes.at(pos)
                             : pos < antes.size() + TAMANHO ? enchimento
                                                            : depois.at(pos - antes.size() - TAMANHO);
            return n;
        });
        // The items around the filling; a text of more than a few characters (in one piece or several) is
        // counted, not shown.
        QStringList itens;
        qint64 longos = 0, corrida = 0;
        QString curto;
        qsizetype maiorMemoria = 0;
        for (;;) {
            const LeitorXml::Item item = x.proximo();
            // Taken after every item, text pieces included, so the peak covers the passage through
            // the filling and not just the state at the end.
            maiorMemoria = std::max(maiorMemoria, x.memoriaRetida());
            if (item == LeitorXml::Texto) {
                const QStringView t = x.texto();
                corrida += t.size();
                // Once the run passes 8 characters nothing more is kept, so the test itself does
                // not hold the huge text either.
                if (corrida <= 8)
                    curto += t;
                continue;
            }
            // A long run is counted even if it is all blanks, as the row of blanks expects; a
            // short one is shown only if something is left after trimming.
            if (corrida > 8)
                longos += corrida;
            else if (!curto.trimmed().isEmpty())
                itens << QLatin1Char('\'') + curto + QLatin1Char('\'');
            corrida = 0;
            curto.clear();
            if (item == LeitorXml::FimDoDocumento)
                break;
            itens << (item == LeitorXml::Inicio ? QStringLiteral("+") : QStringLiteral("-")) +
                         QString::fromUtf8(x.nome());
        }
        itens << QStringLiteral(".") << QString::number(longos);
        QCOMPARE(itens.join(QLatin1Char(' ')), esperado);
        // The source was drained to its last byte, so the filling really went through the reader.
        QCOMPARE(pos, total);
        // The bound depends on the piece size and not on the 32 MB of filling.
        QVERIFY2(maiorMemoria <= 8 * LeitorXml::PEDACO, qPrintable(QString::number(maiorMemoria)));
    }
};

} // namespace

// This main creates no GUI application, so the test needs no display. The moc file is included
// after it because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstLeitorXml)
#include "tst_leitorxml.moc"
