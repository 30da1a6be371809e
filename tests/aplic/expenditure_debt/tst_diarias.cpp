// SOLICITACAO.XML, DIARIA.XML, ANULACAO_ESTORNO_DIARIA.XML, PRESTACAO_CONTAS_DIARIA.XML e
// BILHETE_PASSAGEM.XML da carga mensal de janeiro de 2017 da entidade 1: as solicitações dos adiantamentos
// (uma por adiantamento) e das diárias (uma por viagem), a identificação do beneficiado (matrícula de
// servidor, CPF pontuado ou não), o cargo e a lei do cargo, as datas da viagem, o número do processo no ano
// do empenho, o beneficiado das anulações e as prestações de contas, uma vez cada por mais viagens que a
// liquidação ou o empenho tenha; os textos da remessa sem tela.
#include "Diarias.h"
#include "ExecutorGerador.h"
#include "FixturaDespesa.h"
#include "TextosGerador.h"

#include <QTest>

using namespace fixturaDespesa;

namespace
{

// This menu path closes most of the expected log lines below, whose fields are severity, entry
// number, message and where to fix it. Rows that expect another path spell it out themselves.
const QString MENU_DIARIAS = QStringLiteral("Módulo Contas > Liquidação > Diárias");

// A viagem de uma liquidação de diária: por padrão o servidor de matrícula 4567, cargo 1234.56, de 05 a
// 07/01/2017, 2,5 diárias, R$ 300,00.
struct Viagem {
    // The pair pkemp and numsub ties the trip to a liquidação. The defaults point to liquidação 1
    // of empenho 1, the one that empenhoDiaria creates; a row that sets numsub to 2 without adding
    // a liquidação gets a trip with no partner.
    int pkemp = 1;
    int numsub = 1;
    // The fields that a row may blank are QVariant so that nulo() can reach the column as NULL,
    // which an ordinary text value could not express.
    QVariant cpf = QStringLiteral("111.444.777-35");
    // This differs on purpose in value from the supplier's registration '123' set by
    // empenhoDiaria, so an expected "0000004567" proves that the trip's registration was used.
    QVariant matricula = QStringLiteral("4567");
    QVariant tipo = QStringLiteral("1");
    QVariant saida = QStringLiteral("2017-01-05");
    QVariant chegada = QStringLiteral("2017-01-07");
    // The value stays text and is converted by the CAST in the insert. A negative one, such as
    // "-150", makes the trip an annulled one for ANULACAO_ESTORNO_DIARIA.
    QString valor = QStringLiteral("300");
    QVariant cargo = QStringLiteral("123456");
    // The expected record carries only the digits of this text: "LEI 7" comes out as "7", or as
    // "0000000007" where the option asks for zeros.
    QVariant leiCargo = QStringLiteral("LEI 7");
    QVariant motivo = QStringLiteral("CURSO DE CAPACITAÇÃO");
};

// Callers name just the fields that their row changes, as in viagem({.numsub = 2}); the rest keep
// the values of the standard trip.
Linha viagem(const Viagem &v)
{
    // The bound values follow the order of the question marks, not that of the columns, because
    // literals stand between them: quantity, type, nature, document date and city are fixed. The
    // literals '1 - NO ESTADO' and '01 - CURSO' are the source of the "1" and "01" in
    // registroDiaria.
    return sql(QStringLiteral("INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, CPF, MATRICULA, TIPO_IDENTIF, DT_SAIDA, "
                              "DT_CHEGADA, VLR_TOTAL, QTD, TIPODIARIA, NATUREZADIARIA, CARGO_CODIGO, "
                              "DATADOCUMENTODIARIA, CARGOLEICRIACAO, CIDADE, MOTIVO) VALUES (?, ?, ?, ?, ?, ?, ?, "
                              "CAST(? AS NUMERIC(15,2)), 2.5, '1 - NO ESTADO', '01 - CURSO', ?, '2017-01-04', ?, "
                              "'CUIABÁ', ?)"),
               {v.pkemp, v.numsub, v.cpf, v.matricula, v.tipo, v.saida, v.chegada, v.valor, v.cargo, v.leiCargo,
                v.motivo});
}

// O empenho 1 de diárias (3.3.90.14) de 10/01/2017, pago em 10/01/2017, com a liquidação 1 paga no mesmo dia.
Empenho empenhoDeDiarias()
{
    // Category and element must agree for the empenho to count as a diária: rows below change one
    // of them alone and expect no record. Fields not named here keep the defaults of Empenho.
    return {.catec = QStringLiteral("3.3.90.14"), .elemento = QStringLiteral("14"), .desdobro = QStringLiteral("00"),
            .produ = QStringLiteral("DIÁRIAS")};
}

// The payment date is a parameter because DIARIA.XML selects by it: with "2017-02-01" the January
// load finds nothing.
Linhas empenhoDiaria(const Empenho &e = empenhoDeDiarias(), const QString &pagamento = QStringLiteral("2017-01-10"))
{
    // The order is needed: each UPDATE touches rows inserted before it, and run earlier it would
    // match none and change nothing. ANULA is set to 0 here, so tests of annulment must add their
    // own UPDATE after these lines.
    return {ficha({}), empenho(e),
            sql(QStringLiteral("UPDATE DESPES SET DTPAG = ?, ANULA = 0 WHERE PKEMP = 1"), {pagamento}),
            liquidacao({}), sql(QStringLiteral("UPDATE VIEWLIQ SET DTPAG = ? WHERE PKEMP = 1"), {pagamento}),
            sql("UPDATE DESFOR SET MATRICULA = '123' WHERE CODIF = 2")};
}

// Um adiantamento de material ao servidor 2 (matrícula 123), de 10/01/2017.
Empenho adiantamento()
{
    // Supplier 2 is the one that receives registration '123' in adiantamentoComLiquidacoes; an
    // advance to another supplier keeps whatever registration it has.
    return {.tpem = QStringLiteral("AD"), .codif = 2};
}

// The liquidações are numbered from 1 up to the given count. With zero none is inserted, which is
// how a row gets an advance with an empty process date.
Linhas adiantamentoComLiquidacoes(int liquidacoes, const Empenho &e = adiantamento())
{
    Linhas r{ficha({}), empenho(e), sql("UPDATE DESFOR SET MATRICULA = '123' WHERE CODIF = 2")};
    for (int i = 1; i <= liquidacoes; ++i)
        r << liquidacao({.numsub = i});
    return r;
}

// The accounts always belong to liquidação 1 of empenho 1 and total 280, so two calls give that
// one liquidação two rows. Type "D" marks accounts of a diária and "A" those of an advance.
Linha prestacaoDiaria(const QString &data, const QString &tipo = QStringLiteral("D"))
{
    return sql(QStringLiteral("INSERT INTO DESPESAD (PKEMP, NUMSUB, DTPRESTACAO, TOTALPRESTACAO, TIPO) VALUES (1, 1, "
                              "?, 280, ?)"),
               {data, tipo});
}

// Shared body of four of the data-driven slots: a fresh executor per row, the row's data, one run,
// then records, log and written flag. A failed check returns from this helper and not from the
// slot, which does no harm because the slots call it as their last statement.
void conferirDiaria(const QString &arquivo, void (*gerador)(ContextoGeracao &), const Linhas &linhas,
                    const QStringList &registros, const QStringList &log, bool leiComZeros = false)
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The object is not used by name again, but it is a local variable and so stays alive until
    // the run and its checks are over.
    Geradores geradores(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    // The option is changed on the context after the data is in and before the run, since the run
    // is what has to see it. When the flag is false the option is left untouched.
    if (leiComZeros)
        alterarOpcoes(e.contexto(),
                      [&](OpcoesCarga &o) { o.CkZeroAEsquerdaNaLeiDoCargo = QStringLiteral("S"); });
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    // Records are compared even when an error is expected, so the rows also fix what the generator
    // produced for a file that is not saved.
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // A file is written when there is at least one record and no log line that starts with ERRO. A
    // warning does not hold it back: the trip of another liquidação gives one record and one
    // ADVERTENCIA and is written, while an empty cargo gives one record and one ERRO and is not.
    bool erro = false;
    for (const QString &l : log)
        erro = erro || l.startsWith(QStringLiteral("ERRO"));
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
}

// O registro de DIARIA.XML do servidor padrão, com as trocas dadas (índice do campo → valor).
QString registroDiaria(const QMap<int, QString> &trocas = {})
{
    // The text splits into nineteen fields, numbered from 0 to 18 in the order of the Diaria
    // layout in layouts_data. The indices used most by the rows are 1 for the identification, 2
    // for its type, 3 and 4 for the dates, 9 for the cargo and 11 for its law.
    QStringList campos = QStringLiteral("00000000001/2017|0000004567|1|05/01/2017|07/01/2017|300.00|2.5|1|01|1234.56|"
                                        "04/01/2017|7|VILA DEMONSTRAÇÃO|CUIABÁ|CURSO DE CAPACITAÇÃO|03|001|"
                                        "000001/2017|10/01/2017")
                             .split(QLatin1Char('|'));
    // The index is used directly on the list, so a key has to lie between 0 and 18.
    for (auto i = trocas.cbegin(); i != trocas.cend(); ++i)
        campos[i.key()] = i.value();
    return campos.join(QLatin1Char('|'));
}

// Os campos só de servidor (tipo de diária, natureza, cargo, data do documento e lei do cargo) sem valor.
QMap<int, QString> semCamposDeServidor(QMap<int, QString> trocas)
{
    // The five fields get the null marker, which is not the same as an empty text: a servant with
    // a missing cargo has "" in field 9, a person who is not a servant has null. Since insert
    // replaces, this wins over a change already given for the same index.
    for (int i = 7; i <= 11; ++i)
        trocas.insert(i, TextosGerador::NULO);
    return trocas;
}


// The slots feed small sets of rows to a generator and compare the records, log lines and written
// flag that come back. Four of them go through conferirDiaria with rows built by empenhoDiaria,
// adiantamentoComLiquidacoes, viagem and prestacaoDiaria; the others need a total, a second run,
// the log table or just the layouts. Each case builds its own executor or layout holder, so no
// case depends on rows left by another.
class TstDiarias : public QObject
{
    Q_OBJECT

  private slots:
    void solicitacao_data();
    void solicitacao();
    void diaria_data();
    void diaria();
    void anulacao_data();
    void anulacao();
    void prestacao_data();
    void prestacao();
    void umaVezPorOrigem_data();
    void umaVezPorOrigem();
    void bilhetePassagem();
    void semTela();
    void layouts_data();
    void layouts();
};

// Advances and trips reach this file by separate routes: an advance gives type 2, with the
// liquidação's date and the supplier's registration; a trip gives type 1, with the empenho's date
// and its own registration.
void TstDiarias::solicitacao_data()
{
    colunasDespesa();
    Empenho semHistorico = adiantamento();
    // A single blank is used instead of an empty text, to show that blanks count as missing even
    // though the record still carries the blank.
    semHistorico.produ = QStringLiteral(" ");
    Empenho semMatricula = adiantamento();
    // Only supplier 2 is given a registration, so pointing the advance at supplier 1 leaves the
    // field empty, and the message names that supplier.
    semMatricula.codif = 1;
    Empenho longo = adiantamento();
    longo.produ = QString(300, QLatin1Char('X'));
    Empenho pessoaFisica = empenhoDeDiarias();
    // Element 36 with desdobro 46 is the second way for an empenho to count as a diária here,
    // besides 3.3.90.14.
    pessoaFisica.catec = QStringLiteral("3.3.90.36");
    pessoaFisica.elemento = QStringLiteral("36");
    pessoaFisica.desdobro = QStringLiteral("46");
    Empenho catecSemElemento = empenhoDeDiarias();
    // The category still says diária while the element does not, so the two disagree and the
    // empenho is expected to be left out.
    catecSemElemento.elemento = QStringLiteral("30");
    const QString adto = QStringLiteral("00000000001/2017|2|20/01/2017|0000000123|MATERIAL| ");
    const QString viagem1 = QStringLiteral("00000000001/2017|1|10/01/2017|0000004567|CURSO DE CAPACITAÇÃO| ");
    // clang-format off
    QTest::newRow("adiantamento com uma liquidação: a data da liquidação") << adiantamentoComLiquidacoes(1) << QStringList{adto} << QStringList{};
    // The missing liquidação empties the date but raises no error, so the record is kept and the
    // file is written.
    QTest::newRow("adiantamento sem liquidação: data vazia") << adiantamentoComLiquidacoes(0) << QStringList{"00000000001/2017|2||0000000123|MATERIAL| "} << QStringList{};
    QTest::newRow("adiantamento sem matrícula: erro com o fornecedor") << adiantamentoComLiquidacoes(1, semMatricula) << QStringList{"00000000001/2017|2|20/01/2017||MATERIAL| "} << QStringList{"ERRO|1|Matricula do Fornecedor/Servidor não pode ser vazia (Empenho n.º 1) Forn: 1|Módulo Contas > Cadastros Auxiliares > Fornecedores > Aba Outras Opções > Matricula"};
    QTest::newRow("adiantamento sem descrição: erro") << adiantamentoComLiquidacoes(1, semHistorico) << QStringList{"00000000001/2017|2|20/01/2017|0000000123| | "} << QStringList{"ERRO|1|Descrição da Solicitação não pode ser vazia (Empenho n.º 1)|Módulo Contas > Prestação de Contas > 1 - Adiantamentos"};
    // The 300 characters are cut to 255, the width of SOLIC_Descricao in the layout, without a log
    // entry.
    QTest::newRow("descrição de 300 caracteres: 255") << adiantamentoComLiquidacoes(1, longo) << QStringList{"00000000001/2017|2|20/01/2017|0000000123|" + QString(255, QLatin1Char('X')) + "| "} << QStringList{};
    QTest::newRow("diária: matrícula da viagem, data do empenho") << (empenhoDiaria() + Linhas{viagem({})}) << QStringList{viagem1} << QStringList{};
    // The second trip names liquidação 2, which is not inserted, and still gives a record: the
    // count follows the trips and not the liquidações.
    QTest::newRow("diária de duas viagens: dois registros") << (empenhoDiaria() + Linhas{viagem({}), viagem({.numsub = 2, .matricula = "89", .motivo = "REUNIÃO"})}) << QStringList{viagem1, "00000000001/2017|1|10/01/2017|0000000089|REUNIÃO| "} << QStringList{};
    // The supplier has registration 123 at this point, yet the field stays empty and an error is
    // logged: a trip without a registration does not borrow the supplier's.
    QTest::newRow("diária sem matrícula: erro, outro menu") << (empenhoDiaria() + Linhas{viagem({.matricula = nulo()})}) << QStringList{"00000000001/2017|1|10/01/2017||CURSO DE CAPACITAÇÃO| "} << QStringList{"ERRO|1|Matricula do Fornecedor/Servidor não pode ser vazia (Empenho n.º 1)|Módulo Contas > Liquidação > Diárias, preencher campo Matricula"};
    QTest::newRow("diária sem motivo: erro") << (empenhoDiaria() + Linhas{viagem({.motivo = nulo()})}) << QStringList{"00000000001/2017|1|10/01/2017|0000004567|| "} << QStringList{"ERRO|1|Descrição da Solicitação não pode ser vazia (Empenho n.º 1)|Módulo Contas > Prestação de Contas > 1 - Adiantamentos"};
    QTest::newRow("diária a não servidor: elemento 36, desdobro 46") << (empenhoDiaria(pessoaFisica) + Linhas{viagem({})}) << QStringList{viagem1} << QStringList{};
    // The trip takes place in 2016, but the process number keeps 2017 because its year comes from
    // the empenho.
    QTest::newRow("viagem de dezembro de 2016: o ano do empenho") << (empenhoDiaria() + Linhas{viagem({.saida = "2016-12-28", .chegada = "2016-12-30"})}) << QStringList{viagem1} << QStringList{};
    // Two exclusions share one row, one by element and one by the empenho's month, so an empty
    // result needs both filters to work.
    QTest::newRow("fora: CATEC de diária com outro elemento, empenho de fevereiro") << (empenhoDiaria(catecSemElemento) + Linhas{viagem({}), empenho({.pkemp = 2, .nempg = 2, .data = "2017-02-01", .catec = "3.3.90.14", .elemento = "14"}), viagem({.pkemp = 2})}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstDiarias::solicitacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferirDiaria(QStringLiteral("SOLICITACAO.XML"), SOLICITACAO, linhas, registros, log);
}

// Each row changes one thing in the standard trip, and registroDiaria lists just the fields that
// this change moves; whatever else shifts in the record makes the comparison fail.
void TstDiarias::diaria_data()
{
    colunasDespesa();
    QTest::addColumn<bool>("leiComZeros");
    Empenho outroServico = empenhoDeDiarias();
    // Here the element remains 14 and the category becomes one of material, the reverse of the
    // mismatch tried for SOLICITACAO.XML.
    outroServico.catec = QStringLiteral("3.3.90.30");
    // The type decides which fields are filled: with type 2 the identification is the punctuated
    // CPF and fields 7 to 11 are null.
    const QString naoServidor = registroDiaria(semCamposDeServidor({{1, "111.444.777-35"}, {2, "2"}}));
    // The message quotes the cargo as stored, "99 9", while the record carries the cleaned "999",
    // so both forms have to be kept until the lookup is done.
    const QString cargoInvalido = QStringLiteral("ERRO|1|O conteúdo do campo \"Codigo do Cargo\" (\"99 9\") não é um valor válido. Nº Empenho: 1|") + MENU_DIARIAS;
    // clang-format off
    QTest::newRow("servidor: matrícula com zeros, cargo de seis dígitos com ponto, lei do cargo só com os dígitos") << (empenhoDiaria() + Linhas{viagem({})}) << QStringList{registroDiaria()} << QStringList{} << false;
    // The digits of the law are padded to ten, the width of CFPESSUG_Codigo, once the option is
    // "S".
    QTest::newRow("lei do cargo com zeros na instalação que pede") << (empenhoDiaria() + Linhas{viagem({})}) << QStringList{registroDiaria({{11, "0000000007"}})} << QStringList{} << true;
    // The cargo 999 is the same that fails for a servant as absent from the table. No error is
    // expected here, which shows that the lookup is skipped when the type is 2.
    QTest::newRow("não servidor: CPF pontuado, cargo nem procurado nem escrito") << (empenhoDiaria() + Linhas{viagem({.cpf = "11144477735", .tipo = "2", .cargo = "999"})}) << QStringList{naoServidor} << QStringList{} << false;
    // The blank is removed and five digits remain, so no dot is added and the code is looked up as
    // 12345.
    QTest::newRow("cargo de cinco dígitos: 12345") << (empenhoDiaria() + Linhas{viagem({.cargo = "123 45"})}) << QStringList{registroDiaria({{9, "12345"}})} << QStringList{} << false;
    QTest::newRow("cargo que a tabela não tem: erro com o código lido") << (empenhoDiaria() + Linhas{viagem({.cargo = "99 9"})}) << QStringList{registroDiaria({{9, "999"}})} << QStringList{cargoInvalido} << false;
    QTest::newRow("cargo vazio de servidor: erro") << (empenhoDiaria() + Linhas{viagem({.cargo = nulo()})}) << QStringList{registroDiaria({{9, ""}})} << QStringList{"ERRO|1|O conteúdo do campo \"Codigo do Cargo\" (\"\") é obrigatório quando a diária for concedida a servidor (Nº Empenho: 1|" + MENU_DIARIAS} << false;
    // Equal dates are accepted; the next row, one day earlier, is the first that fails.
    QTest::newRow("retorno no dia da saída passa") << (empenhoDiaria() + Linhas{viagem({.chegada = "2017-01-05"})}) << QStringList{registroDiaria({{4, "05/01/2017"}})} << QStringList{} << false;
    QTest::newRow("retorno um dia antes da saída: erro") << (empenhoDiaria() + Linhas{viagem({.chegada = "2017-01-04"})}) << QStringList{registroDiaria({{4, "04/01/2017"}})} << QStringList{"ERRO|1|O conteúdo do campo Data de Retorno \"04/01/2017\" não pode ser menor que o conteúdo do campo Data de Saida \"05/01/2017\" - Nº Empenho: 1|" + MENU_DIARIAS} << false;
    // A missing date is written as 00/00/0000 and gives a single error. The comparison of the two
    // dates is skipped, otherwise a second message would blame the return date.
    QTest::newRow("saída vazia: erro da linha, sem comparação") << (empenhoDiaria() + Linhas{viagem({.saida = nulo()})}) << QStringList{registroDiaria({{3, "00/00/0000"}})} << QStringList{"ERRO|1|O conteúdo do campo \"DIAR_DataSaida\" (\"\") é obrigatório e deve estar preenchido com uma data válida, Nº Empenho: 1|" + MENU_DIARIAS} << false;
    QTest::newRow("retorno vazio: erro da linha") << (empenhoDiaria() + Linhas{viagem({.chegada = nulo()})}) << QStringList{registroDiaria({{4, "00/00/0000"}})} << QStringList{"ERRO|1|O conteúdo do campo \"DIAR_DataRetorno\" (\"\") é obrigatório e deve estar preenchido com uma data válida, Nº Empenho: 1|" + MENU_DIARIAS} << false;
    QTest::newRow("viagem de dezembro de 2016 num empenho de janeiro de 2017: processo e empenho de 2017") << (empenhoDiaria() + Linhas{viagem({.saida = "2016-12-28", .chegada = "2016-12-30"})}) << QStringList{registroDiaria({{3, "28/12/2016"}, {4, "30/12/2016"}})} << QStringList{} << false;
    // With the type missing nothing says which identification applies, so the type becomes 0, the
    // identification stays empty and the servant's fields are null. The CPF appears in the message
    // to help find the person.
    QTest::newRow("tipo vazio: erro, tipo 0, sem identificação") << (empenhoDiaria() + Linhas{viagem({.tipo = nulo()})}) << QStringList{registroDiaria(semCamposDeServidor({{1, ""}, {2, "0"}}))} << QStringList{"ERRO|1|Tipo de Identificação do Funcionário não pode ser vazio (Nº Empenho: 1 - CPF: 111.444.777-35). Alguns campos deste xml necessitam desta informação para serem preenchidos.|" + MENU_DIARIAS} << false;
    // The servant's fields are null because the type was switched to 2 before they were filled.
    // For the same reason the cargo is not checked, and one error is logged instead of two.
    QTest::newRow("servidor com matrícula sem dígitos: tipo 2 sem identificação, erro") << (empenhoDiaria() + Linhas{viagem({.matricula = "ABC"})}) << QStringList{registroDiaria(semCamposDeServidor({{1, ""}, {2, "2"}}))} << QStringList{"ERRO|1|A Matricula ou CPF do Funcionário não pode ser vazio (CPF: 111.444.777-35) Nº Empenho: 1|" + MENU_DIARIAS} << false;
    QTest::newRow("não servidor sem CPF: erro") << (empenhoDiaria() + Linhas{viagem({.cpf = nulo(), .tipo = "2"})}) << QStringList{registroDiaria(semCamposDeServidor({{1, ""}, {2, "2"}}))} << QStringList{"ERRO|1|A Matricula ou CPF do Funcionário não pode ser vazio (CPF: ) Nº Empenho: 1|" + MENU_DIARIAS} << false;
    QTest::newRow("sem objetivo: erro") << (empenhoDiaria() + Linhas{viagem({.motivo = nulo()})}) << QStringList{registroDiaria({{14, ""}})} << QStringList{"ERRO|1|O conteúdo do campo \"DIAR_Objetivo\" (\"\") é obrigatório e deve estar preenchido com um valor válido, Nº Empenho: 1|" + MENU_DIARIAS} << false;
    // A paid liquidação with no trip gives a warning and nothing to write, so the file is not
    // saved even though there is no error.
    QTest::newRow("liquidação paga sem viagem: aviso, nenhum registro") << empenhoDiaria() << QStringList{} << QStringList{"ADVERTENCIA|1|Informações da Diária não informados para o Empenho: 1|" + MENU_DIARIAS} << false;
    // The warning looks at liquidação 1, which has no trip, while the record comes from the trip
    // of the same empenho under number 2. Both are expected together, and the file is written.
    QTest::newRow("viagem de outra liquidação: aviso e registro") << (empenhoDiaria() + Linhas{viagem({.numsub = 2})}) << QStringList{registroDiaria()} << QStringList{"ADVERTENCIA|1|Informações da Diária não informados para o Empenho: 1|" + MENU_DIARIAS} << false;
    // The first empenho is from January but was paid in February, so it is the payment month that
    // keeps it out; the second fails on its category.
    QTest::newRow("fora: pago em fevereiro, empenho de material") << (empenhoDiaria(empenhoDeDiarias(), "2017-02-01") + Linhas{viagem({}), empenho({.pkemp = 2, .nempg = 2}), viagem({.pkemp = 2})}) << QStringList{} << QStringList{} << false;
    QTest::newRow("fora: CATEC de material mesmo com elemento 14") << (empenhoDiaria(outroServico) + Linhas{viagem({})}) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstDiarias::diaria()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, leiComZeros);
    conferirDiaria(QStringLiteral("DIARIA.XML"), DIARIA, linhas, registros, log, leiComZeros);
}

// The document number is judged by its digits: fourteen are checked as a CNPJ, other lengths as a
// CPF. The punctuated number is written in either case, and the check digits decide whether an
// error goes with it.
void TstDiarias::anulacao_data()
{
    colunasDespesa();
    // This has to come after the lines of empenhoDiaria, which set ANULA to 0; placed before them,
    // the 150 would be lost.
    const Linhas base = empenhoDiaria() + Linhas{sql("UPDATE DESPES SET ANULA = 150 WHERE PKEMP = 1")};
    // O log guarda os textos sem os brancos do fim.
    const QString resolver = QStringLiteral("|Módulo Contas > Despesas > Liquidação > Diaria");
    const QString registro = QStringLiteral("00000000001/2017|%1|10/01/2017|150.00|CURSO DE CAPACITAÇÃO");
    // clang-format off
    QTest::newRow("CPF válido") << (base + Linhas{viagem({.cpf = "11144477735", .valor = "-150"})}) << QStringList{registro.arg("111.444.777-35")} << QStringList{};
    // The last two digits fail the check, yet the record still carries the punctuated number; the
    // error is what stops the file from being written.
    QTest::newRow("CPF com dígito errado") << (base + Linhas{viagem({.cpf = "11144477700", .valor = "-150"})}) << QStringList{registro.arg("111.444.777-00")} << QStringList{"ERRO|1|CPF do Beneficiado da Liquidação (Empenho N.º: 1 Inválido" + resolver};
    QTest::newRow("CNPJ válido") << (base + Linhas{viagem({.cpf = "12345678000195", .valor = "-150"})}) << QStringList{registro.arg("12.345.678/0001-95")} << QStringList{};
    QTest::newRow("CNPJ com dígito errado") << (base + Linhas{viagem({.cpf = "12345678000190", .valor = "-150"})}) << QStringList{registro.arg("12.345.678/0001-90")} << QStringList{"ERRO|1|CNPJ do Beneficiado da Liquidação (Empenho N.º: 1 Inválido" + resolver};
    // Without a CPF the registration takes its place, as stored and with no zeros added. Having
    // six digits, it is then tested as a CPF and fails, with the message for an invalid number.
    QTest::newRow("sem CPF, matrícula de seis dígitos: CPF inválido") << (base + Linhas{viagem({.cpf = nulo(), .matricula = "123456", .valor = "-150"})}) << QStringList{registro.arg("123456")} << QStringList{"ERRO|1|CPF do Beneficiado da Liquidação (Empenho N.º: 1 Inválido" + resolver};
    // With neither value the message is that of an empty field, not of an invalid one, so the two
    // cases stay distinguishable in the log.
    QTest::newRow("sem CPF nem matrícula: vazio") << (base + Linhas{viagem({.cpf = nulo(), .matricula = nulo(), .valor = "-150"})}) << QStringList{registro.arg("")} << QStringList{"ERRO|1|CPF do Beneficiado da Liquidação (Empenho N.º: 1 não pode ser vazio" + resolver};
    // The reason is cut to 120, the width of AEDIAR_Motivo. The row also keeps the trip's default
    // CPF, already punctuated, which comes out unchanged.
    QTest::newRow("motivo de 130 caracteres: 120") << (base + Linhas{viagem({.valor = "-150", .motivo = QString(130, QLatin1Char('M'))})}) << QStringList{"00000000001/2017|111.444.777-35|10/01/2017|150.00|" + QString(120, QLatin1Char('M'))} << QStringList{};
    // ANULA stays at the 0 set by empenhoDiaria, so even the negative trip gives no record: the
    // annulment has to exist on the empenho as well.
    QTest::newRow("fora: viagem positiva, empenho sem anulação") << (empenhoDiaria() + Linhas{viagem({}), viagem({.numsub = 2, .valor = "-150"})}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstDiarias::anulacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferirDiaria(QStringLiteral("ANULACAO_ESTORNO_DIARIA.XML"), ANULACAO_ESTORNO_DIARIA, linhas, registros,
                   log);
}

// The date and the value, 280.00, come from the accounts row, while the identification comes from
// the trip, so both must be present for a record.
void TstDiarias::prestacao_data()
{
    colunasDespesa();
    const Linhas base = empenhoDiaria() + Linhas{prestacaoDiaria("2017-01-20")};
    // The last two fields, reason for refusal and measures taken, are null and not empty, next to
    // an approval that is "S" in each of these rows.
    const QString registro = QStringLiteral("00000000001/2017|%1|20/01/2017|280.00|S|<nulo>|<nulo>");
    // clang-format off
    QTest::newRow("servidor: matrícula com zeros") << (base + Linhas{viagem({})}) << QStringList{registro.arg("0000004567")} << QStringList{};
    // The CPF goes out as plain digits, whereas DIARIA.XML writes the same one with dots and dash.
    QTest::newRow("não servidor: os dígitos do CPF") << (base + Linhas{viagem({.tipo = "2"})}) << QStringList{registro.arg("11144477735")} << QStringList{};
    QTest::newRow("viagem de dezembro de 2016 num empenho de 2017: processo de 2017") << (base + Linhas{viagem({.saida = "2016-12-28", .chegada = "2016-12-30"})}) << QStringList{registro.arg("0000004567")} << QStringList{};
    QTest::newRow("tipo vazio: erro") << (base + Linhas{viagem({.tipo = nulo()})}) << QStringList{registro.arg("")} << QStringList{"ERRO|1|Tipo de Identificação do Funcionário não pode ser vazio (Nº Empenho: 1 - CPF: 111.444.777-35). Alguns campos deste xml necessitam desta informação para serem preenchidos.|" + MENU_DIARIAS};
    // A registration without digits leaves the identification empty here too, but this message has
    // no empenho number, unlike the one of DIARIA.XML.
    QTest::newRow("matrícula sem dígitos: erro") << (base + Linhas{viagem({.matricula = "ABC"})}) << QStringList{registro.arg("")} << QStringList{"ERRO|1|A Matricula ou CPF do Funcionário não pode ser vazio (CPF: 111.444.777-35)|" + MENU_DIARIAS};
    // One row of accounts fails on its type, "A", and the other on its month, February.
    QTest::newRow("fora: prestação de adiantamento, outro mês") << (empenhoDiaria() + Linhas{viagem({}), prestacaoDiaria("2017-01-20", "A"), prestacaoDiaria("2017-02-01")}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstDiarias::prestacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    conferirDiaria(QStringLiteral("PRESTACAO_CONTAS_DIARIA.XML"), PRESTACAO_CONTAS_DIARIA, linhas, registros,
                   log);
}

// Cada registro é uma linha da sua origem, por mais linhas que as junções achem: a solicitação do
// adiantamento (com a data da sua primeira liquidação), a prestação de contas da liquidação (com a viagem da
// primeira saída) e a anulação do empenho (com a viagem anulada da primeira liquidação). Quando a viagem
// escolhida muda o beneficiado que o Tribunal lê, um aviso diz quais são e qual foi escrito.
void TstDiarias::umaVezPorOrigem_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    // The expected sum of the value field over the records; it is left empty for SOLICITACAO.XML,
    // which has no value to add up.
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("log");
    // The code expected in the log table of the run without a screen. An empty text means that the
    // table must have no entry.
    QTest::addColumn<QString>("codigo");

    // The marker stands for the date because that is what the choice among several liquidações
    // changes.
    const QString adto = QStringLiteral("00000000001/2017|2|%1|0000000123|MATERIAL| ");
    const Linhas prestada = empenhoDiaria() + Linhas{prestacaoDiaria("2017-01-20")};
    const QString prestacao = QStringLiteral("00000000001/2017|%1|20/01/2017|280.00|S|<nulo>|<nulo>");
    const Linhas anulada = empenhoDiaria() + Linhas{sql("UPDATE DESPES SET ANULA = 150 WHERE PKEMP = 1")};
    const QString anulacao = QStringLiteral("00000000001/2017|%1|10/01/2017|150.00|CURSO DE CAPACITAÇÃO");
    // clang-format off
    QTest::newRow("SOLICITACAO: adiantamento com duas liquidações, uma vez com a data da primeira") << "SOLICITACAO.XML" << (adiantamentoComLiquidacoes(1) + Linhas{liquidacao({.numsub = 2, .data = "2017-01-15"})}) << QStringList{adto.arg("15/01/2017")} << "" << QStringList{} << "";
    // Two rows of accounts on one liquidação would double the request in a plain join; one record
    // is expected.
    QTest::newRow("SOLICITACAO: liquidação com duas prestações, uma vez") << "SOLICITACAO.XML" << (adiantamentoComLiquidacoes(1) + Linhas{prestacaoDiaria("2017-01-25", "A"), prestacaoDiaria("2017-01-26", "A")}) << QStringList{adto.arg("20/01/2017")} << "" << QStringList{} << "";
    // Both trips belong to the same servant, so no warning is due. The total guards the amount:
    // counted once per trip it would be 560.00 instead of 280.00.
    QTest::newRow("PRESTACAO_CONTAS_DIARIA: duas viagens do servidor na liquidação, uma vez") << "PRESTACAO_CONTAS_DIARIA.XML" << (prestada + Linhas{viagem({}), viagem({.saida = "2017-01-08", .chegada = "2017-01-09"})}) << QStringList{prestacao.arg("0000004567")} << "280.00" << QStringList{} << "";
    // The trip of 08/01 is inserted first on purpose, so that picking the first row stored would
    // give registration 89. The choice goes by the departure date, and the warning lists the
    // beneficiaries in that same order.
    QTest::newRow("PRESTACAO_CONTAS_DIARIA: viagens de dois servidores, a da primeira saída com aviso") << "PRESTACAO_CONTAS_DIARIA.XML" << (prestada + Linhas{viagem({.matricula = "89", .saida = "2017-01-08", .chegada = "2017-01-09"}), viagem({})}) << QStringList{prestacao.arg("0000004567")} << "280.00" << QStringList{"ADVERTENCIA|1|A liquidação 1 do Empenho 1 tem viagens de mais de um beneficiado: 0000004567 (saída em 05/01/2017), 0000000089 (saída em 08/01/2017). A prestação de contas leva o beneficiado 0000004567.|" + MENU_DIARIAS} << "PRESTACAO_CONTAS_DIARIA.00003";
    // The total stays at 150.00; repeated for each annulled trip it would reach 300.00.
    QTest::newRow("ANULACAO_ESTORNO_DIARIA: duas viagens anuladas do servidor, o valor anulado uma vez") << "ANULACAO_ESTORNO_DIARIA.XML" << (anulada + Linhas{viagem({.cpf = "11144477735", .valor = "-100"}), viagem({.numsub = 2, .cpf = "11144477735", .valor = "-50"})}) << QStringList{anulacao.arg("111.444.777-35")} << "150.00" << QStringList{} << "";
    // The order of insertion is reversed again. Liquidação 1 supplies the CPF and also the reason,
    // so "REUNIÃO" from liquidação 2 must not appear beside the CPF of the other person.
    QTest::newRow("ANULACAO_ESTORNO_DIARIA: viagens anuladas de dois beneficiados, a da primeira liquidação com aviso") << "ANULACAO_ESTORNO_DIARIA.XML" << (anulada + Linhas{viagem({.numsub = 2, .cpf = "52998224725", .valor = "-50", .motivo = "REUNIÃO"}), viagem({.cpf = "11144477735", .valor = "-100"})}) << QStringList{anulacao.arg("111.444.777-35")} << "150.00" << QStringList{"ADVERTENCIA|1|O Empenho 1 tem diárias anuladas de mais de um beneficiado: 111.444.777-35 (liquidação 1), 529.982.247-25 (liquidação 2). A anulação leva o beneficiado 111.444.777-35.|Módulo Contas > Despesas > Liquidação > Diaria"} << "ANULACAO_ESTORNO_DIARIA.00005";
    // clang-format on
}

// Each row runs twice, under the default policy for records, total and log lines, and without a
// screen for the code of the warning.
void TstDiarias::umaVezPorOrigem()
{
    QFETCH(QString, arquivo);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    QFETCH(QStringList, log);
    QFETCH(QString, codigo);
    // The map turns the file name of the row into its generator and the field to be summed. An
    // empty field name means that there is no total to check.
    const QMap<QString, std::pair<void (*)(ContextoGeracao &), QString>> geradores{
        {QStringLiteral("SOLICITACAO.XML"), {SOLICITACAO, QString()}},
        {QStringLiteral("PRESTACAO_CONTAS_DIARIA.XML"),
         {PRESTACAO_CONTAS_DIARIA, QStringLiteral("PCDIARIA_Valor")}},
        {QStringLiteral("ANULACAO_ESTORNO_DIARIA.XML"),
         {ANULACAO_ESTORNO_DIARIA, QStringLiteral("AEDIAR_Valor")}}};
    // value() returns a default pair for a name that is not in the map, which would leave a null
    // function pointer, so a new file in the rows needs an entry above.
    const auto [gerador, campoValor] = geradores.value(arquivo);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores g(e);
    QVERIFY2(preparar(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    if (!campoValor.isEmpty())
        QCOMPARE(fixturaDespesa::total(r.registros, campoValor), total);
    // This catches a repeated record under its own heading before the full comparison, so the
    // failure says at once what went wrong.
    QCOMPARE(repetidos(r.registros), QStringList{});
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // The file must be written in each row, including those that expect a warning.
    QVERIFY(r.gravado);

    // Sem tela, o aviso sai com o seu código, como advertência.
    ExecutorGerador semTela(PoliticaGeracao::semTela());
    // The second executor does not see the first one's rows, so readiness, registration and data
    // are gone through again from the start.
    QVERIFY2(semTela.pronto(), qPrintable(semTela.erro()));
    Geradores gs(semTela);
    QVERIFY2(preparar(semTela, linhas), qPrintable(semTela.erro()));
    // The result is dropped because what is wanted from this run is in the log table.
    semTela.rodar(arquivo, gerador);
    // The second column is the severity: "A" for a warning, as opposed to the "E" of the errors in
    // the semTela slot.
    QCOMPARE(projetar(semTela.tabelaLog(), {"erro", "tipo"}),
             codigo.isEmpty() ? QStringList{} : QStringList{codigo + "|A"});
}

// No rows are prepared and CkReg is turned on, and still the generator must leave no file, no log
// entry and no line behind.
void TstDiarias::bilhetePassagem()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    const ResultadoGerador r = e.rodar(QStringLiteral("BILHETE_PASSAGEM.XML"), BILHETE_PASSAGEM);
    QVERIFY(!r.gravado);
    QVERIFY(r.log.isEmpty());
    QVERIFY(!r.linha);
}

// Sem tela: "Matrícula" acentuada nas mensagens, a identificação inválida das anulações com o seu próprio
// texto, a lei do cargo só com os dígitos em qualquer instalação; as entradas codificadas.
void TstDiarias::semTela()
{
    // The three generators share this one executor and the same rows, so their entries pile up in
    // a single log table.
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    // A viagem 1 do servidor padrão; a 2 com a matrícula de seis dígitos e anulada; a 3 sem matrícula.
    QVERIFY2(preparar(e, empenhoDiaria() + Linhas{sql("UPDATE DESPES SET ANULA = 150 WHERE PKEMP = 1"), viagem({}),
                                                  viagem({.numsub = 2, .cpf = nulo(), .matricula = "123456", .valor = "-150"}),
                                                  viagem({.numsub = 3, .matricula = nulo()})}),
             qPrintable(e.erro()));
    // The option is set to "S" to prove that it has no effect here: with a screen the same value
    // gives "0000000007".
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkZeroAEsquerdaNaLeiDoCargo = QStringLiteral("S"); });
    // Trip 3 has no registration, which is what puts this file's entry in the log. The result is
    // not kept, as the table is read at the end.
    e.rodar(QStringLiteral("SOLICITACAO.XML"), SOLICITACAO);
    const ResultadoGerador d = e.rodar(QStringLiteral("DIARIA.XML"), DIARIA);
    // The law is read from the first record, that of the standard servant, and must be the bare
    // digit in spite of the option.
    QCOMPARE(d.registros.texto(0, QStringLiteral("CFPESSUG_Codigo")), QStringLiteral("7"));
    // This must be the last of the three runs, because the expected list follows the order in
    // which the entries were made. The annulled trip 2 brings a six-digit registration, and its
    // message speaks of an identification where the run with a screen speaks of a CPF.
    e.rodar(QStringLiteral("ANULACAO_ESTORNO_DIARIA.XML"), ANULACAO_ESTORNO_DIARIA);
    // clang-format off
    QCOMPARE(projetar(e.tabelaLog(), {"erro", "descricao", "tipo", "linha", "problema"}),
             (QStringList{"SOLICITACAO.00002|Matrícula do Fornecedor/Servidor|E|1|Matrícula do Fornecedor/Servidor não pode ser vazia (Empenho n.º 1) ",
                          "DIARIA.00003|Matrícula ou CPF do Funcionário|E|3|A Matrícula ou CPF do Funcionário não pode ser vazio (CPF: 111.444.777-35) Nº Empenho: 1",
                          "ANULACAO_ESTORNO_DIARIA.00004|Identificação do Beneficiado|E|1|Identificação do Beneficiado da Liquidação (Empenho N.º: 1 Inválido"}));
    // clang-format on
}

// Each entry reads name, type and width; "S" is text with its maximum length, and "I" is an
// integer, whose width is given as 0. The order is checked as well as the content.
void TstDiarias::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("Solicitacao") << "Solicitacao" << QStringList{"SOLIC_NumProcesso:S:16", "SOLIC_Tipo:I:0", "SOLIC_DataProcesso:S:10", "PESS_Matricula:S:10", "SOLIC_Descricao:S:255", "VEIC_Identificacao:S:30"};
    // This is the order on which the indices of registroDiaria rest: moving a column here means
    // moving the numbers used in the rows of diaria_data.
    QTest::newRow("Diaria") << "Diaria" << QStringList{"SOLIC_NumProcesso:S:16", "DIAR_IdentificBeneficiado:S:20", "DIAR_IdentificTipo:I:0", "DIAR_DataSaida:S:10", "DIAR_DataRetorno:S:10", "DIAR_Valor:S:17", "DIAR_QtdeDiaria:S:6", "CFPESSD_TipoDiaria:S:1", "CFPESSD_NaturezaDiaria:S:2", "CFPESS_Codigo:S:7", "CFPESSD_DataDocumentoDiaria:S:10", "CFPESSUG_Codigo:S:10", "DIAR_CidadeOrigem:S:50", "DIAR_Destino:S:50", "DIAR_Objetivo:S:120", "ORG_Codigo:S:2", "UNOR_Codigo:S:3", "EMP_Numero:S:11", "DIAR_DataLiquidacao:S:10"};
    QTest::newRow("ANULACAO_ESTORNO_DIARIA") << "ANULACAO_ESTORNO_DIARIA" << QStringList{"SOLIC_NumProcesso:S:16", "DIAR_IdentificBeneficiado:S:20", "AEDIAR_Data:S:10", "AEDIAR_Valor:S:17", "AEDIAR_Motivo:S:120"};
    QTest::newRow("PRESTACAO_CONTAS_DIARIA") << "PRESTACAO_CONTAS_DIARIA" << QStringList{"SOLIC_NumProcesso:S:16", "DIAR_IdentificBeneficiado:S:20", "PCDIARIA_Data:S:10", "PCDIARIA_Valor:S:17", "PCDIARIA_Aprovada:S:1", "PCDIARIA_MotivoNaoAprovacao:S:250", "PCDIARIA_Providencias:S:250"};
    // clang-format on
}

// No executor or data is needed, just the layouts. They have to be registered before
// dados.layout() is called, which is why the registration comes first.
void TstDiarias::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, campos);
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresDespesaDivida(dados, registro);
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    // Cada largura de texto corta um valor mais longo.
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList{});
}

} // namespace

// The tests run without a graphical application, including those that use the default policy of
// the executor.
QTEST_GUILESS_MAIN(TstDiarias)
#include "tst_diarias.moc"
