// As regras que os arquivos de bens compartilham (CodigosPatrimonio): número do bem móvel, matrícula do
// imóvel, números de portaria, de licitação e de empenho, unidade, modalidade da baixa, tipo de aquisição e
// modalidade da licitação calculados pela consulta e o doador achado pelo documento.
#include "CodigosPatrimonio.h"
#include "ErroAplicacao.h"
#include "MotorGeracao.h"
#include "ExecutorGerador.h"
#include "FixturaPatrimonio.h"
#include "TextosGerador.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

using namespace fixturaPatrimonio;

// O valor da expressão SQL com os valores ligados, lido do banco.
QString avaliar(ExecutorGerador &e, const QString &expressao, const QVariantList &valores)
{
    // Uses the connection of the executor, so the expression is evaluated by the same Firebird
    // database that the generators query.
    QSqlQuery q(e.banco());
    // RDB$DATABASE is a Firebird system table with a single row, so the expression yields exactly
    // one value. An error comes back as text, which makes the caller's comparison fail and show
    // the message.
    if (!q.prepare(QStringLiteral("SELECT ") + expressao + QStringLiteral(" FROM RDB$DATABASE")))
        return QStringLiteral("ERRO: ") + q.lastError().text();
    // The values are bound by position, so the list must follow the order of the question marks in
    // the expression and have one entry for each.
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QStringLiteral("ERRO: ") + q.lastError().text();
    // A null result becomes an empty string here, so callers cannot tell the two apart.
    return q.value(0).toString();
}

// Checks the rules that the asset files share, at three levels. The number rules are called
// directly with text; the SQL rules are built as expressions and evaluated in Firebird through
// avaliar; the supplier lookup and the entity filter run real queries on an executor's database.
// The tests with an executor build their own for each run and stop if it is not ready. The last
// test also changes the entity on the context between two readings, so its steps cannot be
// reordered.
class TstCodigosPatrimonio : public QObject
{
    Q_OBJECT

  private slots:
    void numeroBemMovel_data();
    void numeroBemMovel();
    void numeros_data();
    void numeros();
    void tipoAquisicao_data();
    void tipoAquisicao();
    void modalidadeLicitacao_data();
    void modalidadeLicitacao();
    void achaFornecedor();
    void daEntidadeNaOrdemDeTodas_data();
    void daEntidadeNaOrdemDeTodas();
};

void TstCodigosPatrimonio::numeroBemMovel_data()
{
    QTest::addColumn<QString>("grupoChapa");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("opcao");
    // With the option "N" the number is the plate padded with zeros to 20 places. With "S" it is
    // ten zeros, a three-digit prefix chosen by the type, a zero and the last six characters of
    // the plate, also 20 places in all.
    QTest::addColumn<QString>("numero");
    // clang-format off
    QTest::newRow("opção desligada: zeros à esquerda") << "01000123" << "1" << "N" << "00000000000001000123";
    // The cut keeps the first 20 of the 22 characters, so the end of the number is lost, not its
    // beginning.
    QTest::newRow("opção desligada: mais de 20 cortado") << "0123456789012345678901" << "1" << "N" << "01234567890123456789";
    // Traced: ten zeros, then 103, then 0, then 000123. The leading 01 of 01000123 does not reach
    // the result.
    QTest::newRow("tipo 1: 103") << "01000123" << "1" << "S" << "00000000001030000123";
    QTest::newRow("tipo 2: 104") << "01000123" << "2" << "S" << "00000000001040000123";
    QTest::newRow("tipo 3: 101") << "01000123" << "3" << "S" << "00000000001010000123";
    QTest::newRow("tipo 4: 102") << "01000123" << "4" << "S" << "00000000001020000123";
    // A type outside 1 to 4 gives an empty number, not the padded one of the switched-off option.
    QTest::newRow("tipo 5: vazio") << "01000123" << "5" << "S" << "";
    QTest::newRow("sem tipo: vazio") << "01000123" << "" << "S" << "";
    // The letters show which positions survive: O is the 15th character and T the 20th, so OPQRST
    // follows 1010.
    QTest::newRow("chapa longa: caracteres 15 a 20") << "ABCDEFGHIJKLMNOPQRST" << "3" << "S" << "00000000001010OPQRST";
    // clang-format on
}

void TstCodigosPatrimonio::numeroBemMovel()
{
    QFETCH(QString, grupoChapa);
    QFETCH(QString, tipo);
    QFETCH(QString, opcao);
    QFETCH(QString, numero);
    QCOMPARE(CodigosPatrimonio::numeroBemMovel(grupoChapa, tipo, opcao), numero);
}

void TstCodigosPatrimonio::numeros_data()
{
    // One table serves eight rules: this column names the rule, and the meaning of a and b depends
    // on it. For most, b is the year or unused; for "unidade" it is the option that chooses the
    // side of the zero.
    QTest::addColumn<QString>("regra");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("resultado");
    // clang-format off
    QTest::newRow("matrícula do imóvel") << "matricula" << "125" << "" << "00000000000000000125";
    QTest::newRow("matrícula do imóvel longa: 20 primeiros") << "matricula" << "1234567890123456789012" << "" << "12345678901234567890";
    QTest::newRow("portaria 15 de 2017") << "portaria" << "15" << "2017" << "00000000015/2017";
    // The cut falls on the joined text, so a long number eats into the year: 1234567890123/2017
    // has 18 characters and loses the last two. The usual eleven digits, slash and year fill the
    // 16 places exactly.
    QTest::newRow("portaria longa: cortada em 16") << "portaria" << "1234567890123" << "2017" << "1234567890123/20";
    QTest::newRow("licitação 3 de 2016") << "licitacao" << "3" << "2016" << "00000000003/2016";
    // Missing parts still leave eleven zeros and the slash, not an empty text.
    QTest::newRow("licitação sem número nem ano") << "licitacao" << "" << "" << "00000000000/";
    QTest::newRow("modalidade da licitação 5") << "modalidade" << "5" << "" << "05";
    QTest::newRow("modalidade da licitação longa: dois primeiros") << "modalidade" << "123" << "" << "12";
    QTest::newRow("empenho 1234 de 2017") << "empenho" << "1234" << "2017" << "001234/2017";
    // Unlike the ordinance, the number is cut to six digits before the year is added, so the year
    // stays whole.
    QTest::newRow("empenho de oito dígitos: seis primeiros") << "empenho" << "12345678" << "2017" << "123456/2017";
    QTest::newRow("sem empenho") << "empenho" << "" << "" << "000000/";
    QTest::newRow("unidade 02, zero à esquerda") << "unidade" << "02" << "N" << "002";
    QTest::newRow("unidade 02, zero à direita") << "unidade" << "02" << "S" << "020";
    // The zero is put in front first and the cut to three comes after: 123 becomes 0123 and then
    // 012.
    QTest::newRow("unidade 123 cortada em 3") << "unidade" << "123" << "N" << "012";
    // An empty unit gives a single zero, without padding to three places.
    QTest::newRow("sem unidade: o zero") << "unidade" << "" << "N" << "0";
    QTest::newRow("modalidade da baixa 1") << "baixa" << "1" << "" << "1";
    QTest::newRow("modalidade da baixa 123: dois primeiros") << "baixa" << "123" << "" << "12";
    // This rule can answer null, which must stay distinct from an empty text; numeros() writes it
    // as the null mark.
    QTest::newRow("sem modalidade da baixa: nulo") << "baixa" << "" << "" << "<nulo>";
    // Codes 2 and 5 both count as donations; the boolean answer is written as S or N to fit the
    // text column.
    QTest::newRow("doação 2") << "doacao" << "2" << "" << "S";
    QTest::newRow("doação 5") << "doacao" << "5" << "" << "S";
    QTest::newRow("compra não é doação") << "doacao" << "1" << "" << "N";
    // clang-format on
}

void TstCodigosPatrimonio::numeros()
{
    QFETCH(QString, regra);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, resultado);
    // Stays empty if no branch knows the rule. No row expects an empty result, so a misspelt rule
    // name fails instead of passing unnoticed.
    QString r;
    if (regra == QLatin1String("matricula"))
        r = CodigosPatrimonio::matriculaImovel(a);
    else if (regra == QLatin1String("portaria"))
        r = CodigosPatrimonio::numeroPortaria(a, b);
    else if (regra == QLatin1String("licitacao"))
        r = CodigosPatrimonio::numeroLicitacao(a, b);
    else if (regra == QLatin1String("modalidade"))
        r = CodigosPatrimonio::modalidadeLicitacao(a);
    else if (regra == QLatin1String("empenho"))
        r = CodigosPatrimonio::numeroEmpenhoBem(a, b);
    else if (regra == QLatin1String("unidade"))
        r = CodigosPatrimonio::codigoUnidade(a, b);
    else if (regra == QLatin1String("baixa")) {
        // Kept as a QVariant until the null test, because toString would turn a null into an empty
        // text.
        const QVariant v = CodigosPatrimonio::modalidadeBaixa(a);
        r = v.isNull() ? TextosGerador::NULO : v.toString();
    } else if (regra == QLatin1String("doacao"))
        r = CodigosPatrimonio::doacao(a) ? QStringLiteral("S") : QStringLiteral("N");
    QCOMPARE(r, resultado);
}

void TstCodigosPatrimonio::tipoAquisicao_data()
{
    // The column is a QVariant so that a row can bind a true SQL null, not an empty string.
    QTest::addColumn<QVariant>("origem");
    QTest::addColumn<QString>("tipo");
    // clang-format off
    QTest::newRow("compra") << QVariant("C") << "1";
    QTest::newRow("doação") << QVariant("D") << "2";
    QTest::newRow("fabricação") << QVariant("F") << "3";
    QTest::newRow("P: incorporação") << QVariant("P") << "4";
    QTest::newRow("I: incorporação") << QVariant("I") << "4";
    // An unknown origin and a null one fall back to 1, the same code as a purchase.
    QTest::newRow("outra") << QVariant("O") << "1";
    QTest::newRow("nula") << nulo() << "1";
    // clang-format on
}

void TstCodigosPatrimonio::tipoAquisicao()
{
    QFETCH(QVariant, origem);
    QFETCH(QString, tipo);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The cast gives the bare parameter a type, which Firebird needs to prepare the expression. A
    // single value is bound, so the operand may appear just once in the generated SQL.
    QCOMPARE(avaliar(e, CodigosPatrimonio::tipoAquisicaoSQL(QStringLiteral("CAST(? AS VARCHAR(1))")), {origem}), tipo);
}

void TstCodigosPatrimonio::modalidadeLicitacao_data()
{
    QTest::addColumn<QVariant>("especie");
    QTest::addColumn<QVariant>("modlic");
    // The species, when present, decides; otherwise the system's code is translated, and an
    // unknown or null one gives 08, the same as DI01.
    QTest::addColumn<QString>("modalidade");
    // clang-format off
    QTest::newRow("CCO2") << nulo() << QVariant("CCO2") << "01";
    QTest::newRow("CCO5") << nulo() << QVariant("CCO5") << "02";
    QTest::newRow("TOM3") << nulo() << QVariant("TOM3") << "03";
    QTest::newRow("TOM6") << nulo() << QVariant("TOM6") << "04";
    QTest::newRow("CON4") << nulo() << QVariant("CON4") << "05";
    QTest::newRow("CON7") << nulo() << QVariant("CON7") << "06";
    QTest::newRow("LEIL") << nulo() << QVariant("LEIL") << "07";
    QTest::newRow("DI01") << nulo() << QVariant("DI01") << "08";
    QTest::newRow("IN01") << nulo() << QVariant("IN01") << "09";
    QTest::newRow("PP01") << nulo() << QVariant("PP01") << "12";
    QTest::newRow("PE01") << nulo() << QVariant("PE01") << "13";
    QTest::newRow("outra: 08") << nulo() << QVariant("ABCD") << "08";
    QTest::newRow("sem licitação: 08") << nulo() << nulo() << "08";
    // PP01 alone would give 12, so the 10 proves that the species takes precedence.
    QTest::newRow("a do Tribunal antes da do sistema") << QVariant("10") << QVariant("PP01") << "10";
    // clang-format on
}

void TstCodigosPatrimonio::modalidadeLicitacao()
{
    QFETCH(QVariant, especie);
    QFETCH(QVariant, modlic);
    QFETCH(QString, modalidade);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The species is bound first and the system's code second, so the generated expression must
    // mention its two operands in that order, once each.
    QCOMPARE(avaliar(e,
                     CodigosPatrimonio::modalidadeLicitacaoSQL(QStringLiteral("CAST(? AS VARCHAR(2))"),
                                                               QStringLiteral("CAST(? AS VARCHAR(4))")),
                     {especie, modlic}),
             modalidade);
}

// O documento vai ligado à consulta: um apóstrofo não a quebra nem a muda; o primeiro fornecedor pelo código.
void TstCodigosPatrimonio::achaFornecedor()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The first row repeats the document of a supplier already in the demonstration database,
    // under code 9001. The second stores the document 1' OR '1'='1, written with doubled
    // apostrophes as an SQL literal requires.
    QVERIFY2(e.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (9001, 'SEGUNDO', "
                                       "'12.345.678/0001-95')")) &&
                 e.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (9002, 'APÓSTROFO', "
                                           "'1'' OR ''1''=''1')")),
             qPrintable(e.erro()));
    // Two suppliers now share this document; the one already there is expected, not SEGUNDO.
    QCOMPARE(CodigosPatrimonio::AchaCNPJFornecedor(e.motor(), QStringLiteral("12.345.678/0001-95")),
             QStringLiteral("PAPELARIA CENTRAL LTDA"));
    // The document is compared as stored, punctuation included, so the bare digits find nothing.
    QCOMPARE(CodigosPatrimonio::AchaCNPJFornecedor(e.motor(), QStringLiteral("12345678000195")), QString());
    // Pasted into the query text between quotes, this value would make the condition true for
    // every row; as a bound value it equals no stored document, and the name is empty.
    QCOMPARE(CodigosPatrimonio::AchaCNPJFornecedor(e.motor(), QStringLiteral("x' OR '1'='1")), QString());
    // The same kind of text is found when a supplier really has it as a document, which shows that
    // it is compared whole.
    QCOMPARE(CodigosPatrimonio::AchaCNPJFornecedor(e.motor(), QStringLiteral("1' OR '1'='1")),
             QStringLiteral("APÓSTROFO"));
}

void TstCodigosPatrimonio::daEntidadeNaOrdemDeTodas_data()
{
    QTest::addColumn<int>("entidade");
    // Entity 0 stands for every entity, so this row checks that the query is left as it was.
    QTest::newRow("todas (0)") << 0;
    QTest::newRow("entidade 1") << 1;
    QTest::newRow("entidade 4") << 4;
}

// Registers whose rows tie on their ORDER BY: the entity's rows come in the order they have in the
// every-entity load, ties included, and no other entity's row comes.
void TstCodigosPatrimonio::daEntidadeNaOrdemDeTodas()
{
    QFETCH(int, entidade);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Movements of five entities' assets on few keys: every key ties across entities and within each. (On
    // a database this small the entity tested before the sort still gives the same order; this checks the
    // contract, the large benchmark database shows the difference.)
    for (const char *sql :
         {"CREATE TABLE TESTE_BEM (BEM INTEGER NOT NULL PRIMARY KEY, EMPRESA INTEGER)",
          "CREATE TABLE TESTE_MOV (BEM INTEGER REFERENCES TESTE_BEM, CHAVE INTEGER, N INTEGER)",
          "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
          "INSERT INTO TESTE_BEM VALUES (:I, MOD(:I, 5) + 1); I = I + 1; END END",
          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
          "INSERT INTO TESTE_MOV VALUES (MOD(:I, 50) + 1, MOD(:I, 3), :I); I = I + 1; END END"})
        QVERIFY2(e.executar(QString::fromLatin1(sql)), qPrintable(e.erro()));
    // The bound 10 has to survive the rewriting of the query. ORDER BY 2 sorts by the position of
    // CHAVE, which has just three values over 2990 rows, so nearly the whole order rests on ties.
    const FragmentoSQL consulta{QStringLiteral("SELECT B.EMPRESA, M.CHAVE, M.N FROM TESTE_MOV M "
                                               "INNER JOIN TESTE_BEM B ON B.BEM = M.BEM "
                                               "WHERE M.N >= ? ORDER BY 2"),
                                {10}};
    // Runs a query through the engine and returns the N of its rows in the order read. N is unique
    // in TESTE_MOV, so the list identifies both the rows and their order. The second argument
    // filters by entity in memory, after the sort; 0 keeps every row.
    const auto ler = [&e](const FragmentoSQL &q, int soDaEntidade) {
        MotorGeracao &m = e.motor();
        m.SQL(q.texto, q.parametros);
        QList<int> n;
        for (TabelaMemoria &g = m.CdsGeral(); !g.fim(); m.Incrementar())
            if (soDaEntidade == 0 || g.valor(QStringLiteral("EMPRESA")).toInt() == soDaEntidade)
                n.append(g.valor(QStringLiteral("N")).toInt());
        return n;
    };
    // The queries run here without e.rodar, so the current file name is set by hand.
    e.motor().arquivoAtual().ArqXML = QStringLiteral("BENS_MOVEIS.XML");
    definirEntidade(e.contexto(), 0);
    // The reference: the original query is read with the entity at 0, and the rows of other
    // entities are dropped afterwards, which keeps the order they have in the complete load.
    const QList<int> esperadas = ler(consulta, entidade);

    // Must come after the reference reading and before the rewriting, which takes the entity from
    // the context.
    definirEntidade(e.contexto(), entidade);
    const FragmentoSQL daEntidade = CodigosPatrimonio::daEntidadeNaOrdemDeTodas(consulta, e.contexto());
    if (entidade == 0)
        QCOMPARE(daEntidade.texto, consulta.texto);
    // Read without the filter in memory, so a row of another entity that slipped through would
    // stay in the list and fail the test.
    const QList<int> lidas = ler(daEntidade, 0);
    // N runs from 10 to 2999, which is 2990 rows. The entity changes with each N in a cycle of
    // five, so each one has 2990 / 5 = 598.
    QCOMPARE(lidas.size(), entidade == 0 ? 2990 : 598);
    QCOMPARE(lidas, esperadas);

    // A query that does not begin with "SELECT " is the generator's fault.
    if (entidade != 0)
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao,
                                 CodigosPatrimonio::daEntidadeNaOrdemDeTodas(
                                     FragmentoSQL{QStringLiteral(" SELECT 1 AS EMPRESA FROM RDB$DATABASE")},
                                     e.contexto()));
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosPatrimonio)
#include "tst_codigospatrimonio.moc"
