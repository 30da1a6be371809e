/*
 * Checks the text filter language of in-memory tables. ExpressaoFiltro::compilar turns a text into
 * a filter for a given table, definirFiltro applies it, and the rows still visible are read back.
 * The filtra rows run over the same five-row table, so an expectation is just the list of CODIGO
 * values that remain. recusa covers texts that must raise ErroAplicacao with a position,
 * casaPadrao tests the LIKE matcher on its own, and a random run checks that no other exception
 * gets out. Tests that need a table build their own.
 */
#include "ErroAplicacao.h"
#include "ExpressaoFiltro.h"
#include "TabelaMemoria.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Five rows that hit the conversions: integers, exact decimals, floats, dates, nulls, a quote and case.
TabelaMemoria tabela()
{
    // Rows below give their values by position in this column order, so a column added in the
    // middle shifts them all.
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("CODIGO")), DefCampo::texto(QStringLiteral("NOME"), 30),
                     DefCampo::decimal(QStringLiteral("VALOR"), 15, 2),
                     DefCampo::real(QStringLiteral("TAXA")), DefCampo::data(QStringLiteral("DATA")),
                     DefCampo::texto(QStringLiteral("Nome Longo"), 10)});
    t.acrescentar(
        {1, QStringLiteral("ANA"), QStringLiteral("10.50"), 0.1, QDate(2017, 1, 31), QStringLiteral("x")});
    t.acrescentar({2, QStringLiteral("bruno"), QStringLiteral("-3.25"), 2.5, QDate(2017, 2, 1), QVariant()});
    // CODIGO 3 has no VALOR, TAXA or DATA and CODIGO 20 has no NOME; the expectations about nulls
    // rest on these two rows.
    t.acrescentar({3, QStringLiteral("D'AGUA"), QVariant(), QVariant(), QVariant(), QStringLiteral("y")});
    t.acrescentar(
        {10, QStringLiteral("ANA MARIA"), QStringLiteral("1000"), 100.0, QDate(2016, 12, 31), QVariant()});
    t.acrescentar({20, QVariant(), QStringLiteral("0"), 0.0, QDate(2017, 1, 1), QStringLiteral("x")});
    t.mesclarAlteracoes();
    return t;
}

// The CODIGO of the rows the filter keeps, in order.
QString codigos(TabelaMemoria &t, const QString &filtro)
{
    // While the filter is set, quantidade and texto see just the rows that pass, so index i counts
    // visible rows.
    t.definirFiltro(ExpressaoFiltro::compilar(filtro, t));
    QStringList r;
    for (int i = 0; i < t.quantidade(); ++i)
        r << t.texto(i, QStringLiteral("CODIGO"));
    // Leaves the table unfiltered for the caller.
    t.limparFiltro();
    return r.join(QLatin1Char(','));
}

class TstExpressaoFiltro : public QObject
{
    Q_OBJECT

  private slots:
    void filtra_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("igual texto") << "NOME = 'ANA'"
                                     << "1";
        // Column names and keywords ignore case, but compared texts do not: 'Bruno' does not find
        // "bruno" unless UPPER or lower is applied.
        QTest::newRow("nome sem caixa") << "nome = 'ANA'"
                                        << "1";
        QTest::newRow("palavras sem caixa") << "codigo = 1 or Codigo = 2"
                                            << "1,2";
        QTest::newRow("texto respeita caixa") << "NOME = 'Bruno'"
                                              << "";
        QTest::newRow("upper") << "UPPER(NOME) = 'BRUNO'"
                               << "2";
        QTest::newRow("lower") << "lower(NOME) like 'ana%'"
                               << "1,10";
        // Two apostrophes inside a literal stand for one, as in SQL.
        QTest::newRow("apostrofo dobrado") << "NOME = 'D''AGUA'"
                                           << "3";
        // CODIGO 20 has a null NOME. Comparing null gives neither true nor false, so the row is
        // left out even for "different".
        QTest::newRow("diferente exclui nulos") << "NOME <> 'ANA'"
                                                << "2,3,10";
        QTest::newRow("diferente !=") << "CODIGO != 1"
                                      << "2,3,10,20";
        // Compared as texts, "10" and "20" would also come before "3".
        QTest::newRow("inteiro numerico, nao texto") << "CODIGO < 3"
                                                     << "1,2";
        QTest::newRow("maior igual") << "CODIGO >= 10"
                                     << "10,20";
        QTest::newRow("menor igual") << "CODIGO <= 2"
                                     << "1,2";
        QTest::newRow("maior") << "CODIGO > 2"
                               << "3,10,20";
        // Stored as "10.50"; the comparison is by value, not by the digits written.
        QTest::newRow("decimal exato") << "VALOR = 10.5"
                                       << "1";
        QTest::newRow("decimal negativo") << "VALOR < -3"
                                          << "2";
        // A quoted text against a decimal column is read as a number, with a comma accepted as the
        // decimal mark.
        QTest::newRow("decimal com texto virgula") << "VALOR = '10,50'"
                                                   << "1";
        QTest::newRow("real como digitado") << "TAXA = 0.1"
                                            << "1";
        QTest::newRow("real inteiro") << "TAXA = 100"
                                      << "10";
        QTest::newRow("data dd/mm/aaaa") << "DATA = '31/01/2017'"
                                         << "1";
        // CODIGO 10 is dated one day earlier, and CODIGO 3 has no date, so both drop out.
        QTest::newRow("data iso") << "DATA >= '2017-01-01'"
                                  << "1,2,20";
        QTest::newRow("like percent") << "NOME LIKE 'ANA%'"
                                      << "1,10";
        QTest::newRow("like sublinhado") << "NOME LIKE '_RUNO'"
                                         << "";
        QTest::newRow("like sublinhado caixa") << "NOME LIKE '_runo'"
                                               << "2";
        // Case counts in LIKE: "bruno" has no capital A. The null NOME matches neither LIKE nor
        // NOT LIKE.
        QTest::newRow("not like") << "NOME NOT LIKE '%A%'"
                                  << "2";
        // LIKE on an integer column works on the number's text, so "1" and "10" both match.
        QTest::newRow("like em numero") << "CODIGO LIKE '1%'"
                                        << "1,10";
        QTest::newRow("is null") << "VALOR IS NULL"
                                 << "3";
        QTest::newRow("is not null") << "NOME IS NOT NULL"
                                     << "1,2,3,10";
        // NOT of an unknown result is still unknown, so CODIGO 20 does not come back when the
        // comparison is negated.
        QTest::newRow("not de nulo nao e verdade") << "NOT (NOME = 'ANA')"
                                                   << "2,3,10";
        // AND binds tighter than OR. Grouped the other way, as (1 or 2) and NOME = 'X', no row
        // would be left.
        QTest::newRow("precedencia and antes de or") << "CODIGO = 1 OR CODIGO = 2 AND NOME = 'X'"
                                                     << "1";
        QTest::newRow("parenteses") << "(CODIGO = 1 OR CODIGO = 2) AND NOME = 'ANA'"
                                    << "1";
        QTest::newRow("not not") << "NOT NOT CODIGO = 1"
                                 << "1";
        QTest::newRow("colchetes") << "[Nome Longo] = 'x'"
                                   << "1,20";
        QTest::newRow("quebra de linha") << "CODIGO = 1\r\nOR\nCODIGO = 20"
                                         << "1,20";
        // Keywords and a parenthesis inside quotes are plain text: the filter compiles and simply
        // finds nothing.
        QTest::newRow("texto com palavras chave") << "NOME = 'AND OR ('"
                                                  << "";
        QTest::newRow("constante verdadeira") << "TRUE"
                                              << "1,2,3,10,20";
        // A text that is no number matches no row; it is not an error.
        QTest::newRow("texto nao numerico contra numero") << "CODIGO = 'abc'"
                                                          << "";
        QTest::newRow("trim") << "TRIM(NOME) = 'ANA'"
                              << "1";
    }
    void filtra()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, esperado);
        TabelaMemoria t = tabela();
        QCOMPARE(codigos(t, filtro), esperado);
    }

    // Every fault names its position (1-based) in the message and never touches the table.
    void recusa_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("trecho");
        // When the text runs out, the position is one past its end: three blanks give 4, and
        // "CODIGO =" gives 9.
        QTest::newRow("vazio") << "   "
                               << "posição 4: o filtro está vazio";
        // An unclosed literal is reported where it opens, at position 8, not where the text ends.
        QTest::newRow("texto sem fim") << "NOME = 'ANA"
                                       << "posição 8: texto sem o apóstrofo";
        QTest::newRow("coluna desconhecida") << "CODIGO = 1 AND XPTO = 2"
                                             << "posição 16: a coluna \"XPTO\" não existe";
        QTest::newRow("parentese sem fim") << "(CODIGO = 1"
                                           << "posição 12: esperado \")\" e o filtro terminou";
        QTest::newRow("parentese a mais") << "CODIGO = 1)"
                                          << "posição 11: texto inesperado \")\"";
        QTest::newRow("operador sem lado") << "CODIGO ="
                                           << "posição 9: o filtro terminou";
        // A lone column is a value, not a condition, and the message points to where that value
        // starts.
        QTest::newRow("sem condicao") << "CODIGO"
                                      << "posição 1: esperada uma condição";
        QTest::newRow("and com valor") << "CODIGO = 1 AND 5"
                                       << "posição 16: esperada uma condição";
        QTest::newRow("caractere estranho") << "CODIGO # 1"
                                            << "posição 8: caractere inesperado \"#\"";
        QTest::newRow("is sem null") << "NOME IS 1"
                                     << "posição 9: esperado NULL";
        QTest::newRow("not sem like") << "NOME NOT = 1"
                                      << "posição 10: esperado LIKE";
        QTest::newRow("palavra no lugar de valor") << "CODIGO = AND"
                                                   << "posição 10: esperado um valor";
        // The position is that of the letter that spoils the number, 11, and not of its first
        // digit, 10.
        QTest::newRow("numero mal formado") << "CODIGO = 1a"
                                            << "posição 11: número mal formado";
        QTest::newRow("colchete sem fim") << "[Nome Longo = 1"
                                          << "posição 1: nome de coluna sem";
        // Five hundred nested parentheses must end in an ordinary refusal; unlimited recursion
        // could exhaust the stack.
        QTest::newRow("aninhado demais")
            << QString(500, QLatin1Char('(')) + "CODIGO = 1" + QString(500, QLatin1Char(')')) << "aninhados";
        QTest::newRow("menos sem numero") << "CODIGO = -NOME"
                                          << "posição 11: esperado um número";
    }
    void recusa()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, trecho);
        TabelaMemoria t = tabela();
        try {
            ExpressaoFiltro::compilar(filtro, t);
            QFAIL("o filtro deveria ser recusado");
        } catch (const ErroAplicacao &e) {
            QVERIFY2(e.mensagem().startsWith(QStringLiteral("Filtro inválido na posição")),
                     qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(trecho), qPrintable(e.mensagem()));
        }
        // A refused text leaves all five rows visible, so no half-made filter was applied.
        QCOMPARE(t.quantidade(), 5);
    }

    void casaPadrao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("casa");
        QTest::newRow("vazio com %") << ""
                                     << "%" << true;
        QTest::newRow("vazio") << ""
                               << "" << true;
        QTest::newRow("vazio com _") << ""
                                     << "_" << false;
        QTest::newRow("meio") << "ABCDEF"
                              << "%CD%" << true;
        // The first X is followed by "BXC", too long for "_". The matcher has to go back and let
        // "%" take more, up to the second X.
        QTest::newRow("volta atras") << "AXBXC"
                                     << "%X_" << true;
        // The pattern has to cover the whole text; matching its beginning is not enough.
        QTest::newRow("inteiro exato") << "ABC"
                                       << "AB" << false;
        // There is no "c" to find, so plain backtracking would try a huge number of ways to split
        // the letters among the "%" signs.
        QTest::newRow("varios %") << "aaaaaaaaaaaaaaaaaaaaaaaab"
                                  << "%a%a%a%a%a%a%c" << false;
        QTest::newRow("sufixo") << "ARQ.XML"
                                << "%.XML" << true;
    }
    void casaPadrao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, padrao);
        QFETCH(bool, casa);
        QCOMPARE(ExpressaoFiltro::casaPadrao(texto, padrao), casa);
    }

    // Random texts built from the language's own pieces: each either compiles and evaluates on every row
    // or is refused with ErroAplicacao; nothing else may happen.
    void textosAleatoriosNuncaQuebram()
    {
        // The pieces include an unpaired apostrophe and brackets, so many texts are broken in the
        // lexer as well as in the grammar.
        static const QStringList pecas = {"CODIGO", "NOME", "VALOR", "TAXA", "DATA", "[Nome Longo]",
                                          "AND",    "OR",   "NOT",   "LIKE", "IS",   "NULL",
                                          "UPPER",  "(",    ")",     "=",    "<>",   "<",
                                          ">=",     "'A%'", "'",     "''",   "1",    "-2.5",
                                          ".5",     "TRUE", "[",     "]",    "#",    " ",
                                          "\n",     "é",    "%",     "_",    ",",    "!="};
        // A fixed seed repeats the same texts on every run, so a failure can be reproduced.
        QRandomGenerator gerador(20170131);
        TabelaMemoria t = tabela();
        int aceitos = 0;
        for (int i = 0; i < 5000; ++i) {
            QString s;
            // The upper bound is exclusive: 1 to 13 pieces.
            const int n = int(gerador.bounded(1, 14));
            for (int k = 0; k < n; ++k) {
                s += pecas[int(gerador.bounded(int(pecas.size())))];
                // A blank follows about half the time; otherwise pieces run together, as "<" and
                // "=" into "<=".
                if (gerador.bounded(2))
                    s += QLatin1Char(' ');
            }
            // Every fifth text is replaced by 3 to 39 characters from U+0001 to U+02FF.
            if (i % 5 == 0) { // plain noise too
                s.clear();
                for (int k = 0; k < n * 3; ++k)
                    s += QChar(char16_t(gerador.bounded(1, 0x300)));
            }
            try {
                t.definirFiltro(ExpressaoFiltro::compilar(s, t));
                (void)t.quantidade();
                // Reached only when both compiling and evaluating went through. An exception of
                // another type is not caught below and fails the test.
                ++aceitos;
            } catch (const ErroAplicacao &) {
            }
            t.limparFiltro();
        }
        // Without this check the loop would also pass if every text were refused.
        QVERIFY(aceitos > 0); // the generator does reach valid filters
        QCOMPARE(t.quantidade(), 5);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstExpressaoFiltro)
#include "tst_expressaofiltro.moc"
