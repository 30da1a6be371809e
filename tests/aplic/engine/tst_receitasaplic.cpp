// Códigos de receita do Tribunal e as conferências de receita: a conversão do código, a procura na
// ESPECIFICACAO_RECEITA de exemplo (db/referencia), as deduções sem código do Tribunal e os lançamentos
// negativos sem referência de anulação, por lado (banco ou caixa), mês e entidade.
#include "ErroAplicacao.h"
#include "ExecutorGerador.h"
#include "MotorGeracao.h"
#include "PastasTeste.h"
#include "ReceitasAplic.h"

#include <QFile>
#include <QTest>

namespace {

// The three hints below are expected in the "resolver" field of a log entry and are compared
// whole, so a wording change in the generator has to be repeated here letter by letter.
const QString DICA_RECEITA = QStringLiteral(
    "Tente parametriza-la em Configurações > Receitas > Aba Deduções. Verifique as contas de dedução desta "
    "tela, ou verifique o código de receita no contas.");
const QString DICA_DEDUCAO = QStringLiteral("Configurações > Receitas > Aba Receitas de Dedução");
const QString DICA_ANULACAO =
    QStringLiteral("Configurações > Receitas > Aba Receitas de Anulação e Desconto.");
// Wording expected from an executor built with its default policy. The run without a screen writes
// this message with other accents and a trailing blank, so mensagensCodificadas spells out its own
// text instead of using this constant.
const QString TEXTO_ANULACAO = QStringLiteral("Existem Lançamentos sem referencia de Anulação. Necessário "
                                              "referencia-los para que o gerador entenda para "
                                              "qual lançamento esta anulação pertence.");

// Builds the message for a revenue code that was not found. The two blanks after the quoted name
// are part of the compared text. Both policies give the same wording, so procuraReceita and
// mensagensCodificadas share it.
QString naoParametrizado(const QString &nome)
{
    return QStringLiteral(
               "Cód. Receita \"%1\"  não foi parametrizado ou não é valido de acordo com os padrões "
               "do APLIC.")
        .arg(nome);
}

// A tabela de exemplo do Tribunal na pasta de referência do executor, lida para CdsVer.
void carregarEspecificacao(ExecutorGerador &e)
{
    // QFile::copy refuses to overwrite, so a table already in the reference folder has to go
    // first. The result of the removal is not checked because the file may simply not be there;
    // the copy is what must succeed.
    const QString destino = e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml");
    QFile::remove(destino);
    QVERIFY(
        QFile::copy(aplicFonte("/db/referencia/ESPECIFICACAO_RECEITA.xml"), destino));
    // RECEITA.XML stays as the current file after the helper returns, and the entries expected by
    // the callers carry that name. A test that wants another file name must set it after calling
    // the helper.
    e.motor().arquivoAtual().ArqXML = QStringLiteral("RECEITA.XML");
    e.motor().ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), e.dados().CdsVer);
}

// Flattens each entry to "status|file|record|description|solution", for example
// "ERRO|RECEITA.XML|0|...", so one QCOMPARE checks the number of entries, their order and their
// texts, and a failure shows readable strings.
QStringList textoLog(const QList<EntradaLog> &log)
{
    QStringList r;
    // Description and solution go in last and in a single arg call, which fills both markers in
    // one pass; a "%" marker inside the description is therefore not replaced by the solution.
    for (const EntradaLog &l : log)
        r << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(l.status, l.arquivo)
                 .arg(l.registro)
                 .arg(l.descricao, l.resolver);
    return r;
}

// Runs one statement and, on failure, reports the database error together with the SQL. QVERIFY2
// returns only from this helper: the test is marked as failed, but the caller still goes on to its
// next line.
void executar(ExecutorGerador &e, const QString &sql, const QVariantList &valores = {})
{
    QVERIFY2(e.executar(sql, valores), qPrintable(e.erro() + QStringLiteral(" - ") + sql));
}

// Uma conta de caixa (BALCO começando em "3111") e uma de banco.
void criarContas(ExecutorGerador &e)
{
    // The two BALCO values differ in the fourth digit: 3111 makes 9001 the cash account, 3112
    // leaves 9002 on the bank side. Cases choose the side through the account number alone.
    executar(e,
             QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BALCO) VALUES ('9001', 'CAIXA', '311110199')"));
    executar(e,
             QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BALCO) VALUES ('9002', 'BANCO', '311210199')"));
}

// Qt Test runs the private slots and feeds each one from the slot of the same name ending in
// _data, once per row. Every test that needs the database builds its own ExecutorGerador, so log,
// current file and loaded table do not pass from one row to the next. The checks write to the
// executor's log, and the tests compare that log after the call.
class TstReceitasAplic : public QObject
{
    Q_OBJECT

  private slots:
    void codigoTribunal_data();
    void codigoTribunal();
    void procuraReceita_data();
    void procuraReceita();
    void procuraReceitaRepetidaUmaVezPorArquivo();
    void procuraReceitaSemTabela();
    void analiseDeducao_data();
    void analiseDeducao();
    void anulacaoDesconto_data();
    void anulacaoDesconto();
    void mensagensCodificadas();
};

// The rows fix the conversion rule: dots and blanks are dropped, the digits are filled with zeros
// on the right or cut to ten, and then split as 1.1.1.1.2.2.2. "9517.21.01" gives 95172101, then
// 9517210100, then 9.5.1.7.21.01.00.
void TstReceitasAplic::codigoTribunal_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("tribunal");
    QTest::newRow("código do Tribunal") << "1.9.1.8.21.00.00"
                                        << "1.9.1.8.21.00.00";
    QTest::newRow("receita do contas") << "1911.99.00.00"
                                       << "1.9.1.1.99.00.00";
    QTest::newRow("código de origem") << "1918.21.00.00.00"
                                      << "1.9.1.8.21.00.00";
    QTest::newRow("um dígito") << "1"
                               << "1.0.0.0.00.00.00";
    QTest::newRow("parte inicial de dedução") << "91"
                                              << "9.1.0.0.00.00.00";
    QTest::newRow("dez caracteres") << "9517.21.01"
                                    << "9.5.1.7.21.01.00";
    QTest::newRow("vazio") << ""
                           << "0.0.0.0.00.00.00";
    QTest::newRow("brancos") << "   "
                             << "0.0.0.0.00.00.00";
    QTest::newRow("começa com zero") << "0111.00.00.00"
                                     << "0.1.1.1.00.00.00";
    // Twelve digits, 191821030405: the last pair, 05, falls off and the result ends in 03.04.
    QTest::newRow("dígitos além do décimo") << "1918.21.03.04.05"
                                            << "1.9.1.8.21.03.04";
}

void TstReceitasAplic::codigoTribunal()
{
    QFETCH(QString, codigo);
    QFETCH(QString, tribunal);
    QCOMPARE(codigoReceitaTribunal(codigo), tribunal);
}

void TstReceitasAplic::procuraReceita_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("tribunal");
    QTest::addColumn<QString>("nomeNoLog"); // vazio: nada no log
    QTest::newRow("achada pelo código do contas") << "1113.05.00.00"
                                                  << "1.1.1.3.05.00.00"
                                                  << "";
    QTest::newRow("achada pelo código de origem") << "1918.21.00.00.00"
                                                  << "1.9.1.8.21.00.00"
                                                  << "";
    QTest::newRow("achada pelo código do Tribunal") << "9.5.1.0.00.00.00"
                                                    << "9.5.1.0.00.00.00"
                                                    << "";
    QTest::newRow("ausente: convertida e no log") << "1721.01.02.00"
                                                  << "1.7.2.1.01.02.00"
                                                  << "1721.01.02.00";
    // A leading zero counts as empty for the message, which names VAZIO, yet the returned code
    // keeps the digits: 0111 still becomes 0.1.1.1.00.00.00.
    QTest::newRow("ausente começando com zero") << "0111"
                                                << "0.1.1.1.00.00.00"
                                                << "VAZIO";
    QTest::newRow("vazia") << ""
                           << "0.0.0.0.00.00.00"
                           << "VAZIO";
    QTest::newRow("brancos") << "  "
                             << "0.0.0.0.00.00.00"
                             << "VAZIO";
}

void TstReceitasAplic::procuraReceita()
{
    QFETCH(QString, codigo);
    QFETCH(QString, tribunal);
    QFETCH(QString, nomeNoLog);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    carregarEspecificacao(e);
    // The code comes back converted even when the lookup fails; the failure shows only in the log
    // and in ComErros, both checked below.
    QCOMPARE(ProcuraReceitaManual(e.contexto(), codigo), tribunal);
    const QStringList esperado =
        nomeNoLog.isEmpty() ? QStringList()
                            : QStringList{QStringLiteral("ERRO|RECEITA.XML|0|") +
                                          naoParametrizado(nomeNoLog) + QLatin1Char('|') + DICA_RECEITA};
    QCOMPARE(textoLog(e.entradasLog()), esperado);
    // The error flag of the current file must follow the log: set when an entry was written,
    // untouched when the code was found.
    QCOMPARE(e.motor().arquivoAtual().ComErros, !nomeNoLog.isEmpty());
}

// A mesma receita ausente em muitas linhas: uma entrada por arquivo, as outras contadas como repetidas.
void TstReceitasAplic::procuraReceitaRepetidaUmaVezPorArquivo()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    carregarEspecificacao(e);
    for (int i = 0; i < 3; ++i)
        ProcuraReceitaManual(e.contexto(), QStringLiteral("1721.01.02.00"));
    // Changing the current file is enough to make the same code count as new, since repetition is
    // judged per file.
    e.motor().arquivoAtual().ArqXML = QStringLiteral("RECEITA_ANULACAO.XML");
    ProcuraReceitaManual(e.contexto(), QStringLiteral("1721.01.02.00"));

    const QList<EntradaLog> log = e.entradasLog();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].arquivo, QStringLiteral("RECEITA.XML"));
    QCOMPARE(log[1].arquivo, QStringLiteral("RECEITA_ANULACAO.XML"));
    // Four calls in total: the first and the fourth write an entry, the second and third only
    // raise the counter, hence 2.
    QCOMPARE(e.contexto().ErroIgnorado, 2);
}

// CdsVer com outra tabela: falha da geração, não um código aceito em silêncio.
void TstReceitasAplic::procuraReceitaSemTabela()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The table has a valid structure but only a bank code column, so the lookup has no revenue
    // column to search. It must throw rather than take the code for an absent one and return the
    // converted value.
    e.dados().CdsVer.definirCampos({DefCampo::texto(QStringLiteral("BCO_CODIGO"), 3)});
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao,
                             ProcuraReceitaManual(e.contexto(), QStringLiteral("1113.05.00.00")));
}

void TstReceitasAplic::analiseDeducao_data()
{
    // Fichas do orçamento (ficha, empresa, receita) e deduções (ficha, receita, receita de dedução, código).
    QTest::addColumn<QVariantList>("fichas");
    QTest::addColumn<QVariantList>("deducoes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("nomeada"); // vazio: nada no log

    const QVariantList fichas{QVariantList{901, 1, "1721.01.02.00"}, QVariantList{902, 1, "1722.01.01.00"},
                              QVariantList{903, 2, "1724.01.00.00"}};
    QTest::newRow("todas com código")
        << fichas << QVariantList{QVariantList{901, "1721.01.02.00", "9517.21.01.02", "9.5.1.7.21.01.02"}}
        << "1"
        << "";
    // The message names the revenue, 1722.01.01.00, and not the deduction code 9517.22.01.01
    // stored beside it.
    QTest::newRow("uma sem código, nomeada pela receita")
        << fichas
        << QVariantList{QVariantList{901, "1721.01.02.00", "9517.21.01.02", "9.5.1.7.21.01.02"},
                        QVariantList{902, "1722.01.01.00", "9517.22.01.01", QVariant()}}
        << "1"
        << "1722.01.01.00";
    // Two deductions lack a code but a single entry is expected. The asterisk tells the test to
    // accept either revenue, because the order in which the rows are read is not fixed here.
    QTest::newRow("várias sem código: uma entrada só")
        << fichas
        << QVariantList{QVariantList{901, "1721.01.02.00", "9517.21.01.02", QVariant()},
                        QVariantList{902, "1722.01.01.00", "9517.22.01.01", QVariant()}}
        << "1"
        << "*";
    // Ficha 903 belongs to entity 2 while the check runs for entity 1, so its missing code is not
    // reported.
    QTest::newRow("de outra entidade")
        << fichas << QVariantList{QVariantList{903, "1724.01.00.00", "9517.24.01.00", QVariant()}} << "1"
        << "";
    // Differs from a reported row only in the first digit of the reference, 8517 instead of 9517;
    // without the deduction prefix the missing code does not matter.
    QTest::newRow("referência fora do prefixo de dedução")
        << fichas << QVariantList{QVariantList{901, "1721.01.02.00", "8517.21.01.02", QVariant()}} << "1"
        << "";
}

void TstReceitasAplic::analiseDeducao()
{
    QFETCH(QVariantList, fichas);
    QFETCH(QVariantList, deducoes);
    QFETCH(QString, entidade);
    QFETCH(QString, nomeada);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Deductions already in the base could lack a code too and add to the log, so only those of
    // the row may remain.
    executar(e, QStringLiteral("DELETE FROM RECORC_DEDUCOES"));
    for (const QVariant &f : fichas)
        executar(e, QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, CODRE) VALUES (?, ?, ?)"),
                 f.toList());
    for (const QVariant &d : deducoes)
        executar(e,
                 QStringLiteral(
                     "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF, COD_TCE) VALUES (?, ?, ?, ?)"),
                 d.toList());
    // The entity must be set before the check, which uses it to choose the fichas it looks at.
    definirEntidade(e.contexto(), entidade.toInt());
    e.motor().arquivoAtual().ArqXML = QStringLiteral("PREVISAO_RECEITA.XML");

    FazAnaliseDeducao(e.contexto());
    const QList<EntradaLog> log = e.entradasLog();
    if (nomeada.isEmpty()) {
        QVERIFY(log.isEmpty());
        return;
    }
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].status, QStringLiteral("ERRO"));
    QCOMPARE(log[0].registro, 0);
    QCOMPARE(log[0].resolver, DICA_DEDUCAO);
    const QString modelo =
        QStringLiteral("A Receita de Deduções \"%1\" esta sem parametrização e é necessário.");
    if (nomeada == QLatin1String("*"))
        QVERIFY2(log[0].descricao == modelo.arg(QStringLiteral("1721.01.02.00")) ||
                     log[0].descricao == modelo.arg(QStringLiteral("1722.01.01.00")),
                 qPrintable(log[0].descricao));
    else
        QCOMPARE(log[0].descricao, modelo.arg(nomeada));
}

// No row sets the period: the cases rely on the executor standing at January 2017, which is why
// February 2017 and January 2016 give no error. Most rows change one thing from the first,
// reported case: account, sign, ficha, date or entity.
void TstReceitasAplic::anulacaoDesconto_data()
{
    // Lançamentos: ficha, data, conta (9001 caixa, 9002 banco), valor, lançamento anulado.
    QTest::addColumn<QVariantList>("lancamentos");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("erro");

    const QDate jan(2017, 1, 15);
    // Without a last argument "anula" is a null QVariant, stored as NULL in NLANC_ANULA, which is
    // how a posting without reference is represented.
    auto l = [](int ficha, const QDate &d, const char *conta, double valor, const QVariant &anula = {}) {
        return QVariant(QVariantList{ficha, d, QString::fromLatin1(conta), valor, anula});
    };
    // Fichas: 911 receita da entidade 1, 912 dedução, 913 extraorçamentária, 914 receita "1328",
    // 915 receita da entidade 2.
    QTest::newRow("banco sem referência") << QVariantList{l(911, jan, "9002", -10)} << "BANCO"
                                          << "1" << true;
    // The last argument, 1, points to the posting of 50 listed first, because the test numbers the
    // postings from 1 in list order.
    QTest::newRow("banco com referência")
        << QVariantList{l(911, jan, "9002", 50), l(911, jan, "9002", -10, 1)} << "BANCO"
        << "1" << false;
    QTest::newRow("banco ignora o caixa") << QVariantList{l(911, jan, "9001", -10)} << "BANCO"
                                          << "1" << false;
    QTest::newRow("caixa só o caixa") << QVariantList{l(911, jan, "9001", -10)} << "CAIXA"
                                      << "1" << true;
    QTest::newRow("caixa ignora o banco") << QVariantList{l(911, jan, "9002", -10)} << "CAIXA"
                                          << "1" << false;
    // Only the exact text "BANCO" selects the bank side; lower case "banco" falls to cash, so the
    // posting on account 9001 is reported.
    QTest::newRow("outro texto é caixa") << QVariantList{l(911, jan, "9001", -10)} << "banco"
                                         << "1" << true;
    QTest::newRow("positivo") << QVariantList{l(911, jan, "9002", 10)} << "BANCO"
                              << "1" << false;
    QTest::newRow("dedução") << QVariantList{l(912, jan, "9002", -10)} << "BANCO"
                             << "1" << false;
    QTest::newRow("extraorçamentária") << QVariantList{l(913, jan, "9002", -10)} << "BANCO"
                                       << "1" << false;
    QTest::newRow("receita 1328") << QVariantList{l(914, jan, "9002", -10)} << "BANCO"
                                  << "1" << false;
    QTest::newRow("outro mês") << QVariantList{l(911, QDate(2017, 2, 1), "9002", -10)} << "BANCO"
                               << "1" << false;
    QTest::newRow("outro exercício") << QVariantList{l(911, QDate(2016, 1, 15), "9002", -10)} << "BANCO"
                                     << "1" << false;
    QTest::newRow("outra entidade") << QVariantList{l(915, jan, "9002", -10)} << "BANCO"
                                    << "1" << false;
    QTest::newRow("da outra entidade, carregando a outra")
        << QVariantList{l(915, jan, "9002", -10)} << "BANCO"
        << "2" << true;
    QTest::newRow("entidade 0: todas") << QVariantList{l(915, jan, "9002", -10)} << "BANCO"
                                       << "0" << true;
}

void TstReceitasAplic::anulacaoDesconto()
{
    QFETCH(QVariantList, lancamentos);
    QFETCH(QString, tipo);
    QFETCH(QString, entidade);
    QFETCH(bool, erro);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    executar(e, QStringLiteral("DELETE FROM RECEIT"));
    criarContas(e);
    // Fichas 911 and 915 share the same revenue code and differ only in entity, so the entity rows
    // depend on nothing else. Ficha 913 is left out by its "S" in EXTRA, 912 and 914 by their
    // codes.
    const QList<QVariantList> fichas{{911, 1, "1112.02.00.00", "N"},
                                     {912, 1, "9510.00.00.00", "N"},
                                     {913, 1, "1113.05.00.00", "S"},
                                     {914, 1, "1328.00.11.00", "N"},
                                     {915, 2, "1112.02.00.00", "N"}};
    for (const QVariantList &f : fichas)
        executar(e, QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (?, ?, ?, ?)"),
                 f);
    int nlanc = 0;
    for (const QVariant &v : lancamentos) {
        // The amount is sent as text with two decimals, -10 as "-10.00", and cast to NUMERIC(15,2)
        // in the SQL, so the column gets an exact decimal instead of a binary double.
        const QVariantList c = v.toList();
        executar(
            e,
            QStringLiteral(
                "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, VAREC, NLANC_ANULA) VALUES (?, ?, ?, ?, "
                "CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(15,2)), ?)"),
            {++nlanc, c[0], c[1], c[2], QString::number(c[3].toDouble(), 'f', 2), c[4]});
    }
    definirEntidade(e.contexto(), entidade.toInt());
    e.motor().arquivoAtual().ArqXML = QStringLiteral("RECEITA_ANULACAO.XML");

    VerificaReceitaAnulacaoDesconto(e.contexto(), tipo);
    const QStringList esperado = erro ? QStringList{QStringLiteral("ERRO|RECEITA_ANULACAO.XML|0|") +
                                                    TEXTO_ANULACAO + QLatin1Char('|') + DICA_ANULACAO}
                                      : QStringList();
    QCOMPARE(textoLog(e.entradasLog()), esperado);
}

// Sem tela: código, assunto e os textos acentuados.
void TstReceitasAplic::mensagensCodificadas()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    carregarEspecificacao(e);
    // Both tables are emptied so that the single deduction and the single posting inserted below
    // are the only possible source of messages.
    executar(e, QStringLiteral("DELETE FROM RECEIT"));
    executar(e, QStringLiteral("DELETE FROM RECORC_DEDUCOES"));
    executar(e,
             QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, CODRE) VALUES (901, 1, '1721.01.02.00')"));
    // COD_TCE is left out and stays NULL, which makes this a deduction without a code.
    executar(e, QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF) VALUES (901, "
                               "'1721.01.02.00', '9517.21.01.02')"));
    criarContas(e);
    // Negative, on the bank account and without NLANC_ANULA, so it must be reported. Ficha 1 is
    // not inserted here; its data come with the executor's base.
    executar(e, QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, VAREC) VALUES (1, 1, "
                               "'2017-01-10', '9002', -5)"));

    // The order of the three calls is the order of the lines expected below.
    ProcuraReceitaManual(e.contexto(), QStringLiteral("1721.01.02.00"));
    FazAnaliseDeducao(e.contexto());
    VerificaReceitaAnulacaoDesconto(e.contexto(), QStringLiteral("BANCO"));

    QStringList linhas;
    const TabelaMemoria &t = e.tabelaLog();
    for (int i = 0; i < t.quantidade(); ++i)
        linhas << QStringList{t.texto(i, QStringLiteral("erro")), t.texto(i, QStringLiteral("descricao")),
                              t.texto(i, QStringLiteral("tipo")), t.texto(i, QStringLiteral("problema"))}
                      .join(QLatin1Char('|'));
    // Each line is code, subject, type and text. The comparison is exact, including the blank that
    // ends the last message.
    QCOMPARE(
        linhas,
        QStringList({"RECEITA|Localizar Receita|E|" + naoParametrizado(QStringLiteral("1721.01.02.00")),
                     "ANÁLISE.00001|Análise Dedução|E|A Receita de Deduções \"1721.01.02.00\" está sem "
                     "parametrização e é necessário.",
                     "VERIFICARECEITAANULACAODESCONTO.00001|Lançamentos|E|Existem Lançamentos sem referência "
                     "de Anulação. Necessário referênciá-los para que o gerador entenda para qual lançamento "
                     "esta anulação pertence. "}));
}

} // namespace

// The guiless main creates only a QCoreApplication, so no display is needed. The moc file is
// included at the end because the Q_OBJECT class is declared in this source and must already be
// known there.
QTEST_GUILESS_MAIN(TstReceitasAplic)
#include "tst_receitasaplic.moc"
