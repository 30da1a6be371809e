/*
 * Checks the layout catalogue of TDMAplic2017 and the in-memory tables built from it. A layout is
 * found by its dataset name or by its XML file name, and the same lookup serves recriar, which
 * hands out an empty table with the fields given earlier to definirCampos. The last tests check
 * the standing LDO filter on CdsXMLProg, where a row that does not qualify is stored but not
 * counted. Each test builds its own TDMAplic2017, so no layout or row passes from one to the next.
 */
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"

#include <QSet>
#include <QTest>

namespace {

class TstDadosAplic2017 : public QObject
{
    Q_OBJECT

private slots:
    void todosOsLayoutsComArquivosDistintos()
    {
        TDMAplic2017 dm;
        QCOMPARE(dm.layouts().size(), 220);
        QSet<QString> arquivos;
        for (const auto &l : dm.layouts())
            arquivos.insert(l.arquivo);
        // The set drops repeated names, so reaching 220 again shows that no two layouts write to
        // the same file.
        QCOMPARE(arquivos.size(), 220);
        QCOMPARE(dm.layouts().first().dataset, QStringLiteral("Agencia"));
        QCOMPARE(dm.layouts().last().dataset, QStringLiteral("RPPS_PLANO_AMORTIZACAO_DETALHE"));
    }

    void localizarPorDatasetOuArquivo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("dataset") << "Agencia" << "Agencia" << "AGENCIA.XML";
        // The lookup ignores letter case, but the layout found keeps its own spelling: "agencia"
        // gives "Agencia".
        QTest::newRow("caixa diferente") << "agencia" << "Agencia" << "AGENCIA.XML";
        QTest::newRow("arquivo") << "LANCAMENTO_CONTABIL_DIARIO_TCE.XML" << "LANCAMENTO_CONTABIL_DIARIO_TCE"
                                 << "LANCAMENTO_CONTABIL_DIARIO_TCE.XML";
        QTest::newRow("arquivo minusculo") << "obra_item.xml" << "Obra_item" << "OBRA_ITEM.XML";
        // From here on the dataset and the file differ in more than case, so neither name can be
        // derived from the other.
        QTest::newRow("Contratos") << "Contratos" << "Contratos" << "CONTRATO.XML";
        QTest::newRow("CONTRATO.XML") << "CONTRATO.XML" << "Contratos" << "CONTRATO.XML";
        QTest::newRow("Lei_Altera") << "LEI_ALTERADA.XML" << "Lei_Altera" << "LEI_ALTERADA.XML";
        QTest::newRow("rentabilidade") << "RPPS_INVESTIMENTO_RENTABTOTAL.XML" << "RPPS_INVESTIMENTOS_RENTABTOTAL"
                                       << "RPPS_INVESTIMENTO_RENTABTOTAL.XML";
    }
    void localizarPorDatasetOuArquivo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, dataset);
        QFETCH(QString, arquivo);
        TDMAplic2017 dm;
        const LayoutArquivo *l = dm.layout(nome);
        QVERIFY(l);
        QCOMPARE(l->dataset, dataset);
        QCOMPARE(l->arquivo, arquivo);
    }

    void nomeDesconhecido()
    {
        TDMAplic2017 dm;
        // layout() reports an unknown name with a null pointer, while tabela() and definirCampos()
        // throw. Callers of layout() must test the result.
        QVERIFY(!dm.layout(QStringLiteral("NAO_EXISTE")));
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, dm.tabela(QStringLiteral("NAO_EXISTE")));
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, dm.definirCampos(QStringLiteral("NAO_EXISTE"), {}));
    }

    void recriarComecaVazioComOsCamposDoLayout()
    {
        TDMAplic2017 dm;
        dm.definirCampos(QStringLiteral("Bens_Imoveis"),
                         {campoTexto(QStringLiteral("IMOV_Codigo"), 5), campoTexto(QStringLiteral("IMOV_Matricula")),
                          campoInteiro(QStringLiteral("IMOV_Qtde"))});
        TabelaMemoria &t = dm.recriar(QStringLiteral("Bens_Imoveis"));
        // IMOV_Matricula was declared without a width, and campoTexto then gives it 20.
        QCOMPARE(t.campos().at(1).largura, 20);
        int r = t.acrescentar();
        t.definir(r, QStringLiteral("IMOV_Codigo"), QStringLiteral("1234567"));
        t.definir(r, QStringLiteral("IMOV_Qtde"), 3);
        // Text is cut to the width of the field without an error: "1234567" in a field of 5 is
        // kept as "12345".
        QCOMPARE(t.texto(0, QStringLiteral("IMOV_Codigo")), QStringLiteral("12345"));
        t.adicionarCampo(campoTexto(QStringLiteral("SOBRA"))); // a generator may not change the layout for good

        TabelaMemoria &t2 = dm.recriar(QStringLiteral("BENS_IMOVEIS.XML"));
        // The addresses are compared because recriar must reset the same table, here reached
        // through the file name. References held by callers, such as t, stay valid.
        QCOMPARE(&t2, &t);
        QCOMPARE(t2.quantidade(), 0);
        // The three fields come from the layout again, so SOBRA is gone.
        QCOMPARE(t2.quantidadeCampos(), 3);
        // The row added next takes the memory of the earlier one, never its values.
        r = t2.acrescentar();
        for (int c = 0; c < 3; ++c)
            QVERIFY(t2.nulo(r, c));
        // Only the row just added is pending; the row from before recriar leaves no change behind.
        QCOMPARE(t2.alteracoesPendentes(), 1);
    }

    void xmlProgSempreFiltradoEmLdo()
    {
        TDMAplic2017 dm;
        dm.CdsXMLProg.acrescentar({1, 10, QStringLiteral("0001"), QStringLiteral("S"), QString(), QStringLiteral("S")});
        dm.CdsXMLProg.acrescentar({2, 10, QStringLiteral("0002"), QStringLiteral("S"), QString(), QStringLiteral("N")});
        // Both rows were accepted, but the second ends in "N" and the filter hides it from the
        // count.
        QCOMPARE(dm.CdsXMLProg.quantidade(), 1);
        QCOMPARE(dm.CdsXMLProg.texto(0, QStringLiteral("PROGRAMA")), QStringLiteral("0001"));
        QCOMPARE(dm.CdsXmlAcao.quantidadeCampos(), 6 + 24 + 2);
    }

    // A program table without the LDO column is refused by name instead of filtering on no column.
    void xmlProgSemCampoLdo()
    {
        TDMAplic2017 dm;
        dm.CdsXMLProg.definirCampos({DefCampo::texto(QStringLiteral("PROGRAMA"), 4)});
        dm.CdsXMLProg.acrescentar({QStringLiteral("0001")});
        try {
            dm.filtrarXMLProg();
            QFAIL("filtro aplicado sem o campo LDO");
        } catch (const ErroAplicacao &e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("LDO")), qPrintable(e.mensagem()));
        }
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstDadosAplic2017)
#include "tst_dadosaplic2017.moc"
