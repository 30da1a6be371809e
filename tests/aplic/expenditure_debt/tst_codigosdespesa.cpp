// Os formatos de valor que os arquivos da despesa compartilham: número do empenho e das outras sequências,
// código da unidade orçamentária, número do projeto/atividade, códigos da fonte de recurso, a exigência do
// tipo de serviço de engenharia, o mês da carga nas consultas, o beneficiado e o cargo das diárias; da dívida
// ativa, o que a modalidade da baixa informa e o processo do Tribunal (os níveis do código da receita:
// tst_dividaativa).
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "ExecutorGerador.h"

#include <QTest>

namespace {

// Each test slot calls functions of CodigosDespesa directly with literal text and compares the
// returned text or flag; no executor is created and no query is run. Qt Test pairs a slot with the
// function of the same name ending in _data and calls the slot once per row, so renaming one of
// the two breaks the pairing. Mostly the rows probe widths, cuts and blank input, where a small
// change in padding would alter a key written to several files.
class TstCodigosDespesa : public QObject
{
    Q_OBJECT

  private slots:
    void numeros_data();
    void numeros();
    void unidade_data();
    void unidade();
    void projetoAtividade_data();
    void projetoAtividade();
    void fonte_data();
    void fonte();
    void engenharia_data();
    void engenharia();
    void mesDoExercicio();
    void processoEMatricula_data();
    void processoEMatricula();
    void baixaDividaAtiva_data();
    void baixaDividaAtiva();
    void processoTCE_data();
    void processoTCE();
    void beneficiado_data();
    void beneficiado();
    void cargo_data();
    void cargo();
};

// The sequence is padded with zeros to six digits and the year to four, joined by a slash: "123"
// and "2017" give "000123/2017".
void TstCodigosDespesa::numeros_data()
{
    QTest::addColumn<QString>("sequencia");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("numero");
    // clang-format off
    QTest::newRow("empenho 123 de 2017") << "123" << "2017" << "000123/2017";
    QTest::newRow("seis dígitos") << "654321" << "2016" << "654321/2016";
    // Six is a minimum width, not a limit: the seven digits come out whole and the number grows to
    // twelve characters.
    QTest::newRow("mais de seis dígitos ficam") << "1234567" << "2017" << "1234567/2017";
    // Empty input gives zeros at full width on both sides of the slash, not an empty text.
    QTest::newRow("vazio") << "" << "" << "000000/0000";
    // clang-format on
}

// The same row is checked against two functions, so the empenho number and the other sequences
// must keep one format; changing just one of them fails here.
void TstCodigosDespesa::numeros()
{
    QFETCH(QString, sequencia);
    QFETCH(QString, ano);
    QFETCH(QString, numero);
    QCOMPARE(CodigosDespesa::numeroEmpenho(sequencia, ano), numero);
    QCOMPARE(CodigosDespesa::numeroSequencia(sequencia, ano), numero);
}

// One zero is added to the unit, after it for option "S" and before it for "N", and the first
// three characters are kept. "01" thus becomes "010" or "001".
void TstCodigosDespesa::unidade_data()
{
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("codigo");
    // clang-format off
    QTest::newRow("01 com zero à direita") << "01" << "S" << "010";
    QTest::newRow("01 com zero à esquerda") << "01" << "N" << "001";
    // With three characters the cut takes effect: "123" becomes "1230" and is cut back to "123",
    // so the added zero is lost.
    QTest::newRow("três caracteres: os três primeiros (direita)") << "123" << "S" << "123";
    // On the left the cut costs a real digit: "0123" is cut to "012" and the 3 disappears.
    QTest::newRow("três caracteres: os três primeiros (esquerda)") << "123" << "N" << "012";
    // Exactly one zero is added, with no padding up to three, so a one-character unit gives a
    // two-character code.
    QTest::newRow("um caractere") << "5" << "N" << "05";
    QTest::newRow("vazio") << "" << "S" << "0";
    // clang-format on
}

void TstCodigosDespesa::unidade()
{
    QFETCH(QString, unidade);
    QFETCH(QString, opcao);
    QFETCH(QString, codigo);
    QCOMPARE(CodigosDespesa::codigoUnidade(unidade, opcao), codigo);
}

// Option "S" puts the zero after the first digit, not at the end: "2001" becomes "2", "0", "001".
// Option "N" puts it in front.
void TstCodigosDespesa::projetoAtividade_data()
{
    QTest::addColumn<QString>("projativ");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("numero");
    // clang-format off
    QTest::newRow("2001 com zero à direita") << "2001" << "S" << "20001";
    QTest::newRow("2001 com zero à esquerda") << "2001" << "N" << "02001";
    // The first digit, the zero and the next three digits fill the five positions: "1", "0",
    // "234". The fifth digit has no room left.
    QTest::newRow("12345 com zero à direita perde o quinto") << "12345" << "S" << "10234";
    // A value that already has five digits gets no zero under "N", so nothing is lost, unlike the
    // row above.
    QTest::newRow("12345 com zero à esquerda") << "12345" << "N" << "12345";
    // clang-format on
}

void TstCodigosDespesa::projetoAtividade()
{
    QFETCH(QString, projativ);
    QFETCH(QString, opcao);
    QFETCH(QString, numero);
    QCOMPARE(CodigosDespesa::numeroProjetoAtividade(projativ, opcao), numero);
}

// The four columns are padded with zeros to widths 1, 1, 2 and 6. In the first row "1" becomes
// "01" in the third position and "100" becomes "000100" in the fourth.
void TstCodigosDespesa::fonte_data()
{
    QTest::addColumn<QStringList>("colunas"); // FONINDUSO, FONGRUPO, FONCODIGO, FONRO
    QTest::addColumn<QString>("codigos");     // DRIDS|DRGRP|DRESP|DESTREC
    // clang-format off
    QTest::newRow("completa") << QStringList{"1", "0", "1", "100"} << "1|0|01|000100";
    QTest::newRow("destinação de seis") << QStringList{"0", "1", "02", "123456"} << "0|1|02|123456";
    // Empty columns still yield zeros at the full width of each code, so no code comes out blank.
    QTest::newRow("vazias") << QStringList{"", "", "", ""} << "0|0|00|000000";
    // clang-format on
}

void TstCodigosDespesa::fonte()
{
    QFETCH(QStringList, colunas);
    QFETCH(QString, codigos);
    const CodigosDespesa::FonteRecurso f =
        CodigosDespesa::fonteRecurso(colunas.at(0), colunas.at(1), colunas.at(2), colunas.at(3));
    // The four codes are joined so that one comparison covers them and a failure shows them side
    // by side, which makes two swapped codes easy to spot.
    QCOMPARE(QStringList({f.DRIDS_Codigo, f.DRGRP_Codigo, f.DRESP_Codigo, f.DESTREC_Codigo})
                 .join(QLatin1Char('|')),
             codigos);
}

// Element 51 requires the type of service whatever the subelement; 36 and 39 require it just for
// certain subelements. The negative rows matter as much as the positive ones.
void TstCodigosDespesa::engenharia_data()
{
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("subelemento");
    QTest::addColumn<bool>("exige");
    // clang-format off
    QTest::newRow("51, qualquer subelemento") << "51" << "91" << true;
    QTest::newRow("36.06") << "36" << "06" << true;
    QTest::newRow("36.22") << "36" << "22" << true;
    QTest::newRow("39.05") << "39" << "05" << true;
    QTest::newRow("39.16") << "39" << "16" << true;
    QTest::newRow("39.21") << "39" << "21" << true;
    QTest::newRow("39.01") << "39" << "01" << false;
    // Subelement 05 counts under element 39 but not under 33, so the pair has to be tested
    // together and not the subelement alone.
    QTest::newRow("33.05") << "33" << "05" << false;
    QTest::newRow("vazio") << "" << "" << false;
    // clang-format on
}

void TstCodigosDespesa::engenharia()
{
    QFETCH(QString, elemento);
    QFETCH(QString, subelemento);
    QFETCH(bool, exige);
    QCOMPARE(CodigosDespesa::exigeTipoServicoEngenharia(elemento, subelemento), exige);
}

// The fragment is compared as text and never executed, so a bare context with the month set is
// enough.
void TstCodigosDespesa::mesDoExercicio()
{
    ContextoGeracao c;
    definirCarga(c, {.mes = QStringLiteral("03")});
    const FragmentoSQL f = CodigosDespesa::mesDoExercicio(QStringLiteral("A.DATAE"), c);
    // The text opens and closes with a space, so that it can be joined to the SQL around it
    // without gluing words together. The year is not a parameter: it comes from the subquery on
    // CADCLI.
    QCOMPARE(f.texto,
             QStringLiteral(" EXTRACT(MONTH FROM A.DATAE) = ? AND EXTRACT(YEAR FROM A.DATAE) = (SELECT "
                            "CADCLI.MEXER FROM CADCLI) "));
    // The month is bound as the integer 3, not as the text "03" given to the load, because EXTRACT
    // yields a number.
    QCOMPARE(f.parametros, QVariantList{3});
}

// The process number pads the empenho to eleven digits and takes the year as it is; the
// registration is padded to ten.
void TstCodigosDespesa::processoEMatricula_data()
{
    QTest::addColumn<QString>("nempg");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QString>("matricula");
    QTest::addColumn<QString>("pessoa");
    // clang-format off
    QTest::newRow("empenho 7 de 2017; matrícula 123") << "7" << "2017" << "00000000007/2017" << "123" << "0000000123";
    // The two functions treat long input differently: the twelve-digit empenho is kept whole,
    // while the registration is cut to its first ten characters.
    QTest::newRow("empenho de doze dígitos fica; matrícula de 12 caracteres: os 10 primeiros") << "123456789012" << "2016" << "123456789012/2016" << "123456789012" << "1234567890";
    // A blank registration stays empty instead of turning into ten zeros, so a missing value can
    // still be told apart. The missing year leaves a bare slash, unlike numeroEmpenho, which
    // writes "0000".
    QTest::newRow("vazios: matrícula vazia") << "" << "" << "00000000000/" << " " << "";
    // clang-format on
}

void TstCodigosDespesa::processoEMatricula()
{
    QFETCH(QString, nempg);
    QFETCH(QString, ano);
    QFETCH(QString, processo);
    QFETCH(QString, matricula);
    QFETCH(QString, pessoa);
    QCOMPARE(CodigosDespesa::numeroProcesso(nempg, ano), processo);
    QCOMPARE(CodigosDespesa::matriculaServidor(matricula), pessoa);
}

// The modality is read as a number after trimming, so "02" and " 3 " act like 2 and 3. The three
// answers do not move together, hence one column for each.
void TstCodigosDespesa::baixaDividaAtiva_data()
{
    QTest::addColumn<QString>("modalidade");
    QTest::addColumn<QString>("lei");
    QTest::addColumn<bool>("motivo");
    QTest::addColumn<bool>("encargos");
    // clang-format off
    QTest::newRow("1: lei, motivo e encargos") << "1" << "00812/2016" << true << true;
    QTest::newRow("2 com zero à esquerda") << "02" << "00812/2016" << true << true;
    QTest::newRow("3 com brancos") << " 3 " << "00812/2016" << true << true;
    // Modality 4 is the row that denies the charges; the remaining rows have them.
    QTest::newRow("4: sem encargos") << "4" << "" << false << false;
    QTest::newRow("5: nem lei nem motivo") << "5" << "" << false << true;
    QTest::newRow("7: motivo sem lei") << "7" << "" << true << true;
    // Blank and non-numeric modalities deny law and reason but still have charges: the first two
    // are granted to listed modalities, while the charges are there unless the modality takes them
    // away.
    QTest::newRow("vazia") << "" << "" << false << true;
    QTest::newRow("não numérica") << "A" << "" << false << true;
    // clang-format on
}

void TstCodigosDespesa::baixaDividaAtiva()
{
    using namespace CodigosDespesa::DividaAtiva;
    QFETCH(QString, modalidade);
    QFETCH(QString, lei);
    QFETCH(bool, motivo);
    QFETCH(bool, encargos);
    // Law number and year are fixed, so the modality alone decides between "00812/2016", with the
    // number padded to five digits, and an empty text.
    QCOMPARE(leiDaBaixa(modalidade, QStringLiteral("812"), QStringLiteral("2016")), lei);
    QCOMPARE(baixaTemMotivo(modalidade), motivo);
    QCOMPARE(baixaTemEncargos(modalidade), encargos);
}

// The revenue level decides whether the process is given at all; the process text is then cut to
// fourteen characters.
void TstCodigosDespesa::processoTCE_data()
{
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QString>("esperado");
    // clang-format off
    QTest::newRow("multa 1921.06.51.00") << "1921.06.51.00" << "123456/2016" << "123456/2016";
    // The first fourteen characters of "123456/2016-000001" are "123456/2016-00", so the cut falls
    // inside the suffix.
    QTest::newRow("multa 1932.99.51.01, cortado em 14") << "1932.99.51.01" << "123456/2016-000001" << "123456/2016-00";
    // One digit in the last group separates this level from the accepted 1932.99.51.01, although a
    // process was supplied. A comparison by prefix would wrongly let it through.
    QTest::newRow("nível acima da multa") << "1932.99.51.00" << "123456/2016" << "";
    QTest::newRow("outra receita") << "1918.21.00.00" << "123456/2016" << "";
    QTest::newRow("multa sem processo") << "1932.99.51.01" << "" << "";
    // clang-format on
}

void TstCodigosDespesa::processoTCE()
{
    QFETCH(QString, nivel);
    QFETCH(QString, processo);
    QFETCH(QString, esperado);
    QCOMPARE(CodigosDespesa::DividaAtiva::processoTCE(nivel, processo), esperado);
}

// The same input has two expected results because DIARIA.XML and PRESTACAO_CONTAS_DIARIA.XML write
// the beneficiary in different forms.
void TstCodigosDespesa::beneficiado_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("matricula");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("diaria");   // tipo|identificação em DIARIA.XML
    QTest::addColumn<QString>("prestacao"); // em PRESTACAO_CONTAS_DIARIA.XML
    // clang-format off
    QTest::newRow("servidor 4567") << "1" << "4567" << "111.444.777-35" << "1|0000004567" << "1|0000004567";
    // The type is trimmed and the registration is reduced to its digits before padding: "MAT 45
    // 67" gives 4567 and then "0000004567".
    QTest::newRow("servidor: só os dígitos, brancos fora") << " 1" << "MAT 45 67" << "" << "1|0000004567" << "1|0000004567";
    // Ten is a minimum here. This differs from matriculaServidor, which cuts the same twelve
    // digits to ten, so one cannot replace the other.
    QTest::newRow("servidor de doze dígitos fica inteiro") << "1" << "123456789012" << "" << "1|123456789012" << "1|123456789012";
    // With no digits in the registration, the diária form switches to type 2 but leaves the
    // identification empty, even with a CPF at hand; the accounts form keeps type 1. In neither
    // case is the CPF used as a fallback.
    QTest::newRow("servidor sem dígitos: tipo 2 vazio na diária, vazio na prestação") << "1" << "ABC" << "111.444.777-35" << "2|" << "1|";
    QTest::newRow("CPF: pontuado na diária, dígitos na prestação") << "2" << "4567" << "11144477735" << "2|111.444.777-35" << "2|11144477735";
    QTest::newRow("CPF pontuado de origem") << "2" << "" << "111.444.777-35" << "2|111.444.777-35" << "2|11144477735";
    // An unknown type is passed on as it came, with an empty identification, so the caller still
    // sees what was stored.
    QTest::newRow("outro tipo: sem identificação") << "3" << "4567" << "11144477735" << "3|" << "3|";
    QTest::newRow("tipo vazio") << "" << "4567" << "11144477735" << "|" << "|";
    // clang-format on
}

void TstCodigosDespesa::beneficiado()
{
    QFETCH(QString, tipo);
    QFETCH(QString, matricula);
    QFETCH(QString, cpf);
    QFETCH(QString, diaria);
    QFETCH(QString, prestacao);
    using CodigosDespesa::FormaBeneficiado;
    // The lambda captures the row's input and varies just the form, so both results are sure to
    // come from the same beneficiary.
    const auto texto = [&](FormaBeneficiado f) {
        const CodigosDespesa::Beneficiado b = CodigosDespesa::beneficiadoDiaria(tipo, matricula, cpf, f);
        return b.tipo + QLatin1Char('|') + b.identificacao;
    };
    QCOMPARE(texto(FormaBeneficiado::Diaria), diaria);
    QCOMPARE(texto(FormaBeneficiado::PrestacaoContas), prestacao);
}

// Everything but digits is removed first, and the length is judged afterwards: "1234 - 56" has six
// digits left and becomes "1234.56".
void TstCodigosDespesa::cargo_data()
{
    QTest::addColumn<QString>("cargo");
    QTest::addColumn<QString>("codigo");
    // clang-format off
    QTest::newRow("seis dígitos: ponto antes dos dois últimos") << "123456" << "1234.56";
    QTest::newRow("seis dígitos com pontuação e brancos") << "1234 - 56" << "1234.56";
    // The dot is added for exactly six digits; five and seven come out without it.
    QTest::newRow("cinco dígitos ficam") << "12345" << "12345";
    QTest::newRow("sete dígitos ficam") << "1234567" << "1234567";
    QTest::newRow("vazio") << " " << "";
    // clang-format on
}

void TstCodigosDespesa::cargo()
{
    QFETCH(QString, cargo);
    QFETCH(QString, codigo);
    QCOMPARE(CodigosDespesa::codigoCargo(cargo), codigo);
}

} // namespace

// No widget is used, so the guiless main is enough.
QTEST_GUILESS_MAIN(TstCodigosDespesa)
#include "tst_codigosdespesa.moc"
