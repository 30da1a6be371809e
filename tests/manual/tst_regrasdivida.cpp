// Regras dos cadastros de dívida sem tela: os campos que cada tipo de dívida pública pede, a lei e o motivo
// de cada modalidade de baixa e as receitas não tributárias que pedem o processo do Tribunal.
#include "RegrasDivida.h"

#include <QTest>

namespace {

class TstRegrasDivida : public QObject
{
    Q_OBJECT

  private slots:
    // The code is compared by value: the leading zero is optional ("1" asks for the same fields as
    // "01") and blanks around it are ignored.
    void tipoDivida_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("campos"); // lei|precatório|outro|documento|credor|banco, 1 = pedido

        // clang-format off
        QTest::newRow("vazio") << "" << "1|0|0|0|0|0";
        QTest::newRow("01") << "01" << "1|0|0|1|0|1";
        QTest::newRow("1 sem zero") << "1" << "1|0|0|1|0|1";
        QTest::newRow("02") << "02" << "1|0|0|0|1|0";
        // This type asks for the law alone, the same answer as an empty type, so a form with no
        // type chosen yet still asks for the law.
        QTest::newRow("05") << "05" << "1|0|0|0|0|0";
        QTest::newRow("06") << " 06 " << "1|0|0|1|0|0";
        QTest::newRow("08") << "08" << "1|0|0|1|0|1";
        QTest::newRow("09") << "9" << "1|0|0|1|0|1";
        QTest::newRow("10") << "10" << "1|0|0|1|0|0";
        // The only row that does not ask for the law: it asks for the precatório instead, together
        // with the document and the creditor.
        QTest::newRow("11") << "11" << "0|1|0|1|1|0";
        QTest::newRow("12") << "12" << "1|0|0|1|0|0";
        QTest::newRow("16") << "16" << "1|0|0|0|1|0";
        QTest::newRow("17") << "17" << "1|0|0|0|1|0";
        // The only row that asks for the free description of another type, the third position of
        // the text.
        QTest::newRow("99") << "99" << "1|0|1|0|0|0";
        // clang-format on
    }

    void tipoDivida()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, campos);
        const RegrasTipoDivida r = regrasTipoDivida(tipo);
        QStringList obtidos;
        // The order of this list has to match the positions named in the column comment. For "02"
        // the flags lei and credor are set, which gives "1|0|0|0|1|0".
        for (bool b : {r.lei, r.precatorio, r.outroTipo, r.documento, r.credor, r.banco})
            obtidos << (b ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(obtidos.join(QLatin1Char('|')), campos);
    }

    // Law and reason are separate answers. Modalities 1 to 3 ask for both, 4 for neither.
    void modalidade_data()
    {
        QTest::addColumn<QString>("modalidade");
        QTest::addColumn<bool>("lei");
        QTest::addColumn<bool>("motivo");

        // clang-format off
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("2") << " 2" << true << true;
        QTest::newRow("3") << "3" << true << true;
        QTest::newRow("4") << "4" << false << false;
        // The case that keeps the two rules apart: a reason is asked for, but no law.
        QTest::newRow("7") << "7" << false << true;
        // The code is compared whole. Judged by its first digit, "10" would be taken for "1" and
        // ask for both.
        QTest::newRow("10") << "10" << false << false;
        QTest::newRow("vazia") << "" << false << false;
        // clang-format on
    }

    void modalidade()
    {
        QFETCH(QString, modalidade);
        QFETCH(bool, lei);
        QFETCH(bool, motivo);
        QCOMPARE(modalidadeExigeLei(modalidade), lei);
        QCOMPARE(modalidadeExigeMotivo(modalidade), motivo);
    }

    // The rule depends on the levels of the revenue code, so the rows vary both the values and the
    // number of levels.
    void processo_data()
    {
        QTest::addColumn<QString>("codre");
        QTest::addColumn<bool>("exige");

        // clang-format off
        QTest::newRow("multa do Tribunal") << "1932.99.51.01" << true;
        // A fifth level at the end does not stop the code from matching.
        QTest::newRow("com mais níveis") << "1921.06.51.00.01" << true;
        // Starting with 1932 is not enough; the levels after it decide too.
        QTest::newRow("outra") << "1932.01.00.00" << false;
        // The first three levels equal those of the first row, but the code ends there and does
        // not ask for the process.
        QTest::newRow("curta") << "1932.99.51" << false;
        // clang-format on
    }

    void processo()
    {
        QFETCH(QString, codre);
        QFETCH(bool, exige);
        // The code is passed with its dots, just as the rows write it.
        QCOMPARE(receitaExigeProcesso(codre), exige);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstRegrasDivida)
#include "tst_regrasdivida.moc"
