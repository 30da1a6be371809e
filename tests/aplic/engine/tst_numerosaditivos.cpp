// Números de contratos e convênios com o aditivo vigente, os trechos de SQL que os trazem e o tipo de
// conta bancária pelo código contábil.
#include "ExecutorGerador.h"
#include "MotorGeracao.h"

#include <QTest>

namespace {

// Runs MotorGeracao at two levels. The row tests put one in-memory row in CdsGeral, call the
// engine and compare the returned numbers with the log entries left behind. The SQL test fills
// tables through ExecutorGerador, runs the engine's fragments over them and reads back the number
// and nature columns. The two meet at the amendment column: the row tests take its text as given,
// the SQL test proves what the query puts there. Load type, period and options sit in the shared
// context, so they must be set before the engine call that depends on them.
const QString MENU_CONTRATOS = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");

// Motor sem banco, com CdsGeral de uma linha.
struct BancadaMotor {
    ContextoGeracao ctx;
    TDMAplic2017 dados;
    TabelaMemoria log, hash;
    NotificadorGeracaoGravador n;
    // Declared last because members are built in declaration order: the context, data, logs and
    // notifier passed to the engine must exist before it does, and they are destroyed after it.
    MotorGeracao m;

    explicit BancadaMotor(const PoliticaGeracao &p = PoliticaGeracao::formulario())
        : m(ctx, dados, QSqlDatabase(), log, hash, n, p)
    {
        // March 2017 is the load behind the expected values below, such as the 201703 parameters
        // and the 2017 a zero amendment takes when the contract has no year. The load's year and
        // AnoAtu are both 2017, so these cases do not tell which of the two was used.
        definirCarga(ctx, {.tipo = CargaMensal, .mes = QStringLiteral("03"), .ano = 2017});
        alterarOpcoes(ctx, [&](OpcoesCarga &o) { o.AnoAtu = QStringLiteral("2017"); });
        ctx.motor().arquivoAtual().ArqXML = QStringLiteral("CONTRATO.XML");
        m.iniciarExecucao();
    }
    // Names and values pair up by position, so both lists need the same length and order. The
    // cursor goes back to the first record because the engine functions under test receive no row:
    // they read the current one.
    void linha(const QStringList &campos, const QStringList &valores)
    {
        QList<DefCampo> defs;
        for (const QString &c : campos)
            defs.append(DefCampo::texto(c, 40));
        m.CdsGeral().definirCampos(defs);
        QVariantList v;
        for (const QString &s : valores)
            v.append(s);
        m.CdsGeral().acrescentar(v);
        m.CdsGeral().primeiro();
    }
    // Flattens each log entry to STATUS|DESCRICAO|RESOLVER, so that one list comparison checks the
    // number of entries, their order and their exact text.
    QStringList entradas() const
    {
        QStringList r;
        for (int i = 0; i < log.quantidade(); ++i)
            r.append(log.texto(i, QStringLiteral("STATUS")) + QLatin1Char('|') +
                     log.texto(i, QStringLiteral("DESCRICAO")) + QLatin1Char('|') +
                     log.texto(i, QStringLiteral("RESOLVER")));
        return r;
    }
};

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and once only
// when there is none. A data slot and its test must therefore agree on column names and types,
// which QFETCH looks up at run time.
class TstNumerosAditivos : public QObject
{
    Q_OBJECT

  private slots:
    void contrato_data();
    void contrato();
    void contratoSemTelaNaoAvisaHistorico();
    void convenio_data();
    void convenio();
    void termo_data();
    void termo();
    void tipoContaContabil_data();
    void tipoContaContabil();
    void mesDeReferencia();
    void trechosSQL();
};

// The expected numbers have eleven digits, a bar and the year: 12 of 2016 becomes
// 00000000012/2016. With the differentiated option, the eleven digits are split between amendment
// and contract.
void TstNumerosAditivos::contrato_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("aditivo");
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<bool>("reportar");
    QTest::addColumn<QString>("diferenciado");
    QTest::addColumn<QString>("varNumero");
    QTest::addColumn<QString>("varAditivo");
    QTest::addColumn<QStringList>("entradas");

    const QString dif = QStringLiteral("Para Natureza de Contrato diferente de 1, ");
    QTest::newRow("natureza 1 sem aditivos") << "12/2016"
                                             << "2016"
                                             << "00000000000/2016"
                                             << "1" << true << "N"
                                             << "00000000012/2016"
                                             << "00000000000/2016" << QStringList{};
    // The warning does not stop the row: 003/2017 is still formatted as an ordinary amendment, and
    // both numbers come back filled.
    QTest::newRow("natureza 99 avisa e segue como diferente de 1")
        << "12/2016"
        << "2016"
        << "003/2017"
        << "99" << true << "N"
        << "00000000012/2016"
        << "00000000003/2017"
        << QStringList{"ADVERTENCIA|Tipo de Histórico do Aditamento Inválido. (Contrato: 12/2016)|"
                       "Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Aba Aditamentos"};
    // The amendment takes the first four digits and the contract the other seven: 003 gives 0003,
    // 12 gives 0000012, together 00030000012. The year is the contract's 2016, not the amendment's
    // 2017.
    QTest::newRow("aditivo diferenciado") << "12/2016"
                                          << "2016"
                                          << "003/2017"
                                          << "2" << true << "S"
                                          << "00000000012/2016"
                                          << "00030000012/2016" << QStringList{};
    // With no amendment there is nothing to combine, so the result is empty rather than 0000
    // followed by the contract. Reporting is off, and no entry is expected.
    QTest::newRow("diferenciado sem aditivo fica vazio") << "12/2016"
                                                         << "2016"
                                                         << ""
                                                         << "2" << false << "S"
                                                         << "00000000012/2016"
                                                         << "" << QStringList{};
    // The all-zero number means no amendment, so it passes through unchanged instead of becoming
    // 00000000012/2016, which would repeat the contract's own number.
    QTest::newRow("diferenciado com aditivo zero") << "12/2016"
                                                   << "2016"
                                                   << "00000000000/2016"
                                                   << "1" << true << "S"
                                                   << "00000000012/2016"
                                                   << "00000000000/2016" << QStringList{};
    // An amendment is mandatory when the nature is not 1. The error blanks only the amendment; the
    // contract number is still returned.
    QTest::newRow("natureza 2 sem aditivo")
        << "12/2016"
        << "2016"
        << ""
        << "2" << true << "N"
        << "00000000012/2016"
        << ""
        << QStringList{"ERRO|" + dif +
                       "o Numero do Aditivo do Contratado (Contrato: 12/2016) não pode ser vazio|" +
                       MENU_CONTRATOS};
    // Number and amendment are both missing, yet only the contract number is reported: the user
    // gets one entry for the row, not two.
    QTest::newRow("natureza 2 sem número")
        << ""
        << "2016"
        << ""
        << "2" << true << "N"
        << ""
        << "" << QStringList{"ERRO|" + dif + "o Numero do Contrato precisa ser informado.|" + MENU_CONTRATOS};
    // Same row as the previous case with reporting off: the results are the same and the log stays
    // empty.
    QTest::newRow("natureza 2 sem número, sem reportar") << ""
                                                         << "2016"
                                                         << ""
                                                         << "2" << false << "N"
                                                         << ""
                                                         << "" << QStringList{};
    // A contract number of zero counts as no number and comes back empty. For nature 1 that is not
    // an error, so nothing is logged.
    QTest::newRow("natureza 1 com número zero") << "0/2016"
                                                << "2016"
                                                << "00000000000/2016"
                                                << "1" << true << "N"
                                                << ""
                                                << "00000000000/2016" << QStringList{};
    // Shows where the years come from. The contract's year is read from CONT_ANO, not from the
    // text after the bar, so 7/2016 with an empty CONT_ANO ends at the bar. The zero amendment
    // then falls back to the load's year, 2017.
    QTest::newRow("natureza 1 sem ano do contrato") << "7/2016"
                                                    << ""
                                                    << ""
                                                    << "1" << true << "N"
                                                    << "00000000007/"
                                                    << "00000000000/2017" << QStringList{};
    // Reporting is off here and the error is still logged: the flag silences the missing-value
    // messages, not a number that cannot be read.
    QTest::newRow("número com letra é erro da linha")
        << "12A/2016"
        << "2016"
        << ""
        << "1" << false << "N"
        << ""
        << ""
        << QStringList{
               "ERRO|O Número do Contrato deve conter apenas dígitos antes da barra (Contrato: 12A/2016)|" +
               MENU_CONTRATOS};
    // A letter in the amendment blanks the contract number too, although 12/2016 is valid by
    // itself. Compare the unreadable year in termo(), where the contract number survives.
    QTest::newRow("aditivo com letra é erro da linha")
        << "12/2016"
        << "2016"
        << "0X3/2017"
        << "2" << true << "N"
        << ""
        << ""
        << QStringList{"ERRO|O Número do Aditivo deve conter apenas dígitos antes da barra (Contrato: "
                       "12/2016 - Aditivo: "
                       "0X3/2017)|Módulo Contas > Cadastros Auxiliares > 12 - Contratos > Aba Aditamentos"};
    // Blanks around the digits are dropped before the digits-only check, so they are not taken for
    // invalid characters. The empty amendment of nature 1 becomes zeros with the contract's year,
    // 2016.
    QTest::newRow("número com brancos") << " 12 /2016"
                                        << "2016"
                                        << ""
                                        << "1" << true << "N"
                                        << "00000000012/2016"
                                        << "00000000000/2016" << QStringList{};
}

void TstNumerosAditivos::contrato()
{
    QFETCH(QString, numero);
    QFETCH(QString, ano);
    QFETCH(QString, aditivo);
    QFETCH(QString, natureza);
    QFETCH(bool, reportar);
    QFETCH(QString, diferenciado);
    QFETCH(QString, varNumero);
    QFETCH(QString, varAditivo);
    QFETCH(QStringList, entradas);

    BancadaMotor b;
    // The option has to be in the context before the call below, which takes only the nature and
    // the reporting flag as arguments.
    alterarOpcoes(b.ctx, [&](OpcoesCarga &o) { o.CkNumeroAditivoDiferenciado = diferenciado; });
    b.linha({QStringLiteral("CONT_NUMERO"), QStringLiteral("CONT_ANO"), QStringLiteral("CONT_NUMADITIVO")},
            {numero, ano, aditivo});
    const NumerosContrato numeros = b.m.VerificaCONT_NumAditivo(natureza, reportar);
    QCOMPARE(numeros.VarContNumero, varNumero);
    QCOMPARE(numeros.VarContNumAdit, varAditivo);
    QCOMPARE(b.entradas(), entradas);
    // The entry must point at the row that caused it; the table holds a single row, so its record
    // is 1. Without entries there is no log line to read.
    if (!entradas.isEmpty())
        QCOMPARE(b.log.inteiro(0, QStringLiteral("REGISTRO")), 1);
}

// The same row and nature give a warning under the form's policy; without a screen the log must
// stay empty. The differentiated option is on, yet the amendment expected is the plain
// 00000000003/2017 and not 00030000012/2016.
void TstNumerosAditivos::contratoSemTelaNaoAvisaHistorico()
{
    BancadaMotor b(PoliticaGeracao::semTela());
    alterarOpcoes(b.ctx, [&](OpcoesCarga &o) { o.CkNumeroAditivoDiferenciado = QStringLiteral("S"); });
    b.linha({QStringLiteral("CONT_NUMERO"), QStringLiteral("CONT_ANO"), QStringLiteral("CONT_NUMADITIVO")},
            {QStringLiteral("12/2016"), QStringLiteral("2016"), QStringLiteral("003/2017")});
    const NumerosContrato numeros = b.m.VerificaCONT_NumAditivo(QStringLiteral("99"), true);
    QCOMPARE(b.log.quantidade(), 0);
    QCOMPARE(numeros.VarContNumAdit, QStringLiteral("00000000003/2017"));
}

// Agreements have no differentiated numbering column here, and the test always calls with
// reporting on, so every case expects its messages.
void TstNumerosAditivos::convenio_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("aditivo");
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<QString>("varNumero");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QStringList>("entradas");

    QTest::newRow("natureza 2 sem número")
        << ""
        << "2016"
        << ""
        << "2"
        << ""
        << ""
        << QStringList{
               "ERRO|Para Natureza de Convênio diferente de 1, o Numero do Convênio precisa ser informado.|"
               "Módulo Contas > Cadastros Auxiliares > Convênios"};
    // The amendment keeps its own year, 2017, while the agreement keeps 2016; only the digits
    // before the bar are padded again, from 0007 to eleven places.
    QTest::newRow("natureza 2 com aditivo") << "5/2016"
                                            << "2016"
                                            << "0007/2017"
                                            << "2"
                                            << "00000000005/2016"
                                            << "00000000007/2017" << QStringList{};
    // The zero number the query gives for a missing amendment is treated as missing: with nature 2
    // it is an error and comes back empty.
    QTest::newRow("natureza 2 sem aditivo")
        << "5/2016"
        << "2016"
        << "00000000000/2016"
        << "2"
        << "00000000005/2016"
        << ""
        << QStringList{"ERRO|Para Natureza de Convênio diferente de 1, o Numero do Aditivo do Convênio "
                       "(Convênio: 5/2016) "
                       "não pode ser vazio|Módulo Contas > Cadastros Auxiliares > Convênio"};
    // For nature 1 the same zero number is a valid answer and is returned as it came.
    QTest::newRow("natureza 1 sem aditivo devolve o texto da consulta")
        << "5/2016"
        << "2016"
        << "00000000000/2016"
        << "1"
        << "00000000005/2016"
        << "00000000000/2016" << QStringList{};
    // Nature 1 does not discard an amendment that is present: 3/2016 is padded and sent.
    QTest::newRow("natureza 1 com aditivo") << "5/2016"
                                            << "2016"
                                            << "3/2016"
                                            << "1"
                                            << "00000000005/2016"
                                            << "00000000003/2016" << QStringList{};
    // The two numbers are worked out separately: a zero agreement number comes back empty while
    // the amendment is still formatted, with no entry in the log.
    QTest::newRow("natureza 1 com número zero") << "0/2016"
                                                << "2016"
                                                << "3/2016"
                                                << "1"
                                                << ""
                                                << "00000000003/2016" << QStringList{};
    QTest::newRow("número com letra é erro da linha")
        << "5B/2016"
        << "2016"
        << ""
        << "1"
        << ""
        << ""
        << QStringList{
               "ERRO|O Número do Convênio deve conter apenas dígitos antes da barra (Convênio: 5B/2016)|"
               "Módulo Contas > Cadastros Auxiliares > Convênios"};
}

void TstNumerosAditivos::convenio()
{
    QFETCH(QString, numero);
    QFETCH(QString, ano);
    QFETCH(QString, aditivo);
    QFETCH(QString, natureza);
    QFETCH(QString, varNumero);
    QFETCH(QString, resultado);
    QFETCH(QStringList, entradas);

    BancadaMotor b;
    // Replaces the contract file name set by the test bench, so the engine runs with the agreement
    // file as its current one.
    b.ctx.motor().arquivoAtual().ArqXML = QStringLiteral("CONVENIO.XML");
    b.linha({QStringLiteral("CONV_NUMERO"), QStringLiteral("ANOCONVENIO"), QStringLiteral("CONV_NUMADITIVO")},
            {numero, ano, aditivo});
    const NumerosConvenio numeros = b.m.VerificaCONV_NumAditivo(natureza, true);
    QCOMPARE(numeros.VarConvNumAditivo, resultado);
    QCOMPARE(numeros.VarConvNumero, varNumero);
    QCOMPARE(b.entradas(), entradas);
}

// The term of an amendment as users write it, as the column of the query brings it (a term without a bar
// gets there the year of the amendment's date: "01" of 2017 is "01/2017"), against the number and year
// sent, for a contract and for an agreement (nature 2). A term whose year cannot be read is the row's error,
// naming the amendment, and no number is sent.
void TstNumerosAditivos::termo_data()
{
    // An empty second column stands for a refused term; termo() builds the expected error from
    // that.
    QTest::addColumn<QString>("termo");
    QTest::addColumn<QString>("enviado");

    // clang-format off
    QTest::newRow("01/2017") << "01/2017" << "00000000001/2017";
    QTest::newRow("1/2017") << "1/2017" << "00000000001/2017";
    QTest::newRow("001/2017") << "001/2017" << "00000000001/2017";
    QTest::newRow("0001/17: dois dígitos são 20YY") << "0001/17" << "00000000001/2017";
    // The term is read whole: cut at eight characters it would be 0001/201, with a three-digit
    // year, and would be refused.
    QTest::newRow("0001/2017: nove caracteres") << "0001/2017" << "00000000001/2017";
    QTest::newRow("00012/16") << "00012/16" << "00000000012/2016";
    QTest::newRow("brancos em volta") << " 3 / 2016 " << "00000000003/2016";
    QTest::newRow("texto depois do ano") << "001/2016 PRAZO" << "00000000001/2016";
    QTest::newRow("ano de três dígitos: erro") << "01/207" << "";
    QTest::newRow("ano de um dígito: erro") << "01/7" << "";
    // A year that is too long is refused rather than shortened: 20170 must not pass as 2017.
    QTest::newRow("ano de cinco dígitos: erro") << "01/20170" << "";
    QTest::newRow("barra sem ano: erro") << "01/" << "";
    QTest::newRow("sem barra nem data: erro, nunca um ano inventado") << "01" << "";
    // clang-format on
}

void TstNumerosAditivos::termo()
{
    QFETCH(QString, termo);
    QFETCH(QString, enviado);

    // The conversion is checked alone first. A refused term gives an empty optional, turned into
    // an empty string to match the table.
    QCOMPARE(NumerosAditivos::numeroDoTermo(termo).value_or(QString()), enviado);

    // The placeholders take the word for the document, the term exactly as typed and the menu
    // path, so contract and agreement share one message.
    const QString erro = QStringLiteral("ERRO|O Ano do Aditivo deve vir depois da barra do Termo, com 2 ou 4 "
                                        "dígitos (%1: 12/2016 - Aditivo: %2)|%3");
    const QStringList entradasContrato =
        enviado.isEmpty() ? QStringList{erro.arg(QStringLiteral("Contrato"), termo,
                                                 MENU_CONTRATOS + QStringLiteral(" > Aba Aditamentos"))}
                          : QStringList{};
    BancadaMotor c;
    c.linha({QStringLiteral("CONT_NUMERO"), QStringLiteral("CONT_ANO"), QStringLiteral("CONT_NUMADITIVO")},
            {QStringLiteral("12/2016"), QStringLiteral("2016"), termo});
    const NumerosContrato contrato = c.m.VerificaCONT_NumAditivo(QStringLiteral("2"), true);
    // The contract number must come back even when the amendment's year is refused; only the
    // amendment is left empty.
    QCOMPARE(contrato.VarContNumero, QStringLiteral("00000000012/2016"));
    QCOMPARE(contrato.VarContNumAdit, enviado);
    QCOMPARE(c.entradas(), entradasContrato);

    const QStringList entradasConvenio =
        enviado.isEmpty()
            ? QStringList{erro.arg(QStringLiteral("Convênio"), termo,
                                   QStringLiteral("Módulo Contas > Cadastros Auxiliares > Convênio"))}
            : QStringList{};
    BancadaMotor v;
    v.ctx.motor().arquivoAtual().ArqXML = QStringLiteral("CONVENIO.XML");
    v.linha({QStringLiteral("CONV_NUMERO"), QStringLiteral("ANOCONVENIO"), QStringLiteral("CONV_NUMADITIVO")},
            {QStringLiteral("12/2016"), QStringLiteral("2016"), termo});
    const NumerosConvenio convenio = v.m.VerificaCONV_NumAditivo(QStringLiteral("2"), true);
    QCOMPARE(convenio.VarConvNumero, QStringLiteral("00000000012/2016"));
    QCOMPARE(convenio.VarConvNumAditivo, enviado);
    QCOMPARE(v.entradas(), entradasConvenio);
}

// Codes starting with 0. depend on the digits that follow: 0.3112 and 0.3113 give 3, 0.3114 gives
// 1, 0.3121 gives 4, and 0.9999, which resembles none of them, gives 3. In the other rows the type
// is the first digit, and an empty code gives an empty type.
void TstNumerosAditivos::tipoContaContabil_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("0.3113.01") << "0.3113.01"
                               << "3";
    QTest::newRow("0.3112.01") << "0.3112.01"
                               << "3";
    QTest::newRow("0.3114.02") << "0.3114.02"
                               << "1";
    QTest::newRow("0.3121.01") << "0.3121.01"
                               << "4";
    QTest::newRow("0.9999") << "0.9999"
                            << "3";
    QTest::newRow("1.1111") << "1.1111"
                            << "1";
    QTest::newRow("2") << "2"
                       << "2";
    QTest::newRow("vazio") << ""
                           << "";
}

void TstNumerosAditivos::tipoContaContabil()
{
    QFETCH(QString, codigo);
    QFETCH(QString, tipo);
    QCOMPARE(MotorGeracao::AchaTipoContaContabil(codigo), tipo);
}

void TstNumerosAditivos::mesDeReferencia()
{
    BancadaMotor b;
    // The reference month is year and month joined, 201703, passed once for each of the four
    // placeholders of the contract fragment. Adding or removing a comparison in the SQL changes
    // this count.
    QCOMPARE(b.m.PreparaSQL_CONT_NUMADITIVO().parametros,
             (QVariantList{"201703", "201703", "201703", "201703"}));
    // The initial load refers to January, so the month becomes 201701 although the bench was set
    // to March.
    definirCarga(b.ctx, {.tipo = CargaInicial});
    QCOMPARE(b.m.PreparaSQL_CONV_NUMADITIVO().parametros.first().toString(), QStringLiteral("201701"));
    const QString t = b.m.PreparaSQL_CONT_NUMADITIVO().texto;
    QVERIFY(t.startsWith(
        QStringLiteral("  case     when (Select first 1 ca.contrato from contratosaditamento CA where "
                       "CA.contrato = ct.codigo) is NULL then '00000000000/'||CT.ANO")));
    // The fragment ends in a comma and a blank because callers place it inside a SELECT list:
    // another column must follow it.
    QVERIFY(t.endsWith(QStringLiteral("  end AS CONT_NATUREZA, ")));
    QVERIFY(b.m.PreparaSQL_CONV_NUMADITIVO().texto.endsWith(QStringLiteral("  end AS CONV_NATUREZA, ")));
    QVERIFY(!t.contains(QStringLiteral("2017"))); // o mês vai como valor, não no texto
}

void TstNumerosAditivos::trechosSQL()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Tables are created only when absent, so they may already hold rows. That is why they are
    // emptied before the inserts below.
    QVERIFY2(e.criarTabelaSeFaltar(QStringLiteral("CONTRATOS"),
                                   QStringLiteral("CREATE TABLE CONTRATOS (CODIGO INTEGER, ANO INTEGER)")),
             qPrintable(e.erro()));
    QVERIFY2(e.criarTabelaSeFaltar(
                 QStringLiteral("CONTRATOSADITAMENTO"),
                 QStringLiteral("CREATE TABLE CONTRATOSADITAMENTO (CONTRATO INTEGER, DTLAN DATE, "
                                "DATAENCERRAMENTO DATE, TERMO VARCHAR(20), TIPOHIST VARCHAR(10))")),
             qPrintable(e.erro()));
    QVERIFY2(e.criarTabelaSeFaltar(
                 QStringLiteral("CADCONV"),
                 QStringLiteral("CREATE TABLE CADCONV (CONVENIO INTEGER, ANO INTEGER, DTVENC DATE)")),
             qPrintable(e.erro()));
    QVERIFY2(e.criarTabelaSeFaltar(
                 QStringLiteral("CADCONVADITAMENTO"),
                 QStringLiteral("CREATE TABLE CADCONVADITAMENTO (CONVENIO INTEGER, DTLAN DATE, "
                                "DATAENCERRAMENTO DATE, TERMO VARCHAR(20), TIPOHIST VARCHAR(10), "
                                "VALOR NUMERIC(15,2))")),
             qPrintable(e.erro()));

    // Only the contracts and agreements of this test: the demonstration has its own.
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM CONTRATOSADITAMENTO")) &&
                 e.executar(QStringLiteral("DELETE FROM CONTRATOS")) &&
                 e.executar(QStringLiteral("DELETE FROM CADCONVADITAMENTO")) &&
                 e.executar(QStringLiteral("DELETE FROM CADCONV")),
             qPrintable(e.erro()));
    // The contracts are of 2016 while the loads are of 2017, so the year in a zero amendment shows
    // that it came from the contract.
    const QString ct = QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO) VALUES (?, 2016)");
    const QString ca =
        QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, DTLAN, DATAENCERRAMENTO, TERMO, TIPOHIST) "
                       "VALUES (?, ?, ?, ?, ?)");
    // Contract 1 gets no amendment at all, which is the case that yields 00000000000/2016 with
    // nature 1.
    for (int c = 1; c <= 6; ++c)
        QVERIFY(e.executar(ct, {c}));
    // In force in January and March. The nature is the leading number of the type, so "3 - Prazo"
    // gives 3, and the letters after the year must come through in the term.
    QVERIFY(e.executar(ca, {2, QDate(2016, 5, 10), QDate(2017, 12, 31), QStringLiteral("001/2016xyz"),
                            QStringLiteral("3 - Prazo")}));
    // Launched in February, it replaces the previous one in March but does not exist yet for
    // January. Its type 9 comes out as nature 99.
    QVERIFY(e.executar(
        ca, {2, QDate(2017, 2, 1), QDate(2017, 6, 30), QStringLiteral("002/2017"), QStringLiteral("9")}));
    // Launched in May, after both reference months. The contract has an amendment but none in
    // force, so the number is empty instead of zeros, with nature 1.
    QVERIFY(e.executar(
        ca, {3, QDate(2017, 5, 2), QDate(2017, 12, 31), QStringLiteral("004/2017"), QStringLiteral("2")}));
    // Ended on 28 February: still in force for January, no longer for March.
    QVERIFY(e.executar(
        ca, {4, QDate(2016, 1, 2), QDate(2017, 2, 28), QStringLiteral("005/2016"), QStringLiteral("2")}));
    // A term without its year: the year of the amendment's date.
    QVERIFY(e.executar(
        ca, {5, QDate(2017, 1, 20), QDate(2017, 12, 31), QStringLiteral(" 01 "), QStringLiteral("3")}));
    // Two amendments launched the same day: the number and the nature of one of them.
    QVERIFY(e.executar(
        ca, {6, QDate(2017, 2, 10), QDate(2017, 12, 31), QStringLiteral("007/2017"), QStringLiteral("2")}));
    // The expected pair is 007/2017 with nature 2. Number and nature must come from the same
    // record; 007/2017 with nature 4 would mix the two. In January neither has been launched.
    QVERIFY(e.executar(
        ca, {6, QDate(2017, 2, 10), QDate(2017, 12, 31), QStringLiteral("006/2017"), QStringLiteral("4")}));

    const QString cv = QStringLiteral("INSERT INTO CADCONV (CONVENIO, ANO, DTVENC) VALUES (?, 2016, ?)");
    const QString cd =
        QStringLiteral("INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN, DATAENCERRAMENTO, TERMO, TIPOHIST, "
                       "VALOR) VALUES (?, ?, ?, ?, ?, ?)");
    // Without a type, the nature of an agreement's amendment depends on whether it ends after this
    // due date and whether it has a value. Later end: 4 with value, 3 without. Same end: 2 with
    // value, 5 without. Agreements 2 to 5 cover the four combinations.
    const QDate venc(2017, 6, 30);
    for (int c = 1; c <= 9; ++c)
        QVERIFY(e.executar(cv, {c, venc}));
    const QDate lan(2017, 1, 15);
    QVERIFY(e.executar(
        cd, {2, lan, QDate(2017, 12, 31), QStringLiteral("010/2017"), QVariant(), QStringLiteral("100")}));
    QVERIFY(e.executar(
        cd, {3, lan, QDate(2017, 12, 31), QStringLiteral("011/2017"), QString(), QStringLiteral("0")}));
    QVERIFY(e.executar(cd, {4, lan, venc, QStringLiteral("012/2017"), QVariant(), QStringLiteral("100")}));
    QVERIFY(e.executar(cd, {5, lan, venc, QStringLiteral("013/2017"), QVariant(), QStringLiteral("0")}));
    // A type that is filled in wins over the dates and the value: 7x gives 7, where the same end
    // and no value would give 5.
    QVERIFY(e.executar(
        cd, {6, lan, venc, QStringLiteral("014/2017"), QStringLiteral("7x"), QStringLiteral("0")}));
    // Not launched yet in the reference month. Unlike contract 3, the agreement then gets the zero
    // number with its own year, not an empty text.
    QVERIFY(e.executar(cd, {7, QDate(2017, 9, 1), QDate(2017, 12, 31), QStringLiteral("015/2017"), QVariant(),
                            QStringLiteral("0")}));
    QVERIFY(e.executar(
        cd, {8, lan, QDate(2017, 12, 31), QStringLiteral("016/2017"), QVariant(), QStringLiteral("0")}));
    // Ties with 016/2017 on the launch date. The expected pair is 017/2017 with its own type 2; as
    // in the contracts' tie, the higher term is the one chosen, here the second inserted and there
    // the first.
    QVERIFY(e.executar(cd, {8, lan, QDate(2017, 12, 31), QStringLiteral("017/2017"), QStringLiteral("2"),
                            QStringLiteral("100")}));
    // A term with no bar receives the launch year, giving 1/2017. It ends after the due date and
    // has no value, so the nature is 3.
    QVERIFY(
        e.executar(cd, {9, lan, QDate(2017, 12, 31), QStringLiteral("1"), QVariant(), QStringLiteral("0")}));

    // Asks for the fragment again on each call because its parameters carry the reference month of
    // the load in force. Results are ordered by code, so the nth text belongs to contract n.
    auto contratos = [&]() {
        const FragmentoSQL f = e.motor().PreparaSQL_CONT_NUMADITIVO();
        e.motor().SQL(QStringLiteral("SELECT CT.CODIGO, ") + f.texto +
                          QStringLiteral(" CT.ANO FROM CONTRATOS CT ORDER BY CT.CODIGO"), f.parametros);
        QStringList r;
        // The table is held by reference: Incrementar moves the engine's own cursor, and a copy
        // would never reach the end.
        for (TabelaMemoria &g = e.motor().CdsGeral(); !g.fim(); e.motor().Incrementar())
            r.append(g.texto(QStringLiteral("CONT_NUMADITIVO")) + QLatin1Char('|') +
                     g.texto(QStringLiteral("CONT_NATUREZA")));
        return r;
    };
    definirCarga(e.contexto(), {.mes = QStringLiteral("03")});
    QCOMPARE(contratos(),
             (QStringList{"00000000000/2016|1", "002/2017|99", "|1", "|1", "01/2017|3", "007/2017|2"}));
    // Same data seen from January. Contract 5 was launched on 20 January and still counts, so an
    // amendment launched during the reference month is already in force.
    definirCarga(e.contexto(), {.tipo = CargaInicial});
    // The whole term, not its first eight characters.
    QCOMPARE(contratos(),
             (QStringList{"00000000000/2016|1", "001/2016xyz|3", "|1", "005/2016|2", "01/2017|3", "|1"}));

    definirCarga(e.contexto(), {.tipo = CargaMensal});
    const FragmentoSQL f = e.motor().PreparaSQL_CONV_NUMADITIVO();
    e.motor().SQL(QStringLiteral("SELECT CV.CONVENIO, ") + f.texto +
                      QStringLiteral(" CV.ANO FROM CADCONV CV ORDER BY CV.CONVENIO"), f.parametros);
    QStringList r;
    for (TabelaMemoria &g = e.motor().CdsGeral(); !g.fim(); e.motor().Incrementar())
        r.append(g.texto(QStringLiteral("CONV_NUMADITIVO")) + QLatin1Char('|') +
                 g.texto(QStringLiteral("CONV_NATUREZA")));
    // Agreement 1 has no amendment and agreement 7 only a future one; both give the same zero
    // number with nature 1.
    QCOMPARE(r, (QStringList{"00000000000/2016|1", "010/2017|4", "011/2017|3", "012/2017|2", "013/2017|5",
                             "014/2017|7", "00000000000/2016|1", "017/2017|2", "1/2017|3"}));
}

} // namespace

// A main without a GUI is enough, as no test here opens a window. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TstNumerosAditivos)
#include "tst_numerosaditivos.moc"
