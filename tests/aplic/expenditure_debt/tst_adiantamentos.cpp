// ADIANTAMENTO.XML, DEVOLUCAO_ADIANTAMENTO.XML, PRESTACAO_CONTAS_ADIANTAMENTO.XML e
// PRESTACAO_CONTAS_ADIANT_DOC.XML da carga mensal de janeiro de 2017 da entidade 1: o número do processo, a
// matrícula do servidor, o tipo do adiantamento, a lei que o autoriza, a devolução (uma só por
// adiantamento, positiva, datada no fim do mês quando pedido), as prestações de contas e seus documentos; o
// log codificado da remessa sem tela.
#include "Adiantamentos.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "TextosGerador.h"

#include <QTest>

namespace {

using namespace fixturaDespesa;

// Expected log entry, laid out as severity, a number, message and menu path. It starts with ERRO,
// so conferir also expects nothing to be saved. The devolution case reuses it although that return
// has nempg 5: the "n.º 1" in the message belongs to the advance, not to the return.
const QString SEM_MATRICULA = QStringLiteral(
    "ERRO|1|Matricula do Fornecedor/Servidor não pode ser vazia (Empenho n.º 1)|Módulo Contas > Cadastros "
    "Auxiliares > Fornecedores > Aba Outras Opções > Matricula");

// O servidor 2 da demonstração com a matrícula 123; as leis de adiantamento da demonstração apagadas.
const Linhas BASE{ficha({}), sql("UPDATE DESFOR SET MATRICULA = '123' WHERE CODIF = 2"),
                  sql("DELETE FROM TCEMT_LEI WHERE NATUREZA = '09-Adiantamento'")};

// Um adiantamento de material (3.3.90.30) ao servidor 2, de 10/01/2017.
Empenho adiantamentoPadrao()
{
    // Fields not named here keep the fixture defaults: pkemp 1, nempg 1, ficha 1, value 100 and
    // category 3.3.90.30. C++ requires the designators in declaration order, so tpem has to stay
    // before codif.
    return {.tpem = QStringLiteral("AD"), .codif = 2};
}

// BASE deletes the demonstration's advance laws, so the rows built here are the candidates a case
// offers. The publication date is passed apart from the law's year because the choice of law
// depends on it; empresa changes only to test a law of another entity.
Linha lei(int numero, int ano, const QString &publicacao, int empresa = 1)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, NATUREZA, LEI_DATAPUBLICACAO) "
                              "VALUES (?, ?, ?, '09-Adiantamento', ?)"),
               {empresa, numero, ano, publicacao});
}

// The pair pkemp and numsub identifies the rendering of accounts. A document joins it by the same
// numsub, so the two numbers must agree for the document to be reported.
Linha prestacaoDe(int pkemp, int numsub, const QString &data)
{
    return sql(QStringLiteral("INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TIPO) VALUES (?, ?, ?, 'A')"),
               {pkemp, numsub, data});
}

// PKEMP is fixed at 1, so these documents can belong only to commitment 1, and numsub picks its
// rendering. The total of 12.5 is expected in the records with two decimals, as 12.50.
Linha documento(int numsub, const QString &numero, const QVariant &tipo, const QVariant &cpfCnpj)
{
    return sql(QStringLiteral("INSERT INTO DESPESADDOC (PKEMP, NUMSUB, DOCUM, TIPODOC, CPF_CNPJ_NF, NOME, PRODU, "
                              "TOTAL) VALUES (1, ?, ?, ?, ?, 'PAPELARIA', 'CANETAS', 12.5)"),
               {numsub, numero, tipo, cpfCnpj});
}

// Roda um gerador sobre as linhas e confere registros, log e gravação.
void conferir(const QString &arquivo, void (*gerador)(ContextoGeracao &), const Linhas &linhas,
              const QStringList &registros, const QStringList &log, bool data31 = true)
{
    // A new executor for each data row keeps one case's rows, options and log from reaching the
    // next.
    ExecutorGerador e;
    // On failure the QVERIFY2 and QCOMPARE macros return from this helper, not from the test slot
    // that called it. The slots therefore make this call their last statement.
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // Must be a named object: a temporary would be destroyed at the end of this statement, taking
    // its registry with it before the generator runs.
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // Has to be set before rodar, since the generator reads the context. With the option on, the
    // return of 15/01/2017 is reported as 31/01/2017; with it off, its own date stays.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CheckData31 = data31; });
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    bool erro = false;
    // The expected log can be scanned instead of the real one because the comparison above has
    // already shown them equal. Only ERRO entries count: a case with one record and an ADVERTENCIA
    // must still be saved.
    for (const QString &l : log)
        erro = erro || l.startsWith(QStringLiteral("ERRO"));
    // Two things prevent saving: no records at all, even with a clean log, or records that came
    // with an error.
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
}

// Qt Test runs the private slots in declaration order and feeds each one from the slot of the same
// name ending in _data. The adiantamento, devolucao, prestacao and documentos pairs go through
// conferir, while semTela drives the executor itself and layouts needs no database copy.
class TstAdiantamentos : public QObject
{
    Q_OBJECT

  private slots:
    void adiantamento_data();
    void adiantamento();
    void devolucao_data();
    void devolucao();
    void prestacao_data();
    void prestacao();
    void documentos_data();
    void documentos();
    void semTela();
    void layouts_data();
    void layouts();
};

// Each variant is a copy of the standard advance with just the fields under test changed, so a
// difference in the expected record can be traced to those fields.
void TstAdiantamentos::adiantamento_data()
{
    colunasDespesa();
    Empenho servico = adiantamentoPadrao();
    servico.catec = QStringLiteral("3.3.90.39");
    Empenho semHistorico = adiantamentoPadrao();
    // Creditor 1 is the demonstration's supplier, for whom no matrícula is expected, unlike
    // creditor 2, whom BASE gives 123.
    semHistorico.codif = 1;
    // A single space rather than an empty string: it must be reported as a missing history, yet
    // the expected record still carries the space unchanged.
    semHistorico.produ = QStringLiteral(" ");
    Empenho longo = adiantamentoPadrao();
    longo.produ = QString(130, QLatin1Char('X'));
    Empenho ordinario = adiantamentoPadrao();
    ordinario.tpem = QStringLiteral("OR");
    Empenho fevereiro = adiantamentoPadrao();
    // Needs its own key because it is inserted together with the ordinary commitment, which keeps
    // pkemp 1.
    fevereiro.pkemp = 2;
    fevereiro.data = QStringLiteral("2017-02-01");
    const QString semLei = QStringLiteral("ERRO|1|Lei/Ano não pode ser vazio|LANÇTO MANUAL > 01.00 - Lei > Cadastre a Lei por completo");
    // clang-format off
    QTest::newRow("material com lei e matrícula") << (BASE + Linhas{lei(10, 2016, "2016-05-01"), empenho(adiantamentoPadrao())}) << QStringList{"00000000001/2017|0000000123|1|10/01/2017|31/01/2017|100.00|MATERIAL|00010/2016||03|001|000001/2017"} << QStringList{};
    QTest::newRow("serviço: tipo 2") << (BASE + Linhas{lei(10, 2016, "2016-05-01"), empenho(servico)}) << QStringList{"00000000001/2017|0000000123|2|10/01/2017|31/01/2017|100.00|MATERIAL|00010/2016||03|001|000001/2017"} << QStringList{};
    // The commitment is dated 10/01/2017. Law 40/2014 has the lowest year but was published on
    // 11/01, so it is out; of the other three, 20/2015 has the earliest publication, 01/03/2015,
    // and is written as 00020/2015.
    QTest::newRow("três leis: a mais antiga publicada até a data") << (BASE + Linhas{lei(10, 2016, "2016-05-01"), lei(20, 2015, "2015-03-01"), lei(30, 2017, "2017-01-09"), lei(40, 2014, "2017-01-11"), empenho(adiantamentoPadrao())}) << QStringList{"00000000001/2017|0000000123|1|10/01/2017|31/01/2017|100.00|MATERIAL|00020/2015||03|001|000001/2017"} << QStringList{};
    // Published one day after the commitment, the only law does not qualify. The record is still
    // produced with an empty law field, and the error keeps the file from being saved.
    QTest::newRow("lei publicada depois da data: erro, vazia") << (BASE + Linhas{lei(30, 2017, "2017-01-11"), empenho(adiantamentoPadrao())}) << QStringList{"00000000001/2017|0000000123|1|10/01/2017|31/01/2017|100.00|MATERIAL|||03|001|000001/2017"} << QStringList{semLei};
    // The law of entity 2 still fills the field as 00010/2016. The mismatch yields a warning only,
    // so the file is expected to be saved.
    QTest::newRow("lei de outra entidade: aviso") << (BASE + Linhas{lei(10, 2016, "2016-05-01", 2), empenho(adiantamentoPadrao())}) << QStringList{"00000000001/2017|0000000123|1|10/01/2017|31/01/2017|100.00|MATERIAL|00010/2016||03|001|000001/2017"} << QStringList{"ADVERTENCIA|1|Lei não esta cadastrada na tabela de Leis (Lei: '10' - Tipo: '09')|Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = PPA)"};
    // The log is compared in order: the missing history must be reported before the missing
    // matrícula.
    QTest::newRow("sem histórico e sem matrícula: dois erros") << (BASE + Linhas{lei(10, 2016, "2016-05-01"), empenho(semHistorico)}) << QStringList{"00000000001/2017||1|10/01/2017|31/01/2017|100.00| |00010/2016||03|001|000001/2017"} << QStringList{"ERRO|1|Histórico do Empenho não pode ser vazia (Empenho n.º 1)|Módulo Contas > Despesa > 1 - Empenho", SEM_MATRICULA};
    QTest::newRow("histórico de 130 caracteres: 120") << (BASE + Linhas{lei(10, 2016, "2016-05-01"), empenho(longo)}) << QStringList{"00000000001/2017|0000000123|1|10/01/2017|31/01/2017|100.00|" + QString(120, QLatin1Char('X')) + "|00010/2016||03|001|000001/2017"} << QStringList{};
    // Each commitment fails for a single reason: the first has the right month but type OR, the
    // second is an advance but dated 01/02/2017.
    QTest::newRow("fora: empenho ordinário, outro mês") << (BASE + Linhas{lei(10, 2016, "2016-05-01"), empenho(ordinario), empenho(fevereiro)}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstAdiantamentos::adiantamento()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferir(QStringLiteral("ADIANTAMENTO.XML"), ADIANTAMENTO, linhas, registros, log);
}

void TstAdiantamentos::devolucao_data()
{
    colunasDespesa();
    QTest::addColumn<bool>("data31");
    Empenho de2016 = adiantamentoPadrao();
    // Dating the advance in the previous year shows where the process number gets its year: the
    // records expect 00000000001/2016 for a return made in 2017.
    de2016.data = QStringLiteral("2016-12-10");
    // pkempa 1 links the return to the advance it reverses. Its own nempg, 5, is expected as the
    // document number, and -150 as 150.00.
    Empenho devolucao{.pkemp = 2, .nempg = 5, .data = QStringLiteral("2017-01-15"), .tpem = QStringLiteral("DA"), .valor = QStringLiteral("-150"), .codif = 2, .pkempa = 1};
    Empenho positiva = devolucao;
    positiva.valor = QStringLiteral("40");
    positiva.catec = QStringLiteral("3.3.90.39");
    Empenho semMatricula = devolucao;
    semMatricula.codif = 1;
    Empenho fevereiro = devolucao;
    fevereiro.data = QStringLiteral("2017-02-01");
    // The rendering of accounts is what lets the return be reported. It dates from December 2016,
    // so it need not fall in the month of the load.
    const Linhas comPrestacao = BASE + Linhas{empenho(de2016), prestacaoDe(1, 1, "2016-12-20")};
    // clang-format off
    QTest::newRow("devolução de -150 com duas prestações: uma, positiva, no fim do mês") << (comPrestacao + Linhas{prestacaoDe(1, 2, "2016-12-21"), empenho(devolucao)}) << QStringList{"00000000001/2016|0000000123|1|31/01/2017|2|5|150.00"} << QStringList{} << true;
    QTest::newRow("sem a opção: a data da devolução") << (comPrestacao + Linhas{empenho(devolucao)}) << QStringList{"00000000001/2016|0000000123|1|15/01/2017|2|5|150.00"} << QStringList{} << false;
    QTest::newRow("valor positivo e serviço: tipo 2") << (comPrestacao + Linhas{empenho(positiva)}) << QStringList{"00000000001/2016|0000000123|2|15/01/2017|2|5|40.00"} << QStringList{} << false;
    QTest::newRow("sem matrícula: erro") << (comPrestacao + Linhas{empenho(semMatricula)}) << QStringList{"00000000001/2016||1|15/01/2017|2|5|150.00"} << QStringList{SEM_MATRICULA} << false;
    // Same advance and return as the case without the option, minus the rendering of accounts;
    // that alone leaves no record.
    QTest::newRow("fora: adiantamento sem prestação, outro mês") << (BASE + Linhas{empenho(de2016), empenho(devolucao)}) << QStringList{} << QStringList{} << false;
    QTest::newRow("fora: outro mês") << (comPrestacao + Linhas{empenho(fevereiro)}) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstAdiantamentos::devolucao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, data31);
    conferir(QStringLiteral("DEVOLUCAO_ADIANTAMENTO.XML"), DEVOLUCAO_ADIANTAMENTO, linhas, registros, log, data31);
}

void TstAdiantamentos::prestacao_data()
{
    colunasDespesa();
    Empenho semMatricula = adiantamentoPadrao();
    semMatricula.codif = 1;
    Empenho ordinario = adiantamentoPadrao();
    ordinario.pkemp = 2;
    ordinario.tpem = QStringLiteral("OR");
    // clang-format off
    QTest::newRow("duas prestações do mês") << (BASE + Linhas{empenho(adiantamentoPadrao()), prestacaoDe(1, 1, "2017-01-20"), prestacaoDe(1, 2, "2017-01-25")}) << QStringList{"00000000001/2017|0000000123|1|20/01/2017|S||", "00000000001/2017|0000000123|1|25/01/2017|S||"} << QStringList{};
    QTest::newRow("sem matrícula: erro") << (BASE + Linhas{empenho(semMatricula), prestacaoDe(1, 1, "2017-01-20")}) << QStringList{"00000000001/2017||1|20/01/2017|S||"} << QStringList{SEM_MATRICULA};
    // Commitment 1 is an advance whose rendering falls in February; commitment 2 has a January
    // rendering but is ordinary. Neither meets both conditions.
    QTest::newRow("fora: outro mês, empenho ordinário") << (BASE + Linhas{empenho(adiantamentoPadrao()), empenho(ordinario), prestacaoDe(1, 1, "2017-02-01"), prestacaoDe(2, 1, "2017-01-20")}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstAdiantamentos::prestacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferir(QStringLiteral("PRESTACAO_CONTAS_ADIANTAMENTO.XML"), PRESTACAO_CONTAS_ADIANTAMENTO, linhas, registros, log);
}

void TstAdiantamentos::documentos_data()
{
    colunasDespesa();
    const Linhas base = BASE + Linhas{empenho(adiantamentoPadrao()), prestacaoDe(1, 1, "2017-01-20")};
    const QString tipoInvalido = QStringLiteral("ERRO|1|PCADDOC_TipoDocumento: o valor \"X\" não é um número inteiro válido.|Módulo Contas > Prestação de Contas > 1 - Adiantamentos");
    // clang-format off
    QTest::newRow("dois documentos: CPF pontuado no tipo 1, CNPJ vazio no tipo 2") << (base + Linhas{documento(1, "NF 1", "1 - NOTA", "11144477735"), documento(1, "NF 2", "2", "12345678000195")}) << QStringList{"00000000001/2017|0000000123|NF 1|1|1|20/01/2017|111.444.777-35|PAPELARIA|CANETAS|12.50", "00000000001/2017|0000000123|NF 2|2|1|20/01/2017||PAPELARIA|CANETAS|12.50"} << QStringList{};
    // A rendering without documents still yields one record, with type 9, value 0.00 and empty
    // document fields.
    QTest::newRow("sem documentos: tipo 9, valor 0.00") << base << QStringList{"00000000001/2017|0000000123||9|1|20/01/2017||||0.00"} << QStringList{};
    // The cut from 50 to 44 characters matches the width of PCADDOC_NumDocumento in the layout.
    QTest::newRow("tipo vazio: 9; número de 50 caracteres: 44") << (base + Linhas{documento(1, QString(50, QLatin1Char('N')), " ", nulo())}) << QStringList{"00000000001/2017|0000000123|" + QString(44, QLatin1Char('N')) + "|9|1|20/01/2017||PAPELARIA|CANETAS|12.50"} << QStringList{};
    // The type is an integer field, so "X" cannot be stored: it stays null, shown as <nulo>, and
    // the error is logged while the rest of the record is kept.
    QTest::newRow("tipo que não é número: erro, sem tipo") << (base + Linhas{documento(1, "NF 1", "X", nulo())}) << QStringList{"00000000001/2017|0000000123|NF 1|<nulo>|1|20/01/2017||PAPELARIA|CANETAS|12.50"} << QStringList{tipoInvalido};
    // The document points to numsub 2 and the rendering is numsub 1, so the result is the same as
    // with no documents.
    QTest::newRow("documento de outra prestação fica fora") << (base + Linhas{documento(2, "NF 1", "1", nulo())}) << QStringList{"00000000001/2017|0000000123||9|1|20/01/2017||||0.00"} << QStringList{};
    // The UPDATE to NULL has to follow BASE, which sets the matrícula to 123.
    QTest::newRow("sem matrícula: erro") << (BASE + Linhas{sql("UPDATE DESFOR SET MATRICULA = NULL WHERE CODIF = 2"), empenho(adiantamentoPadrao()), prestacaoDe(1, 1, "2017-01-20")}) << QStringList{"00000000001/2017|||9|1|20/01/2017||||0.00"} << QStringList{SEM_MATRICULA};
    // clang-format on
}

void TstAdiantamentos::documentos()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferir(QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC.XML"), PRESTACAO_CONTAS_ADIANT_DOC, linhas, registros, log);
}

// Sem tela: a matrícula acentuada e codificada; a devolução na sua própria data; os documentos sem a
// verificação da matrícula.
void TstAdiantamentos::semTela()
{
    // conferir is not used here because this case needs another policy and runs three generators
    // on one executor, whose log is then checked as a whole.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    Empenho semMatricula = adiantamentoPadrao();
    semMatricula.codif = 1;
    Empenho devolucao{.pkemp = 2, .nempg = 5, .data = QStringLiteral("2017-01-15"), .tpem = QStringLiteral("DA"), .valor = QStringLiteral("-150"), .codif = 1, .pkempa = 1};
    QVERIFY2(preparar(e, BASE + Linhas{lei(10, 2016, "2016-05-01"), empenho(semMatricula), empenho(devolucao),
                                       prestacaoDe(1, 1, "2017-01-20")}),
             qPrintable(e.erro()));
    e.rodar(QStringLiteral("ADIANTAMENTO.XML"), ADIANTAMENTO);
    const ResultadoGerador d = e.rodar(QStringLiteral("DEVOLUCAO_ADIANTAMENTO.XML"), DEVOLUCAO_ADIANTAMENTO);
    QCOMPARE(TextosGerador::linhas(d.registros), QStringList{"00000000001/2017||1|15/01/2017|2|5|150.00"});
    // Creditor 1 has no matrícula here either, so this run would add a third entry to the log if
    // the check were made; the comparison below allows just two.
    e.rodar(QStringLiteral("PRESTACAO_CONTAS_ADIANT_DOC.XML"), PRESTACAO_CONTAS_ADIANT_DOC);
    // The outer parentheses around the expected list are needed because the preprocessor would
    // otherwise split the QCOMPARE arguments at the commas inside the braces.
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha", "problema"}),
             (QStringList{"ADIANTAMENTO.00002|Matrícula do Fornecedor/Servidor|E|1|Matrícula do Fornecedor/Servidor não pode ser vazia (Empenho n.º 1)",
                          "DEVOLUCAO_ADIANTAMENTO.00001|Matrícula do Fornecedor/Servidor|E|1|Matrícula do Fornecedor/Servidor não pode ser vazia (Empenho n.º 1)"}));
}

void TstAdiantamentos::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Adiantamento") << "Adiantamento" << QStringList{"SOLIC_NumProcesso:S:16", "PESS_Matricula:S:10", "ADTO_Tipo:S:1", "ADTO_Data:S:10", "ADTO_DataLimite:S:10", "ADTO_Valor:S:17", "ADTO_Objetivo:S:120", "LEI_Numero:S:10", "DECR_Numero:S:10", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11"};
    QTest::newRow("Devolucao_Adiantamento") << "Devolucao_Adiantamento" << QStringList{"SOLIC_NumProcesso:S:16", "PESS_Matricula:S:10", "ADTO_Tipo:S:1", "DVADTO_Data:S:10", "DVADTO_TipoDocumento:S:1", "DVADTO_NumDocumento:S:10", "DVADTO_Valor:S:17"};
    QTest::newRow("Prestacao_Contas_Adiantamento") << "Prestacao_Contas_Adiantamento" << QStringList{"SOLIC_NumProcesso:S:16", "PESS_Matricula:S:10", "ADTO_Tipo:S:1", "PCAD_Data:S:10", "PCAD_Aprovada:S:1", "PCAD_MotivoNaoAprovacao:S:250", "PCAD_Providencias:S:250"};
    QTest::newRow("PRESTACAO_CONTAS_ADIANT_DOC") << "PRESTACAO_CONTAS_ADIANT_DOC" << QStringList{"SOLIC_NumProcesso:S:16", "PESS_Matricula:S:10", "PCADDOC_NumDocumento:S:44", "PCADDOC_TipoDocumento:I:0", "ADTO_Tipo:S:1", "PCAD_Data:S:10", "PCADDOC_CPF_CNPJ:S:20", "PCADDOC_Credor:S:80", "PCADDOC_ObjetoDespesa:S:255", "PCADDOC_Valor:S:17"};
    // clang-format on
}

void TstAdiantamentos::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    // Kept alive until the layout has been read, as the Geradores class does for the executor;
    // declared after dados, it is destroyed first.
    RegistroGeradores registro;
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
}

} // namespace

// Runs the tests under QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstAdiantamentos)
#include "tst_adiantamentos.moc"
