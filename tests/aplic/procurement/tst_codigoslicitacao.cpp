// As regras comuns dos arquivos de licitação: modalidade, chave do processo e da comissão, listas de
// códigos, número do lote; e, sobre o banco, o agrupamento dos itens da carga e a busca do lote de cada
// linha.
#include "CodigosLicitacao.h"
#include "ExecutorGerador.h"
#include "FixturaLicitacao.h"
#include "TextosGerador.h"

#include <QTest>

using namespace fixturaLicitacao;

namespace {

// Checks the rules at two levels. Modality, keys, lists and lot numbers are computed from the
// arguments alone, while the grouping and the lot search read rows from a database. Those two
// build a fresh ExecutorGerador for each data row, confirm that it is ready, create Geradores on
// it and load the rows with preparar before calling the rule. What they compare is the returned
// value plus what the rule leaves behind, in the context or in the log.
class TstCodigosLicitacao : public QObject
{
    Q_OBJECT

  private slots:
    void modalidade_data();
    void modalidade();
    void chaves_data();
    void chaves();
    void lista_data();
    void lista();
    void numeroLote_data();
    void numeroLote();
    void agrupamento_data();
    void agrupamento();
    void lote_data();
    void lote();
};

void TstCodigosLicitacao::modalidade_data()
{
    QTest::addColumn<QVariant>("especie");
    QTest::addColumn<QString>("licit");
    QTest::addColumn<QString>("codigo");
    // A null species is what makes the rule look at the modality text; most rows below use it for
    // that reason.
    const QVariant semEspecie = nulo();
    // clang-format off
    QTest::newRow("espécie do Tribunal") << QVariant("5") << "OBRA CONVITE" << "05";
    // Only null falls back to the text. An empty species is taken as a code and padded to 00,
    // although the same text with a null species gives 02.
    QTest::newRow("espécie vazia, não nula") << QVariant("") << "OBRA CONVITE" << "00";
    QTest::newRow("convite de material") << semEspecie << "MAT / SERV - CONVITE" << "01";
    QTest::newRow("convite de obra") << semEspecie << "OBRA CONVITE" << "02";
    QTest::newRow("tomada de material") << semEspecie << "MAT / SERV - TOMADA" << "03";
    QTest::newRow("tomada de obra") << semEspecie << "OBRA TOMADA" << "04";
    QTest::newRow("concorrência de material") << semEspecie << "MAT / SERV - CONCORRENCIA" << "05";
    QTest::newRow("concorrência de obra") << semEspecie << "OBRA CONCORRENCIA" << "06";
    // Auction, waiver and non-requirement match by how the text starts, so words after it do not
    // matter, unlike the invitation rows, which need the whole text.
    QTest::newRow("leilão pelo começo") << semEspecie << "LEILÃO DE BENS" << "07";
    QTest::newRow("dispensa pelo começo") << semEspecie << "DISPENSA POR VALOR" << "08";
    QTest::newRow("inexigibilidade pelo começo") << semEspecie << "INEXIGIBILIDADE" << "09";
    QTest::newRow("pregão presencial") << semEspecie << "PREGÃO PRESENCIAL" << "12";
    QTest::newRow("pregão eletrônico") << semEspecie << "PREGÃO ELETRÔNICO" << "13";
    // The comparison respects accents: without the tilde the text matches nothing and falls to 08,
    // the code that a waiver also gets. An 08 therefore does not prove that the text was
    // recognised.
    QTest::newRow("pregão sem acento: outro") << semEspecie << "PREGAO PRESENCIAL" << "08";
    QTest::newRow("texto inteiro, caixa inclusa") << semEspecie << "obra convite" << "08";
    // A single extra word breaks the whole-text match, so 02 becomes 08.
    QTest::newRow("texto a mais") << semEspecie << "OBRA CONVITE 2" << "08";
    QTest::newRow("sem modalidade") << semEspecie << "" << "08";
    // clang-format on
}

void TstCodigosLicitacao::modalidade()
{
    QFETCH(QVariant, especie);
    QFETCH(QString, licit);
    QFETCH(QString, codigo);
    QCOMPARE(CodigosLicitacao::codigoModalidade(especie, licit), codigo);
}

void TstCodigosLicitacao::chaves_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("portaria");
    QTest::addColumn<QString>("licitacao");
    QTest::addColumn<QString>("comissao");
    // clang-format off
    QTest::newRow("processo 123, portaria 007") << "123" << "007" << "00000000123/2017" << "00000000007/2017";
    // Leading zeros carry no weight: 000012 gives the same key as 12 in the next row, and 7 the
    // same as 007.
    QTest::newRow("portaria 7 dá a mesma chave que 007") << "000012" << "7" << "00000000012/2017" << "00000000007/2017";
    // Digits are gathered from the entire text, so the year written in the ordinance joins the
    // number: 15 and 2017 become 152017, and the year is then added again after the slash.
    QTest::newRow("portaria com texto: só os dígitos") << "12" << "Port. 15/2017" << "00000000012/2017" << "00000152017/2017";
    QTest::newRow("portaria s/n: onze zeros") << "" << "s/n" << "00000000000/2017" << "00000000000/2017";
    // The key holds eleven digits, so the twelfth from the right is lost: 123456789012 becomes
    // 23456789012. Two ordinances that differ only in that digit share a key.
    QTest::newRow("portaria de 12 dígitos: os 11 últimos") << "12345678901" << "123456789012" << "12345678901/2017" << "23456789012/2017";
    // clang-format on
}

void TstCodigosLicitacao::chaves()
{
    QFETCH(QString, numero);
    QFETCH(QString, portaria);
    QFETCH(QString, licitacao);
    QFETCH(QString, comissao);
    QCOMPARE(CodigosLicitacao::numeroLicitacao(numero, QStringLiteral("2017")), licitacao);
    QCOMPARE(CodigosLicitacao::chaveComissao(portaria, QStringLiteral("2017")), comissao);
}

void TstCodigosLicitacao::lista_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<bool>("achado");
    // clang-format off
    QTest::newRow("na lista") << "14" << "07,14,20,21" << true;
    QTest::newRow("fora da lista") << "12" << "07,14,20,21" << false;
    QTest::newRow("situação de um dígito") << "2" << "1,2" << true;
    // An empty code must be refused explicitly in a text search, since an empty string is
    // contained in any text.
    QTest::newRow("vazio em lugar nenhum") << "" << "1,2" << false;
    // clang-format on
}

void TstCodigosLicitacao::lista()
{
    QFETCH(QString, codigo);
    QFETCH(QString, lista);
    QFETCH(bool, achado);
    QCOMPARE(CodigosLicitacao::naLista(codigo, lista), achado);
}

void TstCodigosLicitacao::numeroLote_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qlonglong>("numero"); // -1: não é número de lote
    // clang-format off
    QTest::newRow("007") << "007" << 7LL;
    QTest::newRow("Lote 7") << "Lote 7" << 7LL;
    // Text without digits gives 0 and not an absent value, so callers cannot tell it from a lot
    // numbered 0.
    QTest::newRow("sem dígitos") << "A" << 0LL;
    QTest::newRow("vazio") << "" << 0LL;
    // The limit is that of a signed 32-bit integer, 2147483647, although the result travels as a
    // qint64; one more, in the next row, gives no value.
    QTest::newRow("o maior inteiro") << "2147483647" << 2147483647LL;
    QTest::newRow("grande demais") << "2147483648" << -1LL;
    // The last 20 digits are 67890123456789012345, which is beyond even a 64-bit integer, so the
    // conversion has to cope with overflow and still answer with no value.
    QTest::newRow("25 dígitos: só os 20 últimos contam, ainda grande") << "1234567890123456789012345" << -1LL;
    // Cutting to the last 20 digits removes only zeros here, so the value 12 survives.
    QTest::newRow("zeros à esquerda além de 20") << "000000000000000000000000012" << 12LL;
    // clang-format on
}

void TstCodigosLicitacao::numeroLote()
{
    QFETCH(QString, texto);
    QFETCH(qlonglong, numero);
    const std::optional<qint64> n = CodigosLicitacao::numeroLote(texto);
    // An absent value is turned into -1 so that one column can express both outcomes.
    QCOMPARE(n.has_value() ? *n : -1LL, numero);
}

void TstCodigosLicitacao::agrupamento_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("agrupado");

    // These three items differ in number and in having a lot; the global cases below depend on
    // whether every item has one.
    const Linha item1 = item({});
    const Linha item2Lote = item({.item = 2, .lote = "1"});
    const Linha item1Lote = item({.lote = "1"});
    // clang-format off
    QTest::newRow("parâmetro 1, não global") << Linhas{parametroCompras("1"), licitacao({}), item1} << " - Agrupamento por Itens (NÃO Global)" << true;
    // A parameter row holding null counts as 1, but having no parameter row at all, two rows down,
    // means by item.
    QTest::newRow("parâmetro nulo conta como 1") << Linhas{parametroCompras(nulo()), licitacao({}), item1} << " - Agrupamento por Itens (NÃO Global)" << true;
    QTest::newRow("parâmetro com brancos") << Linhas{parametroCompras(" 1"), licitacao({}), item1} << " - Agrupamento por Itens (NÃO Global)" << true;
    QTest::newRow("sem parâmetro: por item") << Linhas{licitacao({}), item1} << " - Por Item" << false;
    QTest::newRow("parâmetro 2: por item") << Linhas{parametroCompras("2"), licitacao({}), item1} << " - Por Item" << false;
    // The global criterion is recognised despite the blanks around it and outweighs parameter 1.
    // One item without a lot is enough to make the whole bid not by lot, hence false.
    QTest::newRow("global com item sem lote") << Linhas{parametroCompras("1"), licitacao({.discr7 = " Menor Preco Global "}), item1, item2Lote} << " - Global (NÃO é por Lote)" << false;
    // With every item in a lot the answer is true even under parameter 2, which on its own would
    // mean by item.
    QTest::newRow("global todo em lotes") << Linhas{parametroCompras("2"), licitacao({.discr7 = "Maior Desconto Global"}), item1Lote, item2Lote} << " - Global (por Lote)" << true;
    // The test is that no item lacks a lot, so a bid with no items passes it.
    QTest::newRow("acréscimo global sem itens: todo em lotes") << Linhas{licitacao({.discr7 = "Menor Acrescimo Global"})} << " - Global (por Lote)" << true;
    QTest::newRow("caixa diferente não é global") << Linhas{licitacao({.discr7 = "MENOR PRECO GLOBAL"})} << " - Por Item" << false;
    // A primeira licitação da carga (por NUMLIC) decide por todas.
    QTest::newRow("a primeira decide") << Linhas{parametroCompras("1"), licitacao({.numlic = 2, .discr7 = "Menor Preco Global"}), licitacao({.numlic = 1})} << " - Agrupamento por Itens (NÃO Global)" << true;
    // Bid 1 comes first by NUMLIC but has another sending date, so bid 2 decides, and its item
    // without a lot gives false.
    QTest::newRow("outra data não conta") << Linhas{parametroCompras("1"), licitacao({.numlic = 1, .envio = "2017-02-01"}), licitacao({.numlic = 2, .discr7 = "Menor Preco Global"}), item({.numlic = 2})} << " - Global (NÃO é por Lote)" << false;
    // clang-format on
}

void TstCodigosLicitacao::agrupamento()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, tipo);
    QFETCH(bool, agrupado);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The call must come before the next line: it also writes LicitacaoTIPO into the context, and
    // that text is what is compared there.
    QCOMPARE(CodigosLicitacao::FazAgrupamentoItens(e.motor()), agrupado);
    QCOMPARE(e.contexto().LicitacaoTIPO, tipo);
}

void TstCodigosLicitacao::lote_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("textoLote");
    QTest::addColumn<QString>("resultado"); // PLIC_LoteItem|LOTE_NumeroLote
    QTest::addColumn<QStringList>("log");

    const QString invalido = QStringLiteral(
        "ERRO|1|Numero do Lote da Licitação Nº.: 000012017 com caracteres inválidos.|Informar somente "
        "Números no Lote nos itens em Compras > 04-Licitações > 04.03-Itens do Lote > Coluna Lote "
        "(Caso não tenha lote cadastrado, será necessário cadastrar um antes)");
    // clang-format off
    QTest::newRow("primeiro item sem lote: não é por lote") << Linhas{item({.lote = nulo()}), item({.item = 2, .lote = "3"})} << "3" << "2|0" << QStringList{};
    // Lot 0 on the first item counts as no lot. The answer is then 2 with number 0, and the text
    // "5" of the row is ignored.
    QTest::newRow("primeiro item de lote 0: não é por lote") << Linhas{item({.lote = "0"})} << "5" << "2|0" << QStringList{};
    // Only the first item decides whether the bid is by lot; item 2 without a lot changes nothing.
    // The text 007 then loses its zeros and gives 7.
    QTest::newRow("por lote: 007") << Linhas{item({.lote = "1"}), item({.item = 2})} << "007" << "1|7" << QStringList{};
    QTest::newRow("por lote: Lote 7") << Linhas{item({.lote = "1"})} << "Lote 7" << "1|7" << QStringList{};
    QTest::newRow("por lote: sem dígitos") << Linhas{item({.lote = "1"})} << "A" << "1|0" << QStringList{};
    QTest::newRow("sem itens: por lote") << Linhas{} << "2" << "1|2" << QStringList{};
    // 99999999999 exceeds the 32-bit limit, so numeroLote has no value: the flag stays 1, the
    // number is left empty and the log gains one error.
    QTest::newRow("lote grande demais: erro da linha") << Linhas{item({.lote = "1"})} << "99999999999" << "1|" << QStringList{invalido};
    // clang-format on
}

void TstCodigosLicitacao::lote()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, textoLote);
    QFETCH(QString, resultado);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // The data rows list only items, so the bid they belong to is put in front here; it is also
    // the row that the test generator's query reads.
    QVERIFY2(preparar(e, Linhas{licitacao({})} + linhas), qPrintable(e.erro()));

    // Um gerador de teste que pergunta o lote da linha da sua consulta.
    QString obtido;
    // The caller supplies the correction text, and the search reports it when the lot number is
    // invalid; it has to agree with the end of the expected log entry above.
    const CodigosLicitacao::Mensagem erroLote{1, u"Lote",
                                              u"Informar somente Números no Lote nos itens em Compras > "
                                              u"04-Licitações > 04.03-Itens do Lote > Coluna Lote (Caso "
                                              u"não tenha lote cadastrado, será necessário cadastrar um "
                                              u"antes)"};
    // The lambda captures by reference, so the lot text of the row goes in and the answer comes
    // out through obtido, which is read only after rodar returns.
    const ResultadoGerador r = e.rodar(QStringLiteral("PROC_LICIT_LOTE.XML"), [&](ContextoGeracao &c) {
        MotorGeracao &m = c.motor();
        c.motor().arquivoAtual().ArqXML = QStringLiteral("PROC_LICIT_LOTE.XML");
        // Leaving here keeps obtido empty, which fails the comparison below, so a file that could
        // not be created does not pass unnoticed.
        if (!m.CRIAR_ARQ())
            return;
        m.SQL(QStringLiteral("SELECT NUMLIC, PROCLIC FROM CADLIC"));
        CodigosLicitacao::BuscaLoteLicitacao lotes(m);
        const CodigosLicitacao::LoteLicitacao l =
            lotes.buscar(m.CdsGeral().valor(QStringLiteral("NUMLIC")),
                         m.CdsGeral().texto(QStringLiteral("PROCLIC")), textoLote, erroLote);
        obtido = l.PLIC_LoteItem + QLatin1Char('|') + l.LOTE_NumeroLote;
    });
    QCOMPARE(obtido, resultado);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosLicitacao)
#include "tst_codigoslicitacao.moc"
