// UG_RECEITA.XML: o layout; a receita do mês de toda unidade gestora (tipos 7 e 9) qualquer que seja a
// entidade da carga, pelo código do Tribunal da origem ou da ficha; as fichas extraorçamentárias e as
// outras entidades de fora; códigos que viram o mesmo código do Tribunal somados numa linha; o valor
// negativo; o código fora da tabela do Tribunal, que é erro.
#include "ContabilReceita.h"
#include "ExecutorGerador.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "UgReceita.h"

#include <QFile>
#include <QTest>

namespace
{

const QString ARQUIVO_UG_RECEITA = QStringLiteral("UG_RECEITA.XML");
const QString RESOLVER_DEDUCOES =
    QStringLiteral("Tente parametriza-la em Configurações > Receitas > Aba Deduções. Verifique "
                   "as contas de dedução desta tela, ou verifique o código de receita no contas.");

// The arg() call applies to the first literal only, before RESOLVER_DEDUCOES is joined. The code
// is quoted as registered, such as 1911.99.00.00.01, not in the Tribunal's format, and the two
// spaces after the quote are part of the compared text.
QString semCodigo(const QString &codigo)
{
    return QStringLiteral(
               "ERRO|0|Cód. Receita \"%1\"  não foi parametrizado ou não é valido de acordo com os "
               "padrões do APLIC.|")
               .arg(codigo) +
           RESOLVER_DEDUCOES;
}

// As unidades gestoras 7 e 9 e as fichas: 901 (unidade 7), 902 (9), 903 (entidade 1, tipo 1), 904 (7, com
// origem), 905 (7, extraorçamentária), 906 e 907 (9, o mesmo código do Tribunal), 908 (9).
bool prepararUgReceita(ExecutorGerador &e)
{
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // QFile::copy does not overwrite: if the target exists it returns false and the preparation
    // fails, so this function can run only once per reference folder.
    if (!QFile::copy(aplicFonte("/db/referencia/ESPECIFICACAO_RECEITA.xml"),
                     e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml")))
        return false;
    // Number and type coincide in both units (7 and 9), and the code is what the first field of an
    // expected row shows.
    for (const QVariantList &u :
         QList<QVariantList>{{7, "FUNDO 7", 7, "7777777"}, {9, "FUNDO 9", 9, "9999999"}})
        if (!e.executar(
                QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, COD_TCE) VALUES (?, ?, ?, ?)"),
                u))
            return false;
    // Ficha 904 uses X1, which says nothing by itself; its expected code 1.1.1.2.02.00.00 can only
    // come from this CODRE_ORIGEM.
    if (!e.executar(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM) VALUES ('X1', 'IPTU', "
                                   "'1112.02.00.00.00')")))
        return false;
    // Only the revenue of these cases: the demo's own managing unit's revenue left out.
    if (!e.executar(QStringLiteral(
            "DELETE FROM RECEIT R WHERE EXISTS (SELECT 1 FROM RECDIS B INNER JOIN TABEMPRESA C "
            "ON C.EMPRESA = B.EMPRESA WHERE B.FICHA = R.FICHA AND C.TIPO IN (7, 9))")))
        return false;
    // Fichas 901, 903 and 905 share one revenue code, so only the entity or the EXTRA mark can
    // tell them apart. Fichas 906 and 907 differ in the final ".01" and both end up as
    // 1.9.1.1.99.00.00.
    const QList<QVariantList> fichas{{901, 7, "1918.21.00.00", "N"},    {902, 9, "1931.11.00.00", "N"},
                                     {903, 1, "1918.21.00.00", "N"},    {904, 7, "X1", "N"},
                                     {905, 7, "1918.21.00.00", "S"},    {906, 9, "1911.99.00.00", "N"},
                                     {907, 9, "1911.99.00.00.01", "N"}, {908, 9, "1113.05.00.00", "N"}};
    for (const QVariantList &f : fichas)
        if (!e.executar(
                QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (?, ?, ?, ?)"), f))
            return false;
    return true;
}

class TstUgReceita : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    void receita_data();
    void receita();
};

void TstUgReceita::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(registro.vinculado(QStringLiteral("UG_RECEITA")));
    // Four fields, in the order of a row such as "7777777|1.9.1.8.21.00.00|01|150.50"; the month
    // is text, with its leading zero.
    QCOMPARE(
        TextosGerador::descreverLayout(e.dados().layout(ARQUIVO_UG_RECEITA)),
        QStringList({"UG_Codigo:S:7", "ESPRC_Codigo:S:16", "UGREC_MesReferencia:S:2", "UGREC_Valor:S:17"}));
    QCOMPARE(colunasSemCorte(e.dados(), ARQUIVO_UG_RECEITA), QStringList());
}

void TstUgReceita::receita_data()
{
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("lancamentos"); // ficha;data;valor
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // clang-format off
    QTest::newRow("as duas unidades, qualquer entidade; tipo 1, extra e outro mês não") << "1"
        << QStringList{"901;2017-01-10;100", "901;2017-01-20;50.5", "902;2017-01-11;30", "903;2017-01-10;7", "905;2017-01-10;8", "902;2017-02-10;9"}
        << QStringList{"7777777|1.9.1.8.21.00.00|01|150.50", "9999999|1.9.3.1.11.00.00|01|30.00"} << QStringList{} << true;
    // The load entity is 2 here, yet the revenue of unit 7 still comes out.
    QTest::newRow("código de origem da ficha") << "2"
        << QStringList{"904;2017-01-10;12"}
        << QStringList{"7777777|1.1.1.2.02.00.00|01|12.00"} << QStringList{} << true;
    // The sum is 100 - 30 = 70.00 in a single row, but the log has one error for each registered
    // code. The row is still returned although the file is not written.
    QTest::newRow("o mesmo código do Tribunal: uma linha somada; fora da tabela é erro") << "1"
        << QStringList{"906;2017-01-10;100", "907;2017-01-10;-30"}
        << QStringList{"9999999|1.9.1.1.99.00.00|01|70.00"} << QStringList{semCodigo("1911.99.00.00"), semCodigo("1911.99.00.00.01")} << false;
    // 20 - 70 = -50.00: the sign stays in the value, unlike the financial transfers, where it
    // changes the type.
    QTest::newRow("soma negativa com o sinal") << "1"
        << QStringList{"908;2017-01-10;20", "908;2017-01-15;-70"}
        << QStringList{"9999999|1.1.1.3.05.00.00|01|-50.00"} << QStringList{} << true;
    // No rows means no file, and that alone is not logged as an error.
    QTest::newRow("mês sem lançamentos") << "1" << QStringList{} << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstUgReceita::receita()
{
    QFETCH(QString, entidade);
    QFETCH(QStringList, lancamentos);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QVERIFY2(prepararUgReceita(e), qPrintable(e.erro()));
    // Incremented before use, so the entries are numbered from 901 on. These are entry numbers,
    // unrelated to the fichas that start at the same value.
    int nlanc = 900;
    for (const QString &l : lancamentos) {
        // "901;2017-01-20;50.5" becomes ficha, date and value, bound as text and converted by the
        // database; the decimal separator must be a point.
        const QStringList p = l.split(QLatin1Char(';'));
        QVERIFY2(
            e.executar(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)"),
                       {++nlanc, p[0], p[1], p[2]}),
            qPrintable(e.erro()));
    }
    // Must come before the run. The cases vary it between 1 and 2 to show that the entity of the
    // load does not filter the managing units.
    definirEntidade(e.contexto(), entidade.toInt());
    const ResultadoGerador r = e.rodar(ARQUIVO_UG_RECEITA, UG_RECEITA);
    // Rows are checked before the log and the written flag, so a case with errors still proves
    // what was summed.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

} // namespace

QTEST_GUILESS_MAIN(TstUgReceita)
#include "tst_ugreceita.moc"
