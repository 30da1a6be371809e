// Preenchimento automático e transporte de saldos dos anexos VII e VIII sobre uma cópia do banco modelo: as
// somas de cada área e parte pelos critérios (função, tipo da ficha, categoria, contas extraorçamentárias, o
// período do mês), os saldos anteriores que uma linha existente guarda, tudo ou nada quando o banco recusa
// uma linha, e o transporte dos saldos de mês a mês.
#include "AmbienteTelas.h"
#include "AnexosDigitados.h"
#include "BaseDados.h"
#include "PreenchimentoAnexos.h"

#include <QTest>

namespace
{

// Fichas e liquidações de 2017 das entidades 1 e 2; os empenhos e as fichas da demonstração saem, e as
// entidades dela além da prefeitura e da câmara.
const QStringList FIXTURA = {
    "DELETE FROM TABEMPRESA WHERE EMPRESA NOT IN (1, 2)",
    "DELETE FROM VIEWLIQ",
    "DELETE FROM DESPES",
    "DELETE FROM DESDIS",
    // Patronal: educação (função 12, tipo ei minúsculo), saúde, função 12 de tipo de nenhuma área, demais,
    // Fundeb; servidor: contas 323206 (educação) e 323209 (demais) extra, 323205 fora do extra.
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA) VALUES (1, 1, '12', 'ei', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA) VALUES (2, 1, '10', 'SD', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA) VALUES (3, 1, '12', 'XX', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA) VALUES (4, 1, '04', NULL, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA) VALUES (5, 1, '12', 'FM', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (6, 1, '323206', 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (7, 1, '323209', 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (8, 1, '323205', 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA) VALUES (9, 2, '10', 'SD', 'N')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (1, 1, 1, '2017-01-10', 'OR', 50, '3.1.91.13.01')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC, CATEC_ANT) VALUES (2, 2, 1, '2017-01-10', 'OR', 5, NULL, '3.1.91.13')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (3, 3, 1, '2017-01-10', 'OR', 7, '3.1.90.13')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (4, 4, 2, '2017-01-10', 'OR', 20, '3.1.91.13')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (5, 5, 3, '2017-01-10', 'OR', 99, '3.1.91.13')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (6, 6, 4, '2017-01-10', 'OR', 11, '3.1.91.13')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (7, 7, 5, '2017-01-10', 'OR', 40, '3.1.91.13')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (8, 8, 6, '2017-01-10', 'OR', 15, '2.1.88.01')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (9, 9, 7, '2017-01-10', 'OR', 8, '2.1.88.01')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (10, 10, 8, '2017-01-10', 'OR', 3, '2.1.88.01')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEC) VALUES (11, 11, 9, '2017-01-10', 'OR', 1000, '3.1.91.13')",
    // Liquidações: os dois extremos de janeiro entram, 1º de fevereiro não.
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (1, 1, '2017-01-01', 50, 30)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (2, 1, '2017-01-31', 5, 5)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (3, 1, '2017-01-15', 7, 7)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (4, 1, '2017-01-15', 20, NULL)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (5, 1, '2017-01-15', 99, 99)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (6, 1, '2017-01-15', 11, 10)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (7, 1, '2017-02-01', 40, 40)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (8, 1, '2017-01-15', 15, 12)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (9, 1, '2017-01-15', 8, 8)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (10, 1, '2017-01-15', 3, 3)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VAPAG) VALUES (11, 1, '2017-01-15', 1000, 400)",
};

// The annex number becomes part of the table name, VII giving TCEMT_ANX_VII. It goes into the SQL
// as it is, so it has to be one of the annex numbers and nothing else.
QString tabela(const QString &anexo)
{
    return QStringLiteral("TCEMT_ANX_") + anexo;
}

// The rows of the annex as "entidade mês ano|ED: 1..8|SA: 1..8|FU: 1..8|DE: 1..8", by entity and month.
QStringList linhas(const QString &anexo)
{
    QStringList areas;
    // Builds one SQL expression for each area, which joins its eight amounts with spaces. The
    // order of AREAS_PREVIDENCIA is therefore the order of the areas in the expected rows.
    for (const QString &a : AREAS_PREVIDENCIA) {
        QStringList v;
        for (int n = 1; n <= 8; ++n)
            v << QStringLiteral("COALESCE(%1_VALOR%2 || '', '-')").arg(a).arg(n);
        areas << v.join(QStringLiteral(" || ' ' || "));
    }
    // The sort is part of the contract: the expected lists are compared item by item, and without
    // it the database could return the rows in another order.
    return AmbienteTelas::linhas(QStringLiteral("SELECT ENTIDADE || ' ' || MES || ' ' || ANO, ") + areas.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM ") + tabela(anexo) + QStringLiteral(" ORDER BY ENTIDADE, MES, ANO"));
}

// Eight amounts of four characters with seven spaces. Its first 19 characters are exactly four
// amounts, which is how the data below fills only the second half of an area.
const QString ZEROS = QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");

// An existing row: entity, month, year and the education amounts 1..8 (the other areas 0).
QString linhaExistente(const QString &anexo, int codigo, const QString &chave, const QString &educacao)
{
    const QStringList c = chave.split(QLatin1Char(' '));
    QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("ENTIDADE"), QStringLiteral("MES"), QStringLiteral("ANO")};
    // The entity goes in as a number, while month and year are quoted text, so the month must be
    // given with its leading zero, as in 01.
    QStringList valores{QString::number(codigo), c[0], "'" + c[1] + "'", "'" + c[2] + "'"};
    const QStringList ed = educacao.split(QLatin1Char(' '));
    for (const QString &a : AREAS_PREVIDENCIA)
        for (int n = 1; n <= 8; ++n) {
            colunas << QStringLiteral("%1_VALOR%2").arg(a).arg(n);
            // The amounts are numbered from 1 and the list from 0. The text must hold eight
            // amounts, or the index runs past its end.
            valores << (a == u"ED" ? ed[n - 1] : QStringLiteral("0"));
        }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela(anexo), colunas.join(','), valores.join(','));
}

// All tests share one prepared database. The entries for the expenses are loaded once and only
// read afterwards, while the annex tables change in nearly every test and are reset through
// limpar.
class TstPreenchimentoAnexos : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Empties both annex tables and then inserts the given rows, in that order, so no row of an
    // earlier test remains. On false the reason is in m_amb.motivo.
    bool limpar(const QStringList &existentes = {})
    {
        return m_amb.ddl(QStringList{QStringLiteral("DELETE FROM TCEMT_ANX_VII"), QStringLiteral("DELETE FROM TCEMT_ANX_VIII")} +
                         existentes);
    }

  private slots:
    void initTestCase()
    {
        // The database has to be prepared before the entries can be loaded. A failure in
        // initTestCase makes QtTest skip the tests, so they don't run on half-loaded data.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY2(m_amb.ddl(FIXTURA), qPrintable(m_amb.motivo));
    }
    void cleanupTestCase() { m_amb.liberar(); }

    // In an area, amounts 1 to 4 are the employer part and 5 to 8 the employee part: opening
    // balance, due, paid, closing balance. Closing is opening + due - paid. For education in
    // January, entries 1 and 2 give 50 + 5 = 55 due and 30 + 5 = 35 paid, so 20 is left; account
    // 323206 gives 15 - 12 = 3.
    void preencher_data()
    {
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QStringList>("existentes"); // "entidade mês ano|ED 1..8" antes do preenchimento
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mensagem");
        // In the first case the month is given as 1 but stored as 01, and the message repeats it
        // as typed. Health has a null payment, which counts as zero, so its 20 stays open. The 99
        // of the type that belongs to no area and the 3 of account 323205 appear nowhere.
        const QString z = ZEROS;
        // clang-format off
        QTest::newRow("VII: nova linha, critérios de cada área")  << "VII"  << QStringList{} << "1" << "1" << QStringList{"1 01 2017|0.00 55.00 35.00 20.00 0.00 15.00 12.00 3.00|0.00 20.00 0.00 20.00 " + z.left(19) + "|" + z + "|0.00 11.00 10.00 1.00 0.00 8.00 8.00 0.00"} << "Preenchimento Automático da Entidade/Periodo: 1/1 Efetuado com Sucesso!";
        // Annex VIII picks the other category, so the employer part is just entry 3 with 7 due and
        // 7 paid. The employee part doesn't depend on that category and repeats the figures of
        // annex VII.
        QTest::newRow("VIII: categoria 3.1.90.13, mesmo servidor") << "VIII" << QStringList{} << "1" << "01" << QStringList{"1 01 2017|0.00 7.00 7.00 0.00 0.00 15.00 12.00 3.00|" + z + "|" + z + "|0.00 0.00 0.00 0.00 0.00 8.00 8.00 0.00"} << "Preenchimento Automático da Entidade/Periodo: 1/01 Efetuado com Sucesso!";
        // The entry dated 1 February belongs to this month and not to January. A new row opens
        // with zero, even though January's entries would have left a balance.
        QTest::newRow("VII fevereiro: só o Fundeb")                << "VII"  << QStringList{} << "1" << "02" << QStringList{"1 02 2017|" + z + "|" + z + "|0.00 40.00 40.00 0.00 0.00 0.00 0.00 0.00|" + z} << "Preenchimento Automático da Entidade/Periodo: 1/02 Efetuado com Sucesso!";
        // The existing row keeps its opening balances of 100 and 7, and the other amounts are
        // replaced: 100 + 55 - 35 = 120 and 7 + 15 - 12 = 10.
        QTest::newRow("VII janeiro com saldo anterior 100,00: fica") << "VII" << QStringList{"1 01 2017|100 1 1 1 7 9 9 9"} << "1" << "01" << QStringList{"1 01 2017|100.00 55.00 35.00 120.00 7.00 15.00 12.00 10.00|0.00 20.00 0.00 20.00 " + z.left(19) + "|" + z + "|0.00 11.00 10.00 1.00 0.00 8.00 8.00 0.00"} << "Preenchimento Automático da Entidade/Periodo: 1/01 Efetuado com Sucesso!";
        // An empty entity means all of them, one row for each. Entity 2 has a single health entry:
        // 1000 - 400 = 600. The message then has nothing before the slash.
        QTest::newRow("VII de todas as entidades")                 << "VII"  << QStringList{} << "" << "01" << QStringList{"1 01 2017|0.00 55.00 35.00 20.00 0.00 15.00 12.00 3.00|0.00 20.00 0.00 20.00 " + z.left(19) + "|" + z + "|0.00 11.00 10.00 1.00 0.00 8.00 8.00 0.00", "2 01 2017|" + z + "|0.00 1000.00 400.00 600.00 0.00 0.00 0.00 0.00|" + z + "|" + z} << "Preenchimento Automático da Entidade/Periodo: /01 Efetuado com Sucesso!";
        // March has no entries, yet its row is written with zeros, and the row of January 2016
        // keeps amounts that don't even add up.
        QTest::newRow("VII outro ano não é tocado")                << "VII"  << QStringList{"1 01 2016|1 2 3 4 5 6 7 8"} << "1" << "03" << QStringList{"1 01 2016|1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00|" + z + "|" + z + "|" + z, "1 03 2017|" + z + "|" + z + "|" + z + "|" + z} << "Preenchimento Automático da Entidade/Periodo: 1/03 Efetuado com Sucesso!";
        // clang-format on
    }
    void preencher()
    {
        QFETCH(QString, anexo);
        QFETCH(QStringList, existentes);
        QFETCH(QString, entidade);
        QFETCH(QString, mes);
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        QStringList sql;
        // An existing row is written as key|amounts, split here at the bar. Codes count up from
        // 900 so that rows of one case don't share a code.
        for (int i = 0; i < existentes.size(); ++i)
            sql << linhaExistente(anexo, 900 + i, existentes[i].section('|', 0, 0), existentes[i].section('|', 1));
        QVERIFY2(limpar(sql), qPrintable(m_amb.motivo));
        const ResultadoPreenchimento r = PreenchimentoAnexos::preencher(m_amb.dm(), anexoPrevidencia(anexo), entidade, mes);
        QCOMPARE(r.mensagem, mensagem);
        QVERIFY(r.ok);
        // The local list hides the function of the same name, so the function has to be called
        // with the leading colons. Comparing the whole table also catches rows that should not
        // have been written.
        QCOMPARE(::linhas(anexo), linhas);
    }

    // The database refuses the row of entity 2: nothing of entity 1 is written either, and the row that was
    // there stays as it was.
    void preencherTudoOuNada()
    {
        QVERIFY2(limpar({linhaExistente(QStringLiteral("VII"), 900, QStringLiteral("1 01 2017"), QStringLiteral("1 2 3 4 5 6 7 8"))}),
                 qPrintable(m_amb.motivo));
        // The exception has to exist before the trigger that raises it. The trigger refuses only
        // new rows of entity 2, so the row of entity 1 would get through if the two were saved
        // separately.
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA_TESTE 'recusada'"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA_TESTE FOR TCEMT_ANX_VII BEFORE INSERT AS BEGIN "
                                           "IF (NEW.ENTIDADE = 2) THEN EXCEPTION E_RECUSA_TESTE; END")}),
                 qPrintable(m_amb.motivo));
        // Taken after the setup and before the call, as the state that must come back unchanged.
        const QStringList antes = ::linhas(QStringLiteral("VII"));
        const ResultadoPreenchimento r =
            PreenchimentoAnexos::preencher(m_amb.dm(), AnexoPrevidencia::VII, QString(), QStringLiteral("01"));
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Erro ao Gravar o Preenchimento Automático! Nenhum valor da "
                                            "Entidade/Periodo: /01 foi alterado."));
        QCOMPARE(::linhas(QStringLiteral("VII")), antes);
        // The refused rows must not linger in memory either, or a later save of the same table
        // would send them again.
        QCOMPARE(m_amb.dm().cadeia(QStringLiteral("CdsVII")).tabela().alteracoesPendentes(), 0);
        // The trigger goes first, because it depends on the exception. Left in place, it would
        // refuse rows of entity 2 in later tests on annex VII.
        QVERIFY2(m_amb.ddl({QStringLiteral("DROP TRIGGER T_RECUSA_TESTE"), QStringLiteral("DROP EXCEPTION E_RECUSA_TESTE")}),
                 qPrintable(m_amb.motivo));
    }

    // An entity that isn't a plain number makes the call fail and write nothing. It must not be
    // taken for entity 1 nor, like the empty text, for all entities.
    void preencherEntidadeInvalida()
    {
        QVERIFY(limpar());
        const ResultadoPreenchimento r =
            PreenchimentoAnexos::preencher(m_amb.dm(), AnexoPrevidencia::VII, QStringLiteral("1 OR 1=1"), QStringLiteral("01"));
        QVERIFY(!r.ok);
        QVERIFY(::linhas(QStringLiteral("VII")).isEmpty());
    }

    void saldos_data()
    {
        // In the first case January closes with 100 + 50 - 30 = 120 and 10 + 5 - 5 = 10. February
        // opens with these instead of its typed 7 and 7, and closes with 120 + 10 - 0 = 130 and 10
        // + 1 - 0 = 11.
        QTest::addColumn<QStringList>("existentes"); // "entidade mês ano|ED 1..8"
        QTest::addColumn<QStringList>("linhas");     // ED depois do transporte, por linha
        // clang-format off
        QTest::newRow("janeiro digitado 100 + 50 - 30: 120 passa a fevereiro") << QStringList{"1 01 2017|100 50 30 0 10 5 5 0", "1 02 2017|7 10 0 0 7 1 0 0"} << QStringList{"1 01 2017|100.00 50.00 30.00 120.00 10.00 5.00 5.00 10.00", "1 02 2017|120.00 10.00 0.00 130.00 10.00 1.00 0.00 11.00"};
        // The rows are inserted out of order, but the balance runs by month: January closes with
        // 2, February with 3, and April opens with that 3 and closes with 4. No row is made for
        // March.
        QTest::newRow("mês que falta: abril abre com o fechamento de fevereiro") << QStringList{"1 04 2017|0 1 0 0 0 0 0 0", "1 01 2017|1 1 0 0 0 0 0 0", "1 02 2017|0 1 0 0 0 0 0 0"} << QStringList{"1 01 2017|1.00 1.00 0.00 2.00 0.00 0.00 0.00 0.00", "1 02 2017|2.00 1.00 0.00 3.00 0.00 0.00 0.00 0.00", "1 04 2017|3.00 1.00 0.00 4.00 0.00 0.00 0.00 0.00"};
        // Only January keeps a typed opening balance. Here the 50 and the 9 of February are set to
        // zero, and the closing balance is 0 + 5 - 1 = 4.
        QTest::newRow("sem janeiro: a primeira linha abre com zero") << QStringList{"1 02 2017|50 5 1 0 9 0 0 0"} << QStringList{"1 02 2017|0.00 5.00 1.00 4.00 0.00 0.00 0.00 0.00"};
        // The call is for entity 1 in 2017, so neither row matches. Both keep a closing balance of
        // 0.00, although 50 + 5 - 1 would give 54.
        QTest::newRow("outra entidade e outro ano ficam")            << QStringList{"2 02 2017|50 5 1 0 9 0 0 0", "1 02 2016|50 5 1 0 9 0 0 0"} << QStringList{"1 02 2016|50.00 5.00 1.00 0.00 9.00 0.00 0.00 0.00", "2 02 2017|50.00 5.00 1.00 0.00 9.00 0.00 0.00 0.00"};
        // clang-format on
    }
    void saldos()
    {
        QFETCH(QStringList, existentes);
        QFETCH(QStringList, linhas);
        QStringList sql;
        for (int i = 0; i < existentes.size(); ++i)
            sql << linhaExistente(QStringLiteral("VIII"), 900 + i, existentes[i].section('|', 0, 0), existentes[i].section('|', 1));
        QVERIFY2(limpar(sql), qPrintable(m_amb.motivo));
        const ResultadoPreenchimento r =
            PreenchimentoAnexos::atualizarSaldos(m_amb.dm(), AnexoPrevidencia::VIII, 1, QStringLiteral("2017"));
        QVERIFY(r.ok);
        QStringList educacao;
        // Only the key and the education amounts are compared, since linhaExistente puts zeros in
        // the other areas.
        for (const QString &l : ::linhas(QStringLiteral("VIII")))
            educacao << l.section('|', 0, 1);
        QCOMPARE(educacao, linhas);
    }

    void saldosRecusados()
    {
        // The closing balance is typed as 0 where 100 + 50 - 30 gives 120, so the transport has
        // something to write and the trigger on updates is bound to fire.
        QVERIFY(limpar({linhaExistente(QStringLiteral("VII"), 900, QStringLiteral("1 01 2017"), QStringLiteral("100 50 30 0 0 0 0 0"))}));
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA_TESTE 'recusada'"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA_TESTE FOR TCEMT_ANX_VII BEFORE UPDATE AS BEGIN "
                                           "EXCEPTION E_RECUSA_TESTE; END")}),
                 qPrintable(m_amb.motivo));
        const ResultadoPreenchimento r =
            PreenchimentoAnexos::atualizarSaldos(m_amb.dm(), AnexoPrevidencia::VII, 1, QStringLiteral("2017"));
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Erro ao Atualizar os Saldos do Exercício! Os saldos não foram alterados."));
        // The closing amount must still be the typed 0.00 and not 120.00. If the row were gone,
        // value(0) would give an empty text and the comparison would fail without reading outside
        // the list.
        QCOMPARE(::linhas(QStringLiteral("VII")).value(0).section('|', 1, 1),
                 QStringLiteral("100.00 50.00 30.00 0.00 0.00 0.00 0.00 0.00"));
        QVERIFY2(m_amb.ddl({QStringLiteral("DROP TRIGGER T_RECUSA_TESTE"), QStringLiteral("DROP EXCEPTION E_RECUSA_TESTE")}),
                 qPrintable(m_amb.motivo));
    }

    void criterios()
    {
        // The criteria come as one text whose lines are parted by a carriage return alone, so
        // splitting at a line feed would give a single piece.
        const QStringList l = PreenchimentoAnexos::criterios(AnexoPrevidencia::VIII).split(QLatin1Char('\r'));
        // The count is checked first, because the next check reads the second line by index.
        QCOMPARE(l.size(), 22);
        QCOMPARE(l[1], QStringLiteral("Categoria da Despesa: 3.1.90.13"));
        QCOMPARE(l.last(), QStringLiteral("Plano VORN: 323208,323209"));
    }
};

} // namespace

// As the class is declared in this .cpp, its moc output has to be included here, after the class.
QTEST_MAIN(TstPreenchimentoAnexos)
#include "tst_preenchimentoanexos.moc"
