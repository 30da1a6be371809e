// Regras sem tela dos cadastros de leis, conselhos e previdência: o número de lei lido das tabelas do
// orçamento, a lista de naturezas da tabela do Tribunal, a importação sobre a tabela em memória (repetidas,
// de outra entidade, sem data, textos que não são número) e cada descrição ligada à sua cadeia.
#include "CadastrosConselhos.h"
#include "CadastrosLeis.h"
#include "CadastrosPrevidencia.h"
#include "CadeiaDados.h"
#include "TabelaMemoria.h"

#include <QTest>

#include <optional>

// This macro specialises a Qt template, so it has to stand at global scope, ahead of the anonymous
// namespace and of the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Builds a fresh table for each call, holding one law of entity 2: number 300, year 2015. The row
// gives three values for seven columns; the other four stay null, which importacao relies on when
// it checks that the import leaves this row as it was.
TabelaMemoria tabelaLeis()
{
    TabelaMemoria t(
        {DefCampo::inteiro(QStringLiteral("EMPRESA")), DefCampo::inteiro(QStringLiteral("LEI_NUMERO")),
         DefCampo::inteiro(QStringLiteral("LEI_ANO")), DefCampo::texto(QStringLiteral("ESFERA"), 15),
         DefCampo::texto(QStringLiteral("NATUREZA"), 30), DefCampo::data(QStringLiteral("DATAAPROVACAO")),
         DefCampo::texto(QStringLiteral("LEI_ALTERA"), 1)});
    t.acrescentar({2, 300, 2015});
    t.mesclarAlteracoes();
    return t;
}

// Flattens each row to one string, with the values in column order and joined by a bar, so a whole
// table compares in one QCOMPARE. A null is written as <null>, which keeps it apart from an empty
// text.
QStringList linhas(const TabelaMemoria &t)
{
    QStringList l;
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList v;
        for (int c = 0; c < t.campos().size(); ++c)
            v << (t.nulo(i, c) ? QStringLiteral("<null>") : t.texto(i, c));
        l << v.join(QLatin1Char('|'));
    }
    return l;
}

class TstCadastrosLeis : public QObject
{
    Q_OBJECT

  private slots:
    // With ateBarra the number is what stands before the slash, so "812/2016" gives 812; without
    // it the whole text has to be a number, and the same text gives an empty optional. Empty means
    // "not a number" and is distinct from 0.
    void numeroDaLei_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ateBarra");
        QTest::addColumn<std::optional<int>>("numero");
        // clang-format off
        QTest::newRow("inteiro")          << "21"        << false << std::optional<int>(21);
        QTest::newRow("com brancos")      << " 21 "      << true  << std::optional<int>(21);
        QTest::newRow("número/ano")       << "812/2016"  << true  << std::optional<int>(812);
        QTest::newRow("barra no decreto") << "812/2016"  << false << std::optional<int>();
        // The part before the slash is "LC 5". The digit is not picked out of it: one letter is
        // enough to leave the law without a number.
        QTest::newRow("complementar")     << "LC 5/2017" << true  << std::optional<int>();
        QTest::newRow("vazio")            << ""          << true  << std::optional<int>();
        // The slash is found, but nothing stands before it, so there is no number to read and the
        // year is not taken in its place.
        QTest::newRow("só barra")         << "/2017"     << true  << std::optional<int>();
        // clang-format on
    }
    void numeroDaLei()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ateBarra);
        QFETCH(std::optional<int>, numero);
        QCOMPARE(numeroLeiImportada(texto, ateBarra), numero);
    }

    // The rows go in as 12, 1, 5 and have to come out by code. Each item is the code padded to two
    // digits, a hyphen and the description, cut to 30 characters in total.
    void naturezasOrdenadas()
    {
        TabelaMemoria n({DefCampo::inteiro(QStringLiteral("NLEI_CODIGO")),
                         DefCampo::texto(QStringLiteral("NLEI_DESCRICAO"), 100)});
        n.acrescentar({12, QStringLiteral("LEI ORÇAMENTÁRIA ANUAL")});
        n.acrescentar({1, QStringLiteral("LEI ORGÂNICA DO MUNICÍPIO E SUAS EMENDAS")});
        n.acrescentar({5, QStringLiteral("OUTROS")});
        QStringList textos;
        for (const ItemLista &i : itensNaturezaLei(n))
            textos << i.texto;
        QCOMPARE(textos,
                 QStringList({"01-LEI ORGÂNICA DO MUNICÍPIO E", "05-OUTROS", "12-LEI ORÇAMENTÁRIA ANUAL"}));
        // The first description is cut: "01-" takes 3 characters and leaves 27, which end at the
        // "E" of "MUNICÍPIO E". The size counts QString characters, so an accented letter is one,
        // and it matches the width of NATUREZA in tabelaLeis.
        QCOMPARE(textos[0].size(), 30);
    }

    // Uma lei já cadastrada (de qualquer entidade) ou já acrescentada não entra de novo; um texto que não é
    // número fica de fora e é listado; sem data, o ano é 0.
    void importacao()
    {
        TabelaMemoria leis = tabelaLeis();
        // The order matters, since an earlier source can make a later one a repeat. The first adds
        // law 100 of 2017, so the third, the same number and year from another table, is skipped.
        // The last repeats law 300 of 2015, which entity 2 already has.
        const QList<LeiOrcamento> fontes{
            {1, QStringLiteral("100/2017"), QDate(2017, 2, 15), QStringLiteral("PPA_CADASTRO")},
            {1, QStringLiteral("LC 5/2017"), QDate(2017, 1, 1), QStringLiteral("PPA_CADASTRO")},
            {1, QStringLiteral("100"), QDate(2017, 3, 1), QStringLiteral("CADDECRETO")},
            {1, QStringLiteral("21/2016"), QDate(2016, 12, 20), QStringLiteral("CADDECRETO")},
            {1, QStringLiteral("812/2016"), QDate(), QStringLiteral("PARAMORC")},
            {1, QStringLiteral("300"), QDate(2015, 5, 5), QStringLiteral("TABUNIDADE")}};
        const ImportacaoLeis r = importarLeis(fontes, leis);
        // Laws 100 and 812 are the two. Repeats appear neither in this count nor in the ignored
        // list.
        QCOMPARE(r.acrescentadas, 2);
        // "21/2016" is left out because a CADDECRETO number is read whole, while "100/2017" from
        // PPA_CADASTRO is read up to the slash. Each entry keeps the original text and its source
        // table, in the order of the sources.
        QCOMPARE(r.ignoradas, QStringList({"LC 5/2017 (PPA_CADASTRO)", "21/2016 (CADDECRETO)"}));
        // The new rows get fixed values for the sphere, the nature and LEI_ALTERA. Law 812 came
        // without a date: its year is 0 and its date null, although its text ends in 2016.
        QCOMPARE(linhas(leis), QStringList({"2|300|2015|<null>|<null>|<null>|<null>",
                                            "1|100|2017|3-Municipal|5-Outros|15/02/2017|N",
                                            "1|812|0|3-Municipal|5-Outros|<null>|N"}));
        // A second run over the same table finds both new laws, including the one stored with year
        // 0, so importing again adds nothing.
        QCOMPARE(importarLeis(fontes, leis).acrescentadas, 0);
    }

    // Cada descrição nomeia uma cadeia do módulo de dados que grava a tabela do cadastro, com a mesma regra
    // de chave.
    void descricoesECadeias_data()
    {
        QTest::addColumn<QString>("cadeia");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("primeiraMensagem");
        // Builds one row per description, named after its class. The message is that of the first
        // field, so a description needs at least one field and the entity has to come first.
        const auto linha = [](const DescricaoCadastro &d, const char *tabela) {
            QTest::newRow(qPrintable(d.classe))
                << d.cadeia << QString::fromLatin1(tabela) << d.mensagemObrigatorio(d.campos.first());
            // The policy is compared while the rows are built, because the row itself carries only
            // texts. A mismatch leaves just this lambda, so the descriptions after it still get
            // their rows.
            QCOMPARE(politicaDaCadeia(*descricaoCadeia(d.cadeia)), d.chave);
        };
        linha(descricaoLeiManual(), "TCEMT_LEI");
        linha(descricaoConselho(), "TCEMT_CONSMUNIC");
        linha(descricaoConselhoMembro(), "TCEMT_CONSMEMBRO");
        linha(descricaoConselhoReuniao(), "TCEMT_CONSREUNIAO");
        linha(descricaoPrevBeneficio(), "TCEMT_PREVBENEFICIO");
        linha(descricaoPrevContribuicao(), "TCEMT_PREVCONTRIBUICAO");
        linha(descricaoPrevDespesa(), "TCEMT_PREVDESPESA");
        linha(descricaoPrevFolha(), "TCEMT_PREVFOLHA");
        linha(descricaoPrevRecurso(), "TCEMT_PREVRECURSO");
    }
    void descricoesECadeias()
    {
        QFETCH(QString, cadeia);
        QFETCH(QString, tabela);
        QFETCH(QString, primeiraMensagem);
        const DescricaoCadeia *c = descricaoCadeia(cadeia);
        // An unknown chain name gives a null pointer; the test stops here, before the next line
        // reads through it.
        QVERIFY(c);
        QCOMPARE(c->tabelaAtualizacao, tabela);
        QCOMPARE(primeiraMensagem, QStringLiteral("Campo Entidade Obrigatório!!!"));
    }
};

} // namespace

// The test runs on a core application without a window system. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstCadastrosLeis)
#include "tst_cadastrosleis.moc"
