// Rules of the bond and document registers without a screen: the authorisation number as the field is
// left, the bonds' attachment names, the bond document types taken from the court table, the report
// period by document type, the publication date and the court type of a document model's entry.
#include "CadastrosDocumentos.h"
#include "CadastrosTitulos.h"
#include "TabelaMemoria.h"

#include <QTest>

namespace
{

// The rules are called directly with values written here. Even the court table is built in memory,
// so these tests need neither a database nor a reference file.
class TstRegrasTitulosDocumentos : public QObject
{
    Q_OBJECT

  private slots:
    // The number is filled with zeros to 5 digits and the year to 4, after the spaces are removed.
    void numeroTitulo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        // clang-format off
        QTest::newRow("número curto")      << "12/2017"     << "00012/2017";
        // A two-digit year is padded and not completed with a century: "17" becomes "0017".
        QTest::newRow("ano curto")         << "1/17"        << "00001/0017";
        QTest::newRow("brancos")           << " 1 2 / 20 17" << "00012/2017";
        QTest::newRow("completo")          << "00004/2017"  << "00004/2017";
        // With no slash the digits are taken as the year and the number becomes zeros. The reserve
        // number of the RPPS registers behaves differently and is left as typed.
        QTest::newRow("sem barra")         << "2017"        << "00000/2017";
        QTest::newRow("só a barra")        << "/"           << "00000/0000";
        // clang-format on
    }
    void numeroTitulo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        // The function changes the fetched variable in place, and the next line compares that same
        // variable with the expected text.
        QVERIFY(NormalizaNumeroTitulo(digitado));
        QCOMPARE(digitado, gravado);
    }

    // The name is the prefix, year, month, number and ".PDF" with nothing between them: "2017",
    // "03" and "12" give "20170300012", the number being filled to 5 digits.
    void nomeAnexo_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("nome");
        // clang-format off
        QTest::newRow("custodiante")      << "TPUBSCUST_" << "2017" << "03" << "12"      << "TPUBSCUST_20170300012.PDF";
        QTest::newRow("custodiante 7")    << "TPUBSCUST_" << "2016" << "12" << "7"       << "TPUBSCUST_20161200007.PDF";
        QTest::newRow("documento")        << "TPUBSDOC_"  << "2017" << "05" << "3"       << "TPUBSDOC_20170500003.PDF";
        // Characters other than digits are dropped from the number before padding: "A-3'1" leaves
        // "31", then "00031". A quote therefore does not reach the file name.
        QTest::newRow("só os dígitos")    << "TPUBSDOC_"  << "2017" << "05" << "A-3'1"   << "TPUBSDOC_20170500031.PDF";
        // Five digits is a minimum width, not a limit: a longer number goes in whole and makes the
        // name longer.
        QTest::newRow("número longo")     << "TPUBSDOC_"  << "2017" << "05" << "1234567" << "TPUBSDOC_2017051234567.PDF";
        // An empty year is neither filled in nor refused; the name simply starts with the month
        // after the prefix.
        QTest::newRow("sem ano")          << "TPUBSDOC_"  << ""     << "05" << "3"       << "TPUBSDOC_0500003.PDF";
        // clang-format on
    }
    void nomeAnexo()
    {
        QFETCH(QString, prefixo);
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, numero);
        QFETCH(QString, nome);
        QCOMPARE(nomeAnexoTitulo(prefixo, ano, mes, numero), nome);
    }

    // Only the types 120 to 122, in file order, whatever else the table holds; 60 characters at most.
    void tiposDocumentoDoTitulo()
    {
        // The description column takes 100 characters, so the 70 written below fit and the cut to
        // 60 can be put down to the function under test.
        TabelaMemoria t({DefCampo::texto(QStringLiteral("TDD_CODIGO"), 5),
                         DefCampo::texto(QStringLiteral("TDD_DESCRICAO"), 100)});
        t.acrescentar({QStringLiteral("1"), QStringLiteral("POLÍTICA")});
        // The spaces around both values must be gone in the result, which also means that the code
        // is trimmed before it is compared.
        t.acrescentar({QStringLiteral(" 122 "), QStringLiteral("  EXTRATO  ")});
        t.acrescentar({QStringLiteral("107"), QStringLiteral("RREO")});
        t.acrescentar({QStringLiteral("120"), QString(70, QLatin1Char('N'))});
        // Begins with 120 but is another code: the comparison has to be on the whole code, not on
        // its start.
        t.acrescentar({QStringLiteral("1200"), QStringLiteral("OUTRO")});
        t.acrescentar({QStringLiteral("121"), QStringLiteral("AUTORIZAÇÃO")});
        t.mesclarAlteracoes();
        QStringList r;
        for (const ItemLista &i : tiposDocumentoTitulo(t))
            r << i.valor + QLatin1Char(':') + i.texto;
        // The order 122, 120, 121 is that of the rows in the table; sorting by code would fail
        // here.
        QCOMPARE(r, QStringList({"122:EXTRATO", "120:" + QString(60, QLatin1Char('N')), "121:AUTORIZAÇÃO"}));
    }

    // The type is given as the list shows it, code first, and the code decides which periods and
    // numbers are accepted. Each refusal names the column at fault.
    void periodo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("falha"); // "coluna|mensagem"; empty: accepted
        // clang-format off
        QTest::newRow("107 bimestre")        << "107 - RREO" << "Bim" << "6" << "";
        QTest::newRow("107 quadrimestre")    << "107 - RREO" << "Qua" << "1" << "TIPO_PERIODO|Para Tipo de Documento \"107\" informar Tipo de Período Bimestre.";
        QTest::newRow("107 sem número")      << "107 - RREO" << "Bim" << ""  << "NRO_PERIODO|Para Tipo de Documento \"RREO\" informar Bimestres (1,2,3,4,5 ou 6).";
        // The highest number depends on the period type as well as on the document: 3 is refused
        // for a semester here and accepted for a four-month period in the next row.
        QTest::newRow("108 semestre 3")      << "108 - RGF"  << "Sem" << "3" << "NRO_PERIODO|Para Tipo de Período Semestre, informar Semestre (1 ou 2).";
        QTest::newRow("108 quadrimestre 3")  << "108 - RGF"  << "Qua" << "3" << "";
        QTest::newRow("124 quadrimestre 4")  << "124 - RGF"  << "Qua" << "4" << "NRO_PERIODO|Para Tipo de Período Quadrimestre, informar Quadrimestre (1,2 ou 3).";
        // Codes 108 and 124 share one rule and one message, so a change to either shows in the
        // rows of both.
        QTest::newRow("124 bimestre")        << "124 - RGF"  << "Bim" << "1" << "TIPO_PERIODO|Para Tipo de Documento \"108\" ou \"124\" informar Tipo de Período Quadrimestre ou Semestre.";
        QTest::newRow("124 semestre 2")      << "124 - RGF"  << "Sem" << "2" << "";
        QTest::newRow("109 quadrimestre 4")  << "109 - AUD"  << "Qua" << "4" << "NRO_PERIODO|Para Tipo de Documento \"RREO\" informar Quadrimestres (1,2 ou 3).";
        QTest::newRow("109 semestre")        << "109 - AUD"  << "Sem" << "1" << "TIPO_PERIODO|Para Tipo de Documento \"109\" informar Tipo de Período Quadrimestre.";
        QTest::newRow("109 quadrimestre 1")  << "109 - AUD"  << "Qua" << "1" << "";
        QTest::newRow("001 número")          << "001 - POL"  << ""    << "1" << "NRO_PERIODO|Para esse Tipo de Documento, Número do Período não deve ser informado.";
        QTest::newRow("001 período")         << "001 - POL"  << "Bim" << ""  << "TIPO_PERIODO|Para esse Tipo de Documento, Tipo de Período não deve ser informado.";
        // Spaces count as empty in both fields; otherwise this type, which takes no period, would
        // be refused.
        QTest::newRow("001 nada")            << "001 - POL"  << "   " << " " << "";
        // clang-format on
    }
    void periodo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, periodo);
        QFETCH(QString, numero);
        QFETCH(QString, falha);
        const FalhaPeriodo f = conferirPeriodoDocumento(tipo, periodo, numero);
        // Acceptance is told by an empty message alone. The column is ignored in that case, and
        // otherwise both are joined as the table writes them.
        QCOMPARE(f.mensagem.isEmpty() ? QString() : f.coluna + QLatin1Char('|') + f.mensagem, falha);
    }

    void dataPublicacao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        // clang-format off
        QTest::newRow("vazia")       << ""           << true;
        // A date mask with nothing typed leaves only its slashes, which count as a blank date.
        QTest::newRow("máscara")     << "//"         << true;
        QTest::newRow("data")        << "27/03/2017" << true;
        // 2017 is not a leap year, so the day is checked against the calendar and not just against
        // a limit of 31.
        QTest::newRow("29 fev")      << "29/02/2017" << false;
        QTest::newRow("incompleta")  << "27/03/"     << false;
        QTest::newRow("mês 13")      << "01/13/2017" << false;
        // True does not prove that the text is a date: a word without the shape of one is accepted
        // too, as are the blank rows above.
        QTest::newRow("texto")       << "ontem"      << true;
        // clang-format on
    }
    void dataPublicacao()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QCOMPARE(dataPublicacaoValida(texto), valida);
    }

    // The code is the number at the start of the item, returned as an integer, so "08" gives 8.
    // The item "00" gives a null value and not zero, the same as an item with no code or an empty
    // text.
    void codigoTce_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("codigo");
        // clang-format off
        QTest::newRow("nenhum")     << "00 - Nenhum (Deixar vazio)" << QVariant();
        QTest::newRow("fiscal")     << "08 - Fiscal de Contrato"    << QVariant(8);
        QTest::newRow("código 12")  << "12 - ATA"                   << QVariant(12);
        QTest::newRow("sem código") << "ATA"                        << QVariant();
        QTest::newRow("vazio")      << ""                           << QVariant();
        // clang-format on
    }
    void codigoTce()
    {
        QFETCH(QString, item);
        QFETCH(QVariant, codigo);
        QCOMPARE(codigoTceDoItem(item), codigo);
    }

    void tiposContrato()
    {
        const QStringList t = tiposDocumentoContrato();
        // Checked first because a failure leaves the slot, which keeps the index 8 below within
        // the list.
        QCOMPARE(t.size(), 10);
        QCOMPARE(t.first(), QStringLiteral("00 - Nenhum (Deixar vazio)"));
        // In the entries checked the position equals the code, 0, 8 and 9, so an item inserted in
        // the middle would break this.
        QCOMPARE(t[8], QStringLiteral("08 - Fiscal de Contrato"));
        QCOMPARE(t.last(), QStringLiteral("09 - Fundamento Jurídico"));
    }
};

} // namespace

// No GUI application is created, which is enough because these rules work on plain values.
QTEST_GUILESS_MAIN(TstRegrasTitulosDocumentos)
#include "tst_regrastitulosdocumentos.moc"
