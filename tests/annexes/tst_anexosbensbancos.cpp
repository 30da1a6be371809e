// Anexos XXVI (bens adquiridos), XXVII (bens baixados), XXVIII (contas bancárias) e o termo de verificação
// de saldo sobre uma cópia do banco modelo: as linhas e os totais de cada caso, o diálogo das formas de
// aquisição do XXVI, o texto do termo com os saldos por extenso, e o PDF com o título e um valor conhecido.
#include "AnexosBensBancos.h"
#include "ApoioAnexos.h"
#include "TermoVerificacao.h"
#include "ItensAnexos.h"
#include "UAnexoXXVI.h"
#include "UAnexos.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

using namespace ApoioAnexos;

namespace
{

// Gives the SQL that empties the tables used by these annexes and fills them with a small set
// whose sums can be checked by hand. A good belongs to an entity through its sector and
// department: 11 leads to department 1 and entity 1, 12 to department 2 and entity 2.
QStringList fixtura()
{
    QStringList l;
    // Emptied first so that rows of the model database cannot enter the totals. Tables that refer
    // to others come before those they refer to: movements and commitment links before goods,
    // goods before sectors, cash entries before accounts.
    for (const char *t : {"PT_MOVBEM", "PT_CADPAT_EMPEN", "PT_CADPAT", "PT_CADPATS", "PT_CADPATD",
                          "PT_CADBAI", "ORDCAI", "CONCILIA_ITEM", "DESCON"})
        l << QStringLiteral("DELETE FROM ") + QLatin1String(t);
    // The January acquisitions are 1500, 250.50, 800, 99 and 10. The 99 belongs to good 974, which
    // has no row in PT_CADPAT_EMPEN and so must not be listed. The entries of 5 and 77 are dated 1
    // February, to show up if a January report reads past the month's end. A change to a value
    // here changes the expected totals in several tests below.
    l += QStringList{
        "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (1, 1)",
        "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (2, 2)",
        "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (11, 1)",
        "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (12, 2)",
        "INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (1, 'INSERVÍVEL')",
        "INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (2, 'DOAÇÃO')",
        // 971 compra; 972 compra em minúscula, empenho do próprio bem; 973 doação da câmara; 974 sem
        // vínculo de empenho; 975 de forma desconhecida.
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
        "CODIGO_SET_ATU_PAT, NEMPG_PAT, PROCLIC_PAT) VALUES (971, '0101', '000001', 'MESA', 'C', 11, 5, "
        "'01/2017')",
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
        "CODIGO_SET_ATU_PAT, NEMPG_PAT) VALUES (972, '0101', '000002', 'CADEIRA', 'c', 11, 6)",
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
        "CODIGO_SET_ATU_PAT) VALUES (973, '0202', '000003', 'DOADO', 'D', 12)",
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
        "CODIGO_SET_ATU_PAT) VALUES (974, '0303', '000004', 'SEM EMPENHO', 'C', 11)",
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
        "CODIGO_SET_ATU_PAT, NEMPG_PAT) VALUES (975, '0404', '000005', 'DESCONHECIDO', 'X', 11, 8)",
        // A mesa foi paga por dois empenhos: uma linha, com o primeiro.
        "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (971, 102)",
        "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (971, 101)",
        "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (972, NULL)",
        "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (973, 103)",
        "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (975, NULL)",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV) VALUES (971, 'A', 1500, "
        "'2017-01-10')",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV) VALUES (972, 'A', 250.5, "
        "'2017-01-11')",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV) VALUES (973, 'A', 800, "
        "'2017-01-12')",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV) VALUES (974, 'A', 99, "
        "'2017-01-13')",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV) VALUES (975, 'A', 10, "
        "'2017-01-14')",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV) VALUES (971, 'A', 5, "
        "'2017-02-01')",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, CODIGO_BAI_MOV) VALUES (971, "
        "'B', -1500, '2017-01-30', 1)",
        "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, CODIGO_BAI_MOV) VALUES (973, "
        "'B', -800, '2017-01-31', 2)",
        // Contas: caixa e movimento da prefeitura, aplicação da prefeitura, movimento da câmara.
        "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, RECUR) VALUES ('9701', '311110100', 1, 'CAIXA')",
        "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR) VALUES ('9702', "
        "'3112101', 1, '001', '1234-5', '12345-6', 'FPM')",
        "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, BANCO, RECUR) VALUES ('9703', '3114101', 1, '104', "
        "'APLICAÇÃO CDB')",
        "INSERT INTO DESCON (CONTA, BALCO, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR) VALUES ('9704', "
        "'3112102', 2, '237', '0001', '9999-0', 'CÂMARA')",
        "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('9701', '2017-01-05', 300)",
        "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('9702', '2017-01-02', 5000)",
        "INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT) VALUES ('9702', '2017-01-18', 900)",
        "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('9702', '2017-02-01', 77)",
        "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('9703', '2017-01-10', 2500)",
        "INSERT INTO ORDCAI (CONTA, DTLAN, CREDI) VALUES ('9704', '2017-01-03', 1000)",
        "INSERT INTO CONCILIA_ITEM (CONTA, DTLAN, GRUPO, SALDO) VALUES ('9702', '2017-01-31', '5', 4100)",
        "INSERT INTO CONCILIA_ITEM (CONTA, DTLAN, GRUPO, SALDO) VALUES ('9702', '2017-01-31', '0', 1)",
    };
    return l;
}

// Takes "XXVI:CD" apart into the annex and the ticked forms: the prefix has 5 characters, so
// mid(5) gives "CD", and "XXVI:" gives an empty text, meaning none ticked. The colon keeps "XXVII"
// from matching the prefix. A name that is neither of the first two gives XXVIII.
DefinicaoAnexo definicao(const QString &anexo)
{
    if (anexo.startsWith(QLatin1String("XXVI:")))
        return anexoXXVI(anexo.mid(5));
    return anexo == QLatin1String("XXVII") ? anexoXXVII() : anexoXXVIII();
}

// One prepared database serves all the tests: the rows are loaded once and not reset in between,
// so a test that changes them would disturb those after it.
class TstAnexosBensBancos : public QObject
{
    Q_OBJECT

  private slots:
    // The order is fixed: the copy must exist before the rows go in, and DM is set only when both
    // worked. Qt Test runs none of the test functions if this one fails.
    void initTestCase()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY2(m_amb.ddl(fixtura()), qPrintable(m_amb.motivo));
        // The dialog tests pass no database of their own, so the global DM has to point to the
        // prepared copy before they run.
        DM = &m_amb.dm();
    }
    void cleanupTestCase()
    {
        // Cleared before the environment is released, so the global does not point to a data
        // module that is gone.
        DM = nullptr;
        m_amb.liberar();
    }

    void linhas_data();
    void linhas();
    void dialogo_data();
    void dialogo();
    void fecharSemImprimir();
    void lancadorAbreODialogo();
    void termo_data();
    void termo();
    void termoPdf();
    void pdf_data();
    void pdf();

  private:
    AmbienteTelas m_amb;
};

void TstAnexosBensBancos::linhas_data()
{
    // The first case checks which commitment is shown: good 971 has links to 102 and 101 and shows
    // 000101, the lower one, while 972 has a link with no number and falls back to its own 6,
    // shown as 000006.
    QTest::addColumn<QString>("anexo"); // XXVI:<formas marcadas>
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("linhas"); // células unidas por "|", em qualquer ordem
    QTest::addColumn<QString>("total");      // a linha do total geral
    // clang-format off
    QTest::newRow("XXVI compras: C em qualquer caixa, só com vínculo de empenho") << "XXVI:C" << "0" << "01" << QStringList{"COMPRA|0101/000001|MESA||1.500,00|000101|01/2017", "COMPRA|0101/000002|CADEIRA||250,50|000006|"} << "TOTAL:||||1.750,50||";
    // 1500 + 250.50 + 800 + 10 = 2560.50. Good 975 has the unknown form X and is listed as COMPRA,
    // with its own commitment 8; good 974 stays out even with no form ticked.
    QTest::newRow("XXVI nenhuma marcada: todas as formas, a desconhecida como compra") << "XXVI:" << "0" << "01" << QStringList{"COMPRA|0101/000001|MESA||1.500,00|000101|01/2017", "COMPRA|0101/000002|CADEIRA||250,50|000006|", "DOAÇÃO|0202/000003|DOADO||800,00|000103|", "COMPRA|0404/000005|DESCONHECIDO||10,00|000008|"} << "TOTAL:||||2.560,50||";
    // Good 973 is in sector 12, which leads to entity 2.
    QTest::newRow("XXVI doação da câmara") << "XXVI:D" << "2" << "01" << QStringList{"DOAÇÃO|0202/000003|DOADO||800,00|000103|"} << "TOTAL:||||800,00||";
    // With no rows the total line is still expected, with 0,00.
    QTest::newRow("XXVI compras de outra entidade") << "XXVI:C" << "2" << "01" << QStringList{} << "TOTAL:||||0,00||";
    // Only the movement of 1 February counts: the annex lists the chosen month's acquisitions and
    // does not carry January's over.
    QTest::newRow("XXVI fevereiro") << "XXVI:CD" << "1" << "02" << QStringList{"COMPRA|0101/000001|MESA||5,00|000101|01/2017"} << "TOTAL:||||5,00||";
    // Disposals are stored as negative values and stay negative: -1500 - 800 = -2300, with the
    // minus before the currency sign.
    QTest::newRow("XXVII: baixas com o motivo, valor com cifrão") << "XXVII" << "0" << "01" << QStringList{"INSERVÍVEL|0101/000001|MESA||-$1.500,00|", "DOAÇÃO|0202/000003|DOADO||-$800,00|"} << "Total:||||-$2.300,00|";
    // Limiting to entity 1 drops good 973 and its -800.
    QTest::newRow("XXVII entidade") << "XXVII" << "1" << "01" << QStringList{"INSERVÍVEL|0101/000001|MESA||-$1.500,00|"} << "Total:||||-$1.500,00|";
    // Account 9702 holds 5000 - 900 = 4100 at the end of January; its reconciled column takes the
    // group 5 item of 4100 and leaves out the group 0 item of 1. Account 9703 has no branch or
    // account number, so 00000 and its own code stand in, and its 2500 goes in the next column.
    // Cash account 9701 is absent, and there is no total line.
    QTest::newRow("XXVIII: movimento e aplicação, sem caixa; conciliado só do grupo 5") << "XXVIII" << "0" << "01" << QStringList{"001|1234-5|12345-6|FPM|4.100,00|0,00|4.100,00", "104|00000|9703|APLICAÇÃO CDB|0,00|2.500,00|", "237|0001|9999-0|CÂMARA|1.000,00|0,00|"} << "";
    QTest::newRow("XXVIII entidade") << "XXVIII" << "2" << "01" << QStringList{"237|0001|9999-0|CÂMARA|1.000,00|0,00|"} << "";
    // The balance is cumulative: 4100 + 77 = 4177. The reconciled column still shows 4100, from
    // the item dated 31 January.
    QTest::newRow("XXVIII fevereiro: os lançamentos até o fim do mês") << "XXVIII" << "1" << "02" << QStringList{"001|1234-5|12345-6|FPM|4.177,00|0,00|4.100,00", "104|00000|9703|APLICAÇÃO CDB|0,00|2.500,00|"} << "";
    // clang-format on
}

void TstAnexosBensBancos::linhas()
{
    QFETCH(QString, anexo);
    QFETCH(QString, codEmp);
    QFETCH(QString, mes);
    QFETCH(QStringList, linhas);
    QFETCH(QString, total);
    const DescricaoRelatorio d = imprimir(m_amb.dm(), definicao(anexo), codEmp, mes);
    // The helper has to be qualified, because the local variable and the test method have the same
    // name. Both lists are sorted, so the test checks which rows appear and not their order.
    QStringList obtidas = ApoioAnexos::linhas(d);
    obtidas.sort();
    linhas.sort();
    QCOMPARE(obtidas, linhas);
    // The whole line is compared, empty cells included, so a value in the wrong column fails as
    // well. An annex without a total line gives an empty text.
    QCOMPARE(d.totalGeral.join(QLatin1Char('|')), total);
}

void TstAnexosBensBancos::dialogo_data()
{
    QTest::addColumn<QString>("marcar"); // as formas marcadas além de Compras ("-" desmarca Compras)
    QTest::addColumn<QString>("codigos");
    QTest::addColumn<QString>("total");
    // clang-format off
    QTest::newRow("ao abrir: só compras") << "" << "C" << "1.750,50";
    // 1750.50 of purchases plus the donation of 800 is 2550.50.
    QTest::newRow("compras e doações") << "D" << "CD" << "2.550,50";
    // Nothing ticked gives no codes, which the annex takes as all forms: 2560.50, as in the row
    // test.
    QTest::newRow("nenhuma: todas") << "-" << "" << "2.560,50";
    QTest::newRow("ordem do diálogo") << "IF" << "CFI" << "1.750,50";
    // clang-format on
}

void TstAnexosBensBancos::dialogo()
{
    QFETCH(QString, marcar);
    QFETCH(QString, codigos);
    QFETCH(QString, total);
    // The choice is left at its defaults; the expected totals are those of January for all
    // entities.
    EscolhaAnexo e;
    TFrmAnexoXXVI f(e);
    for (QCheckBox *c : f.checks) {
        // The last character of a check box's object name is its code, so renaming a box breaks
        // this lookup.
        const QChar codigo = c->objectName().back();
        if (marcar.contains(codigo))
            c->setChecked(true);
        if (codigo == QLatin1Char('C') && marcar == QLatin1String("-"))
            c->setChecked(false);
    }
    QCOMPARE(f.codigos(), codigos);
    QList<DescricaoRelatorio> vistos;
    // Replaces the step that would show the report: the description is collected and no window
    // opens.
    f.visualizar = [&](const DescricaoRelatorio &d, QWidget *) { vistos << d; };
    // click() runs the handler before it returns, so the report and the dialog's result can be
    // checked straight after.
    f.btnImprimir->click();
    QCOMPARE(vistos.size(), 1);
    // The value is the fifth cell of the total line "TOTAL:||||1.750,50||", hence index 4.
    QCOMPARE(vistos.first().totalGeral.value(4), total);
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TstAnexosBensBancos::fecharSemImprimir()
{
    EscolhaAnexo e;
    TFrmAnexoXXVI f(e);
    int vistos = 0;
    f.visualizar = [&](const DescricaoRelatorio &, QWidget *) { ++vistos; };
    f.show();
    // Closing by reject must not produce a report; the counter would show one.
    f.reject();
    QCOMPARE(vistos, 0);
    QStringList rotulos;
    // Ticked boxes get an asterisk, so a single comparison covers the captions, their order and
    // the state at opening, with only purchases ticked.
    for (QCheckBox *c : f.checks)
        rotulos << c->text() + (c->isChecked() ? QStringLiteral("*") : QString());
    QCOMPARE(rotulos.join(QLatin1Char('|')),
             QStringLiteral("C- Compras*|D - Doação|F - Fabricação Própria|P - Permuta|O - Comodato|"
                            "S - Desapropriação|U - Usucapião|L - Locação|E - Empréstimo|M - Desmembramento|"
                            "I - Outras Incorporações"));
}

void TstAnexosBensBancos::lancadorAbreODialogo()
{
    CatalogoAnexos c;
    registrarDialogosAnexos(c);
    // The item is taken by position, so adding or moving an annex before it changes what index 20
    // gives; the class name is checked next to make that visible.
    const ItemAnexo &item = itensAnexos()[20];
    QCOMPARE(item.classe, QStringLiteral("TFrmAnexoXXVI"));
    QVERIFY(c.disponivel(item));
    // The catalogue keeps one function per class name that makes the dialog. It is made without a
    // parent, so the unique_ptr is its only owner.
    std::unique_ptr<QDialog> dlg(c.dialogos.value(item.classe)(nullptr, EscolhaAnexo{}));
    QVERIFY(qobject_cast<TFrmAnexoXXVI *>(dlg.get()));
}

void TstAnexosBensBancos::termo_data()
{
    QTest::addColumn<QString>("codEmp");
    QTest::addColumn<QString>("mes");
    // For entity 1 in January the cash is 300, the banks hold 4100 + 2500 = 6600, and the total is
    // 6900.
    QTest::addColumn<QStringList>("saldos"); // caixa, bancos e total, como o texto os mostra
    // clang-format off
    QTest::newRow("prefeitura: caixa 3111, bancos e aplicação") << "1" << "01" << QStringList{"R$300,00 (trezentos reais)", "R$6.600,00 (seis mil e seiscentos reais)", "R$6.900,00 (seis mil e novecentos reais)"};
    // All entities add the 1000 of account 9704: 7600 in banks and 7900 in total.
    QTest::newRow("consolidado: todas as contas") << "0" << "01" << QStringList{"R$300,00 (trezentos reais)", "R$7.600,00 (sete mil e seiscentos reais)", "R$7.900,00 (sete mil e novecentos reais)"};
    // Entity 2 has no cash account, so the cash must appear as zero, also in words, and the total
    // equals the bank balance.
    QTest::newRow("sem lançamento de caixa: o total é o saldo bancário") << "2" << "01" << QStringList{"R$0,00 (zero reais)", "R$1.000,00 (mil reais)", "R$1.000,00 (mil reais)"};
    // The entry of 77 on 1 February raises the banks to 6677 and the total to 6977; the cash has
    // no new entry.
    QTest::newRow("fevereiro: os lançamentos até o fim do mês") << "1" << "02" << QStringList{"R$300,00 (trezentos reais)", "R$6.677,00 (seis mil, seiscentos e setenta e sete reais)", "R$6.977,00 (seis mil, novecentos e setenta e sete reais)"};
    // clang-format on
}

void TstAnexosBensBancos::termo()
{
    QFETCH(QString, codEmp);
    QFETCH(QString, mes);
    QFETCH(QStringList, saldos);
    const DescricaoRelatorio d = imprimir(m_amb.dm(), termoVerificacaoSaldo(), codEmp, mes);
    const QStringList textos = fichas(d);
    // Checked before the texts are indexed, since both positions are used below.
    QCOMPARE(textos.size(), 2);
    // Compared character by character, with the leading tab, so this literal has to follow the
    // report's own wording exactly. The three balances go in with one arg call, which does not
    // scan inserted text for further markers.
    const QString esperado =
        QStringLiteral(
            "\tNesta data, em comprimento as exigências contidas na Resolução 02 de 21 de maio de 2002 "
            "do Egrégio Tribunal de Contas do Estado do Mato Grosso, o abaixo assinado, que o presente "
            "sobscreve designado para fim que especifica, procedeu a verificacao do saldo de Caixa da "
            "presente instituição, tendo encontrado em moeda corrente a importância de %1, da mesma, "
            "conferindo as conciliações bancárias e balancete financeiro encontramos um saldo bancário "
            "na importância de %2, totalizando um saldo financeiro disponível no valor de %3.")
            .arg(saldos[0], saldos[1], saldos[2]);
    QCOMPARE(textos[0], esperado);
    QVERIFY(
        textos[1].startsWith(QStringLiteral("\tO Valor constante em Caixa foi contado por mim Tesoureiro")));
    // The date is the fixed print moment given by imprimir, not the day the test runs.
    QCOMPARE(d.fechamento, (QStringList{"VILA DEMONSTRAÇÃO 09 de março de 2017.",
                                        "Por ser verdade, firmamos o presente."}));
    // Os dois textos justificados nas duas margens.
    Relatorio r(d);
    QTextDocument *doc = r.documento();
    int justificados = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.text().contains(QStringLiteral("Nesta data")) ||
            b.text().contains(QStringLiteral("O Valor constante")))
            justificados += b.blockFormat().alignment() & Qt::AlignJustify ? 1 : 0;
    // Exactly two: a text missing from the document fails here just as one that is not justified.
    QCOMPARE(justificados, 2);
    // Takes everything after the first line of the title, so what stands on that first line does
    // not matter here.
    QCOMPARE(d.titulo.section(QLatin1Char('\n'), 1), QStringLiteral("Termo de Verificação de Saldo"));
    QCOMPARE(d.subtitulo, QStringList{QStringLiteral("Mês/Ano: %1/2017").arg(mes)});
    QCOMPARE(d.orientacao, QPageLayout::Portrait);
}

void TstAnexosBensBancos::termoPdf()
{
    // Entity 2 is used because its bank balance and total are the same amount. textoPdf gives an
    // empty text when no file was written, so the first search below then fails.
    const QString texto = textoPdf(imprimir(m_amb.dm(), termoVerificacaoSaldo(), "2", "01"));
    for (const QString &t :
         {"Termo de Verificação de Saldo", "R$1.000,00 (mil reais)", "Por ser verdade", "BRUNO CONTADOR"})
        QVERIFY2(texto.contains(t), qPrintable(t));
}

void TstAnexosBensBancos::pdf_data()
{
    // Each case looks for the annex title, some fixed text and a figure worked out from the
    // fixture, so a PDF with headings but no data does not pass.
    QTest::addColumn<QString>("anexo");
    QTest::addColumn<QStringList>("textos");
    // clang-format off
    QTest::newRow("XXVI") << "XXVI:C" << QStringList{"ANEXO XXVI", "Imóveis Adquiridos", "Identificação", "1.750,50"};
    QTest::newRow("XXVII") << "XXVII" << QStringList{"ANEXO XXVII", "Imóveis Baixados", "-$2.300,00"};
    QTest::newRow("XXVIII") << "XXVIII" << QStringList{"ANEXO XXVIII", "Contas Bancárias", "Saldo Final R$", "4.100,00"};
    // clang-format on
}

void TstAnexosBensBancos::pdf()
{
    QFETCH(QString, anexo);
    QFETCH(QStringList, textos);
    const QString texto =
        textoPdf(imprimir(m_amb.dm(), definicao(anexo), QStringLiteral("0"), QStringLiteral("01")));
    // The month and the fixed print date are expected in all three annexes, so they are added here
    // and not repeated in each case. The message on failure is the text that was not found.
    for (const QString &t : textos + QStringList{"Mês/Ano: 01/2017", "09 de março de 2017."})
        QVERIFY2(texto.contains(t), qPrintable(t));
}

} // namespace

// The class is declared in this source file, so the moc output has to be included at its end,
// after the class is known. The macro also creates the application object that the widgets and the
// fonts of the PDF need.
QTEST_MAIN(TstAnexosBensBancos)
#include "tst_anexosbensbancos.moc"
