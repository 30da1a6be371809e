// LANCAMENTO_CONTABIL_DIARIO_TCE.XML: o layout, a seleção por tipo de carga (planejamento, inicial com as
// duas datas de abertura, mensal e dezembro), a numeração das linhas de cada lançamento, as datas com e sem
// a opção de fim de período, o tipo de movimento, a entidade, as verificações (histórico vazio, tag
// inválida, tag sem regra) e a conta corrente que consulta o banco; e o que muda na execução sem tela.
#include "ContabilReceita.h"
#include "DiarioTeste.h"
#include "ExecutorGerador.h"
#include "LancamentoContabilDiario.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QFile>
#include <QTest>

namespace {

// The layout lookup and the calls to rodar() share this key, extension included. The registry
// check in layout() uses the same name without ".XML".
const QString ARQUIVO_LANCAMENTOS = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.XML");

// O plano do Tribunal dos casos: conta sem tag, tag 8 (destinação), tag 30 (alteração orçamentária), tag
// 34 (sem regra), tag que não é número, tag 23 (obra) e uma conta de doze dígitos sem tag.
bool prepararPlanoLancamentos(ExecutorGerador &e)
{
    // The registry is local and gone when the function returns. What later steps use from the
    // registration is what it left in e.dados().
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // QFile::copy does not overwrite, so it returns false both when the source is missing and when
    // the reference folder already has the file. The caller's QVERIFY2 then stops the test.
    if (!QFile::copy(aplicFonte("/db/referencia/ESPECIFICACAO_RECEITA.xml"),
                     e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml")))
        return false;
    // Clears the journal and the plan so that only the rows of the case count. Journal rows must
    // therefore be inserted after this function, never before, and demonstracao() cannot call it
    // because it reads the rows already in the base.
    for (const char *t : {"CONDIA_TCE", "CONPLA_TCE"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    // A null QVariant leaves TAG null, and tags are bound as text, which lets X1 stand beside the
    // numbers. Account 777777777 is absent from this list, and the case about accounts outside the
    // plan depends on that.
    const QList<QVariantList> plano{{"111110100", QVariant()},   {"211110100", "8"},  {"522110100", "30"},
                                    {"999999999", "34"},         {"888888888", "X1"}, {"811110100", "23"},
                                    {"521110100123", QVariant()}};
    for (const QVariantList &conta : plano)
        if (!e.executar(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TAG) VALUES (?, ?)"), conta))
            return false;
    // A alteração orçamentária 900: crédito especial (ficha sem dotação) do decreto 34 pela lei 12.
    return e.executar(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, TIPOMOV) VALUES "
                                     "('34', '12', '2017-01-02', '2017-01-05', 'A')")) &&
           e.executar(QStringLiteral(
               "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, CREDITO) VALUES (900, 1, 0, 'ES')")) &&
           e.executar(
               QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN, TIPO_MS, "
                              "TIPO_RECURSO) VALUES (900, 900, '34', 'I', 100, '2017-01-05', '2', '2')"));
}

// Expected as the last part of a log text, whose parts are kind, record number, problem and
// solution. Where a message has no solution, the expected text simply ends in "|".
const QString HISTORICO_VAZIO =
    QStringLiteral("Módulo Diario > Lançamento de Rotina > Manutenção > Procure o "
                   "lançamento e insira uma descrição.");
// Extra columns in NAME=value form, appended to a journal line. In the current account they come
// out as 1|1|00|000100, with FONRO=100 padded to six digits.
const QString FONTE = QStringLiteral("FONINDUSO=1;FONGRUPO=1;FONCODIGO=00;FONRO=100");
// Uma despesa do órgão 02, unidade 01, função 04.122, programa 0001, atividade 1001, natureza 3.3.90.30.16.
const QString DOTACAO =
    QStringLiteral("CODLO=0102010;CDFUNCAO=04;CDSUBFUNCAO=122;CDPROGRAMA=0001;CDPROJATIV=1001;"
                   "CDCATEC=3.3.90.30.16;") +
    FONTE;

// Qt Test finds the private slots through the meta-object and runs lancamento() and demonstracao()
// once per row of the function with the same name plus "_data". Each run builds its own
// ExecutorGerador, so rows and options set for one case are set again for the next.
class TstLancamentoContabilDiario : public QObject
{
    Q_OBJECT

  private slots:
    void layout();
    void lancamento_data();
    void lancamento();
    void semTela();
    void demonstracao_data();
    void demonstracao();
};

// Each entry is name, type and size, in the order in which the expected records list their values.
// Credit comes before debit, the reverse of the input lines. The sizes 11 and 255 are the ones
// that the case with cut account and history relies on.
void TstLancamentoContabilDiario::layout()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Registration comes before the layout is read from e.dados(), and it also fills the registry
    // checked below.
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(registro.vinculado(QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE")));
    const QStringList campos = TextosGerador::descreverLayout(e.dados().layout(ARQUIVO_LANCAMENTOS));
    QCOMPARE(campos,
             QStringList({"ECTCE_Codigo:S:11", "LCDTCE_NUMLANCAMENTO:I:0", "LCDTCE_NumSequencial:I:0",
                          "MCC_Data:S:10", "TMC_Codigo:S:1", "LCDTCE_ContaCorrente:S:255",
                          "LCDTCE_Historico:S:255", "LCDTCE_ValorCredito:S:17", "LCDTCE_ValorDebito:S:17"}));
}

// An input line reads sequence; entity; entry number; date; type; account; debit; credit; history,
// then optional NAME=value columns. An expected record reads account, number, sequence in the
// entry, date, movement type, current account, history, credit, debit. The current account may
// itself contain "|", so the count of parts varies between records.
void TstLancamentoContabilDiario::lancamento_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("fimDoPeriodo");
    QTest::addColumn<QStringList>("linhasDiario");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // Longer than the 255 characters of the history column, so the excess of 45 must be cut.
    const QString longo = QString(300, QLatin1Char('H'));
    // clang-format off
    const QStringList entradas7e8{"1;1;7;2017-01-10;10;111110100;100;;LINHA A", "2;1;7;2017-01-10;10;211110100;;50;LINHA B;" + FONTE, "3;1;7;2017-01-10;10;111110100;;50;LINHA C", "4;1;8;2017-01-12;20;111110100;30;;LINHA D", "5;1;8;2017-01-12;20;111110100;;30;LINHA E"};
    // Entry 7 has three lines and entry 8 two, so the sequence runs 1, 2, 3 and restarts at 1.
    // With the option on, both 10/01 and 12/01 become 31/01/2017. Types 10 and 20 both come out as
    // movement type 2, and only the account with tag 8 gets a current account.
    QTest::newRow("mensal: linhas numeradas por lançamento, datas no fim do mês") << "mensal" << "1" << true << entradas7e8
        << QStringList{"111110100|7|1|31/01/2017|2||LINHA A|0.00|100.00", "211110100|7|2|31/01/2017|2|1|1|00|000100|LINHA B|50.00|0.00", "111110100|7|3|31/01/2017|2||LINHA C|50.00|0.00", "111110100|8|1|31/01/2017|2||LINHA D|0.00|30.00", "111110100|8|2|31/01/2017|2||LINHA E|30.00|0.00"}
        << QStringList{} << true;
    // Same input as the case above with only the option changed, so any difference between the two
    // results comes from the dates: 10/01 for entry 7 and 12/01 for entry 8.
    QTest::newRow("mensal sem a opção: a data de cada linha") << "mensal" << "1" << false << entradas7e8
        << QStringList{"111110100|7|1|10/01/2017|2||LINHA A|0.00|100.00", "211110100|7|2|10/01/2017|2|1|1|00|000100|LINHA B|50.00|0.00", "111110100|7|3|10/01/2017|2||LINHA C|50.00|0.00", "111110100|8|1|12/01/2017|2||LINHA D|0.00|30.00", "111110100|8|2|12/01/2017|2||LINHA E|30.00|0.00"}
        << QStringList{} << true;
    QTest::newRow("evento 9.14-03 e conta fora do plano não entram nem contam") << "mensal" << "1" << false
        << QStringList{"1;1;7;2017-01-10;10;111110100;100;;A", "2;1;7;2017-01-10;10;111110100;;100;B;EVENTO=9.14-03", "3;1;7;2017-01-10;10;777777777;5;5;C", "4;1;7;2017-01-10;10;111110100;0;0;D"}
        << QStringList{"111110100|7|1|10/01/2017|2||A|0.00|100.00", "111110100|7|2|10/01/2017|2||D|0.00|0.00"}
        << QStringList{} << true;
    // ESTORNO=S turns movement type 2 into 6 for that line alone: A and B share entry 7 and type
    // 20, yet B stays 2. Entry 9, of type 2, leaves no record.
    QTest::newRow("estorno, tipo 2 fora da carga mensal") << "mensal" << "1" << false
        << QStringList{"1;1;7;2017-01-10;20;111110100;10;;A;ESTORNO=S", "2;1;7;2017-01-10;20;111110100;;10;B", "3;1;9;2017-01-10;2;111110100;5;5;C"}
        << QStringList{"111110100|7|1|10/01/2017|6||A|0.00|10.00", "111110100|7|2|10/01/2017|2||B|10.00|0.00"}
        << QStringList{} << true;
    // Type 5 is left out although its date is in December. Types 32 and 33 come out as movement
    // type 3, and type 10 as 2, as in the monthly load.
    QTest::newRow("dezembro: só os tipos de encerramento e automáticos") << "dezembro" << "1" << false
        << QStringList{"1;1;7;2017-12-10;5;111110100;1;1;A", "2;1;8;2017-12-31;32;111110100;10;;B", "3;1;8;2017-12-31;33;111110100;;10;C", "4;1;9;2017-12-20;10;111110100;2;2;D"}
        << QStringList{"111110100|8|1|31/12/2017|3||B|0.00|10.00", "111110100|8|2|31/12/2017|3||C|10.00|0.00", "111110100|9|1|20/12/2017|2||D|2.00|2.00"}
        << QStringList{} << true;
    // Events 0.I.0001 and 0.I.0005 are taken, while 0.I.0003 and the type 1 line without an event
    // are not. The March and February dates both become 01/01/2017, even with the end-of-period
    // option on. B belongs to entry 3 but is not counted in its numbering.
    QTest::newRow("planejamento: eventos de abertura do orçamento em 01/01") << "planejamento" << "1" << true
        << QStringList{"1;1;3;2017-03-05;2;111110100;10;10;A;EVENTO=0.I.0001", "2;1;3;2017-03-05;2;111110100;5;5;B;EVENTO=0.I.0003", "3;1;4;2017-01-05;1;111110100;7;7;C", "4;1;5;2017-02-05;2;111110100;1;1;D;EVENTO=0.I.0005"}
        << QStringList{"111110100|3|1|01/01/2017|1||A|10.00|10.00", "111110100|5|1|01/01/2017|1||D|1.00|1.00"}
        << QStringList{} << true;
    // Types 1 and 0 both count as opening and come out as movement type 1, while type 10 stays
    // out. The line date 31/12/2016 is replaced by the first day of the year.
    QTest::newRow("inicial: abertura em 01/01 do exercício") << "inicial" << "1" << true
        << QStringList{"1;1;3;2016-12-31;1;111110100;10;10;A", "2;1;3;2016-12-31;0;111110100;5;5;B", "3;1;4;2017-01-05;10;111110100;7;7;C"}
        << QStringList{"111110100|3|1|01/01/2017|1||A|10.00|10.00", "111110100|3|2|01/01/2017|1||B|5.00|5.00"}
        << QStringList{} << true;
    // Mirror of the case above: the line is dated 01/01/2017 and the record 31/12/2016. The
    // opening date therefore follows the load chosen, not the journal line.
    QTest::newRow("inicial: abertura em 31/12 do ano anterior") << "inicial-final" << "1" << true
        << QStringList{"1;1;3;2017-01-01;1;111110100;10;10;A"}
        << QStringList{"111110100|3|1|31/12/2016|1||A|10.00|10.00"}
        << QStringList{} << true;
    // Inserted as 9, 8 and no number, the entries come out as 0, 8, 9. A missing number is treated
    // as 0 and so sorts first, and lines of entities 1 and 2 appear together.
    QTest::newRow("entidade 0: todas, pelo número; sem número grava 0") << "mensal" << "0" << false
        << QStringList{"1;1;9;2017-01-10;10;111110100;1;1;A", "2;2;8;2017-01-11;10;111110100;2;2;B", "3;2;;2017-01-12;10;111110100;3;3;C"}
        << QStringList{"111110100|0|1|12/01/2017|2||C|3.00|3.00", "111110100|8|1|11/01/2017|2||B|2.00|2.00", "111110100|9|1|10/01/2017|2||A|1.00|1.00"}
        << QStringList{} << true;
    // The first two lines of the case above, now filtered: entry 8 belongs to entity 2 and
    // disappears.
    QTest::newRow("entidade 1: só as suas linhas") << "mensal" << "1" << false
        << QStringList{"1;1;9;2017-01-10;10;111110100;1;1;A", "2;2;8;2017-01-11;10;111110100;2;2;B"}
        << QStringList{"111110100|9|1|10/01/2017|2||A|1.00|1.00"}
        << QStringList{} << true;
    // The faulty line still becomes a record, with its history blank, but the error keeps the file
    // from being written. That is why the records are compared even when the last column is false.
    QTest::newRow("histórico vazio") << "mensal" << "1" << false
        << QStringList{"1;1;9;2017-01-10;10;111110100;1;1;A", "2;1;9;2017-01-10;10;111110100;2;2;"}
        << QStringList{"111110100|9|1|10/01/2017|2||A|1.00|1.00", "111110100|9|2|10/01/2017|2|||2.00|2.00"}
        << QStringList{"ERRO|2|Descrição do Lançamento \"2\" não pode ser vazio|" + HISTORICO_VAZIO} << false;
    // An unreadable tag is an error and blocks writing, while the record is still built with an
    // empty current account. The message carries the tag, the account and the journal sequence.
    QTest::newRow("tag que não é número: linha sem conta corrente") << "mensal" << "1" << false
        << QStringList{"1;1;9;2017-01-10;10;888888888;1;1;A"}
        << QStringList{"888888888|9|1|10/01/2017|2||A|1.00|1.00"}
        << QStringList{"ERRO|1|Tag inválida (X1) na conta 888888888. Lançto Sequencial (Diário): 1|"} << false;
    // Two lines with tag 34 give a single warning, placed on record 1. Unlike an error, a warning
    // lets the file be written.
    QTest::newRow("tag sem regra: uma advertência por tag") << "mensal" << "1" << false
        << QStringList{"1;1;9;2017-01-10;10;999999999;1;;A", "2;1;9;2017-01-10;10;999999999;;1;B"}
        << QStringList{"999999999|9|1|10/01/2017|2||A|0.00|1.00", "999999999|9|2|10/01/2017|2||B|1.00|0.00"}
        << QStringList{"ADVERTENCIA|1|Verificar formatação da ContaCorrente para a tag: 34|"} << true;
    // The twelve digits 521110100123 lose the last one and become 52111010012, and the history
    // keeps its first 255 characters. Neither cut is logged.
    QTest::newRow("conta e histórico cortados") << "mensal" << "1" << false
        << QStringList{"1;1;9;2017-01-10;10;521110100123;1;1;" + longo}
        << QStringList{"52111010012|9|1|10/01/2017|2||" + longo.left(255) + "|1.00|1.00"}
        << QStringList{} << true;
    // DESALD=900 points to the rows inserted by prepararPlanoLancamentos(). Law 12 and decree 34,
    // both with 2017 dates, come out as 00012/2017 and 00034/2017. Within the budget code, 1001 is
    // padded to 01001. Changing those rows changes this expected record.
    QTest::newRow("tag 30: alteração, lei e decreto do banco") << "mensal" << "1" << false
        << QStringList{"1;1;9;2017-01-10;10;522110100;1;1;A;DESALD=900;" + DOTACAO}
        << QStringList{"522110100|9|1|10/01/2017|2|02.001.04.122.0001.01001.3.3.90.30.16.1.1.00.000100|00012/2017|00034/2017|2|2|A|1.00|1.00"}
        << QStringList{} << true;
    // This error is logged with record number 0, not 1, so the journal sequence inside the message
    // is what identifies the line. The record keeps an empty current account.
    QTest::newRow("tag 23: obra sem cadastro") << "mensal" << "1" << false
        << QStringList{"1;1;9;2017-01-10;10;811110100;1;1;A;OBRA_NUMERO=5;OBRA_ANO=2016"}
        << QStringList{"811110100|9|1|10/01/2017|2||A|1.00|1.00"}
        << QStringList{"ERRO|0|Código da Obra invalido. Lançto. Sequencial (Diário): \"1\" Numero/Ano da Obra: 5/2016|Módulo Contas > Cad.Auxiliar > Cad de Obras"} << false;
    // clang-format on
}

// Prepares the plan and the journal, sets load, entity and option, and only then runs the
// generator. QCOMPARE leaves the function at the first difference, so a failure in the records
// hides any difference in the log.
void TstLancamentoContabilDiario::lancamento()
{
    QFETCH(QString, carga);
    QFETCH(QString, entidade);
    QFETCH(bool, fimDoPeriodo);
    QFETCH(QStringList, linhasDiario);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The order matters, since preparing the plan empties the journal. The && also skips the
    // insertion when the preparation fails.
    QVERIFY2(prepararPlanoLancamentos(e) && inserirLinhas(e, linhasDiario), qPrintable(e.erro()));
    configurarCarga(e.contexto(), carga);
    definirEntidade(e.contexto(), entidade.toInt());
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckData31 = fimDoPeriodo; });

    const ResultadoGerador r = e.rodar(ARQUIVO_LANCAMENTOS, LANCAMENTO_CONTABIL_DIARIO_TCE);
    // These are the generated records, present even when errors stop the writing. The written ones
    // are compared further down, only when the case expects a file.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
    if (gravado)
        QCOMPARE(TextosGerador::linhas(r.gravados), registros);
}

// Sem tela: o evento 9.14-03 entra, a data é a da linha mesmo com a opção marcada, e o log leva os códigos.
void TstLancamentoContabilDiario::semTela()
{
    // Neither load nor entity is set in this test, so the run takes the ones the executor starts
    // with.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The third line has neither debit nor credit and must come out as 0.00 on both sides. Its tag
    // 34 has no rule, which supplies the one log entry whose code is checked.
    QVERIFY2(prepararPlanoLancamentos(e) &&
                 inserirLinhas(e, {"1;1;7;2017-01-10;10;111110100;100;;A",
                                   "2;1;7;2017-01-10;10;111110100;;100;B;EVENTO=9.14-03",
                                   "3;1;7;2017-01-10;10;999999999;;;C"}),
             qPrintable(e.erro()));
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckData31 = true; });
    const ResultadoGerador r = e.rodar(ARQUIVO_LANCAMENTOS, LANCAMENTO_CONTABIL_DIARIO_TCE);
    QCOMPARE(TextosGerador::linhas(r.registros), (QStringList{"111110100|7|1|10/01/2017|2||A|0.00|100.00",
                                                              "111110100|7|2|10/01/2017|2||B|100.00|0.00",
                                                              "999999999|7|3|10/01/2017|2||C|0.00|0.00"}));
    QCOMPARE(TextosGerador::textoLog(r.log),
             QStringList{"ADVERTENCIA|3|Verificar formatação da ContaCorrente para a tag: 34|"});
    // The code is read from the log table, as the text form compared above does not show it. Row 0
    // is enough because that comparison already proved there is one entry.
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")),
             QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.00007"));
    QVERIFY(r.gravado);
}

// There is no input column because the journal is the one already in the base. The three loads
// split its entries without overlap: 1, 2, 5, 7 and 8 in January, 3 and 6 at opening, 4 in
// planning. In each entry the credits equal the debits, as in entry 1 with 1500.00 on each side.
void TstLancamentoContabilDiario::demonstracao_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QStringList>("registros");
    // clang-format off
    QTest::newRow("janeiro") << "mensal" << QStringList{"622110000|1|1|31/01/2017|2|1|1|00|000100|EMPENHO 1|0.00|1500.00", "822110000|1|2|31/01/2017|2|1|1|00|000100|EMPENHO 1|1500.00|0.00", "213110100|2|1|31/01/2017|2|11.444.777/0001-61|1|1|00|000100|PAGAMENTO DO EMPENHO 1|0.00|1500.00", "111111902|2|2|31/01/2017|2|001|1234|12345-6|1|PAGAMENTO DO EMPENHO 1|1500.00|0.00", "111111902|5|1|31/01/2017|2|001|1234|12345-6|1|RESSARCIMENTO DE DESPESA|0.00|250.00", "419210601|5|2|31/01/2017|2||RESSARCIMENTO DE DESPESA|250.00|0.00", "111110100|7|1|31/01/2017|2||SAQUE PARA SUPRIMENTO DO CAIXA|0.00|300.00", "111111902|7|2|31/01/2017|2|001|1234|12345-6|1|SAQUE PARA SUPRIMENTO DO CAIXA|300.00|0.00", "111111902|8|1|31/01/2017|2|001|1234|12345-6|1|DEPÓSITO DO CAIXA NO BANCO|0.00|100.00", "111110100|8|2|31/01/2017|2||DEPÓSITO DO CAIXA NO BANCO|100.00|0.00"};
    QTest::newRow("inicial") << "inicial" << QStringList{"111111902|3|1|01/01/2017|1|001|1234|12345-6|1|SALDO DE ABERTURA|0.00|10000.00", "237110100|3|2|01/01/2017|1||SALDO DE ABERTURA|10000.00|0.00", "115610100|6|1|01/01/2017|1||SALDO DE ABERTURA DO ALMOXARIFADO|0.00|3000.00", "237110100|6|2|01/01/2017|1||SALDO DE ABERTURA DO ALMOXARIFADO|3000.00|0.00"};
    QTest::newRow("planejamento") << "planejamento" << QStringList{"521110000|4|1|01/01/2017|1||PREVISÃO INICIAL DA RECEITA|0.00|50000.00", "621100000|4|2|01/01/2017|1||PREVISÃO INICIAL DA RECEITA|50000.00|0.00"};
    // clang-format on
}

// O diário de demonstração da prefeitura sai gravado e sem ocorrências nas três cargas.
void TstLancamentoContabilDiario::demonstracao()
{
    QFETCH(QString, carga);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Repeats the registration and the copy done by prepararPlanoLancamentos() instead of calling
    // it, because that function would delete the demonstration journal and plan.
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    QVERIFY(QFile::copy(aplicFonte("/db/referencia/ESPECIFICACAO_RECEITA.xml"),
                        e.pastaReferencia() + QStringLiteral("ESPECIFICACAO_RECEITA.xml")));
    configurarCarga(e.contexto(), carga);
    const ResultadoGerador r = e.rodar(ARQUIVO_LANCAMENTOS, LANCAMENTO_CONTABIL_DIARIO_TCE);
    // The log is compared first, so an unexpected message shows up before the difference it may
    // have caused in the records.
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.gravados), registros);
}

} // namespace

// Creates a QCoreApplication, so the test needs no display. The .moc include after it is required
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstLancamentoContabilDiario)
#include "tst_lancamentocontabildiario.moc"
