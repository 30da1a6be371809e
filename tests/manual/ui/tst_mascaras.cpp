// As máscaras dos campos dos cadastros: cada posição que o cadastro exige e cada uma que pode ficar em
// branco, pelo que a máscara aceita num campo de edição (o valor mais curto que ela aceita, e um que deixa
// em branco uma posição exigida).
#include "CadastrosControleInterno.h"
#include "CadastrosDivida.h"
#include "CadastrosLRFBancos.h"
#include "CadastrosPrevidencia.h"
#include "CadastrosRPPS.h"
#include "CadastrosRPPSGestao.h"
#include "CadastrosResponsaveis.h"
#include "CadastrosTitulos.h"

#include <QLineEdit>
#include <QTest>

namespace
{

using Descricao = const DescricaoCadastro &(*)();

// Each row runs without a form or a database: the register's description gives the column, the
// column gives its mask, and a bare QLineEdit under that mask says whether a text is acceptable. A
// mask that starts to require a position, or stops requiring one, makes its row fail. A new masked
// column needs a row here to be covered.
class TstMascaras : public QObject
{
    Q_OBJECT

  private slots:
    void mascaras_data()
    {
        // The column stores the function's address, so a description is asked for when its row
        // runs and not while the table is built. QFETCH must name this same type.
        QTest::addColumn<Descricao>("descricao");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("aceito");   // o mais curto que a máscara aceita
        QTest::addColumn<QString>("recusado"); // uma posição exigida em branco; vazio: nenhuma é exigida
        // clang-format off
        QTest::newRow("plano: lei sem o ano")        << &descricaoRPPSAmort         << "LEI"            << "00123"             << "0012";
        QTest::newRow("detalhe: lei sem o ano")      << &descricaoRPPSAmortDetalhe  << "LEI"            << "00123"             << "0012";
        QTest::newRow("remuneração: mês")            << &descricaoRemResp           << "MES"            << "1"                 << "";
        QTest::newRow("remuneração: ano")            << &descricaoRemResp           << "ANO"            << "17"                << "";
        QTest::newRow("sci: mês")                    << &descricaoSci               << "MES"            << "1"                 << "";
        QTest::newRow("sci: ano")                    << &descricaoSci               << "ANO"            << "17"                << "";
        QTest::newRow("plano sci: mês")              << &descricaoCiPlano           << "MES"            << "1"                 << "";
        QTest::newRow("plano sci: ano")              << &descricaoCiPlano           << "ANO"            << "17"                << "";
        QTest::newRow("benefício: ano da lei")       << &descricaoPrevBeneficio     << "ANOLEI"         << "2017"              << "201";
        QTest::newRow("contribuição: ano da lei")    << &descricaoPrevContribuicao  << "ANOLEI"         << "2017"              << "201";
        // Six digits fill the month and the year. "01201" is one short, so the last position stays
        // blank and the mask must refuse it.
        QTest::newRow("banco: mês e ano")            << &descricaoBcoNOficial       << "MESANO"         << "012017"            << "01201";
        QTest::newRow("banco: número")               << &descricaoBcoNOficial       << "CODIGO_BANCO"   << "001"               << "01";
        QTest::newRow("banco: ano da lei")           << &descricaoBcoNOficial       << "ANOLEI"         << "2017"              << "201";
        QTest::newRow("dívida pública: contrato")    << &descricaoDividaPublica     << "CONTRATO"       << "12"                << "";
        // The two texts test opposite ends of the mask: one digit before the slash is enough,
        // while nine digits do not make up for the missing last letter after the dash.
        QTest::newRow("responsável: RG")             << &descricaoCadResp           << "RG"             << "1/SSP-MT"          << "123456789/SSP-M";
        QTest::newRow("responsável: CPF do cônjuge") << &descricaoCadResp           << "CPFCONJUGUE"    << "1"                 << "";
        QTest::newRow("responsável: CEP")            << &descricaoCadResp           << "CEP"            << "1"                 << "";
        QTest::newRow("investimento: número")        << &descricaoRPPSInvest        << "NUM_INVEST"     << "1"                 << "";
        QTest::newRow("movimento: autorização")      << &descricaoRPPSInvestMov     << "NUMAUTORIZACAO" << "1"                 << "";
        QTest::newRow("reserva: número")             << &descricaoRPPSReserva       << "NUMATA"         << "1"                 << "";
        QTest::newRow("título: autorização")         << &descricaoRPPSTitulo        << "NUMTITULO"      << "1"                 << "";
        // clang-format on
    }
    void mascaras()
    {
        QFETCH(Descricao, descricao);
        QFETCH(QString, coluna);
        QFETCH(QString, aceito);
        QFETCH(QString, recusado);
        // campo() is checked before the pointer is used, so a renamed column ends the row here and
        // not in a crash.
        const CampoCadastro *c = descricao().campo(coluna);
        QVERIFY(c);
        // A column can be in the description with another kind of control, and its mask would then
        // say nothing about what the user may type.
        QCOMPARE(c->controle, TipoControleCadastro::Mascara);
        QLineEdit e;
        e.setInputMask(c->mascara);
        // The mask has to be set before the text, because setText() fits the characters into the
        // positions of the mask in force.
        e.setText(aceito);
        // displayText() shows the blanks as well, so the failure message tells which position was
        // left open.
        QVERIFY2(e.hasAcceptableInput(), qPrintable(e.displayText()));
        if (recusado.isEmpty()) {
            // clear() empties the positions but keeps the mask.
            e.clear();
            QVERIFY(e.hasAcceptableInput()); // every position may be left blank
        } else {
            // setText() replaces the accepted text whole: with "201" for a year, the fourth
            // position is blank again and keeps nothing of "2017".
            e.setText(recusado);
            QVERIFY2(!e.hasAcceptableInput(), qPrintable(e.displayText()));
        }
    }
};

} // namespace

QTEST_MAIN(TstMascaras)
#include "tst_mascaras.moc"
