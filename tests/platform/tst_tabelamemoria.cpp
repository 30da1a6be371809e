/*
 * Exercises TabelaMemoria, a table held in memory with typed columns, a log of pending changes, a
 * sorted or filtered view and a cursor. Many tests start from a new copy of the same three merged
 * rows, so none depends on what another did. Two row numberings are involved: reading, writing and
 * deleting use positions in the current view, while linhaFisica and quantidadeFisica also reach
 * rows deleted but not yet merged. Changes accumulate until mesclarAlteracoes accepts them or
 * cancelarAlteracoes undoes them.
 */
#include "ErroAplicacao.h"
#include "TabelaMemoria.h"

#include <QTest>

namespace {

// Base data for the tests. The codes go in as 3, 1, 2 so that insertion order differs from sorted
// order; "bruno" is in lower case for the searches with and without case, and one date and one
// balance are null.
TabelaMemoria tabelaPessoas()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("CODIGO")), DefCampo::texto(QStringLiteral("NOME"), 5),
                     DefCampo::data(QStringLiteral("NASC")), DefCampo::decimal(QStringLiteral("SALDO"), 15, 2)});
    t.nome = QStringLiteral("PESSOAS");
    // The balance is given with a decimal comma, the next row's with a point; both forms are
    // accepted and read back with a point.
    t.acrescentar({3, QStringLiteral("CARLA"), QDate(2000, 1, 2), QStringLiteral("10,50")});
    t.acrescentar({1, QStringLiteral("ANA"), QVariant(), QStringLiteral("-3.25")});
    t.acrescentar({2, QStringLiteral("bruno"), QDate(1999, 12, 31), QVariant()});
    // Without the merge the three rows would still count as inserted, and tests that expect to
    // start with no pending changes would begin with three.
    t.mesclarAlteracoes();
    return t;
}

class TstTabelaMemoria : public QObject
{
    Q_OBJECT

private slots:
    void campoPorNomeSemCaixa()
    {
        // Any spelling finds the field; two fields that differ only in case answer as the last of them.
        TabelaMemoria t({DefCampo::texto(QStringLiteral("Nome"), 5), DefCampo::inteiro(QStringLiteral("Qtd")),
                         DefCampo::texto(QStringLiteral("NOME"), 5)});
        QCOMPARE(t.indiceCampo(QStringLiteral("Qtd")), 1);
        QCOMPARE(t.indiceCampo(QStringLiteral("qtd")), 1);
        // Column 0 is spelled exactly like this, yet the answer is 2: an exact spelling gets no
        // preference over the last column of the same name.
        QCOMPARE(t.indiceCampo(QStringLiteral("Nome")), 2);
        QCOMPARE(t.indiceCampo(QStringLiteral("nome")), 2);
        QCOMPARE(t.indiceCampo(QStringLiteral("Outro")), -1);
        // A column added after construction must enter the name lookup too; it takes the next
        // index, 3.
        t.adicionarCampo(DefCampo::data(QStringLiteral("Nasc")));
        QCOMPARE(t.indiceCampo(QStringLiteral("NASC")), 3);
        QCOMPARE(t.indiceCampo(QStringLiteral("Nasc")), 3);
    }

    void valoresTiposENulos()
    {
        TabelaMemoria t = tabelaPessoas();
        QCOMPARE(t.quantidade(), 3);
        QCOMPARE(t.texto(0, QStringLiteral("nome")), QStringLiteral("CARLA")); // name without regard to case
        QCOMPARE(t.inteiro(0, QStringLiteral("CODIGO")), 3);
        QVERIFY(t.nulo(1, t.indiceCampo(QStringLiteral("NASC"))));
        // A null reads as empty text, so telling it from a text that is really empty takes nulo.
        QCOMPARE(t.texto(1, QStringLiteral("NASC")), QString());
        QCOMPARE(t.texto(0, QStringLiteral("NASC")), QStringLiteral("02/01/2000"));
        QCOMPARE(t.texto(0, QStringLiteral("SALDO")), QStringLiteral("10.50")); // exact text, point separator
        QCOMPARE(t.texto(1, QStringLiteral("SALDO")), QStringLiteral("-3.25"));
        // An unknown name raises an error here, while indiceCampo answers -1 for it.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, t.valor(0, QStringLiteral("NAO_HA")));
        // The rows are 0 to 2, so 3 is the first position past the end.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, t.valor(3, 0));
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, t.definir(0, QStringLiteral("CODIGO"), QStringLiteral("x1")));
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, t.definir(0, QStringLiteral("SALDO"), QStringLiteral("1.2.3")));
    }

    // A value the column cannot hold is refused on assignment, never kept to spoil a packet written later.
    void valorInvalidoRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        // Signs and separators without a digit could pass a check made character by character, so
        // they are tried alone and together.
        QTest::newRow("só o sinal") << "SALDO" << QVariant(QStringLiteral("-"));
        QTest::newRow("só o ponto") << "SALDO" << QVariant(QStringLiteral("."));
        QTest::newRow("sinal e vírgula") << "SALDO" << QVariant(QStringLiteral("+,"));
        QTest::newRow("sinal no meio") << "SALDO" << QVariant(QStringLiteral("1-2"));
        // U+0663 is an Arabic-Indic digit. Unicode classifies it as a digit, so a test such as
        // QChar::isDigit would accept it; the column must not.
        QTest::newRow("dígito não latino") << "SALDO" << QVariant(QStringLiteral("\u0663"));
        // An invalid QDate is not another way of writing null: an empty QVariant is accepted in
        // this column, this value is refused.
        QTest::newRow("data inválida") << "NASC" << QVariant(QDate());
        // The text has the day/month/year shape, but February has no day 31.
        QTest::newRow("texto que não é data") << "NASC" << QVariant(QStringLiteral("31/02/2020"));
    }

    void valorInvalidoRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        TabelaMemoria t = tabelaPessoas();
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, t.definir(0, campo, valor));
        // The other values are valid or null, so the one under test is the only possible cause of
        // the refusal.
        QVariantList linha{9, QStringLiteral("X"), QVariant(), QVariant()};
        linha[t.indiceCampo(campo)] = valor;
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, t.acrescentar(linha));
        // Neither refused call may leave something behind: a row half added or a value half
        // written would show up as a pending change.
        QCOMPARE(t.alteracoesPendentes(), 0);
    }

    void textoCortadoNaLarguraAoAtribuir()
    {
        TabelaMemoria t = tabelaPessoas();
        // Text that is too long is shortened without an error, unlike an invalid number or date:
        // the column holds 5 characters, so ALEXANDRE becomes ALEXA.
        t.definir(0, QStringLiteral("NOME"), QStringLiteral("ALEXANDRE"));
        QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("ALEXA"));
    }

    void registroDeAlteracoesMesclarECancelar()
    {
        TabelaMemoria t = tabelaPessoas();
        QCOMPARE(t.alteracoesPendentes(), 0);
        t.definir(0, QStringLiteral("NOME"), QStringLiteral("CAROL")); // modified
        t.definir(0, QStringLiteral("NOME"), QStringLiteral("CAIO"));  // still one change, original kept
        t.excluir(1);                                                   // deleted
        // Deleting ANA leaves CARLA and bruno in view, so the new row is number 2 there.
        // Physically it is number 3, because ANA keeps her place until the merge. Fewer values
        // than columns may be given.
        const int r = t.acrescentar({9, QStringLiteral("NOVO")});       // inserted
        QCOMPARE(r, 2);
        QCOMPARE(t.quantidade(), 3);
        // One modified, one deleted and one inserted row; the second write to CARLA's name does
        // not count again.
        QCOMPARE(t.alteracoesPendentes(), 3);
        QCOMPARE(t.quantidadeFisica(), 4);
        QCOMPARE(t.linhaFisica(0).estado, EstadoLinha::Modificada);
        // The original is the value from before the first write, CARLA, and not the intermediate
        // CAROL; cancelling depends on this.
        QCOMPARE(t.linhaFisica(0).originais->at(1).toString(), QStringLiteral("CARLA"));
        QCOMPARE(t.linhaFisica(1).estado, EstadoLinha::Excluida);
        QCOMPARE(t.linhaFisica(3).estado, EstadoLinha::Inserida);

        // Cancelling works on a copy, so that merging can be tested from the same pending state;
        // the changes in t must survive it.
        TabelaMemoria copia = t;
        copia.cancelarAlteracoes();
        // NOVO goes away and ANA returns to her old position, which makes three rows again.
        QCOMPARE(copia.quantidade(), 3);
        QCOMPARE(copia.texto(0, QStringLiteral("NOME")), QStringLiteral("CARLA"));
        QCOMPARE(copia.texto(1, QStringLiteral("NOME")), QStringLiteral("ANA"));
        QCOMPARE(copia.alteracoesPendentes(), 0);

        t.mesclarAlteracoes();
        QCOMPARE(t.alteracoesPendentes(), 0);
        // Four physical rows become three: the merge drops ANA for good, and NOVO becomes an
        // ordinary row.
        QCOMPARE(t.quantidadeFisica(), 3);
        QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("CAIO"));
        QCOMPARE(t.texto(2, QStringLiteral("NOME")), QStringLiteral("NOVO"));
    }

    void excluirLinhaInseridaNaoDeixaRastro()
    {
        TabelaMemoria t = tabelaPessoas();
        const int r = t.acrescentar({7});
        // The row was never merged, so deleting it cancels the insertion: it leaves the physical
        // rows at once instead of staying marked as deleted.
        t.excluir(r);
        QCOMPARE(t.alteracoesPendentes(), 0);
        QCOMPARE(t.quantidadeFisica(), 3);
    }

    // Writing an equal value, or null over null, must not mark the row as modified.
    void definirOMesmoValorNaoAlteraALinha()
    {
        TabelaMemoria t = tabelaPessoas();
        t.definir(0, QStringLiteral("CODIGO"), 3);
        t.definir(1, QStringLiteral("NASC"), QVariant());
        QCOMPARE(t.alteracoesPendentes(), 0);
    }

    void ordemFiltroELocalizar()
    {
        TabelaMemoria t = tabelaPessoas();
        t.ordenar({QStringLiteral("CODIGO")});
        QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("ANA"));
        QCOMPARE(t.texto(2, QStringLiteral("NOME")), QStringLiteral("CARLA"));
        t.ordenar({QStringLiteral("NASC")}, true);
        QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("CARLA"));
        QCOMPARE(t.texto(2, QStringLiteral("NOME")), QStringLiteral("ANA")); // nulls first, so last descending
        // An empty list of columns removes the sorting.
        t.ordenar({});
        QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("CARLA")); // back to insertion order

        QCOMPARE(t.localizar(QStringLiteral("NOME"), QStringLiteral("BRUNO")), -1); // case-sensitive
        OpcoesLocalizar semCaixa;
        semCaixa.semCaixa = true;
        QCOMPARE(t.localizar(QStringLiteral("NOME"), QStringLiteral("BRUNO"), semCaixa), 2);
        OpcoesLocalizar parcial;
        parcial.parcial = true;
        QCOMPARE(t.localizar(QStringLiteral("NOME"), QStringLiteral("CA"), parcial), 0);
        // Every listed column has to match, and an empty QVariant matches a null: ANA has code 1
        // and no date.
        QCOMPARE(t.localizar({QStringLiteral("CODIGO"), QStringLiteral("NASC")}, {1, QVariant()}), 1);
        QCOMPARE(t.localizar(QStringLiteral("CODIGO"), QStringLiteral("2")), 2); // value converted to the column

        const int cod = t.indiceCampo(QStringLiteral("CODIGO"));
        // The filter receives a physical row number, so it reads through linhaFisica; the
        // accessors by view position would refer to another numbering. Codes 3 and 2 pass, code 1
        // does not.
        t.definirFiltro([cod](const TabelaMemoria &tab, int f) {
            return tab.linhaFisica(f).valores[size_t(cod)].toLongLong() >= 2;
        });
        QCOMPARE(t.quantidade(), 2);
        // ANA still exists, but the search covers only the rows the filter lets through.
        QCOMPARE(t.localizar(QStringLiteral("CODIGO"), 1), -1);
        // View row 0 is CARLA. Her code goes from 3 to 0 and the view is updated by the write
        // itself, with no new call to definirFiltro.
        t.definir(0, QStringLiteral("CODIGO"), 0); // the row leaves the filter
        QCOMPARE(t.quantidade(), 1);
        t.limparFiltro();
        QCOMPARE(t.quantidade(), 3);
    }

    void cursor()
    {
        TabelaMemoria t = tabelaPessoas();
        QStringList nomes;
        // Without a row number, texto reads the row under the cursor; fim becomes true once
        // proximo passes the last row.
        for (t.primeiro(); !t.fim(); t.proximo())
            nomes << t.texto(QStringLiteral("NOME"));
        QCOMPARE(nomes, (QStringList{"CARLA", "ANA", "bruno"}));
        QVERIFY(t.localizarCursor({QStringLiteral("CODIGO")}, {2}));
        QCOMPARE(t.atual(), 2);
    }

    // A row written through the cursor of a sorted view moves, and the cursor stays on it; writing
    // another row leaves the cursor where it was.
    void cursorAcompanhaLinhaOrdenada()
    {
        TabelaMemoria t = tabelaPessoas();
        t.ordenar({QStringLiteral("CODIGO")});
        t.irPara(0); // ANA, 1
        t.definir(t.atual(), QStringLiteral("CODIGO"), 9);
        QCOMPARE(t.texto(QStringLiteral("NOME")), QStringLiteral("ANA"));
        // With code 9 the order is bruno 2, CARLA 3, ANA 9, so the row went from position 0 to 2
        // and took the cursor along.
        QCOMPARE(t.atual(), 2);
        t.definir(t.atual(), QStringLiteral("NOME"), QStringLiteral("ANNA"));
        QCOMPARE(t.texto(2, QStringLiteral("NOME")), QStringLiteral("ANNA"));
        QCOMPARE(t.texto(0, QStringLiteral("NOME")), QStringLiteral("bruno"));
        t.definir(0, QStringLiteral("CODIGO"), 10); // bruno moves past ANNA; the cursor keeps its place
        QCOMPARE(t.atual(), 2);
        // What is kept is the position, not the row: the order is now CARLA 3, ANNA 9, bruno 10,
        // so position 2, where ANNA was, reads bruno.
        QCOMPARE(t.texto(QStringLiteral("NOME")), QStringLiteral("bruno"));
    }

    // A table made afresh keeps the memory of its rows for the next ones (recomecar): each row added is
    // still all null in the new columns, whatever the rows before held, how many there were and how many
    // columns they had; a copy taken before keeps its values.
    void recomecarNaoDeixaValoresAnteriores_data()
    {
        QTest::addColumn<int>("campos");          // columns of each filling after the first
        QTest::addColumn<QList<int>>("linhas");   // rows added by each of those fillings
        // clang-format off
        QTest::newRow("menos linhas")               << 4 << QList<int>{2};
        QTest::newRow("mais linhas")                << 4 << QList<int>{7};
        QTest::newRow("menos campos")               << 2 << QList<int>{5};
        QTest::newRow("mais campos")                << 6 << QList<int>{5};
        // A filling with no rows comes in between, so values left from the first five rows must
        // not surface two fillings later.
        QTest::newRow("nenhuma linha e depois")     << 4 << QList<int>{0, 3};
        QTest::newRow("menos, mais e menos")        << 3 << QList<int>{2, 9, 1};
        // clang-format on
    }
    void recomecarNaoDeixaValoresAnteriores()
    {
        QFETCH(int, campos);
        QFETCH(QList<int>, linhas);
        // Even columns are text and odd ones dates, so a given index has the same type at any
        // width, and a value left over from an earlier filling would fit the new column unnoticed
        // by type checks.
        const auto colunas = [](int n) {
            QList<DefCampo> c;
            for (int i = 0; i < n; ++i)
                c.append(i % 2 == 0 ? DefCampo::texto(QStringLiteral("T%1").arg(i), 10)
                                    : DefCampo::data(QStringLiteral("D%1").arg(i)));
            return c;
        };
        // Five rows with every value set, merged, then one changed (it holds its original values too).
        TabelaMemoria t(colunas(4));
        for (int r = 0; r < 5; ++r)
            t.acrescentar({QStringLiteral("A%1").arg(r), QDate(2017, 1, r + 1), QStringLiteral("Ç%1").arg(r),
                           QDate(2018, 2, r + 1)});
        t.mesclarAlteracoes();
        // Gives row 1 a set of original values, which must not be found in the rows made after
        // recomecar.
        t.definir(1, 0, QStringLiteral("MUDOU"));
        // Taken before the memory is reused: the later fillings must not write through to this
        // copy.
        const TabelaMemoria copia = t;

        for (const int n : linhas) {
            t.recomecar(colunas(campos));
            QCOMPARE(t.quantidadeCampos(), campos);
            QVERIFY(t.vazia());
            for (int r = 0; r < n; ++r) {
                const int novo = t.acrescentar();
                QCOMPARE(novo, r);
                // Checked before anything is written to the row, while a value left by its former
                // use would still show.
                for (int c = 0; c < campos; ++c)
                    QVERIFY2(t.nulo(r, c), qPrintable(QStringLiteral("linha %1, campo %2").arg(r).arg(c)));
                // Writes the last column, whose index is odd when the width is even: width 4 ends
                // in date column 3, width 3 in text column 2. This also leaves a value behind for
                // the next filling to find.
                t.definir(r, campos - 1,
                          campos % 2 == 0 ? QVariant(QDate(2020, 3, r + 1)) : QVariant(QStringLiteral("N")));
            }
            QCOMPARE(t.quantidade(), n);
            QCOMPARE(t.alteracoesPendentes(), n);
            for (int r = 0; r < n; ++r) {
                QCOMPARE(t.estadoFisico(r), EstadoLinha::Inserida);
                QVERIFY(!t.linhaFisica(r).originais);
                QCOMPARE(int(t.linhaFisica(r).valores.size()), campos);
                // Looks again after the whole filling, since adding or writing a later row could
                // have disturbed an earlier one. The last column is left out because it was
                // written.
                for (int c = 0; c + 1 < campos; ++c)
                    QVERIFY(t.nulo(r, c));
                QVERIFY(!t.nulo(r, campos - 1));
            }
        }

        // The copy still has its five rows, the changed value and the original A1. Row 4 got 5
        // February 2018 from QDate(2018, 2, r + 1).
        QCOMPARE(copia.quantidade(), 5);
        QCOMPARE(copia.texto(1, 0), QStringLiteral("MUDOU"));
        QCOMPARE(copia.linhaFisica(1).originais->at(0).toString(), QStringLiteral("A1"));
        QCOMPARE(copia.texto(4, 2), QStringLiteral("Ç4"));
        QCOMPARE(copia.texto(4, 3), QStringLiteral("05/02/2018"));
    }

    void esvaziarEAdicionarCampo()
    {
        TabelaMemoria t = tabelaPessoas();
        t.adicionarCampo(DefCampo::inteiro(QStringLiteral("EXTRA")));
        // Rows that already exist gain the new column as null; after the first four columns its
        // index is 4.
        QVERIFY(t.nulo(0, 4));
        // A name that differs only in case is refused here, although the constructor accepts such
        // a pair.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, t.adicionarCampo(DefCampo::inteiro(QStringLiteral("extra"))));
        t.esvaziar();
        QVERIFY(t.vazia());
        // Emptying removes the rows and keeps the columns: the four original ones and EXTRA, the
        // refused one not included.
        QCOMPARE(t.quantidadeCampos(), 5);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstTabelaMemoria)
#include "tst_tabelamemoria.moc"
