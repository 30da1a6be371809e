/*
 * Checks how tables are written to and read from packets in three forms: XML in UTF-8, XML in
 * Windows-1252 and binary. Tests build small or large TabelaMemoria tables, write them with
 * gerarPacote or salvarPacote, and compare the bytes with fixtures or literals. Reading back goes
 * through lerPacote or lerPacoteBytes, and compararTabelas then checks columns, row states, values
 * and originals. Refusals are judged by the message erroDe catches. The last tests follow
 * characters XML cannot hold through the text search, the writer and the check of the finished
 * bytes.
 */
#include "ErroAplicacao.h"
#include "CaracteresXml.h"
#include "PacoteDados.h"
#include "PacoteXmlGravacao.h"
#include "PastasTeste.h"
#include "TabelaMemoria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <vector>

// Both types are used as columns of test data. The macro has to stand at global scope, hence its
// place before the unnamed namespace.
Q_DECLARE_METATYPE(DefCampo)
Q_DECLARE_METATYPE(FormaPacote)

namespace {

QString fixture(const QString &nome)
{
    return aplicTeste("/pacotes/") + nome;
}

// A missing fixture stops the program at once. Returning empty bytes instead would make a test
// fail, or a refusal test pass, for the wrong reason.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture ausente: %s", qPrintable(caminho));
    return f.readAll();
}

// When APLIC_SEMENTES_PACOTE names a folder, the packets the tests write are kept there to seed the fuzzer.
void semente(const QString &nome, const QByteArray &dados)
{
    // With the variable unset or empty nothing is written. A file that cannot be opened is passed
    // over in silence, since the seeds are a by-product and not part of what a test checks.
    const QString pasta = qEnvironmentVariable("APLIC_SEMENTES_PACOTE");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    QFile f(pasta + QLatin1Char('/') + nome);
    if (f.open(QIODevice::WriteOnly))
        f.write(dados);
}

// The message of the ErroAplicacao the call raises; empty when it raises none.
QString erroDe(const std::function<void()> &f)
{
    // Catches ErroAplicacao alone; an exception of another type goes on to the test framework and
    // fails the test.
    try {
        f();
    } catch (const ErroAplicacao &e) {
        return e.mensagem().isEmpty() ? QStringLiteral("(mensagem vazia)") : e.mensagem();
    }
    return QString();
}

// Used for the boolean and binary columns, which the tests describe by name and kind alone; the
// other members keep their defaults.
DefCampo campo(const QString &nome, TipoCampo tipo)
{
    DefCampo d;
    d.nome = nome;
    d.tipo = tipo;
    return d;
}

// The table of the small packets of the two XML fixtures.
TabelaMemoria tabelaPequena()
{
    TabelaMemoria t({DefCampo::texto("NOME", 30), DefCampo::inteiro("QTD"), DefCampo::real("VALOR"),
                     DefCampo::data("DATA"), DefCampo::hora("HORA"), DefCampo::texto("OBS", 60)});
    // OBS mixes markup characters, both kinds of quote, a backslash, tab, line feed and carriage
    // return, so one value exercises the writer's escapes. NOME adds accented letters, whose bytes
    // differ between the two encodings.
    t.acrescentar({QStringLiteral("ORÇAMENTÁRIO"), 12, 1234.5, QDate(2017, 1, 31), QTime(14, 5, 9, 120),
                   QStringLiteral("a<b & \"c\" 'd' \\ e\tf\ng\rh> /=;%")});
    // Gives three values for six columns and leaves the rest without one. QString("") is empty but
    // not null, so NOME has to come back as an empty text.
    t.acrescentar({QString(""), -7, 100.0});
    t.mesclarAlteracoes();
    return t;
}

// Every column kind, nulls, awkward texts, and a change log with each state. controle is the character
// among the awkward ones that XML cannot hold: the XML forms bring it back as a blank.
TabelaMemoria tabelaCompleta(QChar controle = QChar(0x01))
{
    TabelaMemoria t({DefCampo::texto("TEXTO", 100), DefCampo::textoFixo("FIXO", 11), DefCampo::memo("MEMO"),
                     DefCampo::inteiro("INTEIRO"), DefCampo::real("REAL"), DefCampo::decimal("VALOR", 15, 2),
                     DefCampo::data("DATA"), DefCampo::hora("HORA"), DefCampo::dataHora("MOMENTO"),
                     campo("LOGICO", TipoCampo::Booleano), campo("BYTES", TipoCampo::Binario),
                     DefCampo::texto("COM ESPACO (R$)", 5)});
    // 9000 times four characters makes a memo of 36,000, in which each character takes either two
    // UTF-8 bytes or an escape.
    QString longo;
    for (int i = 0; i < 9000; ++i)
        longo += QStringLiteral("çã&\"");
    t.acrescentar({QStringLiteral("a<b & \"c\" 'd' \\ \t\n\r ORÇAMENTÁRIO € %1 fim").arg(controle),
                   QStringLiteral("ERRO"), longo, -42, 1234.5, QStringLiteral("-1234.50"), QDate(2017, 1, 31),
                   QTime(14, 5, 9, 120), QDateTime(QDate(2017, 1, 31), QTime(14, 5, 9, 120)), true,
                   QByteArray("\x00\xFF\x10", 3), QStringLiteral("x")});
    // A row with no values at all, to stand beside the next one, whose values are empty, zero,
    // midnight or false and must not turn into nulls.
    t.acrescentar();
    t.acrescentar({QString(""), QString(""), QString(""), 0, 0.1, QStringLiteral("0.00"), QDate(1, 1, 1),
                   QTime(0, 0), QDateTime(QDate(2017, 12, 31), QTime(0, 0)), false, QByteArray(""),
                   QStringLiteral("y")});
    // Values at the edges: characters outside Windows-1252, a surrogate pair, the smallest 64-bit
    // integer, a decimal that fills its 15 digits, a fixed text that fills its 11 characters, the
    // last day of year 9999 and a time of one millisecond.
    t.acrescentar({QStringLiteral("中文 😀 Ω \u0081"), QStringLiteral("ADVERTENCIA"),
                   QStringLiteral("linha\r\nlinha"), std::numeric_limits<qlonglong>::min(), 1e20,
                   QStringLiteral("9999999999999.99"), QDate(9999, 12, 31), QTime(23, 59, 59, 999),
                   QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 1)), true, QByteArray(300, 'z'),
                   QStringLiteral("z")});
    t.acrescentar({QStringLiteral("apagada"), QVariant(), QVariant(), 7, -1e-5});
    // The merge makes the five rows above the unchanged base. The steps after it then leave one
    // altered row, one deleted and one new, which is the count of 3 that idaEVolta expects; made
    // before the merge they would leave no log.
    t.mesclarAlteracoes();
    t.definir(0, "TEXTO", QStringLiteral("alterado"));
    // A second change to the same row; the pair still counts as one pending change.
    t.definir(0, "REAL", QVariant());
    t.excluir(4);
    t.acrescentar({QStringLiteral("nova"), QStringLiteral("NOVA"), QVariant(), 5});
    return t;
}

// Enough rows for the writer to share them out among threads, a block each.
TabelaMemoria tabelaLonga(int linhas)
{
    TabelaMemoria t({DefCampo::texto("T", 30), DefCampo::inteiro("N"), DefCampo::real("R")});
    // The rows are filled directly and handed over whole. Loaded this way they carry no change
    // log: tabelaGrande expects a packet with empty PARAMS and no RowState.
    std::vector<TabelaMemoria::Linha> ls(static_cast<size_t>(linhas));
    for (int i = 0; i < linhas; ++i)
        ls[size_t(i)].valores = {QVariant(QStringLiteral("linha ç&%1").arg(i)), QVariant(qlonglong(i)),
                                 QVariant()};
    t.carregarLinhas(std::move(ls));
    return t;
}

// Same columns and physical rows (states and originals). exato: also the packet type and subtype names,
// which an XML round trip fills in from the defaults.
void compararTabelas(const TabelaMemoria &a, const TabelaMemoria &b, bool exato)
{
    // A failed QCOMPARE returns from this helper only. The failure is recorded, but the calling
    // test goes on with its next statement.
    QCOMPARE(a.quantidadeCampos(), b.quantidadeCampos());
    for (int i = 0; i < a.quantidadeCampos(); ++i) {
        const DefCampo &x = a.campos()[i];
        const DefCampo &y = b.campos()[i];
        QCOMPARE(x.nome, y.nome);
        QCOMPARE(int(x.tipo), int(y.tipo));
        QCOMPARE(x.largura, y.largura);
        QCOMPARE(x.decimais, y.decimais);
        QCOMPARE(x.somenteLeitura, y.somenteLeitura);
        QCOMPARE(x.obrigatorio, y.obrigatorio);
        QCOMPARE(x.oculto, y.oculto);
        QCOMPARE(x.ligacao, y.ligacao);
        if (exato) {
            QCOMPARE(x.subtipo, y.subtipo);
            QCOMPARE(x.tipoPacote, y.tipoPacote);
        }
    }
    // Physical rows are compared, not visible ones, so deleted rows count too.
    QCOMPARE(a.quantidadeFisica(), b.quantidadeFisica());
    for (int r = 0; r < a.quantidadeFisica(); ++r) {
        const auto &x = a.linhaFisica(r);
        const auto &y = b.linhaFisica(r);
        QCOMPARE(int(x.estado), int(y.estado));
        QCOMPARE(bool(x.originais), bool(y.originais));
        for (int c = 0; c < a.quantidadeCampos(); ++c) {
            const QVariant &u = x.valores[size_t(c)];
            const QVariant &v = y.valores[size_t(c)];
            // Nullness is compared before the value, so a null and an empty text count as
            // different.
            QVERIFY2(u.isNull() == v.isNull() && (u.isNull() || u == v),
                     qPrintable(QStringLiteral("linha %1 campo %2: %3 / %4")
                                    .arg(r)
                                    .arg(a.campos()[c].nome, u.toString(), v.toString())));
            // Safe to dereference on both sides, because the check above already established that
            // either both rows have originals or neither has.
            if (x.originais)
                QCOMPARE((*x.originais)[size_t(c)], (*y.originais)[size_t(c)]);
        }
    }
}

// The ROWDATA of a one-column table holding the value.
QByteArray linhaEscrita(const DefCampo &d, const QVariant &v, FormaPacote forma)
{
    // Works for the XML forms only, since it cuts the text between the ROWDATA tags. The merge
    // keeps a RowState attribute out of the row, and 9 is the length of "<ROWDATA>".
    TabelaMemoria t({d});
    t.acrescentar({v});
    t.mesclarAlteracoes();
    const QByteArray p = gerarPacote(t, forma);
    const qsizetype i = p.indexOf("<ROWDATA>") + 9;
    return p.mid(i, p.indexOf("</ROWDATA>") - i);
}

// The two blanks after the declaration are part of what the writer emits, and the tests compare
// whole packets byte for byte.
const QByteArray kCabecalhoUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  ";

// A UTF-8 packet of one column X of the given FIELD attributes and the given ROW elements.
QByteArray pacoteX(const QByteArray &field, const QByteArray &linhas, const QByteArray &params = "<PARAMS/>")
{
    // The field text is pasted in just before the closing "/>". A caller can therefore close the
    // element itself and open a second FIELD, as the "campo repetido" row of entradaRuim_data
    // does.
    return kCabecalhoUtf8 + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"X\" " + field +
           "/></FIELDS>" + params + "</METADATA><ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>";
}

class TstPacoteDados : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test runs the slots in the order declared here. A slot whose name ends in _data is not a
    // test: it fills the rows for the slot without that ending.
    void formaXml_data();
    void formaXml();
    void tabelaVazia();
    void elementoField_data();
    void elementoField();
    void valorEscrito_data();
    void valorEscrito();
    void textoReal_data();
    void textoReal();
    void valorLido_data();
    void valorLido();
    void tiposLidos();
    void dataHoraSaltadaPeloHorarioDeVerao();
    void tabelaAninhada();
    void tabelaGrande();
    void linhasLidasQuandoPedidas_data();
    void linhasLidasQuandoPedidas();
    void bytesEmprestados();
    void idaEVolta_data();
    void idaEVolta();
    void registroDeAlteracoes();
    void registroRecusado_data();
    void registroRecusado();
    void reconhecimento_data();
    void reconhecimento();
    void entradaRuim_data();
    void entradaRuim();
    void larguraNoLimite_data();
    void larguraNoLimite();
    void pacoteCortado_data();
    void pacoteCortado();
    void pacotesRuins();
    void gravacaoFalha_data();
    void gravacaoFalha();
    void xmlEstrito_data();
    void xmlEstrito();
    void byteProibido_data();
    void byteProibido();
    void proibidoEmCadaPosicao_data();
    void proibidoEmCadaPosicao();
};

void TstPacoteDados::formaXml_data()
{
    QTest::addColumn<FormaPacote>("forma");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("utf8") << FormaPacote::XmlUtf8 << "pequeno_utf8.xml";
    QTest::newRow("ansi") << FormaPacote::XmlAnsi << "pequeno_ansi.xml";
}

void TstPacoteDados::formaXml()
{
    QFETCH(FormaPacote, forma);
    QFETCH(QString, arquivo);
    const QByteArray esperado = conteudo(fixture(arquivo));
    const TabelaMemoria t = tabelaPequena();
    // Compared byte for byte with the stored file, so the order of attributes, the blanks and the
    // escapes are all fixed by it.
    QCOMPARE(gerarPacote(t, forma), esperado);
    semente(arquivo, esperado);
    semente(QStringLiteral("pequeno.bin"), gerarPacote(t, FormaPacote::Binario));
    // Both forms read back to the same table, accented text included.
    const TabelaMemoria lida = lerPacote(fixture(arquivo));
    // A table read from a file takes the file's name, extension included.
    QCOMPARE(lida.nome, arquivo);
    // Not exact, because reading XML fills in the packet type names that the table built in memory
    // leaves at their defaults.
    compararTabelas(t, lida, false);
    QCOMPARE(lida.texto(0, "NOME"), QStringLiteral("ORÇAMENTÁRIO"));
}

void TstPacoteDados::tabelaVazia()
{
    TabelaMemoria t = tabelaPequena();
    // Removes the rows but keeps the six columns, so the packet still describes the table in full.
    t.esvaziar();
    const QByteArray esperado = conteudo(fixture("vazio.xml"));
    QCOMPARE(gerarPacote(t, FormaPacote::XmlUtf8), esperado);
    const TabelaMemoria lida = lerPacoteBytes(esperado);
    QCOMPARE(lida.quantidadeCampos(), 6);
    QCOMPARE(lida.quantidadeFisica(), 0);
}

void TstPacoteDados::elementoField_data()
{
    QTest::addColumn<DefCampo>("def");
    QTest::addColumn<QByteArray>("field");
    // Takes a copy of the definition, lets the lambda adjust it and returns it, so a data row can
    // stay a single expression.
    auto com = [](DefCampo d, auto ajuste) {
        ajuste(d);
        return d;
    };
    QTest::newRow("texto") << DefCampo::texto("AGN_Codigo", 10)
                           << QByteArray(R"(<FIELD attrname="AGN_Codigo" fieldtype="string" WIDTH="10"/>)");
    QTest::newRow("inteiro") << DefCampo::inteiro("REGISTRO")
                             << QByteArray(R"(<FIELD attrname="REGISTRO" fieldtype="i4"/>)");
    QTest::newRow("real") << DefCampo::real("VALOR")
                          << QByteArray(R"(<FIELD attrname="VALOR" fieldtype="r8"/>)");
    QTest::newRow("data") << DefCampo::data("DATA")
                          << QByteArray(R"(<FIELD attrname="DATA" fieldtype="date"/>)");
    QTest::newRow("hora") << DefCampo::hora("HORA")
                          << QByteArray(R"(<FIELD attrname="HORA" fieldtype="time"/>)");
    QTest::newRow("dataHora") << DefCampo::dataHora("M")
                              << QByteArray(R"(<FIELD attrname="M" fieldtype="dateTime"/>)");
    // Attribute order matters here: SUBTYPE goes before WIDTH, and in the decimal row DECIMALS
    // does too.
    QTest::newRow("fixo")
        << DefCampo::textoFixo("STATUS", 11)
        << QByteArray(R"(<FIELD attrname="STATUS" fieldtype="string" SUBTYPE="FixedChar" WIDTH="11"/>)");
    QTest::newRow("memo") << DefCampo::memo("OBS")
                          << QByteArray(R"(<FIELD attrname="OBS" fieldtype="bin.hex" SUBTYPE="Text"/>)");
    QTest::newRow("decimal") << DefCampo::decimal("VL", 15, 2)
                             << QByteArray(
                                    R"(<FIELD attrname="VL" fieldtype="fixed" DECIMALS="2" WIDTH="15"/>)");
    QTest::newRow("booleano") << campo("B", TipoCampo::Booleano)
                              << QByteArray(R"(<FIELD attrname="B" fieldtype="boolean"/>)");
    QTest::newRow("binario") << campo("BI", TipoCampo::Binario)
                             << QByteArray(R"(<FIELD attrname="BI" fieldtype="bin.hex" SUBTYPE="Binary"/>)");
    // A name with a blank cannot be an XML attribute name. The real name goes in fieldname, and
    // attrname gets a version with an underscore in place of the blank.
    QTest::newRow("nome com espaço")
        << DefCampo::texto("VALOR TOTAL")
        << QByteArray(
               R"(<FIELD fieldname="VALOR TOTAL" attrname="VALOR_TOTAL" fieldtype="string" WIDTH="20"/>)");
    // Each of the eight signs becomes one underscore, so "A!#$%()*?" turns into an A and eight
    // underscores.
    QTest::newRow("sinais") << DefCampo::inteiro("A!#$%()*?")
                            << QByteArray(
                                   R"(<FIELD fieldname="A!#$%()*?" attrname="A________" fieldtype="i4"/>)");
    QTest::newRow("marcas")
        << com(DefCampo::texto("C", 3),
               [](DefCampo &d) { d.somenteLeitura = d.obrigatorio = d.oculto = d.ligacao = true; })
        << QByteArray(
               R"(<FIELD attrname="C" fieldtype="string" readonly="true" required="true" hidden="true" linkfield="true" WIDTH="3"/>)");
    // A type name kept in tipoPacote wins over the default of the kind: an integer column would
    // otherwise be written as i4.
    QTest::newRow("i2 lido") << com(DefCampo::inteiro("N"), [](DefCampo &d) { d.tipoPacote = "i2"; })
                             << QByteArray(R"(<FIELD attrname="N" fieldtype="i2"/>)");
    // For string.uni the packet states twice the number of characters, so a column of 10 is
    // written with WIDTH 20, and the reader halves it again.
    QTest::newRow("string.uni") << com(DefCampo::texto("W", 10), [](DefCampo &d) {
        d.tipoPacote = "string.uni";
    }) << QByteArray(R"(<FIELD attrname="W" fieldtype="string.uni" WIDTH="20"/>)");
    // The reader knows the type name in any case and halves the width: the writer doubles it alike.
    QTest::newRow("string.uni em outra caixa") << com(DefCampo::texto("W", 10), [](DefCampo &d) {
        d.tipoPacote = "stRing.UNI";
    }) << QByteArray(R"(<FIELD attrname="W" fieldtype="stRing.UNI" WIDTH="20"/>)");
}

void TstPacoteDados::elementoField()
{
    QFETCH(DefCampo, def);
    QFETCH(QByteArray, field);
    const TabelaMemoria t({def});
    const QByteArray p = gerarPacote(t, FormaPacote::XmlUtf8);
    // The whole packet is compared, which also fixes the shape of a table without rows: empty
    // PARAMS and an open and closed ROWDATA.
    QCOMPARE(p, kCabecalhoUtf8 + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + field +
                    "</FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>");
    // The column reads back under its own name, with its kind, width and flags.
    compararTabelas(t, lerPacoteBytes(p), false);
}

void TstPacoteDados::valorEscrito_data()
{
    QTest::addColumn<DefCampo>("def");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<FormaPacote>("forma");
    QTest::addColumn<QByteArray>("linha");
    const auto u = FormaPacote::XmlUtf8;
    const auto a = FormaPacote::XmlAnsi;
    const DefCampo t = DefCampo::texto("X", 50);
    // A null is written by leaving the attribute out, an empty text as X="". This difference is
    // what lets the reader tell the two apart.
    QTest::newRow("nulo") << t << QVariant() << u << QByteArray("<ROW/>");
    QTest::newRow("texto vazio") << t << QVariant(QString()) << u << QByteArray(R"(<ROW X=""/>)");
    QTest::newRow("sem escape") << t << QVariant("!#$%()*+,-./:;=?@[]^_`{|}~") << u
                                << QByteArray(R"(<ROW X="!#$%()*+,-./:;=?@[]^_`{|}~"/>)");
    // Characters XML cannot hold go as a blank each, in both forms; tab, line feed and carriage return keep
    // their escapes; DEL and the C1 controls are XML characters and go as they are.
    // clang-format off
    QTest::newRow("controle vira espaço") << t << QVariant(QStringLiteral("a\x01\x1F")) << u << QByteArray("<ROW X=\"a  \"/>");
    QTest::newRow("controle vira espaço ansi") << t << QVariant(QStringLiteral("\x1B[1m\x07")) << a << QByteArray("<ROW X=\" [1m \"/>");
    QTest::newRow("nulo no texto") << t << QVariant(QString(QStringLiteral("a%1b")).arg(QChar(0))) << u << QByteArray("<ROW X=\"a b\"/>");
    // Tab, line feed and carriage return are legal in XML, but a parser turns them into blanks
    // when they stand raw in an attribute; written as references they survive. The vertical tab
    // and form feed are not legal and become blanks.
    QTest::newRow("tab, LF e CR escapados") << t << QVariant(QStringLiteral("\t\n\r\x0B\x0C")) << u << QByteArray("<ROW X=\"&#009;&#010;&#013;  \"/>");
    // Plain runs are copied eight units at a time. The first control character is the last unit of
    // the first group (index 7), and the second falls inside the third group (index 22).
    QTest::newRow("controles no trecho rápido") << t << QVariant(QStringLiteral("ABCDEFG\x01HIJKLMNOPQRSTU\x1FV")) << u << QByteArray("<ROW X=\"ABCDEFG HIJKLMNOPQRSTU V\"/>");
    QTest::newRow("DEL e C1 ficam") << t << QVariant(QStringLiteral("\x7F\u0081")) << u << QByteArray("<ROW X=\"\x7F\xC2\x81\"/>");
    // U+FFFE and U+FFFF are not XML characters, but their neighbour U+FFFD is and must be kept.
    QTest::newRow("FFFE e FFFF utf8") << t << QVariant(QStringLiteral("a\uFFFEb\uFFFFc\uFFFD")) << u << QByteArray("<ROW X=\"a b c\xEF\xBF\xBD\"/>");
    // U+FFFD has no place in Windows-1252, so it goes as a numeric reference, while the two
    // forbidden characters still become blanks.
    QTest::newRow("FFFE e FFFF ansi") << t << QVariant(QStringLiteral("a\uFFFEb\uFFFFc\uFFFD")) << a << QByteArray("<ROW X=\"a b c&#65533;\"/>");
    // A low half comes before the b and a high half ends the text, so neither has a partner. They
    // are put in through arg because a C++ literal may not name a lone surrogate.
    QTest::newRow("substituto sozinho utf8") << t << QVariant(QString(QStringLiteral("a%1b%2")).arg(QChar(0xDC00), QChar(0xD800))) << u << QByteArray("<ROW X=\"a b \"/>");
    QTest::newRow("substituto sozinho ansi") << t << QVariant(QString(QStringLiteral("a%1b%2")).arg(QChar(0xDC00), QChar(0xD800))) << a << QByteArray("<ROW X=\"a b \"/>");
    QTest::newRow("memo com controle") << DefCampo::memo("X") << QVariant(QStringLiteral("a\x02\r\nb")) << u << QByteArray(R"(<ROW X="a &#013;&#010;b"/>)");
    // clang-format on
    QTest::newRow("euro ansi") << t << QVariant(QStringLiteral("€")) << a << QByteArray("<ROW X=\"\x80\"/>");
    QTest::newRow("euro utf8") << t << QVariant(QStringLiteral("€")) << u
                               << QByteArray("<ROW X=\"\xE2\x82\xAC\"/>");
    // Characters outside Windows-1252 become decimal references: U+4E2D is 20013 and U+03A9 is
    // 937.
    QTest::newRow("fora do 1252") << t << QVariant(QStringLiteral("中Ω")) << a
                                  << QByteArray(R"(<ROW X="&#20013;&#937;"/>)");
    // The two UTF-16 units are joined into one code point before it is written: U+1F600 is 128512.
    // A reference for each half would be refused by a parser.
    QTest::newRow("par substituto ansi")
        << t << QVariant(QStringLiteral("😀")) << a << QByteArray(R"(<ROW X="&#128512;"/>)");
    QTest::newRow("par substituto utf8")
        << t << QVariant(QStringLiteral("😀")) << u << QByteArray("<ROW X=\"\xF0\x9F\x98\x80\"/>");
    QTest::newRow("inteiro") << DefCampo::inteiro("X") << QVariant(-2147483648LL) << u
                             << QByteArray(R"(<ROW X="-2147483648"/>)");
    // The year is padded to four digits, so 5 March of the year 17 is 00170305.
    QTest::newRow("data") << DefCampo::data("X") << QVariant(QDate(17, 3, 5)) << u
                          << QByteArray(R"(<ROW X="00170305"/>)");
    // Milliseconds follow the seconds without a separator: 00 seconds and 001 milliseconds give
    // "00001".
    QTest::newRow("hora") << DefCampo::hora("X") << QVariant(QTime(0, 0, 0, 1)) << u
                          << QByteArray(R"(<ROW X="00:00:00001"/>)");
    // At midnight the time part is left out altogether, and the reader has to take a bare date as
    // 00:00.
    QTest::newRow("dateTime meia-noite")
        << DefCampo::dataHora("X") << QVariant(QDateTime(QDate(2017, 1, 31), QTime(0, 0))) << u
        << QByteArray(R"(<ROW X="20170131"/>)");
    QTest::newRow("dateTime") << DefCampo::dataHora("X")
                              << QVariant(QDateTime(QDate(2017, 1, 31), QTime(14, 5, 9, 120))) << u
                              << QByteArray(R"(<ROW X="20170131T14:05:09120"/>)");
    QTest::newRow("booleano") << campo("X", TipoCampo::Booleano) << QVariant(false) << u
                              << QByteArray(R"(<ROW X="FALSE"/>)");
    QTest::newRow("decimal") << DefCampo::decimal("X", 15, 2) << QVariant("-1234.50") << u
                             << QByteArray(R"(<ROW X="-1234.50"/>)");
    QTest::newRow("binario") << campo("X", TipoCampo::Binario) << QVariant(QByteArray("\x00\xAB\x7F", 3)) << u
                             << QByteArray(R"(<ROW X="00AB7F"/>)");
    QTest::newRow("memo") << DefCampo::memo("X") << QVariant("a\r\nb") << u
                          << QByteArray(R"(<ROW X="a&#013;&#010;b"/>)");
}

void TstPacoteDados::valorEscrito()
{
    QFETCH(DefCampo, def);
    QFETCH(QVariant, valor);
    QFETCH(FormaPacote, forma);
    QFETCH(QByteArray, linha);
    QCOMPARE(linhaEscrita(def, valor, forma), linha);
}

void TstPacoteDados::textoReal_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QByteArray>("texto");
    QTest::newRow("fração") << 1234.5 << QByteArray("1234.5");
    // A whole number keeps a trailing point and no zero after it.
    QTest::newRow("inteiro com ponto") << 100.0 << QByteArray("100.");
    QTest::newRow("zero") << 0.0 << QByteArray("0.");
    // Negative zero is written without its sign, just like zero.
    QTest::newRow("zero negativo") << -0.0 << QByteArray("0.");
    QTest::newRow("negativo") << -2.5 << QByteArray("-2.5");
    QTest::newRow("um décimo") << 0.1 << QByteArray("0.1");
    QTest::newRow("16 dígitos") << 1.0 / 3 << QByteArray("0.3333333333333333");
    // The sum is 0.30000000000000004, which takes 17 digits; rounded to 16 significant digits the
    // trailing zeros go and 0.3 is left.
    QTest::newRow("arredonda no 16º") << 0.1 + 0.2 << QByteArray("0.3");
    // Below 0.1 the exponent form takes over, with at least three exponent digits.
    QTest::newRow("abaixo de 0,1") << 0.05 << QByteArray("5.e-002");
    // The nearest double below 0.1, to show that the change of form happens exactly at that value
    // and not somewhere around it.
    QTest::newRow("logo abaixo de 0,1") << std::nextafter(0.1, 0.0) << QByteArray("9.999999999999999e-002");
    QTest::newRow("15 dígitos inteiros") << 1e14 << QByteArray("100000000000000.");
    // At 1e15 the integer part alone fills the 16 digits, and no point follows; 1e14, with 15
    // digits, still has one.
    QTest::newRow("16 dígitos inteiros") << 1e15 << QByteArray("1000000000000000");
    QTest::newRow("quase 1E15") << 999999999999999.9 << QByteArray("999999999999999.9");
    QTest::newRow("grande") << 1e20 << QByteArray("1.e+020");
    QTest::newRow("grande com dígitos") << 123456789012345678.0 << QByteArray("1.234567890123457e+017");
    QTest::newRow("pequeno") << -1e-5 << QByteArray("-1.e-005");
    QTest::newRow("expoente de 3 dígitos") << 1.5e-300 << QByteArray("1.5e-300");
}

void TstPacoteDados::textoReal()
{
    QFETCH(double, valor);
    QFETCH(QByteArray, texto);
    // The leading :: picks the free function; inside the class the bare name would mean this slot.
    QCOMPARE(::textoReal(valor), texto);
    QCOMPARE(linhaEscrita(DefCampo::real("X"), valor, FormaPacote::XmlUtf8), "<ROW X=\"" + texto + "\"/>");
    // Reading the text gives the value rounded to 16 digits.
    const TabelaMemoria t = lerPacoteBytes(pacoteX("fieldtype=\"r8\"", "<ROW X=\"" + texto + "\"/>"));
    // Compared with the text converted back, not with the original value: 16 digits are not enough
    // to recover every double.
    QCOMPARE(t.real(0, "X"), texto.toDouble());
}

void TstPacoteDados::valorLido_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("r8 expoente") << QByteArray(R"(fieldtype="r8")") << QByteArray("1.e+020")
                                 << QVariant(1e20);
    QTest::newRow("r4") << QByteArray(R"(fieldtype="r4")") << QByteArray("-0.25") << QVariant(-0.25);
    QTest::newRow("i4 com sinal") << QByteArray(R"(fieldtype="i4")") << QByteArray("+5") << QVariant(5LL);
    // The largest unsigned 32-bit value, which would come out negative if it passed through a
    // signed 32-bit integer.
    QTest::newRow("ui4") << QByteArray(R"(fieldtype="ui4")") << QByteArray("4294967295")
                         << QVariant(4294967295LL);
    QTest::newRow("date") << QByteArray(R"(fieldtype="date")") << QByteArray("20170131")
                          << QVariant(QDate(2017, 1, 31));
    QTest::newRow("time") << QByteArray(R"(fieldtype="time")") << QByteArray("14:05:09120")
                          << QVariant(QTime(14, 5, 9, 120));
    QTest::newRow("dateTime só data") << QByteArray(R"(fieldtype="dateTime")") << QByteArray("20170131")
                                      << QVariant(QDateTime(QDate(2017, 1, 31), QTime(0, 0)));
    QTest::newRow("SQLdateTime") << QByteArray(R"(fieldtype="SQLdateTime")")
                                 << QByteArray("20170131T00:00:00001")
                                 << QVariant(QDateTime(QDate(2017, 1, 31), QTime(0, 0, 0, 1)));
    QTest::newRow("boolean") << QByteArray(R"(fieldtype="boolean")") << QByteArray("true") << QVariant(true);
    QTest::newRow("fixed") << QByteArray(R"(fieldtype="fixed" DECIMALS="2" WIDTH="10")")
                           << QByteArray("12.50") << QVariant("12.50");
    QTest::newRow("bin.hex") << QByteArray(R"(fieldtype="bin.hex" SUBTYPE="Binary")") << QByteArray("0aFF")
                             << QVariant(QByteArray("\x0A\xFF"));
    QTest::newRow("memo") << QByteArray(R"(fieldtype="bin.hex" SUBTYPE="Text")") << QByteArray("a&#13;&#10;b")
                          << QVariant("a\r\nb");
    // References may be decimal or hexadecimal, with x or X, and may have leading zeros. U+1F600
    // does not fit in one UTF-16 unit and has to become a surrogate pair.
    QTest::newRow("referências") << QByteArray(R"(fieldtype="string" WIDTH="20")")
                                 << QByteArray("&#65;&#x42;&#X43;&#231;&#x1F600;&#0092;")
                                 << QVariant("ABCç😀\\");
    QTest::newRow("escapes") << QByteArray(R"(fieldtype="string" WIDTH="20")")
                             << QByteArray("&lt;&gt;&amp;&quot;&apos;") << QVariant("<>&\"'");
    // References are resolved before the value is converted: "&#52;" is the digit 4, so the number
    // is 42.
    QTest::newRow("referência em número")
        << QByteArray(R"(fieldtype="i4")") << QByteArray("&#52;2") << QVariant(42LL);
    // An empty attribute in an integer column reads as null, not as 0; in a text column it stays
    // an empty text.
    QTest::newRow("número vazio") << QByteArray(R"(fieldtype="i4")") << QByteArray("") << QVariant();
}

void TstPacoteDados::valorLido()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, texto);
    QFETCH(QVariant, valor);
    const TabelaMemoria t = lerPacoteBytes(pacoteX(field, "<ROW X=\"" + texto + "\"/>"));
    QCOMPARE(t.valor(0, 0), valor);
}

void TstPacoteDados::tiposLidos()
{
    const QByteArray pacote = conteudo(fixture("tipos.xml"));
    const TabelaMemoria t = lerPacoteBytes(pacote);
    struct Esperado {
        const char *nome;
        TipoCampo tipo;
        const char *tipoPacote;
        int largura;
        QVariant valor;
    };
    using T = TipoCampo;
    // One entry for each FIELD of the fixture, in its order; the loop below uses the same index
    // for both. The last member is the value in the first row.
    const Esperado esperados[] = {
        {"S", T::Texto, "string", 10, QString("abc")},
        {"VALOR (R$)", T::Texto, "string", 8, QString("1,5")},
        {"SU", T::Texto, "string.uni", 10, QString("中文")},
        {"FX", T::TextoFixo, "string", 5, QString("AB   ")},
        {"I1", T::Inteiro, "i1", 0, -128LL},
        {"I2", T::Inteiro, "i2", 0, 32767LL},
        {"I4", T::Inteiro, "i4", 0, -2147483648LL},
        {"I8", T::Inteiro, "i8", 0, std::numeric_limits<qlonglong>::min()},
        {"U1", T::Inteiro, "ui1", 0, 255LL},
        {"U2", T::Inteiro, "ui2", 0, 65535LL},
        {"U4", T::Inteiro, "ui4", 0, 4294967295LL},
        {"R4", T::Real, "r4", 0, 0.5},
        {"R8", T::Real, "r8", 0, -1.5e-300},
        {"B", T::Booleano, "boolean", 0, true},
        {"F", T::Decimal, "fixed", 15, QString("-1234.50")},
        {"FF", T::Decimal, "fixedFMT", 19, QString("0.0001")},
        {"D", T::Data, "date", 0, QDate(1, 1, 1)},
        {"T", T::Hora, "time", 0, QTime(0, 0)},
        {"DT", T::DataHora, "dateTime", 0, QDateTime(QDate(2017, 1, 31), QTime(14, 5, 9, 120))},
        {"SDT", T::DataHora, "SQLdateTime", 0, QDateTime(QDate(2017, 1, 31), QTime(0, 0))},
        {"SDTO", T::DataHora, "SQLdateTimeOffset", 0, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))},
        {"M", T::Memo, "bin.hex", 0, QString("linha1\nlinha2")},
        {"BI", T::Binario, "bin.hex", 0, QByteArray("\x00\xFF\x10", 3)},
    };
    // Must come before the loop: with more columns than entries, the loop would read past the end
    // of the array.
    QCOMPARE(t.quantidadeCampos(), int(std::size(esperados)));
    QCOMPARE(t.quantidade(), 3);
    for (int i = 0; i < t.quantidadeCampos(); ++i) {
        const Esperado &e = esperados[i];
        const DefCampo &d = t.campos()[i];
        QCOMPARE(d.nome, QString::fromUtf8(e.nome));
        QCOMPARE(int(d.tipo), int(e.tipo));
        QCOMPARE(d.tipoPacote, QString::fromUtf8(e.tipoPacote));
        QCOMPARE(d.largura, e.largura);
        QCOMPARE(t.valor(0, i), e.valor);
        QVERIFY(t.nulo(1, i)); // no attribute, no value
    }
    QVERIFY(t.campos()[0].somenteLeitura && t.campos()[0].obrigatorio && t.campos()[0].oculto &&
            t.campos()[0].ligacao);
    // Indexes 14 and 22 are the columns F and BI of the list above, and they shift if a column is
    // added before them.
    QCOMPARE(t.campos()[14].decimais, 2);
    QCOMPARE(t.campos()[22].subtipo, QStringLiteral("Binary"));
    // An empty attribute is an empty text, not a null.
    QVERIFY(!t.nulo(2, 0));
    QCOMPARE(t.valor(2, "B"), QVariant(false));
    // The type names read are written back: the same bytes.
    QCOMPARE(gerarPacote(t, FormaPacote::XmlUtf8), pacote);
    semente(QStringLiteral("tipos.xml"), pacote);
    semente(QStringLiteral("tipos_ansi.xml"), gerarPacote(t, FormaPacote::XmlAnsi));
    semente(QStringLiteral("tipos.bin"), gerarPacote(t, FormaPacote::Binario));
}

// Mato Grosso moved its clocks forward at midnight: 15/10/2017 00:00 never happened there as local time.
void TstPacoteDados::dataHoraSaltadaPeloHorarioDeVerao()
{
    // The result is null when the variable is not set and merely empty when it is set to nothing,
    // so the state can be put back exactly as it was.
    const QByteArray tz = qgetenv("TZ");
    qputenv("TZ", "America/Cuiaba");
    // Makes the C library take up the new TZ value; the same call is repeated after the old value
    // is restored.
    tzset();
    // The first row falls on the skipped midnight; the second, at 23:00 the day before, is an
    // ordinary time for comparison.
    const QByteArray pacote =
        pacoteX(R"(fieldtype="dateTime")", R"(<ROW X="20171015"/><ROW X="20171014T23:00:00000"/>)");
    const TabelaMemoria t = lerPacoteBytes(pacote);
    // Everything that depends on the zone is computed here, before TZ is restored, and compared
    // only afterwards. A failed QCOMPARE leaves the slot at once and would otherwise carry the
    // changed zone into the following tests.
    const QDateTime dt = t.valor(0, 0).toDateTime();
    const QByteArray escrito = gerarPacote(t, FormaPacote::XmlUtf8);
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    tzset();
    QCOMPARE(dt.date(), QDate(2017, 10, 15));
    // Midnight has to come back as written in the packet, not moved on to 01:00 as a valid local
    // time.
    QCOMPARE(dt.time(), QTime(0, 0));
    QCOMPARE(escrito, pacote);
}

void TstPacoteDados::tabelaAninhada()
{
    // The ITENS column has its own FIELDS, and its rows stand as child elements inside the ROW
    // rather than in an attribute.
    const QByteArray pacote =
        kCabecalhoUtf8 +
        R"(<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="A" fieldtype="i4"/>)"
        R"(<FIELD attrname="ITENS" fieldtype="nested"><FIELDS><FIELD attrname="X" fieldtype="i4"/>)"
        R"(</FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA>)"
        R"(<ROW A="1"><ITENS><ROWITENS X="5"/><ROWITENS X="6"/></ITENS></ROW><ROW A="2"/>)"
        R"(</ROWDATA></DATAPACKET>)";
    semente(QStringLiteral("aninhada.xml"), pacote);
    const TabelaMemoria t = lerPacoteBytes(pacote);
    QCOMPARE(t.quantidadeCampos(), 2);
    // The nested table is not taken apart: the column becomes a binary one whose value is the
    // element's XML text as it stood in the packet. A row without the element has a null there.
    QCOMPARE(int(t.campos()[1].tipo), int(TipoCampo::Binario));
    QCOMPARE(t.campos()[1].tipoPacote, QStringLiteral("nested"));
    QCOMPARE(t.valor(0, 1).toByteArray(), QByteArray(R"(<ITENS><ROWITENS X="5"/><ROWITENS X="6"/></ITENS>)"));
    QVERIFY(t.nulo(1, 1));
    // The XML forms cannot carry it back; the binary form keeps it whole.
    const QString erro = erroDe([&] { gerarPacote(t, FormaPacote::XmlUtf8); });
    // The refusal has to name the column that cannot be written.
    QVERIFY2(erro.contains(QStringLiteral("ITENS")), qPrintable(erro));
    compararTabelas(t, lerPacoteBytes(gerarPacote(t, FormaPacote::Binario)), true);
}

void TstPacoteDados::tabelaGrande()
{
    TabelaMemoria t = tabelaLonga(20000);
    QByteArray esperado =
        kCabecalhoUtf8 +
        R"(<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="T" fieldtype="string" WIDTH="30"/>)"
        R"(<FIELD attrname="N" fieldtype="i4"/><FIELD attrname="R" fieldtype="r8"/></FIELDS><PARAMS/>)"
        R"(</METADATA><ROWDATA>)";
    // R is null in every row and therefore has no attribute. Building the expected text row by row
    // also shows that the blocks written by several threads are joined in order.
    for (int i = 0; i < 20000; ++i)
        esperado += QStringLiteral("<ROW T=\"linha ç&amp;%1\" N=\"%1\"/>").arg(i).toUtf8();
    esperado += "</ROWDATA></DATAPACKET>";
    QCOMPARE(gerarPacote(t, FormaPacote::XmlUtf8), esperado);

    // With a change log spread over the blocks: read back and written again, the same bytes.
    for (int i = 0; i < 20000; i += 997)
        t.definir(i, "N", -i);
    // Goes from the end to the start, so that a deletion does not shift the rows still to be
    // deleted.
    for (int i = 15000; i > 0; i -= 3001)
        t.excluir(i);
    t.acrescentar({QStringLiteral("nova"), 1});
    const QByteArray comLog = gerarPacote(t, FormaPacote::XmlAnsi);
    const TabelaMemoria lida = lerPacoteBytes(comLog);
    compararTabelas(t, lida, false);
    // Writing what was just read gives the same bytes, so the log survives a full turn even when
    // spread over many blocks.
    QCOMPARE(gerarPacote(lida, FormaPacote::XmlAnsi), comLog);
}

void TstPacoteDados::linhasLidasQuandoPedidas_data()
{
    QTest::addColumn<FormaPacote>("forma");
    QTest::newRow("utf8") << FormaPacote::XmlUtf8;
    QTest::newRow("ansi") << FormaPacote::XmlAnsi;
}

// A table read from an XML packet makes a row's values when they are first asked for: whatever reads them
// first (the writers, a copy, the sort, a change), they are those of the table that was written.
void TstPacoteDados::linhasLidasQuandoPedidas()
{
    QFETCH(FormaPacote, forma);
    const TabelaMemoria original = tabelaLonga(20000);
    const QByteArray pacote = gerarPacote(original, forma);

    // Written before any row is read (by the writer's threads, for the XML forms).
    const TabelaMemoria lida = lerPacoteBytes(pacote);
    QCOMPARE(gerarPacote(lida, forma), pacote);
    const QByteArray binario = gerarPacote(lida, FormaPacote::Binario);
    // A copy read from the end, then the table itself from the start, then written again.
    const TabelaMemoria copia = lida;
    // Reads every seventh row from the last one down, so rows are first asked for out of order and
    // with gaps between them.
    for (int i = 19999; i >= 0; i -= 7)
        QCOMPARE(copia.texto(i, 0), original.texto(i, 0));
    compararTabelas(original, lida, false);
    // Every row has been read by now, and the packet must still be the one made before.
    QCOMPARE(gerarPacote(lida, FormaPacote::Binario), binario);
    QCOMPARE(gerarPacote(copia, forma), pacote);

    // The same changes on a table just read and on the table written: a row deleted before it is read, a
    // column added, the view sorted, values changed, a row found and deleted.
    TabelaMemoria a = lerPacoteBytes(pacote);
    TabelaMemoria b = original;
    // The same steps run on a table read from a packet and on one built in memory, so any
    // difference between them comes from making the values late.
    for (TabelaMemoria *t : {&a, &b}) {
        t->excluir(20);
        t->adicionarCampo(DefCampo::inteiro("NOVO"));
        // Sorts by N, highest first, as the check for 19999 below shows. From here on the indexes
        // 3 and 10 refer to the sorted view.
        t->ordenar({"N"}, true);
        t->definir(3, "NOVO", 5);
        t->definir(10, "T", QStringLiteral("mudada"));
        t->excluir(t->localizar("T", QStringLiteral("linha ç&12345")));
    }
    // 20,000 rows less the two deleted.
    QCOMPARE(a.quantidade(), 19998);
    QCOMPARE(a.texto(0, "N"), QStringLiteral("19999"));
    QVERIFY(a.valor(0, "NOVO").isNull());
    QCOMPARE(a.localizar("N", 19990), b.localizar("N", 19990));
    QCOMPARE(gerarPacote(a, forma), gerarPacote(b, forma));
    // Undoing the changes must bring back the original values, also for the row deleted before
    // anything had read it.
    a.cancelarAlteracoes();
    b.cancelarAlteracoes();
    compararTabelas(b, a, false);
}

// Bytes lent to the reader (QByteArray::fromRawData) may go once it returns: rows read later do not use them.
void TstPacoteDados::bytesEmprestados()
{
    const QByteArray pacote = gerarPacote(tabelaPequena(), FormaPacote::XmlUtf8);
    // The vector holds a copy of its own, and fromRawData only points into it without copying.
    std::vector<char> emprestados(pacote.begin(), pacote.end());
    const TabelaMemoria t = lerPacoteBytes(QByteArray::fromRawData(emprestados.data(), pacote.size()));
    // Overwrites the lent bytes while the vector is still alive. A row that still pointed there
    // would read letters x, and the comparison would fail without any access to freed memory.
    std::fill(emprestados.begin(), emprestados.end(), 'x');
    compararTabelas(tabelaPequena(), t, false);
}

void TstPacoteDados::idaEVolta_data()
{
    QTest::addColumn<FormaPacote>("forma");
    QTest::newRow("utf8") << FormaPacote::XmlUtf8;
    QTest::newRow("ansi") << FormaPacote::XmlAnsi;
    QTest::newRow("binario") << FormaPacote::Binario;
}

void TstPacoteDados::idaEVolta()
{
    QFETCH(FormaPacote, forma);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("TABELA.XML"));
    const TabelaMemoria t = tabelaCompleta();
    // One altered row, one deleted and one new, from tabelaCompleta.
    QVERIFY(t.alteracoesPendentes() == 3);
    salvarPacote(t, arquivo, forma);
    const QByteArray bytes = conteudo(arquivo);
    QCOMPARE(bytes, gerarPacote(t, forma));
    // The first 64 bytes have to be enough to tell which form a file has.
    QCOMPARE(reconhecerForma(bytes.left(64)), std::optional<FormaPacote>(forma));
    semente(QStringLiteral("completa_%1").arg(QTest::currentDataTag()), bytes);

    const TabelaMemoria lida = lerPacote(arquivo);
    const bool binario = forma == FormaPacote::Binario;
    // The XML forms replace the control character with a blank, so the expected table is built
    // again with a blank in its place. The binary form is compared with the original, type names
    // included.
    compararTabelas(binario ? t : tabelaCompleta(QLatin1Char(' ')), lida, binario);
    QCOMPARE(lida.quantidade(), t.quantidade());
    // Writing the table just read gives the same file again, so nothing is lost or reordered on
    // the way.
    QCOMPARE(gerarPacote(lida, forma), bytes);

    // Merged, the same table goes without RowState and with empty PARAMS.
    TabelaMemoria mesclada = t;
    mesclada.mesclarAlteracoes();
    const QByteArray semLog = gerarPacote(mesclada, forma);
    if (forma != FormaPacote::Binario) {
        QVERIFY(bytes.contains("RowState=") && bytes.contains("CHANGE_LOG="));
        QVERIFY(!semLog.contains("RowState=") && semLog.contains("<PARAMS/>"));
    }
    semente(QStringLiteral("mesclada_%1").arg(QTest::currentDataTag()), semLog);
    TabelaMemoria esperada = binario ? t : tabelaCompleta(QLatin1Char(' '));
    esperada.mesclarAlteracoes();
    compararTabelas(esperada, lerPacoteBytes(semLog), binario);
}

void TstPacoteDados::registroDeAlteracoes()
{
    // A small case to follow by hand: B changes from 2 to 20, C is deleted and D is added, which
    // makes three entries in the log.
    TabelaMemoria t({DefCampo::texto("COD", 5), DefCampo::inteiro("N")});
    t.acrescentar({"A", 1});
    t.acrescentar({"B", 2});
    t.acrescentar({"C", 3});
    t.mesclarAlteracoes();
    t.definir(1, "N", 20);
    t.excluir(2);
    t.acrescentar({"D", 4});
    const QByteArray comLog = conteudo(fixture("com_log.xml"));
    QCOMPARE(gerarPacote(t, FormaPacote::XmlUtf8), comLog);
    TabelaMemoria mesclada = t;
    mesclada.mesclarAlteracoes();
    QCOMPARE(gerarPacote(mesclada, FormaPacote::XmlUtf8), conteudo(fixture("mesclado.xml")));

    // Read back: the current rows, with the log kept for the next write.
    TabelaMemoria lida = lerPacoteBytes(comLog);
    QCOMPARE(lida.quantidade(), 3);
    QCOMPARE(lida.alteracoesPendentes(), 3);
    // Each visible row as one text, code and number together. C is deleted and so missing from the
    // view, although the packet still holds it.
    const QStringList atuais{lida.texto(0, "COD") + lida.texto(0, "N"),
                             lida.texto(1, "COD") + lida.texto(1, "N"),
                             lida.texto(2, "COD") + lida.texto(2, "N")};
    QCOMPARE(atuais, QStringList({"A1", "B20", "D4"}));
    // Has to come before the changes are cancelled below, which drops the log.
    QCOMPARE(gerarPacote(lida, FormaPacote::XmlUtf8), comLog);
    semente(QStringLiteral("com_log.xml"), comLog);
    semente(QStringLiteral("com_log.bin"), gerarPacote(lida, FormaPacote::Binario));
    lida.cancelarAlteracoes();
    // Still three rows, but others: D is gone, C is back and B has its 2 again.
    QCOMPARE(lida.quantidade(), 3);
    QCOMPARE(lida.texto(1, "N"), QStringLiteral("2"));
    QCOMPARE(lida.texto(2, "COD"), QStringLiteral("C"));
}

void TstPacoteDados::registroRecusado_data()
{
    // CHANGE_LOG is a list of triples: a row number counted from 1, the number of the row with its
    // original or 0, and a state. The rows carry their own RowState, and the two have to agree.
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QByteArray>("linhas");
    QTest::addColumn<QString>("trecho");
    QTest::newRow("RowState desconhecido")
        << QByteArray("<PARAMS/>") << QByteArray(R"(<ROW RowState="3" X="1"/>)") << "\"3\"";
    QTest::newRow("RowState não numérico")
        << QByteArray("<PARAMS/>") << QByteArray(R"(<ROW RowState="x"/>)") << "\"x\"";
    QTest::newRow("estado desconhecido no log")
        << QByteArray(R"(<PARAMS CHANGE_LOG="1 0 16"/>)") << QByteArray(R"(<ROW X="1"/>)") << "16";
    // Two numbers do not make a triple.
    QTest::newRow("log incompleto") << QByteArray(R"(<PARAMS CHANGE_LOG="1 0"/>)")
                                    << QByteArray(R"(<ROW X="1"/>)") << "trios";
    QTest::newRow("linha inexistente")
        << QByteArray(R"(<PARAMS CHANGE_LOG="9 0 4"/>)") << QByteArray(R"(<ROW X="1"/>)") << "9";
    // A row marked as altered needs a log entry that leads to its original; here PARAMS is empty.
    QTest::newRow("alterada sem log")
        << QByteArray("<PARAMS/>") << QByteArray(R"(<ROW RowState="1" X="1"/><ROW RowState="8" X="2"/>)")
        << "8";
    // The log says that row 2 was altered and that row 1 is its original, but row 1 does not carry
    // RowState 1.
    QTest::newRow("original errada") << QByteArray(R"(<PARAMS CHANGE_LOG="2 1 8"/>)")
                                     << QByteArray(R"(<ROW X="1"/><ROW RowState="8" X="2"/>)")
                                     << "RowState 1";
    // The reverse case: a row marked as an original that no altered row refers to.
    QTest::newRow("original sem alteração")
        << QByteArray("<PARAMS/>") << QByteArray(R"(<ROW RowState="1" X="1"/>)") << "original";
    // For the same row the log says 4 and the ROW says 2.
    QTest::newRow("estados divergentes") << QByteArray(R"(<PARAMS CHANGE_LOG="1 0 4"/>)")
                                         << QByteArray(R"(<ROW RowState="2" X="1"/>)") << "RowState 2";
}

void TstPacoteDados::registroRecusado()
{
    QFETCH(QByteArray, params);
    QFETCH(QByteArray, linhas);
    QFETCH(QString, trecho);
    // The second argument is the name to be used in messages. Nothing is opened under it, but the
    // error has to mention it.
    const QString erro =
        erroDe([&] { lerPacoteBytes(pacoteX(R"(fieldtype="i4")", linhas, params), "LOG_ERROS.XML"); });
    QVERIFY2(erro.contains(trecho) && erro.contains("LOG_ERROS.XML"), qPrintable(erro));
}

void TstPacoteDados::reconhecimento_data()
{
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<int>("forma"); // -1: none
    QTest::newRow("utf8") << kCabecalhoUtf8 << int(FormaPacote::XmlUtf8);
    // An XML declaration that names no encoding means the Windows-1252 form.
    QTest::newRow("ansi") << QByteArray(R"(<?xml version="1.0" standalone="yes"?>  <DATAPACKET)")
                          << int(FormaPacote::XmlAnsi);
    QTest::newRow("utf8 minúsculo") << QByteArray(R"(<?xml version='1.0' encoding='utf-8'?>)")
                                    << int(FormaPacote::XmlUtf8);
    // The byte order mark decides for UTF-8 even though the declaration names no encoding.
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>") << int(FormaPacote::XmlUtf8);
    QTest::newRow("binário") << QByteArray("\x96\x19\xE0\xBD\x01\x00\x03\x00", 8)
                             << int(FormaPacote::Binario);
    // The first four bytes alone do not settle it: with another version after them, or with
    // nothing after them, the form is not recognized.
    QTest::newRow("binário versão 4") << QByteArray("\x96\x19\xE0\xBD\x04\x00\x00\x00", 8) << -1;
    QTest::newRow("binário curto") << QByteArray("\x96\x19\xE0\xBD", 4) << -1;
    QTest::newRow("outra codificação") << QByteArray(R"(<?xml version="1.0" encoding="UTF-16"?>)") << -1;
    QTest::newRow("sem declaração") << QByteArray("<DATAPACKET Version=\"2.0\">") << -1;
    // XML allows nothing before the declaration, not even a blank.
    QTest::newRow("espaço antes") << QByteArray(" <?xml version=\"1.0\"?>") << -1;
    // Without the closing "?>" an encoding could still follow, so no form can be chosen yet.
    QTest::newRow("declaração incompleta") << QByteArray("<?xml version=\"1.0\"") << -1;
    QTest::newRow("vazio") << QByteArray() << -1;
    QTest::newRow("texto") << QByteArray("REGISTRO;VALOR\r\n") << -1;
}

void TstPacoteDados::reconhecimento()
{
    QFETCH(QByteArray, inicio);
    QFETCH(int, forma);
    const auto r = reconhecerForma(inicio);
    QCOMPARE(r.has_value() ? int(*r) : -1, forma);
}

void TstPacoteDados::entradaRuim_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QString>("trecho");
    const QByteArray i4 = R"(fieldtype="i4")";
    QTest::newRow("vazio") << QByteArray() << "não é um pacote";
    QTest::newRow("lixo") << QByteArray("\x00\x01garbage", 9) << "não é um pacote";
    QTest::newRow("só declaração") << kCabecalhoUtf8 << "termina antes";
    QTest::newRow("sem METADATA") << kCabecalhoUtf8 + "<DATAPACKET Version=\"2.0\"></DATAPACKET>"
                                  << "METADATA";
    QTest::newRow("sem FIELDS") << kCabecalhoUtf8 + "<DATAPACKET><METADATA><PARAMS/></METADATA></DATAPACKET>"
                                << "FIELDS";
    QTest::newRow("outra raiz") << kCabecalhoUtf8 + "<html></html>"
                                << "DATAPACKET";
    // A DOCTYPE is refused as such, so entities declared by a document never come into use; any
    // named reference beyond the five of XML is an error, as the next row shows.
    QTest::newRow("DOCTYPE") << QByteArray(
                                    R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e "z">]><DATAPACKET/>)")
                             << "DOCTYPE";
    QTest::newRow("entidade") << pacoteX(i4, R"(<ROW X="&e;"/>)") << "&e;";
    // D800 is half of a surrogate pair and no character by itself.
    QTest::newRow("referência substituta") << pacoteX(i4, R"(<ROW X="&#xD800;"/>)") << "&#xD800;";
    // 1114112 is 0x110000, one more than the last Unicode code point.
    QTest::newRow("referência grande") << pacoteX(i4, R"(<ROW X="&#1114112;"/>)") << "&#1114112;";
    QTest::newRow("referência vazia") << pacoteX(i4, R"(<ROW X="&#;"/>)") << "&#;";
    QTest::newRow("& solto") << pacoteX(i4, R"(<ROW X="a & b"/>)") << "&";
    QTest::newRow("tipo desconhecido") << pacoteX(R"(fieldtype="money")", "") << "money";
    QTest::newRow("inteiro inválido") << pacoteX(i4, R"(<ROW X="12a"/>)") << "12a";
    // Twenty digits do not fit in a 64-bit integer; the value is refused and not clipped.
    QTest::newRow("inteiro grande") << pacoteX(i4, R"(<ROW X="99999999999999999999"/>)")
                                    << "99999999999999999999";
    // The month would be 13.
    QTest::newRow("data inválida") << pacoteX(R"(fieldtype="date")", R"(<ROW X="20171301"/>)") << "20171301";
    QTest::newRow("hora inválida") << pacoteX(R"(fieldtype="time")", R"(<ROW X="24:00:00000"/>)")
                                   << "24:00:00000";
    QTest::newRow("real infinito") << pacoteX(R"(fieldtype="r8")", R"(<ROW X="inf"/>)") << "inf";
    QTest::newRow("booleano") << pacoteX(R"(fieldtype="boolean")", R"(<ROW X="sim"/>)") << "sim";
    // Two hexadecimal digits make a byte, so an odd number of them is an error.
    QTest::newRow("hex ímpar") << pacoteX(R"(fieldtype="bin.hex")", R"(<ROW X="ABC"/>)") << "ABC";
    QTest::newRow("atributo repetido") << pacoteX(i4, R"(<ROW X="1" X="2"/>)") << "repetido";
    QTest::newRow("< no valor") << pacoteX(i4, R"(<ROW X="<"/>)") << "<";
    QTest::newRow("sem aspas") << pacoteX(i4, R"(<ROW X=1/>)") << "aspas";
    // The ROW is still open when ROWDATA closes.
    QTest::newRow("fechamento trocado") << pacoteX(i4, R"(<ROW X="1"></ROWDATA>)") << "ROWDATA";
    QTest::newRow("texto solto") << pacoteX(i4, R"(<ROW X="1"/>texto)") << "texto";
    QTest::newRow("depois do fim") << pacoteX(i4, "") + "<x/>"
                                   << "depois";
    // The first column is X and the second x: names that differ only in case count as repeated.
    QTest::newRow("campo repetido") << pacoteX(R"(fieldtype="i4"/><FIELD attrname="x" fieldtype="i4")", "")
                                    << "repetido";
    QTest::newRow("CDATA") << pacoteX(i4, "<![CDATA[x]]>") << "CDATA";
    QTest::newRow("binário de outra versão")
        << QByteArray("\x96\x19\xE0\xBD\x02\x00\x00\x00", 8) << "versão 2.0";
    // A single byte after the end of a complete binary packet is enough for a refusal.
    QTest::newRow("binário com sobra") << gerarPacote(tabelaPequena(), FormaPacote::Binario) + "x"
                                       << "a mais";
    // A value longer than its field is neither kept whole nor cut: the file does not hold it.
    const QByteArray largura2 = R"(fieldtype="string" WIDTH="2")";
    QTest::newRow("texto além da largura") << pacoteX(largura2, R"(<ROW X="16777"/>)")
                                           << "valor \"16777\" com 5 caracteres no campo X, de largura 2";
    // The length is counted after references are resolved: "a&amp;b" is three characters, not
    // seven.
    QTest::newRow("além da largura por referência")
        << pacoteX(largura2, R"(<ROW X="a&amp;b"/>)") << "com 3 caracteres no campo X, de largura 2";
    // WIDTH 4 in string.uni means two characters, and the message states that halved width.
    QTest::newRow("string.uni além da largura")
        << pacoteX(R"(fieldtype="string.uni" WIDTH="4")", R"(<ROW X="abc"/>)")
        << "com 3 caracteres no campo X, de largura 2";
    QTest::newRow("texto fixo além da largura")
        << pacoteX(R"(fieldtype="string" SUBTYPE="FixedChar" WIDTH="3")", R"(<ROW X="abcd"/>)")
        << "de largura 3";
    {
        TabelaMemoria t({DefCampo::texto(QStringLiteral("X"), 5)});
        t.acrescentar({QStringLiteral("16777")});
        t.mesclarAlteracoes();
        // A table cannot be asked to write a value wider than its column, so the packet is made
        // with width 5 and its bytes are changed afterwards.
        QByteArray b = gerarPacote(t, FormaPacote::Binario);
        const QByteArray campo("\x01\x00\x00\x00X\x00\x01\x05\x00\x00\x00", 11);
        // Looks for the description of column X in the packet. Its byte at offset 7 is the width,
        // and changing it from 5 to 2 leaves a five-character value in a two-character field. If
        // the pattern is not found, the packet stays good and this row fails, since no error is
        // raised.
        const qsizetype i = b.indexOf(campo);
        if (i >= 0)
            b[i + 7] = '\x02';
        QTest::newRow("binário além da largura") << b << "com 5 caracteres no campo X, de largura 2";
    }
    // XML has no NUL character.
    QTest::newRow("byte nulo no valor")
        << pacoteX(largura2, QByteArray("<ROW X=\"1\0\"/>", 12)) << "byte nulo";
    // The length is given because QByteArray would otherwise end the literal at its first NUL.
    QTest::newRow("byte nulo entre elementos")
        << pacoteX(R"(fieldtype="i4")", QByteArray("<ROW X=\"1\"/>\0", 13)) << "byte nulo";
}

void TstPacoteDados::entradaRuim()
{
    QFETCH(QByteArray, dados);
    QFETCH(QString, trecho);
    // The path is used only to name the packet in the message, which shows it with the separators
    // of the platform.
    const QString erro = erroDe([&] { lerPacoteBytes(dados, "/pasta/ARQ.XML"); });
    QVERIFY2(erro.contains(trecho) && erro.contains(QDir::toNativeSeparators("/pasta/ARQ.XML")),
             qPrintable(erro));
}

// Values that fill their field exactly are read as they are; the width counts characters, not bytes.
void TstPacoteDados::larguraNoLimite_data()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QString>("valor");
    QTest::newRow("string") << pacoteX(R"(fieldtype="string" WIDTH="2")", R"(<ROW X="16"/>)") << "16";
    // Four bytes but two characters, so the value just fits.
    QTest::newRow("acentos em UTF-8")
        << pacoteX(R"(fieldtype="string" WIDTH="2")", "<ROW X=\"\xC3\xA7\xC3\xA3\"/>")
        << QStringLiteral("çã");
    QTest::newRow("string.uni") << pacoteX(R"(fieldtype="string.uni" WIDTH="4")", R"(<ROW X="ab"/>)") << "ab";
    // Without WIDTH there is no limit to check.
    QTest::newRow("sem WIDTH") << pacoteX(R"(fieldtype="string")", R"(<ROW X="16777"/>)") << "16777";
    // A memo is not held to its WIDTH, even when the packet states one.
    QTest::newRow("memo") << pacoteX(R"(fieldtype="bin.hex" SUBTYPE="Text" WIDTH="1")",
                                     R"(<ROW X="texto longo"/>)")
                          << "texto longo";
}

void TstPacoteDados::larguraNoLimite()
{
    QFETCH(QByteArray, dados);
    QFETCH(QString, valor);
    const TabelaMemoria t = lerPacoteBytes(dados);
    QCOMPARE(t.texto(0, QStringLiteral("X")), valor);
}

void TstPacoteDados::pacoteCortado_data()
{
    QTest::addColumn<QByteArray>("pacote");
    QTest::newRow("utf8") << conteudo(fixture("pequeno_utf8.xml"));
    QTest::newRow("ansi") << conteudo(fixture("pequeno_ansi.xml"));
    QTest::newRow("tipos") << conteudo(fixture("tipos.xml"));
    QTest::newRow("log") << conteudo(fixture("com_log.xml"));
    // The binary packets are made from the XML fixtures at run time, so they follow the current
    // writer and need no stored files.
    QTest::newRow("binario tipos") << gerarPacote(lerPacote(fixture("tipos.xml")), FormaPacote::Binario);
    QTest::newRow("binario log") << gerarPacote(lerPacote(fixture("com_log.xml")), FormaPacote::Binario);
}

// A packet cut short at any byte is refused whole.
void TstPacoteDados::pacoteCortado()
{
    QFETCH(QByteArray, pacote);
    // The whole packet has to be readable first. Otherwise every shorter piece would be refused
    // for some other reason and the loop would prove nothing.
    lerPacoteBytes(pacote);
    // Tries each length from 0 to one byte short of the end. The time taken grows with the square
    // of the size, so only small packets belong in this table.
    for (qsizetype n = 0; n < pacote.size(); ++n) {
        const QString erro = erroDe([&] { lerPacoteBytes(pacote.left(n)); });
        QVERIFY2(!erro.isEmpty(), qPrintable(QStringLiteral("cortado em %1 foi aceito").arg(n)));
    }
}

void TstPacoteDados::pacotesRuins()
{
    // The cases are whatever files the folder holds; a new bad packet is covered as soon as it is
    // put there.
    const QDir pasta(aplicTeste("/pacotes_ruins"));
    const QStringList arquivos = pasta.entryList(QDir::Files);
    // A missing or empty folder would make the loop pass without testing anything.
    QVERIFY(!arquivos.isEmpty());
    for (const QString &a : arquivos) {
        const QString erro = erroDe([&] { lerPacote(pasta.filePath(a)); });
        // The message must name the file; when reading succeeds the text is empty and the check
        // fails too.
        QVERIFY2(erro.contains(a), qPrintable(a + QStringLiteral(": ") + erro));
    }
}

void TstPacoteDados::gravacaoFalha_data()
{
    QTest::addColumn<QString>("caso");
    // The case name steers the test below. What follows "nome:" is used as the name of an added
    // column.
    QTest::newRow("pasta inexistente") << "pasta";
    QTest::newRow("alvo é pasta") << "alvo";
    QTest::newRow("valor impossível") << "valor";
    QTest::newRow("valor impossível em tabela grande") << "valor grande";
    QTest::newRow("nome de campo impossível") << "nome";
    // Names that are no XML names would make every ROW malformed.
    QTest::newRow("nome começa com dígito") << "nome:1A";
    QTest::newRow("nome com +") << "nome:A+B";
    QTest::newRow("nome com dois-pontos") << "nome:A:B";
    QTest::newRow("nome com FFFF") << QStringLiteral("nome:A\uFFFF");
    QTest::newRow("nome com controle") << QStringLiteral("nome:A\x01");
}

void TstPacoteDados::gravacaoFalha()
{
    QFETCH(QString, caso);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("ARQ.XML"));
    // A good packet already stands under the target name, so that the test can tell whether a
    // failed save damages it.
    const QByteArray antigo = gerarPacote(tabelaPequena(), FormaPacote::XmlUtf8);
    {
        // The inner block closes the file, and so writes out its buffer, before the saves begin.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    TabelaMemoria t = caso == "valor grande" ? tabelaLonga(30000) : tabelaPequena();
    if (caso == "valor grande") // fails in a block written by another thread, after many were written
        t.definir(25000, "R", std::numeric_limits<double>::infinity());
    QString alvo = arquivo;
    if (caso == "pasta")
        alvo = pasta.filePath(QStringLiteral("nao_existe/ARQ.XML"));
    if (caso == "alvo") {
        // The target exists but is a folder, so no file can take its place.
        alvo = pasta.filePath(QStringLiteral("SUB"));
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("SUB")));
    }
    // NaN has no text in the packet, and it stands in the last row, after rows that can be
    // written.
    if (caso == "valor") // a value that fails after part of the file was written
        t.acrescentar({QStringLiteral("x"), 1, std::numeric_limits<double>::quiet_NaN()});
    if (caso == "nome")
        t.adicionarCampo(DefCampo::texto("A\"B", 5));
    // Skips the five characters of "nome:" and keeps the rest as the column name.
    if (caso.startsWith(QLatin1String("nome:")))
        t.adicionarCampo(DefCampo::texto(caso.mid(5), 5));
    for (const FormaPacote forma : {FormaPacote::XmlUtf8, FormaPacote::XmlAnsi}) {
        const QString erro = erroDe([&] { salvarPacote(t, alvo, forma); });
        QVERIFY2(!erro.isEmpty() && erro.contains(QDir::toNativeSeparators(alvo)), qPrintable(erro));
        // After a failed save the old file is intact to the last byte, and the next line checks
        // that no partial file is left beside it.
        QCOMPARE(conteudo(arquivo), antigo);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ARQ.XML")});
    }
}

// What the court's loader and any other XML parser must accept: every packet the writer makes, whatever
// its texts hold, parses without error with a strict parser, and both readers give the texts back with a
// blank in place of each character XML cannot hold.
void TstPacoteDados::xmlEstrito_data()
{
    QTest::addColumn<FormaPacote>("forma");
    QTest::newRow("utf8") << FormaPacote::XmlUtf8;
    QTest::newRow("ansi") << FormaPacote::XmlAnsi;
}

void TstPacoteDados::xmlEstrito()
{
    QFETCH(FormaPacote, forma);
    TabelaMemoria t({DefCampo::texto("NOME", 40), DefCampo::memo("OBS"), DefCampo::textoFixo("FIXO", 6),
                     DefCampo::inteiro("N")});
    QStringList textos;
    // All 32 control characters from 0 to 0x1F, including the three that XML allows.
    for (char16_t c = 0; c < 0x20; ++c) // every control character, between letters
        textos << QStringLiteral("a") + QChar(c) + QStringLiteral("b");
    // A high half before the x and a low half after it stay unpaired. U+0081 and DEL look like
    // control characters but are legal in XML.
    textos << QStringLiteral("\uFFFE\uFFFF") << QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDFFF)
           << QStringLiteral("😀\u0081\x7F") << QStringLiteral("<&>\"'\\");
    // The doubled text puts the low half right before the high half, an order that does not form a
    // pair, so both still count as forbidden.
    for (const QString &x : textos)
        t.acrescentar({x, x + x, x.left(6), 1});
    t.mesclarAlteracoes();

    const QByteArray bytes = gerarPacote(t, forma);
    // The parser gets text already decoded. The Windows-1252 form names no encoding in its
    // declaration, and from raw bytes a parser would take it for UTF-8.
    QXmlStreamReader xml(forma == FormaPacote::XmlAnsi ? QString(QStringDecoder("windows-1252").decode(bytes))
                                                         : QString::fromUtf8(bytes));
    int linhas = 0;
    QStringList lidosPeloParser;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("ROW")) {
            ++linhas;
            lidosPeloParser << xml.attributes().value(QLatin1String("NOME")).toString();
        }
    }
    // An error also ends the loop above, so it has to be asked for here; otherwise a broken packet
    // would just look short.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(linhas, int(textos.size()));

    // The writer says how many it replaced, whole or a block of rows at a time: the pipeline warns about
    // them only when there were any.
    qsizetype esperadosTrocados = 0;
    // Counts with the same function on the same three text columns; N holds numbers and cannot add
    // to the total.
    for (int r = 0; r < t.quantidade(); ++r)
        for (const char *c : {"NOME", "OBS", "FIXO"}) {
            QString v = t.texto(r, c);
            esperadosTrocados += CaracteresXml::substituirProibidos(v);
        }
    QVERIFY(esperadosTrocados > 0);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // Starts at a value that is no possible count, so a save that leaves it untouched is noticed.
    qsizetype trocados = -1;
    salvarPacote(t, pasta.filePath(QStringLiteral("A.XML")), forma, nullptr, &trocados);
    QCOMPARE(trocados, esperadosTrocados);
    QCOMPARE(conteudo(pasta.filePath(QStringLiteral("A.XML"))), bytes);
    {
        GravacaoEmPartes g(t, pasta.filePath(QStringLiteral("B.XML")), forma);
        // The count returned is that of this part alone, as the clean part appended next gives 0.
        QCOMPARE(g.acrescentar(t), esperadosTrocados);
        TabelaMemoria limpa(t.campos());
        // Tab, carriage return and line feed are written as references and do not count as
        // replaced characters.
        limpa.acrescentar({QStringLiteral("a\tb\r\n"), QStringLiteral("ç"), QStringLiteral("x"), 2});
        QCOMPARE(g.acrescentar(limpa), qsizetype(0));
        g.cancelar();
    }
    salvarPacote(tabelaPequena(), pasta.filePath(QStringLiteral("C.XML")), forma, nullptr, &trocados);
    // The variable still held the earlier count, so this also shows that it is set when nothing
    // was replaced.
    QCOMPARE(trocados, qsizetype(0));

    const TabelaMemoria lida = lerPacoteBytes(bytes);
    for (int r = 0; r < textos.size(); ++r) {
        QString esperado = textos[r];
        CaracteresXml::substituirProibidos(esperado);
        // Replacing unit by unit keeps the length, so a text that fits its column still fits after
        // the change.
        QCOMPARE(esperado.size(), textos[r].size()); // one blank per unit: the width stays
        QCOMPARE(lida.texto(r, "NOME"), esperado);
        QCOMPARE(lida.texto(r, "OBS"), esperado + esperado);
        QCOMPARE(lida.texto(r, "FIXO"), esperado.left(6));
        QCOMPARE(lidosPeloParser[r], esperado); // tab, line feed and carriage return come back as references

    }
}

void TstPacoteDados::byteProibido_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("posicao");
    const QByteArray longo(40, 'x');
    // clang-format off
    QTest::newRow("vazio") << QByteArray() << -1;
    QTest::newRow("texto comum") << QByteArray("<ROW X=\"ORÇAMENTÁRIO\"/>") << -1;
    QTest::newRow("tab, LF e CR são XML") << QByteArray("a\tb\nc\rd") << -1;
    // The last three bytes are U+FFFF in UTF-8, yet the answer is -1: this check looks for control
    // bytes only, and the writer has to deal with the other characters earlier.
    QTest::newRow("bytes altos") << QByteArray("\x80\xFF\xEF\xBF\xBF") << -1;
    QTest::newRow("nulo") << QByteArray("ab\0c", 4) << 2;
    // Forty letters come first, so the byte sits at index 40, past the first blocks of 16.
    QTest::newRow("SOH no bloco de 16") << longo + QByteArray("\x01") + longo << 40;
    QTest::newRow("US no fim") << longo + QByteArray("\x1F") << 40;
    // A legal tab in a block must not end the search or hide the forbidden byte further on: 1 + 40
    // = 41.
    QTest::newRow("tab no bloco, ESC depois") << QByteArray("\t") + longo + QByteArray("\x1B") << 41;
    QTest::newRow("tab no bloco, nada mais") << longo + QByteArray("\t") + longo << -1;
    QTest::newRow("num bloco adiante") << longo + longo + longo + QByteArray("\x01") + longo << 120;
    // The tab and the forbidden byte lie in different 64-byte blocks: 1 + 40 + 40 = 81.
    QTest::newRow("tab num bloco, ESC no seguinte") << QByteArray("\t") + longo + longo + QByteArray("\x1B") + longo << 81;
    QTest::newRow("DEL não é controle proibido") << longo + longo + QByteArray("\x7F") << -1;
    // clang-format on
}

void TstPacoteDados::byteProibido()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, posicao);
    QCOMPARE(int(PacoteXmlGravacao::byteProibido(bytes.constData(), bytes.size())), posicao);
}

// The scans that look at many units or bytes at a time must see a character XML cannot hold wherever it is:
// the search for one (eight UTF-16 units at a time), the writer's copy of plain runs (eight at a time) and
// the last check of the bytes on their way to disk (64 at a time). Each such character goes at every
// position from the first to past the second 64-byte block, in a text long enough that it always falls in a
// whole block and never in the tail looked at one by one. The filler is plain ASCII, which the writer copies
// in blocks, or "ç", whose bytes (two in UTF-8, one in Windows-1252) are high bytes the disk check must not
// take for control characters.
constexpr int kTextoLongo = 200;

void TstPacoteDados::proibidoEmCadaPosicao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<FormaPacote>("forma");
    // The values sit at the edges of the forbidden ranges: 0x08 and 0x0B enclose tab and line
    // feed, 0x0C and 0x0E enclose carriage return, 0x1F is the last control character, and the
    // surrogates are the first and last of each half.
    const struct {
        const char *nome;
        char16_t c;
    } proibidos[] = {{"NUL", 0x00},       {"SOH", 0x01},       {"BS", 0x08},        {"VT", 0x0B},
                     {"FF", 0x0C},        {"SO", 0x0E},        {"US", 0x1F},        {"D800 só", 0xD800},
                     {"DBFF só", 0xDBFF}, {"DC00 só", 0xDC00}, {"DFFF só", 0xDFFF}, {"FFFE", 0xFFFE},
                     {"FFFF", 0xFFFF}};
    const std::pair<FormaPacote, const char *> formas[] = {{FormaPacote::XmlUtf8, "utf8"},
                                                           {FormaPacote::XmlAnsi, "ansi"}};
    // Two fillers, 13 characters, two forms and 131 positions make 6812 rows. The last position,
    // 130, lies beyond the second block of 64 and still has 69 units after it.
    for (const char16_t enchimento : {u'a', u'ç'})
        for (const auto &p : proibidos)
            for (const auto &[forma, nomeForma] : formas)
                for (int i = 0; i <= 130; ++i) {
                    QString t(kTextoLongo, QChar(enchimento));
                    t[i] = QChar(p.c);
                    QTest::addRow("%s em %d, %s, entre %s", p.nome, i, nomeForma,
                                  enchimento == u'a' ? "ASCII" : "ç")
                        << t << i << forma;
                }
}

void TstPacoteDados::proibidoEmCadaPosicao()
{
    QFETCH(QString, texto);
    QFETCH(int, posicao);
    QFETCH(FormaPacote, forma);
    const bool ansi = forma == FormaPacote::XmlAnsi;
    // Encodes with Qt's own codecs, so the expected bytes do not come from the writer under test.
    auto codificar = [ansi](const QString &s) {
        return ansi ? QByteArray(QStringEncoder("windows-1252").encode(s)) : s.toUtf8();
    };
    QString esperado = texto;
    // Exactly one unit changes; the rest of the text and its length stay the same.
    esperado[posicao] = CaracteresXml::kSubstituto;

    QCOMPARE(int(CaracteresXml::primeiroProibido(texto)), posicao);
    QString trocado = texto;
    QCOMPARE(int(CaracteresXml::substituirProibidos(trocado)), 1);
    QCOMPARE(trocado, esperado);

    // The writer puts a blank in its place and counts it; the packet passes the disk check.
    TabelaMemoria t({DefCampo::texto("X", kTextoLongo)});
    t.acrescentar({texto});
    t.mesclarAlteracoes();
    // Writes to a buffer rather than through gerarPacote, because the buffer also holds the number
    // of replaced characters.
    BufferSaida b;
    PacoteXmlGravacao::gravar(t, ansi, b);
    QCOMPARE(int(b.caracteresTrocados), 1);
    const QByteArray pacote = b.tomarDados();
    // The complete row is searched for, so a shifted, lost or doubled character anywhere in the
    // 200 is noticed.
    const QByteArray linha = "<ROW X=\"" + codificar(esperado) + "\"/>";
    QVERIFY2(pacote.contains(linha), pacote.constData());
    QCOMPARE(int(PacoteXmlGravacao::byteProibido(pacote.constData(), pacote.size())), -1);

    // A control character that reached the bytes raw is found by the disk check where it is.
    if (texto.at(posicao).unicode() < 0x20) {
        // Positions in bytes and in characters differ: with "ç" in UTF-8, a control character at
        // index 10 is byte 20. The expected place is therefore the length of the encoded text
        // before it. Surrogates, U+FFFE and U+FFFF stay out of this check, which sees only bytes
        // below 0x20.
        const QByteArray cru = codificar(texto);
        QCOMPARE(int(PacoteXmlGravacao::byteProibido(cru.constData(), cru.size())),
                 int(codificar(texto.left(posicao)).size()));
    }
}

} // namespace

QTEST_GUILESS_MAIN(TstPacoteDados)
#include "tst_pacotedados.moc"
